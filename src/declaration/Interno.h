#pragma once
// Shared between the navigator's window and its registration table.

#include <QStringList>

namespace kvx::declaration::interno {
// Every window name the section dispatch table names, in table order.
QStringList VentanasDelDespacho();
// The windows of the dispatch that a node of the tree opens, in table order.
QStringList VentanasDelArbol();
// The keys of the tree's nodes that open `ventana`, in table order.
QStringList NodosDeVentana(const QString& ventana);
}  // namespace kvx::declaration::interno
