/*
 * Runs the work-paper printing on temporary databases and checks the scratch tables it fills, the
 * previews it opens and the text of PDFs saved from those previews. The fixture adds point, range
 * and taxpayer data to the shared environment, and its helpers then insert parcels, declared rows
 * and values. Imprimir hands the procedure over through the vgl_ globals, so the rows must be in
 * place before it runs. Previews are top-level windows that outlive the call and are looked up by
 * title, so a test that prints in rounds deletes them in between.
 */
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <sqlite3.h>

#include "Entorno.h"
#include "common/Contexto.h"
#include "platform/forms/Ventana.h"
#include "platform/report/CReporte.h"
#include "platform/report/VistaReporte.h"
#include "procedure/Enlaces.h"
#include "procedure/frmPpal.h"
#include "procedure/papeles/PapelesTrabajo.h"

namespace kvx::prueba {
namespace {

const QString kHoja1 = "Papel de Trabajo (Hoja 1) - Resumen del Trabajo Realizado";
const QString kHoja2 = "Papel de Trabajo (Hoja 2) - Resumen del Trabajo Realizado";

// Needs pdftotext on the path. The final "-" sends the text to standard output, and -layout keeps
// what stands side by side on the page on one line, which the header pattern of the
// empty-procedure test relies on.
QString TextoPdf(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  // The font's ligatures come out as one character each: read them as their letters.
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
}

QList<report::VistaReporte*> Vistas() {
  QList<report::VistaReporte*> l;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<report::VistaReporte*>(w); v && v->isVisible()) l << v;
  return l;
}

// With two previews of the same title open, the one returned depends on the order of
// topLevelWidgets, so a test should have only one of each title open when it reads them.
report::VistaReporte* Vista(const QString& titulo) {
  for (auto* v : Vistas())
    if (v->windowTitle() == titulo) return v;
  return nullptr;
}

class Papeles : public Entorno {
 protected:
  // The base SetUp goes first because it opens the two databases used below. The templates are
  // copied into the test's own folder, so a test can delete one without touching the originals.
  void SetUp() override {
    Entorno::SetUp();
    vgs_Cuit = "20123456789";
    EstablecerCarpetaPrograma(dir_.path());
    for (const QString& f : QDir(KVX_PLANTILLAS).entryList({"*.rpt"}))
      ASSERT_TRUE(QFile::copy(QString(KVX_PLANTILLAS) + "/" + f, dir_.filePath(f)));
    auto& s = *vgo_BaseSistema;
    s.Ejecutar("CREATE TABLE CalcEstCons (Id_Formu Long, cal_Carac Long, cal_Est1 Double, cal_Est2 Double)");
    // Characteristic 1 of form 901 gives 10 points in state 1. With the ranges below, 5 to 20 for
    // each type, those 10 points lead to the "B" that the failed-state test expects.
    s.Ejecutar("INSERT INTO CalcEstCons VALUES (901, 1, 10, 6)");
    s.Ejecutar("CREATE TABLE CalcRangoPje (Id_Formu Long, cal_tipo text(1), cal_Desde Long, cal_Hasta Long, cal_Estado Long)");
    for (const char* t : {"a", "b", "c"}) s.Ejecutar("INSERT INTO CalcRangoPje VALUES (901, ?, 5, 20, 1)", {QString(t)});
    Ejecutar("CREATE TABLE DatosFormularios (Id_Formulario Long, Id_Caracter Long, Id_Valor Long, Id_Tipo text(1))");
    // The types are stored in mixed case on purpose: 'A', 'b' and 'C' must be counted in groups A,
    // B and C although the ranges above use small letters.
    Ejecutar("INSERT INTO DatosFormularios VALUES (901, 1, 11, 'A')");
    Ejecutar("INSERT INTO DatosFormularios VALUES (901, 1, 12, 'b')");
    Ejecutar("INSERT INTO DatosFormularios VALUES (901, 2, 21, 'C')");
    vgo_BaseAfip = std::make_unique<CBaseDatos>();
    vgo_BaseAfip->Abrir(dir_.filePath("afip.mdb"), {}, false, true);
    vgo_BaseAfip->Ejecutar("CREATE TABLE contribs (cuit text(11), ncontrib Long, descrip text(60))");
    vgo_BaseAfip->Ejecutar("CREATE TABLE domicilio (ncontrib Long, calle text(60), nro text(10))");
    // The doubled apostrophes store D'Angelo and Calle 'A', so the tests see whether quotes in the
    // data survive to the page. The address also carries outer blanks, which must not show before
    // "Nro. 123". Number 77 ties the two rows together.
    vgo_BaseAfip->Ejecutar("INSERT INTO contribs VALUES ('20123456789', 77, 'D''Angelo, José')");
    vgo_BaseAfip->Ejecutar("INSERT INTO domicilio VALUES (77, '  Calle ''A''  ', '123')");
    // Each teardown empties Enlaces, so the print button is hooked up again for every test.
    procedure::InstalarPapeles();
  }
  // The previews go first, while the databases and the temporary folder still exist; the base
  // class then closes the rest.
  void TearDown() override {
    for (auto* v : Vistas()) delete v;
    vgo_BaseAfip.reset();
    Entorno::TearDown();
  }
  // The partida is 1000 plus the ordinal, so a printed 1002 can only come from parcel 2.
  void Parcela(long tramite, long ordinal) {
    Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pdo, det_pda, det_Intere) "
             "Values (?, ?, ?, 12, ?, 'Interesado')",
             {kCuit, qlonglong(tramite), qlonglong(ordinal), qlonglong(1000 + ordinal)});
  }
  // The day is 3 plus the ordinal modulo 20, which stays between 3 and 22 and is valid in February
  // for any row count. Row 1 gives 04/02/2001.
  void Renglon(long tramite, long parcela, const QString& formu, long ordinal, double supCub = 0) {
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, frm_Antece) "
             "Values (?, ?, ?, ?, ?, ?, ?, 'N')",
             {kCuit, qlonglong(tramite), qlonglong(parcela), formu, qlonglong(ordinal), QDate(2001, 2, 3 + ordinal % 20),
              supCub});
  }
  // Stores a value together with the state of its characteristic, always for form 901. Each call
  // adds a FormuCarac row, so a second value for the same characteristic would add a second state
  // row too.
  void Valor(long tramite, long parcela, long ordinal, long caracter, long valor, long estado = 1) {
    Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
             "Values (?, ?, ?, '901', ?, ?, ?)",
             {kCuit, qlonglong(tramite), qlonglong(parcela), qlonglong(ordinal), qlonglong(caracter), qlonglong(valor)});
    Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_EstCons) "
             "Values (?, ?, ?, '901', ?, ?, ?)",
             {kCuit, qlonglong(tramite), qlonglong(parcela), qlonglong(ordinal), qlonglong(caracter), qlonglong(estado)});
  }
  // The qualified call is needed because this class's own Valor hides the inherited one. A missing
  // sheet gives an invalid value, which toInt reads as 0, so tests expecting zeros also check a
  // text such as Form2.
  QVariant Celda(const QString& tabla, const QString& campo, long hoja = 1) {
    return Entorno::Valor("Select " + campo + " From " + tabla + " Where Hoja=?", {qlonglong(hoja)});
  }
  // Empty when no preview has that title. The counter gives each PDF its own name, so one read
  // never overwrites another.
  QString Pdf(const QString& titulo) {
    auto* v = Vista(titulo);
    if (!v) return {};
    const QString ruta = dir_.filePath(QString("vista%1.pdf").arg(n_++));
    v->Doc().GuardarPdf(ruta);
    return TextoPdf(ruta);
  }
  void Imprimir(long tramite, long subtra) {
    vgl_IdTramite = tramite;
    vgl_IdSubtra = subtra;
    procedure::ImprimirPapelesTrabajo();
  }
  int n_ = 0;
};

