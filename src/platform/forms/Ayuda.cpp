#include "platform/forms/Ayuda.h"

#include "platform/forms/BarraTitulo.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>
#include <QMainWindow>

static void IniciarRecursosAyuda() { Q_INIT_RESOURCE(ayuda); }

namespace kvx::forms {
namespace {
QString g_archivo = QStringLiteral("HelpKVX");
QString g_ultimoArchivo;
int g_ultimoContexto = -1;
std::function<void(const QString&, int)> g_visor;
QPointer<QWidget> g_ventana;
QPointer<QTextEdit> g_pagina;

QString Base(const QString& archivo) {
  QString a = archivo;
  a.replace(u'\\', u'/');
  return QFileInfo(a).completeBaseName();
}

QString Leer(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}
}  // namespace

void Ayuda::EstablecerArchivo(const QString& archivo) { g_archivo = Base(archivo); }
QString Ayuda::Archivo() { return g_archivo; }

QString Ayuda::Pagina(const QString& archivo, int contexto) {
  static const bool iniciado = (IniciarRecursosAyuda(), true);
  (void)iniciado;
  const QString base = QStringLiteral(":/ayuda/") + Base(archivo) + u'/';
  QString t = contexto > 0 ? Leer(base + QString::number(contexto) + QStringLiteral(".html")) : QString();
  if (t.isEmpty()) t = Leer(base + QStringLiteral("index.html"));
  return t;
}

bool Ayuda::Abrir(const QString& archivo, int contexto) {
  const QString texto = Pagina(archivo, contexto);
  g_ultimoArchivo = Base(archivo);
  g_ultimoContexto = contexto;
  if (texto.isEmpty()) return false;
  if (g_visor) {
    g_visor(g_ultimoArchivo, contexto);
    return true;
  }
  // Over a modal window the help is that window's own: a window of its own
  // would stay blocked behind it, neither focused, scrolled nor closed until
  // the modal window goes. A help left open under another owner is made
  // again under this one.
  QWidget* duenio = QApplication::activeModalWidget();
  if (duenio) duenio = duenio->window();
  if (g_ventana && g_ventana->parentWidget() != duenio) {
    QObject::disconnect(g_ventana, &QObject::destroyed, nullptr, nullptr);  // the new help takes the focus
    g_ventana->close();
    g_ventana = nullptr;
  }
  // Closed, the help gives the keyboard back to the window it was opened
  // from, as a Windows help does: without that a window manager that hands
  // the focus to no one (or none at all) leaves the user's keys nowhere.
  QPointer<QWidget> volver = QApplication::activeWindow();
  if (g_ventana && volver == g_ventana) volver = nullptr;
  if (!g_ventana) {
    // A main window of its own: read as a window, its page the document in it.
    auto* ventana = new QMainWindow(duenio);
    g_ventana = ventana;
    g_ventana->setAttribute(Qt::WA_DeleteOnClose);
    g_ventana->setObjectName(QStringLiteral("frmAyuda"));
    // A window of its own with its close box; Escape closes it too.
    g_ventana->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    g_ventana->resize(640, 480);
    // Centred on the screen, as the program's windows are.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
      const QRect g = pantalla->availableGeometry();
      g_ventana->move(g.x() + (g.width() - 640) / 2, g.y() + (g.height() - 480) / 2);
    }
    // The page is a read-only document, not a label: a screen reader reads
    // it as text, and the arrows move a caret through it line by line.
    g_pagina = new QTextEdit(g_ventana);
    g_pagina->setObjectName(QStringLiteral("txtAyuda"));
    g_pagina->setReadOnly(true);
    g_pagina->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    g_pagina->setTabChangesFocus(true);
    ventana->setCentralWidget(g_pagina);
    TituloSinGestor(g_ventana);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), g_ventana);
    QObject::connect(escape, &QShortcut::activated, g_ventana, &QWidget::close);
  }
  if (volver) {
    QObject::disconnect(g_ventana, &QObject::destroyed, nullptr, nullptr);
    QObject::connect(g_ventana, &QObject::destroyed, [volver] {
      if (volver && volver->isVisible()) volver->activateWindow();
    });
  }
  g_ventana->setWindowTitle(QStringLiteral("Ayuda - KVX"));
  g_pagina->setHtml(texto);
  // Named by the page's own title ("Ayuda de KVX", "Titulares").
  const QString titulo = g_pagina->document()->metaInformation(QTextDocument::DocumentTitle);
  g_pagina->setAccessibleName(titulo.isEmpty() ? g_ventana->windowTitle() : titulo);
  g_pagina->moveCursor(QTextCursor::Start);
  g_ventana->show();
  g_ventana->raise();
  g_ventana->activateWindow();
  g_pagina->setFocus(Qt::ActiveWindowFocusReason);
  return true;
}

bool Ayuda::EsVentanaDeAyuda(const QWidget* w) { return w && g_ventana && (w == g_ventana || g_ventana->isAncestorOf(w)); }

QString Ayuda::UltimoArchivo() { return g_ultimoArchivo; }
int Ayuda::UltimoContexto() { return g_ultimoContexto; }
void Ayuda::AlAbrir(std::function<void(const QString&, int)> visor) { g_visor = std::move(visor); }

}  // namespace kvx::forms
