#pragma once
// How the engine's field types live in SQLite files, and how values move
// between QVariant, SQLite and the engine's text forms. Internal.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/CBaseDatos.h"

struct sqlite3_stmt;
struct sqlite3_value;

namespace kvx::db {

// Type codes of the engine that the header's enum leaves out.
constexpr int kTipoByte = 2;
constexpr int kTipoCurrency = 5;
constexpr int kTipoSingle = 6;
constexpr int kTipoBinary = 9;
constexpr int kTipoLongBinary = 11;

// The declared SQLite type that keeps a field's engine type, e.g. "LONG",
// "TEXT(50)", "FIXED TEXT(2)", "YESNO", "LONGTEXT".
QString TipoDeclarado(int tipo, int size, long atributos);
// Reads a declared type back into type, size and attributes.
void LeerTipoDeclarado(const QString& declarado, int* tipo, int* size, long* atributos);

// A number as the engine writes it into text: whole numbers as plain digits
// (a CUIT of eleven digits, never "2.0123456789e10"), others with a point.
QString TextoNumero(double d);
// 'yyyy-MM-dd' or 'yyyy-MM-dd HH:mm:ss'.
QString TextoFecha(const QDateTime& f);
// Dates as the windows write them: 'yyyy/mm/dd', 'dd/mm/yyyy', ISO, with or
// without a time. Invalid when the text is no date.
QDateTime LeerFecha(const QString& s);
// The engine's serial date (days since 1899-12-30).
QDateTime FechaDeSerie(double d);

// A stored value read as the field's engine type (invalid QVariant = Null).
QVariant LeerValor(sqlite3_stmt* st, int col, int tipo);
// The same for a column's value taken once (sqlite3_column_value): the
// connection is used by one thread at a time, so the value is read directly.
QVariant LeerValor(sqlite3_value* v, int tipo);
// Binds a QVariant: Null, -1/0 for booleans, whole doubles as integers.
int Ligar(sqlite3_stmt* st, int idx, const QVariant& v);
// A value written into a Text or Memo field: a number bound as the text the
// field's conversion (jet_texto) makes of it, anything else as Ligar binds it.
int LigarTexto(sqlite3_stmt* st, int idx, const QVariant& v);
// A text bound as UTF-8, as Ligar binds a QString.
int LigarCadena(sqlite3_stmt* st, int idx, QStringView s);
// A value assigned to a field of the given type, converted as the engine would.
// Raises ErrorJet 3421 when it cannot be converted.
QVariant ConvertirParaCampo(int tipo, const QVariant& v);
// A number read from text as the engine's Val does (leading number, else 0).
double ValTexto(const QString& s, bool* entero = nullptr);

}  // namespace kvx::db
