// The surface sheet of the common surfaces: one row per floor.
// The window is the shared sheet design with this sheet's description.

#include "sections/phsheets/Planilla.h"

namespace kvx::sections::phsheets {

class frmPlanillaSC : public Planilla {
 public:
  frmPlanillaSC() : Planilla(kPlanillaSC) {}
};

void Registrar_frmPlanillaSC() {
  RegistrarSeccion<frmPlanillaSC>("frmPlanillaSC", FilasDe(kPlanillaSC).Marca());
}

}  // namespace kvx::sections::phsheets
