#include "transfer/GeneradorXml.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/format/Formato.h"
#include "platform/xml/Digest.h"

namespace kvx::transfer {

namespace {
CBaseDatos* g_base = nullptr;

const QString kSinFormato = QStringLiteral("!!!!!");
const QString kNull = QStringLiteral("Null");
const QString kFecha = QStringLiteral("YYYYMMDD");

using format::EsTipoNumerico;

bool EsNumeroTexto(const QString& texto);

bool EsNumerico(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return false;
  if (EsTipoNumerico(v)) return true;
  if (v.typeId() == QMetaType::QString) return EsNumeroTexto(v.toString());
  return false;
}

// How many of a trimmed text's first characters decide the date it begins with.
constexpr qsizetype kComienzo = 64;

// The date a trimmed text t begins with, from its first characters alone
// (comienzo: t.left(kComienzo)) and its length: its first word as a screen
// date, or its first ten characters as an ISO date. *cierto is false (and
// the answer empty) only when those characters cannot tell: a first word
// longer than they are which may still be ten characters once its trailing
// blanks go.
QDate FechaDelComienzo(QStringView comienzo, qsizetype largo, bool* cierto) {
  *cierto = true;
  if (largo == 0) return {};
  const qsizetype espacio = comienzo.indexOf(u' ');
  QStringView dia;
  if (espacio >= 0) dia = comienzo.left(espacio);
  else if (largo <= comienzo.size()) dia = comienzo;
  if (dia.isNull()) {
    // the first word goes on past the characters at hand: it is more than
    // ten unless every one of them from the eleventh on is a blank
    qsizetype ultimo = comienzo.size() - 1;
    while (ultimo >= 0 && comienzo.at(ultimo).isSpace()) --ultimo;
    if (ultimo < 10) {
      *cierto = false;
      return {};
    }
  } else if (dia.trimmed().size() <= 10) {
    const QDate d = format::LeerFecha(dia.toString());
    if (d.isValid()) return d;
  }
  return QDate::fromString(comienzo.left(10).toString(), Qt::ISODate);
}

// The date a text begins with. A long text (a memo) is looked at in place,
// without copying it; its first characters decide unless they cannot tell,
// and the whole text always can.
QDate LeerFechaTexto(const QString& texto) {
  const QStringView t = QStringView(texto).trimmed();
  bool cierto = true;
  const QDate d = FechaDelComienzo(t.left(kComienzo), t.size(), &cierto);
  return cierto ? d : FechaDelComienzo(t, t.size(), &cierto);
}

// Whether a text could read as a number: one holding anything but digits,
// blanks, signs and separators never does. A note is told so at its first
// letter, before the number's reading copies it whole.
bool PuedeSerNumero(const QString& texto) {
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (!(c.isDigit() || c.isSpace() || u == u'.' || u == u',' || u == u'+' || u == u'-')) return false;
  }
  return true;
}
bool EsNumeroTexto(const QString& texto) { return PuedeSerNumero(texto) && format::EsNumero(texto); }

// Trim of blanks only, as the original's Trim.
QString Recortar(const QString& t) {
  qsizetype i = 0, j = t.size();
  while (i < j && t.at(i) == u' ') ++i;
  while (j > i && t.at(j - 1) == u' ') --j;
  return t.mid(i, j - i);
}

bool EsPatronDigitos(const QString& f) {
  if (!f.contains(u'.')) return false;
  for (QChar c : f)
    if (c != u'#' && c != u'0' && c != u'.') return false;
  return true;
}

struct Cerrador {
  RecordsetPtr rs;
  ~Cerrador() {
    if (rs) {
      try {
        rs->Close();
      } catch (...) {
        // Passes: a destructor may not throw, and the read it closes is
        // over (its failure, if any, is already on its way to the caller).
      }
    }
  }
};
}  // namespace

ObservadorConsultas& Observador() {
  static ObservadorConsultas o;
  return o;
}

void ObservarConsultas(ObservadorConsultas observador) { Observador() = std::move(observador); }
bool ObservandoConsultas() { return static_cast<bool>(Observador()); }
void NotificarConsulta(const QString& sql, const QVariantList& parametros, ClaseConsulta clase) {
  if (Observador()) Observador()(sql, parametros, clase);
}

void AsignarConexionXml(CBaseDatos& conexion) { g_base = &conexion; }
CBaseDatos* ConexionXml() { return g_base; }

QString fms_QuitarComillas(const QString& texto) {
  if (Recortar(texto).isEmpty()) return texto;
  return texto.mid(1, texto.size() - 2);
}

