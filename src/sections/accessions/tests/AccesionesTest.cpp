// The accession wizard driven as a user drives it: from the navigator's
// node, through the rows window and its steps, with the boxes answered
// through the dialog script, checking what lands in the database.

#include <QApplication>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <deque>
#include <map>

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "sections/Cadena.h"
#include "sections/accessions/Ventanas.h"
#include "sections/prueba/Documento.h"
#include "sections/prueba/EntornoSeccion.h"
#include "platform/prueba/Teclas.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections::accessions {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;
using Gesto = std::function<void(Ventana&)>;

// Fixture for the wizard tests: procedure 7 with parcel 1 current and six forms still to be
// loaded. A test either queues window gestures with En and lets AbrirAccesiones play them, or
// creates one window with Instancia, shows it modeless and drives it directly. In the second style
// it first sets the globals the window works from, mainly vgs_Formu and vgo_Fila.
class Accesiones : public EntornoSeccion {
 protected:
  // The base set-up runs first because the calls after it write to the database it prepares. The
  // numbers matter elsewhere: many statements below carry Id_Tramite 7 and Id_OrdPpal 1 as
  // literals, and Estado reads the forms under ordinal 1, so changing them here breaks those
  // tests.
  void SetUp() override {
    EntornoSeccion::SetUp();
    Tramite(7, 1, 101);
    Parcela(1);
    ParcelaActual(1);
    for (const char* f : {"903", "904", "905", "906", "911", "916"})
      Fila("Formularios", 1, {"frm_Formu", f, "frm_Estado", "No_Cargada"});
  }
  // The modal hook is static and so outlives the fixture object. It is emptied before the base
  // tears down, so that gestures capturing a finished test's locals are not left behind for the
  // next one.
  void TearDown() override {
    Ventana::AlMostrarModal({});
    EntornoSeccion::TearDown();
  }

  // Opens the list from the navigator's node and runs the gestures queued.
  void AbrirAccesiones() { AbrirConGestos("acce"); }

  // Compares the exact text shown in the column and returns the zero-based position of the first
  // match. Rows that share a text cannot be told apart this way; pass another column for that.
  static int FilaCon(Ventana& v, const QString& grilla, const QString& texto, int col = 0) {
    auto* g = v.Ctl<GrillaDatos>(grilla);
    for (int i = 0; i < g->FilasVisibles(); ++i)
      if (g->Texto(i, col) == texto) return i;
    // ADD_FAILURE records the failure and lets the function go on to return -1. The ASSERT macros
    // return without a value, so they cannot be used in a function that returns int.
    ADD_FAILURE() << texto.toStdString() << " not in " << grilla.toStdString();
    return -1;
  }
  // A text that is not found reaches SetRow as -1 after the failure has been recorded, so the
  // gesture continues and may report further failures. The first one names the cause.
  static void ElegirFila(Ventana& v, const QString& grilla, const QString& texto, int col = 0) {
    v.Ctl<GrillaDatos>(grilla)->SetRow(FilaCon(v, grilla, texto, col));
  }
  // Sets the tick to the state asked for and does not toggle it, so ticking a ticked value changes
  // nothing. Passing false unticks. The text must match the list entry exactly, accents included,
  // and the search stops at the first match.
  static void TildarValor(Ventana& v, const QString& texto, bool si = true) {
    auto* l = v.Ctl<ListaChequeo>("lstValores");
    for (int i = 0; i < l->ListCount(); ++i)
      if (l->List(i) == texto) {
        l->SetSelected(i, si);
        return;
      }
    // Reached when no entry matched, since a match returns from inside the loop.
    ADD_FAILURE() << "value " << texto.toStdString();
  }
  // In the rows window: Alta, the date, the surfaces, the destination, Acep.
  void NuevaFila(Ventana& v, const QString& fecha, const QString& cub, const QString& semi = QString()) {
    // The buttons' numbers differ between windows. In the rows window 0 is Alta, 1 Mod, 2 Elim, 3
    // Acep and 4 Canc. In the characteristics, recycling and installations steps 1 is Mod, 4
    // accepts and 5 cancels, so a sequence copied from one to the other would cancel where it
    // meant to accept.
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtData"), fecha);
    // An empty argument leaves the field untouched instead of typing an empty text into it. With
    // both surfaces left out, the Acep below raises the installations-only question, so the caller
    // must have queued its answer beforehand.
    if (!cub.isEmpty()) Escribir(v.Buscar("txtSuperficieCubierta"), cub);
    if (!semi.isEmpty()) Escribir(v.Buscar("txtSuperficieSemicubierta"), semi);
    Elegir(v.Buscar("cboDestino"), "Vivienda");
    Boton(v, "cmdMant(3)");
  }
  // A dated row of `formu` stored as the rows window stores it.
  void Data(const QString& formu, long ord, double cub, const QVariant& rec = QVariant()) {
    // The ordinal is also the day of February 2020, so row 1 is dated 01/02/2020 and row 2
    // 02/02/2020, and rows sorted by date keep the order of their ordinals. It must therefore stay
    // between 1 and 29. The destination follows the form: 903 gives 903 * 10 + 1 = 9031. The
    // procedure is whichever is current, not a fixed 7.
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_DatRec, frm_SupCub, "
             "frm_SupSemi, frm_Antece, Id_Destino) Values (?, ?, 1, ?, ?, ?, ?, ?, Null, 'N', ?)",
             {prueba::kCuit, qlonglong(vgl_IdTramite), formu, qlonglong(ord), QDate(2020, 2, ord), rec, cub,
              formu.toLongLong() * 10 + 1});
  }
  // Stands in for what the rows window hands on when a step is opened by itself. The subtitle's
  // date is fixed and agrees with row 1 of Data. The flags soloComplem, reciclado and carac10 are
  // left as they are, so a test that depends on one of them sets it after this call.
  void Contexto(const QString& formu, long ord) {
    vgs_Formu = formu;
    vgo_Fila.ordinal = ord;
    vgo_Fila.subtitulo = " - Data:01/02/2020";
  }
  // Looks under ordinal 1, where SetUp stores the forms. Forms kept for the whole procedure under
  // ordinal 0 are not found here, and the class 13 test reads the table itself for that reason.
  QString Estado(const QString& formu) {
    return Valor("Select frm_Estado From Formularios Where Id_Ordinal=1 And frm_Formu=?", {formu}).toString();
  }
  // The list runs the chain of `primero`, then the chain of `segundo`, and
  // is left.
  void DosCadenas(const QString& primero, const QString& segundo) {
    // Each Siguiente returns when the whole chain it started has ended, so the second row is
    // chosen after the first chain is over. Callers queue the chain windows of the first form and
    // then those of the second. The texts are captured by value because the gesture runs after
    // this function has returned.
    En("frmListaAccesiones", [primero, segundo](Ventana& v) {
      ElegirFila(v, "fgDDJJ", primero);
      Boton(v, "cmdSiguiente");
      ElegirFila(v, "fgDDJJ", segundo);
      Boton(v, "cmdSiguiente");
      Boton(v, "cmdAnterior");
    });
  }
  // A row's road up to its recycling marks: Siguiente on the row, one
  // structure value ticked and accepted, Siguiente; on the recycling step
  // `antes`, then Mod, Canc and Siguiente.
  void HastaElReciclado(Gesto antes = {}) {
    // This function queues three gestures and presses nothing itself, so its place among the other
    // En calls of a test decides when they run.
    En("frmDDJJ", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
    En("frmCaracteristicas", [](Ventana& v) {
      ElegirFila(v, "dbgCarac", "Estructura");
      Boton(v, "cmdMant(1)");
      // A structure value alone brings in no installations, so the recycling step that follows has
      // no further step to lead to and closes the row.
      TildarValor(v, QString::fromUtf8("Estructura - categoría A"));
      Boton(v, "cmdMant(4)");
      Boton(v, "cmdSiguiente");
    });
    // The gesture is copied into the lambda, since the parameter is gone by the time the window
    // appears.
    En("frmReciclado", [antes](Ventana& v) {
      // The default argument is an empty std::function, and calling one throws
      // std::bad_function_call, hence the test.
      if (antes) antes(v);
      // On a row without installations the step offers Finalizar in place of Siguiente. Entering
      // Mod and cancelling it makes Siguiente available for the last press.
      Boton(v, "cmdMant(1)");
      Boton(v, "cmdMant(5)");
      Boton(v, "cmdSiguiente");
    });
  }
};

// ---- the road of a new user ---------------------------------------------------

TEST_F(Accesiones, TresFilasDeUn903DePuntaAPunta) {
  // The gestures from here to the end of the loop are only queued; they run inside AbrirAccesiones
  // further down. The road is: list, three rows added, then characteristics, recycling and
  // installations for each row in turn, and back to this list gesture after its Siguiente.
  En("frmListaAccesiones", [](Ventana& v) {
    ElegirFila(v, "fgDDJJ", "903");
    Boton(v, "cmdSiguiente");
    // Back from the chain: the form is loaded and its row selected.
    auto* d = v.Ctl<ControlDatos>("dtaForm");
    // Read from the list's own data control, so this checks that the list was refreshed after the
    // chain and not merely that the table was updated.
    EXPECT_EQ(d->Recordset()->Value("frm_Formu").toString(), "903");
    EXPECT_EQ(d->Recordset()->Value("frm_Estado").toString(), "Cargada");
    Boton(v, "cmdAnterior");
  });
  En("frmDDJJ", [this](Ventana& v) {
    EXPECT_EQ(v.Caption(), QString::fromUtf8("Generación de Accesión Legal - Formulario 903"));
    // The gesture receives the base window type, and the mode is reached through the concrete one.
    // The form has no rows yet, which is the ConsultaVacia mode, and there is no row for Siguiente
    // to take forward.
    auto& w = static_cast<frmDDJJ&>(v);
    EXPECT_EQ(w.vml_Modo, ConsultaVacia);
    EXPECT_FALSE(v.Buscar("cmdSiguiente")->isVisible());
    // Dates are typed as digits alone, day, month and year: 01022020 is 1 February 2020. The days
    // 1, 2 and 3 match the ordinals the rows receive, which lets the loop below derive each
    // expected date from the row number.
    NuevaFila(v, "01022020", "120");
    NuevaFila(v, "02022020", "80", "10");
    NuevaFila(v, "03022020", "50");
    EXPECT_EQ(Contar("FormuDatas"), 3);
    // After a save the window stands on the row just stored, here the third, so the first has to
    // be chosen again for the chain to start from it.
    ElegirFila(v, "dbgDatas", "1");
    Boton(v, "cmdSiguiente");
  });
  // Row 1 leaves the rows window in the gesture above. For rows 2 and 3 the chain shows that
  // window again, already on the next row, so these need one more gesture; row 2 is expected at
  // the zero-based position 1.
  for (int fila = 1; fila <= 3; ++fila) {
    if (fila > 1)
      En("frmDDJJ", [fila](Ventana& v) {
        // The loop shows the next row current.
        EXPECT_EQ(v.Ctl<ControlDatos>("dtaDatas")->AbsolutePosition(), fila - 1);
        Boton(v, "cmdSiguiente");
      });
    En("frmCaracteristicas", [fila](Ventana& v) {
      // The subtitle carries the date of the row being worked on: for row 2 the caption must end
      // in " - Data:02/02/2020". A subtitle kept from the previous row would show here.
      EXPECT_TRUE(v.Caption().endsWith(QString(" - Data:0%1/02/2020").arg(fila))) << v.Caption().toStdString();
      // The bathrooms are characteristic 10, as the count at the end of the test shows. Having
      // them is what leads this row on to the installations step, and that step then refuses to
      // close without a bathroom count.
      ElegirFila(v, "dbgCarac", QString::fromUtf8("Baños"));
      Boton(v, "cmdMant(1)");
      TildarValor(v, QString::fromUtf8("Baños - categoría B"));
      Boton(v, "cmdMant(4)");
      Boton(v, "cmdSiguiente");
    });
    En("frmReciclado", [](Ventana& v) {
      // Visible at once, with no need of the Mod and Canc detour, because an installations step
      // follows.
      EXPECT_TRUE(v.Buscar("cmdSiguiente")->isVisible());
      Boton(v, "cmdSiguiente");
    });
    En("frmInstComplem", [fila](Ventana& v) {
      // Hidden for a row that came through the characteristics step. The next test sees the same
      // frame shown for an installations-only row.
      EXPECT_FALSE(v.Buscar("FraECIC")->isVisible());
      EXPECT_EQ(v.Ctl<Dasmor>("txtDataIC")->Text(), QString("0%1/02/2020").arg(fila));
      ElegirFila(v, "dbgCarac", QString::fromUtf8("Baño principal"));
      Boton(v, "cmdMant(1)");
      // This count becomes the entry with value 292 and quantity 1 that is looked for once per row
      // after the chain.
      Escribir(v.Buscar("txtCantidadIC"), "1");
      Boton(v, "cmdMant(4)");
      // The depth has to stay at 1 on the third row as on the first: one step gives way to the
      // next instead of opening it from within itself. The maximum checked at the end covers the
      // moments between these gestures.
      EXPECT_EQ(Cadena::Profundidad(), 1);
      // Closing the step finishes the row. After rows 1 and 2 the rows window returns on the
      // following one; after row 3 the chain ends and control goes back to the list's Siguiente.
      Boton(v, "cmdCerrar");
    });
  }
  // Taken before the run so that the change of the node's mark from "vacio" to "lleno" can be put
  // down to the wizard.
  EXPECT_EQ(Marca("acce"), "vacio");
  AbrirAccesiones();
  EXPECT_EQ(Estado("903"), "Cargada");
  EXPECT_EQ(Contar("FormuValores", "Id_Caracter=10"), 3);
  EXPECT_EQ(Contar("FormuValoresIC", "Id_Valor=292 And frm_Cantidad=1"), 3);
  EXPECT_EQ(Valor("Select frm_SupSemi From FormuDatas Where Id_Ordinal=2").toDouble(), 10.0);
  EXPECT_EQ(Valor("Select frm_Data From FormuValoresIC Where Id_Ordinal=3").toDate(), QDate(2020, 2, 3));
  EXPECT_EQ(Cadena::ProfundidadMaxima(), 1);
  // The step windows must be unloaded when the chain ends, not merely hidden, since a window left
  // loaded would carry its state into the next form.
  EXPECT_FALSE(EstaCargada<frmDDJJ>());
  EXPECT_FALSE(EstaCargada<frmReciclado>());
  EXPECT_EQ(Marca("acce"), "lleno");
}

