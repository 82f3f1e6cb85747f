// The start-up's look at an existing user database beyond its three tables:
// the version that wrote it, and the whole set of tables that version holds.

#include <QFile>
#include <QSet>

#include <sqlite3.h>

#include "schema/Interno.h"

namespace kvx::schema {

namespace {

// A number of the version row as the version check reads it, from the value
// as the database layer would hand it over.
bool LeerNumero(sqlite3_stmt* st, int columna, int& numero) {
  QVariant valor;
  switch (sqlite3_column_type(st, columna)) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER: valor = qlonglong(sqlite3_column_int64(st, columna)); break;
    case SQLITE_FLOAT: valor = sqlite3_column_double(st, columna); break;
    default: valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, columna))); break;
  }
  bool legible = true;
  numero = interno::NumeroDeLaVersion(valor, legible);
  return legible;
}

QString ComoSeLee(sqlite3_stmt* st, int columna) {
  if (sqlite3_column_type(st, columna) == SQLITE_NULL) return QStringLiteral("vacío");
  return u'\'' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, columna))) + u'\'';
}

}  // namespace

QString VersionDelPrograma() {
  return QStringLiteral("%1.%2.%3").arg(kVersionPrograma).arg(kMenorPrograma).arg(kRevisionPrograma);
}

BaseRevisada RevisarBaseUsuario(const QString& archivo) {
  BaseRevisada r;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return r;
  }
  sqlite3_busy_timeout(db, 3000);
  // one read of the file for both looks
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);

  QSet<QString> hay;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type = 'table'", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      hay.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toCaseFolded());
  sqlite3_finalize(st);

  // the pair of the first row; an empty table counts as an earlier release's
  int version = 0, revision = 0;
  st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT Version, Release FROM main.Version", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    const bool versionLeida = LeerNumero(st, 0, version);
    const bool revisionLeida = LeerNumero(st, 1, revision);
    if (!versionLeida || !revisionLeida) {
      r.estado = BaseRevisada::Estado::VersionIlegible;
      r.fila = QStringLiteral("Version %1, Release %2").arg(ComoSeLee(st, 0), ComoSeLee(st, 1));
    }
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (r.estado != BaseRevisada::Estado::Usable) return r;

  r.version = version;
  r.revision = revision;
  const bool posterior =
      version > kVersionPrograma || (version == kVersionPrograma && revision > kRevisionPrograma);
  if (posterior) {
    r.estado = BaseRevisada::Estado::VersionPosterior;
    return r;
  }
  // Every release holds them: the upgrade makes only the later tables and those
  // its steps make (a file of 1/19 lacks the fifteen; one that an earlier build
  // stopped between dropping and making the staging table lacks that one).
  QStringList exigidas, faltan;
  for (const DefTabla& t : Tablas()) {
    if (interno::TablasQueHaceLaActualizacion().contains(t.nombre)) continue;
    exigidas << t.nombre;
    if (!hay.contains(t.nombre.toCaseFolded())) faltan << t.nombre;
  }
  if (faltan.isEmpty()) return r;
  r.estado = BaseRevisada::Estado::NoEsDelPrograma;
  QString lista = faltan.mid(0, 5).join(QStringLiteral(", "));
  if (faltan.size() > 5) lista += QStringLiteral(" y %1 más").arg(faltan.size() - 5);
  r.causa = QStringLiteral("no es una base de datos de este programa, o le faltan partes: de las %1 tablas que tiene "
                           "toda base de datos de la aplicación, de esta versión o de una anterior, le %2 %3 (%4)")
                .arg(exigidas.size())
                .arg(faltan.size() == 1 ? QStringLiteral("falta") : QStringLiteral("faltan"))
                .arg(faltan.size())
                .arg(lista);
  return r;
}

}  // namespace kvx::schema
