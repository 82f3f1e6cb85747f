#pragma once
// What the survey sections (sides, surfaces, discrepancy, land surface,
// complementary data, attributes, infrastructure) share beside the section
// skeleton: the parcel's type and CAD identity,
// positioning a list on a row, and the lists of a parcel's sides.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

#include "sections/Seccion.h"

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

// Told when "Acep" runs on a parcel whose type the section does not store.
extern const char* const kNoGuardadoPorTipo;


// The lists of a parcel's sides, by the survey and by the title: rows keyed by
// lad_Ordinal, shown in the window's data frame. The cancel and the accept
// both come back to browsing on the side that was being edited, read again.
class ListaLados : public VentanaSeccion {
 protected:
  // The side shown, or its frame cleared (and browsing kept) without one.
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
