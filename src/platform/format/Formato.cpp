/*
 * Turns numbers, dates and variants into screen text (decimal comma, thousands point, day first)
 * and into SQL literals (decimal point, month first), and reads typed text back into values.
 * Formato chooses between named formats, date masks and numeric masks; numeric masks go to
 * AplicarMascara, and unmasked values to TextoPantalla or NumeroPantalla. LeerNumero parses
 * displayed numbers and gives no value for text it cannot take whole; LeerNumeroCaja puts stricter
 * rules in front of it. The last functions find characters that do not fit in one Latin-1 byte and
 * describe them for a message. No function keeps changing state, so calls need no order.
 */
#include "platform/format/Formato.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <cmath>

namespace kvx::format {
namespace {

// Groups the digits of a whole-number text with the thousands point.
QString Agrupar(const QString& digitos) {
  // A point goes before digit i when the digits left, n - i, are a multiple of three: "1234567"
  // gets one at i = 1 and i = 4, giving "1.234.567". The sign must be taken off first, since
  // "-123" would become "-.123".
  QString out;
  const int n = digitos.size();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += u'.';
    out += digitos[i];
  }
  return out;
}

// "123.4500" -> "123.45", "12.000" -> "12"
QString SinCerosFinales(QString s) {
  // Without this return the loop would strip the zeros of a whole number and turn "100" into "1".
  if (!s.contains(u'.')) return s;
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

// An empty text passes, and LeerNumero relies on that for inputs such as ",5", where one side has
// no digits.
bool SoloDigitos(const QString& s) {
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// Rounds half away from zero at `decimales` places, as the original's masks do.
double Redondear(double v, int decimales) {
  // The small addition lifts halves that binary holds just below the half: 1.005 * 100 is
  // 100.49999999999999, which would round to 100, but with it gives 101 and so 1.01. Working on
  // the absolute value makes the lift go away from zero for negatives too.
  const double f = std::pow(10.0, decimales);
  const double r = std::round(std::fabs(v) * f + 1e-9) / f;
  return v < 0 ? -r : r;
}

}  // namespace

// A negative `decimales` means as many decimals as the value needs, up to ten. With two decimals
// and `miles`, 1234.5 becomes "1.234,50". NaN and infinity give an empty text.
QString NumeroPantalla(double valor, int decimales, bool miles) {
  if (!std::isfinite(valor)) return QString();
  QString t;
  if (decimales < 0) {
    t = SinCerosFinales(QString::number(valor, 'f', 10));
  } else {
    t = QString::number(Redondear(valor, decimales), 'f', decimales);
  }
  bool negativo = t.startsWith(u'-');
  if (negativo) t.remove(0, 1);
  QString entero = t.section(u'.', 0, 0);
  QString fraccion = t.contains(u'.') ? t.section(u'.', 1) : QString();
  // The sign goes when every digit shown is zero: -0.004 with two decimals reads "0,00".
  if (negativo && SoloDigitos(entero) && entero.count(u'0') == entero.size() &&
      fraccion.count(u'0') == fraccion.size())
    negativo = false;  // no "-0"
  QString out = miles ? Agrupar(entero) : entero;
  if (!fraccion.isEmpty()) out += u',' + fraccion;
  return negativo ? u'-' + out : out;
}

// Only exactly 1 takes the singular; 0 and negative amounts take the plural.
QString Cantidad(qint64 n, const QString& singular, const QString& plural) {
  return NumeroPantalla(double(n), 0, true) + u' ' + (n == 1 ? singular : plural);
}

// Three names give "a, b y c", one name gives itself, and an empty list gives an empty text.
QString Enumerar(const QStringList& nombres) {
  if (nombres.size() < 2) return nombres.join(QString());
  return nombres.mid(0, nombres.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + nombres.last();
}

// Writes the value as digits with no decimal point, padded with zeros to `ancho`: 12.345 with
// width 8, two decimals and precision 3 gives "00001235". A longer result is not cut to the width.
QString DigitosFijos(double valor, int ancho, int decimales, int precision) {
  if (!std::isfinite(valor)) return QString::number(valor);
  decimales = std::max(0, decimales);
  // At least one digit beyond the last one kept must be printed, because that digit decides the
  // rounding below.
  precision = std::max(precision, decimales + 1);
  const bool negativo = valor < 0;
  const QString s = QString::number(std::fabs(valor), 'f', precision);
  const qsizetype punto = s.indexOf(u'.');
  const QString entero = punto < 0 ? s : s.left(punto);
  const QString fraccion = (punto < 0 ? QString() : s.mid(punto + 1)).leftJustified(decimales + 1, u'0');
  QString digitos = entero + fraccion.left(decimales);
  if (fraccion.at(decimales) >= u'5') {
    // half away from zero, carrying through the whole part
    qsizetype i = digitos.size() - 1;
    // Rounding works on the printed digits, so it follows the decimal text and not the binary
    // value. With 9.995 and two decimals, "999" carries through every place to "000", and the 1
    // put in front makes "1000".
    for (; i >= 0; --i) {
      if (digitos.at(i) == u'9') {
        digitos[i] = u'0';
      } else {
        digitos[i] = QChar(digitos.at(i).unicode() + 1);
        break;
      }
    }
    if (i < 0) digitos.prepend(u'1');
  }
  const bool cero = std::none_of(digitos.cbegin(), digitos.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
  // The minus sign takes one place of the width: -1.5 with width 6 and two decimals gives
  // "-00150". A value whose digits are all zero has no sign.
  if (negativo && !cero) return u'-' + digitos.rightJustified(std::max(0, ancho - 1), u'0');
  return digitos.rightJustified(ancho, u'0');
}

QString NumeroSql(double valor) {
  if (!std::isfinite(valor)) return QStringLiteral("0");
  // Whole values below 9e15 are within the range where a double holds every integer exactly, so
  // they can go through qint64 and print without decimals. The rest print with up to ten decimals
  // and a point.
  if (valor == std::floor(valor) && std::fabs(valor) < 9e15)
    return QString::number(static_cast<qint64>(valor));
  QString t = SinCerosFinales(QString::number(valor, 'f', 10));
  // A tiny negative such as -1e-12 prints as ten zeros with a sign, which the trimming reduces to
  // "-0".
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t;
}

QString TextoSql(const QString& texto) {
  QString t = texto;
  // Doubling each quote keeps it inside the literal: O'Higgins becomes 'O''Higgins'.
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

QString ValorSql(const QVariant& valor) {
  if (!valor.isValid() || valor.isNull()) return QStringLiteral("Null");
  switch (valor.typeId()) {
    case QMetaType::Bool:
      // Jet stores True as -1, so the literal must be -1 for comparisons with a Yes/No field to
      // match.
      return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
      return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return NumeroSql(valor.toDouble());
    case QMetaType::QDate:
      return FechaSql(valor.toDate());
    case QMetaType::QDateTime:
      // Only the date is written; the time of day is dropped.
      return FechaSql(valor.toDateTime().date());
    default:
      return TextoSql(valor.toString());
  }
}

std::optional<double> LeerNumero(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool negativo = false;
  if (t.startsWith(u'-') || t.startsWith(u'+')) {
    negativo = t.startsWith(u'-');
    t = t.mid(1).trimmed();
  }
  if (t.isEmpty()) return std::nullopt;
  QString entero, fraccion;
  // With a comma present, points can only be thousands marks in the whole part: "1.234,5" is
  // 1234.5, while "12.34,5" gives no value.
  const int comas = t.count(u',');
  if (comas > 1) return std::nullopt;
  if (comas == 1) {
    entero = t.section(u',', 0, 0);
    fraccion = t.section(u',', 1);
    if (fraccion.contains(u'.')) return std::nullopt;
    if (entero.contains(u'.')) {
      const QStringList grupos = entero.split(u'.');
      for (int i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3) return std::nullopt;
      if (grupos[0].isEmpty()) return std::nullopt;
      entero = grupos.join(QString());
    }
  } else {
    const int puntos = t.count(u'.');
    if (puntos == 0) {
      entero = t;
    } else {
      const QStringList grupos = t.split(u'.');
      // Without a comma a point is ambiguous and the group sizes decide. "1.234" is 1234, but
      // "1.5", "0.125" and "1234.567" keep the point as a decimal one, since their groups cannot
      // be thousands. Two or more points that do not form thousands, as in "1.23.456", give no
      // value.
      bool sonMiles = grupos[0].size() >= 1 && grupos[0].size() <= 3 && grupos[0] != QLatin1String("0");
      for (int i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3) sonMiles = false;
      if (puntos == 1 && !sonMiles) {
        entero = grupos[0];
        fraccion = grupos[1];
      } else if (sonMiles) {
        entero = grupos.join(QString());
      } else {
        return std::nullopt;
      }
    }
  }
  // Rejects a lone comma or point, which leaves both sides empty.
  if (entero.isEmpty() && fraccion.isEmpty()) return std::nullopt;
  if (!SoloDigitos(entero) || !SoloDigitos(fraccion)) return std::nullopt;
  const QString c = (entero.isEmpty() ? QStringLiteral("0") : entero) +
                    (fraccion.isEmpty() ? QString() : u'.' + fraccion);
  bool ok = false;
  double v = c.toDouble(&ok);
  if (!ok) return std::nullopt;
  return negativo ? -v : v;
}

// With `completo` false the last group may be short, as in a number still being typed: "1.23"
// passes then and fails when `completo` is true. Earlier groups need three digits in either case,
// and the first has one to three and no leading zero.
bool MilesEnSuLugar(const QString& entero, bool completo) {
  QString t = entero.trimmed();
  if (t.startsWith(u'-')) t.remove(0, 1);
  if (!t.contains(u'.')) return true;
  const QStringList grupos = t.split(u'.');
  if (grupos[0].isEmpty() || grupos[0].size() > 3 || grupos[0].startsWith(u'0')) return false;
  for (int i = 1; i < grupos.size(); ++i) {
    const bool ultimo = i == grupos.size() - 1;
    if (grupos[i].size() > 3 || ((!ultimo || completo) && grupos[i].size() != 3)) return false;
  }
  return true;
}

// Leaves no room for guessing about points. With `miles`, "1.234" is 1234 and "1.5" gives no
// value, although LeerNumero would read 1.5; without `miles` a point in the text gives no value.
std::optional<double> LeerNumeroCaja(const QString& texto, bool miles) {
  const QString t = texto.trimmed();
  const int coma = t.indexOf(u',');
  QString entero = coma < 0 ? t : t.left(coma);
  const QString resto = coma < 0 ? QString() : t.mid(coma);
  if (resto.contains(u'.')) return std::nullopt;
  if (entero.contains(u'.')) {
    // A point that cannot be a thousands point is no mark of this box: the
    // text is no number rather than a number with the point dropped.
    if (!miles || !MilesEnSuLugar(entero, true)) return std::nullopt;
    entero.remove(u'.');
  }
  // `resto` still carries its comma, and no points are left by now, so LeerNumero receives a plain
  // "1234,5".
  return LeerNumero(entero + resto);
}

// Masks use the comma for thousands and the point for decimals, the reverse of the text shown.
// Only a comma before the point of the first section counts.
bool MascaraAgrupaMiles(const QString& mascara) {
  return mascara.section(u';', 0, 0).section(u'.', 0, 0).contains(u',');
}

// Unreadable text counts as 0; EsNumero tells it apart from a real zero.
double NumeroDe(const QString& texto) { return LeerNumero(texto).value_or(0.0); }
bool EsNumero(const QString& texto) { return LeerNumero(texto).has_value(); }

// Goes by the stored type, so a text "12" and a boolean are not numeric.
bool EsTipoNumerico(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

// "1.234,5" becomes "1234.5". Unreadable text gives an empty string, not 0, so the result cannot
// go into a statement unchecked.
QString PantallaASql(const QString& textoPantalla) {
  auto v = LeerNumero(textoPantalla);
  return v ? NumeroSql(*v) : QString();
}

QString AplicarMascara(double valor, const QString& mascaraEntera) {
  // Only the first section of the mask is used, for negative values too; their sign is added at
  // the end.
  QString mascara = mascaraEntera.section(u';', 0, 0);
  if (mascara.isEmpty()) return NumeroPantalla(valor);
  const int punto = mascara.indexOf(u'.');
  const QString mEntera = punto >= 0 ? mascara.left(punto) : mascara;
  const QString mDecimal = punto >= 0 ? mascara.mid(punto + 1) : QString();
  auto esMarca = [](QChar c) { return c == u'#' || c == u'0'; };
  int nDec = 0;
  int ultimoCeroDec = -1;  // index among decimal placeholders of the last '0'
  for (QChar c : mDecimal)
    if (esMarca(c)) {
      if (c == u'0') ultimoCeroDec = nDec;
      ++nDec;
    }
  // Rounding comes before the split into parts so that a carry reaches the whole part: 9.999 with
  // "0.00" gives "10,00". A value that rounds to zero is not below zero, so it gets no sign.
  const double r = Redondear(valor, nDec);
  const bool negativo = r < 0;
  QString t = QString::number(std::fabs(r), 'f', nDec);
  QString digEnteros = t.section(u'.', 0, 0);
  const QString digDec = nDec > 0 ? t.section(u'.', 1) : QString();
  const bool agrupa = mEntera.contains(u',');
  // Minimum integer digits: placeholders from the first '0' on.
  int marcasEnteras = 0, minimo = 0;
  bool vistoCero = false;
  for (QChar c : mEntera) {
    if (!esMarca(c)) continue;
    ++marcasEnteras;
    if (c == u'0') vistoCero = true;
    // Every placeholder from the first '0' on forces a digit: "#,##0" needs one, "0000" needs
    // four.
    if (vistoCero) ++minimo;
  }
  // A zero whole part is dropped unless the mask forces it: 0.5 gives ",50" with "#.00" and "0,50"
  // with "0.00".
  if (digEnteros == QLatin1String("0")) digEnteros.clear();
  while (digEnteros.size() < minimo) digEnteros.prepend(u'0');

  QString parteEntera;
  const bool conLiterales = !agrupa && std::any_of(mEntera.begin(), mEntera.end(), [&](QChar c) {
    return !esMarca(c);
  });
  if (agrupa || !conLiterales) {
    parteEntera = agrupa ? Agrupar(digEnteros) : digEnteros;
  } else {
    // Digits placed right to left into the placeholders, literals kept
    // between digits; digits beyond the leftmost placeholder go in front.
    int d = digEnteros.size() - 1;
    QString out;
    QString literalesPendientes;
    // A literal waits in `literalesPendientes` until another digit lands to its left. So
    // 20123456789 with "00-00000000-0" gives "20-12345678-9", while 12 with "##-##" gives just
    // "12", its dash never written.
    for (int i = mEntera.size() - 1; i >= 0; --i) {
      const QChar c = mEntera[i];
      if (esMarca(c)) {
        if (d >= 0) {
          out.prepend(literalesPendientes);
          literalesPendientes.clear();
          out.prepend(digEnteros[d--]);
        }
      } else {
        literalesPendientes.prepend(c);
      }
    }
    // With "0-00", 12345 fills "3-45" and the remaining "12" goes in front, giving "123-45".
    if (d >= 0) out.prepend(digEnteros.left(d + 1));
    parteEntera = out;
  }
  // Decimal digits shown: up to the last forced '0' or the last non-zero digit.
  int mostrar = ultimoCeroDec + 1;
  for (int i = digDec.size() - 1; i >= 0; --i)
    if (digDec[i] != u'0') {
      mostrar = std::max(mostrar, i + 1);
      break;
    }
  QString parteDecimal;
  int k = 0;
  for (QChar c : mDecimal) {
    if (esMarca(c)) {
      if (k < mostrar) parteDecimal += digDec[k];
      ++k;
    } else if (k < mostrar) {
      parteDecimal += c;
    }
  }
  QString out = parteEntera;
  if (punto >= 0 && !parteDecimal.isEmpty()) out += u',' + parteDecimal;
  if (negativo && !out.isEmpty()) out.prepend(u'-');
  (void)marcasEnteras;
  return out;
}

QString AplicarMascara(const QVariant& valor, const QString& mascara) {
  if (!valor.isValid() || valor.isNull()) return QString();
  switch (valor.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
      return TextoPantalla(valor);
    case QMetaType::Bool:
      return TextoPantalla(valor);
    case QMetaType::QString: {
      const QString s = valor.toString();
      if (mascara.isEmpty()) return s;
      bool ok = false;
      // This reading has to come first: a stored "1.234" means 1.234, but LeerNumero would take it
      // as 1234. Text such as "1.234,5" fails here and goes on to LeerNumero, and text that is no
      // number comes back unchanged.
      const double d = s.trimmed().toDouble(&ok);  // stored numeric text uses the point
      if (ok) return AplicarMascara(d, mascara);
      auto v = LeerNumero(s);
      return v ? AplicarMascara(*v, mascara) : s;
    }
    default: {
      bool ok = false;
      const double d = valor.toDouble(&ok);
      if (!ok) return valor.toString();
      return mascara.isEmpty() ? NumeroPantalla(d) : AplicarMascara(d, mascara);
    }
  }
}

QString FechaPantalla(const QDate& fecha, QChar separador) {
  if (!fecha.isValid()) return QString();
  int anio = 0, mes = 0, dia = 0;
  fecha.getDate(&anio, &mes, &dia);
  // The years of four digits written digit by digit: reports and grids write
  // thousands of dates, and a format string is read again at every call.
  if (anio >= 1000 && anio <= 9999) {
    const char16_t digitos[10] = {char16_t(u'0' + dia / 10),  char16_t(u'0' + dia % 10),         separador.unicode(),
                                  char16_t(u'0' + mes / 10),  char16_t(u'0' + mes % 10),         separador.unicode(),
                                  char16_t(u'0' + anio / 1000), char16_t(u'0' + anio / 100 % 10), char16_t(u'0' + anio / 10 % 10),
                                  char16_t(u'0' + anio % 10)};
    // The length is passed because the array has no terminator; QChar has the same layout as
    // char16_t.
    return QString(reinterpret_cast<const QChar*>(digitos), 10);
  }
  const QString s(separador);
  return fecha.toString(QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy"));
}

QString FechaHoraPantalla(const QDateTime& momento) {
  if (!momento.isValid()) return QString();
  return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Takes exactly three parts: day and month of one or two digits, year of two or four. Anything
// else gives an invalid date.
QDate LeerFecha(const QString& texto, QChar separador) {
  const QStringList p = texto.trimmed().split(separador);
  if (p.size() != 3) return {};
  bool ok1 = false, ok2 = false, ok3 = false;
  if (p[0].isEmpty() || p[0].size() > 2 || p[1].isEmpty() || p[1].size() > 2) return {};
  if (p[2].size() != 2 && p[2].size() != 4) return {};
  if (!SoloDigitos(p[0]) || !SoloDigitos(p[1]) || !SoloDigitos(p[2])) return {};
  const int d = p[0].toInt(&ok1), m = p[1].toInt(&ok2);
  int y = p[2].toInt(&ok3);
  if (!ok1 || !ok2 || !ok3) return {};
  // Two-digit years from 30 on belong to the 1900s and the rest to the 2000s: "30" is 1930 and
  // "29" is 2029.
  if (p[2].size() == 2) y += y >= 30 ? 1900 : 2000;
  return QDate(y, m, d);  // invalid when the day does not exist
}

QString FechaScript(const QDate& fecha) { return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy/MM/dd")) : QString(); }
QString FechaXml(const QDate& fecha) { return fecha.isValid() ? fecha.toString(QStringLiteral("yyyyMMdd")) : QString(); }
// Jet reads a date between # marks month first, so 7 March 2024 must be written #03/07/2024#.
QString FechaSql(const QDate& fecha) {
  return fecha.isValid() ? u'#' + fecha.toString(QStringLiteral("MM/dd/yyyy")) + u'#' : QStringLiteral("Null");
}
QString FechaIso(const QDate& fecha) { return fecha.isValid() ? fecha.toString(Qt::ISODate) : QString(); }

namespace {
bool EsMascaraFecha(const QString& m) {
  // "mm" alone is weak evidence of a date, so it counts only when the mask has no digit
  // placeholder.
  const QString b = m.toLower();
  return b.contains(QLatin1String("dd")) || b.contains(QLatin1String("yy")) || b.contains(QLatin1String("hh")) ||
         b.contains(QLatin1String("nn")) || (b.contains(QLatin1String("mm")) && !b.contains(u'#') && !b.contains(u'0'));
}

// Walks the mask in lower case but copies literals from the original, which keeps their case. "mm"
// is the month until an "hh" has been written and the minutes from then on, so "dd/mm/yyyy hh:mm"
// gets both right.
QString FormatoFecha(const QDateTime& f, const QString& m) {
  QString out;
  const QString b = m.toLower();
  bool despuesHora = false;
  for (int i = 0; i < b.size();) {
    auto es = [&](const char* t) { return b.mid(i, static_cast<int>(strlen(t))) == QLatin1String(t); };
    // The longer token must be tried first, or "yyyy" would match "yy" twice and write 2024 as
    // "2424".
    if (es("yyyy")) { out += QString::number(f.date().year()).rightJustified(4, u'0'); i += 4; }
    else if (es("yy")) { out += QString::number(f.date().year() % 100).rightJustified(2, u'0'); i += 2; }
    else if (es("dd")) { out += QString::number(f.date().day()).rightJustified(2, u'0'); i += 2; }
    else if (es("hh")) { out += QString::number(f.time().hour()).rightJustified(2, u'0'); i += 2; despuesHora = true; }
    else if (es("nn")) { out += QString::number(f.time().minute()).rightJustified(2, u'0'); i += 2; }
    else if (es("ss")) { out += QString::number(f.time().second()).rightJustified(2, u'0'); i += 2; }
    else if (es("mm")) {
      out += despuesHora ? QString::number(f.time().minute()).rightJustified(2, u'0')
                         : QString::number(f.date().month()).rightJustified(2, u'0');
      i += 2;
    } else { out += m[i]; ++i; }
  }
  return out;
}

QDateTime ComoFecha(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed();
    // The date is taken from the first ten characters, in LeerFecha's form and then in ISO, and
    // the time from the twelfth on. A text with a time therefore needs its date padded to ten
    // characters. A time that cannot be read counts as midnight.
    QDate d = LeerFecha(t.left(10));
    if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
    QTime h = t.size() > 11 ? QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
    if (!h.isValid()) h = QTime(0, 0);
    return d.isValid() ? QDateTime(d, h) : QDateTime();
  }
  return {};
}
}  // namespace

QString Formato(const QVariant& valor, const QString& mascara) {
  if (!valor.isValid() || valor.isNull()) return QString();
  const QString m = mascara.trimmed();
  if (m.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0) return FechaPantalla(ComoFecha(valor).date());
  if (m.compare(QLatin1String("Long Time"), Qt::CaseInsensitive) == 0) return FormatoFecha(ComoFecha(valor), QStringLiteral("hh:nn:ss"));
  if (m.isEmpty() || m.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) {
    bool ok = false;
    const double d = valor.toDouble(&ok);
    // Text is kept out of the numeric branch even when it converts, or "007" would be shown as
    // "7".
    return ok && valor.typeId() != QMetaType::QString ? NumeroPantalla(d) : TextoPantalla(valor);
  }
  if (m.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0) return AplicarMascara(valor, QStringLiteral("0.00"));
  if (m.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0) return AplicarMascara(valor, QStringLiteral("#,##0.00"));
  if (EsMascaraFecha(m)) {
    const QDateTime f = ComoFecha(valor);
    // A value that is no date is shown as its plain text.
    return f.isValid() ? FormatoFecha(f, m) : valor.toString();
  }
  return AplicarMascara(valor, m);
}

QString TextoPantalla(const QVariant& valor) {
  if (!valor.isValid() || valor.isNull()) return QString();
  switch (valor.typeId()) {
    case QMetaType::Bool:
      return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
      return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return NumeroPantalla(valor.toDouble());
    case QMetaType::QDate:
      return FechaPantalla(valor.toDate());
    case QMetaType::QDateTime: {
      const QDateTime dt = valor.toDateTime();
      // Midnight is taken as a date without a time, so only the date is shown.
      if (dt.time() == QTime(0, 0)) return FechaPantalla(dt.date());
      return FechaHoraPantalla(dt);
    }
    default:
      return valor.toString();
  }
}

bool MismoImporte(double a, double b) {
  // Comparing at 15 significant digits ignores binary noise: 0.1 + 0.2 and 0.3 both read "0.3".
  // Zero has its own case so that -0 equals 0.
  const auto texto = [](double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 15); };
  return texto(a) == texto(b);
}

bool CaracterTransportable(QChar c, bool enMayusculas) {
  const char16_t u = c.unicode();
  if (u == u'\t' || u == u'\n' || u == u'\r') return true;
  if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u > 0xFF) return false;
  if (!enMayusculas) return true;
  // A few Latin-1 letters have capitals outside Latin-1: 'ÿ' (U+00FF) becomes U+0178 and 'µ'
  // (U+00B5) becomes U+039C, so they pass only where the text is not put in capitals.
  return c.toUpper().unicode() <= 0xFF;
}

// Returns the index in UTF-16 units, or -1 when every character passes or the text is empty. A
// character outside the basic plane is reported at its high surrogate, which NombreCaracter joins
// again with the low one.
qsizetype PrimerCaracterNoTransportable(const QString& texto, bool enMayusculas) {
  for (qsizetype i = 0; i < texto.size(); ++i)
    if (!CaracterTransportable(texto.at(i), enMayusculas)) return i;
  return -1;
}

// Lists the columns whose text is checked without the capitals rule, so 'ÿ' is accepted in
// tra_Origen of Tramites but not in a column outside the list. Names match in any case.
bool PaqueteEscribeTalCual(const QString& tabla, const QString& columna) {
  static const struct {
    const char* tabla;
    const char* columna;
  } kTalCual[] = {{"InformeTecnico", "inf_Obser"}, {"TramitesDetalle", "det_Visado"}, {"Tramites", "tra_Origen"},
                  {"Tramites", "tra_Version"},     {"AuditoriaDetalle", "det_RelBaldio"},
                  {"AuditoriaDetalle", "det_RelDom"}};
  for (const auto& c : kTalCual)
    if (tabla.compare(QLatin1StringView(c.tabla), Qt::CaseInsensitive) == 0 &&
        columna.compare(QLatin1StringView(c.columna), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

qsizetype PrimerCaracterNoTransportableEnColumna(const QString& tabla, const QString& columna, const QString& texto) {
  return PrimerCaracterNoTransportable(texto, !PaqueteEscribeTalCual(tabla, columna));
}

QString NombreCaracter(const QString& texto, qsizetype posicion) {
  // Covers the -1 of the search functions, so their result can be passed on directly.
  if (posicion < 0 || posicion >= texto.size()) return {};
  const QChar c = texto.at(posicion);
  char32_t codigo = c.unicode();
  qsizetype largo = 1;
  // A pair counts as one character: its joined code goes into the hex text and both units into the
  // quoted sample.
  if (c.isHighSurrogate() && posicion + 1 < texto.size() && texto.at(posicion + 1).isLowSurrogate()) {
    codigo = QChar::surrogateToUcs4(c, texto.at(posicion + 1));
    largo = 2;
  }
  const QString hex = QStringLiteral("U+%1").arg(static_cast<uint>(codigo), 4, 16, QLatin1Char('0')).toUpper();
  // Control and format characters have nothing visible to quote, so only their code is given.
  if (codigo < 0x20 || (codigo >= 0x7F && codigo <= 0x9F) || c.category() == QChar::Other_Format)
    return hex;
  // What a stored text's bytes that are no UTF-8 character read as: shown as
  // "�", which names nothing the user can look for.
  if (codigo == 0xFFFD) return hex + QStringLiteral(" (bytes guardados que no forman ningún carácter)");
  return QStringLiteral("\"%1\" (%2)").arg(texto.mid(posicion, largo), hex);
}

}  // namespace kvx::format
