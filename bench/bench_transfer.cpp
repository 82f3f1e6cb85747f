// The procedure document and package of a procedure with 50 parcels (or
// $KVX_BENCH_PARCELAS) and full sections, against two bare baselines on SQLite
// (prepared, bound, stepped and read, no recordset and no document): the
// per-parent statements the document ran before its groups were read once per
// procedure (the same work as before, for a ratio comparable over time), and
// the statements it runs now. Prints both ratios after the table.
#include <QDir>
#include <QFile>
#include <QDomDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Directo.h"
#include "Proceso.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/GeneradorXml.h"
#include "transfer/tests/CincuentaParcelas.h"

using namespace kvx;

namespace {

constexpr double kCuit = 20123456786;
int Parcelas() {
  const int n = qEnvironmentVariableIntValue("KVX_BENCH_PARCELAS");
  return n > 0 ? n : 50;
}

struct Entorno {
  QTemporaryDir dir;
  using Consultas = std::vector<std::pair<QString, QVariantList>>;
  Consultas porFila;     // one statement per parent, as the groups were read before
  Consultas ejecutadas;  // what the document runs now

  Entorno() {
    prueba::CrearTramiteDeCincuentaParcelas(dir.filePath("KVX.mdb"), Parcelas());
    transfer::InstalarReportero([](const QString&, int, const QString&) {});
    // the queries one document asks, in order
    transfer::ObservarConsultas([this](const QString& s, const QVariantList& p, transfer::ClaseConsulta c) {
      if (c != transfer::ClaseConsulta::Lote) porFila.emplace_back(s, p);
      if (c != transfer::ClaseConsulta::PorFila) ejecutadas.emplace_back(s, p);
    });
    QDomDocument doc;
    transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-1001");
    transfer::ObservarConsultas({});
  }
};

Entorno& E() {
  static Entorno e;
  return e;
}

void Documento() {
  QDomDocument doc;
  transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-1001");
  benchmark::DoNotOptimize(doc.documentElement().childNodes().count());
}

void BM_DocumentoTramite(benchmark::State& state) {
  Entorno& e = E();
  for (auto _ : state) Documento();
  state.counters["consultas"] = static_cast<double>(e.ejecutadas.size());
  state.counters["parcelas"] = Parcelas();
}
BENCHMARK(BM_DocumentoTramite)->Unit(benchmark::kMillisecond);

// The whole package in a folder of its own; answers whether it was made
// (the digest-named archive written).
bool Paquete() {
  static int corrida = 0;
  const QString carpeta = E().dir.filePath(QStringLiteral("p%1").arg(++corrida));
  QDir().mkpath(carpeta);
  QDomDocument doc;
  transfer::GenerarXmlAplicativo(*vgo_Base, doc, carpeta, kCuit, 1, "Lote");
  // the exchange script where the package's export leaves it, in the work folder
  QFile s(QDir(transfer::CarpetaDeTrabajo(carpeta)).filePath("KVX-12-1001.txt"));
  s.open(QIODevice::WriteOnly);
  s.write("script\r\n");
  s.close();
  return transfer::GenerarXmlTramite(*vgo_Base, doc, carpeta, kCuit, 1, "KVX-12-1001", "Lote");
}

void BM_PaqueteCompleto(benchmark::State& state) {
  E();
  for (auto _ : state)
    if (!Paquete()) {
      state.SkipWithError("the package was not made");
      return;
    }
}
BENCHMARK(BM_PaqueteCompleto)->Unit(benchmark::kMillisecond);

// The statements bare once, each prepared as the writer opens them; answers
// the first failure (empty when every statement ran to its end).
std::string Consultas(const Entorno::Consultas& consultas) {
  sqlite3* db = vgo_Base->Handle();
  for (const auto& [sql, params] : consultas) {
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), static_cast<int>(u.size()), &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      return std::string("prepare failed: ") + sqlite3_errmsg(db) + " in " + u.toStdString();
    }
    for (int i = 0; i < params.size(); ++i) {
      const QByteArray t = params[i].toString().toUtf8();
      if (sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::string("bind failed: ") + sqlite3_errmsg(db) + " in " + u.toStdString();
      }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return std::string("step failed: ") + sqlite3_errmsg(db);
  }
  return {};
}

// Those statements in a Google Benchmark loop; a failure stops it.
void Bare(benchmark::State& state, const Entorno::Consultas& consultas) {
  for (auto _ : state) {
    if (const std::string e = Consultas(consultas); !e.empty()) {
      state.SkipWithError(e.c_str());
      return;
    }
  }
  state.counters["consultas"] = static_cast<double>(consultas.size());
}

void BM_ConsultasSqliteDirectas(benchmark::State& state) { Bare(state, E().porFila); }
BENCHMARK(BM_ConsultasSqliteDirectas)->Unit(benchmark::kMillisecond);

void BM_ConsultasSqliteLotes(benchmark::State& state) { Bare(state, E().ejecutadas); }
BENCHMARK(BM_ConsultasSqliteLotes)->Unit(benchmark::kMillisecond);

// Keeps every repetition's real time to print the ratios of the medians.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string n = r.run_name.function_name;
      if (r.error_occurred) fallos[n] = r.error_message;
      tiempos[n].push_back(r.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Mediana(const std::string& n) const {
    auto it = tiempos.find(n);
    if (it == tiempos.end() || it->second.empty()) return 0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> tiempos;
  std::map<std::string, std::string> fallos;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("KVX_BENCH_COMPROBAR")) {
    // one turn of each side: the package made, every bare statement run
    const bool hecho = Paquete();
    const std::string error = Consultas(E().porFila) + Consultas(E().ejecutadas);
    std::printf("package %s; bare statements %s\n", hecho ? "made" : "NOT MADE", error.empty() ? "ok" : error.c_str());
    return hecho && error.empty() ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  const std::pair<const char*, const char*> bases[] = {
      {"BM_ConsultasSqliteDirectas", "the per-parent statements (the old shape)"},
      {"BM_ConsultasSqliteLotes", "the statements the document runs now"}};
  std::printf("\n%d parcels; ratio of the medians over:\n", Parcelas());
  for (auto [base, texto] : bases) {
    if (informe.fallos.count(base)) {
      std::printf("  %s: baseline FAILED: %s\n", texto, informe.fallos[base].c_str());
      continue;
    }
    const double b = informe.Mediana(base);
    if (b <= 0) continue;
    std::printf("  %s (%zu, baseline ok): document %.2fx, whole package %.2fx\n", texto,
                base == std::string("BM_ConsultasSqliteLotes") ? E().ejecutadas.size() : E().porFila.size(),
                informe.Mediana("BM_DocumentoTramite") / b, informe.Mediana("BM_PaqueteCompleto") / b);
  }
  {
    // in turns, wall and processor time: the package over the per-parent
    // statements bare (its goal's baseline), the document over the statements
    // it runs now bare
    std::string error;
    bool hecho = true;
    bench::Alternar("whole package over the per-parent statements bare", 30, [&] { hecho = Paquete() && hecho; },
                    [&] { if (error.empty()) error = Consultas(E().porFila); },
                    [&] { return !hecho ? std::string("a package was not made") : error; });
    bench::Alternar("document over the statements it runs bare", 30, Documento,
                    [&] { if (error.empty()) error = Consultas(E().ejecutadas); }, [&] { return error; });
  }
  benchmark::Shutdown();
}
