// A new user database against its definitions.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDate>
#include <QFileInfo>
#include <QSet>

#include "Base.h"
#include "Esperado.h"
#include "schema/Esquema.h"

using namespace kvx::db;
using namespace kvx::schema;

namespace {

// Opens the model file once for the whole suite. The connection is shared, so a test that writes
// takes its own CopiaAbierta; a row added through base_ would reach the other tests and the later
// copies.
class BaseNueva : public ::testing::Test {
 protected:
  // release() hands the connection to the static pointer, which owns it until TearDownTestSuite
  // deletes it.
  static void SetUpTestSuite() { base_ = Abrir(BaseNuevaModelo()).release(); }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  static CBaseDatos* base_;
};
CBaseDatos* BaseNueva::base_ = nullptr;

}  // namespace

TEST_F(BaseNueva, HoldsExactlyTheSeventyTwoLocalTables) {
  QSet<QString> esperadas;
  for (const TablaEsperada& t : TablasEsperadas()) esperadas.insert(t.nombre);
  ASSERT_EQ(esperadas.size(), 72);
  const QStringList locales = TablasLocales(*base_);
  // The count is checked apart from the set because a set drops repeats: a name listed twice would
  // pass the comparison below but give 73 here.
  EXPECT_EQ(locales.size(), 72);
  EXPECT_EQ(QSet<QString>(locales.begin(), locales.end()), esperadas);
  EXPECT_FALSE(QFileInfo::exists(BaseNuevaModelo() + QStringLiteral(".nueva")));
}

TEST_F(BaseNueva, EveryTableHasItsFieldsAndKeyInOrder) {
  for (const TablaEsperada& t : TablasEsperadas()) CompararConEsperado(*base_, t);
}

TEST_F(BaseNueva, HoldsTheVersionRowOnly) {
  EXPECT_EQ(Filas(*base_, QStringLiteral("Version")), 1);
  RecordsetPtr rs = base_->AbrirRecordset(QStringLiteral("SELECT * FROM Version"), dbOpenSnapshot);
  // Has to stop the test when there is no row, since the lines below read the current record.
  ASSERT_FALSE(rs->EOF_());
  EXPECT_EQ(rs->Value(QStringLiteral("Ordinal")).toInt(), 1);
  EXPECT_EQ(rs->Value(QStringLiteral("Version")).toString(), QStringLiteral("1"));
  EXPECT_EQ(rs->Value(QStringLiteral("Release")).toString(), QStringLiteral("24"));
  EXPECT_FALSE(VerificarVersion(*base_)) << "a new database is already at the program's version";
}

