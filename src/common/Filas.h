#pragma once
// One way to write a window's row, number its rows and lay out its grid, for
// every window of the program (the procedure chain, the parcels, the surveys
// and the sections of the declaration).
//
//  - Columnas: the columns of one row and their values, in writing order;
//    Poner/Quitar change the list by column name.
//  - EscribirFila: the one update-or-insert. Every value is bound; the row
//    the condition selects is updated, or a new row is inserted with its key
//    columns, the columns only a new row gets and the columns.
//  - ComoLosCampos: the values as the table's fields take them (a row a
//    window used to write through a recordset keeps its stored types).
//  - ProximoOrdinal: the largest stored ordinal + 1, else 1.
//  - Columna / DefinirColumnas: a grid's columns declared as data.
//
// The writer uses the context's database (vgo_Base), so this lives in the
// common layer: below every window, above the form runtime.
//
//   Columnas c{{"tra_Aclara", texto}, {"Id_Tipo", clase}};
//   EscribirFila(alta ? Escritura::Insertar : Escritura::Actualizar, "Tramites", {"Cuit", "Id_Tramite"}, clave, c);

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <utility>
#include <vector>

namespace kvx::db {
class CBaseDatos;
}
namespace kvx::forms {
class GrillaDatos;
}

namespace kvx {

// ---- the key a procedure's rows stand on ----------------------------------------

// The key columns of a procedure's rows and of one parcel's rows, and their
// condition bound with "?". The condition is spelled here once: every
// statement that selects, deletes or marks rows by a key takes it from here
// (or from a window's declaration, which builds it with DondeClave).
inline const QStringList kColumnasTramite = {QStringLiteral("Cuit"), QStringLiteral("Id_Tramite")};
inline const QStringList kColumnasParcela = {QStringLiteral("Cuit"), QStringLiteral("Id_Tramite"),
                                             QStringLiteral("Id_Ordinal")};
// "Cuit=? And Id_Tramite=?" for {"Cuit", "Id_Tramite"}; empty for none.
QString DondeClave(const QStringList& columnas);
// DondeClave(kColumnasTramite) and DondeClave(kColumnasParcela).
const QString& DondeTramite();
const QString& DondeParcela();
// The open procedure's key {vgd_Cuit, vgl_IdTramite}, and that key with the
// parcel `ordinal` appended (the caller says which parcel).
QVariantList ClaveDelTramite();
QVariantList ClaveDeLaParcela(long ordinal);

// ---- rows deleted by key ----------------------------------------------------------

// Deletes, table by table in the order given, the rows that `donde` selects
// (bound with `valores`): a row and the rows that depend on it under the same
// key go in one call. Throws (the engine's error) on failure; the caller's
// transaction decides what stays.
void BorrarFilasDe(const QStringList& tablas, const QString& donde, const QVariantList& valores);

// ---- ordinals ----------------------------------------------------------------

// The largest `campo` among the rows of `tabla` meeting `condicion` (bound
// with `parametros`) plus 1; 1 when no row does. Gaps are kept: after 1 and 3
// the next is 4.
long ProximoOrdinal(db::CBaseDatos& base, const QString& tabla, const QString& campo, const QString& condicion,
                    const QVariantList& parametros);

// ---- one row: update or insert ----------------------------------------------

// Columns and their values for one row, in writing order.
using Columnas = std::vector<std::pair<QString, QVariant>>;
// `columna` (its name compared without case) set to `valor`, appended when
// the list lacks it; Quitar leaves it out (a column a row keeps as stored).
void Poner(Columnas& columnas, const QString& columna, const QVariant& valor);
void Quitar(Columnas& columnas, const QString& columna);

// How a row is written: a new row (the window is adding), the row the key
// selects (modifying), or whichever of the two the stored rows call for (a
// one-row window, a sub-row that may exist).
enum class Escritura { Insertar, Actualizar, SegunExista };

// The one update-or-insert. Writes the row of `tabla` that `donde` (bound
// with `clave`) selects: an update of the columns, or an insert of the key
// columns `claveCols` (values `clave`, in order), `alInsertar` (the columns
// only a new row gets, which an update leaves as stored) and the columns;
// SegunExista updates when the row exists. Every value is bound. Throws on
// failure.
void EscribirFila(const QString& tabla, const QString& donde, const QStringList& claveCols,
                  const QVariantList& clave, const Columnas& columnas, const Columnas& alInsertar = {},
                  Escritura modo = Escritura::SegunExista);
// The same with the condition made of the key columns ("Cuit=? And ...").
void EscribirFila(Escritura modo, const QString& tabla, const QStringList& claveCols, const QVariantList& clave,
                  const Columnas& columnas, const Columnas& alInsertar = {});

// The columns' values as the fields of `tabla` take them, as a recordset's
// row does: a whole-number field rounds and refuses what overflows it, a
// yes/no field holds True or False, a date field a date. Throws (the
// engine's error) on a value the field cannot hold.
Columnas ComoLosCampos(const QString& tabla, const Columnas& columnas);

// ---- a grid's columns ----------------------------------------------------------

// One column of a grid: its heading, the field it shows, its width in twips,
// its alignment (dbgLeft, dbgRight, dbgCenter), number format, and whether it
// shows (a column kept bound but hidden).
struct Columna {
  QString caption;
  QString campo;
  int ancho;
  int alineacion = 0;
  QString formato = QString();
  bool visible = true;
};
// Lays the grid out: every column it has hidden, then `columnas` in order,
// bound by field.
void DefinirColumnas(forms::GrillaDatos* grilla, const std::vector<Columna>& columnas);

}  // namespace kvx
