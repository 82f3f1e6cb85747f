#include "shell/frm_mdi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QScreen>
#include <QGuiApplication>

#include <algorithm>
#include <QMenuBar>
#include <QProcess>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Ganchos.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "shell/CMsgIni.h"
#include "shell/frm_acercade.h"
#include "shell/frm_cerrando.h"
#include "platform/forms/Textos.h"

namespace kvx::shell {

namespace {

// Grows a child frame of the MDI area so that its window shows every visible
// control (with the margin the window keeps on its left and top). A frame that
// is already large enough, or that the user made larger, is left alone.
void AjustarSubventana(QMdiSubWindow* s) {
  QWidget* w = s ? s->widget() : nullptr;
  if (!w || s->isMaximized() || s->isMinimized()) return;
  const QRect hijos = w->childrenRect();
  if (hijos.isEmpty()) return;
  const QSize necesario(hijos.right() + 1 + std::max(0, hijos.left()), hijos.bottom() + 1 + std::max(0, hijos.top()));
  const QSize falta = necesario.expandedTo(w->size()) - w->size();
  if (falta.width() <= 0 && falta.height() <= 0) return;
  s->resize(s->size() + falta);
}

}  // namespace

frm_mdi::frm_mdi() {
  setObjectName(QStringLiteral("frm_mdi"));
  setWindowTitle(QLatin1String(kTitulo));
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("areaMdi"));
  setCentralWidget(area_);
  forms::Ventana::EstablecerAreaMdi(area_);
  // The windows are laid out by position, without a layout, so their frame in
  // the MDI area starts from an empty size hint and would hide every control:
  // each child frame is grown to hold its window's controls when it comes up.
  connect(area_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* s) { AjustarSubventana(s); });
  CrearMenus();
  // It opens maximised: the windows of the chain centre themselves on the
  // screen, so only a main window as large as the screen holds them all.
  // Its own geometry is the screen's free area too, so it also covers the
  // screen where no window manager acts on the maximised state.
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) setGeometry(pantalla->availableGeometry());
  else resize(1024, 720);
  setWindowState(Qt::WindowMaximized);
}

frm_mdi::~frm_mdi() {
  if (forms::Ventana::AreaMdi() == area_) forms::Ventana::EstablecerAreaMdi(nullptr);
}

void frm_mdi::CrearMenus() {
  auto agregar = [this](QMenu* menu, const char* nombre, const QString& texto) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(QLatin1String(nombre));
    return a;
  };
  QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
  archivo->setObjectName(QStringLiteral("mnuArchivo"));
  auto recargar = [this] { RecargarListaTramites(); };
  connect(agregar(archivo, "mnu_Recontru", QStringLiteral("Reconstrucción de Trámites KVX")),
          &QAction::triggered, this, [this, recargar] {
            if (Ganchos().reconstruir) Ganchos().reconstruir(this, recargar);
          });
  connect(agregar(archivo, "mnu_RecontruAvaluo",
                  QStringLiteral("Reconstrucción de Trámites KVX para Avalúo de Oficio")),
          &QAction::triggered, this, [this, recargar] {
            if (Ganchos().reconstruirAvaluo) Ganchos().reconstruirAvaluo(this, recargar);
          });
  connect(agregar(archivo, "mnuImportaTEKUN_LORBE", QStringLiteral("Importación de Trámites TEKUN / LORBE")),
          &QAction::triggered, this, [this, recargar] {
            if (Ganchos().importarTekunLorbe) Ganchos().importarTekunLorbe(this, recargar);
          });
  archivo->addSeparator();
  connect(agregar(archivo, "mnuSalir", QStringLiteral("&Salir")), &QAction::triggered, this,
          [this] { close(); });

  QMenu* herramientas = menuBar()->addMenu(QStringLiteral("&Herramientas"));
  herramientas->setObjectName(QStringLiteral("mnuHerramientas"));
  connect(agregar(herramientas, "mnuCalculadora", QStringLiteral("&Calculadora")), &QAction::triggered, this,
          [this] { mnuCalculadora_Click(); });

  QMenu* ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
  ayuda->setObjectName(QStringLiteral("mnuAyuda"));
  QAction* contenido = agregar(ayuda, "mnuAyudaContenido", QStringLiteral("&Contenido"));
  contenido->setShortcut(QKeySequence(Qt::Key_F1));
  contenido->setShortcutContext(Qt::WidgetShortcut);  // F1 in a window opens that window's topic
  connect(contenido, &QAction::triggered, this, [] { forms::Ayuda::Abrir(forms::Ayuda::Archivo(), 0); });
  connect(agregar(ayuda, "mnuAcercaDe", QStringLiteral("&Acerca de K.V.X. - Kvantor...")), &QAction::triggered,
          this, [this] {
            auto& acerca = forms::Instancia<frm_acercade>();
            acerca.vmb_comien = false;
            acerca.Show(forms::vbModal, this);
          });
}

