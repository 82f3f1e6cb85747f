// A functional-unit sheet of 600 rows (300 units of two polygons, each row
// with one sub-row in each list): the window's opening (rows, grid, the
// current row's sub-lists) and one sub-row accept (the row and unit totals
// written, the rows and grid read again), against the same statements bare on
// SQLite (prepared, bound, rows stepped). Prints the two ratios at the end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

#include "Directo.h"
#include "common/Contexto.h"
#include "platform/forms/TelvarBox.h"
#include "schema/Esquema.h"
#include "sections/phsheets/Planilla.h"

namespace {

using namespace kvx;
int kUnidades = 300;  // the sheet of the table benchmarks; the scaling row builds its own
constexpr double kCuit = 20123456786.0;

struct Entorno {
  QTemporaryDir dir;
  explicit Entorno(int unidades = kUnidades) {
    EstablecerCarpetaPrograma(dir.path());
    vgd_Cuit = kCuit;
    vgl_IdTramite = 7;
    vgl_IdTipo = 3;
    vgs_SubparcNum = "1";
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
    vgo_BaseSistema->Abrir(dir.filePath("Sistema.mdb"), {}, false, true);
    vgo_BaseSistema->Ejecutar("CREATE TABLE DestinosUF (Id_Destino Long, des_Descr text(50))");
    vgo_BaseSistema->Ejecutar("CREATE TABLE EstadosPH (Id_Estado Long, est_Descr text(30), est_Habilita bit)");
    vgo_BaseSistema->Ejecutar("INSERT INTO DestinosUF VALUES (1, 'Vivienda')");
    vgo_BaseSistema->Ejecutar("INSERT INTO EstadosPH VALUES (1, 'Construida', True)");
    db::CBaseDatos& b = *vgo_Base;
    b.BeginTrans();
    for (int o = 1; o <= 2 * unidades; ++o) {
      const QString unidad = QString::number((o + 1) / 2);
      b.Ejecutar("Insert Into PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_NroUF, pla_Planta, pla_Poligono, pla_SupCub, "
                 "pla_TotPol, pla_TotUF, Id_DestinoUF, Id_Estado) Values (?, 7, ?, ?, ?, '01', 10, 13, 26, 1, 1)",
                 {kCuit, o, unidad, QString("%1").arg(o % 2, 2, 10, QChar('0'))});
      for (const char* t : {"PlanillaSpEn", "PlanillaSpEs", "PlanillaSpRa"})
        b.Ejecutar(QString("Insert Into ") + t +
                       " (Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla, pla_Planta, pla_Poligono, pla_Metros) "
                       "Values (?, 7, ?, 1, 'UF', '00', '01', 1)",
                   {kCuit, o});
    }
    b.CommitTrans();
  }
};
Entorno* entorno = nullptr;

void Apertura_KVX(benchmark::State& st) {
  for (auto _ : st) {
    sections::phsheets::Planilla w(sections::phsheets::kPlanillaUF);
    w.Cargar();
    benchmark::DoNotOptimize(w.OrdinalesGrilla().size());
  }
}

// One sub-row added on the first unit as a user adds it: Alta, three fields, OK.
void AceptarSubfila(sections::phsheets::Planilla& w) {
  w.cmdAlta_Click(0);
  w.Ctl<forms::TelvarBox>("txtSupExt1(0)")->SetText("1");
  w.Ctl<forms::TelvarBox>("txtSupExt2(0)")->SetText("02");
  w.Ctl<forms::TelvarBox>("txtSupExt3(0)")->SetText("2,5");
  w.cmdOk_Click(0);
}

void Subfila_KVX(benchmark::State& st) {
  sections::phsheets::Planilla w(sections::phsheets::kPlanillaUF);
  w.Cargar();
  for (auto _ : st) AceptarSubfila(w);
}

long SubfilasGuardadas() {
  auto rs = vgo_Base->AbrirRecordset("Select count(*) From PlanillaSpEn");
  const long n = rs->Value(0).toLongLong();
  rs->Close();
  return n;
}

// ---- the same statements, bare ------------------------------------------------
// Each prepared once (bench::Directo), bound, rows stepped with every column
// read; every return code checked.

long Filas(bench::Directo& d, int veces) {
  long n = 0;
  for (int i = 0; i < veces; ++i)
    n += d.Correr("Select * From PlanillaUF Where Cuit=? And Id_Tramite=7 Order by pla_NroUF,pla_Planta,pla_Poligono", {kCuit});
  for (const char* t : {"PlanillaSpEn", "PlanillaSpEs", "PlanillaSpRa"})
    d.Correr(std::string("Select * From ") + t +
                 " Where Cuit=? And Id_Tramite=7 And Id_Ordinal=1 And Id_Planilla='UF' Order By pla_Planta,pla_Poligono",
             {kCuit});
  return n;
}

void Apertura_Sqlite(benchmark::State& st) {
  bench::Directo d(vgo_Base->Handle());
  for (auto _ : st) {
    if (Filas(d, 2) != 4L * kUnidades) st.SkipWithError("the sheet's rows were not all read");
    if (d.Fallo(st)) return;
  }
}

void Subfila(bench::Directo& d, long n) {
  d.Exec("BEGIN");
  d.Correr("Insert Into PlanillaSpEn (Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla, pla_Planta, "
           "pla_Poligono, pla_Metros) Values (?, 7, 1, ?, 'UF', '1', '02', 2.5)",
           {kCuit, double(n)});
  d.Correr("Select pla_SupCub,pla_SupSem,pla_SupDes,pla_Balcon,pla_ep_Int,pla_es_Int,pla_ra_Int,pla_NroUF "
           "From PlanillaUF Where Cuit=? And Id_Tramite=7 And Id_Ordinal=1",
           {kCuit});
  for (const char* t : {"PlanillaSpEn", "PlanillaSpEs", "PlanillaSpRa"})
    d.Correr(std::string("Select pla_Metros From ") + t + " Where Cuit=? And Id_Tramite=7 And Id_Ordinal=1 And Id_Planilla='UF'", {kCuit});
  d.Correr("Update PlanillaUF Set pla_TotPol=?, pla_SuperP=? Where Cuit=? And Id_Tramite=7 And Id_Ordinal=1", {15.5, 5.5, kCuit});
  d.Correr("Select pla_TotPol From PlanillaUF Where Cuit=? And Id_Tramite=7 And pla_NroUF='1'", {kCuit});
  d.Correr("Update PlanillaUF Set pla_TotUF=? Where Cuit=? And Id_Tramite=7 And pla_NroUF='1'", {28.5, kCuit});
  d.Exec("COMMIT");
  Filas(d, 2);
}

void Subfila_Sqlite(benchmark::State& st) {
  bench::Directo d(vgo_Base->Handle());
  long n = 1000;
  for (auto _ : st) {
    Subfila(d, ++n);
    if (d.Fallo(st)) return;
  }
}

BENCHMARK(Apertura_KVX)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Apertura_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Subfila_KVX)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Subfila_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(10);

