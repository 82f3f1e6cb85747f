#pragma once
// The bare side of a section benchmark: each statement prepared once and kept
// for the whole run, every SQLite return code checked. A failed call is kept
// as the run's error; the benchmark stops on it (Fallo), so a baseline that
// did no work can never print a ratio.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Proceso.h"

namespace kvx::bench {

class Directo {
 public:
  explicit Directo(sqlite3* db) : db_(db) {}
  Directo(const Directo&) = delete;
  Directo& operator=(const Directo&) = delete;
  ~Directo() {
    for (auto& [texto, st] : hechas_) sqlite3_finalize(st);
  }

  // The statement of this text, prepared the first time, reset and unbound.
  sqlite3_stmt* operator()(const std::string& sql) {
    auto it = hechas_.find(sql);
    if (it != hechas_.end()) {
      Bien(sqlite3_reset(it->second), sql.c_str());
      Bien(sqlite3_clear_bindings(it->second), sql.c_str());
      return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (!Bien(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), sql.c_str()) || !st) {
      if (error_.empty()) error_ = "no statement in: " + sql;
      return nullptr;
    }
    hechas_.emplace(sql, st);
    return st;
  }

  void Ligar(sqlite3_stmt* st, int i, double v) {
    if (st) Bien(sqlite3_bind_double(st, i, v), sqlite3_sql(st));
  }
  void Ligar(sqlite3_stmt* st, int i, long long v) {
    if (st) Bien(sqlite3_bind_int64(st, i, v), sqlite3_sql(st));
  }
  void Ligar(sqlite3_stmt* st, int i, int v) { Ligar(st, i, static_cast<long long>(v)); }
  void Ligar(sqlite3_stmt* st, int i, const char* v) {
    if (st) Bien(sqlite3_bind_text(st, i, v, -1, SQLITE_TRANSIENT), sqlite3_sql(st));
  }
  void Ligar(sqlite3_stmt* st, int i, const QString& v) {
    const QByteArray u = v.toUtf8();
    if (st) Bien(sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT), sqlite3_sql(st));
  }
  // A text binds as text, a whole number as an integer, anything else as a double.
  void Ligar(sqlite3_stmt* st, int i, const QVariant& v) {
    switch (v.typeId()) {
      case QMetaType::QString: return Ligar(st, i, v.toString());
      case QMetaType::Int:
      case QMetaType::LongLong: return Ligar(st, i, v.toLongLong());
      default: return Ligar(st, i, v.toDouble());
    }
  }
  void LigarTodos(sqlite3_stmt* st, const std::vector<QVariant>& p) {
    for (size_t i = 0; i < p.size(); ++i) Ligar(st, int(i) + 1, p[i]);
  }

  // Steps to the end reading every column as text; answers the rows, and
  // keeps an error if the statement did not end well.
  long Filas(sqlite3_stmt* st) {
    if (!st) return 0;
    long n = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      ++n;
    }
    Bien(rc, sqlite3_sql(st), SQLITE_DONE);
    return n;
  }
  // One row, or an error.
  bool Fila(sqlite3_stmt* st) {
    if (!st) return false;
    return Bien(sqlite3_step(st), sqlite3_sql(st), SQLITE_ROW);
  }
  long Correr(const std::string& sql, const std::vector<QVariant>& p = {}) {
    sqlite3_stmt* st = (*this)(sql);
    LigarTodos(st, p);
    return Filas(st);
  }
  void Exec(const char* sql) { Bien(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql); }

  bool Bien(int rc, const char* donde, int esperado = SQLITE_OK) {
    if (rc == esperado) return true;
    if (error_.empty()) error_ = std::string("sqlite3: ") + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(db_) + ") in: " + (donde ? donde : "");
    return false;
  }
  // True, with the benchmark stopped, once a call failed.
  bool Fallo(benchmark::State& state) {
    if (error_.empty()) return false;
    state.SkipWithError(error_.c_str());
    return true;
  }
  const std::string& Error() const { return error_; }
  sqlite3* db() const { return db_; }

 private:
  sqlite3* db_;
  std::map<std::string, sqlite3_stmt*> hechas_;
  std::string error_;
};

