// The procedure document and package of a procedure with 50 parcels (or
// $KVX_BENCH_PARCELAS) and full sections, against the same queries run bare on SQLite (prepared, bound,
// stepped and read, no recordset and no document).
#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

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
  std::vector<std::pair<QString, QVariantList>> consultas;

  Entorno() {
    prueba::CrearTramiteDeCincuentaParcelas(dir.filePath("KVX.mdb"), Parcelas());
    transfer::InstalarReportero([](const QString&, int, const QString&) {});
    // the queries one document asks, in order
    transfer::ObservarConsultas([this](const QString& s, const QVariantList& p, transfer::ClaseConsulta c) {
      if (c != transfer::ClaseConsulta::Lote) consultas.emplace_back(s, p);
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

void BM_DocumentoTramite(benchmark::State& state) {
  Entorno& e = E();
  for (auto _ : state) {
    QDomDocument doc;
    transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-1001");
    benchmark::DoNotOptimize(doc.documentElement().childNodes().count());
  }
  state.counters["consultas"] = static_cast<double>(e.consultas.size());
  state.counters["parcelas"] = Parcelas();
}
BENCHMARK(BM_DocumentoTramite)->Unit(benchmark::kMillisecond);

void BM_PaqueteCompleto(benchmark::State& state) {
  Entorno& e = E();
  int corrida = 0;
  for (auto _ : state) {
    const QString carpeta = e.dir.filePath(QStringLiteral("p%1").arg(++corrida));
    QDir().mkpath(carpeta);
    QDomDocument doc;
    transfer::GenerarXmlAplicativo(*vgo_Base, doc, carpeta, kCuit, 1, "Lote");
    QFile s(QDir(carpeta).filePath("KVX-12-1001.txt"));
    s.open(QIODevice::WriteOnly);
    s.write("script\r\n");
    s.close();
    benchmark::DoNotOptimize(transfer::GenerarXmlTramite(*vgo_Base, doc, carpeta, kCuit, 1, "KVX-12-1001", "Lote"));
  }
}
BENCHMARK(BM_PaqueteCompleto)->Unit(benchmark::kMillisecond);

void BM_ConsultasSqliteDirectas(benchmark::State& state) {
  Entorno& e = E();
  sqlite3* db = vgo_Base->Handle();
  // the same statements prepared once each per pass, as the writer opens them
  int omitidas = 0;
  for (auto _ : state) {
    omitidas = 0;
    for (const auto& [sql, params] : e.consultas) {
      sqlite3_stmt* st = nullptr;
      const QByteArray u = sql.toUtf8();
      if (sqlite3_prepare_v2(db, u.constData(), static_cast<int>(u.size()), &st, nullptr) != SQLITE_OK) {
        ++omitidas;  // Jet-only syntax (Left, Mid): the engine's translation is part of the measured cost
        continue;
      }
      for (int i = 0; i < params.size(); ++i) {
        const QByteArray t = params[i].toString().toUtf8();
        sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      }
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      sqlite3_finalize(st);
    }
  }
  state.counters["consultas"] = static_cast<double>(e.consultas.size());
  state.counters["omitidas"] = omitidas;
}
BENCHMARK(BM_ConsultasSqliteDirectas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
