#pragma once
// The connection class every window and module uses to reach its databases.
// It speaks Jet SQL (translated to SQLite), hands out DAO-style recordsets,
// holds table definitions and linked tables. Qt Core and SQLite only: no widgets here.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kvx::report {
class CReporte;  // the report control, owned by the report engine
}

namespace kvx::db {

// DAO type codes, kept as the engine numbers them.
enum TipoDao : int {
  dbBoolean = 1,
  dbInteger = 3,
  dbLong = 4,
  dbDouble = 7,
  dbDate = 8,
  dbText = 10,
  dbMemo = 12,
};

// Recordset types as the callers pass them (omitted = updatable default).
enum TipoRecordset : int {
  dbOpenDefault = 0,
  dbOpenDynaset = 2,
  dbOpenSnapshot = 4,
  dbOpenForwardOnly = 8,  // read once from first to last
};

// Field and table attribute bits.
enum AtributosCampo : int {
  dbFixedField = 0x1,
  dbVariableField = 0x2,
  dbAutoIncrField = 0x10,
};
enum AtributosTabla : long {
  dbAttachedTable = 0x40000000,  // linked table of another Jet-style database
  dbAttachedODBC = 0x20000000,
  dbSystemObject = static_cast<long>(0x80000002),
};

// Edit modes of a recordset.
enum ModoEdicion : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// Test hook of the compaction: called with the compacted copy's path after
// the copy is written and before it is checked and renamed into place.
namespace interno {
void FijarInterrupcionCompactacion(std::function<void(const QString&)> f);
}

// An engine error with Jet's number where one applies (3012 object exists,
// 3021 no current record, 3022 duplicate key, 3045/3356 database in use,
// 3078 table not found); other engine errors keep SQLite's text.
class ErrorJet : public std::runtime_error {
 public:
  ErrorJet(int numero, const QString& descripcion);
  int Number() const { return numero_; }
  const QString& Description() const { return descripcion_; }

 private:
  int numero_;
  QString descripcion_;
};

class CRecordset;
using RecordsetPtr = std::shared_ptr<CRecordset>;
class CSentencia;

// One column of a recordset, or of a table definition.
class CField {
 public:
  QString Name;
  int Type = dbText;   // DAO type code, also for query columns
  int Size = 0;        // Text(n) size; 0 where the type has none
  long Attributes = dbVariableField;
  bool Required = false;
  bool AllowZeroLength = false;
  QString DefaultValue;  // as Jet shows it ("0", "\"\"", "No", "Now()")
  QString SourceTable;   // owning table for recordset fields, empty when computed
  QString SourceField;
};

class CIndex {
 public:
  QString Name;
  QStringList Fields;  // key order; a leading '-' is a descending field
  bool Primary = false;
  bool Unique = false;
  bool Required = false;
  bool IgnoreNulls = false;
  bool Clustered = false;
};

class CTableDef {
 public:
  explicit CTableDef(QString name = {}) : Name(std::move(name)) {}
  QString Name;
  long Attributes = 0;       // dbAttachedTable for linked tables
  QString Connect;           // ";DATABASE=..." or "dBase III;DATABASE=<folder>"
  QString SourceTableName;   // name in the linked file
  std::vector<CField> Fields;
  std::vector<CIndex> Indexes;

  CField CreateField(const QString& name, int type, int size = 0) const;
  CIndex CreateIndex(const QString& name) const;
  const CField* Campo(const QString& name) const;  // case-insensitive
  const CIndex* Indice(const QString& name) const;
};

class CBaseDatos;

// The database's table collection, in its order of table definitions.
class CTableDefs {
 public:
  explicit CTableDefs(CBaseDatos* base) : base_(base) {}
  int Count() const;
  CTableDef Item(int i) const;
  CTableDef Item(const QString& name) const;  // raises 3265 when absent
  bool Existe(const QString& name) const;
  QStringList Nombres() const;                // every table, local and linked
  // Every table in the collection's order with its name, attributes,
  // connection and source table only (no fields, no indexes): one read of the
  // file's list, for a caller that looks only at names and kinds.
  std::vector<CTableDef> Encabezados() const;
  void Append(const CTableDef& def);          // creates it; raises 3010/3012 when the name exists
  void Delete(const QString& name);
  void Refresh();

 private:
  CBaseDatos* base_;
};

class CBaseDatos {
 public:
  CBaseDatos();
  ~CBaseDatos();
  CBaseDatos(const CBaseDatos&) = delete;
  CBaseDatos& operator=(const CBaseDatos&) = delete;

