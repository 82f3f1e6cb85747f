// The keys a user of a Windows data-entry program presses, in every window
// of the program: Alt and a letter that is no underlined letter of the
// window changes nothing any box or combo shows or holds (it typed "dt" into
// the procedure's description, "xq" into the identification's "Secc." and
// turned "Notas" from "No" to "Si"), and Enter on a focused command button
// presses it. Maintenance windows are walked as the user adds a row, every
// other window as it opens.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "RecorridoVentanas.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/FrmMantenimiento.h"

namespace kvx {
namespace {

using forms::Ventana;

// The letters the window underlines (its buttons', labels' and frames'
// captions): Alt and one of them is the window's own shortcut.
QString Subrayadas(Ventana& v) {
  QString letras;
  auto agregar = [&](const QString& t) {
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
      if (t[i] != u'&') continue;
      if (t[i + 1] != u'&') letras += t[i + 1].toUpper();
      ++i;
    }
  };
  for (QAbstractButton* b : v.findChildren<QAbstractButton*>()) agregar(b->text());
  for (QLabel* l : v.findChildren<QLabel*>()) agregar(l->text());
  for (QGroupBox* g : v.findChildren<QGroupBox*>()) agregar(g->title());
  return letras;
}

// What a box or combo shows and holds; empty for any other control.
QString Muestra(QWidget* w) {
  if (auto* l = qobject_cast<QLineEdit*>(w))
    return QString("«%1» selecting «%2»").arg(l->text(), l->selectedText());
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return QString("«%1»").arg(p->toPlainText());
  if (auto* c = qobject_cast<QComboBox*>(w)) return QString("%1 «%2»").arg(c->currentIndex()).arg(c->currentText());
  return QString();
}

bool EsCajaOCombo(QWidget* w) {
  if (auto* l = qobject_cast<QLineEdit*>(w)) return !l->isReadOnly();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return !p->isReadOnly();
  return qobject_cast<QComboBox*>(w) != nullptr;
}

class Teclas : public RecorridoVentanas {
 protected:
  // The window as the user types into it: a maintenance window adding a row.
  void AlTeclear(Ventana& v) {
    if (qobject_cast<forms::FrmMantenimiento*>(&v))
      vgo_Utiles().AplicarModo(&v, QString::number(forms::Alta), true, true);
    QApplication::setActiveWindow(v.window());
    if (!QTest::qWaitForWindowActive(v.window())) fallas_ << v.objectName() + ": the window is not active";
  }
};

TEST_F(Teclas, AltConUnaLetraNoCambiaNingunaCaja) {
  int cajas = 0, cuadros = 0;
  QStringList vistas;
  forms::ServicioDialogos::AlFaltarRespuesta([&](const forms::DialogoMostrado&) { ++cuadros; });
  comprobar_ = [&](Ventana& v, const QString& donde) {
    AlTeclear(v);
    const QString subrayadas = Subrayadas(v);
    for (QWidget* w : v.Controles()) {
      if (!EsCajaOCombo(w) || !w->isVisibleTo(&v) || !w->isEnabled()) continue;
      w->setFocus(Qt::TabFocusReason);
      if (QApplication::focusWidget() != w) continue;
      const QString caja = donde + " " + w->objectName();
      if (vistas.contains(caja)) continue;
      vistas << caja;
      ++cajas;
      const QString antes = Muestra(w);
      const int cuadrosAntes = cuadros;
      for (char letra = 'A'; letra <= 'Z'; ++letra) {
        if (subrayadas.contains(QChar(letra))) continue;
        QTest::keyClick(w, Qt::Key(Qt::Key_A + (letra - 'A')), Qt::AltModifier);
        if (Muestra(w) != antes || QApplication::focusWidget() != w || cuadros != cuadrosAntes) {
          fallas_ << caja + QString(": Alt+%1 leaves %2 (it showed %3)%4%5")
                                .arg(QChar(letra))
                                .arg(Muestra(w), antes)
                                .arg(QApplication::focusWidget() != w ? ", the focus moved" : "")
                                .arg(cuadros != cuadrosAntes ? ", a box came up" : "");
          break;
        }
      }
    }
  };
  RecorrerCadena();
  RecorrerRegistradas(100);
  comprobar_ = {};
  std::printf("%d boxes and combos\n", cajas);
  EXPECT_GE(cajas, 200);
  for (const char* c : {"frmPpal clase 1 txtAclara", "frmControl clase 1 txtSeccion", "frmControl clase 1 cboNotas"})
    if (!vistas.contains(c)) fallas_ << QString(c) + ": not walked";
  Terminar();
}

TEST_F(Teclas, EnterPulsaCadaBoton) {
  int botones = 0;
  comprobar_ = [&](Ventana& v, const QString& donde) {
    AlTeclear(v);
    for (forms::BotonComando* b : v.findChildren<forms::BotonComando*>()) {
      if (!b->isVisibleTo(&v) || !b->isEnabled()) continue;
      b->setFocus(Qt::TabFocusReason);
      if (QApplication::focusWidget() != b) continue;
      ++botones;
      // What the button does is its window's; here only that it is pressed.
      QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
      int pulsado = 0;
      const auto cuenta = QObject::connect(b, &QAbstractButton::clicked, b, [&] { ++pulsado; });
      QTest::keyClick(b, Qt::Key_Return);
      QObject::disconnect(cuenta);
      if (pulsado != 1)
        fallas_ << QString("%1 %2 «%3»: Enter pressed it %4 times").arg(donde, b->objectName(), b->text()).arg(pulsado);
    }
  };
  RecorrerCadena();
  RecorrerRegistradas(100);
  comprobar_ = {};
  std::printf("%d buttons\n", botones);
  EXPECT_GE(botones, 120);
  Terminar();
}

}  // namespace
}  // namespace kvx
