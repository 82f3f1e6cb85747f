#pragma once
// Runs one insertion read from a file as a statement of the schema's own
// names with every value bound.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "exchange/Valores.h"
#include "platform/db/CBaseDatos.h"

namespace kvx::exchange::detail {

class Insertador {
 public:
  // permitidas: the tables a file may insert into (compared without case).
  Insertador(db::CBaseDatos& base, QStringList permitidas);

  // The value of a key column that the loading side supplies, given the
  // table, the column and the file's literal: the value to bind, nothing for
  // a column that takes the file's value, or ErrorArchivo when the literal
  // may not stand there.
  using Clave = std::function<std::optional<QVariant>(const QString& tabla, const QString& columna,
                                                      const Literal& literal)>;
  // Columns every row of a table must name when the table has them.
  void Requeridas(QStringList columnas) { requeridas_ = std::move(columnas); }

  // Inserts the row; answers the table's name as the schema writes it.
  QString Insertar(const Insercion& ins, const Clave& clave);
  // The same for a fixed column list with its values already converted.
  void InsertarValores(const QString& tabla, const QStringList& columnas, const QVariantList& valores);

  const db::CTableDef& Definicion(const QString& tabla);

 private:
  db::CBaseDatos& base_;
  QStringList permitidas_;
  QStringList requeridas_;
  QHash<QString, db::CTableDef> defs_;
};

// Raises ErrorArchivo naming tabla.columna when a text holds a character the
// transfer package cannot carry (or, in a procedure's aclaración, one that no
// file name can hold).
void ComprobarTexto(const QString& tabla, const QString& columna, const QString& texto);

}  // namespace kvx::exchange::detail