bool fmb_EsAtributo(const QString& nombre) { return nombre.left(3) == QLatin1String("att"); }
QString fms_SinPrefijoAtt(const QString& nombre) { return nombre.mid(3); }

// Trimmed and upper-cased in the text's own storage: a long memo handed over
// by its only holder is not copied again.
QString fms_Mayusculas(QString texto) {
  qsizetype i = 0, j = texto.size();
  while (i < j && texto.at(i) == u' ') ++i;
  while (j > i && texto.at(j - 1) == u' ') --j;
  texto.truncate(j);
  texto.remove(0, i);
  return std::move(texto).toUpper();
}

namespace {
// Where a character stands, for the user: " en la posición <n>" (a long text
// is found by it where the character itself does not show).
QString EnLaPosicion(qsizetype posicion) {
  return posicion > 0 ? QStringLiteral(" en la posición ") + format::NumeroPantalla(double(posicion), 0, true)
                      : QString();
}
// The position from 1 of the character at index i, a pair of surrogates counted once.
qsizetype Posicion(const QString& texto, qsizetype i) {
  qsizetype n = 1;
  for (qsizetype j = 0; j < i; ++j)
    if (!texto.at(j).isLowSurrogate()) ++n;
  return n;
}
}  // namespace

ErrorTextoNoTransportable::ErrorTextoNoTransportable(const QString& campo, const QString& caracter, qsizetype posicion)
    : std::runtime_error(QStringLiteral("El campo %1 lleva%2 el carácter %3, que el paquete no puede llevar.")
                             .arg(campo, EnLaPosicion(posicion), caracter)
                             .toStdString()),
      campo_(campo),
      caracter_(caracter),
      posicion_(posicion) {}

QString ErrorTextoNoTransportable::Descripcion(const QString& lugar) const {
  return (lugar.isEmpty() ? QString() : lugar + QStringLiteral(": ")) + QStringLiteral("el campo ") + campo_ +
         QStringLiteral(" lleva") + EnLaPosicion(posicion_) + QStringLiteral(" el carácter ") + caracter_ +
         QStringLiteral(", que el paquete no puede llevar. Corríjalo y genere el paquete nuevamente.");
}

void ComprobarTransportable(const QString& texto, const QString& campo, bool enMayusculas) {
  const qsizetype i = format::PrimerCaracterNoTransportable(texto, enMayusculas);
  if (i >= 0) throw ErrorTextoNoTransportable(campo, format::NombreCaracter(texto, i), Posicion(texto, i));
}

QString NombreCampo(const QString& elemento, const QString& tabla, const QString& columna) {
  if (tabla.isEmpty() || columna.isEmpty()) return elemento;
  return elemento + QStringLiteral(" (") + tabla + u'.' + columna + u')';
}

void ComprobarColumnaTransportable(const QString& texto, const QString& elemento, const QString& tabla,
                                   const QString& columna) {
  const qsizetype i = format::PrimerCaracterNoTransportableEnColumna(tabla, columna, texto);
  if (i >= 0)
    throw ErrorTextoNoTransportable(NombreCampo(elemento, tabla, columna), format::NombreCaracter(texto, i),
                                    Posicion(texto, i));
}

QString TextoValor(const QVariant& valor, int tipoDao) {
  if (!valor.isValid() || valor.isNull()) return {};
  if (tipoDao == db::dbBoolean || valor.typeId() == QMetaType::Bool) {
    bool b = valor.typeId() == QMetaType::QString ? (valor.toString() != "0" && !valor.toString().isEmpty())
                                                  : valor.toBool();
    if (valor.typeId() != QMetaType::Bool && EsTipoNumerico(valor)) b = valor.toDouble() != 0;
    return b ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
  }
  if (valor.typeId() == QMetaType::QDateTime) {
    const QDateTime m = valor.toDateTime();
    return m.time() == QTime(0, 0) ? format::FechaPantalla(m.date()) : format::FechaHoraPantalla(m);
  }
  if (valor.typeId() == QMetaType::QDate) return format::FechaPantalla(valor.toDate());
  if (EsTipoNumerico(valor)) {
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int ||
        valor.typeId() == QMetaType::Long || valor.typeId() == QMetaType::Short)
      return QString::number(valor.toLongLong());
    return format::NumeroPantalla(valor.toDouble());
  }
  if (tipoDao == db::dbDate && valor.typeId() == QMetaType::QString) {
    const QDateTime m = QDateTime::fromString(valor.toString(), Qt::ISODate);
    if (m.isValid())
      return m.time() == QTime(0, 0) ? format::FechaPantalla(m.date()) : format::FechaHoraPantalla(m);
  }
  return valor.toString();
}