  // Opens (or, with crear, creates) a database file. SQLite files carry no
  // password: the argument is accepted and ignored. Raises ErrorJet.
  void Abrir(const QString& archivo, const QString& password = {}, bool soloLectura = false,
             bool crear = false);
  void Cerrar();
  bool EstaAbierta() const;
  QString Archivo() const;

  // SQL text (Jet dialect) or a bare table name; values bound in order to '?' marks.
  RecordsetPtr AbrirRecordset(const QString& sql, int tipo = dbOpenDefault,
                              const QVariantList& parametros = {});
  // Runs an action statement (Jet dialect); answers the rows affected.
  long Ejecutar(const QString& sql, const QVariantList& parametros = {});
  // The same statement translated and prepared once, for a caller that runs
  // it again and again with new values (the lines of a file). Raises ErrorJet
  // as Ejecutar does; it must not outlive this connection.
  std::unique_ptr<CSentencia> PrepararAccion(const QString& sql);

  // Links a table of another database under its own (or a given) name.
  // conexion: ";DATABASE=<file>" for a database file, "dBase III;DATABASE=<folder>" for dBase.
  void VincularTabla(const QString& nombreLocal, const QString& conexion,
                     const QString& nombreOrigen = {});
  // Whether the link of that name, as the file keeps it and as it was made
  // again at open, names that connection and source table and answers.
  bool VinculoVigente(const QString& nombreLocal, const QString& conexion,
                      const QString& nombreOrigen = {}) const;

  // The engine's nested transactions on this connection.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  int NivelTransaccion() const;
  void IniciarTransaccion() { BeginTrans(); }
  void ConfirmarTransaccion() { CommitTrans(); }
  void DeshacerTransaccion() { Rollback(); }

  CTableDef CreateTableDef(const QString& name) const { return CTableDef(name); }
  CTableDefs TableDefs() { return CTableDefs(this); }

  // A digest of the definitions the file holds: its tables, indexes and
  // triggers with their statements (the layer's own tables of links and
  // properties left out, as are the links themselves). The same for a file
  // and its compacted copy; another after any definition changed.
  QByteArray HuellaDefiniciones() const;

  // A value the program keeps in the file under a name, beside its tables
  // (as the database's own properties): empty when never set. Fijar raises
  // ErrorJet when the file cannot take it (read-only, locked).
  QString Propiedad(const QString& nombre) const;
  void FijarPropiedad(const QString& nombre, const QString& valor);

  // Compacts a closed database into destino (written beside it, checked,
  // then renamed into place when destino equals origen's final name).
  static void CompactarBase(const QString& origen, const QString& destino);

  // Why a file cannot serve as a database, looked at without changing it: an
  // empty text when it opens read-only, passes SQLite's quick check and holds
  // every table named; otherwise the cause, in Spanish ("está vacío (0
  // bytes)", "no es una base de datos", "está dañado: ...", "no contiene la
  // tabla ..."). A missing file answers "no existe".
  static QString RevisarArchivo(const QString& archivo, const QStringList& tablas = {});
  // The same look made on a connection that can write, kept for Abrir when
  // the file passes (conservada empty otherwise), so that the start-up reads
  // the file's schema once instead of twice. The look is the same check: the
  // rows' CHECK rules are not evaluated during it, as on a read-only
  // connection, and nothing is written (a journal left by an interrupted
  // save is rolled back, as the read-only look also has it done). A file the
  // system lets only be read is looked at read-only and not kept.
  class Revisada;
  static QString RevisarArchivo(const QString& archivo, const QStringList& tablas,
                                std::unique_ptr<Revisada>& conservada);
  // A table a file must hold, with the columns it must have (compared without
  // case; none listed: any).
  struct TablaExigida {
    QString nombre;
    QStringList columnas;
  };
  // The same look, and then that each table has its columns: a file whose
  // tables bear the names but not the columns is not one of this program's
  // ("no es una base de datos de este programa (su tabla Tramites no tiene
  // las columnas Id_Tipo, tra_Final)").
  static QString RevisarArchivoConColumnas(const QString& archivo, const std::vector<TablaExigida>& tablas,
                                           std::unique_ptr<Revisada>& conservada);
  // Opens for writing on the connection a look kept (see above).
  void Abrir(std::unique_ptr<Revisada> revisada);
  // The same for a dBase file: empty when its header matches its fields and
  // the file holds every record the header claims; otherwise the cause, in
  // Spanish ("está vacío (0 bytes)", "el encabezado declara 9 registros y el
  // archivo guarda 3", "tiene dos campos llamados X").
  static QString RevisarArchivoDbf(const QString& archivo);
  // One field of a dBase file's shipped layout: its name, its dBase type
  // ('C', 'N', 'L', ...), width and decimals.
  struct CampoDbfDiseno {
    QString nombre;
    char tipo = 'C';
    int ancho = 0;
    int decimales = 0;
  };
  // The same check, and then that the file's fields are the layout's, in its
  // order: a field renamed, emptied of its name, named with a character that
  // is not ASCII, or of another type or size is the cause ("su campo 2 se
  // llama ARCHIVO2 y debe llamarse archivo").
  static QString RevisarArchivoDbf(const QString& archivo, const std::vector<CampoDbfDiseno>& diseno);

