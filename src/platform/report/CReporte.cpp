#include "platform/report/CReporte.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/forms/RetornoTeclas.h"
#include "platform/report/Errores.h"
#include "platform/report/Formula.h"
#include "platform/report/Lectura.h"
#include "platform/report/Plantilla.h"
#include "platform/report/VistaReporte.h"
#include "platform/forms/Textos.h"

namespace kvx::report {

namespace {

std::atomic<long>& Corridas() {
  static std::atomic<long> n{0};
  return n;
}

QString& Desvio() {
  static QString ruta;
  return ruta;
}

// What a run read: each table's columns and the rows it read of it, and the
// joined rows, each of them one row number per table (-1: a left join found
// nothing). A joined row refers to its tables' rows, it copies none of them.
struct TablaLeida {
  QList<ColumnaLeida> columnas;
  std::vector<QVariantList> filas;
};

struct Datos {
  long nombres = 0;                           // the serie of the Nombres its names are
  QHash<QString, int> tipos;                  // "table.field" -> DAO type
  QHash<QString, std::pair<int, int>> donde;  // "table.field" -> (table, column)
  std::vector<TablaLeida> tablas;
  std::vector<std::vector<int>> unidas;
};

// One joined row as the layout and the selection read it: the value of a
// "table.field" (lower case), invalid for a field the report does not read.
struct Fila {
  const Datos* d = nullptr;
  const std::vector<int>* filas = nullptr;
  QVariant value(const QString& campo) const { return En(d->donde.value(campo, {-1, -1})); }
  // The value at a place (table, column) of d->donde; invalid for (-1, -1).
  QVariant En(std::pair<int, int> donde) const {
    if (donde.first < 0 || size_t(donde.first) >= filas->size()) return {};
    const int f = (*filas)[size_t(donde.first)];
    return f < 0 ? QVariant() : d->tablas[size_t(donde.first)].filas[size_t(f)][donde.second];
  }
};

bool Iguales(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid()) return false;
  bool oa = false, ob = false;
  const double x = a.toDouble(&oa), y = b.toDouble(&ob);
  if (oa && ob && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) return x == y;
  return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// The number Iguales compares a value as, when it compares it as a number.
std::optional<double> ComoNumero(const QVariant& v) {
  if (v.isNull() || !v.isValid() || v.typeId() == QMetaType::QString) return std::nullopt;
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return x + 0.0;  // -0 as 0: they are equal
}

// A value of the template's order as the sort compares it: Null first; two
// values that both read as numbers by their numbers; any other two by their
// texts, whatever the case. Each value is read once, not at every comparison.
class ClaveOrden {
 public:
  explicit ClaveOrden(QVariant v) : valor_(std::move(v)), nula_(valor_.isNull() || !valor_.isValid()) {
    if (!nula_) numero_ = valor_.toDouble(&esNumero_);
  }
  int Comparar(const ClaveOrden& o) const {
    if (nula_ || o.nula_) return nula_ == o.nula_ ? 0 : (nula_ ? -1 : 1);
    if (esNumero_ && o.esNumero_) return numero_ < o.numero_ ? -1 : (numero_ > o.numero_ ? 1 : 0);
    return QString::compare(valor_.toString(), o.valor_.toString(), Qt::CaseInsensitive);
  }

 private:
  QVariant valor_;
  bool nula_;
  bool esNumero_ = false;
  double numero_ = 0;
};

// One read of a connection for the whole run: its statements share one read
// lock of the file (each statement out of a transaction takes and gives back
// its own, system calls each time), and every table of the run is read from
// the same state of the file. The read is held by a statement stopped on its
// one row, the file's schema version, which the run needs too: until it is
// finalized the connection's read stays open. Nothing is written; the end
// gives the lock back, also when the run stops on an error. A connection
// already in a transaction (a window's) reads inside it, as each statement
// would have. A read that cannot be held holds nothing (Esquema() is -1), and
// the run reads as without it.
class LecturaUnica {
 public:
  explicit LecturaUnica(db::CBaseDatos& b) {
    sqlite3* h = b.Handle();
    if (h && sqlite3_prepare_v2(h, "PRAGMA schema_version", -1, &st_, nullptr) == SQLITE_OK && sqlite3_step(st_) == SQLITE_ROW) {
      esquema_ = sqlite3_column_int64(st_, 0);
    } else {
      sqlite3_finalize(st_);
      st_ = nullptr;
    }
  }
  ~LecturaUnica() { sqlite3_finalize(st_); }
  LecturaUnica(const LecturaUnica&) = delete;
  LecturaUnica& operator=(const LecturaUnica&) = delete;
  // The schema version of the connection's file, read under the held read; -1 unknown.
  qint64 Esquema() const { return esquema_; }

