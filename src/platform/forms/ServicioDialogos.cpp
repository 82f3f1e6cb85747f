#include "platform/forms/ServicioDialogos.h"

#include "platform/forms/BarraTitulo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLayout>
#include <QStyle>

#include <memory>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <deque>

#include "platform/format/Formato.h"
#include "platform/forms/Textos.h"
#include "platform/forms/RetornoTeclas.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
namespace {

// A box's text with its line breaks as line feeds. The windows write them as
// the original did ("\r\r", "\r\n"): the box shows a carriage return as a
// break, but a screen reader reads the text with it as nothing, so
// "…LORBE.\r\rContinúa" was heard as one word. What the box records is the
// text as written.
QString ConSaltos(QString texto) {
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(u'\r', u'\n');
  return texto;
}

// A box fits its screen: the message box grows with its text and has no
// scroll bar, so a refusal that lists ten thousand rows made a box 32,767
// pixels high whose only button lay far below the screen, out of reach of
// the mouse (and of the eye, for the keys). A text taller than the screen
// keeps the first lines that fit, says how many more there are and ends with
// its last line (what a refusal says to do); what the box records is the
// whole text.
void TextoQueCabe(QMessageBox* caja, const QString& texto) {
  auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  QScreen* pantalla = caja->screen() ? caja->screen() : QGuiApplication::primaryScreen();
  if (!etiqueta || !caja->layout() || !pantalla) return caja->setText(texto);
  const QRect zona = pantalla->availableGeometry();
  // The window manager's title bar and borders around it (a bar of its own is
  // within the box's margins already).
  const int limite = zona.height() - caja->style()->pixelMetric(QStyle::PM_TitleBarHeight) - 16;
  // The width Qt's box takes for a text that wraps; it widens for a word
  // longer than that, and past the screen's width it would break the words
  // anywhere, taller than it measured.
  const int ancho = std::min(zona.width() / 2, 500), anchoMaximo = zona.width() - 16;
  const bool envolvia = etiqueta->wordWrap();
  auto cabe = [&](const QString& t) {
    etiqueta->setText(t);
    etiqueta->setWordWrap(true);
    const int minimo = caja->layout()->totalMinimumSize().width();
    return minimo <= anchoMaximo && caja->layout()->totalHeightForWidth(std::max(ancho, minimo)) <= limite;
  };
  // Every line takes one line's height at least: more than fit are never
  // tried; and no line is measured longer than the whole box could show.
  const qsizetype tope = std::max(1, limite / std::max(1, etiqueta->fontMetrics().lineSpacing()));
  const qsizetype largo = tope * 250;
  QStringList lineas = texto.split(u'\n');
  bool recortada = false;
  for (QString& l : lineas)
    if (l.size() > largo) {
      l = l.left(largo) + QStringLiteral("…");
      recortada = true;
    }
  const QString entero = recortada ? lineas.join(u'\n') : texto;
  const qsizetype n = lineas.size();
  auto cortado = [&](qsizetype k) {
    if (k >= n - 1) return entero;
    const QString mas = format::Cantidad(n - 1 - k, QStringLiteral("línea"), QStringLiteral("líneas"));
    return QStringList(lineas.mid(0, k)).join(u'\n') + (k > 0 ? QStringLiteral("\n") : QString()) +
           QString::fromUtf8(textos::YMasLineas).arg(mas) + u'\n' + lineas.last();
  };
  QString queda = entero;
  if (n > tope || !cabe(entero)) {
    // The most first lines that fit with the note and the last line, by halves.
    qsizetype bien = 0, mal = std::min(tope, n - 1);
    while (mal - bien > 1) {
      const qsizetype k = (bien + mal) / 2;
      (cabe(cortado(k)) ? bien : mal) = k;
    }
    queda = cortado(bien);
    if (!cabe(queda)) {
      // Lines longer than the screen holds: the characters that fit.
      const QString todo = queda;
      qsizetype si = 0, no = todo.size();
      while (no - si > 1) {
        const qsizetype c = (si + no) / 2;
        (cabe(todo.left(c) + QStringLiteral("…")) ? si : no) = c;
      }
      queda = todo.left(si) + QStringLiteral("…");
    }
  }
  etiqueta->setWordWrap(envolvia);
  caja->setText(queda);
}

struct Entrada {
  enum Clase { Respuesta, Archivo, Carpeta, Cancelar } clase;
  int respuesta = 0;
  QString ruta;
  std::function<void()> mientras;  // run while the box is up, before the answer
};

struct Estado {
  bool guion = false;
  std::deque<Entrada> cola;
  std::vector<DialogoMostrado> mostrados;
  int sinResponder = 0;
  std::function<void(const DialogoMostrado&)> alFaltar;
  bool enPantalla = false;  // under the script, the dialogs come up and the script answers them there
  int arriba = 0;  // boxes and dialogs up (nested ones count each)
  std::function<void(bool)> alCambiarArriba;
};

Estado& E() {
  static Estado e;
  return e;
}

// Counts a box or dialog as up for as long as it lives.
struct Arriba {
  Arriba() {
    if (++E().arriba == 1 && E().alCambiarArriba) E().alCambiarArriba(true);
  }
  ~Arriba() {
    if (--E().arriba == 0 && E().alCambiarArriba) E().alCambiarArriba(false);
  }
  Arriba(const Arriba&) = delete;
  Arriba& operator=(const Arriba&) = delete;
};

// Shows a dialog modally (`responder`, when given, answers it from inside its
// loop, as the script does), and gives the keys back where they were.
void Ejecutar(QDialog& dialogo, QWidget* duenio, const std::function<void(QDialog&)>& responder = {}) {
  const RetornoTeclas retorno(duenio);
  if (responder) QTimer::singleShot(0, &dialogo, [&dialogo, responder] { responder(dialogo); });
  {
    const Arriba arriba;
    dialogo.exec();
  }
  dialogo.hide();
  retorno.Devolver();
}

// The script's answer given on a file dialog or folder chooser that is up.
std::function<void(QDialog&)> Cerrar(bool aceptar) {
  return [aceptar](QDialog& d) { d.done(aceptar ? QDialog::Accepted : QDialog::Rejected); };
}

bool SinPantalla() {
  return QGuiApplication::platformName() == QLatin1String("offscreen") ||
         QGuiApplication::platformName() == QLatin1String("minimal");
}

// The answer a box gives when nobody answers it.
int RespuestaSegura(int botones) {
  switch (botones & 7) {
    case vbOKCancel:
    case vbRetryCancel:
    case vbYesNoCancel:
      return vbCancel;
    case vbYesNo:
      return vbNo;
    case vbAbortRetryIgnore:
      return vbAbort;
    default:
      return vbOK;
  }
}

bool RespuestaPermitida(int botones, int r) {
  switch (botones & 7) {
    case vbOKOnly: return r == vbOK;
    case vbOKCancel: return r == vbOK || r == vbCancel;
    case vbAbortRetryIgnore: return r == vbAbort || r == vbRetry || r == vbIgnore;
    case vbYesNoCancel: return r == vbYes || r == vbNo || r == vbCancel;
    case vbYesNo: return r == vbYes || r == vbNo;
    case vbRetryCancel: return r == vbRetry || r == vbCancel;
  }
  return false;
}

void Faltante(DialogoMostrado& d) {
  d.sinRespuesta = true;
  E().sinResponder++;
  E().mostrados.push_back(d);
  if (E().alFaltar) E().alFaltar(d);
  else
    qWarning("KVX: dialog without a scripted answer: %s", qPrintable(d.titulo + QStringLiteral(" / ") + d.texto));
}

bool Guionado() { return E().guion || SinPantalla(); }

QString ArchivoGuionado(DialogoMostrado d, QWidget* duenio, const OpcionesArchivo& o, bool abrir) {
  auto& cola = E().cola;
  if (cola.empty() || (cola.front().clase != Entrada::Archivo && cola.front().clase != Entrada::Cancelar)) {
    d.respuesta = vbCancel;
    Faltante(d);
    return QString();
  }
  Entrada e = cola.front();
  cola.pop_front();
  if (e.clase == Entrada::Cancelar) {
    d.respuesta = vbCancel;
  } else {
    d.respuesta = vbOK;
    d.ruta = e.ruta;
  }
  if (E().enPantalla) {
    const std::unique_ptr<QFileDialog> dialogo(ServicioDialogos::CrearDialogoArchivo(duenio, o, abrir));
    Ejecutar(*dialogo, duenio, Cerrar(d.respuesta == vbOK));
  }
  E().mostrados.push_back(d);
  return d.ruta;
}

QString ArchivoReal(QWidget* duenio, const OpcionesArchivo& o, bool abrir, int* elegido) {
  // As after a message box, the window and control that had the focus get
  // it back: the window that showed the dialog stays the one keys reach.
  std::unique_ptr<QFileDialog> dialogo(ServicioDialogos::CrearDialogoArchivo(duenio, o, abrir));
  Ejecutar(*dialogo, duenio);
  const bool aceptado = dialogo->result() == QDialog::Accepted;
  const QStringList filtros = dialogo->nameFilters();
  if (elegido) *elegido = std::max<int>(1, static_cast<int>(filtros.indexOf(dialogo->selectedNameFilter())) + 1);
  const QString r = aceptado && !dialogo->selectedFiles().isEmpty() ? dialogo->selectedFiles().constFirst() : QString();
  if (!r.isEmpty() && abrir && o.debeExistir && !QFileInfo::exists(r)) return QString();
  return QDir::toNativeSeparators(r);
}

// The buttons of Qt's file dialogs read as the rest of the program's; the
// other texts are Qt's own, in Spanish through the translations the program
// loads (and its own for the few those lack, Aspecto.h).
void EtiquetasEnEspaniol(QFileDialog* d, bool carpeta, bool abrir) {
  d->setLabelText(QFileDialog::Accept, carpeta ? QStringLiteral("Aceptar") : abrir ? QStringLiteral("Abrir") : QStringLiteral("Guardar"));
  d->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

// The file list's dates as every date of the program reads (dd/MM/yyyy),
// not in the machine's locale ("16 Dec").
class FechasDelPrograma : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& i, int rol) const override {
    auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (archivos && i.column() == kColumnaFecha && (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole))
      return format::FechaHoraPantalla(archivos->lastModified(mapToSource(i)));
    return QIdentityProxyModel::data(i, rol);
  }

