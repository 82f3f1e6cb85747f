// Recordsets: navigation, finds, edits through single tables and joins.

#include <cstring>
#include <iterator>
#include <vector>

#include <sqlite3.h>
#include "BaseTest.h"

namespace kvx::db::pruebas {
namespace {

class RecordsetTest : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    correr({"CREATE TABLE Tramites (Cuit Double, Id_Tramite Long, tra_Aclara text(50), tra_Final text(2), Id_Estado Long)",
            "CREATE INDEX PrimaryKey ON Tramites (Cuit, Id_Tramite) WITH PRIMARY",
            "CREATE TABLE Estados (Id_Estado Long, est_Descr text(30))",
            "INSERT INTO Estados VALUES (1, 'Abierto')", "INSERT INTO Estados VALUES (2, 'Cerrado')"});
    for (int i = 1; i <= 5; ++i)
      base_.Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, tra_Aclara, tra_Final, Id_Estado) Values (20123456789, ?, ?, 'No', ?)",
                     {i, QStringLiteral("Trámite %1").arg(i), i % 2 + 1});
  }
};

// Every kind navigates alike, whether its rows were read at the open or are
// still being stepped.
TEST_F(RecordsetTest, NavegaComoElMotor) {
  for (int tipo : {int(dbOpenDefault), int(dbOpenSnapshot), int(dbOpenForwardOnly)}) {
  SCOPED_TRACE(tipo);
  auto rs = base_.AbrirRecordset("Select * From Tramites Order by Id_Tramite", tipo);
  EXPECT_FALSE(rs->EOF_());
  EXPECT_FALSE(rs->BOF());
  EXPECT_EQ(rs->AbsolutePosition(), 0);
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 1);
  rs->MoveLast();
  EXPECT_EQ(rs->RecordCount(), 5);
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 5);
  rs->MoveNext();
  EXPECT_TRUE(rs->EOF_());
  EXPECT_EQ(rs->AbsolutePosition(), -1);
  EXPECT_THROW(rs->Value("Id_Tramite"), ErrorJet);
  try {
    rs->MoveNext();
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3021);
  }
  rs->MoveFirst();
  rs->Move(2);
  EXPECT_EQ(rs->Value(1).toInt(), 3);
  rs->Move(0);
  EXPECT_EQ(rs->AbsolutePosition(), 2);
  QByteArray marca = rs->Bookmark();
  rs->MovePrevious();
  rs->MovePrevious();
  rs->MovePrevious();
  EXPECT_TRUE(rs->BOF());
  rs->SetBookmark(marca);
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 3);
  rs->SetAbsolutePosition(4);
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 5);

  for (long fuera : {-1L, 5L}) {
    try {
      rs->SetAbsolutePosition(fuera);
      FAIL() << fuera;
    } catch (const ErrorJet& e) {
      EXPECT_EQ(e.Number(), 3001);
    }
  }

  auto vacio = base_.AbrirRecordset("Select * From Tramites Where False", tipo);
  EXPECT_TRUE(vacio->EOF_());
  EXPECT_TRUE(vacio->BOF());
  EXPECT_EQ(vacio->RecordCount(), 0);
  EXPECT_LT(vacio->AbsolutePosition(), 0);
  }
}

TEST_F(RecordsetTest, BuscaConCriteriosDelMotor) {
  auto rs = base_.AbrirRecordset("Select * From Tramites Order by Id_Tramite", dbOpenDynaset);
  struct Caso {
    const char* criterio;
    int esperado;  // Id_Tramite found, 0 = no match
  } casos[] = {
      {"Id_Tramite=4", 4},
      {"cuit=20123456789 And Id_Tramite=2", 2},
      {"tra_Aclara='TRÁMITE 5'", 5},  // text compares without case
      {"tra_Aclara='tramite 5'", 0},  // but the accent counts
      {"tra_Aclara Like 'Trámite [34]'", 3},
      {"Not Id_Tramite < 3 And tra_Final = 'No'", 3},
      {"Id_Tramite=9", 0},
      {"Len(tra_Aclara) = 9 And Mid(tra_Aclara, 9, 1) = '2'", 2},
  };
  for (auto& c : casos) {
    rs->MoveFirst();
    rs->FindFirst(c.criterio);
    EXPECT_EQ(rs->NoMatch(), c.esperado == 0) << c.criterio;
    if (c.esperado) { EXPECT_EQ(rs->Value("Id_Tramite").toInt(), c.esperado) << c.criterio; }
  }
  rs->FindFirst("Id_Estado = 1");
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 2);
  rs->FindNext("Id_Estado = 1");
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 4);
  rs->FindNext("Id_Estado = 1");
  EXPECT_TRUE(rs->NoMatch());
  rs->FindLast("Id_Estado = 2");
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 5);
  rs->FindPrevious("Id_Estado = 2");
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 3);
}

