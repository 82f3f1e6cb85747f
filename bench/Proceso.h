#pragma once
// What every benchmark program shares with the program's own start: the
// process's allocator set as KVX's main sets it, before anything allocates.
// KVX_BENCH_MALLOC_ORIGINAL=1 leaves the C library's own thresholds, to measure
// what the setting changes.

#include <cstdlib>

#include "platform/db/Memoria.h"

namespace kvx::bench {

inline const bool kMemoriaDelProceso = [] {
  const char* original = std::getenv("KVX_BENCH_MALLOC_ORIGINAL");
  if (!original || !*original || *original == '0') db::ConservarMemoriaDelProceso();
  return true;
}();

}  // namespace kvx::bench
