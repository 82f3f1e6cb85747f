/*
 * Lists the procedures of one Cuit and maintains the header of the chosen one, then opens the
 * window that follows from its class. A row read by CargarTramites reaches MostrarFila, which
 * rebuilds the lists, the places of the fields and their tags; while the user edits, the Click and
 * LostFocus rules make the same kind of changes. Those rules write tags first and a mode is
 * applied afterwards, so the tag has to be right before the mode call. An accept runs Chequeos,
 * GuardarDatos and TrasGuardar in that order. The shared vgl_IdTramite, vgl_IdTipo and
 * vgl_IdSubtra name the procedure being worked on, and displaying another row overwrites the first
 * and normally the last of them.
 */
#include "procedure/frmPpal.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "platform/forms/Accesibilidad.h"
#include "common/Transaccion.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Etiqueta.h"
#include "procedure/Comun.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmVIL.h"

#include "transfer/Paquete.h"
#include "transfer/TramitePaquete.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDescripcionDelTramite[] = "Descripción del Trámite";
constexpr char kDebeSeleccionarEnCaracterDe[] = "Debe Seleccionar una Opción <en Caracter de>";

}  // namespace

#ifndef KVX_VERSION_TEXTO
// A build may define KVX_VERSION_TEXTO itself and this text then steps aside. GuardarDatos stores
// it in tra_Version beside the "KVX" origin, among the columns meant for an insert.
#define KVX_VERSION_TEXTO "1.0.24"
#endif

