/*
 * Runs the ordinary parcel window: it declares the controls, adapts them to the open procedure,
 * shows the current row and reacts to ticks, lists and buttons. Form_Activate applies the layout
 * rules first, then opens the parcels and sets the mode. MostrarFila copies a row into the boxes,
 * and Accion switches vml_Modo between consulting, adding and changing. The procedure's class,
 * type and law come from shared globals (vgl_IdTipo, vgl_IdSubtra, vgb_Ley10472), which most rules
 * branch on. The flag mostrando_ keeps the tick rules quiet while code, not the user, fills the
 * boxes.
 */
#include "parcels/frmControl.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <tuple>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "parcels/Control.h"
#include "parcels/Declaracion.h"
#include "parcels/Enlaces.h"
#include "parcels/Identificacion.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Enlaces.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kAccesionesNoIncluidas[] = "Accesiones No Incluídas en el Plano PH Registrado en Vazudara.";

}  // namespace

// The ordinary identification window: its controls, its activation by class,
// type and law, the row shown, the field rules and the maintenance buttons.
// The grid and the delete, the nomenclature and the boxes, the save and
// Siguiente stand in Control*.cpp.

namespace kvx::parcels {

using namespace kvx::forms;
using namespace control;

frmControl::frmControl() {
  setObjectName("frmControl");
  Ayuda(525);
  MDIChild = true;
  DeclararControles();
  SetNombres("dtaDatos", "fraDatos");
}

// Builds one list in three stretches: the frames and lists, the nomenclature boxes added by
// DeclararCajasNomenclatura, and the rest. A frame stands ahead of the controls placed in it, so a
// new control belongs after its container. The limits, filters and signals that follow look
// controls up by name and therefore need Declarar to have run.
void frmControl::DeclararControles() {
  using T = TipoControl;
  std::vector<DeclControl> d{
      {"fraParcelas", T::Frame, "Parcelas", 120, 60, 10455, 2700, ""},
      {"chkPlano", T::CheckBox, "Adjunta Plano", 120, 240, 2400, 255, "", "fraParcelas"},
      {"Shape7", T::Shape, "", 60, 200, 2560, 330, "", "fraParcelas"},
      {"dbgParti", T::DBGrid, "", 120, 540, 10215, 2040, TagGrilla(), "fraParcelas", "", "", kvx::textos::ParcelasDelTramite},
      {"dtaDatos", T::Data, "", 120, 7500, 1215, 345, ""},
      {"fraDatos", T::Frame, "", 120, 2820, 10455, 4600, ""},
      {"Label1(0)", T::Label, "Estado", 240, 60, 2100, 210, "", "fraDatos"},
      {"cmbEstado", T::ComboBox, "", 240, 270, 2100, 315, kCombo, "fraDatos", "", "Label1(0)"},
      {"Label1(11)", T::Label, "Notas", 2520, 60, 900, 210, "", "fraDatos"},
      {"cboNotas", T::ComboBox, "", 2520, 270, 900, 315, kNotas, "fraDatos", "", "Label1(11)"},
      {"lblTipo", T::Label, "Tipo de parcela", 3600, 60, 2600, 210, "", "fraDatos"},
      {"cmbTipo", T::ComboBox, "", 3600, 270, 2600, 315, kCombo, "fraDatos", "", "lblTipo"},
      {"fraProvisoria", T::Frame, "", 240, 600, 2160, 660, "", "fraDatos"},
      {"lblProvisoria", T::Label, "Provisoria", 120, 150, 1200, 195, "", "fraProvisoria"},
      {"txtProvisoria", T::TextBox, "", 120, 345, 900, 285, kT1, "fraProvisoria", "det_LetraPr", "lblProvisoria", "", 3},
      {"fraNomenclatura", T::Frame, "", 2520, 600, 7900, 660, "", "fraDatos"},
  };
  DeclararCajasNomenclatura(d, "fraNomenclatura", kPartido, kT1);
  const std::vector<DeclControl> resto = std::vector<DeclControl>{
      {"chkRatifica", T::CheckBox, kvx::textos::SeRatificaLoPreincorporado, 240, 1290, 4900, 240, kCajaVista, "fraDatos", "det_Ratifica"},
      {"chkNoRatifica", T::CheckBox, "No se Ratifica lo Preincorporado.", 5400, 1290, 4900, 240, kCajaVista, "fraDatos", "det_NoRatifica"},
      {"chkAmpliacion", T::CheckBox, kAccesionesNoIncluidas, 240, 1545, 5000, 240, kCajaVista, "fraDatos", "det_Ampliacion"},
      {"fraCheck", T::Frame, "", 480, 2040, 4700, 960, "", "fraDatos"},
      {"chkAmplia(0)", T::CheckBox, "Dentro del Polígono.", 120, 30, 4400, 180, kCajaVista, "fraCheck", "det_DentroPol"},
      {"chkAmplia(1)", T::CheckBox, "Incrementando el Total de la Unidad Funcional.", 120, 210, 4400, 180, kCajaVista, "fraCheck", "det_Incremen"},
      {"chkAmplia(2)", T::CheckBox, "Con Invasión de Comunes.", 120, 390, 4400, 180, kCajaVista, "fraCheck", "det_InvComun"},
      {"chkAmplia(3)", T::CheckBox, "Con Invasión al Lindero.", 120, 570, 4400, 180, kCajaVista, "fraCheck", "det_InvLindero"},
      {"chkAmplia(4)", T::CheckBox, "Corresponde a Entrepiso.", 120, 750, 4400, 180, kCajaVista, "fraCheck", "det_Entrepiso"},
      {"chkDemolicion", T::CheckBox, kvx::textos::ExisteDemolicionSegunPlanoPh, 240, 1800, 5000, 240, kCajaVista, "fraDatos", "det_Demolicion"},
      {"chkSinReglam", T::CheckBox, "Unidad Funcional Sin Reglamento Inscripto.", 5400, 1680, 4900, 240, kCajaVista, "fraDatos", "det_UFSReglam"},
      {"chkUCReunida", T::CheckBox, "Con Unidad Complementaria (UC) reunida.", 5400, 2160, 4900, 240, kCajaVista, "fraDatos", "det_UCReunida"},
      {"chkTramitar", T::CheckBox, "Parcela a Tramitar", 5400, 2400, 2300, 240, kCajaVista, "fraDatos", "det_Tramitar"},
      {"chkInconsistente", T::CheckBox, "Parcela Inconsistente", 7800, 2400, 2400, 240, kCajaVista, "fraDatos", "det_Inconsis"},
      {"chkError", T::CheckBox, "-Error en el Cálculo de Superficies en el Plano de PH.", 5400, 2700, 4900, 240, "", "fraDatos", "det_Error"},
      {"chkCambio", T::CheckBox, "-Cambio de Destino Superficie Cubierta/Semicubierta.", 5400, 2940, 4900, 240, "", "fraDatos", "det_Cambio"},
      {"fraUnidad", T::Frame, "", 240, 3240, 4800, 620, "", "fraDatos"},
      {"lblUnidad(0)", T::Label, "Unidad Funcional", 120, 60, 1500, 210, "", "fraUnidad"},
      {"txtUnidadF", T::TelvarBox, "", 120, 270, 1200, 285, kT2, "fraUnidad", "det_UnidadF", "lblUnidad(0)", "", 6},
      {"lblUnidad(1)", T::Label, "Unidad Complem.", 1800, 60, 1500, 210, "", "fraUnidad"},
      {"txtUnidadC", T::TelvarBox, "", 1800, 270, 1200, 285, kT2, "fraUnidad", "det_UnidadC", "lblUnidad(1)", "", 6},
      {"fraOblea", T::Frame, "Registración", 120, 3900, 10215, 620, "", "fraDatos"},
      {"opOblea(0)", T::OptionButton, "Número de Trámite / Oblea Registral", 120, 270, 3600, 240, kOpcion, "fraOblea"},
      {"opOblea(1)", T::OptionButton, "Partida Exenta de Registración", 3840, 270, 2800, 240, kOpcion, "fraOblea"},
      {"txtOblea", T::TelvarBox, "", 6720, 240, 1300, 285, kT2, "fraOblea", "det_ObleaReg", "", "Número de trámite u oblea registral", 9},
      {"cboDispos", T::ComboBox, "", 8100, 240, 2000, 315, kDispos, "fraOblea", "", "", "Disposición"},
      {"picMant", T::Image, "", 10680, 60, 840, 3000, ""},
  } + ColumnaParcela(10740) + std::vector<DeclControl>{
      {"cmdSiguiente", T::CommandButton, "Siguiente", 10620, 4500, 960, 450, TagBoton(Boton::Siguiente), "", "", "", "Siguiente"},
      {"cmdAnterior", T::CommandButton, "Anterior", 10620, 5040, 960, 450, TagBoton(Boton::Anterior), "", "", "", "Anterior"},
      {"cmdCancelar", T::CommandButton, "&Cancelar", 10620, 5580, 960, 450, TagModos({0, 1, 4, 5}), "", "", "", kvx::textos::CancelarYVolverALaListaDeTramites},
  };
  d.insert(d.end(), resto.begin(), resto.end());
  Declarar(d);
  SetTamanioTwips(11700, 7560);
  SetCaption(kvx::textos::ControlDeCaptura);
  // The unit frame only groups its two boxes: it has no border, so where the
  // boxes are hidden (classes 7 and 20) no empty box is left on the window.
  if (auto* unidad = Ctl<QGroupBox>("fraUnidad")) {
    unidad->setFlat(true);
    unidad->setStyleSheet(QStringLiteral("QGroupBox#fraUnidad { border: none; margin: 0; padding: 0; }"));
  }

  NombrarBotones(*this);
  // Only the TelvarBox controls with a tip are renamed here; a box without one keeps the
  // accessible name it already has.
  for (QWidget* w : Controles())
    if (qobject_cast<TelvarBox*>(w) && !w->toolTip().isEmpty()) w->setAccessibleName(w->toolTip());
  LlenarNotas(cbo("cboNotas"));

  // Limits of the entry boxes.
  txt("txtPartido")->SetNroMin(1);
  txt("txtPartido")->SetNroMax(999);
  for (const char* n : {"txtUnidadF", "txtOblea"}) txt(n)->SetTipoDatos(2);
  // The maximum, the six-place mask and the declared length of 6 say the same thing and have to
  // change together; txtOblea does likewise with nine.
  txt("txtUnidadF")->SetNroMax(999999);
  txt("txtUnidadF")->SetMascara("######");
  txt("txtOblea")->SetNroMax(999999999);
  txt("txtOblea")->SetMascara("#########");
  for (QWidget* w : Controles())
    if (auto* t = qobject_cast<TelvarBox*>(w)) t->SetAlineacion(2);

  // Key filters (one table with the class-13 window); the nomenclature's
  // boxes select their text on entry, a click places the cursor in the others.
  for (const char* nombre : kCajasNomenclatura) ConectarCaja(txt(nombre), nombre, true);
  for (const char* nombre : {"txtUnidadF", "txtUnidadC", "txtOblea"}) ConectarCaja(txt(nombre), nombre, false);
  // This one is a plain TextBox, not a TelvarBox, so ConectarCaja can't take it and the window's
  // own eventFilter does the filtering.
  Buscar("txtProvisoria")->installEventFilter(this);

  // These start hidden. ReglasActivacion brings back the plan box, the two law boxes and the
  // registry frame where the class or law asks for them, and chkAmpliacion_Click brings back
  // fraCheck.
  for (const char* n : {"fraOblea", "fraCheck", "chkPlano", "chkTramitar", "chkInconsistente", "chkError", "chkCambio"})
    Buscar(n)->hide();
  ConectarVentana(this);

  // While llenando_ is set, a Click of either list runs no rule, so filling a list doesn't count
  // as a choice by the user.
  connect(cbo("cmbTipo"), &ComboBox::Click, this, [this] {
    if (!llenando_) cmbTipo_Click();
  });
  connect(cbo("cmbEstado"), &ComboBox::Click, this, [this] {
    if (!llenando_) cmbEstado_Click();
  });
  // A change of option makes both radio buttons emit toggled, one going off and one going on; only
  // the one going on is handled. There is no mostrando_ test, so an option set by ReglaR2 while a
  // row is shown also runs opOblea_Click.
  for (int i = 0; i < 2; ++i)
    connect(op(i), &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) opOblea_Click(i);
    });
  connect(chk("chkPlano"), &QCheckBox::toggled, this, [this] { chkPlano_Click(); });
  // Without the mostrando_ test, loading a row tick by tick would trigger the exclusion rule,
  // which could flip the opposite box and show something other than the stored values.
  connect(chk("chkRatifica"), &QCheckBox::toggled, this, [this] {
    if (!mostrando_) chkRatificacion_Click(true);
  });
  connect(chk("chkNoRatifica"), &QCheckBox::toggled, this, [this] {
    if (!mostrando_) chkRatificacion_Click(false);
  });
  connect(chk("chkTramitar"), &QCheckBox::toggled, this, [this] {
    if (!mostrando_) chkLey_Click(true);
  });
  connect(chk("chkInconsistente"), &QCheckBox::toggled, this, [this] {
    if (!mostrando_) chkLey_Click(false);
  });
  connect(chk("chkAmpliacion"), &QCheckBox::toggled, this, [this] {
    if (!mostrando_) chkAmpliacion_Click();
  });
}