bool EsNumeroOFecha(const QString& texto) {
  if (EsNumeroTexto(texto)) return true;
  return LeerFechaTexto(texto).isValid();
}

QString fms_LeerAlias(const QString& alias, const QVariant& valor, QString& formato) {
  const QString nombre = fms_QuitarComillas(alias);
  const qsizetype barra = nombre.lastIndexOf(u'/');
  if (barra < 0) return nombre;
  if (nombre.endsWith(u'/')) {
    formato = kFecha;
    return nombre.left(nombre.size() - 1);
  }
  if (nombre.right(4) == kNull) {
    formato = kNull;
    return nombre.left(nombre.size() - 5);
  }
  static const QRegularExpression re(QStringLiteral("^L(\\d\\d)D(\\d)$"));
  const QString sufijo = nombre.mid(barra + 1);
  const auto m = re.match(sufijo);
  if (!m.hasMatch())
    throw std::runtime_error(QStringLiteral("Formato de columna no válido: %1").arg(nombre).toStdString());
  if (EsNumerico(valor)) {
    const int nn = m.captured(1).toInt(), d = m.captured(2).toInt();
    formato = QString(std::max(0, nn - d), u'#') + u'.' + QString(d, u'0');
  }
  return nombre.left(barra);
}

// A number that arrives as text is read back once; its digits are those of
// the value read, as before (12 decimals).
QString DigitosFijos(double valor, int ancho, int decimales) {
  return format::DigitosFijos(valor, ancho, decimales, 12);
}

namespace {
// A digit pattern's width and decimals ("000000000.0000": 13 and 4), or false.
bool AnchoYDecimales(const QString& formato, int& ancho, int& decimales) {
  const qsizetype punto = formato.lastIndexOf(u'.');
  if (punto < 0 || !EsPatronDigitos(formato)) return false;
  ancho = static_cast<int>(formato.size() - 1);
  decimales = static_cast<int>(formato.size() - punto - 1);
  return true;
}
}  // namespace

QString ValorConFormato(const QVariant& valor, const QString& formato) {
  int ancho = 0, decimales = 0;
  if (EsTipoNumerico(valor) && valor.typeId() != QMetaType::Bool && std::isfinite(valor.toDouble()) &&
      AnchoYDecimales(formato, ancho, decimales))
    return format::DigitosFijos(valor.toDouble(), ancho, decimales);
  return fms_FormatearValor(TextoValor(valor, db::dbDouble), formato);
}

QString fms_AplicarFormato(const QString& valor, const QString& formato) {
  try {
    if (formato == kNull && valor == QLatin1String("0")) return {};
    if (EsNumeroTexto(valor)) {
      if (!EsPatronDigitos(formato)) return valor;
      const qsizetype n = formato.size();
      const qsizetype p = formato.indexOf(u'.') + 1;
      return DigitosFijos(format::NumeroDe(valor), static_cast<int>(n - 1), static_cast<int>(n - p));
    }
    if (formato == kNull) return valor;
    if (valor.isEmpty()) return {};
    if (formato == kFecha) {
      const QDate d = LeerFechaTexto(valor);
      return d.isValid() ? format::FechaXml(d) : valor;
    }
    return valor;
  } catch (...) {
    return valor;
  }
}

QString fms_FormatearValor(const QString& valor, const QString& formato) {
  try {
    if (formato == kNull && format::EsNumero(valor) && format::NumeroDe(valor) == 0) return {};
    if (formato.isEmpty()) return valor;
    if (format::EsNumero(valor)) {
      const qsizetype punto = formato.lastIndexOf(u'.');
      if (punto < 0) return valor;
      const int d = static_cast<int>(formato.size() - punto - 1);
      return DigitosFijos(format::NumeroDe(valor), static_cast<int>(formato.size() - 1), d);
    }
    if (formato == kFecha) {
      const QDate f = LeerFechaTexto(valor);
      if (f.isValid()) return format::FechaXml(f);
    }
    return valor;
  } catch (...) {
    return valor;
  }
}

