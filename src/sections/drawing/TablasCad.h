#pragma once
// The outgoing CAD exchange tables: the dBase files of the Cad folder linked
// into the user database, which the CAD side reads to complete the survey
// plan and whose control row it completes when it has finished.

#include <QString>

#include "common/Contexto.h"
#include "common/Transaccion.h"
#include "platform/db/CBaseDatos.h"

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

// Whether an error numbered so is a refusal of an exchange file itself
// (another program holds it or changed it, the disk, the file's rights):
// every later statement on the file would meet it too, so the exchange stops
// at the first one.
bool EsRechazoDelArchivo(int numero);
// The one box of such a refusal: "<number> - <description>", that the
// exchange stopped there without opening the CAD program and what the files
// hold (or `queQuedo`, what the step that met it left), and what to do.
QString TextoDeLaDetencion(const db::ErrorJet& e, const QString& queQuedo = {});

// Fills the tables for the open procedure and the navigator's current parcel.
// Each failing statement or unreadable value is shown as "<number> -
// <description>" and the filling goes on with the next one; missing
// professional data or dominial sides stop it after their notice, and so does
// the first refusal of an exchange file, with its one box
// (TextoDeLaDetencion), as does a write of another program beside the
// files' locks found at the end. Answers
// true only when every block ran and nothing failed: only then may the CAD
// side be handed the tables.
bool LlenarTablasCad();

}  // namespace kvx::sections::drawing
