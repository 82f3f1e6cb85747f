#pragma once
// What the files of the surface sheets share and nobody else needs.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "sections/phsheets/Planilla.h"

namespace kvx::sections::phsheets::interno {

// A sheet row's sub-rows: the three sheets number their rows apart, so a
// sub-row names the sheet it belongs to (Id_Planilla) beside the row's
// ordinal; one sub-row adds its own number (pla_Ordinal).
inline const QStringList kSubFilasDeLaFila = kColumnasTramite + QStringList{"Id_Ordinal", "Id_Planilla"};
inline const QStringList kSubFila = kColumnasTramite + QStringList{"Id_Ordinal", "pla_Ordinal", "Id_Planilla"};

// The sub-rows of the sheet row `claveFila` (its key and ordinal) of the
// sheet `marca`, in the three sub-lists.
void BorrarSubFilas(const QVariantList& claveFila, const char* marca);

// A sub-list's control: "fraSub" and 1 give "fraSub(1)".
inline QString Sub(const char* base, int i) { return forms::NombreElemento(QString::fromLatin1(base), i); }

}  // namespace kvx::sections::phsheets::interno