 private:
  sqlite3_stmt* st_ = nullptr;
  qint64 esquema_ = -1;
};

// The databases beside the templates, kept open from one run to the next.
// A kept connection is used again only while it is exactly what a new one
// would be: the same file at the path (its device and inode), nothing
// committed to it since the last run (the file's data version, read under
// the run's lock), and no other file attached to it (a linked table's file
// could change unseen). Otherwise it is closed and the file opened again.
// Only the databases of the last run are kept; the program drops them all
// when it closes its databases (SoltarBasesDeInformes).
struct Guardada {
  std::unique_ptr<db::CBaseDatos> base;
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  qint64 version = -1;  // -1: not to be used again
};
std::map<QString, Guardada>& Guardadas() {
  static std::map<QString, Guardada> g;
  return g;
}

// The data version of a connection's file; -1 where it cannot be kept.
qint64 VersionDeDatos(db::CBaseDatos& b) {
  sqlite3* h = b.Handle();
  if (!h || sqlite3_db_name(h, 2)) return -1;  // a file attached beside main and temp
  sqlite3_stmt* st = nullptr;
  qint64 v = -1;
  if (sqlite3_prepare_v2(h, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    v = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return v;
}

// The connections of one run: its own, and each database beside the
// template, each read under one lock (LecturaUnica).
class Conexiones {
 public:
  Conexiones(db::CBaseDatos& base, const Plantilla& p) : base_(base), p_(p) {}
  ~Conexiones() {
    lecturas_.clear();  // the locks go before any connection closes
    auto& g = Guardadas();
    for (auto it = g.begin(); it != g.end();)
      it = propias_.count(it->first) ? std::next(it) : g.erase(it);
  }
  db::CBaseDatos& De(const TablaPlantilla& t) {
    if (t.base.isEmpty()) return Leyendo(base_);
    const QString archivo = QFileInfo(p_.ruta).absoluteDir().filePath(t.base);
    if (const auto hecha = propias_.find(archivo); hecha != propias_.end()) return *hecha->second;
    struct stat datos {};
    if (::stat(QFile::encodeName(archivo).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) {
      Guardadas().erase(archivo);
      throw ErrorReporte(kErrorEnBase, archivo);
    }
    Guardada& g = Guardadas()[archivo];
    if (g.base && (g.dispositivo != datos.st_dev || g.nodo != datos.st_ino || g.version < 0)) g.base.reset();
    if (g.base && VersionDeDatos(Leyendo(*g.base)) != g.version) {
      lecturas_.erase(g.base.get());
      g.base.reset();
    }
    if (!g.base) {
      auto nueva = std::make_unique<db::CBaseDatos>();
      try {
        nueva->Abrir(archivo, {}, true);
      } catch (const ErrorJet& e) {
        Guardadas().erase(archivo);
        throw ErrorReporte(kErrorEnBase, e.Description());
      }
      g.base = std::move(nueva);
      g.dispositivo = datos.st_dev;
      g.nodo = datos.st_ino;
      g.version = VersionDeDatos(Leyendo(*g.base));
    }
    propias_[archivo] = g.base.get();
    return *g.base;
  }

  // The schema version of a connection De gave, read under the run's read.
  qint64 Esquema(db::CBaseDatos& b) { return lecturas_.at(&Leyendo(b))->Esquema(); }

 private:
  db::CBaseDatos& Leyendo(db::CBaseDatos& b) {
    if (!lecturas_.count(&b)) lecturas_.emplace(&b, std::make_unique<LecturaUnica>(b));
    return b;
  }
  db::CBaseDatos& base_;
  const Plantilla& p_;
  std::map<QString, db::CBaseDatos*> propias_;
  std::map<db::CBaseDatos*, std::unique_ptr<LecturaUnica>> lecturas_;
};

template <typename F>
void ComoErrorDelInforme(F&& f) {
  try {
    f();
  } catch (const ErrorJet& e) {
    throw ErrorReporte(e.Number() == 3078 ? kTablaInexistente : kErrorEnBase, e.Description());
  }
}

// A table's columns, as its recordset names and types them.
// A table the connection does not have is refused by the statement (3078).
QList<ColumnaLeida> Columnas(db::CBaseDatos& b, const TablaPlantilla& t) {
  QList<ColumnaLeida> columnas;
  ComoErrorDelInforme([&] {
    auto rs = b.AbrirRecordset(t.nombre.contains(u']') ? t.nombre : QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(t.nombre),
                               db::dbOpenSnapshot);
    for (int i = 0; i < rs->FieldCount(); ++i) columnas << ColumnaLeida{rs->Field(i).Name, rs->Field(i).Type};
    rs->Close();
  });
  return columnas;
}

// A table's columns kept from an earlier run of the same connection, while
// its file's schema version is the same. They are never trusted: the run that
// uses them compares them with the columns its statement reads (or, for a
// table it does not read, with an empty select of it, under the same lock),
// and on any difference the whole reading is made again from columns read
// anew (Obsoletas), so a connection opened again at the same address, or a
// schema changed unseen, can never print what another table's columns say.
struct ColumnasGuardadas {
  qint64 esquema = -1;
  QList<ColumnaLeida> columnas;
};
std::map<std::pair<const db::CBaseDatos*, QString>, ColumnasGuardadas>& ColumnasDeAntes() {
  thread_local std::map<std::pair<const db::CBaseDatos*, QString>, ColumnasGuardadas> g;
  return g;
}
struct Obsoletas {};

bool MismasColumnas(const db::CRecordset& rs, const QList<ColumnaLeida>& columnas) {
  if (rs.FieldCount() != columnas.size()) return false;
  for (int i = 0; i < columnas.size(); ++i)
    if (rs.Field(i).Type != columnas[i].tipo || rs.Field(i).Name != columnas[i].nombre) return false;
  return true;
}

// The rows a statement reads (a name the statement could not quote: the whole
// table). `comprobar`: the table's columns were kept from before, and must be
// the statement's.
void Leer(db::CBaseDatos& b, const TablaPlantilla& t, const Lectura& l, TablaLeida& tabla, bool comprobar) {
  ComoErrorDelInforme([&] {
    auto rs = t.nombre.contains(u']') ? b.AbrirRecordset(t.nombre, db::dbOpenSnapshot)
                                      : b.AbrirRecordset(l.sql, db::dbOpenSnapshot, l.valores);
    if (comprobar && !MismasColumnas(*rs, tabla.columnas)) {
      rs->Close();
      throw Obsoletas{};
    }
    const int n = rs->FieldCount();
    while (!rs->EOF_()) {
      QVariantList fila;
      fila.reserve(n);
      rs->AgregarFila(fila);
      tabla.filas.push_back(std::move(fila));
      rs->MoveNext();
    }
    rs->Close();
  });
}

// The rows of a joined table that join the row `f`, in stored order: those
// of its key as numbers, with the rows whose key is not numbers, or every
// row when f's key is not numbers; Iguales decides on each.
class Indice {
 public:
  Indice(const TablaLeida& t, const QList<int>& columnas) : n_(int(t.filas.size())) {
    for (int r = 0; r < n_; ++r) {
      std::vector<double> clave;
      for (int c : columnas) {
        const auto x = ComoNumero(t.filas[size_t(r)][c]);
        if (!x) break;
        clave.push_back(*x);
      }
      if (clave.size() == size_t(columnas.size())) por_[clave].push_back(r);
      else otras_.push_back(r);
    }
  }
  template <typename G>
  void Candidatas(const std::vector<std::optional<double>>& clave, G&& g) const {
    std::vector<double> k;
    for (const auto& x : clave) {
      if (!x) {
        for (int r = 0; r < n_; ++r) g(r);
        return;
      }
      k.push_back(*x);
    }
    static const std::vector<int> ninguna;
    const auto it = por_.find(k);
    const std::vector<int>& a = it == por_.end() ? ninguna : it->second;
    size_t i = 0, j = 0;
    while (i < a.size() || j < otras_.size())
      g(j >= otras_.size() || (i < a.size() && a[i] < otras_[j]) ? a[i++] : otras_[j++]);
  }

 private:
  int n_;
  std::map<std::vector<double>, std::vector<int>> por_;
  std::vector<int> otras_;
};

// The names a run looks its values up by, made from the tables' columns: the
// types of every "table.field" and, for each table k, where the fields of the
// tables up to k are (a later table of the same name hides an earlier one).
// They depend only on the tables' names and columns, so the last run's are
// used again when both are the same (the columns are still read every run).
struct Nombres {
  long serie = 0;  // each making of them its own number, never used again
  QStringList tablas;
  std::vector<QList<ColumnaLeida>> columnas;
  QHash<QString, int> tipos;
  std::vector<QHash<QString, std::pair<int, int>>> donde;
};

const Nombres& NombresDe(const Plantilla& p, const std::vector<TablaLeida>& tablas) {
  thread_local std::map<QStringList, Nombres> hechos;  // by the tables' names
  QStringList nombres;
  for (const TablaPlantilla& t : p.tablas) nombres << t.nombre;
  if (const auto it = hechos.find(nombres); it != hechos.end()) {
    bool iguales = it->second.columnas.size() == tablas.size();
    for (size_t k = 0; iguales && k < tablas.size(); ++k) iguales = it->second.columnas[k] == tablas[k].columnas;
    if (iguales) return it->second;
  }
  if (hechos.size() >= 16) hechos.clear();  // the tables of many templates: start again
  Nombres n;
  thread_local long hechas = 0;
  n.serie = ++hechas;
  n.tablas = nombres;
  QHash<QString, std::pair<int, int>> donde;
  for (int k = 0; k < p.tablas.size(); ++k) {
    const QString pref = p.tablas[k].nombre.toLower() + u'.';
    const QList<ColumnaLeida>& columnas = tablas[size_t(k)].columnas;
    n.columnas.push_back(columnas);
    for (int i = 0; i < columnas.size(); ++i) {
      const QString clave = pref + columnas[i].nombre.toLower();
      n.tipos.insert(clave, columnas[i].tipo);
      donde.insert(clave, {k, i});
    }
    n.donde.push_back(donde);
  }
  Nombres& hecho = hechos[nombres];
  hecho = std::move(n);
  return hecho;
}

void Agregar(Datos& d, int k, const Nombres& n) { d.donde = n.donde[size_t(k)]; }

Datos LeerDatos(db::CBaseDatos& base, const Plantilla& p, const Condicion& seleccion, bool conGuardadas) {
  Datos d;
  Conexiones conexiones(base, p);
  d.tablas.resize(size_t(p.tablas.size()));
  std::vector<char> guardadas(size_t(p.tablas.size()), 0), leidas(size_t(p.tablas.size()), 0);
  std::map<const db::CBaseDatos*, qint64> esquemas;
  auto& deAntes = ColumnasDeAntes();
  if (!conGuardadas) deAntes.clear();
  for (int k = 0; k < p.tablas.size(); ++k) {
    const TablaPlantilla& t = p.tablas[k];
    db::CBaseDatos& b = conexiones.De(t);
    auto [e, nueva] = esquemas.try_emplace(&b, 0);
    if (nueva) e->second = conexiones.Esquema(b);
    const std::pair<const db::CBaseDatos*, QString> clave{&b, t.nombre.toLower()};
    const auto antes = deAntes.find(clave);
    if (conGuardadas && e->second >= 0 && antes != deAntes.end() && antes->second.esquema == e->second) {
      d.tablas[size_t(k)].columnas = antes->second.columnas;
      guardadas[size_t(k)] = 1;
    } else {
      d.tablas[size_t(k)].columnas = Columnas(b, t);
      if (deAntes.size() >= 64) deAntes.clear();  // many connections and tables: start again
      deAntes[clave] = ColumnasGuardadas{e->second, d.tablas[size_t(k)].columnas};
    }
  }
  const Nombres& nombres = NombresDe(p, d.tablas);
  d.nombres = nombres.serie;
  d.tipos = nombres.tipos;
  for (const QString& c : p.orden)
    if (!d.tipos.contains(c.toLower())) throw ErrorReporte(20509, c);
  if (!p.grillaPresente.isEmpty() && !d.tipos.contains(p.grillaPresente.toLower()))
    throw ErrorReporte(kErrorEnFormula, p.grillaPresente);
  seleccion.Enlazar([&](const QString& campo) { return d.tipos.value(campo, -1); });

  // The first table through what the selection requires of it, unless a
  // later table of the same name gives the selection's fields their values.
  const TablaPlantilla& primera = p.tablas[0];
  bool repetida = false;
  for (int k = 1; k < p.tablas.size(); ++k) repetida |= p.tablas[k].nombre.compare(primera.nombre, Qt::CaseInsensitive) == 0;
  const Condicion ninguna;
  Leer(conexiones.De(primera), primera, LecturaPrincipal(primera.nombre, d.tablas[0].columnas, repetida ? ninguna : seleccion),
       d.tablas[0], guardadas[0]);
  leidas[0] = 1;
  Agregar(d, 0, nombres);
  d.unidas.reserve(d.tablas[0].filas.size());
  for (int r = 0; r < int(d.tablas[0].filas.size()); ++r) d.unidas.push_back({r});

  for (int k = 1; k < p.tablas.size(); ++k) {
    const TablaPlantilla& t = p.tablas[k];
    TablaLeida& tabla = d.tablas[size_t(k)];
    // Each pair: this table's column, and where the earlier rows hold the value.
    QList<int> propias;
    QList<std::pair<int, int>> otras;
    QList<QPair<QString, QVariantList>> claves;
    for (const auto& [campo, otro] : t.con) {
      // the last column of that name (a statement's columns can repeat one),
      // looked for from the end; a name of another length is never the same
      // whatever the case, and most of the hundreds of columns are passed so
      int propia = -1;
      for (int i = int(tabla.columnas.size()) - 1; i >= 0 && propia < 0; --i) {
        const QString& nombre = std::as_const(tabla.columnas)[i].nombre;
        if (nombre.size() == campo.size() && nombre.compare(campo, Qt::CaseInsensitive) == 0) propia = i;
      }
      propias << propia;
      otras << d.donde.value(otro.toLower(), {-1, -1});
      claves << QPair<QString, QVariantList>{campo, {}};
    }
    // A pair that names a column nobody has joins nothing, as Null does.
    const bool posible = !propias.contains(-1) && std::none_of(otras.begin(), otras.end(), [](auto o) { return o.first < 0; });
    std::vector<std::vector<std::optional<double>>> clavesFila;
    clavesFila.reserve(d.unidas.size());
    // The value an earlier row holds for pair j.
    auto valor = [&](const std::vector<int>& u, int j) -> QVariant {
      const auto [tabla, columna] = otras[j];
      const int fila = u[size_t(tabla)];
      return fila < 0 ? QVariant() : d.tablas[size_t(tabla)].filas[size_t(fila)][columna];
    };
    for (const std::vector<int>& u : d.unidas) {
      std::vector<std::optional<double>> clave;
      for (int j = 0; j < t.con.size(); ++j) {
        const QVariant v = posible ? valor(u, j) : QVariant();
        if (v.isValid() && !v.isNull()) claves[j].second << v;
        clave.push_back(ComoNumero(v));
      }
      clavesFila.push_back(std::move(clave));
    }
    // A pair whose value every earlier row lacks joins nothing: Null equals nothing.
    const bool alguno = std::none_of(claves.begin(), claves.end(), [](const auto& c) { return c.second.isEmpty(); });
    if (posible && alguno && !d.unidas.empty()) {
      Leer(conexiones.De(t), t, LecturaUnida(t.nombre, tabla.columnas, claves), tabla, guardadas[size_t(k)]);
      leidas[size_t(k)] = 1;
    }
    const Indice indice(tabla, propias);
    std::vector<std::vector<int>> unidas;
    for (size_t u = 0; u < d.unidas.size(); ++u) {
      bool alguna = false;
      if (posible)
        indice.Candidatas(clavesFila[u], [&](int r) {
          for (int j = 0; j < t.con.size(); ++j)
            if (!Iguales(tabla.filas[size_t(r)][propias[j]], valor(d.unidas[u], j))) return;
          unidas.push_back(d.unidas[u]);
          unidas.back().push_back(r);
          alguna = true;
        });
      if (!alguna && t.unionTipo == u"izquierda") {
        unidas.push_back(d.unidas[u]);
        unidas.back().push_back(-1);
      }
    }
    d.unidas = std::move(unidas);
    Agregar(d, k, nombres);
  }
  // A table whose kept columns no statement of this run read: its columns now.
  for (int k = 0; k < p.tablas.size(); ++k)
    if (guardadas[size_t(k)] && !leidas[size_t(k)] && Columnas(conexiones.De(p.tablas[k]), p.tablas[k]) != d.tablas[size_t(k)].columnas)
      throw Obsoletas{};
  return d;
}

// The reading, with the columns kept from before; made again from columns read
// anew when any of them were not the file's, and when it stopped on an error
// (kept columns could have refused a field the table has now), so that an
// error is only ever given from the file's own columns.
Datos LeerDatos(db::CBaseDatos& base, const Plantilla& p, const Condicion& seleccion) {
  try {
    return LeerDatos(base, p, seleccion, true);
  } catch (const Obsoletas&) {
  } catch (const ErrorReporte&) {
  }
  return LeerDatos(base, p, seleccion, false);
}

// Four digits, a '-' or '/', two digits, a '-' or '/', two digits: a stored
// date at the start of a text (ASCII digits only).
bool EmpiezaComoFecha(const QString& s) {
  auto digito = [&](int i) { return s[i] >= u'0' && s[i] <= u'9'; };
  auto raya = [&](int i) { return s[i] == u'-' || s[i] == u'/'; };
  return digito(0) && digito(1) && digito(2) && digito(3) && raya(4) && digito(5) && digito(6) && raya(7) && digito(8) &&
         digito(9);
}

QString Mostrar(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    case QMetaType::QDate: return format::FechaPantalla(v.toDate());
    case QMetaType::QDateTime: return format::FechaPantalla(v.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float: {
      const double x = v.toDouble();
      if (x == std::floor(x) && std::abs(x) < 1e15) return QString::number(qlonglong(x));
      return format::NumeroPantalla(x, 2);
    }
    case QMetaType::Int: return QString::number(v.toInt());
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::QString: {
      const QString s = v.toString();
      // A text that starts as a stored date, "yyyy-mm-dd" or "yyyy/mm/dd",
      // prints as the screen writes dates; any other text as it is.
      if (s.size() >= 10 && EmpiezaComoFecha(s)) return s.mid(8, 2) + u'/' + s.mid(5, 2) + u'/' + s.left(4);
      return s;
    }
    default: return v.toString();
  }
}

// Where the grid's fields are among a run's tables (table, column; -1 not
// read): the field that says the grid is there, those that switch its
// columns on, and each cell's.
struct LugaresGrilla {
  std::pair<int, int> presente{-1, -1};
  std::vector<std::pair<int, int>> activa;
  std::vector<std::vector<std::pair<int, int>>> celdas;
};

struct Contexto {
  const Fila* fila = nullptr;
  const QHash<QString, QString>* formulas = nullptr;
  int pagina = 1, paginas = 1, primera = 1;
  // "Impreso el" and the day the layout started: every page of a report
  // gives the same day, also one laid out across midnight.
  QString impreso;
};

// A template text cut once into its pieces: literal text, {Table.Field},
// {@formula}, {#pagina} / {#paginas}. A report prints the same few texts on
// every row, so each is cut the first time it is printed.
struct Pieza {
  enum Clase { Literal, Campo, Formula, Pagina, Paginas } clase = Literal;
  QString texto;  // the literal, or the name in lower case
  // A field's place among the run's tables (table, column; -1 not read), found
  // once for the names of the tables' columns numbered `nombres` (Nombres):
  // the same names put every field in the same place.
  mutable long nombres = -1;
  mutable std::pair<int, int> donde{-1, -1};
};

const std::vector<Pieza>& Piezas(const QString& texto) {
  thread_local QHash<QString, std::vector<Pieza>> cortados;
  const auto hecho = cortados.constFind(texto);
  if (hecho != cortados.cend()) return *hecho;
  if (cortados.size() > 4096) cortados.clear();  // texts of many templates: start again
  static const QRegularExpression marca(QStringLiteral("\\{([@#]?)([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\}"));
  std::vector<Pieza> piezas;
  int desde = 0;
  auto it = marca.globalMatch(texto);
  while (it.hasNext()) {
    const auto m = it.next();
    if (m.capturedStart() > desde) piezas.push_back({Pieza::Literal, texto.mid(desde, m.capturedStart() - desde)});
    const QString clase = m.captured(1), nombre = m.captured(2).toLower();
    if (clase == u"@") piezas.push_back({Pieza::Formula, nombre});
    else if (clase == u"#") piezas.push_back({nombre == u"paginas" ? Pieza::Paginas : Pieza::Pagina, {}});
    else piezas.push_back({Pieza::Campo, nombre});
    desde = m.capturedEnd();
  }
  if (desde < texto.size()) piezas.push_back({Pieza::Literal, texto.mid(desde)});
  return *cortados.insert(texto, std::move(piezas));
}

QString Expandir(const QString& texto, const Contexto& c) {
  QString salida;
  for (const Pieza& p : Piezas(texto)) {
    switch (p.clase) {
      case Pieza::Literal: salida += p.texto; break;
      case Pieza::Formula: salida += c.formulas->value(p.texto); break;
      case Pieza::Pagina: salida += QString::number(c.pagina); break;
      case Pieza::Paginas: salida += QString::number(c.paginas); break;
      case Pieza::Campo:
        if (!c.fila) break;
        if (p.nombres != c.fila->d->nombres) {
          p.donde = c.fila->d->donde.value(p.texto, {-1, -1});
          p.nombres = c.fila->d->nombres;
        }
        salida += Mostrar(c.fila->En(p.donde));
        break;
    }
  }
  return salida;
}

// ---- layout -----------------------------------------------------------------

constexpr double kMargen = 100;

// Each stroke made in its place on the page, not made beside it and copied in.
void Texto(QList<Trazo>& pg, QRectF r, const QString& t, double alto, bool negrita = false, int alinear = Qt::AlignLeft) {
  Trazo& z = pg.emplaceBack();
  z.r = r;
  z.texto = t;
  z.alto = alto;
  z.negrita = negrita;
  z.alinear = alinear;
}
void Marco(QList<Trazo>& pg, QRectF r) {
  Trazo& z = pg.emplaceBack();
  z.tipo = Trazo::Marco;
  z.r = r;
}

double Encabezado(QList<Trazo>& pg, const Plantilla& p, const Contexto& c, double ancho) {
  double y = kMargen;
  Texto(pg, QRectF(kMargen, y, ancho - 2 * kMargen, 70), Expandir(p.titulo, c), 48, true, Qt::AlignHCenter);
  y += 80;
  for (const QString& l : p.encabezado) {
    Texto(pg, QRectF(kMargen, y, ancho - 2 * kMargen, 45), Expandir(l, c), 32);
    y += 45;
  }
  return y + 15;
}

void Pie(QList<Trazo>& pg, const Contexto& c, QSizeF t) {
  const double y = t.height() - kMargen + 20;
  Texto(pg, QRectF(kMargen, y, 800, 40), c.impreso, 26);
  Texto(pg, QRectF(t.width() - kMargen - 800, y, 800, 40),
        QString(kvx::forms::textos::PaginaDeTotal).arg(c.pagina).arg(c.primera + c.paginas - 1), 26, false, Qt::AlignRight);
}

// What a value adds to a grid's total: a number, or a text that reads as a
// finite number ("12.5"). A text stored in a number column that does not ("nan",
// "inf", "abc", "12,5") prints as it is in its cell and adds nothing, so the
// total stays the sum of the row's numbers and never prints "nan" or "inf".
double Sumando(const QVariant& v) {
  switch (v.typeId()) {  // the layer's numbers as they are, without a conversion
    case QMetaType::Double: return std::isfinite(v.toDouble()) ? v.toDouble() : 0;
    case QMetaType::LongLong: return double(v.toLongLong());
    case QMetaType::Int: return double(v.toInt());
    default: break;
  }
  bool ok = false;
  const double x = v.toDouble(&ok);
  return ok && std::isfinite(x) ? x : 0;
}

// The grid's places in the reading of the row being laid out. They depend only
// on the template read and the names its tables' columns make, so they are
// found once for each pair of them (both numbered, never a number used twice)
// and kept for the runs that follow.
const LugaresGrilla& Lugares(const Plantilla& p, const Contexto& c) {
  thread_local std::map<std::pair<long, long>, LugaresGrilla> hechos;
  const std::pair<long, long> clave{p.serie, c.fila->d->nombres};
  if (const auto it = hechos.find(clave); it != hechos.end()) return it->second;
  if (hechos.size() >= 16) hechos.clear();  // many templates: start again
  const auto& donde = c.fila->d->donde;
  auto lugar = [&](const QString& campo) { return donde.value(campo, {-1, -1}); };
  LugaresGrilla g;
  if (!p.grillaPresente.isEmpty()) g.presente = lugar(p.grillaPresente.toLower());
  for (const QString& campo : p.camposActiva) g.activa.push_back(lugar(campo));
  for (const auto& fila : p.camposGrilla) {
    std::vector<std::pair<int, int>> celdas;
    celdas.reserve(fila.size());
    for (const QString& campo : fila) celdas.push_back(lugar(campo));
    g.celdas.push_back(std::move(celdas));
  }
  return hechos[clave] = std::move(g);
}

QList<Trazo> Ficha(const Plantilla& p, const Contexto& c, QSizeF t) {
  QList<Trazo> pg;
  // the page's strokes at most (title, header, fields, the grid's framed
  // cells, the foot and the page's own two), so the list grows once
  pg.reserve(1 + p.encabezado.size() + 2 * p.campos.size() + 1 +
             2 * (p.columnasGrilla.size() + 2) * (p.filasGrilla.size() + 1) + p.pie.size() + 2);
  const LugaresGrilla* lugares = c.fila ? &Lugares(p, c) : nullptr;
  double y = Encabezado(pg, p, c, t.width());
  for (const auto& [rotulo, valor] : p.campos) {
    Texto(pg, QRectF(kMargen, y, 600, 45), rotulo, 32, true);
    Texto(pg, QRectF(kMargen + 620, y, t.width() - 2 * kMargen - 620, 45), Expandir(valor, c), 32);
    y += 48;
  }
  // A row that its grid's table did not join (a procedure with nothing to
  // summarise) keeps its header and says why the grid is missing.
  const bool sinGrilla = c.fila && !p.grillaPresente.isEmpty() && Mostrar(c.fila->En(lugares->presente)).isEmpty();
  if (sinGrilla) {
    Texto(pg, QRectF(kMargen, y, t.width() - 2 * kMargen, 45), p.sinDatos, 32);
    y += 65;
  } else if (!p.columnasGrilla.isEmpty() && c.fila) {
    const int n = int(p.columnasGrilla.size());
    const double rotuloAncho = 560, totalAncho = 220;
    const double colAncho = (t.width() - 2 * kMargen - rotuloAncho - totalAncho) / n;
    const double disponible = t.height() - kMargen - 120 - y - 45 * p.pie.size();
    const double alto = std::min(48.0, disponible / (p.filasGrilla.size() + 1));
    const double letra = alto * 0.62;
    std::vector<bool> activa(n, true);
    for (int k = 0; k < n; ++k)
      if (!p.grillaActiva.isEmpty())
        activa[k] = !Mostrar(c.fila->En(lugares->activa[size_t(k)])).trimmed().isEmpty();
    auto celda = [&](double x, double w, const QString& s, bool negrita, int alinear) {
      Marco(pg, QRectF(x, y, w, alto));
      Texto(pg, QRectF(x + 8, y, w - 16, alto), s, letra, negrita, alinear);
    };
    celda(kMargen, rotuloAncho, p.rotuloGrilla, true, Qt::AlignLeft);
    for (int k = 0; k < n; ++k)
      celda(kMargen + rotuloAncho + k * colAncho, colAncho, p.columnasGrilla[k].titulo, true, Qt::AlignHCenter);
    celda(kMargen + rotuloAncho + n * colAncho, totalAncho, QStringLiteral("Total"), true, Qt::AlignHCenter);
    y += alto;
    for (int i = 0; i < p.filasGrilla.size(); ++i) {
      const FilaGrilla& f = p.filasGrilla[i];
      celda(kMargen, rotuloAncho, f.rotulo, false, Qt::AlignLeft);
      double suma = 0;
      for (int k = 0; k < n; ++k) {
        const QVariant v = activa[k] ? c.fila->En(lugares->celdas[size_t(i)][size_t(k)]) : QVariant();
        if (f.total) suma += Sumando(v);
        celda(kMargen + rotuloAncho + k * colAncho, colAncho, Mostrar(v), false, Qt::AlignHCenter);
      }
      celda(kMargen + rotuloAncho + n * colAncho, totalAncho,
            f.total ? Mostrar(QVariant(suma)) : QString(), true, Qt::AlignHCenter);
      y += alto;
    }
    y += 20;
  }
  for (const QString& l : p.pie) {
    const QString s = Expandir(l, c).trimmed();
    if (!s.isEmpty()) Texto(pg, QRectF(kMargen, y, t.width() - 2 * kMargen, 45), s, 32);
    y += 45;
  }
  return pg;
}

Documento Componer(const Plantilla& p, const QList<Fila>& filas, const QHash<QString, QString>& formulas,
                   const QString& tituloVentana) {
  Documento d;
  d.titulo = tituloVentana.isEmpty() ? p.titulo : tituloVentana;
  d.apaisada = p.apaisada;
  const QSizeF t = d.Tamanio();
  // The "pagina" formula, when the template has it, numbers the first page.
  const int pedida = formulas.value(QStringLiteral("pagina")).toInt();
  const int primera = pedida > 0 ? pedida : 1;
  Contexto c;
  c.formulas = &formulas;
  c.primera = primera;
  c.impreso = QStringLiteral("Impreso el ") + format::FechaPantalla(QDate::currentDate());
  if (p.cuerpo == u"ficha") {
    c.paginas = std::max<int>(1, int(filas.size()));
    if (filas.isEmpty()) {
      c.pagina = primera;
      QList<Trazo> pg;
      const double y = Encabezado(pg, p, c, t.width());
      Texto(pg, QRectF(kMargen, y, t.width() - 2 * kMargen, 45), p.sinDatos, 32);
      Pie(pg, c, t);
      d.paginas << pg;
    }
    for (int i = 0; i < filas.size(); ++i) {
      c.fila = &filas[i];
      c.pagina = primera + i;
      QList<Trazo> pg = Ficha(p, c, t);
      Pie(pg, c, t);
      d.paginas << pg;
    }
    return d;
  }
  // lista: the header on every page, then as many rows as fit.
  QList<Trazo> muestra;
  c.fila = filas.isEmpty() ? nullptr : &filas[0];
  const double y0 = Encabezado(muestra, p, c, t.width()) + 50;
  const double alto = 42;
  const int porPagina = std::max(1, int((t.height() - kMargen - 80 - y0) / alto));
  c.paginas = std::max(1, int((filas.size() + porPagina - 1) / porPagina));
  double total = 0;
  for (const ColumnaLista& col : p.columnas) total += col.ancho * 10;
  const double escala = std::min(1.0, (t.width() - 2 * kMargen) / std::max(1.0, total));
  for (int pag = 0; pag < c.paginas; ++pag) {
    QList<Trazo> pg;
    c.pagina = primera + pag;
    c.fila = filas.isEmpty() ? nullptr : &filas[pag * porPagina];
    double y = Encabezado(pg, p, c, t.width());
    double x = kMargen;
    for (const ColumnaLista& col : p.columnas) {
      const double w = col.ancho * 10 * escala;
      Marco(pg, QRectF(x, y, w, 50));
      Texto(pg, QRectF(x + 6, y, w - 12, 50), col.titulo, 26, true, col.derecha ? Qt::AlignRight : Qt::AlignLeft);
      x += w;
    }
    y += 50;
    if (filas.isEmpty()) Texto(pg, QRectF(kMargen, y + 10, t.width() - 2 * kMargen, 45), p.sinDatos, 32);
    for (int i = pag * porPagina; i < std::min<int>(int(filas.size()), (pag + 1) * porPagina); ++i) {
      Contexto cf = c;
      cf.fila = &filas[i];
      x = kMargen;
      for (const ColumnaLista& col : p.columnas) {
        const double w = col.ancho * 10 * escala;
        Texto(pg, QRectF(x + 6, y, w - 12, alto), Expandir(col.valor, cf), 26, false,
              col.derecha ? Qt::AlignRight : Qt::AlignLeft);
        x += w;
      }
      Trazo linea;
      linea.tipo = Trazo::Linea;
      linea.r = QRectF(kMargen, y + alto, x - kMargen, 0);
      pg << linea;
      y += alto;
    }
    if (pag == c.paginas - 1)
      for (const QString& l : p.pie) {
        Texto(pg, QRectF(kMargen, y + 20, t.width() - 2 * kMargen, 45), Expandir(l, c), 30);
        y += 45;
      }
    Pie(pg, c, t);
    d.paginas << pg;
  }
  return d;
}

// The frame the window manager draws around a window of the program: a
// window not yet mapped has none yet, so the frame of another shown window
// (the preview before, the main window) stands for it; none on a bare server.
QSize MarcoDeVentana(const QWidget* v) {
  const QSize propio = v->frameGeometry().size() - v->geometry().size();
  if (!propio.isEmpty()) return propio;
  QSize marco(0, 0);
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != v && w->isVisible() && w->windowHandle())
      marco = marco.expandedTo(w->frameGeometry().size() - w->geometry().size());
  return marco;
}

// A preview of its own fits the screen (as wide as its page at 100 % where
// the screen has the room) and steps down and to the right of the
// preview opened before it while that one is still shown, so that two runs in
// a row (the two sheets of the work papers) leave the first one's title bar
// and left edge in sight; one that would leave the screen starts again at its
// top left corner. The place is the frame's: under a window manager the
// title bar is inside the screen too, not above its top.
void ColocarVista(VistaReporte* v) {
  static QPointer<VistaReporte> anterior;
  constexpr int kPaso = 32;
  QScreen* pantalla = anterior && anterior->isVisible() ? anterior->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) {
    v->resize(1000, 760);
  } else {
    const QRect zona = pantalla->availableGeometry();
    const QSize marco = MarcoDeVentana(v);
    // At least 1000 wide, and as wide as a landscape page at 100 % needs
    // where the screen has the room, so the page does not scroll sideways.
    const QSize tam(std::min(std::max(1000, v->AnchoParaLaHoja()), zona.width() - kPaso - marco.width()),
                    std::min(760, zona.height() - kPaso - marco.height()));
    v->resize(tam);
    QPoint donde = zona.topLeft();
    if (anterior && anterior->isVisible()) {
      const QPoint siguiente = anterior->frameGeometry().topLeft() + QPoint(kPaso, kPaso);
      if (QRect(siguiente, tam + marco).right() <= zona.right() && QRect(siguiente, tam + marco).bottom() <= zona.bottom())
        donde = siguiente;
    }
    // Placed before its native window is made, the window is placed by its
    // frame's corner (the window manager is told so); once made, Qt would
    // place its client area there and the frame would stick out above.
    v->move(donde);
  }
  anterior = v;
}

}  // namespace

// The print being made on this thread, if any (UnaImpresion).
const UnaImpresion*& ImpresionEnCurso() {
  thread_local const UnaImpresion* en = nullptr;
  return en;
}

UnaImpresion::UnaImpresion() : clave_(db::CBaseDatos::ClaveBaseUsuario()), anterior_(ImpresionEnCurso()) {
  ImpresionEnCurso() = this;
}
UnaImpresion::~UnaImpresion() { ImpresionEnCurso() = anterior_; }

CReporte::CReporte() { InstalarMotor(); }
CReporte::~CReporte() = default;

void CReporte::SetFormulas(int indice, const QString& linea) {
  if (indice >= 0 && indice < int(formulas_.size())) formulas_[indice] = linea;
}

QString CReporte::Formulas(int indice) const {
  return indice >= 0 && indice < int(formulas_.size()) ? formulas_[indice] : QString();
}

int CReporte::SetAction(int accion) {
  if (accion != 1) return 0;
  if (!base_) {
    LastErrorNumber = kErrorAlAbrir;
    LastErrorString = TextoError(kErrorAlAbrir);
    return LastErrorNumber;
  }
  return base_->ImprimirReporte(*this);
}

long CorridasDelMotor() { return Corridas().load(); }

// Everything of a run but its destination: the template, the formula lines,
// the selection, the rows read and joined, the pages. Raises ErrorReporte.
Documento Preparar(db::CBaseDatos& base, CReporte& r) {
  ++Corridas();
  const auto plantilla = CargarPlantilla(r.ReportFileName);
  const Plantilla& p = *plantilla;
  const UnaImpresion* impresion = ImpresionEnCurso();
  if (r.clave_ != (impresion ? impresion->Clave() : db::CBaseDatos::ClaveBaseUsuario()))
    throw ErrorReporte(kClaveIncorrecta);
  QHash<QString, QString> formulas;
  for (const auto& [nombre, valor] : p.formulas) formulas.insert(nombre.toLower(), valor);
  for (const QString& linea : r.formulas_) {
    const LineaFormula f = AnalizarLineaFormula(linea);
    if (f.vacia) continue;
    if (p.IndiceFormula(f.nombre) < 0) throw ErrorReporte(kFormulaInexistente, f.nombre);
    formulas.insert(f.nombre.toLower(), f.valor);
  }
  const Condicion seleccion = Condicion::Analizar(r.SelectionFormula);
  const Datos datos = LeerDatos(base, p, seleccion);
  QList<Fila> elegidas;
  for (const std::vector<int>& u : datos.unidas) {
    const Fila f{&datos, &u};
    if (seleccion.Evaluar([&](const QString& campo) { return f.value(campo); })) elegidas << f;
  }
  // Each row's values of the template's order, read once for the sort, each
  // field found once among the tables, each value read as the sort compares it.
  std::vector<std::pair<int, int>> lugaresOrden;
  for (const QString& c : p.orden) lugaresOrden.push_back(datos.donde.value(c.toLower(), {-1, -1}));
  const size_t nOrden = lugaresOrden.size();
  std::vector<ClaveOrden> claves;
  claves.reserve(size_t(elegidas.size()) * nOrden);
  for (const Fila& f : elegidas)
    for (const auto& lugar : lugaresOrden) claves.push_back(ClaveOrden(f.En(lugar)));
  std::vector<int> orden(size_t(elegidas.size()));
  for (size_t i = 0; i < orden.size(); ++i) orden[i] = int(i);
  std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
    for (size_t c = 0; c < nOrden; ++c) {
      const int r = claves[size_t(a) * nOrden + c].Comparar(claves[size_t(b) * nOrden + c]);
      if (r) return r < 0;
    }
    return false;
  });
  QList<Fila> ordenadas;
  ordenadas.reserve(elegidas.size());
  for (int i : orden) ordenadas << elegidas[i];
  elegidas = std::move(ordenadas);
  return Componer(p, elegidas, formulas, r.WindowTitle);
}

