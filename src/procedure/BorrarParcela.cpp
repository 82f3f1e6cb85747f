// Removal of one parcel of origin's rows from the other per-procedure tables.

#include <QSet>
#include <QStringList>

#include "common/Contexto.h"
#include "common/Transaccion.h"
#include "platform/forms/ServicioDialogos.h"
#include "procedure/frmVIL.h"

namespace kvx::procedure {

namespace {

// Tables whose rows belong to the whole procedure, not to one parcel: a
// parcel's removal leaves them alone.
const QSet<QString>& TablasDelTramite() {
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
    auto rs = base.AbrirRecordset("Select * From xTablas Order by Nombre", db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) tablas << rs->Value("Nombre").toString();
    rs->Close();
  } catch (const ErrorJet& e) {
    forms::MsgBox(e.Description());
    return;
  }
  auto defs = base.TableDefs();
  // One transaction; a table that refuses is shown and the others still go.
  Transaccion guarda(base);
  for (const QString& tabla : tablas) {
    const QString clave = tabla.toLower();
    if (clave == "tramites" || clave == "tramitesdetalle") continue;
    if (TablasDelTramite().contains(clave) || OrdinalPropio().contains(clave)) continue;
    try {
      // The column that names the parcel: Id_OrdPpal where the table has it
      // (there Id_Ordinal numbers rows within the parcel), else Id_Ordinal;
      // a table with neither holds no parcel rows.
      const db::CTableDef def = defs.Item(tabla);
      QString columna;
      if (def.Campo("Id_OrdPpal")) columna = "Id_OrdPpal";
      else if (def.Campo("Id_Ordinal")) columna = "Id_Ordinal";
      else continue;
      const QString sql = "Delete * From " + tabla + " Where Cuit = ? And Id_Tramite = ? And " + columna + " = ?";
      base.Ejecutar(sql, {vgd_Cuit, qlonglong(vgl_IdTramite), ordinal.toLongLong()});
    } catch (const ErrorJet& e) {
      forms::MsgBox(TextoError(e));
    }
  }
  guarda.Confirmar();
}

}  // namespace kvx::procedure
