#pragma once
// What the form-911 steps share: the dated row's key with the form, the number of areas.

#include <QString>
#include <QVariantList>

#include "sections/Seccion.h"
#include "sections/forms911/Pasos.h"

namespace kvx::sections::forms911 {

// The dated row's key (ClaveDatada) with the form's code: " And frm_Formu=?"
// after DondeDatada().
QVariantList Clave911Formu();
// The number of areas of the dated row (are_Total of its Areas row), 0 without one.
long TotalAreas911();
// Where the form's values of the dated row live: its characteristics
// (FormuCarac) and, depending on them, their values (FormuValores), under the
// dated row and the form.
DondeFilas Valores911();
// The land rows (FormuValores911) of the dated row, one per area (frm_Area).
DondeFilas Tierras911();
// The land rows (FormuValores911) of the areas above `total` deleted; the
// row of the surface not computed (area 99) stays.
void BorrarTierrasSobre(long total);

}  // namespace kvx::sections::forms911
