#include "shell/frm_cerrando.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "common/Comunes.h"
#include "shell/Arranque.h"

namespace kvx::shell {

frm_cerrando::frm_cerrando() { setObjectName(QStringLiteral("frm_cerrando")); }

void frm_cerrando::Form_Load() {
  SetCaption(QStringLiteral("K.V.X. - Kvantor"));
  auto* capa = new QVBoxLayout(this);
  auto* lbl = new QLabel(QStringLiteral("Cerrando la aplicación y compactando la base de datos..."), this);
  lbl->setObjectName(QStringLiteral("lblCerrando"));
  capa->addWidget(lbl);
  resize(380, 90);
  CentrarFormulario(this, 2, 2);
}

bool frm_cerrando::Cerrar() {
  Show();
  QCoreApplication::processEvents();
  // only a run that opened the user database for writing compacts it: the
  // start-up refused every other file untouched
  const bool escribia = BaseUsuarioAbiertaParaEscribir();
  CerrarConexiones();
  const bool ok = escribia && CompactarBaseUsuario();
  LiberarInstancia();
  Unload();
  return ok;
}

}  // namespace kvx::shell
