#include "platform/db/CBaseDatos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QScopeGuard>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

#include "platform/db/Disco.h"
#include "platform/db/Funciones.h"
#include "platform/db/Interno.h"
#include "platform/db/LecturaSostenida.h"
#include "platform/db/Tipos.h"
#include "platform/db/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kRestriccionNoNula[] = "NOT NULL constraint failed:";
constexpr char kRestriccionCheck[] = "CHECK constraint failed:";

}  // namespace

namespace kvx::db {

using sql::Citar;
using sql::CitarCadena;

ErrorJet::ErrorJet(int numero, const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion) {}

namespace {

// SQLite keeps a count of every allocation under one lock shared by the whole
// process unless it is told not to. Nothing here reads that count (no heap
// limit, no memory status), and the start-up looks at its two files on two
// threads at once, whose schema reads then took turns on that lock for every
// allocation. Set before the library's first use (a static of this file's).
[[maybe_unused]] const int kSinCuentaDeMemoria = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

const char* kTablaVinculos = "MSysKvxVinculos";
const char* kTablaPropiedades = "MSysKvxPropiedades";
// The dBase swaps of committed transactions still to finish (see
// CBaseDatos::Impl::confirmar): a row is written in the transaction whose
// dBase half it holds, so it exists exactly when that transaction committed.
const char* kTablaPendientes = "MSysKvxDbfPendientes";
bool EsTablaPropia(const char* n) {
  return qstricmp(n, kTablaVinculos) == 0 || qstricmp(n, kTablaPropiedades) == 0 || qstricmp(n, kTablaPendientes) == 0;
}

// Files open through this process, so that a compaction never replaces a file
// a connection still writes to. Both live until the process ends: a global
// connection (vgo_Base) is destroyed after every function-local static made
// later, and its closing still counts itself out here.
QMutex& MutexAbiertas() {
  static QMutex* m = new QMutex;
  return *m;
}
QHash<QString, int>& Abiertas() {
  static auto* h = new QHash<QString, int>;
  return *h;
}
QString Canonico(const QString& archivo) {
  QFileInfo fi(archivo);
  QString c = fi.canonicalFilePath();
  return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// A name as SQLite's NOCASE compares it: only the ASCII capitals folded.
QString PlegarAscii(QString s) {
  for (QChar& c : s)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return s;
}
// The same on a name's UTF-8 bytes (every byte of a letter outside ASCII is
// above 127, so only the ASCII capitals change, as above).
QByteArray PlegarAscii(QByteArrayView s) {
  QByteArray r = s.toByteArray();
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return r;
}

CBaseDatos::ImpresorReportes& Impresor() {
  static CBaseDatos::ImpresorReportes f;
  return f;
}

std::function<void(const QString&)>& InterrupcionCompactacion() {
  static std::function<void(const QString&)> f;
  return f;
}

QString Sufijo(const QString& msg, const QString& prefijo) {
  int i = msg.indexOf(prefijo);
  return i < 0 ? QString() : msg.mid(i + prefijo.size()).trimmed();
}

QString DefaultSql(const QString& jet, int tipo) {
  QString v = jet.trimmed();
  if (v.isEmpty()) return {};
  QString l = v.toLower();
  if (l == "no" || l == "false" || l == "off") return "0";
  if (l == "yes" || l == "true" || l == "on") return "-1";
  if (l == "now()" || l == "now") return "(datetime('now','localtime'))";
  if (l == "date()" || l == "date") return "(date('now','localtime'))";
  if (l == "null") return "NULL";
  if ((v.startsWith('"') && v.endsWith('"') && v.size() >= 2) || (v.startsWith('\'') && v.endsWith('\'') && v.size() >= 2))
    return CitarCadena(v.mid(1, v.size() - 2));
  bool ok;
  v.toDouble(&ok);
  if (ok) return (tipo == dbText || tipo == dbMemo) ? CitarCadena(v) : v;
  return CitarCadena(v);
}

}  // namespace

QString NombreIndiceSqlite(const QString& tabla, const QString& nombre) { return tabla + "." + nombre; }

namespace {
// The text the key triggers raise; ErrorDeSqlite turns it into 3058.
constexpr const char* kNuloEnIndice = "kvx_nulo_indice";
QString GuardaAlta(const QString& prefijoIndice) { return prefijoIndice + ".kvx_nulos_alta"; }
QString GuardaCambio(const QString& prefijoIndice) { return prefijoIndice + ".kvx_nulos_cambio"; }
// The text the uniqueness triggers raise; ErrorDeSqlite turns it into 3022.
constexpr const char* kDuplicado = "kvx_duplicado";
QString GuardaUnicoAlta(const QString& prefijoIndice) { return prefijoIndice + ".kvx_unico_alta"; }
QString GuardaUnicoCambio(const QString& prefijoIndice) { return prefijoIndice + ".kvx_unico_cambio"; }
// The table constraint that refuses Null in a key made with its table; its
// failure is 3058 too.
constexpr const char* kPrefijoClaveNoNula = "kvx_nk_";
QString ClaveNoNula(const QString& indice) { return kPrefijoClaveNoNula + indice; }
// Whether a table's definition carries that constraint for the index.
bool TieneClaveNoNula(const QString& sqlTabla, const QString& indice) {
  return sqlTabla.contains(Citar(ClaveNoNula(indice)), Qt::CaseInsensitive);
}
// The same on the definition as the file keeps it: the constraint as the
// program writes it is found byte for byte; any other spelling is looked for
// as above.
bool TieneClaveNoNula(const QByteArray& sqlTabla, const QString& indice) {
  if (sqlTabla.contains(Citar(ClaveNoNula(indice)).toUtf8())) return true;
  return TieneClaveNoNula(QString::fromUtf8(sqlTabla), indice);
}
// Whether a text holds an ASCII word in any letter case, as
// instr(upper(text), word) finds it (upper() folds ASCII letters only); the
// word is given in capitals. Searched by its last letters first: every
// opening for writing looks through each table's whole statement for it.
bool ContieneSinCaso(const QByteArray& texto, const char* palabra) {
  const auto plegar = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
  const auto igual = [&](char a, char b) { return plegar(a) == plegar(b); };
  const auto clave = [&](char c) { return std::hash<char>()(plegar(c)); };
  const std::boyer_moore_horspool_searcher buscador(palabra, palabra + std::strlen(palabra), clave, igual);
  return std::search(texto.cbegin(), texto.cend(), buscador) != texto.cend();
}

// A text as SQLite's built-in functions can fold it: the accented capitals of
// Spanish (and the nearest others) made lower-case one by one, since lower()
// folds only ASCII letters. SQLite's parser takes about 25 nested calls, so
// the list stays at sixteen.
QString Plegado(const QString& expr) {
  static const QString mayusculas = QStringLiteral("ÁÉÍÓÚÜÑÀÈÌÒÙÇÂÊÔ");
  QString r = expr;
  for (QChar m : mayusculas) r = QStringLiteral("replace(%1, '%2', '%3')").arg(r, QString(m), QString(m.toLower()));
  return "lower(" + r + ")";
}
}  // namespace

namespace {
// What is left of SQLite's own (English) texts, said in Spanish; the engine's
// number where one means the same, otherwise 3000 + SQLite's code. The
// engine's words stay at the end, for whoever reads the box to support.
ErrorJet ErrorMotor(int prim, const QString& msg, const QString& contexto) {
  const QString archivo = contexto.isEmpty() ? QStringLiteral("la base de datos") : QStringLiteral("'%1'").arg(contexto);
  switch (prim) {
    case SQLITE_FULL:
      return ErrorJet(3026, QStringLiteral("No hay suficiente espacio en el disco para guardar en %1. Libere espacio e inténtelo "
                                           "de nuevo; lo que no se pudo guardar no se ha guardado.").arg(archivo));
    case SQLITE_IOERR:
      return ErrorJet(3043, QStringLiteral("Error de disco o de red al usar %1.").arg(archivo));
    case SQLITE_NOMEM: return ErrorJet(7, QStringLiteral("Memoria insuficiente."));
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ErrorJet(3051, QStringLiteral("No se puede usar %1: no tiene permiso.").arg(archivo));
    case SQLITE_NOLFS:
      return ErrorJet(3026, QStringLiteral("%1 es demasiado grande para este sistema de archivos.").arg(archivo));
    case SQLITE_ABORT: return ErrorJet(3000 + prim, QStringLiteral("La operación fue cancelada."));
    case SQLITE_INTERRUPT: return ErrorJet(3000 + prim, QStringLiteral("La operación fue interrumpida."));
    case SQLITE_PROTOCOL:
      return ErrorJet(3045, QStringLiteral("No se pudo usar %1; el archivo ya está en uso.").arg(archivo));
    case SQLITE_SCHEMA:
      return ErrorJet(3000 + prim, QStringLiteral("La definición de la base de datos cambió durante la operación; repítala."));
    case SQLITE_TOOBIG: return ErrorJet(3000 + prim, QStringLiteral("El dato es demasiado grande para guardarlo."));
    case SQLITE_CONSTRAINT:
      return ErrorJet(3317, QString(kvx::db::textos::ReglaDeValidacion).arg(msg));
    case SQLITE_MISMATCH: return ErrorJet(3464, QStringLiteral("No coinciden los tipos de datos en la expresión de criterios."));
    case SQLITE_RANGE: return ErrorJet(3000 + prim, QStringLiteral("Falta el valor de un parámetro de la consulta."));
    default: break;
  }
  if (msg.startsWith("no such function:"))
    return ErrorJet(3085, QStringLiteral("Función '%1' no definida en la expresión.").arg(Sufijo(msg, "no such function:")));
  if (msg.startsWith("ambiguous column name:"))
    return ErrorJet(3079, QStringLiteral("El campo especificado '%1' podría hacer referencia a más de una tabla de la cláusula "
                                         "FROM de la instrucción SQL.").arg(Sufijo(msg, "ambiguous column name:")));
  if (msg.contains("values were supplied") || msg.contains("values for"))
    return ErrorJet(3346, QStringLiteral("El número de valores de la consulta y el número de campos de destino no coinciden."));
  if (msg.startsWith("no such index:"))
    return ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(Sufijo(msg, "no such index:")));
  if (msg.startsWith("no such collation sequence:"))
    return ErrorJet(3000 + prim, QStringLiteral("La base de datos usa un orden de texto que este programa no conoce (%1).")
                                     .arg(Sufijo(msg, "no such collation sequence:")));
  if (msg.startsWith("misuse of aggregate"))
    return ErrorJet(3096, QStringLiteral("No se puede usar una función de agregado en esta parte de la consulta."));
  // SQLite's texts are English; anything it says that is not one of ours
  // keeps its words only as a detail.
  // (our own functions' texts are sentences: a capital first, a full stop last)
  if (!msg.isEmpty() && msg.front().isUpper() && msg.endsWith(u'.')) return ErrorJet(3000 + prim, msg);
  return ErrorJet(3000 + prim, QStringLiteral("El motor de base de datos no pudo completar la operación en %1 (%2).").arg(archivo, msg));
}
}  // namespace

ErrorJet ErrorDeSqlite(sqlite3* db, int rc, const QString& contexto) {
  QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
  // a function of the layer's failed with the engine's number and its text
  int numero = NumeroDelCodigo(rc);
  if (!numero && db) numero = NumeroDelCodigo(sqlite3_extended_errcode(db));
  // the dBase module's refusals, by the number noted with their text
  if (!numero) numero = NumeroDelTexto(msg);
  if (numero) return ErrorJet(numero, msg);
  int prim = rc & 0xff;
  if (msg.startsWith("no such table:")) {
    QString t = Sufijo(msg, "no such table:");
    if (t.contains('.')) t = t.section('.', -1);
    return ErrorJet(3078, QStringLiteral("No se encuentra la tabla o consulta de entrada '%1'. Asegúrese de que existe y de que su nombre está escrito correctamente.").arg(t));
  }
  if (msg.startsWith("UNIQUE constraint failed") || rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE)
    return ErrorJet(3022, QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores duplicados en el índice, clave principal o relación. Cambie los datos en el campo o los campos que contienen datos duplicados, quite el índice o vuelva a definirlo para permitir entradas duplicadas e inténtelo de nuevo."));
  if (msg == QLatin1String(kDuplicado)) return ErrorDeSqlite(nullptr, SQLITE_CONSTRAINT_UNIQUE, contexto);
  if (msg == QLatin1String(kNuloEnIndice))
    return ErrorJet(3058, QString(kvx::db::textos::ClaveNula));
  if (msg.startsWith(kRestriccionNoNula)) {
    QString c = Sufijo(msg, kRestriccionNoNula);
    return ErrorJet(3314, QStringLiteral("El campo '%1' no puede contener un valor Null porque la propiedad Required para este campo está establecida a True. Escriba un valor en este campo.").arg(c));
  }
  if (msg.startsWith(kRestriccionCheck)) {
    QString c = Sufijo(msg, kRestriccionCheck);
    if (c.startsWith("kvx_zl_"))
      return ErrorJet(3315, QStringLiteral("El campo '%1' no puede ser una cadena de longitud cero.").arg(c.mid(7)));
    if (c.startsWith(QLatin1String(kPrefijoClaveNoNula)))
      return ErrorJet(3058, QString(kvx::db::textos::ClaveNula));
    if (c.startsWith("kvx_sz_"))
      return ErrorJet(3163, QStringLiteral("El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. Intente insertar o pegar menos datos."));
    return ErrorJet(3317, QString(kvx::db::textos::ReglaDeValidacion).arg(c));
  }
  if (msg.startsWith("no such column:")) {
    return ErrorJet(3061, QStringLiteral("Pocos parámetros. Se esperaba 1. (%1)").arg(Sufijo(msg, "no such column:")));
  }
  if (msg.contains("already exists")) {
    QString n = msg.section(' ', 1, 1);
    return ErrorJet(3012, QString(kvx::db::textos::ObjetoYaExiste).arg(n));
  }
  if (msg.startsWith("duplicate column name:"))
    return ErrorJet(3012, QString(kvx::db::textos::ObjetoYaExiste).arg(Sufijo(msg, "duplicate column name:")));
  if (prim == SQLITE_BUSY || prim == SQLITE_LOCKED)
    return ErrorJet(3045, QStringLiteral("No se pudo usar '%1'; el archivo ya está en uso.").arg(contexto));
  if (prim == SQLITE_READONLY)
    return ErrorJet(3027, QString(kvx::db::textos::SoloLectura));
  if (prim == SQLITE_NOTADB)
    return ErrorJet(3343, QStringLiteral("Formato de base de datos '%1' no reconocido.").arg(contexto));
  if (prim == SQLITE_CORRUPT)
    return ErrorJet(3049, QStringLiteral("La base de datos '%1' está dañada; no se puede usar. Restáurela desde una copia de "
                                         "seguridad.").arg(contexto));
  if (prim == SQLITE_CANTOPEN) return ErrorJet(3044, QStringLiteral("'%1' no es una ruta válida.").arg(contexto));
  if (msg.contains("syntax error") || msg.contains("incomplete input"))
    return ErrorJet(3075, QStringLiteral("Error de sintaxis en la expresión de consulta: %1").arg(msg));
  return ErrorMotor(prim, msg, contexto);
}

// ---------------------------------------------------------------------------

CBaseDatos::Impl::~Impl() { cerrar(); }

void CBaseDatos::Impl::cerrar() {
  if (db) AsentarLecturas();
  for (auto st : std::as_const(sentencias)) sqlite3_finalize(st);
  sentencias.clear();
  traducciones.clear();
  traduccionesConRowid.clear();
  esquemas.clear();
  vinculos.clear();
  adjuntos.clear();
  if (db) {
    sqlite3_close_v2(db);
    db = nullptr;
    QMutexLocker lk(&MutexAbiertas());
    if (--Abiertas()[canonico] <= 0) Abiertas().remove(canonico);
  }
  nivel = 0;
}

void CBaseDatos::Impl::fallar(int rc, const QString& contexto) { throw ErrorDeSqlite(db, rc, contexto.isEmpty() ? archivo : contexto); }

void CBaseDatos::Impl::invalidar() {
  esquemas.clear();
  traducciones.clear();
  traduccionesConRowid.clear();
}

sqlite3_stmt* CBaseDatos::Impl::preparar(const QString& texto, bool limpiar) {
  auto it = sentencias.find(texto);
  if (it != sentencias.end()) {
    sqlite3_reset(*it);
    if (limpiar) sqlite3_clear_bindings(*it);
    return *it;
  }
  QByteArray b = texto.toUtf8();
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v3(db, b.constData(), b.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    fallar(rc);
  }
  if (sentencias.size() > 256) {
    for (auto s : std::as_const(sentencias)) sqlite3_finalize(s);
    sentencias.clear();
  }
  sentencias.insert(texto, st);
  return st;
}

sqlite3_stmt* CBaseDatos::Impl::tomar(const QString& texto) {
  auto it = sentencias.find(texto);
  if (it != sentencias.end()) {
    sqlite3_stmt* st = *it;
    sentencias.erase(it);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
  }
  QByteArray b = texto.toUtf8();
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v3(db, b.constData(), b.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    fallar(rc);
  }
  return st;
}

void CBaseDatos::Impl::devolver(const QString& texto, sqlite3_stmt* st) {
  if (!st) return;
  sqlite3_reset(st);
  if (!db || sentencias.contains(texto) || sentencias.size() > 256) {
    sqlite3_finalize(st);
    return;
  }
  sqlite3_clear_bindings(st);
  sentencias.insert(texto, st);
}

void CBaseDatos::Impl::ligar(sqlite3_stmt* st, const QVariantList& p, const std::vector<char>& comoTexto) {
  int n = sqlite3_bind_parameter_count(st);
  for (int i = 0; i < n && i < p.size(); ++i) {
    const int rc = size_t(i) < comoTexto.size() && comoTexto[i] ? LigarTexto(st, i + 1, p[i]) : Ligar(st, i + 1, p[i]);
    // a value SQLite refuses (too long) leaves the mark Null, never an earlier value
    if (rc != SQLITE_OK) sqlite3_bind_null(st, i + 1);
  }
}

long CBaseDatos::Impl::ejecutarSqlite(const QString& texto, const QVariantList& p, const std::vector<char>& comoTexto) {
  AsentarLecturas();
  // Marks left without a value are cleared; the others are bound again anyway.
  sqlite3_stmt* st = preparar(texto, false);
  if (p.size() < sqlite3_bind_parameter_count(st)) sqlite3_clear_bindings(st);
  ligar(st, p, comoTexto);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    ErrorJet e = ErrorDeSqlite(db, rc, archivo);
    sqlite3_reset(st);
    throw e;
  }
  long n = static_cast<long>(sqlite3_changes(db));
  sqlite3_reset(st);
  return n;
}

const Vinculo* CBaseDatos::Impl::vinculo(const QString& nombre) const {
  for (auto& v : vinculos)
    if (v.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

const sql::TablaEsquema* CBaseDatos::Impl::tabla(const QString& nombre) {
  QString clave = nombre.toLower();
  auto it = esquemas.find(clave);
  if (it != esquemas.end()) return it->get();
  auto t = std::make_shared<sql::TablaEsquema>();
  t->nombre = nombre;
  QString esquema = "main", real = nombre;
  bool guardada = false;  // a stored table of this file
  // The name's look and its columns' read under one read lock of the file:
  // each statement out of a transaction takes and gives back its own (a
  // system call for each lock, a look for a journal, the file's counter read).
  const bool propia = sqlite3_exec(db, "SAVEPOINT kvx_tabla", nullptr, nullptr, nullptr) == SQLITE_OK;
  auto soltar = qScopeGuard([&] {
    if (propia) sqlite3_exec(db, "RELEASE kvx_tabla", nullptr, nullptr, nullptr);
  });
  if (auto v = vinculo(nombre)) {
    esquema = v->esquema;
    real = v->dbase ? v->nombre : v->origen;
    t->nombre = v->nombre;
  } else {
    // the name as the file spells it
    sqlite3_stmt* st = preparar(
        "SELECT name, type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' FROM main.sqlite_master WHERE type IN ('table','view') "
        "AND name = ? COLLATE NOCASE");
    Ligar(st, 1, nombre);
    if (sqlite3_step(st) == SQLITE_ROW) {
      real = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      t->nombre = real;
      guardada = sqlite3_column_int(st, 1) != 0;
    } else {
      sqlite3_reset(st);
      esquemas.insert(clave, nullptr);
      return nullptr;
    }
    sqlite3_reset(st);
  }
  t->esquema = esquema;
  t->nombreReal = real;
  QString prag = QStringLiteral("PRAGMA %1.table_info(%2)").arg(Citar(esquema), Citar(real));
  QByteArray b = prag.toUtf8();
  const QByteArray esquemaU = esquema.toUtf8(), realU = real.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, b.constData(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      sql::ColumnaEsquema c;
      c.nombre = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      long atr;
      const QString declarado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
      LeerTipoDeclarado(declarado, &c.tipo, &c.size, &atr);
      // SQLite's affinity rules: INT first, then CHAR, CLOB or TEXT
      c.soloTexto = guardada && !declarado.contains(QLatin1String("INT"), Qt::CaseInsensitive) &&
                    (declarado.contains(QLatin1String("CHAR"), Qt::CaseInsensitive) ||
                     declarado.contains(QLatin1String("CLOB"), Qt::CaseInsensitive) ||
                     declarado.contains(QLatin1String("TEXT"), Qt::CaseInsensitive));
      if (c.tipo == dbText || c.tipo == dbMemo) {
        const char* colacion = nullptr;
        if (sqlite3_table_column_metadata(db, esquemaU.constData(), realU.constData(), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                          nullptr, &colacion, nullptr, nullptr, nullptr) == SQLITE_OK && colacion)
          c.ignoraCaso = sqlite3_stricmp(colacion, "NOCASE") == 0 || sqlite3_stricmp(colacion, "JETTEXT") == 0;
      }
      t->columnas.push_back(c);
    }
  }
  sqlite3_finalize(st);
  if (t->columnas.empty()) {
    esquemas.insert(clave, nullptr);
    return nullptr;
  }
  if (guardada) {
    // The key columns of the table's indexes (an index on an expression may
    // name any of them); the others no index search can serve.
    sqlite3_stmt* ix = preparar(
        "SELECT DISTINCT i.cid FROM pragma_index_list(?1, 'main') l JOIN pragma_index_info(l.name, 'main') i");
    Ligar(ix, 1, real);
    std::vector<char> enIndice(t->columnas.size(), 0);
    bool todas = false;
    while (sqlite3_step(ix) == SQLITE_ROW) {
      const int cid = sqlite3_column_int(ix, 0);
      if (cid >= 0 && size_t(cid) < enIndice.size()) enIndice[size_t(cid)] = 1;
      else if (cid == -2) todas = true;
    }
    if (sqlite3_reset(ix) == SQLITE_OK && !todas)
      for (size_t i = 0; i < enIndice.size(); ++i) t->columnas[i].enIndice = enIndice[i] != 0;
  }
  esquemas.insert(clave, t);
  return t.get();
}

std::shared_ptr<sql::Traduccion> CBaseDatos::Impl::traducir(const QString& jet, bool conRowid) {
  auto& hechas = conRowid ? traduccionesConRowid : traducciones;
  auto it = hechas.find(jet);
  if (it != hechas.end()) return *it;
  auto t = std::make_shared<sql::Traduccion>(sql::Traducir(jet, [this](const QString& n) { return tabla(n); }, conRowid));
  if (hechas.size() > 512) hechas.clear();
  hechas.insert(jet, t);
  return t;
}

void CBaseDatos::Impl::asegurarMetadatos() {
  ejecutarSqlite(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Nombre TEXT PRIMARY KEY COLLATE NOCASE, Conexion TEXT, Origen TEXT)")
                     .arg(kTablaVinculos));
  ejecutarSqlite(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Tabla TEXT COLLATE NOCASE, Campo TEXT COLLATE NOCASE, "
                                "Propiedad TEXT, Valor TEXT, PRIMARY KEY (Tabla, Campo, Propiedad))")
                     .arg(kTablaPropiedades));
}

