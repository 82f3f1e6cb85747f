// The engine's text comparison (case-insensitive, Spanish order), its Like
// patterns and the functions its SQL offers, as SQLite functions.

#include "platform/db/Funciones.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/db/Tipos.h"
#include "platform/db/Textos.h"

namespace kvx::db {

// SQLite's extended codes put a small number above the primary code's byte;
// the engine's numbers go past this base there.
constexpr int kBaseDelNumero = 0x10000;
// The low byte stays SQLITE_ERROR, so code that masks with 0xff still sees an ordinary error. For
// 3421 the result is ((65536 + 3421) << 8) | 1 = 17652993.
int CodigoConNumero(int numero) { return SQLITE_ERROR | ((kBaseDelNumero + numero) << 8); }
// Inverse of CodigoConNumero. Codes with another primary byte, plain SQLITE_ERROR and SQLite's own
// small extended codes all give 0, which stands for no number.
int NumeroDelCodigo(int codigo) {
  if ((codigo & 0xff) != SQLITE_ERROR || (codigo >> 8) <= kBaseDelNumero) return 0;
  return (codigo >> 8) - kBaseDelNumero;
}
namespace {
// The last texts raised with a number, newest last: a few, since a refusal
// is read at once by the statement that raised it.
struct TextoNumerado {
  QString texto;
  int numero = 0;
};
// One list per thread, so no lock is needed. A number noted on one thread can't be read from
// another.
thread_local std::vector<TextoNumerado> tl_numerados;
}  // namespace

// Remembers which number goes with a text and hands the text back unchanged, so the call can wrap
// the message where it is raised. An earlier entry with the same text is removed first, so each
// text is held once, with its latest number.
QString TextoConNumero(int numero, const QString& texto) {
  for (auto it = tl_numerados.begin(); it != tl_numerados.end(); ++it)
    if (it->texto == texto) {
      tl_numerados.erase(it);
      break;
    }
  // At eight entries the oldest goes before the new one is added, so the list stays bounded
  // however many errors are raised.
  if (tl_numerados.size() >= 8) tl_numerados.erase(tl_numerados.begin());
  tl_numerados.push_back({texto, numero});
  return texto;
}
// Looks from the newest entry back by exact text. It returns 0 when the text was not noted on this
// thread or has already been pushed out.
int NumeroDelTexto(const QString& texto) {
  for (auto it = tl_numerados.rbegin(); it != tl_numerados.rend(); ++it)
    if (it->texto == texto) return it->numero;
  return 0;
}

void FallarConNumero(sqlite3_context* c, int numero, const char* texto) {
  // The order matters: sqlite3_result_error sets the code back to SQLITE_ERROR, so the numbered
  // code has to be set after the text.
  sqlite3_result_error(c, texto, -1);
  sqlite3_result_error_code(c, CodigoConNumero(numero));  // the text stays
}

namespace {

// Primary weight of a character: its base letter without case or accent, with
// ñ between n and o; the accent is the secondary weight.
inline void Pesos(QChar c, uint32_t* primario, uint32_t* secundario) {
  char16_t u = c.unicode();
  if (u < 128) {
    // Adding 32 turns an ASCII capital into its small letter, so both cases get the same weights.
    if (u >= 'A' && u <= 'Z') u += 32;
    *primario = uint32_t(u) * 4;
    *secundario = 0;
    return;
  }
  QChar l = c.toLower();
  // Weights are code times 4 to leave gaps: n is 440, ñ 442, o 444. This test has to come before
  // the decomposition, which would split ñ into n plus a tilde and make it an accented n.
  if (l == QChar(0x00F1)) {  // ñ
    *primario = uint32_t('n') * 4 + 2;
    *secundario = 0;
    return;
  }
  QString d = l.decomposition();
  // An accented Latin letter takes the primary weight of its base: é splits into e and U+0301,
  // giving 404 and 1 + 769 = 770. The added 1 keeps a character that decomposes to a single letter
  // apart from the plain letter, whose secondary weight is 0.
  if (!d.isEmpty() && d[0].unicode() < 128 && d[0].isLetter()) {
    *primario = uint32_t(d[0].unicode()) * 4;
    *secundario = 1 + (d.size() > 1 ? d[1].unicode() : 0);
    return;
  }
  *primario = uint32_t(l.unicode()) * 4;
  *secundario = 0;
}

// The first difference in base letters decides, then the length, and the first accent difference
// only when both still tie. So "ano" comes before "año" by primary weight (440 against 442), while
// "resume" comes before "résumé" by accent alone. Texts that differ in case alone give 0.
int CompararQ(const QString& a, const QString& b) {
  int n = std::min(a.size(), b.size());
  int sec = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t pa, sa, pb, sb;
    Pesos(a[i], &pa, &sa);
    Pesos(b[i], &pb, &sb);
    if (pa != pb) return pa < pb ? -1 : 1;
    if (!sec && sa != sb) sec = sa < sb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return sec;
}

// Collation callback behind JETTEXT. Plain ASCII is compared byte by byte without building
// strings. This path must order texts exactly as CompararQ does, since the two share one collation
// and an index sorted by inconsistent rules would miss rows.
int Colacion(void*, int na, const void* va, int nb, const void* vb) {
  auto a = static_cast<const unsigned char*>(va);
  auto b = static_cast<const unsigned char*>(vb);
  int n = std::min(na, nb);
  for (int i = 0; i < n; ++i) {
    unsigned char ca = a[i], cb = b[i];
    // The first non-ASCII byte on either side hands both whole texts to CompararQ. Nothing is lost
    // by that, because the bytes before it were equal apart from case.
    if ((ca | cb) & 0x80) {
      return CompararQ(QString::fromUtf8(reinterpret_cast<const char*>(a), na),
                       QString::fromUtf8(reinterpret_cast<const char*>(b), nb));
    }
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // One text is a prefix of the other, so the shorter sorts first, as in CompararQ.
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Ignores case but not accents: A equals a, while a and á differ in secondary weight.
bool IgualCaracter(QChar a, QChar b) {
  uint32_t pa, sa, pb, sb;
  Pesos(a, &pa, &sa);
  Pesos(b, &pb, &sb);
  return pa == pb && sa == sb;
}

// Like with the engine's wildcards: * any run, ? one character, # one digit,
// [abc], [a-z], [!abc].
bool Coincide(const QString& p, int i, const QString& s, int j) {
  // Pattern and text advance together from i and j, and the function calls itself only for a star.
  // For "a*c" against "abc", the star leaves the rest "c" to be tried at k = 1, which fails on b,
  // and at k = 2, which matches and ends the text.
  while (i < p.size()) {
    QChar c = p[i];
    if (c == u'*') {
      while (i < p.size() && p[i] == u'*') ++i;
      // A star at the end accepts whatever is left, even nothing.
      if (i == p.size()) return true;
      for (int k = j; k <= s.size(); ++k)
        if (Coincide(p, i, s, k)) return true;
      return false;
    }
    // This check comes after the star, which may match nothing. Each of the remaining pattern
    // elements needs one character of the text.
    if (j >= s.size()) return false;
    if (c == u'?') {
      ++i, ++j;
      continue;
    }
    if (c == u'#') {
      if (!s[j].isDigit()) return false;
      ++i, ++j;
      continue;
    }
    if (c == u'[') {
      // The class ends at the first closing bracket after the opening one, and a pattern without
      // it matches nothing. An empty [] also fails, while [!] accepts any one character.
      int fin = p.indexOf(u']', i + 1);
      if (fin < 0) return false;
      QString clase = p.mid(i + 1, fin - i - 1);
      bool negar = clase.startsWith(u'!');
      if (negar) clase.remove(0, 1);
      bool dentro = false;
      for (int k = 0; k < clase.size(); ++k) {
        // A hyphen makes a range only with a character on both sides, so in "[a-]" it stands for
        // itself. Ranges compare lowercased character codes, not the collation weights: ñ (U+00F1)
        // lies outside a-z and has to be listed on its own.
        if (k + 2 < clase.size() && clase[k + 1] == u'-') {
          QChar lo = clase[k].toLower(), hi = clase[k + 2].toLower(), x = s[j].toLower();
          if (x >= lo && x <= hi) dentro = true;
          k += 2;
        } else if (IgualCaracter(clase[k], s[j])) {
          dentro = true;
        }
      }
      // Fails when a plain class lacks the character or a negated one contains it: for "[!a]"
      // against "a" both flags are true.
      if (dentro == negar) return false;
      i = fin + 1, ++j;
      continue;
    }
    if (!IgualCaracter(c, s[j])) return false;
    ++i, ++j;
  }
  // The pattern has to cover the whole text, so "ab" does not match "abc".
  return j == s.size();
}

// Reals go through TextoNumero instead of SQLite's own conversion, so numbers read the same
// wherever this layer makes text of them. NULL comes out as an empty string, which is why callers
// that must tell them apart test Nulo first.
QString Texto(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_FLOAT) return TextoNumero(sqlite3_value_double(v));
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}
bool Nulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
void DevolverTexto(sqlite3_context* c, const QString& s) {
  QByteArray b = s.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is destroyed on return.
  sqlite3_result_text(c, b.constData(), b.size(), SQLITE_TRANSIENT);
}
// Whole results go back as integers: 6 / 3 gives 2, not 2.0. The limit of 9e15 stays just under
// 2^53, up to which a double holds each whole number exactly.
void DevolverNumero(sqlite3_context* c, double d) {
  if (d == std::floor(d) && std::fabs(d) < 9e15) sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
  else sqlite3_result_double(c, d);
}
void ErrorConversion(sqlite3_context* c) { FallarConNumero(c, 3421, kvx::db::textos::ErrorDeConversion); }

// Text is tried as a plain number, then with a single decimal comma ("1,5" gives 1.5), then as a
// date. On failure, which includes NULL and blobs, the SQL error is already set on c, so a caller
// must just return when ok is false.
double Numero(sqlite3_context* c, sqlite3_value* v, bool* ok) {
  *ok = true;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
      QString t = Texto(v).trimmed();
      bool b;
      double d = t.toDouble(&b);
      if (!b && t.count(u',') == 1 && !t.contains(u'.')) d = QString(t).replace(u',', u'.').toDouble(&b);
      if (!b) {
        QDateTime f = LeerFecha(t);
        // A date counts as days since 30 December 1899 plus the fraction of the day: 2 January
        // 1900 at noon is 3.5.
        if (f.isValid()) return QDate(1899, 12, 30).daysTo(f.date()) + f.time().msecsSinceStartOfDay() / 86400000.0;
        *ok = false;
        ErrorConversion(c);
      }
      return d;
    }
    default: *ok = false; ErrorConversion(c); return 0;
  }
}

// Numbers are taken as date serials and text is parsed. NULL and blobs give an invalid QDateTime,
// which callers check with isValid.
QDateTime Fecha(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: return LeerFecha(Texto(v));
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return FechaDeSerie(sqlite3_value_double(v));
    default: return {};
  }
}