namespace kvx::procedure {

using namespace kvx::forms;
using detalle::Aviso;
using detalle::Critico;
using detalle::Id;
using detalle::Visible;

namespace {

// What an inspection survey (class 20, type 2005) changed to another class or
// type takes with it: its sketch, its documents and its dated rows.
const QStringList kFilasDelRelevamiento = {"Croquis", "TramitesDocumentacion", "FormuDatas"};

// The header's tags by the labels the window's rules are written in, each
// spelled as those rules spell it (the variants differ in the reset value and
// a final separator): the window's own table. The controls as designed and
// every rule name them by label.
const QString L1 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;";
const QString L2 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;";
const QString L3 = "ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=-1;";
const QString L4 = "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=-1;";
const QString L5 = "ENABLED=;VISIBLE=;REQ=NO;DEF=-1;";
const QString L6 = "ENABLED=;VISIBLE=;REQ=SI;DEF=-1;";
const QString L7 = "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;";
const QString L8 = "ENABLED=;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;";
const QString K1 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaDatos;";
const QString K2 = "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;";
const QString N1 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos";
const QString N2 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos";
const QString N3 = "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos";
const QString N4 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;";
const QString N6 = "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DTA=dtaDatos";
const QString P1 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;";
const QString P2 = "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;";
const QString P3 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;";
// The package and the work papers, offered over a procedure shown.
const QString B1 = TagAccion("G", {Consulta, ConsultaEditable});
const QString B2 = TagAccion("IT", {Consulta, ConsultaEditable});
// B3 and B4 are the same two actions with their modes taken away. MostrarFila swaps them in for a
// procedure that is not final, so the buttons keep their action while no mode offers them.
const QString B3 = SinModos(B1);
const QString B4 = SinModos(B2);

// Both captions begin with a space for the label; TituloProfes trims it before using the text as
// an accessible name.
const QString kCaracter = " La Presentación se Realiza en Caracter de:";
const QString kNroOrigen = " Número de Trámite Origen:";
const QString kNoModificar =
    "NO PUEDEN MODIFICAR LA CLASE O EL TIPO DE TRÁMITE YA QUE SE HAN CARGADO DATOS "
    "CARACTERÍSTICOS DEL TRÁMITE ANTERIOR.\r\rELIMINE EL TRÁMITE Y CARGUE UNO NUEVO.";

// The nine characters a file name cannot hold; the description names files.
bool CaracterProhibido(QChar c) {
  static const QString prohibidos = QStringLiteral(":*/\"?|\\><");
  return prohibidos.contains(c);
}

// The leading number of a text, as the original's Val: 0 when none.
double ValorInicial(const QString& texto) { return fgd_Val(texto); }

// Measures are given in the units of the control table and turned into pixels by Px. An empty
// value leaves that measure alone, so Mover(w, {}, 2900, {}) changes the top only. QRect's
// moveLeft and moveTop keep the size, where setLeft or setTop would stretch the control. A null
// control is ignored.
void Mover(QWidget* w, std::optional<int> left, std::optional<int> top, std::optional<int> width) {
  if (!w) return;
  QRect r = w->geometry();
  if (left) r.moveLeft(Px(*left));
  if (top) r.moveTop(Px(*top));
  if (width) r.setWidth(Px(*width));
  w->setGeometry(r);
}

// Clears a set of exclusive options (Qt refuses to uncheck the checked one).
void LimpiarOpciones(std::initializer_list<QRadioButton*> opciones) {
  // Exclusivity is lifted only for the moment of unchecking and then restored, or the pair would
  // stop excluding each other. The unchecking emits toggled(false), which the handlers connected
  // in DeclararControles ignore, so no option rule runs from here.
  for (auto* o : opciones) {
    if (!o) continue;
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
}

// Raised by GuardarDatos when a list it must store has no choice. Being a runtime_error it lands
// in the same catch as a database failure, so the save is given up as a whole and the message is
// shown.
struct ErrorLista : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The label above the professional list and the origin number changes its
// caption with the class: both entries it names are announced (and named in
// the required-field notice) by what it reads now.
void TituloProfes(Ventana& v, const QString& titulo) {
  // One label serves both entries because cboProfes and txtTramiteWdr stand at the same place, top
  // 3240, and the class decides which of them is seen.
  forms::SetCaption(v.Buscar("lblProfes"), titulo);
  for (const char* n : {"cboProfes", "txtTramiteWdr"})
    if (QWidget* w = v.Buscar(n)) w->setAccessibleName(titulo.trimmed());
}

}  // namespace

// Only the controls and their connections are made here. Lists and rows wait for Form_Load, which
// needs the controls to exist.
frmPpal::frmPpal() {
  setObjectName("frmPpal");
  Ayuda(504, QStringLiteral("HelpKVX.hlp"));
  MDIChild = true;
  DeclararControles();
  SetNombres("dtaDatos", "fmeDatos");
}

// Builds the controls from one table, sets their first visibility and connects the rules. Several
// entries share a place on purpose: cboProfes with txtTramiteWdr, cboMotivos with cboDestino,
// lblMotivo with lblDescr, and cboOrigen overlaps cboSubTra. The class and type rules must
// therefore hide or move one before showing the other.
void frmPpal::DeclararControles() {
  using T = TipoControl;
  // In tab order: the list, the header as it reads, the buttons.
  const std::vector<DeclControl> controles = std::vector<DeclControl>{
      {"grdDatos", T::DBGrid, "", 120, 0, 8175, 2415, TagGrilla()},
      {"dtaDatos", T::Data, "Data1", 8280, 3960, 1215, 345, ""},
      {"picMant", T::Image, "", 8280, 0, 1230, 7200, ""},
      {"fmeDatos", T::Frame, "Datos del Trámite", 120, 2520, 8175, 4650, ""},
      {"lbl_RegAct", T::Label, "Clase", 120, 240, 4455, 375, "", "fmeDatos"},
      {"cboClase", T::ComboBox, "", 120, 600, 4455, 315, L1, "fmeDatos", "", "lbl_RegAct"},
      {"lbl_Origen", T::Label, "Origen", 4120, 240, 1060, 375, "", "fmeDatos"},
      {"cboOrigen", T::ComboBox, "", 4120, 600, 1060, 315, L3, "fmeDatos", "", "lbl_Origen"},
      {"lbl_NumInc", T::Label, "Tipo", 4635, 240, 3420, 375, "", "fmeDatos"},
      {"cboSubTra", T::ComboBox, "", 4635, 600, 3420, 315, L1, "fmeDatos", "", "lbl_NumInc"},
      {"fraProfesion", T::Frame, "", 120, 885, 3975, 460, "", "fmeDatos"},
      {"lblTipoProf", T::Label, "Tipo de Profesional:", 60, 150, 1500, 255, "", "fraProfesion"},
      {"OpProfesion(0)", T::OptionButton, "Escribano", 1600, 120, 1100, 255, P3, "fraProfesion"},
      {"OpProfesion(1)", T::OptionButton, "Abogado", 2750, 120, 1100, 255, P3, "fraProfesion"},
      {"lblDest", T::Label, "Destino", 120, 960, 7935, 375, "", "fmeDatos"},
      {"cboDestino", T::ComboBox, "", 120, 1320, 7935, 315, L1, "fmeDatos", "", "lblDest"},
      {"lblMotivo", T::Label, "Motivo", 120, 2040, 7935, 375, "", "fmeDatos"},
      {"cboMotivos", T::ComboBox, "", 120, 1320, 7935, 315, L3, "fmeDatos", "", "lblMotivo"},
      // "Destino" names the group list above it; this one is told apart by its tip.
      {"cboDestinoSub", T::ComboBox, "", 120, 1680, 7935, 315, L1, "fmeDatos", "", "lblDest", kvx::textos::NombreDeNDD},
      {"lblDescr", T::Label, kDescripcionDelTramite, 120, 2040, 7935, 375, "", "fmeDatos"},
      {"txtAclara", T::TelvarBox, "", 120, 2400, 7935, 375, N1, "fmeDatos", "tra_Aclara", "lblDescr",
       "Esta Descripción le Servirá para Ubicar el Archivo de Salida XML, el cual tendrá como Nombre la "
       "Fecha de Generación - Descripción y Cuit", 100},
      {"lblProfes", T::Label, kCaracter, 120, 2880, 7935, 375, "", "fmeDatos"},
      {"OpEnCarac(0)", T::OptionButton, "Profesional", 4920, 2920, 1500, 255, N1, "fmeDatos"},
      {"OpEnCarac(1)", T::OptionButton, "Titular", 6600, 2920, 1300, 255, N1, "fmeDatos"},
      {"cboProfes", T::ComboBox, "", 120, 3240, 7935, 315, L2, "fmeDatos", "", "lblProfes"},
      {"txtTramiteWdr", T::TelvarBox, "", 120, 3240, 7935, 375, N1, "fmeDatos", "tra_NroWdr", "lblProfes", "", 9},
      {"chkPosesion", T::CheckBox, "Parcela Afectada por Plano de Posesión", 120, 4200, 4095, 255, "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;", "fmeDatos"},
      {"chkLey", T::CheckBox, "Parcela Afectada por la ley 10.472", 4560, 4200, 3255, 255, K1, "fmeDatos", "tra_Ley10472"},
  } + BotonesMant({8700, 555, 555, Botonera::Tramites},
                 {{Boton::Alta, "Agre", 180, "Agregar"},
                  {Boton::Modificar, "Mod", 840, "Modificar"},
                  {Boton::Baja, "Elim", 1500, "Eliminar"},
                  {Boton::Aceptar, "Acep", 2160, "Aceptar"},
                  {Boton::Cancelar, "Canc", 2760, "Cancelar"}}) +
      std::vector<DeclControl>{
          {"cmdMant(6)", T::CommandButton, "Impr", 8700, 4200, 555, 555, B2, "", "", "", "Imprimir los papeles de trabajo"},
          {"cmdMant(3)", T::CommandButton, "XML", 8700, 4800, 555, 555, TagAccion("X", {Consulta, ConsultaEditable}), "", "", "",
           "Generar el paquete de transferencia"},
          {"cmdSig", T::CommandButton, "Siguiente", 8480, 5640, 975, 675, TagBoton(Boton::Siguiente), "", "", "", "Siguiente"},
  };
  // The header frame's bold font is set as soon as the frame is made, so the
  // controls declared inside it take it when they are made, as they would by
  // setting it afterwards (which made every one of them change its font again).
  auto marco = std::find_if(controles.begin(), controles.end(), [](const DeclControl& d) { return d.nombre == "fmeDatos"; });
  // The split falls just after the frame, so the frame itself belongs to the first batch and its
  // children to the second. If the name were not in the table, the first batch would hold
  // everything and the second would be empty.
  if (marco != controles.end()) ++marco;
  Declarar(std::vector<DeclControl>(controles.begin(), marco));
  if (auto* f = Ctl<QGroupBox>("fmeDatos")) {
    QFont fuente = f->font();
    fuente.setBold(true);
    f->setFont(fuente);
    if (auto* m = qobject_cast<forms::Marco*>(f)) m->EstablecerColorTitulo(QColor(0x00, 0x00, 0x80));
  }
  Declarar(std::vector<DeclControl>(marco, controles.end()));
  SetTamanioTwips(9495, 7230);

  Mostrar("lbl_Origen", false);
  Mostrar("cboOrigen", false);
  Mostrar("fraProfesion", false);
  Mostrar("cboMotivos", false);
  // The motive label shares its place with the description label; the class
  // rules show it when a class-4 procedure is displayed.
  Mostrar("lblMotivo", false);
  Mostrar("chkPosesion", false);
  Mostrar("chkLey", false);
  Mostrar("cboDestinoSub", false);
  if (auto* w = Buscar("cboDestinoSub")) w->setEnabled(false);
  // Checked before toggled is connected further down, so OpEnCarac_Click does not run while the
  // window is being built.
  if (auto* o = op("OpEnCarac", 0)) o->setChecked(true);
  if (auto* t = Ctl<TelvarBox>("txtTramiteWdr")) {
    t->SetTipoDatos(2);
    t->SetMaxLength(9);
    // The three limits agree: nine characters, nine places in the mask and 999999999, the largest
    // number of nine digits. Change them together.
    t->SetNroMax(999999999);
    t->SetMascara("#########");
  }
  if (auto* t = Ctl<TelvarBox>("txtAclara")) t->SetMaxLength(100);
  if (auto* dta = dtaDatos()) dta->hide();

  // Header rules.
  connect(cbo("cboClase"), &ComboBox::Click, this, &frmPpal::cboClase_Click);
  connect(cbo("cboDestino"), &ComboBox::Click, this, &frmPpal::cboDestino_Click);
  connect(cbo("cboOrigen"), &ComboBox::Click, this, &frmPpal::cboOrigen_Click);
  // These three lists have rules that run when the focus leaves them. The filter tells them apart
  // by object name, so a list added here also needs its branch in eventFilter.
  for (const char* n : {"cboClase", "cboSubTra", "cboDestino"}) Buscar(n)->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    // Changing a pair emits toggled twice, once for the button going off and once for the one
    // going on. Acting only on the latter runs the rule once. A button checked by MostrarFila also
    // comes through here, not just a user's click.
    connect(op("OpProfesion", i), &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OpProfesion_Click(i);
    });
    connect(op("OpEnCarac", i), &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OpEnCarac_Click(i);
    });
  }
  auto* aclara = Ctl<TelvarBox>("txtAclara");
  connect(aclara, &TelvarBox::KeyPress, this, [](int& k) {
    // The key arrives by reference, and setting it to 0 discards it. Codes of 0 or less are left
    // as they are, since they name no character.
    if (k > 0 && CaracterProhibido(QChar(k))) k = 0;
  });
  // Pasted or dropped text loses the same characters as typed text.
  connect(aclara, &QLineEdit::textChanged, this, [aclara](const QString& t) {
    // The clean text is built whole and written back only if it differs. setText raises
    // textChanged again, but the second pass finds nothing to remove and stops there.
    QString limpio;
    for (QChar c : t)
      if (!CaracterProhibido(c)) limpio += c;
    if (limpio != t) {
      // The cursor moves back by the number of characters removed: "a:b" with the cursor at 3
      // becomes "ab" with the cursor at 2. When more was removed than stood before the cursor the
      // result could be negative, hence the floor of 0 below.
      const int pos = aclara->cursorPosition() - (t.size() - limpio.size());
      aclara->setText(limpio);
      aclara->setCursorPosition(std::max(0, pos));
    }
  });
  connect(Ctl<QPushButton>("cmdSig"), &QPushButton::clicked, this, &frmPpal::cmdSig_Click);
  auto* grilla = Ctl<GrillaDatos>("grdDatos");
  grilla->SetDataSource(dtaDatos());
  connect(grilla, &GrillaDatos::SelChange, this, [](int& cancel) { cancel = 1; });
}

// ---- small accessors ---------------------------------------------------------

ControlDatos* frmPpal::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
ComboBox* frmPpal::cbo(const QString& n) const { return Ctl<ComboBox>(n); }
QRadioButton* frmPpal::op(const QString& base, int i) const { return Ctl<QRadioButton>(base, i); }
QCheckBox* frmPpal::chk(const QString& n) const { return Ctl<QCheckBox>(n); }

