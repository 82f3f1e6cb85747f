/*
 * Loads a statement's rows into memory, groups them by whole-number parent key, and answers the
 * writers' per-parent reads from those groups. `Filas` and `NodoLote` both go through `Servir`,
 * which takes the rows from the batch cached in `lotes_`, or runs the parent's own statement when
 * asked to or when the batch cannot settle the row order. What they receive are pointers into
 * batches the writer owns, so those batches must stay alive while the rows are in use.
 */
#include "transfer/Lote.h"
#include "platform/db/Textos.h"

#include <cmath>

namespace kvx::transfer {

namespace {
// The whole number a key value compares equal to in `k=v`, if any.
bool Entero(const QVariant& v, qlonglong& n) {
  if (!v.isValid() || v.isNull()) return false;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
      n = v.toLongLong();
      return true;
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      // The bound lies below 2^53 (about 9.007e15), up to which a double holds every whole number
      // exactly, and it keeps the cast in range. 12.0 becomes 12; 12.5, NaN and infinities are
      // refused.
      if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
      n = static_cast<qlonglong>(d);
      return true;
    }
    default:
      return false;
  }
}
}  // namespace

Lote::Lote(CRecordset& rs, int claves) {
  ancho_ = static_cast<size_t>(rs.FieldCount());
  const int escritas = static_cast<int>(ancho_) - claves;
  for (int i = 0; i < escritas; ++i) campos_.push_back(rs.Field(i));
  size_t fila = 0;
  std::vector<qlonglong> clave(claves);
  for (; !rs.EOF_(); rs.MoveNext(), ++fila) {
    bool enGrupo = true;
    for (size_t i = 0; i < ancho_; ++i) {
      // Key columns are stored too, and so are rows that join no group, because `Valor` finds a
      // cell by position alone. With 5 fields of which 2 are keys, row 2, column 1 sits at 2 * 5 +
      // 1 = 11.
      valores_.push_back(rs.Value(static_cast<int>(i)));
      if (static_cast<int>(i) >= escritas && !Entero(valores_.back(), clave[i - escritas])) enGrupo = false;
    }
    // With `claves` 0 the key is an empty vector and every row lands in that one group, which
    // `Servir` relies on for its direct reads.
    if (enGrupo) grupos_[clave].push_back(fila);
  }
}

