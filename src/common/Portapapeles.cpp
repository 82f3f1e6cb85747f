#include "common/Portapapeles.h"

namespace kvx {

CopiaTitular vgo_Copia;

}  // namespace kvx
