// Start-up and shut-down of a user database with 2,000 procedures of 5
// parcels each: every step of the start-up (open, upgrade checks, version,
// xTablas, links) and the compaction at exit, each printed as a ratio to
// SQLite's own open (and first read) or VACUUM of the same file.
//
// The catalog and the Cad folder come from the build's program folder
// (../dist/programa beside this benchmark, or $KVX_PROGRAMA).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"
#include "shell/Arranque.h"
#include "shell/TablasVinculadas.h"

namespace {

using kvx::db::CBaseDatos;

struct Entorno {
  QTemporaryDir dir;
  QString programa, usuario, modelo, sistema, cad;
  bool listo = false;
};

Entorno& E() {
  static Entorno e;
  if (e.listo) return e;
  e.listo = true;
  QString origen = qEnvironmentVariable("KVX_PROGRAMA");
  if (origen.isEmpty()) origen = QCoreApplication::applicationDirPath() + "/../dist/programa";
  e.programa = e.dir.filePath("programa");
  QDir().mkpath(e.programa + "/Cad");
  e.sistema = e.programa + "/Sistema.mdb";
  e.cad = e.programa + "/Cad";
  QFile::copy(origen + "/Sistema.mdb", e.sistema);
  for (const QString& f : QDir(origen + "/Cad").entryList({"*.dbf"}, QDir::Files))
    QFile::copy(origen + "/Cad/" + f, e.cad + "/" + f);
  kvx::EstablecerCarpetaPrograma(e.programa);
  kvx::schema::InstalarReportero([](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });

  // The model database: created by the schema chain, then 2,000 procedures x 5 parcels.
  e.modelo = e.dir.filePath("modelo.mdb");
  kvx::schema::fgb_CrearMdb(e.modelo);
  CBaseDatos base;
  base.Abrir(e.modelo);
  base.BeginTrans();
  const double cuit = 20123456786.0;
  for (int id = 1; id <= 2000; ++id) {
    base.Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, "
                  "tra_final) VALUES (?, ?, 3, 301, 1, 1, ?, 'Si')",
                  {cuit, id, QString("Trámite de prueba %1").arg(id)});
    for (int o = 1; o <= 5; ++o)
      base.Ejecutar("INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pdo, det_pda, det_Intere) "
                    "VALUES (?, ?, ?, 55, ?, 'Interesado de prueba')",
                    {cuit, id, o, id * 10 + o});
  }
  base.CommitTrans();
  kvx::schema::PrepararBaseUsuario(base, false);
  kvx::shell::VincularTablas(base, e.sistema, e.cad, {});
  base.Cerrar();
  e.usuario = e.programa + "/KVX.mdb";
  return e;
}

void Reponer() {
  QFile::remove(E().usuario);
  QFile::copy(E().modelo, E().usuario);
}

// Median time of a step, in seconds, over n runs (each after its preparation).
double Mediana(int n, const std::function<void()>& preparar, const std::function<void()>& paso) {
  std::vector<double> t;
  for (int i = 0; i < n; ++i) {
    if (preparar) preparar();
    QElapsedTimer r;
    r.start();
    paso();
    t.push_back(r.nsecsElapsed() / 1e9);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// SQLite's own open of the file with a first read of its schema.
double BaseAbrir() {
  static const double s = Mediana(31, Reponer, [] {
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(E().usuario).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(h);
  });
  return s;
}

// SQLite's own VACUUM INTO a file beside it.
double BaseVacuum() {
  static const double s = Mediana(7, Reponer, [] {
    const QByteArray destino = QFile::encodeName(E().usuario + ".vac");
    QFile::remove(E().usuario + ".vac");
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(E().usuario).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "VACUUM INTO ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, destino.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(h);
    QFile::remove(E().usuario + ".vac");
  });
  return s;
}

// Runs one step per iteration on a fresh copy of the model (the copy is not timed).
void Paso(benchmark::State& state, double base, const std::function<void(CBaseDatos&)>& paso, bool abrir = true) {
  for (auto _ : state) {
    state.PauseTiming();
    Reponer();
    auto db = std::make_unique<CBaseDatos>();
    if (abrir) db->Abrir(E().usuario);
    state.ResumeTiming();
    paso(*db);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  (void)base;
}

void BM_SqliteAbrir(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos&) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(E().usuario).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(h);
  }, false);
}

void BM_Abrir(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { b.Abrir(E().usuario); }, false);
}

