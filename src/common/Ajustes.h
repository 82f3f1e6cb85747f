#pragma once
// The program's settings file (KVX.ini among the user's settings, beside the
// desktop's others) and the programs it names. Qt Core only: the file is
// the user's, written by hand or by another tool, and its fuzz target reads
// it through this same code.

#include <QSettings>
#include <QString>

namespace kvx {

// The settings file, opened as the program reads it.
QSettings Ajustes();

// A program name or path as an executable path; "" when there is none (a
// path must name an executable file; a bare name is looked for in PATH).
QString ResolverPrograma(const QString& programa);

// The program the setting `clave` names ("Programas/dwg",
// "Programas/calculadora"), resolved; "" when it names none that runs.
QString ProgramaAjustado(const QString& clave);

}  // namespace kvx
