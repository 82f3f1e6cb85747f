// Fuzz target of the script reader: physical lines, their decoding, the
// version, widening and continuation rules, the insertion shape and the
// conversion of its literals. A first byte that is odd feeds the text as
// already decoded lines, to reach the statement reader directly.

#include <cstddef>
#include <cstdint>

#include "exchange/Exchange.h"
#include "exchange/Valores.h"
#include "fuzz_comun.h"

using namespace kvx::exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  if (tam == 0) return 0;
  const bool decodificado = datos[0] & 1;
  const QString texto =
      DeCp1252(QByteArray(reinterpret_cast<const char*>(datos + 1), static_cast<qsizetype>(tam - 1)));
  detail::LectorScript lector(kVersionMayor, kVersionRevision, true);
  for (const QString& fisica : detail::PartirLineas(texto)) {
    QString logica = fisica;
    if (!decodificado) {
      try {
        logica = fgs_DecodificaBase64(fisica);
      } catch (const ErrorDesborde&) {
        continue;
      }
      // The coder must give back what it was given.
      if (fgs_DecodificaBase64(fgs_CodificaBase64(logica)) != logica) __builtin_trap();
    }
    try {
      // an older file's statement that cannot be widened is refused here
      const auto sentencia = lector.Alimentar(logica);
      if (!sentencia) continue;
      const detail::Insercion ins = detail::LeerInsercion(*sentencia);
      if (static_cast<qsizetype>(ins.valores.size()) != ins.columnas.size()) __builtin_trap();
      fuzz::ConvertirATodos(ins.valores);
    } catch (const detail::ErrorArchivo&) {
    }
  }
  return 0;
}
