#include "platform/forms/TablaAccesible.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QPointer>

#include "platform/forms/Accesibilidad.h"
#include "platform/forms/EntradaAccesible.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {

namespace {

// Model rows at the top that head the columns: the flexible grid's fixed
// rows, whose view shows no header of its own.
int FilasTitulo(const QTableView* v) {
  auto* t = qobject_cast<const VistaTablaTextos*>(v);
  if (!t || !v->horizontalHeader()->isHidden() || !v->model()) return 0;
  return std::clamp(t->FilasTitulo(), 0, v->model()->rowCount());
}

// What the view shows now, read from it each time a screen reader asks: the
// columns not hidden and wider than nothing, in their shown order, and the
// rows below the heading rows, in theirs.
struct Disposicion {
  const QTableView* v;
  int titulo = 0;             // model rows heading the columns
  std::vector<int> cols;      // shown model columns, in shown order
  bool directas = true;       // shown row k is model row titulo + k ...
  std::vector<int> filas;     // ... else the shown model rows, in shown order
  int nFilas = 0;

  explicit Disposicion(const QTableView* vista) : v(vista) {
    const QAbstractItemModel* m = v ? v->model() : nullptr;
    if (!m) return;
    const QHeaderView* h = v->horizontalHeader();
    for (int x = 0; x < h->count(); ++x) {
      const int c = h->logicalIndex(x);
      if (c >= 0 && c < m->columnCount() && !v->isColumnHidden(c) && v->columnWidth(c) > 0) cols.push_back(c);
    }
    titulo = FilasTitulo(v);
    const int total = m->rowCount();
    const QHeaderView* vh = v->verticalHeader();
    directas = !vh->sectionsHidden() && !vh->sectionsMoved();
    if (directas) {
      nFilas = std::max(0, total - titulo);
      return;
    }
    for (int y = 0; y < vh->count(); ++y) {
      const int f = vh->logicalIndex(y);
      if (f >= titulo && f < total && !v->isRowHidden(f)) filas.push_back(f);
    }
    nFilas = static_cast<int>(filas.size());
  }

  int Columnas() const { return static_cast<int>(cols.size()); }
  // The columns are headed (by the view's header or by heading rows).
  bool Encabezada() const { return !v->horizontalHeader()->isHidden() || titulo > 0; }
  int Encabezados() const { return Encabezada() ? Columnas() : 0; }
  int FilaModelo(int k) const { return directas ? titulo + k : filas[size_t(k)]; }
  int LugarFila(int f) const {
    if (directas) return f >= titulo && f < titulo + nFilas ? f - titulo : -1;
    const auto it = std::find(filas.begin(), filas.end(), f);
    return it == filas.end() ? -1 : static_cast<int>(it - filas.begin());
  }
  int LugarColumna(int c) const {
    const auto it = std::find(cols.begin(), cols.end(), c);
    return it == cols.end() ? -1 : static_cast<int>(it - cols.begin());
  }
  // The shown column a screen reader is told of for model column c: c, or
  // for a hidden one the next shown after it (else the last before it).
  int ColumnaMostrada(int c) const {
    if (cols.empty()) return -1;
    if (LugarColumna(c) >= 0) return c;
    const QHeaderView* h = v->horizontalHeader();
    const int x = h->visualIndex(c);
    for (int k : cols)
      if (h->visualIndex(k) > x) return k;
    return cols.back();
  }
};

// The caption of model column c: the header's, or the heading rows' texts.
QString Titulo(const QTableView* v, int titulo, int c) {
  const QAbstractItemModel* m = v->model();
  if (titulo == 0) return m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  QStringList partes;
  for (int f = 0; f < titulo; ++f) {
    const QString t = m->index(f, c).data(Qt::DisplayRole).toString().trimmed();
    if (!t.isEmpty() && !partes.contains(t)) partes << t;
  }
  return partes.join(u' ');
}

QString TextoCelda(const QModelIndex& i) {
  QString t = i.data(Qt::AccessibleTextRole).toString();
  if (t.isEmpty()) t = i.data(Qt::DisplayRole).toString();
  return t;
}

class Tabla;

// A cell of the table (fila_ a model row) or the heading of a column
// (fila_ -1); col_ is always a model column. It reads the view live.
class Celda : public EntradaAccesible<QTableView> {
 public:
  Celda(QTableView* v, int fila, int col) : EntradaAccesible(v), fila_(fila), col_(col) {}

