// How a user reaches the sheets: the three navigator nodes, whose marks follow
// the rows, the unit description's two buttons, and the procedure document
// of the transfer package, which carries the rows entered.

#include <QDomDocument>

#include "AyudaPlanillas.h"
#include "transfer/Documentos.h"

namespace kvx::sections::phsheets {
namespace {

using Accesos = PruebaPlanilla;

// Walks the slash-separated path, taking the first child of that name at each step, so a repeated
// element is read only in its first occurrence. A missing step yields a null element with empty
// text, and the caller's comparison then fails.
QDomElement Elemento(const QDomElement& desde, const QString& camino) {
  QDomElement e = desde;
  for (const QString& paso : camino.split(u'/')) e = e.firstChildElement(paso);
  return e;
}

// Takes each sheet from empty to full: deleting its only row must leave the node's mark at
// "vacio", and a stored row must turn it to "lleno" once the sheet has been opened and left.
TEST_F(Accesos, NodosYMarcas) {
  struct Caso {
    QString hoja, caption;
  } casos[] = {{"UF", "Planilla de Unidades Funcionales"},
               {"UC", "Planilla de Unidades Complementarias"},
               {"SC", "Planilla de Superficies Comunes"}};
  Procedimiento();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hoja.toStdString());
    EXPECT_EQ(Marca(NodoDe(c.hoja)), "vacio");
    FilaHoja(c.hoja, 1, "A", "00", "01", 1);
    ASSERT_TRUE(Abrir(c.hoja, [&](Ventana& v) {
      EXPECT_EQ(v.Caption(), c.caption);
      EXPECT_EQ(Modo(v), Consulta);
      // The answer is queued before the press, because the delete asks for confirmation while the
      // button is still being handled.
      Guion().Responder(vbYes);
      Boton(v, "cmdMant(2)");
      EXPECT_EQ(Modo(v), ConsultaVacia);
      v.close();  // the close box unloads, as the exit does
    }));
    EXPECT_EQ(Marca(NodoDe(c.hoja)), "vacio");
    FilaHoja(c.hoja, 1, "A", "00", "01", 1);
    ASSERT_TRUE(Abrir(c.hoja, [&](Ventana& v) { Boton(v, "cmdMant(3)"); }));
    EXPECT_EQ(Marca(NodoDe(c.hoja)), "lleno");
  }
  // Reading the boxes also empties their list, which takes out the confirmations of the three
  // deletes.
  Cuadros();
}

TEST_F(Accesos, BotonesDeLaDescripcion) {
  Tramite(8, 3, 302);
  Parcela(1);
  ParcelaActual(1);
  vgs_SubparcNum = "4";  // what the parcel identification leaves for class 3 type 2
  Fila("DescripcionPH", 1, {"des_Pdo", 45, "des_Numero", 1, "des_Anio", 2000});
  QStringList abiertas;
  ASSERT_TRUE(AbrirNodo("dinm", [&](Ventana& d) {
    QApplication::setActiveWindow(&d);
    // Set before the buttons are pressed, since each press shows its sheet modally and returns
    // only once this handler has closed it. Only the functional units get a row, hence "Cargado"
    // on one button and "Vacío" on the other.
    Ventana::AlMostrarModal([&](Ventana& v) {
      abiertas << v.Caption();
      if (v.objectName() == "frmPlanillaUF") {
        QApplication::setActiveWindow(&v);
        Boton(v, "cmdMant(0)");
        // The parcel is stored here without a subparcel, so the "4" comes from vgs_SubparcNum.
        EXPECT_EQ(Texto(v, "txtNroUF"), "4");
        Linea(v, {"txtPlanta", "00", "txtPoligonos", "01", "txtSupCub", "30", "txtSupSemi", "0", "txtSupDescu", "0",
                  "txtBalcon", "0", "txtSupEpInt", "0", "txtSupEsInt", "0", "txtSupRaInt", "0"});
        Combos(v);
        Boton(v, "cmdMant(4)");
      }
      Boton(v, "cmdMant(3)");
    });
    Boton(d, "cmdUF");
    Boton(d, "cmdUC");
    EXPECT_EQ(Caption(Control(d, "cmdUF")), "Planilla de Unidades Funcionales (Cargado)");
    EXPECT_EQ(Caption(Control(d, "cmdUC")), "Planilla de Unidades Complementarias (Vacío)");
    Ventana::AlMostrarModal({});
    Boton(d, "cmdMant(3)");
  }));
  EXPECT_EQ(abiertas, (QStringList{"Planilla de Unidades Funcionales", "Planilla de Unidades Complementarias"}));
  EXPECT_EQ(Contar("PlanillaUF", "pla_NroUF='4' And pla_TotUF=30"), 1);
}

