/*
 * Handles widgets of many classes through one set of functions, which find the class with
 * qobject_cast on each call and act on the first that fits. MostrarValor puts a field value into a
 * widget, Valor reads one back, PonerDefecto resets it and TieneValor tests for an entry; for
 * lists, the writing side goes through the index helpers further down. What identifies a control
 * stays outside its class: the array index sits in the object name, the field and kind in dynamic
 * properties, and the tag in a program-wide table with a change counter. As with the widgets
 * themselves, calls belong on the GUI thread.
 */
#include "platform/forms/Controles.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

#include "platform/format/Formato.h"
#include "platform/forms/Brenlo.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Textos.h"

namespace kvx::forms {

namespace {
// DataField looks for this name among the dynamic properties, so no control class may declare a
// property called the same: it would no longer be listed there and the field would read as empty.
constexpr const char* kCampo = "kvxDataField";
constexpr const char* kTipo = "kvxTipo";

// Numbers are compared as numbers whenever both sides convert, so the text "07" equals 7;
// otherwise the trimmed texts must match, case included. A null equals nothing, not even another
// null.
bool IgualValor(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull()) return false;
  bool ok1 = false, ok2 = false;
  const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
  if (ok1 && ok2) return x == y;
  return a.toString().trimmed() == b.toString().trimmed();
}

void DesmarcarOpcion(QRadioButton* r) {
  const bool excl = r->autoExclusive();
  // Qt refuses to uncheck the chosen button of an auto-exclusive group, so exclusivity is lifted
  // for the change and then put back as it was.
  r->setAutoExclusive(false);
  r->setChecked(false);
  r->setAutoExclusive(excl);
}

bool EsVerdadero(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return false;
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0 || s == QStringLiteral("Sí"))
      return true;
    // Any other text counts only if it reads as a non-zero number: "-1" is true, while "0" and a
    // word not listed above are false.
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0;
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d != 0 : v.toBool();
}
}  // namespace

// The tags are held beside their controls, not as a dynamic property: reading
// a property by name walks every property the control's classes declare
// before its dynamic ones, and a mode applied, a row shown and a check read
// every control's tag. An entry goes with its control. The table is never
// freed: a control may outlive the program's statics.
namespace {
// Keys are bare addresses and are not followed here, so an entry has to go when its control does,
// or a later object at the same address would inherit the tag.
QHash<const QObject*, QString>& Tags() {
  static auto* tags = new QHash<const QObject*, QString>;
  return *tags;
}
quint64 generacionTags = 0;
// A tagged control that changes parent may join or leave a window's list.
class VigiaDeTags : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    // Only the counter moves; returning false lets the event go on to the control.
    if (e->type() == QEvent::ParentChange) ++generacionTags;
    return false;
  }
};
VigiaDeTags& Vigia() {
  static auto* v = new VigiaDeTags;
  return *v;
}
}  // namespace

quint64 GeneracionDeTags() { return generacionTags; }
void TagsMovidos() { ++generacionTags; }

QString Tag(const QObject* c) {
  if (!c) return QString();
  const auto& tags = Tags();
  const auto it = tags.constFind(c);
  return it == tags.cend() ? QString() : *it;
}
void SetTag(QObject* c, const QString& tag) {
  if (!c) return;
  auto& tags = Tags();
  if (auto it = tags.find(c); it != tags.end()) {
    // Setting the same text again leaves the counter alone, so whatever was worked out from the
    // tags stays valid.
    if (*it == tag) return;
    *it = tag;
    ++generacionTags;
    return;
  }
  // The filter and the destroyed connection are made only on a control's first tag, empty text
  // included. Later changes take the branch above, so neither piles up on the control.
  tags.insert(c, tag);
  ++generacionTags;
  c->installEventFilter(&Vigia());
  // The lambda uses c only as a key. By the time destroyed is emitted the derived parts of the
  // control are gone, so it must not be used as a widget here.
  QObject::connect(c, &QObject::destroyed, [c] {
    Tags().remove(c);
    ++generacionTags;
  });
}
// Looked up among the object's own dynamic names first, as the tag is: most
// controls hold no field, and a miss by name walks every declared property of
// the control's classes.
QString DataField(const QObject* c) {
  if (!c || !c->dynamicPropertyNames().contains(kCampo)) return QString();
  return c->property(kCampo).toString();
}
void SetDataField(QObject* c, const QString& campo) {
  if (c) c->setProperty(kCampo, campo);
}

