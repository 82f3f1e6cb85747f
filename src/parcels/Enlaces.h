#pragma once
// How the parcel identification meets the rest of the chain of step windows.
//
// Registered in the procedure chain's table (procedure/Enlaces.h) by
// InstalarEnCadena(), which the start-up calls through
// kvx::registro::RegistrarVentanas(): mostrarControl, mostrarControlPH and
// descargarControl.
//
// Expected from the declaration navigator, which is built above this library:
// it fills mostrarLista (its frmLista.Show). While it is empty the closing
// steps end after the declaration-form rows are made and say so.

#include <functional>

namespace kvx::parcels {

struct EnlacesParcelas {
  // The declaration navigator frmLista, shown modeless after this window hid itself.
  std::function<void()> mostrarLista;
};
EnlacesParcelas& Enlaces();

// Shows frmControl (loading it on first use); its activation runs anew. The
// navigator's Anterior calls this for every class but 13.
void MostrarControl();
// The same for frmControlPH (class 13).
void MostrarControlPH();
// Unloads frmControl / frmControlPH when loaded (the navigator's Cancelar, the
// end of a procedure, the parcels of origin going back to the list).
void DescargarControl();
void DescargarControlPH();
// List index of frmControl's construction-state combo (-1 when none is chosen
// or the window is not loaded), read by the navigator's closing.
int IndiceEstadoControl();
// The return to the procedure list: unloads the parcel windows and frmVIL,
// shows the list on the open procedure.
void VolverPantallaInicial();

// Fills the procedure chain's entries with the functions above.
void InstalarEnCadena();

}  // namespace kvx::parcels