// The "Destino" of a new row holds no choice: End chooses the last
// destination and Home the first, as the Windows combo does.
TEST_F(Accesiones, DestinoSinEleccionConInicioYFin) {
  // Set at the end of the rows gesture. A failed ASSERT inside a lambda leaves the lambda and not
  // the test, and a gesture that is not reached fails nothing by itself; this flag catches both.
  bool visto = false;
  En("frmListaAccesiones", [](Ventana& v) {
    ElegirFila(v, "fgDDJJ", "903");
    Boton(v, "cmdSiguiente");
    Boton(v, "cmdAnterior");
  });
  En("frmDDJJ", [&visto](Ventana& v) {
    // Keyboard focus exists only in an active window, so the window is activated and waited for
    // before any key is sent.
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    Boton(v, "cmdMant(0)");
    auto* destino = v.Ctl<ComboBox>("cboDestino");
    ASSERT_GT(destino->ListCount(), 1);
    // Each pair is a key and the index it must choose. With five destinations, for example, End
    // would have to give 4 and Home 0.
    for (const auto& [tecla, queda] : {std::pair{Qt::Key_End, destino->ListCount() - 1}, std::pair{Qt::Key_Home, 0}}) {
      // The choice is cleared before each key, otherwise Home would start from the entry End had
      // just chosen and the case of no choice would be tested once.
      destino->SetListIndex(-1);
      destino->setFocus(Qt::TabFocusReason);
      // The key goes to whichever widget holds the focus, as a real key press does, so it also
      // depends on setFocus having worked.
      QTest::keyClick(QApplication::focusWidget(), tecla);
      EXPECT_EQ(destino->ListIndex(), queda) << destino->Text().toStdString();
    }
    visto = true;
    // Alta is cancelled before leaving, so the window closes from its browsing mode and no row is
    // stored.
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  EXPECT_TRUE(visto);
}

TEST_F(Accesiones, AnteriorDesdeCadaPasoYSoloInstalaciones) {
  // Two chains from one list gesture. The first Siguiente covers the installations-only row down
  // to its closing. The second covers a row with surfaces that goes forward and back through the
  // steps and is abandoned with Anterior.
  En("frmListaAccesiones", [this](Ventana& v) {
    ElegirFila(v, "fgDDJJ", "903");
    Boton(v, "cmdSiguiente");  // the installations-only row, closed
    EXPECT_EQ(Estado("903"), "Cargada");
    Boton(v, "cmdSiguiente");  // a second row, walked back and forth
    Boton(v, "cmdAnterior");
  });
  En("frmDDJJ", [this](Ventana& v) {
    // Both surfaces empty: the installations-only question, answered Yes.
    Guion().Responder(vbYes);
    // The question appears inside the Acep click and waits for an answer, so the answer had to be
    // in the script before this call.
    NuevaFila(v, "05032021", "");
    EXPECT_EQ(Valor("Select frm_SupCub From FormuDatas").toDouble(), 0.0);
    Boton(v, "cmdSiguiente");
  });
  En("frmInstComplem", [](Ventana& v) {
    EXPECT_TRUE(v.Buscar("FraECIC")->isVisible());
    EXPECT_EQ(v.Ctl<Dasmor>("txtDataIC")->Text(), "05/03/2021");
    // An installations-only row skips characteristics and recycling, so going back from here lands
    // directly in the rows window, which the next gesture expects.
    Boton(v, "cmdAnterior");
  });
  En("frmDDJJ", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmInstComplem", [](Ventana& v) {
    ElegirFila(v, "dbgCarac", "Pileta");
    Boton(v, "cmdMant(1)");
    // The options count from 0 and the stored state from 1: option 1 is stored as frm_EstCons 2,
    // which the check at the end of the test looks for.
    Tildar(v.Buscar("opEstado(1)"), true);
    Escribir(v.Buscar("txtCantidadIC"), "1");
    Escribir(v.Buscar("txtCapacidadIC"), "32");
    Boton(v, "cmdMant(4)");
    // Closing the row ends the first chain, and the form is already "Cargada" when the list
    // gesture goes on.
    Boton(v, "cmdCerrar");
  });
  En("frmDDJJ", [this](Ventana& v) {
    // A second row with surfaces, walked forward and back through every step.
    NuevaFila(v, "06032021", "70");
    Boton(v, "cmdSiguiente");
  });
  // From here the gestures follow the second row: back to the rows, forward to characteristics and
  // recycling, back to characteristics to tick an installation, forward to the installations, and
  // then back one step at a time to the list. Their order is the path itself, so adding or
  // removing one shifts those after it.
  En("frmCaracteristicas", [](Ventana& v) { Boton(v, "cmdAnterior"); });
  En("frmDDJJ", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  // The characteristics step can be passed with nothing entered in it.
  En("frmCaracteristicas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmReciclado", [](Ventana& v) { Boton(v, "cmdAnterior"); });
  En("frmCaracteristicas", [](Ventana& v) {
    ElegirFila(v, "dbgCarac", "Instalaciones Complementarias");
    Boton(v, "cmdMant(1)");
    // Ticking an installation changes the road: the next Siguiente of the recycling step opens the
    // installations step, which this row did not have before.
    TildarValor(v, "Pileta");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdSiguiente");
  });
  En("frmReciclado", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmInstComplem", [](Ventana& v) { Boton(v, "cmdAnterior"); });
  En("frmReciclado", [](Ventana& v) { Boton(v, "cmdAnterior"); });
  En("frmCaracteristicas", [](Ventana& v) { Boton(v, "cmdAnterior"); });
  // Leaving with Anterior abandons the walk without unmarking the form, which stays "Cargada" from
  // the first chain.
  En("frmDDJJ", [](Ventana& v) { Boton(v, "cmdAnterior"); });
  AbrirAccesiones();
  // "Pileta" is value 218; 2 is the second state option and 32 the capacity typed.
  EXPECT_EQ(Contar("FormuValoresIC", "Id_Valor=218 And frm_EstCons=2 And frm_Unidad=32"), 1);
  EXPECT_EQ(Estado("903"), "Cargada");
  // Walking backwards must not deepen the chain either.
  EXPECT_EQ(Cadena::ProfundidadMaxima(), 1);
  for (bool cargada : {EstaCargada<frmDDJJ>(), EstaCargada<frmCaracteristicas>(), EstaCargada<frmReciclado>(),
                       EstaCargada<frmInstComplem>()})
    EXPECT_FALSE(cargada);
}

TEST_F(Accesiones, ListaVaciaYFormulariosSinCadena) {
  // One form is left so that the list opens with it current and needs no selection.
  Ejecutar("Delete From Formularios Where frm_Formu<>'911'");
  int abiertos = 0;
  // An empty handler leaves form 911 with nothing to open, and the first Siguiente then has to
  // answer with the notice.
  RegistrarFormulario("911", {});
  En("frmListaAccesiones", [&](Ventana& v) {
    // Deliberately stale values. Siguiente must put the ordinal back to 1 and clear the cancel
    // flag before it routes anything, and the checks below show that it does so even for a form
    // that has nothing to open.
    vgo_Fila.ordinal = 5;
    vgb_Cancelo = true;
    Guion().Responder(vbOK);
    Boton(v, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Función no implementada aún")});
    EXPECT_EQ(vgo_Fila.ordinal, 1);
    EXPECT_FALSE(vgb_Cancelo);
    // The handler refers to a counter local to this test, while the registration lasts beyond it.
    // The last line of the test empties the registration for that reason.
    RegistrarFormulario("911", [&] { ++abiertos; });
    Boton(v, "cmdSiguiente");
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(vgs_Formu, "911");
    // Without rows Siguiente routes nothing.
    Ejecutar("Delete From Formularios");
    // The rows were deleted behind the control's back, so it is opened again to make the list see
    // that none are left.
    v.Ctl<ControlDatos>("dtaForm")->Abrir(*vgo_Base, "Select frm_Formu, frm_Estado From Formularios");
    Boton(v, "cmdSiguiente");
    EXPECT_EQ(abiertos, 1);
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  RegistrarFormulario("911", {});
}

// ---- rows window rules --------------------------------------------------------

TEST_F(Accesiones, OpcionDaCodigo) {
  struct Caso {
    // 0 chooses "Pre-Incorporado" and 1 "Nuevo" in the OpAntece pair; sub is the option within
    // that group and codigo the letter expected in frm_Antece.
    int antece;
    const char* sub;
    const char* codigo;
  };
  const Caso casos[] = {{0, "OpPreInc(0)", "I"}, {0, "OpPreInc(1)", "R"}, {0, "OpPreInc(2)", "C"},
                        {0, "OpPreInc(5)", "D"}, {1, "OpNuevo(0)", "N"}, {1, "OpNuevo(1)", "P"}};
  // Set before the window is created, because the form number decides which rows and captions it
  // shows.
  vgs_Formu = "903";
  auto& v = Instancia<frmDDJJ>();
  // Shown modeless, so Show returns and the test can press the buttons itself without queued
  // gestures.
  v.Show(vbModeless);
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtData"), "01022020");
    // The recycling date goes with the code "R" alone: the window refuses a recycled row without
    // the date and a row of another kind that has one.
    if (QString(c.codigo) == "R") Escribir(v.Buscar("txtDataRec"), "01032020");
    Escribir(v.Buscar("txtSuperficieCubierta"), "100");
    Elegir(v.Buscar("cboDestino"), "Vivienda");
    Tildar(v.Buscar(c.antece == 0 ? "OpAntece(0)" : "OpAntece(1)"), true);
    Tildar(v.Buscar(c.sub), true);
    // The pre-incorporated codes I, R and C need the antecedent's form, date and a surface to be
    // accepted. "D" and the two "Nuevo" codes are saved without them.
    if (c.antece == 0 && QString(c.codigo) != "D") {
      Escribir(v.Buscar("txtFormuAnt"), "903");
      Escribir(v.Buscar("txtDataAnt"), "01012000");
      Escribir(v.Buscar("txtSuperficieCubiertaAnt"), "50");
    }
    Boton(v, "cmdMant(3)");
    ++n;
    // The rows are numbered as they are saved, so the nth case is read back under ordinal n.
    EXPECT_EQ(Valor("Select frm_Antece From FormuDatas Where Id_Ordinal=?", {n}).toString(), c.codigo);
    EXPECT_EQ(v.vml_Modo, Consulta);
  }
  // "D" keeps no antecedent data; "I" does, bound as a date.
  EXPECT_TRUE(Valor("Select frm_DataAnte From FormuDatas Where frm_Antece='D'").isNull());
  EXPECT_EQ(Valor("Select frm_DataAnte From FormuDatas Where frm_Antece='I'").toDate(), QDate(2000, 1, 1));
  // A stored "P" shows "Nuevo" with "Disp. 69/07".
  v.Ctl<GrillaDatos>("dbgDatas")->SetRow(5);
  // Grid rows count from 0, so row 5 is the sixth case, the one stored as "P".
  EXPECT_TRUE(v.Ctl<QRadioButton>("OpAntece(1)")->isChecked());
  EXPECT_TRUE(v.Ctl<QRadioButton>("OpNuevo(1)")->isChecked());
  v.Unload();
}

// A saved "Pre-Incorporado" row shown and modified asks for its antecedent
// form as a clicked one does: the number cleared, "Acep" is refused naming
// it and nothing changes, in the table or in the package, for each of the
// codes with an antecedent form (I, R, C); "Disp. 69/07" (D) has none to ask.
TEST_F(Accesiones, UnPreIncorporadoMostradoPideSuFormularioAntecedente) {
  // The position in this array gives both the grid row i and the ordinal i + 1, which the later
  // loops rely on.
  const char* codigos[] = {"I", "R", "C", "D"};
  long n = 0;
  for (const char* codigo : codigos) {
    // "D" is the code without an antecedent form: its row gets an empty form text and Null for the
    // date and surface. The others get form 903 of 01/01/2000 with 50 of covered surface.
    const bool conFormulario = QString(codigo) != "D";
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_DatRec, "
             "frm_SupCub, frm_Antece, Id_Destino, frm_FormAnte, frm_DataAnte, frm_SupCubAnte) "
             "Values (?, 7, 1, '903', ?, ?, ?, 100, ?, 9031, ?, ?, ?)",
             {prueba::kCuit, qlonglong(++n), QDate(2020, 2, 1),
              QString(codigo) == "R" ? QVariant(QDate(2021, 3, 1)) : QVariant(), codigo,
              conFormulario ? QVariant("903") : QVariant(""), conFormulario ? QVariant(QDate(2000, 1, 1)) : QVariant(),
              conFormulario ? QVariant(50.0) : QVariant()});
  }
  vgs_Formu = "903";
  auto& v = Instancia<frmDDJJ>();
  v.Show(vbModeless);
  // The four rows share one date, so the grid shows them in the order of their ordinals.
  for (int i = 0; i < 4; ++i) {
    const QString codigo = codigos[i];
    SCOPED_TRACE(codigo.toStdString());
    v.Ctl<GrillaDatos>("dbgDatas")->SetRow(i);
    ASSERT_TRUE(v.Ctl<QRadioButton>("OpAntece(0)")->isChecked());
    Boton(v, "cmdMant(1)");
    if (codigo != "D") {
      // The answer is queued before the number is cleared and Acep pressed, since the refusal box
      // appears within that click.
      Guion().Responder(vbOK);
      Escribir(v.Buscar("txtFormuAnt"), "");
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{"Debe completar el dato \"Form. Antecedente\"."});
      EXPECT_EQ(v.vml_Modo, Modificacion);
      // A refusal puts the focus on the field it names, so the user can type straight away.
      EXPECT_EQ(v.focusWidget(), v.Buscar("txtFormuAnt"));
      EXPECT_EQ(Valor("Select frm_FormAnte From FormuDatas Where Id_Ordinal=?", {i + 1}).toString(), "903");
      // Typed again, the row is stored with it.
      Escribir(v.Buscar("txtFormuAnt"), "904");
    }
    // For I, R and C this is the second Acep, now with 904 typed. For "D" it is the first, with
    // nothing changed since Mod.
    Boton(v, "cmdMant(3)");
    // Cuadros returns the boxes shown since it was last called. The refusal was taken out by the
    // check above, so an empty list here means that the second Acep raised nothing.
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(v.vml_Modo, Consulta);
    // The two columns are joined in the statement and compared together: "I|904" for a row with an
    // antecedent form and "D|" for the one without.
    EXPECT_EQ(Valor("Select frm_Antece & '|' & frm_FormAnte From FormuDatas Where Id_Ordinal=?", {i + 1}).toString(),
              codigo + "|" + (codigo == "D" ? "" : "904"));
  }
  v.Unload();
  // Each row of the package with its antecedent and its antecedent form.
  const prueba::DocumentoTramite d = prueba::ConstruirDocumento(prueba::kCuit, 7);
  const QDomNodeList antecedentes = d.doc.elementsByTagName("antecedenteFormulario");
  QStringList leidos;
  for (int i = 0; i < antecedentes.size(); ++i) {
    const QDomElement c = antecedentes.item(i).toElement();
    // The form number is looked up under the same parent as the antecedent. A missing element
    // reads as an empty text in Qt, which gives "D|" for the row that has none.
    leidos << c.text() + "|" + c.parentNode().firstChildElement("formularioAnterior").text();
  }
  EXPECT_EQ(leidos, (QStringList{"I|904", "R|904", "C|904", "D|"})) << d.Avisos();
}

TEST_F(Accesiones, FechaCambiadaPasaALasInstalaciones) {
  // The row and its installation start with the same date, 01/02/2020. The update further down
  // gives the installation a date of its own, so that an unneeded rewrite on saving would be
  // noticed.
  Data("903", 1, 100);
  Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor, "
           "frm_EstCons, frm_Cantidad, frm_Unidad, frm_Tipo, frm_Data) Values (?, 7, 1, '903', 1, 13, 218, 1, 1, 30, '', ?)",
           {prueba::kCuit, QDate(2020, 2, 1)});
  vgs_Formu = "903";
  auto& v = Instancia<frmDDJJ>();
  v.Show(vbModeless);
  // The date unchanged: the installation keeps its own.
  Ejecutar("Update FormuValoresIC Set frm_Data=?", {QDate(2001, 1, 1)});
  Boton(v, "cmdMant(1)");
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(Valor("Select frm_Data From FormuValoresIC").toDate(), QDate(2001, 1, 1));
  // Now the date really changes, to 24/12/2021, and the save has to carry it to the row and to its
  // installation, replacing even the installation's different date.
  Boton(v, "cmdMant(1)");
  Escribir(v.Buscar("txtData"), "24122021");
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(Valor("Select frm_Data From FormuDatas").toDate(), QDate(2021, 12, 24));
  EXPECT_EQ(Valor("Select frm_Data From FormuValoresIC").toDate(), QDate(2021, 12, 24));
  v.Unload();
}

TEST_F(Accesiones, MensajesDeValidarDatos) {
  // Each case a pre-incorporated antecedent (form 903 of 01/01/2000) with
  // its option, and a recycling date or not.
  struct Caso {
    const char* nombre;
    const char* opcion;  // nullptr: none chosen
    bool conDataRec;
    // The exact text of the single box the case must raise.
    QString mensaje;
  };
  // No case fills in an antecedent surface, yet only the last one is told so. The missing option
  // and the recycling date are therefore checked before the surfaces, and the validation stops at
  // its first refusal. Reordering those checks changes which message these cases get.
  const Caso casos[] = {
      {"pre sin sub", nullptr, false, "Seleccione un Antecedente para el Formulario"},
      {"reciclado sin data", "OpPreInc(1)", false, "Si el Formulario es Reciclado debe Ingresar una Data de Reciclado"},
      {"data sin reciclado", "OpPreInc(2)", true,
       "Si el Formulario No es Reciclado, No debe Ingresar una Data de Reciclado"},
      {"antecedente sin superficies", "OpPreInc(0)", false,
       "Debe Cargar Obligatoriamente alguna de las Superficies del Formulario Antecedente"},
  };
  vgs_Formu = "903";
  auto& v = Instancia<frmDDJJ>();
  v.Show(vbModeless);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtData"), "01022020");
    Escribir(v.Buscar("txtSuperficieCubierta"), "100");
    Elegir(v.Buscar("cboDestino"), "Vivienda");
    if (c.conDataRec) Escribir(v.Buscar("txtDataRec"), "01032020");
    Tildar(v.Buscar("OpAntece(0)"), true);
    // The first case has no option, and its pointer must not reach Buscar.
    if (c.opcion) Tildar(v.Buscar(c.opcion), true);
    Escribir(v.Buscar("txtFormuAnt"), "903");
    Escribir(v.Buscar("txtDataAnt"), "01012000");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{c.mensaje});
    EXPECT_EQ(v.vml_Modo, Alta);
    EXPECT_EQ(Contar("FormuDatas"), 0);
    // The refusal leaves the window in Alta with the entry on screen. Cancelling returns it to
    // browsing, so the next case starts from a new entry.
    Boton(v, "cmdMant(4)");
  }
  // Both surfaces empty: the question; No leaves the row unsaved, in Alta.
  Boton(v, "cmdMant(0)");
  Escribir(v.Buscar("txtData"), "01022020");
  Elegir(v.Buscar("cboDestino"), "Vivienda");
  // With No the row must not be stored, and the entry stays open for the surfaces to be completed.
  Guion().Responder(vbNo);
  Boton(v, "cmdMant(3)");
  const QStringList q = Cuadros();
  ASSERT_EQ(q.size(), 1);
  // Only the end of the question is compared; the text before it is left free.
  EXPECT_TRUE(q[0].endsWith(QString::fromUtf8("Desea Cargar Sólo las Instalaciones Complementarias ?")));
  EXPECT_EQ(v.vml_Modo, Alta);
  EXPECT_EQ(Contar("FormuDatas"), 0);
  v.Unload();
}

