#pragma once
// What the tests of the horizontal-property windows share: the procedure and
// its parcels, the window's mode, and the buttons a mode offers.

#include <QApplication>
#include <QPushButton>

#include "common/Contexto.h"
#include "declaration/frmLista.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections::phsections {

using namespace kvx::forms;

class PruebaPH : public prueba::EntornoSeccion {
 protected:
  // A procedure of `clase` and `tipo` with two parcels (partidos 45 and 77),
  // the first one current.
  void Procedimiento(long clase, long tipo) {
    Tramite(7, clase, tipo);
    Parcela(1);
    Parcela(2, {"det_Pdo", 77});
    ParcelaActual(1);
  }
  // Opens the node as AbrirNodo does, with the window made the active one
  // first, so focus moves between its boxes as a user's typing moves it.
  bool Abrir(const QString& clave, const std::function<void(Ventana&)>& guion) {
    return AbrirNodo(clave, [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      guion(v);
    });
  }
  // Picks the parcel of the navigator's grid row `fila` (0-based), as a click does.
  void ElegirParcela(int fila) { Navegador().dbgParti()->SetRow(fila); }
  static long Modo(Ventana& v) { return dynamic_cast<FrmMantenimiento&>(v).vml_Modo; }
  // The captions of the visible maintenance buttons, in index order.
  static QStringList Botones(Ventana& v) {
    QStringList b;
    for (QWidget* w : v.Arreglo("cmdMant"))
      if (w->isVisible()) b << static_cast<QPushButton*>(w)->text();
    return b;
  }
  static QString Texto(Ventana& v, const QString& nombre);
  // The description's plan as a user types it: number, year, approval date
  // (digits only), the functional unit with its number, and the state
  // (0 "A Construir", 1 "En Construcción", 2 "Construído").
  static void PlanoDescripcion(Ventana& v, const QString& numero, const QString& anio, const QString& fecha,
                               const QString& unidad, int estado) {
    Escribir(Control(v, "txtNro"), numero);
    Escribir(Control(v, "txtAnio"), anio);
    Escribir(Control(v, "txtFecha"), fecha);
    Clic(Control(v, "OpUnidad(0)"));
    Escribir(Control(v, "txtNroUnidad"), unidad);
    Clic(Control(v, QString("OpEstado(%1)").arg(estado)));
  }
  // Opens the node and adds its row: "Alt", what `entrada` types, the accept
  // (`aceptar`) and the exit (`salir`).
  bool Agregar(const QString& nodo, const std::function<void(Ventana&)>& entrada, const char* aceptar = "cmdMant(4)",
               const char* salir = "cmdMant(3)") {
    return Abrir(nodo, [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      entrada(v);
      Boton(v, aceptar);
      Boton(v, salir);
    });
  }
};

}  // namespace kvx::sections::phsections