TEST_F(Accesos, DocumentoDelTramite) {
  Procedimiento("3AB");
  // Adds one row to whichever sheet is open; the lookups by control name enter only what that
  // sheet has. A failed ASSERT leaves just this lambda, and the caller goes on.
  auto linea = [&](Ventana& v, const QStringList& clave) {
    Boton(v, "cmdMant(0)");
    Linea(v, clave);
    for (const char* n : {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon", "txtSupEpInt", "txtSupEsInt",
                          "txtSupRaInt"})
      Escribir(Control(v, n), QString(n) == "txtSupCub" ? "52,75" : "0");
    if (v.Buscar("txtTotLib")) Linea(v, {"txtTotLib", "1", "txtTotMT", "0"});
    if (v.Buscar("cboDestino")) Combos(v, "Oficina", "Construida");
    Boton(v, "cmdMant(4)");
    ASSERT_EQ(Modo(v), Consulta);
  };
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    linea(v, {"txtPlanta", "00", "txtPoligonos", "01"});
    // The sub-row is added after its row is accepted, so the stored totals must be rewritten to
    // include its 2,5.
    NuevaSubFila(v, 0, "1", "02", "2,5");
    Boton(v, "cmdMant(3)");
  }));
  ASSERT_TRUE(Abrir("UC", [&](Ventana& v) {
    linea(v, {"txtNroUC", "a", "txtPlanta", "00", "txtPoligonos", "03"});
    Boton(v, "cmdMant(3)");
  }));
  ASSERT_TRUE(Abrir("SC", [&](Ventana& v) {
    linea(v, {"txtPlanta", "00"});
    Boton(v, "cmdMant(3)");
  }));
  QDomDocument doc;
  ASSERT_TRUE(transfer::ConstruirDocumentoTramite(*vgo_Base, doc, prueba::kCuit, vgl_IdTramite, "KVX-45-1001"));
  const QDomElement sub = Elemento(doc.documentElement(), "subtramites/subtramite");
  const QDomElement uf = Elemento(sub, "planillaUF/unidadFuncional");
  EXPECT_EQ(Elemento(uf, "nroUnidFunc").text(), "3");
  EXPECT_EQ(Elemento(uf, "poligono/nroPoligono").text(), "01");
  EXPECT_EQ(Elemento(uf, "poligono/destinoUF").text(), "3");
  // Written in ten-thousandths, padded to 13 digits: 52,75 + 2,5 = 55,25 gives 552500. The unit
  // has one polygon, so its total is the same.
  EXPECT_EQ(Elemento(uf, "poligono/totPoligonos").text(), "0000000552500");
  EXPECT_EQ(Elemento(uf, "poligono/totUnidFunciolaes").text(), "0000000552500");
  EXPECT_EQ(Elemento(uf, "poligono/superfSuperpuestas/entrepisos/extM2").text(), "0000000025000");
  EXPECT_EQ(Elemento(sub, "planillaUC/unidadComplementaria/nroUnidCompl").text(), "A");
  EXPECT_EQ(Elemento(sub, "planillaSC/superficiesComunes/plantas/nroPlanta").text(), "00");
  // The common sheet adds the 1 typed in txtTotLib: 52,75 + 1 = 53,75.
  EXPECT_EQ(Elemento(sub, "planillaSC/superficiesComunes/plantas/totalPlanta").text(), "0000000537500");
}

}  // namespace
}  // namespace kvx::sections::phsheets
