/*
 * Converts field values between QVariant, SQLite's storage and the engine's text forms, and field
 * types to and from the type names declared in a table. Values going out pass through
 * ConvertirParaCampo, which enforces the field's type and raises ErrorJet, and are bound by Ligar
 * or LigarTexto, which return SQLite's result code instead. Values coming back pass through
 * LeerValor, which raises nothing and returns a text it cannot read as the field's type unchanged.
 * Dates are stored as text, so TextoFecha must keep writing a form that LeerFecha accepts. The
 * state kept between calls is a cache of dates for each thread and the compiled patterns.
 */
#include "platform/db/Tipos.h"
#include "platform/db/Textos.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace kvx::db {

// The name written here is the field's type as LeerTipoDeclarado later recovers it, so a new name
// has to be added to both. A type code outside the switch is declared as TEXT(255).
QString TipoDeclarado(int tipo, int size, long atributos) {
  switch (tipo) {
    case dbBoolean: return QStringLiteral("YESNO");
    case kTipoByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return (atributos & dbAutoIncrField) ? QStringLiteral("COUNTER") : QStringLiteral("LONG");
    case kTipoCurrency: return QStringLiteral("CURRENCY");
    case kTipoSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: {
      // A size of zero or less becomes 255, the same size LeerTipoDeclarado assumes when a
      // declaration gives none.
      QString t = QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
      // Text and memo read back as variable length unless the prefix is present, so FIXED is what
      // carries the attribute through the file.
      return (atributos & dbFixedField) ? QStringLiteral("FIXED ") + t : t;
    }
    case dbMemo: return (atributos & dbFixedField) ? QStringLiteral("FIXED LONGTEXT") : QStringLiteral("LONGTEXT");
    case kTipoBinary: return QStringLiteral("BINARY(%1)").arg(size > 0 ? size : 255);
    case kTipoLongBinary: return QStringLiteral("BLOB");
  }
  return QStringLiteral("TEXT(255)");
}

// Size and attributes are set first to the values most branches want, zero and fixed. The text,
// memo, counter and binary branches then overwrite what differs, so the order of these assignments
// matters.
void LeerTipoDeclarado(const QString& declarado, int* tipo, int* size, long* atributos) {
  QString d = declarado.trimmed().toUpper();
  *size = 0;
  *atributos = dbFixedField;
  // Captures the FIXED prefix, the name and the first number: "FIXED TEXT(2)" gives FIXED, TEXT
  // and 2, while "DECIMAL(10,2)" gives DECIMAL and 10, its second number dropped. The name is
  // matched lazily so that blanks before the parenthesis stay out of it.
  static const QRegularExpression re(QStringLiteral(R"(^(FIXED\s+)?([A-Z0-9_ ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?$)"));
  auto m = re.match(d);
  // A declaration the pattern does not fit is taken whole as the name, matches no known type and
  // ends as variable text of 255.
  QString base = m.hasMatch() ? m.captured(2).trimmed() : d;
  // toInt answers 0 for a missing number and for one too large for an int; the text and binary
  // branches turn that 0 into 255.
  int n = m.hasMatch() ? m.captured(3).toInt() : 0;
  bool fija = m.hasMatch() && !m.captured(1).isEmpty();
  if (base == "YESNO" || base == "BIT" || base == "BOOLEAN" || base == "LOGICAL") *tipo = dbBoolean;
  else if (base == "BYTE" || base == "TINYINT") *tipo = kTipoByte;
  else if (base == "SHORT" || base == "SMALLINT") *tipo = dbInteger;
  else if (base == "COUNTER" || base == "AUTOINCREMENT") {
    *tipo = dbLong;
    *atributos = dbFixedField | dbAutoIncrField;
  } else if (base == "LONG" || base == "INTEGER" || base == "INT" || base == "BIGINT") *tipo = dbLong;
  else if (base == "CURRENCY" || base == "MONEY") *tipo = kTipoCurrency;
  else if (base == "SINGLE" || base == "FLOAT4") *tipo = kTipoSingle;
  else if (base == "DOUBLE" || base == "REAL" || base == "FLOAT" || base == "NUMERIC" || base == "NUMBER" || base == "DECIMAL")
    *tipo = dbDouble;
  else if (base == "DATETIME" || base == "DATE" || base == "TIMESTAMP" || base == "TIME") *tipo = dbDate;
  else if (base == "LONGTEXT" || base == "MEMO" || base == "CLOB") {
    *tipo = dbMemo;
    *atributos = fija ? dbFixedField : dbVariableField;
  }
  else if (base == "BINARY" || base == "VARBINARY") {
    *tipo = kTipoBinary;
    *size = n ? n : 255;
  } else if (base == "BLOB" || base == "LONGBINARY") *tipo = kTipoLongBinary;
  else {
    // TEXT(n), VARCHAR(n), CHAR(n), bare TEXT and whatever else: text
    *tipo = dbText;
    *size = n ? n : 255;
    *atributos = fija ? dbFixedField : dbVariableField;
  }
}