QAction* frm_mdi::Menu(const QString& nombre) const { return findChild<QAction*>(nombre); }

bool frm_mdi::Iniciar(const QStringList& argumentos) {
  forms::Ayuda::EstablecerArchivo(QStringLiteral("HelpKVX"));
  forms::Instancia<forms::frm_botones>();  // hidden: the pictures of every maintenance window
  auto& splash = forms::Instancia<frm_acercade>();
  splash.vmb_comien = true;
  splash.vms_Argumentos = argumentos;
  frm_acercade::vgb_ArranqueOk = false;
  splash.Show(forms::vbModal);
  const bool ok = frm_acercade::vgb_ArranqueOk;
  if (!ok) {
    cerrado_ = true;
    return false;
  }
  iniciado_ = true;
  setWindowTitle(vgs_Contribuyente.isEmpty() ? QLatin1String(kTitulo)
                                             : vgs_Contribuyente + QStringLiteral(" - ") + QLatin1String(kTitulo));
  show();
  CMsgIni mensaje;
  if (mensaje.Cargar(*vgo_BaseSistema) && mensaje.Activo()) mensaje.Mostrar(this);
  MostrarListaTramites();
  return true;
}

void frm_mdi::MostrarListaTramites() {
  if (Ganchos().mostrarListaTramites) Ganchos().mostrarListaTramites(area_);
  AjustarSubventana(area_->activeSubWindow());
}

void frm_mdi::RecargarListaTramites() {
  if (Ganchos().recargarListaTramites)
    Ganchos().recargarListaTramites();
  else
    MostrarListaTramites();
}

void frm_mdi::mnuCalculadora_Click() {
  const QString calculadora = fgs_BuscarCalculadora();
  if (calculadora.isEmpty() || !QProcess::startDetached(calculadora, {})) {
    forms::MsgBox(QStringLiteral("No se encontró una calculadora instalada en este equipo.\n\n"
                                 "Instale una (por ejemplo gnome-calculator, kcalc o galculator) "
                                 "o indique el programa en el ajuste Programas/calculadora."),
                  forms::vbOKOnly + forms::vbExclamation, QString(kvx::forms::textos::TituloAtencion));
  }
}

bool frm_mdi::DejarEdiciones() {
  // A window in the middle of an add or a change (the procedure header being
  // typed) would be unloaded with its typing unsaved: the user is asked first,
  // window by window; a no keeps everything as it is.
  QList<forms::FrmMantenimiento*> ventanas;
  for (QWidget* w : area_->findChildren<QWidget*>())
    if (auto* v = qobject_cast<forms::FrmMantenimiento*>(w); v && !ventanas.contains(v)) ventanas << v;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<forms::FrmMantenimiento*>(w); v && !ventanas.contains(v)) ventanas << v;
  for (forms::FrmMantenimiento* v : ventanas) {
    if (!v->Cargada() || !v->EnEdicion()) continue;
    const QString pregunta = QStringLiteral("Confirma Salir de la Aplicación sin Guardar los Datos Ingresados en \"%1\" ?")
                                 .arg(v->windowTitle());
    if (vgo_Mensaje().Confirmar(pregunta) == 0) return false;
  }
  return true;
}

void frm_mdi::closeEvent(QCloseEvent* e) {
  if (!iniciado_ || cerrado_) {
    e->accept();
    return;
  }
  if (!DejarEdiciones()) {
    e->ignore();  // the program stays open with what was typed
    return;
  }
  cerrado_ = true;
  if (Ganchos().cerrarListaTramites) Ganchos().cerrarListaTramites();
  // Every window still loaded (the hidden windows of the procedure chain, the
  // picture window) is unloaded first, so that no recordset outlives the
  // connections the closing window closes; a window being edited goes too, as
  // the user has just agreed (closed from outside it would keep its typing).
  for (QWidget* w : area_->findChildren<QWidget*>())
    if (auto* v = qobject_cast<forms::Ventana*>(w); v && v->Cargada()) v->Unload();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<forms::Ventana*>(w); v && v->Cargada() && !qobject_cast<frm_cerrando*>(v))
      v->Unload();
  area_->closeAllSubWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  compacto_ = forms::Instancia<frm_cerrando>().Cerrar();
  e->accept();
  // Salir ends the program: the windows that are not part of the chain (a
  // work-paper preview, the help window) close with it, and the event loop
  // ends even when one of them would have kept it running.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  QCoreApplication::quit();
}

}  // namespace kvx::shell
