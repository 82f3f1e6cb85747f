#pragma once
// What assistive technology is offered of the windows. A window or frame
// declares controls that stay hidden in some modes or for some procedures;
// a screen reader must neither announce nor press them, so the windows and
// frames offer only the controls they show, and say so when one appears or
// goes away.

#include <QColor>
#include <QGroupBox>

namespace kvx::forms {

// The frame of the windows: a group box whose hidden controls are not
// offered to assistive technology. Its etched line runs through the middle
// of its caption, as the windows were designed for, so the controls placed
// just under the caption lie inside the line, not on it. A frame given a
// style sheet (no border, a colour) is drawn by the style sheet instead.
class Marco : public QGroupBox {
  Q_OBJECT
 public:
  explicit Marco(const QString& titulo, QWidget* padre = nullptr) : QGroupBox(titulo, padre) {}
  // The rectangle of the line the frame draws, in its own coordinates.
  QRect Borde() const;
  // The caption's own colour (the controls inside keep theirs).
  void EstablecerColorTitulo(const QColor& c) {
    colorTitulo_ = c;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor colorTitulo_;
};

// Installs the accessible interfaces of the windows and frames (once; the
// program's start and the tests call it).
void InstalarAccesibilidad();

// At the program's end the accessibility registry deletes every interface
// itself: an interface of ours must not delete the ones it made (a view's
// entries, Qt's interface it wraps) then. VigilarFinAccesible, called as an
// interface is made, adds the routine that marks the end after the registry's
// own clean-up is registered, so it runs first; FinAccesible says whether it ran.
void VigilarFinAccesible();
bool FinAccesible();

}  // namespace kvx::forms
