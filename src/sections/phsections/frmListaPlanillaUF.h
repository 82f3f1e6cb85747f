#pragma once
// The functional-unit rows of a horizontal-property procedure, one row per
// polygon of a unit with its five surfaces, keeping the polygon total of each
// row and the unit total on the unit's last polygon. No window opens it.

#include "sections/Seccion.h"

namespace kvx::sections::phsections {

class frmListaPlanillaUF : public VentanaSeccion {
 public:
  frmListaPlanillaUF();

 protected:
  void Form_Activate() override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  void Accion(const QString& acc) override;
  void Guardar() override;
  void Eliminar() override;

 private:
  long OrdinalActual() const;
  QString UnidadActual() const;
  void AvisarFormato();
};

// Rewrites the unit total of `unidad`: the sum of its rows' polygon totals,
// held by its row whose polygon sorts last; the others keep 0. A unit without
// rows gets nothing. Throws on failure (run it inside the save's transaction).
void ReescribirTotalUnidad(const QString& unidad);

}  // namespace kvx::sections::phsections
