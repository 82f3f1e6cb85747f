#pragma once
// The closing window: shown while the connections close and the user
// database is compacted into place.

#include <functional>

#include "platform/forms/Ventana.h"

namespace kvx::shell {

class frm_cerrando : public forms::Ventana {
  Q_OBJECT
 public:
  frm_cerrando();
  // Closes the connections and compacts KVX.mdb; answers whether the
  // compaction put its result in place.
  bool Cerrar();
  // Called with the window as the user sees it, right before the
  // compaction blocks the program (tests read what it shows then).
  static std::function<void(const frm_cerrando&)> AlCompactar;

 protected:
  void Form_Load() override;
};

}  // namespace kvx::shell