void BM_ActualizarEsquema(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::schema::ActualizarEsquema(b); });
}

void BM_VerificarVersion(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::schema::VerificarVersion(b); });
}

void BM_ReconstruirXTablas(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::schema::ReconstruirXTablas(b); });
}

void BM_VincularTablas(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::shell::VincularTablas(b, E().sistema, E().cad, {}); });
}

void BM_ArranqueCompleto(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) {
    b.Abrir(E().usuario);
    kvx::schema::PrepararBaseUsuario(b, false);
    kvx::shell::VincularTablas(b, E().sistema, E().cad, {});
  }, false);
}

// The start-up's look at the files before it writes: the user database's
// quick check and tables, and the catalog's 39 tables.
void RevisarArchivos() {
  CBaseDatos::RevisarArchivo(E().usuario, {QStringLiteral("Version"), QStringLiteral("Tramites")});
  CBaseDatos::RevisarArchivo(E().sistema, kvx::shell::TablasCatalogo());
}

void BM_RevisarArchivos(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos&) { RevisarArchivos(); }, false);
}

void BM_SqliteVacuum(benchmark::State& state) {
  Paso(state, BaseVacuum(), [](CBaseDatos&) {
    const QByteArray destino = QFile::encodeName(E().usuario + ".vac");
    QFile::remove(E().usuario + ".vac");
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(E().usuario).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "VACUUM INTO ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, destino.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(h);
  }, false);
}

void BM_CompactarAlSalir(benchmark::State& state) {
  Paso(state, BaseVacuum(), [](CBaseDatos&) { kvx::shell::CompactarBaseUsuario(); }, false);
}

}  // namespace

BENCHMARK(BM_SqliteAbrir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Abrir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActualizarEsquema)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificarVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReconstruirXTablas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VincularTablas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArranqueCompleto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevisarArchivos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteVacuum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactarAlSalir)->Unit(benchmark::kMillisecond);

// The ratios: each step's median wall time over the SQLite baseline's.
void Ratios() {
  struct Fila { const char* paso; double base; std::function<void()> correr; bool abierta; };
  auto conBase = [](const std::function<void(CBaseDatos&)>& f) {
    return [f] {
      CBaseDatos b;
      b.Abrir(E().usuario);
      f(b);
    };
  };
  const double abrir = BaseAbrir(), vacuum = BaseVacuum();
  const double soloAbrir = Mediana(31, Reponer, [] { CBaseDatos b; b.Abrir(E().usuario); });
  const Fila filas[] = {
      {"open (CBaseDatos::Abrir)", abrir, [] { CBaseDatos b; b.Abrir(E().usuario); }, false},
      {"upgrade checks (ActualizarEsquema)", abrir, conBase([](CBaseDatos& b) { kvx::schema::ActualizarEsquema(b); }), true},
      {"version check (VerificarVersion)", abrir, conBase([](CBaseDatos& b) { kvx::schema::VerificarVersion(b); }), true},
      {"xTablas rebuild", abrir, conBase([](CBaseDatos& b) { kvx::schema::ReconstruirXTablas(b); }), true},
      {"links (39 catalog + 16 dBase)", abrir, conBase([](CBaseDatos& b) { kvx::shell::VincularTablas(b, E().sistema, E().cad, {}); }), true},
      {"whole start-up on the user database", abrir, conBase([](CBaseDatos& b) {
         kvx::schema::PrepararBaseUsuario(b, false);
         kvx::shell::VincularTablas(b, E().sistema, E().cad, {});
       }), true},
      {"file checks before writing (RevisarArchivo x2)", abrir, [] { RevisarArchivos(); }, false},
      {"compaction at exit (CompactarBaseUsuario)", vacuum, [] { kvx::shell::CompactarBaseUsuario(); }, false},
  };
  std::printf("\n%-45s %12s %12s %8s\n", "step", "median ms", "sqlite ms", "ratio");
  for (const Fila& f : filas) {
    double t = Mediana(f.base == vacuum ? 7 : 15, Reponer, f.correr);
    if (f.abierta) t -= soloAbrir;  // the step alone, without its own open
    std::printf("%-45s %12.3f %12.3f %8.2f\n", f.paso, t * 1e3, f.base * 1e3, t / f.base);
  }
  std::printf("(baselines: sqlite3_open_v2 + first read of sqlite_master; VACUUM INTO a file beside it)\n");
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Ratios();
  return 0;
}
