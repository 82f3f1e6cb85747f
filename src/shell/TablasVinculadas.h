#pragma once
// The tables the start-up links into the user database at every run: 39
// catalog tables of Sistema.mdb and the 16 dBase III exchange files of the Cad
// folder, each under its own name.

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/db/CBaseDatos.h"

namespace kvx::shell {

const QStringList& TablasCatalogo();  // the 39 catalog tables
const QStringList& TablasCad();       // the 16 dBase tables
// The shipped layout of one Cad table (empty for a name it does not hold).
std::vector<db::CBaseDatos::CampoDbfDiseno> DisenoCad(const QString& tabla);

// Links every table of both lists into base. A link left by an earlier run
// that names the same file and answers is kept; any other is made again, so a
// moved catalog or Cad folder is followed. A table that cannot
// be linked is reported and the next one goes on. Answers how many were linked.
int VincularTablas(db::CBaseDatos& base, const QString& archivoSistema, const QString& carpetaCad,
                   const std::function<void(const QString&)>& reportar);

}  // namespace kvx::shell
