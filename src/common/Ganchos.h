#pragma once
// Entries the shell calls into libraries built above it (the procedure list,
// the imports of procedure scripts). The program fills them at start-up from
// the libraries it was linked with; an empty entry means the step is not part
// of this build, and the shell goes on without it.

#include <functional>

class QMdiArea;
class QWidget;

namespace kvx {

struct GanchosShell {
  // Loads the procedure list as a child of the main window's area and shows it.
  std::function<void(QMdiArea* area)> mostrarListaTramites;
  // Closes the procedure list and opens it again (its load runs anew).
  std::function<void()> recargarListaTramites;
  // Closes the procedure list (before the main window closes).
  std::function<void()> cerrarListaTramites;
  // The three import entries of the Archivo menu; each calls recargar after an import.
  using Importacion = std::function<void(QWidget* duenio, const std::function<void()>& recargar)>;
  Importacion reconstruir;         // mnu_Recontru
  Importacion reconstruirAvaluo;   // mnu_RecontruAvaluo
  Importacion importarTekunLorbe;  // mnuImportaTEKUN_LORBE
};

GanchosShell& Ganchos();

}  // namespace kvx
