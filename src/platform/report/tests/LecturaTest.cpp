// What a selection and a join become in the statements a run reads its tables
// with: formula → statement and bound values → the rows it reads. A
// statement may read rows the selection drops (the engine decides on them);
// it must never leave out one the selection keeps.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/CBaseDatos.h"
#include "platform/report/Formula.h"
#include "platform/report/Lectura.h"

using namespace kvx::report;
namespace db = kvx::db;

namespace {

const QList<ColumnaLeida> kColumnas = {{"Cuit", db::dbDouble}, {"Nro", db::dbLong},   {"Nombre", db::dbText},
                                       {"Alta", db::dbDate},   {"Activo", db::dbBoolean}};

// The value of Fila in the rows a statement reads, in order.
QList<int> Filas(db::CBaseDatos& b, const Lectura& l) {
  QList<int> filas;
  auto rs = b.AbrirRecordset(l.sql, db::dbOpenSnapshot, l.valores);
  for (; !rs->EOF_(); rs->MoveNext()) filas << rs->Value("Fila").toInt();
  return filas;
}

class Lecturas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    b_.Abrir(dir_.filePath("d.db"), {}, false, true);
    b_.Ejecutar("CREATE TABLE T (Cuit Double, Nro Long, Nombre Text(20), Alta DateTime, Activo Bit, Fila Long, "
                "CONSTRAINT PrimaryKey PRIMARY KEY (Cuit, Nro, Fila))");
    // Stored out of key order; row 6 keeps a Long that is not whole (2.6, read back as 3).
    struct { double cuit; double nro; const char* nombre; int fila; } filas[] = {
        {20, 3, "Ana", 1}, {20, 2, "ana", 2}, {30, 3, "Ana", 3}, {20, 3, "Luis", 4}, {20, 4, "Ana", 5}, {20, 2.6, "Eva", 6}};
    for (const auto& f : filas)
      b_.Ejecutar("INSERT INTO T (Cuit, Nro, Nombre, Alta, Activo, Fila) VALUES (?, ?, ?, '2024-01-02', True, ?)",
                  {f.cuit, f.nro, QString(f.nombre), f.fila});
  }
  QTemporaryDir dir_;
  db::CBaseDatos b_;
};

TEST_F(Lecturas, LoQueLaSeleccionExigeALaPrimeraTabla) {
  const QString todo = "SELECT * FROM [T] ORDER BY rowid";
  struct Caso {
    const char* formula;
    QString sql;
    QVariantList valores;
    QList<int> filas;
  } casos[] = {
      {"", todo, {}, {1, 2, 3, 4, 5, 6}},
      {"{T.Cuit} = 20 And {T.Nro} = 3", "SELECT * FROM [T] WHERE [Cuit] = ? AND [Nro] BETWEEN ? AND ? ORDER BY rowid",
       {20.0, 2.5, 3.5}, {1, 4, 6}},
      {"3 = {t.nro} and ({T.Cuit} = 20)", "SELECT * FROM [T] WHERE [Nro] BETWEEN ? AND ? AND [Cuit] = ? ORDER BY rowid",
       {2.5, 3.5, 20.0}, {1, 4, 6}},
      // a text reads every spelling of its case; the engine keeps only the exact one
      {"{T.Nombre} = 'ana'", "SELECT * FROM [T] WHERE [Nombre] = ? ORDER BY rowid", {"ana"}, {1, 2, 3, 5}},
      // what the statement cannot say reads the table whole, or what else the And requires
      {"{T.Cuit} = 20 Or {T.Nro} = 3", todo, {}, {1, 2, 3, 4, 5, 6}},
      {"Not {T.Cuit} = 20", todo, {}, {1, 2, 3, 4, 5, 6}},
      {"{T.Nro} >= 3 And {T.Cuit} = 30", "SELECT * FROM [T] WHERE [Cuit] = ? ORDER BY rowid", {30.0}, {3}},
      {"{T.Alta} = '2024-01-02' And {T.Activo} = -1 And {T.Nro} = {T.Fila}", todo, {}, {1, 2, 3, 4, 5, 6}},
      {"{U.Cuit} = 20", todo, {}, {1, 2, 3, 4, 5, 6}},  // another table's field
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formula);
    const Lectura l = LecturaPrincipal("T", kColumnas, Condicion::Analizar(c.formula));
    EXPECT_EQ(l.sql, c.sql);
    EXPECT_EQ(l.valores, c.valores);
    EXPECT_EQ(Filas(b_, l), c.filas);
  }
}

TEST_F(Lecturas, LoQueUnaUnionBusca) {
  const QString todo = "SELECT * FROM [T] ORDER BY rowid";
  struct Caso {
    const char* que;
    QList<QPair<QString, QVariantList>> claves;
    QString sql;
    QVariantList valores;
    QList<int> filas;
  } casos[] = {
      {"one key", {{"Cuit", {20}}, {"Nro", {3, 3}}},
       "SELECT * FROM [T] WHERE [Cuit] = ? AND [Nro] BETWEEN ? AND ? ORDER BY rowid", {20.0, 2.5, 3.5}, {1, 4, 6}},
      {"a range of keys", {{"Cuit", {30.0, 20.0}}, {"Nro", {2, 4}}},
       "SELECT * FROM [T] WHERE [Cuit] BETWEEN ? AND ? AND [Nro] BETWEEN ? AND ? ORDER BY rowid", {20.0, 30.0, 1.5, 4.5},
       {1, 2, 3, 4, 5, 6}},
      // texts, dates and Yes/No compare as the engine does, so they add nothing
      {"a text", {{"Nombre", {"ana"}}, {"Cuit", {30}}}, "SELECT * FROM [T] WHERE [Cuit] = ? ORDER BY rowid", {30.0}, {3}},
      {"a number as text", {{"Cuit", {"20"}}}, todo, {}, {1, 2, 3, 4, 5, 6}},
      {"Yes/No", {{"Activo", {true}}}, todo, {}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const Lectura l = LecturaUnida("T", kColumnas, c.claves);
    EXPECT_EQ(l.sql, c.sql);
    EXPECT_EQ(l.valores, c.valores);
    EXPECT_EQ(Filas(b_, l), c.filas);
  }
}

}  // namespace
