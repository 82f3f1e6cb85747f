// The surface sheet of the common surfaces: one row per floor.
// The window is the shared sheet design with this sheet's description.

#include "sections/phsheets/Planilla.h"

namespace kvx::sections::phsheets {

class frmPlanillaSC : public Planilla {
 public:
  static DondeFilas LasFilas() { return FilasDe(kPlanillaSC); }
  frmPlanillaSC() : Planilla(kPlanillaSC) {}
};

void Registrar_frmPlanillaSC() {
  RegistrarSeccion<frmPlanillaSC>("frmPlanillaSC");
}

}  // namespace kvx::sections::phsheets
