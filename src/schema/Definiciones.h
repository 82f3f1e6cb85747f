#pragma once
// The user database's tables as data: every table of the creation chain, in
// creation order, with its fields in creation order and the fields of its
// "PrimaryKey" index in key order. The generic creator (Creador) runs these
// through the database layer's table-definition objects; the by-name creation
// of the later tables reads the same entries, so both give identical tables.

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/db/CBaseDatos.h"

namespace kvx::schema {

// How a field's AllowZeroLength is left: at the engine's default (not set), or
// set to No or Yes.
enum class Cero : signed char { Motor = -1, No = 0, Si = 1 };

struct DefCampo {
  const char* nombre;
  int tipo;               // DAO type code
  int tamano;             // characters, Text only; 0 otherwise
  bool requerido;
  Cero ceroLongitud;
  const char* defecto;    // DefaultValue as the engine keeps it ("0", "No", "\"No_Cargada\""); nullptr: none
  long atributos;         // dbFixedField or dbVariableField; 0 leaves the engine's own
};

// The link of the creation chain that creates a table.
enum class Eslabon { Primeros, Tramites, Mensura, Papeles };

struct DefTabla {
  QString nombre;
  Eslabon eslabon;
  std::vector<DefCampo> campos;
  QStringList clave;  // fields of "PrimaryKey" in key order; empty: the table has no index
};

// The 72 tables in creation order.
const std::vector<DefTabla>& Tablas();

// The table of that exact name, or nullptr.
const DefTabla* BuscarTabla(const QString& nombre);

// The names of the table's fields from `desde` through `hasta` (compared
// without case), in creation order: a list of columns another place carries
// read from the one definition. nullptr for `desde` starts at the first
// field, for `hasta` ends at the last. Throws std::logic_error naming the
// table or the field it lacks.
std::vector<const char*> ColumnasEntre(const QString& tabla, const char* desde, const char* hasta);

// The column of the table's key that names one parcel of a procedure, read
// from the table's key (names compared without case): "Id_OrdPpal" where the
// key holds it (there Id_Ordinal numbers rows within the parcel), else
// "Id_Ordinal" where the key holds it and that column names the parcel. Empty
// for a table whose key names no parcel (the procedure's own rows, the sketch,
// tables whose Id_Ordinal numbers rows of their own list) and for a table the
// schema does not define. A parcel removed takes the rows this column selects.
QString ColumnaDeParcela(const QString& tabla);

}  // namespace kvx::schema
