#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScrollBar>
#include <QDir>
#include <QTest>
#include <QTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "Ayudas.h"
#include "platform/format/Formato.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/Ventana.h"
#include "platform/prueba/Teclas.h"

#include <memory>

namespace kvx::forms {
namespace {

using prueba::ConGuion;

class Cuadros : public ConGuion {};

TEST_F(Cuadros, CMensajeConSusTitulosIconosYBotones) {
  CMensaje m;
  guion->Responder(vbOK).Responder(vbOK).Responder(vbOK).Responder(vbYes).Responder(vbNo);
  m.MostrarError("No se pudo grabar");
  m.MostrarAviso("Seleccione un Destino");
  m.MostrarMensaje("Proceso terminado");
  EXPECT_EQ(m.Confirmar("Confirma la baja ?", "Atención !!!"), -1);
  EXPECT_EQ(m.Confirmar("Continúa la Operación ?"), 0);
  struct {
    const char* texto;
    const char* titulo;
    int icono, botones;
  } esperado[] = {
      {"No se pudo grabar", "ERROR !!!", vbCritical, vbOKOnly},
      {"Seleccione un Destino", "Atención !!!", vbExclamation, vbOKOnly},
      {"Proceso terminado", "KVX", vbInformation, vbOKOnly},
      {"Confirma la baja ?", "Atención !!!", vbQuestion, vbYesNo},
      {"Continúa la Operación ?", "Atención !!!", vbQuestion, vbYesNo},
  };
  const auto& vistos = guion->Mostrados();
  ASSERT_EQ(vistos.size(), 5u);
  for (size_t i = 0; i < vistos.size(); ++i) {
    EXPECT_EQ(vistos[i].texto, QString::fromUtf8(esperado[i].texto));
    EXPECT_EQ(vistos[i].titulo, QString::fromUtf8(esperado[i].titulo));
    EXPECT_EQ(vistos[i].icono, esperado[i].icono);
    EXPECT_EQ(vistos[i].botones, esperado[i].botones);
  }
  EXPECT_EQ(guion->Textos().size(), 5);
  // The plain box of the original
  guion->Responder(vbYes);
  EXPECT_EQ(MsgBox("Trámite Finalizado - Vuelve a la Pantalla Inicial ?", vbYesNo + vbQuestion, "Atención !!!"), vbYes);
}

// A box, a notice and a caption show their text as written: "<A ...>" is no
// markup and "&" no entity, in what is drawn and in what a screen reader reads.
TEST_F(Cuadros, LosTextosSeMuestranComoSeEscribieron) {
  const QString textos[] = {
      QStringLiteral("El Tipo debe ser <A Justipreciar>."),
      QStringLiteral("La Unidad Complementaria debe encontrarse en la cadena <>"),
      QStringLiteral("Parcela <B> & <I>, Pérez & Cía. <P>"),
      QStringLiteral("<b>Gómez</b> &amp; hijos"),
  };
  auto leido = [](QLabel* l) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
    return i ? i->text(QAccessible::Name) : QStringLiteral("(sin interfaz)");
  };
  for (const QString& t : textos) {
    SCOPED_TRACE(t.toStdString());
    std::unique_ptr<QMessageBox> caja(ServicioDialogos::CrearCaja(nullptr, t, vbOKOnly | vbExclamation, "Atención !!!"));
    auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->textFormat(), Qt::PlainText);
    EXPECT_EQ(leido(etiqueta), t);
    // A caption declared or set later with the same text (where, as
    // designed, "&" marks the access key).
    Ventana v;
    v.Declarar({{"lblTipo", TipoControl::Label, t, 120, 120, 6000, 255, ""}});
    auto* l = v.Ctl<QLabel>("lblTipo");
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_EQ(leido(l), QString(t).remove(u'&'));
    SetCaption(l, QStringLiteral("x ") + t);
    EXPECT_EQ(leido(l), QStringLiteral("x ") + QString(t).remove(u'&'));
  }
  // The box's buttons still answer as the original numbers them.
  std::unique_ptr<QMessageBox> caja(ServicioDialogos::CrearCaja(nullptr, "?", vbYesNoCancel + vbDefaultButton2, "T"));
  QStringList respuestas;
  for (QAbstractButton* b : caja->buttons()) respuestas << b->text() + "=" + b->property("respuesta").toString();
  respuestas.sort();
  EXPECT_EQ(respuestas, (QStringList{"&No=7", "&Sí=6", "Cancelar=2"}));
  EXPECT_EQ(caja->defaultButton()->property("respuesta").toInt(), vbNo);
  EXPECT_EQ(caja->escapeButton()->property("respuesta").toInt(), vbCancel);
}