  // Runs a report control set up by the caller through this connection.
  // The report engine (a higher layer) installs itself as the printer; without
  // one the call answers the engine's "not available" code. 0 = success,
  // otherwise a report-engine code (20500 to 20999).
  using ImpresorReportes = std::function<int(CBaseDatos&, kvx::report::CReporte&)>;
  static void InstalarImpresor(ImpresorReportes impresor);
  int ImprimirReporte(kvx::report::CReporte& reporte);

  // The user-database password, a program setting (never logged or shown);
  // the report engine hands it on. SQLite files themselves carry none.
  static QString ClaveBaseUsuario();

  sqlite3* Handle() const;  // for the layer's own modules and benchmarks

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  // What every opening does once the file's connection is there.
  void AbrirSobre(sqlite3* db, const QString& archivo, bool soloLectura);
  std::unique_ptr<Impl> impl_;
};

// A connection a look at a file left open for writing: closed when dropped
// unused.
class CBaseDatos::Revisada {
 public:
  ~Revisada();
  Revisada(const Revisada&) = delete;
  Revisada& operator=(const Revisada&) = delete;
  const QString& Archivo() const { return archivo_; }

 private:
  friend class CBaseDatos;
  Revisada(sqlite3* db, QString archivo) : db_(db), archivo_(std::move(archivo)) {}
  sqlite3* db_;
  QString archivo_;
};

// An action statement of one connection, prepared once (CBaseDatos::PrepararAccion):
// each Ejecutar binds its values in order to the '?' marks and runs it, as
// CBaseDatos::Ejecutar would, without looking its text up again.
class CSentencia {
 public:
  ~CSentencia();
  CSentencia(const CSentencia&) = delete;
  CSentencia& operator=(const CSentencia&) = delete;
  // Answers the rows affected; raises ErrorJet.
  long Ejecutar(const QVariantList& parametros);
  // The same run with its values set one by one, each mark (from 0) bound
  // from the number or text itself, without a QVariant made for it: every
  // value is bound as Ejecutar(QVariantList) binds the QVariant of the same
  // value (a whole double as an integer, a number into a text field as its
  // text, Null for a mark left unset). Raises ErrorJet.
  void LigarEntero(int i, qint64 v);
  void LigarReal(int i, double v);
  void LigarTexto(int i, QStringView v);
  void LigarNulo(int i);
  long Ejecutar();

