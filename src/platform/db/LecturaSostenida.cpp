#include "platform/db/LecturaSostenida.h"

#include <sqlite3.h>

#include "platform/db/CBaseDatos.h"
#include "platform/db/Funciones.h"

namespace kvx::db {

// A statement stopped on its one row keeps its read transaction open until it
// is finalized; the schema table always has a row to count.
LecturaSostenida::LecturaSostenida(CBaseDatos& base) {
  sqlite3* db = base.EstaAbierta() ? base.Handle() : nullptr;
  if (!db) return;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM main.sqlite_schema", -1, &st_, nullptr) != SQLITE_OK ||
      sqlite3_step(st_) != SQLITE_ROW) {
    sqlite3_finalize(st_);
    st_ = nullptr;
  }
}

LecturaSostenida::~LecturaSostenida() { sqlite3_finalize(st_); }

CerrojosDbfSostenidos::CerrojosDbfSostenidos() { SostenerCerrojosDbf(); }
CerrojosDbfSostenidos::~CerrojosDbfSostenidos() { SoltarCerrojosDbf(); }
QString CerrojosDbfSostenidos::Revisar() const { return RevisarCerrojosDbf(); }

}  // namespace kvx::db
