#pragma once
// Controls as the windows know them: every control is a widget whose object
// name is its name in the window ("txtApellidoT", or "cmdMant(0)" for element 0
// of a control array), carrying its tag text and, when bound, its data field.
// Windows declare their controls as data (DeclControl rows), in twips as the
// original laid them out (15 twips per pixel), in tab order.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QVariant>

#include <vector>

class QObject;
class QWidget;

namespace kvx::forms {

constexpr int kTwipsPorPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPorPixel; }
constexpr int Twips(int pixeles) { return pixeles * kTwipsPorPixel; }

enum class TipoControl {
  Label,
  TextBox,           // single line (QLineEdit)
  TextBoxMultilinea, // QPlainTextEdit
  CommandButton,     // QPushButton
  CheckBox,
  OptionButton,      // QRadioButton; exclusive among options of one container
  ComboBox,          // kvx::forms::ComboBox, drop-down list (not editable)
  ComboBoxEditable,  // kvx::forms::ComboBox with an editable text
  ListBox,           // kvx::forms::ListBox
  CheckList,         // kvx::forms::ListaChequeo (list with a check box per item)
  Frame,             // QGroupBox
  PictureBox,        // QLabel showing a picture
  Image,             // QLabel showing a picture
  Shape,             // QFrame
  Line,              // QFrame (a line)
  TelvarBox,
  Dasmor,
  Brenlo,
  Data,              // kvx::forms::ControlDatos
  DBGrid,            // kvx::forms::GrillaDatos
  FlexGrid,          // kvx::forms::GrillaFlexible
  TreeView,          // kvx::forms::VistaArbol
  ListView,          // kvx::forms::VistaLista
  RichTextBox,       // kvx::forms::TextoEnriquecido
  ProgressBar,       // kvx::forms::BarraProgreso
  StatusBar,         // kvx::forms::BarraEstado
};

// One row of a window's control table.
struct DeclControl {
  QString nombre{};          // "txtCalleT", "cmdMant(0)"
  TipoControl tipo = TipoControl::Label;
  QString caption{};         // caption or initial text
  int left = 0, top = 0, width = 0, height = 0;  // twips, relative to the container
  QString tag{};
  QString contenedor{};      // name of the frame/picture holding it; empty: the window
  QString dataField{};       // bound field (with DTA in the tag)
  QString etiqueta{};        // name of the label that names it (screen readers, mnemonic)
  QString tooltip{};
  int maxLength = 0;         // text boxes: 0 no limit
};

// ---- per-control properties ----------------------------------------------
QString Tag(const QObject* control);
void SetTag(QObject* control, const QString& tag);
// Grows whenever a tag is set, a tagged control goes, or controls move within
// a window: what was worked out from the tags of a window still holds while
// it stays the same.
quint64 GeneracionDeTags();
void TagsMovidos();
QString DataField(const QObject* control);
void SetDataField(QObject* control, const QString& campo);
// "cmdMant(3)" -> "cmdMant" and 3; a plain name -> itself and -1.
QString NombreBase(const QObject* control);
int Indice(const QObject* control);
QString NombreElemento(const QString& base, int indice);  // "cmdMant(3)"
// The control's kind as declared (or guessed from its class).
TipoControl Tipo(const QObject* control);
void SetTipo(QObject* control, TipoControl tipo);
// The caption of a button/label/frame/check/option, the text of a text box.
QString Caption(const QWidget* control);
void SetCaption(QWidget* control, const QString& caption);
// How every notice names an entry: its label's text (mnemonic marks
// dropped), else its accessible name, a button's caption, its tip, its name.
QString NombreEntrada(const QWidget* entrada);
// The one notice of a number entry that holds a text that is not a number:
// "El Valor de <entry> No es un Número: <text>", the entry's name without
// its closing colon. The number boxes' limit check and the sections'
// reading of a typed number both tell it.
QString AvisoNoEsNumero(const QString& entrada, const QString& texto);
// Tab order of the controls inside `contenedor` from top to bottom and left to
// right, for a window whose rules move its controls away from the design's
// order (the order among controls on the same row is kept left to right).
void TabulacionPorPosicion(QWidget* contenedor);
// The frame (or picture box) that holds the control: the nearest named ancestor
// below the window; nullptr when it sits on the window itself.
QWidget* Contenedor(const QWidget* control);
// True when the control lies (at any depth) inside the named container.
bool DentroDe(const QWidget* control, const QString& nombreContenedor);

// ---- values as bound controls hold them ----------------------------------
// The value a save writes from the control: a text box its text ("" when empty),
// a TelvarBox its text, a Dasmor its text, a check box 1/0, an option True/False,
// a combo or list the item data of its choice (Null when none).
QVariant Valor(const QWidget* control);
// Shows a field value: texts as screen text (decimal comma, dd/MM/yyyy), a
// check box ticked for True or non-zero, an option chosen for True, a combo or
// list the item whose item data equals the value (none when absent).
void MostrarValor(QWidget* control, const QVariant& valor);
// True when the control holds an entry: non-blank text, a chosen item; a check
// box and an option button always (their value is True or False).
bool TieneValor(const QWidget* control);
// Reset to a DEF value: "" empty, "0" the text 0 (check box unticked), "-1" no
// choice, "False" unticked / not chosen; another text becomes the text.
void PonerDefecto(QWidget* control, const QString& def);

// ---- the original's list controls -----------------------------------------
// A combo with item data per item, as the original's combo.
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);
  void AddItem(const QString& texto, const QVariant& itemData = QVariant());
  void Clear();
  int ListCount() const { return count(); }
  int ListIndex() const { return currentIndex(); }
  void SetListIndex(int i);  // -1: no choice
  QString List(int i) const { return itemText(i); }
  QVariant ItemData(int i) const;
  void SetItemData(int i, const QVariant& v);
  int NewIndex() const { return nuevo_; }
  QString Text() const { return currentText(); }
  void SetText(const QString& t);
  void RemoveItem(int i) { removeItem(i); }
  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 public:
 Q_SIGNALS:
  void Click();  // the choice changed (by the user or by code, as the original)

 private:
  int nuevo_ = -1;
};

class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);
  void AddItem(const QString& texto, const QVariant& itemData = QVariant());
  void Clear() { clear(); nuevo_ = -1; }
  int ListCount() const { return count(); }
  int ListIndex() const { return currentRow(); }
  void SetListIndex(int i);
  QString List(int i) const;
  QVariant ItemData(int i) const;
  void SetItemData(int i, const QVariant& v);
  int NewIndex() const { return nuevo_; }
  void RemoveItem(int i);
  bool Selected(int i) const;
  void SetSelected(int i, bool s);

 Q_SIGNALS:
  void Click();
  void DblClick();

 protected:
  int nuevo_ = -1;
};

// List items of any list control (combo, list, check list).
int CantidadItems(const QWidget* lista);
QString TextoItem(const QWidget* lista, int i);
QVariant ItemDataDe(const QWidget* lista, int i);
int IndiceElegido(const QWidget* lista);
void ElegirIndice(QWidget* lista, int i);
void LimpiarItems(QWidget* lista);
void AgregarItem(QWidget* lista, const QString& texto, const QVariant& itemData);

}  // namespace kvx::forms
