/*
 * Drives windows in tests with simulated mouse and key events instead of setting values directly.
 * Both combo choosers check the control, then share one key-stepping loop. The modal script
 * reaches its window through a static hook on the window class, held for the script object's
 * lifetime.
 */
#include <QApplication>
#include <QTableView>
#include <QTest>

#include "Instalacion.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/Ventana.h"

namespace kvx::integracion {

// A failed ASSERT returns from this function only; the calling test runs on without the click.
void Pulsar(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString() << " is not on screen";
  ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString() << " is disabled";
  QTest::mouseClick(w, Qt::LeftButton);
}

namespace {
bool IrA(forms::ComboBox* c, int destino) {
  c->setFocus(Qt::TabFocusReason);
  // From index 0 to 2 takes two Downs; from -1 to 0, one. The cap of count + 2 keys ends the loop
  // if the index never arrives.
  for (int n = 0; n <= c->count() + 1 && c->currentIndex() != destino; ++n)
    QTest::keyClick(c, c->currentIndex() < destino ? Qt::Key_Down : Qt::Key_Up);
  return c->currentIndex() == destino;
}
}  // namespace

bool Elegir(forms::ComboBox* c, const QString& texto) {
  if (!c || !c->isVisible() || !c->isEnabled()) return false;
  const int destino = c->findText(texto, Qt::MatchExactly);
  return destino >= 0 && IrA(c, destino);
}

bool ElegirPrimero(forms::ComboBox* c) {
  if (!c || !c->isVisible() || !c->isEnabled() || c->count() == 0) return false;
  return IrA(c, 0);
}

void Salir(QWidget* w) {
  if (!w->hasFocus()) w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, Qt::Key_Tab);
}

void Escribir(QWidget* w, const QString& texto) {
  w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  // Deleting first means an empty text still clears the field.
  QTest::keyClick(w, Qt::Key_Delete);
  QTest::keyClicks(w, texto);
}

void ClicFila(forms::GrillaDatos* g, int fila) {
  QTableView* v = g->Vista();
  const QModelIndex i = v->model()->index(fila, 0);
  // visualRect is in viewport coordinates, and nothing scrolls here, so the row must already be in
  // view.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

GuionModal::GuionModal(std::function<void(forms::Ventana&)> guion) : vigente_(std::make_shared<bool>(true)) {
  // The hook shares ownership of the flag, so it can still be read after this object is destroyed.
  forms::Ventana::AlMostrarModal([vigente = vigente_, guion = std::move(guion)](forms::Ventana& w) {
    if (*vigente && guion) guion(w);
  });
}
GuionModal::~GuionModal() {
  *vigente_ = false;
  forms::Ventana::AlMostrarModal({});
}

void Mostrar(forms::Ventana& v) {
  v.activateWindow();
  QApplication::setActiveWindow(&v);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&v, 60000));
}

QStringList ControlesFuera(const QWidget& v) {
  QStringList fuera;
  for (QObject* o : v.children()) {
    auto* c = qobject_cast<QWidget*>(o);
    // Only direct children are checked, as their geometry shares the window's coordinates.
    if (c && !c->isWindow() && c->isVisibleTo(&v) && !v.rect().contains(c->geometry())) fuera << c->objectName();
  }
  return fuera;
}

}  // namespace kvx::integracion
