// The registration table of this folder's windows: the accession form list, forms 908 and 918 (sections of the navigator) and the steps of the building-accession chain.
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::accessions {
void Registrar_frmCaracteristicas();
void Registrar_frmDDJJ();
void Registrar_frmFormulario908();
void Registrar_frmFormulario918();
void Registrar_frmInstComplem();
void Registrar_frmListaAccesiones();
void Registrar_frmReciclado();
}  // namespace kvx::sections::accessions

namespace kvx::registro {

void kvx_sections_accessions() {
  using namespace kvx::sections::accessions;
  Registrar_frmCaracteristicas();
  Registrar_frmDDJJ();
  Registrar_frmFormulario908();
  Registrar_frmFormulario918();
  Registrar_frmInstComplem();
  Registrar_frmListaAccesiones();
  Registrar_frmReciclado();
}

}  // namespace kvx::registro
