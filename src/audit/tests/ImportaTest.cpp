// The block-survey import driven as a user drives it (offscreen): the file
// chosen through the scripted dialog, the three verification passes, the load
// into the audit tables, ESC at a yield, the result blocks and the saved log.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include "platform/prueba/Teclas.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include "audit/ArchivoLateral.h"
#include "audit/ArchivoRelevamiento.h"
#include "audit/frmImporta.h"
#include "common/Contexto.h"
#include "common/Transaccion.h"
#include "exchange/Exchange.h"
#include "platform/format/Formato.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/IdiomaArgentino.h"
#include "platform/prueba/ImprimirQt.h"
#include "schema/Esquema.h"

using namespace kvx;
using kvx::audit::frmImporta;

namespace {

constexpr double kCuit = 20123456786.0;
const QString kCrLf = QStringLiteral("\r\n");

// One parcel line of the shipped 60-character layout.
struct Parcela {
  int pdo = 45, pda = 1001, circ = 1;
  QString secc = "A";
  int chaN = 0;
  QString chaL;
  int qtaN = 0;
  QString qtaL;
  int fraN = 0;
  QString fraL;
  int mzaN = 12;
  QString mzaL = "b";
  int parN = 3;
  QString parL = "a";
  QString sup = "0000250,50";
  QString carac = "5";
  QString baldio = "B";
  QString dom = "I";
  QString Texto() const {
    auto num = [](int v, int w) { return QString::number(v).rightJustified(w, u'0'); };
    auto txt = [](const QString& t, int w) { return t.leftJustified(w, u' ', true); };
    return num(pdo, 3) + num(pda, 6) + num(circ, 2) + txt(secc, 2) + num(chaN, 3) + txt(chaL, 3) + num(qtaN, 3) +
           txt(qtaL, 4) + num(fraN, 3) + txt(fraL, 4) + num(mzaN, 3) + txt(mzaL, 4) + num(parN, 3) + txt(parL, 4) +
           sup.rightJustified(10, u' ') + txt(carac, 1) + txt(baldio, 1) + txt(dom, 1);
  }
};

class Importa : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ReiniciarContexto();
    EstablecerCarpetaPrograma(dir.path());
    vgd_Cuit = kCuit;
    vgl_NroAuditoria = 37;
    ASSERT_TRUE(schema::fgb_CrearMdb(dir.filePath("KVX.mdb")));
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    vgo_Base->Ejecutar("INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip) VALUES (?, 37, 'Manzana 37')", {kCuit});
    // The shipped catalog, as built.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO "/Sistema.mdb"), dir.filePath("Sistema.mdb")));
    QFile::setPermissions(dir.filePath("Sistema.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
    vgo_BaseSistema->Abrir(dir.filePath("Sistema.mdb"));
    guion = std::make_unique<forms::GuionDialogos>([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
    frmImporta::vmb_Cancelado = false;
  }
  void TearDown() override {
    frmImporta::AlCeder({});
    forms::Descargar<frmImporta>();
    guion.reset();
    vgo_Base.reset();
    vgo_BaseSistema.reset();
    EstablecerCarpetaPrograma(QString());
  }

  // A catalog layout of its own: rows of (tipo, longitud, desde, hasta, esindice, valorMi, valorMa).
  void Formato(const std::vector<std::tuple<QString, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant>>& filas) {
    vgo_BaseSistema->Ejecutar("DELETE FROM importacion");
    int orden = 0;
    for (const auto& [tipo, lon, desde, hasta, ind, mi, ma] : filas)
      vgo_BaseSistema->Ejecutar(
          "INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, "
          "valorMi, valorMa) VALUES (?, 'R', 'S', ?, ?, ?, ?, ?, ?, False, ?, ?)",
          {++orden, QString(" Campo %1 ").arg(orden), tipo, lon, desde, hasta, ind, mi, ma});
  }
  QString Archivo(const QString& nombre, const QStringList& lineas, const QString& fin = kCrLf) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& l : lineas) f.write(exchange::ACp1252(l + fin));
    return ruta;
  }
  frmImporta& Ventana() {
    auto& w = forms::Instancia<frmImporta>();
    w.Show(forms::vbModeless);
    return w;
  }
  // Chooses the file and runs the import to its end, as the button does.
  frmImporta& Importar(const QString& ruta, int respuestas = 0) {
    frmImporta& w = Ventana();
    guion->Archivo(ruta);
    for (int i = 0; i < respuestas; ++i) guion->Responder(forms::vbOK);
    QTest::mouseClick(w.Ctl<QPushButton>("cmdImportar"), Qt::LeftButton);
    // the box shows the log as it stands, whichever way it was written
    EXPECT_EQ(w.Ctl<forms::TextoEnriquecido>("rchTB")->Text(), QString(w.Log()).replace("\r\n", "\n"));
    return w;
  }
  QStringList Cuadros() {
    QStringList t = guion->Textos();
    forms::ServicioDialogos::Limpiar();
    return t;
  }
  long Filas(const QString& condicion = "1=1") {
    auto rs = vgo_Base->AbrirRecordset("SELECT count(*) FROM AuditoriaDetalle WHERE " + condicion, db::dbOpenSnapshot);
    const long n = rs->Value(0).toLongLong();
    rs->Close();
    return n;
  }
  QString Incon() {
    QFile f(dir.filePath("InconImport.txt"));
    if (!f.open(QIODevice::ReadOnly)) return "(sin archivo)";
    return exchange::DeCp1252(f.readAll());
  }
  static QStringList Lineas(int n, const std::function<void(Parcela&, int)>& cambiar = {}) {
    QStringList l;
    for (int i = 1; i <= n; ++i) {
      Parcela p;
      p.pda = 1000 + i;
      if (cambiar) cambiar(p, i);
      l << p.Texto();
    }
    return l;
  }

  QTemporaryDir dir;
  std::unique_ptr<forms::GuionDialogos> guion;
};

// The program runs under the user's locale (the toolkit takes it from the
// environment), and an Argentine one writes decimals with a comma: a number
// read through the C library's locale would stop at the point and lose its
// decimals. Every value must read the same as in the C locale.
TEST(ValoresRelevamiento, UnIdiomaDeComaDecimalNoCambiaLosNumeros) {
  using namespace kvx::audit;
  QTemporaryDir locales;
  ASSERT_TRUE(locales.isValid());
  const QString nombre = QStringLiteral("es_AR.UTF-8");
  QProcess localedef;
  localedef.start(QStringLiteral("localedef"), {"-i", "es_AR", "-f", "UTF-8", locales.filePath(nombre)});
  ASSERT_TRUE(localedef.waitForFinished(-1)) << "localedef (del paquete locales) no se pudo ejecutar";
  ASSERT_EQ(localedef.exitCode(), 0) << localedef.readAllStandardError().toStdString();
  const QByteArray antes = qgetenv("LOCPATH");
  qputenv("LOCPATH", locales.path().toLocal8Bit());
  const std::string previo = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "es_AR.UTF-8"), nullptr);
  // the locale took: the C library itself now stops at a point
  EXPECT_EQ(std::strtod("0.5", nullptr), 0.0);
  EXPECT_EQ(NumeroPantalla("0000250,50"), 250.5);
  EXPECT_EQ(NumeroPantalla("-1.234,125"), -1234.125);
  EXPECT_EQ(NumeroPantalla("2,5e3"), 2500.0);
  EXPECT_EQ(NumeroPantalla("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumeroPantalla("1e-400"), 0.0);
  EXPECT_DOUBLE_EQ(ValorInicial("12.75"), 12.75);
  EXPECT_DOUBLE_EQ(ValorInicial("-0.5d2"), -50);
  std::setlocale(LC_NUMERIC, previo.c_str());
  if (antes.isNull()) qunsetenv("LOCPATH");
  else qputenv("LOCPATH", antes);
}

TEST(ValoresRelevamiento, Rutinas) {
  using namespace kvx::audit;
  EXPECT_DOUBLE_EQ(ValorInicial("  12 3.5x"), 123.5);
  EXPECT_DOUBLE_EQ(ValorInicial("12,5"), 12);
  EXPECT_DOUBLE_EQ(ValorInicial("abc"), 0);
  EXPECT_DOUBLE_EQ(ValorInicial("   "), 0);
  EXPECT_DOUBLE_EQ(ValorInicial("-1e3"), -1000);
  EXPECT_DOUBLE_EQ(ValorInicial("&HFF"), 255);
  EXPECT_DOUBLE_EQ(ValorInicial("&O17"), 15);
  EXPECT_EQ(NumeroPantalla("1.234,5"), 1234.5);
  EXPECT_EQ(NumeroPantalla(" -12 "), -12);
  EXPECT_FALSE(NumeroPantalla("").has_value());
  EXPECT_FALSE(NumeroPantalla("   ").has_value());
  EXPECT_FALSE(NumeroPantalla("12a").has_value());
  EXPECT_EQ(fms_ComaDecimal("12.5"), "12,5");
  EXPECT_EQ(fms_ComaDecimal("1.234.5"), "1,234.5");
  EXPECT_EQ(fms_ComaDecimal("1,5"), "1,5");
  for (const char* b : {"0", " falso ", "Si", "t", "VERDAD", "n"}) EXPECT_TRUE(fmb_EsBooleano(b)) << b;
  for (const char* b : {"quizas", "2", ""}) EXPECT_FALSE(fmb_EsBooleano(b)) << b;
  for (const char* c : {"20-12345678-6", "20 12345678 6", "20123456786", "a20123456786b"}) {
    QString t = c;
    EXPECT_TRUE(fmb_EsCuit(t)) << c;
  }
  for (const char* c : {"2012345678", "201234567860"}) {
    QString t = c;
    EXPECT_FALSE(fmb_EsCuit(t)) << c;
  }
  QString conBlancos = "  20123456786 ";
  fmb_EsCuit(conBlancos);
  EXPECT_EQ(conBlancos, "20123456786");
  for (const char* f : {"31/12/2005", "1/2/05", "31-12-2005", "29-02-04"}) EXPECT_TRUE(EsFechaDiaPrimero(f)) << f;
  for (const char* f : {"31/02/2005", "2005/12/31", "31.12.2005", "31/12-2005"}) EXPECT_FALSE(EsFechaDiaPrimero(f)) << f;
  bool ok = false;
  EXPECT_EQ(CortarCampo("abcdef", 2, 4, &ok), "bcd");
  EXPECT_TRUE(ok);
  EXPECT_EQ(CortarCampo("abc", 3, 6, &ok), "c");
  EXPECT_EQ(CortarCampo("abc", 5, 6, &ok), "");
  EXPECT_TRUE(ok);
  CortarCampo("abc", 0, 2, &ok);
  EXPECT_FALSE(ok);
  CortarCampo("abc", QVariant(), 2, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(RedondeoPar(12.5), 12);
  EXPECT_EQ(RedondeoPar(13.5), 14);
  EXPECT_EQ(RedondeoPar(12.6), 13);
  // past 64 bits the digits wrap as the accumulation always did, without overflow
  EXPECT_DOUBLE_EQ(ValorInicial("&HFFFFFFFFFFFFFFFF"), -1);
  EXPECT_DOUBLE_EQ(ValorInicial("&O7777777777777777777777777"), -1);
}

// Inputs at the routines' edges: each has one answer (the sanitizer build
// runs the same texts through the survey-file fuzz target's seeds).
TEST(ValoresRelevamiento, ExtremosConUnaRespuesta) {
  using namespace kvx::audit;
  const QString ochenta(80, u'9');
  struct Caso {
    QString texto;
    std::optional<double> numero;  // NumeroPantalla; NaN: any finite value
  };
  const double finito = std::numeric_limits<double>::quiet_NaN();
  const Caso casos[] = {
      {ochenta + ",1234567e+99999999", std::numeric_limits<double>::infinity()},
      {ochenta + ",1234567e-99999999", 0.0},
      {"1e+123456789", std::nullopt},  // an exponent of more digits than any screen writes
      {ochenta + ",1234567", finito},
      {ochenta + "9", std::nullopt},  // 81 digits: no screen writes them
      {"-" + ochenta, std::nullopt},
      {"9e+99", 9e99},
      {"1,5e", std::nullopt},
      {"1,5e+", std::nullopt},
      {QString::fromUtf8("\u0661\u0662,5"), 12.5},  // other scripts' digits are digits
      {"", std::nullopt},
      {"-,5", -0.5},
      {",", std::nullopt},
      {"- 1.000", -1000},
      {"045", 45},
      {"999999999999999", 999999999999999.0},     // 15 digits, read without the C reader
      {"12345678901234567", 12345678901234568.0},  // 17: the C reader's rounding
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    const auto v = NumeroPantalla(c.texto);
    ASSERT_EQ(v.has_value(), c.numero.has_value());
    EXPECT_EQ(EsNumeroPantalla(c.texto), v.has_value());  // the check that does not convert agrees
    if (!v) continue;
    if (std::isnan(*c.numero)) EXPECT_TRUE(std::isfinite(*v));
    else EXPECT_EQ(*v, *c.numero);
  }
  constexpr qint64 kMax = std::numeric_limits<qint64>::max(), kMin = std::numeric_limits<qint64>::min();
  const std::pair<double, qint64> redondeos[] = {
      {9e99, kMax},
      {-9e99, kMin},
      {std::numeric_limits<double>::infinity(), kMax},
      {-std::numeric_limits<double>::infinity(), kMin},
      {std::numeric_limits<double>::quiet_NaN(), kMin},
      {9223372036854775808.0, kMax},
      {-9223372036854775808.0, kMin},
      {9007199254740993.0, 9007199254740992LL},
      {-2.5, -2},
      {2147483647.5, 2147483648LL},
  };
  for (const auto& [valor, esperado] : redondeos) EXPECT_EQ(RedondeoPar(valor), esperado) << valor;
}

TEST(ValoresRelevamiento, LineasTerminanEnCrLfOCrLf) {
  QTemporaryDir d;
  const QString ruta = d.filePath("m.txt");
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("uno\r\ndos\rtres\ncuatro\r\n\r\nSe\xf1or");
  f.close();
  audit::LectorLineas l(ruta);
  QStringList leidas;
  QString linea;
  while (l.Siguiente(linea)) leidas << linea;
  EXPECT_EQ(leidas, (QStringList{"uno", "dos", "tres", "cuatro", "", QString::fromUtf8("Señor")}));
}

TEST_F(Importa, LayoutEnLaGrillaYTitulo) {
  frmImporta& w = Ventana();
  EXPECT_EQ(w.Caption(), QString::fromUtf8("Importación           C.U.I.T. 20123456786 - Trámite Nro. 37"));
  forms::GrillaFlexible* g = w.grdDatos();
  EXPECT_EQ(g->Rows(), 19);
  EXPECT_EQ(g->TextMatrix(0, 2), "Concepto");
  EXPECT_EQ(g->TextMatrix(4, 3), "Texto (2)");
  EXPECT_EQ(g->TextMatrix(5, 3), QString::fromUtf8("Número (3)"));
  EXPECT_EQ(g->TextMatrix(18, 5), "60");
  EXPECT_FALSE(g->isEnabled());
}

TEST_F(Importa, NombreDelArchivo) {
  const QStringList una = Lineas(1);
  struct Caso {
    const char* nombre;
    QStringList cuadros;
    bool importa;
  };
  const Caso casos[] = {
      {"M37_x.txt", {QString::fromUtf8("Importación Correcta\rCantidad de Lineas Leidas:  1")}, true},
      {"M37.txt", {QString::fromUtf8("El archivo especificado no corresponde al formato establecido.")}, false},
      {"37_x.txt", {QString::fromUtf8("No coincide el número de trámite en el archivo especificado.")}, false},
      {"M037_x.txt", {QString::fromUtf8("No coincide el número de trámite en el archivo especificado.")}, false},
      {"M38_x.txt", {QString::fromUtf8("No coincide el número de trámite en el archivo especificado.")}, false},
      {"_37x.txt",
       {QString::fromUtf8("No se puede leer el número de trámite del nombre del archivo."),
        QString::fromUtf8("No coincide el número de trámite en el archivo especificado.")},
       false},
      {".M37_x.txt", {QString::fromUtf8("No se pudo localizar el archivo especificado.")}, false},
  };
  QDir().mkpath(dir.filePath("a_b"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    vgo_Base->Ejecutar("DELETE FROM AuditoriaDetalle");
    const QString ruta = Archivo(QString("a_b/") + c.nombre, una);
    frmImporta& w = Importar(ruta, int(c.cuadros.size()));
    EXPECT_EQ(Cuadros(), c.cuadros);
    EXPECT_EQ(Filas(), c.importa ? 1 : 0);
    if (!c.importa) { EXPECT_TRUE(w.Buscar("cmdImportar")->isVisible()); }
    if (c.importa) QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);  // back to the selection
  }
  // A cancelled dialog changes nothing.
  frmImporta& w = Ventana();
  guion->Cancelar();
  QTest::mouseClick(w.Ctl<QPushButton>("cmdImportar"), Qt::LeftButton);
  EXPECT_TRUE(Cuadros().isEmpty());
  EXPECT_TRUE(w.Buscar("cmdImportar")->isVisible());
}

// An import that fails, started by keys alone, its file chosen in the chooser
// as it comes up on the screen: the keys are back in the window, the result
// view shows its log with "Seleccionar archivo…" hidden, and Enter then
// presses nothing hidden (no new chooser comes up); the keys stay on a
// control that is shown.
TEST_F(Importa, EnterEnLaVistaDelResultado) {
  frmImporta& w = Ventana();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto* importar = w.Ctl<QPushButton>("cmdImportar");
  importar->setFocus(Qt::TabFocusReason);
  guion->EnPantalla();
  // A hidden file is not found: the chooser, then its notice, and the keys
  // are back on the command.
  guion->Archivo(Archivo(".M37_oculto.txt", {"x"})).Responder(forms::vbOK);
  ASSERT_TRUE(prueba::Pulsar(Qt::Key_Return)) << prueba::DondeEstanLasTeclas();
  EXPECT_EQ(Cuadros(), QStringList{"No se pudo localizar el archivo especificado."});
  EXPECT_EQ(QApplication::activeWindow(), &w) << prueba::DondeEstanLasTeclas();
  EXPECT_EQ(QApplication::focusWidget(), importar) << prueba::DondeEstanLasTeclas();
  guion->Archivo(Archivo("M37_corta.txt", {"x"}));
  ASSERT_TRUE(prueba::Pulsar(Qt::Key_Return)) << prueba::DondeEstanLasTeclas();
  ASSERT_TRUE(w.Log().contains("ha fracasado")) << w.Log().toStdString();
  ASSERT_FALSE(importar->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &w) << prueba::DondeEstanLasTeclas();
  const int dialogos = static_cast<int>(guion->Mostrados().size());
  ASSERT_TRUE(prueba::Pulsar(Qt::Key_Return)) << prueba::DondeEstanLasTeclas();
  ASSERT_TRUE(prueba::Pulsar(Qt::Key_Space)) << prueba::DondeEstanLasTeclas();
  EXPECT_EQ(static_cast<int>(guion->Mostrados().size()), dialogos) << "a key pressed the hidden command";
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr) << prueba::DondeEstanLasTeclas();
  EXPECT_TRUE(foco->isVisible()) << prueba::DondeEstanLasTeclas();
}

TEST_F(Importa, LargoDeLasLineas) {
  auto fila = [](int desde, int hasta) {
    return std::make_tuple(QString("Texto"), QVariant(hasta - desde + 1), QVariant(desde), QVariant(hasta), QVariant(),
                           QVariant(), QVariant());
  };
  Formato({fila(1, 3), fila(4, 5)});
  struct Caso {
    QStringList lineas;
    QString log;
  };
  const Caso casos[] = {
      {{"abcde"}, ""},
      {{"abcdef"},
       QString::fromUtf8("Advertencia en línea 1: el largo de la línea supera el esperado. Se tomará en cuenta "
                         "únicamente la información contenida dentro de los 5 caracteres iniciales.\r\n"
                         "Error en línea 1: los campos delimitados exceden el largo de la línea.\r\n")},
      {{"abcde", "abc"}, QString::fromUtf8("Error en línea 2: los campos delimitados exceden el largo de la línea.\r\n")},
      {{"abcde", ""},
       QString::fromUtf8("Error en línea 2: la línea no contiene datos.\r\n"
                         "Error en línea 2: los campos delimitados exceden el largo de la línea.\r\n")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lineas.join("|").toStdString());
    frmImporta& w = Importar(Archivo("M37_l.txt", c.lineas));
    if (c.log.isEmpty()) {
      EXPECT_FALSE(w.Log().contains(QString::fromUtf8("línea")));
    } else {
      EXPECT_TRUE(w.Log().contains(c.log)) << w.Log().toStdString();
      EXPECT_TRUE(w.Log().contains("ha fracasado, ningun registro se ha importado."));
    }
    QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
  }
  // A layout without rows: every line gets the warning and the width error.
  Formato({});
  frmImporta& w = Importar(Archivo("M37_v.txt", {"x"}));
  EXPECT_TRUE(w.Log().contains(QString::fromUtf8("dentro de los 0 caracteres iniciales.")));
  EXPECT_TRUE(w.Log().contains("ha fracasado"));
}

TEST_F(Importa, TiposYValoresDeLosCampos) {
  // One field at 1..n of each kind; each line a case.
  vgo_BaseSistema->Ejecutar("DELETE FROM Tindices WHERE IDTabPar IN (7, 8)");
  vgo_BaseSistema->Ejecutar("INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (7, 'A', 'Alfa')");
  vgo_BaseSistema->Ejecutar("INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (7, ' B', 'Beta')");
  struct Caso {
    QString tipo;
    QVariant longitud, indice, mi, ma;
    QString texto;
    QString mensaje;  // after the prefix; empty: passes
  };
  const QString p = QString::fromUtf8("Error en linea 1:  Tipo de registro '', ");
  const Caso casos[] = {
      {"Texto", 1, 7, {}, {}, "A", ""},
      {"Texto", 2, 7, {}, {}, "B ",
       "los datos del concepto 'Campo 1' debe ser uno de los siguientes indices: \r\n - ( B = 'Beta')\r\n - (A = 'Alfa')\r\n\r\n"},
      {"Texto", 1, 8, {}, {}, "A", "los datos del concepto 'Campo 1' debe ser uno de los siguientes indices: \r\n\r\n"},
      {"Numerico(Entero Largo)", 3, {}, 1, 999, "000", "el concepto 'Campo 1' vale 000, y debe estar en el rango (1..999)\r\n"},
      {"Numerico(Entero Largo)", 3, {}, 1, {}, "abc",
       "el concepto 'Campo 1' vale abc, y debe ser mayor que 1\r\n"},
      {"Numerico(Entero Largo)", 3, {}, {}, 10, "011", "el concepto 'Campo 1' vale 011, y debe ser menor que 10\r\n"},
      {"Numerico(Entero)", 5, {}, {}, {}, "32767", ""},
      {"Numerico(Entero)", 6, {}, {}, {}, "-32768", ""},
      {"Numerico(Entero)", 5, {}, {}, {}, "32768",
       "los datos del concepto 'Campo 1' debe ser de tipo Numerico(Entero) y no coincide con (1..5).\r\n"},
      {"Numerico(Entero)", 3, {}, {}, {}, "   ",
       "los datos del concepto 'Campo 1' debe ser de tipo Numerico(Entero) y no coincide con (1..3).\r\n"},
      {"Numerico(Entero Largo)", 10, {}, {}, {}, "2147483647", ""},
      {"Numerico(Entero Largo)", 10, {}, {}, {}, "2147483648",
       "los datos del concepto 'Campo 1' debe ser de tipo Numerico(Entero Largo) y no coincide con (1..10).\r\n"},
      {"Numerico(Doble)", 16, {}, {}, {}, "9999999999999.99", ""},
      {"Numerico(Doble)", 16, {}, {}, {}, "9999999999999,99", ""},
      {"Numerico(Doble)", 16, {}, {}, {}, "9999999999999,999",
       QString::fromUtf8("los datos del concepto 'Campo 1' superan el valor máximo permitido.")},
      {"Texto", 2, {}, {}, {}, "abc",
       "los datos del concepto 'Campo 1' deben tener una longitud de 2 caracteres, y no coincide con (1..3).\r\n"},
      {QString::fromUtf8("Número"), 3, {}, {}, {}, "1a2",
       QString::fromUtf8("los datos del concepto 'Campo 1' debe ser un número de longitud 3 y no coincide con (1..3).\r\n")},
      {"Booleano", 5, {}, {}, {}, " si  ", ""},
      {"Booleano", 5, {}, {}, {}, "quiza", QString::fromUtf8("los datos del concepto 'Campo 1' deben ser booleano ('0' ó '1')\r\n")},
      {"Fecha", 10, {}, {}, {}, "31-12-2005", ""},
      {"Fecha", 10, {}, {}, {}, "31/02/2005",
       QString::fromUtf8("los datos del concepto 'Campo 1' deben ser fecha ('dd/mm/aaaa' ó 'dd/mm/aa' ó 'dd-mm-aaaa' ó 'dd-mm-aa')\r\n")},
      {"CUIT", 13, {}, {}, {}, "20-12345678-6", ""},
      {"CUIT", 12, {}, {}, {}, "201234567860",
       QString::fromUtf8("los datos del concepto 'Campo 1' deben ser CUIT ('99-99999999-9' ó '99 99999999 9' ó '99999999999')\r\n")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE((c.tipo + " [" + c.texto + "]").toStdString());
    Formato({{c.tipo, c.longitud, 1, c.texto.size(), c.indice, c.mi, c.ma}});
    frmImporta& w = Importar(Archivo("M37_t.txt", {c.texto}));
    if (c.mensaje.isEmpty()) {
      EXPECT_FALSE(w.Log().contains("Error en linea")) << w.Log().toStdString();
    } else {
      EXPECT_TRUE(w.Log().contains(p + c.mensaje)) << w.Log().toStdString();
      EXPECT_TRUE(w.Log().contains("ha fracasado"));
    }
    forms::ServicioDialogos::Limpiar();
    QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
  }
  // A type the program does not know: a box for every line, not an error.
  Formato({{"Moneda", 2, 1, 2, {}, {}, {}}});
  frmImporta& w = Importar(Archivo("M37_m.txt", {"12", "34"}), 2);
  const QStringList t = Cuadros();
  ASSERT_GE(t.size(), 2);
  EXPECT_EQ(t[0], "SE DEBE ACTUALIZAR EL CODIGO FUENTE PARA QUE ACEPTE EL TIPO DE DATOS Moneda");
  EXPECT_EQ(t[1], t[0]);
  EXPECT_FALSE(w.Log().contains("Error en linea"));
}

// An accepted file: one row a line, the columns of the Part's table, the box,
// the result block.
TEST_F(Importa, CargaCorrecta) {
  QStringList lineas = Lineas(2, [](Parcela& p, int i) {
    if (i == 2) {
      p.baldio = " ";
      p.dom = " ";
      p.sup = "12.5";
      p.chaL = "c";
    }
  });
  frmImporta& w = Importar(Archivo("M37_ok.txt", lineas), 1);
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Importación Correcta\rCantidad de Lineas Leidas:  2")});
  ASSERT_EQ(Filas("Cuit=20123456786 AND det_Nro=37"), 2);
  auto rs = vgo_Base->AbrirRecordset("SELECT * FROM AuditoriaDetalle ORDER BY det_Pda", db::dbOpenSnapshot);
  EXPECT_EQ(rs->Value("det_Pdo").toInt(), 45);
  EXPECT_EQ(rs->Value("det_MzaL").toString(), "B");  // capitals
  EXPECT_EQ(rs->Value("det_ParL").toString(), "a");  // as written
  EXPECT_DOUBLE_EQ(rs->Value("det_SupTerr").toDouble(), 250.5);
  EXPECT_EQ(rs->Value("det_Carac").toInt(), 5);
  EXPECT_EQ(rs->Value("det_RelBaldio").toString(), "S");
  EXPECT_EQ(rs->Value("det_RelDom").toString(), "S");
  EXPECT_FALSE(rs->Value("det_Cargado").toBool());
  EXPECT_FALSE(rs->Value("FechaImportacion").isNull());
  rs->MoveNext();
  EXPECT_DOUBLE_EQ(rs->Value("det_SupTerr").toDouble(), 12.5);  // a lone point is the decimal mark
  EXPECT_EQ(rs->Value("det_ChaL").toString(), "C");
  EXPECT_EQ(rs->Value("det_RelBaldio").toString(), "N");
  rs->Close();
  const QString log = w.Log();
  EXPECT_TRUE(log.startsWith(QString::fromUtf8("- Día: "))) << log.toStdString();
  EXPECT_TRUE(log.contains(" ha sido exitosa.\r\n -                      Se han importado 2 de 2 registro(s).\r\n\r\n"));
  EXPECT_TRUE(log.endsWith("- - - - - - - - - - - - -   FIN   - - - - - - - - - - - - -"));
  EXPECT_TRUE(w.Buscar("cmdResulGra")->isVisible());
  EXPECT_EQ(Incon(), "");
  // The staging table is left empty.
  auto st = vgo_Base->AbrirRecordset("SELECT count(*) FROM Importacion", db::dbOpenSnapshot);
  EXPECT_EQ(st->Value(0).toInt(), 0);
  st->Close();
  // Saving the log writes its text as it stands.
  guion->Archivo(dir.filePath("log.txt"));
  QTest::mouseClick(w.Ctl<QPushButton>("cmdResulGra"), Qt::LeftButton);
  QFile f(dir.filePath("log.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(exchange::DeCp1252(f.readAll()), log);
  // Salir goes back to the selection with an empty log; a second import of the
  // same file adds nothing and is reported as imported before.
  QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
  EXPECT_TRUE(w.Log().isEmpty());
  EXPECT_TRUE(w.Buscar("cmdImportar")->isVisible());
  Importar(dir.filePath("M37_ok.txt"));
  EXPECT_EQ(Filas(), 2);
  EXPECT_TRUE(w.Log().contains(QString::fromUtf8(
      "Error: Ya fué Importado anteriormente el archivo seleccionado o algunas de sus líneas")));
  EXPECT_TRUE(w.Log().contains("ha fracasado"));
  EXPECT_TRUE(Cuadros().isEmpty());
}

TEST_F(Importa, LineasRechazadasPorLaCarga) {
  // Points in the section of lines 3 and 5: two messages, two quoted lines,
  // nothing imported, the lines after a bad one still checked.
  QStringList l = Lineas(6, [](Parcela& p, int i) {
    if (i == 3 || i == 5) p.secc = "A.";
  });
  frmImporta& w = Importar(Archivo("M37_p.txt", l));
  const QString motivo = QString::fromUtf8(
      " - El separador decimal debe ser la coma, o hay algun punto en el archivo de importación");
  EXPECT_TRUE(w.Log().contains("Error en reg. 3" + motivo + "\r\nError en reg. 5" + motivo + "\r\n"))
      << w.Log().toStdString();
  EXPECT_EQ(Incon(), "\"Error en reg. 3" + motivo + "\"\r\n\"Error en reg. 5" + motivo + "\"\r\n");
  EXPECT_EQ(Filas(), 0);
  EXPECT_TRUE(w.Log().contains("ha fracasado"));
  QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);

  // A number field the layout lets through as text.
  vgo_BaseSistema->Ejecutar("UPDATE importacion SET tipo='Texto' WHERE orden=5");
  Parcela raro;
  QString t = raro.Texto();
  t.replace(13, 3, "x1 ");
  Importar(Archivo("M37_n.txt", {t}));
  EXPECT_TRUE(w.Log().contains(QString::fromUtf8("Error en reg. 1 - Existe un Campo que no es Numérico")))
      << w.Log().toStdString();
  QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);

  // A line of 61 characters that a widened layout lets through: refused for its length.
  vgo_BaseSistema->Ejecutar("UPDATE importacion SET tipo='Número' WHERE orden=5");
  vgo_BaseSistema->Ejecutar("UPDATE importacion SET longitud=2, hasta=61 WHERE orden=18");
  vgo_BaseSistema->Ejecutar("INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (3, 'I ', 'x')");
  Importar(Archivo("M37_61.txt", {Parcela().Texto() + " "}));
  EXPECT_TRUE(w.Log().contains("Error en reg. 1 - Longitud de registro Erronea\r\n")) << w.Log().toStdString();
  EXPECT_EQ(Incon(), "\"Error en reg. 1 - Longitud de registro Erronea\"\r\n");
  EXPECT_EQ(Filas(), 0);
}

TEST_F(Importa, DuplicadosYFilasYaCargadas) {
  // Two lines of one partido and partida (other parcela): duplicates.
  QStringList l = Lineas(2, [](Parcela& p, int i) {
    p.pda = 5000;
    p.parN = i;
  });
  frmImporta& w = Importar(Archivo("M37_d.txt", l));
  EXPECT_TRUE(w.Log().contains(QString::fromUtf8("Error: Línea duplicada en el archivo de importación")));
  EXPECT_EQ(Filas(), 0);
  EXPECT_EQ(w.StatusBar1()->PanelText(1), QString::fromUtf8("Ultima importación cancelada"));
  QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
  // One line repeating a stored row: nothing of the file is added.
  Importar(Archivo("M37_a.txt", Lineas(1)), 1);
  ASSERT_EQ(Filas(), 1);
  Cuadros();
  QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
  Importar(Archivo("M37_b.txt", Lineas(3)));
  EXPECT_EQ(Filas(), 1);
  EXPECT_TRUE(w.Log().contains(QString::fromUtf8("Error: Ya fué Importado anteriormente")));
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
}

TEST_F(Importa, CientoCincuentaLineasUnSelloYSuperficiesConDecimales) {
  Importar(Archivo("M37_150.txt", Lineas(150, [](Parcela& p, int i) {
             if (i == 7) p.sup = "12,6";
           })),
           1);
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Importación Correcta\rCantidad de Lineas Leidas:  150")});
  EXPECT_EQ(Filas(), 150);
  auto rs = vgo_Base->AbrirRecordset("SELECT count(*) FROM (SELECT DISTINCT FechaImportacion FROM AuditoriaDetalle)",
                                     db::dbOpenSnapshot);
  EXPECT_EQ(rs->Value(0).toInt(), 1);
  rs->Close();
  auto s = vgo_Base->AbrirRecordset("SELECT det_SupTerr FROM AuditoriaDetalle WHERE det_Pda=1007", db::dbOpenSnapshot);
  EXPECT_DOUBLE_EQ(s->Value(0).toDouble(), 12.6);
  s->Close();
}

// The whole import under an Argentine desktop (the toolkit's locale, decimal
// comma in the C library) as under C: the same rows with the same amounts, the
// same log but for its day and hour, the same inconsistency file byte for byte.
TEST_F(Importa, BajoUnIdiomaDeComaDecimalLoMismoQueEnC) {
  struct Corrida {
    QString filas, log;
    QByteArray incon;
  };
  const QStringList buenas = Lineas(5, [](Parcela& p, int i) {
    const char* sup[] = {"0000250,50", "12.5", "12,6", "0,125", "1234567,89"};
    p.sup = QString::fromLatin1(sup[i - 1]);
  });
  const QStringList malas = Lineas(3, [](Parcela& p, int i) {
    p.pda = 2000 + i;
    if (i != 2) p.secc = "A.";
    p.sup = i == 2 ? "0,5" : "10,25";
  });
  auto importar = [&] {
    Corrida c;
    vgo_Base->Ejecutar("DELETE FROM AuditoriaDetalle");
    frmImporta& w = Importar(Archivo("M37_n.txt", buenas), 1);
    Cuadros();
    auto rs = vgo_Base->AbrirRecordset("SELECT * FROM AuditoriaDetalle ORDER BY det_Pda", db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
      for (int i = 0; i < rs->FieldCount(); ++i)
        if (rs->Field(i).Name != "FechaImportacion") c.filas += rs->Value(i).toString() + "|";
      c.filas += "\n";
    }
    rs->Close();
    QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
    Importar(Archivo("M37_m.txt", malas));
    Cuadros();
    for (const QString& l : w.Log().split("\r\n"))
      if (!l.contains(QString::fromUtf8("Día")) && !l.contains("Hora")) c.log += l + "\r\n";
    QFile f(dir.filePath("InconImport.txt"));
    c.incon = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin archivo)");
    QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
    return c;
  };
  Corrida enC;
  {
    kvx::prueba::NumerosEnC c;  // a C run, also where the tests run under an Argentine LANG
    enC = importar();
  }
  EXPECT_TRUE(enC.filas.contains("|250.5|")) << enC.filas.toStdString();
  EXPECT_TRUE(enC.filas.contains("|1234567.89|")) << enC.filas.toStdString();
  Corrida enAR;
  {
    kvx::prueba::IdiomaArgentino idioma;
    ASSERT_TRUE(idioma.Puesto()) << "sin el idioma es_AR.UTF-8 (scripts/setup.sh lo genera)";
    enAR = importar();
  }
  EXPECT_EQ(enAR.filas, enC.filas);
  EXPECT_EQ(enAR.log, enC.log);
  EXPECT_TRUE(enAR.incon == enC.incon) << enAR.incon.toStdString() << "\n--\n" << enC.incon.toStdString();
  EXPECT_FALSE(enC.incon.isEmpty());
}


// The result view is painted once at the click, before the passes; the
// passes serve the window's events again only the usual interval after that
// paint and after each other, not at their first yields, where the bar would
// be painted again with next to nothing changed.
TEST_F(Importa, LaBarraNoSePintaDosVecesSeguidasAlEmpezar) {
  // Each paint with the yield it came in: one serving may paint the bar more
  // than once, and two servings come the interval apart.
  struct Pintadas : QObject {
    QElapsedTimer reloj;
    long cesiones = 0;
    std::vector<std::pair<qint64, long>> momentos;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) momentos.emplace_back(reloj.nsecsElapsed(), cesiones);
      return false;
    }
    std::string Texto() const {
      std::string t;
      for (const auto& [ns, cesion] : momentos) t += std::to_string(ns / 1000000) + " ms (yield " + std::to_string(cesion) + ") ";
      return t;
    }
  };
  frmImporta& w = Ventana();
  QCoreApplication::processEvents();
  int numero = 0;
  for (const int lineas : {150, 50000}) {
    SCOPED_TRACE(lineas);
    const QString ruta = Archivo(QStringLiteral("M37_pintadas%1.txt").arg(++numero), Lineas(lineas));
    Pintadas pintadas;
    frmImporta::AlCeder([&](frmImporta&) { ++pintadas.cesiones; });
    w.barraProg()->installEventFilter(&pintadas);
    guion->Archivo(ruta).Responder(forms::vbOK);
    pintadas.reloj.start();
    QTest::mouseClick(w.Ctl<QPushButton>("cmdImportar"), Qt::LeftButton);
    w.barraProg()->removeEventFilter(&pintadas);
    frmImporta::AlCeder({});
    EXPECT_EQ(Filas(), lineas);
    // the view, painted at the click before any yield
    ASSERT_FALSE(pintadas.momentos.empty());
    EXPECT_EQ(pintadas.momentos.front().second, 0) << pintadas.Texto();
    qint64 antes = pintadas.momentos.front().first;
    long cesionAntes = pintadas.momentos.front().second;
    for (size_t i = 1; i < pintadas.momentos.size(); ++i) {
      const auto [momento, cesion] = pintadas.momentos[i];
      if (cesion == cesionAntes) continue;  // the same serving
      EXPECT_GE(momento - antes, 39'000'000) << "paint " << i << " of " << pintadas.Texto();
      antes = momento;
      cesionAntes = cesion;
    }
    w.cmdSalir_Click();
    QCoreApplication::processEvents();
    vgo_Base->Ejecutar("DELETE FROM AuditoriaDetalle");
  }
}

