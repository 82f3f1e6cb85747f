// Form 915 driven as a user drives it: from the navigator's accession node,
// through the dated rows and the characteristics by rubro, with the boxes
// answered through the dialog script, checking what lands in the database
// and in the transfer package.

#include <QApplication>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "platform/format/Formato.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Dasmor.h"
#include "sections/Cadena.h"
#include "sections/forms911/Rurales.h"
#include "sections/forms911/tests/EntornoRural.h"

namespace kvx::sections::forms911 {
namespace {

using namespace kvx::forms;

// Worked out once, when the program's statics are initialised, and already in the screen's date
// format, so it can be compared as text both with the box txtData and with the end of the window's
// caption.
const QString kAyer = format::FechaPantalla(QDate::currentDate().addDays(-1));

// Adds to the shared environment the gestures peculiar to form 915. The static helpers receive the
// open window and find a grid row by the name of its characteristic, never by position, so a test
// doesn't depend on the order in which dbgCarac lists them.
class Formulario915 : public EntornoRural {
 protected:
  void SetUp() override {
    EntornoRural::SetUp();
    Preparar({"915"});
  }
  // The list: the form's row, Siguiente; back from the chain, the form's
  // state, Anterior.
  void ElegirFormulario(const QString& formu, const QString& estadoAlVolver) {
    EntornoRural::ElegirFormulario(formu, true, estadoAlVolver);
  }
  // Types `teclas` into the percentage cell of the characteristic `caracter`
  // and closes the cell with Enter, as a user does.
  static void Porcentaje(Ventana& v, const QString& caracter, const QString& teclas) {
    // `teclas` must hold at least one character, since the first is sent apart from the rest.
    // Column 1 is the percentage, the same column that Celda reads back.
    auto* g = v.Ctl<GrillaDatos>("dbgCarac");
    g->SetRow(FilaCon(v, "dbgCarac", caracter));
    g->SetCol(1);
    g->Vista()->setFocus();
    // The first key goes to the grid's view and opens the editor; the others go to that editor.
    // With "5.5", the view gets "5" and the editor gets ".5".
    QTest::keyClick(g->Vista(), teclas[0].toLatin1());
    QWidget* ed = g->Editor();
    // An ASSERT leaves only this helper, not the test that called it. It keeps the remaining keys
    // from being sent to a null widget.
    ASSERT_NE(ed, nullptr) << teclas.toStdString();
    QTest::keyClicks(ed, teclas.mid(1));
    QTest::keyClick(ed, Qt::Key_Return);
    // Delivers the events that Enter left posted, so the caller reads the cell and the boxes after
    // the edit has been dealt with.
    QCoreApplication::processEvents();
  }
  static QString Celda(Ventana& v, const QString& caracter) {
    return v.Ctl<GrillaDatos>("dbgCarac")->Texto(FilaCon(v, "dbgCarac", caracter), 1);
  }
  // Mod, the percentages, the destination and surface, Acep.
  static void Rubro(Ventana& v, int opcion, const QString& caracter, const QString& porcentaje, const QString& destino,
                    const QString& superficie) {
    // The rubro has to be chosen before Mod, because its frame is disabled while modifying, and
    // the percentages can be typed only after it. Nothing is checked here: whether the save went
    // through is for the caller to verify.
    Clic(v.Buscar(QString("opRubro(%1)").arg(opcion)));
    Boton(v, "cmdMant(1)");
    Porcentaje(v, caracter, porcentaje);
    Elegir(v.Buscar("cboDestino"), destino);
    Escribir(v.Buscar("txtSuperficie"), superficie);
    Boton(v, "cmdMant(4)");
  }
  static void NuevaFila(Ventana& v) {
    Boton(v, "cmdMant(0)");
    // Form 915 is dated the day before today, and the date is not typed.
    EXPECT_EQ(v.Ctl<Dasmor>("txtData")->Text(), kAyer);
    EXPECT_FALSE(v.Buscar("txtData")->isEnabled());
    // Acep is cmdMant(3) in this window, whereas in frmCaracteristicas915 it is cmdMant(4), with
    // cmdMant(5) as Canc.
    Boton(v, "cmdMant(3)");
  }
  QString Estado() { return EntornoRural::Estado("915"); }
  // Prepares rows numbered 1 to n without going through the window, each with its own date:
  // Datas(2) gives 1 and 2 March 2020. The number is also the day of the month, so n can't go past
  // 31.
  void Datas(int n) {
    for (int i = 1; i <= n; ++i) Datada("915", i, QDate(2020, 3, i));
  }
};

// The chain goes list, row 1, list, row 3, end. Row 2 is created but never gets a percentage, and
// the form must still come back as Cargada.
TEST_F(Formulario915, TresFilasDatadasDePuntaAPunta) {
  ElegirFormulario("915", "Cargada");
  En("frmDDJJsDatas", [this](Ventana& v) {
    EXPECT_EQ(v.Caption(), QString::fromUtf8("Generación de Accesión Legal - Formulario 915"));
    EXPECT_EQ(static_cast<frmDDJJsDatas&>(v).vml_Modo, ConsultaVacia);
    for (int i = 0; i < 3; ++i) NuevaFila(v);
    // Only the date is given to these rows, so the surfaces must be stored as 0 and the antecedent
    // as a single space. A null in any of them would not match the condition and the count would
    // drop below 3.
    EXPECT_EQ(Contar("FormuDatas", "frm_Formu='915' And frm_SupCub=0 And frm_SupSemi=0 And frm_Antece=' '"), 3);
    EXPECT_EQ(Valor("Select Max(Id_Ordinal) From FormuDatas").toLongLong(), 3);
    // The characteristics open for the row selected in the list, and three rows have just been
    // added, so row 1 is selected explicitly.
    v.Ctl<GrillaDatos>("dbgDatas")->SetRow(FilaCon(v, "dbgDatas", "1"));
    Boton(v, "cmdSiguiente");
  });
  En("frmCaracteristicas915", [this](Ventana& v) {
    EXPECT_TRUE(v.Caption().endsWith(" - Data:" + kAyer)) << v.Caption().toStdString();
    EXPECT_TRUE(v.Ctl<QRadioButton>("opRubro(0)")->isChecked());
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgCarac")->FilasVisibles(), 7);  // the characteristics of rubro a
    Boton(v, "cmdMant(1)");
    // The point becomes a comma; a letter acts as a backspace.
    Porcentaje(v, "Estructura", "5.5");
    EXPECT_EQ(Celda(v, "Estructura"), "5,5");
    // Traced: "4" opens the editor, "5" makes it "45", and the "x" takes the 5 away, leaving "4".
    Porcentaje(v, "Techos", "45x");
    EXPECT_EQ(Celda(v, "Techos"), "4");
    // The answer is queued before the click, because the box opens while the click is being
    // handled and would otherwise wait for a user. Cuadros then gives just the boxes raised since
    // it was last read: the second check below expects only the second message.
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{"Seleccione un Destino"});
    Elegir(v.Buscar("cboDestino"), "Vivienda");
    // A surface of 0 is refused just as a missing destination is. A refusal leaves the window in
    // Modificacion with the earlier entries in place, so the third attempt only has to type the
    // surface again.
    Escribir(v.Buscar("txtSuperficie"), "0");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{"Ingrese una Superficie a Justipreciar"});
    EXPECT_EQ(static_cast<frmCaracteristicas915&>(v).vml_Modo, Modificacion);
    Escribir(v.Buscar("txtSuperficie"), "120");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(static_cast<frmCaracteristicas915&>(v).vml_Modo, Consulta);
    // Rubro b on the same row; choosing a again shows what a stored.
    Rubro(v, 1, "Techos", "100", "Vivienda", "80");
    Clic(v.Buscar("opRubro(0)"));
    // The cell showed "5,5" while it was being edited, but the percentage is kept as a whole
    // number, so it comes back as 6. The count on FormuCarac915 at the end looks for that same 6.
    EXPECT_EQ(Celda(v, "Estructura"), "6");
    EXPECT_EQ(forms::Caption(v.Buscar("txtSuperficie")), "120");  // a whole-number box: no decimals of its own
    Boton(v, "cmdCerrar");
  });
  En("frmDDJJsDatas", [](Ventana& v) {
    // Back on the row just finished.
    EXPECT_EQ(v.Ctl<ControlDatos>("dtaDatas")->AbsolutePosition(), 0);
    // Skips row 2 by selecting row 3, which shows that the chain follows the selection rather than
    // the next number.
    v.Ctl<GrillaDatos>("dbgDatas")->SetRow(FilaCon(v, "dbgDatas", "3"));
    Boton(v, "cmdSiguiente");
  });
  En("frmCaracteristicas915", [this](Ventana& v) {
    EXPECT_EQ(Celda(v, "Estructura"), "0");
    // Row 3 has no percentage yet, so closing raises a box and leaves the window open. That is why
    // the same block can go on to fill rubro a and close again.
    Guion().Responder(vbOK);
    Boton(v, "cmdCerrar");
    EXPECT_EQ(Cuadros(),
              QStringList{QString::fromUtf8("Debe Seleccionar ingresar el Porcentaje de Ejecución de Alguna Característica")});
    Rubro(v, 0, "Pisos", "30", "Vivienda", "15");
    Boton(v, "cmdCerrar");  // the last row: the chain ends
  });
  // The mark is read on both sides of AbrirAccesiones: it is still "vacio" when the chain ends and
  // must be "lleno" once the node has been opened and the form is Cargada.
  EXPECT_EQ(Marca("acce"), "vacio");
  AbrirAccesiones();
  EXPECT_EQ(Estado(), "Cargada");
  EXPECT_FALSE(EstaCargada<frmDDJJsDatas>());
  EXPECT_FALSE(EstaCargada<frmCaracteristicas915>());
  // Estructura is stored as characteristic 1 and Techos as 3. The values are those left after the
  // edits: 6 from "5.5" and 4 from "45x".
  EXPECT_EQ(Contar("FormuCarac915", "Id_Ordinal=1 And frm_Rubro='a' And Id_Caracter=1 And frm_Porcen=6"), 1);
  EXPECT_EQ(Contar("FormuCarac915", "Id_Ordinal=1 And frm_Rubro='a' And Id_Caracter=3 And frm_Porcen=4"), 1);
  EXPECT_EQ(Contar("FormuCarac915", "Id_Ordinal=1 And frm_Rubro='b' And Id_Caracter=3 And frm_Porcen=100"), 1);
  // The grid lists seven characteristics for rubro a, but only Pisos was given a percentage, so a
  // single row is expected: those left at 0 are not stored.
  EXPECT_EQ(Contar("FormuCarac915", "Id_Ordinal=3"), 1);
  // One destination row for each rubro saved: a and b on row 1 make 2.
  EXPECT_EQ(Contar("FormuDest915", "Id_Ordinal=1"), 2);
  EXPECT_EQ(Valor("Select frm_SupJusti From FormuDest915 Where Id_Ordinal=1 And frm_Rubro='a'").toDouble(), 120.0);
  EXPECT_EQ(Valor("Select Id_Destino From FormuDest915 Where Id_Ordinal=3").toLongLong(), 9151);
  EXPECT_EQ(Marca("acce"), "lleno");
}

