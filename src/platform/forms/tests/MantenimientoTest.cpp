// A small window built on the maintenance pattern, driven as a user would:
// typing into its fields, clicking its maintenance buttons and the grid,
// answering its boxes through the dialog script; the rows land in a fixture database.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "Ayudas.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::forms {
namespace {

using kvx::db::CBaseDatos;

// 20123456786 is far above 2147483647, the top of a 32-bit integer, so the number is held in a
// double, which keeps it exactly. The SQL strings in the tests repeat it as a literal and must
// change with it.
constexpr double kCuit = 20123456786.0;
constexpr long kTramite = 7;
// Borrowed pointer to the fixture's database. SetUp sets it before the window is created and
// TearDown clears it after the window is gone, because Form_Load, RefrescarDatos, GuardarDatos and
// Eliminar dereference it unchecked.
CBaseDatos* g_base = nullptr;

// ENABLED and VISIBLE list the mode numbers in which a control is usable or shown, each between %
// signs. REQ=SI makes accepting fail while the entry is blank, and DTA must match the name of the
// declared data control.
const char* const kTexto = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaNotas;";
const char* const kOpcional = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaNotas;";
const char* const kNumero = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaNotas;";
// With DEF=-1 a new row starts with no type chosen, and REQ=SI then refuses it until the user
// picks one.
const char* const kLista = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaNotas;";
const char* const kMarca = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaNotas;";

// Form_Load prepares the combo and grid, Form_Activate reads the rows, and the inherited button
// handling reaches GuardarDatos or Eliminar. Both of those find their row through the data
// control's current record, so the grid, fields and saving all depend on the same position.
class frmNotasPrueba : public FrmMantenimiento {
 public:
  frmNotasPrueba() {
    SetTamanioTwips(9000, 6000);
    // Positions are in twips, and those of controls with a contenedor are relative to that frame:
    // txtTexto at top 300 sits inside fraDatos, which itself starts at 2640. The number in
    // cmdMant(n) is only part of the name; the ACC letter in the tag selects the action.
    Declarar({
        {.nombre = "picMant", .tipo = TipoControl::Image, .left = 7800, .top = 0, .width = 1100, .height = 5900},
        {.nombre = "dtaNotas", .tipo = TipoControl::Data},
        {.nombre = "dbgNotas", .tipo = TipoControl::DBGrid, .caption = "Notas", .left = 120, .top = 120, .width = 7500, .height = 2400, .tag = ";ENABLED=%0%1%;"},
        {.nombre = "fraDatos", .tipo = TipoControl::Frame, .caption = "Datos", .left = 120, .top = 2640, .width = 7500, .height = 3000},
        {.nombre = "lblTexto", .tipo = TipoControl::Label, .caption = "&Texto", .left = 120, .top = 300, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "txtTexto", .tipo = TipoControl::TextBox, .left = 1400, .top = 300, .width = 4000, .height = 315, .tag = kTexto, .contenedor = "fraDatos", .dataField = "not_Texto", .maxLength = 50},
        {.nombre = "lblMonto", .tipo = TipoControl::Label, .caption = "&Monto", .left = 120, .top = 700, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "txtMonto", .tipo = TipoControl::TelvarBox, .left = 1400, .top = 700, .width = 1500, .height = 315, .tag = kNumero, .contenedor = "fraDatos", .dataField = "not_Monto"},
        {.nombre = "lblTipo", .tipo = TipoControl::Label, .caption = "T&ipo", .left = 120, .top = 1100, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "cboTipo", .tipo = TipoControl::ComboBox, .left = 1400, .top = 1100, .width = 3000, .height = 315, .tag = kLista, .contenedor = "fraDatos", .dataField = "Id_Tipo"},
        {.nombre = "lblFecha", .tipo = TipoControl::Label, .caption = "&Fecha", .left = 120, .top = 1500, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "txtFecha", .tipo = TipoControl::Dasmor, .left = 1400, .top = 1500, .width = 1215, .height = 315, .tag = kOpcional, .contenedor = "fraDatos", .dataField = "not_Fecha"},
        {.nombre = "chkUrgente", .tipo = TipoControl::CheckBox, .caption = "Urgente", .left = 1400, .top = 1900, .width = 1500, .height = 255, .tag = kMarca, .contenedor = "fraDatos", .dataField = "not_Urgente"},
        {.nombre = "cmdMant(0)", .tipo = TipoControl::CommandButton, .caption = "Alt", .left = 7900, .top = 120, .width = 900, .height = 500, .tag = ";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;"},
        {.nombre = "cmdMant(1)", .tipo = TipoControl::CommandButton, .caption = "Mod", .left = 7900, .top = 700, .width = 900, .height = 500, .tag = ";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;"},
        {.nombre = "cmdMant(2)", .tipo = TipoControl::CommandButton, .caption = "Baja", .left = 7900, .top = 1300, .width = 900, .height = 500, .tag = ";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;"},
        {.nombre = "cmdMant(3)", .tipo = TipoControl::CommandButton, .caption = "Salir", .left = 7900, .top = 1900, .width = 900, .height = 500, .tag = ";ACC=S;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;"},
        {.nombre = "cmdMant(4)", .tipo = TipoControl::CommandButton, .caption = "Acep", .left = 7900, .top = 2500, .width = 900, .height = 500, .tag = ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;"},
        {.nombre = "cmdMant(5)", .tipo = TipoControl::CommandButton, .caption = "Canc", .left = 7900, .top = 3100, .width = 900, .height = 500, .tag = ";ACC=C;ENABLED=%2%3%1;VISIBLE=%2%3%;"},
    });
    // Both names must match entries declared above.
    SetNombres("dtaNotas", "fraDatos");
    auto* monto = Ctl<TelvarBox>("txtMonto");
    monto->SetTipoDatos(3);
    monto->SetDecimales(2);
    // In the pattern the comma groups thousands and the point marks decimals, while the text shown
    // uses the opposite signs: 1234.5 appears as 1.234,50 in the grid, which uses the same
    // pattern.
    monto->SetMascara("###,###,##0.#0");
    // Nine digits, the same as the nine integer places of the mask.
    monto->SetNroMax(999999999);
    Ctl<GrillaDatos>("dbgNotas")->SetDataSource(Ctl<ControlDatos>("dtaNotas"));
  }

 protected:
  void Form_Load() override {
    CargarPatron();
    // The list is sorted by description while each item carries its Id_Tipo, so position and id
    // differ: Afectación is item 0 with id 2, Nota item 1 with id 3, Restricción item 2 with id 1.
    Utiles().LlenarCombo(*g_base, "SELECT * FROM NotasTipos ORDER BY tip_Descr", Ctl("cboTipo"), "tip_Descr", true, "Id_Tipo", true);
    DefinoGrilla();
  }
  // The rows are read before EstablecerModo, as in Eliminar; with an empty Notas table the window
  // ends up in ConsultaVacia.
  void Form_Activate() override {
    HelpContextID = 520;
    SetCaption(QStringLiteral("Trámites - Prueba"));
    RefrescarDatos();
    EstablecerModo();
  }
  // The inner join drops a note whose Id_Tipo has no row in NotasTipos, although Filas would still
  // count it. Sorting by not_Ordinal fixes the grid order that the tests rely on when they click
  // row 0 or 1.
  void RefrescarDatos() override {
    AbrirDatos(*g_base, "SELECT n.*, t.tip_Descr FROM Notas AS n INNER JOIN NotasTipos AS t ON n.Id_Tipo = t.Id_Tipo "
               "WHERE n.Cuit=? AND n.Id_Tramite=? ORDER BY n.not_Ordinal",
               kvx::db::dbOpenDefault, {kCuit, static_cast<int>(kTramite)});
  }
  void DefinoGrilla() override {
    auto* g = Ctl<GrillaDatos>("dbgNotas");
    // The order of these entries is the grid's column order; the tests read the type as column 2
    // and the amount as column 3.
    const struct {
      const char* caption;
      const char* campo;
      const char* formato;
      int ancho, alin;
    } cols[] = {{"Nº", "not_Ordinal", "", 500, dbgRight},
                {"Texto", "not_Texto", "", 3000, dbgLeft},
                {"Tipo", "t.tip_Descr", "", 1800, dbgLeft},
                {"Monto", "not_Monto", "###,###,##0.#0", 1500, dbgRight}};
    // The limit must equal the number of entries in cols; a larger one would read past the array.
    for (int i = 0; i < 4; ++i) {
      ColumnaGrilla& c = g->Columns(i);
      c.Caption = cols[i].caption;
      c.DataField = cols[i].campo;
      c.NumberFormat = cols[i].formato;
      c.Width = cols[i].ancho;
      c.Alignment = cols[i].alin;
    }
    g->ReBind();
  }
  // Adding and modifying share one path: work out the ordinal, look up that key, then insert if
  // nothing was found or edit the row that was.
  bool GuardarDatos() override {
    long ordinal = 0;
    try {
      if (vml_Modo == Alta) {
        // The default 0 covers a file with no notes yet, so the first gets 0 + 1 = 1 and the next
        // 2. Deleting the highest note frees its number for the next one added.
        ordinal = Utiles().MaximoValor(*g_base, "not_Ordinal", "Notas", 0, "Cuit=? And Id_Tramite=?", {kCuit, static_cast<int>(kTramite)}).toInt() + 1;
      } else {
        // The key comes from the current record, so the data control has to stay on the row being
        // modified until it is saved.
        ordinal = Datos()->Recordset()->Value("not_Ordinal").toInt();
      }
      auto rs = g_base->AbrirRecordset("SELECT * FROM Notas WHERE Cuit=? AND Id_Tramite=? AND not_Ordinal=?", kvx::db::dbOpenDynaset,
                                       {kCuit, static_cast<int>(kTramite), static_cast<int>(ordinal)});
      if (rs->EOF_()) {
        // The three key columns are written only for a new row; an edit leaves them as they were.
        rs->AddNew();
        rs->SetValue("Cuit", kCuit);
        rs->SetValue("Id_Tramite", static_cast<int>(kTramite));
        rs->SetValue("not_Ordinal", static_cast<int>(ordinal));
      } else {
        rs->Edit();
      }
      rs->SetValue("not_Texto", Valor(Ctl("txtTexto")));
      // The typed text is turned into a number before storing: "1234,5" is saved as 1234.5.
      rs->SetValue("not_Monto", format::NumeroDe(Ctl<TelvarBox>("txtMonto")->Text()));
      // What is stored is the item's Id_Tipo, not its position: choosing Nota, at index 1, saves
      // 3.
      rs->SetValue("Id_Tipo", Valor(Ctl("cboTipo")));
      // A blank or incomplete date gives an invalid QDate, which is stored as an empty QVariant
      // instead of a made-up day.
      const QDate f = Ctl<Dasmor>("txtFecha")->Fecha();
      rs->SetValue("not_Fecha", f.isValid() ? QVariant(f) : QVariant());
      rs->SetValue("not_Urgente", Ctl<QCheckBox>("chkUrgente")->isChecked());
      rs->Update();
      rs->Close();
    } catch (const kvx::db::ErrorJet& e) {
      Mensaje().MostrarError(e.Description(), nullptr, 0);
    }
    return true;
  }
  void Eliminar() override {
    // Any answer other than -1 returns before touching the table, the mode or the grid.
    if (Mensaje().Confirmar("Confirma la eliminación de la nota ?", "Atención !!!", 0) != -1) return;
    // The ordinal is read from the current record, so this must run before RefrescarDatos moves or
    // replaces that record.
    g_base->Ejecutar("DELETE FROM Notas WHERE Cuit=? AND Id_Tramite=? AND not_Ordinal=?",
                     {kCuit, static_cast<int>(kTramite), Datos()->Recordset()->Value("not_Ordinal")});
    vml_Modo = Consulta;
    RefrescarDatos();
    EstablecerModo();
  }
};

// Each test gets its own temporary directory, database and window, so rows written by one test are
// not seen by another.
class Mantenimiento : public prueba::ConGuion {
 protected:
  void SetUp() override {
    prueba::ConGuion::SetUp();
    ASSERT_TRUE(dir.isValid());
    base.Abrir(dir.filePath("KVX.mdb"), {}, false, true);
    // The table declares no key, so the database itself would accept two notes with the same
    // ordinal; GuardarDatos is what numbers them apart.
    base.Ejecutar("CREATE TABLE Notas (Cuit Double, Id_Tramite Long, not_Ordinal Long, not_Texto Text(50), not_Monto Double, "
                  "Id_Tipo Long, not_Fecha Date, not_Urgente Bit)");
    base.Ejecutar("CREATE TABLE NotasTipos (Id_Tipo Long, tip_Descr Text(30))");
    base.Ejecutar("INSERT INTO NotasTipos (Id_Tipo, tip_Descr) VALUES (1, 'Restricción')");
    base.Ejecutar("INSERT INTO NotasTipos (Id_Tipo, tip_Descr) VALUES (2, 'Afectación')");
    base.Ejecutar("INSERT INTO NotasTipos (Id_Tipo, tip_Descr) VALUES (3, 'Nota')");
    // This has to precede creating and showing the window, whose load and activate handlers query
    // through the pointer.
    g_base = &base;
    v = &Instancia<frmNotasPrueba>();
    v->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    v->activateWindow();
    // Qt gives keyboard focus only inside the active window, and ElegirTipo calls setFocus, so the
    // tests wait here before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  }
  void TearDown() override {
    // This also runs after the test in which Salir has already unloaded the window.
    Descargar<frmNotasPrueba>();
    // Objects released with deleteLater normally wait for the event loop. Sending those events now
    // destroys them while the database is still open and g_base still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_base = nullptr;
    prueba::ConGuion::TearDown();
  }
  // The click is a real mouse event, so a disabled button does not react to it.
  void Clic(const char* nombre) { QTest::mouseClick(v->Ctl<QPushButton>(QString::fromLatin1(nombre)), Qt::LeftButton); }
  // Selecting everything first makes the typed text replace the old content. An empty texto sends
  // no keys and so leaves the old content in place.
  void Escribir(const char* nombre, const QString& texto) {
    auto* e = v->Ctl<QLineEdit>(QString::fromLatin1(nombre));
    e->selectAll();
    QTest::keyClicks(e, texto);
  }
  bool Visible(const char* n) { return v->Ctl(QString::fromLatin1(n))->isVisible(); }
  // isEnabled is also false when a parent is disabled, so a field's result can reflect its frame
  // as well as its own state.
  bool Habilitado(const char* n) { return v->Ctl(QString::fromLatin1(n))->isEnabled(); }
  // The steps count from the current choice. From a fresh entry with nothing chosen, 1 reaches
  // Afectación and 2 reaches Nota.
  void ElegirTipo(int veces) {
    auto* c = v->Ctl<ComboBox>("cboTipo");
    c->setFocus();
    for (int i = 0; i < veces; ++i) QTest::keyClick(c, Qt::Key_Down);
  }
  GrillaDatos* Grilla() { return v->Ctl<GrillaDatos>("dbgNotas"); }
  // Counts in the table itself, independently of what the grid shows.
  long Filas() { return utiles.ContarRegistros(base, "Notas", "Cuit=20123456786 And Id_Tramite=7"); }
  // Here tipo is a number of Down presses, not an Id_Tipo: 1 stores id 2. An empty fecha leaves
  // the date blank.
  void Agregar(const QString& texto, const QString& monto, int tipo, const QString& fecha, bool urgente) {
    Clic("cmdMant(0)");
    Escribir("txtTexto", texto);
    Escribir("txtMonto", monto);
    ElegirTipo(tipo);
    QTest::keyClicks(v->Ctl("txtFecha"), fecha);
    // The point lies near the left edge, where the check mark is drawn; by default the click would
    // land at the centre of the wide control.
    if (urgente) QTest::mouseClick(v->Ctl("chkUrgente"), Qt::LeftButton, {}, QPoint(6, 6));
    Clic("cmdMant(4)");
  }

  // Members are destroyed in reverse order, so base goes before the directory that holds its file.
  QTemporaryDir dir;
  CBaseDatos base;
  CUtiles utiles;
  // Not owned: it must not be used once the window has been unloaded.
  frmNotasPrueba* v = nullptr;
};

TEST_F(Mantenimiento, SinFilasAltaRechazoDeRequeridoYFilaGrabada) {
  EXPECT_EQ(v->vml_Modo, ConsultaVacia);
  EXPECT_TRUE(Visible("cmdMant(0)") && Habilitado("cmdMant(0)"));
  EXPECT_FALSE(Visible("cmdMant(1)"));
  EXPECT_FALSE(Visible("cmdMant(4)"));
  EXPECT_FALSE(Habilitado("txtTexto"));
  EXPECT_EQ(Grilla()->FilasVisibles(), 0);
  EXPECT_EQ(v->Ctl<ComboBox>("cboTipo")->ListCount(), 3);
  EXPECT_FALSE(v->Ctl<QPushButton>("cmdMant(0)")->icon().isNull());  // picture of its ACC word
  EXPECT_FALSE(v->Ctl<QLabel>("picMant")->pixmap().isNull());         // the strip of frm_botones

  Clic("cmdMant(0)");
  EXPECT_EQ(v->vml_Modo, Alta);
  EXPECT_TRUE(Habilitado("txtTexto"));
  EXPECT_TRUE(Visible("cmdMant(4)") && Visible("cmdMant(5)"));
  EXPECT_FALSE(Visible("cmdMant(0)"));
  EXPECT_EQ(v->Ctl<TelvarBox>("txtMonto")->Text(), QStringLiteral("0"));  // DEF=0
  EXPECT_FALSE(Habilitado("dbgNotas"));

  // Accept with the required text empty: refused, the user is told which entry.
  guion->Responder(vbOK);
  // The reply is queued before the click because the box appears while the click is being handled.
  Clic("cmdMant(4)");
  ASSERT_NE(ServicioDialogos::Ultimo(), nullptr);
  EXPECT_TRUE(ServicioDialogos::Ultimo()->texto.contains(QStringLiteral("Texto")));
  EXPECT_EQ(v->vml_Modo, Alta);
  EXPECT_EQ(Filas(), 0);

  Escribir("txtTexto", QStringLiteral("Medianera compartida"));
  Escribir("txtMonto", QStringLiteral("1234,5"));
  guion->Responder(vbOK);  // the type is required too
  Clic("cmdMant(4)");
  EXPECT_TRUE(ServicioDialogos::Ultimo()->texto.contains(QStringLiteral("Tipo")));
  ElegirTipo(2);  // "Nota", "Restricción" order: Afectación, Nota, Restricción
  // Only digits are typed, day first; the control supplies the slashes, so this becomes
  // 07/03/2026, the 7th of March.
  QTest::keyClicks(v->Ctl("txtFecha"), QStringLiteral("07032026"));
  QTest::mouseClick(v->Ctl("chkUrgente"), Qt::LeftButton, {}, QPoint(6, 6));
  Clic("cmdMant(4)");

  EXPECT_EQ(v->vml_Modo, Consulta);
  ASSERT_EQ(Filas(), 1);
  // The row is read through a separate recordset, so these checks do not depend on what the window
  // displays.
  auto rs = base.AbrirRecordset("SELECT * FROM Notas", kvx::db::dbOpenSnapshot);
  EXPECT_EQ(rs->Value("not_Ordinal").toInt(), 1);
  EXPECT_EQ(rs->Value("not_Texto").toString(), QStringLiteral("Medianera compartida"));
  EXPECT_DOUBLE_EQ(rs->Value("not_Monto").toDouble(), 1234.5);
  EXPECT_EQ(rs->Value("Id_Tipo").toInt(), 3);
  EXPECT_EQ(rs->Value("not_Fecha").toDate(), QDate(2026, 3, 7));
  // Any non-zero value counts as true here, so the check does not depend on how the Bit column
  // represents it.
  EXPECT_NE(rs->Value("not_Urgente").toInt(), 0);
  rs->Close();
  EXPECT_EQ(Grilla()->FilasVisibles(), 1);
  EXPECT_EQ(Grilla()->Texto(0, 2), QStringLiteral("Nota"));
  EXPECT_EQ(Grilla()->Texto(0, 3), QStringLiteral("1.234,50"));
  EXPECT_TRUE(Visible("cmdMant(1)") && Visible("cmdMant(2)"));
  EXPECT_FALSE(Habilitado("txtTexto"));
  EXPECT_EQ(v->Ctl<QLineEdit>("txtTexto")->text(), QStringLiteral("Medianera compartida"));
  EXPECT_EQ(v->Ctl<Dasmor>("txtFecha")->Text(), QStringLiteral("07/03/2026"));
}

TEST_F(Mantenimiento, ModificarCancelarEliminarYSalir) {
  Agregar(QStringLiteral("Primera"), QStringLiteral("10"), 1, QString(), false);
  Agregar(QStringLiteral("Segunda"), QStringLiteral("0,5"), 2, QStringLiteral("01012025"), true);
  ASSERT_EQ(Filas(), 2);
  EXPECT_EQ(utiles.MaximoValor(base, "not_Ordinal", "Notas", 0, "Cuit=20123456786").toInt(), 2);
  EXPECT_EQ(Grilla()->FilasVisibles(), 2);
  EXPECT_EQ(Grilla()->Texto(1, 3), QStringLiteral("0,50"));

  // A click on the first grid row shows it in the fields.
  QTableView* t = Grilla()->Vista();
  // Table views take mouse input on their viewport, and visualRect gives coordinates in that same
  // space. The click makes row 0 the current record, which then fills the fields.
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 1)).center());
  EXPECT_EQ(v->Ctl<QLineEdit>("txtTexto")->text(), QStringLiteral("Primera"));
  EXPECT_EQ(v->Ctl<ComboBox>("cboTipo")->currentText(), QStringLiteral("Afectación"));
  EXPECT_FALSE(v->Ctl<QCheckBox>("chkUrgente")->isChecked());

