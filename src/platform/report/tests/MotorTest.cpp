#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/db/CBaseDatos.h"
#include "platform/forms/BarraTitulo.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/report/CReporte.h"
#include "platform/report/Errores.h"
#include "platform/report/VistaReporte.h"
#include "platform/prueba/Teclas.h"

using namespace kvx::report;

namespace {

// The text of a PDF (pdftotext), pages separated by form feeds.
QString TextoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  // The font's ligatures come out as one character each: read them as their letters.
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
}
int Paginas(const QString& texto) { return int(texto.count(u'\f')); }

const char* kLista = R"({"formato":"kvx-plantilla 1","titulo":"Listado de prueba",
 "tablas":[{"nombre":"Det"},{"nombre":"Cab","union":"izquierda","con":{"Cuit":"Det.Cuit","Nro":"Det.Nro"}}],
 "orden":["Det.Nro","Det.Fila"],"formulas":{"firma":"nadie","pie":""},"cuerpo":"lista",
 "encabezado":["Grupo {Det.Nro}: {Cab.Descr}","Firma: {@firma}"],
 "columnas":[{"titulo":"Fila","valor":"{Det.Fila}","ancho":20},{"titulo":"Nombre","valor":"{Det.Nombre}","ancho":60}],
 "pie":["Fin {@pie}"]})";

const char* kFicha = R"({"formato":"kvx-plantilla 1","titulo":"Ficha de prueba","tablas":[{"nombre":"Det"}],
 "orden":["Det.Fila"],"cuerpo":"ficha","campos":[["Nombre","{Det.Nombre}"]],
 "grilla":{"rotulo":"Dato","activa":"Nombre","columnas":[{"titulo":"Uno","tabla":"Det","sufijo":""}],
   "filas":[{"rotulo":"Fila","campo":"Fila","total":true}]}})";

class Motor : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    base_.Abrir(dir_.filePath("datos.db"), {}, false, true);
    base_.Ejecutar("CREATE TABLE Det (Cuit Double, Nro Long, Fila Long, Nombre Text(50))");
    base_.Ejecutar("CREATE TABLE Cab (Cuit Double, Nro Long, Descr Text(50))");
    base_.Ejecutar("INSERT INTO Cab VALUES (20, 1, 'Primero')");
    for (int i = 1; i <= 120; ++i)
      base_.Ejecutar("INSERT INTO Det VALUES (?, ?, ?, ?)", {20.0, i <= 100 ? 1 : 2, i, QString("Nombre %1").arg(i)});
    base_.Ejecutar("INSERT INTO Det VALUES (30, 1, 500, 'Otro contribuyente')");
    Escribir("lista.rpt", kLista);
    Escribir("ficha.rpt", kFicha);
    r_.ReportFileName = dir_.filePath("lista.rpt");
    r_.SetPassword(kvx::db::CBaseDatos::ClaveBaseUsuario());
    r_.SetConexion(&base_);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VistaReporte*>(w)) delete w;
    DesviarImpresora({});
  }
  void Escribir(const QString& nombre, const QByteArray& texto) {
    QFile f(dir_.filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  int APdf(const QString& nombre) {
    r_.Destination = 2;
    r_.PrintFileName = dir_.filePath(nombre);
    return base_.ImprimirReporte(r_);
  }
  QTemporaryDir dir_;
  kvx::db::CBaseDatos base_;
  CReporte r_;
};

}  // namespace

TEST_F(Motor, UnaListaEnPdfConLasFilasElegidasYLasFormulas) {
  r_.SelectionFormula = "{Det.Cuit}= 20 And {Det.Nro}= 1";
  r_.SetFormulas(0, "firma='D''Angelo'");
  r_.SetFormulas(1, "");
  ASSERT_EQ(APdf("lista.pdf"), 0);
  const QString t = TextoPdf(dir_.filePath("lista.pdf"));
  EXPECT_TRUE(t.contains("Listado de prueba"));
  EXPECT_TRUE(t.contains("Grupo 1: Primero"));
  EXPECT_TRUE(t.contains("Firma: D'Angelo"));
  EXPECT_TRUE(t.contains("Nombre 100"));
  EXPECT_FALSE(t.contains("Nombre 101"));
  EXPECT_FALSE(t.contains("Otro contribuyente"));
  EXPECT_TRUE(t.contains("Fin"));
  const int paginas = Paginas(t);
  EXPECT_GE(paginas, 2);  // 100 rows do not fit one page
  EXPECT_TRUE(t.contains(QString("Página %1 de %1").arg(paginas)));
}

