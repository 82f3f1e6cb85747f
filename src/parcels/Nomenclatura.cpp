/*
 * Turns the fourteen parts of a parcel's nomenclature into the forms the parcel windows need:
 * stored text, filtered keys, unit kind and a comparable key. All of it rests on one fixed order
 * of the parts, shared by the width table, the field table and the index lists in Tipeada. For a
 * duplicate search, Tipeada first splits the typed parts into numbers and letters, then
 * ExisteNomenclatura compares them with the rows.
 */
#include "parcels/Nomenclatura.h"

#include <QStringList>

#include "common/Comunes.h"

namespace kvx::parcels {

// Entry i here and entry i of kCamposNomenclatura describe the same part, so a reordering must
// touch both tables and the indexes in Tipeada.
const std::array<int, 14> kAnchosNomenclatura{3, 2, 2, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 6};
const std::array<const char*, 14> kCamposNomenclatura{
    "det_Pdo",  "det_Circ", "det_Secc", "det_ChaN", "det_ChaL", "det_QtaN", "det_QtaL",
    "det_FraN", "det_FraL", "det_MzaN", "det_MzaL", "det_ParN", "det_ParL", "det_SubP"};

bool EsDigito(QChar c) { return kDigitos.contains(c); }
bool EsLetra(QChar c) { return kLetras.contains(c, Qt::CaseInsensitive); }

bool TeclaAdmitida(const QString& caja, QChar c, long clase) {
  if (c.unicode() < 32) return true;
  static const QStringList digitos{"txtPartido",   "txtCircunscripcion", "txtChacraN", "txtQuintaN",
                                   "txtFraccionN", "txtManzanaN",        "txtParcelaN", "txtUnidadF"};
  static const QStringList mixtos{"txtSeccion", "txtChacraL", "txtQuintaL", "txtFraccionL", "txtManzanaL"};
  if (digitos.contains(caja)) return EsDigito(c);
  // The class 4 case of txtParcelaL has to come before the letters-only line below, which would
  // refuse its digits.
  if (mixtos.contains(caja) || (caja == QLatin1String("txtParcelaL") && clase == 4)) return EsDigito(c) || EsLetra(c);
  if (caja == QLatin1String("txtParcelaL") || caja == QLatin1String("txtUnidadC")) return EsLetra(c);
  if (caja == QLatin1String("txtProvisoria")) return !EsDigito(c);
  return true;
}

QString TextoNomenclatura(const PartesNomenclatura& partes) {
  QStringList l;
  for (size_t i = 0; i < partes.size(); ++i) l << fgs_CompletarCeros(partes[i], kAnchosNomenclatura[i]);
  return l.join(u'-').toUpper();
}

QString FiltrarCaracteres(const QString& texto, const QString& tipo) {
  const bool numeros = tipo == QLatin1String("N");
  QString out;
  for (QChar c : texto.trimmed())
    if (numeros ? EsDigito(c) : EsLetra(c)) out += c;
  return out;
}

// With the tick, "12A" is UCReunida and "12" is refused for lacking a letter; without it, "12" is
// UF, "A" is UC and "12A" is refused.
ClaseSubparcela ClasificarSubparcela(const QString& subparcela, bool ucReunida) {
  const QString t = subparcela.trimmed();
  bool letra = false, digito = false;
  for (QChar c : t) {
    letra = letra || EsLetra(c);
    digito = digito || EsDigito(c);
  }
  if (ucReunida) {
    if (t.isEmpty()) return {std::nullopt, "La Subparcela debe contener alguna letra y número por ser UC reunida"};
    if (letra && digito) return {UnidadSubparcela::UCReunida, {}};
    if (digito) return {std::nullopt, "La Subparcela debe contener alguna letra por ser UC reunida"};
    return {std::nullopt, "La Subparcela debe contener algún número por ser UC reunida"};
  }
  if (letra && digito) return {std::nullopt, "La Subparcela contiene números y Letras, debe indicar UC reunida"};
  if (digito) return {UnidadSubparcela::UF, {}};
  return {UnidadSubparcela::UC, {}};
}

NomenclaturaTipeada Tipeada(const PartesNomenclatura& p) {
  NomenclaturaTipeada n;
  n.partido = static_cast<qlonglong>(fgd_Val(p[0]));
  const int nums[6] = {1, 3, 5, 7, 9, 11};
  // The last two entries, 12 and 13, are neighbours because the subparcel has no number part of
  // its own and is compared as text.
  const int lets[7] = {2, 4, 6, 8, 10, 12, 13};
  for (int i = 0; i < 6; ++i) n.numeros[i] = static_cast<qlonglong>(fgd_Val(p[nums[i]]));
  for (int i = 0; i < 7; ++i) n.letras[i] = p[lets[i]];
  return n;
}

namespace {
qlonglong Num(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }
QString Txt(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

// Both field lists follow the order of numeros and letras. Each inner loop stops at the first
// difference, and the caller's recordset loses its position unless the list is null or empty.
bool ExisteNomenclatura(const db::RecordsetPtr& rs, long idTramite, const NomenclaturaTipeada& n) {
  if (!rs) return false;
  static const char* nums[6] = {"det_Circ", "det_ChaN", "det_QtaN", "det_FraN", "det_MzaN", "det_ParN"};
  static const char* lets[7] = {"det_Secc", "det_ChaL", "det_QtaL", "det_FraL", "det_MzaL", "det_ParL", "det_SubP"};
  if (rs->RecordCount() == 0) return false;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    if (Num(rs->Value("Id_Tramite")) != idTramite) continue;
    if (Num(rs->Value("det_Pdo")) != n.partido) continue;
    bool igual = true;
    for (int i = 0; igual && i < 6; ++i) igual = Num(rs->Value(nums[i])) == n.numeros[i];
    for (int i = 0; igual && i < 7; ++i)
      igual = Txt(rs->Value(lets[i])).compare(n.letras[i], Qt::CaseInsensitive) == 0;
    if (igual) return true;
  }
  return false;
}

}  // namespace kvx::parcels
