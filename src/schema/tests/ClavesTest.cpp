// Keyed lookups as the windows write them search their table's index with the
// whole key on a new user database, while text still compares and sorts as
// the engine does.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QStringList>

#include "Base.h"

using namespace kvx::db;

namespace {

// The statements SQLite prepared while `hacer` ran, as the layer translated them.
QStringList Preparadas(CBaseDatos& base, const std::function<void()>& hacer) {
  QStringList textos;
  auto anotar = [](unsigned, void* ctx, void* p, void*) -> int {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
    if (sql) static_cast<QStringList*>(ctx)->append(QString::fromUtf8(sql));
    return 0;
  };
  sqlite3_trace_v2(base.Handle(), SQLITE_TRACE_STMT, anotar, &textos);
  hacer();
  sqlite3_trace_v2(base.Handle(), 0, nullptr, nullptr);
  return textos;
}

QString Plan(CBaseDatos& base, const QString& sql) {
  sqlite3_stmt* st = nullptr;
  const QByteArray u = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
  if (sqlite3_prepare_v2(base.Handle(), u.constData(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(base.Handle()) << " in " << sql.toStdString();
    return {};
  }
  QStringList pasos;
  while (sqlite3_step(st) == SQLITE_ROW) pasos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return pasos.join(" / ");
}

QString Filas(CBaseDatos& base, const QString& sql, const QVariantList& p = {}) {
  auto rs = base.AbrirRecordset(sql, dbOpenSnapshot, p);
  QStringList r;
  for (; !rs->EOF_(); rs->MoveNext()) r << rs->Value(0).toString();
  return r.join(';');
}

class Claves : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    base_ = CopiaAbierta(QStringLiteral("claves")).release();
    Ejecutar(*base_, {
                         "INSERT INTO FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_SupCub, frm_Antece) VALUES (1, 1, 1, '903', 1, 10, 'N')",
                         "INSERT INTO FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
                         "VALUES (1, 1, 1, '903', 1, 13, 3)",
                         "INSERT INTO Croquis (Cuit, Id_Tramite, Id_Ordinal, cro_NroPoligono, cro_Planta, cro_Formu, cro_TipoSuperf, "
                         "cro_Superficie) VALUES (1, 1, 1, 1, 0, '903-1', 'Cubierta', 10)",
                     });
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  static CBaseDatos* base_;
};
CBaseDatos* Claves::base_ = nullptr;

TEST_F(Claves, WindowLookupsSearchTheirIndexWithTheWholeKey) {
  const QVariantList tramite{1.0, 1};
  struct Caso {
    const char* jet;
    QVariantList p;
    const char* plan;  // what the plan must show
    bool sinOrdenar = false;  // the index gives the order: no sort of its own
  } casos[] = {
      // the sketch's covered surface of one declaration row
      {"Select sum(cro_Superficie) As Cub From Croquis Where Cuit=? And Id_Tramite=? And cro_Formu=? And cro_TipoSuperf=?",
       tramite + QVariantList{"903-1", "Cubierta"}, "SEARCH Croquis USING INDEX Croquis.PrimaryKey#PR (Cuit=? AND Id_Tramite=? AND cro_Formu=?)"},
      // the same key with the code written into the statement
      {"Select cro_Superficie From Croquis Where Cuit=? And Id_Tramite=? And cro_Formu='903-1'", tramite,
       "SEARCH Croquis USING INDEX Croquis.PrimaryKey#PR (Cuit=? AND Id_Tramite=? AND cro_Formu=?)"},
      // a code with letters outside ASCII, written in or bound
      {"Select cro_Superficie From Croquis Where Cuit=? And Id_Tramite=? And cro_Formu='Ñandú-1'", tramite,
       "SEARCH Croquis USING INDEX Croquis.PrimaryKey#PR (Cuit=? AND Id_Tramite=? AND cro_Formu=?)"},
      {"Select cro_Superficie From Croquis Where Cuit=? And Id_Tramite=? And cro_Formu<>?", tramite + QVariantList{"x"},
       "SEARCH Croquis USING INDEX Croquis.PrimaryKey#PR (Cuit=? AND Id_Tramite=?)"},
      // the sketch's placed installations joined with their declaration rows
      {"Select i.frm_Formu, i.Id_Ordinal, i.Id_Valor, f.frm_SupCub, f.frm_SupSemi From FormuValoresIC i, FormuDatas f "
       "Where i.Cuit=? And i.Id_Tramite=? And Not i.Id_Valor In (273,308) And i.Cuit=f.Cuit And i.Id_Tramite=f.Id_Tramite "
       "And i.frm_Formu=f.frm_Formu And i.Id_OrdPpal=f.Id_OrdPpal And i.Id_Ordinal=f.Id_Ordinal And (f.frm_SupCub > 0 or "
       "f.frm_SupSemi > 0) Order by i.Id_OrdPpal, i.frm_Formu, i.Id_Ordinal, i.Id_Valor",
       tramite, "SEARCH f USING INDEX FormuDatas.PrimaryKey#PR (Cuit=? AND Id_Tramite=? AND Id_OrdPpal=? AND frm_Formu=? AND Id_Ordinal=?)"},
      // a declaration row read by its whole key
      {"Select frm_SupCub From FormuDatas Where Cuit=? And Id_Tramite=? And Id_OrdPpal=? And frm_Formu=? And Id_Ordinal=?",
       tramite + QVariantList{1, "903", 1},
       "SEARCH FormuDatas USING INDEX FormuDatas.PrimaryKey#PR (Cuit=? AND Id_Tramite=? AND Id_OrdPpal=? AND frm_Formu=? AND Id_Ordinal=?)"},
      {"Update FormuDatas Set frm_SupCub=? Where Cuit=? And Id_Tramite=? And Id_OrdPpal=1 And frm_Formu=? And Id_Ordinal=1",
       QVariantList{10} + tramite + QVariantList{"903"},
       "SEARCH FormuDatas USING INDEX FormuDatas.PrimaryKey#PR (Cuit=? AND Id_Tramite=? AND Id_OrdPpal=? AND frm_Formu=? AND Id_Ordinal=?)"},
      // a number field orders by its own index
      {"Select * From FormuDatas Where Cuit=? And Id_Tramite=? Order by Id_OrdPpal", tramite,
       "SEARCH FormuDatas USING INDEX FormuDatas.PrimaryKey#PR (Cuit=? AND Id_Tramite=?)", true},
  };
  for (const auto& c : casos) {
    const QString jet = QString::fromUtf8(c.jet);
    const QStringList hechas = Preparadas(*base_, [&] {
      if (jet.startsWith("Update")) base_->Ejecutar(jet, c.p);
      else Filas(*base_, jet, c.p);
    });
    ASSERT_FALSE(hechas.isEmpty()) << c.jet;
    const QString plan = Plan(*base_, hechas.last());
    EXPECT_TRUE(plan.contains(QString::fromUtf8(c.plan))) << c.jet << "\n  -> " << hechas.last().toStdString() << "\n  plan: " << plan.toStdString();
    if (c.sinOrdenar) { EXPECT_FALSE(plan.contains("TEMP B-TREE")) << c.jet << "\n  plan: " << plan.toStdString(); }
  }
}

// The engine's answers on text, through the same statements: case of every
// letter ignored, accents weighed, blanks kept; a bound value with accents
// finds its key whatever the case of its letters.
TEST_F(Claves, TextComparesAndSortsAsTheEngineDoes) {
  Ejecutar(*base_, {"DELETE FROM Croquis"});
  const char* codigos[] = {"Ñandú", "Núñez", "Nuñez", "nunez", "álvarez", "Ana", "ana b", "B", "áéíóúñü"};
  int n = 0;
  for (const char* c : codigos)
    base_->Ejecutar("INSERT INTO Croquis (Cuit, Id_Tramite, Id_Ordinal, cro_NroPoligono, cro_Planta, cro_Formu, cro_TipoSuperf, cro_Superficie) VALUES (1, 1, 1, ?, 0, ?, 'Cubierta', 1)",
                    {++n, QString::fromUtf8(c)});
  struct Caso {
    const char* donde;
    QVariantList p;
    const char* filas;  // cro_NroPoligono in order
  } casos[] = {
      {"cro_Formu = 'ñandú'", {}, "1"},
      {"cro_Formu = 'ÑANDÚ'", {}, "1"},
      {"cro_Formu = ?", {QString::fromUtf8("ÑANDÚ")}, "1"},
      {"cro_Formu = ?", {QString::fromUtf8("ñandú")}, "1"},
      {"cro_Formu = ?", {QString::fromUtf8("Ñandú")}, "1"},
      {"cro_Formu = 'NUNEZ'", {}, "4"},
      {"cro_Formu = ?", {"NUNEZ"}, "4"},
      {"cro_Formu = ?", {QString::fromUtf8("NÚÑEZ")}, "2"},
      {"cro_Formu = ?", {QString::fromUtf8("nuñez")}, "3"},
      {"cro_Formu = 'ana'", {}, "6"},
      {"cro_Formu = 'ana '", {}, ""},
      {"cro_Formu = ?", {"ANA B"}, "7"},
      {"cro_Formu = 'alvarez'", {}, ""},
      {"cro_Formu <> ?", {QString::fromUtf8("ÑANDÚ")}, "2;3;4;5;6;7;8;9"},
      // seven letters outside ASCII: past what a literal's spellings cover
      {"cro_Formu = 'ÁÉÍÓÚÑÜ'", {}, "9"},
      {"cro_Formu = 'ÁÉÍÓÚÑu'", {}, ""},
      {"cro_Formu = ?", {QString::fromUtf8("ÁéÍóÚñÜ")}, "9"},
      {"cro_Formu In ('b', 'ANA')", {}, "6;8"},
      {"cro_Formu In ('Ñandú', 'b')", {}, "1;8"},
      {"cro_Formu Between 'a' And 'b'", {}, "5;6;7;8;9"},
      {"cro_Formu > 'N'", {}, "1;2;3;4"},
  };
  for (const auto& c : casos) {
    const QString sql = "Select cro_NroPoligono From Croquis Where Cuit=1 And Id_Tramite=1 And " + QString::fromUtf8(c.donde) +
                        " Order by cro_NroPoligono";
    EXPECT_EQ(Filas(*base_, sql, c.p), QString::fromUtf8(c.filas)) << c.donde;
  }
  EXPECT_EQ(Filas(*base_, "Select cro_NroPoligono From Croquis Where Cuit=1 Order by cro_Formu, cro_NroPoligono"), "9;5;6;7;8;4;3;2;1");
  EXPECT_EQ(Filas(*base_, "Select cro_NroPoligono From Croquis Where Cuit=1 Order by cro_Formu DESC"), "1;2;3;4;8;7;6;5;9");
}

}  // namespace
