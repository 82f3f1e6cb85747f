#pragma once
// The one place where numbers and dates become text and text becomes numbers
// and dates. Screen text always uses the decimal comma, the thousands point and
// dd/MM/yyyy, whatever the machine's locale says; SQL text always uses the
// decimal point and no thousands separator. Qt Core only.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kvx::format {

// ---- numbers -------------------------------------------------------------

// Screen text of a number: decimal comma, thousands point when `miles`.
// decimales < 0 shows as many decimals as the value needs (up to 10, trailing
// zeros dropped); otherwise exactly that many, rounded half away from zero.
QString NumeroPantalla(double valor, int decimales = -1, bool miles = false);

// Fixed-width digits of a number (the transfer package's measures): the
// value's decimal digits as the screen shows them (`precision` decimals, 10
// as NumeroPantalla), rounded to `decimales` places with halves away from
// zero and the carry into the whole part, written without separator and
// zero-padded on the left to `ancho` characters, never cut. A negative value
// keeps its sign in front, `ancho` characters in all; one that rounds to zero
// has no sign. 12,999 with (11, 2) gives "00000001300".
QString DigitosFijos(double valor, int ancho, int decimales, int precision = 10);

// A count and its noun, singular for one and plural otherwise, the number as
// the screen shows it with thousands points: "1 byte", "0 bytes", "1.234 bytes".
QString Cantidad(qint64 n, const QString& singular, const QString& plural);

// Names in a sentence: "A", "A y B", "A, B y C".
QString Enumerar(const QStringList& nombres);

// SQL text of a number: decimal point, no thousands, never an exponent;
// whole values have no decimals ("20123456789", "12.5", "-0.25").
QString NumeroSql(double valor);
// SQL text of a value: numbers as NumeroSql, booleans -1/0, Null as "Null",
// texts and dates as given by TextoSql/FechaSql.
QString ValorSql(const QVariant& valor);
// A text between apostrophes with every apostrophe doubled.
QString TextoSql(const QString& texto);
// Turns a number typed on screen ("1.234,5", "12,5", "-3") into SQL text
// ("1234.5"); answers an empty text when it is not a number.
QString PantallaASql(const QString& textoPantalla);

// Whether two amounts read the same: each written with at most 15
// significant digits (rounded at the fifteenth, no trailing zeros, the same
// separator on both sides) and the two texts compared character for
// character. 10.1 + 20.2 and 30.3 agree; 30.30001 and 30.3 do not; 0 and -0
// agree. This is the only tolerance the sketch's cross-check allows.
bool MismoImporte(double a, double b);

// Reads a number as the user types it: decimal comma, optional thousands
// points ("1.234,56"), optional sign, surrounding blanks. A lone point with
// no comma is taken as a decimal point only when it cannot be a thousands
// point ("0.5", "12.50" -> decimal; "1.234" -> thousands).
std::optional<double> LeerNumero(const QString& texto);
// Whether the points of a number's whole part (the text before its decimal
// comma) stand as thousands points: a first group of one to three digits
// (not a leading 0), then groups of exactly three; with `completo` false (a
// number still being typed) the last group may still be short. A whole part
// without points passes. "1.234" and "12.345.678" pass; "600.57", "0.500",
// "1.2345" and ".5" do not ("600.5" passes while typed).
bool MilesEnSuLugar(const QString& entero, bool completo);
// Reads the text of a number box, whose only decimal mark is the comma. With
// `miles` (a box whose mask groups thousands) the points of the whole part are
// thousands points and carry no value where they stand as such ("1.234,5" ->
// 1234.5); a point anywhere else makes the text no number ("600.57", "1.23",
// "1,5.2" -> nullopt), never a number with the point dropped. Without
// `miles` any point makes it no number ("12.5" -> nullopt). Sign and blanks
// as LeerNumero.
std::optional<double> LeerNumeroCaja(const QString& texto, bool miles);
// Whether a numeric mask groups thousands: a ',' in its whole part
// ("###,###,##0.#0" does; "#####0.00" and "######.#0" do not).
bool MascaraAgrupaMiles(const QString& mascara);

// LeerNumero, 0 when the text is not a number (VB's Val-like convenience).
double NumeroDe(const QString& texto);
// True when the whole text is a number as LeerNumero reads it.
bool EsNumero(const QString& texto);

