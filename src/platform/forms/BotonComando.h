#pragma once
// The command button of the windows. A button with a picture is drawn as the
// design's graphical buttons are: the picture centred above the caption, the
// picture made smaller where the button is too low to hold both, so that the
// caption always shows whole on the designed size.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace kvx::forms {

class BotonComando : public QPushButton {
  Q_OBJECT
 public:
  explicit BotonComando(const QString& texto, QWidget* padre = nullptr);
  // Where the caption is drawn (the whole button without a picture).
  QRect RectanguloTexto() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Enter presses the focused button, as Space does (on Windows the focused
  // command button is the one Enter presses).
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  bool FueraDeUso() const;
  QRect RectanguloImagen() const;
};

// Check boxes and option buttons as the design draws them: a caption longer
// than the box's width wraps onto the next line when the box is tall enough.
class CasillaVerificacion : public QCheckBox {
  Q_OBJECT
 public:
  explicit CasillaVerificacion(const QString& texto, QWidget* padre = nullptr) : QCheckBox(texto, padre) {}

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class BotonOpcion : public QRadioButton {
  Q_OBJECT
 public:
  explicit BotonOpcion(const QString& texto, QWidget* padre = nullptr) : QRadioButton(texto, padre) {}

 protected:
  void paintEvent(QPaintEvent* e) override;
  // The options of one frame are one stop of Tab (the chosen one, else the
  // first), those of a frame inside it another: Qt's own rule, run as an
  // option gets the focus, takes the stop from the inner frame's options too.
  void focusInEvent(QFocusEvent* e) override;
};

// Whether the caption of a check box or option button needs more than the
// one line that Qt's own drawing gives it (and the box is tall enough to
// hold it wrapped); the two classes above then draw it wrapped.
bool CaptionEnVariasLineas(const QAbstractButton* b, const QRect& contenido);

}  // namespace kvx::forms
