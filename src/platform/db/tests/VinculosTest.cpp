// Linked tables: the catalog file's tables and dBase III files of a folder,
// reached through the user connection; and the compaction of a closed file.

#include <shapefil.h>

#include <QFile>

#include "BaseTest.h"

namespace kvx::db::pruebas {
namespace {

// Gives each test a TramitesDetalle table with two rows, and a way to compare a whole result set
// with a single string.
class VinculosTest : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    // The joins rely on these values: det_Pdo 45 and 46 are matched with Id_Partido, and
    // Id_Ordinal 1 and 2 with the ID_ORD of the dBase records.
    correr({"CREATE TABLE TramitesDetalle (Cuit Double, Id_Tramite Long, Id_Ordinal Long, det_Pdo Long, det_Pda Long, det_Nombre text(20))",
            "INSERT INTO TramitesDetalle VALUES (20123456789, 1, 1, 45, 1001, 'Parcela uno')",
            "INSERT INTO TramitesDetalle VALUES (20123456789, 1, 2, 46, 1002, 'Parcela dos')"});
  }
  // Flattens a result set: fields are joined with '|' and rows with ';', and no rows give an empty
  // text. Row order is part of the comparison, so a query that returns several rows needs an Order
  // by.
  QString filas(const QString& sql) {
    auto rs = base_.AbrirRecordset(sql, dbOpenSnapshot);
    QStringList out;
    for (; !rs->EOF_(); rs->MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs->FieldCount(); ++i) {
        QVariant v = rs->Value(i);
        // An invalid variant stands for a database Null. Booleans are spelled out here because
        // QVariant would write them in lower case.
        f << (!v.isValid() ? QString("Null") : v.typeId() == QMetaType::Bool ? QString(v.toBool() ? "True" : "False") : v.toString());
      }
      out << f.join('|');
    }
    return out.join(';');
  }
};

TEST_F(VinculosTest, TablaDelCatalogoVinculadaPorSuNombre) {
  {
    // The inner block ends this connection's life before its file is linked from base_.
    CBaseDatos sistema;
    sistema.Abrir(ruta("Sistema.mdb"), {}, false, true);
    sistema.Ejecutar("CREATE TABLE Partidos (Id_Partido Long, par_Descr text(40))");
    sistema.Ejecutar("INSERT INTO Partidos VALUES (45, 'Mercedes')");
    sistema.Ejecutar("INSERT INTO Partidos VALUES (46, 'Merlo')");
  }
  base_.VincularTabla("Partidos", ";DATABASE=" + ruta("Sistema.mdb"));
  // Joins a local table with the linked one: det_Pdo 45 finds Mercedes for ordinal 1, and 46 finds
  // Merlo for ordinal 2.
  EXPECT_EQ(filas("Select d.Id_Ordinal, p.par_Descr From TramitesDetalle d, Partidos p Where d.det_Pdo = p.Id_Partido Order by 1"),
            "1|Mercedes;2|Merlo");
  EXPECT_EQ(filas("Select Partidos.par_Descr From Partidos Where Partidos.Id_Partido = 46"), "Merlo");
  CTableDef def = base_.TableDefs().Item("Partidos");
  EXPECT_TRUE(def.Attributes & dbAttachedTable);
  EXPECT_EQ(def.Connect, ";DATABASE=" + ruta("Sistema.mdb"));
  EXPECT_EQ(def.Fields.size(), 2u);
  EXPECT_TRUE(base_.TableDefs().Nombres().contains("Partidos"));

  // the link is kept in the file and comes back on the next opening
  base_.Cerrar();
  base_.Abrir(archivo_);
  EXPECT_EQ(filas("Select par_Descr From Partidos Where Id_Partido = 45"), "Mercedes");
  // linking again replaces the link; a local name is refused
  base_.VincularTabla("Partidos", ";DATABASE=" + ruta("Sistema.mdb"));
  try {
    // The third argument names the source table, so the local name can differ from it. Here the
    // local name already belongs to a real table of the file, and the link must fail instead of
    // hiding it.
    base_.VincularTabla("TramitesDetalle", ";DATABASE=" + ruta("Sistema.mdb"), "Partidos");
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3012);
  }
}

