#pragma once
// How the CAD exchange tables of the Cad folder (Lados, DatCompl) name one of
// the procedure's parcels: by the digit and letter parts of its parcel in the
// nomenclature. The navigator's closing and the measurement windows look the
// parcel's rows up with the same condition.

#include <QString>
#include <QVariantList>

namespace kvx::declaration {

// A parcel's det_ImpCad, det_ParN and det_ParL (0 and "" unless it is a CAD parcel).
struct ParcelaCad {
  bool impCad = false;
  long parN = 0;
  QString parL;
};

// The condition naming the parcel's rows in a CAD table, and its values. An
// empty letter is a blank dBase field, which reads as Null.
QString CondicionCad(const ParcelaCad& p);
QVariantList ValoresCad(const ParcelaCad& p);

}  // namespace kvx::declaration
