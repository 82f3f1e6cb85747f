// Form 911 driven as a user drives it: the number of areas, the
// characteristics of each area by rubro, the land rows and their valuation,
// and what lands in the database and the transfer package.

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QRadioButton>

#include <functional>

#include "platform/forms/Controles.h"
#include "platform/forms/OtrosControles.h"
#include "sections/forms911/Rurales.h"
#include "sections/forms911/tests/EntornoRural.h"

namespace kvx::sections::forms911 {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;

// The tests compare these notices whole, accents and capitals included, so a change of wording in
// the program must be repeated here. fromUtf8 keeps the accented letters intact.
const QString kSecuencial = QString::fromUtf8("Debe Seguir un Orden Secuencial con Respecto al Número de Area a Cargar");
const QString kIncompletas = QString::fromUtf8("Debe Cargar las características de todas las areas definidas");

// Fixture with two kinds of helper: static ones that drive an open window by control name, and
// ones that write or read rows of Cuit kCuit, Id_Tramite 7 directly. Valor and Estado declared
// here hide the base names, so reads by SQL must be spelled EntornoSeccion::Valor.
class Formulario911 : public EntornoRural {
 protected:
  void SetUp() override {
    EntornoRural::SetUp();
    Preparar({"911"}, true);
  }
  void Elegir911() { ElegirFormulario("911"); }
  // The context the chain sets, for the steps run on their own.
  void Contexto911() {
    vgs_Formu = "911";
    // Must agree with the Id_Ordinal 1 that Valor, Areas and Tierra write, or a step run on its
    // own would look for other rows than the ones the test stored.
    vgo_Fila.ordinal = 1;
  }
  // Lists the combo's entries in their shown order. A control that is not found gives an empty
  // list instead of a failure, so compare the result with something that is not empty.
  static QStringList Items(Ventana& v, const QString& n) {
    QStringList r;
    if (auto* c = v.Ctl<ComboBox>(n))
      for (int i = 0; i < c->ListCount(); ++i) r << c->List(i);
    return r;
  }
  // Returns the ticked texts in list order, not in the order they were ticked, so comparing with a
  // list of one also shows that no other value is ticked.
  static QStringList Tildados(Ventana& v) {
    QStringList r;
    auto* l = v.Ctl<ListaChequeo>("lstValores");
    for (int i = 0; i < l->ListCount(); ++i)
      if (l->Selected(i)) r << l->List(i);
    return r;
  }
  // Ticks one entry found by its exact text and leaves the others alone; any clearing of an
  // earlier tick is therefore the window's doing. A text that is not listed is reported as a
  // failure.
  static void Tildar(Ventana& v, const QString& valor) {
    auto* l = v.Ctl<ListaChequeo>("lstValores");
    for (int i = 0; i < l->ListCount(); ++i)
      if (l->List(i) == valor) {
        l->SetSelected(i, true);
        return;
      }
    // Reached only when no entry matched, because a match returns from inside the loop. The
    // failure is not fatal, so the caller goes on and still closes its window.
    ADD_FAILURE() << "value " << valor.toStdString();
  }
  // The area, Mod, one value of the characteristic, Acep.
  static void Valor911(Ventana& v, const QString& area, const QString& caracter, const QString& valor) {
    // Area and characteristic come before Mod because both controls are disabled while a
    // characteristic is being modified. The helper does not check the outcome of Acep, since
    // callers use it for refused and failing saves too.
    Elegir(v.Buscar("cboArea"), area);
    Renglon(v, "dbgCarac", caracter);
    Boton(v, "cmdMant(1)");
    Tildar(v, valor);
    Boton(v, "cmdMant(4)");
  }
  // The land row of `area` in the valuation: Mod, the surfaces, Acep.
  static void Superficie(Ventana& v, const QString& area, const QString& ha, const QString& a, const QString& ca,
                         const QString& tipo = QString()) {
    Renglon(v, "dbgParti", area);
    Boton(v, "cmdMant(1)");
    // The three boxes are rewritten on each call, so an empty argument clears a figure that was
    // there; the end-to-end test shows an empty one stored as 0.
    Escribir(v.Buscar("txtHa"), ha);
    Escribir(v.Buscar("txtA"), a);
    Escribir(v.Buscar("txtCa"), ca);
    // Without a type the row keeps the one it has: area 2 of the end-to-end test is saved this way
    // and stays at type 4.
    if (!tipo.isEmpty()) EntornoSeccion::Elegir(v.Buscar("cboTipo"), tipo);
    Boton(v, "cmdMant(4)");
  }
  // A stored choice: the characteristic row and its value, of parcel 1.
  void Valor(int area, int rubro, int caracter, int valor, int parcela = 1) {
    // A stored choice is a pair of rows, one in each table. Valor(1, 2, 20, 601) puts area 1,
    // rubro 2, characteristic 20 here and value 601 for the same characteristic in FormuValores.
    Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Area, frm_Rubro, Id_Caracter) "
             "Values (?, 7, ?, '911', 1, ?, ?, ?)",
             {prueba::kCuit, parcela, area, rubro, caracter});
    // The column order differs from the insert above: the rubro comes last, so the bound list is
    // area, characteristic, value, rubro. Keep list and columns in step when changing either.
    Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Area, Id_Caracter, Id_Valor, "
             "frm_Rubro) Values (?, 7, ?, '911', 1, ?, ?, ?, ?)",
             {prueba::kCuit, parcela, area, caracter, valor, rubro});
  }
  void Areas(int total) {
    Ejecutar("Insert Into Areas (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, are_Total) Values (?, 7, 1, 1, ?)",
             {prueba::kCuit, total});
  }
  // Stores hectares only, with ares and centiares at 0. The arguments run area, hectares, type,
  // rubro, while FilasTierra prints type, rubro, hectares: Tierra(1, 5, 21, 2) reads back as
  // "1:21/2/5".
  void Tierra(int area, int ha, int tipo, int rubro) {
    Ejecutar("Insert Into FormuValores911 (Cuit, Id_Tramite, Id_OrdPpal, frm_Area, Id_Ordinal, frm_Ha, frm_A, frm_Ca, "
             "Id_TipoTierra, frm_Rubro) Values (?, 7, 1, ?, 1, ?, 0, 0, ?, ?)",
             {prueba::kCuit, area, ha, tipo, rubro});
  }
  // "area:tipo/rubro/ha" per land row of parcel 1, by area.
  QStringList FilasTierra() {
    QStringList r;
    // Only these area numbers are looked for, so a test with more than five areas must extend the
    // list. Row 99 comes last, which fixes its place in the expected lists.
    for (int a : {1, 2, 3, 4, 5, 99})
      if (Contar("FormuValores911", "Id_OrdPpal=1 And frm_Area=?", {a}))
        r << QString("%1:%2/%3/%4")
                 .arg(a)
                 .arg(EntornoSeccion::Valor("Select Id_TipoTierra From FormuValores911 Where Id_OrdPpal=1 And frm_Area=?", {a})
                          .toLongLong())
                 .arg(EntornoSeccion::Valor("Select frm_Rubro From FormuValores911 Where Id_OrdPpal=1 And frm_Area=?", {a})
                          .toLongLong())
                 .arg(EntornoSeccion::Valor("Select frm_Ha From FormuValores911 Where Id_OrdPpal=1 And frm_Area=?", {a})
                          .toLongLong());
    return r;
  }
  // The qualified call is needed: this overload hides the one of the base that takes a form
  // number.
  QString Estado() { return EntornoRural::Estado("911"); }
};

