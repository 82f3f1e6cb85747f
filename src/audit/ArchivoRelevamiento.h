#pragma once
// The block-survey fixed-width file, apart from its window: reading it line
// by line, cutting fields by position, and the value rules the verification
// and the load share (numbers as the screen writes them, booleans, CUIT,
// dates). The layout itself is catalog data (importacion, Tindices).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace kvx::audit {

// Reads a Windows-1252 text file one line at a time; a line ends at CR, LF
// or CR LF and the end is not part of the line. Memory follows one line.
class LectorLineas {
 public:
  explicit LectorLineas(const QString& ruta);
  bool Abierto() const { return abierto_; }
  QString Error() const { return archivo_.errorString(); }
  qint64 Tamanio() const { return archivo_.size(); }
  // The next line; false at the end of the file.
  bool Siguiente(QString& linea);
  void Cerrar() { archivo_.close(); }

 private:
  bool Llenar();
  QFile archivo_;
  QByteArray bufer_;
  qsizetype pos_ = 0;
  bool fin_ = false;
  bool abierto_ = false;
  bool saltarLf_ = false;
};

// The text of a field: from position `desde` (from 1) for hasta - desde + 1
// characters, nothing trimmed; characters past the end of the line are
// simply absent. Empty when the positions cannot cut a field (Null, desde
// below 1, hasta below desde - 1): then `ok` is false.
QString CortarCampo(const QString& linea, const QVariant& desde, const QVariant& hasta, bool* ok = nullptr);

// A field's positions read once for a whole pass over the lines: whether they
// can cut a field (CortarCampo's `ok`), where it starts (from 1) and its length.
struct PosicionCampo {
  bool valida = false;
  qsizetype desde = 0, largo = 0;
};
PosicionCampo LeerPosicion(const QVariant& desde, const QVariant& hasta);
// The text CortarCampo cuts at those positions, without a copy of it.
QStringView CortarCampo(QStringView linea, const PosicionCampo& p);

// The number at the start of a text, read as the original's Val: blanks,
// tabs and line feeds skipped anywhere, an optional sign, digits with at most
// one "." as decimal point and an optional exponent, "&H"/"&O" prefixes;
// reading stops at the first other character; 0 when there is no number.
double ValorInicial(QStringView texto);
inline double ValorInicial(const QString& texto) { return ValorInicial(QStringView(texto)); }

// A number as the screen writes it (decimal comma, optional thousands points,
// sign, surrounding blanks); empty when the text is not one.
std::optional<double> NumeroPantalla(QStringView texto);
inline std::optional<double> NumeroPantalla(const QString& texto) { return NumeroPantalla(QStringView(texto)); }
// Whether it is one, without converting it.
bool EsNumeroPantalla(QStringView texto);
inline bool EsNumeroPantalla(const QString& texto) { return EsNumeroPantalla(QStringView(texto)); }

// A date written day first: dd/mm/yyyy, dd/mm/yy, dd-mm-yyyy or dd-mm-yy
// (one or two digits for day and month) naming a real calendar day.
bool EsFechaDiaPrimero(const QString& texto);

// The value routines of the type check.
bool fmb_EsBooleano(const QString& texto);
bool fmb_EsCuit(QString& texto);  // trims the caller's text
QString fms_ComaDecimal(const QString& texto);
// Whether fms_ComaDecimal changes the text (a point and no comma).
inline bool CambiaComaDecimal(QStringView texto) {
  bool punto = false;
  for (const QChar c : texto) {
    if (c == u',') return false;
    if (c == u'.') punto = true;
  }
  return punto;
}

// A catalog number as text the way the screen writes it (decimal comma, no grouping).
QString TextoNumero(const QVariant& valor);

// Whole number as the load stages it: rounded, halves to the even neighbour.
// A value past the 64-bit range gives the nearest end, and not-a-number the
// lowest: none of them fits a column.
qint64 RedondeoPar(double valor);

}  // namespace kvx::audit
