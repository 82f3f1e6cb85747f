// DAO-style recordsets: the rows of a statement read into memory, with the
// engine's navigation, finds on criteria text and edits written back to the
// table that owns each field. A snapshot or forward-only recordset read from
// first to last steps its statement instead: the rows reach memory only when
// something needs them (going back, a count, a find, a bookmark, an edit) or
// when anything is about to write.

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/db/Funciones.h"
#include "platform/db/Interno.h"
#include "platform/db/Tipos.h"
#include "platform/db/Textos.h"

namespace kvx::db {

namespace sql {
struct CamposDeConsulta {
  int visibles = 0;
  QList<CField> campos;
  std::vector<int> fuenteDe;
  std::vector<int> tipos;
};
}  // namespace sql

namespace {

using sql::Citar;
using sql::Expr;
using sql::ExprP;

[[noreturn]] void SinRegistroActual() { throw ErrorJet(3021, QString(kvx::db::textos::NoHayNingunRegistroActivo)); }
[[noreturn]] void ObjetoCerrado() { throw ErrorJet(3420, QString(kvx::db::textos::ObjetoNoValido)); }
[[noreturn]] void SoloLectura() {
  throw ErrorJet(3027, QString(kvx::db::textos::SoloLectura));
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
std::optional<bool> Cierto(const QVariant& v) {
  if (Nulo(v)) return std::nullopt;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (EsNumero(v)) return Num(v) != 0;
  bool ok;
  double d = v.toString().toDouble(&ok);
  return ok ? std::optional<bool>(d != 0) : std::optional<bool>(!v.toString().isEmpty());
}

struct NecesitaMotor {};

// How a column's value keeps, both in the row store and in a read by name:
// the pairs of SQLite class and field type that stay a number, a logical or a
// text (as LeerValor would answer them) are told here with their number; any
// other pair (kOtro) goes through LeerValor itself.
enum ClaseValor : quint8 { kNulo, kEntero, kReal, kLogico, kTexto, kOtro };
struct Clasificado {
  ClaseValor clase = kOtro;
  qint64 n = 0;
  double d = 0;
};
// Inlined where it is called: it runs for every field read.
[[gnu::always_inline]] inline Clasificado Clasificar(sqlite3_value* v, int tipo) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {kNulo};
    case SQLITE_INTEGER: {
      const qint64 e = sqlite3_value_int64(v);
      switch (tipo) {
        case kTipoByte:
        case dbInteger:
        case dbLong: return {kEntero, int(e)};
        case kTipoCurrency:
        case kTipoSingle:
        case dbDouble: return {kReal, 0, double(e)};
        case dbBoolean: return {kLogico, e != 0};
        case 0:
          if (e >= INT32_MIN && e <= INT32_MAX) return {kEntero, e};
          break;
        default: break;
      }
      break;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(v);
      switch (tipo) {
        case kTipoByte:
        case dbInteger:
        case dbLong: return {kEntero, int(std::llround(d))};
        case 0:
        case kTipoCurrency:
        case kTipoSingle:
        case dbDouble: return {kReal, 0, d};
        case dbBoolean: return {kLogico, d != 0};
        default: break;
      }
      break;
    }
    case SQLITE_TEXT:
      switch (tipo) {
        case 0:
        case kTipoByte:
        case dbInteger:
        case dbLong:
        case kTipoCurrency:
        case kTipoSingle:
        case dbDouble:
        case dbText:
        case dbMemo: return {kTexto};
        default: break;
      }
      break;
    default: break;
  }
  return {kOtro};
}

// A value of another kind than a number, a logical or a text, as LeerValor reads it.
[[gnu::noinline]] ValorCampo LeerOtroCampo(sqlite3_value* v, int tipo) { return ValorCampo(LeerValor(v, tipo)); }

// A column of the statement's current row as a value read by name. Inlined
// in the read: the usual kinds are made in the caller's value, the others
// out of line.
[[gnu::always_inline]] inline ValorCampo LeerCampo(sqlite3_value* v, int tipo) {
  const Clasificado c = Clasificar(v, tipo);
  switch (c.clase) {
    case kNulo: return {};
    case kEntero: return ValorCampo::Entero(int(c.n));
    case kReal: return ValorCampo::Real(c.d);
    case kLogico: return ValorCampo::Logico(c.n != 0);
    case kTexto: {
      const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return ValorCampo::Utf8(p, sqlite3_value_bytes(v));
    }
    case kOtro: break;
  }
  return LeerOtroCampo(v, tipo);
}

// Two short names compared byte by byte in place: a field name is a few bytes.
inline bool Igual(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b)
    if (!*a) return true;
  return false;
}

class RecordsetSqlite;
// The recordsets that still step their statement, across every connection.
std::vector<RecordsetSqlite*>& Lecturas() {
  static std::vector<RecordsetSqlite*> v;
  return v;
}

// Memory blocks of the row stores, kept for the next load on the same thread:
// a recordset opened again and again takes back the pages it gave up instead
// of the allocator handing them back to the system and faulting them in anew.
constexpr size_t kBloque = 64 * 1024;
std::vector<std::unique_ptr<char[]>>& Reserva() {
  static thread_local std::vector<std::unique_ptr<char[]>> libres;
  return libres;
}
constexpr size_t kReservaMaxima = 64;  // 4 MB kept at most