TEST_F(Cuadros, ArchivoYCarpetaPorElServicio) {
  DialogoComun cd;
  cd.Filter = QStringLiteral("Archivos KVX|KVX-*.txt");
  cd.InitDir = QStringLiteral("C:\\Aplicativos_Temp\\");
  cd.Flags = DialogoComun::cdlOFNFileMustExist | DialogoComun::cdlOFNHideReadOnly;
  guion->Archivo(QStringLiteral("/tmp/KVX-1-2.txt")).Cancelar();
  EXPECT_TRUE(cd.ShowOpen());
  EXPECT_EQ(cd.FileName, QStringLiteral("/tmp/KVX-1-2.txt"));
  EXPECT_EQ(cd.FileTitle, QStringLiteral("KVX-1-2.txt"));
  const DialogoMostrado* d = ServicioDialogos::Ultimo();
  EXPECT_EQ(d->tipo, TipoDialogo::AbrirArchivo);
  EXPECT_EQ(d->texto, QStringLiteral("Archivos KVX|KVX-*.txt"));
  EXPECT_EQ(d->carpetaInicial, QStringLiteral("C:\\Aplicativos_Temp\\"));
  EXPECT_FALSE(cd.ShowOpen());  // cancel is reported as cancel
  EXPECT_TRUE(cd.Cancelado());
  EXPECT_EQ(cd.FileName, QString());

  guion->Carpeta(QStringLiteral("/tmp/salida")).Cancelar();
  EXPECT_EQ(ServicioDialogos::ElegirCarpeta(nullptr, "Seleccione destino", "/tmp"), QStringLiteral("/tmp/salida"));
  EXPECT_EQ(ServicioDialogos::Ultimo()->titulo, QStringLiteral("Seleccione destino"));
  EXPECT_EQ(ServicioDialogos::ElegirCarpeta(nullptr, "Seleccione destino", "/tmp"), QString());
  EXPECT_EQ(ServicioDialogos::FiltroQt(QStringLiteral("Archivos TEKUN|cKVX*.txt|Todos|*.txt;*.dat")),
            QStringLiteral("Archivos TEKUN (cKVX*.txt);;Todos (*.txt *.dat)"));
}

TEST(CuadrosSinRespuesta, FallanEnseguidaSinEsperar) {
  std::vector<QString> faltas;
  {
    GuionDialogos g([&](const QString& f) { faltas.push_back(f); });
    EXPECT_EQ(MsgBox("¿Borra?", vbYesNo + vbQuestion, "Atención !!!"), vbNo);  // nothing queued
    g.Responder(vbOK);
    EXPECT_EQ(MsgBox("¿Sigue?", vbYesNoCancel, "Atención !!!"), vbCancel);  // an answer the box has not
    EXPECT_EQ(ServicioDialogos::SinResponder(), 2);
    g.Responder(vbOK);  // never used
  }
  ASSERT_EQ(faltas.size(), 3u);
  EXPECT_TRUE(faltas[0].contains(QStringLiteral("¿Borra?")));
  EXPECT_TRUE(faltas[2].contains(QStringLiteral("sin usar")));
  // Offscreen without any script a box still answers at once.
  ASSERT_FALSE(ServicioDialogos::GuionActivo());
  EXPECT_EQ(MsgBox("Sin guion", vbOKCancel), vbCancel);
  EXPECT_EQ(ServicioDialogos::SinResponder(), 1);
  ServicioDialogos::Limpiar();
}

// A window that counts its life-cycle events.
class frmContador : public Ventana {
 public:
  frmContador() {
    Declarar({{.nombre = "lblNumero", .tipo = TipoControl::Label, .caption = "&Número", .left = 120, .top = 120, .width = 1000, .height = 255},
              {.nombre = "txtNumero", .tipo = TipoControl::TextBox, .left = 1200, .top = 120, .width = 1500, .height = 315}});
    SetTamanioTwips(4000, 2000);
  }
  int cargas = 0, activaciones = 0, descargas = 0, ultimoModo = -1;
  bool negarDescarga = false;

