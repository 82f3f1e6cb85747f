#pragma once
// The inspection record of a class-20 procedure (survey date, camera, notice,
// delivery or signature, no-news mark) with its persons responsible and its
// photographs, before the parcels of origin.

#include <QString>

#include "platform/forms/FrmMantenimiento.h"

namespace kvx::forms {
class ControlDatos;
class TelvarBox;
}  // namespace kvx::forms

namespace kvx::procedure {

class frmInspectores : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmInspectores();

  int vmi_ModoResp = 0;
  int vmi_ModoFotos = 0;

  forms::ControlDatos* dtaDatos() const;
  forms::ControlDatos* dtaResponsa() const;
  forms::ControlDatos* dtaFotos() const;

  void cmdSiguiente_Click();
  void cmdAnterior_Click();
  // Sub-list buttons; i is 0 for Responsables and 1 for Fotos.
  void cmdAlta_Click(int i);
  void cmdModi_Click(int i);
  void cmdBaja_Click(int i);
  void cmdOk_Click(int i);
  void cmdNo_Click(int i);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  // The window has no close box: only the program unloads it.
  void Form_QueryUnload(int& cancel, int modoDescarga) override {
    if (modoDescarga == 0) cancel = 1;
  }

  void RefrescarDatos() override;
  void DefinoGrilla() override;
  void MostrarFila() override;
  // The accept is the pattern's: these checks, GuardarDatos, TrasGuardar.
  std::vector<Chequeo> Chequeos() override;
  bool GuardarDatos() override;
  void TrasGuardar() override;
  void Accion(const QString& acc) override;

 private:
  void DeclararControles();
  void chkSinNovedad_Click();
  void AbrirSublistas();
  void MostrarSublista(int i);
  bool Libre(int i);
  int& Estado(int i) { return i == 0 ? vmi_ModoResp : vmi_ModoFotos; }
  void BuscarRegistro();
  QVariantList Clave() const;
};

}  // namespace kvx::procedure
