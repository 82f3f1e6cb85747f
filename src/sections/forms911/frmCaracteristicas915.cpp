// Form 915: per rubro (a, b, c) the percentages of execution of its
// characteristics, typed in the grid over the scratch table Temp915, and
// the destination, construction state and surface to appraise.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <cmath>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Cadena.h"
#include "sections/forms911/Rurales.h"
#include "common/Textos.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Cadena;
using sections::ClaveFila;
using sections::ColumnasFila;
using sections::Proteger;

namespace {

const QString kCampo = sections::TagDato("dtaCarac");
// Both arrays are indexed by the number of the rubro option: option 1 reads the characteristics
// flagged car_RubroB and stores them under "b". They must keep the same order as opRubro(0) to
// opRubro(2).
const char* kFlags[3] = {"car_RubroA", "car_RubroB", "car_RubroC"};
const char* kLetras[3] = {"a", "b", "c"};

// The rows of a rubro of the dated row, by its letter: its percentages and
// its destination.
DondeFilas DelRubro() {
  return {.tabla = "FormuCarac915", .ordinal = "frm_Rubro", .dependientes = {"FormuDest915"},
          .columnas = ColumnasFila(), .clave = ClaveFila};
}

// The scratch rows the grid is typed over, one per characteristic of the
// rubro shown; they belong to no procedure.
const QString kTemporal = QStringLiteral("Temp915");

// The percentage of a characteristic in the scratch rows.
void PorcentajeTemporal(const QVariant& caracter, const QVariant& porcentaje) {
  EscribirFila(Escritura::Actualizar, kTemporal, {"Id_Caracter"}, {caracter}, {{"tmp_Porcen", porcentaje}});
}

}  // namespace