 protected:
  void Form_QueryUnload(int&, int modo) override { ultimoModo = modo; }
  void Form_Load() override { ++cargas; }
  void Form_Activate() override { ++activaciones; }
  void Form_Unload(int& cancel) override {
    ++descargas;
    if (negarDescarga) cancel = 1;
  }
  void Form_KeyPress(int& k) override {
    if (k == '.') k = ',';
    if (k == '\'') k = 0;
  }
};

class frmOtra : public Ventana {
 protected:
  void Form_Activate() override { ++activaciones; }

 public:
  int activaciones = 0;
};

class frmOtra2 : public Ventana {
 public:
  frmOtra2() { SetTamanioTwips(3000, 1500); }
};

TEST_F(Cuadros, InstanciaPorDefectoCargaMuestraOcultaYDescarga) {
  EXPECT_FALSE(EstaCargada<frmContador>());
  frmContador& f = Instancia<frmContador>();
  EXPECT_EQ(f.cargas, 1);
  EXPECT_EQ(&Instancia<frmContador>(), &f);
  EXPECT_EQ(f.cargas, 1);  // loaded once
  f.Show();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.activaciones, 1);
  f.Hide();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(EstaCargada<frmContador>());
  f.Show();
  EXPECT_EQ(f.activaciones, 2);  // activation at every showing
  f.negarDescarga = true;
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(EstaCargada<frmContador>());
  EXPECT_EQ(f.ultimoModo, 1);  // unloaded by code
  EXPECT_FALSE(f.close());     // the title bar's close asks the same, with mode 0
  EXPECT_EQ(f.ultimoModo, 0);
  EXPECT_TRUE(EstaCargada<frmContador>());
  f.negarDescarga = false;
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(EstaCargada<frmContador>());
  EXPECT_FALSE(f.isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frmContador& g = Instancia<frmContador>();  // a fresh one
  EXPECT_EQ(g.cargas, 1);
  EXPECT_EQ(g.activaciones, 0);
  Descargar<frmContador>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Cuadros, ModalVuelveAlOcultarseYReactivaLaAnterior) {
  frmOtra& base = Instancia<frmOtra>();
  base.Show();
  EXPECT_EQ(base.activaciones, 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&base));
  frmContador& m = Instancia<frmContador>();
  bool eraModal = false;
  QTimer::singleShot(0, [&] {
    eraModal = m.EsModal() && m.isVisible();
    m.Unload();  // the modal window closes itself
  });
  m.Show(vbModal);
  EXPECT_TRUE(eraModal);
  EXPECT_FALSE(EstaCargada<frmContador>());
  EXPECT_EQ(base.activaciones, 2);  // the window below is active again
  // ... and has the keys again: with no window manager to hand them back, no
  // window would be active and a screen reader would hear no focus at all.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &base; }, 60000));
  Descargar<frmOtra>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Cuadros, ModalQueSeOcultaYVuelveSinModoNoBloqueaAlCerrarse) {
  // A list shown modally hides itself and shows a detail modally; the detail
  // unloads and shows the list again, modeless; then the list unloads. Once
  // both are gone nothing may still hold the application modal (the main
  // window's menu would no longer open).
  frmOtra& principal = Instancia<frmOtra>();
  principal.Show();
  bool listaModalAlVolver = true;
  Ventana::AlMostrarModal([&](Ventana& w) {
    if (dynamic_cast<frmContador*>(&w)) {
      w.Unload();
      Instancia<frmOtra2>().Show(vbModeless);
      listaModalAlVolver = Instancia<frmOtra2>().windowHandle()->isModal();
    } else {
      w.Hide();
      Instancia<frmContador>().Show(vbModal);
    }
  });
  Instancia<frmOtra2>().Show(vbModal);
  Ventana::AlMostrarModal(nullptr);
  EXPECT_FALSE(listaModalAlVolver);
  ASSERT_TRUE(EstaCargada<frmOtra2>());
  EXPECT_TRUE(Instancia<frmOtra2>().isVisible());
  Descargar<frmOtra2>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
  Descargar<frmOtra>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Cuadros, GuionDeVentanasModales) {
  std::vector<QString> vistas;
  Ventana::AlMostrarModal([&](Ventana& w) {
    vistas.push_back(w.metaObject()->className());
    QTest::keyClicks(w.Ctl("txtNumero"), QStringLiteral("42"));
    w.Hide();
  });
  frmContador& m = Instancia<frmContador>();
  m.Show(vbModal);
  Ventana::AlMostrarModal(nullptr);
  EXPECT_EQ(vistas.size(), 1u);
  EXPECT_EQ(m.Ctl<QLineEdit>("txtNumero")->text(), QStringLiteral("42"));
  EXPECT_TRUE(EstaCargada<frmContador>());  // hidden, still loaded
  Descargar<frmContador>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Cuadros, F1AbreElTemaDeAyudaDeLaVentana) {
  std::vector<std::pair<QString, int>> abiertos;
  Ayuda::AlAbrir([&](const QString& a, int c) { abiertos.emplace_back(a, c); });
  frmContador& f = Instancia<frmContador>();
  f.HelpContextID = 508;
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(f.Ctl("txtNumero"), Qt::Key_F1);
  f.ArchivoAyuda = QStringLiteral("\\HelpFis.hlp");
  f.HelpContextID = 3;
  QTest::keyClick(f.Ctl("txtNumero"), Qt::Key_F1);
  ASSERT_EQ(abiertos.size(), 2u);
  EXPECT_EQ(abiertos[0], std::make_pair(QStringLiteral("HelpKVX"), 508));
  EXPECT_EQ(abiertos[1], std::make_pair(QStringLiteral("HelpFis"), 3));
  EXPECT_TRUE(Ayuda::Pagina("HelpKVX", 508).contains(QStringLiteral("Titulares")));
  EXPECT_TRUE(Ayuda::Pagina("\\HelpFis.hlp", 3).contains(QStringLiteral("Relevamientos de manzana")));
  EXPECT_TRUE(Ayuda::Pagina("HelpKVX", 9999).contains(QStringLiteral("Ayuda de KVX")));  // unknown topics show the contents
  EXPECT_TRUE(Ayuda::Pagina("NoExiste", 1).isEmpty());
  Ayuda::AlAbrir(nullptr);
  Descargar<frmContador>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// F1 in a modal window opens help the user can use over it: the help takes the
// focus, scrolls by the keys, and Escape closes it while the window stays up.
TEST_F(Cuadros, LaAyudaSeUsaSobreUnaVentanaModal) {
  Ayuda::AlAbrir({});
  frmContador& f = Instancia<frmContador>();
  f.HelpContextID = 504;
  bool probada = false;
  Ventana::AlMostrarModal([&](Ventana& v) {
    probada = true;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(v.Ctl("txtNumero"), Qt::Key_F1);
    QPointer<QWidget> ayuda;
    QPointer<QTextEdit> pagina;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmAyuda" && w->isVisible()) ayuda = w, pagina = w->findChild<QTextEdit*>();
    EXPECT_TRUE(ayuda && pagina) << "F1 showed no help";
    if (ayuda && pagina) {
      ayuda->resize(320, 120);  // shorter than its page
      ayuda->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(ayuda)) << "the help cannot take the focus";
      // The keys as the user presses them reach the help's window.
      QTest::keyClick(ayuda->windowHandle(), Qt::Key_PageDown);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !pagina || pagina->verticalScrollBar()->value() > 0; }))
          << "the help does not scroll";
      if (ayuda) QTest::keyClick(ayuda->windowHandle(), Qt::Key_Escape);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !ayuda || !ayuda->isVisible(); })) << "Escape left the help open";
      EXPECT_TRUE(v.isVisible()) << "Escape in the help closed the window under it";
      // The keys go back to the window and the control the user was in.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v)) << "closing the help left the window under it without the keys";
      EXPECT_EQ(QApplication::focusWidget(), v.Ctl("txtNumero"));
    }
    v.Hide();
  });
  f.Show(vbModal);
  Ventana::AlMostrarModal(nullptr);
  EXPECT_TRUE(probada);
  Descargar<frmContador>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each box, file dialog and folder chooser comes up on the screen (the
// offscreen one: no window manager hands the keys back) and is answered
// there; once it is gone the window that opened it has the keys again, on the
// control that had them, and Tab moves on from it. A box opened while no
// window held the keys (the one before left none) gives them to its owner.
TEST_F(Cuadros, LasTeclasVuelvenTrasCadaCuadro) {
  frmContador& f = Instancia<frmContador>();
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QWidget* numero = f.Ctl("txtNumero");
  guion->EnPantalla();
  const QString archivo = QDir::temp().filePath("kvx-retorno.txt");
  const struct {
    const char* que;
    std::function<void()> abrir;
  } casos[] = {
      {"cuadro", [&] { guion->Responder(vbOK); MsgBox("Archivo Generado", vbInformation, "Archivo Generado"); }},
      {"pregunta", [&] { guion->Responder(vbNo); MsgBox("Continúa ?", vbYesNo + vbQuestion); }},
      {"abrir", [&] { guion->Archivo(archivo); ServicioDialogos::AbrirArchivo(&f, {}); }},
      {"abrir cancelado", [&] { guion->Cancelar(); ServicioDialogos::AbrirArchivo(&f, {}); }},
      {"guardar", [&] { guion->Archivo(archivo); ServicioDialogos::GuardarArchivo(&f, {}); }},
      {"carpeta", [&] { guion->Carpeta(QDir::tempPath()); ServicioDialogos::ElegirCarpeta(&f, "Seleccione destino", {}); }},
      {"sin ventana activa", [&] {
         QApplication::setActiveWindow(nullptr);
         guion->Responder(vbOK);
         ServicioDialogos::Mensaje(&f, "Aviso", vbOKOnly, "Aviso");
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    numero->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), numero);
    c.abrir();
    EXPECT_EQ(ServicioDialogos::Pendientes(), 0);
    EXPECT_EQ(QApplication::activeWindow(), &f) << kvx::prueba::DondeEstanLasTeclas();
    EXPECT_EQ(QApplication::focusWidget(), numero) << kvx::prueba::DondeEstanLasTeclas();
  }
  EXPECT_EQ(ServicioDialogos::SinResponder(), 0);
  Descargar<frmContador>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Cuadros, TeclasPreviasEtiquetasYHijasMdi) {
  frmContador& f = Instancia<frmContador>();
  f.KeyPreview = true;
  f.Show();
  auto* txt = f.Ctl<QLineEdit>("txtNumero");
  QTest::keyClicks(txt, QStringLiteral("12.5'"));
  EXPECT_EQ(txt->text(), QStringLiteral("12,5"));
  EXPECT_EQ(txt->accessibleName(), QStringLiteral("Número"));
  f.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  QMdiArea area;
  Ventana::EstablecerAreaMdi(&area);
  frmOtra& hija = Instancia<frmOtra>();
  hija.MDIChild = true;
  hija.Show();
  ASSERT_EQ(area.subWindowList().size(), 1);
  EXPECT_EQ(area.subWindowList()[0]->widget(), &hija);
  hija.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Ventana::EstablecerAreaMdi(nullptr);
}

// A box asked for while no window is active (a window manager that has not
// activated the splash yet) comes up over the modal window in front, which
// stays on top: its owner, on top too and placed clear of it, so that neither
// hides the other; it holds the keys and Enter answers it.
TEST_F(Cuadros, SinVentanaActivaElCuadroQuedaEncimaDeLaVentanaDeInicio) {
  QWidget inicio;
  inicio.setWindowTitle(QStringLiteral("Acerca de K.V.X. - Kvantor"));
  inicio.setWindowFlag(Qt::WindowStaysOnTopHint);
  inicio.setWindowModality(Qt::ApplicationModal);
  inicio.setProperty("cuadrosDebajo", true);
  inicio.resize(420, 220);
  inicio.move(190, 190);
  inicio.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&inicio));
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  guion->EnPantalla();
  bool visto = false;
  guion->Responder(vbOK, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    visto = true;
    EXPECT_EQ(caja->parentWidget() ? caja->parentWidget()->window() : nullptr, &inicio);
    EXPECT_TRUE(caja->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(caja->frameGeometry().intersects(inicio.frameGeometry()))
        << caja->frameGeometry().y() << " in " << inicio.frameGeometry().y() << "+" << inicio.frameGeometry().height();
    ASSERT_TRUE(QTest::qWaitFor([caja] { return QApplication::activeWindow() == caja; }));
    ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Return));
    EXPECT_TRUE(QTest::qWaitFor([caja] { return !caja->isVisible(); })) << "Enter did not answer the box";
  });
  MsgBox(QStringLiteral("La aplicación ya está abierta."), vbOKOnly + vbExclamation, QStringLiteral("Atención !!!"));
  EXPECT_TRUE(visto);
}

