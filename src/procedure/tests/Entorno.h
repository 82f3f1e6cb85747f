#pragma once
// The procedure windows' fixture: the shared window environment with the
// catalog rows the procedure list and header read (classes, types, origins,
// destinations, motives, professions, partidos).

#include "procedure/prueba/EntornoVentanas.h"

namespace kvx::prueba {

class Entorno : public EntornoVentanas {
 protected:
  void Preparar(db::CBaseDatos& sistema, db::CBaseDatos& usuario) override;
  void DescargarVentanas() override;
  // A procedure row of the taxpayer as an earlier session left it.
  void Tramite(long id, long clase, long tipo, const QString& aclara, const QVariantList& extra = {});
};

}  // namespace kvx::prueba
