#include "audit/ArchivoLateral.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/xml/Escritura.h"

namespace kvx::audit {

ArchivoLateral::ArchivoLateral(const QString& ruta, Cierre cierre) : ruta_(ruta), cierre_(std::move(cierre)) {
  const QByteArray nombre = QFile::encodeName(ruta);
  do fd_ = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    numero_ = errno;
    return;
  }
  // The folder's free space once the file is emptied; a folder that cannot
  // say it is taken as roomy, the cap still holds.
  qint64 libre = kTope;
  struct statvfs s {};
  if (::statvfs(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), &s) == 0)
    libre = qint64(s.f_bavail) * qint64(s.f_frsize);
  lugar_ = std::clamp(std::min(kTope, libre - kReserva) - kLugarCierre, qint64(0), kTope - kLugarCierre);
}

ArchivoLateral::~ArchivoLateral() { Cerrar(); }

QString ArchivoLateral::Causa() const { return numero_ ? xml::CausaDeError(numero_) : QString(); }

void ArchivoLateral::Agregar(QByteArrayView mensajes, qint64 cuantos) {
  if (fd_ < 0 || omitidos_ > 0 || mensajes.size() > lugar_) {
    omitidos_ += cuantos;
    return;
  }
  if (!Escribir(mensajes)) {
    omitidos_ += cuantos;
    return;
  }
  lugar_ -= mensajes.size();
  guardados_ += cuantos;
}

void ArchivoLateral::Cerrar() {
  if (fd_ < 0) return;
  if (omitidos_ > 0 && cierre_) {
    const QByteArray c = cierre_(guardados_, omitidos_).left(kLugarCierre);
    if (!Escribir(c)) return;
  }
  // A file system that writes at the close (a network share) reports there.
  if (::close(fd_) != 0 && errno != EINTR) numero_ = errno;
  fd_ = -1;
}

bool ArchivoLateral::Escribir(QByteArrayView bytes) {
  const char* p = bytes.data();
  qsizetype falta = bytes.size();
  while (falta > 0) {
    const ssize_t w = ::write(fd_, p, size_t(falta));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      Fallar(w < 0 ? errno : ENOSPC);
      return false;
    }
    p += w;
    falta -= w;
  }
  escritos_ += bytes.size();
  return true;
}

// The file keeps its whole messages only, and takes nothing more.
void ArchivoLateral::Fallar(int numero) {
  numero_ = numero;
  if (::ftruncate(fd_, escritos_) != 0) {
    // what is left of the last message stays; the count still says how many are whole
  }
  ::close(fd_);
  fd_ = -1;
}

}  // namespace kvx::audit