// Gives 0 for a null list or one with nothing chosen, so the rules can compare a code with a class
// or group number without checking the index first. A caller that must tell "none" from a code has
// to look at ListIndex itself.
long frmPpal::CodigoDe(ComboBox* c) const {
  if (!c || c->ListIndex() < 0) return 0;
  return Id(c->ItemData(c->ListIndex()));
}

// Chooses the entry that carries a stored code. Null or blank clears the choice, so a row without
// the value does not keep the one of the row shown before.
void frmPpal::Elegir(ComboBox* c, const QVariant& codigo) {
  if (!c) return;
  if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
    c->SetListIndex(-1);
    return;
  }
  bool numero = false;
  const double d = codigo.toDouble(&numero);
  // A code that reads as a number is looked up as a whole number, whatever form the column gave
  // it: "2005.0" is searched as "2005". Other codes are searched as trimmed text.
  const QString texto = numero ? QString::number(qlonglong(d)) : codigo.toString().trimmed();
  c->SetListIndex(Utiles().BuscarIndiceCombo(texto, c, true, false));
}


// Acts at once on the control, whereas Etiquetar below changes the tag that a later mode call
// works from. Rules that hide or show a field usually need both, or the next mode applied could
// bring back the earlier state. Either one skips a name that is not found.
void frmPpal::Mostrar(const QString& nombre, bool visible) {
  if (auto* w = Buscar(nombre)) w->setVisible(visible);
}
void frmPpal::Etiquetar(const QString& nombre, const QString& tag) {
  if (auto* w = Buscar(nombre)) SetTag(w, tag);
}

// ---- load, list, modes -------------------------------------------------------

void frmPpal::Form_Load() {
  CargarPatron();
  SetCaption(QStringLiteral("Trámites"));
  for (QWidget* b : Arreglo("cmdMant")) b->setAccessibleName(forms::Caption(b));
  if (auto* s = Buscar("cmdSig")) s->setAccessibleName("Siguiente");

  struct Lista {
    const char* combo;
    const char* sql;
    const char* texto;
    const char* id;
  };
  // The lists as they are before any procedure is known: types of every class, and destinations of
  // every group. ListaTiposDeClase and ListaDestinosDeGrupo narrow them per row. The motives start
  // with those of profession 1 and are read again by ListaMotivos.
  static const Lista listas[] = {
      {"cboClase", "SELECT * FROM TipoTramite Where tra_Habilitado=True ORDER BY tra_Descr", "tra_Descr", "Id_Tipo"},
      {"cboSubTra", "SELECT * FROM TramitesSub Where str_Habilitado=True ORDER BY str_Descr", "str_Descr", "Id_SubTra"},
      {"cboOrigen", "SELECT * FROM TipoOrigen ORDER BY Id_Origen", "ori_Descr", "Id_Origen"},
      {"cboDestino", "Select * From OpDestinos Order by des_Descr", "des_Descr", "des_Codigo"},
      {"cboDestinoSub", "Select * From OpDestinosSub ORDER BY des_Descr", "des_Descr", "des_SubCodigo"},
      {"cboMotivos",
       "select a.id_Motivo, a.Motivo From MotivosTramite a, MotivosProf_Rel b Where "
       "a.Id_Motivo=b.Id_Motivo And b.Id_Profe=1 ORDER BY Motivo",
       "Motivo", "Id_Motivo"},
      {"cboProfes", "Select * From Profesionales ORDER BY Profesional", "Profesional", "Id_Profe"},
  };
  // The catalog's lists, and the narrowed ones the first row's display reads
  // again, under one read lock of the catalog: each statement alone takes and
  // gives back its own. Nothing here writes.
  Transaccion lectura(*vgo_BaseSistema);
  mostrando_ = true;  // filling the lists is no user choice
  for (const Lista& l : listas)
    Utiles().LlenarCombo(*vgo_BaseSistema, l.sql, Buscar(l.combo), l.texto, true, l.id, true);
  mostrando_ = false;

  // Centred across, a third down, in the area that holds the window.
  QWidget* zona = parentWidget() ? parentWidget() : nullptr;
  // Without a holding area the screen's free space is used, and without a screen the window's own
  // size, which makes both offsets 0.
  const QSize area = zona ? zona->size()
                          : (screen() ? screen()->availableSize() : QSize(width(), height()));
  // In an area 1200 wide and 900 high, a window of 600 by 480 goes to x = 300 and y = 140. The
  // floor of 0 keeps the top left corner in view when the window is larger than the area.
  move(std::max(0, (area.width() - width()) / 2), std::max(0, (area.height() - height()) / 3));
  // RefrescarDatos catches and shows its own errors, so a list that cannot be read still reaches
  // the confirmation below and the read lock is closed in the normal way.
  RefrescarDatos();
  lectura.Confirmar();
}

void frmPpal::Form_Activate() {
  Ayuda::EstablecerArchivo(QStringLiteral("HelpKVX.hlp"));
}

void frmPpal::RefrescarDatos() {
  try {
    // The earlier recordset is closed before the columns are redefined, so the grid is not laid
    // out over rows that are about to be replaced.
    if (auto rs = dtaDatos()->Recordset()) rs->Close();
    // The columns are laid out before the list's rows are read, so the rows
    // are read and the grid filled once, from the list's own statement.
    DefinoGrilla();
    CargarTramites();
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  } catch (const std::exception& e) {
    Mensaje().MostrarError(QString::fromUtf8(e.what()), nullptr, 0);
  }
}

void frmPpal::DefinoGrilla() {
  DefinirColumnas(Ctl<GrillaDatos>("grdDatos"), {{QString::fromUtf8("Clase Trámite"), "tra_Descr", 2000},
                                                 {QString::fromUtf8("Tipo Trámite"), "str_Descr", 3200},
                                                 {QString::fromUtf8(kDescripcionDelTramite), "tra_Aclara", 2500}});
}

// Reads the procedures of the current Cuit, the highest number first. The joins are inner ones, so
// a procedure appears only if both its class and its type exist in their tables. Opening the list
// displays its first row, which overwrites vgl_IdTramite; a caller that wants to stay on a
// procedure copies the number first and calls PosicionarEn afterwards.
void frmPpal::CargarTramites() {
  const QString sentencia =
      "SELECT tr.*,tt.tra_Descr,st.str_Descr FROM Tramites tr,TipoTramite tt,TramitesSub st "
      "WHERE tr.Id_Tipo=tt.Id_Tipo and tr.Id_Subtra=st.Id_Subtra and tr.Cuit=? Order By "
      "tr.Id_Tramite DESC";
  // -1 marks that no row has been displayed yet. MostrarFila writes the mode it applied here as
  // its last step, but leaves early for an empty list. The value still being -1 after the opening
  // therefore means that the mode has to be applied from here.
  modoDeLaFila_ = -1;
  dtaDatos()->Abrir(*vgo_Base, sentencia, db::dbOpenDefault, {vgd_Cuit});
  // The first row's display applied the mode as it stood, last: it is applied
  // again only when the rows read change it, or when no row was shown.
  if (modoDeLaFila_ < 0 || ModoDeLasFilas() != modoDeLaFila_) EstablecerModo();
}

// Finds the procedure in the recordset, then hands the position to the data control so that the
// grid and the header follow. With an empty list the search is skipped.
void frmPpal::PosicionarEn(long idTramite) {
  auto rs = dtaDatos()->Recordset();
  if (!rs) return;
  if (rs->RecordCount() > 0) rs->FindFirst("Id_Tramite=" + QString::number(idTramite));
  dtaDatos()->SetAbsolutePosition(rs->AbsolutePosition());
}

bool frmPpal::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    const auto motivo = static_cast<QFocusEvent*>(e)->reason();
    // Opening a list's own popup, or switching to another window, also takes the focus away.
    // Neither means that the user has finished with the field, so the rules wait for a real
    // departure.
    if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
      const QString n = o->objectName();
      if (n == "cboClase") cboClase_LostFocus();
      else if (n == "cboSubTra") cboSubTra_LostFocus();
      else if (n == "cboDestino") cboDestino_LostFocus();
    }
  }
  // The event is always passed on after the rule, so the control still handles its own loss of
  // focus.
  return FrmMantenimiento::eventFilter(o, e);
}

// ---- display of the current procedure ---------------------------------------