// Walks the four windows once from an empty form. The En blocks are laid down first and run while
// AbrirAccesiones is running, which is why the mark is still "vacio" just before that call and the
// stored rows are checked after it.
TEST_F(Formulario911, TresAreasDeRubros246DePuntaAPunta) {
  Elegir911();
  En("frmListaDefAreas", [this](Ventana& v) {
    EXPECT_EQ(forms::Caption(v.Buscar("txtAreas")), "0");
    EXPECT_FALSE(v.Buscar("cmdSiguiente")->isVisible());  // no row yet: mode 4
    EXPECT_FALSE(v.Buscar("cmdMant(0)")->isVisible());
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtAreas"), "0");
    Boton(v, "cmdMant(4)");  // 0 is not accepted, silently
    EXPECT_EQ(Modo(v), Modificacion);
    Escribir(v.Buscar("txtAreas"), "3");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Contar("Areas", "Id_OrdPpal=1 And Id_Ordinal=1 And are_Total=3"), 1);
    // Shows that the refused 0 raised no box either. Cuadros hands over the boxes shown since its
    // previous call, so each later comparison sees only its own.
    EXPECT_TRUE(Cuadros().isEmpty());
    Boton(v, "cmdSiguiente");
  });
  En("frmCaracteristicas911", [this](Ventana& v) {
    EXPECT_EQ(v.Caption(), QString::fromUtf8("Tierra Rural o Subrural Libre de Mejoras - Características"));
    EXPECT_EQ(forms::Caption(v.Buscar("lblDe")), " de 3");
    EXPECT_EQ(Items(v, "cboArea"), (QStringList{"1", "2", "3"}));
    // The answer has to be queued before the click, because the box comes up and is answered while
    // Boton is still running.
    Guion().Responder(vbOK);
    Boton(v, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe Seleccionar un Valor de Alguna Característica")});
    // One value per characteristic: a second tick clears the first.
    Elegir(v.Buscar("cboArea"), "1");
    Renglon(v, "dbgCarac", "Relieve");
    Boton(v, "cmdMant(1)");
    Tildar(v, "Relieve - grado 1");
    Tildar(v, "Relieve - grado 2");
    EXPECT_EQ(Tildados(v), QStringList{"Relieve - grado 2"});
    Boton(v, "cmdMant(4)");
    // Area 3 may not follow area 1.
    Guion().Responder(vbOK);
    // Area 2 has no value yet, which is what breaks the sequence. Unlike the refused number of
    // areas, this refusal leaves the edit: the ticks are gone, the mode is back to Consulta and no
    // row is written.
    Valor911(v, "3", "Relieve", "Relieve - grado 3");
    EXPECT_EQ(Cuadros(), QStringList{kSecuencial});
    EXPECT_TRUE(Tildados(v).isEmpty());
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Contar("FormuCarac", "frm_Area=3"), 0);
    // One area with a value is enough to leave this window, although areas 2 and 3 have none; that
    // each defined area is covered is checked at the next one.
    Boton(v, "cmdSiguiente");
  });
  En("frmCaracSiMeLa911", [this](Ventana& v) {
    EXPECT_TRUE(v.Ctl<QRadioButton>("OpRubros(0)")->isChecked());
    EXPECT_EQ(Items(v, "cboArea"), (QStringList{"2", "3"}));  // area 1 is rubro 2's
    Valor911(v, "2", "Sierras y afloramientos rocosos", "Sierras y afloramientos rocosos - grado 2");
    Guion().Responder(vbOK);
    Boton(v, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{kIncompletas});
    // The refusal comes before any land row is written, the fixed row 99 included.
    EXPECT_EQ(Contar("FormuValores911"), 0);
    // This option stands for rubro 6 and OpRubros(0) for rubro 4, as the frm_Rubro of areas 3 and
    // 2 confirms at the end of the test.
    Clic(v.Buscar("OpRubros(2)"));
    EXPECT_EQ(Items(v, "cboArea"), QStringList{"3"});  // area 2 is rubro 4's
    Valor911(v, "3", "Lagunas", "Lagunas - grado 1");
    Boton(v, "cmdSiguiente");
  });
  En("frmValuacion911", [this](Ventana& v) {
    // A land row made for the first time takes its rubro's number as its type and no surface: area
    // 2 of rubro 4 gives "2:4/4/0". Row 99 is added besides the three areas, hence four rows in
    // the grid.
    EXPECT_EQ(FilasTierra(), (QStringList{"1:2/2/0", "2:4/4/0", "3:6/6/0", "99:99/99/0"}));
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgParti")->FilasVisibles(), 4);
    Superficie(v, "2", "10", "", "");
    Guion().Responder(vbOK);
    Boton(v, "cmdCerrar");  // areas 1 and 3 have none: the lower one is named
    EXPECT_EQ(Cuadros(), QStringList{"Debe Cargar las superficies del area 1"});
    EXPECT_EQ(Estado(), "No_Cargada");
    // Mod offers the land types of the row's rubro only; Canc the whole list again.
    Renglon(v, "dbgParti", "1");
    Boton(v, "cmdMant(1)");
    EXPECT_EQ(Items(v, "cboTipo").size(), 4);
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(Items(v, "cboTipo").size(), 8);
    Superficie(v, "1", "5", "3", "", "Tierra libre de mejoras - clase 1");
    Superficie(v, "3", "", "", "7");  // centiares alone count
    Renglon(v, "dbgParti", "99");
    EXPECT_EQ(v.Ctl<QLabel>("Label1(0)")->text(), "Superficie No Computada");
    EXPECT_FALSE(v.Buscar("txtNro")->isVisible());
    Renglon(v, "dbgParti", "2");
    EXPECT_EQ(v.Ctl<QLabel>("Label1(0)")->text(), "Superficie");
    EXPECT_TRUE(v.Buscar("txtNro")->isVisible());
    // Row 99 still has no surface, yet closing succeeds: the demand for a surface applies to the
    // areas and not to that row.
    Boton(v, "cmdCerrar");
  });
  EXPECT_EQ(Marca("acce"), "vacio");
  AbrirAccesiones();
  EXPECT_EQ(Estado(), "Cargada");
  EXPECT_EQ(Marca("acce"), "lleno");
  for (bool cargada : {EstaCargada<frmListaDefAreas>(), EstaCargada<frmCaracteristicas911>(),
                       EstaCargada<frmCaracSiMeLa911>(), EstaCargada<frmValuacion911>()})
    EXPECT_FALSE(cargada);
  // The type chosen for area 1 replaced its initial 2 with 21. Area 3 shows 0 because only
  // hectares are printed; its 7 centiares are checked separately below.
  EXPECT_EQ(FilasTierra(), (QStringList{"1:21/2/5", "2:4/4/10", "3:6/6/0", "99:99/99/0"}));
  EXPECT_EQ(Contar("FormuValores911", "frm_Area=1 And frm_A=3 And frm_Ca=0"), 1);
  EXPECT_EQ(Contar("FormuValores911", "frm_Area=3 And frm_Ca=7"), 1);
  // The four rows, including those whose boxes were left blank, must hold whole numbers in these
  // columns and not text.
  EXPECT_EQ(FilasDeEnteros("FormuValores911", {"frm_Area", "frm_Ha", "frm_A", "frm_Ca", "Id_TipoTierra", "frm_Rubro"}), 4);
  EXPECT_EQ(Contar("FormuCarac", "frm_Formu='911' And frm_Area=1 And frm_Rubro=2 And Id_Caracter=21"), 1);
  // 612 is the second grade ticked for Relieve. With the total of three values below, one per
  // area, it shows that the first tick left nothing stored.
  EXPECT_EQ(Contar("FormuValores", "frm_Formu='911' And frm_Area=1 And Id_Valor=612"), 1);
  EXPECT_EQ(Contar("FormuValores", "frm_Formu='911' And frm_Area=2 And frm_Rubro=4 And Id_Valor=682"), 1);
  EXPECT_EQ(Contar("FormuValores", "frm_Formu='911' And frm_Area=3 And frm_Rubro=6 And Id_Valor=701"), 1);
  EXPECT_EQ(Contar("FormuValores"), 3);
}

