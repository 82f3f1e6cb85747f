// dBase III tables as SQLite virtual tables ("kvxdbf"), read and written
// through shapelib. Each record is a row whose rowid is its record number;
// a deleted row is marked deleted in the file as dBase does, and a marked
// record is never shown. Logical fields read as the engine's yes/no (-1/0).
// Text is held in the files in the Windows Latin-1 code page.
// Another program (the CAD side) may write the files while they are linked:
// every scan opens the file afresh, so it sees that program's records and
// not the record and count this connection last held in memory.

#include <shapefil.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDate>
#include <QFile>
#include <QString>

#include <vector>

#include "platform/db/Funciones.h"
#include "platform/db/Sql.h"
#include "platform/db/Tipos.h"

namespace kvx::db {

namespace {

struct CampoDbf {
  QString nombre;
  char nativo = 'C';
  int ancho = 0, decimales = 0;
  int tipo = dbText;
};

struct TablaDbf {
  sqlite3_vtab base{};
  DBFHandle h = nullptr;
  bool escritura = false;
  QByteArray ruta;
  std::vector<CampoDbf> campos;
};

struct stat Estado(const QByteArray& ruta) {
  struct stat s{};
  if (::stat(ruta.constData(), &s) != 0) s = {};
  return s;
}

struct CursorDbf {
  sqlite3_vtab_cursor base{};
  int rec = 0;
  int fin = 0;
};

void Error(sqlite3_vtab* v, const QString& m) {
  sqlite3_free(v->zErrMsg);
  v->zErrMsg = sqlite3_mprintf("%s", m.toUtf8().constData());
}

int Conectar(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** out, char** err) {
  if (argc < 4) {
    *err = sqlite3_mprintf("kvxdbf: falta el archivo");
    return SQLITE_ERROR;
  }
  QString arg = QString::fromUtf8(argv[3]).trimmed();
  if ((arg.startsWith('\'') && arg.endsWith('\'')) || (arg.startsWith('"') && arg.endsWith('"'))) arg = arg.mid(1, arg.size() - 2).replace("''", "'");
  QByteArray ruta = QFile::encodeName(arg);
  auto t = new TablaDbf;
  t->ruta = ruta;
  t->h = DBFOpen(ruta.constData(), "rb+");
  t->escritura = t->h != nullptr;
  if (!t->h) t->h = DBFOpen(ruta.constData(), "rb");
  if (!t->h) {
    delete t;
    *err = sqlite3_mprintf("No se puede abrir '%s'", ruta.constData());
    return SQLITE_CANTOPEN;
  }
  QStringList cols;
  for (int i = 0; i < DBFGetFieldCount(t->h); ++i) {
    char nombre[XBASE_FLDNAME_LEN_READ + 1] = {0};
    CampoDbf c;
    DBFGetFieldInfo(t->h, i, nombre, &c.ancho, &c.decimales);
    c.nombre = QString::fromLatin1(nombre).trimmed();
    c.nativo = DBFGetNativeFieldType(t->h, i);
    QString decl;
    switch (c.nativo) {
      case 'N':
      case 'F':
        if (c.decimales == 0 && c.ancho < 10) {
          c.tipo = dbLong;
          decl = "LONG";
        } else {
          c.tipo = dbDouble;
          decl = "DOUBLE";
        }
        break;
      case 'L': c.tipo = dbBoolean; decl = "YESNO"; break;
      case 'D': c.tipo = dbDate; decl = "DATETIME"; break;
      case 'M': c.tipo = dbMemo; decl = "LONGTEXT COLLATE JETTEXT"; break;
      default: c.tipo = dbText; decl = QStringLiteral("TEXT(%1) COLLATE JETTEXT").arg(c.ancho); break;
    }
    cols << sql::Citar(c.nombre) + " " + decl;
    t->campos.push_back(c);
  }
  QByteArray ddl = ("CREATE TABLE x (" + cols.join(", ") + ")").toUtf8();
  int rc = sqlite3_declare_vtab(db, ddl.constData());
  if (rc != SQLITE_OK) {
    DBFClose(t->h);
    delete t;
    return rc;
  }
  *out = &t->base;
  return SQLITE_OK;
}

int Desconectar(sqlite3_vtab* v) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (t->h) DBFClose(t->h);
  delete t;
  return SQLITE_OK;
}

int MejorIndice(sqlite3_vtab* v, sqlite3_index_info* info) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (c.usable && c.iColumn == -1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
      info->aConstraintUsage[i].argvIndex = 1;
      info->aConstraintUsage[i].omit = 1;
      info->idxNum = 1;
      info->estimatedCost = 1;
      info->estimatedRows = 1;
      info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
      return SQLITE_OK;
    }
  }
  info->idxNum = 0;
  info->estimatedRows = std::max(1, DBFGetRecordCount(t->h));
  info->estimatedCost = double(info->estimatedRows) * 10;
  return SQLITE_OK;
}

