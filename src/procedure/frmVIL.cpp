/*
 * Lists the parcels of origin of the current procedure, lets the user add, change and delete them,
 * and prepares the rows the next window works on. The globals for class, type, possession and Ley
 * 10472 drive nearly everything: which kind of parcel is listed, which fields are required, which
 * buttons are offered and which states are stored. Loading sets the control tags first and then
 * reads the list, because the mode rule applies those tags. Accepting runs the checks, then
 * GuardarDatos, then TrasGuardar, which reads the list again. Siguiente validates the current
 * parcel, writes its rows in one transaction and hides the window only after that has succeeded.
 */
#include "procedure/frmVIL.h"


#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <set>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Etiqueta.h"
#include "procedure/BorrarParcela.h"
#include "procedure/Comun.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kMismoTitular[] = "Las Partidas Orígenes Deben Tener el Mismo Titular";
constexpr char kAlMenosDosParcelas[] = "Debe Ingresar al Menos 2 Parcelas para este Trámite";
constexpr char kAlMenosUnaParcela[] = "Debe Ingresar al Menos 1 Parcela para este Trámite";

}  // namespace

namespace kvx::procedure {

using namespace kvx::forms;
using detalle::Id;

namespace {

// The required and the optional form of the same field tag; Form_Load swaps one for the other
// according to class and possession, so a field's obligation lives in its tag and not in the
// validation code.
const QString kCampoReq = TagDato("dtaDatos");
const QString kCampoOpc = TagDato("dtaDatos", false);
const QString kAgregar = TagBoton(Boton::Alta, Botonera::Tramites);
// The Agregar button is withdrawn by giving it a tag without modes rather than by disabling it, so
// the next EstablecerModo does not offer it again.
const QString kSinAgregar = SinModos(kAgregar);
// "y Otros Titulares." and the visado, as the class offers them.
const QString kOtros = TagCasilla("dtaDatos");
const QString kOtrosOculto = SinModos(kOtros);
const QString kVisadoOculto = SinModos(kCampoOpc);
// "Partida Receptora" is no field of the row: the save reads it.
const QString kReceptora = TagCasilla();
const QString kAceptar = TagBoton(Boton::Aceptar);
const QString kCancelar = TagBoton(Boton::Cancelar);

// A refused step: its message goes through CMensaje.MostrarError.
struct Rechazo {
  // Thrown inside the transaction of cmdSiguiente_Click, so a refusal leaves the block before
  // Confirmar and none of the step's rows is kept.
  QString texto;
};

// Blank or non-numeric text gives 0, since toLongLong returns 0 on failure. A possession parcel
// with both fields empty is therefore stored as 0 and 0, which is why ReglasDeLaPartida reads "0"
// as empty.
qlonglong Numero(const QString& texto) { return texto.trimmed().toLongLong(); }

// The types whose list may stay empty: 110 takes no parcel of origin, 107
// one or none.
bool SinOrigenPosible() { return vgl_IdSubtra == 110 || vgl_IdSubtra == 107; }

}  // namespace

frmVIL::frmVIL() {
  setObjectName("frmVIL");
  Ayuda(505);
  MDIChild = true;
  DeclararControles();
  SetNombres("dtaDatos", "Frame2");
}

// Creates the controls from a table and then sets what the table does not carry: fonts, masks,
// limits and connections. Those later steps look the controls up by name, so they must come after
// Declarar.
void frmVIL::DeclararControles() {
  using T = TipoControl;
  Declarar(std::vector<DeclControl>{
      {"lblTitulo", T::Label, "", 120, 60, 7215, 300, ""},
      {"dbgParti", T::DBGrid, "", 120, 400, 7215, 1800, TagGrilla()},
      {"dtaDatos", T::Data, "", 120, 4500, 1215, 345, ""},
      {"Frame2", T::Frame, "Identificación de Propietarios", 120, 2280, 7215, 2475, ""},
      {"lblPartido", T::Label, "Partido", 120, 300, 900, 255, "", "Frame2"},
      {"txtPartido", T::TelvarBox, "", 120, 560, 900, 315, kCampoReq, "Frame2", "det_Pdo", "lblPartido", "", 3},
      {"fraPP", T::Frame, "", 1140, 240, 1200, 700, "", "Frame2"},
      {"lblPartida", T::Label, "Partida", 0, 60, 1100, 255, "", "fraPP"},
      {"txtPartida", T::TelvarBox, "", 0, 320, 1100, 315, kCampoReq, "fraPP", "det_Pda", "lblPartida", "", 6},
      {"label1(5)", T::Label, "Apellido Titular", 2460, 300, 4600, 255, "", "Frame2"},
      {"txtInteresado", T::TelvarBox, "", 2460, 560, 4600, 315, kCampoReq, "Frame2", "det_Intere", "label1(5)", "", 45},
      {"Label2", T::Label, "Visado", 120, 1000, 2000, 255, "", "Frame2"},
      {"txtVisado", T::TelvarBox, "", 120, 1260, 2000, 315, kCampoOpc, "Frame2", "det_Visado", "Label2", "", 15},
      {"chkReceptora", T::CheckBox, "Partida Receptora", 2460, 1260, 2200, 315, kReceptora, "Frame2"},
      {"chkOtros", T::CheckBox, "y Otros Titulares.", 4800, 1260, 2200, 315, kOtros, "Frame2", "det_Otros"},
      {"label1(6)", T::Label, "Clave", 120, 1650, 900, 255, "", "Frame2"},
      {"txtClave", T::TextBox, "", 1020, 1650, 1200, 315, Oculto(kCampoOpc), "Frame2", "det_Clave", "label1(6)", "", 8},
      {"lblLey", T::Label, "Ingrese Primero la Partida Receptora, luego las Partidas Integradas.", 120, 1980,
       6900, 400, "", "Frame2"},
      {"picMant", T::Image, "", 7440, 0, 1455, 4875, ""},
  } + BotonesMant({7890, 555, 555, Botonera::Tramites},
                 {{Boton::Alta, "Agre", 120, "Agregar"},
                  {Boton::Modificar, "Mod", 720, "Modificar"},
                  {Boton::Baja, "Elim", 1320, "Eliminar"},
                  {Boton::Aceptar, "Acep", 1920, "Aceptar"},
                  {Boton::Cancelar, "Canc", 2520, "Cancelar"}}) +
      std::vector<DeclControl>{
          {"cmdSiguiente", T::CommandButton, "Siguiente", 7680, 3300, 975, 555, TagBoton(Boton::Siguiente), "", "", "", "Siguiente"},
          {"cmdAnterior", T::CommandButton, "Anterior", 7680, 3960, 975, 555, TagBoton(Boton::Anterior), "", "", "", "Anterior"},
  });
  // The size matches the table above: picMant starts at 7440 and is 1455 wide, which ends at 8895,
  // and its height is 4875. A control moved beyond these limits needs a larger window.
  SetTamanioTwips(8895, 4875);
  setFont(QFont("Tahoma", 8));

  for (const char* n : {"chkReceptora", "chkOtros"}) {
    auto* c = Ctl<QCheckBox>(n);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
  }
  auto* ley = Ctl<QLabel>("lblLey");
  QFont f = ley->font();
  f.setBold(true);
  ley->setFont(f);
  ley->setStyleSheet("color: #800000;");
  ley->setWordWrap(true);
  // The legend and the extra fields start hidden; Form_Load then shows the legend under Ley 10472
  // and gives chkOtros its active tag for class 13.
  ley->hide();
  Buscar("chkOtros")->hide();
  Buscar("txtClave")->hide();
  Buscar("label1(6)")->hide();
  if (auto* fra = Ctl<QWidget>("fraPP")) fra->setStyleSheet("QGroupBox { border: 0; }");
  if (auto* clave = Ctl<QLineEdit>("txtClave")) {
    clave->setEchoMode(QLineEdit::Password);
    // Routes the key presses of txtClave through eventFilter, which drops the apostrophe there.
    clave->installEventFilter(this);
  }
  struct Num {
    const char* n;
    int largo;
    double max;
    const char* mascara;
  };
  // Length, maximum and mask of each number must agree: three digits go with 999 and "###", six
  // digits with 999999 and "######".
  for (const Num& d : {Num{"txtPartido", 3, 999, "###"}, Num{"txtPartida", 6, 999999, "######"}}) {
    auto* t = txt(d.n);
    t->SetTipoDatos(2);
    t->SetMaxLength(d.largo);
    t->SetNroMax(d.max);
    t->SetMascara(d.mascara);
    // Entering the field selects its text, so typing replaces it.
    connect(t, &TelvarBox::GotFocus, t, [t] {
      // The zero timer puts the selection off until the event loop runs again, after the focus
      // change has been handled, so that handling cannot undo it. Passing t as the context cancels
      // the call if the field is destroyed first.
      QTimer::singleShot(0, t, [t] {
        t->SetSelStart(0);
        t->SetSelLength(t->Text().size());
      });
    });
  }
  txt("txtInteresado")->SetMaxLength(45);
  txt("txtInteresado")->SetNroMax(999999999);
  txt("txtInteresado")->SetNroMin(1);
  txt("txtVisado")->SetMaxLength(15);
  dtaDatos()->hide();
  // The grid takes its rows from the hidden data control, so opening a new query in dtaDatos is
  // what changes the list.
  Ctl<GrillaDatos>("dbgParti")->SetDataSource(dtaDatos());
  connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, &frmVIL::cmdSiguiente_Click);
  connect(Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, this, &frmVIL::cmdAnterior_Click);
}