// Declares the controls first, since the Ctl and Buscar calls below look them up by name, then
// sets the limits of the surface box, binds the grid to dtaCarac and connects the events. No rubro
// is loaded here; Form_Activate does that.
frmCaracteristicas915::frmCaracteristicas915() {
  setObjectName("frmCaracteristicas915");
  Ayuda(511);
  using T = TipoControl;
  Declarar({
      {"dtaCarac", T::Data, "", 8760, 3600, 1215, 345, ""},
      {"fraCaracteristica", T::Frame, "", 0, 0, 8700, 4095, ""},
      {"fraRubros", T::Frame, "", 120, 60, 8460, 1035, "", "fraCaracteristica"},
      {"Text1(0)", T::Label,
       QString::fromUtf8("Edificios en construcción, en refacción o en demolición parcial recuperable."), 60, 60, 8340,
       255, "", "fraRubros"},
      {"opRubro(0)", T::OptionButton, "Rubro 2 - a:  Sin estructura vinculante", 60, 380, 4000, 255, "", "fraRubros"},
      {"opRubro(1)", T::OptionButton, "Rubro 2 - b:  Con estructura vinculante", 4200, 380, 4000, 255, "", "fraRubros"},
      {"opRubro(2)", T::OptionButton, "Rubro 2 - c: ", 60, 680, 2000, 255, "", "fraRubros"},
      {"fraGrid", T::Frame, "", 120, 1140, 4455, 2895, "", "fraCaracteristica"},
      {"lblGrid", T::Label, QString::fromUtf8("Ingrese los Porcentajes de Ejecución"), 60, 60, 4335, 255, "", "fraGrid"},
      {"dbgCarac", T::DBGrid, "", 60, 340, 4335, 2495, kCampo, "fraGrid", "", "lblGrid"},
      {"fraEC", T::Frame, "Estado de Constr. y Destino por Rubro", 4680, 1140, 3900, 2895, kCampo, "fraCaracteristica"},
  });
  Declarar(sections::OpcionesEstado("fraEC", 120, 1320, 2520, 300, QString()));
  Declarar({
      {"lblDestino", T::Label, "Destino", 120, 700, 3660, 255, "", "fraEC"},
      {"cboDestino", T::ComboBox, "", 120, 960, 3660, 315, TagCampo({.defecto = "-1"}), "fraEC", "",
       "lblDestino"},
      {"lblSuperficie", T::Label, "Superficie a Justipreciar", 120, 1400, 3660, 255, "", "fraEC"},
      {"txtSuperficie", T::TelvarBox, "", 120, 1660, 1800, 315, kCampo, "fraEC", "", "lblSuperficie"},
      {"picMant", T::Image, "", 8760, 0, 1170, 4155, ""},
  });
  Declarar(sections::BotonesPaso({9060, 120, 720, 1320, 8850, -1, 2520, 3360}));
  SetTamanioTwips(9930, 4155);
  SetCaption(QString(kvx::textos::GeneracionDeAccesionLegal));
  SetNombres("dtaCarac", "fraCaracteristica");
  Buscar("dtaCarac")->hide();
  auto* sup = Ctl<TelvarBox>("txtSuperficie");
  sup->SetMaxLength(13);
  sup->SetTipoDatos(2);
  sup->SetNroMax(999999999999.0);
  sup->SetDecimales(2);
  sup->SetMascara("############");
  // setChecked does not emit clicked, so choosing an option from code never runs ElegirRubro by
  // itself.
  Ctl<QRadioButton>("opRubro(2)")->setChecked(true);
  Ctl<QRadioButton>("opEstado(0)")->setChecked(true);
  auto* g = Ctl<GrillaDatos>("dbgCarac");
  auto* d = Ctl<ControlDatos>("dtaCarac");
  g->SetDataSource(d);
  g->AllowUpdate = true;
  // ElegirRubro raises cargando_ while it reopens the scratch rows, so the moves caused by loading
  // are ignored here.
  connect(d, &ControlDatos::Reposition, this, [this] {
    if (!cargando_ && HayFilaActual()) Buscar("fraEC")->setVisible(true);
  });
  for (int i = 0; i < 3; ++i)
    connect(Ctl<QRadioButton>("opRubro", i), &QRadioButton::clicked, this, [this, i] {
      Proteger([this, i] { ElegirRubro(i); });
    });
  connect(g, &GrillaDatos::BeforeColEdit, this, [this](int c, int k, int& x) { AntesDeEditar(c, k, x); });
  connect(g, &GrillaDatos::KeyPress, this, [this](int& k) { Tecla(k); });
  connect(g, &GrillaDatos::AfterColEdit, this, [this](int c) { Proteger([this, c] { DespuesDeEditar(c); }); });
  connect(g, &GrillaDatos::HeadClick, this, [this](int c) {
    Utiles().OrdenarGrilla(Ctl<GrillaDatos>("dbgCarac"), c + 1, 1, 0);
  });
  // The column order matters: AntesDeEditar locks column 0 and DespuesDeEditar reads the
  // percentage from column 1.
  DeclararGrilla("dbgCarac", {{QString::fromUtf8("Característica"), "tmp_Descr", 2500, dbgLeft},
                              {"Porcentaje", "tmp_Porcen", 1200, dbgLeft, "0"}});
  ConTituloTramite();
  ConectarPaso();
}

QString frmCaracteristicas915::TituloVentana() const {
  return QString(kvx::textos::AccesionesLegalesCaracteristicas).arg(vgo_Fila.subtitulo);
}

// Each activation starts again at rubro a, with the stored values read afresh. The option is
// checked and ElegirRubro called separately, because checking it from code loads nothing.
void frmCaracteristicas915::Form_Activate() {
  SetCaption(TituloVentana());
  Proteger([this] {
    Consultar();
    Ctl<QRadioButton>("opRubro(0)")->setChecked(true);
    ElegirRubro(0);
  });
}

// Only a and b are tested; whatever else is on screen counts as c, so the letter is never empty.
// Guardar files the rows under this letter.
QString frmCaracteristicas915::Rubro() const {
  for (int i = 0; i < 2; ++i)
    if (Ctl<QRadioButton>("opRubro", i)->isChecked()) return kLetras[i];
  return "c";
}