int AbrirCursor(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto c = new CursorDbf;
  *out = &c->base;
  return SQLITE_OK;
}
int CerrarCursor(sqlite3_vtab_cursor* c) {
  delete reinterpret_cast<CursorDbf*>(c);
  return SQLITE_OK;
}

TablaDbf* Tabla(sqlite3_vtab_cursor* c) { return reinterpret_cast<TablaDbf*>(c->pVtab); }

void SaltarBorrados(CursorDbf* c) {
  auto t = Tabla(&c->base);
  while (c->rec < c->fin && DBFIsRecordDeleted(t->h, c->rec)) ++c->rec;
}

// Opens the file again and drops the old
// handle. Every change of this connection ends in DBFUpdateHeader, so the
// old handle holds nothing but buffered bytes, flushed first; it is closed
// without writing its header back: its record count may be older than the
// file's.
// Answers false, with the table's handle unchanged, when it cannot be opened.
// A scan always opens it again (an update in place leaves the size as it
// was); an append only when the file's size is not the one this
// connection's records give, i.e. someone else appended or emptied it.
bool Reabrir(TablaDbf* t, bool siCambio = false) {
  const struct stat ahora = Estado(t->ruta);
  if (siCambio) {
    // the size this connection's records give, with or without the end mark
    const qint64 propio = qint64(t->h->nHeaderLength) + qint64(t->h->nRecordLength) * t->h->nRecords;
    if (ahora.st_size == propio || ahora.st_size == propio + 1) return true;
  }
  t->h->sHooks.FFlush(t->h->fp);
  DBFHandle nuevo = DBFOpen(t->ruta.constData(), t->escritura ? "rb+" : "rb");
  if (!nuevo) return false;
  t->h->bUpdated = 0;
  DBFClose(t->h);
  t->h = nuevo;
  return true;
}

int Filtrar(sqlite3_vtab_cursor* cur, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  auto t = Tabla(cur);
  if (!Reabrir(t)) {
    Error(cur->pVtab, QStringLiteral("No se puede abrir '%1'").arg(QFile::decodeName(t->ruta)));
    return SQLITE_CANTOPEN;
  }
  int n = DBFGetRecordCount(t->h);
  if (idxNum == 1 && argc == 1) {
    sqlite3_int64 r = sqlite3_value_int64(argv[0]);
    if (r < 0 || r >= n) {
      c->rec = c->fin = 0;
    } else {
      c->rec = int(r);
      c->fin = int(r) + 1;
    }
  } else {
    c->rec = 0;
    c->fin = n;
  }
  SaltarBorrados(c);
  return SQLITE_OK;
}
int Siguiente(sqlite3_vtab_cursor* cur) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  ++c->rec;
  SaltarBorrados(c);
  return SQLITE_OK;
}
int Fin(sqlite3_vtab_cursor* cur) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  return c->rec >= c->fin;
}