TEST_F(Papeles, HojasPorRenglonesDeclarados) {
  // Seven rows fill a sheet, so the cases sit on both sides of the limit: 7 rows make 1 sheet, 8
  // make 2 and 15 make 3. Procedure numbers 11, 17, 18 and 25 keep the rounds apart in one
  // database.
  struct { int renglones, hojas; } casos[] = {{1, 1}, {7, 1}, {8, 2}, {15, 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.renglones);
    const long t = 10 + c.renglones;
    Tramite(t, 1, 101, QString("Tramite de %1 renglones").arg(c.renglones));
    Parcela(t, 1);
    for (int i = 1; i <= c.renglones; ++i) Renglon(t, 1, "901", i, 10 + i);
    Imprimir(t, 101);
    // Counts this run only: had the earlier rounds' sheets stayed in the table, the 8-row round
    // would find 1 + 1 + 2 = 4 instead of 2.
    EXPECT_EQ(Contar("A901"), c.hojas);
    EXPECT_EQ(Contar("A901b"), c.hojas);
    const QString h1 = Pdf(kHoja1), h2 = Pdf(kHoja2);
    // pdftotext ends each page with a form feed, so counting them counts pages.
    EXPECT_EQ(h1.count(u'\f'), c.hojas);
    EXPECT_EQ(h2.count(u'\f'), 1);
    EXPECT_TRUE(h1.contains(kHoja1));
    EXPECT_TRUE(h1.contains("Partido: Partido 12"));
    EXPECT_TRUE(h1.contains(QString("901/%1").arg(c.renglones)));
    EXPECT_TRUE(h1.contains("04/02/2001"));  // the first row's date
    EXPECT_TRUE(h2.contains(QString("Tramite de %1 renglones").arg(c.renglones)));
    EXPECT_TRUE(h2.contains("D'Angelo, José"));
    EXPECT_TRUE(h2.contains("Calle 'A' Nro. 123"));
    for (auto* v : Vistas()) delete v;
  }
  // Only the selected procedure shows on sheet 2.
  Imprimir(11, 101);
  // All four procedures are still stored at this point, so sheet 2 has to pick out number 11 by
  // itself.
  EXPECT_FALSE(Pdf(kHoja2).contains("Tramite de 7 renglones"));
  EXPECT_TRUE(Cuadros().isEmpty());
}