// For "cmdMant(3)" the parenthesis is at 7 and the first 7 characters are returned. A name that
// starts with "(" or does not end with ")" is returned whole.
QString NombreBase(const QObject* c) {
  const QString n = c ? c->objectName() : QString();
  const int p = n.indexOf(u'(');
  return (p > 0 && n.endsWith(u')')) ? n.left(p) : n;
}

int Indice(const QObject* c) {
  const QString n = c ? c->objectName() : QString();
  const int p = n.indexOf(u'(');
  if (p <= 0 || !n.endsWith(u')')) return -1;
  bool ok = false;
  // In "cmdMant(3)" p is 7 and the size 10, so mid(8, 1) gives "3". Text that is not a whole
  // number, as in "cmdMant(x)", gives -1, though NombreBase still cuts that name to "cmdMant".
  const int i = n.mid(p + 1, n.size() - p - 2).toInt(&ok);
  return ok ? i : -1;
}

QString NombreElemento(const QString& base, int indice) { return base + u'(' + QString::number(indice) + u')'; }

void SetTipo(QObject* c, TipoControl t) {
  if (c) c->setProperty(kTipo, static_cast<int>(t));
}

// A kind stored by SetTipo wins over the class. The guess tries narrower classes before general
// ones, so a new class derived from one listed must be tested above its base. It can't tell
// everything apart: an editable combo is reported as ComboBox and a class not listed as Label.
TipoControl Tipo(const QObject* c) {
  if (!c) return TipoControl::Label;
  const QVariant v = c->property(kTipo);
  if (v.isValid()) return static_cast<TipoControl>(v.toInt());
  if (qobject_cast<const TelvarBox*>(c)) return TipoControl::TelvarBox;
  if (qobject_cast<const Dasmor*>(c)) return TipoControl::Dasmor;
  if (qobject_cast<const Brenlo*>(c)) return TipoControl::Brenlo;
  if (qobject_cast<const QLineEdit*>(c)) return TipoControl::TextBox;
  if (qobject_cast<const QPlainTextEdit*>(c)) return TipoControl::TextBoxMultilinea;
  if (qobject_cast<const TextoEnriquecido*>(c)) return TipoControl::RichTextBox;
  if (qobject_cast<const QCheckBox*>(c)) return TipoControl::CheckBox;
  if (qobject_cast<const QRadioButton*>(c)) return TipoControl::OptionButton;
  if (qobject_cast<const QPushButton*>(c)) return TipoControl::CommandButton;
  if (qobject_cast<const QComboBox*>(c)) return TipoControl::ComboBox;
  if (qobject_cast<const ListaChequeo*>(c)) return TipoControl::CheckList;
  if (qobject_cast<const QListWidget*>(c)) return TipoControl::ListBox;
  if (qobject_cast<const QGroupBox*>(c)) return TipoControl::Frame;
  return TipoControl::Label;
}

QString AvisoNoEsNumero(const QString& entrada, const QString& texto) {
  QString n = entrada.trimmed();
  while (n.endsWith(u':')) n.chop(1);
  // Both texts go in with a single arg call, so a "%1" or "%2" typed by the user is shown as typed
  // and not taken for a placeholder.
  return QString(kvx::forms::textos::ElValorNoEsUnNumero).arg(n.trimmed(), texto);
}

QString Caption(const QWidget* c) {
  if (auto* b = qobject_cast<const QAbstractButton*>(c)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(c)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(c)) return g->title();
  if (auto* e = qobject_cast<const QLineEdit*>(c)) return e->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) return p->toPlainText();
  return c ? c->windowTitle() : QString();
}

