#pragma once
// What assistive technology is offered of the windows. A window or frame
// declares controls that stay hidden in some modes or for some procedures;
// a screen reader must neither announce nor press them, so the windows and
// frames offer only the controls they show, and say so when one appears or
// goes away.

#include <QGroupBox>

namespace kvx::forms {

// The frame of the windows: a group box whose hidden controls are not
// offered to assistive technology.
class Marco : public QGroupBox {
  Q_OBJECT
 public:
  explicit Marco(const QString& titulo, QWidget* padre = nullptr) : QGroupBox(titulo, padre) {}
};

// Installs the accessible interfaces of the windows and frames (once; the
// program's start and the tests call it).
void InstalarAccesibilidad();

}  // namespace kvx::forms
