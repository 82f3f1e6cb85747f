/*
 * Edits the inspection record of the open procedure together with its two lists, the people
 * responsible and the photos, then leads on to frmVIL or back to the procedure list. vml_Modo
 * holds the record's mode and Estado(i) that of list i: a record action is refused while a list
 * entry is open, and a list entry while the record or the other list is being edited. Writes go
 * through EnTransaccion, and MostrarFila repaints the record and reopens both lists from the
 * database. Ticking the no-news box frees the notice fields from being required and makes saving
 * delete the accession data.
 */
#include "procedure/frmInspectores.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Etiqueta.h"
#include "procedure/Accesiones.h"
#include "procedure/Comun.h"
#include "procedure/Enlaces.h"
#include "procedure/frmVIL.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kLegajoDelInspector[] = "Legajo del Inspector";
constexpr char kErrorTitulo[] = "Error !!";
constexpr char kNumeroDeFoto[] = "Número de Foto";

}  // namespace

namespace kvx::procedure {

using namespace kvx::forms;
using detalle::Id;

namespace {

// The notice and its delivery marks: asked for unless "SIN NOVEDAD" is ticked,
// then shown and closed. The marks (and the tick) show no field of the row.
const QString kAvisoAbierto = TagDato("dtaDatos");
const QString kAvisoCerrado = TagFijo("dtaDatos", false);
const QString kMarcaAbierta = TagCampo({.requerido = false, .dta = QString()});
const QString kMarcaCerrada = Bloqueado(kMarcaAbierta);
const QString kPendiente = kvx::textos::TieneUnaOperacionPendiente;

// What differs between the two sub-lists, so that one set of handlers serves both. The texts are
// table, column and control names used as they stand in SQL and in control lookups, so a renamed
// control must be renamed here too.
struct Sublista {
  const char* tabla;
  const char* datos;
  const char* grilla;
  const char* marco;
  const char* primerCampo;
  const char* orden;
  const char* duplicado;
  const char* pregunta;
};
// The position here is also the index of the control arrays: 0 goes with cmdAlta(0), fraBot(0) and
// fraSuper(0), 1 with their (1) counterparts. Reordering the entries would tie the buttons to the
// wrong table.
const Sublista kSub[2] = {
    {"Responsables", "dtaResponsa", "dbgResponsa", "fraDatosR", "txtLegajo", "res_Legajo",
     "Ya Existe Cargado el Número de Legajo", "Confirma Eliminar el Responsable ?"},
    {"Fotos", "dtaFotos", "dbgFotos", "fraDatosF", "txtFoto", "fot_Numero", "Ya Existe Cargado el Número de Foto",
     "Confirma Eliminar la Foto ?"},
};
// A row of either sub-list: the procedure's key and its own number.
const QStringList kColumnasSublista = kColumnasTramite + QStringList{"Id_Ordinal"};
// The inspection's row and the sub-lists that hang on it, in the order its
// delete takes them.
const QStringList kFilasDeLaInspeccion = {"Responsables", "Fotos", "Inspectores"};

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// while the mark is cleared and put back afterwards. Without this, a record with no mark would
// keep showing the previous one.
void LimpiarOpciones(QRadioButton* a, QRadioButton* b) {
  for (auto* o : {a, b}) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
}

}  // namespace

frmInspectores::frmInspectores() {
  setObjectName("frmInspectores");
  DeclararControles();
  SetNombres("dtaDatos", "fraDescr");
}

void frmInspectores::DeclararControles() {
  using T = TipoControl;
  // A sub-list's entries: open while its own entry frame is (its operation).
  auto sub = [](const char* dta) { return TagCampo({.habilitado = ListaModos({0, 1, 2, 3}), .dta = dta}); };
  Declarar(std::vector<DeclControl>{
      {"dtaDatos", T::Data, "", 0, 0, 1215, 345, ""},
      {"dtaResponsa", T::Data, "", 0, 0, 1215, 345, ""},
      {"dtaFotos", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraDescr", T::Frame, "", 120, 60, 8400, 6975, ""},
      // The record's own fields, in a borderless frame of their own so that the
      // record's required-field check does not reach the sub-lists' entries.
      {"fraRegistro", T::Frame, "", 60, 120, 8280, 1420, "", "fraDescr"},
      {"lblNumAviso", T::Label, "Número de aviso de detección de diferencias", 120, 200, 3400, 255, "", "fraRegistro"},
      {"txtNumAviso", T::TelvarBox, "", 120, 460, 1500, 315, TagDato("dtaDatos", false), "fraRegistro",
       "ins_Aviso", "lblNumAviso"},
      {"opFirmado(0)", T::OptionButton, "Entregado (Art. 162 inciso b)", 1800, 460, 2500, 315, kMarcaAbierta, "fraRegistro"},
      {"opFirmado(1)", T::OptionButton, "Con firma", 4350, 460, 1200, 315, kMarcaAbierta, "fraRegistro"},
      {"chkSinNovedad", T::CheckBox, "SIN NOVEDAD (Datos iguales a los registrados)", 5640, 200, 2640, 600, kMarcaAbierta,
       "fraRegistro"},
      {"lblFecha", T::Label, "Fecha de Relevamiento", 120, 900, 1600, 255, "", "fraRegistro"},
      {"txtFecha", T::Dasmor, "", 120, 1160, 1500, 315, TagDato("dtaDatos"), "fraRegistro", "ins_Fecha",
       "lblFecha"},
      {"lblCamara", T::Label, "Número de Cámara", 1800, 900, 2000, 255, "", "fraRegistro"},
      {"txtCamara", T::TelvarBox, "", 1800, 1160, 2000, 315, TagDato("dtaDatos", false), "fraRegistro",
       "ins_Camara", "lblCamara", "", 20},
      {"lblResponsables", T::Label, "Responsables", 120, 1600, 3000, 255, "", "fraDescr"},
      {"dbgResponsa", T::DBGrid, "", 120, 1860, 6700, 1300, "", "fraDescr", "", "lblResponsables"},
      {"fraBot(0)", T::Frame, "", 6900, 1860, 1400, 1300, "", "fraDescr"},
      {"cmdAlta(0)", T::CommandButton, "Nuevo", 60, 60, 1280, 360, "", "fraBot(0)"},
      {"cmdModi(0)", T::CommandButton, "Modificar", 60, 470, 1280, 360, "", "fraBot(0)"},
      {"cmdBaja(0)", T::CommandButton, "Eliminar", 60, 880, 1280, 360, "", "fraBot(0)"},
      {"fraDatosR", T::Frame, "", 120, 3200, 6700, 700, "", "fraDescr"},
      {"lblLegajo", T::Label, kLegajoDelInspector, 60, 40, 1600, 255, "", "fraDatosR"},
      {"txtLegajo", T::TelvarBox, "", 60, 300, 1600, 315, sub("dtaResponsa"), "fraDatosR", "res_Legajo", "lblLegajo"},
      {"lblApellido", T::Label, "Apellido", 1760, 40, 2400, 255, "", "fraDatosR"},
      {"txtApellido", T::TelvarBox, "", 1760, 300, 2400, 315, sub("dtaResponsa"), "fraDatosR", "res_Apellido", "lblApellido", "", 50},
      {"lblNombre", T::Label, "Nombres", 4260, 40, 2380, 255, "", "fraDatosR"},
      {"txtNombre", T::TelvarBox, "", 4260, 300, 2380, 315, sub("dtaResponsa"), "fraDatosR", "res_Nombre", "lblNombre", "", 50},
      {"fraSuper(0)", T::Frame, "", 6900, 3200, 1400, 700, "", "fraDescr"},
      {"cmdOk(0)", T::CommandButton, "Aceptar", 60, 60, 620, 580, "", "fraSuper(0)", "", "", "Aceptar"},
      {"cmdNo(0)", T::CommandButton, "Cancelar", 720, 60, 620, 580, "", "fraSuper(0)", "", "", "Cancelar"},
      {"lblFotos", T::Label, "Fotos", 120, 4000, 3000, 255, "", "fraDescr"},
      {"dbgFotos", T::DBGrid, "", 120, 4260, 6700, 1300, "", "fraDescr", "", "lblFotos"},
      {"fraBot(1)", T::Frame, "", 6900, 4260, 1400, 1300, "", "fraDescr"},
      {"cmdAlta(1)", T::CommandButton, "Nuevo", 60, 60, 1280, 360, "", "fraBot(1)"},
      {"cmdModi(1)", T::CommandButton, "Modificar", 60, 470, 1280, 360, "", "fraBot(1)"},
      {"cmdBaja(1)", T::CommandButton, "Eliminar", 60, 880, 1280, 360, "", "fraBot(1)"},
      {"fraDatosF", T::Frame, "", 120, 5600, 6700, 700, "", "fraDescr"},
      {"lblFoto", T::Label, kNumeroDeFoto, 60, 40, 2000, 255, "", "fraDatosF"},
      {"txtFoto", T::TelvarBox, "", 60, 300, 2000, 315, sub("dtaFotos"), "fraDatosF", "fot_Numero", "lblFoto", "", 15},
      {"fraSuper(1)", T::Frame, "", 6900, 5600, 1400, 700, "", "fraDescr"},
      {"cmdOk(1)", T::CommandButton, "Aceptar", 60, 60, 620, 580, "", "fraSuper(1)", "", "", "Aceptar"},
      {"cmdNo(1)", T::CommandButton, "Cancelar", 720, 60, 620, 580, "", "fraSuper(1)", "", "", "Cancelar"},
      {"picMant", T::Image, "", 8640, 0, 1515, 7095, ""},
  } + BotonesMant({9100, 555, 555, Botonera::Inspectores},
                 {{Boton::Alta, "Alt", 180, "Agregar"},
                  {Boton::Modificar, "Mod", 780, "Modificar"},
                  {Boton::Baja, "Baja", 1380, "Eliminar"},
                  {Boton::Aceptar, "Acep", 2100, "Aceptar"},
                  {Boton::Cancelar, "Canc", 2700, "Cancelar"}}) +
      std::vector<DeclControl>{
          {"cmdSiguiente", T::CommandButton, "Siguiente", 8880, 5400, 1095, 555, TagBoton(Boton::Siguiente), "", "", "", "Siguiente"},
          {"cmdAnterior", T::CommandButton, "Anterior", 8880, 6060, 1095, 555, TagBoton(Boton::Anterior), "", "", "", "Anterior"},
  });
  SetTamanioTwips(10155, 7095);
  SetCaption(QStringLiteral("Carga para Inspectores"));
  // The data controls only carry the recordsets behind the fields and grids; the user moves
  // through the rows in the grids.
  for (const char* d : {"dtaDatos", "dtaResponsa", "dtaFotos"}) Buscar(d)->hide();

  auto* aviso = Ctl<TelvarBox>("txtNumAviso");
  // The maximum and the mask both stand for six digits, here and for txtLegajo below; widening one
  // without the other leaves the narrower limit in force.
  aviso->SetTipoDatos(2);
  aviso->SetNroMax(999999);
  aviso->SetMascara("######");
  auto* legajo = Ctl<TelvarBox>("txtLegajo");
  legajo->SetTipoDatos(2);
  legajo->SetNroMax(999999);
  legajo->SetMascara("######");
  Ctl<Dasmor>("txtFecha")->SetSeparador('/');
  Buscar("fraRegistro")->setStyleSheet("QGroupBox { border: 0; }");

  Ctl<GrillaDatos>("dbgResponsa")->SetDataSource(dtaResponsa());
  Ctl<GrillaDatos>("dbgFotos")->SetDataSource(dtaFotos());
  // When a list's data control reports a new current row, the entry fields under its grid and the
  // row buttons follow it.
  connect(dtaResponsa(), &ControlDatos::Reposition, this, [this] { MostrarSublista(0); });
  connect(dtaFotos(), &ControlDatos::Reposition, this, [this] { MostrarSublista(1); });
  // toggled also fires when code changes the tick, so MostrarFila and Accion get the same tag
  // changes as a user's click. It does not fire when the value stays the same.
  connect(Ctl<QCheckBox>("chkSinNovedad"), &QCheckBox::toggled, this, [this] { chkSinNovedad_Click(); });
  connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, &frmInspectores::cmdSiguiente_Click);
  connect(Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, this, &frmInspectores::cmdAnterior_Click);
  // The index is captured by value because the handlers run long after the loop variable is gone.
  for (int i = 0; i < 2; ++i) {
    connect(Ctl<QPushButton>("cmdAlta", i), &QPushButton::clicked, this, [this, i] { cmdAlta_Click(i); });
    connect(Ctl<QPushButton>("cmdModi", i), &QPushButton::clicked, this, [this, i] { cmdModi_Click(i); });
    connect(Ctl<QPushButton>("cmdBaja", i), &QPushButton::clicked, this, [this, i] { cmdBaja_Click(i); });
    connect(Ctl<QPushButton>("cmdOk", i), &QPushButton::clicked, this, [this, i] { cmdOk_Click(i); });
    connect(Ctl<QPushButton>("cmdNo", i), &QPushButton::clicked, this, [this, i] { cmdNo_Click(i); });
  }
}

ControlDatos* frmInspectores::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
ControlDatos* frmInspectores::dtaResponsa() const { return Ctl<ControlDatos>("dtaResponsa"); }
ControlDatos* frmInspectores::dtaFotos() const { return Ctl<ControlDatos>("dtaFotos"); }
// The values bound to the question marks of DondeTramite(), Cuit first and Id_Tramite second.
// Conditions that add their own question marks append their values after these two.
QVariantList frmInspectores::Clave() const { return ClaveDelTramite(); }

// ---- load, activation, record ------------------------------------------------------

void frmInspectores::Form_Load() {
  CargarPatron();
  for (QWidget* b : Arreglo("cmdMant")) b->setAccessibleName(forms::Caption(b));
  // The entry frames start closed, with their accept and cancel buttons hidden, until
  // cmdAlta_Click or cmdModi_Click opens one.
  Buscar("fraDatosR")->setEnabled(false);
  Buscar("fraDatosF")->setEnabled(false);
  Buscar("fraSuper(0)")->hide();
  Buscar("fraSuper(1)")->hide();
  CentrarFormulario(this, 2, 2);
  RefrescarDatos();
  // The sub-lists hang on the inspection row, so their buttons are offered only once that row
  // exists. The count is valid only after RefrescarDatos has opened the recordset.
  const bool hay = dtaDatos()->RecordCount() > 0;
  Buscar("fraBot(0)")->setVisible(hay);
  Buscar("fraBot(1)")->setVisible(hay);
  DefinoGrilla();
}

// Reads the record again each time the window is activated, so that a change stored while another
// window was in front shows up here.
void frmInspectores::Form_Activate() {
  RefrescarDatos();
  EstablecerModo();
}

// An engine error ends in a message box and does not reach the caller, so the callers carry on
// without knowing whether the read worked.
void frmInspectores::RefrescarDatos() {
  try {
    dtaDatos()->Abrir(*vgo_Base, "Select * From Inspectores Where " + DondeTramite(), db::dbOpenDefault, Clave());
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
}

void frmInspectores::MostrarFila() {
  const bool hay = dtaDatos()->RecordCount() > 0;
  // A list's row buttons stay hidden while its own entry is open, since its accept and cancel
  // buttons take their place.
  Buscar("fraBot(0)")->setVisible(hay && vmi_ModoResp == 0);
  Buscar("fraBot(1)")->setVisible(hay && vmi_ModoFotos == 0);
  // Done before the check for a missing record, so the lists are reopened even when there is no
  // inspection to show.
  AbrirSublistas();
  auto rs = dtaDatos()->FilaParaMostrar();
  auto* sin = Ctl<QCheckBox>("chkSinNovedad");
  auto* op0 = Ctl<QRadioButton>("opFirmado", 0);
  auto* op1 = Ctl<QRadioButton>("opFirmado", 1);
  if (!rs) {
    // Only the record's own fields; the sub-lists show their own rows.
    for (const char* n : {"txtNumAviso", "txtCamara"}) Ctl<TelvarBox>(n)->SetText(QString());
    Ctl<Dasmor>("txtFecha")->SetText(QString());
    sin->setChecked(false);
    LimpiarOpciones(op0, op1);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDatos", rs, QString(), false);
  // MostrarRegistro leaves out the tick and the two options, whose tags name no field, so they are
  // set by hand. The tick goes first: when it turns on, its handler clears the options, and marks
  // set earlier would be lost.
  sin->setChecked(rs->Value("ins_SinNovedad").toBool());
  const QVariant e = rs->Value("ins_Entregado");
  LimpiarOpciones(op0, op1);
  // 0 marks "Entregado" and 1 marks "Con firma", the same codes GuardarDatos writes. Null or any
  // other number leaves both options clear.
  if (!e.isNull() && e.toLongLong() == 0) op0->setChecked(true);
  else if (!e.isNull() && e.toLongLong() == 1) op1->setChecked(true);
  EstablecerModo();
}

// Swaps the tags of the notice number and the two options between open and closed, and empties
// them when the tick goes on so that no hidden answer is saved with it. EstablecerModo comes last
// because it has to work from the new tags.
void frmInspectores::chkSinNovedad_Click() {
  const bool sin = Ctl<QCheckBox>("chkSinNovedad")->isChecked();
  SetTag(Buscar("txtNumAviso"), sin ? kAvisoCerrado : kAvisoAbierto);
  for (int i = 0; i < 2; ++i) SetTag(Buscar(NombreElemento("opFirmado", i)), sin ? kMarcaCerrada : kMarcaAbierta);
  if (sin) {
    Ctl<TelvarBox>("txtNumAviso")->SetText(QString());
    LimpiarOpciones(Ctl<QRadioButton>("opFirmado", 0), Ctl<QRadioButton>("opFirmado", 1));
  }
  EstablecerModo();
}

void frmInspectores::BuscarRegistro() {
  // One record per procedure: the find-first on the procedure condition lands on it.
  if (dtaDatos()->RecordCount() > 0) dtaDatos()->SetAbsolutePosition(0);
  else MostrarFila();
}

// Carries out the record's actions by letter: A adds, M modifies, E deletes, O accepts and C
// cancels; another letter does nothing. All of them are refused while a sub-list entry is open,
// because repainting the record reopens the lists and would overwrite what is being typed.
void frmInspectores::Accion(const QString& acc) {
  if (vmi_ModoResp != 0 || vmi_ModoFotos != 0) {
    detalle::Aviso(this, kPendiente);
    return;
  }
  CBaseDatos& base = *vgo_Base;
  if (acc == "A") {
    vml_Modo = Alta;
    EstablecerModo();
    for (const char* n : {"txtNumAviso", "txtCamara"}) Ctl<TelvarBox>(n)->SetText(QString());
    Ctl<Dasmor>("txtFecha")->SetText(QString());
    // If the box was ticked, this fires its handler, which reopens the notice fields for the new
    // record.
    Ctl<QCheckBox>("chkSinNovedad")->setChecked(false);
    LimpiarOpciones(Ctl<QRadioButton>("opFirmado", 0), Ctl<QRadioButton>("opFirmado", 1));
    for (int i = 0; i < 2; ++i) {
      Utiles().LimpiarControles(this, kSub[i].marco, false);
      // The impossible condition opens each list with its columns but no rows, so that nothing
      // stored shows beside a record that is still being typed.
      Ctl<ControlDatos>(kSub[i].datos)
          ->Abrir(base, QString("Select * From %1 Where ").arg(kSub[i].tabla) + DondeTramite() + " And 1=0",
                  db::dbOpenDefault, Clave());
    }
    Buscar("fraDatosR")->setEnabled(false);
    Buscar("fraDatosF")->setEnabled(false);
  } else if (acc == "M") {
    Buscar("fraDatosR")->setEnabled(false);
    Buscar("fraDatosF")->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
      // Changing or deleting needs a row to act on, so those two buttons follow the row count,
      // while adding is offered even for an empty list.
      const bool filas = Ctl<ControlDatos>(kSub[i].datos)->RecordCount() > 0;
      Buscar(NombreElemento("cmdAlta", i))->show();
      Buscar(NombreElemento("cmdModi", i))->setVisible(filas);
      Buscar(NombreElemento("cmdBaja", i))->setVisible(filas);
    }
    FrmMantenimiento::Accion(acc);
  } else if (acc == "E") {
    if (!detalle::Pregunta(this, "Confirma Eliminar la Información de Inspectores ?")) return;
    // The three deletes are one change, so a failure cannot leave responsables or photos without
    // their inspection. The window is then read again, whatever the outcome, and shows what the
    // database holds.
    EnTransaccion([&] {
      BorrarFilasDe(kFilasDeLaInspeccion, DondeTramite(), Clave());
    });
    RefrescarDatos();
    EstablecerModo();
    BuscarRegistro();
  } else if (acc == "O") {
    Aceptar();
  } else if (acc == "C") {
    // The mode goes back to browsing before the repaint, so the stored row replaces the typed
    // values with no edit open.
    vml_Modo = Consulta;
    MostrarFila();
    EstablecerModo();
    BuscarRegistro();
  }
}

// The record's own fields; the sub-lists' entries are checked by their own accept.
std::vector<FrmMantenimiento::Chequeo> frmInspectores::Chequeos() {
  // Two checks: the fields marked required in the record's frame, then the notice rule. Without
  // the no-news tick, both a notice number and one of the two marks are needed. cmdSiguiente_Click
  // applies the same rule before moving on, so a change here belongs there too.
  return {Requeridos("fraRegistro"), [this] {
            if (Ctl<QCheckBox>("chkSinNovedad")->isChecked()) return true;
            if (Ctl<TelvarBox>("txtNumAviso")->Text().trimmed().isEmpty()) {
              detalle::Aviso(this, "El Número de Aviso es Obligatorio", kErrorTitulo);
              return false;
            }
            if (!Ctl<QRadioButton>("opFirmado", 0)->isChecked() && !Ctl<QRadioButton>("opFirmado", 1)->isChecked()) {
              detalle::Aviso(this, "La Marca <Entregado> o <Con Firma> es Obligatoria", kErrorTitulo);
              return false;
            }
            return true;
          }};
}

// Back to browsing on the saved record, its sub-lists closed.
void frmInspectores::TrasGuardar() {
  FrmMantenimiento::TrasGuardar();
  Buscar("fraDatosR")->setEnabled(false);
  Buscar("fraDatosF")->setEnabled(false);
  BuscarRegistro();
}

// Answers whether the transaction was stored. Everything is read from the controls before it
// starts, so the transaction holds only the database work.
bool frmInspectores::GuardarDatos() {
  CBaseDatos& base = *vgo_Base;
  const bool sin = Ctl<QCheckBox>("chkSinNovedad")->isChecked();
  const QDate fecha = Ctl<Dasmor>("txtFecha")->Fecha();
  const QString aviso = Ctl<TelvarBox>("txtNumAviso")->Text().trimmed();
  // Stays Null when neither option is marked, as happens with the no-news tick, and MostrarFila
  // shows Null as two clear options. An empty date or notice number is likewise stored as Null,
  // not as a zero or an invalid date.
  QVariant entregado;
  if (Ctl<QRadioButton>("opFirmado", 0)->isChecked()) entregado = 0;
  else if (Ctl<QRadioButton>("opFirmado", 1)->isChecked()) entregado = 1;
  // The record's columns, each once: what the add inserts and the change updates.
  const Columnas registro{{"ins_Fecha", Ctl<Dasmor>("txtFecha")->Text().isEmpty() ? QVariant() : QVariant(fecha)},
                          {"ins_Camara", Ctl<TelvarBox>("txtCamara")->Text()},
                          {"ins_Aviso", aviso.isEmpty() ? QVariant() : QVariant(aviso.toLongLong())},
                          {"ins_Entregado", entregado},
                          {"ins_SinNovedad", sin}};
  // The record and, with the no-news mark, the wiping of the accession data
  // are one change: all of it is stored or none.
  const bool guardado = EnTransaccion([&] {
    EscribirFila(vml_Modo == Alta ? Escritura::Insertar : Escritura::Actualizar, "Inspectores", {"Cuit", "Id_Tramite"},
                 Clave(), registro);
    // Applies to every save with the tick on, not only the one that sets it: accession data
    // declared since the last save is deleted too.
    if (sin && Utiles().ExisteRegistro(base, "FormuDatas", DondeTramite(), Clave())) BorrarAccesiones(base, Clave());
  });
  return guardado;
}

// ---- sub-lists -----------------------------------------------------------------

void frmInspectores::DefinoGrilla() {
  DefinirColumnas(Ctl<GrillaDatos>(kSub[0].grilla), {{kLegajoDelInspector, "res_Legajo", 1600},
                                                     {"Apellido", "res_Apellido", 2300},
                                                     {"Nombre", "res_Nombre", 2300}});
  DefinirColumnas(Ctl<GrillaDatos>(kSub[1].grilla), {{QString::fromUtf8(kNumeroDeFoto), "fot_Numero", 5400}});
}

// Reads the rows of both lists anew, in the order of the staff number and of the photo number. The
// table and column names joined into the text come from kSub; the key values are bound.
void frmInspectores::AbrirSublistas() {
  for (int i = 0; i < 2; ++i)
    Ctl<ControlDatos>(kSub[i].datos)
        ->Abrir(*vgo_Base,
                QString("Select * From %1 Where ").arg(kSub[i].tabla) + DondeTramite() + " Order By " + kSub[i].orden,
                db::dbOpenDefault, Clave());
}

// Fills the entry fields of list i from its current row, or empties them if there is none. Without
// a row only "Nuevo" stays available. cmdModi_Click and cmdNo_Click also call it to put the stored
// values back in the fields.
void frmInspectores::MostrarSublista(int i) {
  auto* d = Ctl<ControlDatos>(kSub[i].datos);
  if (!d->HayFilaActual()) {
    for (QWidget* w : Controles())
      if (DentroDe(w, kSub[i].marco))
        if (auto* t = qobject_cast<TelvarBox*>(w)) t->SetText(QString());
    Buscar(NombreElemento("cmdAlta", i))->show();
    Buscar(NombreElemento("cmdModi", i))->hide();
    Buscar(NombreElemento("cmdBaja", i))->hide();
  } else {
    Utiles().MostrarRegistro(this, kSub[i].datos, d->Recordset(), QString(), false);
    Buscar(NombreElemento("cmdModi", i))->show();
    Buscar(NombreElemento("cmdBaja", i))->show();
  }
}

// Tells whether list i may start an operation, and warns if not. The record must be in browsing
// mode and the other list idle: for i = 0, 1 - i looks at the photos, for i = 1 at the
// responsables. The list's own state is not tested, since its buttons are hidden during its entry.
bool frmInspectores::Libre(int i) {
  if (vml_Modo != Consulta || Estado(1 - i) != 0) {
    detalle::Aviso(this, kPendiente);
    return false;
  }
  return true;
}

void frmInspectores::cmdAlta_Click(int i) {
  if (!Libre(i)) return;
  Estado(i) = Alta;
  // The frame has to be enabled before setFocus below, because Qt gives no keyboard focus to a
  // field inside a disabled frame.
  Buscar(kSub[i].marco)->setEnabled(true);
  Buscar(NombreElemento("fraSuper", i))->show();
  Buscar(NombreElemento("fraBot", i))->hide();
  // The fields still show the row selected in the grid, so they are emptied for the new one.
  for (QWidget* w : Controles())
    if (DentroDe(w, kSub[i].marco))
      if (auto* t = qobject_cast<TelvarBox*>(w)) t->SetText(QString());
  Buscar(kSub[i].primerCampo)->setFocus();
}

void frmInspectores::cmdModi_Click(int i) {
  if (!Libre(i)) return;
  Estado(i) = Modificacion;
  Buscar(NombreElemento("fraSuper", i))->show();
  Buscar(NombreElemento("fraBot", i))->hide();
  Buscar(kSub[i].marco)->setEnabled(true);
  // Editing starts from the stored values of the current row. The row buttons this call shows stay
  // out of sight, because their frame was hidden above.
  MostrarSublista(i);
  Buscar(kSub[i].primerCampo)->setFocus();
}

void frmInspectores::cmdBaja_Click(int i) {
  if (!Libre(i)) return;
  // Marks the list as busy while the question is on screen, so Accion refuses the record's actions
  // meanwhile. Each way out of the method sets it back to 0.
  Estado(i) = Modificacion;
  auto* d = Ctl<ControlDatos>(kSub[i].datos);
  if (!d->HayFilaActual()) {
    detalle::Aviso(this, kvx::textos::NoExistenDatosAEliminar);
    Estado(i) = 0;
    return;
  }
  if (detalle::Pregunta(this, kSub[i].pregunta)) {
    // The key values follow the order of kColumnasSublista: Cuit, Id_Tramite, Id_Ordinal. Other
    // rows keep their ordinals.
    const QVariantList fila = Clave() + QVariantList{Id(d->Recordset()->Value("Id_Ordinal"))};
    EnTransaccion([&] { BorrarFilasDe({kSub[i].tabla}, DondeClave(kColumnasSublista), fila); });
  }
  Estado(i) = 0;
  RefrescarDatos();
}

void frmInspectores::cmdOk_Click(int i) {
  // Checks only the frame of list i, so blanks in the record or in the other list do not block
  // this entry.
  if (!Utiles().ValidarRequeridos(this, RegistroControles, kSub[i].marco, true)) return;
  CBaseDatos& base = *vgo_Base;
  auto* d = Ctl<ControlDatos>(kSub[i].datos);
  // The staff number is compared as a number, so 0123 and 123 are the same one; the photo number
  // is kept as text.
  const QVariant unico = i == 0 ? QVariant(Ctl<TelvarBox>("txtLegajo")->Text().trimmed().toLongLong())
                                : QVariant(Ctl<TelvarBox>("txtFoto")->Text());
  const QString condUnico = DondeTramite() + (i == 0 ? " And res_Legajo=?" : " And fot_Numero=?");
  long ordinal = 0;
  // The number must be unique within the procedure, not across procedures. On a duplicate the
  // method returns before touching the frames or the state, so the entry stays open for the user
  // to correct.
  if (Estado(i) == Alta) {
    if (Utiles().ExisteRegistro(base, kSub[i].tabla, condUnico, Clave() + QVariantList{unico})) {
      detalle::Critico(this, kSub[i].duplicado);
      return;
    }
    ordinal = ProximoOrdinal(base, kSub[i].tabla, "Id_Ordinal", DondeTramite(), Clave());
  } else {
    ordinal = static_cast<long>(Id(d->Recordset()->Value("Id_Ordinal")));
    // The row being changed is left out of the search. Saving row 2 with its number untouched
    // looks for that number among ordinals other than 2, finds none and goes ahead.
    if (Utiles().ExisteRegistro(base, kSub[i].tabla, condUnico + " And Id_Ordinal<>?",
                                Clave() + QVariantList{unico, qlonglong(ordinal)})) {
      detalle::Critico(this, kSub[i].duplicado);
      return;
    }
  }
  Buscar(NombreElemento("fraSuper", i))->hide();
  Buscar(NombreElemento("fraBot", i))->show();
  const QVariantList fila = Clave() + QVariantList{qlonglong(ordinal)};
  const Columnas columnas = i == 0 ? Columnas{{"res_Legajo", unico},
                                               {"res_Apellido", Ctl<TelvarBox>("txtApellido")->Text()},
                                               {"res_Nombre", Ctl<TelvarBox>("txtNombre")->Text()}}
                                    : Columnas{{"fot_Numero", unico}};
  // One write serves both cases, as the key tells them apart: an add brings a fresh ordinal and a
  // change the ordinal of its own row.
  EnTransaccion([&] {
    EscribirFila(Escritura::SegunExista, kSub[i].tabla, kColumnasSublista, fila, columnas);
  });
  // The state is idle before the data is read again, so a repaint that follows finds no entry
  // open.
  Estado(i) = 0;
  Buscar(kSub[i].marco)->setEnabled(false);
  RefrescarDatos();
}

void frmInspectores::cmdNo_Click(int i) {
  Buscar(NombreElemento("fraSuper", i))->hide();
  Buscar(NombreElemento("fraBot", i))->show();
  Buscar(kSub[i].marco)->setEnabled(false);
  Estado(i) = 0;
  // Puts the stored row back in the fields, which drops what was typed; nothing has been written
  // at this point.
  MostrarSublista(i);
  RefrescarDatos();
}

// ---- Siguiente and Anterior ---------------------------------------------------------

void frmInspectores::cmdSiguiente_Click() {
  // Moving on needs at least one responsable and none with a Null name. In the second case the
  // procedure is also marked as not final before the user is sent back to complete it.
  if (dtaResponsa()->RecordCount() < 1) {
    detalle::Aviso(this, "Debe Ingresar Obligatoriamente al menos un Responsable");
    return;
  }
  CBaseDatos& base = *vgo_Base;
  if (Utiles().ContarRegistros(base, "Responsables", DondeTramite() + " And res_Nombre Is Null", Clave()) > 0) {
    EnTransaccion([&] {
      EscribirFila(Escritura::Actualizar, "Tramites", kColumnasTramite, Clave(), {{"tra_Final", QString("No")}});
    });
    detalle::Critico(this, "Debe completar el Nombre del Responsable.");
    return;
  }
  auto rs = dtaDatos()->Recordset();
  // The no-news mark is taken from the stored row, not from the box on screen. Without it, the
  // notice number and the marks are checked as the window shows them.
  if (rs && rs->AbsolutePosition() >= 0 && rs->Value("ins_SinNovedad").toBool()) {
    vgb_SinNovedad = true;
  } else {
    const bool marca = Ctl<QRadioButton>("opFirmado", 0)->isChecked() || Ctl<QRadioButton>("opFirmado", 1)->isChecked();
    if (Ctl<TelvarBox>("txtNumAviso")->Text().trimmed().isEmpty() || !marca) {
      detalle::Critico(this, "Debe completar el Nro de Aviso y marcar <Entregado> o <Con Firma>.");
      return;
    }
    // Both branches set the global, so a value left by a procedure opened earlier cannot carry
    // over.
    vgb_SinNovedad = false;
  }
  // The title and the frame are prepared before frmVIL is shown. This window is only hidden, so it
  // keeps its state, whereas cmdAnterior_Click unloads it.
  frmVIL& vil = Instancia<frmVIL>();
  forms::SetCaption(vil.Buscar("lblTitulo"), vgs_Titulo);
  vil.Buscar("fraPP")->setVisible(true);
  Hide();
  vil.Show(vbModeless);
}

void frmInspectores::cmdAnterior_Click() {
  // VolverALista works from the global vgl_IdTramite and needs nothing from this window, so it can
  // follow the unload.
  Unload();
  VolverALista();
}

}  // namespace kvx::procedure
