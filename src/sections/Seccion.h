#pragma once
// The skeleton every section window of the declaration stands on.
//
// A section window is a FrmMantenimiento declared as data; what this file
// adds is what all of them share, so that a window's own code is its rules:
//
//  - registration with the navigator: RegistrarSeccion<frmX>("frmX") from the
//    folder's registration function (kvx::registro::kvx_sections_<folder>()),
//    its node's mark read from the window's declared rows (frmX::LasFilas(),
//    or frmX::LaMarca() where the node reads several row sets);
//  - the parcel context: the open procedure and the navigator's current
//    parcel, read afresh at every query (ClaveDelTramite, ClaveParcela);
//  - ordinals: the largest stored + 1, else 1 (ProximoOrdinal);
//  - one save helper, EnTransaccion: the whole save runs in one transaction;
//    the first failing statement is rolled back, shown once through
//    CMensaje.MostrarError and answered false, so the window keeps its
//    editing mode and what the user typed;
//  - one error guard, Proteger: a handler's database error is shown once and
//    the window stays as it is;
//  - one update-or-insert, EscribirFila, for the rows a section keeps one of;
//  - VentanaSeccion: load and activation as every section does them (the
//    caption of the open procedure where a window asks for it), the accept as
//    an ordered list of checks followed by the save through that helper and
//    the return to the saved row, the delete question, the boxes titled
//    "Atención !!!";
//  - VentanaUnaFila: the one-row sections, declared by where their row lives;
//    "Alt" is offered only while the row is missing (OfrecerAlta).
//
// A one-value section is its declaration alone (measurements/frmListaObserva.cpp,
// on the one-row base of measurements/NotasUnaFila.h, overrides nothing):
//
//   class frmListaObserva : public VentanaValor {
//    public:
//     frmListaObserva() : VentanaValor({.nombre = "frmListaObserva", .tabla = "NotasProfes", .control = "txtNota",
//                                           .porParcela = true}) {
//       Declarar({...});  SetNombres("dtaNotas", "fraNota");  FiltroApostrofe::En({Buscar("txtNota")});
//     }
//   };
//   void Registrar_frmListaObserva() { RegistrarSeccion<frmListaObserva>("frmListaObserva"); }
//
// and the registrar is one line of the folder's table (measurements/Registro.cpp).
// A one-row section declares its button column and writes its declared
// columns through the skeleton (registry/frmListaDatosProf.cpp):
//
//   class frmListaDatosProf : public sections::VentanaUnaFila {
//     frmListaDatosProf() : VentanaUnaFila(FilaDelTramite("DatosProfesional", "...")) {
//       Declarar(std::vector<DeclControl>{...entries bound by DataField...} +
//                Botones({6420}, {{Boton::Alta, "Alt", 120}, ...}));
//     }
//     // Only what the row gets beside its declared columns.
//     void Guardar() override { EscribirDeclarada({{"pro_Cuit", ...}}); }
//   };
//
// A list section adds its rules (registry/frmListaAntecedentes.cpp):
//
//   std::vector<Chequeo> Chequeos() override { return {Requeridos("fraDatos")}; }
//   bool Validar() override { ... the pair typed not among the stored rows ... }
//   static DondeFilas LasFilas() { return Lista({.tabla = "Origenes", ...}); }  // read, numbered, written, deleted, marked
//   void Guardar() override { ordinal_ = alta ? FilasDeclaradas().Proximo() : ...; EscribirFilaDeclarada(ordinal_); }

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/Filas.h"
#include "common/Transaccion.h"
#include "declaration/Enlaces.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/Ventana.h"
#include "platform/forms/Textos.h"

namespace kvx::forms {
class ControlDatos;
class GrillaDatos;
}

