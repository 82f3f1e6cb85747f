// Fuzz target of the package writer's text formatting: any stored text, as a
// text or memo column written as an element or an attribute, either is
// refused naming its field (and then holds a character the package cannot
// carry) or gives a document that is the DOM's own save byte for byte, holds
// only ISO-8859-1, parses as the package's file does and reads back as
// written. The first byte chooses the column; the rest is the text in UTF-16
// (any code unit, lone surrogates too) when its low bit is set, else UTF-8.

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

#include "platform/format/Formato.h"
#include "platform/xml/XmlDom.h"
#include "transfer/GeneradorXml.h"

using namespace kvx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  if (tam == 0) return 0;
  const uint8_t eleccion = datos[0];
  const char* resto = reinterpret_cast<const char*>(datos + 1);
  const qsizetype n = static_cast<qsizetype>(tam - 1);
  const QString texto = (eleccion & 1) ? QString(reinterpret_cast<const QChar*>(resto), n / 2)
                                       : QString::fromUtf8(resto, n);
  const bool atributo = eleccion & 2;
  const QString alias = atributo ? QStringLiteral("attclave") : QStringLiteral("descripcion");

  QDomDocument doc;
  QDomElement raiz = doc.createElement(QStringLiteral("tramite"));
  doc.appendChild(raiz);
  QDomElement padre = doc.createElement(QStringLiteral("parcela"));
  raiz.appendChild(padre);
  db::CField campo;
  campo.Name = u'\'' + alias + u'\'';  // as the statement's "AS '<alias>'" names it
  campo.Type = (eleccion & 4) ? db::dbMemo : db::dbText;
  campo.SourceTable = QStringLiteral("Notas");
  campo.SourceField = QStringLiteral("texto");
  try {
    transfer::EscribirColumna(doc, padre, campo, QVariant(texto));
  } catch (const transfer::ErrorTextoNoTransportable& e) {
    // a refusal names the field, and only a text the package cannot carry is refused
    if (!e.Campo().contains(alias) || !e.Campo().contains(QStringLiteral("Notas.texto")))
      __builtin_trap();
    if (format::PrimerCaracterNoTransportable(texto, true) < 0) __builtin_trap();
    return 0;
  }
  const QString marcado = xml::Marcado(doc);
  if (marcado != xml::MarcadoDelDom(doc)) __builtin_trap();
  const QByteArray latin1 = xml::ALatin1(marcado);
  // nothing outside ISO-8859-1 reached it: every character is one byte
  if (latin1.size() != marcado.size()) __builtin_trap();
  const QByteArray archivo = QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n\r\n") + latin1 + "\r\n";
  QDomDocument leido;
  if (!leido.setContent(archivo)) __builtin_trap();  // well-formed
  const QDomElement p = leido.documentElement().firstChildElement(QStringLiteral("parcela"));
  const QDomElement e = padre.firstChildElement();
  const QString escrito = atributo ? padre.attribute(QStringLiteral("clave")) : e.text();
  const QString releido = atributo ? p.attribute(QStringLiteral("clave"))
                                   : p.firstChildElement(QStringLiteral("descripcion")).text();
  // (the parser drops a text node that is only white space)
  if (escrito.trimmed().isEmpty() && !atributo) return 0;
  if (releido != escrito) __builtin_trap();
  return 0;
}
