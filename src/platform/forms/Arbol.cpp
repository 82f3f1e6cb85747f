/*
 * Shows a tree whose nodes can be found by text key or by order of addition, with icons drawn from
 * a keyed image list. Each Nodo wraps one QTreeWidgetItem: nodos_ owns the Nodo, Qt's tree owns
 * the item, and the item carries the Nodo's address under Qt::UserRole so that Qt's signals can be
 * turned back into nodes. orden_ holds plain pointers to the same nodes, so Add, Remove and Clear
 * must keep the map, the list and Qt's tree in step. Icons are looked up again by RefrescarImagen
 * whenever a node's image or its expansion changes.
 */
#include "platform/forms/Arbol.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace kvx::forms {

// ---- image list ----
ListaImagenes::ListaImagenes(QObject* parent) : QObject(parent) {}

// Positions count from 1. With three images, index 2 inserts before the second and shifts the
// rest, while 0 or 4 appends and returns 4. Empty keys may repeat; any other duplicate throws
// before the list changes.
int ListaImagenes::Add(const QString& clave, const QPixmap& imagen, int indice) {
  if (!clave.isEmpty() && IndiceDe(clave) > 0) throw std::invalid_argument("clave de imagen repetida");
  if (indice <= 0 || indice > Count()) {
    imagenes_.emplace_back(clave, imagen);
    return Count();
  }
  imagenes_.insert(imagenes_.begin() + (indice - 1), {clave, imagen});
  return indice;
}
QPixmap ListaImagenes::Item(int i) const { return i >= 1 && i <= Count() ? imagenes_[i - 1].second : QPixmap(); }
// An unknown or empty key becomes position 0, which the overload above answers with a null pixmap.
QPixmap ListaImagenes::Item(const QString& clave) const { return Item(IndiceDe(clave)); }
QString ListaImagenes::Key(int i) const { return i >= 1 && i <= Count() ? imagenes_[i - 1].first : QString(); }
int ListaImagenes::IndiceDe(const QString& clave) const {
  if (clave.isEmpty()) return 0;
  for (int i = 0; i < Count(); ++i)
    if (imagenes_[i].first == clave) return i + 1;
  return 0;
}
void ListaImagenes::Clear() {
  imagenes_.clear();
  descripciones_.clear();
}
void ListaImagenes::SetDescripcion(const QString& clave, const QString& descripcion) { descripciones_[clave] = descripcion; }
QString ListaImagenes::Descripcion(const QString& clave) const {
  const auto it = descripciones_.find(clave);
  return it == descripciones_.end() ? QString() : it->second;
}

// ---- nodes ----
QString Nodo::Text() const { return item_->text(0); }
void Nodo::SetText(const QString& t) { item_->setText(0, t); }
void Nodo::SetImage(const QString& c) {
  imagen_ = c;
  RefrescarImagen();
}
void Nodo::SetExpandedImage(const QString& c) {
  imagenExpandida_ = c;
  RefrescarImagen();
}
bool Nodo::Expanded() const { return item_->isExpanded(); }
void Nodo::SetExpanded(bool e) {
  item_->setExpanded(e);
  RefrescarImagen();
}
bool Nodo::Selected() const { return item_->isSelected(); }
void Nodo::SetSelected(bool s) {
  // Selecting also makes the item current, because SelectedItem reads the current item and not the
  // selection.
  if (s) arbol_->setCurrentItem(item_);
  item_->setSelected(s);
}
void Nodo::EnsureVisible() {
  // Opens every ancestor up to the root, since an item under a closed parent has no place to
  // scroll to.
  for (QTreeWidgetItem* p = item_->parent(); p; p = p->parent()) {
    p->setExpanded(true);
    if (Nodo* n = arbol_->NodoDe(p)) n->RefrescarImagen();
  }
  arbol_->scrollToItem(item_);
}
Nodo* Nodo::Parent() const { return item_->parent() ? arbol_->NodoDe(item_->parent()) : nullptr; }
int Nodo::Children() const { return item_->childCount(); }
Nodo* Nodo::Child() const { return item_->childCount() ? arbol_->NodoDe(item_->child(0)) : nullptr; }
Nodo* Nodo::Next() const {
  QTreeWidgetItem* p = item_->parent();
  const int i = p ? p->indexOfChild(item_) : arbol_->indexOfTopLevelItem(item_);
  // Past the last sibling Qt returns null, which ends a walk along the level.
  QTreeWidgetItem* sig = p ? p->child(i + 1) : arbol_->topLevelItem(i + 1);
  return sig ? arbol_->NodoDe(sig) : nullptr;
}
QString Nodo::FullPath() const {
  QString r = Text();
  for (Nodo* p = Parent(); p; p = p->Parent()) r = p->Text() + u'\\' + r;
  return r;
}
void Nodo::RefrescarImagen() {
  if (!arbol_->imagenes_) return;
  // The expanded image counts only while the node is open and has one; otherwise the ordinary
  // image stays.
  const QString clave = (item_->isExpanded() && !imagenExpandida_.isEmpty()) ? imagenExpandida_ : imagen_;
  const QPixmap p = arbol_->imagenes_->Item(clave);
  item_->setIcon(0, p.isNull() ? QIcon() : QIcon(p));
  const QString d = arbol_->imagenes_->Descripcion(clave);
  // An empty QVariant clears the description left by the previous image.
  item_->setData(0, Qt::AccessibleDescriptionRole, d.isEmpty() ? QVariant() : QVariant(d));
}

