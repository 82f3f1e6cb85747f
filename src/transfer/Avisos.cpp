/*
 * Keeps one reporter in a function-local static, empty until InstalarReportero moves one in;
 * Avisar tests it per call, so installing an empty one restores logging.
 */
#include "transfer/Avisos.h"

#include <QtDebug>

namespace kvx::transfer {

namespace {
Reportero& Actual() {
  static Reportero r;
  return r;
}
}  // namespace

void InstalarReportero(Reportero reportero) { Actual() = std::move(reportero); }

void Avisar(const QString& texto, int estilo, const QString& titulo) {
  if (Actual()) {
    Actual()(texto, estilo, titulo);
    return;
  }
  qWarning().noquote() << (titulo.isEmpty() ? QStringLiteral("KVX") : titulo) << ":" << texto;
}

}  // namespace kvx::transfer
