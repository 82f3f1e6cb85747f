#pragma once
// The data-bound grid (dbg..., grd...): shows the rows of a data control with
// per-column Caption, DataField ("tit_Apell", also qualified names such as
// "s.est_Descr"), NumberFormat (the original's masks, see kvx::format::AplicarMascara),
// Alignment, Width in twips and Visible. A click on a row moves the data
// control's current row (which fires its Reposition). ReBind re-reads the
// layout after the window changed its columns.

#include <QFont>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTableView;

namespace kvx::forms {

class ControlDatos;
class GrillaDatos;
class ModeloGrillaDatos;

enum AlineacionColumna : int { dbgLeft = 0, dbgRight = 1, dbgCenter = 2, dbgGeneral = 3 };

class ColumnaGrilla {
 public:
  QString Caption;
  QString DataField;
  QString NumberFormat;
  int Alignment = dbgLeft;
  int Width = 1500;   // twips
  bool Visible = true;
  bool Locked = false;
  int ColIndex() const { return indice_; }
  // Text and value of the current row's cell.
  QString Text() const;
  void SetText(const QString& t);  // while editing: the cell's text
  QVariant Value() const;
  // Text shown in a given grid row.
  QString CellText(int fila) const;

 private:
  friend class GrillaDatos;
  GrillaDatos* grilla_ = nullptr;
  int indice_ = 0;
};

class GrillaDatos : public QWidget {
  Q_OBJECT
 public:
  explicit GrillaDatos(QWidget* parent = nullptr);
  ~GrillaDatos() override;

  void SetDataSource(ControlDatos* datos);
  ControlDatos* DataSource() const { return datos_; }

  // Columns: Columns(i) for an existing column (0-based); Add inserts one.
  // A grid whose data control gets a recordset while it has no columns takes
  // one column per field (caption and data field the field's name).
  int ColumnCount() const { return static_cast<int>(columnas_.size()); }
  ColumnaGrilla& Columns(int i);
  ColumnaGrilla& AddColumn(int indice);  // the original's Columns.Add
  void RemoveColumn(int indice);
  void ClearColumns();
  // Blanks every column (no caption, field or mask, left-aligned, hidden) before a
  // window lays out the ones it shows; the columns themselves stay.
  void OcultarColumnas();
  // Keeps only the first `n` columns: the recordset's other fields are not
  // columns of the list. Kept hidden, they would still be offered to a
  // screen reader as blank columns with blank cells.
  void ConservarColumnas(int n);
  // Applies the columns' layout and reloads the rows.
  void ReBind();
  // Reloads the rows from the recordset.
  void Refresh();
  // Applies the columns' widths and visibility again, without reloading the rows.
  void AplicarColumnas();
  // Widens each shown column of `columnas` whose rows' texts it cuts, out of
  // the grid's spare width first and then of what the texts of `cedente`
  // leave of its width; the other columns keep theirs.
  void AmpliarColumnas(const std::vector<int>& columnas, int cedente);
  // Narrows the shown column `columna` by what the shown columns need beyond
  // the grid's width (a vertical scroll bar's room kept), so that a row reads
  // without scrolling sideways; never below what its caption needs.
  void AjustarColumna(int columna);

  QString Caption() const;
  void SetCaption(const QString& c);
  bool AllowUpdate = false;   // cells editable (unlocked columns)
  bool AllowAddNew = false;
  bool AllowDelete = false;

  // Shown rows and current row/column (0-based; -1 none).
  int FilasVisibles() const;
  int Row() const;
  void SetRow(int fila);
  int Col() const;
  void SetCol(int col);
  QString Texto(int fila, int col) const;       // as shown
  QVariant ValorCelda(int fila, int col) const; // the field's value
  // Puts the rows in the order of column `col` (ascending when asc).
  void Ordenar(int col, bool asc = true);

  QTableView* Vista() const { return vista_; }  // for tests and key handling
  QWidget* Editor() const;                       // the open cell editor, nullptr when none
  // Sends one key to the cell being edited (or to the grid): 8 is a backspace.
  void EnviarTecla(int keyAscii);

 Q_SIGNALS:
  void Click();
  void DblClick();
  void RowColChange(int lastRow, int lastCol);
  // Selecting columns or ranges of rows; set cancel to non-zero to refuse it.
  void SelChange(int& cancel);
  void HeadClick(int colIndex);
  void BeforeColEdit(int colIndex, int keyAscii, int& cancel);
  void ColEdit(int colIndex);
  void AfterColEdit(int colIndex);
  void BeforeColUpdate(int colIndex, QVariant& oldValue, int& cancel);
  void AfterColUpdate(int colIndex);
  void KeyPress(int& keyAscii);
  void KeyDown(int& keyCode, int shift);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  friend class ColumnaGrilla;
  friend class ModeloGrillaDatos;
  void CargarFilas();
  // A column inserted at indice (the end when out of range) without the
  // model's reset, which the caller makes around it.
  ColumnaGrilla& InsertarColumna(int indice);
  int AnchoCaption(int columna) const;  // pixels the column's caption needs
  int AnchoUtil() const;                // pixels the columns can take, a vertical scroll bar shown
  void FilaAlDatos();
  void DesdeDatos();
  int FilaDeRegistro(long pos) const;
  void VigilarEditor();
  bool reenviando_ = false;

  ControlDatos* datos_ = nullptr;
  std::vector<std::unique_ptr<ColumnaGrilla>> columnas_;
  QLabel* titulo_ = nullptr;
  QTableView* vista_ = nullptr;
  ModeloGrillaDatos* modelo_ = nullptr;
  bool moviendo_ = false;
  int ultimaFila_ = -1, ultimaCol_ = -1;
  // A caption's measured width, kept while its text, the header's font,
  // style and resolution stay: every fill of the rows applies the columns
  // again, and measuring a text shapes it anew.
  struct AnchoMedido {
    QString caption;
    QFont fuente;
    const void* estilo = nullptr;
    int dpi = 0;
    int ancho = 0;
  };
  mutable std::vector<AnchoMedido> anchosMedidos_;
};

}  // namespace kvx::forms
