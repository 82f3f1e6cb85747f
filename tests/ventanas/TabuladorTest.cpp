// The keyboard's way through every window, as a user who never takes the
// mouse goes: the window opens with its first control focused; Tab from it
// visits every control shown and enabled, in the window's order (a grid too:
// Tab leaves it), and comes back to it; Shift+Tab goes the same way back; a
// change of mode ("Alt", then "Canc") puts the focus on the first field of the
// new mode.

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QKeySequence>
#include <QTest>

#include <algorithm>

#include "RecorridoVentanas.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/FrmMantenimiento.h"

namespace kvx {
namespace {

using forms::Ventana;

QString Nombre(QWidget* w) {
  if (!w) return "(nothing)";
  QWidget* m = forms::Mando(w);
  return m->objectName().isEmpty() ? QString(m->metaObject()->className()) : m->objectName();
}

QStringList Nombres(const std::vector<QWidget*>& ws) {
  QStringList out;
  for (QWidget* w : ws) out << Nombre(w);
  return out;
}

// Options that exclude each other (the ones of one frame) are one stop of
// Tab, as on the controls they stand for: Tab reaches the one chosen, the
// arrows the others. The stop is named by the first of them.
QWidget* Grupo(QWidget* w) {
  auto* r = qobject_cast<QRadioButton*>(w);
  if (!r || !r->autoExclusive() || !w->parentWidget()) return w;
  for (QRadioButton* o : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (o->autoExclusive() && o->isVisible() && o->isEnabled()) return o;
  return w;
}

// What Tab must reach, from the window's own declaration: each declared
// control at the widget that takes its focus, in declaration order, when
// shown, enabled and reached by Tab.
std::vector<QWidget*> Declarados(Ventana& v) {
  std::vector<QWidget*> out;
  for (QWidget* c : v.Controles()) {
    QWidget* f = c;
    while (f->focusProxy()) f = f->focusProxy();
    if ((f->focusPolicy() & Qt::TabFocus) && f->isVisibleTo(&v) && f->isEnabled() &&
        std::find(out.begin(), out.end(), Grupo(f)) == out.end())
      out.push_back(Grupo(f));
  }
  return out;
}

// The first declared field that the mode's ENABLED lists name, else the
// first such button (a window whose buttons come first in its order still
// starts the typing at its first box), else the first control.
QWidget* PrimeroDelModo(Ventana& v, long modo) {
  const std::vector<QWidget*> d = Declarados(v);
  auto delModo = [modo](QWidget* w) {
    auto l = forms::etiqueta::Leer(forms::Tag(forms::Mando(w)), "ENABLED");
    return l && forms::etiqueta::ModoEnLista(*l, modo);
  };
  for (QWidget* w : d)
    if (delModo(w) && !qobject_cast<QPushButton*>(forms::Mando(w))) return w;
  for (QWidget* w : d)
    if (delModo(w)) return w;
  return d.empty() ? nullptr : d.front();
}

// The button of the window whose ACC word is `acc`, when it can be pressed.
QAbstractButton* BotonAcc(Ventana& v, const QString& acc) {
  for (QAbstractButton* b : v.findChildren<QAbstractButton*>())
    if (forms::etiqueta::Leer(forms::Tag(b), "ACC").value_or(QString()) == acc && b->isVisibleTo(&v) && b->isEnabled())
      return b;
  return nullptr;
}

// Where a window's own rules put the focus in place of its first control
// (opened) or of the first field of the mode ("Alt"): its design names the
// control.
struct FocoPropio {
  const char* ventana;
  const char* alAbrir;
  const char* alAgregar;
};
constexpr FocoPropio kFocosPropios[] = {
    // Activation puts the focus on "Salir".
    {"frmListaInscDominio", "cmdMant(3)", nullptr},
    {"frmListaPlanoAnteced", "cmdMant(3)", nullptr},
    {"frmListaNotas", "cmdMant(3)", nullptr},
    {"frmListaAntecedentes", "cmdMant(3)", nullptr},
    // "Alt" clears the street option, which sends the focus to the locality.
    {"frmListaTitulares", nullptr, "txtLocalidadT"},
    {"frmListaUbicacion", nullptr, "txtLocaP"},
    // The ticking starts at the first service (the boxes carry no tag).
    {"frmListaInfraestructura", nullptr, "chkPavimento"},
};

QWidget* Propio(Ventana& v, const QString& donde, bool alAbrir) {
  for (const FocoPropio& f : kFocosPropios)
    if (donde == QLatin1String(f.ventana) && (alAbrir ? f.alAbrir : f.alAgregar)) {
      QWidget* w = v.Buscar(QString::fromLatin1(alAbrir ? f.alAbrir : f.alAgregar));
      while (w && w->focusProxy()) w = w->focusProxy();
      return w;
    }
  return nullptr;
}

class Tabulador : public RecorridoVentanas {
 protected:
  void SetUp() override {
    RecorridoVentanas::SetUp();
    comprobar_ = [this](Ventana& v, const QString& donde) { Revisar(v, donde); };
  }

  bool Activa(Ventana& v, const QString& donde) {
    QApplication::setActiveWindow(v.window());
    if (QTest::qWaitForWindowActive(v.window())) return true;
    fallas_ << donde + ": the window is not active";
    return false;
  }

  // A key moves the focus before it returns; the window's own showing puts
  // it once the window is active, which the opening waits for.
  static QWidget* Foco() { return QApplication::focusWidget(); }

  // Tab (or Shift+Tab) as many times as there are controls, from the first.
  void Recorrer(Ventana& v, const QString& en) {
    const std::vector<QWidget*> esperado = Declarados(v);
    if (esperado.size() < 2) return;
    for (const bool adelante : {true, false}) {
      esperado.front()->setFocus(Qt::TabFocusReason);
      if (Grupo(Foco()) != esperado.front()) {
        fallas_ << en + ": " + Nombre(esperado.front()) + " takes no focus";
        return;
      }
      std::vector<QWidget*> orden;
      const size_t n = esperado.size();
      for (size_t i = 1; i <= n; ++i) orden.push_back(esperado[adelante ? i % n : n - i]);
      std::vector<QWidget*> visitados;
      for (size_t i = 0; i < n; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f) break;
        if (adelante) QTest::keyClick(f, Qt::Key_Tab);
        else QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
        visitados.push_back(Grupo(Foco()));
      }
      if (visitados != orden)
        fallas_ << en + (adelante ? ": Tab visits " : ": Shift+Tab visits ") + Nombres(visitados).join(", ") +
                       "; the window's order is " + Nombres(orden).join(", ");
    }
  }

  void Revisar(Ventana& v, const QString& donde) {
    ++revisadas_;
    if (!Activa(v, donde)) return;
    // Opened: its first control focused.
    const std::vector<QWidget*> d = Declarados(v);
    QWidget* primero = Propio(v, donde, true);
    // The first control its mode offers, for a window with modes.
    if (const QVariant modo = v.property("modoAplicado"); !primero && modo.isValid())
      primero = PrimeroDelModo(v, modo.toString().toLong());
    if (!primero && !d.empty()) primero = d.front();
    if (primero && !QTest::qWaitFor([primero] { return Grupo(Foco()) == primero; }, 2000))
      fallas_ << donde + ": opens with " + Nombre(QApplication::focusWidget()) + " focused, its first control is " +
                     Nombre(primero);
    Recorrer(v, donde + " [as opened]");
    // A change of mode: the first field of the new mode.
    auto* m = qobject_cast<forms::FrmMantenimiento*>(&v);
    QAbstractButton* alta = m ? BotonAcc(v, "A") : nullptr;
    if (!alta) return;
    alta->setFocus(Qt::TabFocusReason);
    QTest::keyClick(alta, Qt::Key_Space);
    if (!v.isVisible() || m->vml_Modo != forms::Alta) return;  // refused with its reason, or gone on
    QWidget* campo = Propio(v, donde, false);
    if (!campo) campo = PrimeroDelModo(v, forms::Alta);
    if (Grupo(Foco()) != campo)
      fallas_ << donde + ": Alt puts the focus on " + Nombre(QApplication::focusWidget()) + ", the first field is " +
                     Nombre(campo);
    Recorrer(v, donde + " [Alta]");
    QAbstractButton* canc = BotonAcc(v, "C");
    if (!canc) return;
    canc->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canc, Qt::Key_Space);
    if (!v.isVisible() || m->vml_Modo == forms::Alta) return;
    QWidget* navegando = PrimeroDelModo(v, m->vml_Modo);
    if (Grupo(Foco()) != navegando)
      fallas_ << donde + ": Canc puts the focus on " + Nombre(QApplication::focusWidget()) + ", the first control is " +
                     Nombre(navegando);
  }
};

// The cases the keyboard walk of the installed program met: the sheet of
// functional units with a row listed, whose grid kept Tab, Shift+Tab and
// Ctrl+Tab and whose "Alt" focused the "Entrepisos" list; the parcel
// identification, whose "Mod" focused "Adjunta Plano". Each key from the
// control where the user stands, and where the focus goes.
TEST_F(Tabulador, LasTeclasDeLasVentanasVistas) {
  struct Caso {
    const char* ventana;
    const char* desde;  // the control focused first (empty: as opened)
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    const char* boton;  // pressed instead of a key
    const char* foco;   // where the focus goes
  };
  const Caso casos[] = {
      {"frmPlanillaUF", "", Qt::Key_unknown, {}, "", "MSFlexGrid"},
      {"frmPlanillaUF", "MSFlexGrid", Qt::Key_Tab, {}, "", "dbgEntre"},
      {"frmPlanillaUF", "MSFlexGrid", Qt::Key_Backtab, Qt::ShiftModifier, "", "cmdMant(3)"},
      {"frmPlanillaUF", "MSFlexGrid", Qt::Key_Tab, Qt::ControlModifier, "", "dbgEntre"},
      {"frmPlanillaUF", "MSFlexGrid", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "", "cmdMant(3)"},
      {"frmPlanillaUF", "dbgEntre", Qt::Key_Backtab, Qt::ShiftModifier, "", "MSFlexGrid"},
      // Type 1301 gives no unit number: the unit is the first field typed.
      {"frmPlanillaUF", "", Qt::Key_unknown, {}, "cmdMant(0)", "txtNroUF"},
      {"frmControl", "", Qt::Key_unknown, {}, "cmdMant(1)", "cmbEstado"},
  };
  long id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ventana) + " from «" + c.desde + "» " + QKeySequence(c.tecla | c.mods).toString().toStdString() +
                 c.boton);
    const bool control = QString(c.ventana) == "frmControl";
    if (control) Tramite(++id, 1, 115);
    else Tramite(++id, 13, 1301);
    Parcela(1);
    ParcelaActual(1);
    Fila("PlanillaUF", 1, {"pla_NroUF", "1", "pla_Planta", "0", "pla_Poligono", "01", "pla_SupCub", 40.5});
    QString foco;
    comprobar_ = [&](Ventana& v, const QString&) {
      ASSERT_TRUE(Activa(v, c.ventana));
      if (!QTest::qWaitFor([] { return Foco() != nullptr; }, 2000)) ADD_FAILURE() << "nothing focused";
      if (*c.desde) {
        QWidget* w = v.Buscar(c.desde);
        ASSERT_NE(w, nullptr);
        w->setFocus(Qt::MouseFocusReason);
      }
      if (*c.boton) {
        auto* b = qobject_cast<QAbstractButton*>(v.Buscar(c.boton));
        ASSERT_NE(b, nullptr);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
      } else if (c.tecla != Qt::Key_unknown) {
        QTest::keyClick(Foco(), c.tecla, c.mods);
      }
      foco = Nombre(Foco());
    };
    if (control) Cadena<parcels::frmControl>(c.ventana);
    else Registrada(c.ventana, declaration::AbridorSeccion(c.ventana));
    EXPECT_EQ(foco, c.foco);
  }
}

