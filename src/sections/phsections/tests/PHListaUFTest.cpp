// The per-polygon functional-unit list, opened directly (no window opens it):
// the polygon total, the unit total on the unit's last polygon rewritten after
// a save and a delete, the polygon format warning, and a save refused whole.

#include <QApplication>

#include "AyudaPH.h"
#include "sections/phsections/frmListaPlanillaUF.h"

namespace kvx::sections::phsections {
namespace {

class ListaUF : public PruebaPH {
 protected:
  void SetUp() override {
    PruebaPH::SetUp();
    Procedimiento(13, 1301);
    vgv_Subparcela = "5";
  }
  void TearDown() override {
    Descargar<frmListaPlanillaUF>();
    PruebaPH::TearDown();
  }
  // Shows the list modally and runs `guion` inside it (it must close it).
  void Mostrar(const std::function<void(Ventana&)>& guion) {
    Ventana::AlMostrarModal([&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      guion(v);
    });
    Instancia<frmListaPlanillaUF>().Show(vbModal);
    Ventana::AlMostrarModal({});
  }
  // "Alta", the polygon and the covered surface, every other box left blank.
  static void Agregar(Ventana& v, const QString& poligono, const QString& cubierta) {
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Texto(v, "txtNroUF"), "5");
    Escribir(Control(v, "txtPoligonos"), poligono);
    for (const char* c : {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon", "txtSuperP"})
      Escribir(Control(v, c), QString(c) == "txtSupCub" ? cubierta : QString());
    Control(v, "txtPoligonos")->setFocus();
    Boton(v, "cmdMant(4)");
  }
  QString Totales() {
    QStringList t;
    auto rs = vgo_Base->AbrirRecordset("Select pla_Poligono, pla_TotPol, pla_TotUF From PlanillaUF Order By pla_Poligono");
    for (; !rs->EOF_(); rs->MoveNext())
      t << rs->Value(0).toString() + "=" + rs->Value(1).toString() + "/" + rs->Value(2).toString();
    rs->Close();
    return t.join(" ");
  }
};

TEST_F(ListaUF, TotalDeLaUnidadEnSuUltimoPoligono) {
  Mostrar([&](Ventana& v) {
    EXPECT_EQ(v.Caption(), "Trámites - Clase 13");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alta", "Salir"}));
    Agregar(v, "01-01", "10");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Texto(v, "txtSupTotal"), "10,00");
    Agregar(v, "01-02", "20");
    EXPECT_EQ(Texto(v, "txtSupSemi"), "0,00");  // a blank box left becomes 0,00
    Boton(v, "cmdMant(3)");
  });
  EXPECT_EQ(Totales(), "01-01=10/0 01-02=20/30");
  EXPECT_EQ(Valor("Select Max(Id_Ordinal) From PlanillaUF").toLongLong(), 2);
  Mostrar([&](Ventana& v) {
    auto* g = static_cast<GrillaDatos*>(Control(v, "dbgPlan"));
    EXPECT_EQ(g->Texto(1, 8), "30,00");
    g->SetRow(1);
    EXPECT_EQ(Texto(v, "txtPoligonos"), "01-02");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    Boton(v, "cmdMant(3)");
  });
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Información del Polígono ?"});
  EXPECT_EQ(Totales(), "01-01=10/10");
}

TEST_F(ListaUF, FormatoDelPoligonoYGuardadoRechazado) {
  Fila("PlanillaUF", 1, {"pla_NroUF", "5", "pla_Poligono", "01-01", "pla_TotPol", 10.0, "pla_TotUF", 10.0});
  // The unit total's update fails: neither the new row nor the totals change.
  Nativo("CREATE TRIGGER falla BEFORE UPDATE OF pla_TotUF ON PlanillaUF BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
  Mostrar([&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(Control(v, "txtPoligonos"), "0102");
    Guion().Responder(vbOK);
    Control(v, "txtSupCub")->setFocus();
    EXPECT_EQ(Cuadros(), QStringList{"El Formato del Campo Poligonos debe ser 'XX-XX'"});
    Escribir(Control(v, "txtPoligonos"), "01-02");
    for (const char* c : {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon", "txtSuperP"})
      Escribir(Control(v, c), "1");
    Control(v, "txtPoligonos")->setFocus();
    EXPECT_EQ(Texto(v, "txtSupTotal"), "5,00");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtPoligonos"), "01-02");
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  });
  const QStringList c = Cuadros();
  ASSERT_EQ(c.size(), 1);
  EXPECT_TRUE(c[0].contains("escritura rechazada"));
  EXPECT_EQ(Totales(), "01-01=10/10");
}

// A polygon left in a bad format is warned about once, as the focus leaves it
// for "Canc"; the cancel then shows the stored row again and stores nothing.
TEST_F(ListaUF, CancelarVuelveALaFilaGuardada) {
  Fila("PlanillaUF", 1, {"pla_NroUF", "5", "pla_Poligono", "01-01", "pla_TotPol", 10.0, "pla_TotUF", 10.0});
  Mostrar([&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtPoligonos"), "0101");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(Texto(v, "txtPoligonos"), "01-01");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  });
  EXPECT_EQ(Cuadros(), QStringList{"El Formato del Campo Poligonos debe ser 'XX-XX'"});
  EXPECT_EQ(Totales(), "01-01=10/10");
}

// What an added and then modified row stores, column by column with its
// stored type: the declared surfaces (a blank one as 0), the unit number as
// its box shows it, the trimmed polygons, the polygon total and the unit
// total; the sheet's own columns keep what a new row gets.
TEST_F(ListaUF, LaFilaGuardadaColumnaPorColumna) {
  // Each column as "type:value".
  auto fila = [] {
    auto rs = vgo_Base->AbrirRecordset("Select * From PlanillaUF");
    QStringList c;
    for (const char* col : {"Cuit", "Id_Tramite", "Id_Ordinal", "pla_NroUF", "pla_Poligono", "pla_SupCub", "pla_SupSem",
                            "pla_SupDes", "pla_Balcon", "pla_SuperP", "pla_TotPol", "pla_TotUF", "pla_Planta",
                            "pla_ep_Int", "pla_ra_Ext3", "Id_DestinoUF", "Id_Estado"}) {
      const QVariant v = rs->Value(col);
      c << QString(v.typeName()) + ":" + v.toString();
    }
    rs->MoveNext();
    if (!rs->EOF_()) c << "otra fila";
    rs->Close();
    return c.join(" ");
  };
  const char* cajas[] = {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon", "txtSuperP"};
  Mostrar([&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(Control(v, "txtPoligonos"), "01-03");
    const char* tecleado[] = {"12,5", "", "3", "", "1,25"};
    for (int i = 0; i < 5; ++i) Escribir(Control(v, cajas[i]), tecleado[i]);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  });
  EXPECT_EQ(fila(), "double:20123456786 int:7 int:1 QString:5 QString:01-03 double:12.5 double:0 double:3 double:0 "
                    "double:1.25 double:16.75 double:16.75 : double:0 double:0 int:0 int:0");
  Mostrar([&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtSupDescu"), "");
    Escribir(Control(v, "txtBalcon"), "0,5");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  });
  EXPECT_EQ(fila(), "double:20123456786 int:7 int:1 QString:5 QString:01-03 double:12.5 double:0 double:0 double:0.5 "
                    "double:1.25 double:14.25 double:14.25 : double:0 double:0 int:0 int:0");
  EXPECT_EQ(Cuadros(), QStringList{});
}

}  // namespace
}  // namespace kvx::sections::phsections
