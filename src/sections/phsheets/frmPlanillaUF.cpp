// The surface sheet of the functional units: one row per polygon of a floor of a unit; the unit number comes from the parcel's subparcel.
// The window is the shared sheet design with this sheet's description.

#include "sections/phsheets/Planilla.h"

namespace kvx::sections::phsheets {

class frmPlanillaUF : public Planilla {
 public:
  static DondeFilas LasFilas() { return FilasDe(kPlanillaUF); }
  frmPlanillaUF() : Planilla(kPlanillaUF) {}
};

void Registrar_frmPlanillaUF() {
  RegistrarSeccion<frmPlanillaUF>("frmPlanillaUF");
}

}  // namespace kvx::sections::phsheets
