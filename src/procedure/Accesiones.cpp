#include "procedure/Accesiones.h"

#include <QString>
#include <QStringList>

#include "common/Filas.h"
#include "platform/db/CBaseDatos.h"

namespace kvx::procedure {

namespace {

// The accessions' tables and what hangs on them (areas, sketches, recycling
// marks, dated rows, documents), in the order they go. A recycling mark left
// behind would be found by the next accession stored under the same key.
const QStringList& TablasDeAccesiones() {
  static const QStringList t{"FormuCarac", "FormuValores",   "FormuValores911", "FormuValores912", "FormuPlantaciones912",
                             "FormuValoresIC", "FormuCarac915", "FormuDest915", "Areas", "Croquis", "CroquisIC",
                             "FormuReciclado", "FormuDatas", "TramitesDocumentacion"};
  return t;
}

}  // namespace

void BorrarAccesiones(db::CBaseDatos&, const QVariantList& claveTramite) {
  BorrarFilasDe(TablasDeAccesiones(), DondeTramite(), claveTramite);
  // Every form of the procedure, not one row: all go back to not loaded.
  EscribirFila(Escritura::Actualizar, QStringLiteral("Formularios"), kColumnasTramite, claveTramite,
               {{QStringLiteral("frm_Estado"), QStringLiteral("No_Cargada")}});
}

}  // namespace kvx::procedure