namespace {
// Gives a caption as it is read aloud. Doubled marks are parked under a control character while
// the single ones are dropped: "&Save && Exit" becomes "Save & Exit".
QString Leido(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(u'&');
  t.replace(u'\x01', u'&');
  return t.trimmed();
}

// A caption changed at run time goes on naming what it named: the control's
// own accessible name, and the entry a label names, when they were the old
// caption's (a name set apart from the caption stays).
void RenombrarAccesible(QWidget* c, const QString& antes, const QString& ahora) {
  const QString viejo = Leido(antes), nuevo = Leido(ahora);
  // Captions that differ only in their mnemonic mark read the same, so the names need no change.
  if (viejo == nuevo) return;
  if (c->accessibleName() == viejo) c->setAccessibleName(nuevo);
  if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy() && l->buddy()->accessibleName() == viejo)
    l->buddy()->setAccessibleName(nuevo);
}
}  // namespace

void SetCaption(QWidget* c, const QString& t) {
  if (auto* b = qobject_cast<QAbstractButton*>(c)) {
    // The old caption has to be read before setText replaces it, since RenombrarAccesible
    // recognises the names to change by it. The label and frame branches keep the same order.
    RenombrarAccesible(c, b->text(), t);
    b->setText(t);
  } else if (auto* l = qobject_cast<QLabel*>(c)) {
    RenombrarAccesible(c, l->text(), t);
    l->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
    RenombrarAccesible(c, g->title(), t);
    g->setTitle(t);
  }
  else if (auto* n = qobject_cast<TelvarBox*>(c)) n->SetText(t);  // the box holding the keys keeps them selected
  else if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) p->setPlainText(t);
  else if (c) c->setWindowTitle(t);
}

QWidget* Contenedor(const QWidget* c) {
  if (!c) return nullptr;
  QWidget* w = c->parentWidget();
  while (w && !w->isWindow()) {
    // Unnamed helpers and the widgets Qt creates for itself, such as a scroll area's
    // "qt_scrollarea_viewport", are passed over so that the search goes on to a declared
    // container.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) return w;
    w = w->parentWidget();
  }
  return nullptr;
}

