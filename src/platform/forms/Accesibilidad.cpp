#include "platform/forms/Accesibilidad.h"

#include "platform/forms/BarraTitulo.h"

#include <algorithm>
#include <vector>

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QEvent>
#include <QFocusFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTimer>

#include "platform/forms/Arbol.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/Botonera.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/Controles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TablaAccesible.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {

namespace {

// A window's own caption bar is not offered: the window is named by its
// caption already, and the bar holds nothing to read or use. Its client area
// holds the window's controls.
bool EsContenedor(const QObject* o) {
  return qobject_cast<const Ventana*>(o) || qobject_cast<const Marco*>(o) || qobject_cast<const AreaCliente*>(o);
}

// The drawn boxes and lines of a design only decorate: they hold nothing a
// screen reader could read or use (Qt would offer them as frames named after
// the frame around them).
bool EsDecoracion(const QWidget* w) {
  const TipoControl t = Tipo(w);
  return t == TipoControl::Shape || t == TipoControl::Line;
}

// A window or frame: its children are the controls it shows.
class Contenedor : public QAccessibleWidget {
 public:
  Contenedor(QWidget* w, QAccessible::Role rol) : QAccessibleWidget(w, rol) {}

  int childCount() const override { return static_cast<int>(Hijos().size()); }

  QAccessibleInterface* child(int i) const override {
    const QList<QWidget*> h = Hijos();
    return i >= 0 && i < h.size() ? QAccessible::queryAccessibleInterface(h.at(i)) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* hijo) const override {
    if (!hijo || !hijo->object() || !hijo->object()->isWidgetType()) return -1;
    return static_cast<int>(Hijos().indexOf(static_cast<QWidget*>(hijo->object())));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (auto* marco = qobject_cast<const QGroupBox*>(widget())) return QString(marco->title()).remove(u'&');
    return QAccessibleWidget::text(t);
  }

 private:
  QList<QWidget*> Hijos() const {
    QList<QWidget*> out;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || w->isHidden() || qobject_cast<QFocusFrame*>(w) || qobject_cast<QMenu*>(w) ||
          qobject_cast<BarraTitulo*>(w) ||
          w->objectName() == QLatin1String("qt_rubberband") || EsDecoracion(w))
        continue;
      out.append(w);
    }
    return out;
  }
};

// The caption as it is read: the mnemonic marks dropped ("&&" is an ampersand).
QString SinMarcas(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') out += caption[i];
    else if (i + 1 < caption.size() && caption[i + 1] == u'&') out += caption[++i];
  }
  return out;
}

// A button, check box or option of the windows. It reads and acts as Qt's
// own do, but does nothing while a box of the dialog service is up: the box
// blocks the mouse and the keys, not a screen reader's actions, and a window's
// handler must not run inside the one waiting for the box's answer.
class Boton : public QAccessibleWidget {
 public:
  Boton(QAbstractButton* b, QAccessible::Role rol) : QAccessibleWidget(b, rol) {}