TEST_F(RecordsetTest, AgregaEditaYBorra) {
  auto rs = base_.AbrirRecordset("Select * From Tramites Where Cuit = 20123456789");
  ASSERT_TRUE(rs->Updatable());
  rs->AddNew();
  EXPECT_EQ(rs->EditMode(), dbEditAdd);
  rs->SetValue("Cuit", 20123456789.0);
  rs->SetValue("Id_Tramite", 6);
  rs->SetValue("tra_Aclara", "Nuevo");
  rs->Update();
  EXPECT_EQ(rs->EditMode(), dbEditNone);
  EXPECT_EQ(rs->RecordCount(), 6);

  rs->FindFirst("Id_Tramite=2");
  rs->Edit();
  rs->SetValue("tra_Final", "Si");
  rs->CancelUpdate();
  rs->Edit();
  rs->SetValue("tra_Aclara", "Cambiado");
  rs->Update();
  EXPECT_EQ(rs->Value("tra_Aclara").toString(), "Cambiado");

  rs->FindFirst("Id_Tramite=3");
  rs->Delete();
  EXPECT_EQ(rs->RecordCount(), 5);
  try {
    rs->Value("Id_Tramite");
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3167);
  }

  // Positions count the rows left: the deleted one is passed over.
  rs->SetAbsolutePosition(2);
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 4);
  EXPECT_EQ(rs->AbsolutePosition(), 2);
  rs->SetAbsolutePosition(1);
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  EXPECT_THROW(rs->SetAbsolutePosition(rs->RecordCount()), ErrorJet);

  auto leido = base_.AbrirRecordset("Select Id_Tramite, tra_Aclara, tra_Final From Tramites Order by Id_Tramite", dbOpenSnapshot);
  QStringList filas;
  for (; !leido->EOF_(); leido->MoveNext())
    filas << leido->Value(0).toString() + ":" + leido->Value(1).toString() + ":" + leido->Value(2).toString();
  EXPECT_EQ(filas, QStringList({"1:Trámite 1:No", "2:Cambiado:No", "4:Trámite 4:No", "5:Trámite 5:No", "6:Nuevo:"}));

  // a duplicate key refused with the engine's number; the edit stays pending
  rs->AddNew();
  rs->SetValue("Cuit", 20123456789.0);
  rs->SetValue("Id_Tramite", 1);
  rs->SetValue("tra_Aclara", "Otra");
  try {
    rs->Update();
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3022);
  }
  rs->CancelUpdate();

  // a snapshot does not write; writing without Edit is refused
  EXPECT_THROW(leido->Edit(), ErrorJet);
  rs->MoveFirst();
  try {
    rs->SetValue("tra_Aclara", "x");
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3020);
  }
}

TEST_F(RecordsetTest, EditaSobreUnaJuntaEnLaTablaDuenaDelCampo) {
  auto rs = base_.AbrirRecordset(
      "Select t.*, e.est_Descr From Tramites t, Estados e Where t.Id_Estado = e.Id_Estado And t.Id_Tramite = 2");
  ASSERT_TRUE(rs->Updatable());
  EXPECT_EQ(rs->Field(rs->FieldIndex("est_Descr")).SourceTable, "Estados");
  rs->Edit();
  rs->SetValue("tra_Aclara", "Por la junta");
  rs->SetValue("est_Descr", "Abierto de nuevo");
  rs->Update();
  auto t = base_.AbrirRecordset("Select tra_Aclara From Tramites Where Id_Tramite = 2", dbOpenSnapshot);
  EXPECT_EQ(t->Value(0).toString(), "Por la junta");
  auto e = base_.AbrirRecordset("Select est_Descr From Estados Where Id_Estado = 1", dbOpenSnapshot);
  EXPECT_EQ(e->Value(0).toString(), "Abierto de nuevo");
}

