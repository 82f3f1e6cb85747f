#pragma once
// The antecedent plan of a horizontal-property procedure: partido, order
// number and year, one PlanoAntecedentePH row per procedure shared by all its
// parcels (node planoantPH).

#include "sections/Seccion.h"

namespace kvx::sections::phsections {

class frmListaPlanoAntePH : public VentanaUnaFila {
 public:
  frmListaPlanoAntePH();

 protected:
  void Accion(const QString& acc) override;
  void Guardar() override;
};

}  // namespace kvx::sections::phsections
