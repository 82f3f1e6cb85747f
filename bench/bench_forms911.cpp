// Form 915's rubro choice (the destinations refilled, the scratch table
// emptied and refilled from the rubro's characteristics, the stored
// percentages copied in, the destination row read and the grid reopened)
// against the same statements run bare on SQLite (prepared, bound, stepped);
// and form 911's value list of a characteristic (the catalog's values and
// the area's stored tick) against the same.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "Directo.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/Ventana.h"
#include "schema/Esquema.h"
#include "sections/forms911/Rurales.h"

using namespace kvx;
using namespace kvx::forms;
using namespace kvx::sections::forms911;

namespace {

constexpr double kCuit = 20123456786;

// Prepares two connections: vgo_Base on a temporary working database and vgo_BaseSistema on the
// catalog. The shared variables set here hold the same key as the rows inserted below (procedure
// 1, parcel 1, ordinal 1), which the bare statements repeat as literals; a change to one has to
// reach the others.
struct Entorno {
  QTemporaryDir dir;
  QString sistema;

  Entorno() {
    ReiniciarContexto();
    // The path is relative to the folder of the executable, and Qt can give that folder only once
    // the application object exists. Entorno must therefore not be built before main has created
    // it.
    sistema = QDir(QCoreApplication::applicationDirPath()).filePath("../dist/programa/Sistema.mdb");
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    // These catalog tables are linked into the working database, while the bare statements read
    // the catalog through its own connection.
    for (const char* t : {"Caracteris915", "Destinos", "DatosFormularios", "Caracteris", "CaracValor"})
      vgo_Base->VincularTabla(t, ";DATABASE=" + sistema);
    vgo_BaseSistema = std::make_unique<CBaseDatos>();
    vgo_BaseSistema->Abrir(sistema, {}, true);
    vgd_Cuit = kCuit;
    vgl_IdTramite = 1;
    vgl_OrdParcela = 1;
    vgl_Ordinal = 1;
    // the dated row the accession list hands to form 911's steps
    vgo_Fila.ordinal = 1;
    vgs_Formu = "915";
    vgo_Base->BeginTrans();
    vgo_Base->Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
                       "frm_SupSemi, frm_Antece) Values (?, 1, 1, '915', 1, '2020-01-01', 0, 0, ' ')",
                       {kCuit});
    // Stores 10, 30 and 50 percent for characteristics 1, 3 and 5 of rubro a: the three values
    // that a rubro choice copies into Temp915.
    for (int c : {1, 3, 5})
      vgo_Base->Ejecutar("Insert Into FormuCarac915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                         "frm_Rubro, frm_Porcen) Values (?, 1, 1, '915', 1, ?, 'a', ?)",
                         {kCuit, c, c * 10});
    vgo_Base->Ejecutar("Insert Into FormuDest915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Rubro, "
                       "frm_EstCons, Id_Destino, frm_SupJusti) Values (?, 1, 1, '915', 1, 'a', 2, 9151, 120)",
                       {kCuit});
    // Form 911: three areas, the first of them with a value of each of its
    // rubro-2 characteristics.
    vgo_Base->Ejecutar("Insert Into Areas (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, are_Total) Values (?, 1, 1, 1, 3)",
                       {kCuit});
    // The values stored are 602, 612, 622 and 632 for characteristics 20 to 23. 602 is the one
    // TildeGuardada looks for, so the formula and that function have to agree.
    for (int c : {20, 21, 22, 23}) {
      vgo_Base->Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Area, frm_Rubro, "
                         "Id_Caracter) Values (?, 1, 1, '911', 1, 1, 2, ?)",
                         {kCuit, c});
      vgo_Base->Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Area, "
                         "Id_Caracter, Id_Valor, frm_Rubro) Values (?, 1, 1, '911', 1, 1, ?, ?, 2)",
                         {kCuit, c, (c - 20) * 10 + 602});
    }
    vgo_Base->CommitTrans();
  }
};

Entorno& E() {
  // A local static delays the filling until the first call, after main has its QApplication, and
  // keeps it to one filling per process.
  static Entorno e;
  return e;
}

// One bare statement: prepared once for the run (bench::Directo), bound,
// stepped to its end with every column read; every return code checked.
void Paso(bench::Directo& d, const char* sql, std::initializer_list<QVariant> p) { d.Correr(sql, std::vector<QVariant>(p)); }

