// The declaration navigator driven as a user drives it: the grid, the tree
// with its marks, the dispatch with its guards, Siguiente with its checks and
// the closing back to the procedure list.

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <shapefil.h>

#include <map>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/ImprimirQt.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "schema/Esquema.h"
#include "shell/RegistroVentanas.h"

namespace kvx::declaration {
namespace {

using namespace kvx::forms;
// Eleven digits do not fit a 32-bit integer, but they are well under 2^53, so the double holds
// them exactly. Tramite, Parcela and Fila write this value into the Cuit column, and the tests
// keep vgd_Cuit equal to it so that the navigator finds those rows.
constexpr double kCuit = 20123456789.0;

// SetUp runs this once on each of the two databases, so both hold the same lookup rows. It creates
// the tables without asking whether they exist, so it needs a base that does not have them yet.
void CrearCatalogo(CBaseDatos& b) {
  b.Ejecutar("CREATE TABLE TipoParcela (Id_TipoParc Long, par_Descr text(50), par_Posesion bit, par_Ley10472 bit)");
  // Type 4 alone carries the possession flag, which is why the possession list of
  // GrillaYParcelaActual has a single parcel. Types 5 and 6 are the receiving and integrated
  // parcels of the law 10.472 cases.
  const QList<std::tuple<int, QString, bool>> tipos{{1, "Origen", false},  {2, "Resultante", false}, {3, "Resultante 3", false},
                                                    {4, "Posesión", true}, {5, "Receptora", false},  {6, "Integrada", false}};
  for (const auto& [id, d, pos] : tipos) b.Ejecutar("INSERT INTO TipoParcela VALUES (?, ?, ?, False)", {id, d, pos});
  b.Ejecutar("CREATE TABLE Estados (Id_Estado Long, est_Descr text(50))");
  for (int i = 0; i <= 4; ++i) b.Ejecutar("INSERT INTO Estados VALUES (?, ?)", {i, QString("Estado %1").arg(i)});
  b.Ejecutar("CREATE TABLE EstadoParcela (id_EstadoParc Long, est_Descr text(50))");
  for (int k = 1; k <= 3; ++k) b.Ejecutar("INSERT INTO EstadoParcela VALUES (?, ?)", {k, QString("Parcelario %1").arg(k)});
  b.Ejecutar("CREATE TABLE Disposiciones (Id_Disposicion Long, dis_Descr text(50))");
  b.Ejecutar("INSERT INTO Disposiciones VALUES (1, 'Disposición 1')");
  b.Ejecutar("CREATE TABLE FormulariosRel (Id_Tipo Long, rel_Form text(5))");
  b.Ejecutar("INSERT INTO FormulariosRel VALUES (4, '903')");
  // What the procedure list reads when it is shown again.
  b.Ejecutar("CREATE TABLE TipoTramite (Id_Tipo Long, tra_Descr text(80), tra_Habilitado bit)");
  b.Ejecutar("CREATE TABLE TramitesSub (Id_SubTra Long, str_Descr text(80), str_Habilitado bit)");
  b.Ejecutar("INSERT INTO TipoTramite VALUES (4, 'Clase 4', True)");
  b.Ejecutar("INSERT INTO TramitesSub VALUES (401, 'Tipo 401', True)");
  // These stay without rows: they are there so that a query naming them finds a table.
  for (const char* t : {"CREATE TABLE TipoOrigen (Id_Origen Long, ori_Descr text(10))",
                        "CREATE TABLE OpDestinos (des_Codigo Long, des_Descr text(50))",
                        "CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, des_Descr text(50), Id_Destino Long)",
                        "CREATE TABLE MotivosTramite (Id_Motivo Long, Motivo text(50))",
                        "CREATE TABLE MotivosProf_Rel (Id_Profe Long, Id_Motivo Long)",
                        "CREATE TABLE Profesionales (Id_Profe Long, Profesional text(50))",
                        "CREATE TABLE partidos (codPartido Long, Partido text(50))"})
    b.Ejecutar(t);
}

// Gives each test its own folder, databases and dialog script. A test calls Tramite first, since
// Parcela and Fila take the procedure number from vgl_IdTramite, then adds rows, then calls Abrir
// and drives the window with mouse and keys. Flags the navigator reads on loading must be set
// before Abrir.
class Navegador : public ::testing::Test {
 protected:
  // The order matters: the context is reset before vgd_Cuit is set, the .mdb is created before it
  // is opened, and both bases are open before the catalogue goes in. A failed assertion here makes
  // gtest skip the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ReiniciarContexto();
    EstablecerCarpetaPrograma(dir_.path());
    vgd_Cuit = kCuit;
    ASSERT_TRUE(schema::fgb_CrearMdb(dir_.filePath("KVX.mdb")));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir_.filePath("KVX.mdb"));
    vgo_BaseSistema = std::make_unique<CBaseDatos>();
    vgo_BaseSistema->Abrir(dir_.filePath("Sistema.mdb"), {}, false, true);
    CrearCatalogo(*vgo_Base);
    CrearCatalogo(*vgo_BaseSistema);
    // The program's wiring, for the rows every section window publishes (its
    // node's mark); the openers of the sections and the graphic steps are the
    // tests' own.
    kvx::registro::RegistrarVentanas();
    // Runs after RegistrarVentanas so that the empty openers replace whatever it registered. A
    // section left this way answers with "Función no implementada aún", so a test sees a window
    // open just where it has registered one itself.
    for (const QString& v : VentanasSeccion()) RegistrarVentanaSeccion(v, {});
    for (const QString& p : PasosDelCierre()) RegistrarPasoGrafico(p, {});
    // A complaint from the dialog script becomes a test failure carrying its text. It is not
    // fatal, so the rest of the test still runs.
    guion_ = std::make_unique<GuionDialogos>([](const QString& f) { ADD_FAILURE() << "dialog script: " << f.toStdString(); });
  }
  // The windows go first because their grids and lists read from the databases, which are closed
  // last. The section openers are emptied because tests register lambdas that capture their own
  // locals by reference, and those locals are already gone here.
  void TearDown() override {
    Descargar<frmLista>();
    Descargar<parcels::frmControl>();
    Descargar<parcels::frmControlPH>();
    Descargar<procedure::frmVIL>();
    Descargar<procedure::frmPpal>();
    // No event loop runs between tests, so deletions posted with deleteLater have to be delivered
    // by hand, while the bases are still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString& v : VentanasSeccion()) RegistrarVentanaSeccion(v, {});
    guion_.reset();
    vgo_RsDetalle.reset();
    vgo_Base.reset();
    vgo_BaseSistema.reset();
  }

