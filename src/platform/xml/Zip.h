#pragma once
// The zip archive service (libzip, in-process): a fresh archive, members added
// under the names given (bare file names), and the reading back of an archive.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <list>

struct zip;
struct zip_source;

namespace kvx::xml {

class ArchivoZip {
 public:
  ArchivoZip() = default;
  ~ArchivoZip();  // an archive not closed is discarded (nothing written)
  ArchivoZip(const ArchivoZip&) = delete;
  ArchivoZip& operator=(const ArchivoZip&) = delete;

  // Starts a new, empty archive for ruta; a file already there is replaced
  // only when the archive is closed (written whole, its flush checked).
  bool Crear(const QString& ruta, QString* error = nullptr);
  // Adds the file at origen as the member nombre (replacing a member of that
  // name). The file is read now: a missing file fails here.
  bool AgregarArchivo(const QString& origen, const QString& nombre, QString* error = nullptr);
  // Writes the archive. False (and nothing written) on failure.
  bool Cerrar(QString* error = nullptr);
  // Drops the archive without writing it.
  void Descartar();
  int Miembros() const { return miembros_; }

 private:
  zip* z_ = nullptr;
  zip_source* fuente_ = nullptr;  // the archive's bytes, in memory until written
  QString ruta_;
  std::list<QByteArray> datos_;  // member contents, alive until the archive is written
  int miembros_ = 0;
};

// Member names of an archive, in their order in it; empty with *error on failure.
QStringList MiembrosZip(const QString& ruta, QString* error = nullptr);
// Content of one member; *ok tells whether it was found.
QByteArray LeerMiembroZip(const QString& ruta, const QString& nombre, bool* ok = nullptr);

}  // namespace kvx::xml