QString TextoNumero(double d) {
  // The finite and size tests come before the cast, which is undefined for a double that does not
  // fit. 20123456786.0 gives "20123456786", where the general format could switch to an exponent.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qlonglong>(d));
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written "0.3".
  QString s = QString::number(d, 'g', 15);
  return s;
}

QString TextoFecha(const QDateTime& f) {
  // A time of exactly midnight is not written. LeerFecha gives a date without a time midnight
  // again, so the value survives the round trip.
  if (f.time() == QTime(0, 0)) return f.date().toString(QStringLiteral("yyyy-MM-dd"));
  return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime FechaDeSerie(double d) {
  QDate base(1899, 12, 30);
  double dias = std::floor(d);
  double frac = d - dias;
  QDate f = base.addDays(static_cast<qint64>(dias));
  // The day's fraction is rounded to the nearest second, because few times have an exact binary
  // fraction. For 2.5 the date is 1900-01-01 and 43200 seconds make it 12:00.
  int seg = static_cast<int>(std::lround(frac * 86400.0));
  return QDateTime(f, QTime(0, 0).addSecs(seg));
}

namespace {

// The pattern LeerFecha reads, kept for a text with characters outside ASCII
// (Unicode digits and blanks), which the scan below leaves to it.
bool LeerFechaPatron(const QString& texto, int* partes) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  auto m = re.match(texto);
  if (!m.hasMatch()) return false;
  // Groups of an absent time are captured empty and toInt makes them 0, so a bare date means
  // midnight, as in EscanearFecha.
  for (int i = 0; i < 6; ++i) partes[i] = m.captured(i + 1).toInt();
  partes[6] = int(m.captured(1).size());
  partes[7] = int(m.captured(3).size());
  return true;
}

bool Blanco(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Scans "d{1,4} sep d{1,2} sep d{1,4} [[ T]+ h{1,2}:mm[:ss]]" between blanks,
// sep one of / - . , as the pattern does; partes gets the six numbers and
// the digit counts of the first and third.
bool EscanearFecha(const QString& texto, int* partes) {
  const char16_t* p = reinterpret_cast<const char16_t*>(texto.constData());
  const int n = int(texto.size());
  int i = 0;
  // Takes as many digits as it may and moves the shared position i past them, never backtracking.
  // A surplus digit is left for the next test to refuse. With four digits at most, v cannot
  // overflow.
  auto numero = [&](int minimo, int maximo, int* valor, int* cifras) {
    int k = 0, v = 0;
    while (i < n && k < maximo && p[i] >= u'0' && p[i] <= u'9') v = v * 10 + (p[i++] - u'0'), ++k;
    if (cifras) *cifras = k;
    *valor = v;
    return k >= minimo;
  };
  auto separador = [&] {
    if (i < n && (p[i] == u'/' || p[i] == u'-' || p[i] == u'.')) return ++i, true;
    return false;
  };
  while (i < n && Blanco(p[i])) ++i;
  // The short-circuit order is the parse itself, each call starting where the previous one
  // stopped. "5/3/24" fills 5, 3 and 24, with digit counts 1 and 2.
  if (!numero(1, 4, &partes[0], &partes[6]) || !separador() || !numero(1, 2, &partes[1], nullptr) || !separador() ||
      !numero(1, 4, &partes[2], &partes[7]))
    return false;
  partes[3] = partes[4] = partes[5] = 0;
  // the time, when one follows; else only blanks may
  const int antes = i;
  int j = i;
  while (j < n && (p[j] == u' ' || p[j] == u'T')) ++j;
  // A time is tried only after at least one blank or T and before a digit; otherwise i stays at
  // the end of the date and the final test judges what remains.
  if (j > i && j < n && p[j] >= u'0' && p[j] <= u'9') {
    i = j;
    int h, m, sg;
    bool ok = numero(1, 2, &h, nullptr) && i < n && p[i] == u':';
    if (ok) {
      ++i;
      int c;
      ok = numero(2, 2, &m, &c);
    }
    if (ok && i < n && p[i] == u':') {
      const int dos = i++;
      int c;
      if (!numero(2, 2, &sg, &c)) i = dos, sg = 0;  // ":" left to the blanks test, which fails
    } else {
      sg = 0;
    }
    if (ok) partes[3] = h, partes[4] = m, partes[5] = sg;
    else i = antes;
  }
  while (i < n && Blanco(p[i])) ++i;
  // Success requires the text to be used up, which is what refuses "12/03/20245" at its fifth year
  // digit.
  return i == n;
}

}  // namespace

// Dates are read as the screens and the engine write them; a value read again
// (a survey repeats its dates) is answered from a small cache, so that the
// local-time conversion of QDateTime runs once per distinct date.
QDateTime LeerFecha(const QString& texto) {
  int partes[8];
  bool ascii = true;
  for (QChar c : texto)
    if (c.unicode() >= 128) {
      ascii = false;
      break;
    }
  if (!(ascii ? EscanearFecha(texto, partes) : LeerFechaPatron(texto, partes))) return {};
  int y, mo, d;
  // The number of digits, not the value, tells the two orders apart: "2024-03-05" starts with four
  // and is read year first, "05/03/2024" day first.
  if (partes[6] == 4) {
    y = partes[0], mo = partes[1], d = partes[2];  // yyyy/mm/dd
  } else {
    d = partes[0], mo = partes[1], y = partes[2];  // dd/mm/yyyy, the screens' order
    // Years of one or two digits below 30 fall in the 2000s and the rest in the 1900s: 24 gives
    // 2024 and 85 gives 1985. A year written "0024" has four digits and stays 24.
    if (partes[7] <= 2) y += (y < 30 ? 2000 : 1900);
  }
  const qint64 clave = ((((qint64(y) * 13 + mo) * 32 + d) * 25 + partes[3]) * 61 + partes[4]) * 61 + partes[5];
  // One cache per thread, so no lock is needed.
  thread_local QHash<qint64, QDateTime> hechas;
  if (auto it = hechas.constFind(clave); it != hechas.constEnd()) return *it;
  QDate f(y, mo, d);
  if (!f.isValid()) return {};
  QTime h(partes[3], partes[4], partes[5]);
  if (!h.isValid()) return {};
  // The cache is emptied whole when it reaches 4096 dates, which bounds its memory without
  // tracking which entries are old.
  if (hechas.size() >= 4096) hechas.clear();
  return *hechas.insert(clave, QDateTime(f, h));
}

// Copies the characters of the leading number into t and converts them at the end, stopping at the
// first character that cannot belong to it: " 1 234.5kg" gives 1234.5. The flag entero reports how
// the number was written, not its value.
double ValTexto(const QString& s, bool* entero) {
  QString t;
  int i = 0;
  const int n = s.size();
  auto saltar = [&] {
    while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
  };
  saltar();
  if (i < n && (s[i] == u'-' || s[i] == u'+')) t += s[i++];
  bool punto = false, digitos = false;
  for (; i < n; ++i) {
    QChar c = s[i];
    if (c == u' ' || c == u'\t') continue;  // Val skips blanks inside the number
    if (c.isDigit()) {
      t += c;
      digitos = true;
    } else if (c == u'.' && !punto) {
      punto = true;
      t += c;
    } else if ((c == u'e' || c == u'E') && digitos) {
      // The exponent is joined only when a digit follows the e and its sign. "12e" therefore ends
      // at 12 and still counts as whole.
      int k = i + 1;
      QString ex = "e";
      if (k < n && (s[k] == u'+' || s[k] == u'-')) ex += s[k++];
      if (k < n && s[k].isDigit()) {
        while (k < n && s[k].isDigit()) ex += s[k++];
        t += ex;
        // Marks the number as not whole for entero, so "1e3" gives 1000 with entero false.
        punto = true;
      }
      break;
    } else {
      break;
    }
  }
  if (entero) *entero = !punto;
  // A text without digits, such as "-" or "abc", gives 0 rather than an error.
  if (!digitos) return 0;
  return t.toDouble();
}

QVariant LeerValor(sqlite3_stmt* st, int col, int tipo) { return LeerValor(sqlite3_column_value(st, col), tipo); }

// SQLite stores a class with each value, whatever the column declares, so both the field's type
// and the stored class are consulted. A number field holding text returns that text.
QVariant LeerValor(sqlite3_value* val, int tipo) {
  int clase = sqlite3_value_type(val);
  if (clase == SQLITE_NULL) return {};
  auto texto = [&] {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(val)), sqlite3_value_bytes(val));
  };
  switch (tipo) {
    case dbBoolean:
      if (clase == SQLITE_TEXT) {
        QString t = texto().trimmed().toLower();
        // A text outside this list reads as false, while a stored number is true whenever it is
        // not zero.
        return QVariant(t == "-1" || t == "1" || t == "true" || t == "t" || t == "si" || t == "sí" || t == "yes" || t == "y");
      }
      return QVariant(sqlite3_value_double(val) != 0);
    case kTipoByte:
    case dbInteger:
    case dbLong:
      if (clase == SQLITE_INTEGER) return QVariant(static_cast<int>(sqlite3_value_int64(val)));
      // llround takes halves away from zero, so a stored 2.5 reads as 3; ConvertirParaCampo,
      // before storing, rounds 2.5 to 2.
      if (clase == SQLITE_FLOAT) return QVariant(static_cast<int>(std::llround(sqlite3_value_double(val))));
      return texto();
    case kTipoCurrency:
    case kTipoSingle:
    case dbDouble:
      if (clase == SQLITE_TEXT) return texto();
      return QVariant(sqlite3_value_double(val));
    case dbDate: {
      if (clase == SQLITE_TEXT) {
        QDateTime f = LeerFecha(texto());
        if (f.isValid()) return f;
        // A text that is no date is handed back as it stands, so the caller still sees what the
        // file holds.
        return texto();
      }
      return FechaDeSerie(sqlite3_value_double(val));
    }
    case dbText:
    case dbMemo:
      // SQLite's own text for a whole double would end in ".0"; TextoNumero gives the plain
      // digits.
      if (clase == SQLITE_FLOAT) return TextoNumero(sqlite3_value_double(val));
      return texto();
    case kTipoBinary:
    case kTipoLongBinary:
      return QByteArray(reinterpret_cast<const char*>(sqlite3_value_blob(val)), sqlite3_value_bytes(val));
    default:
      switch (clase) {
        case SQLITE_INTEGER: {
          qint64 v = sqlite3_value_int64(val);
          // For a type code not listed, the stored class decides. Integers come back as int when
          // they fit and as qlonglong otherwise, as 3000000000 does.
          if (v >= INT32_MIN && v <= INT32_MAX) return QVariant(static_cast<int>(v));
          return QVariant(static_cast<qlonglong>(v));
        }
        case SQLITE_FLOAT: return QVariant(sqlite3_value_double(val));
        case SQLITE_TEXT: return texto();
        default:
          return QByteArray(reinterpret_cast<const char*>(sqlite3_value_blob(val)), sqlite3_value_bytes(val));
      }
  }
}

