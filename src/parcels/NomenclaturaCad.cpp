/*
 * Fetches one parcel's captured nomenclature with a parameterised query on a snapshot and converts
 * it to box texts. The partido serves only as part of the search key and isn't returned. The
 * recordset is closed on the no-row path and after the last field is read.
 */
#include "parcels/NomenclaturaCad.h"

namespace kvx::parcels {

std::optional<NomenclaturaDelCad> LeerNomenclaturaCad(db::CBaseDatos& base, long partido, long partida,
                                                      long ordinal) {
  const QString sql =
      "Select * From Nomencla Where Pdo=? And Pda=? And Ordinal=? And Capturar=True Order by ParcN,ParcL";
  db::RecordsetPtr rs =
      base.AbrirRecordset(sql, db::dbOpenSnapshot, {qlonglong(partido), qlonglong(partida), qlonglong(ordinal)});
  if (rs->EOF_()) {
    rs->Close();
    return std::nullopt;
  }
  auto texto = [&](const char* campo) {
    const QVariant v = rs->Value(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString().trimmed();
  };
  // A stored 0 means the part is absent, so it becomes an empty box: 0 gives "", 12 gives "12".
  auto numero = [&](const char* campo) {
    const QVariant v = rs->Value(QLatin1String(campo));
    return v.isNull() || v.toDouble() == 0 ? QString() : v.toString().trimmed();
  };
  NomenclaturaDelCad n;
  n[0] = rs->Value(QStringLiteral("Circ")).isNull() ? QStringLiteral("0") : texto("Circ");
  n[1] = texto("Secc");
  n[2] = numero("ChaN");
  n[3] = texto("ChaL");
  n[4] = numero("QtaN");
  n[5] = texto("QtaL");
  n[6] = numero("FraN");
  n[7] = texto("FraL");
  n[8] = numero("MzaN");
  n[9] = texto("MzaL");
  n[10] = texto("ParcN");
  n[11] = texto("ParcL");
  rs->Close();
  return n;
}

}  // namespace kvx::parcels
