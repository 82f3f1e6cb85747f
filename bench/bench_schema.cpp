// The user database's creation and what every start runs on it: the upgrade's
// tests on a current database, the version check and the rebuild of xTablas.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "Proceso.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"

namespace {

using kvx::db::CBaseDatos;
namespace esquema = kvx::schema;

void Silencio(const QString&) {}

// Members are destroyed in reverse order, so base goes before dir deletes the folder holding its
// file; keep dir declared first.
struct Actual {
  QTemporaryDir dir;
  CBaseDatos base;
  Actual() {
    const QString archivo = dir.filePath(QStringLiteral("KVX.mdb"));
    esquema::Espacio espacio;
    espacio.reportar = Silencio;
    esquema::fgb_CrearMdb(archivo, espacio);
    base.Abrir(archivo);
  }
};
// The database is built on the first call and then shared by the three benchmarks below, so a run
// filtered to CrearBaseNueva never creates it.
Actual& A() {
  static Actual a;
  return a;
}

void CrearBaseNueva(benchmark::State& st) {
  QTemporaryDir dir;
  int n = 0;
  for (auto _ : st) {
    // The counter gives each pass its own path, KVX0.mdb, then KVX1.mdb, so creation never meets
    // an earlier file.
    const QString archivo = dir.filePath(QStringLiteral("KVX%1.mdb").arg(n++));
    esquema::Espacio espacio;
    espacio.reportar = Silencio;
    benchmark::DoNotOptimize(esquema::fgb_CrearMdb(archivo, espacio));
    // Deleting the file stays off the clock and keeps files from piling up in the folder over many
    // iterations.
    st.PauseTiming();
    QFile::remove(archivo);
    st.ResumeTiming();
  }
}
BENCHMARK(CrearBaseNueva)->Unit(benchmark::kMillisecond);

void ActualizarBaseActual(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(esquema::ActualizarEsquema(A().base, Silencio));
}
BENCHMARK(ActualizarBaseActual)->Unit(benchmark::kMillisecond);

void VerificarVersionIgual(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(esquema::VerificarVersion(A().base, Silencio));
}
BENCHMARK(VerificarVersionIgual)->Unit(benchmark::kMicrosecond);

void ReconstruirLista(benchmark::State& st) {
  // Every pass rebuilds in the same open database, so later passes work on what earlier ones left.
  for (auto _ : st) benchmark::DoNotOptimize(esquema::ReconstruirXTablas(A().base, Silencio));
}
BENCHMARK(ReconstruirLista)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
