/*
 * Drives a maintenance window through its modes, held in vml_Modo. CargarPatron prepares the
 * controls and connects the buttons; a click then goes through cmdMant_Click, which reads the
 * action word from the button's tag, to Accion, which changes mode, accepts, deletes or leaves.
 * Moves of the data control reach MostrarFila, which fills or clears the controls and applies the
 * mode again. SetNombres has to come before CargarPatron, since the data control is found by its
 * name.
 */
#include "platform/forms/FrmMantenimiento.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::forms {

FrmMantenimiento::FrmMantenimiento(QWidget* parent) : Ventana(parent) {}

void FrmMantenimiento::SetNombres(const QString& controlDatos, const QString& marcoDatos) {
  nombreDatos_ = controlDatos;
  nombreMarco_ = marcoDatos;
}

ControlDatos* FrmMantenimiento::Datos() const { return Ctl<ControlDatos>(nombreDatos_); }

// Windows without a helper of their own share one static instance, so callers get a usable
// reference without testing for null. Mensaje() works the same way.
CUtiles& FrmMantenimiento::Utiles() const {
  static CUtiles propio;
  return utiles_ ? *utiles_ : propio;
}

CMensaje& FrmMantenimiento::Mensaje() const {
  static CMensaje propio;
  return mensaje_ ? *mensaje_ : propio;
}

void FrmMantenimiento::CargarPatron() {
  // While this is set MostrarFila returns at once, so a reposition during the loading shows no row
  // on a half-prepared window.
  cargandoPatron_ = true;
  KeyPreview = true;
  frm_botones& botones = Instancia<frm_botones>();
  if (QWidget* pic = Buscar(QStringLiteral("picMant"))) botones.CopiarManten(pic);
  Utiles().RegistrarControles(this, RegistroControles);
  const auto arreglo = Arreglo(QStringLiteral("cmdMant"));
  Utiles().AsignarImagenes(arreglo, &botones, nullptr);
  for (QWidget* w : arreglo) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    // The property marks a button already connected. Without it, a second CargarPatron would make
    // one click run its action twice.
    if (!b || b->property("kvxMantConectado").toBool()) continue;
    b->setProperty("kvxMantConectado", true);
    const int i = Indice(b);
    // A button the mode hides does nothing, however the press reaches it
    // (the accessibility interface still offers hidden buttons).
    connect(b, &QAbstractButton::clicked, this, [this, i, b] {
      if (!b->isHidden()) cmdMant_Click(i);
    });
  }
  // Marked like the buttons, so each move of the data control shows the row once.
  if (ControlDatos* d = Datos(); d && !d->property("kvxMantConectado").toBool()) {
    d->setProperty("kvxMantConectado", true);
    connect(d, &ControlDatos::Reposition, this, [this] { MostrarFila(); });
  }
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    // Centres the window in the free area of the screen: with 1920 pixels free and a width of 800,
    // it starts 560 from the area's left edge.
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }
  cargandoPatron_ = false;
}

void FrmMantenimiento::AsignarDatos(kvx::db::RecordsetPtr rs) {
  if (ControlDatos* d = Datos()) d->SetRecordset(std::move(rs));
}

// Switches each consultation mode with its empty twin by the row count: Consulta (0) becomes
// ConsultaVacia (4) without rows, and 4 goes back to 0 once there are some. A missing data control
// counts as no rows. Other modes, such as Alta, pass unchanged.
long FrmMantenimiento::ModoDeLasFilas() const {
  ControlDatos* d = Datos();
  const bool sinFilas = !d || d->RecordCount() < 1;
  switch (vml_Modo) {
    case Consulta:
    case ConsultaVacia:
      return sinFilas ? ConsultaVacia : Consulta;
    case ConsultaEditable:
    case ConsultaEditableVacia:
      return sinFilas ? ConsultaEditableVacia : ConsultaEditable;
    default:
      return vml_Modo;
  }
}