TEST_F(RecordsetTest, RequeryYTablaPorNombre) {
  auto rs = base_.AbrirRecordset("Tramites");
  EXPECT_EQ(rs->RecordCount(), 5);
  base_.Ejecutar("Delete * From Tramites Where Id_Tramite > 3");
  EXPECT_EQ(rs->RecordCount(), 5);
  rs->Requery();
  EXPECT_EQ(rs->RecordCount(), 3);
  rs->Close();
  EXPECT_THROW(rs->RecordCount(), ErrorJet);
}

// A dynaset outlives a rolled-back transaction (which clears the
// connection's schema cache) and still writes into its own table.
TEST_F(RecordsetTest, EscribeTrasUnaTransaccionDeshecha) {
  auto rs = base_.AbrirRecordset("Select * From Estados Where Id_Estado>?", dbOpenDynaset, {0});
  base_.BeginTrans();
  rs->AddNew();
  rs->SetValue("Id_Estado", 1);  // a second 1 is fine: the table has no key
  rs->SetValue("est_Descr", QString(40, u'x'));  // longer than the field: refused
  EXPECT_THROW(rs->Update(), ErrorJet);
  rs->CancelUpdate();
  base_.Rollback();
  // Other tables' definitions fill the cache again in between.
  base_.AbrirRecordset("Select * From Tramites")->Close();
  rs->Requery();
  rs->AddNew();
  rs->SetValue("Id_Estado", 3);
  rs->SetValue("est_Descr", QStringLiteral("Anulado"));
  rs->Update();
  auto l = base_.AbrirRecordset("Select est_Descr From Estados Where Id_Estado=3");
  ASSERT_FALSE(l->EOF_());
  EXPECT_EQ(l->Value(0).toString(), "Anulado");
}

// A snapshot still stepping its statement shows the rows as they were when it
// was opened, whatever is written meanwhile; one left half read or closed
// early holds nothing that stops a later change of the table.
TEST_F(RecordsetTest, UnaLecturaEnCursoNoVeLoQueSeEscribeDespues) {
  for (int tipo : {int(dbOpenSnapshot), int(dbOpenForwardOnly)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset("Select Id_Tramite, tra_Aclara From Tramites Order by Id_Tramite", tipo);
    ASSERT_EQ(rs->Value(0).toInt(), 1);
    rs->MoveNext();
    base_.Ejecutar("Update Tramites Set tra_Aclara = 'otro' Where Id_Tramite = 3");
    base_.Ejecutar("Delete * From Tramites Where Id_Tramite = 4");
    base_.Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, tra_Aclara) Values (1, 9, 'nuevo')");
    QStringList vistos;
    for (; !rs->EOF_(); rs->MoveNext()) vistos << rs->Value(0).toString() + " " + rs->Value("tra_Aclara").toString();
    EXPECT_EQ(vistos, QStringList({"2 Trámite 2", "3 Trámite 3", "4 Trámite 4", "5 Trámite 5"}));
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->MoveFirst();
    EXPECT_EQ(rs->Value("tra_Aclara").toString(), "Trámite 1");
    // undo for the next kind
    base_.Ejecutar("Delete * From Tramites Where Id_Tramite = 9");
    base_.Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, tra_Aclara, tra_Final, Id_Estado) Values (20123456789, 4, 'Trámite 4', 'No', 1)");
    base_.Ejecutar("Update Tramites Set tra_Aclara = 'Trámite 3' Where Id_Tramite = 3");
  }
  // read to the end, and left after two rows: the table can still be rebuilt and dropped
  auto entero = base_.AbrirRecordset("Select * From Estados", dbOpenForwardOnly);
  while (!entero->EOF_()) entero->MoveNext();
  auto medio = base_.AbrirRecordset("Select * From Tramites", dbOpenForwardOnly);
  medio->MoveNext();
  auto cerrado = base_.AbrirRecordset("Select * From Tramites Where Id_Tramite > 1", dbOpenSnapshot);
  cerrado->Close();
  correr({"ALTER TABLE Tramites ADD COLUMN tra_Nota text(20)", "DROP TABLE Estados"});
  EXPECT_EQ(medio->Value("Id_Tramite").toInt(), 2);
  medio->MoveNext();
  EXPECT_EQ(medio->FieldCount(), 5);
  base_.BeginTrans();
  base_.Ejecutar("Delete * From Tramites");
  base_.Rollback();
  EXPECT_EQ(medio->Value("Id_Tramite").toInt(), 3);
}