TEST_F(Accesiones, Regla904YSuperficieEdificada) {
  // 60 + 39.99 = 99.99, just under the 100 square metres that form 904 requires from its rows
  // together, so Siguiente must refuse.
  Data("904", 1, 60);
  Data("904", 2, 39.99);
  vgs_Formu = "904";
  auto& v = Instancia<frmDDJJ>();
  v.Show(vbModeless);
  // Form 904 has one built surface instead of covered and semicovered, so the same window changes
  // its label and hides the second field.
  EXPECT_EQ(forms::Caption(v.Buscar("Label1(3)")), "Superficie Edificada");
  EXPECT_FALSE(v.Buscar("txtSuperficieSemicubierta")->isVisible());
  Guion().Responder(vbOK);
  Boton(v, "cmdSiguiente");
  EXPECT_EQ(Cuadros(), QStringList{"La suma de las superficies cubiertas debe ser mayor o igual a 100 metros cuadrados."});
  EXPECT_EQ(v.vml_Modo, Consulta);
  // A refused Siguiente leaves the rows window in view, without starting the chain.
  EXPECT_TRUE(v.isVisible());
  v.Unload();
}

// ---- the faults mended ----------------------------------------------------------

TEST_F(Accesiones, EliminarLlevaLasMarcasYElCroquis) {
  // Row 2 is the one deleted and the one that has recycling marks and a sketch polygon. A sketch
  // refers to its row by form and ordinal together, so "903-2" is row 2 of form 903.
  Data("903", 1, 100);
  Data("903", 2, 100);
  for (int m : {1, 2})
    Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
             "Values (?, 7, 1, '903', 2, ?)",
             {prueba::kCuit, m});
  Ejecutar("Insert Into Croquis (Cuit, Id_Tramite, cro_Formu, cro_NroPoligono, cro_TipoSuperf) Values (?, 7, '903-2', 1, "
           "'Cubierta')",
           {prueba::kCuit});
  vgs_Formu = "903";
  auto& v = Instancia<frmDDJJ>();
  v.Show(vbModeless);
  // A failing statement inside the deletion undoes all of it.
  Nativo("CREATE TRIGGER falla BEFORE DELETE ON FormuDatas BEGIN SELECT RAISE(ABORT, 'borrado rechazado'); END");
  v.Ctl<GrillaDatos>("dbgDatas")->SetRow(1);
  // Two answers: Yes to the confirmation and OK to the error the trigger causes.
  Guion().Responder(vbYes).Responder(vbOK);
  Boton(v, "cmdMant(2)");
  EXPECT_EQ(Cuadros().size(), 2);
  // The marks and the sketch are still there, so whatever the deletion had removed before it
  // failed was rolled back. Moving one of its statements out of the transaction would break this.
  EXPECT_EQ(Contar("FormuReciclado"), 2);
  EXPECT_EQ(Contar("Croquis"), 1);
  Nativo("DROP TRIGGER falla");
  v.Ctl<GrillaDatos>("dbgDatas")->SetRow(1);
  // With the trigger gone a single answer is enough, as no error box follows.
  Guion().Responder(vbYes);
  Boton(v, "cmdMant(2)");
  EXPECT_EQ(Contar("FormuDatas"), 1);
  EXPECT_EQ(Contar("FormuReciclado"), 0);
  EXPECT_EQ(Contar("Croquis"), 0);
  // The row added next takes number 2 again and has no marks.
  NuevaFila(v, "01022020", "80");
  // A new row takes the highest ordinal plus one, so with row 1 left it becomes 2 again. Marks
  // left over from the deleted row would now belong to this one, which is why the deletion has to
  // remove them.
  EXPECT_EQ(Valor("Select Max(Id_Ordinal) From FormuDatas").toInt(), 2);
  EXPECT_EQ(Contar("FormuReciclado", "Id_Ordinal=2"), 0);
  // Deleting the last rows leaves the form not loaded.
  Ejecutar("Update Formularios Set frm_Estado='Cargada'");
  // Two rows remain. The first deletion leaves one and the form stays "Cargada"; the second
  // empties it and the form goes back to "No_Cargada".
  for (int i = 0; i < 2; ++i) {
    v.Ctl<GrillaDatos>("dbgDatas")->SetRow(0);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Estado("903"), i == 0 ? "Cargada" : "No_Cargada");
  }
  v.Unload();
}