// The number of areas holding a text that is not a number (a paste: the box
// refuses such keys) is refused with the notice that names the entry; blank
// and 0 stay refused without a word. Nothing is stored and the window stays
// editing with what was typed.
TEST_F(Formulario911, UnNumeroDeAreasQueNoEsNumeroSeAvisa) {
  Elegir911();
  En("frmListaDefAreas", [this](Ventana& v) {
    Boton(v, "cmdMant(1)");
    // Each pair is the text in the box and the boxes expected. Mod is pressed once for the three
    // cases, because each refusal leaves the window editing.
    const std::pair<QString, QStringList> casos[] = {
        {"", {}},
        {"0", {}},
        {"3x", {QString::fromUtf8("El Valor de <Número total de Areas> No es un Número: 3x")}},
    };
    for (const auto& [texto, avisos] : casos) {
      SCOPED_TRACE(texto.toStdString());
      // Sets the text directly, passing by the key filter, which is the only way "3x" gets into
      // the box here.
      forms::SetCaption(v.Buscar("txtAreas"), texto);
      if (!avisos.isEmpty()) Guion().Responder(vbOK);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(), avisos);
      EXPECT_EQ(Modo(v), Modificacion);
      EXPECT_EQ(forms::Caption(v.Buscar("txtAreas")), texto);
      EXPECT_EQ(Contar("Areas"), 0);
    }
    // Cleared before the cancel, which the box would tell again as the focus leaves it.
    forms::SetCaption(v.Buscar("txtAreas"), "");
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  EXPECT_EQ(Contar("Areas"), 0);
  EXPECT_TRUE(Cuadros().isEmpty());
}

// Goes through the form twice: first from three areas to two, checking that a later pass keeps
// what was loaded, then deleting the whole of it. Parcel 2 holds a value throughout and must come
// out untouched.
TEST_F(Formulario911, BajarDeTresADosAreasYVolverAPasarLuegoEliminar) {
  Areas(3);
  Valor(1, 2, 20, 601);
  Valor(2, 4, 28, 681);
  Valor(3, 6, 30, 701);
  Valor(3, 6, 30, 701, 2);  // the other parcel's area 3 stays
  // Type 21 differs from the 2 that a new rubro 2 row would get, so a pass that rebuilt the row
  // instead of keeping it would show up as "1:2/2/0".
  Tierra(1, 5, 21, 2);
  Tierra(2, 8, 4, 4);
  Tierra(3, 2, 6, 6);
  Tierra(99, 0, 99, 99);
  Elegir911();
  En("frmListaDefAreas", [this](Ventana& v) {
    EXPECT_EQ(forms::Caption(v.Buscar("txtAreas")), "3");
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtAreas"), "2");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Contar("FormuValores", "Id_OrdPpal=1 And frm_Area=3") + Contar("FormuCarac", "Id_OrdPpal=1 And frm_Area=3"), 0);
    EXPECT_EQ(FilasTierra(), (QStringList{"1:21/2/5", "2:4/4/8", "99:99/99/0"}));
    EXPECT_EQ(Contar("FormuValores", "Id_OrdPpal=2"), 1);
    Boton(v, "cmdSiguiente");
  });
  En("frmCaracteristicas911", [this](Ventana& v) {
    // Area 2 already has values under rubro 4, so this window offers area 1 alone.
    EXPECT_EQ(Items(v, "cboArea"), QStringList{"1"});
    EXPECT_EQ(Tildados(v), QStringList{"Aptitud del suelo - grado 1"});
    Boton(v, "cmdSiguiente");
  });
  En("frmCaracSiMeLa911", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmValuacion911", [this](Ventana& v) {
    // The later pass keeps the surfaces and the rubro-2 type chosen.
    EXPECT_EQ(FilasTierra(), (QStringList{"1:21/2/5", "2:4/4/8", "99:99/99/0"}));
    Boton(v, "cmdCerrar");
  });
  AbrirAccesiones();
  EXPECT_EQ(Estado(), "Cargada");

  Elegir911();
  En("frmListaDefAreas", [this](Ventana& v) {
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Contar("Areas"), 1);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(0)");
    // Two boxes have been shown since the last look, the one answered No and this one, so only the
    // last is compared.
    EXPECT_EQ(Cuadros().last(),
              QString::fromUtf8("Confirma Eliminar la Información de Areas y Todos los Datos Cargados Relacionados?"));
    // After a deletion the box is blank, whereas loading the window without a stored row shows
    // "0", as in the end-to-end test.
    EXPECT_EQ(forms::Caption(v.Buscar("txtAreas")), "");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  EXPECT_EQ(Contar("Areas") + Contar("FormuValores911"), 0);
  EXPECT_EQ(Contar("FormuCarac", "Id_OrdPpal=1") + Contar("FormuValores", "Id_OrdPpal=1"), 0);
  EXPECT_EQ(Contar("FormuValores", "Id_OrdPpal=2"), 1);
  EXPECT_EQ(Estado(), "No_Cargada");
  EXPECT_EQ(Marca("acce"), "vacio");
}

// A characteristic left with no value ticked keeps no row of its own; the
// same characteristic of another area and of another parcel keeps its rows.
TEST_F(Formulario911, UnaCaracteristicaSinValorPierdeSuFila) {
  Areas(2);
  Valor(1, 2, 20, 601);
  Valor(2, 2, 20, 601);
  Valor(1, 2, 20, 601, 2);
  Elegir911();
  En("frmListaDefAreas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmCaracteristicas911", [this](Ventana& v) {
    Elegir(v.Buscar("cboArea"), "1");
    Renglon(v, "dbgCarac", "Aptitud del suelo");
    Boton(v, "cmdMant(1)");
    auto* l = v.Ctl<ListaChequeo>("lstValores");
    // Unticks by index without asking which entry was set, so the accept that follows finds no
    // value. It must delete the rows of both tables without a notice.
    for (int i = 0; i < l->ListCount(); ++i) l->SetSelected(i, false);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Tildados(v), QStringList{});
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmListaDefAreas");
  EXPECT_TRUE(Cuadros().isEmpty());
  for (const char* t : {"FormuCarac", "FormuValores"}) {
    EXPECT_EQ(Contar(t, "Id_OrdPpal=1 And frm_Area=1"), 0) << t;
    EXPECT_EQ(Contar(t, "Id_OrdPpal=1 And frm_Area=2"), 1) << t;
    EXPECT_EQ(Contar(t, "Id_OrdPpal=2 And frm_Area=1"), 1) << t;
  }
}

TEST_F(Formulario911, BajarYSubirElNumeroDeAreas) {
  struct Caso {
    int antes, despues;
    const char* quedan;  // the areas left with values, and the land rows
  };
  // Lowering deletes what lies above the new number; raising or repeating it writes nothing for
  // the areas. From 3 to 5 only areas 1, 2 and 3 still have rows, and row 99 survives even a drop
  // to 1.
  const Caso casos[] = {{5, 3, "1 2 3 99"}, {3, 5, "1 2 3 99"}, {3, 3, "1 2 3 99"}, {5, 1, "1 99"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1 -> %2").arg(c.antes).arg(c.despues).toStdString());
    // The cases share one database, so each starts by emptying the four tables; otherwise areas of
    // the previous case would be counted.
    for (const char* t : {"Areas", "FormuCarac", "FormuValores", "FormuValores911"}) Ejecutar(QString("Delete From ") + t);
    Areas(c.antes);
    for (int a = 1; a <= c.antes; ++a) {
      Valor(a, 2, 20, 601);
      Tierra(a, 1, 2, 2);
    }
    Tierra(99, 0, 99, 99);
    Elegir911();
    En("frmListaDefAreas", [&](Ventana& v) {
      Boton(v, "cmdMant(1)");
      Escribir(v.Buscar("txtAreas"), QString::number(c.despues));
      Boton(v, "cmdMant(4)");
      // Leaving by Anterior skips the later windows, which rebuild the land rows, so the check
      // sees just what the accept did.
      Boton(v, "cmdAnterior");
    });
    AbrirAccesiones();
    QStringList valores, tierra;
    for (int a : {1, 2, 3, 4, 5}) {
      // An area counts as kept only when both tables still have it; a row left in just one of them
      // makes the comparison fail.
      if (Contar("FormuValores", "frm_Area=?", {a}) && Contar("FormuCarac", "frm_Area=?", {a}))
        valores << QString::number(a);
    }
    for (int a : {1, 2, 3, 4, 5, 99})
      if (Contar("FormuValores911", "frm_Area=?", {a})) tierra << QString::number(a);
    // Row 99 never has values; adding it here lets one expected string serve for both lists.
    valores << "99";
    EXPECT_EQ(valores.join(' '), c.quedan);
    EXPECT_EQ(tierra.join(' '), c.quedan);
    EXPECT_EQ(EntornoSeccion::Valor("Select are_Total From Areas").toLongLong(), c.despues);
  }
}

// Calls FilasTierra911 directly, without windows, and compares the land rows it leaves with the
// values stored per area. The number of areas is passed as an argument, so the Areas table stays
// out of it.
TEST_F(Formulario911, LasPasadasDeLasFilasDeTierra) {
  Contexto911();
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    long total;
    bool pasa;
    QStringList filas;  // area:type/rubro/ha
  };
  const std::vector<Caso> casos = {
      {"areas sin valores", [&] { Valor(1, 2, 20, 601), Valor(2, 4, 28, 681); }, 3, false, {}},
      {"primera pasada", [&] { Valor(1, 2, 20, 601), Valor(2, 4, 28, 681), Valor(3, 6, 30, 701); }, 3, true,
       {"1:2/2/0", "2:4/4/0", "3:6/6/0", "99:99/99/0"}},
      {"el area 2 pasa al rubro 5",
       [&] {
         // Area 2 has a land row of rubro 4 but its values are now of rubro 5: it becomes
         // "2:5/5/8", with type and rubro replaced and the 8 hectares kept. Area 1 keeps type 21,
         // which belongs to its rubro.
         Valor(1, 2, 20, 601), Valor(2, 5, 29, 691);
         Tierra(1, 5, 21, 2), Tierra(2, 8, 4, 4), Tierra(99, 0, 99, 99);
       },
       2, true, {"1:21/2/5", "2:5/5/8", "99:99/99/0"}},
      {"de tres a dos areas",
       [&] {
         // Area 3 has a land row, but neither values nor a place in a total of 2, so its row goes
         // while the others stay as they were.
         Valor(1, 2, 20, 601), Valor(2, 4, 28, 681);
         Tierra(1, 5, 2, 2), Tierra(2, 8, 4, 4), Tierra(3, 2, 6, 6), Tierra(99, 0, 99, 99);
       },
       2, true, {"1:2/2/5", "2:4/4/8", "99:99/99/0"}},
      {"un area nueva y un rubro 2 de tipo ajeno",
       [&] {
         // Area 1 moves from type 4 to rubro 2, where that type does not belong, so it falls back
         // to 2 and keeps its 5 hectares. Area 3 has no land row yet and gets one without surface.
         Valor(1, 2, 20, 601), Valor(2, 4, 28, 681), Valor(3, 2, 20, 602);
         Tierra(1, 5, 4, 4), Tierra(2, 8, 4, 4), Tierra(99, 0, 99, 99);
       },
       3, true, {"1:2/2/5", "2:4/4/8", "3:2/2/0", "99:99/99/0"}},
      {"sin areas", [] {}, 0, true, {"99:99/99/0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const char* t : {"FormuCarac", "FormuValores", "FormuValores911"}) Ejecutar(QString("Delete From ") + t);
    Valor(1, 2, 20, 601, 2);  // another parcel's values never count
    c.preparar();
    if (!c.pasa) Guion().Responder(vbOK);
    EXPECT_EQ(FilasTierra911(c.total), c.pasa);
    // In the refused case the expected list is empty, so not even row 99 may be written when an
    // area lacks values.
    EXPECT_EQ(FilasTierra(), c.filas);
    EXPECT_EQ(Contar("FormuValores911", "Id_OrdPpal=2"), 0);
    if (!c.pasa) { EXPECT_EQ(Cuadros().last(), kIncompletas); }
  }
}

TEST_F(Formulario911, UnaEscrituraQueFallaNoDejaNadaAMedias) {
  Contexto911();
  Areas(3);
  Valor(1, 2, 20, 601);
  Valor(2, 4, 28, 681);
  Valor(3, 6, 30, 701);
  // The land rows: the fixed row's insert fails, so the areas' rows go too.
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON FormuValores911 WHEN NEW.frm_Area=99 BEGIN "
         "SELECT RAISE(ABORT, 'disco lleno'); END");
  Guion().Responder(vbOK);
  EXPECT_FALSE(FilasTierra911(3));
  // RAISE(ABORT) undoes only the statement that hit the trigger. The rows already inserted for
  // areas 1 to 3 can vanish only if the whole pass is one transaction that gets rolled back.
  EXPECT_EQ(Contar("FormuValores911"), 0);
  EXPECT_TRUE(Cuadros().last().contains("disco lleno"));
  // Has to go before the next trigger is created, which reuses the name.
  Nativo("DROP TRIGGER falla");
  // These rows are needed for the delete trigger to act: SQLite fires it per deleted row, so on an
  // empty table the deletes would simply succeed.
  Tierra(1, 5, 2, 2);
  Tierra(2, 1, 4, 4);
  Tierra(3, 1, 6, 6);
  // Lowering the number: a failing delete keeps the number and what it would delete.
  Nativo("CREATE TRIGGER falla BEFORE DELETE ON FormuValores911 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  // A save of a value: its new value fails, the stored one stays.
  Nativo("CREATE TRIGGER fallaValor BEFORE INSERT ON FormuValores BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  Elegir911();
  En("frmListaDefAreas", [this](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtAreas"), "2");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_TRUE(Cuadros().last().contains("disco lleno"));
    EXPECT_EQ(Modo(v), Modificacion);
    EXPECT_EQ(forms::Caption(v.Buscar("txtAreas")), "2");
    EXPECT_EQ(EntornoSeccion::Valor("Select are_Total From Areas").toLongLong(), 3);
    // Two rows are expected, one of area 3 in each table: whatever had been deleted before the
    // failing statement is back.
    EXPECT_EQ(Contar("FormuValores", "frm_Area=3") + Contar("FormuCarac", "frm_Area=3"), 2);
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(forms::Caption(v.Buscar("txtAreas")), "3");
    // Elim: the five statements stand or fall together.
    Guion().Responder(vbYes).Responder(vbOK);
    Boton(v, "cmdMant(0)");
    EXPECT_TRUE(Cuadros().last().contains("disco lleno"));
    // One row of the number of areas, three characteristics and three values, as stored at the
    // start of the test.
    EXPECT_EQ(Contar("Areas") + Contar("FormuCarac") + Contar("FormuValores"), 1 + 3 + 3);
    Boton(v, "cmdSiguiente");
  });
  En("frmCaracteristicas911", [this](Ventana& v) {
    Guion().Responder(vbOK);
    Valor911(v, "1", "Aptitud del suelo", "Aptitud del suelo - grado 2");
    EXPECT_TRUE(Cuadros().last().contains("disco lleno"));
    EXPECT_EQ(Modo(v), Modificacion);
    EXPECT_EQ(Tildados(v), QStringList{"Aptitud del suelo - grado 2"});
    // Value 601 is the one being replaced. It must survive the failed insert of the new one, even
    // though the window goes on showing grade 2 ticked.
    EXPECT_EQ(Contar("FormuValores", "frm_Area=1 And Id_Valor=601"), 1);
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmListaDefAreas");
  EXPECT_EQ(Contar("FormuValores911"), 3);
}

TEST_F(Formulario911, UnaFilaDeTipoDesconocidoSeListaYDetieneElFinal) {
  Contexto911();
  Tierra(1, 5, 77, 2);  // a land type the catalog lacks
  Tierra(99, 0, 99, 99);
  // The script is set before Show, since a modal Show does not return until the window closes.
  Ventana::AlMostrarModal([this](Ventana& v) {
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgParti")->FilasVisibles(), 2);
    Guion().Responder(vbOK);
    Boton(v, "cmdCerrar");
    // The surface is already there, 5 hectares, so what holds up the closing is the unknown type
    // alone. Choosing class 2 stores type 22 and lets it through.
    EXPECT_EQ(Cuadros(), QStringList{"Debe Cargar el tipo de tierra del area 1"});
    EXPECT_EQ(Estado(), "No_Cargada");
    Superficie(v, "1", "5", "", "", "Tierra libre de mejoras - clase 2");
    Boton(v, "cmdCerrar");
  });
  Instancia<frmValuacion911>().Show(vbModal);
  EXPECT_EQ(Estado(), "Cargada");
  EXPECT_EQ(EntornoSeccion::Valor("Select Id_TipoTierra From FormuValores911 Where frm_Area=1").toLongLong(), 22);
  EXPECT_FALSE(EstaCargada<frmValuacion911>());
}

// While a characteristic is modified its area, characteristic and rubro
// stay where they are; Acep and Canc free them. Canc of rubro 2 shows the
// area's stored value again (none, then the one accepted); that of rubros
// 4 to 6 leaves the ticks as they are.
TEST_F(Formulario911, ModificarFijaAreaYCaracteristica) {
  Contexto911();
  Areas(2);
  struct Caso {
    std::function<void()> abrir;
    QString caracter, valor, otro;
    bool cancGuardado;
  };
  const std::vector<Caso> casos = {
      {[] { Instancia<frmCaracteristicas911>().Show(vbModal); }, "Relieve", "Relieve - grado 1", "Relieve - grado 2", true},
      {[] { Instancia<frmCaracSiMeLa911>().Show(vbModal); }, "Sierras y afloramientos rocosos",
       "Sierras y afloramientos rocosos - grado 2", "Sierras y afloramientos rocosos - grado 1", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caracter.toStdString());
    Ventana::AlMostrarModal([&c](Ventana& v) {
      std::vector<QWidget*> fijos = {v.Buscar("dbgCarac"), v.Buscar("cboArea")};
      // The rubro frame exists only in the sierras window, so two controls are watched in the
      // first case and three in the second.
      if (QWidget* r = v.Buscar("fraRubros")) fijos.push_back(r);
      // Counts the watched controls that are enabled: 0 while editing, and their full number once
      // Acep or Canc has ended the edit.
      auto libres = [&fijos] {
        QStringList r;
        for (QWidget* w : fijos)
          if (w->isEnabled()) r << w->objectName();
        return r.size();
      };
      Elegir(v.Buscar("cboArea"), "1");
      Renglon(v, "dbgCarac", c.caracter);
      Boton(v, "cmdMant(1)");
      EXPECT_EQ(libres(), 0);
      Tildar(v, c.valor);
      Boton(v, "cmdMant(5)");
      EXPECT_EQ(libres(), int(fijos.size()));
      EXPECT_EQ(Tildados(v), c.cancGuardado ? QStringList() : QStringList{c.valor});
      Boton(v, "cmdMant(1)");
      Tildar(v, c.valor);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Modo(v), Consulta);
      EXPECT_EQ(libres(), int(fijos.size()));
      // Another value ticked over the stored one, then Canc.
      Boton(v, "cmdMant(1)");
      Tildar(v, c.otro);
      Boton(v, "cmdMant(5)");
      // The value accepted before is in the database, so rubro 2 returns to it; the other window
      // keeps the tick just made, though nothing of it was saved.
      EXPECT_EQ(Tildados(v), QStringList{c.cancGuardado ? c.valor : c.otro});
      // Closes the window, which lets the modal Show inside c.abrir() return.
      v.Unload();
    });
    c.abrir();
    EXPECT_EQ(Contar("FormuValores", "frm_Area=1"), 1);
    // Both cases use area 1, and an area that holds values of rubro 2 is not offered in the
    // sierras window, so the rows must go before the next case.
    Ejecutar("Delete From FormuValores");
    Ejecutar("Delete From FormuCarac");
  }
  EXPECT_TRUE(Cuadros().isEmpty());
}

TEST_F(Formulario911, LasFilasLleganAlPaquete) {
  // No window is run here, so the state that finishing the form would set is written by hand.
  Ejecutar("Update Formularios Set frm_Estado='Cargada' Where frm_Formu='911'");
  Areas(2);
  Valor(1, 2, 20, 601);
  Valor(2, 5, 29, 691);
  Tierra(1, 12, 21, 2);
  Tierra(2, 3, 5, 5);
  Tierra(99, 0, 99, 99);
  const QDomDocument doc = Paquete();
  const QDomNodeList f = doc.elementsByTagName("formulario911");
  ASSERT_EQ(f.size(), 1);
  const QDomNodeList v = f.item(0).toElement().elementsByTagName("valuacionTierra");
  ASSERT_EQ(v.size(), 3);
  QStringList filas;
  for (int i = 0; i < v.size(); ++i) {
    const QDomElement e = v.item(i).toElement();
    filas << e.firstChildElement("area").text() + ":" + e.firstChildElement("rubro").text() + ":" +
                 e.firstChildElement("tipoTierra").text() + ":" + e.firstChildElement("superficieHa").text();
  }
  // Surfaces come out at ten thousand per hectare, padded with zeros to 13 digits: 12 hectares
  // give 0000000120000 and 3 give 0000000030000. Row 99 travels too, with a surface of zero.
  EXPECT_EQ(filas, (QStringList{"1:2:21:0000000120000", "2:5:5:0000000030000", "99:99:99:0000000000000"}));
  EXPECT_EQ(f.item(0).toElement().elementsByTagName("caracteristicaSimple").size(), 2);
}

// The sierras step lists rubro 4's characteristics from its load on (its
// first value list is read then), before its activation chooses rubro 4.
TEST_F(Formulario911, SierrasCarganElRubro4) {
  Contexto911();
  Areas(2);
  auto& v = Instancia<frmCaracSiMeLa911>();
  // Loads the window without showing it, so its activation does not run and what is listed comes
  // from the load alone.
  v.Cargar();
  auto* g = v.Ctl<GrillaDatos>("dbgCarac");
  // Fatal on purpose: the next checks read the first row and would mean nothing on an empty grid.
  ASSERT_EQ(g->FilasVisibles(), 1);
  EXPECT_EQ(g->Texto(0, 0), "Sierras y afloramientos rocosos");
  EXPECT_EQ(v.Ctl<ListaChequeo>("lstValores")->List(0), "Sierras y afloramientos rocosos - grado 1");
  v.Unload();
}

// The captions the design sets in bold (the frames' and the area's), the
// entries they hold in the window's font, and the areas' instruction centred.
TEST_F(Formulario911, RotulosEnNegritaYTextoCentrado) {
  Contexto911();
  struct Caso {
    // The lambdas spell out the reference as their return type, because a deduced one would drop
    // it and try to copy the window.
    std::function<Ventana&()> abrir;
    QStringList negritas, normales;
  };
  const Caso casos[] = {
      {[]() -> Ventana& { return Instancia<frmListaDefAreas>(); }, {"fraArea"}, {"Label5", "txtAreas", "Text1"}},
      {[]() -> Ventana& { return Instancia<frmCaracSiMeLa911>(); },
       {"fraRubros", "Label1(0)"},
       {"OpRubros(0)", "OpRubros(1)", "OpRubros(2)", "cboArea", "Label4"}},
  };
  for (const Caso& c : casos) {
    Ventana& v = c.abrir();
    SCOPED_TRACE(v.objectName().toStdString());
    v.Cargar();
    for (const QString& n : c.negritas) EXPECT_TRUE(v.Buscar(n)->font().bold()) << n.toStdString();
    for (const QString& n : c.normales) EXPECT_FALSE(v.Buscar(n)->font().bold()) << n.toStdString();
    // Text1 is found only in the areas window; for the other one Ctl gives null and the alignment
    // check is skipped.
    if (auto* t = v.Ctl<QPlainTextEdit>("Text1")) {
      // The mask removes the vertical flags, so only the horizontal alignment is compared.
      EXPECT_EQ(t->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    v.Unload();
  }
}

}  // namespace
}  // namespace kvx::sections::forms911
