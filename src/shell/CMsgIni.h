#pragma once
// The welcome message of the catalog database (table MsgConfig): when its row
// is active, the main window shows its text once at start-up.

#include <QString>

#include "platform/db/CBaseDatos.h"

class QWidget;

namespace kvx::shell {

class CMsgIni {
 public:
  // Reads the first row of MsgConfig; false when the table or the row is missing.
  bool Cargar(db::CBaseDatos& sistema);
  bool Activo() const { return activo_; }
  QString Titulo() const { return titulo_; }
  QString Texto() const { return texto_; }
  // Shows the message as an information box (through the dialog service).
  void Mostrar(QWidget* duenio) const;

 private:
  bool activo_ = false;
  QString titulo_;
  QString texto_;
};

}  // namespace kvx::shell