// ---------------------------------------------------------------------------
// Table definitions
// ---------------------------------------------------------------------------

CField CTableDef::CreateField(const QString& name, int type, int size) const {
  CField f;
  f.Name = name;
  f.Type = type;
  f.Size = type == dbText ? (size > 0 ? size : 255) : size;
  f.Attributes = (type == dbText || type == dbMemo) ? dbVariableField : dbFixedField;
  return f;
}
CIndex CTableDef::CreateIndex(const QString& name) const {
  CIndex i;
  i.Name = name;
  return i;
}
const CField* CTableDef::Campo(const QString& name) const {
  for (auto& f : Fields)
    if (f.Name.compare(name, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}
const CIndex* CTableDef::Indice(const QString& name) const {
  for (auto& i : Indexes)
    if (i.Name.compare(name, Qt::CaseInsensitive) == 0) return &i;
  return nullptr;
}

QString CBaseDatos::Impl::sqlDeTabla(const QString& tabla) {
  sqlite3_stmt* st = preparar("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  Ligar(st, 1, tabla);
  QString sql;
  if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
    sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_reset(st);
  return sql;
}

void CBaseDatos::Impl::crearIndice(const QString& tabla, const CIndex& ix) {
  QString flags;
  if (ix.Primary) flags += 'P';
  if (ix.Required) flags += 'R';
  if (ix.IgnoreNulls) flags += 'N';
  if (ix.Clustered) flags += 'C';
  // one index of a name per table
  QString prefijo = NombreIndiceSqlite(tabla, ix.Name);
  {
    sqlite3_stmt* st = preparar("SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE");
    Ligar(st, 1, tabla);
    while (sqlite3_step(st) == SQLITE_ROW) {
      QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      QString jet = n.section('#', 0, 0);
      if (jet.compare(prefijo, Qt::CaseInsensitive) == 0) {
        sqlite3_reset(st);
        throw ErrorJet(3012, QString(kvx::db::textos::ObjetoYaExiste).arg(ix.Name));
      }
    }
    sqlite3_reset(st);
  }
  QStringList campos;
  for (QString f : ix.Fields) {
    bool desc = f.startsWith('-');
    if (desc || f.startsWith('+')) f = f.mid(1);
    campos << Citar(f) + (desc ? " DESC" : "");
  }
  ejecutarSqlite(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                     .arg((ix.Unique || ix.Primary) ? "UNIQUE " : "", Citar(prefijo + (flags.isEmpty() ? "" : "#" + flags)), Citar(tabla),
                          campos.join(", ")));
  crearGuardaNulos(tabla, ix);
  crearGuardaUnico(tabla, ix);
}

// A unique index over text refuses what the engine's refuses: the stored
// NOCASE already takes "ABC" and "abc" as one key; the engine also takes
// "ÑANDÚ" and "ñandú" as one, which NOCASE does not see. Two triggers refuse
// that, with built-in functions only (any SQLite tool can still write the
// table), and look at the table only when the new key holds a character
// outside printable ASCII.
void CBaseDatos::Impl::crearGuardaUnico(const QString& tabla, const CIndex& ix) {
  if (!ix.Unique && !ix.Primary) return;
  QHash<QString, int> tipos;
  {
    QByteArray q = QStringLiteral("PRAGMA main.table_info(%1)").arg(Citar(tabla)).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 2);
      int tipo = dbText, size = 0;
      long atributos = 0;
      LeerTipoDeclarado(t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString(), &tipo, &size, &atributos);
      tipos.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toLower(), tipo);
    }
    sqlite3_finalize(st);
  }
  QStringList iguales, cuando, columnas;
  for (QString f : ix.Fields) {
    if (f.startsWith('-') || f.startsWith('+')) f = f.mid(1);
    const int tipo = tipos.value(f.toLower(), dbText);
    const QString viejo = "k." + Citar(f), nuevo = "NEW." + Citar(f);
    columnas << Citar(f);
    if (tipo == dbText || tipo == dbMemo) {
      iguales << Plegado(viejo) + " = " + Plegado(nuevo);
      cuando << nuevo + " GLOB '*[^ -~]*'";
    } else {
      iguales << viejo + " = " + nuevo;
    }
  }
  if (cuando.isEmpty()) return;
  const QString prefijo = NombreIndiceSqlite(tabla, ix.Name);
  const QString cuerpo = QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1') WHERE EXISTS (SELECT 1 FROM %2 AS k WHERE %3%4); END");
  ejecutarSqlite(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3")
                     .arg(Citar(GuardaUnicoAlta(prefijo)), Citar(tabla), cuando.join(" OR ")) +
                 cuerpo.arg(kDuplicado, Citar(tabla), iguales.join(" AND "), QString()));
  ejecutarSqlite(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN %4")
                     .arg(Citar(GuardaUnicoCambio(prefijo)), columnas.join(", "), Citar(tabla), cuando.join(" OR ")) +
                 cuerpo.arg(kDuplicado, Citar(tabla), iguales.join(" AND "), QStringLiteral(" AND k.rowid <> NEW.rowid")));
}

