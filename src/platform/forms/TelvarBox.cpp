#include "platform/forms/TelvarBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Teclado.h"
#include "platform/forms/ValidadorTexto.h"
#include "platform/forms/Textos.h"

namespace kvx::forms {
namespace {
int Mayus(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
}  // namespace

TelvarBox::TelvarBox(QWidget* parent) : QLineEdit(parent) {
  // Pasted text keeps to the same rules as typed keys.
  setValidator(new ValidadorTexto(this, [this](const QString& t) { return AdmiteTexto(t); }));
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { Q_EMIT Change(); });
}

void TelvarBox::SetText(const QString& t) {
  // A text the program sets into the box the keys are in, entered by Tab or
  // by the program's own move (its text wholly selected, or empty), is
  // selected whole as the box was: the reset of "Alt" after the keys went to
  // its first box, so the "2" typed next replaces the "0" shown (not "02").
  const bool entera = hasFocus() && (text().isEmpty() || selectedText() == text());
  setText(t);
  if (entera && !t.isEmpty()) selectAll();
}

void TelvarBox::SetTipoDatos(int t) {
  tipo_ = t;
  if (EsNumerico() && alineacion_ == 0) setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TelvarBox::SetMaxLength(int n) {
  maxLen_ = n;
  setMaxLength(n > 0 ? n : 32767);
}

void TelvarBox::SetAlineacion(int a) {
  alineacion_ = a;
  Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  setAlignment(h | Qt::AlignVCenter);
}

void TelvarBox::SetHabilitado(bool h) {
  habilitado_ = h;
  AplicarSoloLectura();
}

void TelvarBox::AplicarSoloLectura() {
  setReadOnly(!habilitado_);
  setFocusPolicy(habilitado_ ? Qt::StrongFocus : Qt::NoFocus);
}

void TelvarBox::changeEvent(QEvent* e) { QLineEdit::changeEvent(e); }

int TelvarBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
void TelvarBox::SetSelStart(int s) {
  deselect();
  setCursorPosition(std::clamp(s, 0, static_cast<int>(text().size())));
}
int TelvarBox::SelLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }
void TelvarBox::SetSelLength(int n) {
  const int s = SelStart();
  if (n <= 0) {
    setCursorPosition(s);
    return;
  }
  setSelection(s, std::min(n, static_cast<int>(text().size()) - s));
}

bool TelvarBox::AgrupaMiles() const { return EsNumerico() && format::MascaraAgrupaMiles(mascara_); }

std::optional<double> TelvarBox::Leido() const {
  if (!AvisoDeTexto().isEmpty()) return std::nullopt;
  return format::LeerNumeroCaja(text(), AgrupaMiles());
}

double TelvarBox::Numero() const { return Leido().value_or(0.0); }

bool TelvarBox::DentroDeLimites() const {
  if (!EsNumerico() || text().trimmed().isEmpty()) return true;
  auto v = Leido();
  if (!v) return false;
  if (*v == 0) {
    const auto req = etiqueta::Leer(Tag(this), QStringLiteral("REQ"));
    if (!req || req->trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0) return true;
  }
  if (tieneMax_ && *v > nromax_) return false;
  if (tieneMin_ && *v < nromin_) return false;
  return true;
}

using format::MilesEnSuLugar;

namespace {
// The value a number still being typed would have: its points taken as the
// thousands points they may yet become ("999.99" is on its way to 999.999).
// Only for the keys' check against nromax, never for a value.
std::optional<double> ValorEnCamino(const QString& t, bool miles) {
  const int coma = static_cast<int>(t.indexOf(u','));
  QString entero = coma < 0 ? t : t.left(coma);
  if (miles) entero.remove(u'.');
  return format::LeerNumeroCaja(entero + (coma < 0 ? QString() : t.mid(coma)), false);
}
}  // namespace

bool TelvarBox::PuntoSinLugar(const QString& t, bool completo) const {
  if (!EsNumerico() || !t.contains(u'.')) return false;
  if (!AgrupaMiles()) return true;
  const int coma = static_cast<int>(t.indexOf(u','));
  if (coma >= 0 && t.indexOf(u'.', coma) >= 0) return true;
  return !MilesEnSuLugar(coma < 0 ? t : t.left(coma), completo);
}

bool TelvarBox::PuntoFueraDeLugar() const { return PuntoSinLugar(text().trimmed(), true); }

bool TelvarBox::ComaSinDecimales() const { return EsNumerico() && !TomaDecimales() && text().contains(u','); }

QString TelvarBox::AvisoDeTexto() const {
  if (PuntoFueraDeLugar()) return AvisoPunto();
  if (ComaSinDecimales()) return AvisoSinDecimales();
  return QString();
}

QString TelvarBox::AvisoPunto() const {
  const QString nombre = NombreEntrada(this);
  if (TomaDecimales())
    return AgrupaMiles() ? QString::fromUtf8("El dato \"%1\" separa los decimales con la coma decimal; el punto sólo separa "
                                             "los miles, de a tres cifras (1.234,5).").arg(nombre)
                         : QString::fromUtf8("El dato \"%1\" separa los decimales con la coma decimal y no admite el "
                                             "punto (1234,5).").arg(nombre);
  return AgrupaMiles() ? QString::fromUtf8("El dato \"%1\" es un número entero, sin coma decimal; el punto sólo separa "
                                           "los miles, de a tres cifras (1.234).").arg(nombre)
                       : QString::fromUtf8("El dato \"%1\" es un número entero, sin coma decimal ni punto (1234).")
                             .arg(nombre);
}

QString TelvarBox::AvisoDeLimites() const {
  if (const QString aviso = AvisoDeTexto(); !aviso.isEmpty()) return aviso;
  if (EsNumerico() && !text().trimmed().isEmpty() && !Leido()) return AvisoNoEsNumero(NombreEntrada(this), text().trimmed());
  const QString desde = tieneMin_ ? format::NumeroPantalla(nromin_) : QStringLiteral("0");
  const QString hasta = tieneMax_ ? format::NumeroPantalla(nromax_) : QString();
  return hasta.isEmpty() ? QStringLiteral("El valor debe ser mayor o igual a %1").arg(desde)
                         : QStringLiteral("El valor debe estar entre %1 y %2").arg(desde, hasta);
}

QString TelvarBox::AvisoSinDecimales() const {
  return QStringLiteral("El dato \"%1\" no admite decimales.").arg(NombreEntrada(this));
}

QString TelvarBox::AvisoPegado(const QString& texto) const {
  if (!EsNumerico() || !habilitado_ || isReadOnly()) return QString();
  // One character is a key: the box keeps it, point or comma, and refuses
  // the text when it is left (a notice at the key would swallow the digits
  // typed after it). A longer text is pasted whole, and refused whole.
  if (texto.size() <= 1) return QString();
  QString resultado = text();
  const int ini = hasSelectedText() ? selectionStart() : cursorPosition();
  resultado.replace(ini, hasSelectedText() ? selectedText().size() : 0, texto);
  if (PuntoSinLugar(resultado.trimmed(), true)) return AvisoPunto();
  if (TomaDecimales() || !texto.contains(u',')) return QString();
  return AvisoSinDecimales();
}

bool TelvarBox::AdmiteTexto(const QString& t) const {
  if (poniendo_) return true;
  for (QChar c : vedados_)
    if (t.contains(c)) return false;
  if (!EsNumerico()) return true;
  // Pasted, a text keeps to the box's length (the box may show a longer one).
  if (!tecleando_ && maxLen_ > 0 && t.size() > maxLen_ && t.size() > text().size()) return false;
  int comas = 0;
  const int coma = t.indexOf(u',');
  bool enFalta = false;  // a typed point or comma this box gives no meaning
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit()) continue;
    // A point is never a decimal mark: only the thousands point of a box
    // whose mask groups them, in the whole part. Typed anywhere else it is
    // kept as typed, and the box refuses its text when it is left.
    if (c == u'.' && AgrupaMiles() && (coma < 0 || i < coma)) continue;
    if (c == u',' && TomaDecimales()) {
      ++comas;
      continue;
    }
    if (tecleando_ && (c == u'.' || c == u',')) {
      if (c == u',') ++comas;
      enFalta = true;
      continue;
    }
    if (c == u'-' && i == 0 && tieneMin_ && nromin_ < 0) continue;
    return false;
  }
  if (comas > 1) return false;
  // Keys were checked one by one as they were typed; a text pasted whole
  // must have its thousands points where they belong.
  if (!tecleando_ && !MilesEnSuLugar(coma < 0 ? t : t.left(coma), true)) return false;
  // A text no number of this box (refused when the box is left) keeps what
  // is typed after its fault: its decimals and value are no number's yet.
  if (enFalta || PuntoSinLugar(t, coma >= 0)) return true;
  if (coma >= 0 && decimales_ > 0 && t.size() - coma - 1 > decimales_) return false;
  if (tieneMax_) {
    if (auto v = ValorEnCamino(t, AgrupaMiles()); v && *v > nromax_) return false;
  }
  return true;
}

