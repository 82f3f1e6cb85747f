// The sheet rows as a user enters them through the navigator: the empty
// sheet, the unit total and the unit's destination and state on every row of
// the unit, ordinals, the accept order of each sheet, the delete and the
// cancel of an addition with this sheet's sub-rows only, and the faults of a
// save that fails, a designation moved to another unit and the class 13 unit.

#include "AyudaPlanillas.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::sections::phsheets {
namespace {

using Filas = PruebaPlanilla;

TEST_F(Filas, VaciaYDosFilasDeLaUnidad) {
  Procedimiento("3AB");
  vgs_SubparcNum = "9";  // left by another procedure: class 13 takes its parcel's subparcel
  EXPECT_EQ(Marca("planUF"), "vacio");
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    EXPECT_EQ(v.Caption(), "Planilla de Unidades Funcionales");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
    EXPECT_FALSE(Grilla(v)->isEnabled());
    EXPECT_EQ(Texto(v, "txtPlanta"), "0");
    EXPECT_EQ(v.Ctl<ComboBox>("cboDestino")->ListIndex(), -1);
    EXPECT_FALSE(Control(v, "fraBot(0)")->isVisible());
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Texto(v, "txtNroUF"), "3");
    EXPECT_FALSE(Control(v, "txtNroUF")->isEnabled());
    Linea(v, {"txtPlanta", "00", "txtPoligonos", "1", "txtSupCub", "40,5", "txtSupSemi", "", "txtSupDescu", "",
              "txtBalcon", "", "txtSupEpInt", "", "txtSupEsInt", "", "txtSupRaInt", ""});
    EXPECT_EQ(Texto(v, "txtPoligonos"), "01");  // padded on leaving
    Combos(v);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(0)");
    Linea(v, {"txtPlanta", "01", "txtPoligonos", "01", "txtSupCub", "12,25", "txtSupSemi", "0", "txtSupDescu", "0",
              "txtBalcon", "0", "txtSupEpInt", "0", "txtSupEsInt", "0", "txtSupRaInt", "0"});
    Combos(v, "Local", "En construcción");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Texto(v, "txtPlanta"), "00");  // the row current before the addition
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanillaUF", "pla_NroUF='3' And pla_TotUF=52.75 And Id_DestinoUF=2 And Id_Estado=2"), 2);
  EXPECT_EQ(Valor("Select pla_SupCub From PlanillaUF Where Id_Ordinal=1").toDouble(), 40.5);
  EXPECT_EQ(Valor("Select pla_TotPol From PlanillaUF Where Id_Ordinal=2").toDouble(), 12.25);
  EXPECT_EQ(Marca("planUF"), "lleno");
}

TEST_F(Filas, ComaDecimalYOrdinales) {
  Procedimiento();
  for (long o : {1, 2, 5}) FilaHoja("SC", o, "", QString("0%1").arg(o), "", 1);
  ASSERT_TRUE(Abrir("SC", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Linea(v, {"txtPlanta", "09", "txtSupCub", "12,5"});
    for (const char* n : {"txtSupSemi", "txtSupDescu", "txtBalcon", "txtSupEpInt", "txtSupEsInt", "txtSupRaInt",
                          "txtTotLib", "txtTotMT"})
      Escribir(Control(v, n), "0");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_SupCub From PlanillaSC Where pla_Planta='09'").toDouble(), 12.5);
  EXPECT_EQ(Valor("Select Id_Ordinal From PlanillaSC Where pla_Planta='09'").toLongLong(), 6);
  EXPECT_EQ(Valor("Select pla_Total From PlanillaSC Where pla_Planta='09'").toDouble(), 12.5);
}

// A point in "Cubierta" (a box that groups no thousands) is no decimal mark:
// what was typed stays, Tab out of the box is refused with its notice and
// the keys stay there, "Acep" refuses it too and stores nothing (never 12
// for "12.5"); mended, the row is stored with the number typed.
TEST_F(Filas, UnaCubiertaConPuntoSeRechazaEntera) {
  const QString aviso =
      "El dato \"Cubierta\" separa los decimales con la coma decimal y no admite el punto (1234,5).";
  Procedimiento();
  ASSERT_TRUE(Abrir("SC", [&](Ventana& v) {
    QApplication::setActiveWindow(&v);
    Boton(v, "cmdMant(0)");
    Linea(v, {"txtPlanta", "09"});
    for (const char* n : {"txtSupSemi", "txtSupDescu", "txtBalcon", "txtSupEpInt", "txtSupEsInt", "txtSupRaInt",
                          "txtTotLib", "txtTotMT"})
      Escribir(Control(v, n), "0");
    QWidget* cub = Control(v, "txtSupCub");
    for (const QString tecleado : {"12.5", "1.250,5", "1.234.567"}) {  // the box holds nine characters
      SCOPED_TRACE(tecleado.toStdString());
      Escribir(cub, tecleado);
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Texto(v, "txtSupCub"), tecleado);
      Guion().Responder(vbOK);
      QTest::keyClick(cub, Qt::Key_Tab);
      EXPECT_EQ(Cuadros(), QStringList{aviso});
      EXPECT_EQ(QApplication::focusWidget(), cub);
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(), QStringList{aviso});
      EXPECT_EQ(Modo(v), Alta);
      EXPECT_EQ(Texto(v, "txtSupCub"), tecleado);
      EXPECT_EQ(QApplication::focusWidget(), cub);
      EXPECT_EQ(Contar("PlanillaSC"), 0);
    }
    Escribir(cub, "12,5");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_SupCub From PlanillaSC Where pla_Planta='09'").toDouble(), 12.5);
}

// "Alt" pressed by keys puts them on "Planta Orig." showing its "0" selected,
// as a Tab into it would: the "2" typed is the floor, not "02".
TEST_F(Filas, AltDejaLaPlantaSeleccionada) {
  Procedimiento();
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    QWidget* alta = Control(v, "cmdMant(0)");
    alta->setFocus(Qt::TabFocusReason);
    QTest::keyClick(alta, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Control(v, "txtPlanta"));
    EXPECT_EQ(v.Ctl<forms::TelvarBox>("txtPlanta")->selectedText(), "0");
    QTest::keyClicks(QApplication::focusWidget(), "2");
    EXPECT_EQ(Texto(v, "txtPlanta"), "2");
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
}

// UF asks for the missing entries before the duplicate; UC and SC the other way round.
TEST_F(Filas, OrdenDelAceptar) {
  struct Caso {
    QString hoja, primero;
  } casos[] = {{"UF", "Debe completar el dato \"Cubierta\"."},
               {"UC", "Ya Existen Datos Cargados de la UC-Planta-Polígono"},
               {"SC", "Ya Existen Datos Cargados de la Planta"}};
  Procedimiento("3AB");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hoja.toStdString());
    FilaHoja(c.hoja, 1, c.hoja == "UF" ? "3" : "A", "00", "01", 1);
    ASSERT_TRUE(Abrir(c.hoja, [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      if (c.hoja == "UC") Escribir(Control(v, "txtNroUC"), "A");
      Escribir(Control(v, "txtPlanta"), "00");
      if (c.hoja != "SC") Escribir(Control(v, "txtPoligonos"), "01");
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(), QStringList{c.primero});
      EXPECT_EQ(Modo(v), Alta);
      Boton(v, "cmdMant(5)");
      Boton(v, "cmdMant(3)");
    }));
    EXPECT_EQ(Contar("Planilla" + c.hoja), 1);
  }
}

