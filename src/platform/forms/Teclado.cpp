#include "platform/forms/Teclado.h"

#include "platform/forms/Ayuda.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kvx::forms {
namespace {

bool EsModificador(int tecla) {
  switch (tecla) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
      return true;
    default:
      return false;
  }
}

// Where Qt's keys stay: an open popup (a combo's list, a menu, which answer
// Alt+Up and their letters themselves), Qt's file dialog (the common dialog,
// Alt+Up to the parent folder) and the help page (Ctrl+Home and Ctrl+End to
// its start and end, as in a document).
bool ConTeclasPropias(QWidget* w) {
  if ((w->window()->windowFlags() & Qt::WindowType_Mask) == Qt::Popup) return true;
  if (Ayuda::EsVentanaDeAyuda(w)) return true;
  for (QWidget* p = w; p; p = p->parentWidget())
    if (qobject_cast<QFileDialog*>(p)) return true;
  return false;
}

QComboBox* ComboDe(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c;
  if (auto* c = qobject_cast<QComboBox*>(w->parentWidget()); c && c->lineEdit() == w) return c;
  return nullptr;
}

// The keys with which a combo moves its choice.
bool MueveLaEleccion(int tecla) {
  switch (tecla) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

bool EditaTexto(QWidget* w) {
  if (auto* l = qobject_cast<QLineEdit*>(w)) return !l->isReadOnly();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return !p->isReadOnly();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
  return false;
}

// Ctrl+Space in a list chooses its current row or leaves it, as the list
// controls do. Qt's list would do it too, then search for the text of the key
// as it searches for a typed letter, and with the text taken away (Ctrl types
// nothing) an empty search matches the next row and moves there.
bool AlternarEleccion(QAbstractItemView& lista) {
  QItemSelectionModel* eleccion = lista.selectionModel();
  const QModelIndex actual = lista.currentIndex();
  if (!eleccion || !actual.isValid() || lista.selectionMode() == QAbstractItemView::NoSelection) return false;
  const auto filas = lista.selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                                 : QItemSelectionModel::NoUpdate;
  if (lista.selectionMode() == QAbstractItemView::SingleSelection && !eleccion->isSelected(actual))
    eleccion->select(actual, QItemSelectionModel::ClearAndSelect | filas);
  else
    eleccion->select(actual, QItemSelectionModel::Toggle | filas);
  return true;
}

class Teclado : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    // A key on its way to an editable combo's text goes there as it is;
    // left by the text, it comes back to the combo: it stays away from the
    // choice.
    if (desviado_) return o == desviado_;
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers m = k->modifiers();
    if (!EsAtajo(m)) return false;  // no modifier, or AltGr: a typed character
    // Alt without Ctrl, or the Windows key: a system key; else Ctrl without Alt.
    const bool sistema = (m & Qt::MetaModifier) || !(m & Qt::ControlModifier);
    auto* w = static_cast<QWidget*>(o);
    if (EsModificador(k->key()) || ConTeclasPropias(w)) return false;
    if (!sistema && k->key() == Qt::Key_Space && (m & ~Qt::KeypadModifier) == Qt::ControlModifier)
      if (auto* lista = qobject_cast<QAbstractItemView*>(w); lista && AlternarEleccion(*lista)) {
        k->accept();
        return true;
      }
    if (!sistema) {
      // Ctrl: the control's own key (copy, paste, undo, a word to the
      // left...), never a character typed or searched for, and never a
      // combo's choice moved: an editable combo's text takes the key.
      QComboBox* c = ComboDe(w);
      const bool aLaEleccion = c && MueveLaEleccion(k->key());
      if (!aLaEleccion && (k->text().isEmpty() || !k->text().at(0).isPrint())) return false;
      QObject* destino = aLaEleccion ? static_cast<QObject*>(c->lineEdit()) : o;
      if (!destino) {
        k->accept();
        return true;
      }
      QKeyEvent sinTexto(k->type(), k->key(), m, k->nativeScanCode(), k->nativeVirtualKey(), k->nativeModifiers(),
                         QString(), k->isAutoRepeat(), k->count());
      if (aLaEleccion) desviado_ = c;
      QCoreApplication::sendEvent(destino, &sinTexto);
      desviado_ = nullptr;
      k->setAccepted(sinTexto.isAccepted());
      return true;
    }
    // Alt (or the Windows key), which no shortcut of the window took.
    k->accept();
    const bool soloAlt = !(m & Qt::MetaModifier);
    if (QComboBox* c = ComboDe(w); c && soloAlt && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
      c->showPopup();
      return true;
    }
    if (soloAlt && k->key() == Qt::Key_Backspace && EditaTexto(w)) {
      QKeyEvent deshacer(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
      QCoreApplication::sendEvent(o, &deshacer);
      return true;
    }
    // As Windows answers a system key nothing takes.
    QApplication::beep();
    return true;
  }

 private:
  QObject* desviado_ = nullptr;
};

}  // namespace

bool EsAtajo(Qt::KeyboardModifiers m) {
  const bool alt = m & Qt::AltModifier, ctrl = m & Qt::ControlModifier;
  return alt != ctrl || (m & Qt::MetaModifier);
}

void InstalarTeclado() {
  static bool instalado = false;
  if (instalado || !qApp) return;
  instalado = true;
  qApp->installEventFilter(new Teclado(qApp));
}

}  // namespace kvx::forms