// The destinations offered depend on the form code and on whether the rubro is c; a and b share
// one list. They come from vgo_BaseSistema, while the rows of the procedure are in vgo_Base.
void frmCaracteristicas915::LlenarDestinos(bool rubroC) {
  Utiles().LlenarCombo(*vgo_BaseSistema,
                       "Select Id_Destino, des_Descr From Destinos Where des_Formu=? And RubroC_915=? Order By des_Descr",
                       Buscar("cboDestino"), "des_Descr", true, "Id_Destino", true, {vgs_Formu.toLongLong(), rubroC});
}

// Loads a rubro in three stages: the scratch rows in one transaction, then the destination, state
// and surface, and last the grid over the scratch rows. It does not check the option itself, and
// Guardar goes by the checked one, so a caller must keep option and index in step.
void frmCaracteristicas915::ElegirRubro(int indice) {
  if (indice < 0 || indice > 2) return;
  const QString letra = kLetras[indice];
  const DondeFilas rubro = DelRubro();
  LlenarDestinos(indice == 2);
  // The scratch rows: the rubro's characteristics with the percentages stored
  // for the dated row copied in.
  const bool ok = EnTransaccion([&] {
    // The scratch table is emptied whole: its rows belong to no procedure.
    vgo_Base->Ejecutar("Delete From " + kTemporal);
    auto c = vgo_Base->AbrirRecordset(QString("Select Id_Caracter, car_Descr From Caracteris915 Where ") + kFlags[indice] +
                                          "=True Order By car_Descr",
                                      db::dbOpenSnapshot);
    // Every characteristic gets a row at 0 before the stored percentages are copied in, because
    // the copy only updates rows. With three characteristics and 40 stored for one of them, the
    // grid shows 40, 0 and 0.
    for (; !c->EOF_(); c->MoveNext())
      EscribirFila(Escritura::Insertar, kTemporal, {"Id_Caracter"}, {c->Value(0)},
                   {{"tmp_Descr", c->Value(1)}, {"tmp_Rubro", letra}, {"tmp_Porcen", 0}});
    c->Close();
    auto p = vgo_Base->AbrirRecordset("Select Id_Caracter, frm_Porcen From " + rubro.tabla + " Where " + rubro.Donde() +
                                          " And " + rubro.ordinal + "=?",
                                      db::dbOpenSnapshot, rubro.Clave() << letra);
    for (; !p->EOF_(); p->MoveNext()) PorcentajeTemporal(p->Value(0), p->Value(1));
    p->Close();
  });
  if (!ok) return;
  // Without a destination row these two stay at 0, which leaves the surface box empty; vml_EstCons
  // is not reset and keeps its last value.
  long destino = 0;
  double superficie = 0;
  auto r = vgo_Base->AbrirRecordset("Select frm_EstCons, Id_Destino, frm_SupJusti From " + rubro.dependientes.front() +
                                        " Where " + rubro.Donde() + " And " + rubro.ordinal + "=?",
                                    db::dbOpenSnapshot, rubro.Clave() << letra);
  if (!r->EOF_()) {
    vml_EstCons = long(r->Value(0).toLongLong());
    destino = long(r->Value(1).toLongLong());
    superficie = r->Value(2).toDouble();
  }
  r->Close();
  auto* cbo = Ctl<ComboBox>("cboDestino");
  cbo->SetListIndex(Utiles().BuscarIndiceCombo(QString::number(destino), cbo, true, false));
  // A whole-number box: the stored surface as its text, without decimals of its own.
  forms::SetCaption(Buscar("txtSuperficie"), superficie == 0 ? QString() : format::NumeroPantalla(superficie));
  // A state outside 1 to 3 is shown as 1: the initial 0 of vml_EstCons, for instance, checks state
  // 1.
  ElegirEstado(vml_EstCons >= 1 && vml_EstCons <= 3 ? int(vml_EstCons) : 1);
  // Opening the data control and laying out the grid move the current row; the flag keeps the
  // Reposition handler quiet until both are done.
  cargando_ = true;
  Ctl<ControlDatos>("dtaCarac")->Abrir(*vgo_Base, "Select * From " + kTemporal + " Order By tmp_Descr", db::dbOpenDefault);
  DefinoGrilla();
  cargando_ = false;
}

