#pragma once
// What a grid offers assistive technology: a table of the columns it shows
// (not hidden, wider than nothing), in the order it shows them, each headed
// by its caption, and of the rows it shows, each cell holding the text the
// eye reads. A window keeps columns of its query hidden, or narrows one to
// nothing, to hold values its rules need; a screen reader must not walk
// through them as blank columns with a blank cell a row.
//
// The views of the grids announce the current and the selected cell by the
// place a screen reader knows them at (a shown column's place among the shown
// ones), not by the model's column.

#include <QTableView>
#include <QTableWidget>

class QAccessibleInterface;

namespace kvx::forms {

// Both views leave the grid with Tab and Shift+Tab (their owners turn Qt's
// cell-to-cell Tab off) and with Ctrl+Tab and Ctrl+Shift+Tab, as the grids
// these stand for do: the arrows move from cell to cell.
//
// The view of the data-bound grid. (Each view is a class of its own, so
// that the accessibility factory is asked for it before Qt's own tables.)
class VistaTabla : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;

 protected:
  void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;
  void selectionChanged(const QItemSelection& elegidas, const QItemSelection& dejadas) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// The view of the flexible grid: its fixed rows head the columns it shows.
class VistaTablaTextos : public QTableWidget {
  Q_OBJECT
 public:
  VistaTablaTextos(int filas, int columnas, QWidget* padre) : QTableWidget(filas, columnas, padre) {}
  // Rows at the top that head the columns (the grid's fixed rows).
  int FilasTitulo() const { return filasTitulo_; }
  void SetFilasTitulo(int n) { filasTitulo_ = n; }

 protected:
  void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;
  void selectionChanged(const QItemSelection& elegidas, const QItemSelection& dejadas) override;
  void keyPressEvent(QKeyEvent* e) override;
  // The rows that head the columns are no cells to stand on: a key that
  // would take the current cell up there (Up, PageUp, Ctrl+Home) stops at
  // the first row below them, as on the grid the window stands for.
  QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) override;

 private:
  int filasTitulo_ = 0;
};

// The accessible table of one of these views (nullptr for any other object);
// the accessibility factory asks it.
QAccessibleInterface* TablaAccesible(QObject* o);

}  // namespace kvx::forms