TEST_F(Formulario915, PorcentajesFueraDeRangoSeRechazan) {
  Datas(1);
  struct Caso {
    const char* teclas;
    const char* celda;   // what the cell shows after the edit
    // The cases run in order within one edit, so a refused value leaves here what the last
    // accepted one stored. After "100", typing "101" puts "0" in the cell while Temp915 still
    // holds 100; "7" then replaces it.
    long guardado;       // what the scratch row holds
    bool aviso;
  };
  // "1000" is refused by its value, not passed by its first three characters.
  const Caso casos[] = {{"100", "100", 100, false}, {"101", "0", 100, true}, {"1000", "0", 100, true},
                        {"7", "7", 7, false}};
  ElegirFormulario("915", "No_Cargada");
  En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmCaracteristicas915", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    for (const Caso& c : casos) {
      if (c.aviso) Guion().Responder(vbOK);
      Porcentaje(v, "Estructura", c.teclas);
      EXPECT_EQ(Cuadros(), c.aviso ? QStringList{QString::fromUtf8("Ingrese un Porcentaje Válido")} : QStringList{})
          << c.teclas;
      EXPECT_EQ(Celda(v, "Estructura"), c.celda) << c.teclas;
      // Read while the edit is still open: an accepted percentage reaches Temp915 as soon as its
      // cell is closed, well before Acep.
      EXPECT_EQ(Valor("Select tmp_Porcen From Temp915 Where Id_Caracter=1").toLongLong(), c.guardado) << c.teclas;
    }
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  // The edit ended with Canc, so even the accepted 100 and 7 must stay out of the final table.
  EXPECT_EQ(Contar("FormuCarac915"), 0);
  EXPECT_LE(Valor("Select Max(frm_Porcen) From FormuCarac915").toLongLong(), 100);
}