ControlDatos* frmVIL::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
TelvarBox* frmVIL::txt(const QString& n) const { return Ctl<TelvarBox>(n); }
bool frmVIL::Otros() const { return Ctl<QCheckBox>("chkOtros")->isChecked(); }

// Returning true consumes the key, so the apostrophe does not reach txtClave; every other event
// goes on to the pattern's own filter.
bool frmVIL::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && o->objectName() == "txtClave" &&
      static_cast<QKeyEvent*>(e)->text() == "'")
    return true;
  return FrmMantenimiento::eventFilter(o, e);
}

// ---- load, activation, list ------------------------------------------------------

void frmVIL::CalcularTipoParc() { vml_TipoParc = vgb_Ley10472 ? 5 : (vgb_Posesion ? 4 : 1); }

// Kind 5 stands for the whole Ley 10472 list, so it selects receiving parcels (5) and integrated
// ones (6); the other kinds select just themselves. With possession, for example, the condition is
// Id_TipoParc=4. The parentesis flag changes only the text of the sentence, not its rows. The key
// values are passed separately by the caller when the query is opened.
QString frmVIL::ConsultaLista(bool parentesis) const {
  QString s = "Select * From TramitesDetalle Where " + DondeTramite();
  if (vml_TipoParc == 5) s += " And (Id_TipoParc=5 Or Id_TipoParc=6)";
  else if (parentesis) s += " And (Id_TipoParc=" + QString::number(vml_TipoParc) + ")";
  else s += " And Id_TipoParc=" + QString::number(vml_TipoParc);
  // GuardarDatos finds this ordering clause by its exact text and replaces it with more
  // conditions. A change here must be made there too, or the duplicate search keeps its ordering
  // and lacks the conditions for its last two parameters.
  return s + " Order by det_Pdo,det_Pda,Id_Ordinal";
}

void frmVIL::AbrirLista(bool parentesis) {
  const QString sentencia = ConsultaLista(parentesis);
  dtaDatos()->Abrir(*vgo_Base, sentencia, db::dbOpenDefault, ClaveDelTramite());
}