// A primary or required index refuses Null in each of its fields. SQLite lets a
// unique index hold any number of Nulls, so two triggers per index do the refusing:
// one before an insert and one before an update of the key fields. Yes/No fields are
// never Null, and a counter left empty is numbered after the insert, so an insert
// does not test it.
void CBaseDatos::Impl::crearGuardaNulos(const QString& tabla, const CIndex& ix) {
  if (!ix.Primary && !ix.Required) return;
  if (TieneClaveNoNula(sqlDeTabla(tabla), ix.Name)) return;  // the table's own constraint refuses it
  QHash<QString, QString> declarados;
  {
    QByteArray q = QStringLiteral("PRAGMA main.table_info(%1)").arg(Citar(tabla)).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 2);
      declarados.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toLower(),
                        t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
    }
    sqlite3_finalize(st);
  }
  QStringList alta, cambio, columnas;
  for (QString f : ix.Fields) {
    if (f.startsWith('-') || f.startsWith('+')) f = f.mid(1);
    int tipo = dbText, size = 0;
    long atributos = 0;
    LeerTipoDeclarado(declarados.value(f.toLower()), &tipo, &size, &atributos);
    if (tipo == dbBoolean) continue;
    QString prueba = "NEW." + Citar(f) + " IS NULL";
    cambio << prueba;
    columnas << Citar(f);
    if (!(atributos & dbAutoIncrField)) alta << prueba;
  }
  QString prefijo = NombreIndiceSqlite(tabla, ix.Name);
  QString cuerpo = QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1'); END").arg(kNuloEnIndice);
  if (!alta.isEmpty())
    ejecutarSqlite(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3").arg(Citar(GuardaAlta(prefijo)), Citar(tabla), alta.join(" OR ")) +
                   cuerpo);
  if (!cambio.isEmpty())
    ejecutarSqlite(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN %4")
                       .arg(Citar(GuardaCambio(prefijo)), columnas.join(", "), Citar(tabla), cambio.join(" OR ")) +
                   cuerpo);
}

// The looks of an opening for writing at the file's own definitions, made on
// one read of its list (each look read the whole list, the table statements
// among it, for itself):
//
// Text columns of files made by earlier builds declared JETTEXT, a collation
// only this program registers, so no other SQLite tool could check, copy or
// sort them. Such a file has those tables rebuilt with the built-in collation,
// every row kept, in one transaction, and its list is read again for the next
// look; a file that cannot take it now (locked) stays as it is and is tried
// again at the next opening.
//
// A file whose primary or required indexes were made before the key triggers
// existed gets them. A file that cannot take them now (locked, read-only) is
// left as it is and tried again at the next opening.
void CBaseDatos::Impl::revisarDefiniciones() {
  AsentarLecturas();
  // The primary or required indexes (a 'P' or an 'R' among the flags after the
  // '#') and the triggers, matched here rather than by a query that looks for
  // the triggers once per index. The rows are read as the file's bytes: only
  // a key index's names become text, and its table's statement is searched
  // only when the index has neither of its guards.
  std::vector<std::pair<QString, QString>> faltan;  // (table, sqlite index name)
  for (bool convertida = false;;) {
    std::vector<std::pair<QString, QString>> indices;
    std::vector<QString> jet;        // tables whose statement names COLLATE JETTEXT
    QSet<QByteArray> disparadores;   // table + '\x1f' + trigger name folded
    sqlite3_stmt* st = nullptr;
    QHash<QByteArray, QByteArray> tablas;  // table folded -> its definition
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM main.sqlite_master WHERE type IN ('index', 'trigger', 'table')",
                           -1, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      return;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      const char* tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const QByteArrayView nombre(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
      const QByteArrayView tabla(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2));
      if (std::strcmp(tipo, "table") == 0) {
        if (sqlite3_column_type(st, 3) != SQLITE_NULL) {
          const QByteArray definicion(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), sqlite3_column_bytes(st, 3));
          if (ContieneSinCaso(definicion, "COLLATE JETTEXT")) jet.push_back(QString::fromUtf8(nombre));
          tablas.insert(PlegarAscii(tabla), definicion);
        }
        continue;
      }
      if (std::strcmp(tipo, "trigger") == 0) {
        disparadores.insert(tabla.toByteArray() + '\x1f' + PlegarAscii(nombre));
        continue;
      }
      const qsizetype marca = nombre.indexOf('#');
      if (marca < 0) continue;
      const QByteArrayView banderas = nombre.sliced(marca);
      if (banderas.contains('P') || banderas.contains('R')) indices.push_back({QString::fromUtf8(tabla), QString::fromUtf8(nombre)});
    }
    sqlite3_finalize(st);
    if (!jet.empty() && !convertida) {
      convertida = true;
      convertirColacion(jet);
      continue;  // the rebuilt tables' indexes and triggers are read again
    }
    for (auto& [tabla, nombre] : indices) {
      const QString prefijo = PlegarAscii(nombre.section('#', 0, 0));
      const QByteArray clave = tabla.toUtf8() + '\x1f';
      if (disparadores.contains(clave + PlegarAscii(GuardaAlta(prefijo)).toUtf8()) ||
          disparadores.contains(clave + PlegarAscii(GuardaCambio(prefijo)).toUtf8()))
        continue;
      auto definicion = tablas.find(PlegarAscii(QByteArrayView(tabla.toUtf8())));
      if (definicion != tablas.end() && TieneClaveNoNula(*definicion, nombre.section('#', 0, 0).mid(tabla.size() + 1))) continue;
      faltan.push_back({tabla, nombre});
    }
    break;
  }
  if (faltan.empty()) return;
  if (sqlite3_exec(db, "SAVEPOINT kvx_guardas", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  try {
    for (auto& [tabla, nombre] : faltan) {
      CIndex ix;
      QString jet = nombre.section('#', 0, 0);
      ix.Name = jet.mid(tabla.size() + 1);
      ix.Primary = true;
      QByteArray q = QStringLiteral("PRAGMA main.index_xinfo(%1)").arg(Citar(nombre)).toUtf8();
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
      while (st && sqlite3_step(st) == SQLITE_ROW)
        if (sqlite3_column_int(st, 5) != 0) ix.Fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
      sqlite3_finalize(st);
      crearGuardaNulos(tabla, ix);
    }
    sqlite3_exec(db, "RELEASE kvx_guardas", nullptr, nullptr, nullptr);
  } catch (const ErrorJet&) {
    sqlite3_exec(db, "ROLLBACK TO kvx_guardas; RELEASE kvx_guardas", nullptr, nullptr, nullptr);
  }
}

// The JETTEXT tables rebuilt with the built-in collation (see revisarDefiniciones).
void CBaseDatos::Impl::convertirColacion(const std::vector<QString>& tablas) {
  if (tablas.empty()) return;
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  try {
    for (const QString& t : tablas) reconstruir(t, leerTableDef(t));
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fallar(sqlite3_errcode(db));
  } catch (const ErrorJet&) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  invalidar();
}

// A counter field takes the next number when a row comes without one.
void CBaseDatos::Impl::crearContador(const QString& tabla, const QString& campo) {
  ejecutarSqlite(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN UPDATE %2 SET %3 = "
                                "(SELECT ifnull(max(%3), 0) + 1 FROM %2) WHERE rowid = NEW.rowid; END")
                     .arg(Citar(tabla + ".kvx_contador_" + campo), Citar(tabla), Citar(campo)));
}

