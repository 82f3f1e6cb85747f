#pragma once
// SQLite functions, collation and modules of the database layer. Internal.

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_value;

namespace kvx::db {

// Registers the JETTEXT collation, the Like override and the jet_* functions.
void RegistrarFunciones(sqlite3* db);
// Registers the "kvxdbf" virtual-table module over dBase III files.
void RegistrarModuloDbf(sqlite3* db);
// For tests: the dBase record write after this many fails as on a full disk
// (-1: never), to show what a stop half-way through a statement leaves.
void FallarEscrituraDbfTras(int registros);

// The engine's text order: case-insensitive, accents after the plain letter, ñ after n.
int CompararTextoJet(const QString& a, const QString& b);
// Like with *, ?, #, [..] compared as the engine compares text.
bool CoincideLike(const QString& valor, const QString& patron);
// The other spellings of a text that differ from it only in the case of its
// letters outside ASCII (NOCASE already folds the ASCII ones): with them, an
// equality searched in a NOCASE index finds what the engine's comparison
// finds. Empty for a text of ASCII only. Past `tope` letters outside ASCII,
// the rest keep their case and only the whole text in lower and in upper case
// is added.
QStringList VariantesDeCaso(const QString& texto, int tope);

}  // namespace kvx::db
