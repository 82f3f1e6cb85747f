#include "platform/xml/Digest.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kNoSePuedeLeerElArchivo[] = "No se puede leer el archivo %1: %2";

}  // namespace

namespace kvx::xml {

QString DigestoMd5(const QByteArray& contenido) {
  return QString::fromLatin1(
      QCryptographicHash::hash(contenido, QCryptographicHash::Md5).toHex().toUpper());
}

QString DigestoMd5Archivo(const QString& ruta, QString* error) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QString::fromUtf8(kNoSePuedeLeerElArchivo).arg(ruta, f.errorString());
    return {};
  }
  QCryptographicHash h(QCryptographicHash::Md5);
  if (!h.addData(&f)) {
    if (error) *error = QString::fromUtf8(kNoSePuedeLeerElArchivo).arg(ruta, f.errorString());
    return {};
  }
  return QString::fromLatin1(h.result().toHex().toUpper());
}

bool MismoDigesto(const QString& a, const QString& b) {
  const QString x = a.trimmed(), y = b.trimmed();
  return !x.isEmpty() && x.compare(y, Qt::CaseInsensitive) == 0;
}

}  // namespace kvx::xml
