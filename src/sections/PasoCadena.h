#pragma once
// What the step windows of the building-accession wizard share: the dated
// row they work on, the form's load state, and the step skeleton itself.
//
// A step is a maintenance window declared as data with, in its button column,
// Mod / Acep / Canc (cmdMant(1), (4), (5)) and Siguiente / Finalizar /
// Anterior (cmdSiguiente, cmdCerrar, cmdAnterior). PasoCadena wires those
// buttons through the chain's guard, normalises the mode as the steps do
// (0 and 4 browse, 1 and 5 browse editable, 2 and 3 edit) and reads and
// sets the three conservation-state options opEstado(0..2).

#include <QString>
#include <QVariantList>

#include <QDate>

#include <functional>
#include <vector>

#include "platform/forms/FrmMantenimiento.h"
#include "sections/Cadena.h"
#include "sections/Seccion.h"

namespace kvx::forms {
class ListaChequeo;
}

namespace kvx::sections {

// The dated rows of a form: the procedure's, of the parcel (Id_OrdPpal) and
// the form; one dated row adds its ordinal.
inline const QStringList kColumnasDatas = kColumnasTramite + QStringList{"Id_OrdPpal", "frm_Formu"};
inline const QStringList kColumnasFila = kColumnasDatas + QStringList{"Id_Ordinal"};
// The dated row the chain is on: its key columns bound with vgd_Cuit,
// vgl_IdTramite, vgl_OrdParcela, vgs_Formu and vgo_Fila.ordinal.
inline const QString kWhereFila = DondeClave(kColumnasFila);
QVariantList ClaveFila();
// The key columns of the dated row, in the order of ClaveFila().
QStringList ColumnasFila();
// The same with a table alias ("a." before every field).
QString WhereFila(const QString& alias);
// The accession's name in the sketch tables: the form, "-" and the row (903-2).
QString NombreAccesion();

// Sets frm_Estado of the form on the current parcel ("Cargada" or
// "No_Cargada") in one transaction; false when it failed (already shown).
bool EstadoFormulario(const QString& estado);
// Counts rows of `tabla` for the dated row plus `extra` (" And Id_Caracter=13").
long ContarFila(const QString& tabla, const QString& extra = QString(), const QVariantList& mas = {});
// The statement of EstadoFormulario alone, for a save that holds its
// transaction already (it throws on failure).
void PonerEstadoFormulario(const QString& estado);

// A row of `tabla` that hangs from the dated row, keyed beside it by
// `masCols` (values `masClave`: the characteristic, the value), written
// through the one update-or-insert as `modo` says.
void EscribirDeLaFila(Escritura modo, const QString& tabla, const QStringList& masCols, const QVariantList& masClave,
                      const Columnas& columnas, const Columnas& alInsertar = {});
// The ticked items of a check list stored as rows of `tabla` under the key
// `claveCols` (values `clave`): the rows stored under that key deleted, then
// one row per ticked item with its item data in `columna` and `ademas`.
// Answers how many items were ticked. Throws on failure (inside a save).
int EscribirTildes(const QString& tabla, const QStringList& claveCols, const QVariantList& clave, const QString& columna,
                   const forms::ListaChequeo& lista, const Columnas& ademas = {});

// The tag of a chain button (ACC `accion`: ">" Siguiente, "<" Anterior)
// offered in every browsing mode, the way the steps' Anterior and the form
// list's buttons are.
QString TagPaso(const QString& accion);

// The button column every step declares: Mod, Acep, Canc (cmdMant(1), (4),
// (5)) and Siguiente, Finalizar, Anterior, in twips; a negative place leaves
// the button out (a last step has no Siguiente). Siguiente and Finalizar start
// with the offered tag; the step hides the one it does not offer.
struct ColumnaPaso {
  int xMant, yMod, yAcep, yCanc;
  int xPaso, ySiguiente, yFinalizar, yAnterior;
};
std::vector<forms::DeclControl> BotonesPaso(const ColumnaPaso& c);
// The three conservation-state options "Bueno", "Regular", "Malo" in `marco`,
// at the given left positions, with `tag`.
std::vector<forms::DeclControl> OpcionesEstado(const QString& marco, int x0, int x1, int x2, int top, const QString& tag);

class PasoCadena : public VentanaSeccion {
  Q_OBJECT
 public:
  explicit PasoCadena(QWidget* parent = nullptr) : VentanaSeccion(parent) {}
  // A step named `nombre` (its window's name) with its help topic.
  PasoCadena(const QString& nombre, int ayuda, QWidget* parent = nullptr);

  // The conservation state chosen: 1 "Bueno", 2 "Regular", 3 "Malo", 0 none.
  int EstadoElegido() const;
  // Chooses the option of state 1 to 3; any other value clears all three.
  void ElegirEstado(int estado);
  void cmdMant_Click(int indice) override;

