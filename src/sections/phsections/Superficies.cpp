/*
 * Refreshes a window's total surface from its five surface boxes. PrepararSuperficies gives the
 * six boxes the same decimal format and hooks the focus signals of the five entries; each
 * LostFocus runs Sumar, which reads the boxes again, so no running total is kept.
 */
#include "sections/phsections/Superficies.h"

#include "platform/format/Formato.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"

namespace kvx::sections::phsections {

using namespace kvx::forms;

namespace {

void Decimal(TelvarBox* t) {
  t->SetTipoDatos(3);
  t->SetDecimales(2);
  t->SetNroMax(999999);
  t->SetMascara("#####0.00");
}

void Sumar(Ventana& v, TelvarBox* dejada) {
  if (dejada->Text().trimmed().isEmpty()) dejada->SetText("0,00");
  double total = format::NumeroDe(dejada->Text());
  for (const char* n : kSuperficies) {
    auto* t = v.Ctl<TelvarBox>(n);
    // The box just left is already in the total, so it is skipped here; blank boxes add nothing.
    if (t != dejada && !t->Text().trimmed().isEmpty()) total += format::NumeroDe(t->Text());
  }
  v.Ctl<TelvarBox>(kTotalSuperficies)->SetText(format::AplicarMascara(total, "######.#0"));
}

}  // namespace

void PrepararSuperficies(Ventana& v) {
  for (const char* n : kSuperficies) {
    auto* t = v.Ctl<TelvarBox>(n);
    Decimal(t);
    QObject::connect(t, &TelvarBox::GotFocus, t, [t] { t->selectAll(); });
    QObject::connect(t, &TelvarBox::LostFocus, &v, [&v, t] { Sumar(v, t); });
  }
  Decimal(v.Ctl<TelvarBox>(kTotalSuperficies));
}

}  // namespace kvx::sections::phsections