 private:
  static constexpr int kColumnaFecha = 3;  // QFileSystemModel's "Date Modified"
};

void FechasEnPantalla(QFileDialog* d) { d->setProxyModel(new FechasDelPrograma(d)); }

}  // namespace

std::optional<QPoint> LugarDeCuadro(const QWidget* duenio, QSize tam) {
  if (!duenio || !duenio->property("cuadrosDebajo").toBool() || !duenio->screen()) return std::nullopt;
  const QRect zona = duenio->screen()->availableGeometry(), f = duenio->frameGeometry();
  // A window manager puts its title bar above the box's corner.
  const int titulo = QGuiApplication::platformName() == QLatin1String("xcb") && !TitulosPropios()
                         ? duenio->style()->pixelMetric(QStyle::PM_TitleBarHeight)
                         : 0;
  QPoint p(f.center().x() - tam.width() / 2, f.bottom() + 8 + titulo);
  if (p.y() + tam.height() > zona.bottom()) p.setY(std::max(zona.top(), f.top() - 8 - tam.height()));
  p.setX(std::clamp(p.x(), zona.left(), std::max(zona.left(), zona.right() - tam.width())));
  return p;
}

namespace {
// The window a box comes up over when its caller names none: the active one,
// else the modal window in front, else the one the program shows in front. A
// window manager may not have activated any window yet (the start-up's
// refusals come while the splash is being mapped): a box with no owner was
// then centred on the screen and stacked below the splash, which stays on
// top, and the user saw "Iniciando..." and nothing more.
QWidget* DuenioDeCaja(QWidget* duenio) {
  if (duenio) return duenio;
  if (QWidget* w = QApplication::activeWindow()) return w;
  if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) return w->window();
  if (Ventana* v = Ventana::Activa()) return v->window();
  return nullptr;
}