// Gives each function the callback signature SQLite expects, with c for the result, n for the
// argument count and a for the arguments.
#define FN(nombre) void nombre(sqlite3_context* c, int n, sqlite3_value** a)

// SQLite turns "x LIKE y" into like(y, x), so the pattern is a[0] and the text a[1].
FN(Like) {
  if (Nulo(a[0]) || Nulo(a[1])) return sqlite3_result_null(c);
  (void)n;
  sqlite3_result_int(c, Coincide(Texto(a[0]), 0, Texto(a[1]), 0) ? 1 : 0);
}
// NULL arguments are skipped, so 'a', NULL, 'b' gives "ab". The result is NULL only when no
// argument has a value.
FN(Cat) {
  QString r;
  bool alguno = false;
  for (int i = 0; i < n; ++i) {
    if (Nulo(a[i])) continue;
    alguno = true;
    r += Texto(a[i]);
  }
  if (!alguno) return sqlite3_result_null(c);
  DevolverTexto(c, r);
}
// Text and blobs pass through untouched; integers and reals become text.
FN(TextoFn) {
  (void)n;
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_null(c);
    case SQLITE_TEXT: return sqlite3_result_value(c, a[0]);
    case SQLITE_BLOB: return sqlite3_result_value(c, a[0]);
    default: DevolverTexto(c, Texto(a[0]));
  }
}
// NULL and blank text give NULL here, whereas CDate refuses NULL with error 94.
FN(FechaFn) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(a[0]) == SQLITE_TEXT && Texto(a[0]).trimmed().isEmpty()) return sqlite3_result_null(c);
  QDateTime f = Fecha(a[0]);
  if (!f.isValid()) return ErrorConversion(c);
  DevolverTexto(c, TextoFecha(f));
}
// True is -1 and false is 0. Known words are matched first, and blank text counts as false. Other
// text must read as a number or date, so "2,5" gives -1 and an unreadable word raises the
// conversion error.
FN(SiNo) {
  (void)n;
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_null(c);
    case SQLITE_TEXT: {
      QString t = Texto(a[0]).trimmed().toLower();
      if (t == "true" || t == "si" || t == "sí" || t == "yes" || t == "-1" || t == "1" || t == "t" || t == "verdadero")
        return sqlite3_result_int(c, -1);
      if (t == "false" || t == "no" || t == "0" || t == "f" || t == "falso" || t.isEmpty()) return sqlite3_result_int(c, 0);
      bool ok;
      double d = Numero(c, a[0], &ok);
      if (ok) sqlite3_result_int(c, d != 0 ? -1 : 0);
      return;
    }
    default: sqlite3_result_int(c, sqlite3_value_double(a[0]) != 0 ? -1 : 0);
  }
}
// Both operands are rounded to whole numbers first, halves to even: 7.5 mod 3 is 8 mod 3 = 2. The
// sign follows the dividend, so -7 mod 3 is -1.
FN(Mod) {
  (void)n;
  if (Nulo(a[0]) || Nulo(a[1])) return sqlite3_result_null(c);
  bool ok1, ok2;
  double x = std::nearbyint(Numero(c, a[0], &ok1)), y = std::nearbyint(Numero(c, a[1], &ok2));
  if (!ok1 || !ok2) return;
  // Tested after rounding, so a divisor of 0.4 also counts as zero.
  if (y == 0) return FallarConNumero(c, 11, kvx::db::textos::DivisionPorCero);
  sqlite3_result_int64(c, static_cast<sqlite3_int64>(std::fmod(x, y)));
}
// Rounds the operands as Mod does and then drops the fraction towards zero: -7 by 2 gives -3.
FN(IDiv) {
  (void)n;
  if (Nulo(a[0]) || Nulo(a[1])) return sqlite3_result_null(c);
  bool ok1, ok2;
  double x = std::nearbyint(Numero(c, a[0], &ok1)), y = std::nearbyint(Numero(c, a[1], &ok2));
  if (!ok1 || !ok2) return;
  if (y == 0) return FallarConNumero(c, 11, kvx::db::textos::DivisionPorCero);
  sqlite3_result_int64(c, static_cast<sqlite3_int64>(std::trunc(x / y)));
}
FN(Div) {
  (void)n;
  if (Nulo(a[0]) || Nulo(a[1])) return sqlite3_result_null(c);
  bool ok1, ok2;
  double x = Numero(c, a[0], &ok1), y = Numero(c, a[1], &ok2);
  if (!ok1 || !ok2) return;
  if (y == 0) return FallarConNumero(c, 11, kvx::db::textos::DivisionPorCero);
  DevolverNumero(c, x / y);
}
FN(Pot) {
  (void)n;
  if (Nulo(a[0]) || Nulo(a[1])) return sqlite3_result_null(c);
  bool ok1, ok2;
  double x = Numero(c, a[0], &ok1), y = Numero(c, a[1], &ok2);
  if (ok1 && ok2) DevolverNumero(c, std::pow(x, y));
}
// Rounds halves to even after scaling: 2.5 gives 2, and 0.125 to two places becomes 12.5, then 12,
// then 0.12.
FN(Round) {
  if (Nulo(a[0])) return sqlite3_result_null(c);
  bool ok;
  double x = Numero(c, a[0], &ok);
  if (!ok) return;
  int dec = n > 1 ? sqlite3_value_int(a[1]) : 0;
  double f = std::pow(10.0, dec);
  DevolverNumero(c, std::nearbyint(x * f) / f);
}
FN(Mid) {
  if (Nulo(a[0])) return sqlite3_result_null(c);
  QString s = Texto(a[0]);
  int ini = n > 1 ? sqlite3_value_int(a[1]) : 1;
  // Positions count from 1. A NULL start reads as 0 and is refused here too.
  if (ini < 1) return FallarConNumero(c, 5, kvx::db::textos::LlamadaNoValida);
  // A missing or NULL length becomes -1, which QString::mid takes as up to the end. From "abcde",
  // start 2 and length 3 give mid(1, 3) = "bcd".
  int lon = n > 2 && !Nulo(a[2]) ? sqlite3_value_int(a[2]) : -1;
  DevolverTexto(c, s.mid(ini - 1, lon));
}
FN(Left) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  // The clamp matters because QString::left returns the whole string for a negative count.
  DevolverTexto(c, Texto(a[0]).left(std::max(0, sqlite3_value_int(a[1]))));
}
FN(Right) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Texto(a[0]).right(std::max(0, sqlite3_value_int(a[1]))));
}
FN(Len) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_int(c, Texto(a[0]).size());
}
FN(InStr) {
  int k = 0, ini = 1;
  // With three or more arguments, a first one that is not text is the start position, and k shifts
  // the two texts along by one. Otherwise the search begins at the first character.
  if (n >= 3 && sqlite3_value_type(a[0]) != SQLITE_TEXT) {
    ini = sqlite3_value_int(a[0]);
    k = 1;
  }
  if (Nulo(a[k]) || Nulo(a[k + 1])) return sqlite3_result_null(c);
  QString s = Texto(a[k]), b = Texto(a[k + 1]);
  int p = s.indexOf(b, ini - 1, Qt::CaseInsensitive);
  // Back to counting from 1, with 0 for not found.
  sqlite3_result_int(c, p < 0 ? 0 : p + 1);
}
FN(UCase) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Texto(a[0]).toUpper());
}
FN(LCase) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Texto(a[0]).toLower());
}
// jet_variantes(x): the other spellings of a text x (VariantesDeCaso) as a
// JSON array for json_each; "[]" for anything else.
FN(Variantes) {
  (void)n;
  if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_text(c, "[]", 2, SQLITE_STATIC);
  const auto* t = sqlite3_value_text(a[0]);
  const int largo = sqlite3_value_bytes(a[0]);
  // A byte with the high bit set marks a non-ASCII character in UTF-8. Checking the bytes first
  // avoids decoding ordinary text.
  bool ascii = true;
  for (int i = 0; i < largo && ascii; ++i) ascii = !(t[i] & 0x80);
  if (ascii) return sqlite3_result_text(c, "[]", 2, SQLITE_STATIC);
  const QStringList v = VariantesDeCaso(QString::fromUtf8(reinterpret_cast<const char*>(t), largo), 10);
  QString j = QStringLiteral("[");
  for (int i = 0; i < v.size(); ++i) {
    if (i) j += u',';
    j += u'"';
    for (QChar ch : v[i]) {
      if (ch == u'"' || ch == u'\\') j += u'\\', j += ch;
      else if (ch.unicode() < 0x20) j += QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QChar(u'0'));
      else j += ch;
    }
    j += u'"';
  }
  j += u']';
  DevolverTexto(c, j);
}
// jet_no_ascii(x): whether x is a text with a character outside ASCII, the
// only kind jet_variantes has other spellings for.
FN(NoAscii) {
  (void)n;
  if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_int(c, 0);
  const auto* t = sqlite3_value_text(a[0]);
  const int largo = sqlite3_value_bytes(a[0]);
  for (int i = 0; i < largo; ++i)
    if (t[i] & 0x80) return sqlite3_result_int(c, 1);
  sqlite3_result_int(c, 0);
}
// Cuts the space character alone, so tabs stay, unlike with QString::trimmed. The i < j bounds
// stop a text made of spaces from being cut past its own ends; it gives "".
QString Recortar(const QString& s, bool izq, bool der) {
  int i = 0, j = s.size();
  if (izq)
    while (i < j && s[i] == u' ') ++i;
  if (der)
    while (j > i && s[j - 1] == u' ') --j;
  return s.mid(i, j - i);
}
FN(Trim) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Recortar(Texto(a[0]), true, true));
}
FN(LTrim) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Recortar(Texto(a[0]), true, false));
}
FN(RTrim) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Recortar(Texto(a[0]), false, true));
}
// Values that are not text pass unchanged, and NULL is an error here instead of passing through.
FN(Val) {
  (void)n;
  if (Nulo(a[0])) return FallarConNumero(c, 94, kvx::db::textos::UsoNoValidoDeNull);
  if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_value(c, a[0]);
  DevolverNumero(c, ValTexto(Texto(a[0])));
}
FN(CStr) {
  (void)n;
  if (Nulo(a[0])) return FallarConNumero(c, 94, kvx::db::textos::UsoNoValidoDeNull);
  DevolverTexto(c, Texto(a[0]));
}
// Shared by CLng and CInt. The range is checked after rounding: for CInt, 32767.4 gives 32767,
// while 32767.5 rounds to 32768 and raises the overflow error.
void Entero(sqlite3_context* c, sqlite3_value* v, double lo, double hi) {
  if (Nulo(v)) return FallarConNumero(c, 94, kvx::db::textos::UsoNoValidoDeNull);
  bool ok;
  double d = Numero(c, v, &ok);
  if (!ok) return;
  double r = std::nearbyint(d);  // half to even
  if (r < lo || r > hi) return FallarConNumero(c, 6, kvx::db::textos::Desbordamiento);
  sqlite3_result_int64(c, static_cast<sqlite3_int64>(r));
}
FN(CLng) {
  (void)n;
  Entero(c, a[0], INT32_MIN, INT32_MAX);
}
FN(CInt) {
  (void)n;
  Entero(c, a[0], -32768, 32767);
}
FN(CDbl) {
  (void)n;
  if (Nulo(a[0])) return FallarConNumero(c, 94, kvx::db::textos::UsoNoValidoDeNull);
  bool ok;
  double d = Numero(c, a[0], &ok);
  // Returned as a real even when whole, unlike through DevolverNumero, so the value keeps its
  // floating type in SQL.
  if (ok) sqlite3_result_double(c, d);
}
// Follows SiNo in full, so NULL stays NULL instead of raising error 94 as CStr or CLng do.
FN(CBool) {
  SiNo(c, n, a);
}
FN(CDate) {
  (void)n;
  if (Nulo(a[0])) return FallarConNumero(c, 94, kvx::db::textos::UsoNoValidoDeNull);
  QDateTime f = Fecha(a[0]);
  if (!f.isValid()) return ErrorConversion(c);
  DevolverTexto(c, TextoFecha(f));
}
// Rounds down, so -2.5 gives -3; Fix drops the fraction and gives -2.
FN(Int) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  bool ok;
  double d = Numero(c, a[0], &ok);
  if (ok) DevolverNumero(c, std::floor(d));
}
FN(Fix) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  bool ok;
  double d = Numero(c, a[0], &ok);
  if (ok) DevolverNumero(c, std::trunc(d));
}
FN(Sgn) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  bool ok;
  double d = Numero(c, a[0], &ok);
  if (ok) sqlite3_result_int(c, d > 0 ? 1 : d < 0 ? -1 : 0);
}
// One body serves all the date parts; the template argument, set in the table of
// RegistrarFunciones, picks the case.
template <int Parte>
FN(ParteFecha) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  QDateTime f = Fecha(a[0]);
  if (!f.isValid()) return ErrorConversion(c);
  int v = 0;
  switch (Parte) {
    case 0: v = f.date().day(); break;
    case 1: v = f.date().month(); break;
    case 2: v = f.date().year(); break;
    case 3: v = f.time().hour(); break;
    case 4: v = f.time().minute(); break;
    case 5: v = f.time().second(); break;
    // Qt numbers Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    case 6: v = f.date().dayOfWeek() % 7 + 1; break;  // Sunday = 1
  }
  sqlite3_result_int(c, v);
}
FN(Now) {
  (void)n, (void)a;
  DevolverTexto(c, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}
FN(DateFn) {
  (void)n, (void)a;
  DevolverTexto(c, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}
FN(TimeFn) {
  (void)n, (void)a;
  DevolverTexto(c, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}
FN(DateSerial) {
  (void)n;
  QDate f(sqlite3_value_int(a[0]), 1, 1);
  // Starting from 1 January and adding months and then days lets values outside the calendar roll
  // over: 2024, 14, 0 goes to 1 February 2025 and back one day to 31 January 2025.
  f = f.addMonths(sqlite3_value_int(a[1]) - 1).addDays(sqlite3_value_int(a[2]) - 1);
  DevolverTexto(c, f.toString(QStringLiteral("yyyy-MM-dd")));
}
FN(Space) {
  (void)n;
  DevolverTexto(c, QString(std::max(0, sqlite3_value_int(a[0])), u' '));
}
FN(StringFn) {
  (void)n;
  // The second argument is a text, whose first character is repeated, or a character code: 3 with
  // "ab" gives "aaa", 3 with 42 gives "***".
  QString s = sqlite3_value_type(a[1]) == SQLITE_TEXT ? Texto(a[1]).left(1) : QString(QChar(sqlite3_value_int(a[1])));
  DevolverTexto(c, s.repeated(std::max(0, sqlite3_value_int(a[0]))));
}
FN(Str) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  bool ok;
  double d = Numero(c, a[0], &ok);
  // A number that isn't negative gets a leading space where the minus would stand: " 5" and "-5".
  if (ok) DevolverTexto(c, (d >= 0 ? " " : "") + TextoNumero(d));
}
FN(Chr) {
  (void)n;
  DevolverTexto(c, QString(QChar(sqlite3_value_int(a[0]))));
}
FN(Asc) {
  (void)n;
  QString s = Texto(a[0]);
  // NULL reads as empty text and is refused as well.
  if (s.isEmpty()) return FallarConNumero(c, 5, kvx::db::textos::LlamadaNoValida);
  sqlite3_result_int(c, s[0].unicode());
}
FN(Replace) {
  (void)n;
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Texto(a[0]).replace(Texto(a[1]), Texto(a[2]), Qt::CaseInsensitive));
}

// Format with the usual masks: dates (dd, mm, yyyy, hh, nn, ss), numbers
// (0, #, a point, thousands commas), "Yes/No", "Percent"; the screens use a
// decimal comma, SQL and files a point, so numbers keep the point here.
QString Formatear(sqlite3_value* v, const QString& mascara) {
  if (mascara.isEmpty()) return Texto(v);
  QString m = mascara;
  // A mask is a date mask when it holds yy, dd, hh or nn in either case. mm or ss alone do not
  // make it one.
  bool esFecha = m.contains(QLatin1String("yy"), Qt::CaseInsensitive) || m.contains(QLatin1String("dd"), Qt::CaseInsensitive) ||
                 m.contains(QLatin1String("hh"), Qt::CaseInsensitive) || m.contains(QLatin1String("nn"), Qt::CaseInsensitive);
  if (esFecha || m.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0) {
    QDateTime f = Fecha(v);
    if (!f.isValid()) return Texto(v);
    if (m.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0) m = "dd/mm/yyyy";
    QString q = m;
    // Minutes are nn in these masks but mm in Qt, where months are MM. The minutes are parked as
    // NN until the months have become MM, or the two would mix: "dd/mm/yyyy hh:nn" ends as
    // "dd/MM/yyyy HH:mm".
    q.replace(QLatin1String("nn"), QLatin1String("NN"), Qt::CaseInsensitive);
    q.replace(QLatin1String("mm"), QLatin1String("MM"));
    q.replace(QLatin1String("NN"), QLatin1String("mm"));
    q.replace(QLatin1String("hh"), QLatin1String("HH"), Qt::CaseInsensitive);
    q.replace(QLatin1String("YYYY"), QLatin1String("yyyy"));
    q.replace(QLatin1String("DD"), QLatin1String("dd"));
    return f.toString(q);
  }
  // Text that isn't a number comes back as it is, without the mask.
  if (sqlite3_value_type(v) == SQLITE_TEXT) {
    bool ok;
    Texto(v).trimmed().toDouble(&ok);
    if (!ok) return Texto(v);
  }
  double d = sqlite3_value_double(v);
  if (m.compare(QLatin1String("Yes/No"), Qt::CaseInsensitive) == 0) return d != 0 ? "Yes" : "No";
  if (m.compare(QLatin1String("True/False"), Qt::CaseInsensitive) == 0) return d != 0 ? "True" : "False";
  if (m.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0) return QString::number(d * 100, 'f', 2) + "%";
  if (m.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0) return QString::number(d, 'f', 2);
  if (m.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) return TextoNumero(d);
  int punto = m.indexOf(u'.');
  QString entera = punto < 0 ? m : m.left(punto);
  QString frac = punto < 0 ? QString() : m.mid(punto + 1);
  // In the decimals, 0 is a required digit and # an optional one. For "#,##0.0#" and 1234.5 the
  // number is written as "1234.50", loses its optional zero and gets its comma: "1,234.5".
  int decMin = frac.count(u'0'), decMax = decMin + frac.count(u'#');
  int entMin = entera.count(u'0');
  bool miles = entera.contains(u',');
  QString s = QString::number(std::fabs(d), 'f', decMax);
  if (decMax > decMin) {
    while (s.endsWith(u'0') && s.size() - s.indexOf(u'.') - 1 > decMin) s.chop(1);
    // With no required decimals the point may be left alone: "0.##" turns 3 into "3.00", then
    // "3.", then "3".
    if (s.endsWith(u'.')) s.chop(1);
  }
  int p = s.indexOf(u'.');
  QString ent = p < 0 ? s : s.left(p);
  QString resto = p < 0 ? QString() : s.mid(p);
  // A mask without a 0 before the point drops a lone zero, so "#.00" shows 0.5 as ".50".
  if (ent == "0" && entMin == 0) ent.clear();
  while (ent.size() < entMin) ent.prepend(u'0');
  if (miles)
    for (int i = ent.size() - 3; i > 0; i -= 3) ent.insert(i, u',');
  // The digits were built from the absolute value, so padding and commas did not count the sign;
  // it is put back here.
  return (d < 0 ? "-" : "") + ent + resto;
}
FN(Format) {
  if (Nulo(a[0])) return sqlite3_result_null(c);
  DevolverTexto(c, Formatear(a[0], n > 1 ? Texto(a[1]) : QString()));
}

// First and Last: the first and last value met in the group.
struct Extremo {
  // A copy owned by the aggregate. SQLite hands out the context zeroed, so a null pointer means
  // that no row has been seen yet.
  sqlite3_value* v;
};
void PasoPrimero(sqlite3_context* c, int, sqlite3_value** a) {
  auto p = static_cast<Extremo*>(sqlite3_aggregate_context(c, sizeof(Extremo)));
  // The value has to be duplicated because the argument lives only during this call. The test is
  // on the pointer, so an SQL NULL in the first row counts as the first value.
  if (p && !p->v) p->v = sqlite3_value_dup(a[0]);
}
void PasoUltimo(sqlite3_context* c, int, sqlite3_value** a) {
  auto p = static_cast<Extremo*>(sqlite3_aggregate_context(c, sizeof(Extremo)));
  if (!p) return;
  // The previous copy is released before it is replaced, or each row would leak one.
  if (p->v) sqlite3_value_free(p->v);
  p->v = sqlite3_value_dup(a[0]);
}
// Size 0 asks for the context without creating it, so a group without rows gives NULL. SQLite
// frees the context itself but not the value inside, which is freed here once sqlite3_result_value
// has copied it.
void FinExtremo(sqlite3_context* c) {
  auto p = static_cast<Extremo*>(sqlite3_aggregate_context(c, 0));
  if (p && p->v) {
    sqlite3_result_value(c, p->v);
    sqlite3_value_free(p->v);
  } else {
    sqlite3_result_null(c);
  }
}

}  // namespace

