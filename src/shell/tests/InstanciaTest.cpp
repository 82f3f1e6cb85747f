// What a start finds of other runs in the program folder: a lock file left
// behind or held by a running program, a folder whose disk is full, the
// work files of an exit compaction that was killed half-way. Other runs are
// other processes: this test program started again, running one of the
// disabled cases below.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <iostream>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "platform/db/CBaseDatos.h"
#include "shell/prueba/Instalacion.h"

using namespace kvx;
using namespace kvx::prueba;
using forms::GuionDialogos;

namespace {

using Instancia = Instalacion;

// This test program running one disabled case in the given program folder.
// It says "listo" on its output once it has done its part, and ends when its
// input is closed.
class OtroPrograma {
 public:
  OtroPrograma(const QString& caso, const QString& programa, QStringList antes = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KVX_PRUEBA_CARPETA", programa);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p_.setProcessEnvironment(env);
    const QStringList propios{"--gtest_also_run_disabled_tests", "--gtest_filter=" + caso};
    if (antes.isEmpty()) {
      p_.start(QCoreApplication::applicationFilePath(), propios);
    } else {
      const QString orden = antes.takeFirst();
      p_.start(orden, antes << QCoreApplication::applicationFilePath() << propios);
    }
  }
  ~OtroPrograma() {
    if (p_.state() == QProcess::NotRunning) return;
    p_.kill();
    p_.waitForFinished();
  }
  // Until it says "listo" (true) or ends without saying it.
  bool Listo() {
    while (!salida_.contains("listo\n")) {
      if (!p_.waitForReadyRead(120000)) return false;
      salida_ += p_.readAllStandardOutput();
    }
    return true;
  }
  void Matar() {
    p_.kill();
    p_.waitForFinished();
  }
  // Its input closed: it ends on its own.
  int Terminar() {
    p_.closeWriteChannel();
    p_.waitForFinished(120000);
    salida_ += p_.readAllStandardOutput();
    return p_.exitCode();
  }
  QString Salida() const { return QString::fromUtf8(salida_); }

