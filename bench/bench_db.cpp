// The same work through CBaseDatos and through a plain prepared sqlite3
// statement: a scan with field reads (snapshot, forward-only, dynaset), inserts in one transaction, finds on a
// recordset. Prints the ratio of each pair at the end, as the median over
// the repetitions with its range, and whether every baseline statement ran:
// a baseline that fails a statement is skipped with its error, never timed.

#include "Directo.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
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
    // the insert table carries its primary index, as the docs' figure says
    base.Ejecutar("CREATE TABLE B (Id Long, Nombre text(50), Valor Double)");
    base.Ejecutar("CREATE INDEX PrimaryKey ON B (Id) WITH PRIMARY");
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

// A baseline statement that did not answer as it should stops its benchmark
// with SQLite's message: a failed statement is not a time.
bool Bien(benchmark::State& st, sqlite3* db, int rc, int esperado = SQLITE_OK) {
  if (rc == esperado) return true;
  st.SkipWithError((std::string("sqlite3: ") + sqlite3_errmsg(db)).c_str());
  return false;
}
bool Filas(benchmark::State& st, int leidas, int esperadas) {
  if (leidas == esperadas) return true;
  st.SkipWithError(("rows read " + std::to_string(leidas) + " of " + std::to_string(esperadas)).c_str());
  return false;
}

void Escanear(benchmark::State& st, int tipo) {
  for (auto _ : st) {
    auto rs = D().base.AbrirRecordset("Select Id, Nombre, Valor From T", tipo);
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
void Escaneo_CBaseDatos(benchmark::State& st) { Escanear(st, kvx::db::dbOpenSnapshot); }
void EscaneoAdelante_CBaseDatos(benchmark::State& st) { Escanear(st, kvx::db::dbOpenForwardOnly); }
void EscaneoDinamico_CBaseDatos(benchmark::State& st) { Escanear(st, kvx::db::dbOpenDynaset); }
void Escaneo_Sqlite(benchmark::State& st) {
  sqlite3* db = D().base.Handle();
  sqlite3_stmt* s = nullptr;
  if (!Bien(st, db, sqlite3_prepare_v2(db, "SELECT Id, Nombre, Valor FROM T", -1, &s, nullptr))) return;
  for (auto _ : st) {
    double suma = 0;
    qsizetype largo = 0;
    int rc, filas = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      suma += sqlite3_column_int(s, 0) + sqlite3_column_double(s, 2);
      largo += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1)).size();
      ++filas;
    }
    sqlite3_reset(s);
    if (!Bien(st, db, rc, SQLITE_DONE) || !Filas(st, filas, 10000)) break;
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
  if (!Bien(st, db, sqlite3_prepare_v2(db, "INSERT INTO B (Id, Nombre, Valor) VALUES (?, ?, ?)", -1, &s, nullptr))) return;
  for (auto _ : st) {
    if (!Bien(st, db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr))) break;
    int rc = SQLITE_DONE;
    for (int i = 0; i < 1000 && rc == SQLITE_DONE; ++i) {
      QByteArray n = QStringLiteral("Nombre").toUtf8();
      sqlite3_bind_int(s, 1, i);
      sqlite3_bind_text(s, 2, n.constData(), n.size(), SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 3, i * 0.5);
      rc = sqlite3_step(s);
      sqlite3_reset(s);
    }
    if (!Bien(st, db, rc, SQLITE_DONE) || !Bien(st, db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr))) break;
    st.PauseTiming();
    const bool borrado = Bien(st, db, sqlite3_exec(db, "DELETE FROM B", nullptr, nullptr, nullptr));
    st.ResumeTiming();
    if (!borrado) break;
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
  if (!Bien(st, db, sqlite3_prepare_v2(db, "SELECT * FROM T WHERE Id <= 1000 AND Id = ?", -1, &s, nullptr))) return;
  for (auto _ : st) {
    // one read transaction, as the dynaset read its rows once: without it
    // each lookup takes and drops the file's lock on its own
    if (!Bien(st, db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr))) break;
    long n = 0;
    int halladas = 0, rc = SQLITE_ROW;
    for (int k = 0; k < 1000 && rc == SQLITE_ROW; ++k) {
      sqlite3_bind_int(s, 1, k * 7 % 1000 + 1);
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        n += sqlite3_column_int(s, 0);
        ++halladas;
      }
      sqlite3_reset(s);
    }
    if (!Bien(st, db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr))) break;
    if (!Bien(st, db, rc, SQLITE_ROW) || !Filas(st, halladas, 1000)) break;
    benchmark::DoNotOptimize(n);
  }
  sqlite3_finalize(s);
}