int CompararTextoJet(const QString& a, const QString& b) { return CompararQ(a, b); }
// The argument order turns round: callers pass the value first, Coincide takes the pattern first.
bool CoincideLike(const QString& valor, const QString& patron) { return Coincide(patron, 0, valor, 0); }
QString FormatearJet(sqlite3_value* v, const QString& mascara) { return Formatear(v, mascara); }

// Collations and functions belong to one SQLite connection, so this must run on each connection
// before SQL that uses them.
void RegistrarFunciones(sqlite3* db) {
  sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, Colacion);
  struct Def {
    const char* nombre;
    int args;
    void (*f)(sqlite3_context*, int, sqlite3_value**);
    bool determinista;
  };
  // An argument count of -1 accepts any number. Defining like with two and three arguments
  // replaces SQLite's LIKE operator in both its forms. The clock functions are not marked
  // deterministic, since that would let SQLite reuse a result or accept them in an index.
  static const Def defs[] = {
      {"like", 2, Like, true},         {"like", 3, Like, true},          {"jet_cat", -1, Cat, true},
      {"jet_texto", 1, TextoFn, true}, {"jet_fecha", 1, FechaFn, true},  {"jet_sino", 1, SiNo, true},
      {"jet_mod", 2, Mod, true},       {"jet_idiv", 2, IDiv, true},      {"jet_div", 2, Div, true},
      {"jet_pot", 2, Pot, true},       {"jet_round", -1, Round, true},   {"jet_mid", -1, Mid, true},
      {"jet_left", 2, Left, true},     {"jet_right", 2, Right, true},    {"jet_len", 1, Len, true},
      {"jet_instr", -1, InStr, true},  {"jet_ucase", 1, UCase, true},    {"jet_lcase", 1, LCase, true},
      {"jet_trim", 1, Trim, true},     {"jet_ltrim", 1, LTrim, true},    {"jet_rtrim", 1, RTrim, true},
      {"jet_val", 1, Val, true},       {"jet_cstr", 1, CStr, true},      {"jet_clng", 1, CLng, true},
      {"jet_cint", 1, CInt, true},     {"jet_cdbl", 1, CDbl, true},      {"jet_cbool", 1, CBool, true},
      {"jet_cdate", 1, CDate, true},   {"jet_datevalue", 1, CDate, true}, {"jet_int", 1, Int, true},
      {"jet_fix", 1, Fix, true},       {"jet_sgn", 1, Sgn, true},        {"jet_format", -1, Format, true},
      {"jet_day", 1, ParteFecha<0>, true}, {"jet_month", 1, ParteFecha<1>, true}, {"jet_year", 1, ParteFecha<2>, true},
      {"jet_hour", 1, ParteFecha<3>, true}, {"jet_minute", 1, ParteFecha<4>, true}, {"jet_second", 1, ParteFecha<5>, true},
      {"jet_weekday", -1, ParteFecha<6>, true}, {"jet_now", 0, Now, false}, {"jet_date", 0, DateFn, false},
      {"jet_time", 0, TimeFn, false},  {"jet_dateserial", 3, DateSerial, true}, {"jet_space", 1, Space, true},
      {"jet_string", 2, StringFn, true}, {"jet_str", 1, Str, true},     {"jet_chr", 1, Chr, true},
      {"jet_asc", 1, Asc, true},       {"jet_replace", 3, Replace, true}, {"jet_variantes", 1, Variantes, true},
      {"jet_no_ascii", 1, NoAscii, true},
  };
  for (auto& d : defs)
    sqlite3_create_function_v2(db, d.nombre, d.args, SQLITE_UTF8 | (d.determinista ? SQLITE_DETERMINISTIC : 0), nullptr, d.f,
                               nullptr, nullptr, nullptr);
  // Aggregates pass a step and a final function in place of the scalar one. Which value is first
  // or last depends on the order in which SQLite visits the rows.
  sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, PasoPrimero, FinExtremo, nullptr);
  sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, PasoUltimo, FinExtremo, nullptr);
}

