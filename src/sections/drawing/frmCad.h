#pragma once
// "Interface CAD": the closing step of a horizontal-property procedure that
// hands the procedure's data to the CAD program through the exchange tables,
// opens the scheme drawing in it, waits until it has closed and reads its
// confirmation back into the scheme document's CAD mark.

#include "platform/forms/Ventana.h"

namespace kvx::sections::drawing {

class frmCad : public forms::Ventana {
  Q_OBJECT
 public:
  frmCad();

  void cmdAceptar_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int modoDescarga) override;

 private:
  void AbrirEnCad();
};

}  // namespace kvx::sections::drawing
