#pragma once
// What the layer's own writes of whole files share with the shell's placing
// of the compacted user database.

#include <QString>

namespace kvx::db {

// A file's bytes, or a folder's entries after a rename, a link or a removal,
// written to the disk (fsync); false when the system says no.
bool GuardarEnDisco(const QString& ruta);

}  // namespace kvx::db