void frmPpal::OcultarOrigenYProfesion() {
  // The description's label moves where the origin number and the
  // profession list stand: they go now (the type rule hides them for class
  // 4 anyway), so no box without a label covers kDescripcionDelTramite.
  Mostrar("lblProfes", false);
  Etiquetar("txtTramiteWdr", N6);
  Mostrar("txtTramiteWdr", false);
  Etiquetar("cboProfes", L4);
  Mostrar("cboProfes", false);
  for (int i = 0; i < 2; ++i) {
    Etiquetar(NombreElemento("OpEnCarac", i), P2);
    op("OpEnCarac", i)->setVisible(false);
  }
}

// Shows the current row in a fixed order: plain fields, lists that depend on each other, places
// and tags by class, and the mode at the very end. Each class branch has to undo what another
// class may have left, because the same controls serve every row.
void frmPpal::MostrarFila() {
  auto rs = dtaDatos()->FilaParaMostrar();
  if (!rs) {
    // With no row, the header is cleared and modoDeLaFila_ is not written, which is how
    // CargarTramites learns that the mode is still to be applied.
    vgb_Plano = false;
    Utiles().LimpiarControles(this, "fmeDatos", false);
    return;
  }
  mostrando_ = true;
  Utiles().MostrarRegistro(this, "dtaDatos", rs, QString(), false);

  // Class first, then its types, then the type. Choosing another class fires cboClase_Click, which
  // empties the type list, so a type chosen earlier would be lost; it must also be looked up in
  // the list already narrowed to its class.
  Elegir(cbo("cboClase"), rs->Value("Id_Tipo"));
  vmi_Clase = static_cast<int>(CodigoDe(cbo("cboClase")));
  ListaTiposDeClase(vmi_Clase);
  Elegir(cbo("cboSubTra"), rs->Value("Id_Subtra"));

  // A group that changes fills its destinations through the list's Click;
  // only a group left as it was is read here, so a row reads them once.
  destinosLeidos_ = false;
  Elegir(cbo("cboDestino"), rs->Value("Id_Destino"));
  if (!destinosLeidos_) ListaDestinosDeGrupo();
  Elegir(cbo("cboDestinoSub"), rs->Value("Id_NDD"));

  // Id_Profes has two meanings by class. In class 4 it is the profession, 1 or 4, and selects the
  // motives; in class 7 it is the code of an entry in the professionals list.
  const long profes = Id(rs->Value("Id_Profes"));
  if (vmi_Clase == 4) ListaMotivos(profes == 1 ? 1 : 4);

  // Header layout and list tags by class.
  Mover(Buscar("cboMotivos"), {}, 2900, {});
  Mostrar("lblMotivo", false);
  Mostrar("fraProfesion", false);
  Buscar("fraProfesion")->setEnabled(false);
  // The common places come back first. Only the class-4 branch then moves the description down, so
  // a row of another class shown after it does not inherit that layout.
  Mover(Buscar("lblDescr"), {}, 2040, {});
  Mover(Buscar("txtAclara"), {}, 2400, {});
  if (vmi_Clase == 13) {
    Etiquetar("cboMotivos", L3);
    Mostrar("lblDest", false);
    Etiquetar("cboDestino", L3);
    Etiquetar("cboDestinoSub", L3);
  } else if (vmi_Clase == 4) {
    // Class 4 stacks its extra fields under the destinations: the profession frame at 2040 with
    // height 460 ends at 2500, where the motive label begins; the motive list at 2900 with height
    // 315 ends at 3215, and the description label starts at 3240. Moving one of them means
    // checking the next.
    Etiquetar("cboMotivos", L1);
    Mover(Buscar("lblMotivo"), {}, 2500, 7935);
    Mostrar("lblMotivo", true);
    Mover(Buscar("fraProfesion"), {}, 2040, 7935);
    Mostrar("fraProfesion", true);
    Buscar("fraProfesion")->setEnabled(true);
    Mover(Buscar("lblDescr"), {}, 3240, {});
    Mover(Buscar("txtAclara"), {}, 3555, {});
    OcultarOrigenYProfesion();
    // The row shown decides, not the row shown before: a class-13 row hides
    // the destinations, and class 4 shows them, not required, as its type
    // rule leaves them.
    forms::SetCaption(Buscar("lblDest"), "Destino");
    Mostrar("lblDest", true);
    Etiquetar("cboDestino", L2);
    Etiquetar("cboDestinoSub", L2);
  } else {
    Etiquetar("cboMotivos", L3);
    forms::SetCaption(Buscar("lblDest"), "Destino");
    Mostrar("lblDest", true);
    Etiquetar("cboDestino", L1);
    Etiquetar("cboDestinoSub", L1);
  }
  forms::TabulacionPorPosicion(Buscar("fmeDatos"));

  // Set before the steps below, which look up other tables by the key of the procedure shown.
  // Eliminar, Paquete and cmdSig_Click also work on this number.
  vgl_IdTramite = static_cast<long>(Id(rs->Value("Id_Tramite")));
  ReglaCodigoTipo();

  // The package and print buttons, for a final procedure only.
  bool botones = rs->Value("tra_Final").toString() == "Si";
  // For class 13, types 1, 2, 4 and 5 need a second condition: the documents row must carry
  // det_MarcaCAD "Si". Type 3 of the same class gets its buttons from tra_Final alone, without the
  // lookup. A value that is not found reads as empty text and withholds them.
  if (botones && vmi_Clase == 13 &&
      (vgl_IdSubtra == 1 || vgl_IdSubtra == 2 || vgl_IdSubtra == 4 || vgl_IdSubtra == 5)) {
    const QVariant marca = Utiles().BuscarValor(*vgo_Base, "TramitesDocumentacion", "det_MarcaCAD",
                                                DondeTramite(), QString(), ClaveDelTramite());
    botones = marca.toString() == "Si";
  }
  Etiquetar("cmdMant(3)", botones ? B1 : B3);
  Etiquetar("cmdMant(6)", botones ? B2 : B4);

  // Presentation fields by class.
  auto* prof = op("OpEnCarac", 0);
  auto* tit = op("OpEnCarac", 1);
  if (vmi_Clase == 7) {
    TituloProfes(*this, kCaracter);
    Mostrar("lblProfes", true);
    const QString carac = rs->Value("tra_EnCarac").toString();
    if (carac == "P") prof->setChecked(true);
    else if (carac == "T") tit->setChecked(true);
    else LimpiarOpciones({prof, tit});
    Etiquetar("OpEnCarac(0)", L2);
    Etiquetar("OpEnCarac(1)", L2);
    // Comes after the options are set, because checking one runs OpEnCarac_Click, and that gives
    // cboProfes its own tag and may clear it. The tag and choice made here have to be the last.
    if (carac == "P") {
      Etiquetar("cboProfes", L2);
      Elegir(cbo("cboProfes"), rs->Value("Id_Profes"));
    } else {
      cbo("cboProfes")->SetListIndex(-1);
      Etiquetar("cboProfes", L7);
    }
    Etiquetar("txtTramiteWdr", N3);
  } else {
    if (vmi_Clase == 20) {
      TituloProfes(*this, kNroOrigen);
      Mostrar("lblProfes", true);
      Elegir(cbo("cboOrigen"), rs->Value("Id_OrigenTra"));
      Etiquetar("txtTramiteWdr", N1);
    } else {
      Mostrar("lblProfes", false);
      Etiquetar("txtTramiteWdr", N3);
    }
    Etiquetar("OpEnCarac(0)", L4);
    Etiquetar("OpEnCarac(1)", L4);
    Etiquetar("cboProfes", L4);
    if (vmi_Clase == 4) {
      Etiquetar("OpProfesion(0)", P3);
      Etiquetar("OpProfesion(1)", P3);
      if (profes == 1) op("OpProfesion", 0)->setChecked(true);
      else if (profes == 4) op("OpProfesion", 1)->setChecked(true);
    }
  }

  // The law box.
  const bool ley = vmi_Clase == 4 || (vmi_Clase == 3 && vgl_IdSubtra == 3) ||
                   (vmi_Clase == 7 && CodigoDe(cbo("cboDestino")) == 16);
  Etiquetar("chkLey", ley ? K1 : L8);
  Mostrar("chkLey", ley);

  // vgb_Ley10472 decides in cboSubTra_LostFocus whether a class-7 header shows the law box.
  // vgb_Plano has no control in the header: it is held here so that GuardarDatos can write the
  // stored value back on a modification.
  vgb_Ley10472 = rs->Value("tra_ley10472").toBool();
  vgb_Plano = rs->Value("tra_Plano").toBool();

  DisposicionColumnas(false);
  mostrando_ = false;
  // Last of all, so that the mode works from the tags of this row and not from those of the
  // previous one. The mode is then noted for CargarTramites.
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
  modoDeLaFila_ = vml_Modo;
}