// The order matters: the kind of parcel is computed before the first query, the tags are set by
// class, and RefrescarDatos comes after them because it ends in EstablecerModo, which applies the
// tags.
void frmVIL::Form_Load() {
  CargarPatron();
  QString caption = "Trámites - " + vgs_Titulo;
  if (vgl_IdSubtra >= 1 && vgl_IdSubtra <= 3) caption += " - " + TextoTipo();
  SetCaption(caption);
  for (QWidget* b : Arreglo("cmdMant")) b->setAccessibleName(forms::Caption(b));
  CentrarFormulario(this, 2, 2);

  CalcularTipoParc();
  const QString sentencia = ConsultaLista(false);
  vgo_RsDetalle = vgo_Base->AbrirRecordset(sentencia, db::dbOpenDynaset, ClaveDelTramite());
  SetTag(Buscar("txtInteresado"), kCampoReq);

  const long c = vgl_IdTipo;
  // Moves the tag of txtVisado and its label together, so that the caption does not stay on show
  // beside a field that is not offered.
  auto visado = [this](bool visible) {
    SetTag(Buscar("txtVisado"), visible ? kCampoOpc : kVisadoOculto);
    Buscar("Label2")->setVisible(visible);
  };
  if (c == 3 || c == 8 || c == 9) {
    // These classes take a single parcel, so Agregar is offered only while the list is empty;
    // class 3 under Ley 10472 is the exception, as it lists a receiving parcel and its integrated
    // ones.
    const bool agrega = vgo_RsDetalle->RecordCount() == 0 || (c == 3 && vgb_Ley10472);
    SetTag(Buscar("cmdMant(0)"), agrega ? kAgregar : kSinAgregar);
    SetTag(Buscar("chkOtros"), kOtrosOculto);
    visado(true);
  } else if (c == 4) {
    // This tag holds only until the list is read: ActualizarLista, reached through RefrescarDatos
    // below, sets it again for class 4 from the number of rows.
    SetTag(Buscar("cmdMant(0)"), kAgregar);
    SetTag(Buscar("chkOtros"), kOtrosOculto);
    visado(false);
  } else if (c == 13) {
    SetTag(Buscar("cmdMant(0)"), kAgregar);
    SetTag(Buscar("chkOtros"), kOtros);
    SetTag(Buscar("txtVisado"), Oculto(kCampoOpc));
    Buscar("Label2")->hide();
  } else if (c == 20) {
    SetTag(Buscar("cmdMant(0)"), kAgregar);
    SetTag(Buscar("chkOtros"), kOtrosOculto);
    visado(false);
    // In class 20 the name may stay empty; GuardarDatos then stores a single space and marks the
    // owner row with "No".
    SetTag(Buscar("txtInteresado"), kCampoOpc);
  } else {
    SetTag(Buscar("chkOtros"), kOtrosOculto);
    visado(true);
  }
  // The types that may go on with no parcel of origin listed ("1 Parcela ó
  // Ninguna" among them) offer Siguiente with the list empty.
  if (SinOrigenPosible())
    SetTag(Buscar("cmdSiguiente"), TagBoton(Boton::Anterior));
  // Possession makes both numbers optional, in step with ReglasDeLaPartida, which skips their
  // validation when both are empty. Changing one side alone would make the two checks disagree.
  SetTag(Buscar("txtPartido"), vgb_Posesion ? kCampoOpc : kCampoReq);
  SetTag(Buscar("txtPartida"), vgb_Posesion ? kCampoOpc : kCampoReq);
  forms::SetCaption(Buscar("label1(5)"), vgb_Posesion ? "Apellido de quien Pretende Prescribir" : "Apellido Titular");
  Buscar("lblLey")->setVisible(vgb_Ley10472);
  RefrescarDatos();
  DefinoGrilla();
}

void frmVIL::Form_Activate() {
  forms::SetCaption(Buscar("lblTitulo"), vgs_Titulo);
  // Recomputed on activation because the flags it depends on are globals that other windows can
  // share; the queries below must use the current kind.
  CalcularTipoParc();
  SetTag(Buscar("chkReceptora"), vgb_Ley10472 ? kReceptora : Oculto(kReceptora));
  const QString sentencia = ConsultaLista(false);
  vgo_RsDetalle = vgo_Base->AbrirRecordset(sentencia, db::dbOpenDynaset, ClaveDelTramite());
  AbrirLista(false);
  EstablecerModo();
}