  int Fila() const { return fila_; }
  int Col() const { return col_; }
  QModelIndex Indice() const { return v_ && v_->model() ? v_->model()->index(fila_, col_) : QModelIndex(); }

  bool isValid() const override {
    const QAbstractItemModel* m = v_ ? v_->model() : nullptr;
    return m && col_ < m->columnCount() && fila_ < m->rowCount();
  }

  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return QString();
    return fila_ < 0 ? Titulo(v_, FilasTitulo(v_), col_) : TextoCelda(Indice());
  }

  QRect rect() const override {
    if (!isValid()) return QRect();
    if (fila_ >= 0) return v_->visualRect(Indice()).translated(v_->viewport()->mapToGlobal(QPoint(0, 0)));
    const QHeaderView* h = v_->horizontalHeader();
    if (!h->isHidden())
      return QRect(h->sectionViewportPosition(col_), 0, h->sectionSize(col_), h->viewport()->height())
          .translated(h->viewport()->mapToGlobal(QPoint(0, 0)));
    QRect r;
    for (int f = 0; f < FilasTitulo(v_); ++f) r |= v_->visualRect(v_->model()->index(f, col_));
    return r.translated(v_->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override { return fila_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    // Out of the part of the list the eye sees, it is not shown.
    const QWidget* area = fila_ < 0 && !v_->horizontalHeader()->isHidden() ? v_->horizontalHeader()->viewport()
                                                                            : v_->viewport();
    const QRect vista(area->mapToGlobal(QPoint(0, 0)), area->size());
    if (!v_->isVisible() || !vista.intersects(rect())) s.invisible = true;
    if (!v_->isEnabled()) s.disabled = true;
    if (fila_ < 0) return s;
    EstadoDelElemento(s, Indice());
    s.focusable = true;
    if (v_->hasFocus() && v_->currentIndex().isValid()) {
      const Disposicion d(v_);
      if (v_->currentIndex().row() == fila_ && d.ColumnaMostrada(v_->currentIndex().column()) == col_) s.focused = true;
    }
    return s;
  }

  // A column's heading is no cell of the table and does nothing.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return fila_ < 0 ? nullptr : EntradaAccesible::interface_cast(t);
  }

  // ---- its place in the table: among the shown rows and columns ----
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  int columnIndex() const override { return isValid() ? Disposicion(v_).LugarColumna(col_) : -1; }
  int rowIndex() const override { return isValid() ? Disposicion(v_).LugarFila(fila_) : -1; }

  // ---- what it does: it becomes the current cell, as a click makes it ----
  QStringList actionNames() const override { return {setFocusAction()}; }
  void doAction(const QString& accion) override {
    if (accion != setFocusAction() || !isValid() || !v_->isEnabled()) return;
    v_->setFocus(Qt::OtherFocusReason);
    v_->setCurrentIndex(Indice());
  }

 private:
  int fila_, col_;
};

// The table: its children are the headings of the shown columns, then the
// shown cells row by row.
class Tabla : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit Tabla(QTableView* v) : QAccessibleWidget(v, QAccessible::Table) { VigilarFinAccesible(); }
  ~Tabla() override {
    if (FinAccesible()) return;
    for (const auto& [clave, id] : celdas_) QAccessible::deleteAccessibleInterface(id);
  }

  QTableView* V() const { return static_cast<QTableView*>(widget()); }