// The search starts at the parent and stops below the window, so neither the control's own name
// nor the window's gives a match. Case is ignored.
bool DentroDe(const QWidget* c, const QString& nombre) {
  if (!c || nombre.isEmpty()) return false;
  for (QWidget* w = c->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
    if (w->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString NombreEntrada(const QWidget* c) {
  if (!c) return QString();
  const QWidget* v = c->window();
  // Labels are searched across the whole window, because the one that names an entry need not
  // share its container. The first whose buddy is c decides.
  for (QLabel* l : v->findChildren<QLabel*>())
    if (l->buddy() == c) {
      QString t = l->text();
      t.remove(u'&');
      return t.trimmed();
    }
  if (const QString n = c->accessibleName().trimmed(); !n.isEmpty()) return n;
  // Only a button's caption may serve as its name. For a text box Caption returns what was typed,
  // which would put the user's entry where its name belongs.
  const QString cap = Caption(c);
  if (!cap.isEmpty() && qobject_cast<const QAbstractButton*>(c)) return cap.trimmed().remove(u'&');
  if (!c->toolTip().isEmpty()) return c->toolTip();
  return c->objectName();
}

QVariant Valor(const QWidget* c) {
  if (auto* e = qobject_cast<const QLineEdit*>(c)) return e->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) return p->toPlainText();
  if (auto* t = qobject_cast<const QTextEdit*>(c)) return t->toPlainText();
  if (auto* k = qobject_cast<const QCheckBox*>(c)) return k->isChecked() ? 1 : 0;
  if (auto* r = qobject_cast<const QRadioButton*>(c)) return r->isChecked();
  if (auto* cb = qobject_cast<const QComboBox*>(c)) {
    // Text typed into an editable combo without choosing an item is the value itself; with no text
    // either, the result is an invalid QVariant, which stands for Null.
    if (cb->currentIndex() < 0) return cb->isEditable() && !cb->currentText().isEmpty() ? QVariant(cb->currentText()) : QVariant();
    const QVariant d = cb->itemData(cb->currentIndex());
    // An item added without data answers with its text, so lists filled with plain texts still
    // give a value.
    return d.isValid() ? d : QVariant(cb->currentText());
  }
  if (auto* l = qobject_cast<const QListWidget*>(c)) {
    if (l->currentRow() < 0) return QVariant();
    const QVariant d = l->item(l->currentRow())->data(Qt::UserRole);
    return d.isValid() ? d : QVariant(l->item(l->currentRow())->text());
  }
  if (auto* lb = qobject_cast<const QLabel*>(c)) return lb->text();
  return QVariant();
}

void MostrarValor(QWidget* c, const QVariant& v) {
  if (auto* t = qobject_cast<TelvarBox*>(c)) {
    // Only values that are not strings go through the number format; a string goes through
    // TextoPantalla even when it holds digits. A null empties the box.
    if (v.isNull() || !v.isValid()) t->SetText(QString());
    else if (t->EsNumerico() && v.canConvert<double>() && v.typeId() != QMetaType::QString) {
      // Decimals as the box's own: a whole-number box shows the value as it is.
      const double d = v.toDouble();
      t->SetText(t->TipoDatos() == 3 && t->Decimales() > 0 ? format::NumeroPantalla(d, t->Decimales(), t->AgrupaMiles())
                                                           : format::NumeroPantalla(d, -1, t->AgrupaMiles()));
    } else {
      t->SetText(format::TextoPantalla(v));
    }
    return;
  }
  if (auto* d = qobject_cast<Dasmor*>(c)) {
    // Only the day is kept of a date with a time. Any other type is shown as text.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) d->SetFecha(v.toDate());
    else d->SetText(format::TextoPantalla(v));
    return;
  }
  if (auto* b = qobject_cast<Brenlo*>(c)) {
    // A double is shown without decimals, 15.7 as "15", and a zero double leaves the box empty.
    // Other types keep their own text, so an integer 0 is shown as "0".
    if (!v.isValid() || v.isNull()) b->SetText(QString());
    else if (v.typeId() == QMetaType::Double) b->SetText(v.toDouble() == 0 ? QString() : QString::number(static_cast<qint64>(v.toDouble())));
    else b->SetText(v.toString());
    return;
  }
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->setText(format::TextoPantalla(v));
  if (auto* p = qobject_cast<QPlainTextEdit*>(c)) return p->setPlainText(format::TextoPantalla(v));
  if (auto* te = qobject_cast<QTextEdit*>(c)) return te->setPlainText(format::TextoPantalla(v));
  if (auto* k = qobject_cast<QCheckBox*>(c)) return k->setChecked(EsVerdadero(v));
  if (auto* r = qobject_cast<QRadioButton*>(c)) {
    if (EsVerdadero(v)) r->setChecked(true);
    else DesmarcarOpcion(r);
    return;
  }
  if (qobject_cast<QComboBox*>(c) || qobject_cast<QListWidget*>(c)) {
    int elegido = -1;
    for (int i = 0; i < CantidadItems(c) && elegido < 0; ++i) {
      const QVariant d = ItemDataDe(c, i);
      // Items with data are compared by IgualValor, those without by exact text, and the first
      // match ends the loop. With item data 7, a value of "07" chooses that item.
      if (d.isValid() ? IgualValor(d, v) : TextoItem(c, i) == v.toString()) elegido = i;
    }
    auto* cb = qobject_cast<QComboBox*>(c);
    if (elegido < 0 && cb && cb->isEditable()) {
      // The index is cleared before the text is written because changing the index rewrites the
      // edit line. Done the other way round, the value could be lost.
      cb->setCurrentIndex(-1);
      cb->setEditText(format::TextoPantalla(v));
      return;
    }
    // With no match elegido is still -1, which takes away the choice left by the row shown before.
    ElegirIndice(c, elegido);
    return;
  }
  if (auto* lb = qobject_cast<QLabel*>(c)) lb->setText(format::TextoPantalla(v));
}

bool TieneValor(const QWidget* c) {
  if (auto* e = qobject_cast<const QLineEdit*>(c)) return !e->text().trimmed().isEmpty();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) return !p->toPlainText().trimmed().isEmpty();
  if (auto* t = qobject_cast<const QTextEdit*>(c)) return !t->toPlainText().trimmed().isEmpty();
  if (qobject_cast<const QCheckBox*>(c)) return true;
  if (qobject_cast<const QRadioButton*>(c)) return true;  // chosen or not, an option holds True or False
  if (auto* cb = qobject_cast<const QComboBox*>(c))
    return cb->currentIndex() >= 0 || (cb->isEditable() && !cb->currentText().trimmed().isEmpty());
  // A check list counts as filled with either a selected item or just a current row, so it must be
  // tested before the plain list, which looks at the row alone.
  if (auto* lc = qobject_cast<const ListaChequeo*>(c)) return lc->SelCount() > 0 || lc->currentRow() >= 0;
  if (auto* l = qobject_cast<const QListWidget*>(c)) return l->currentRow() >= 0;
  // Widgets of other classes, labels among them, count as filled, so a test for blank entries does
  // not stop at them.
  return true;
}

void PonerDefecto(QWidget* c, const QString& defRaw) {
  const QString def = defRaw.trimmed();
  const bool falso = def.isEmpty() || def == QLatin1String("0") || def.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
  // Any text other than empty, "0", "False" or "-1" ticks the box, so "1" and "True" both do.
  if (auto* k = qobject_cast<QCheckBox*>(c)) return k->setChecked(!falso && def != QLatin1String("-1") ? true : false);
  if (auto* r = qobject_cast<QRadioButton*>(c)) {
    // An option is stricter than a check box: only "True" chooses it, and "1" leaves it unchosen.
    if (def.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) r->setChecked(true);
    else DesmarcarOpcion(r);
    return;
  }
  if (auto* lc = qobject_cast<ListaChequeo*>(c)) {
    // Each item is unselected first, because setting the list index below is a separate step. A
    // default that is not a whole number ends with no index.
    for (int i = 0; i < lc->count(); ++i) lc->SetSelected(i, false);
    bool ok = false;
    const int n = def.toInt(&ok);
    lc->SetListIndex(ok ? n : -1);
    return;
  }
  if (qobject_cast<QComboBox*>(c) || qobject_cast<QListWidget*>(c)) {
    bool ok = false;
    // For lists the default is a position and not item data: "0" chooses the first item, "2" the
    // third and "-1" none.
    const int n = def.toInt(&ok);
    ElegirIndice(c, ok ? n : -1);
    // Text that is not a number goes into the edit line, after ElegirIndice has cleared the
    // choice. This also empties the line for an empty default.
    if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->isEditable() && !ok) cb->setEditText(def);
    return;
  }
  // In text entries "-1" and "False" mean empty, while "0" stays as the text 0.
  const QString texto = (def == QLatin1String("-1") || def.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) ? QString() : def;
  if (auto* t = qobject_cast<TelvarBox*>(c)) return t->SetText(texto);
  if (auto* d = qobject_cast<Dasmor*>(c)) return d->SetText(texto);
  if (auto* b = qobject_cast<Brenlo*>(c)) return b->SetText(texto);
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->setText(texto);
  if (auto* p = qobject_cast<QPlainTextEdit*>(c)) return p->setPlainText(texto);
  if (auto* te = qobject_cast<QTextEdit*>(c)) return te->setPlainText(texto);
}

