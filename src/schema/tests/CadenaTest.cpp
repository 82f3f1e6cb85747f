// The creation chain's failures and the creation of a later table by name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Base.h"
#include "Esperado.h"
#include "schema/Esquema.h"

using namespace kvx::db;
using namespace kvx::schema;

// Each case makes one step of one table fail through the sonda hook and follows what the chain
// does next: it goes on and reports the steps that depend on the failed one, then gives up the
// file. For Formulario918 the failed CreateIndex brings 5 properties, 4 key fields and 1 append
// after it, 11 messages in all, and the closing one makes 12.
TEST(CreacionFallida, LeavesNoUserDatabaseAndShowsEveryFailingStep) {
  struct Caso {
    const char* tabla;
    const char* paso;
    int mensajes;  // failing steps shown, the closing message apart
  } casos[] = {
      {"Titulares", "TableDefs.Append", 1},
      // The field's properties and its append fail after it, each with its message.
      {"Tramites", "CreateField tra_Aclara", 5},
      // Five properties, four key fields and the append of the index.
      {"Formulario918", "CreateIndex", 11},
      {"Version", "TableDefs.Append", 2},  // the version row cannot go in either
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tabla) + " " + c.paso);
    // A folder for each case, so that the check for leftover files sees those of this run of the
    // chain and no others.
    const QString carpeta = CarpetaPrueba() + QStringLiteral("/fallida_") + QString::fromLatin1(c.tabla);
    QDir().mkpath(carpeta);
    const QString archivo = carpeta + QStringLiteral("/KVX.mdb");
    Mensajes m;
    Espacio espacio;
    espacio.reportar = m.reportero();
    // The chain calls this with the table and the step it is at; throwing ErrorJet here makes that
    // step fail as if the engine had refused it.
    espacio.sonda = [&](const QString& tabla, const QString& paso) {
      if (tabla == QLatin1String(c.tabla) && paso == QLatin1String(c.paso)) {
        throw ErrorJet(3000, QStringLiteral("Falla provocada"));
      }
    };
    EXPECT_FALSE(fgb_CrearMdb(archivo, espacio));
    EXPECT_FALSE(QFileInfo::exists(archivo));
    // Looks at the whole folder and not just at KVX.mdb, so a working file left under another name
    // is found too.
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty()) << QDir(carpeta).entryList().join(' ').toStdString();
    ASSERT_EQ(m.textos.size(), c.mensajes + 1) << m.textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(m.textos.first(), QStringLiteral("Falla provocada"));
    EXPECT_TRUE(m.textos.last().contains(QStringLiteral("No se pudo crear la base de datos")));
  }
}

TEST(CreacionFallida, AnExistingFileIsNotTouched) {
  const QString carpeta = CarpetaPrueba() + QStringLiteral("/existente");
  QDir().mkpath(carpeta);
  const QString archivo = carpeta + QStringLiteral("/KVX.mdb");
  {
    // The block closes the file, which writes the text to disk before the chain looks at it. The
    // content is no database, so any attempt to create one there would show in the comparison
    // below.
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("datos del usuario");
  }
  Mensajes m;
  Espacio espacio;
  espacio.reportar = m.reportero();
  EXPECT_FALSE(fgb_CrearMdb(archivo, espacio));
  QFile f(archivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("datos del usuario"));
  EXPECT_EQ(m.textos.size(), 1);
}

TEST(Cadena, ATableThatExistsKeepsItsDefinitionAndTheChainGoesOn) {
  const QString archivo = CarpetaPrueba() + QStringLiteral("/cadena.mdb");
  QFile::remove(archivo);
  CBaseDatos base;
  base.Abrir(archivo, {}, false, true);
  base.Ejecutar(QStringLiteral("CREATE TABLE Vecinos (Propio LONG)"));
  Mensajes m;
  Espacio espacio;
  espacio.reportar = m.reportero();
  // The chain returns true although one table was refused: the failure is seen in the message and
  // in espacio.fallas, not in the result.
  EXPECT_TRUE(fmb_CrearTablasTramites(espacio, base));
  EXPECT_EQ(m.textos.size(), 1) << m.textos.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(espacio.fallas, 1);
  const CTableDef vecinos = base.TableDefs().Item(QStringLiteral("Vecinos"));
  ASSERT_EQ(vecinos.Fields.size(), 1u);
  EXPECT_EQ(vecinos.Fields[0].Name, QStringLiteral("Propio"));
  // The three links ran: 22 + 31 + 7 tables; the first twelve are not theirs.
  EXPECT_EQ(TablasLocales(base).size(), 60);
  EXPECT_FALSE(base.TableDefs().Existe(QStringLiteral("Domicilios")));
  EXPECT_TRUE(base.TableDefs().Existe(QStringLiteral("Formulario918")));
}