// ---- header rules ----------------------------------------------------------

void frmPpal::ListaTiposDeClase(int clase) {
  vmi_Clase = clase;
  // A type code is the class times 100 plus 1 to 99, so class 20 reads 2001 to 2099 and class 3
  // reads 301 to 399. Class 0, no class chosen, gives 1 to 99.
  vmv_TipoDesde = clase == 0 ? 1 : clase * 100L + 1;
  vml_TipoHasta = clase * 100L + 99;
  const QString sentencia2 =
      "SELECT * FROM TramitesSub Where id_subtra >= ? And id_subtra <= ? And str_Habilitado=True "
      "ORDER BY str_Descr";
  Utiles().LlenarCombo(*vgo_BaseSistema, sentencia2, cbo("cboSubTra"), "str_Descr", true, "Id_SubTra", true,
                       {qlonglong(vmv_TipoDesde), qlonglong(vml_TipoHasta)});
}

// Places class, origin and type for the class shown. With vaciarTipos the call comes from a new
// choice in the class list: vmi_Clase still holds the previous class, so the list is asked
// instead, and the types are emptied because they belong to that previous class. MostrarFila
// passes false, with the types already filled.
void frmPpal::DisposicionColumnas(bool vaciarTipos) {
  if (vaciarTipos) cbo("cboSubTra")->Clear();
  if (cbo("cboClase")->ListIndex() < 0) return;
  const bool c20 = (vaciarTipos ? CodigoDe(cbo("cboClase")) : vmi_Clase) == 20;
  // Class 20 makes room for the origin: the class list ends at 120 + 3975 = 4095, the origin runs
  // from 4120 to 5180 and the type starts at 5235. Otherwise the class ends at 4575 and the type
  // starts at 4635. The type ends at 8055 in both layouts.
  Mover(Buscar("lbl_RegAct"), {}, {}, c20 ? 3975 : 4455);
  Mover(Buscar("cboClase"), {}, {}, c20 ? 3975 : 4455);
  Mover(Buscar("lbl_NumInc"), c20 ? 5235 : 4635, {}, c20 ? 2820 : 3420);
  Mover(Buscar("cboSubTra"), c20 ? 5235 : 4635, {}, c20 ? 2820 : 3420);
  Mostrar("lbl_Origen", c20);
  Etiquetar("cboOrigen", c20 ? L1 : L8);
  Mostrar("cboOrigen", c20);
  Buscar("cboOrigen")->setEnabled(c20);
}

// Only empties the types and rearranges the fields. The types of the new class are read when the
// focus leaves the list, so going through several classes does not query for each one.
void frmPpal::cboClase_Click() { DisposicionColumnas(true); }

// Applies the header rules of the class just chosen, as MostrarFila does for a stored row. It
// leaves early without a class, keeping the header as it stands.
void frmPpal::cboClase_LostFocus() {
  if (cbo("cboClase")->ListIndex() < 0) return;
  const int clase = static_cast<int>(CodigoDe(cbo("cboClase")));
  // Passing through the class list keeps a type of the same class chosen.
  const long tipo = CodigoDe(cbo("cboSubTra"));
  ListaTiposDeClase(clase);
  if (tipo != 0) Elegir(cbo("cboSubTra"), qlonglong(tipo));
  forms::SetCaption(Buscar("lblDest"), "Destino");
  if (clase == 13) {
    Etiquetar("cboDestino", L5);
    Etiquetar("cboDestinoSub", L5);
    Mostrar("cboDestino", false);
    Mostrar("cboDestinoSub", false);
    Mostrar("lblDest", false);
    Etiquetar("cboMotivos", L6);
  } else if (clase == 4) {
    Etiquetar("cboMotivos", L1);
    Mover(Buscar("cboMotivos"), {}, 2900, {});
    Mostrar("cboMotivos", true);
    Mover(Buscar("fraProfesion"), {}, 2040, 7935);
    Mostrar("fraProfesion", true);
    Buscar("fraProfesion")->setEnabled(true);
    Mover(Buscar("lblMotivo"), {}, 2500, 7935);
    Mostrar("lblMotivo", true);
    Mover(Buscar("lblDescr"), {}, 3240, {});
    Mover(Buscar("txtAclara"), {}, 3555, {});
    OcultarOrigenYProfesion();
  } else {
    for (const char* n : {"cboDestino", "cboDestinoSub"}) {
      Etiquetar(n, L1);
      Buscar(n)->setEnabled(true);
      Mostrar(n, true);
    }
    Mostrar("lblDest", true);
    Etiquetar("cboMotivos", L6);
    Mostrar("cboMotivos", false);
  }
  // Class 4 is left out because OcultarOrigenYProfesion has already hidden the origin number and
  // its label; showing them here would cover the description that class 4 moved down.
  if (clase != 4) {
    if (clase == 20) {
      TituloProfes(*this, kNroOrigen);
      Mostrar("lblProfes", true);
      Etiquetar("txtTramiteWdr", N4);
      Mostrar("txtTramiteWdr", true);
    } else if (clase != 13) {
      // A class-7 type still chosen (a modification passing through the class
      // list) keeps the caption its type rule shows over the capacity options.
      const bool caracter = clase == 7 && cbo("cboSubTra")->ListIndex() >= 0;
      if (!caracter) Mostrar("lblProfes", false);
      Etiquetar("txtTramiteWdr", K2);
      Mostrar("txtTramiteWdr", false);
    }
  }
  // The class moves the header's fields (class 4 puts the profession under the
  // destinations): Tab follows them as they stand on the window.
  forms::TabulacionPorPosicion(Buscar("fmeDatos"));
  // Pending events run here, before the change of focus is finished, so other handlers may be
  // called from inside this one.
  QCoreApplication::processEvents();
}

void frmPpal::ReglaCodigoTipo() {
  auto* tipos = cbo("cboSubTra");
  // With no type chosen the shared vgl_IdSubtra keeps its last value. cboSubTra_LostFocus and
  // cmdSig_Click check for a chosen type before they rely on it.
  if (tipos->ListIndex() < 0) return;
  // the one rule the package's writers compare the type by
  vgl_IdSubtra = transfer::TipoComparado(CodigoDe(cbo("cboClase")), CodigoDe(tipos));
}

// Applies the rules that depend on class and type together, after refreshing vgl_IdSubtra. The
// helpers below set tag and visibility as a pair, so the next mode applied agrees with what is
// shown now.
void frmPpal::cboSubTra_LostFocus() {
  if (cbo("cboSubTra")->ListIndex() < 0) return;
  ReglaCodigoTipo();
  const long c = CodigoDe(cbo("cboClase"));
  const long d = vgl_IdSubtra;
  auto opciones = [this](const QString& tag, bool visible) {
    for (int i = 0; i < 2; ++i) {
      Etiquetar(NombreElemento("OpEnCarac", i), tag);
      op("OpEnCarac", i)->setVisible(visible);
    }
  };
  auto ley = [this](bool visible) {
    Etiquetar("chkLey", visible ? K1 : K2);
    Mostrar("chkLey", visible);
    if (visible) Buscar("chkLey")->setEnabled(true);
  };
  auto wdrOculto = [this] {
    Mostrar("txtTramiteWdr", false);
    Etiquetar("txtTramiteWdr", N6);
  };
  if (c == 4 || (c == 3 && d == 3)) {
    ley(true);
    Mostrar("lblProfes", false);
    Etiquetar("cboProfes", L4);
    Mostrar("cboProfes", false);
    opciones(P2, false);
    wdrOculto();
    if (c == 4) {
      Etiquetar("cboDestino", L2);
      Etiquetar("cboDestinoSub", L2);
      Mostrar("cboDestino", true);
      Mostrar("cboDestinoSub", true);
      // With their label, which a class-13 header left hidden.
      forms::SetCaption(Buscar("lblDest"), "Destino");
      Mostrar("lblDest", true);
    }
  } else if (c == 7) {
    // For class 7 the law box follows the value of the row last displayed until
    // cboDestino_LostFocus decides again by the group chosen.
    ley(vgb_Ley10472);
    TituloProfes(*this, kCaracter);
    Mostrar("lblProfes", true);
    Etiquetar("cboProfes", L2);
    Mostrar("cboProfes", true);
    opciones(P1, true);
    // The number box is hidden because the professionals list, just shown, stands in the same
    // place.
    wdrOculto();
  } else if (c == 20) {
    // The number box is not touched in this branch: cboClase_LostFocus has shown it for class 20,
    // and cboOrigen_Click decides whether it is required.
    ley(false);
    Mostrar("lblProfes", true);
    Etiquetar("cboProfes", L4);
    Mostrar("cboProfes", false);
    opciones(P2, false);
  } else {
    ley(false);
    Mostrar("lblProfes", false);
    Etiquetar("cboProfes", L4);
    Mostrar("cboProfes", false);
    opciones(P2, false);
    wdrOculto();
  }
}

