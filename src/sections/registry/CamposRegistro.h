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

// How a kind writes a field it shows into the field's column, after every
// registry column of the row was reset.
enum class Escribe {
  Nada,          // not written: the column keeps its reset value
  Numero,        // the whole number typed, 0 when blank
  NumeroTexto,   // the whole number typed as its decimal text, "0" when blank
  Texto,         // the text as typed, also when empty
  TextoSiLleno,  // the text as typed; an empty box keeps the reset value
  Lista,         // the chosen item's data; with none chosen the reset value stays
  // The text as typed when filled, only in procedures of type value 2
  // (vgl_IdSubtra); elsewhere the field is hidden and its column stored Null.
  SoloSubtipo2,
};

// What one kind does with one field: whether it shows (and is required)
// and how it writes the field's column.
struct Uso {
  Estado estado = Estado::Oculto;
  Escribe escribe = Escribe::Nada;
};

// A field of a window whose kinds are declared as `Tipo` (a struct of one Uso
// per field): its control and label, its column, and its member in `Tipo`.
template <class Tipo>
struct CampoDeTipo {
  Campo campo;
  const char* columna;
  Uso Tipo::* uso;
};

// The state `uso` gives its field in the open procedure.
Estado EstadoDe(const Uso& uso);
// Writes into `columnas` the value of `control` as `uso` says, under `columna`.
void EscribirCampo(const forms::FrmMantenimiento& v, const char* control, const char* columna, const Uso& uso,
                   Columnas& columnas);

// Every field of `campos` shown as `tipo` says (the fields bound to `dta`).
template <class Tipo, size_t N>
void MostrarCampos(forms::FrmMantenimiento& v, const CampoDeTipo<Tipo> (&campos)[N], const Tipo& tipo,
                   const QString& dta) {
  for (const CampoDeTipo<Tipo>& c : campos) PonerEstado(v, c.campo, EstadoDe(tipo.*c.uso), dta);
}
// Every field of `campos` written into `columnas` as `tipo` says.
template <class Tipo, size_t N>
void EscribirCampos(const forms::FrmMantenimiento& v, const CampoDeTipo<Tipo> (&campos)[N], const Tipo& tipo,
                    Columnas& columnas) {
  for (const CampoDeTipo<Tipo>& c : campos) EscribirCampo(v, c.campo.control, c.columna, tipo.*c.uso, columnas);
}

}  // namespace kvx::sections::registry
