#pragma once
// The procedure chain reaches the windows and actions of later libraries
// through this table: those libraries (or the shell) fill the entries at
// start-up, so this library never links them. An empty entry means the step
// is not available in this build.

#include <QString>

#include <functional>

class QMdiArea;

namespace kvx::procedure {

struct EnlacesCadena {
  // Parcel identification after the parcels of origin: frmControl, or
  // frmControlPH for class 13. Shown modeless; frmVIL is already hidden.
  std::function<void()> mostrarControl;
  std::function<void()> mostrarControlPH;
  // Block-survey audit of a class-11 procedure (frmAuditoria), shown modally
  // after the list has hidden itself; it leads back to the list on its own.
  std::function<void()> mostrarAuditoria;
  // Work papers of forms 901 and 918 (the list's "Impr" button).
  std::function<void()> imprimirPapeles;
  // Unloads the later chain windows (frmControl, frmControlPH, frmLista)
  // when the parcels of origin window goes back to the list.
  std::function<void()> descargarControl;
};

// The one table of the program.
EnlacesCadena& Enlaces();

// The shell's entry points.
// Loads the procedure list (frmPpal) as a child of the main window's MDI area
// and shows it; the area is kept for later reloads.
void MostrarListaTramites(QMdiArea* area);
// After the reconstruction and import menus: unloads the list, loads it again
// (catalog lists and procedures are read anew) and shows it.
void RecargarListaTramites();
// What every window that ends or leaves the chain does: shows the list again,
// modeless, positioned on the open procedure vgl_IdTramite.
void VolverALista();

// Fills the shell's entries (kvx::Ganchos) with the three functions above.
void InstalarEnShell();

// Text of the list's description and type boxes, read by later windows for
// file names and captions (empty when the list is not loaded).
QString TextoAclara();
QString TextoTipo();

}  // namespace kvx::procedure
