#pragma once
// Conservation state of one declared accession row for the work papers:
// catalog points per characteristic (or per complementary installation) added
// up and looked up in the point ranges of the form and building type.

#include <QString>

namespace kvx::procedure {

// Answers "B", "R", "M" or an empty text, and hands the total back in puntos.
// tipo is the building type letter, compared with cal_tipo without regard to
// case. A failing query raises (ErrorJet) without touching puntos.
QString fms_EstadoConservacion(double cuit, long idTramite, const QString& formu, long ordinal,
                               const QString& tipo, long& puntos);

}  // namespace kvx::procedure