TEST_F(Motor, UnaFichaPorFilaYUnaPaginaSinFilas) {
  r_.ReportFileName = dir_.filePath("ficha.rpt");
  struct { const char* sel; int paginas; } casos[] = {
      {"{Det.Fila} <= 1", 1}, {"{Det.Fila} <= 7", 7}, {"{Det.Fila} < 0", 1}};
  int n = 0;
  for (const auto& c : casos) {
    r_.SelectionFormula = c.sel;
    const QString pdf = QString("ficha%1.pdf").arg(n++);
    ASSERT_EQ(APdf(pdf), 0) << c.sel;
    const QString t = TextoPdf(dir_.filePath(pdf));
    EXPECT_EQ(Paginas(t), c.paginas) << c.sel;
    EXPECT_TRUE(t.contains("Ficha de prueba"));
  }
}

TEST_F(Motor, CodigosDeError) {
  Escribir("roto.rpt", "{ no es json");
  Escribir("sin_tabla.rpt", R"({"formato":"kvx-plantilla 1","tablas":[{"nombre":"NoExiste"}],"cuerpo":"lista"})");
  Escribir("ya.pdf", "x");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("carpeta.rpt"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("tubo.rpt")).constData(), 0600), 0);
  struct Caso {
    QString archivo, seleccion, formula, clave;
    int destino;
    QString pdf;
    int codigo;
  };
  const QString ok = kvx::db::CBaseDatos::ClaveBaseUsuario();
  const QList<Caso> casos = {
      {"falta.rpt", "", "", ok, 2, "a.pdf", kInformeInexistente},
      {"carpeta.rpt", "", "", ok, 2, "a2.pdf", kInformeInexistente},
      {"tubo.rpt", "", "", ok, 2, "a3.pdf", kInformeInexistente},  // refused, not waited on
      {"roto.rpt", "", "", ok, 2, "b.pdf", kArchivoIncorrecto},
      {"lista.rpt", "", "", "otra clave", 2, "c.pdf", kClaveIncorrecta},
      {"lista.rpt", "", "", "", 2, "c2.pdf", kClaveIncorrecta},
      {"lista.rpt", "", "desconocida = 1", ok, 2, "d.pdf", kFormulaInexistente},
      {"lista.rpt", "", "firma='abierta", ok, 2, "e.pdf", kErrorEnFormula},
      {"lista.rpt", "{Det.Cuit} = ", "", ok, 2, "f.pdf", kErrorEnFormula},
      {"lista.rpt", "{Det.Cuit} = ", "", ok, 2, "f2.pdf", kErrorEnFormula},  // a faulty text is not kept
      {"lista.rpt", "", "firma='abierta", ok, 2, "e2.pdf", kErrorEnFormula},
      {"lista.rpt", "{Det.NoHay} = 1", "", ok, 2, "g.pdf", kErrorEnFormula},
      {"sin_tabla.rpt", "", "", ok, 2, "h.pdf", kTablaInexistente},
      {"lista.rpt", "", "", ok, 5, "i.pdf", kDestinoInvalido},
      {"lista.rpt", "", "", ok, 2, "ya.pdf", kArchivoYaExiste},
      {"lista.rpt", "", "", ok, 2, "j.pdf", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE((c.archivo + " " + c.seleccion + " " + c.formula).toStdString());
    r_.ReportFileName = dir_.filePath(c.archivo);
    r_.SelectionFormula = c.seleccion;
    r_.SetFormulas(0, c.formula);
    r_.SetPassword(c.clave);
    r_.Destination = c.destino;
    r_.PrintFileName = dir_.filePath(c.pdf);
    EXPECT_EQ(r_.SetAction(1), c.codigo);
    EXPECT_EQ(r_.LastErrorNumber, c.codigo);
    EXPECT_EQ(r_.LastErrorString, TextoError(c.codigo));
    EXPECT_EQ(QFile::exists(r_.PrintFileName), c.codigo == 0 || c.codigo == kArchivoYaExiste);
  }
}

