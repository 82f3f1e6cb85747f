#pragma once
// The cadastral nomenclature as the parcel windows handle it: the character
// classes of its code fields, the text stored in det_Nomen, the split of a
// subparcel into its digits and letters, the unit kind of a subparcel, and
// the search of a parcel list for an equal nomenclature (values compared in
// the program, never pasted into a criterion).

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

#include "platform/db/CBaseDatos.h"

namespace kvx::parcels {

inline const QString kDigitos = QStringLiteral("0123456789");
inline const QString kLetras =
    QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz");

bool EsDigito(QChar c);
bool EsLetra(QChar c);  // case-insensitive membership in kLetras

// The key filter of the identification boxes, one table for both parcel
// windows: whether a typed character reaches the box `caja` in a procedure
// of class `clase`. Digits, letters or both by box (the parcel letter takes
// digits in class 4 only); the unit boxes their kind; the provisional letter
// everything but the digits; the subparcel and the stamp every character.
// Control keys (Backspace) always pass.
bool TeclaAdmitida(const QString& caja, QChar c, long clase);

// The fourteen parts in their order: partido, circunscripción, sección,
// chacra N/L, quinta N/L, fracción N/L, manzana N/L, parcela N/L, subparcela.
using PartesNomenclatura = std::array<QString, 14>;
extern const std::array<int, 14> kAnchosNomenclatura;

// Each part zero-padded to its width (a longer part is kept whole), joined
// by "-", upper case.
QString TextoNomenclatura(const PartesNomenclatura& partes);

// The digits (tipo "N") or the letters (any other tipo) of the trimmed text,
// in their order.
QString FiltrarCaracteres(const QString& texto, const QString& tipo);

// Unit kind of a subparcel, from its trimmed text and the "UC reunida" tick.
enum class UnidadSubparcela { UF, UC, UCReunida };
struct ClaseSubparcela {
  std::optional<UnidadSubparcela> unidad;  // empty: refused
  QString mensaje;                          // the refusal
};
ClaseSubparcela ClasificarSubparcela(const QString& subparcela, bool ucReunida);

// The typed nomenclature of a parcel window, as the duplicate searches use it.
struct NomenclaturaTipeada {
  qlonglong partido = 0;
  std::array<qlonglong, 6> numeros{};  // circ, chacra, quinta, fracción, manzana, parcela
  std::array<QString, 7> letras;       // sección, chacra, quinta, fracción, manzana, parcela, subparcela
};
NomenclaturaTipeada Tipeada(const PartesNomenclatura& partes);
// Walks rs from its first row for a row of the procedure with that
// nomenclature: numbers by value (Null as 0), letters without regard to case
// (Null as the empty text). The recordset is left on the match, or at its end.
bool ExisteNomenclatura(const db::RecordsetPtr& rs, long idTramite, const NomenclaturaTipeada& n);

// The fields of TramitesDetalle that hold the parts, in the order above.
extern const std::array<const char*, 14> kCamposNomenclatura;

}  // namespace kvx::parcels
