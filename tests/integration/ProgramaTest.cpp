// The program as shipped: its file name, and the name the application
// descriptor takes from the running program.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "transfer/Documentos.h"

namespace {

TEST(Programa, SeEntregaComoKVX) {
  const QFileInfo programa(QStringLiteral(KVX_PROGRAMA_EJECUTABLE));
  EXPECT_EQ(programa.fileName(), QStringLiteral("KVX"));
  EXPECT_EQ(programa.absolutePath(), QFileInfo(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO)).absoluteFilePath());
  EXPECT_TRUE(programa.isExecutable());
  EXPECT_FALSE(QFile::exists(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO "/kvx")));
}

// This test program copied under the shipped program's name, run on one test.
int CorrerComoKVX(const QString& filtro, const QStringList& entorno, QString* salida) {
  QTemporaryDir dir;
  if (!dir.isValid()) return -1;
  const QString copia = dir.filePath("KVX");
  if (!QFile::copy(QCoreApplication::applicationFilePath(), copia)) return -1;
  QFile::setPermissions(copia, QFile::permissions(copia) | QFileDevice::ExeOwner);
  QProcess hijo;
  auto e = QProcessEnvironment::systemEnvironment();
  e.insert("QT_QPA_PLATFORM", "offscreen");
  for (int i = 0; i + 1 < entorno.size(); i += 2) e.insert(entorno[i], entorno[i + 1]);
  hijo.setProcessEnvironment(e);
  hijo.setProcessChannelMode(QProcess::MergedChannels);
  hijo.start(copia, {"--gtest_filter=" + filtro});
  if (!hijo.waitForFinished(240000)) {
    hijo.kill();
    hijo.waitForFinished();
    return -1;
  }
  *salida = QString::fromLocal8Bit(hijo.readAll());
  return hijo.exitStatus() == QProcess::NormalExit ? hijo.exitCode() : -1;
}

// The package made by the program named as shipped: its descriptor says
// <aplicativo>KVX</aplicativo> (the road test checks it under this name).
TEST(Programa, ElPaqueteDelProgramaComoSeEntregaDiceKVX) {
  if (qEnvironmentVariableIsSet("KVX_APLICATIVO_ESPERADO")) GTEST_SKIP() << "already the copy";
  QString salida;
  EXPECT_EQ(CorrerComoKVX("Camino.TramiteDeClase4HastaElPaquete", {"KVX_APLICATIVO_ESPERADO", "KVX"}, &salida), 0)
      << salida.toStdString();
  EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
}

// Run in a copy of this program named as the shipped one: the descriptor's
// name source must give the running program's name, "KVX".
TEST(Programa, ElDescriptorNombraAlProgramaEnEjecucion) {
  const QByteArray salida = qgetenv("KVX_NOMBRE_APLICATIVO_EN");
  if (!salida.isEmpty()) {  // the copy's side
    QFile f(QFile::decodeName(salida));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kvx::transfer::NombreAplicativo().toUtf8());
    return;
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copia = dir.filePath("KVX");
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copia));
  QFile::setPermissions(copia, QFile::permissions(copia) | QFileDevice::ExeOwner);
  QProcess hijo;
  auto entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert("KVX_NOMBRE_APLICATIVO_EN", dir.filePath("nombre.txt"));
  entorno.insert("QT_QPA_PLATFORM", "offscreen");
  hijo.setProcessEnvironment(entorno);
  hijo.start(copia, {"--gtest_filter=Programa.ElDescriptorNombraAlProgramaEnEjecucion"});
  ASSERT_TRUE(hijo.waitForFinished(60000));
  EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardOutput().toStdString();
  QFile f(dir.filePath("nombre.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("KVX"));
}

}  // namespace
