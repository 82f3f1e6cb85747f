// What the windows' entries do with what the user brings: a click into a
// field that selects its text on focus replaces it as Tab does, and a
// character the transfer package cannot carry is refused, typed or pasted,
// with a notice naming the field, the text left as it was.

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <map>

#include "Ayudas.h"
#include "platform/forms/Entradas.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
namespace {

using prueba::ConGuion;

class frmEntradas : public Ventana {
 public:
  frmEntradas() {
    SetTamanioTwips(8000, 4000);
    using T = TipoControl;
    Declarar({
        {"lblPrimero", T::Label, "Primero", 120, 120, 1500, 255, ""},
        {"txtPrimero", T::TextBox, "", 120, 400, 1500, 315, ""},
        {"lblFolio", T::Label, "Folio", 1800, 120, 1500, 255, ""},
        {"txtFolio", T::TelvarBox, "", 1800, 400, 1500, 315, ""},
        {"lblPartido", T::Label, "Partido", 3500, 120, 1500, 255, ""},
        {"txtPartido", T::TelvarBox, "", 3500, 400, 1500, 315, ""},
        {"lblTexto", T::Label, "Texto", 5200, 120, 1500, 255, ""},
        {"txtTexto", T::TextBox, "", 5200, 400, 1500, 315, ""},
        {"lblObserva", T::Label, "Observaciones", 120, 900, 4000, 255, ""},
        {"txtObserva", T::TextBoxMultilinea, "", 120, 1200, 6000, 1200, ""},
    });
    // The wirings the windows use: the one of the forms, and a window's own
    // GotFocus handler selecting the text.
    SeleccionarAlEntrar({Buscar("txtFolio"), Buscar("txtTexto")});
    auto* pdo = Ctl<TelvarBox>("txtPartido");
    pdo->SetTipoDatos(2);
    pdo->SetMaxLength(3);
    connect(pdo, &TelvarBox::GotFocus, pdo, [pdo] {
      pdo->SetSelStart(0);
      pdo->SetSelLength(static_cast<int>(pdo->Text().size()));
    });
  }
};

class Entradas : public ConGuion {
 protected:
  void SetUp() override {
    ConGuion::SetUp();
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  }
  frmEntradas v;
};

// "Plano Antecedente": a field showing its 0, entered and typed "12", holds
// 12 whether it was entered by Tab or by a click.
TEST_F(Entradas, UnClicSeleccionaComoElTabulador) {
  const char* campos[] = {"txtFolio", "txtPartido", "txtTexto"};
  for (const char* campo : campos)
    for (const bool clic : {false, true}) {
      SCOPED_TRACE(std::string(campo) + (clic ? " click" : " Tab"));
      auto* e = v.Ctl<QLineEdit>(campo);
      e->setText(QStringLiteral("0"));
      v.Buscar("txtPrimero")->setFocus(Qt::OtherFocusReason);
      if (clic) {
        // Where the user clicks: after the 0.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
      } else {
        e->setFocus(Qt::TabFocusReason);
      }
      ASSERT_TRUE(e->hasFocus());
      QTest::keyClicks(e, QStringLiteral("12"));
      EXPECT_EQ(e->text(), QStringLiteral("12"));
      // A second click, in the field that has the focus, places the cursor.
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
      QTest::keyClick(e, Qt::Key_End);
      QTest::keyClicks(e, QStringLiteral("3"));
      EXPECT_EQ(e->text(), QStringLiteral("123"));
    }
}

// Characters the package cannot carry × how they come in: refused with a
// notice naming the field, the text kept. What it can carry comes in.
TEST_F(Entradas, LoQueElPaqueteNoLlevaSeRechazaConAviso) {
  struct Caso {
    const char* campo;
    QString caracter;
    const char* nombre;  // how the notice names it; empty: taken
  };
  const Caso casos[] = {
      {"txtPrimero", QString(QChar(0x01)), "U+0001"},
      {"txtPrimero", QString(QChar(0x0B)), "U+000B"},
      {"txtObserva", QString(QChar(0x1F)), "U+001F"},
      {"txtPrimero", QString::fromUtf8("中文"), "\"中\" (U+4E2D)"},
      {"txtObserva", QString::fromUtf8("🏠"), "\"🏠\" (U+1F3E0)"},
      {"txtTexto", QString::fromUtf8("µ"), "\"µ\" (U+00B5)"},  // upper-cased, it leaves Latin-1
      {"txtPrimero", QString::fromUtf8("ÿ"), "\"ÿ\" (U+00FF)"},
      {"txtPrimero", QString::fromUtf8("ñ"), ""},
      {"txtObserva", QString::fromUtf8("Ñandú"), ""},
  };
  const std::map<QString, QString> etiquetas{
      {"txtPrimero", "Primero"}, {"txtTexto", "Texto"}, {"txtObserva", "Observaciones"}};
  for (const Caso& c : casos)
    for (const bool pegado : {false, true}) {
      const QString en = QString("%1 %2 %3").arg(c.campo, c.nombre, pegado ? "pasted" : "typed");
      SCOPED_TRACE(en.toStdString());
      QWidget* w = v.Buscar(c.campo);
      SetCaption(w, QStringLiteral("Pérez"));
      if (auto* l = qobject_cast<QLineEdit*>(w)) l->end(false);
      if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->moveCursor(QTextCursor::End);
      w->setFocus(Qt::OtherFocusReason);
      const bool rechazo = *c.nombre != '\0';
      if (rechazo) guion->Responder(vbOK);
      if (pegado) {
        QApplication::clipboard()->setText(QStringLiteral("a") + c.caracter);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
      } else {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.caracter);
        QApplication::sendEvent(w, &tecla);
      }
      const QString esperado = QStringLiteral("El dato \"%1\" no admite el carácter %2.")
                                   .arg(etiquetas.at(c.campo), QString::fromUtf8(c.nombre));
      EXPECT_EQ(guion->Textos(), rechazo ? QStringList{esperado} : QStringList{});
      const QString queda = QStringLiteral("Pérez") + (rechazo ? QString() : (pegado ? QStringLiteral("a") : QString()) + c.caracter);
      EXPECT_EQ(Caption(w), queda);
      ServicioDialogos::Limpiar();
    }
  // A field whose text is not upper-cased on its way takes the micro sign.
  SetEnMayusculas(v.Buscar("txtTexto"), false);
  SetCaption(v.Buscar("txtTexto"), QString());
  QKeyEvent micro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("µ"));
  QApplication::sendEvent(v.Buscar("txtTexto"), &micro);
  EXPECT_EQ(Caption(v.Buscar("txtTexto")), QString::fromUtf8("µ"));
}

