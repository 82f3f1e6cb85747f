// The links of the catalog and the Cad folder kept between starts: a start
// that finds them whole writes nothing; a moved catalog or Cad folder is
// followed at the next start; a replaced catalog file is read as it is now.

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "shell/prueba/Instalacion.h"
#include "schema/Esquema.h"
#include "shell/TablasVinculadas.h"

using namespace kvx;
using namespace kvx::prueba;

namespace {

using VinculosArranque = Instalacion;

TEST_F(VinculosArranque, SeGuardanYSeRehacenSoloLosQueCambiaron) {
  const int total = int(shell::TablasCatalogo().size() + shell::TablasCad().size());
  const QString usuario = Archivo("KVX.mdb");
  ASSERT_TRUE(schema::fgb_CrearMdb(usuario));
  QStringList avisos;
  auto reportar = [&](const QString& t) { avisos << t; };
  {
    db::CBaseDatos b;
    b.Abrir(usuario);
    EXPECT_EQ(shell::VincularTablas(b, Archivo("Sistema.mdb"), Archivo("Cad"), reportar), total);
  }
  // the next start: every link answers, nothing is written
  {
    db::CBaseDatos b;
    b.Abrir(usuario);
    const int antes = sqlite3_total_changes(b.Handle());
    EXPECT_EQ(shell::VincularTablas(b, Archivo("Sistema.mdb"), Archivo("Cad"), reportar), total);
    EXPECT_EQ(sqlite3_total_changes(b.Handle()), antes);
    EXPECT_GT(Contar(b, "Select Count(*) From TipoTramite"), 0);
  }
  // the catalog file replaced in its place: the kept link reads the new file
  {
    db::CBaseDatos s;
    s.Abrir(Archivo("Sistema.mdb"));
    s.Ejecutar("Delete * From TipoTramite Where Id_Tipo <> 3");
  }
  {
    db::CBaseDatos b;
    b.Abrir(usuario);
    shell::VincularTablas(b, Archivo("Sistema.mdb"), Archivo("Cad"), reportar);
    EXPECT_EQ(Contar(b, "Select Count(*) From TipoTramite"), 1);
  }
  // the program folder moved: every link is made again to the new place, in
  // the file, and the old place is no longer read
  const QString nuevo = raiz.filePath("movido");
  ASSERT_TRUE(QDir().rename(programa, nuevo));
  {
    db::CBaseDatos b;
    b.Abrir(nuevo + "/KVX.mdb");
    EXPECT_EQ(shell::VincularTablas(b, nuevo + "/Sistema.mdb", nuevo + "/Cad", reportar), total);
    EXPECT_TRUE(b.VinculoVigente("TipoTramite", ";DATABASE=" + QDir::toNativeSeparators(nuevo + "/Sistema.mdb")));
    EXPECT_TRUE(b.VinculoVigente("Lados", "dBase III;DATABASE=" + QDir::toNativeSeparators(nuevo + "/Cad")));
    b.Ejecutar("Insert Into Lados (ParcN, ParcL, Ordinal, Capturar) Values (12, 'A', 1, True)");
  }
  {
    db::CBaseDatos b;
    b.Abrir(nuevo + "/KVX.mdb");
    const int antes = sqlite3_total_changes(b.Handle());
    EXPECT_EQ(shell::VincularTablas(b, nuevo + "/Sistema.mdb", nuevo + "/Cad", reportar), total);
    EXPECT_EQ(sqlite3_total_changes(b.Handle()), antes);
    EXPECT_EQ(Contar(b, "Select Count(*) From TipoTramite"), 1);
    EXPECT_EQ(Contar(b, "Select Count(*) From Lados Where ParcN=12"), 1);
  }
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join("|").toStdString();
  ASSERT_TRUE(QDir().rename(nuevo, programa));  // the fixture's own folder goes at its end
}

}  // namespace
