// "Plano": the scheme drawing step. The user attaches the survey plan drawing
// as the procedure's scheme document ("Ubicar Plano") and closes the step
// with "Finalizar", which checks that a drawing is recorded and still on disk.

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/Seccion.h"
#include "sections/drawing/Croquis.h"
#include "sections/drawing/UbicarPlano.h"
#include "common/Textos.h"

namespace kvx::sections::drawing {

using namespace kvx::forms;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

class frmEsquemaGrafico : public VentanaSeccion {
 public:
  frmEsquemaGrafico();

 protected:
  void Preparar() override;
  // Its rows are read by the activation that follows the load, not by the load too.
  void PrimeraLectura() override {}
  // The drawing attached to the procedure, read at every activation.
  void RefrescarDatos() override;
  void DefinoGrilla() override;

 private:
  ControlDatos* dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
  void cmdSiguiente_Click();
  void cmdCancelar_Click();
  void cmdUbica_Click();
  void Fallar();
  DialogoComun CommonDialog1;
};

frmEsquemaGrafico::frmEsquemaGrafico() {
  setObjectName("frmEsquemaGrafico");
  using T = TipoControl;
  Declarar({
      {"dtaDatos", T::Data, "", 0, 0, 1215, 345, ""},
      {"picMant", T::Image, "", 6960, 0, 1335, 3000, ""},
      {"fraUbica", T::Frame, "", 120, 60, 6720, 2820, ""},
      {"Text1", T::TextBoxMultilinea, U("Ubique el Archivo del Plano que se Adjuntará en la \nPresentación"), 120, 240, 6480, 540,
       "", "fraUbica"},
      {"lblDatos", T::Label, "Plano adjunto", 120, 840, 3000, 255, "", "fraUbica"},
      {"grdDatos", T::DBGrid, "", 120, 1080, 4700, 1560, "", "fraUbica", "", "lblDatos"},
      {"cmdUbica", T::CommandButton, "Ubicar Plano", 4980, 1620, 1620, 450, "", "fraUbica"},
      {"cmdSiguiente", T::CommandButton, "Finalizar", 7080, 1560, 1095, 555, "", "", "", "", "Cerrar"},
      {"cmdCancelar", T::CommandButton, "&Cancelar", 7080, 2220, 1095, 555, "", "", "", "", "Cancelar"},
  });
  SetTamanioTwips(8295, 3000);
  SetCaption("Plano");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Buscar("dtaDatos")->hide();
  Ctl<GrillaDatos>("grdDatos")->SetDataSource(dtaDatos());
  // Both columns within the grid's width, beside its row selector and scroll
  // bar, so the list of attached plans never scrolls sideways.
  DeclararGrilla("grdDatos", {{U("Ubicación"), "det_Path", 2300}, {"Archivo", "det_Archivo", 1600}});
  auto* t = Ctl<QPlainTextEdit>("Text1");
  t->setEnabled(false);
  t->setStyleSheet("QPlainTextEdit { background: rgb(255,255,192); color: black; }");
  t->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  // A fixed note whose two lines fit: no scroll arrows beside it.
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont negrita = Buscar("cmdUbica")->font();
  negrita.setBold(true);
  Buscar("cmdUbica")->setFont(negrita);
  connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, [this] { cmdSiguiente_Click(); });
  connect(Ctl<QPushButton>("cmdCancelar"), &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(Ctl<QPushButton>("cmdUbica"), &QPushButton::clicked, this, [this] { cmdUbica_Click(); });
}

void frmEsquemaGrafico::Preparar() {
  // "Finalizar" is a picture button, as the maintenance buttons are.
  Instancia<frm_botones>().PonerImagen(Ctl<QPushButton>("cmdSiguiente"), "F");
  CommonDialog1.DialogTitle = U(kvx::textos::SeleccioneElArchivoAAdjuntar);
  CommonDialog1.CancelError = true;
}

void frmEsquemaGrafico::RefrescarDatos() {
  Proteger([&] {
    dtaDatos()->Abrir(*vgo_Base, "Select * From TramitesDocumentacion Where " + DondeDocumento(), db::dbOpenDefault,
                      ClaveDocumento(TipoPlano::Esquema));
    DefinoGrilla();
    Ctl<GrillaDatos>("grdDatos")->Refresh();
  });
}

// The attached drawing is shown, never edited in the grid.
void frmEsquemaGrafico::DefinoGrilla() {
  auto* g = Ctl<GrillaDatos>("grdDatos");
  g->AllowAddNew = g->AllowDelete = g->AllowUpdate = false;
  VentanaSeccion::DefinoGrilla();
}

// The step fails: the procedure is not final and the window stays open.
void frmEsquemaGrafico::Fallar() {
  vgb_Cancelo = true;
  declaration::DesfinalizarTramite();
}

void frmEsquemaGrafico::cmdSiguiente_Click() {
  if (!dtaDatos()->HayFilaActual()) {
    if (vgl_IdTipo == 20) {
      vgb_Cancelo = false;
      Unload();
      return;
    }
    Caja(U("Complete los Datos Solicitados."), vbExclamation);
    Fallar();
    return;
  }
  auto rs = dtaDatos()->Recordset();
  const QString carpeta = rs->Value("det_Path").toString().trimmed();
  const QString archivo = rs->Value("det_Archivo").toString().trimmed();
  if (!QFileInfo(carpeta).isDir()) {
    Mensaje().MostrarError(U("La Ubicación No Existe en el Equipo. Reubique el Archivo de Plano"), nullptr, 0);
    return;
  }
  if (QFileInfo(carpeta + archivo).isFile()) {
    vgb_Cancelo = false;
    Unload();
    return;
  }
  Caja(U(kvx::textos::ElArchivoNoSeEncuentra).arg(archivo) + kCR + kCR + U(kvx::textos::SeleccioneLaUbicacionDelArchivoNuevamente),
       vbExclamation);
  Fallar();
}

void frmEsquemaGrafico::cmdCancelar_Click() {
  Unload();
  vgb_Cancelo = true;
}

void frmEsquemaGrafico::cmdUbica_Click() {
  PedidoPlano pedido;
  pedido.tipo = TipoPlano::Esquema;
  if (UbicarPlano(pedido, CommonDialog1, this)) RefrescarDatos();
}

void Registrar_frmEsquemaGrafico() { RegistrarPaso<frmEsquemaGrafico>("frmEsquemaGrafico"); }

}  // namespace kvx::sections::drawing
