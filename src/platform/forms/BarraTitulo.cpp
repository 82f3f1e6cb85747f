#include "platform/forms/BarraTitulo.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

#include "platform/forms/RetornoTeclas.h"

namespace kvx::forms {

BarraTitulo::BarraTitulo(QWidget* ventana) : QWidget(ventana) {
  setObjectName(QStringLiteral("kvxBarraTitulo"));
  setFocusPolicy(Qt::NoFocus);
}

QString BarraTitulo::Texto() const { return window()->windowTitle(); }

void BarraTitulo::Opcion(QStyleOptionTitleBar& o) const {
  o.initFrom(this);
  o.rect = rect();
  o.text = Texto();
  // A title only: no system menu, no button of any kind.
  o.titleBarFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  o.subControls = QStyle::SC_TitleBarLabel;
  o.activeSubControls = QStyle::SC_None;
  const bool activa = window()->isActiveWindow();
  // The styles read the active look from the state of the title bar, as the
  // frames of the main window's area give it.
  o.titleBarState = activa ? int(QStyle::State_Active) : 0;
  if (activa) o.state |= QStyle::State_Active;
  else o.state &= ~QStyle::State_Active;
  o.palette.setCurrentColorGroup(activa ? QPalette::Active : QPalette::Inactive);
}

int BarraTitulo::Alto() const {
  QStyleOptionTitleBar o;
  Opcion(o);
  // Never lower than the caption's line.
  return std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, this), fontMetrics().height() + 6);
}

void BarraTitulo::paintEvent(QPaintEvent*) {
  QStyleOptionTitleBar o;
  Opcion(o);
  QPainter p(this);
  // The style rounds the bar's upper corners: the window's own background
  // behind them, not what the buffer held.
  p.fillRect(rect(), palette().color(QPalette::Window));
  style()->drawComplexControl(QStyle::CC_TitleBar, &o, &p, this);
}

void BarraTitulo::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  e->accept();
  // The window manager moves it as it moves a window by its own title bar.
  if (QWindow* w = window()->windowHandle(); w && w->startSystemMove()) return;
  arrastre_ = e->globalPosition().toPoint() - window()->pos();
}

void BarraTitulo::mouseMoveEvent(QMouseEvent* e) {
  if (!arrastre_ || !(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
  e->accept();
  window()->move(e->globalPosition().toPoint() - *arrastre_);
}

void BarraTitulo::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) arrastre_.reset();
  QWidget::mouseReleaseEvent(e);
}

namespace {
std::optional<bool>& Simulados() {
  static std::optional<bool> propios;
  return propios;
}

// The bar of a window laid out by a layout: across the window's top as the
// window's size changes, repainted as its caption or its activation does.
class SeguirVentana : public QObject {
 public:
  SeguirVentana(BarraTitulo* barra, QWidget* ventana) : QObject(barra), barra_(barra) { ventana->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Resize:
        barra_->setGeometry(0, 0, static_cast<QWidget*>(o)->width(), barra_->height());
        barra_->raise();
        break;
      case QEvent::ActivationChange:
      case QEvent::WindowTitleChange:
        barra_->update();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  BarraTitulo* barra_;
};
}  // namespace

bool TitulosPropios() {
  if (Simulados()) return *Simulados();
  return QGuiApplication::platformName() == QLatin1String("xcb") && !HayGestorDeVentanas();
}

void SimularTitulosPropios(std::optional<bool> propios) { Simulados() = propios; }

void CrecerPorLaBarra(QWidget* v, QSize cliente, int alto) {
  const QSize con(cliente.width(), cliente.height() + alto);
  if (v->minimumSize() == v->maximumSize()) {
    v->setFixedSize(con);
    return;
  }
  if (v->maximumHeight() < QWIDGETSIZE_MAX) v->setMaximumHeight(std::min(QWIDGETSIZE_MAX, v->maximumHeight() + alto));
  if (v->minimumHeight() > 0) v->setMinimumHeight(std::min(v->maximumHeight(), v->minimumHeight() + alto));
  v->resize(con);
}

void TituloSinGestor(QWidget* ventana) {
  if (!ventana || !ventana->isWindow() || !TitulosPropios() || ventana->findChild<BarraTitulo*>(QString(), Qt::FindDirectChildrenOnly))
    return;
  auto* barra = new BarraTitulo(ventana);
  const int alto = barra->Alto();
  barra->setGeometry(0, 0, ventana->width(), alto);
  new SeguirVentana(barra, ventana);
  // The window's layout starts below the bar.
  QMargins m = ventana->contentsMargins();
  m.setTop(m.top() + alto);
  ventana->setContentsMargins(m);
  CrecerPorLaBarra(ventana, ventana->size(), alto);
  barra->raise();
  barra->show();
}

}  // namespace kvx::forms
