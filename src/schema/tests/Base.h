#pragma once
// Databases the tests work on: a new user database made once per run by the
// creation chain, copied for each test that changes it.

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "platform/db/CBaseDatos.h"

// The folder of this run's files.
QString CarpetaPrueba();

// A new user database as the creation chain makes it (made once, read-only).
const QString& BaseNuevaModelo();

// A copy of the new database under a name of its own, opened.
std::unique_ptr<kvx::db::CBaseDatos> CopiaAbierta(const QString& nombre, QString* archivo = nullptr);

std::unique_ptr<kvx::db::CBaseDatos> Abrir(const QString& archivo);

// Runs statements in order; the test fails at the first one refused.
void Ejecutar(kvx::db::CBaseDatos& base, const QStringList& sentencias);

// One row in every local table of a database (two procedures in Tramites), every field given.
void UnaFilaEnCadaTabla(kvx::db::CBaseDatos& base);