// The percentages are typed only while modifying, and the rubro is chosen
// only while browsing: Mod swaps the two, Canc and Acep swap them back.
TEST_F(Formulario915, ModificarCambiaLaGrillaPorLosRubros) {
  Datas(1);
  ElegirFormulario("915", "No_Cargada");
  En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmCaracteristicas915", [](Ventana& v) {
    // The pair is the grid first and the rubros' frame second. Comparing both at once also catches
    // a moment in which the two are enabled, or disabled, together.
    auto habilitados = [&v] {
      return std::make_pair(v.Buscar("dbgCarac")->isEnabled(), v.Buscar("fraRubros")->isEnabled());
    };
    const auto navegando = std::make_pair(false, true), editando = std::make_pair(true, false);
    EXPECT_EQ(habilitados(), navegando);
    Boton(v, "cmdMant(1)");
    EXPECT_EQ(habilitados(), editando);
    // Canc and Acep are tried separately: first an edit abandoned without changes, then a whole
    // save through Rubro.
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(habilitados(), navegando);
    Rubro(v, 0, "Estructura", "30", "Vivienda", "50");
    EXPECT_EQ(habilitados(), navegando);
    EXPECT_EQ(static_cast<frmCaracteristicas915&>(v).vml_Modo, Consulta);
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  EXPECT_EQ(Contar("FormuDest915", "frm_Rubro='a' And frm_SupJusti=50"), 1);
  EXPECT_TRUE(Cuadros().isEmpty());
}

