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

EspacioCarpeta::EspacioCarpeta(const QString& carpeta) : carpeta_(QFile::encodeName(carpeta)) {}

void EspacioCarpeta::Registrar(qint64 lugarCierre) {
  apartado_ += lugarCierre;
  ++archivos_;
  concedido_ = 0;  // read again at the next write, with this file's room kept apart
}

bool EspacioCarpeta::Tomar(qint64 bytes) {
  if (bytes <= concedido_) {
    concedido_ -= bytes;
    return true;
  }
  // The disk is read again: what every file (and anything else) wrote since
  // the last look is gone from it. A folder that cannot say is taken as
  // roomy; each file's cap still holds.
  struct statvfs s {};
  if (::statvfs(carpeta_.constData(), &s) != 0) {
    concedido_ = std::max(kLote, bytes);
  } else {
    // each file's last block of the disk may hold less than a block's bytes
    const qint64 bloque = qint64(std::max<unsigned long>(s.f_frsize, 1));
    const qint64 libre = qint64(s.f_bavail) * bloque - ArchivoLateral::kReserva - apartado_ - archivos_ * bloque;
    concedido_ = std::min(libre, std::max(kLote, bytes));
  }
  if (bytes > concedido_) return false;
  concedido_ -= bytes;
  return true;
}

ArchivoLateral::ArchivoLateral(const QString& ruta, Cierre cierre, std::shared_ptr<EspacioCarpeta> espacio)
    : ruta_(ruta), cierre_(std::move(cierre)), espacio_(std::move(espacio)) {
  const QByteArray nombre = QFile::encodeName(ruta);
  do fd_ = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    numero_ = errno;
    return;
  }
  if (!espacio_) espacio_ = std::make_shared<EspacioCarpeta>(QFileInfo(ruta).absolutePath());
  espacio_->Registrar(kLugarCierre);
  lugar_ = kTope - kLugarCierre;
}

ArchivoLateral::~ArchivoLateral() { Cerrar(); }

QString ArchivoLateral::Causa() const { return numero_ ? xml::CausaDeError(numero_) : QString(); }

void ArchivoLateral::Agregar(QByteArrayView mensajes, qint64 cuantos) {
  if (fd_ < 0 || omitidos_ > 0 || mensajes.size() > lugar_ || !espacio_->Tomar(mensajes.size())) {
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
