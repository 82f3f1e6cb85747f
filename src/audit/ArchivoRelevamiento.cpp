#include "audit/ArchivoRelevamiento.h"

#include <QDate>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

#include "exchange/Exchange.h"

namespace kvx::audit {

namespace {

// The C reader's value of a number text made of a sign, digits, a point and
// an exponent, in every locale: the program runs under the user's locale,
// whose decimal mark may be a comma, and strtod follows it; from_chars never
// does. A value past a double's range (which from_chars leaves unset) is read
// by strtod in the C locale, as before: an infinity, or the value toward zero.
std::optional<double> ValorC(const char* texto, int largo) {
  double v = 0;
  const auto r = std::from_chars(texto, texto + largo, v, std::chars_format::general);
  if (r.ec == std::errc()) return v;
  if (r.ec != std::errc::result_out_of_range) return std::nullopt;
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
  const std::string cero(texto, size_t(largo));
  return strtod_l(cero.c_str(), nullptr, c);
}

}  // namespace

LectorLineas::LectorLineas(const QString& ruta) : archivo_(ruta) {
  abierto_ = archivo_.open(QIODevice::ReadOnly);
}

bool LectorLineas::Llenar() {
  if (fin_) return false;
  if (pos_ > 0) {
    bufer_.remove(0, pos_);
    pos_ = 0;
  }
  const QByteArray mas = archivo_.read(64 * 1024);
  if (mas.isEmpty()) {
    fin_ = true;
    return false;
  }
  bufer_.append(mas);
  return true;
}

namespace {
// Windows-1252 is Latin-1 but for 0x80 to 0x9F: a line without those bytes
// (nearly every line of a survey file) is taken in one conversion.
QString DeLinea(const char* p, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(p[i]);
    if (b >= 0x80 && b < 0xA0) return exchange::DeCp1252(QByteArray(p, n));
  }
  return QString::fromLatin1(p, n);
}
}  // namespace

bool LectorLineas::Siguiente(QString& linea) {
  if (!abierto_) return false;
  for (;;) {
    const char* datos = bufer_.constData();
    if (saltarLf_) {
      if (pos_ >= bufer_.size() && !Llenar()) return false;
      datos = bufer_.constData();
      if (pos_ < bufer_.size()) {
        if (datos[pos_] == '\n') ++pos_;
        saltarLf_ = false;
      }
    }
    const qsizetype largo = bufer_.size();
    qsizetype i = pos_;
    while (i < largo && datos[i] != '\r' && datos[i] != '\n') ++i;
    if (i < largo) {
      linea = DeLinea(datos + pos_, i - pos_);
      saltarLf_ = datos[i] == '\r';
      pos_ = i + 1;
      return true;
    }
    if (!Llenar()) {
      if (pos_ >= bufer_.size()) return false;
      linea = DeLinea(bufer_.constData() + pos_, bufer_.size() - pos_);
      pos_ = bufer_.size();
      return true;
    }
  }
}

PosicionCampo LeerPosicion(const QVariant& desde, const QVariant& hasta) {
  bool a = false, b = false;
  const qlonglong d = desde.isNull() ? 0 : desde.toLongLong(&a);
  const qlonglong h = hasta.isNull() ? 0 : hasta.toLongLong(&b);
  PosicionCampo p;
  p.valida = !desde.isNull() && !hasta.isNull() && a && b && d >= 1 && h >= d - 1;
  if (p.valida) {
    p.desde = d;
    p.largo = h - d + 1;
  }
  return p;
}

QStringView CortarCampo(QStringView linea, const PosicionCampo& p) {
  if (!p.valida || p.desde > linea.size()) return {};
  return linea.mid(p.desde - 1, p.largo);
}

QString CortarCampo(const QString& linea, const QVariant& desde, const QVariant& hasta, bool* ok) {
  const PosicionCampo p = LeerPosicion(desde, hasta);
  if (ok) *ok = p.valida;
  return CortarCampo(QStringView(linea), p).toString();
}