  void Ejecutar(const QString& sql, const QVariantList& p = {}) { vgo_Base->Ejecutar(sql, p); }
  // Returns the first column of the first row, or an invalid QVariant when the query gives no row.
  // Its toString is then empty, so a comparison with "Si" or "No" fails instead of passing by
  // accident.
  QVariant Valor(const QString& sql, const QVariantList& p = {}) {
    auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
    QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
    rs->Close();
    return v;
  }
  // Inserts the procedure as not final and makes it the current one through the globals, the way
  // the navigator expects to find it. Calling it again moves Parcela and Fila on to the new
  // number; the rows of the earlier procedure stay in the base.
  void Tramite(long id, long clase, long tipo) {
    Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, tra_Final) "
             "Values (?, ?, ?, ?, 1, 101, 'Prueba', 'No')",
             {kCuit, qlonglong(id), qlonglong(clase), qlonglong(tipo)});
    vgl_IdTramite = id;
    vgl_IdTipo = clase;
    // The table keeps the full type, while in classes 3, 8, 9 and 13 the global keeps its last
    // digit: 1305 gives 5 and 301 gives 1. In the other classes it is unchanged, so 401 stays 401.
    vgl_IdSubtra = (clase == 3 || clase == 8 || clase == 9 || clase == 13) ? tipo % 10 : tipo;
    vgs_Titulo = QString("Clase %1").arg(clase);
  }
  // The extra list holds column names and values by turns; a last name without a value is dropped
  // by the loop's bound. Names are joined into the SQL text and values are bound, so names must be
  // literals of the tests. A column of the fixed list cannot be repeated there.
  void Parcela(long ordinal, long tipoParc, long estadoC, const QVariantList& extra = {}) {
    QString campos = "Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_Nomen, det_Intere, Id_TipoParc, Id_EstadoP, Id_EstadoC";
    QString marcas = "?, ?, ?, 45, ?, ?, 'PEREZ', ?, 1, ?";
    // The values follow the order of the question marks. The ordinal also gives numbers a test can
    // recognise: parcel 3 gets det_Pda 1003 and the nomenclature NOM-3, which the messages of the
    // completeness check quote.
    QVariantList v{kCuit, qlonglong(vgl_IdTramite), qlonglong(ordinal), qlonglong(1000 + ordinal), QString("NOM-%1").arg(ordinal),
                   qlonglong(tipoParc), qlonglong(estadoC)};
    for (int i = 0; i + 1 < extra.size(); i += 2) {
      campos += ", " + extra[i].toString();
      marcas += ", ?";
      v << extra[i + 1];
    }
    Ejecutar("Insert Into TramitesDetalle (" + campos + ") Values (" + marcas + ")", v);
  }
  // A row of a per-parcel (or, with ordinal < 0, per-procedure) table.
  void Fila(const QString& tabla, long ordinal, const QVariantList& extra = {}) {
    QString campos = "Cuit, Id_Tramite", marcas = "?, ?";
    QVariantList v{kCuit, qlonglong(vgl_IdTramite)};
    // A negative ordinal leaves the Id_Ordinal column out altogether. The caller can then name the
    // key itself, as InformeTecnico does with Id_OrdPpal.
    if (ordinal >= 0) {
      campos += ", Id_Ordinal";
      marcas += ", ?";
      v << qlonglong(ordinal);
    }
    for (int i = 0; i + 1 < extra.size(); i += 2) {
      campos += ", " + extra[i].toString();
      marcas += ", ?";
      v << extra[i + 1];
    }
    Ejecutar("Insert Into " + tabla + " (" + campos + ") Values (" + marcas + ")", v);
  }
  // Takes the texts before clearing, since clearing discards them. Each call therefore gives the
  // dialogs shown since the previous one, and a test that wants icons or titles has to read
  // Mostrados before calling this.
  QStringList Cuadros() {
    QStringList t = guion_->Textos();
    ServicioDialogos::Limpiar();
    return t;
  }

  // activateWindow is a request to the window system that may take effect later, so the window is
  // also made active for Qt directly. Without an active window the tree and the grid would not
  // hold the keyboard focus.
  frmLista& Abrir() {
    MostrarLista();
    frmLista& v = Instancia<frmLista>();
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    return v;
  }
  // Node numbers run from 1 to Count inclusive. The keys come back in that order, so a caller that
  // does not care about order has to sort them.
  static QStringList Claves(frmLista& v) {
    QStringList l;
    for (int i = 1; i <= v.tvwDatos()->Count(); ++i) l << v.tvwDatos()->NodoIndice(i)->Key();
    return l;
  }
  // A missing node gives a text no image has, so a failed comparison tells an absent node from a
  // wrong mark.
  static QString Imagen(frmLista& v, const char* clave) {
    Nodo* n = v.tvwDatos()->Nodes(clave);
    return n ? n->Image() : "(sin nodo)";
  }
  // The row is the position in the grid from 0, not the parcel's ordinal: in GrillaYParcelaActual
  // row 0 is parcel 2. The click goes to the viewport because visualRect gives viewport
  // coordinates.
  static void ClicFila(frmLista& v, int fila) {
    QTableView* t = v.dbgParti()->Vista();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila, 0)).center());
  }
  // Selects the node and presses Enter in the tree (the same as a double-click).
  static void AbrirNodo(frmLista& v, const char* clave) {
    // The assertion below leaves this helper and not the test, so after a missing node the caller
    // goes on with the window as it was.
    Nodo* n = v.tvwDatos()->Nodes(clave);
    ASSERT_NE(n, nullptr) << clave;
    n->EnsureVisible();
    v.tvwDatos()->setCurrentItem(n->Item());
    v.tvwDatos()->setFocus();
    QTest::keyClick(v.tvwDatos(), Qt::Key_Return);
  }
  // Qt ignores a click on a disabled button without a sign. Checking first turns that into a
  // failure here rather than a puzzling one further on.
  static void Pulsar(frmLista& v, const char* boton) {
    QWidget* b = v.Buscar(boton);
    ASSERT_TRUE(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // The folder is removed when the fixture is destroyed, which comes after TearDown, so the
  // databases inside it are already closed by then.
  QTemporaryDir dir_;
  std::unique_ptr<GuionDialogos> guion_;
};

// Caption, grid rows and columns, and the current parcel following the row.
TEST_F(Navegador, GrillaYParcelaActual) {
  Tramite(7, 1, 101);
  // Parcel 2 has type 1 and parcel 1 has type 2, so a grid ordered by ordinal would put NOM-1
  // first and fail the check below.
  Parcela(2, 1, 1, {"det_Notas", true});
  Parcela(1, 2, 3);
  Parcela(3, 4, 1);  // possession type: another list
  frmLista& v = Abrir();
  EXPECT_EQ(v.Caption(), QString::fromUtf8("Clase 1 -  - Menú de Opciones"));
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 2);
  EXPECT_EQ(v.dbgParti()->Columns(0).Caption, "Partido");
  EXPECT_EQ(v.dbgParti()->Columns(2).Caption, "Nomenclatura Catastral");
  EXPECT_TRUE(v.dbgParti()->Columns(3).Visible);   // class 1 shows the parcel type
  EXPECT_FALSE(v.dbgParti()->Columns(6).Visible);  // not under the law
  EXPECT_EQ(v.dbgParti()->Texto(0, 2), "NOM-2");   // type 1 first, then type 2
  EXPECT_EQ(vgl_OrdPrimera, 2);
  EXPECT_EQ(vgl_OrdParcela, 2);
  EXPECT_FALSE(Claves(v).contains("atri"));  // the package carries no attributes of a parcel of origin
  EXPECT_TRUE(Claves(v).contains("nota"));

  ClicFila(v, 1);
  EXPECT_EQ(vgl_OrdParcela, 1);
  // Parcel type 2 of class 1: no owners, identification, location or notes; the
  // land attributes, which the package carries for the parcels the procedure creates.
  EXPECT_EQ(Claves(v), (QStringList{"main", "dcat", "infra", "discrepa", "atri", "inftec"}));
  EXPECT_FALSE(v.vmv_Aplica[6]);  // state 3: no accessions
  EXPECT_EQ(Cuadros(), QStringList{});

  // Possession plans list only the possession parcel type.
  Descargar<frmLista>();
  // Delivers the pending deletion of the first window before the flag changes, so that Abrir
  // builds a new one whose loading reads vgb_Posesion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  vgb_Posesion = true;
  frmLista& w = Abrir();
  ASSERT_EQ(w.dtaDatos()->RecordCount(), 1);
  EXPECT_EQ(vgl_OrdPrimera, 3);
  EXPECT_EQ(w.tvwDatos()->Nodes("titu")->Text(), "Identificación y Domicilios de los Poseedor");
}

