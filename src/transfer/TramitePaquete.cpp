/*
 * Reads a procedure's Tramites row once, through a snapshot recordset, into a value and derives
 * the compared type from the class and type id just read.
 */
#include "transfer/TramitePaquete.h"

#include <QString>

#include "platform/db/CBaseDatos.h"

namespace kvx::transfer {

long TipoComparado(long clase, long subtra) {
  // Only the last digit is kept, so ids ten apart compare alike: 302 and 312 both give 2.
  if (clase == 3 || clase == 8 || clase == 9 || clase == 13) return QString::number(subtra).right(1).toLong();
  return subtra;
}

TramitePaquete LeerTramitePaquete(db::CBaseDatos& base, double cuit, long idTramite) {
  TramitePaquete t;
  t.cuit = cuit;
  t.id = idTramite;
  auto rs = base.AbrirRecordset(
      QStringLiteral("Select Id_Tipo, Id_Subtra, tra_Ley10472 From Tramites Where Cuit=? And Id_Tramite=?"),
      db::dbOpenSnapshot, t.Clave());
  if (!rs->EOF_()) {
    t.clase = static_cast<long>(rs->Value(0).toLongLong());
    t.subtra = static_cast<long>(rs->Value(1).toLongLong());
    t.ley10472 = rs->Value(2).toBool();
  }
  rs->Close();
  // Runs without a row too: class 0 is outside the list, so the 0 passes through.
  t.tipo = TipoComparado(t.clase, t.subtra);
  return t;
}

}  // namespace kvx::transfer