// A box over a window that stays on top (the splash) stays on top too: a
// window manager that does not raise a dialog with the window it belongs to
// (its transient) would leave the box below it.
void EncimaComoSuDuenio(QWidget* caja) {
  const QWidget* duenio = caja->parentWidget() ? caja->parentWidget()->window() : nullptr;
  if (duenio && (duenio->windowFlags() & Qt::WindowStaysOnTopHint)) caja->setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Places a box below its owner again when it takes its size, until it is on
// the screen.
class ColocarAlMostrarse : public QObject {
 public:
  explicit ColocarAlMostrarse(QWidget* caja) : QObject(caja) { caja->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* caja = static_cast<QWidget*>(o);
    if (e->type() == QEvent::Resize && !(caja->windowHandle() && caja->windowHandle()->isExposed()))
      if (const auto lugar = LugarDeCuadro(caja->parentWidget(), caja->frameGeometry().size()); lugar && *lugar != caja->pos())
        caja->move(*lugar);
    return false;
  }
};

// The box shown, modally; answers the "respuesta" of the button pressed (0
// when none was). The control that had the focus gets it back once the box
// is gone (the caller may then put it elsewhere): the window is active again
// before the answer is returned, so a focus the caller sets is not undone by
// the window's own activation afterwards.
int CajaEnPantalla(QWidget* duenio, const QString& texto, int estilo, const QString& titulo,
                   const std::function<void(QDialog&)>& responder = {}) {
  std::unique_ptr<QMessageBox> caja(ServicioDialogos::CrearCaja(DuenioDeCaja(duenio), texto, estilo, titulo));
  EncimaComoSuDuenio(caja.get());
  caja->adjustSize();
  if (const auto lugar = LugarDeCuadro(caja->parentWidget(), caja->frameGeometry().size())) {
    caja->move(*lugar);
    // The box takes its final size as it is shown, before it is mapped:
    // placed again then, centred on its owner by the size it shows.
    new ColocarAlMostrarse(caja.get());
  }
  Ejecutar(*caja, duenio, responder);
  return caja->clickedButton() ? caja->clickedButton()->property("respuesta").toInt() : 0;
}
}  // namespace

