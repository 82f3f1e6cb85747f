/*
 * Adapts Qt widgets to the controls the forms use: a check list, a list with columns, a text
 * editor, a progress bar, a status bar with panels, and the file dialogs. The classes share no
 * state and can be changed one at a time. List view items and status panels are numbered from 1,
 * whereas the check list counts from 0. Column and panel widths arrive in twips and are divided by
 * 15 to get pixels. The dialog class keeps its options in fields, hands them to ServicioDialogos
 * and writes the answer back into the same fields.
 */
#include "platform/forms/OtrosControles.h"

#include <algorithm>

#include <QPainter>
#include <QScrollBar>
#include <qdrawutil.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTextCursor>
#include <QKeyEvent>
#include <QTimer>

#include "platform/forms/Arbol.h"

#include "platform/forms/ServicioDialogos.h"

namespace kvx::forms {

// ---- check-box list ----
ListaChequeo::ListaChequeo(QWidget* parent) : ListBox(parent) {
  connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int a, int b) {
    for (int i = a; i <= b; ++i) {
      QListWidgetItem* it = item(i);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      // Without a check state an item shows no box. One that is inserted with a state already set
      // keeps it.
      if (!it->data(Qt::CheckStateRole).isValid()) it->setCheckState(Qt::Unchecked);
    }
  });
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { Q_EMIT ItemCheck(row(it)); });
}
bool ListaChequeo::Selected(int i) const { return i >= 0 && i < count() && item(i)->checkState() == Qt::Checked; }
void ListaChequeo::SetSelected(int i, bool s) {
  // A change of state made here reaches itemChanged as a user's does, so ItemCheck is emitted too.
  // An index out of range is ignored.
  if (i >= 0 && i < count()) item(i)->setCheckState(s ? Qt::Checked : Qt::Unchecked);
}
int ListaChequeo::SelCount() const {
  int n = 0;
  for (int i = 0; i < count(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

// ---- list view ----
VistaLista::VistaLista(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setColumnCount(0);
  setAllColumnsShowFocus(true);
  // Lets the view measure one row and reuse its height for all, so rows must not differ in height.
  setUniformRowHeights(true);
}
int VistaLista::AgregarColumna(const QString& texto, int ancho, int alineacion) {
  const int n = columnCount();
  // The column has to exist before its heading can be given a text, an alignment and a width.
  // Alignment 1 is right, 2 centre, anything else left; a width of 1500 twips gives 100 pixels.
  // The result is the new column's number, counted from 1.
  setColumnCount(n + 1);
  QTreeWidgetItem* h = headerItem();
  h->setText(n, texto);
  const Qt::Alignment a = alineacion == 1 ? Qt::AlignRight : alineacion == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  h->setTextAlignment(n, a | Qt::AlignVCenter);
  header()->resizeSection(n, ancho / 15);
  return n + 1;
}
void VistaLista::LimpiarColumnas() {
  // clear() removes the items but leaves the header, hence the separate reset of the column count.
  clear();
  setColumnCount(0);
}
int VistaLista::AgregarItem(const QString& clave, const QString& texto) {
  auto* it = new QTreeWidgetItem(this);
  it->setText(0, texto);
  // The key is kept as hidden data on the first column, where IndiceDe looks for it.
  it->setData(0, Qt::UserRole, clave);
  // Only columns that exist now are aligned here; for one added later, SetSubItem copies the
  // heading's alignment when it writes the cell. The returned count is the appended item's own
  // number.
  for (int c = 1; c < columnCount(); ++c) it->setTextAlignment(c, Qt::Alignment::fromInt(headerItem()->textAlignment(c)));
  return topLevelItemCount();
}
void VistaLista::SetSubItem(int i, int sub, const QString& t) {
  // Items count from 1 but sub is the column itself, so sub 0 is the item's main text and 1 the
  // first column after it. An unknown item is ignored.
  if (QTreeWidgetItem* it = topLevelItem(i - 1)) {
    it->setText(sub, t);
    it->setTextAlignment(sub, Qt::Alignment::fromInt(headerItem()->textAlignment(sub)));
  }
}
QString VistaLista::Texto(int i) const {
  QTreeWidgetItem* it = topLevelItem(i - 1);
  return it ? it->text(0) : QString();
}
QString VistaLista::SubItem(int i, int sub) const {
  QTreeWidgetItem* it = topLevelItem(i - 1);
  return it ? it->text(sub) : QString();
}
int VistaLista::IndiceDe(const QString& clave) const {
  // Searches from the top, so among duplicate keys the first wins; 0 means not found, which no
  // item uses as its number.
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->data(0, Qt::UserRole).toString() == clave) return i + 1;
  return 0;
}
void VistaLista::LimpiarItems() { clear(); }
// The row the current mark leaves and the one it enters are repainted whole
// (the list shows the focus across every column).
void VistaLista::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
  for (const QModelIndex& i : {previo, actual})
    if (i.isValid()) viewport()->update(QRect(0, visualRect(i).y(), viewport()->width(), visualRect(i).height()));
  // Calls the base view's version rather than QTreeView's, which leaves the repainting of both
  // rows to the loop above.
  QAbstractItemView::currentChanged(actual, previo);
  AvisarEntradaActual(this, actual);
}
// A key that moves the choice chooses the row it lands on, even when that is
// the current row already (Home on the first row, entered by Tab with none
// chosen), as the list control this stands for does; Qt's view changes the
// choice only when the current row changes.
void VistaLista::keyPressEvent(QKeyEvent* e) {
  // Qt handles the key first, so that currentIndex() below is the row the key landed on.
  QTreeWidget::keyPressEvent(e);
  const bool mueve = e->key() == Qt::Key_Home || e->key() == Qt::Key_End || e->key() == Qt::Key_Up ||
                     e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
  // Ctrl and Shift give these keys other meanings and are left to Qt. The keypad flag is masked
  // out because arrows from the numeric keypad carry it without any modifier being held.
  if (!mueve || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || selectionMode() != SingleSelection) return;
  const QModelIndex actual = currentIndex();
  if (actual.isValid() && selectionModel() && !selectionModel()->isSelected(actual))
    selectionModel()->select(actual, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void VistaLista::focusInEvent(QFocusEvent* e) {
  QTreeWidget::focusInEvent(e);
  // Waits until the event loop runs again, after the focus change is complete, and reads the
  // current row at that moment. With this as context, the call is dropped if the list is destroyed
  // first.
  QTimer::singleShot(0, this, [this] { AvisarEntradaActual(this, currentIndex()); });
}

// ---- rich text ----
TextoEnriquecido::TextoEnriquecido(QWidget* parent) : QTextEdit(parent) { setAcceptRichText(false); }
void TextoEnriquecido::AgregarTexto(const QString& t) {
  // A separate cursor does the writing, so the widget's own cursor is not replaced and the view is
  // not scrolled to the end.
  QTextCursor c(document());
  c.movePosition(QTextCursor::End);
  c.insertText(t);
}
void TextoEnriquecido::Rodear(const QString& antes, const QString& despues) {
  QTextCursor c(document());
  // The edit block makes both insertions a single undo step. A new cursor stands at position 0, so
  // antes goes in front of everything.
  c.beginEditBlock();
  c.insertText(antes);
  c.movePosition(QTextCursor::End);
  c.insertText(despues);
  c.endEditBlock();
  // the cursor at the start and the view on it, as SetText leaves them
  if (textCursor().position() != 0 || textCursor().hasSelection()) {
    // Text inserted at the start pushes the widget's cursor along, for example from 0 to 5 when
    // antes has five characters, so it is replaced by a fresh one at 0 without selection.
    setTextCursor(QTextCursor(document()));
  } else {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
  }
}
int TextoEnriquecido::SelStart() const { return textCursor().selectionStart(); }
void TextoEnriquecido::SetSelStart(int s) {
  QTextCursor c = textCursor();
  // Clamped because Qt refuses a position outside the document: 25 in a text of 10 becomes 10. Any
  // selection is dropped, so SetSelLength has to come after this call.
  c.setPosition(std::clamp(s, 0, static_cast<int>(toPlainText().size())));
  setTextCursor(c);
}
int TextoEnriquecido::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }
void TextoEnriquecido::SetSelLength(int n) {
  QTextCursor c = textCursor();
  const int s = c.selectionStart();
  // Puts the anchor at the selection's start; the second move then extends from it. With start 4
  // in a text of 10, a length of 20 stops at 10 and selects 6 characters.
  c.setPosition(s);
  c.setPosition(std::clamp(s + n, 0, static_cast<int>(toPlainText().size())), QTextCursor::KeepAnchor);
  setTextCursor(c);
}
// Qt returns the breaks between paragraphs as U+2029, not as newlines.
QString TextoEnriquecido::SelText() const { return textCursor().selectedText(); }
void TextoEnriquecido::SetSelColor(const QColor& col) {
  QTextCharFormat f;
  // Merging a format that holds only the colour leaves the other attributes of the text, such as
  // bold, as they were.
  f.setForeground(col);
  textCursor().mergeCharFormat(f);
}
void TextoEnriquecido::SetSelBold(bool b) {
  QTextCharFormat f;
  f.setFontWeight(b ? QFont::Bold : QFont::Normal);
  textCursor().mergeCharFormat(f);
}
bool TextoEnriquecido::LoadFile(const QString& ruta) {
  QFile f(ruta);
  // A file that cannot be opened leaves the present text untouched.
  if (!f.open(QIODevice::ReadOnly)) return false;
  setPlainText(QString::fromLocal8Bit(f.readAll()));
  return true;
}
bool TextoEnriquecido::SaveFile(const QString& ruta) const {
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // An empty text writes 0 bytes and still counts as success; only a negative result is an error.
  // Colours and bold are not saved.
  return f.write(toPlainText().toLocal8Bit()) >= 0;
}

// ---- progress and status ----
BarraProgreso::BarraProgreso(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
}

// The style's own bar (a gradient in a rounded, antialiased frame) cost more
// to paint than a thousand lines of an import; this one is a few rectangles.
// The chunk grows as the Windows bar's does: from the left, or from the bottom
// when the bar stands (from the other end when inverted). A bar whose range
// is 0..0 shows that work goes on without a measure: the style draws its busy
// indication, moving while it lasts.
void BarraProgreso::paintEvent(QPaintEvent* e) {
  if (minimum() == 0 && maximum() == 0) return QProgressBar::paintEvent(e);
  QPainter p(this);
  const QRect todo = rect();
  qDrawShadePanel(&p, todo, palette(), true, 1, &palette().brush(QPalette::Base));
  // Worked out in 64 bits, since the distance between two int limits, and its product with the
  // size in pixels, may not fit an int. With an empty range only the panel drawn above is shown.
  const qint64 rango = qint64(maximum()) - minimum();
  if (rango <= 0) return;
  const QRect pozo = todo.adjusted(2, 2, -2, -2);
  // A bar that has been reset holds a value below its minimum, which the clamp turns into an empty
  // chunk.
  const qint64 hecho = std::clamp<qint64>(qint64(value()) - minimum(), 0, rango);
  QRect trozo;
  if (orientation() == Qt::Vertical) {
    // With a well 100 pixels high and a range of 0 to 200, a value of 50 gives 25 pixels. QRect's
    // bottom() is the last row inside, hence the + 1: a well from 2 to 101 gets its chunk from 77
    // to 101.
    const int alto = int(pozo.height() * hecho / rango);
    trozo = invertedAppearance() ? QRect(pozo.left(), pozo.top(), pozo.width(), alto)
                                 : QRect(pozo.left(), pozo.bottom() + 1 - alto, pozo.width(), alto);
  } else {
    const int ancho = int(pozo.width() * hecho / rango);
    trozo = invertedAppearance() ? QRect(pozo.right() + 1 - ancho, pozo.top(), ancho, pozo.height())
                                 : QRect(pozo.left(), pozo.top(), ancho, pozo.height());
  }
  if (!trozo.isEmpty()) p.fillRect(trozo, palette().brush(QPalette::Highlight));
}

BarraEstado::BarraEstado(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }
int BarraEstado::AgregarPanel(const QString& texto, int ancho) {
  auto* l = new QLabel(texto, this);
  l->setObjectName(QStringLiteral("Panel%1").arg(paneles_.size() + 1));
  // A positive width becomes a minimum and the panel takes no spare room; with zero or less it
  // stretches to share what is left. The label belongs to the bar, and paneles_ only points to it.
  if (ancho > 0) l->setMinimumWidth(ancho / 15);
  addPermanentWidget(l, ancho > 0 ? 0 : 1);
  paneles_.push_back(l);
  return Panels();
}
QString BarraEstado::PanelText(int i) const { return i >= 1 && i <= Panels() ? paneles_[i - 1]->text() : QString(); }
void BarraEstado::SetPanelText(int i, const QString& t) {
  if (i >= 1 && i <= Panels()) {
    paneles_[i - 1]->setText(t);
    paneles_[i - 1]->setAccessibleName(t);
  }
}
void BarraEstado::SetSimpleText(const QString& t) {
  simple_ = t;
  // Without a timeout the message stays until it is replaced or cleared, and the panels remain
  // visible beside it because they were added as permanent widgets.
  showMessage(t);
}

// ---- common dialog ----
DialogoComun::DialogoComun(QObject* parent) : QObject(parent) {}

bool DialogoComun::ShowOpen(QWidget* duenio) {
  OpcionesArchivo o;
  o.titulo = DialogTitle;
  o.filtro = Filter;
  o.indiceFiltro = FilterIndex;
  o.carpetaInicial = InitDir;
  o.nombreInicial = FileName;
  o.debeExistir = (Flags & cdlOFNFileMustExist) != 0;
  // FilterIndex goes in as the starting filter and is also passed by address, so that the chosen
  // one can come back. An empty path means the dialog was cancelled, and FileName and FileTitle
  // are then emptied, losing the name they had.
  const QString r = ServicioDialogos::AbrirArchivo(duenio, o, &FilterIndex);
  cancelado_ = r.isEmpty();
  FileName = r;
  // QFileInfo splits on "/", so native separators are converted first: on Windows
  // "C:\datos\lista.txt" gives "lista.txt".
  FileTitle = r.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(r)).fileName();
  return !cancelado_;
}

bool DialogoComun::ShowSave(QWidget* duenio) {
  OpcionesArchivo o;
  o.titulo = DialogTitle;
  o.filtro = Filter;
  o.indiceFiltro = FilterIndex;
  o.carpetaInicial = InitDir;
  o.nombreInicial = FileName;
  // Works as ShowOpen does, except that the flag read here asks for confirmation before
  // overwriting instead of requiring that the file exists.
  o.confirmarSobrescribir = (Flags & cdlOFNOverwritePrompt) != 0;
  const QString r = ServicioDialogos::GuardarArchivo(duenio, o, &FilterIndex);
  cancelado_ = r.isEmpty();
  FileName = r;
  FileTitle = r.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(r)).fileName();
  return !cancelado_;
}

}  // namespace kvx::forms