// Both parcels have a row 1 of form 901, so only Id_OrdPpal tells their values apart. A query that
// left it out would put parcel 1's type a into the second group, which the zero in A2 rules out.
TEST_F(Papeles, CadaParcelaLeeSusPropiosRenglones) {
  Tramite(1, 1, 101, "Dos parcelas");
  Parcela(1, 1);
  Parcela(1, 2);
  Renglon(1, 1, "901", 1);
  Renglon(1, 2, "901", 1);
  Valor(1, 1, 1, 1, 11);   // parcel 1: one value of type a
  Valor(1, 2, 1, 1, 12);   // parcel 2: type b ...
  Valor(1, 2, 1, 2, 21);   // ... and type c
  Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor, frm_Cantidad, frm_Unidad) "
           "Values (?, 1, 2, '901', 1, 13, 3, 0, 4)", {kCuit});
  Imprimir(1, 101);
  EXPECT_EQ(Celda("A901", "Form1").toString(), "901/1");
  EXPECT_EQ(Celda("A901", "A1").toInt(), 1);
  EXPECT_EQ(Celda("A901", "B1").toInt(), 0);
  EXPECT_EQ(Celda("A901", "C1_3").toInt(), 0);
  EXPECT_EQ(Celda("A901", "Form2").toString(), "901/1");
  EXPECT_EQ(Celda("A901", "A2").toInt(), 0);
  EXPECT_EQ(Celda("A901", "B2").toInt(), 1);
  EXPECT_EQ(Celda("A901", "C2").toInt(), 1);
  EXPECT_EQ(Celda("A901", "C2_3").toInt(), 4);  // quantity 0: the unit
  EXPECT_TRUE(Cuadros().isEmpty());
}

