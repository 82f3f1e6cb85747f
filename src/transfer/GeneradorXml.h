#pragma once
// The node builder under every document of the transfer package: one SQL query
// becomes one element whose children (or attributes) are named and formatted
// by the aliases of the query's columns:
//   'nombre'          no format (a memo "0" is written empty)
//   'nombre/'         a date written YYYYMMDD
//   'nombre/Null'     a value "0" written empty
//   'nombre/LnnDd'    a number in exactly nn digits, the last d decimals, no separator
//   'attnombre...'    the value becomes an attribute of the element
// Values become text as the screen writes them (decimal comma); yes/no values
// are "VERDADERO"/"FALSO"; texts that do not read as numbers or dates are
// trimmed and upper-cased. Also the MD5 digest names of the package files.

#include <QDomDocument>
#include <QString>

#include <stdexcept>
#include <QVariant>
#include <QVariantList>

#include <functional>

#include "platform/db/CBaseDatos.h"
#include "platform/xml/XmlDom.h"

namespace kvx::transfer {

// Measurements only: every query the document writers open is shown to this
// observer first (empty: none). A procedure-wide read of a group is shown as
// run (Lote) and, at each parent it serves, the per-parent statement it
// stands for (PorFila, not run), so the old per-parent work can still be
// measured beside the new.
enum class ClaseConsulta { Directa, Lote, PorFila };
using ObservadorConsultas =
    std::function<void(const QString& sql, const QVariantList& parametros, ClaseConsulta clase)>;
void ObservarConsultas(ObservadorConsultas observador);
void NotificarConsulta(const QString& sql, const QVariantList& parametros,
                       ClaseConsulta clase = ClaseConsulta::Directa);
bool ObservandoConsultas();

// The connection every AgregarNodoSql runs on (shared, never owned).
void AsignarConexionXml(CBaseDatos& conexion);
CBaseDatos* ConexionXml();

// Appends an element nombre to padre (always, first) and fills it with one
// child per column of every row of sql. A blank sql leaves it empty. Values
// outside the program travel as bound parameters. A failing query raises to
// the caller; the element stays with what was written before. Answers the element.
// With aparte, a text column's value of more than a megabyte is kept there,
// its ISO-8859-1 bytes, with a mark in the tree (the same checks, messages and
// bytes once saved with the store); see xml::TextosAparte.
QDomElement AgregarNodoSql(QDomDocument& doc, QDomNode padre, const QString& nombre,
                           const QString& sql, const QVariantList& parametros = {},
                           xml::TextosAparte* aparte = nullptr);

// One column's value written into elemento as AgregarNodoSql writes it: a
// child named and formatted by the column's alias, or an attribute.
// valor is taken by value: a text the caller does not keep (a recordset's
// read) is upper-cased in place, with no second copy of a long memo.
void EscribirColumna(QDomDocument& doc, QDomElement& elemento, const db::CField& campo, QVariant valor);

QString fms_QuitarComillas(const QString& texto);
bool fmb_EsAtributo(const QString& nombre);
QString fms_SinPrefijoAtt(const QString& nombre);
// The element name of a column alias; formato receives the marker the alias
// selects ("YYYYMMDD", "Null", a digit pattern such as "#########.0000"), or
// keeps the one it came with. valor decides whether a digit pattern applies.
QString fms_LeerAlias(const QString& alias, const QVariant& valor, QString& formato);
QString fms_AplicarFormato(const QString& valor, const QString& formato);
QString fms_Mayusculas(QString texto);

// A stored text holds a character the package cannot carry (a control
// character, one outside ISO-8859-1, one whose capital is outside it where
// the document upper-cases): the document is not made. The writer that
// catches it names the procedure and the parcel (Descripcion).
class ErrorTextoNoTransportable : public std::runtime_error {
 public:
  // posicion: where the character stands in the text, from 1 (0: not said).
  ErrorTextoNoTransportable(const QString& campo, const QString& caracter, qsizetype posicion = 0);
  const QString& Campo() const { return campo_; }
  const QString& Caracter() const { return caracter_; }
  qsizetype Posicion() const { return posicion_; }
  // "<lugar>: el campo <campo> lleva en la posición <n> el carácter <c>, que
  // el paquete no puede llevar. ..."
  QString Descripcion(const QString& lugar) const;

 private:
  QString campo_, caracter_;
  qsizetype posicion_ = 0;
};
// Raises ErrorTextoNoTransportable when texto holds such a character.
void ComprobarTransportable(const QString& texto, const QString& campo, bool enMayusculas);
// How a refusal names a field of the document that comes from a stored
// column: the element and the column ("textoProfesional (NotasProfes.not_Texto)"),
// or the element alone when the column is not known.
QString NombreCampo(const QString& elemento, const QString& tabla, const QString& columna);
// The same check for a stored column's text that a writer sets itself, by the
// column's own rule (format::PrimerCaracterNoTransportableEnColumna) and
// named as NombreCampo names it.
void ComprobarColumnaTransportable(const QString& texto, const QString& elemento, const QString& tabla,
                                   const QString& columna);

// Text of a column value as the builder sees it (Null empty, yes/no
// "Verdadero"/"Falso", numbers with the decimal comma, dates dd/MM/yyyy with
// the time when not midnight).
QString TextoValor(const QVariant& valor, int tipoDao);
// True when a text reads as a number or a date (written then unchanged).
bool EsNumeroOFecha(const QString& texto);

// Fixed-width digits of a number: the value rounded to `decimales` places
// (halves away from zero, carrying into the whole part), written without
// separator and zero-padded on the left to `ancho` characters, never cut.
// A negative value keeps its sign in front: "-" and the zero-padded digits
// of its size, `ancho` characters in all.
QString DigitosFijos(double valor, int ancho, int decimales);
// The procedure document's measures: valor in the program's notation (decimal
// comma) and a pattern "000000000.0000" or "000000000.00"; "Null" with zero
// gives empty text; anything that is not a number comes back unchanged.
QString fms_FormatearValor(const QString& valor, const QString& formato);
// The same for a value read from the database: a number goes to its fixed
// width from its value (format::DigitosFijos), in one conversion; anything
// else as fms_FormatearValor gives its text.
QString ValorConFormato(const QVariant& valor, const QString& formato);

// nombreXml up to its first ".xml", "_", the MD5 of rutaArchivo (the digest
// of kvx_xml, the same one fgs_HashArchivo gives), ".xml". Raises
// std::runtime_error when nombreXml holds no ".xml" or the file cannot be read.
QString fgs_NombreConHash(const QString& nombreXml, const QString& rutaArchivo);

}  // namespace kvx::transfer