// Where a mode puts the focus, keys pressed as a user presses them: the
// designation of a horizontal-property parcel, whose buttons come first in its
// Tab order, starts "Alt" at its first box (not at "Acep") and, accepted, is
// left on "Mod" (not on "Salir", where the focus fell when the row's tags
// hid "Alt"); the sheet of functional units without rows opens on "Alt", the
// first control its mode offers, not on the empty "Entrepisos" list.
TEST_F(Tabulador, ElFocoDondeEmpiezaElModo) {
  Tramite(1, 13, 1301);
  Parcela(1, {"Id_TipoParc", 1});
  ParcelaActual(1);
  QStringList focos;
  comprobar_ = [&](Ventana& v, const QString& donde) {
    ASSERT_TRUE(Activa(v, donde));
    if (!QTest::qWaitFor([] { return Foco() != nullptr; }, 2000)) ADD_FAILURE() << "nothing focused";
    focos << Nombre(Foco());
    if (donde != "frmListaDesigBienPH") return;
    auto pulsar = [&](const char* boton) {
      QWidget* b = v.Buscar(boton);
      ASSERT_NE(b, nullptr);
      b->setFocus(Qt::TabFocusReason);
      QTest::keyClick(b, Qt::Key_Space);
      focos << Nombre(Foco());
    };
    pulsar("cmdMant(0)");
    QTest::keyClicks(Foco(), "4");
    QTest::keyClick(Foco(), Qt::Key_Tab);
    focos << Nombre(Foco());
    pulsar("cmdMant(3)");
  };
  Registrada("frmListaDesigBienPH", declaration::AbridorSeccion("frmListaDesigBienPH"));
  EXPECT_EQ(focos, (QStringList{"cmdMant(0)", "txtSTitu_Cuartel", "chkPteCuar", "cmdMant(1)"}));
  EXPECT_EQ(Contar("DesigBienPH", "ide_Cuartel='4'"), 1);
  focos.clear();
  Registrada("frmPlanillaUF", declaration::AbridorSeccion("frmPlanillaUF"));
  EXPECT_EQ(focos, QStringList{"cmdMant(0)"});
}

TEST_F(Tabulador, LaCadenaDelTramite) {
  RecorrerCadena();
  EXPECT_GE(revisadas_, 15);
  Terminar();
}

TEST_F(Tabulador, LasVentanasRegistradas) {
  RecorrerRegistradas();
  Terminar();
}

}  // namespace
}  // namespace kvx
