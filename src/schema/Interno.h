#pragma once
// What the files of this folder share and nobody else needs.

#include <QString>
#include <QVariant>

#include "schema/Definiciones.h"
#include "schema/Esquema.h"

namespace kvx::schema::interno {

// The reporter to use: the one given, else the installed one, else the log.
void Reportar(const Reportero& reportar, const QString& texto);

// The error text of an engine failure, as the engine words it.
QString TextoDeError(const std::exception& e);

// Builds one table through the table-definition objects and appends it.
// Each engine operation is one unit of recovery: a failing one is reported
// through espacio and the next one runs.
void CrearTabla(CBaseDatos& base, const DefTabla& def, Espacio& espacio);

// The tables the start-up upgrade makes when a file lacks them: the fifteen
// later ones and those its steps make (by statement, or the staging table).
const QStringList& TablasQueHaceLaActualizacion();

// A number of the version row as the version check reads it: its text
// trimmed, a 16-bit number that is not negative; 0 with legible set to false
// for any other value (Null, a text that is no such number).
int NumeroDeLaVersion(const QVariant& valor, bool& legible);

}  // namespace kvx::schema::interno