void frmCaracteristicas915::EstablecerModo() {
  PasoCadena::EstablecerModo();
  // The percentages are typed while editing; the rubro is chosen while browsing.
  const bool editando = vml_Modo == Modificacion;
  Buscar("dbgCarac")->setEnabled(editando);
  // Changing rubro empties the scratch table, so the options stay locked while it holds
  // percentages typed and not yet saved.
  Buscar("fraRubros")->setEnabled(!editando);
}

// Guardar takes the destination from the selected index of the combo, so a negative index has to
// be refused here. The surface is judged by its text: empty, "0" and "0,00" count as not entered.
std::vector<VentanaSeccion::Chequeo> frmCaracteristicas915::Chequeos() {
  return {[this] {
            if (Ctl<ComboBox>("cboDestino")->ListIndex() >= 0) return true;
            Mensaje().MostrarError("Seleccione un Destino", nullptr, 0);
            return false;
          },
          [this] {
            const QString s = forms::Caption(Buscar("txtSuperficie")).trimmed();
            if (!s.isEmpty() && s != "0" && s != "0,00") return true;
            Mensaje().MostrarError("Ingrese una Superficie a Justipreciar", nullptr, 0);
            return false;
          }};
}

long frmCaracteristicas915::EstadoGuardado() const {
  const int e = EstadoElegido();
  return e == 1 || e == 2 ? e : 3;
}

// Replaces what is stored for the checked rubro with what the scratch rows and the controls hold;
// the other two rubros are left alone. The delete must come first, or the inserts would meet the
// old rows under the same key.
void frmCaracteristicas915::Guardar() {
  const QString letra = Rubro();
  auto* cbo = Ctl<ComboBox>("cboDestino");
  const QVariant destino = cbo->ItemData(cbo->ListIndex());
  const double superficie = NumeroTipeado(Buscar("txtSuperficie")).value_or(0.0);
  const QVariantList fila = ClaveFila() + QVariantList{letra};
  // The rubro's percentages are deleted and written again, with its
  // destination row, in one transaction: a failure leaves what was stored.
  const DondeFilas rubro = DelRubro();
  BorrarFilas(rubro, letra);
  // Zero percentages are not stored: scratch rows of 40, 0 and 0 give a single row, and
  // ElegirRubro brings the other two back as 0. A rubro with nothing but zeros keeps its
  // destination row and no percentage row, so it does not count in Finalizar.
  auto t = vgo_Base->AbrirRecordset("Select Id_Caracter, tmp_Porcen From " + kTemporal + " Where tmp_Porcen<>0",
                                    db::dbOpenSnapshot);
  for (; !t->EOF_(); t->MoveNext())
    EscribirFila(Escritura::Insertar, rubro.tabla, rubro.Columnas(), rubro.Clave(),
                 {{"Id_Caracter", t->Value(0)}, {rubro.ordinal, letra}, {"frm_Porcen", t->Value(1)}});
  t->Close();
  EscribirFila(Escritura::Insertar, rubro.dependientes.front(), rubro.Columnas() << rubro.ordinal, fila,
               {{"frm_EstCons", qlonglong(EstadoGuardado())}, {"Id_Destino", destino}, {"frm_SupJusti", superficie}});
}

// The state saved is the one a rubro without a destination row shows next.
void frmCaracteristicas915::TrasGuardar() {
  vml_EstCons = EstadoGuardado();
  PasoCadena::TrasGuardar();
}

// Refuses edits of the description column, whose text comes from the catalog. In the percentage
// column a key that cannot start a number is followed by a backspace (8) that removes it.
void frmCaracteristicas915::AntesDeEditar(int col, int tecla, int& cancelar) {
  if (col == 0) {
    Mensaje().MostrarError("Esta Columna No Puede Modificarse", nullptr, 0);
    cancelar = 1;
    return;
  }
  if (tecla != 0 && tecla != 8 && tecla != '.' && !(tecla >= '0' && tecla <= '9'))
    Ctl<GrillaDatos>("dbgCarac")->EnviarTecla(8);
}

