#pragma once
// Creation and start-up upgrade of the user database KVX.mdb.
//
// The schema is data: one ordered list of table definitions (Definiciones.h)
// feeds the creation chain, the creation of a later table by name and the
// checks of an older database; the upgrade steps are a second list beside it.
// Nothing here shows a window: a failing step is handed, as its error text, to
// a reporter that the shell wires to a message box (CMensaje.MostrarError or a
// plain box). Without a reporter the text goes to the one installed with
// InstalarReportero, or to the Qt warning log.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/db/CBaseDatos.h"

namespace kvx::schema {

using Reportero = std::function<void(const QString& texto)>;

// The reporter used when a call passes none (the shell installs its message box).
void InstalarReportero(Reportero reportar);

// The running program's version as the Version table keeps it.
inline constexpr int kVersionPrograma = 1;
inline constexpr int kMenorPrograma = 0;
inline constexpr int kRevisionPrograma = 24;

// The workspace that the creation chain hands from link to link: how a failing
// step is shown, and an optional probe run before every engine operation of the
// chain with the table and the name of the operation: "CreateTableDef";
// per field "CreateField <campo>", "Attributes <campo>", "Required <campo>",
// "AllowZeroLength <campo>", "DefaultValue <campo>", "Fields.Append <campo>";
// for the key "CreateIndex", "Clustered", "IgnoreNulls", "Required", "Unique",
// "Primary", "Index.Fields.Append <campo>", "Indexes.Append", "Indexes.Refresh";
// last "TableDefs.Append". A probe that throws makes that operation fail as the
// engine would (tests inject failures through it).
struct Espacio {
  Reportero reportar;
  std::function<void(const QString& tabla, const QString& paso)> sonda;
  int fallas = 0;  // failing steps seen by the chain so far
};

// Creates a new user database at archivo with its whole schema and its Version
// row. The database is built in a temporary file beside archivo and put in
// place only when every step succeeded and every table exists; otherwise each
// failing step has been reported, a closing message says the database was not
// created, nothing is left at archivo and the answer is false.
// A file that already exists at archivo is never touched (answers false).
bool fgb_CrearMdb(const QString& archivo, Espacio espacio = {});

// The links of the chain, each calling the next as its last statement. Each
// reports a failing step through espacio and goes on with the next one; each
// answers true whenever it returns, as the callers expect.
bool fmb_CrearTablasTramites(Espacio& espacio, CBaseDatos& base);
bool fmb_CrearTablasMensura(Espacio& espacio, CBaseDatos& base);
bool fmb_CrearTablasPapeles(Espacio& espacio, CBaseDatos& base);

// Creates one of the fifteen later tables in an open user database, or all of
// them for "Todas". Names are compared exactly (letter case and blanks count);
// any other name creates nothing and shows nothing. A table that exists is
// left as it is and its refused append is reported.
void CrearTablaFaltante(CBaseDatos& base, const QString& nombre, const Reportero& reportar = {});

// The fifteen later tables, in the order of the by-name creation.
const QStringList& TablasPosteriores();

// What makes a file a user database of this program, of this release or of
// any earlier one, looked at before the start-up writes anything into it:
// the version table with its three columns and the procedure and parcel
// tables with their key columns and the procedure's class, type and final
// mark (none of them added by an upgrade step).
const std::vector<CBaseDatos::TablaExigida>& TablasQueLaReconocen();

// What the start-up finds, before it writes anything, in an existing file that
// passed the look with TablasQueLaReconocen: whether its version row was
// written by this release or an earlier one, and whether it holds every table
// a database of the program holds.
struct BaseRevisada {
  enum class Estado {
    Usable,            // this release's or an earlier one's, with its tables
    NoEsDelPrograma,   // tables missing: causa says which
    VersionPosterior,  // written by a later release: version and revision
    VersionIlegible,   // a row that does not read as two numbers: fila
  };
  Estado estado = Estado::Usable;
  QString causa;  // "no es una base de datos de este programa, o le faltan partes: …"
  QString fila;   // the row as it reads: "Version 'xx', Release '24'"
  int version = 0;
  int revision = 0;
};

// The look above, read-only. A file of this release or an earlier one must
// hold every table of a new database but those the upgrade makes when they
// are missing (the fifteen later ones, those its steps make). The version
// row is read as the version
// check reads it (the first row; each number trimmed, 0 to 32767). A file
// that cannot be read answers Usable: the look before it has judged it.
BaseRevisada RevisarBaseUsuario(const QString& archivo);

// The running program's version as a person reads it: "1.0.24".
QString VersionDelPrograma();

// Every start-up upgrade step for an existing database (not for one created in
// this run): the later tables ("Todas" for a database at 1/19, else each missing
// one), the inspection, notes and form-918 tables by statement, the added,
// re-typed and dropped columns with their back-fill and index rebuilds. Each
// step runs only when its test finds its table or column missing, so a current
// database is not changed. A step's statements and its completion are one
// transaction: a stop at any moment leaves the file before the step or after
// it. Error 3012 passes in silence; any other failure undoes the whole step,
// is reported, and the next step runs. Answers the number of steps that ran.
// A check that ran no step and met no failure keeps a fingerprint of what the
// tests read (the file's definitions and version pair, the program's steps
// and definitions); while the file still matches it, no test runs.
int ActualizarEsquema(CBaseDatos& base, const Reportero& reportar = {});

// The stored version pair against the program's (1, 24). An empty table gets
// its one row; an older pair is rewritten; either way every procedure is set
// back to not final in the same transaction. When the row cannot be written the
// transaction is rolled back, the failure reported, and no procedure is reset.
// A pair of a later release, or one that does not read as two numbers, is
// left as it is and nothing is reset (the start-up refuses such a file before
// it comes here). Answers true when the procedures were reset.
bool VerificarVersion(CBaseDatos& base, const Reportero& reportar = {});

// Empties xTablas and fills it again with the local per-procedure tables, in
// the database's order of table definitions; a list that already holds those
// names in that order is left as it is. Answers the names the list holds.
QStringList ReconstruirXTablas(CBaseDatos& base, const Reportero& reportar = {});

// The test of the per-procedure list: a local table whose name is not excluded.
bool EsTablaDeTramite(const QString& nombre, long atributos);

// The start-up's steps on the user database in their order: the upgrade (only
// when the database was not created in this run), the version check, the
// rebuild of xTablas. The start-up calls it once both databases are open and
// before it links the catalog and dBase tables.
void PrepararBaseUsuario(CBaseDatos& base, bool baseNueva, const Reportero& reportar = {});

namespace interno {
// Test hook: called after each piece of the start-up's work on the user
// database has run, before what follows it is committed, with the table and
// what ran; a piece of an upgrade step also says which of the step's pieces
// it is ("Restricciones 3/4: DROP INDEX PrimaryKey ON Restricciones",
// "Importacion 1/1: tabla rehecha"); the others are "A901: tabla posterior",
// "Tramites: reglas de las columnas", "Version: versión y finales" and
// "xTablas: lista". A test stops the process there to see what a stop at
// that moment leaves.
void FijarTrasCadaPaso(std::function<void(const QString& paso)> f);
}  // namespace interno

}  // namespace kvx::schema