// ---- controls ----------------------------------------------------------------------

ControlDatos* frmControl::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
TelvarBox* frmControl::txt(const QString& n) const { return Ctl<TelvarBox>(n); }
QCheckBox* frmControl::chk(const QString& n) const { return Ctl<QCheckBox>(n); }
ComboBox* frmControl::cbo(const QString& n) const { return Ctl<ComboBox>(n); }
QRadioButton* frmControl::op(int i) const { return Ctl<QRadioButton>("opOblea", i); }
bool frmControl::Tildado(const QString& n) const { return chk(n)->isChecked(); }
// Asks whether the control would be visible once the window is, so the answer holds even while the
// window itself is hidden. An unknown name counts as not visible.
bool frmControl::Visto(const QString& n) const {
  QWidget* w = Buscar(n);
  return w && w->isVisibleTo(const_cast<frmControl*>(this));
}
// A name without a control is passed over silently, as in Etiquetar and Mover, so a misspelt name
// shows up only as a rule without effect. Tildado has no such test and needs an existing box.
void frmControl::Mostrar(const QString& n, bool visible) {
  if (QWidget* w = Buscar(n)) w->setVisible(visible);
}
void frmControl::Etiquetar(const QString& n, const QString& tag) {
  if (QWidget* w = Buscar(n)) SetTag(w, tag);
}
// Positions are in twips and converted by Px. A negative coordinate keeps the present one:
// Mover("cboNotas", 240, -1) shifts the list sideways and leaves its row alone.
void frmControl::Mover(const QString& n, int left, int top) {
  if (QWidget* w = Buscar(n)) w->move(left >= 0 ? Px(left) : w->x(), top >= 0 ? Px(top) : w->y());
}
// Reads the stored row, not the boxes; during an edit the two can differ.
QVariant frmControl::Fila(const char* campo) const { return CampoActual(dtaDatos(), campo); }
// Gives the id kept in the chosen item's data, not its position in the list, and -1 when nothing
// is chosen.
long frmControl::EstadoElegido() const {
  ComboBox* c = cbo("cmbEstado");
  return c->ListIndex() < 0 ? -1 : static_cast<long>(Id(c->ItemData(c->ListIndex())));
}