class Recolector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> tiempos;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  entorno = new Entorno;
  // The first sheet of the process also makes what Qt makes once (the
  // style, the fonts and their shaping caches): timed and printed apart, so
  // that the table's five openings are the sheet's own.
  {
    const bench::Tiempos t = bench::Medir([] {
      sections::phsheets::Planilla w(sections::phsheets::kPlanillaUF);
      w.Cargar();
    });
    std::printf("first opening in the process, 600 rows: wall %.2f ms, cpu %.2f ms\n", t.pared / 1e6, t.cpu / 1e6);
  }
  benchmark::Initialize(&argc, argv);
  Recolector r;
  benchmark::RunSpecifiedBenchmarks(&r);
  auto ratio = [&](const char* a, const char* b, const char* que) {
    const double x = r.tiempos[a], y = r.tiempos[b];
    if (x > 0 && y > 0) std::printf("%s: sheet / bare: %.2fx\n", que, x / y);
  };
  ratio("Apertura_KVX/iterations:5", "Apertura_Sqlite/iterations:5", "open, 600 rows");
  ratio("Subfila_KVX/iterations:10", "Subfila_Sqlite/iterations:10", "sub-row accept");
  {
    bench::Directo d(vgo_Base->Handle());
    bench::Alternar("open, 600 rows", 7,
                    [] {
                      sections::phsheets::Planilla w(sections::phsheets::kPlanillaUF);
                      w.Cargar();
                    },
                    [&] { Filas(d, 2); }, [&] { return d.Error(); });
  }
  {
    // the sub-row accept in turns with its statements bare; both add a row each turn
    bench::Directo d(vgo_Base->Handle());
    sections::phsheets::Planilla w(sections::phsheets::kPlanillaUF);
    w.Cargar();
    const long antes = SubfilasGuardadas();
    long n = 5000, turnos = 0;
    bench::Alternar("sub-row accept", 30, [&] { AceptarSubfila(w); ++turnos; }, [&] { Subfila(d, ++n); },
                    [&] { return d.Error(); });
    if (SubfilasGuardadas() - antes != turnos + (n - 5000))
      std::printf("sub-row accept: FAILED: %ld rows added for %ld accepts and %ld bare inserts\n",
                  SubfilasGuardadas() - antes, turnos, n - 5000);
  }
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  delete entorno;
  // The opening at four sizes, each on a database of its own: linear in units?
  for (int unidades : {300, 600, 1200, 2400}) {
    if (!qEnvironmentVariableIsEmpty("KVX_BENCH_RAPIDO") && unidades > 600) break;
    kUnidades = unidades;
    entorno = new Entorno(unidades);
    {
      bench::Directo d(vgo_Base->Handle());
      std::string falla;
      const std::string que = "open, " + std::to_string(unidades) + " units";
      bench::Alternar(que.c_str(), 5,
                      [&] {
                        sections::phsheets::Planilla w(sections::phsheets::kPlanillaUF);
                        w.Cargar();
                        if (w.OrdinalesGrilla().size() != size_t(2 * unidades)) falla = "the grid did not show every row";
                      },
                      [&] {
                        if (Filas(d, 2) != 4L * unidades) falla = "the bare reads did not read every row";
                      },
                      [&] { return d.Error().empty() ? falla : d.Error(); });
    }
    vgo_Base.reset();
    vgo_BaseSistema.reset();
    delete entorno;
  }
  return 0;
}
