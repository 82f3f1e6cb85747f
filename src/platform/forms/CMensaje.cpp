/*
 * Shows message boxes through ServicioDialogos::Mensaje, with the icon and title of each kind. The
 * three notices take their parent window from the owner with VentanaDe and, once the box returns,
 * give the owner the focus with Enfocar. Confirmar has no owner, so it passes no parent and moves
 * no focus.
 */
#include "platform/forms/CMensaje.h"

#include <QWidget>

#include "platform/forms/ServicioDialogos.h"

namespace kvx::forms {
namespace {

QWidget* VentanaDe(QObject* duenio) {
  auto* w = qobject_cast<QWidget*>(duenio);
  return w ? w->window() : nullptr;
}

void Enfocar(QObject* duenio) {
  auto* w = qobject_cast<QWidget*>(duenio);
  // An owner that is itself a window is left out: only a control inside one gets the focus back.
  if (w && w->isVisible() && w->isEnabled() && w != w->window()) w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void CMensaje::MostrarError(const QString& texto, QObject* duenio, int) {
  ServicioDialogos::Mensaje(VentanaDe(duenio), texto, vbOKOnly | vbCritical, QString::fromUtf8(kTituloError));
  Enfocar(duenio);
}

void CMensaje::MostrarAviso(const QString& texto, QObject* duenio, int) {
  ServicioDialogos::Mensaje(VentanaDe(duenio), texto, vbOKOnly | vbExclamation, QString::fromUtf8(kTituloAviso));
  Enfocar(duenio);
}

void CMensaje::MostrarMensaje(const QString& texto, QObject* duenio, int) {
  ServicioDialogos::Mensaje(VentanaDe(duenio), texto, vbOKOnly | vbInformation, QString::fromUtf8(kTituloMensaje));
  Enfocar(duenio);
}

int CMensaje::Confirmar(const QString& texto, const QString& titulo, int) {
  const QString t = titulo.isEmpty() ? QString::fromUtf8(kTituloAviso) : titulo;
  // Yes is -1, so callers should compare with 0, not 1.
  return ServicioDialogos::Mensaje(nullptr, texto, vbYesNo | vbQuestion, t) == vbYes ? -1 : 0;
}

}  // namespace kvx::forms
