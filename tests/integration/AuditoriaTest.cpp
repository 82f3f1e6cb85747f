// The block-survey audit as a user reaches it in the program: a class-11
// procedure's Siguiente on the procedure list opens the survey list, and its
// Anterior shows the list again on the same procedure.

#include <QCoreApplication>

#include <optional>

#include "Instalacion.h"
#include "audit/frmAuditoria.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"
#include "procedure/Enlaces.h"
#include "procedure/frmPpal.h"

namespace kvx::integracion {
namespace {

class Auditoria : public Instalacion {};

// Two procedures are stored, so ending on number 2 shows that the selection was kept and not reset
// to the first row.
TEST_F(Auditoria, SiguienteDeUnTramiteDeClase11AbreLosRelevamientosYAnteriorVuelve) {
  ASSERT_TRUE(Arrancar());
  // Discards the boxes shown at start-up, so the later check for an empty list covers only the
  // walk.
  Cuadros();
  const double cuit = QString(kCuit).toDouble();
  // Each list follows the Cuit to fill the five placeholders: 2, 11, 1101 gives procedure 2 of
  // class 11, type 1101.
  for (const QVariantList& t : {QVariantList{1, 4, 401, "Otro"}, QVariantList{2, 11, 1101, "Manzana Centro"}})
    vgo_Base->Ejecutar(
        "Insert Into Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara) "
        "Values (?, ?, ?, ?, 1, 1, ?)",
        QVariantList{cuit} + t);
  vgo_Base->Ejecutar("Insert Into Auditoria (Cuit, aud_Nro, aud_Descrip) Values (?, 5, 'Cinco')", {cuit});
  procedure::RecargarListaTramites();
  // Runs pending deleteLater deletions before f is bound by reference.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  procedure::frmPpal& f = forms::Instancia<procedure::frmPpal>();
  Mostrar(f);
  f.PosicionarEn(2);
  QString caption, descripcion, aclara, ayuda;
  std::optional<GuionModal> modal;
  // Installed before the click on cmdSig, because the survey list is modal and is driven from
  // inside that click. A failed ASSERT here leaves only the lambda; the captured texts then stay
  // empty and fail the checks below.
  modal.emplace([&](forms::Ventana& v) {
    auto* a = qobject_cast<audit::frmAuditoria*>(&v);
    ASSERT_NE(a, nullptr);
    caption = a->Caption();
    descripcion = a->Ctl<forms::TelvarBox>("txtDescrip")->Text();
    aclara = procedure::TextoAclara();
    ayuda = forms::Ayuda::Archivo();
    EXPECT_FALSE(f.isVisible());
    Pulsar(a->Buscar("cmdAnterior"));
  });
  Pulsar(f.Buscar("cmdSig"));
  modal.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(caption, "Relevamiento de Manzana");
  EXPECT_EQ(descripcion, "Cinco");
  EXPECT_EQ(aclara, "Manzana Centro");
  EXPECT_TRUE(ayuda.contains("HelpFis"));
  // The window is gone by now, which is why its texts were copied while it was open.
  EXPECT_FALSE(forms::EstaCargada<audit::frmAuditoria>());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(vgl_IdTramite, 2);
  EXPECT_EQ(f.Ctl<forms::TelvarBox>("txtAclara")->Text(), "Manzana Centro");
  EXPECT_TRUE(forms::Ayuda::Archivo().contains("HelpKVX"));
}

}  // namespace
}  // namespace kvx::integracion
