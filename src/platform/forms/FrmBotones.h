#pragma once
// The hidden picture window loaded at start-up: pic_manten holds the picture
// of the maintenance-button strip, imgIconos the button pictures keyed by ACC
// words (A add, M modify, E delete, O accept, C cancel, S exit, ">" next,
// "<" previous, P print, B search, X xml, I import, and images 22 and 23
// keyed "GN" and "GS"). The pictures are drawn by the program itself.

#include "platform/forms/Ventana.h"

class QAbstractButton;
class QLabel;

namespace kvx::forms {

class ListaImagenes;

class frm_botones : public Ventana {
  Q_OBJECT
 public:
  frm_botones();
  QLabel* pic_manten = nullptr;
  ListaImagenes* imgIconos = nullptr;
  // The strip picture (what windows copy into their picMant).
  QPixmap ImagenManten() const;
  // Copies the strip picture into a window's picture control.
  void CopiarManten(QWidget* picMant) const;
  // Gives a button outside the maintenance column the picture of `clave`
  // (what AsignarImagenes gives a cmdMant button by its ACC word).
  void PonerImagen(QAbstractButton* boton, const QString& clave) const;
};

}  // namespace kvx::forms
