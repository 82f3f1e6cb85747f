#include "platform/forms/BotonComando.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/forms/TelvarBox.h"

namespace kvx::forms {

namespace {
constexpr int kMargen = 2;
}

BotonComando::BotonComando(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {
  // Pressed without taking the focus (a screen reader's action), the button
  // still finds the number box it left as leaving would show it. Connected
  // first, this runs before the window's own handler.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (auto* t = qobject_cast<TelvarBox*>(QApplication::focusWidget()); t && t->window() == window()) t->Confirmar();
  });
}

// A command the window hides or disables is pressed by no key. It may still
// be its window's focused control (hidden while the window did not hold the
// keys), and with no window manager the keys of the window under the pointer
// reach it all the same: they are left to the window.
bool BotonComando::FueraDeUso() const { return !isVisible() || !isEnabled(); }

void BotonComando::keyPressEvent(QKeyEvent* e) {
  if (FueraDeUso()) return e->ignore();
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (!enter || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return QPushButton::keyPressEvent(e);
  e->accept();
  // A held Enter presses once, as a held Space does: the action that adds or
  // accepts is not repeated by the key's repeat.
  if (!e->isAutoRepeat()) click();
}

void BotonComando::keyReleaseEvent(QKeyEvent* e) {
  if (FueraDeUso()) return e->ignore();
  QPushButton::keyReleaseEvent(e);
}

QRect BotonComando::RectanguloTexto() const {
  const QRect r = rect().adjusted(kMargen, kMargen, -kMargen, -kMargen);
  if (icon().isNull() || text().isEmpty()) return r;
  const int alto = fontMetrics().height();
  return QRect(r.left(), r.bottom() - alto + 1, r.width(), alto);
}

QRect BotonComando::RectanguloImagen() const {
  const QRect r = rect().adjusted(kMargen, kMargen, -kMargen, -kMargen);
  const int libre = text().isEmpty() ? r.height() : r.height() - fontMetrics().height();
  const int lado = std::max(0, std::min({iconSize().width(), iconSize().height(), libre, r.width()}));
  return QRect(r.left() + (r.width() - lado) / 2, r.top() + std::max(0, (libre - lado) / 2), lado, lado);
}

void BotonComando::paintEvent(QPaintEvent* e) {
  if (icon().isNull()) return QPushButton::paintEvent(e);
  QStylePainter p(this);
  QStyleOptionButton opcion;
  initStyleOption(&opcion);
  opcion.text.clear();
  opcion.icon = QIcon();
  p.drawControl(QStyle::CE_PushButton, opcion);
  const QRect imagen = RectanguloImagen();
  if (imagen.width() > 0)
    icon().paint(&p, imagen, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  if (!text().isEmpty()) {
    const QRect t = RectanguloTexto();
    style()->drawItemText(&p, t, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          text(), QPalette::ButtonText);
  }
}

bool CaptionEnVariasLineas(const QAbstractButton* b, const QRect& contenido) {
  const QFontMetrics fm = b->fontMetrics();
  return contenido.height() >= 2 * fm.lineSpacing() && fm.horizontalAdvance(b->text()) > contenido.width();
}

namespace {
// Draws the indicator through the style and the caption wrapped in the
// contents rectangle.
template <class B>
bool PintarEnVariasLineas(B* b, QStyle::SubElement contenidoSE, QStyle::ControlElement control) {
  QStyleOptionButton o;
  o.initFrom(b);
  o.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
  if (b->isDown()) o.state |= QStyle::State_Sunken;
  const QRect contenido = b->style()->subElementRect(contenidoSE, &o, b);
  if (!CaptionEnVariasLineas(b, contenido)) return false;
  QStylePainter p(b);
  QStyleOptionButton sinTexto = o;
  sinTexto.text.clear();
  p.drawControl(control, sinTexto);
  b->style()->drawItemText(&p, contenido, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                           b->palette(), b->isEnabled(), b->text(), QPalette::WindowText);
  return true;
}
}  // namespace

void CasillaVerificacion::paintEvent(QPaintEvent* e) {
  if (!PintarEnVariasLineas(this, QStyle::SE_CheckBoxContents, QStyle::CE_CheckBox)) QCheckBox::paintEvent(e);
}

void BotonOpcion::paintEvent(QPaintEvent* e) {
  if (!PintarEnVariasLineas(this, QStyle::SE_RadioButtonContents, QStyle::CE_RadioButton)) QRadioButton::paintEvent(e);
}

void BotonOpcion::focusInEvent(QFocusEvent* e) {
  QRadioButton::focusInEvent(e);
  QWidget* padre = parentWidget();
  if (!padre || !autoExclusive()) return;
  std::map<QWidget*, std::vector<QRadioButton*>> marcos;
  for (QRadioButton* o : padre->findChildren<QRadioButton*>())
    if (o->parentWidget() != padre && o->autoExclusive()) marcos[o->parentWidget()].push_back(o);
  for (const auto& [marco, opciones] : marcos) {
    QRadioButton* parada = opciones.front();
    for (QRadioButton* o : opciones)
      if (o->isChecked()) parada = o;
    for (QRadioButton* o : opciones)
      o->setFocusPolicy(Qt::FocusPolicy(o == parada ? o->focusPolicy() | Qt::TabFocus : o->focusPolicy() & ~Qt::TabFocus));
  }
}

}  // namespace kvx::forms