// A run's read of the file is given back when it ends, whether it printed or
// stopped on an error after it began reading: another program can write the
// file at once, without waiting for a lock.
TEST_F(Motor, UnaCorridaDevuelveLaLecturaDelArchivoAlTerminar) {
  Escribir("sin_tabla.rpt", R"({"formato":"kvx-plantilla 1","tablas":[{"nombre":"Det"},{"nombre":"NoExiste",)"
                            R"("union":"izquierda","con":{"Cuit":"Det.Cuit"}}],"cuerpo":"lista"})");
  struct Caso {
    const char* archivo;
    const char* seleccion;
    int codigo;
  } casos[] = {{"lista.rpt", "", 0}, {"lista.rpt", "{Det.NoHay} = 1", kErrorEnFormula}, {"sin_tabla.rpt", "", kTablaInexistente}};
  sqlite3* otro = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(dir_.filePath("datos.db")).constData(), &otro), SQLITE_OK);
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo + std::string(" ") + c.seleccion);
    r_.ReportFileName = dir_.filePath(c.archivo);
    r_.SelectionFormula = c.seleccion;
    EXPECT_EQ(APdf(QString("lectura%1.pdf").arg(n++)), c.codigo);
    EXPECT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE; INSERT INTO Cab VALUES (40, 9, 'de otro'); COMMIT", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(otro);
  }
  sqlite3_close(otro);
}

// A print of several reports in a row reads the password setting once, when
// it starts: each of its runs checks the password it is given against that
// reading; a run after it reads the setting as it is then.
TEST_F(Motor, UnaImpresionLeeLaClaveAlEmpezar) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  struct Carpeta {  // the user's settings in a folder of the test's own, and back
    explicit Carpeta(const QString& ruta) { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ruta); }
    ~Carpeta() {
      QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
  } carpeta(config.path());
  auto poner = [](const QString& clave) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "KVX", "KVX");
    s.setValue("baseDatos/claveUsuario", clave);
    s.sync();
  };
  poner("primera");
  {
    const UnaImpresion impresion;
    EXPECT_EQ(impresion.Clave(), "primera");
    r_.SetPassword("otra clave");
    EXPECT_EQ(APdf("a.pdf"), kClaveIncorrecta);
    r_.SetPassword(impresion.Clave());
    EXPECT_EQ(APdf("b.pdf"), 0);
    poner("segunda");
    EXPECT_EQ(APdf("c.pdf"), 0);
  }
  EXPECT_EQ(APdf("d.pdf"), kClaveIncorrecta);
  r_.SetPassword("segunda");
  EXPECT_EQ(APdf("e.pdf"), 0);
  EXPECT_FALSE(QFile::exists(dir_.filePath("a.pdf")) || QFile::exists(dir_.filePath("d.pdf")));
}

TEST_F(Motor, DosVistasConNavegacionZoomYGuardarPdf) {
  r_.Destination = 0;
  r_.WindowTitle = "Primera vista";
  ASSERT_EQ(r_.SetAction(1), 0);
  VistaReporte* a = r_.UltimaVista();
  r_.WindowTitle = "Segunda vista";
  r_.SelectionFormula = "{Det.Fila} = 500";
  ASSERT_EQ(r_.SetAction(1), 0);
  VistaReporte* b = r_.UltimaVista();
  ASSERT_TRUE(a && b && a != b);
  EXPECT_TRUE(a->isVisible() && b->isVisible());
  EXPECT_EQ(a->windowTitle(), "Primera vista");
  EXPECT_EQ(b->windowTitle(), "Segunda vista");
  EXPECT_EQ(b->Paginas(), 1);
  ASSERT_GE(a->Paginas(), 3);

  auto boton = [&](const char* nombre) { return a->findChild<QPushButton*>(nombre); };
  EXPECT_FALSE(boton("Página anterior")->isEnabled());
  QTest::mouseClick(boton("Página siguiente"), Qt::LeftButton);
  EXPECT_EQ(a->PaginaActual(), 1);
  QTest::mouseClick(boton("Última página"), Qt::LeftButton);
  EXPECT_EQ(a->PaginaActual(), a->Paginas() - 1);
  EXPECT_FALSE(boton("Página siguiente")->isEnabled());
  QTest::mouseClick(boton("Primera página"), Qt::LeftButton);
  EXPECT_EQ(a->PaginaActual(), 0);
  a->SetZoom(200);
  EXPECT_EQ(a->Zoom(), 200);

  kvx::forms::GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  guion.Archivo(dir_.filePath("desde_vista"));
  QTest::mouseClick(boton("Guardar como PDF"), Qt::LeftButton);
  const QString t = TextoPdf(dir_.filePath("desde_vista.pdf"));
  EXPECT_EQ(Paginas(t), a->Paginas());
  EXPECT_TRUE(t.contains("Nombre 120"));

  // Closing one preview leaves the other open.
  a->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(b->isVisible());
}

