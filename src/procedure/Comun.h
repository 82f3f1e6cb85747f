#pragma once
// Small helpers shared by the windows of this library.

#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Textos.h"

namespace kvx::procedure::detalle {

inline const QString kAtencion = QString(kvx::forms::textos::TituloAtencion);

// Warning box: exclamation, OK, "Atención !!!".
inline void Aviso(QWidget* duenio, const QString& texto, const QString& titulo = kAtencion) {
  forms::ServicioDialogos::Mensaje(duenio, texto, int(forms::vbOKOnly) + int(forms::vbExclamation), titulo);
}
// Error box: critical icon, OK.
inline void Critico(QWidget* duenio, const QString& texto, const QString& titulo = kAtencion) {
  forms::ServicioDialogos::Mensaje(duenio, texto, int(forms::vbOKOnly) + int(forms::vbCritical), titulo);
}
// Yes/No question titled "Atención !!!" (no icon unless given); true on Yes.
inline bool Pregunta(QWidget* duenio, const QString& texto, int icono = forms::vbSinIcono) {
  return forms::ServicioDialogos::Mensaje(duenio, texto, int(forms::vbYesNo) + icono, kAtencion) ==
         forms::vbYes;
}

// Shown as the window lays it out, whether or not the window itself is on screen.
inline bool Visible(const QWidget* w) { return w && w->isVisibleTo(w->window()); }

inline qlonglong Id(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

}  // namespace kvx::procedure::detalle

