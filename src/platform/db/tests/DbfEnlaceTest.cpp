// The dBase files as users keep them: a Cad file that is a symbolic link to a
// file elsewhere, and two writers on one Cad folder.

#include <shapefil.h>

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "BaseTest.h"
#include "platform/db/Funciones.h"

namespace kvx::db::pruebas {
namespace {

class DbfEnlace : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    QDir(dir_.path()).mkdir("Cad");
    QDir(dir_.path()).mkdir("datos");
  }
  // A control file of two records at ruta.
  static void Crear(const QString& ruta) {
    DBFHandle h = DBFCreate(QFile::encodeName(ruta).constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "archivo", FTString, 100, 0);
    DBFAddField(h, "estado", FTString, 10, 0);
    for (int i = 0; i < 2; ++i) {
      DBFWriteStringAttribute(h, i, 0, i == 0 ? "uno.dwg" : "dos.dwg");
      DBFWriteStringAttribute(h, i, 1, "abierto");
    }
    DBFClose(h);
  }
  static QString Estado(const QString& ruta, int registro) {
    DBFHandle h = DBFOpen(QFile::encodeName(ruta).constData(), "rb");
    if (!h) return "(no abre)";
    const QString e = registro < DBFGetRecordCount(h) ? QString::fromLatin1(DBFReadStringAttribute(h, registro, 1))
                                                      : QString("(no está)");
    DBFClose(h);
    return e;
  }
  QStringList Ocultos(const QString& carpeta) const {
    return QDir(ruta(carpeta)).entryList({".*"}, QDir::Files | QDir::Hidden);
  }
};

TEST_F(DbfEnlace, UnEnlaceSigueSiendoEnlaceYSuArchivoRecibeElCambio) {
  const QString real = ruta("datos/control.dbf"), enlace = ruta("Cad/control.dbf");
  Crear(real);
  ASSERT_TRUE(QFile::link(real, enlace));
  base_.VincularTabla("control", "dBase III;DATABASE=" + ruta("Cad"), "control");
  // a change to a record the file held (written to a copy and renamed) and an append
  base_.Ejecutar("Update Control Set estado='cerrado' Where archivo='uno.dwg'");
  base_.Ejecutar("Insert Into Control (archivo, estado) Values ('tres.dwg', 'nuevo')");
  base_.BeginTrans();
  base_.Ejecutar("Update Control Set estado='visto' Where archivo='dos.dwg'");
  base_.CommitTrans();
  EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  EXPECT_EQ(QFileInfo(enlace).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
  EXPECT_EQ(Estado(real, 0), "cerrado");
  EXPECT_EQ(Estado(real, 1), "visto");
  EXPECT_EQ(Estado(real, 2), "nuevo");
  EXPECT_TRUE(Ocultos("Cad").isEmpty()) << Ocultos("Cad").join(',').toStdString();
  EXPECT_TRUE(Ocultos("datos").isEmpty()) << Ocultos("datos").join(',').toStdString();
}

// Two connections writing one file exclude each other by its lock, as two
// programs do: the second waits for the first's transaction and, when it does
// not end in time, is refused saying so; once it ends, the second's change
// goes to the file as the first left it. A program that writes without the
// lock between a change's copy and its commit keeps its change: the commit
// is refused.
TEST_F(DbfEnlace, DosEscritoresSeEsperanYNingunoPisaAlOtro) {
  const QString archivo = ruta("Cad/control.dbf");
  Crear(archivo);
  CBaseDatos otro;
  otro.Abrir(ruta("otro.mdb"), QStringLiteral("x"), false, true);
  base_.VincularTabla("control", "dBase III;DATABASE=" + ruta("Cad"), "control");
  otro.VincularTabla("control", "dBase III;DATABASE=" + ruta("Cad"), "control");
  EsperarCerrojoDbf(200);
  const auto error = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const ErrorJet& e) {
      return e.Description();
    }
    return QString();
  };
  base_.BeginTrans();
  base_.Ejecutar("Update Control Set estado='primero' Where archivo='uno.dwg'");
  const QString esperando = error([&] { otro.Ejecutar("Update Control Set estado='segundo' Where archivo='dos.dwg'"); });
  EXPECT_TRUE(esperando.startsWith(QString::fromUtf8("Otro programa está cambiando el archivo ") + archivo)) << esperando.toStdString();
  EXPECT_EQ(Ocultos("Cad").size(), 1u) << Ocultos("Cad").join(',').toStdString();  // the first's copy alone
  base_.CommitTrans();
  otro.Ejecutar("Update Control Set estado='segundo' Where archivo='dos.dwg'");
  EXPECT_EQ(Estado(archivo, 0), "primero");
  EXPECT_EQ(Estado(archivo, 1), "segundo");

  otro.BeginTrans();
  otro.Ejecutar("Update Control Set estado='tercero' Where archivo='uno.dwg'");
  {
    DBFHandle h = DBFOpen(QFile::encodeName(archivo).constData(), "rb+");
    ASSERT_NE(h, nullptr);
    DBFWriteStringAttribute(h, 1, 1, "ajeno");
    DBFClose(h);
  }
  const QString cambio = error([&] { otro.CommitTrans(); });
  EXPECT_TRUE(cambio.startsWith(QString::fromUtf8("Otro programa cambió el archivo ") + archivo)) << cambio.toStdString();
  EXPECT_EQ(Estado(archivo, 0), "primero");
  EXPECT_EQ(Estado(archivo, 1), "ajeno");
  EXPECT_TRUE(Ocultos("Cad").isEmpty()) << Ocultos("Cad").join(',').toStdString();
  EsperarCerrojoDbf(10000);
  otro.Cerrar();
}

// The opening makes every stored link again and reads the folder once for
// them all: the copies a program that ended left beside each of the folder's
// files go, whichever link comes first; a live program's copy and the other
// hidden files stay.
TEST_F(DbfEnlace, LaAperturaQuitaLasCopiasDejadasJuntoACadaArchivoVinculado) {
  for (const char* t : {"control", "Lados", "Planos"}) Crear(ruta(QStringLiteral("Cad/%1.dbf").arg(t)));
  for (const char* t : {"control", "Lados", "Planos"})
    base_.VincularTabla(t, "dBase III;DATABASE=" + ruta("Cad"), t);
  base_.Cerrar();
  // a process that has ended: its number is no live program's
  const pid_t terminado = ::fork();
  ASSERT_GE(terminado, 0);
  if (terminado == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(terminado, nullptr, 0), terminado);
  auto dejar = [&](const QString& nombre) {
    QFile f(ruta("Cad/" + nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  };
  const QString muerto = QString::number(terminado), vivo = QString::number(::getpid());
  for (const QString& t : {QStringLiteral("control"), QStringLiteral("Lados"), QStringLiteral("Planos")})
    dejar("." + t + ".dbf-nuevo-" + muerto + "-1.dbf");
  dejar(".control.dbf-nuevo.dbf");  // the single name of older versions
  dejar(".Lados.dbf-nuevo-" + vivo + "-7.dbf");
  dejar(".oculto");
  base_.Abrir(archivo_, QStringLiteral("x"), false, false);
  EXPECT_EQ(Ocultos("Cad"), QStringList({".Lados.dbf-nuevo-" + vivo + "-7.dbf", ".oculto"}));
  EXPECT_EQ(base_.AbrirRecordset("Select count(*) From Planos", dbOpenSnapshot)->Value(0).toInt(), 2);
}

}  // namespace
}  // namespace kvx::db::pruebas
