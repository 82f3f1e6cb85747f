// The land rows of form 911 (FormuValores911): one per area with its rubro,
// land type and surface, and the fixed row of the surface not computed
// (area 99), built from the values stored for the areas.

#include "sections/forms911/Tierra911.h"

#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "sections/Seccion.h"
#include "sections/forms911/Rurales.h"

namespace kvx::sections::forms911 {

QVariantList Clave911() {
  return {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela), qlonglong(vgl_Ordinal)};
}

QVariantList Clave911Formu() { return Clave911() + QVariantList{vgs_Formu}; }

long TotalAreas911() {
  auto rs = vgo_Base->AbrirRecordset("Select are_Total From Areas Where " + QString(kWhere911), db::dbOpenSnapshot,
                                     Clave911());
  const long n = rs->EOF_() ? 0 : long(rs->Value(0).toLongLong());
  rs->Close();
  return n;
}

namespace {

long Escalar(const QString& sql, const QVariantList& p) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  const long n = rs->EOF_() || rs->Value(0).isNull() ? 0 : long(rs->Value(0).toLongLong());
  rs->Close();
  return n;
}

}  // namespace

bool FilasTierra911(long totalAreas) {
  const QString w = QString(kWhere911);
  const long conValores =
      Escalar("Select Count(*) From (Select Distinct frm_Area From FormuValores Where " + w + " And frm_Formu=?)",
              Clave911Formu());
  if (conValores != totalAreas) {
    vgo_Mensaje().MostrarError(QString::fromUtf8("Debe Cargar las características de todas las areas definidas"), nullptr, 0);
    return false;
  }
  return EnTransaccion([&] {
    if (Escalar("Select Count(*) From FormuValores911 Where " + w, Clave911()) == 0) {
      // First pass: a row per area and rubro of the stored values, its rubro as
      // land type; values of other forms carry area 0 and stay out.
      vgo_Base->Ejecutar("Insert Into FormuValores911 (Cuit, Id_Tramite, frm_Area, Id_OrdPpal, Id_Ordinal, frm_Ha, frm_A, "
                         "frm_Ca, Id_TipoTierra, frm_Rubro) Select Cuit, Id_Tramite, frm_Area, Id_OrdPpal, Id_Ordinal, 0, 0, "
                         "0, frm_Rubro, frm_Rubro From FormuValores Where " +
                             w + " And frm_Formu=? And Not frm_Area=0 Group By Cuit, Id_Tramite, frm_Area, Id_OrdPpal, "
                                 "Id_Ordinal, frm_Rubro Order By frm_Area",
                         Clave911Formu());
      vgo_Base->Ejecutar("Insert Into FormuValores911 (Cuit, Id_Tramite, frm_Area, Id_OrdPpal, Id_Ordinal, frm_Ha, frm_A, "
                         "frm_Ca, Id_TipoTierra, frm_Rubro) Values (?, ?, 99, ?, ?, 0, 0, 0, 99, 99)",
                         Clave911());
      return;
    }
    // Later pass: new areas get a row, each area's rubro is refreshed; the
    // surfaces typed in the valuation stay.
    for (long n = 1; n <= totalAreas; ++n) {
      const QVariantList area = Clave911() + QVariantList{qlonglong(n)};
      const long rubro = Escalar("Select frm_Rubro From FormuValores Where " + w + " And frm_Formu=? And frm_Area=?",
                                 Clave911Formu() + QVariantList{qlonglong(n)});
      auto rs = vgo_Base->AbrirRecordset("Select Id_TipoTierra From FormuValores911 Where " + w + " And frm_Area=?",
                                         db::dbOpenSnapshot, area);
      const bool existe = !rs->EOF_();
      const long tipo = existe ? long(rs->Value(0).toLongLong()) : 0;
      rs->Close();
      // Rubros 4 to 6 have one land type each, their rubro. A rubro-2 area
      // keeps the rubro-2 type chosen in the valuation, else takes type 2.
      long nuevo = rubro;
      if (rubro <= 2 && existe &&
          Escalar("Select Count(*) From TipoTierra Where Id_Tierra=? And Id_Rubro=2", {qlonglong(tipo)}) > 0)
        nuevo = tipo;
      else if (rubro <= 2)
        nuevo = 2;
      if (existe)
        vgo_Base->Ejecutar("Update FormuValores911 Set Id_TipoTierra=?, frm_Rubro=? Where " + w + " And frm_Area=?",
                           QVariantList{qlonglong(nuevo), qlonglong(rubro)} + area);
      else
        vgo_Base->Ejecutar("Insert Into FormuValores911 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, frm_Area, frm_Ha, frm_A, "
                           "frm_Ca, Id_TipoTierra, frm_Rubro) Values (?, ?, ?, ?, ?, 0, 0, 0, ?, ?)",
                           area + QVariantList{qlonglong(nuevo), qlonglong(rubro)});
    }
    vgo_Base->Ejecutar("Delete From FormuValores911 Where " + w + " And frm_Area >= ? And frm_Area < 99",
                       Clave911() + QVariantList{qlonglong(totalAreas + 1)});
  });
}

}  // namespace kvx::sections::forms911
