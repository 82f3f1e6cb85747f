// DAO-style recordsets: the rows of a statement read into memory, with the
// engine's navigation, finds on criteria text and edits written back to the
// table that owns each field. A snapshot or forward-only recordset read from
// first to last steps its statement instead: the rows reach memory only when
// something needs them (going back, a count, a find, a bookmark, an edit) or
// when anything is about to write.

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/db/Funciones.h"
#include "platform/db/Interno.h"
#include "platform/db/Tipos.h"

namespace kvx::db {

namespace {

using sql::Citar;
using sql::Expr;
using sql::ExprP;

[[noreturn]] void SinRegistroActual() { throw ErrorJet(3021, QStringLiteral("No hay ningún registro activo.")); }
[[noreturn]] void ObjetoCerrado() { throw ErrorJet(3420, QStringLiteral("El objeto no es válido o no está establecido.")); }
[[noreturn]] void SoloLectura() {
  throw ErrorJet(3027, QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura."));
}
[[noreturn]] void SinEdicion() { throw ErrorJet(3020, QStringLiteral("Update o CancelUpdate sin AddNew o Edit.")); }

bool EsNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Float: return true;
    default: return false;
  }
}
double Num(const QVariant& v) { return v.typeId() == QMetaType::Bool ? (v.toBool() ? -1.0 : 0.0) : v.toDouble(); }
bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

std::optional<int> Comparar(const QVariant& a, const QVariant& b) {
  if (Nulo(a) || Nulo(b)) return std::nullopt;
  auto signo = [](double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
  if (EsNumero(a) && EsNumero(b)) return signo(Num(a) - Num(b));
  if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
    auto fecha = [](const QVariant& v) {
      if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
      if (EsNumero(v)) return FechaDeSerie(Num(v));
      return LeerFecha(v.toString());
    };
    QDateTime fa = fecha(a), fb = fecha(b);
    if (fa.isValid() && fb.isValid()) return fa < fb ? -1 : fa > fb ? 1 : 0;
  }
  if (EsNumero(a) || EsNumero(b)) {
    bool ok;
    const QVariant& t = EsNumero(a) ? b : a;
    double d = t.toString().trimmed().toDouble(&ok);
    if (ok) return EsNumero(a) ? signo(Num(a) - d) : signo(d - Num(b));
    QString sa = EsNumero(a) ? TextoNumero(Num(a)) : a.toString();
    QString sb = EsNumero(b) ? TextoNumero(Num(b)) : b.toString();
    return CompararTextoJet(sa, sb);
  }
  return CompararTextoJet(a.toString(), b.toString());
}

// Three-valued truth: invalid = Null.
QVariant Verdad(std::optional<bool> b) { return b ? QVariant(*b) : QVariant(); }
std::optional<bool> Cierto(const QVariant& v) {
  if (Nulo(v)) return std::nullopt;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (EsNumero(v)) return Num(v) != 0;
  bool ok;
  double d = v.toString().toDouble(&ok);
  return ok ? std::optional<bool>(d != 0) : std::optional<bool>(!v.toString().isEmpty());
}

struct NecesitaMotor {};

class RecordsetSqlite;
// The recordsets that still step their statement, across every connection.
std::vector<RecordsetSqlite*>& Lecturas() {
  static std::vector<RecordsetSqlite*> v;
  return v;
}

// Values of a recordset's rows, in blocks of whole rows.
class Almacen {
 public:
  void reiniciar(int ancho) {
    bloques_.clear();
    ancho_ = std::max(ancho, 1);
    n_ = 0;
  }
  QVariant* fila(size_t r) { return bloques_[r / kFilas].get() + (r % kFilas) * ancho_; }
  const QVariant* fila(size_t r) const { return bloques_[r / kFilas].get() + (r % kFilas) * ancho_; }
  size_t nueva() {
    if (n_ % kFilas == 0) bloques_.emplace_back(new QVariant[kFilas * ancho_]);
    return n_++;
  }

 private:
  static constexpr size_t kFilas = 128;
  std::vector<std::unique_ptr<QVariant[]>> bloques_;
  size_t ancho_ = 1;
  size_t n_ = 0;
};

class RecordsetSqlite final : public CRecordset {
 public:
  RecordsetSqlite(CBaseDatos::Impl* base, QString jet, int tipo, QVariantList p)
      : base_(base), jet_(std::move(jet)), tipo_(tipo), params_(std::move(p)) {
    QString nombre;
    QString texto = jet_;
    if (sql::EsNombreTabla(jet_, &nombre)) texto = "SELECT * FROM [" + nombre + "]";
    tr_ = base_->traducir(texto, tipo_ != dbOpenSnapshot);
    if (tr_->clase != sql::Traduccion::Consulta)
      throw ErrorJet(3219, QStringLiteral("Operación no válida: la instrucción no devuelve filas."));
    actualizable_ = tipo_ != dbOpenSnapshot && tr_->actualizable && !base_->soloLectura;
    cargar();
  }
  ~RecordsetSqlite() override { soltarFlujo(); }

