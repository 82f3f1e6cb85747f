// No way out of a window drops what is being typed: every maintenance window
// of the program, adding and modifying, with one box typed into, is left by
// each way the user has: Enter on every shown, enabled button that leaves a
// window ("Salir", "Cerrar", "Cancelar", "Finalizar", "Anterior", the word
// "S"), Escape, and the close request of the window manager or Alt+F4. Each
// is refused by the window base's one check (the notice that says to accept
// or cancel first) and the window stays as it was, editing, with what was
// typed. "Salir" stays enabled while adding where the design says so (the
// survey's sides, discrepancy and land surface): Tab from "Canc" landed on it
// and Enter closed the window.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "RecorridoVentanas.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/TelvarBox.h"

namespace kvx {
namespace {

using forms::Ventana;

// The window's mode, applied as its own EstablecerModo applies it.
struct Modos {
  static void Poner(forms::FrmMantenimiento& v, long modo) {
    v.vml_Modo = modo;
    vgo_Utiles().AplicarModo(&v, QString::number(modo), true, true);
  }
};

QString Palabra(const QWidget* b) {
  return forms::etiqueta::Leer(forms::Tag(b), QStringLiteral("ACC")).value_or(QString()).trimmed();
}

// The window's button of a maintenance word ("A", "M"), if it has one.
forms::BotonComando* BotonDe(Ventana& v, const QString& palabra) {
  for (QWidget* w : v.Arreglo(QStringLiteral("cmdMant")))
    if (auto* b = qobject_cast<forms::BotonComando*>(w); b && Palabra(b) == palabra) return b;
  return nullptr;
}

// Whether a button leaves its window: its word, or its caption.
bool EsSalida(const forms::BotonComando* b) {
  if (Palabra(b) == QLatin1String("S")) return true;
  const QString c = QString(b->text()).remove(u'&').trimmed();
  return QStringList{"Salir", "Cerrar", "Cancelar", "Finalizar", "Anterior", "Volver"}.contains(c);
}

class Salidas : public RecorridoVentanas {
 protected:
  void Revisar(Ventana&, const QString&, const QString&) override {}  // comprobar_ looks at each window
};

TEST_F(Salidas, NingunaSalidaDejaLoQueSeEstaEscribiendo) {
  int ventanas = 0, salidas = 0;
  QStringList probadas;
  comprobar_ = [&](Ventana& v, const QString& donde) {
    auto* m = qobject_cast<forms::FrmMantenimiento*>(&v);
    if (!m) return;
    ++ventanas;
    QApplication::setActiveWindow(v.window());
    bool descargada = false;
    QObject::connect(&v, &Ventana::Descargada, [&descargada] { descargada = true; });
    for (long modo : {forms::Alta, forms::Modificacion}) {
      if (descargada) break;
      // The modes the window's buttons offer: "Alt" pressed with Enter where
      // it shows, else (and "Mod", with no row to modify) the mode applied as
      // its button applies it.
      forms::BotonComando* abre = BotonDe(v, modo == forms::Alta ? "A" : "M");
      if (!abre) continue;
      abre->setFocus(Qt::TabFocusReason);
      if (modo == forms::Alta && abre->isVisibleTo(&v) && abre->isEnabled() && QApplication::focusWidget() == abre)
        QTest::keyClick(abre, Qt::Key_Return);
      if (descargada) break;
      if (m->vml_Modo != modo) Modos::Poner(*m, modo);
      const QString en = QString("%1 (%2)").arg(donde, modo == forms::Alta ? "Alt" : "Mod");
      // One box typed into: what a way out must not drop.
      QLineEdit* caja = nullptr;
      for (QLineEdit* l : v.findChildren<QLineEdit*>())
        if (l->isVisibleTo(&v) && l->isEnabled() && !l->isReadOnly() && !qobject_cast<forms::TelvarBox*>(l) &&
            l->objectName().startsWith("txt")) {
          caja = l;
          break;
        }
      if (caja) {
        caja->setFocus(Qt::TabFocusReason);
        caja->selectAll();
        QTest::keyClicks(caja, "X");
      }
      const QString tecleado = caja ? caja->text() : QString();
      // Each way out, then whether the window is still there, editing, with the typing.
      const QString aviso = QString::fromUtf8(
          "Hay datos ingresados sin guardar. Para cerrar la ventana, primero acéptelos o cancele su ingreso.");
      const auto sigue = [&](const QString& como, bool avisa = false, size_t cuadros = 0) {
        ++salidas;
        probadas << en + " " + como;
        const auto& mostrados = forms::ServicioDialogos::Mostrados();
        if (avisa && !descargada && (mostrados.size() <= cuadros || mostrados.back().texto != aviso))
          fallas_ << en + ": " + como + " is refused without the notice";
        if (descargada || !v.isVisible() || !m->EnEdicion() || m->vml_Modo != modo || (caja && caja->text() != tecleado)) {
          fallas_ << en + ": " + como + (descargada || !v.isVisible() ? " closes the window" : " leaves the editing mode") +
                         ", dropping what is being typed";
          return false;
        }
        return true;
      };
      for (forms::BotonComando* b : v.findChildren<forms::BotonComando*>()) {
        if (!b->isVisibleTo(&v) || !b->isEnabled() || !EsSalida(b)) continue;
        b->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != b) continue;
        const size_t cuadros = forms::ServicioDialogos::Mostrados().size();
        QTest::keyClick(b, Qt::Key_Return);
        if (!sigue("Enter on " + b->objectName() + " «" + b->text() + "»", Palabra(b) == "S", cuadros)) break;
      }
      if (descargada) break;
      QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &v;
      QTest::keyClick(foco, Qt::Key_Escape);
      if (!sigue("Escape")) break;
      const size_t cuadros = forms::ServicioDialogos::Mostrados().size();
      v.close();  // the window manager's close box, Alt+F4
      if (!sigue("the close request", true, cuadros)) break;
    }
  };
  RecorrerCadena();
  RecorrerRegistradas(100);
  comprobar_ = {};
  std::printf("%d windows, %d ways out\n", ventanas, salidas);
  EXPECT_GE(ventanas, 40);
  for (const char* s : {"frmListaDiscrepancia (Alt) Enter on cmdMant(5) «Salir»",
                        "frmListaDescCatastral (Mod) Enter on cmdMant(5) «Salir»",
                        "frmListaSupTierra (Alt) Enter on cmdMant(5) «Salir»"})
    if (!probadas.contains(s)) fallas_ << QString(s) + ": not tried";
  Terminar();
}

}  // namespace
}  // namespace kvx
