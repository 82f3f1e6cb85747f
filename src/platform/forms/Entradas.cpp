#include "platform/forms/Entradas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <memory>

#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Teclado.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::forms {
namespace {

constexpr const char* kEnMayusculas = "kvxEnMayusculas";

// ---- select on focus --------------------------------------------------------

// Selects the whole text at every focus-in. A click that gives the focus
// would then put the cursor where it fell (the widget handles the press after
// the focus-in): that press and its release are kept from the entry, so the
// selection stays until the user types or clicks again.
class SeleccionAlEntrar : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* l = qobject_cast<QLineEdit*>(o);
    if (!l) return false;
    switch (e->type()) {
      case QEvent::FocusIn:
        l->selectAll();
        armado_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
        return false;
      case QEvent::FocusOut:
      case QEvent::KeyPress:
        armado_ = false;
        return false;
      case QEvent::MouseButtonPress:
        if (!armado_ || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        soltar_ = true;
        armado_ = false;
        return true;
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
        if (!soltar_) return false;
        if (e->type() == QEvent::MouseButtonRelease) soltar_ = false;
        return true;
      default:
        return false;
    }
  }

 private:
  bool armado_ = false;  // the focus came with a click not yet handled
  bool soltar_ = false;  // that click's release (and drag) still to come
};

// ---- characters the package can carry --------------------------------------

// The entry whose text the watched object edits (a combo's line edit is the
// combo's, a text area's viewport the text area's).
QWidget* EntradaDe(QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return nullptr;
  if (auto* p = qobject_cast<QPlainTextEdit*>(w->parentWidget()); p && p->viewport() == w) return p;
  if (auto* c = qobject_cast<QComboBox*>(w->parentWidget()); c && c->lineEdit() == w) return c;
  return w;
}

bool SoloLectura(QWidget* w) {
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->isReadOnly();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->isReadOnly();
  if (auto* c = qobject_cast<QComboBox*>(w)) return !c->isEditable();
  return false;
}

// Whether the text about to enter is refused: then the notice is shown.
bool Rechazado(QWidget* w, const QString& texto) {
  QString aviso = AvisoCaracter(w, texto);
  if (auto* n = qobject_cast<TelvarBox*>(w); n && aviso.isEmpty()) aviso = n->AvisoPegado(texto);
  if (aviso.isEmpty()) return false;
  CMensaje().MostrarAviso(aviso, w);
  return true;
}

// The context menu's paste: refused with its notice, else the entry's own.
void Pegar(QWidget* w) {
  if (Rechazado(w, QGuiApplication::clipboard()->text())) return;
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->paste();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->paste();
  else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->paste();
}

// Keys that edit or move rather than type, whatever text they carry.
bool EsTeclaDeEdicion(const QKeyEvent* k) {
  switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
      return true;
    default:
      return EsAtajo(k->modifiers());
  }
}

class VigiaCaracteres : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    QWidget* w = EntradaDe(o);
    if (!w || !w->isEnabled() || SoloLectura(w)) return false;
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste)) return Rechazado(w, QGuiApplication::clipboard()->text());
        if (k->text().isEmpty() || EsTeclaDeEdicion(k)) return false;
        return Rechazado(w, k->text());
      }
      case QEvent::InputMethod:  // what an input method composed
        return Rechazado(w, static_cast<QInputMethodEvent*>(e)->commitString());
      case QEvent::ContextMenu: {
        // The entry's own menu, with its paste checked first.
        auto* c = static_cast<QContextMenuEvent*>(e);
        std::unique_ptr<QMenu> menu;
        if (auto* l = qobject_cast<QLineEdit*>(o)) menu.reset(l->createStandardContextMenu());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) menu.reset(p->createStandardContextMenu(c->pos()));
        if (!menu) return false;
        if (auto* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
          QObject::disconnect(pegar, &QAction::triggered, nullptr, nullptr);
          QPointer<QWidget> destino(w);
          QObject::connect(pegar, &QAction::triggered, menu.get(), [destino] {
            if (destino) Pegar(destino);
          });
        }
        menu->exec(c->globalPos());
        return true;
      }
      case QEvent::MouseButtonRelease: {  // the middle button pastes the selection
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
        return Rechazado(w, QGuiApplication::clipboard()->text(QClipboard::Selection));
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!d->mimeData() || !Rechazado(w, d->mimeData()->text())) return false;
        d->ignore();
        return true;
      }
      default:
        return false;
    }
  }
};

}  // namespace

void SeleccionarAlEntrar(std::initializer_list<QWidget*> entradas) {
  for (QWidget* w : entradas) {
    // The validating box does it itself (and keeps its click's selection).
    if (auto* t = qobject_cast<TelvarBox*>(w)) t->SetSeleccionarAlEntrar(true);
    else if (auto* l = qobject_cast<QLineEdit*>(w)) l->installEventFilter(new SeleccionAlEntrar(l));
  }
}

bool EnMayusculas(const QWidget* entrada) {
  const QVariant v = entrada ? entrada->property(kEnMayusculas) : QVariant();
  return !v.isValid() || v.toBool();
}

void SetEnMayusculas(QWidget* entrada, bool enMayusculas) {
  if (entrada) entrada->setProperty(kEnMayusculas, enMayusculas);
}

QString AvisoCaracter(const QWidget* entrada, const QString& texto) {
  const qsizetype i = format::PrimerCaracterNoTransportable(texto, EnMayusculas(entrada));
  if (i < 0) return QString();
  return QStringLiteral("El dato \"%1\" no admite el carácter %2.").arg(NombreEntrada(entrada), format::NombreCaracter(texto, i));
}

void VigilarCaracteres(QWidget* entrada) {
  if (!entrada) return;
  auto* vigia = new VigiaCaracteres(entrada);
  entrada->installEventFilter(vigia);
  if (auto* p = qobject_cast<QPlainTextEdit*>(entrada)) p->viewport()->installEventFilter(vigia);
  if (auto* c = qobject_cast<QComboBox*>(entrada); c && c->lineEdit()) c->lineEdit()->installEventFilter(vigia);
}

}  // namespace kvx::forms
