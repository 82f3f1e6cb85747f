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
