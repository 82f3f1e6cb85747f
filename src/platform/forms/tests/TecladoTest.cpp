// The keys held with Alt or Ctrl, and Enter on a button, as the Windows
// controls answer them: an Alt key that is no shortcut of the window changes
// nothing a control shows or holds, a Ctrl key keeps its editing and types
// nothing, Ctrl and Alt together (AltGr on a Windows keyboard) type a
// character that is checked as any other, and Enter presses the focused
// command button and nothing else.

#include <QAbstractItemView>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Ayudas.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/Controles.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
namespace {

using prueba::ConGuion;

class frmTeclas : public Ventana {
 public:
  frmTeclas() {
    SetTamanioTwips(9000, 5000);
    using T = TipoControl;
    Declarar({
        {"lblDescr", T::Label, "Descripción", 120, 120, 1500, 255, ""},
        {"txtDescr", T::TextBox, "", 120, 400, 1500, 315, ""},
        {"lblSecc", T::Label, "Secc.", 1800, 120, 1500, 255, ""},
        {"txtSecc", T::TelvarBox, "", 1800, 400, 1500, 315, ""},
        {"lblNro", T::Label, "Número", 3500, 120, 1500, 255, ""},
        {"txtNro", T::TelvarBox, "", 3500, 400, 1500, 315, ""},
        {"lblFecha", T::Label, "Fecha", 5200, 120, 1500, 255, ""},
        {"txtFecha", T::Dasmor, "", 5200, 400, 1500, 315, ""},
        {"lblCuit", T::Label, "CUIT", 7000, 120, 1500, 255, ""},
        {"txtCuit", T::Brenlo, "", 7000, 400, 1500, 315, ""},
        {"lblNotas", T::Label, "Notas", 120, 900, 1500, 255, ""},
        {"cboNotas", T::ComboBox, "", 120, 1200, 1500, 315, ""},
        {"lblCalle", T::Label, "Calle", 1800, 900, 1500, 255, ""},
        {"cboCalle", T::ComboBoxEditable, "", 1800, 1200, 1500, 315, ""},
        {"lblLista", T::Label, "Lista", 3500, 900, 1500, 255, ""},
        {"lstLista", T::ListBox, "", 3500, 1200, 1500, 900, ""},
        {"chkPlano", T::CheckBox, "Plano", 5200, 1200, 1500, 315, ""},
        {"optUno", T::OptionButton, "Uno", 5200, 1600, 1500, 315, ""},
        {"optDos", T::OptionButton, "Dos", 5200, 2000, 1500, 315, ""},
        {"lblObserva", T::Label, "Observaciones", 120, 2300, 4000, 255, ""},
        {"txtObserva", T::TextBoxMultilinea, "", 120, 2600, 4000, 900, ""},
        {"cmdAgre", T::CommandButton, "&Agre", 7000, 1200, 900, 400, ""},
        {"cmdAcep", T::CommandButton, "Acep", 7000, 1700, 900, 400, ""},
    });
    Ctl<TelvarBox>("txtNro")->SetTipoDatos(2);
    for (const char* s : {"No", "Si"}) Ctl<ComboBox>("cboNotas")->AddItem(s);
    for (const char* s : {"Calle 7", "Sarmiento"}) Ctl<ComboBox>("cboCalle")->AddItem(s);
    for (const char* s : {"Norte", "Sur", "Este"}) Ctl<ListBox>("lstLista")->AddItem(s);
    connect(Ctl<QPushButton>("cmdAgre"), &QPushButton::clicked, this, [this] { ++agre; });
    connect(Ctl<QPushButton>("cmdAcep"), &QPushButton::clicked, this, [this] { ++acep; });
  }
  int agre = 0, acep = 0;
};

// What a control shows and holds: its text, cursor and selection, its
// choice, its tick.
QString Estado(QWidget* w) {
  if (auto* l = qobject_cast<QLineEdit*>(w))
    return QString("«%1» cursor %2 selection %3+%4").arg(l->text()).arg(l->cursorPosition()).arg(l->selectionStart()).arg(l->selectedText().size());
  if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    return QString("«%1» cursor %2").arg(p->toPlainText()).arg(p->textCursor().position());
  if (auto* c = qobject_cast<QComboBox*>(w))
    return QString("%1 «%2»").arg(c->currentIndex()).arg(c->currentText());
  if (auto* v = qobject_cast<QAbstractItemView*>(w))
    return QString("row %1, %2 selected").arg(v->currentIndex().row()).arg(v->selectionModel()->selectedIndexes().size());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? "checked" : "unchecked";
  return QString();
}

class Teclado : public ConGuion {
 protected:
  void SetUp() override {
    ConGuion::SetUp();
    v.Ctl<QLineEdit>("txtDescr")->setText("Lote");
    v.Ctl<QLineEdit>("txtSecc")->setText("A");
    v.Ctl<QLineEdit>("txtNro")->setText("12");
    v.Ctl<QLineEdit>("txtFecha")->setText("01/02/2024");
    v.Ctl<ComboBox>("cboNotas")->SetListIndex(0);
    v.Ctl<ComboBox>("cboCalle")->SetListIndex(0);
    v.Ctl<ListBox>("lstLista")->SetListIndex(1);
    v.Ctl<QPlainTextEdit>("txtObserva")->setPlainText("Sin novedad");
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  }
  // Every control's state, one line each.
  QStringList Todo() {
    QStringList out;
    for (QWidget* w : v.Controles())
      if (const QString e = Estado(w); !e.isEmpty()) out << w->objectName() + " " + e;
    return out;
  }
  frmTeclas v;
};

// Alt with a letter, a digit or a key that moves, in every kind of control
// (the header's description, "Secc.", the "Notas" combo...): nothing shown
// or held changes, no button is pressed; Alt and the underlined letter of a
// button still press it, Alt+Down and Alt+Up open a combo's list.
TEST_F(Teclado, AltSinAtajoNoCambiaNada) {
  std::vector<int> teclas{Qt::Key_Space, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                          Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Backspace};
  for (int k = Qt::Key_B; k <= Qt::Key_Z; ++k) teclas.push_back(k);  // A is Agre's
  for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) teclas.push_back(k);
  for (const char* nombre : {"txtDescr", "txtSecc", "txtNro", "txtFecha", "txtCuit", "cboNotas", "cboCalle", "lstLista",
                             "chkPlano", "optUno", "txtObserva"}) {
    QWidget* w = v.Buscar(nombre);
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w->hasFocus()) << nombre;
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->setCursorPosition(1);
    const QStringList antes = Todo();
    for (int tecla : teclas)
      for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        QTest::keyClick(w, Qt::Key(tecla), m);
        auto* c = qobject_cast<QComboBox*>(w);
        const bool abre = c && (tecla == Qt::Key_Down || tecla == Qt::Key_Up);
        if (c) {
          EXPECT_EQ(c->view()->isVisible(), abre) << nombre << " Alt+" << QKeySequence(tecla).toString().toStdString();
          c->hidePopup();
          w->setFocus(Qt::TabFocusReason);
        }
        ASSERT_EQ(Todo(), antes) << nombre << " " << QKeySequence(tecla | int(m)).toString().toStdString();
      }
  }
  EXPECT_EQ(v.agre + v.acep, 0);
  QTest::keyClick(v.Buscar("txtDescr"), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.agre == 1; }));  // a mnemonic presses as a click it shows
  EXPECT_EQ(guion->Textos(), QStringList{});
}

