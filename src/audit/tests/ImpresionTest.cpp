// The report printing window with the survey reports, driven as the user does (offscreen).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "audit/frmImpresion.h"
#include "common/Contexto.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/report/VistaReporte.h"
#include "schema/Esquema.h"

using namespace kvx;
using kvx::audit::frmImpresion;

namespace {

// Has pdftotext write to standard output ("-") and returns what it printed; -layout keeps the
// columns of the page. If the tool doesn't start or prints nothing, the result is an empty string.
QString TextoPdf(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  // A font may draw "fi" and "fl" as single ligature characters; they are split back into letters
  // so that a plain contains() finds the words.
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
}

// Each test gets its own program folder with the report templates, a user database and a small
// catalog, so nothing carries over from one test's files to the next.
class Impresion : public ::testing::Test {
 protected:
  void SetUp() override {
    ReiniciarContexto();
    EstablecerCarpetaPrograma(dir.path());
    for (const QString& f : QDir(KVX_PLANTILLAS).entryList({"*.rpt"}))
      ASSERT_TRUE(QFile::copy(QString(KVX_PLANTILLAS) + "/" + f, dir.filePath(f)));
    ASSERT_TRUE(schema::fgb_CrearMdb(dir.filePath("KVX.mdb")));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    // The same number opens the first filas rows and the selection formulas below; change them
    // together.
    vgd_Cuit = 20123456786;
    CBaseDatos s;
    s.Abrir(dir.filePath("Sistema.mdb"), {}, false, true);
    s.Ejecutar("CREATE TABLE OpDestinos (des_Codigo Long, des_Descr text(50))");
    s.Ejecutar("INSERT INTO OpDestinos VALUES (1, 'INMUEBLE URBANO')");
    s.Ejecutar("CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, des_Descr text(50), Id_Destino text(4))");
    // Subcodes 101 and 102 are the Id_NDD values of the parcel rows below, which ties parcel 501
    // to 'Baldío' and P100.
    s.Ejecutar("INSERT INTO OpDestinosSub VALUES (1, 101, 'Baldío', 'P100')");
    s.Ejecutar("INSERT INTO OpDestinosSub VALUES (1, 102, 'Vivienda unifamiliar', 'A110')");
    s.Cerrar();
    vgo_Base->Ejecutar("INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip) VALUES (?, 9, 'Manzana 9')", {vgd_Cuit});
    // 501 and 502 fit the selection used by the tests. 601 differs only in survey number and 701
    // only in Cuit, so each half of the formula has a row that it alone must exclude.
    struct { double cuit; int nro, pda, ndd; const char* calle; } filas[] = {
        {20123456786.0, 9, 501, 101, "Calle Uno"}, {20123456786.0, 9, 502, 102, "Calle O'Higgins"},
        {20123456786.0, 10, 601, 102, "Otra manzana"}, {27000000006.0, 9, 701, 102, "Otro contribuyente"}};
    for (const auto& f : filas)
      vgo_Base->Ejecutar("INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_pdo, det_pda, det_SupTerr, det_SupRel, Id_NDD, "
                         "det_Calle, det_RelBaldio) VALUES (?, ?, 12, ?, 300.5, 0, ?, ?, 'S')",
                         {f.cuit, f.nro, f.pda, f.ndd, QString(f.calle)});
  }
  // The window goes before the database is released, and the printer diversion is cleared so that
  // it does not reach the next test.
  void TearDown() override {
    forms::Descargar<frmImpresion>();
    report::DesviarImpresora({});
    vgo_Base.reset();
  }
  // Opens the window as the survey window does; `mientras` runs while it is shown, then Salir.
  void Abrir(const QString& archivo, const QString& seleccion, const std::function<void(frmImpresion&)>& mientras) {
    auto& w = forms::Instancia<frmImpresion>();
    w.reporte = fgs_CarpetaPrograma() + "/" + archivo;
    w.seleccion = seleccion;
    bool visto = false;
    // Queued before inicializar(), which does not return until the window closes; the event loop
    // running inside that call fires it. A failed ASSERT in `mientras` leaves only that lambda, so
    // the Salir click still happens and the test does not hang.
    QTimer::singleShot(0, [&] {
      visto = true;
      mientras(w);
      QTest::mouseClick(w.Ctl<QPushButton>("cmdImprimir", 1), Qt::LeftButton);
    });
    w.inicializar();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(forms::EstaCargada<frmImpresion>());
  }
  QString Texto(frmImpresion& w) {
    auto* v = w.findChild<report::VistaReporte*>();
    if (!v) return {};
    // The counter gives every export in a test its own file: vista0.pdf, then vista1.pdf.
    const QString pdf = dir.filePath(QString("vista%1.pdf").arg(n++));
    v->Doc().GuardarPdf(pdf);
    return TextoPdf(pdf);
  }
  QTemporaryDir dir;
  int n = 0;
};

TEST_F(Impresion, InformesDelRelevamientoConSuSeleccion) {
  const QString sel = "{AuditoriaDetalle.cuit}=20123456786 and {AuditoriaDetalle.det_Nro}=9";
  // `hay` lists texts the PDF must contain and `falta` texts it must not. The catalog report runs
  // with an empty selection and so has nothing to exclude.
  struct { const char* archivo; QString seleccion; QStringList hay, falta; } casos[] = {
      {"Pt_FisVa.rpt", sel, {"Resultados del Relevamiento", "Manzana 9", "501", "Calle O'Higgins", "P100", "Baldío", "300,50"},
       {"Otra manzana", "Otro contribuyente"}},
      {"Pt_FisLl.rpt", sel, {"Planilla de Relevamiento", "501", "502", "Relevó"}, {"601", "701"}},
      {"Pt_NDD.rpt", "", {"Nomenclador de Destinos", "INMUEBLE URBANO", "P100", "A110", "Vivienda unifamiliar"}, {}},
  };
  forms::GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    Abrir(c.archivo, c.seleccion, [&](frmImpresion& w) {
      EXPECT_EQ(w.Caption(), QString::fromUtf8("Impresión"));
      EXPECT_EQ(w.rpt().SelectionFormula, c.seleccion);
      auto* v = w.findChild<report::VistaReporte*>();
      ASSERT_NE(v, nullptr);
      // The preview takes the full width and leaves a 50-pixel strip at the bottom.
      EXPECT_EQ(v->geometry(), QRect(0, 0, w.width(), w.height() - 50));
      const QString t = Texto(w);
      for (const QString& s : c.hay) EXPECT_TRUE(t.contains(s)) << s.toStdString();
      for (const QString& s : c.falta) EXPECT_FALSE(t.contains(s)) << s.toStdString();
    });
  }
  EXPECT_TRUE(guion.Textos().isEmpty());
}

