// The host's "iniciar" on a machine without a graphical display: the user is
// told in Spanish what is missing, and the program does not start.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

TEST(Pantalla, SinPantallaLoDiceEnCastellanoYNoInicia) {
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) entorno.remove(QString::fromLatin1(v));
  QTemporaryDir carpeta;  // a working folder of its own
  ASSERT_TRUE(carpeta.isValid());
  struct Caso {
    const char* nombre;
    QString programa;
    QStringList argumentos;
  };
  const Caso casos[] = {
      {"el anfitrión", QStringLiteral(KVX_ANFITRION), {"--programa", QStringLiteral(KVX_PROGRAMA), "iniciar", "20123456786"}},
      {"el programa", QStringLiteral(KVX_PROGRAMA), {"20123456786"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(carpeta.path());
    p.start(c.programa, c.argumentos);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              QString::fromUtf8("No hay una pantalla gráfica (DISPLAY o WAYLAND_DISPLAY) para mostrar KVX.\n"));
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
  }
}

}  // namespace