  // The rows not read yet join memory, the current one stays current.
  void asentar() {
    if (!flujo_) return;
    sqlite3_stmt* st = flujo_;
    const long k = pasadas_;
    const bool fin = finFlujo_;
    quitarDeLecturas();
    flujo_ = nullptr;
    try {
      if (k == 0 && !fin) {
        leerFilas(st, true);
      } else {
        // nothing was written since the open: the statement gives the same rows
        sqlite3_reset(st);
        base_->ligar(st, params_);
        leerFilas(st, false);
      }
    } catch (...) {
      base_->devolver(textoFlujo_, st);
      filas_.clear();
      vivas_ = 0;
      throw;
    }
    base_->devolver(textoFlujo_, st);
    vivas_ = long(filas_.size());
    pos_ = fin ? long(filas_.size()) : std::min(k, long(filas_.size()));
  }

  // ---- navigation ----
  bool EOF_() const override {
    vivo();
    if (flujo_) return finFlujo_;
    return pos_ >= long(filas_.size()) || vacio();
  }
  bool BOF() const override {
    vivo();
    if (flujo_) return false;  // a stream holds at least one row
    return pos_ < 0 || vacio();
  }
  void MoveFirst() override {
    terminarEdicion();
    if (flujo_ && pasadas_ == 0) return;
    asentar();
    long p = siguienteViva(0, +1);
    if (p < 0) SinRegistroActual();
    pos_ = p;
  }
  void MoveLast() override {
    terminarEdicion();
    asentar();
    long p = siguienteViva(long(filas_.size()) - 1, -1);
    if (p < 0) SinRegistroActual();
    pos_ = p;
  }
  void MoveNext() override {
    terminarEdicion();
    if (EOF_()) SinRegistroActual();
    if (flujo_) {
      avanzarFlujo();
      return;
    }
    long p = siguienteViva(pos_ + 1, +1);
    pos_ = p < 0 ? long(filas_.size()) : p;
  }
  void MovePrevious() override {
    terminarEdicion();
    asentar();
    if (BOF()) SinRegistroActual();
    long p = siguienteViva(pos_ - 1, -1);
    pos_ = p < 0 ? -1 : p;
  }
  void Move(long n) override {
    terminarEdicion();
    if (flujo_ && n == 1 && !finFlujo_) {
      avanzarFlujo();
      return;
    }
    asentar();
    if (n == 0) {
      if (!actual()) SinRegistroActual();
      return;
    }
    if (!actual() && !(pos_ < 0 && n > 0) && !(pos_ >= long(filas_.size()) && n < 0)) SinRegistroActual();
    long p = pos_;
    int paso = n > 0 ? 1 : -1;
    for (long k = 0; k < std::labs(n); ++k) {
      p = siguienteViva(p + paso, paso);
      if (p < 0) {
        pos_ = paso > 0 ? long(filas_.size()) : -1;
        return;
      }
    }
    pos_ = p;
  }
  long RecordCount() const override {
    vivo();
    const_cast<RecordsetSqlite*>(this)->asentar();
    return vivas_;
  }
  long AbsolutePosition() const override {
    vivo();
    if (flujo_) return finFlujo_ ? -1 : pasadas_;
    if (!actual()) return -1;
    long k = 0;
    for (long i = 0; i < pos_; ++i)
      if (!filas_[i].borrada) ++k;
    return k;
  }
  void SetAbsolutePosition(long p) override {
    terminarEdicion();
    asentar();
    long k = 0;
    for (long i = 0; i < long(filas_.size()); ++i) {
      if (filas_[i].borrada) continue;
      if (k == p) {
        pos_ = i;
        return;
      }
      ++k;
    }
    throw ErrorJet(3001, QStringLiteral("Argumento no válido."));
  }
  QByteArray Bookmark() const override {
    const_cast<RecordsetSqlite*>(this)->asentar();
    if (!actual()) SinRegistroActual();
    return QByteArray::number(qlonglong(filas_[pos_].id));
  }
  void SetBookmark(const QByteArray& b) override {
    terminarEdicion();
    asentar();
    bool ok;
    qlonglong id = b.toLongLong(&ok);
    for (long i = 0; ok && i < long(filas_.size()); ++i)
      if (filas_[i].id == id && !filas_[i].borrada) {
        pos_ = i;
        return;
      }
    throw ErrorJet(3159, QStringLiteral("No es un marcador válido."));
  }

