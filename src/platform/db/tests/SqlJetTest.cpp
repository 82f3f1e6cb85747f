// The engine's SQL as the windows write it, run on a real file: rows, field
// names and types, stored values and error numbers.

#include <sqlite3.h>

#include <limits>

#include "BaseTest.h"

namespace kvx::db::pruebas {
namespace {

// Builds a small land-records database in SetUp and runs the windows' SQL against it through
// base_, checking rows, field names, types, stored values and error numbers. Each test starts from
// its own run of SetUp, so expected results are traced from the rows written there plus what the
// test itself adds. Results are read by two routes: filas and nombres open a snapshot through the
// engine's SQL, while crudo asks SQLite directly on the same handle and so shows what is really
// stored. A change to the SetUp rows shifts the expected values in several tests at once.
class SqlJetTest : public BaseTemporal {
 protected:
  // The base class goes first because the statements below run through what it provides. Tables
  // come before rows, and the indexes are in place before any insert, so these rows already pass
  // the key rules.
  void SetUp() override {
    BaseTemporal::SetUp();
    // The three Tramites dates use different forms on purpose: a # literal, a year-first text and
    // a day-first text, '03/05/2024' being 3 May. Detail row 2 has no det_SupRel, and row 3 also
    // leaves out det_Tramitar, which later tests expect to be stored as 0. Tramite 1 has two
    // details, tramite 2 has one and tramite 3 none, which is what the joins and counts rest on.
    correr({
        "CREATE TABLE Tramites (Cuit Double, Id_Tramite Long, Id_Tipo Long, tra_Aclara text(50), tra_Final text(2), tra_Fecha Date)",
        "CREATE INDEX PrimaryKey ON Tramites (Cuit, Id_Tramite) WITH PRIMARY",
        "CREATE TABLE TramitesDetalle (Cuit Double, Id_Tramite Long, Id_Ordinal Long, det_Tramitar bit, det_SupRel Double, "
        "det_Nomen text(20), Id_EstadoC Long, Id_EstadoP Long)",
        "CREATE TABLE Estados (Id_Estado Long NOT NULL, est_Descr text(10))",
        "CREATE UNIQUE INDEX PrimaryKey ON Estados (Id_Estado)",
        "CREATE TABLE Titulares (tit_Apellido text(40))",
        "CREATE TABLE Notas (nota text(30))",
        "INSERT INTO Tramites VALUES (20123456789, 1, 3, 'Uno', 'No', #2024/05/01#)",
        "INSERT INTO Tramites VALUES (20123456789, 2, 3, 'Dos', 'Si', '2024/05/02')",
        "INSERT INTO Tramites VALUES (20123456789, 3, 7, 'Tres', 'No', '03/05/2024')",
        "Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Tramitar, det_SupRel, det_Nomen, Id_EstadoC, Id_EstadoP) "
        "Values (20123456789, 1, 1, True, 120.5, 'A-1', 1, 2)",
        "Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Tramitar, Id_EstadoC, Id_EstadoP) Values (20123456789, 1, 2, False, 2, 1)",
        "Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, Id_EstadoC, Id_EstadoP) Values (20123456789, 2, 3, 1, 1)",
        "INSERT INTO Estados VALUES (1, 'Bueno')",
        "INSERT INTO Estados VALUES (2, 'Malo')",
    });
    // The surnames go in unsorted so that the Order by case proves the collation. Case is ignored,
    // Ñ is a letter of its own between N and O, and an accented vowel only breaks ties: Nuñez
    // comes before Núñez, yet álvarez comes before ana because l precedes n.
    for (const char* a : {"Zapata", "Oliva", "Ñandú", "Núñez", "Nuñez", "ana", "álvarez"})
      base_.Ejecutar("Insert Into Titulares (tit_Apellido) Values (?)", {QString::fromUtf8(a)});
  }

