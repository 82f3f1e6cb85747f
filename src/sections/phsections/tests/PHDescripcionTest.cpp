// The description of a horizontal-property unit (node dinm, class 3 type 2):
// the row typed in and kept, the polygon rule, the surface total, the unit
// number filter, the unit-kind marks of the parcel identification, and the
// sheet buttons.

#include <QPushButton>
#include <QRadioButton>

#include "AyudaPH.h"
#include "declaration/Enlaces.h"

namespace kvx::sections::phsections {
namespace {

class DescripcionPH : public PruebaPH {
 protected:
  void SetUp() override {
    PruebaPH::SetUp();
    Procedimiento(3, 302);
  }
  static QRadioButton* Opcion(Ventana& v, const QString& n) { return static_cast<QRadioButton*>(Control(v, n)); }
  // Everything but the polygons and the surfaces, as a user types it.
  static void Plano(Ventana& v) { PlanoDescripcion(v, "1234", "2001", "15032001", "7", 1); }
  static void Superficies(Ventana& v, const QStringList& valores) {
    const char* cajas[] = {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon", "txtSuperP"};
    for (int i = 0; i < 5; ++i) Escribir(Control(v, cajas[i]), valores[i]);
    Control(v, "txtPoligono")->setFocus();  // leaves the last box
  }
};

TEST_F(DescripcionPH, AltaModificacionYBajaDesdeElNodo) {
  ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
    EXPECT_EQ(v.Caption(), "Trámites - Clase 3");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
    EXPECT_EQ(Texto(v, "txtPdo"), "45");
    EXPECT_FALSE(Control(v, "cmdUF")->isEnabled());
    EXPECT_EQ(Texto(v, "cmdUF"), "Planilla de Unidades Funcionales (Vacío)");
    Boton(v, "cmdMant(0)");
    Plano(v);
    Escribir(Control(v, "txtPoligono"), "00-01;00-02");
    Superficies(v, {"50", "10,5", "0", "2", "0"});
    EXPECT_EQ(Texto(v, "txtSupTotal"), "62,50");
    // Accept with no construction state does nothing.
    Tildar(Control(v, "OpEstado(1)"), true);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Botones(v), (QStringList{"Mod", "Baja", "Salir"}));
    EXPECT_TRUE(Control(v, "cmdUF")->isEnabled());
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select des_Pdo & '|' & des_Numero & '|' & des_Anio & '|' & Format(des_Aprob,'dd/mm/yyyy') & '|' & "
                  "des_UnFun & '|' & des_NroUnidad & '|' & Id_Estado & '|' & des_Poligonos & '|' & des_SupTot "
                  "From DescripcionPH Where Id_Ordinal=1")
                .toString(),
            "45|1234|2001|15/03/2001|-1|7|2|00-01;00-02|62.5");
  EXPECT_EQ(Valor("Select des_SupSem From DescripcionPH").toDouble(), 10.5);
  ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
    EXPECT_TRUE(Opcion(v, "OpUnidad(0)")->isChecked());
    EXPECT_TRUE(Opcion(v, "OpEstado(1)")->isChecked());
    EXPECT_EQ(Texto(v, "lblUnidad"), "Número de Unidad:");
    EXPECT_EQ(Texto(v, "txtSupSemi"), "10,50");
    Boton(v, "cmdMant(1)");
    Clic(Control(v, "OpEstado(0)"));
    Escribir(Control(v, "txtNro"), "99");
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(Texto(v, "txtNro"), "1234");
    EXPECT_TRUE(Opcion(v, "OpEstado(1)")->isChecked());
    Boton(v, "cmdMant(1)");
    Clic(Control(v, "OpEstado(0)"));
    Boton(v, "cmdMant(4)");
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("DescripcionPH"), 1);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_FALSE(Control(v, "cmdUF")->isEnabled());
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar la Información de la Descripción ?",
                                    "Confirma Eliminar la Información de la Descripción ?"}));
  EXPECT_EQ(Contar("DescripcionPH"), 0);
}

TEST_F(DescripcionPH, PoligonosSuperficiesYNumeroDeUnidad) {
  ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    // The unit number: digits only for a functional unit, no digits for a
    // complementary one; the box holds five characters.
    struct Filtro {
      const char* opcion;
      const char* teclas;
      const char* queda;
      const char* rotulo;
    };
    for (const Filtro& f : {Filtro{"OpUnidad(0)", "1a2", "12", "Número de Unidad:"},
                            Filtro{"OpUnidad(1)", "1a2", "a", "Letra de Unidad:"},
                            Filtro{"OpUnidad(1)", "abcdefg", "abcde", "Letra de Unidad:"}}) {
      Clic(Control(v, f.opcion));
      EXPECT_EQ(Texto(v, "txtNroUnidad"), "") << "a click empties the number";
      Escribir(Control(v, "txtNroUnidad"), f.teclas);
      EXPECT_EQ(Texto(v, "txtNroUnidad"), f.queda) << f.teclas;
      EXPECT_EQ(Texto(v, "lblUnidad"), f.rotulo);
    }
    // The total on leaving a box: the box left blank becomes 0,00; the others
    // left blank count as 0 and stay blank.
    struct Total {
      const char* cub;
      const char* semi;
      const char* cubQueda;
      const char* total;
    };
    for (const Total& t : {Total{"", "2,5", "0,00", "2,50"}, Total{"0,5", "", "0,50", ",50"},
                           Total{"1200", "34,25", "1200,00", "1234,25"}}) {
      Escribir(Control(v, "txtSupSemi"), t.semi);
      Escribir(Control(v, "txtSupCub"), t.cub);
      Control(v, "txtPoligono")->setFocus();
      EXPECT_EQ(Texto(v, "txtSupCub"), t.cubQueda);
      EXPECT_EQ(Texto(v, "txtSupTotal"), t.total);
      EXPECT_EQ(Texto(v, "txtSupDescu"), "");
    }
    Plano(v);
    Superficies(v, {"1", "0", "0", "0", "0"});
    // The polygon texts, accepted in turn.
    struct Caso {
      const char* texto;
      bool pasa;
    };
    for (const Caso& c : {Caso{"00-01;00-02;", false}, Caso{"00-01;0-2", false}, Caso{"00-01;00-02", true},
                          Caso{"A", true}, Caso{"0-1;00-02", true}}) {
      if (Modo(v) == Consulta) Boton(v, "cmdMant(1)");
      Escribir(Control(v, "txtPoligono"), c.texto);
      if (!c.pasa) Guion().Responder(vbOK);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Modo(v), c.pasa ? Consulta : Alta) << c.texto;
      EXPECT_EQ(Cuadros(), c.pasa ? QStringList{} : QStringList{"Error en los Polígonos que integran el inmueble"})
          << c.texto;
      if (c.pasa) {
        EXPECT_EQ(Valor("Select des_Poligonos From DescripcionPH").toString(), c.texto);
      }
    }
    Boton(v, "cmdMant(3)");
  }));
}