// The original's numeric masks ("#####0.00", "######.#0", "###,###,##0.#0",
// "##-########-#", "000000000.00", "0"): '0' a digit always shown, '#' a
// digit shown when significant, '.' the decimal place (shown as a comma),
// ',' thousands grouping (shown as a point), any other character a literal.
// A mask without '.' and ',' but with literals places the digits of the whole
// number right to left into the placeholders ("##-########-#").
// An empty mask gives NumeroPantalla(valor).
QString AplicarMascara(double valor, const QString& mascara);
// Same for any value: Null gives "", a text that is not a number is returned
// unchanged, dates are shown as FechaPantalla.
QString AplicarMascara(const QVariant& valor, const QString& mascara);

// Whether a value holds a number type (whole or real, Yes/No excluded),
// whatever its value, Null of such a type too.
bool EsTipoNumerico(const QVariant& v);

// ---- dates ---------------------------------------------------------------

QString FechaPantalla(const QDate& fecha, QChar separador = u'/');   // dd/MM/yyyy, "" when invalid
QString FechaHoraPantalla(const QDateTime& momento);                 // dd/MM/yyyy HH:mm:ss
// Reads d/m/yyyy (1 or 2 digit day and month, 4-digit year; a 2-digit year
// is 19xx from 30 on, 20xx below); invalid QDate when it is not a date.
QDate LeerFecha(const QString& texto, QChar separador = u'/');
QString FechaScript(const QDate& fecha);   // yyyy/MM/dd
QString FechaXml(const QDate& fecha);      // yyyyMMdd
QString FechaSql(const QDate& fecha);      // #MM/dd/yyyy#, Jet's date literal
QString FechaIso(const QDate& fecha);      // yyyy-MM-dd

// The original's Format for code that formats by mask: date masks built from
// dd, mm, yyyy, yy, hh, nn, ss and literals ("dd/mm/yyyy", "yyyy/mm/dd",
// "yyyymmdd", "hh:nn"), the named formats "Short Date", "Long Time", "Fixed"
// (2 decimals), "Standard" (thousands and 2 decimals), "General Number", and
// every numeric mask of AplicarMascara. Dates use "/" whatever the locale.
QString Formato(const QVariant& valor, const QString& mascara);

// Screen text of any value as a bound control shows it: Null "", Boolean
// "Verdadero"/"Falso", numbers NumeroPantalla, dates FechaPantalla.
QString TextoPantalla(const QVariant& valor);

// ---- texts the transfer package can carry ---------------------------------

// The package is written in ISO-8859-1 and read by the office as XML 1.0:
// a character outside Latin-1, a control character other than tab, line feed
// and carriage return, or a C1 control (U+007F to U+009F) cannot reach it as
// typed. With `enMayusculas` (a text the package upper-cases) the character's
// capital must be carriable too ("µ" and "ÿ" capitalise outside Latin-1).
bool CaracterTransportable(QChar c, bool enMayusculas = false);
// The position of the first character of `texto` the package cannot carry,
// or -1 when it can carry all of it. A surrogate pair counts as one
// character at the position of its first half.
qsizetype PrimerCaracterNoTransportable(const QString& texto, bool enMayusculas = false);
// How a refused character is named to the user: the character itself between
// quotes where it can be shown, else its code ("U+0001"); the replacement
// character, which is what stored bytes that form no UTF-8 character read
// as, is named as such ("U+FFFD (bytes guardados que no forman ningún carácter)").
QString NombreCaracter(const QString& texto, qsizetype posicion);

// Whether the package writes a stored text column as it stands rather than
// upper-cased: the few it sets itself (the technical report's observation,
// the visa, the load's origin and version, the survey's two marks); every
// other stored text reaches the package through the document's columns,
// upper-cased. Names compared without case.
bool PaqueteEscribeTalCual(const QString& tabla, const QString& columna);
// The one rule for a stored column's text, where it enters (the imports) and
// where it leaves (the package): the first character the package cannot
// carry as it writes that column (its capital too unless it is written as it
// stands), or -1. "µ" is carried in `InformeTecnico.inf_Obser`, not in a
// text the package upper-cases.
qsizetype PrimerCaracterNoTransportableEnColumna(const QString& tabla, const QString& columna, const QString& texto);

}  // namespace kvx::format