namespace {

// The run's answer: 0 or the code of what stopped it, and its text.
int Responder(CReporte& r, const std::function<void()>& corrida) {
  r.LastErrorNumber = 0;
  r.LastErrorString.clear();
  try {
    corrida();
  } catch (const ErrorReporte& e) {
    r.LastErrorNumber = e.codigo;
  } catch (const std::bad_alloc&) {
    r.LastErrorNumber = kSinMemoria;
  } catch (const std::exception&) {
    r.LastErrorNumber = kErrorInterno;
  }
  r.LastErrorString = TextoError(r.LastErrorNumber);
  return r.LastErrorNumber;
}

}  // namespace

int ComponerReporte(db::CBaseDatos& base, CReporte& r, Documento& paginas) {
  return Responder(r, [&] { paginas = Preparar(base, r); });
}

int EjecutarReporte(db::CBaseDatos& base, CReporte& r) {
  return Responder(r, [&] {
    if (r.Destination < 0 || r.Destination > 2) throw ErrorReporte(kDestinoInvalido);
    Documento doc = Preparar(base, r);
    if (r.Destination == 0) {
      if (r.WindowParent) {
        delete r.vista_.data();
        auto* v = new VistaReporte(std::move(doc), r.WindowShowNavigationCtls, r.WindowShowPrintBtn, r.WindowParent);
        const QSize tam = r.WindowParent->size();
        v->setGeometry(r.WindowLeft, r.WindowTop, r.WindowWidth > 0 ? r.WindowWidth : tam.width(),
                       r.WindowHeight > 0 ? r.WindowHeight : tam.height());
        v->show();
        r.vista_ = v;
      } else {
        auto* v = new VistaReporte(std::move(doc), r.WindowShowNavigationCtls, r.WindowShowPrintBtn);
        v->setAttribute(Qt::WA_DeleteOnClose);
        if (r.WindowWidth > 0 && r.WindowHeight > 0)
          v->setGeometry(r.WindowLeft, r.WindowTop, r.WindowWidth, r.WindowHeight);
        else
          ColocarVista(v);
        v->show();
        // The preview shown last holds the keys: with no window manager
        // nothing else makes a new window active, and the keys (and what is
        // typed) would stay in the window it was opened from, hidden behind.
        forms::ActivarVentana(v);
        forms::ColocarEnPantalla(v);
        r.vista_ = v;
      }
    } else if (r.Destination == 1) {
      QPrinter impresora(QPrinter::HighResolution);
      impresora.setDocName(doc.titulo);
      if (!Desvio().isEmpty()) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(Desvio());
      } else if (QPrinterInfo::defaultPrinter().isNull()) {
        throw ErrorReporte(kSinImpresora);
      }
      if (!doc.Imprimir(impresora)) throw ErrorReporte(20530);
    } else {
      if (r.PrintFileName.isEmpty()) throw ErrorReporte(kArchivoIncorrecto);
      if (QFileInfo::exists(r.PrintFileName)) throw ErrorReporte(kArchivoYaExiste);
      if (!doc.GuardarPdf(r.PrintFileName)) throw ErrorReporte(20530);
    }
  });
}

void InstalarMotor() {
  static std::once_flag una;
  std::call_once(una, [] { db::CBaseDatos::InstalarImpresor(&EjecutarReporte); });
}

void DesviarImpresora(const QString& archivoPdf) { Desvio() = archivoPdf; }

void SoltarBasesDeInformes() { Guardadas().clear(); }

}  // namespace kvx::report