// The surface to appraise takes the decimals of its design: a typed comma
// keeps its meaning, in what is stored and in what is shown again.
TEST_F(Formulario915, LaSuperficieTecleadaConDecimalesSeGuardaTalCual) {
  Datas(1);
  ElegirFormulario("915", "No_Cargada");
  En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmCaracteristicas915", [](Ventana& v) {
    // Typed with both decimals: if the comma were dropped, "80,00" would be stored as 8000 instead
    // of 80.
    Rubro(v, 0, "Estructura", "30", "Vivienda", "80,00");
    EXPECT_EQ(forms::Caption(v.Buscar("txtSuperficie")), "80,00");
    Rubro(v, 1, "Techos", "100", "Vivienda", "0,5");
    // Rubro b is already the chosen one; it is clicked again so that the surface is asked for anew
    // before the box is read.
    Clic(v.Buscar("opRubro(1)"));
    EXPECT_EQ(forms::Caption(v.Buscar("txtSuperficie")), "0,5");
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  EXPECT_EQ(Valor("Select frm_SupJusti From FormuDest915 Where frm_Rubro='a'").toDouble(), 80.0);
  EXPECT_EQ(Valor("Select frm_SupJusti From FormuDest915 Where frm_Rubro='b'").toDouble(), 0.5);
  EXPECT_TRUE(Cuadros().isEmpty());
}