void frmPpal::ListaDestinosDeGrupo() {
  auto* grupo = cbo("cboDestino");
  // Without a group the present destinations stay and destinosLeidos_ is not set. After a
  // successful read the flag tells MostrarFila that the Click has done the work, which spares a
  // second query.
  if (grupo->ListIndex() < 0) return;
  Utiles().LlenarCombo(*vgo_BaseSistema, "Select * From OpDestinosSub Where des_Codigo=? Order by des_Descr",
                       cbo("cboDestinoSub"), "des_Descr", true, "des_SubCodigo", true,
                       {qlonglong(CodigoDe(grupo))});
  destinosLeidos_ = true;
}

void frmPpal::cboDestino_Click() { ListaDestinosDeGrupo(); }

void frmPpal::cboDestino_LostFocus() {
  if (cbo("cboDestino")->ListIndex() < 0) return;
  const long c = CodigoDe(cbo("cboClase"));
  const long t = CodigoDe(cbo("cboSubTra"));
  const long g = CodigoDe(cbo("cboDestino"));
  // The type is compared by the list's full code, 303, which lies in the range 301 to 399 that
  // ListaTiposDeClase reads for class 3. The other rules of the law box use the shorter
  // vgl_IdSubtra, so the two numbers are not interchangeable.
  vgb_VerLey = (c == 7 && g == 16) || (c == 3 && t == 303) || c == 4;
  Etiquetar("chkLey", vgb_VerLey ? K1 : K2);
  Mostrar("chkLey", vgb_VerLey);
}

void frmPpal::cboOrigen_Click() {
  // Only class 20 shows the origin; the reset of the hidden list (an add
  // clearing the header) chooses no origin, and must not show the origin
  // number in a header that has none.
  if (CodigoDe(cbo("cboClase")) != 20) return;
  const QString origen = cbo("cboOrigen")->ListIndex() >= 0 ? cbo("cboOrigen")->Text() : QString();
  // Origins WDR and QZN make the number required; with another origin, or with none, the box stays
  // usable and optional. The mode is applied right after, so the new tag takes effect at once.
  Etiquetar("txtTramiteWdr", origen == "WDR" || origen == "QZN" ? N1 : N2);
  EstablecerModo();
}

// Reads the motives of one profession. A value other than 1 counts as 4, so only these two numbers
// can enter the statement.
void frmPpal::ListaMotivos(int profesion) {
  const QString sql =
      "select a.id_Motivo, a.Motivo From MotivosTramite a, MotivosProf_Rel b Where "
      "a.Id_Motivo=b.Id_Motivo And b.Id_Profe=" +
      QString::number(profesion == 1 ? 1 : 4) + " ORDER BY Motivo";
  auto* motivos = cbo("cboMotivos");
  Utiles().LlenarCombo(*vgo_BaseSistema, sql, motivos, "Motivo", true, "Id_Motivo", true);
  // Refilling loses the choice, so the motive stored in the current row is chosen again. A null,
  // blank or 0 motive, or a list without a current row, leaves nothing chosen.
  auto rs = dtaDatos()->Recordset();
  if (rs && !rs->EOF_() && rs->AbsolutePosition() >= 0) {
    const QVariant m = rs->Value("Id_Motivo");
    if (!m.isNull() && !m.toString().trimmed().isEmpty() && m.toLongLong() != 0) Elegir(motivos, m);
    else motivos->SetListIndex(-1);
  } else {
    motivos->SetListIndex(-1);
  }
}

// The first option, Escribano, stands for profession 1 and the second, Abogado, for 4.
// GuardarDatos writes the same pair to Id_Profes.
void frmPpal::OpProfesion_Click(int indice) { ListaMotivos(indice == 0 ? 1 : 4); }

// Only a professional is chosen from the list. For the holder it is disabled and cleared, so that
// no name from an earlier choice stays on screen; GuardarDatos then stores 0.
void frmPpal::OpEnCarac_Click(int indice) {
  auto* profes = cbo("cboProfes");
  if (indice == 0) {
    profes->setEnabled(true);
    Etiquetar("cboProfes", L1);
  } else {
    profes->setEnabled(false);
    Etiquetar("cboProfes", L7);
    profes->SetListIndex(-1);
  }
}

// ---- maintenance actions ---------------------------------------------------

void frmPpal::Accion(const QString& acc) {
  if (acc == "A") Agregar();
  else if (acc == "G") Paquete();
  else if (acc == "IT") {
    // Printing is a link that may not be set; the action then does nothing.
    if (Enlaces().imprimirPapeles) Enlaces().imprimirPapeles();
  } else if (acc == "M") Modificar();
  else if (acc == "E") Eliminar();
  else if (acc == "O") Aceptar();
  else if (acc == "C") Cancelar();
}

// Returns the header to its neutral layout before the pattern enters the add mode, because that
// step applies the tags as they stand. The focus comes last, once the class list can be used.
void frmPpal::Agregar() {
  Mover(Buscar("lblDest"), {}, 960, {});
  Etiquetar("cboDestino", L1);
  Etiquetar("cboDestinoSub", L1);
  Etiquetar("cboMotivos", L3);
  Mostrar("fraProfesion", false);
  Mostrar("lblProfes", false);
  Mostrar("txtTramiteWdr", false);
  // The layout of a class-4 header shown before does not carry over.
  Mostrar("lblMotivo", false);
  Mover(Buscar("lblDescr"), {}, 2040, {});
  Mover(Buscar("txtAclara"), {}, 2400, {});
  for (int i = 0; i < 2; ++i) {
    Etiquetar(NombreElemento("OpEnCarac", i), P2);
    op("OpEnCarac", i)->hide();
  }
  Etiquetar("cboProfes", L4);
  Mostrar("cboProfes", false);
  Mostrar("chkLey", false);
  Etiquetar("chkLey", K2);
  Etiquetar("txtTramiteWdr", K2);
  FrmMantenimiento::Accion("A");  // adding, the header cleared
  Buscar("cboClase")->setFocus();
}

void frmPpal::Modificar() {
  if (cbo("cboClase")->ListIndex() < 0) {
    vmv_ClaseAnterior = 0;
    vml_SubtraAnterior = 0;
  } else {
    // Kept so that ReglasDelEncabezado can tell whether class or type was changed. Reading them
    // later would be too late, since the lists already hold the new choice by then.
    vmv_ClaseAnterior = CodigoDe(cbo("cboClase"));
    vml_SubtraAnterior = CodigoDe(cbo("cboSubTra"));
  }
  const bool ley = (vmi_Clase == 3 && vgl_IdSubtra == 3) || vmi_Clase == 4 ||
                   (vmi_Clase == 7 && CodigoDe(cbo("cboDestino")) == 16);
  Etiquetar("chkLey", ley ? K1 : L8);
  Mostrar("chkLey", ley);
  // The origin number of the class shown follows its origin, as its rule does.
  if (vmi_Clase == 20) {
    const QString origen = cbo("cboOrigen")->ListIndex() >= 0 ? cbo("cboOrigen")->Text() : QString();
    Etiquetar("txtTramiteWdr", origen == "WDR" || origen == "QZN" ? N1 : N2);
  }
  // Taken from the table and not from the box, so the later check compares the user's answer with
  // what is really stored.
  vmb_LeyCargada = Utiles()
                       .BuscarValor(*vgo_Base, "Tramites", "tra_Ley10472", DondeTramite(), false,
                                    ClaveDelTramite())
                       .toBool();
  FrmMantenimiento::Accion("M");
  Buscar("txtAclara")->setFocus();
  const bool destinos = vmi_Clase != 13;
  // Done after the pattern's step, which applies the mode and could enable the lists by their
  // tags. Class 13 has no destination, so both stay disabled there.
  Buscar("cboDestino")->setEnabled(destinos);
  Buscar("cboDestinoSub")->setEnabled(destinos);
}