namespace {
// From this many bytes a text read from a recordset is kept beside the tree.
constexpr qsizetype kTextoLargo = 1 << 20;

// UTF-8 bytes in pieces of about a megabyte, each read as QString::fromUtf8
// reads the whole: cut only before a byte that begins a character, and never
// before a byte order mark (which fromUtf8 drops at the start of what it reads).
template <class F>
void EnPiezasUtf8(QByteArrayView bytes, F&& hacer) {
  constexpr qsizetype kPieza = 1 << 20;
  for (qsizetype i = 0; i < bytes.size();) {
    qsizetype n = std::min(kPieza, bytes.size() - i);
    if (i + n < bytes.size()) {
      for (int atras = 0; atras < 3 && n > 1 && (uchar(bytes[i + n]) & 0xC0) == 0x80; ++atras) --n;
      while (i + n < bytes.size() && bytes.sliced(i + n).startsWith("\xEF\xBB\xBF"))
        n = std::min(n + 3, bytes.size() - i);
    }
    hacer(QString::fromUtf8(bytes.sliced(i, n)));
    i += n;
  }
}

// Characters the rule has let through, every one in ISO-8859-1, appended
// as their bytes (as toLatin1 would, without its copy).
void AnadirLatin1(QByteArray& destino, QStringView texto) {
  const qsizetype antes = destino.size();
  destino.resize(antes + texto.size());
  char* d = destino.data() + antes;
  for (const QChar c : texto) *d++ = c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
}

// What a long text's first reading tells: whether it could be a number, its
// first characters once trimmed, its length, and the first character each
// rule of the package refuses (as it is, upper-cased).
struct Lectura {
  bool puedeSerNumero = true;
  qsizetype caracteres = 0;
  qsizetype primero = -1, ultimo = -1;  // the first and last characters that are not blanks
  QString comienzo;                     // kComienzo characters from the first that is not a blank
  bool rechazado[2] = {false, false};
  QString caracter[2];
  qsizetype posicion[2] = {0, 0};  // from 1, a pair of surrogates counted once
  qsizetype vistos = 0;            // characters read so far

  void Pieza(const QString& p) {
    for (qsizetype j = 0; j < p.size(); ++j) {
      const QChar c = p.at(j);
      const char16_t u = c.unicode();
      if (puedeSerNumero && !(c.isDigit() || c.isSpace() || u == u'.' || u == u',' || u == u'+' || u == u'-'))
        puedeSerNumero = false;
      if (!c.isSpace()) {
        if (primero < 0) primero = caracteres + j;
        ultimo = caracteres + j;
      }
      if (primero >= 0 && comienzo.size() < kComienzo) comienzo += c;
      // a character of plain ASCII and its capital answer both rules alike
      const bool llano = format::CaracterTransportable(c, false);
      const bool enMayusculas = u < 0x80 ? llano : format::CaracterTransportable(c, true);
      if (!c.isLowSurrogate()) ++vistos;
      for (int mayusculas = 0; mayusculas < 2; ++mayusculas)
        if (!rechazado[mayusculas] && !(mayusculas ? enMayusculas : llano)) {
          rechazado[mayusculas] = true;
          caracter[mayusculas] = format::NombreCaracter(p, j);
          posicion[mayusculas] = vistos;
        }
    }
    caracteres += p.size();
  }
};

// A column's long text (its UTF-8 bytes, as the recordset holds them) written
// as EscribirColumna writes the QString of those bytes, but kept beside the
// tree as ISO-8859-1: the same element, the same checks and messages, the same
// upper-casing and trim, read a megabyte at a time. False, with nothing
// written, where the text's first reading cannot tell the answer as surely as
// the whole text would (it could be a number; an alias with a format or an
// attribute): EscribirColumna writes it then.
bool EscribirColumnaLarga(QDomDocument& doc, QDomElement& elemento, const db::CField& campo, QByteArrayView bytes,
                          xml::TextosAparte& aparte) {
  const QString hijo = fms_QuitarComillas(campo.Name);
  if (hijo.contains(u'/') || fmb_EsAtributo(hijo)) return false;
  // The text reads as itself under the column's format ("Null" or none): a
  // text of a megabyte is never "0". Upper-cased unless it is a number or a date.
  Lectura l;
  EnPiezasUtf8(bytes, [&](const QString& p) { l.Pieza(p); });
  if (l.puedeSerNumero) return false;
  bool cierto = true;
  const qsizetype largo = l.primero < 0 ? 0 : l.ultimo - l.primero + 1;
  const QDate fecha = FechaDelComienzo(QStringView(l.comienzo).left(largo), largo, &cierto);
  if (!cierto) return false;
  const bool mayusculas = !fecha.isValid();
  if (l.rechazado[mayusculas])
    throw ErrorTextoNoTransportable(NombreCampo(hijo, campo.SourceTable, campo.SourceField), l.caracter[mayusculas],
                                    l.posicion[mayusculas]);
  // every character is in ISO-8859-1 now, upper-cased too (the rule refuses a
  // letter whose capital is not); the trim of blanks at both ends as fms_Mayusculas does it
  QByteArray latin1;
  latin1.reserve(l.caracteres);
  bool empezado = !mayusculas;
  qsizetype blancos = 0;  // blanks held back: the text may end in them
  EnPiezasUtf8(bytes, [&](QString p) {
    if (!mayusculas) {
      AnadirLatin1(latin1, p);
      return;
    }
    p = std::move(p).toUpper();
    qsizetype a = 0, z = p.size();
    if (!empezado) {
      while (a < z && p.at(a) == u' ') ++a;
      empezado = a < z;
    }
    while (z > a && p.at(z - 1) == u' ') --z;
    if (z > a) {
      latin1.append(blancos, ' ');
      blancos = 0;
      AnadirLatin1(latin1, QStringView(p).mid(a, z - a));
    }
    if (empezado) blancos += p.size() - std::max(z, a);
  });
  latin1.squeeze();
  QDomElement e = doc.createElement(hijo);
  if (!latin1.isEmpty()) e.appendChild(aparte.Nodo(doc, std::move(latin1)));
  elemento.appendChild(e);
  return true;
}
}  // namespace