TEST_F(BaseNueva, OmittedFieldsTakeTheirDefaults) {
  auto base = CopiaAbierta(QStringLiteral("defectos"));
  // The rows leave out the fields named in the cases below, so what is read back there comes from
  // the table's definition and not from the statement.
  Ejecutar(*base, {
                      "INSERT INTO Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal) VALUES (1, 1, 1, 1)",
                      "INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Intere) VALUES (1, 1, 1, ' ')",
                      "INSERT INTO DesigBienPH (Cuit, Id_Tramite, Id_Ordinal) VALUES (1, 1, 1)",
                      "INSERT INTO Formularios (Cuit, Id_Tramite, frm_Formu) VALUES (1, 1, '903')",
                      "INSERT INTO A901 (Cuit, Id_Tramite, Hoja) VALUES (1, 1, 1)",
                      "INSERT INTO PlanillaSpEn (Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal) VALUES (1, 1, 1, 1)",
                      "INSERT INTO FormuReciclado (frm_Formu) VALUES ('904')",
                  });
  struct Caso {
    const char* tabla;
    const char* campo;
    QVariant esperado;  // invalid: Null
  } casos[] = {
      {"Titulares", "tit_TipoId", 0},        {"Titulares", "tit_Descr", QStringLiteral("0")},
      {"Titulares", "tit_CCorreo", QStringLiteral("0")}, {"Titulares", "Id_TipoDoc", QVariant()},
      {"Titulares", "CuitT", QVariant()},    {"TramitesDetalle", "det_Otros", false},
      {"TramitesDetalle", "det_Tramitar", false}, {"TramitesDetalle", "det_pda", 0},
      {"TramitesDetalle", "det_ObleaReg", 0}, {"DesigBienPH", "ide_Cuartel", QStringLiteral("0")},
      {"DesigBienPH", "ide_PteCuar", false}, {"Formularios", "Id_Ordinal", 0},
      {"Formularios", "frm_Estado", QStringLiteral("No_Cargada")}, {"A901", "A1", 0},
      {"A901", "Form1", QVariant()},         {"A901", "SCUB1", QVariant()},
      {"PlanillaSpEn", "Id_Planilla", QStringLiteral("0")}, {"PlanillaSpEn", "pla_Metros", 0},
      {"FormuReciclado", "Id_Reciclado", 0}, {"FormuReciclado", "Cuit", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tabla) + "." + c.campo);
    const QVariant v = Valor(*base, QString::fromLatin1(c.tabla), QString::fromLatin1(c.campo));
    // The type of the expected value picks the comparison. An invalid QVariant stands for Null, so
    // Titulares.CuitT must come back Null, while tit_TipoId must give the number 0 and tit_Descr
    // the text "0".
    if (!c.esperado.isValid()) {
      EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    } else if (c.esperado.typeId() == QMetaType::Bool) {
      EXPECT_EQ(v.toBool(), c.esperado.toBool());
    } else if (c.esperado.typeId() == QMetaType::QString) {
      EXPECT_EQ(v.toString(), c.esperado.toString());
    } else {
      // Numbers are compared as doubles, so the cases can write a plain 0 whether the column holds
      // integers or decimals.
      EXPECT_EQ(v.toDouble(), c.esperado.toDouble());
    }
  }
}

TEST_F(BaseNueva, RefusesWhatTheDefinitionsForbid) {
  auto base = CopiaAbierta(QStringLiteral("rechazos"));
  // This row has to be in place first: the third refused statement repeats its key (1, 1), and
  // without it that insert would be accepted.
  Ejecutar(*base, {"INSERT INTO PlanoObra (Cuit, Id_Tramite, pla_Texto) VALUES (1, 1, 'Plano 1')"});
  const char* rechazadas[] = {
      "INSERT INTO Tramites (Cuit, Id_Tramite) VALUES (1, 1)",                       // no description
      "INSERT INTO Tramites (Cuit, Id_Tramite, tra_Aclara) VALUES (1, 2, '')",       // empty description
      "INSERT INTO PlanoObra (Cuit, Id_Tramite, pla_Texto) VALUES (1, 1, 'Otro')",   // repeated key
      "INSERT INTO PlanoObra (Cuit, Id_Tramite, pla_Texto) VALUES (1, 2, '')",       // empty text
      "INSERT INTO Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal, tit_Apell) VALUES (1, 1, 1, 1, '')",
      "INSERT INTO CroquisIC (Cuit, Id_Tramite, cro_Formu, Id_Ordinal) VALUES (1, 1, '', 1)",
      "INSERT INTO Formulario918 (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal, for_Formu) VALUES (1, 1, 1, 1, '90345')",
  };
  for (const char* sql : rechazadas) {
    // Calls the database directly: the Ejecutar helper catches ErrorJet and turns it into a test
    // failure, so EXPECT_THROW would see no exception.
    EXPECT_THROW(base->Ejecutar(QString::fromLatin1(sql)), ErrorJet) << sql;
  }
  // A key field left Null, where the field itself is not required.
  if (CapaRechazaNuloEnIndiceRequerido()) {
    EXPECT_THROW(base->Ejecutar(QStringLiteral("INSERT INTO SuperficieSegun (Cuit, Id_Tramite, Id_Ordinal) "
                                               "VALUES (1, 1, 1)")),
                 ErrorJet);
  }
  // No key, so identical rows are both kept.
  Ejecutar(*base, {"INSERT INTO CroquisIC (Cuit, Id_Tramite, cro_Formu, Id_Ordinal) VALUES (1, 1, '903-1', 1)",
                   "INSERT INTO CroquisIC (Cuit, Id_Tramite, cro_Formu, Id_Ordinal) VALUES (1, 1, '903-1', 1)",
                   "INSERT INTO Importacion (Cuit) VALUES (1)", "INSERT INTO Importacion (Cuit) VALUES (1)"});
  EXPECT_EQ(Filas(*base, QStringLiteral("CroquisIC")), 2);
  EXPECT_EQ(Filas(*base, QStringLiteral("Importacion")), 2);
}

