/*
 * Builds a parcel's CAD lookup as condition text plus positional values.
 */
#include "declaration/ParcelaCad.h"

namespace kvx::declaration {

QString CondicionCad(const ParcelaCad& p) {
  return p.parL.isEmpty() ? QStringLiteral("ParcN=? And (ParcL Is Null Or ParcL='')") : QStringLiteral("ParcN=? And ParcL=?");
}

QVariantList ValoresCad(const ParcelaCad& p) {
  QVariantList v{qlonglong(p.parN)};
  // With no letter the condition has one placeholder, so parN goes alone.
  if (!p.parL.isEmpty()) v << p.parL;
  return v;
}

}  // namespace kvx::declaration
