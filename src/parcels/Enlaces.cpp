/*
 * Connects the parcel windows to the procedure chain through two tables of callbacks:
 * InstalarEnCadena fills the chain's table with the functions here, and Enlaces() hands out this
 * library's own, whose entry stays empty until someone fills it.
 */
#include "parcels/Enlaces.h"

#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Ventana.h"
#include "procedure/Enlaces.h"
#include "procedure/frmVIL.h"

namespace kvx::parcels {

using namespace kvx::forms;

EnlacesParcelas& Enlaces() {
  static EnlacesParcelas tabla;
  return tabla;
}

void MostrarControl() { Instancia<frmControl>().Show(vbModeless); }
void MostrarControlPH() { Instancia<frmControlPH>().Show(vbModeless); }
void DescargarControl() { Descargar<frmControl>(); }
void DescargarControlPH() { Descargar<frmControlPH>(); }

// Asks only for an already loaded window, so reading the state does not open one.
int IndiceEstadoControl() {
  auto* v = InstanciaSiCargada<frmControl>();
  auto* c = v ? v->Ctl<ComboBox>("cmbEstado") : nullptr;
  return c ? c->ListIndex() : -1;
}

void VolverPantallaInicial() {
  DescargarControl();
  DescargarControlPH();
  Descargar<procedure::frmVIL>();
  procedure::VolverALista();
}

void InstalarEnCadena() {
  auto& e = procedure::Enlaces();
  e.mostrarControl = &MostrarControl;
  e.mostrarControlPH = &MostrarControlPH;
  // The chain has a single unload entry, so it covers both windows.
  e.descargarControl = [] {
    DescargarControl();
    DescargarControlPH();
  };
}

}  // namespace kvx::parcels

namespace kvx::registro {
void kvx_parcels() { parcels::InstalarEnCadena(); }
}  // namespace kvx::registro
