// Table definitions: built with objects or with data-definition statements,
// read back with every property; changes of columns.

#include "BaseTest.h"

#include <sqlite3.h>

namespace kvx::db::pruebas {
namespace {

using DefinicionesTest = BaseTemporal;

TEST_F(DefinicionesTest, TableDefSeLeeComoSeDefinio) {
  CTableDef td = base_.CreateTableDef("Tramites");
  struct Campo {
    const char* nombre;
    int tipo, size;
    long atributos;
    bool requerido;
    int ceroLongitud;  // -1 not set
    const char* defecto;
  } campos[] = {
      {"Cuit", dbDouble, 0, dbFixedField, true, -1, ""},
      {"Id_Tramite", dbLong, 0, dbFixedField, true, -1, ""},
      {"Id_Tipo", dbInteger, 0, dbFixedField, false, -1, "0"},
      {"tra_Aclara", dbText, 60, dbVariableField, true, 0, ""},
      {"tra_CCorreo", dbText, 2, dbFixedField, false, 1, ""},
      {"tra_Final", dbText, 2, dbVariableField, false, 1, "\"No\""},
      {"tra_Baja", dbBoolean, 0, dbFixedField, false, -1, "No"},
      {"tra_Fecha", dbDate, 0, dbFixedField, false, -1, ""},
      {"tra_Obs", dbMemo, 0, dbVariableField, false, 1, ""},
  };
  for (auto& c : campos) {
    CField f = td.CreateField(c.nombre, c.tipo, c.tipo == dbText ? c.size : 0);
    f.Attributes = c.atributos;
    f.Required = c.requerido;
    if (c.ceroLongitud >= 0) f.AllowZeroLength = c.ceroLongitud == 1;
    f.DefaultValue = c.defecto;
    td.Fields.push_back(f);
  }
  CIndex ix = td.CreateIndex("PrimaryKey");
  ix.Fields = {"Cuit", "Id_Tramite"};
  ix.Primary = ix.Unique = ix.Required = true;
  td.Indexes.push_back(ix);
  auto defs = base_.TableDefs();
  defs.Append(td);
  try {
    defs.Append(td);
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3012);
  }

  CTableDef l = base_.TableDefs().Item("tramites");
  EXPECT_EQ(l.Name, "Tramites");
  EXPECT_EQ(l.Attributes & dbAttachedTable, 0);
  ASSERT_EQ(l.Fields.size(), std::size(campos));
  for (size_t i = 0; i < l.Fields.size(); ++i) {
    const CField& f = l.Fields[i];
    const Campo& c = campos[i];
    EXPECT_EQ(f.Name, c.nombre);
    EXPECT_EQ(f.Type, c.tipo) << c.nombre;
    EXPECT_EQ(f.Size, c.tipo == dbText ? c.size : 0) << c.nombre;
    EXPECT_EQ(f.Attributes, c.atributos) << c.nombre;
    EXPECT_EQ(f.Required, c.requerido) << c.nombre;
    EXPECT_EQ(f.AllowZeroLength, c.ceroLongitud == 1) << c.nombre;
    EXPECT_EQ(f.DefaultValue, c.defecto) << c.nombre;
  }
  ASSERT_EQ(l.Indexes.size(), 1u);
  const CIndex& p = l.Indexes[0];
  EXPECT_EQ(p.Name, "PrimaryKey");
  EXPECT_EQ(p.Fields, QStringList({"Cuit", "Id_Tramite"}));
  EXPECT_TRUE(p.Primary && p.Unique && p.Required);
  EXPECT_FALSE(p.IgnoreNulls || p.Clustered);