namespace {

// A new database without the fifteen later tables but those named.
std::unique_ptr<CBaseDatos> SinPosteriores(const QString& nombre, const QStringList& presentes) {
  auto base = CopiaAbierta(nombre);
  for (const QString& t : TablasPosteriores()) {
    if (!presentes.contains(t)) Ejecutar(*base, {QStringLiteral("DROP TABLE ") + t});
  }
  // The tables were dropped by SQL statements, so the collection of definitions is refreshed
  // before the caller asks it what exists.
  base->TableDefs().Refresh();
  return base;
}

}  // namespace

// Case and blanks count in the name: "planoobra", "TODAS" and "Todas " create nothing and show no
// message, and neither does Tramites, which is not one of the later tables. A table already
// present gives one message, so "Todas" with three present gives 3 and still creates the other 12.
TEST(CrearTablaFaltante, CreatesTheNamedTablesOnlyByExactName) {
  struct Caso {
    const char* nombre;
    QStringList presentes;
    QStringList creadas;
    int mensajes;
  } casos[] = {
      {"Todas", {}, TablasPosteriores(), 0},
      {"Todas", {"A901", "NotasPH", "PlanoObra"}, {}, 3},
      {"PlanoObra", {}, {"PlanoObra"}, 0},
      {"A901b", {}, {"A901b"}, 0},
      {"PlanillaSpEs", {}, {"PlanillaSpEs"}, 0},
      {"CroquisIC", {}, {"CroquisIC"}, 0},
      {"PlanoObra", {"PlanoObra"}, {}, 1},
      {"planoobra", {}, {}, 0},
      {"TODAS", {}, {}, 0},
      {"Todas ", {}, {}, 0},
      {" PlanoObra", {}, {}, 0},
      {"", {}, {}, 0},
      {"Tramites", {}, {}, 0},
  };
  // "Todas" with three present creates the other twelve.
  for (const QString& t : TablasPosteriores()) {
    // Reaches the second case by its position: a case inserted above it would receive these names
    // instead.
    if (t != "A901" && t != "NotasPH" && t != "PlanoObra") casos[1].creadas.append(t);
  }
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("[") + c.nombre + "]");
    auto base = SinPosteriores(QStringLiteral("porNombre%1").arg(n++), c.presentes);
    for (const QString& p : c.presentes) {
      // PlanoObra refuses an empty pla_Texto, so its row has to bring one; the other tables used
      // here take a row with the two key values.
      Ejecutar(*base, {p == QLatin1String("PlanoObra")
                           ? QStringLiteral("INSERT INTO PlanoObra (Cuit, Id_Tramite, pla_Texto) VALUES (7, 7, 'x')")
                           : QStringLiteral("INSERT INTO %1 (Cuit, Id_Tramite) VALUES (7, 7)").arg(p)});
    }
    // Taken after the drops and before the call, so the names missing from it afterwards are the
    // tables the call created.
    const QStringList antes = TablasLocales(*base);
    Mensajes m;
    CrearTablaFaltante(*base, QString::fromLatin1(c.nombre), m.reportero());
    base->TableDefs().Refresh();
    EXPECT_EQ(m.textos.size(), c.mensajes) << m.textos.join(QStringLiteral(" | ")).toStdString();
    QStringList nuevas;
    for (const QString& t : TablasLocales(*base)) {
      if (!antes.contains(t)) nuevas.append(t);
    }
    QStringList esperadas = c.creadas;
    // Both lists are sorted because the test asks which tables were created, not in what order.
    std::sort(esperadas.begin(), esperadas.end());
    std::sort(nuevas.begin(), nuevas.end());
    EXPECT_EQ(nuevas, esperadas);
    // Created by name exactly as a new database has them; those present keep their rows.
    for (const QString& t : c.creadas) CompararConEsperado(*base, TablaEsperadaDe(t));
    // The row put in before the call has to be there still; a table dropped and made again would
    // be empty.
    for (const QString& p : c.presentes) EXPECT_EQ(Filas(*base, p), 1) << p.toStdString();
  }
}
