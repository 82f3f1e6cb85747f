#pragma once
// The parcels of origin of the open procedure (partido, partida, owner's
// surname, visado), checked by class and type on Siguiente, which writes the
// procedure's derived parcel row and goes on to the parcel identification.

#include <QString>

#include "platform/forms/FrmMantenimiento.h"

namespace kvx::forms {
class ControlDatos;
class TelvarBox;
}  // namespace kvx::forms

namespace kvx::procedure {

class frmVIL : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmVIL();

  long vml_TipoParc = 1;
  long vml_Ordinal = 0;

  forms::ControlDatos* dtaDatos() const;
  // "y Otros Titulares.", read by the horizontal-property parcel identification.
  bool Otros() const;

  void cmdSiguiente_Click();
  void cmdAnterior_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  // The window has no close box: only the program unloads it.
  void Form_QueryUnload(int& cancel, int modoDescarga) override {
    if (modoDescarga == 0) cancel = 1;
  }
  bool eventFilter(QObject* o, QEvent* e) override;

  void RefrescarDatos() override;
  void DefinoGrilla() override;
  void MostrarFila() override;
  bool GuardarDatos() override;
  std::vector<Chequeo> Chequeos() override;
  void TrasGuardar() override;
  void Eliminar() override;
  void Accion(const QString& acc) override;

 private:
  void DeclararControles();
  void CalcularTipoParc();
  QString ConsultaLista(bool parentesis) const;
  void AbrirLista(bool parentesis);
  void ActualizarLista();
  bool ValidarParcelaActual();
  bool ReglasDeLaPartida();
  forms::TelvarBox* txt(const QString& n) const;
};

}  // namespace kvx::procedure
