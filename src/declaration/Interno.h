#pragma once
// Shared between the navigator's window and its registration table.

#include <QStringList>

namespace kvx::declaration::interno {
// Every window name the section dispatch table names, in table order.
QStringList VentanasDelDespacho();
}  // namespace kvx::declaration::interno
