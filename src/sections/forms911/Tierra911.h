#pragma once
// What the form-911 steps share: the dated row's condition and key.

#include <QString>
#include <QVariantList>

namespace kvx::sections::forms911 {

// "Cuit=? And Id_Tramite=? And Id_OrdPpal=? And Id_Ordinal=?" with the
// procedure, the parcel and the dated row (vgl_Ordinal).
inline const char* kWhere911 = "Cuit=? And Id_Tramite=? And Id_OrdPpal=? And Id_Ordinal=?";
QVariantList Clave911();
// The same with the form's code: " And frm_Formu=?" after kWhere911.
QVariantList Clave911Formu();
// The number of areas of the dated row (are_Total of its Areas row), 0 without one.
long TotalAreas911();

}  // namespace kvx::sections::forms911