// The same text opened again after the table was rebuilt by an ALTER runs
// against the new table: its translation and its prepared statement follow.
TEST_F(RecordsetTest, LaMismaConsultaTrasReconstruirLaTabla) {
  const QString sql = "Select * From Estados Where Id_Estado = ?";
  for (int tipo : {int(dbOpenSnapshot), int(dbOpenDynaset)}) {
    auto rs = base_.AbrirRecordset(sql, tipo, {2});
    EXPECT_EQ(rs->FieldCount(), 2);
    EXPECT_EQ(rs->Value("est_Descr").toString(), "Cerrado");
  }
  correr({"ALTER TABLE Estados ALTER COLUMN est_Descr text(60)", "ALTER TABLE Estados ADD COLUMN est_Orden Long",
          "UPDATE Estados SET est_Orden = 7 WHERE Id_Estado = 2"});
  for (int tipo : {int(dbOpenSnapshot), int(dbOpenDynaset)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset(sql, tipo, {2});
    ASSERT_EQ(rs->FieldCount(), 3);
    EXPECT_EQ(rs->Field(1).Size, 60);
    EXPECT_EQ(rs->Value("est_Descr").toString(), "Cerrado");
    EXPECT_EQ(rs->Value("est_Orden").toInt(), 7);
  }
}

}  // namespace
}  // namespace kvx::db::pruebas

