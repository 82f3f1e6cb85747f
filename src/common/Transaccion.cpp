#include "common/Transaccion.h"

#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"

namespace kvx {

// From level 1 the guard opens 2 and later closes down to 1.
Transaccion::Transaccion(db::CBaseDatos& base) : base_(base), nivel_(base.NivelTransaccion()) { base_.BeginTrans(); }

Transaccion::~Transaccion() {
  if (!abierta_) return;
  try {
    Deshacer();
  } catch (const std::exception&) {
    // A destructor cannot fail; the engine drops an unfinished transaction itself.
  }
}

void Transaccion::Confirmar() {
  // A refused commit leaves the guard open, so leaving the scope rolls back.
  while (base_.NivelTransaccion() > nivel_ + 1) base_.CommitTrans();
  if (base_.NivelTransaccion() > nivel_) base_.CommitTrans();
  abierta_ = false;
}

void Transaccion::Deshacer() {
  // Cleared first, so the destructor does not repeat a Rollback that threw.
  abierta_ = false;
  while (base_.NivelTransaccion() > nivel_) base_.Rollback();
}

QString TextoError(const db::ErrorJet& e) {
  if (!e.Description().isEmpty()) return e.Description();
  return QString::number(e.Number()) + " - " + QString::fromUtf8(e.what());
}

QString TextoError(const std::exception& e) {
  if (auto* jet = dynamic_cast<const db::ErrorJet*>(&e)) return TextoError(*jet);
  return QString::fromUtf8(e.what());
}

bool Proteger(const std::function<void()>& cuerpo) {
  try {
    cuerpo();
    return true;
  } catch (const Rechazo& r) {
    // Rechazo is itself a std::exception, so its handler must come first.
    if (!r.Aviso().isEmpty()) vgo_Mensaje().MostrarAviso(r.Aviso(), nullptr, 0);
  } catch (const std::exception& e) {
    vgo_Mensaje().MostrarError(TextoError(e), nullptr, 0);
  }
  return false;
}

bool EnTransaccion(const std::function<void()>& cuerpo, db::CBaseDatos* base) {
  db::CBaseDatos& b = base ? *base : *vgo_Base;
  return Proteger([&] { TodoONada(b, cuerpo); });
}

}  // namespace kvx
