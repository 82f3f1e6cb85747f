#include "platform/forms/Accesibilidad.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QMenu>
#include <QPainter>
#include <QStyle>

#include "platform/forms/Ventana.h"

namespace kvx::forms {

namespace {

bool EsContenedor(const QObject* o) { return qobject_cast<const Ventana*>(o) || qobject_cast<const Marco*>(o); }

// A window or frame: its children are the controls it shows.
class Contenedor : public QAccessibleWidget {
 public:
  Contenedor(QWidget* w, QAccessible::Role rol) : QAccessibleWidget(w, rol) {}

  int childCount() const override { return static_cast<int>(Hijos().size()); }

  QAccessibleInterface* child(int i) const override {
    const QList<QWidget*> h = Hijos();
    return i >= 0 && i < h.size() ? QAccessible::queryAccessibleInterface(h.at(i)) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* hijo) const override {
    if (!hijo || !hijo->object() || !hijo->object()->isWidgetType()) return -1;
    return static_cast<int>(Hijos().indexOf(static_cast<QWidget*>(hijo->object())));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (auto* marco = qobject_cast<const QGroupBox*>(widget())) return QString(marco->title()).remove(u'&');
    return QAccessibleWidget::text(t);
  }

 private:
  QList<QWidget*> Hijos() const {
    QList<QWidget*> out;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || w->isHidden() || qobject_cast<QFocusFrame*>(w) || qobject_cast<QMenu*>(w) ||
          w->objectName() == QLatin1String("qt_rubberband"))
        continue;
      out.append(w);
    }
    return out;
  }
};

QAccessibleInterface* Fabrica(const QString&, QObject* o) {
  if (!o || !o->isWidgetType() || !EsContenedor(o)) return nullptr;
  auto* w = static_cast<QWidget*>(o);
  if (qobject_cast<Marco*>(w)) return new Contenedor(w, QAccessible::Grouping);
  return new Contenedor(w, w->isWindow() ? QAccessible::Window : QAccessible::Client);
}

// A control shown or hidden in a window or frame comes into or goes out of
// its container's children: assistive technology that keeps the children
// hears of it.
class Avisador : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    const auto tipo = e->type();
    if ((tipo == QEvent::ShowToParent || tipo == QEvent::HideToParent) && QAccessible::isActive() &&
        o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow() && EsContenedor(o->parent())) {
      QAccessibleEvent aviso(o, tipo == QEvent::ShowToParent ? QAccessible::ObjectCreated
                                                             : QAccessible::ObjectDestroyed);
      QAccessible::updateAccessibility(&aviso);
    }
    return false;
  }
};

}  // namespace

QRect Marco::Borde() const {
  const int y = title().isEmpty() ? 0 : fontMetrics().height() / 2;
  return rect().adjusted(0, y, 0, 0);
}

void Marco::paintEvent(QPaintEvent* e) {
  if (!styleSheet().isEmpty()) return QGroupBox::paintEvent(e);
  QPainter p(this);
  const QRect b = Borde();
  // The etched line: a dark rectangle with a light one a pixel inside it.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(b.adjusted(0, 0, -2, -2));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(b.adjusted(1, 1, -1, -1));
  if (title().isEmpty()) return;
  QString texto = title();
  texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
  const QRect r(6, 0, fontMetrics().horizontalAdvance(texto) + 6, fontMetrics().height());
  p.fillRect(r, palette().brush(backgroundRole()));
  QPalette paleta = palette();
  if (colorTitulo_.isValid()) paleta.setColor(QPalette::WindowText, colorTitulo_);
  style()->drawItemText(&p, r, Qt::AlignCenter | Qt::TextShowMnemonic, paleta, isEnabled(), title(),
                        QPalette::WindowText);
}

void InstalarAccesibilidad() {
  static bool instalada = false;
  if (instalada || !qApp) return;
  instalada = true;
  QAccessible::installFactory(Fabrica);
  qApp->installEventFilter(new Avisador(qApp));
}

}  // namespace kvx::forms
