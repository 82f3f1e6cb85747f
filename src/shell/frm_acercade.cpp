#include "shell/frm_acercade.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Comunes.h"
#include "platform/forms/BotonComando.h"
#include "shell/Arranque.h"
#include "common/Textos.h"

namespace kvx::shell {

int frm_acercade::vgl_DemoraMs = 1000;
bool frm_acercade::vgb_ArranqueOk = false;

frm_acercade::frm_acercade() { setObjectName(QStringLiteral("frm_acercade")); }

void frm_acercade::Form_Load() {
  SetCaption(QStringLiteral("Acerca de K.V.X. - Kvantor"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // A start-up message (a second instance, a missing database) comes up
  // below the splash, so its version line stays in sight.
  setProperty("cuadrosDebajo", true);
  auto* capa = new QVBoxLayout(this);
  lblTitulo = new QLabel(QString(kvx::textos::TituloDelPrograma), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = lblTitulo->font();
  if (f.pixelSize() > 0) f.setPixelSize(f.pixelSize() * 2);
  else f.setPointSizeF(f.pointSizeF() * 2);
  f.setBold(true);
  lblTitulo->setFont(f);
  lblTitulo->setAlignment(Qt::AlignCenter);
  lblVersion = new QLabel(QStringLiteral("Versión %1").arg(QStringLiteral(KVX_VERSION_TEXTO)), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setAlignment(Qt::AlignCenter);
  lblEstado = new QLabel(this);
  lblEstado->setObjectName(QStringLiteral("lblEstado"));
  lblEstado->setAlignment(Qt::AlignCenter);
  cmdAceptar = new forms::BotonComando(QStringLiteral("Aceptar"), this);  // Enter presses it too
  cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
  capa->addWidget(lblTitulo);
  capa->addWidget(lblVersion);
  capa->addWidget(lblEstado);
  capa->addWidget(cmdAceptar, 0, Qt::AlignCenter);
  // Only the Aceptar the user sees closes the window: during the start-up it
  // is hidden and disabled, and a press that still reaches it (through the
  // accessibility interface, say, while a start-up message is up) must not
  // unload the window under the running start-up.
  connect(cmdAceptar, &QPushButton::clicked, this, [this] {
    if (arrancando_ || !cmdAceptar->isVisible() || !cmdAceptar->isEnabled()) return;
    Unload();
  });
  tmrCierre = new QTimer(this);
  tmrCierre->setSingleShot(true);
  connect(tmrCierre, &QTimer::timeout, this, [this] { tmrCierre_Timer(); });
  resize(420, 220);
  CentrarFormulario(this, 2, 2);
}

void frm_acercade::Form_Activate() {
  if (!vmb_comien) return;
  vmb_comien = false;
  cmdAceptar->hide();
  cmdAceptar->setEnabled(false);
  lblEstado->setText(QStringLiteral("Iniciando..."));
  QCoreApplication::processEvents();
  arrancando_ = true;
  vgb_ArranqueOk = CorrerArranque(vms_Argumentos);
  arrancando_ = false;
  if (!vgb_ArranqueOk) {
    Unload();
    return;
  }
  lblEstado->setText(QString());
  tmrCierre->start(vgl_DemoraMs);
}

void frm_acercade::tmrCierre_Timer() { Unload(); }

}  // namespace kvx::shell