namespace kvx::sections {

// ---- registration ------------------------------------------------------------

// The rows a window's node marks, read from the window's declaration: its
// static LaMarca() where the node reads several row sets of the window (each
// one of its declared DondeFilas), else the rows of its static LasFilas().
template <class W>
declaration::Marca MarcaDe() {
  if constexpr (requires { W::LaMarca(); }) {
    return W::LaMarca();
  } else {
    static_assert(requires { W::LasFilas(); },
                  "a section window declares its rows: static DondeFilas LasFilas() (or static Marca LaMarca())");
    return W::LasFilas().Marca();
  }
}

// Registers a section window under its name: the navigator shows it modally
// and returns when it has closed, and its node's mark reads the rows the
// window declares (MarcaDe). A name the navigator's dispatch does not know
// stops the start (std::invalid_argument naming it).
template <class W>
void RegistrarSeccion(const QString& nombre) {
  declaration::RegistrarVentanaSeccion(nombre, [] { forms::Instancia<W>().Show(forms::vbModal); }, MarcaDe<W>());
}
// The same for a graphic step of the closing ("frmCroquis", "frmCad", ...).
template <class W>
void RegistrarPaso(const QString& nombre) {
  declaration::RegistrarPasoGrafico(nombre, [] { forms::Instancia<W>().Show(forms::vbModal); });
}

// ---- parcel context ----------------------------------------------------------

// {Cuit, Id_Tramite, Id_Ordinal} with the navigator's current parcel
// (vgl_OrdParcela), for DondeParcela(); the procedure's key and both
// conditions are the program's own (common/Filas.h: ClaveDelTramite,
// DondeTramite, DondeParcela).
QVariantList ClaveParcela();
// The declaration forms of the current parcel, bound with ClaveParcela(): a
// class-13 procedure holds its forms for the procedure as a whole, under the
// ordinal 0 that no parcel has; the other classes hold them per parcel.
inline const QString kFormulariosDeLaParcela = QStringLiteral("(Id_Ordinal=? Or Id_Ordinal=0)");
inline const QString kWhereFormularios = DondeTramite() + " And " + kFormulariosDeLaParcela;
// The navigator's current parcel.
long ParcelaActual();

// ---- ordinals, rows and grids ------------------------------------------------

// The program's one row writer, ordinal and grid layout (common/Filas.h),
// named into the sections: ProximoOrdinal, Columnas with Poner and Quitar,
// Escritura, EscribirFila, ComoLosCampos, Columna and DefinirColumnas.
using kvx::Columna;
using kvx::Columnas;
using kvx::ComoLosCampos;
using kvx::DefinirColumnas;
using kvx::EscribirFila;
using kvx::Escritura;
using kvx::Poner;
using kvx::ProximoOrdinal;
using kvx::Quitar;

// ---- the save helper ---------------------------------------------------------

// The sections save through the program's one transaction primitive: a body in
// one transaction, a failure rolled back, shown once (a Rechazo as its notice)
// and answered false; nested inside a transaction the caller already opened.
using kvx::EnTransaccion;
using kvx::Rechazo;
using kvx::TextoError;

// ---- the error guard ---------------------------------------------------------

// Runs `cuerpo`; a database error (or any other exception) is shown once
// through CMensaje.MostrarError, a Rechazo as its notice, and false answered.
// Nothing is rolled back here: a save goes through EnTransaccion.
using kvx::Proteger;

// ---- numbers typed -------------------------------------------------------------

// The one policy for a number typed in an entry (decimal comma, thousands
// points), read once by the save: a blank entry gives nullopt; a text that is
// not a number stops the save with the notice "El Valor de <entry> No es un
// Número: <text>" (a Rechazo: shown once, everything rolled back, the window
// left editing with what was typed), so no row is stored without it and no
// such text is ever stored as 0. `entrada` is the entry's name as the notice
// gives it; empty, forms::NombreEntrada(caja). A number box's limit check
// (Limites) tells the same notice before the save.
std::optional<double> NumeroTipeado(const QWidget* caja, const QString& entrada = QString());
// The same as a whole number (the nearest one): 0 when blank.
qlonglong Entero(const QWidget* caja, const QString& entrada = QString());

// ---- the declared write ------------------------------------------------------

// The value a control's declared column is written with, as the control
// yields it: a number box its number (a whole-number box a whole number, 0
// when blank; a text that is no number is refused with the notice that names
// the entry), a CUIT box its digits as a number (Null when blank), a date box
// its date (Null when it holds none), a list the item data of its choice
// (`sinEleccion` without one), a check box True or False, a text box its
// text.
QVariant ValorDeclarado(const QWidget* control, const QVariant& sinEleccion = QVariant());

// ---- the button column -------------------------------------------------------

// The button column and the field tags are the maintenance pattern's,
// declared once for every kind of window (platform/forms/Botonera.h).
using forms::Boton;
using forms::Botonera;
using forms::BotonMant;
using forms::ColumnaMant;
using forms::TagBoton;
using forms::TagDato;
using forms::TagLista;
using forms::operator+;
// The cmdMant buttons of a column, as the sections call them.
inline std::vector<forms::DeclControl> Botones(const ColumnaMant& columna, std::initializer_list<BotonMant> botones) {
  return forms::BotonesMant(columna, botones);
}
// The tag of a row button of a one-row window that re-tags its buttons by
// the row (add while it is missing, modify and delete while it exists): the
// button's word, offered in every browsing mode, shown in all of them or, with
// `visible` false, in none.
QString TagSegunFila(Boton boton, bool visible);

// ---- the boxes ---------------------------------------------------------------

// A box of the sections through the dialog service (buttons and icon in
// `estilo`), titled "Atención !!!" unless told; answers the button pressed.
int Caja(const QString& texto, int estilo, const QString& titulo = QString(kvx::forms::textos::TituloAtencion),
         QWidget* padre = nullptr);

// ---- the grid of a list section ------------------------------------------------

// Columna and DefinirColumnas are the program's (named above).

// ---- the current row ---------------------------------------------------------

// Puts `datos` on the first row whose `campo` holds `valor` (the return to a
// saved row once the rows are read again); answers false when no row does,
// the position left as it is, or on the first row when `siNoLaPrimera`.
bool VolverAFila(forms::ControlDatos& datos, const QString& campo, const QVariant& valor, bool siNoLaPrimera = false);

// ---- the caption -------------------------------------------------------------

// "Trámites - " + the open procedure's title.
QString TituloTramite();

// ---- where a window's rows live -------------------------------------------------

using declaration::Ambito;
using declaration::FilasMarca;
using declaration::Marca;

// Where a window's rows live, declared once: the window reads them
// (Select), numbers a new row (Proximo) and writes it (Escribir) from it,
// "Elim"/"Baja" deletes from it, and its registration publishes it for the
// navigator's mark (Marca: the same rows, unless the node's rule reads the
// table on a key of its own, `ambitoMarca` (any parcel of the procedure), or
// with a condition of its own in place of the declared one, `condicionMarca`). The table; the key the
// rows stand on, `ambito` (its columns and the context's values for them), or
// a key of its own (`columnas`, bound with `clave()`: the dated rows'); a
// further condition; for a list, the column of the row shown's ordinal (bound
// after the key; without one every row of the key goes); the dependent tables
// whose rows of the same key and ordinal go with it; the order and opening of
// a one-row read; the delete's question (a plain Yes/No box with `sinIcono`;
// asked even without a row shown with `sinFila`).
struct DondeFilas {
  QString tabla;
  Ambito ambito = Ambito::Parcela;
  QString condicion = QString();
  QString ordinal = QString();
  QStringList dependientes = {};
  QString pregunta = QString();
  bool sinFila = false;
  bool sinIcono = false;
  QString orden = QString();
  int tipo = db::dbOpenDefault;
  QStringList columnas = {};
  std::function<QVariantList()> clave = {};
  std::optional<Ambito> ambitoMarca = {};
  std::optional<QString> condicionMarca = {};

