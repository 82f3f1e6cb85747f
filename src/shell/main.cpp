// kvx: the program. The host starts it with the taxpayer's CUIT as its
// command line.

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "platform/db/Memoria.h"
#include "platform/forms/Aspecto.h"
#include "shell/Arranque.h"
#include "shell/EnlacesOpcionales.h"
#include "shell/RegistroVentanas.h"
#include "shell/frm_mdi.h"

namespace {

// Without a graphical display Qt would end the program with its own English
// text about reinstalling it; the user is told what is missing instead.
bool HayPantalla(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HayPantalla(argc, argv)) {
    std::fputs("No hay una pantalla gráfica (DISPLAY o WAYLAND_DISPLAY) para mostrar KVX.\n", stderr);
    return 1;
  }
  kvx::db::ConservarMemoriaDelProceso();  // before anything allocates
  QApplication app(argc, argv);
  // The toolkit has just set the C library's locale from the desktop; an
  // Argentine one writes decimals with a comma, and every number the program
  // reads or writes through the C library (the dBase files among them) must
  // read the same for any user. Texts, dates and collation keep the user's.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("KVX"));
  QApplication::setOrganizationName(QStringLiteral("KVX"));
  QApplication::setApplicationVersion(QStringLiteral(KVX_VERSION_TEXTO));
  kvx::forms::AplicarAspecto();
  kvx::shell::InstalarEnlacesOpcionales();
  kvx::registro::RegistrarVentanas();
  kvx::shell::frm_mdi mdi;
  if (!mdi.Iniciar(QApplication::arguments().mid(1))) return 1;
  const int codigo = QApplication::exec();
  kvx::shell::LiberarInstancia();  // held until the very end of the run
  return codigo;
}