namespace kvx::db::pruebas {
namespace {

// A dynaset keeps its rows in a compact store: every value, whatever class
// SQLite holds it in and whatever the field's type, must read back exactly as
// a forward-only recordset reads it from SQLite (type, Null or empty, value),
// also in rows that grew past one block of the store.
TEST_F(RecordsetTest, LaFilaGuardadaDaLoMismoQueLaLeidaDeSqlite) {
  // made bare, without the layer's checks, so that any class can sit in any field
  sqlite3* db = base_.Handle();
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Mezcla (L LONG, D DOUBLE, B YESNO, T TEXT(20), M LONGTEXT, F DATETIME)", nullptr, nullptr, nullptr), SQLITE_OK);
  base_.TableDefs().Refresh();
  const char* filas[] = {
      "INSERT INTO Mezcla VALUES (7, 2.5, -1, 'uno', 'largo', '2024-05-01')",
      "INSERT INTO Mezcla VALUES ('12', 3, 0, '', NULL, 45000.5)",
      "INSERT INTO Mezcla VALUES (2.6, '4,5', 'si', 12, 1.5, 'no es fecha')",
      "INSERT INTO Mezcla VALUES (NULL, NULL, NULL, NULL, X'00ff', NULL)",
      "INSERT INTO Mezcla VALUES (9000000000, 1e300, 2.0, 'ñandú', '', '2024-05-01 10:20:30')",
      // numbers at the edges of how a row keeps them, and a text longer than a block of the store
      "INSERT INTO Mezcla VALUES (-2147483648, 20123456786, 1, 'x', replace(hex(zeroblob(40000)), '00', 'ab'), NULL)",
      "INSERT INTO Mezcla VALUES (2147483647, -0.0, 0, NULL, 'b', NULL)",
      "INSERT INTO Mezcla VALUES (-1, 9007199254740993.0, NULL, 'y', NULL, NULL)",
      "INSERT INTO Mezcla VALUES (0, -123456789012.0, NULL, 'z', NULL, NULL)",
      "INSERT INTO Mezcla VALUES (-7, 0.1, NULL, 'w', NULL, NULL)",
      "INSERT INTO Mezcla VALUES (127, 63, NULL, NULL, NULL, NULL)",
      "INSERT INTO Mezcla VALUES (128, 64.0, NULL, NULL, NULL, NULL)",
  };
  ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int k = 0; k < 800; ++k)
    for (const char* f : filas) ASSERT_EQ(sqlite3_exec(db, f, nullptr, nullptr, nullptr), SQLITE_OK) << f;
  ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  const QString sql = "Select L, D, B, T, M, F, L * 1000 As Calc, T & M As Junto From Mezcla";
  auto din = base_.AbrirRecordset(sql, dbOpenDynaset);
  auto fo = base_.AbrirRecordset(sql, dbOpenForwardOnly);
  long n = 0;
  for (; !fo->EOF_(); fo->MoveNext(), din->MoveNext(), ++n) {
    ASSERT_FALSE(din->EOF_());
    for (int i = 0; i < fo->FieldCount(); ++i) {
      QVariant a = din->Value(i), b = fo->Value(i);
      ASSERT_EQ(a.typeId(), b.typeId()) << "row " << n << " field " << i;
      ASSERT_EQ(a.isNull(), b.isNull()) << "row " << n << " field " << i;
      ASSERT_EQ(a, b) << "row " << n << " field " << i;
    }
  }
  EXPECT_EQ(n, 800 * long(std::size(filas)));
  EXPECT_TRUE(din->EOF_());
  // an edit lands in the store and is read back as the table holds it; the
  // row's other fields keep what they held
  din->MoveFirst();
  const QVariant d = din->Value("D"), m = din->Value("M"), f = din->Value("F");
  din->Edit();
  din->SetValue("T", QStringLiteral("cambiado"));
  din->SetValue("L", 8);
  din->Update();
  din->MoveLast();
  din->MoveFirst();
  EXPECT_EQ(din->Value("T").toString(), "cambiado");
  EXPECT_EQ(din->Value("L"), QVariant(8));
  EXPECT_EQ(din->Value("D"), d);
  EXPECT_EQ(din->Value("M"), m);
  EXPECT_EQ(din->Value("F"), f);
  // the long text's row, edited, keeps its text whole
  din->Move(5);
  const QString largo = din->Value("M").toString();
  ASSERT_EQ(largo.size(), 80000);
  din->Edit();
  din->SetValue("T", QStringLiteral("otro"));
  din->Update();
  din->MoveFirst();
  din->Move(5);
  EXPECT_EQ(din->Value("M").toString(), largo);
  EXPECT_EQ(din->Value("D"), QVariant(20123456786.0));
}

}  // namespace
}  // namespace kvx::db::pruebas

