/*
 * Turns script and sibling-file text into typed column values, in steps that callers chain: bytes
 * or text into lines, lines into statements, statements into literals, and a literal into the
 * QVariant its column takes. The parsing functions walk the text with one forward-moving cursor
 * and share a single literal reader, so both kinds of file follow the same literal syntax. Parsing
 * only classifies a literal and keeps its text; whether it fits a column is decided later, when
 * the column's kind is known. The line reader and the script reader keep state between calls, so
 * each needs its input in file order. Refusals leave as ErrorArchivo exceptions carrying a Spanish
 * message.
 */
#include "exchange/Valores.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kValorNoReconocido[] = "Valor no reconocido en la posición %1 de la sentencia.";
constexpr char kNoEsUnaInsercion[] = "La sentencia no es una inserción.";

}  // namespace

namespace kvx::exchange::detail {

namespace {

const QChar kAcento(0x00B4);
const QString kPhCuit = QStringLiteral("<#>CUIT<#>");
const QString kPhTramite = QStringLiteral("<#>ID_TRAMITE<#>");

// Being noreturn, it lets functions and lambdas that produce a value end in a call to it without a
// dummy return.
[[noreturn]] void Fallar(const QString& texto) { throw ErrorArchivo(ErrorArchivo::Otro, texto); }

// A reading position over a string it holds by reference, so that string must outlive it. A test
// that fails leaves the position where it was, which lets LeerLiteral try one form after another
// from the same place.
class Cursor {
 public:
  explicit Cursor(const QString& s) : s_(s) {}
  void Blancos() {
    while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t')) ++i_;
  }
  bool Fin() const { return i_ >= s_.size(); }
  // At the end this answers a null QChar, which equals no punctuation mark, so Tomar and the
  // look-aheads need no bounds check of their own.
  QChar Ver() const { return Fin() ? QChar() : s_[i_]; }
  bool Tomar(QChar c) {
    if (Ver() != c) return false;
    ++i_;
    return true;
  }
  // A keyword in any case, not followed by a letter or digit.
  bool Palabra(QLatin1StringView p) {
    // Near the end mid() gives a shorter string, which then fails the comparison instead of
    // reading past the text.
    if (s_.mid(i_, p.size()).compare(p, Qt::CaseInsensitive) != 0) return false;
    const qsizetype j = i_ + p.size();
    // Without this, "Nullable" or "True_1" would be read as a keyword followed by loose text.
    if (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == u'_')) return false;
    i_ = j;
    return true;
  }
  bool Literal(const QString& p) {
    if (!s_.mid(i_, p.size()).startsWith(p)) return false;
    i_ += p.size();
    return true;
  }
  // A bracketed name may hold anything up to the first "]" and comes back without its brackets; a
  // bare one is limited to ASCII letters, digits and "_". Positions in messages count from 1,
  // hence ini + 1.
  QString Identificador() {
    if (Tomar(u'[')) {
      const qsizetype fin = s_.indexOf(u']', i_);
      if (fin < 0) Fallar(QStringLiteral("Nombre sin cerrar en la sentencia."));
      QString n = s_.mid(i_, fin - i_);
      i_ = fin + 1;
      if (n.isEmpty()) Fallar(QStringLiteral("Nombre vacío en la sentencia."));
      return n;
    }
    const qsizetype ini = i_;
    while (i_ < s_.size() && s_[i_].unicode() < 128 && (s_[i_].isLetterOrNumber() || s_[i_] == u'_')) ++i_;
    if (i_ == ini) Fallar(QStringLiteral("Se esperaba un nombre en la posición %1 de la sentencia.").arg(ini + 1));
    return s_.mid(ini, i_ - ini);
  }
  qsizetype Posicion() const { return i_; }
  const QString& Texto() const { return s_; }
  void Avanzar(qsizetype n) { i_ += n; }