// The tree's keys, captions and parents for procedures of several classes.
TEST_F(Navegador, ArbolPorClase) {
  struct Caso {
    long clase, tipo, tipoParc;
    std::map<QString, std::pair<QString, QString>> nodos;  // key -> caption, parent
    // The value expected in vgs_Segun once the navigator is open; it is empty for the classes that
    // leave it alone.
    QString segun;
  };
  const Caso casos[] = {
      {4, 401, 1,
       {{"main", {"Parcela seleccionada", ""}},
        {"titu", {"Identificación y Domicilios de los Titulares", "main"}},
        {"ddom", {"Parcela Dominial (+)", "main"}},
        {"dbien", {"Descripción", "ddom"}},
        {"parDom", {"Rumbos, Medidas, Linderos y Superficie", "ddom"}},
        {"ires", {"Inscripción de Dominio", "main"}},
        {"plaant", {"Plano Antecedente", "main"}},
        {"notasProf", {"Notas del Profesional", "main"}}},
       "A"},
      {9, 2, 1,
       {{"main", {"Parcela seleccionada", ""}},
        {"titu", {"Identificación y Domicilios de los Titulares", "main"}},
        {"ires", {"Inscripción de Dominio", "main"}},
        {"ubic", {"Ubicación / Domicilio Postal", "main"}},
        {"dinm", {"Descripción del Inmueble", "main"}},
        {"restr", {"Restricciones y Afectaciones (+)", "main"}},
        {"restr-op", {"Opciones de Restricciones y Afectaciones", "restr"}},
        {"restr-til", {"En el Antecedente de Cédula No Figura la Restricción/Afectación", "restr"}},
        {"acce", {"Accesiones", "main"}},
        {"inftec", {"Informe Técnico Profesional", "main"}}},
       ""},
      {20, 2005, 1,
       {{"main", {"Formulario 918", ""}},
        {"ubic", {"Ubicación / Domicilio Postal", "main"}},
        {"infra", {"Infraestructura", "main"}},
        {"observa", {"Observaciones", "main"}},
        {"acc918", {"Accesiones", "main"}},
        {"supTierra", {"Superficie Tierra", "main"}}},
       ""},
  };
  // The base is kept through the loop, so each case takes a new procedure number, from 21 on, and
  // the rows of the cases before it do not show.
  long id = 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1, c.tipoParc, 1);
    // This global outlives the window. Without the clearing, the "A" that the class 4 case leaves
    // would still be there in the class 9 case, which expects an empty text.
    vgs_Segun.clear();
    vgb_Ratifica = true;
    frmLista& v = Abrir();
    QStringList esperadas;
    for (const auto& [k, d] : c.nodos) esperadas << k;
    QStringList claves = Claves(v);
    // The tree gives its keys in display order and the map in key order. Sorting both compares
    // which nodes exist, not their sequence.
    claves.sort();
    esperadas.sort();
    EXPECT_EQ(claves, esperadas);
    for (const auto& [k, d] : c.nodos) {
      Nodo* n = v.tvwDatos()->Nodes(k);
      // A missing key has already failed the comparison above; this just avoids following a null
      // pointer.
      if (!n) continue;
      EXPECT_EQ(n->Text(), d.first) << k.toStdString();
      EXPECT_EQ(n->Parent() ? n->Parent()->Key() : QString(), d.second) << k.toStdString();
    }
    EXPECT_EQ(vgs_Segun, c.segun);
    EXPECT_EQ(v.tvwDatos()->Nodes("main")->Image(), "cerrada");
    EXPECT_EQ(v.tvwDatos()->Nodes("main")->ExpandedImage(), "abierta");
    Descargar<frmLista>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(Cuadros(), QStringList{});
}

// Marks follow rows added and removed by the section windows; a group node is
// refreshed with its section; an unregistered window says so.
TEST_F(Navegador, MarcasSiguenLasTablas) {
  Tramite(30, 1, 101);
  Parcela(1, 1, 1);
  Parcela(2, 1, 1);
  Parcela(3, 3, 1);  // the parcel the procedure creates, where the land attributes go
  frmLista& v = Abrir();
  for (const char* k : {"titu", "ubic", "ddom", "parDom", "restr", "restr-op", "acce", "infra"})
    EXPECT_EQ(Imagen(v, k), "vacio") << k;

  ClicFila(v, 2);
  ASSERT_EQ(vgl_OrdParcela, 3);
  EXPECT_EQ(Imagen(v, "atri"), "vacio");
  int abiertas = 0;
  RegistrarVentanaSeccion("frmListaAtributos", [&] {
    ++abiertas;
    // Checked inside the opener because the dispatch must have published the parcel before the
    // window opens. The number 1003 is 1000 plus the ordinal 3 of the chosen row.
    EXPECT_EQ(vgl_Partido, 45);
    EXPECT_EQ(vgl_Partida, 1003);
    Fila("Atributos", vgl_OrdParcela);
  });
  AbrirNodo(v, "atri");
  EXPECT_EQ(abiertas, 1);
  EXPECT_EQ(Imagen(v, "atri"), "lleno");
  // Replaces the opener just used by one that empties the table, as a window would when the user
  // deletes its last row; the mark has to go back.
  RegistrarVentanaSeccion("frmListaAtributos", [&] { Ejecutar("Delete From Atributos"); });
  AbrirNodo(v, "atri");
  EXPECT_EQ(Imagen(v, "atri"), "vacio");
  ClicFila(v, 0);
  ASSERT_EQ(vgl_OrdParcela, 1);

  RegistrarVentanaSeccion("frmListaParcelaDominial", [&] {
    Fila("LadosDominial", vgl_OrdParcela, {"lad_Ordinal", 1});
    Fila("Superficie", vgl_OrdParcela, {"sup_DomCat", "D"});
  });
  AbrirNodo(v, "parDom");
  EXPECT_EQ(Imagen(v, "parDom"), "lleno");
  EXPECT_EQ(Imagen(v, "ddom"), "lleno");

  // One loaded form of any parcel fills accessions on every parcel; the
  // owner needs a street.
  Fila("Formularios", 2, {"frm_Formu", "903", "frm_Estado", "Cargada"});
  Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_Calle", QVariant()});
  // An opener with an empty body still counts as a registered window: no message appears and the
  // marks are read again. The owner whose street is Null must therefore leave the node empty, and
  // the next opener, which writes the street, must fill it.
  RegistrarVentanaSeccion("frmListaTitulares", [] {});
  AbrirNodo(v, "titu");
  EXPECT_EQ(Imagen(v, "titu"), "vacio");
  RegistrarVentanaSeccion("frmListaTitulares", [] { vgo_Base->Ejecutar("Update Titulares Set tit_Calle='Mitre'"); });
  AbrirNodo(v, "titu");
  EXPECT_EQ(Imagen(v, "titu"), "lleno");
  // The answer is queued before the key press because the dialog is shown, and answered, while
  // AbrirNodo is still running.
  guion_->Responder(vbOK);
  AbrirNodo(v, "acce");  // not registered
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Función no implementada aún")});
  EXPECT_EQ(Imagen(v, "acce"), "lleno");

  // The second parcel: its own tables are empty, the procedure's are shared.
  ClicFila(v, 1);
  EXPECT_EQ(vgl_OrdParcela, 2);
  EXPECT_EQ(Imagen(v, "parDom"), "vacio");
  EXPECT_EQ(Imagen(v, "acce"), "lleno");
  // The row goes in directly while parcel 2 is current, with no section window involved. Choosing
  // the other grid row is what makes the marks be read again.
  Fila("Infraestructura", -1, {"Id_Ordinal", 1});
  ClicFila(v, 0);
  EXPECT_EQ(Imagen(v, "infra"), "lleno");
  // A group node opens nothing and says nothing.
  AbrirNodo(v, "ddom");
  EXPECT_EQ(Cuadros(), QStringList{});
}