  // the properties hold as the engine holds them
  base_.Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, tra_Aclara) Values (1, 1, 'x')");
  auto rs = base_.AbrirRecordset("Select Id_Tipo, tra_Final, tra_Baja From Tramites", dbOpenSnapshot);
  EXPECT_EQ(rs->Value(0).toInt(), 0);
  EXPECT_EQ(rs->Value(1).toString(), "No");
  EXPECT_EQ(rs->Value(2).toBool(), false);
  EXPECT_EQ(numeroError("Insert Into Tramites (Cuit, Id_Tramite, tra_Aclara) Values (1, 2, '')"), 3315);
  EXPECT_EQ(numeroError("Insert Into Tramites (Cuit, Id_Tramite, tra_Aclara, tra_Final) Values (1, 3, 'x', '')"), 0);
  EXPECT_EQ(numeroError("Insert Into Tramites (Cuit, Id_Tramite) Values (1, 4)"), 3314);
  EXPECT_EQ(numeroError("Insert Into Tramites (Cuit, Id_Tramite, tra_Aclara, tra_CCorreo) Values (1, 5, 'x', 'abc')"), 3163);
  EXPECT_TRUE(base_.TableDefs().Existe("TRAMITES"));
  EXPECT_EQ(base_.TableDefs().Nombres(), QStringList({"Tramites"}));
}

TEST_F(DefinicionesTest, LenguajeDeDefinicionConTiposDelMotor) {
  correr({"CREATE TABLE Inspectores (Cuit Double, Id_Tramite Long, ins_Fecha Date, ins_Camara text(20), ins_Aviso Long, "
          "ins_Entregado integer, ins_SinNovedad bit, ins_Obs Memo, ins_Texto longtext, ins_Corto Short, ins_Id Counter)",
          "CREATE INDEX PrimaryKey ON Inspectores (Cuit, Id_Tramite)", "alter table Inspectores add column ins_Extra text(5) Null;",
          "alter table Inspectores alter column ins_Camara text(30)"});
  CTableDef d = base_.TableDefs().Item("Inspectores");
  std::vector<std::pair<int, int>> tipos;
  for (auto& f : d.Fields) tipos.push_back({f.Type, f.Size});
  EXPECT_EQ(tipos, (std::vector<std::pair<int, int>>{{dbDouble, 0}, {dbLong, 0}, {dbDate, 0}, {dbText, 30}, {dbLong, 0}, {dbLong, 0},
                                                     {dbBoolean, 0}, {dbMemo, 0}, {dbMemo, 0}, {dbInteger, 0}, {dbLong, 0}, {dbText, 5}}));
  EXPECT_TRUE(d.Campo("ins_Id")->Attributes & dbAutoIncrField);
  ASSERT_NE(d.Indice("PrimaryKey"), nullptr);
  EXPECT_FALSE(d.Indice("PrimaryKey")->Primary);  // a plain index of that name
  EXPECT_FALSE(d.Indice("PrimaryKey")->Unique);

  correr({"Insert Into Inspectores (Cuit, Id_Tramite, ins_Camara) Values (1, 1, 'a')",
          "Insert Into Inspectores (Cuit, Id_Tramite, ins_Camara) Values (1, 2, 'b')",
          "alter table Inspectores drop column ins_Extra"});
  auto rs = base_.AbrirRecordset("Select ins_Id, ins_Camara, ins_SinNovedad From Inspectores Order by ins_Id", dbOpenSnapshot);
  EXPECT_EQ(rs->Value(0).toInt(), 1);
  rs->MoveNext();
  EXPECT_EQ(rs->Value(0).toInt(), 2);
  EXPECT_EQ(rs->Value(1).toString(), "b");
  EXPECT_FALSE(base_.TableDefs().Item("Inspectores").Campo("ins_Extra"));
  // a name taken by the index of another table is free here: names are per table
  correr({"CREATE TABLE Otra (Cuit Double)", "CREATE INDEX PrimaryKey ON Otra (Cuit) WITH PRIMARY", "DROP INDEX PrimaryKey ON Otra",
          "DROP TABLE Otra"});
  EXPECT_FALSE(base_.TableDefs().Existe("Otra"));
}

