#pragma once
// The parcel identification of horizontal-property procedures (class 13): the
// procedure's parcels with their nomenclature, construction state, notes and
// approved plan, their save, and the closing step that makes the procedure's
// declaration forms (or finishes a type-3 procedure without building).

#include "parcels/Nomenclatura.h"
#include "platform/forms/FrmMantenimiento.h"

namespace kvx::forms {
class ComboBox;
class ControlDatos;
class TelvarBox;
}  // namespace kvx::forms

namespace kvx::parcels {

class frmControlPH : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmControlPH();

  forms::ControlDatos* dtaDatos() const;

  void cmdSiguiente_Click();
  void cmdAnterior_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

  void RefrescarDatos() override;
  void DefinoGrilla() override;
  void MostrarFila() override;
  // The accept is the pattern's: these checks, GuardarDatos, TrasGuardar.
  std::vector<Chequeo> Chequeos() override;
  bool GuardarDatos() override;
  void TrasGuardar() override;
  void Eliminar() override;
  void Accion(const QString& acc) override;

 private:
  void DeclararControles();
  void ActualizarGrilla();
  bool PasosGuardar(long& ordinal);
  void FinalizarTramite();
  PartesNomenclatura Partes() const;
  forms::TelvarBox* txt(const QString& n) const;
  forms::ComboBox* cbo(const QString& n) const;
  QVariant Fila(const char* campo) const;

  // The procedure's parcels as the window last read them: the duplicate
  // search of the save and Siguiente's walk look in it.
  db::RecordsetPtr parcelas_;
  bool llenando_ = false;
};

}  // namespace kvx::parcels