TEST_F(Importa, ArchivoVacioNoLlegaALaCarga) {
  frmImporta& w = Importar(Archivo("M37_e.txt", {}));
  EXPECT_TRUE(w.Log().contains("Error verificando datos: "));
  EXPECT_TRUE(w.Log().contains("ha fracasado"));
  EXPECT_EQ(Filas(), 0);
}

// A characteristic of two digits, with a test layout that lets it through the
// verification, is staged as the whole number it is.
TEST_F(Importa, CaracteristicaDeDosCifras) {
  // Parcela letter 44..46, surface 47..56, characteristic 57..58, then the two marks.
  vgo_BaseSistema->Ejecutar("UPDATE importacion SET longitud=3, desde=44, hasta=46 WHERE orden=14");
  vgo_BaseSistema->Ejecutar("UPDATE importacion SET desde=47, hasta=56 WHERE orden=15");
  vgo_BaseSistema->Ejecutar("UPDATE importacion SET longitud=2, desde=57, hasta=58, esindice=Null, valorMa=99 "
                            "WHERE orden=16");
  Parcela p;
  p.parL = "a";
  QString l = p.Texto();
  // Rebuild the tail: letter (3), surface (10), characteristic "10", baldío, domicilio.
  l = l.left(43) + QString("a").leftJustified(3) + QString("0000250,50") + "10" + "B" + "I";
  ASSERT_EQ(l.size(), 60);
  frmImporta& w = Importar(Archivo("M37_c.txt", {l}), 1);
  EXPECT_EQ(Filas(), 1) << w.Log().toStdString();
  auto rs = vgo_Base->AbrirRecordset("SELECT det_Carac FROM AuditoriaDetalle", db::dbOpenSnapshot);
  EXPECT_EQ(rs->Value(0).toInt(), 10);
  rs->Close();
}