// A primary or required index refuses Null in its fields, on every road a row takes
// in; a plain index takes it. Counters and Yes/No fields in a key are never Null.
TEST_F(DefinicionesTest, IndicePrincipalORequeridoRechazaNull) {
  CTableDef td = base_.CreateTableDef("Claves");
  td.Fields = {td.CreateField("Cuit", dbDouble), td.CreateField("Id", dbLong), td.CreateField("Txt", dbText, 10),
               td.CreateField("Obs", dbMemo)};
  CIndex pk = td.CreateIndex("PrimaryKey");
  pk.Fields = {"Cuit", "-Id"};
  pk.Primary = pk.Unique = true;
  CIndex req = td.CreateIndex("Req");
  req.Fields = {"Txt"};
  req.Required = true;
  td.Indexes = {pk, req};
  base_.TableDefs().Append(td);
  EXPECT_EQ(base_.TableDefs().Item("Claves").Campo("Obs")->Attributes, dbVariableField);
  correr({"CREATE TABLE Notas (Cuit Double, Id Long, Ord Long)", "CREATE INDEX PrimaryKey ON Notas (Cuit, Id, Ord);",
          "CREATE TABLE Otra (a Long, b Counter, s bit, CONSTRAINT PrimaryKey PRIMARY KEY (a, b, s))",
          "CREATE TABLE Dis (a Long, c Long)", "CREATE INDEX i ON Dis (a) WITH DISALLOW NULL",
          "Insert Into Claves (Cuit, Id, Txt) Values (1, 1, 'a')"});
  struct Caso {
    const char* sql;
    int error;
  } casos[] = {
      {"Insert Into Claves (Cuit, Txt) Values (1, 'a')", 3058},
      {"Insert Into Claves (Cuit, Id, Txt) Values (Null, 2, 'a')", 3058},
      {"Insert Into Claves (Cuit, Id) Values (1, 3)", 3058},
      {"Update Claves Set Id = Null", 3058},
      {"Update Claves Set Txt = Null", 3058},
      {"Update Claves Set Txt = 'b', Obs = Null", 0},
      {"Insert Into Notas (Cuit, Ord) Values (1, 1)", 0},
      {"Insert Into Otra (a, s) Values (1, Null)", 0},
      {"Insert Into Otra (b) Values (5)", 3058},
      {"Update Otra Set b = Null", 3058},
      {"Update Otra Set s = Null", 0},
      {"Insert Into Dis (c) Values (1)", 3058},
      {"Insert Into Dis (a) Values (1)", 0},
  };
  for (auto& c : casos) EXPECT_EQ(numeroError(c.sql), c.error) << c.sql;

  // the table rebuilt by a change of columns keeps the rule
  correr({"alter table Claves add column Extra text(5)", "alter table Claves alter column Txt text(20)"});
  EXPECT_EQ(numeroError("Insert Into Claves (Id, Txt) Values (9, 'a')"), 3058);
  // and a dropped index drops it
  correr({"DROP INDEX Req ON Claves", "Insert Into Claves (Cuit, Id) Values (1, 4)"});

  auto rs = base_.AbrirRecordset("Select * From Claves");
  rs->AddNew();
  rs->SetValue("Cuit", 2);
  try {
    rs->Update();
    ADD_FAILURE() << "AddNew without Id";
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3058);
  }
  rs->CancelUpdate();
  rs->MoveFirst();
  rs->Edit();
  rs->SetValue("Cuit", QVariant());
  try {
    rs->Update();
    ADD_FAILURE() << "Edit to a Null Cuit";
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3058);
  }
  rs->CancelUpdate();
  EXPECT_EQ(base_.AbrirRecordset("Select Count(*) From Claves Where Cuit Is Null Or Id Is Null", dbOpenSnapshot)->Value(0).toInt(), 0);
}