  QAbstractButton* B() const { return static_cast<QAbstractButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Nombre();
    if (t == QAccessible::Description) {
      // Its own description or tip, unless it only repeats a caption the
      // button is named by: then what a maintenance button's word does, as
      // "Alt" and "Mod" say nothing to a screen reader's user.
      // A tip that names another button's action ("Salir" tipped "Cancelar")
      // is not what the button does: it is told by its own action.
      const QString propia = QAccessibleWidget::text(t);
      const QString caption = SinMarcas(B()->text()).trimmed();
      const bool porCaption = NombreBase(B()).trimmed().compare(caption, Qt::CaseInsensitive) == 0;
      const QString palabra = etiqueta::Leer(Tag(B()), QStringLiteral("ACC"), QStringLiteral(";")).value_or(QString());
      const QString accion = AccionDeBoton(palabra);
      if (!accion.isEmpty() && NombraOtraAccion(propia, palabra)) return accion;
      if (!propia.trimmed().isEmpty() && (!porCaption || propia.trimmed().compare(caption, Qt::CaseInsensitive) != 0))
        return propia;
      return porCaption && accion.compare(caption, Qt::CaseInsensitive) != 0 ? accion : propia;
    }
    if (t == QAccessible::Accelerator) {
      if (auto* pb = qobject_cast<QPushButton*>(B()); pb && pb->isDefault())
        return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
      const QString c = B()->text();
      for (int i = 0; i + 1 < c.size(); ++i) {
        if (c[i] != u'&') continue;
        if (c[i + 1] == u'&') { ++i; continue; }
        return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + c[i + 1].toUpper();
      }
      return QString();
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    QAbstractButton* b = B();
    if (b->isCheckable()) s.checkable = true;
    if (b->isChecked()) s.checked = true;
    else if (auto* cb = qobject_cast<QCheckBox*>(b); cb && cb->checkState() == Qt::PartiallyChecked)
      s.checkStateMixed = true;
    if (b->isDown()) s.pressed = true;
    if (auto* pb = qobject_cast<QPushButton*>(b); pb && pb->isDefault()) s.defaultButton = true;
    // Under a box the button does nothing: it says so.
    if (ServicioDialogos::CajaArriba()) {
      s.disabled = true;
      s.focusable = false;
    }
    return s;
  }

  QRect rect() const override {
    QAbstractButton* b = B();
    if (!b->isVisible()) return QRect();
    // A check box or option is where its box and caption are drawn.
    const bool casilla = qobject_cast<QCheckBox*>(b) != nullptr;
    if (casilla || qobject_cast<QRadioButton*>(b)) {
      QStyleOptionButton o;
      o.initFrom(b);
      o.text = b->text();
      o.icon = b->icon();
      o.iconSize = b->iconSize();
      o.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
      const QRect r = b->style()->subElementRect(casilla ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &o, b);
      return r.translated(b->mapToGlobal(QPoint(0, 0)));
    }
    return QAccessibleWidget::rect();
  }

  QStringList actionNames() const override {
    // Under a box nothing of it can be used.
    if (ServicioDialogos::CajaArriba()) return {};
    QStringList n;
    if (widget()->isEnabled()) {
      if (role() == QAccessible::RadioButton) n << toggleAction();
      else {
        if (B()->isCheckable()) n << toggleAction();
        n << pressAction();
      }
    }
    return n << QAccessibleWidget::actionNames();
  }

  void doAction(const QString& accion) override {
    if (!widget()->isEnabled() || ServicioDialogos::CajaArriba()) return;
    if (accion == pressAction()) B()->animateClick();
    else if (accion == toggleAction()) B()->toggle();
    else QAccessibleWidget::doAction(accion);
  }

  // The caption, unless another button of the window has the same: then the
  // caption and the button's tip, or its place among those buttons, so that
  // a screen reader tells them apart.
  QString Nombre() const {
    const QString propio = NombreBase(B());
    const QWidget* ventana = B()->parentWidget();
    while (ventana && !qobject_cast<const Ventana*>(ventana) && !ventana->isWindow()) ventana = ventana->parentWidget();
    if (!ventana || propio.isEmpty()) return propio;
    // Among the buttons the window shows (a hidden one is not offered).
    int orden = 0;
    QList<QAbstractButton*> iguales;
    for (QAbstractButton* otro : ventana->findChildren<QAbstractButton*>()) {
      if (!qobject_cast<BotonComando*>(otro) || NombreBase(otro) != propio) continue;
      if (otro != B() && !otro->isVisibleTo(ventana)) continue;
      iguales.append(otro);
      if (otro == B()) orden = static_cast<int>(iguales.size());
    }
    if (iguales.size() < 2) return propio;
    // The tip tells it apart when it says more than the caption and no other
    // of them has it; else its place among them.
    const QString tip = B()->toolTip().trimmed();
    bool tipPropio = !tip.isEmpty() && tip.compare(propio, Qt::CaseInsensitive) != 0;
    for (QAbstractButton* otro : iguales)
      if (otro != B() && otro->toolTip().trimmed() == tip) tipPropio = false;
    return tipPropio ? propio + QStringLiteral(" - ") + tip : propio + u' ' + QString::number(orden);
  }
  static QString NombreBase(const QAbstractButton* b) {
    return b->accessibleName().isEmpty() ? SinMarcas(b->text()) : b->accessibleName();
  }

  QStringList keyBindingsForAction(const QString& accion) const override {
    if (accion == pressAction() && !B()->shortcut().isEmpty())
      return {B()->shortcut().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(accion);
  }
};

// The relations of a box, without the label that names it otherwise: a box
// given a name of its own ("Entrepisos: Planta" beside the label "Pta.",
// repeated in three sub-lists) is heard by that name. Orca names a box by the
// label it is labelled by before its own name, and so read "Pta." for all
// three.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> SinEtiquetaAjena(
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> todas, const QObject* o) {
  const auto* w = qobject_cast<const QWidget*>(o);
  const QString propio = w ? w->accessibleName() : QString();
  if (propio.isEmpty()) return todas;
  todas.removeIf([&](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
    return (r.second & QAccessible::Label) && r.first && r.first->text(QAccessible::Name) != propio;
  });
  return todas;
}

// Qt's own interface of a widget, told as it is with what a subclass
// changes. Qt's interface was registered for the same widget; it goes with
// this one. At the program's end the registry deletes every interface itself.
class EnvolturaQt : public QAccessibleInterface {
 public:
  explicit EnvolturaQt(QAccessibleInterface* qt) : qt_(qt), objeto_(qt->object()), idQt_(QAccessible::uniqueId(qt)) {
    VigilarFinAccesible();
  }
  ~EnvolturaQt() override {
    if (!FinAccesible() && QAccessible::accessibleInterface(idQt_) == qt_) QAccessible::deleteAccessibleInterface(idQt_);
  }
  bool isValid() const override { return objeto_ && qt_->isValid(); }
  // Asked by the registry also when Qt's interface is already gone.
  QObject* object() const override { return objeto_; }
  QWindow* window() const override { return qt_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation r) const override {
    return qt_->relations(r);
  }
  QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return qt_->parent(); }
  QAccessibleInterface* child(int i) const override { return qt_->child(i); }
  int childCount() const override { return qt_->childCount(); }
  int indexOfChild(const QAccessibleInterface* h) const override { return qt_->indexOfChild(h); }
  QString text(QAccessible::Text t) const override { return qt_->text(t); }
  void setText(QAccessible::Text t, const QString& texto) override { qt_->setText(t, texto); }
  QRect rect() const override { return qt_->rect(); }
  QAccessible::Role role() const override { return qt_->role(); }
  QAccessible::State state() const override { return qt_->state(); }
  QColor foregroundColor() const override { return qt_->foregroundColor(); }
  QColor backgroundColor() const override { return qt_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType t) override { return qt_->interface_cast(t); }