// ESC at a yield: in the first pass, while the load reads, and after the
// insert (an earlier load's rows stay); the bar's values stay in range.
// The peak of this process's resident memory, in bytes, since the last reset.
qint64 PicoDeMemoria() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
  return -1;
}
// The peak set back to what the process holds now.
bool ReiniciarPico() {
  QFile f("/proc/self/clear_refs");
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// A message file the import left beside the program: how many messages it
// holds (lines holding "Error en reg. ") and its last line.
struct Mensajes {
  qint64 n = 0, tamano = -1;
  QString ultima;
};
Mensajes LeerMensajes(const QString& ruta) {
  Mensajes m;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return m;
  m.tamano = f.size();
  while (!f.atEnd()) {
    const QByteArray l = f.readLine();
    m.n += l.contains("Error en reg. ");
    m.ultima = exchange::DeCp1252(l).trimmed();
  }
  return m;
}

// A file of lines that every verification passes and the load refuses: a
// point in the section.
qint64 ArchivoDeLineasMalas(const QString& ruta, qint64 tamano) {
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly)) return -1;
  Parcela p;
  p.secc = "A.";
  qint64 lineas = 0;
  for (; f.size() < tamano; ++lineas) {
    p.pda = int(lineas % 900000) + 1;
    f.write(exchange::ACp1252(p.Texto() + kCrLf));
  }
  return lineas;
}