// Elim on a building form's dated row takes the sketch rows drawn for it and
// the procedure's sketch document, and nothing of another row, another
// document or another procedure.
TEST_F(Accesiones, EliminarBorraSoloElCroquisDeLaFila) {
  // Two dated rows, so that the sketches of row 1 can show whether deleting row 2 reaches too far.
  Data("903", 1, 100);
  Data("903", 2, 100);
  struct Caso {
    const char* tabla;
    const char* columnas;
    // Bound in the order of the names in columnas, both for the insert and for the later search,
    // so the two members must keep the same length and order.
    QVariantList valores;
    // Whether the row must still exist after the deletion.
    bool queda;
  };
  const char* poligono = "Cuit, Id_Tramite, cro_Formu, cro_NroPoligono";
  const char* ubicacion = "Cuit, Id_Tramite, cro_Formu, Id_Ordinal, Id_ValorIC";
  const char* documento = "Cuit, Id_Tramite, det_Tipo, det_Ordinal";
  // Each table gets three rows: one that belongs to what is deleted, one that differs in the row
  // or document type, and one that differs in the procedure, 8 instead of 7. A deletion that left
  // out part of its condition would remove one of the last two.
  const Caso casos[] = {
      {"Croquis", poligono, {prueba::kCuit, 7, "903-2", 1}, false},
      {"Croquis", poligono, {prueba::kCuit, 7, "903-1", 1}, true},
      {"Croquis", poligono, {prueba::kCuit, 8, "903-2", 1}, true},
      {"CroquisIC", ubicacion, {prueba::kCuit, 7, "903-2", 1, 273}, false},
      {"CroquisIC", ubicacion, {prueba::kCuit, 7, "903-1", 1, 273}, true},
      {"CroquisIC", ubicacion, {prueba::kCuit, 8, "903-2", 1, 273}, true},
      {"TramitesDocumentacion", documento, {prueba::kCuit, 7, "Croquis", 1}, false},
      {"TramitesDocumentacion", documento, {prueba::kCuit, 7, "Plano", 1}, true},
      {"TramitesDocumentacion", documento, {prueba::kCuit, 8, "Croquis", 1}, true},
  };
  // Turns the column list into a condition by replacing each separator: "Cuit, Id_Tramite" becomes
  // "Cuit=? And Id_Tramite=?". The same values then serve to find the row that was inserted with
  // them.
  auto donde = [](const Caso& c) { return QString(c.columnas).replace(", ", "=? And ") + "=?"; };
  // The statement has one placeholder for each value: for four values, the first "?" followed by
  // three times ", ?".
  for (const Caso& c : casos)
    Ejecutar(QString("Insert Into %1 (%2) Values (?%3)").arg(c.tabla, c.columnas, QString(", ?").repeated(c.valores.size() - 1)),
             c.valores);
  vgs_Formu = "903";
  auto& v = Instancia<frmDDJJ>();
  v.Show(vbModeless);
  // The second row of the grid, which is ordinal 2 because Data dates the rows in the order of
  // their ordinals.
  v.Ctl<GrillaDatos>("dbgDatas")->SetRow(1);
  Guion().Responder(vbYes);
  Boton(v, "cmdMant(2)");
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Data Seleccionada ?"});
  EXPECT_EQ(Contar("FormuDatas", "Id_Ordinal=2"), 0);
  // Each inserted row is searched for by its complete set of values, so a count of 1 or 0 speaks
  // of that row alone. The third value, the sketch reference or the document type, identifies the
  // case in a failure.
  for (const Caso& c : casos)
    EXPECT_EQ(Contar(c.tabla, donde(c), c.valores), c.queda ? 1 : 0) << c.tabla << " " << c.valores[2].toString().toStdString();
  v.Unload();
}

// The rows window of the building forms and the one of forms 912/915 are
// one: each saves and cancels back on its row and leaves the form not loaded
// once its last row is deleted.
TEST_F(Accesiones, LasDosVentanasDeFilasVuelvenALaFilaGuardada) {
  // The fixture does not create form 912, and its state could not be checked without this row.
  Fila("Formularios", 1, {"frm_Formu", "912", "frm_Estado", "No_Cargada"});
  const std::pair<QString, QString> casos[] = {{"903", "frmDDJJ"}, {"912", "frmDDJJsDatas"}};
  for (const auto& [formu, ventana] : casos) {
    SCOPED_TRACE(formu.toStdString());
    Data(formu, 1, 100);
    Data(formu, 2, 100);
    Ejecutar("Update Formularios Set frm_Estado='Cargada' Where frm_Formu=?", {formu});
    vgs_Formu = formu;
    // The window is obtained by name through the step factory and handled as a plain Ventana, so
    // the same gestures run on two different classes.
    Ventana& v = FabricaPaso(ventana)();
    v.Show(vbModeless);
    auto* d = v.Ctl<ControlDatos>("dtaDatas");
    auto ordinal = [d] { return d->Recordset()->Value("Id_Ordinal").toInt(); };
    // Reads the table, while the function above it reads the window's current record. Comparing
    // both separates what is shown from what is stored.
    auto guardada = [&] {
      return Valor("Select frm_Data From FormuDatas Where frm_Formu=? And Id_Ordinal=2", {formu}).toDate();
    };
    // The second row dated before the first: the rows by date put it first,
    // and the window is back on it after the save.
    v.Ctl<GrillaDatos>("dbgDatas")->SetRow(1);
    Boton(v, "cmdMant(1)");
    // From 02/02/2020 to 01/01/2020, earlier than row 1. The save moves the row in the grid, so a
    // window that went back to the old position would stand on the wrong ordinal.
    Escribir(v.Buscar("txtData"), "01012020");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(ordinal(), 2);
    EXPECT_EQ(guardada(), QDate(2020, 1, 1));
    // A cancelled change shows the row as stored and stores nothing.
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtData"), "03032020");
    // Cancelling has to restore the stored date on screen and stay on the same row.
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(ordinal(), 2);
    EXPECT_EQ(v.Ctl<Dasmor>("txtData")->Text(), "01/01/2020");
    EXPECT_EQ(guardada(), QDate(2020, 1, 1));
    // No row is selected between the deletions: after each one the window itself must stand on a
    // remaining row for the next Elim to have something to delete.
    for (int i = 0; i < 2; ++i) {
      Guion().Responder(vbYes);
      Boton(v, "cmdMant(2)");
    }
    EXPECT_EQ(Cuadros(), QStringList(2, "Confirma Eliminar la Data Seleccionada ?"));
    EXPECT_EQ(Contar("FormuDatas", "frm_Formu=?", {formu}), 0);
    EXPECT_EQ(Estado(formu), "No_Cargada");
    v.Unload();
  }
}

// What a row gives up when it is saved or closed on a road that keeps no
// such rows: a row of installations only its characteristics and values, a
// row closed by the recycling step (Finalizar, or Siguiente without
// installations) its complementary installations. The other row keeps its own.
TEST_F(Accesiones, LoQueUnaFilaSueltaSoloEsDeElla) {
  struct Caso {
    const char* ventana;
    Gesto gesto;
    int cuadros;        // the boxes the road answers
    const char* tabla;  // what row 1 gives up
  };
  // The first case saves from the rows window; the other two leave the recycling step, one through
  // Finalizar (cmdCerrar) and one through Siguiente. The gesture queues its own answer where its
  // road raises a box.
  const Caso casos[] = {
      // Its surface cleared: the installations-only question, answered Yes.
      {"frmDDJJ",
       [this](Ventana& v) {
         Boton(v, "cmdMant(1)");
         Escribir(v.Buscar("txtSuperficieCubierta"), "");
         Guion().Responder(vbYes);
         Boton(v, "cmdMant(3)");
       },
       1, "FormuValores"},
      {"frmReciclado", [](Ventana& v) { Boton(v, "cmdCerrar"); }, 0, "FormuValoresIC"},
      {"frmReciclado",
       [](Ventana& v) {
         // Mod followed by Canc, so that Siguiente is there to press on a row that has no
         // installations step.
         Boton(v, "cmdMant(1)");
         Boton(v, "cmdMant(5)");
         Boton(v, "cmdSiguiente");
       },
       0, "FormuValoresIC"},
  };
  // Created once for the three cases; the loop clears and refills only the tables that hang from
  // these rows. The first case leaves row 1 without a surface, which the recycling cases do not
  // depend on.
  Data("903", 1, 100);
  Data("903", 2, 100);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ventana);
    for (const char* t : {"FormuCarac", "FormuValores", "FormuValoresIC", "FormuReciclado"}) Ejecutar(QString("Delete From ") + t);
    for (int fila : {1, 2}) {
      // The CUIT and the row's ordinal are the two values the three inserts below leave open, so
      // one list serves them all.
      const QVariantList clave{prueba::kCuit, fila};
      Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_EstCons) "
               "Values (?, 7, 1, '903', ?, 1, 2)",
               clave);
      Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
               "Values (?, 7, 1, '903', ?, 1, 501)",
               clave);
      Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
               "Values (?, 7, 1, '903', ?, 13, 218)",
               clave);
    }
    // 39 points, not recycled: the recycling step lets the row through.
    for (int m : {1, 5, 6})
      Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
               "Values (?, 7, 1, '903', 1, ?)",
               {prueba::kCuit, m});
    Contexto("903", 1);
    // Agrees with the 39 points of the marks just stored; with the flag set, the step would stop
    // the row with a box.
    vgo_Fila.reciclado = false;
    // One row in the chain, and it is the first, counted from 0. Closing it therefore ends the
    // chain instead of going on to another row.
    vgl_CantData = 1;
    vgl_NroData = 0;
    Ventana& v = FabricaPaso(c.ventana)();
    v.Show(vbModeless);
    c.gesto(v);
    EXPECT_EQ(Cuadros().size(), c.cuadros);
    // Characteristics and their values are given up together, so the first case names one table
    // and expects both to be emptied. The other cases expect their own table alone.
    const QStringList suelta = QString(c.tabla) == "FormuValores" ? QStringList{"FormuCarac", "FormuValores"}
                                                                   : QStringList{c.tabla};
    for (const char* t : {"FormuCarac", "FormuValores", "FormuValoresIC"}) {
      EXPECT_EQ(Contar(t, "Id_Ordinal=1"), suelta.contains(t) ? 0 : 1) << t;
      // Row 2 holds the same data as row 1 and must keep it in each case, which catches a deletion
      // made for the whole form.
      EXPECT_EQ(Contar(t, "Id_Ordinal=2"), 1) << t;
    }
    // The cases open one window or the other, so both types are unloaded before the next case
    // changes the context.
    Descargar<frmReciclado>();
    Descargar<frmDDJJ>();
  }
}