  // The key columns, in the order of Clave().
  QStringList Columnas() const;
  // Their values, read from the context at every call.
  QVariantList Clave() const;
  // The key columns bound with "?", and the further condition.
  QString Donde() const;
  // "Select * From <tabla> Where <Donde()>", then `orden` (else the declared
  // order), bound with Clave().
  QString Select(const QString& orden = QString()) const;
  // The next `ordinal` among the rows of the key (the largest stored + 1, else 1).
  long Proximo() const;
  // A row of the key with `valorOrdinal` as its ordinal is stored.
  bool Existe(const QVariant& valorOrdinal) const;
  // The row of the key and `valorOrdinal` (of the declared ordinal; without
  // one, or with `valorOrdinal` Null, the rows of the key) written: inserted
  // with its key and `alInsertar`, or updated, as `modo` says.
  void Escribir(Escritura modo, const QVariant& valorOrdinal, const kvx::Columnas& columnas,
                const kvx::Columnas& alInsertar = {}) const;
  // The rows as the navigator's mark reads them; one such row for a node
  // (`nodo`: the node of a window two nodes open).
  declaration::FilasMarca Marcada(const QString& nodo = QString()) const;
  declaration::Marca Marca() const;
};
// One row per procedure, or per parcel of the procedure.
DondeFilas FilaDelTramite(const QString& tabla, const QString& pregunta);
DondeFilas FilaDeLaParcela(const QString& tabla, const QString& pregunta);
// A list's rows: the ordinal of the row shown is the table's key column that
// follows the declared key (Titulares: tit_Ordinal after Cuit, Id_Tramite,
// Id_Ordinal), unless the declaration names it.
DondeFilas Lista(DondeFilas filas);
// The table's primary key begins with the declared key columns; a declaration
// that does not fit its table throws std::logic_error naming both, so a window
// never deletes or reads by a key its table does not have.
void ComprobarClave(const DondeFilas& filas);
// Deletes the declared rows and those of their dependent tables under the same
// key: for a list, only the row of `ordinal` (bound after the key).
void BorrarFilas(const DondeFilas& filas, const QVariant& ordinal = QVariant());

// ---- the section window ------------------------------------------------------

class VentanaSeccion : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  explicit VentanaSeccion(QWidget* parent = nullptr) : FrmMantenimiento(parent) {}