// A file of 32 MB whose every line the load refuses: its messages are kept
// neither in memory nor whole on the disk. The box shows the count and the
// first ones and says how many each file beside the program holds; each holds
// that many, then the count of the rest, within its bound; the saved result
// holds what the file holds. A file larger than any survey is refused before
// it is read.
TEST_F(Importa, UnArchivoDeLineasMalasCuestaLoQueGuarda) {
  const QString ruta = dir.filePath("M37_malo.txt");
  const qint64 lineas = ArchivoDeLineasMalas(ruta, 32LL * 1024 * 1024);
  ASSERT_GT(lineas, 0);
  const qint64 tamano = QFileInfo(ruta).size();
  const bool medible = ReiniciarPico();
  const qint64 antes = PicoDeMemoria();
  frmImporta& w = Importar(ruta);
  const qint64 pico = PicoDeMemoria();
  EXPECT_EQ(Filas(), 0);
  EXPECT_TRUE(w.Log().contains("ha fracasado"));
  if (medible && antes > 0) {
    // the file's lines, held for the passes, and no message
    EXPECT_LT(pico - antes, 4 * tamano) << "peak " << pico / 1048576 << " MB";
  }
  // The box: the first messages, the count, what each file holds.
  const QString caja = w.Ctl<forms::TextoEnriquecido>("rchTB")->Text();
  EXPECT_LT(caja.size(), 64 * 1024);
  EXPECT_EQ(w.Log().count("Error en reg. "), frmImporta::kMensajesMostrados);
  const QString carpeta = QDir::toNativeSeparators(dir.path());
  const Mensajes resultado = LeerMensajes(dir.filePath("ResultadoImport.txt"));
  const Mensajes incon = LeerMensajes(dir.filePath("InconImport.txt"));
  const auto n = [](qint64 v) { return format::NumeroPantalla(double(v), 0, true); };
  EXPECT_TRUE(w.Log().contains("(Se muestran los primeros 200 de " + n(lineas) + " mensajes; el archivo " + carpeta +
                               "/ResultadoImport.txt guarda los primeros " + n(resultado.n) +
                               ", para dejar espacio en el disco, y el archivo " + carpeta +
                               "/InconImport.txt guarda los primeros " + n(incon.n) +
                               " errores de registro, para dejar espacio en el disco.)"))
      << w.Log().left(600).toStdString();
  // Each file within its bound, its messages the first ones, and the count of the rest.
  EXPECT_LE(resultado.tamano, audit::ArchivoLateral::kTope);
  EXPECT_LE(incon.tamano, audit::ArchivoLateral::kTope);
  EXPECT_GT(resultado.n, frmImporta::kMensajesMostrados);
  EXPECT_GT(incon.n, 0);
  EXPECT_EQ(resultado.ultima, QString::fromUtf8("(Y ") + n(lineas - resultado.n) +
                                  QString::fromUtf8(" mensajes más, que este archivo no guarda para dejar espacio en el disco.)"));
  EXPECT_EQ(incon.ultima, QString::fromUtf8("\"(Y ") + n(lineas - incon.n) +
                              QString::fromUtf8(" errores de registro más, que este archivo no guarda para dejar espacio en "
                                                "el disco.)\""));
  EXPECT_EQ(Incon().section(kCrLf, 0, 0), "\"Error en reg. 1 - El separador decimal debe ser la coma, o hay algun punto "
                                          "en el archivo de importación\"");
  // "Guardar resultados" writes, between the block and the end, what the file holds.
  const QString guardado = dir.filePath("resultado.txt");
  guion->Archivo(guardado);
  QTest::mouseClick(w.Ctl<QPushButton>("cmdResulGra"), Qt::LeftButton);
  {
    QFile f(guardado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    qint64 m = 0;
    QByteArray ultima;
    bool resto = false;
    while (!f.atEnd()) {
      const QByteArray l = f.readLine();
      m += l.contains("Error en reg. ");
      resto = resto || exchange::DeCp1252(l).trimmed() == resultado.ultima;
      ultima = l;
    }
    EXPECT_EQ(m, resultado.n);
    EXPECT_TRUE(resto);
    EXPECT_TRUE(ultima.contains("FIN")) << ultima.toStdString();
  }
  QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);

  // Past 50 MB: refused before anything is read.
  QFile::resize(ruta, 51LL * 1024 * 1024);
  Importar(ruta, 1);
  const QStringList t = Cuadros();
  ASSERT_EQ(t.size(), 1);
  EXPECT_TRUE(t[0].startsWith("El archivo M37_malo.txt ocupa 51,0 MB")) << t[0].toStdString();
  EXPECT_TRUE(w.Buscar("cmdImportar")->isVisible());
}

