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

namespace kvx::sections {

// The dated row the chain is on: "Cuit=? And Id_Tramite=? And Id_OrdPpal=?
// And frm_Formu=? And Id_Ordinal=?" with vgd_Cuit, vgl_IdTramite,
// vgl_OrdParcela, vgs_Formu and vgl_Ordinal.
inline const char* kWhereFila = "Cuit=? And Id_Tramite=? And Id_OrdPpal=? And frm_Formu=? And Id_Ordinal=?";
QVariantList ClaveFila();
// The same with a table alias ("a." before every field).
QString WhereFila(const QString& alias);
// The accession's name in the sketch tables: the form, "-" and the row (903-2).
QString NombreAccesion();

// Sets frm_Estado of the form on the current parcel ("Cargada" or
// "No_Cargada") in one transaction; false when it failed (already shown).
bool EstadoFormulario(const QString& estado);
// Counts rows of `tabla` for the dated row plus `extra` (" And Id_Caracter=13").
long ContarFila(const QString& tabla, const QString& extra = QString(), const QVariantList& mas = {});

// A number typed in a box with the decimal comma; 0 when empty or not a number.
double Numero(const QString& texto);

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

  // The conservation state chosen: 1 "Bueno", 2 "Regular", 3 "Malo", 0 none.
  int EstadoElegido() const;
  // Chooses the option of state 1 to 3; any other value clears all three.
  void ElegirEstado(int estado);
  void cmdMant_Click(int indice) override;

 protected:
  // Connects Siguiente, Finalizar and Anterior (call after Declarar).
  void ConectarPaso();
  virtual void Siguiente() {}
  virtual void Finalizar() {}
  virtual void Anterior() {}
  // 0/4 -> 0, 1/5 -> 1, others stay; then the tags applied.
  void EstablecerModo() override;
};

// The dated rows of a form (FormuDatas of the current parcel and form), the
// chain's first step: the accession wizard's building forms and forms 912
// and 915 show their rows through it. Its data control is dtaDatas, its grid
// dbgDatas, its date box txtData.
class VentanaFilasFechadas : public VentanaSeccion {
  Q_OBJECT
 public:
  explicit VentanaFilasFechadas(QWidget* parent = nullptr) : VentanaSeccion(parent) {}

  // Every button through the chain's guard.
  void cmdMant_Click(int indice) override;

 protected:
  // The grid on dtaDatas, the date box's separator, Siguiente and Anterior
  // through the guard (call after Declarar).
  void ConectarFilas();
  // The load: the program's utilities and message service, the pattern, the
  // caption "Generación de Accesión Legal - Formulario " + the form, the row
  // loop reset, `referencia` as the date box's reference date, centred, then
  // `leer` and the grid laid out through the guard.
  void CargarFilas(const QDate& referencia, const std::function<void()>& leer);
  // After a save: the data control back on the row of `ordinal`.
  void VolverAFila(long ordinal);
  virtual void Siguiente() {}
  virtual void Anterior() {}

  long ordinalGuardado_ = 0;  // the row saved last
  QDate fechaAnterior_;       // the date of the row being modified, as it was
};

}  // namespace kvx::sections
