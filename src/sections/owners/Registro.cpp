// The registration table of this folder's windows: the owners and location sections of the navigator.
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::owners {
void Registrar_frmListaTitulares();
void Registrar_frmListaUbicacion();
}  // namespace kvx::sections::owners

namespace kvx::registro {

void kvx_sections_owners() {
  using namespace kvx::sections::owners;
  Registrar_frmListaTitulares();
  Registrar_frmListaUbicacion();
}

}  // namespace kvx::registro