// The guards of the dispatch under law 10.472 and for the first sub-parcel.
TEST_F(Navegador, GuardasDelDespacho) {
  Tramite(40, 3, 301);
  // Has to be set before Abrir. The three parcels then cover the guards: the receiving one, an
  // integrated one not to be processed, and an integrated one to be processed.
  vgb_Ley10472 = true;
  Parcela(1, 5, 1);
  Parcela(2, 6, 1, {"det_Tramitar", false, "det_Inconsis", false});
  Parcela(3, 6, 1, {"det_Tramitar", true});
  // The name is captured by value because the loop variable is gone when the opener runs. Leaving
  // it in vgs_Formu tells which window opened, and an empty text that none did.
  for (const QString& w : VentanasSeccion()) RegistrarVentanaSeccion(w, [w] { vgs_Formu = w; });
  frmLista& v = Abrir();
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 3);
  EXPECT_TRUE(v.dbgParti()->Columns(6).Visible);

  const QString a = QString::fromUtf8(kvx::forms::CMensaje::kTituloAviso);
  struct Caso {
    int fila;
    const char* clave;
    const char* rechazo;  // nullptr: the window opens
  };
  // Row 0 accepts the owners and refuses the sections that belong to integrated parcels. Row 1
  // does the reverse with the owners, and lets through just the technical report and the
  // antecedents, as det_Tramitar is false. Row 2 has it true, and the same sections that row 1
  // refused now open.
  const Caso casos[] = {
      {0, "titu", nullptr},
      {0, "dcat", "Los Datos de Mensura Sólo se Cargan en las Parcelas Integradas"},
      {0, "ubic", "Los Datos de Ubicación/Domicilio Postal Sólo se Cargan en las Parcelas Integradas"},
      {0, "parDom", "Los Datos de Parcela Dominial Sólo se Cargan en las Parcelas Integradas"},
      {0, "inftec", "Los Datos de Informe Técnico Sólo se Cargan en las Parcelas Integradas"},
      {0, "restr-til", "Los Datos de Restricciones y Afectaciones Sólo se Cargan en las Parcelas Integradas"},
      {0, "ante", "Los Datos de Antecedentes de Empadronamiento Sólo se Cargan en las Parcelas Integradas"},
      {0, "acce", "Los Datos de Accesiones Sólo se Cargan en las Parcelas Integradas"},
      {1, "titu", "Los Datos de Titulares Sólo se Cargan en la Parcela Receptora"},
      {1, "dcat", "Los Datos Sólo se Cargan en las Parcelas A Tramitar"},
      {1, "restr-op", "Los Datos Sólo se Cargan en las Parcelas A Tramitar"},
      {1, "acce", "Los Datos Sólo se Cargan en las Parcelas A Tramitar"},
      {1, "inftec", nullptr},
      {1, "ante", nullptr},
      {2, "dcat", nullptr},
      {2, "restr-op", nullptr},
      {2, "acce", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " fila " + std::to_string(c.fila));
    ClicFila(v, c.fila);
    vgs_Formu.clear();
    if (c.rechazo) guion_->Responder(vbOK);
    AbrirNodo(v, c.clave);
    if (c.rechazo) {
      // Stops the test if no dialog was shown, since back() on an empty list is undefined.
      ASSERT_FALSE(guion_->Mostrados().empty());
      EXPECT_EQ(guion_->Mostrados().back().texto, QString::fromUtf8(c.rechazo));
      EXPECT_EQ(guion_->Mostrados().back().titulo, a);
      EXPECT_EQ(guion_->Mostrados().back().icono, vbExclamation);
      EXPECT_TRUE(vgs_Formu.isEmpty());
    } else {
      EXPECT_FALSE(vgs_Formu.isEmpty());
    }
    Cuadros();
  }
  // restr-op leaves vgb_EsNota False, whether it opens or not.
  vgb_EsNota = true;
  AbrirNodo(v, "restr-op");
  EXPECT_FALSE(vgb_EsNota);
}

// First sub-parcel guard of class 13 type 5.
TEST_F(Navegador, PrimeraSubparcela) {
  Tramite(41, 13, 1305);
  Parcela(1, 1, 1);
  Parcela(2, 1, 1);
  for (const QString& w : VentanasSeccion()) RegistrarVentanaSeccion(w, [w] { vgs_Formu = w; });
  frmLista& v = Abrir();
  AbrirNodo(v, "planUF");
  EXPECT_EQ(vgs_Formu, "frmPlanillaUF");
  ClicFila(v, 1);
  // One answer is queued for each refusal, and the dialogs are read together after the loop. Three
  // of the sections share the wording about the survey data; the location has its own.
  for (const char* k : {"planUF", "dcat", "ubic", "datprof"}) {
    vgs_Formu.clear();
    guion_->Responder(vbOK);
    AbrirNodo(v, k);
    EXPECT_TRUE(vgs_Formu.isEmpty()) << k;
  }
  EXPECT_EQ(Cuadros(), (QStringList{QString::fromUtf8("Los Datos de Mensura Sólo se Cargan en la Primer Subparcela"),
                                    QString::fromUtf8("Los Datos de Mensura Sólo se Cargan en la Primer Subparcela"),
                                    QString::fromUtf8("Los Datos de Ubicación/Domicilio Postal Sólo se Cargan en la Primer Subparcela"),
                                    QString::fromUtf8("Los Datos de Mensura Sólo se Cargan en la Primer Subparcela")}));
}

// Class 4 from an empty declaration to the closing: each press of Siguiente
// names what is missing, then the procedure is final and the list shows it.
TEST_F(Navegador, ClaseCuatroHastaElCierre) {
  Tramite(50, 4, 401);
  Parcela(1, 1, 1);
  frmLista& v = Abrir();
  // The steps add up: each one loads what the message before it asked for, and the next press must
  // reach the following test. The first loads nothing. This fixes the order of the checks as well
  // as their texts; the owner of the second step is complete, for instance, but not yet
  // registered.
  struct Paso {
    std::function<void()> cargar;
    const char* mensaje;
    int icono;
  };
  const Paso pasos[] = {
      // The owners' refusals say where they are mended.
      {[] {},
       "Debe Cargar Datos Completos de los Titulares\rIngrese en la Opción <Identificación y Domicilios de los Titulares> "
       "de la Parcela NOM-1",
       vbCritical},
      {[this] { Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana"}); },
       "Debe Cargar un Titular como Registrado\rIngrese en la Opción <Identificación y Domicilios de los Titulares> "
       "de la Parcela NOM-1",
       vbCritical},
      {[this] { Ejecutar("Update Titulares Set tit_EsTitu='Si'"); },
       "Debe Cargar los Datos Inscripción de Dominio de Todas las Parcelas Origen", vbCritical},
      {[this] { Fila("InscripDominio", 1, {"ide_Ordinal", 1}); }, "Debe Cargar Obligatoriamente la Nota del Profesional",
       vbCritical},
      {[this] { Fila("NotasProfes", 1); }, "Debe Cargar los Datos de Parcela Dominial/Descripción/Designación del Bien",
       vbCritical},
  };
  for (const Paso& p : pasos) {
    p.cargar();
    guion_->Responder(vbOK);
    Pulsar(v, "cmdSiguiente");
    // Exactly one dialog: the check stops at the first thing missing instead of listing all of
    // them.
    ASSERT_EQ(guion_->Mostrados().size(), 1u) << p.mensaje;
    EXPECT_EQ(guion_->Mostrados()[0].texto, QString::fromUtf8(p.mensaje));
    EXPECT_EQ(guion_->Mostrados()[0].icono, p.icono);
    Cuadros();
    EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=50").toString(), "No");
  }
  // The designation filled through its window marks dbien; No keeps the navigator.
  RegistrarVentanaSeccion("frmListaDesBien", [this] { Fila("DesigTitulo", vgl_OrdParcela); });
  // Unlike the rows of the steps above, this one goes in while the section is open, so the
  // dispatch reads the marks again after it.
  AbrirNodo(v, "dbien");
  guion_->Responder(vbNo);
  Pulsar(v, "cmdSiguiente");
  ASSERT_EQ(Cuadros(), QStringList{QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")});
  // The procedure is already final although the answer was No: the question decides whether to
  // leave the navigator, not whether to close the procedure.
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=50").toString(), "Si");
  EXPECT_TRUE(v.isVisible());

  guion_->Responder(vbYes);
  Pulsar(v, "cmdSiguiente");
  const DialogoMostrado* q = ServicioDialogos::Ultimo();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->titulo, "KVX");
  // The low three bits of the MsgBox flags hold the button set, and vbYesNo is 4. The mask drops
  // the bits for the icon and the default button.
  EXPECT_EQ(q->botones & 7, vbYesNo);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InstanciaSiCargada<frmLista>(), nullptr);
  auto* lista = InstanciaSiCargada<procedure::frmPpal>();
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisible());
  ASSERT_NE(lista->dtaDatos()->Recordset(), nullptr);
  EXPECT_EQ(lista->dtaDatos()->Recordset()->Value("Id_Tramite").toLongLong(), 50);
  Cuadros();
}

}  // namespace
}  // namespace kvx::declaration