 protected:
  QAccessibleInterface* qt_;
  QPointer<QObject> objeto_;

 private:
  QAccessible::Id idQt_;
};

// A window inside the main window's area: Qt's own interface, but focused
// only when it holds the keys itself. Qt's calls it focused while any of its
// controls has the focus, so a screen reader heard two focused objects at
// once, the window and the control.
class SubventanaMdi : public EnvolturaQt {
 public:
  using EnvolturaQt::EnvolturaQt;
  QAccessible::State state() const override {
    QAccessible::State s = qt_->state();
    if (objeto_ && QApplication::focusWidget() != objeto_) s.focused = false;
    return s;
  }
};

// A tab bar: Qt's own interface, whose tabs are heard focused only while the
// bar holds the keys. Qt 6.4 calls the current tab focused wherever the focus
// is, so the printer dialog, its options part hidden, told a screen reader of
// a focused "Copias" tab beside the printer list that had the keys.
class BarraPestanias;
class Pestania : public QAccessibleInterface {
 public:
  Pestania(const BarraPestanias* barra, QTabBar* pestanias, int indice) : barra_(barra), pestanias_(pestanias), indice_(indice) {}
  bool isValid() const override { return pestanias_ && indice_ < pestanias_->count() && Qt_(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Qt_() ? Qt_()->window() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return Qt_() ? Qt_()->text(t) : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return Qt_() ? Qt_()->rect() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s = Qt_() ? Qt_()->state() : QAccessible::State();
    if (!pestanias_ || !pestanias_->isVisible() || !pestanias_->hasFocus()) s.focused = false;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override { return Qt_() ? Qt_()->interface_cast(t) : nullptr; }
  int Indice() const { return indice_; }

 private:
  QAccessibleInterface* Qt_() const;
  const BarraPestanias* barra_;
  QPointer<QTabBar> pestanias_;
  int indice_;
};

class BarraPestanias : public EnvolturaQt {
 public:
  using EnvolturaQt::EnvolturaQt;
  ~BarraPestanias() override {
    if (FinAccesible()) return;
    for (QAccessible::Id id : pestanias_) QAccessible::deleteAccessibleInterface(id);
  }
  QAccessibleInterface* child(int i) const override {
    if (i < 0 || i >= qt_->childCount()) return nullptr;
    auto* barra = qobject_cast<QTabBar*>(objeto_.data());
    if (!barra || i >= barra->count()) return qt_->child(i);  // its scroll buttons
    if (int(pestanias_.size()) <= i) pestanias_.resize(i + 1, 0);
    if (QAccessibleInterface* hecha = pestanias_[i] ? QAccessible::accessibleInterface(pestanias_[i]) : nullptr)
      return hecha;
    auto* nueva = new Pestania(this, barra, i);
    pestanias_[i] = QAccessible::registerAccessibleInterface(nueva);
    return nueva;
  }
  int indexOfChild(const QAccessibleInterface* h) const override {
    for (int i = 0; i < int(pestanias_.size()); ++i)
      if (pestanias_[i] && QAccessible::accessibleInterface(pestanias_[i]) == h) return i;
    return qt_->indexOfChild(h);
  }
  QAccessibleInterface* focusChild() const override {
    auto* barra = qobject_cast<QTabBar*>(objeto_.data());
    return barra && barra->hasFocus() && barra->currentIndex() >= 0 ? child(barra->currentIndex()) : nullptr;
  }
  QAccessibleInterface* Qt_(int i) const { return qt_->child(i); }

 private:
  mutable std::vector<QAccessible::Id> pestanias_;
};

QAccessibleInterface* Pestania::parent() const { return pestanias_ ? const_cast<BarraPestanias*>(barra_) : nullptr; }
QAccessibleInterface* Pestania::Qt_() const { return pestanias_ ? barra_->Qt_(indice_) : nullptr; }

// A combo box (the windows' and any other, such as the previews' zoom): Qt's
// own interface (its list, its value, its actions), named by the combo's
// label or the name given to it. Qt names a combo by its current text on this
// platform, so a screen reader would announce "CUIT" for the box labelled
// "Tipo CUIT", "100 %" for the zoom, and a box without a choice would have no
// name. A combo without a name of its own keeps Qt's.
// Its text is the entry shown (read-only), so that what the combo holds is
// still read once its name is the label's.
class ListaNombrada : public EnvolturaQt, public QAccessibleTextInterface {
 public:
  using EnvolturaQt::EnvolturaQt;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation r) const override {
    return SinEtiquetaAjena(qt_->relations(r), objeto_);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      if (auto* w = qobject_cast<QWidget*>(qt_->object()); w && !w->accessibleName().isEmpty()) return w->accessibleName();
    return qt_->text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return qt_->interface_cast(t);
  }

  // ---- the shown entry as text ----
  QString Mostrado() const {
    auto* c = qobject_cast<QComboBox*>(objeto_.data());
    return c ? c->currentText() : QString();
  }
  void selection(int, int* inicio, int* fin) const override { *inicio = *fin = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int inicio, int fin) const override {
    const QString t = Mostrado();
    inicio = std::clamp(inicio, 0, static_cast<int>(t.size()));
    fin = fin < 0 ? static_cast<int>(t.size()) : std::clamp(fin, inicio, static_cast<int>(t.size()));
    return t.mid(inicio, fin - inicio);
  }
  int characterCount() const override { return static_cast<int>(Mostrado().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* inicio, int* fin) const override {
    *inicio = 0;
    *fin = characterCount();
    return QString();
  }
};

// A line edit: Qt's own interface, whose text runs of attributes are whole.
// Qt answers an empty run (from the offset to the same offset) at every
// offset of a line edit; a screen reader that joins the runs to read the
// text in one voice then ends each run one character early, and read a
// filled box's value without its last character ("SIET" for "SIETE"). A
// line edit has one plain style, so its one run spans its whole text.
// A name of its own wins over its label's (`SinEtiquetaAjena`).
class EntradaDeLinea : public EnvolturaQt, public QAccessibleTextInterface {
 public:
  using EnvolturaQt::EnvolturaQt;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation r) const override {
    return SinEtiquetaAjena(qt_->relations(r), objeto_);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && Qt_()) return static_cast<QAccessibleTextInterface*>(this);
    return qt_->interface_cast(t);
  }

