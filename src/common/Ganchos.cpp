/*
 * Keeps the one table of shell entries, built empty on first call.
 */
#include "common/Ganchos.h"

namespace kvx {

GanchosShell& Ganchos() {
  static GanchosShell ganchos;
  return ganchos;
}

}  // namespace kvx
