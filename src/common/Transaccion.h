#pragma once
// One way to store a change all or nothing, for every save of the program.
//
//  - Transaccion: a guard. It opens a transaction of the base (a savepoint
//    when the caller already has one open); Confirmar() commits it, and
//    leaving the scope without Confirmar() rolls back what it opened, also
//    when the body left a nested transaction of its own open.
//  - TodoONada(base, cuerpo): the body in one guard; a failure rolls back and
//    goes on to the caller (imports, the package, tools without windows).
//  - EnTransaccion(cuerpo): the save of a window. A failure rolls back, is
//    shown once through CMensaje.MostrarError (a Rechazo as a notice) and
//    answered false, so the window keeps its editing mode and what was typed.
//
//   if (!EnTransaccion([&] { base.Ejecutar(...); base.Ejecutar(...); })) return false;

#include <QString>

#include <functional>
#include <stdexcept>

#include "platform/db/CBaseDatos.h"

namespace kvx {

class Transaccion {
 public:
  explicit Transaccion(db::CBaseDatos& base);
  ~Transaccion();
  Transaccion(const Transaccion&) = delete;
  Transaccion& operator=(const Transaccion&) = delete;

  // Commits what this guard opened (and any nested level left open inside it).
  void Confirmar();
  // Rolls back what this guard opened, now; nothing is left to do at the end.
  void Deshacer();
  bool Abierta() const { return abierta_; }

 private:
  db::CBaseDatos& base_;
  int nivel_;
  bool abierta_ = true;
};

template <class F>
void TodoONada(db::CBaseDatos& base, F&& cuerpo) {
  Transaccion t(base);
  cuerpo();
  t.Confirmar();
}

// Raised by a save body to stop with a notice of its own (a rule the user
// broke that is only known inside the save): the transaction is rolled back
// and the notice shown with MostrarAviso instead of an error. Without a
// notice the save stops silently: the body has already told the user.
class Rechazo : public std::runtime_error {
 public:
  Rechazo() : std::runtime_error("rechazo") {}
  explicit Rechazo(const QString& aviso) : std::runtime_error("rechazo"), aviso_(aviso) {}
  const QString& Aviso() const { return aviso_; }

 private:
  QString aviso_;
};

// Runs `cuerpo` outside any transaction of its own: a failure is shown once
// through CMensaje.MostrarError (a Rechazo as its notice, silent without one)
// and false answered. The guard of a window's handlers and reads.
bool Proteger(const std::function<void()>& cuerpo);

// Runs `cuerpo` inside one transaction of `base` (vgo_Base when null). When it
// fails (ErrorJet, Rechazo or any other exception) the transaction is rolled
// back, the failure shown once and false answered; nothing of the body stays
// stored. Nests inside a transaction the caller already opened.
bool EnTransaccion(const std::function<void()>& cuerpo, db::CBaseDatos* base = nullptr);

// The text a failed statement shows: its description, or "<number> - <message>"
// when the engine gave no description.
QString TextoError(const db::ErrorJet& e);
// The same for any exception: an ErrorJet as above, else its message.
QString TextoError(const std::exception& e);

}  // namespace kvx