namespace kvx::declaration {
namespace {

// A Cad folder table (Lados or datCompl) with rows {ParcN, ParcL, Capturar}, linked in.
void TablaCad(const QString& carpeta, const char* tabla, const std::vector<std::tuple<int, const char*, bool>>& filas) {
  QDir(carpeta).mkpath(".");
  DBFHandle h = DBFCreate(QFile::encodeName(carpeta + "/" + tabla + ".dbf").constData());
  ASSERT_NE(h, nullptr);
  // The fields are numbered from 0 in the order of these calls, and the writes below use those
  // numbers, so a field added in the middle would shift them.
  DBFAddNativeFieldType(h, "ParcN", 'N', 6, 0);
  DBFAddNativeFieldType(h, "ParcL", 'C', 4, 0);
  DBFAddNativeFieldType(h, "Capturar", 'L', 1, 0);
  DBFAddNativeFieldType(h, "Ordinal", 'N', 6, 0);
  int r = 0;
  for (const auto& [n, l, c] : filas) {
    DBFWriteIntegerAttribute(h, r, 0, n);
    DBFWriteStringAttribute(h, r, 1, l);
    DBFWriteLogicalAttribute(h, r, 2, c ? 'T' : 'F');
    DBFWriteIntegerAttribute(h, r, 3, r + 1);
    ++r;
  }
  // Closing is what writes the last record and the header to disk, so it has to come before the
  // table is linked.
  DBFClose(h);
  vgo_Base->VincularTabla(tabla, "dBase III;DATABASE=" + carpeta, tabla);
}

// Each group of the completeness check on a procedure lacking exactly its data.
TEST_F(Navegador, ChequeoPorGrupos) {
  auto completo = [this](long ordinal) {
    Fila("Titulares", ordinal, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana", "tit_EsTitu", "Si", "tit_Calle", "Mitre"});
  };
  // An owner without a first name or the registered mark. That is incomplete under the law, while
  // in class 20 tit_Persona decides: Null stops at the notified person, and 2 lets the check go on
  // to the location.
  auto sinNombre = [this](long ordinal, const QVariant& persona) {
    Fila("Titulares", ordinal, {"tit_Ordinal", 2, "tit_Apell", "GOMEZ", "tit_Persona", persona});
  };
  auto inscripcion = [this](long ordinal) { Fila("InscripDominio", ordinal, {"ide_Ordinal", 1}); };
  struct Caso {
    const char* nombre;
    long clase, tipo;
    bool ley;
    std::function<void()> datos;
    const char* mensaje;
    int icono;
  };
  const int E = vbCritical, X = vbExclamation;
  const QString cad = dir_.filePath("Cad");
  const Caso casos[] = {
      {"C1 horizontal tipo 5 con asterisco", 13, 1305, false,
       [&] {
         Parcela(1, 1, 1);
         Parcela(2, 1, 1);
         // det_Intere is one of Parcela's fixed columns, so it is changed afterwards instead of
         // being passed as an extra. Neither parcel has an owner, yet the refusal names NOM-2, the
         // one with the asterisk.
         Ejecutar("Update TramitesDetalle Set det_Intere='*' Where Id_Ordinal=2 And Id_Tramite=?", {qlonglong(vgl_IdTramite)});
       },
       "Debe Cargar Datos Completos de los Titulares\rIngrese en la Opción <Identificación y Domicilios de los Titulares> "
       "de la Parcela NOM-2",
       E},
      {"C1 clase 20 sin persona notificada", 20, 2001, false,
       [&] {
         Parcela(1, 1, 1);
         sinNombre(1, QVariant());
       },
       "Debe Cargar el Dato <Persona Notificada> en Titulares", E},
      {"C1 clase 20 con persona, C3 sin ubicación", 20, 2001, false,
       [&] {
         Parcela(1, 1, 1);
         sinNombre(1, 2);
       },
       "Debe Cargar los Datos de Ubicación del Inmueble", E},
      {"C1 ley, receptora incompleta", 3, 301, true,
       [&] {
         Parcela(1, 5, 1);
         Parcela(2, 6, 1, {"det_Tramitar", true});
         // The complete owner is on the integrated parcel and the incomplete one on the receiving
         // parcel, so the refusal can come just from the latter. The next case swaps them and the
         // owners' test passes.
         completo(2);
         sinNombre(1, QVariant());
       },
       "Debe Cargar Datos Completos de los Titulares en la Parcela Receptora", E},
      {"C1 ley pasa con integrada incompleta, C2 sin inscripción", 3, 301, true,
       [&] {
         Parcela(1, 5, 1);
         Parcela(2, 6, 1, {"det_Tramitar", true});
         completo(1);
         sinNombre(2, QVariant());
       },
       "Debe Cargar los Datos Inscripción de Dominio de Todas las Parcelas Integradas a Tramitar", E},
      {"C2 tipo 2", 3, 302, false,
       [&] {
         Parcela(1, 1, 1);
         completo(1);
       },
       "Debe Cargar los Datos de Inscripción de Dominio de Todas las Parcelas Origen", E},
      {"C3 descripción del inmueble", 3, 302, false,
       [&] {
         Parcela(1, 1, 1);
         completo(1);
         inscripcion(1);
       },
       "Debe Cargar la Descripción del Inmueble", E},
      {"C3 linderos pendientes de la interfaz CAD", 3, 301, false,
       [&] {
         Parcela(1, 1, 1, {"det_ImpCAD", true, "det_ParN", 12, "det_ParL", "a"});
         completo(1);
         inscripcion(1);
         TablaCad(cad, "Lados", {{12, "b", true}, {12, "a", true}});
         // An empty table is still linked, so that a query on it finds no rows rather than no
         // table.
         TablaCad(cad, "datCompl", {});
       },
       "Existe una Modificación en los Linderos Informada por la Interfaz con la Aplicación CAD\r"
       "Ingrese en la Opción <Datos de Mensura>",
       X},
      {"C3 datos complementarios pendientes", 3, 301, false,
       [&] {
         Parcela(1, 1, 1, {"det_ImpCAD", true, "det_ParN", 12, "det_ParL", "a"});
         completo(1);
         inscripcion(1);
         // Parcel 12 a has a boundary row, but its Capturar is false, so the boundaries pass and
         // the pending row of datCompl is the one reported.
         TablaCad(cad, "Lados", {{12, "a", false}});
         TablaCad(cad, "datCompl", {{12, "a", true}});
       },
       "Existe una Modificación en los Datos Complementarios Informado por la Interfaz con la Aplicación CAD\r"
       "Ingrese en la Opción <Datos Complementarios>",
       X},
      // A parcel without a letter: the CAD program's blank letter reads back
      // as Null, and its pending rows are still found.
      {"C3 linderos pendientes de una parcela sin letra", 3, 301, false,
       [&] {
         // Here det_ParL is left out and stays Null, while the next case stores an empty text.
         // Both forms of a parcel without a letter must match the blank letter of the CAD table.
         Parcela(1, 1, 1, {"det_ImpCAD", true, "det_ParN", 12});
         completo(1);
         inscripcion(1);
         TablaCad(cad, "Lados", {{12, "", true}});
         TablaCad(cad, "datCompl", {});
       },
       "Existe una Modificación en los Linderos Informada por la Interfaz con la Aplicación CAD\r"
       "Ingrese en la Opción <Datos de Mensura>",
       X},
      {"C3 datos complementarios pendientes de una parcela de letra vacía", 3, 301, false,
       [&] {
         Parcela(1, 1, 1, {"det_ImpCAD", true, "det_ParN", 12, "det_ParL", ""});
         completo(1);
         inscripcion(1);
         // The pending row belongs to parcel 12 a, not to the parcel without a letter. If it were
         // counted, the boundaries message would come first instead of the one expected.
         TablaCad(cad, "Lados", {{12, "", false}, {12, "a", true}});
         TablaCad(cad, "datCompl", {{12, "", true}});
       },
       "Existe una Modificación en los Datos Complementarios Informado por la Interfaz con la Aplicación CAD\r"
       "Ingrese en la Opción <Datos Complementarios>",
       X},
      {"C3 parcela dominial", 3, 301, false,
       [&] {
         // Same procedure type as the CAD cases but without det_ImpCAD, so the check goes past the
         // CAD tests to the title parcel, whatever the linked tables still hold.
         Parcela(1, 1, 1);
         completo(1);
         inscripcion(1);
       },
       "Debe Cargar la Parcela Dominial del Inmueble", E},
      {"C3 horizontal sin mensura", 13, 1301, false,
       [&] {
         Parcela(1, 1, 1);
         completo(1);
       },
       "Debe Cargar los Datos de Mensura del Inmueble", E},
      {"C4 informe técnico", 1, 101, false,
       [&] {
         Parcela(1, 1, 1);
         completo(1);
       },
       "Debe Cargar el Informe Técnico Profesional", E},
  };
  long id = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Clears the flags of the case before, such as vgb_Ley10472. It must come before vgd_Cuit and
    // Tramite, which set the globals this case needs; the base stays open.
    ReiniciarContexto();
    vgd_Cuit = kCuit;
    Tramite(++id, c.clase, c.tipo);
    vgb_Ley10472 = c.ley;
    c.datos();
    frmLista& v = Abrir();
    // Discards whatever opening the window showed, so that the count below covers the press of
    // Siguiente alone.
    Cuadros();
    guion_->Responder(vbOK);
    Pulsar(v, "cmdSiguiente");
    ASSERT_EQ(guion_->Mostrados().size(), 1u);
    EXPECT_EQ(guion_->Mostrados()[0].texto, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(guion_->Mostrados()[0].icono, c.icono);
    Cuadros();
    EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=?", {qlonglong(id)}).toString(), "No");
    Descargar<frmLista>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The graphic steps: a cancelled sketch sets the procedure back to 'No'
// (class 20 keeps its mark), a passed one finishes it; a missing step window
// counts as cancelled.
TEST_F(Navegador, PasosGraficos) {
  struct Caso {
    const char* nombre;
    long clase, tipo;
    bool registrado, cancela;
    const char* finalAntes;
    const char* finalDespues;
    QStringList cuadros;
  };
  const QString pregunta = QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?");
  const QString falta = QString::fromUtf8("Función no implementada aún");
  // The class 7 cases start from the opposite of the value they expect, so the result must have
  // been written by the navigator. Class 20 starts at "Si" and has to stay there when its sketch
  // is cancelled.
  const Caso casos[] = {
      {"clase 7 croquis aprobado", 7, 702, true, false, "No", "Si", {pregunta}},
      {"clase 7 croquis cancelado", 7, 702, true, true, "Si", "No", {}},
      {"clase 20 croquis cancelado", 20, 2001, true, true, "Si", "Si", {}},
      {"clase 7 sin ventana de croquis", 7, 702, false, false, "Si", "No", {falta}},
  };
  long id = 200;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ReiniciarContexto();
    vgd_Cuit = kCuit;
    Tramite(++id, c.clase, c.tipo);
    Ejecutar("Update Tramites Set tra_Final=? Where Id_Tramite=?", {c.finalAntes, qlonglong(id)});
    // Set after the reset, which would undo it, and before Abrir. Together with the rows below it
    // lets both classes pass the completeness check, so that the press gets as far as the sketch.
    vgs_EnCarac = "P";
    vgb_Accesiones = true;
    Parcela(1, 1, 1);
    Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana", "tit_EsTitu", "Si", "tit_Persona", 1});
    Fila("Domicilios", 1);
    Fila("InformeTecnico", -1, {"Id_OrdPpal", 1});
    Fila("Formularios", 1, {"frm_Formu", "903", "frm_Estado", "Cargada"});
    int abiertas = 0;
    // Both branches are written as Abridor because a lambda and an empty opener share no type of
    // their own. The sketch reports through vgb_Cancelo, which the navigator looks at once the
    // opener returns; the empty opener plays the missing window.
    RegistrarPasoGrafico("frmCroquis", c.registrado ? Abridor([&] {
      ++abiertas;
      vgb_Cancelo = c.cancela;
    })
                                                  : Abridor());
    frmLista& v = Abrir();
    ASSERT_TRUE(v.vmv_Aplica[6]);
    Cuadros();
    // Answers follow the expected texts in order: No to the closing question, which keeps the
    // navigator open for the checks below, and OK to the notice.
    for (int i = 0; i < c.cuadros.size(); ++i) guion_->Responder(c.cuadros[i] == pregunta ? vbNo : vbOK);
    Pulsar(v, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), c.cuadros);
    EXPECT_EQ(abiertas, c.registrado ? 1 : 0);
    EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=?", {qlonglong(id)}).toString(), c.finalDespues);
    Descargar<frmLista>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // TearDown empties the section openers but not the graphic steps, and this one still refers to
  // locals of the last case.
  RegistrarPasoGrafico("frmCroquis", {});
}

// Anterior goes back to the parcel identification of the class.
TEST_F(Navegador, AnteriorVuelveALaIdentificacion) {
  Tramite(60, 13, 1303);
  Parcela(1, 2, 1);
  frmLista& v = Abrir();
  Pulsar(v, "cmdAnterior");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InstanciaSiCargada<frmLista>(), nullptr);
  ASSERT_NE(InstanciaSiCargada<parcels::frmControlPH>(), nullptr);
  EXPECT_TRUE(InstanciaSiCargada<parcels::frmControlPH>()->isVisible());
  EXPECT_EQ(InstanciaSiCargada<parcels::frmControl>(), nullptr);
  Cuadros();
}

// The window is worked from the keyboard: names for screen readers and the tab order.
TEST_F(Navegador, TecladoYNombresAccesibles) {
  Tramite(61, 1, 101);
  Parcela(1, 1, 1);
  frmLista& v = Abrir();
  EXPECT_FALSE(v.tvwDatos()->accessibleName().isEmpty());
  EXPECT_FALSE(v.dbgParti()->accessibleName().isEmpty());
  QWidget* w = v.dbgParti()->Vista();
  QStringList orden;
  for (int i = 0; i < 4; ++i) {
    // Moves on once before testing, so that the starting widget is not counted. The focus chain
    // also holds containers and hidden widgets, which the next line skips because Tab would not
    // stop on them.
    w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) w = w->nextInFocusChain();
    orden << (w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName());
  }
  EXPECT_EQ(orden, (QStringList{QString::fromUtf8("Secciones de la declaración"), "Siguiente", "Anterior", "Cancelar"}));
  // The parcel list offers a screen reader its own columns, not the query's
  // every field: class 1 shows six of its eight, and hides two.
  QAccessibleInterface* tabla = QAccessible::queryAccessibleInterface(v.dbgParti()->Vista());
  ASSERT_NE(tabla, nullptr);
  ASSERT_NE(tabla->tableInterface(), nullptr);
  EXPECT_EQ(tabla->tableInterface()->columnCount(), 8);
  int vistas = 0;
  for (int i = 0; i < v.dbgParti()->ColumnCount(); ++i) vistas += v.dbgParti()->Columns(i).Visible;
  EXPECT_EQ(vistas, 6);
  Cuadros();
}

// A screen reader hears a node of the tree focused only where the keys act:
// on opening they are in the parcel list, so Down moves there and no node is
// heard focused; once Tab takes them to the tree, its current node is heard
// focused and Down moves it, and back in the list the tree is silent again.
TEST_F(Navegador, ElArbolSeOyeEnfocadoSoloDondeActuanLasTeclas) {
  // Comes before the tree is first asked for its accessible interface, because Qt keeps the one it
  // made for an object and would not build another.
  InstalarAccesibilidad();
  Tramite(61, 1, 101);
  Parcela(1, 1, 1);
  Parcela(2, 1, 1);
  frmLista& v = Abrir();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  VistaArbol* t = v.tvwDatos();
  QTableView* lista = v.dbgParti()->Vista();
  QAccessibleInterface* arbol = QAccessible::queryAccessibleInterface(t);
  ASSERT_NE(arbol, nullptr);
  const auto Oido = [&] {
    QStringList r;
    for (int k = 0; k < arbol->childCount(); ++k)
      if (arbol->child(k)->state().focused) r << arbol->child(k)->text(QAccessible::Name);
    return r;
  };
  const auto Actual = [&] { return t->SelectedItem() ? t->SelectedItem()->Text() : QString(); };
  struct Paso {
    const char* que;
    Qt::Key tecla;  // Key_unknown: none
    Qt::KeyboardModifiers mods;
    QWidget* foco;  // where the keys are after it
  };
  // Each step starts from where the one before left the focus: Tab goes from the list to the tree,
  // and Shift+Tab back again.
  const Paso pasos[] = {
      {"on opening", Qt::Key_unknown, {}, lista},
      {"Tab", Qt::Key_Tab, {}, t},
      {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, lista},
  };
  for (const Paso& p : pasos) {
    if (p.tecla != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), p.tecla, p.mods);
    ASSERT_EQ(QApplication::focusWidget(), p.foco) << p.que;
    // Heard focused exactly when Down moves the tree.
    const QStringList oido = Oido();
    const QString antes = Actual();
    const int filaAntes = lista->currentIndex().row();
    QTest::keyClick(p.foco, Qt::Key_Down);
    const bool enArbol = p.foco == t;
    // The names were collected before Down was pressed, so they must match the earlier node; the
    // same question asked again two lines below must give the new one.
    EXPECT_EQ(oido, enArbol ? QStringList{antes} : QStringList{}) << p.que;
    EXPECT_EQ(Actual() != antes, enArbol) << p.que;
    EXPECT_EQ(Oido(), enArbol ? QStringList{Actual()} : QStringList{}) << p.que;
    if (!enArbol) {
      EXPECT_NE(lista->currentIndex().row(), filaAntes) << p.que;
    }
    // The list has two rows, so a second Down from the last one would move nothing and the third
    // step would fail. Going back up leaves room for it.
    QTest::keyClick(p.foco, Qt::Key_Up);  // back where it was
  }
  Cuadros();
}

// From the parcel identification to the procedure list: its Siguiente opens
// the navigator, whose Siguiente finishes the class-4 procedure.
TEST_F(Navegador, CadenaDesdeLaIdentificacion) {
  Tramite(70, 4, 401);
  Parcela(1, 1, 1,
          {"det_Circ", 2, "det_Secc", "a", "det_ParN", 12, "det_ParL", "a", "det_ObleaReg", 123456});
  // The owner, inscription, note and designation are loaded beforehand, so the navigator's check
  // has nothing to refuse and the chain runs through without a message.
  Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana", "tit_EsTitu", "Si"});
  Fila("InscripDominio", 1, {"ide_Ordinal", 1});
  Fila("NotasProfes", 1);
  Fila("DesigPlano", 1);
  parcels::MostrarControl();
  auto& control = Instancia<parcels::frmControl>();
  control.activateWindow();
  QApplication::setActiveWindow(&control);
  QTest::mouseClick(control.Buscar("cmdSiguiente"), Qt::LeftButton);
  ASSERT_EQ(Cuadros(), QStringList{});
  frmLista* v = InstanciaSiCargada<frmLista>();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  // The identification window is hidden while the navigator is open; the end of the test finds it
  // unloaded once the procedure is closed.
  EXPECT_FALSE(control.isVisible());
  // Here the row is in DesigPlano, whereas ClaseCuatroHastaElCierre fills DesigTitulo: either of
  // them fills the designation.
  EXPECT_EQ(Imagen(*v, "dbien"), "lleno");
  guion_->Responder(vbYes);
  Pulsar(*v, "cmdSiguiente");
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")});
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=70").toString(), "Si");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InstanciaSiCargada<frmLista>(), nullptr);
  EXPECT_EQ(InstanciaSiCargada<parcels::frmControl>(), nullptr);
  auto* lista = InstanciaSiCargada<procedure::frmPpal>();
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisible());
  EXPECT_EQ(lista->dtaDatos()->Recordset()->Value("Id_Tramite").toLongLong(), 70);
}

