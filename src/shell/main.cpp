// kvx: the program. The host starts it with the taxpayer's CUIT as its
// command line.

#include <QApplication>

#include "platform/db/Memoria.h"
#include "platform/forms/Aspecto.h"
#include "shell/Arranque.h"
#include "shell/EnlacesOpcionales.h"
#include "shell/RegistroVentanas.h"
#include "shell/frm_mdi.h"

int main(int argc, char** argv) {
  kvx::db::ConservarMemoriaDelProceso();  // before anything allocates
  QApplication app(argc, argv);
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
