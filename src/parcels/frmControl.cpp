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

#include <algorithm>
#include <initializer_list>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Transaccion.h"
#include "parcels/Declaracion.h"
#include "parcels/Enlaces.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Accesiones.h"
#include "procedure/Enlaces.h"
#include "procedure/frmVIL.h"

namespace kvx::parcels {

using namespace kvx::forms;

namespace {

// The entries' tags, each hidden or locked from the one that shows it: the
// lists, the notes (no field of the row), the typed entries (kT1 required, kT2
// not; the subparcel's and the units' by their names), the registration
// stamp, and the check boxes required or not.
const QString kCombo = TagLista("dtaDatos");
const QString kComboOculto = Oculto(kCombo);
const QString kComboFijo = Bloqueado(kCombo);
const QString kNotas = TagCampo({.defecto = QStringLiteral("-1")});
const QString kNotasOculto = Oculto(kNotas);
const QString kT1 = TagDato("dtaDatos");
const QString kT2 = TagDato("dtaDatos", false);
const QString kPartido = Bloqueado(kT1);
const QString kSubOculto = Oculto(kT1);
const QString kOpcion = TagCasilla("dtaDatos", true);
const QString kDispos = TagLista("dtaDatos", false);
const QString kDisposOculto = Oculto(kDispos);
const QString kDisposReq = kCombo;
const QString kObleaOculta = Oculto(kT2);
const QString kObleaFija = Bloqueado(kT2);
const QString kCajaVista = TagCasilla("dtaDatos", true);
const QString kCajaOculta = Oculto(kCajaVista);
const QString kOpcionalVista = TagCasilla("dtaDatos");
const QString kOpcionalOculta = Oculto(kOpcionalVista);
const QString kUnidadVista = kT2;
const QString kUnidadOculta = Oculto(kT2);
// Alt as the procedure's type offers it: shown, withdrawn, or kept hidden
// under the law's integration (the parcels come from the procedure).
const QString kAgregarVisto = TagBoton(Boton::Alta, Botonera::Parcelas);
const QString kAgregarOculto = SinModos(kAgregarVisto);
const QString kAgregarLey = Oculto(kAgregarVisto);

// Number boxes whose stored 0 shows as an empty box, with their fields.
const std::pair<const char*, const char*> kCeros[6] = {
    {"det_circ", "txtCircunscripcion"}, {"det_chan", "txtChacraN"},  {"det_qtan", "txtQuintaN"},
    {"det_fran", "txtFraccionN"},       {"det_mzan", "txtManzanaN"}, {"det_parn", "txtParcelaN"}};

// Check boxes written by the save, with their fields.
const std::pair<const char*, const char*> kCajas[15] = {
    {"chkRatifica", "det_Ratifica"},    {"chkNoRatifica", "det_NoRatifica"}, {"chkAmpliacion", "det_Ampliacion"},
    {"chkDemolicion", "det_Demolicion"}, {"chkError", "det_Error"},          {"chkCambio", "det_Cambio"},
    {"chkAmplia(0)", "det_DentroPol"},  {"chkAmplia(1)", "det_Incremen"},   {"chkAmplia(2)", "det_InvComun"},
    {"chkAmplia(3)", "det_InvLindero"}, {"chkAmplia(4)", "det_Entrepiso"},  {"chkSinReglam", "det_UFSReglam"},
    {"chkUCReunida", "det_UCReunida"},  {"chkTramitar", "det_Tramitar"},    {"chkInconsistente", "det_Inconsis"}};

bool En(long v, std::initializer_list<long> l) { return std::find(l.begin(), l.end(), v) != l.end(); }
qlonglong Id(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }
bool Verdad(const QVariant& v) { return !v.isNull() && v.toBool(); }


}  // namespace

frmControl::frmControl() {
  setObjectName("frmControl");
  Ayuda(525);
  MDIChild = true;
  DeclararControles();
  SetNombres("dtaDatos", "fraDatos");
}

void frmControl::DeclararControles() {
  using T = TipoControl;
  std::vector<DeclControl> d{
      {"fraParcelas", T::Frame, "Parcelas", 120, 60, 10455, 2700, ""},
      {"chkPlano", T::CheckBox, "Adjunta Plano", 120, 240, 2400, 255, "", "fraParcelas"},
      {"Shape7", T::Shape, "", 60, 200, 2560, 330, "", "fraParcelas"},
      {"dbgParti", T::DBGrid, "", 120, 540, 10215, 2040, TagGrilla(), "fraParcelas", "", "", "Parcelas del trámite"},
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
      {"chkRatifica", T::CheckBox, "Se Ratifica lo Preincorporado.", 240, 1290, 4900, 240, kCajaVista, "fraDatos", "det_Ratifica"},
      {"chkNoRatifica", T::CheckBox, "No se Ratifica lo Preincorporado.", 5400, 1290, 4900, 240, kCajaVista, "fraDatos", "det_NoRatifica"},
      {"chkAmpliacion", T::CheckBox, "Accesiones No Incluídas en el Plano PH Registrado en Vazudara.", 240, 1545, 5000, 240, kCajaVista, "fraDatos", "det_Ampliacion"},
      {"fraCheck", T::Frame, "", 480, 2040, 4700, 960, "", "fraDatos"},
      {"chkAmplia(0)", T::CheckBox, "Dentro del Polígono.", 120, 30, 4400, 180, kCajaVista, "fraCheck", "det_DentroPol"},
      {"chkAmplia(1)", T::CheckBox, "Incrementando el Total de la Unidad Funcional.", 120, 210, 4400, 180, kCajaVista, "fraCheck", "det_Incremen"},
      {"chkAmplia(2)", T::CheckBox, "Con Invasión de Comunes.", 120, 390, 4400, 180, kCajaVista, "fraCheck", "det_InvComun"},
      {"chkAmplia(3)", T::CheckBox, "Con Invasión al Lindero.", 120, 570, 4400, 180, kCajaVista, "fraCheck", "det_InvLindero"},
      {"chkAmplia(4)", T::CheckBox, "Corresponde a Entrepiso.", 120, 750, 4400, 180, kCajaVista, "fraCheck", "det_Entrepiso"},
      {"chkDemolicion", T::CheckBox, "Existe Demolición de Superficies Según Plano PH.", 240, 1800, 5000, 240, kCajaVista, "fraDatos", "det_Demolicion"},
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
      {"cmdCancelar", T::CommandButton, "&Cancelar", 10620, 5580, 960, 450, TagModos({0, 1, 4, 5}), "", "", "", "Cancelar y volver a la lista de trámites"},
  };
  d.insert(d.end(), resto.begin(), resto.end());
  Declarar(d);
  SetTamanioTwips(11700, 7560);
  SetCaption("Control de captura");
  // The unit frame only groups its two boxes: it has no border, so where the
  // boxes are hidden (classes 7 and 20) no empty box is left on the window.
  if (auto* unidad = Ctl<QGroupBox>("fraUnidad")) {
    unidad->setFlat(true);
    unidad->setStyleSheet(QStringLiteral("QGroupBox#fraUnidad { border: none; margin: 0; padding: 0; }"));
  }

  for (QWidget* b : Arreglo("cmdMant")) b->setAccessibleName(b->toolTip());
  for (QWidget* w : Controles())
    if (qobject_cast<TelvarBox*>(w) && !w->toolTip().isEmpty()) w->setAccessibleName(w->toolTip());
  for (const char* n : {"cmdSiguiente", "cmdAnterior", "cmdCancelar"}) Buscar(n)->setAccessibleName(forms::Caption(Buscar(n)).remove('&'));
  cbo("cboNotas")->AddItem("Si");
  cbo("cboNotas")->AddItem("No");
  cbo("cboNotas")->SetListIndex(-1);

  // Limits of the entry boxes.
  txt("txtPartido")->SetNroMin(1);
  txt("txtPartido")->SetNroMax(999);
  for (const char* n : {"txtUnidadF", "txtOblea"}) txt(n)->SetTipoDatos(2);
  txt("txtUnidadF")->SetNroMax(999999);
  txt("txtUnidadF")->SetMascara("######");
  txt("txtOblea")->SetNroMax(999999999);
  txt("txtOblea")->SetMascara("#########");
  for (QWidget* w : Controles())
    if (auto* t = qobject_cast<TelvarBox*>(w)) t->SetAlineacion(2);

  // Key filters (one table with the class-13 window) and the selection on entry.
  for (const char* nombre :
       {"txtPartido", "txtCircunscripcion", "txtSeccion", "txtChacraN", "txtChacraL", "txtQuintaN", "txtQuintaL",
        "txtFraccionN", "txtFraccionL", "txtManzanaN", "txtManzanaL", "txtParcelaN", "txtParcelaL", "txtSub",
        "txtUnidadF", "txtUnidadC", "txtOblea"}) {
    TelvarBox* t = txt(nombre);
    const QString caja(nombre);
    connect(t, &TelvarBox::KeyPress, this, [caja](int& k) {
      if (!TeclaAdmitida(caja, QChar(k), vgl_IdTipo)) k = 0;
    });
    const QString n(nombre);
    if (n != "txtUnidadF" && n != "txtUnidadC" && n != "txtOblea")
      connect(t, &TelvarBox::GotFocus, t, [t] {
        QTimer::singleShot(0, t, [t] {
          t->SetSelStart(0);
          t->SetSelLength(t->Text().size());
        });
      });
    else
      t->SetSeleccionarAlEntrar(false);  // a click places the cursor in these
  }
  Buscar("txtProvisoria")->installEventFilter(this);

  for (const char* n : {"fraOblea", "fraCheck", "chkPlano", "chkTramitar", "chkInconsistente", "chkError", "chkCambio"})
    Buscar(n)->hide();
  dtaDatos()->hide();
  Ctl<GrillaDatos>("dbgParti")->SetDataSource(dtaDatos());

  connect(cbo("cmbTipo"), &ComboBox::Click, this, [this] {
    if (!llenando_) cmbTipo_Click();
  });
  connect(cbo("cmbEstado"), &ComboBox::Click, this, [this] {
    if (!llenando_) cmbEstado_Click();
  });
  for (int i = 0; i < 2; ++i)
    connect(op(i), &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) opOblea_Click(i);
    });
  connect(chk("chkPlano"), &QCheckBox::toggled, this, [this] { chkPlano_Click(); });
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
  connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, &frmControl::cmdSiguiente_Click);
  connect(Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, this, &frmControl::cmdAnterior_Click);
  connect(Ctl<QPushButton>("cmdCancelar"), &QPushButton::clicked, this, &frmControl::cmdCancelar_Click);
}

