#pragma once
// The XML DOM service the package writers build their documents with (Qt Xml's
// DOM): load and parse a file with the parser's reason when it fails, the
// document's markup on one line, saving a document, and the single-byte
// ISO-8859-1 text of the package files.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <utility>
#include <vector>

#include "platform/xml/Escritura.h"

namespace kvx::xml {

// Long texts of a document kept beside its tree as their ISO-8859-1 bytes: a
// text node holds its text in UTF-16, twice the bytes the package writes of
// it. The tree holds a mark node in each text's place; EscribirMarcado and
// GuardarXml given the store write the stored text where its mark stands,
// escaped as the tree's own text node would be. A mark is told by the node
// itself, not by its characters, so no text of the tree is ever taken for one.
class TextosAparte {
 public:
  // The node to place in the tree where the text goes (every byte one
  // character of ISO-8859-1).
  QDomText Nodo(QDomDocument& doc, QByteArray latin1);
  // The stored text of node n, or nullptr when n is not one of the marks.
  const QByteArray* Texto(const QDomNode& n) const;
  // Every text put back into its place as an ordinary text node; the store
  // is emptied (for a tree that goes on to a reader that has no store).
  void Devolver();
  bool Vacio() const { return textos_.empty(); }
  void Vaciar() { textos_.clear(); }

 private:
  std::vector<std::pair<QDomText, QByteArray>> textos_;
};

// Loads and parses the file at ruta into doc. On failure answers false and
// *razon gets the parser's reason (or why the file could not be read).
bool CargarArchivoXml(const QString& ruta, QDomDocument& doc, QString* razon = nullptr);
// Parses a text into doc; same failure rule.
bool LeerTextoXml(const QString& texto, QDomDocument& doc, QString* razon = nullptr);

// How a line break inside a text is written. ComoElDom: as the DOM's own save
// writes it, a carriage return as a reference and a line feed as it stands,
// so a text with a line feed breaks the markup's line. EnReferencias: both as
// references (&#xd;, &#xa;), so the markup is one line whatever its texts
// hold, as every package document's third line must be (a comment or an
// instruction, which no package document holds, is written by the DOM's own
// save); a reader gets the text back as typed either way. A tab stays: it breaks no line, and a
// reader keeps it in a text. (Attribute values take references for all
// three either way, as the DOM writes them.)
enum class Saltos { ComoElDom, EnReferencias };

// The document's markup: the root element with its whole content,
// without an XML declaration and without indentation.
// It is the DOM's own save, byte for byte (with Saltos::EnReferencias, but
// for the line feeds inside texts), written in time linear in the
// document's size; the window's events are served every megabyte.
QString Marcado(const QDomDocument& doc, Saltos saltos = Saltos::ComoElDom);
// The same markup written into a file as it is made, in pieces of about a
// megabyte, in UTF-8 or in ISO-8859-1 (as ALatin1 writes it): no copy of the
// whole markup is held. False when a write failed (archivo tells why).
enum class Codificacion { Utf8, Latin1 };
// With aparte, the marks of its texts are written as those texts.
bool EscribirMarcado(const QDomDocument& doc, ArchivoEntero& archivo, Codificacion codificacion,
                     const TextosAparte* aparte = nullptr, Saltos saltos = Saltos::ComoElDom);
// Whether the file at ruta is well-formed XML, read as a stream (the same
// parser the DOM loads with, without building a tree); *razon as above.
// A long text is handed by the parser in pieces (see ReescribirArchivoXml),
// so it is never held whole; a file that is refused is read again as it
// stands, and that reading answers: the reason and its line and column are
// the parser's own.
bool ComprobarArchivoXml(const QString& ruta, QString* razon = nullptr);
// The file at origen (a document as GuardarXml saves it) written again to
// destino as cabeza, the markup EscribirMarcado writes of the tree the DOM
// loads from origen with its line breaks as references (Saltos::EnReferencias:
// the markup is one line), and cola; the file is read as a stream and written as
// it is read, without its tree (a file holding a comment, an instruction, a
// CDATA section or a DTD is loaded and written from its tree). The parser
// accumulates a text node whole before it hands it over; to keep a long text
// from being held whole, empty comments are slipped into the bytes it reads,
// about every megabyte inside character data only (never inside markup, a
// reference, or after "]" or a carriage return, and not at all past an
// internal DTD subset), and those comments are taken as nothing. destino is
// whole or absent. False when origen is missing or not well-formed
// (*malFormado true, *razon the parser's reason) or a write failed (*razon
// the write's cause).
bool ReescribirArchivoXml(const QString& origen, const QString& destino, QByteArrayView cabeza, QByteArrayView cola,
                          Codificacion codificacion, QString* razon = nullptr, bool* malFormado = nullptr);
// The DOM's own save, for comparison in tests and benchmarks.
QString MarcadoDelDom(const QDomDocument& doc);

// Saves the document (UTF-8, with its declaration) to ruta, replacing a file
// of that name. False with *error on failure.
bool GuardarXml(const QDomDocument& doc, const QString& ruta, QString* error = nullptr,
                const TextosAparte* aparte = nullptr);

// ISO-8859-1 bytes of a text; a character that the code page cannot hold is
// written as a character reference (&#x20AC;), so nothing is lost in markup.
QByteArray ALatin1(const QString& texto);

// Writes bytes to ruta as a new file (replacing one of that name); the file is
// complete or absent: it is written beside, flushed and moved into place
// (ArchivoEntero, Escritura.h). On failure *error tells the cause in Spanish,
// naming the file and its folder.
bool EscribirArchivo(const QString& ruta, const QByteArray& bytes, QString* error = nullptr);

}  // namespace kvx::xml