// The parcel identification's marks of a class 3, type 2 procedure.
TEST_F(DescripcionPH, MarcasDeLaUnidad) {
  struct Caso {
    bool uf, uc, reunida;
    bool funcional, complementaria, panel;
  };
  for (const Caso& c : {Caso{true, false, false, true, false, true}, Caso{false, true, false, false, true, true},
                        Caso{false, false, true, false, false, false}, Caso{false, false, false, false, false, true}}) {
    vgb_EsUF = c.uf;
    vgb_EsUC = c.uc;
    vgb_UCReunida = c.reunida;
    ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
      EXPECT_EQ(Opcion(v, "OpUnidad(0)")->isChecked(), c.funcional);
      EXPECT_EQ(Opcion(v, "OpUnidad(1)")->isChecked(), c.complementaria);
      EXPECT_EQ(Control(v, "fraPoli")->isVisible(), c.panel);
      Boton(v, "cmdMant(3)");
    }));
  }
  // A joined complementary unit: no polygon panel, the checks skipped and the
  // polygon and surface columns left alone.
  Fila("DescripcionPH", 1, {"des_Pdo", 45, "des_Numero", 1, "des_Anio", 2000, "des_NroUnidad", "a", "des_Poligonos", "00-09",
                             "des_SupTot", 9.0});
  ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtFecha"), "01022003");
    Clic(Control(v, "OpEstado(2)"));
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select des_Poligonos & '|' & des_SupTot & '|' & Id_Estado From DescripcionPH").toString(), "00-09|9|1");
}

// The marks are the parcel identification's for class 3 type 2 only: a class 9
// procedure after a class 3 one with a joined complementary unit still shows
// the polygon panel and saves its polygons and surfaces.
TEST_F(DescripcionPH, MarcasDeOtroTramiteNoCuentan) {
  vgb_UCReunida = true;
  vgb_EsUF = false;
  vgb_EsUC = false;
  Tramite(8, 9, 902);
  Parcela(1);
  ParcelaActual(1);
  ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
    EXPECT_TRUE(Control(v, "fraPoli")->isVisible());
    Boton(v, "cmdMant(0)");
    Plano(v);
    Escribir(Control(v, "txtPoligono"), "00-01");
    Superficies(v, {"40", "5", "0", "0", "0"});
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select des_Poligonos & '|' & des_SupCub & '|' & des_SupTot From DescripcionPH Where Id_Tramite=8")
                .toString(),
            "00-01|40|45");
}

// The sheet buttons tell whether the procedure's sheets hold rows and open
// them through the navigator's table; a sheet not built yet says so.
TEST_F(DescripcionPH, BotonesDeLasPlanillas) {
  Fila("DescripcionPH", 2, {"des_Pdo", 77, "des_Numero", 1, "des_Anio", 2000});
  Fila("PlanillaUF", 1, {"pla_NroUF", "1", "pla_Poligono", "00-01"});
  ElegirParcela(1);  // the sheets are per procedure: any parcel with a description
  int abiertas = 0;
  declaration::RegistrarVentanaSeccion("frmPlanillaUF", [&] { ++abiertas; });
  declaration::RegistrarVentanaSeccion("frmPlanillaUC", {});
  ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Texto(v, "cmdUF"), "Planilla de Unidades Funcionales (Cargado)");
    EXPECT_EQ(Texto(v, "cmdUC"), "Planilla de Unidades Complementarias (Vacío)");
    // Announced as shown, not by the caption they were declared with.
    EXPECT_EQ(Control(v, "cmdUF")->accessibleName(), "Planilla de Unidades Funcionales (Cargado)");
    EXPECT_EQ(Control(v, "cmdUC")->accessibleName(), "Planilla de Unidades Complementarias (Vacío)");
    Boton(v, "cmdUF");
    Guion().Responder(vbOK);
    Boton(v, "cmdUC");
    Boton(v, "cmdMant(3)");
  }));
  declaration::RegistrarVentanaSeccion("frmPlanillaUF", {});
  EXPECT_EQ(abiertas, 1);
  EXPECT_EQ(Cuadros(), QStringList{"Función no implementada aún"});
}

}  // namespace
}  // namespace kvx::sections::phsections
