/*
 * Grades a declared row by adding up catalog points and looking the total up in the point ranges
 * of its form. The points come from the FormuCarac rows or, when there are none, from
 * FormuValoresIC, and PuntosCatalogo prices each state that counts. Declared data is read from
 * vgo_Base and the catalogs from vgo_BaseSistema, so both must be open before the call.
 */
#include "procedure/EstadoConservacion.h"

#include <cmath>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "platform/db/CBaseDatos.h"

namespace kvx::procedure {

namespace {

using db::dbOpenSnapshot;

// Points of one state of one characteristic of the form; 0 without a catalog row.
double PuntosCatalogo(const QString& formu, long caracter, long estado) {
  auto rs = vgo_BaseSistema->AbrirRecordset(
      "Select * From CalcEstCons Where Id_Formu=? And cal_Carac=?", dbOpenSnapshot,
      {formu.trimmed().toLongLong(), static_cast<qlonglong>(caracter)});
  double valor = 0;
  if (!rs->EOF_()) {
    // The state number picks the column, so state 3 reads cal_Est3; a state without such a column
    // scores 0 instead of raising.
    const QString columna = QStringLiteral("cal_Est") + QString::number(estado);
    if (rs->FieldIndex(columna) >= 0) valor = rs->Value(columna).toDouble();
  }
  rs->Close();
  return valor;
}

long Estado(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

}  // namespace

QString fms_EstadoConservacion(double cuit, long idTramite, const QString& formu, long ordinal,
                               const QString& tipo, long& puntos) {
  const QVariantList fila{cuit, static_cast<qlonglong>(idTramite), formu,
                          static_cast<qlonglong>(ordinal)};
  const QString donde = " Where " + DondeClave(kColumnasTramite + QStringList{"frm_Formu", "Id_Ordinal"});
  double total = 0;
  // Rounds after each addition, not once at the end. With the default rounding mode, 2.5 and 2.5
  // give 2 and then 4, where a single final rounding would give 5.
  auto sumar = [&total](double v) { total = std::nearbyint(total + v); };

  auto carac = vgo_Base->AbrirRecordset(
      "Select * From FormuCarac" + donde + " Order By Id_Caracter", dbOpenSnapshot, fila);
  if (!carac->EOF_()) {
    for (; !carac->EOF_(); carac->MoveNext()) {
      const long idCarac = carac->Value("Id_Caracter").toLongLong();
      QVariantList p = fila;
      p << static_cast<qlonglong>(idCarac);
      auto esp = vgo_Base->AbrirRecordset(
          "Select * From FormuValores" + donde +
              " And Id_Caracter=? And Id_Valor In (205,297,298,299,300)",
          dbOpenSnapshot, p);
      // A characteristic holding one of these five values scores only if it has other value rows
      // too: 297 alone counts 1 row and is skipped, 297 plus another counts 2 and scores.
      bool puntua = true;
      if (!esp->EOF_()) {
        auto todos = vgo_Base->AbrirRecordset(
            "Select count(*) As Conta From FormuValores" + donde + " And Id_Caracter=?",
            dbOpenSnapshot, p);
        puntua = !todos->EOF_() && todos->Value("Conta").toLongLong() > 1;
        todos->Close();
      }
      esp->Close();
      const long estado = Estado(carac->Value("frm_EstCons"));
      if (puntua && estado != 0) sumar(PuntosCatalogo(formu, idCarac, estado));
    }
    carac->Close();
  } else {
    carac->Close();
    auto inst = vgo_Base->AbrirRecordset(
        "Select * From FormuValoresIC" + donde + " Order By Id_Caracter", dbOpenSnapshot, fila);
    for (; !inst->EOF_(); inst->MoveNext()) {
      // This test does not depend on the current row, so one 297 under characteristic 13 keeps all
      // the installations from scoring.
      auto sinInst = vgo_Base->AbrirRecordset(
          "Select * From FormuValoresIC" + donde + " And Id_Caracter=13 And Id_Valor=297",
          dbOpenSnapshot, fila);
      const bool ninguna = !sinInst->EOF_();
      sinInst->Close();
      const long estado = Estado(inst->Value("frm_EstCons"));
      if (!ninguna && estado != 0) sumar(PuntosCatalogo(formu, 13, estado));
    }
    inst->Close();
  }
  puntos = static_cast<long>(total);

  long codigo = 0;
  auto rangos = vgo_BaseSistema->AbrirRecordset(
      "Select * From CalcRangoPje Where Id_Formu=? Order By cal_Desde", dbOpenSnapshot,
      {formu.trimmed().toLongLong()});
  // Both ends of a range are inclusive and the lowest cal_Desde wins: with 0 to 10 and 10 to 20, a
  // total of 10 takes the first. Without a match codigo stays 0 and the answer is empty.
  for (; !rangos->EOF_(); rangos->MoveNext()) {
    if (rangos->Value("cal_tipo").toString().compare(tipo, Qt::CaseInsensitive) != 0) continue;
    if (rangos->Value("cal_Desde").toDouble() <= puntos &&
        puntos <= rangos->Value("cal_Hasta").toDouble()) {
      codigo = rangos->Value("cal_Estado").toLongLong();
      break;
    }
  }
  rangos->Close();
  switch (codigo) {
    case 0: return QString();
    case 1: return QStringLiteral("B");
    case 2: return QStringLiteral("R");
    default: return QStringLiteral("M");
  }
}

}  // namespace kvx::procedure