// ---- controls ----------------------------------------------------------------------

ControlDatos* frmControl::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
TelvarBox* frmControl::txt(const QString& n) const { return Ctl<TelvarBox>(n); }
QCheckBox* frmControl::chk(const QString& n) const { return Ctl<QCheckBox>(n); }
ComboBox* frmControl::cbo(const QString& n) const { return Ctl<ComboBox>(n); }
QRadioButton* frmControl::op(int i) const { return Ctl<QRadioButton>("opOblea", i); }
bool frmControl::Tildado(const QString& n) const { return chk(n)->isChecked(); }
bool frmControl::Visto(const QString& n) const {
  QWidget* w = Buscar(n);
  return w && w->isVisibleTo(const_cast<frmControl*>(this));
}
void frmControl::Mostrar(const QString& n, bool visible) {
  if (QWidget* w = Buscar(n)) w->setVisible(visible);
}
void frmControl::Etiquetar(const QString& n, const QString& tag) {
  if (QWidget* w = Buscar(n)) SetTag(w, tag);
}
void frmControl::Mover(const QString& n, int left, int top) {
  if (QWidget* w = Buscar(n)) w->move(left >= 0 ? Px(left) : w->x(), top >= 0 ? Px(top) : w->y());
}
QVariant frmControl::Fila(const char* campo) const {
  auto rs = dtaDatos()->Recordset();
  if (!rs || rs->EOF_() || rs->BOF() || rs->AbsolutePosition() < 0) return {};
  return rs->Value(campo);
}
long frmControl::EstadoElegido() const {
  ComboBox* c = cbo("cmbEstado");
  return c->ListIndex() < 0 ? -1 : static_cast<long>(Id(c->ItemData(c->ListIndex())));
}

PartesNomenclatura frmControl::Partes() const {
  PartesNomenclatura p;
  for (int i = 0; i < 14; ++i) p[i] = txt(kCajasNomenclatura[i])->Text();
  return p;
}

bool frmControl::eventFilter(QObject* o, QEvent* e) {
  if (o->objectName() == "txtProvisoria") {
    auto* t = static_cast<QLineEdit*>(o);
    if (e->type() == QEvent::KeyPress) {
      const QString s = static_cast<QKeyEvent*>(e)->text();
      if (!s.isEmpty() && EsDigito(s[0])) return true;  // every character but the digits
    } else if (e->type() == QEvent::FocusIn) {
      QTimer::singleShot(0, t, [t] { t->selectAll(); });
    }
  }
  return FrmMantenimiento::eventFilter(o, e);
}

// ---- load, activation, list ----------------------------------------------------------

QString frmControl::ConsultaParcelas(bool) const {
  return QString(
             "Select d.*, p.par_Descr, e.est_Descr, s.est_Descr,iif(d.det_Tramitar,'Si','No') As aTramitar, "
             "iif(d.det_Inconsis,'Si','No') As Inconsis From TramitesDetalle d, TipoParcela p, Estados e, EstadoParcela s "
             "Where d.Cuit=? And d.Id_Tramite=? And d.Id_TipoParc=p.Id_TipoParc And d.Id_EstadoC=e.Id_Estado "
             "And d.Id_EstadoP=s.id_EstadoParc And p.par_Posesion=") +
         (vgb_Posesion ? "True" : "False") + " Order by d.Id_TipoParc,d.id_Ordinal";
}

void frmControl::Form_Load() {
  CargarPatron();
  QString caption = "Identificación del Inmueble - " + vgs_Titulo;
  if (En(vgl_IdSubtra, {701, 1, 2, 3})) caption += " - " + procedure::TextoTipo();
  SetCaption(caption);
  CentrarFormulario(this, 2, 2);
  const QString sql = "Select * From TramitesDetalle Where Cuit=? And Id_Tramite=? Order by id_Ordinal";
  vgo_RsDetalle = vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, ClaveTramite());
  RefrescarDatos();
  DefinoGrilla();
}

void frmControl::RefrescarDatos() {
  try {
    const QString sql = ConsultaParcelas(false);
    AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, ClaveTramite());
    DefinoGrilla();
    ActualizarGrilla();
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
}

void frmControl::ActualizarGrilla() {
  const QString sql = ConsultaParcelas(false);
  AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, ClaveTramite());
  EstablecerModo();
}