// A recordset's rows in one flat store, each row packed as it was read: per
// field a tag and what the value needs (a whole number or a whole double as
// a variable-length integer, another double as its 8 bytes, a text as its
// length and UTF-8 bytes, a logical in the tag alone), then the rowids of its
// tables. The few values that do not keep that way (dates, bytes, values
// converted from another class) are QVariants of their own. Values become
// QVariants only when read: no allocation per row or per value at the load,
// and a row costs about the bytes its values hold. An edit packs the row
// again at the end of the store (its old bytes stay until the next load).
class Filas {
 public:
  using enum ClaseValor;
  // One field of a row as unpacked: a number in the cell, a text as a pointer
  // into the store, another value as its index among the QVariants.
  struct Celda {
    union {
      qint64 n;
      double d;
    };
    const char* p = nullptr;
    quint32 largo = 0;  // bytes of a text
    quint8 clase = kNulo;
    Celda() : n(0) {}
  };

  Filas() = default;
  Filas(const Filas&) = delete;
  Filas& operator=(const Filas&) = delete;
  ~Filas() { clear(); }

  void reiniciar(int ancho, int nRowid) {
    clear();
    ancho_ = ancho;
    nRowid_ = nRowid;
    vista_.assign(size_t(ancho) + 1, 0);
  }
  void clear() {
    for (auto& b : bloques_) soltar(std::move(b.p), b.n);
    bloques_.clear();
    inicio_.clear();
    otros_.clear();
    borradas_.clear();
    nBorradas_ = 0;
    usado_ = 0;
    filaVista_ = SIZE_MAX;
  }
  size_t size() const { return inicio_.size(); }

  // A new row, every field Null.
  size_t nueva() {
    empezar(size_t(ancho_) + size_t(nRowid_));
    armado_.append(size_t(ancho_), char(tNulo));
    armado_.append(size_t(nRowid_), char(0));
    return guardar(SIZE_MAX);
  }
  // A new row from the statement's current row, read as the fields' types.
  size_t leer(sqlite3_stmt* st, const std::vector<int>& tipos) {
    empezar(cota(ancho_));
    for (int i = 0; i < ancho_; ++i) leerCelda(st, i, tipos[i]);
    for (int k = 0; k < nRowid_; ++k) Varint(armado_, Zigzag(sqlite3_column_int64(st, ancho_ + k)));
    return guardar(SIZE_MAX);
  }

  QVariant valor(size_t r, int i) const {
    const Celda c = celda(r, i);
    switch (c.clase) {
      case kEntero: return QVariant(int(c.n));
      case kReal: return QVariant(c.d);
      case kLogico: return QVariant(c.n != 0);
      case kTexto: return QString::fromUtf8(c.p, qsizetype(c.largo));
      case kOtro: return otros_[size_t(c.n)];
      default: return {};
    }
  }
  ValorCampo valorCampo(size_t r, int i) const {
    const Celda c = celda(r, i);
    switch (c.clase) {
      case kEntero: return ValorCampo::Entero(int(c.n));
      case kReal: return ValorCampo::Real(c.d);
      case kLogico: return ValorCampo::Logico(c.n != 0);
      case kTexto: return ValorCampo::Utf8(c.p, qsizetype(c.largo));
      case kOtro: return ValorCampo(otros_[size_t(c.n)]);
      default: return {};
    }
  }
  Celda celda(size_t r, int i) const { return Desempacar(campo(r, i)); }
  const QVariant& otro(const Celda& c) const { return otros_[size_t(c.n)]; }
  bool nulo(size_t r, int i) const {
    const Celda c = celda(r, i);
    return c.clase == kNulo || (c.clase == kOtro && Nulo(otros_[size_t(c.n)]));
  }
  // Field i of row r becomes v.
  void poner(size_t r, int i, const QVariant& v) {
    std::vector<std::pair<int, const QVariant*>> uno{{i, &v}};
    reempacar(r, uno, nullptr);
  }
  // Every field of row r from v (one per field), and its rowids when given.
  void ponerTodos(size_t r, const std::vector<QVariant>& v, const std::vector<qint64>* ids = nullptr) {
    std::vector<std::pair<int, const QVariant*>> todos;
    todos.reserve(size_t(ancho_));
    for (int i = 0; i < ancho_; ++i) todos.push_back({i, &v[size_t(i)]});
    reempacar(r, todos, ids);
  }
  qint64 rowid(size_t r, int k) const {
    const char* p = campo(r, ancho_);
    quint64 u = 0;
    for (int j = 0; j <= k; ++j) p = LeerVarint(p, u);
    return Deszigzag(u);
  }
  bool borrada(size_t r) const { return borradas_[r] != 0; }
  void borrar(size_t r) {
    nBorradas_ += borradas_[r] == 0;
    borradas_[r] = 1;
  }
  // Without deleted rows a row's position is its place: no walk to count them.
  bool sinBorradas() const { return nBorradas_ == 0; }

 private:
  // tags: the value's class, and for a number how its bytes keep it; a small
  // whole number (a code, a zero) is kept in the tag alone
  enum Marca : quint8 { tNulo, tEntero, tReal8, tRealEntero, tFalso, tCierto, tTexto, tOtro };
  static constexpr quint8 kRealCorto = 0x40;    // 0x40 | n: the double n, 0 <= n < 64
  static constexpr quint8 kEnteroCorto = 0x80;  // 0x80 | n: the integer n, 0 <= n < 128

