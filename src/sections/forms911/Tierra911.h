#pragma once
// What the form-911 steps share: the dated row's key with the form, the number of areas.

#include <QString>
#include <QVariantList>

#include "sections/forms911/Pasos.h"

namespace kvx::sections::forms911 {

// The dated row's key (ClaveDatada) with the form's code: " And frm_Formu=?"
// after kWhereDatada.
QVariantList Clave911Formu();
// The number of areas of the dated row (are_Total of its Areas row), 0 without one.
long TotalAreas911();

}  // namespace kvx::sections::forms911
