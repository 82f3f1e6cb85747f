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

#include <QString>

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

// The numbers a linked dBase file's refusal carries, as the engine numbers
// the same refusal of a shared table: another program holds the file's lock
// past the wait (3218, "currently locked"), or changed the file beside this
// connection's lock (3197, "the data has been changed by another user"),
// whether a commit or CerrojosDbfSostenidos::Revisar finds it.
inline constexpr int kErrorArchivoBloqueado = 3218;
inline constexpr int kErrorOtroProgramaCambio = 3197;

// The linked dBase files' locks held for one user action that commits many
// transactions to them (the CAD exchange's filling).
//
// Each transaction that writes a dBase file takes its lock at its first write
// and reads the file afresh if another program changed it. While a guard
// lives, a file written keeps its lock from that first transaction to the
// guard's end: the later transactions find it theirs and the file as their
// last commit left it, since no program that takes the lock can have changed
// it. Every transaction still commits as without the guard (its records and
// the header's count in the file), so a stop leaves each file as its last
// commit. A program that writes without the lock is still caught: an append
// over records it counted is refused at the commit, and a file it put in the
// place of one held is found by Revisar(), once for the action, which the
// action must call at its end and report as a failure. Another program that
// takes the lock waits for the guard's end (or gives up after its wait, as it
// would behind a long transaction). A file whose copy was renamed over it at
// a commit is locked anew by its next write.
//
//   db::CerrojosDbfSostenidos cerrojos;
//   for (...) { base.BeginTrans(); base.Ejecutar("Insert Into Poligono ..."); base.CommitTrans(); }
//   if (const QString e = cerrojos.Revisar(); !e.isEmpty()) ... the action failed, `e` says why
class CerrojosDbfSostenidos {
 public:
  CerrojosDbfSostenidos();
  ~CerrojosDbfSostenidos();
  // Empty when every file held is still the one its commits went to, at its
  // path and with their count; else the Spanish text naming the file.
  QString Revisar() const;
  CerrojosDbfSostenidos(const CerrojosDbfSostenidos&) = delete;
  CerrojosDbfSostenidos& operator=(const CerrojosDbfSostenidos&) = delete;
};

}  // namespace kvx::db
