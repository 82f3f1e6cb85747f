#pragma once

// The engine's messages that more than one place of the database layer raises
// (or that a layer above raises with the same number); each one is written here only.
// A window names the text; the words stand here once, so a box a procedure gives is
// changed in one place. scripts/textos-repetidos.py (test textos.CadaTextoUnaVez)
// fails when the same words are written as a literal in a second file.

namespace kvx::db::textos {

// parcels, platform/db
inline constexpr char NoHayNingunRegistroActivo[] = "No hay ningún registro activo.";

// platform/db
inline constexpr char ErrorDeConversion[] = "Error en la conversión de tipo de datos.";
inline constexpr char NoSeEjecutaUnaSeleccion[] = "No se puede ejecutar una consulta de selección.";
inline constexpr char ObjetoNoValido[] = "El objeto no es válido o no está establecido.";
inline constexpr char SoloLectura[] = "No se puede actualizar. La base de datos o el objeto es de sólo lectura.";

// platform/db, transfer
inline constexpr char ElementoNoEncontrado[] = "Elemento no encontrado en esta colección. (%1)";

}  // namespace kvx::db::textos
