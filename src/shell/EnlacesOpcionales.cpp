#include "shell/EnlacesOpcionales.h"

#include "common/Ganchos.h"

#if defined(KVX_CON_PROCEDURE)
#include "procedure/Enlaces.h"
#endif
#if defined(KVX_CON_EXCHANGE)
#include "exchange/Exchange.h"
#endif

namespace kvx::shell {

void InstalarEnlacesOpcionales() {
  GanchosShell& g = Ganchos();
#if defined(KVX_CON_PROCEDURE)
  g.mostrarListaTramites = [](QMdiArea* area) { procedure::MostrarListaTramites(area); };
  g.recargarListaTramites = [] { procedure::RecargarListaTramites(); };
#endif
#if defined(KVX_CON_EXCHANGE)
  g.reconstruir = [](QWidget* duenio, const std::function<void()>& recargar) {
    exchange::mnu_Recontru_Click(duenio, recargar);
  };
  g.reconstruirAvaluo = [](QWidget* duenio, const std::function<void()>& recargar) {
    exchange::mnu_RecontruAvaluo_Click(duenio, recargar);
  };
  g.importarTekunLorbe = [](QWidget* duenio, const std::function<void()>& recargar) {
    exchange::mnuImportaTEKUN_LORBE_Click(duenio, recargar);
  };
#endif
  (void)g;
}

}  // namespace kvx::shell
