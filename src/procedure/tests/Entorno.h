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
  // The user database becomes the file an earlier release created (a name
  // of schema::prueba::ArchivosAnteriores), upgraded as a start upgrades it,
  // with the catalog rows linked as into the new one.
  void UsarBaseAnterior(const QString& archivo);
  // A procedure row of the taxpayer as an earlier session left it.
  void Tramite(long id, long clase, long tipo, const QString& aclara, const QVariantList& extra = {});
};

}  // namespace kvx::prueba