// A file of refused lines that cannot be written (/dev/full answers every
// write as a full disk does) is not said to hold them: the box says that it
// could not be written and why, with few messages and with many.
TEST_F(Importa, UnArchivoDeMensajesQueNoSeEscribeSeDiceAsi) {
  const QString carpeta = QDir::toNativeSeparators(dir.path());
  const QString incon = carpeta + "/InconImport.txt no se pudo escribir (no hay espacio suficiente en el disco)";
  struct Caso {
    int lineas;
    QString nota;
  } casos[] = {
      {3, "(El archivo " + incon + QString::fromUtf8("; todos se muestran aquí.)")},
      {250, QString::fromUtf8("(Se muestran los primeros 200 de 250 mensajes; están todos en el archivo ") + carpeta +
                "/ResultadoImport.txt, y el archivo " + incon + ".)"},
  };
  ASSERT_TRUE(QFile::link("/dev/full", dir.filePath("InconImport.txt")));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lineas);
    const QString ruta = dir.filePath("M37_lleno.txt");
    QFile::remove(ruta);
    ArchivoDeLineasMalas(ruta, qint64(c.lineas) * 62 - 1);
    frmImporta& w = Importar(ruta);
    EXPECT_EQ(Filas(), 0);
    EXPECT_TRUE(w.Log().contains(c.nota)) << w.Log().left(600).toStdString();
    EXPECT_EQ(w.Log().count("Error en reg. "), std::min(c.lineas, 200));
    QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
  }
}

