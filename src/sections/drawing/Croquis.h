#pragma once
// What the sketch windows, their closing cross-check and the drawing
// attachment share: the accession text of a polygon ("903-1": form code,
// hyphen, the ordinal of the dated declaration row), the parcel label of the
// rural sketch ("125a") and the installation values drawn as polygons of a
// type of their own; and the rows they read and write, declared once.

#include <QChar>
#include <QString>
#include <QVariant>

#include "sections/Seccion.h"

namespace kvx::sections::drawing {

// Pools 218, 304, 305; pavement 212, 306, 307; silos A, B, C 308, 309, 310;
// tanks 273. They are compared with polygons, never placed in one.
inline const char* const kValoresPoligonales = "(273,308,309,310,212,306,307,218,304,305)";
// The same with the bathrooms, which nothing places either.
inline const char* const kValoresNoUbicables = "(273,308,309,310,212,306,307,218,304,305,292,293)";

// The form code of an accession text: what precedes its first hyphen.
inline QString FormularioDe(const QString& accesion) {
  const int i = accesion.indexOf(u'-');
  return i < 0 ? QString() : accesion.left(i).trimmed();
}
// The accession ordinal: what follows the hyphen, -1 when it is no number
// (no declared row has it, so such a text matches nothing).
inline long OrdinalDe(const QString& accesion) {
  const int i = accesion.indexOf(u'-');
  if (i < 0) return -1;
  bool ok = false;
  const long n = accesion.mid(i + 1).trimmed().toLong(&ok);
  return ok ? n : -1;
}
inline QString TextoAccesion(const QString& formu, long ordinal) {
  return formu.trimmed() + u'-' + QString::number(ordinal);
}
// det_ParN followed by det_ParL; a Null part reads as empty.
inline QString EtiquetaParcela(const QVariant& numero, const QVariant& letra) {
  return (numero.isNull() ? QString() : QString::number(numero.toLongLong())) +
         (letra.isNull() ? QString() : letra.toString().trimmed());
}

inline constexpr QChar kCR = QChar(13);

// The procedure's polygons, numbered by Id_Ordinal among the procedure's.
inline DondeFilas Poligonos() { return {.tabla = "Croquis", .ambito = Ambito::Tramite, .ordinal = "Id_Ordinal"}; }
// The installations ticked in a polygon: its accession, the accession's
// ordinal and its number (these columns, bound with `clave`).
inline const QStringList kColumnasInstalacion =
    kColumnasTramite + QStringList{"cro_Formu", "Id_Ordinal", "cro_NroPoligono"};
inline DondeFilas InstalacionesDelPoligono(const QVariantList& clave = {}) {
  return {.tabla = "CroquisIC", .columnas = kColumnasInstalacion, .clave = [clave] { return clave; }};
}
// The characteristics' values the accessions of the procedure declare (the
// installations among them).
inline DondeFilas ValoresDeLasAccesiones() { return {.tabla = "FormuValoresIC", .ambito = Ambito::Tramite}; }
// "Select <lo> From <the rows' table> Where <their key and condition>" and
// `resto`, bound with the rows' key (and what `resto` adds).
inline QString SelectDe(const DondeFilas& filas, const QString& lo, const QString& resto = QString()) {
  return "Select " + lo + " From " + filas.tabla + " Where " + filas.Donde() + resto;
}

}  // namespace kvx::sections::drawing