TEST_F(Accesiones, GuardadoFallidoNoTocaLoGuardado) {
  // The starting point to be preserved: structure with state 2 and the single value 501.
  Data("903", 1, 100);
  Contexto("903", 1);
  Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_EstCons) "
           "Values (?, 7, 1, '903', 1, 1, 2)",
           {prueba::kCuit});
  Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
           "Values (?, 7, 1, '903', 1, 1, 501)",
           {prueba::kCuit});
  auto& v = Instancia<frmCaracteristicas>();
  v.Show(vbModeless);
  ElegirFila(v, "dbgCarac", "Estructura");
  Boton(v, "cmdMant(1)");
  TildarValor(v, QString::fromUtf8("Estructura - categoría C"));
  TildarValor(v, QString::fromUtf8("Estructura - categoría D"));
  // The second insert of the save fails.
  Nativo("CREATE TABLE cuenta(n); INSERT INTO cuenta VALUES (0);"
         "CREATE TRIGGER falla BEFORE INSERT ON FormuValores BEGIN UPDATE cuenta SET n=n+1; "
         "SELECT RAISE(ABORT, 'escritura rechazada') WHERE (SELECT n FROM cuenta) >= 2; END");
  // The trigger adds one to its counter on each insert: the first goes from 0 to 1 and passes, the
  // second reaches 2 and is refused. The save therefore fails half way, after rows have already
  // been written.
  Guion().Responder(vbOK);
  Boton(v, "cmdMant(4)");
  const QStringList c = Cuadros();
  ASSERT_EQ(c.size(), 1);
  // The engine's own message has to reach the user through the box.
  EXPECT_TRUE(c[0].contains("escritura rechazada"));
  // The window stays in modification with the ticks as they were, so the user can try again or
  // cancel.
  EXPECT_EQ(v.vml_Modo, Modificacion);
  // One row with the old value 501 means that both the removal of the old values and the insert
  // that had succeeded were undone, together with the change to the characteristic.
  EXPECT_EQ(Contar("FormuValores"), 1);
  EXPECT_EQ(Valor("Select Id_Valor From FormuValores").toInt(), 501);
  EXPECT_EQ(Valor("Select frm_EstCons From FormuCarac").toInt(), 2);
  // The recycling marks: the same, on their rewrite.
  v.Unload();
  Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
           "Values (?, 7, 1, '903', 1, 3)",
           {prueba::kCuit});
  Nativo("CREATE TRIGGER falla2 BEFORE INSERT ON FormuReciclado BEGIN SELECT RAISE(ABORT, 'marca rechazada'); END");
  auto& r = Instancia<frmReciclado>();
  r.Show(vbModeless);
  Boton(r, "cmdMant(1)");
  auto* l = r.Ctl<ListaChequeo>("lstValores");
  // One more mark than the stored one, so accepting has to write, and the trigger refuses it.
  l->SetSelected(0, true);
  Guion().Responder(vbOK);
  Boton(r, "cmdMant(4)");
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(r.vml_Modo, Modificacion);
  // The earlier mark 3 survives, so the rewrite does not lose the old marks when the new ones
  // cannot be stored.
  EXPECT_EQ(Valor("Select Id_Reciclado From FormuReciclado").toInt(), 3);
  r.Unload();
}

TEST_F(Accesiones, EstadoYNoTiene) {
  Data("903", 1, 100);
  Contexto("903", 1);
  auto& v = Instancia<frmCaracteristicas>();
  v.Show(vbModeless);
  // Reads the three state options as one text, so a single comparison covers them all: "x--" is
  // the first chosen, "---" none.
  auto estados = [&] {
    QString t;
    for (int i = 0; i < 3; ++i) t += v.Ctl<QRadioButton>("opEstado", i)->isChecked() ? "x" : "-";
    return t;
  };
  ElegirFila(v, "dbgCarac", "Instalaciones Complementarias");
  // No stored row: "Bueno" chosen, nothing ticked.
  EXPECT_EQ(estados(), "x--");
  Boton(v, "cmdMant(1)");
  TildarValor(v, "No Tiene");
  Boton(v, "cmdMant(4)");
  // "No Tiene" alone is stored without a state and the options are cleared.
  EXPECT_EQ(Valor("Select frm_EstCons From FormuCarac Where Id_Caracter=13").toInt(), 0);
  EXPECT_EQ(estados(), "---");
  // Without a state it is accepted again; with a second value the state is asked for.
  Boton(v, "cmdMant(1)");
  Boton(v, "cmdMant(4)");
  EXPECT_EQ(v.vml_Modo, Consulta);
  Boton(v, "cmdMant(1)");
  TildarValor(v, "Pileta");
  // "No Tiene" is now accompanied by "Pileta", and the exemption from choosing a state applies to
  // "No Tiene" alone.
  Guion().Responder(vbOK);
  Boton(v, "cmdMant(4)");
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Seleccione un Estado de Construcción")});
  EXPECT_EQ(v.vml_Modo, Modificacion);
  Tildar(v.Buscar("opEstado(2)"), true);
  Boton(v, "cmdMant(4)");
  // Option 2 is stored as state 3, one more than its index.
  EXPECT_EQ(Valor("Select frm_EstCons From FormuCarac Where Id_Caracter=13").toInt(), 3);
  EXPECT_EQ(Contar("FormuValores", "Id_Caracter=13"), 2);
  // A state chosen and nothing ticked: the characteristic's rows go.
  Boton(v, "cmdMant(1)");
  // The state chosen before stays chosen while both values are unticked, so a state without values
  // must not keep the characteristic alive.
  TildarValor(v, "No Tiene", false);
  TildarValor(v, "Pileta", false);
  Boton(v, "cmdMant(4)");
  EXPECT_EQ(Contar("FormuCarac"), 0);
  EXPECT_EQ(Contar("FormuValores"), 0);
  v.Unload();
}

TEST_F(Accesiones, LosFormulariosDeLaClase13SonDelTramite) {
  // Class 13 keeps one row per form for the whole procedure, under ordinal 0:
  // the list of the current parcel shows them and a finished chain marks them.
  Ejecutar("Delete From Formularios");
  // Becomes the current procedure in place of 7. The forms created by SetUp were removed first, so
  // the count of 2 below can come only from the rows added here.
  Tramite(9, 13, 1303);
  Parcela(1);
  ParcelaActual(1);
  for (const char* f : {"903", "904"}) Fila("Formularios", 0, {"frm_Formu", f, "frm_Estado", "No_Cargada"});
  auto& v = Instancia<frmListaAccesiones>();
  v.Show(vbModeless);
  EXPECT_EQ(v.Ctl<ControlDatos>("dtaForm")->RecordCount(), 2);
  // EstadoFormulario works on the form held in this global, so it is set to the one to be marked.
  vgs_Formu = "904";
  EXPECT_TRUE(EstadoFormulario("Cargada"));
  EXPECT_EQ(Valor("Select frm_Estado From Formularios Where Id_Tramite=9 And Id_Ordinal=0 And frm_Formu='904'")
                .toString(),
            "Cargada");
  // Form 903 shares the procedure and the ordinal 0 with 904 and must stay unmarked.
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=9 And frm_Estado='Cargada'"), 1);
  v.Unload();
}

TEST_F(Accesiones, CadenaCortadaNoDejaVentanas) {
  // A 903 row closed by the recycling step's Siguiente (no installations),
  // then form 904: its own caption and first row.
  Data("903", 1, 100);
  Data("904", 1, 150);
  Data("904", 2, 20);
  // Queues the list gesture for both forms; the calls after it add the windows of the 903 chain
  // and then the single window of 904, in the order they will appear.
  DosCadenas("903", "904");
  // No installations step for this row: Finalizar offered; after Mod/Canc
  // Siguiente closes it.
  HastaElReciclado([](Ventana& v) { EXPECT_TRUE(v.Buscar("cmdCerrar")->isVisible()); });
  En("frmDDJJ", [](Ventana& v) {
    EXPECT_EQ(v.Caption(), QString::fromUtf8("Generación de Accesión Legal - Formulario 904"));
    // The position and the row counter have to start again at 0 for the second form, whatever the
    // 903 chain left in them.
    EXPECT_EQ(v.Ctl<ControlDatos>("dtaDatas")->AbsolutePosition(), 0);
    EXPECT_EQ(vgl_NroData, 0);
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  EXPECT_EQ(Estado("903"), "Cargada");
  // The 903 chain ended in the recycling step, so this checks that the step before it was unloaded
  // as well.
  EXPECT_FALSE(EstaCargada<frmCaracteristicas>());
}

// The installations take the date the rows window shows for the row, not
// whatever the stored row says.
TEST_F(Accesiones, LaFechaDeLasInstalacionesEsLaDeLaVentanaDeFilas) {
  // A surface of 0 makes this an installations-only row, matching the flag set below.
  Data("903", 1, 0);
  Contexto("903", 1);
  vgo_Fila.soloComplem = true;
  // The rows window stays loaded through the whole test, because it is the source of the date the
  // installations step shows.
  auto& filas = Instancia<frmDDJJ>();
  filas.Show(vbModeless);
  ASSERT_EQ(filas.Ctl<Dasmor>("txtData")->Text(), "01/02/2020");
  // The stored date is moved to 1999 while the open window still shows 01/02/2020, so the two
  // possible sources can be told apart.
  Ejecutar("Update FormuDatas Set frm_Data=?", {QDate(1999, 9, 9)});
  auto& v = Instancia<frmInstComplem>();
  v.Show(vbModeless);
  EXPECT_EQ(v.Ctl<Dasmor>("txtDataIC")->Text(), "01/02/2020");
  ElegirFila(v, "dbgCarac", "Pileta");
  // Choosing an installation refreshes the fields and must not replace the date with the stored
  // one.
  EXPECT_EQ(v.Ctl<Dasmor>("txtDataIC")->Text(), "01/02/2020");
  Boton(v, "cmdMant(1)");
  Escribir(v.Buscar("txtCantidadIC"), "1");
  Escribir(v.Buscar("txtCapacidadIC"), "40");
  Boton(v, "cmdMant(4)");
  // The date saved with the installation is the one shown, not the 1999 date now in FormuDatas.
  EXPECT_EQ(Valor("Select frm_Data From FormuValoresIC Where Id_Valor=218").toDate(), QDate(2020, 2, 1));
  v.Unload();
  filas.Unload();
}

TEST_F(Accesiones, FilaSoloInstalacionesMuestraSuFechaTrasUn916) {
  Data("916", 1, 100);
  Data("903", 1, 0);
  // A date unlike the 01/02/2020 of the 916 row, so a date or subtitle kept from the first chain
  // cannot pass for this one.
  Ejecutar("Update FormuDatas Set frm_Data=? Where frm_Formu='903'", {QDate(2019, 7, 9)});
  DosCadenas("916", "903");
  HastaElReciclado();  // 916: its Siguiente closes the wizard
  En("frmDDJJ", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmInstComplem", [](Ventana& v) {
    EXPECT_EQ(v.Ctl<Dasmor>("txtDataIC")->Text(), "09/07/2019");
    EXPECT_TRUE(v.Caption().endsWith(" - Data:09/07/2019")) << v.Caption().toStdString();
    // The heading of this grid depends on the form: 905 has a longer one, checked in the test of
    // the installation saves.
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgCarac")->Columns(0).Caption, "Instalaciones Complementarias");
    Boton(v, "cmdAnterior");
  });
  En("frmDDJJ", [](Ventana& v) { Boton(v, "cmdAnterior"); });
  AbrirAccesiones();
  EXPECT_EQ(Estado("916"), "Cargada");
}

// ---- step rules as tables -------------------------------------------------------

TEST_F(Accesiones, PuntosPorReciclado) {
  struct Caso {
    QList<int> marcas;
    bool reciclado;
    int cuadros;
    // The state expected when the step refuses the row. When it lets the row through, the
    // expectation is "Cargada" whatever this says.
    const char* estado;
  };
  // 1+5+6 = 39 points, 1+2+4 = 40.
  const Caso casos[] = {{{1, 5, 6}, false, 0, "No_Cargada"},
                        {{1, 5, 6}, true, 1, "No_Cargada"},
                        {{1, 2, 4}, false, 1, "Cargada"},
                        {{1, 2, 4}, true, 0, "Cargada"}};
  // The limit lies at 40 points and works in both directions: a recycled row needs at least 40 and
  // one not recycled must stay below. So 39 passes unrecycled and is refused recycled, and 40 does
  // the reverse.
  Data("903", 1, 100);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.reciclado);
    Ejecutar("Delete From FormuReciclado");
    // Starting as "Cargada" makes a refusal's effect visible: recycled with 39 points takes the
    // mark away, while not recycled with 40 leaves it.
    Ejecutar("Update Formularios Set frm_Estado='Cargada'");
    for (int m : c.marcas)
      Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
               "Values (?, 7, 1, '903', 1, ?)",
               {prueba::kCuit, m});
    Contexto("903", 1);
    vgo_Fila.reciclado = c.reciclado;
    auto& r = Instancia<frmReciclado>();
    r.Show(vbModeless);
    // Without installations Finalizar is offered; Mod + Canc brings Siguiente back.
    Boton(r, "cmdMant(1)");
    Boton(r, "cmdMant(5)");
    for (int i = 0; i < c.cuadros; ++i) Guion().Responder(vbOK);
    const bool pasa = c.cuadros == 0;
    // In the cases that pass the mark is removed first, so finding "Cargada" afterwards proves
    // that Siguiente wrote it.
    if (pasa) Ejecutar("Update Formularios Set frm_Estado='No_Cargada'");
    Boton(r, "cmdSiguiente");
    const QStringList q = Cuadros();
    EXPECT_EQ(q.size(), c.cuadros);
    EXPECT_EQ(Estado("903"), pasa ? "Cargada" : c.estado);
    // The window is unloaded so that the next case reads its own marks and flag from the start.
    Descargar<frmReciclado>();
  }
}

