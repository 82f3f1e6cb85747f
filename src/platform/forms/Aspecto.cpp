#include "platform/forms/Aspecto.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kvx::forms {

const char* FamiliaFuente() { return "Nimbus Sans Narrow"; }

bool CargarTraduccionesQt() {
  static bool cargadas = false;
  if (cargadas) return true;
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale espaniol(QLocale::Spanish, QLocale::Argentina);
  auto* qtbase = new QTranslator(app);
  if (!qtbase->load(espaniol, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta)) {
    delete qtbase;
    return false;
  }
  QCoreApplication::installTranslator(qtbase);
  cargadas = true;
  return true;
}

void EstablecerFuente() {
  // The design's own faces, where a window names one, stand for the same font.
  for (const char* disenio : {"Tahoma", "MS Sans Serif"})
    QFont::insertSubstitution(QString::fromLatin1(disenio), QString::fromLatin1(FamiliaFuente()));
  QFont f(QString::fromLatin1(FamiliaFuente()));
  f.setPixelSize(kPixelesFuente);
  f.setStyleHint(QFont::SansSerif);
  QApplication::setFont(f);
}

void AplicarAspecto() {
  CargarTraduccionesQt();
  EstablecerFuente();
}

}  // namespace kvx::forms
