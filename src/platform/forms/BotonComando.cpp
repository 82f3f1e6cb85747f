#include "platform/forms/BotonComando.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace kvx::forms {

namespace {
constexpr int kMargen = 2;
}

BotonComando::BotonComando(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {}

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

}  // namespace kvx::forms