  struct Bloque {
    std::unique_ptr<char[]> p;
    size_t n = 0;
  };
  static Bloque tomar(size_t n) {
    auto& libres = Reserva();
    if (n <= kBloque && !libres.empty()) {
      Bloque b{std::move(libres.back()), kBloque};
      libres.pop_back();
      return b;
    }
    n = std::max(n, kBloque);
    return {std::unique_ptr<char[]>(new char[n]), n};
  }
  static void soltar(std::unique_ptr<char[]> p, size_t n) {
    auto& libres = Reserva();
    if (n == kBloque && libres.size() < kReservaMaxima) libres.push_back(std::move(p));
  }

  static quint64 Zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
  static qint64 Deszigzag(quint64 u) { return qint64(u >> 1) ^ -qint64(u & 1); }
  // The row being packed, written straight into the store's last block, which
  // empezar and asegurar keep large enough for what follows.
  struct Armado {
    char* p = nullptr;
    void push_back(char c) { *p++ = c; }
    void append(const char* s, size_t n) {
      if (n) std::memcpy(p, s, n);
      p += n;
    }
    void append(size_t n, char c) {
      std::memset(p, c, n);
      p += n;
    }
  };
  static constexpr size_t kMaxCampo = 11;  // a tag and a variable-length integer at most
  // The most `campos` fields of a row take besides their texts, with its rowids.
  size_t cota(int campos) const { return size_t(campos) * kMaxCampo + size_t(nRowid_) * 10; }
  // A new row starts with n bytes free in the last block.
  void empezar(size_t n) {
    if (bloques_.empty() || usado_ + n > bloques_.back().n) {
      bloques_.push_back(tomar(n));
      usado_ = 0;
    }
    armado_.p = bloques_.back().p.get() + usado_;
  }
  // n more bytes free for the row being packed: it moves whole to a new block when needed.
  void asegurar(size_t n) {
    char* base = bloques_.back().p.get();
    const size_t hecho = size_t(armado_.p - base) - usado_;
    if (usado_ + hecho + n <= bloques_.back().n) return;
    Bloque b = tomar(hecho + n);
    std::memcpy(b.p.get(), base + usado_, hecho);
    bloques_.push_back(std::move(b));
    usado_ = 0;
    armado_.p = bloques_.back().p.get() + hecho;
  }
  static void Varint(Armado& b, quint64 u) {
    while (u >= 0x80) {
      b.push_back(char(u | 0x80));
      u >>= 7;
    }
    b.push_back(char(u));
  }
  static const char* LeerVarint(const char* p, quint64& u) {
    u = 0;
    for (int s = 0;; s += 7) {
      const quint8 c = quint8(*p++);
      u |= quint64(c & 0x7f) << s;
      if (c < 0x80) return p;
    }
  }
  // The field that starts at p.
  static Celda Desempacar(const char* p) {
    Celda c;
    quint64 u = 0;
    const quint8 marca = quint8(*p);
    if (marca & kEnteroCorto) {
      c.clase = kEntero;
      c.n = marca & 0x7f;
      return c;
    }
    if (marca & kRealCorto) {
      c.clase = kReal;
      c.d = marca & 0x3f;
      return c;
    }
    switch (quint8(*p++)) {
      case tEntero:
        LeerVarint(p, u);
        c.clase = kEntero;
        c.n = Deszigzag(u);
        break;
      case tReal8:
        c.clase = kReal;
        std::memcpy(&c.d, p, sizeof c.d);
        break;
      case tRealEntero:
        LeerVarint(p, u);
        c.clase = kReal;
        c.d = double(Deszigzag(u));
        break;
      case tFalso:
      case tCierto:
        c.clase = kLogico;
        c.n = quint8(p[-1]) == tCierto;
        break;
      case tTexto:
        c.p = LeerVarint(p, u);
        c.clase = kTexto;
        c.largo = quint32(u);
        break;
      case tOtro:
        LeerVarint(p, u);
        c.clase = kOtro;
        c.n = qint64(u);
        break;
      default: break;
    }
    return c;
  }
  // The bytes of the field that starts at p.
  static const char* Saltar(const char* p) {
    quint64 u = 0;
    if (quint8(*p) >= kRealCorto) return p + 1;
    switch (quint8(*p++)) {
      case tEntero:
      case tRealEntero:
      case tOtro: return LeerVarint(p, u);
      case tReal8: return p + sizeof(double);
      case tTexto: {
        p = LeerVarint(p, u);
        return p + u;
      }
      default: return p;
    }
  }

