#pragma once
// The one wipe of a procedure's accessions, for every window that drops them
// (the inspectors' "sin novedad", the parcel identification's change of
// construction state or enlargement).

#include <QVariantList>

namespace kvx::db {
class CBaseDatos;
}

namespace kvx::procedure {

// The accessions of the procedure `claveTramite` ({Cuit, Id_Tramite}) and
// everything hung on them, all its documents, and every form set back to
// "No_Cargada". Throws on failure: the caller's transaction rolls it back.
// `base` is the context's user database (vgo_Base), which the row primitives
// write.
void BorrarAccesiones(db::CBaseDatos& base, const QVariantList& claveTramite);

}  // namespace kvx::procedure