  // ---- finds ----
  void FindFirst(const QString& c) override {
    asentar();
    buscar(c, 0, +1);
  }
  void FindLast(const QString& c) override {
    asentar();
    buscar(c, long(filas_.size()) - 1, -1);
  }
  void FindNext(const QString& c) override {
    asentar();
    long desde = pos_ < 0 ? 0 : pos_ + 1;
    buscar(c, desde, +1);
  }
  void FindPrevious(const QString& c) override {
    asentar();
    long desde = pos_ >= long(filas_.size()) ? long(filas_.size()) - 1 : pos_ - 1;
    buscar(c, desde, -1);
  }
  bool NoMatch() const override { return noMatch_; }

  // ---- fields ----
  int FieldCount() const override {
    vivo();
    return int(campos_.size());
  }
  const CField& Field(int i) const override {
    vivo();
    if (i < 0 || i >= int(campos_.size())) noEncontrado(QString::number(i));
    return campos_[i];
  }
  int FieldIndex(const QString& name) const override {
    for (int i = 0; i < int(campos_.size()); ++i)
      if (campos_[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    // "e.est_Descr" names a duplicated field; a bare name finds the first of them,
    // "t.campo" a field that kept its bare name
    int punto = name.lastIndexOf('.');
    if (punto > 0) {
      QString corto = name.mid(punto + 1);
      for (int i = 0; i < int(campos_.size()); ++i)
        if (campos_[i].Name.compare(corto, Qt::CaseInsensitive) == 0) return i;
    } else {
      for (int i = 0; i < int(campos_.size()); ++i) {
        int p = campos_[i].Name.lastIndexOf('.');
        if (p > 0 && campos_[i].Name.mid(p + 1).compare(name, Qt::CaseInsensitive) == 0) return i;
      }
    }
    return -1;
  }
  int FieldIndexLiteral(const char* name) const override {
    // literals keep their address: a few remembered lookups skip the comparisons
    for (auto& l : literales_)
      if (l.p == name && std::strcmp(l.texto.constData(), name) == 0) return l.i;
    int i = CRecordset::FieldIndexLiteral(name);
    if (literales_.size() >= 16) literales_.clear();
    literales_.push_back({name, QByteArray(name), i});
    return i;
  }
  QVariant Value(int i) const override {
    vivo();
    if (i < 0 || i >= int(campos_.size())) noEncontrado(QString::number(i));
    if (modo_ != dbEditNone) return buffer_.v[i];
    if (flujo_) {
      if (finFlujo_) SinRegistroActual();
      return LeerValor(flujo_, i, tipos_[i]);
    }
    if (!actual()) {
      if (pos_ >= 0 && pos_ < long(filas_.size()) && filas_[pos_].borrada)
        throw ErrorJet(3167, QStringLiteral("El registro se ha eliminado."));
      SinRegistroActual();
    }
    return valores_.fila(filas_[pos_].base)[i];
  }
  QVariant Value(const QString& name) const override {
    int i = FieldIndex(name);
    if (i < 0) noEncontrado(name);
    return Value(i);
  }
  void SetValue(int i, const QVariant& v) override {
    vivo();
    if (i < 0 || i >= int(campos_.size())) noEncontrado(QString::number(i));
    if (modo_ == dbEditNone) SinEdicion();
    if (campos_[i].SourceTable.isEmpty() || fuenteDe_[i] < 0)
      throw ErrorJet(3164, QStringLiteral("No se puede actualizar el campo '%1'.").arg(campos_[i].Name));
    buffer_.v[i] = ConvertirParaCampo(campos_[i].Type, v);
    cambiado_[i] = true;
  }
  void SetValue(const QString& name, const QVariant& v) override {
    int i = FieldIndex(name);
    if (i < 0) noEncontrado(name);
    SetValue(i, v);
  }

  // ---- edits ----
  void AddNew() override {
    vivo();
    asentar();
    if (!actualizable_) SoloLectura();
    modo_ = dbEditAdd;
    buffer_ = Buffer{};
    buffer_.v.assign(campos_.size(), QVariant());
    buffer_.rowids.assign(tr_->fuentes.size(), 0);
    cambiado_.assign(campos_.size(), false);
  }
  void Edit() override {
    vivo();
    asentar();
    if (!actualizable_) SoloLectura();
    if (!actual()) SinRegistroActual();
    modo_ = dbEditInProgress;
    const Fila& f = filas_[pos_];
    buffer_.v.assign(valores_.fila(f.base), valores_.fila(f.base) + nVis_);
    buffer_.rowids.assign(rowids_.begin() + f.rid, rowids_.begin() + f.rid + nRowid_);
    buffer_.id = f.id;
    cambiado_.assign(campos_.size(), false);
  }
  void Update() override {
    vivo();
    if (modo_ == dbEditNone) SinEdicion();
    if (modo_ == dbEditAdd) insertar();
    else actualizar();
    modo_ = dbEditNone;
  }
  void CancelUpdate() override {
    vivo();
    modo_ = dbEditNone;
  }
  void Delete() override {
    vivo();
    asentar();
    if (!actualizable_) SoloLectura();
    if (modo_ != dbEditNone) modo_ = dbEditNone;
    if (!actual()) SinRegistroActual();
    int k = 0;  // the first table of the statement holds the row
    base_->ejecutarSqlite("DELETE FROM " + destino(k) + " WHERE rowid = ?", {QVariant(qlonglong(rowids_[filas_[pos_].rid + k]))});
    filas_[pos_].borrada = true;
    --vivas_;
  }
  int EditMode() const override { return modo_; }
  bool Updatable() const override { return actualizable_; }
  void Requery() override {
    vivo();
    modo_ = dbEditNone;
    soltarFlujo();
    cargar();
  }
  void Close() override {
    soltarFlujo();
    cerrado_ = true;
    filas_.clear();
    modo_ = dbEditNone;
  }
  QString Sql() const override { return jet_; }

 private:
  // Rows keep their values in blocks of rows (valores_) and their tables'
  // rowids in one array: no allocation per row, and no large block that the
  // allocator would map and unmap at every load.
  struct Fila {
    size_t base = 0;  // row in valores_
    size_t rid = 0;   // first rowid in rowids_
    qint64 id = 0;
    bool borrada = false;
  };
  struct Buffer {
    std::vector<QVariant> v;
    std::vector<qint64> rowids;
    qint64 id = 0;
  };

  void vivo() const {
    if (cerrado_) ObjetoCerrado();
  }
  bool vacio() const { return vivas_ == 0; }
  bool actual() const { return !cerrado_ && pos_ >= 0 && pos_ < long(filas_.size()) && !filas_[pos_].borrada; }
  long siguienteViva(long desde, int paso) const {
    for (long i = desde; i >= 0 && i < long(filas_.size()); i += paso)
      if (!filas_[i].borrada) return i;
    return -1;
  }
  void terminarEdicion() {
    vivo();
    modo_ = dbEditNone;  // moving drops an unsaved edit, as the engine does
  }
  [[noreturn]] void noEncontrado(const QString& n) const {
    throw ErrorJet(3265, QStringLiteral("Elemento no encontrado en esta colección. (%1)").arg(n));
  }

  QString destino(int k) const {
    const auto& f = tr_->fuentes[k];
    const sql::TablaEsquema* t = f.esquema;
    if (t && t->esquema != "main") return Citar(t->esquema) + "." + Citar(t->nombreReal);
    return Citar(t ? t->nombreReal : f.tabla);
  }

  void cargar() {
    filas_.clear();
    rowids_.clear();
    literales_.clear();
    noMatch_ = false;
    const bool flujo = tipo_ == dbOpenSnapshot || tipo_ == dbOpenForwardOnly;
    if (!flujo) {
      sqlite3_stmt* st = base_->preparar(tr_->sql);
      base_->ligar(st, params_);
      leerCampos(st);
      leerFilas(st, false);
      return;
    }
    sqlite3_stmt* st = base_->tomar(tr_->sql);
    try {
      base_->ligar(st, params_);
      leerCampos(st);
      int rc = sqlite3_step(st);
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw ErrorDeSqlite(base_->db, rc, base_->archivo);
      // a computed column takes the type of its first value that is not Null:
      // the first row must show it, or every row is read to find it
      bool tipado = rc == SQLITE_ROW;
      for (int i = 0; tipado && i < nVis_; ++i)
        if (!tipos_[i]) tipado = sqlite3_column_type(st, i) != SQLITE_NULL;
      if (!tipado) {
        if (rc == SQLITE_ROW) {
          leerFilas(st, true);
        } else {
          valores_.reiniciar(nVis_);
          nRowid_ = tr_->actualizable ? int(tr_->fuentes.size()) : 0;
          terminarCarga(0);
        }
        base_->devolver(tr_->sql, st);
        return;
      }
      for (int i = 0; i < nVis_; ++i)
        if (!tipos_[i]) campos_[i].Type = TipoDeValor(LeerValor(st, i, 0));
        else campos_[i].Type = tipos_[i];
    } catch (...) {
      base_->devolver(tr_->sql, st);
      throw;
    }
    flujo_ = st;
    textoFlujo_ = tr_->sql;
    pasadas_ = 0;
    finFlujo_ = false;
    vivas_ = 0;
    pos_ = 0;
    Lecturas().push_back(this);
  }

  void leerCampos(sqlite3_stmt* st) {
    const int total = sqlite3_column_count(st);
    nVis_ = tr_->actualizable ? total - int(tr_->fuentes.size()) : total;
    campos_.assign(nVis_, CField{});
    fuenteDe_.assign(nVis_, -1);
    tipos_.assign(nVis_, 0);
    for (int i = 0; i < nVis_; ++i) {
      CField& f = campos_[i];
      if (i < int(tr_->columnas.size())) {
        const auto& c = tr_->columnas[i];
        f.Name = c.nombre;
        tipos_[i] = c.tipo;
        f.Size = c.size;
        if (c.fuente >= 0 && c.fuente < int(tr_->fuentes.size()) && tr_->fuentes[c.fuente].esquema) {
          f.SourceTable = tr_->fuentes[c.fuente].tabla;
          f.SourceField = c.campo;
          fuenteDe_[i] = c.fuente;
        }
      } else {
        f.Name = QString::fromUtf8(sqlite3_column_name(st, i));
      }
      if (!tipos_[i]) {
        const char* d = sqlite3_column_decltype(st, i);
        if (d) {
          long atr;
          LeerTipoDeclarado(QString::fromUtf8(d), &tipos_[i], &f.Size, &atr);
          f.Attributes = atr;
        }
        if (f.SourceTable.isEmpty()) {
          const char* t = sqlite3_column_table_name(st, i);
          const char* o = sqlite3_column_origin_name(st, i);
          if (t) f.SourceTable = QString::fromUtf8(t);
          if (o) f.SourceField = QString::fromUtf8(o);
        }
      } else {
        f.Attributes = (tipos_[i] == dbText || tipos_[i] == dbMemo) ? dbVariableField : dbFixedField;
      }
    }
  }

  // Every row of the statement into memory; enFila: it already stands on the first.
  void leerFilas(sqlite3_stmt* st, bool enFila) {
    filas_.clear();
    valores_.reiniciar(nVis_);
    rowids_.clear();
    int rc = enFila ? SQLITE_ROW : sqlite3_step(st);
    qint64 id = 0;
    const int nf = tr_->actualizable ? int(tr_->fuentes.size()) : 0;
    nRowid_ = nf;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
      Fila fila;
      fila.base = valores_.nueva();
      fila.rid = rowids_.size();
      QVariant* v = valores_.fila(fila.base);
      for (int i = 0; i < nVis_; ++i) v[i] = LeerValor(st, i, tipos_[i]);
      for (int k = 0; k < nf; ++k) rowids_.push_back(sqlite3_column_int64(st, nVis_ + k));
      fila.id = ++id;
      filas_.push_back(std::move(fila));
    }
    if (rc != SQLITE_DONE) {
      ErrorJet e = ErrorDeSqlite(base_->db, rc, base_->archivo);
      sqlite3_reset(st);
      throw e;
    }
    sqlite3_reset(st);
    terminarCarga(id);
  }

  void terminarCarga(qint64 id) {
    proximoId_ = id + 1;
    // a computed column takes the type of the values it holds
    for (int i = 0; i < nVis_; ++i) {
      if (tipos_[i]) {
        campos_[i].Type = tipos_[i];
        continue;
      }
      int t = dbText;
      for (auto& f : filas_) {
        const QVariant& v = valores_.fila(f.base)[i];
        if (Nulo(v)) continue;
        t = TipoDeValor(v);
        break;
      }
      campos_[i].Type = t;
    }
    vivas_ = long(filas_.size());
    pos_ = 0;
    noMatch_ = false;
  }

  static int TipoDeValor(const QVariant& v) {
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong: return dbLong;
      case QMetaType::Double: return dbDouble;
      case QMetaType::QByteArray: return kTipoLongBinary;
      default: return v.toString().size() > 255 ? dbMemo : dbText;
    }
  }

