// Fuzz target of the settings file: any bytes as KVX.ini are read as the
// program reads them: every key and value, the programs the settings name
// (resolved, never started) and the user database's password.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/Ajustes.h"
#include "platform/db/CBaseDatos.h"
#include "platform/prueba/Fuzz.h"

namespace {

// The settings' folder, the process's own (set before the first read).
const QString& Archivo() {
  static const QString ruta = [] {
    kvx::prueba::SilenciarAvisosQt();
    const QString c = kvx::prueba::CarpetaFuzz("ajustes");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, c);
    QDir().mkpath(c + "/KVX");
    return c + "/KVX/KVX.ini";
  }();
  return ruta;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  static long vuelta = 0;
  {
    QFile f(Archivo());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(datos), qint64(tam));
  }
  // a new time for every input, so that the settings' cache reads the file again
  const timespec veces[2] = {{1000000 + ++vuelta, 0}, {1000000 + vuelta, 0}};
  utimensat(AT_FDCWD, QFile::encodeName(Archivo()).constData(), veces, 0);
  {
    QSettings s = kvx::Ajustes();
    for (const QString& clave : s.allKeys()) {
      const QVariant v = s.value(clave);
      (void)v.toString();
      (void)v.toStringList();
    }
  }
  for (const char* clave : {"Programas/dwg", "Programas/pdf", "Programas/calculadora"})
    (void)kvx::ProgramaAjustado(QString::fromLatin1(clave));
  (void)kvx::db::CBaseDatos::ClaveBaseUsuario();
  return 0;
}
