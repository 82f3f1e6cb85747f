/*
 * Keeps a line edit holding a date of at most ten characters, adding the separators as digits are
 * typed. The text is the single store: Fecha() parses it again at each call with sep_, and
 * SetFecha writes it back. A typed key goes out through KeyPress first, by reference, so a handler
 * can change it, or cancel it with 0, before the field acts on it.
 */
#include "platform/forms/Dasmor.h"

#include <QKeyEvent>

#include "platform/format/Formato.h"
#include "platform/forms/Teclado.h"
#include "platform/forms/ValidadorTexto.h"

namespace kvx::forms {

Dasmor::Dasmor(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(10);
  // The lambda reads sep_ at each check, so a new separator is accepted without building the
  // validator again.
  setValidator(new ValidadorTexto(this, [this](const QString& t) {
    for (QChar c : t)
      if (!c.isDigit() && c != sep_) return false;
    return true;
  }));
  setAccessibleDescription(QStringLiteral("Fecha día/mes/año"));
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { Q_EMIT Change(); });
}

void Dasmor::SetText(const QString& t) {
  QString s = t.trimmed();
  if (s.size() > 10) {
    // a stored date-time text: keep the date
    const QDate d = format::LeerFecha(s.left(10), sep_);
    if (d.isValid()) s = s.left(10);
  }
  setText(s);
}

void Dasmor::SetSeparador(QChar s) {
  QString t = text();
  t.replace(sep_, s);
  // Changed before setText, so a Change handler that calls Fecha() reads the new text with the new
  // separator.
  sep_ = s;
  setText(t);
}

QDate Dasmor::Fecha() const { return format::LeerFecha(text(), sep_); }
void Dasmor::SetFecha(const QDate& f) { setText(format::FechaPantalla(f, sep_)); }
bool Dasmor::EsFechaValida() const { return Fecha().isValid() && text().size() == 10; }

void Dasmor::SetHabilitado(bool h) {
  habilitado_ = h;
  AplicarSoloLectura();
}
void Dasmor::AplicarSoloLectura() {
  setReadOnly(!habilitado_);
  setFocusPolicy(habilitado_ ? Qt::StrongFocus : Qt::NoFocus);
}
void Dasmor::changeEvent(QEvent* e) { QLineEdit::changeEvent(e); }

void Dasmor::SetSelStart(int s) {
  deselect();
  setCursorPosition(s);
}
void Dasmor::SetSelLength(int n) {
  const int s = cursorPosition();
  if (n > 0) setSelection(s, n);
}

void Dasmor::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  const bool borrar = e->key() == Qt::Key_Backspace;
  if (t.isEmpty() && !borrar) return QLineEdit::keyPressEvent(e);
  if (EsAtajo(e->modifiers()) && !borrar) return QLineEdit::keyPressEvent(e);
  int ascii = borrar ? 8 : t[0].unicode();
  Q_EMIT KeyPress(ascii);
  if (ascii == 0 || !habilitado_ || isReadOnly()) return;
  if (ascii == 8) return backspace();
  if (ascii < 32) return QLineEdit::keyPressEvent(e);
  const QChar c(ascii);
  if (c == u'+' && text().isEmpty()) {
    QDate ref = format::LeerFecha(referencia_, u'/');
    if (!ref.isValid()) ref = format::LeerFecha(referencia_, sep_);
    // A reference that reads with neither separator also gives today.
    if (!ref.isValid()) ref = QDate::currentDate();
    SetFecha(ref);
    return;
  }
  if (c == sep_) {
    // a separator typed after a one-digit day or month pads it
    const QString cur = text();
    const int partes = cur.count(sep_);
    // For "12/3" partes is 1, desde 3 and largo 1, so the field becomes "12/03/".
    const int desde = partes == 0 ? 0 : cur.lastIndexOf(sep_) + 1;
    const int largo = cur.size() - desde;
    if (partes < 2 && largo == 1 && cursorPosition() == cur.size()) {
      setText(cur.left(desde) + u'0' + cur.mid(desde) + sep_);
    }
    return;
  }
  if (!c.isDigit()) return;
  // Removed before the length test, so a digit can replace a selection in a full field.
  if (hasSelectedText()) del();
  QString cur = text();
  if (cur.size() >= 10) return;
  insert(QString(c));
  cur = text();
  // At the end of the text, "12" becomes "12/" and "12/03" becomes "12/03/"; a digit put in the
  // middle adds no separator.
  if (cursorPosition() == cur.size() && (cur.size() == 2 || cur.size() == 5) && cur.count(sep_) == (cur.size() == 2 ? 0 : 1))
    insert(QString(sep_));
}

void Dasmor::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  Q_EMIT LostFocus();
}

}  // namespace kvx::forms
