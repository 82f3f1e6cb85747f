// The registration table of this folder's windows: the survey and notes sections of the navigator.
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::measurements {
void Registrar_frmListaAtributos();
void Registrar_frmListaDatosCompl();
void Registrar_frmListaDescCatastral();
void Registrar_frmListaDiscrepancia();
void Registrar_frmListaFechaMensura();
void Registrar_frmListaInfraestructura();
void Registrar_frmListaNotas();
void Registrar_frmListaNotasProfes();
void Registrar_frmListaNotasTilde();
void Registrar_frmListaObserva();
void Registrar_frmListaParcelaDominial();
void Registrar_frmListaSupTierra();
}  // namespace kvx::sections::measurements

namespace kvx::registro {

void kvx_sections_measurements() {
  using namespace kvx::sections::measurements;
  Registrar_frmListaAtributos();
  Registrar_frmListaDatosCompl();
  Registrar_frmListaDescCatastral();
  Registrar_frmListaDiscrepancia();
  Registrar_frmListaFechaMensura();
  Registrar_frmListaInfraestructura();
  Registrar_frmListaNotas();
  Registrar_frmListaNotasProfes();
  Registrar_frmListaNotasTilde();
  Registrar_frmListaObserva();
  Registrar_frmListaParcelaDominial();
  Registrar_frmListaSupTierra();
}

}  // namespace kvx::registro