 private:
  QProcess p_;
  QByteArray salida_;
};

void Listo() {
  std::cout << "listo" << std::endl;
}
// Until the parent closes this process's input.
void EsperarAlPadre() {
  std::string linea;
  while (std::getline(std::cin, linea)) {
  }
}

// Run only by the tests below, as another program.
TEST(Hijo, DISABLED_TieneLaInstancia) {
  EstablecerCarpetaPrograma(qEnvironmentVariable("KVX_PRUEBA_CARPETA"));
  ASSERT_TRUE(shell::TomarInstancia());
  Listo();
  EsperarAlPadre();
}

// A lock file in any state a stopped run or another PC leaves it in keeps no
// start out, the first start or the next; a program running on the folder
// keeps every start out.
TEST_F(Instancia, SoloUnProgramaEnMarchaRechazaElInicio) {
  struct Caso {
    const char* nombre;
    QByteArray contenido;  // what KVX.lck holds
    bool matado;           // left by a run killed on this PC
    bool vivo;             // held by a program running now
  };
  const Caso casos[] = {
      {"vacío", "", false, false},
      {"ilegible", QByteArray("\x00\xff\x13 basura \x7f\n", 16), false, false},
      {"de un proceso muerto de este equipo", {}, true, false},
      {"de un proceso de otro equipo", "4242\nKVX\notro-equipo\n", false, false},
      {"de otro programa en marcha", {}, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QFile::remove(Archivo("KVX.lck"));
    std::unique_ptr<OtroPrograma> otro;
    if (c.matado || c.vivo) {
      otro = std::make_unique<OtroPrograma>("Hijo.DISABLED_TieneLaInstancia", programa);
      ASSERT_TRUE(otro->Listo()) << otro->Salida().toStdString();
      if (c.matado) otro->Matar();
    } else {
      QFile f(Archivo("KVX.lck"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.contenido);
    }
    ASSERT_TRUE(QFile::exists(Archivo("KVX.lck")));
    for (int vez = 1; vez <= 2; ++vez) {
      SCOPED_TRACE(vez);
      GuionDialogos guion(FallaDeGuion());
      if (c.vivo) guion.Responder(forms::vbOK);
      EXPECT_EQ(Arrancar({kCuit}), !c.vivo);
      EXPECT_EQ(guion.Textos(), c.vivo ? QStringList{"La aplicación ya está abierta."} : QStringList{});
      Cerrar();
    }
    if (c.vivo) {
      EXPECT_EQ(otro->Terminar(), 0) << otro->Salida().toStdString();
    }
  }
}

// Run only by the test below, in a mount space of its own: the program
// folder on a disk of its own, filled up.
TEST_F(Instancia, DISABLED_EnUnDiscoLleno) {
  ASSERT_EQ(::mount("kvx", QFile::encodeName(programa).constData(), "tmpfs", 0, "size=64k"), 0) << errno;
  QFile relleno(Archivo("relleno"));
  ASSERT_TRUE(relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  const QByteArray bloque(4096, 'x');
  while (relleno.write(bloque) == bloque.size()) {
  }
  GuionDialogos guion(FallaDeGuion());
  guion.Responder(forms::vbOK);
  EXPECT_FALSE(Arrancar({kCuit}));
  std::cout << "caja:" << guion.Textos().join("|").toUtf8().toBase64().toStdString() << std::endl;
  Listo();
  Cerrar();
  relleno.remove();
  ::umount2(QFile::encodeName(programa).constData(), MNT_DETACH);  // the folder is removed as usual
}

// A full disk under the program folder is told as such, naming the folder,
// not as another program running.
TEST_F(Instancia, UnDiscoLlenoSeDiceComoTal) {
  const QString unshare = QStandardPaths::findExecutable("unshare");
  if (unshare.isEmpty()) GTEST_SKIP() << "no unshare to give the test a disk of its own";
  OtroPrograma otro("Instancia.DISABLED_EnUnDiscoLleno", programa, {unshare, "--user", "--map-root-user", "--mount"});
  const bool listo = otro.Listo();
  const int codigo = otro.Terminar();
  if (!listo && otro.Salida().isEmpty()) GTEST_SKIP() << "this system gives no mount space of its own";
  ASSERT_TRUE(listo);
  EXPECT_EQ(codigo, 0) << otro.Salida().toStdString();
  const QString caja = QString::fromUtf8(QByteArray::fromBase64(otro.Salida().section("caja:", 1).section('\n', 0, 0).toLatin1()));
  EXPECT_TRUE(caja.startsWith("No se puede escribir el archivo KVX.lck en la carpeta ")) << caja.toStdString();
  EXPECT_TRUE(caja.contains(": no hay espacio suficiente en el disco.")) << caja.toStdString();
  EXPECT_TRUE(caja.endsWith("Libere espacio en el disco y vuelva a abrir la aplicación.")) << caja.toStdString();
}

// Run only by the test below: an exit compaction stopped half-way, its copy
// being written.
TEST(Hijo, DISABLED_CompactaYSeDetiene) {
  EstablecerCarpetaPrograma(qEnvironmentVariable("KVX_PRUEBA_CARPETA"));
  ASSERT_TRUE(shell::TomarInstancia());
  db::interno::FijarInterrupcionCompactacion([](const QString&) {
    Listo();
    EsperarAlPadre();
  });
  shell::CompactarBaseUsuario();
}

// The work files of an exit compaction killed half-way are gone once the
// next start has taken the folder, with the database whole.
TEST_F(Instancia, LosRestosDeUnaCompactacionMatadaSeQuitanAlIniciar) {
  {
    GuionDialogos guion(FallaDeGuion());
    ASSERT_TRUE(Arrancar({kCuit}));
    Cerrar();
  }
  const auto restos = [&] { return QDir(programa).entryList({"KVXcomp.mdb*"}, QDir::Files | QDir::Hidden); };
  {
    OtroPrograma otro("Hijo.DISABLED_CompactaYSeDetiene", programa);
    ASSERT_TRUE(otro.Listo()) << otro.Salida().toStdString();
    // While it runs, a start is refused and its files stay.
    GuionDialogos guion(FallaDeGuion());
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(Arrancar({kCuit}));
    EXPECT_EQ(guion.Textos(), QStringList{"La aplicación ya está abierta."});
    Cerrar();
    EXPECT_FALSE(restos().isEmpty());
    otro.Matar();
  }
  ASSERT_FALSE(restos().isEmpty());
  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_EQ(restos(), QStringList{});
  EXPECT_TRUE(guion.Textos().isEmpty()) << guion.Textos().join("|").toStdString();
  EXPECT_GT(Contar(*vgo_Base, "Select Count(*) From Version"), 0);
}

}  // namespace