namespace kvx::db::pruebas {
namespace {

// A read by a literal name (how the windows read) makes the caller's conversion
// from the value as read: for every class SQLite holds, every field type and
// every way the rows are held (stepped, or in memory), it must answer what the
// same field read as a QVariant answers, conversion by conversion.
TEST_F(RecordsetTest, LaLecturaPorNombreDaLoMismoQueElValor) {
  sqlite3* db = base_.Handle();
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Clases (L LONG, S SHORT, D DOUBLE, C CURRENCY, B YESNO, T TEXT(20), "
                             "M LONGTEXT, F DATETIME, X BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  base_.TableDefs().Refresh();
  const char* filas[] = {
      "INSERT INTO Clases VALUES (7, 3, 2.5, 10, -1, 'uno', 'largo', '2024-05-01', X'01')",
      "INSERT INTO Clases VALUES ('12', '4', 3, '1,5', 0, '', NULL, 45000.5, NULL)",
      "INSERT INTO Clases VALUES (2.6, 2.4, '4,5', 7.25, 'si', 12, 1.5, 'no es fecha', 'texto')",
      "INSERT INTO Clases VALUES (NULL, NULL, NULL, NULL, NULL, NULL, X'00ff', NULL, 5)",
      "INSERT INTO Clases VALUES (9000000000, -7, 1e300, 0, 2.0, 'ñandú', '', '2024-05-01 10:20:30', 2.5)",
      "INSERT INTO Clases VALUES (-3, 0, -0.5, -2, 1, '  8 ', 'true', 1.5, '')",
  };
  for (const char* f : filas) ASSERT_EQ(sqlite3_exec(db, f, nullptr, nullptr, nullptr), SQLITE_OK) << f;
  const char* nombres[] = {"L", "S", "D", "C", "B", "T", "M", "F", "X", "Calc", "Junto", "Mitad"};
  const QString sql = "Select L, S, D, C, B, T, M, F, X, L * 1000 As Calc, T & M As Junto, D / 2 As Mitad From Clases";
  for (int tipo : {int(dbOpenForwardOnly), int(dbOpenSnapshot), int(dbOpenDynaset)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset(sql, tipo);
    ASSERT_EQ(rs->FieldCount(), int(std::size(nombres)));
    int n = 0, textos = 0;
    for (; !rs->EOF_(); rs->MoveNext(), ++n) {
      for (int i = 0; i < rs->FieldCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << n << " field " << nombres[i]);
        const QVariant esperado = rs->Value(i);
        const ValorCampo v = rs->Value(nombres[i]);
        const QVariant leido = v;
        ASSERT_EQ(leido.typeId(), esperado.typeId());
        ASSERT_EQ(leido, esperado);
        EXPECT_EQ(v.isNull(), esperado.isNull());
        EXPECT_EQ(v.isValid(), esperado.isValid());
        bool ok1 = false, ok2 = false;
        EXPECT_EQ(v.toInt(&ok1), esperado.toInt(&ok2));
        EXPECT_EQ(ok1, ok2);
        EXPECT_EQ(v.toLongLong(&ok1), esperado.toLongLong(&ok2));
        EXPECT_EQ(ok1, ok2);
        EXPECT_EQ(v.toDouble(&ok1), esperado.toDouble(&ok2));
        EXPECT_EQ(ok1, ok2);
        EXPECT_EQ(v.toBool(), esperado.toBool());
        EXPECT_EQ(v.toString(), esperado.toString());
        ValorCampo copia = v;
        EXPECT_EQ(std::move(copia).toString(), esperado.toString());
        EXPECT_EQ(v.toDateTime(), esperado.toDateTime());
        // a text's bytes, where they are handed, are the value's text
        QByteArrayView bytes;
        if (rs->TextoUtf8(i, &bytes)) {
          ++textos;
          EXPECT_EQ(esperado.typeId(), QMetaType::QString);
          EXPECT_EQ(QString::fromUtf8(bytes), esperado.toString());
        }
      }
    }
    EXPECT_EQ(n, int(std::size(filas)));
    EXPECT_GE(textos, 9);  // the texts of T and M are handed as bytes
  }
}

// A value read by name, copied, moved and assigned over one of another kind
// (a number, a text, a Null, a date held as a QVariant), in either direction,
// holds what was read: each kind keeps its value in the one place it shares.
TEST_F(RecordsetTest, UnValorLeidoSeCopiaYSeAsignaSobreOtroDeOtraClase) {
  sqlite3* db = base_.Handle();
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Clases (L LONG, D DOUBLE, B YESNO, T TEXT(20), F DATETIME, N LONG)", nullptr,
                         nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO Clases VALUES (7, 2.5, -1, 'ñandú', '2024-05-01 10:20:30', NULL)", nullptr,
                         nullptr, nullptr), SQLITE_OK);
  base_.TableDefs().Refresh();
  for (int tipo : {int(dbOpenForwardOnly), int(dbOpenDynaset)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset("Select L, D, B, T, F, N From Clases", tipo);
    std::vector<ValorCampo> leidos;
    std::vector<QVariant> esperados;
    for (const char* nombre : {"L", "D", "B", "T", "F", "N"}) {
      leidos.push_back(rs->Value(nombre));  // the vector moves them as it grows
      esperados.push_back(rs->Value(QString::fromLatin1(nombre)));
    }
    rs->Close();
    for (size_t a = 0; a < leidos.size(); ++a)
      for (size_t b = 0; b < leidos.size(); ++b) {
        SCOPED_TRACE(testing::Message() << a << " <- " << b);
        ValorCampo copia = leidos[a];
        copia = leidos[b];
        EXPECT_EQ(QVariant(copia), esperados[b]);
        EXPECT_EQ(copia.toString(), esperados[b].toString());
        ValorCampo destino = leidos[a], origen = leidos[b];
        destino = std::move(origen);
        EXPECT_EQ(QVariant(destino), esperados[b]);
        EXPECT_EQ(std::move(destino).toString(), esperados[b].toString());
        const ValorCampo& mismo = copia;
        copia = mismo;
        EXPECT_EQ(QVariant(copia), esperados[b]);
        EXPECT_EQ(QVariant(leidos[b]), esperados[b]);  // the one copied from is unchanged
      }
  }
}

// More literal names than the recordset remembers places for, read in a loop
// row after row: two of them must share a place, and each still reads its own
// field, in the rows read from the statement and in the rows in memory.
TEST_F(RecordsetTest, MasNombresQueLugaresCadaUnoLeeSuCampo) {
  static const char* const nombres[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11", "c12", "c13", "c14", "c15", "c16", "c17", "c18", "c19", "c20", "c21", "c22", "c23", "c24", "c25", "c26", "c27", "c28", "c29", "c30", "c31", "c32", "c33", "c34", "c35", "c36", "c37", "c38", "c39", "c40"};
  QString sql = "Select ";
  for (int k = 0; k < int(std::size(nombres)); ++k)
    sql += QStringLiteral("%1Id_Tramite * 100 + %2 As c%2").arg(k ? ", " : "").arg(k + 1);
  sql += " From Tramites Order By Id_Tramite";
  for (int tipo : {int(dbOpenForwardOnly), int(dbOpenDynaset)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset(sql, tipo);
    int fila = 1;
    for (; !rs->EOF_(); rs->MoveNext(), ++fila)
      for (int k = 0; k < int(std::size(nombres)); ++k) ASSERT_EQ(rs->Value(nombres[k]).toInt(), fila * 100 + k + 1) << nombres[k];
    EXPECT_EQ(fila, 6);
  }
}

// What a read by name raises, and what it shows, wherever the recordset stands:
// the same as a read of the field's QVariant.
TEST_F(RecordsetTest, LaLecturaPorNombreFueraDeUnaFila) {
  auto error = [](auto&& leer) {
    try {
      leer();
    } catch (const ErrorJet& e) {
      return e.Number();
    }
    return 0;
  };
  for (int tipo : {int(dbOpenForwardOnly), int(dbOpenSnapshot), int(dbOpenDynaset)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset("Select Id_Tramite, tra_Aclara From Tramites Order by Id_Tramite", tipo);
    EXPECT_EQ(error([&] { (void)rs->Value("NoExiste"); }), 3265);
    QByteArrayView bytes;
    EXPECT_TRUE(rs->TextoUtf8(1, &bytes));
    EXPECT_EQ(QString::fromUtf8(bytes), "Trámite 1");
    EXPECT_FALSE(rs->TextoUtf8(0, &bytes));  // a number
    EXPECT_FALSE(rs->TextoUtf8(2, &bytes));  // no such field
    // the value read stays what it was once the recordset moves on
    const ValorCampo primero = rs->Value("tra_Aclara");
    rs->MoveNext();
    EXPECT_EQ(primero.toString(), "Trámite 1");
    EXPECT_EQ(rs->Value("tra_Aclara").toString(), "Trámite 2");
    while (!rs->EOF_()) rs->MoveNext();
    EXPECT_EQ(error([&] { (void)rs->Value("Id_Tramite"); }), 3021);
    EXPECT_EQ(error([&] { (void)rs->Value("NoExiste"); }), 3265);
    EXPECT_FALSE(rs->TextoUtf8(1, &bytes));
    rs->Close();
    EXPECT_EQ(error([&] { (void)rs->Value("Id_Tramite"); }), 3420);
    EXPECT_FALSE(rs->TextoUtf8(1, &bytes));
  }
  // an edit shows its buffer, a new row its Nulls, then what the table holds
  auto rs = base_.AbrirRecordset("Select Id_Tramite, tra_Aclara, Id_Estado From Tramites Order by Id_Tramite", dbOpenForwardOnly);
  rs->Edit();
  rs->SetValue("tra_Aclara", QStringLiteral("editado"));
  QByteArrayView bytes;
  EXPECT_FALSE(rs->TextoUtf8(1, &bytes));  // an edit's buffer is read by Value
  EXPECT_EQ(rs->Value("tra_Aclara").toString(), "editado");
  rs->Update();
  EXPECT_EQ(rs->Value("tra_Aclara").toString(), "editado");
  rs->AddNew();
  EXPECT_TRUE(rs->Value("Id_Tramite").isNull());
  rs->SetValue("Id_Tramite", 9);
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 9);
  rs->CancelUpdate();
  EXPECT_EQ(rs->Value("Id_Tramite").toInt(), 1);
  // a row deleted under the recordset raises what the engine raises
  rs->Delete();
  EXPECT_EQ(error([&] { (void)rs->Value("Id_Tramite"); }), 3167);
  // stepped past two rows, then edited: the edit lands on the third row's own record
  auto tercero = base_.AbrirRecordset("Select Id_Tramite, tra_Aclara From Tramites Order by Id_Tramite Desc", dbOpenForwardOnly);
  tercero->MoveNext();
  tercero->MoveNext();
  const int id = tercero->Value("Id_Tramite").toInt();
  tercero->Edit();
  tercero->SetValue("tra_Aclara", QStringLiteral("el tercero"));
  tercero->Update();
  EXPECT_EQ(tercero->Value("Id_Tramite").toInt(), id);
  auto leido = base_.AbrirRecordset("Select Id_Tramite From Tramites Where tra_Aclara = 'el tercero'", dbOpenSnapshot);
  ASSERT_FALSE(leido->EOF_());
  EXPECT_EQ(leido->Value(0).toInt(), id);
  leido->MoveNext();
  EXPECT_TRUE(leido->EOF_());
}

}  // namespace
}  // namespace kvx::db::pruebas

namespace kvx::db::pruebas {
namespace {

// A field read by a name: a literal is found once and then by its address,
// while a buffer that holds another name at the same address finds that
// other field, in every kind of recordset.
TEST_F(RecordsetTest, UnNombreEnElMismoLugarConOtroTextoHallaSuCampo) {
  for (int tipo : {int(dbOpenSnapshot), int(dbOpenForwardOnly), int(dbOpenDynaset)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset("Select Id_Tramite, tra_Aclara, Id_Estado From Tramites Order By Id_Tramite", tipo);
    char nombre[16];
    for (int fila = 1; !rs->EOF_(); rs->MoveNext(), ++fila) {
      EXPECT_EQ(rs->Value("Id_Tramite").toInt(), fila);
      EXPECT_EQ(rs->Value("tra_Aclara").toString(), QStringLiteral("Trámite %1").arg(fila));
      // every other row the buffer's two names come in the other order: the
      // place tried first holds this address with the other text
      const bool alReves = fila % 2 == 0;
      std::strcpy(nombre, alReves ? "Id_Tramite" : "Id_Estado");
      EXPECT_EQ(rs->Value(static_cast<const char*>(nombre)).toInt(), alReves ? fila : fila % 2 + 1);
      std::strcpy(nombre, alReves ? "Id_Estado" : "Id_Tramite");
      EXPECT_EQ(rs->Value(static_cast<const char*>(nombre)).toInt(), alReves ? fila % 2 + 1 : fila);
      std::strcpy(nombre, "tra_Aclara");
      EXPECT_EQ(rs->Value(static_cast<const char*>(nombre)).toString(), QStringLiteral("Trámite %1").arg(fila));
    }
  }
}

}  // namespace
}  // namespace kvx::db::pruebas
