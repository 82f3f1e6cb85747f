// The registration table of this folder's windows: the horizontal-property sections of the navigator.
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::phsections {
void Registrar_frmListaDescPH();
void Registrar_frmListaDesigBienPH();
void Registrar_frmListaInscDomPH();
void Registrar_frmListaNotasPH();
void Registrar_frmListaPlanoAntePH();
}  // namespace kvx::sections::phsections

namespace kvx::registro {

void kvx_sections_phsections() {
  using namespace kvx::sections::phsections;
  Registrar_frmListaDescPH();
  Registrar_frmListaDesigBienPH();
  Registrar_frmListaInscDomPH();
  Registrar_frmListaNotasPH();
  Registrar_frmListaPlanoAntePH();
}

}  // namespace kvx::registro
