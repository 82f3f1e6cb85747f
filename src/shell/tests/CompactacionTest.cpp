// The shut-down compaction killed half-way: a child process compacts the user
// database over and over and is killed with SIGKILL as one of its files
// appears; the database must open whole afterwards.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/DiscoLleno.h"
#include "shell/Arranque.h"

using namespace kvx;

namespace {

long Contar(const QString& archivo, const char* sql) {
  db::CBaseDatos base;
  base.Abrir(archivo);
  RecordsetPtr rs = base.AbrirRecordset(QString::fromLatin1(sql), db::dbOpenSnapshot);
  const long n = rs->Value(0).toLongLong();
  rs->Close();
  base.Cerrar();
  return n;
}

// Run only as the child of the test below.
TEST(Hijo, DISABLED_CompactarSinFin) {
  const QString carpeta = qEnvironmentVariable("KVX_PRUEBA_CARPETA");
  ASSERT_FALSE(carpeta.isEmpty());
  EstablecerCarpetaPrograma(carpeta);
  for (;;) shell::CompactarBaseUsuario();
}

TEST(Compactacion, MatadaAMitadDejaLaBaseEntera) {
  QTemporaryDir dir;
  const QString usuario = dir.filePath("KVX.mdb");
  {
    db::CBaseDatos base;
    base.Abrir(usuario, QString(), false, true);
    base.Ejecutar("CREATE TABLE TramitesDetalle (Cuit DOUBLE, Id_Tramite LONG, Id_Ordinal LONG, det_Intere TEXT(45))");
    base.BeginTrans();
    for (int i = 1; i <= 20000; ++i)
      base.Ejecutar("INSERT INTO TramitesDetalle VALUES (20123456786, ?, ?, ?)",
                    {i / 5 + 1, i % 5 + 1, QString("Interesado número %1").arg(i)});
    base.CommitTrans();
    base.Cerrar();
  }
  // Killed at three moments of the compaction: its copy being written, the
  // copy checked and named, the original kept beside the compacted file.
  for (const char* momento : {"KVXcomp.mdb.compactando", "KVXcomp.mdb", "KVXanterior.mdb"}) {
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KVX_PRUEBA_CARPETA", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    hijo.setProcessEnvironment(env);
    hijo.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=Hijo.DISABLED_CompactarSinFin"});
    ASSERT_TRUE(hijo.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(momento)); }, 60000)) << momento;
    hijo.kill();
    hijo.waitForFinished();
    EXPECT_EQ(Contar(usuario, "SELECT Count(*) FROM TramitesDetalle"), 20000) << momento;
  }
  EstablecerCarpetaPrograma(dir.path());
  EXPECT_TRUE(shell::CompactarBaseUsuario());  // the next exit cleans up after it
  EXPECT_TRUE(QDir(dir.path()).entryList({"KVXcomp.mdb*"}, QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_EQ(Contar(usuario, "SELECT Count(*) FROM TramitesDetalle"), 20000);
  EstablecerCarpetaPrograma(QString());
}

// A KVX.mdb that links to a file elsewhere: the exit compaction compacts that
// file in its own folder, the link stays a link, and the next open through it
// sees every row saved before.
TEST(Compactacion, UnEnlaceSigueSiendoEnlace) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("programa");
  QDir(dir.path()).mkdir("datos");
  const QString real = dir.filePath("datos/KVX.mdb");
  const QString enlace = dir.filePath("programa/KVX.mdb");
  {
    db::CBaseDatos base;
    base.Abrir(real, QString(), false, true);
    base.Ejecutar("CREATE TABLE TramitesDetalle (Cuit DOUBLE, Id_Tramite LONG, det_Intere TEXT(45))");
    for (int i = 1; i <= 300; ++i) base.Ejecutar("INSERT INTO TramitesDetalle VALUES (1, ?, 'x')", {i});
    base.Ejecutar("DELETE FROM TramitesDetalle WHERE Id_Tramite > 100");
    base.Cerrar();
  }
  ASSERT_TRUE(QFile::link(real, enlace));
  EstablecerCarpetaPrograma(dir.filePath("programa"));
  EXPECT_TRUE(shell::CompactarBaseUsuario());
  EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), real);
  EXPECT_EQ(QDir(dir.filePath("programa")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"KVX.mdb"});
  {
    db::CBaseDatos base;
    base.Abrir(enlace);
    base.Ejecutar("INSERT INTO TramitesDetalle VALUES (1, 101, 'después')");
    base.Cerrar();
  }
  EXPECT_EQ(Contar(real, "SELECT Count(*) FROM TramitesDetalle"), 101);
  EstablecerCarpetaPrograma(QString());
}

// A disk that fills up for the compacted copy only: its writes fail as a
// full disk's do, while the database itself was saved before.
TEST(Compactacion, DiscoLlenoDiceQueTodoEstaGuardado) {
  QTemporaryDir dir;
  const QString usuario = dir.filePath("KVX.mdb");
  {
    db::CBaseDatos base;
    base.Abrir(usuario, QString(), false, true);
    base.Ejecutar("CREATE TABLE TramitesDetalle (Cuit DOUBLE, Id_Tramite LONG, det_Intere TEXT(45))");
    for (int i = 1; i <= 200; ++i) base.Ejecutar("INSERT INTO TramitesDetalle VALUES (1, ?, 'x')", {i});
    base.Cerrar();
  }
  prueba::DiscoLleno disco("KVXcomp");
  ASSERT_TRUE(disco.Registrado());
  EstablecerCarpetaPrograma(dir.path());
  forms::GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
  guion.Responder(forms::vbOK);
  const bool compactada = shell::CompactarBaseUsuario();
  disco.Quitar();
  EstablecerCarpetaPrograma(QString());
  EXPECT_FALSE(compactada);
  ASSERT_EQ(guion.Textos().size(), 1);
  EXPECT_EQ(guion.Textos().first(),
            QString::fromUtf8("No hay espacio suficiente en el disco para compactar %1. Todos sus datos están guardados: "
                              "la base de datos queda como estaba, sin compactar. Libere espacio en el disco y se "
                              "compactará al cerrar la aplicación la próxima vez.")
                .arg(usuario));
  EXPECT_FALSE(guion.Textos().first().contains(QString::fromUtf8("no se ha guardado")));
  EXPECT_EQ(Contar(usuario, "SELECT Count(*) FROM TramitesDetalle"), 200);
  EXPECT_TRUE(QDir(dir.path()).entryList({"KVXcomp.mdb*"}, QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