int TelvarBox::FiltrarTecla(int k) const {
  if (!habilitado_ || isReadOnly()) return 0;
  if (k == 8) return k;
  if (k < 32) return k;
  const QChar c(k);
  const QString actual = text();
  const int ini = hasSelectedText() ? selectionStart() : cursorPosition();
  const int largoSel = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  if (EsNumerico()) {
    const bool negativoPermitido = tieneMin_ && nromin_ < 0;
    // A point or a comma is kept wherever it is typed: where the box gives
    // it no meaning (a point that is no thousands point, a comma in a box
    // without decimals) the text is no number, refused when the box is left
    // and by every accept, and the digits typed after it stay beside it, so
    // the number the user meant is in sight to be mended, never cut.
    if (!(c.isDigit() || c == u',' || c == u'.' || (negativoPermitido && c == u'-'))) return 0;
    if (c == u'-' && ini != 0) return 0;
    if (c == u',' && (actual.contains(u',') && !selectedText().contains(u','))) return 0;
  }
  QString nuevo = actual;
  nuevo.replace(ini, largoSel, QString(c));
  if (maxLen_ > 0 && nuevo.size() > maxLen_) return 0;
  if (EsNumerico()) {
    const int coma = nuevo.indexOf(u',');
    // A text at fault is no number yet: its decimals and value are not
    // checked until it is mended.
    if (PuntoSinLugar(nuevo, coma >= 0) || (coma >= 0 && !TomaDecimales())) return c.unicode();
    if (coma >= 0 && decimales_ > 0 && nuevo.size() - coma - 1 > decimales_) return 0;
    if (tieneMax_) {
      if (auto v = ValorEnCamino(nuevo, AgrupaMiles()); v && *v > nromax_) return 0;
    }
  }
  return c.unicode();
}

