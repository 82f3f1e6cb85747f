// The registration table of this folder's windows: the registry sections of the navigator.
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::registry {
void Registrar_frmListaAntecedentes();
void Registrar_frmListaDatosProf();
void Registrar_frmListaDesBien();
void Registrar_frmListaInformeTecnico();
void Registrar_frmListaInscDominio();
void Registrar_frmListaPlanoAnteced();
void Registrar_frmListaRegistracion();
}  // namespace kvx::sections::registry

namespace kvx::registro {

void kvx_sections_registry() {
  using namespace kvx::sections::registry;
  Registrar_frmListaAntecedentes();
  Registrar_frmListaDatosProf();
  Registrar_frmListaDesBien();
  Registrar_frmListaInformeTecnico();
  Registrar_frmListaInscDominio();
  Registrar_frmListaPlanoAnteced();
  Registrar_frmListaRegistracion();
}

}  // namespace kvx::registro
