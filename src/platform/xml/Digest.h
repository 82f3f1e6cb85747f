#pragma once
// The MD5 digest of a file's bytes, the one form every part of the program
// stores, compares and puts into file names: 32 upper-case hexadecimal digits.

#include <QByteArray>
#include <QString>

namespace kvx::xml {

// Digest of a byte string: 32 upper-case hexadecimal digits.
QString DigestoMd5(const QByteArray& contenido);

// Digest of the whole content of the file at ruta. A missing or unreadable
// file is a failure: the answer is empty and *error (when given) gets the
// reason. No file is ever created by asking.
QString DigestoMd5Archivo(const QString& ruta, QString* error = nullptr);

// True when two digests name the same content (letter case ignored, blanks
// around them ignored), so digests written by other tools compare too.
bool MismoDigesto(const QString& a, const QString& b);

}  // namespace kvx::xml
