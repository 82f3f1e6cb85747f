/*
 * Checks the tag strings that rule a window's controls, first as plain text and then at work on a
 * real window. The text tests take `KEY=value;` strings through reading, replacing, adding and
 * removing a key, and through lists of modes. The window tests share one small window whose
 * controls carry such tags, and run the utility calls that enable, show, clear, fill and validate
 * controls by them. Applying a mode comes first where a test depends on which controls are enabled
 * or visible, because validation skips hidden entries and a disabled control takes no focus.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Ayudas.h"
#include "RecordsetMemoria.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/Ventana.h"
#include "platform/prueba/Teclas.h"

namespace kvx::forms {
namespace {

using prueba::ConGuion;

// A mode belongs to a list when its digit stands between two percent signs, and neighbours share a
// sign. So "%2%3%1" holds 2 and 3 but not 1, which has no closing sign, and "0%1" holds nothing: 0
// lacks the sign before it and 1 the sign after it. A doubled sign, as in "%%1%2%3%", does no
// harm.
TEST(Etiqueta, ListasDeModosIncluidasLasIrregulares) {
  struct {
    const char* lista;
    const char* dentro;  // modes 0..5 that belong
  } casos[] = {
      {"%0%1%4%5%", "0145"}, {"%2%3%", "23"},     {"%2%3%1", "23"},  {"%%1%2%3%", "123"},
      {"%0%1%%", "01"},      {"", ""},            {"%1%2%3%", "123"}, {"%0%", "0"},
      {"%0%1%2%3%4%5%", "012345"}, {"0%1", ""},
  };
  for (const auto& c : casos) {
    for (int modo = 0; modo <= 5; ++modo) {
      // Looking for the mode's text inside `dentro` works because the modes tried are single
      // digits; a mode 10 would need another way to write the expected set.
      const bool esperado = QString::fromLatin1(c.dentro).contains(QString::number(modo));
      EXPECT_EQ(etiqueta::ModoEnLista(QString::fromLatin1(c.lista), modo), esperado)
          << "lista \"" << c.lista << "\" modo " << modo;
    }
  }
}

TEST(Etiqueta, LeerPonerYQuitarClaves) {
  const QString boton = QStringLiteral(";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;");
  EXPECT_EQ(etiqueta::Leer(boton, QStringLiteral("ACC")).value(), QStringLiteral("A"));
  // A key that is present with nothing after its '=' gives an empty value, while an absent key
  // gives no value. Callers can tell "DEF=;" from a tag without DEF.
  EXPECT_EQ(etiqueta::Leer(boton, QStringLiteral("DEF")).value(), QString());
  EXPECT_FALSE(etiqueta::Leer(boton, QStringLiteral("REQ")).has_value());
  // A tag that begins with the key, and a key that only ends another key's name.
  EXPECT_EQ(etiqueta::Leer(QStringLiteral("ACC=>;ENABLED=%0%;"), QStringLiteral("ACC")).value(), QStringLiteral(">"));
  EXPECT_FALSE(etiqueta::Leer(QStringLiteral("XACC=Z;"), QStringLiteral("ACC")).has_value());
  // The empty ENABLED value ends at its own ';' and does not run on into VISIBLE, and the doubled
  // ';' at the end adds nothing to the value read.
  EXPECT_EQ(etiqueta::Leer(QStringLiteral("ENABLED=;VISIBLE=%0%;;"), QStringLiteral("VISIBLE")).value(), QStringLiteral("%0%"));
  CUtiles u;
  QString acc = QStringLiteral("x");
  // When the key is missing the call returns false and also empties the output argument: `acc`
  // goes in as "x" and comes out empty, so an earlier value cannot pass for the one read.
  EXPECT_FALSE(u.LeerClave(QStringLiteral("VISIBLE=;"), QStringLiteral("ACC"), acc, QStringLiteral(";")));
  EXPECT_EQ(acc, QString());  // matches no action

  // Replacing a value keeps the key in its place and leaves the other keys as they were; a key the
  // tag lacks is added at the end with its own closing ';'.
  QString t = etiqueta::Poner(boton, QStringLiteral("ENABLED"), QStringLiteral("%2%"));
  EXPECT_EQ(t, QStringLiteral(";ACC=A;ENABLED=%2%;VISIBLE=%0%1%4%5%;DEF=;"));
  t = etiqueta::Poner(QStringLiteral("VISIBLE=;"), QStringLiteral("REQ"), QStringLiteral("SI"));
  EXPECT_EQ(t, QStringLiteral("VISIBLE=;REQ=SI;"));
  // Removing a key takes its name, its value and one ';' with it, so the keys on either side stay
  // separated by a single ';'.
  EXPECT_EQ(etiqueta::Quitar(boton, QStringLiteral("VISIBLE")), QStringLiteral(";ACC=A;ENABLED=%0%1%4%5%;DEF=;"));
}

// A key is found where a key can start: the tag's start or after a ';' and
// its spaces, whatever its case; the same letters inside a value or another
// key's name, or without their '=', are not the key.
TEST(Etiqueta, UnaClaveSoloDondePuedeEmpezar) {
  EXPECT_EQ(etiqueta::Leer(QStringLiteral("ACC=A;  dta=dtaDatos;"), QStringLiteral("DTA")).value(), QStringLiteral("dtaDatos"));
  EXPECT_EQ(etiqueta::Leer(QStringLiteral("  Req=SI;"), QStringLiteral("REQ")).value(), QStringLiteral("SI"));
  EXPECT_FALSE(etiqueta::Leer(QStringLiteral("TIP=DEF=1 no es clave;"), QStringLiteral("DEF")).has_value());
  EXPECT_FALSE(etiqueta::Leer(QStringLiteral("TIP=x DEF=1;"), QStringLiteral("DEF")).has_value());
  EXPECT_FALSE(etiqueta::Leer(QStringLiteral("ACC=A;DEF"), QStringLiteral("DEF")).has_value());
  EXPECT_FALSE(etiqueta::Leer(QStringLiteral("ACC=A;DEFECTO=2;"), QStringLiteral("DEF")).has_value());
  EXPECT_FALSE(etiqueta::Leer(QString(), QStringLiteral("DEF")).has_value());
  // The first of two, and one that follows a value holding the key's letters.
  EXPECT_EQ(etiqueta::Leer(QStringLiteral("DEF=1;DEF=2;"), QStringLiteral("DEF")).value(), QStringLiteral("1"));
  EXPECT_EQ(etiqueta::Leer(QStringLiteral("TIP=DEF=9;DEF=3;"), QStringLiteral("DEF")).value(), QStringLiteral("3"));
  // The last key needs no closing ';': its value runs to the end of the tag, here an empty one.
  EXPECT_EQ(etiqueta::Leer(QStringLiteral("ACC=A;DEF="), QStringLiteral("DEF")).value(), QString());
  EXPECT_TRUE(etiqueta::Tiene(QStringLiteral("ACC=A; VISIBLE=%0%"), QStringLiteral("visible")));
  // Writing finds keys by the same rule as reading. The letters REQ= inside TIP's value are not
  // taken for the key, so TIP stays whole and REQ is added after it.
  EXPECT_EQ(etiqueta::Poner(QStringLiteral("TIP=REQ=NO;"), QStringLiteral("REQ"), QStringLiteral("SI")),
            QStringLiteral("TIP=REQ=NO;REQ=SI;"));
}

// A window with the tag kinds a section window uses.
class VentanaEtiquetas : public Ventana {
 public:
  // The tags are chosen to differ where the tests look. The section's entries are enabled in modes
  // 1 to 3 and, but for txtOculto, visible in 0 to 4, so mode 5 hides them. txtOculto has an empty
  // VISIBLE list, the options have no DTA key, and lblSinTag has no tag. The buttons are declared
  // as 0, 5, 4, out of index order, which the control array test relies on.
  VentanaEtiquetas() {
    Declarar({
        {.nombre = "fraDatos", .tipo = TipoControl::Frame, .caption = "Datos", .left = 0, .top = 0, .width = 6000, .height = 3000},
        {.nombre = "lblApellido", .tipo = TipoControl::Label, .caption = "&Apellido", .left = 120, .top = 240, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "txtApellido", .tipo = TipoControl::TextBox, .left = 1400, .top = 240, .width = 2000, .height = 315,
         .tag = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaPrueba;", .contenedor = "fraDatos", .dataField = "tit_Apell"},
        {.nombre = "lblPiso", .tipo = TipoControl::Label, .caption = "Piso", .left = 120, .top = 600, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "txtPiso", .tipo = TipoControl::TextBox, .left = 1400, .top = 600, .width = 800, .height = 315,
         .tag = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaPrueba;", .contenedor = "fraDatos", .dataField = "tit_Piso"},
        {.nombre = "cboProvincia", .tipo = TipoControl::ComboBox, .left = 1400, .top = 960, .width = 2000, .height = 315,
         .tag = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaPrueba;", .contenedor = "fraDatos", .dataField = "id_Provincia"},
        {.nombre = "chkMed", .tipo = TipoControl::CheckBox, .caption = "y 1/2", .left = 120, .top = 1320, .width = 1200, .height = 255,
         .tag = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaPrueba;", .contenedor = "fraDatos", .dataField = "tit_1_2"},
        {.nombre = "optPF", .tipo = TipoControl::OptionButton, .caption = "Persona física", .left = 120, .top = 1680, .width = 1800, .height = 255,
         .tag = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;", .contenedor = "fraDatos"},
        {.nombre = "optPJ", .tipo = TipoControl::OptionButton, .caption = "Persona jurídica", .left = 2000, .top = 1680, .width = 1800, .height = 255,
         .tag = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;", .contenedor = "fraDatos"},
        {.nombre = "txtOculto", .tipo = TipoControl::TextBox, .left = 120, .top = 2040, .width = 800, .height = 315,
         .tag = "ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=;", .contenedor = "fraDatos"},
        {.nombre = "lblSinTag", .tipo = TipoControl::Label, .caption = "sin tag", .left = 120, .top = 3100, .width = 800, .height = 255},
        {.nombre = "lblSoloVisible", .tipo = TipoControl::Label, .caption = "visible", .left = 1000, .top = 3100, .width = 800, .height = 255,
         .tag = "VISIBLE=%0%1%2%3%4%;"},
        {.nombre = "cmdMant(0)", .tipo = TipoControl::CommandButton, .caption = "Alt", .left = 6200, .top = 0, .width = 800, .height = 400,
         .tag = ";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;"},
        {.nombre = "cmdMant(5)", .tipo = TipoControl::CommandButton, .caption = "Canc", .left = 6200, .top = 500, .width = 800, .height = 400,
         .tag = ";ACC=C;ENABLED=%2%3%1;VISIBLE=%2%3%;"},
        {.nombre = "cmdMant(4)", .tipo = TipoControl::CommandButton, .caption = "Acep", .left = 6200, .top = 1000, .width = 800, .height = 400,
         .tag = ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;"},
    });
    // Each item carries a number that differs from its position: Córdoba is at position 1 with
    // number 4. A test that shows a record with 4 therefore proves the match is by number. The
    // combo starts with nothing chosen.
    auto* cbo = Ctl<ComboBox>("cboProvincia");
    cbo->AddItem("Buenos Aires", 1);
    cbo->AddItem("Córdoba", 4);
    cbo->SetListIndex(-1);
  }
};

// googletest builds a new fixture for each test, so the window starts with its declared values and
// no mode, text or choice carries over from one test to the next.
class Modos : public ConGuion {
 protected:
  VentanaEtiquetas v;
  CUtiles u;
  bool Hab(const char* n) { return v.Ctl(QString::fromLatin1(n))->isEnabled(); }
  // Asks whether the control would show if the window did. Most of these tests never show the
  // window, and `isVisible()` would then be false for each control whatever its mode.
  bool Vis(const char* n) { return v.Ctl(QString::fromLatin1(n))->isVisibleTo(&v); }
};

TEST_F(Modos, AplicarModoDecideHabilitadoYVisibleSoloPorLasListas) {
  // Disabled by hand first, so that a mode which wrongly enabled an untagged control would be
  // noticed in the checks below.
  v.Ctl("lblSinTag")->setEnabled(false);
  struct {
    int modo;
    bool txtHab, txtVis, altHab, altVis, cancHab, cancVis, acepVis;
  } casos[] = {
      {0, false, true, true, true, false, false, false},
      {1, true, true, true, true, false, false, false},  // "%2%3%1" does not hold 1
      {2, true, true, false, false, true, true, true},
      {3, true, true, false, false, true, true, true},
      {4, false, true, true, true, false, false, false},
      {5, false, false, true, true, false, false, false},
  };
  for (const auto& c : casos) {
    // The same window goes through the modes in turn, so each call must also undo the one before:
    // mode 4 has to hide the Canc and Acep buttons that modes 2 and 3 showed, and enable Alt
    // again.
    u.AplicarModo(&v, QString::number(c.modo), true, true);
    SCOPED_TRACE(c.modo);
    EXPECT_EQ(Hab("txtApellido"), c.txtHab);
    EXPECT_EQ(Vis("txtApellido"), c.txtVis);
    EXPECT_EQ(Hab("cmdMant(0)"), c.altHab);
    EXPECT_EQ(Vis("cmdMant(0)"), c.altVis);
    EXPECT_EQ(Hab("cmdMant(5)"), c.cancHab);
    EXPECT_EQ(Vis("cmdMant(5)"), c.cancVis);
    EXPECT_EQ(Vis("cmdMant(4)"), c.acepVis);
    EXPECT_FALSE(Vis("txtOculto"));  // an empty list means never
    // tags without the key leave that property alone
    EXPECT_FALSE(Hab("lblSinTag"));
    EXPECT_TRUE(Hab("lblSoloVisible"));
  }
  // Only what is asked for: habilitar=false keeps Enabled as it is.
  u.AplicarModo(&v, QStringLiteral("2"), true, true);
  u.AplicarModo(&v, QStringLiteral("0"), false, true);
  EXPECT_TRUE(Hab("txtApellido"));
  // A tag rewritten at run time rules the next application.
  SetTag(v.Ctl("txtApellido"), etiqueta::Poner(Tag(v.Ctl("txtApellido")), QStringLiteral("ENABLED"), QStringLiteral("%0%")));
  // The box is still enabled at this point. Its old list, %1%2%3%, would turn it off in mode 0, so
  // its staying enabled shows that the new list was read.
  u.AplicarModo(&v, QStringLiteral("0"), true, true);
  EXPECT_TRUE(Hab("txtApellido"));
}

TEST_F(Modos, LimpiarControlesPoneCadaValorDef) {
  // The entries checked after clearing, optPF apart, first get a value other than their DEF, so a
  // control that the call passed over would show. The combo, for one, goes to position 1 and must
  // come back to -1.
  v.Ctl<QLineEdit>("txtApellido")->setText("Pérez");
  v.Ctl<QLineEdit>("txtPiso")->setText("7");
  v.Ctl<ComboBox>("cboProvincia")->SetListIndex(1);
  v.Ctl<QCheckBox>("chkMed")->setChecked(true);
  v.Ctl<QRadioButton>("optPJ")->setChecked(true);
  v.Ctl<QLineEdit>("txtOculto")->setText("x");
  u.LimpiarControles(&v, QStringLiteral("otroMarco"), false);  // no such frame: nothing changes
  EXPECT_EQ(v.Ctl<QLineEdit>("txtApellido")->text(), QStringLiteral("Pérez"));
  u.LimpiarControles(&v, QStringLiteral("fraDatos"), false);
  EXPECT_EQ(v.Ctl<QLineEdit>("txtApellido")->text(), QString());
  EXPECT_EQ(v.Ctl<QLineEdit>("txtPiso")->text(), QStringLiteral("0"));
  EXPECT_EQ(v.Ctl<ComboBox>("cboProvincia")->ListIndex(), -1);
  EXPECT_FALSE(v.Ctl<QCheckBox>("chkMed")->isChecked());
  // By default Qt does not let the checked button of an auto-exclusive group be unchecked with a
  // plain `setChecked(false)`. Clearing must get round that, because an empty DEF leaves both
  // options off.
  EXPECT_FALSE(v.Ctl<QRadioButton>("optPJ")->isChecked());
  EXPECT_FALSE(v.Ctl<QRadioButton>("optPF")->isChecked());
}

TEST_F(Modos, MostrarRegistroLlenaLosControlesDelControlDeDatos) {
  auto rs = prueba::RecordsetMemoria::Crear({"tit_Apell", "tit_Piso", "id_Provincia", "tit_1_2"},
                                            {{QStringLiteral("Gómez"), 3, 4, true}, {QStringLiteral("Ruiz"), QVariant(), 1, false}});
  u.MostrarRegistro(&v, QStringLiteral("dtaOtro"), rs, QString(), false);  // another data control: nothing
  EXPECT_EQ(v.Ctl<QLineEdit>("txtApellido")->text(), QString());
  u.MostrarRegistro(&v, QStringLiteral("dtaPrueba"), rs, QString(), false);
  EXPECT_EQ(v.Ctl<QLineEdit>("txtApellido")->text(), QStringLiteral("Gómez"));
  EXPECT_EQ(v.Ctl<QLineEdit>("txtPiso")->text(), QStringLiteral("3"));
  // The field holds 4, which is the item's number and not its position; the list has two items.
  EXPECT_EQ(v.Ctl<ComboBox>("cboProvincia")->currentText(), QStringLiteral("Córdoba"));
  EXPECT_TRUE(v.Ctl<QCheckBox>("chkMed")->isChecked());
  rs->MoveNext();
  // Moving the recordset does not by itself promise a refill, so the record is shown again. The
  // second row's Null must empty the box that still holds the first row's 3, and its false must
  // uncheck the box.
  u.MostrarRegistro(&v, QStringLiteral("dtaPrueba"), rs, QString(), false);
  EXPECT_EQ(v.Ctl<QLineEdit>("txtPiso")->text(), QString());  // Null shows nothing
  EXPECT_EQ(v.Ctl<ComboBox>("cboProvincia")->currentText(), QStringLiteral("Buenos Aires"));
  EXPECT_FALSE(v.Ctl<QCheckBox>("chkMed")->isChecked());
}

TEST_F(Modos, ValidarRequeridosDiceQueEntradaFaltaYSaltaLasOcultas) {
  CRegistroControles reg;
  u.RegistrarControles(&v, reg);
  EXPECT_GE(reg.Count(), 9);
  // Mode 2 makes the section's required entries visible. txtOculto stays hidden by its empty list,
  // so it is the required entry that validation has to pass over.
  u.AplicarModo(&v, QStringLiteral("2"), true, true);
  // The answer is set before the call because the notice comes up inside it.
  guion->Responder(vbOK);
  EXPECT_FALSE(u.ValidarRequeridos(&v, reg, QStringLiteral("fraDatos"), true));
  ASSERT_NE(ServicioDialogos::Ultimo(), nullptr);
  EXPECT_TRUE(ServicioDialogos::Ultimo()->texto.contains(QStringLiteral("Apellido")));
  EXPECT_EQ(ServicioDialogos::Ultimo()->titulo, QStringLiteral("Atención !!!"));

  v.Ctl<QLineEdit>("txtApellido")->setText("Pérez");
  guion->Responder(vbOK);
  // With the surname filled in, the check passes over txtPiso, which is empty but has REQ=NO, and
  // stops at the combo, whose position -1 counts as missing.
  EXPECT_FALSE(u.ValidarRequeridos(&v, reg, QStringLiteral("fraDatos"), true));
  EXPECT_TRUE(ServicioDialogos::Ultimo()->texto.contains(QStringLiteral("cboProvincia")) ||
              ServicioDialogos::Ultimo()->texto.contains(QStringLiteral("Provincia")));
  // Position 0 is a real choice, so it must satisfy the requirement; the test for a missing choice
  // cannot treat zero as empty.
  v.Ctl<ComboBox>("cboProvincia")->SetListIndex(0);
  // Options and check boxes always hold True or False; txtOculto is required and
  // empty, but hidden: skipped.
  EXPECT_TRUE(u.ValidarRequeridos(&v, reg, QStringLiteral("fraDatos"), true));
  // Without avisar nothing is shown.
  v.Ctl<QLineEdit>("txtApellido")->clear();
  // The list of notices still holds the earlier ones, so silence is checked by its size staying
  // the same and not by its being empty.
  const size_t antes = ServicioDialogos::Mostrados().size();
  EXPECT_FALSE(u.ValidarRequeridos(&v, reg, QStringLiteral("fraDatos"), false));
  EXPECT_EQ(ServicioDialogos::Mostrados().size(), antes);
}

TEST_F(Modos, ArreglosDeControlesYNombresAccesibles) {
  const auto botones = v.Arreglo(QStringLiteral("cmdMant"));
  // The array comes back ordered by index, not by declaration, and its gaps are not filled: three
  // buttons with indexes 0, 4 and 5. A position in the result is therefore not the control's
  // index.
  ASSERT_EQ(botones.size(), 3u);
  EXPECT_EQ(Indice(botones[0]), 0);
  EXPECT_EQ(Indice(botones[1]), 4);
  EXPECT_EQ(Indice(botones[2]), 5);
  // The number here is the control's index, so 5 finds cmdMant(5), although the array has no sixth
  // element.
  EXPECT_EQ(v.Ctl("cmdMant", 5)->objectName(), QStringLiteral("cmdMant(5)"));
  EXPECT_EQ(NombreBase(botones[2]), QStringLiteral("cmdMant"));
  // Labels name the entry that follows them; geometry is in twips / 15.
  EXPECT_EQ(v.Ctl("txtApellido")->accessibleName(), QStringLiteral("Apellido"));
  EXPECT_EQ(v.Ctl<QLabel>("lblApellido")->buddy(), v.Ctl("txtApellido"));
  // The divisions drop the remainder, as the expected values show: 1400 / 15 gives 93 and 2000 /
  // 15 gives 133 pixels. The position is relative to the frame that holds the box.
  EXPECT_EQ(v.Ctl("txtApellido")->geometry(), QRect(1400 / 15, 240 / 15, 2000 / 15, 315 / 15));
  EXPECT_EQ(v.Ctl("chkMed")->accessibleName(), QStringLiteral("y 1/2"));
  EXPECT_TRUE(DentroDe(v.Ctl("txtApellido"), QStringLiteral("fraDatos")));
  // Tab goes through the entries in declaration order.
  auto siguiente = [](QWidget* w) {
    // Moves at least once, so the answer is not the starting control itself, then goes past
    // widgets where Tab does not stop, such as labels. The focus chain is a ring and the starting
    // entry accepts Tab, so the loop ends.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
  };
  EXPECT_EQ(siguiente(v.Ctl("txtApellido")), v.Ctl("txtPiso"));
  EXPECT_EQ(siguiente(v.Ctl("txtPiso")), v.Ctl("cboProvincia"));
  EXPECT_FALSE(DentroDe(v.Ctl("cmdMant(0)"), QStringLiteral("fraDatos")));
}

// The controls a mode reaches are the window's as they stand now: one made
// and tagged after a mode was applied, one moved in, one moved out, one gone.
TEST_F(Modos, ElModoAlcanzaLosControlesComoEstanAhora) {
  const QString enEdicion = QStringLiteral("ENABLED=%2%;");
  // A mode is applied before the new controls exist, so a list of controls kept from this call
  // would be out of date in the steps that follow.
  u.AplicarModo(&v, QStringLiteral("0"), true, true);
  QWidget* marco = v.Ctl("fraDatos");
  auto* nuevo = new QLineEdit(marco);
  SetTag(nuevo, enEdicion);
  QWidget otra;
  auto* movido = new QLineEdit(&otra);
  SetTag(movido, enEdicion);
  // Its tag would enable it in mode 2. Starting disabled, it shows whether the mode reached into
  // the other window.
  movido->setEnabled(false);
  u.AplicarModo(&v, QStringLiteral("2"), true, true);
  EXPECT_TRUE(nuevo->isEnabled());
  EXPECT_FALSE(movido->isEnabled());  // another window's
  movido->setParent(marco);
  // Mode 0 comes first so that mode 2 has to turn the moved control on again from a disabled
  // state.
  u.AplicarModo(&v, QStringLiteral("0"), true, true);
  u.AplicarModo(&v, QStringLiteral("2"), true, true);
  EXPECT_TRUE(movido->isEnabled());
  // The new parent also owns the control: `nuevo` is now destroyed with `otra` at the end of the
  // test, and `movido` with the window. Mode 0 would disable `nuevo` if the call still reached it.
  nuevo->setParent(&otra);
  u.AplicarModo(&v, QStringLiteral("0"), true, true);
  EXPECT_TRUE(nuevo->isEnabled());  // no longer this window's
  EXPECT_FALSE(movido->isEnabled());
  // A pointer to this box kept from an earlier application would now dangle, so the next mode must
  // work from the controls that still exist.
  delete v.Ctl("txtPiso");
  u.AplicarModo(&v, QStringLiteral("2"), true, true);
  EXPECT_TRUE(Hab("txtApellido"));
  EXPECT_TRUE(movido->isEnabled());
}

// A change of mode hands the focus straight to the mode's first control: the
// controls the mode disables on the way never hold it (a screen reader would
// tell each).
TEST_F(Modos, UnCambioDeModoDaElFocoSinPasarloPorLosQueApaga) {
  v.show();
  QApplication::setActiveWindow(&v);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  // The box has to be enabled before it can take the focus, and its list does not include mode 0.
  u.AplicarModo(&v, QStringLiteral("2"), true, true);
  v.Ctl("txtApellido")->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), v.Ctl("txtApellido"));
  // Created after the box has the focus, so that what it records begins with the change of mode.
  kvx::prueba::EntradasDelFoco entradas(&v);
  // Qt passes the focus to the next control in the chain when the focused one is disabled. Turning
  // the entries off one by one would send it through the piso box and the combo on the way, so the
  // new control must have the focus before they go off.
  u.AplicarModo(&v, QStringLiteral("0"), true, true);
  // The exact list matters: one entry, with no stop in between. Alt is the one button of the three
  // that mode 0 enables.
  EXPECT_EQ(entradas.nombres, QStringList{QStringLiteral("cmdMant(0)")});
  EXPECT_EQ(QApplication::focusWidget(), v.Ctl("cmdMant(0)"));
}

}  // namespace
}  // namespace kvx::forms
