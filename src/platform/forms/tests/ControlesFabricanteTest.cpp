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
      {"cuatro decimales con miles, largo justo", 3, 14, 4, 999999999, "###,###,##0.###0", "123456789,1234",
       "123.456.789,1234", 123456789.1234},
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

// A point that cannot be a thousands point, or a comma where a box takes no
// decimals, keeps no meaning of its own: in every kind of number box what is
// typed stays in the box, digits after the mark included ("12.5" never
// becomes 12 nor 125), Tab out of it is refused with the notice naming the
// field and its decimal comma and the keys stay in the box, a click into
// another box is refused the same way (the keys come back), and the box
// holds no number until the user mends it.
TEST_F(Telvar, UnNumeroTecleadoNoSeCortaNiSeDejaAtras) {
  const QString conMiles = QString::fromUtf8(
      "El dato \"Superficie (m2)\" separa los decimales con la coma decimal; el punto sólo separa los miles, de a tres "
      "cifras (1.234,5).");
  const QString sinMiles =
      QString::fromUtf8("El dato \"Superficie (m2)\" separa los decimales con la coma decimal y no admite el punto (1234,5).");
  const QString entero = QString::fromUtf8("El dato \"Superficie (m2)\" es un número entero, sin coma decimal ni punto (1234).");
  const QString enteroMiles = QString::fromUtf8(
      "El dato \"Superficie (m2)\" es un número entero, sin coma decimal; el punto sólo separa los miles, de a tres "
      "cifras (1.234).");
  const QString sinDecimales = QString::fromUtf8("El dato \"Superficie (m2)\" no admite decimales.");
  struct Clase {
    const char* caja;
    int tipodatos, decimales;
    const char* mascara;
  };
  const Clase sinPuntos{"decimal sin miles (Longitud, Cubierta)", 3, 2, "#####0.00"};
  const Clase importe{"decimal de importe", 3, 2, "######.#0"};
  const Clase conPuntos{"decimal con miles", 3, 2, "###,###,##0.#0"};
  const Clase enteros{"entero (Número, Nº Documento)", 2, 0, "#####"};
  const Clase enterosMiles{"entero con miles", 2, 0, "###,###"};
  const Clase disenio{"entero con decimales de diseño", 2, 2, "############"};
  struct {
    Clase clase;
    const char* tecleado;
    QString aviso;          // told on leaving; empty: the box takes it
    const char* mostrado;   // once left, when taken
    double valor;
  } casos[] = {
      {sinPuntos, "12.5", sinMiles, "", 0},
      {sinPuntos, "1.250,5", sinMiles, "", 0},
      {sinPuntos, "12.345.678", sinMiles, "", 0},
      {importe, "0.5", sinMiles, "", 0},
      {conPuntos, "12.5", conMiles, "", 0},
      {conPuntos, "1.250,5", {}, "1.250,50", 1250.5},
      {conPuntos, "12.345.678", {}, "12.345.678,00", 12345678},
      {conPuntos, "1.2345", conMiles, "", 0},
      {conPuntos, "0.5", conMiles, "", 0},
      {conPuntos, "12,5.3", conMiles, "", 0},
      {conPuntos, "600.57,5", conMiles, "", 0},
      {enteros, "12.5", entero, "", 0},
      {enteros, "1.250,5", entero, "", 0},
      {enteros, "12.345.678", entero, "", 0},
      {enteros, "12,5", sinDecimales, "", 0},
      {enterosMiles, "12.5", enteroMiles, "", 0},
      {enterosMiles, "1.250,5", sinDecimales, "", 0},
      {enterosMiles, "12.345.678", {}, "12.345.678", 12345678},
      {disenio, "12.5", sinMiles, "", 0},
      {disenio, "1.250,5", sinMiles, "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.clase.caja) + " " + c.tecleado);
    QWidget ventana;
    auto* t = new TelvarBox(&ventana);
    t->setAccessibleName(QStringLiteral("Superficie (m2)"));
    t->SetTipoDatos(c.clase.tipodatos);
    t->SetMaxLength(16);
    if (c.clase.decimales) t->SetDecimales(c.clase.decimales);
    t->SetNroMax(999999999);
    t->SetMascara(QString::fromLatin1(c.clase.mascara));
    auto* otra = new TelvarBox(&ventana);
    otra->move(0, 40);
    auto* boton = new BotonComando(QStringLiteral("Acep"), &ventana);
    boton->setGeometry(0, 80, 60, 30);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    t->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(t, QString::fromLatin1(c.tecleado));
    EXPECT_TRUE(guion->Textos().isEmpty()) << "told at a key: " << guion->Textos().join("|").toStdString();
    EXPECT_EQ(t->Text(), QString::fromLatin1(c.tecleado));  // nothing cut
    if (c.aviso.isEmpty()) {
      QTest::keyClick(t, Qt::Key_Tab);
      EXPECT_TRUE(guion->Textos().isEmpty());
      EXPECT_EQ(t->Text(), QString::fromLatin1(c.mostrado));
      EXPECT_EQ(t->Leido(), std::optional<double>(c.valor));
      EXPECT_EQ(QApplication::focusWidget(), otra);
    } else {
      EXPECT_EQ(t->Leido(), std::nullopt);
      EXPECT_FALSE(t->DentroDeLimites());
      EXPECT_EQ(t->AvisoDeTexto(), c.aviso);
      guion->Responder(vbOK);
      QTest::keyClick(t, Qt::Key_Tab);
      EXPECT_EQ(guion->Textos(), QStringList{c.aviso});
      EXPECT_EQ(QApplication::focusWidget(), t);  // the keys stay in the box at fault
      EXPECT_EQ(t->Text(), QString::fromLatin1(c.tecleado));
      ServicioDialogos::Limpiar();
      guion->Responder(vbOK);
      QTest::mouseClick(otra, Qt::LeftButton);
      EXPECT_EQ(guion->Textos(), QStringList{c.aviso});
      EXPECT_EQ(QApplication::focusWidget(), t);  // and come back after a click into another box
      EXPECT_EQ(t->Text(), QString::fromLatin1(c.tecleado));
      ServicioDialogos::Limpiar();
      // A button clicked decides itself (an accept refuses, a cancel drops
      // the text): leaving for it tells nothing.
      QTest::mouseClick(boton, Qt::LeftButton);
      EXPECT_EQ(pulsado, 1);
      EXPECT_TRUE(guion->Textos().isEmpty());
      EXPECT_EQ(t->Text(), QString::fromLatin1(c.tecleado));
    }
    guion.reset();  // a script of its own for each case: its boxes, its answers
    guion = std::make_unique<GuionDialogos>([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
  }
}

// Mended, the box takes the number: the point deleted, "12.5" becomes 125
// only because the user made it so, and leaves as any number does.
TEST_F(Telvar, UnNumeroEnmendadoSeAcepta) {
  QWidget ventana;
  auto* t = new TelvarBox(&ventana);
  t->SetTipoDatos(3);
  t->SetDecimales(2);
  t->SetMaxLength(9);
  t->SetMascara(QStringLiteral("#####0.00"));
  auto* otra = new TelvarBox(&ventana);
  otra->move(0, 40);
  ventana.show();
  QApplication::setActiveWindow(&ventana);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  t->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(t, QStringLiteral("12.5"));
  guion->Responder(vbOK);
  QTest::keyClick(t, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), t);
  t->setCursorPosition(3);
  QTest::keyClick(t, Qt::Key_Backspace);
  QTest::keyClick(t, ',');
  EXPECT_EQ(t->Text(), QStringLiteral("12,5"));
  QTest::keyClick(t, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), otra);
  EXPECT_EQ(t->Text(), QStringLiteral("12,50"));
  EXPECT_EQ(t->Leido(), std::optional<double>(12.5));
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

// A box the keys enter by the program's own move is selected whole, as Tab
// leaves it: the focus given by code, a text the program sets into the box
// that holds the keys (the reset of "Alt" after it focused the box); the
// box the user was typing in, given the keys back after its window lost them,
// keeps its text and cursor.
TEST_F(Telvar, UnaMovidaDelProgramaSeleccionaLaCaja) {
  QWidget ventana;
  auto* a = new TelvarBox(&ventana);
  a->SetTipoDatos(2);
  auto* b = new TelvarBox(&ventana);
  b->SetTipoDatos(2);
  b->move(0, 40);
  b->SetText(QStringLiteral("123"));
  ventana.show();
  QApplication::setActiveWindow(&ventana);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  a->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(a, QStringLiteral("45"));
  b->setFocus(Qt::OtherFocusReason);  // a window's rule
  EXPECT_EQ(b->selectedText(), QStringLiteral("123"));
  b->SetText(QStringLiteral("0"));  // the frame reset
  EXPECT_EQ(b->selectedText(), QStringLiteral("0"));
  QTest::keyClicks(b, QStringLiteral("2"));
  EXPECT_EQ(b->Text(), QStringLiteral("2"));
  QTest::keyClicks(b, QStringLiteral("7"));  // what the user types is theirs
  EXPECT_EQ(b->Text(), QStringLiteral("27"));
  QFocusEvent sale(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(b, &sale);
  QFocusEvent vuelve(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(b, &vuelve);
  EXPECT_FALSE(b->hasSelectedText());
  QTest::keyClicks(b, QStringLiteral("1"));
  EXPECT_EQ(b->Text(), QStringLiteral("271"));
  a->setFocus(Qt::OtherFocusReason);  // the keys back in a box after a notice about another control
  EXPECT_EQ(a->selectedText(), QStringLiteral("45"));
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
