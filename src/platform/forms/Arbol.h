#pragma once
// The tree view with its image list. Nodes are added under a relative key with
// their own key, text and image key; each node has Image and ExpandedImage
// (keys of the image list), EnsureVisible, look-up by key, and Clear.

#include <QPixmap>
#include <QString>
#include <QTreeWidget>
#include <QVariant>

class QAccessibleInterface;

#include <map>
#include <memory>
#include <vector>

namespace kvx::forms {

// The image list: pictures by 1-based index and by key.
class ListaImagenes : public QObject {
  Q_OBJECT
 public:
  explicit ListaImagenes(QObject* parent = nullptr);
  // Adds a picture; indice 0 appends. Answers its 1-based index.
  int Add(const QString& clave, const QPixmap& imagen, int indice = 0);
  int Count() const { return static_cast<int>(imagenes_.size()); }
  QPixmap Item(int indice1) const;           // empty pixmap when absent
  QPixmap Item(const QString& clave) const;  // empty pixmap when absent
  QString Key(int indice1) const;
  int IndiceDe(const QString& clave) const;  // 1-based, 0 when absent
  void Clear();
  // What a picture means, for those who cannot see it: a tree node showing
  // it gives this as its accessible description.
  void SetDescripcion(const QString& clave, const QString& descripcion);
  QString Descripcion(const QString& clave) const;

 private:
  std::vector<std::pair<QString, QPixmap>> imagenes_;
  std::map<QString, QString> descripciones_;
};

enum RelacionNodo : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class VistaArbol;

class Nodo {
 public:
  QString Key() const { return clave_; }
  QString Text() const;
  void SetText(const QString& t);
  QString Image() const { return imagen_; }
  void SetImage(const QString& claveImagen);
  QString ExpandedImage() const { return imagenExpandida_; }
  void SetExpandedImage(const QString& claveImagen);
  QVariant Tag;
  bool Expanded() const;
  void SetExpanded(bool e);
  bool Selected() const;
  void SetSelected(bool s);
  // Expands its ancestors and scrolls it into view.
  void EnsureVisible();
  Nodo* Parent() const;
  int Children() const;
  Nodo* Child() const;  // first child, nullptr when none
  Nodo* Next() const;   // next sibling
  QString FullPath() const;
  int Index() const { return indice_; }  // 1-based, order of addition
  QTreeWidgetItem* Item() const { return item_; }

 private:
  friend class VistaArbol;
  void RefrescarImagen();
  VistaArbol* arbol_ = nullptr;
  QTreeWidgetItem* item_ = nullptr;
  QString clave_, imagen_, imagenExpandida_;
  int indice_ = 0;
};

class VistaArbol : public QTreeWidget {
  Q_OBJECT
 public:
  explicit VistaArbol(QWidget* parent = nullptr);
  ~VistaArbol() override;

  void SetImageList(ListaImagenes* imagenes);
  ListaImagenes* ImageList() const { return imagenes_; }

  // Nodes.Add(relative, relationship, key, text, image): an empty relative adds
  // a root node. Raises std::invalid_argument for a duplicate key or an
  // unknown relative.
  Nodo* Add(const QString& relativo, int relacion, const QString& clave, const QString& texto,
            const QString& imagen = QString(), const QString& imagenSeleccionada = QString());
  Nodo* Nodes(const QString& clave) const;  // nullptr when absent
  Nodo* NodoIndice(int indice1) const;      // 1-based, nullptr when absent
  int Count() const { return static_cast<int>(nodos_.size()); }
  void Remove(const QString& clave);
  void Clear();
  Nodo* SelectedItem() const;
  Nodo* NodoDe(const QTreeWidgetItem* item) const;

 protected:
  void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;
  void focusInEvent(QFocusEvent* e) override;

 Q_SIGNALS:
  void NodeClick(kvx::forms::Nodo* nodo);
  void DblClick();
  void Expand(kvx::forms::Nodo* nodo);
  void Collapse(kvx::forms::Nodo* nodo);

 private:
  friend class Nodo;
  void AvisarFoco(const QModelIndex& i);
  void AvisarEstado(const QModelIndex& i);
  ListaImagenes* imagenes_ = nullptr;
  std::map<QString, std::unique_ptr<Nodo>> nodos_;  // by key
  std::vector<Nodo*> orden_;
  int siguiente_ = 1;
};

// What the tree offers assistive technology (nullptr for any other object):
// the nodes it shows, focused only while the tree has the keyboard focus. The
// accessibility factory asks it.
QAccessibleInterface* ArbolAccesible(QObject* o);

// The same for the lists (the list boxes, a combo's popup list, the report
// list): whether i is the entry the keys act on now (its view shown, holding
// the keyboard focus, i its current entry), and telling assistive technology
// so (by the entry's place among those the view shows) when it is.
bool EntradaConFoco(const QAbstractItemView* v, const QModelIndex& i);
void AvisarEntradaActual(QAbstractItemView* v, const QModelIndex& i);

}  // namespace kvx::forms
