// The surface sheet of the complementary units: one row per polygon of a floor of a unit, whose designation the user types.
// The window is the shared sheet design with this sheet's description.

#include "sections/phsheets/Planilla.h"

namespace kvx::sections::phsheets {

class frmPlanillaUC : public Planilla {
 public:
  static DondeFilas LasFilas() { return FilasDe(kPlanillaUC); }
  frmPlanillaUC() : Planilla(kPlanillaUC) {}
};

void Registrar_frmPlanillaUC() {
  RegistrarSeccion<frmPlanillaUC>("frmPlanillaUC");
}

}  // namespace kvx::sections::phsheets
