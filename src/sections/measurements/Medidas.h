#pragma once
// What the survey sections (sides, surfaces, discrepancy, land surface,
// complementary data, attributes, infrastructure) share beside the section
// skeleton: the parcel's type and CAD identity, the boxes as these windows
// show them, typed numbers read once, and positioning a list on a row.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QWidget;

namespace kvx::forms {
class ControlDatos;
}

namespace kvx::sections::measurements {

// Id_TipoParc of the navigator's current parcel (0 when unknown).
long TipoParcela();

// How the CAD exchange tables name the current parcel: its det_ImpCad,
// det_ParN and det_ParL (0 and "" unless it is a CAD parcel).
struct ParcelaCad {
  bool impCad = false;
  long parN = 0;
  QString parL;
};
ParcelaCad LeerParcelaCad();
// The condition naming the parcel's rows in a CAD table, and its values. An
// empty letter is a blank dBase field, which reads as Null.
QString CondicionCad(const ParcelaCad& p);
QVariantList ValoresCad(const ParcelaCad& p);

// A box with OK, titled "Atención !!!", with the given icon (vbInformation,
// vbExclamation, vbCritical).
void Cuadro(const QString& texto, int icono);
// The delete question: Yes and No, no icon, titled "Atención !!!".
bool Confirmar(const QString& texto);

// Told when "Acep" runs on a parcel whose type the section does not store.
extern const char* const kNoGuardadoPorTipo;

// A number typed in a box (decimal comma, thousands points), read once:
// an empty box gives nullopt; a text that is not a number stops the save
// (sections::Rechazo) naming the entry, so no row is stored without it.
std::optional<double> NumeroTipeado(const QWidget* caja, const QString& nombreEntrada);

// Moves the data control onto the first row whose ordinal `campo` equals
// `valor`; onto its first row when none does.
void Posicionar(forms::ControlDatos* datos, const char* campo, const QVariant& valor);

}  // namespace kvx::sections::measurements
