#include "schema/Esquema.h"

#include <QtGlobal>

namespace kvx::schema {

namespace {
Reportero& ReporteroInstalado() {
  static Reportero reportero;
  return reportero;
}
}  // namespace

void InstalarReportero(Reportero reportar) { ReporteroInstalado() = std::move(reportar); }

}  // namespace kvx::schema
