// Fuzz target of the sibling-application reader: line splitting, the table
// name, the values part and the conversion of its literals.

#include <cstddef>
#include <cstdint>

#include "exchange/Exchange.h"
#include "exchange/Externo.h"
#include "exchange/Valores.h"
#include "fuzz_comun.h"

using namespace kvx::exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  const QString texto = DeCp1252(QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tam)));
  for (const QString& linea : detail::PartirLineas(texto)) {
    const detail::LineaExterna partes = detail::PartirLineaExterna(linea);
    if (partes.tipo != detail::LineaExterna::Fila) continue;
    const detail::TablaExterna* tabla = detail::BuscarTablaExterna(partes.tabla);
    try {
      const auto literales = detail::LeerValoresExternos(partes.valores);
      if (tabla && literales.size() != tabla->columnas.size()) continue;
      fuzz::ConvertirATodos(literales);
    } catch (const detail::ErrorArchivo&) {
    }
  }
  return 0;
}
