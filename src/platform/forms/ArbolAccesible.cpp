// What the tree control and the lists offer assistive technology: the
// entries they show (a tree's top nodes and the children of open nodes, in
// the order the eye reads them; a list's rows), each named by its text,
// described by its picture's meaning (a report list's row by its other
// columns), selected, ticked, open or closed as drawn, and focused only while
// its view is shown and itself holds the keyboard focus. Qt's own trees and
// lists call their current entry focused wherever the focus is, so a screen
// reader walking the navigator heard a focused node while the keys went to
// the parcel list, and one walking the procedure header heard the entries of
// the closed popups of its combos focused while the keys were in a box.

#include <algorithm>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/EntradaAccesible.h"
#include "platform/forms/OtrosControles.h"

namespace kvx::forms {

namespace {

// The column that names a view's entries: a list's model column, a tree's
// first.
int ColumnaDe(const QAbstractItemView* v) {
  auto* l = qobject_cast<const QListView*>(v);
  return l ? l->modelColumn() : 0;
}

// The entries the view shows, in the order it shows them. A list's rows not
// hidden: the place of one among them is the place Qt's list announces it at
// as its current entry changes. A tree's top nodes and, under an open node,
// its children: a node inside a closed one is not there for the eye, nor for
// a screen reader.
std::vector<QModelIndex> Mostrados(const QAbstractItemView* vista) {
  std::vector<QModelIndex> out;
  const QAbstractItemModel* m = vista ? vista->model() : nullptr;
  if (!m) return out;
  if (auto* l = qobject_cast<const QListView*>(vista)) {
    const QModelIndex raiz = l->rootIndex();
    for (int f = 0; f < m->rowCount(raiz); ++f)
      if (!l->isRowHidden(f)) out.push_back(m->index(f, l->modelColumn(), raiz));
    return out;
  }
  auto* v = qobject_cast<const QTreeView*>(vista);
  if (!v) return out;
  std::vector<QModelIndex> pendientes;  // a stack, in reverse order
  const auto apilar = [&](const QModelIndex& padre) {
    for (int f = m->rowCount(padre) - 1; f >= 0; --f)
      if (!v->isRowHidden(f, padre)) pendientes.push_back(m->index(f, 0, padre));
  };
  apilar(v->rootIndex());
  while (!pendientes.empty()) {
    const QModelIndex i = pendientes.back();
    pendientes.pop_back();
    out.push_back(i);
    if (v->isExpanded(i)) apilar(i);
  }
  return out;
}

int LugarDe(const QAbstractItemView* v, const QModelIndex& i) {
  if (!i.isValid()) return -1;
  const QModelIndex celda = i.sibling(i.row(), ColumnaDe(v));
  const std::vector<QModelIndex> m = Mostrados(v);
  const auto it = std::find(m.begin(), m.end(), celda);
  return it == m.end() ? -1 : static_cast<int>(it - m.begin());
}

bool EsArbol(const QAbstractItemView* v) { return qobject_cast<const VistaArbol*>(v) != nullptr; }

// A report list's row is described by its other columns, each after its
// caption.
QString Columnas(const QAbstractItemView* v, const QModelIndex& i) {
  auto* t = qobject_cast<const QTreeView*>(v);
  if (!t || EsArbol(v)) return QString();
  QStringList partes;
  const QAbstractItemModel* m = v->model();
  for (int c = 1; c < m->columnCount(i.parent()); ++c) {
    if (t->isColumnHidden(c)) continue;
    const QString texto = i.sibling(i.row(), c).data(Qt::DisplayRole).toString().trimmed();
    if (texto.isEmpty()) continue;
    const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    partes << (titulo.isEmpty() ? texto : titulo + QStringLiteral(": ") + texto);
  }
  return partes.join(QStringLiteral(", "));
}

// An entry: it follows its item (not a place in the list) while the item
// lives, so a screen reader holding it still reads that entry after others
// open.
class InterfazNodo : public EntradaAccesible<QAbstractItemView> {
 public:
  InterfazNodo(QAbstractItemView* v, const QModelIndex& i) : EntradaAccesible(v), i_(i) {}

  const QPersistentModelIndex& Indice() const { return i_; }

  bool isValid() const override { return v_ && i_.isValid(); }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    if (t == QAccessible::Name) {
      const QString a = i_.data(Qt::AccessibleTextRole).toString();
      return a.isEmpty() ? i_.data(Qt::DisplayRole).toString() : a;
    }
    if (t == QAccessible::Description) {
      const QString d = i_.data(Qt::AccessibleDescriptionRole).toString();
      return d.isEmpty() ? Columnas(v_, i_) : d;
    }
    return QString();
  }

