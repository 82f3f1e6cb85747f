#pragma once
// The engine's formula language, as far as reports use it:
//  - record selections: comparisons of {Table.Field} with numbers or quoted
//    texts, joined by And / Or, with Not and parentheses
//    ("{TramitesDetalle.Cuit}= 20123456789 And {TramitesDetalle.Id_Tramite}= 3");
//  - formula lines: a formula name, "=", a value ("pagina = 1", "nomprof='Pérez'").
// A selection is parsed into a tree and evaluated on each joined row of the
// template's tables: its values never become statement text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace kvx::report {

struct NodoCondicion;

class Condicion {
 public:
  Condicion();
  ~Condicion();
  Condicion(Condicion&&) noexcept;
  Condicion& operator=(Condicion&&) noexcept;

  // Parses a selection; an empty (or blank) text selects every row.
  // Raises ErrorReporte 20515 on a syntax fault.
  static Condicion Analizar(const QString& formula);

  bool Vacia() const { return !raiz_; }
  // The fields named, as "table.field" in lower case.
  QStringList Campos() const;

  // Checks every field against the report's columns: tipo answers the DAO
  // type of "table.field" (lower case), or -1 when the report has no such
  // column. A missing column or a number compared with a text raises 20515.
  void Enlazar(const std::function<int(const QString& campo)>& tipo) const;

  // The comparisons "{Table.Field} = value" (either way round) that every
  // row the selection keeps passes: those joined by its top-level And.
  struct Igualdad {
    QString campo;   // "table.field", lower case
    QVariant valor;  // a double or a QString
  };
  QList<Igualdad> Igualdades() const;

  // Whether a row passes; valor answers a row's value of "table.field".
  // A Null value fails every comparison.
  bool Evaluar(const std::function<QVariant(const QString& campo)>& valor) const;

 private:
  // The parsed tree is never changed once made: selections of the same text
  // share it (a report's selection is parsed again on every run).
  std::shared_ptr<const NodoCondicion> raiz_;
};

// One numbered formula line. An empty (or blank) line overrides nothing.
struct LineaFormula {
  bool vacia = true;
  QString nombre;
  QString valor;  // the value's text: a quoted text unquoted, anything else trimmed
};

// Raises ErrorReporte 20515 when the line is not name = value (a name that is
// not a word, an unclosed quote, text after the closing quote).
LineaFormula AnalizarLineaFormula(const QString& linea);

// A text as a quoted formula value: between apostrophes, every apostrophe
// doubled, so that any name or address stays one value.
QString TextoFormula(const QString& texto);

}  // namespace kvx::report