// A comma typed into a number box that takes no decimals is told, naming the
// field, when the box is left: it stays in the box with what follows it, and
// the keys stay there; a whole-number box whose design gives decimals keeps it.
TEST_F(Entradas, LaComaDondeNoHayDecimalesSeAvisa) {
  auto* pdo = v.Ctl<TelvarBox>("txtPartido");
  pdo->setText(QString());
  pdo->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(pdo, QStringLiteral("8,5"));
  EXPECT_TRUE(guion->Textos().isEmpty());
  EXPECT_EQ(pdo->Text(), QStringLiteral("8,5"));
  guion->Responder(vbOK);
  QTest::keyClick(pdo, Qt::Key_Tab);
  EXPECT_EQ(guion->Textos(), QStringList{QStringLiteral("El dato \"Partido\" no admite decimales.")});
  EXPECT_EQ(pdo->Text(), QStringLiteral("8,5"));
  EXPECT_TRUE(pdo->hasFocus());
  ServicioDialogos::Limpiar();
  // Pasted whole, the same text is told the same way and leaves the box as it was.
  pdo->setText(QString());
  guion->Responder(vbOK);
  QApplication::clipboard()->setText(QStringLiteral("80,00"));
  QTest::keyClick(pdo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(guion->Textos(), QStringList{QStringLiteral("El dato \"Partido\" no admite decimales.")});
  EXPECT_EQ(pdo->Text(), QString());
  ServicioDialogos::Limpiar();
  pdo->SetMaxLength(13);
  pdo->SetDecimales(2);  // "Superficie a Justipreciar"
  pdo->setText(QString());
  QTest::keyClicks(pdo, QStringLiteral("80,00"));
  pdo->Confirmar();
  EXPECT_EQ(pdo->Text(), QStringLiteral("80,00"));
  EXPECT_DOUBLE_EQ(pdo->Numero(), 80);
  EXPECT_TRUE(guion->Textos().isEmpty());
}

// One name of an entry for every notice: the label's text as the window
// shows it; the number notice leaves out the label's closing colon.
TEST_F(Entradas, CadaAvisoNombraLaEntradaPorSuEtiqueta) {
  Ventana w;
  w.Declarar({
      {"lblSup", TipoControl::Label, "&Superficie:", 120, 120, 1500, 255, ""},
      {"txtSup", TipoControl::TelvarBox, "", 120, 400, 1500, 315, ""},
      {"txtSuelta", TipoControl::TelvarBox, "", 1800, 400, 1500, 315, "", "", "", "", "Letra"},
  });
  w.show();
  auto* sup = w.Ctl<TelvarBox>("txtSup");
  sup->SetTipoDatos(2);
  sup->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(sup, QStringLiteral("8,"));
  guion->Responder(vbOK);
  QTest::keyClick(sup, Qt::Key_Tab);
  EXPECT_EQ(guion->Textos(), QStringList{QStringLiteral("El dato \"Superficie:\" no admite decimales.")});
  EXPECT_EQ(AvisoNoEsNumero(NombreEntrada(sup), "8a"), QString::fromUtf8("El Valor de <Superficie> No es un Número: 8a"));
  EXPECT_EQ(AvisoNoEsNumero(NombreEntrada(w.Buscar("txtSuelta")), "x"),
            QString::fromUtf8("El Valor de <Letra> No es un Número: x"));
}

}  // namespace
}  // namespace kvx::forms
