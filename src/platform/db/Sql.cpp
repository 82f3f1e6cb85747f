/*
 * Turns one statement in Jet's SQL dialect into SQLite text, or into a Ddl record when it defines
 * tables or indexes. Tokenizar cuts the text into tokens, Lector reads them by recursive descent
 * into shared Expr, Fuente and Select trees, and Escritor walks those trees to write the SQLite
 * form. Traducir drives the three steps and fills the Traduccion that callers receive. The writer
 * decides conversions and collations from the table schemas found through Esquema, so the tables
 * in reach must be on its alcances stack before an expression is written. Text that can't be read
 * ends in an ErrorJet that quotes it from the point of failure.
 */
#include "platform/db/Sql.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include "platform/db/CBaseDatos.h"
#include "platform/db/Funciones.h"
#include "platform/db/Tipos.h"

namespace kvx::db::sql {

namespace {

// The message quotes up to 60 characters from pos, so callers pass the start of the token that
// failed. Being noreturn, it also lets a caller end a branch without giving back a value.
[[noreturn]] void ErrorSintaxis(const QString& texto, int pos) {
  throw ErrorJet(3075, QStringLiteral("Syntax error in query expression '%1'.").arg(texto.mid(pos, 60).trimmed()));
}

// The "$" counts as a letter so that a name such as "mid$" comes out as one token; Escritor::expr
// drops the sign later.
bool EsLetra(QChar c) { return c.isLetter() || c == u'_' || c == u'$'; }

// #...# literals: year first (y/m/d, y-m-d) or the engine's month first (m/d/y).
QString FechaLiteral(const QString& s, bool* ok) {
  *ok = false;
  // The first and third groups both take one to four digits, because the year may be at either
  // end; the time is optional, and so are its seconds.
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  auto m = re.match(s);
  if (!m.hasMatch()) return {};
  int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
  int y, mo, d;
  // Four digits in the first group are what marks the year-first form: 2024/3/5 is the 5th of
  // March, and so is 3/5/2024, read month first.
  if (m.captured(1).size() == 4) {
    y = a, mo = b, d = c;
  } else {
    mo = a, d = b, y = c;
    // Short years turn at 30: 29 becomes 2029 and 30 becomes 1930.
    if (y < 100) y += (y < 30 ? 2000 : 1900);
  }
  QDate f(y, mo, d);
  // QDate refuses days that don't exist, such as 2/30/2024; ok is still false here, so the
  // tokenizer reports a syntax error.
  if (!f.isValid()) return {};
  *ok = true;
  QString r = f.toString(QStringLiteral("yyyy-MM-dd"));
  if (!m.captured(4).isEmpty()) {
    int hh = m.captured(4).toInt(), mm = m.captured(5).toInt(), ss = m.captured(6).toInt();
    // A time of midnight adds nothing, so #1/2/2024 00:00# and #1/2/2024# give the same text,
    // 2024-01-02, and compare as equal.
    if (hh || mm || ss)
      r += QStringLiteral(" %1:%2:%3").arg(hh, 2, 10, QChar('0')).arg(mm, 2, 10, QChar('0')).arg(ss, 2, 10, QChar('0'));
  }
  return r;
}

}  // namespace

// Matches keywords and symbols without regard to case. A delimited name doesn't match, so [Order]
// can be a field while a bare Order is the keyword; strings, numbers and dates don't match either,
// whatever they contain.
bool Token::es(const char* palabra) const {
  if (tipo != Nombre && tipo != Simbolo) return false;
  if (delimitado) return false;
  return texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// Every successful call ends the list with a Fin token placed at the end of the text. Lector
// counts on that: its lookahead stops at the last token, so the list must not be empty.
std::vector<Token> Tokenizar(const QString& s) {
  std::vector<Token> out;
  const int n = s.size();
  int i = 0;
  while (i < n) {
    QChar c = s[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    Token t;
    t.pos = i;
    // Both quote signs open a string, and the sign that opened it closes it. Inside, that sign
    // doubled stands for one: 'it''s' yields it's, while a " within it is an ordinary character.
    if (c == u'\'' || c == u'"') {
      QChar q = c;
      QString v;
      ++i;
      bool cerrada = false;
      while (i < n) {
        if (s[i] == q) {
          if (i + 1 < n && s[i + 1] == q) {
            v += q;
            i += 2;
            continue;
          }
          ++i;
          cerrada = true;
          break;
        }
        v += s[i++];
      }
      if (!cerrada) ErrorSintaxis(s, t.pos);
      t.tipo = Token::Cadena;
      t.texto = v;
    } else if (c == u'[' || c == u'`') {
      // A bracketed name runs to the first closing sign, with no way to escape one inside; spaces
      // and reserved words are kept as they are, and delimitado stops them from being read as
      // keywords or operators.
      QChar fin = c == u'[' ? u']' : u'`';
      int j = s.indexOf(fin, i + 1);
      if (j < 0) ErrorSintaxis(s, i);
      t.tipo = Token::Nombre;
      t.delimitado = true;
      t.texto = s.mid(i + 1, j - i - 1);
      i = j + 1;
    } else if (c == u'#') {
      int j = s.indexOf(u'#', i + 1);
      if (j < 0) ErrorSintaxis(s, i);
      bool ok;
      // The token carries the date already rewritten as yyyy-MM-dd, with a time if there is one,
      // so the reader can treat it as a quoted text from here on.
      t.texto = FechaLiteral(s.mid(i + 1, j - i - 1), &ok);
      if (!ok) ErrorSintaxis(s, i);
      t.tipo = Token::Fecha;
      i = j + 1;
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
      int j = i;
      while (j < n && s[j].isDigit()) ++j;
      if (j < n && s[j] == u'.') {
        ++j;
        while (j < n && s[j].isDigit()) ++j;
      }
      if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        // The exponent is taken only when a digit follows it, with or without a sign: 2e5 is one
        // number, but 2e gives the number 2 and then the name e.
        int k = j + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
        if (k < n && s[k].isDigit()) {
          j = k;
          while (j < n && s[j].isDigit()) ++j;
        }
      }
      t.tipo = Token::Numero;
      t.texto = s.mid(i, j - i);
      i = j;
    } else if (EsLetra(c)) {
      int j = i;
      while (j < n && (EsLetra(s[j]) || s[j].isDigit())) ++j;
      t.tipo = Token::Nombre;
      t.texto = s.mid(i, j - i);
      i = j;
    } else if (c == u'?') {
      t.tipo = Token::Param;
      t.texto = QStringLiteral("?");
      ++i;
    } else {
      static const char* dobles[] = {"<>", "<=", ">=", "!=", "=="};
      t.tipo = Token::Simbolo;
      // Two-character signs are tried before single ones, or "<=" would come out as "<" and "=".
      // The spellings "==" and "!=" are reduced to "=" and "<>", so the reader and the writer meet
      // one form of each.
      QString dos = s.mid(i, 2);
      bool hecho = false;
      for (auto d : dobles)
        if (dos == QLatin1String(d)) {
          t.texto = dos == QLatin1String("==") ? QStringLiteral("=") : dos == QLatin1String("!=") ? QStringLiteral("<>") : dos;
          i += 2;
          hecho = true;
          break;
        }
      if (!hecho) {
        // The whole set of single signs the reader may meet; another character stops the
        // translation here, at its own position.
        if (!QStringLiteral("=<>+-*/\\&(),.;!^").contains(c)) ErrorSintaxis(s, i);
        t.texto = QString(c);
        ++i;
      }
    }
    out.push_back(std::move(t));
  }
  Token fin;
  fin.tipo = Token::Fin;
  fin.pos = n;
  out.push_back(fin);
  return out;
}

// A linear search without regard to case. The pointer refers into columnas, so it holds only while
// this TablaEsquema lives and its list is unchanged.
const ColumnaEsquema* TablaEsquema::columna(const QString& n) const {
  for (auto& c : columnas)
    if (c.nombre.compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Quotes a name for SQLite, doubling inner quotes: a"b becomes "a""b". Names taken from the
// statement pass through here, which is what lets spaces and reserved words through.
QString Citar(const QString& nombre) {
  QString r = nombre;
  r.replace(u'"', QStringLiteral("\"\""));
  return u'"' + r + u'"';
}
// The same doubling for a text value: it's becomes 'it''s'.
QString CitarCadena(const QString& s) {
  QString r = s;
  r.replace(u'\'', QStringLiteral("''"));
  return u'\'' + r + u'\'';
}

// ---------------------------------------------------------------------------
// Reader
// ---------------------------------------------------------------------------
namespace {

// Words that can't be an alias written without AS. Without this list, the FROM in "SELECT a FROM
// t" would be taken as the alias of a. A word that may follow an item or a table in the grammar
// has to be listed here, in lower case.
const QSet<QString>& Reservadas() {
  static const QSet<QString> r = {
      "select", "from", "where", "group", "having", "order", "union", "inner", "left", "right", "join", "on",
      "as", "and", "or", "not", "set", "values", "into", "by", "asc", "desc", "like", "between", "in", "is",
      "mod", "outer", "with", "xor", "top", "distinct", "distinctrow", "all", "null", "exists", "full"};
  return r;
}

// A cursor over the token list. tomar advances only on a match, esperar turns a mismatch into an
// error, and es and mirar look without moving. The reading methods leave the cursor just past what
// they read, so the caller must check fin() to be sure nothing is left over.
class Lector {
 public:
  Lector(const QString& texto) : texto_(texto), t_(Tokenizar(texto)) {}

  // Looking past the end gives the Fin token again, so lookahead needs no bounds checks.
  const Token& mirar(int k = 0) const { return t_[std::min<size_t>(p_ + k, t_.size() - 1)]; }
  bool es(const char* w, int k = 0) const { return mirar(k).es(w); }
  bool tomar(const char* w) {
    if (es(w)) {
      ++p_;
      return true;
    }
    return false;
  }
  void esperar(const char* w) {
    if (!tomar(w)) error();
  }
  // The position may run past the last token; the clamp then keeps handing out Fin.
  const Token& siguiente() { return t_[std::min<size_t>(p_++, t_.size() - 1)]; }
  // One closing ";" is accepted as the end; text after it is not, so a call translates a single
  // statement.
  bool fin() const { return mirar().tipo == Token::Fin || (es(";") && mirar(1).tipo == Token::Fin); }
  [[noreturn]] void error() const { ErrorSintaxis(texto_, mirar().pos); }
  // Counts the "?" marks read so far. primaria numbers each mark with it, so the numbers follow
  // the order in the text, starting from 0, wherever the mark is nested.
  int parametros = 0;

  QString nombre() {
    const Token& t = mirar();
    // Reserved words are accepted here, since this is called where a name is required.
    // esNombreLibre is the stricter test, for places where a name is optional.
    if (t.tipo != Token::Nombre) error();
    ++p_;
    return t.texto;
  }
  bool esNombreLibre(int k = 0) const {
    const Token& t = mirar(k);
    return t.tipo == Token::Nombre && (t.delimitado || !Reservadas().contains(t.texto.toLower()));
  }

  // ---- expressions ----
  ExprP expr(int minbp = 0);
  ExprP primaria();
  SelectP select();
  FuenteP fuenteJoin();
  FuenteP fuentePrimaria();
  std::vector<FuenteP> fuentes();
  ExprP lista();  // "( e, e, ... )" after IN

 private:
  QString texto_;
  std::vector<Token> t_;
  size_t p_ = 0;
};

ExprP Nuevo(Expr::Clase c, QString a = {}) {
  auto e = std::make_shared<Expr>();
  e->clase = c;
  e->a = std::move(a);
  return e;
}
// Builds a two-operand node: h[0] is the left side and h[1] the right, the order Igualdad and
// Escritor::expr rely on.
ExprP Bin(QString op, ExprP l, ExprP r) {
  auto e = Nuevo(Expr::Binario, std::move(op));
  e->h = {std::move(l), std::move(r)};
  return e;
}

// Tells how tightly the current token binds as an infix operator, or -1 when it isn't one, which
// ends the expression. Higher binds first: with & at 50 and = at 40, a & b = c reads as (a & b) =
// c. Nothing is consumed; the caller advances.
int PotenciaInfija(const Lector& l, QString* op) {
  const Token& t = l.mirar();
  if (t.tipo == Token::Simbolo) {
    const QString& s = t.texto;
    *op = s;
    if (s == "=" || s == "<>" || s == "<" || s == ">" || s == "<=" || s == ">=") return 40;
    if (s == "&") return 50;
    if (s == "+" || s == "-") return 60;
    if (s == "\\") return 80;
    if (s == "*" || s == "/") return 90;
    if (s == "^") return 110;
    return -1;
  }
  // A delimited name is a name even when it spells an operator, so [Mod] doesn't divide.
  if (t.tipo != Token::Nombre || t.delimitado) return -1;
  *op = t.texto.toUpper();
  if (*op == "OR" || *op == "XOR") return 10;
  if (*op == "AND") return 20;
  if (*op == "LIKE" || *op == "BETWEEN" || *op == "IN" || *op == "IS") return 40;
  // NOT is infix only right before LIKE, BETWEEN or IN, where it negates the test; elsewhere
  // primaria reads it as a prefix.
  if (*op == "NOT" && (l.es("LIKE", 1) || l.es("BETWEEN", 1) || l.es("IN", 1))) return 40;
  if (*op == "MOD") return 70;
  return -1;
}

// Precedence climbing: reads one operand, then keeps folding operators whose power is at least
// minbp into the tree on the left. For a + b * c, the right side of + is read with 61, so * (90)
// joins b and c first; for a * b + c, the 91 asked after * leaves the + to the outer loop.
ExprP Lector::expr(int minbp) {
  ExprP izq = primaria();
  for (;;) {
    QString op;
    int bp = PotenciaInfija(*this, &op);
    if (bp < 0 || bp < minbp) break;
    ++p_;
    bool neg = false;
    if (op == "NOT") {
      // The cursor stands on the word after NOT, which PotenciaInfija has already checked, so it
      // becomes the operator and negado keeps the negation.
      neg = true;
      op = mirar().texto.toUpper();
      ++p_;
    }
    if (op == "IS") {
      // Only IS NULL and IS NOT NULL are accepted; a different word after IS is a syntax error.
      auto e = Nuevo(Expr::EsNulo);
      e->negado = tomar("NOT");
      esperar("NULL");
      e->h = {izq};
      izq = e;
    } else if (op == "BETWEEN") {
      auto e = Nuevo(Expr::Entre);
      e->negado = neg;
      // The bounds are read with 41, above the 20 of AND, so the AND between them is left for
      // esperar. In "x BETWEEN 1 AND 5 AND y", the second AND then joins the whole test with y.
      auto lo = expr(bp + 1);
      esperar("AND");
      auto hi = expr(bp + 1);
      e->h = {izq, lo, hi};
      izq = e;
    } else if (op == "IN") {
      // h[0] is the value tested. With a subquery it is the only child and sub holds the select;
      // otherwise the list follows from h[1] on, and may be empty.
      auto e = Nuevo(Expr::En);
      e->negado = neg;
      esperar("(");
      if (es("SELECT")) {
        e->sub = select();
        e->h = {izq};
      } else {
        e->h = {izq};
        if (!es(")")) {
          do e->h.push_back(expr(0));
          while (tomar(","));
        }
      }
      esperar(")");
      izq = e;
    } else if (op == "LIKE") {
      auto e = Bin(QStringLiteral("LIKE"), izq, expr(bp + 1));
      e->negado = neg;
      izq = e;
    } else {
      // Asking for one more than its own power makes an operator group from the left: 8 - 3 - 2 is
      // (8 - 3) - 2. For ^ the same power is asked, so a chain of them groups from the right.
      int der = op == "^" ? bp : bp + 1;
      izq = Bin(op, izq, expr(der));
    }
  }
  return izq;
}

ExprP Lector::primaria() {
  const Token& t = mirar();
  switch (t.tipo) {
    case Token::Numero: {
      ++p_;
      auto e = Nuevo(Expr::Literal, t.texto);
      bool ok;
      // A number that fits 64 bits is kept as an integer, and others, such as 1.5 or 2e5, as a
      // double. The SQL text stays as typed; valor serves tests such as LiteralAscii.
      qlonglong v = t.texto.toLongLong(&ok);
      e->valor = ok ? QVariant(v) : QVariant(t.texto.toDouble());
      return e;
    }
    case Token::Cadena: {
      ++p_;
      // Literal nodes hold their finished SQL in a, quotes included, while valor holds the bare
      // text that Igualdad needs to make other spellings.
      auto e = Nuevo(Expr::Literal, CitarCadena(t.texto));
      e->valor = t.texto;
      return e;
    }
    case Token::Fecha: {
      ++p_;
      auto e = Nuevo(Expr::Literal, CitarCadena(t.texto));
      e->valor = t.texto;
      return e;
    }
    case Token::Param: {
      ++p_;
      auto e = Nuevo(Expr::Param);
      // The index starts at 0; the writer adds 1 when it writes SQLite's numbered form.
      e->param = parametros++;
      return e;
    }
    case Token::Simbolo:
      if (t.texto == "(") {
        ++p_;
        if (es("SELECT")) {
          auto e = Nuevo(Expr::Subconsulta);
          e->sub = select();
          esperar(")");
          return e;
        }
        // The parentheses are kept as a node, with several children for a list such as (a, b).
        // Code that wants to see through a plain pair uses SinParentesis.
        auto e = Nuevo(Expr::Parentesis);
        do e->h.push_back(expr(0));
        while (tomar(","));
        esperar(")");
        return e;
      }
      if (t.texto == "-" || t.texto == "+") {
        ++p_;
        auto e = Nuevo(Expr::Unario, t.texto);
        // With 100, the sign takes in ^ (110) but not * (90): -2 ^ 2 is -(2 ^ 2), and -a * b is
        // (-a) * b.
        e->h = {expr(100)};
        return e;
      }
      if (t.texto == "*") {
        ++p_;
        return Nuevo(Expr::Estrella);
      }
      error();
    case Token::Nombre: {
      if (!t.delimitado) {
        QString w = t.texto.toUpper();
        if (w == "NOT") {
          ++p_;
          auto e = Nuevo(Expr::Unario, QStringLiteral("NOT"));
          // With 31, NOT covers the comparisons (40) but stops at AND (20): NOT a = b AND c is
          // (NOT a = b) AND c.
          e->h = {expr(31)};
          return e;
        }
        if (w == "TRUE" || w == "FALSE" || w == "YES" || w == "NO" || w == "ON" || w == "OFF") {
          // Followed by "(" or ".", the word is a function or a table name instead, and is read as
          // such further down.
          if (!(mirar(1).es("(") || mirar(1).es("."))) {
            ++p_;
            bool v = w == "TRUE" || w == "YES" || w == "ON";
            // True is -1 here, as in Jet, not SQLite's 1; fields compared with TRUE depend on this
            // value.
            auto e = Nuevo(Expr::Literal, v ? QStringLiteral("-1") : QStringLiteral("0"));
            e->valor = v ? -1 : 0;
            return e;
          }
        }
        if (w == "NULL") {
          ++p_;
          return Nuevo(Expr::Literal, QStringLiteral("NULL"));
        }
        if (w == "EXISTS") {
          ++p_;
          esperar("(");
          auto e = Nuevo(Expr::Existe);
          e->sub = select();
          esperar(")");
          return e;
        }
      }
      ++p_;
      // A delimited name isn't taken as a function, so [total](x) fails at the parenthesis.
      if (!t.delimitado && es("(")) {
        ++p_;
        auto e = Nuevo(Expr::Funcion, t.texto);
        if (!es(")")) {
          // For functions, negado means DISTINCT rather than a negation.
          if (tomar("DISTINCT")) e->negado = true;  // count(distinct x)
          do {
            if (es("*")) {
              ++p_;
              // The star of count(*) gets its own node, which the writer gives back as "*".
              e->h.push_back(Nuevo(Expr::Estrella));
            } else {
              e->h.push_back(expr(0));
            }
          } while (tomar(","));
        }
        esperar(")");
        return e;
      }
      QString primero = t.texto;
      if (es(".") || es("!")) {
        ++p_;
        if (es("*")) {
          ++p_;
          return Nuevo(Expr::Estrella, primero);
        }
        // In a column node, a is the qualifier, empty when there is none, and b the field. Jet's
        // "t!campo" and "t.campo" end up the same.
        auto e = Nuevo(Expr::Columna, primero);
        e->b = nombre();
        return e;
      }
      auto e = Nuevo(Expr::Columna);
      e->b = primero;
      return e;
    }
    default:
      error();
  }
}

// Reads one item of FROM: a table, a subquery in parentheses, or a join in parentheses. The last
// is returned as the join itself, without an alias, since its tables keep their own.
FuenteP Lector::fuentePrimaria() {
  auto f = std::make_shared<Fuente>();
  if (tomar("(")) {
    if (es("SELECT")) {
      f->clase = Fuente::Sub;
      f->sub = select();
      esperar(")");
    } else {
      f = fuenteJoin();
      esperar(")");
      return f;
    }
  } else {
    f->clase = Fuente::Tabla;
    f->nombre = nombre();
    if (es(".") && mirar(1).tipo == Token::Nombre) {  // schema.table: keep the last part
      ++p_;
      f->nombre = nombre();
    }
  }
  if (tomar("AS")) {
    // An alias after AS may come as a quoted text; its contents then serve as the name.
    if (mirar().tipo == Token::Cadena) f->alias = siguiente().texto;
    else f->alias = nombre();
  } else if (esNombreLibre()) {
    f->alias = nombre();
  }
  return f;
}

// Joins fold to the left: a JOIN b ON x JOIN c ON y becomes a union whose izq is the join of a and
// b. The right side is a single item, so a join there has to come in parentheses. A bare JOIN
// counts as INNER, and ON is required.
FuenteP Lector::fuenteJoin() {
  FuenteP izq = fuentePrimaria();
  for (;;) {
    QString junta;
    if (tomar("INNER")) junta = "INNER";
    else if (tomar("LEFT")) junta = "LEFT";
    else if (tomar("RIGHT")) junta = "RIGHT";
    else if (es("JOIN")) junta = "INNER";
    else break;
    tomar("OUTER");
    esperar("JOIN");
    auto u = std::make_shared<Fuente>();
    u->clase = Fuente::Union;
    u->junta = junta;
    u->izq = izq;
    u->der = fuentePrimaria();
    esperar("ON");
    u->on = expr(0);
    izq = u;
  }
  return izq;
}

std::vector<FuenteP> Lector::fuentes() {
  std::vector<FuenteP> r;
  do r.push_back(fuenteJoin());
  while (tomar(","));
  return r;
}

// Reads a select from its first word, calling itself for UNION and, through primaria and expr, for
// subqueries. It stops at the first token it can't use, such as the ")" of a subquery, and leaves
// it for the caller.
SelectP Lector::select() {
  esperar("SELECT");
  auto s = std::make_shared<Select>();
  for (;;) {
    if (tomar("DISTINCT") || tomar("DISTINCTROW")) s->distinto = true;
    else if (tomar("ALL")) {
    } else if (es("TOP") && mirar(1).tipo == Token::Numero) {
      ++p_;
      s->top = siguiente().texto.toLong();
      if (tomar("PERCENT")) s->topPorciento = true;
    } else break;
  }
  do {
    ItemSelect it;
    it.e = expr(0);
    if (tomar("AS")) {
      if (mirar().tipo == Token::Cadena) {
        it.alias = siguiente().texto;
        // Remembers that the alias was quoted, because the result's column name then carries the
        // quotes.
        it.aliasCadena = true;
      } else {
        it.alias = nombre();
      }
    } else if (esNombreLibre()) {
      it.alias = nombre();
    }
    s->items.push_back(std::move(it));
  } while (tomar(","));
  if (tomar("INTO")) error();  // SELECT ... INTO is not used by the windows
  if (tomar("FROM")) s->desde = fuentes();
  if (tomar("WHERE")) s->donde = expr(0);
  if (tomar("GROUP")) {
    esperar("BY");
    do s->grupo.push_back(expr(0));
    while (tomar(","));
  }
  if (tomar("HAVING")) s->teniendo = expr(0);
  // The rest of the statement, further unions included, is read by the inner call, so the branches
  // form a chain through unionSig. An ORDER BY at the end is read by the last branch and climbs
  // one level at each return until the first select holds it.
  if (tomar("UNION")) {
    s->unionTodo = tomar("ALL");
    s->unionSig = select();
    // a trailing ORDER BY of the union belongs to the whole statement
    if (s->unionSig->orden.size()) std::swap(s->orden, s->unionSig->orden);
  }
  if (tomar("ORDER")) {
    esperar("BY");
    do {
      Orden o;
      o.e = expr(0);
      if (tomar("DESC")) o.desc = true;
      else tomar("ASC");
      s->orden.push_back(o);
    } while (tomar(","));
  }
  return s;
}

// ---------------------------------------------------------------------------
// Writer
// ---------------------------------------------------------------------------

bool EsColumna(const ExprP& e) {
  // Sees a column through any depth of plain parentheses, so (([a])) counts as one.
  if (!e) return false;
  if (e->clase == Expr::Columna) return true;
  if (e->clase == Expr::Parentesis && e->h.size() == 1) return EsColumna(e->h[0]);
  return false;
}
ExprP SinParentesis(const ExprP& e) {
  if (e && e->clase == Expr::Parentesis && e->h.size() == 1) return SinParentesis(e->h[0]);
  return e;
}

// Looks for an aggregate anywhere in the expression's children. A subquery isn't entered, because
// it lives in sub and its aggregates don't group the outer rows.
bool TieneAgregado(const ExprP& e) {
  if (!e) return false;
  if (e->clase == Expr::Funcion) {
    static const QSet<QString> ag = {"count", "sum", "avg", "min", "max", "first", "last", "stdev", "var"};
    if (ag.contains(e->a.toLower())) return true;
  }
  for (auto& h : e->h)
    if (TieneAgregado(h)) return true;
  return false;
}

// One table in reach of an expression. esquema is borrowed from the Esquema lookup and is null for
// subqueries and unknown tables; without it, their columns get no conversion or collation of their
// own.
struct Entrada {
  QString alias;   // how the statement names it
  QString nombre;  // table name
  const TablaEsquema* esquema = nullptr;
  bool tabla = true;
};

// Writes the trees as SQLite text. select pushes its tables onto alcances and expr looks columns
// up there, the two calling each other for subqueries; whoever writes an expression outside a
// select, as UPDATE and DELETE do in Traducir, has to push a scope first or text fields go
// unrecognised. Writing doesn't change the expression nodes, so the same node may be written
// twice.
class Escritor {
 public:
  explicit Escritor(const Esquema& esq) : esq_(esq) {}

  QString expr(const ExprP& e);
  QString select(Select& s, bool conRowid, Traduccion* t, const std::vector<int>* tiposDestino,
                 QStringList* nombresSalida = nullptr);
  QString fuente(const FuenteP& f);
  void entradas(const FuenteP& f, std::vector<Entrada>& out);
  // An empty Esquema is allowed and makes every table unknown.
  const TablaEsquema* tabla(const QString& n) { return esq_ ? esq_(n) : nullptr; }
  QString nombreTabla(const QString& n, const QString& alias);
  // A column of a Text or Memo field of the statements' tables: the stored
  // schema declares SQLite's NOCASE, so a comparison of it is written with
  // the engine's order (JETTEXT) here, unless the column's own collation
  // gives the same answer (Igualdad).
  bool EsTexto(const ExprP& e) const { return ColumnaTexto(e) != nullptr; }
  const ColumnaEsquema* Columna(const ExprP& e) const;
  const ColumnaEsquema* ColumnaTexto(const ExprP& e) const {
    auto c = Columna(e);
    return c && (c->tipo == dbText || c->tipo == dbMemo) ? c : nullptr;
  }
  QString Igualdad(const ExprP& e);
  std::vector<std::vector<Entrada>> alcances;  // the tables in reach, innermost last
  // Marks written with their number ("?3"), so that a value can be named twice.
  bool numerarParametros = false;
  // The rows of a plain INSERT ... SELECT (one select, no DISTINCT, grouping
  // or order, whose collations could change with the conversion): a column
  // that holds texts only goes into a Text or Memo field without jet_texto.
  bool copiaSimple = false;

 private:
  Esquema esq_;
};

// Wraps a value in the function that converts it to the field's type before it is stored. Other
// types, including the 0 used for an unknown field, leave it as written.
QString Envolver(int tipo, const QString& sqlExpr) {
  switch (tipo) {
    case dbDate: return QStringLiteral("jet_fecha(%1)").arg(sqlExpr);
    case dbBoolean: return QStringLiteral("jet_sino(%1)").arg(sqlExpr);
    case dbText:
    case dbMemo: return QStringLiteral("jet_texto(%1)").arg(sqlExpr);
    default: return sqlExpr;
  }
}

const ColumnaEsquema* Escritor::Columna(const ExprP& x) const {
  ExprP c = SinParentesis(x);
  if (!c || c->clase != Expr::Columna) return nullptr;
  // Searches from the innermost statement outward, so a subquery's own field hides an outer one of
  // the same name. A qualifier may be the alias or the table name, and a table that lacks the
  // field doesn't end the search.
  for (auto a = alcances.rbegin(); a != alcances.rend(); ++a)
    for (auto& e : *a) {
      if (!e.esquema) continue;
      if (!c->a.isEmpty() && e.alias.compare(c->a, Qt::CaseInsensitive) != 0 && e.nombre.compare(c->a, Qt::CaseInsensitive) != 0)
        continue;
      if (auto col = e.esquema->columna(c->b)) return col;
    }
  return nullptr;
}

namespace {

// A literal whose comparison with a text field the field's NOCASE decides as
// the engine does: a number, a date, Null, or a text of ASCII characters only
// (NOCASE and the engine's order differ only on letters outside ASCII).
bool LiteralAscii(const ExprP& x) {
  ExprP e = SinParentesis(x);
  if (!e || e->clase != Expr::Literal) return false;
  // Numbers and Null don't hold a string in valor and pass at once; dates do hold one, made of
  // ASCII digits and signs.
  if (e->valor.typeId() != QMetaType::QString) return true;
  for (QChar c : e->valor.toString())
    if (c.unicode() >= 128) return false;
  return true;
}

}  // namespace

// "=" and "<>" where a side is a Text or Memo field whose own collation folds
// ASCII case. The engine's comparison ignores the case of every letter and
// weighs accents; NOCASE folds only ASCII capitals. They agree whenever the
// letters outside ASCII are written alike on both sides, so:
//  - against a literal of ASCII text, a number, a date or Null: the column's
//    own collation, which lets SQLite search the column's indexes with the key;
//  - against a literal with letters outside ASCII: "col IN (its spellings)",
//    every case of those letters (up to six of them; past that the engine's
//    collation, without the index);
//  - against a bound value: "col IN (SELECT ?n UNION ALL its other spellings)",
//    the spellings made when the statement runs (jet_variantes), so that
//    "ÑANDÚ" finds "Ñandú" and the index still serves; the value itself keeps
//    its type and its comparison. On a column that no index holds there is
//    nothing to serve, and that form would cost a search of the spellings'
//    temporary index at every row the statement tests: it is written
//    "(+col = ?n OR (jet_no_ascii(?n) AND col IN (its other spellings)))",
//    the same answer, Null included (the "+" keeps the column's collation
//    and drops its affinity, so that a number is compared as a number, as
//    the set of spellings compares it); jet_no_ascii(?n) is worked out once
//    per run, so an ASCII value (nearly every one) costs one comparison a
//    row and the spellings are never made;
//  - against another such field: the column's own collation, so that a join
//    searches its key; two texts that differ only in the case of a letter
//    outside ASCII do not match there (the keys joined are codes the program
//    writes).
// Anything else keeps the engine's collation. Answers an empty text when the
// rule does not apply.
QString Escritor::Igualdad(const ExprP& e) {
  const QString& op = e->a;
  if (op != "=" && op != "<>") return {};
  ExprP a = SinParentesis(e->h[0]), b = SinParentesis(e->h[1]);
  const ColumnaEsquema* ca = ColumnaTexto(a);
  const ColumnaEsquema* cb = ColumnaTexto(b);
  const bool pa = ca && ca->ignoraCaso, pb = cb && cb->ignoraCaso;
  // The rule needs a text field that folds ASCII case on one side, and doesn't tolerate a text
  // field without that folding on the other.
  if (!(pa || pb) || (ca && !pa) || (cb && !pb)) return {};
  if ((pa && (pb || LiteralAscii(b))) || (pb && LiteralAscii(a))) return "(" + expr(a) + " " + op + " " + expr(b) + ")";
  // Exactly one side is such a field by now, and the other is not a text field: the two-field case
  // returned above, and a text field without folding was turned away before it.
  const ExprP col = pa ? a : b, valor = pa ? b : a;
  const QString no = op == "<>" ? QStringLiteral("NOT ") : QString();
  if (valor->clase == Expr::Literal && valor->valor.typeId() == QMetaType::QString) {
    const QString texto = valor->valor.toString();
    const QStringList otras = VariantesDeCaso(texto, 7);
    // With an upper and a lower form for each letter, two such letters make 4 spellings, 3 besides
    // the text itself; six make 64, so 63 others are the most accepted.
    if (otras.size() > (1 << 6) - 1) return {};  // more than six such letters
    QStringList lista{CitarCadena(texto)};
    for (const QString& v : otras) lista << CitarCadena(v);
    return "(" + no + expr(col) + " IN (" + lista.join(", ") + "))";
  }
  // The forms below name the value more than once, which a plain "?" can't do: each "?" would be a
  // new mark. Without numbering, the general comparison is written.
  if (!numerarParametros || valor->clase != Expr::Param) return {};
  const QString v = expr(valor), c = expr(col);
  const QString otras = "SELECT value FROM json_each(jet_variantes(" + v + "))";
  // The form for a column without an index; Null, a number or an ASCII value is settled by the
  // direct comparison.
  if (!(pa ? ca : cb)->enIndice)
    return "(" + no + "(+" + c + " = " + v + " OR (jet_no_ascii(" + v + ") AND " + c + " IN (" + otras + "))))";
  return "(" + no + c + " IN (SELECT " + v + " UNION ALL " + otras + "))";
}

QString Escritor::nombreTabla(const QString& n, const QString& alias) {
  const TablaEsquema* t = tabla(n);
  // A table of an attached database is written with its schema and real name, and gets an alias
  // even when the statement gives none, so that fields qualified with the statement's name for it
  // still resolve.
  if (t && !t->esquema.isEmpty() && t->esquema != "main" && t->esquema != "temp") {
    return Citar(t->esquema) + "." + Citar(t->nombreReal) + " AS " + Citar(alias.isEmpty() ? n : alias);
  }
  return Citar(n) + (alias.isEmpty() ? QString() : " AS " + Citar(alias));
}

QString Escritor::fuente(const FuenteP& f) {
  switch (f->clase) {
    case Fuente::Tabla: return nombreTabla(f->nombre, f->alias);
    case Fuente::Sub: return "(" + select(*f->sub, false, nullptr, nullptr) + ")" + (f->alias.isEmpty() ? QString() : " AS " + Citar(f->alias));
    case Fuente::Union: {
      QString d = fuente(f->der);
      // A join on the right keeps its parentheses, or SQLite would regroup it with the left one.
      // The left side needs none, since joins are read from the left anyway.
      if (f->der->clase == Fuente::Union) d = "(" + d + ")";
      return fuente(f->izq) + " " + f->junta + " JOIN " + d + " ON " + expr(f->on);
    }
  }
  return {};
}

// Lists the tables of a source from left to right. That order matters: the positions become
// ColumnaResultado's fuente and the numbers in the __kvx_rowid names.
void Escritor::entradas(const FuenteP& f, std::vector<Entrada>& out) {
  if (f->clase == Fuente::Union) {
    entradas(f->izq, out);
    entradas(f->der, out);
    return;
  }
  Entrada e;
  e.nombre = f->nombre;
  e.alias = f->alias.isEmpty() ? f->nombre : f->alias;
  e.tabla = f->clase == Fuente::Tabla;
  if (e.tabla) e.esquema = tabla(f->nombre);
  out.push_back(e);
}

// Writes one expression and, recursively, its children. Comparisons and operators come out in
// their own parentheses, so the grouping the reader found survives whatever precedence SQLite
// gives its operators.
QString Escritor::expr(const ExprP& e) {
  switch (e->clase) {
    case Expr::Literal: return e->a;
    // Mark 0 is written "?1". A repeated number names the same bound value, which Igualdad and the
    // count for TOP ... PERCENT depend on.
    case Expr::Param: return numerarParametros ? QStringLiteral("?%1").arg(e->param + 1) : QStringLiteral("?");
    case Expr::Columna:
      return e->a.isEmpty() ? Citar(e->b) : Citar(e->a) + "." + Citar(e->b);
    case Expr::Estrella: return e->a.isEmpty() ? QStringLiteral("*") : Citar(e->a) + ".*";
    case Expr::Parentesis: {
      QStringList l;
      for (auto& h : e->h) l << expr(h);
      return "(" + l.join(", ") + ")";
    }
    case Expr::Subconsulta: return "(" + select(*e->sub, false, nullptr, nullptr) + ")";
    case Expr::Existe: return "EXISTS (" + select(*e->sub, false, nullptr, nullptr) + ")";
    case Expr::EsNulo: return "(" + expr(e->h[0]) + (e->negado ? " IS NOT NULL)" : " IS NULL)");
    case Expr::Entre:
      // Both bounds are compared under the collation put on the tested field.
      return "(" + expr(e->h[0]) + (EsTexto(e->h[0]) ? " COLLATE JETTEXT" : "") + (e->negado ? " NOT BETWEEN " : " BETWEEN ") + expr(e->h[1]) + " AND " + expr(e->h[2]) + ")";
    case Expr::En: {
      // a list of ASCII texts or numbers against a field that folds ASCII case
      // needs no other collation than the field's (see Igualdad)
      bool propia = !e->sub && e->h.size() > 1;
      if (propia) {
        // Every item has to be an ASCII literal: one mark, field or accented text in the list
        // brings JETTEXT back for the whole test.
        const ColumnaEsquema* c = ColumnaTexto(e->h[0]);
        propia = c && c->ignoraCaso;
        for (size_t i = 1; propia && i < e->h.size(); ++i) propia = LiteralAscii(e->h[i]);
      }
      QString r = "(" + expr(e->h[0]) + (EsTexto(e->h[0]) && !propia ? " COLLATE JETTEXT" : "") + (e->negado ? " NOT IN (" : " IN (");
      if (e->sub) r += select(*e->sub, false, nullptr, nullptr);
      else {
        QStringList l;
        for (size_t i = 1; i < e->h.size(); ++i) l << expr(e->h[i]);
        r += l.join(", ");
      }
      return r + "))";
    }
    case Expr::Unario:
      if (e->a == "NOT") return "(NOT " + expr(e->h[0]) + ")";
      return "(" + e->a + expr(e->h[0]) + ")";
    case Expr::Binario: {
      const QString& op = e->a;
      if (op == "&") {
        // flatten a & b & c into one call: Null counts as an empty text
        QStringList partes;
        // Walks nested & nodes only. Parentheses stop it, so a & (b & c) becomes jet_cat(a,
        // (jet_cat(b, c))), which joins the same texts.
        std::function<void(const ExprP&)> juntar = [&](const ExprP& x) {
          if (x->clase == Expr::Binario && x->a == "&") {
            juntar(x->h[0]);
            juntar(x->h[1]);
          } else {
            partes << expr(x);
          }
        };
        juntar(e);
        return "jet_cat(" + partes.join(", ") + ")";
      }
      QString l = expr(e->h[0]), r = expr(e->h[1]);
      if (op == "LIKE") return "(" + l + (e->negado ? " NOT LIKE " : " LIKE ") + r + ")";
      if (op == "MOD") return "jet_mod(" + l + ", " + r + ")";
      if (op == "\\") return "jet_idiv(" + l + ", " + r + ")";
      if (op == "^") return "jet_pot(" + l + ", " + r + ")";
      // Comparing each side with 0 first reduces every true value to 1, so -1 XOR 5 is false;
      // comparing -1 with 5 directly would call it true.
      if (op == "XOR") return "((" + l + " <> 0) <> (" + r + " <> 0))";
      if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
        // Equality is tried first with the forms that keep the field's index usable; an empty
        // answer means the general form below.
        if (QString igual = Igualdad(e); !igual.isEmpty()) return igual;
        // text compares as the engine does: a comparison without a column on
        // either side, or with a Text or Memo field on one
        if ((!EsColumna(e->h[0]) && !EsColumna(e->h[1])) || EsTexto(e->h[0]) || EsTexto(e->h[1])) l += " COLLATE JETTEXT";
        // One COLLATE is enough for both sides, since SQLite takes an explicit collation on the
        // left operand for the whole comparison.
        return "(" + l + " " + op + " " + r + ")";
      }
      if (op == "/") return "jet_div(" + l + ", " + r + ")";
      return "(" + l + " " + op + " " + r + ")";
    }
    case Expr::Funcion: {
      QString f = e->a.toLower();
      QStringList args;
      for (auto& h : e->h) args << expr(h);
      if (f == "iif" && args.size() == 3) return "iif(" + args.join(", ") + ")";
      // With one argument, Null becomes an empty text, whatever the type of the field.
      if (f == "nz") return "ifnull(" + args.value(0) + ", " + (args.size() > 1 ? args[1] : QStringLiteral("''")) + ")";
      // SQLite's IS NULL gives 1, so the minus turns it into the -1 that TRUE is written as.
      if (f == "isnull" && args.size() == 1) return "(-(" + args[0] + " IS NULL))";
      static const QSet<QString> propias = {"count", "sum", "avg", "min", "max", "abs", "round"};
      // These share their name with SQLite's own functions and go through unprefixed, except
      // round. This is the branch that writes DISTINCT inside the call.
      if (propias.contains(f)) {
        if (f == "round") return "jet_round(" + args.join(", ") + ")";
        return f + "(" + QString(e->negado ? "DISTINCT " : "") + args.join(", ") + ")";
      }
      static const QSet<QString> jet = {"mid", "left", "right", "len", "instr", "ucase", "lcase", "trim", "ltrim", "rtrim",
                                        "val", "cstr", "clng", "cint", "cdbl", "csng", "cbool", "cdate", "cvdate", "int", "fix",
                                        "format", "day", "month", "year", "hour", "minute", "second", "now", "date",
                                        "space", "string", "str", "chr", "asc", "sgn", "first", "last", "datevalue",
                                        "dateserial", "ucase$", "lcase$", "mid$", "left$", "right$", "trim$", "format$",
                                        "str$", "cur", "ccur", "weekday", "time", "replace"};
      if (jet.contains(f)) {
        // The "$" forms and synonyms meet here: format$ becomes jet_format, and csng and ccur both
        // become jet_cdbl. A function added to the set above needs a registered jet_ function of
        // the resulting name.
        QString nombre = f;
        nombre.remove(u'$');
        if (nombre == "cvdate") nombre = "cdate";
        if (nombre == "csng") nombre = "cdbl";
        if (nombre == "ccur") nombre = "cdbl";
        return "jet_" + nombre + "(" + args.join(", ") + ")";
      }
      // A function on neither list is written under its own name and left for SQLite to find.
      return e->a + "(" + args.join(", ") + ")";
    }
  }
  return {};
}

// Builds the select list with Jet's field names, the hidden rowid columns of
// the tables an updatable recordset writes to, and the rest of the statement.
QString Escritor::select(Select& s, bool conRowid, Traduccion* t, const std::vector<int>* tiposDestino,
                         QStringList* nombresSalida) {
  // The scope must be open before any expression of this select is written, subqueries in FROM
  // included. The guard closes it even if the writing throws, so an outer select gets its own
  // scope back on top.
  std::vector<Entrada> ent;
  for (auto& f : s.desde) entradas(f, ent);
  alcances.push_back(ent);
  auto salir = qScopeGuard([this] { alcances.pop_back(); });
  // An alias wins over a table name: in "a AS b, b AS c", the qualifier b means the first table.
  auto buscarEntrada = [&](const QString& alias) -> int {
    for (size_t i = 0; i < ent.size(); ++i)
      if (ent[i].alias.compare(alias, Qt::CaseInsensitive) == 0) return int(i);
    for (size_t i = 0; i < ent.size(); ++i)
      if (ent[i].nombre.compare(alias, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
  };

  // expand the stars where the tables are known
  struct ItemX {
    ExprP e;
    QString alias;
    bool aliasCadena = false;
    // Position in ent of the table the column comes from, or -1 for a computed value or a table
    // not found.
    int fuente = -1;
    QString campo;
    int tipo = 0, size = 0;
    bool estrella = false;
  };
  std::vector<ItemX> items;
  bool sinExpandir = false;
  for (auto& it : s.items) {
    if (it.e->clase == Expr::Estrella) {
      std::vector<int> cuales;
      if (it.e->a.isEmpty()) {
        for (size_t i = 0; i < ent.size(); ++i) cuales.push_back(int(i));
      } else {
        int k = buscarEntrada(it.e->a);
        if (k >= 0) cuales.push_back(k);
      }
      // A star is expanded only when every table it covers has a known schema. Otherwise it goes
      // to SQLite as it is, and sinExpandir records that the output columns can't be told in
      // advance.
      bool todas = !cuales.empty();
      for (int k : cuales)
        if (!ent[k].esquema) todas = false;
      if (!todas) {
        ItemX x;
        x.e = it.e;
        x.estrella = true;
        items.push_back(x);
        sinExpandir = true;
        continue;
      }
      for (int k : cuales)
        for (auto& c : ent[k].esquema->columnas) {
          ItemX x;
          auto col = Nuevo(Expr::Columna, ent[k].alias);
          col->b = c.nombre;
          x.e = col;
          x.fuente = k;
          x.campo = c.nombre;
          x.tipo = c.tipo;
          x.size = c.size;
          items.push_back(x);
        }
      continue;
    }
    ItemX x;
    x.e = it.e;
    x.alias = it.alias;
    x.aliasCadena = it.aliasCadena;
    ExprP c = SinParentesis(it.e);
    if (c->clase == Expr::Columna) {
      int k = -1;
      if (!c->a.isEmpty()) {
        k = buscarEntrada(c->a);
      } else {
        // An unqualified field belongs to the first table in FROM order whose schema has it.
        for (size_t i = 0; i < ent.size() && k < 0; ++i)
          if (ent[i].esquema && ent[i].esquema->columna(c->b)) k = int(i);
      }
      x.campo = c->b;
      if (k >= 0 && ent[k].esquema) {
        if (auto col = ent[k].esquema->columna(c->b)) {
          // The schema's spelling replaces the one typed, so result names don't depend on the case
          // used in the statement.
          x.campo = col->nombre;
          x.tipo = col->tipo;
          x.size = col->size;
        }
      }
      x.fuente = k;
    }
    items.push_back(x);
  }

  // Jet's names: alias, else the field name, else Expr1000...; a field name
  // met twice is written with its table: "e.est_Descr".
  std::vector<QString> nombres(items.size());
  int numExpr = 1000;
  for (size_t i = 0; i < items.size(); ++i) {
    auto& x = items[i];
    if (x.estrella) continue;
    if (!x.alias.isEmpty()) nombres[i] = x.aliasCadena ? "'" + x.alias + "'" : x.alias;
    else if (!x.campo.isEmpty()) nombres[i] = x.campo;
    else nombres[i] = QStringLiteral("Expr%1").arg(numExpr++);
  }
  if (!sinExpandir) {
    // Names are compared against each other before any is changed, so both fields of a pair get
    // their table. An alias counts as a match but isn't rewritten itself. An unexpanded star skips
    // this step, since its names are unknown.
    std::vector<bool> dobles(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = 0; j < items.size(); ++j)
        if (j != i && nombres[j].compare(nombres[i], Qt::CaseInsensitive) == 0) dobles[i] = true;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].alias.isEmpty() || items[i].campo.isEmpty()) continue;
      if (dobles[i]) {
        ExprP c = SinParentesis(items[i].e);
        QString q = !c->a.isEmpty() ? c->a : (items[i].fuente >= 0 ? ent[items[i].fuente].alias : QString());
        if (!q.isEmpty()) nombres[i] = q + "." + items[i].campo;
      }
    }
  }

  // The rowids make sense only where an output row stands for one row of each table, so DISTINCT,
  // grouping, unions, aggregates, subqueries in FROM and tables without a schema rule them out.
  bool actualizable = conRowid && !s.distinto && s.grupo.empty() && !s.teniendo && !s.unionSig && !ent.empty();
  for (auto& x : items)
    if (TieneAgregado(x.e)) actualizable = false;
  for (auto& e : ent)
    if (!e.tabla || !e.esquema) actualizable = false;

  QStringList lista;
  for (size_t i = 0; i < items.size(); ++i) {
    QString v = expr(items[i].e);
    // For INSERT ... SELECT, each item is converted to the type of the field it goes into, matched
    // by position.
    if (tiposDestino && i < tiposDestino->size()) {
      const int tipo = (*tiposDestino)[i];
      // A text column known to hold only texts is copied as it is into a text field, which saves
      // one function call per row.
      const ColumnaEsquema* c = copiaSimple && items[i].e && items[i].e->clase == Expr::Columna ? Columna(items[i].e) : nullptr;
      if (!(c && c->soloTexto && (tipo == dbText || tipo == dbMemo))) v = Envolver(tipo, v);
    }
    if (items[i].estrella) lista << v;
    else lista << v + " AS " + Citar(nombres[i]);
  }
  // The plain alias is handed out here, without the quotes that nombres carries for quoted ones,
  // because Traducir compares these names with the fields of a table.
  if (nombresSalida) {
    for (size_t i = 0; i < items.size(); ++i) *nombresSalida << (items[i].aliasCadena ? items[i].alias : nombres[i]);
  }
  if (t) {
    t->columnas.clear();
    t->fuentes.clear();
    // With an unexpanded star, columnas stays empty rather than holding a partial list.
    if (!sinExpandir) {
      for (size_t i = 0; i < items.size(); ++i) {
        ColumnaResultado c;
        c.nombre = nombres[i];
        c.fuente = items[i].fuente;
        c.campo = items[i].campo;
        c.tipo = items[i].tipo;
        c.size = items[i].size;
        t->columnas.push_back(c);
      }
    }
    for (auto& e : ent) {
      FuenteResultado f{e.alias, e.nombre, nullptr, nullptr};
      if (e.esquema) {
        // The schema is copied into shared ownership, so the result doesn't depend on how long the
        // lookup's pointer stays valid.
        f.propio = std::make_shared<const TablaEsquema>(*e.esquema);
        f.esquema = f.propio.get();
      }
      t->fuentes.push_back(std::move(f));
    }
    t->actualizable = actualizable;
    // The rowids go after the visible items and have no entry in columnas: with five fields from
    // two tables, output columns 5 and 6, counting from 0, are __kvx_rowid0 and __kvx_rowid1.
    if (actualizable)
      for (size_t k = 0; k < ent.size(); ++k) lista << Citar(ent[k].alias) + ".rowid AS " + Citar(QStringLiteral("__kvx_rowid%1").arg(k));
  }

  QString r = "SELECT " + QString(s.distinto ? "DISTINCT " : "") + lista.join(", ");
  if (!s.desde.empty()) {
    QStringList fs;
    for (auto& f : s.desde) fs << fuente(f);
    r += " FROM " + fs.join(", ");
  }
  if (s.donde) r += " WHERE " + expr(s.donde);
  if (!s.grupo.empty()) {
    QStringList g;
    // Text fields are grouped under JETTEXT, so the groups follow the same rule as the engine's
    // text comparisons.
    for (auto& e : s.grupo) g << expr(e) + (EsTexto(e) ? " COLLATE JETTEXT" : "");
    r += " GROUP BY " + g.join(", ");
  }
  if (s.teniendo) r += " HAVING " + expr(s.teniendo);
  // The following branches pass the same destination types on, so their values are converted too,
  // but they add neither rowids nor column descriptions.
  if (s.unionSig) r += (s.unionTodo ? " UNION ALL " : " UNION ") + select(*s.unionSig, false, nullptr, tiposDestino);
  if (!s.orden.empty()) {
    QStringList o;
    for (auto& x : s.orden) {
      QString v = expr(x.e);
      // text orders as a Spanish reader expects, whatever the expression; a
      // field known to hold no text keeps its own order, and its index
      const ColumnaEsquema* col = Columna(x.e);
      bool noTexto = col && col->tipo != dbText && col->tipo != dbMemo;
      // a bare name may be a result's alias, which the order takes first
      if (const ExprP c = SinParentesis(x.e); noTexto && c->a.isEmpty())
        for (const ItemX& it : items)
          if (it.alias.compare(c->b, Qt::CaseInsensitive) == 0) noTexto = false;
      // A literal is left bare because a whole number in ORDER BY means an output column by its
      // position.
      if (x.e->clase != Expr::Literal && !s.unionSig && !noTexto) v += " COLLATE JETTEXT";
      o << v + (x.desc ? " DESC" : "");
    }
    r += " ORDER BY " + o.join(", ");
  }
  if (s.top >= 0) {
    if (s.topPorciento) {
      // the share of the rows, counted over the same statement
      Select cuenta = s;
      // Without top, the copy isn't limited again, which would recurse without end; the order is
      // dropped because it doesn't change the count.
      cuenta.top = -1;
      cuenta.orden.clear();
      // Adding 99 before the integer division rounds up: 10 percent of 25 rows is (250 + 99) / 100
      // = 3. Marks inside the repeated statement keep their numbers, so they read the same bound
      // values.
      r += QStringLiteral(" LIMIT (SELECT (count(*) * %1 + 99) / 100 FROM (%2))").arg(s.top).arg(select(cuenta, false, nullptr, nullptr));
    } else {
      r += QStringLiteral(" LIMIT %1").arg(s.top);
    }
  }
  return r;
}

// ---- data definition --------------------------------------------------------

bool TipoJet(Lector& l, DefColumna& c) {
  // Maps the type word and its synonyms to a field type, eating a size or precision in
  // parentheses. An unknown word answers false and its callers turn that into a syntax error.
  QString w = l.nombre().toLower();
  c.size = 0;
  if (w == "text" || w == "char" || w == "varchar" || w == "string" || w == "alphanumeric" || w == "character" ||
      w == "nvarchar" || w == "nchar") {
    c.tipo = dbText;
    // Text without a size gets 255; text(50) sets 50.
    c.size = 255;
    if (l.tomar("(")) {
      c.size = l.siguiente().texto.toInt();
      l.esperar(")");
    }
  } else if (w == "memo" || w == "longtext" || w == "longchar" || w == "note" || w == "ntext") {
    c.tipo = dbMemo;
  } else if (w == "long" || w == "integer" || w == "int" || w == "integer4") {
    c.tipo = dbLong;
  } else if (w == "short" || w == "smallint" || w == "integer2") {
    c.tipo = dbInteger;
  } else if (w == "byte" || w == "tinyint" || w == "integer1") {
    c.tipo = kTipoByte;
  } else if (w == "double" || w == "float" || w == "float8" || w == "number" || w == "numeric" || w == "ieeedouble") {
    c.tipo = dbDouble;
    // Precision and scale are skipped, as the type is a double in either case.
    if (l.tomar("(")) {  // numeric(p, s)
      while (!l.es(")") && !l.fin()) l.siguiente();
      l.esperar(")");
    }
  } else if (w == "single" || w == "real" || w == "float4" || w == "ieeesingle") {
    c.tipo = kTipoSingle;
  } else if (w == "currency" || w == "money") {
    c.tipo = kTipoCurrency;
  } else if (w == "date" || w == "datetime" || w == "time" || w == "timestamp") {
    c.tipo = dbDate;
  } else if (w == "bit" || w == "yesno" || w == "logical" || w == "logical1" || w == "boolean") {
    c.tipo = dbBoolean;
  } else if (w == "counter" || w == "autoincrement" || w == "identity") {
    c.tipo = dbLong;
    // A counter is a long that numbers itself; its seed and step in parentheses are skipped.
    c.autoinc = true;
    if (l.tomar("(")) {
      while (!l.es(")") && !l.fin()) l.siguiente();
      l.esperar(")");
    }
  } else if (w == "binary" || w == "varbinary") {
    c.tipo = kTipoBinary;
    if (l.tomar("(")) {
      c.size = l.siguiente().texto.toInt();
      l.esperar(")");
    }
  } else if (w == "longbinary" || w == "oleobject" || w == "general" || w == "image") {
    c.tipo = kTipoLongBinary;
  } else {
    return false;
  }
  return true;
}

// Takes a column's modifiers in any order until a word isn't one, and leaves that word for the
// caller. Keys and unique marks don't stay on the column: they become one-field entries in
// d.indices, so c.nombre must be set beforehand.
void ModificadoresColumna(Lector& l, DefColumna& c, Ddl& d) {
  for (;;) {
    if (l.tomar("NOT")) {
      l.esperar("NULL");
      c.requerido = true;
    } else if (l.tomar("NULL")) {
      c.requerido = false;
    } else if (l.tomar("CONSTRAINT")) {
      QString n = l.nombre();
      Ddl::IndiceTabla ix;
      ix.nombre = n;
      ix.campos << c.nombre;
      if (l.tomar("PRIMARY")) {
        l.esperar("KEY");
        ix.primario = ix.unico = true;
      } else if (l.tomar("UNIQUE")) {
        ix.unico = true;
      } else {
        l.error();
      }
      d.indices.push_back(ix);
    } else if (l.tomar("PRIMARY")) {
      l.esperar("KEY");
      Ddl::IndiceTabla ix;
      ix.nombre = "PrimaryKey";
      ix.campos << c.nombre;
      ix.primario = ix.unico = true;
      d.indices.push_back(ix);
    } else if (l.tomar("UNIQUE")) {
      Ddl::IndiceTabla ix;
      // An unnamed unique index takes the name of its column, as an unnamed key takes PrimaryKey.
      ix.nombre = c.nombre;
      ix.campos << c.nombre;
      ix.unico = true;
      d.indices.push_back(ix);
    } else {
      break;
    }
  }
}

QStringList ListaCampos(Lector& l) {
  QStringList r;
  l.esperar("(");
  do {
    QString n = l.nombre();
    // A descending field is marked with a leading "-": (a DESC, b) gives "-a" and "b".
    if (l.tomar("DESC")) n = "-" + n;
    else l.tomar("ASC");
    r << n;
  } while (l.tomar(","));
  l.esperar(")");
  return r;
}

// Answers false, with nothing consumed, when the first word isn't CREATE, ALTER or DROP. After one
// of those words it either fills d and answers true or throws, so a false answer lets Traducir
// report the unknown statement from its start.
bool LeerDdl(Lector& l, Ddl& d) {
  if (l.tomar("CREATE")) {
    if (l.tomar("TABLE")) {
      d.clase = Ddl::CrearTabla;
      d.tabla = l.nombre();
      l.esperar("(");
      // The continue statements below still run the loop's condition, so the comma after a table
      // constraint is consumed like that after a column.
      do {
        if (l.tomar("CONSTRAINT")) {
          Ddl::IndiceTabla ix;
          ix.nombre = l.nombre();
          if (l.tomar("PRIMARY")) {
            l.esperar("KEY");
            ix.primario = ix.unico = true;
          } else if (l.tomar("UNIQUE")) {
            ix.unico = true;
          } else {
            l.error();
          }
          ix.campos = ListaCampos(l);
          d.indices.push_back(ix);
          continue;
        }
        // KEY is checked before anything is taken, so a column may be named Primary.
        if (l.es("PRIMARY") && l.mirar(1).es("KEY")) {
          l.siguiente();
          l.siguiente();
          Ddl::IndiceTabla ix;
          ix.nombre = "PrimaryKey";
          ix.primario = ix.unico = true;
          ix.campos = ListaCampos(l);
          d.indices.push_back(ix);
          continue;
        }
        DefColumna c;
        c.nombre = l.nombre();
        if (!TipoJet(l, c)) l.error();
        ModificadoresColumna(l, c, d);
        d.columnas.push_back(c);
      } while (l.tomar(","));
      l.esperar(")");
      return true;
    }
    // UNIQUE is taken before INDEX is seen; if INDEX doesn't follow, the statement ends in the
    // error below.
    bool unico = l.tomar("UNIQUE");
    if (l.tomar("INDEX")) {
      d.clase = Ddl::CrearIndice;
      d.unico = unico;
      d.nombre = l.nombre();
      l.esperar("ON");
      d.tabla = l.nombre();
      d.camposIndice = ListaCampos(l);
      if (l.tomar("WITH")) {
        // The options follow one another without commas up to the end of the statement.
        do {
          // A primary key implies unique and required, so all three are set together.
          if (l.tomar("PRIMARY")) d.primario = d.unico = d.requerido = true;
          else if (l.tomar("DISALLOW")) {
            l.esperar("NULL");
            d.requerido = true;
          } else if (l.tomar("IGNORE")) {
            l.esperar("NULL");
            d.ignoraNulos = true;
          } else {
            l.error();
          }
        } while (!l.fin());
      }
      return true;
    }
    l.error();
  }
  if (l.tomar("ALTER")) {
    l.esperar("TABLE");
    d.tabla = l.nombre();
    if (l.tomar("ADD")) {
      if (l.tomar("CONSTRAINT")) {
        // Adding a constraint is reported as creating an index, and dropping one as removing an
        // index, so whoever runs the Ddl handles keys and indexes by one path.
        d.clase = Ddl::CrearIndice;
        d.nombre = l.nombre();
        if (l.tomar("PRIMARY")) {
          l.esperar("KEY");
          d.primario = d.unico = d.requerido = true;
        } else if (l.tomar("UNIQUE")) {
          d.unico = true;
        } else {
          l.error();
        }
        d.camposIndice = ListaCampos(l);
        return true;
      }
      l.tomar("COLUMN");
      d.clase = Ddl::AgregarColumna;
      DefColumna c;
      c.nombre = l.nombre();
      if (!TipoJet(l, c)) l.error();
      ModificadoresColumna(l, c, d);
      d.columnas.push_back(c);
      return true;
    }
    if (l.tomar("DROP")) {
      if (l.tomar("CONSTRAINT")) {
        d.clase = Ddl::QuitarIndice;
        d.nombre = l.nombre();
        return true;
      }
      l.tomar("COLUMN");
      d.clase = Ddl::QuitarColumna;
      d.nombre = l.nombre();
      return true;
    }
    if (l.tomar("ALTER")) {
      l.tomar("COLUMN");
      d.clase = Ddl::CambiarColumna;
      DefColumna c;
      c.nombre = l.nombre();
      if (!TipoJet(l, c)) l.error();
      ModificadoresColumna(l, c, d);
      d.columnas.push_back(c);
      // The name is given both here and in columnas, which also holds the new type.
      d.nombre = c.nombre;
      return true;
    }
    l.error();
  }
  if (l.tomar("DROP")) {
    if (l.tomar("TABLE")) {
      d.clase = Ddl::QuitarTabla;
      d.tabla = l.nombre();
      return true;
    }
    if (l.tomar("INDEX")) {
      d.clase = Ddl::QuitarIndice;
      d.nombre = l.nombre();
      l.esperar("ON");
      d.tabla = l.nombre();
      return true;
    }
    l.error();
  }
  return false;
}

}  // namespace

// Tells a bare table name from a statement: "Clientes" and "[Mis datos]" pass, while "SELECT *
// FROM t" fails at its first space. nombre is written only when the answer is true.
bool EsNombreTabla(const QString& texto, QString* nombre) {
  QString s = texto.trimmed();
  if (s.startsWith('[') && s.endsWith(']') && s.count('[') == 1) {
    *nombre = s.mid(1, s.size() - 2);
    return true;
  }
  for (QChar c : s)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  if (s.isEmpty()) return false;
  *nombre = s;
  return true;
}

// Reads a lone expression and insists that the whole text was used, so "a = 1 b" fails instead of
// dropping the b.
ExprP LeerExpresion(const QString& texto) {
  Lector l(texto);
  auto e = l.expr(0);
  if (!l.fin()) l.error();
  return e;
}

QString EmitirExpresion(const ExprP& e) {
  // With no schema and no scope, no field is known to be text and marks come out as plain "?"
  // signs.
  Escritor w(Esquema{});
  return w.expr(e);
}

// Handles one statement per call and either returns a complete result or throws. Each kind checks
// fin() before returning, so trailing text is refused. clase is set for selects and definitions;
// other statements leave it at its default.
Traduccion Traducir(const QString& jet, const Esquema& esquema, bool conRowid) {
  Lector l(jet);
  Escritor w(esquema);
  // Needed before anything is written: Igualdad names a bound value twice only when marks carry
  // numbers.
  w.numerarParametros = true;
  Traduccion t;
  if (l.es("SELECT")) {
    auto s = l.select();
    if (!l.fin()) l.error();
    t.clase = Traduccion::Consulta;
    t.sql = w.select(*s, conRowid, &t, nullptr);
    t.parametros = l.parametros;
    return t;
  }
  if (l.es("(") && l.es("SELECT", 1)) {  // (SELECT ...) UNION ...
    l.error();
  }
  if (l.tomar("INSERT")) {
    l.esperar("INTO");
    QString tabla = l.nombre();
    t.tablaAccion = tabla;
    const TablaEsquema* te = w.tabla(tabla);
    QStringList cols;
    bool conLista = false;
    // A parenthesis opens a field list unless SELECT follows it.
    if (l.es("(") && !l.es("SELECT", 1)) {
      conLista = true;
      l.siguiente();
      do cols << l.nombre();
      while (l.tomar(","));
      l.esperar(")");
    }
    auto tipoDe = [&](const QString& c) {
      // Type 0 stands for an unknown table or field, and Envolver leaves such values unconverted.
      if (!te) return 0;
      auto col = te->columna(c);
      return col ? col->tipo : 0;
    };
    QString destino = w.nombreTabla(tabla, {});
    // nombreTabla adds an alias for an attached table, which isn't wanted after INSERT INTO here,
    // so the name is rebuilt without one.
    if (te && !te->esquema.isEmpty() && te->esquema != "main" && te->esquema != "temp")
      destino = Citar(te->esquema) + "." + Citar(te->nombreReal);
    if (l.tomar("VALUES")) {
      l.esperar("(");
      std::vector<ExprP> vals;
      do vals.push_back(l.expr(0));
      while (l.tomar(","));
      l.esperar(")");
      if (!l.fin()) l.error();
      // Without a field list, the values take the table's fields by position. Naming them makes
      // the conversions possible and lets a short list of values fill just the first fields.
      if (!conLista && te)
        for (size_t i = 0; i < vals.size() && i < te->columnas.size(); ++i) cols << te->columnas[i].nombre;
      QStringList vs;
      for (size_t i = 0; i < vals.size(); ++i) {
        QString v = w.expr(vals[i]);
        const int tipo = i < size_t(cols.size()) ? tipoDe(cols[i]) : 0;
        // A mark that goes straight into a text field is written bare, and its place in
        // parametrosTexto tells the binding to hand it over as text. This spares a jet_texto call
        // at each run. The list may be shorter than the number of marks.
        if (vals[i]->clase == Expr::Param && (tipo == dbText || tipo == dbMemo)) {
          if (t.parametrosTexto.size() <= size_t(vals[i]->param)) t.parametrosTexto.resize(vals[i]->param + 1, 0);
          t.parametrosTexto[vals[i]->param] = 1;
        } else if (i < size_t(cols.size()) && !(vals[i]->clase == Expr::Literal && vals[i]->a == "NULL")) {
          v = Envolver(tipo, v);
        }
        vs << v;
      }
      QStringList cc;
      for (auto& c : cols) cc << Citar(c);
      t.sql = "INSERT INTO " + destino + (cols.isEmpty() ? QString() : " (" + cc.join(", ") + ")") + " VALUES (" + vs.join(", ") + ")";
    } else if (l.es("SELECT")) {
      auto s = l.select();
      if (!l.fin()) l.error();
      QStringList nombres;
      {
        // a first pass only to learn the select's field names
        Escritor w2(esquema);
        // Only the names matter; the SQL is thrown away. The field list must be settled before the
        // real pass, which needs the types of the destination fields.
        w2.select(*s, false, nullptr, nullptr, &nombres);
      }
      if (!conLista && te) {
        // the engine matches the select's names to the table's fields; where
        // they do not all match it goes by position
        bool todos = !nombres.isEmpty();
        for (auto& n : nombres)
          if (!te->columna(n)) todos = false;
        if (todos) cols = nombres;
        else
          for (int i = 0; i < nombres.size() && i < int(te->columnas.size()); ++i) cols << te->columnas[i].nombre;
      }
      std::vector<int> tipos;
      // One type per destination field, in the same order as the select's items.
      for (auto& c : cols) tipos.push_back(tipoDe(c));
      QStringList cc;
      for (auto& c : cols) cc << Citar(c);
      // rows meeting an existing key are left out, as the engine does for an append query
      w.copiaSimple = !s->unionSig && !s->distinto && s->grupo.empty() && !s->teniendo && s->orden.empty() && s->top < 0;
      t.sql = "INSERT OR IGNORE INTO " + destino + (cols.isEmpty() ? QString() : " (" + cc.join(", ") + ")") + " " +
              w.select(*s, false, nullptr, &tipos);
    } else {
      l.error();
    }
    t.parametros = l.parametros;
    return t;
  }
  if (l.tomar("UPDATE")) {
    // The tables come before SET in Jet but after it in SQLite, so the whole statement is read
    // into trees before anything is written.
    auto fs = l.fuentes();
    l.esperar("SET");
    struct Asig {
      QString q, col;
      ExprP v;
    };
    std::vector<Asig> asig;
    do {
      Asig a;
      QString n = l.nombre();
      if (l.tomar(".") || l.tomar("!")) {
        a.q = n;
        a.col = l.nombre();
      } else {
        a.col = n;
      }
      l.esperar("=");
      a.v = l.expr(0);
      asig.push_back(a);
    } while (l.tomar(","));
    ExprP donde;
    if (l.tomar("WHERE")) donde = l.expr(0);
    if (!l.fin()) l.error();
    // the tables and join conditions of the statement
    std::vector<FuenteP> tablas;
    std::vector<ExprP> conds;
    // Flattens the joins into a list of tables and a list of their conditions. UPDATE a INNER JOIN
    // b ON a.x = b.x SET a.y = b.y becomes an update of a, with b in FROM and the condition in
    // WHERE.
    std::function<void(const FuenteP&)> aplanar = [&](const FuenteP& f) {
      if (f->clase == Fuente::Union) {
        aplanar(f->izq);
        aplanar(f->der);
        conds.push_back(f->on);
      } else {
        tablas.push_back(f);
      }
    };
    for (auto& f : fs) aplanar(f);
    if (tablas.empty() || tablas[0]->clase != Fuente::Tabla) l.error();
    // The qualifier of the first assignment picks the table to update; without one, it is the
    // first table of the statement.
    size_t objetivo = 0;
    if (!asig[0].q.isEmpty())
      for (size_t i = 0; i < tablas.size(); ++i) {
        QString al = tablas[i]->alias.isEmpty() ? tablas[i]->nombre : tablas[i]->alias;
        if (al.compare(asig[0].q, Qt::CaseInsensitive) == 0 || tablas[i]->nombre.compare(asig[0].q, Qt::CaseInsensitive) == 0) objetivo = i;
      }
    auto obj = tablas[objetivo];
    t.tablaAccion = obj->nombre;
    {
      std::vector<Entrada> ent;
      // The scope is pushed by hand because no select does it here. It must come before the
      // assignments and conditions are written, or their text fields wouldn't be recognised; the
      // writer ends with this call, so it isn't popped.
      for (auto& f : tablas) w.entradas(f, ent);
      w.alcances.push_back(ent);
    }
    const TablaEsquema* te = w.tabla(obj->nombre);
    QString destino = te && !te->esquema.isEmpty() && te->esquema != "main" && te->esquema != "temp"
                          ? Citar(te->esquema) + "." + Citar(te->nombreReal)
                          : Citar(obj->nombre);
    QString alias = obj->alias.isEmpty() ? obj->nombre : obj->alias;
    QString sql = "UPDATE " + destino + " AS " + Citar(alias) + " SET ";
    QStringList sets;
    for (auto& a : asig) {
      int tipo = 0;
      if (te)
        if (auto c = te->columna(a.col)) tipo = c->tipo;
      QString v = w.expr(a.v);
      if (!(a.v->clase == Expr::Literal && a.v->a == "NULL")) v = Envolver(tipo, v);
      // The field is written without its qualifier, as SQLite doesn't accept one on the left of
      // SET.
      sets << Citar(a.col) + " = " + v;
    }
    sql += sets.join(", ");
    QStringList otras;
    // The updated table is already in reach in SQLite; listing it again in FROM would join it with
    // itself.
    for (size_t i = 0; i < tablas.size(); ++i)
      if (i != objetivo) otras << w.fuente(tablas[i]);
    if (!otras.isEmpty()) sql += " FROM " + otras.join(", ");
    QStringList cond;
    for (auto& c : conds) cond << w.expr(c);
    if (donde) cond << w.expr(donde);
    // A join condition or a WHERE made with OR arrives in its own parentheses from expr, so
    // joining the pieces with AND doesn't change its meaning.
    if (!cond.isEmpty()) sql += " WHERE " + cond.join(" AND ");
    t.sql = sql;
    t.parametros = l.parametros;
    return t;
  }
  if (l.tomar("DELETE")) {
    // Accepts DELETE *, DELETE t.*, DELETE t and plain DELETE before FROM. What is named there is
    // skipped; the table comes from FROM.
    if (l.tomar("*")) {
    } else if (l.mirar().tipo == Token::Nombre && !l.es("FROM")) {
      l.nombre();
      if (l.tomar(".") || l.tomar("!")) l.esperar("*");
    }
    l.esperar("FROM");
    QString tabla = l.nombre();
    QString alias;
    if (l.tomar("AS")) alias = l.nombre();
    else if (l.esNombreLibre()) alias = l.nombre();
    t.tablaAccion = tabla;
    const TablaEsquema* te = w.tabla(tabla);
    QString destino = te && !te->esquema.isEmpty() && te->esquema != "main" && te->esquema != "temp"
                          ? Citar(te->esquema) + "." + Citar(te->nombreReal)
                          : Citar(tabla);
    // Here the written name differs from the one in the statement, so the latter becomes the alias
    // and conditions such as tabla.campo still resolve.
    if (te && destino != Citar(tabla) && alias.isEmpty()) alias = tabla;
    // Has to come before the WHERE, which is read and written in one step below and looks its
    // fields up in this scope.
    w.alcances.push_back({Entrada{alias.isEmpty() ? tabla : alias, tabla, te, true}});
    t.sql = "DELETE FROM " + destino + (alias.isEmpty() ? QString() : " AS " + Citar(alias));
    if (l.tomar("WHERE")) t.sql += " WHERE " + w.expr(l.expr(0));
    if (!l.fin()) l.error();
    t.parametros = l.parametros;
    return t;
  }
  // A definition yields no SQL text; its result is t.ddl, for the caller to carry out.
  if (LeerDdl(l, t.ddl)) {
    if (!l.fin()) l.error();
    t.clase = Traduccion::Definicion;
    return t;
  }
  l.error();
}

}  // namespace kvx::db::sql