TEST_F(Accesiones, HayInstComplem) {
  struct Caso {
    const char* formu;
    QList<int> valores13;
    bool carac10;
    bool esperado;
  };
  // Values 205, 297 and 300 of characteristic 13 do not count as installations when alone, while
  // 218 does, even beside 297. Characteristic 10 also leads to the step on forms 903 and 906, but
  // not on 904 or 905.
  const Caso casos[] = {{"903", {}, false, false},       {"903", {205}, false, false}, {"903", {297}, false, false},
                        {"903", {300}, false, false},    {"903", {218}, false, true},  {"903", {297, 218}, false, true},
                        {"903", {297}, true, true},      {"904", {297}, true, false},  {"905", {}, true, false},
                        {"906", {}, true, true}};
  for (const Caso& c : casos) {
    // The first operand is made a std::string because two C strings cannot be added.
    SCOPED_TRACE(std::string(c.formu) + (c.carac10 ? " con 10" : ""));
    Ejecutar("Delete From FormuCarac");
    Ejecutar("Delete From FormuValores");
    Contexto(c.formu, 1);
    // Takes the form from vgs_Formu, so Contexto has to run before it is called.
    auto fila = [&](int car) {
      Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_EstCons) "
               "Values (?, 7, 1, ?, 1, ?, 1)",
               {prueba::kCuit, vgs_Formu, car});
    };
    if (!c.valores13.isEmpty()) fila(13);
    for (int val : c.valores13)
      Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
               "Values (?, 7, 1, ?, 1, 13, ?)",
               {prueba::kCuit, vgs_Formu, val});
    if (c.carac10) fila(10);
    // The window is created but not shown: the answer comes from the stored rows and the context,
    // without any gesture.
    auto& r = Instancia<frmReciclado>();
    EXPECT_EQ(r.HayInstComplem(), c.esperado);
    r.Unload();
  }
}

TEST_F(Accesiones, GuardadosDeInstalaciones) {
  Data("903", 1, 100);
  Contexto("903", 1);
  vgo_Fila.soloComplem = true;
  const QString sketch = "Insert Into Croquis (Cuit, Id_Tramite, cro_Formu, cro_NroPoligono, cro_TipoSuperf) Values (?, 7, "
                         "'903-1', ?, ?)";
  // Two polygons and one placement for row 1 of form 903. Deleting the "Pileta" entry later must
  // take the first polygon and the placement and leave the "Cubierta" polygon.
  Ejecutar(sketch, {prueba::kCuit, 1, "Pileta"});
  Ejecutar(sketch, {prueba::kCuit, 2, "Cubierta"});
  Ejecutar("Insert Into CroquisIC (Cuit, Id_Tramite, cro_Formu, Id_ValorIC) Values (?, 7, '903-1', 218)", {prueba::kCuit});
  auto& v = Instancia<frmInstComplem>();
  v.Show(vbModeless);
  // Which fields are asked for depends on the installation: some take a count, some a measure,
  // some both. A hidden field is skipped, so the argument meant for it has no effect.
  auto aceptar = [&](const QString& valor, const QString& cant, const QString& medida) {
    ElegirFila(v, "dbgCarac", valor);
    Boton(v, "cmdMant(1)");
    if (v.Buscar("txtCantidadIC")->isVisible()) Escribir(v.Buscar("txtCantidadIC"), cant);
    if (v.Buscar("txtCapacidadIC")->isVisible()) Escribir(v.Buscar("txtCapacidadIC"), medida);
    Boton(v, "cmdMant(4)");
  };
  // Count only: "0" stores an entry; "0" again deletes it.
  aceptar("Instalación complementaria 3", "0", "");
  EXPECT_EQ(Contar("FormuValoresIC", "Id_Valor=3 And frm_Cantidad=0 And frm_Unidad=0"), 1);
  // The same "0" has two meanings: on an installation without an entry it creates one, and on an
  // existing entry it deletes it.
  aceptar("Instalación complementaria 3", "0", "");
  EXPECT_EQ(Contar("FormuValoresIC", "Id_Valor=3"), 0);
  // Empty: the required entry is asked for; nothing stored, still editing.
  Guion().Responder(vbOK);
  aceptar("Instalación complementaria 3", "", "");
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(v.vml_Modo, Modificacion);
  // Cancels the entry left open by the refusal; without it the next call would try to choose
  // another row while still in modification.
  Boton(v, "cmdMant(5)");
  // 218 with one of its numbers 0: refused.
  Guion().Responder(vbOK);
  // For the installation with two numbers, both zero means delete and both filled means store. A
  // single zero, here a count of 2 with a measure of 0, is neither.
  aceptar("Pileta", "2", "0");
  EXPECT_EQ(Cuadros(), QStringList{"Uno de los valores no puede ser cero"});
  Boton(v, "cmdMant(5)");
  aceptar("Pileta", "1", "40");
  EXPECT_EQ(Contar("FormuValoresIC", "Id_Valor=218 And frm_Unidad=40"), 1);
  // Both "0": the entry, its placement and its "Pileta" polygons go; others stay.
  aceptar("Pileta", "0", "0");
  EXPECT_EQ(Contar("FormuValoresIC", "Id_Valor=218"), 0);
  EXPECT_EQ(Contar("CroquisIC"), 0);
  EXPECT_EQ(Contar("Croquis"), 1);
  EXPECT_EQ(Valor("Select cro_TipoSuperf From Croquis").toString(), "Cubierta");
  // The rocks measure of 294 is captioned from its code.
  ElegirFila(v, "dbgCarac", "Instalación complementaria 294");
  EXPECT_EQ(forms::Caption(v.Buscar("Label1(0)")), "Cant.Roc.");
  v.Unload();
  // 268 on 905 stores no measure, on 906 it does.
  for (const char* f : {"905", "906"}) {
    SCOPED_TRACE(f);
    // Each form gets its own dated row, so the entries of 905 and 906 stay apart and are read back
    // by form number.
    Data(f, 1, 100);
    Contexto(f, 1);
    auto& w = Instancia<frmInstComplem>();
    w.Show(vbModeless);
    ElegirFila(w, "dbgCarac", "Instalación complementaria 268");
    Boton(w, "cmdMant(1)");
    if (w.Buscar("txtCantidadIC")->isVisible()) Escribir(w.Buscar("txtCantidadIC"), "1");
    if (w.Buscar("txtCapacidadIC")->isVisible()) Escribir(w.Buscar("txtCapacidadIC"), "55");
    Boton(w, "cmdMant(4)");
    // 55 is typed wherever the measure is offered, yet for 905 the stored value must be 0.
    EXPECT_EQ(Valor("Select frm_Unidad From FormuValoresIC Where frm_Formu=?", {f}).toInt(), QString(f) == "905" ? 0 : 55);
    if (QString(f) == "905") {
      EXPECT_EQ(w.Ctl<GrillaDatos>("dbgCarac")->Columns(0).Caption, "Inst. Complem. - Tanques, Pavim. y Silos");
    }
    w.Unload();
  }
}

// What the rows window and the installations step store is what they show,
// with the engine's types: a blank surface Null (not 0), the antecedent's
// form number as the text typed, the installation's type empty (not Null).
TEST_F(Accesiones, LasFilasGuardadasSonLoQueSeMuestra) {
  vgs_Formu = "903";
  auto& filas = Instancia<frmDDJJ>();
  filas.Show(vbModeless);
  Boton(filas, "cmdMant(0)");
  Escribir(filas.Buscar("txtData"), "01022020");
  // Typed the local way, with a dot for thousands and a comma for decimals: "1.250,5" must be
  // stored as 1250.5. Reading the dot as a decimal point would give 1.25.
  Escribir(filas.Buscar("txtSuperficieCubierta"), "1.250,5");
  Elegir(filas.Buscar("cboDestino"), "Vivienda");
  Tildar(filas.Buscar("OpAntece(0)"), true);
  Tildar(filas.Buscar("OpPreInc(0)"), true);
  Escribir(filas.Buscar("txtFormuAnt"), "903");
  Escribir(filas.Buscar("txtDataAnt"), "01012000");
  Escribir(filas.Buscar("txtSuperficieCubiertaAnt"), "50");
  Boton(filas, "cmdMant(3)");
  // Queries the row again on each call, so the checks after the second save see the new contents.
  auto fila = [&](const char* col) { return Valor(QString("Select ") + col + " From FormuDatas Where Id_Ordinal=1"); };
  EXPECT_EQ(fila("frm_Data").toDate(), QDate(2020, 2, 1));
  EXPECT_TRUE(fila("frm_DatRec").isNull());
  EXPECT_EQ(fila("frm_SupCub").toDouble(), 1250.5);
  EXPECT_TRUE(fila("frm_SupSemi").isNull());
  EXPECT_EQ(fila("frm_Antece").toString(), "I");
  // The list shows a text but the row stores the id attached to the chosen entry, so the two are
  // compared directly and no id is written here.
  EXPECT_EQ(fila("Id_Destino"), filas.Ctl<ComboBox>("cboDestino")->ItemData(filas.Ctl<ComboBox>("cboDestino")->ListIndex()));
  // The type is checked as well as the text, since a number 903 would also convert to "903".
  EXPECT_EQ(fila("frm_FormAnte").typeId(), QMetaType::QString);
  EXPECT_EQ(fila("frm_FormAnte").toString(), "903");
  EXPECT_EQ(fila("frm_DataAnte").toDate(), QDate(2000, 1, 1));
  EXPECT_EQ(fila("frm_SupCubAnte").toDouble(), 50.0);
  EXPECT_TRUE(fila("frm_SupSemiAnte").isNull());
  // Modified to "Nuevo": the antecedent's entries are stored empty.
  Boton(filas, "cmdMant(1)");
  // Changing to "Nuevo" is the one edit made; the antecedent's form, date and surface must go
  // because of it, while the row's own surface of 1250.5 stays.
  Tildar(filas.Buscar("OpAntece(1)"), true);
  Boton(filas, "cmdMant(3)");
  EXPECT_EQ(fila("frm_Antece").toString(), "N");
  EXPECT_EQ(fila("frm_FormAnte").toString(), "");
  EXPECT_TRUE(fila("frm_DataAnte").isNull());
  EXPECT_TRUE(fila("frm_SupCubAnte").isNull());
  EXPECT_EQ(fila("frm_SupCub").toDouble(), 1250.5);
  // The rows window is still loaded at this point, and its date of 01/02/2020 is the one the
  // installation is stored with.
  Contexto("903", 1);
  vgo_Fila.soloComplem = true;
  auto& v = Instancia<frmInstComplem>();
  v.Show(vbModeless);
  ElegirFila(v, "dbgCarac", "Pileta");
  Boton(v, "cmdMant(1)");
  Escribir(v.Buscar("txtCantidadIC"), "2");
  Escribir(v.Buscar("txtCapacidadIC"), "40");
  Tildar(v.Buscar("opEstado(1)"), true);
  Boton(v, "cmdMant(4)");
  auto ic = [&](const char* col) { return Valor(QString("Select ") + col + " From FormuValoresIC Where Id_Valor=218"); };
  EXPECT_EQ(ic("frm_Cantidad").toLongLong(), 2);
  EXPECT_EQ(ic("frm_Unidad").toLongLong(), 40);
  // A Null also reads as an empty text, so the test for Null has to come apart from the
  // comparison.
  EXPECT_FALSE(ic("frm_Tipo").isNull());
  EXPECT_EQ(ic("frm_Tipo").toString(), "");
  EXPECT_EQ(ic("frm_EstCons").toInt(), 2);
  EXPECT_EQ(ic("frm_Data").toDate(), QDate(2020, 2, 1));
  // Modified: the count and the state change, the row stays one.
  ElegirFila(v, "dbgCarac", "Pileta");
  Boton(v, "cmdMant(1)");
  // The capacity is not typed again, and the check below expects the 40 stored before to be kept.
  Escribir(v.Buscar("txtCantidadIC"), "3");
  Tildar(v.Buscar("opEstado(2)"), true);
  Boton(v, "cmdMant(4)");
  // An existing entry is replaced, not added a second time.
  EXPECT_EQ(Contar("FormuValoresIC"), 1);
  EXPECT_EQ(ic("frm_Cantidad").toLongLong(), 3);
  EXPECT_EQ(ic("frm_EstCons").toInt(), 3);
  EXPECT_EQ(ic("frm_Unidad").toLongLong(), 40);
  v.Unload();
  filas.Unload();
}