TEST_F(BaseNueva, XTablasListsTheSixtyFourPerProcedureTables) {
  auto base = CopiaAbierta(QStringLiteral("xtablas"));
  Mensajes m;
  for (int vuelta = 0; vuelta < 2; ++vuelta) {  // a second start gives the same list
    // Both rounds work on the same copy, so the second one rebuilds a list that is already filled
    // and has to end with the same names.
    const QStringList escritas = ReconstruirXTablas(*base, m.reportero());
    EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QLatin1Char('|')).toStdString();
    // Written in the database's order of table definitions.
    QStringList enOrden;
    // The expected order is made by going through the database's own tables and keeping the listed
    // names; going through NombresXTablas instead would give that list's order and not the one the
    // rows are written in.
    for (const QString& t : TablasLocales(*base)) {
      if (NombresXTablas().contains(t)) enOrden.append(t);
    }
    EXPECT_EQ(escritas, enOrden);
    RecordsetPtr rs = base->AbrirRecordset(QStringLiteral("Select * From xTablas Order by Nombre"));
    QStringList leidas;
    for (; !rs->EOF_(); rs->MoveNext()) leidas.append(rs->Value(QStringLiteral("Nombre")).toString());
    // The rows were read with Order by Nombre, so NombresXTablas has to keep its names in the
    // engine's sort order, or this fails even when no name is missing.
    EXPECT_EQ(leidas, NombresXTablas());
  }
  // Linked tables, system tables and the excluded names stay out.
  const QString catalogo = CarpetaPrueba() + QStringLiteral("/catalogo.mdb");
  {
    // The block closes the catalogue before the user database links to its table.
    CBaseDatos otra;
    otra.Abrir(catalogo, {}, false, true);
    otra.Ejecutar(QStringLiteral("CREATE TABLE TipoTramite (Cuit DOUBLE, Id_Tramite LONG)"));
  }
  base->VincularTabla(QStringLiteral("TipoTramite"), QStringLiteral(";DATABASE=") + catalogo);
  // These tables have the Cuit and Id_Tramite columns of a per-procedure table, as the linked
  // TipoTramite does, so it is the name or the link that must keep them out.
  Ejecutar(*base, {"CREATE TABLE MSysPrueba (Cuit DOUBLE, Id_Tramite LONG)",
                   "CREATE TABLE AuditoriaVieja (Cuit DOUBLE, Id_Tramite LONG)",
                   "CREATE TABLE A901c (Cuit DOUBLE, Id_Tramite LONG)"});
  const QStringList escritas = ReconstruirXTablas(*base, m.reportero());
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(escritas.size(), 64);
  EXPECT_FALSE(escritas.contains(QStringLiteral("TipoTramite")));
  EXPECT_FALSE(escritas.contains(QStringLiteral("MSysPrueba")));
  // This is the third rebuild on the same copy. A rebuild that added its names to those already
  // there would have left 192 rows instead of 64.
  EXPECT_EQ(Filas(*base, QStringLiteral("xTablas")), 64);
}

