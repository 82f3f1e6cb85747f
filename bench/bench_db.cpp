// The same work through CBaseDatos and through a plain prepared sqlite3
// statement: a scan with field reads, inserts in one transaction, finds on a
// recordset. Prints the ratio of each pair at the end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/db/CBaseDatos.h"

namespace {

using kvx::db::CBaseDatos;

struct Datos {
  QTemporaryDir dir;
  CBaseDatos base;
  Datos() {
    base.Abrir(dir.filePath("bench.mdb"), {}, false, true);
    base.Ejecutar("CREATE TABLE T (Id Long, Nombre text(50), Valor Double, Fecha Date)");
    base.Ejecutar("CREATE INDEX PrimaryKey ON T (Id) WITH PRIMARY");
    base.Ejecutar("CREATE TABLE B (Id Long, Nombre text(50), Valor Double)");
    base.BeginTrans();
    for (int i = 1; i <= 10000; ++i)
      base.Ejecutar("Insert Into T (Id, Nombre, Valor, Fecha) Values (?, ?, ?, #2024/05/01#)",
                    {i, QStringLiteral("Nombre %1").arg(i), i * 1.25});
    base.CommitTrans();
  }
};
Datos& D() {
  static Datos d;
  return d;
}

void Escaneo_CBaseDatos(benchmark::State& st) {
  for (auto _ : st) {
    auto rs = D().base.AbrirRecordset("Select Id, Nombre, Valor From T", kvx::db::dbOpenSnapshot);
    double suma = 0;
    qsizetype largo = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
      suma += rs->Value("Id").toInt() + rs->Value("Valor").toDouble();
      largo += rs->Value("Nombre").toString().size();
    }
    benchmark::DoNotOptimize(suma);
    benchmark::DoNotOptimize(largo);
  }
}
void Escaneo_Sqlite(benchmark::State& st) {
  sqlite3* db = D().base.Handle();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT Id, Nombre, Valor FROM T", -1, &s, nullptr);
  for (auto _ : st) {
    double suma = 0;
    qsizetype largo = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      suma += sqlite3_column_int(s, 0) + sqlite3_column_double(s, 2);
      largo += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1)).size();
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(suma);
    benchmark::DoNotOptimize(largo);
  }
  sqlite3_finalize(s);
}

void Insercion_CBaseDatos(benchmark::State& st) {
  for (auto _ : st) {
    D().base.BeginTrans();
    for (int i = 0; i < 1000; ++i)
      D().base.Ejecutar("Insert Into B (Id, Nombre, Valor) Values (?, ?, ?)", {i, QStringLiteral("Nombre"), i * 0.5});
    D().base.CommitTrans();
    st.PauseTiming();
    D().base.Ejecutar("Delete * From B");
    st.ResumeTiming();
  }
}
void Insercion_Sqlite(benchmark::State& st) {
  sqlite3* db = D().base.Handle();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO B (Id, Nombre, Valor) VALUES (?, ?, ?)", -1, &s, nullptr);
  for (auto _ : st) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 1000; ++i) {
      QByteArray n = QStringLiteral("Nombre").toUtf8();
      sqlite3_bind_int(s, 1, i);
      sqlite3_bind_text(s, 2, n.constData(), n.size(), SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 3, i * 0.5);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    st.PauseTiming();
    sqlite3_exec(db, "DELETE FROM B", nullptr, nullptr, nullptr);
    st.ResumeTiming();
  }
  sqlite3_finalize(s);
}

void Busqueda_CBaseDatos(benchmark::State& st) {
  auto rs = D().base.AbrirRecordset("Select * From T Where Id <= 1000", kvx::db::dbOpenDynaset);
  for (auto _ : st) {
    long n = 0;
    for (int k = 0; k < 1000; ++k) {
      rs->FindFirst(QStringLiteral("Id=%1").arg(k * 7 % 1000 + 1));
      if (!rs->NoMatch()) n += rs->Value("Id").toInt();
    }
    benchmark::DoNotOptimize(n);
  }
}
void Busqueda_Sqlite(benchmark::State& st) {
  sqlite3* db = D().base.Handle();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM T WHERE Id <= 1000 AND Id = ?", -1, &s, nullptr);
  for (auto _ : st) {
    long n = 0;
    for (int k = 0; k < 1000; ++k) {
      sqlite3_bind_int(s, 1, k * 7 % 1000 + 1);
      if (sqlite3_step(s) == SQLITE_ROW) n += sqlite3_column_int(s, 0);
      sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(n);
  }
  sqlite3_finalize(s);
}

BENCHMARK(Escaneo_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Escaneo_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(Insercion_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Insercion_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(Busqueda_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Busqueda_Sqlite)->Unit(benchmark::kMillisecond);

// Keeps the fastest repetition of each benchmark (real and CPU time) to
// print the ratios after the table; the fastest is the one least disturbed
// by other work on the machine.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      QString n = QString::fromStdString(r.run_name.function_name);
      double real = r.GetAdjustedRealTime(), cpu = r.GetAdjustedCPUTime();
      if (!reales.contains(n) || real < reales[n]) reales[n] = real;
      if (!cpus.contains(n) || cpu < cpus[n]) cpus[n] = cpu;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  QMap<QString, double> reales, cpus;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  std::printf("\nRatio CBaseDatos / plain sqlite3 (fastest repetition):\n");
  std::printf("  %-10s %8s %8s\n", "", "real", "cpu");
  for (const char* par : {"Escaneo", "Insercion", "Busqueda"}) {
    QString a = QString(par) + "_CBaseDatos", b = QString(par) + "_Sqlite";
    if (informe.reales.value(b) > 0 && informe.cpus.value(b) > 0)
      std::printf("  %-10s %7.2fx %7.2fx\n", par, informe.reales.value(a) / informe.reales.value(b),
                  informe.cpus.value(a) / informe.cpus.value(b));
  }
  benchmark::Shutdown();
  return 0;
}
