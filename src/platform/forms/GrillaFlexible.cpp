/*
 * Keeps a grid of texts on top of a table widget, with its own current cell, fixed leading rows
 * and columns, and cells joined where neighbouring texts are equal. The current cell lives both in
 * fila_/col_ and in the table; SetRow and SetCol write the two under cambiando_, so that only
 * moves made in the table itself are announced. Texts enter through SetTextMatrix, which creates
 * cells on demand. Changes of text, shape or merge flags lead to Remezclar, which rebuilds the
 * spans from nothing and indexes mezclaFilas_ and mezclaCols_ unchecked, so these must hold one
 * flag per row and column whenever it runs.
 */
#include "platform/forms/GrillaFlexible.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/forms/TablaAccesible.h"

namespace kvx::forms {
namespace {
// Each run of three codes gives one horizontal side, with the text centred vertically in all of
// them: 4 is centred, 7 is right, and flexAlignGeneral (9) falls to the default, left.
Qt::Alignment Alineacion(int a) {
  switch (a) {
    case 0: case 1: case 2: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: case 4: case 5: return Qt::AlignCenter;
    case 6: case 7: case 8: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
}  // namespace

GrillaFlexible::GrillaFlexible(QWidget* parent) : QWidget(parent), tabla_(new VistaTablaTextos(2, 2, this)) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(tabla_);
  tabla_->horizontalHeader()->hide();
  tabla_->verticalHeader()->hide();
  tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
  tabla_->setSelectionBehavior(QAbstractItemView::SelectItems);
  tabla_->verticalHeader()->setDefaultSectionSize(18);
  setFocusProxy(tabla_);
  // the fixed rows head the columns for a screen reader
  tabla_->SetFilasTitulo(fijasF_);
  // One flag for each row and column of the 2x2 table made above; every later change of shape has
  // to resize these too.
  mezclaFilas_.assign(2, false);
  mezclaCols_.assign(2, false);
  // A press that moves the table's current cell has already run the currentCellChanged handler
  // below, so by the time of the click fila_ and col_ usually match and the move is not announced
  // twice.
  connect(tabla_, &QTableWidget::cellClicked, this, [this](int r, int c) {
    const bool cambio = r != fila_ || c != col_;
    fila_ = r;
    col_ = c;
    if (cambio) {
      Q_EMIT RowColChange();
      Q_EMIT EnterCell();
    }
    Q_EMIT Click();
  });
  connect(tabla_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Q_EMIT DblClick(); });
  connect(tabla_, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
    // cambiando_ marks a move made by SetRow or SetCol, which stays silent. A negative row means
    // the table has lost its current cell; the last position is then kept.
    if (cambiando_ || r < 0) return;
    if (r != fila_ || c != col_) {
      fila_ = r;
      col_ = c;
      Q_EMIT RowColChange();
      Q_EMIT EnterCell();
    }
  });
  PintarFijas();
}

QTableWidget* GrillaFlexible::Tabla() const { return tabla_; }

int GrillaFlexible::Rows() const { return tabla_->rowCount(); }
// Rows and columns added are empty; a cell gets its fixed look when it is
// first written (SetTextMatrix), so growing the grid paints nothing again.
void GrillaFlexible::SetRows(int n) {
  // A negative count is taken as zero. The current row is pulled back inside the grid: going from
  // 5 rows to 3 turns row 4 into 2, and with no rows it stays at 0, where there is no cell.
  tabla_->setRowCount(std::max(0, n));
  mezclaFilas_.resize(std::max(0, n), false);
  fila_ = std::min(fila_, std::max(0, n - 1));
  Remezclar();
}
int GrillaFlexible::Cols() const { return tabla_->columnCount(); }
void GrillaFlexible::SetCols(int n) {
  tabla_->setColumnCount(std::max(0, n));
  // alineacionCols_ is not resized here: ColAlignment reads a column past its end as
  // flexAlignGeneral, and a column removed and added again finds its former alignment.
  mezclaCols_.resize(std::max(0, n), false);
  col_ = std::min(col_, std::max(0, n - 1));
  Remezclar();
}
void GrillaFlexible::SetFixedRows(int n) {
  fijasF_ = std::max(0, n);
  tabla_->SetFilasTitulo(fijasF_);
  PintarFijas();
}
void GrillaFlexible::SetFixedCols(int n) {
  fijasC_ = std::max(0, n);
  PintarFijas();
}

