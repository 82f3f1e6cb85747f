#include "platform/db/Memoria.h"

#include <malloc.h>

namespace kvx::db {

void ConservarMemoriaDelProceso() {
  // Setting any of these turns off glibc's own moving of the thresholds, so
  // all three are set: without the mapping threshold a block above 128 KB
  // would be mapped and unmapped at every allocation and free.
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_TOP_PAD, 4 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
  // No block gets a mapping of its own: a long text's copies (a 16 MB note
  // is 32 MB of characters) were mapped and unmapped at every allocation,
  // each page faulted in afresh, and the package's time grew faster than its
  // text. From the heap the freed span is taken again at once.
  mallopt(M_MMAP_MAX, 0);
}

}  // namespace kvx::db