BENCHMARK(Escaneo_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(EscaneoAdelante_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(EscaneoDinamico_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Escaneo_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(Insercion_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Insercion_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(Busqueda_CBaseDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Busqueda_Sqlite)->Unit(benchmark::kMillisecond);

// Keeps every repetition of each benchmark (real and CPU time) to print the
// ratios after the table: the ratio of the medians, and the range from the
// ratio of the fastest repetitions to that of the slowest.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      QString n = QString::fromStdString(r.run_name.function_name);
      if (r.error_occurred) fallos[n] = QString::fromStdString(r.error_message);
      reales[n].push_back(r.GetAdjustedRealTime());
      cpus[n].push_back(r.GetAdjustedCPUTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  QMap<QString, std::vector<double>> reales, cpus;
  QMap<QString, QString> fallos;
};

struct Resumen {
  double mediana = 0, min = 0, max = 0;
};
Resumen Resumir(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

// Resident memory in KB, from the kernel's count of pages.
long Residente() {
  QFile f("/proc/self/statm");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> campos = f.readAll().split(' ');
  return campos.size() > 1 ? campos[1].toLong() * 4 : 0;
}

// The most the resident memory rose while a recordset of `filas` rows was read
// from first to last (sampled every 500 rows), for one recordset type.
long SubidaAlLeer(int tipo, int filas) {
  CBaseDatos& b = D().base;
  const QString tabla = QStringLiteral("M%1").arg(filas);
  if (!b.TableDefs().Existe(tabla)) {
    b.Ejecutar("CREATE TABLE " + tabla + " (Id Long, Nombre text(50), Valor Double)");
    b.BeginTrans();
    for (int i = 1; i <= filas; ++i)
      b.Ejecutar("Insert Into " + tabla + " (Id, Nombre, Valor) Values (?, ?, ?)", {i, QStringLiteral("Nombre %1").arg(i), i * 0.5});
    b.CommitTrans();
  }
  const long antes = Residente();
  long pico = antes;
  auto rs = b.AbrirRecordset("Select Id, Nombre, Valor From " + tabla, tipo);
  for (long n = 0; !rs->EOF_(); rs->MoveNext())
    if (++n % 500 == 0) pico = std::max(pico, Residente());
  pico = std::max(pico, Residente());
  return pico - antes;
}

// The layer's and the bare runs in turns (bench::Alternar), so that a change
// of load cannot move the ratio: the scans, the 1,000 inserts and the finds.
void EnTurnos() {
  CBaseDatos& b = D().base;
  kvx::bench::Directo d(b.Handle());
  std::printf("\nIn turns, layer / bare:\n");
  double suma = 0;
  const auto bare = [&] {
    sqlite3_stmt* s = d("SELECT Id, Nombre, Valor FROM T");
    int rc, filas = 0;
    while (s && (rc = sqlite3_step(s)) == SQLITE_ROW) {
      suma += sqlite3_column_int(s, 0) + sqlite3_column_double(s, 2) +
              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1)).size();
      ++filas;
    }
    if (s) d.Bien(rc, "scan", SQLITE_DONE);
    if (filas != 10000) d.Bien(SQLITE_ERROR, "the scan did not read every row");
  };
  const auto capa = [&](int tipo) {
    return [&, tipo] {
      auto rs = b.AbrirRecordset("Select Id, Nombre, Valor From T", tipo);
      for (; !rs->EOF_(); rs->MoveNext())
        suma += rs->Value("Id").toInt() + rs->Value("Valor").toDouble() + rs->Value("Nombre").toString().size();
    };
  };
  kvx::bench::Alternar("  forward-only scan", 30, capa(kvx::db::dbOpenForwardOnly), bare, [&] { return d.Error(); });
  kvx::bench::Alternar("  dynaset scan with MoveNext", 30, capa(kvx::db::dbOpenDynaset), bare, [&] { return d.Error(); });
  // each turn writes keys of its own, so nothing is deleted between turns
  long base = 100000;
  kvx::bench::Alternar("  1,000 inserts", 30,
                  [&] {
                    b.BeginTrans();
                    for (int i = 0; i < 1000; ++i) b.Ejecutar("Insert Into B (Id, Nombre, Valor) Values (?, ?, ?)", {int(base + i), QStringLiteral("Nombre"), i * 0.5});
                    b.CommitTrans();
                    base += 1000;
                  },
                  [&] {
                    d.Exec("BEGIN");
                    for (int i = 0; i < 1000; ++i) {
                      sqlite3_stmt* s = d("INSERT INTO B (Id, Nombre, Valor) VALUES (?, ?, ?)");
                      d.Ligar(s, 1, static_cast<long long>(base + i));
                      d.Ligar(s, 2, "Nombre");
                      d.Ligar(s, 3, i * 0.5);
                      if (s) d.Bien(sqlite3_step(s), "insert", SQLITE_DONE);
                    }
                    d.Exec("COMMIT");
                    base += 1000;
                  },
                  [&] { return d.Error(); });
  // 1,000 finds on a 1,000-row dynaset, against an indexed lookup of each key
  // in one read transaction (the dynaset read its rows once)
  auto rs = b.AbrirRecordset("Select * From T Where Id <= 1000", kvx::db::dbOpenDynaset);
  long halladas = 0, buscadas = 0;
  kvx::bench::Alternar("  1,000 FindFirst", 30,
                  [&] {
                    for (int k = 0; k < 1000; ++k) {
                      rs->FindFirst(QStringLiteral("Id=%1").arg(k * 7 % 1000 + 1));
                      if (!rs->NoMatch()) suma += rs->Value("Id").toInt(), ++halladas;
                    }
                    buscadas += 1000;
                  },
                  [&] {
                    d.Exec("BEGIN");
                    sqlite3_stmt* s = d("SELECT * FROM T WHERE Id <= 1000 AND Id = ?");
                    for (int k = 0; s && k < 1000; ++k) {
                      d.Ligar(s, 1, k * 7 % 1000 + 1);
                      if (d.Bien(sqlite3_step(s), "lookup", SQLITE_ROW)) suma += sqlite3_column_int(s, 0);
                      d.Bien(sqlite3_reset(s), "lookup");
                    }
                    d.Exec("COMMIT");
                  },
                  [&] { return halladas != buscadas ? std::string("a find found nothing") : d.Error(); });
  rs->Close();
  benchmark::DoNotOptimize(suma);
  b.Ejecutar("Delete * From B");
}

}  // namespace

int main(int argc, char** argv) {
  // five repetitions unless asked otherwise: the ratios are medians over them
  std::vector<char*> args(argv, argv + argc);
  std::string rep = "--benchmark_repetitions=5";
  if (std::none_of(args.begin(), args.end(), [](char* a) { return std::string(a).rfind("--benchmark_repetitions", 0) == 0; }))
    args.push_back(rep.data());
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  std::printf("\nRatio CBaseDatos / plain sqlite3 (median of the repetitions, range fastest-slowest):\n");
  // the three scans share one baseline
  const std::pair<const char*, const char*> pares[] = {
      {"Escaneo", "Escaneo"}, {"EscaneoAdelante", "Escaneo"}, {"EscaneoDinamico", "Escaneo"},
      {"Insercion", "Insercion"}, {"Busqueda", "Busqueda"}};
  for (auto [par, base] : pares) {
    QString a = QString(par) + "_CBaseDatos", b = QString(base) + "_Sqlite";
    if (informe.fallos.contains(b) || informe.fallos.contains(a)) {
      std::printf("  %-16s FAILED: %s\n", par, qPrintable(informe.fallos.value(b, informe.fallos.value(a))));
      continue;
    }
    Resumen ra = Resumir(informe.reales.value(a)), rb = Resumir(informe.reales.value(b));
    Resumen ca = Resumir(informe.cpus.value(a)), cb = Resumir(informe.cpus.value(b));
    if (rb.mediana <= 0 || cb.mediana <= 0) continue;
    std::printf("  %-16s real %5.2fx (%.2f-%.2f)  cpu %5.2fx (%.2f-%.2f)  baseline ok\n", par, ra.mediana / rb.mediana,
                ra.min / rb.min, ra.max / rb.max, ca.mediana / cb.mediana, ca.min / cb.min, ca.max / cb.max);
  }
  EnTurnos();
  std::printf("\nResident memory risen while reading every row (KB):\n");
  for (int filas : {10000, 100000})
    std::printf("  %6d rows  forward-only %6ld  dynaset %6ld\n", filas, SubidaAlLeer(kvx::db::dbOpenForwardOnly, filas),
                SubidaAlLeer(kvx::db::dbOpenDynaset, filas));
  benchmark::Shutdown();
  return 0;
}
