#pragma once
// The message reporter every window uses for its boxes. All its boxes go
// through ServicioDialogos, so tests answer them from a script.

#include <QString>
#include "platform/forms/Textos.h"

class QObject;
class QWidget;

namespace kvx::forms {

class CMensaje {
 public:
  static constexpr const char* kTituloError = kvx::forms::textos::TituloError;
  static constexpr const char* kTituloAviso = kvx::forms::textos::TituloAtencion;
  static constexpr const char* kTituloMensaje = "KVX";

  // Modal error box (critical icon, OK, "ERROR !!!"). When the owner is a
  // control, the focus goes back to it after the box closes.
  void MostrarError(const QString& texto, QObject* duenio = nullptr, int opcion = 0);
  // Modal notice (exclamation, OK, "Atención !!!"); same owner rule.
  void MostrarAviso(const QString& texto, QObject* duenio = nullptr, int opcion = 0);
  // Modal information box (information icon, OK, "KVX").
  void MostrarMensaje(const QString& texto, QObject* duenio = nullptr, int opcion = 0);
  // Yes/No question (question icon); -1 when the user answers Yes, 0 otherwise.
  // An empty title gives "Atención !!!".
  int Confirmar(const QString& texto, const QString& titulo = QString(), int opcion = 0);
};

}  // namespace kvx::forms