void frmControl::DefinoGrilla() {
  auto* g = Ctl<GrillaDatos>("dbgParti");
  g->ClearColumns();
  const long c = vgl_IdTipo;
  struct Col {
    QString caption, campo;
    int ancho;
    bool visible;
  };
  const Col cols[8] = {
      {"Partido", "det_Pdo", 800, true},
      {"Partida", "det_Pda", 800, true},
      {vgb_Posesion ? "Nomenclatura Según Plano" : "Nomenclatura Catastral", "det_Nomen", 5300, true},
      {"Tipo Parcela", "par_Descr", 1000, En(c, {4, 8, 9}) ? false : (En(c, {3, 7}) ? vgb_Ley10472 : true)},
      {"Estado Parcela", "s.est_Descr", 1200, !En(c, {3, 4, 7, 8, 9})},
      {"Estado", "e.est_Descr", 1000, true},
      {"A Tramitar", "aTramitar", 1000, vgb_Ley10472},
      {"Inconsistente", "Inconsis", 1000, vgb_Ley10472},
  };
  for (int i = 0; i < 8; ++i) {
    ColumnaGrilla& col = g->AddColumn(i);
    col.Caption = cols[i].caption;
    col.DataField = cols[i].campo;
    col.NumberFormat.clear();
    col.Alignment = dbgLeft;
    col.Width = cols[i].ancho;
    col.Visible = cols[i].visible;
  }
  g->ReBind();
  // The parcel types' and states' descriptions are longer than their
  // columns: they take the room the nomenclature leaves; the nomenclature
  // then gives up what the shown columns need beyond the grid's width.
  g->AmpliarColumnas({3, 4, 5}, 2);
  g->AjustarColumna(2);
}

void frmControl::Form_Activate() {
  ReglasActivacion();
  const QString sql = ConsultaParcelas(true);
  try {
    vgo_RsDetalle = vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, ClaveTramite());
    AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, ClaveTramite());
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
    return;
  }
  EstablecerModo();
  // The registry option of the first parcel of the list.
  if (vgo_RsDetalle->RecordCount() > 0) {
    vgo_RsDetalle->MoveFirst();
    if (!vgo_RsDetalle->Value("det_ObleaReg").isNull()) op(0)->setChecked(true);
    else {
      op(0)->setAutoExclusive(false);
      op(0)->setChecked(false);
      op(0)->setAutoExclusive(true);
    }
  }
}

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
    Mover("fraNomenclatura", vgb_Ley10472 ? 2520 : 240, -1);
  } else {
    Etiquetar("cmdMant(0)", En(t, {107, 108, 110, 112, 115, 116, 117, 118, 120, 215}) ? kAgregarVisto : kAgregarOculto);
    Mover("fraNomenclatura", 2520, -1);
  }
  // Rule 4: ratification captions.
  forms::SetCaption(chk("chkRatifica"), "Se Ratifica lo Preincorporado.");
  forms::SetCaption(chk("chkNoRatifica"), "No Se Ratifica lo Preincorporado.");
  vgb_Accesiones = true;
  // Rule 5.
  if (t == 2) {
    Mostrar("Label1(10)", true);
    Etiquetar("txtSub", kT1);
    forms::SetCaption(chk("chkAmpliacion"), "Accesiones No Incluídas en el Plano PH Registrado en Vazudara.");
    forms::SetCaption(chk("chkDemolicion"), "Existe Demolición de Superficies en el Plano de PH.");
    if (c == 9) {
      Mover("chkSinReglam", -1, 1680);
      Mostrar("chkSinReglam", true);
      Etiquetar("chkSinReglam", kCajaVista);
    } else {
      Mostrar("chkSinReglam", false);
      Etiquetar("chkSinReglam", kCajaOculta);
    }
    if (c == 3) {
      Mover("chkUCReunida", -1, 2160);
      Mostrar("chkUCReunida", true);
      Etiquetar("chkUCReunida", kCajaVista);
    } else {
      Mostrar("chkUCReunida", false);
      Etiquetar("chkUCReunida", kCajaOculta);
    }
    Mostrar("lblUnidad(0)", false);
    Mostrar("lblUnidad(1)", false);
    Etiquetar("txtUnidadF", kUnidadOculta);
    Etiquetar("txtUnidadC", kUnidadOculta);
    Mostrar("fraOblea", false);
    Etiquetar("txtOblea", kObleaOculta);
    Mostrar("txtOblea", false);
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
      Mover("fraUnidad", 2520, 960);
      // The unit frame takes the row under the state and type lists: the
      // nomenclature goes below it, so neither covers the other's boxes.
      Mover("fraNomenclatura", -1, 1620);
      Etiquetar("txtUnidadF", kUnidadVista);
      Etiquetar("txtUnidadC", kUnidadVista);
      if (QWidget* f = Buscar("fraOblea")) f->resize(Px(10215), f->height());
      Mostrar("fraOblea", true);
      txt("txtOblea")->setEnabled(false);
      Etiquetar("txtOblea", kObleaFija);
      Mostrar("txtOblea", true);
    } else {
      Mostrar("lblUnidad(0)", false);
      Mostrar("lblUnidad(1)", false);
      Etiquetar("txtUnidadF", kUnidadOculta);
      Etiquetar("txtUnidadC", kUnidadOculta);
      Mostrar("fraOblea", false);
      Etiquetar("txtOblea", kObleaOculta);
      Mostrar("txtOblea", false);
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
  // Catalog lists and rule 6 (the law 10.472 boxes).
  llenando_ = true;
  try {
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Estados Where Id_Estado>0 ORDER BY est_Descr",
                         cbo("cmbEstado"), "est_Descr", true, "Id_Estado", true);
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Disposiciones ORDER BY dis_Descr", cbo("cboDispos"),
                         "dis_Descr", true, "Id_Disposicion", true);
    QString tipos = "SELECT * FROM TipoParcela Where par_Posesion=False ORDER BY par_Descr";
    if (vgb_Posesion) tipos = "SELECT * FROM TipoParcela Where par_Posesion=True ORDER BY par_Descr";
    else if (vgb_Ley10472) tipos = "SELECT * FROM TipoParcela Where par_Ley10472=True ORDER BY par_Descr";
    Utiles().LlenarCombo(*vgo_BaseSistema, tipos, cbo("cmbTipo"), "par_Descr", true, "Id_TipoParc", true);
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  llenando_ = false;
  if (vgb_Posesion) {
    // The possession mode offers neither box.
    Etiquetar("chkTramitar", kOpcionalOculta);
    Etiquetar("chkInconsistente", kOpcionalOculta);
  } else if (vgb_Ley10472) {
    Mostrar("chkTramitar", true);
    Etiquetar("chkTramitar", kOpcionalVista);
    Mostrar("chkInconsistente", c != 4);
    Etiquetar("chkInconsistente", c == 4 ? kOpcionalOculta : kOpcionalVista);
  } else {
    Mostrar("chkTramitar", false);
    Etiquetar("chkTramitar", kOpcionalOculta);
    Mostrar("chkInconsistente", false);
    Etiquetar("chkInconsistente", kOpcionalOculta);
  }
}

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
  cbo("cboNotas")->SetListIndex(Verdad(rs->Value("det_Notas")) ? 0 : 1);
  ReglaR1();
  vgl_OrdParcela = static_cast<long>(Id(rs->Value("Id_Ordinal")));
  ConfigurarTildes(static_cast<long>(Id(rs->Value("Id_EstadoC"))));
  ReglaR2();
  mostrando_ = false;
  EstablecerModo();
}

