#pragma once
// The outgoing CAD exchange tables: the dBase files of the Cad folder linked
// into the user database, which the CAD side reads to complete the survey
// plan and whose control row it completes when it has finished.

#include <QString>

#include "common/Contexto.h"
#include "common/Transaccion.h"

namespace kvx::sections::drawing {

// Runs `cuerpo` in one transaction of the user database that is committed
// also when the body fails: the exchange reports a failure and goes on, and
// never takes back what was already written. The failure goes on to the caller.
template <class F>
void ConservandoLoEscrito(F&& cuerpo) {
  Transaccion t(*vgo_Base);
  try {
    cuerpo();
  } catch (...) {
    t.Confirmar();
    throw;
  }
  t.Confirmar();
}

// The eleven tables the exchange writes, in the order they are emptied.
extern const char* const kTablasCad[11];

// Empties the eleven tables in one transaction.
void VaciarTablasCad();

// Fills the tables for the open procedure and the navigator's current parcel.
// Each failing statement or unreadable value is shown as "<number> -
// <description>" and the filling goes on with the next one; missing
// professional data or dominial sides stop it after their notice. Answers
// true only when every block ran and nothing failed: only then may the CAD
// side be handed the tables.
bool LlenarTablasCad();

}  // namespace kvx::sections::drawing
