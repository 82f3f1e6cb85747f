// What a start reads of a file without reading every table: the digest of its
// definitions, the values kept beside its tables, the list of tables with
// their kinds, and the links the file keeps, made again at its opening.

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <shapefil.h>

#include "BaseTest.h"

namespace kvx::db::pruebas {
namespace {

// Every test starts from the two tables SetUp makes in the base's own file. The tests then change
// that file through base_ or a second CBaseDatos, and close and open it to see what the file
// itself kept.
class DefinicionesGuardadas : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    // Tramites has a key and Fotos has none, and the digest cases below rely on both: one drops
    // the index of Tramites, others drop or retype fot_Numero.
    correr({"CREATE TABLE Tramites (Cuit Double, Id_Tramite Long, tra_Aclara Text(50))",
            "CREATE UNIQUE INDEX PrimaryKey ON Tramites (Cuit, Id_Tramite) WITH PRIMARY",
            "CREATE TABLE Fotos (Cuit Double, Id_Tramite Long, fot_Numero Text(15))"});
  }
  // Closing first makes the next reads come from the file and not from what the connection still
  // held.
  void Reabrir() {
    base_.Cerrar();
    base_.Abrir(archivo_);
  }
  // A failed ASSERT here leaves only this helper, so the calling test goes on without the file.
  static void CrearDbf(const QString& archivo) {
    DBFHandle h = DBFCreate(QFile::encodeName(archivo).constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "ID_ORD", FTInteger, 5, 0);
    // Writing to record 0 of an empty file appends it, so the file holds one record with ID_ORD 7,
    // read back through a link in the last test.
    DBFWriteIntegerAttribute(h, 0, 0, 7);
    DBFClose(h);
  }
};

TEST_F(DefinicionesGuardadas, LaHuellaCambiaConCadaDefinicionYSobreviveALaCompactacion) {
  const QByteArray inicial = base_.HuellaDefiniciones();
  // Without a check of the size, an empty digest would satisfy every equality below.
  EXPECT_EQ(inicial.size(), 40);

  // what is no definition leaves it as it was: rows, kept values, links, a
  // reopening, the exit compaction (which moves every table's pages)
  correr({"INSERT INTO Tramites VALUES (1, 1, 'uno')", "UPDATE Fotos SET fot_Numero = 'x'"});
  base_.FijarPropiedad("Marca", "1");
  {
    // The block ends this connection to the catalog before base_ links its table.
    CBaseDatos sistema;
    sistema.Abrir(ruta("Sistema.mdb"), {}, false, true);
    sistema.Ejecutar("CREATE TABLE Partidos (Id_Partido Long)");
  }
  base_.VincularTabla("Partidos", ";DATABASE=" + ruta("Sistema.mdb"));
  EXPECT_EQ(base_.HuellaDefiniciones(), inicial);
  base_.Cerrar();
  // Source and target are the same path, so base_ is closed before and opened again after.
  CBaseDatos::CompactarBase(archivo_, archivo_);
  base_.Abrir(archivo_);
  EXPECT_EQ(base_.HuellaDefiniciones(), inicial);

  // every definition a check reads makes it differ
  struct Caso {
    const char* descripcion;
    std::function<void(CBaseDatos&)> cambio;
  } casos[] = {
      {"table added", [](CBaseDatos& b) { b.Ejecutar("CREATE TABLE Nueva (a Long)"); }},
      {"table dropped", [](CBaseDatos& b) { b.Ejecutar("DROP TABLE Fotos"); }},
      {"column added", [](CBaseDatos& b) { b.Ejecutar("ALTER TABLE Fotos ADD COLUMN fot_Fecha DateTime"); }},
      {"column dropped", [](CBaseDatos& b) { b.Ejecutar("ALTER TABLE Fotos DROP COLUMN fot_Numero"); }},
      {"column retyped", [](CBaseDatos& b) { b.Ejecutar("ALTER TABLE Fotos ALTER COLUMN fot_Numero Text(20)"); }},
      {"index added", [](CBaseDatos& b) { b.Ejecutar("CREATE INDEX Numero ON Fotos (fot_Numero)"); }},
      {"index dropped", [](CBaseDatos& b) { b.Ejecutar("DROP INDEX PrimaryKey ON Tramites"); }},
      {"trigger added by another tool",
       [](CBaseDatos& b) {
         sqlite3_exec(b.Handle(), "CREATE TRIGGER t AFTER INSERT ON Fotos BEGIN SELECT 1; END", nullptr, nullptr, nullptr);
       }},
  };
  // Each case changes its own fresh copy, so the changes don't add up and archivo_ keeps the
  // initial digest.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    const QString copia = ruta(QStringLiteral("caso.mdb"));
    // QFile::copy refuses to overwrite, so the copy of the previous case has to go first.
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(archivo_, copia));
    CBaseDatos b;
    b.Abrir(copia);
    // Equal before the change, so a difference after it can only come from that change.
    ASSERT_EQ(b.HuellaDefiniciones(), inicial);
    c.cambio(b);
    EXPECT_NE(b.HuellaDefiniciones(), inicial);
  }
}