void CBaseDatos::Impl::crearTabla(const CTableDef& def, const QString& nombreReal) {
  if (def.Fields.empty()) throw ErrorJet(3264, QStringLiteral("No hay campos definidos; no se puede anexar TableDef o Index."));
  QStringList cols;
  QStringList propiedades;
  std::vector<QString> contadores;
  for (auto& f : def.Fields) {
    QString c = Citar(f.Name) + " " + TipoDeclarado(f.Type, f.Size, f.Attributes);
    bool texto = f.Type == dbText || f.Type == dbMemo;
    // SQLite's own NOCASE (ASCII letters without case), so that any SQLite
    // tool can check, copy and sort the file; the statements this layer
    // writes compare and order text with JETTEXT, the engine's order.
    if (texto) c += " COLLATE NOCASE";
    QString dflt = DefaultSql(f.DefaultValue, f.Type);
    if (f.Type == dbBoolean) {
      // yes/no holds -1 or 0, never Null
      c += " NOT NULL ON CONFLICT REPLACE DEFAULT " + (dflt.isEmpty() || dflt == "NULL" ? QStringLiteral("0") : dflt);
      if (f.Required) propiedades << f.Name + "\x1fRequired\x1f-1";
    } else {
      if (f.Required) c += " NOT NULL";
      if (!dflt.isEmpty()) c += " DEFAULT " + dflt;
    }
    if (!f.DefaultValue.isEmpty()) propiedades << f.Name + "\x1f" + "DefaultValue\x1f" + f.DefaultValue;
    if (f.Type == dbText)
      c += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)").arg(Citar("kvx_sz_" + f.Name), Citar(f.Name)).arg(f.Size > 0 ? f.Size : 255);
    if (texto && !f.AllowZeroLength) c += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')").arg(Citar("kvx_zl_" + f.Name), Citar(f.Name));
    if (f.Attributes & dbAutoIncrField) contadores.push_back(f.Name);
    cols << c;
  }
  // A primary or required index made with its table refuses Null through a
  // constraint of the table, which SQLite checks inline on every insert and on
  // an update of the key's fields; the triggers (crearGuardaNulos) would run a
  // program of their own for every row. An index with a counter keeps its
  // triggers: the counter is numbered after the insert.
  for (const CIndex& ix : def.Indexes) {
    if (!ix.Primary && !ix.Required) continue;
    QStringList pruebas;
    bool conContador = false;
    for (QString n : ix.Fields) {
      if (n.startsWith('-') || n.startsWith('+')) n = n.mid(1);
      const CField* f = def.Campo(n);
      if (!f || (f->Attributes & dbAutoIncrField)) {
        conContador = true;  // or a field the index creation will refuse
        break;
      }
      if (f->Type != dbBoolean) pruebas << Citar(f->Name) + " IS NOT NULL";
    }
    if (!conContador && !pruebas.isEmpty())
      cols << QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(Citar(ClaveNoNula(ix.Name)), pruebas.join(" AND "));
  }
  ejecutarSqlite(QStringLiteral("CREATE TABLE %1 (%2)").arg(Citar(nombreReal), cols.join(", ")));
  for (auto& n : contadores) crearContador(nombreReal, n);
  if (!propiedades.isEmpty()) {
    asegurarMetadatos();
    for (auto& p : propiedades) {
      QStringList x = p.split('\x1f');
      ejecutarSqlite(QStringLiteral("INSERT OR REPLACE INTO %1 (Tabla, Campo, Propiedad, Valor) VALUES (?, ?, ?, ?)").arg(kTablaPropiedades),
                     {nombreReal, x[0], x[1], x[2]});
    }
  }
  for (auto& ix : def.Indexes) crearIndice(nombreReal, ix);
}

CTableDef CBaseDatos::Impl::leerTableDef(const QString& nombre) {
  const sql::TablaEsquema* te = tabla(nombre);
  if (!te) throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(nombre));
  CTableDef def(te->nombre);
  const Vinculo* v = vinculo(nombre);
  if (v) {
    def.Attributes = dbAttachedTable;
    def.Connect = v->conexion;
    def.SourceTableName = v->origen;
  }
  QString sqlTabla;
  {
    QString q = QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE name = ? COLLATE NOCASE").arg(Citar(te->esquema));
    sqlite3_stmt* st = preparar(q);
    Ligar(st, 1, te->nombreReal);
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      sqlTabla = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
  }
  QHash<QString, QString> props;
  if (!v) {
    sqlite3_stmt* st = nullptr;
    QByteArray q = QStringLiteral("SELECT Campo, Propiedad, Valor FROM %1 WHERE Tabla = ?").arg(kTablaPropiedades).toUtf8();
    if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) == SQLITE_OK) {
      Ligar(st, 1, te->nombreReal);
      while (sqlite3_step(st) == SQLITE_ROW)
        props.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower() + "|" +
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
    }
    sqlite3_finalize(st);
  }
  {
    QByteArray q = QStringLiteral("PRAGMA %1.table_info(%2)").arg(Citar(te->esquema), Citar(te->nombreReal)).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      CField f;
      f.Name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      LeerTipoDeclarado(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))), &f.Type, &f.Size, &f.Attributes);
      bool notnull = sqlite3_column_int(st, 3) != 0;
      QString dflt = sqlite3_column_type(st, 4) == SQLITE_NULL ? QString()
                                                               : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
      QString k = f.Name.toLower() + "|";
      f.Required = f.Type == dbBoolean ? props.contains(k + "Required") : notnull;
      if (props.contains(k + "DefaultValue")) f.DefaultValue = props.value(k + "DefaultValue");
      else if (f.Type == dbBoolean && dflt == "0") f.DefaultValue.clear();
      else if (dflt == "''") f.DefaultValue = "\"\"";
      else f.DefaultValue = dflt;
      if (f.Type == dbText || f.Type == dbMemo)
        f.AllowZeroLength = v ? true : !sqlTabla.contains(Citar("kvx_zl_" + f.Name), Qt::CaseInsensitive);
      f.SourceTable = def.Name;
      f.SourceField = f.Name;
      def.Fields.push_back(f);
    }
    sqlite3_finalize(st);
  }
  if (!v) {
    QByteArray q = QStringLiteral("PRAGMA main.index_list(%1)").arg(Citar(te->nombreReal)).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
    std::vector<std::pair<QString, bool>> lista;
    while (st && sqlite3_step(st) == SQLITE_ROW)
      lista.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), sqlite3_column_int(st, 2) != 0});
    sqlite3_finalize(st);
    std::reverse(lista.begin(), lista.end());  // creation order
    for (auto& [n, unico] : lista) {
      if (n.startsWith("sqlite_autoindex")) continue;
      CIndex ix;
      QString jet = n.section('#', 0, 0);
      QString flags = n.contains('#') ? n.section('#', 1) : QString();
      QString pre = te->nombreReal + ".";
      ix.Name = jet.startsWith(pre, Qt::CaseInsensitive) ? jet.mid(pre.size()) : jet;
      ix.Unique = unico;
      ix.Primary = flags.contains('P');
      ix.Required = flags.contains('R');
      ix.IgnoreNulls = flags.contains('N');
      ix.Clustered = flags.contains('C');
      QByteArray q2 = QStringLiteral("PRAGMA main.index_xinfo(%1)").arg(Citar(n)).toUtf8();
      sqlite3_stmt* s2 = nullptr;
      sqlite3_prepare_v2(db, q2.constData(), -1, &s2, nullptr);
      while (s2 && sqlite3_step(s2) == SQLITE_ROW) {
        if (sqlite3_column_int(s2, 5) == 0) continue;  // not a key column
        QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s2, 2)));
        ix.Fields << (sqlite3_column_int(s2, 3) ? "-" + c : c);
      }
      sqlite3_finalize(s2);
      def.Indexes.push_back(ix);
    }
  }
  return def;
}

void CBaseDatos::Impl::reconstruir(const QString& nombre, const CTableDef& nueva) {
  AsentarLecturas();
  CTableDef vieja = leerTableDef(nombre);
  QString real = vieja.Name;
  QString temporal = real + "_kvx_nueva";
  bool propia = nivel == 0;
  if (propia) ejecutarSqlite("SAVEPOINT kvx_reconstruir");
  try {
    CTableDef sinIndices = nueva;
    sinIndices.Indexes.clear();
    crearTabla(sinIndices, temporal);
    QStringList comunes;
    for (auto& f : nueva.Fields)
      if (vieja.Campo(f.Name)) comunes << Citar(f.Name);
    QStringList valores;
    for (auto& f : nueva.Fields)
      if (vieja.Campo(f.Name)) {
        QString c = Citar(f.Name);
        // keep what the old column held; an empty text becomes Null where the new one refuses it
        if ((f.Type == dbText || f.Type == dbMemo) && !f.AllowZeroLength) c = "nullif(" + c + ", '')";
        valores << c;
      }
    if (!comunes.isEmpty())
      ejecutarSqlite(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4").arg(Citar(temporal), comunes.join(", "), valores.join(", "), Citar(real)));
    ejecutarSqlite(QStringLiteral("DROP TABLE %1").arg(Citar(real)));
    ejecutarSqlite(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Citar(temporal), Citar(real)));
    for (auto& f : nueva.Fields)
      if (f.Attributes & dbAutoIncrField) {
        ejecutarSqlite("DROP TRIGGER IF EXISTS " + Citar(temporal + ".kvx_contador_" + f.Name));
        crearContador(real, f.Name);
      }
    // the counter triggers and properties follow the real name
    asegurarMetadatos();
    ejecutarSqlite(QStringLiteral("DELETE FROM %1 WHERE Tabla = ?").arg(kTablaPropiedades), {temporal});
    for (auto& ix : nueva.Indexes) {
      CIndex i = ix;
      crearIndice(real, i);
    }
    CTableDef conProps = nueva;
    for (auto& f : conProps.Fields) {
      if (!f.DefaultValue.isEmpty()) {
        asegurarMetadatos();
        ejecutarSqlite(QStringLiteral("INSERT OR REPLACE INTO %1 (Tabla, Campo, Propiedad, Valor) VALUES (?, ?, 'DefaultValue', ?)").arg(kTablaPropiedades),
                       {real, f.Name, f.DefaultValue});
      }
    }
    if (propia) ejecutarSqlite("RELEASE kvx_reconstruir");
  } catch (...) {
    if (propia) {
      sqlite3_exec(db, "ROLLBACK TO kvx_reconstruir; RELEASE kvx_reconstruir", nullptr, nullptr, nullptr);
    }
    invalidar();
    throw;
  }
  invalidar();
}

