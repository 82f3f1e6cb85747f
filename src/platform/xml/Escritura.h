#pragma once
// Writing the package's files so that what is announced is on disk: every
// write and the flush are checked, a file appears under its name only when it
// is whole, and a failure says its cause in Spanish, naming the folder.
//
// QSaveFile is not used for these files: it buffers the last block and, when
// the flush at commit fails (a full disk), it still answered true, leaving a
// file of 0 bytes under the package's name.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kvx::xml {

// The system's reason for a failing file operation, in Spanish
// ("no hay espacio suficiente en el disco", "el disco es de sólo lectura" ...).
QString CausaDeError(int numero);

// "No se puede escribir el archivo <name> en la carpeta <folder>: <cause>."
QString TextoFallaEscritura(const QString& ruta, int numero);

// A fault put under the writes by a test: called before every write with the
// file's path, the bytes written to it so far and the bytes about to be
// written (0 for the flush); an answer other than 0 is the errno the write
// or the flush fails with (ENOSPC for a full disk). Unset: no fault.
using FallaDeEscritura = int (*)(const QString& ruta, qint64 escritos, qint64 pide);
void FijarFallaDeEscritura(FallaDeEscritura falla);

// A new file written beside its name (a hidden partial file in the same
// folder) and given its name only by Terminar(), after every write and the
// flush succeeded. Destroyed without Terminar(), or after a failure, it
// leaves nothing: the partial file is removed.
class ArchivoEntero {
 public:
  explicit ArchivoEntero(const QString& ruta);
  ~ArchivoEntero();
  ArchivoEntero(const ArchivoEntero&) = delete;
  ArchivoEntero& operator=(const ArchivoEntero&) = delete;

  // Appends bytes; false once any write failed (the first failure is kept).
  bool Escribir(QByteArrayView bytes);
  // Flushes the file to the disk and gives it its name. reemplazar false:
  // an existing file of that name is never replaced (the call fails with
  // EEXIST). The folder is flushed too, so the name survives a power cut.
  bool Terminar(bool reemplazar = true);
  // The errno of the first failure (0 when none) and its Spanish text.
  int Numero() const { return numero_; }
  QString Error() const;
  qint64 Escritos() const { return escritos_; }

 private:
  bool Fallar(int numero);
  void Descartar();

  QString ruta_;
  QByteArray parcial_;
  int fd_ = -1;
  int numero_ = 0;
  qint64 escritos_ = 0;
};

}  // namespace kvx::xml