  // The help topic of the window, declared with it: set at load and at every
  // activation (a sub-window may have set its own meanwhile).
  void Ayuda(int contexto) { ayuda_ = contexto; }

  // The boxes of every section are titled "Atención !!!".
  void Aviso(const QString& texto, QObject* foco = nullptr);
  // Yes/No question titled "Atención !!!"; true for Yes.
  bool Pregunta(const QString& texto);

 protected:
  // The window shows TituloVentana() ("Trámites - " + the procedure's title
  // unless a window says otherwise), set at load and at every activation
  // (the procedure may have been renamed meanwhile).
  void ConTituloTramite() { tituloTramite_ = true; }
  virtual QString TituloVentana() const { return TituloTramite(); }

  // Form_Load: the pattern (CargarPatron), centred on the screen, Preparar(),
  // the data read, the grid laid out and the mode set. Windows that need more
  // after that call it first.
  void Form_Load() override;
  // What a window sets up once its controls exist and before its data are
  // first read (lists filled from the catalog, captions by class).
  virtual void Preparar() {}
  // The first read of Form_Load: the data read, the grid laid out, the mode
  // set. A window whose activation makes the first read (the form it opens
  // on is chosen there) reads less or nothing here.
  virtual void PrimeraLectura();
  // Form_Activate: the data read again and the mode set (not while editing).
  void Form_Activate() override;
  // A window that calls this in its constructor makes its first read at
  // every activation instead (the sketch: its lists are rebuilt and its first
  // polygon's accession chosen each time it is activated): the load reads
  // nothing, and every activation runs PrimeraLectura(), the one that follows
  // the load included, so a row that needs a notice is noticed once.
  void LeerAlActivar() { leerAlActivar_ = true; }
  // RefrescarDatos under the error guard, as the skeleton reads at load, at
  // activation and after a delete.
  void Leer();
  // The guard of a read: a failure is shown and false answered; the same
  // failure met again while the window is open is told once.
  bool ProtegerLectura(const std::function<void()>& cuerpo);

  // "O" goes through Aceptar, "C" through Cancelar; the other words as the
  // pattern does them.
  void Accion(const QString& acc) override;
  // The cancel: back to browsing on the row that was shown (the saved row),
  // what was typed dropped. A window that enables its own controls by mode
  // does so in EstablecerModo, which this calls.
  virtual void Cancelar();
  // A window whose row, as it is shown, re-tags or hides entries, or whose
  // cleared combos take the focus while enabled, calls this in its
  // constructor: its cancel then shows the row again while the entries are
  // still as they were edited, and sets the mode over what the row did.
  void FilaAntesDelModo() { filaAntesDelModo_ = true; }