  void empacarEntero(qint64 n) {
    if (n >= 0 && n < 0x80) {
      armado_.push_back(char(kEnteroCorto | n));
      return;
    }
    armado_.push_back(char(tEntero));
    Varint(armado_, Zigzag(n));
  }
  void empacarReal(double d) {
    // a whole double (a key, a CUIT) keeps in the bytes its digits need
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15 && !(d == 0 && std::signbit(d))) {
      if (d >= 0 && d < 0x40) {
        armado_.push_back(char(kRealCorto | int(d)));
        return;
      }
      armado_.push_back(char(tRealEntero));
      Varint(armado_, Zigzag(qint64(d)));
      return;
    }
    armado_.push_back(char(tReal8));
    armado_.append(reinterpret_cast<const char*>(&d), sizeof d);
  }
  void empacarTexto(const char* p, size_t n) {
    asegurar(n + kMaxCampo + cota(ancho_));  // the texts and fields after it fit too
    armado_.push_back(char(tTexto));
    Varint(armado_, n);
    armado_.append(p, n);
  }
  void empacarOtro(const QVariant& v) {
    armado_.push_back(char(tOtro));
    Varint(armado_, otros_.size());
    otros_.push_back(v);
  }
  void empacar(const QVariant& v) {
    if (!v.isValid()) {
      armado_.push_back(char(tNulo));
      return;
    }
    switch (v.typeId()) {
      case QMetaType::Int: empacarEntero(v.toInt()); return;
      case QMetaType::Double: empacarReal(v.toDouble()); return;
      case QMetaType::Bool: armado_.push_back(char(v.toBool() ? tCierto : tFalso)); return;
      default: empacarOtro(v);
    }
  }
  void empacarCelda(const Celda& c) {
    switch (c.clase) {
      case kEntero: empacarEntero(c.n); return;
      case kReal: empacarReal(c.d); return;
      case kLogico: armado_.push_back(char(c.n ? tCierto : tFalso)); return;
      case kTexto: empacarTexto(c.p, c.largo); return;
      case kOtro:
        armado_.push_back(char(tOtro));
        Varint(armado_, quint64(c.n));
        return;
      default: armado_.push_back(char(tNulo)); return;
    }
  }

  // The cell keeps what LeerValor would answer for that class and type.
  void leerCelda(sqlite3_stmt* st, int i, int tipo) {
    sqlite3_value* v = sqlite3_column_value(st, i);
    const Clasificado k = Clasificar(v, tipo);
    switch (k.clase) {
      case kTexto: {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        empacarTexto(p, size_t(sqlite3_value_bytes(v)));
        return;
      }
      case kOtro: empacarOtro(LeerValor(v, tipo)); return;
      case kReal: empacarReal(k.d); return;
      case kEntero: empacarEntero(k.n); return;
      case kLogico: armado_.push_back(char(k.n ? tCierto : tFalso)); return;
      default: armado_.push_back(char(tNulo)); return;
    }
  }

  // Row r (SIZE_MAX: a new row) takes the bytes packed since empezar.
  size_t guardar(size_t r) {
    const quint64 lugar = (quint64(bloques_.size() - 1) << 32) | usado_;
    usado_ = size_t(armado_.p - bloques_.back().p.get());
    if (r == SIZE_MAX) {
      inicio_.push_back(lugar);
      borradas_.push_back(0);
      return inicio_.size() - 1;
    }
    inicio_[r] = lugar;
    if (filaVista_ == r) filaVista_ = SIZE_MAX;
    return r;
  }
  // Row r packed again with the given fields changed (and its rowids).
  void reempacar(size_t r, const std::vector<std::pair<int, const QVariant*>>& cambios, const std::vector<qint64>* ids) {
    std::vector<Celda> celdas(static_cast<size_t>(ancho_));
    for (int i = 0; i < ancho_; ++i) celdas[size_t(i)] = celda(r, i);
    std::vector<qint64> rowids(static_cast<size_t>(nRowid_));
    for (int k = 0; k < nRowid_; ++k) rowids[size_t(k)] = ids ? (*ids)[size_t(k)] : rowid(r, k);
    // the old bytes stay where they are until the next load: the texts
    // unpacked above still point into them while the row is packed again
    empezar(cota(ancho_));
    size_t c = 0;
    for (int i = 0; i < ancho_; ++i) {
      if (c < cambios.size() && cambios[c].first == i) {
        empacar(*cambios[c++].second);
        continue;
      }
      empacarCelda(celdas[size_t(i)]);
    }
    for (qint64 id : rowids) Varint(armado_, Zigzag(id));
    guardar(r);
  }

  const char* fila(size_t r) const { return bloques_[size_t(inicio_[r] >> 32)].p.get() + (inicio_[r] & 0xffffffff); }
  // Where field i of row r starts (i = ancho_: its rowids). The fields of
  // the last row looked at keep where they start, found as far as asked:
  // a loop reads several fields of one row in turn.
  const char* campo(size_t r, int i) const {
    if (i == 0) return fila(r);  // a find's key, most often: no walk to keep
    if (filaVista_ != r) {
      filaVista_ = r;
      baseVista_ = fila(r);
      conocidos_ = 1;
    }
    while (conocidos_ <= i) {
      vista_[size_t(conocidos_)] = quint32(Saltar(baseVista_ + vista_[size_t(conocidos_ - 1)]) - baseVista_);
      ++conocidos_;
    }
    return baseVista_ + vista_[size_t(i)];
  }

  int ancho_ = 0;
  int nRowid_ = 0;
  size_t usado_ = 0;  // bytes taken in the last block
  std::vector<Bloque> bloques_;
  std::vector<quint64> inicio_;  // per row: its block and offset
  std::vector<QVariant> otros_;
  std::vector<quint8> borradas_;
  size_t nBorradas_ = 0;
  Armado armado_;                // the row being packed
  mutable size_t filaVista_ = SIZE_MAX;
  mutable const char* baseVista_ = nullptr;
  mutable int conocidos_ = 0;  // fields of filaVista_ whose start vista_ holds
  mutable std::vector<quint32> vista_;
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
    // An updatable forward-only recordset streams the statement without its
    // rowid columns (a read from first to last does not need them); its rows
    // reach memory from the statement with them. Both are translated now, on
    // the same definitions.
    if (tipo_ == dbOpenForwardOnly && tr_->actualizable) sinRowid_ = base_->traducir(texto, false)->sql;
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
      if (flujoSinRowid_) {
        // the stream has no rowids: the statement with them, from the start
        // (nothing was written since the open, so it gives the same rows)
        sqlite3_reset(st);
        sqlite3_stmt* conRowid = base_->preparar(tr_->sql);
        base_->ligar(conRowid, params_);
        leerFilas(conRowid, false);
      } else if (k == 0 && !fin) {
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
    if (flujo_) return finFlujo_;  // a stream is never closed: Close ends it first
    vivo();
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
    // a stream on a row (neither closed nor edited: Close, AddNew and Edit
    // end it first) only steps its statement
    if (flujo_ && !finFlujo_) {
      avanzarFlujo();
      return;
    }
    terminarEdicion();
    if (EOF_()) SinRegistroActual();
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
    if (filas_.sinBorradas()) return pos_;
    long k = 0;
    for (long i = 0; i < pos_; ++i)
      if (!filas_.borrada(i)) ++k;
    return k;
  }
  void SetAbsolutePosition(long p) override {
    terminarEdicion();
    asentar();
    if (filas_.sinBorradas()) {
      if (p < 0 || p >= long(filas_.size())) throw ErrorJet(3001, QString(kvx::db::textos::ArgumentoNoValido));
      pos_ = p;
      return;
    }
    long k = 0;
    for (long i = 0; i < long(filas_.size()); ++i) {
      if (filas_.borrada(i)) continue;
      if (k == p) {
        pos_ = i;
        return;
      }
      ++k;
    }
    throw ErrorJet(3001, QString(kvx::db::textos::ArgumentoNoValido));
  }
  QByteArray Bookmark() const override {
    const_cast<RecordsetSqlite*>(this)->asentar();
    if (!actual()) SinRegistroActual();
    return QByteArray::number(qlonglong(pos_ + 1));  // rows are numbered as read and added
  }
  void SetBookmark(const QByteArray& b) override {
    terminarEdicion();
    asentar();
    bool ok;
    qlonglong id = b.toLongLong(&ok);
    if (ok && id >= 1 && id <= qlonglong(filas_.size()) && !filas_.borrada(size_t(id - 1))) {
      pos_ = long(id - 1);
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
  int FieldIndexLiteral(const char* name) const override { return indiceLiteral(name); }
  QVariant Value(int i) const override {
    vivo();
    if (i < 0 || i >= int(campos_.size())) noEncontrado(QString::number(i));
    if (modo_ != dbEditNone) return buffer_.v[i];
    if (flujo_) {
      if (finFlujo_) SinRegistroActual();
      return LeerValor(flujo_, i, tipos_[i]);
    }
    if (!actual()) {
      if (pos_ >= 0 && pos_ < long(filas_.size()) && filas_.borrada(pos_))
        throw ErrorJet(3167, QStringLiteral("El registro se ha eliminado."));
      SinRegistroActual();
    }
    return filas_.valor(pos_, i);
  }
  void AgregarFila(QVariantList& fila) const override {
    vivo();
    if (modo_ == dbEditNone && flujo_ && !finFlujo_) {
      for (int i = 0, n = int(campos_.size()); i < n; ++i) fila << LeerValor(flujo_, i, tipos_[i]);
      return;
    }
    CRecordset::AgregarFila(fila);  // a row in memory, an edit's buffer, or the error Value(int) raises
  }
  // The read by name of the windows: the same checks and the same value as
  // Value(int), made without a QVariant where the value is a number or a text.
  // A stream on a row is read here; any other state out of line.
  ValorCampo ValorLiteral(const char* name) const override { return leerCampo(indiceLiteral(name)); }
  ValorCampo ValorPorClave(const char* name, quint64 w0, quint64 w1, quint32 clave) const override {
    const Atajo& a = atajos_[(clave >> 8) & (ClaveNombre::kRanuras - 1)];
    return leerCampo(((a.w0 ^ w0) | (a.w1 ^ w1) | (a.clave ^ clave)) == 0 ? a.i : buscarLiteral(name));
  }
  [[gnu::always_inline]] ValorCampo leerCampo(int i) const {
    // a stream is neither closed nor edited: Close, AddNew and Edit end it first
    if (flujo_ && !finFlujo_) return LeerCampo(sqlite3_column_value(flujo_, i), tipos_[i]);
    return valorLiteralFuera(i);
  }
  [[gnu::noinline]] ValorCampo valorLiteralFuera(int i) const {
    if (!flujo_ && modo_ == dbEditNone && actual()) return filas_.valorCampo(pos_, i);
    return ValorCampo(Value(i));  // an edit's buffer, or the error Value(int) raises
  }
  bool TextoUtf8(int i, QByteArrayView* bytes) const override {
    if (cerrado_ || modo_ != dbEditNone || i < 0 || i >= int(campos_.size())) return false;
    if (flujo_) {
      if (finFlujo_) return false;
      sqlite3_value* v = sqlite3_column_value(flujo_, i);
      if (Clasificar(v, tipos_[i]).clase != kTexto) return false;
      const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      *bytes = QByteArrayView(p, sqlite3_value_bytes(v));
      return true;
    }
    if (!actual()) return false;
    const Filas::Celda c = filas_.celda(size_t(pos_), i);
    if (c.clase != kTexto) return false;
    *bytes = QByteArrayView(c.p, qsizetype(c.largo));
    return true;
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
    if (std::as_const(campos_)[i].SourceTable.isEmpty() || fuenteDe_[i] < 0)
      throw ErrorJet(3164, QStringLiteral("No se puede actualizar el campo '%1'.").arg(std::as_const(campos_)[i].Name));
    buffer_.v[i] = ConvertirParaCampo(std::as_const(campos_)[i].Type, v);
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
    buffer_.v.resize(nVis_);
    for (int i = 0; i < nVis_; ++i) buffer_.v[i] = filas_.valor(pos_, i);
    buffer_.rowids.resize(nRowid_);
    for (int k = 0; k < nRowid_; ++k) buffer_.rowids[k] = filas_.rowid(pos_, k);
    buffer_.id = pos_ + 1;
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
    base_->ejecutarSqlite("DELETE FROM " + destino(k) + " WHERE rowid = ?", {QVariant(qlonglong(filas_.rowid(pos_, k)))});
    filas_.borrar(pos_);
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

  long LugaresCargados() const override {
    vivo();
    const_cast<RecordsetSqlite*>(this)->asentar();
    return long(filas_.size());
  }
  bool LugarBorrado(long l) const override { return l >= 0 && l < long(filas_.size()) && filas_.borrada(size_t(l)); }
  QVariant ValorEnLugar(long l, int i) const override {
    if (cerrado_ || flujo_ || l < 0 || l >= long(filas_.size()) || i < 0 || i >= nVis_) return {};
    return filas_.valor(size_t(l), i);
  }

 private:
  struct Buffer {
    std::vector<QVariant> v;
    std::vector<qint64> rowids;
    qint64 id = 0;
  };

  void vivo() const {
    if (cerrado_) ObjetoCerrado();
  }
  bool vacio() const { return vivas_ == 0; }
  bool actual() const { return !cerrado_ && pos_ >= 0 && pos_ < long(filas_.size()) && !filas_.borrada(pos_); }
  long siguienteViva(long desde, int paso) const {
    for (long i = desde; i >= 0 && i < long(filas_.size()); i += paso)
      if (!filas_.borrada(i)) return i;
    return -1;
  }
  void terminarEdicion() {
    vivo();
    modo_ = dbEditNone;  // moving drops an unsaved edit, as the engine does
  }
  // A name written as text is found by its text, never by its address: a
  // buffer can hold another name at the same address, and a compiler that
  // merges equal constants gives one address to every text of the same
  // bytes. A name of 15 bytes at most is kept in the slot its key picks
  // (ClaveNombre: its bytes as two words, its size), and the read compares the
  // key, inline: a literal's key comes made with it, a buffer's or a
  // pointer's is made here. Any other case (a slot another name took, a name
  // not seen yet, a longer name) goes through the whole lookup, out of line.
  int indiceLiteral(const char* name) const {
    const size_t tam = std::strlen(name) + 1;
    if (tam <= ClaveNombre::kTope) {
      const ClaveNombre k = ClaveNombre::De(name, tam);
      const Atajo& a = atajos_[k.Ranura()];
      if (((a.w0 ^ k.w0) | (a.w1 ^ k.w1) | (a.clave ^ k.clave)) == 0) return a.i;
    }
    return buscarLiteral(name);
  }
  [[gnu::noinline]] int buscarLiteral(const char* name) const {
    for (int k = 0; k < nLiterales_; ++k) {
      const Literal& l = literales_[size_t(k)];
      if (l.p == name && Igual(l.texto, name)) {
        ocupar(name, std::strlen(name), l.i);  // it takes its slot back
        return l.i;
      }
    }
    const int i = CRecordset::FieldIndexLiteral(name);  // raises 3265 for a name that is no field
    const size_t largo = std::strlen(name);
    if (largo >= sizeof(Literal::texto)) return i;  // a name this long is looked up each time
    if (nLiterales_ == int(literales_.size())) nLiterales_ = 0;  // the slots keep theirs
    Literal& l = literales_[size_t(nLiterales_++)];
    l.p = name;
    l.i = i;
    std::memcpy(l.texto, name, largo + 1);
    ocupar(name, largo, i);
    return i;
  }
  // The slot of a name found at field i, when its key is made.
  void ocupar(const char* name, size_t largo, int i) const {
    if (largo + 1 > ClaveNombre::kTope) return;
    const ClaveNombre k = ClaveNombre::De(name, largo + 1);
    atajos_[k.Ranura()] = {k.w0, k.w1, k.clave, i};
  }
  void olvidarLiterales() {
    nLiterales_ = 0;
    atajos_.fill(Atajo{});
  }

  [[noreturn]] void noEncontrado(const QString& n) const {
    throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(n));
  }

  QString destino(int k) const {
    const auto& f = tr_->fuentes[k];
    const sql::TablaEsquema* t = f.esquema;
    if (t && t->esquema != "main") return Citar(t->esquema) + "." + Citar(t->nombreReal);
    return Citar(t ? t->nombreReal : f.tabla);
  }

  void cargar() {
    filas_.clear();
    olvidarLiterales();
    noMatch_ = false;
    const bool flujo = tipo_ == dbOpenSnapshot || tipo_ == dbOpenForwardOnly;
    if (!flujo) {
      sqlite3_stmt* st = base_->preparar(tr_->sql);
      base_->ligar(st, params_);
      leerCampos(st);
      leerFilas(st, false);
      return;
    }
    flujoSinRowid_ = !sinRowid_.isEmpty();
    const QString texto = flujoSinRowid_ ? sinRowid_ : tr_->sql;
    sqlite3_stmt* st = base_->tomar(texto);
    try {
      base_->ligar(st, params_);
      leerCampos(st, !flujoSinRowid_);
      int rc = sqlite3_step(st);
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw ErrorDeSqlite(base_->db, rc, base_->archivo);
      // a computed column takes the type of its first value that is not Null:
      // the first row must show it, or every row is read to find it
      bool tipado = rc == SQLITE_ROW;
      for (int i = 0; tipado && i < nVis_; ++i)
        if (!tipos_[i]) tipado = sqlite3_column_type(st, i) != SQLITE_NULL;
      if (!tipado) {
        if (rc == SQLITE_ROW && flujoSinRowid_) {
          sqlite3_reset(st);
          base_->devolver(texto, st);
          st = nullptr;
          sqlite3_stmt* conRowid = base_->preparar(tr_->sql);
          base_->ligar(conRowid, params_);
          leerFilas(conRowid, false);
        } else if (rc == SQLITE_ROW) {
          leerFilas(st, true);
        } else {
          nRowid_ = tr_->actualizable ? int(tr_->fuentes.size()) : 0;
          filas_.reiniciar(nVis_, nRowid_);
          terminarCarga();
        }
        if (st) base_->devolver(texto, st);
        return;
      }
      for (int i = 0; i < nVis_; ++i) ponerTipo(i, tipos_[i] ? tipos_[i] : TipoDeValor(LeerValor(st, i, 0)));
    } catch (...) {
      if (st) base_->devolver(texto, st);
      throw;
    }
    flujo_ = st;
    textoFlujo_ = texto;
    pasadas_ = 0;
    finFlujo_ = false;
    vivas_ = 0;
    pos_ = 0;
    Lecturas().push_back(this);
  }

  // conRowid: the statement carries the hidden rowid columns of an updatable recordset.
  void leerCampos(sqlite3_stmt* st, bool conRowid = true) {
    const int total = sqlite3_column_count(st);
    nVis_ = tr_->actualizable && conRowid ? total - int(tr_->fuentes.size()) : total;
    if (const auto& hechos = tr_->campos; hechos && hechos->visibles == nVis_) {
      campos_ = hechos->campos;
      fuenteDe_ = hechos->fuenteDe;
      tipos_ = hechos->tipos;
      return;
    }
    QList<CField> campos(nVis_);
    fuenteDe_.assign(nVis_, -1);
    tipos_.assign(nVis_, 0);
    // Described by the translation alone: every column's name and type.
    bool descritos = nVis_ <= int(tr_->columnas.size());
    for (int i = 0; i < nVis_; ++i) {
      CField& f = campos[i];
      if (i < int(tr_->columnas.size())) descritos &= tr_->columnas[i].tipo != 0;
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
    campos_ = std::move(campos);
    if (!descritos) return;
    // Their types are the translation's: set now, so that the recordsets that
    // share these fields find them set and never copy them to set them again.
    for (int i = 0; i < nVis_; ++i) campos_[i].Type = tipos_[i];
    tr_->campos = std::make_shared<const sql::CamposDeConsulta>(sql::CamposDeConsulta{nVis_, campos_, fuenteDe_, tipos_});
  }

  // A field's type, set only where it changes: the fields may be shared.
  void ponerTipo(int i, int tipo) {
    if (std::as_const(campos_)[i].Type != tipo) campos_[i].Type = tipo;
  }

  // Every row of the statement into memory; enFila: it already stands on the first.
  void leerFilas(sqlite3_stmt* st, bool enFila) {
    nRowid_ = tr_->actualizable ? int(tr_->fuentes.size()) : 0;
    filas_.reiniciar(nVis_, nRowid_);
    int rc = enFila ? SQLITE_ROW : sqlite3_step(st);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) filas_.leer(st, tipos_);
    if (rc != SQLITE_DONE) {
      ErrorJet e = ErrorDeSqlite(base_->db, rc, base_->archivo);
      sqlite3_reset(st);
      throw e;
    }
    sqlite3_reset(st);
    terminarCarga();
  }

  void terminarCarga() {
    // a computed column takes the type of the values it holds
    for (int i = 0; i < nVis_; ++i) {
      if (tipos_[i]) {
        ponerTipo(i, tipos_[i]);
        continue;
      }
      int t = dbText;
      for (size_t r = 0; r < filas_.size(); ++r) {
        if (filas_.nulo(r, i)) continue;
        t = TipoDeValor(filas_.valor(r, i));
        break;
      }
      ponerTipo(i, t);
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

  // Inline in MoveNext: a row more is one step; the end and an error go out of line.
  void avanzarFlujo() {
    const int rc = sqlite3_step(flujo_);
    if (rc == SQLITE_ROW) {
      ++pasadas_;
      return;
    }
    terminarFlujo(rc);
  }
  [[gnu::noinline]] void terminarFlujo(int rc) {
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
        sets << Citar(std::as_const(campos_)[i].SourceField) + " = " + conversion(i, "?");
        vals << buffer_.v[i];
      }
      vals << QVariant(qlonglong(buffer_.rowids[k]));
      base_->ejecutarSqlite("UPDATE " + destino(int(k)) + " SET " + sets.join(", ") + " WHERE rowid = ?", vals);
    }
    // the same row of a table may show in several rows of a join
    for (size_t r = 0; r < filas_.size(); ++r) {
      if (qint64(r) + 1 == buffer_.id) continue;
      for (size_t k = 0; k < porFuente.size(); ++k)
        if (!porFuente[k].empty() && int(k) < nRowid_ && filas_.rowid(r, int(k)) == buffer_.rowids[k])
          for (int i : porFuente[k]) filas_.poner(r, i, buffer_.v[i]);
    }
    releer(buffer_);
    filas_.ponerTodos(size_t(pos_), buffer_.v);
  }

  QString conversion(int i, const QString& marca) const {
    switch (std::as_const(campos_)[i].Type) {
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
        cols << Citar(std::as_const(campos_)[i].SourceField);
        marcas << conversion(i, "?");
        vals << buffer_.v[i];
      }
    QString sql = "INSERT INTO " + destino(k) + (cols.isEmpty() ? QString(" DEFAULT VALUES") : " (" + cols.join(", ") + ") VALUES (" + marcas.join(", ") + ")");
    base_->ejecutarSqlite(sql, vals);
    buffer_.rowids[k] = sqlite3_last_insert_rowid(base_->db);
    releer(buffer_, k);
    const size_t r = filas_.nueva();
    buffer_.id = qint64(r) + 1;
    filas_.ponerTodos(r, buffer_.v, &buffer_.rowids);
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
          cols << Citar(std::as_const(campos_)[i].SourceField);
          idx.push_back(i);
        }
      if (cols.isEmpty()) continue;
      sqlite3_stmt* st = base_->preparar("SELECT " + cols.join(", ") + " FROM " + destino(int(k)) + " WHERE rowid = ?");
      sqlite3_bind_int64(st, 1, f.rowids[k]);
      if (sqlite3_step(st) == SQLITE_ROW)
        for (size_t j = 0; j < idx.size(); ++j) f.v[idx[j]] = LeerValor(st, int(j), std::as_const(campos_)[idx[j]].Type);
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
    std::vector<int> columnas;          // every field it reads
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
        if (std::find(c.columnas.begin(), c.columnas.end(), i) == c.columnas.end()) c.columnas.push_back(i);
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

  bool cumple(Criterio& c, size_t fila) {
    if (c.rapido) {
      bool todos = true;
      for (auto& [col, valor] : c.igualdades) {
        const Filas::Celda celda = filas_.celda(fila, col);
        switch (celda.clase) {
          case Filas::kEntero:
            if (int(celda.n) != valor) return false;
            break;
          case Filas::kReal:
            if (celda.d != valor) return false;
            break;
          case Filas::kOtro: {
            const QVariant& v = filas_.otro(celda);
            switch (v.typeId()) {
              case QMetaType::Int:
                if (v.toInt() != valor) return false;
                break;
              case QMetaType::Double:
                if (v.toDouble() != valor) return false;
                break;
              default: todos = false;
            }
            break;
          }
          default: todos = false;
        }
        if (!todos) break;
      }
      if (todos) return true;
    }
    // the fields the criterion reads, as values
    fila_.resize(nVis_);
    for (int i : c.columnas) fila_[i] = filas_.valor(fila, i);
    const QVariant* f = fila_.data();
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
      if (filas_.borrada(i)) continue;
      if (cumple(c, size_t(i))) {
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
  QString sinRowid_;             // tr_'s statement without its rowid columns, for a stream
  bool flujoSinRowid_ = false;  // the stream's statement lacks tr_'s rowid columns
  sqlite3_stmt* flujo_ = nullptr;  // the statement still stepped, lent by the connection
  QString textoFlujo_;
  long pasadas_ = 0;               // rows stepped past
  bool finFlujo_ = false;
  std::vector<int> tipos_;
  QList<CField> campos_;  // shared with the statement's translation where it describes them all
  std::vector<int> fuenteDe_;
  int nVis_ = 0;
  Filas filas_;
  int nRowid_ = 0;
  std::vector<QVariant> fila_;  // the fields a find reads, of the row it looks at
  long pos_ = 0;
  long vivas_ = 0;
  int modo_ = dbEditNone;
  Buffer buffer_;
  std::vector<bool> cambiado_;
  bool noMatch_ = false;
  bool cerrado_ = false;
  QHash<QString, Criterio> criterios_;
  // The names read last, each with its address and its text (a name's text
  // is what finds it: its address may hold another text later).
  struct Literal {
    const char* p = nullptr;
    int i = -1;
    char texto[36] = {};
  };
  mutable std::array<Literal, 16> literales_;
  mutable int nLiterales_ = 0;
  // The names as the inline lookup reads them, each by its key in the slot
  // the key picks; a slot without one holds the key 0, which no name has
  // (its size is at least its terminating zero). Valid for the load: a
  // field's place does not change.
  struct Atajo {
    quint64 w0 = 0, w1 = 0;
    quint32 clave = 0;
    int i = -1;
  };
  static_assert(sizeof(Atajo) == 24);
  mutable std::array<Atajo, ClaveNombre::kRanuras> atajos_;
};

}  // namespace

ValorCampo CRecordset::ValorLiteral(const char* name) const { return ValorCampo(Value(FieldIndexLiteral(name))); }
ValorCampo CRecordset::ValorPorClave(const char* name, quint64, quint64, quint32) const { return ValorLiteral(name); }

QVariant ValorCampo::Variante() const {
  switch (clase_) {
    case kEntero: return QVariant(int(n_));
    case kReal: return QVariant(d_);
    case kLogico: return QVariant(n_ != 0);
    case kTexto: return QVariant(texto_);
    case kVariante: return otro_;
    default: return {};
  }
}

void AsentarLecturas() {
  // each one leaves the list as it settles; a failure leaves the rest for the next call
  while (!Lecturas().empty()) Lecturas().back()->asentar();
}

RecordsetPtr CrearRecordset(CBaseDatos::Impl* base, const QString& jet, int tipo, const QVariantList& p) {
  return std::make_shared<RecordsetSqlite>(base, jet, tipo, p);
}

}  // namespace kvx::db