// Wall and processor time of one call, in nanoseconds (the process's
// processor time: the program runs on one thread).
struct Tiempos {
  double pared = 0, cpu = 0;
};
inline double RelojCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}
inline Tiempos Medir(const std::function<void()>& f) {
  QElapsedTimer t;
  const double c0 = RelojCpu();
  t.start();
  f();
  return {double(t.nsecsElapsed()), RelojCpu() - c0};
}

// The median and the 95th percentile (nearest rank) of a series.
struct Reparto {
  double mediana = 0, p95 = 0;
};
inline Reparto Repartir(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const size_t rango = (v.size() * 95 + 99) / 100;  // ceil(0.95 n), 1-based
  return {v[v.size() / 2], v[std::min(v.size(), std::max<size_t>(rango, 1)) - 1]};
}

// The fewest turns a figure is taken over; KVX_BENCH_TURNOS asks for more.
inline int Turnos(int pedidos) {
  const int entorno = qEnvironmentVariableIntValue("KVX_BENCH_TURNOS");
  return std::max({pedidos, entorno, 30});
}

// The window's work and its bare statements run in turns, at least 30 times
// each, so that a change of the machine's load falls on both. Prints each
// side's median and 95th percentile of wall and processor time, the ratios of
// the medians and of the 95th percentiles, how many turns of each side took
// more than three times its median (a stall), and whether the bare side ran
// without a failed call (`error` empty). Answers the ratio of the wall medians.
inline double Alternar(const char* que, int veces, const std::function<void()>& ventana, const std::function<void()>& bare,
                       const std::function<std::string()>& error) {
  veces = Turnos(veces);
  std::vector<double> pa, pb, ca, cb;
  ventana();  // warm both once: caches, prepared statements
  bare();
  for (int i = 0; i < veces; ++i) {
    const Tiempos a = Medir(ventana), b = Medir(bare);
    pa.push_back(a.pared), ca.push_back(a.cpu), pb.push_back(b.pared), cb.push_back(b.cpu);
  }
  const std::string e = error();
  if (!e.empty()) {
    std::printf("%s: baseline FAILED: %s\n", que, e.c_str());
    return 0;
  }
  const Reparto wa = Repartir(pa), wb = Repartir(pb), xa = Repartir(ca), xb = Repartir(cb);
  const auto lentos = [](const std::vector<double>& v, double mediana) {
    return std::count_if(v.begin(), v.end(), [&](double x) { return x > 3 * mediana; });
  };
  std::printf("%s: wall %.2f ms (p95 %.2f) / bare %.2f ms (p95 %.2f) = %.2fx (p95 %.2fx); "
              "cpu %.2f ms (p95 %.2f) / bare %.2f ms (p95 %.2f) = %.2fx (p95 %.2fx); "
              "%d turns, over 3x the median %ld / %ld (slowest %.2f / %.2f ms), baseline ok\n",
              que, wa.mediana / 1e6, wa.p95 / 1e6, wb.mediana / 1e6, wb.p95 / 1e6, wa.mediana / wb.mediana, wa.p95 / wb.p95,
              xa.mediana / 1e6, xa.p95 / 1e6, xb.mediana / 1e6, xb.p95 / 1e6, xa.mediana / xb.mediana, xa.p95 / xb.p95, veces,
              long(lentos(pa, wa.mediana)), long(lentos(pb, wb.mediana)), *std::max_element(pa.begin(), pa.end()) / 1e6,
              *std::max_element(pb.begin(), pb.end()) / 1e6);
  std::fflush(stdout);
  return wa.mediana / wb.mediana;
}

}  // namespace kvx::bench