// A window with the button the previews are opened from and one more
// control for Tab to reach, shown and asked to be active.
static QPushButton* VentanaConImpr(QWidget& ventana) {
  ventana.setObjectName("ventana");
  auto* impr = new QPushButton("Impr", &ventana);
  new QPushButton("Otro", &ventana);
  ventana.show();
  ventana.activateWindow();
  return impr;
}

// Two previews opened from a window's button, each closed by Escape where
// the keys are: the keys go back to the preview below, then to the window
// and the button they came from, with no window manager to hand them back.
TEST_F(Motor, AlCerrarLasVistasLasTeclasVuelven) {
  QWidget ventana;
  QPushButton* impr = VentanaConImpr(ventana);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  impr->setFocus(Qt::TabFocusReason);
  r_.Destination = 0;
  // Each run comes back with its preview holding the keys, on the page that
  // the arrows scroll: no window manager is there to make a new window
  // active, and the keys would stay in the window behind.
  ASSERT_EQ(r_.SetAction(1), 0);
  QPointer<VistaReporte> a = r_.UltimaVista();
  ASSERT_TRUE(a);
  EXPECT_EQ(QApplication::activeWindow(), a.data()) << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_TRUE(qobject_cast<QScrollArea*>(QApplication::focusWidget())) << kvx::prueba::DondeEstanLasTeclas();
  ASSERT_EQ(r_.SetAction(1), 0);
  QPointer<VistaReporte> b = r_.UltimaVista();
  ASSERT_TRUE(b);
  EXPECT_EQ(QApplication::activeWindow(), b.data()) << kvx::prueba::DondeEstanLasTeclas();
  auto* pagina = qobject_cast<QScrollArea*>(QApplication::focusWidget());
  ASSERT_TRUE(pagina && b->isAncestorOf(pagina)) << kvx::prueba::DondeEstanLasTeclas();
  ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_PageDown)) << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_GT(pagina->verticalScrollBar()->value(), 0) << "PageDown did not scroll the page";
  ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Escape)) << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == a; })) << kvx::prueba::DondeEstanLasTeclas();
  ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Escape)) << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &ventana; }))
      << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_EQ(QApplication::focusWidget(), impr) << kvx::prueba::DondeEstanLasTeclas();
  ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Tab)) << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_NE(QApplication::focusWidget(), impr) << "Tab did nothing after the previews";
}

// The work papers open their two sheets together, both made while the window
// still has the keys. Closing the sheet in front gives the keys to the other
// sheet, not to the window (a window manager would raise the window over the
// sheet still to be read); closing that one gives them back to the window.
TEST_F(Motor, DosVistasAbiertasJuntasDejanLasTeclasEnLaOtra) {
  QWidget ventana;
  QPushButton* impr = VentanaConImpr(ventana);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  impr->setFocus(Qt::TabFocusReason);
  Trazo texto{.tipo = Trazo::Texto, .r = QRectF(100, 100, 800, 40), .texto = "Hoja"};
  Documento doc;
  doc.paginas = {{texto}};
  doc.titulo = "Papel de Trabajo (Hoja 1)";
  VistaReporte hoja1(doc, true);
  doc.titulo = "Papel de Trabajo (Hoja 2)";
  VistaReporte hoja2(doc, true);
  hoja1.show();
  hoja2.show();
  hoja2.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&hoja2));
  ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Escape)) << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &hoja1; }))
      << kvx::prueba::DondeEstanLasTeclas();
  ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Escape)) << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_FALSE(hoja1.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &ventana; }))
      << kvx::prueba::DondeEstanLasTeclas();
  EXPECT_EQ(QApplication::focusWidget(), impr) << kvx::prueba::DondeEstanLasTeclas();
}