  // A grid is announced by what names it on screen: its own name (a data
  // grid's caption), else the name its window declared for it (the label
  // above it, its tip), else its window's caption. A nameless grid would be
  // read as a bare "table".
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    if (const QString n = V()->accessibleName().trimmed(); !n.isEmpty()) return n;
    QWidget* grilla = V()->parentWidget();
    if (grilla && !grilla->isWindow()) {
      if (const QString n = grilla->accessibleName().trimmed(); !n.isEmpty()) return n;
      if (const QString n = grilla->toolTip().trimmed(); !n.isEmpty()) return n;
    }
    for (QWidget* w = grilla; w; w = w->parentWidget())
      if (qobject_cast<Ventana*>(w) || w->isWindow()) return w->windowTitle().trimmed();
    return QString();
  }

  // The interface of a cell (fila -1: a column's heading), made once.
  QAccessibleInterface* CeldaEn(int fila, int col) const {
    const auto clave = std::make_pair(fila, col);
    if (const auto it = celdas_.find(clave); it != celdas_.end())
      if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
    auto* nueva = new Celda(V(), fila, col);
    celdas_[clave] = QAccessible::registerAccessibleInterface(nueva);
    return nueva;
  }

  // The cell a screen reader is told of for a model index (nullptr when its
  // row is not shown): in a hidden column, the nearest shown one of its row.
  QAccessibleInterface* CeldaMostrada(const QModelIndex& i) const {
    if (!i.isValid()) return nullptr;
    const Disposicion d(V());
    const int c = d.ColumnaMostrada(i.column());
    if (c < 0 || d.LugarFila(i.row()) < 0) return nullptr;
    return CeldaEn(i.row(), c);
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

  int childCount() const override {
    const Disposicion d(V());
    return d.Encabezados() + d.nFilas * d.Columnas();
  }

  QAccessibleInterface* child(int i) const override {
    const Disposicion d(V());
    const int n = d.Columnas(), e = d.Encabezados();
    if (i < 0 || n == 0) return nullptr;
    if (i < e) return CeldaEn(-1, d.cols[size_t(i)]);
    const int k = i - e;
    if (k / n >= d.nFilas) return nullptr;
    return CeldaEn(d.FilaModelo(k / n), d.cols[size_t(k % n)]);
  }

  int indexOfChild(const QAccessibleInterface* hijo) const override {
    const auto* c = dynamic_cast<const Celda*>(hijo);
    if (!c || c->Vista() != V()) return -1;
    const Disposicion d(V());
    const int col = d.LugarColumna(c->Col());
    if (col < 0) return -1;
    if (c->Fila() < 0) return d.Encabezada() ? col : -1;
    const int fila = d.LugarFila(c->Fila());
    return fila < 0 ? -1 : d.Encabezados() + fila * d.Columnas() + col;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint punto(x, y);
    const Disposicion d(V());
    const QHeaderView* h = V()->horizontalHeader();
    if (!h->isHidden()) {
      const QPoint p = h->viewport()->mapFromGlobal(punto);
      if (h->viewport()->rect().contains(p)) {
        const int c = h->logicalIndexAt(p.x());
        return d.LugarColumna(c) >= 0 ? CeldaEn(-1, c) : nullptr;
      }
    }
    const QPoint p = V()->viewport()->mapFromGlobal(punto);
    if (!V()->viewport()->rect().contains(p)) return nullptr;
    const QModelIndex i = V()->indexAt(p);
    if (!i.isValid() || d.LugarColumna(i.column()) < 0) return nullptr;
    if (i.row() < d.titulo) return CeldaEn(-1, i.column());
    return d.LugarFila(i.row()) >= 0 ? CeldaEn(i.row(), i.column()) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    return V()->hasFocus() ? CeldaMostrada(V()->currentIndex()) : nullptr;
  }

  // ---- the table ----
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int fila, int col) const override {
    const Disposicion d(V());
    if (fila < 0 || fila >= d.nFilas || col < 0 || col >= d.Columnas()) return nullptr;
    return CeldaEn(d.FilaModelo(fila), d.cols[size_t(col)]);
  }
  int columnCount() const override { return Disposicion(V()).Columnas(); }
  int rowCount() const override { return Disposicion(V()).nFilas; }
  QString columnDescription(int col) const override {
    const Disposicion d(V());
    return col >= 0 && col < d.Columnas() ? Titulo(V(), d.titulo, d.cols[size_t(col)]) : QString();
  }
  QString rowDescription(int fila) const override {
    const Disposicion d(V());
    if (fila < 0 || fila >= d.nFilas || V()->verticalHeader()->isHidden()) return QString();
    return V()->model()->headerData(d.FilaModelo(fila), Qt::Vertical, Qt::DisplayRole).toString();
  }

  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    if (!V()->selectionModel()) return out;
    const Disposicion d(V());
    for (const QModelIndex& i : V()->selectionModel()->selectedIndexes())
      if (d.LugarFila(i.row()) >= 0 && d.LugarColumna(i.column()) >= 0) out << CeldaEn(i.row(), i.column());
    return out;
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }

  QList<int> selectedRows() const override {
    QList<int> out;
    if (!V()->selectionModel()) return out;
    const Disposicion d(V());
    for (const QModelIndex& i : V()->selectionModel()->selectedRows())
      if (const int f = d.LugarFila(i.row()); f >= 0) out << f;
    std::sort(out.begin(), out.end());
    return out;
  }
  QList<int> selectedColumns() const override {
    QList<int> out;
    if (!V()->selectionModel()) return out;
    const Disposicion d(V());
    for (const QModelIndex& i : V()->selectionModel()->selectedColumns())
      if (const int c = d.LugarColumna(i.column()); c >= 0) out << c;
    std::sort(out.begin(), out.end());
    return out;
  }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  bool isRowSelected(int fila) const override { return selectedRows().contains(fila); }
  bool isColumnSelected(int col) const override { return selectedColumns().contains(col); }

  bool selectRow(int fila) override { return Elegir(fila, -1, true); }
  bool unselectRow(int fila) override { return Elegir(fila, -1, false); }
  bool selectColumn(int col) override { return Elegir(-1, col, true); }
  bool unselectColumn(int col) override { return Elegir(-1, col, false); }

  // The model changed: the cells beyond its new rows or columns are gone.
  void modelChange(QAccessibleTableModelChangeEvent*) override {
    const QAbstractItemModel* m = V()->model();
    for (auto it = celdas_.begin(); it != celdas_.end();) {
      if (m && it->first.first < m->rowCount() && it->first.second < m->columnCount()) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it->second);
      it = celdas_.erase(it);
    }
  }

 private:
  // Selects (or leaves) a shown row (fila >= 0) or a shown column, as the
  // view's selection allows.
  bool Elegir(int fila, int col, bool elegir) {
    QItemSelectionModel* sel = V()->selectionModel();
    const auto modo = V()->selectionMode();
    const auto forma = V()->selectionBehavior();
    if (!sel || modo == QAbstractItemView::NoSelection) return false;
    if ((fila >= 0 && forma == QAbstractItemView::SelectColumns) || (col >= 0 && forma == QAbstractItemView::SelectRows))
      return false;
    const Disposicion d(V());
    QModelIndex i;
    if (fila >= 0 && fila < d.nFilas && d.Columnas() > 0) i = V()->model()->index(d.FilaModelo(fila), d.cols[0]);
    if (col >= 0 && col < d.Columnas() && d.nFilas > 0) i = V()->model()->index(d.FilaModelo(0), d.cols[size_t(col)]);
    if (!i.isValid()) return false;
    QItemSelectionModel::SelectionFlags f = fila >= 0 ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
    if (!elegir) f |= QItemSelectionModel::Deselect;
    else if (modo == QAbstractItemView::SingleSelection) f |= QItemSelectionModel::ClearAndSelect;
    else f |= QItemSelectionModel::Select;
    sel->select(i, f);
    return true;
  }

  mutable std::map<std::pair<int, int>, QAccessible::Id> celdas_;
};