  // Modify and cancel: the stored row comes back.
  Clic("cmdMant(1)");
  EXPECT_EQ(v->vml_Modo, Modificacion);
  Escribir("txtTexto", QStringLiteral("Cambiada"));
  Clic("cmdMant(5)");
  EXPECT_EQ(v->vml_Modo, Consulta);
  EXPECT_EQ(v->Ctl<QLineEdit>("txtTexto")->text(), QStringLiteral("Primera"));
  // The table is checked as well as the field, since a restored field alone would not prove that
  // nothing was written.
  EXPECT_EQ(utiles.BuscarValor(base, "Notas", "not_Texto", "not_Ordinal=1").toString(), QStringLiteral("Primera"));

  // Modify and accept: the row is rewritten, no row added.
  Clic("cmdMant(1)");
  Escribir("txtTexto", QStringLiteral("Primera corregida"));
  Clic("cmdMant(4)");
  EXPECT_EQ(Filas(), 2);
  EXPECT_EQ(utiles.BuscarValor(base, "Notas", "not_Texto", "not_Ordinal=1").toString(), QStringLiteral("Primera corregida"));

  // Delete asks first: No keeps the row, Yes deletes it.
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(1, 1)).center());
  // The second row, ordinal 2, was made current just above, and it is the one both delete attempts
  // act on.
  guion->Responder(vbNo);
  Clic("cmdMant(2)");
  EXPECT_EQ(Filas(), 2);
  EXPECT_EQ(ServicioDialogos::Ultimo()->texto, QStringLiteral("Confirma la eliminación de la nota ?"));
  guion->Responder(vbYes);
  Clic("cmdMant(2)");
  EXPECT_EQ(Filas(), 1);
  EXPECT_FALSE(utiles.ExisteRegistro(base, "Notas", "not_Ordinal=2"));
  EXPECT_EQ(Grilla()->FilasVisibles(), 1);
  EXPECT_EQ(v->vml_Modo, Consulta);
  // Only the first note's 10 remains; the 0.5 of the second went with its row.
  EXPECT_DOUBLE_EQ(utiles.SumarCampo(base, "Notas", "not_Monto", "Cuit=20123456786"), 10.0);

  // A row written elsewhere shows after the data control's Refresh.
  base.Ejecutar("INSERT INTO Notas (Cuit, Id_Tramite, not_Ordinal, not_Texto, Id_Tipo) VALUES (20123456786, 7, 5, 'Otra', 1)");
  v->Datos()->Refresh();
  EXPECT_EQ(Grilla()->FilasVisibles(), 2);

  Clic("cmdMant(3)");  // Salir unloads the window
  EXPECT_FALSE(EstaCargada<frmNotasPrueba>());
}

