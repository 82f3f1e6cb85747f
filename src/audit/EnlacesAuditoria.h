#pragma once
// The block-survey windows reach the procedure list and the XML package
// through this table: those libraries sit above this one, so they fill the
// entries at start-up (src/audit/enlace) and this library never links them.
// An empty entry means the step is not available in this build: the way back
// only unloads the survey list, the package is not generated.

#include <QString>

#include <functional>

class QDomDocument;

namespace kvx::db {
class CBaseDatos;
}

namespace kvx::audit {

struct EnlacesAuditoria {
  // Shows the procedure list again, positioned on vgl_IdTramite.
  std::function<void()> volverALista;
  // The description of the procedure current in the list (the package's file names).
  std::function<QString()> textoAclara;
  // The audit package's descriptor and document (answer true when made).
  std::function<bool(db::CBaseDatos&, QDomDocument&, const QString& carpeta, double cuit, long idTramite,
                     long nroFiscalizacion, const QString& aclaracion)>
      generarAplicativoFis;
  std::function<bool(db::CBaseDatos&, QDomDocument&, const QString& carpeta, double cuit, long idTramite,
                     long nroFiscalizacion, bool paqueteSeparado, const QString& aclaracion)>
      generarFiscalizacion;
};

EnlacesAuditoria& Enlaces();

// The procedure list's Siguiente on a class-11 procedure: the survey list, modal.
void MostrarAuditoria();

}  // namespace kvx::audit