TEST_F(Impresion, ImprimirAvisaElFinYLaVistaSigueAbierta) {
  // Must be set before the print click, so that the output lands in a file the test can read.
  report::DesviarImpresora(dir.filePath("impreso.pdf"));
  forms::GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  // The answer is queued ahead because the closing message appears during the click.
  guion.Responder(forms::vbOK);
  Abrir("Pt_NDD.rpt", "", [&](frmImpresion& w) {
    QTest::mouseClick(w.Ctl<QPushButton>("cmdImprimir", 0), Qt::LeftButton);
    EXPECT_EQ(w.rpt().Destination, 1);
    EXPECT_NE(w.findChild<report::VistaReporte*>(), nullptr);
    EXPECT_TRUE(TextoPdf(dir.filePath("impreso.pdf")).contains("P100"));
    // A resize afterwards places the preview again; it does not print again.
    QFile::remove(dir.filePath("impreso.pdf"));
    // A maximized or full-screen window need not honour resize(), so the normal state comes first.
    w.setWindowState(Qt::WindowNoState);
    w.resize(640, 480);
    // Geometry changes arrive through the event loop, hence the wait; 480 less the 50-pixel strip
    // gives 430.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.findChild<report::VistaReporte*>()->geometry() == QRect(0, 0, 640, 430); }));
  });
  EXPECT_EQ(guion.Textos(), QStringList{QString::fromUtf8("La impresión finalizó correctamente.")});
  // The file was removed before the resize, so its absence now shows that nothing was printed a
  // second time.
  EXPECT_FALSE(QFile::exists(dir.filePath("impreso.pdf")));
}

TEST_F(Impresion, LaAperturaLeeElInformeUnaVezYUnCambioDeTamanioSoloLoRedibuja) {
  forms::GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  // The count is compared as a difference, since earlier tests in the same process may have run
  // the engine already.
  const long antes = report::CorridasDelMotor();
  Abrir("Pt_FisVa.rpt", "{AuditoriaDetalle.cuit}=20123456786 and {AuditoriaDetalle.det_Nro}=9", [&](frmImpresion& w) {
    // QPointer turns null if the preview is destroyed, so a new preview at a reused address cannot
    // pass for the old one.
    QPointer<report::VistaReporte> v = w.findChild<report::VistaReporte*>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(report::CorridasDelMotor() - antes, 1);
    w.setWindowState(Qt::WindowNoState);
    for (const QSize t : {QSize(700, 500), QSize(900, 640)}) {
      w.resize(t);
      EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == t; }));
      ASSERT_EQ(w.findChild<report::VistaReporte*>(), v.data());  // the same pages, not laid out again
      EXPECT_TRUE(QTest::qWaitFor([&] { return v->geometry() == QRect(0, 0, t.width(), t.height() - 50); }));
    }
    // Still one run after both resizes, read before Texto() exports the pages so that the export
    // cannot affect it.
    EXPECT_EQ(report::CorridasDelMotor() - antes, 1);
    EXPECT_TRUE(Texto(w).contains("Calle O'Higgins"));
  });
  EXPECT_TRUE(guion.Textos().isEmpty());
}

TEST_F(Impresion, ErroresDelMotor) {
  forms::GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  guion.Responder(forms::vbOK).Responder(forms::vbOK).Responder(forms::vbOK);
  auto& w = forms::Instancia<frmImpresion>();
  // Five codes must give exactly three boxes, in this order, so two of them show nothing. The
  // window is never opened here; TearDown unloads it.
  for (int c : {20501, 20999, 20516, 21000, 20531}) w.errores(c);
  EXPECT_EQ(guion.Textos(), (QStringList{"Error interno.", "Error interno.",
                                         QString::fromUtf8("La contraseña especificada es incorrecta.")}));
}

TEST_F(Impresion, UnaPlantillaQueFaltaSeAvisaEnCadaCorrida) {
  // Every resize runs the report again, and the window shows each failure; how
  // many resizes the first showing brings is the platform's, so boxes are only recorded.
  forms::GuionDialogos guion([](const QString&) {});
  // Even with nothing to do while shown, Abrir checks that the window appears and that Salir
  // closes it, so a missing template must not prevent either.
  Abrir("NoEsta.rpt", "", [](frmImpresion&) {});
  const QStringList t = guion.Textos();
  ASSERT_FALSE(t.isEmpty());
  for (const QString& s : t) EXPECT_EQ(s, "Ha especificado un informe que no existe.");
}

}  // namespace
