#pragma once
// Damage written straight into a SQLite file's pages, for the tests of what
// refuses a damaged file: the file's bytes, one page's bytes overwritten, the
// first leaf of a b-tree and the header of the first record on it. Pages of
// 4096 bytes, SQLite's default and the program's.

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace kvx::prueba {

inline constexpr int kPaginaSqlite = 4096;

inline QByteArray LeerArchivo(const QString& archivo) {
  QFile f(archivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number of the left-most leaf page of the b-tree named `nombre` in
// `archivo`, following each interior page's first child from the root.
inline int PrimeraHoja(const QString& archivo, const char* nombre) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, nombre, -1, SQLITE_STATIC);
  int pagina = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  const QByteArray b = LeerArchivo(archivo);
  auto u = [&](qint64 o) { return quint8(b[o]); };
  while (pagina > 0) {
    const qint64 base = qint64(pagina - 1) * kPaginaSqlite, h = pagina == 1 ? base + 100 : base;
    if (u(h) == 0x0d || u(h) == 0x0a) return pagina;  // a leaf of a table, of an index
    const qint64 celda = base + (u(h + 12) << 8 | u(h + 13));
    pagina = int(u(celda) << 24 | u(celda + 1) << 16 | u(celda + 2) << 8 | u(celda + 3));
  }
  return 0;
}

// Writes `bytes` at `desplazamiento` within page `pagina` of the file.
inline void Pisar(const QString& archivo, int pagina, int desplazamiento, const QByteArray& bytes) {
  QFile f(archivo);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(qint64(pagina - 1) * kPaginaSqlite + desplazamiento));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Where the record of the first row on the first leaf of table `tabla`
// begins within its page (`pagina`): its header's length, then one type per
// column, each one byte for the small values and short texts of the tests.
inline int CabeceraDelPrimerRegistro(const QString& archivo, const char* tabla, int& pagina) {
  pagina = PrimeraHoja(archivo, tabla);
  const QByteArray b = LeerArchivo(archivo);
  const qint64 base = qint64(pagina - 1) * kPaginaSqlite;
  qint64 celda = base + (quint8(b[base + 8]) << 8 | quint8(b[base + 9]));
  while (quint8(b[celda]) & 0x80) ++celda;  // the payload's length
  ++celda;
  while (quint8(b[celda]) & 0x80) ++celda;  // the rowid
  return int(celda + 1 - base);
}

}  // namespace kvx::prueba
