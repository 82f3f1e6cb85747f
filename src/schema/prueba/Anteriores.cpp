#include "schema/prueba/Anteriores.h"

#include <QFile>

#include <sqlite3.h>

#include "platform/db/Funciones.h"

namespace kvx::schema::prueba {

const QStringList& ArchivosAnteriores() {
  static const QStringList archivos = {QStringLiteral("KVX-1.0.23.sql"), QStringLiteral("KVX-1.0.24-primera.sql"),
                                       QStringLiteral("KVX-1.0.24-disparadores.sql")};
  return archivos;
}

// The file read back as the sqlite3 shell reads a dump. The collation earlier
// builds named is registered, as the layer registers it to open such a file.
bool CargarAnterior(const QString& archivo, const QString& destino, QString* error) {
  auto fallar = [&](const QString& causa) {
    if (error) *error = causa;
    return false;
  };
  QFile f(QStringLiteral(KVX_BASES_ANTERIORES "/") + archivo);
  if (!f.open(QIODevice::ReadOnly)) return fallar(QStringLiteral("cannot read ") + f.fileName());
  const QByteArray texto = f.readAll();
  QFile::remove(destino);
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(destino).constData(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return fallar(QStringLiteral("cannot create ") + destino);
  }
  db::RegistrarFunciones(db);
  char* mensaje = nullptr;
  const bool ok = sqlite3_exec(db, texto.constData(), nullptr, nullptr, &mensaje) == SQLITE_OK;
  const QString causa = QString::fromUtf8(mensaje ? mensaje : "?");
  sqlite3_free(mensaje);
  sqlite3_close(db);
  return ok || fallar(f.fileName() + QStringLiteral(": ") + causa);
}

}  // namespace kvx::schema::prueba
