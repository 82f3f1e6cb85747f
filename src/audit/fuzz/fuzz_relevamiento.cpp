// Fuzz target of the survey-file reader: the line reader over any bytes, and
// every value routine the load applies to a field cut from a line (numbers as
// the screen writes them, first values, dates, booleans, CUIT, rounding).

#include <QByteArray>
#include <QFile>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audit/ArchivoRelevamiento.h"
#include "platform/prueba/Fuzz.h"

using namespace kvx::audit;

namespace {

const QString& Archivo() {
  static const QString ruta = [] {
    kvx::prueba::SilenciarAvisosQt();
    return kvx::prueba::CarpetaFuzz("relevamiento") + QStringLiteral("/relevamiento.txt");
  }();
  return ruta;
}

void Valores(const QString& campo) {
  if (const auto v = NumeroPantalla(campo)) (void)RedondeoPar(*v);
  (void)RedondeoPar(ValorInicial(campo));
  (void)NumeroPantalla(fms_ComaDecimal(campo));
  (void)EsFechaDiaPrimero(campo);
  (void)fmb_EsBooleano(campo);
  QString cuit = campo;
  (void)fmb_EsCuit(cuit);
  (void)TextoNumero(QVariant(ValorInicial(campo)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  {
    QFile f(Archivo());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(datos), qint64(tam));
  }
  LectorLineas lector(Archivo());
  QString linea;
  while (lector.Siguiente(linea)) {
    Valores(linea);
    // fields at positions the layout rows could give, the first byte as a length
    const int largo = linea.isEmpty() ? 1 : int(linea[0].unicode() % 97) + 1;
    for (int desde = 1; desde <= linea.size() + 1; desde += largo)
      Valores(CortarCampo(linea, desde, desde + largo - 1));
    (void)CortarCampo(linea, QVariant(), 3);
    (void)CortarCampo(linea, 5, 2);
  }
  return 0;
}
