/*
 * Reads a control's displayed text by trying the editable box types before falling back to its
 * caption.
 */
#include "AyudaPH.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kvx::sections::phsections {

QString PruebaPH::Texto(Ventana& v, const QString& nombre) {
  QWidget* w = Control(v, nombre);
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
  // Multi-line boxes do not derive from QLineEdit, so they need their own cast.
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  return Caption(w);
}

}  // namespace kvx::sections::phsections
