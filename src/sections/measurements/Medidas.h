#pragma once
// What the survey and notes sections share beside the section skeleton: the
// parcel's type and CAD identity, the CAD take-in, the refusal by parcel
// type, the number boxes' settings, the button tags a window's rule rewrites,
// the key of a Restricciones row, positioning a list on a row, and the lists
// of a parcel's sides.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "declaration/ParcelaCad.h"
#include "platform/forms/Controles.h"
#include "sections/Seccion.h"

class QWidget;

namespace kvx::forms {
class ControlDatos;
}

namespace kvx::sections::measurements {

// Id_TipoParc of the navigator's current parcel (0 when unknown).
long TipoParcela();

// The current parcel's Superficie row of a kind ('C' the survey's, 'D' the
// deed's, '-' the land's), and its condition bound with ClaveParcela().
inline DondeFilas SuperficieDe(char clase) {
  return {.tabla = "Superficie", .condicion = QStringLiteral("sup_DomCat='") + QLatin1Char(clase) + "'"};
}
inline QString DondeSuperficie(char clase) { return SuperficieDe(clase).Donde(); }

// How the CAD exchange tables name the current parcel, and the condition
// and values that find its rows there: the navigator's closing uses the same.
using declaration::CondicionCad;
using declaration::ParcelaCad;
using declaration::ValoresCad;
ParcelaCad LeerParcelaCad();

// The take-in of a CAD parcel's pending rows (Capturar True) of the exchange
// table `tablaCad` (the columns `columnasCad`, the first its Ordinal) into the
// parcel's rows of `tabla`, whose ordinal column is `ordinal`: in one
// transaction the parcel's rows are deleted and the CAD's written row by row
// with the columns `fila` gives (two rows with one ordinal fail, and roll
// back, instead of one being left out), and the marks cleared when
// `limpiarMarcas`. When only some of the parcel's CAD rows are pending (a
// clearing stopped half-way, a CAD marking only what it changed) the pending
// ones are not the whole set: every row of the parcel is taken.
struct TomaCad {
  bool ok = true;       // false: the take-in failed, shown and rolled back
  long pendientes = 0;  // the pending rows (0: nothing was taken)
  long todos = 0;       // the parcel's rows in the CAD table
  // The notice's last lines: save to complete, when the take-in left
  // something for the next accept to store (`porGuardar`), and how many were
  // pending when not all of them (`que` names the rows: "lados"); empty when
  // neither applies.
  QString Aviso(const QString& que, bool porGuardar) const;
};
TomaCad TomarDelCad(const ParcelaCad& cad, const QString& tablaCad, const QString& columnasCad, const QString& tabla,
                    const QString& ordinal, const std::function<Columnas(const db::RecordsetPtr&)>& fila,
                    bool limpiarMarcas);
// The parcel's pending marks of `tablaCad` cleared.
void LimpiarMarcasCad(const ParcelaCad& cad, const QString& tablaCad);

// Told when "Acep" runs on a parcel whose type the section does not store.
extern const char* const kNoGuardadoPorTipo;

// The button column of a survey window whose "Salir" is offered in every
// mode, editing included: its tag carries no mode list.
std::vector<forms::DeclControl> SalirEnTodoModo(std::vector<forms::DeclControl> botones);
// The modes of browsing, with or without rows: the usual lists of "Alt".
inline constexpr const char* kNavegando = "%0%1%4%5%";
// A button's tag whose lists a window's rule sets as a row is shown.
QString TagEnModos(Boton boton, const QString& habilitado, const QString& visible);

// A number box as a window sets it: its kind (2 whole, 3 with decimals),
// maximum, decimals and mask, and, where given, its minimum and alignment.
struct CajaNumero {
  int tipo;
  double maximo;
  int decimales;
  const char* mascara;
  std::optional<double> minimo = std::nullopt;
  int alineacion = -1;
};
void Numerica(QWidget* caja, const CajaNumero& n);

// "Acep" on a parcel whose type is not among `tipos` stores nothing: the
// notice tells so and false is answered.
bool TipoQueSeGuarda(std::initializer_list<long> tipos);
// The same for the parcel's survey (its sides, its "C" surface and the
// discrepancy kept on that row): stored on every kind whose survey the
// procedure document carries, the parcels of origin (1, 6) and the derived
// rows the procedure creates (2, 3), whose child-parcel element carries the
// surface and the survey description.
bool MensuraQueSeGuarda();

// The parcel's rows of Restricciones (notes, restrictions, the antecedent
// statement), narrowed by `condicion` for what a window reads and marks. They
// share one res_Numero sequence per parcel whatever their kind: a row is
// written under the parcel's next number while adding, else under its own
// (`numero`), and deleted by its number.
DondeFilas Restricciones(const QString& condicion = QString());
void EscribirRestriccion(bool alta, const QVariant& numero, const Columnas& columnas);
void BorrarRestriccion(const QVariant& numero);

// The lists of a parcel's sides, by the survey and by the title: rows keyed by
// lad_Ordinal, shown in the window's data frame. The cancel and the accept
// both come back to browsing on the side that was being edited, read again.
class ListaLados : public VentanaSeccion {
 protected:
  // The side shown, or its frame cleared without one; the mode is left as
  // EstablecerModo set it (a delete sets it, an empty list, before showing).
  void MostrarFila() override;
  // Back to browsing: the sides read again, the side of vml_Ordinal shown.
  void Cancelar() override;
  void TrasGuardar() override { Cancelar(); }
  // The lad_Ordinal of the side shown, 0 without one.
  long OrdinalActual() const;

  // The side being edited (0 while adding one), the row the window returns to.
  long vml_Ordinal = 0;
};

}  // namespace kvx::sections::measurements
