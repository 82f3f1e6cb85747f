#pragma once
// The removal of one parcel of the open procedure with every row keyed by
// it, shared by the parcels of origin and the parcel identification windows.

namespace kvx::procedure {

// Deletes parcel `ordinal` of the open procedure (vgd_Cuit, vgl_IdTramite):
// its TramitesDetalle row, its owners and every other row whose key names
// it, in each of the schema's tables by the key column that names the parcel
// (Id_OrdPpal in the dated declaration rows and the technical report,
// Id_Ordinal in the section tables). Tables whose key names no parcel (the
// procedure's own rows, the sketch, lists numbered on their own) are left
// alone. A parcel added later under the freed ordinal starts with no row.
// Runs inside the caller's transaction; throws the engine's error, so the
// caller rolls the whole removal back.
void BorrarParcelaConSusFilas(long ordinal);

}  // namespace kvx::procedure
