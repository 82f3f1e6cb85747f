// The registration table of this folder's windows: the graphic steps of the closing (the scheme drawing, the CAD interface, the urban and rural sketches).
// Each window file defines its registrar (Registrar_frmX) next to its window;
// this table calls every one at start-up through kvx::registro::RegistrarVentanas().
// A registrar declared here and defined nowhere stops the link; a window whose
// registrar is left out of the table fails the all-windows registration test
// (tests/ventanas), which opens every window the navigator, the closing and
// the chains dispatch to. A window only its neighbours open has no registrar.

namespace kvx::sections::drawing {
void Registrar_frmCad();
void Registrar_frmCroquis();
void Registrar_frmEsquemaGrafico();
}  // namespace kvx::sections::drawing

namespace kvx::registro {

void kvx_sections_drawing() {
  using namespace kvx::sections::drawing;
  Registrar_frmCad();
  Registrar_frmCroquis();
  Registrar_frmEsquemaGrafico();
}

}  // namespace kvx::registro