 private:
  friend class CBaseDatos;
  CSentencia(CBaseDatos::Impl* base, QString sqlite, sqlite3_stmt* st, std::vector<char> comoTexto);
  CBaseDatos::Impl* base_;
  QString sqlite_;
  sqlite3_stmt* st_;
  std::vector<char> comoTexto_;
  bool ligados_ = false;  // the values of the next run are being set
  std::vector<std::string> textos_;  // each mark's text, read in place by SQLite
  void Empezar();
  long Correr();
  bool EnTexto(int i) const { return size_t(i) < comoTexto_.size() && comoTexto_[size_t(i)]; }
};

// A field's value as a read by a literal name answers it (`rs->Value("Id").toInt()`,
// the way the windows read): the conversion the caller asks for is made from the
// value as it was read, without a QVariant built, converted and destroyed on the
// way. It converts to a QVariant wherever one is wanted, and every conversion
// answers what the same value as a QVariant answers: the ones that keep the
// value's own kind are made here, any other through the QVariant itself. It holds
// the value, not the row: it keeps it after the recordset moves.
class ValorCampo {
 public:
  ValorCampo() noexcept : clase_(kNulo), n_(0) {}  // Null
  explicit ValorCampo(QVariant v) : clase_(kVariante), otro_(std::move(v)) {}
  ValorCampo(const ValorCampo& o) : clase_(kNulo), n_(0) { tomar(o); }
  ValorCampo(ValorCampo&& o) noexcept : clase_(kNulo), n_(0) { tomar(std::move(o)); }
  ValorCampo& operator=(const ValorCampo& o) {
    if (this != &o) {
      ValorCampo copia(o);
      soltar();
      tomar(std::move(copia));
    }
    return *this;
  }
  ValorCampo& operator=(ValorCampo&& o) noexcept {
    if (this != &o) {
      soltar();
      tomar(std::move(o));
    }
    return *this;
  }
  // A number, a logical or a Null has nothing to destroy: one test of the class.
  ~ValorCampo() {
    if (clase_ >= kTexto) soltar();
  }
  static ValorCampo Entero(int n) noexcept { return ValorCampo(kEntero, n); }
  static ValorCampo Real(double d) noexcept { return ValorCampo(d); }
  static ValorCampo Logico(bool b) noexcept { return ValorCampo(kLogico, b); }
  // A text made from its UTF-8 bytes straight into the value, with no
  // QString in between to move and destroy.
  static ValorCampo Utf8(const char* p, qsizetype n) { return ValorCampo(p, n); }

  QVariant Variante() const;
  operator QVariant() const { return Variante(); }

  bool isNull() const { return clase_ == kVariante ? otro_.isNull() : clase_ == kNulo; }
  bool isValid() const { return clase_ == kVariante ? otro_.isValid() : clase_ != kNulo; }
  int typeId() const { return Variante().typeId(); }
  int userType() const { return Variante().userType(); }
  QMetaType metaType() const { return Variante().metaType(); }
  int toInt(bool* ok = nullptr) const {
    if (clase_ != kEntero) return Variante().toInt(ok);
    if (ok) *ok = true;
    return int(n_);
  }
  qlonglong toLongLong(bool* ok = nullptr) const {
    if (clase_ != kEntero) return Variante().toLongLong(ok);
    if (ok) *ok = true;
    return n_;
  }
  double toDouble(bool* ok = nullptr) const {
    if (clase_ != kReal && clase_ != kEntero) return Variante().toDouble(ok);
    if (ok) *ok = true;
    return clase_ == kReal ? d_ : double(n_);
  }
  bool toBool() const { return clase_ == kLogico ? n_ != 0 : Variante().toBool(); }
  QString toString() const& { return clase_ == kTexto ? texto_ : Variante().toString(); }
  QString toString() && { return clase_ == kTexto ? std::move(texto_) : Variante().toString(); }
  QDate toDate() const { return Variante().toDate(); }
  QDateTime toDateTime() const { return Variante().toDateTime(); }
  QByteArray toByteArray() const { return Variante().toByteArray(); }
  template <typename T>
  T value() const {
    return Variante().value<T>();
  }
  bool canConvert(QMetaType t) const { return Variante().canConvert(t); }

  friend bool operator==(const ValorCampo& a, const ValorCampo& b) { return a.Variante() == b.Variante(); }
  friend bool operator==(const ValorCampo& a, const QVariant& b) { return a.Variante() == b; }
  friend bool operator==(const QVariant& a, const ValorCampo& b) { return a == b.Variante(); }
  friend bool operator!=(const ValorCampo& a, const ValorCampo& b) { return !(a == b); }
  friend bool operator!=(const ValorCampo& a, const QVariant& b) { return !(a == b); }
  friend bool operator!=(const QVariant& a, const ValorCampo& b) { return !(a == b); }

