// Fuzz target of the CAD nomenclature import: any bytes as the Cad folder's
// Nomencla.dbf are linked into a user database as the start-up links it, and
// the parcel identification's read takes the nomenclature of each parcel the
// file names (its first rows' partido, partida and ordinal): the file is
// refused by the link or read within itself, never past it.

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "parcels/NomenclaturaCad.h"
#include "platform/db/CBaseDatos.h"
#include "platform/prueba/Fuzz.h"

using namespace kvx;

namespace {

const QString& Carpeta() {
  static const QString ruta = [] {
    kvx::prueba::SilenciarAvisosQt();
    const QString c = kvx::prueba::CarpetaFuzz("nomenclatura");
    QDir().mkpath(c + "/Cad");
    return c;
  }();
  return ruta;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  {
    QFile f(Carpeta() + "/Cad/Nomencla.dbf");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(datos), qint64(tam));
  }
  db::CBaseDatos base;
  try {
    base.Abrir(Carpeta() + "/KVX.mdb", {}, false, true);
    base.VincularTabla("Nomencla", "dBase III;DATABASE=" + Carpeta() + "/Cad", "Nomencla");
    db::RecordsetPtr rs = base.AbrirRecordset("Select Pdo, Pda, Ordinal From Nomencla", db::dbOpenSnapshot);
    for (int i = 0; i < 8 && !rs->EOF_(); ++i, rs->MoveNext()) {
      const auto numero = [&](int k) { return static_cast<long>(rs->Value(k).toLongLong()); };
      (void)parcels::LeerNomenclaturaCad(base, numero(0), numero(1), numero(2));
    }
    rs->Close();
  } catch (const std::exception&) {
    // a file the link or the read refuses: refused, as the window shows it
  }
  return 0;
}
