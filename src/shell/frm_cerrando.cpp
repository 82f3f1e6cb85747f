#include "shell/frm_cerrando.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QLabel>
#include <QVBoxLayout>

#include "common/Comunes.h"
#include "shell/Arranque.h"
#include "common/Textos.h"

namespace kvx::shell {

std::function<void(const frm_cerrando&)> frm_cerrando::AlCompactar;

frm_cerrando::frm_cerrando() { setObjectName(QStringLiteral("frm_cerrando")); }

void frm_cerrando::Form_Load() {
  SetCaption(QString(kvx::textos::TituloDelPrograma));
  auto* capa = new QVBoxLayout(this);
  auto* lbl = new QLabel(QStringLiteral("Cerrando la aplicación y compactando la base de datos..."), this);
  lbl->setObjectName(QStringLiteral("lblCerrando"));
  capa->addWidget(lbl);
  resize(380, 90);
  CentrarFormulario(this, 2, 2);
}

bool frm_cerrando::Cerrar() {
  Show();
  // The compaction blocks the event loop: the window is painted before it
  // starts, once the window system shows it, so its text can be read.
  QElapsedTimer reloj;
  reloj.start();
  while (windowHandle() && !windowHandle()->isExposed() && reloj.elapsed() < 500)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  repaint();
  QCoreApplication::processEvents();
  if (AlCompactar) AlCompactar(*this);
  // only a run that opened the user database for writing compacts it: the
  // start-up refused every other file untouched
  const bool escribia = BaseUsuarioAbiertaParaEscribir();
  CerrarConexiones();
  const bool ok = escribia && CompactarBaseUsuario();
  // The one-instance lock stays held until the process ends (main releases
  // it), so no second instance starts while this one is still running.
  Unload();
  return ok;
}

}  // namespace kvx::shell