// A key made with its table refuses Null through a constraint of the table,
// not through triggers run for every row: the same numbers on every road in,
// an append query leaving such a row out as it leaves out a repeated key, and
// the rule gone with its index, every row kept.
TEST_F(DefinicionesTest, ClaveHechaConSuTablaRechazaNullComoRestriccion) {
  CTableDef td = base_.CreateTableDef("Detalle");
  CField pdo = td.CreateField("Pdo", dbLong);
  CField pda = td.CreateField("Pda", dbLong);
  pda.Required = true;
  td.Fields = {td.CreateField("Cuit", dbDouble), pdo, pda, td.CreateField("Obs", dbText, 10)};
  CIndex pk = td.CreateIndex("PrimaryKey");
  pk.Fields = {"Cuit", "Pdo", "Pda"};
  pk.Primary = pk.Unique = true;
  td.Indexes = {pk};
  base_.TableDefs().Append(td);
  const auto disparadores = [&] {
    return base_.AbrirRecordset("Select Count(*) From sqlite_master Where type = 'trigger' And tbl_name = 'Detalle'", dbOpenSnapshot)
        ->Value(0)
        .toInt();
  };
  EXPECT_EQ(disparadores(), 0);
  EXPECT_FALSE(base_.TableDefs().Item("Detalle").Campo("Pdo")->Required);  // the field stays not required
  correr({"CREATE TABLE Origen (Cuit Double, Pdo Long, Pda Long)", "Insert Into Origen Values (1, Null, 7)",
          "Insert Into Origen Values (1, 2, 8)", "Insert Into Detalle (Cuit, Pdo, Pda) Values (1, 1, 1)"});
  struct Caso {
    const char* sql;
    int error;
  } casos[] = {
      {"Insert Into Detalle (Cuit, Pda) Values (1, 2)", 3058},
      {"Insert Into Detalle (Cuit, Pdo, Pda) Values (Null, 1, 3)", 3058},
      {"Insert Into Detalle (Cuit, Pdo) Values (1, 4)", 3314},  // the field's own rule first
      {"Update Detalle Set Pdo = Null", 3058},
      {"Update Detalle Set Obs = 'abc'", 0},
      {"Insert Into Detalle (Cuit, Pdo, Pda, Obs) Values (1, 5, 5, '12345678901')", 3163},
  };
  for (auto& c : casos) EXPECT_EQ(numeroError(c.sql), c.error) << c.sql;
  EXPECT_EQ(base_.Ejecutar("Insert Into Detalle Select Cuit, Pdo, Pda From Origen"), 1);
  auto rs = base_.AbrirRecordset("Select * From Detalle");
  rs->AddNew();
  rs->SetValue("Cuit", 2);
  rs->SetValue("Pda", 9);
  try {
    rs->Update();
    ADD_FAILURE() << "AddNew without Pdo";
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3058);
  }
  rs->CancelUpdate();
  rs->Close();
  EXPECT_EQ(base_.AbrirRecordset("Select Count(*) From Detalle Where Pdo Is Null", dbOpenSnapshot)->Value(0).toInt(), 0);

  // a dropped key drops the rule and keeps the rows
  correr({"DROP INDEX PrimaryKey ON Detalle"});
  EXPECT_EQ(numeroError("Insert Into Detalle (Cuit, Pda) Values (3, 3)"), 0);
  EXPECT_EQ(base_.AbrirRecordset("Select Count(*) From Detalle", dbOpenSnapshot)->Value(0).toInt(), 3);
  EXPECT_EQ(disparadores(), 0);

  // opened again for writing, a table with the constraint is given no
  // triggers; a change of its columns keeps the rule
  correr({"CREATE TABLE Otra2 (a Long, b Long, CONSTRAINT PrimaryKey PRIMARY KEY (a, b))"});
  base_.Abrir(archivo_, "x", false, false);
  EXPECT_EQ(base_.AbrirRecordset("Select Count(*) From sqlite_master Where type = 'trigger'", dbOpenSnapshot)->Value(0).toInt(), 0);
  EXPECT_EQ(numeroError("Insert Into Otra2 (a) Values (1)"), 3058);
  correr({"alter table Otra2 add column Extra text(5)", "Insert Into Otra2 (a, b) Values (1, 1)"});
  EXPECT_EQ(numeroError("Insert Into Otra2 (a) Values (2)"), 3058);
  EXPECT_EQ(numeroError("Update Otra2 Set b = Null"), 3058);
}