 protected:
  // Connects Siguiente, Finalizar and Anterior (call after Declarar).
  void ConectarPaso();
  // The step declared at once: its controls followed by its button column,
  // its size (twips), its data control (hidden) and data frame, and
  // Siguiente, Finalizar and Anterior connected.
  void DeclararPaso(const std::vector<forms::DeclControl>& controles, const ColumnaPaso& botones, int ancho, int alto,
                    const QString& datos, const QString& marco);
  virtual void Siguiente() {}
  virtual void Finalizar() {}
  virtual void Anterior() {}
  // 0/4 -> 0, 1/5 -> 1, others stay; then the tags applied.
  void EstablecerModo() override;
};

// The dated rows of a form (FormuDatas of the current parcel and form), the
// chain's first step: the accession wizard's building forms and forms 912
// and 915 show their rows through it. Its data control is dtaDatas, its grid
// dbgDatas, its date box txtData, its data frame fraDatas.
//
// The window itself declares its controls and grid and keeps its own rules:
// the checks of its accept (Chequeos, Validar), the columns it writes and
// what it writes beside the row (Guardar through EscribirDatas), what hangs
// from a row it deletes (BorrarDeLaFila), what a shown row or "Alt" sets
// beside the fields, and where Siguiente leads (SeguirFila).
// {Cuit, Id_Tramite, Id_OrdPpal, frm_Formu} of the current parcel and form.
QVariantList ClaveDatas();

// The button column of a rows window, declared last: Alta, Mod, Elim, Acep,
// Canc (cmdMant(0) to (4)) at `xMant` and Siguiente, Anterior at `xPaso`, in
// twips.
struct ColumnaFilas {
  int xMant, yAlta, yMod, yElim, yAcep, yCanc;
  int xPaso, ySiguiente, yAnterior;
};
std::vector<forms::DeclControl> BotonesFilas(const ColumnaFilas& c);

class VentanaFilasFechadas : public VentanaSeccion {
  Q_OBJECT
 public:
  // `ayuda`: the help topic set at every activation.
  explicit VentanaFilasFechadas(int ayuda, QWidget* parent = nullptr);

  // Every button through the chain's guard.
  void cmdMant_Click(int indice) override;

 protected:
  // The grid on dtaDatas, the date box's separator, the data control hidden,
  // the caption before the load, Siguiente and Anterior through the guard
  // (call after Declarar).
  void ConectarFilas();

  // The load is the section's: the caption "Generación de Accesión Legal -
  // Formulario " + the form, then (Preparar) the row loop reset and the date
  // box's reference date, then the rows read through the guard.
  QString TituloVentana() const override;
  void Preparar() override;
  virtual QDate FechaReferencia() const { return QDate::currentDate(); }
  // The order of the rows at load and after a save or a delete (at every
  // activation they come by Id_Ordinal).
  virtual QString OrdenFilas() const { return "Id_Ordinal"; }
  void AbrirFilas(const QString& orden);
  // Through the guard: the rows in OrdenFilas(), the grid, the mode.
  void RefrescarDatos() override;

  // At every activation: AlActivar() (also while editing); out of editing the
  // rows by Id_Ordinal, back on the row the chain left (vgl_NroData),
  // FilasLeidas(), the mode and the row shown.
  void Form_Activate() override;
  virtual void AlActivar() {}
  virtual void FilasLeidas() {}

  // The current row into fraDatas, then FilaMostrada() and the mode; without
  // one the frame cleared and SinFila().
  void MostrarFila() override;
  virtual void SinFila() {}
  virtual void FilaMostrada(db::CRecordset& /*fila*/) {}

  // "M" keeps the row being modified and its stored date; "A" as the pattern
  // does it, then TrasAlta().
  void Accion(const QString& acc) override;
  virtual void TrasAlta() {}
  // Back on the row that was shown (cleared on an empty list).
  void Cancelar() override;

  // Inside Guardar: writes the FormuDatas row, the new one numbered next in
  // Alta, the one being modified otherwise, with `columnas`; answers its
  // ordinal, the row TrasGuardar returns to.
  long EscribirDatas(const Columnas& columnas);
  // The same with the row's declared columns (the entries of fraDatas and
  // its frames bound to dtaDatas), `ajustes` put over them.
  long EscribirDatasDeclaradas(const Columnas& ajustes = {}) { return EscribirDatas(ColumnasDeclaradas(ajustes)); }
  // After a save: browsing, the rows read again, back on the saved row.
  void TrasGuardar() override;

  // "Elim": the question, then what hangs from the row (BorrarDeLaFila) and
  // the row in one transaction; the rows read again; the form marked
  // "No_Cargada" once it has none. Borrable() may refuse without a word.
  void Eliminar() override;
  virtual bool Borrable() const { return true; }
  virtual void BorrarDeLaFila(qlonglong /*ordinal*/) {}

  // Siguiente on a row: the row loop set (vgl_CantData, vgl_NroData), then
  // SeguirFila(), the window's road. Anterior: the chain ends.
  void Siguiente();
  virtual void SeguirFila() = 0;
  virtual void Anterior() { Cadena::Terminar(*this); }

  // The data control back on the row of `ordinal`.
  void VolverAFila(long ordinal);
  // The row shown left open for correction: a browsing window goes to
  // Modificacion (a window adding or modifying stays so), its mode set. Where
  // a check made outside the accept (Siguiente) refuses the row.
  void AbrirParaCorregir();

  long ordinalGuardado_ = 0;  // the row saved last
  QDate fechaAnterior_;       // the date of the row being modified, as stored

 private:
  int ayuda_;
  long ordinalEscrito_ = 0;
};

}  // namespace kvx::sections
