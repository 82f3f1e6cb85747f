// The files as any SQLite tool sees them: the stored schema uses only SQLite's
// own collations while the layer keeps the engine's text order and keys; a
// file of an earlier build is converted; a full disk keeps what was there.

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include "BaseTest.h"
#include "platform/db/Funciones.h"
#include "platform/prueba/DiscoLleno.h"

namespace kvx::db::pruebas {
namespace {

QString Crudo(const QString& archivo, const char* sql, bool conFunciones = false) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (conFunciones) RegistrarFunciones(db);
  sqlite3_stmt* st = nullptr;
  QStringList filas;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) filas << QString::fromUtf8(sqlite3_errmsg(db));
  while (st && sqlite3_step(st) == SQLITE_ROW) filas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return filas.join(';');
}

class Colacion : public BaseTemporal {
 protected:
  QString filas(const QString& sql) {
    auto rs = base_.AbrirRecordset(sql, dbOpenSnapshot);
    QStringList out;
    for (; !rs->EOF_(); rs->MoveNext()) out << rs->Value(0).toString();
    return out.join(';');
  }
  // Replaces the test's file by one written straight through SQLite, as an
  // earlier build wrote it (its statements may name the program's collation).
  void ArchivoAnterior(const char* sql) {
    base_.Cerrar();
    QFile::remove(archivo_);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(archivo_).constData(), &db);
    RegistrarFunciones(db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

TEST_F(Colacion, ElEsquemaGuardadoNoNombraColacionesPropiasYElMotorOrdenaYComparaIgual) {
  correr({"CREATE TABLE Titulares (tit_Apellido text(40), tit_Orden Long)",
          "CREATE TABLE Claves (cla_Codigo text(20), cla_Nro Long)",
          "CREATE UNIQUE INDEX PrimaryKey ON Claves (cla_Codigo) WITH PRIMARY"});
  int i = 0;
  for (const char* a : {"Zapata", "Oliva", "Ñandú", "Núñez", "Nuñez", "ana", "álvarez", "ÑANDÚ"})
    base_.Ejecutar("Insert Into Titulares (tit_Apellido, tit_Orden) Values (?, ?)", {QString::fromUtf8(a), ++i});
  EXPECT_EQ(Crudo(archivo_, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%JETTEXT%'"), "0");
  // no collation of ours is needed to check or sort the file
  EXPECT_EQ(Crudo(archivo_, "PRAGMA integrity_check"), "ok");

  struct Caso {
    const char* sql;
    const char* filas;
  } casos[] = {
      {"Select tit_Apellido From Titulares Where tit_Apellido <> 'ÑANDÚ' Order by tit_Apellido",
       "álvarez;ana;Nuñez;Núñez;Oliva;Zapata"},
      {"Select tit_Orden From Titulares Where tit_Apellido = 'ñandú' Order by tit_Orden", "3;8"},  // case, also of Ñ
      {"Select tit_Apellido From Titulares Where tit_Apellido = 'NUÑEZ'", "Nuñez"},              // the accent counts
      {"Select tit_Apellido From Titulares Where tit_Apellido Between 'A' And 'B' Order by tit_Apellido", "álvarez;ana"},
      {"Select tit_Apellido From Titulares Where tit_Apellido > 'o' Order by 1", "Oliva;Zapata"},  // ñ before o
      {"Select tit_Apellido From Titulares Where tit_Apellido In ('ANA', 'ZAPATA') Order by 1", "ana;Zapata"},
      {"Select Count(*) From Titulares Group By tit_Apellido Having Count(*) > 1", "2"},
      {"Select t.tit_Orden From Titulares t Where t.tit_Apellido = 'ZAPATA'", "1"},
  };
  for (auto& c : casos) EXPECT_EQ(filas(QString::fromUtf8(c.sql)), QString::fromUtf8(c.filas)) << c.sql;

  // the keys refuse what the engine's refuse, and only that
  base_.Ejecutar("Insert Into Claves Values ('Ñandú', 1)");
  base_.Ejecutar("Insert Into Claves Values ('abc', 2)");
  base_.Ejecutar("Insert Into Claves Values ('Nuñez', 3)");
  EXPECT_EQ(numeroError("Insert Into Claves Values ('ÑANDÚ', 4)"), 3022);
  EXPECT_EQ(numeroError("Insert Into Claves Values ('ABC', 5)"), 3022);
  EXPECT_EQ(numeroError("Insert Into Claves Values (?, 6)", {QString::fromUtf8("Núñez")}), 0);
  EXPECT_EQ(numeroError("Update Claves Set cla_Codigo = 'ñandÚ' Where cla_Nro = 3"), 3022);
  EXPECT_EQ(numeroError("Update Claves Set cla_Nro = 9 Where cla_Codigo = 'ñandú'"), 0);
  EXPECT_EQ(filas("Select cla_Codigo From Claves Order by cla_Codigo"), QString::fromUtf8("abc;Nuñez;Núñez;Ñandú"));
}

TEST_F(Colacion, UnArchivoDeUnaVersionAnteriorSeConvierteConSusFilas) {
  // the text columns of an earlier build declared the program's own collation
  ASSERT_NO_FATAL_FAILURE(ArchivoAnterior(
      "CREATE TABLE Titulares (tit_Apellido TEXT(40) COLLATE JETTEXT CONSTRAINT kvx_sz_tit_Apellido CHECK "
      "(length(tit_Apellido) <= 40), tit_Nota LONGTEXT COLLATE JETTEXT, Id LONG NOT NULL);"
      "CREATE UNIQUE INDEX \"Titulares.PrimaryKey#PR\" ON Titulares (Id);"
      "CREATE INDEX \"Titulares.Apellido\" ON Titulares (tit_Apellido);"
      "INSERT INTO Titulares VALUES ('Zapata', 'z', 1), ('Ñandú', NULL, 2), ('álvarez', 'a', 3), ('Nuñez', 'n', 4);"));
  EXPECT_NE(Crudo(archivo_, "PRAGMA integrity_check"), "ok");  // no other tool could check it

  base_.Abrir(archivo_, {}, true);  // read-only: left as it is
  EXPECT_EQ(filas("Select tit_Apellido From Titulares Order by tit_Apellido"), QString::fromUtf8("álvarez;Nuñez;Ñandú;Zapata"));
  base_.Cerrar();
  EXPECT_EQ(Crudo(archivo_, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%JETTEXT%'"), "1");

  base_.Abrir(archivo_);
  EXPECT_EQ(filas("Select tit_Apellido & '|' & Nz(tit_Nota, 'Null') & '|' & Id From Titulares Order by tit_Apellido"),
            QString::fromUtf8("álvarez|a|3;Nuñez|n|4;Ñandú|Null|2;Zapata|z|1"));
  EXPECT_EQ(numeroError("Insert Into Titulares (tit_Apellido, Id) Values ('Otro', 2)"), 3022);  // the key came back
  EXPECT_EQ(numeroError("Insert Into Titulares (tit_Apellido) Values ('Sin clave')"), 3058);
  auto def = base_.TableDefs().Item("Titulares");
  EXPECT_EQ(def.Fields.size(), 3u);
  EXPECT_NE(def.Indice("Apellido"), nullptr);
  base_.Cerrar();
  EXPECT_EQ(Crudo(archivo_, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%JETTEXT%'"), "0");
  EXPECT_EQ(Crudo(archivo_, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Crudo(archivo_, "SELECT count(*) FROM Titulares"), "4");
}

// The collation is found in any letter case, and a file with it gets its key
// guards after the conversion, on the definitions the conversion left.
TEST_F(Colacion, LaColacionEnCualquierLetraSeConvierteYLaClaveQuedaGuardada) {
  ASSERT_NO_FATAL_FAILURE(ArchivoAnterior(
      "CREATE TABLE Notas (n_Texto TEXT(20) collate JetText, Id LONG);"
      "CREATE UNIQUE INDEX \"Notas.PrimaryKey#PR\" ON Notas (Id);"
      "INSERT INTO Notas VALUES ('b', 1), ('A', 2);"));
  base_.Abrir(archivo_);
  EXPECT_EQ(filas("Select n_Texto From Notas Order by n_Texto"), QString("A;b"));
  EXPECT_EQ(numeroError("Insert Into Notas (n_Texto) Values ('Sin clave')"), 3058);
  base_.Cerrar();
  EXPECT_EQ(Crudo(archivo_, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%JETTEXT%'"), "0");
  EXPECT_EQ(Crudo(archivo_, "PRAGMA integrity_check"), "ok");
}

// The collation SQLite calls answers byte by byte while both texts are plain
// ASCII, and hands over to CompararTextoJet at the first other character: both
// must order every pair alike.
TEST(ColacionRegistrada, OrdenaComoCompararTextoJet) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  RegistrarFunciones(db);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT CASE WHEN ?1 = ?2 COLLATE JETTEXT THEN 0 WHEN ?1 < ?2 COLLATE JETTEXT THEN -1 ELSE 1 END",
                               -1, &st, nullptr),
            SQLITE_OK);
  const char* pares[][2] = {
      {"abc", "ABC"},     {"abc", "abd"},      {"ab", "abc"},      {"", "a"},          {"Zeta", "[x"},  // '[' between Z and a
      {"a_b", "aB"},      {"10", "9"},         {"ab", "abé"},      {"abé", "abe"},     {"abé", "abf"},
      {"Ñandú", "nandu"}, {"ñ", "o"},          {"ñ", "n"},         {"Núñez", "Nuñez"}, {"álvarez", "ana"},
      {"ÁLVAREZ", "álvarez"}, {"çedilla", "cz"}, {"x ñ", "x n"},    {"año", "AÑO"},     {"ü", "u"},
  };
  for (auto& p : pares) {
    const QString a = QString::fromUtf8(p[0]), b = QString::fromUtf8(p[1]);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      const QString& x = vuelta ? b : a;
      const QString& y = vuelta ? a : b;
      const QByteArray x8 = x.toUtf8(), y8 = y.toUtf8();
      sqlite3_bind_text(st, 1, x8.constData(), x8.size(), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, y8.constData(), y8.size(), SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      const int esperado = CompararTextoJet(x, y);
      EXPECT_EQ(sqlite3_column_int(st, 0), esperado < 0 ? -1 : esperado > 0 ? 1 : 0) << p[0] << " / " << p[1] << " " << vuelta;
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// A text compared with a bound value: the engine ignores the case of every
// letter and weighs accents, spaces and length. Written for a column no index
// holds (t_Libre) and for an indexed one (t_Clave), the equality answers as
// the form that served both before: the column under its own NOCASE against
// the value and each of its other spellings (jet_variantes), Null included.
class ValorLigado : public Colacion {
 protected:
  void SetUp() override {
    Colacion::SetUp();
    // as the layer declares text fields, an empty text allowed
    ASSERT_NO_FATAL_FAILURE(ArchivoAnterior(
        "CREATE TABLE Textos (t_Libre TEXT(40) COLLATE NOCASE, t_Clave TEXT(40) COLLATE NOCASE, t_Orden LONG);"
        "CREATE INDEX \"Textos.Clave\" ON Textos (t_Clave);"));
    base_.Abrir(archivo_);
    for (size_t i = 0; i < std::size(kGuardados); ++i) {
      const QVariant v = kGuardados[i] ? QVariant(QString::fromUtf8(kGuardados[i])) : QVariant();
      base_.Ejecutar("Insert Into Textos (t_Libre, t_Clave, t_Orden) Values (?, ?, ?)", {v, v, int(i + 1)});
    }
  }
  // The rows' orders the layer selects for the condition, in order.
  QString donde(const QString& condicion, const QVariant& valor) {
    auto rs = base_.AbrirRecordset("Select t_Orden From Textos Where " + condicion + " Order By t_Orden", dbOpenSnapshot, {valor});
    QStringList out;
    for (; !rs->EOF_(); rs->MoveNext()) out << rs->Value(0).toString();
    return out.join(';');
  }
  // The same through SQLite alone, the condition written as it was before.
  QString antes(const char* condicion, const QVariant& valor) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivo_).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    RegistrarFunciones(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT t_Orden FROM Textos WHERE ") + condicion + " ORDER BY t_Orden";
    QStringList out;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) out << QString::fromUtf8(sqlite3_errmsg(db));
    if (valor.typeId() == QMetaType::QString) {
      const QByteArray t = valor.toString().toUtf8();
      sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    } else if (valor.typeId() == QMetaType::Int) {
      sqlite3_bind_int(st, 1, valor.toInt());
    } else if (valor.typeId() == QMetaType::Double) {
      sqlite3_bind_double(st, 1, valor.toDouble());
    }
    while (st && sqlite3_step(st) == SQLITE_ROW) out << QString::number(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return out.join(';');
  }
  static constexpr const char* kGuardados[] = {
      "abc", "ABC", "abc ", " abc", "", nullptr, "Ñandú", "ÑANDÚ", "ñandú", "nandu", "Núñez", "Nuñez", "5",
      "K", "\u212A",  // the Kelvin sign, whose lower case is an ASCII k
      "straße", "STRASSE", "áéíóúñáéíóúñ", "ÁÉÍÓÚÑÁÉÍÓÚÑ", "ÁéÍóÚñÁéÍóÚñ", "€uro", "€URO"};
};

TEST_F(ValorLigado, ConYSinIndiceResponde) {
  struct Caso {
    QVariant valor;
    const char* iguales;  // the rows "=" selects
  } casos[] = {
      {QString("ABC"), "1;2"},                            // ASCII case, not the spaces
      {QString("abc "), "3"},                             // a trailing space counts
      {QString(""), "5"},                                 // empty is not Null
      {QVariant(), ""},                                   // Null equals nothing
      {QString::fromUtf8("ñandú"), "7;8;9"},              // case of Ñ and Ú too
      {QString::fromUtf8("NUÑEZ"), "12"},                 // the accent counts
      {5, ""},                                            // a number is not a text
      {5.5, ""},
      {QString("k"), "14"},                               // the Kelvin sign is not found by a k
      {QString::fromUtf8("\u212A"), "14;15"},             // but finds it
      {QString::fromUtf8("STRAßE"), "16"},                // ß has no other case
      {QString("strasse"), "17"},
      {QString::fromUtf8("ÁÉÍÓÚÑÁÉÍÓÚÑ"), "18;19"},       // past ten such letters, all lower or upper
      {QString::fromUtf8("€URO"), "21;22"},               // € has no case
  };
  for (const auto& c : casos) {
    const QString que = c.valor.isValid() ? c.valor.toString() : QString("Null");
    for (const char* columna : {"t_Libre", "t_Clave"}) {
      const QString col = QString::fromLatin1(columna);
      EXPECT_EQ(donde(col + " = ?", c.valor), QString::fromLatin1(c.iguales)) << columna << " = " << que.toStdString();
      EXPECT_EQ(donde("? = " + col, c.valor), QString::fromLatin1(c.iguales)) << "? = " << columna;
    }
  }
  // Every stored text, a number, Null and the cases above against both
  // columns, with "=" and "<>", as the form before answered them.
  std::vector<QVariant> valores{QVariant(), 5, 5.5};
  for (const char* g : kGuardados)
    if (g) valores.push_back(QString::fromUtf8(g));
  for (const auto& c : casos) valores.push_back(c.valor);
  for (const QVariant& v : valores) {
    const QString que = v.isValid() ? v.toString() : QString("Null");
    for (const char* columna : {"t_Libre", "t_Clave"}) {
      const QByteArray col(columna);
      const QByteArray en = col + " IN (SELECT ?1 UNION ALL SELECT value FROM json_each(jet_variantes(?1)))";
      EXPECT_EQ(donde(col + " = ?", v), antes(en.constData(), v)) << columna << " = " << que.toStdString();
      EXPECT_EQ(donde(col + " <> ?", v), antes(("NOT " + en).constData(), v)) << columna << " <> " << que.toStdString();
      EXPECT_EQ(donde("Not (" + col + " = ?)", v), antes(("NOT " + en).constData(), v)) << "Not " << columna;
    }
  }
}

// Counts the calls of jet_variantes on the layer's connection (answering no
// other spelling: the values counted are ASCII).
void ContarVariantes(sqlite3_context* c, int, sqlite3_value**) {
  ++*static_cast<int*>(sqlite3_user_data(c));
  sqlite3_result_text(c, "[]", 2, SQLITE_STATIC);
}

// On a column no index holds, an ASCII value (nearly every value a window
// binds) is compared once a row: its other spellings are not made and no
// temporary index of them is searched at every row.
TEST_F(ValorLigado, SinIndiceUnValorAsciiNoBuscaOtrasGrafias) {
  int llamadas = 0;
  ASSERT_EQ(sqlite3_create_function_v2(base_.Handle(), "jet_variantes", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &llamadas,
                                       ContarVariantes, nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(donde("t_Libre = ? And t_Orden > 0", QString("ABC")), "1;2");
  EXPECT_EQ(donde("t_Libre <> ?", QString("ABC")), "3;4;5;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22");
  EXPECT_EQ(llamadas, 0);
  donde("t_Libre = ?", QString::fromUtf8("ñandú"));
  EXPECT_EQ(llamadas, 1);  // once for the run, not once a row
}

// A file that still names the program's collation (never opened for writing
// since an earlier build) compacts like any other: its rows, its keys in the
// engine's order, and a full check with that order afterwards.
TEST_F(Colacion, UnArchivoQueAunNombraLaColacionPropiaSeCompacta) {
  ASSERT_NO_FATAL_FAILURE(ArchivoAnterior(
      "CREATE TABLE Titulares (tit_Apellido TEXT(40) COLLATE JETTEXT, Id LONG NOT NULL);"
      "CREATE UNIQUE INDEX \"Titulares.PrimaryKey#PR\" ON Titulares (Id);"
      "CREATE INDEX \"Titulares.Apellido\" ON Titulares (tit_Apellido);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO Titulares SELECT CASE i % 4 WHEN 0 THEN 'Ñandú ' WHEN 1 THEN 'nandu ' WHEN 2 THEN 'Oliva ' ELSE 'álvarez ' END || i, i FROM n;"
      "DELETE FROM Titulares WHERE Id % 3 = 0;"));
  const qint64 antes = QFileInfo(archivo_).size();
  CBaseDatos::CompactarBase(archivo_, archivo_);
  EXPECT_LT(QFileInfo(archivo_).size(), antes);
  EXPECT_EQ(Crudo(archivo_, "PRAGMA integrity_check", true), "ok");
  EXPECT_EQ(Crudo(archivo_, "SELECT count(*) FROM Titulares", true), "2000");
  EXPECT_EQ(Crudo(archivo_, "SELECT tit_Apellido FROM Titulares INDEXED BY \"Titulares.Apellido\" "
                            "WHERE tit_Apellido > 'NANDU 999' ORDER BY tit_Apellido LIMIT 2", true),
            QString::fromUtf8("Ñandú 100;Ñandú 1000"));  // ñ after n, case aside
  EXPECT_EQ(Crudo(archivo_, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%JETTEXT%'"), "1");
}

// Everything a file holds as SQLite reads it: its header values, every
// definition of sqlite_master and every row of every table in rowid order,
// each value with its storage class and exact bytes.
QStringList Contenido(const QString& archivo) {
  QStringList out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {"no abre"};
  auto filas = [&](const QString& sql, bool valores) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
      out << QString::fromUtf8(sqlite3_errmsg(db));
      return QStringList();
    }
    QStringList primeras;
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList f;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const int tipo = sqlite3_column_type(st, c);
        const QByteArray b(reinterpret_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
        f << QString::number(tipo) + ":" + QString::fromLatin1(b.toHex());
      }
      if (!valores) primeras << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      out << f.join(',');
    }
    sqlite3_finalize(st);
    return primeras;
  };
  for (const char* p : {"user_version", "application_id", "page_size", "encoding", "auto_vacuum", "freelist_count"})
    filas(QStringLiteral("PRAGMA %1").arg(p), true);
  const QStringList tablas =
      filas("SELECT name, type, tbl_name, sql FROM sqlite_master ORDER BY type, name", false);
  for (const QString& t : tablas) {
    sqlite3_stmt* st = nullptr;
    const QByteArray q = "SELECT type FROM sqlite_master WHERE name = ?";
    sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, t.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    const bool tabla = sqlite3_step(st) == SQLITE_ROW && std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "table") == 0;
    sqlite3_finalize(st);
    if (tabla) {
      out << "tabla " + t;
      filas(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t), true);
    }
  }
  sqlite3_close_v2(db);
  return out;
}

// The exit's compaction leaves the file VACUUM INTO makes of it: the same
// definitions, rows and values, whatever the layer does around the copy.
TEST_F(Colacion, LaCompactacionDejaLoQueDejaVacuumInto) {
  CTableDef td = base_.CreateTableDef("Detalle");
  CField pda = td.CreateField("Pda", dbLong);
  pda.Required = true;
  td.Fields = {td.CreateField("Cuit", dbDouble), td.CreateField("Pdo", dbLong), pda, td.CreateField("Nom", dbText, 20),
               td.CreateField("Obs", dbMemo), td.CreateField("Fecha", dbDate), td.CreateField("Baja", dbBoolean)};
  CIndex pk = td.CreateIndex("PrimaryKey");
  pk.Fields = {"Cuit", "Pdo", "Pda"};
  pk.Primary = pk.Unique = true;
  CIndex nom = td.CreateIndex("Nom");
  nom.Fields = {"Nom"};
  td.Indexes = {pk, nom};
  base_.TableDefs().Append(td);
  correr({"CREATE TABLE Contada (Id Counter, Txt Text(10), CONSTRAINT PrimaryKey PRIMARY KEY (Id))"});
  base_.BeginTrans();
  for (int i = 1; i <= 3000; ++i) {
    base_.Ejecutar("Insert Into Detalle (Cuit, Pdo, Pda, Nom, Obs, Fecha, Baja) Values (?, ?, ?, ?, ?, ?, ?)",
                   {20123456786.0, i % 7, i, QString::fromUtf8("Ñandú %1").arg(i), i % 3 ? QVariant(QString(200, QChar('x'))) : QVariant(),
                    QDate(2024, 1 + i % 12, 1 + i % 28), i % 2 == 0});
    base_.Ejecutar("Insert Into Contada (Txt) Values (?)", {QString::number(i * 1.5)});
  }
  base_.CommitTrans();
  correr({"Delete From Detalle Where Pda Mod 3 = 0", "Delete From Contada Where Id Mod 5 = 0"});
  base_.Cerrar();
  // SQLite's own copy, from a plain connection
  const QString vacuum = ruta("Vacuum.mdb");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(archivo_).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray q = "VACUUM INTO '" + QFile::encodeName(vacuum) + "'";
    ASSERT_EQ(sqlite3_exec(db, q.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
  }
  const QStringList antes = Contenido(archivo_);
  CBaseDatos::CompactarBase(archivo_, archivo_);
  const QStringList compactado = Contenido(archivo_), copia = Contenido(vacuum);
  ASSERT_GT(compactado.size(), 4400);  // 2,000 + 2,400 rows kept
  EXPECT_TRUE(compactado == copia) << "the compacted file differs from VACUUM INTO's";
  EXPECT_EQ(antes.mid(6), compactado.mid(6));  // the same rows as before it (the free pages aside)
  EXPECT_EQ(QFileInfo(archivo_).size(), QFileInfo(vacuum).size());
}

// A save cut off half-way leaves its journal beside the file, and the file
// with pages of the unfinished save already written: the compaction copies
// what was last committed, as any opening would roll it back.
TEST(CompactarTrasUnCorte, CopiaLoUltimoConfirmado) {
  QTemporaryDir dir;
  const QString viva = dir.filePath("Viva.mdb"), caida = dir.filePath("KVX.mdb");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(viva).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE Notas (Id LONG, nota TEXT);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                         "INSERT INTO Notas SELECT i, 'confirmada' FROM n;"
                         "PRAGMA cache_size = 5; BEGIN;"
                         "UPDATE Notas SET nota = 'a medias ' || printf('%.200c', 'x');"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO Notas SELECT 1000 + i, printf('%.300c', 'y') FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  // the files as a crash at this moment leaves them: pages of the save already in the file
  ASSERT_TRUE(QFile::copy(viva, caida));
  ASSERT_TRUE(QFile::copy(viva + "-journal", caida + "-journal"));
  sqlite3_close(db);
  ASSERT_NE(Crudo(caida, "SELECT count(*) FROM Notas"), "500");  // a reader that cannot roll it back

  CBaseDatos::CompactarBase(caida, caida);
  EXPECT_FALSE(QFile::exists(caida + "-journal"));
  EXPECT_EQ(Crudo(caida, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Crudo(caida, "SELECT count(*) || ' ' || min(nota) || ' ' || max(nota) FROM Notas"), "500 confirmada confirmada");
}

// A disk that fills up on request: every write fails as a full disk's does.
TEST(DiscoLleno, UnGuardadoSinEspacioSeRechazaEnCastellanoYNoDejaNadaAMedias) {
  kvx::prueba::DiscoLleno disco;
  ASSERT_TRUE(disco.Registrado());
  QTemporaryDir dir;
  const QString archivo = dir.filePath("KVX.mdb");
  {
    CBaseDatos base;
    base.Abrir(archivo, {}, false, true);
    base.Ejecutar("CREATE TABLE Notas (Id Long CONSTRAINT PrimaryKey PRIMARY KEY, nota text(200))");
    base.Ejecutar("Insert Into Notas Values (1, 'antes')");
    disco.Llenar(true);
    // a save of several rows in one transaction, as a window saves
    base.BeginTrans();
    int numero = 0;
    QString texto;
    try {
      for (int i = 2; i < 400; ++i) base.Ejecutar("Insert Into Notas Values (?, ?)", {i, QString(150, u'x')});
      base.CommitTrans();
    } catch (const ErrorJet& e) {
      numero = e.Number();
      texto = e.Description();
      base.Rollback();
    }
    EXPECT_EQ(numero, 3026);
    EXPECT_TRUE(texto.startsWith("No hay suficiente espacio en el disco")) << texto.toStdString();
    EXPECT_EQ(base.NivelTransaccion(), 0);
    // a single statement outside a transaction
    try {
      base.Ejecutar("Update Notas Set nota = 'después' Where Id = 1");
      ADD_FAILURE() << "saved on a full disk";
    } catch (const ErrorJet& e) {
      EXPECT_EQ(e.Number(), 3026);
    }
    disco.Llenar(false);
    base.Cerrar();
  }
  disco.Quitar();
  EXPECT_EQ(Crudo(archivo, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Crudo(archivo, "SELECT Id || nota FROM Notas"), "1antes");
}

}  // namespace
}  // namespace kvx::db::pruebas