// Closes the old rows before reading again, then sets the columns and lets ActualizarLista settle
// Agregar and the mode. A database error ends in a message here and does not reach the caller.
void frmVIL::RefrescarDatos() {
  try {
    if (auto rs = dtaDatos()->Recordset()) rs->Close();
    CalcularTipoParc();
    AbrirLista(false);
    DefinoGrilla();
    ActualizarLista();
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
}

// Reads the list and decides from its row count whether another parcel may be added. A class 8
// procedure with one row loses Agregar; a class 4 one with one row keeps it only under Ley 10472.
// The tag must be set before EstablecerModo, which applies it. Classes not named here keep the tag
// from Form_Load.
void frmVIL::ActualizarLista() {
  CalcularTipoParc();
  AbrirLista(true);
  const long c = vgl_IdTipo;
  if (c == 3 || c == 4 || c == 8 || c == 9) {
    const bool agrega = dtaDatos()->RecordCount() == 0 || ((c == 3 || c == 4) && vgb_Ley10472);
    SetTag(Buscar("cmdMant(0)"), agrega ? kAgregar : kSinAgregar);
  }
  EstablecerModo();
}

void frmVIL::DefinoGrilla() {
  DefinirColumnas(Ctl<GrillaDatos>("dbgParti"),
                  {{"Partido", "det_Pdo", 800}, {"Partida", "det_Pda", 800}, {"Titular", "det_Intere", 5000}});
}

void frmVIL::MostrarFila() {
  auto rs = dtaDatos()->FilaParaMostrar();
  if (!rs) {
    // The parcel number sits in fraPP, a frame inside Frame2, and is cleared by a call of its own.
    Utiles().LimpiarControles(this, "Frame2", false);
    Utiles().LimpiarControles(this, "fraPP", false);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDatos", rs, QString(), false);
  // The check box has no column behind it, so it is derived from the kind of the row: 5 ticks it,
  // 6 and the others clear it. GuardarDatos makes the reverse conversion.
  Ctl<QCheckBox>("chkReceptora")->setChecked(Id(rs->Value("Id_TipoParc")) == 5);
}

// ---- maintenance buttons -----------------------------------------------------------

void frmVIL::Accion(const QString& acc) {
  const QVariantList clave = ClaveDelTramite();
  if (acc == "A") {
    FrmMantenimiento::Accion(acc);  // adding, Frame2 cleared
    Utiles().LimpiarControles(this, "fraPP", false);
    Ctl<QCheckBox>("chkReceptora")->setChecked(false);
    // Under Ley 10472 a new parcel takes the owner of the receiving parcel already stored, and the
    // name is locked so that both agree. Until there is a receiving parcel, the name can be typed.
    if (vgb_Ley10472) {
      const QString cond = DondeTramite() + " And Id_TipoParc=5";
      if (Utiles().ExisteRegistro(*vgo_Base, "TramitesDetalle", cond, clave)) {
        txt("txtInteresado")->SetText(
            Utiles().BuscarValor(*vgo_Base, "TramitesDetalle", "det_Intere", cond, QString(), clave).toString());
        txt("txtInteresado")->setEnabled(false);
      } else {
        txt("txtInteresado")->setEnabled(true);
      }
    }
  } else if (acc == "M") {
    FrmMantenimiento::Accion(acc);
    // Undoes the lock that an earlier Agregar may have left on the name, so the owner can be
    // corrected when changing a row.
    if (vgb_Ley10472) txt("txtInteresado")->setEnabled(true);
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "O") {
    Aceptar();
  } else if (acc == "C") {
    // What was typed is dropped without saving: an empty list has no row to go back to, so
    // MostrarFila clears the fields, and otherwise the data control is set again to the position
    // it already holds.
    if (dtaDatos()->RecordCount() < 1) MostrarFila();
    else dtaDatos()->SetAbsolutePosition(dtaDatos()->AbsolutePosition());
    vml_Modo = Consulta;
    EstablecerModo();
  }
}

void frmVIL::Eliminar() {
  if (!detalle::Pregunta(this, "Confirma Eliminar el Partido-Partida Seleccionado ?")) return;
  auto rs = dtaDatos()->Recordset();
  if (!rs || rs->AbsolutePosition() < 0) return;
  // The ordinal is read before the transaction because the row it comes from is about to be
  // deleted.
  const long ordinal = static_cast<long>(Id(rs->Value("Id_Ordinal")));
  // The parcel, its owners and every row keyed by it go together or none does.
  const bool borrado = EnTransaccion([&] {
    vgl_Ordinal = ordinal;
    BorrarParcelaConSusFilas(ordinal);
  });
  // When the transaction did not go through, the list is left as it was; it is read again only
  // after a completed deletion.
  if (!borrado) return;
  ActualizarLista();
  if (dtaDatos()->RecordCount() < 1) MostrarFila();
  EstablecerModo();
}

// The accept is the pattern's: the required entries, then the parcel's own
// rules; after the save the list is read again.
std::vector<FrmMantenimiento::Chequeo> frmVIL::Chequeos() {
  return {Requeridos("Frame2"), [this] { return ReglasDeLaPartida(); }};
}

// The receiving parcel is one; the district and the parcel number are valid
// (a possession plan may leave both empty).
bool frmVIL::ReglasDeLaPartida() {
  const QVariantList clave = ClaveDelTramite();
  auto rs = dtaDatos()->Recordset();
  const bool hayFila = rs && rs->AbsolutePosition() >= 0;
  if (vgb_Ley10472 && Ctl<QCheckBox>("chkReceptora")->isChecked()) {
    QString sql = "Select * From TramitesDetalle Where " + DondeTramite() + " And Id_TipoParc=5 ";
    QVariantList p = clave;
    // When changing a row, the row itself is left out of the search. Otherwise the stored
    // receiving parcel, say ordinal 3, would be found as its own rival and could never be saved
    // again.
    if (vml_Modo == Modificacion && hayFila) {
      sql += "And Id_Ordinal<>?";
      p << Id(rs->Value("Id_Ordinal"));
    }
    auto r = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
    const bool hay = !r->EOF_();
    r->Close();
    if (hay) {
      detalle::Critico(this, "Ya Existe una Parcela Identificada como Receptora.");
      return false;
    }
  }
  const QString pdo = txt("txtPartido")->Text().trimmed();
  const QString pda = txt("txtPartida")->Text().trimmed();
  auto vacio = [](const QString& t) { return t.isEmpty() || t == "0"; };
  // Only a possession parcel with both numbers empty skips the validation. With partido "55" and
  // no partida, the pair is validated even under possession.
  if (!vgb_Posesion || !vacio(pdo) || !vacio(pda)) {
    int indicador = 0;
    QString mensaje;
    // The indicator tells which of the two numbers failed, 0 for the partido and 1 for the
    // partida, and the focus goes to that field.
    if (!fgb_ValidarPartida(pdo, pda, "1", indicador, mensaje)) {
      if (indicador == 0) {
        Mensaje().MostrarError("Número de Partido Inválido", nullptr, 0);
        txt("txtPartido")->setFocus();
      } else if (indicador == 1) {
        Mensaje().MostrarError("Número de Partida Inválido", nullptr, 0);
        txt("txtPartida")->setFocus();
      }
      return false;
    }
  }
  return true;
}

// Back to browsing, the list read again (and Alt offered as its rows say).
void frmVIL::TrasGuardar() {
  // The mode changes first because ActualizarLista ends by applying it; in the other order the
  // buttons would briefly follow the editing mode.
  vml_Modo = Consulta;
  ActualizarLista();
  EstablecerModo();
}

// ---- the save ------------------------------------------------------------------------

bool frmVIL::GuardarDatos() {
  CBaseDatos& base = *vgo_Base;
  // The save runs in this order: duplicates, ordinal, columns, states by class and type, and then
  // the owner and parcel rows in one transaction. Returning false means nothing was stored.
  const bool alta = vml_Modo == Alta;
  const qlonglong cuitTramite = vgl_IdTramite;
  const QVariantList clave{vgd_Cuit, cuitTramite};
  const qlonglong pdo = Numero(txt("txtPartido")->Text());
  const qlonglong pda = Numero(txt("txtPartida")->Text());
  auto rs = dtaDatos()->Recordset();
  const bool hayFila = rs && rs->AbsolutePosition() >= 0;
  try {
    // Duplicates are looked for in the stored list of this procedure, so a
    // parcel added a moment ago counts as well.
    auto duplicado = [&] {
      QString sentencia = ConsultaLista(false);
      // Puts the two extra conditions where the ordering was, so the parameters must follow in the
      // order key, partido, partida. ConsultaLista's parentheses around kinds 5 and 6 matter here:
      // without them the added conditions would bind to kind 6 alone.
      sentencia.replace(" Order by det_Pdo,det_Pda,Id_Ordinal", " And det_Pdo=? And det_Pda=?");
      auto r = base.AbrirRecordset(sentencia, db::dbOpenSnapshot, {vgd_Cuit, cuitTramite, pdo, pda});
      const bool hay = !r->EOF_();
      r->Close();
      return hay;
    };
    if (alta) {
      if (duplicado()) {
        Mensaje().MostrarError(kvx::textos::PartidoPartidaDuplicado, nullptr, 0);
        return false;
      }
    } else if (hayFila && (pdo != Id(rs->Value("det_Pdo")) || pda != Id(rs->Value("det_Pda")))) {
      // The search runs only when the pair has changed; with the pair unchanged, it would find the
      // very row being edited and refuse the save.
      if (duplicado()) {
        Mensaje().MostrarError("Partido-Partida Ya Cargado", nullptr, 0);
        return false;
      }
    }
    if (alta) {
      // A new parcel gets the next ordinal and a changed one keeps its own, because the owner rows
      // are keyed by the same ordinal.
      vml_Ordinal = ProximoOrdinal(base, "TramitesDetalle", "Id_Ordinal", DondeTramite(), clave);
    } else {
      if (!hayFila) return false;
      vml_Ordinal = static_cast<long>(Id(rs->Value("Id_Ordinal")));
    }

    QString interesado = txt("txtInteresado")->Text();
    Columnas campos;
    // An empty name is stored as one space, here and in the owner row, so the two stay equal.
    campos.emplace_back("det_Intere", interesado.isEmpty() ? QString(" ") : interesado);
    campos.emplace_back("det_Clave", QString("****"));
    campos.emplace_back("det_Visado", txt("txtVisado")->Text());
    // The column is written for class 13 alone, the class that offers the check box; for the
    // others it is left untouched.
    if (vgl_IdTipo == 13) campos.emplace_back("det_Otros", Ctl<QCheckBox>("chkOtros")->isChecked());
    campos.emplace_back("det_Pdo", pdo);
    campos.emplace_back("det_Pda", pda);

    // The default kind, which some branches below replace. Under Ley 10472 the check box decides
    // between 5 and 6; otherwise possession gives 4 and the rest 1. These are the kinds
    // ConsultaLista looks for, so the saved row shows up in the list.
    long tipoParc = vgb_Ley10472 ? (Ctl<QCheckBox>("chkReceptora")->isChecked() ? 5 : 6) : (vgb_Posesion ? 4 : 1);
    // An empty optional means the column is not written at all, so a change keeps the stored
    // state; that differs from writing 0.
    std::optional<long> estadoP, estadoC;
    const long c = vgl_IdTipo, t = vgl_IdSubtra;
    auto en = [t](std::initializer_list<long> l) { return std::find(l.begin(), l.end(), t) != l.end(); };
    // For states that belong to a new parcel only. Adding in class 2, type 201, writes Id_EstadoP
    // 3 and Id_EstadoC 1; changing that row later writes Id_EstadoP 3 and leaves Id_EstadoC as it
    // is.
    const std::optional<long> unoEnAlta = alta ? std::optional<long>(1) : std::nullopt;
    if (c == 1 && en({101, 112, 119, 120})) {
      // These types are stored as plain parcels of origin whatever the flags said above, since
      // cmdSiguiente_Click looks for their owners among the rows of kind 1.
      tipoParc = 1;
      estadoP = 1;
      estadoC = 1;
    } else if (c == 1 && en({105, 111, 115, 116, 117, 118})) {
      estadoP = 1;
      estadoC = 1;
    } else if (c == 1 && en({102, 103, 104, 107, 108, 109, 113})) {
      estadoP = 3;
      estadoC = 1;
    } else if (c == 2 && t == 201) {
      estadoP = 3;
      estadoC = unoEnAlta;
    } else if (c == 2 && en({215, 219})) {
      estadoP = 1;
      estadoC = unoEnAlta;
    } else if ((c == 3 || c == 8 || c == 9) && en({1, 2, 3})) {
      estadoP = 3;
      estadoC = unoEnAlta;
    } else if ((c == 4 && t == 401) || (c == 7 && en({701, 702})) || (c == 20 && t >= 2001 && t <= 2011)) {
      estadoP = 3;
      estadoC = unoEnAlta;
    } else if (c == 13) {
      tipoParc = 1;
      estadoP = 3;
      estadoC = 1;
    } else {
      // Every other class and type (class 21, class 1 types 106, 110 and 114,
      // class 2 types 202 to 214 and 216 to 218) gives its parcel of origin a
      // listed parcel state too: state 0 is no state of the catalog, and the
      // identification and the navigator list parcels by their state, so the
      // parcel and its owner would be out of every window and the procedure
      // could not be finished. The construction state follows the rule of the
      // class: class 1 always, the others only for a new parcel.
      estadoP = 3;
      estadoC = c == 1 ? std::optional<long>(1) : unoEnAlta;
    }
    campos.emplace_back("Id_TipoParc", qlonglong(tipoParc));
    if (estadoP) campos.emplace_back("Id_EstadoP", qlonglong(*estadoP));
    if (estadoC) campos.emplace_back("Id_EstadoC", qlonglong(*estadoC));

    // The owner row and the parcel row are stored together.
    Transaccion guarda(base);
    const QVariantList claveFila{vgd_Cuit, cuitTramite, qlonglong(vml_Ordinal)};
    const QString esTitu = c == 20 ? "No" : "Si";
    const QStringList& claveCols = kColumnasParcela;
    // The owner row is made the first time the parcel is saved; after that only its name follows
    // the parcel, so the other owner data is preserved.
    if (!Utiles().ExisteRegistro(base, "Titulares", DondeParcela(), claveFila)) {
      EscribirFila(Escritura::Insertar, "Titulares", claveCols, claveFila,
                   {{"tit_Ordinal", 1},
                    {"tit_TipoId", 1},
                    {"tit_Apell", interesado.isEmpty() ? QString(" ") : interesado},
                    {"tit_EsTitu", esTitu}});
    } else {
      if (interesado.isEmpty()) {
        interesado = " ";
        txt("txtInteresado")->SetText(interesado);
      }
      const long tipoId = static_cast<long>(
          Utiles().BuscarValor(base, "Titulares", "tit_TipoId", DondeParcela(), 0, claveFila)
              .toLongLong());
      // The name goes to the column of the owner's type: type 1 uses tit_Apell, any other
      // tit_RazSoc.
      const QString campo = tipoId == 1 ? "tit_Apell" : "tit_RazSoc";
      // Only the owner row of the parcel's kind (owner or not) takes the name.
      EscribirFila("Titulares", DondeParcela() + " And tit_EsTitu=?", claveCols,
                   claveFila + QVariantList{esTitu}, {{campo, interesado}}, {}, Escritura::Actualizar);
    }
    // No registry stamp has been given yet: the column's default 0 would read
    // as stamp number 0 in the parcel identification and in the package.
    EscribirFila(alta ? Escritura::Insertar : Escritura::Actualizar, "TramitesDetalle", claveCols, claveFila, campos,
                 {{"det_ObleaReg", QVariant()}});
    // Reached only when both writes went through; an exception from either one jumps to the
    // handler with the transaction unconfirmed.
    guarda.Confirmar();
  } catch (const std::exception& e) {
    Mensaje().MostrarError(TextoError(e), nullptr, 0);
    return false;
  }
  return true;
}

// ---- Siguiente and Anterior -----------------------------------------------------

bool frmVIL::ValidarParcelaActual() {
  // Checks the required fields of the row on show as if it were being edited. Aceptar and Cancelar
  // get hidden tags before the mode changes, so they do not appear meanwhile. Mode and tags are
  // put back before returning, whatever the result, so callers find the window in Consulta.
  vml_Modo = Modificacion;
  SetTag(Buscar("cmdMant(4)"), Oculto(kAceptar));
  SetTag(Buscar("cmdMant(5)"), Oculto(kCancelar));
  EstablecerModo();
  const bool ok = Utiles().ValidarRequeridos(this, RegistroControles, "Frame2", true);
  vml_Modo = Consulta;
  SetTag(Buscar("cmdMant(4)"), kAceptar);
  SetTag(Buscar("cmdMant(5)"), kCancelar);
  EstablecerModo();
  return ok;
}

void frmVIL::cmdSiguiente_Click() {
  auto rs = dtaDatos()->Recordset();
  const long filas = dtaDatos()->RecordCount();
  const bool hayFila = rs && rs->AbsolutePosition() >= 0;
  // Types 110 and 107 go on with an empty list: there is no parcel to check then.
  if (hayFila || !SinOrigenPosible())
    if (!ValidarParcelaActual()) return;
  // No parcel of origin: the procedure's only parcel is the one it creates.
  const bool ninguna = SinOrigenPosible() && filas == 0;
  // Without a current row the partido is 0, and so are the shared numbers set below.
  const qlonglong pdoFila = hayFila ? Id(rs->Value("det_Pdo")) : 0;
  vgl_Partido = static_cast<long>(pdoFila);
  vgl_Partida = hayFila ? static_cast<long>(Id(rs->Value("det_Pda"))) : 0;

  CBaseDatos& base = *vgo_Base;
  const QVariantList clave = ClaveDelTramite();
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  auto en = [](long v, std::initializer_list<long> l) { return std::find(l.begin(), l.end(), v) != l.end(); };

  // Returns the distinct owner names among the rows of one kind, so a size above 1 means different
  // owners and an empty list means no such parcel.
  auto titulares = [&](long tipoParc) {
    QStringList l;
    auto r = base.AbrirRecordset(
        "Select distinct(det_Intere) As Intere From TramitesDetalle Where " + DondeTramite() +
            " And Id_TipoParc=" + QString::number(tipoParc),
        db::dbOpenDefault, clave);
    for (; !r->EOF_(); r->MoveNext()) l << r->Value("Intere").toString();
    r->Close();
    return l;
  };
  auto proximoOrigen = [&] {
    return ProximoOrdinal(base, "TramitesDetalle", "Id_Ordinal", DondeTramite() + " And Id_TipoParc=1", clave);
  };
  // Counts the rows that are not parcels of origin. A count above zero means the step has already
  // created its row, which is then updated instead of inserted twice when the user comes back and
  // presses Siguiente again.
  auto noOrigen = [&] {
    auto r = base.AbrirRecordset(
        "SELECT count(id_ordinal) as conta FROM TramitesDetalle Where " + DondeTramite() + " And Id_TipoParc <> 1",
        db::dbOpenSnapshot, clave);
    const long n = (r->EOF_() || r->Value("conta").isNull()) ? 0 : static_cast<long>(r->Value("conta").toLongLong());
    r->Close();
    return n;
  };
  // Takes the lowest construction state of the procedure, or 0 without rows. With states 0, 1 and
  // 3, the plain call gives 0 and the positive one gives 1.
  auto primerEstado = [&](bool positivo) {
    auto r = base.AbrirRecordset("Select * From TramitesDetalle Where " + DondeTramite() +
                                     (positivo ? " And Id_EstadoC > 0 Order by Id_EstadoC" : " Order by Id_EstadoC"),
                                 db::dbOpenSnapshot, clave);
    const long e = r->EOF_() ? 0 : static_cast<long>(Id(r->Value("Id_EstadoC")));
    r->Close();
    return e;
  };
  // Every write of the step goes into the step's one transaction (below).
  auto escribir = [&](const QString& tabla, const QString& donde, const QStringList& claveCols,
                      const QVariantList& claveFila, const Columnas& columnas, Escritura modo) {
    EscribirFila(tabla, donde, claveCols, claveFila, columnas, {}, modo);
  };
  auto interesado = [] { return vgs_Interesado.isEmpty() ? QString(" ") : vgs_Interesado; };
  // Uses vml_Ordinal as the key of the new row, so the caller must set it with proximoOrigen
  // first. The partida is stored as 0.
  auto insertar = [&](qlonglong pdo, long tipoParc, long estadoP, long estadoC) {
    escribir("TramitesDetalle", DondeParcela(), kColumnasParcela, clave + QVariantList{qlonglong(vml_Ordinal)},
             {{"det_Pdo", pdo},
              {"det_Pda", 0},
              {"det_Intere", interesado()},
              {"Id_TipoParc", qlonglong(tipoParc)},
              {"Id_EstadoP", qlonglong(estadoP)},
              {"Id_EstadoC", qlonglong(estadoC)},
              {"det_Nomen", QVariant()},
              {"det_ObleaReg", QVariant()}},
             Escritura::Insertar);
  };
  // Every row of that kind takes the state and the owner's name.
  auto actualizar = [&](long tipoParc, long estadoC) {
    escribir("TramitesDetalle", DondeTramite() + " And Id_TipoParc=?", kColumnasTramite,
             clave + QVariantList{qlonglong(tipoParc)}, {{"Id_EstadoC", qlonglong(estadoC)}, {"det_Intere", interesado()}},
             Escritura::Actualizar);
  };
  // One owner for the listed parcels of origin (kind 1).
  auto unTitular = [&] {
    vgl_Partido = static_cast<long>(pdoFila);
    if (filas > 1) throw Rechazo{"Debe Ingresar Sólo una Parcela para este Trámite"};
    if (filas == 0) throw Rechazo{"Debe Ingresar una Parcela para este Trámite"};
    const QStringList tt = titulares(1);
    if (tt.size() > 1) throw Rechazo{kMismoTitular};
    // With no name found in the stored rows, the one on screen is used.
    vgs_Interesado = tt.isEmpty() ? txt("txtInteresado")->Text() : tt.first();
  };

  try {
    // The step is one change: the rows it writes (the derived parcel, the
    // parcel the procedure creates and its owner) are stored together or,
    // when a refusal or a failing statement stops it, none is.
    Transaccion paso(base);
    // The listed classes follow the rules of this branch; class 1 and any other class follow the
    // counts by type in the else branch.
    if (en(c, {2, 3, 4, 7, 8, 9, 13, 20})) {
      if (t == 219 || c == 3) {
        if (t == 219 && filas < 2) throw Rechazo{kAlMenosDosParcelas};
        if (c == 3 && filas == 0) throw Rechazo{kAlMenosUnaParcela};
        vgs_Interesado = txt("txtInteresado")->Text();
      }
      if (t == 219) {
        vml_Ordinal = proximoOrigen();
        const long n = noOrigen();
        const long e = primerEstado(false);
        // A repeated step refreshes the row of kind 2 and only the first one inserts it.
        if (n > 0) actualizar(2, e);
        else insertar(Numero(txt("txtPartido")->Text()), 2, 2, e);
      } else if (en(t, {215, 2005, 2011})) {
        unTitular();
      } else if (vgb_Ley10472) {
        const QStringList receptoras = titulares(5);
        if (receptoras.isEmpty()) throw Rechazo{"Debe ingresar una parcela Receptora"};
        if (receptoras.size() > 1) throw Rechazo{kMismoTitular};
        if (c == 4) {
          auto r = base.AbrirRecordset("Select count(*) As Conta From TramitesDetalle Where " + DondeTramite(),
                                       db::dbOpenDefault, clave);
          const long todas = r->EOF_() ? 0 : static_cast<long>(r->Value("Conta").toLongLong());
          r->Close();
          // The limit counts rows of every kind: one receiving and one integrated parcel make 2
          // and pass, a third row is refused.
          if (todas > 2) throw Rechazo{"Debe ingresar sólo una parcela Receptora y una Integrada."};
        }
        vgs_Interesado = Utiles()
                             .BuscarValor(base, "TramitesDetalle", "det_Intere", DondeTramite(), QString(), clave)
                             .toString();
      }
    } else {
      if (en(t, {101, 102, 103, 104, 109, 112, 113}) && filas != 1)
        throw Rechazo{"Debe Ingresar sólo una Parcela Origen para este Trámite"};
      if (en(t, {119, 120}) && filas < 2) throw Rechazo{"Debe Ingresar al Menos 2 Parcelas Origen para este Trámite"};
      if (en(t, {115, 116, 117, 118})) unTitular();
      if (t == 105 && filas < 2) throw Rechazo{kAlMenosDosParcelas};
      if (t == 107 && filas > 1) throw Rechazo{"Debe Ingresar 1 Parcela ó Ninguna para este Trámite"};
      if (t == 108 && filas < 1) throw Rechazo{kAlMenosUnaParcela};
      if (t == 110 && filas != 0) throw Rechazo{"No Debe Ingresar Parcelas Origen para este Trámite"};

      if (en(t, {101, 102, 103, 104, 109, 112, 113, 119, 120})) {
        const QStringList tt = titulares(1);
        if (t == 120) {
          vgl_Partido = static_cast<long>(pdoFila);
          // Type 120 needs a different owner for each parcel, so the distinct names must equal the
          // rows: three parcels owned by A, B and A give 2 names against 3 rows and are refused.
          // The other types of this group need the opposite, a single name.
          if (tt.size() != filas) throw Rechazo{"Las Partidas Orígenes Deben ser de Titulares Diferentes"};
        } else if (tt.size() > 1) {
          throw Rechazo{kMismoTitular};
        }
        if (!tt.isEmpty()) vgs_Interesado = tt.first();
        // Type 109 is only checked: no row is added for it here, nor in the derived step below.
        if (t != 109) {
          vml_Ordinal = proximoOrigen();
          const long n = noOrigen();
          const long e = primerEstado(false);
          // The first pass inserts kind 2 for types 101, 102 and 104 and kind 3 for the rest of
          // the group, with the partido of the current row.
          if (n > 0) actualizar(3, e);
          else insertar(pdoFila, en(t, {101, 102, 104}) ? 2 : 3, 2, e);
        }
      } else if (en(t, {105, 107, 108})) {
        const QStringList tt = titulares(1);
        if (!tt.isEmpty()) vgs_Interesado = tt.first();
      }
    }

    // The derived row of the procedure.
    const bool sinDerivada = (c != 1 && en(t, {1, 2, 3})) || t == 109 || t == 113 || en(c, {4, 7, 13, 20});
    // Runs after the type branches and counts again. On a first pass of type 101, the branch above
    // has just inserted a row, so the count is 1 and this block updates instead of inserting a
    // second one.
    if (!sinDerivada) {
      vml_Ordinal = proximoOrigen();
      const long n = noOrigen();
      const long s = primerEstado(true);
      if (ninguna) vgs_Interesado = " ";
      if (n > 0) {
        actualizar(3, s);
      } else if (ninguna) {
        // With no parcel of origin there is no partido to copy, so the new parcel starts with 0
        // and a blank owner.
        insertar(0, 3, 2, 1);
      } else if (c == 9) {
        // Class 9 lists its derived row as a parcel of origin; a repeated step
        // finds it (partida 0) and writes no second one.
        const bool existe = Utiles().ExisteRegistro(base, "TramitesDetalle",
                                                    DondeTramite() + " And Id_TipoParc=1 And det_Pda=0", clave);
        if (!existe) insertar(pdoFila, 1, 2, 1);
      } else {
        insertar(pdoFila, 3, 2, 1);
      }
      if (ninguna) {
        // The parcel the procedure creates is its only parcel. Its owner is made
        // with it, registered, as the save makes the owner of a parcel of
        // origin: the navigator's owners section then has the owner the
        // closing asks to complete, and no window could register one.
        const QVariant ordinal = Utiles().BuscarValor(base, "TramitesDetalle", "Id_Ordinal",
                                                      DondeTramite() + " And Id_TipoParc=3", QVariant(), clave);
        // The owner is keyed by the ordinal stored in the parcel row, looked up again so that it
        // also fits a parcel made by an earlier pass.
        const QVariantList claveFila = clave + QVariantList{ordinal};
        if (!ordinal.isNull() &&
            !Utiles().ExisteRegistro(base, "Titulares", DondeParcela(), claveFila))
          escribir("Titulares", DondeParcela(), kColumnasParcela, claveFila,
                   {{"tit_Ordinal", 1}, {"tit_TipoId", 1}, {"tit_Apell", QString(" ")}, {"tit_EsTitu", QString("Si")}},
                   Escritura::Insertar);
      }
    }
    // Confirmed before any window changes, so the next window finds the rows already stored.
    paso.Confirmar();
  } catch (const Rechazo& r) {
    Mensaje().MostrarError(r.texto, nullptr, 0);
    return;
  } catch (const std::exception& e) {
    Mensaje().MostrarError(TextoError(e), nullptr, 0);
    return;
  }

  auto& enlaces = Enlaces();
  // Class 13 continues in a window of its own. The link may be unset, so it is tested before Hide;
  // otherwise the user would be left without a window.
  const auto& siguiente = c == 13 ? enlaces.mostrarControlPH : enlaces.mostrarControl;
  if (!siguiente) {
    detalle::Aviso(this, "La identificación de las parcelas no está disponible en esta versión.");
    return;
  }
  if (c == 13) vgl_Partido = static_cast<long>(pdoFila);
  // The window is hidden and not unloaded, so it keeps its state in case the user returns to it.
  Hide();
  siguiente();
}

void frmVIL::cmdAnterior_Click() {
  // Unloads the next window, where that link is set, before this one goes away.
  if (Enlaces().descargarControl) Enlaces().descargarControl();
  // The class is copied before Unload so that the choice of the window to go back to does not
  // depend on what unloading does: class 20 returns to frmInspectores, the others to the list.
  const long clase = vgl_IdTipo;
  Unload();
  if (clase == 20) Instancia<frmInspectores>().Show(vbModeless);
  else VolverALista();
}

}  // namespace kvx::procedure