void CBaseDatos::Impl::ejecutarDdl(const sql::Ddl& d) {
  AsentarLecturas();
  using sql::Ddl;
  auto campoDe = [](const sql::DefColumna& c) {
    CField f;
    f.Name = c.nombre;
    f.Type = c.tipo;
    f.Size = c.tipo == dbText ? (c.size > 0 ? c.size : 255) : c.size;
    f.Attributes = (c.tipo == dbText || c.tipo == dbMemo) ? dbVariableField : dbFixedField;
    if (c.autoinc) f.Attributes |= dbAutoIncrField;
    f.Required = c.requerido;
    return f;
  };
  switch (d.clase) {
    case Ddl::CrearTabla: {
      if (tabla(d.tabla)) throw ErrorJet(3012, QString(kvx::db::textos::ObjetoYaExiste).arg(d.tabla));
      CTableDef def(d.tabla);
      for (auto& c : d.columnas) def.Fields.push_back(campoDe(c));
      for (auto& i : d.indices) {
        CIndex ix;
        ix.Name = i.nombre;
        ix.Fields = i.campos;
        ix.Primary = i.primario;
        ix.Unique = i.unico;
        ix.Required = i.primario;
        def.Indexes.push_back(ix);
      }
      crearTabla(def, d.tabla);
      break;
    }
    case Ddl::CrearIndice: {
      const sql::TablaEsquema* te = tabla(d.tabla);
      if (!te) throw ErrorJet(3078, QString(kvx::db::textos::TablaDeEntradaNoEncontrada).arg(d.tabla));
      CIndex ix;
      ix.Name = d.nombre;
      ix.Fields = d.camposIndice;
      ix.Unique = d.unico;
      ix.Primary = d.primario;
      ix.Required = d.requerido;
      ix.IgnoreNulls = d.ignoraNulos;
      for (auto& f : ix.Fields) {
        QString n = f.startsWith('-') ? f.mid(1) : f;
        if (!te->columna(n)) throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(n));
      }
      crearIndice(te->nombreReal, ix);
      break;
    }
    case Ddl::QuitarIndice: {
      sqlite3_stmt* st = preparar("SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE");
      Ligar(st, 1, d.tabla);
      QString encontrado;
      while (sqlite3_step(st) == SQLITE_ROW) {
        QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (n.section('#', 0, 0).compare(NombreIndiceSqlite(d.tabla, d.nombre), Qt::CaseInsensitive) == 0) encontrado = n;
      }
      sqlite3_reset(st);
      if (encontrado.isEmpty()) throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(d.nombre));
      ejecutarSqlite("DROP INDEX " + Citar(encontrado));
      ejecutarSqlite("DROP TRIGGER IF EXISTS " + Citar(GuardaAlta(encontrado.section('#', 0, 0))));
      ejecutarSqlite("DROP TRIGGER IF EXISTS " + Citar(GuardaCambio(encontrado.section('#', 0, 0))));
      ejecutarSqlite("DROP TRIGGER IF EXISTS " + Citar(GuardaUnicoAlta(encontrado.section('#', 0, 0))));
      ejecutarSqlite("DROP TRIGGER IF EXISTS " + Citar(GuardaUnicoCambio(encontrado.section('#', 0, 0))));
      // a key whose Null rule is a constraint of its table: the table is made
      // again without it, every row kept
      if (TieneClaveNoNula(sqlDeTabla(d.tabla), d.nombre)) {
        invalidar();
        reconstruir(d.tabla, leerTableDef(d.tabla));
      }
      break;
    }
    case Ddl::QuitarTabla: {
      if (vinculo(d.tabla)) {
        CBaseDatos::Impl* self = this;
        auto it = std::find_if(vinculos.begin(), vinculos.end(), [&](const Vinculo& v) { return v.nombre.compare(d.tabla, Qt::CaseInsensitive) == 0; });
        if (it->dbase) ejecutarSqlite("DROP TABLE temp." + Citar(it->nombre));
        self->vinculos.erase(it);
        ejecutarSqlite(QStringLiteral("DELETE FROM %1 WHERE Nombre = ?").arg(kTablaVinculos), {d.tabla});
        break;
      }
      const sql::TablaEsquema* te = tabla(d.tabla);
      if (!te) throw ErrorJet(3376, QStringLiteral("La tabla '%1' no existe.").arg(d.tabla));
      QString real = te->nombreReal;
      ejecutarSqlite("DROP TABLE " + Citar(real));
      if (tabla(kTablaPropiedades)) ejecutarSqlite(QStringLiteral("DELETE FROM %1 WHERE Tabla = ?").arg(kTablaPropiedades), {real});
      break;
    }
    case Ddl::AgregarColumna: {
      const sql::TablaEsquema* te = tabla(d.tabla);
      if (!te) throw ErrorJet(3078, QString(kvx::db::textos::TablaDeEntradaNoEncontrada).arg(d.tabla));
      if (te->columna(d.columnas[0].nombre)) throw ErrorJet(3012, QString(kvx::db::textos::ObjetoYaExiste).arg(d.columnas[0].nombre));
      CTableDef def = leerTableDef(d.tabla);
      def.Fields.push_back(campoDe(d.columnas[0]));
      reconstruir(d.tabla, def);
      break;
    }
    case Ddl::QuitarColumna: {
      CTableDef def = leerTableDef(d.tabla);
      auto it = std::find_if(def.Fields.begin(), def.Fields.end(), [&](const CField& f) { return f.Name.compare(d.nombre, Qt::CaseInsensitive) == 0; });
      if (it == def.Fields.end()) throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(d.nombre));
      for (auto& ix : def.Indexes)
        for (auto& f : ix.Fields)
          if (QString(f).remove('-').compare(d.nombre, Qt::CaseInsensitive) == 0)
            throw ErrorJet(3280, QStringLiteral("No se puede eliminar un campo que forma parte de un índice o es necesario para el sistema."));
      def.Fields.erase(it);
      reconstruir(d.tabla, def);
      break;
    }
    case Ddl::CambiarColumna: {
      CTableDef def = leerTableDef(d.tabla);
      bool hecho = false;
      for (auto& f : def.Fields)
        if (f.Name.compare(d.nombre, Qt::CaseInsensitive) == 0) {
          CField n = campoDe(d.columnas[0]);
          n.Name = f.Name;
          f = n;
          hecho = true;
        }
      if (!hecho) throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(d.nombre));
      reconstruir(d.tabla, def);
      break;
    }
    case Ddl::Ninguna: break;
  }
  invalidar();
}

// ---------------------------------------------------------------------------
// The database and its dBase files committed as one
// ---------------------------------------------------------------------------

// A transaction that wrote the user database and dBase files: each dBase
// file's new version is made whole beside it and flushed first, and the swap
// is recorded in the same transaction, so that after any stop the next
// opening (or dBase link) finds the record exactly when the database
// committed, and then puts the new version in place (terminarPendientes).
// The commit itself renames them when it can. A transaction that wrote only
// dBase files needs no record: the database holds nothing of it.
void CBaseDatos::Impl::confirmar() {
  MarcarPasoDbf(PasoDbf::Escritos);
  std::vector<CambioDbfPendiente> pendientes;
  if (sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE) {
    QString error;
    if (!PrepararDbfPendientes(db, pendientes, error)) throw ErrorJet(3043, error);
  }
  if (!pendientes.empty()) {
    ejecutarSqlite(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Archivo TEXT, Copia TEXT, Dispositivo INTEGER, Nodo INTEGER, "
                                  "Tamanio INTEGER, Modificado INTEGER, Cambiado INTEGER)")
                       .arg(kTablaPendientes));
    esquemas.remove(QString::fromLatin1(kTablaPendientes).toLower());
    // the rows of earlier commits whose copies are in place
    std::vector<qint64> hechas;
    sqlite3_stmt* st = preparar(QStringLiteral("SELECT rowid, Copia FROM %1").arg(kTablaPendientes));
    while (sqlite3_step(st) == SQLITE_ROW)
      if (!QFileInfo::exists(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))))
        hechas.push_back(sqlite3_column_int64(st, 0));
    sqlite3_reset(st);
    for (qint64 r : hechas) ejecutarSqlite(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(kTablaPendientes), {r});
    for (const CambioDbfPendiente& c : pendientes)
      ejecutarSqlite(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?)").arg(kTablaPendientes),
                     {c.archivo, c.copia, c.dispositivo, c.nodo, c.tamanio, c.modificado, c.cambiado});
    MarcarPasoDbf(PasoDbf::PendienteAnotado);
  }
  ejecutarSqlite("COMMIT");
  MarcarPasoDbf(PasoDbf::Terminado);
}

void CBaseDatos::Impl::terminarPendientes() {
  if (!tabla(kTablaPendientes)) return;
  std::vector<CambioDbfPendiente> lista;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, QStringLiteral("SELECT Archivo, Copia, Dispositivo, Nodo, Tamanio, Modificado, Cambiado FROM %1")
                             .arg(kTablaPendientes).toUtf8().constData(), -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    CambioDbfPendiente c;
    c.archivo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    c.copia = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    c.dispositivo = sqlite3_column_int64(st, 2);
    c.nodo = sqlite3_column_int64(st, 3);
    c.tamanio = sqlite3_column_int64(st, 4);
    c.modificado = sqlite3_column_int64(st, 5);
    c.cambiado = sqlite3_column_int64(st, 6);
    lista.push_back(c);
  }
  sqlite3_finalize(st);
  if (lista.empty()) return;
  for (const CambioDbfPendiente& c : lista) TerminarCambioDbf(c);
  // a read-only connection leaves the rows to the next one that writes
  if (!soloLectura) ejecutarSqlite(QStringLiteral("DELETE FROM %1").arg(kTablaPendientes));
}

// ---------------------------------------------------------------------------
// Linked tables
// ---------------------------------------------------------------------------

void CBaseDatos::Impl::vincular(const QString& nombreLocal, const QString& conexion, const QString& origenDado, bool guardar) {
  AsentarLecturas();
  QString origen = origenDado.isEmpty() ? nombreLocal : origenDado;
  // "dBase III;DATABASE=<folder>" or ";DATABASE=<file>"
  QString tipo = conexion.section(';', 0, 0).trimmed();
  QString carpeta;
  for (const QString& parte : conexion.split(';')) {
    if (parte.trimmed().startsWith("DATABASE=", Qt::CaseInsensitive)) carpeta = parte.trimmed().mid(9);
  }
  if (carpeta.isEmpty()) throw ErrorJet(3170, QString(kvx::db::textos::IsamNoInstalable).arg(conexion));
  bool dbase = tipo.startsWith("dBase", Qt::CaseInsensitive);
  if (!dbase && !tipo.isEmpty()) throw ErrorJet(3170, QString(kvx::db::textos::IsamNoInstalable).arg(tipo));
  if (const Vinculo* v = vinculo(nombreLocal)) {
    // linking a name again replaces the link
    if (v->dbase) sqlite3_exec(db, ("DROP TABLE IF EXISTS temp." + Citar(v->nombre)).toUtf8().constData(), nullptr, nullptr, nullptr);
    vinculos.erase(vinculos.begin() + (v - vinculos.data()));
    invalidar();
  } else if (guardar && tabla(nombreLocal)) {
    throw ErrorJet(3012, QString(kvx::db::textos::ObjetoYaExiste).arg(nombreLocal));
  }
  // What the linked file or folder holds: kept for all the links the open
  // makes again, read for this one link otherwise.
  Listados propios;
  Listados& lista = listados ? *listados : propios;
  Vinculo v;
  v.nombre = nombreLocal;
  v.conexion = conexion;
  v.origen = origen;
  v.dbase = dbase;
  if (dbase) {
    QDir dir(carpeta);
    QString base = origen;
    if (base.contains('#')) base = base.section('#', 0, 0);
    if (base.endsWith(".dbf", Qt::CaseInsensitive)) base.chop(4);
    QString archivo;
    auto archivos = lista.carpetas.find(carpeta);
    if (archivos == lista.carpetas.end()) archivos = lista.carpetas.insert(carpeta, dir.entryList(QDir::Files));
    for (const QString& f : *archivos)
      if (f.compare(base + ".dbf", Qt::CaseInsensitive) == 0) archivo = dir.filePath(f);
    if (archivo.isEmpty()) throw ErrorJet(3011, QString(kvx::db::textos::ObjetoNoEncontrado).arg(origen));
    v.archivo = archivo;
    v.esquema = "temp";
    if (!listados && nivel == 0) terminarPendientes();
    QString s = QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING kvxdbf(%2)").arg(Citar(nombreLocal), CitarCadena(archivo));
    char* err = nullptr;
    int rc = sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      QString m = err ? QString::fromUtf8(err) : QString();
      sqlite3_free(err);
      throw ErrorJet(3051, QStringLiteral("No se puede abrir el archivo '%1'. %2").arg(archivo, m));
    }
  } else {
    QFileInfo fi(carpeta);
    if (fi.isRelative() && !archivo.isEmpty()) fi = QFileInfo(QFileInfo(archivo).dir(), carpeta);
    const QString ruta = fi.absoluteFilePath();
    QString c = lista.canonicos.value(ruta);
    if (c.isEmpty()) {
      if (!fi.exists()) throw ErrorJet(3024, QString(kvx::db::textos::ArchivoNoEncontrado).arg(carpeta));
      c = Canonico(ruta);
      lista.canonicos.insert(ruta, c);
    }
    v.archivo = c;
    if (!adjuntos.contains(c)) {
      if (nivel > 0) throw ErrorJet(3000, QStringLiteral("No se puede vincular una tabla dentro de una transacción."));
      QString esquema = QStringLiteral("kvxlnk%1").arg(adjuntos.size() + 1);
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, ("ATTACH DATABASE ? AS " + esquema).toUtf8().constData(), -1, &st, nullptr);
      Ligar(st, 1, c);
      int rc = sqlite3_step(st);
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) fallar(rc, c);
      adjuntos.insert(c, esquema);
    }
    v.esquema = adjuntos.value(c);
    // the table must exist in the other file
    auto nombres = lista.tablas.find(v.esquema);
    if (nombres == lista.tablas.end()) {
      QHash<QString, QString> leidos;
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table','view')").arg(v.esquema).toUtf8().constData(), -1, &st, nullptr);
      while (st && sqlite3_step(st) == SQLITE_ROW) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        leidos.insert(PlegarAscii(n), n);
      }
      sqlite3_finalize(st);
      nombres = lista.tablas.insert(v.esquema, leidos);
    }
    // found as NOCASE finds it
    const auto n = nombres->constFind(PlegarAscii(origen));
    const bool existe = n != nombres->constEnd();
    if (existe) v.origen = *n;
    if (!existe) throw ErrorJet(3011, QString(kvx::db::textos::ObjetoNoEncontrado).arg(origen));
  }
  vinculos.push_back(v);
  invalidar();
  if (guardar && !soloLectura) {
    asegurarMetadatos();
    ejecutarSqlite(QStringLiteral("INSERT OR REPLACE INTO %1 (Nombre, Conexion, Origen) VALUES (?, ?, ?)").arg(kTablaVinculos),
                   {nombreLocal, conexion, origenDado});
  }
}