  QRect rect() const override {
    if (!isValid()) return QRect();
    return v_->visualRect(i_).translated(v_->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override { return EsArbol(v_) ? QAccessible::TreeItem : QAccessible::ListItem; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    // Inside a closed node, or scrolled out of the part the eye sees, it is
    // not shown.
    const QRect vista(v_->viewport()->mapToGlobal(QPoint(0, 0)), v_->viewport()->size());
    if (!v_->isVisible() || LugarDe(v_, i_) < 0 || !vista.intersects(rect())) s.invisible = true;
    if (!v_->isEnabled() || !(i_.flags() & Qt::ItemIsEnabled)) s.disabled = true;
    EstadoDelElemento(s, i_);
    s.focusable = true;
    // The current entry is where the keys act only while its view is shown
    // and has them (a combo's list, only while it is open).
    if (EntradaConFoco(v_, i_)) s.focused = true;
    if (auto* t = qobject_cast<const QTreeView*>(v_.data()); t && v_->model()->hasChildren(i_)) {
      s.expandable = true;
      if (t->isExpanded(i_)) s.expanded = true;
      else s.collapsed = true;
    }
    return s;
  }

  // ---- its place among the shown nodes ----
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  int columnIndex() const override { return isValid() && LugarDe(v_, i_) >= 0 ? 0 : -1; }
  int rowIndex() const override { return isValid() ? LugarDe(v_, i_) : -1; }

  // ---- what it does: it becomes the current node, as a click makes it; a
  // node with children opens or closes, as its sign does ----
  QStringList actionNames() const override {
    if (!isValid() || !v_->isEnabled()) return {};
    QStringList n{setFocusAction()};
    if (qobject_cast<QTreeView*>(v_.data()) && v_->model()->hasChildren(i_)) n << toggleAction();
    return n;
  }
  void doAction(const QString& accion) override {
    if (!isValid() || !v_->isEnabled()) return;
    if (accion == setFocusAction()) {
      v_->setFocus(Qt::OtherFocusReason);
      v_->setCurrentIndex(i_);
    } else if (auto* t = qobject_cast<QTreeView*>(v_.data()); t && accion == toggleAction() && v_->model()->hasChildren(i_)) {
      t->setExpanded(i_, !t->isExpanded(i_));
    }
  }

 private:
  QPersistentModelIndex i_;
};

// The tree or list: its children are the entries it shows, in their order.
class InterfazArbol : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit InterfazArbol(QAbstractItemView* v)
      : QAccessibleWidget(v, EsArbol(v) ? QAccessible::Tree : QAccessible::List) {
    VigilarFinAccesible();
  }
  ~InterfazArbol() override {
    if (FinAccesible()) return;
    for (const auto& [indice, id] : nodos_) QAccessible::deleteAccessibleInterface(id);
  }

  QAbstractItemView* V() const { return static_cast<QAbstractItemView*>(widget()); }

  // The interface of a node, made once for its item; those of removed items
  // go when another is made.
  QAccessibleInterface* NodoDe(const QModelIndex& i) const {
    if (!i.isValid()) return nullptr;
    const QModelIndex celda = i.sibling(i.row(), ColumnaDe(V()));
    for (const auto& [indice, id] : nodos_)
      if (indice == celda)
        if (QAccessibleInterface* n = QAccessible::accessibleInterface(id)) return n;
    Podar();
    auto* nuevo = new InterfazNodo(V(), celda);
    nodos_.emplace_back(QPersistentModelIndex(celda), QAccessible::registerAccessibleInterface(nuevo));
    return nuevo;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const auto modo = V()->selectionMode();
    if (modo == QAbstractItemView::MultiSelection) s.multiSelectable = true;
    if (modo == QAbstractItemView::ExtendedSelection) s.extSelectable = s.multiSelectable = true;
    return s;
  }

  int childCount() const override { return static_cast<int>(Mostrados(V()).size()); }
  QAccessibleInterface* child(int k) const override {
    const std::vector<QModelIndex> m = Mostrados(V());
    return k >= 0 && k < static_cast<int>(m.size()) ? NodoDe(m[size_t(k)]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* hijo) const override {
    const auto* n = dynamic_cast<const InterfazNodo*>(hijo);
    return n && n->Vista() == V() ? LugarDe(V(), n->Indice()) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = V()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!V()->viewport()->rect().contains(p)) return nullptr;
    return NodoDe(V()->indexAt(p));
  }
  // The entry the keys act on, while the view has them; else none.
  QAccessibleInterface* focusChild() const override {
    return EntradaConFoco(V(), V()->currentIndex()) && LugarDe(V(), V()->currentIndex()) >= 0
               ? NodoDe(V()->currentIndex())
               : nullptr;
  }

  // ---- the shown nodes as a table of one column ----
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int fila, int col) const override { return col == 0 ? child(fila) : nullptr; }
  int columnCount() const override { return 1; }
  int rowCount() const override { return childCount(); }
  QString columnDescription(int) const override { return QString(); }
  QString rowDescription(int) const override { return QString(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    for (const QModelIndex& i : Elegidos()) out << NodoDe(i);
    return out;
  }
  int selectedCellCount() const override { return static_cast<int>(Elegidos().size()); }
  QList<int> selectedRows() const override {
    QList<int> out;
    for (const QModelIndex& i : Elegidos()) out << LugarDe(V(), i);
    std::sort(out.begin(), out.end());
    return out;
  }
  QList<int> selectedColumns() const override { return {}; }
  int selectedRowCount() const override { return static_cast<int>(Elegidos().size()); }
  int selectedColumnCount() const override { return 0; }
  bool isRowSelected(int fila) const override { return selectedRows().contains(fila); }
  bool isColumnSelected(int) const override { return false; }
  bool selectRow(int fila) override { return Elegir(fila, true); }
  bool unselectRow(int fila) override { return Elegir(fila, false); }
  bool selectColumn(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { Podar(); }

 private:
  // The selected nodes that are shown.
  std::vector<QModelIndex> Elegidos() const {
    std::vector<QModelIndex> out;
    if (!V()->selectionModel()) return out;
    for (const QModelIndex& i : Mostrados(V()))
      if (V()->selectionModel()->isSelected(i)) out.push_back(i);
    return out;
  }
  bool Elegir(int fila, bool elegir) {
    QItemSelectionModel* sel = V()->selectionModel();
    const std::vector<QModelIndex> m = Mostrados(V());
    if (!sel || V()->selectionMode() == QAbstractItemView::NoSelection || fila < 0 || fila >= static_cast<int>(m.size()))
      return false;
    QItemSelectionModel::SelectionFlags f = QItemSelectionModel::Rows;
    if (!elegir) f |= QItemSelectionModel::Deselect;
    else if (V()->selectionMode() == QAbstractItemView::SingleSelection) f |= QItemSelectionModel::ClearAndSelect;
    else f |= QItemSelectionModel::Select;
    sel->select(m[size_t(fila)], f);
    return true;
  }
  // The interfaces of items no longer in the tree go.
  void Podar() const {
    if (FinAccesible()) return;
    for (auto it = nodos_.begin(); it != nodos_.end();) {
      if (it->first.isValid()) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it->second);
      it = nodos_.erase(it);
    }
  }

  mutable std::vector<std::pair<QPersistentModelIndex, QAccessible::Id>> nodos_;
};

}  // namespace

bool EntradaConFoco(const QAbstractItemView* v, const QModelIndex& i) {
  if (!v || !i.isValid() || !v->isVisible() || !v->hasFocus()) return false;
  const QModelIndex actual = v->currentIndex();
  return actual.isValid() && i.sibling(i.row(), ColumnaDe(v)) == actual.sibling(actual.row(), ColumnaDe(v));
}

void AvisarEntradaActual(QAbstractItemView* v, const QModelIndex& i) {
  if (!QAccessible::isActive() || !v->hasFocus()) return;
  const int lugar = LugarDe(v, i);
  if (lugar < 0) return;
  QAccessibleEvent aviso(v, QAccessible::Focus);
  aviso.setChild(lugar);
  QAccessible::updateAccessibility(&aviso);
}

// Tells assistive technology that the node of i is where the keys act now.
void VistaArbol::AvisarFoco(const QModelIndex& i) { AvisarEntradaActual(this, i); }

void VistaArbol::AvisarEstado(const QModelIndex& i) {
  if (!QAccessible::isActive()) return;
  const int lugar = LugarDe(this, i);
  if (lugar < 0) return;
  QAccessible::State cambio;
  cambio.expanded = true;
  cambio.collapsed = true;
  QAccessibleStateChangeEvent aviso(this, cambio);
  aviso.setChild(lugar);
  QAccessible::updateAccessibility(&aviso);
}

// Qt's tree announces the current node as it changes, focus or not, by a
// place of its own reckoning: the tree announces it itself, only while it
// holds the focus, and repaints the rows the current mark leaves and enters.
void VistaArbol::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
  for (const QModelIndex& i : {previo, actual})
    if (i.isValid()) viewport()->update(QRect(0, visualRect(i).y(), viewport()->width(), visualRect(i).height()));
  QAbstractItemView::currentChanged(actual, previo);
  AvisarFoco(actual);
}

// Entering the tree, the node the keys act on is told after the tree itself
// (which is announced once the focus has come).
void VistaArbol::focusInEvent(QFocusEvent* e) {
  QTreeWidget::focusInEvent(e);
  QTimer::singleShot(0, this, [this] { AvisarFoco(currentIndex()); });
}

QAccessibleInterface* ArbolAccesible(QObject* o) {
  if (auto* v = qobject_cast<VistaArbol*>(o)) return new InterfazArbol(v);
  if (auto* v = qobject_cast<VistaLista*>(o)) return new InterfazArbol(v);
  if (auto* v = qobject_cast<QListView*>(o)) return new InterfazArbol(v);
  return nullptr;
}

}  // namespace kvx::forms
