// kvx-mkcatalog: statements split at ";" outside quoted texts, comment lines
// skipped, and a seed with a failing statement leaves the previous catalog in
// place and no half-built file behind.

#include "platform/db/CBaseDatos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace kvx::db;

namespace {

// Runs the catalog builder as a separate process on seed files written to a temporary folder, and
// judges it by its exit code, its standard error and the files it leaves. Escribir closes each
// seed on return, when its QFile is destroyed, so the text is on disk before Construir starts the
// tool.
void Escribir(const QString& archivo, const QByteArray& texto) {
  QFile f(archivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texto);
}

int Construir(const QStringList& args, QString* salida = nullptr) {
  QProcess p;
  p.start(QStringLiteral(KVX_MKCATALOG), args);
  p.waitForFinished(60000);
  if (salida) *salida = QString::fromUtf8(p.readAllStandardError());
  // A crash gives -1, apart from the exit codes 0, 1 and 2 that the tool itself returns.
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(Herramienta, SplitsStatementsOutsideTextsAndSkipsComments) {
  QTemporaryDir dir;
  const QString seed = dir.filePath("a.sql");
  Escribir(seed,
           "-- a comment; with a semicolon\n"
           "CREATE TABLE T (a Long, b text(40));\n"
           "CREATE UNIQUE INDEX PrimaryKey ON T (a) WITH PRIMARY;\n"
           "INSERT INTO T (a, b) VALUES (1, 'x; y');\n"
           "INSERT INTO T (a, b)\n  VALUES (2, 'it''s; -- not a comment');\n");
  // The folder "out" does not exist yet, so the tool has to create it.
  const QString db = dir.filePath("out/Sistema.mdb");
  ASSERT_EQ(Construir({db, seed}), 0);
  CBaseDatos base;
  base.Abrir(db, {}, true);
  RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("SELECT b FROM T ORDER BY a"), dbOpenSnapshot);
  ASSERT_FALSE(rs->EOF_());
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("x; y"));
  rs->MoveNext();
  // The doubled quote closes and reopens the text, so the ";" and "--" after it are still data.
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("it's; -- not a comment"));
  EXPECT_FALSE(QFile::exists(db + ".tmp"));
}

TEST(Herramienta, FailingStatementKeepsThePreviousCatalog) {
  QTemporaryDir dir;
  const QString bueno = dir.filePath("1.sql");
  const QString malo = dir.filePath("2.sql");
  Escribir(bueno, "CREATE TABLE T (a Long);\nINSERT INTO T (a) VALUES (1);\n");
  Escribir(malo, "INSERT INTO T (a) VALUES (2);\n\nINSERT INTO NoTable (a) VALUES (3);\n");
  const QString db = dir.filePath("Sistema.mdb");
  ASSERT_EQ(Construir({db, bueno}), 0);
  const QByteArray antes = [&] { QFile f(db); f.open(QIODevice::ReadOnly); return f.readAll(); }();

  QString error;
  // The good seed and the first insert of the bad one succeed before the failure, so work already
  // done has to be discarded too.
  EXPECT_NE(Construir({db, bueno, malo}, &error), 0);
  // The blank second line does not count as the statement's start.
  EXPECT_TRUE(error.contains(malo + ":3")) << error.toStdString();  // file and line of the statement
  EXPECT_FALSE(QFile::exists(db + ".tmp"));
  QFile f(db);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), antes);
}

}  // namespace