 private:
  // the classes that hold an object to destroy come last
  enum Clase : quint8 { kNulo, kEntero, kReal, kLogico, kTexto, kVariante };
  ValorCampo(Clase c, qint64 n) noexcept : clase_(c), n_(n) {}
  explicit ValorCampo(double d) noexcept : clase_(kReal), d_(d) {}
  ValorCampo(const char* p, qsizetype n) : clase_(kTexto), texto_(QString::fromUtf8(p, n)) {}
  // Ends what this holds; it then holds a Null.
  void soltar() noexcept {
    if (clase_ == kTexto) texto_.~QString();
    else if (clase_ == kVariante) otro_.~QVariant();
    clase_ = kNulo;
    n_ = 0;
  }
  // Takes o's value (this holds nothing to destroy).
  void tomar(const ValorCampo& o) {
    if (o.clase_ == kTexto) new (&texto_) QString(o.texto_);
    else if (o.clase_ == kVariante) new (&otro_) QVariant(o.otro_);
    else if (o.clase_ == kReal) d_ = o.d_;
    else n_ = o.n_;
    clase_ = o.clase_;
  }
  void tomar(ValorCampo&& o) noexcept {
    if (o.clase_ == kTexto) new (&texto_) QString(std::move(o.texto_));
    else if (o.clase_ == kVariante) new (&otro_) QVariant(std::move(o.otro_));
    else if (o.clase_ == kReal) d_ = o.d_;
    else n_ = o.n_;
    clase_ = o.clase_;
  }
  Clase clase_;
  // one of them, as clase_ says
  union {
    qint64 n_;
    double d_;
    QString texto_;
    QVariant otro_;  // a value of any other kind
  };
};

// The key of a field name of 1 to 16 bytes with its terminating zero, made of
// its bytes alone: its first eight and its last eight bytes as two words (one
// word below eight bytes), its size, and from them the slot it is kept in. Two
// names have the same key when they have the same text.
struct ClaveNombre {
  static constexpr size_t kTope = 16;
  static constexpr size_t kRanuras = 32;
  quint64 w0 = 0, w1 = 0;
  quint32 clave = 0;  // the size in the low byte, the slot above it; 0: none
  // `tam` bytes at `p` (1 to kTope), the last of them the terminating zero.
  // Inlined, so that a literal's key is made by the compiler.
  [[gnu::always_inline]] static ClaveNombre De(const char* p, size_t tam) {
    ClaveNombre k;
    if (tam >= 8) {
      std::memcpy(&k.w0, p, 8);
      std::memcpy(&k.w1, p + tam - 8, 8);
    } else if (tam >= 4) {  // two words that overlap, their common bytes equal
      quint32 a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + tam - 4, 4);
      k.w0 = a | quint64(b) << (8 * (tam - 4));
    } else if (tam >= 2) {
      quint16 a, b;
      std::memcpy(&a, p, 2);
      std::memcpy(&b, p + tam - 2, 2);
      k.w0 = a | quint64(b) << (8 * (tam - 2));
    } else {
      k.w0 = quint8(p[0]);
    }
    const quint64 h = (k.w0 ^ (k.w1 * 0x9E3779B97F4A7C15ull) ^ tam) * 0x9E3779B97F4A7C15ull;
    k.clave = quint32(tam) | quint32(h >> 59) << 8;
    return k;
  }
  size_t Ranura() const { return clave >> 8; }
};
static_assert(ClaveNombre::kRanuras == 32, "the slot is the hash's top five bits");

// A DAO-style recordset. Values are QVariant; an invalid QVariant is Null.
//
// One thread at a time: a recordset may not be read from two threads at once,
// not even through its const calls. A read writes what the recordset keeps
// for the next one (the slots of the names read by literal, which are the
// recordset's own; where its row in memory was decoded last), a stream's read
// and MoveNext work its SQLite statement, and the recordsets that still step
// a statement are listed for the whole process without a lock, since any
// write through any connection first reads their rows. The program reads its
// recordsets on its main thread (a connection looked at on another thread is
// handed over before any recordset of it is opened).
class CRecordset {
 public:
  virtual ~CRecordset() = default;

  virtual bool EOF_() const = 0;  // EOF is a C macro
  virtual bool BOF() const = 0;
  virtual void MoveFirst() = 0;
  virtual void MoveLast() = 0;
  virtual void MoveNext() = 0;
  virtual void MovePrevious() = 0;
  virtual void Move(long n) = 0;
  virtual long RecordCount() const = 0;
  virtual long AbsolutePosition() const = 0;  // -1 without a current row
  virtual void SetAbsolutePosition(long pos) = 0;
  virtual QByteArray Bookmark() const = 0;
  virtual void SetBookmark(const QByteArray& b) = 0;

  // DAO criteria text ("Id_Tramite=5", "cuit=20 And aud_Nro=3").
  virtual void FindFirst(const QString& criterio) = 0;
  virtual void FindNext(const QString& criterio) = 0;
  virtual void FindLast(const QString& criterio) = 0;
  virtual void FindPrevious(const QString& criterio) = 0;
  virtual bool NoMatch() const = 0;

