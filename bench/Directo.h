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

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// The window's work and its bare statements run in turns, `veces` times each,
// so that a change of the machine's load falls on both; prints the ratio of
// their medians with the range of the per-turn ratios, and whether the bare
// side ran without a failed call (`error` empty).
inline double Alternar(const char* que, int veces, const std::function<void()>& ventana, const std::function<void()>& bare,
                       const std::function<std::string()>& error) {
  std::vector<double> a, b, r;
  QElapsedTimer t;
  ventana();  // warm both once: caches, prepared statements
  bare();
  for (int i = 0; i < veces; ++i) {
    t.start();
    ventana();
    a.push_back(double(t.nsecsElapsed()));
    t.start();
    bare();
    b.push_back(double(t.nsecsElapsed()));
    r.push_back(a.back() / b.back());
  }
  const std::string e = error();
  auto mediana = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double ma = mediana(a), mb = mediana(b);
  std::sort(r.begin(), r.end());
  if (!e.empty()) {
    std::printf("%s: baseline FAILED: %s\n", que, e.c_str());
    return 0;
  }
  std::printf("%s: %.2f ms / bare %.2f ms = %.2fx (turns %.2f-%.2f, %d alternated), baseline ok\n", que, ma / 1e6, mb / 1e6,
              ma / mb, r.front(), r.back(), veces);
  return ma / mb;
}

}  // namespace kvx::bench