namespace {

// How Ligar binds a number: whole (booleans as -1/0, whole doubles within
// 9e15), as a double, or the value is not a number.
enum class ComoNumero { No, Entero, Doble };
ComoNumero LeerNumero(const QVariant& v, qint64* entero, double* doble) {
  switch (v.typeId()) {
    case QMetaType::Bool: *entero = v.toBool() ? -1 : 0; return ComoNumero::Entero;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: *entero = v.toLongLong(); return ComoNumero::Entero;
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      // Below 9e15 a double holds every whole number exactly, so the cast loses nothing: 2.0 is
      // bound as the integer 2. Infinity and not-a-number fail the first test and stay doubles.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
        *entero = static_cast<qint64>(d);
        return ComoNumero::Entero;
      }
      *doble = d;
      return ComoNumero::Doble;
    }
    default: return ComoNumero::No;
  }
}

}  // namespace

// A short ASCII text (most field values) is written on the stack instead of
// into a converted copy.
int LigarCadena(sqlite3_stmt* st, int idx, QStringView s) {
  char corto[128];
  if (s.size() <= qsizetype(sizeof corto)) {
    qsizetype i = 0;
    for (; i < s.size() && s[i].unicode() < 0x80; ++i) corto[i] = char(s[i].unicode());
    // Reached with i at the end only if every character was ASCII; otherwise the text is converted
    // below. SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because the buffer
    // dies on return. An empty text is bound as empty, not as Null.
    if (i == s.size()) return sqlite3_bind_text(st, idx, corto, int(i), SQLITE_TRANSIENT);
  }
  const QByteArray b = s.toUtf8();
  return sqlite3_bind_text(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Tries Null first, then numbers through LeerNumero, then the types with a form of their own;
// whatever is left is bound as its toString.
int Ligar(sqlite3_stmt* st, int idx, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, idx);
  qint64 entero = 0;
  double doble = 0;
  switch (LeerNumero(v, &entero, &doble)) {
    case ComoNumero::Entero: return sqlite3_bind_int64(st, idx, entero);
    case ComoNumero::Doble: return sqlite3_bind_double(st, idx, doble);
    case ComoNumero::No: break;
  }
  switch (v.typeId()) {
    case QMetaType::QDate: {
      QByteArray b = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
      return sqlite3_bind_text(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
      QByteArray b = TextoFecha(v.toDateTime()).toUtf8();
      return sqlite3_bind_text(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
      QByteArray b = v.toByteArray();
      return sqlite3_bind_blob(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    // Reads the QString inside the variant in place, sparing a copy on the commonest text path.
    case QMetaType::QString: return LigarCadena(st, idx, *static_cast<const QString*>(v.constData()));
    default: return LigarCadena(st, idx, v.toString());
  }
}

// Shares LeerNumero with Ligar but binds its result as digits: 5 becomes "5", true becomes "-1"
// and 2.5 becomes "2.5". Dates, bytes and texts go on to Ligar.
int LigarTexto(sqlite3_stmt* st, int idx, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, idx);
  qint64 entero = 0;
  double doble = 0;
  switch (LeerNumero(v, &entero, &doble)) {
    case ComoNumero::Entero: return LigarCadena(st, idx, QString::number(entero));
    // a double the engine keeps as Null (not a number) stays Null
    case ComoNumero::Doble:
      return std::isnan(doble) ? sqlite3_bind_null(st, idx) : LigarCadena(st, idx, TextoNumero(doble));
    case ComoNumero::No: break;
  }
  return Ligar(st, idx, v);
}

namespace {
// Bool is left out on purpose of the callers' order: converting true to double would give 1, while
// number fields expect -1.
bool EsNumerico(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
  }
}
// The noreturn mark matters to ConvertirParaCampo: there it ends branches that otherwise would
// leave d unset or run on from the date case into the text case.
[[noreturn]] void ErrorConversion() { throw ErrorJet(3421, QString(kvx::db::textos::ErrorDeConversion)); }

double NumeroDeTexto(const QString& s) {
  QString t = s.trimmed();
  bool ok;
  double d = t.toDouble(&ok);
  // One comma is accepted as the decimal mark if there is no point: "12,5" gives 12.5 and "1,234"
  // gives 1.234, while "1.234,5" raises 3421. Blank text raises too, so callers deal with it
  // first.
  if (!ok && t.count(u',') == 1 && !t.contains(u'.')) d = QString(t).replace(u',', u'.').toDouble(&ok);
  if (!ok) ErrorConversion();
  return d;
}
}  // namespace

// Null becomes false in a boolean field and stays Null in the other types handled here. The
// declared size of a text is not checked, since only the type is passed in.
QVariant ConvertirParaCampo(int tipo, const QVariant& v) {
  bool nulo = !v.isValid() || v.isNull();
  switch (tipo) {
    case dbBoolean: {
      if (nulo) return QVariant(false);
      if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed().toLower();
        if (t.isEmpty() || t == "0" || t == "false" || t == "no" || t == "falso") return QVariant(false);
        if (t == "-1" || t == "1" || t == "true" || t == "si" || t == "sí" || t == "yes" || t == "verdadero") return QVariant(true);
        // Any other text must be a number: "2" is true and "abc" raises 3421.
        return QVariant(NumeroDeTexto(t) != 0);
      }
      return QVariant(EsNumerico(v) ? v.toDouble() != 0 : v.toBool());
    }
    case kTipoByte:
    case dbInteger:
    case dbLong:
    case kTipoCurrency:
    case kTipoSingle:
    case dbDouble: {
      if (nulo) return {};
      if (v.typeId() == QMetaType::Bool) return QVariant(v.toBool() ? -1 : 0);
      double d;
      if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty()) return {};
        d = NumeroDeTexto(v.toString());
      } else if (EsNumerico(v)) {
        d = v.toDouble();
      } else {
        ErrorConversion();
      }
      // Fields with decimals leave before the rounding and the range tests, which concern
      // whole-number fields.
      if (tipo == dbDouble || tipo == kTipoSingle || tipo == kTipoCurrency) return QVariant(d);
      // whole-number fields round half to even, as the engine does
      double r = std::nearbyint(d);
      // Ranges are tested after rounding and before the cast to int: 32767.4 rounds to 32767 and
      // is accepted, 32767.5 rounds to 32768 and raises 3349.
      if (tipo == dbInteger && (r < -32768 || r > 32767)) throw ErrorJet(3349, QString::fromUtf8(textos::DesbordamientoNumerico));
      if (tipo == dbLong && (r < INT32_MIN || r > INT32_MAX)) throw ErrorJet(3349, QString::fromUtf8(textos::DesbordamientoNumerico));
      if (tipo == kTipoByte && (r < 0 || r > 255)) throw ErrorJet(3349, QString::fromUtf8(textos::DesbordamientoNumerico));
      return QVariant(static_cast<int>(r));
    }
    case dbDate: {
      if (nulo) return {};
      if (v.typeId() == QMetaType::QDateTime) return v;
      if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
      if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty()) return {};
        QDateTime f = LeerFecha(v.toString());
        if (!f.isValid()) ErrorConversion();
        return f;
      }
      // A number in a date field is taken as a serial date, so 2.5 becomes 1900-01-01 12:00.
      if (EsNumerico(v)) return FechaDeSerie(v.toDouble());
      ErrorConversion();
    }
    case dbText:
    case dbMemo: {
      if (nulo) return {};
      // Doubles, booleans and dates get the same text here as LigarTexto and TextoFecha give them,
      // instead of Qt's default forms.
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return TextoNumero(v.toDouble());
      if (v.typeId() == QMetaType::Bool) return QString(v.toBool() ? "-1" : "0");
      if (v.typeId() == QMetaType::QDateTime) return TextoFecha(v.toDateTime());
      if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
      return v.toString();
    }
    // Binary fields and unlisted type codes receive the value unconverted, Null included.
    default: return v;
  }
}

}  // namespace kvx::db