TEST_F(Papeles, UnEstadoFallidoNoPasaAlRenglonSiguiente) {
  Tramite(1, 1, 101, "Estados");
  Parcela(1, 1);
  Renglon(1, 1, "901", 1);
  Renglon(1, 1, "902", 2);
  Valor(1, 1, 1, 1, 11, 1);  // 10 points, range 5-20: "B"
  // The ranges of form 902 cannot be read: the call for the second row fails.
  char* error = nullptr;
  // The view stands in for the table and fails only for form 902: the smallest 64-bit integer has
  // no positive counterpart, so SQLite's abs raises an overflow when that row is evaluated. Rows
  // of form 901 take the ELSE branch and read normally, and creating the view evaluates nothing.
  // This is SQLite's own text, hence the direct handle.
  sqlite3_exec(vgo_BaseSistema->Handle(),
               "INSERT INTO CalcRangoPje VALUES (902, 'a', 0, 99, 1); ALTER TABLE CalcRangoPje RENAME TO Rangos; CREATE VIEW CalcRangoPje AS SELECT Id_Formu, cal_tipo, "
               "cal_Desde, cal_Hasta, CASE WHEN Id_Formu = 902 THEN abs(-9223372036854775807 - 1) ELSE cal_Estado END "
               "AS cal_Estado FROM Rangos",
               nullptr, nullptr, &error);
  ASSERT_EQ(error, nullptr) << error;
  // The answer must be queued before printing, because the error box comes up during the call.
  guion_->Responder(forms::vbOK);
  Imprimir(1, 101);
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(Celda("A901", "Suma1").toInt(), 10);
  EXPECT_EQ(Celda("A901", "Estado1").toString(), "B");
  // A leftover from the first row would show here as 10 and "B"; the second group must hold zero
  // and a blank, yet still name its row.
  EXPECT_EQ(Celda("A901", "Suma2").toInt(), 0);
  EXPECT_EQ(Celda("A901", "Estado2").toString(), " ");
  EXPECT_EQ(Celda("A901", "Form2").toString(), "902/2");
}

TEST_F(Papeles, Formulario918ConSuperficieTotal) {
  Tramite(1, 20, 2005, "Avaluo");
  Parcela(1, 1);
  Ejecutar("Insert Into Formulario918 (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal, for_Formu, for_Tipo, for_Superficie) "
           "Values (?, 1, 1, 1, '918', 'c', 80.5)", {kCuit});
  Ejecutar("Insert Into Superficie (Cuit, Id_Tramite, Id_Ordinal, sup_DomCat, sup_Metros) Values (?, 1, 1, 'D', 250.5)",
           {kCuit});
  Imprimir(1, 2005);
  EXPECT_EQ(Celda("A901", "C1").toInt(), 99);
  EXPECT_EQ(Celda("A901", "Estado1").toString(), " ");
  // The control keeps the settings of its last run, and sheet 2 runs last, so the name left is
  // that of sheet 2's template.
  EXPECT_EQ(procedure::GenericRpt().ReportFileName, dir_.path() + "/A901_2.rpt");
  const QString h1 = Pdf(kHoja1);
  EXPECT_TRUE(h1.contains("Formulario 918"));
  EXPECT_TRUE(h1.contains("Superficie total (m2): 250,5"));
  EXPECT_TRUE(h1.contains("918/1"));
  EXPECT_TRUE(h1.contains("80,50"));
}

// The parcels start at 2, so the header's 1002 proves that it takes the lowest stored ordinal and
// does not assume a parcel 1.
TEST_F(Papeles, SinRenglonesAmbasHojasSeMuestranIgual) {
  Tramite(1, 1, 101, "Vacio");
  Parcela(1, 2);
  Parcela(1, 3);
  Imprimir(1, 101);
  EXPECT_EQ(Contar("A901"), 0);
  // The header comes from the procedure and its first parcel, rows or none.
  const QString h1 = Pdf(kHoja1);
  EXPECT_TRUE(h1.contains("no tiene renglones")) << h1.toStdString();
  EXPECT_EQ(h1.count(u'\f'), 1);
  const QRegularExpression cabecera("Trámite N° 1\\s+CUIT 20123456789\\s+Hoja 1\\s*\\n\\s*Partido: Partido 12\\s+"
                                    "Partida: 1002\\s+Interesado: Interesado");
  EXPECT_TRUE(h1.contains(cabecera)) << h1.toStdString();
  EXPECT_FALSE(h1.contains("Renglón declarado"));  // no empty grid under the message
  EXPECT_TRUE(Pdf(kHoja2).contains("Vacio"));
}

