#pragma once
// A report template of our own (a JSON file, whatever its extension): the
// tables it reads and how they join, its order, its formulas with their
// default values, its page and its body. docs/report-engine.md describes it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kvx::report {

struct TablaPlantilla {
  QString nombre;
  QString base;    // empty: the connection the report runs on; else a database file beside the template
  QString unionTipo;  // "" for the first table, "interna" or "izquierda"
  QList<QPair<QString, QString>> con;  // (field of this table, "Table.Field" of an earlier one)
};

struct ColumnaLista {
  QString titulo;
  QString valor;     // text with {Table.Field}, {@formula}
  double ancho = 20;  // millimetres
  bool derecha = false;
};

struct ColumnaGrilla {
  QString titulo;
  QString tabla;   // the table whose columns this position reads
  QString sufijo;  // replaces '#' in the rows' field names
};

struct FilaGrilla {
  QString rotulo;
  QString campo;   // field name with '#' for the position's suffix
  bool total = false;
};

struct Plantilla {
  long serie = 0;  // this reading's own number: no two readings of a process share one
  QString ruta;
  QString titulo;
  QList<TablaPlantilla> tablas;
  QStringList orden;  // "Table.Field", ascending
  QList<QPair<QString, QString>> formulas;  // name, default value
  bool apaisada = false;
  QString cuerpo;  // "ficha" (one page per row) or "lista"
  QStringList encabezado;
  QList<QPair<QString, QString>> campos;  // ficha: label, value text
  QString rotuloGrilla;
  QString grillaActiva;  // field with '#': a position is shown when it is not empty
  QString grillaPresente;  // "Table.Field": a row where it is Null has no grid, the sinDatos text instead
  QList<ColumnaGrilla> columnasGrilla;
  QList<FilaGrilla> filasGrilla;
  // The grid's fields as a row names them ("table.field", lower case), made
  // once with the template: [row][position], and the `activa` field per position.
  std::vector<std::vector<QString>> camposGrilla;
  std::vector<QString> camposActiva;
  QList<ColumnaLista> columnas;  // lista
  QStringList pie;
  QString sinDatos;

  int IndiceFormula(const QString& nombre) const;  // -1 when absent (case-insensitive)
};

// Raises ErrorReporte 20504 for a missing file, 20507 for one that is not a template.
// The template is shared with the runs that read the same bytes; nobody changes it.
std::shared_ptr<const Plantilla> CargarPlantilla(const QString& ruta);

}  // namespace kvx::report
