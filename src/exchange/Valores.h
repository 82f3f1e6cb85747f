#pragma once
// The pure reading side of the scripts and of the sibling files: line
// splitting, the script reader's line rules, the insertion shape and its
// literals, and the conversion of a literal to its column's kind. Nothing
// here touches a database, so the fuzz targets drive it directly.

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kvx::db {
class CBaseDatos;
}

namespace kvx::exchange::detail {

// A failure of a file, with the kind that decides its message. Contenido: a
// line or a value refused for what it holds (a character the package cannot
// carry, a line that is not Base64), told with the line it stands in.
class ErrorArchivo : public std::runtime_error {
 public:
  enum Tipo { Tabla, Columna, Contenido, Otro };
  ErrorArchivo(Tipo tipo, const QString& descripcion)
      : std::runtime_error(descripcion.toStdString()), tipo_(tipo), descripcion_(descripcion) {}
  Tipo Clase() const { return tipo_; }
  const QString& Descripcion() const { return descripcion_; }

 private:
  Tipo tipo_;
  QString descripcion_;
};

// The physical lines of a file: CR LF, a lone CR or a lone LF end a line; the
// text after the last line end, when not empty, is a last line.
QStringList PartirLineas(const QString& texto);

// The same lines read from a device one at a time, as bytes: what is held in
// memory is one line and one block of the file, never the whole file.
// `alLeerBloque`, when given, runs after each block read (a caller serves the
// window's events there, whatever the lines hold); a line longer than
// `largoMaximo` bytes (when not negative) is refused as soon as its length
// passes it, before it is held whole.
class LectorLineas {
 public:
  explicit LectorLineas(QIODevice& dispositivo, qint64 largoMaximo = -1, std::function<void()> alLeerBloque = {})
      : dispositivo_(dispositivo), largoMaximo_(largoMaximo), alLeerBloque_(std::move(alLeerBloque)) {}
  // The next line, without its end; false when the file has no more, or when
  // the line is too long (Excedida()).
  bool Siguiente(QByteArray& linea);
  bool Excedida() const { return excedida_; }
  // The number (from 1) of the line last given or refused.
  qint64 Numero() const { return numero_; }

 private:
  QIODevice& dispositivo_;
  qint64 largoMaximo_;
  std::function<void()> alLeerBloque_;
  QByteArray bloque_;
  qsizetype pos_ = 0;
  qint64 numero_ = 0;
  bool saltarLF_ = false;  // the last line ended in CR: an LF right after it belongs to it
  bool excedida_ = false;
};

// No procedure or survey script, nor a sibling file, comes near this size: a
// larger file is refused before a byte of it is read.
inline constexpr qint64 kTamanoMaximoImportacion = 50LL * 1024 * 1024;

// One literal of a values list.
struct Literal {
  enum Tipo { Numero, Texto, Verdadero, Falso, Nulo, Fecha, MarcaCuit, MarcaTramite };
  Tipo tipo = Nulo;
  QString texto;  // Numero: its digits; Texto: the text itself; Fecha: what stood between '#'
};

struct Insercion {
  QString tabla;
  QStringList columnas;
  std::vector<Literal> valores;
};

// The one statement shape the scripts may hold:
//   INSERT INTO <table> (<col>,...) Values (<literal>,...);
// keywords in any case, blanks free around the punctuation. Raises
// ErrorArchivo(Otro) for anything else, or when columns and values differ in number.
Insercion LeerInsercion(const QString& sentencia);

// A values list: literals separated by ",", each surrounded by optional blanks.
// Raises ErrorArchivo(Otro) when the text is not such a list.
std::vector<Literal> LeerLiterales(const QString& texto);

// The apostrophe rule of the script reader: an apostrophe stays when the
// character before it is "," or "(", or the one after it is "," or ")";
// every other one becomes the acute accent.
QString ReglaApostrofes(const QString& sentencia);

// The reader of a procedure or audit script, one decoded line at a time:
// the version line, the widening of older files, the continuation lines.
class LectorScript {
 public:
  LectorScript(int mayorPrograma, int revisionPrograma, bool ensanchar)
      : mayorPrograma_(mayorPrograma), revisionPrograma_(revisionPrograma), ensanchar_(ensanchar) {}

  // A whole line "[Version]=V<digit>R<digits>".
  static bool EsLineaVersion(const QString& linea, int* mayor = nullptr, int* revision = nullptr);

  // Feeds one logical line. Answers the complete statement (apostrophe rule
  // applied, and widened when the file is older) when the line ends one;
  // nothing for the version line or while a statement continues. A statement
  // of an older file that cannot be widened raises ErrorArchivo naming its lines.
  std::optional<QString> Alimentar(const QString& linea);
  // What a statement left unfinished at the end of the file holds.
  QString Pendiente() const { return acumulado_; }

  bool MismaVersion() const { return misma_; }
  int Mayor() const { return mayor_; }
  int Revision() const { return revision_; }

 private:
  QString Ensanchar(const QString& sentencia) const;

  int mayorPrograma_, revisionPrograma_;
  bool ensanchar_;
  int mayor_ = 0, revision_ = 0;
  bool misma_ = true;
  bool continua_ = false;
  QString acumulado_;
  long lineas_ = 0;  // logical lines fed
  long inicio_ = 0;  // the line the current statement began on
};

// A sibling-file line split at the first apostrophe from its second character.
struct LineaExterna {
  enum Tipo { Vacia, SinTabla, Fila };
  Tipo tipo = Vacia;
  QString tabla;
  QString valores;  // everything after that apostrophe
};
LineaExterna PartirLineaExterna(const QString& linea);
// The literals of a sibling line's values part (it begins with ",").
std::vector<Literal> LeerValoresExternos(const QString& valores);

// A literal as the value of a column of the given engine kind. Raises
// ErrorArchivo(Otro) when the literal does not fit the kind.
QVariant ValorParaColumna(const Literal& literal, int tipoDao, const QString& columna);

// A stored date (QDate, QDateTime or its ISO text) as a date.
QDate FechaDeValor(const QVariant& v);
// A Double in its general form, decimal point, up to fifteen digits.
QString TextoDouble(double v);
// The declared size of a text column (0 when unknown).
int AnchoColumna(db::CBaseDatos& base, const QString& tabla, const QString& columna);

}  // namespace kvx::exchange::detail