QList<QAccessibleInterface*> Celda::columnHeaderCells() const {
  auto* t = v_ ? dynamic_cast<Tabla*>(QAccessible::queryAccessibleInterface(v_.data())) : nullptr;
  if (!t || fila_ < 0 || !Disposicion(v_).Encabezada()) return {};
  return {t->CeldaEn(-1, col_)};
}

// Tells assistive technology of a cell of the view by its place in the table.
void Avisar(QTableView* v, const QModelIndex& i, QAccessible::Event tipo) {
  if (!QAccessible::isActive() || !i.isValid()) return;
  auto* t = dynamic_cast<Tabla*>(QAccessible::queryAccessibleInterface(v));
  QAccessibleInterface* c = t ? t->CeldaMostrada(i) : nullptr;
  if (!c) return;
  QAccessibleEvent aviso(v, tipo);
  aviso.setChild(t->indexOfChild(c));
  QAccessible::updateAccessibility(&aviso);
}

void AvisarActual(QTableView* v, const QModelIndex& actual) {
  if (v->hasFocus()) Avisar(v, actual, QAccessible::Focus);
}

void AvisarSeleccion(QTableView* v, const QItemSelection& elegidas, const QItemSelection& dejadas) {
  Avisar(v, elegidas.indexes().value(0), QAccessible::SelectionAdd);
  Avisar(v, dejadas.indexes().value(0), QAccessible::SelectionRemove);
}

}  // namespace

