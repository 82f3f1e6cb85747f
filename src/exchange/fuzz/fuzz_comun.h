#pragma once
// What both fuzz targets do with a list of literals: convert each to every
// column kind, which may refuse it but must never crash.

#include "exchange/Valores.h"

namespace kvx::exchange::fuzz {

inline void ConvertirATodos(const std::vector<detail::Literal>& literales) {
  static const int tipos[] = {1, 3, 4, 7, 8, 10, 12};
  for (const auto& lit : literales)
    for (int t : tipos) {
      try {
        (void)detail::ValorParaColumna(lit, t, QStringLiteral("c"));
      } catch (const detail::ErrorArchivo&) {
      }
    }
}

}  // namespace kvx::exchange::fuzz