PartesNomenclatura frmControl::Partes() const { return PartesDe(*this); }

// Returning true swallows the key before the box sees it. Everything else goes on to the base
// class, which must stay the last step so that its own filtering still happens.
bool frmControl::eventFilter(QObject* o, QEvent* e) {
  if (o->objectName() == "txtProvisoria") {
    auto* t = static_cast<QLineEdit*>(o);
    if (e->type() == QEvent::KeyPress) {
      const QString s = static_cast<QKeyEvent*>(e)->text();
      // Keys such as Shift or the arrows carry no text, so the empty case is tested before the
      // first character is read.
      if (!s.isEmpty() && EsDigito(s[0])) return true;  // every character but the digits
    } else if (e->type() == QEvent::FocusIn) {
      // Selecting is put off until the current event is done; done at once, the mouse click that
      // gave the focus would place the cursor and undo the selection. With the box as context, the
      // timer does nothing if the box is destroyed first.
      QTimer::singleShot(0, t, [t] { t->selectAll(); });
    }
  }
  return FrmMantenimiento::eventFilter(o, e);
}

// ---- activation --------------------------------------------------------------------------

void frmControl::Form_Activate() {
  // The same query is opened twice: parcelas_ is the window's own list, which can be walked
  // without moving the row on screen, and AbrirDatos feeds the data control. The layout rules run
  // before either, so rows arrive in a window already arranged for the class. If opening fails,
  // the error is shown and the mode isn't set.
  ReglasActivacion();
  const QString sql = ConsultaParcelas(true);
  const QVariantList tramite = ClaveDelTramite();
  try {
    parcelas_ = vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, tramite);
    AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, tramite);
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
    return;
  }
  EstablecerModo();
  // The registry option of the first parcel of the list.
  if (parcelas_->RecordCount() > 0) {
    parcelas_->MoveFirst();
    if (!parcelas_->Value("det_ObleaReg").isNull()) op(0)->setChecked(true);
    else {
      // Qt won't let a checked button of an exclusive group be unchecked, so exclusivity is lifted
      // for this one call and restored straight after.
      op(0)->setAutoExclusive(false);
      op(0)->setChecked(false);
      op(0)->setAutoExclusive(true);
    }
  }
}

