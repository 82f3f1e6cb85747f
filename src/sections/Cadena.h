#pragma once
// The step chain of the accession wizards, and the table through which other
// libraries plug their own chains into the accession form list.
//
// A chain is a run of modal step windows of which exactly one is up at a
// time. A step never shows the next step from inside its own handler (that
// would nest one modal loop per step walked and per Anterior pressed);
// instead it names what follows and gets out of the way:
//
//   void frmCaracteristicas::Siguiente() { Cadena::Seguir<frmReciclado>(*this); }        // hide me, show that
//   void frmCaracteristicas::Anterior()  { Cadena::Seguir<frmDDJJ>(*this); }
//   void frmInstComplem::Finalizar()     { ...; Cadena::Seguir<frmDDJJ>(*this, Salida::Descargar); }
//   void frmReciclado::Finalizar()       { ...; Cadena::Terminar(*this); }                // back to the list
//
// Cadena::Recorrer(first) shows `first` modally, and each time the step up
// hides or unloads itself shows the one it named, until a step names none.
// When Recorrer returns every window the chain showed is unloaded, so the
// next form opens on fresh captions, counters and layouts whatever road
// ended the chain. A step may still show a sub-step over itself with
// Cadena::SubPaso (the one place where the depth grows, by one).
//
// What the steps share besides: Proteger (the skeleton's guard, around every
// handler: a failing statement is shown through CMensaje.MostrarError and the
// window stays usable), Ofrecer (Siguiente or Finalizar offered by rewriting their
// tags) and EnTransaccion (the save helper of the section skeleton: one
// transaction per save, rolled back and reported on the first failure).
//
// The loop over the dated rows of a form (vgl_CantData, vgl_NroData) is
// decided by the steps with Cadena::FilaSiguiente, which says whether a row
// closed by a Finalizar is the last.
//
// Plugging a chain in: the forms 911, 912 and 915 live in another library.
// At start-up it registers one opener per form code:
//
//   sections::RegistrarFormulario("912", sections::AbridorDeCadena<frmDDJJsDatas>());
//
// and the accession form list runs that opener when the user picks the
// code (vgs_Formu already set; for "911" also vgo_Fila.ordinal = 1 and
// vgb_Cancelo = False). A code with no opener answers "Función no
// implementada aún".

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/forms/Ventana.h"
#include "sections/Seccion.h"

namespace kvx::sections {

// What happens to the step that hands over.
enum class Salida { Ocultar, Descargar };

class Cadena {
 public:
  using Fabrica = std::function<forms::Ventana&()>;

  // Runs a chain from `primero` until no step names a successor, then
  // unloads every window the chain showed. Called from outside a chain (the
  // accession form list, a registered opener). Inside a running chain it
  // does nothing but hand `primero` over as the next step.
  static void Recorrer(const Fabrica& primero);
  template <class W>
  static void Recorrer() { Recorrer(Fabrica([]() -> forms::Ventana& { return forms::Instancia<W>(); })); }

  // From a step's handler: `siguiente` is shown once `actual` is hidden (or
  // unloaded). Outside a chain the window is simply shown modally.
  static void Seguir(forms::Ventana& actual, const Fabrica& siguiente, Salida salida = Salida::Ocultar);
  template <class W>
  static void Seguir(forms::Ventana& actual, Salida salida = Salida::Ocultar) {
    Seguir(actual, Fabrica([]() -> forms::Ventana& { return forms::Instancia<W>(); }), salida);
  }
  // From a step's handler: the chain ends once `actual` is gone; the user is
  // back where the chain started.
  static void Terminar(forms::Ventana& actual, Salida salida = Salida::Descargar);

  // Shows `w` modally over the current step and returns when it has closed.
  static void SubPaso(forms::Ventana& w);

  // Loop over the dated rows: true when the row at vgl_NroData is the last of
  // the vgl_CantData rows; otherwise vgl_NroData moves on by one and the
  // answer is false.
  static bool FilaSiguiente();

  // True while a chain runs.
  static bool EnCurso();
  // Modal windows of the chain up right now: 1 while a step shows, 2 with a
  // sub-step over it, 0 outside a chain.
  static int Profundidad();
  // The deepest Profundidad() of the chain running now or run last.
  static int ProfundidadMaxima();
};

// Offers Finalizar (true) or Siguiente (false) on a step: rewrites the tags
// of cmdCerrar and cmdSiguiente, the one offered to kTagOfrecido (shown and
// enabled while browsing) and the other to kTagOculto (hidden). They take
// effect with the step's next mode.
void Ofrecer(forms::Ventana& paso, bool finalizar);
inline const QString kTagOfrecido = forms::TagAccion(">", {0});
inline const QString kTagOculto = forms::Oculto(kTagOfrecido);

// ---- the steps ---------------------------------------------------------------

// Every window a chain can show, registered by its step file under its name
// with the way to make it, so that what walks every window of the program
// finds the steps too.
void RegistrarPasoCadena(const QString& nombre, Cadena::Fabrica fabrica);
template <class W>
void RegistrarPasoCadena(const QString& nombre) {
  RegistrarPasoCadena(nombre, Cadena::Fabrica([]() -> forms::Ventana& { return forms::Instancia<W>(); }));
}
// The steps registered, by name, and how to make one (empty when unknown).
QStringList PasosCadena();
Cadena::Fabrica FabricaPaso(const QString& nombre);

// ---- the chains of other libraries --------------------------------------------

using AbridorFormulario = std::function<void()>;
// Registers the opener of a form code ("911", "912", "915"); an empty opener
// removes it.
void RegistrarFormulario(const QString& codigo, AbridorFormulario abrir);
// The opener registered for a code, empty when none.
AbridorFormulario AbridorDe(const QString& codigo);
// The codes the list routes to a registered opener rather than to frmDDJJ.
QStringList CodigosPropios();
// An opener that runs a chain starting at W.
template <class W>
AbridorFormulario AbridorDeCadena() {
  return [] { Cadena::Recorrer<W>(); };
}

}  // namespace kvx::sections
