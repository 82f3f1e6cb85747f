#pragma once
// The report engine's answer codes (0 = done) and the messages users see for
// them. A code without a message shows nothing.

#include <QString>

#include <stdexcept>

namespace kvx::report {

enum CodigoReporte : int {
  kReporteBien = 0,
  kSinMemoria = 20500,
  kErrorInterno = 20501,
  kInformeInexistente = 20504,
  kDestinoInvalido = 20505,
  kArchivoIncorrecto = 20507,
  kFormulaInexistente = 20510,
  kArchivoYaExiste = 20514,
  kErrorEnFormula = 20515,
  kErrorAlAbrir = 20525,
  kSinImpresora = 20526,
  kClaveIncorrecta = 20531,
  kErrorEnBase = 20533,
  kTablaInexistente = 20537,
};

// The message of a code; empty for a code that has none.
QString TextoError(int codigo);

// Raised inside the engine; the run answers its code.
class ErrorReporte : public std::runtime_error {
 public:
  ErrorReporte(int codigo, const QString& detalle = {})
      : std::runtime_error(detalle.toStdString()), codigo(codigo), detalle(detalle) {}
  int codigo;
  QString detalle;  // for the developer: where the template or formula failed
};

}  // namespace kvx::report
