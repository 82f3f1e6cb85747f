#pragma once
// The procedure's transfer document as a section test reads it: built from
// the tables the windows wrote, with the notices the builder gave on the way
// (a bare fixture lacks rows other parts of the document need; those parts
// report and the document goes on).

#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <string>

#include "common/Contexto.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections::prueba {

struct DocumentoTramite {
  QDomDocument doc;
  bool construido = false;
  QStringList avisos;
  // The notices in one line, for a failed expectation's message.
  std::string Avisos() const { return avisos.join(" | ").toStdString(); }
};

inline DocumentoTramite ConstruirDocumento(double cuit, long tramite, const QString& clave = QStringLiteral("KVX-12-3457")) {
  DocumentoTramite d;
  transfer::InstalarReportero([&d](const QString& t, int, const QString&) { d.avisos << t; });
  d.construido = transfer::ConstruirDocumentoTramite(*vgo_Base, d.doc, cuit, tramite, clave);
  transfer::InstalarReportero({});
  return d;
}

}  // namespace kvx::sections::prueba
