#pragma once
// The flexible grid: a table of texts with fixed rows and columns (headers),
// FormatString ("^Col1|<Col2|>Col3;row1|row2": "^" centred, "<" left, ">" right),
// TextMatrix, current cell Row/Col with its Text, cell colours and bold,
// column widths in twips and merged header cells (equal adjacent texts of a
// row whose MergeRow is set, or of a column whose MergeCol is set, join into one).

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class QTableWidget;

namespace kvx::forms {

class VistaTablaTextos;

enum AlineacionFlex : int {
  flexAlignLeftCenter = 1,
  flexAlignCenterCenter = 4,
  flexAlignRightCenter = 7,
  flexAlignGeneral = 9,
};
enum MezclaFlex : int { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2,
                         flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };

class GrillaFlexible : public QWidget {
  Q_OBJECT
 public:
  explicit GrillaFlexible(QWidget* parent = nullptr);

  int Rows() const;
  void SetRows(int n);
  int Cols() const;
  void SetCols(int n);
  int FixedRows() const { return fijasF_; }
  void SetFixedRows(int n);
  int FixedCols() const { return fijasC_; }
  void SetFixedCols(int n);
  QString FormatString() const { return formato_; }
  void SetFormatString(const QString& f);

  QString TextMatrix(int fila, int col) const;
  void SetTextMatrix(int fila, int col, const QString& texto);
  int Row() const { return fila_; }
  void SetRow(int f);
  int Col() const { return col_; }
  void SetCol(int c);
  QString Text() const { return TextMatrix(fila_, col_); }
  void SetText(const QString& t) { SetTextMatrix(fila_, col_, t); }

  // Current cell's look (Row, Col).
  void SetCellBackColor(const QColor& c);
  QColor CellBackColor() const;
  void SetCellForeColor(const QColor& c);
  QColor CellForeColor() const;
  void SetCellFontBold(bool b);
  bool CellFontBold() const;
  void SetCellAlignment(int a);
  // Whole column's alignment and width (twips).
  void SetColAlignment(int col, int a);
  int ColAlignment(int col) const;
  void SetColWidth(int col, int twips);
  int ColWidth(int col) const;
  void SetRowHeight(int fila, int twips);

  int MergeCells() const { return mezcla_; }
  void SetMergeCells(int m);
  void SetMergeRow(int fila, bool b);
  void SetMergeCol(int col, bool b);
  // Span of the merged cell at (fila, col): 1x1 when not merged.
  int SpanFilas(int fila, int col) const;
  int SpanColumnas(int fila, int col) const;

  void AddItem(const QString& textoTabulado, int indice = -1);  // tab-separated cells
  void RemoveItem(int fila);
  void Clear();  // all texts, keeps the shape

  QTableWidget* Tabla() const;

 Q_SIGNALS:
  void Click();
  void DblClick();
  void RowColChange();
  void EnterCell();
  void KeyPress(int& keyAscii);

 private:
  void Remezclar();
  void PintarFijas();
  VistaTablaTextos* tabla_;
  int fijasF_ = 1, fijasC_ = 1;
  QString formato_;
  int fila_ = 0, col_ = 0;
  int mezcla_ = flexMergeNever;
  std::vector<bool> mezclaFilas_, mezclaCols_;
  std::vector<int> alineacionCols_;
  bool cambiando_ = false;
};

}  // namespace kvx::forms
