#pragma once
// "Impresión": one report template shown as a preview that fills the window,
// printed on the printer on request; the engine's error codes become Spanish
// messages. The caller sets reporte and seleccion, then calls inicializar,
// which returns when the user closes the window.

#include <QString>

#include "platform/forms/Ventana.h"
#include "platform/report/CReporte.h"

namespace kvx::audit {

class frmImpresion : public forms::Ventana {
  Q_OBJECT
 public:
  frmImpresion();

  QString reporte;    // full path of the template
  QString seleccion;  // selection formula; empty for none

  void inicializar();
  void imprimir();
  void errores(int pError);
  void cmdImprimir_Click(int indice);

  report::CReporte& rpt() { return rpt_; }

 protected:
  void Form_Activate() override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void Disponer();
  report::CReporte rpt_;
  bool compuesto_ = false;  // this opening's pages are laid out
};

}  // namespace kvx::audit
