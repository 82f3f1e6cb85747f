#pragma once
// The caption bar of a window whose design has no control box. A fixed
// dialog without control box shows its caption in a title bar with no
// button, but an X11 window manager gives every window it decorates the
// buttons of its own theme (openbox always keeps the close box and gives
// minimise to any dialog). Such a window asks the window manager for no
// title bar (a border only) and shows this one above its client area: its
// caption, active or inactive as the window is, and nothing to press. Dragging
// it moves the window, through the window manager when one runs.
//
// The bar takes no focus and is no stop of Tab; a screen reader does not
// meet it (the window's name is its caption already). The window's controls
// stand in its client area (`AreaCliente`), below the bar, at their designed
// places, so the client keeps its designed size as under a frame of the
// window system.

#include <QPoint>
#include <QWidget>

#include <optional>

class QStyleOptionTitleBar;

namespace kvx::forms {

class BarraTitulo : public QWidget {
  Q_OBJECT
 public:
  explicit BarraTitulo(QWidget* ventana);
  // The height of a title bar in the application's style.
  int Alto() const;
  // The caption it shows: the window's title.
  QString Texto() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Opcion(QStyleOptionTitleBar& o) const;
  // Where the pointer took the window, while it is dragged without a window
  // manager (none moves it then).
  std::optional<QPoint> arrastre_;
};

// Whether the windows that have a title bar by their design draw it
// themselves: with no window manager on the X display none is drawn around
// any window, and a window's caption would be nowhere to read.
bool TitulosPropios();
// Tests: answer TitulosPropios() as a display without window manager (true)
// or with one (false) does; nullopt: as the display is.
void SimularTitulosPropios(std::optional<bool> propios);

// A window of its own laid out by a layout (a preview, the help, a file
// chooser, a box) whose design gives it a title bar: where nothing draws one
// (TitulosPropios), it shows its caption in a bar of its own above what it
// holds, which the window's layout keeps below. Once per window.
void TituloSinGestor(QWidget* ventana);

// The window grows by its caption bar's height (`alto`) from the size
// `cliente` its contents take, whatever size it was held to before the bar
// came: a window that fixed its size first ("Interface CAD") kept it, and the
// bar pushed its last rows, its buttons, out of it.
void CrecerPorLaBarra(QWidget* ventana, QSize cliente, int alto);

// The client area of a window with a caption bar of its own: the window's
// controls, at their designed places.
class AreaCliente : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
};

}  // namespace kvx::forms
