#pragma once

// The engine's messages that more than one place of the database layer raises
// (or that a layer above raises with the same number); each one is written here only.
// A window names the text; the words stand here once, so a box a procedure gives is
// changed in one place. scripts/textos-repetidos.py (test textos.CadaTextoUnaVez)
// fails when the same words are written as a literal a second time, in another file
// or in the same one.

namespace kvx::db::textos {

// parcels, platform/db, schema
inline constexpr char NoHayNingunRegistroActivo[] = "No hay ningún registro activo.";

// platform/db
inline constexpr char ArchivoNoEncontrado[] = "No se encuentra el archivo '%1'.";
inline constexpr char ArgumentoNoValido[] = "Argumento no válido.";
inline constexpr char ClaveNula[] = "El índice o la clave principal no puede contener un valor Null.";
inline constexpr char Desbordamiento[] = "Desbordamiento.";
inline constexpr char DesbordamientoNumerico[] = "Desbordamiento numérico.";
inline constexpr char DivisionPorCero[] = "División por cero.";
inline constexpr char ErrorDeConversion[] = "Error en la conversión de tipo de datos.";
inline constexpr char IsamNoInstalable[] = "No se encontró un ISAM instalable. (%1)";
inline constexpr char LlamadaNoValida[] = "Llamada a procedimiento o argumento no válido.";
inline constexpr char NoSeEjecutaUnaSeleccion[] = "No se puede ejecutar una consulta de selección.";
inline constexpr char NoSePuedeAbrir[] = "No se puede abrir '%1'";
inline constexpr char NoSePuedeEscribirEn[] = "No se puede escribir en '%1'.";
inline constexpr char NoSePuedeEscribirLaCopia[] = "No se puede escribir la copia de '%1'.";
inline constexpr char ObjetoNoEncontrado[] = "No se encuentra el objeto '%1'.";
inline constexpr char ObjetoNoValido[] = "El objeto no es válido o no está establecido.";
inline constexpr char ObjetoYaExiste[] = "El objeto '%1' ya existe.";
inline constexpr char ReglaDeValidacion[] = "Los valores de una regla de validación impiden la operación: %1";
inline constexpr char SoloLectura[] = "No se puede actualizar. La base de datos o el objeto es de sólo lectura.";
inline constexpr char TablaDeEntradaNoEncontrada[] = "No se encuentra la tabla o consulta de entrada '%1'.";
inline constexpr char TransaccionNoEmpezada[] = "Ha intentado confirmar o deshacer una transacción sin haber empezado ninguna.";
inline constexpr char UsoNoValidoDeNull[] = "Uso no válido de Null.";

// platform/db: a linked dBase file that another program holds or changed; the
// module raises each with its number (3218 held, 3197 changed:
// LecturaSostenida.h) beside the text, never found from these words.
inline constexpr char OtroProgramaEstaCambiandoElArchivo[] =
    "Otro programa está cambiando el archivo %1 y no lo liberó en %2 segundos: este cambio no se guardó y el del otro "
    "programa se conserva. Repita la operación.";
inline constexpr char OtroProgramaCambioElArchivo[] =
    "Otro programa cambió el archivo %1 mientras se guardaba este cambio: este cambio no se guardó y el del otro "
    "programa se conserva. Repita la operación.";
inline constexpr char OtroProgramaEscribioSinCerrojo[] =
    "Otro programa cambió el archivo %1 durante la operación, sin esperar su bloqueo: el archivo ya no guarda todo lo "
    "que la operación escribió en él. Repita la operación.";

// platform/db, transfer
inline constexpr char ElementoNoEncontrado[] = "Elemento no encontrado en esta colección. (%1)";

}  // namespace kvx::db::textos
