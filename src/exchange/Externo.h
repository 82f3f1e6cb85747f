#pragma once
// The tables a sibling-application file may fill: the name in the line, the
// table that receives the row and the columns its values fill, in order
// (Cuit and Id_Tramite come first and are supplied by the import).

#include <QString>

#include <vector>

namespace kvx::exchange::detail {

struct TablaExterna {
  const char* nombre;
  const char* tabla;
  std::vector<const char*> columnas;
};

const std::vector<TablaExterna>& TablasExternas();
// Compared exactly, case included; nullptr when the name is not accepted.
const TablaExterna* BuscarTablaExterna(const QString& nombre);

}  // namespace kvx::exchange::detail
