#pragma once
// The connection's inner state, shared by the layer's own files.

#include <sqlite3.h>

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

#include "platform/db/CBaseDatos.h"
#include "platform/db/Sql.h"

namespace kvx::db {

struct Vinculo {
  QString nombre;     // local name
  QString conexion;   // as given
  QString origen;     // name in the other file
  QString archivo;    // the linked database file, or the dBase file
  QString esquema;    // attached schema ("kvxlnk1"), or "temp" for dBase
  bool dbase = false;
};

struct CBaseDatos::Impl {
  sqlite3* db = nullptr;
  QString archivo;
  QString canonico;  // the file as its opening counted it among the open ones
  bool soloLectura = false;
  int nivel = 0;
  std::vector<Vinculo> vinculos;
  QHash<QString, QString> adjuntos;  // linked file -> schema name
  // While the open makes again the links the file keeps: what each linked
  // file and folder holds, read once for all its links.
  struct Listados {
    QHash<QString, QString> canonicos;               // linked file as named -> its canonical path
    QHash<QString, QHash<QString, QString>> tablas;  // schema -> name folded -> name as the file spells it
    QHash<QString, QStringList> carpetas;            // dBase folder -> its files
  };
  std::unique_ptr<Listados> listados;
  QHash<QString, std::shared_ptr<sql::TablaEsquema>> esquemas;  // by lower-case name; null = none
  // By statement text, apart for updatable recordsets (with their rowids) and the rest.
  QHash<QString, std::shared_ptr<sql::Traduccion>> traducciones, traduccionesConRowid;
  QHash<QString, sqlite3_stmt*> sentencias;

  ~Impl();
  void cerrar();
  const sql::TablaEsquema* tabla(const QString& nombre);
  std::shared_ptr<sql::Traduccion> traducir(const QString& jet, bool conRowid);
  sqlite3_stmt* preparar(const QString& sqlite, bool limpiar = true);  // cached, reset, bindings cleared (limpiar)
  // A statement of its own for a reader that keeps it stepping: out of the
  // cache while lent, back into it (reset) when given back.
  sqlite3_stmt* tomar(const QString& sqlite);
  void devolver(const QString& sqlite, sqlite3_stmt* st);
  void invalidar();                               // after a change of definitions
  // comoTexto: by mark, the values bound as their text (Traduccion::parametrosTexto).
  long ejecutarSqlite(const QString& sqlite, const QVariantList& p = {}, const std::vector<char>& comoTexto = {});
  void ligar(sqlite3_stmt* st, const QVariantList& p, const std::vector<char>& comoTexto = {});
  [[noreturn]] void fallar(int rc, const QString& contexto = {});
  void asegurarMetadatos();
  const Vinculo* vinculo(const QString& nombre) const;
  // data definition
  void ejecutarDdl(const sql::Ddl& d);
  CTableDef leerTableDef(const QString& nombre);
  void crearTabla(const CTableDef& def, const QString& nombreReal);
  void crearContador(const QString& tabla, const QString& campo);
  void crearIndice(const QString& tabla, const CIndex& ix);
  void crearGuardaNulos(const QString& tabla, const CIndex& ix);
  QString sqlDeTabla(const QString& tabla);  // the stored CREATE TABLE, or empty
  void crearGuardaUnico(const QString& tabla, const CIndex& ix);
  // the opening for writing's looks at the file's definitions: the old
  // collation converted, the key guards made where they are missing
  void revisarDefiniciones();
  void convertirColacion(const std::vector<QString>& tablas);
  void reconstruir(const QString& tabla, const CTableDef& nueva);
  void vincular(const QString& nombreLocal, const QString& conexion, const QString& origen, bool guardar);
  // The top-level commit, with the dBase files the transaction wrote.
  void confirmar();
  // Swaps of dBase files whose transactions committed, put in place.
  void terminarPendientes();
};

// An engine error for the connection's last SQLite failure.
ErrorJet ErrorDeSqlite(sqlite3* db, int rc, const QString& contexto = {});

// Recordsets that still step their statement read the rest of their rows into
// memory: called before anything writes or changes definitions through any
// connection, so what they show stays what it was when they were opened and no
// statement is left running under a change.
void AsentarLecturas();

RecordsetPtr CrearRecordset(CBaseDatos::Impl* base, const QString& jet, int tipo, const QVariantList& p);

// Index names: SQLite keeps one namespace per file, the engine one per table.
QString NombreIndiceSqlite(const QString& tabla, const QString& nombre);

}  // namespace kvx::db
