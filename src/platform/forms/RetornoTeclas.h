#pragma once
// The keys go back where they were. A box, a file dialog, a folder chooser or
// a preview takes the keys while it is up; when it goes, the window that had
// them is made active again and the control that had the focus gets it back,
// as the owner of a closed dialog gets them on Windows. Left to the window
// system, no window may be active afterwards (with no window manager nothing
// hands them back, and a request the program makes with the time of the last
// key it read comes "before" the close and is ignored), or another control
// may get them: Tab would do nothing until a click, and a screen reader would
// hear no focus at all.

#include <QPointer>
#include <QWidget>

namespace kvx::forms {

class RetornoTeclas {
 public:
  // Records the active window and its focused control now. When no window is
  // active (the one before left none), the owner's window, else the window
  // the program shows in front (Ventana::Activa), with the control it focused
  // last.
  explicit RetornoTeclas(QWidget* duenio = nullptr);
  // Gives them back: the window active again (if it is still shown), the
  // control focused (if it is still shown and enabled; otherwise the window's
  // first control that can take the focus).
  void Devolver() const;

 private:
  QPointer<QWidget> ventana_;
  QPointer<QWidget> control_;
};

// Makes the top-level window of `w` the active one and waits (a moment at
// most) until the window system says so. Without a window manager the focus
// is set at the server's present time, so that it is not refused as older
// than the close of the window that had it.
void ActivarVentana(QWidget* w);

// Moves a shown top-level window so that its frame (the window manager's
// title bar and borders) lies within the available area of its screen, as
// much of it as fits, its top left corner first: a title bar above the top
// of the screen can be neither read nor taken to move the window.
void ColocarEnPantalla(QWidget* w);

// Whether a window manager runs on the display (false offscreen and on a
// bare X server): without one no window gets a title bar, and nothing makes
// a newly shown window active but the program itself.
bool HayGestorDeVentanas();

}  // namespace kvx::forms