// Ctrl keeps a text entry's editing keys and types nothing; Alt+Backspace
// undoes as Ctrl+Z; Ctrl with a letter chooses nothing in a combo; Ctrl and
// Alt together type the character, which the box checks as any other.
TEST_F(Teclado, CtrlEditaYAltGrTeclea) {
  struct Caso {
    const char* campo;
    const char* antes;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> teclas;
    QString texto;  // the text that `teclas` with `tecla` leaves
    const char* pegado = "";  // what the clipboard holds after
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, alt = Qt::AltModifier, altgr = Qt::ControlModifier | Qt::AltModifier;
  const Caso casos[] = {
      {"txtDescr", "Lote", {{Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}, {Qt::Key_End, {}}, {Qt::Key_V, ctrl}}, "LoteLote", "Lote"},
      {"txtDescr", "Lote", {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}, "", "Lote"},
      {"txtSecc", "A", {{Qt::Key_End, {}}, {Qt::Key_B, {}}, {Qt::Key_Z, ctrl}}, "A"},
      {"txtSecc", "A", {{Qt::Key_End, {}}, {Qt::Key_B, {}}, {Qt::Key_Backspace, alt}}, "A"},
      {"txtDescr", "Lote", {{Qt::Key_End, {}}, {Qt::Key_S, ctrl}, {Qt::Key_D, ctrl}}, "Lote"},
      {"txtDescr", "Lote", {{Qt::Key_End, {}}, {Qt::Key_At, altgr}}, "Lote@"},
      {"txtSecc", "A", {{Qt::Key_End, {}}, {Qt::Key_At, altgr}}, "A@"},
      {"txtNro", "12", {{Qt::Key_End, {}}, {Qt::Key_At, altgr}, {Qt::Key_3, altgr}}, "123"},  // a number box takes digits only
      {"cboNotas", "No", {{Qt::Key_S, ctrl}, {Qt::Key_End, ctrl}, {Qt::Key_PageDown, ctrl | Qt::ShiftModifier}}, "No"},
      {"cboCalle", "Calle 7", {{Qt::Key_S, ctrl}, {Qt::Key_PageDown, ctrl}, {Qt::Key_Down, ctrl}, {Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}}, "Calle 7", "Calle 7"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo + std::string(" ") + c.texto.toStdString());
    QWidget* w = v.Buscar(c.campo);
    auto* combo = qobject_cast<ComboBox*>(w);
    if (combo) combo->SetText(c.antes);
    else SetCaption(w, c.antes);
    w->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText("(nada)");
    for (const auto& [tecla, m] : c.teclas) {
      if (tecla == Qt::Key_At) QTest::keyClick(w, '@', m);  // the key event carries the "@"
      else QTest::keyClick(w, Qt::Key(tecla), m);
    }
    EXPECT_EQ(combo ? combo->Text() : Caption(w), c.texto);
    if (*c.pegado) {
      EXPECT_EQ(QApplication::clipboard()->text(), c.pegado);
    }
  }
  EXPECT_EQ(guion->Textos(), QStringList{});
}

// Enter on a focused command button presses it, once for a held key, as
// Space does; Enter on a check box or an option, in a box or a list, presses
// no button and ticks nothing.
TEST_F(Teclado, EnterPulsaElBotonConFoco) {
  struct Caso {
    const char* control;
    int agre, acep;  // the presses that follow
  };
  const Caso casos[] = {{"cmdAgre", 1, 0}, {"cmdAcep", 0, 1}, {"chkPlano", 0, 0}, {"optUno", 0, 0},
                        {"txtDescr", 0, 0}, {"txtNro", 0, 0},  {"cboNotas", 0, 0}, {"lstLista", 0, 0}};
  for (const Caso& c : casos)
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
      SCOPED_TRACE(c.control + std::string(tecla == Qt::Key_Enter ? " keypad Enter" : " Enter"));
      QWidget* w = v.Buscar(c.control);
      w->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(w->hasFocus());
      v.agre = v.acep = 0;
      const QStringList antes = Todo();
      QTest::keyClick(w, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(v.agre, c.agre);
      EXPECT_EQ(v.acep, c.acep);
      EXPECT_EQ(Todo(), antes);
    }
  // A held Enter presses once; Space still presses; Ctrl+Enter does not.
  QWidget* agre = v.Buscar("cmdAgre");
  agre->setFocus(Qt::TabFocusReason);
  v.agre = 0;
  QTest::keyPress(agre, Qt::Key_Return);
  QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
  QApplication::sendEvent(agre, &repetida);
  QTest::keyRelease(agre, Qt::Key_Return);
  EXPECT_EQ(v.agre, 1);
  v.agre = 0;
  QTest::keyClick(agre, Qt::Key_Space);
  QTest::keyClick(agre, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(v.agre, 1);
}

// A command hidden or disabled while its window did not hold the keys stays
// the window's focused control; with no window manager the keys still reach
// the window (the one under the pointer), and they go to that control. No key
// presses it: Enter, Space, nor a held Space let go.
TEST_F(Teclado, NingunaTeclaPulsaUnBotonOcultoODeshabilitado) {
  for (const bool ocultar : {true, false}) {
    SCOPED_TRACE(ocultar ? "oculto" : "deshabilitado");
    QPushButton* agre = v.Ctl<QPushButton>("cmdAgre");
    agre->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(agre->hasFocus());
    QWidget otra;  // another window takes the keys a moment
    otra.show();
    QApplication::setActiveWindow(&otra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    if (ocultar) agre->hide();
    else agre->setEnabled(false);
    if (ocultar) {
      ASSERT_EQ(v.focusWidget(), agre);
    }
    otra.hide();
    v.agre = 0;
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(v.windowHandle(), tecla);
    EXPECT_EQ(v.agre, 0);
    agre->show();
    agre->setEnabled(true);
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  }
}

}  // namespace
}  // namespace kvx::forms

namespace kvx::forms {
namespace {

// A closed combo's Home and End choose its first and its last entry, as the
// Windows combo does, also while it holds no choice (the list as filled, or
// the choice reset by a window's mode); the arrows step from the choice.
TEST_F(Teclado, InicioYFinEligenLaPrimeraYLaUltima) {
  auto* c = v.Ctl<ComboBox>("cboNotas");
  c->AddItem("Tal vez");
  c->setFocus(Qt::TabFocusReason);
  struct {
    int desde;
    Qt::Key tecla;
    int queda;
  } casos[] = {{-1, Qt::Key_End, 2}, {-1, Qt::Key_Home, 0}, {0, Qt::Key_End, 2}, {2, Qt::Key_Home, 0},
               {1, Qt::Key_End, 2},  {-1, Qt::Key_Down, 0}, {1, Qt::Key_Up, 0}};
  for (const auto& k : casos) {
    c->SetListIndex(k.desde);
    QTest::keyClick(c, k.tecla);
    EXPECT_EQ(c->ListIndex(), k.queda) << "from " << k.desde << " key " << k.tecla;
  }
}

}  // namespace
}  // namespace kvx::forms
