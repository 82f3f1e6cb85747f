/*
 * Fills the shared Ganchos() entries with lambdas that forward to the procedure and exchange
 * libraries, so frm_mdi reaches them without including their headers; it tests each entry before
 * calling, so one not yet filled does nothing or falls back.
 */
#include "shell/EnlacesOpcionales.h"

#include "common/Ganchos.h"

#include "exchange/Exchange.h"
#include "procedure/Enlaces.h"

namespace kvx::shell {

void InstalarEnlacesOpcionales() {
  GanchosShell& g = Ganchos();
  g.mostrarListaTramites = [](QMdiArea* area) { procedure::MostrarListaTramites(area); };
  g.recargarListaTramites = [] { procedure::RecargarListaTramites(); };
  // recargar comes from frm_mdi and reloads its procedure list.
  g.reconstruir = [](QWidget* duenio, const std::function<void()>& recargar) {
    exchange::mnu_Recontru_Click(duenio, recargar);
  };
  g.reconstruirAvaluo = [](QWidget* duenio, const std::function<void()>& recargar) {
    exchange::mnu_RecontruAvaluo_Click(duenio, recargar);
  };
  g.importarTekunLorbe = [](QWidget* duenio, const std::function<void()>& recargar) {
    exchange::mnuImportaTEKUN_LORBE_Click(duenio, recargar);
  };
}

}  // namespace kvx::shell