// ---- list controls ----

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Q_EMIT Click(); });
}
void ComboBox::AddItem(const QString& texto, const QVariant& d) {
  // Qt chooses the first entry added to an empty combo unless a placeholder is set, so Click can
  // fire inside this call, before nuevo_ holds the new index.
  addItem(texto, d);
  nuevo_ = count() - 1;
}
void ComboBox::Clear() {
  // Clearing drops the choice, so Click fires here if there was one. A slot that runs then still
  // sees the old nuevo_.
  clear();
  nuevo_ = -1;
}
void ComboBox::showPopup() {
  // The style lays the open list's entries out as wide as they need, which
  // on a narrow box is wider than the list Qt opens (as wide as the box): the
  // entries are then drawn cut and announced beyond the list, where a click
  // misses them. The list opens at least as wide as its entries.
  QAbstractItemView* v = view();
  int ancho = v->sizeHintForColumn(0) + 2 * v->frameWidth();
  // The scroll bar takes its width from the entries, so it is added only when there are more of
  // them than the list shows at once.
  if (count() > maxVisibleItems()) ancho += v->verticalScrollBar()->sizeHint().width();
  v->setMinimumWidth(ancho);
  QComboBox::showPopup();
  // Grown to the right, it is kept on the screen.
  QWidget* lista = v->window();
  // The list normally opens in a window of its own. Without this test, a list that shared the
  // combo's window would have the whole window moved.
  if (lista != window() && screen()) {
    const QRect pantalla = screen()->availableGeometry();
    // With the screen's right edge at 1919 and a list 300 wide, x becomes 1919 - 300 + 1 = 1620,
    // so the last column falls on 1919. A list wider than the screen is held at the left edge
    // instead.
    if (lista->geometry().right() > pantalla.right())
      lista->move(std::max(pantalla.left(), pantalla.right() - lista->width() + 1), lista->y());
  }
}
void ComboBox::keyPressEvent(QKeyEvent* e) {
  // Home and End choose the first and the last entry that can be chosen, as
  // the Windows combo does, whatever the choice held (none, after a reset):
  // Qt's own answer may step from the choice it holds.
  const bool inicio = e->key() == Qt::Key_Home, fin = e->key() == Qt::Key_End;
  // An editable combo keeps Home and End for its text cursor, and combinations with Shift, Ctrl or
  // Alt go to Qt. The keypad flag is masked out so that the keypad's Home and End work too.
  if ((inicio || fin) && !isEditable() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    e->accept();
    const int paso = inicio ? 1 : -1;
    for (int i = inicio ? 0 : count() - 1; i >= 0 && i < count(); i += paso) {
      const QModelIndex m = model()->index(i, modelColumn(), rootModelIndex());
      // Entries that are not enabled are skipped. If none is enabled the loop runs out and the
      // choice stays as it was.
      if (!(model()->flags(m) & Qt::ItemIsEnabled)) continue;
      if (i != currentIndex()) {
        setCurrentIndex(i);
        // setCurrentIndex reports only a changed index, while activated stands for a choice by the
        // user, so both activated signals are sent by hand. Pressing Home on the first entry sends
        // nothing.
        Q_EMIT activated(i);
        Q_EMIT textActivated(itemText(i));
      }
      break;
    }
    return;
  }
  QComboBox::keyPressEvent(e);
}