double ValorInicial(QStringView texto) {
  // the text without its blanks, on the stack for any field of a line
  QVarLengthArray<QChar, 96> sin;
  for (QChar c : texto)
    if (c != u' ' && c != u'\t' && c != u'\n') sin.append(c);
  const QStringView t(sin.constData(), sin.size());
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
      t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
    const int base = t[1].toUpper() == u'H' ? 16 : 8;
    // unsigned, so that digits past 64 bits wrap instead of overflowing
    quint64 v = 0;
    for (int i = 2; i < t.size(); ++i) {
      bool ok = false;
      const int dig = QString(t[i]).toInt(&ok, base);
      if (!ok) break;
      v = v * quint64(base) + quint64(dig);
    }
    return double(qint64(v));
  }
  // Sign, digits with at most one point, an exponent: the longest such start.
  char buf[96];
  int n = 0, i = 0;
  const int largo = int(t.size());
  if (i < largo && (t[i] == u'+' || t[i] == u'-')) {
    if (t[i] == u'-') buf[n++] = '-';
    ++i;
  }
  bool punto = false;
  int digitos = 0;
  while (i < largo && n < 80 && (t[i].isDigit() || (t[i] == u'.' && !punto))) {
    if (t[i] == u'.') punto = true;
    else ++digitos;
    buf[n++] = char(t[i].unicode());
    ++i;
  }
  if (digitos == 0) return 0;
  if (i < largo && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
    int j = i + 1, m = n;
    char exp[12];
    int k = 0;
    exp[k++] = 'e';
    if (j < largo && (t[j] == u'+' || t[j] == u'-')) exp[k++] = char(t[j++].unicode());
    int dig = 0;
    while (j < largo && t[j].isDigit() && k < 10) {
      exp[k++] = char(t[j++].unicode());
      ++dig;
    }
    if (dig > 0) {
      for (int x = 0; x < k; ++x) buf[m++] = exp[x];
      n = m;
    }
  }
  return ValorC(buf, n).value_or(0);
}

namespace {

// The C reader's text of a number written as the screen writes it, built on
// the stack: at most a sign, 80 digits before the decimal comma, 88
// characters before the exponent and 10 of exponent.
struct TextoC {
  char c[100];
  int n = 0;
  void operator+=(char x) { c[n++] = x; }
  int size() const { return n; }
};

// Reads the screen's number into `numero`; false when the text is not one.
bool LeerPantalla(QStringView texto, TextoC& numero) {
  const QChar* c = texto.constData();
  const QChar* fin = c + texto.size();
  auto blanco = [](QChar x) { return x == u' ' || x == u'\t'; };
  // any digit the text may hold, written as the C reader knows it
  auto cifra = [](QChar x) { return x.unicode() < 0x80 ? char(x.unicode()) : char('0' + x.digitValue()); };
  while (c < fin && blanco(*c)) ++c;
  if (c < fin && (*c == u'+' || *c == u'-')) {
    if (*c == u'-') numero += '-';
    ++c;
    while (c < fin && blanco(*c)) ++c;
  }
  int digitos = 0;
  if (c < fin && c->isDigit()) {
    // The whole part: digits with thousands points between them.
    while (c < fin && (c->isDigit() || *c == u'.')) {
      if (*c != u'.') {
        if (numero.size() >= 80) return false;
        numero += cifra(*c);
        ++digitos;
      }
      ++c;
    }
  }
  if (c < fin && *c == u',') {
    numero += '.';
    ++c;
    while (c < fin && c->isDigit()) {
      if (numero.size() >= 88) return false;
      numero += cifra(*c);
      ++digitos;
      ++c;
    }
  }
  if (digitos == 0) return false;
  if (c < fin && (*c == u'e' || *c == u'E')) {
    const QChar* e = c + 1;
    char exponente[10];
    int k = 0;
    exponente[k++] = 'e';
    if (e < fin && (*e == u'+' || *e == u'-')) exponente[k++] = char((e++)->unicode());
    int dig = 0;
    while (e < fin && e->isDigit() && k < 10) {
      exponente[k++] = cifra(*e++);
      ++dig;
    }
    if (dig == 0) return false;
    for (int x = 0; x < k; ++x) numero += exponente[x];
    c = e;
  }
  while (c < fin && blanco(*c)) ++c;
  return c == fin;
}

}  // namespace

