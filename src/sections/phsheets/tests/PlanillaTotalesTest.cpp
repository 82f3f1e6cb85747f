// The totals of a row as the user sees them in the edit line and as they are
// stored: exact in hundredths, the sheet's mask, blanks to "0", the external
// metres included, and the common-surface floor rule.

#include "AyudaPlanillas.h"

namespace kvx::sections::phsheets {
namespace {

using Totales = PruebaPlanilla;

const QStringList kSuperficiesUF{"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon",
                                 "txtSupEpInt", "txtSupEsInt", "txtSupRaInt"};

TEST_F(Totales, TablaDeTotales) {
  struct Caso {
    const char* que;
    QString hoja;
    bool modificar;          // the stored row 1 (with sub-rows of 2 and 1,25) instead of a new one
    QStringList valores;     // the surfaces in the line's order (SC: then free space, walls)
    QString superpVista, totalVista;
    double superp, total;
  } casos[] = {
      {"el ejemplo de las superficies comunes", "SC", true, {"10", "5", "2", "1", "3", "1", "0", "4", "0,5"},
       "7,25", "29,75", 7.25, 29.75},
      {"0,1 + 0,2", "SC", false, {"0,1", "0,2", "", "", "", "", "", "", ""}, "0,00", "0,30", 0, 0.3},
      {"UF sin cero delante", "UF", false, {"0,5", "", "", "", "", "", ""}, ",00", ",50", 0, 0.5},
      {"UC con cero delante", "UC", false, {"0,5", "", "", "", "", "", ""}, "0,00", "0,50", 0, 0.5},
      {"superpuestas internas", "UF", false, {"1", "", "", "", "0,25", "0,25", "0,5"}, "1,00", "2,00", 1, 2},
      {"más de un millón, entero", "UF", false, {"999999", "234567,89", "", "", "", "", ""}, ",00", "",
       0, 1234566.89},  // the nine-character box cannot show it whole
  };
  Procedimiento("3AB");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    for (const char* t : {"PlanillaUF", "PlanillaUC", "PlanillaSC", "PlanillaSpEn"}) Ejecutar(QString("Delete From ") + t);
    if (c.modificar) {
      FilaHoja(c.hoja, 1, "A", "00", "01", 0);
      SubFila("PlanillaSpEn", 1, 1, c.hoja, 2.0);
      SubFila("PlanillaSpEn", 1, 2, c.hoja, 1.25);
    }
    QStringList cajas = kSuperficiesUF;
    if (c.hoja == "SC") cajas << "txtTotLib" << "txtTotMT";
    const QString total = c.hoja == "SC" ? "txtTotal" : "txtTotPol";
    ASSERT_TRUE(Abrir(c.hoja, [&](Ventana& v) {
      Boton(v, c.modificar ? "cmdMant(1)" : "cmdMant(0)");
      if (!c.modificar) {
        if (c.hoja == "UC") Escribir(Control(v, "txtNroUC"), "A");
        Escribir(Control(v, "txtPlanta"), "00");
        if (c.hoja != "SC") Escribir(Control(v, "txtPoligonos"), "01");
      }
      for (int i = 0; i < cajas.size(); ++i) Escribir(Control(v, cajas[i]), c.valores[i]);
      Salir(v, "txtPlanta");
      Salir(v, "txtSupCub");
      Salir(v, "txtPlanta");  // leaving the covered surface recomputes in every sheet
      for (const QString& n : cajas) EXPECT_FALSE(Texto(v, n).isEmpty()) << n.toStdString();
      EXPECT_EQ(Texto(v, "txtTotSuperP"), c.superpVista);
      if (!c.totalVista.isEmpty()) { EXPECT_EQ(Texto(v, total), c.totalVista); }
      if (c.hoja != "SC") Combos(v);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Modo(v), Consulta);
      Boton(v, "cmdMant(3)");
    }));
    const QString col = c.hoja == "SC" ? "pla_Total" : "pla_TotPol";
    EXPECT_EQ(Valor("Select " + col + " From Planilla" + c.hoja + " Where Id_Ordinal=1").toDouble(), c.total);
    EXPECT_EQ(Valor("Select pla_SuperP From Planilla" + c.hoja + " Where Id_Ordinal=1").toDouble(), c.superp);
    if (c.hoja != "SC") {
      EXPECT_EQ(Valor("Select pla_Tot" + c.hoja + " From Planilla" + c.hoja + " Where Id_Ordinal=1").toDouble(), c.total);
    }
  }
}

// A modify that holds another floor while a sub-row is added: no stored total
// changes, neither of the row nor of the floor it names.
TEST_F(Totales, PlantaAjenaEnUnaModificacion) {
  Procedimiento();
  FilaHoja("SC", 1, "", "00", "", 10);
  FilaHoja("SC", 2, "", "01", "", 20);
  ASSERT_TRUE(Abrir("SC", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");  // floor 00
    Escribir(Control(v, "txtPlanta"), "01");
    NuevaSubFila(v, 0, "1", "1", "5");
    EXPECT_EQ(Modo(v), Modificacion);
    EXPECT_EQ(Texto(v, "txtPlanta"), "01");  // what was typed stays
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_Total From PlanillaSC Where Id_Ordinal=1").toDouble(), 10.0);
  EXPECT_EQ(Valor("Select pla_Total From PlanillaSC Where Id_Ordinal=2").toDouble(), 20.0);
  EXPECT_EQ(Contar("PlanillaSpEn", "Id_Ordinal=1 And Id_Planilla='SC' And pla_Metros=5"), 1);
}

// A modify whose sub-row changes the totals, then "Canc": the stored totals
// are the sum of the stored terms, not of the abandoned edit.
TEST_F(Totales, ModificacionCanceladaConSubFila) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  FilaHoja("UF", 2, "3", "01", "01", 4);
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtSupCub"), "100");
    Salir(v, "txtSupSemi");
    EXPECT_EQ(Texto(v, "txtTotPol"), "100,00");
    NuevaSubFila(v, 1, "2", "1", "1,5");
    EXPECT_EQ(Texto(v, "txtTotPol"), "101,50");  // the edit line with the new metres
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(Texto(v, "txtSupCub"), "10,00");
    EXPECT_EQ(Texto(v, "txtTotPol"), "11,50");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_TotPol From PlanillaUF Where Id_Ordinal=1").toDouble(), 11.5);
  EXPECT_EQ(Valor("Select pla_SuperP From PlanillaUF Where Id_Ordinal=1").toDouble(), 1.5);
  EXPECT_EQ(Contar("PlanillaUF", "pla_TotUF=15.5"), 2);
}

}  // namespace
}  // namespace kvx::sections::phsheets
