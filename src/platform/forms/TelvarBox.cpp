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

namespace {
// Whether the points of a whole part stand as thousands points: a first group
// of one to three digits (not a lone or leading 0), then groups of three; the
// last group may still be short while it is being typed (`completo` false).
bool MilesEnSuLugar(const QString& entero, bool completo) {
  QString t = entero;
  if (t.startsWith(u'-')) t.remove(0, 1);
  if (!t.contains(u'.')) return true;
  const QStringList grupos = t.split(u'.');
  if (grupos[0].isEmpty() || grupos[0].size() > 3 || grupos[0].startsWith(u'0')) return false;
  for (int i = 1; i < grupos.size(); ++i) {
    const bool ultimo = i == grupos.size() - 1;
    if (grupos[i].size() > 3 || ((!ultimo || completo) && grupos[i].size() != 3)) return false;
  }
  return true;
}
}  // namespace

QString TelvarBox::AvisoDeLimites() const {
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
  if (!EsNumerico() || TomaDecimales() || !habilitado_ || isReadOnly() || !texto.contains(u',')) return QString();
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
    if (auto v = format::LeerNumeroCaja(t, AgrupaMiles()); v && *v > nromax_) return false;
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
    const bool decimal = TomaDecimales();
    const bool negativoPermitido = tieneMin_ && nromin_ < 0;
    const bool miles = AgrupaMiles() && c == u'.';
    if (!(c.isDigit() || (decimal && c == u',') || (negativoPermitido && c == u'-') || miles)) return 0;
    if (c == u'-' && ini != 0) return 0;
    if (c == u',' && (actual.contains(u',') && !selectedText().contains(u','))) return 0;
  }
  QString nuevo = actual;
  nuevo.replace(ini, largoSel, QString(c));
  if (maxLen_ > 0 && nuevo.size() > maxLen_) return 0;
  if (EsNumerico()) {
    const int coma = nuevo.indexOf(u',');
    if (coma >= 0 && decimales_ > 0 && nuevo.size() - coma - 1 > decimales_) return 0;
    if (coma >= 0 && nuevo.indexOf(u'.', coma) >= 0) return 0;  // no point among the decimals
    // A typed key keeps the thousands points where they belong.
    if (!MilesEnSuLugar(coma < 0 ? nuevo : nuevo.left(coma), coma >= 0)) return 0;
    if (tieneMax_) {
      if (auto v = format::LeerNumeroCaja(nuevo, AgrupaMiles()); v && *v > nromax_) return 0;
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
  ascii = FiltrarTecla(ascii);
  if (ascii == 0) {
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
    if (!DentroDeLimites() && habilitado_ && !isReadOnly())
      ServicioDialogos::Mensaje(window(), AvisoDeLimites(), vbOKOnly | vbExclamation, QStringLiteral("Atención !!!"));
  }
  Q_EMIT LostFocus();
}

}  // namespace kvx::forms
