// The look at a file kept for the opening that follows: the same answer as
// the read-only look for every file, a connection only for a file that
// passes, and the rows' rules in force again once the opening goes on with it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "platform/db/CBaseDatos.h"

namespace kvx::db::pruebas {
namespace {

void Crudo(const QString& archivo, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(archivo).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

const char* kPropias = "CREATE TABLE Version (Release INTEGER CHECK (Release > 0)); CREATE TABLE Tramites (x);";

TEST(Revisada, LaMiradaConservadaContestaComoLaDeSoloLecturaYSoloGuardaUnArchivoSano) {
  struct Caso {
    const char* que;
    std::function<void(const QString&)> hacer;
    bool sano;
  };
  const Caso casos[] = {
      {"sano", [](const QString& f) { Crudo(f, kPropias); }, true},
      // the read-only look does not evaluate CHECK rules: neither does the kept one
      {"una fila fuera de su regla CHECK",
       [](const QString& f) {
         Crudo(f, kPropias);
         Crudo(f, "PRAGMA ignore_check_constraints = 1; INSERT INTO Version VALUES (-5);");
       },
       true},
      {"sin una de sus tablas", [](const QString& f) { Crudo(f, "CREATE TABLE Version (Release INTEGER);"); }, false},
      {"no es una base de datos",
       [](const QString& f) {
         QFile a(f);
         ASSERT_TRUE(a.open(QIODevice::WriteOnly));
         a.write(QByteArray(8192, 'x'));
       },
       false},
      {"una página dañada",
       [](const QString& f) {
         Crudo(f, kPropias);
         Crudo(f, "CREATE TABLE relleno (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                  "INSERT INTO relleno SELECT randomblob(200) FROM n;");
         QFile a(f);
         ASSERT_TRUE(a.open(QIODevice::ReadWrite));
         a.seek((a.size() / 4096 - 2) * 4096);  // a page's header
         a.write(QByteArray(16, '\xff'));
       },
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    QTemporaryDir dir;
    const QString f = dir.filePath("KVX.mdb");
    c.hacer(f);
    const QString soloLectura = CBaseDatos::RevisarArchivo(f, {"Version", "Tramites"});
    std::unique_ptr<CBaseDatos::Revisada> conservada;
    const QString conservando = CBaseDatos::RevisarArchivo(f, {"Version", "Tramites"}, conservada);
    EXPECT_EQ(conservando, soloLectura);
    EXPECT_EQ(soloLectura.isEmpty(), c.sano) << soloLectura.toStdString();
    EXPECT_EQ(conservada != nullptr, c.sano);
    if (!conservada) continue;
    CBaseDatos base;
    base.Abrir(std::move(conservada));
    EXPECT_TRUE(base.EstaAbierta());
    // the rules hold for what the run writes
    EXPECT_THROW(base.Ejecutar("INSERT INTO Version (Release) VALUES (-1)"), ErrorJet);
    EXPECT_EQ(base.Ejecutar("INSERT INTO Version (Release) VALUES (3)"), 1);
  }
}

}  // namespace
}  // namespace kvx::db::pruebas