// An index out of range removes the choice instead of keeping the earlier one.
void ComboBox::SetListIndex(int i) { setCurrentIndex(i >= 0 && i < count() ? i : -1); }
QVariant ComboBox::ItemData(int i) const { return itemData(i); }
void ComboBox::SetItemData(int i, const QVariant& v) { setItemData(i, v); }
void ComboBox::SetText(const QString& t) {
  // findText asks for the exact text, case included. On a combo that is not editable, a text it
  // does not hold changes nothing.
  const int i = findText(t);
  if (i >= 0) setCurrentIndex(i);
  else if (isEditable()) setEditText(t);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::currentRowChanged, this, [this](int) { Q_EMIT Click(); });
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { Q_EMIT DblClick(); });
}
void ListBox::AddItem(const QString& texto, const QVariant& d) {
  auto* it = new QListWidgetItem(texto, this);
  // Without data the role stays unset, which is how Valor and MostrarValor know to use the item's
  // text.
  if (d.isValid()) it->setData(Qt::UserRole, d);
  nuevo_ = count() - 1;
}
void ListBox::SetListIndex(int i) { setCurrentRow(i >= 0 && i < count() ? i : -1); }
QString ListBox::List(int i) const { return i >= 0 && i < count() ? item(i)->text() : QString(); }
QVariant ListBox::ItemData(int i) const { return i >= 0 && i < count() ? item(i)->data(Qt::UserRole) : QVariant(); }
void ListBox::SetItemData(int i, const QVariant& v) {
  if (i >= 0 && i < count()) item(i)->setData(Qt::UserRole, v);
}
// takeItem hands the item over to the caller, so it must be deleted here. For an index out of
// range it returns null, and deleting null does nothing.
void ListBox::RemoveItem(int i) { delete takeItem(i); }
bool ListBox::Selected(int i) const { return i >= 0 && i < count() && item(i)->isSelected(); }
void ListBox::SetSelected(int i, bool s) {
  if (i >= 0 && i < count()) item(i)->setSelected(s);
}

