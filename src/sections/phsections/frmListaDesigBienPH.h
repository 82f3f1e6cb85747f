#pragma once
// The designation by title of a horizontal-property parcel: nineteen
// cadastral elements, each with its "Parte" flag; one DesigBienPH row per
// parcel (node desbienPH).

#include "sections/Seccion.h"

namespace kvx::sections::phsections {

class frmListaDesigBienPH : public VentanaUnaFila {
 public:
  frmListaDesigBienPH();

 protected:
  QString TituloVentana() const override;
  void Form_KeyPress(int& keyAscii) override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  void EstablecerModo() override;
  bool Validar() override;
  void Guardar() override;
};

}  // namespace kvx::sections::phsections