// Where a rule calls both Mostrar and Etiquetar on a control, the first changes the widget now and
// the second changes the tag that holds its visibility and enabling by mode; the pair has to
// agree. Because the window can be activated again for another procedure, rules 2 and 3 set
// positions in both of their branches instead of relying on the declared ones. LlenarCatalogos
// comes after the tags of rules 1 to 5.
void frmControl::ReglasActivacion() {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  // Rule 1: the plan box.
  vgb_Plano = false;
  const bool sinPlano = En(c, {3, 4, 7, 8, 9, 13, 20});
  if (sinPlano) {
    Mostrar("chkPlano", false);
    Mostrar("Shape7", false);
    // Rule 2: the construction-state combo.
    if (c == 3 && t == 2) {
      // In class 3, type 2, the state list is hidden and the notes move from 2520 to 240, into the
      // room it leaves. The other branch puts them back.
      Etiquetar("cmbEstado", kComboOculto);
      Mostrar("Label1(0)", false);
      Mover("Label1(11)", 240, -1);
      Mover("cboNotas", 240, -1);
    } else {
      Etiquetar("cmbEstado", c == 20 && En(t, {2005, 2011}) ? kComboFijo : kCombo);
      Mostrar("Label1(0)", true);
      Mover("Label1(11)", 2520, -1);
      Mover("cboNotas", 2520, -1);
    }
  } else {
    chk("chkPlano")->setChecked(vgb_Plano);
    Mostrar("chkPlano", true);
    Mostrar("Shape7", true);
  }
  // Rule 3: the add button and the nomenclature frame.
  const bool grupo = En(c, {3, 4, 8, 9, 13, 20}) || (c == 7 && t == 701);
  if (grupo) {
    Etiquetar("cmdMant(0)", vgb_Ley10472 ? kAgregarLey : kAgregarOculto);
    // The provisional frame starts at 240 and is 2160 wide, so it ends at 2400. At 2520 the
    // nomenclature stands beside it; at 240 it takes its place.
    Mover("fraNomenclatura", vgb_Ley10472 ? 2520 : 240, -1);
  } else {
    Etiquetar("cmdMant(0)", En(t, {107, 108, 110, 112, 115, 116, 117, 118, 120, 215}) ? kAgregarVisto : kAgregarOculto);
    Mover("fraNomenclatura", 2520, -1);
  }
  // Rule 4: ratification captions.
  forms::SetCaption(chk("chkRatifica"), kvx::textos::SeRatificaLoPreincorporado);
  forms::SetCaption(chk("chkNoRatifica"), kvx::textos::NoSeRatificaLoPreincorporado);
  vgb_Accesiones = true;
  // Rule 5.
  auto sinUnidadNiRegistro = [this] {
    Mostrar("lblUnidad(0)", false);
    Mostrar("lblUnidad(1)", false);
    Etiquetar("txtUnidadF", kUnidadOculta);
    Etiquetar("txtUnidadC", kUnidadOculta);
    Mostrar("fraOblea", false);
    Etiquetar("txtOblea", kObleaOculta);
    Mostrar("txtOblea", false);
  };
  // Type 2 is tested before the classes, so a type 2 procedure takes this branch even in class 4,
  // 7 or 20.
  if (t == 2) {
    Mostrar("Label1(10)", true);
    Etiquetar("txtSub", kT1);
    forms::SetCaption(chk("chkAmpliacion"), kAccesionesNoIncluidas);
    forms::SetCaption(chk("chkDemolicion"), "Existe Demolición de Superficies en el Plano de PH.");
    // The unit boxes of class 9 and class 3, each in its row where it shows.
    for (const auto& [caja, clase, top] : {std::tuple{"chkSinReglam", 9L, 1680}, std::tuple{"chkUCReunida", 3L, 2160}}) {
      if (c == clase) Mover(caja, -1, top);
      Mostrar(caja, c == clase);
      Etiquetar(caja, c == clase ? kCajaVista : kCajaOculta);
    }
    sinUnidadNiRegistro();
  } else if (En(c, {4, 7, 20})) {
    for (const char* n : {"chkRatifica", "chkNoRatifica", "chkAmpliacion", "chkDemolicion"}) {
      Mostrar(n, false);
      Etiquetar(n, kCajaOculta);
    }
    const bool notas = c == 7;
    Mostrar("Label1(11)", notas);
    Mostrar("cboNotas", notas);
    Etiquetar("cboNotas", notas ? kNotas : kNotasOculto);
    if (c == 4) {
      // The unit frame is 620 high: from 960 it reaches 1580, just above the 1620 given to the
      // nomenclature.
      Mover("fraUnidad", 2520, 960);
      // The unit frame takes the row under the state and type lists: the
      // nomenclature goes below it, so neither covers the other's boxes.
      Mover("fraNomenclatura", -1, 1620);
      Etiquetar("txtUnidadF", kUnidadVista);
      Etiquetar("txtUnidadC", kUnidadVista);
      if (QWidget* f = Buscar("fraOblea")) f->resize(Px(10215), f->height());
      Mostrar("fraOblea", true);
      // The box starts closed; opOblea_Click opens it when the first option is chosen while adding
      // or changing.
      txt("txtOblea")->setEnabled(false);
      Etiquetar("txtOblea", kObleaFija);
      Mostrar("txtOblea", true);
    } else {
      sinUnidadNiRegistro();
    }
    for (const char* n : {"chkSinReglam", "chkUCReunida"}) {
      Mostrar(n, false);
      Etiquetar(n, kCajaOculta);
    }
  } else {
    Mostrar("Label1(10)", false);
    Etiquetar("txtSub", kSubOculto);
    forms::SetCaption(chk("chkAmpliacion"), "Existe Ampliación de lo Preincorporado.");
    forms::SetCaption(chk("chkDemolicion"), "Existe Demolición de lo Preincorporado.");
    for (const char* n : {"chkSinReglam", "chkUCReunida"}) {
      Mostrar(n, false);
      Etiquetar(n, kCajaOculta);
    }
    Mostrar("fraUnidad", false);
    Etiquetar("txtUnidadF", kUnidadOculta);
    Etiquetar("txtUnidadC", kUnidadOculta);
  }
  // The catalog lists, then rule 6 (the law 10.472 boxes).
  LlenarCatalogos();
  // Possession is tested before the law, so it wins when both flags are set.
  if (vgb_Posesion) {
    // The possession mode offers neither box.
    Etiquetar("chkTramitar", kOpcionalOculta);
    Etiquetar("chkInconsistente", kOpcionalOculta);
  } else if (vgb_Ley10472) {
    Mostrar("chkTramitar", true);
    Etiquetar("chkTramitar", kOpcionalVista);
    // Class 4 offers only chkTramitar under the law, which is why chkLey_Click skips the mutual
    // exclusion there.
    Mostrar("chkInconsistente", c != 4);
    Etiquetar("chkInconsistente", c == 4 ? kOpcionalOculta : kOpcionalVista);
  } else {
    Mostrar("chkTramitar", false);
    Etiquetar("chkTramitar", kOpcionalOculta);
    Mostrar("chkInconsistente", false);
    Etiquetar("chkInconsistente", kOpcionalOculta);
  }
}