// Form 908 of a class-13 type-3 procedure: the applied surfaces of each
// accession may not exceed the declared ones.
TEST_F(Navegador, Formulario908ContraLasAccesiones) {
  Tramite(80, 13, 1303);
  Parcela(1, 2, 1);
  Fila("Formularios", 1, {"frm_Formu", "904", "frm_Estado", "Cargada"});
  // Declares 100.0 of covered surface for accession 1 of form 904, the one the rows of form 908
  // call "904-1".
  Fila("FormuDatas", -1, {"Id_OrdPpal", 1, "frm_Formu", "904", "Id_Ordinal", 1, "frm_Antece", "N", "frm_SupCub", 100.0});
  const QString pregunta = QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?");
  const QString error = QString::fromUtf8("Error en la Superficie Cubierta Definida en el Formulario 908 con respecto al Formulario 904-1");
  struct Caso {
    std::vector<double> cubiertas;
    QString mensaje;
  };
  // No rows at all is refused as missing data. Then 60 + 50 = 110 exceeds the 100 declared and is
  // refused, while 60 + 40 = 100 passes, so the limit itself is allowed. The passing case must
  // stay last, because it marks the procedure final and the others expect "No".
  const Caso casos[] = {{{}, QString::fromUtf8("Debe Cargar Datos del Formulario 908")},
                        {{60.0, 50.0}, error},
                        {{60.0, 40.0}, pregunta}};
  for (const Caso& c : casos) {
    Ejecutar("Delete From Formulario908");
    int n = 0;
    for (double sup : c.cubiertas)
      Fila("Formulario908", 1, {"for_Ordinal", ++n, "for_Formu", "904-1", "for_TipoSup", "Cubierta", "for_SupApl", sup});
    frmLista& v = Abrir();
    ASSERT_TRUE(v.vmv_Aplica[23]);
    Cuadros();
    guion_->Responder(c.mensaje == pregunta ? vbNo : vbOK);
    Pulsar(v, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{c.mensaje});
    EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=80").toString(), c.mensaje == pregunta ? "Si" : "No");
    Descargar<frmLista>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A statement that fails is reported and leaves the procedure as it was.
TEST_F(Navegador, SentenciaFallidaSeInforma) {
  Tramite(81, 1, 101);
  Parcela(1, 1, 1);
  frmLista& v = Abrir();
  // Dropped after opening, since loading the navigator reads this table for the marks. The press
  // of Siguiente is then the first to meet the failure.
  Ejecutar("Drop Table Titulares");
  guion_->Responder(vbOK);
  Pulsar(v, "cmdSiguiente");
  ASSERT_EQ(guion_->Mostrados().size(), 1u);
  EXPECT_EQ(guion_->Mostrados()[0].titulo, "ERROR !!!");
  // The wording comes from the database engine, so the test asks just that there is some.
  EXPECT_FALSE(guion_->Mostrados()[0].texto.isEmpty());
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=81").toString(), "No");
  EXPECT_TRUE(v.isVisible());
  Cuadros();
}

}  // namespace
}  // namespace kvx::declaration

