// Form 911, third step: the characteristics of the areas of sierras, dunes
// and lagoons (rubros 4, 5 and 6), on the skeleton of
// CaracteristicasArea911.cpp. Its Siguiente builds the land rows.

#include "common/Contexto.h"
#include "sections/Cadena.h"
#include "sections/forms911/Rurales.h"

namespace kvx::sections::forms911 {

using sections::Cadena;
using sections::Salida;

void frmCaracSiMeLa911::Siguiente() {
  if (!FilasTierra911(TotalAreas())) return;  // shown; the window stays
  Cadena::Seguir<frmValuacion911>(*this, Salida::Descargar);
}

void frmCaracSiMeLa911::Anterior() { Cadena::Seguir<frmCaracteristicas911>(*this, Salida::Descargar); }

void Registrar_frmCaracSiMeLa911() { RegistrarPasoCadena<frmCaracSiMeLa911>("frmCaracSiMeLa911"); }
}  // namespace kvx::sections::forms911
