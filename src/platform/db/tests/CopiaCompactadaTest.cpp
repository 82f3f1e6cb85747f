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
#include "platform/prueba/PaginasSqlite.h"

namespace kvx::db::pruebas {
namespace {

using prueba::LeerArchivo;
using prueba::Pisar;
using prueba::PrimeraHoja;
constexpr int kPagina = prueba::kPaginaSqlite;

void Sql(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }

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
    // long notes, each carried on a chain of two overflow pages
    Sql(db, "CREATE TABLE Notas (Id INTEGER PRIMARY KEY, Tramite INTEGER NOT NULL, Texto TEXT)");
    Sql(db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "INSERT INTO Notas (Tramite, Texto) SELECT i, substr(printf('%.*c', 12000, 'n') || i, 1, 12000) FROM n");
    // rows all of one size on leaves all alike, with no index beside them
    Sql(db, "CREATE TABLE Historia (Id INTEGER PRIMARY KEY, Linea TEXT NOT NULL)");
    Sql(db,
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO Historia SELECT i, printf('Linea de la historia %06d', i) FROM n");
    Sql(db, "COMMIT");
    sqlite3_close_v2(db);
    original_ = LeerArchivo(archivo_);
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
    if (LeerArchivo(archivo_) != original_) {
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
        const QByteArray b = LeerArchivo(copia);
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

// Damage that a walk of the b-trees' shapes does not see, only a read of the
// records, the overflow chains and each page's uses: the copy is refused all
// the same, the user's file byte for byte as it was.
TEST_F(CopiaCompactada, UnRegistroUnaCadenaOUnaPaginaDanadosSeRechazan) {
  // the page number of a b-tree's page found through SQLite's page list
  auto paginaDe = [](const QString& copia, const char* consulta) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, consulta, -1, &st, nullptr);
    const int p = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return p;
  };
  auto entero = [](quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char(v >> (24 - 8 * i));
    return b;
  };
  struct Caso {
    const char* nombre;
    std::function<void(const QString&)> dano;
  } casos[] = {
      // record header: [its length] [Id: Null, the rowid] [Tramite] [Nombre] [Nota]
      {"record's header longer than the record",
       [&](const QString& c) {
         int p = 0;
         const int h = prueba::CabeceraDelPrimerRegistro(c, "Detalle", p);
         Pisar(c, p, h, QByteArray("\x7f", 1));
       }},
      {"record's text longer than the record",
       [&](const QString& c) {
         int p = 0;
         const int h = prueba::CabeceraDelPrimerRegistro(c, "Detalle", p);
         Pisar(c, p, h + 3, QByteArray("\x7f", 1));  // Nombre: a text of 57 bytes
       }},
      {"Null in a NOT NULL column",
       [&](const QString& c) {
         int p = 0;
         const int h = prueba::CabeceraDelPrimerRegistro(c, "Detalle", p);
         Pisar(c, p, h + 2, QByteArray("\0", 1));  // Tramite
       }},
      {"overflow chain cut short",
       [&](const QString& c) {
         const int p = paginaDe(c, "SELECT pageno FROM dbstat WHERE name = 'Notas' AND path LIKE '%+000000' ORDER BY pageno");
         ASSERT_GT(p, 1);
         Pisar(c, p, 0, entero(0));
       }},
      {"overflow chain led into another table's page",
       [&](const QString& c) {
         const int p = paginaDe(c, "SELECT pageno FROM dbstat WHERE name = 'Notas' AND path LIKE '%+000000' ORDER BY pageno");
         ASSERT_GT(p, 1);
         Pisar(c, p, 0, entero(quint32(PrimeraHoja(c, "Detalle"))));
       }},
      {"a leaf reached twice and its neighbour never",
       [&](const QString& c) {
         // Historia's root points at its leaves; its second cell is made to
         // point where its first does: the two leaves hold as many rows
         const int raiz = paginaDe(c, "SELECT rootpage FROM sqlite_schema WHERE name = 'Historia'");
         ASSERT_GT(raiz, 1);
         const QByteArray b = LeerArchivo(c);
         const qint64 base = qint64(raiz - 1) * kPagina;
         ASSERT_EQ(quint8(b[base]), 0x05);
         const int primera = quint8(b[base + 12]) << 8 | quint8(b[base + 13]);
         const int segunda = quint8(b[base + 14]) << 8 | quint8(b[base + 15]);
         Pisar(c, raiz, segunda, b.mid(base + primera, 4));
       }},
  };
  for (const Caso& c : casos) EsperarRechazo(c.nombre, c.dano);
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