// Qt's table views announce these by the model's column, which a table of
// the shown columns does not have: the views announce them themselves and
// go on with the item view's own handling.
namespace {
// Ctrl+Tab goes to the next control, Ctrl+Shift+Tab to the previous one.
std::optional<bool> AdelanteConControlTab(const QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  if (!(m & Qt::ControlModifier) || (m & (Qt::AltModifier | Qt::MetaModifier))) return std::nullopt;
  if (e->key() == Qt::Key_Backtab) return false;
  if (e->key() == Qt::Key_Tab) return !(m & Qt::ShiftModifier);
  return std::nullopt;
}
}  // namespace

void VistaTabla::keyPressEvent(QKeyEvent* e) {
  if (const auto adelante = AdelanteConControlTab(e)) focusNextPrevChild(*adelante);
  else QTableView::keyPressEvent(e);
}
void VistaTablaTextos::keyPressEvent(QKeyEvent* e) {
  if (const auto adelante = AdelanteConControlTab(e)) focusNextPrevChild(*adelante);
  else QTableWidget::keyPressEvent(e);
}

QModelIndex VistaTablaTextos::moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) {
  const QModelIndex i = QTableWidget::moveCursor(accion, mods);
  if (!i.isValid() || i.row() >= filasTitulo_ || model()->rowCount() <= filasTitulo_) return i;
  return model()->index(filasTitulo_, i.column(), rootIndex());
}

void VistaTabla::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
  AvisarActual(this, actual);
  QAbstractItemView::currentChanged(actual, previo);
}
void VistaTabla::selectionChanged(const QItemSelection& elegidas, const QItemSelection& dejadas) {
  AvisarSeleccion(this, elegidas, dejadas);
  QAbstractItemView::selectionChanged(elegidas, dejadas);
}
void VistaTablaTextos::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
  AvisarActual(this, actual);
  QAbstractItemView::currentChanged(actual, previo);
}
void VistaTablaTextos::selectionChanged(const QItemSelection& elegidas, const QItemSelection& dejadas) {
  AvisarSeleccion(this, elegidas, dejadas);
  QAbstractItemView::selectionChanged(elegidas, dejadas);
}

QAccessibleInterface* TablaAccesible(QObject* o) {
  if (auto* v = qobject_cast<VistaTabla*>(o)) return new Tabla(v);
  if (auto* v = qobject_cast<VistaTablaTextos*>(o)) return new Tabla(v);
  return nullptr;
}

}  // namespace kvx::forms
