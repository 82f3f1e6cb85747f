#pragma once
// The parcel kinds (`Id_TipoParc`) the procedure document writes: the parcel
// of origin (1), the two kinds of parcel a procedure creates (2 and 3, a
// `parcelaHija` with its provisional letter), the receiving (5) and the
// integrated parcel (6) of law 10.472. Any other kind is a `parcelaDesconocida`
// that the office does not take, and the package is not made.

#include <QString>

namespace kvx::transfer {

inline bool TipoQueLlevaElPaquete(long tipo) { return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 5 || tipo == 6; }

// The kind of a parcel the procedure creates, which the parcel identification
// gives a parcel it adds ("Alt"): the catalog's "Provisoria", whose text the
// window's rules read, has a code of its own that the package does not carry.
inline constexpr long kTipoParcelaCreada = 3;

// A kind the identification's save turns into kTipoParcelaCreada: any the
// package does not carry but the possession parcel (4), which keeps its kind.
inline bool TipoQueLaIdentificacionCorrige(long tipo) { return tipo != 4 && !TipoQueLlevaElPaquete(tipo); }

}  // namespace kvx::transfer