  void avanzarFlujo() {
    int rc = sqlite3_step(flujo_);
    if (rc == SQLITE_ROW) {
      ++pasadas_;
      return;
    }
    if (rc != SQLITE_DONE) {
      ErrorJet e = ErrorDeSqlite(base_->db, rc, base_->archivo);
      soltarFlujo();
      filas_.clear();
      vivas_ = 0;
      throw e;
    }
    // at the end: the statement goes back, the rows stay to be read again if asked
    ++pasadas_;
    finFlujo_ = true;
    sqlite3_reset(flujo_);
  }

  void quitarDeLecturas() {
    auto& l = Lecturas();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
  void soltarFlujo() {
    if (!flujo_) return;
    quitarDeLecturas();
    base_->devolver(textoFlujo_, flujo_);
    flujo_ = nullptr;
  }

  void actualizar() {
    std::vector<std::vector<int>> porFuente(tr_->fuentes.size());
    for (int i = 0; i < nVis_; ++i)
      if (cambiado_[i] && fuenteDe_[i] >= 0) porFuente[fuenteDe_[i]].push_back(i);
    for (size_t k = 0; k < porFuente.size(); ++k) {
      if (porFuente[k].empty()) continue;
      QStringList sets;
      QVariantList vals;
      for (int i : porFuente[k]) {
        sets << Citar(campos_[i].SourceField) + " = " + conversion(i, "?");
        vals << buffer_.v[i];
      }
      vals << QVariant(qlonglong(buffer_.rowids[k]));
      base_->ejecutarSqlite("UPDATE " + destino(int(k)) + " SET " + sets.join(", ") + " WHERE rowid = ?", vals);
    }
    // the same row of a table may show in several rows of a join
    for (auto& f : filas_) {
      if (f.id == buffer_.id) continue;
      for (size_t k = 0; k < porFuente.size(); ++k)
        if (!porFuente[k].empty() && int(k) < nRowid_ && rowids_[f.rid + k] == buffer_.rowids[k])
          for (int i : porFuente[k]) valores_.fila(f.base)[i] = buffer_.v[i];
    }
    releer(buffer_);
    std::copy(buffer_.v.begin(), buffer_.v.end(), valores_.fila(filas_[pos_].base));
  }

  QString conversion(int i, const QString& marca) const {
    switch (campos_[i].Type) {
      case dbDate: return "jet_fecha(" + marca + ")";
      default: return marca;
    }
  }

  void insertar() {
    int k = -1;
    for (int i = 0; i < nVis_ && k < 0; ++i)
      if (cambiado_[i] && fuenteDe_[i] >= 0) k = fuenteDe_[i];
    if (k < 0) k = 0;
    QStringList cols, marcas;
    QVariantList vals;
    for (int i = 0; i < nVis_; ++i)
      if (cambiado_[i] && fuenteDe_[i] == k) {
        cols << Citar(campos_[i].SourceField);
        marcas << conversion(i, "?");
        vals << buffer_.v[i];
      }
    QString sql = "INSERT INTO " + destino(k) + (cols.isEmpty() ? QString(" DEFAULT VALUES") : " (" + cols.join(", ") + ") VALUES (" + marcas.join(", ") + ")");
    base_->ejecutarSqlite(sql, vals);
    buffer_.rowids[k] = sqlite3_last_insert_rowid(base_->db);
    buffer_.id = proximoId_++;
    releer(buffer_, k);
    Fila f;
    f.base = valores_.nueva();
    f.rid = rowids_.size();
    f.id = buffer_.id;
    std::copy(buffer_.v.begin(), buffer_.v.end(), valores_.fila(f.base));
    rowids_.insert(rowids_.end(), buffer_.rowids.begin(), buffer_.rowids.begin() + nRowid_);
    filas_.push_back(f);
    ++vivas_;
  }

  // What the table holds after the write (defaults, counters, conversions).
  void releer(Buffer& f, int solo = -1) {
    for (size_t k = 0; k < tr_->fuentes.size(); ++k) {
      if (solo >= 0 && int(k) != solo) continue;
      QStringList cols;
      std::vector<int> idx;
      for (int i = 0; i < nVis_; ++i)
        if (fuenteDe_[i] == int(k)) {
          cols << Citar(campos_[i].SourceField);
          idx.push_back(i);
        }
      if (cols.isEmpty()) continue;
      sqlite3_stmt* st = base_->preparar("SELECT " + cols.join(", ") + " FROM " + destino(int(k)) + " WHERE rowid = ?");
      sqlite3_bind_int64(st, 1, f.rowids[k]);
      if (sqlite3_step(st) == SQLITE_ROW)
        for (size_t j = 0; j < idx.size(); ++j) f.v[idx[j]] = LeerValor(st, int(j), campos_[idx[j]].Type);
      sqlite3_reset(st);
    }
  }

  // ---- criteria ----
  struct Criterio {
    ExprP e;
    bool motor = false;                 // needs SQLite to evaluate
    std::vector<int> columnasMotor;     // fields bound to the '?' marks, in order
    QString sqlMotor;
    bool rapido = false;
    std::vector<std::pair<int, double>> igualdades;
    sqlite3_stmt* st = nullptr;         // valid for one search only
  };

  void resolver(const ExprP& e, Criterio& c) {
    switch (e->clase) {
      case Expr::Columna: {
        int i = e->a.isEmpty() ? FieldIndex(e->b) : FieldIndex(e->a + "." + e->b);
        if (i < 0 && !e->a.isEmpty()) i = FieldIndex(e->b);
        if (i < 0)
          throw ErrorJet(3070, QStringLiteral("No se reconoce '%1' como nombre de campo o expresión válidos.").arg(e->a.isEmpty() ? e->b : e->a + "." + e->b));
        e->param = i;
        break;
      }
      case Expr::Funcion:
      case Expr::Subconsulta:
      case Expr::Existe:
      case Expr::Param: c.motor = true; break;
      default: break;
    }
    for (auto& h : e->h) resolver(h, c);
    if (e->sub) c.motor = true;
  }

  // columns become '?' marks for the SQLite evaluation
  ExprP marcar(const ExprP& e, Criterio& c) {
    auto r = std::make_shared<Expr>(*e);
    if (e->clase == Expr::Columna) {
      r->clase = Expr::Param;
      c.columnasMotor.push_back(e->param);
      return r;
    }
    for (auto& h : r->h) h = marcar(h, c);
    return r;
  }

  Criterio& criterio(const QString& texto) {
    auto it = criterios_.find(texto);
    if (it != criterios_.end()) return *it;
    Criterio c;
    c.e = sql::LeerExpresion(texto);
    resolver(c.e, c);
    if (!c.motor) c.rapido = Igualdades(c.e, c.igualdades);
    if (c.motor) c.sqlMotor = "SELECT CASE WHEN " + sql::EmitirExpresion(marcar(c.e, c)) + " THEN 1 ELSE 0 END";
    if (criterios_.size() > 32) criterios_.clear();
    return *criterios_.insert(texto, c);
  }

  QVariant eval(const Expr& e, const QVariant* f) const {
    switch (e.clase) {
      case Expr::Literal:
        if (e.a == "NULL") return {};
        return e.valor;
      case Expr::Columna: return f[e.param];
      case Expr::Parentesis: return eval(*e.h[0], f);
      case Expr::EsNulo: {
        bool n = Nulo(eval(*e.h[0], f));
        return QVariant(e.negado ? !n : n);
      }
      case Expr::Entre: {
        QVariant x = eval(*e.h[0], f);
        auto a = Comparar(x, eval(*e.h[1], f)), b = Comparar(x, eval(*e.h[2], f));
        if (!a || !b) return {};
        bool r = *a >= 0 && *b <= 0;
        return QVariant(e.negado ? !r : r);
      }
      case Expr::En: {
        QVariant x = eval(*e.h[0], f);
        if (Nulo(x)) return {};
        bool r = false;
        for (size_t i = 1; i < e.h.size() && !r; ++i) {
          auto c = Comparar(x, eval(*e.h[i], f));
          if (c && *c == 0) r = true;
        }
        return QVariant(e.negado ? !r : r);
      }
      case Expr::Unario: {
        QVariant x = eval(*e.h[0], f);
        if (e.a == "NOT") {
          auto c = Cierto(x);
          return c ? QVariant(!*c) : QVariant();
        }
        if (Nulo(x)) return {};
        return e.a == "-" ? QVariant(-Num(x)) : x;
      }
      case Expr::Binario: {
        const QString& op = e.a;
        if (op == "AND" || op == "OR") {
          auto a = Cierto(eval(*e.h[0], f));
          if (op == "AND" && a && !*a) return QVariant(false);
          if (op == "OR" && a && *a) return QVariant(true);
          auto b = Cierto(eval(*e.h[1], f));
          if (op == "AND") {
            if (b && !*b) return QVariant(false);
            if (a && b) return QVariant(true);
            return {};
          }
          if (b && *b) return QVariant(true);
          if (a && b) return QVariant(false);
          return {};
        }
        QVariant a = eval(*e.h[0], f), b = eval(*e.h[1], f);
        if (op == "LIKE") {
          if (Nulo(a) || Nulo(b)) return {};
          QString sa = EsNumero(a) ? TextoNumero(Num(a)) : a.toString();
          bool r = CoincideLike(sa, b.toString());
          return QVariant(e.negado ? !r : r);
        }
        if (op == "&") {
          if (Nulo(a) && Nulo(b)) return {};
          auto txt = [](const QVariant& v) { return Nulo(v) ? QString() : EsNumero(v) ? TextoNumero(Num(v)) : v.toString(); };
          return txt(a) + txt(b);
        }
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
          auto c = Comparar(a, b);
          if (!c) return {};
          bool r = op == "=" ? *c == 0 : op == "<>" ? *c != 0 : op == "<" ? *c < 0 : op == ">" ? *c > 0 : op == "<=" ? *c <= 0 : *c >= 0;
          return QVariant(r);
        }
        if (Nulo(a) || Nulo(b)) return {};
        auto num = [](const QVariant& v) { return EsNumero(v) ? Num(v) : ValTexto(v.toString()); };
        double x = num(a), y = num(b);
        if (op == "+") return x + y;
        if (op == "-") return x - y;
        if (op == "*") return x * y;
        if (op == "/") return y == 0 ? QVariant() : QVariant(x / y);
        if (op == "MOD") return y == 0 ? QVariant() : QVariant(std::fmod(std::nearbyint(x), std::nearbyint(y)));
        throw NecesitaMotor{};
      }
      default: throw NecesitaMotor{};
    }
  }

