// The land rows of form 911 (FormuValores911): one per area with its rubro,
// land type and surface, and the fixed row of the surface not computed
// (area 99), built from the values stored for the areas.

#include "sections/forms911/Tierra911.h"

#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "sections/Seccion.h"
#include "sections/forms911/Rurales.h"

namespace kvx::sections::forms911 {

QVariantList Clave911Formu() { return ClaveDatada() + QVariantList{vgs_Formu}; }

long TotalAreas911() {
  auto rs = vgo_Base->AbrirRecordset("Select are_Total From Areas Where " + DondeDatada(), db::dbOpenSnapshot,
                                     ClaveDatada());
  const long n = rs->EOF_() ? 0 : long(rs->Value(0).toLongLong());
  rs->Close();
  return n;
}

DondeFilas Valores911() {
  return {.tabla = "FormuCarac", .dependientes = {"FormuValores"}, .columnas = ColumnasFila(), .clave = ClaveFila};
}

DondeFilas Tierras911() {
  return {.tabla = "FormuValores911", .ordinal = "frm_Area", .columnas = ColumnasDatada(), .clave = ClaveDatada};
}

void BorrarTierrasSobre(long total) {
  // A range of areas below the fixed one, which no key selects: by hand.
  const DondeFilas t = Tierras911();
  vgo_Base->Ejecutar("Delete From " + t.tabla + " Where " + t.Donde() + " And " + t.ordinal + " > ? And " + t.ordinal +
                         " < 99",
                     t.Clave() << qlonglong(total));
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
  const QString w = DondeDatada();
  // The characteristics' values of the areas, and the land rows made from them.
  const QString valores = Valores911().dependientes.front();
  const DondeFilas tierras = Tierras911();
  const long conValores =
      Escalar("Select Count(*) From (Select Distinct frm_Area From " + valores + " Where " + w + " And frm_Formu=?)",
              Clave911Formu());
  if (conValores != totalAreas) {
    vgo_Mensaje().MostrarError(QString::fromUtf8("Debe Cargar las características de todas las areas definidas"), nullptr, 0);
    return false;
  }
  return EnTransaccion([&] {
    if (Escalar("Select Count(*) From " + tierras.tabla + " Where " + tierras.Donde(), tierras.Clave()) == 0) {
      // First pass: a row per area and rubro of the stored values, its rubro as
      // land type; values of other forms carry area 0 and stay out.
      auto rs = vgo_Base->AbrirRecordset("Select frm_Area, frm_Rubro From " + valores + " Where " + w +
                                             " And frm_Formu=? And Not frm_Area=0 Group By frm_Area, frm_Rubro Order By frm_Area",
                                         db::dbOpenSnapshot, Clave911Formu());
      QList<std::pair<QVariant, QVariant>> filas;
      for (; !rs->EOF_(); rs->MoveNext()) filas.append({rs->Value(0), rs->Value(1)});
      rs->Close();
      filas.append({99, 99});  // the surface not computed
      for (const auto& [area, rubro] : filas)
        tierras.Escribir(Escritura::Insertar, area,
                         {{"frm_Ha", 0}, {"frm_A", 0}, {"frm_Ca", 0}, {"Id_TipoTierra", rubro}, {"frm_Rubro", rubro}});
      return;
    }
    // Later pass: new areas get a row, each area's rubro is refreshed; the
    // surfaces typed in the valuation stay.
    for (long n = 1; n <= totalAreas; ++n) {
      const QVariantList area = tierras.Clave() + QVariantList{qlonglong(n)};
      const long rubro = Escalar("Select frm_Rubro From " + valores + " Where " + w + " And frm_Formu=? And frm_Area=?",
                                 Clave911Formu() + QVariantList{qlonglong(n)});
      auto rs = vgo_Base->AbrirRecordset(
          "Select Id_TipoTierra From " + tierras.tabla + " Where " + tierras.Donde() + " And " + tierras.ordinal + "=?",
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
      tierras.Escribir(existe ? Escritura::Actualizar : Escritura::Insertar, qlonglong(n),
                       {{"Id_TipoTierra", qlonglong(nuevo)}, {"frm_Rubro", qlonglong(rubro)}},
                       {{"frm_Ha", 0}, {"frm_A", 0}, {"frm_Ca", 0}});
    }
    // The land rows of areas beyond the total go; the surface not computed (area 99) stays.
    BorrarTierrasSobre(totalAreas);
  });
}

}  // namespace kvx::sections::forms911