  // The accept is the pattern's (FrmMantenimiento::Aceptar: Chequeos(),
  // GuardarDatos, TrasGuardar()), run under the error guard; a section's
  // GuardarDatos is Validar() and Guardar() in one transaction.
  //
  // The last check, inside the save: may refuse with a notice; true lets the
  // statements run.
  virtual bool Validar() { return true; }
  // What "Acep" stores, as statements that throw on failure. GuardarDatos runs
  // it through EnTransaccion, so a window normally overrides Guardar only.
  virtual void Guardar() {}
  bool GuardarDatos() override;

  // A typed date in the date field `control`; when it is none the notice
  // "La Fecha Ingresada no es Válida" is shown on it and false answered.
  bool ValidarFecha(const QString& control);

  // The window is adding or modifying: activation leaves what is typed alone.
  bool Editando() const { return vml_Modo == forms::Alta || vml_Modo == forms::Modificacion; }
  // Back to browsing: the mode Consulta, the data read again, the mode set.
  void Consultar();
  // After a save the pattern's return to browsing, with the skeleton's
  // guarded read: a failing read is told once and the mode is still set.
  void TrasGuardar() override { Consultar(); }
  // Back to browsing over what the window shows, nothing read again: the
  // mode Consulta, then set (a step's activation that has just read its
  // lists, a cancel that leaves the frame as it is).
  void ModoConsulta() {
    vml_Modo = forms::Consulta;
    EstablecerModo();
  }

  // ---- the declared write ----
  // The columns the entries bound to the data control declare (DTA= the data
  // control and a DataField), in declaration order, each with the value its
  // entry yields (ValorDeclarado), only those inside `marco` when given; a
  // column of `ajustes` takes its value from there (its entry is not read),
  // and the other columns of `ajustes` follow.
  Columnas ColumnasDeclaradas(const Columnas& ajustes = {}, const QString& marco = QString()) const;
  // A list without a choice writes `valor` (the owners write 0) in place of Null.
  void ListaSinEleccion(const QVariant& valor) { sinEleccion_ = valor; }
  // The window's row written from its declaration: the declared columns with
  // `ajustes` put over them, inserted with the key (`claveCols`, `clave`)
  // and `alInsertar` while adding, the row of the key updated otherwise.
  void EscribirDeclarada(const QString& tabla, const QStringList& claveCols, const QVariantList& clave,
                         const Columnas& ajustes = {}, const Columnas& alInsertar = {}) const;
  // The same on the declared rows (DeclararFilas): the row of the key and
  // `ordinal` (the declared ordinal column's value; Null without one).
  void EscribirFilaDeclarada(const QVariant& ordinal, const Columnas& ajustes = {}, const Columnas& alInsertar = {}) const;
  // The declared rows read into the data control (in the declared order, or `orden`).
  void LeerDeclaradas(const QString& orden = QString());

  // The data control stands on a row (not on an empty set, not past an end).
  bool HayFilaActual() const;
  // That row, nullptr without one.
  db::RecordsetPtr FilaActual() const;

  // A list section's grid declared as data: DefinoGrilla lays it out.
  void DeclararGrilla(const QString& grilla, std::vector<Columna> columnas);
  // The same for a grid bound to the data control only as it is laid out,
  // after the first read: it then shows the declared columns only (a grid
  // bound before would take every field of the first rows as a column).
  void DeclararGrillaEnlazada(const QString& grilla, std::vector<Columna> columnas);
  void DefinoGrilla() override;

  // The delete behind "Elim": asks `pregunta` (titled "Atención !!!", with
  // the question icon unless `sinIcono`); on Yes runs `cuerpo` in one
  // transaction, then reads the data again and sets the mode. Answers true
  // when the rows were deleted.
  bool EliminarConPregunta(const QString& pregunta, const std::function<void()>& cuerpo, bool sinIcono = false);

