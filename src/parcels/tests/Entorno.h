#pragma once
// The parcel windows' fixture: the shared window environment with the catalog
// rows the parcel identification reads, the open procedure and its parcels as
// the earlier steps leave them, and a linked Cad exchange table.

#include <vector>

#include "procedure/prueba/EntornoVentanas.h"

namespace kvx::prueba {

class Entorno : public EntornoVentanas {
 protected:
  void Preparar(db::CBaseDatos& sistema, db::CBaseDatos& usuario) override;
  void DescargarVentanas() override;
  // The open procedure (its row and the context the procedure list sets).
  void Tramite(long id, long clase, long tipo);
  // A parcel row as the parcels of origin step leaves it; extra: field, value pairs.
  void Parcela(long ordinal, long tipoParc, long estadoP, long estadoC, const QVariantList& extra = {});
  // The nomenclature parts of a stored parcel, as "det_Circ", 2, ... pairs.
  static QVariantList Nomenclatura(const QStringList& partes13);
  // A Cad folder with a Nomencla.dbf linked into the user database; each row
  // {Pdo, Pda, Ordinal, Circ (Null when empty), Secc, ChaN, ChaL, QtaN, QtaL,
  //  FraN, FraL, MzaN, MzaL, ParcN, ParcL, Capturar}.
  void Nomencla(const std::vector<QStringList>& filas);
};

}  // namespace kvx::prueba
