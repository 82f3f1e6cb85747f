#pragma once
// The folder chooser "Seleccione destino": shown modally through the dialog
// service, it proposes "Aplicativos_Temp" under the user's home folder
// (created when missing). Its answers stay after it has closed.

#include <QString>

class QWidget;

namespace kvx {

class FrmRuta {
 public:
  static constexpr const char* kTitulo = "Seleccione destino";
  // Shows the chooser (modal) starting in the proposed folder.
  static void Mostrar(QWidget* duenio = nullptr);
  // True when the last chooser was closed with Aceptar.
  static bool CerroAceptando();
  // The folder chosen in the last chooser ("" when it was cancelled).
  static QString DevolverRuta();
  // The folder the chooser proposes.
  static QString CarpetaPropuesta();
};

}  // namespace kvx