void GrillaFlexible::SetFormatString(const QString& f) {
  formato_ = f;
  // Only the first ";" separates the two parts; later ones belong to the row texts. Either part
  // may be empty, and is then skipped. The grid grows to fit the format but never shrinks.
  const QString cols = f.section(u';', 0, 0);
  const QString filas = f.contains(u';') ? f.section(u';', 1) : QString();
  const QStringList c = cols.split(u'|');
  if (!cols.isEmpty()) {
    if (c.size() > Cols()) SetCols(c.size());
    if (Rows() < 1) SetRows(1);
    const QFontMetrics fm(font());
    for (int i = 0; i < c.size(); ++i) {
      QString t = c[i];
      int a = flexAlignLeftCenter;
      if (t.startsWith(u'^')) a = flexAlignCenterCenter;
      else if (t.startsWith(u'>')) a = flexAlignRightCenter;
      if (t.startsWith(u'^') || t.startsWith(u'<') || t.startsWith(u'>')) t.remove(0, 1);
      SetTextMatrix(0, i, t);
      SetColAlignment(i, a);
      // Measured after the alignment mark is taken off: a 40-pixel text gives a column of 52, and
      // an empty one gets the minimum of 24.
      tabla_->setColumnWidth(i, std::max(fm.horizontalAdvance(t) + 12, 24));
    }
  }
  if (!filas.isEmpty()) {
    const QStringList r = filas.split(u'|');
    if (r.size() > Rows()) SetRows(r.size());
    // An empty entry leaves its cell alone, so the heading just written at (0, 0) survives:
    // "^A|B;|x|y" keeps "A" there and puts "x" and "y" in rows 1 and 2.
    for (int i = 0; i < r.size(); ++i)
      if (!r[i].isEmpty()) SetTextMatrix(i, 0, r[i]);
  }
}

QString GrillaFlexible::TextMatrix(int r, int c) const {
  // A cell never written has no item and reads as an empty text, just like one that was blanked.
  QTableWidgetItem* it = tabla_->item(r, c);
  return it ? it->text() : QString();
}

void GrillaFlexible::SetTextMatrix(int r, int c, const QString& t) {
  if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
  QTableWidgetItem* it = tabla_->item(r, c);
  if (!it) {
    // A new cell is made whole before the table takes it: the table then
    // tells its view once, where each setting of a cell it holds tells it
    // again (a sheet's fill writes thousands of cells).
    it = new QTableWidgetItem(t);
    it->setTextAlignment(Alineacion(ColAlignment(c)));
    if (r < fijasF_ || c < fijasC_) it->setBackground(palette().button());
    tabla_->setItem(r, c, it);
  } else {
    it->setText(t);
  }
  // Any write can join or split cells, so with merging on every write rebuilds all the spans. A
  // large fill costs less when it comes before SetMergeCells.
  if (mezcla_ != flexMergeNever) Remezclar();
}

void GrillaFlexible::SetRow(int f) {
  if (f < 0 || f >= Rows()) return;
  fila_ = f;
  // The table emits currentCellChanged inside setCurrentCell, so the flag must surround the call
  // for the handler to stay quiet.
  cambiando_ = true;
  tabla_->setCurrentCell(fila_, col_);
  cambiando_ = false;
}
void GrillaFlexible::SetCol(int c) {
  if (c < 0 || c >= Cols()) return;
  col_ = c;
  cambiando_ = true;
  tabla_->setCurrentCell(fila_, col_);
  cambiando_ = false;
}