  virtual int FieldCount() const = 0;
  virtual const CField& Field(int i) const = 0;
  virtual int FieldIndex(const QString& name) const = 0;  // -1 when absent
  virtual QVariant Value(int i) const = 0;
  virtual QVariant Value(const QString& name) const = 0;  // raises 3265 when absent
  // Every field of the current row, in order, appended to `fila` as Value(i)
  // answers each (a whole row read at once, as a report reads its rows).
  virtual void AgregarFila(QVariantList& fila) const {
    for (int i = 0, n = FieldCount(); i < n; ++i) fila << Value(i);
  }
  // A field name written as a literal, found without building a QString first;
  // raises 3265 when absent. A literal (a const array of chars, whose every
  // byte is set) of 16 bytes at most is passed with its key, made from its
  // bytes where it is written (for a literal, by the compiler): the read finds
  // it by that key, a few words compared. A name in a buffer (whose bytes past
  // the text may be unset) or behind a pointer is found by its text, its key
  // made at the read.
  template <size_t N>
  [[gnu::always_inline]] ValorCampo Value(const char (&name)[N]) const {
    if constexpr (N <= ClaveNombre::kTope) {
      const ClaveNombre k = ClaveNombre::De(name, N);
      return ValorPorClave(name, k.w0, k.w1, k.clave);
    } else {
      return ValorLiteral(name);
    }
  }
  template <size_t N>
  ValorCampo Value(char (&name)[N]) const {
    return ValorLiteral(name);
  }
  template <typename P, std::enable_if_t<std::is_same_v<P, const char*> || std::is_same_v<P, char*>, int> = 0>
  ValorCampo Value(P name) const {
    return ValorLiteral(name);
  }
  // What Value(const char*) answers; a recordset may read it more directly.
  // Defined out of line, so that a read calls the recordset's own straight away
  // instead of first testing whether it is this one.
  virtual ValorCampo ValorLiteral(const char* name) const;
  // The same for a name whose key (ClaveNombre::De) the caller made.
  virtual ValorCampo ValorPorClave(const char* name, quint64 w0, quint64 w1, quint32 clave) const;
  // Index of a field named by a literal; raises 3265 when absent.
  virtual int FieldIndexLiteral(const char* name) const {
    QLatin1StringView n(name);
    for (int i = 0, k = FieldCount(); i < k; ++i)
      if (Field(i).Name.compare(n, Qt::CaseInsensitive) == 0) return i;
    int i = FieldIndex(QString::fromUtf8(name));
    if (i < 0) (void)Value(QString::fromUtf8(name));  // raises the engine's error
    return i;
  }
  // The UTF-8 bytes of field i on the current row, read without making them
  // a QString: true only where Value(i) answers the text of exactly those
  // bytes (a text held as text); false otherwise (Null, a number, a date, an
  // edit's buffer, no current row), where Value(i) is the read. The view
  // holds until the row moves or the recordset closes. For a long text,
  // whose QString would take twice its bytes beside them.
  virtual bool TextoUtf8(int /*i*/, QByteArrayView* /*bytes*/) const { return false; }
  virtual void SetValue(int i, const QVariant& v) = 0;
  virtual void SetValue(const QString& name, const QVariant& v) = 0;

  virtual void AddNew() = 0;
  virtual void Edit() = 0;
  virtual void Update() = 0;
  virtual void CancelUpdate() = 0;
  virtual void Delete() = 0;
  virtual int EditMode() const = 0;
  virtual bool Updatable() const = 0;
  virtual void Requery() = 0;
  virtual void Close() = 0;
  virtual QString Sql() const = 0;
  QVariant operator[](const QString& name) const { return Value(name); }

  // The rows as loaded, read in place without moving the current row, for a
  // view that shows them all: the number of places (a row keeps its place
  // for the life of the load, deleted rows included, rows added after them),
  // whether one was deleted, and a field's value there (the same QVariant
  // Value(int) gives on that row; Null outside the load). -1: this recordset
  // cannot be read in place, a view copies its rows instead.
  virtual long LugaresCargados() const { return -1; }
  virtual bool LugarBorrado(long) const { return false; }
  virtual QVariant ValorEnLugar(long, int) const { return {}; }
};

}  // namespace kvx::db

using kvx::db::CBaseDatos;
using kvx::db::CRecordset;
using kvx::db::ErrorJet;
using kvx::db::RecordsetPtr;
