/*
 * Reads the engine's formula language and answers questions about it. Analizar cuts a selection
 * into lexemes with Tokenizar, and Analizador builds a tree of NodoCondicion from them; Campos,
 * Igualdades, Enlazar and Evaluar are separate recursive walks over that finished tree. Enlazar
 * checks and stores nothing, so Evaluar can run without it. Formula lines take a shorter path that
 * shares the quoted-text reader and the error raising. Both kinds of parsed result are kept per
 * thread under their exact text, and a syntax fault leaves by exception through Falla.
 */
#include "platform/report/Formula.h"

#include <QHash>

#include <QRegularExpression>

#include <optional>

#include <vector>

#include "platform/db/CBaseDatos.h"
#include "platform/report/Errores.h"

namespace kvx::report {

namespace {

enum class Token { Campo, Numero, Texto, Op, And, Or, Not, Abre, Cierra, Fin };

// pos is the offset in the source, kept for error messages; numero is set for Numero alone, and
// the texto of a Campo is already in lower case.
struct Lexema {
  Token tipo = Token::Fin;
  QString texto;
  double numero = 0;
  int pos = 0;
};

[[noreturn]] void Falla(const QString& detalle) { throw ErrorReporte(kErrorEnFormula, detalle); }

// A quoted text starting at i (apostrophe or double quote); a doubled quote
// stands for one. Answers the position after the closing quote.
int LeerTexto(const QString& s, int i, QString& salida) {
  const QChar q = s[i];
  salida.clear();
  int j = i + 1;
  while (true) {
    if (j >= s.size()) Falla(QStringLiteral("texto sin cerrar en %1").arg(i));
    // Only the opening kind of quote matters inside the text: 'O''Brien' gives O'Brien, and ''
    // gives an empty text because no further quote follows the second one.
    if (s[j] == q) {
      if (j + 1 < s.size() && s[j + 1] == q) {
        salida += q;
        j += 2;
        continue;
      }
      return j + 1;
    }
    salida += s[j++];
  }
}

std::vector<Lexema> Tokenizar(const QString& s) {
  std::vector<Lexema> t;
  int i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    if (c.isSpace()) { ++i; continue; }
    Lexema l;
    l.pos = i;
    if (c == u'{') {
      int j = s.indexOf(u'}', i);
      if (j < 0) Falla(QStringLiteral("campo sin cerrar en %1").arg(i));
      l.tipo = Token::Campo;
      l.texto = s.mid(i + 1, j - i - 1).trimmed();
      static const QRegularExpression campo(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$"));
      if (!campo.match(l.texto).hasMatch()) Falla(QStringLiteral("campo mal escrito: ") + l.texto);
      // Field names are lowered here, so that the duplicate check in Recolectar and the callers'
      // lookups can compare them exactly.
      l.texto = l.texto.toLower();
      i = j + 1;
    } else if (c == u'\'' || c == u'"') {
      l.tipo = Token::Texto;
      i = LeerTexto(s, i, l.texto);
    } else if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < s.size() && (s[i + 1].isDigit() || s[i + 1] == u'.'))) {
      int j = i + 1;
      while (j < s.size() && (s[j].isDigit() || s[j] == u'.')) ++j;
      bool ok = false;
      l.numero = s.mid(i, j - i).toDouble(&ok);
      if (!ok) Falla(QStringLiteral("número mal escrito en %1").arg(i));
      l.tipo = Token::Numero;
      i = j;
    } else if (c == u'=' || c == u'<' || c == u'>') {
      l.tipo = Token::Op;
      QString op(c);
      // Joins <=, >= and <>. An = never takes a second character, so == becomes two operators and
      // fails later in Valor.
      if (i + 1 < s.size() && c != u'=' && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>'))) op += s[i + 1];
      l.texto = op;
      i += op.size();
    } else if (c == u'(') { l.tipo = Token::Abre; ++i; }
    else if (c == u')') { l.tipo = Token::Cierra; ++i; }
    else if (c.isLetter()) {
      int j = i;
      while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
      const QString w = s.mid(i, j - i).toLower();
      if (w == u"and") l.tipo = Token::And;
      else if (w == u"or") l.tipo = Token::Or;
      else if (w == u"not") l.tipo = Token::Not;
      else Falla(QStringLiteral("palabra desconocida: ") + w);
      i = j;
    } else {
      Falla(QStringLiteral("carácter inesperado en %1").arg(i));
    }
    t.push_back(l);
  }
  // The closing Fin lets the parser look at t_[i_] without a bounds check, as i_ never advances
  // past it.
  t.push_back(Lexema{Token::Fin, {}, 0, int(s.size())});
  return t;
}

}  // namespace