// Returns the cell's item, creating an empty one so that a cell can be styled before it has text.
// The table owns it. Outside the table the result is null, and the setters below then do nothing.
static QTableWidgetItem* Asegurar(QTableWidget* t, int r, int c) {
  QTableWidgetItem* it = t->item(r, c);
  if (!it && r >= 0 && c >= 0 && r < t->rowCount() && c < t->columnCount()) {
    it = new QTableWidgetItem();
    t->setItem(r, c, it);
  }
  return it;
}

void GrillaFlexible::SetCellBackColor(const QColor& c) {
  if (auto* it = Asegurar(tabla_, fila_, col_)) it->setBackground(c);
}
QColor GrillaFlexible::CellBackColor() const {
  QTableWidgetItem* it = tabla_->item(fila_, col_);
  return it ? it->background().color() : QColor();
}
void GrillaFlexible::SetCellForeColor(const QColor& c) {
  if (auto* it = Asegurar(tabla_, fila_, col_)) it->setForeground(c);
}
QColor GrillaFlexible::CellForeColor() const {
  QTableWidgetItem* it = tabla_->item(fila_, col_);
  return it ? it->foreground().color() : QColor();
}
void GrillaFlexible::SetCellFontBold(bool b) {
  if (auto* it = Asegurar(tabla_, fila_, col_)) {
    QFont f = it->font();
    f.setBold(b);
    it->setFont(f);
  }
}
bool GrillaFlexible::CellFontBold() const {
  QTableWidgetItem* it = tabla_->item(fila_, col_);
  return it && it->font().bold();
}
// Lasts until the next SetColAlignment on this column, which sets every existing cell of it again.
void GrillaFlexible::SetCellAlignment(int a) {
  if (auto* it = Asegurar(tabla_, fila_, col_)) it->setTextAlignment(Alineacion(a));
}

void GrillaFlexible::SetColAlignment(int col, int a) {
  if (col < 0 || col >= Cols()) return;
  // The list grows only when an alignment is first set. The stored value serves cells created
  // later by SetTextMatrix; the loop below updates those that already exist.
  if (static_cast<int>(alineacionCols_.size()) < Cols()) alineacionCols_.resize(Cols(), flexAlignGeneral);
  alineacionCols_[col] = a;
  for (int r = 0; r < Rows(); ++r)
    if (QTableWidgetItem* it = tabla_->item(r, col)) it->setTextAlignment(Alineacion(a));
}
int GrillaFlexible::ColAlignment(int col) const {
  return col >= 0 && col < static_cast<int>(alineacionCols_.size()) ? alineacionCols_[col] : flexAlignGeneral;
}
void GrillaFlexible::SetColWidth(int col, int twips) {
  // 15 twips make a pixel at 96 dpi. The division drops the remainder, so a width of 1000 becomes
  // 66 pixels and ColWidth reads it back as 990.
  if (col >= 0 && col < Cols()) tabla_->setColumnWidth(col, twips / 15);
}
int GrillaFlexible::ColWidth(int col) const { return tabla_->columnWidth(col) * 15; }
void GrillaFlexible::SetRowHeight(int fila, int twips) {
  if (fila >= 0 && fila < Rows()) tabla_->setRowHeight(fila, twips / 15);
}

void GrillaFlexible::SetMergeCells(int m) {
  // Remezclar only tests for flexMergeNever, so the other modes all join cells in the same way.
  mezcla_ = m;
  Remezclar();
}
void GrillaFlexible::SetMergeRow(int fila, bool b) {
  if (fila >= 0 && fila < static_cast<int>(mezclaFilas_.size())) mezclaFilas_[fila] = b;
  Remezclar();
}
void GrillaFlexible::SetMergeCol(int col, bool b) {
  if (col >= 0 && col < static_cast<int>(mezclaCols_.size())) mezclaCols_[col] = b;
  Remezclar();
}
int GrillaFlexible::SpanFilas(int f, int c) const { return tabla_->rowSpan(f, c); }
int GrillaFlexible::SpanColumnas(int f, int c) const { return tabla_->columnSpan(f, c); }

