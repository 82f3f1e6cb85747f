// The registration table of this folder's windows: the horizontal-property surface sheets of the navigator.
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::phsheets {
void Registrar_frmPlanillaSC();
void Registrar_frmPlanillaUC();
void Registrar_frmPlanillaUF();
}  // namespace kvx::sections::phsheets

namespace kvx::registro {

void kvx_sections_phsheets() {
  using namespace kvx::sections::phsheets;
  Registrar_frmPlanillaSC();
  Registrar_frmPlanillaUC();
  Registrar_frmPlanillaUF();
}

}  // namespace kvx::registro
