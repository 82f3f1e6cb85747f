#pragma once
// What the tests of the surface sheets share: a class 13 procedure whose
// parcel has subparcel "3AB", stored rows and sub-rows, the sheet's boxes and
// grid as a user reaches them.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/Contexto.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/Ventana.h"
#include "sections/phsheets/Planilla.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections::phsheets {

using namespace kvx::forms;

inline const char* NodoDe(const QString& hoja) {
  return hoja == "UF" ? "planUF" : hoja == "UC" ? "planUC" : "supcomun";
}

class PruebaPlanilla : public prueba::EntornoSeccion {
 protected:
  void Procedimiento(const QString& subparcela = "3AB") {
    Tramite(7, 13, 1301);
    Parcela(1, {"det_SubP", subparcela});
    ParcelaActual(1);
  }
  // Opens the sheet's node with the window made the active one, so the focus
  // moves between boxes as a user's typing moves it.
  bool Abrir(const QString& hoja, const std::function<void(Ventana&)>& guion) {
    return AbrirNodo(NodoDe(hoja), [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      guion(v);
    });
  }
  // A stored row: for UF/UC the unit, floor and polygon; SC the floor.
  void FilaHoja(const QString& hoja, long ordinal, const QString& unidad, const QString& planta,
                const QString& poligono, double cub, double totPol = -1) {
    const double tot = totPol < 0 ? cub : totPol;
    if (hoja == "SC")
      Ejecutar("Insert Into PlanillaSC (Cuit, Id_Tramite, Id_Ordinal, pla_Planta, pla_SupCub, pla_Total) "
               "Values (?, 7, ?, ?, ?, ?)",
               {prueba::kCuit, qlonglong(ordinal), planta, cub, tot});
    else
      Ejecutar(QString("Insert Into Planilla%1 (Cuit, Id_Tramite, Id_Ordinal, pla_Nro%1, pla_Planta, pla_Poligono, "
                       "pla_SupCub, pla_TotPol, pla_Tot%1, Id_Destino%1, Id_Estado) Values (?, 7, ?, ?, ?, ?, ?, ?, ?, 1, 1)")
                   .arg(hoja),
               {prueba::kCuit, qlonglong(ordinal), unidad, planta, poligono, cub, tot, tot});
  }
  void SubFila(const QString& tabla, long ordinal, long numero, const QString& hoja, const QVariant& metros) {
    Ejecutar("Insert Into " + tabla +
                 " (Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla, pla_Planta, pla_Poligono, pla_Metros) "
                 "Values (?, 7, ?, ?, ?, '00', '01', ?)",
             {prueba::kCuit, qlonglong(ordinal), qlonglong(numero), hoja, metros});
  }

  static long Modo(Ventana& v) { return dynamic_cast<FrmMantenimiento&>(v).vml_Modo; }
  static Planilla& Hoja(Ventana& v) { return dynamic_cast<Planilla&>(v); }
  static QString Texto(Ventana& v, const QString& nombre) {
    return qobject_cast<QLineEdit*>(Control(v, nombre))->text();
  }
  static QStringList Botones(Ventana& v) {
    QStringList b;
    for (QWidget* w : v.Arreglo("cmdMant"))
      if (w->isVisible()) b << static_cast<QPushButton*>(w)->text();
    return b;
  }
  static GrillaFlexible* Grilla(Ventana& v) { return v.Ctl<GrillaFlexible>("MSFlexGrid"); }
  // A click on a cell of the sheet grid.
  static void ClicCelda(Ventana& v, int fila, int col) {
    QTableWidget* t = Grilla(v)->Tabla();
    ASSERT_TRUE(Grilla(v)->isEnabled());
    t->scrollToItem(t->item(fila, col));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(fila, col)).center());
  }
  // Leaves the focused box for `siguiente`, as a Tab does.
  static void Salir(Ventana& v, const QString& siguiente) { Control(v, siguiente)->setFocus(Qt::TabFocusReason); }
  // Types the row line: pairs of box and text, then chooses destination and
  // state where the sheet has them.
  void Linea(Ventana& v, const QStringList& pares) {
    for (int i = 0; i + 1 < pares.size(); i += 2) Escribir(Control(v, pares[i]), pares[i + 1]);
  }
  // A sub-row added to the sub-list `i` as a user adds it: "Nuevo", its floor,
  // polygon and metres typed, "Aceptar".
  void NuevaSubFila(Ventana& v, int i, const QString& planta, const QString& poligono, const QString& metros) {
    const QString n = QString("(%1)").arg(i);
    Boton(v, "cmdAlta" + n);
    Escribir(Control(v, "txtSupExt1" + n), planta);
    Escribir(Control(v, "txtSupExt2" + n), poligono);
    Escribir(Control(v, "txtSupExt3" + n), metros);
    Boton(v, "cmdOk" + n);
  }
  void Combos(Ventana& v, const QString& destino = "Vivienda", const QString& estado = "Construida") {
    Elegir(Control(v, "cboDestino"), destino);
    Elegir(Control(v, "cboEstado"), estado);
  }
};

}  // namespace kvx::sections::phsheets
