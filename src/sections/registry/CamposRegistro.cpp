/*
 * Turns the field tables of the registry windows into control tags for display and into column
 * values for saving. The header's MostrarCampos and EscribirCampos walk a table and call
 * PonerEstado and EscribirCampo for its fields. Both paths read the same Uso and vgl_IdSubtra, so
 * a SoloSubtipo2 field that is hidden is also the one stored Null.
 */
#include "sections/registry/CamposRegistro.h"

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

void PonerEstado(FrmMantenimiento& v, const Campo& c, Estado estado, const QString& dta) {
  // An empty dta reaches TagCampo as nullopt, which keeps an unbound field apart from one bound to
  // an empty name.
  const QString tag = estado == Estado::Oculto
                          ? QStringLiteral("VISIBLE=")
                          : TagCampo({.requerido = estado == Estado::Requerido,
                                      .defecto = c.lista ? QStringLiteral("-1") : QString(),
                                      .dta = dta.isEmpty() ? std::nullopt : std::optional<QString>(dta)});
  if (QWidget* w = v.Buscar(c.control)) SetTag(w, tag);
  if (QWidget* l = v.Buscar(c.etiqueta))
    SetTag(l, estado == Estado::Oculto ? QStringLiteral("VISIBLE=") : QStringLiteral("VISIBLE=%0%1%2%3%4%"));
}

void PrepararNumeros(FrmMantenimiento& v, std::initializer_list<CampoNumero> campos) {
  for (const CampoNumero& n : campos) {
    auto* t = v.Ctl<TelvarBox>(n.control);
    t->SetTipoDatos(n.tipo);
    t->SetMaxLength(n.largo);
    // A limit of 0 or less is not set at all, so a real minimum of 0 cannot be asked for here.
    if (n.minimo > 0) t->SetNroMin(n.minimo);
    if (n.maximo > 0) t->SetNroMax(n.maximo);
    t->SetMascara(n.mascara);
    t->SetAlineacion(2);
  }
}

bool EnBlanco(const QString& texto) { return texto.trimmed().isEmpty(); }

Estado EstadoDe(const Uso& uso) {
  // This test must agree with the one in EscribirCampo, or a visible field would be saved as Null.
  return uso.escribe == Escribe::SoloSubtipo2 && vgl_IdSubtra != 2 ? Estado::Oculto : uso.estado;
}

void EscribirCampo(const FrmMantenimiento& v, const char* control, const char* columna, const Uso& uso,
                   Columnas& columnas) {
  const QWidget* w = v.Buscar(control);
  const QString texto = forms::Caption(w);
  switch (uso.escribe) {
    case Escribe::Nada:
      return;
    case Escribe::Numero:
      Poner(columnas, columna, Entero(w));
      return;
    case Escribe::NumeroTexto:
      Poner(columnas, columna, QString::number(Entero(w)));
      return;
    case Escribe::Texto:
      Poner(columnas, columna, texto);
      return;
    case Escribe::TextoSiLleno:
      if (!texto.isEmpty()) Poner(columnas, columna, texto);
      return;
    case Escribe::Lista:
      // Index 0 is a real choice; only a negative index means that nothing is chosen.
      if (const int i = IndiceElegido(w); i >= 0) Poner(columnas, columna, ItemDataDe(w, i));
      return;
    case Escribe::SoloSubtipo2:
      // With vgl_IdSubtra 1 the column becomes Null even if the hidden box still holds text; with
      // 2, an empty box leaves the column untouched.
      if (vgl_IdSubtra != 2) Poner(columnas, columna, QVariant());
      else if (!texto.isEmpty()) Poner(columnas, columna, texto);
      return;
  }
}

}  // namespace kvx::sections::registry
