#pragma once
// The command button of the windows. A button with a picture is drawn as the
// design's graphical buttons are: the picture centred above the caption, the
// picture made smaller where the button is too low to hold both, so that the
// caption always shows whole on the designed size.

#include <QPushButton>

namespace kvx::forms {

class BotonComando : public QPushButton {
  Q_OBJECT
 public:
  explicit BotonComando(const QString& texto, QWidget* padre = nullptr);
  // Where the caption is drawn (the whole button without a picture).
  QRect RectanguloTexto() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QRect RectanguloImagen() const;
};

}  // namespace kvx::forms