 private:
  const QString& s_;
  qsizetype i_ = 0;
};

// Takes the blanks on both sides of the literal, so the caller finds the separator or the closing
// mark right at the cursor. The first character or word decides the form, and a number is tried
// last because it is the only form left.
detail::Literal LeerLiteral(Cursor& c) {
  c.Blancos();
  detail::Literal lit;
  const QString& s = c.Texto();
  if (c.Tomar(u'\'')) {
    lit.tipo = detail::Literal::Texto;
    for (;;) {
      if (c.Fin()) Fallar(QStringLiteral("Texto sin cerrar en la sentencia."));
      const QChar ch = c.Ver();
      c.Avanzar(1);
      if (ch == u'\'') {
        // Looking one character ahead tells a closing apostrophe from a doubled one: 'a''b' gives
        // a'b, and '' followed by a comma gives an empty text.
        if (c.Ver() == u'\'') {  // two apostrophes stand for one
          lit.texto.append(u'\'');
          c.Avanzar(1);
          continue;
        }
        break;
      }
      lit.texto.append(ch);
    }
  } else if (c.Tomar(u'#')) {
    const qsizetype fin = s.indexOf(u'#', c.Posicion());
    if (fin < 0) Fallar(QStringLiteral("Fecha sin cerrar en la sentencia."));
    lit.tipo = detail::Literal::Fecha;
    // The text between the marks is kept unchecked; it is parsed as a date in ValorParaColumna.
    // The advance below adds 1 to step over the closing "#".
    lit.texto = s.mid(c.Posicion(), fin - c.Posicion());
    c.Avanzar(fin - c.Posicion() + 1);
  } else if (c.Literal(kPhCuit)) {
    lit.tipo = detail::Literal::MarcaCuit;
  } else if (c.Literal(kPhTramite)) {
    lit.tipo = detail::Literal::MarcaTramite;
  } else if (c.Palabra(QLatin1StringView("True"))) {
    lit.tipo = detail::Literal::Verdadero;
  } else if (c.Palabra(QLatin1StringView("False"))) {
    lit.tipo = detail::Literal::Falso;
  } else if (c.Palabra(QLatin1StringView("Null"))) {
    lit.tipo = detail::Literal::Nulo;
  } else {
    // The \G ties the match to the cursor's position; without it the search would run ahead and
    // take a number from further along the statement.
    static const QRegularExpression numero(
        QStringLiteral("\\G[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = numero.match(s, c.Posicion());
    if (!m.hasMatch() || m.capturedLength() == 0)
      Fallar(QString::fromUtf8(kValorNoReconocido).arg(c.Posicion() + 1));
    lit.tipo = detail::Literal::Numero;
    lit.texto = m.captured(0);
    c.Avanzar(m.capturedLength());
    // A number must end where its literal ends.
    const QChar sig = c.Ver();
    // The pattern stops at the longest number it can form, so the next character must be checked:
    // "1.2.3" matches "1.2" and is refused at the second point, and "12abc" is refused at the "a".
    if (!sig.isNull() && (sig.isLetterOrNumber() || sig == u'_' || sig == u'.'))
      Fallar(QString::fromUtf8(kValorNoReconocido).arg(c.Posicion() + 1));
  }
  c.Blancos();
  return lit;
}

// A null cierre means the list runs to the end of the text; otherwise it stops at that character
// and leaves it for the caller to take. At least one literal is required, and a comma must be
// followed by another, since LeerLiteral raises when it finds none.
std::vector<detail::Literal> LeerLista(Cursor& c, QChar cierre) {
  std::vector<detail::Literal> valores;
  for (;;) {
    valores.push_back(LeerLiteral(c));
    if (c.Tomar(u',')) continue;
    // The end is tested with Fin() and not by comparing with the null character, because a U+0000
    // inside the text would compare equal to it.
    if (cierre.isNull() ? c.Fin() : c.Ver() == cierre) break;
    Fallar(QStringLiteral("Se esperaba una coma en la posición %1 de la sentencia.").arg(c.Posicion() + 1));
  }
  return valores;
}

}  // namespace

// Blank lines are kept as empty strings so that positions in the list match the file's lines:
// "a\r\n\nb" gives "a", "" and "b". Empty text gives no lines.
QStringList PartirLineas(const QString& texto) {
  QStringList lineas;
  qsizetype ini = 0;
  const qsizetype n = texto.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar ch = texto[i];
    if (ch != u'\r' && ch != u'\n') continue;
    lineas << texto.mid(ini, i - ini);
    if (ch == u'\r' && i + 1 < n && texto[i + 1] == u'\n') ++i;
    ini = i + 1;
  }
  if (ini < n) lineas << texto.mid(ini);
  return lineas;
}

// Builds the line from pieces, since it may span several blocks; the unread rest of the block
// stays in bloque_ from pos_ on for the next call.
bool LectorLineas::Siguiente(QByteArray& linea) {
  constexpr qint64 kBloque = 64 * 1024;
  linea.clear();
  // Once a line has been refused the reader stays stopped, because the position is still inside
  // that line and going on would give its remainder as a new one.
  if (excedida_) return false;
  bool hayTexto = false;
  for (;;) {
    if (pos_ >= bloque_.size()) {
      bloque_ = dispositivo_.read(kBloque);
      pos_ = 0;
      // The call also runs after the final, empty read, so it happens at least once even for an
      // empty file.
      if (alLeerBloque_) alLeerBloque_();
      if (bloque_.isEmpty()) {
        if (hayTexto) ++numero_;
        return hayTexto;  // the text after the last line end is a last line
      }
    }
    // The flag outlives both the block and the call, because a CR can be the last byte of one
    // block and its LF the first of the next. Going back to the loop's start matters: skipping the
    // LF may have used up the block.
    if (saltarLF_) {
      saltarLF_ = false;
      if (bloque_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    qsizetype i = pos_;
    while (i < bloque_.size() && bloque_[i] != '\r' && bloque_[i] != '\n') ++i;
    // Tested before the append, so linea never holds more than the limit. With a limit of 10, 8
    // bytes held and 3 more found make 11 and are refused, while exactly 10 pass.
    if (largoMaximo_ >= 0 && linea.size() + (i - pos_) > largoMaximo_) {
      ++numero_;
      excedida_ = true;
      linea.clear();
      return false;
    }
    linea.append(bloque_.constData() + pos_, i - pos_);
    hayTexto = hayTexto || i > pos_;
    // The block ended without a line end, so the piece is kept and the next block continues the
    // same line.
    if (i == bloque_.size()) {
      pos_ = i;
      continue;
    }
    saltarLF_ = bloque_[i] == '\r';
    pos_ = i + 1;
    ++numero_;
    return true;
  }
}

// Accepts exactly one statement and checks it in full before returning, so a caller can pair
// columnas[i] with valores[i] by index.
Insercion LeerInsercion(const QString& sentencia) {
  Cursor c(sentencia);
  Insercion ins;
  c.Blancos();
  if (!c.Palabra(QLatin1StringView("INSERT")))
    Fallar(QString::fromUtf8(kNoEsUnaInsercion));
  c.Blancos();
  if (!c.Palabra(QLatin1StringView("INTO"))) Fallar(QString::fromUtf8(kNoEsUnaInsercion));
  c.Blancos();
  ins.tabla = c.Identificador();
  c.Blancos();
  if (!c.Tomar(u'(')) Fallar(QStringLiteral("La inserción no lista sus columnas."));
  for (;;) {
    c.Blancos();
    ins.columnas << c.Identificador();
    c.Blancos();
    if (c.Tomar(u',')) continue;
    if (c.Tomar(u')')) break;
    Fallar(QStringLiteral("Lista de columnas mal formada."));
  }
  c.Blancos();
  if (!c.Palabra(QLatin1StringView("Values"))) Fallar(QStringLiteral("La inserción no tiene Values."));
  c.Blancos();
  if (!c.Tomar(u'(')) Fallar(QStringLiteral("La inserción no tiene lista de valores."));
  ins.valores = LeerLista(c, u')');
  // Cannot fail here: LeerLista returns only with the cursor on this character, which it does not
  // take.
  c.Tomar(u')');
  c.Blancos();
  if (!c.Tomar(u';')) Fallar(QStringLiteral("La sentencia no termina con ';'."));
  c.Blancos();
  if (!c.Fin()) Fallar(QStringLiteral("Texto de más después de la sentencia."));
  if (static_cast<qsizetype>(ins.valores.size()) != ins.columnas.size())
    Fallar(QStringLiteral("La inserción tiene %1 columnas y %2 valores.")
               .arg(ins.columnas.size())
               .arg(ins.valores.size()));
  // Names are compared without brackets, which Identificador has removed, and in any case, so [Id]
  // and ID count as the same column.
  for (int i = 0; i < ins.columnas.size(); ++i)
    for (int j = i + 1; j < ins.columnas.size(); ++j)
      if (ins.columnas[i].compare(ins.columnas[j], Qt::CaseInsensitive) == 0)
        Fallar(QStringLiteral("La columna %1 figura dos veces en la inserción.").arg(ins.columnas[i]));
  return ins;
}

// Empty text raises here, unlike in LeerValoresExternos, because the list must hold at least one
// literal.
std::vector<Literal> LeerLiterales(const QString& texto) {
  Cursor c(texto);
  return LeerLista(c, QChar());
}

// Rewrites stray apostrophes so that LeerLiteral does not take them for the end of a text:
// ('O'Brien','x') keeps the four outer ones and only the one after the O changes. Neighbours are
// judged strictly, so a blank between an apostrophe and its comma does not count. Replacing in
// place is harmless to later tests, as the accent is neither "," nor "(".
QString ReglaApostrofes(const QString& sentencia) {
  QString s = sentencia;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != u'\'') continue;
    const QChar antes = i > 0 ? s[i - 1] : QChar();
    const QChar despues = i + 1 < s.size() ? s[i + 1] : QChar();
    if (antes == u',' || antes == u'(' || despues == u',' || despues == u')') continue;
    s[i] = kAcento;
  }
  return s;
}

bool LectorScript::EsLineaVersion(const QString& linea, int* mayor, int* revision) {
  // The limit of nine digits keeps the revision within int, so toInt cannot overflow.
  // "[Version]=V1R22" gives 1 and 22.
  static const QRegularExpression forma(QStringLiteral("^\\[Version\\]=V(\\d)R(\\d{1,9})$"));
  const auto m = forma.match(linea);
  if (!m.hasMatch()) return false;
  if (mayor) *mayor = m.captured(1).toInt();
  if (revision) *revision = m.captured(2).toInt();
  return true;
}

namespace {

// The position of the ")" that closes the column list: the first one after
// the list's "(" outside a bracketed name; -1 when there is none.
qsizetype FinDeColumnas(const QString& s) {
  qsizetype i = s.indexOf(u'(');
  if (i < 0) return -1;
  bool corchete = false;
  for (++i; i < s.size(); ++i) {
    // Inside brackets a ")" is part of the name: in (a,[b)c],d) the one after b is passed over.
    if (s[i] == u'[') corchete = true;
    else if (s[i] == u']') corchete = false;
    else if (s[i] == u')' && !corchete) return i;
  }
  return -1;
}

}  // namespace

// Files of 1.0 to 1.22 lack one key column in twelve tables; the whole
// statement, however many lines it spans, gets it with the value 1 (the
// procedure's first parcel), as a row the file wrote without it belongs there.
QString LectorScript::Ensanchar(const QString& sentencia) const {
  // The column added depends on the table; a table not listed here passes through Ensanchar
  // unchanged.
  static const struct {
    const char* tabla;
    const char* columna;
  } kFaltan[] = {{"Formularios", "Id_Ordinal"},   {"FormuValores912", "Id_Ordinal"}, {"Restricciones", "Id_Ordinal"},
                 {"FormuPlantaciones912", "Id_Ordinal"}, {"FormuDatas", "Id_OrdPpal"}, {"FormuDest", "Id_OrdPpal"},
                 {"FormuCarac", "Id_OrdPpal"},    {"FormuCarac915", "Id_OrdPpal"},   {"FormuValores", "Id_OrdPpal"},
                 {"FormuValoresIC", "Id_OrdPpal"}, {"InformeTecnico", "Id_OrdPpal"}, {"FormuDest915", "Id_OrdPpal"}};
  Insercion ins;
  try {
    ins = LeerInsercion(sentencia);
  } catch (const ErrorArchivo&) {
    return sentencia;  // not an insertion: refused as such where it is run
  }
  QString columna;
  for (const auto& f : kFaltan)
    if (ins.tabla.compare(QLatin1StringView(f.tabla), Qt::CaseInsensitive) == 0) columna = QString::fromLatin1(f.columna);
  if (columna.isEmpty()) return sentencia;
  // Declared to return QString only so that callers can write "return rechazar(...)"; it always
  // throws. It names one line or a range, from the counters Alimentar keeps.
  auto rechazar = [&](const QString& porque) -> QString {
    const QString lineas = inicio_ == lineas_ ? QStringLiteral("de la línea %1").arg(inicio_)
                                              : QStringLiteral("de las líneas %1 a %2").arg(inicio_).arg(lineas_);
    throw ErrorArchivo(ErrorArchivo::Otro,
                       QStringLiteral("La sentencia %1 del archivo no se puede completar con la columna %2 de la "
                                      "tabla %3, que los archivos de la versión %4.%5 no llevan: %6.")
                           .arg(lineas, columna, ins.tabla)
                           .arg(mayor_)
                           .arg(revision_)
                           .arg(porque));
  };
  for (const QString& c : ins.columnas)
    if (c.compare(columna, Qt::CaseInsensitive) == 0) return rechazar(QStringLiteral("ya la lleva"));
  // The column goes last in the column list and its value last in the values.
  const qsizetype columnas = FinDeColumnas(sentencia);
  // The statement has already parsed, so only blanks and ";" can follow the values list; the last
  // ")" is therefore its end, even when a text value contains one.
  const qsizetype valores = sentencia.lastIndexOf(u')');
  QString r;
  if (columnas > 0 && valores > columnas) {
    // Both insertions fall just before a closing parenthesis: "INSERT INTO FormuDest (a,b) Values
    // (5,'x');" becomes "INSERT INTO FormuDest (a,b,Id_OrdPpal) Values (5,'x',1);".
    r = sentencia.left(columnas) + u',' + columna + sentencia.mid(columnas, valores - columnas) +
        QStringLiteral(",1") + sentencia.mid(valores);
  }
  // The result is parsed again and returned only if it has exactly one more column, in last place,
  // with the number 1 as its value. An r left empty above raises here and ends in the same
  // refusal.
  try {
    const Insercion ancha = LeerInsercion(r);
    if (ancha.columnas.size() == ins.columnas.size() + 1 && ancha.columnas.last() == columna &&
        ancha.valores.back().tipo == Literal::Numero && ancha.valores.back().texto == QLatin1String("1"))
      return r;
  } catch (const ErrorArchivo&) {
  }
  return rechazar(QStringLiteral("su forma no lo permite"));
}

std::optional<QString> LectorScript::Alimentar(const QString& entrada) {
  ++lineas_;
  int mayor = 0, revision = 0;
  // Handled before the statement state is touched, so a version line between the lines of an
  // unfinished statement neither joins it nor ends it, though it still counts as a line.
  if (EsLineaVersion(entrada, &mayor, &revision)) {
    mayor_ = mayor;
    revision_ = revision;
    misma_ = mayor == mayorPrograma_ && revision == revisionPrograma_;
    return std::nullopt;
  }
  // Set only on a statement's first line, so that inicio_ and lineas_ bound the range Ensanchar
  // reports.
  if (!continua_) inicio_ = lineas_;
  if (!entrada.endsWith(u';')) {
    // The blank stands in for the line end, so words on neighbouring lines do not run together.
    // Only a ";" as the very last character ends a statement; one followed by a blank does not.
    acumulado_ += entrada + u' ';
    continua_ = true;
    return std::nullopt;
  }
  QString sentencia;
  if (continua_) {
    sentencia = acumulado_ + entrada;
    continua_ = false;
  } else {
    sentencia = entrada;
  }
  // Leaves Pendiente() empty once a statement is complete, so whatever it holds after the last
  // line is an unfinished one.
  acumulado_.clear();
  // Must come before Ensanchar, which parses the statement and would trip over a stray apostrophe,
  // and after the join, so that each apostrophe is judged with its real neighbours.
  sentencia = ReglaApostrofes(sentencia);
  // misma_ starts true, so statements met before a version line are never widened. With a program
  // at 1.30, a V1R22 file is widened and a V1R23 file is not.
  if (ensanchar_ && !misma_ && mayor_ == mayorPrograma_ && revision_ < revisionPrograma_ && revision_ < 23)
    sentencia = Ensanchar(sentencia);
  return sentencia;
}

LineaExterna PartirLineaExterna(const QString& linea) {
  LineaExterna r;
  // The search starts at the second character because the first is taken as the opening
  // apostrophe, without checking it: 'Datos',1,'x' gives the table Datos and the values part
  // ,1,'x'.
  const qsizetype pos = linea.size() > 1 ? linea.indexOf(u'\'', 1) : -1;
  if (pos < 0) {
    r.tipo = linea.trimmed().isEmpty() ? LineaExterna::Vacia : LineaExterna::SinTabla;
    return r;
  }
  r.tipo = LineaExterna::Fila;
  r.tabla = linea.mid(1, pos - 1);
  r.valores = linea.mid(pos + 1);
  return r;
}

std::vector<Literal> LeerValoresExternos(const QString& valores) {
  Cursor c(valores);
  c.Blancos();
  // A row without values is allowed and gives an empty list, whereas a lone comma raises because a
  // literal must follow it.
  if (c.Fin()) return {};
  if (!c.Tomar(u',')) Fallar(QStringLiteral("La parte de valores debe comenzar con una coma."));
  return LeerLista(c, QChar());
}

namespace {

// Only the part before the first blank is read, so a time after the date is dropped. The flag
// matters only when the year comes last: 03/04/2020 is 4 March with mesPrimero and 3 April
// without. An impossible date comes back invalid, which callers must test.
QDate LeerFechaTexto(const QString& t, bool mesPrimero) {
  static const QRegularExpression ymd(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
  static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})$"));
  const QString s = t.trimmed().section(u' ', 0, 0);
  if (auto m = ymd.match(s); m.hasMatch())
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (auto m = dmy.match(s); m.hasMatch()) {
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), y = m.captured(3).toInt();
    return mesPrimero ? QDate(y, a, b) : QDate(y, b, a);
  }
  return {};
}

}  // namespace