// A table's definition is read, the first time a statement names it, under
// a read lock of its own: outside a transaction none is left open after it,
// and inside one it neither commits nor undoes what the transaction holds.
TEST_F(DefinicionesTest, LeerUnaDefinicionNoTocaLaTransaccionDelQueLlama) {
  correr({"CREATE TABLE A (k Long, v Long)", "CREATE TABLE B (k Long, v Long)", "CREATE TABLE C (k Long)"});
  base_.Cerrar();
  base_.Abrir(archivo_);
  // out of any transaction: A's definition read, nothing left open
  EXPECT_EQ(base_.AbrirRecordset("Select Count(*) From A", dbOpenSnapshot)->Value(0).toInt(), 0);
  EXPECT_TRUE(sqlite3_get_autocommit(base_.Handle()));
  EXPECT_EQ(base_.NivelTransaccion(), 0);
  // inside one: B's and C's definitions read between two changes, then undone
  base_.BeginTrans();
  base_.Ejecutar("Insert Into A (k, v) Values (1, 1)");
  EXPECT_EQ(base_.AbrirRecordset("Select Count(*) From B", dbOpenSnapshot)->Value(0).toInt(), 0);
  base_.Ejecutar("Insert Into B (k, v) Values (2, 2)");
  base_.Ejecutar("Insert Into C (k) Values (3)");
  EXPECT_FALSE(sqlite3_get_autocommit(base_.Handle()));
  base_.Rollback();
  EXPECT_TRUE(sqlite3_get_autocommit(base_.Handle()));
  for (const char* t : {"A", "B", "C"})
    EXPECT_EQ(base_.AbrirRecordset(QStringLiteral("Select Count(*) From %1").arg(t), dbOpenSnapshot)->Value(0).toInt(), 0) << t;
  // and committed, what it holds stays
  base_.BeginTrans();
  base_.Ejecutar("Insert Into A (k, v) Values (4, 4)");
  base_.CommitTrans();
  EXPECT_EQ(base_.AbrirRecordset("Select Count(*) From A", dbOpenSnapshot)->Value(0).toInt(), 1);
}

// A file whose key indexes came without the rule gets it when opened for
// writing, whatever letters its table and index names hold; an index that
// kept one of its two guards is left as it is.
TEST_F(DefinicionesTest, BaseExistenteRecibeLaReglaDeNullAlAbrir) {
  struct Caso {
    const char* tabla;
    const char* indice;
    const char* quitar;  // the guards dropped, by their suffix
    int alta;            // what an insert without the key answers after the opening
  } casos[] = {
      {"T", "PrimaryKey", "alta,cambio", 3058},
      {"Año", "PrimaryKey", "alta,cambio", 3058},
      {"TablaMixta", "ClaveÚnica", "alta,cambio", 3058},
      {"Medio", "PrimaryKey", "cambio", 3058},  // its insert guard stays and still refuses
  };
  for (const Caso& c : casos) {
    const QString t = QString::fromUtf8(c.tabla), ix = QString::fromUtf8(c.indice);
    base_.Ejecutar(QStringLiteral("CREATE TABLE [%1] (k Long, v Long)").arg(t));
    base_.Ejecutar(QStringLiteral("CREATE INDEX [%2] ON [%1] (k) WITH PRIMARY").arg(t, ix));
    for (const QString& sufijo : QString::fromLatin1(c.quitar).split(','))
      ASSERT_EQ(sqlite3_exec(base_.Handle(),
                             QStringLiteral("DROP TRIGGER \"%1.%2.kvx_nulos_%3\"").arg(t, ix, sufijo).toUtf8().constData(), nullptr,
                             nullptr, nullptr),
                SQLITE_OK)
          << c.tabla << " " << qPrintable(sufijo);
  }
  EXPECT_EQ(numeroError("Insert Into T (v) Values (1)"), 0);
  EXPECT_EQ(numeroError(QString::fromUtf8("Insert Into [Año] (v) Values (1)")), 0);
  base_.Abrir(archivo_, "x", false, false);
  for (const Caso& c : casos) {
    const QString t = QString::fromUtf8(c.tabla);
    EXPECT_EQ(numeroError(QStringLiteral("Insert Into [%1] (v) Values (2)").arg(t)), c.alta) << c.tabla;
  }
  EXPECT_EQ(numeroError("Update T Set v = 3"), 0);  // a row already there is left as it was
}

}  // namespace
}  // namespace kvx::db::pruebas
