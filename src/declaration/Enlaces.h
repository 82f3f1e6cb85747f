#pragma once
// How the declaration navigator meets the rest of the program.
//
// Section windows (owners, registry, measurements, accessions, horizontal
// property...) and the graphic step windows (plan scheme, CAD exchange,
// sketch) are built in libraries above this one. Each registers its window
// here by the window's name from its library's registration function
// (kvx::registro::<library>(), called at start-up):
//
//   kvx::declaration::RegistrarVentanaSeccion("frmListaTitulares",
//       [] { kvx::forms::Instancia<frmListaTitulares>().Show(kvx::forms::vbModal); });
//   kvx::declaration::RegistrarPasoGrafico("frmCroquis",
//       [] { kvx::forms::Instancia<frmCroquis>().Show(kvx::forms::vbModal); });
//
// The opener must show the window modally and return when it has closed.
// A section whose window is not registered answers "Función no implementada
// aún"; a graphic step that is not registered says the same and counts as
// cancelled (vgb_Cancelo True), so the procedure is not marked final.
//
// This library fills parcels::Enlaces().mostrarLista (the parcel
// identification's Siguiente) in InstalarEnCadena(), which the program's
// start-up calls through kvx::registro::RegistrarVentanas().

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace kvx::declaration {

using Abridor = std::function<void()>;

// ---- where a section's rows live, as its node's mark reads them ----------------

// The key a section's rows stand on, with the context's values for it.
enum class Ambito {
  Parcela,    // Cuit, Id_Tramite, Id_Ordinal: the navigator's current parcel
  Tramite,    // Cuit, Id_Tramite: the open procedure
  Principal,  // Cuit, Id_Tramite, Id_OrdPpal: the current parcel as the main one (the technical report)
  SegunLey,   // the current parcel under law 10.472, else the procedure (the accession forms)
};
// The key columns of a scope, and their values with `parcela` as the parcel
// (the navigator's current one, or the first sub-parcel a node's mark reads).
// The one reading of a scope: the marks and the sections' declared rows both
// take their key from here.
QStringList ColumnasDe(Ambito ambito);
QVariantList ClaveDe(Ambito ambito, long parcela);
// Rows of one table on that key, meeting a further condition ("res_EsNota=True").
// With `nodo`, they mark only the node of that key (a window two nodes open).
struct FilasMarca {
  QString tabla;
  Ambito ambito;
  QString condicion = QString();
  QString nodo = QString();
};
// A node is "lleno" when each of the rows has one stored (any of them, with
// `alguna`), "vacio" when not. A section whose data load only on the first
// sub-parcel (its dispatch's guard) marks that sub-parcel's rows.
struct Marca {
  std::vector<FilasMarca> filas;
  bool alguna = false;
};

// Section windows by name: "frmListaTitulares", "frmListaUbicacion",
// "frmListaDesBien", "frmListaInscDominio", "frmListaPlanoAnteced",
// "frmListaAntecedentes", "frmListaInformeTecnico", "frmListaDatosProf",
// "frmListaDescCatastral", "frmListaParcelaDominial", "frmListaDiscrepancia",
// "frmListaNotas" (nodes nota and restr-op; it reads vgb_EsNota),
// "frmListaNotasTilde", "frmListaAtributos", "frmListaDatosCompl",
// "frmListaPlanoObra", "frmListaFechaMensura", "frmListaInfraestructura",
// "frmListaNotasProfes", "frmListaObserva", "frmListaSupTierra",
// "frmListaAccesiones", "frmFormulario908", "frmFormulario918",
// "frmPlanillaUF", "frmPlanillaUC", "frmPlanillaSC", "frmListaDescPH",
// "frmListaDesigBienPH", "frmListaInscDomPH", "frmListaPlanoAntePH",
// "frmListaNotasPH". An empty opener removes the entry. A name the dispatch
// does not know throws std::invalid_argument naming it: the program's start
// stops there, so a window no section opens never passes for registered.
// `marca` is where the window keeps its rows, which its node's mark reads; it
// stays when the opener alone is replaced or removed (the two-argument form).
void RegistrarVentanaSeccion(const QString& ventana, Abridor abrir, Marca marca);
void RegistrarVentanaSeccion(const QString& ventana, Abridor abrir);
// The rows the window's registration published, nullptr when none.
const Marca* MarcaDeSeccion(const QString& ventana);
// The names the dispatch knows, registered or not, in table order (for the
// section libraries' tests and the registration test).
QStringList VentanasSeccion();
// The names the dispatch knows that a node of the navigator's tree opens (the
// dispatch also knows "frmListaRegistracion", whose key no node carries).
QStringList VentanasDelArbol();
// The section windows registered, in table order.
QStringList VentanasRegistradas();
// The keys of the tree's nodes that open the window, in table order (empty
// for a window no node opens).
QStringList NodosDeVentana(const QString& ventana);

// Graphic steps by name: "frmEsquemaGrafico", "frmCad", "frmCroquis",
// "frmCroquisRural". Any other name throws std::invalid_argument naming it.
void RegistrarPasoGrafico(const QString& ventana, Abridor abrir);
// The graphic steps registered, in table order.
QStringList PasosGraficos();
// Every graphic step the closing opens by name, registered or not.
QStringList PasosDelCierre();

// The registered opener, empty when none.
Abridor AbridorSeccion(const QString& ventana);
Abridor AbridorPaso(const QString& ventana);

// Shows frmLista modeless (its load runs afresh when it was unloaded).
void MostrarLista();
// Unloads frmLista when loaded.
void DescargarLista();
// The return to the procedure list (the navigator's Cancelar): unloads
// frmLista, frmControl and frmVIL (frmControlPH stays loaded and hidden) and
// shows the list on the open procedure. The sketch windows call it when they
// finish a procedure themselves.
void VolverPantallaInicial();
// The finishing sequence: tra_Final 'Si' in one transaction, then, where the
// technical report or the professional's notes were typed on several parcels,
// the box naming the one the package sends and those it does not
// (transfer/InformeYNotas.h), then the
// question "Trámite Finalizado - Vuelve a la Pantalla Inicial ?"; Yes runs
// VolverPantallaInicial. Answers false when the statement failed (the error
// was shown and the procedure left as it was).
bool FinalizarTramite();
// tra_Final back to 'No' in one transaction, with no question.
bool DesfinalizarTramite();

// Fills parcels::Enlaces().mostrarLista.
void InstalarEnCadena();

}  // namespace kvx::declaration