// Joins runs of equal texts, flagged rows first and flagged columns after, so a row's span wins
// where both could take a cell. Starting from no spans makes the result depend only on the present
// texts and flags.
void GrillaFlexible::Remezclar() {
  tabla_->clearSpans();
  if (mezcla_ == flexMergeNever) return;
  // Cells already inside a row's span, which the column pass must not cover with a second,
  // overlapping span.
  std::vector<std::vector<bool>> usado(Rows(), std::vector<bool>(Cols(), false));
  for (int r = 0; r < Rows(); ++r) {
    if (!mezclaFilas_[r]) continue;
    int c = 0;
    while (c < Cols()) {
      // For "A", "A", "B" and two empty cells, the first run ends at 2 and spans two columns; "B"
      // stays single, and so does each empty cell, since empty texts never join.
      const QString t = TextMatrix(r, c);
      int fin = c + 1;
      while (!t.isEmpty() && fin < Cols() && TextMatrix(r, fin) == t) ++fin;
      if (fin - c > 1) {
        tabla_->setSpan(r, c, 1, fin - c);
        for (int k = c; k < fin; ++k) usado[r][k] = true;
      }
      c = fin;
    }
  }
  for (int c = 0; c < Cols(); ++c) {
    if (!mezclaCols_[c]) continue;
    int r = 0;
    while (r < Rows()) {
      // A run neither starts from nor enters a cell in usado: if row 0 was joined across this
      // column, the column's own runs begin at row 1.
      const QString t = TextMatrix(r, c);
      int fin = r + 1;
      while (!t.isEmpty() && fin < Rows() && TextMatrix(fin, c) == t && !usado[fin][c] && !usado[r][c]) ++fin;
      if (fin - r > 1) tabla_->setSpan(r, c, fin - r, 1);
      r = fin;
    }
  }
}

// Only the fixed rows and columns are walked, not every cell.
void GrillaFlexible::PintarFijas() {
  const QBrush cara = palette().button();
  const int filas = Rows(), cols = Cols();
  for (int r = 0; r < filas; ++r) {
    // A fixed row is walked whole, any other row only over its fixed columns: 10 rows by 50
    // columns with one of each fixed visits 59 cells instead of 500.
    const int hasta = r < fijasF_ ? cols : std::min(fijasC_, cols);
    for (int c = 0; c < hasta; ++c)
      if (QTableWidgetItem* it = tabla_->item(r, c)) it->setBackground(cara);
  }
}

void GrillaFlexible::AddItem(const QString& texto, int indice) {
  // A negative index or one past the end appends the row.
  const int r = (indice < 0 || indice > Rows()) ? Rows() : indice;
  tabla_->insertRow(r);
  // The flag must go in before the texts are written, because SetTextMatrix may call Remezclar,
  // which reads one flag per row. Texts beyond the last column are dropped.
  mezclaFilas_.insert(mezclaFilas_.begin() + r, false);
  const QStringList partes = texto.split(u'\t');
  for (int c = 0; c < partes.size() && c < Cols(); ++c) SetTextMatrix(r, c, partes[c]);
  // the rows below moved: a fixed column keeps its look on them
  PintarFijas();
  Remezclar();
}

void GrillaFlexible::RemoveItem(int fila) {
  if (fila < 0 || fila >= Rows()) return;
  tabla_->removeRow(fila);
  // The flags below move up together with their rows; otherwise each would apply to the wrong row.
  mezclaFilas_.erase(mezclaFilas_.begin() + fila);
  Remezclar();
}

void GrillaFlexible::Clear() {
  // Cells are blanked rather than removed, so their colours, font and alignment remain. With every
  // text empty, Remezclar leaves no spans.
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (QTableWidgetItem* it = tabla_->item(r, c)) it->setText(QString());
  Remezclar();
}

}  // namespace kvx::forms