// Every box fits the screen with its buttons in reach: a refusal listing
// 10,000 rows shows its first lines, how many more there are and its last
// line (what to do), on a 1024 × 768 screen (the test list starts this one
// on such a screen), and Enter presses its button; the record keeps the
// whole text.
TEST_F(Cuadros, UnCuadroLargoCabeEnUnaPantallaDe1024x768) {
  const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
  if (QGuiApplication::primaryScreen()->size() != QSize(1024, 768)) GTEST_SKIP() << "needs a 1024x768 screen";
  QStringList lineas{QStringLiteral("Trámite 7: el paquete sólo lleva los planos ubicados en este equipo.")};
  for (int i = 1; i <= 10000; ++i)
    lineas << QStringLiteral("El plano PLANO%1.dwg del documento Croquis no está ubicado aquí (un trámite importado "
                             "no trae la carpeta de sus planos): ubíquelo con el botón Ubicar Plano de la ventana "
                             "Datos del Plano.").arg(i, 5, 10, QLatin1Char('0'));
  lineas << QStringLiteral("Luego finalice el trámite nuevamente y genere el paquete.");
  const QString texto = lineas.join(u'\n');
  guion->EnPantalla();
  bool visto = false;
  guion->Responder(vbOK, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    visto = true;
    EXPECT_TRUE(zona.contains(caja->frameGeometry()))
        << caja->frameGeometry().width() << "x" << caja->frameGeometry().height() << " at " << caja->frameGeometry().y();
    // KVX_CAPTURAS=<folder> keeps a picture of the box, to look at.
    if (const QString carpeta = qEnvironmentVariable("KVX_CAPTURAS"); !carpeta.isEmpty())
      caja->grab().save(carpeta + "/cuadro-largo.png");
    ASSERT_EQ(caja->buttons().size(), 1);
    QAbstractButton* aceptar = caja->buttons().first();
    EXPECT_TRUE(zona.contains(QRect(aceptar->mapToGlobal(QPoint(0, 0)), aceptar->size())));
    // The first lines as written, then how many more, then the last line.
    const QStringList vistas = caja->text().split(u'\n');
    ASSERT_GE(vistas.size(), 10);
    const qsizetype primeras = vistas.size() - 2;
    EXPECT_EQ(vistas.mid(0, primeras), lineas.mid(0, primeras));
    EXPECT_EQ(vistas[primeras],
              QStringLiteral("… y %1 líneas más.").arg(format::NumeroPantalla(double(lineas.size() - primeras - 1), 0, true)));
    EXPECT_EQ(vistas.last(), lineas.last());
    ASSERT_TRUE(QTest::qWaitFor([caja] { return QApplication::activeWindow() == caja; }));
    EXPECT_EQ(QApplication::focusWidget(), aceptar);
    ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Return));
    EXPECT_TRUE(QTest::qWaitFor([caja] { return !caja->isVisible(); })) << "Enter did not answer the box";
  });
  MsgBox(texto, vbOKOnly + vbExclamation, QStringLiteral("Atención !!!"));
  EXPECT_TRUE(visto);
  EXPECT_EQ(ServicioDialogos::Ultimo()->texto, texto);

  // One line longer than the screen holds, with blanks and without: its
  // first characters, cut with "…"; two answers by keys.
  for (const QString& linea : {QString("Planos: ") + QStringList(QList<QString>(20000, "PLANO.dwg")).join(' '),
                               QString("Ruta: ") + QString(200000, u'x')}) {
    SCOPED_TRACE(linea.left(8).toStdString());
    bool cortada = false;
    guion->Responder(vbOK, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr);
      cortada = true;
      if (const QString carpeta = qEnvironmentVariable("KVX_CAPTURAS"); !carpeta.isEmpty())
        caja->grab().save(carpeta + "/cuadro-" + linea.left(4) + ".png");
      EXPECT_TRUE(zona.contains(caja->frameGeometry()))
          << caja->frameGeometry().width() << "x" << caja->frameGeometry().height() << " at " << caja->frameGeometry().y();
      EXPECT_TRUE(caja->text().endsWith(QStringLiteral("…")));
      EXPECT_TRUE(linea.startsWith(caja->text().chopped(1)));
      ASSERT_TRUE(QTest::qWaitFor([caja] { return QApplication::activeWindow() == caja; }));
      ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Return));
      EXPECT_TRUE(QTest::qWaitFor([caja] { return !caja->isVisible(); }));
    });
    MsgBox(linea, vbOKOnly + vbCritical, QStringLiteral("ERROR !!!"));
    EXPECT_TRUE(cortada);
  }
}

}  // namespace
}  // namespace kvx::forms
