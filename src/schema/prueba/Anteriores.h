#pragma once
// The user databases that earlier releases created (tests/anteriores/, SQL
// text as the sqlite3 shell dumps it), for the tests that start from one:
// the upgrade's own and those of the windows that save into an upgraded file.

#include <QString>
#include <QStringList>

namespace kvx::schema::prueba {

// The files, oldest first.
const QStringList& ArchivosAnteriores();

// Writes the database of that file (a name of ArchivosAnteriores) at destino,
// replacing what is there. False, with the cause in error, when it cannot.
bool CargarAnterior(const QString& archivo, const QString& destino, QString* error = nullptr);

}  // namespace kvx::schema::prueba
