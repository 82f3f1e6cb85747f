#pragma once
// What the registry windows (origin partidas, antecedent plans, domain
// inscriptions) share: fields switched by a kind through their tags and the
// return to a saved row.

#include <QString>
#include <QVariant>

#include <initializer_list>

#include "platform/db/CBaseDatos.h"
#include "sections/Seccion.h"

namespace kvx::forms {
class FrmMantenimiento;
}

namespace kvx::sections::registry {

enum class Estado { Oculto, Opcional, Requerido };

// An entry field with the label that names it; `lista` for a combo.
struct Campo {
  const char* control;
  const char* etiqueta;
  bool lista;
};

// Gives the field and its label the tags of `estado` for a window whose
// fields are bound to `dta` ("" for a field that is not bound). The tags
// take effect at the next application of the mode.
void PonerEstado(forms::FrmMantenimiento& v, const Campo& c, Estado estado, const QString& dta);

// A number box: its kind of data, its length, its limits (0 for none) and
// its mask; the boxes of these windows are right-aligned.
struct CampoNumero {
  const char* control;
  int tipo;
  int largo;
  double minimo, maximo;
  const char* mascara;
};
void PrepararNumeros(forms::FrmMantenimiento& v, std::initializer_list<CampoNumero> campos);

bool EnBlanco(const QString& texto);

}  // namespace kvx::sections::registry
