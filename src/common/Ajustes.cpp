/*
 * Reads program names from the user's settings file and turns them into executable paths, with
 * ProgramaAjustado chaining the other two functions.
 */
#include "common/Ajustes.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace kvx {

QSettings Ajustes() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KVX"), QStringLiteral("KVX"));
}

QString ResolverPrograma(const QString& programa) {
  if (programa.isEmpty()) return QString();
  if (programa.contains(u'/')) {
    const QFileInfo info(programa);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(programa);
}

// A missing key gives an empty text, which ResolverPrograma answers with "".
QString ProgramaAjustado(const QString& clave) { return ResolverPrograma(Ajustes().value(clave).toString()); }

}  // namespace kvx
