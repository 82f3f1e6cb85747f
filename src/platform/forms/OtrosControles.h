#pragma once
// The remaining standard controls: the check-box list, the list view in
// report mode, the rich text box, the progress bar, the status bar and the
// common file dialog (which goes through ServicioDialogos).

#include <QProgressBar>
#include <QStatusBar>
#include <QString>
#include <QTextEdit>
#include <QTreeWidget>

#include "platform/forms/Controles.h"

class QLabel;

namespace kvx::forms {

// A list box with a check box per item: Selected(i) is the tick of item i.
class ListaChequeo : public ListBox {
  Q_OBJECT
 public:
  explicit ListaChequeo(QWidget* parent = nullptr);
  bool Selected(int i) const;   // ticked
  void SetSelected(int i, bool s);
  int SelCount() const;         // ticked items

 Q_SIGNALS:
  void ItemCheck(int indice);
};

// The list view in report mode: column headers and items with sub-items.
class VistaLista : public QTreeWidget {
  Q_OBJECT
 public:
  explicit VistaLista(QWidget* parent = nullptr);
  // ColumnHeaders.Add: a header with its width in twips and alignment (0 left, 1 right, 2 centre).
  int AgregarColumna(const QString& texto, int anchoTwips = 1440, int alineacion = 0);
  void LimpiarColumnas();
  int CantidadColumnas() const { return columnCount(); }
  // ListItems.Add: answers the new item's 1-based index.
  int AgregarItem(const QString& clave, const QString& texto);
  void SetSubItem(int indice1, int sub, const QString& texto);  // sub 1.. the columns after the first
  QString Texto(int indice1) const;
  QString SubItem(int indice1, int sub) const;
  int CantidadItems() const { return topLevelItemCount(); }
  int IndiceDe(const QString& clave) const;  // 1-based, 0 when absent
  void LimpiarItems();

 protected:
  // Qt's tree announces the current row by a place of its own reckoning
  // (a cell among every column's): the list announces it itself.
  void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// The rich text box: text, selection, and loading/saving plain text files.
class TextoEnriquecido : public QTextEdit {
  Q_OBJECT
 public:
  explicit TextoEnriquecido(QWidget* parent = nullptr);
  QString Text() const { return toPlainText(); }
  void SetText(const QString& t) { setPlainText(t); }
  void AgregarTexto(const QString& t);  // appends at the end
  // Puts `antes` before the text and `despues` after it, in one edit, the
  // view at the start as SetText leaves it: the text between is not laid
  // out again.
  void Rodear(const QString& antes, const QString& despues);
  int SelStart() const;
  void SetSelStart(int s);
  int SelLength() const;
  void SetSelLength(int n);
  QString SelText() const;
  void SetSelColor(const QColor& c);
  void SetSelBold(bool b);
  bool Locked = false;
  bool LoadFile(const QString& ruta);  // false when it cannot be read
  bool SaveFile(const QString& ruta) const;
};

class BarraProgreso : public QProgressBar {
  Q_OBJECT
 public:
  explicit BarraProgreso(QWidget* parent = nullptr);
  int Min() const { return minimum(); }
  void SetMin(int v) { setMinimum(v); }
  int Max() const { return maximum(); }
  void SetMax(int v) { setMaximum(v); }
  int Value() const { return value(); }
  void SetValue(int v) { setValue(v); }

 protected:
  // Drawn as the Windows bar it stands for: a sunken well and a flat chunk
  // of the selection colour for the part done, from the left or, standing,
  // from the bottom; a range of 0..0 is the style's busy indication.
  void paintEvent(QPaintEvent* e) override;
};

// The status bar: panels by 1-based index.
class BarraEstado : public QStatusBar {
  Q_OBJECT
 public:
  explicit BarraEstado(QWidget* parent = nullptr);
  int AgregarPanel(const QString& texto = QString(), int anchoTwips = 0);  // answers its 1-based index
  int Panels() const { return static_cast<int>(paneles_.size()); }
  QString PanelText(int indice1) const;
  void SetPanelText(int indice1, const QString& texto);
  QString SimpleText() const { return simple_; }
  void SetSimpleText(const QString& t);

 private:
  std::vector<QLabel*> paneles_;
  QString simple_;
};

// The common dialog: open and save boxes through ServicioDialogos.
class DialogoComun : public QObject {
  Q_OBJECT
 public:
  explicit DialogoComun(QObject* parent = nullptr);
  QString DialogTitle;
  QString Filter;       // "Archivos KVX|KVX-*.txt"
  int FilterIndex = 1;
  QString InitDir;
  QString FileName;     // full path chosen (in: proposed name)
  QString FileTitle;    // the chosen name without its folder
  int Flags = 0;        // cdlOFNFileMustExist, cdlOFNHideReadOnly, cdlOFNOverwritePrompt
  bool CancelError = false;
  // True when a file was chosen; on cancel FileName and FileTitle are empty and
  // Cancelado() is true (with CancelError the caller treats it as the original's error 32755).
  bool ShowOpen(QWidget* duenio = nullptr);
  bool ShowSave(QWidget* duenio = nullptr);
  bool Cancelado() const { return cancelado_; }

  static constexpr int cdlOFNReadOnly = 0x1;
  static constexpr int cdlOFNOverwritePrompt = 0x2;
  static constexpr int cdlOFNHideReadOnly = 0x4;
  static constexpr int cdlOFNPathMustExist = 0x800;
  static constexpr int cdlOFNFileMustExist = 0x1000;
  static constexpr int kErrorCancelado = 32755;

 private:
  bool cancelado_ = false;
};

}  // namespace kvx::forms
