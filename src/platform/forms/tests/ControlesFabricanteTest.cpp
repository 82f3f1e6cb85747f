#include <QClipboard>
#include <QFocusEvent>

#include "Ayudas.h"
#include "platform/format/Formato.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/Brenlo.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::forms {
namespace {

using prueba::ConGuion;

void PerderFoco(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
}

class Telvar : public ConGuion {};

TEST_F(Telvar, FiltraTeclasYRespetaLimites) {
  struct {
    int tipodatos, maxlength, decimales;
    double nromax;
    const char* tecleado;
    const char* queda;
  } casos[] = {
      {2, 4, 0, 0, "12a34567", "1234"},         // whole number: digits only, at most 4
      {2, 0, 0, 500, "600", "60"},              // the key that would pass nromax is dropped
      {2, 0, 0, 99999999, "-15", "15"},         // no sign in a whole number
      {3, 0, 2, 0, "1,2,3", "1,23"},            // one comma only
      {0, 8, 0, 99999, "B1234ABC9", "B1234ABC"}, // text box: anything, up to maxlength
  };
  for (const auto& c : casos) {
    TelvarBox t;
    t.SetTipoDatos(c.tipodatos);
    if (c.maxlength) t.SetMaxLength(c.maxlength);
    if (c.decimales) t.SetDecimales(c.decimales);
    if (c.nromax) t.SetNroMax(c.nromax);
    QTest::keyClicks(&t, QString::fromLatin1(c.tecleado));
    EXPECT_EQ(t.Text(), QString::fromLatin1(c.queda)) << c.tecleado;
  }
}

// Every kind of number box: what is typed, what the box shows once left, and
// the number it holds (the value a window stores). A point is a thousands
// point where the mask groups them (what a point elsewhere does is the next
// test's).
TEST_F(Telvar, LosNumerosTecleadosConservanSuSentido) {
  struct {
    const char* caja;
    int tipodatos, maxlength, decimales;
    double nromax;
    const char* mascara;
    const char* tecleado;
    const char* mostrado;
    double valor;
  } casos[] = {
      {"entero", 2, 5, 0, 99999, "#####", "1234", "1234", 1234},
      {"entero con decimales de diseño", 2, 13, 2, 999999999999.0, "############", "1234", "1234", 1234},
      {"decimal sin miles", 3, 9, 2, 999999, "#####0.00", "1234,5", "1234,50", 1234.5},
      {"decimal de importe", 3, 9, 2, 999999999, "######.#0", "0,5", "0,50", 0.5},
      {"decimal con miles", 3, 14, 2, 999999999, "###,###,##0.#0", "1.234,5", "1.234,50", 1234.5},
      {"decimal con miles sin puntos", 3, 14, 2, 999999999, "###,###,##0.#0", "1234567,8", "1.234.567,80", 1234567.8},
      {"decimal con miles, dos puntos", 3, 14, 2, 999999999, "###,###,##0.#0", "1.234.567", "1.234.567,00", 1234567},
      {"cuatro decimales con miles", 3, 16, 4, 999999999, "###,###,##0.###0", "1.234,5678", "1.234,5678", 1234.5678},
      {"texto", 0, 8, 0, 99999, "", "1.234,5", "1.234,5", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    TelvarBox t;
    t.SetTipoDatos(c.tipodatos);
    t.SetMaxLength(c.maxlength);
    if (c.decimales) t.SetDecimales(c.decimales);
    t.SetNroMax(c.nromax);
    t.SetMascara(QString::fromLatin1(c.mascara));
    QTest::keyClicks(&t, QString::fromLatin1(c.tecleado));
    PerderFoco(&t);
    EXPECT_EQ(t.Text(), QString::fromUtf8(c.mostrado));
    if (t.EsNumerico()) {
      EXPECT_DOUBLE_EQ(t.Numero(), c.valor);
      EXPECT_DOUBLE_EQ(format::NumeroDe(t.Text()), c.valor);  // as a window reads the shown text
    }
  }
}

// A point that cannot be a thousands point keeps no meaning of its own: in
// every kind of number box it is refused with a notice naming the field and
// its decimal comma, at the key that shows it, or, when its group is left
// short, as the box is left, and the text is then no number (600.57 never
// becomes 60.057). The user stops typing at the notice, then leaves the box.
TEST_F(Telvar, UnPuntoQueNoEsDeMilesSeRechazaConAviso) {
  const QString conMiles = QString::fromUtf8(
      "El dato \"Superficie (m2)\" separa los decimales con la coma decimal; el punto sólo separa los miles, de a tres "
      "cifras (1.234,5).");
  const QString sinMiles =
      QString::fromUtf8("El dato \"Superficie (m2)\" separa los decimales con la coma decimal y no admite el punto (1234,5).");
  const QString entero = QString::fromUtf8("El dato \"Superficie (m2)\" es un número entero, sin coma decimal ni punto (1234).");
  const QString enteroMiles = QString::fromUtf8(
      "El dato \"Superficie (m2)\" es un número entero, sin coma decimal; el punto sólo separa los miles, de a tres "
      "cifras (1.234).");
  struct {
    const char* caja;
    int tipodatos, decimales;
    const char* mascara;
    const char* tecleado;
    QStringList avisos;  // at the keys, then on leaving
    const char* queda;   // once left
    std::optional<double> valor;
  } casos[] = {
      {"con miles, grupo corto", 3, 4, "###,###,##0.###0", "600.57", {conMiles}, "600.57", std::nullopt},
      {"con miles, un decimal", 3, 2, "###,###,##0.#0", "12.5", {conMiles}, "12.5", std::nullopt},
      {"con miles, grupo de más", 3, 2, "###,###,##0.#0", "1.2345", {conMiles}, "1.234,00", 1234},
      {"con miles, tras un cero", 3, 2, "###,###,##0.#0", "0.5", {conMiles}, "0,00", 0},
      {"con miles, entre los decimales", 3, 2, "###,###,##0.#0", "12,5.", {conMiles}, "12,50", 12.5},
      {"con miles, coma tras un grupo corto", 3, 2, "###,###,##0.#0", "600.57,", {conMiles, conMiles}, "600.57",
       std::nullopt},
      {"con miles, de miles", 3, 2, "###,###,##0.#0", "600.570", {}, "600.570,00", 600570},
      {"sin miles", 3, 2, "#####0.00", "12.5", {sinMiles}, "12,00", 12},
      {"de importe", 3, 2, "######.#0", "0.5", {sinMiles}, "0,00", 0},
      {"entero", 2, 0, "#####", "1.234", {entero}, "1", 1},
      {"entero con miles", 2, 0, "###,###", "1.234", {}, "1.234", 1234},
      {"entero con miles, grupo corto", 2, 0, "###,###", "12.5", {enteroMiles}, "12.5", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    QWidget ventana;
    auto* t = new TelvarBox(&ventana);
    t->setAccessibleName(QStringLiteral("Superficie (m2)"));
    t->SetTipoDatos(c.tipodatos);
    t->SetMaxLength(16);
    if (c.decimales) t->SetDecimales(c.decimales);
    t->SetNroMax(999999999);
    t->SetMascara(QString::fromLatin1(c.mascara));
    for (int i = 0; i < c.avisos.size(); ++i) guion->Responder(vbOK);
    for (QChar k : QString::fromLatin1(c.tecleado)) {
      const size_t antes = ServicioDialogos::Mostrados().size();
      QTest::keyClick(t, k.toLatin1());
      if (ServicioDialogos::Mostrados().size() > antes) break;  // the user reads the notice
    }
    PerderFoco(t);
    QStringList avisos;
    for (const auto& m : ServicioDialogos::Mostrados()) avisos << m.texto;
    EXPECT_EQ(avisos, c.avisos);
    EXPECT_EQ(t->Text(), QString::fromLatin1(c.queda));
    EXPECT_EQ(t->Leido(), c.valor);
    EXPECT_EQ(t->PuntoFueraDeLugar(), !c.valor.has_value());
    EXPECT_EQ(t->DentroDeLimites(), c.valor.has_value());
    guion.reset();  // a script of its own for each case: its boxes, its answers
    guion = std::make_unique<GuionDialogos>([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
  }
}

// A digit deleted from a grouped number drops the points it left out of
// place; a button pressed with the focus still in the box (a screen
// reader's action) finds the number as leaving the box shows it.
TEST_F(Telvar, BorradoYBotonSinFoco) {
  QWidget ventana;
  auto* t = new TelvarBox(&ventana);
  t->SetTipoDatos(3);
  t->SetDecimales(2);
  t->SetMaxLength(14);
  t->SetMascara(QStringLiteral("###,###,##0.#0"));
  auto* b = new BotonComando(QStringLiteral("Acep"), &ventana);
  ventana.show();
  QApplication::setActiveWindow(&ventana);
  t->setFocus();
  QTest::keyClicks(t, QStringLiteral("1.234,5"));
  t->setCursorPosition(5);
  QTest::keyClick(t, Qt::Key_Backspace);
  EXPECT_EQ(t->Text(), QStringLiteral("123,5"));
  t->clear();
  QTest::keyClicks(t, QStringLiteral("12.345"));
  QString leido;
  QObject::connect(b, &QPushButton::clicked, [&] { leido = t->Text(); });
  b->click();
  EXPECT_EQ(leido, QStringLiteral("12.345,00"));
  EXPECT_DOUBLE_EQ(format::NumeroDe(leido), 12345);
}

TEST_F(Telvar, EventoKeyPressPuedeDescartarOCambiarLaTecla) {
  TelvarBox t;
  QObject::connect(&t, &TelvarBox::KeyPress, [](int& k) {
    if (k == '\'') k = 0;  // free text drops the apostrophe
    if (k == 'a') k = 'A';
  });
  QTest::keyClicks(&t, QStringLiteral("D'angelo"));
  EXPECT_EQ(t.Text(), QStringLiteral("DAngelo"));
  QTest::keyClick(&t, Qt::Key_Backspace);
  EXPECT_EQ(t.Text(), QStringLiteral("DAngel"));
}

TEST_F(Telvar, InterruptorPropioSeleccionYFormatoAlSalir) {
  TelvarBox t;
  t.SetTipoDatos(3);
  t.SetDecimales(2);
  t.SetMascara(QStringLiteral("###,###,##0.#0"));
  t.SetNroMax(999999999);
  t.SetAlineacion(1);
  EXPECT_TRUE(t.alignment() & Qt::AlignRight);
  t.SetHabilitado(false);
  QTest::keyClicks(&t, QStringLiteral("12"));
  EXPECT_EQ(t.Text(), QString());  // its own switch is off
  EXPECT_TRUE(t.isEnabled());      // the widget's state belongs to the tag language
  t.SetHabilitado(true);
  QTest::keyClicks(&t, QStringLiteral("1234,5"));
  PerderFoco(&t);
  EXPECT_EQ(t.Text(), QStringLiteral("1.234,50"));
  EXPECT_DOUBLE_EQ(t.Numero(), 1234.5);
  t.SetSelStart(0);
  t.SetSelLength(static_cast<int>(t.Text().size()));
  EXPECT_EQ(t.SelLength(), t.Text().size());
  QTest::keyClicks(&t, QStringLiteral("7"));  // typing replaces the selection
  EXPECT_EQ(t.Text(), QStringLiteral("7"));
}

TEST_F(Telvar, ValorBajoElMinimoSeAvisaAlSalir) {
  TelvarBox t;
  t.SetTipoDatos(2);
  t.SetNroMin(900);
  t.SetNroMax(1200);
  QTest::keyClicks(&t, QStringLiteral("1300"));
  EXPECT_EQ(t.Text(), QStringLiteral("130"));
  guion->Responder(vbOK);
  PerderFoco(&t);
  ASSERT_NE(ServicioDialogos::Ultimo(), nullptr);
  EXPECT_EQ(ServicioDialogos::Ultimo()->texto, QStringLiteral("El valor debe estar entre 900 y 1200"));
  EXPECT_FALSE(t.DentroDeLimites());
}

TEST_F(Telvar, LoPegadoSigueLasMismasReglas) {
  TelvarBox t;
  t.SetTipoDatos(3);
  t.SetDecimales(2);
  t.SetNroMax(1000);
  t.SetMascara(QStringLiteral("###,###,##0.#0"));
  struct {
    const char* pegado;
    const char* queda;
  } casos[] = {{"12a", ""}, {"12,345", ""}, {"1500", ""}, {"999,5", "999,5"}, {"1.000", "1.000"}, {"12.5", ""},
               {"1.00", ""}};
  for (const auto& c : casos) {
    t.clear();
    QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
    t.paste();
    EXPECT_EQ(t.Text(), QString::fromLatin1(c.queda)) << c.pegado;
  }
  Brenlo b;
  QApplication::clipboard()->setText(QStringLiteral("CUIT 20123456786"));
  b.paste();
  EXPECT_EQ(b.Text(), QString());
  QApplication::clipboard()->setText(QStringLiteral("20-12345678-6"));
  b.paste();
  EXPECT_EQ(b.Digitos(), QStringLiteral("20123456786"));
  Dasmor d;
  QApplication::clipboard()->setText(QStringLiteral("7 de marzo"));
  d.paste();
  EXPECT_EQ(d.Text(), QString());
}

class CuitBrenlo : public ConGuion {};

TEST_F(CuitBrenlo, AceptaYRechazaCuits) {
  struct {
    const char* cuit;
    bool pf, pj;
    bool valido;
  } casos[] = {
      {"20123456786", true, true, true},     {"20-12345678-6", true, true, true},
      {"20123456785", true, true, false},    // wrong check digit
      {"27000000014", true, false, true},    {"23111111111", true, false, true},
      {"24000000007", true, false, true},    {"30500000003", false, true, true},
      {"33111111117", false, true, true},    {"34000000002", false, true, true},
      {"30500000003", true, false, false},   // legal person where only natural persons go
      {"20123456786", false, true, false},   // natural person where only legal persons go
      {"25123456786", true, true, false},    // prefix of no person
      {"2012345678", true, true, false},     // ten digits
      {"20999999990", true, true, false},    // remainder 1: no digit can be right
      {"2012345678A", true, true, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Brenlo::CuitValido(QString::fromLatin1(c.cuit), c.pf, c.pj), c.valido) << c.cuit << " pf=" << c.pf << " pj=" << c.pj;
  EXPECT_EQ(Brenlo::DigitoVerificador(QStringLiteral("2000000000")), 1);
  EXPECT_EQ(Brenlo::DigitoVerificador(QStringLiteral("2099999999")), -1);
}

TEST_F(CuitBrenlo, CampoConSeparadorYMensajeDeError) {
  Brenlo b;
  b.SetConSeparador(true);
  b.SetMensajeErr(QStringLiteral("Cuit Erroneo"));
  b.SetNacPJ(false);
  b.SetExtPJ(false);
  QTest::keyClicks(&b, QStringLiteral("20a12345678-6"));
  EXPECT_EQ(b.Text(), QStringLiteral("20-12345678-6"));
  EXPECT_EQ(b.Digitos(), QStringLiteral("20123456786"));
  EXPECT_TRUE(b.EsValido());
  PerderFoco(&b);  // valid: no message
  b.SetText(QStringLiteral("30500000003"));  // a legal person in a natural-person field
  EXPECT_FALSE(b.EsValido());
  guion->Responder(vbOK);
  PerderFoco(&b);
  ASSERT_NE(ServicioDialogos::Ultimo(), nullptr);
  EXPECT_EQ(ServicioDialogos::Ultimo()->texto, QStringLiteral("Cuit Erroneo"));
  b.SetText(QString());
  EXPECT_TRUE(b.EsValido());  // empty is no CUIT to check
  EXPECT_DOUBLE_EQ(b.Valor(), 0.0);
}

TEST(FechaDasmor, TecleoSeparadorYFecha) {
  struct {
    const char* tecleado;
    const char* texto;
    QDate fecha;
  } casos[] = {
      {"07032026", "07/03/2026", QDate(2026, 3, 7)},
      {"7/3/2026", "07/03/2026", QDate(2026, 3, 7)},
      {"3a1b122025x9", "31/12/2025", QDate(2025, 12, 31)},
      {"31022026", "31/02/2026", QDate()},  // no such day
      {"0703", "07/03/", QDate()},
  };
  for (const auto& c : casos) {
    Dasmor d;
    QTest::keyClicks(&d, QString::fromLatin1(c.tecleado));
    EXPECT_EQ(d.Text(), QString::fromLatin1(c.texto)) << c.tecleado;
    EXPECT_EQ(d.Fecha(), c.fecha) << c.tecleado;
  }
  Dasmor d;
  d.SetSeparador(u'-');
  d.SetFecha(QDate(2024, 2, 29));
  EXPECT_EQ(d.Text(), QStringLiteral("29-02-2024"));
  EXPECT_TRUE(d.EsFechaValida());
  d.SetText(QString());
  d.SetFechaReferencia(QStringLiteral("14/12/2026"));
  QTest::keyClicks(&d, QStringLiteral("+"));
  EXPECT_EQ(d.Fecha(), QDate(2026, 12, 14));
  d.SetHabilitado(false);
  d.SetText(QString());
  QTest::keyClicks(&d, QStringLiteral("01"));
  EXPECT_EQ(d.Text(), QString());
}

}  // namespace
}  // namespace kvx::forms
