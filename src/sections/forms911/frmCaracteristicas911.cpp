// Form 911, second step: the characteristics of the areas of free rural or
// semi-rural land (rubro 2). The window itself is the skeleton of
// CaracteristicasArea911.cpp; here is where it leads.

#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "sections/Cadena.h"
#include "sections/forms911/Rurales.h"
#include "sections/forms911/Tierra911.h"
#include "common/Textos.h"

namespace kvx::sections::forms911 {

using sections::Cadena;
using sections::Salida;

void frmCaracteristicas911::Siguiente() {
  // Any characteristic of the dated row, of any area and rubro, lets it pass.
  if (!Utiles().ExisteRegistro(*vgo_Base, "FormuCarac", DondeDatada() + " And frm_Formu=?", Clave911Formu())) {
    Mensaje().MostrarError(QString(kvx::textos::DebeSeleccionarUnaCaracteristica), nullptr, 0);
    return;
  }
  Cadena::Seguir<frmCaracSiMeLa911>(*this, Salida::Descargar);
}

void frmCaracteristicas911::Anterior() { Cadena::Seguir<frmListaDefAreas>(*this, Salida::Descargar); }

void Registrar_frmCaracteristicas911() { RegistrarPasoCadena<frmCaracteristicas911>("frmCaracteristicas911"); }
}  // namespace kvx::sections::forms911
