// An action statement prepared once and run for every line of a file: the
// translation and the preparation are made once, each run binds and steps.

#include "platform/db/Interno.h"
#include "platform/db/Textos.h"

namespace kvx::db {

std::unique_ptr<CSentencia> CBaseDatos::PrepararAccion(const QString& sql) {
  if (!impl_ || !impl_->db) throw ErrorJet(3420, QString(kvx::db::textos::ObjetoNoValido));
  const auto t = impl_->traducir(sql, false);
  if (t->clase != sql::Traduccion::Accion)
    throw ErrorJet(3065, QString(kvx::db::textos::NoSeEjecutaUnaSeleccion));
  // a statement of its own, out of the connection's cache while it is held
  sqlite3_stmt* st = impl_->tomar(t->sql);
  return std::unique_ptr<CSentencia>(new CSentencia(impl_.get(), t->sql, st, t->parametrosTexto));
}

CSentencia::CSentencia(CBaseDatos::Impl* base, QString sqlite, sqlite3_stmt* st, std::vector<char> comoTexto)
    : base_(base), sqlite_(std::move(sqlite)), st_(st), comoTexto_(std::move(comoTexto)) {}

CSentencia::~CSentencia() { base_->devolver(sqlite_, st_); }

long CSentencia::Ejecutar(const QVariantList& parametros) {
  if (!base_->db) throw ErrorJet(3420, QString(kvx::db::textos::ObjetoNoValido));
  AsentarLecturas();
  sqlite3_reset(st_);
  // marks left without a value are Null, never a value of the run before
  if (parametros.size() < sqlite3_bind_parameter_count(st_)) sqlite3_clear_bindings(st_);
  base_->ligar(st_, parametros, comoTexto_);
  int rc;
  while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    ErrorJet e = ErrorDeSqlite(base_->db, rc, base_->archivo);
    sqlite3_reset(st_);
    throw e;
  }
  const long n = static_cast<long>(sqlite3_changes(base_->db));
  sqlite3_reset(st_);
  return n;
}

}  // namespace kvx::db