struct Operando {
  enum { Campo, Numero, Texto } clase = Numero;
  QString campo;
  double numero = 0;
  QString texto;
};

// Y and O use both a and b, No uses a alone, and Comparacion uses op, izq and der with no
// children, which is where the recursive walks end.
struct NodoCondicion {
  enum { Y, O, No, Comparacion } clase = Comparacion;
  std::unique_ptr<NodoCondicion> a, b;
  QString op;
  Operando izq, der;
};

namespace {

// Recursive descent, one method for each level of binding: Or is loosest, then And, then Not. So A
// Or B And C becomes O(A, Y(B, C)), and Not A And B becomes Y(No(A), B). Each method leaves i_ on
// the first lexeme it did not use.
class Analizador {
 public:
  explicit Analizador(std::vector<Lexema> t) : t_(std::move(t)) {}

  std::unique_ptr<NodoCondicion> Todo() {
    auto n = Disyuncion();
    if (t_[i_].tipo != Token::Fin) Falla(QStringLiteral("sobra texto en %1").arg(t_[i_].pos));
    return n;
  }

 private:
  std::unique_ptr<NodoCondicion> Disyuncion() {
    auto n = Conjuncion();
    while (t_[i_].tipo == Token::Or) {
      ++i_;
      auto m = std::make_unique<NodoCondicion>();
      m->clase = NodoCondicion::O;
      m->a = std::move(n);
      m->b = Conjuncion();
      n = std::move(m);
    }
    return n;
  }
  std::unique_ptr<NodoCondicion> Conjuncion() {
    auto n = Negacion();
    while (t_[i_].tipo == Token::And) {
      ++i_;
      auto m = std::make_unique<NodoCondicion>();
      m->clase = NodoCondicion::Y;
      m->a = std::move(n);
      m->b = Negacion();
      n = std::move(m);
    }
    return n;
  }
  std::unique_ptr<NodoCondicion> Negacion() {
    if (t_[i_].tipo == Token::Not) {
      ++i_;
      auto m = std::make_unique<NodoCondicion>();
      m->clase = NodoCondicion::No;
      m->a = Negacion();
      return m;
    }
    if (t_[i_].tipo == Token::Abre) {
      ++i_;
      auto n = Disyuncion();
      if (t_[i_].tipo != Token::Cierra) Falla(QStringLiteral("falta ')' en %1").arg(t_[i_].pos));
      ++i_;
      return n;
    }
    auto m = std::make_unique<NodoCondicion>();
    m->izq = Valor();
    if (t_[i_].tipo != Token::Op) Falla(QStringLiteral("falta la comparación en %1").arg(t_[i_].pos));
    m->op = t_[i_++].texto;
    m->der = Valor();
    // Two fields may be compared, two literals may not: 1 = 1 is refused.
    if (m->izq.clase != Operando::Campo && m->der.clase != Operando::Campo)
      Falla(QStringLiteral("una comparación sin campo"));
    return m;
  }
  Operando Valor() {
    const Lexema& l = t_[i_];
    Operando o;
    switch (l.tipo) {
      case Token::Campo: o.clase = Operando::Campo; o.campo = l.texto; break;
      case Token::Numero: o.clase = Operando::Numero; o.numero = l.numero; break;
      case Token::Texto: o.clase = Operando::Texto; o.texto = l.texto; break;
      default: Falla(QStringLiteral("se esperaba un campo o un valor en %1").arg(l.pos));
    }
    ++i_;
    return o;
  }

