#pragma once
// The C library's locale set to es_AR.UTF-8 for a test's life, as the toolkit
// sets it from the desktop of an Argentine user (LC_ALL, decimal comma), and
// put back afterwards. The program's own start-up sets the numeric part back
// to "C"; a test under this locale shows that a layer is right without it.
// When the machine lacks the locale (scripts/setup.sh generates it), it is
// made into a temporary folder with localedef and found through LOCPATH.
// Header only, for test programs with or without the toolkit.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <clocale>
#include <locale.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace kvx::prueba {

class IdiomaArgentino {
 public:
  static constexpr const char* kNombre = "es_AR.UTF-8";

  IdiomaArgentino() : previo_(std::setlocale(LC_ALL, nullptr)), locpath_(qgetenv("LOCPATH")) {
    if (!std::setlocale(LC_ALL, kNombre)) {
      hecho_ = std::make_unique<QTemporaryDir>();
      const QString destino = QDir(hecho_->path()).filePath(QString::fromLatin1(kNombre));
      const std::string orden = "localedef -i es_AR -f UTF-8 '" + destino.toStdString() + "' >/dev/null 2>&1";
      if (hecho_->isValid() && std::system(orden.c_str()) == 0) {
        qputenv("LOCPATH", hecho_->path().toLocal8Bit());
        std::setlocale(LC_ALL, kNombre);
      }
    }
    puesto_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
  }
  ~IdiomaArgentino() {
    std::setlocale(LC_ALL, previo_.c_str());
    if (locpath_.isNull()) qunsetenv("LOCPATH");
    else qputenv("LOCPATH", locpath_);
  }
  IdiomaArgentino(const IdiomaArgentino&) = delete;
  IdiomaArgentino& operator=(const IdiomaArgentino&) = delete;

  // Whether the locale took: the C library now writes decimals with a comma.
  bool Puesto() const { return puesto_; }

 private:
  std::string previo_;
  QByteArray locpath_;
  std::unique_ptr<QTemporaryDir> hecho_;
  bool puesto_ = false;
};

// For a scope, this thread's numbers in the C locale (uselocale), whatever
// the process's: a test that reads or writes a dBase file with shapelib itself
// does it as a CAD program in the C locale does, also in a test program that
// runs under an Argentine LANG (the toolkit then sets the process's locale).
class NumerosEnC {
 public:
  NumerosEnC() : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))), antes_(uselocale(c_)) {}
  ~NumerosEnC() {
    uselocale(antes_);
    freelocale(c_);
  }
  NumerosEnC(const NumerosEnC&) = delete;
  NumerosEnC& operator=(const NumerosEnC&) = delete;

 private:
  locale_t c_;
  locale_t antes_;
};

}  // namespace kvx::prueba
