// Removal of one parcel of origin's rows from the other per-procedure tables.

#include <QSet>
#include <QStringList>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "platform/forms/ServicioDialogos.h"
#include "procedure/frmVIL.h"

namespace kvx::procedure {

namespace {

// Tables whose rows belong to the whole procedure, not to one parcel: a
// parcel's removal leaves them alone.
const QSet<QString>& TablasDelTramiteEntero() {
  static const QSet<QString> t{"tramitesdocumentacion", "planoobra",     "planodatos",
                               "planoantecedenteph",    "inspectores",   "inscripdominioph",
                               "informetecnico",        "fechamensura",  "datosprofesional",
                               "cambiodestino"};
  return t;
}

// Tables where Id_Ordinal numbers rows of their own (sketch rows, inspectors,
// photographs), so it never names a parcel.
const QSet<QString>& OrdinalPropio() {
  static const QSet<QString> t{"croquis", "croquisic", "responsables", "fotos"};
  return t;
}

}  // namespace

void frmVIL::BorrarDatosParcela(const QString& ordinal) {
  CBaseDatos& base = *vgo_Base;
  QStringList tablas;
  try {
    tablas = TablasDelTramite(base);
  } catch (const ErrorJet& e) {
    forms::MsgBox(e.Description());
    return;
  }
  auto defs = base.TableDefs();
  const QVariantList clave = ClaveDeLaParcela(ordinal.toLong());
  // One transaction; a table that refuses is shown and the others still go.
  Transaccion guarda(base);
  for (const QString& tabla : tablas) {
    const QString nombre = tabla.toLower();
    if (nombre == "tramites" || nombre == "tramitesdetalle") continue;
    if (TablasDelTramiteEntero().contains(nombre) || OrdinalPropio().contains(nombre)) continue;
    try {
      // The column that names the parcel: Id_OrdPpal where the table has it
      // (there Id_Ordinal numbers rows within the parcel), else Id_Ordinal;
      // a table with neither holds no parcel rows.
      const db::CTableDef def = defs.Item(tabla);
      QString columna;
      if (def.Campo("Id_OrdPpal")) columna = "Id_OrdPpal";
      else if (def.Campo("Id_Ordinal")) columna = "Id_Ordinal";
      else continue;
      BorrarFilasDe({tabla}, DondeClave(kColumnasTramite + QStringList{columna}), clave);
    } catch (const ErrorJet& e) {
      forms::MsgBox(TextoError(e));
    }
  }
  guarda.Confirmar();
}

}  // namespace kvx::procedure