  // Rows as "a|b;c|d", values as the engine shows them.
  QString filas(const QString& sql) {
    // An empty result gives an empty string, which is what the cases with no matching row expect.
    // Dates are cut to the day, so a time of day has to be checked through crudo instead.
    auto rs = base_.AbrirRecordset(sql, dbOpenSnapshot);
    QStringList out;
    for (; !rs->EOF_(); rs->MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs->FieldCount(); ++i) {
        QVariant v = rs->Value(i);
        // Null arrives as an invalid QVariant and must be caught first: toString would turn it
        // into an empty text, and the case 'Null & Null' could not be told from ''.
        if (!v.isValid()) f << "Null";
        else if (v.typeId() == QMetaType::QDateTime) f << v.toDateTime().toString("yyyy-MM-dd");
        else if (v.typeId() == QMetaType::Bool) f << (v.toBool() ? "True" : "False");
        else f << v.toString();
      }
      out << f.join('|');
    }
    return out.join(';');
  }
  // Takes the names from the fields alone and never moves through the rows, so a query gives its
  // names whether or not it finds anything.
  QStringList nombres(const QString& sql) {
    auto rs = base_.AbrirRecordset(sql, dbOpenSnapshot);
    QStringList r;
    for (int i = 0; i < rs->FieldCount(); ++i) r << rs->Field(i).Name;
    return r;
  }
  // Returns the first column of the first row under SQLite's own storage type, with no conversion
  // by the engine layer: a yes/no shows as -1 or 0 and a date as its text. A NULL, a blob or no
  // row at all gives an invalid QVariant.
  QVariant crudo(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(base_.Handle(), sql, -1, &st, nullptr);
    QVariant r;
    if (sqlite3_step(st) == SQLITE_ROW) {
      if (sqlite3_column_type(st, 0) == SQLITE_TEXT) r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      else if (sqlite3_column_type(st, 0) == SQLITE_INTEGER) r = qlonglong(sqlite3_column_int64(st, 0));
      else if (sqlite3_column_type(st, 0) == SQLITE_FLOAT) r = sqlite3_column_double(st, 0);
    }
    // Finalizing comes after the value is taken, since the text pointer belongs to the statement
    // and fromUtf8 has copied it by now. It also ends the read, so later writes on the shared
    // connection are not held up.
    sqlite3_finalize(st);
    return r;
  }
};

TEST_F(SqlJetTest, ConsultasDevuelvenLasFilasDelMotor) {
  struct Caso {
    const char* sql;
    const char* filas;
  } casos[] = {
      {"Select tra_Aclara & ' - ' & Id_Tramite As x From Tramites Where Id_Tramite = 1", "Uno - 1"},
      {"Select 'a' & Null & 'b', Null & Null", "ab|Null"},
      {"Select 'N' & 1 + 2", "N3"},  // & binds looser than +
      {"Select count(*) As Conta from TramitesDetalle where true", "3"},
      {"Select * From Tramites Where False", ""},
      {"select Id_Tramite from Tramites where Not Id_Tramite = 2 Order by Id_Tramite", "1;3"},
      {"Select DISTINCT(Id_Tramite) From TramitesDetalle Order by Id_Tramite", "1;2"},
      {"Select distinct Id_Tipo From Tramites Order by 1", "3;7"},
      {"Select tra_Aclara From Tramites Where tra_Fecha = #2024/05/02#", "Dos"},
      {"Select tra_Aclara From Tramites Where tra_Fecha = #05/03/2024#", "Tres"},  // month first between #
      {"Select tra_Aclara From Tramites Where tra_Fecha > #2024-05-01# Order by tra_Fecha", "Dos;Tres"},
      {"Select tra_Aclara From Tramites Where tra_Aclara Like 'u*'", "Uno"},
      {"Select tra_Aclara From Tramites Where tra_Aclara Like 'D?s' Or tra_Aclara Like 'T[a-r]es'", "Dos;Tres"},
      {"Select det_Nomen From TramitesDetalle Where det_Nomen Like 'A-#'", "A-1"},
      {"Select det_Nomen From TramitesDetalle Where det_Nomen Like 'A-%'", ""},  // % is no wildcard here
      {"Select tra_Aclara From Tramites Where tra_Aclara = 'DOS'", "Dos"},
      {"Select TOP 2 Id_Tramite From Tramites Order by Id_Tramite DESC", "3;2"},
      {"Select [tra_Aclara] From [Tramites] Where [Id_Tramite] = 2", "Dos"},
      {"Select t.tra_Aclara, d.Id_Ordinal From Tramites AS t, TramitesDetalle d Where t.Id_Tramite = d.Id_Tramite "
       "And t.Cuit = d.Cuit Order by d.Id_Ordinal",
       "Uno|1;Uno|2;Dos|3"},
      {"Select t.tra_Aclara, e.est_Descr From (Tramites t INNER JOIN TramitesDetalle d ON t.Id_Tramite = d.Id_Tramite) "
       "INNER JOIN Estados e ON d.Id_EstadoC = e.Id_Estado Where d.Id_Ordinal = 2",
       "Uno|Malo"},
      {"Select iif(det_Tramitar,'Si','No'), det_Tramitar, Nz(det_SupRel, 0) From TramitesDetalle Order by Id_Ordinal",
       "Si|True|120.5;No|False|0;No|False|0"},
      {"Select Mid('abcdef',2,3), Left('abc',2), Right('abc',2), Len('abcd'), InStr('abcabc','C'), InStr(3, 'abcabc', 'a')",
       "bcd|ab|bc|4|3|4"},
      {"Select UCase('ñu'), LCase('B'), Trim('  x  '), Val('12.5abc'), Val(' 1 2 '), Val('x')", "ÑU|b|x|12.5|12|0"},
      {"Select CStr(20123456789), CLng(2.5), CLng(3.5), CInt('7'), CDbl('1.5'), Int(-2.5), 7/2, 7 \\ 2, 7 Mod 3",
       "20123456789|2|4|7|1.5|-3|3.5|3|1"},
      {"Select Format(tra_Fecha, 'dd/mm/yyyy'), Day(tra_Fecha), Month(tra_Fecha), Year(tra_Fecha), Format(5, '000'), "
       "Format(1234.5, '#,##0.00') From Tramites Where Id_Tramite = 3",
       "03/05/2024|3|5|2024|005|1,234.50"},
      {"Select CDate('2024/06/30'), Format(CDate('30/06/2024'), 'yyyymmdd')", "2024-06-30|20240630"},
      {"Select Id_Tramite From Tramites Where Id_Tramite Between 2 And 3 And Id_Tipo In (3, 7) Order by Id_Tramite", "2;3"},
      {"Select Id_Tramite From Tramites Where tra_Aclara Is Not Null And Id_Tramite In (Select Id_Tramite From "
       "TramitesDetalle Where det_Tramitar = True)",
       "1"},
      {"Select max(Id_Tramite) as maximo FROM Tramites Where Cuit = 20123456789", "3"},
      {"Select tit_Apellido From Titulares Order by tit_Apellido", "álvarez;ana;Nuñez;Núñez;Ñandú;Oliva;Zapata"},
      {"Select *,iif(det_Tramitar,'Sí','No') as Inconsis From TramitesDetalle Where Id_Ordinal = 1",
       "20123456789|1|1|True|120.5|A-1|1|2|Sí"},
      {"SELECT '912' AS 'tipo', Id_Ordinal AS 'orden' FROM TramitesDetalle Where Id_Ordinal = 2", "912|2"},
      {"SELECT distinct(b.est_Descr), a.Id_Tramite FROM TramitesDetalle AS a, Estados AS b Where a.Id_EstadoC = b.Id_Estado "
       "Order by a.Id_Tramite, b.est_Descr",
       "Bueno|1;Malo|1;Bueno|2"},
      {"Select Id_Ordinal As orden From TramitesDetalle Order by orden DESC", "3;2;1"},
      {"Select Id_Tramite From Tramites Where Id_Tramite = 1 Union Select Id_Ordinal From TramitesDetalle Where Id_Ordinal = 3 "
       "Order by 1",
       "1;3"},
  };
  for (auto& c : casos) {
    // The try sits inside the loop so that a refused statement is reported with its number and
    // text while the remaining cases still run.
    try {
      EXPECT_EQ(filas(QString::fromUtf8(c.sql)), QString::fromUtf8(c.filas)) << c.sql;
    } catch (const ErrorJet& e) {
      ADD_FAILURE() << c.sql << " -> " << e.Number() << " " << e.Description().toStdString();
    }
  }
}

TEST_F(SqlJetTest, NombresYTiposDeLosCampos) {
  // An alias written in single quotes keeps the quotes as part of the field name, so code looking
  // the field up must include them. The second alias also runs straight into FROM with no blank
  // between.
  EXPECT_EQ(nombres("SELECT iif(det_Tramitar,'S','N') AS 'esBaldio', det_SupRel AS 'superficieRelevada/Null'FROM TramitesDetalle"),
            QStringList({"'esBaldio'", "'superficieRelevada/Null'"}));
  QStringList n = nombres(
      "Select d.*, e.est_Descr, s.est_Descr, iif(d.det_Tramitar,'Si','No') As aTramitar From TramitesDetalle d, Estados e, Estados s "
      "Where d.Id_EstadoC = e.Id_Estado And d.Id_EstadoP = s.Id_Estado");
  // Only the last three names are compared, whatever number of fields d.* expands to. est_Descr
  // occurs twice in the result, so both keep their table alias; Cuit occurs once and loses its
  // own.
  EXPECT_EQ(n.mid(n.size() - 3), QStringList({"e.est_Descr", "s.est_Descr", "aTramitar"}));
  EXPECT_EQ(n.first(), "Cuit");
  // Unnamed expressions are numbered from 1000 by their order among such expressions, not by
  // column: the second column is Expr1000 and the third Expr1001.
  EXPECT_EQ(nombres("Select distinct(b.est_Descr), Id_Tramite + 1, Len('x') From Estados b, Tramites"),
            QStringList({"est_Descr", "Expr1000", "Expr1001"}));

  auto rs = base_.AbrirRecordset("Select d.det_Tramitar, d.det_Nomen, d.det_SupRel, t.tra_Fecha, t.Id_Tramite, 'x' & 'y' AS c "
                                 "From TramitesDetalle d, Tramites t Where d.Id_Tramite = t.Id_Tramite",
                                 dbOpenSnapshot);
  // A plain column reports its declared type even through a join. The last field has no column
  // behind it and takes Text from the & operator.
  std::vector<int> tipos;
  for (int i = 0; i < rs->FieldCount(); ++i) tipos.push_back(rs->Field(i).Type);
  EXPECT_EQ(tipos, (std::vector<int>{dbBoolean, dbText, dbDouble, dbDate, dbLong, dbText}));
  EXPECT_EQ(rs->Field(1).Size, 20);
  auto s = base_.AbrirRecordset("Select e.est_Descr, s.est_Descr From Estados e, Estados s Where e.Id_Estado = 1 And s.Id_Estado = 2");
  EXPECT_EQ(s->Value("e.est_Descr").toString(), "Bueno");
  EXPECT_EQ(s->Value("s.est_Descr").toString(), "Malo");
}

TEST_F(SqlJetTest, ValoresGuardadosComoElMotor) {
  // yes/no as -1/0, never Null
  EXPECT_EQ(crudo("SELECT det_Tramitar FROM TramitesDetalle WHERE Id_Ordinal = 1").toLongLong(), -1);
  EXPECT_EQ(crudo("SELECT det_Tramitar FROM TramitesDetalle WHERE Id_Ordinal = 3").toLongLong(), 0);
  // Row 1 held -1 until here, so reading 0 afterwards shows that the Null was turned into No
  // rather than ignored.
  base_.Ejecutar("Update TramitesDetalle Set det_Tramitar = Null Where Id_Ordinal = 1");
  EXPECT_EQ(crudo("SELECT det_Tramitar FROM TramitesDetalle WHERE Id_Ordinal = 1").toLongLong(), 0);
  base_.Ejecutar("Update TramitesDetalle Set det_Tramitar = ? Where Id_Ordinal = 1", {true});
  EXPECT_EQ(crudo("SELECT det_Tramitar FROM TramitesDetalle WHERE Id_Ordinal = 1").toLongLong(), -1);
  // dates from the windows' texts
  EXPECT_EQ(crudo("SELECT tra_Fecha FROM Tramites WHERE Id_Tramite = 3").toString(), "2024-05-03");
  // The text is read day first, and the time is kept: the stored form grows from a bare date to
  // one with hours, minutes and seconds.
  base_.Ejecutar("Update Tramites Set tra_Fecha = '30/06/2024 10:15' Where Id_Tramite = 3");
  EXPECT_EQ(crudo("SELECT tra_Fecha FROM Tramites WHERE Id_Tramite = 3").toString(), "2024-06-30 10:15:00");
  // a CUIT held as a Double, written into text: plain digits
  base_.Ejecutar("Insert Into Notas Select Cuit As nota From Tramites Where Id_Tramite = 1");
  base_.Ejecutar("Insert Into Notas (nota) Values (?)", {20123456789.0});
  base_.Ejecutar("Insert Into Notas (nota) Values (2.5)");
  EXPECT_EQ(filas("Select nota From Notas"), "20123456789;20123456789;2.5");
  EXPECT_EQ(filas("Select Cuit & '' From Tramites Where Id_Tramite = 1"), "20123456789");
  // the update of a text with &
  base_.Ejecutar("Update Tramites Set Id_Tipo=20, tra_Aclara=tra_Aclara & ' - Rec.Av.' Where Cuit=20123456789 And Id_Tramite=1");
  EXPECT_EQ(filas("Select tra_Aclara, Id_Tipo From Tramites Where Id_Tramite = 1"), "Uno - Rec.Av.|20");
}

// A value bound to a mark that goes straight into a Text or Memo field is
// stored as the field's per-row conversion stores it (the same value through
// an INSERT ... SELECT, which converts each row): type and bytes.
TEST_F(SqlJetTest, MarcaEnCampoDeTextoGuardaLoQueLaConversion) {
  correr({"CREATE TABLE Textos (n Long, t text(255), m memo)"});
  const QVariant valores[] = {true, false, 7, qlonglong(-3), 20123456789.0, 2.5, -0.1, 1e20, 9.5e15,
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                              QString("x"), QString::fromUtf8("ñandú"), QString(200, u'a'),
                              QDate(2024, 5, 3), QDateTime(QDate(2024, 5, 3), QTime(10, 15)), QByteArray("\x01b", 2),
                              QVariant(), 0.0};
  int n = 0;
  // Each value is written twice, under n by direct marks and under -n through the SELECT. Notas
  // must hold exactly one row while that SELECT runs, or it would insert none or several; hence
  // the insert before and the delete after.
  for (const QVariant& v : valores) {
    ++n;
    base_.Ejecutar("Insert Into Textos (n, t, m) Values (?, ?, ?)", {n, v, v});
    base_.Ejecutar("Insert Into Notas (nota) Values ('-')");
    base_.Ejecutar("Insert Into Textos (n, t, m) Select ? As n, ? As t, ? As m From Notas", {-n, v, v});
    base_.Ejecutar("Delete From Notas");
  }
  for (int i = 1; i <= n; ++i) {
    SCOPED_TRACE(valores[i - 1].toString().toStdString());
    for (const char* c : {"t", "m"}) {
      // quote plus typeof tells apart values that look alike: the number 7 gives 7integer, the
      // text gives '7'text. A NULL becomes the text NULLnull, so it is compared too instead of
      // coming back as an invalid QVariant.
      const QByteArray q = QByteArray("SELECT quote(") + c + ") || typeof(" + c + ") FROM Textos WHERE n = ";
      EXPECT_EQ(crudo((q + QByteArray::number(i)).constData()).toString().toStdString(),
                crudo((q + QByteArray::number(-i)).constData()).toString().toStdString())
          << c;
    }
  }
}

// A plain copy takes a text column into a text field as it stands; a copy
// whose rows are compared (DISTINCT, UNION) still compares the texts exactly.
TEST_F(SqlJetTest, CopiaDeTextosComparaLasFilasExactas) {
  // SetUp already stored 'ana'. The engine's = and Like ignore case, so both spellings match every
  // filter below, and a DISTINCT or UNION comparing the same way would keep only one of them.
  base_.Ejecutar("Insert Into Titulares (tit_Apellido) Values ('Ana')");
  const char* copias[] = {
      "Insert Into Notas Select tit_Apellido As nota From Titulares Where tit_Apellido Like 'ana'",
      "Insert Into Notas Select Distinct tit_Apellido As nota From Titulares Where tit_Apellido Like 'ana'",
      "Insert Into Notas Select tit_Apellido As nota From Titulares Where tit_Apellido = 'ana' "
      "Union Select tit_Apellido As nota From Titulares Where tit_Apellido = 'Ana'",
  };
  for (const char* c : copias) {
    base_.Ejecutar(c);
    // The = matches both spellings, so Asc picks out the capital: 'A' is 65 and 'a' is 97. The
    // count of 2 then shows that neither spelling was merged into the other.
    EXPECT_EQ(filas("Select nota From Notas Where nota = 'Ana' And Asc(nota) = 65"), "Ana") << c;
    EXPECT_EQ(filas("Select count(*) From Notas"), "2") << c;
    base_.Ejecutar("Delete From Notas");
  }
}

TEST_F(SqlJetTest, InsercionDesdeSelectPorNombres) {
  // The SELECT lists its columns in the reverse of the table's order, so the row only comes out
  // right if values are matched by alias; by position, 'Dos' would land in Id_Tramite.
  correr({"CREATE TABLE Copia (Id_Tramite Long, Cuit Double, tra_Aclara text(50))",
          "INSERT INTO Copia SELECT tra_Aclara AS tra_Aclara, Cuit AS Cuit, Id_Tramite AS Id_Tramite FROM Tramites Where Id_Tramite = 2"});
  EXPECT_EQ(filas("Select * From Copia"), "2|20123456789|Dos");
  // rows meeting an existing key are left out, the others go in
  correr({"Delete * From Tramites Where Id_Tramite = 3"});
  // Tramites 1 and 2 remain after the delete and become 3 and 4, both free keys, so two rows go
  // in. The statement reads the table it writes to, and the final list shows that the new rows
  // were not copied again.
  EXPECT_EQ(base_.Ejecutar("INSERT INTO Tramites SELECT Cuit, Id_Tramite + 2 AS Id_Tramite, Id_Tipo, tra_Aclara, tra_Final, tra_Fecha "
                           "FROM Tramites"),
            2);
  EXPECT_EQ(filas("Select Id_Tramite From Tramites Order by Id_Tramite"), "1;2;3;4");
  EXPECT_EQ(base_.Ejecutar("Delete From Tramites Where Id_Tramite > ?", {2}), 2);
}

TEST_F(SqlJetTest, ErroresConNumerosDelMotor) {
  struct Caso {
    const char* sql;
    int numero;
  } casos[] = {
      {"Select * From NoExiste", 3078},
      {"Delete * From NoExiste", 3078},
      {"Insert Into Estados (Id_Estado, est_Descr) Values (3, 'demasiado largo')", 3163},
      {"Insert Into Estados (Id_Estado, est_Descr) Values (1, 'Repetido')", 3022},
      {"Insert Into Estados (Id_Estado, est_Descr) Values (4, '')", 3315},
      {"Insert Into Estados (est_Descr) Values ('Sin clave')", 3314},
      {"CREATE TABLE Estados (x Long)", 3012},
      {"CREATE INDEX PrimaryKey ON Estados (est_Descr)", 3012},
      {"alter table Estados add column est_Descr text(5)", 3012},
      {"Select From Where", 3075},
      {"Select Id_Tramite From Tramites Where NoCampo = 1", 3061},
  };
  // The numbers follow from the SetUp tables: est_Descr holds 10 characters, Id_Estado 1 is taken
  // and Id_Estado is NOT NULL. One number, 3012, covers an existing table, index or column.
  for (auto& c : casos) EXPECT_EQ(numeroError(c.sql), c.numero) << c.sql;
  // Opening a selection without rows is no error; only moving to its first row is. FAIL returns
  // from the test rather than throwing, so the catch cannot hide it.
  auto rs = base_.AbrirRecordset("Select * From Estados Where False");
  try {
    rs->MoveFirst();
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3021);
  }
  try {
    base_.AbrirRecordset("Select * From NoExiste");
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3078);
    EXPECT_TRUE(e.Description().contains("NoExiste"));
  }
}

