/*
 * Runs a wizard's step windows one after another from a single loop. The loop takes the pending
 * factory, makes its window and shows it modally; the step's handler leaves a successor in the
 * shared state and closes its window, so the modal call returns and the loop turns again. All of
 * it hangs on one static state, so one chain runs at a time. Two further static tables map form
 * codes to openers and step names to factories.
 */
#include "sections/Cadena.h"

#include <QMap>
#include <QPointer>

#include <algorithm>
#include <vector>

#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"

namespace kvx::sections {

using forms::Ventana;

namespace {

struct Estado {
  bool enCurso = false;
  Cadena::Fabrica proximo;
  std::vector<QPointer<Ventana>> mostradas;
  int profundidad = 0;
  int maxima = 0;
};

Estado& E() {
  static Estado e;
  return e;
}

QMap<QString, AbridorFormulario>& Abridores() {
  static QMap<QString, AbridorFormulario> m;
  return m;
}

QMap<QString, Cadena::Fabrica>& Pasos() {
  static QMap<QString, Cadena::Fabrica> m;
  return m;
}

// Keeps a window once however often the user walks back to it. The QPointer turns null if the
// window is destroyed meanwhile.
void Anotar(Ventana& w) {
  auto& v = E().mostradas;
  if (std::none_of(v.begin(), v.end(), [&](const QPointer<Ventana>& p) { return p == &w; })) v.emplace_back(&w);
}

void Mostrar(Ventana& w) {
  Estado& e = E();
  ++e.profundidad;
  e.maxima = std::max(e.maxima, e.profundidad);
  w.Show(forms::vbModal);
  --e.profundidad;
}

void Salir(Ventana& actual, Salida salida) {
  if (salida == Salida::Descargar) actual.Unload();
  else actual.Hide();
}

}  // namespace

void Cadena::Recorrer(const Fabrica& primero) {
  Estado& e = E();
  if (e.enCurso) {
    e.proximo = primero;
    return;
  }
  e.enCurso = true;
  e.mostradas.clear();
  e.profundidad = 0;
  e.maxima = 0;
  e.proximo = primero;
  while (e.proximo) {
    // Emptied before the window shows, so a step closed without naming a successor ends the chain.
    Fabrica f = std::move(e.proximo);
    e.proximo = nullptr;
    Ventana* w = nullptr;
    // If the factory throws, w stays null and the chain stops at the clean-up below.
    Proteger([&] { w = &f(); });
    if (!w) break;
    Anotar(*w);
    Mostrar(*w);
  }
  // Whatever road ended the chain, none of its windows outlives it: the next
  // form loads them afresh (captions, counters, grid layouts).
  auto mostradas = std::move(e.mostradas);
  e.mostradas.clear();
  for (auto it = mostradas.rbegin(); it != mostradas.rend(); ++it)
    if (*it) (*it)->Unload();
  e.enCurso = false;
}

void Cadena::Seguir(Ventana& actual, const Fabrica& siguiente, Salida salida) {
  if (!E().enCurso) {
    Salir(actual, salida);
    Recorrer(siguiente);
    return;
  }
  // Named before the window goes, so the loop finds it when the modal call returns.
  E().proximo = siguiente;
  Salir(actual, salida);
}

void Cadena::Terminar(Ventana& actual, Salida salida) {
  E().proximo = nullptr;
  Salir(actual, salida);
}

void Cadena::SubPaso(Ventana& w) {
  if (E().enCurso) Anotar(w);
  Mostrar(w);
}

bool Cadena::FilaSiguiente() {
  // With vgl_CantData 3 and vgl_NroData 1, 3 <= 2 fails: vgl_NroData becomes 2 and the answer is
  // false. The next call finds 3 <= 3 and answers true. No rows also counts as the last.
  if (vgl_CantData <= vgl_NroData + 1) return true;
  ++vgl_NroData;
  return false;
}

bool Cadena::EnCurso() { return E().enCurso; }
int Cadena::Profundidad() { return E().profundidad; }
int Cadena::ProfundidadMaxima() { return E().maxima; }

void Ofrecer(Ventana& paso, bool finalizar) {
  if (QWidget* c = paso.Buscar("cmdCerrar")) forms::SetTag(c, finalizar ? kTagOfrecido : kTagOculto);
  if (QWidget* s = paso.Buscar("cmdSiguiente"))
    forms::SetTag(s, finalizar ? kTagOculto : kTagOfrecido);
}

void RegistrarFormulario(const QString& codigo, AbridorFormulario abrir) {
  if (abrir) Abridores().insert(codigo, std::move(abrir));
  else Abridores().remove(codigo);
}

AbridorFormulario AbridorDe(const QString& codigo) { return Abridores().value(codigo); }

void RegistrarPasoCadena(const QString& nombre, Cadena::Fabrica fabrica) { Pasos().insert(nombre, std::move(fabrica)); }

QStringList PasosCadena() { return Pasos().keys(); }

Cadena::Fabrica FabricaPaso(const QString& nombre) { return Pasos().value(nombre); }

QStringList CodigosPropios() { return {"911", "912", "915"}; }

}  // namespace kvx::sections