void frmControl::ReglaR1() {
  const long ep = static_cast<long>(Id(Fila("Id_EstadoP")));
  const long c = vgl_IdTipo;
  auto frames = [this](bool nomenclatura) {
    Mostrar("fraNomenclatura", nomenclatura);
    Mostrar("fraProvisoria", !nomenclatura);
  };
  bool ceros = false;
  if (ep == 1 || ep == 3) {
    frames(true);
    ceros = true;
  } else if (ep == 2) {
    if (c == 2) {
      frames(false);
      ceros = true;
    } else if (c == 3 && vgb_Ley10472) {
      frames(true);
    } else if (En(c, {1, 3, 8, 9})) {
      frames(false);
    }
  } else if (c == 7 && vgb_Ley10472) {
    frames(true);
  }
  if (ceros)
    for (const auto& [campo, caja] : kCeros)
      if (!Fila(campo).isNull() && Fila(campo).toLongLong() == 0) txt(caja)->SetText(QString());
}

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

void frmControl::cmbTipo_Click() {
  const QString t = cbo("cmbTipo")->Text().toLower();
  if (t == "provisoria") {
    Mostrar("fraNomenclatura", false);
    Mostrar("fraProvisoria", true);
  } else if (t == "reservada") {
    Mostrar("fraNomenclatura", true);
    Mostrar("fraProvisoria", false);
    txt("txtPartido")->setEnabled(true);
  }
}

void frmControl::cmbEstado_Click() {
  if (cbo("cmbEstado")->ListIndex() < 0) return;
  ConfigurarTildes(EstadoElegido());
  EstablecerModo();
}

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
    if (dispos->isVisibleTo(this) && isVisible()) dispos->setFocus();
  }
}

void frmControl::chkPlano_Click() {
  vgb_Plano = Tildado("chkPlano");
  EnTransaccion([] {
    vgo_Base->Ejecutar(QString("Update Tramites Set tra_Plano=") + (vgb_Plano ? "True" : "False") +
                           " Where Cuit=? And Id_Tramite=?",
                       ClaveTramite());
  });
}

void frmControl::chkRatificacion_Click(bool ratifica) {
  QCheckBox* yo = chk(ratifica ? "chkRatifica" : "chkNoRatifica");
  QCheckBox* otro = chk(ratifica ? "chkNoRatifica" : "chkRatifica");
  if (yo->isChecked() && otro->isChecked()) otro->setChecked(false);
  else if (!yo->isChecked() && !otro->isChecked()) otro->setChecked(true);
  const long estado = cbo("cmbEstado")->ListIndex() >= 0 ? EstadoElegido() : static_cast<long>(Id(Fila("Id_EstadoC")));
  ConfigurarTildes(estado);
}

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
  Mover("chkDemolicion", -1, on ? 3000 : 1800);
  Mostrar("fraCheck", on);
}

void frmControl::ConfigurarTildes(long estado) {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  const bool guardado = mostrando_;
  mostrando_ = true;  // the rules of the boxes do not run while this one sets them
  auto mostrar = [this](const char* n) {
    Mostrar(n, true);
    Etiquetar(n, kCajaVista);
  };
  auto ocultar = [this](const char* n, const QString& tag = kCajaOculta) {
    Mostrar(n, false);
    Etiquetar(n, tag);
  };
  auto demolicion = [this](int top, bool check) {
    Mover("chkDemolicion", -1, top);
    Mostrar("fraCheck", check);
  };
  auto cap = [this](const char* n, const char* texto) { forms::SetCaption(chk(n), QString::fromUtf8(texto)); };
  const bool noRatifica = Tildado("chkNoRatifica");
  if (estado != 3) {
    if (c == 8) {
      cap("chkRatifica", "Se Ratifica lo Preincorporado.");
      cap("chkNoRatifica", "No Se Ratifica lo Preincorporado.");
      cap("chkDemolicion", "Existe Demolición de Superficies Según Plano PH.");
      mostrar("chkRatifica");
      mostrar("chkNoRatifica");
      ocultar("chkAmpliacion");
      ocultar("chkDemolicion");
      demolicion(1800, false);
      if (noRatifica) {
        if (t != 2) cap("chkDemolicion", "Existe Demolición.");
        mostrar("chkAmpliacion");
        mostrar("chkDemolicion");
        if (Tildado("chkAmpliacion")) {
          if (t == 2) demolicion(3000, true);
          else if (t == 1 || t == 3) demolicion(1800, false);
        }
      }
    } else if (c == 3) {
      cap("chkRatifica", "Se Ratifica lo Preincorporado.");
      cap("chkNoRatifica", "No Se Ratifica lo Preincorporado.");
      cap("chkDemolicion", "Existe Demolición de Superficies Según Plano PH.");
      if (t == 2) {
        ocultar("chkRatifica");
        ocultar("chkNoRatifica");
        mostrar("chkAmpliacion");
        mostrar("chkDemolicion");
        demolicion(1800, false);
        if (Tildado("chkAmpliacion")) demolicion(3000, true);
      } else {
        for (const char* n : {"chkRatifica", "chkNoRatifica", "chkAmpliacion", "chkDemolicion"}) ocultar(n);
        Mostrar("fraCheck", false);
      }
    } else if (c == 9) {
      cap("chkRatifica", "Se Certifica la Subsistencia del Estado Parcelario.");
      cap("chkNoRatifica", "No Se Certifica la Subsistencia del Estado Parcelario.");
      cap("chkDemolicion", "Existe Demolición de Superficies.");
      mostrar("chkRatifica");
      mostrar("chkNoRatifica");
      ocultar("chkAmpliacion");
      ocultar("chkDemolicion");
      demolicion(1800, false);
      if (t == 2) {
        if (noRatifica) {
          mostrar("chkAmpliacion");
          mostrar("chkDemolicion");
        }
        if (Tildado("chkAmpliacion")) demolicion(3000, true);
        else demolicion(1800, false);
      } else if (t == 1 || t == 3) {
        demolicion(1800, false);
      }
    }
  } else {
    if (c == 8) {
      for (const char* n : {"chkRatifica", "chkNoRatifica", "chkAmpliacion", "chkDemolicion"})
        ocultar(n, kOpcionalOculta);
      chk("chkAmpliacion")->setChecked(false);
      chk("chkDemolicion")->setChecked(false);
      demolicion(1800, false);
    } else if (c == 3) {
      if (t == 1 || t == 3 || t == 2) {
        if (t == 2) cap("chkDemolicion", "Existe Demolición Total de la Unidad Funcional.");
        for (const char* n : {"chkRatifica", "chkNoRatifica", "chkAmpliacion", "chkDemolicion"}) ocultar(n);
        demolicion(1800, false);
        if (t == 2 && noRatifica) mostrar("chkDemolicion");
      }
    } else if (c == 9) {
      if (t == 1 || t == 2 || t == 3) {
        cap("chkRatifica", "Se Certifica la Subsistencia del Estado Parcelario.");
        cap("chkNoRatifica", "No Se Certifica la Subsistencia del Estado Parcelario.");
        mostrar("chkRatifica");
        mostrar("chkNoRatifica");
        ocultar("chkAmpliacion");
        ocultar("chkDemolicion");
        demolicion(1800, false);
        if (t == 2) {
          cap("chkDemolicion", "Existe Demolición Total de la Unidad Funcional.");
          if (noRatifica) mostrar("chkDemolicion");
        }
      }
    }
    // Class 20, types 2005 and 2011: the procedure's form 918 rows go when the
    // parcel is saved in this state (the save does it), never when it is shown.
  }
  mostrando_ = guardado;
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
    Buscar("fraNomenclatura")->setEnabled(!importado);
    EstablecerModo();
    if (Verdad(Fila("det_ImpCad"))) Buscar("fraNomenclatura")->setEnabled(false);
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "O") {
    Aceptar();
  } else if (acc == "C") {
    if (dtaDatos()->RecordCount() > 0) dtaDatos()->MoveFirst();
    else MostrarFila();
    vml_Modo = Consulta;
    EstablecerModo();
  }
}

