#include "procedure/Enlaces.h"

#include <QMdiArea>
#include <QPointer>

#include "common/Contexto.h"
#include "common/Ganchos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Comun.h"
#include "procedure/frmPpal.h"

namespace kvx::procedure {

using namespace kvx::forms;

EnlacesCadena& Enlaces() {
  static EnlacesCadena tabla;
  return tabla;
}

namespace {
QPointer<QMdiArea>& Area() {
  static QPointer<QMdiArea> area;
  return area;
}
}  // namespace

void MostrarListaTramites(QMdiArea* area) {
  Area() = area;
  if (area) Ventana::EstablecerAreaMdi(area);
  Instancia<frmPpal>().Show(vbModeless);
}

void RecargarListaTramites() {
  Descargar<frmPpal>();
  MostrarListaTramites(Area() ? Area().data() : Ventana::AreaMdi());
}

void VolverALista() {
  // The chain may have changed the procedure (closing it marks it final), so the
  // list reads its rows again before it shows the procedure: its buttons follow
  // the stored state, not the state it read when the chain began.
  const long id = vgl_IdTramite;
  frmPpal& lista = Instancia<frmPpal>();
  lista.Show(vbModeless);
  lista.CargarTramites();
  lista.EstablecerModo();
  lista.PosicionarEn(id);
}

QString TextoAclara() {
  auto* lista = InstanciaSiCargada<frmPpal>();
  auto* t = lista ? lista->Ctl<TelvarBox>("txtAclara") : nullptr;
  return t ? t->Text() : QString();
}

QString TextoTipo() {
  auto* lista = InstanciaSiCargada<frmPpal>();
  auto* c = lista ? lista->Ctl<ComboBox>("cboSubTra") : nullptr;
  return c ? c->Text() : QString();
}

void InstalarEnShell() {
  auto& g = Ganchos();
  g.mostrarListaTramites = &MostrarListaTramites;
  g.recargarListaTramites = &RecargarListaTramites;
  g.cerrarListaTramites = [] { Descargar<frmPpal>(); };
}

}  // namespace kvx::procedure
