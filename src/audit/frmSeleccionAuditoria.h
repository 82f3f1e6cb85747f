#pragma once
// "Selección de Trámite": the modal choice of the taxpayer's block survey whose
// results travel in a procedure's package. Aceptar with a clicked survey sets
// vgl_NroFiscaliz to its number and clears vgb_Cancelo; Cancelar sets
// vgl_NroFiscaliz to 0 and vgb_Cancelo. The caller reads both after the show.

#include <optional>

#include "common/Contexto.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
class VistaLista;
}

namespace kvx::audit {

class frmSeleccionAuditoria : public forms::Ventana {
  Q_OBJECT
 public:
  frmSeleccionAuditoria();
  forms::VistaLista* lvTramites() const;
  void cmdAceptar_Click();
  void cmdCancel_Click();
  int Seleccionado() const { return vml_Seleccionado; }

 protected:
  void Form_Load() override;

 private:
  void DefinoLista();
  void LlenarLista();
  db::RecordsetPtr vmo_RsAuditorias;
  int vml_Seleccionado = 0;
};

// Shows the default instance modally (loading it afresh).
void MostrarSeleccionAuditoria(QWidget* duenio = nullptr);
// The choice as one answer, for the package action: shows the window (with
// vgl_NroFiscaliz 0 and vgb_Cancelo cleared first, as the action always
// left them) and answers the survey number it set, or none when Cancelar
// was pressed.
std::optional<long> ElegirAuditoria(QWidget* duenio = nullptr);

}  // namespace kvx::audit