void frmControl::Eliminar() {
  const qlonglong tipo = Id(Fila("Id_TipoParc"));
  if (tipo == 1 || tipo == 5) return;
  if (ServicioDialogos::Mensaje(this, "Confirma Eliminar la Parcela Seleccionada ?", vbYesNo, kAtencion) != vbYes)
    return;
  const QVariantList clave = ClaveTramite() << Id(Fila("Id_Ordinal"));
  EnTransaccion([&] {
    vgo_Base->Ejecutar("Delete * From Titulares Where Cuit = ? And Id_Tramite = ? And Id_Ordinal=?", clave);
    vgo_Base->Ejecutar("Delete * From TramitesDetalle Where Cuit = ? And Id_Tramite = ? And Id_Ordinal=?", clave);
  });
  vgo_RsDetalle = vgo_Base->AbrirRecordset(ConsultaParcelas(false), db::dbOpenDynaset, ClaveTramite());
  ActualizarGrilla();
  if (dtaDatos()->RecordCount() == 0) MostrarFila();
  EstablecerModo();
}

// The checks of the accept, in their order: the required entries of the
// parcel and of its registration, then the parcel's rules.
std::vector<FrmMantenimiento::Chequeo> frmControl::Chequeos() {
  return {Requeridos("fraDatos"), Requeridos("fraOblea"), [this] { return ReglasDeLaParcela(); }};
}

bool frmControl::ReglasDeLaParcela() {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  const bool f = Visto("chkRatifica") || (c == 3 && Visto("chkAmpliacion"));
  const bool g = Tildado("chkNoRatifica") || ((c == 3 || c == 8) && Visto("chkAmpliacion"));
  if (f && g) {
    if (Visto("chkRatifica") && c != 8 && c != 9 && !Tildado("chkAmpliacion") && !Tildado("chkDemolicion")) {
      Aviso(this, "Debe Seleccionar al Menos un Motivo por el Cual No se Ratifica.", vbExclamation);
      return false;
    }
    if (t == 2 && Tildado("chkAmpliacion")) {
      bool alguna = false;
      for (int i = 0; i < 5; ++i) alguna = alguna || chk(NombreElemento("chkAmplia", i))->isChecked();
      if (!alguna) {
        Aviso(this, "Debe Seleccionar una Opción.", vbExclamation);
        return false;
      }
    }
  }
  if (!f && c != 4) {
    const long nuevo = EstadoElegido();
    const QVariant viejo = Fila("Id_EstadoC");
    if (nuevo == 3 && (viejo.isNull() || viejo.toLongLong() != 3)) {
      vgs_WhereParcela = "Cuit=" + QString::number(vgd_Cuit, 'f', 0) + " And Id_Tramite=" + QString::number(vgl_IdTramite);
    } else if (c == 7 && t == 702 && nuevo != 1) {
      Aviso(this, "Para el Trámite Ampliación el Estado de Construcción No puede ser Otro que Construído.", vbCritical);
      return false;
    }
  }
  if (c == 3 && t == 2) {
    vgb_EsUF = vgb_EsUC = vgb_UCReunida = false;
    const ClaseSubparcela k = ClasificarSubparcela(txt("txtSub")->Text(), Tildado("chkUCReunida"));
    if (!k.unidad) {
      Aviso(this, k.mensaje, vbInformation);
      return false;
    }
    vgb_EsUF = *k.unidad == UnidadSubparcela::UF;
    vgb_EsUC = *k.unidad == UnidadSubparcela::UC;
    vgb_UCReunida = *k.unidad == UnidadSubparcela::UCReunida;
  }
  if (!txt("txtUnidadC")->Text().isEmpty() && !txt("txtUnidadF")->Text().isEmpty()) {
    Aviso(this, "Debe cargar Unidad Funcional o Unidad Complementaria.", vbCritical);
    return false;
  }
  return true;
}