// The file as SQLite sees it: its definitions pinned as one digest, taken
// from the creation chain that synced every table step, and every check the
// program runs on a file passing on it.
TEST_F(BaseNueva, TheFileKeepsItsDefinitionsAndPassesTheChecks) {
  sqlite3* db = nullptr;
  // Opened through SQLite itself and read-only, so the definitions are read as they are stored,
  // without the layer's translation, and the shared model cannot be changed.
  ASSERT_EQ(sqlite3_open_v2(BaseNuevaModelo().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // The ORDER BY keeps the digest independent of the order in which the objects were created.
  // SQLite stores no SQL for the indexes it makes by itself, and ifnull turns that Null into an
  // empty text.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_master ORDER BY type, name", -1, &st, nullptr),
            SQLITE_OK);
  QCryptographicHash h(QCryptographicHash::Sha1);
  int filas = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < 4; ++c) {
      h.addData(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
      // The separator keeps the column borders in the digest: without it "ab" followed by "c"
      // would hash the same as "a" followed by "bc". Stored SQL is hashed letter by letter, so
      // even a blank more in a definition changes the result.
      h.addData(QByteArray("|"));
    }
    ++filas;
  }
  sqlite3_finalize(st);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // quick_check answers with a single row "ok" when it finds nothing wrong; otherwise its rows
  // describe the problems, and the first of them shows up in the failure.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  // Every key is refused Null by its table's constraint, none by triggers
  // (the digest before that change: 319 rows, 94f4f825…).
  auto uno = [&](const char* sql) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied into a
    // QString first. A query that gives no row yields an empty text.
    const QString v = sqlite3_step(q) == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) : QString();
    sqlite3_finalize(q);
    return v.toStdString();
  };
  EXPECT_EQ(uno("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE '%kvx_nulos%'"), "0");
  // Both counts come from the file, so tables can be added without touching a number here. An
  // index named like Croquis.PrimaryKey#PR is counted on the left, and has to be matched by a
  // table whose SQL carries the key constraint.
  EXPECT_EQ(uno("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%#%P%'"),
            uno("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND sql LIKE '%CONSTRAINT \"kvx_nk_PrimaryKey\" CHECK%'"));
  // Helps to read a digest that differs: another count means objects were added or removed, the
  // same count points to a changed name or definition. A deliberate change of the schema needs
  // both values updated.
  EXPECT_EQ(filas, 181);
  EXPECT_EQ(h.result().toHex().toStdString(), "c7d3f1a5572ad0b4008c255020bd43ba2083c133");
  sqlite3_close(db);
  EXPECT_TRUE(CBaseDatos::RevisarArchivo(BaseNuevaModelo()).isEmpty());
  auto copia = CopiaAbierta(QStringLiteral("revisada"));
  Mensajes m;
  // A new database has nothing to bring up to date, so the result has to be zero with no message
  // shown. It runs on a copy because the update may write.
  EXPECT_EQ(ActualizarEsquema(*copia, m.reportero()), 0);
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QLatin1Char('|')).toStdString();
}

// The name is compared with its case: "Version" and "A901" are left out, while "version" and
// "a901" are listed. MSysObjects is refused by its name even with no attribute set, and Lados and
// Areas are refused with the linked and system attributes they are given.
TEST(ListaDeTramites, TestOfEachTableName) {
  struct Caso {
    const char* nombre;
    long atributos;
    bool listada;
  } casos[] = {
      {"Tramites", 0, true},           {"Version", 0, false},      {"xTablas", 0, false},
      {"Importacion", 0, false},       {"Temp915", 0, false},      {"Auditoria", 0, false},
      {"AuditoriaDetalle", 0, false},  {"A901", 0, false},         {"A901b", 0, false},
      {"MSysObjects", 0, false},       {"TipoTramite", dbAttachedTable, false},
      {"Lados", dbAttachedTable, false}, {"version", 0, true},      {"a901", 0, true},
      {"Areas", dbSystemObject, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(EsTablaDeTramite(QString::fromLatin1(c.nombre), c.atributos), c.listada) << c.nombre;
  }
}
