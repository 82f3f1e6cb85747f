#pragma once
// The walk over every window of the program: the procedure's chain windows,
// each shown as the chain shows it, and every window the navigator and the
// chains have registered, each opened through its opener. A test derived
// from it checks each window as it is shown (`Revisar`, or `comprobar_`
// in its place), so a window registered later is walked without a change.

#include <QCoreApplication>
#include <QMdiArea>

#include <cstdio>
#include <functional>
#include <memory>

#include "audit/frmImpresion.h"
#include "audit/frmSeleccionAuditoria.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Aspecto.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "sections/Cadena.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx {

class RecorridoVentanas : public sections::prueba::EntornoSeccion {
 protected:
  // The check of a window the walk shows, when no `comprobar_` is set.
  virtual void Revisar(forms::Ventana&, const QString& /*donde*/, const QString& /*botonesEsperados*/) {}

  void SetUp() override {
    forms::EstablecerFuente();  // the program's font, set before any window is made
    forms::InstalarAccesibilidad();  // what the program offers a screen reader, as its start installs it
    EntornoSeccion::SetUp();
    area_ = std::make_unique<QMdiArea>();
    area_->resize(1280, 900);
    area_->show();
    forms::Ventana::EstablecerAreaMdi(area_.get());
    // A window may greet its user with a box: answered with its safe answer.
    forms::ServicioDialogos::AlFaltarRespuesta([](const forms::DialogoMostrado&) {});
  }
  void TearDown() override {
    EntornoSeccion::TearDown();
    forms::Ventana::EstablecerAreaMdi(nullptr);
    area_.reset();
  }

  // A chain window, shown as the chain shows it (modeless in the main
  // window's area, or modal). The chain windows are fixed dialogs without
  // control box, minimise or maximise button.
  template <class T>
  void Cadena(const QString& donde, bool modal = false) {
    if (modal) {
      Registrada(donde, [] { forms::Instancia<T>().Show(forms::vbModal); }, QString(""));
      return;
    }
    T& v = forms::Instancia<T>();
    v.Show();
    if (comprobar_) comprobar_(v, donde);
    else Revisar(v, donde, QString(""));
    v.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens a registered window through its opener, checks it inside its modal
  // loop and closes it.
  void Registrada(const QString& nombre, const declaration::Abridor& abrir, const QString& botones = QString()) {
    bool vista = false;
    forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
      vista = true;
      if (comprobar_) comprobar_(v, nombre);
      else Revisar(v, nombre, botones);
      v.Unload();
    });
    abrir();
    forms::Ventana::AlMostrarModal({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!vista) sinVentana_ << nombre;
  }

  void Terminar() {
    EXPECT_EQ(fallas_, QStringList{}) << fallas_.join("\n").toStdString();
    if (!sinVentana_.isEmpty())
      std::printf("registered but no modal window shown here: %s\n", qPrintable(sinVentana_.join(", ")));
  }

  // The procedure's chain windows, each shown as the chain shows it.
  void RecorrerCadena() {
    struct Caso {
      long clase, tipo;
    } casos[] = {{4, 401}, {7, 701}, {1, 115}, {3, 302}};
    long id = 0;
    for (const Caso& c : casos) {
      Tramite(++id, c.clase, c.tipo);
      Parcela(1);
      ParcelaActual(1);
      const QString clase = QString(" clase %1").arg(c.clase);
      Cadena<procedure::frmPpal>("frmPpal" + clase);
      Cadena<procedure::frmVIL>("frmVIL" + clase);
      Cadena<parcels::frmControl>("frmControl" + clase);
    }
    Tramite(++id, 13, 1301);
    Parcela(1);
    Cadena<parcels::frmControlPH>("frmControlPH clase 13");
    Tramite(++id, 20, 2001);
    Parcela(1);
    Cadena<procedure::frmInspectores>("frmInspectores clase 20", true);
    Tramite(++id, 4, 401);
    Parcela(1);
    ParcelaActual(1);
    declaration::MostrarLista();
    if (comprobar_) comprobar_(forms::Instancia<declaration::frmLista>(), "frmLista");
    else Revisar(forms::Instancia<declaration::frmLista>(), "frmLista", QString(""));
    declaration::DescargarLista();
  }

  // Every window the navigator and the chains have registered.
  void RecorrerRegistradas(long tramite = 1) {
    Tramite(tramite, 4, 401);
    Parcela(1);
    ParcelaActual(1);
    for (const QString& n : declaration::VentanasSeccion())
      if (declaration::Abridor a = declaration::AbridorSeccion(n)) Registrada(n, a);
    for (const QString& n : declaration::PasosGraficos())
      if (declaration::Abridor a = declaration::AbridorPaso(n)) Registrada(n, a);
    // Every step of the accession and rural-form chains, run as a chain of one
    // step. The chain windows are fixed dialogs without control box.
    const QStringList pasos = sections::PasosCadena();
    EXPECT_TRUE(pasos.contains("frmDDJJ") && pasos.contains("frmListaDefAreas")) << pasos.join(", ").toStdString();
    for (const QString& n : pasos) {
      Registrada(n, [f = sections::FabricaPaso(n)] { sections::Cadena::Recorrer(f); }, QString(""));
      EXPECT_FALSE(sinVentana_.contains(n)) << n.toStdString() << ": a chain step shows its window";
    }
    // The block-survey audit windows, which the package action shows.
    Registrada("frmSeleccionAuditoria", [] { forms::Instancia<audit::frmSeleccionAuditoria>().Show(forms::vbModal); });
    Registrada("frmImpresion", [] { forms::Instancia<audit::frmImpresion>().Show(forms::vbModal); });
  }

  std::unique_ptr<QMdiArea> area_;
  // In place of the usual checks, for a test that looks at something else.
  std::function<void(forms::Ventana&, const QString&)> comprobar_;
  QStringList fallas_, sinVentana_;
  int revisadas_ = 0;
};

}  // namespace kvx