  void selection(int i, int* inicio, int* fin) const override { Qt_()->selection(i, inicio, fin); }
  int selectionCount() const override { return Qt_()->selectionCount(); }
  void addSelection(int inicio, int fin) override { Qt_()->addSelection(inicio, fin); }
  void removeSelection(int i) override { Qt_()->removeSelection(i); }
  void setSelection(int i, int inicio, int fin) override { Qt_()->setSelection(i, inicio, fin); }
  int cursorPosition() const override { return Qt_()->cursorPosition(); }
  void setCursorPosition(int p) override { Qt_()->setCursorPosition(p); }
  QString text(int inicio, int fin) const override { return Qt_()->text(inicio, fin); }
  // The entry of an editable combo (a survey's postal code) is named by its
  // combo, which its label names: Qt leaves it without a name, so the box a
  // screen reader lands in as the keys enter the combo said nothing of what
  // it is for.
  QString text(QAccessible::Text t) const override {
    const QString propio = qt_->text(t);
    if (t != QAccessible::Name || !propio.isEmpty() || !objeto_) return propio;
    auto* combo = qobject_cast<QComboBox*>(objeto_->parent());
    return combo ? combo->accessibleName() : propio;
  }
  QString textBeforeOffset(int o, QAccessible::TextBoundaryType b, int* inicio, int* fin) const override {
    return Qt_()->textBeforeOffset(o, b, inicio, fin);
  }
  QString textAfterOffset(int o, QAccessible::TextBoundaryType b, int* inicio, int* fin) const override {
    return Qt_()->textAfterOffset(o, b, inicio, fin);
  }
  QString textAtOffset(int o, QAccessible::TextBoundaryType b, int* inicio, int* fin) const override {
    return Qt_()->textAtOffset(o, b, inicio, fin);
  }
  int characterCount() const override { return Qt_()->characterCount(); }
  QRect characterRect(int o) const override { return Qt_()->characterRect(o); }
  int offsetAtPoint(const QPoint& p) const override { return Qt_()->offsetAtPoint(p); }
  void scrollToSubstring(int inicio, int fin) override { Qt_()->scrollToSubstring(inicio, fin); }
  QString attributes(int, int* inicio, int* fin) const override {
    *inicio = 0;
    *fin = characterCount();
    return QString();
  }