// Back to the list of parcels, on the parcel saved.
void frmControl::TrasGuardar() {
  vml_Modo = Consulta;
  try {
    vgo_RsDetalle = vgo_Base->AbrirRecordset(ConsultaParcelas(false), db::dbOpenDynaset, ClaveTramite());
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  ActualizarGrilla();
  EstablecerModo();
  auto rs = dtaDatos()->Recordset();
  if (rs && rs->RecordCount() > 0) {
    rs->FindFirst("Id_Tramite=" + QString::number(vgl_IdTramite) + " And Id_Ordinal=" + QString::number(vml_Ordinal));
    if (!rs->NoMatch()) dtaDatos()->SetAbsolutePosition(rs->AbsolutePosition());
  }
}

// The save: every change it makes (the confirmed cascades and the row) is one
// transaction, undone when a later step refuses, is declined or fails.
bool frmControl::GuardarDatos() {
  CBaseDatos& base = *vgo_Base;
  // A step that refuses has told the user already.
  if (!EnTransaccion([this] {
        if (!PasosGuardar()) throw Rechazo();
      }))
    return false;
  // The CAD row is marked as taken once the parcel holds its nomenclature.
  if (vml_Modo == Modificacion && vmb_NomenclaturaCad)
    EnTransaccion([&] {
      base.Ejecutar("Update Nomencla Set Capturar=False Where Pdo=? And Pda=? And Ordinal=?",
                    {qlonglong(vgl_Partido), qlonglong(vgl_Partida), qlonglong(vml_Ordinal)});
    });
  return true;
}

bool frmControl::PasosGuardar() {
  CBaseDatos& base = *vgo_Base;
  const bool nomenclatura = Visto("fraNomenclatura");
  const PartesNomenclatura partes = Partes();
  const bool alta = vml_Modo == Alta;
  // Step 1: the nomenclature of another parcel of the procedure.
  if (nomenclatura) {
    const NomenclaturaTipeada n = Tipeada(partes);
    if (alta) {
      if (ExisteNomenclatura(vgo_RsDetalle, vgl_IdTramite, n)) {
        Mensaje().MostrarError("Partido-Partida Duplicado", nullptr, 0);
        return false;
      }
    } else {
      auto num = [this](const char* campo) { return Id(Fila(campo)); };
      auto letra = [this](const char* campo) { return Fila(campo).toString().toUpper(); };
      bool cambio = static_cast<qlonglong>(partes[0].trimmed().toLongLong()) != num("det_Pdo");
      const char* nums[6] = {"det_Circ", "det_ChaN", "det_QtaN", "det_FraN", "det_MzaN", "det_ParN"};
      for (int i = 0; i < 6; ++i) cambio = cambio || n.numeros[i] != num(nums[i]);
      const char* lets[6] = {"det_Secc", "det_ChaL", "det_QtaL", "det_FraL", "det_MzaL", "det_ParL"};
      for (int i = 0; i < 6; ++i) {
        const QString tipeado = n.letras[i];
        cambio = cambio || (tipeado.toLower() != letra(lets[i]) && tipeado.toUpper() != letra(lets[i]));
      }
      if (cambio && ExisteNomenclatura(vgo_RsDetalle, vgl_IdTramite, n)) {
        Mensaje().MostrarError("Nomenclatura Ya Cargada", nullptr, 0);
        return false;
      }
    }
  }
  // Step 2: the ordinal.
  if (alta) {
    vml_Ordinal = ProximoOrdinal(base, "TramitesDetalle", "Id_Ordinal", kCondTramite, ClaveTramite());
  } else {
    vml_Ordinal = static_cast<long>(Id(Fila("Id_Ordinal")));
  }
  // Step 3: construction state and enlargement, with their cascades.
  const long estado = EstadoElegido();
  if (!alta && nomenclatura) {
    const QVariant guardado = Fila("Id_EstadoC");
    const QVariant ampliacion = Fila("det_Ampliacion");
    if (estado >= 0 && !guardado.isNull()) {
      if (guardado.toLongLong() == 3 && estado != 3) {
        if (HayFilas(base, "TramitesDocumentacion", " And det_Tipo='Esquema'")) {
          if (!Pregunta(this, Lineas({"Existe un Esquema Gráfico relacionado al anterior Estado de Construcción.",
                                      "Si confirma el cambio se eliminará dicho dato."},
                                     "Confirma el Cambio de Estado de Construcción ?")))
            return false;
          BorrarEsquemas(base);
        }
      } else if (guardado.toLongLong() != 3 && estado == 3) {
        if (HayFilas(base, "FormuDatas")) {
          if (!Pregunta(this, Lineas({"Existen Accesiones relacionadas al anterior Estado de Construcción.",
                                      "Si confirma el cambio se eliminarán dichos datos."},
                                     "Confirma el Cambio de Estado de Construcción ?")))
            return false;
          procedure::BorrarAccesiones(base, ClaveTramite());
        }
      }
    }
    const bool quitaAmpliacion = !ampliacion.isNull() && ampliacion.toBool() && !Tildado("chkAmpliacion");
    if (estado < 0 && vgl_IdTipo == 3 && vgl_IdSubtra == 2 && quitaAmpliacion && HayFilas(base, "FormuDatas")) {
      if (!Pregunta(this, Lineas({"Existen Accesiones relacionadas al anterior Estado de Ampliación.",
                                  "Si confirma el cambio se eliminarán dichos datos."},
                                 "Confirma el Cambio ?")))
        return false;
      procedure::BorrarAccesiones(base, ClaveTramite());
    }
    if (quitaAmpliacion && HayFilas(base, "TramitesDocumentacion", " And det_Tipo='Esquema'")) {
      if (!Pregunta(this, Lineas({"Existe un Esquema Gráfico relacionado.", "Si confirma el cambio se eliminará dicho dato."},
                                 "Confirma el Cambio de Existencia de Ampliación ?")))
        return false;
      BorrarEsquemas(base);
    }
  }
  // Step 4: the notes.
  const QVariant notas = Fila("det_Notas");
  if (!notas.isNull() && notas.toBool() && cbo("cboNotas")->Text() == "No" &&
      Utiles().ExisteRegistro(base, "Restricciones", "Cuit=? And Id_Tramite=? And res_EsNota=True", ClaveTramite())) {
    if (!Pregunta(this, Lineas({"Existe al menos una Nota Cargada para este Trámite.",
                                "Si confirma el cambio se eliminará dicho dato."},
                               "Confirma el Cambio de Carga de Notas ?")))
      return false;
    BorrarNotas(base);
  }
  // An inspection of types 2005 and 2011 saved without construction declares no form 918.
  if (vgl_IdTipo == 20 && En(vgl_IdSubtra, {2005, 2011}) && estado == 3)
    base.Ejecutar("Delete * From Formulario918 Where Cuit=? And Id_Tramite=?", ClaveTramite());
  // Step 5: the provisional letter of a new parcel.
  if (alta) {
    const QString letra = Ctl<QLineEdit>("txtProvisoria")->text();
    auto rs = base.AbrirRecordset("SELECT * FROM TramitesDetalle WHERE Cuit = ? And Id_Tramite=?", db::dbOpenSnapshot,
                                  ClaveTramite());
    for (; !rs->EOF_(); rs->MoveNext()) {
      const QVariant v = rs->Value("det_LetraPr");
      if (!v.isNull() && v.toString().compare(letra, Qt::CaseInsensitive) == 0) {
        rs->Close();
        Mensaje().MostrarError("Letra Provisoria/Reservada Duplicada", nullptr, 0);
        return false;
      }
    }
    rs->Close();
  }
  // Step 6: the row.
  GuardarFila();
  return true;
}

void frmControl::GuardarFila() {
  const bool alta = vml_Modo == Alta;
  Columnas alInsertar;
  if (alta) {
    // The field takes no empty text: without an interested party the row gets the blank of the other types.
    const bool interesado = En(vgl_IdSubtra, {107, 112, 115, 116, 117, 118, 215}) && !vgs_Interesado.isEmpty();
    alInsertar = {{"det_Pdo", qlonglong(vgl_Partido)},
                  {"Id_EstadoP", 2},
                  {"det_Intere", interesado ? vgs_Interesado : QStringLiteral(" ")}};
  }
  const PartesNomenclatura p = Partes();
  Columnas c;
  if (Visto("fraNomenclatura")) {
    c = ColumnasNomenclatura(p, 14);
    c.emplace_back("det_Nomen", TextoNomenclatura(p));
  } else {
    const QString letra = Ctl<QLineEdit>("txtProvisoria")->text();
    c = {{"det_Nomen", letra}, {"det_LetraPr", letra}};
  }
  for (const auto& [caja, campo] : kCajas) c.emplace_back(campo, Visto(caja) && Tildado(caja));
  ComboBox* tipo = cbo("cmbTipo");
  c.emplace_back("Id_TipoParc", tipo->ListIndex() >= 0 ? tipo->ItemData(tipo->ListIndex()) : QVariant());
  ComboBox* estado = cbo("cmbEstado");
  c.emplace_back("Id_EstadoC", vgl_IdTipo == 3 && vgl_IdSubtra == 2 ? QVariant(0)
                               : estado->ListIndex() >= 0       ? estado->ItemData(estado->ListIndex())
                                                                : QVariant());
  c.emplace_back("det_Notas", cbo("cboNotas")->Text() == "Si");
  c.emplace_back("det_ImpCAD", alta ? false : vmb_NomenclaturaCad);
  ComboBox* dispos = cbo("cboDispos");
  if (Visto("fraOblea") && op(0)->isChecked()) {
    const QString oblea = txt("txtOblea")->Text().trimmed();
    c.emplace_back("det_ObleaReg", oblea.isEmpty() ? QVariant() : QVariant(static_cast<qlonglong>(fgd_Val(oblea))));
    c.emplace_back("Id_Disposicion", QVariant());
  } else {
    c.emplace_back("det_ObleaReg", QVariant());
    c.emplace_back("Id_Disposicion", dispos->ListIndex() >= 0 ? dispos->ItemData(dispos->ListIndex()) : QVariant());
  }
  if (Visto("txtUnidadF") || Visto("txtUnidadC")) {
    for (const auto& [caja, campo] : {std::pair{"txtUnidadF", "det_UnidadF"}, std::pair{"txtUnidadC", "det_UnidadC"}}) {
      const QString v = txt(caja)->Text().trimmed();
      c.emplace_back(campo, v.isEmpty() ? QVariant() : QVariant(v));
    }
  }
  EscribirParcela(alta, vml_Ordinal, c, alInsertar);
}

// ---- CAD nomenclature ------------------------------------------------------------------

void frmControl::ImportarNomenclaturaCad(const QString& tabla, long partido, long partida, long ordinal,
                                         bool& importado) {
  vmb_NomenclaturaCad = false;
  importado = false;
  if (tabla != "Nomencla") return;
  db::RecordsetPtr rs;
  try {
    if (!vgo_Base->TableDefs().Existe("Nomencla")) return;  // no CAD exchange in this installation
    const QString sql = "Select * From Nomencla Where Pdo=? And Pda=? And Ordinal=? And Capturar=True Order by ParcN,ParcL";
    rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot,
                                  {qlonglong(partido), qlonglong(partida), qlonglong(ordinal)});
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
    return;
  }
  if (rs->EOF_()) {
    rs->Close();
    return;
  }
  auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); };
  auto numero = [&](const QVariant& v) { return v.isNull() || v.toDouble() == 0 ? QString() : texto(v); };
  txt("txtCircunscripcion")->SetText(rs->Value("Circ").isNull() ? QString("0") : texto(rs->Value("Circ")));
  txt("txtSeccion")->SetText(texto(rs->Value("Secc")));
  txt("txtChacraN")->SetText(numero(rs->Value("ChaN")));
  txt("txtChacraL")->SetText(texto(rs->Value("ChaL")));
  txt("txtQuintaN")->SetText(numero(rs->Value("QtaN")));
  txt("txtQuintaL")->SetText(texto(rs->Value("QtaL")));
  txt("txtFraccionN")->SetText(numero(rs->Value("FraN")));
  txt("txtFraccionL")->SetText(texto(rs->Value("FraL")));
  txt("txtManzanaN")->SetText(numero(rs->Value("MzaN")));
  txt("txtManzanaL")->SetText(texto(rs->Value("MzaL")));
  txt("txtParcelaN")->SetText(texto(rs->Value("ParcN")));
  txt("txtParcelaL")->SetText(texto(rs->Value("ParcL")));
  vmb_NomenclaturaCad = true;
  Aviso(this,
        "Se Actualizaron los Datos de la Nomenclatura a Partir de la Aplicación CAD.\rDebe Guardar los Datos para "
        "Completar la Actualización.",
        vbInformation);
  importado = true;
  rs->Close();
}

