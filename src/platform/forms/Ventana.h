#pragma once
// The window base. A window class has one default instance, as in the
// original: Instancia<frmX>() loads it on first use (its Form_Load runs once),
// Show() shows it modeless or modal (vbModal blocks until it is hidden or
// unloaded) and runs Form_Activate at every showing and whenever it becomes
// the active window again after a modal window it showed has closed; Hide()
// hides it and keeps it loaded; Unload() runs Form_QueryUnload/Form_Unload and
// destroys it, so the next Instancia<frmX>() loads a fresh one.
// An MDI child shows inside the main window's MDI area.
// F1 opens the window's help topic (HelpContextID) of its help file.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <typeinfo>
#include <vector>

#include "platform/forms/Controles.h"

class QMdiArea;

namespace kvx::forms {

enum ModoMostrar : int { vbModeless = 0, vbModal = 1 };

class Ventana : public QWidget {
  Q_OBJECT
 public:
  explicit Ventana(QWidget* parent = nullptr);
  ~Ventana() override;

  // ---- controls declared as data ----
  QWidget* Declarar(const DeclControl& d);
  void Declarar(std::initializer_list<DeclControl> tabla);
  void Declarar(const std::vector<DeclControl>& tabla);
  // Look-up by name ("txtCalle", "cmdMant(0)") or by array name and index.
  template <class T = QWidget>
  T* Ctl(const QString& nombre) const { return qobject_cast<T*>(Buscar(nombre)); }
  template <class T = QWidget>
  T* Ctl(const QString& base, int indice) const { return qobject_cast<T*>(Buscar(NombreElemento(base, indice))); }
  QWidget* Buscar(const QString& nombre) const;
  // The elements of a control array, in index order.
  std::vector<QWidget*> Arreglo(const QString& base) const;
  // Every named control of the window, in declaration order (tab order).
  std::vector<QWidget*> Controles() const;

  // ---- form properties ----
  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& c) { setWindowTitle(c); }
  void SetTamanioTwips(int ancho, int alto);  // client size in twips
  // The client area: the window less its own caption bar, when it has one.
  QSize TamanioCliente() const;
  // The widget the window's controls stand in: the window itself, or its
  // client area below its own caption bar.
  QWidget* Cliente() const;
  int HelpContextID = 0;
  // Help file of this window; empty = the application's (see Ayuda.h).
  QString ArchivoAyuda;
  // The help topic, declared with the window (in its constructor): F1 opens
  // it, of `archivo` when given (the window's own help file), else of the
  // application's.
  void Ayuda(int contexto, const QString& archivo = QString()) {
    HelpContextID = contexto;
    if (!archivo.isEmpty()) ArchivoAyuda = archivo;
  }
  // With KeyPreview the window sees every key of its controls first
  // (Form_KeyDown / Form_KeyPress; a key set to 0 is dropped).
  bool KeyPreview = false;
  bool MDIChild = false;
  // The title bar's buttons, as the design gives them. The program's windows
  // are fixed dialogs without control box, minimise or maximise button unless
  // a window says otherwise (before it is first shown). A top-level window
  // without control box shows its caption in a bar of its own (BarraTitulo.h)
  // and asks the window manager for a border only; one with a control box
  // keeps the window manager's title bar.
  bool ControlBox = false;
  bool MinButton = false;
  bool MaxButton = false;
  // A sizable border: the user changes the window's size (its resizeEvent
  // lays the controls out again). Otherwise the size is fixed.
  bool BordeAjustable = false;
  // The window flags these give to a top-level window (MDI children get the
  // same buttons on their frame).
  Qt::WindowFlags BanderasVentana() const;
  static void EstablecerAreaMdi(QMdiArea* area);
  static QMdiArea* AreaMdi();

  // ---- life cycle ----
  bool Cargada() const { return cargada_; }
  void Cargar();  // runs Form_Load once
  void Show(int modo = vbModeless, QWidget* duenio = nullptr);
  void Hide();
  // Returns false when Form_QueryUnload/Form_Unload cancelled.
  bool Unload();
  bool EsModal() const { return modal_; }
  // While Show activates the window: the focus it opens with is Show's to give.
  bool Abriendose() const { return abriendo_; }
  // The window that was shown last and is still visible (the original's active form).
  static Ventana* Activa();
  // Tests: called inside the modal loop of every Show(vbModal), once the window is
  // shown and activated, to drive it as a user would; it must end by hiding or
  // unloading the window. Empty: no hook.
  static void AlMostrarModal(std::function<void(Ventana&)> guion);

 Q_SIGNALS:
  void Descargada();
  void Ocultada();

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_QueryUnload(int& /*cancel*/, int /*modoDescarga*/) {}
  virtual void Form_Unload(int& /*cancel*/) {}
  virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
  virtual void Form_KeyPress(int& /*keyAscii*/) {}
  virtual void Form_KeyUp(int& /*keyCode*/, int /*shift*/) {}
  // The one check of every way out the user takes: a close asked of the
  // window from outside it (its close box, Alt+F4, a window manager's menu
  // or taskbar) and the window's own "Salir": false keeps it open as it is,
  // having said why. By default the window unloads as from its title bar.
  // Code that unloads a window (a chain unwinding) does not ask it.
  virtual bool AdmiteCierre() { return true; }

  void closeEvent(QCloseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

  void Activar();  // runs Form_Activate

 private:
  void AbrirAyuda();
  bool DescargarCon(int modoDescarga);
  void VigilarTeclas(QWidget* w);
  // Before a top-level window is first shown: its own caption bar when its
  // design has no control box, and its fixed size unless its border is sizable.
  void PrepararMarco();
  void AlCliente(QWidget* w, QWidget* area);
  bool cargada_ = false;
  bool modal_ = false;
  bool descargando_ = false;
  bool abriendo_ = false;
  std::vector<QPointer<QWidget>> controles_;
  QPointer<QWidget> subventanaMdi_;
  QPointer<QWidget> barra_;
  QPointer<QWidget> cliente_;
};

// The keyboard's way through a window: the controls Tab reaches, in the
// order it reaches them (the declaration order; a grid is reached at its view),
// shown and enabled. `mando` is the control a widget of the chain stands for
// (the grid whose view takes the focus; the widget itself otherwise).
std::vector<QWidget*> ControlesTabulables(const QWidget* ventana);
QWidget* Mando(QWidget* enfocable);
// Puts the focus on the first control Tab reaches in the window; given a mode,
// on the first of them that the mode's ENABLED lists name (the first field of
// that mode), else on the first control. False when the window has none.
bool EnfocarPrimero(QWidget* ventana, const QString& modo = QString());

// Registry of default instances (one per window class).
namespace detalle {
QPointer<Ventana>& RanuraInstancia(const char* clase);
}

// The default instance of a window class, loaded on first use.
template <class T>
T& Instancia() {
  QPointer<Ventana>& p = detalle::RanuraInstancia(typeid(T).name());
  if (!p) {
    T* v = new T();
    p = v;
    v->Cargar();
  }
  return *static_cast<T*>(p.data());
}
// The default instance when loaded, nullptr otherwise (never loads it).
template <class T>
T* InstanciaSiCargada() {
  QPointer<Ventana>& p = detalle::RanuraInstancia(typeid(T).name());
  return static_cast<T*>(p.data());
}
template <class T>
bool EstaCargada() { return InstanciaSiCargada<T>() != nullptr; }
template <class T>
void Descargar() {
  if (T* v = InstanciaSiCargada<T>()) v->Unload();
}

}  // namespace kvx::forms