void BM_EleccionDeRubro(benchmark::State& state) {
  E();
  auto& v = Instancia<frmCaracteristicas915>();
  v.Show(vbModeless);
  for (auto _ : state) v.ElegirRubro(0);
  v.Unload();
  // No event loop runs in this program, so objects left to deleteLater would stay in memory; this
  // call deletes them before the next benchmark begins.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_EleccionDeRubro)->Unit(benchmark::kMillisecond);

// s runs on the catalog connection and u on the working one. The order matters: Temp915 is
// emptied, filled with 0 percent and only then updated, all in one transaction, and it is read
// again after the commit.
void EleccionDeRubroDirecto(bench::Directo& s, bench::Directo& u) {
  {
    Paso(s, "SELECT Id_Destino, des_Descr FROM Destinos WHERE des_Formu=? AND RubroC_915=0 ORDER BY des_Descr", {915});
    Paso(u, "BEGIN", {});
    Paso(u, "DELETE FROM Temp915", {});
    // The characteristics come from one connection and are inserted through the other, so they are
    // gathered here first and the reading statement reaches its end before the inserts start.
    std::vector<std::pair<qlonglong, QString>> c;
    {
      sqlite3_stmt* st = s("SELECT Id_Caracter, car_Descr FROM Caracteris915 WHERE car_RubroA<>0 ORDER BY car_Descr");
      int rc;
      while (st && (rc = sqlite3_step(st)) == SQLITE_ROW)
        c.emplace_back(sqlite3_column_int64(st, 0), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
      if (st) s.Bien(rc, "Caracteris915", SQLITE_DONE);
      // An empty catalog would leave nothing to insert and make the bare side look fast, so it is
      // recorded as an error.
      if (c.empty()) s.Bien(SQLITE_ERROR, "no characteristics of rubro a");
    }
    for (const auto& [id, descr] : c)
      Paso(u, "INSERT INTO Temp915 (Id_Caracter, tmp_Descr, tmp_Rubro, tmp_Porcen) VALUES (?, ?, 'a', 0)", {id, descr});
    std::vector<std::pair<qlonglong, qlonglong>> p;
    {
      sqlite3_stmt* st = u("SELECT Id_Caracter, frm_Porcen FROM FormuCarac915 WHERE Cuit=? AND Id_Tramite=1 AND "
                           "Id_OrdPpal=1 AND frm_Formu='915' AND Id_Ordinal=1 AND frm_Rubro='a'");
      // SQLite counts parameters from 1, whereas the columns read below count from 0.
      u.Ligar(st, 1, kCuit);
      int rc;
      while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) p.emplace_back(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
      if (st) u.Bien(rc, "FormuCarac915", SQLITE_DONE);
    }
    // The values are bound in the order of the placeholders, percentage first, the reverse of the
    // pair. Characteristic 3, for example, goes from 0 to 30; those without a stored percentage
    // keep their 0.
    for (const auto& [id, porc] : p) Paso(u, "UPDATE Temp915 SET tmp_Porcen=? WHERE Id_Caracter=?", {porc, id});
    Paso(u, "COMMIT", {});
    Paso(u, "SELECT frm_EstCons, Id_Destino, frm_SupJusti FROM FormuDest915 WHERE Cuit=? AND Id_Tramite=1 AND "
            "Id_OrdPpal=1 AND frm_Formu='915' AND Id_Ordinal=1 AND frm_Rubro='a'",
         {kCuit});
    Paso(u, "SELECT * FROM Temp915 ORDER BY tmp_Descr", {});
  }
}

void BM_EleccionDeRubroSqliteDirecto(benchmark::State& state) {
  E();
  bench::Directo s(vgo_BaseSistema->Handle());
  bench::Directo u(vgo_Base->Handle());
  for (auto _ : state) {
    EleccionDeRubroDirecto(s, u);
    // Google Benchmark expects a timed loop to be left early only once an error is set on the
    // state, which is why Fallo receives it.
    if (s.Fallo(state) || u.Fallo(state)) return;
  }
}
BENCHMARK(BM_EleccionDeRubroSqliteDirecto)->Unit(benchmark::kMillisecond);

// Whether the value list shows the tick stored for characteristic 20 of area 1.
bool TildeGuardada(frmCaracteristicas911& v) {
  // Finds the value by its item data, not by its position, so the order of the list does not
  // matter. The result is false both when 602 is unticked and when it is not listed at all.
  auto* l = v.Ctl<ListaChequeo>("lstValores");
  for (int i = 0; i < l->ListCount(); ++i)
    if (l->ItemData(i).toLongLong() == 602) return l->Selected(i);
  return false;
}

void ListaDeValoresDirecto(bench::Directo& s, bench::Directo& u) {
  Paso(s, "SELECT a.Id_Valor, b.cav_Descr FROM DatosFormularios a, CaracValor b WHERE a.Id_Caracter=? AND "
          "a.Id_Formulario=? AND a.Id_Valor=b.Id_Valores ORDER BY b.Id_Valores",
       {20, 911});
  // For this key only 602 is stored, so the statement returns a single row: the tick that the form
  // has to show.
  Paso(u, "SELECT Id_Valor FROM FormuValores WHERE Cuit=? AND Id_Tramite=1 AND Id_OrdPpal=1 AND Id_Ordinal=1 AND "
          "frm_Formu='911' AND Id_Caracter=? AND frm_Area=?",
       {kCuit, 20, 1});
}

// The value list of form 911's first characteristic for area 1: the
// catalog's values with their names and the tick of the stored value.
void BM_ListaDeValores911(benchmark::State& state) {
  E();
  // vgs_Formu is shared with the form 915 benchmark, so it is switched before the form is obtained
  // and put back to 915 at the end.
  vgs_Formu = "911";
  auto& v = Instancia<frmCaracteristicas911>();
  v.Show(vbModeless);
  for (auto _ : state) v.CargarValores();
  // Checked after the loop so that the checks are not timed. The tick means something only for
  // area 1, so the area is tested first.
  if (v.Area() != 1) state.SkipWithError("area 1 not chosen");
  else if (!TildeGuardada(v)) state.SkipWithError("the stored value 602 not ticked");
  v.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  vgs_Formu = "915";
}
BENCHMARK(BM_ListaDeValores911)->Unit(benchmark::kMicrosecond);

void BM_ListaDeValores911SqliteDirecto(benchmark::State& state) {
  E();
  bench::Directo s(vgo_BaseSistema->Handle());
  bench::Directo u(vgo_Base->Handle());
  for (auto _ : state) {
    ListaDeValoresDirecto(s, u);
    if (s.Fallo(state) || u.Fallo(state)) return;
  }
}
BENCHMARK(BM_ListaDeValores911SqliteDirecto)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while QApplication is being constructed, so the variable has to
  // be set before that. The offscreen plugin needs no display; a value already in the environment
  // is respected.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  {
    // Needed here as well: a filter may have kept every benchmark from running, and the form and
    // both handles depend on this setup.
    E();
    auto& v = Instancia<frmCaracteristicas915>();
    v.Show(vbModeless);
    bench::Directo s(vgo_BaseSistema->Handle());
    bench::Directo u(vgo_Base->Handle());
    bench::Alternar("rubro choice", 25, [&] { v.ElegirRubro(0); }, [&] { EleccionDeRubroDirecto(s, u); },
                    [&] { return s.Error().empty() ? u.Error() : s.Error(); });
    v.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  {
    // The value list in turns with its two statements bare, 100 lists a turn.
    vgs_Formu = "911";
    auto& v = Instancia<frmCaracteristicas911>();
    v.Show(vbModeless);
    bench::Directo s(vgo_BaseSistema->Handle());
    bench::Directo u(vgo_Base->Handle());
    // The last function reports a wrong area or tick before any database error. Its explicit
    // std::string matters: the returns of a lambda must deduce to one type, and a plain literal
    // beside Error() would not compile.
    bench::Alternar(
        "value list, 100 lists", 25, [&] { for (int i = 0; i < 100; ++i) v.CargarValores(); },
        [&] { for (int i = 0; i < 100; ++i) ListaDeValoresDirecto(s, u); },
        [&] {
          if (v.Area() != 1) return std::string("area 1 not chosen");
          if (!TildeGuardada(v)) return std::string("the stored value 602 not ticked");
          return s.Error().empty() ? u.Error() : s.Error();
        });
    v.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vgs_Formu = "915";
  }
  benchmark::Shutdown();
  // The Directo objects went out of scope with their blocks, so nothing still uses the handles.
  // Both databases are released here, before the static Entorno is destroyed at exit and removes
  // the temporary folder.
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  return 0;
}
