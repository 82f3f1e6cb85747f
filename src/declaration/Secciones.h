#pragma once
// Which sections of the sworn declaration apply to one parcel: forty flags
// computed from the procedure's class and type, the parcel's type and state
// and the flags the earlier steps left. The navigator keeps the answer as
// vmv_Aplica and its tree offers exactly the sections whose flag is set.

#include <array>

namespace kvx::declaration {

using Aplicables = std::array<bool, 40>;

struct EntradaSecciones {
  long clase = 0;         // vgl_IdTipo
  long tipo = 0;          // vgl_IdSubtra (last digit for classes 3, 8, 9 and 13)
  long tipoParcela = 0;   // Id_TipoParc of the current row
  long estado = 0;        // Id_EstadoC of the current row
  bool notas = false;     // the parcel's own row exists and carries det_Notas
  long estadoPrimera = 0; // Id_EstadoC of the procedure's first parcel row (0 when none)
  bool posesion = false;
  bool ley10472 = false;
  bool ratifica = false;
  bool ampliacion = false;
  bool sinNovedad = false;
  bool accesiones = false;  // vgb_Accesiones when the computation starts; rewritten by the accession rule
  bool sinOrigen = false;   // the procedure has no parcel of origin (types 110 and 107 with none)
};

// Fills the forty flags; rewrites e.accesiones where the accession rule says so.
Aplicables CalcularSecciones(EntradaSecciones& e);

}  // namespace kvx::declaration