void EscribirColumna(QDomDocument& doc, QDomElement& elemento, const db::CField& campo, QVariant valor) {
  const bool nulo = !valor.isValid() || valor.isNull();
  QString formato = campo.Type == db::dbMemo ? kNull : kSinFormato;
  const QString hijo = fms_LeerAlias(campo.Name, valor, formato);
  // A number under a digit pattern goes to its fixed width from its value,
  // not through its screen text and back.
  int ancho = 0, decimales = 0;
  const bool medida = !nulo && EsTipoNumerico(valor) && valor.typeId() != QMetaType::Bool &&
                      campo.Type != db::dbBoolean && std::isfinite(valor.toDouble()) &&
                      AnchoYDecimales(formato, ancho, decimales);
  QString conFormato = medida ? format::DigitosFijos(valor.toDouble(), ancho, decimales)
                              : fms_AplicarFormato(TextoValor(valor, campo.Type), formato);
  valor = QVariant();  // the text is conFormato's alone now: upper-cased in place below
  const bool mayusculas = !nulo && !EsNumeroOFecha(conFormato);
  if (!nulo) {
    // a text that reads as a number ("\v49") is written as it is: it is checked too
    ComprobarTransportable(conFormato, NombreCampo(hijo, campo.SourceTable, campo.SourceField), mayusculas);
  }
  const QString final = nulo ? QString() : mayusculas ? fms_Mayusculas(std::move(conFormato)) : conFormato;
  if (fmb_EsAtributo(hijo)) {
    elemento.setAttribute(fms_SinPrefijoAtt(hijo), final);
  } else {
    QDomElement e = doc.createElement(hijo);
    if (!final.isEmpty()) e.appendChild(doc.createTextNode(final));
    elemento.appendChild(e);
  }
}

QDomElement AgregarNodoSql(QDomDocument& doc, QDomNode padre, const QString& nombre,
                           const QString& sql, const QVariantList& parametros, xml::TextosAparte* aparte) {
  QDomElement elemento = doc.createElement(nombre);
  padre.appendChild(elemento);
  if (sql.trimmed().isEmpty()) return elemento;
  if (!g_base) throw std::runtime_error("No hay conexión asignada al generador XML");
  NotificarConsulta(sql, parametros);
  Cerrador c{g_base->AbrirRecordset(sql, db::dbOpenSnapshot, parametros)};
  CRecordset& rs = *c.rs;
  const int columnas = rs.FieldCount();
  while (!rs.EOF_()) {
    for (int i = 0; i < columnas; ++i) {
      QByteArrayView bytes;
      if (aparte && rs.TextoUtf8(i, &bytes) && bytes.size() > kTextoLargo &&
          EscribirColumnaLarga(doc, elemento, rs.Field(i), bytes, *aparte))
        continue;
      EscribirColumna(doc, elemento, rs.Field(i), rs.Value(i));
    }
    rs.MoveNext();
  }
  return elemento;
}

QString fgs_NombreConHash(const QString& nombreXml, const QString& rutaArchivo) {
  const qsizetype i = nombreXml.indexOf(QLatin1String(".xml"));
  if (i < 0) throw std::runtime_error(QStringLiteral("Nombre de archivo no válido: %1").arg(nombreXml).toStdString());
  QString error;
  const QString digesto = xml::DigestoMd5Archivo(rutaArchivo, &error);
  if (digesto.isEmpty()) throw std::runtime_error(error.toStdString());
  return nombreXml.left(i) + u'_' + digesto + QStringLiteral(".xml");
}

}  // namespace kvx::transfer
