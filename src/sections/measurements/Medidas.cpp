#include "sections/measurements/Medidas.h"

#include <QWidget>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "sections/Seccion.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

const char* const kNoGuardadoPorTipo = "No se Guardaron los Datos: el Tipo de Parcela No Corresponde a Esta Sección";

long TipoParcela() {
  return vgo_Utiles()
      .BuscarValor(*vgo_Base, "TramitesDetalle", "Id_TipoParc", kWhereParcela, 0, ClaveParcela())
      .toLongLong();
}

ParcelaCad LeerParcelaCad() {
  ParcelaCad p;
  auto rs = vgo_Base->AbrirRecordset(
      "Select det_ImpCad, det_ParN, det_ParL From TramitesDetalle Where " + QString(kWhereParcela), db::dbOpenSnapshot,
      ClaveParcela());
  if (!rs->EOF_() && rs->Value("det_ImpCad").toBool()) {
    p.impCad = true;
    p.parN = static_cast<long>(rs->Value("det_ParN").toLongLong());
    p.parL = rs->Value("det_ParL").toString();
  }
  rs->Close();
  return p;
}

QString CondicionCad(const ParcelaCad& p) {
  return p.parL.isEmpty() ? QStringLiteral("ParcN=? And (ParcL Is Null Or ParcL='')") : QStringLiteral("ParcN=? And ParcL=?");
}

QVariantList ValoresCad(const ParcelaCad& p) {
  QVariantList v{qlonglong(p.parN)};
  if (!p.parL.isEmpty()) v << p.parL;
  return v;
}

void ListaLados::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = Datos() ? Datos()->Recordset() : nullptr;
  if (!rs || rs->EditMode() != db::dbEditNone || !HayFilaActual()) {
    Utiles().LimpiarControles(this, NombreMarco(), false);
    if (!Editando()) vml_Modo = Consulta;
  } else {
    Utiles().MostrarRegistro(this, NombreDatos(), rs, QString(), false);
  }
}

// The row is shown before the mode is set: MostrarFila may turn the mode back
// to browsing, which EstablecerModo then tells apart with or without sides.
void ListaLados::Cancelar() {
  vml_Modo = Consulta;
  const long volver = vml_Ordinal;
  RefrescarDatos();
  MostrarFila();
  EstablecerModo();
  if (Datos()) VolverAFila(*Datos(), "lad_Ordinal", qlonglong(volver), true);
}

long ListaLados::OrdinalActual() const {
  return HayFilaActual() ? static_cast<long>(Datos()->Recordset()->Value("lad_Ordinal").toLongLong()) : 0;
}

}  // namespace kvx::sections::measurements
