#pragma once
// What the folder's one-row windows (description, designation, domain
// inscription, antecedent plan) share besides the skeleton: their row, opened
// as a dynaset, and the button column of three of them.

#include "sections/Seccion.h"

namespace kvx::sections::phsections {

// The row of `fila`, opened as a dynaset.
inline FilaUnica Dinamica(FilaUnica fila) {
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

}  // namespace kvx::sections::phsections