// A rubro saved again replaces its own percentages and destination row, and
// only its own: another rubro's and another dated row's stay.
TEST_F(Formulario915, GuardarUnRubroReemplazaSoloLoSuyo) {
  Datas(2);
  // The first pair is the one saved again. The other two differ from it in one thing each, the
  // rubro or the row, so a deletion that forgot either part of the key would be noticed.
  const std::pair<int, const char*> guardados[] = {{1, "a"}, {1, "b"}, {2, "a"}};  // row, rubro
  for (const auto& [fila, rubro] : guardados) {
    // One list serves both inserts because their placeholders come in the same order: cuit, row
    // number, rubro.
    const QVariantList clave{prueba::kCuit, fila, rubro};
    Ejecutar("Insert Into FormuCarac915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_Rubro, "
             "frm_Porcen) Values (?, 7, 1, '915', ?, 2, ?, 40)",
             clave);
    Ejecutar("Insert Into FormuDest915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Rubro, frm_EstCons, "
             "Id_Destino, frm_SupJusti) Values (?, 7, 1, '915', ?, ?, 1, 1, 5)",
             clave);
  }
  ElegirFormulario("915", "No_Cargada");
  En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmCaracteristicas915", [](Ventana& v) {
    Rubro(v, 0, "Estructura", "30", "Vivienda", "50");
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  EXPECT_TRUE(Cuadros().isEmpty());
  // Two rows: Mampostería with its 40, loaded and written back unchanged, and Estructura with the
  // new 30.
  EXPECT_EQ(Contar("FormuCarac915", "Id_Ordinal=1 And frm_Rubro='a'"), 2);
  EXPECT_EQ(Contar("FormuCarac915", "Id_Ordinal=1 And frm_Rubro='a' And Id_Caracter=2 And frm_Porcen=40"), 1);
  // The surface went from 5 to 50 in a single row, so the old destination was replaced and not
  // joined by a second one.
  EXPECT_EQ(Contar("FormuDest915", "Id_Ordinal=1 And frm_Rubro='a'"), 1);
  EXPECT_EQ(Contar("FormuDest915", "Id_Ordinal=1 And frm_Rubro='a' And frm_SupJusti=50"), 1);
  for (const auto& [fila, rubro] : guardados) {
    // This is the rubro that was rewritten, checked above. The other two must keep their 40 and
    // their 5, exactly once each.
    if (fila == 1 && QString(rubro) == "a") continue;
    EXPECT_EQ(Contar("FormuCarac915", "Id_Ordinal=? And frm_Rubro=? And frm_Porcen=40", {fila, rubro}), 1) << fila << rubro;
    EXPECT_EQ(Contar("FormuDest915", "Id_Ordinal=? And frm_Rubro=? And frm_SupJusti=5", {fila, rubro}), 1) << fila << rubro;
  }
}

TEST_F(Formulario915, UnaEscrituraFallidaDejaLoGuardado) {
  Datas(1);
  // The percentage that must survive: 40 for characteristic 2, which the window shows as
  // Mampostería.
  Ejecutar("Insert Into FormuCarac915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_Rubro, "
           "frm_Porcen) Values (?, 7, 1, '915', 1, 2, 'a', 40)",
           {prueba::kCuit});
  // The destination row is written after the percentages were deleted and
  // written again: its failure must undo them.
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON FormuDest915 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  ElegirFormulario("915", "No_Cargada");
  En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmCaracteristicas915", [this](Ventana& v) {
    EXPECT_EQ(Celda(v, "Mampostería"), "40");
    Boton(v, "cmdMant(1)");
    // Both kinds of change are made, one percentage set to 0 and another one new, so that a save
    // undone only in part would show in the final counts.
    Porcentaje(v, "Mampostería", "0");
    Porcentaje(v, "Estructura", "20");
    Elegir(v.Buscar("cboDestino"), "Vivienda");
    Escribir(v.Buscar("txtSuperficie"), "50");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    const QStringList c = Cuadros();
    // Leaves the block before c[0] is read from an empty list.
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("disco lleno")) << c[0].toStdString();
    // Still editing, with what was typed.
    EXPECT_EQ(static_cast<frmCaracteristicas915&>(v).vml_Modo, Modificacion);
    EXPECT_EQ(Celda(v, "Estructura"), "20");
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  // A count of 1 proves that the new Estructura was undone, and the 40 that the deletion of
  // Mampostería was undone too.
  EXPECT_EQ(Contar("FormuCarac915"), 1);
  EXPECT_EQ(Contar("FormuCarac915", "Id_Caracter=2 And frm_Porcen=40"), 1);
}