// ---- the chain --------------------------------------------------------------------------

void frmControl::cmdAnterior_Click() {
  Hide();
  Instancia<procedure::frmVIL>().Show(vbModeless);
}

void frmControl::cmdCancelar_Click() { VolverPantallaInicial(); }

void frmControl::cmdSiguiente_Click() {
  CBaseDatos& base = *vgo_Base;
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  auto error = [this](const QString& m) { Mensaje().MostrarError(m, nullptr, 0); };
  try {
    // The parcels as the window lists them now.
    vgo_RsDetalle = base.AbrirRecordset(ConsultaParcelas(false), db::dbOpenDynaset, ClaveTramite());
    db::RecordsetPtr rs = vgo_RsDetalle;
    bool estado1 = false;
    vgb_Ampliacion = false;
    // The refusals below say which parcel they are about and what it needs:
    // the window shows one parcel at a time, and the check may be about another.
    auto nombre = [](const db::RecordsetPtr& r) {
      const QString n = r->Value("det_Nomen").toString().trimmed();
      return n.isEmpty() ? QString::number(Id(r->Value("det_Pdo"))) + "-" + QString::number(Id(r->Value("det_Pda"))) : n;
    };
    auto construida = [this, &base] {
      return QChar('<') + Utiles().BuscarValor(base, "Estados", "est_Descr", "Id_Estado=1", "Construida").toString().trimmed() +
             QChar('>');
    };
    bool hayOrigen = false;
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
      hayOrigen = hayOrigen || En(long(Id(rs->Value("Id_TipoParc"))), {1, 4, 5, 6});
    // Step 2: the parcel walk.
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext()) {
      vgb_Plano = c == 8 || (c == 7 && t != 702) || c == 20;
      const qlonglong tipo = Id(rs->Value("Id_TipoParc")), est = Id(rs->Value("Id_EstadoC"));
      if (tipo == 1 && est == 1) estado1 = true;
      else if (tipo == 1 && est == 3) vgb_Plano = c != 8;
      else if (En(long(tipo), {4, 5, 6}) && est == 1) estado1 = true;
      else if (En(long(tipo), {4, 5, 6}) && est == 3) vgb_Plano = true;
      else if (est == 1 && !estado1)
        return error("Error en el Estado de la Parcela " + rs->Value("det_Nomen").toString() + QChar(13) +
                     "La Parcela Debe Tener un Estado Distinto de " + construida() +
                     (hayOrigen ? ", o una Parcela Origen Debe Estar " + construida() : QString()));
      // The row may be one the procedure added by itself, never typed by the user.
      if (rs->Value("det_Nomen").isNull())
        return error("Debe Cargar Obligatoriamente la Nomenclatura Catastral" + QString(QChar(13)) + "La Parcela " +
                     nombre(rs) + " no la Tiene: selecciónela en la lista de parcelas y cargue su nomenclatura");
    }
    // Step 3.
    if (t == 115 && rs->RecordCount() == 1) return error("Debe Cargar Obligatoriamente al menos 1 Parcela Resultante");
    // Step 4: the circunscripción of the parcel shown.
    auto mostrada = dtaDatos()->Recordset();
    const bool hayMostrada = mostrada && !mostrada->EOF_() && mostrada->AbsolutePosition() >= 0;
    QString conCircunscripcion;  // the first parcel that has one, to be shown instead
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
      if (Id(rs->Value("det_Circ")) != 0) {
        conCircunscripcion = nombre(rs);
        break;
      }
    const QString partido = txt("txtPartido")->Text();
    const QString circunscripcion = txt("txtCircunscripcion")->Text().trimmed();
    // A 0 is no circunscripción: it is what the hidden box of a parcel shown
    // by its provisional letter holds in the classes whose window leaves the
    // zeros shown (class 2 empties them). It is refused, as an empty box is,
    // when another parcel has one to show; a procedure whose only parcels are
    // provisional (type 110) has none to give.
    const bool sinCircunscripcion =
        circunscripcion.isEmpty() || (fgd_Val(circunscripcion) == 0 && !conCircunscripcion.isEmpty());
    if (sinCircunscripcion && !(fgd_Val(partido) > 300) && partido != "118") {
      QString falta = "Debe Cargar Obligatoriamente la Circunscripción";
      if (hayMostrada) {
        falta += QChar(13) + ("La Parcela Mostrada, " + nombre(mostrada) + ", no la Tiene");
        // A parcel shown by its provisional letter has no nomenclature to
        // complete: the check is passed with a parcel that has one shown.
        if (!Visto("fraNomenclatura") && !conCircunscripcion.isEmpty())
          falta += ": Lleva Letra Provisoria; Muestre la Parcela " + conCircunscripcion + " y Pulse Siguiente";
      }
      return error(falta);
    }
    // The declaration forms go to the parcel shown (step 12): outside law
    // 10.472 it must be one the navigator lists, or the building declared
    // there could be neither filled nor sent.
    if (!vgb_Ley10472 && hayMostrada) {
      const std::vector<long> tipos = TiposDelNavegador();
      auto listada = [&tipos](const db::RecordsetPtr& r) {
        return tipos.empty() || std::find(tipos.begin(), tipos.end(), long(Id(r->Value("Id_TipoParc")))) != tipos.end();
      };
      if (!listada(mostrada))
        for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
          if (listada(rs))
            return error("La Parcela Mostrada, " + nombre(mostrada) +
                         ", no se Declara en este Trámite, y los Formularios de la Declaración van a la Parcela "
                         "Mostrada" +
                         QChar(13) + "Muestre la Parcela " + nombre(rs) + " y Pulse Siguiente");
    }
    // Step 5.
    if (Visto("cmbEstado") && cbo("cmbEstado")->ListIndex() == -1) {
      Aviso(this, "Seleccione un Estado de Construcción.", vbCritical);
      return;
    }
    // Steps 6 to 10, by class.
    if (c == 4) {
      if (op(1)->isChecked() && cbo("cboDispos")->ListIndex() < 0) {
        Aviso(this, "Debe seleccionar una disposición obligatoriamente.", vbExclamation);
        return;
      }
    } else if (En(c, {3, 8, 9})) {
      bool paso9 = true;
      if (t != 2) {
        if (c == 8) vgv_Subparcela = QString();
        else paso9 = false;
      } else {
        const QString sub = txt("txtSub")->Text().trimmed();
        vgv_Subparcela = sub;
        if (sub.isEmpty()) return error("Debe Cargar Obligatoriamente SubParcela");
        vgs_SubparcNum = FiltrarCaracteres(sub, "N");
        vgv_SubparcLetra = FiltrarCaracteres(sub, "L");
        auto pl = base.AbrirRecordset("Select distinct(pla_NroUF) From PlanillaUF Where Cuit=? And Id_Tramite=?",
                                      db::dbOpenSnapshot, ClaveTramite());
        if (!pl->EOF_() && !pl->Value(0).isNull()) {
          const QString primero = pl->Value(0).toString();
          pl->MoveLast();
          if (primero != vgs_SubparcNum || pl->RecordCount() > 1) {
            TodoONada(base, [&] {
              base.Ejecutar("Update PlanillaUf Set pla_NroUF=? Where Cuit=? And Id_Tramite=?",
                            QVariantList{vgs_SubparcNum} + ClaveTramite());
            });
          }
        }
        pl->Close();
        if (c == 3) {
          // Step 8: the unit kind of the subparcel.
          vgb_EsUF = vgb_EsUC = vgb_UCReunida = false;
          const ClaseSubparcela k = ClasificarSubparcela(sub, Tildado("chkUCReunida"));
          if (!k.unidad) {
            Aviso(this, k.mensaje, vbInformation);
            return;
          }
          vgb_EsUF = *k.unidad == UnidadSubparcela::UF;
          vgb_EsUC = *k.unidad == UnidadSubparcela::UC;
          vgb_UCReunida = *k.unidad == UnidadSubparcela::UCReunida;
        }
      }
      // Step 9: the ratification flags.
      if (paso9 && (t == 2 || c == 8)) {
        if (Tildado("chkRatifica")) {
          vgb_Ratifica = true;
          vgb_Ampliacion = vgb_Demolicion = false;
        } else {
          vgb_Ratifica = false;
          vgb_Ampliacion = Tildado("chkAmpliacion");
          vgb_Demolicion = Tildado("chkDemolicion");
        }
      }
      // Step 10: the ratification checks.
      if (Visto("chkRatifica") || (c == 3 && Visto("chkAmpliacion"))) {
        if (Tildado("chkNoRatifica") || (c == 3 && Visto("chkAmpliacion"))) {
          bool opcion = false;
          for (int i = 0; i < 5; ++i) opcion = opcion || chk(NombreElemento("chkAmplia", i))->isChecked();
          if ((c == 8 && estado1 && !Tildado("chkAmpliacion") && !Tildado("chkDemolicion")) ||
              ((c == 3 || c == 9) && t == 2 && Tildado("chkAmpliacion") && !opcion)) {
            Aviso(this, "Debe Seleccionar una Opción.", vbExclamation);
            return;
          }
        } else if (!Tildado("chkRatifica") && !Tildado("chkNoRatifica")) {
          Aviso(this, c == 9 ? "Debe Certificar o No la Subsistencia" : "Debe Ratificar o No lo Preincorporado",
                vbExclamation);
          return;
        }
      }
    }
    // Step 11: law 10.472.
    if (vgb_Ley10472) {
      const QString cond = "Cuit=? And Id_Tramite=? And Id_TipoParc=6";
      const long total = Utiles().ContarRegistros(base, "TramitesDetalle", cond, ClaveTramite());
      const long tramitar = Utiles().ContarRegistros(base, "TramitesDetalle", cond + " And det_Tramitar=true", ClaveTramite());
      const long inconsis = Utiles().ContarRegistros(base, "TramitesDetalle", cond + " And det_Inconsis=true", ClaveTramite());
      if (inconsis > 0 && tramitar + inconsis != total) {
        Aviso(this,
              "Si Existe Marcada una Parcela como Inconsistente, \r\rlas Parcelas que no están Marcadas A TRAMITAR "
              "deben Marcarse como INCONSISTENTES.",
              vbExclamation);
        return;
      }
    }
    // Step 12: the declaration-form rows.
    TodoONada(base, [&] {
      if (vgb_Ley10472) {
        for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
          if (Id(rs->Value("Id_TipoParc")) == 6 && (Verdad(rs->Value("det_Tramitar")) || Verdad(rs->Value("det_Inconsis"))))
            CrearFormularios(base, static_cast<long>(Id(rs->Value("Id_Ordinal"))));
      } else {
        CrearFormularios(base, vgl_OrdParcela);
      }
    });
    // Step 13: a nomenclature change waiting in the CAD exchange.
    if (base.TableDefs().Existe("Nomencla")) {
      auto cad = base.AbrirRecordset("Select * From TramitesDetalle Where Cuit=? And Id_Tramite=? And det_ImpCAD=True",
                                     db::dbOpenSnapshot, ClaveTramite());
      for (; !cad->EOF_(); cad->MoveNext()) {
        auto n = base.AbrirRecordset(
            "Select * From Nomencla Where Pdo=? And Pda=? And Ordinal=? And Capturar=True Order by ParcN,ParcL",
            db::dbOpenSnapshot, {Id(cad->Value("det_Pdo")), Id(cad->Value("det_Pda")), Id(cad->Value("Id_Ordinal"))});
        const bool espera = !n->EOF_();
        n->Close();
        if (espera) {
          cad->Close();
          Aviso(this, "Existe una Modificación en la Nomenclatura Informada por la Interfaz con la Aplicación CAD",
                vbExclamation);
          return;
        }
      }
      cad->Close();
    }
  } catch (const ErrorJet& e) {
    return error(e.Description());
  }
  // Step 14: the declaration navigator.
  if (!Enlaces().mostrarLista) {
    Aviso(this,
          "Se crearon los formularios de la declaración del trámite. El navegador de la declaración no está "
          "disponible en esta versión.",
          vbInformation);
    return;
  }
  Hide();
  Enlaces().mostrarLista();
}

}  // namespace kvx::parcels
