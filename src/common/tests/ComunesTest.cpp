/*
 * Checks the common helpers for texts, validations, window placement, the folder choice and the
 * procedure tables, mostly by running small tables of cases through them. Where a helper shows a
 * box, a GuionDialogos holds the answers prepared beforehand and records what was shown, so the
 * test can compare texts and count boxes. The helpers read and write program globals such as
 * vgo_Base, vgb_Borrando and vgs_SepDecimal, so a test that changes a base or the separator puts
 * it back for the tests after it.
 */
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "Base.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/FrmRuta.h"
#include "platform/forms/ServicioDialogos.h"

using namespace kvx;
using forms::GuionDialogos;

namespace {

// Makes the failure handler the dialog scripts take. ADD_FAILURE marks the test as failed but lets
// it run on, so later checks still report.
auto Falla() {
  return [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
}

// The width is a minimum: 12345 at width 3 is not cut, and 7 at width 0 stays as it is. Outer
// blanks do not count towards it, so " 4" at width 3 gives 004, and letters are padded like
// digits.
TEST(Textos, CompletarCerosYVal) {
  struct Caso { const char* texto; long ancho; const char* esperado; };
  const Caso casos[] = {
      {"4", 3, "004"},        {" 4", 3, "004"},   {"12", 2, "12"},  {"12345", 3, "12345"},
      {"", 2, "00"},          {"7", 0, "7"},      {"ab", 5, "000ab"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(fgs_CompletarCeros(QString::fromUtf8(c.texto), c.ancho), QString::fromUtf8(c.esperado)) << c.texto;

  // Blanks between digits are skipped, reading stops at the first character that cannot continue
  // the number, and text without a leading number gives 0. An exponent is read too: 1e2 is 100.
  struct CasoVal { const char* texto; double valor; };
  const CasoVal vals[] = {{"123", 123}, {" 1 2 3", 123}, {"12abc", 12}, {"abc", 0}, {"-4.5x", -4.5},
                          {"", 0},      {"007", 7},      {"1e2", 100}};
  for (const CasoVal& c : vals) EXPECT_DOUBLE_EQ(fgd_Val(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

// Only the first comma changes, so 1,2,3 becomes 1.2,3. Both functions return the text and also
// rewrite their argument, which is why each gets a fresh QVariant.
TEST(Textos, ComaPorPuntoCambiaElArgumentoYAvisaElNulo) {
  struct Caso { const char* texto; const char* esperado; };
  const Caso casos[] = {{"12,5", "12.5"}, {"1,2,3", "1.2,3"}, {"7", "7"}, {"", ""}, {"0,25", "0.25"}};
  for (const Caso& c : casos) {
    QVariant v = QString::fromUtf8(c.texto);
    EXPECT_EQ(Cambiar_Coma_por_Punto(v), QString::fromUtf8(c.esperado));
    EXPECT_EQ(v.toString(), QString::fromUtf8(c.esperado));
    QVariant w = QString::fromUtf8(c.texto);
    EXPECT_EQ(Coma_por_Punto(w), QString::fromUtf8(c.esperado));
    EXPECT_EQ(w.toString(), QString::fromUtf8(c.esperado));
  }
  // A null argument gives an empty text and one error box naming the function called, hence one
  // prepared answer for each of the two calls.
  GuionDialogos guion(Falla());
  guion.Responder(forms::vbOK).Responder(forms::vbOK);
  QVariant nulo;
  EXPECT_EQ(Cambiar_Coma_por_Punto(nulo), QString());
  QVariant nulo2;
  EXPECT_EQ(Coma_por_Punto(nulo2), QString());
  ASSERT_EQ(guion.Mostrados().size(), 2u);
  EXPECT_EQ(guion.Mostrados()[0].texto,
            QStringLiteral("Se mando un parámetro nulo a la función Cambiar_Coma_por_Punto"));
  EXPECT_EQ(guion.Mostrados()[0].icono, forms::vbCritical);
  EXPECT_EQ(guion.Mostrados()[1].texto, QStringLiteral("Se mando un parámetro nulo a la función Coma_por_Punto"));
}

// The valid rows fit the usual modulo 11 check digit. For 2012345678 the weights
// 5,4,3,2,7,6,5,4,3,2 add up to 148, 148 mod 11 is 5, and 11 - 5 gives the final 6. Outer blanks
// are accepted, but hyphens are not.
TEST(Validaciones, Cuit) {
  struct Caso { const char* cuit; bool valido; };
  const Caso casos[] = {
      {"20123456786", true},  {" 20123456786 ", true}, {"20123456787", false}, {"21123456786", false},
      {"30000000000", false}, {"27000000006", true},  {"", false},            {"2012345678", false},
      {"30712345671", true}, {"33693450239", true},   {"20-12345678-6", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(fmb_ValidarCuit(QString::fromUtf8(c.cuit)), c.valido) << c.cuit;
}

// Each refused row breaks one rule, so its message shows which check stopped it. The initial B is
// required only when exigirB is set, and a lower-case letter among the last three is refused like
// a digit. An empty motive marks a valid row.
TEST(Validaciones, CpaMuestraSuMotivoYDevuelveElFoco) {
  struct Caso { const char* texto; bool exigirB; const char* motivo; };
  const Caso casos[] = {
      {" B1900ABC ", true, ""},
      {"C1900ABC", false, ""},
      {"B190ABC", true, "El código CPA debe tener 8 caracteres de longitud"},
      {"C1900ABC", true, "El primer carácter del código CPA debe se 'B'"},
      {"B19X0ABC", true, "Los valores entre las posiciones 2 y 5 del código CPA deben ser numéricos"},
      {"B1900AbC", true, "Los valores de las últimas 3 posiciones posiciones del código CPA deben ser alfabéticas"},
      {"B19001BC", true, "Los valores de las últimas 3 posiciones posiciones del código CPA deben ser alfabéticas"},
  };
  QWidget ventana;
  auto* otro = new QLineEdit(&ventana);
  auto* cpa = new QLineEdit(&ventana);
  ventana.show();
  for (const Caso& c : casos) {
    GuionDialogos guion(Falla());
    const bool valido = *c.motivo == 0;
    if (!valido) guion.Responder(forms::vbOK);
    cpa->setText(QString::fromUtf8(c.texto));
    // Focus starts on the other field, so finding it on cpa afterwards proves that the validation
    // moved it. The window's focusWidget covers a window that is not active.
    otro->setFocus();
    EXPECT_EQ(fgb_ValidarCPA(cpa, c.exigirB), valido) << c.texto;
    EXPECT_EQ(cpa->text(), QString::fromUtf8(c.texto).trimmed());
    if (!valido) {
      ASSERT_EQ(guion.Mostrados().size(), 1u);
      EXPECT_EQ(guion.Mostrados()[0].texto, QString::fromUtf8(c.motivo));
      EXPECT_EQ(guion.Mostrados()[0].titulo, QStringLiteral("ERROR"));
      EXPECT_TRUE(cpa->hasFocus() || ventana.focusWidget() == cpa);
    } else {
      EXPECT_TRUE(guion.Mostrados().empty());
    }
  }
}

// The district is compared as a number, so 055 finds 55. The indicator names the field to correct:
// 0 district, 1 parcel number, 2 check digit; success also leaves 0, so only the returned value
// tells the two apart. 12a passes the test for more than 0 by its leading 12 and fails as not
// numeric, while abc already fails the first.
TEST(Validaciones, PartidaConSusMensajesEIndicadores) {
  QTemporaryDir dir;
  vgo_BaseSistema = prueba::CrearBase(dir.filePath("Sistema.mdb"),
                                      {"CREATE TABLE partidos (codPartido LONG, Partido TEXT(50))",
                                       "INSERT INTO partidos VALUES (55, 'La Plata')",
                                       "INSERT INTO partidos VALUES (7, 'Bahía Blanca')"});
  struct Caso { const char* pdo; const char* pda; const char* dv; bool ok; int indicador; const char* mensaje; };
  const Caso casos[] = {
      {"55", "123", "4", true, 0, ""},
      {"055", "000123", "", true, 0, ""},
      {"99", "123", "4", false, 0, "El N° de partido ingresado es inexistente"},
      {"", "123", "4", false, 0, "El N° de partido ingresado es inexistente"},
      {"7", "0", "4", false, 1, " La partida debe ser superior a 0"},
      {"7", "abc", "4", false, 1, " La partida debe ser superior a 0"},
      {"7", "12a", "4", false, 1, "La partida Contiene Valores No Numéricos"},
      {"7", "12", "45", false, 2, "El digito verificador del Partido/Partida está incompleto"},
      {"7", "12", " 4 ", true, 0, ""},
  };
  for (const Caso& c : casos) {
    // Both start with values that no row expects, so a match proves the function wrote them, the
    // empty message included.
    int indicador = -1;
    QString mensaje = QStringLiteral("x");
    EXPECT_EQ(fgb_ValidarPartida(c.pdo, c.pda, c.dv, indicador, mensaje), c.ok) << c.pdo << "/" << c.pda;
    EXPECT_EQ(indicador, c.indicador) << c.pdo << "/" << c.pda;
    EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje)) << c.pdo << "/" << c.pda;
  }
  // The base is closed before the temporary folder that holds its file is removed.
  vgo_BaseSistema.reset();
}

// The flag starts as the opposite of the expected value, so each call must write it.
// ControlarSuprimir sets it for 46 and ControlarRetroceso for 8; the other codes tried clear it.
TEST(Validaciones, FlagsDeBorradoYChequeosRegionales) {
  struct Caso { bool suprimir; short codigo; bool borrando; };
  const Caso casos[] = {{true, 46, true}, {true, 8, false}, {false, 8, true}, {false, 46, false}, {true, 65, false}};
  for (const Caso& c : casos) {
    vgb_Borrando = !c.borrando;
    if (c.suprimir) ControlarSuprimir(c.codigo); else ControlarRetroceso(c.codigo);
    EXPECT_EQ(vgb_Borrando, c.borrando);
  }
  GuionDialogos guion(Falla());
  EXPECT_TRUE(fgb_VerificarNumeros());
  EXPECT_TRUE(fgb_VerificarFechas());
  EXPECT_TRUE(guion.Mostrados().empty());
  // A decimal point in place of the comma makes the number check show one box and answer false.
  // The comma is put back because the global outlives this test.
  vgs_SepDecimal = ".";
  guion.Responder(forms::vbOK);
  EXPECT_FALSE(fgb_VerificarNumeros());  // warns only
  EXPECT_EQ(guion.Mostrados().size(), 1u);
  vgs_SepDecimal = ",";
}

// The two numbers divide the free space left around the window frame. On a screen 1000 wide, a
// frame of 200 leaves 800: divisor 2 puts it at 400, and divisor 1 at 800, against the right edge.
// Divisor 4 leaves a quarter of the free height above.
TEST(Ventanas, CentrarFormulario) {
  QWidget v;
  v.resize(200, 100);
  v.show();
  const QRect pantalla = v.screen()->geometry();
  CentrarFormulario(&v, 2, 2);
  EXPECT_EQ(v.frameGeometry().left(), pantalla.x() + (pantalla.width() - v.frameGeometry().width()) / 2);
  EXPECT_EQ(v.frameGeometry().top(), pantalla.y() + (pantalla.height() - v.frameGeometry().height()) / 2);
  CentrarFormulario(&v, 1, 4);
  EXPECT_EQ(v.frameGeometry().left(), pantalla.x() + pantalla.width() - v.frameGeometry().width());
  EXPECT_EQ(v.frameGeometry().top(), pantalla.y() + (pantalla.height() - v.frameGeometry().height()) / 4);
}

TEST(Ventanas, FrmRutaProponeAplicativosTempYRecuerdaLaRespuesta) {
  QTemporaryDir casa;
  const QByteArray home = qgetenv("HOME");
  // The proposed folder is created under HOME, so HOME points to a temporary folder until the test
  // ends.
  qputenv("HOME", casa.path().toLocal8Bit());
  const QString destino = casa.filePath("salida");
  QDir().mkpath(destino);
  {
    GuionDialogos guion(Falla());
    guion.Carpeta(destino);
    FrmRuta::Mostrar();
    ASSERT_EQ(guion.Mostrados().size(), 1u);
    EXPECT_EQ(guion.Mostrados()[0].titulo, QStringLiteral("Seleccione destino"));
    EXPECT_EQ(QDir(guion.Mostrados()[0].carpetaInicial).absolutePath(), casa.filePath("Aplicativos_Temp"));
    EXPECT_TRUE(QDir(casa.filePath("Aplicativos_Temp")).exists());
  }
  EXPECT_TRUE(FrmRuta::CerroAceptando());
  EXPECT_EQ(FrmRuta::DevolverRuta(), destino);
  {
    // Cancelling after an accepted choice shows that the earlier path is cleared and not returned
    // again.
    GuionDialogos guion(Falla());
    guion.Cancelar();
    FrmRuta::Mostrar();
  }
  EXPECT_FALSE(FrmRuta::CerroAceptando());
  EXPECT_EQ(FrmRuta::DevolverRuta(), QString());
  qputenv("HOME", home);
}

// xTablas tells BorrarTramite which tables to delete from. Its last two rows name no real table:
// each costs one box, yet the rows deleted from the good tables stay deleted, and Tramites can
// still be counted.
TEST(Tramites, BorrarTramiteYProximoNumero) {
  QTemporaryDir dir;
  vgo_Base = prueba::CrearBase(
      dir.filePath("KVX.mdb"),
      {"CREATE TABLE xTablas (Nombre TEXT(50))", "CREATE TABLE Tramites (Cuit DOUBLE, Id_Tramite LONG, tra_Final TEXT(2))",
       "CREATE TABLE TramitesDetalle (Cuit DOUBLE, Id_Tramite LONG, Id_Ordinal LONG)",
       "INSERT INTO xTablas VALUES ('TramitesDetalle')", "INSERT INTO xTablas VALUES ('Tramites')",
       "INSERT INTO xTablas VALUES ('NoExiste')", "INSERT INTO xTablas VALUES ('Mala; Drop Table Tramites')"});
  vgd_Cuit = 20123456786;
  EXPECT_EQ(fgl_ProximoTramite(), 1);
  for (int id : {1, 2, 5}) {
    vgo_Base->Ejecutar("INSERT INTO Tramites VALUES (?, ?, 'No')", {vgd_Cuit, id});
    for (int o = 1; o <= 3; ++o) vgo_Base->Ejecutar("INSERT INTO TramitesDetalle VALUES (?, ?, ?)", {vgd_Cuit, id, o});
  }
  vgo_Base->Ejecutar("INSERT INTO Tramites VALUES (27000000006, 9, 'No')");
  // The next number is the highest of the current Cuit plus one: 5 gives 6. The gap at 3 and 4 is
  // not filled, and the 9 of another Cuit does not count.
  EXPECT_EQ(fgl_ProximoTramite(), 6);

  GuionDialogos guion(Falla());
  guion.Responder(forms::vbOK).Responder(forms::vbOK);  // the two tables that cannot be deleted from
  BorrarTramite(2);
  EXPECT_EQ(guion.Mostrados().size(), 2u);
  EXPECT_EQ(prueba::Contar(*vgo_Base, "Select Count(*) From Tramites Where Id_Tramite=2"), 0);
  EXPECT_EQ(prueba::Contar(*vgo_Base, "Select Count(*) From TramitesDetalle Where Id_Tramite=2"), 0);
  // Procedures 1 and 5 remain, plus the one of the other Cuit; of the nine detail rows, the three
  // of procedure 2 are gone.
  EXPECT_EQ(prueba::Contar(*vgo_Base, "Select Count(*) From Tramites"), 3);
  EXPECT_EQ(prueba::Contar(*vgo_Base, "Select Count(*) From TramitesDetalle"), 6);
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
  vgo_Base.reset();
  ReiniciarContexto();
}

}  // namespace
