// A start after one whose checks found nothing to do: the checks are left out
// while the file is as that start left it, and every change they would see
// (a table, a column, a type, the version row, the per-procedure list)
// still reaches the next start.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>

#include <functional>

#include "Base.h"
#include "Esperado.h"
#include "schema/Esquema.h"

using namespace kvx::db;
using namespace kvx::schema;

namespace {

QStringList ListaXTablas(CBaseDatos& base) {
  QStringList lista;
  RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("Select Nombre From xTablas Order by Nombre"), dbOpenSnapshot);
  for (; !rs->EOF_(); rs->MoveNext()) lista.append(rs->Value(0).toString());
  return lista;
}

// Case is ignored here as in the engine's Order by, so a list from NombresXTablas can be compared
// with what ListaXTablas reads.
QStringList Ordenada(QStringList l) {
  l.sort(Qt::CaseInsensitive);
  return l;
}

}  // namespace

TEST(ArranqueSiguiente, UnArchivoSinCambiosNoSeTocaYCadaCambioSeVeAlArrancarOtraVez) {
  QString archivo;
  {
    auto base = CopiaAbierta(QStringLiteral("siguiente"), &archivo);
    Mensajes m;
    // The first start has to finish without a message, since the comparison below and the copies
    // for the cases build on its file. The connection goes away with the block, so the file is
    // closed before it is opened again.
    PrepararBaseUsuario(*base, false, m.reportero());
    ASSERT_TRUE(m.textos.isEmpty()) << m.textos.join(QStringLiteral(" | ")).toStdString();
  }
  // the start after it writes nothing: no step, no version, the same list
  {
    auto base = Abrir(archivo);
    // sqlite3_total_changes counts the rows inserted, updated or deleted since the connection was
    // opened, so both readings come from this same connection. Writing the same list again would
    // still show: deleting and inserting 64 names adds 128.
    const int antes = sqlite3_total_changes(base->Handle());
    Mensajes m;
    PrepararBaseUsuario(*base, false, m.reportero());
    EXPECT_EQ(sqlite3_total_changes(base->Handle()), antes);
    EXPECT_TRUE(m.textos.isEmpty());
    EXPECT_EQ(ListaXTablas(*base), Ordenada(NombresXTablas()));
  }

  struct Caso {
    const char* descripcion;
    QStringList cambio;  // made by another program (or an older one) between two starts
    std::function<void(CBaseDatos&)> comprobar;
  } casos[] = {
      {"a later table dropped", {"DROP TABLE PlanoObra"},
       [](CBaseDatos& b) { EXPECT_TRUE(b.TableDefs().Existe(QStringLiteral("PlanoObra"))); }},
      {"a table made by statement dropped", {"DROP TABLE Fotos"},
       [](CBaseDatos& b) {
         EXPECT_TRUE(b.TableDefs().Existe(QStringLiteral("Fotos")));
         EXPECT_TRUE(ListaXTablas(b).contains(QStringLiteral("Fotos")));
       }},
      {"a column dropped", {"ALTER TABLE Tramites DROP COLUMN tra_Responsa"},
       [](CBaseDatos& b) { EXPECT_NE(b.TableDefs().Item(QStringLiteral("Tramites")).Campo("tra_Responsa"), nullptr); }},
      {"a column of another type",
       {"DROP TABLE Importacion",
        "CREATE TABLE Importacion (Cuit DOUBLE, det_Nro LONG, det_pdo LONG, det_pda LONG, det_Sup LONG, det_Carac LONG)"},
       [](CBaseDatos& b) {
         // The change leaves det_Sup as LONG. Finding a column of that name is not enough: the
         // start has to make it dbDouble again.
         EXPECT_EQ(b.TableDefs().Item(QStringLiteral("Importacion")).Campo("det_Sup")->Type, int(dbDouble));
       }},
      {"the file taken back to 1/19 without the later tables",
       [] {
         // Called on the spot to build the list: one DROP TABLE for each later table, then the
         // version row set to 1/19.
         QStringList s;
         for (const QString& t : TablasPosteriores()) s << QStringLiteral("DROP TABLE ") + t;
         return s << QStringLiteral("UPDATE Version SET Version='1', Release='19'");
       }(),
       [](CBaseDatos& b) {
         for (const QString& t : TablasPosteriores()) EXPECT_TRUE(b.TableDefs().Existe(t)) << t.toStdString();
         EXPECT_EQ(Valor(b, "Version", "Release").toString(), QStringLiteral("24"));
       }},
      {"a per-procedure table dropped", {"DROP TABLE Titulares"},
       [](CBaseDatos& b) {
         // The list has to follow the tables that are there: without Titulares it holds 63 names
         // instead of 64.
         EXPECT_FALSE(ListaXTablas(b).contains(QStringLiteral("Titulares")));
         EXPECT_EQ(ListaXTablas(b).size(), NombresXTablas().size() - 1);
       }},
      {"a table of the user's added", {"CREATE TABLE Propia (Cuit DOUBLE, Id_Tramite LONG)"},
       [](CBaseDatos& b) { EXPECT_TRUE(ListaXTablas(b).contains(QStringLiteral("Propia"))); }},
      {"a name taken out of the list", {"DELETE FROM xTablas WHERE Nombre='Tramites'"},
       [](CBaseDatos& b) { EXPECT_EQ(ListaXTablas(b), Ordenada(NombresXTablas())); }},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    // The counter gives each case a file of its own (siguiente0.mdb, siguiente1.mdb and so on),
    // copied from the prepared one, so the changes do not pile up.
    const QString copia = CarpetaPrueba() + QStringLiteral("/siguiente%1.mdb").arg(n++);
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(archivo, copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    {
      // The change is made on a connection that closes with the block, so the start below has to
      // learn of it from the file.
      auto base = Abrir(copia);
      Ejecutar(*base, c.cambio);
    }
    auto base = Abrir(copia);
    Mensajes m;
    PrepararBaseUsuario(*base, false, m.reportero());
    c.comprobar(*base);
  }
}