std::optional<double> NumeroPantalla(QStringView texto) {
  TextoC numero;
  if (!LeerPantalla(texto, numero)) return std::nullopt;
  // A whole number of up to 15 digits (most fields of a survey line) is exact
  // in a double: the C reader would give the same value.
  const int signo = numero.c[0] == '-' ? 1 : 0;
  if (numero.n > signo && numero.n - signo <= 15) {
    qint64 entero = 0;
    int i = signo;
    while (i < numero.n && numero.c[i] >= '0' && numero.c[i] <= '9') entero = entero * 10 + (numero.c[i++] - '0');
    if (i == numero.n) return signo ? -double(entero) : double(entero);
  }
  // the reader's text always starts with a digit after its sign and point
  return ValorC(numero.c, numero.n);
}

// Whether the C reader converts the text: only when, after the sign and a
// point, a digit starts it (NumeroPantalla's refusal, without converting).
bool EsNumeroPantalla(QStringView texto) {
  TextoC numero;
  if (!LeerPantalla(texto, numero)) return false;
  int i = numero.n > 0 && numero.c[0] == '-' ? 1 : 0;
  if (i < numero.n && numero.c[i] == '.') ++i;
  return i < numero.n && numero.c[i] >= '0' && numero.c[i] <= '9';
}

bool EsFechaDiaPrimero(const QString& texto) {
  static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{2}|\\d{4})\\s*$"));
  const auto m = forma.match(texto);
  if (!m.hasMatch()) return false;
  int anio = m.captured(4).toInt();
  if (m.captured(4).size() == 2) anio += anio >= 30 ? 1900 : 2000;
  return QDate(anio, m.captured(3).toInt(), m.captured(1).toInt()).isValid();
}

bool fmb_EsBooleano(const QString& texto) {
  static const QStringList palabras{"0", "FALSE", "FALSO", "F", "NO", "N", "1",
                                    "VERDADERO", "VERDAD", "TRUE", "V", "T", "SI", "S"};
  return palabras.contains(texto.trimmed().toUpper());
}

bool fmb_EsCuit(QString& texto) {
  texto = texto.trimmed();
  int digitos = 0;
  for (QChar c : texto)
    if (c >= u'0' && c <= u'9') ++digitos;
  return digitos == 11;
}

QString fms_ComaDecimal(const QString& texto) {
  if (!CambiaComaDecimal(texto)) return texto;
  QString t = texto;
  t[t.indexOf(u'.')] = u',';
  return t;
}

QString TextoNumero(const QVariant& valor) {
  if (valor.isNull()) return QString();
  const double v = valor.toDouble();
  if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qlonglong(v));
  QString t = QString::number(v, 'g', 15);
  t.replace(u'.', u',');
  return t;
}

qint64 RedondeoPar(double valor) {
  // the range first: a double beyond it has no 64-bit value to convert to
  constexpr double kTope = 9223372036854775808.0;  // 2^63
  if (std::isnan(valor)) return std::numeric_limits<qint64>::min();
  // a whole value (most fields of a line) is its own rounding
  if (valor > -4503599627370496.0 && valor < 4503599627370496.0) {  // 2^52
    const qint64 entero = qint64(valor);
    if (double(entero) == valor) return entero;
  }
  const double r = std::nearbyint(valor);
  if (r >= kTope) return std::numeric_limits<qint64>::max();
  if (r < -kTope) return std::numeric_limits<qint64>::min();
  return qint64(r);
}

}  // namespace kvx::audit