TEST_F(Accesiones, CoincidenciaYBanos) {
  struct Caso {
    const char* nombre;
    QList<int> carac13;  // values of characteristic 13 in the characteristics step
    QList<int> ic;       // installation entries
    // Marks an installations-only row, for which there are no characteristics to agree with.
    bool solo;
    // Not empty when the row has bathrooms among its characteristics.
    QString carac10;
    QString mensaje;     // empty: passes
  };
  const QString coincidir = QString::fromUtf8("Las Instalaciones Complementarias deben coincidir \rcon las determinadas en Características");
  const QString faltan = QString::fromUtf8("A partir de los datos cargados en Características (Baños) \rse deduce que debe "
                                           "determinar la cantidad de Baños (principal o secundario).");
  const QString sobran = QString::fromUtf8("Está indicando la existencias de Baños a pesar que no lo indicó en "
                                           "Características.\rVerifique los datos ingresados. ");
  // The installations must match the characteristics exactly: 16 and 218 against 16 is refused as
  // much as nothing against 16. An installations-only row is exempt. The bathroom counts 292 and
  // 293 follow their own rule: with bathrooms one is required, without them none may be present,
  // and 292 is accepted with no counterpart among the characteristics.
  const Caso casos[] = {{"16 sin entrada", {16}, {}, false, "", coincidir},
                        {"16 y 218 contra 16", {16}, {16, 218}, false, "", coincidir},
                        {"coinciden", {16, 218}, {16, 218}, false, "", ""},
                        {"solo instalaciones", {}, {16}, true, "", ""},
                        {"baños sin cantidad", {}, {}, false, "X", faltan},
                        {"baños con cantidad", {}, {292}, false, "X", ""},
                        {"cantidad sin baños", {}, {293}, true, "", sobran}};
  Data("903", 1, 100);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const char* t : {"FormuValores", "FormuValoresIC", "FormuCarac"}) Ejecutar(QString("Delete From ") + t);
    // Reset for each case, so "Cargada" at the end can come only from the closing that was
    // accepted.
    Ejecutar("Update Formularios Set frm_Estado='No_Cargada'");
    for (int val : c.carac13)
      Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
               "Values (?, 7, 1, '903', 1, 13, ?)",
               {prueba::kCuit, val});
    for (int val : c.ic)
      Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor, "
               "frm_EstCons, frm_Cantidad, frm_Unidad, frm_Tipo) Values (?, 7, 1, '903', 1, 13, ?, 1, 1, 1, '')",
               {prueba::kCuit, val});
    Contexto("903", 1);
    vgo_Fila.soloComplem = c.solo;
    vgo_Fila.carac10 = c.carac10;
    // A chain of one row standing on its first, so an accepted closing finishes the form and marks
    // it.
    vgl_CantData = 1;
    vgl_NroData = 0;
    auto& w = Instancia<frmInstComplem>();
    w.Show(vbModeless);
    if (!c.mensaje.isEmpty()) Guion().Responder(vbOK);
    Boton(w, "cmdCerrar");
    EXPECT_EQ(Cuadros(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
    EXPECT_EQ(Estado("903"), c.mensaje.isEmpty() ? "Cargada" : "No_Cargada");
    // A refused closing leaves the window open, an accepted one does not. The order of the
    // operands matters: w is consulted only after the window is known to be loaded.
    EXPECT_EQ(EstaCargada<frmInstComplem>() && !w.isHidden(), !c.mensaje.isEmpty());
    Descargar<frmInstComplem>();
    // Runs the pending deleteLater calls now, since no event loop turns between cases. The next
    // case then creates its window with none from the previous case waiting to be destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kvx::sections::accessions

namespace kvx::sections::accessions {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;

// Forms 908 and 918, and what the package document makes of the rows.
class Formularios908y918 : public EntornoSeccion {
 protected:
  // Same reset as in the wizard's fixture. This class has no set-up of its own, so each test
  // begins by creating its procedure and choosing the parcel.
  void TearDown() override {
    Ventana::AlMostrarModal({});
    EntornoSeccion::TearDown();
  }
  // A procedure of horizontal property, type 3, with a loaded 904 of one row
  // (100 m² covered, no semicovered), and rows of forms that 908 never lists.
  // Its forms belong to the procedure as a whole (ordinal 0), as the parcel
  // identification of the class stores them; the dated rows name the parcel.
  void Propiedad() {
    // Procedure 8 must agree with the literal 8 in the insert below.
    Tramite(8, 13, 1303);
    Parcela(1);
    ParcelaActual(1);
    // The two forms left out of the list fail for different reasons: 905 is not loaded, while 915
    // is loaded and excluded by its number.
    for (const char* f : {"904", "905", "915"})
      Fila("Formularios", 0, {"frm_Formu", f, "frm_Estado", QString(f) == "905" ? "No_Cargada" : "Cargada"});
    // All three forms get a dated row, so the absence of 905 and 915 from the list cannot be due
    // to a lack of rows.
    for (const char* f : {"904", "905", "915"})
      Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
               "frm_SupSemi, frm_Antece, Id_Destino) Values (?, 8, 1, ?, 1, ?, 100, Null, 'N', 9041)",
               {prueba::kCuit, f, QDate(2020, 1, 1)});
  }
  static void Unidad(Ventana& v, const QString& tipo, const QString& sub, const QString& tipoSup, const QString& sup) {
    Boton(v, "cmdMant(0)");
    // The type is chosen before the subparcel is typed, because it decides which characters that
    // field accepts.
    Elegir(v.Buscar("cboTipo"), tipo);
    Escribir(v.Buscar("txtSubParc"), sub);
    // Form and row ordinal together: row 1 of form 904, the one with 100 of covered surface.
    Elegir(v.Buscar("cboAccesion"), "904-1");
    Elegir(v.Buscar("cboTipoSup"), tipoSup);
    Escribir(v.Buscar("txtSuperficie"), sup);
    Boton(v, "cmdMant(3)");
  }
  // Returns the tag names of the whole document in document order, each parent before its children
  // and with repetitions. Tests ask whether a section is present, not what it holds.
  QStringList Etiquetas(double cuit, long tramite) {
    // The fixture procedure lacks sections the document asks for elsewhere;
    // those steps report and the builder goes on with the rest.
    QDomDocument doc;
    QStringList avisos;
    // The notices are collected so that the expected ones do not surface elsewhere. The reporter
    // refers to a local list and has to be removed, as is done right after the build, before this
    // function returns.
    transfer::InstalarReportero([&](const QString& t, int, const QString&) { avisos << t; });
    transfer::ConstruirDocumentoTramite(*vgo_Base, doc, cuit, tramite, "KVX-prueba");
    transfer::InstalarReportero({});
    QStringList nombres;
    // Held in a std::function so that the body can call itself by name, which a lambda stored with
    // auto cannot do.
    std::function<void(const QDomElement&)> r = [&](const QDomElement& e) {
      nombres << e.tagName();
      for (QDomElement h = e.firstChildElement(); !h.isNull(); h = h.nextSiblingElement()) r(h);
    };
    r(doc.documentElement());
    return nombres;
  }
};

TEST_F(Formularios908y918, CadenaDeAceptarDel908) {
  Propiedad();
  const bool abierta = AbrirNodo("f908", [this](Ventana& v) {
    QApplication::setActiveWindow(&v);
    auto* acc = v.Ctl<ComboBox>("cboAccesion");
    // Only the loaded forms other than 915, each row once.
    ASSERT_EQ(acc->ListCount(), 1);
    EXPECT_EQ(acc->List(0), "904-1");
    struct Caso {
      const char* tipo;
      const char* sub;
      const char* tipoSup;
      const char* sup;
      QString mensaje;
    };
    // The row declares 100 covered and no semicovered. 60 is stored, the same unit and surface
    // type again is refused whatever its size, and 40 brings the total to exactly 100, which is
    // still allowed. After that even 0,01 is too much. The order of the cases matters, as each one
    // counts on what was stored before it.
    const Caso casos[] = {
        {"UF", "12", "Cubierta", "0", QString::fromUtf8("Ingrese una Cantidad Válida")},
        {"UF", "12", "Cubierta", "60", ""},
        {"UF", "12", "Cubierta", "10",
         "Ya Fueron Cargados los Datos de la Unidad para el Formulario Seleccionado\rY el Tipo de Superficie."},
        {"UF", "13", "Cubierta", "40", ""},
        {"UF", "14", "Cubierta", "0,01",
         QString::fromUtf8("Superficie Erronea - El Valor Ingresado Supera al Declarado en la Accesión")},
        {"UF", "15", "Semicubierta", "5", QString::fromUtf8("No se Cargó Superficie SemiCubierta en la Accesión")},
    };
    int guardadas = 0;
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.sup);
      // A box is expected only where the case has a message, and an answer is queued for just
      // those.
      if (!c.mensaje.isEmpty()) Guion().Responder(vbOK);
      Unidad(v, c.tipo, c.sub, c.tipoSup, c.sup);
      EXPECT_EQ(Cuadros(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
      if (c.mensaje.isEmpty()) {
        // Back on the saved row, the last of the grid's, shown once read again.
        ++guardadas;
        EXPECT_EQ(v.Ctl<GrillaDatos>("dbgCroquis")->FilasVisibles(), guardadas);
        EXPECT_EQ(v.Ctl<GrillaDatos>("dbgCroquis")->Row(), guardadas - 1);
        EXPECT_EQ(v.Ctl<QLineEdit>("txtSubParc")->text(), c.sub);
      }
      if (!c.mensaje.isEmpty()) {
        // A refusal keeps the entry open in Alta, so it is cancelled before the next case presses
        // Alta again.
        EXPECT_EQ(static_cast<VentanaSeccion&>(v).vml_Modo, Alta);
        Boton(v, "cmdMant(4)");
      }
    }
    EXPECT_EQ(ServicioDialogos::Mostrados().empty() ? QString() : QString(), QString());
    // Modifying the unit of 60 without changing it: its own surface is left out.
    v.Ctl<GrillaDatos>("dbgCroquis")->SetRow(0);
    // The other unit holds 40, so 40 + 60 = 100 is accepted. Counting the stored 60 as well would
    // give 160 and refuse a row that has not changed. The check for a repeated unit has to leave
    // out the row itself too.
    Boton(v, "cmdMant(1)");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{});
    // Back on the modified row, the first.
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgCroquis")->Row(), 0);
    EXPECT_EQ(v.Ctl<QLineEdit>("txtSubParc")->text(), "12");
    // The subparcel's keys follow the type: digits for UF, no digits for UC.
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboTipo"), "UC");
    // The digit is dropped while typing, so "A1" leaves "A".
    Escribir(v.Buscar("txtSubParc"), "A1");
    EXPECT_EQ(v.Ctl<QLineEdit>("txtSubParc")->text(), "A");
    Elegir(v.Buscar("cboTipo"), "UF");
    // After switching to UF the filter turns round: of "1B2" the letter is dropped and "12"
    // remains.
    Escribir(v.Buscar("txtSubParc"), "1B2");
    EXPECT_EQ(v.Ctl<QLineEdit>("txtSubParc")->text(), "12");
    Boton(v, "cmdMant(4)");
    // Closes the window, which lets AbrirNodo return.
    Boton(v, "cmdMant(5)");
  });
  EXPECT_TRUE(abierta);
  EXPECT_EQ(Contar("Formulario908"), 2);
  // Numbered per procedure, each on the navigator's parcel.
  EXPECT_EQ(Valor("Select Max(for_Ordinal) From Formulario908").toInt(), 2);
  EXPECT_EQ(Contar("Formulario908", "Id_Ordinal=1"), 2);
  // 60 + 40, so none of the refused surfaces was stored.
  EXPECT_EQ(Valor("Select Sum(for_SupApl) From Formulario908").toDouble(), 100.0);
  // The row holds what was chosen and typed: the lists' texts, the subparcel
  // as text, the surface as a number.
  auto fila = [&](const char* col) { return Valor(QString("Select ") + col + " From Formulario908 Where for_Ordinal=1"); };
  EXPECT_EQ(fila("for_Tipo").toString(), "UF");
  EXPECT_EQ(fila("for_SubParc").typeId(), QMetaType::QString);
  EXPECT_EQ(fila("for_SubParc").toString(), "12");
  EXPECT_EQ(fila("for_Formu").toString(), "904-1");
  EXPECT_EQ(fila("for_TipoSup").toString(), "Cubierta");
  // Checked by type as well, since a text "60" would also convert to 60.0.
  EXPECT_EQ(fila("for_SupApl").typeId(), QMetaType::Double);
  EXPECT_EQ(fila("for_SupApl").toDouble(), 60.0);
  // The package sends them under the parcel.
  const QStringList e = Etiquetas(prueba::kCuit, 8);
  EXPECT_TRUE(e.contains("formulario908"));
  EXPECT_TRUE(e.contains("formulario"));
}

// An accept shows the saved row once: the grid goes to it without passing by
// the first row, and the focus goes to the browsing mode's first control
// without passing by the fields the mode disables (each a change a screen
// reader tells).
TEST_F(Formularios908y918, AlAceptarLaGrillaYElFocoVanDeUnaVez) {
  Propiedad();
  // Forty units of 1 each leave room within the 100 declared for the one added below, and they
  // make the first row and the saved row lie far apart.
  for (int i = 1; i <= 40; ++i)
    Fila("Formulario908", 1, {"for_Ordinal", i, "for_Tipo", "UF", "for_SubParc", QString::number(i), "for_Formu", "904-1",
                              "for_TipoSup", "Cubierta", "for_SupApl", 1});
  const bool abierta = AbrirNodo("f908", [this](Ventana& v) {
    QApplication::setActiveWindow(v.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.window()));
    auto* g = v.Ctl<GrillaDatos>("dbgCroquis");
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboTipo"), "UF");
    Escribir(v.Buscar("txtSubParc"), "99");
    Elegir(v.Buscar("cboAccesion"), "904-1");
    Elegir(v.Buscar("cboTipoSup"), "Cubierta");
    Escribir(v.Buscar("txtSuperficie"), "1");
    ASSERT_TRUE(v.isAncestorOf(QApplication::focusWidget()));
    QList<int> filas;
    // Connected once the entry is filled in, so the list holds just the moves caused by Acep.
    QObject::connect(g->Vista()->selectionModel(), &QItemSelectionModel::currentChanged,
                     [&filas](const QModelIndex& i) { filas << i.row(); });
    // Starts recording here, directly before the click, to leave out the focus changes of filling
    // in the fields.
    kvx::prueba::EntradasDelFoco entradas(&v);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{});
    // A single move, straight to index 40, the 41st row. Passing by the first row would leave a 0
    // in the list before it.
    EXPECT_EQ(filas, QList<int>{40});
    EXPECT_EQ(g->Row(), 40);
    EXPECT_EQ(v.Ctl<QLineEdit>("txtSubParc")->text(), "99");
    // The click focuses "Acep"; the browsing mode then hands the focus to "Alt".
    EXPECT_EQ(entradas.nombres, (QStringList{"cmdMant(3)", "cmdMant(0)"}));
    EXPECT_EQ(QApplication::focusWidget(), v.Buscar("cmdMant(0)"));
    Boton(v, "cmdMant(5)");
  });
  EXPECT_TRUE(abierta);
  EXPECT_EQ(Contar("Formulario908"), 41);
}