TEST_F(Papeles, LasDosVistasQuedanEnPantallaSinTaparse) {
  Tramite(1, 1, 101, "Vistas");
  Parcela(1, 1);
  Renglon(1, 1, "901", 1);
  Imprimir(1, 101);
  auto* h1 = Vista(kHoja1);
  auto* h2 = Vista(kHoja2);
  ASSERT_NE(h1, nullptr);
  ASSERT_NE(h2, nullptr);
  const QRect pantalla = h1->screen()->availableGeometry();
  const QRect g1 = h1->frameGeometry(), g2 = h2->frameGeometry();
  EXPECT_TRUE(pantalla.contains(g1)) << g1.x() << "," << g1.y() << " " << g1.width() << "x" << g1.height();
  EXPECT_TRUE(pantalla.contains(g2)) << g2.x() << "," << g2.y() << " " << g2.width() << "x" << g2.height();
  // Sheet 1, a landscape page, shows whole across at 100 % wherever the
  // screen has the room for it (the 1280-pixel run of this test).
  auto* area = h1->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  // At 100 % a scroll range of zero means that the page's full width fits in the window.
  EXPECT_EQ(h1->Zoom(), 100);
  if (pantalla.width() >= 1280) {
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << g1.width();
  }
  // Sheet 2 comes up last, above sheet 1: sheet 1's title bar and left edge stay in sight.
  EXPECT_FALSE(g2.contains(g1.topLeft() + QPoint(4, 4)));
  EXPECT_FALSE(g2.contains(g1.bottomLeft() + QPoint(4, -4)));
  // Printing again while both are open still keeps every preview on the screen.
  Imprimir(1, 101);
  for (auto* v : Vistas()) EXPECT_TRUE(pantalla.contains(v->frameGeometry())) << v->windowTitle().toStdString();
}

TEST_F(Papeles, UnaPlantillaQueFaltaSeAvisaYLaHoja2SaleIgual) {
  Tramite(1, 1, 101, "Sin hoja 1");
  Parcela(1, 1);
  QFile::remove(dir_.filePath("A901.rpt"));
  guion_->Responder(forms::vbOK);
  Imprimir(1, 101);
  // Cuadros forgets the texts once read, so the whole list is compared in a single call.
  EXPECT_EQ(Cuadros(), QStringList{"Ha especificado un informe que no existe."});
  EXPECT_EQ(Vista(kHoja1), nullptr);
  EXPECT_NE(Vista(kHoja2), nullptr);
}

TEST_F(Papeles, ElBotonDeImprimirDeLaListaAbreLasDosVistas) {
  Tramite(1, 1, 101, "Final", {"tra_Final", "Si"});
  Parcela(1, 1);
  Renglon(1, 1, "901", 1, 42);
  procedure::MostrarListaTramites(nullptr);
  auto& f = forms::Instancia<procedure::frmPpal>();
  Mostrar(f);
  // The test never sets this global itself: the list must have taken it from its current row, and
  // printing depends on it.
  ASSERT_EQ(vgl_IdTramite, 1);
  Pulsar(f.Ctl<QWidget>("cmdMant(6)"));
  const auto vistas = Vistas();
  ASSERT_EQ(vistas.size(), 2);
  ASSERT_NE(Vista(kHoja1), nullptr);
  ASSERT_NE(Vista(kHoja2), nullptr);
  // 42 is the covered area given to the row above, so it shows that the button printed this
  // procedure's data.
  EXPECT_TRUE(Pdf(kHoja1).contains("42"));
  EXPECT_TRUE(Cuadros().isEmpty());
}

}  // namespace
}  // namespace kvx::prueba