TEST_F(Formulario915, EliminarBorraLoQueCuelgaDeLaFila) {
  Datas(2);
  for (int ord : {1, 2}) {
    Ejecutar("Insert Into FormuCarac915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_Rubro, "
             "frm_Porcen) Values (?, 7, 1, '915', ?, 1, 'a', 10)",
             {prueba::kCuit, ord});
    Ejecutar("Insert Into FormuDest915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Rubro, frm_EstCons, "
             "Id_Destino, frm_SupJusti) Values (?, 7, 1, '915', ?, 'a', 1, 1, 5)",
             {prueba::kCuit, ord});
    // A sketch is tied to its row by text, the form and the row number joined by a hyphen, such as
    // "915-2", and not by Id_Ordinal. Deleting a row therefore has to build that text to find it.
    Ejecutar("Insert Into Croquis (Cuit, Id_Tramite, cro_Formu, cro_NroPoligono) Values (?, 7, ?, 1)",
             {prueba::kCuit, QString("915-%1").arg(ord)});
  }
  // Starts from Cargada so that both outcomes can be seen: the state stays while one row is left
  // and falls to No_Cargada once the last one is deleted.
  Ejecutar("Update Formularios Set frm_Estado='Cargada' Where frm_Formu='915'");
  ElegirFormulario("915", "No_Cargada");
  En("frmDDJJsDatas", [this](Ventana& v) {
    v.Ctl<GrillaDatos>("dbgDatas")->SetRow(FilaCon(v, "dbgDatas", "2"));
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Data Seleccionada ?"});
    EXPECT_EQ(Contar("FormuCarac915"), 1);
    EXPECT_EQ(Contar("FormuDest915", "Id_Ordinal=1"), 1);
    EXPECT_EQ(Contar("Croquis", "cro_Formu='915-1'"), 1);
    EXPECT_EQ(Contar("Croquis", "cro_Formu='915-2'"), 0);
    EXPECT_EQ(Estado(), "Cargada");  // one row left
    // The next row takes the largest number + 1.
    NuevaFila(v);
    // Row 2 was deleted and the largest number left is 1, so the new row is 2 again. Since the
    // number is reused, anything still stored under the old row 2 would now belong to the new one.
    EXPECT_EQ(Valor("Select Max(Id_Ordinal) From FormuDatas").toLongLong(), 2);
    for (const char* n : {"1", "2"}) {
      v.Ctl<GrillaDatos>("dbgDatas")->SetRow(FilaCon(v, "dbgDatas", n));
      Guion().Responder(vbYes);
      Boton(v, "cmdMant(2)");
    }
    EXPECT_EQ(static_cast<frmDDJJsDatas&>(v).vml_Modo, ConsultaVacia);
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  // Counts can't be negative, so a sum of 0 means that each of the four tables is empty.
  EXPECT_EQ(Contar("FormuDatas") + Contar("FormuCarac915") + Contar("FormuDest915") + Contar("Croquis"), 0);
  EXPECT_EQ(Estado(), "No_Cargada");
}

TEST_F(Formulario915, LasFilasLleganAlPaquete) {
  Datas(1);
  // The rows are put straight into the tables, with no window opened, so this test depends only on
  // how the package is built.
  Ejecutar("Update Formularios Set frm_Estado='Cargada' Where frm_Formu='915'");
  Ejecutar("Insert Into FormuCarac915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_Rubro, "
           "frm_Porcen) Values (?, 7, 1, '915', 1, 1, 'a', 60)",
           {prueba::kCuit});
  Ejecutar("Insert Into FormuDest915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Rubro, frm_EstCons, "
           "Id_Destino, frm_SupJusti) Values (?, 7, 1, '915', 1, 'a', 2, 9151, 35.5)",
           {prueba::kCuit});
  const QDomDocument doc = Paquete();
  const QDomElement r = doc.elementsByTagName("rubro915").item(0).toElement();
  // Stops the test if the element is missing; otherwise each check below would fail on an empty
  // text and hide the cause.
  ASSERT_FALSE(r.isNull());
  // Lowered before comparing, so the package may carry the rubro's letter in either case.
  EXPECT_EQ(r.firstChildElement("tipo").text().toLower(), "a");
  // The value comes from frm_EstCons, given as 2 so that it can't be confused with the 1 of the
  // row, the characteristic and Id_OrdPpal.
  EXPECT_EQ(r.firstChildElement("estado").text(), "2");
  const QDomElement c = doc.elementsByTagName("caracteristica915").item(0).toElement();
  ASSERT_FALSE(c.isNull());
  EXPECT_EQ(c.firstChildElement("codigoCaracteristica").text(), "1");
  EXPECT_EQ(c.firstChildElement("porcentaje").text(), "60");
}

}  // namespace
}  // namespace kvx::sections::forms911
