// Removal of one parcel of the open procedure with every row keyed by it.

#include "procedure/BorrarParcela.h"

#include <QSet>
#include <QStringList>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "schema/Definiciones.h"

namespace kvx::procedure {

void BorrarParcelaConSusFilas(long ordinal) {
  const QVariantList clave = ClaveDeLaParcela(ordinal);
  QSet<QString> presentes;
  for (const QString& n : vgo_Base->TableDefs().Nombres()) presentes.insert(n.toLower());
  // The schema's tables whose key names a parcel; one the database lacks has
  // no rows. The parcel row goes last, after every row that names it.
  for (const schema::DefTabla& t : schema::Tablas()) {
    if (t.nombre == QLatin1String("TramitesDetalle") || !presentes.contains(t.nombre.toLower())) continue;
    const QString columna = schema::ColumnaDeParcela(t.nombre);
    if (columna.isEmpty()) continue;
    BorrarFilasDe({t.nombre}, DondeClave(kColumnasTramite + QStringList{columna}), clave);
  }
  BorrarFilasDe({QStringLiteral("TramitesDetalle")}, DondeParcela(), clave);
}

}  // namespace kvx::procedure
