#include "platform/forms/Aspecto.h"

#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Teclado.h"
#include "platform/forms/Textos.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kvx::forms {

const char* FamiliaFuente() { return "Nimbus Sans Narrow"; }

namespace {

// The texts of Qt's file dialogs that Debian's Spanish catalogue leaves out
// (the type of a folder or drive in the file list is read from a context it
// does not have): the program's own, asked before Qt's catalogue.
class TextosQtFaltantes : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override {
    struct T {
      const char *contexto, *texto, *espaniol;
    };
    static const T tabla[] = {
        {"QAbstractFileIconProvider", "Folder", "Carpeta"},
        {"QAbstractFileIconProvider", "Drive", "Unidad"},
        {"QAbstractFileIconProvider", "File", "Archivo"},
        {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
        {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
        {"QAbstractFileIconProvider", "Alias", "Alias"},
        {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
    };
    if (!contexto || !texto) return QString();
    for (const T& t : tabla)
      if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.texto) == 0) return QString::fromUtf8(t.espaniol);
    return QString();
  }
};

}  // namespace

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
  QCoreApplication::installTranslator(new TextosQtFaltantes(app));
  // Qt's texts that follow the locale (the kind of a file in the file
  // dialogs, "Documento de texto sencillo") in Spanish too. The program's own
  // numbers and dates never go through QLocale (kvx_format).
  QLocale::setDefault(espaniol);
  cargadas = true;
  return true;
}

void EstablecerFuente() {
  // The design's own faces, where a window names one, stand for the same font.
  for (const char* disenio : {"Tahoma", kvx::forms::textos::FuenteDeVentanas})
    QFont::insertSubstitution(QString::fromLatin1(disenio), QString::fromLatin1(FamiliaFuente()));
  QFont f(QString::fromLatin1(FamiliaFuente()));
  f.setPixelSize(kPixelesFuente);
  f.setStyleHint(QFont::SansSerif);
  QApplication::setFont(f);
}

void AplicarAspecto() {
  CargarTraduccionesQt();
  EstablecerFuente();
  InstalarAccesibilidad();
  InstalarTeclado();
}

}  // namespace kvx::forms