 private:
  QAccessibleTextInterface* Qt_() const { return qt_->textInterface(); }
};

// The application: its windows, and the menu that pops up over them (a text
// box's context menu). Qt leaves popups out of the application's children
// though it gives the application as their parent, so a screen reader that
// walks the tree would not find the open menu.
class Aplicacion : public QAccessibleApplication {
 public:
  int childCount() const override { return QAccessibleApplication::childCount() + static_cast<int>(Menus().size()); }
  QAccessibleInterface* child(int i) const override {
    const int ventanas = QAccessibleApplication::childCount();
    if (i < ventanas) return QAccessibleApplication::child(i);
    const QList<QWidget*> m = Menus();
    return i - ventanas < m.size() ? QAccessible::queryAccessibleInterface(m.at(i - ventanas)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* hijo) const override {
    if (const int i = QAccessibleApplication::indexOfChild(hijo); i >= 0) return i;
    if (!hijo || !hijo->object() || !hijo->object()->isWidgetType()) return -1;
    const int i = static_cast<int>(Menus().indexOf(static_cast<QWidget*>(hijo->object())));
    return i < 0 ? -1 : QAccessibleApplication::childCount() + i;
  }

 private:
  static QList<QWidget*> Menus() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMenu*>(w) && w->isVisible()) out.append(w);
    return out;
  }
};

QAccessibleInterface* Fabrica(const QString&, QObject* o) {
  if (o && o == qApp) return new Aplicacion;
  if (!o || !o->isWidgetType()) return nullptr;
  // A grid: a table of the columns and rows it shows.
  if (QAccessibleInterface* tabla = TablaAccesible(o)) return tabla;
  // The tree control and the lists: their entries focused only while they
  // have the keys.
  if (QAccessibleInterface* arbol = ArbolAccesible(o)) return arbol;
  const bool combo = qobject_cast<QComboBox*>(o) != nullptr;
  const bool linea = qobject_cast<QLineEdit*>(o) != nullptr;
  const bool pestanias = qobject_cast<QTabBar*>(o) != nullptr;
  if (combo || linea || pestanias || qobject_cast<QMdiSubWindow*>(o)) {
    // Qt's interface for it, made by asking again while this factory stands aside.
    static bool creando = false;
    if (creando) return nullptr;
    creando = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(o);
    creando = false;
    if (!qt) return nullptr;
    if (combo) return new ListaNombrada(qt);
    if (linea) return new EntradaDeLinea(qt);
    if (pestanias) return new BarraPestanias(qt);
    return new SubventanaMdi(qt);
  }
  if (qobject_cast<BotonComando*>(o)) return new Boton(static_cast<QAbstractButton*>(o), QAccessible::PushButton);
  if (qobject_cast<CasillaVerificacion*>(o)) return new Boton(static_cast<QAbstractButton*>(o), QAccessible::CheckBox);
  if (qobject_cast<BotonOpcion*>(o)) return new Boton(static_cast<QAbstractButton*>(o), QAccessible::RadioButton);
  if (!EsContenedor(o)) return nullptr;
  auto* w = static_cast<QWidget*>(o);
  if (qobject_cast<Marco*>(w)) return new Contenedor(w, QAccessible::Grouping);
  return new Contenedor(w, w->isWindow() ? QAccessible::Window : QAccessible::Client);
}

