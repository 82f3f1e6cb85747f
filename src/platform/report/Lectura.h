#pragma once
// The statements a run reads its tables with. A run reads only the rows it
// can print: the first table's rows through the comparisons the selection
// requires of them, each later table's rows through the values its join
// looks for. A statement's condition is one that every row the engine keeps
// passes; the engine still evaluates the whole selection and every join
// pair on the rows read, so what a report prints does not depend on how
// much of the selection a statement could say. Values are bound, never
// written into the statement; names come from the database's own tables.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kvx::report {

class Condicion;

// A column of a table as its recordset gives it: name and engine type.
struct ColumnaLeida {
  QString nombre;
  int tipo = 0;
  friend bool operator==(const ColumnaLeida&, const ColumnaLeida&) = default;
};

// A statement in the engine's SQL and its values, bound in order to its marks.
struct Lectura {
  QString sql;
  QVariantList valores;
};

// The first table's rows in stored order. Each comparison "{Table.Field} =
// value" that the selection's top-level And requires of a number column (a
// number) or a text column (a text) of `tabla` becomes a condition:
//  - a whole-number column (Byte, Integer, Long) reads back rounded to the
//    nearest whole number, so it is read within half a unit of the value;
//  - a real column (Currency, Single, Double) equal to the value;
//  - a text column equal to the text as the engine's SQL compares texts
//    (without regard to case), which keeps every exactly equal text.
// Yes/No and date columns, other operators, Or and Not stay with the engine.
Lectura LecturaPrincipal(const QString& tabla, const QList<ColumnaLeida>& columnas, const Condicion& seleccion);

// A joined table's rows in stored order that can join rows whose values for
// the join's pairs are `claves` (for each pair, this table's field and the
// values the earlier rows hold, Null left out). A pair of a number column
// whose values are all numbers reads the range from the least to the
// greatest (one value: equal, whole-number columns within half a unit);
// any other pair (texts, dates, Yes/No, no value) adds no condition.
Lectura LecturaUnida(const QString& tabla, const QList<ColumnaLeida>& columnas,
                     const QList<QPair<QString, QVariantList>>& claves);

// Whether a value is a number for the joins and the statements: neither
// Null, nor a text, nor Yes/No, nor a date.
bool EsNumero(const QVariant& v);

}  // namespace kvx::report
