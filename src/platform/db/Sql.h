#pragma once
// Jet SQL as the windows write it, read by a tokenizer into a small tree and
// written back as SQLite text. Internal to the database layer.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::db::sql {

struct Token {
  enum Tipo { Nombre, Cadena, Numero, Fecha, Param, Simbolo, Fin };
  Tipo tipo = Fin;
  QString texto;          // names without brackets, strings without quotes, dates as ISO text
  bool delimitado = false;  // [name] or `name`
  int pos = 0;
  bool es(const char* palabra) const;  // case-insensitive match of a bare word or symbol
};

std::vector<Token> Tokenizar(const QString& texto);

// One column of a table as the translator needs it.
struct ColumnaEsquema {
  QString nombre;
  int tipo = 10;  // DAO type code
  int size = 0;
  // The column's own collation folds ASCII case (NOCASE, or JETTEXT in a file
  // of an earlier build or a dBase link): an equality on it can be left to
  // that collation, and so to its indexes, where the engine's answer is the same.
  bool ignoraCaso = false;
  // A column of a stored table (not a view or a link) whose declared type
  // gives SQLite's text affinity: it holds texts only (or Null, or bytes).
  bool soloTexto = false;
  // The column is a key column of one of its table's indexes (or the table
  // has an index on an expression, or its indexes were not read): the
  // planner may search it, so an equality on it is written in a form that
  // index can serve.
  bool enIndice = true;
};
struct TablaEsquema {
  QString nombre;      // name under which statements reach it
  QString esquema;     // SQLite schema holding it ("main", "temp", an attached name)
  QString nombreReal;  // name inside that schema
  std::vector<ColumnaEsquema> columnas;
  const ColumnaEsquema* columna(const QString& n) const;
};
// Answers the table reached by a name, or nullptr when there is none.
using Esquema = std::function<const TablaEsquema*(const QString&)>;

// ---- expressions -----------------------------------------------------------
struct Select;
struct Expr;
using ExprP = std::shared_ptr<Expr>;
using SelectP = std::shared_ptr<Select>;

struct Expr {
  enum Clase { Literal, Param, Columna, Estrella, Funcion, Unario, Binario, Entre, En, EsNulo, Parentesis, Subconsulta, Existe };
  Clase clase = Literal;
  QString a;       // literal: SQLite text; column: qualifier; function/operator: name
  QString b;       // column: name
  QVariant valor;  // literal value (for in-memory evaluation)
  int param = -1;  // index of a '?' mark
  bool negado = false;
  std::vector<ExprP> h;
  SelectP sub;
};

struct ItemSelect {
  ExprP e;
  QString alias;
  bool aliasCadena = false;  // alias written as 'text': the field name keeps the quotes
};

struct Fuente {
  enum Clase { Tabla, Sub, Union };
  Clase clase = Tabla;
  QString nombre;
  QString alias;
  SelectP sub;
  std::shared_ptr<Fuente> izq, der;
  QString junta;  // "INNER", "LEFT", "RIGHT"
  ExprP on;
};
using FuenteP = std::shared_ptr<Fuente>;

struct Orden {
  ExprP e;
  bool desc = false;
};

struct Select {
  bool distinto = false;
  long top = -1;
  bool topPorciento = false;
  std::vector<ItemSelect> items;
  std::vector<FuenteP> desde;
  ExprP donde;
  std::vector<ExprP> grupo;
  ExprP teniendo;
  std::vector<Orden> orden;
  SelectP unionSig;
  bool unionTodo = false;
};

// ---- data definition -------------------------------------------------------
struct DefColumna {
  QString nombre;
  int tipo = 10;
  int size = 0;
  bool requerido = false;
  bool autoinc = false;
};
struct Ddl {
  enum Clase { Ninguna, CrearTabla, AgregarColumna, QuitarColumna, CambiarColumna, CrearIndice, QuitarIndice, QuitarTabla };
  Clase clase = Ninguna;
  QString tabla;
  std::vector<DefColumna> columnas;
  QString nombre;  // index or column
  QStringList camposIndice;
  bool unico = false, primario = false, requerido = false, ignoraNulos = false;
  struct IndiceTabla {
    QString nombre;
    QStringList campos;
    bool primario = false, unico = false;
  };
  std::vector<IndiceTabla> indices;  // constraints inside CREATE TABLE
};

// ---- result of a translation -----------------------------------------------
struct ColumnaResultado {
  QString nombre;   // Jet's field name
  int fuente = -1;  // index in Traduccion::fuentes of the table owning the field
  QString campo;    // field name in that table
  int tipo = 0;     // DAO type when known from the table, else 0
  int size = 0;
};
struct FuenteResultado {
  QString alias;
  QString tabla;  // name as statements reach it
  const TablaEsquema* esquema = nullptr;  // points into `propio` once the translation is made
  // The translation's own copy of the table's schema: the connection's schema
  // cache is cleared by a rollback or a definition, while a recordset made
  // before keeps this translation (and writes through it) afterwards.
  std::shared_ptr<const TablaEsquema> propio;
};

struct CamposDeConsulta;  // a recordset's fields of the statement (Recordset.cpp)

struct Traduccion {
  enum Clase { Consulta, Accion, Definicion };
  Clase clase = Accion;
  QString sql;
  std::vector<ColumnaResultado> columnas;
  std::vector<FuenteResultado> fuentes;  // one hidden rowid column each, after the visible ones
  bool actualizable = false;
  QString tablaAccion;  // table written by an action statement
  Ddl ddl;
  int parametros = 0;
  // By mark (from 0): a mark written as it stands into a Text or Memo field
  // of an INSERT ... VALUES. The statement takes it without a per-row
  // conversion, and it is bound as the text the conversion would give
  // (LigarTexto): the value reaches the field the same.
  std::vector<char> parametrosTexto;
  // The fields a recordset of this statement has, when the translation alone
  // describes every one of them: made by the first recordset, shared by the
  // next ones while the translation lives (a change of the schema drops it).
  std::shared_ptr<const CamposDeConsulta> campos;
};

// Translates one Jet statement. conRowid asks for the hidden rowid columns of
// an updatable recordset. Raises ErrorJet on a statement it cannot read.
Traduccion Traducir(const QString& jet, const Esquema& esquema, bool conRowid);

// A bare table name (optionally bracketed) rather than a statement.
bool EsNombreTabla(const QString& texto, QString* nombre);

// A criterion or other Jet expression read alone (FindFirst).
ExprP LeerExpresion(const QString& texto);
// An expression as SQLite text; columns unqualified and quoted.
QString EmitirExpresion(const ExprP& e);

QString Citar(const QString& nombre);  // "name" with doubled quotes
QString CitarCadena(const QString& s);  // 'text' with doubled quotes

}  // namespace kvx::db::sql