// A preview's page is a picture: a screen reader hears which page it is and
// what it says, line by line, on the picture and on the area that scrolls it
// (the one that takes the keys), and again when the page changes.
// With no window manager a preview of its own shows its title in a bar of
// its own above its buttons (and so does its printer dialog); one inside a
// window has none, the window's caption is above it.
TEST(VistaPrevia, SinGestorMuestraSuTitulo) {
  kvx::forms::SimularTitulosPropios(true);
  Documento doc;
  doc.titulo = QStringLiteral("Papel de Trabajo (Hoja 2) - Resumen del Trabajo Realizado");
  doc.paginas = {{Trazo{.tipo = Trazo::Texto, .r = QRectF(100, 100, 800, 40), .texto = "Hoja"}}};
  VistaReporte suelta(doc, true);
  QWidget ventana;
  VistaReporte dentro(doc, true, true, &ventana);
  QPrinter impresora;
  const auto dialogo = DialogoImpresion(impresora, &suelta);
  kvx::forms::SimularTitulosPropios(std::nullopt);
  suelta.resize(800, 600);
  suelta.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&suelta));
  auto* barra = suelta.findChild<kvx::forms::BarraTitulo*>();
  ASSERT_NE(barra, nullptr);
  EXPECT_EQ(barra->Texto(), doc.titulo);
  EXPECT_EQ(barra->geometry(), QRect(0, 0, 800, barra->height()));
  EXPECT_GE(suelta.findChild<QPushButton*>("Imprimir")->mapTo(&suelta, QPoint(0, 0)).y(), barra->height());
  EXPECT_EQ(dentro.findChild<kvx::forms::BarraTitulo*>(), nullptr);
  auto* suya = dialogo->findChild<kvx::forms::BarraTitulo*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(suya, nullptr);
  EXPECT_EQ(suya->Texto(), dialogo->windowTitle());
}

TEST(VistaPrevia, LaPaginaSeNombraYSeLee) {
  struct Caso {
    const char* titulo;
    const char* primera;
    const char* segunda;
  } casos[] = {
      {"Papel de Trabajo (Hoja 1) - Resumen del Trabajo Realizado", "Hoja 1, página 1 de 2", "Hoja 1, página 2 de 2"},
      {"Relevamiento de Manzana", "Página 1 de 2", "Página 2 de 2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    Documento doc;
    doc.titulo = QString::fromUtf8(c.titulo);
    Trazo titulo{.tipo = Trazo::Texto, .r = QRectF(100, 100, 800, 40), .texto = "RESUMEN"};
    Trazo cuit{.tipo = Trazo::Texto, .r = QRectF(900, 105, 400, 40), .texto = "CUIT 20123456786"};
    Trazo raya{.tipo = Trazo::Linea, .r = QRectF(100, 150, 1800, 0), .texto = QString()};
    Trazo partido{.tipo = Trazo::Texto, .r = QRectF(100, 200, 800, 40), .texto = "Partido  7"};
    Trazo fin{.tipo = Trazo::Texto, .r = QRectF(100, 100, 800, 40), .texto = "Fin del informe"};
    doc.paginas = {{partido, raya, cuit, titulo}, {fin}};
    VistaReporte v(doc, true);
    auto* area = v.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(area), area->widget()}) {
      QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(i, nullptr);
      EXPECT_EQ(i->text(QAccessible::Name).toStdString(), c.primera);
      EXPECT_EQ(i->text(QAccessible::Description).toStdString(), "RESUMEN  CUIT 20123456786\nPartido 7");
    }
    EXPECT_TRUE(area->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(v.findChild<QPushButton*>("Página siguiente"), Qt::LeftButton);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(area);
    EXPECT_EQ(i->text(QAccessible::Name).toStdString(), c.segunda);
    EXPECT_EQ(i->text(QAccessible::Description).toStdString(), "Fin del informe");
  }
}

