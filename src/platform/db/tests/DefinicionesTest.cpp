// Table definitions: built with objects or with data-definition statements,
// read back with every property; changes of columns.

#include "BaseTest.h"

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
      {"tra_Obs", dbMemo, 0, dbFixedField, false, 1, ""},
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

}  // namespace
}  // namespace kvx::db::pruebas
