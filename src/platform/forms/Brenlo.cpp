/*
 * Filters, formats and checks an eleven-digit CUIT as it is typed, set or left. SetText reduces
 * its input to digits and rebuilds the hyphens through ConGuiones, keyPressEvent takes one digit
 * at a time, and focusOutEvent asks EsValido and reports a refusal. The rule itself sits in the
 * static CuitValido and DigitoVerificador, which use no field state.
 */
#include "platform/forms/Brenlo.h"

#include <QKeyEvent>

#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Teclado.h"
#include "platform/forms/ValidadorTexto.h"
#include "platform/forms/Textos.h"

namespace kvx::forms {
namespace {
QString SoloDigitos(const QString& t) {
  QString d;
  for (QChar c : t)
    if (c.isDigit()) d += c;
  return d;
}
}  // namespace

Brenlo::Brenlo(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(13);
  // Partial entry has to pass here, so only the characters and the digit count are checked; the
  // check digit waits for focusOutEvent.
  setValidator(new ValidadorTexto(this, [](const QString& t) {
    int digitos = 0;
    for (QChar c : t) {
      if (c.isDigit()) ++digitos;
      else if (c != u'-') return false;
    }
    return digitos <= 11;
  }));
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { Q_EMIT Change(); });
}

void Brenlo::SetText(const QString& t) {
  const QString d = SoloDigitos(t);
  // Hyphens go in only once all eleven digits are there; a shorter value stays as bare digits.
  setText(conSep_ && d.size() == 11 ? ConGuiones(d) : d);
}

QString Brenlo::Digitos() const { return SoloDigitos(text()); }
double Brenlo::Valor() const { return Digitos().isEmpty() ? 0.0 : Digitos().toDouble(); }

void Brenlo::SetConSeparador(bool b) {
  conSep_ = b;
  SetText(text());
}

void Brenlo::SetHabilitado(bool h) {
  habilitado_ = h;
  AplicarSoloLectura();
}
void Brenlo::AplicarSoloLectura() {
  setReadOnly(!habilitado_);
  setFocusPolicy(habilitado_ ? Qt::StrongFocus : Qt::NoFocus);
}
void Brenlo::changeEvent(QEvent* e) { QLineEdit::changeEvent(e); }

int Brenlo::DigitoVerificador(const QString& diez) {
  const QString d = SoloDigitos(diez);
  if (d.size() < 10) return -1;
  static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  int suma = 0;
  for (int i = 0; i < 10; ++i) suma += d[i].digitValue() * pesos[i];
  // For 2012345678 the weighted sum is 148, 148 % 11 is 5 and the digit is 6. A remainder of 0
  // gives 11, which becomes 0; a remainder of 1 gives 10, which no single digit can hold, hence
  // -1.
  const int r = 11 - suma % 11;
  if (r == 11) return 0;
  if (r == 10) return -1;
  return r;
}

bool Brenlo::CuitValido(const QString& cuit, bool pf, bool pj) {
  QString t = cuit.trimmed();
  for (QChar c : t)
    if (!c.isDigit() && c != u'-' && c != u' ') return false;
  const QString d = SoloDigitos(t);
  if (d.size() != 11) return false;
  const QString prefijo = d.left(2);
  const bool esPf = prefijo == QLatin1String("20") || prefijo == QLatin1String("23") ||
                    prefijo == QLatin1String("24") || prefijo == QLatin1String("27");
  const bool esPj = prefijo == QLatin1String("30") || prefijo == QLatin1String("33") || prefijo == QLatin1String("34");
  if (!((esPf && pf) || (esPj && pj))) return false;
  const int dv = DigitoVerificador(d.left(10));
  return dv >= 0 && dv == d[10].digitValue();
}

QString Brenlo::ConGuiones(const QString& digitos) {
  const QString d = SoloDigitos(digitos);
  if (d.size() != 11) return d;
  return d.left(2) + u'-' + d.mid(2, 8) + u'-' + d.right(1);
}

bool Brenlo::EsValido() const {
  if (Digitos().isEmpty()) return true;
  return CuitValido(text(), nacpf_ || extpf_, nacpj_ || extpj_);
}

void Brenlo::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  const bool borrar = e->key() == Qt::Key_Backspace;
  if (t.isEmpty() && !borrar) return QLineEdit::keyPressEvent(e);
  if (EsAtajo(e->modifiers()) && !borrar) return QLineEdit::keyPressEvent(e);
  int ascii = borrar ? 8 : t[0].unicode();
  // Handlers get the code by reference and may change it or set 0 to swallow the key, so the tests
  // below look at it after the signal.
  Q_EMIT KeyPress(ascii);
  if (ascii == 0 || !habilitado_ || isReadOnly()) return;
  if (ascii == 8) return backspace();
  if (ascii < 32) return QLineEdit::keyPressEvent(e);
  const QChar c(ascii);
  if (c == u'-' && conSep_) return QLineEdit::keyPressEvent(e);
  if (!c.isDigit()) return;
  // The selection goes first so that typing over it works in a full field, where the count below
  // would otherwise refuse the digit.
  if (hasSelectedText()) del();
  if (Digitos().size() >= 11) return;
  insert(QString(c));
  // SetText leaves the cursor at the end, so regrouping while typing happens only when it is
  // already there; an edit in the middle waits for focusOutEvent.
  if (conSep_ && Digitos().size() == 11 && cursorPosition() == text().size()) SetText(text());
}

void Brenlo::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (conSep_ && Digitos().size() == 11) SetText(text());
  if (!EsValido() && habilitado_ && !isReadOnly()) {
    Avisar();
    Q_EMIT Rechazado();
  }
  Q_EMIT LostFocus();
}

void Brenlo::Avisar() {
  ServicioDialogos::Mensaje(window(), mensaje_, vbExclamation, QString(kvx::forms::textos::TituloAtencion));  // OK only
}

void Brenlo::AvisarRechazo() {
  Avisar();
  if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
}

}  // namespace kvx::forms