QStringList VariantesDeCaso(const QString& texto, int tope) {
  // positions whose letter has another case outside ASCII
  std::vector<int> pos;
  for (int i = 0; i < texto.size(); ++i) {
    const QChar ch = texto[i];
    if (ch.unicode() >= 128 && (ch.toLower() != ch || ch.toUpper() != ch)) pos.push_back(i);
  }
  QStringList r;
  if (pos.empty()) return r;
  // The cap holds the loop below to 2^tope spellings: at most 1024 with the 10 that Variantes
  // passes.
  const int k = std::min<int>(int(pos.size()), tope);
  for (int m = 0; m < (1 << k); ++m) {
    QString v = texto;
    // Bit b of the mask chooses upper or lower case for the letter at pos[b]; ASCII letters stay
    // as written. "Ñandú" has two such letters, so four masks, and the one equal to the text is
    // left out: ñandú, ñandÚ and ÑandÚ remain.
    for (int b = 0; b < k; ++b) v[pos[b]] = (m >> b) & 1 ? texto[pos[b]].toUpper() : texto[pos[b]].toLower();
    if (v != texto) r << v;  // each mask spells it differently
  }
  // Past the cap, the letters beyond it keep their case in the spellings above. The fully lower
  // and fully upper texts are added as the likeliest others, unless already present.
  if (int(pos.size()) > tope)
    for (const QString& v : {texto.toLower(), texto.toUpper()})
      if (v != texto && !r.contains(v)) r << v;
  return r;
}

}  // namespace kvx::db