  // "a=1 And b=2": the common criterion, compared without the general evaluator
  static bool Igualdades(const ExprP& e, std::vector<std::pair<int, double>>& out) {
    if (e->clase == Expr::Parentesis && e->h.size() == 1) return Igualdades(e->h[0], out);
    if (e->clase != Expr::Binario) return false;
    if (e->a == "AND") return Igualdades(e->h[0], out) && Igualdades(e->h[1], out);
    if (e->a != "=") return false;
    const ExprP& l = e->h[0];
    const ExprP& r = e->h[1];
    if (l->clase == Expr::Columna && r->clase == Expr::Literal && EsNumero(r->valor)) {
      out.push_back({l->param, Num(r->valor)});
      return true;
    }
    if (r->clase == Expr::Columna && l->clase == Expr::Literal && EsNumero(l->valor)) {
      out.push_back({r->param, Num(l->valor)});
      return true;
    }
    return false;
  }

  bool cumple(Criterio& c, const QVariant* f) {
    if (c.rapido) {
      bool todos = true;
      for (auto& [col, valor] : c.igualdades) {
        const QVariant& v = f[col];
        switch (v.typeId()) {
          case QMetaType::Int:
            if (v.toInt() != valor) return false;
            break;
          case QMetaType::Double:
            if (v.toDouble() != valor) return false;
            break;
          default: todos = false;
        }
        if (!todos) break;
      }
      if (todos) return true;
    }
    if (!c.motor) {
      try {
        auto r = Cierto(eval(*c.e, f));
        return r && *r;
      } catch (const NecesitaMotor&) {
        c.motor = true;
        c.columnasMotor.clear();
        c.sqlMotor = "SELECT CASE WHEN " + sql::EmitirExpresion(marcar(c.e, c)) + " THEN 1 ELSE 0 END";
        c.st = base_->preparar(c.sqlMotor);
      }
    }
    sqlite3_stmt* st = c.st;
    sqlite3_reset(st);
    for (size_t i = 0; i < c.columnasMotor.size(); ++i) Ligar(st, int(i) + 1, f[c.columnasMotor[i]]);
    int rc = sqlite3_step(st);
    bool r = rc == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      ErrorJet e = ErrorDeSqlite(base_->db, rc);
      sqlite3_reset(st);
      throw e;
    }
    sqlite3_reset(st);
    return r;
  }