void frmPpal::Eliminar() {
  if (!detalle::Pregunta(this, "Confirma Eliminar el Trámite Seleccionado ?")) return;
  // Every row of the procedure goes, or (a delete refused) none does and the refusal is shown.
  if (!EnTransaccion([] { kvx::BorrarTramiteEntero(vgl_IdTramite); })) return;
  CargarTramites();
  // When the last procedure has gone there is no row to display, and MostrarFila clears the header
  // through its empty branch.
  if (dtaDatos()->RecordCount() < 1) MostrarFila();
  EstablecerModo();
}

// The checks of the accept, in order: the class chosen is the procedure's
// type, the header's required entries, then the header's rules.
std::vector<FrmMantenimiento::Chequeo> frmPpal::Chequeos() {
  // This first step cannot refuse: it sets vgl_IdTipo, which the header's rules in the third step
  // read. Moving it later would leave them judging the earlier class.
  return {[this] {
            vgl_IdTipo = CodigoDe(cbo("cboClase"));
            return true;
          },
          Requeridos("fmeDatos"), [this] { return ReglasDelEncabezado(); }};
}

bool frmPpal::ReglasDelEncabezado() {
  const long clase = CodigoDe(cbo("cboClase"));
  const QVariantList clave = ClaveDelTramite();
  // Decided anew at each accept. If an accept were refused by a later rule after setting it, and
  // the user then went back to the old type, a value left over would make the save delete rows.
  cascada_ = false;
  if (vml_Modo == Modificacion) {
    const bool cambio =
        CodigoDe(cbo("cboSubTra")) != vml_SubtraAnterior || clase != vmv_ClaseAnterior;
    if (cambio) {
      // A change to type 2005 of class 20 is allowed and only marks the rows to be dropped with
      // the save. Another change is refused once the first parcel, Id_Ordinal 1, has a det_Nomen
      // that is not empty.
      if (vgl_IdTipo == 20 && vgl_IdSubtra == 2005) {
        cascada_ = true;
      } else {
        const QVariant nomen = Utiles().BuscarValor(*vgo_Base, "TramitesDetalle", "det_Nomen",
                                                    DondeTramite() + " And Id_Ordinal=1", QString(), clave);
        if (!nomen.isNull() && !nomen.toString().isEmpty()) {
          Critico(this, kNoModificar);
          return false;
        }
      }
    }
    // Removing the law mark is refused while parcels of type 5 or 6 exist. It applies only if the
    // mark was stored and the box is on view, since a hidden box is not an answer by the user.
    if (vmb_LeyCargada && Visible(chk("chkLey")) && !chk("chkLey")->isChecked() &&
        Utiles().ExisteRegistro(*vgo_Base, "TramitesDetalle",
                                DondeTramite() + " And (Id_TipoParc=5 Or Id_TipoParc=6)", clave)) {
      Aviso(this, "Tiene Datos Cargados en Relación a la Aplicación de la Ley 10.472");
      return false;
    }
  }
  if (clase == 7) {
    const bool p = op("OpEnCarac", 0)->isChecked();
    if (!p && !op("OpEnCarac", 1)->isChecked()) {
      Aviso(this, kDebeSeleccionarEnCaracterDe);
      return false;
    }
    if (p && cbo("cboProfes")->ListIndex() < 0) {
      Aviso(this, "Debe Seleccionar una Profesión");
      return false;
    }
  }
  if (vgl_IdTipo == 4) {
    const bool g = cbo("cboDestino")->ListIndex() >= 0;
    const bool d = cbo("cboDestinoSub")->ListIndex() >= 0;
    // In class 4 the destination is optional, but group and destination go together. With only one
    // of them chosen, both are cleared so that the user starts again from an even state.
    if (g != d) {
      Aviso(this, "Debe Seleccionar un Destino válido");
      cbo("cboDestino")->SetListIndex(-1);
      cbo("cboDestinoSub")->SetListIndex(-1);
      return false;
    }
  }
  if (clase == 20) {
    const QString origen = cbo("cboOrigen")->ListIndex() >= 0 ? cbo("cboOrigen")->Text() : QString();
    const long tipo = vgl_IdSubtra;
    if (vml_Modo == Modificacion) {
      const QVariant o = Utiles().BuscarValor(*vgo_Base, "Tramites", "tra_Origen", DondeTramite(), QString(), clave);
      vms_OrigenGuardado = o.isNull() ? QString() : o.toString();
      if (vms_OrigenGuardado == "Scrpt" && origen != "WDR") {
        Aviso(this, "El Origen debe ser <WDR> por ser el trámite una Reconstrucción");
        return false;
      }
    }
    // Types 2007 to 2011 and origin QZN require each other. So QZN with 2008 passes and QZN with
    // 2005 is refused; WDR with 2005 passes, while WDR with 2006 or 2008 is refused; EX and EP
    // accept 2005 and 2006 only.
    const bool qzn = tipo >= 2007 && tipo <= 2011;
    if ((origen == "QZN" || origen == "WDR") && tipo == 2006) {
      Aviso(this, "No corresponde el Tipo <Inspección>");
      return false;
    }
    if (origen == "QZN" && !qzn) {
      Aviso(this,
            "El Tipo debe ser <QZN-DDJJ> ó <QZN-Auditoría CEP> ó <QZN-Actualización de la Val. Fiscal> ó "
            "<QZN-Subsistencia del EP> ó <QZN-Relevamiento Presunto>");
      return false;
    }
    if ((origen == "EX" || origen == "EP") && tipo != 2005 && tipo != 2006) {
      Aviso(this, "El Tipo debe ser <Inspección> ó <Relevamiento Presunto>");
      return false;
    }
    if (origen != "QZN" && qzn) {
      Aviso(this,
            "El Tipo No puede ser <QZN-DDJJ> ó <QZN-Auditoría CEP> ó <QZN-Actualización de la Val. "
            "Fiscal> ó <QZN-Subsistencia del EP> ó <QZN-Relevamiento Presunto>");
      return false;
    }
  }
  return true;
}

// Back to the list, on the procedure just saved.
void frmPpal::TrasGuardar() {
  // Copied first, because reloading displays the first row and MostrarFila then overwrites
  // vgl_IdTramite. The mode also changes before the reload, so the rows are displayed for browsing
  // and not for editing.
  const long id = vgl_IdTramite;
  vml_Modo = Consulta;
  CargarTramites();
  EstablecerModo();
  PosicionarEn(id);
}

void frmPpal::Cancelar() {
  // The rules may have moved fields and changed tags during the edit, so the header is rebuilt
  // from the current row, or cleared if there is none, before the pattern returns to browsing.
  if (dtaDatos()->RecordCount() > 0) dtaDatos()->Recordset()->Move(0);
  else MostrarFila();
  FrmMantenimiento::Accion("C");  // browsing, the row shown again
}

void frmPpal::Paquete() {
  vgl_IdTipo = CodigoDe(cbo("cboClase"));
  ReglaCodigoTipo();
  // The package is written for the procedure's row as stored, read once.
  std::optional<transfer::TramitePaquete> tramite;
  // A failed read ends the action here. The check and the generation below share this one object,
  // so what was checked is what is written; only the description and the class name come from the
  // controls.
  if (!Proteger([&] { tramite = transfer::LeerTramitePaquete(*vgo_Base, vgd_Cuit, vgl_IdTramite); })) return;
  if (!transfer::fmb_ControlarPaquete(*tramite)) {
    Mensaje().MostrarError("No se puede Generar el Archivo XML - Verifique los Datos Ingresados", nullptr, 0);
    return;
  }
  const long id = vgl_IdTramite;
  transfer::GenerarPaquete(*tramite, Ctl<TelvarBox>("txtAclara")->Text(), cbo("cboClase")->Text(), this);
  CargarTramites();
  EstablecerModo();
  PosicionarEn(id);
}

// ---- the save ----------------------------------------------------------------

