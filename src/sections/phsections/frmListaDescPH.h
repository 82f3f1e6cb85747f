#pragma once
// The description of a horizontal-property unit by its approved plan: plan
// partido, number, year and date, unit kind and number, construction state,
// polygons and surfaces with their total; one DescripcionPH row per parcel
// (node dinm). It also opens the procedure's unit sheets.

#include "sections/Seccion.h"

class QRadioButton;

namespace kvx::forms {
class TelvarBox;
}

namespace kvx::sections::phsections {

class frmListaDescPH : public VentanaUnaFila {
 public:
  frmListaDescPH();

  // The polygon text rule: "00-01;00-02" and "A" pass, "00-01;00-02;" and
  // "00-01;0-2" fail, an empty text fails. No message.
  static bool PoligonosValidos(const QString& texto);

 protected:
  void Form_Activate() override;
  void Form_KeyPress(int& keyAscii) override;
  void MostrarFila() override;
  void EstablecerModo() override;
  void Accion(const QString& acc) override;
  std::vector<Chequeo> Chequeos() override;
  void TrasGuardar() override;
  void Guardar() override;
  void Eliminar() override;

 private:
  QRadioButton* Unidad(int i) const;
  QRadioButton* Estado(int i) const;
  bool PanelPoligonos() const;
  void SeleccionarUnidad(int i);
  void OpUnidad_Click(int i);
  void TotalSuperficies(forms::TelvarBox* dejada);
  void AplicarMarcasUnidad();
  void HabilitarPlanillas();
  void AbrirPlanilla(const QString& ventana);
  bool ValidarPoligonos();
  double vmd_Total = 0;
};

}  // namespace kvx::sections::phsections