TEST_F(Mantenimiento, AyudasDeBaseDeDatos) {
  EXPECT_TRUE(utiles.ExisteTabla("Notas", base));
  EXPECT_FALSE(utiles.ExisteTabla("NoHay", base));
  EXPECT_TRUE(utiles.ExisteCampo("Notas", "not_Monto", base));
  EXPECT_FALSE(utiles.ExisteCampo("Notas", "not_Otro", base));
  // A missing table gives false for the field check too, not an error.
  EXPECT_FALSE(utiles.ExisteCampo("NoHay", "x", base));
  EXPECT_EQ(utiles.ContarRegistros(base, "NotasTipos", ""), 3);
  // The value in braces fills the ? of the condition; "ninguno" comes back only when no row
  // matches, as the next check shows.
  EXPECT_EQ(utiles.BuscarValor(base, "NotasTipos", "tip_Descr", "Id_Tipo=?", "ninguno", {2}).toString(), QStringLiteral("Afectación"));
  EXPECT_EQ(utiles.BuscarValor(base, "NotasTipos", "tip_Descr", "Id_Tipo=9", "ninguno").toString(), QStringLiteral("ninguno"));
  // With no matching rows the maximum is the default passed in and the sum is zero, which is what
  // lets GuardarDatos number a first note.
  EXPECT_EQ(utiles.MaximoValor(base, "not_Ordinal", "Notas", 0, "Cuit=1").toInt(), 0);
  EXPECT_DOUBLE_EQ(utiles.SumarCampo(base, "Notas", "not_Monto", "Cuit=1"), 0.0);
  ComboBox c;
  int clics = 0;
  QObject::connect(&c, &ComboBox::Click, [&] { ++clics; });
  // Sorted by id this time, so index 1 holds id 2 and index 2 holds id 3. The final true replaces
  // the contents of the list.
  utiles.LlenarCombo(base, "SELECT * FROM NotasTipos ORDER BY Id_Tipo", &c, "tip_Descr", true, "Id_Tipo", true);
  EXPECT_EQ(c.ListIndex(), -1);  // no choice after a fill
  EXPECT_EQ(clics, 0);           // and no Click
  c.SetListIndex(1);
  EXPECT_EQ(clics, 1);
  EXPECT_EQ(c.ItemData(1).toInt(), 2);
  // The third argument chooses what is compared: true matches the item's stored id, false its
  // visible text. The result is an index, or -1 when nothing matches.
  EXPECT_EQ(utiles.BuscarIndiceCombo("3", &c, true, false), 2);
  EXPECT_EQ(utiles.BuscarIndiceCombo("9", &c, true, false), -1);
  EXPECT_EQ(utiles.BuscarIndiceCombo("Afectación", &c, false, false), 1);
  // A final false keeps the existing items: 3 already there plus 1 read makes 4.
  utiles.LlenarCombo(base, "SELECT * FROM NotasTipos WHERE Id_Tipo=1", &c, "tip_Descr", true, "Id_Tipo", false);
  EXPECT_EQ(c.ListCount(), 4);  // appended
}

}  // namespace
}  // namespace kvx::forms
