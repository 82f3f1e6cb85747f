#pragma once
// What the steps of forms 911, 912 and 915 share beside the chain: the key of
// the dated row in the tables that carry no form code, the steps whose
// browsing mode follows their rows, the surface boxes in hectares, ares and
// centiares, the tag of an entry shown and never typed, and the Anterior
// button of a step that declares its own column.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

#include "platform/forms/Controles.h"
#include "sections/PasoCadena.h"

namespace kvx::sections::forms911 {

// The dated row in Areas, FormuValores911, FormuValores912 and
// FormuPlantaciones912 (tables that carry no form code): its key columns
// (the procedure's, Id_OrdPpal and Id_Ordinal), their condition bound with
// "?", and their values with the procedure, the parcel and the dated row
// (vgo_Fila.ordinal).
QStringList ColumnasDatada();
const QString& DondeDatada();
QVariantList ClaveDatada();
// Form 912's installations and accessory works of the dated row
// (FormuValores912), each under its kind (Id_Caracter), value and line.
DondeFilas Instalaciones912();

// A step whose browsing mode follows its rows as the maintenance pattern's
// does: 0 or 4, 1 or 5, by whether HayFilas(); 2 and 3 stay.
class PasoSegunFilas : public sections::PasoCadena {
  Q_OBJECT
 protected:
  virtual bool HayFilas() const = 0;
  void EstablecerModo() override;
};

// The boxes of a surface in whole hectares, ares and centiares (txtHa, txtA,
// txtCa): up to five digits each.
void CajasSuperficie(forms::Ventana& v);

// The Anterior button of a step (offered while browsing), for a step whose
// maintenance buttons are not the chain's usual column.
forms::DeclControl BotonAnterior(int left, int top);

}  // namespace kvx::sections::forms911
