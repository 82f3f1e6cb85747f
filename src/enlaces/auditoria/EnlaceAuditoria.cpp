// Wires the block-survey windows into the procedure chain: the procedure
// list's class-11 Siguiente shows the survey list, and the survey list reaches
// the list and the package writers through its own table.

#include "audit/EnlacesAuditoria.h"
#include "common/Transaccion.h"
#include "procedure/Enlaces.h"
#include "transfer/Documentos.h"
#include "transfer/Paquete.h"

namespace kvx::registro {
void kvx_audit_enlace() {
  auto& a = audit::Enlaces();
  a.volverALista = &procedure::VolverALista;
  a.textoAclara = &procedure::TextoAclara;
  // The writers tell the user through the dialog service, as in the procedure's package.
  a.generarAplicativoFis = [](db::CBaseDatos& base, QDomDocument& doc, const QString& carpeta, double cuit,
                              long idTramite, long nro, const QString& aclaracion) {
    transfer::InstalarMensajesDialogos();
    return transfer::GenerarXmlAplicativoFis(base, doc, carpeta, cuit, idTramite, nro, aclaracion);
  };
  // The survey's document and package are written for the survey's procedure
  // as its row stores it, read once, with the survey chosen.
  a.generarFiscalizacion = [](db::CBaseDatos& base, QDomDocument& doc, const QString& carpeta, double cuit,
                              long idTramite, long nro, bool separado, const QString& aclaracion) {
    transfer::InstalarMensajesDialogos();
    transfer::TramitePaquete tramite;
    if (!Proteger([&] { tramite = transfer::LeerTramitePaquete(base, cuit, idTramite); })) return false;
    tramite.nroFiscaliz = nro;
    return transfer::GenerarXmlFiscalizacion(base, doc, carpeta, tramite, separado, aclaracion);
  };
  procedure::Enlaces().mostrarAuditoria = &audit::MostrarAuditoria;
}
}  // namespace kvx::registro
