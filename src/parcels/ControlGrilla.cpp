// The ordinary identification window: the grid of the procedure's parcels, its
// list read again after each change, and a parcel's delete.

#include "parcels/frmControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "parcels/Control.h"
#include "parcels/Identificacion.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "procedure/Enlaces.h"
#include "common/Textos.h"

namespace kvx::parcels {

using namespace kvx::forms;
using namespace control;

// The catalog joins sit in the Where clause, so they act as inner joins: a parcel whose
// Id_TipoParc, Id_EstadoC or Id_EstadoP has no catalog row drops out of the list. A class 3, type
// 2 parcel is saved with Id_EstadoC 0, so it is listed only while Estados has a row 0. The two
// placeholders take ClaveDelTramite(), Cuit first.
QString frmControl::ConsultaParcelas(bool) const {
  return QString(
             "Select d.*, p.par_Descr, e.est_Descr, s.est_Descr,iif(d.det_Tramitar,'Si','No') As aTramitar, "
             "iif(d.det_Inconsis,'Si','No') As Inconsis From TramitesDetalle d, TipoParcela p, Estados e, EstadoParcela s "
             "Where d.Cuit=? And d.Id_Tramite=? And d.Id_TipoParc=p.Id_TipoParc And d.Id_EstadoC=e.Id_Estado "
             "And d.Id_EstadoP=s.id_EstadoParc And p.par_Posesion=") +
         (vgb_Posesion ? "True" : "False") + " Order by d.Id_TipoParc,d.id_Ordinal";
}

void frmControl::Form_Load() {
  CargarPatron();
  QString caption = QString(kvx::textos::IdentificacionDelInmueble).arg(vgs_Titulo);
  if (En(vgl_IdSubtra, {701, 1, 2, 3})) caption += " - " + procedure::TextoTipo();
  SetCaption(caption);
  CentrarFormulario(this, 2, 2);
  // A recordset apart from the grid's: the save looks in it for a repeated nomenclature, so it
  // must be read again after each change to the rows.
  parcelas_ = ParcelasDelTramite(*vgo_Base, ClaveDelTramite());
  RefrescarDatos();
  DefinoGrilla();
}

void frmControl::RefrescarDatos() {
  try {
    const QString sql = ConsultaParcelas(false);
    AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, ClaveDelTramite());
    DefinoGrilla();
    ActualizarGrilla();
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
}

void frmControl::ActualizarGrilla() {
  AbrirDatos(*vgo_Base, ConsultaParcelas(false), db::dbOpenDefault, ClaveDelTramite());
  EstablecerModo();
}

// Tipo Parcela carries false in classes 4, 8 and 9, follows vgb_Ley10472 in 3 and 7, and is true
// elsewhere. The aliases s. and e. stay in the field names because two joined tables both give an
// est_Descr.
void frmControl::DefinoGrilla() {
  const long c = vgl_IdTipo;
  DefinirGrillaParcelas(
      Ctl<GrillaDatos>("dbgParti"),
      {{"Partido", "det_Pdo", 800, true},
       {"Partida", "det_Pda", 800, true},
       {vgb_Posesion ? kvx::textos::NomenclaturaSegunPlano : "Nomenclatura Catastral", "det_Nomen", 5300, true},
       {"Tipo Parcela", "par_Descr", 1000, En(c, {4, 8, 9}) ? false : (En(c, {3, 7}) ? vgb_Ley10472 : true)},
       {"Estado Parcela", "s.est_Descr", 1200, !En(c, {3, 4, 7, 8, 9})},
       {"Estado", "e.est_Descr", 1000, true},
       {"A Tramitar", "aTramitar", 1000, vgb_Ley10472},
       {"Inconsistente", "Inconsis", 1000, vgb_Ley10472}});
}

void frmControl::Eliminar() {
  const qlonglong tipo = Id(Fila("Id_TipoParc"));
  // Parcels of types 1 and 5 cannot be deleted from here, and no message is given; a null type
  // reads as 0 and goes on.
  if (tipo == 1 || tipo == 5) return;
  if (!EliminarParcela(this, static_cast<long>(Id(Fila("Id_Ordinal"))))) return;
  // Without this, the next save would still compare its nomenclature with the deleted parcel's.
  parcelas_ = vgo_Base->AbrirRecordset(ConsultaParcelas(false), db::dbOpenDynaset, ClaveDelTramite());
  ActualizarGrilla();
  if (dtaDatos()->RecordCount() == 0) MostrarFila();
  EstablecerModo();
}

// Back to the list of parcels, on the parcel saved.
void frmControl::TrasGuardar() {
  vml_Modo = Consulta;
  try {
    // If the query throws, the assignment does not happen: parcelas_ keeps the earlier list and
    // the method goes on.
    parcelas_ = vgo_Base->AbrirRecordset(ConsultaParcelas(false), db::dbOpenDynaset, ClaveDelTramite());
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  ActualizarGrilla();
  EstablecerModo();
  auto rs = dtaDatos()->Recordset();
  if (rs && rs->RecordCount() > 0) {
    // PasosGuardar left in vml_Ordinal the ordinal it wrote, the new one after an "Alt", so an
    // added parcel is found as well as a changed one.
    rs->FindFirst("Id_Tramite=" + QString::number(vgl_IdTramite) + " And Id_Ordinal=" + QString::number(vml_Ordinal));
    if (!rs->NoMatch()) dtaDatos()->SetAbsolutePosition(rs->AbsolutePosition());
  }
}

}  // namespace kvx::parcels
