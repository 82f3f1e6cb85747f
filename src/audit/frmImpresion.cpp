/*
 * Previews a report inside a maximised modal window and sends it to the printer on request.
 * inicializar copies the caller's template and formula into rpt_, names this window as the
 * preview's parent and blocks in Show; the first resize then places the buttons and the preview
 * area and runs the report through vgo_Base. The same rpt_ serves both outputs: Destination is 0
 * for the preview and becomes 1 when the print button is pressed. A result other than 0 goes to
 * errores for its message.
 */
#include "audit/frmImpresion.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QResizeEvent>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/CMensaje.h"
#include "platform/report/Errores.h"
#include "platform/forms/Textos.h"

namespace kvx::audit {

using forms::TipoControl;

namespace {
// Override cursors stack, so one restore may only uncover an earlier wait cursor; the loop pops
// until none is left, and does nothing on an empty stack.
void PunteroNormal() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
}  // namespace

frmImpresion::frmImpresion() {
  SetCaption(QStringLiteral("Impresión"));
  // A sizable window with its control box, minimise and maximise buttons:
  // the user closes it when done.
  ControlBox = true;
  MinButton = true;
  MaxButton = true;
  BordeAjustable = true;
  SetTamanioTwips(9600, 7200);
  Declarar({
      {"cmdImprimir(0)", TipoControl::CommandButton, QStringLiteral("Im&primir"), 0, 0, 1500, 330},
      {"cmdImprimir(1)", TipoControl::CommandButton, QStringLiteral("&Salir"), 1500, 0, 1500, 330},
  });
  for (int i = 0; i < 2; ++i) {
    auto* b = Ctl<QPushButton>("cmdImprimir", i);
    QFont f(QString(kvx::forms::textos::FuenteDeVentanas));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    connect(b, &QPushButton::clicked, this, [this, i] { cmdImprimir_Click(i); });
  }
}

void frmImpresion::inicializar() {
  rpt_.SelectionFormula = seleccion;
  rpt_.ReportFileName = reporte;
  rpt_.Destination = 0;
  rpt_.SetPassword(db::CBaseDatos::ClaveBaseUsuario());
  rpt_.WindowParent = this;
  // The window has its own print button.
  rpt_.WindowShowPrintBtn = false;
  compuesto_ = false;
  setWindowState(windowState() | Qt::WindowMaximized);
  Show(forms::vbModal);
}

void frmImpresion::Disponer() {
  const QSize cliente = TamanioCliente();
  const int w = cliente.width(), h = cliente.height();
  // For a client area of 640 by 480 the buttons span x -2 to 321 and 317 to 640 from y 460,
  // overlapping at the middle so that no gap shows, while the preview ends at y 430.
  Ctl<QPushButton>("cmdImprimir", 0)->setGeometry(-2, h - 20, w / 2 + 3, 22);
  Ctl<QPushButton>("cmdImprimir", 1)->setGeometry(w / 2 - 3, h - 20, w / 2 + 3, 22);
  rpt_.WindowLeft = 0;
  rpt_.WindowTop = 0;
  rpt_.WindowWidth = static_cast<qint16>(w);
  rpt_.WindowHeight = static_cast<qint16>(h - 50);
}

void frmImpresion::resizeEvent(QResizeEvent* e) {
  Ventana::resizeEvent(e);
  if (!rpt_.WindowParent) return;  // not set up by inicializar yet
  Disponer();
  // The pages are laid out once per opening (its first resize); a later
  // resize places the preview again and repaints, it does not read again.
  if (!compuesto_) {
    // Set before the report runs, so a resize that arrives while it is being laid out does not
    // start it again.
    compuesto_ = true;
    imprimir();
  } else if (report::VistaReporte* v = rpt_.UltimaVista()) {
    v->setGeometry(rpt_.WindowLeft, rpt_.WindowTop, rpt_.WindowWidth, rpt_.WindowHeight);
  }
  update();
}

void frmImpresion::imprimir() {
  const int codigo = vgo_Base ? vgo_Base->ImprimirReporte(rpt_) : int(report::kErrorAlAbrir);
  PunteroNormal();
  if (codigo != 0) errores(codigo);
}

void frmImpresion::cmdImprimir_Click(int indice) {
  if (indice == 0) {
    rpt_.Destination = 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int codigo = vgo_Base ? vgo_Base->ImprimirReporte(rpt_) : int(report::kErrorAlAbrir);
    if (codigo != 0) {
      errores(codigo);
      return;
    }
    PunteroNormal();
    vgo_Mensaje().MostrarMensaje(QStringLiteral("La impresión finalizó correctamente."), nullptr, 0);
  } else {
    PunteroNormal();
    Unload();
  }
}

void frmImpresion::errores(int pError) {
  const QString texto = report::TextoError(pError);
  if (!texto.isEmpty()) vgo_Mensaje().MostrarError(texto, nullptr, 0);
}

void frmImpresion::Form_Activate() { PunteroNormal(); }

void frmImpresion::paintEvent(QPaintEvent* e) {
  PunteroNormal();
  Ventana::paintEvent(e);
}

}  // namespace kvx::audit