// A control shown or hidden in a window or frame comes into or goes out of
// its container's children: assistive technology that keeps the children
// hears of it.
class Avisador : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    const auto tipo = e->type();
    if ((tipo == QEvent::ShowToParent || tipo == QEvent::HideToParent) && QAccessible::isActive() &&
        o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow() && EsContenedor(o->parent())) {
      QAccessibleEvent aviso(o, tipo == QEvent::ShowToParent ? QAccessible::ObjectCreated
                                                             : QAccessible::ObjectDestroyed);
      QAccessible::updateAccessibility(&aviso);
    }
    // Entering a list, the entry the keys act on is told after the list
    // itself (which is announced once the focus has come); a combo's list
    // gets the focus as it opens. The report list tells it itself.
    if (tipo == QEvent::FocusIn && QAccessible::isActive())
      if (auto* l = qobject_cast<QListView*>(o))
        QTimer::singleShot(0, l, [l] { AvisarEntradaActual(l, l->currentIndex()); });
    return false;
  }
};

}  // namespace

QRect Marco::Borde() const {
  const int y = title().isEmpty() ? 0 : fontMetrics().height() / 2;
  return rect().adjusted(0, y, 0, 0);
}

void Marco::paintEvent(QPaintEvent* e) {
  if (!styleSheet().isEmpty()) return QGroupBox::paintEvent(e);
  QPainter p(this);
  const QRect b = Borde();
  // The etched line: a dark rectangle with a light one a pixel inside it.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(b.adjusted(0, 0, -2, -2));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(b.adjusted(1, 1, -1, -1));
  if (title().isEmpty()) return;
  QString texto = title();
  texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
  const QRect r(6, 0, fontMetrics().horizontalAdvance(texto) + 6, fontMetrics().height());
  p.fillRect(r, palette().brush(backgroundRole()));
  QPalette paleta = palette();
  if (colorTitulo_.isValid()) paleta.setColor(QPalette::WindowText, colorTitulo_);
  style()->drawItemText(&p, r, Qt::AlignCenter | Qt::TextShowMnemonic, paleta, isEnabled(), title(),
                        QPalette::WindowText);
}

namespace {
bool g_finAccesible = false;
}  // namespace

void VigilarFinAccesible() {
  static const bool avisado = [] {
    qAddPostRoutine([] { g_finAccesible = true; });
    return true;
  }();
  Q_UNUSED(avisado);
}

bool FinAccesible() { return g_finAccesible; }

void InstalarAccesibilidad() {
  static bool instalada = false;
  if (instalada || !qApp) return;
  instalada = true;
  QAccessible::installFactory(Fabrica);
  qApp->installEventFilter(new Avisador(qApp));
  // A box coming up or going puts the windows' buttons out of use or back:
  // assistive technology that keeps their states hears of it.
  ServicioDialogos::AlCambiarCajaArriba([](bool) {
    if (!QAccessible::isActive()) return;
    QAccessible::State cambio;
    cambio.disabled = true;
    cambio.focusable = true;
    for (QWidget* w : QApplication::allWidgets()) {
      if (!qobject_cast<BotonComando*>(w) && !qobject_cast<CasillaVerificacion*>(w) && !qobject_cast<BotonOpcion*>(w))
        continue;
      if (!w->isVisible() || !w->isEnabled()) continue;
      QAccessibleStateChangeEvent aviso(w, cambio);
      QAccessible::updateAccessibility(&aviso);
    }
  });
}

}  // namespace kvx::forms