TEST_F(Formularios908y918, SinAccesionesNoBorraNada) {
  Tramite(8, 13, 1303);
  Parcela(1);
  ParcelaActual(1);
  // Marked as finished, so that the change back to "No" can be seen after the window is created.
  Ejecutar("Update Tramites Set tra_Final='Si'");
  Fila("Formulario908", 1, {"for_Ordinal", 1, "for_Tipo", "UF", "for_SubParc", "1", "for_Formu", "904-1",
                            "for_TipoSup", "Cubierta", "for_SupApl", 10.0});
  // The notice is raised while the window is being created, so its answer must be waiting before
  // Instancia is called.
  Guion().Responder(vbOK);
  auto& v = Instancia<frmFormulario908>();
  EXPECT_EQ(Cuadros(), QStringList{"Debe Cargar las Accesiones Antes de Cargar este Formulario"});
  // The cancel flag is how the window reports that it should not go on. The existing 908 row must
  // survive, although the accession it names does not exist.
  EXPECT_TRUE(vgb_Cancelo);
  EXPECT_EQ(Contar("Formulario908"), 1);
  EXPECT_EQ(Valor("Select tra_Final From Tramites").toString(), "No");
  v.Unload();
}

// Form 918's grid caption reads whole, within the grid's designed place.
TEST_F(Formularios908y918, ElTituloDeLaGrillaDel918SeLeeEntero) {
  Tramite(9, 20, 2005);
  Parcela(1);
  ParcelaActual(1);
  auto& v = Instancia<frmFormulario918>();
  v.Show(vbModeless);
  QWidget* grilla = v.Buscar("dbgAcce");
  QLabel* titulo = nullptr;
  // The caption is located by its text among the visible labels, as it has no control name to ask
  // for.
  for (QLabel* l : v.findChildren<QLabel*>())
    if (l->isVisible() && l->text() == "Accesiones") titulo = l;
  ASSERT_NE(titulo, nullptr);
  // Both rectangles are brought into the window's coordinates, because the label and the grid may
  // have different parents and could not be compared otherwise.
  const QRect r(titulo->mapTo(&v, QPoint(0, 0)), titulo->size());
  // The label must be at least as large as its text in its own font; anything smaller would cut
  // the caption.
  EXPECT_GE(r.height(), titulo->fontMetrics().height());
  EXPECT_GE(r.width(), titulo->fontMetrics().horizontalAdvance(titulo->text()));
  EXPECT_TRUE(QRect(grilla->mapTo(&v, QPoint(0, 0)), grilla->size()).contains(r));
  v.Unload();
}

TEST_F(Formularios908y918, OrdinalesDel918PorParcela) {
  Tramite(9, 20, 2005);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  auto& v = Instancia<frmFormulario918>();
  v.Show(vbModeless);
  EXPECT_EQ(v.vml_Modo, ConsultaVacia);
  // Fills in a complete entry and accepts it, with the surface as the one thing that varies. It
  // does not look at the result, so callers that expect a refusal queue the answer first and
  // cancel afterwards.
  auto alta = [&](const QString& sup) {
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtData"), "15082019");
    Escribir(v.Buscar("txtSuperficie"), sup);
    Elegir(v.Buscar("cboTipoSup"), "B");
    Elegir(v.Buscar("cboAccesion"), "903");
    Boton(v, "cmdMant(3)");
  };
  Guion().Responder(vbOK);
  alta("0");
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Ingrese una Superficie Válida")});
  Boton(v, "cmdMant(4)");
  // Stored as ordinals 1, 2 and 3. The last is a small surface with a decimal comma, accepted
  // where 0 was refused.
  for (const char* s : {"10", "20", "0,01"}) alta(s);
  EXPECT_EQ(Valor("Select for_Superficie From Formulario918 Where for_Ordinal=3").toDouble(), 0.01);
  EXPECT_EQ(Valor("Select for_Data From Formulario918 Where for_Ordinal=1").toDate(), QDate(2019, 8, 15));
  EXPECT_EQ(Valor("Select for_Empadro From Formulario918 Where for_Ordinal=1").toString(), "N");
  // Walks the records until the ordinal matches and leaves the control there for Elim. The
  // position cannot be computed from the ordinal, because deletions leave gaps between them.
  auto borrar = [&](long ord) {
    auto* d = v.Ctl<ControlDatos>("dtaAcce");
    for (long i = 0; i < d->RecordCount(); ++i) {
      d->SetAbsolutePosition(i);
      if (d->Recordset()->Value("for_Ordinal").toLongLong() == ord) break;
    }
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
  };
  // A failing statement: reported once, nothing stored, the entry kept in Alta.
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON Formulario918 BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
  // The answer for the one box that reports the trigger's error.
  Guion().Responder(vbOK);
  alta("9");
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(v.vml_Modo, Alta);
  EXPECT_EQ(Contar("Formulario918"), 3);
  Boton(v, "cmdMant(4)");
  Nativo("DROP TRIGGER falla");
  // Leaves ordinals 2 and 3. The next entry gets 4, the highest plus one; neither the free 1 nor
  // the number of rows plus one, which would be 3 and already taken.
  borrar(1);
  alta("5");
  EXPECT_EQ(Valor("Select Max(for_Ordinal) From Formulario918").toInt(), 4);
  // With the highest one deleted, 3 is again the maximum, so 4 is given out a second time.
  borrar(4);
  alta("6");
  EXPECT_EQ(Contar("Formulario918", "for_Ordinal=4 And for_Superficie=6"), 1);
  // Another parcel numbers from 1.
  v.Unload();
  // The parcel is changed before the window is created again, since the window works on the
  // current parcel from the start.
  ParcelaActual(2);
  auto& w = Instancia<frmFormulario918>();
  w.Show(vbModeless);
  Boton(w, "cmdMant(0)");
  Escribir(w.Buscar("txtData"), "15082019");
  Escribir(w.Buscar("txtSuperficie"), "7");
  Elegir(w.Buscar("cboTipoSup"), "A");
  Elegir(w.Buscar("cboAccesion"), "904");
  Boton(w, "cmdMant(3)");
  // Id_Ordinal is the parcel and for_Ordinal the entry's number within it, so parcel 2 starts at 1
  // although parcel 1 already reaches 4.
  EXPECT_EQ(Valor("Select for_Ordinal From Formulario918 Where Id_Ordinal=2").toInt(), 1);
  w.Unload();
  ParcelaActual(1);
  // The comparison respects case, and this section's tag starts with a capital while that of form
  // 908 does not.
  EXPECT_TRUE(Etiquetas(prueba::kCuit, 9).contains("Formulario918"));
}

TEST_F(Formularios908y918, LasFilasDelAsistenteLleganAlPaquete) {
  // Procedure 7 has to be created here, because this fixture does not provide it, and the inserts
  // below name it.
  Tramite(7, 1, 101);
  Parcela(1);
  ParcelaActual(1);
  Fila("Formularios", 1, {"frm_Formu", "903", "frm_Estado", "Cargada"});
  Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, frm_Antece, "
           "Id_Destino) Values (?, 7, 1, '903', 1, ?, 100, 'N', 9031)",
           {prueba::kCuit, QDate(2020, 1, 1)});
  // The CUIT is the one value left open in the next three inserts.
  const QVariantList k{prueba::kCuit};
  Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_EstCons) "
           "Values (?, 7, 1, '903', 1, 1, 1)", k);
  Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
           "Values (?, 7, 1, '903', 1, 1, 501)", k);
  Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
           "Values (?, 7, 1, '903', 1, 2)", k);
  Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor, "
           "frm_EstCons, frm_Cantidad, frm_Unidad, frm_Tipo, frm_Data) Values (?, 7, 1, '903', 1, 13, 218, 1, 1, 30, '', ?)",
           {prueba::kCuit, QDate(2020, 1, 1)});
  // One row was stored in each table the wizard writes, so a missing tag in the loop below points
  // to the table whose rows did not reach the package.
  const QStringList e = Etiquetas(prueba::kCuit, 7);
  for (const char* t : {"formulario", "caracteristicaSimple", "Reciclado", "instalacionComplementaria"})
    EXPECT_TRUE(e.contains(t)) << t;
}

// A row with no characteristic flagged recycled stretches the marks list
// over the second list's place: the list is what shows there, not the
// heading and the empty list it covers.
TEST_F(Accesiones, LaListaEstiradaCubreLaSegunda) {
  Data("903", 1, 100);
  Contexto("903", 1);
  auto& r = Instancia<frmReciclado>();
  r.Show(vbModeless);
  auto* l = r.Ctl<ListaChequeo>("lstValores");
  EXPECT_EQ(l->height(), Px(4784));
  QWidget* marco = r.Buscar("fraCaracteristica");
  for (const char* cubierto : {"lblRecAnt", "lstAnterior"}) {
    QWidget* w = r.Buscar(cubierto);
    // childAt gives the topmost visible child at that point, which may be an inner part of the
    // list. The loop climbs from there to the direct child of the frame, so that it can be
    // compared with the list itself.
    QWidget* arriba = marco->childAt(w->geometry().center());
    while (arriba && arriba->parentWidget() != marco) arriba = arriba->parentWidget();
    EXPECT_EQ(arriba, l) << cubierto;
  }
  r.Unload();
}

}  // namespace
}  // namespace kvx::sections::accessions
