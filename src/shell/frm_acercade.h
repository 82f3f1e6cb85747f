#pragma once
// The splash and "about" window. With vmb_comien set, its activation runs the
// start-up (Arranque.h) and a timer closes it 1000 ms later; without it the
// window just shows the program's name and version until Aceptar.

#include <QStringList>

#include "platform/forms/Ventana.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kvx::shell {

class frm_acercade : public forms::Ventana {
  Q_OBJECT
 public:
  frm_acercade();

  bool vmb_comien = false;      // run the start-up at the next activation
  QStringList vms_Argumentos;   // the command line handed by the host
  // The last start-up's answer (kept after the splash has unloaded).
  static bool vgb_ArranqueOk;
  // How long the splash stays after the start-up (tests shorten it).
  static int vgl_DemoraMs;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void tmrCierre_Timer();
  QLabel* lblTitulo = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblEstado = nullptr;
  QPushButton* cmdAceptar = nullptr;
  QTimer* tmrCierre = nullptr;
  bool arrancando_ = false;  // the start-up is running inside the activation
};

}  // namespace kvx::shell
