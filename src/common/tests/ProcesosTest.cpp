/*
 * Checks how programs are started and found, using real sh processes and files written in
 * temporary folders. The exit code of a started program is compared directly or through the cancel
 * flag it sets. The search for a program runs against a private set of XDG folders, filled step by
 * step so that each new file changes the answer.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"

using namespace kvx;

namespace {

// Creates the parent folders first. A failed ASSERT leaves only this helper; the calling test goes
// on.
void Escribir(const QString& ruta, const QByteArray& contenido, bool ejecutable = false) {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenido);
  f.close();
  if (ejecutable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// With sh -c, the argument after the script becomes $0, here the output file, and the rest become
// $@. printf repeats its format for each one, so every argument ends in a bar.
TEST(Procesos, ArgumentosIntactosYCodigoDeSalida) {
  QTemporaryDir dir;
  const QString salida = dir.filePath("salida.txt");
  // Blanks, quotes and shell characters reach the program as they are.
  const QStringList args{"-c", "printf '%s|' \"$@\" > \"$0\"", salida, "a b", "$(rm -rf /)", "x;y"};
  EXPECT_EQ(fgv_Arrancar("sh", args).toInt(), 0);
  QFile f(salida);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("a b|$(rm -rf /)|x;y|"));

  // The one-text form splits the command itself and keeps the quoted part as one argument.
  EXPECT_EQ(fgv_Arrancar("sh -c \"exit 3\"").toInt(), 3);
  try {
    fgv_Arrancar("no-existe-este-programa-kvx", {});
    ADD_FAILURE() << "a missing program must raise";
  } catch (const db::ErrorJet& e) {
    EXPECT_EQ(e.Number(), 53);
  }
}

// Only exit code 12 together with class 3 counts as a cancellation; either one alone leaves the
// flag false.
TEST(Procesos, EjecutarEsperandoMarcaLaCancelacion) {
  struct Caso { int salida; long clase; bool cancelo; };
  const Caso casos[] = {{12, 3, true}, {12, 20, false}, {0, 3, false}, {1, 3, false}};
  for (const Caso& c : casos) {
    vgb_Cancelo = false;
    vgl_IdTipo = c.clase;
    EjecutarEsperando("sh", {"-c", QStringLiteral("exit %1").arg(c.salida)});
    EXPECT_EQ(vgb_Cancelo, c.cancelo) << c.salida << " " << c.clase;
  }
  EXPECT_THROW(EjecutarEsperando("no-existe-este-programa-kvx"), db::ErrorJet);
  ReiniciarContexto();
}

// Sets an environment variable for the life of a test and puts it back.
struct Entorno {
  // The initialisers save the old state before the body overwrites it. An unset variable is
  // remembered apart from an empty one, so it can be unset again.
  Entorno(const char* n, const QString& v) : nombre(n), habia(qEnvironmentVariableIsSet(n)), antes(qgetenv(n)) {
    qputenv(n, v.toLocal8Bit());
  }
  ~Entorno() {
    if (habia) qputenv(nombre, antes); else qunsetenv(nombre);
  }
  const char* nombre;
  bool habia;
  QByteArray antes;
};

TEST(Procesos, BuscarEjecutablePorAjusteYPorTipoMime) {
  QTemporaryDir dir;
  Entorno e1("XDG_CONFIG_HOME", dir.filePath("config")), e2("XDG_DATA_HOME", dir.filePath("data")),
      e3("XDG_DATA_DIRS", dir.filePath("nada") + ":/usr/local/share:/usr/share"),  // the MIME database stays
      e4("XDG_CONFIG_DIRS", dir.filePath("nada"));
  const QString visor = dir.filePath("bin/visor-texto");
  Escribir(visor, "#!/bin/sh\n", true);
  Escribir(dir.filePath("doc.txt"), "hola");
  Escribir(dir.filePath("plano.dwg"), "x");

  EXPECT_EQ(fgs_BuscarEjecutable("DWG", dir.filePath("plano.dwg")), QString());  // nothing registered
  Escribir(dir.filePath("data/applications/visor.desktop"),
           ("[Desktop Entry]\nType=Application\nName=Visor\nExec=" + visor + " %f\n").toUtf8());
  // falta.desktop has no file, so the search must pass on to the next entry.
  Escribir(dir.filePath("config/mimeapps.list"), "[Default Applications]\ntext/plain=falta.desktop;visor.desktop\n");
  EXPECT_EQ(fgs_BuscarEjecutable("TXT", dir.filePath("doc.txt")), visor);

  const QString cad = dir.filePath("bin/cad");
  Escribir(cad, "#!/bin/sh\n", true);
  // The program named in the settings is found under the lower-case key, though the kind is asked
  // for as DWG.
  Escribir(dir.filePath("config/KVX/KVX.ini"), ("[Programas]\ndwg=" + cad + "\n").toUtf8());
  EXPECT_EQ(fgs_BuscarEjecutable("DWG", dir.filePath("plano.dwg")), cad);
}

}  // namespace
