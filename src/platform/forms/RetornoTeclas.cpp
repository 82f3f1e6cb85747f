#include "platform/forms/RetornoTeclas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/forms/Ventana.h"

namespace kvx::forms {
namespace {

// Whether a window manager runs on the X display: it names its check window
// on the root window.
bool GestorEnLaPantalla(xcb_connection_t* c) {
  const char nombre[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atomo =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr);
  if (!atomo) return false;
  const xcb_atom_t a = atomo->atom;
  std::free(atomo);
  if (a == XCB_ATOM_NONE) return false;
  const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!pantalla) return false;
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, pantalla->root, a, XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (!p) return false;
  const bool hay = xcb_get_property_value_length(p) > 0;
  std::free(p);
  return hay;
}

void FocoSinGestor(QWidget* ventana) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || GestorEnLaPantalla(x11->connection())) return;
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(ventana->winId()),
                      XCB_CURRENT_TIME);
  xcb_flush(x11->connection());
}

bool PuedeTenerFoco(const QWidget* w, const QWidget* ventana) {
  return w && w->window() == ventana && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

}  // namespace

void ActivarVentana(QWidget* w) {
  QWidget* ventana = w ? w->window() : nullptr;
  if (!ventana || !ventana->isVisible() || QApplication::activeWindow() == ventana) return;
  ventana->activateWindow();
  if (QGuiApplication::platformName() == QLatin1String("xcb")) FocoSinGestor(ventana);
  QElapsedTimer reloj;
  reloj.start();
  while (QApplication::activeWindow() != ventana && ventana->isVisible() && reloj.elapsed() < 500)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool HayGestorDeVentanas() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 && x11->connection() && GestorEnLaPantalla(x11->connection());
}

void ColocarEnPantalla(QWidget* w) {
  QWidget* ventana = w ? w->window() : nullptr;
  if (!ventana || !ventana->isVisible() || !ventana->screen()) return;
  const QRect zona = ventana->screen()->availableGeometry();
  const QRect marco = ventana->frameGeometry();
  QPoint donde = marco.topLeft();
  donde.setX(std::max(zona.left(), std::min(donde.x(), zona.right() + 1 - marco.width())));
  donde.setY(std::max(zona.top(), std::min(donde.y(), zona.bottom() + 1 - marco.height())));
  // A shown window is moved by its frame's corner.
  if (donde != marco.topLeft()) ventana->move(donde);
}

RetornoTeclas::RetornoTeclas(QWidget* duenio) {
  control_ = QApplication::focusWidget();
  ventana_ = QApplication::activeWindow();
  if (!ventana_ && control_) ventana_ = control_->window();
  if (!ventana_ && duenio) ventana_ = duenio->window();
  if (!ventana_) {
    if (Ventana* activa = Ventana::Activa()) ventana_ = activa->window();
  }
  if (!control_ && ventana_) control_ = ventana_->focusWidget();
}

void RetornoTeclas::Devolver() const {
  // A popup of the dialog that closed may still be up: the list of names a
  // file dialog's name box opens as a path is typed, left when Enter accepts
  // the dialog. While a popup is up no window is made active (the popup holds
  // the keys), so the window under it would never get them back.
  for (int i = 0; i < 8; ++i) {
    QWidget* emergente = QApplication::activePopupWidget();
    if (!emergente) break;
    emergente->close();
  }
  QWidget* ventana = ventana_;
  QWidget* control = control_;
  if (!ventana || !ventana->isVisible()) {
    // The window it was opened from went meanwhile: the one the program
    // shows in front, at the control it focused last.
    Ventana* activa = Ventana::Activa();
    if (!activa) return;
    ventana = activa->window();
    control = ventana->focusWidget();
  }
  const QPointer<QWidget> vigente = ventana, enfocado = control;
  ActivarVentana(ventana);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (!vigente || !ventana->isVisible()) return;
  if (enfocado && PuedeTenerFoco(enfocado, ventana)) {
    enfocado->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The control went (hidden or disabled while the dialog was up): the keys
  // stay in the window, on a control that can hold them.
  if (!PuedeTenerFoco(ventana->focusWidget(), ventana)) EnfocarPrimero(ventana);
}

}  // namespace kvx::forms
