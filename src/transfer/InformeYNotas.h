#pragma once
// Which technical report and which professional's notes the procedure
// document sends.
//
// The document carries one technical report (`informeTecnico`) and one notes
// element, both in its last `subtramite`, as the office reads it. The user may
// type them on any parcel the navigator lists: a class-2 or class-3 procedure
// lists its parcel of origin while the parcel the procedure creates is written
// last, so the last parcel alone would drop what was typed. The one sent is
// therefore the last parcel's, or, when the last parcel has none, that of the
// nearest earlier parcel that has one, in the document's parcel order (by
// parcel type, descending in class 4 under law 10.472, then by ordinal).
// The navigator's closing tells the user when several parcels carry one and
// only one of them is sent.

#include <QString>

#include <vector>

#include "platform/db/CBaseDatos.h"

namespace kvx::transfer {

struct Enviado {
  std::vector<long> parcelas;  // ordinals of the parcels that carry one, in document order
  bool Hay() const { return !parcelas.empty(); }
  long Elegida() const { return parcelas.empty() ? 0 : parcelas.back(); }  // the one sent, when Hay()
};

struct InformeYNotasEnviados {
  Enviado informe;  // InformeTecnico rows, by Id_OrdPpal
  Enviado notas;    // NotasProfes rows, by Id_Ordinal
};

// Read from the procedure's rows; rows of a parcel the procedure no longer
// has are not sent and not counted.
InformeYNotasEnviados InformeYNotasQueSeEnvian(db::CBaseDatos& base, double cuit, long tramite);

// What the closing says when more than one parcel carries a technical report
// or notes: which parcel's is sent and which are not, by the parcels' names
// as the navigator lists them. Empty when every one typed is sent.
QString AvisoInformeYNotas(db::CBaseDatos& base, double cuit, long tramite);

}  // namespace kvx::transfer
