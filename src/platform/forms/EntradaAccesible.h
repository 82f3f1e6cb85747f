#pragma once
// What an entry of an item view (a tree's node, a list's entry, a grid's
// cell) offers assistive technology alike: it is a leaf below its view's
// interface, one row and one column of it, has no keys of its own, and is
// selected and ticked as its item's flags and data say. The tree's and the
// grid's interfaces add what each view's entries are (name, place, state,
// actions).

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QPointer>

namespace kvx::forms {

template <class V>
class EntradaAccesible : public QAccessibleInterface,
                         public QAccessibleTableCellInterface,
                         public QAccessibleActionInterface {
 public:
  explicit EntradaAccesible(V* v) : v_(v) {}
  const V* Vista() const { return v_; }

  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* p = parent();
    return p ? p->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return v_ ? QAccessible::queryAccessibleInterface(v_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  // Selectable and selected, checkable and ticked (or half), as the item's
  // flags, the view's selection and the item's check state say.
  void EstadoDelElemento(QAccessible::State& s, const QModelIndex& i) const {
    const Qt::ItemFlags f = i.flags();
    if (f & Qt::ItemIsSelectable) {
      s.selectable = true;
      if (v_->selectionModel() && v_->selectionModel()->isSelected(i)) s.selected = true;
    }
    if (f & Qt::ItemIsUserCheckable) {
      s.checkable = true;
      const QVariant marca = i.data(Qt::CheckStateRole);
      if (marca.isValid() && marca.toInt() == Qt::Checked) s.checked = true;
      if (marca.isValid() && marca.toInt() == Qt::PartiallyChecked) s.checkStateMixed = true;
    }
  }

  QPointer<V> v_;
};

}  // namespace kvx::forms
