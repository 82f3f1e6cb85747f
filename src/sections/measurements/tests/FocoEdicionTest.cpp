// Where the keyboard focus goes when a change opens: the pressed button
// hides itself, and the focus must land on the window's first entry, not on
// the next button in the chain (which may be the one that closes the window).

#include <string>

#include "sections/measurements/tests/FixturaMedicion.h"

namespace kvx::sections::measurements::prueba {
namespace {

class FocoEdicion : public FixturaMedicion {
 protected:
  // The window's focus child (where the focus is, or goes once the window is active).
  static std::string Foco(Ventana& v) { return v.focusWidget() ? v.focusWidget()->objectName().toStdString() : "none"; }
};

TEST_F(FocoEdicion, AltYModPonenElFocoEnLaPrimeraEntrada) {
  const struct {
    const char* nodo;
    const char* entrada;
    const char* llenar;  // a stored row for "Mod", in the window's own gestures
    const char *acep, *canc, *salir;
  } casos[] = {
      {"parDom", "txtDescripcion", "lado", "cmdMant(3)", "cmdMant(4)", "cmdMant(5)"},
      {"discrepa", "chkDiscrep1(0)", "motivo", "cmdMant(3)", "cmdMant(4)", "cmdMant(5)"},
      {"infra", "chkPavimento", "servicio", "cmdMant(4)", "cmdMant(5)", "cmdMant(3)"},
  };
  Navegador();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nodo);
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      EXPECT_EQ(Foco(v), c.entrada);
      const QString llenar = c.llenar;
      if (llenar == "lado") {
        Escribir(v.Buscar("txtDescripcion"), "Al norte calle 7");
        Escribir(v.Buscar("txtSuperficieD"), "100");
      } else if (llenar == "motivo") {
        Marcar(v.Buscar("chkDiscrep1(0)"), true);
        Escribir(v.Buscar("txtDiscrepa"), "Plancheta vieja");
      } else {
        Marcar(v.Buscar("chkGas"), true);
      }
      Boton(v, c.acep);
      EXPECT_EQ(Modo(v), Consulta);
      Boton(v, "cmdMant(1)");
      EXPECT_EQ(Foco(v), c.entrada);
      Boton(v, c.canc);
      Boton(v, c.salir);
    }));
  }
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