// A dBase III file as the drawing program leaves it in the Cad folder.
void CrearDbf(const QString& archivo) {
  // The ASSERT macros return from the function they stand in, which therefore has to be void.
  DBFHandle h = DBFCreate(QFile::encodeName(archivo).constData());
  ASSERT_NE(h, nullptr);
  DBFAddField(h, "ID_ORD", FTInteger, 5, 0);
  DBFAddField(h, "LADO", FTString, 10, 0);
  DBFAddField(h, "LONGI", FTDouble, 10, 2);
  DBFAddNativeFieldType(h, "MEDIANERO", 'L', 1, 0);
  // Record i gets ID_ORD i + 1 and LONGI 10.5 * (i + 1), that is 10.5, 21 and 31.5; only the
  // middle record is True. Writing to the index just past the last record appends a new one.
  for (int i = 0; i < 3; ++i) {
    DBFWriteIntegerAttribute(h, i, 0, i + 1);
    DBFWriteStringAttribute(h, i, 1, QStringLiteral("Lado %1").arg(i + 1).toLatin1().constData());
    DBFWriteDoubleAttribute(h, i, 2, 10.5 * (i + 1));
    DBFWriteLogicalAttribute(h, i, 3, i == 1 ? 'T' : 'F');
  }
  DBFClose(h);
}

TEST_F(VinculosTest, TablasDBaseLeidasYEscritasPorSql) {
  QDir(dir_.path()).mkdir("Cad");
  QString cad = dir_.filePath("Cad");
  // The file is created as LadosCat.DBF and linked as ladoscat, so on a file system that tells
  // case apart the link must still find it.
  CrearDbf(cad + "/LadosCat.DBF");
  base_.VincularTabla("ladoscat", "dBase III;DATABASE=" + cad, "ladoscat");
  EXPECT_TRUE(base_.TableDefs().Item("ladoscat").Attributes & dbAttachedTable);

  EXPECT_EQ(filas("Select ID_ORD, LADO, LONGI, MEDIANERO From ladoscat Order by ID_ORD"),
            "1|Lado 1|10.5|False;2|Lado 2|21|True;3|Lado 3|31.5|False");
  EXPECT_EQ(filas("Select l.lado, d.det_Nombre From ladoscat l INNER JOIN TramitesDetalle d ON l.id_ord = d.Id_Ordinal Order by 1"),
            "Lado 1|Parcela uno;Lado 2|Parcela dos");
  EXPECT_EQ(filas("Select lado From ladoscat Where medianero = True"), "Lado 2");

  // Delete, insert and update run in one transaction. The insert turns ordinal 1 into ID_ORD 11
  // with LONGI 1001, and the count stays at 3 because one record goes and one comes.
  base_.BeginTrans();
  base_.Ejecutar("Delete * From ladoscat Where ID_ORD = 2");
  base_.Ejecutar("Insert Into ladoscat (ID_ORD, LADO, LONGI, MEDIANERO) Select Id_Ordinal + 10, det_Nombre, det_Pda, True "
                 "From TramitesDetalle Where Id_Ordinal = 1");
  base_.Ejecutar("Update ladoscat Set LONGI = 99.25 Where ID_ORD = 3");
  base_.CommitTrans();
  EXPECT_EQ(filas("Select count(*) From ladoscat"), "3");

  // a recordset edits the file too
  auto rs = base_.AbrirRecordset("Select * From ladoscat Where ID_ORD = 1");
  rs->Edit();
  rs->SetValue("LADO", "Cambiado");
  rs->Update();
  // The connection is closed before shapelib opens the file, so the checks below read what reached
  // the disk.
  base_.Cerrar();

  // what shapelib reads back
  DBFHandle h = DBFOpen(QFile::encodeName(cad + "/LadosCat.DBF").constData(), "rb");
  ASSERT_NE(h, nullptr);
  // Three original records plus the appended one: a deleted dBase record keeps its place and is
  // still counted, although SQL no longer returns it.
  ASSERT_EQ(DBFGetRecordCount(h), 4);
  EXPECT_FALSE(DBFIsRecordDeleted(h, 0));
  EXPECT_STREQ(DBFReadStringAttribute(h, 0, 1), "Cambiado");
  EXPECT_TRUE(DBFIsRecordDeleted(h, 1));  // marked as dBase marks it
  EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(h, 2, 2), 99.25);
  EXPECT_EQ(DBFReadIntegerAttribute(h, 3, 0), 11);
  EXPECT_STREQ(DBFReadStringAttribute(h, 3, 1), "Parcela un");  // cut to the field's width
  EXPECT_EQ(DBFReadLogicalAttribute(h, 3, 3)[0], 'T');
  DBFClose(h);
}