// ---------------------------------------------------------------------------
// CBaseDatos
// ---------------------------------------------------------------------------

CBaseDatos::CBaseDatos() : impl_(std::make_unique<Impl>()) {}
CBaseDatos::~CBaseDatos() = default;

void CBaseDatos::Abrir(const QString& archivo, const QString& /*password: SQLite files carry none*/, bool soloLectura, bool crear) {
  Cerrar();
  QFileInfo fi(archivo);
  if (!fi.exists() && !crear) throw ErrorJet(3024, QString(kvx::db::textos::ArchivoNoEncontrado).arg(archivo));
  if (!fi.absoluteDir().exists()) throw ErrorJet(3044, QStringLiteral("'%1' no es una ruta válida.").arg(fi.absolutePath()));
  int flags = soloLectura ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | (crear ? SQLITE_OPEN_CREATE : 0));
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(fi.absoluteFilePath()).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    ErrorJet e = ErrorDeSqlite(db, rc, archivo);
    sqlite3_close_v2(db);
    if ((rc & 0xff) == SQLITE_CANTOPEN) throw ErrorJet(3051, QStringLiteral("No se puede abrir el archivo '%1'.").arg(archivo));
    throw e;
  }
  AbrirSobre(db, archivo, soloLectura);
}

void CBaseDatos::Abrir(std::unique_ptr<Revisada> revisada) {
  if (!revisada || !revisada->db_) throw ErrorJet(3420, QString(kvx::db::textos::ObjetoNoValido));
  Cerrar();
  sqlite3* db = std::exchange(revisada->db_, nullptr);
  // the look's setting for its check goes: the rows' rules hold again
  sqlite3_exec(db, "PRAGMA ignore_check_constraints = 0", nullptr, nullptr, nullptr);
  AbrirSobre(db, revisada->archivo_, false);
}

CBaseDatos::Revisada::~Revisada() {
  if (db_) sqlite3_close_v2(db_);
}

void CBaseDatos::AbrirSobre(sqlite3* db, const QString& archivo, bool soloLectura) {
  const QFileInfo fi(archivo);
  int rc = SQLITE_OK;
  sqlite3_busy_timeout(db, 3000);
  sqlite3_extended_result_codes(db, 1);
  // a name in double quotes is always a name: an unknown field must fail
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  RegistrarFunciones(db);
  RegistrarModuloDbf(db);
  // a file that is no database answers here
  rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    ErrorJet e = ErrorDeSqlite(db, rc, archivo);
    sqlite3_close_v2(db);
    throw e;
  }
  impl_->db = db;
  impl_->archivo = fi.absoluteFilePath();
  impl_->soloLectura = soloLectura;
  {
    impl_->canonico = Canonico(archivo);
    QMutexLocker lk(&MutexAbiertas());
    Abiertas()[impl_->canonico]++;
  }
  if (!soloLectura) {
    impl_->revisarDefiniciones();
  }
  // a stop between the database's commit and its dBase files' swap: finished
  // before the links look at the files (and remove copies left by others)
  impl_->terminarPendientes();
  // the links kept in the file
  if (impl_->tabla(kTablaVinculos)) {
    std::vector<std::array<QString, 3>> lista;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("SELECT Nombre, Conexion, Origen FROM %1").arg(kTablaVinculos).toUtf8().constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      std::array<QString, 3> x;
      for (int i = 0; i < 3; ++i) x[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
      lista.push_back(x);
    }
    sqlite3_finalize(st);
    impl_->listados = std::make_unique<Impl::Listados>();
    auto olvidar = qScopeGuard([&] { impl_->listados.reset(); });
    const UnaLecturaPorCarpeta unaLectura;
    // The dBase links that follow each other are made under one savepoint:
    // each alone wrote and committed the connection's temporary schema. The
    // others may attach a file, which SQLite does only outside a transaction.
    bool enGrupo = false;
    auto cerrarGrupo = [&] {
      if (enGrupo) sqlite3_exec(db, "RELEASE kvx_enlaces", nullptr, nullptr, nullptr);
      enGrupo = false;
    };
    for (auto& x : lista) {
      const bool dbase = x[1].section(';', 0, 0).trimmed().startsWith(QLatin1String("dBase"), Qt::CaseInsensitive);
      if (!dbase) cerrarGrupo();
      else if (!enGrupo) enGrupo = sqlite3_exec(db, "SAVEPOINT kvx_enlaces", nullptr, nullptr, nullptr) == SQLITE_OK;
      try {
        impl_->vincular(x[0], x[1], x[2], false);
      } catch (const ErrorJet&) {
        // a link whose file is gone stays listed and fails when it is used
      }
    }
    cerrarGrupo();
  }
}

void CBaseDatos::Cerrar() {
  if (impl_) impl_->cerrar();
}
bool CBaseDatos::EstaAbierta() const { return impl_ && impl_->db; }
QString CBaseDatos::Archivo() const { return impl_ ? impl_->archivo : QString(); }
sqlite3* CBaseDatos::Handle() const {
  AsentarLecturas();  // whoever takes the handle may write through it
  return impl_ ? impl_->db : nullptr;
}

static void ExigirAbierta(const CBaseDatos::Impl* i) {
  if (!i || !i->db) throw ErrorJet(3420, QString(kvx::db::textos::ObjetoNoValido));
}

RecordsetPtr CBaseDatos::AbrirRecordset(const QString& sql, int tipo, const QVariantList& parametros) {
  ExigirAbierta(impl_.get());
  return CrearRecordset(impl_.get(), sql, tipo, parametros);
}

long CBaseDatos::Ejecutar(const QString& sql, const QVariantList& parametros) {
  ExigirAbierta(impl_.get());
  auto t = impl_->traducir(sql, false);
  switch (t->clase) {
    case sql::Traduccion::Definicion:
      impl_->ejecutarDdl(t->ddl);
      return 0;
    case sql::Traduccion::Consulta:
      throw ErrorJet(3065, QString(kvx::db::textos::NoSeEjecutaUnaSeleccion));
    case sql::Traduccion::Accion:
      break;
  }
  return impl_->ejecutarSqlite(t->sql, parametros, t->parametrosTexto);
}

void CBaseDatos::VincularTabla(const QString& nombreLocal, const QString& conexion, const QString& nombreOrigen) {
  ExigirAbierta(impl_.get());
  impl_->vincular(nombreLocal, conexion, nombreOrigen, true);
}

QByteArray CBaseDatos::HuellaDefiniciones() const {
  ExigirAbierta(impl_.get());
  QCryptographicHash huella(QCryptographicHash::Sha1);
  // By kind and name, without root pages: a compaction writes every table
  // before the indexes and gives each its pages anew, and keeps the statements.
  sqlite3_stmt* st = impl_->preparar("SELECT type, name, tbl_name, sql FROM main.sqlite_master ORDER BY type, name");
  while (sqlite3_step(st) == SQLITE_ROW) {
    const char* tabla = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    if (tabla && EsTablaPropia(tabla)) continue;
    for (int i = 0; i < 4; ++i) {
      const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      huella.addData(QByteArrayView(texto, texto ? sqlite3_column_bytes(st, i) : 0));
      huella.addData(QByteArrayView(i < 3 ? "\x1f" : "\x1e", 1));
    }
  }
  sqlite3_reset(st);
  return huella.result().toHex();
}

QString CBaseDatos::Propiedad(const QString& nombre) const {
  ExigirAbierta(impl_.get());
  QString valor;
  sqlite3_stmt* st = nullptr;
  const QByteArray q = QStringLiteral("SELECT Valor FROM main.%1 WHERE Tabla = '' AND Campo = '' AND Propiedad = ?").arg(kTablaPropiedades).toUtf8();
  // a file without the table of properties has none
  if (sqlite3_prepare_v2(impl_->db, q.constData(), -1, &st, nullptr) == SQLITE_OK) {
    Ligar(st, 1, nombre);
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  return valor;
}

void CBaseDatos::FijarPropiedad(const QString& nombre, const QString& valor) {
  ExigirAbierta(impl_.get());
  impl_->asegurarMetadatos();
  impl_->ejecutarSqlite(QStringLiteral("INSERT OR REPLACE INTO main.%1 (Tabla, Campo, Propiedad, Valor) VALUES ('', '', ?, ?)").arg(kTablaPropiedades),
                        {nombre, valor});
}

bool CBaseDatos::VinculoVigente(const QString& nombreLocal, const QString& conexion, const QString& nombreOrigen) const {
  if (!impl_ || !impl_->db) return false;
  const Vinculo* v = impl_->vinculo(nombreLocal);
  const QString origen = nombreOrigen.isEmpty() ? nombreLocal : nombreOrigen;
  return v && v->conexion == conexion && v->origen.compare(origen, Qt::CaseInsensitive) == 0;
}

void CBaseDatos::BeginTrans() {
  ExigirAbierta(impl_.get());
  if (impl_->nivel == 0) impl_->ejecutarSqlite("BEGIN");
  else impl_->ejecutarSqlite(QStringLiteral("SAVEPOINT kvx_nivel%1").arg(impl_->nivel));
  impl_->nivel++;
}
void CBaseDatos::CommitTrans() {
  ExigirAbierta(impl_.get());
  if (impl_->nivel == 0)
    throw ErrorJet(3034, QString(kvx::db::textos::TransaccionNoEmpezada));
  if (impl_->nivel == 1) impl_->confirmar();
  else impl_->ejecutarSqlite(QStringLiteral("RELEASE kvx_nivel%1").arg(impl_->nivel - 1));
  impl_->nivel--;
}
void CBaseDatos::Rollback() {
  ExigirAbierta(impl_.get());
  if (impl_->nivel == 0)
    throw ErrorJet(3034, QString(kvx::db::textos::TransaccionNoEmpezada));
  if (sqlite3_get_autocommit(impl_->db)) {
    // SQLite already undid the whole transaction (a full disk, an I/O error):
    // nothing is left to undo, and the caller's levels unwind as usual
    impl_->nivel--;
    impl_->invalidar();
    return;
  }
  if (impl_->nivel == 1) {
    impl_->ejecutarSqlite("ROLLBACK");
  } else {
    QString sp = QStringLiteral("kvx_nivel%1").arg(impl_->nivel - 1);
    impl_->ejecutarSqlite("ROLLBACK TO " + sp);
    impl_->ejecutarSqlite("RELEASE " + sp);
  }
  impl_->nivel--;
  impl_->invalidar();  // a definition made inside may be gone
}
int CBaseDatos::NivelTransaccion() const { return impl_ ? impl_->nivel : 0; }

// ---------------------------------------------------------------------------
// Table collection
// ---------------------------------------------------------------------------

QStringList CTableDefs::Nombres() const {
  ExigirAbierta(base_->impl());
  QStringList r;
  sqlite3_stmt* st = base_->impl()->preparar("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid");
  while (sqlite3_step(st) == SQLITE_ROW) {
    QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (EsTablaPropia(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))) continue;
    r << n;
  }
  sqlite3_reset(st);
  for (auto& v : base_->impl()->vinculos) r << v.nombre;
  return r;
}
std::vector<CTableDef> CTableDefs::Encabezados() const {
  ExigirAbierta(base_->impl());
  std::vector<CTableDef> lista;
  for (const QString& n : Nombres()) {
    CTableDef d(n);
    // as Item gives them: a link answers for its name first
    if (const Vinculo* v = base_->impl()->vinculo(n)) {
      d.Name = v->nombre;
      d.Attributes = dbAttachedTable;
      d.Connect = v->conexion;
      d.SourceTableName = v->origen;
    }
    if (d.Name.startsWith("MSys", Qt::CaseInsensitive)) d.Attributes |= dbSystemObject;
    lista.push_back(std::move(d));
  }
  return lista;
}
int CTableDefs::Count() const { return Nombres().size(); }
CTableDef CTableDefs::Item(int i) const {
  QStringList n = Nombres();
  if (i < 0 || i >= n.size()) throw ErrorJet(3265, QStringLiteral("Elemento no encontrado en esta colección."));
  return Item(n[i]);
}
CTableDef CTableDefs::Item(const QString& name) const {
  ExigirAbierta(base_->impl());
  if (!Existe(name)) throw ErrorJet(3265, QString(kvx::db::textos::ElementoNoEncontrado).arg(name));
  CTableDef d = base_->impl()->leerTableDef(name);
  if (d.Name.startsWith("MSys", Qt::CaseInsensitive)) d.Attributes |= dbSystemObject;
  return d;
}
bool CTableDefs::Existe(const QString& name) const {
  ExigirAbierta(base_->impl());
  for (auto& n : Nombres())
    if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}