// The free bytes of a folder's file system.
qint64 Libre(const QString& carpeta) {
  struct statvfs s {};
  if (::statvfs(QFile::encodeName(carpeta).constData(), &s) != 0) return -1;
  return qint64(s.f_bavail) * qint64(s.f_frsize);
}
// A file that fills the folder's disk until `libre` bytes are left.
bool Rellenar(const QString& ruta, qint64 libre) {
  QFile f(ruta);
  if (!f.open(QIODevice::Append | QIODevice::Unbuffered)) return false;
  const QByteArray bloque(64 * 1024, 'x');
  for (qint64 falta = Libre(QFileInfo(ruta).absolutePath()) - libre; falta > 0; falta -= bloque.size())
    if (f.write(bloque.left(int(std::min<qint64>(falta, bloque.size())))) <= 0) return false;
  return true;
}

// Run only by the test below, in a mount space of its own: the program
// folder on a small disk of its own, nearly full, and a survey file of 8 MB
// of refused lines, whose messages would take three times its size.
TEST_F(Importa, DISABLED_EnUnDiscoCasiLleno) {
  const QString programa = dir.filePath("programa");
  ASSERT_TRUE(QDir().mkpath(programa));
  ASSERT_EQ(::mount("kvx", QFile::encodeName(programa).constData(), "tmpfs", 0, "size=40m"), 0) << errno;
  std::cout << "montado" << std::endl;
  vgo_Base.reset();
  EstablecerCarpetaPrograma(programa);
  ASSERT_TRUE(schema::fgb_CrearMdb(programa + "/KVX.mdb"));
  vgo_Base = std::make_unique<db::CBaseDatos>();
  vgo_Base->Abrir(programa + "/KVX.mdb");
  vgo_Base->Ejecutar("INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip) VALUES (?, 37, 'Manzana 37')", {kCuit});
  const QString malo = dir.filePath("M37_malo.txt");
  const qint64 lineas = ArchivoDeLineasMalas(malo, 8LL * 1024 * 1024);
  const auto n = [](qint64 v) { return format::NumeroPantalla(double(v), 0, true); };
  const QString carpeta = QDir::toNativeSeparators(programa);
  const qint64 mb = 1024 * 1024;
  int pda = 500000;
  struct Caso {
    qint64 libre;
    bool guardan;  // the files hold messages, or none for the room
  } casos[] = {{20 * mb, true}, {17 * mb, true}, {8 * mb, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.libre / mb);
    ASSERT_TRUE(Rellenar(programa + "/relleno", c.libre));
    frmImporta& w = Importar(malo);
    EXPECT_TRUE(w.Log().contains("ha fracasado"));
    const Mensajes resultado = LeerMensajes(programa + "/ResultadoImport.txt");
    const Mensajes incon = LeerMensajes(programa + "/InconImport.txt");
    // Bounded, and the folder keeps its room when it had it: both files
    // together leave the reserve (with 17 MB free, each alone would have
    // taken 1 MB); a folder below it loses only the two closing lines.
    EXPECT_LE(resultado.tamano, audit::ArchivoLateral::kTope);
    EXPECT_LE(incon.tamano, audit::ArchivoLateral::kTope);
    const qint64 reserva = audit::ArchivoLateral::kReserva;
    EXPECT_GE(Libre(programa), c.libre >= reserva ? reserva : c.libre - 64 * 1024);
    // The box says what each holds.
    const QString nota =
        c.guardan ? "(Se muestran los primeros 200 de " + n(lineas) + " mensajes; el archivo " + carpeta +
                        "/ResultadoImport.txt guarda los primeros " + n(resultado.n) +
                        ", para dejar espacio en el disco, y el archivo " + carpeta + "/InconImport.txt guarda los primeros " +
                        n(incon.n) + " errores de registro, para dejar espacio en el disco.)"
                  : "(Se muestran los primeros 200 de " + n(lineas) + " mensajes; el archivo " + carpeta +
                        "/ResultadoImport.txt no guarda ninguno, para dejar espacio en el disco, y el archivo " + carpeta +
                        QString::fromUtf8("/InconImport.txt no guarda ningún error de registro, para dejar espacio en el "
                                          "disco.)");
    EXPECT_TRUE(w.Log().contains(nota)) << w.Log().left(700).toStdString();
    EXPECT_EQ(resultado.n > 0, c.guardan);
    EXPECT_EQ(incon.n > 0, c.guardan);
    EXPECT_TRUE(resultado.ultima.contains(n(lineas - resultado.n) + QString::fromUtf8(" mensajes"))) << resultado.ultima.toStdString();
    QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
    // The next save, with the files in place: the survey's description, as a
    // window saves it, and a sound file loaded into the survey.
    const QString descripcion = "Manzana 37, " + QString::number(c.libre / mb);
    EXPECT_TRUE(EnTransaccion([&] {
      vgo_Base->Ejecutar("UPDATE Auditoria SET aud_Descrip=? WHERE Cuit=? AND aud_Nro=37", {descripcion, kCuit});
    }));
    EXPECT_EQ(Cuadros(), QStringList{});
    auto rs = vgo_Base->AbrirRecordset("SELECT aud_Descrip FROM Auditoria WHERE aud_Nro=37", db::dbOpenSnapshot);
    EXPECT_EQ(rs->Value(0).toString(), descripcion);
    rs->Close();
    const long antes = Filas();
    Importar(Archivo("M37_bien.txt", Lineas(100, [&](Parcela& p, int) { p.pda = ++pda; })), 1);
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Importación Correcta\rCantidad de Lineas Leidas:  100")});
    EXPECT_EQ(Filas(), antes + 100);
    QTest::mouseClick(w.Ctl<QPushButton>("cmdSalir"), Qt::LeftButton);
  }
  // A disk filled by someone else while a message file is open: the file
  // keeps its whole messages only, and says how many and why.
  QFile::remove(programa + "/relleno");
  {
    audit::ArchivoLateral a(programa + "/Mensajes.txt", {});
    const QByteArray m = "Error en reg. 1 - un mensaje de prueba\r\n";
    for (int i = 0; i < 100; ++i) a.Agregar(m);
    ASSERT_TRUE(Rellenar(programa + "/relleno", 0));
    for (int i = 0; i < 100000 && a.Numero() == 0; ++i) a.Agregar(m);
    a.Agregar(m);
    a.Cerrar();
    EXPECT_EQ(a.Numero(), ENOSPC);
    EXPECT_GE(a.Guardados(), 100);
    EXPECT_GT(a.Omitidos(), 0);
    EXPECT_EQ(QFileInfo(programa + "/Mensajes.txt").size(), a.Guardados() * m.size());
  }
  forms::Descargar<frmImporta>();
  vgo_Base.reset();
  ::umount2(QFile::encodeName(programa).constData(), MNT_DETACH);  // the folder is removed as usual
}