int Columna(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  auto t = Tabla(cur);
  const CampoDbf& f = t->campos[i];
  if (f.nativo != 'L' && DBFIsAttributeNULL(t->h, c->rec, i)) {
    sqlite3_result_null(ctx);
    return SQLITE_OK;
  }
  switch (f.tipo) {
    case dbLong: sqlite3_result_int64(ctx, DBFReadIntegerAttribute(t->h, c->rec, i)); break;
    case dbDouble: {
      double d = DBFReadDoubleAttribute(t->h, c->rec, i);
      sqlite3_result_double(ctx, d);
      break;
    }
    case dbBoolean: {
      const char* s = DBFReadLogicalAttribute(t->h, c->rec, i);
      char v = s ? s[0] : 'F';
      sqlite3_result_int(ctx, (v == 'T' || v == 't' || v == 'Y' || v == 'y') ? -1 : 0);
      break;
    }
    case dbDate: {
      QString s = QString::fromLatin1(DBFReadStringAttribute(t->h, c->rec, i)).trimmed();
      QDate d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
      if (!d.isValid()) {
        sqlite3_result_null(ctx);
      } else {
        QByteArray b = d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
      }
      break;
    }
    case dbMemo: sqlite3_result_null(ctx); break;
    default: {
      QString s = QString::fromLatin1(DBFReadStringAttribute(t->h, c->rec, i));
      while (s.endsWith(u' ')) s.chop(1);
      QByteArray b = s.toUtf8();
      sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
  }
  return SQLITE_OK;
}

int IdFila(sqlite3_vtab_cursor* cur, sqlite3_int64* id) {
  *id = reinterpret_cast<CursorDbf*>(cur)->rec;
  return SQLITE_OK;
}

bool Escribir(TablaDbf* t, int rec, int i, sqlite3_value* v) {
  const CampoDbf& f = t->campos[i];
  if (sqlite3_value_type(v) == SQLITE_NULL) {
    if (f.nativo == 'L') return DBFWriteLogicalAttribute(t->h, rec, i, 'F');
    return DBFWriteNULLAttribute(t->h, rec, i);
  }
  switch (f.tipo) {
    case dbLong:
    case dbDouble: {
      double d;
      if (sqlite3_value_type(v) == SQLITE_TEXT) d = ValTexto(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v))));
      else d = sqlite3_value_double(v);
      if (f.tipo == dbLong) return DBFWriteIntegerAttribute(t->h, rec, i, int(std::llround(d)));
      return DBFWriteDoubleAttribute(t->h, rec, i, d);
    }
    case dbBoolean: {
      bool b;
      if (sqlite3_value_type(v) == SQLITE_TEXT) {
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v))).trimmed().toUpper();
        b = s == "T" || s == "Y" || s == "TRUE" || s == "SI" || s == "-1" || s == "1";
      } else {
        b = sqlite3_value_double(v) != 0;
      }
      return DBFWriteLogicalAttribute(t->h, rec, i, b ? 'T' : 'F');
    }
    case dbDate: {
      QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
      QDateTime d = sqlite3_value_type(v) == SQLITE_TEXT ? LeerFecha(s) : FechaDeSerie(sqlite3_value_double(v));
      if (!d.isValid()) return DBFWriteNULLAttribute(t->h, rec, i);
      return DBFWriteStringAttribute(t->h, rec, i, d.date().toString(QStringLiteral("yyyyMMdd")).toLatin1().constData());
    }
    case dbMemo: return true;
    default: {
      QString s = sqlite3_value_type(v) == SQLITE_FLOAT ? TextoNumero(sqlite3_value_double(v))
                                                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
      QByteArray b = s.toLatin1().left(f.ancho);
      DBFWriteStringAttribute(t->h, rec, i, b.constData());
      return true;  // shapelib answers false when it had to cut the text
    }
  }
}

int Actualizar(sqlite3_vtab* v, int argc, sqlite3_value** argv, sqlite3_int64* rowid) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (!t->escritura) {
    Error(v, QStringLiteral("El archivo dBase es de sólo lectura."));
    return SQLITE_READONLY;
  }
  if (argc == 1) {
    int rec = int(sqlite3_value_int64(argv[0]));
    if (!DBFMarkRecordDeleted(t->h, rec, 1)) return SQLITE_IOERR;
    DBFUpdateHeader(t->h);
    return SQLITE_OK;
  }
  int rec;
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    // appended after the last record now in the file, whoever wrote it
    if (!Reabrir(t, true)) {
      Error(v, QStringLiteral("No se puede abrir '%1'").arg(QFile::decodeName(t->ruta)));
      return SQLITE_CANTOPEN;
    }
    rec = DBFGetRecordCount(t->h);
    *rowid = rec;
  } else {
    rec = int(sqlite3_value_int64(argv[0]));
    if (sqlite3_value_int64(argv[1]) != rec) {
      Error(v, QStringLiteral("No se puede cambiar el número de registro de una tabla dBase."));
      return SQLITE_CONSTRAINT;
    }
  }
  for (int i = 0; i < int(t->campos.size()) && i + 2 < argc; ++i) {
    if (!Escribir(t, rec, i, argv[i + 2])) {
      Error(v, QStringLiteral("No se puede escribir el campo '%1' del archivo dBase.").arg(t->campos[i].nombre));
      return SQLITE_IOERR;
    }
  }
  DBFUpdateHeader(t->h);
  return SQLITE_OK;
}

sqlite3_module& Modulo() {
  static sqlite3_module m = [] {
    sqlite3_module x{};
    x.iVersion = 1;
    x.xCreate = Conectar;
    x.xConnect = Conectar;
    x.xBestIndex = MejorIndice;
    x.xDisconnect = Desconectar;
    x.xDestroy = Desconectar;
    x.xOpen = AbrirCursor;
    x.xClose = CerrarCursor;
    x.xFilter = Filtrar;
    x.xNext = Siguiente;
    x.xEof = Fin;
    x.xColumn = Columna;
    x.xRowid = IdFila;
    x.xUpdate = Actualizar;
    return x;
  }();
  return m;
}

}  // namespace

void RegistrarModuloDbf(sqlite3* db) { sqlite3_create_module_v2(db, "kvxdbf", &Modulo(), nullptr, nullptr); }

}  // namespace kvx::db