void CTableDefs::Append(const CTableDef& def) {
  AsentarLecturas();
  ExigirAbierta(base_->impl());
  if (Existe(def.Name)) throw ErrorJet(3012, QString(kvx::db::textos::ObjetoYaExiste).arg(def.Name));
  if (!def.Connect.isEmpty()) {
    base_->VincularTabla(def.Name, def.Connect, def.SourceTableName);
    return;
  }
  auto i = base_->impl();
  bool propia = i->nivel == 0;
  if (propia) i->ejecutarSqlite("SAVEPOINT kvx_anexar");
  try {
    i->crearTabla(def, def.Name);
    if (propia) i->ejecutarSqlite("RELEASE kvx_anexar");
  } catch (...) {
    if (propia) sqlite3_exec(i->db, "ROLLBACK TO kvx_anexar; RELEASE kvx_anexar", nullptr, nullptr, nullptr);
    i->invalidar();
    throw;
  }
  i->invalidar();
}
void CTableDefs::Delete(const QString& name) {
  ExigirAbierta(base_->impl());
  sql::Ddl d;
  d.clase = sql::Ddl::QuitarTabla;
  d.tabla = name;
  base_->impl()->ejecutarDdl(d);
}
void CTableDefs::Refresh() {
  if (base_->impl()) base_->impl()->invalidar();
}

// ---------------------------------------------------------------------------
// Compaction
// ---------------------------------------------------------------------------

namespace interno {
void FijarInterrupcionCompactacion(std::function<void(const QString&)> f) { InterrupcionCompactacion() = std::move(f); }
}  // namespace interno

namespace {
// A connection reads its whole file through a mapping, without a copy of each page.
void Mapear(sqlite3* db, qint64 tamano) {
  sqlite3_exec(db, ("PRAGMA mmap_size = " + QByteArray::number(tamano + (1 << 20))).constData(), nullptr, nullptr, nullptr);
}

// One integer answered by a statement, or the engine's error in `error`.
bool UnEntero(sqlite3* db, const QByteArray& sql, qint64& valor, QString& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) valor = sqlite3_column_int64(st, 0);
  }
  if (rc != SQLITE_ROW) error = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(st);
  return rc == SQLITE_ROW;
}

// The condition of a partial index, from its CREATE INDEX: what follows the
// column list's closing parenthesis and WHERE; empty for a whole index.
QString CondicionParcial(const QString& sql) {
  int i = sql.indexOf('(');
  if (i < 0) return {};
  int nivel = 0;
  QChar comilla;
  for (; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (!comilla.isNull()) {
      if (c == comilla) comilla = QChar();
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
      comilla = c == '[' ? QChar(']') : c;
    } else if (c == '(') {
      ++nivel;
    } else if (c == ')' && --nivel == 0) {
      break;
    }
  }
  const QString resto = sql.mid(i + 1).trimmed();
  if (!resto.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive)) return {};
  return resto.mid(5).trimmed();
}

// Whether the compacted copy is whole: "ok" or what is wrong with it. It is
// to replace the user's file, so it gets SQLite's own quick_check, every page
// and every record: each b-tree's pages and cells, each overflow chain
// followed, every page used exactly once, every NOT NULL column of every row.
// Two things quick_check does not look at are added, each cheap beside it:
// the file holds exactly its pages and no free one (what VACUUM INTO writes),
// and every index holds as many entries as its table has rows.
QString RevisarCopia(sqlite3* dc, qint64 tamanoArchivo) {
  // the engine's own English goes to the log, the cause in Spanish to the user
  auto danada = [](const QString& delMotor) {
    qWarning("KVX: copia compactada: %s", qUtf8Printable(delMotor));
    return QStringLiteral("su contenido no tiene la estructura de una base de datos");
  };
  QString error;
  qint64 tamanoPagina = 0, paginas = 0, libres = 0;
  if (!UnEntero(dc, "PRAGMA page_size", tamanoPagina, error) || !UnEntero(dc, "PRAGMA page_count", paginas, error) ||
      !UnEntero(dc, "PRAGMA freelist_count", libres, error))
    return danada(error);
  if (paginas * tamanoPagina != tamanoArchivo)
    return QStringLiteral("el archivo tiene %1 bytes y sus páginas ocupan %2").arg(tamanoArchivo).arg(paginas * tamanoPagina);
  if (libres != 0) return QStringLiteral("tiene %1 páginas libres").arg(libres);
  sqlite3_exec(dc, "BEGIN", nullptr, nullptr, nullptr);  // one read for the whole walk
  auto terminar = qScopeGuard([&] { sqlite3_exec(dc, "COMMIT", nullptr, nullptr, nullptr); });
  {
    sqlite3_stmt* qc = nullptr;
    int r = sqlite3_prepare_v2(dc, "PRAGMA quick_check(1)", -1, &qc, nullptr);
    if (r == SQLITE_OK) r = sqlite3_step(qc);
    const QString hallado = r == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(qc, 0)))
                                            : QString::fromUtf8(sqlite3_errmsg(dc));
    sqlite3_finalize(qc);
    if (hallado != QLatin1String("ok")) return danada(hallado.left(200));
  }
  // every b-tree the schema names (views, triggers and virtual tables have
  // none); reading the schema whole reads its own b-tree
  struct Arbol {
    bool tabla;
    QString nombre, deTabla, condicion;
  };
  QList<Arbol> arboles;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(dc, "SELECT type = 'table', name, tbl_name, sql FROM sqlite_schema WHERE rootpage > 0 AND type IN ('table', 'index')",
                              -1, &st, nullptr);
  auto texto = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const bool tabla = sqlite3_column_int(st, 0) != 0;
    arboles.append({tabla, texto(1), texto(2), tabla || sqlite3_column_type(st, 3) == SQLITE_NULL ? QString() : CondicionParcial(texto(3))});
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return danada(QString::fromUtf8(sqlite3_errmsg(dc)));
  // Each b-tree's count, a few hundred at a time in one statement (compiling
  // one statement per b-tree cost more than the walk on a small file). An
  // index is named with INDEXED BY and a WHERE, which keeps SQLite from its
  // bare count of a table: that one walks the smallest index in place of the
  // one named.
  QList<qint64> cuentas;
  for (qsizetype desde = 0; desde < arboles.size(); desde += 200) {
    QStringList partes;
    for (qsizetype i = desde; i < std::min(arboles.size(), desde + 200); ++i) {
      const Arbol& a = arboles[i];
      partes << (a.tabla ? QStringLiteral("(SELECT count(*) FROM %1 NOT INDEXED)").arg(Citar(a.nombre))
                         : QStringLiteral("(SELECT count(*) FROM %1 INDEXED BY %2 WHERE %3)")
                               .arg(Citar(a.deTabla), Citar(a.nombre), a.condicion.isEmpty() ? QStringLiteral("1") : "(" + a.condicion + ")"));
    }
    const QByteArray sql = ("SELECT " + partes.join(", ")).toUtf8();
    st = nullptr;
    rc = sqlite3_prepare_v2(dc, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(st); ++i) cuentas << sqlite3_column_int64(st, i);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return danada(QString::fromUtf8(sqlite3_errmsg(dc)));
  }
  QHash<QString, qint64> filas;  // SQLite's names are the same in any case
  for (qsizetype i = 0; i < arboles.size(); ++i)
    if (arboles[i].tabla) filas.insert(arboles[i].nombre.toLower(), cuentas[i]);
  for (qsizetype i = 0; i < arboles.size(); ++i) {
    const Arbol& a = arboles[i];
    if (a.tabla || !a.condicion.isEmpty()) continue;  // a partial index holds only some rows
    const qint64 deLaTabla = filas.value(a.deTabla.toLower(), -1);
    if (cuentas[i] != deLaTabla)
      return QStringLiteral("el índice %1 tiene %2 entradas y la tabla %3 %4 filas").arg(a.nombre).arg(cuentas[i]).arg(a.deTabla).arg(deLaTabla);
  }
  return QStringLiteral("ok");
}
}  // namespace

namespace {
// What SQLite's quick_check finds wrong in a file: empty when it finds
// nothing. The compaction asks it of the original when the copy is refused,
// since VACUUM INTO carries a damaged record of the original into the copy.
QString DanioDelArchivo(const QString& archivo) {
  sqlite3* db = nullptr;
  QString hallado;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    RegistrarFunciones(db);  // a file of an earlier build still names JETTEXT
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    hallado = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                               : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
  } else {
    hallado = QString::fromUtf8(sqlite3_errmsg(db));
  }
  sqlite3_close_v2(db);
  return hallado == QLatin1String("ok") ? QString() : hallado;
}
}  // namespace