// A survey file of refused lines on a nearly full program folder: the files
// it leaves there are bounded and say what they hold, and the user's next
// save still finds room.
TEST(ImportaEnDisco, UnDiscoCasiLlenoGuardaLoQueCabeYDejaGuardar) {
  const QString unshare = QStandardPaths::findExecutable("unshare");
  if (unshare.isEmpty()) GTEST_SKIP() << "no unshare to give the test a disk of its own";
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(unshare, {"--user", "--map-root-user", "--mount", QCoreApplication::applicationFilePath(),
                    "--gtest_also_run_disabled_tests", "--gtest_filter=Importa.DISABLED_EnUnDiscoCasiLleno"});
  ASSERT_TRUE(p.waitForFinished(600000));
  const QString salida = QString::fromUtf8(p.readAll());
  if (!salida.contains("montado")) GTEST_SKIP() << "this system gives no mount space of its own: " << salida.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
  EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
}

TEST_F(Importa, EscEnUnaPausa) {
  struct Caso {
    const char* nombre;
    std::function<bool(frmImporta&)> cuando;
    long filas;
  };
  int pausas = 0;
  // A first load whose rows must survive the cancellations.
  vgo_Base->Ejecutar(
      "INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_Pdo, det_Pda, det_SupTerr, det_SupRel, FechaImportacion) "
      "VALUES (?, 37, 1, 1, 0, 0, #01/01/2020#)",
      {kCuit});
  const Caso casos[] = {
      {"primera pasada", [](frmImporta& w) { return w.Ctl<QLabel>("lblEstado")->text().startsWith("Leyendo"); }, 1},
      {"lectura de la carga",
       [&](frmImporta& w) {
         return w.Ctl<QLabel>("lblEstado")->text().startsWith("Leyendo") && ++pausas > 4;
       },
       1},
      {"después de insertar",
       [](frmImporta& w) { return w.Ctl<QLabel>("lblEstado")->text() == QString("Verificando carga..."); }, 1},
  };
  bool enCarga = false;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    pausas = 0;
    enCarga = false;
    bool enviado = false;
    std::vector<int> valores;
    frmImporta::AlCeder([&](frmImporta& w) {
      valores.push_back(w.barraProg()->Value());
      EXPECT_GE(w.barraProg()->Value(), w.barraProg()->Min());
      EXPECT_LE(w.barraProg()->Value(), w.barraProg()->Max());
      if (w.Ctl<QLabel>("lblEstado")->text().startsWith("Verificando tipos")) enCarga = true;
      if (!enviado && (std::string(c.nombre) == "primera pasada" || enCarga) && c.cuando(w)) {
        enviado = true;
        QTest::keyClick(&w, Qt::Key_Escape);
      }
    });
    // "Proceso cancelado" is asked in the load only.
    frmImporta& w = Importar(Archivo("M37_esc.txt", Lineas(6)), std::string(c.nombre) != "primera pasada" ? 1 : 0);
    frmImporta::AlCeder({});
    EXPECT_TRUE(enviado);
    EXPECT_EQ(Filas(), c.filas);
    EXPECT_TRUE(w.Log().contains("ha sido cancelada por el usuario.")) << w.Log().toStdString();
    EXPECT_EQ(w.StatusBar1()->PanelText(1), QString::fromUtf8("Ultima importación cancelada"));
    EXPECT_FALSE(w.Buscar("lblEstado")->isVisible());
    EXPECT_TRUE(w.Buscar("cmdSalir")->isEnabled());
    EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
    EXPECT_FALSE(valores.empty());
    const QStringList t = Cuadros();
    if (std::string(c.nombre) != "primera pasada") EXPECT_EQ(t, QStringList{"Proceso cancelado"});
    else EXPECT_TRUE(t.isEmpty());
    // ESC in the result view goes back to the selection; in the selection it closes.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.Buscar("cmdImportar")->isVisible());
  }
  frmImporta& w = Ventana();
  QTest::keyClick(&w, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(forms::EstaCargada<frmImporta>());
}

}  // namespace
