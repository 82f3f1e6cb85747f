/*
 * Turns the report engine's numeric answer codes into the Spanish messages shown to users.
 * Everything is one lookup: TextoError builds a table on its first call, keeps it for the life of
 * the program and answers from it afterwards. The texts are fixed, with nothing filled in at run
 * time, and codes with the same message share one text.
 */
#include "platform/report/Errores.h"

#include <QHash>

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDllDaniada[] = "La DLL de la base de datos está dañada.";

}  // namespace

namespace kvx::report {

// Has no failure path: 20504 answers the text about a report that does not exist, while
// kReporteBien (0) or a number outside the table answers an empty string, so callers can pass any
// code unchecked. The table holds more codes than CodigoReporte names, 20502 and 20527 among them.
QString TextoError(int codigo) {
  // Comes before the table because the table's initializer copies it. Both are local statics,
  // which C++ initializes once even when several threads make the first call together.
  static const QString interno = QStringLiteral("Error interno.");
  // Keyed by code, so the order of entries does not matter and 20534 can stand beside 20532, whose
  // text it shares. Each code should appear once, since a lookup answers a single text.
  // kDllDaniada goes through fromUtf8 because QStringLiteral takes a literal, not a named
  // constant.
  static const QHash<int, QString> textos = {
      {20500, QStringLiteral("No hay memoria disponible para completar la llamada.")},
      {20501, interno}, {20503, interno}, {20508, interno}, {20511, interno},
      {20512, interno}, {20517, interno}, {20538, interno}, {20999, interno},
      {20502, QStringLiteral("Ha especificado un controlador de ventana no válido o ha especificado un formulario MDI como primario de la ventana de impresión.")},
      {20504, QStringLiteral("Ha especificado un informe que no existe.")},
      {20505, QStringLiteral("La propiedad Destination debe tener el valor 0, 1 ó 2. Ha especificado un valor de destino diferente.")},
      {20506, QStringLiteral("Ha intentado establecer un nombre de archivo Nth, y éste se encuentra fuera de rango:     0< =  archivoN < N archivos.")},
      {20507, QStringLiteral("El archivo especificado es incorrecto.")},
      {20509, QStringLiteral("Ha especificado un campo de la base de datos no válido como campo de ordenación. El programa no puede agregar el campo de ordenación especificado.")},
      {20510, QStringLiteral("El nombre del fórmula especificado no es válido o no existe.")},
      {20513, QStringLiteral("No se encuentra el controlador de impresora que ha especificado.")},
      {20514, QStringLiteral("El nombre especificado para la impresión a archivo ya existe. Debe eliminar el archivo e imprimir otra vez o especificar otro diferente.")},
      {20515, QStringLiteral("Hay un error en el texto reemplazado en la fórmula. Revise la sintaxis y repítala.")},
      {20520, QStringLiteral("Está intentando iniciar un trabajo de impresión que ya está iniciado. Esto puede suceder si el usuario comienza una impresión e intenta iniciar otra antes de que la actual haya terminado.")},
      {20521, QStringLiteral("El campo de resumen especificado como campo de orden de grupo no es válido o no existe.")},
      {20522, QStringLiteral("No quedan recursos del sistema en Windows para procesar la función.")},
      {20524, QStringLiteral("Ha intentado iniciar una impresión mientras Crystal Reports está imprimiendo otro trabajo.")},
      {20525, QStringLiteral("Error al intentar abrir el informe.")},
      {20526, QStringLiteral("No ha especificado una impresora predeterminada. Especifique una a través del Panel de control de Windows.")},
      {20527, QStringLiteral("Ha ocurrido un problema al conectarse con el servidor SQL.")},
      {20529, QStringLiteral("Cuando se imprime a archivo o al ordenar, el programa requiere más espacio libre en disco.")},
      {20530, QStringLiteral("Al intentar imprimir a archivo, el programa ha encontrado un problema además del disco lleno.")},
      {20531, QStringLiteral("La contraseña especificada es incorrecta.")},
      {20532, QString::fromUtf8(kDllDaniada)},
      {20534, QString::fromUtf8(kDllDaniada)},
      {20533, QStringLiteral("Algo ha ido mal con la base de datos que ha especificado. Necesita verificarla con el comando Base de datos|Verificar.")},
      {20535, QStringLiteral("Ha intentado conectarse utilizando parámetros de sesión incompletos o incorrectos.")},
      {20536, QStringLiteral("Ha intentado conectarse utilizando parámetros de inicio de sesión incompletos o incorrectos.")},
      {20537, QStringLiteral("La tabla especificada no se encuentra.")},
  };
  // A missing key gives a default-built, empty QString.
  return textos.value(codigo);
}

}  // namespace kvx::report
