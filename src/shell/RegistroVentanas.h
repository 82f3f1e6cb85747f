#pragma once
// The wiring of every window library of the build (generated at configure
// time from the libraries that name themselves with kvx_ventanas()).

#include <QStringList>

namespace kvx::registro {

// Calls each window library's registration function, in layer order. Safe to
// call more than once: every registration replaces its own entry.
void RegistrarVentanas();
// The libraries it wires.
QStringList Bibliotecas();

}  // namespace kvx::registro
