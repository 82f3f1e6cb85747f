#pragma once
// What the owners and location tests share: the section environment, the
// maintenance window behind a shown window, and a click on a row of the
// navigator's parcel grid.

#include <QStringList>
#include <QTableView>
#include <QTest>

#include "declaration/frmLista.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections {

class Propietarios : public prueba::EntornoSeccion {
 protected:
  static forms::FrmMantenimiento& M(forms::Ventana& v) { return dynamic_cast<forms::FrmMantenimiento&>(v); }

  // Makes row `fila` of the navigator's parcel grid current, as a click does.
  void Fila(int fila) {
    QTableView* t = Navegador().dbgParti()->Vista();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila, 0)).center());
  }
  using EntornoSeccion::Fila;

  // "Acep" that no box stops, back to browsing, then "Salir".
  void AceptarYSalir(forms::Ventana& v) {
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(M(v).vml_Modo, forms::Consulta);
    Boton(v, "cmdMant(3)");
  }
};

}  // namespace kvx::sections