// Both pairs of calls share one nesting count. Undoing the inner level drops 6 but keeps 5 from
// the outer one; 7 is confirmed inside and becomes final with the outer commit, which leaves 1, 2,
// 5 and 7. The later Rollback brings back all four deleted rows.
TEST_F(SqlJetTest, TransaccionesAnidadas) {
  base_.BeginTrans();
  base_.Ejecutar("Insert Into Estados Values (5, 'Cinco')");
  base_.IniciarTransaccion();
  base_.Ejecutar("Insert Into Estados Values (6, 'Seis')");
  EXPECT_EQ(base_.NivelTransaccion(), 2);
  base_.DeshacerTransaccion();
  base_.IniciarTransaccion();
  base_.Ejecutar("Insert Into Estados Values (7, 'Siete')");
  base_.ConfirmarTransaccion();
  base_.CommitTrans();
  EXPECT_EQ(filas("Select Id_Estado From Estados Order by Id_Estado"), "1;2;5;7");
  base_.BeginTrans();
  base_.Ejecutar("Delete * From Estados");
  base_.Rollback();
  EXPECT_EQ(filas("Select count(*) From Estados"), "4");
  EXPECT_EQ(numeroError("x"), 3075);
  // Every transaction above has been closed by now, and the refused statement opened none, so this
  // commit has no level to close and must raise an error.
  try {
    base_.CommitTrans();
    FAIL();
  } catch (const ErrorJet& e) {
    EXPECT_EQ(e.Number(), 3034);
  }
}

}  // namespace
}  // namespace kvx::db::pruebas
