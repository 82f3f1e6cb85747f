#pragma once
// The parcel kinds (`Id_TipoParc`) and who can carry or mend each: the
// procedure document, the parcel identification and the imports read the
// same rule.
//
// The document writes the parcel of origin (1), the two kinds of parcel a
// procedure creates (2 and 3, a `parcelaHija` with its provisional letter),
// the receiving (5) and the integrated parcel (6) of law 10.472. Any other
// kind is a `parcelaDesconocida` that the office does not take, and the
// package is not made.

namespace kvx {

inline bool TipoQueLlevaElPaquete(long tipo) { return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 5 || tipo == 6; }

// The kind of a parcel the procedure creates, which the parcel identification
// gives a parcel it adds ("Alt"): the catalog's "Provisoria", whose text the
// window's rules read, has a code of its own that the package does not carry.
inline constexpr long kTipoParcelaCreada = 3;

// A kind the identification's save turns into kTipoParcelaCreada: the
// catalog's own codes of "Provisoria" (7) and "Reservada" (8), which only the
// identification's type list gives. Every other kind keeps what it is (the
// possession parcel, 4, among them).
inline bool TipoQueLaIdentificacionCorrige(long tipo) { return tipo == 7 || tipo == 8; }

// A kind that no window can mend and the package cannot carry: a procedure
// holding such a parcel can never be finished. The possession parcel (4) is
// one: the procedure list never offers possession, so no window lists it;
// so is any code the catalog lacks, which joins no window's list.
inline bool TipoQueNadieTermina(long tipo) { return !TipoQueLlevaElPaquete(tipo) && !TipoQueLaIdentificacionCorrige(tipo); }

}  // namespace kvx
