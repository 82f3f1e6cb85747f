#pragma once
// The procedure a package is written for, as one value. The package action,
// the survey's own package and the tests read it once from the procedure's
// Tramites row (LeerTramitePaquete) and hand it to every writer: no writer
// reads the procedure list's context (the open procedure, its class and
// type, the survey chosen), so what a package holds depends on the procedure
// it is given, never on what the windows show at the time.

#include <QVariantList>

namespace kvx::db {
class CBaseDatos;
}

namespace kvx::transfer {

struct TramitePaquete {
  double cuit = 0;
  long id = 0;             // Id_Tramite
  long clase = 0;          // Id_Tipo
  long subtra = 0;         // Id_Subtra, the whole type id (class × 100 + n)
  long tipo = 0;           // the type as the writers compare it (TipoComparado)
  long nroFiscaliz = 0;    // the block survey whose results travel with it; 0: none
  bool ley10472 = false;   // tra_Ley10472

  // The procedure's key, bound to "Cuit=? And Id_Tramite=?".
  QVariantList Clave() const { return {QVariant(cuit), QVariant(qlonglong(id))}; }
};

// The type as the procedure list hands it on (its context is set by this
// rule): for classes 3, 8, 9 and 13 only the last digit of the type id (302
// gives 2, 1301 gives 1), for the other classes the whole id. The writers'
// rules are written against that form.
long TipoComparado(long clase, long subtra);

// The procedure's row read once: class, type, law-10.472 mark; no survey.
// A procedure without a row gives class and type 0 (its document then fails
// at its header, as a procedure that is not there does). Raises the engine's
// error when the row cannot be read.
TramitePaquete LeerTramitePaquete(db::CBaseDatos& base, double cuit, long idTramite);

}  // namespace kvx::transfer