bool GuardarEnDisco(const QString& ruta) {
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void CBaseDatos::CompactarBase(const QString& origen, const QString& destino) {
  QFileInfo fo(origen);
  if (!fo.exists()) throw ErrorJet(3024, QString(kvx::db::textos::ArchivoNoEncontrado).arg(origen));
  QString final = destino.isEmpty() ? origen : destino;
  QFileInfo ff(final);
  bool enSuLugar = Canonico(final) == Canonico(origen);
  if (!enSuLugar && ff.exists()) throw ErrorJet(3204, QStringLiteral("La base de datos '%1' ya existe.").arg(final));
  {
    QMutexLocker lk(&MutexAbiertas());
    if (Abiertas().value(Canonico(origen)) > 0)
      throw ErrorJet(3356, QStringLiteral("La base de datos '%1' está abierta; ciérrela antes de compactarla.").arg(origen));
  }
  // the copy lies beside its final place, so the rename stays in one file system
  QString copia = ff.absoluteFilePath() + ".compactando";
  QFile::remove(copia);  // left by an interrupted run: the original is still whole
  auto borrarCopia = [&] { QFile::remove(copia); };

  // A read-write connection, though it writes nothing to the original: from
  // one SQLite hands the records to the copy whole, from a read-only one it
  // rebuilds them column by column, at twice the time on a large file. Its
  // first read also rolls back a journal left by an interrupted save, so the
  // copy holds what was last committed.
  sqlite3* db = nullptr;
  const QByteArray o8 = QFile::encodeName(fo.absoluteFilePath());
  int rc = sqlite3_open_v2(o8.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 3000);
    RegistrarFunciones(db);  // a file of an earlier build still names JETTEXT
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    ErrorJet e = ErrorDeSqlite(db, rc, origen);
    sqlite3_close_v2(db);
    throw e;
  }
  // The copy takes the connection's sync level: it is written without
  // waiting for the disk, and synced once below, before it replaces anything.
  sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  Mapear(db, fo.size());
  sqlite3_stmt* st = nullptr;
  const QByteArray c8 = QFile::encodeName(copia);
  rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(st, 1, c8.constData(), c8.size(), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) {
    ErrorJet e = ErrorDeSqlite(db, rc, origen);
    sqlite3_close_v2(db);
    borrarCopia();
    throw e;
  }
  sqlite3_close_v2(db);

  int fd = -1;
  try {
    // the disk starts taking the copy while the check reads it
    fd = ::open(c8.constData(), O_RDONLY);
#ifdef __linux__
    if (fd >= 0) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    if (InterrupcionCompactacion()) InterrupcionCompactacion()(copia);
    // The copy must be whole before it takes the original's place (see
    // RevisarCopia). Its pages are still in the system's cache: mapped, they
    // are read without being copied again.
    sqlite3* dc = nullptr;
    rc = sqlite3_open_v2(c8.constData(), &dc, SQLITE_OPEN_READONLY, nullptr);
    QString resultado;
    if (rc == SQLITE_OK) {
      RegistrarFunciones(dc);  // an index of an earlier build may name its collation
      const qint64 tamano = QFileInfo(copia).size();
      Mapear(dc, tamano);
      resultado = RevisarCopia(dc, tamano);
    } else {
      resultado = QString::fromUtf8(sqlite3_errstr(rc));
    }
    sqlite3_close_v2(dc);
    if (resultado != "ok") {
      // A record damaged in the original reaches the copy whole: the damage is
      // then the original's, and the message says so.
      const QString delOriginal = DanioDelArchivo(fo.absoluteFilePath());
      if (!delOriginal.isEmpty()) {
        qWarning("KVX: base a compactar: %s", qUtf8Printable(delOriginal));
        throw ErrorJet(3049, QStringLiteral("No se puede compactar '%1': esa base de datos está dañada (su contenido no "
                                            "tiene la estructura de una base de datos) y su copia compactada llevaría el "
                                            "mismo daño. La base de datos no se ha modificado; restáurela desde una copia "
                                            "de seguridad.")
                                 .arg(origen));
      }
      throw ErrorJet(3049, QStringLiteral("No se puede compactar '%1': la copia compactada está dañada (%2). La base original no se ha modificado.").arg(origen, resultado));
    }
    // on disk before the rename, then the rename itself
    if (fd < 0 || ::fsync(fd) != 0)
      throw ErrorJet(3049, QStringLiteral("No se puede compactar '%1': la copia compactada no se pudo guardar en el disco. La base original no se ha modificado.").arg(origen));
    ::close(fd);
    fd = -1;
    if (::rename(c8.constData(), QFile::encodeName(ff.absoluteFilePath()).constData()) != 0)
      throw ErrorJet(3049, QStringLiteral("No se puede reemplazar '%1' por la copia compactada.").arg(final));
    GuardarEnDisco(ff.absolutePath());
  } catch (...) {
    if (fd >= 0) ::close(fd);
    borrarCopia();
    throw;
  }
}

namespace {
// The cause of an unusable file in a Spanish sentence; the engine's own
// English goes only to the log.
QString CausaDelMotor(int rc, const QString& delMotor) {
  qWarning("KVX: %s", qUtf8Printable(delMotor));
  switch (rc & 0xff) {
    case SQLITE_CORRUPT: return QStringLiteral("está dañado: su contenido no tiene la estructura de una base de datos");
    case SQLITE_NOTADB: return QStringLiteral("no es una base de datos");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("está en uso por otro programa");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("no hay permiso para leerlo");
    case SQLITE_CANTOPEN: return QStringLiteral("no se puede abrir");
    case SQLITE_IOERR: return QStringLiteral("no se puede leer del disco");
    case SQLITE_NOMEM: return QStringLiteral("no hay memoria suficiente para revisarlo");
    default: return QStringLiteral("está dañado: el motor de base de datos no puede leerlo");
  }
}
}  // namespace

namespace {
// The look of RevisarArchivo; with `conservar`, made on a connection that can
// write, handed back through it when the file passes.
QString Revisar(const QString& archivo, const std::vector<CBaseDatos::TablaExigida>& tablas, sqlite3** conservar) {
  const QFileInfo fi(archivo);
  if (!fi.exists()) return QStringLiteral("no existe");
  if (!fi.isFile()) return QStringLiteral("no es un archivo");
  if (fi.size() == 0) return QStringLiteral("está vacío (0 bytes)");
  sqlite3* db = nullptr;
  auto cerrar = qScopeGuard([&] { sqlite3_close_v2(db); });
  int rc = SQLITE_CANTOPEN;
  if (conservar) {
    rc = sqlite3_open_v2(QFile::encodeName(fi.absoluteFilePath()).constData(), &db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // a file the system lets only be read: the read-only look, not kept
    if (rc != SQLITE_OK || sqlite3_db_readonly(db, "main") != 0) {
      sqlite3_close_v2(db);
      db = nullptr;
      conservar = nullptr;
      rc = SQLITE_CANTOPEN;
    } else {
      // the same check as on a read-only connection, which does not evaluate
      // the rows' CHECK rules (on this connection they cost about half again)
      sqlite3_exec(db, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr);
    }
  }
  if (!conservar) rc = sqlite3_open_v2(QFile::encodeName(fi.absoluteFilePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) return CausaDelMotor(rc, QString::fromUtf8(sqlite3_errstr(rc)));
  sqlite3_busy_timeout(db, 3000);
  sqlite3_extended_result_codes(db, 1);
  RegistrarFunciones(db);  // a file of an earlier build still names JETTEXT
  // (on the connection that can write, this first read rolls back a journal
  // left by an interrupted save, as the opening for writing below does)
  rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  // A journal left by an interrupted save is rolled back by the first opening
  // for writing, which a look without writing cannot do: that opening is made
  // here, and the look goes on over what it left. A file that cannot be opened
  // for writing is taken as it comes (its own check refuses it).
  if (rc == SQLITE_READONLY_ROLLBACK || rc == SQLITE_READONLY_RECOVERY) {
    conservar = nullptr;  // only a read-only connection answers this
    sqlite3_close_v2(db);
    db = nullptr;
    sqlite3* w = nullptr;
    int rw = sqlite3_open_v2(QFile::encodeName(fi.absoluteFilePath()).constData(), &w, SQLITE_OPEN_READWRITE, nullptr);
    if (rw == SQLITE_OK) {
      sqlite3_busy_timeout(w, 3000);
      rw = sqlite3_exec(w, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(w);
    if (rw != SQLITE_OK) return {};
    rc = sqlite3_open_v2(QFile::encodeName(fi.absoluteFilePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) return CausaDelMotor(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_busy_timeout(db, 3000);
    sqlite3_extended_result_codes(db, 1);
    RegistrarFunciones(db);
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_READONLY_ROLLBACK || rc == SQLITE_READONLY_RECOVERY) return {};
  }
  if ((rc & 0xff) == SQLITE_NOTADB) return QStringLiteral("no es una base de datos");
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return QStringLiteral("está en uso por otro programa");
  if (rc != SQLITE_OK) return CausaDelMotor(rc, QString::fromUtf8(sqlite3_errmsg(db)));
  // quick_check reads every page (no index-to-table match, the slow half)
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
  QString resultado;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else resultado = QString::fromUtf8(sqlite3_errmsg(db));
  } else {
    resultado = QString::fromUtf8(sqlite3_errmsg(db));
  }
  sqlite3_finalize(st);
  if (resultado != QLatin1String("ok")) return CausaDelMotor(SQLITE_CORRUPT, resultado.left(200));
  // the file's tables read once (a statement per name scanned the schema
  // for each of the catalog's 39), matched without regard to case
  QSet<QString> hay;
  st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type = 'table'", -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    hay.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return CausaDelMotor(rc, QString::fromUtf8(sqlite3_errmsg(db)));
  QStringList faltan;
  for (const CBaseDatos::TablaExigida& t : tablas)
    if (!hay.contains(t.nombre.toLower())) faltan << t.nombre;
  {
    // the tables' names alone do not make the file ours: their columns must be there too
    for (const CBaseDatos::TablaExigida& t : tablas) {
      if (t.columnas.isEmpty() || faltan.contains(t.nombre)) continue;
      QSet<QString> columnas;
      st = nullptr;
      rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &st, nullptr);
      if (rc == SQLITE_OK) {
        const QByteArray nombre = t.nombre.toUtf8();
        sqlite3_bind_text(st, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
      }
      while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        columnas.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
        rc = SQLITE_OK;
      }
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) return CausaDelMotor(rc, QString::fromUtf8(sqlite3_errmsg(db)));
      QStringList sinColumna;
      for (const QString& c : t.columnas)
        if (!columnas.contains(c.toLower())) sinColumna << c;
      if (!sinColumna.isEmpty())
        return QStringLiteral("no es una base de datos de este programa (su tabla %1 no tiene %2 %3)")
            .arg(t.nombre, sinColumna.size() == 1 ? QStringLiteral("la columna") : QStringLiteral("las columnas"),
                 sinColumna.join(QStringLiteral(", ")));
    }
  }
  if (faltan.isEmpty()) {
    if (conservar) *conservar = std::exchange(db, nullptr);
    return {};
  }
  if (size_t(faltan.size()) == tablas.size()) return QStringLiteral("no es una base de datos de este programa (no tiene ninguna de sus tablas)");
  QStringList lista = faltan.mid(0, 5);
  if (faltan.size() > 5) lista << QStringLiteral("y %1 más").arg(faltan.size() - 5);
  return QStringLiteral("le faltan tablas (%1)").arg(lista.join(", "));
}
}  // namespace

namespace {
std::vector<CBaseDatos::TablaExigida> SoloNombres(const QStringList& tablas) {
  std::vector<CBaseDatos::TablaExigida> r;
  r.reserve(size_t(tablas.size()));
  for (const QString& t : tablas) r.push_back({t, {}});
  return r;
}
}  // namespace

QString CBaseDatos::RevisarArchivo(const QString& archivo, const QStringList& tablas) {
  return Revisar(archivo, SoloNombres(tablas), nullptr);
}

QString CBaseDatos::RevisarArchivo(const QString& archivo, const QStringList& tablas,
                                   std::unique_ptr<Revisada>& conservada) {
  return RevisarArchivoConColumnas(archivo, SoloNombres(tablas), conservada);
}

QString CBaseDatos::RevisarArchivoConColumnas(const QString& archivo, const std::vector<TablaExigida>& tablas,
                                              std::unique_ptr<Revisada>& conservada) {
  conservada.reset();
  sqlite3* db = nullptr;
  const QString causa = Revisar(archivo, tablas, &db);
  if (db) conservada.reset(new Revisada(db, QFileInfo(archivo).absoluteFilePath()));
  return causa;
}

// ---------------------------------------------------------------------------
// Reports and settings
// ---------------------------------------------------------------------------

void CBaseDatos::InstalarImpresor(ImpresorReportes impresor) { Impresor() = std::move(impresor); }

int CBaseDatos::ImprimirReporte(kvx::report::CReporte& reporte) {
  if (!Impresor()) return 20599;  // no report engine installed
  return Impresor()(*this, reporte);
}

QString CBaseDatos::ClaveBaseUsuario() {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KVX"), QStringLiteral("KVX"));
  return s.value(QStringLiteral("baseDatos/claveUsuario"), QStringLiteral("JelfoRumBiqA")).toString();
}

}  // namespace kvx::db
