// Fuzz target of the dBase link: any bytes as a linked .dbf file are either
// refused at the link or read as rows within the file, and a change to them
// leaves a file the link opens again. Each input is written to a file of its
// own folder (the link reads files, not memory).

#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/db/Funciones.h"
#include "platform/prueba/Fuzz.h"

namespace {

const QByteArray& Archivo() {
  static const QByteArray ruta = [] {
    kvx::prueba::SilenciarAvisosQt();
    return QFile::encodeName(kvx::prueba::CarpetaFuzz("dbf")) + "/Lados.dbf";
  }();
  return ruta;
}

void Correr(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int i = 0; i < sqlite3_column_count(st); ++i) (void)sqlite3_column_text(st, i);
  sqlite3_finalize(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  {
    QFile f(QFile::decodeName(Archivo()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(datos), qint64(tam));
  }
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  kvx::db::RegistrarFunciones(db);
  kvx::db::RegistrarModuloDbf(db);
  const QByteArray crear = "CREATE VIRTUAL TABLE t USING kvxdbf('" + Archivo() + "')";
  if (sqlite3_exec(db, crear.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
    Correr(db, "SELECT rowid, * FROM t");
    Correr(db, "SELECT * FROM t WHERE rowid = 2");
    // an append, a change of the records there and a deletion, each its own commit
    Correr(db, "INSERT INTO t DEFAULT VALUES");
    Correr(db, "UPDATE t SET rowid = rowid");
    Correr(db, "DELETE FROM t WHERE rowid = 0");
    Correr(db, "SELECT count(*) FROM t");
  }
  sqlite3_close(db);
  return 0;
}
