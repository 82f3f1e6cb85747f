#pragma once
// What the survey sections' tests share: a class-3 procedure (its tree offers
// the survey nodes) with one ordinary parcel, the rows a CAD program leaves in
// the linked exchange tables, and the gestures on a list's rows.

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include <vector>

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections::measurements::prueba {

using namespace kvx::forms;

// What the user does in an entry: types a text, chooses a list's item, ticks
// a box, or ticks a checked list's first item.
enum class QueHace { Escribe, Elige, Tilda, PrimerItem };
struct Entrada {
  QueHace gesto;
  const char* control;
  const char* texto = "";
};

class FixturaMedicion : public kvx::sections::prueba::EntornoSeccion {
 protected:
  void SetUp() override {
    EntornoSeccion::SetUp();
    Tramite(7, 3, 301);
    Parcela(1);
    ParcelaActual(1);
  }

  // A CAD parcel: number 12 and the given letter.
  void ParcelaCad(long ordinal, const QString& letra) {
    Parcela(ordinal, {"det_ImpCad", true, "det_ParN", 12, "det_ParL", letra});
    ParcelaActual(ordinal);
  }
  // Rows as the CAD program leaves them in its linked dBase tables.
  void LadoCad(long parN, const QString& parL, long ordinal, long rumbo, double longi, long cara, const QString& descr,
               bool capturar = true) {
    Ejecutar("Insert Into Lados (ParcN, ParcL, Ordinal, Rumbo, Longi, Cara, Descrip, Capturar) Values (?, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(parN), parL, qlonglong(ordinal), qlonglong(rumbo), longi, qlonglong(cara), descr, capturar});
  }
  void NomenclaCad(long pdo, long pda, long parN, const QString& parL, double superf) {
    Ejecutar("Insert Into Nomencla (Pdo, Pda, ParcN, ParcL, Superf, Capturar) Values (?, ?, ?, ?, ?, True)",
             {qlonglong(pdo), qlonglong(pda), qlonglong(parN), parL, superf});
  }
  void DatComplCad(long parN, const QString& parL, long ordinal, bool esq, bool rodeada, const QString& calle,
                   double dist, double ancho, bool capturar = true) {
    Ejecutar("Insert Into DatCompl (ParcN, ParcL, Ordinal, EnEsq, Rodeada, RumbCalle, DistCalle, AnchCalle, Capturar) "
             "Values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(parN), parL, qlonglong(ordinal), esq, rodeada, calle, dist, ancho, capturar});
  }

  // A click on a row of a grid.
  static void ClicFila(Ventana& v, const QString& grilla, int fila) {
    auto* g = v.Ctl<GrillaDatos>(grilla);
    ASSERT_NE(g, nullptr);
    QTableView* t = g->Vista();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila, 0)).center());
  }
  // A click on a check box's own box (a wide box's caption leaves its centre blank).
  static void Marcar(QWidget* w, bool marcado) {
    auto* b = qobject_cast<QCheckBox*>(w);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString() << " cannot be clicked";
    if (b->isChecked() == marcado) return;
    QStyleOptionButton op;
    op.initFrom(b);
    const QRect r = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &op, b);
    QTest::mouseClick(b, Qt::LeftButton, {}, r.center());
    EXPECT_EQ(b->isChecked(), marcado) << b->objectName().toStdString();
  }
  // The entries' gestures, in order.
  static void Entrar(Ventana& v, const std::vector<Entrada>& entradas) {
    for (const Entrada& e : entradas) {
      QWidget* w = v.Buscar(e.control);
      switch (e.gesto) {
        case QueHace::Escribe: Escribir(w, QString::fromUtf8(e.texto)); break;
        case QueHace::Elige: Elegir(w, QString::fromUtf8(e.texto)); break;
        case QueHace::Tilda: Marcar(w, true); break;
        case QueHace::PrimerItem: {
          auto* l = v.Ctl<ListaChequeo>(e.control);
          QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
          QTest::keyClick(l, Qt::Key_Space);
          break;
        }
      }
    }
  }
  static QString Texto(Ventana& v, const QString& control) { return forms::Caption(v.Buscar(control)); }
  static bool Visible(Ventana& v, const QString& control) { return v.Buscar(control)->isVisible(); }
  static bool Habilitado(Ventana& v, const QString& control) {
    return v.Buscar(control)->isVisible() && v.Buscar(control)->isEnabled();
  }
  static long Modo(Ventana& v) { return static_cast<FrmMantenimiento&>(v).vml_Modo; }
};

}  // namespace kvx::sections::measurements::prueba