QVariant ValorParaColumna(const Literal& lit, int tipoDao, const QString& columna) {
  auto noCabe = [&]() -> QVariant {
    Fallar(QStringLiteral("El valor %1 no corresponde al tipo de la columna %2.")
               .arg(lit.tipo == Literal::Texto ? QLatin1Char('\'') + lit.texto + QLatin1Char('\'') : lit.texto,
                    columna));
  };
  // Null is settled before the column's kind is looked at, so it gives an empty QVariant for any
  // column. The two marks, by contrast, are refused for each kind below.
  if (lit.tipo == Literal::Nulo) return QVariant();
  switch (tipoDao) {
    case 1: {  // Yes/No
      if (lit.tipo == Literal::Verdadero) return true;
      if (lit.tipo == Literal::Falso) return false;
      if (lit.tipo == Literal::Numero) return lit.texto.toDouble() != 0.0;
      return noCabe();
    }
    case 3:
    case 4: {  // Integer, Long
      double v = 0;
      if (lit.tipo == Literal::Numero || lit.tipo == Literal::Texto) {
        bool ok = false;
        v = lit.texto.trimmed().toDouble(&ok);
        if (!ok) return noCabe();
      } else if (lit.tipo == Literal::Verdadero) {
        v = -1;
      } else if (lit.tipo == Literal::Falso) {
        v = 0;
      } else {
        return noCabe();
      }
      // Rounds in the current floating-point mode, by default halves to the even neighbour: 2.5
      // gives 2 and 3.5 gives 4.
      const double r = std::nearbyint(v);
      const double limite = tipoDao == 3 ? 32767.0 : 2147483647.0;
      // The rounded value is what is tested, so 32767.4 fits an Integer and 32767.5 does not. The
      // lower bound is one further from zero, -32768. The check must precede the cast, which is
      // undefined for a value that is not finite.
      if (!std::isfinite(r) || r > limite || r < -limite - 1)
        Fallar(QStringLiteral("Desbordamiento en la columna %1.").arg(columna));
      return static_cast<qlonglong>(r);
    }
    case 7: {  // Double
      if (lit.tipo == Literal::Numero || lit.tipo == Literal::Texto) {
        bool ok = false;
        const double v = lit.texto.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) return noCabe();
        return v;
      }
      if (lit.tipo == Literal::Verdadero) return -1.0;
      if (lit.tipo == Literal::Falso) return 0.0;
      return noCabe();
    }
    case 8: {  // Date/Time
      QDate d;
      if (lit.tipo == Literal::Texto) {
        // Blank text means no date and is stored as null; other text that is not a date is
        // refused.
        if (lit.texto.trimmed().isEmpty()) return QVariant();
        d = LeerFechaTexto(lit.texto, false);
      } else if (lit.tipo == Literal::Fecha) {
        // Dates between "#" are read month first and quoted ones day first, so the same digits can
        // give different days.
        d = LeerFechaTexto(lit.texto, true);
      }
      if (!d.isValid()) return noCabe();
      return d;
    }
    default: {  // Text, Memo
      switch (lit.tipo) {
        case Literal::Texto:
        case Literal::Numero:
        case Literal::Fecha:
          // A number keeps the characters it was written with, so 1.50 stays "1.50" in a text
          // column.
          return lit.texto;
        case Literal::Verdadero:
          return QStringLiteral("True");
        case Literal::Falso:
          return QStringLiteral("False");
        default:
          return noCabe();
      }
    }
  }
}

QDate FechaDeValor(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString t = v.toString();
  // The first ten characters are enough for an ISO date and cut off a time after it. Other forms
  // are then read day first; when neither fits, or the value is null, the result is an invalid
  // date.
  QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  if (!d.isValid()) d = LeerFechaTexto(t, false);
  return d;
}

QString TextoDouble(double v) {
  // Fifteen significant digits hide binary noise, so 0.1 + 0.2 comes out as "0.3".
  QString t = QString::number(v, 'G', 15);
  // "1E+16" and "1E-05" as the general form writes them; no "+0" padding needed.
  return t;
}

}  // namespace kvx::exchange::detail