  // ---- the declared delete ----
  // What "Elim" deletes, declared with the window (DeclararFilas in its
  // constructor): the rows of its declaration (DondeFilas), narrowed to the
  // row shown by the ordinal, and the rows of each dependent table under the
  // same key. The window's own "Elim" is then its rules around
  // EliminarDeclarado. The key is checked against the table's (ComprobarClave).
  void DeclararFilas(DondeFilas filas);
  // Rows the window writes or reads beside its own, declared with them (the
  // survey sides' "C" surface, the unit sheets the description opens): its
  // node's mark may read them; its delete does not take them.
  void DeclararTambien(DondeFilas filas);
  // More dependent tables for a delete a base declares (the dated rows').
  void DeclararDependientes(const QStringList& tablas) { filas_.dependientes += tablas; }
  // The declared delete: nothing without a row shown when the row is chosen by
  // its ordinal (unless `sinFila`); else the question, then the declared rows and what `ademas`
  // deletes beside them (given the row's ordinal, Null without one) in one
  // transaction, the data read again and the mode set. True when deleted.
  bool EliminarDeclarado(const std::function<void(const QVariant& ordinal)>& ademas = {});
  // The declared rows of the row whose ordinal is `ordinal`, deleted: the
  // body of a delete that asks its own way.
  void BorrarDeclarado(const QVariant& ordinal) const;
  // "Elim" of a window that declares its delete.
  void Eliminar() override;

  // The row the window shows: the data control's current row (of the data
  // control `datos`, the window's own when empty) when it stands on one that
  // is not being edited; nullptr otherwise, when the window shows none.
  db::RecordsetPtr FilaParaMostrar(const QString& datos = QString()) const;

  // One-row sections: the button (by name) that adds is offered only while
  // `hayFila` is false. Its design tag is kept on first use; with a row its
  // ENABLED and VISIBLE lists are emptied.
  void OfrecerAlta(const QString& boton, bool hayFila);

  // The number of rows of the data control (0 without one).
  long Filas() const;

 public:
  // The window's declared rows as a node's mark reads them, each with its
  // scope and condition: its own, their dependent tables (on the same key, no
  // condition) and the rows declared beside them (the rows its node's mark may
  // name).
  std::vector<declaration::FilasMarca> FilasDeclaradasComoMarca() const;
  // The rows the window declared (DeclararFilas): what its "Elim" deletes,
  // read by the tests that drive every window from its declaration.
  const DondeFilas& FilasDeclaradas() const { return filas_; }

 protected:
  // The position of the data control's row whose Id_Ordinal is `ordinal`, -1
  // when no row has it. The search moves the recordset, not the data
  // control: the window places the control on the row it wants.
  long PosicionDeOrdinal(long ordinal) const;

 private:
  bool tituloTramite_ = false;
  bool enlazarGrilla_ = false;
  bool filaAntesDelModo_ = false;
  int ayuda_ = -1;
  QVariant sinEleccion_;
  bool leerAlActivar_ = false;
  QString fallaDeLectura_;
  QString grilla_;
  std::vector<Columna> columnas_;
  DondeFilas filas_;
  std::vector<DondeFilas> tambien_;
};

// ---- one-row sections --------------------------------------------------------

class VentanaUnaFila : public VentanaSeccion {
  Q_OBJECT
 public:
  explicit VentanaUnaFila(DondeFilas fila, QWidget* parent = nullptr);

 protected:
  // Reads the row into the data control (an error shown, not raised), lets
  // the window show what the data control does not (Leida), and offers "Alt"
  // (cmdMant(0)) only while the row is missing.
  void RefrescarDatos() override;
  virtual void Leida() {}
  // Writes the row: the columns given, on the row of the key.
  void EscribirFila(const Columnas& columnas) const;
  // Writes the row from the declaration: the declared columns with `ajustes`
  // put over them.
  void EscribirDeclarada(const Columnas& ajustes = {}) const;
  // "Baja" deletes what the declaration names for the row's key: the question, then the
  // row, its dependent tables and what `ademas` deletes with it in one
  // transaction; the window reads its row again.
  bool BorrarFila(const std::function<void()>& ademas = {});
  bool HayFila() const { return Filas() > 0; }
  const DondeFilas& Fila() const { return fila_; }

 private:
  DondeFilas fila_;
};

// The same for a window that is not a maintenance window (a step window).
bool PreguntaAtencion(const QString& texto);
void AvisoAtencion(const QString& texto, QObject* foco = nullptr);

}  // namespace kvx::sections
