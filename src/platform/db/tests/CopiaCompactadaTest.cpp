// The compaction's look at its copy before the copy replaces the user's file:
// a copy spoilt after it was written (a page overwritten, a page's count of
// entries changed, the file cut) is refused with the original untouched.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/db/CBaseDatos.h"
#include "platform/db/Interno.h"

namespace kvx::db::pruebas {
namespace {

constexpr int kPagina = 4096;

void Sql(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }

QByteArray Leer(const QString& archivo) {
  QFile f(archivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number of the left-most leaf page of the b-tree named `nombre` in
// `archivo`, following each interior page's first child from the root.
int PrimeraHoja(const QString& archivo, const char* nombre) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, nombre, -1, SQLITE_STATIC);
  int pagina = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  const QByteArray b = Leer(archivo);
  auto u = [&](qint64 o) { return quint8(b[o]); };
  while (pagina > 0) {
    const qint64 base = qint64(pagina - 1) * kPagina, h = pagina == 1 ? base + 100 : base;
    if (u(h) == 0x0d || u(h) == 0x0a) return pagina;  // a leaf of a table, of an index
    const qint64 celda = base + (u(h + 12) << 8 | u(h + 13));
    pagina = int(u(celda) << 24 | u(celda + 1) << 16 | u(celda + 2) << 8 | u(celda + 3));
  }
  return 0;
}

// Writes `bytes` at `desplazamiento` within page `pagina` of the copy.
void Pisar(const QString& copia, int pagina, int desplazamiento, const QByteArray& bytes) {
  QFile f(copia);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(qint64(pagina - 1) * kPagina + desplazamiento));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

class CopiaCompactada : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    archivo_ = dir_.filePath("KVX.mdb");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(archivo_).constData(), &db), SQLITE_OK);
    Sql(db, "PRAGMA page_size = 4096");
    // a table and its indexes each over several levels of pages
    Sql(db, "CREATE TABLE Detalle (Id INTEGER PRIMARY KEY, Tramite INTEGER NOT NULL, Nombre TEXT NOT NULL, Nota TEXT)");
    Sql(db, "CREATE INDEX Detalle_Nombre ON Detalle (Nombre)");
    Sql(db, "CREATE UNIQUE INDEX Detalle_Clave ON Detalle (Tramite, Id)");
    Sql(db, "CREATE INDEX Detalle_ConNota ON Detalle (Nota) WHERE Nota IS NOT NULL");  // partial
    Sql(db, "BEGIN");
    Sql(db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
        "INSERT INTO Detalle (Tramite, Nombre, Nota) SELECT i / 5, printf('Parcela %06d', i), "
        "CASE WHEN i % 3 = 0 THEN 'nota ' || i END FROM n");
    Sql(db, "DELETE FROM Detalle WHERE Id % 7 = 0");  // free pages for the compaction to drop
    Sql(db, "COMMIT");
    sqlite3_close_v2(db);
    original_ = Leer(archivo_);
  }
  void TearDown() override { interno::FijarInterrupcionCompactacion({}); }

  // Compacts with `dano` applied to the copy before its check; the copy must
  // be refused as damaged and the user's file left byte for byte as it was.
  void EsperarRechazo(const char* caso, std::function<void(const QString&)> dano) {
    interno::FijarInterrupcionCompactacion(std::move(dano));
    try {
      CBaseDatos::CompactarBase(archivo_, archivo_);
      ADD_FAILURE() << caso << ": the damaged copy replaced the file";
    } catch (const ErrorJet& e) {
      EXPECT_EQ(e.Number(), 3049) << caso;
      EXPECT_TRUE(e.Description().contains("la copia compactada está dañada")) << caso << ": " << e.Description().toStdString();
      EXPECT_TRUE(e.Description().endsWith("La base original no se ha modificado.")) << caso;
    }
    interno::FijarInterrupcionCompactacion({});
    if (Leer(archivo_) != original_) {
      ADD_FAILURE() << caso << ": the user's file changed";
      QFile f(archivo_);  // the next case starts from the same file
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(original_);
    }
    EXPECT_FALSE(QFile::exists(archivo_ + ".compactando")) << caso;
  }

  QTemporaryDir dir_;
  QString archivo_;
  QByteArray original_;
};

TEST_F(CopiaCompactada, UnaHojaPisadaDeLaTablaODeUnIndiceSeRechaza) {
  struct Caso {
    const char* nombre;
    const char* arbol;
    int desplazamiento;
    QByteArray bytes;
  } casos[] = {
      // the page's header kept, its cells' places and contents overwritten
      {"table leaf's cells overwritten", "Detalle", 8, QByteArray(kPagina - 8, '\x5a')},
      {"index leaf's cells overwritten", "Detalle_Nombre", 8, QByteArray(kPagina - 8, '\x5a')},
      {"partial index leaf's cells overwritten", "Detalle_ConNota", 8, QByteArray(kPagina - 8, '\x5a')},
      // one cell's place pointing past the page
      {"index leaf's first cell past the page", "Detalle_Clave", 8, QByteArray("\x3f\xff", 2)},
      {"table leaf zeroed", "Detalle", 0, QByteArray(kPagina, '\0')},
      // a well-formed page that holds one entry fewer: its index lost a row
      {"index leaf counting one entry fewer", "Detalle_Nombre", -1, {}},
  };
  for (const Caso& c : casos) {
    EsperarRechazo(c.nombre, [&](const QString& copia) {
      const int hoja = PrimeraHoja(copia, c.arbol);
      ASSERT_GT(hoja, 1) << c.nombre;
      if (c.desplazamiento >= 0) {
        Pisar(copia, hoja, c.desplazamiento, c.bytes);
      } else {
        const QByteArray b = Leer(copia);
        const qint64 h = qint64(hoja - 1) * kPagina;
        const int celdas = (quint8(b[h + 3]) << 8 | quint8(b[h + 4])) - 1;
        QByteArray cuenta(2, '\0');
        cuenta[0] = char(celdas >> 8);
        cuenta[1] = char(celdas & 0xff);
        Pisar(copia, hoja, 3, cuenta);
      }
    });
  }
}

TEST_F(CopiaCompactada, UnaCopiaCortadaSeRechaza) {
  struct Caso {
    const char* nombre;
    std::function<qint64(qint64)> largo;
  } casos[] = {
      {"last page cut off", [](qint64 n) { return n - kPagina; }},
      {"cut inside the last page", [](qint64 n) { return n - 100; }},
      {"cut to its first page", [](qint64) { return qint64(kPagina); }},
  };
  for (const Caso& c : casos)
    EsperarRechazo(c.nombre, [&](const QString& copia) { ASSERT_TRUE(QFile(copia).resize(c.largo(QFileInfo(copia).size()))); });
}

TEST_F(CopiaCompactada, UnaCopiaEnteraReemplazaLaBaseConSusFilas) {
  CBaseDatos::CompactarBase(archivo_, archivo_);
  EXPECT_LT(QFileInfo(archivo_).size(), original_.size());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(archivo_).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*), sum(Id), (SELECT count(*) FROM Detalle WHERE Nota IS NOT NULL) FROM Detalle", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 6000 - 6000 / 7);
  EXPECT_EQ(sqlite3_column_int64(st, 1), 6000LL * 6001 / 2 - 7LL * (857 * 858 / 2));
  EXPECT_EQ(sqlite3_column_int(st, 2), 2000 - 285);  // multiples of 3 not of 21
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
}

}  // namespace
}  // namespace kvx::db::pruebas