bool frmPpal::GuardarDatos() {
  CBaseDatos& base = *vgo_Base;
  // Kept because an add puts a new number in the shared vgl_IdTramite before the row exists. The
  // catch below restores it, so after a failed save the variable does not name a procedure that
  // was never stored.
  const long anterior = vgl_IdTramite;
  const bool alta = vml_Modo == Alta;
  // Gives the code of a chosen entry, or ends the save by an exception that names the list. It is
  // meant for values that must exist; the optional ones are tested before calling it.
  auto codigo = [this](const char* lista) -> QVariant {
    auto* c = cbo(lista);
    if (c->ListIndex() < 0)
      throw ErrorLista(QStringLiteral("No hay un valor elegido en la lista %1.")
                           .arg(c->accessibleName().isEmpty() ? QString(lista) : c->accessibleName())
                           .toStdString());
    return c->ItemData(c->ListIndex());
  };
  try {
    Transaccion guarda(base);
    if (alta) {
      // Numbers run separately for each Cuit. The next one is taken inside the transaction that
      // also inserts the row. The key below is built after this, once the number is settled.
      vgl_IdTramite = ProximoOrdinal(base, "Tramites", "Id_Tramite", "Cuit=?", {vgd_Cuit});
    } else {
      vgl_IdTramite = static_cast<long>(Id(dtaDatos()->Recordset()->Value("Id_Tramite")));
    }
    const QVariantList clave = ClaveDelTramite();
    if (cascada_) {
      // A change to an inspection survey drops the sketch, documents and dated
      // rows together with the save, so a failing save keeps them.
      BorrarFilasDe(kFilasDelRelevamiento, DondeTramite(), clave);
    }

    Columnas campos;
    auto poner = [&campos](const QString& n, const QVariant& v) { Poner(campos, n, v); };
    const long claseLista = CodigoDe(cbo("cboClase"));
    poner("Id_Tipo", codigo("cboClase"));
    poner("Id_Subtra", codigo("cboSubTra"));
    // No group, or class 13, stores 0 in both columns. A group without its destination is not
    // stored by halves: codigo throws and the save stops.
    if (cbo("cboDestino")->ListIndex() < 0 || claseLista == 13) {
      poner("Id_Destino", 0);
      poner("Id_NDD", 0);
    } else {
      poner("Id_Destino", codigo("cboDestino"));
      poner("Id_NDD", codigo("cboDestinoSub"));
    }
    const bool escribano = op("OpProfesion", 0)->isChecked();
    if (claseLista == 4) {
      poner("Id_Profes", escribano ? 1 : 4);
      poner("Id_Motivo", codigo("cboMotivos"));
    }
    poner("tra_Aclara", Ctl<TelvarBox>("txtAclara")->Text());
    if (vmi_Clase == 7) {
      if (op("OpEnCarac", 0)->isChecked()) {
        poner("tra_EnCarac", QString("P"));
        poner("Id_Profes", codigo("cboProfes"));
      } else {
        poner("tra_EnCarac", QString("T"));
        poner("Id_Profes", 0);
      }
    } else if (vmi_Clase != 4) {
      // Clears what another class may have left in the row. Class 4 is excluded because its
      // Id_Profes, 1 or 4, was set above and must not be replaced by 0.
      poner("tra_EnCarac", QVariant());
      poner("Id_Profes", 0);
    }
    const QString wdr = Ctl<TelvarBox>("txtTramiteWdr")->Text().trimmed();
    // The number and the origin belong to class 20. The other classes store 0 in both, so a
    // procedure changed from class 20 does not keep them; an empty number box is stored as 0 as
    // well.
    poner("tra_NroWdr", vmi_Clase == 20 && !wdr.isEmpty() ? QVariant(wdr.toDouble()) : QVariant(0));
    poner("Id_OrigenTra", vmi_Clase == 20 ? codigo("cboOrigen") : QVariant(0));
    // Written by each save, a modification included, so a procedure that had another value returns
    // to "0".
    poner("Generada", QString("0"));
    // A new procedure starts without the mark. A modification writes back the value that
    // MostrarFila kept, as the header has no field for it.
    poner("tra_Plano", alta ? false : vgb_Plano);
    poner("tra_Posesion", Visible(chk("chkPosesion")) && chk("chkPosesion")->isChecked());
    poner("tra_Ley10472", chk("chkLey")->isChecked());

    // A new procedure is stamped with the program that made it.
    const Columnas alInsertar{{"tra_Origen", QString("KVX")}, {"tra_Version", QString(KVX_VERSION_TEXTO)}};
    EscribirFila(alta ? Escritura::Insertar : Escritura::Actualizar, "Tramites", kColumnasTramite, clave, campos,
                 alInsertar);

    if (claseLista == 4 && escribano) {
      // A notary's procedure carries no court data: every note of the
      // procedure loses it.
      EscribirFila(Escritura::Actualizar, "NotasProfes", kColumnasTramite, clave,
                   {{"not_Juzgado", QVariant()}, {"not_Fecha", QVariant()}, {"not_monto", QVariant()}});
    }
    // The last statement of the try. An exception before it leaves the block with the transaction
    // unconfirmed, so deleted rows, header and notes stand or fall together.
    guarda.Confirmar();
  } catch (const std::exception& e) {
    vgl_IdTramite = anterior;
    cascada_ = false;
    Mensaje().MostrarError(TextoError(e), nullptr, 0);
    return false;
  }
  cascada_ = false;
  vgb_Plano = false;
  return true;
}

// ---- Siguiente -----------------------------------------------------------------

void frmPpal::cmdSig_Click() {
  // Cleared before the checks, so it is reset even when one of them stops the way forward. The
  // rest of the method leaves class, type, title and marks in shared variables for the window it
  // opens.
  vgb_SinNovedad = false;
  auto* clases = cbo("cboClase");
  auto* tipos = cbo("cboSubTra");
  if (clases->ListIndex() < 0 || tipos->ListIndex() < 0) return;
  vgl_IdTipo = CodigoDe(clases);
  if (vgl_IdTipo == 7) {
    const QVariant v = Utiles().BuscarValor(*vgo_Base, "Tramites", "tra_EnCarac", DondeTramite(),
                                            QString(), ClaveDelTramite());
    // The stored letter is used, not the option on screen. Null and "I" both become empty, so the
    // next window gets a letter only for a capacity that was recorded.
    vgs_EnCarac = v.isNull() ? QString() : v.toString();
    if (vgs_EnCarac == "I") vgs_EnCarac.clear();
    if (!op("OpEnCarac", 0)->isChecked() && !op("OpEnCarac", 1)->isChecked()) {
      Aviso(this, kDebeSeleccionarEnCaracterDe);
      return;
    }
  } else {
    vgs_EnCarac.clear();
  }
  ReglaCodigoTipo();
  vgs_Titulo = clases->Text();
  vgb_Posesion = chk("chkPosesion")->isChecked();
  auto* grupo = cbo("cboDestino");
  auto* destino = cbo("cboDestinoSub");
  if (Visible(grupo) && Visible(destino)) {
    const bool g = grupo->ListIndex() >= 0, d = destino->ListIndex() >= 0;
    // Both lists need a choice. Class 4 may leave both empty, but not just one. Lists hidden by
    // the header's rules are not checked.
    if ((!g || !d) && !(vgl_IdTipo == 4 && !g && !d)) {
      Aviso(this, "Debe Seleccionar un Destino Válido");
      return;
    }
  }
  if (vgl_IdTipo == 20) {
    const QString origen = cbo("cboOrigen")->ListIndex() >= 0 ? cbo("cboOrigen")->Text() : QString();
    const QString nro = Ctl<TelvarBox>("txtTramiteWdr")->Text().trimmed();
    // Origins WDR and QZN need a real number: an empty box and one whose value is 0, such as
    // "000", are refused. Other origins go on without it.
    if ((origen == "WDR" || origen == "QZN") && (nro.isEmpty() || ValorInicial(nro) == 0)) {
      Aviso(this, "Debe Ingresar un Número de Trámite Válido");
      return;
    }
  }
  if (vgl_IdTipo == 11) {
    // The block-survey audit comes with its own library; without it the list stays.
    if (!Enlaces().mostrarAuditoria) return;
    Hide();
    Enlaces().mostrarAuditoria();
    return;
  }
  // Group 16 alone decides here, whatever the class, and replaces the value that
  // cboDestino_LostFocus may have left.
  vgb_VerLey = grupo->ListIndex() >= 0 && CodigoDe(grupo) == 16;
  vgb_Ley10472 = chk("chkLey")->isChecked();
  if (vgl_IdTipo == 20) {
    // This window is hidden before the modal one opens, and control comes back here only after
    // that window closes. The return keeps class 20 out of the common path below.
    Hide();
    Instancia<frmInspectores>().Show(vbModal);
    return;
  }
  // The title and the panel are set before the window is shown. It opens modeless, so this method
  // ends while the new window is still in use.
  frmVIL& vil = Instancia<frmVIL>();
  forms::SetCaption(vil.Buscar("lblTitulo"), vgs_Titulo);
  vil.Buscar("fraPP")->setVisible(true);
  Hide();
  vil.Show(vbModeless);
}

}  // namespace kvx::procedure