// One value is held for each name: the second write to Huella replaces the first, and Otra beside
// it is untouched.
TEST_F(DefinicionesGuardadas, UnValorGuardadoSeLeeDespuesDeCerrarYDeCompactar) {
  // A name never written reads as an empty string and raises no error.
  EXPECT_EQ(base_.Propiedad("Huella"), QString());
  base_.FijarPropiedad("Huella", "primera");
  base_.FijarPropiedad("Huella", "segunda");
  base_.FijarPropiedad("Otra", "x");
  Reabrir();
  EXPECT_EQ(base_.Propiedad("Huella"), "segunda");
  EXPECT_EQ(base_.Propiedad("huella"), QString()) << "names are exact";
  base_.Cerrar();
  CBaseDatos::CompactarBase(archivo_, archivo_);
  base_.Abrir(archivo_);
  EXPECT_EQ(base_.Propiedad("Huella"), "segunda");
  EXPECT_EQ(base_.Propiedad("Otra"), "x");
  // kept beside the tables, never one of them, and no field's property
  EXPECT_FALSE(base_.TableDefs().Nombres().join(',').contains("MSysKvx"));
  EXPECT_TRUE(base_.TableDefs().Item("Fotos").Campo("fot_Numero")->DefaultValue.isEmpty());

  // The third argument opens the file for reading only: kept values can be read, but writing one
  // raises ErrorJet.
  CBaseDatos lectura;
  lectura.Abrir(archivo_, {}, true);
  EXPECT_EQ(lectura.Propiedad("Huella"), "segunda");
  EXPECT_THROW(lectura.FijarPropiedad("Huella", "tercera"), ErrorJet);
}

TEST_F(DefinicionesGuardadas, LosEncabezadosSonLosDeCadaTablaYLosVinculosVuelvenAlAbrir) {
  {
    CBaseDatos sistema;
    sistema.Abrir(ruta("Sistema.mdb"), {}, false, true);
    sistema.Ejecutar("CREATE TABLE Partidos (Id_Partido Long)");
    sistema.Ejecutar("INSERT INTO Partidos VALUES (45)");
    sistema.Ejecutar("CREATE TABLE Barrios (Id_Barrio Long)");
  }
  QDir(dir_.path()).mkdir("Cad");
  const QString cad = dir_.filePath("Cad");
  CrearDbf(cad + "/Lados.DBF");
  CrearDbf(cad + "/UF.dbf");
  // A table of the user whose name begins like the system ones; comparar requires the list and
  // Encabezados to agree on it too.
  correr({"CREATE TABLE MSysPropia (a Long)"});
  const QString catalogo = ";DATABASE=" + ruta("Sistema.mdb");
  // The source is named in capitals on purpose: the catalog spells it Partidos, and that is the
  // spelling expected after the reopening.
  base_.VincularTabla("Partidos", catalogo, "PARTIDOS");
  base_.VincularTabla("Barrios", catalogo);
  base_.VincularTabla("Lados", "dBase III;DATABASE=" + cad);
  base_.VincularTabla("UF", "dBase III;DATABASE=" + cad);

  // Encabezados must give, position by position, what Item gives, only without the fields. It runs
  // on the links just made and again on those the opening made.
  auto comparar = [&] {
    const std::vector<CTableDef> encabezados = base_.TableDefs().Encabezados();
    // Stops here when the sizes differ, since the loop uses one index for both lists.
    ASSERT_EQ(int(encabezados.size()), base_.TableDefs().Count());
    for (int i = 0; i < int(encabezados.size()); ++i) {
      const CTableDef item = base_.TableDefs().Item(i);
      SCOPED_TRACE(item.Name.toStdString());
      EXPECT_EQ(encabezados[i].Name, item.Name);
      EXPECT_EQ(encabezados[i].Attributes, item.Attributes);
      EXPECT_EQ(encabezados[i].Connect, item.Connect);
      EXPECT_EQ(encabezados[i].SourceTableName, item.SourceTableName);
      EXPECT_TRUE(encabezados[i].Fields.empty());
    }
  };
  comparar();

  // the next opening makes the links again from the file: the catalog's table
  // under the catalog's own spelling; a table or a dBase file gone is not linked
  {
    // The catalog changes through another connection while base_ still has Barrios linked; base_
    // is only asked about it after Reabrir.
    CBaseDatos sistema;
    sistema.Abrir(ruta("Sistema.mdb"));
    sistema.Ejecutar("DROP TABLE Barrios");
  }
  ASSERT_TRUE(QFile::remove(cad + "/UF.dbf"));
  Reabrir();
  const QStringList nombres = base_.TableDefs().Nombres();
  EXPECT_TRUE(nombres.contains("Partidos"));
  EXPECT_TRUE(nombres.contains("Lados"));
  EXPECT_FALSE(nombres.contains("Barrios"));
  EXPECT_FALSE(nombres.contains("UF"));
  EXPECT_EQ(base_.TableDefs().Item("Partidos").SourceTableName, "Partidos");
  // A listed link could still lead nowhere, so a row is read through each kind: 45 from the
  // catalog, 7 from the dBase file.
  EXPECT_EQ(base_.AbrirRecordset("Select Id_Partido From Partidos", dbOpenSnapshot)->Value(0).toInt(), 45);
  EXPECT_EQ(base_.AbrirRecordset("Select ID_ORD From Lados", dbOpenSnapshot)->Value(0).toInt(), 7);
  comparar();
}

}  // namespace
}  // namespace kvx::db::pruebas
