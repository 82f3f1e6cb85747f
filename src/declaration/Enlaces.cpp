/*
 * Connects the navigator with the windows it opens and closes a procedure. Windows register an
 * opener under their name at start-up; names that the navigator or the closing would not open are
 * rejected, and later look-ups return the opener or an empty one. The rest chooses the key columns
 * and values for each scope, writes the final mark and leads back to the initial screen.
 */
#include "declaration/Enlaces.h"

#include <map>
#include <stdexcept>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "declaration/Interno.h"
#include "declaration/frmLista.h"
#include "parcels/Enlaces.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "procedure/Enlaces.h"
#include "procedure/frmVIL.h"
#include "transfer/InformeYNotas.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace kvx::declaration {

using namespace kvx::forms;

namespace {

// The map is created on the first call, so it exists whichever registration comes first.
std::map<QString, Abridor>& Secciones() {
  static std::map<QString, Abridor> m;
  return m;
}
std::map<QString, Marca>& Marcas() {
  static std::map<QString, Marca> m;
  return m;
}
std::map<QString, Abridor>& Pasos() {
  static std::map<QString, Abridor> m;
  return m;
}
// Must hold the same names that the closing passes when it opens a step: registration refuses
// others, and the listings follow this order.
const QStringList kPasos{"frmEsquemaGrafico", "frmCad", "frmCroquis", "frmCroquisRural"};

// Uses find, so asking for an unknown window adds no entry; the empty opener it answers tests as
// false.
Abridor Buscar(const std::map<QString, Abridor>& m, const QString& n) {
  auto it = m.find(n);
  return it == m.end() ? Abridor() : it->second;
}

// The final mark; a failure is rolled back and shown.
bool MarcarFinal(const char* valor) {
  return EnTransaccion([valor] {
    EscribirFila(Escritura::Actualizar, "Tramites", kColumnasTramite, ClaveDelTramite(), {{"tra_Final", QString(valor)}});
  });
}

}  // namespace

QStringList ColumnasDe(Ambito ambito) {
  switch (ambito) {
    case Ambito::Tramite:
      return kColumnasTramite;
    case Ambito::Principal:
      return kColumnasTramite + QStringList{QStringLiteral("Id_OrdPpal")};
    case Ambito::SegunLey:
      return vgb_Ley10472 ? kColumnasParcela : kColumnasTramite;
    case Ambito::Parcela:
      break;
  }
  return kColumnasParcela;
}

// The key is chosen by the number of columns so that values and columns match: a scope with just
// the procedure's columns ignores the parcel, while Principal, with one more, takes the parcel
// key.
QVariantList ClaveDe(Ambito ambito, long parcela) {
  return ColumnasDe(ambito).size() == kColumnasTramite.size() ? ClaveDelTramite() : ClaveDeLaParcela(parcela);
}

void RegistrarVentanaSeccion(const QString& ventana, Abridor abrir) {
  // A window the navigator never opens would compile, register and stay out
  // of reach: the start stops here, naming it.
  if (!interno::VentanasDelDespacho().contains(ventana))
    throw std::invalid_argument(
        QString::fromUtf8("Registro de ventanas: ninguna sección del navegador abre la ventana \"%1\"")
            .arg(ventana)
            .toStdString());
  // An empty opener withdraws the window instead of storing something that cannot be called.
  if (abrir) Secciones()[ventana] = std::move(abrir);
  else Secciones().erase(ventana);
}

// The name is checked by the other overload first, so a rejected window leaves no mark behind.
void RegistrarVentanaSeccion(const QString& ventana, Abridor abrir, Marca marca) {
  RegistrarVentanaSeccion(ventana, std::move(abrir));
  Marcas()[ventana] = std::move(marca);
}

// A mark without rows is treated like no mark. The pointer leads into the map, where registering
// the window again replaces the contents in place.
const Marca* MarcaDeSeccion(const QString& ventana) {
  auto it = Marcas().find(ventana);
  return it == Marcas().end() || it->second.filas.empty() ? nullptr : &it->second;
}

QStringList VentanasSeccion() { return interno::VentanasDelDespacho(); }

QStringList VentanasDelArbol() { return interno::VentanasDelArbol(); }

QStringList NodosDeVentana(const QString& ventana) { return interno::NodosDeVentana(ventana); }

QStringList VentanasRegistradas() {
  QStringList l;
  // Walks the dispatch list rather than the map, so the result keeps the navigator's order and not
  // the alphabetical one.
  for (const QString& n : interno::VentanasDelDespacho())
    if (Secciones().count(n)) l << n;
  return l;
}

void RegistrarPasoGrafico(const QString& ventana, Abridor abrir) {
  if (!kPasos.contains(ventana))
    throw std::invalid_argument(
        QString::fromUtf8("Registro de ventanas: el cierre del trámite no abre el paso gráfico \"%1\"")
            .arg(ventana)
            .toStdString());
  if (abrir) Pasos()[ventana] = std::move(abrir);
  else Pasos().erase(ventana);
}

QStringList PasosGraficos() {
  QStringList out;
  for (const QString& n : kPasos)
    if (Pasos().count(n)) out << n;
  return out;
}

QStringList PasosDelCierre() { return kPasos; }

Abridor AbridorSeccion(const QString& ventana) { return Buscar(Secciones(), ventana); }
Abridor AbridorPaso(const QString& ventana) { return Buscar(Pasos(), ventana); }

void MostrarLista() { Instancia<frmLista>().Show(vbModeless); }
void DescargarLista() { Descargar<frmLista>(); }

void VolverPantallaInicial() {
  // Looks for the window only if it is loaded, so none is created just to be closed. If the unload
  // is refused it is hidden, and the return goes on.
  if (frmLista* v = InstanciaSiCargada<frmLista>())
    if (!v->Unload()) v->Hide();
  parcels::DescargarControl();
  Descargar<procedure::frmVIL>();
  procedure::VolverALista();
}

// The mark comes first: if it cannot be written, nothing else is shown and the answer is false.
// After that the answer is true whatever the user chooses, since the choice only decides whether
// to leave the navigator.
bool FinalizarTramite() {
  if (!MarcarFinal("Si")) return false;
  // The package carries one technical report and one set of notes: where the
  // user typed them on several parcels, the parcels left out are named now,
  // while the navigator is still open to move the text.
  QString aviso;
  // A failure while preparing the notice is shown but does not undo the mark already written.
  try {
    aviso = transfer::AvisoInformeYNotas(*vgo_Base, vgd_Cuit, vgl_IdTramite);
  } catch (const db::ErrorJet& e) {
    vgo_Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  if (!aviso.isEmpty()) ServicioDialogos::Mensaje(nullptr, aviso, vbExclamation, QString(kvx::forms::textos::TituloAtencion));
  if (ServicioDialogos::Mensaje(nullptr, QString(kvx::textos::TramiteFinalizadoVuelve), vbYesNo,
                                "KVX") == vbYes)
    VolverPantallaInicial();
  return true;
}

bool DesfinalizarTramite() { return MarcarFinal("No"); }

// Hands the parcels code a pointer through which it can open the navigator.
void InstalarEnCadena() { parcels::Enlaces().mostrarLista = &MostrarLista; }

}  // namespace kvx::declaration

namespace kvx::registro {
void kvx_declaration() { declaration::InstalarEnCadena(); }
}  // namespace kvx::registro
