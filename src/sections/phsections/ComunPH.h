#pragma once
// What the folder's windows share besides the skeleton: the one-row windows'
// row (description, designation, domain inscription, antecedent plan), opened
// as a dynaset, and the button column of three of them; the whole-number boxes.

#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"
#include "sections/Seccion.h"

namespace kvx::sections::phsections {

// The row of `fila`, opened as a dynaset.
inline DondeFilas Dinamica(DondeFilas fila) {
  fila.tipo = db::dbOpenDynaset;
  return fila;
}

// The one-row button column at `left` (twips): "Alt" (offered while the row is
// missing), "Mod", "Baja", "Acep", "Canc" from the top, and "Salir" at `salir`.
inline std::vector<forms::DeclControl> BotonesUnaFila(int left, int salir) {
  return Botones({left, 1200, 495, Botonera::UnaFila},
                 {{Boton::Alta, "Alt", 120, "Agregar"}, {Boton::Modificar, "Mod", 660, "Modificar"},
                  {Boton::Baja, "Baja", 1200, "Eliminar"}, {Boton::Aceptar, "Acep", 1740, "Aceptar"},
                  {Boton::Cancelar, "Canc", 2280, "Cancelar"}, {Boton::Salir, "Salir", salir, "Salir"}});
}

// The box `nombre` of `v` as a whole number from `minimo` to `maximo`, shown
// with `mascara`.
inline forms::TelvarBox* CajaEntera(forms::Ventana& v, const char* nombre, double minimo, double maximo,
                                    const char* mascara) {
  auto* t = v.Ctl<forms::TelvarBox>(nombre);
  t->SetTipoDatos(2);
  t->SetNroMin(minimo);
  t->SetNroMax(maximo);
  t->SetMascara(mascara);
  return t;
}

}  // namespace kvx::sections::phsections