TEST_F(Motor, VistaHijaEnLugarYTamanioYAlImpresor) {
  QWidget ventana;
  ventana.resize(800, 600);
  ventana.show();
  r_.Destination = 0;
  r_.WindowParent = &ventana;
  r_.WindowLeft = 0;
  r_.WindowTop = 0;
  r_.WindowWidth = 800;
  r_.WindowHeight = 550;
  r_.WindowShowNavigationCtls = false;
  ASSERT_EQ(r_.SetAction(1), 0);
  VistaReporte* v = r_.UltimaVista();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->parentWidget(), &ventana);
  EXPECT_EQ(v->geometry(), QRect(0, 0, 800, 550));
  EXPECT_FALSE(v->findChild<QPushButton*>("Página siguiente")->isVisible());
  // A second run replaces the child preview.
  ASSERT_EQ(r_.SetAction(1), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ventana.findChildren<VistaReporte*>().size(), 1);

  DesviarImpresora(dir_.filePath("impreso.pdf"));
  r_.Destination = 1;
  ASSERT_EQ(r_.SetAction(1), 0);
  EXPECT_TRUE(TextoPdf(dir_.filePath("impreso.pdf")).contains("Listado de prueba"));
}

namespace {

// The texts of a run's first page, in order.
QStringList Textos(const Documento& d) {
  QStringList t;
  if (d.paginas.isEmpty()) return t;
  for (const Trazo& z : d.paginas[0])
    if (z.tipo == Trazo::Texto) t << z.texto;
  return t;
}

}  // namespace

// A text kept in a number column prints as it is in its cell; the row's total
// adds the numbers only (a text such as "nan" or "inf" once made it "nan").
TEST_F(Motor, UnTextoEnUnaColumnaDeNumerosSeImprimeTalCualYNoSuma) {
  base_.Ejecutar("CREATE TABLE Num (Id Long, V1 Double, V2 Double, V3 Double)");
  Escribir("num.rpt", R"({"formato":"kvx-plantilla 1","titulo":"Números","tablas":[{"nombre":"Num"}],"cuerpo":"ficha",
    "grilla":{"rotulo":"Dato","columnas":[{"titulo":"A","tabla":"Num","sufijo":"1"},{"titulo":"B","tabla":"Num","sufijo":"2"},
      {"titulo":"C","tabla":"Num","sufijo":"3"}],"filas":[{"rotulo":"Valor","campo":"V#","total":true}]}})");
  struct Caso {
    QVariant v1, v2, v3;
    QStringList celdas;  // the three cells, then the total
  };
  const QList<Caso> casos = {
      {2, QString("nan"), 3.5, {"2", "nan", "3,50", "5,50"}},
      {QString("inf"), QString("-inf"), 1, {"inf", "-inf", "1", "1"}},
      {QString("abc"), QString("12,5"), QVariant(), {"abc", "12,5", "", "0"}},
      {1.25, 2, -0.25, {"1,25", "2", "-0,25", "3"}},
  };
  r_.ReportFileName = dir_.filePath("num.rpt");
  for (int i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    base_.Ejecutar("INSERT INTO Num VALUES (?, ?, ?, ?)", {i, c.v1, c.v2, c.v3});
    r_.SelectionFormula = QString("{Num.Id} = %1").arg(i);
    Documento d;
    ASSERT_EQ(ComponerReporte(base_, r_, d), 0);
    const QStringList t = Textos(d);
    const qsizetype fila = t.indexOf("Valor");
    ASSERT_GE(fila, 0) << i;
    EXPECT_EQ(t.mid(fila + 1, 4), c.celdas) << i;
  }
}

// The template is the file's as it is at each run: a template written again
// (the same size, a moment later) prints its new texts, a broken one is
// refused, and the good one prints again once it is back.
TEST_F(Motor, UnaPlantillaCambiadaSeLeeEnCadaCorrida) {
  r_.ReportFileName = dir_.filePath("ficha.rpt");
  r_.SelectionFormula = "{Det.Fila} = 1";
  QByteArray otra = kFicha;
  otra.replace("Ficha de prueba", "Ficha de otra!!");
  const struct {
    QByteArray texto;
    int codigo;
    const char* titulo;
  } casos[] = {{kFicha, 0, "Ficha de prueba"}, {otra, 0, "Ficha de otra!!"}, {"{ roto", kArchivoIncorrecto, nullptr},
               {kFicha, 0, "Ficha de prueba"}, {otra, 0, "Ficha de otra!!"}};
  for (const auto& c : casos) {
    Escribir("ficha.rpt", c.texto);
    Documento d;
    ASSERT_EQ(ComponerReporte(base_, r_, d), c.codigo) << c.texto.left(40).constData();
    if (c.titulo) {
      EXPECT_EQ(Textos(d).value(0), c.titulo);
    }
  }
}