  void buscar(const QString& texto, long desde, int paso) {
    terminarEdicion();
    Criterio& c = criterio(texto);
    c.st = c.motor ? base_->preparar(c.sqlMotor) : nullptr;
    for (long i = desde; i >= 0 && i < long(filas_.size()); i += paso) {
      if (filas_[i].borrada) continue;
      if (cumple(c, valores_.fila(filas_[i].base))) {
        pos_ = i;
        noMatch_ = false;
        return;
      }
    }
    noMatch_ = true;
  }

  CBaseDatos::Impl* base_;
  QString jet_;
  int tipo_;
  QVariantList params_;
  std::shared_ptr<sql::Traduccion> tr_;
  bool actualizable_ = false;
  sqlite3_stmt* flujo_ = nullptr;  // the statement still stepped, lent by the connection
  QString textoFlujo_;
  long pasadas_ = 0;               // rows stepped past
  bool finFlujo_ = false;
  std::vector<int> tipos_;
  std::vector<CField> campos_;
  std::vector<int> fuenteDe_;
  int nVis_ = 0;
  std::vector<Fila> filas_;
  Almacen valores_;
  std::vector<qint64> rowids_;
  int nRowid_ = 0;
  long pos_ = 0;
  long vivas_ = 0;
  qint64 proximoId_ = 1;
  int modo_ = dbEditNone;
  Buffer buffer_;
  std::vector<bool> cambiado_;
  bool noMatch_ = false;
  bool cerrado_ = false;
  QHash<QString, Criterio> criterios_;
  struct Literal {
    const char* p;
    QByteArray texto;  // the address alone could be reused by another text
    int i;
  };
  mutable std::vector<Literal> literales_;
};

}  // namespace

void AsentarLecturas() {
  // each one leaves the list as it settles; a failure leaves the rest for the next call
  while (!Lecturas().empty()) Lecturas().back()->asentar();
}

RecordsetPtr CrearRecordset(CBaseDatos::Impl* base, const QString& jet, int tipo, const QVariantList& p) {
  return std::make_shared<RecordsetSqlite>(base, jet, tipo, p);
}

}  // namespace kvx::db
