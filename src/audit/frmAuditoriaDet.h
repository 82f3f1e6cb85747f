#pragma once
// "Relevamiento de Manzana - Trámite Nro. n": what the block survey found,
// parcel by parcel (AuditoriaDetalle rows of survey vgl_NroAuditoria). The
// row's relevance flags decide which fields open; the vacant, inconsistent,
// percentage and destination fields steer each other; the address can be
// copied and pasted through the shared clipboard; three survey reports print
// through frmImpresion. No add or delete: the rows come from the import.

#include <QDate>

#include "platform/forms/FrmMantenimiento.h"

namespace kvx::forms {
class ComboBox;
class ControlDatos;
}  // namespace kvx::forms

namespace kvx::audit {

class frmAuditoriaDet : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmAuditoriaDet();

  bool vmb_Baldio = false;
  bool vmb_VerColumnas = false;
  bool vmb_LocalidadFiltrada = false;

  forms::ControlDatos* dtaDeta() const;
  void cmdTool_Click(int indice);
  void cmdCopiar_Click();
  void cmdPegar_Click();
  void cmdCerrar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_KeyUp(int& keyCode, int shift) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  bool GuardarDatos() override;
  void DefinoGrilla() override;
  void Accion(const QString& acc) override;

 private:
  QString SqlGrilla() const;
  void RefrescarGrilla();
  QVariant Columna(const char* nombre) const;
  forms::ComboBox* Combo(const char* nombre) const;
  QString Texto(const char* nombre) const;
  void PonerTexto(const char* nombre, const QString& texto);
  void Marcar(const char* nombre, bool marcado);
  bool Marcado(const char* nombre) const;
  void Etiquetar(const char* nombre, const QString& tag);

  void chkBaldio_Click();
  void chkInconsis_Click();
  void chkSN_Click();
  void cboDestino_Click();
  void cboDestinoSub_Click();
  void Cbo_CPostal_Change();
  void Cbo_CPostal_Click();
  void Cbo_Localidad_Click();
  void txtCodNDD_Enter();
  void txtEnConstr_KeyUp();
  void txtCPA_LostFocus();

  void Modificar();
  // The accept is the pattern's: these checks, GuardarDatos, TrasGuardar.
  std::vector<Chequeo> Chequeos() override;
  bool CodigoPostalYSuperficie();
  void TrasGuardar() override;
  void Cancelar();
  void ImprimirInforme(const QString& acc);
  bool RequeridosAbiertos();
  bool fmb_ValidarDestino();
  bool fmb_ValidarCPA();
  void CargarLocalidades(long cpostal);  // 0: every locality of the partido
  void SeleccionarDestino(const QString& codigo);

  QObject* tecla_ = nullptr;  // the control the key being served went to
  int cadena_ = 0;  // depth of the postal/locality chain, so it ends
};

}  // namespace kvx::audit
