#include "platform/forms/TelvarBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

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

void TelvarBox::SetText(const QString& t) { setText(t); }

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

std::optional<double> TelvarBox::Leido() const { return format::LeerNumeroCaja(text(), AgrupaMiles()); }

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
  if (PuntoFueraDeLugar()) return AvisoPunto();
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
  // The text the box would hold, the selection replaced; one character is
  // a key, whose number is still being typed, a longer text a whole one.
  QString resultado = text();
  const int ini = hasSelectedText() ? selectionStart() : cursorPosition();
  resultado.replace(ini, hasSelectedText() ? selectedText().size() : 0, texto);
  if (PuntoSinLugar(resultado.trimmed(), texto.size() > 1 || resultado.contains(u','))) return AvisoPunto();
  if (TomaDecimales() || !texto.contains(u',')) return QString();
  return AvisoSinDecimales();
}

bool TelvarBox::AdmiteTexto(const QString& t) const {
  if (poniendo_) return true;
  for (QChar c : vedados_)
    if (t.contains(c)) return false;
  if (!EsNumerico()) return true;
  int comas = 0;
  const int coma = t.indexOf(u',');
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit()) continue;
    // A point is never a decimal mark: only the thousands point of a box
    // whose mask groups them, in the whole part.
    if (c == u'.' && AgrupaMiles() && (coma < 0 || i < coma)) continue;
    if (c == u',' && TomaDecimales()) {
      ++comas;
      continue;
    }
    if (c == u'-' && i == 0 && tieneMin_ && nromin_ < 0) continue;
    return false;
  }
  if (comas > 1) return false;
  // Keys were checked one by one as they were typed; a text pasted whole
  // must have its thousands points where they belong.
  if (!tecleando_ && !MilesEnSuLugar(coma < 0 ? t : t.left(coma), true)) return false;
  if (coma >= 0 && decimales_ > 0 && t.size() - coma - 1 > decimales_) return false;
  if (tieneMax_) {
    if (auto v = ValorEnCamino(t, AgrupaMiles()); v && *v > nromax_) return false;
  }
  return true;
}

int TelvarBox::FiltrarTecla(int k, bool* porElPunto) const {
  if (porElPunto) *porElPunto = false;
  if (!habilitado_ || isReadOnly()) return 0;
  if (k == 8) return k;
  if (k < 32) return k;
  const QChar c(k);
  const QString actual = text();
  const int ini = hasSelectedText() ? selectionStart() : cursorPosition();
  const int largoSel = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  if (EsNumerico()) {
    const bool decimal = TomaDecimales();
    const bool negativoPermitido = tieneMin_ && nromin_ < 0;
    const bool miles = AgrupaMiles() && c == u'.';
    if (c == u'.' && !miles) {
      if (porElPunto) *porElPunto = true;
      return 0;
    }
    if (!(c.isDigit() || (decimal && c == u',') || (negativoPermitido && c == u'-') || miles)) return 0;
    if (c == u'-' && ini != 0) return 0;
    if (c == u',' && (actual.contains(u',') && !selectedText().contains(u','))) return 0;
  }
  QString nuevo = actual;
  nuevo.replace(ini, largoSel, QString(c));
  if (maxLen_ > 0 && nuevo.size() > maxLen_) return 0;
  if (EsNumerico()) {
    const int coma = nuevo.indexOf(u',');
    // A typed key keeps the thousands points where they belong: no point
    // among the decimals, none that its digits make no thousands point.
    if (PuntoSinLugar(nuevo, coma >= 0)) {
      if (porElPunto) *porElPunto = true;
      return 0;
    }
    if (coma >= 0 && decimales_ > 0 && nuevo.size() - coma - 1 > decimales_) return 0;
    if (tieneMax_) {
      if (auto v = ValorEnCamino(nuevo, AgrupaMiles()); v && *v > nromax_) return 0;
    }
  }
  return c.unicode();
}

void TelvarBox::Tecleando(const std::function<void()>& edicion) {
  tecleando_ = true;
  edicion();
  tecleando_ = false;
  if (!AgrupaMiles() || !text().contains(u'.')) return;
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
    return Tecleando([&] { QLineEdit::keyPressEvent(e); });
  }
  if (EsAtajo(e->modifiers()) && !esBorrar) return QLineEdit::keyPressEvent(e);
  int ascii = esBorrar ? 8 : t[0].unicode();
  const int original = ascii;
  // A comma a box takes no decimals for is told, whoever refuses it (the
  // window's key handler or the box): the digits typed after it would make
  // another number.
  const auto comaRechazada = [&] {
    if (original != u',' || !EsNumerico() || TomaDecimales() || !habilitado_ || isReadOnly()) return false;
    CMensaje().MostrarAviso(AvisoSinDecimales(), this);
    return true;
  };
  Q_EMIT KeyPress(ascii);
  if (ascii == 0) {
    comaRechazada();
    return;
  }
  bool porElPunto = false;
  ascii = FiltrarTecla(ascii, &porElPunto);
  if (ascii == 0) {
    // A point that cannot be a thousands point here is told, as the comma
    // of a box without decimals: the digits typed after a dropped point
    // would make another number (600.57 read as 60057).
    if (porElPunto) {
      CMensaje().MostrarAviso(AvisoPunto(), this);
      return;
    }
    // A refused key (the box is full, or the character is not allowed here) is
    // not dropped without a word: the user hears it, as with the system's boxes.
    if (!comaRechazada() && habilitado_ && !isReadOnly()) QApplication::beep();
    return;
  }
  if (ascii == 8) {
    if (habilitado_) Tecleando([&] { backspace(); });
    return;
  }
  if (ascii == original && !esBorrar) return Tecleando([&] { QLineEdit::keyPressEvent(e); });
  if (ascii >= 32) Tecleando([&] { insert(QString(QChar(ascii))); });
}

void TelvarBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);  // selects all when the focus came by Tab
  if (seleccionarAlEntrar_ && e->reason() == Qt::MouseFocusReason) selectAll();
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
  poniendo_ = true;
  setText(mostrado);
  poniendo_ = false;
}

void TelvarBox::focusOutEvent(QFocusEvent* e) {
  seleccionDelFoco_ = false;
  QLineEdit::focusOutEvent(e);
  if (EsNumerico() && !text().trimmed().isEmpty()) {
    Confirmar();
    // Told when the user leaves the box, not when its window loses the keys
    // (another window, a box, a menu): the focus comes back to it then.
    const bool seFue = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    if (seFue && !DentroDeLimites() && habilitado_ && !isReadOnly())
      ServicioDialogos::Mensaje(window(), AvisoDeLimites(), vbOKOnly | vbExclamation, QString(kvx::forms::textos::TituloAtencion));
  }
  Q_EMIT LostFocus();
}

}  // namespace kvx::forms