void FrmMantenimiento::EstablecerModo() {
  // The adjusted mode is stored, not just applied, because MostrarFila later applies vml_Modo as
  // it stands.
  vml_Modo = ModoDeLasFilas();
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

void FrmMantenimiento::MostrarFila() {
  if (cargandoPatron_) return;
  if (QWidget* marco = Buscar(nombreMarco_)) marco->setVisible(true);
  ControlDatos* d = Datos();
  auto rs = d ? d->Recordset() : nullptr;
  // Without a current row, or with the recordset in the middle of an edit, the controls are
  // cleared. The null test must stay first, as the others use rs.
  if (!rs || rs->EditMode() != kvx::db::dbEditNone || rs->EOF_() || rs->BOF() || rs->AbsolutePosition() < 0)
    Utiles().LimpiarControles(this, nombreMarco_, false);
  else
    Utiles().MostrarRegistro(this, nombreDatos_, rs, QString(), false);
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

void FrmMantenimiento::cmdMant_Click(int indice) {
  QWidget* b = Ctl(QStringLiteral("cmdMant"), indice);
  if (!b) return;
  // Stays empty unless the tag supplies a word, and an empty word matches no branch of Accion.
  QString acc;
  Utiles().LeerClave(Tag(b), QStringLiteral("ACC"), acc, QStringLiteral(";"));
  Accion(acc);
}

namespace {
// A number box holding a point that is no thousands point, or a comma where
// it takes no decimals, holds no number (600.57 in a box whose only decimal
// mark is the comma, 12,5 in a whole-number box): no accept reads it,
// whatever checks the window's own rules name. Told, and the focus goes there.
bool PuntosEnSuLugar(QWidget* ventana) {
  for (TelvarBox* t : ventana->findChildren<TelvarBox*>()) {
    // Boxes the user could not correct now are passed over, so they cannot block the accept.
    if (!t->isVisibleTo(ventana) || !t->isEnabled() || !t->Habilitado() || t->isReadOnly()) continue;
    const QString aviso = t->AvisoDeTexto();
    if (aviso.isEmpty()) continue;
    CMensaje().MostrarAviso(aviso, t);
    t->setFocus();
    return false;
  }
  return true;
}
}  // namespace

// Stops at the first step that fails, before TrasGuardar, so a refused accept does not return the
// window to Consulta. The number texts are checked first, then the Chequeos in their order, then
// the data is saved.
bool FrmMantenimiento::Aceptar() {
  if (!PuntosEnSuLugar(this)) return false;
  for (const Chequeo& c : Chequeos())
    if (!c()) return false;
  if (!GuardarDatos()) return false;
  TrasGuardar();
  return true;
}

std::vector<FrmMantenimiento::Chequeo> FrmMantenimiento::Chequeos() {
  return {Requeridos(nombreMarco_), Limites(nombreMarco_)};
}

FrmMantenimiento::Chequeo FrmMantenimiento::Requeridos(const QString& marco) {
  // The frame name is copied because the check runs after this call has returned; the window is
  // held by pointer, so a check must not outlive it.
  return [this, marco] { return Utiles().ValidarRequeridos(this, RegistroControles, marco, true); };
}

FrmMantenimiento::Chequeo FrmMantenimiento::Limites(const QString& marco) {
  return [this, marco] { return Utiles().ValidarLimites(this, marco, true); };
}

void FrmMantenimiento::TrasGuardar() {
  // Set before the refresh, so a row shown during it already gets the consultation mode.
  // EstablecerModo comes last because it needs the refreshed row count to choose between Consulta
  // and ConsultaVacia.
  vml_Modo = Consulta;
  RefrescarDatos();
  EstablecerModo();
}

void FrmMantenimiento::Accion(const QString& acc) {
  if (acc == QLatin1String("A")) {
    vml_Modo = Alta;
    EstablecerModo();
    // Empties what the previous row left in the frame, so the new record starts blank.
    Utiles().LimpiarControles(this, nombreMarco_, false);
  } else if (acc == QLatin1String("M")) {
    vml_Modo = Modificacion;
    EstablecerModo();
  } else if (acc == QLatin1String("E")) {
    Eliminar();
  } else if (acc == QLatin1String("O")) {
    Aceptar();
  } else if (acc == QLatin1String("C")) {
    // The mode goes back first, since MostrarFila applies it; showing the row again then replaces
    // what the user had typed.
    vml_Modo = Consulta;
    EstablecerModo();
    MostrarFila();
  } else if (acc == QLatin1String("S")) {
    Salir();
  }
}

// "Salir" is a way out as the close box is: where the design leaves it enabled
// while adding or modifying, it asks the window base's one check first.
void FrmMantenimiento::Salir() {
  if (!AdmiteCierre()) return;
  Unload();
}

// Answers false, after telling the user, while an edit is open. It neither saves nor discards
// anything.
bool FrmMantenimiento::AdmiteCierre() {
  if (!EnEdicion()) return true;
  Mensaje().MostrarAviso(QStringLiteral("Hay datos ingresados sin guardar. Para cerrar la ventana, primero "
                                        "acéptelos o cancele su ingreso."),
                         this);
  return false;
}

}  // namespace kvx::forms