int Lote::Indice(const QString& nombre) const {
  for (int i = 0; i < Columnas(); ++i)
    if (campos_[i].Name.compare(nombre, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const std::vector<size_t>& Lote::Filas(const std::vector<qlonglong>& clave) const {
  // Static so that the reference returned for an unknown key outlives the call.
  static const std::vector<size_t> ninguna;
  auto it = grupos_.find(clave);
  return it == grupos_.end() ? ninguna : it->second;
}

}  // namespace kvx::transfer

// ---- the writers' procedure-wide reads ---------------------------------------------

#include "transfer/Escritor.h"

namespace kvx::transfer {

int Escritor::Columna(const FilaLote& f, const QString& campo) {
  const int i = f.lote->Indice(campo);
  if (i < 0) throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(campo));
  return i;
}

// The keys are appended as further ` And k=?` conditions, so `desde` must already end inside a
// WHERE clause. `ValoresPorFila` uses the same loop bound and puts the shared values first, which
// keeps values and marks aligned.
QString Escritor::SentenciaPorFila(const Lectura& l, const std::vector<qlonglong>& clave) {
  QString sql = QStringLiteral("SELECT ") + l.columnas + u' ' + l.desde;
  for (size_t i = 0; i < clave.size() && i < size_t(l.claves.size()); ++i)
    sql += QStringLiteral(" And ") + l.claves[i] + QStringLiteral("=?");
  if (!l.orden.isEmpty()) sql += QStringLiteral(" Order by ") + l.orden;
  return sql;
}

QVariantList Escritor::ValoresPorFila(const Lectura& l, const std::vector<qlonglong>& clave) {
  QVariantList p = l.p;
  for (size_t i = 0; i < clave.size() && i < size_t(l.claves.size()); ++i) p << QVariant(clave[i]);
  return p;
}

const Lote& Escritor::LoteDe(const Lectura& l) {
  // The cache key holds everything that shapes the statement or its result. Type ids are included
  // so that a number 1 and a text "1" do not share a batch.
  QString llave = l.columnas + u'\x1e' + l.desde + u'\x1e' + l.claves.join(u',') + u'\x1e' + l.orden;
  for (const QVariant& v : l.p) llave += u'\x1f' + QString::number(v.typeId()) + u':' + v.toString();
  auto it = lotes_.find(llave);
  if (it == lotes_.end()) {
    LoteLeido leido;
    try {
      const QString sql = QStringLiteral("SELECT ") + l.columnas + QStringLiteral(", ") +
                          l.claves.join(QStringLiteral(", ")) + u' ' + l.desde + QStringLiteral(" Order by ") +
                          l.claves.join(u',') + (l.orden.isEmpty() ? QString() : u',' + l.orden);
      NotificarConsulta(sql, l.p, ClaseConsulta::Lote);
      RecordsetPtr rs = base_.AbrirRecordset(sql, db::dbOpenSnapshot, l.p);
      leido.lote = std::make_unique<Lote>(*rs, static_cast<int>(l.claves.size()));
      rs->Close();
    } catch (...) {
      // The failure is cached like a result: each later request for this read rethrows the same
      // error without running the statement again.
      leido.error = std::current_exception();
    }
    it = lotes_.emplace(llave, std::move(leido)).first;
  }
  if (it->second.error) std::rethrow_exception(it->second.error);
  return *it->second.lote;
}

std::pair<const Lote*, const std::vector<size_t>*> Escritor::Servir(const Lectura& l, const std::vector<qlonglong>& clave,
                                                                    bool directa) {
  if (!directa) {
    const Lote& lote = LoteDe(l);
    const std::vector<size_t>& filas = lote.Filas(clave);
    // Without an order of its own a parent with several rows takes them in the
    // order its own statement gives, which only that statement can tell.
    if (!(l.orden.isEmpty() && filas.size() > 1)) {
      // Reports the statement this answer stands in for, though it is not run; its text is built
      // only when somebody observes.
      if (ObservandoConsultas()) NotificarConsulta(SentenciaPorFila(l, clave), ValoresPorFila(l, clave), ClaseConsulta::PorFila);
      return {&lote, &filas};
    }
  }
  const QString porFila = SentenciaPorFila(l, clave);
  const QVariantList valores = ValoresPorFila(l, clave);
  NotificarConsulta(porFila, valores, ClaseConsulta::Directa);
  RecordsetPtr rs = base_.AbrirRecordset(porFila, db::dbOpenSnapshot, valores);
  // Kept in `sueltos_` because the caller receives pointers into it. Each batch sits behind its
  // own `unique_ptr`, so its address holds when more are added.
  sueltos_.push_back(std::make_unique<Lote>(*rs, 0));
  rs->Close();
  return {sueltos_.back().get(), &sueltos_.back()->Filas({})};
}

std::vector<FilaLote> Escritor::Filas(const Lectura& l, const std::vector<qlonglong>& clave, bool directa) {
  const auto [lote, filas] = Servir(l, clave, directa);
  std::vector<FilaLote> r;
  r.reserve(filas->size());
  for (size_t f : *filas) r.push_back({lote, f});
  return r;
}

QDomElement Escritor::NodoLote(QDomNode padre, const QString& nombre, const Lectura& l,
                               const std::vector<qlonglong>& clave, bool directa) {
  QDomElement elemento = doc_.createElement(nombre);
  // The element is appended before the read, so a parent without rows still gets an empty one.
  // Several rows write their columns one after another into this same element.
  padre.appendChild(elemento);
  const auto [lote, filas] = Servir(l, clave, directa);
  for (size_t f : *filas)
    for (int i = 0; i < lote->Columnas(); ++i) EscribirColumna(doc_, elemento, lote->Campo(i), lote->Valor(f, i));
  return elemento;
}

}  // namespace kvx::transfer
