#pragma once
// SQLite functions, collation and modules of the database layer. Internal.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace kvx::db {

// Registers the JETTEXT collation, the Like override and the jet_* functions.
void RegistrarFunciones(sqlite3* db);

// An error of the layer's own SQL functions is known by the engine's number,
// never by its words: the failing function sets SQLite's extended code to
// one that carries the number (SQLITE_ERROR in its low byte, above it the
// number past a base no code of SQLite's reaches), and the statement's
// failure hands that code on to ErrorDeSqlite, beside the function's text.
int CodigoConNumero(int numero);
// The engine's number a code carries; 0 for any code of SQLite's own.
int NumeroDelCodigo(int codigo);
// Fails the function's call with the engine's error `numero` and its text.
void FallarConNumero(sqlite3_context* c, int numero, const char* texto);
// The dBase module reports through a table's message, and what it returns
// passes through SQLite's own handling of a virtual table's failure (and its
// commit's), which keeps no code of ours: each text it raises is made by
// TextoConNumero, which notes the number beside that very text on the
// thread, and ErrorDeSqlite asks NumeroDelTexto for the message it got. The
// words are never compared with a catalog's: the catalog can change them.
QString TextoConNumero(int numero, const QString& texto);
// The number noted with exactly this text on this thread; 0 when none.
int NumeroDelTexto(const QString& texto);
// Registers the "kvxdbf" virtual-table module over dBase III files.
void RegistrarModuloDbf(sqlite3* db);
// While one lives (on its thread), the links made to dBase files read each
// folder once for the copies left beside its files by commits that never
// finished, instead of once per link: an opening makes all its links again
// in one go, and a copy that appears meanwhile belongs to a live program.
class UnaLecturaPorCarpeta {
 public:
  UnaLecturaPorCarpeta();
  ~UnaLecturaPorCarpeta();
  UnaLecturaPorCarpeta(const UnaLecturaPorCarpeta&) = delete;
  UnaLecturaPorCarpeta& operator=(const UnaLecturaPorCarpeta&) = delete;

 private:
  void* anterior_;
};
// Between the two (counted, for CerrojosDbfSostenidos), a dBase file that a
// transaction wrote keeps its lock past the commit, to the last release.
void SostenerCerrojosDbf();
void SoltarCerrojosDbf();
// Whether every file whose lock is held is still the one locked, at the path,
// with the count its last commit wrote; else why not.
QString RevisarCerrojosDbf();
// For tests: the dBase record write after this many fails as on a full disk
// (-1: never), to show what a stop half-way through a statement leaves.
void FallarEscrituraDbfTras(int registros);

// The steps of a commit that writes the user database and dBase files
// together, in their order; for tests that stop the program at one of them.
enum class PasoDbf {
  Escritos = 1,      // the records written, the commit not begun
  CopiaGuardada,     // each file's new version whole beside it and flushed
  PendienteAnotado,  // the swaps recorded in the database, not yet committed
  BaseConfirmada,    // the database committed, the copy not yet in place
  CopiaEnSuLugar,    // a copy renamed over its file
  Terminado,         // the commit returned
};
void FijarPasoDbf(std::function<void(PasoDbf)> f);
void MarcarPasoDbf(PasoDbf p);
// How long a write or a read waits for another program's lock on a dBase
// file (10 s unless a test shortens it).
void EsperarCerrojoDbf(int ms);

// A dBase file's new version, made beside it before the database's commit
// and swapped in after it: the file, the copy, and the file as it was when
// the copy was made from it (device, inode, size, modification and change
// times in ns).
struct CambioDbfPendiente {
  QString archivo, copia;
  qint64 dispositivo = 0, nodo = 0, tamanio = 0, modificado = 0, cambiado = 0;
};
// For a transaction of `db` that writes the database too: every dBase file it
// wrote gets its new version whole beside it, flushed to disk, for the caller
// to record in the same transaction. False with the reason when one cannot.
bool PrepararDbfPendientes(sqlite3* db, std::vector<CambioDbfPendiente>& pendientes, QString& error);
// Finishes a recorded swap whose transaction committed: the copy renamed over
// its file when the file is still the one it was made from, removed
// otherwise. True when it was put in place.
bool TerminarCambioDbf(const CambioDbfPendiente& c);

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
