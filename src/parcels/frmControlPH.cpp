/*
 * Runs the parcel window of a procedure: it lists the procedure's parcels, shows the current one
 * in the entry boxes, saves or deletes it, and creates the declaration forms on the way to the
 * next step. One query feeds both dtaDatos, which drives the grid and the boxes, and parcelas_, a
 * second recordset used for the duplicate search and for the walk in cmdSiguiente_Click. A save
 * passes through Chequeos, GuardarDatos with PasosGuardar inside a transaction, and then
 * TrasGuardar, which reads both recordsets again. The procedure's class and subtype, held in the
 * globals vgl_IdTipo and vgl_IdSubtra, decide which boxes are shown and which columns are written,
 * so they must be set before the window is activated.
 */
#include "parcels/frmControlPH.h"

#include <QLabel>
#include <QPushButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "parcels/Declaracion.h"
#include "parcels/Enlaces.h"
#include "parcels/Identificacion.h"
#include "parcels/Nomenclatura.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Enlaces.h"
#include "procedure/frmVIL.h"
#include "common/Textos.h"

namespace kvx::parcels {

using namespace kvx::forms;

namespace {

// The typed entries, the partido (and the approved plan while it is the
// procedure's) shown and never typed, the subparcel hidden where the type has
// none, the plan's entries closed otherwise.
const QString kCampo = TagDato("dtaDatos");
const QString kPartido = TagFijo("dtaDatos");
const QString kSubOculto = Oculto(TagDato("dtaDatos", false));
const QString kPlanoFijo = TagFijo("dtaDatos", false);
const QString kAgregarVisto = TagBoton(Boton::Alta, Botonera::Parcelas);
const QString kAgregarOculto = SinModos(kAgregarVisto);

// Null reads as 0, which matches none of the state numbers 1, 2 and 3 tested below.
qlonglong Id(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

// Both state tables are inner joins, so a parcel is listed only when its Id_EstadoC and its
// Id_EstadoP are each found there. The two est_Descr columns share a name, and the grid tells them
// apart by the e. and s. prefixes. The two parameters are filled from ClaveDelTramite, Cuit first.
const QString kLista =
    "Select d.*, e.est_Descr, s.est_Descr From TramitesDetalle d, Estados e, EstadoParcela s "
    "Where d.Cuit=? And d.Id_Tramite=? And d.Id_EstadoC=e.Id_Estado And d.Id_EstadoP=s.id_EstadoParc"
    " Order by d.Id_TipoParc,d.id_Ordinal";

}  // namespace

frmControlPH::frmControlPH() {
  setObjectName("frmControlPH");
  Ayuda(525);
  MDIChild = true;
  DeclararControles();
  SetNombres("dtaDatos", "fraDatos");
}

void frmControlPH::DeclararControles() {
  using T = TipoControl;
  std::vector<DeclControl> d{
      {"fraParcelas", T::Frame, "Parcelas", 120, 60, 9800, 2700, ""},
      {"dbgParti", T::DBGrid, "", 120, 240, 9560, 2340, TagGrilla(), "fraParcelas", "", "", kvx::textos::ParcelasDelTramite},
      {"dtaDatos", T::Data, "", 120, 5400, 1215, 345, ""},
      {"fraDatos", T::Frame, "Identificación de la parcela", 120, 2820, 9800, 2400, ""},
      {"fraNomenclatura", T::Frame, "", 120, 180, 7900, 660, "", "fraDatos"},
  };
  // The nomenclature boxes are appended here, after the frame that holds them has been declared
  // and before the rest of the controls.
  DeclararCajasNomenclatura(d, "fraNomenclatura", kPartido, kCampo);
  const std::vector<DeclControl> resto = std::vector<DeclControl>{
      {"Label1(0)", T::Label, "Estado", 120, 960, 2100, 210, "", "fraDatos"},
      {"cmbEstado", T::ComboBox, "", 120, 1170, 2100, 315, TagLista("dtaDatos"), "fraDatos", "", "Label1(0)"},
      {"Label1(11)", T::Label, "Notas", 2400, 960, 900, 210, "", "fraDatos"},
      {"cboNotas", T::ComboBox, "", 2400, 1170, 900, 315, TagCampo({.defecto = QStringLiteral("-1")}), "fraDatos", "",
       "Label1(11)"},
      {"fraPlano", T::Frame, "Plano Aprobado", 3480, 900, 3400, 700, "", "fraDatos"},
      {"lblPlPdo", T::Label, "Partido", 120, 180, 700, 195, "", "fraPlano"},
      {"txtPlPdo", T::TelvarBox, "", 120, 390, 700, 285, kPartido, "fraPlano", "det_PlPdo", "lblPlPdo", "", 3},
      {"lblPlOrden", T::Label, "Orden", 960, 180, 900, 195, "", "fraPlano"},
      {"txtPlOrden", T::TelvarBox, "", 960, 390, 900, 285, kPartido, "fraPlano", "det_PlOrd", "lblPlOrden", "", 3},
      {"lblPlAno", T::Label, "Año", 2000, 180, 900, 195, "", "fraPlano"},
      {"txtPlAno", T::TelvarBox, "", 2000, 390, 900, 285, kPartido, "fraPlano", "det_PlAno", "lblPlAno", "", 4},
      {"fraProvisoria", T::Frame, "", 7080, 900, 1000, 700, "", "fraDatos"},
      {"picMant", T::Image, "", 10020, 60, 840, 3000, ""},
  } + ColumnaParcela(10080) + std::vector<DeclControl>{
      {"cmdSiguiente", T::CommandButton, "Siguiente", 9960, 3300, 960, 450, TagBoton(Boton::Siguiente), "", "", "", "Siguiente"},
      {"cmdAnterior", T::CommandButton, "Anterior", 9960, 3840, 960, 450, TagBoton(Boton::Anterior), "", "", "", "Anterior"},
      {"cmdCancelar", T::CommandButton, "&Cancelar", 9960, 4380, 960, 450, TagModos({0, 1, 4, 5}), "", "", "", kvx::textos::CancelarYVolverALaListaDeTramites},
  };
  d.insert(d.end(), resto.begin(), resto.end());
  Declarar(d);
  SetTamanioTwips(11040, 5400);
  SetCaption(kvx::textos::ControlDeCaptura);
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  NombrarBotones(*this);
  for (QWidget* w : Controles())
    if (auto* t = qobject_cast<TelvarBox*>(w)) {
      t->SetAlineacion(2);
      // A box with a tooltip also gives that text as its accessible name, so a screen reader can
      // announce it.
      if (!w->toolTip().isEmpty()) w->setAccessibleName(w->toolTip());
    }
  LlenarNotas(cbo("cboNotas"));
  txt("txtPlAno")->SetTipoDatos(2);
  txt("txtPlAno")->SetMascara("####");
  // The plan's year is held between 1800 and 2050; PasosGuardar later turns the text into a
  // number.
  txt("txtPlAno")->SetNroMin(1800);
  txt("txtPlAno")->SetNroMax(2050);

  // Key filters, the ordinary identification's table: numbers take digits,
  // the letter parts (and the sección) digits and letters, the parcel letter
  // letters; Backspace works everywhere; the subparcel takes every key.
  for (const char* nombre : kCajasNomenclatura) ConectarCaja(txt(nombre), nombre, true);
  ConectarVentana(this);
  // Choosing a state sets the controls for the mode again, except while Form_Activate fills the
  // list, when llenando_ holds the handler back.
  connect(cbo("cmbEstado"), &ComboBox::Click, this, [this] {
    if (!llenando_) EstablecerModo();
  });
}

ControlDatos* frmControlPH::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
TelvarBox* frmControlPH::txt(const QString& n) const { return Ctl<TelvarBox>(n); }
ComboBox* frmControlPH::cbo(const QString& n) const { return Ctl<ComboBox>(n); }
QVariant frmControlPH::Fila(const char* campo) const { return CampoActual(dtaDatos(), campo); }
PartesNomenclatura frmControlPH::Partes() const { return PartesDe(*this); }

void frmControlPH::Form_Load() {
  CargarPatron();
  SetCaption(QString(kvx::textos::IdentificacionDelInmueble).arg(vgs_Titulo + " - " + procedure::TextoTipo()));
  CentrarFormulario(this, 2, 2);
  // This first reading stays in parcelas_ if the queries of RefrescarDatos fail; otherwise
  // ActualizarGrilla replaces it.
  parcelas_ = ParcelasDelTramite(*vgo_Base, ClaveDelTramite());
  RefrescarDatos();
  DefinoGrilla();
}

// Adapts the window to the procedure and reads the states and parcels again. The add button is
// offered only for class 13, subtype 5, with frmVIL loaded and its Otros() true. Subtypes 1 and 2
// have no subparcel, so its label and box are hidden.
void frmControlPH::Form_Activate() {
  auto* vil = InstanciaSiCargada<procedure::frmVIL>();
  const bool otros = vil && vil->Otros();
  SetTag(Buscar("cmdMant(0)"), vgl_IdTipo == 13 && vgl_IdSubtra == 5 && otros ? kAgregarVisto : kAgregarOculto);
  const bool sinSub = vgl_IdSubtra == 1 || vgl_IdSubtra == 2;
  Buscar("Label1(10)")->setVisible(!sinSub);
  SetTag(Buscar("txtSub"), sinSub ? kSubOculto : kCampo);
  try {
    llenando_ = true;
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Estados ORDER BY est_Descr", cbo("cmbEstado"), "est_Descr",
                         true, "Id_Estado", true);
    llenando_ = false;
    const QVariantList tramite = ClaveDelTramite();
    // A recordset apart from the one behind dtaDatos, so that walking it in cmdSiguiente_Click
    // leaves the grid's current row alone.
    parcelas_ = vgo_Base->AbrirRecordset(kLista, db::dbOpenDynaset, tramite);
    AbrirDatos(*vgo_Base, kLista, db::dbOpenDefault, tramite);
  } catch (const ErrorJet& e) {
    // A failure while the list fills would otherwise leave the flag set, and later choices of a
    // state would be ignored.
    llenando_ = false;
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  EstablecerModo();
}

void frmControlPH::RefrescarDatos() {
  try {
    AbrirDatos(*vgo_Base, kLista, db::dbOpenDefault, ClaveDelTramite());
    DefinoGrilla();
    ActualizarGrilla();
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
}

// Reads both recordsets again so the duplicate search sees the same rows as the grid. An ErrorJet
// is left to the caller.
void frmControlPH::ActualizarGrilla() {
  const QVariantList tramite = ClaveDelTramite();
  AbrirDatos(*vgo_Base, kLista, db::dbOpenDefault, tramite);
  parcelas_ = vgo_Base->AbrirRecordset(kLista, db::dbOpenDynaset, tramite);
  EstablecerModo();
}

void frmControlPH::DefinoGrilla() {
  DefinirGrillaParcelas(Ctl<GrillaDatos>("dbgParti"),
                        {{"Partido", "det_Pdo", 800, true},
                         {"Partida", "det_Pda", 800, true},
                         {vgb_Posesion ? kvx::textos::NomenclaturaSegunPlano : "Nomenclatura Catastral", "det_Nomen", 5300, true},
                         {"Tipo Parcela", "par_Descr", 1000, false},
                         {"Estado Parcela", "s.est_Descr", 1200, false},
                         {"Estado", "e.est_Descr", 1000, true}});
}

// Copies the current row into the boxes. It does nothing while the pattern is loading or before
// the state combo exists, and with no row it clears the frame.
void frmControlPH::MostrarFila() {
  if (cargandoPatron_ || !cbo("cmbEstado")) return;
  auto rs = dtaDatos()->FilaParaMostrar();
  if (!rs) {
    Utiles().LimpiarControles(this, "fraDatos", false);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDatos", rs, QString(), false);
  ComboBox* estado = cbo("cmbEstado");
  estado->SetListIndex(Utiles().BuscarIndiceCombo(rs->Value("Id_EstadoC").toString(), estado, true, false));
  // Null notes are shown like false ones, with entry 1; only a true value selects entry 0.
  cbo("cboNotas")->SetListIndex(!rs->Value("det_Notas").isNull() && rs->Value("det_Notas").toBool() ? 0 : 1);
  const qlonglong ep = Id(rs->Value("Id_EstadoP"));
  if (ep == 1 || ep == 3) {
    Buscar("fraNomenclatura")->show();
    VaciarCeros(*this, [&rs](const char* campo) { return rs->Value(campo); });
  }
  // The approved plan belongs to subtypes 2 to 5 of class 13. For the others the frame is hidden
  // and its boxes take the fixed tag; EstablecerModo runs after the tags have changed.
  const bool plano = vgl_IdTipo == 13 && vgl_IdSubtra >= 2 && vgl_IdSubtra <= 5;
  Buscar("fraPlano")->setVisible(plano);
  for (const char* n : {"txtPlPdo", "txtPlOrden", "txtPlAno"}) SetTag(Buscar(n), plano ? kCampo : kPlanoFijo);
  EstablecerModo();
}

void frmControlPH::Accion(const QString& acc) {
  if (acc == "A") {
    vml_Modo = Alta;
    // A new parcel takes the partido of the row current at this moment, or 0 when that field is
    // Null. PasosGuardar writes it, together with the "*" below, only when it inserts.
    vgl_Partido = static_cast<long>(Id(Fila("det_Pdo")));
    vgs_Interesado = "*";
    EstablecerModo();
  } else if (acc == "M") {
    FrmMantenimiento::Accion(acc);
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "O") {
    Aceptar();
  } else if (acc == "C") {
    // Cancelling goes back to the first parcel, not to the one being edited. An empty list has no
    // row to move to, so MostrarFila is called directly to clear the boxes.
    if (dtaDatos()->RecordCount() == 0) MostrarFila();
    else dtaDatos()->MoveFirst();
    vml_Modo = Consulta;
    EstablecerModo();
  }
}

void frmControlPH::Eliminar() {
  if (!EliminarParcela(this, static_cast<long>(Id(Fila("Id_Ordinal"))))) return;
  ActualizarGrilla();
  // After the last parcel is deleted no row is left to show, and this call empties the boxes.
  if (dtaDatos()->RecordCount() == 0) MostrarFila();
  EstablecerModo();
}

// One transaction for the whole save: the confirmed cascades and the row
// stand or fall together.
// The parcel's entries, and for class 13 the plan's.
std::vector<FrmMantenimiento::Chequeo> frmControlPH::Chequeos() {
  // The second check reads the class when it runs, not when the list is built, and passes at once
  // for any class but 13.
  return {Requeridos("fraDatos"), [this] { return vgl_IdTipo != 13 || Requeridos("fraPlano")(); }};
}

// Back to browsing, the grid read again.
void frmControlPH::TrasGuardar() {
  // The mode changes first because ActualizarGrilla already calls EstablecerModo, which must find
  // the window browsing.
  vml_Modo = Consulta;
  ActualizarGrilla();
  EstablecerModo();
}

bool frmControlPH::GuardarDatos() {
  long ordinal = 0;
  // A step that refuses has told the user already.
  return EnTransaccion([&] {
    // Returning normally would let the transaction finish as a success; the throw turns a refusal
    // into a failed save, so cascades already done are not kept.
    if (!PasosGuardar(ordinal)) throw Rechazo();
  });
}

// Carries out the save in order: duplicate check, ordinal, cascades, row. The cascades compare the
// stored row with the boxes, so they must run before the row is written. False means a step
// refused, and GuardarDatos then abandons the whole save.
bool frmControlPH::PasosGuardar(long& ordinal) {
  CBaseDatos& base = *vgo_Base;
  const bool alta = vml_Modo == Alta;
  const PartesNomenclatura p = Partes();
  const QVariantList tramite = ClaveDelTramite();
  // 1. Another parcel of the procedure with this nomenclature.
  if (NomenclaturaRepetida(*this, parcelas_, tramite, alta, p, [this](const char* campo) { return Fila(campo); },
                           false))
    return false;
  // 2. The ordinal.
  if (alta) {
    // A new parcel takes the next ordinal within its own procedure; a modified one keeps its
    // ordinal, which is part of the row's key.
    ordinal = ProximoOrdinal(base, "TramitesDetalle", "Id_Ordinal", DondeTramite(), tramite);
  } else {
    ordinal = static_cast<long>(Id(Fila("Id_Ordinal")));
  }
  // 3. A change of construction state.
  ComboBox* estado = cbo("cmbEstado");
  // -1 stands for no state chosen: the cascade is then skipped and Id_EstadoC is written as Null.
  const qlonglong nuevo = estado->ListIndex() >= 0 ? Id(estado->ItemData(estado->ListIndex())) : -1;
  if (!alta && nuevo >= 0 && !Fila("Id_EstadoC").isNull() &&
      !CascadaDeEstado(this, base, tramite, static_cast<long>(Fila("Id_EstadoC").toLongLong()), static_cast<long>(nuevo),
                       [&] { BorrarAccesionesPH(base, tramite); }))
    return false;
  // 4. Notes withdrawn.
  if (!CascadaDeNotas(this, base, tramite, Fila("det_Notas"), cbo("cboNotas")->Text())) return false;
  // 5. The row.
  Columnas alInsertar;
  // These columns are written only on insertion, so modifying a parcel leaves its partido,
  // partida, Id_EstadoP and det_Intere as they were.
  if (alta)
    alInsertar = {{"det_Pdo", qlonglong(vgl_Partido)},
                  {"det_Pda", qlonglong(vgl_Partida)},
                  {"Id_EstadoP", 2},
                  {"det_Intere", vgs_Interesado}};
  Columnas c = ColumnasNomenclatura(p, 13);
  // Subtypes 1 and 2 hide this box, so a fixed "0" replaces whatever it held. It must be set
  // before det_SubP and det_Nomen are built, since both read the boxes after this point, whereas p
  // was read earlier.
  if (vgl_IdSubtra == 1 || vgl_IdSubtra == 2) txt("txtSub")->SetText("0");
  c.emplace_back("det_SubP", txt("txtSub")->Text());
  c.emplace_back("det_Nomen", TextoNomenclatura(Partes()));
  c.emplace_back("Id_TipoParc", 1);
  c.emplace_back("Id_EstadoC", nuevo >= 0 ? QVariant(nuevo) : QVariant());
  c.emplace_back("det_Notas", cbo("cboNotas")->Text() == "Si");
  // Subtype 1 has no approved plan, so its plan columns are left out of the write altogether.
  if (vgl_IdSubtra != 1) {
    c.emplace_back("det_PlPdo", txt("txtPlPdo")->Text());
    c.emplace_back("det_PlOrd", txt("txtPlOrden")->Text());
    c.emplace_back("det_PlAno", static_cast<qlonglong>(fgd_Val(txt("txtPlAno")->Text())));
  }
  EscribirParcela(alta, QVariantList(tramite) << qlonglong(ordinal), c, alInsertar);
  return true;
}

// Checks the parcels, creates the declaration forms and moves on. States 1 and 2 each raise a flag
// for CrearFormulariosPH: parcels in states 1, 2 and 1 leave both flags true. An empty list skips
// the walk, and the circunscripción box is still checked.
void frmControlPH::cmdSiguiente_Click() {
  CBaseDatos& base = *vgo_Base;
  vgb_Ampliacion = false;
  bool construida = false, enConstruccion = false;
  try {
    const db::RecordsetPtr& rs = parcelas_;
    if (rs && rs->RecordCount() > 0) {
      for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const qlonglong est = Id(rs->Value("Id_EstadoC"));
        if (est == 1) construida = true;
        else if (est == 2) enConstruccion = true;
        else if (est == 3) {
          // In subtype 3 the first parcel in state 3 ends the procedure at once: the parcels after
          // it are not examined, no forms are created, and its own nomenclature is not checked.
          if (vgl_IdSubtra == 3) return FinalizarTramite();
          vgb_Plano = false;
        }
        if (rs->Value("det_Nomen").isNull()) {
          Mensaje().MostrarError(kvx::textos::DebeCargarLaNomenclaturaCatastral, nullptr, 0);
          return;
        }
      }
    }
    // This looks at the box on screen, so it concerns the parcel being shown and not each one
    // walked above.
    if (txt("txtCircunscripcion")->Text().trimmed().isEmpty()) {
      Mensaje().MostrarError(kvx::textos::DebeCargarLaCircunscripcion, nullptr, 0);
      return;
    }
    vgv_Subparcela = txt("txtSub")->Text().trimmed();
    // The forms are created all together or not at all; an ErrorJet is shown and the window stays
    // where it is.
    TodoONada(base, [&] { CrearFormulariosPH(base, ClaveDelTramite(), enConstruccion, construida); });
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
    return;
  }
  SeguirAlNavegador(*this);
}

// Marks the procedure as final in its own transaction. If that fails the question is not asked;
// answering No leaves the window open with the mark already saved.
void frmControlPH::FinalizarTramite() {
  const QVariantList tramite = ClaveDelTramite();
  if (!EnTransaccion([&tramite] {
        EscribirFila(Escritura::Actualizar, "Tramites", kColumnasTramite, tramite, {{"tra_Final", "Si"}});
      }))
    return;
  if (ServicioDialogos::Mensaje(this, kvx::textos::TramiteFinalizadoVuelve, vbYesNo, "KVX") == vbYes)
    cmdCancelar_Click();
}

void frmControlPH::cmdAnterior_Click() { VolverAOrigenes(*this); }

void frmControlPH::cmdCancelar_Click() {
  // The window unloads itself first; the two calls that follow are free functions and use none of
  // its members.
  Unload();
  Descargar<procedure::frmVIL>();
  procedure::VolverALista();
}

}  // namespace kvx::parcels
