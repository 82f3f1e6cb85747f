#pragma once
// The nomenclature the CAD program leaves for a parcel in its exchange file
// Nomencla.dbf (linked into the user database as "Nomencla"), read as the
// parcel identification takes it into its boxes. Qt Core and the database
// layer only: the file comes from outside, and its fuzz target reads it
// through this same code.

#include <QString>

#include <array>
#include <optional>

#include "platform/db/CBaseDatos.h"

namespace kvx::parcels {

// The twelve texts of the window's boxes, in this order: circunscripción,
// sección, chacra N/L, quinta N/L, fracción N/L, manzana N/L, parcela N/L.
// Texts trimmed; a number part that is empty or 0 is the empty text; an
// empty circunscripción is "0".
using NomenclaturaDelCad = std::array<QString, 12>;

// The first row to capture for that parcel (Pdo, Pda, Ordinal, Capturar
// true, in ParcN, ParcL order), or nothing when there is none. Raises
// db::ErrorJet when the table cannot be read (a damaged file among them).
std::optional<NomenclaturaDelCad> LeerNomenclaturaCad(db::CBaseDatos& base, long partido, long partida, long ordinal);

}  // namespace kvx::parcels
