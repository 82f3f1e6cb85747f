#pragma once
// What the two parcel identification windows (the ordinary one and the one of
// horizontal property) do alike, written once: the row a parcel and its
// owners live in and their delete, the parcel grid's layout, the nomenclature
// boxes' keys, the duplicate-nomenclature refusal, the cascades a change of
// construction state or of notes asks for, and the way on to the declaration
// navigator or back to the parcels of origin. Every statement takes the key it
// works on as an argument (the procedure's, or a parcel's with its ordinal).

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

#include "parcels/Nomenclatura.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/db/CBaseDatos.h"

class QWidget;

namespace kvx::forms {
class ComboBox;
class ControlDatos;
class FrmMantenimiento;
class GrillaDatos;
class TelvarBox;
}  // namespace kvx::forms

namespace kvx::parcels {

// Asks "Confirma Eliminar la Parcela Seleccionada ?" and, on Yes, deletes the
// parcel `ordinal` of the open procedure with its owners and every other row
// keyed by it (its location, attributes, technical report, forms ...), in one
// transaction: a parcel added later under the same ordinal starts with none.
// False when the user says No or the removal failed (shown, nothing removed).
bool EliminarParcela(QWidget* duenio, long ordinal);

// The field `campo` of the data control's current row; Null without one.
QVariant CampoActual(const forms::ControlDatos* datos, const char* campo);
// What the fourteen nomenclature boxes of `v` hold, in the order of the parts.
PartesNomenclatura PartesDe(const forms::FrmMantenimiento& v);

// The nomenclature number boxes whose stored 0 shows as an empty box, with
// the field each shows; `campo` reads the row shown.
void VaciarCeros(const forms::FrmMantenimiento& v, const std::function<QVariant(const char*)>& campo);

// The nomenclature box `t` named `nombre`: its keys filtered by the class's
// table and, when `seleccionar`, its text selected on entry.
void ConectarCaja(forms::TelvarBox* t, const QString& nombre, bool seleccionar);

// The notes list: "Si", "No", nothing chosen.
void LlenarNotas(forms::ComboBox* notas);
// Every maintenance button and chain button of `v` named for a screen reader
// by its tip or caption.
void NombrarBotones(forms::FrmMantenimiento& v);

// The data control of window V hidden under its parcel grid, and its chain
// buttons wired to its steps.
template <class V>
void ConectarVentana(V* v) {
  v->dtaDatos()->hide();
  v->template Ctl<forms::GrillaDatos>("dbgParti")->SetDataSource(v->dtaDatos());
  QObject::connect(v->template Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, v, &V::cmdSiguiente_Click);
  QObject::connect(v->template Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, v, &V::cmdAnterior_Click);
  QObject::connect(v->template Ctl<QPushButton>("cmdCancelar"), &QPushButton::clicked, v, &V::cmdCancelar_Click);
}

// One column of the parcel grid.
struct ColumnaParcelas {
  QString caption, campo;
  int ancho;
  bool visible;
};
// The grid laid out with these columns; the parcel types' and states'
// descriptions (columns 3 to 5) take the room the nomenclature leaves.
void DefinirGrillaParcelas(forms::GrillaDatos* g, const std::vector<ColumnaParcelas>& columnas);

// The procedure's parcels, in ordinal order (the list a window opens on).
db::RecordsetPtr ParcelasDelTramite(db::CBaseDatos& base, const QVariantList& tramite);

// Step 1 of a save: another parcel of `parcelas` (the list of the procedure
// `tramite`) with
// the typed nomenclature. A new parcel is always compared; a changed one only
// when a part differs from the row shown (`campo` reads it; its letters are
// compared in upper case when `letrasEnMayusculas`, else as stored). Shows
// the refusal through the window `v` and returns true when there is one.
bool NomenclaturaRepetida(const forms::FrmMantenimiento& v, const db::RecordsetPtr& parcelas, const QVariantList& tramite,
                          bool alta, const PartesNomenclatura& partes,
                          const std::function<QVariant(const char*)>& campo, bool letrasEnMayusculas);

// The cascade of a change of construction state of a parcel of the procedure
// `tramite` from `guardado` to `nuevo`: out of state 3 the procedure's scheme
// documents, into it its accessions
// (`borrarAccesiones`), each after the user's Yes. False on a No.
bool CascadaDeEstado(QWidget* duenio, db::CBaseDatos& base, const QVariantList& tramite, long guardado, long nuevo,
                     const std::function<void()>& borrarAccesiones);
// The notes withdrawn (stored Yes, chosen "No") while the procedure has some:
// they go after the user's Yes. False on a No.
bool CascadaDeNotas(QWidget* duenio, db::CBaseDatos& base, const QVariantList& tramite, const QVariant& guardadas,
                    const QString& elegidas);

// The last step of Siguiente: the declaration navigator shown in place of `v`,
// or, while no navigator is installed, the box that says the forms were made.
void SeguirAlNavegador(forms::FrmMantenimiento& v);
// Anterior: `v` hidden and the parcels of origin shown again.
void VolverAOrigenes(forms::FrmMantenimiento& v);

}  // namespace kvx::parcels