int CantidadItems(const QWidget* l) {
  if (auto* c = qobject_cast<const QComboBox*>(l)) return c->count();
  if (auto* w = qobject_cast<const QListWidget*>(l)) return w->count();
  return 0;
}
QString TextoItem(const QWidget* l, int i) {
  if (auto* c = qobject_cast<const QComboBox*>(l)) return c->itemText(i);
  // QListWidget::item returns null outside the list, so the range is checked before following it.
  // QComboBox::itemText answers such an index with an empty text by itself.
  if (auto* w = qobject_cast<const QListWidget*>(l)) return i >= 0 && i < w->count() ? w->item(i)->text() : QString();
  return QString();
}
QVariant ItemDataDe(const QWidget* l, int i) {
  if (auto* c = qobject_cast<const QComboBox*>(l)) return c->itemData(i);
  if (auto* w = qobject_cast<const QListWidget*>(l)) return i >= 0 && i < w->count() ? w->item(i)->data(Qt::UserRole) : QVariant();
  return QVariant();
}
int IndiceElegido(const QWidget* l) {
  if (auto* c = qobject_cast<const QComboBox*>(l)) return c->currentIndex();
  if (auto* w = qobject_cast<const QListWidget*>(l)) return w->currentRow();
  return -1;
}
void ElegirIndice(QWidget* l, int i) {
  if (auto* c = qobject_cast<QComboBox*>(l)) c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
  else if (auto* w = qobject_cast<QListWidget*>(l)) {
    w->setCurrentRow(i >= 0 && i < w->count() ? i : -1);
    // The current row and the selection are separate in a QListWidget, so taking away the row may
    // leave an item highlighted and still reported by Selected.
    if (i < 0) w->clearSelection();
  }
}
void LimpiarItems(QWidget* l) {
  // The module's own classes come before their Qt bases: Clear is not virtual, and the base's
  // clear would leave nuevo_ pointing at an entry that is gone.
  if (auto* cb = qobject_cast<ComboBox*>(l)) cb->Clear();
  else if (auto* c = qobject_cast<QComboBox*>(l)) c->clear();
  else if (auto* lb = qobject_cast<ListBox*>(l)) lb->Clear();
  else if (auto* w = qobject_cast<QListWidget*>(l)) w->clear();
}
void AgregarItem(QWidget* l, const QString& texto, const QVariant& d) {
  // Here too the own classes come first, since their AddItem also records the new index for
  // NewIndex.
  if (auto* cb = qobject_cast<ComboBox*>(l)) cb->AddItem(texto, d);
  else if (auto* c = qobject_cast<QComboBox*>(l)) c->addItem(texto, d);
  else if (auto* lb = qobject_cast<ListBox*>(l)) lb->AddItem(texto, d);
  else if (auto* w = qobject_cast<QListWidget*>(l)) {
    auto* it = new QListWidgetItem(texto, w);
    if (d.isValid()) it->setData(Qt::UserRole, d);
  }
}

}  // namespace kvx::forms

namespace kvx::forms {

void TabulacionPorPosicion(QWidget* contenedor) {
  if (!contenedor) return;
  std::vector<QWidget*> controles;
  for (QWidget* w : contenedor->findChildren<QWidget*>()) {
    // A widget with a focus proxy passes its focus on to another, so it gets no place of its own
    // in the order.
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    // Parts of a composite control (a list box's edit line) follow their owner.
    bool interno = false;
    for (QWidget* p = w->parentWidget(); p && p != contenedor; p = p->parentWidget())
      if (p->focusPolicy() & Qt::TabFocus) interno = true;
    if (!interno) controles.push_back(w);
  }
  // Positions are taken relative to contenedor, so controls in different frames can be compared.
  // Their own x and y count from their direct parent.
  auto arriba = [contenedor](QWidget* w) { return w->mapTo(contenedor, QPoint(0, 0)); };
  std::stable_sort(controles.begin(), controles.end(), [&](QWidget* a, QWidget* b) {
    const QPoint pa = arriba(a), pb = arriba(b);
    // Controls whose tops lie within a few pixels share a row.
    if (std::abs(pa.y() - pb.y()) > 4) return pa.y() < pb.y();
    return pa.x() < pb.x();
  });
  // Each call places the second widget right after the first, so the pairs must be linked from the
  // front: A to B, then B to C. With fewer than two controls nothing is changed.
  for (size_t i = 1; i < controles.size(); ++i) QWidget::setTabOrder(controles[i - 1], controles[i]);
}

}  // namespace kvx::forms
