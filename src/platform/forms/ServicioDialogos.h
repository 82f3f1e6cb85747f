#pragma once
// Every message box, file dialog and folder chooser of the program goes through
// this service. In a normal run it shows Qt dialogs; under a script (tests) it
// shows nothing: it records each box and answers it from a queue, in order.
// A box that finds no queued answer fails fast: it is recorded as unanswered,
// the script's fault handler is told, and the box returns its safe answer
// (Cancel, No, or OK for a box that has only OK) without ever waiting.
// Under the offscreen platform without a script every box counts as unanswered,
// so a forgotten answer never hangs a test run.

#include <QString>
#include <QStringList>

#include <QPoint>
#include <QSize>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QFileDialog;
class QMessageBox;
class QProcess;
class QWidget;

namespace kvx::forms {

// Buttons and icons as the original numbers them (they may be or-ed in MsgBox style).
enum Botones : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
};
enum Icono : int {
  vbSinIcono = 0,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
};
enum BotonDefecto : int { vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512 };
// A box's style is its buttons, icon and default button added up, written
// with | or + as the callers do; the sum is a plain int.
template <class T>
concept ParteEstilo = std::is_same_v<T, Botones> || std::is_same_v<T, Icono> || std::is_same_v<T, BotonDefecto>;
template <ParteEstilo A, ParteEstilo B>
  requires(!std::is_same_v<A, B>)
constexpr int operator|(A a, B b) {
  return int(a) | int(b);
}
template <ParteEstilo A, ParteEstilo B>
  requires(!std::is_same_v<A, B>)
constexpr int operator+(A a, B b) {
  return int(a) + int(b);
}
// Answers of a box.
enum Respuesta : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

enum class TipoDialogo { Mensaje, AbrirArchivo, GuardarArchivo, Carpeta };

// What a file dialog is asked for.
struct OpcionesArchivo {
  QString titulo;          // dialog caption; empty = the platform's
  QString filtro;          // the original's filter text "Archivos KVX|KVX-*.txt|Todos|*.*"
  int indiceFiltro = 1;    // 1-based
  QString carpetaInicial;
  QString nombreInicial;
  bool debeExistir = false;     // open: the chosen file must exist
  bool confirmarSobrescribir = false;
};

// One dialog as it was shown (or would have been shown).
struct DialogoMostrado {
  TipoDialogo tipo = TipoDialogo::Mensaje;
  QString texto;      // message text; for file dialogs the filter
  QString titulo;
  int icono = vbSinIcono;
  int botones = vbOKOnly;
  QString carpetaInicial;  // file and folder dialogs
  QString nombreInicial;
  int respuesta = 0;       // Respuesta for boxes; vbOK / vbCancel for file and folder dialogs
  QString ruta;            // chosen file or folder, empty when cancelled
  bool sinRespuesta = false;  // no queued answer was there
};

// Where a box of the given size comes up for its owner: below a window that
// keeps its text in sight while it asks (the property "cuadrosDebajo", the
// splash with its version line), or above it where the screen ends;
// nothing for any other owner (the box is centred on it).
std::optional<QPoint> LugarDeCuadro(const QWidget* duenio, QSize tam);

class ServicioDialogos {
 public:
  // ---- the program's side -------------------------------------------------
  // A message box; answers a Respuesta. `estilo` is buttons + icon + default
  // button as the original adds them (vbYesNo + vbQuestion).
  static int Mensaje(QWidget* duenio, const QString& texto, int estilo, const QString& titulo);
  // The wait for an outside program: a box (OK only, `estilo` gives the icon)
  // that also closes itself when `proceso` ends, whichever comes first; the
  // windows behind it keep being painted. Answers vbOK. Under a script the box
  // is recorded; a queued vbCancel is the user closing it at once (other
  // answers are left for the boxes that follow); without one it waits for the process, processing events, for at most
  // `limiteGuionMs`: a process still running then counts as unanswered.
  static int EsperarProceso(QWidget* duenio, const QString& texto, int estilo, const QString& titulo,
                            QProcess& proceso, int limiteGuionMs = 30000);
  // Open and save dialogs: the chosen full path, empty when cancelled.
  // `indiceFiltroElegido` receives the 1-based filter the user had chosen.
  static QString AbrirArchivo(QWidget* duenio, const OpcionesArchivo& opciones,
                              int* indiceFiltroElegido = nullptr);
  static QString GuardarArchivo(QWidget* duenio, const OpcionesArchivo& opciones,
                                int* indiceFiltroElegido = nullptr);
  // Folder chooser: the chosen folder, empty when cancelled.
  static QString ElegirCarpeta(QWidget* duenio, const QString& titulo, const QString& inicial);
  // The folder chooser that ElegirCarpeta shows (not shown yet; the caller owns it).
  static QFileDialog* CrearSelectorCarpeta(QWidget* duenio, const QString& titulo, const QString& inicial);
  // The open or save dialog that AbrirArchivo / GuardarArchivo show: Qt's
  // own, with every text in Spanish (not shown yet; the caller owns it).
  static QFileDialog* CrearDialogoArchivo(QWidget* duenio, const OpcionesArchivo& opciones, bool abrir);
  // The box that Mensaje shows (not shown yet; the caller owns it). Its text
  // is plain text: a message holding "<A Justipreciar>" or "&" shows it as
  // written. Each button carries its answer in the property "respuesta".
  static QMessageBox* CrearCaja(QWidget* duenio, const QString& texto, int estilo, const QString& titulo);

