/*
 * Fills lists and answers single-value questions from a database. Apart from the two schema
 * checks, each helper opens a snapshot with AbrirRecordset, reads it and closes it before
 * returning. The look-ups join table, field and the condition from Donde into the SELECT as plain
 * text, while values travel apart in parametros.
 */
#include "platform/forms/CUtiles.h"

#include <QSignalBlocker>
#include <QWidget>

#include "platform/format/Formato.h"
#include "platform/forms/Controles.h"

// The helpers that reach a database, apart so that the tag and mode helpers
// link without the database layer.
namespace kvx::forms {
namespace {
// The leading space lets the clause follow a table name directly: "a = ?" gives " WHERE a = ?". A
// blank condition gives nothing, so the query covers the whole table.
QString Donde(const QString& condicion) {
  return condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion;
}
}  // namespace

void CUtiles::LlenarCombo(kvx::db::CBaseDatos& base, const QString& sql, QWidget* lista, const QString& campoTexto,
                          bool conItemData, const QString& campoId, bool limpiar, const QVariantList& parametros) {
  // Filling raises no Click: the original's lists fire it only when their choice is set.
  const QSignalBlocker bloqueo(lista);
  // Read before the list is emptied or grows: when rows are added to the items already there, this
  // choice is put back at the end, while a cleared list ends with none chosen.
  const int antes = IndiceElegido(lista);
  if (limpiar) LimpiarItems(lista);
  auto rs = base.AbrirRecordset(sql, kvx::db::dbOpenSnapshot, parametros);
  while (!rs->EOF_()) {
    const QString texto = format::TextoPantalla(rs->Value(campoTexto));
    const QVariant id = conItemData && !campoId.isEmpty() ? rs->Value(campoId) : QVariant();
    AgregarItem(lista, texto, id);
    rs->MoveNext();
  }
  rs->Close();
  ElegirIndice(lista, limpiar ? -1 : antes);
}

QVariant CUtiles::BuscarValor(kvx::db::CBaseDatos& base, const QString& tabla, const QString& campo,
                              const QString& condicion, const QVariant& defecto, const QVariantList& parametros) {
  auto rs = base.AbrirRecordset(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabla + Donde(condicion),
                                kvx::db::dbOpenSnapshot, parametros);
  QVariant v = defecto;
  // The default stands only for a missing row; a row whose field is Null returns that Null, unlike
  // in MaximoValor.
  if (!rs->EOF_()) v = rs->Value(0);
  rs->Close();
  return v;
}

bool CUtiles::ExisteRegistro(kvx::db::CBaseDatos& base, const QString& tabla, const QString& condicion,
                             const QVariantList& parametros) {
  auto rs = base.AbrirRecordset(QStringLiteral("SELECT * FROM ") + tabla + Donde(condicion), kvx::db::dbOpenSnapshot,
                                parametros);
  const bool hay = !rs->EOF_();
  rs->Close();
  return hay;
}

long CUtiles::ContarRegistros(kvx::db::CBaseDatos& base, const QString& tabla, const QString& condicion,
                              const QVariantList& parametros) {
  auto rs = base.AbrirRecordset(QStringLiteral("SELECT Count(*) AS Cuenta FROM ") + tabla + Donde(condicion),
                                kvx::db::dbOpenSnapshot, parametros);
  long n = rs->EOF_() ? 0 : rs->Value(0).toLongLong();
  rs->Close();
  return n;
}

QVariant CUtiles::MaximoValor(kvx::db::CBaseDatos& base, const QString& campo, const QString& tabla,
                              const QVariant& defecto, const QString& condicion, const QVariantList& parametros) {
  auto rs = base.AbrirRecordset(QStringLiteral("SELECT Max(") + campo + QStringLiteral(") AS Maximo FROM ") + tabla +
                                    Donde(condicion),
                                kvx::db::dbOpenSnapshot, parametros);
  QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  // Max over no rows still yields one row, holding Null, so EOF alone cannot tell that nothing
  // matched; the Null is what brings in defecto. Rows whose field is Null throughout end the same
  // way.
  return (!v.isValid() || v.isNull()) ? defecto : v;
}

double CUtiles::SumarCampo(kvx::db::CBaseDatos& base, const QString& tabla, const QString& campo,
                           const QString& condicion, const QVariantList& parametros) {
  auto rs = base.AbrirRecordset(QStringLiteral("SELECT Sum(") + campo + QStringLiteral(") AS Suma FROM ") + tabla +
                                    Donde(condicion),
                                kvx::db::dbOpenSnapshot, parametros);
  QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  // Sum is Null too when nothing matches, and that becomes 0.
  return (!v.isValid() || v.isNull()) ? 0.0 : v.toDouble();
}

// An ErrorJet counts as absent, so false does not prove that the table is missing.
bool CUtiles::ExisteTabla(const QString& nombre, kvx::db::CBaseDatos& base) {
  try {
    return base.TableDefs().Existe(nombre);
  } catch (const kvx::db::ErrorJet&) {
    return false;
  }
}

bool CUtiles::ExisteCampo(const QString& tabla, const QString& campo, kvx::db::CBaseDatos& base) {
  try {
    // The table is checked first so that Item is asked only for one that exists.
    if (!base.TableDefs().Existe(tabla)) return false;
    return base.TableDefs().Item(tabla).Campo(campo) != nullptr;
  } catch (const kvx::db::ErrorJet&) {
    return false;
  }
}

}  // namespace kvx::forms
