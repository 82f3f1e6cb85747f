#pragma once
// The domain inscription of a horizontal-property procedure: "Folio" or
// "Matrícula", its number and its year, one InscripDominioPH row per procedure
// shared by all its parcels (node inscdomPH).

#include "sections/Seccion.h"

namespace kvx::sections::phsections {

class frmListaInscDomPH : public VentanaUnaFila {
 public:
  frmListaInscDomPH();

 protected:
  void Form_Load() override;
  void MostrarFila() override;
  void Guardar() override;
};

}  // namespace kvx::sections::phsections
