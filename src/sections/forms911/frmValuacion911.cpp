// Form 911, last step: the surface of each land row in hectares, ares and
// centiares, and its land type; Finalizar checks every area and marks the
// form loaded.

#include <QLabel>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Cadena.h"
#include "sections/forms911/Rurales.h"
#include "sections/forms911/Tierra911.h"
#include "common/Textos.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Cadena;
using sections::Salida;

namespace {

const QString kSup = sections::TagDato("dtaVal", false);
const QString kNro = TagFijo("dtaVal", false);
const QString kNroOculto = SinModos(TagDato("dtaVal", false));

// The land rows with their land type's name. An outer join: a row whose type
// the catalog lacks is listed too (with no name), so it can be mended.
const QString kFilas = "Select v.*, t.tip_Descr From " + Tierras911().tabla +
                      " As v Left Join TipoTierra As t On v.Id_TipoTierra=t.Id_Tierra "
                      "Where v.Cuit=? And v.Id_Tramite=? And v.Id_OrdPpal=? ";

}  // namespace

frmValuacion911::frmValuacion911() {
  setObjectName("frmValuacion911");
  using T = TipoControl;
  Declarar({
      {"dtaVal", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraParcelas", T::Frame, "", 60, 0, 6900, 4560, ""},
      {"dbgParti", T::DBGrid, "", 120, 200, 6660, 2400, TagGrilla(), "fraParcelas"},
      {"fraDatos", T::Frame, "", 120, 2700, 6660, 1740, "", "fraParcelas"},
      {"Label1(1)", T::Label, QString::fromUtf8("Número de Area"), 120, 420, 1300, 255, "", "fraDatos"},
      {"txtNro", T::TelvarBox, "", 120, 700, 900, 315, kNro, "fraDatos", "frm_Area", "Label1(1)"},
      {"Label1(0)", T::Label, "Superficie", 1560, 160, 2700, 255, "", "fraDatos"},
      {"Label1(11)", T::Label, "Ha.", 1560, 420, 840, 255, "", "fraDatos"},
      {"txtHa", T::TelvarBox, "", 1560, 700, 840, 315, kSup, "fraDatos", "frm_Ha", "Label1(11)"},
      {"Label1(2)", T::Label, "A", 2460, 420, 840, 255, "", "fraDatos"},
      {"txtA", T::TelvarBox, "", 2460, 700, 840, 315, kSup, "fraDatos", "frm_A", "Label1(2)"},
      {"Label1(3)", T::Label, "Ca.", 3360, 420, 840, 255, "", "fraDatos"},
      {"txtCa", T::TelvarBox, "", 3360, 700, 840, 315, kSup, "fraDatos", "frm_Ca", "Label1(3)"},
      {"Label1(4)", T::Label, "Tipo de Tierra", 4320, 420, 2220, 255, "", "fraDatos"},
      {"cboTipo", T::ComboBox, "", 4320, 700, 2220, 315, sections::TagDato("dtaVal"), "fraDatos",
       "Id_TipoTierra", "Label1(4)"},
      {"picMant", T::Image, "", 7020, 0, 1515, 4650, ""},
  });
  Declarar(sections::BotonesPaso({7500, 120, 720, 1320, 7290, -1, 2880, 3660}));
  // Mod only on a row: the list's Mod, not the chain's.
  SetTag(Buscar("cmdMant(1)"), sections::TagBoton(sections::Boton::Modificar));
  SetTamanioTwips(8535, 4650);
  SetCaption(kvx::textos::ControlDeCaptura);
  SetNombres("dtaVal", "fraDatos");
  Buscar("dtaVal")->hide();
  Buscar("dbgParti")->setAccessibleName("Areas");
  Ctl<TelvarBox>("txtNro")->SetTipoDatos(2);
  Ctl<TelvarBox>("txtNro")->SetNroMax(99);
  Ctl<TelvarBox>("txtNro")->SetMascara("##");
  CajasSuperficie(*this);
  Ctl<GrillaDatos>("dbgParti")->SetDataSource(Ctl<ControlDatos>("dtaVal"));
  DeclararGrilla("dbgParti", {{"Nro.Area", "frm_Area", 800},
                              {"Ha", "frm_Ha", 800},
                              {"A", "frm_A", 800},
                              {"Ca", "frm_Ca", 800},
                              {"Tipo Tierra", "tip_Descr", 2500}});
  ConTituloTramite();
  ConectarPaso();
}

// Activation does not read the rows again: the row shown stays.
void frmValuacion911::Form_Activate() {
  if (vml_Modo == Consulta || vml_Modo == ConsultaVacia) EstablecerModo();
}

void frmValuacion911::RefrescarDatos() {
  Proteger([this] {
    Ctl<ControlDatos>("dtaVal")->Abrir(*vgo_Base, kFilas + "And v.Id_Ordinal=? Order By v.frm_Area", db::dbOpenSnapshot,
                                       ClaveDatada());
    EstablecerModo();
  });
}

bool frmValuacion911::HayFilas() const { return Ctl<ControlDatos>("dtaVal")->RecordCount() > 0; }

void frmValuacion911::Tipos(const QVariant& rubro) {
  if (rubro.isNull())
    Utiles().LlenarCombo(*vgo_Base, "Select Id_Tierra, tip_Descr From TipoTierra Order By Id_Tierra", Buscar("cboTipo"),
                         "tip_Descr", true, "Id_Tierra", true);
  else
    Utiles().LlenarCombo(*vgo_Base, "Select Id_Tierra, tip_Descr From TipoTierra Where Id_Rubro=? Order By Id_Tierra",
                         Buscar("cboTipo"), "tip_Descr", true, "Id_Tierra", true, {rubro});
}

void frmValuacion911::MostrarFila() {
  auto* d = Ctl<ControlDatos>("dtaVal");
  auto* sup = Ctl<QLabel>("Label1(0)");
  if (!HayFilaActual()) {
    Utiles().LimpiarControles(this, "fraDatos", false);
    sup->setText("Superficie");
    Buscar("Label1(1)")->show();
    Buscar("txtNro")->show();
    SetTag(Buscar("txtNro"), kNro);
    return;
  }
  Proteger([this] { Tipos(QVariant()); });
  auto rs = d->Recordset();
  Utiles().MostrarRegistro(this, "dtaVal", rs, "", false);
  auto* c = Ctl<ComboBox>("cboTipo");
  c->SetListIndex(Utiles().BuscarIndiceCombo(rs->Value("Id_TipoTierra").toString(), c, true, false));
  // The row of the surface not computed is told by its land type.
  const bool noComputada = rs->Value("Id_TipoTierra").toLongLong() == 99;
  sup->setText(noComputada ? "Superficie No Computada" : "Superficie");
  Buscar("Label1(1)")->setVisible(!noComputada);
  SetTag(Buscar("txtNro"), noComputada ? kNroOculto : kNro);
  EstablecerModo();
}

void frmValuacion911::Accion(const QString& acc) {
  if (acc == "M" && !HayFilaActual()) return;
  PasoCadena::Accion(acc);
  if (acc != "M") return;
  // Only the land types of the row's rubro are offered.
  auto rs = FilaActual();
  Tipos(rs->Value("frm_Rubro"));
  auto* c = Ctl<ComboBox>("cboTipo");
  c->SetListIndex(Utiles().BuscarIndiceCombo(rs->Value("Id_TipoTierra").toString(), c, true, false));
}

std::vector<VentanaSeccion::Chequeo> frmValuacion911::Chequeos() { return {Requeridos("fraDatos")}; }

// Without a row on screen there is nothing to write: it stays editing.
bool frmValuacion911::Validar() { return HayFilaActual(); }

// The row on screen, by its area as stored: the three parts as typed (no
// carry between them, an empty one 0) and the land type.
void frmValuacion911::Guardar() {
  Columnas c = ColumnasDeclaradas();
  Quitar(c, "frm_Area");
  const DondeFilas tierras = Tierras911();
  tierras.Escribir(Escritura::Actualizar, FilaActual()->Value(tierras.ordinal), c);
}

void frmValuacion911::Finalizar() {
  // Every land row of the parcel is checked, a row of a land type the
  // catalog lacks included: it has no valuation until its type is chosen.
  auto rs = vgo_Base->AbrirRecordset(kFilas + "Order By v.frm_Area", db::dbOpenSnapshot,
                                     {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela)});
  QString falta;
  for (; !rs->EOF_() && falta.isEmpty(); rs->MoveNext()) {
    const long area = long(rs->Value("frm_Area").toLongLong());
    const qlonglong suma =
        rs->Value("frm_Ha").toLongLong() + rs->Value("frm_A").toLongLong() + rs->Value("frm_Ca").toLongLong();
    if (rs->Value("tip_Descr").isNull()) falta = "Debe Cargar el tipo de tierra del area " + QString::number(area);
    else if (area != 99 && suma == 0) falta = "Debe Cargar las superficies del area " + QString::number(area);
  }
  rs->Close();
  if (!falta.isEmpty()) {
    Mensaje().MostrarError(falta, nullptr, 0);
    sections::EstadoFormulario("No_Cargada");
    return;
  }
  if (!sections::EstadoFormulario("Cargada")) return;
  // The chain unloads the steps it showed when it returns.
  Cadena::Terminar(*this);
}

void frmValuacion911::Anterior() { Cadena::Seguir<frmCaracSiMeLa911>(*this, Salida::Descargar); }

void Registrar_frmValuacion911() { RegistrarPasoCadena<frmValuacion911>("frmValuacion911"); }
}  // namespace kvx::sections::forms911