// ---- tree ----
VistaArbol::VistaArbol(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
    if (Nodo* n = NodoDe(it)) Q_EMIT NodeClick(n);
  });
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { Q_EMIT DblClick(); });
  // Catches expansion by mouse or keyboard too, which doesn't pass through Nodo::SetExpanded. The
  // icon is updated before Expand is emitted, so its receivers see the node in its new state.
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* it) {
    if (Nodo* n = NodoDe(it)) {
      n->RefrescarImagen();
      AvisarEstado(indexFromItem(it));
      Q_EMIT Expand(n);
    }
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* it) {
    if (Nodo* n = NodoDe(it)) {
      n->RefrescarImagen();
      AvisarEstado(indexFromItem(it));
      Q_EMIT Collapse(n);
    }
  });
}

VistaArbol::~VistaArbol() = default;

void VistaArbol::SetImageList(ListaImagenes* imagenes) {
  imagenes_ = imagenes;
  for (Nodo* n : orden_) n->RefrescarImagen();
}

Nodo* VistaArbol::Add(const QString& relativo, int relacion, const QString& clave, const QString& texto,
                      const QString& imagen, const QString& imagenSeleccionada) {
  // Both checks come before anything is created, so a throw leaves the tree as it was.
  if (!clave.isEmpty() && nodos_.count(clave)) throw std::invalid_argument("clave de nodo repetida");
  Nodo* rel = nullptr;
  if (!relativo.isEmpty()) {
    rel = Nodes(relativo);
    if (!rel) throw std::invalid_argument("nodo relativo inexistente");
  }
  auto nodo = std::make_unique<Nodo>();
  nodo->arbol_ = this;
  nodo->clave_ = clave;
  nodo->imagen_ = imagen;
  nodo->indice_ = siguiente_++;
  auto* it = new QTreeWidgetItem(QStringList{texto});
  // The address stays valid when the unique_ptr is moved into nodos_ below, as the move transfers
  // ownership without relocating the Nodo.
  it->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(nodo.get())));
  // Without a relative the node goes last at the top level and relacion is ignored.
  if (!rel) {
    addTopLevelItem(it);
  } else {
    QTreeWidgetItem* r = rel->item_;
    QTreeWidgetItem* padre = r->parent();
    switch (relacion) {
      case tvwChild: r->addChild(it); break;
      case tvwFirst:
        if (padre) padre->insertChild(0, it);
        else insertTopLevelItem(0, it);
        break;
      case tvwLast:
        if (padre) padre->addChild(it);
        else addTopLevelItem(it);
        break;
      case tvwPrevious:
      case tvwNext: {
        // Inserting at the relative's own index pushes it down. For a relative at index 2,
        // tvwPrevious inserts at 2 and tvwNext at 3.
        const int i = (padre ? padre->indexOfChild(r) : indexOfTopLevelItem(r)) + (relacion == tvwNext ? 1 : 0);
        if (padre) padre->insertChild(i, it);
        else insertTopLevelItem(i, it);
        break;
      }
      default: r->addChild(it); break;
    }
  }
  nodo->item_ = it;
  (void)imagenSeleccionada;
  Nodo* crudo = nodo.get();
  orden_.push_back(crudo);
  // Keyless nodes still need a distinct map key, so one with indice_ 3 is stored under the control
  // character 1 followed by "3". Remove never lowers siguiente_, so these keys aren't reused until
  // Clear empties the map.
  const QString k = clave.isEmpty() ? QStringLiteral("\x01%1").arg(crudo->indice_) : clave;
  nodos_[k] = std::move(nodo);
  crudo->RefrescarImagen();
  return crudo;
}

Nodo* VistaArbol::Nodes(const QString& clave) const {
  auto it = nodos_.find(clave);
  return it == nodos_.end() ? nullptr : it->second.get();
}

// Takes the position in orden_, not indice_: once the first of three nodes is removed, the second
// answers to 1.
Nodo* VistaArbol::NodoIndice(int i) const { return i >= 1 && i <= Count() ? orden_[i - 1] : nullptr; }

void VistaArbol::Remove(const QString& clave) {
  Nodo* n = Nodes(clave);
  if (!n) return;
  // children go with their parent
  std::vector<QString> quitar;
  // Gathers the keys of the whole branch while its items still exist, because deleting the item
  // also deletes its children and the way to their nodes.
  std::function<void(QTreeWidgetItem*)> juntar = [&](QTreeWidgetItem* it) {
    if (Nodo* x = NodoDe(it)) {
      for (auto& [k, v] : nodos_)
        if (v.get() == x) quitar.push_back(k);
    }
    for (int i = 0; i < it->childCount(); ++i) juntar(it->child(i));
  };
  juntar(n->item_);
  // The items go before their nodes, so a signal Qt sends during the deletion still finds live
  // nodes.
  delete n->item_;
  for (const QString& k : quitar) {
    Nodo* x = nodos_[k].get();
    // Leaves orden_ before the erase below destroys the node, so the list never holds a dangling
    // pointer.
    orden_.erase(std::remove(orden_.begin(), orden_.end(), x), orden_.end());
    nodos_.erase(k);
  }
}

void VistaArbol::Clear() {
  QTreeWidget::clear();
  orden_.clear();
  nodos_.clear();
  siguiente_ = 1;
}

Nodo* VistaArbol::SelectedItem() const { return NodoDe(currentItem()); }

Nodo* VistaArbol::NodoDe(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  // An item with no stored address yields 0, hence a null node, which the signal handlers test
  // for.
  return reinterpret_cast<Nodo*>(item->data(0, Qt::UserRole).value<quintptr>());
}

}  // namespace kvx::forms
