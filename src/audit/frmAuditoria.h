#pragma once
// "Relevamiento de Manzana": the taxpayer's block surveys (table Auditoria).
// From the current survey it starts the survey-file import, the per-parcel
// survey window, the audit package and the survey scripts; Anterior leads
// back to the procedure list. vgl_NroAuditoria carries the current survey.

#include "platform/forms/FrmMantenimiento.h"

namespace kvx::forms {
class ControlDatos;
}

namespace kvx::audit {

class frmAuditoria : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmAuditoria();

  // The number the current survey had when Mod was pressed; 0 after Alta.
  long vml_NroOriginal = 0;

  forms::ControlDatos* dtaAudi() const;
  void cmdSiguiente_Click();
  void cmdAnterior_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  bool GuardarDatos() override;
  void DefinoGrilla() override;
  void Accion(const QString& acc) override;

 private:
  void RefrescarGrilla();
  void Posicionar(long nro);
  void MostrarAcciones(bool visibles);
  bool HayActual() const;
  long NroActual() const;
  bool TieneParcelas(long nro) const;
  bool fmv_ExistenDatosCargados();
  void Eliminar() override;
  // The accept is the pattern's: these checks, GuardarDatos, TrasGuardar.
  std::vector<Chequeo> Chequeos() override;
  bool NumeroAdmitido();
  void TrasGuardar() override;
  void Cancelar();
  void Importar();
  void GenerarXmlRelevamiento();
  void ImportarRelevamiento();
  void ExportarRelevamiento();
};

}  // namespace kvx::audit