  // Whether a box, file dialog or folder chooser of this service is up. The
  // windows under it must not act meanwhile: a screen reader can press their
  // controls through their accessible actions, which the box's modality does
  // not stop, and a window's handler would then run inside the handler that
  // is waiting for the answer (closing the window it is running in).
  static bool CajaArriba();
  // Called with true when the first box comes up and with false when the
  // last goes (assistive technology is told that the windows' buttons are
  // out of use meanwhile).
  static void AlCambiarCajaArriba(std::function<void(bool arriba)> aviso);

  // Turns the original's filter text "Desc|pat;pat|Desc2|pat" into Qt's
  // "Desc (pat pat);;Desc2 (pat)".
  static QString FiltroQt(const QString& filtroOriginal);

  // ---- the test script ------------------------------------------------------
  // While a script is active no dialog is shown.
  static void ActivarGuion();
  static void DesactivarGuion();  // also forgets queue and record
  static bool GuionActivo();
  // Under the script, each box, file dialog and folder chooser comes up on
  // the screen (the offscreen one in tests) and the script answers it there:
  // what its coming and going does to the windows under it (which one has
  // the keys, which control the focus) is what a user meets.
  static void MostrarEnPantalla(bool si);
  // Answers, consumed in order by whatever dialog comes next.
  // A box: vbYes, vbNo, vbOK... `mientras`, when given, runs while that box
  // is up (what a user does to the windows under it) before it is answered.
  static void EncolarRespuesta(int respuesta, std::function<void()> mientras = {});
  static void EncolarArchivo(const QString& ruta);    // a file dialog choosing this path
  static void EncolarCarpeta(const QString& ruta);    // a folder chooser choosing this folder
  static void EncolarCancelar();                      // a file dialog or folder chooser cancelled
  static int Pendientes();                            // answers not consumed yet
  // Every dialog since the script started (or since Limpiar), in order.
  static const std::vector<DialogoMostrado>& Mostrados();
  static const DialogoMostrado* Ultimo();             // nullptr when none
  static int SinResponder();                          // how many found no answer
  static void Limpiar();                              // forgets record and queue
  // Called for every dialog that found no queued answer (tests report a failure).
  static void AlFaltarRespuesta(std::function<void(const DialogoMostrado&)> manejador);
};

// Scoped script for a test: activates the script, and on destruction reports
// through the fault handler every answer left unconsumed, then deactivates.
class GuionDialogos {
 public:
  explicit GuionDialogos(std::function<void(const QString& falla)> alFallar = {});
  ~GuionDialogos();
  GuionDialogos& Responder(int respuesta, std::function<void()> mientras = {}) {
    ServicioDialogos::EncolarRespuesta(respuesta, std::move(mientras));
    return *this;
  }
  GuionDialogos& Archivo(const QString& ruta) { ServicioDialogos::EncolarArchivo(ruta); return *this; }
  GuionDialogos& Carpeta(const QString& ruta) { ServicioDialogos::EncolarCarpeta(ruta); return *this; }
  GuionDialogos& Cancelar() { ServicioDialogos::EncolarCancelar(); return *this; }
  GuionDialogos& EnPantalla() { ServicioDialogos::MostrarEnPantalla(true); return *this; }
  const std::vector<DialogoMostrado>& Mostrados() const { return ServicioDialogos::Mostrados(); }
  QStringList Textos() const;  // texts of the boxes shown, in order

 private:
  std::function<void(const QString&)> alFallar_;
};

// The original's plain message box: MsgBox(texto, vbYesNo + vbQuestion, "Atención !!!").
// Without a title the box is titled "KVX".
int MsgBox(const QString& texto, int estilo = vbOKOnly, const QString& titulo = QString());

}  // namespace kvx::forms
