#pragma once
// What the readers and writers of this folder share: messages through the
// dialog service, the busy pointer, error texts, and the few common
// procedures (procedure delete, next number, CUIT check) they rely on.

#include <QString>
#include <QVariant>

#include <exception>
#include "platform/forms/Textos.h"

namespace kvx::db {
class CBaseDatos;
}

namespace kvx::exchange::detail {

// A message box through the dialog service (estilo: buttons + icon).
// An empty title gives the application's title.
int Mostrar(const QString& texto, int estilo, const QString& titulo = QString());

inline constexpr const char* kAtencion = kvx::forms::textos::TituloAtencion;
inline constexpr const char* kError = kvx::forms::textos::TituloError;
inline const QString kCR = QStringLiteral("\r");
inline const QString kCRCR = QStringLiteral("\r\r");

// The busy pointer while an import or export runs (only with a GUI application).
class CursorOcupado {
 public:
  CursorOcupado();
  ~CursorOcupado();
  void Restaurar();

 private:
  bool activo_ = false;
};

void ProcesarEventos();

// The engine's number of a failure (0 when it carries none) and its text.
int NumeroError(const std::exception& e);
QString Descripcion(const std::exception& e);

// A line of a refused file as a message shows it: control characters written
// as \xNN, and cut, with a note of what was left out, past a readable length.
QString LineaLegible(const QString& linea);

// True, after telling the user, when a file to import is larger than any
// procedure or survey could be (kTamanoMaximoImportacion); nothing is read.
bool DemasiadoGrande(const QString& archivo);

// Why a file could not be opened or written, in Spanish, from the system's
// error number taken right after the failure (errno) and the device's error.
QString TextoFallaArchivo(int numero, const QString& archivo);

// vgd_Cuit as its decimal digits.
QString CuitTexto();

// Null as the engine hands it (an invalid or null QVariant).
inline bool EsNulo(const QVariant& v) { return !v.isValid() || v.isNull(); }


}  // namespace kvx::exchange::detail