// A database beside the template stays open from one run to the next, yet
// every run prints the file as it is: a row changed, the file replaced by
// another or removed. The program's close of its databases closes it too
// (until then it counts as open, and a compaction of it is refused).
TEST_F(Motor, LaBaseJuntoALaPlantillaSeLeeComoEstaEnCadaCorrida) {
  Escribir("lado.rpt", R"({"formato":"kvx-plantilla 1","titulo":"Con base al lado",
    "tablas":[{"nombre":"Det"},{"nombre":"Lado","base":"lado.db","union":"izquierda","con":{"Cod":"Det.Nro"}}],
    "orden":["Det.Fila"],"cuerpo":"lista","columnas":[{"titulo":"Descr","valor":"{Lado.Descr}","ancho":40}]})");
  const QString lado = dir_.filePath("lado.db"), otro = dir_.filePath("otro.db");
  for (const QString& f : {lado, otro}) {
    kvx::db::CBaseDatos b;
    b.Abrir(f, {}, false, true);
    b.Ejecutar("CREATE TABLE Lado (Cod Long, Descr Text(20))");
    b.Ejecutar("INSERT INTO Lado VALUES (1, ?)", {f == lado ? QString("primera") : QString("del otro archivo")});
  }
  r_.ReportFileName = dir_.filePath("lado.rpt");
  r_.SelectionFormula = "{Det.Fila} = 1";
  auto escribir = [&](const QString& sql) {
    kvx::db::CBaseDatos b;
    b.Abrir(lado);
    b.Ejecutar(sql);
  };
  const struct {
    std::function<void()> cambio;
    int codigo;
    const char* descr;
  } casos[] = {
      {[] {}, 0, "primera"},
      {[] {}, 0, "primera"},
      {[&] { escribir("UPDATE Lado SET Descr = 'cambiada'"); }, 0, "cambiada"},
      {[&] { escribir("ALTER TABLE Lado ADD COLUMN Otra Long"); }, 0, "cambiada"},
      {[&] { ASSERT_TRUE(QFile::remove(lado)); ASSERT_TRUE(QFile::copy(otro, lado)); }, 0, "del otro archivo"},
      {[&] { ASSERT_TRUE(QFile::remove(lado)); }, kErrorEnBase, nullptr},
      {[&] { ASSERT_TRUE(QFile::copy(otro, lado)); }, 0, "del otro archivo"},
  };
  int n = 0;
  for (const auto& c : casos) {
    c.cambio();
    Documento d;
    ASSERT_EQ(ComponerReporte(base_, r_, d), c.codigo) << n;
    if (c.descr) {
      EXPECT_TRUE(Textos(d).contains(c.descr)) << n << ": " << Textos(d).join('|').toStdString();
    }
    ++n;
  }
  EXPECT_THROW(kvx::db::CBaseDatos::CompactarBase(lado, dir_.filePath("compacta.db")), kvx::db::ErrorJet);
  SoltarBasesDeInformes();
  EXPECT_NO_THROW(kvx::db::CBaseDatos::CompactarBase(lado, dir_.filePath("compacta.db")));
}

// A table's columns are the connection's at each run: a column the program
// adds can be selected on at the next run, and once dropped it is refused
// again (20515), as on a connection opened anew.
TEST_F(Motor, LasColumnasSonLasDelArchivoEnCadaCorrida) {
  r_.SelectionFormula = "{Det.Extra} = 'x'";
  auto otra = [&](const QString& sql) { base_.Ejecutar(sql); };
  const struct {
    const char* cambio;
    int codigo;
    int filas;  // rows listed ("Nombre …")
  } casos[] = {
      {nullptr, kErrorEnFormula, 0},
      {"ALTER TABLE Det ADD COLUMN Extra TEXT(5)", 0, 0},
      {"UPDATE Det SET Extra = 'x' WHERE Fila IN (3, 4)", 0, 2},
      {nullptr, 0, 2},
      {"ALTER TABLE Det DROP COLUMN Extra", kErrorEnFormula, 0},
  };
  for (const auto& c : casos) {
    if (c.cambio) otra(c.cambio);
    Documento d;
    ASSERT_EQ(ComponerReporte(base_, r_, d), c.codigo) << (c.cambio ? c.cambio : "");
    EXPECT_EQ(Textos(d).filter(QRegularExpression("^Nombre \\d+$")).size(), c.filas) << (c.cambio ? c.cambio : "");
  }
}