void frmCaracteristicas915::Tecla(int& tecla) {
  // Enter, Escape and Tab close or leave the cell as usual.
  if (tecla < 32 && tecla != 8) return;
  // The key is passed by reference, so what is assigned here is what the cell receives: a point
  // becomes the decimal comma, and a letter becomes a backspace.
  if (tecla == '.') tecla = ',';
  else if (tecla != 8 && tecla != ',' && !(tecla >= '0' && tecla <= '9')) tecla = 8;
}

// Checks the edited percentage and writes it to the scratch row at once, in a transaction of its
// own. FormuCarac915 does not change until Guardar copies the scratch rows over.
void frmCaracteristicas915::DespuesDeEditar(int col) {
  if (col != 1) return;
  auto* g = Ctl<GrillaDatos>("dbgCarac");
  auto* d = Ctl<ControlDatos>("dtaCarac");
  ColumnaGrilla& c = g->Columns(1);
  const QString texto = c.Text().trimmed();
  long valor = 0;
  // An emptied cell means 0, and valor is already 0, so the scratch row is updated like any other.
  if (texto.isEmpty()) {
    c.SetText("0");
  } else {
    const auto n = format::LeerNumero(texto);
    if (!n) {
      Mensaje().MostrarError(QString::fromUtf8("Ingrese un Valor Numérico"), nullptr, 0);
      g->EnviarTecla(8);
      return;
    }
    // The value that is stored is the one checked: the whole typed number,
    // not a cut of its text.
    if (*n > 100.0 || *n < 0.0 || std::llround(*n) > 100) {
      Mensaje().MostrarError(QString::fromUtf8("Ingrese un Porcentaje Válido"), nullptr, 0);
      c.SetText("0");
      return;
    }
    // Percentages are kept whole, with halves rounded away from zero: 12.5 is stored as 13 and
    // 99.5 as 100.
    valor = long(std::llround(*n));
  }
  auto rs = d->Recordset();
  if (!rs || !HayFilaActual()) return;
  // The grid shows only description and percentage, so the key of the row to update is taken from
  // the recordset at its current position.
  const QVariant caracter = rs->Value("Id_Caracter");
  EnTransaccion([&] { PorcentajeTemporal(caracter, qlonglong(valor)); });
}

// Closes the form for this dated row once some percentage is stored. The count leaves out the
// rubro letter, so one non-zero percentage in a, b or c is enough, and it sees saved rows, not
// what is in the scratch table.
void frmCaracteristicas915::Finalizar() {
  const DondeFilas rubros = DelRubro();
  auto rs = vgo_Base->AbrirRecordset("Select Count(*) From " + rubros.tabla + " Where " + rubros.Donde(), db::dbOpenSnapshot,
                                     rubros.Clave());
  const bool hay = !rs->EOF_() && rs->Value(0).toLongLong() > 0;
  rs->Close();
  if (!hay) {
    Mensaje().MostrarError(QString::fromUtf8("Debe Seleccionar ingresar el Porcentaje de Ejecución de Alguna Característica"), nullptr, 0);
    return;
  }
  // When the form cannot be marked as loaded the window stays open and the chain does not move.
  if (!sections::EstadoFormulario("Cargada")) return;
  // The last row ends the chain; any other comes back to the rows window on
  // the row just finished (the user picks the next one).
  if (vgl_NroData >= vgl_CantData - 1) Cadena::Terminar(*this);
  else Cadena::Seguir<frmDDJJsDatas>(*this, sections::Salida::Descargar);
}

void frmCaracteristicas915::Anterior() { Cadena::Seguir<frmDDJJsDatas>(*this); }

void Registrar_frmCaracteristicas915() { RegistrarPasoCadena<frmCaracteristicas915>("frmCaracteristicas915"); }
}  // namespace kvx::sections::forms911