int ServicioDialogos::Mensaje(QWidget* duenio, const QString& texto, int estilo, const QString& titulo) {
  const int botones = estilo & 7;
  const int icono = estilo & 0x70;
  DialogoMostrado d;
  d.tipo = TipoDialogo::Mensaje;
  d.texto = texto;
  d.titulo = titulo;
  d.icono = icono;
  d.botones = botones;
  if (Guionado()) {
    auto& cola = E().cola;
    if (cola.empty() || cola.front().clase != Entrada::Respuesta ||
        !RespuestaPermitida(botones, cola.front().respuesta)) {
      d.respuesta = RespuestaSegura(botones);
      Faltante(d);
      return d.respuesta;
    }
    const Entrada e = cola.front();
    cola.pop_front();
    d.respuesta = e.respuesta;
    if (E().enPantalla) {
      // The box comes up and the script presses its button there.
      CajaEnPantalla(duenio, texto, estilo, titulo, [e](QDialog& caja) {
        if (e.mientras) e.mientras();
        for (QAbstractButton* b : static_cast<QMessageBox&>(caja).buttons())
          if (b->property("respuesta").toInt() == e.respuesta) return b->click();
      });
    } else if (e.mientras) {
      const Arriba arriba;
      e.mientras();
    }
    E().mostrados.push_back(d);
    return d.respuesta;
  }
  d.respuesta = CajaEnPantalla(duenio, texto, estilo, titulo);
  if (d.respuesta == 0) d.respuesta = RespuestaSegura(botones);
  E().mostrados.push_back(d);
  if (E().mostrados.size() > 200) E().mostrados.erase(E().mostrados.begin());
  return d.respuesta;
}

