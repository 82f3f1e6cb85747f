#pragma once
// Keys as a user presses them: to the window that holds the keys, never to a
// widget named by the test. A key pressed while no window is active reaches
// nothing, as on a desktop without a window manager, and the test says so.
// Header only, for the window tests of every folder.

#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>

namespace kvx::prueba {

// The window and control that the keys reach now, as a readable text.
inline std::string DondeEstanLasTeclas() {
  QWidget* w = QApplication::focusWidget();
  QWidget* activa = QApplication::activeWindow();
  const QString ventana = activa ? activa->objectName() + " \"" + activa->windowTitle() + "\"" : QStringLiteral("ninguna");
  const QString control = w ? w->objectName() + " (" + w->metaObject()->className() + ")" : QStringLiteral("ninguno");
  return ("ventana activa: " + ventana + ", control con el foco: " + control).toStdString();
}

// Presses the key in the window that has the keys; false when none has them.
// What the window system told before the key is taken first, as a key
// typed on a desktop comes after the events already queued.
inline bool Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QCoreApplication::processEvents();
  QWindow* destino = QGuiApplication::focusWindow();
  if (!destino) return false;
  QTest::keyClick(destino, tecla, mods);
  return true;
}

// The controls of a window that take the focus from now on, by name and in
// order: each is a focus change a screen reader tells.
class EntradasDelFoco : public QObject {
 public:
  explicit EntradasDelFoco(QWidget* ventana) {
    for (QWidget* w : ventana->findChildren<QWidget*>()) w->installEventFilter(this);
  }
  QStringList nombres;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) nombres << o->objectName();
    return false;
  }
};

}  // namespace kvx::prueba
