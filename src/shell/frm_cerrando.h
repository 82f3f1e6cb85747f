#pragma once
// The closing window: shown while the connections close and the user
// database is compacted into place.

#include "platform/forms/Ventana.h"

namespace kvx::shell {

class frm_cerrando : public forms::Ventana {
  Q_OBJECT
 public:
  frm_cerrando();
  // Closes the connections and compacts KVX.mdb; answers whether the
  // compaction put its result in place.
  bool Cerrar();

 protected:
  void Form_Load() override;
};

}  // namespace kvx::shell
