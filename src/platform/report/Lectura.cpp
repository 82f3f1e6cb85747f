/*
 * Builds the SELECT that reads each table of a run, with its bound values. LecturaPrincipal draws
 * conditions from the equalities the selection requires and LecturaUnida from the values earlier
 * rows hold for the join; both send number columns through Rango and end in Armar. A comparison
 * that cannot be expressed is left out, which makes the statement read more rows, never fewer.
 */
#include "platform/report/Lectura.h"

#include <algorithm>

#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/report/Formula.h"

namespace kvx::report {

namespace {

// Byte, Integer, Long: read back as the nearest whole number.
bool EsEntera(int tipo) { return tipo == 2 || tipo == db::dbInteger || tipo == db::dbLong; }
// Currency, Single, Double: read back as stored.
bool EsReal(int tipo) { return tipo == 5 || tipo == 6 || tipo == db::dbDouble; }
bool EsTexto(int tipo) { return tipo == db::dbText || tipo == db::dbMemo; }

QString Citar(const QString& nombre) { return u'[' + nombre + u']'; }

// Ignores case because a selection's field names arrive in lower case. The answer points into
// columnas, so it lives no longer than that list.
const ColumnaLeida* Buscar(const QList<ColumnaLeida>& columnas, const QString& nombre) {
  for (const ColumnaLeida& c : columnas)
    if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// The condition on one number column that keeps every value from `menor` to
// `mayor` as the engine reads it back.
void Rango(const ColumnaLeida& c, double menor, double mayor, QStringList& condiciones, QVariantList& valores) {
  if (EsEntera(c.tipo)) {
    condiciones << Citar(c.nombre) + QStringLiteral(" BETWEEN ? AND ?");
    // Half a unit each way keeps stored fractions that read back whole: 3 to 7 becomes 2.5 to 7.5.
    valores << menor - 0.5 << mayor + 0.5;
  } else if (menor == mayor) {
    condiciones << Citar(c.nombre) + QStringLiteral(" = ?");
    valores << menor;
  } else {
    condiciones << Citar(c.nombre) + QStringLiteral(" BETWEEN ? AND ?");
    valores << menor << mayor;
  }
}

Lectura Armar(const QString& tabla, const QStringList& condiciones, QVariantList valores) {
  // Marks and values match by position, so callers must append both in the same order.
  QString sql = QStringLiteral("SELECT * FROM ") + Citar(tabla);
  if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  // The order a whole table is read in, so that rows the template's order
  // does not tell apart print as they always did.
  return {sql + QStringLiteral(" ORDER BY rowid"), std::move(valores)};
}

}  // namespace

bool EsNumero(const QVariant& v) { return v.isValid() && !v.isNull() && format::EsTipoNumerico(v); }

Lectura LecturaPrincipal(const QString& tabla, const QList<ColumnaLeida>& columnas, const Condicion& seleccion) {
  QStringList condiciones;
  QVariantList valores;
  // The dot belongs to the prefix, so that a table Pago does not claim the fields of PagoDetalle.
  const QString prefijo = tabla.toLower() + u'.';
  for (const Condicion::Igualdad& i : seleccion.Igualdades()) {
    if (!i.campo.startsWith(prefijo)) continue;
    const ColumnaLeida* c = Buscar(columnas, i.campo.mid(prefijo.size()));
    if (!c) continue;
    const bool numero = i.valor.typeId() == QMetaType::Double;
    if (numero && (EsEntera(c->tipo) || EsReal(c->tipo))) {
      Rango(*c, i.valor.toDouble(), i.valor.toDouble(), condiciones, valores);
    } else if (!numero && EsTexto(c->tipo)) {
      condiciones << Citar(c->nombre) + QStringLiteral(" = ?");
      valores << i.valor;
    }
  }
  return Armar(tabla, condiciones, std::move(valores));
}

Lectura LecturaUnida(const QString& tabla, const QList<ColumnaLeida>& columnas,
                     const QList<QPair<QString, QVariantList>>& claves) {
  QStringList condiciones;
  QVariantList valores;
  for (const auto& [campo, lista] : claves) {
    const ColumnaLeida* c = Buscar(columnas, campo);
    if (!c || !(EsEntera(c->tipo) || EsReal(c->tipo)) || lista.isEmpty()) continue;
    // One value that is not a number drops the whole pair, since a range over the others could
    // miss rows.
    if (!std::all_of(lista.begin(), lista.end(), EsNumero)) continue;
    // Relies on the list being non-empty, checked above. Values 4, 9 and 7 read a whole-number
    // column from 3.5 to 9.5, so a 5 is read too and left for the join to discard.
    double menor = lista.front().toDouble(), mayor = menor;
    for (const QVariant& v : lista) menor = std::min(menor, v.toDouble()), mayor = std::max(mayor, v.toDouble());
    Rango(*c, menor, mayor, condiciones, valores);
  }
  return Armar(tabla, condiciones, std::move(valores));
}

}  // namespace kvx::report
