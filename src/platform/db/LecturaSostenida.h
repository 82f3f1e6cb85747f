#pragma once
// One read transaction of a connection's main file held for a guard's life.
//
// SQLite takes and drops the file's shared lock around every read outside a
// transaction (the lock, the checks for a hot journal, the change counter,
// the unlock). Work that reads its lists many times while it writes only
// other files (linked dBase tables) may hold the read open across its loop:
// every read then finds it open. Results are those of separate reads as
// long as nothing else writes the file meanwhile; the connection's own
// writes and transactions go on as before. A guard that cannot take the
// read holds nothing, and the work runs as without it.
//
//   db::LecturaSostenida lectura(*vgo_Base);
//   for (...) { auto rs = vgo_Base->AbrirRecordset(...); ... }

struct sqlite3_stmt;

namespace kvx::db {

class CBaseDatos;

class LecturaSostenida {
 public:
  explicit LecturaSostenida(CBaseDatos& base);
  ~LecturaSostenida();
  LecturaSostenida(const LecturaSostenida&) = delete;
  LecturaSostenida& operator=(const LecturaSostenida&) = delete;
  // Whether the read is held.
  bool Sostenida() const { return st_ != nullptr; }

 private:
  sqlite3_stmt* st_ = nullptr;
};

}  // namespace kvx::db