namespace kvx::declaration {
namespace {

// The long class-13 tree opens on its root, selected and in view, and each
// node's mark is told in words beside its picture; once rebuilt (a parcel
// row chosen) the node the user had chosen stays chosen.
TEST_F(Navegador, ArbolAbreEnSuRaizYDiceSusMarcas) {
  InstalarAccesibilidad();
  Tramite(42, 13, 1305);
  Parcela(1, 1, 1);
  Parcela(2, 1, 1);
  frmLista& v = Abrir();
  VistaArbol* t = v.tvwDatos();
  ASSERT_NE(t->SelectedItem(), nullptr);
  EXPECT_EQ(t->SelectedItem()->Key(), "main");
  QTreeWidgetItem* raiz = t->Nodes("main")->Item();
  EXPECT_TRUE(t->viewport()->rect().intersects(t->visualItemRect(raiz)));

  QAccessibleInterface* arbol = QAccessible::queryAccessibleInterface(t);
  ASSERT_NE(arbol, nullptr);
  QMap<QString, QString> descripciones;
  // A std::function because the walk calls itself by name, which a lambda held in auto could not
  // do. Elements without a name are not recorded, but their children are still visited.
  std::function<void(QAccessibleInterface*)> recorrer = [&](QAccessibleInterface* i) {
    for (int k = 0; k < i->childCount(); ++k) {
      QAccessibleInterface* h = i->child(k);
      if (!h) continue;
      if (!h->text(QAccessible::Name).isEmpty()) descripciones[h->text(QAccessible::Name)] = h->text(QAccessible::Description);
      recorrer(h);
    }
  };
  recorrer(arbol);
  int marcados = 0;
  for (int i = 1; i <= t->Count(); ++i) {
    Nodo* n = t->NodoIndice(i);
    if (n->Image() != "lleno" && n->Image() != "vacio") continue;
    if (n->Parent() && !n->Parent()->Expanded()) continue;  // not offered while its group is closed
    ++marcados;
    EXPECT_EQ(descripciones.value(n->Text()), n->Image() == "lleno" ? "Con datos" : "Sin datos") << n->Key().toStdString();
  }
  // The loop skips unmarked nodes and those in closed groups; without this count it would also
  // pass having compared nothing.
  EXPECT_GT(marcados, 5);

  guion_->Responder(vbOK);
  AbrirNodo(v, "datprof");  // a window without registration: the tree keeps the node
  ClicFila(v, 1);
  ASSERT_NE(t->SelectedItem(), nullptr);
  EXPECT_EQ(t->SelectedItem()->Key(), "datprof");
}

// "Identificación del Inmueble (+)" is filled when the sections its tree
// offers are: in classes 1 and 2 the designation (by title or by plan, one
// choice) and the inscription, with no antecedent plan offered; in class 9
// the inscription and the antecedent plan. A section left empty leaves it
// empty; a table the tree offers no node for fills nothing.
TEST_F(Navegador, IdentificacionDelInmuebleSeLlenaConSusSecciones) {
  struct Caso {
    long clase, tipo;
    QStringList hijos;   // the sections under the group
    QStringList tablas;  // rows of the parcel
    const char* marca;
  };
  const QStringList clase12{"dbien", "ires"};
  // The group needs a row for each section it offers. In classes 1 and 2 either designation table
  // will do, so both of them without the inscription still leave it empty, and the antecedent plan
  // adds nothing there. In class 9 that plan is a section of its own and is required.
  const Caso casos[] = {
      {2, 206, clase12, {}, "vacio"},
      {2, 206, clase12, {"InscripDominio"}, "vacio"},
      {2, 206, clase12, {"InscripDominio", "DesigTitulo"}, "lleno"},
      {2, 208, clase12, {"InscripDominio", "DesigPlano"}, "lleno"},
      {2, 208, clase12, {"DesigTitulo", "DesigPlano", "PlanoAntecedente"}, "vacio"},
      {1, 101, clase12, {"InscripDominio", "DesigPlano"}, "lleno"},
      {9, 904, {"ires", "plaant"}, {"InscripDominio"}, "vacio"},
      {9, 904, {"ires", "plaant"}, {"InscripDominio", "PlanoAntecedente"}, "lleno"},
  };
  long id = 60;
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1 %2").arg(c.tipo).arg(c.tablas.join(',')).toStdString());
    Tramite(++id, c.clase, c.tipo);
    Parcela(1, 1, 1);
    // The inscription and the antecedent plan carry their own ordinal besides the parcel's; the
    // designation tables take the key columns alone. The rows go in before Abrir, so the marks are
    // read with them in place.
    for (const QString& t : c.tablas)
      Fila(t, 1, t == "InscripDominio" || t == "PlanoAntecedente" ? QVariantList{"ide_Ordinal", 1} : QVariantList{});
    vgb_Accesiones = true;
    frmLista& v = Abrir();
    Nodo* grupo = v.tvwDatos()->Nodes("iden");
    ASSERT_NE(grupo, nullptr);
    QStringList hijos;
    for (int i = 1; i <= v.tvwDatos()->Count(); ++i) {
      Nodo* n = v.tvwDatos()->NodoIndice(i);
      // Children are found by their parent's key while walking the whole tree in index order, so
      // the comparison with the expected list checks their sequence too.
      if (n->Parent() && n->Parent()->Key() == "iden") hijos << n->Key();
    }
    EXPECT_EQ(hijos, c.hijos);
    EXPECT_EQ(grupo->Image(), c.marca);
    Descargar<frmLista>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(Cuadros(), QStringList{});
}

}  // namespace
}  // namespace kvx::declaration