TEST_F(Filas, BajaYCancelarSoloDeEstaHoja) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  FilaHoja("UF", 2, "3", "01", "01", 5);
  for (const char* h : {"UF", "UC"}) {
    SubFila("PlanillaSpEn", 2, 1, h, 2.0);
    SubFila("PlanillaSpRa", 3, 1, h, 1.0);  // left by an abandoned addition of ordinal 3
  }
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    ClicCelda(v, 4, 3);
    EXPECT_EQ(Texto(v, "txtPlanta"), "01");
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("PlanillaUF"), 2);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar la Información de la Unidad Funcional ?",
                                      "Confirma Eliminar la Información de la Unidad Funcional ?"}));
    Boton(v, "cmdMant(0)");
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanillaUF"), 1);
  EXPECT_EQ(Valor("Select pla_TotUF From PlanillaUF Where Id_Ordinal=1").toDouble(), 10.0);
  EXPECT_EQ(Contar("PlanillaSpEn", "Id_Planilla='UF'"), 0);
  EXPECT_EQ(Contar("PlanillaSpEn", "Id_Planilla='UC'"), 1);
  // Ordinal 3 was the new row's again after the delete of 2: its UF sub-rows went with the cancel.
  EXPECT_EQ(Contar("PlanillaSpRa", "Id_Planilla='UF'"), 1);
  EXPECT_EQ(Contar("PlanillaSpRa", "Id_Planilla='UC'"), 1);
}

// A write the database refuses: shown once, nothing stored, the addition open
// with what was typed.
TEST_F(Filas, EscrituraRechazada) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  Nativo("CREATE TRIGGER f BEFORE UPDATE OF pla_TotUF ON PlanillaUF BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Linea(v, {"txtPlanta", "01", "txtPoligonos", "02", "txtSupCub", "7", "txtSupSemi", "0", "txtSupDescu", "0",
              "txtBalcon", "0", "txtSupEpInt", "0", "txtSupEsInt", "0", "txtSupRaInt", "0"});
    Combos(v);
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    const QStringList cuadros = Cuadros();
    ASSERT_EQ(cuadros.size(), 1);
    EXPECT_TRUE(cuadros[0].contains("disco lleno")) << cuadros[0].toStdString();
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtSupCub"), "7,00");
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanillaUF"), 1);
  EXPECT_EQ(Valor("Select pla_TotUF From PlanillaUF").toDouble(), 10.0);
}

// A designation moved from A to B: both units get their totals again.
TEST_F(Filas, UnidadComplementariaCambiada) {
  Procedimiento("3AB");
  FilaHoja("UC", 1, "A", "00", "01", 10);
  FilaHoja("UC", 2, "A", "01", "01", 4);
  FilaHoja("UC", 3, "B", "00", "02", 1);
  Ejecutar("Update PlanillaUC Set pla_TotUC=14 Where pla_NroUC='A'");
  Ejecutar("Update PlanillaUC Set pla_TotUC=1 Where pla_NroUC='B'");
  ASSERT_TRUE(Abrir("UC", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");  // the first row: A, 00, 01
    Escribir(Control(v, "txtNroUC"), "c");
    Guion().Responder(vbOK);
    Salir(v, "txtPlanta");
    EXPECT_EQ(Cuadros(), QStringList{"La Unidad Complementaria debe encontrarse en la cadena <AB>"});
    EXPECT_EQ(Texto(v, "txtNroUC"), "");
    Escribir(Control(v, "txtNroUC"), "b");
    Salir(v, "txtPlanta");
    EXPECT_EQ(Texto(v, "txtNroUC"), "B");
    Combos(v, "Cochera", "Construida");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_TotUC From PlanillaUC Where Id_Ordinal=2").toDouble(), 4.0);
  EXPECT_EQ(Contar("PlanillaUC", "pla_NroUC='B' And pla_TotUC=11 And Id_DestinoUC=4"), 2);
}

}  // namespace
}  // namespace kvx::sections::phsheets