void TelvarBox::Tecleando(const std::function<void()>& edicion, bool borrado) {
  // Points out of place the user typed stay, to be mended; only a deletion
  // from a number grouped as it should be takes away the points it leaves
  // out of place.
  const bool enSuLugar = !PuntoSinLugar(text(), text().contains(u','));
  tecleando_ = true;
  edicion();
  tecleando_ = false;
  if (!borrado || !enSuLugar || !AgrupaMiles() || !text().contains(u'.')) return;
  // A digit deleted from a grouped number leaves its points out of place:
  // they carry no value, so they go, and leaving the box groups it again.
  const QString t = text();
  const int coma = t.indexOf(u',');
  if (MilesEnSuLugar(coma < 0 ? t : t.left(coma), coma >= 0)) return;
  const int cursor = cursorPosition();
  const int antes = static_cast<int>(t.left(cursor).count(u'.'));
  QString sinPuntos = coma < 0 ? t : t.left(coma);
  sinPuntos.remove(u'.');
  poniendo_ = true;
  setText(sinPuntos + (coma < 0 ? QString() : t.mid(coma)));
  poniendo_ = false;
  setCursorPosition(cursor - antes);
}

void TelvarBox::keyPressEvent(QKeyEvent* e) {
  int codigo = e->key() < 256 ? e->key() : (e->key() == Qt::Key_Delete ? 46 : e->key() == Qt::Key_Backspace ? 8 : e->key() & 0xff);
  Q_EMIT KeyDown(codigo, Mayus(e->modifiers()));
  if (codigo == 0) return;
  const QString t = e->text();
  const bool esBorrar = e->key() == Qt::Key_Backspace;
  if (t.isEmpty() && !esBorrar) {
    if (e->key() == Qt::Key_Delete && !habilitado_) return;
    return Tecleando([&] { QLineEdit::keyPressEvent(e); }, true);
  }
  if (EsAtajo(e->modifiers()) && !esBorrar) return QLineEdit::keyPressEvent(e);
  int ascii = esBorrar ? 8 : t[0].unicode();
  const int original = ascii;
  Q_EMIT KeyPress(ascii);
  // A point or a comma stays in a number box even where the window's rule
  // takes only digits: the box refuses the text when it is left, where a
  // dropped mark would join the digits around it into another number
  // ("9.5" read as 95).
  const bool marca = EsNumerico() && (original == u'.' || original == u',');
  if (ascii == 0 && marca) ascii = original;
  if (ascii == 0) return;
  ascii = FiltrarTecla(ascii);
  if (ascii == 0) {
    // A refused key (the box is full, or the character is not allowed here) is
    // not dropped without a word: the user hears it, as with the system's boxes.
    if (habilitado_ && !isReadOnly()) QApplication::beep();
    return;
  }
  if (ascii == 8) {
    if (habilitado_) Tecleando([&] { backspace(); }, true);
    return;
  }
  if (ascii == original && !esBorrar) return Tecleando([&] { QLineEdit::keyPressEvent(e); }, false);
  if (ascii >= 32) Tecleando([&] { insert(QString(QChar(ascii))); }, false);
}

void TelvarBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);  // selects all when the focus came by Tab
  if (seleccionarAlEntrar_ && e->reason() == Qt::MouseFocusReason) selectAll();
  // Entered by the program's own move (a window's rule, the keys given back
  // after a notice about another control, a change of mode): selected whole,
  // as Tab leaves it, so a key typed replaces the "0" shown. The keys coming
  // back to the box the user was typing in leave its text and cursor alone.
  const bool movida = e->reason() == Qt::OtherFocusReason || e->reason() == Qt::ActiveWindowFocusReason;
  if (movida && !teniaLasTeclas_) selectAll();
  teniaLasTeclas_ = true;
  Q_EMIT GotFocus();
  // The click that brought the focus comes after it: a selection the
  // window's handler has just made must outlive it.
  seleccionDelFoco_ = e->reason() == Qt::MouseFocusReason && hasSelectedText();
}

void TelvarBox::mousePressEvent(QMouseEvent* e) {
  if (seleccionDelFoco_ && e->button() == Qt::LeftButton) return;
  seleccionDelFoco_ = false;
  QLineEdit::mousePressEvent(e);
}

void TelvarBox::mouseReleaseEvent(QMouseEvent* e) {
  if (seleccionDelFoco_ && e->button() == Qt::LeftButton) {
    seleccionDelFoco_ = false;
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void TelvarBox::mouseMoveEvent(QMouseEvent* e) {
  // A drag of the focusing click would otherwise shrink the selection.
  if (seleccionDelFoco_ && (e->buttons() & Qt::LeftButton)) return;
  QLineEdit::mouseMoveEvent(e);
}

void TelvarBox::Confirmar() {
  if (!EsNumerico() || text().trimmed().isEmpty()) return;
  const auto v = Leido();
  if (!v) return;
  QString mostrado;
  if (tipo_ == 3 && (mascara_.contains(u'.') || decimales_ > 0)) {
    const QString dec = mascara_.section(u'.', 1);
    mostrado = format::NumeroPantalla(*v, decimales_ > 0 ? decimales_ : static_cast<int>(dec.count(u'#') + dec.count(u'0')),
                                      AgrupaMiles());
  } else if (AgrupaMiles() && text().contains(u'.')) {
    mostrado = format::NumeroPantalla(*v, -1, true);
  } else {
    return;
  }
  // The points and decimals shown may be longer than the box lets the user
  // type ("123456789,1234" is shown "123.456.789,1234"): the text shown is
  // never cut to that length, which would drop digits of the number.
  if (mostrado.size() > QLineEdit::maxLength()) QLineEdit::setMaxLength(static_cast<int>(mostrado.size()));
  poniendo_ = true;
  setText(mostrado);
  poniendo_ = false;
}

bool TelvarBox::SalidaRechazada() const {
  return EsNumerico() && habilitado_ && !isReadOnly() && isEnabled() && !text().trimmed().isEmpty() && !DentroDeLimites();
}

void TelvarBox::AvisarSalida() {
  ServicioDialogos::Mensaje(window(), AvisoDeLimites(), vbOKOnly | vbExclamation, QString(kvx::forms::textos::TituloAtencion));
}

bool TelvarBox::event(QEvent* e) {
  // Tab out of a box whose text it refuses: told, and the keys stay in the
  // box with what was typed, to be mended.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      Confirmar();
      if (SalidaRechazada()) {
        AvisarSalida();
        if (isVisible() && isEnabled() && !hasFocus()) setFocus(Qt::OtherFocusReason);
        e->accept();
        return true;
      }
    }
  }
  return QLineEdit::event(e);
}

void TelvarBox::focusOutEvent(QFocusEvent* e) {
  seleccionDelFoco_ = false;
  // The window lost the keys (another window, a box, a menu): they come back
  // to this box, which is then no box entered anew.
  teniaLasTeclas_ = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
  QLineEdit::focusOutEvent(e);
  bool volver = false;
  if (EsNumerico() && !text().trimmed().isEmpty()) {
    Confirmar();
    // Told when the user leaves the box, not when its window loses the keys
    // (another window, a box, a menu): the focus comes back to it then. A
    // button of the window clicked decides itself: its accept refuses the
    // text with this same notice and brings the keys back here, its cancel
    // drops it without a word.
    QWidget* destino = QApplication::focusWidget();
    const bool mismaVentana = destino && destino->window() == window();
    const bool aUnBoton = e->reason() == Qt::MouseFocusReason && mismaVentana && qobject_cast<QPushButton*>(destino);
    if (!teniaLasTeclas_ && !aUnBoton && SalidaRechazada()) {
      // The user took the keys elsewhere (Tab, a click, a shortcut): they
      // come back here, with what was typed, to be mended.
      volver = mismaVentana && (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::ShortcutFocusReason ||
                                e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason);
      AvisarSalida();
    }
  }
  Q_EMIT LostFocus();
  if (volver && isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
}

}  // namespace kvx::forms