  std::vector<Lexema> t_;
  size_t i_ = 0;
};

bool EsNumerico(int tipo) {
  using namespace kvx::db;
  return tipo == dbInteger || tipo == dbLong || tipo == dbDouble || tipo == dbBoolean || tipo == 6 || tipo == 5 ||
         tipo == 2;
}

void Recolectar(const NodoCondicion* n, QStringList& l) {
  if (!n) return;
  if (n->clase == NodoCondicion::Comparacion) {
    for (const Operando* o : {&n->izq, &n->der})
      if (o->clase == Operando::Campo && !l.contains(o->campo)) l << o->campo;
  }
  Recolectar(n->a.get(), l);
  Recolectar(n->b.get(), l);
}

void Requeridas(const NodoCondicion* n, QList<Condicion::Igualdad>& l) {
  if (!n) return;
  if (n->clase == NodoCondicion::Y) {
    Requeridas(n->a.get(), l);
    Requeridas(n->b.get(), l);
    return;
  }
  // Or and Not end the search: in {T.A}=1 Or {T.B}=2 neither equality holds for every kept row, so
  // neither may be reported.
  if (n->clase != NodoCondicion::Comparacion || n->op != u"=") return;
  const bool izq = n->izq.clase == Operando::Campo, der = n->der.clase == Operando::Campo;
  if (izq == der) return;  // two fields: nothing to bind
  const Operando& campo = izq ? n->izq : n->der;
  const Operando& valor = izq ? n->der : n->izq;
  l << Condicion::Igualdad{campo.campo, valor.clase == Operando::Numero ? QVariant(valor.numero) : QVariant(valor.texto)};
}

void EnlazarNodo(const NodoCondicion* n, const std::function<int(const QString&)>& tipo) {
  if (!n) return;
  if (n->clase == NodoCondicion::Comparacion) {
    int tipos[2] = {-2, -2};  // -2 a literal
    const Operando* ops[2] = {&n->izq, &n->der};
    for (int k = 0; k < 2; ++k) {
      if (ops[k]->clase != Operando::Campo) continue;
      tipos[k] = tipo(ops[k]->campo);
      if (tipos[k] < 0) Falla(QStringLiteral("el informe no tiene el campo ") + ops[k]->campo);
    }
    for (int k = 0; k < 2; ++k) {
      const Operando* otro = ops[1 - k];
      if (tipos[k] < 0 || otro->clase == Operando::Campo) continue;
      const bool numCampo = EsNumerico(tipos[k]) || tipos[k] == kvx::db::dbDate;
      // Only a field against a literal gets here. A date column accepts either kind of literal, a
      // numeric or Yes/No column needs a number, and the rest need a text.
      if (numCampo != (otro->clase == Operando::Numero) && tipos[k] != kvx::db::dbDate)
        Falla(QStringLiteral("tipos distintos en la comparación de ") + ops[k]->campo);
    }
  }
  EnlazarNodo(n->a.get(), tipo);
  EnlazarNodo(n->b.get(), tipo);
}

// -1, 0, 1; nullopt when either side is Null.
std::optional<int> Comparar(const QVariant& x, const QVariant& y) {
  if (!x.isValid() || x.isNull() || !y.isValid() || y.isNull()) return std::nullopt;
  // With a number on either side both are tried as numbers, so the text '10' is above 9. Two texts
  // compare character by character, where '10' is below '9', and so does a pair that will not
  // convert.
  const bool nx = x.typeId() != QMetaType::QString, ny = y.typeId() != QMetaType::QString;
  if (nx || ny) {
    bool okx = false, oky = false;
    const double a = x.toDouble(&okx), b = y.toDouble(&oky);
    if (okx && oky) return a < b ? -1 : (a > b ? 1 : 0);
  }
  const int c = QString::compare(x.toString(), y.toString(), Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool EvaluarNodo(const NodoCondicion* n, const std::function<QVariant(const QString&)>& valor) {
  switch (n->clase) {
    // Once the left side decides, the right one is not evaluated and its fields are not fetched.
    case NodoCondicion::Y: return EvaluarNodo(n->a.get(), valor) && EvaluarNodo(n->b.get(), valor);
    case NodoCondicion::O: return EvaluarNodo(n->a.get(), valor) || EvaluarNodo(n->b.get(), valor);
    case NodoCondicion::No: return !EvaluarNodo(n->a.get(), valor);
    case NodoCondicion::Comparacion: break;
  }
  auto lado = [&](const Operando& o) -> QVariant {
    if (o.clase == Operando::Campo) {
      QVariant v = valor(o.campo);
      // True is -1, so {T.F} = -1 keeps the rows where a Yes/No field is set.
      if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
      // The time of day is dropped. Dates written yyyy-MM-dd sort as text in calendar order, so
      // they compare correctly with a quoted date in that form.
      if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) return v.toDate().toString(Qt::ISODate);
      return v;
    }
    if (o.clase == Operando::Numero) return o.numero;
    return o.texto;
  };
  const auto c = Comparar(lado(n->izq), lado(n->der));
  // A Null makes the comparison false whatever the operator, <> included; a Not above it turns
  // that into true.
  if (!c) return false;
  const QString& op = n->op;
  if (op == u"=") return *c == 0;
  if (op == u"<>") return *c != 0;
  if (op == u"<") return *c < 0;
  if (op == u">") return *c > 0;
  if (op == u"<=") return *c <= 0;
  return *c >= 0;  // ">="
}

}  // namespace

Condicion::Condicion() = default;
Condicion::~Condicion() = default;
Condicion::Condicion(Condicion&&) noexcept = default;
Condicion& Condicion::operator=(Condicion&&) noexcept = default;

Condicion Condicion::Analizar(const QString& formula) {
  Condicion c;
  if (formula.trimmed().isEmpty()) return c;
  // Thread-local, so no lock is needed. Clearing the table frees no tree in use, since each
  // Condicion holds its own share.
  thread_local QHash<QString, std::shared_ptr<const NodoCondicion>> hechas;
  if (const auto it = hechas.constFind(formula); it != hechas.cend()) {
    c.raiz_ = *it;
    return c;
  }
  c.raiz_ = Analizador(Tokenizar(formula)).Todo();  // a fault raises before anything is kept
  if (hechas.size() >= 64) hechas.clear();          // many selections: start again
  hechas.insert(formula, c.raiz_);
  return c;
}

QStringList Condicion::Campos() const {
  QStringList l;
  Recolectar(raiz_.get(), l);
  return l;
}

QList<Condicion::Igualdad> Condicion::Igualdades() const {
  QList<Igualdad> l;
  Requeridas(raiz_.get(), l);
  return l;
}

void Condicion::Enlazar(const std::function<int(const QString&)>& tipo) const { EnlazarNodo(raiz_.get(), tipo); }

bool Condicion::Evaluar(const std::function<QVariant(const QString&)>& valor) const {
  // EvaluarNodo does not test for a null node, so an empty selection has to be answered before the
  // call.
  return !raiz_ || EvaluarNodo(raiz_.get(), valor);
}

namespace {
LineaFormula LeerLineaFormula(const QString& linea);
}  // namespace

// The lines of a report are the same few on every run: each is read once.
LineaFormula AnalizarLineaFormula(const QString& linea) {
  thread_local QHash<QString, LineaFormula> leidas;
  if (const auto it = leidas.constFind(linea); it != leidas.cend()) return *it;
  LineaFormula f = LeerLineaFormula(linea);  // a fault raises before anything is kept
  if (leidas.size() >= 256) leidas.clear();  // many lines: start again
  leidas.insert(linea, f);
  return f;
}

namespace {

LineaFormula LeerLineaFormula(const QString& linea) {
  LineaFormula f;
  const QString s = linea.trimmed();
  if (s.isEmpty()) return f;
  // Splits at the first =, so the value may hold more of them: a=b=c names a with the value b=c.
  const int igual = s.indexOf(u'=');
  if (igual < 0) Falla(QStringLiteral("la línea de fórmula no tiene '='"));
  f.nombre = s.left(igual).trimmed();
  static const QRegularExpression palabra(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!palabra.match(f.nombre).hasMatch()) Falla(QStringLiteral("nombre de fórmula mal escrito"));
  const QString v = s.mid(igual + 1).trimmed();
  if (!v.isEmpty() && (v[0] == u'\'' || v[0] == u'"')) {
    const int fin = LeerTexto(v, 0, f.valor);
    if (!v.mid(fin).trimmed().isEmpty()) Falla(QStringLiteral("sobra texto tras el valor de ") + f.nombre);
  } else {
    if (v.contains(u'\'') || v.contains(u'"')) Falla(QStringLiteral("comilla suelta en el valor de ") + f.nombre);
    f.valor = v;
  }
  // Cleared even when the value is empty: a line such as pagina= carries an empty text, unlike a
  // blank line, which overrides nothing.
  f.vacia = false;
  return f;
}

}  // namespace

// LeerTexto undoes the doubling: O'Brien becomes 'O''Brien' and reads back as one value. Double
// quotes stay as they are, being ordinary characters between apostrophes.
QString TextoFormula(const QString& texto) {
  QString t = texto;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

}  // namespace kvx::report
