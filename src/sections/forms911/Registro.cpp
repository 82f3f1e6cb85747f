// The registration table of this folder's windows: the steps of the rural forms' chains and the openers of form codes 911, 912 and 915.
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::forms911 {
void Registrar_frmCaracSiMeLa911();
void Registrar_frmCaracteristicas911();
void Registrar_frmCaracteristicas915();
void Registrar_frmDDJJsDatas();
void Registrar_frmInstObrAcce912();
void Registrar_frmInstPlantac912();
void Registrar_frmListaDefAreas();
void Registrar_frmValuacion911();
}  // namespace kvx::sections::forms911

namespace kvx::registro {

void kvx_sections_forms911() {
  using namespace kvx::sections::forms911;
  Registrar_frmCaracSiMeLa911();
  Registrar_frmCaracteristicas911();
  Registrar_frmCaracteristicas915();
  Registrar_frmDDJJsDatas();
  Registrar_frmInstObrAcce912();
  Registrar_frmInstPlantac912();
  Registrar_frmListaDefAreas();
  Registrar_frmValuacion911();
}

}  // namespace kvx::registro
