/*
 * Builds a file out of sight and gives it its final name only once its bytes are flushed. The
 * constructor opens either an unnamed file or, where that fails, a hidden partial one; Escribir
 * appends to it and Terminar flushes, closes and names it. Every failing step goes through Fallar,
 * which records the errno and discards the file, so later calls return false and Error() still
 * tells the first cause. An empty parcial_ means that there is no partial name to remove.
 */
#include "platform/xml/Escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvx::xml {

namespace {
FallaDeEscritura g_falla = nullptr;

int Abrir(const QByteArray& ruta, int banderas) {
  int fd;
  do fd = ::open(ruta.constData(), banderas | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Flushes a folder so that a name just given in it survives a power cut;
// a file system that cannot flush folders is not a failure of the file.
void SincronizarCarpeta(const QByteArray& carpeta) {
  const int fd = Abrir(carpeta, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

QByteArray Nativa(const QString& ruta) { return QFile::encodeName(ruta); }
}  // namespace

// The phrases start in lower case and lack a full stop because TextoFallaEscritura sets them after
// a colon and closes the sentence; "en ella" refers to the folder named there.
QString CausaDeError(int numero) {
  switch (numero) {
    case ENOSPC: return QStringLiteral("no hay espacio suficiente en el disco");
    case EDQUOT: return QStringLiteral("se superó la cuota de espacio en el disco");
    case EACCES:
    case EPERM: return QStringLiteral("no tiene permiso para escribir en ella");
    case EROFS: return QStringLiteral("el disco es de sólo lectura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("la carpeta no existe");
    case EEXIST: return QStringLiteral("ya existe un archivo con ese nombre");
    case ENAMETOOLONG: return QStringLiteral("el nombre del archivo es más largo de lo que admite el disco");
    case EIO: return QStringLiteral("error de lectura o escritura en el disco");
    default: return QStringLiteral("error del sistema de archivos (%1)").arg(numero);
  }
}

QString TextoFallaEscritura(const QString& ruta, int numero) {
  const QFileInfo fi(ruta);
  return QStringLiteral("No se puede escribir el archivo ") + fi.fileName() + QStringLiteral(" en la carpeta ") +
         QDir::toNativeSeparators(fi.absolutePath()) + QStringLiteral(": ") + CausaDeError(numero) + u'.';
}

void FijarFallaDeEscritura(FallaDeEscritura falla) { g_falla = falla; }

ArchivoEntero::ArchivoEntero(const QString& ruta) : ruta_(ruta) {
  const QFileInfo fi(ruta);
  // An unnamed file where the file system has them: a stop leaves nothing.
  fd_ = Abrir(Nativa(fi.absolutePath()), O_TMPFILE | O_WRONLY);
  if (fd_ >= 0) return;
  parcial_ = Nativa(fi.absoluteDir().filePath(QStringLiteral(".%1.%2.parcial").arg(fi.fileName()).arg(::getpid())));
  ::unlink(parcial_.constData());  // what an earlier run of this process left
  // O_EXCL makes the open fail if the name exists again after the unlink, rather than write into a
  // file this object did not create.
  fd_ = Abrir(parcial_, O_WRONLY | O_CREAT | O_EXCL);
  if (fd_ < 0) {
    // errno is copied before other calls can change it, and the name is cleared so that Descartar
    // does not unlink a file this object never made.
    const int numero = errno;
    parcial_.clear();
    Fallar(numero);
  }
}

ArchivoEntero::~ArchivoEntero() { Descartar(); }

bool ArchivoEntero::Fallar(int numero) {
  // A cause of 0 becomes EIO, since numero_ at 0 means no failure.
  if (numero_ == 0) numero_ = numero ? numero : EIO;
  Descartar();
  return false;
}

// May run repeatedly: after a successful Terminar both fields are already reset, so the destructor
// removes nothing.
void ArchivoEntero::Descartar() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!parcial_.isEmpty()) ::unlink(parcial_.constData());
  parcial_.clear();
}

// Writes at most 64 KiB per call: 150000 bytes are asked for as 65536, 65536 and 18928. A short
// write just moves p on, and the loop asks for the rest.
bool ArchivoEntero::Escribir(QByteArrayView bytes) {
  constexpr qsizetype kPieza = 64 * 1024;
  const char* p = bytes.data();
  qsizetype falta = bytes.size();
  while (falta > 0) {
    if (fd_ < 0) return false;
    const qsizetype pide = std::min(falta, kPieza);
    if (g_falla)
      if (const int n = g_falla(ruta_, escritos_, pide)) return Fallar(n);
    const ssize_t w = ::write(fd_, p, static_cast<size_t>(pide));
    if (w < 0) {
      if (errno == EINTR) continue;
      return Fallar(errno);
    }
    // Without this, a write that accepts nothing would repeat forever.
    if (w == 0) return Fallar(ENOSPC);
    p += w;
    falta -= w;
    escritos_ += w;
  }
  // Empty input reaches this line directly, and still reports an earlier failure through the
  // closed descriptor.
  return fd_ >= 0;
}

bool ArchivoEntero::Terminar(bool reemplazar) {
  if (fd_ < 0) return false;
  if (g_falla)
    if (const int n = g_falla(ruta_, escritos_, 0)) return Fallar(n);
  // The flush must precede the naming, or a power cut could leave the final name on incomplete
  // contents.
  if (::fsync(fd_) != 0) return Fallar(errno);
  const QByteArray destino = Nativa(ruta_);
  const QByteArray carpeta = Nativa(QFileInfo(ruta_).absolutePath());
  if (parcial_.isEmpty()) {
    // the unnamed file takes its name; linkat never replaces one
    const QByteArray propio = "/proc/self/fd/" + QByteArray::number(fd_);
    if (!reemplazar) {
      if (::linkat(AT_FDCWD, propio.constData(), AT_FDCWD, destino.constData(), AT_SYMLINK_FOLLOW) != 0)
        return Fallar(errno);
    } else {
      // Since linkat cannot replace, the file first takes a partial name, such as
      // ".a.xml.4321.parcial" for a.xml in process 4321, and the rename below then replaces the
      // target in one step.
      parcial_ = Nativa(QFileInfo(ruta_).absoluteDir().filePath(
          QStringLiteral(".%1.%2.parcial").arg(QFileInfo(ruta_).fileName()).arg(::getpid())));
      ::unlink(parcial_.constData());
      if (::linkat(AT_FDCWD, propio.constData(), AT_FDCWD, parcial_.constData(), AT_SYMLINK_FOLLOW) != 0) {
        const int numero = errno;
        parcial_.clear();
        return Fallar(numero);
      }
    }
  }
  if (::close(fd_) != 0) {
    // Reset before Fallar so that Descartar does not close the same number twice; it could by then
    // belong to another open file.
    fd_ = -1;
    return Fallar(errno);
  }
  fd_ = -1;
  if (!parcial_.isEmpty()) {
    if (reemplazar) {
      if (std::rename(parcial_.constData(), destino.constData()) != 0) return Fallar(errno);
    } else {
      // a hard link never replaces a name; where the file system has none
      // (FAT sticks), the name is looked at just before the rename
      if (::link(parcial_.constData(), destino.constData()) == 0) {
        ::unlink(parcial_.constData());
      } else if (errno == EEXIST) {
        return Fallar(EEXIST);
      } else {
        struct stat st;
        if (::lstat(destino.constData(), &st) == 0) return Fallar(EEXIST);
        if (std::rename(parcial_.constData(), destino.constData()) != 0) return Fallar(errno);
      }
    }
    parcial_.clear();
  }
  SincronizarCarpeta(carpeta);
  return true;
}

QString ArchivoEntero::Error() const { return numero_ ? TextoFallaEscritura(ruta_, numero_) : QString(); }

}  // namespace kvx::xml
