#pragma once
// Fills the shell's entries (common/Ganchos.h) from the libraries this
// program was built with: the procedure list and the imports.

namespace kvx::shell {
void InstalarEnlacesOpcionales();
}