TEST_F(VinculosTest, CompactaYNuncaPierdeLaBase) {
  // Adds ordinals 3 to 500 to the two rows of SetUp. Deleting those above 100 leaves 100 rows and
  // the room of 400 deleted ones, which is what makes the compacted file smaller.
  for (int i = 3; i <= 500; ++i)
    base_.Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Nombre) Values (1, 1, ?, 'x')", {i});
  base_.Ejecutar("Delete * From TramitesDetalle Where Id_Ordinal > 100");
  try {
    CBaseDatos::CompactarBase(archivo_, archivo_);
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3356);  // still open
  }
  base_.Cerrar();
  qint64 antes = QFileInfo(archivo_).size();
  CBaseDatos::CompactarBase(archivo_, archivo_);
  EXPECT_LT(QFileInfo(archivo_).size(), antes);
  // The working copy sits beside the base under this suffix and must be gone after a success as
  // well as after a failure.
  EXPECT_FALSE(QFile::exists(archivo_ + ".compactando"));
  base_.Abrir(archivo_);
  EXPECT_EQ(filas("Select count(*) From TramitesDetalle"), "100");
  base_.Cerrar();

  // a copy written elsewhere leaves the original as it was
  CBaseDatos::CompactarBase(archivo_, ruta("Copia.mdb"));
  EXPECT_TRUE(QFile::exists(ruta("Copia.mdb")));

  // interrupted between the copy and its placing, or with a copy cut short:
  // the original stays whole and no copy is left
  struct Falla {
    const char* nombre;
    std::function<void(const QString&)> f;
    int numero;
  } fallas[] = {
      {"cortada", [](const QString& copia) { QFile(copia).resize(QFileInfo(copia).size() / 2); }, 3049},
      {"pisada", [](const QString& copia) {  // pages overwritten after the copy was written
         QFile f(copia);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         // Overwriting 8192 bytes from the middle leaves the length unchanged in a file of at
         // least 16384 bytes, so comparing sizes alone would not notice this damage.
         f.seek(f.size() / 2);
         f.write(QByteArray(8192, '\x5a'));
       }, 3049},
      {"interrumpida", [](const QString&) { throw ErrorJet(9999, "corte"); }, 9999},
  };
  for (auto& falla : fallas) {
    interno::FijarInterrupcionCompactacion(falla.f);
    try {
      CBaseDatos::CompactarBase(archivo_, archivo_);
      ADD_FAILURE() << falla.nombre << ": compacted";
    } catch (const ErrorJet& e) {
      EXPECT_EQ(e.Number(), falla.numero) << falla.nombre;
      if (falla.numero == 3049) { EXPECT_TRUE(e.Description().endsWith("La base original no se ha modificado.")) << e.Description().toStdString(); }
    }
    // Cleared on each turn, so that a later compaction does not run this failure again.
    interno::FijarInterrupcionCompactacion({});
    EXPECT_FALSE(QFile::exists(archivo_ + ".compactando")) << falla.nombre;
    // A fresh connection shows that the original still opens and still has its 100 rows after each
    // failure.
    CBaseDatos b;
    b.Abrir(archivo_);
    auto rs = b.AbrirRecordset("Select count(*) From TramitesDetalle", dbOpenSnapshot);
    EXPECT_EQ(rs->Value(0).toInt(), 100) << falla.nombre;
  }
  base_.Abrir(archivo_);
}

TEST_F(VinculosTest, AbrirArchivosYSoloLectura) {
  CBaseDatos b;
  try {
    b.Abrir(ruta("NoEsta.mdb"));
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3024);
  }
  // A file that exists but holds no database must give 3343, not the 3024 of a missing file.
  QFile basura(ruta("basura.mdb"));
  ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
  basura.write(QByteArray(4096, 'x'));
  basura.close();
  try {
    b.Abrir(ruta("basura.mdb"));
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3343);
  }
  // The third argument opens the file read-only: queries still work, but a Delete gives 3027 and
  // recordsets report that they cannot be updated.
  b.Abrir(archivo_, {}, true);
  EXPECT_EQ(b.AbrirRecordset("Select count(*) From TramitesDetalle")->Value(0).toInt(), 2);
  try {
    b.Ejecutar("Delete * From TramitesDetalle");
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3027);
  }
  EXPECT_FALSE(b.AbrirRecordset("TramitesDetalle")->Updatable());
  EXPECT_FALSE(CBaseDatos::ClaveBaseUsuario().isEmpty());
}

}  // namespace
}  // namespace kvx::db::pruebas