// Leaves at once while cargandoPatron_ is set or before the controls exist. Every later way out
// has to clear mostrando_, or the tick rules would stay dead. Without a row the boxes are cleared
// and neither vgl_OrdParcela nor the mode is touched. With one, the fields go in first, then the
// lists, which are searched by id, and then the rules that depend on them; EstablecerModo comes
// last, once the flag is down.
void frmControl::MostrarFila() {
  if (cargandoPatron_ || !cbo("cmbTipo")) return;
  auto rs = dtaDatos()->FilaParaMostrar();
  mostrando_ = true;
  if (!rs) {
    Utiles().LimpiarControles(this, "fraDatos", false);
    mostrando_ = false;
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDatos", rs, QString(), false);
  auto elegir = [this](const char* combo, const QVariant& v) {
    ComboBox* c = cbo(combo);
    c->SetListIndex(Utiles().BuscarIndiceCombo(v.toString(), c, true, false));
  };
  elegir("cmbTipo", rs->Value("Id_TipoParc"));
  elegir("cmbEstado", rs->Value("Id_EstadoC"));
  if (!rs->Value("Id_Disposicion").isNull()) elegir("cboDispos", rs->Value("Id_Disposicion"));
  // The positions follow the order of LlenarNotas: 0 is "Si", 1 is "No".
  cbo("cboNotas")->SetListIndex(Verdad(rs->Value("det_Notas")) ? 0 : 1);
  ReglaR1();
  // This global follows the row on screen, so it changes with each row shown.
  vgl_OrdParcela = static_cast<long>(Id(rs->Value("Id_Ordinal")));
  ConfigurarTildes(static_cast<long>(Id(rs->Value("Id_EstadoC"))));
  ReglaR2();
  mostrando_ = false;
  EstablecerModo();
}

// Applies to class 4 only. Under the law, the registry and unit frames show just for a parcel of
// type 5, judged by the stored row. A Null det_ObleaReg selects the exempt option, any other value
// the number option, and a change of option runs opOblea_Click.
void frmControl::ReglaR2() {
  if (vgl_IdTipo != 4) return;
  if (vgb_Ley10472) {
    const bool receptora = Id(Fila("Id_TipoParc")) == 5;
    Mostrar("fraOblea", receptora);
    Mostrar("fraUnidad", receptora);
    Etiquetar("txtUnidadF", receptora ? kUnidadVista : kUnidadOculta);
    Etiquetar("txtUnidadC", receptora ? kUnidadVista : kUnidadOculta);
  }
  if (Fila("det_ObleaReg").isNull()) op(1)->setChecked(true);
  else op(0)->setChecked(true);
}

// ---- field rules ------------------------------------------------------------------------

void frmControl::cmbEstado_Click() {
  if (cbo("cmbEstado")->ListIndex() < 0) return;
  ConfigurarTildes(EstadoElegido());
  EstablecerModo();
}

// The number and the disposition exclude each other. Option 0 hides the disposition list and opens
// the number box only while adding or changing; option 1 empties and closes the number box and
// makes the list required.
void frmControl::opOblea_Click(int i) {
  TelvarBox* oblea = txt("txtOblea");
  ComboBox* dispos = cbo("cboDispos");
  if (i == 0) {
    if (vml_Modo == Alta || vml_Modo == Modificacion) {
      oblea->setEnabled(true);
      SetTag(oblea, kT1);
      oblea->setFocus();
    }
    dispos->hide();
    SetTag(dispos, kDisposOculto);
  } else {
    oblea->setEnabled(false);
    SetTag(oblea, kObleaFija);
    oblea->SetText(QString());
    dispos->show();
    SetTag(dispos, kDisposReq);
    // This can run while a row is being loaded, so the focus moves only if the window is on screen
    // and the list isn't inside a hidden frame.
    if (dispos->isVisibleTo(this) && isVisible()) dispos->setFocus();
  }
}

// The tick is written at once in its own transaction, without waiting for the parcel to be
// accepted. It belongs to the procedure's row in Tramites, so it is shared by all its parcels. A
// setChecked from code that changes the tick writes it too.
void frmControl::chkPlano_Click() {
  vgb_Plano = Tildado("chkPlano");
  const QVariantList tramite = ClaveDelTramite();
  EnTransaccion([&tramite] {
    EscribirFila(Escritura::Actualizar, "Tramites", kColumnasTramite, tramite,
                 ComoLosCampos("Tramites", {{"tra_Plano", vgb_Plano}}));
  });
}

// Keeps exactly one of the two boxes ticked: unticking chkRatifica ticks chkNoRatifica, and
// ticking both clears the other. The inner setChecked enters this method again for the other box,
// but by then one is on and one off, so it goes no deeper. If no state is chosen, the stored one
// decides the remaining ticks.
void frmControl::chkRatificacion_Click(bool ratifica) {
  QCheckBox* yo = chk(ratifica ? "chkRatifica" : "chkNoRatifica");
  QCheckBox* otro = chk(ratifica ? "chkNoRatifica" : "chkRatifica");
  if (yo->isChecked() && otro->isChecked()) otro->setChecked(false);
  else if (!yo->isChecked() && !otro->isChecked()) otro->setChecked(true);
  const long estado = cbo("cmbEstado")->ListIndex() >= 0 ? EstadoElegido() : static_cast<long>(Id(Fila("Id_EstadoC")));
  ConfigurarTildes(estado);
}

// A new parcel has no row yet, so its type comes from the list, with 0 when none is chosen;
// otherwise the stored type counts. A tick on type 5 is refused with a notice and taken back, and
// the call that this causes finds the box unticked and does nothing. Unlike the ratification pair,
// both boxes may be left empty.
void frmControl::chkLey_Click(bool tramitar) {
  QCheckBox* yo = chk(tramitar ? "chkTramitar" : "chkInconsistente");
  QCheckBox* otro = chk(tramitar ? "chkInconsistente" : "chkTramitar");
  ComboBox* tipo = cbo("cmbTipo");
  const qlonglong t = vml_Modo == Alta ? (tipo->ListIndex() >= 0 ? Id(tipo->ItemData(tipo->ListIndex())) : 0)
                                       : Id(Fila("Id_TipoParc"));
  if (t == 5 && yo->isChecked()) {
    Aviso(this, "Tilde Sobre una Parcela Integrada", vbExclamation);
    yo->setChecked(false);
    return;
  }
  if (vgl_IdTipo != 4 && yo->isChecked() && otro->isChecked()) otro->setChecked(false);
}

void frmControl::chkAmpliacion_Click() {
  if (vgl_IdSubtra != 2) return;
  const bool on = Tildado("chkAmpliacion");
  // fraCheck occupies 2040 to 3000 (960 high), so the demolition box drops to 3000 while the frame
  // shows and returns to 1800 when it goes.
  Mover("chkDemolicion", -1, on ? 3000 : 1800);
  Mostrar("fraCheck", on);
}

// ---- buttons --------------------------------------------------------------------------

void frmControl::Accion(const QString& acc) {
  if (acc == "A") {
    vml_Modo = Alta;
    SetTag(cbo("cmbTipo"), ";ACC=M;ENABLED=;VISIBLE=%0%1%2%5%;DEF=;");
    cbo("cmbTipo")->SetText(vgb_Ley10472 ? "Integrada" : "Provisoria");
    Ctl<QLineEdit>("txtProvisoria")->clear();
    chk("chkPlano")->setChecked(false);
    if (vgl_IdTipo == 3) vgl_Partido = static_cast<long>(Id(Fila("det_Pdo")));
    EstablecerModo();
    const int tipo = cbo("cmbTipo")->ListIndex();
    // Clearing the boxes unticks them one by one; without the flag, emptying chkRatifica would
    // tick chkNoRatifica in the new parcel.
    mostrando_ = true;
    Utiles().LimpiarControles(this, "fraDatos", false);
    mostrando_ = false;
    // The clearing keeps the type chosen above, and the new parcel shows the
    // partido it will be stored with.
    cbo("cmbTipo")->SetListIndex(tipo);
    txt("txtPartido")->SetText(vgl_Partido > 0 ? QString::number(vgl_Partido) : QString());
  } else if (acc == "M") {
    vml_Modo = Modificacion;
    cbo("cmbTipo")->setEnabled(vgb_Ley10472);
    SetTag(cbo("cmbTipo"), ";ACC=M;ENABLED=;VISIBLE=%0%1%3%5%;DEF=;");
    bool importado = false;
    ImportarNomenclaturaCad("Nomencla", vgl_Partido, vgl_Partida, static_cast<long>(Id(Fila("Id_Ordinal"))), importado);
    // When the CAD table supplied the nomenclature, the whole frame is locked so that the imported
    // parts can't be retyped.
    Buscar("fraNomenclatura")->setEnabled(!importado);
    EstablecerModo();
    // A parcel whose stored det_ImpCad is true stays locked even when this import brought nothing.
    if (Verdad(Fila("det_ImpCad"))) Buscar("fraNomenclatura")->setEnabled(false);
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "O") {
    Aceptar();
  } else if (acc == "C") {
    // Cancelling returns to the first parcel, not to the one being edited. An empty list has no
    // row to move to, so MostrarFila is called directly to clear the boxes.
    if (dtaDatos()->RecordCount() > 0) dtaDatos()->MoveFirst();
    else MostrarFila();
    vml_Modo = Consulta;
    EstablecerModo();
  }
}

// ---- the chain --------------------------------------------------------------------------

void frmControl::cmdAnterior_Click() { VolverAOrigenes(*this); }

void frmControl::cmdCancelar_Click() { VolverPantallaInicial(); }

}  // namespace kvx::parcels
