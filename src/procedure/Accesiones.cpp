#include "procedure/Accesiones.h"

#include <QString>

#include "platform/db/CBaseDatos.h"

namespace kvx::procedure {

void BorrarAccesiones(db::CBaseDatos& base, const QVariantList& claveTramite) {
  for (const char* t : {"FormuCarac", "FormuValores", "FormuValores911", "FormuValores912", "FormuPlantaciones912",
                        "FormuValoresIC", "FormuCarac915", "FormuDest915", "Areas", "Croquis", "CroquisIC",
                        "FormuDatas", "TramitesDocumentacion"})
    base.Ejecutar(QString("Delete * From %1 Where Cuit = ? And Id_Tramite = ?").arg(t), claveTramite);
  base.Ejecutar("Update Formularios Set frm_Estado='No_Cargada' Where Cuit=? And Id_Tramite=?", claveTramite);
}

}  // namespace kvx::procedure