QMessageBox* ServicioDialogos::CrearCaja(QWidget* duenio, const QString& texto, int estilo, const QString& titulo) {
  const int botones = estilo & 7;
  auto* caja = new QMessageBox(duenio);
  caja->setWindowTitle(titulo);
  TituloSinGestor(caja);
  // The text as written: Qt would take "<A Justipreciar>" for markup.
  caja->setTextFormat(Qt::PlainText);
  switch (estilo & 0x70) {
    case vbCritical: caja->setIcon(QMessageBox::Critical); break;
    case vbQuestion: caja->setIcon(QMessageBox::Question); break;
    case vbExclamation: caja->setIcon(QMessageBox::Warning); break;
    case vbInformation: caja->setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct B { int r; const char* texto; QMessageBox::ButtonRole rol; };
  std::vector<B> lista;
  switch (botones) {
    case vbOKCancel: lista = {{vbOK, "Aceptar", QMessageBox::AcceptRole}, {vbCancel, "Cancelar", QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore: lista = {{vbAbort, "&Anular", QMessageBox::RejectRole}, {vbRetry, "&Reintentar", QMessageBox::AcceptRole}, {vbIgnore, "&Omitir", QMessageBox::AcceptRole}}; break;
    case vbYesNoCancel: lista = {{vbYes, "&Sí", QMessageBox::YesRole}, {vbNo, "&No", QMessageBox::NoRole}, {vbCancel, "Cancelar", QMessageBox::RejectRole}}; break;
    case vbYesNo: lista = {{vbYes, "&Sí", QMessageBox::YesRole}, {vbNo, "&No", QMessageBox::NoRole}}; break;
    case vbRetryCancel: lista = {{vbRetry, "&Reintentar", QMessageBox::AcceptRole}, {vbCancel, "Cancelar", QMessageBox::RejectRole}}; break;
    default: lista = {{vbOK, "Aceptar", QMessageBox::AcceptRole}}; break;
  }
  const int defecto = (estilo & 0x300) >> 8;
  QPushButton* ultimo = nullptr;
  for (size_t i = 0; i < lista.size(); ++i) {
    ultimo = caja->addButton(QString::fromUtf8(lista[i].texto), lista[i].rol);
    ultimo->setProperty("respuesta", lista[i].r);
    if (static_cast<int>(i) == defecto) caja->setDefaultButton(ultimo);
  }
  if (botones == vbOKOnly || botones == vbOKCancel || botones == vbYesNoCancel || botones == vbRetryCancel)
    caja->setEscapeButton(ultimo);
  // Measured with its icon and buttons in place.
  TextoQueCabe(caja, ConSaltos(texto));
  return caja;
}

int ServicioDialogos::EsperarProceso(QWidget* duenio, const QString& texto, int estilo, const QString& titulo,
                                     QProcess& proceso, int limiteGuionMs) {
  DialogoMostrado d;
  d.tipo = TipoDialogo::Mensaje;
  d.texto = texto;
  d.titulo = titulo;
  d.icono = estilo & 0x70;
  d.botones = vbOKOnly;
  d.respuesta = vbOK;
  if (Guionado()) {
    auto& cola = E().cola;
    if (!cola.empty() && cola.front().clase == Entrada::Respuesta && cola.front().respuesta == vbCancel) {
      cola.pop_front();
      E().mostrados.push_back(d);
      return vbOK;
    }
    const Arriba arriba;
    QElapsedTimer reloj;
    reloj.start();
    while (proceso.state() != QProcess::NotRunning && reloj.elapsed() < limiteGuionMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      proceso.waitForFinished(50);
    }
    if (proceso.state() != QProcess::NotRunning) {
      Faltante(d);
      return vbOK;
    }
    E().mostrados.push_back(d);
    return vbOK;
  }
  QMessageBox caja(DuenioDeCaja(duenio));
  EncimaComoSuDuenio(&caja);
  caja.setWindowTitle(titulo);
  TituloSinGestor(&caja);
  caja.setTextFormat(Qt::PlainText);
  switch (d.icono) {
    case vbCritical: caja.setIcon(QMessageBox::Critical); break;
    case vbQuestion: caja.setIcon(QMessageBox::Question); break;
    case vbExclamation: caja.setIcon(QMessageBox::Warning); break;
    case vbInformation: caja.setIcon(QMessageBox::Information); break;
    default: break;
  }
  caja.setEscapeButton(caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole));
  TextoQueCabe(&caja, ConSaltos(texto));
  QObject::connect(&proceso, &QProcess::finished, &caja, [&caja] { caja.done(QMessageBox::Ok); });
  if (proceso.state() != QProcess::NotRunning) Ejecutar(caja, duenio);
  E().mostrados.push_back(d);
  if (E().mostrados.size() > 200) E().mostrados.erase(E().mostrados.begin());
  return vbOK;
}

QString ServicioDialogos::AbrirArchivo(QWidget* duenio, const OpcionesArchivo& o, int* elegido) {
  DialogoMostrado d;
  d.tipo = TipoDialogo::AbrirArchivo;
  d.texto = o.filtro;
  d.titulo = o.titulo;
  d.carpetaInicial = o.carpetaInicial;
  d.nombreInicial = o.nombreInicial;
  if (elegido) *elegido = o.indiceFiltro;
  if (Guionado()) return ArchivoGuionado(d, duenio, o, true);
  return ArchivoReal(duenio, o, true, elegido);
}

QString ServicioDialogos::GuardarArchivo(QWidget* duenio, const OpcionesArchivo& o, int* elegido) {
  DialogoMostrado d;
  d.tipo = TipoDialogo::GuardarArchivo;
  d.texto = o.filtro;
  d.titulo = o.titulo;
  d.carpetaInicial = o.carpetaInicial;
  d.nombreInicial = o.nombreInicial;
  if (elegido) *elegido = o.indiceFiltro;
  if (Guionado()) return ArchivoGuionado(d, duenio, o, false);
  return ArchivoReal(duenio, o, false, elegido);
}

QString ServicioDialogos::ElegirCarpeta(QWidget* duenio, const QString& titulo, const QString& inicial) {
  DialogoMostrado d;
  d.tipo = TipoDialogo::Carpeta;
  d.titulo = titulo;
  d.carpetaInicial = inicial;
  if (Guionado()) {
    auto& cola = E().cola;
    if (cola.empty() || (cola.front().clase != Entrada::Carpeta && cola.front().clase != Entrada::Cancelar)) {
      d.respuesta = vbCancel;
      Faltante(d);
      return QString();
    }
    Entrada e = cola.front();
    cola.pop_front();
    d.respuesta = e.clase == Entrada::Cancelar ? vbCancel : vbOK;
    d.ruta = e.clase == Entrada::Cancelar ? QString() : e.ruta;
    if (E().enPantalla) {
      const std::unique_ptr<QFileDialog> selector(CrearSelectorCarpeta(duenio, titulo, inicial));
      Ejecutar(*selector, duenio, Cerrar(d.respuesta == vbOK));
    }
    E().mostrados.push_back(d);
    return d.ruta;
  }
  std::unique_ptr<QFileDialog> selector(CrearSelectorCarpeta(duenio, titulo, inicial));
  Ejecutar(*selector, duenio);
  const bool aceptado = selector->result() == QDialog::Accepted;
  if (!aceptado || selector->selectedFiles().isEmpty()) return QString();
  return QDir::toNativeSeparators(selector->selectedFiles().constFirst());
}

QFileDialog* ServicioDialogos::CrearSelectorCarpeta(QWidget* duenio, const QString& titulo, const QString& inicial) {
  auto* selector = new QFileDialog(duenio, titulo, inicial);
  selector->setFileMode(QFileDialog::Directory);
  // Qt's own chooser, so that its texts are the Spanish ones of the program
  // and its buttons read as the rest of the program's do.
  selector->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  FechasEnPantalla(selector);
  EtiquetasEnEspaniol(selector, true, true);
  TituloSinGestor(selector);
  return selector;
}

QFileDialog* ServicioDialogos::CrearDialogoArchivo(QWidget* duenio, const OpcionesArchivo& o, bool abrir) {
  auto* d = new QFileDialog(duenio, o.titulo, o.carpetaInicial);
  // Qt's own dialog, as the folder chooser: its texts are the program's.
  QFileDialog::Options opciones = QFileDialog::DontUseNativeDialog;
  if (!o.confirmarSobrescribir) opciones |= QFileDialog::DontConfirmOverwrite;
  d->setOptions(opciones);
  FechasEnPantalla(d);
  d->setAcceptMode(abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  d->setFileMode(abrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filtros = FiltroQt(o.filtro).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (!filtros.isEmpty()) d->setNameFilters(filtros);
  if (o.indiceFiltro >= 1 && o.indiceFiltro <= filtros.size()) d->selectNameFilter(filtros[o.indiceFiltro - 1]);
  if (!o.nombreInicial.isEmpty()) d->selectFile(QDir(o.carpetaInicial).filePath(o.nombreInicial));
  EtiquetasEnEspaniol(d, false, abrir);
  TituloSinGestor(d);
  return d;
}

QString ServicioDialogos::FiltroQt(const QString& filtroOriginal) {
  const QStringList p = filtroOriginal.split(u'|');
  QStringList out;
  for (int i = 0; i + 1 < p.size(); i += 2) {
    QString patrones = p[i + 1];
    patrones.replace(u';', u' ');
    out << p[i] + QStringLiteral(" (") + patrones + u')';
  }
  if (p.size() % 2 == 1 && !p.last().isEmpty() && out.isEmpty()) out << p.last();
  return out.join(QStringLiteral(";;"));
}

void ServicioDialogos::ActivarGuion() {
  Limpiar();
  E().guion = true;
}
void ServicioDialogos::DesactivarGuion() {
  Limpiar();
  E().guion = false;
  E().enPantalla = false;
  E().alFaltar = nullptr;
}
bool ServicioDialogos::GuionActivo() { return E().guion; }
void ServicioDialogos::MostrarEnPantalla(bool si) { E().enPantalla = si; }
void ServicioDialogos::EncolarRespuesta(int r, std::function<void()> mientras) {
  E().cola.push_back({Entrada::Respuesta, r, {}, std::move(mientras)});
}
bool ServicioDialogos::CajaArriba() { return E().arriba > 0; }
void ServicioDialogos::AlCambiarCajaArriba(std::function<void(bool)> aviso) { E().alCambiarArriba = std::move(aviso); }
void ServicioDialogos::EncolarArchivo(const QString& ruta) { E().cola.push_back({Entrada::Archivo, 0, ruta, {}}); }
void ServicioDialogos::EncolarCarpeta(const QString& ruta) { E().cola.push_back({Entrada::Carpeta, 0, ruta, {}}); }
void ServicioDialogos::EncolarCancelar() { E().cola.push_back({Entrada::Cancelar, 0, {}, {}}); }
int ServicioDialogos::Pendientes() { return static_cast<int>(E().cola.size()); }
const std::vector<DialogoMostrado>& ServicioDialogos::Mostrados() { return E().mostrados; }
const DialogoMostrado* ServicioDialogos::Ultimo() { return E().mostrados.empty() ? nullptr : &E().mostrados.back(); }
int ServicioDialogos::SinResponder() { return E().sinResponder; }
void ServicioDialogos::Limpiar() {
  E().cola.clear();
  E().mostrados.clear();
  E().sinResponder = 0;
}
void ServicioDialogos::AlFaltarRespuesta(std::function<void(const DialogoMostrado&)> m) { E().alFaltar = std::move(m); }

GuionDialogos::GuionDialogos(std::function<void(const QString&)> alFallar) : alFallar_(std::move(alFallar)) {
  ServicioDialogos::ActivarGuion();
  if (alFallar_) {
    auto f = alFallar_;
    ServicioDialogos::AlFaltarRespuesta([f](const DialogoMostrado& d) {
      f(QStringLiteral("Cuadro sin respuesta: [%1] %2").arg(d.titulo, d.texto));
    });
  }
}

GuionDialogos::~GuionDialogos() {
  if (alFallar_ && ServicioDialogos::Pendientes() > 0)
    alFallar_(QStringLiteral("%1 respuesta(s) sin usar").arg(ServicioDialogos::Pendientes()));
  ServicioDialogos::DesactivarGuion();
}

QStringList GuionDialogos::Textos() const {
  QStringList t;
  for (const auto& d : ServicioDialogos::Mostrados())
    if (d.tipo == TipoDialogo::Mensaje) t << d.texto;
  return t;
}

int MsgBox(const QString& texto, int estilo, const QString& titulo) {
  return ServicioDialogos::Mensaje(nullptr, texto, estilo, titulo.isEmpty() ? QStringLiteral("KVX") : titulo);
}

}  // namespace kvx::forms
