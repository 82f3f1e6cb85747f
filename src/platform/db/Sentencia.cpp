// An action statement prepared once and run for every line of a file: the
// translation and the preparation are made once, each run binds and steps.

#include <charconv>
#include <cmath>
#include <string>

#include "platform/db/Interno.h"
#include "platform/db/Tipos.h"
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
    : base_(base),
      sqlite_(std::move(sqlite)),
      st_(st),
      comoTexto_(std::move(comoTexto)),
      textos_(size_t(sqlite3_bind_parameter_count(st))) {}  // never resized: each text stays where its mark names it

CSentencia::~CSentencia() {
  // no mark may go on naming this statement's own copies of its texts
  sqlite3_clear_bindings(st_);
  base_->devolver(sqlite_, st_);
}

long CSentencia::Ejecutar(const QVariantList& parametros) {
  if (!base_->db) throw ErrorJet(3420, QString(kvx::db::textos::ObjetoNoValido));
  AsentarLecturas();
  sqlite3_reset(st_);
  ligados_ = false;
  // marks left without a value are Null, never a value of the run before
  if (parametros.size() < sqlite3_bind_parameter_count(st_)) sqlite3_clear_bindings(st_);
  base_->ligar(st_, parametros, comoTexto_);
  return Correr();
}

// The first value set for a run: the run before is reset and every mark made
// Null, so that a mark left unset is never a value of the run before.
void CSentencia::Empezar() {
  if (ligados_) return;
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
  ligados_ = true;
}

// A value SQLite refuses (too long) leaves the mark Null, as a QVariant's does.
void CSentencia::LigarEntero(int i, qint64 v) {
  Empezar();
  int rc;
  if (EnTexto(i)) {
    // its decimal digits, the text QString::number makes of it
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    rc = sqlite3_bind_text(st_, i + 1, b, int(r.ptr - b), SQLITE_TRANSIENT);
  } else {
    rc = sqlite3_bind_int64(st_, i + 1, v);
  }
  if (rc != SQLITE_OK) sqlite3_bind_null(st_, i + 1);
}

void CSentencia::LigarReal(int i, double v) {
  // a whole double goes as the integer it is, as a QVariant's does
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return LigarEntero(i, static_cast<qint64>(v));
  Empezar();
  int rc;
  if (!EnTexto(i)) rc = sqlite3_bind_double(st_, i + 1, v);
  else if (std::isnan(v)) rc = sqlite3_bind_null(st_, i + 1);
  else rc = LigarCadena(st_, i + 1, TextoNumero(v));
  if (rc != SQLITE_OK) sqlite3_bind_null(st_, i + 1);
}

// The text's UTF-8 bytes are kept in the mark's own buffer, which lives
// until the mark is bound again or the statement goes, so SQLite reads them
// in place instead of copying them into a value of its own at every run.
void CSentencia::LigarTexto(int i, QStringView v) {
  Empezar();
  if (i < 0 || size_t(i) >= textos_.size()) return;  // as a value past the marks: ignored
  std::string& b = textos_[size_t(i)];
  b.clear();
  qsizetype k = 0;
  for (; k < v.size() && v[k].unicode() < 0x80; ++k) b.push_back(char(v[k].unicode()));
  if (k < v.size()) b = v.toUtf8().toStdString();
  if (sqlite3_bind_text(st_, i + 1, b.data(), int(b.size()), SQLITE_STATIC) != SQLITE_OK) sqlite3_bind_null(st_, i + 1);
}

void CSentencia::LigarNulo(int i) {
  Empezar();
  sqlite3_bind_null(st_, i + 1);
}

long CSentencia::Ejecutar() {
  if (!base_->db) throw ErrorJet(3420, QString(kvx::db::textos::ObjetoNoValido));
  AsentarLecturas();
  // nothing set: every mark Null
  Empezar();
  ligados_ = false;
  return Correr();
}

long CSentencia::Correr() {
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
