#pragma once
// The notes of a horizontal-property procedure: one note per type of the
// catalog TipoNotasPH, with its co-ownership-regulation mark and its text
// (node notasPH).

#include "sections/Seccion.h"

namespace kvx::sections::phsections {

class frmListaNotasPH : public VentanaSeccion {
 public:
  frmListaNotasPH();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& keyAscii) override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  void Accion(const QString& acc) override;
  bool Validar() override;
  void TrasGuardar() override;
  void Guardar() override;
  void Eliminar() override;

 private:
  long OrdinalActual() const;
  void LimpiarTexto();
  long vml_Numero = 0;
};

}  // namespace kvx::sections::phsections
