// The dated rows of a building form: listing, checking, saving, deleting,
// and the start of a row's steps.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <optional>
#include <span>
#include <utility>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/accessions/Ventanas.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

namespace {

const QString kCampo = TagDato("dtaDatas", false);
const QString kCampoReq = TagDato("dtaDatas");
const QString kOpcion = TagOpcion();
const QString kSemiOculta = SinModos(TagDato("dtaDatas", false));

// The sketch's rows of a dated row: its polygons and the placements of its
// installations, by the accession they draw (cro_Formu: the form, "-" and
// the row, 903-2); and the procedure's sketch document.
DondeFilas CroquisDeLaAccesion() {
  return Lista({.tabla = "Croquis", .ambito = Ambito::Tramite, .dependientes = {"CroquisIC"}});
}
DondeFilas DocumentoDelCroquis() {
  return {.tabla = "TramitesDocumentacion", .ambito = Ambito::Tramite, .condicion = "det_Tipo='Croquis'"};
}

bool Edificada() { return vgs_Formu == "904" || vgs_Formu == "905" || vgs_Formu == "906"; }

// A surface box holds a value when its text is neither empty nor "0,00".
bool TieneSuperficie(const QWidget* w) {
  const QString t = forms::Caption(w).trimmed();
  return !t.isEmpty() && t != "0,00";
}

QVariant NumeroONulo(const QWidget* w) {
  const std::optional<double> n = NumeroTipeado(w);
  return n ? QVariant(*n) : QVariant();
}

// The antecedent's two groups of sub-options: the pre-incorporated ones in
// Frame1, the new ones in Frame3.
constexpr int kPreInc[] = {0, 1, 2, 5};
constexpr int kNuevo[] = {0, 1};

void Elegir(QRadioButton* o, bool si) {
  o->setAutoExclusive(false);
  o->setChecked(si);
  o->setAutoExclusive(true);
}

}  // namespace

// How the antecedent's part of the form stands for a choice: whether each
// group of sub-options is offered (its tags, which the next mode applies) and
// shown at once, which group's frame shows, and whether the antecedent form's
// data (fraAntece) shows. What a view leaves unset stays as it is.
struct VistaAntecedente {
  std::optional<bool> ofrecePre = std::nullopt;
  std::optional<bool> muestraPre = std::nullopt;
  std::optional<bool> ofreceNuevo = std::nullopt;
  std::optional<bool> muestraNuevo = std::nullopt;
  std::optional<bool> frame1 = std::nullopt;
  std::optional<bool> frame3 = std::nullopt;
  std::optional<bool> antecedente = std::nullopt;
};

frmDDJJ::frmDDJJ() : VentanaFilasFechadas(510) {
  setObjectName("frmDDJJ");
  using T = TipoControl;
  Declarar({
      {"dtaDatas", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraDatos", T::Frame, "", 60, 0, 7335, 2535, ""},
      // No label over the grid: it is announced by the window's caption.
      {"dbgDatas", T::DBGrid, "", 120, 240, 7095, 2215, TagGrilla(), "fraDatos"},
      {"fraDatas", T::Frame, "", 60, 2580, 7335, 3615, ""},
      {"lblData", T::Label, "Data", 120, 200, 1335, 255, "", "fraDatas"},
      {"txtData", T::Dasmor, "", 120, 460, 1335, 315, kCampoReq, "fraDatas", "frm_Data", "lblData"},
      {"lblDataRec", T::Label, "Data Reciclado", 1560, 200, 1335, 255, "", "fraDatas"},
      {"txtDataRec", T::Dasmor, "", 1560, 460, 1335, 315, kCampo, "fraDatas", "frm_DatRec", "lblDataRec"},
      {"Label1(3)", T::Label, "Superficie Cubierta", 3000, 200, 1755, 255, "", "fraDatas"},
      {"txtSuperficieCubierta", T::TelvarBox, "", 3000, 460, 1755, 315, kCampo, "fraDatas", "frm_SupCub", "Label1(3)"},
      {"Label1(0)", T::Label, "Superficie Semicubierta", 4860, 200, 2000, 255, "", "fraDatas"},
      {"txtSuperficieSemicubierta", T::TelvarBox, "", 4860, 460, 1755, 315, kCampo, "fraDatas", "frm_SupSemi", "Label1(0)"},
      {"lblDestino", T::Label, "Destino", 120, 840, 2000, 255, "", "fraDatas"},
      {"cboDestino", T::ComboBox, "", 120, 1100, 4635, 315, TagLista("dtaDatas"), "fraDatas", "Id_Destino", "lblDestino"},
      {"OpAntece(0)", T::OptionButton, "Pre-Incorporado", 120, 1500, 1700, 255, kOpcion, "fraDatas"},
      {"OpAntece(1)", T::OptionButton, "Nuevo", 1900, 1500, 1200, 255, kOpcion, "fraDatas"},
      {"Frame1", T::Frame, "", 3200, 1440, 4000, 900, "", "fraDatas"},
      {"OpPreInc(0)", T::OptionButton, "Pre-Incorporado", 60, 60, 1800, 255, kOpcion, "Frame1"},
      {"OpPreInc(1)", T::OptionButton, "Reciclado", 1900, 60, 1500, 255, kOpcion, "Frame1"},
      {"OpPreInc(2)", T::OptionButton, "Cambio del Destino del Formulario", 60, 330, 3400, 255, kOpcion, "Frame1"},
      {"OpPreInc(5)", T::OptionButton, "Disp. 69/07", 60, 600, 1500, 255, kOpcion, "Frame1"},
      {"Frame3", T::Frame, "", 3200, 1440, 4000, 900, "", "fraDatas"},
      {"OpNuevo(0)", T::OptionButton, "Nuevo", 60, 60, 1500, 255, kOpcion, "Frame3"},
      {"OpNuevo(1)", T::OptionButton, "Disp. 69/07", 1900, 60, 1500, 255, kOpcion, "Frame3"},
      {"fraAntece", T::Frame, "", 60, 2380, 7215, 1175, "", "fraDatas"},
      {"lblAntece", T::Label, "Datos del Formulario Antecedente:", 60, 40, 3000, 255, "", "fraAntece"},
      {"lblFormuAnt", T::Label, "Form. Antecedente", 60, 300, 1500, 255, "", "fraAntece"},
      {"txtFormuAnt", T::TelvarBox, "", 60, 560, 1500, 315, kCampo, "fraAntece", "frm_FormAnte", "lblFormuAnt", "", 4},
      {"lblDataAnt", T::Label, "Data", 1660, 300, 1335, 255, "", "fraAntece"},
      {"txtDataAnt", T::Dasmor, "", 1660, 560, 1335, 315, kCampoReq, "fraAntece", "frm_DataAnte", "lblDataAnt"},
      {"lblSupCubAnt", T::Label, "Superficie cubierta", 3100, 300, 1900, 255, "", "fraAntece"},
      {"txtSuperficieCubiertaAnt", T::TelvarBox, "", 3100, 560, 1755, 315, kCampo, "fraAntece", "frm_SupCubAnte",
       "lblSupCubAnt"},
      {"lblSupSemiAnt", T::Label, "Superficie semicubierta", 5050, 300, 2100, 255, "", "fraAntece"},
      {"txtSuperficieSemicubiertaAnt", T::TelvarBox, "", 5050, 560, 1755, 315, kCampo, "fraAntece", "frm_SupSemiAnte",
       "lblSupSemiAnt"},
      {"picMant", T::Image, "", 7500, 0, 1230, 6255, ""},
  });
  Declarar(BotonesFilas({7830, 240, 840, 1440, 2160, 2760, 7620, 4560, 5340}));
  SetTamanioTwips(8730, 6255);
  // The antecedent's two choices repeat the captions of their first
  // sub-options, and the sub-options' frames have none: a screen reader
  // tells each by what it is.
  Buscar("OpAntece(0)")->setAccessibleName("Antecedente Pre-Incorporado");
  Buscar("OpAntece(1)")->setAccessibleName("Antecedente Nuevo");
  Buscar("Frame1")->setAccessibleName("Tipo de Pre-Incorporado");
  Buscar("Frame3")->setAccessibleName("Tipo de Nuevo");
  // Everything that hangs from the row goes with it, its recycling marks
  // included (a row added later under the same number must not inherit them).
  const DondeFilas carac = CaracteristicasDeLaFila();
  DeclararDependientes({carac.tabla, carac.dependientes.front(), InstalacionesDeLaFila().tabla, "FormuReciclado"});
  Mostrar({.frame3 = false, .antecedente = false});
  for (const char* n : {"txtSuperficieCubierta", "txtSuperficieSemicubierta", "txtSuperficieCubiertaAnt",
                        "txtSuperficieSemicubiertaAnt"}) {
    auto* t = Ctl<TelvarBox>(n);
    t->SetTipoDatos(3);
    t->SetDecimales(2);
    t->SetMaxLength(14);
    t->SetNroMax(999999999);
    t->SetMascara("###,###,##0.#0");
  }
  auto* ant = Ctl<TelvarBox>("txtFormuAnt");
  ant->SetTipoDatos(2);
  ant->SetMaxLength(4);
  ant->SetNroMin(900);
  ant->SetNroMax(1200);
  // Only digits and backspace reach the antecedent form number.
  connect(ant, &TelvarBox::KeyPress, this, [](int& k) {
    if (k != 8 && (k < '0' || k > '9')) k = 0;
  });
  for (const char* n : {"txtDataRec", "txtDataAnt"}) Ctl<Dasmor>(n)->SetSeparador('/');
  ConectarFilas();
  for (int i : {0, 1})
    connect(Ctl<QRadioButton>("OpAntece", i), &QRadioButton::clicked, this, [this, i] { Antecedente(i); });
  for (int i : kPreInc)
    connect(Ctl<QRadioButton>("OpPreInc", i), &QRadioButton::clicked, this, [this, i] { SubOpcion(i); });
}

void frmDDJJ::AlActivar() {
  Utiles().LlenarCombo(*vgo_BaseSistema, "Select Id_Destino, des_Descr From Destinos Where des_Formu=? Order By des_Descr",
                       Buscar("cboDestino"), "des_Descr", true, "Id_Destino", true, {vgs_Formu.toLongLong()});
}

void frmDDJJ::FilasLeidas() { EtiquetasSuperficie(); }

void frmDDJJ::EtiquetasSuperficie() {
  const bool ed = Edificada();
  forms::SetCaption(Ctl<QLabel>("Label1(3)"), ed ? "Superficie Edificada" : "Superficie Cubierta");
  Buscar("txtSuperficieCubierta")->setAccessibleName(ed ? "Superficie Edificada" : "Superficie Cubierta");
  Buscar("Label1(0)")->setVisible(!ed);
  SetTag(Buscar("txtSuperficieSemicubierta"), ed ? kSemiOculta : kCampo);
}

// The surfaces' headings follow the form, so the grid is declared anew each
// time it is laid out.
void frmDDJJ::DefinoGrilla() {
  const bool ed = Edificada();
  DeclararGrilla("dbgDatas", {{"Nro", "Id_Ordinal", 400},
                              {"Data", "frm_Data", 1200},
                              {"Data Reciclado", "frm_DatRec", 1200, dbgLeft, "", false},
                              {ed ? "Superf.Edificada" : "Superf.Cubierta", "frm_SupCub", 1400},
                              {ed ? "" : "Superf.SemiCubierta", "frm_SupSemi", 1600, dbgLeft, "", !ed}});
  VentanaFilasFechadas::DefinoGrilla();
}

bool frmDDJJ::PreIncorporado() const { return Ctl<QRadioButton>("OpAntece(0)")->isChecked(); }
bool frmDDJJ::Nuevo() const { return Ctl<QRadioButton>("OpAntece(1)")->isChecked(); }

void frmDDJJ::MostrarFila() {
  if (cargandoPatron_) return;
  Mostrar({.ofrecePre = false, .ofreceNuevo = false});
  const bool sinPre = vgl_IdTipo == 7 && vgl_IdSubtra == 702;
  SetTag(Buscar("OpAntece(0)"), sinPre ? Oculto(kOpcion) : kOpcion);
  VentanaFilasFechadas::MostrarFila();
}

void frmDDJJ::SinFila() {
  Utiles().LimpiarControles(this, "fraAntece", false);
  EstablecerModo();
}

// The row's antecedent chosen as a click chooses it: the click's handling
// runs, so a shown "Pre-Incorporado" row asks for its antecedent form's
// number and date as a clicked one does (a row modified with the number
// cleared used to be stored with none, a row the import check refuses).
void frmDDJJ::FilaMostrada(db::CRecordset& rs) {
  Elegir(Ctl<QRadioButton>("OpAntece(0)"), false);
  Elegir(Ctl<QRadioButton>("OpAntece(1)"), false);
  const QString a = rs.Value("frm_Antece").toString();
  const int pre = QString("IRCD").indexOf(a);
  const int nue = QString("NP").indexOf(a);
  if (!a.isEmpty() && pre >= 0) {
    const int sub = pre == 3 ? 5 : pre;
    Elegir(Ctl<QRadioButton>("OpAntece(0)"), true);
    Antecedente(0);
    Elegir(Ctl<QRadioButton>("OpPreInc", sub), true);
    SubOpcion(sub);
  } else if (!a.isEmpty() && nue >= 0) {
    Elegir(Ctl<QRadioButton>("OpAntece(1)"), true);
    Antecedente(1);
    Elegir(Ctl<QRadioButton>("OpNuevo(0)"), false);
    Elegir(Ctl<QRadioButton>("OpNuevo", nue), true);
  } else {
    Mostrar({.antecedente = false});
  }
}

void frmDDJJ::Mostrar(const VistaAntecedente& v) {
  const auto grupo = [this](const char* arreglo, std::span<const int> indices, std::optional<bool> ofrece,
                            std::optional<bool> muestra) {
    for (int i : indices) {
      if (ofrece) SetTag(Ctl(arreglo, i), *ofrece ? kOpcion : Oculto(kOpcion));
      if (muestra) Ctl(arreglo, i)->setVisible(*muestra);
    }
  };
  grupo("OpPreInc", kPreInc, v.ofrecePre, v.muestraPre);
  grupo("OpNuevo", kNuevo, v.ofreceNuevo, v.muestraNuevo);
  using Marco = std::pair<const char*, std::optional<bool>>;
  for (const auto& [marco, ver] : {Marco{"Frame1", v.frame1}, Marco{"Frame3", v.frame3}, Marco{"fraAntece", v.antecedente}})
    if (ver) Buscar(marco)->setVisible(*ver);
}

// Choosing "Pre-Incorporado" offers its sub-options unchosen and asks for the
// antecedent form; "Nuevo" offers its own with "Nuevo" chosen.
void frmDDJJ::Antecedente(int opcion) {
  for (int i : kPreInc) Elegir(Ctl<QRadioButton>("OpPreInc", i), false);
  if (opcion == 0) {
    Mostrar({.ofrecePre = true, .muestraPre = true, .frame1 = true, .frame3 = false, .antecedente = true});
    for (const char* n : {"txtFormuAnt", "txtDataAnt"}) SetTag(Buscar(n), kCampoReq);
    for (const char* n : {"txtSuperficieCubiertaAnt", "txtSuperficieSemicubiertaAnt"}) SetTag(Buscar(n), kCampo);
  } else {
    Mostrar({.muestraPre = false, .ofreceNuevo = true, .muestraNuevo = true, .frame3 = true, .antecedente = false});
    Elegir(Ctl<QRadioButton>("OpNuevo(0)"), true);
  }
}

// "Disp. 69/07" has no antecedent form.
void frmDDJJ::SubOpcion(int indice) {
  Mostrar({.antecedente = indice != 5});
  if (indice == 5) return;
  for (const char* n : {"txtSuperficieCubiertaAnt", "txtSuperficieSemicubiertaAnt"}) SetTag(Buscar(n), kCampo);
}

int frmDDJJ::SubElegida(const QString& arreglo, std::span<const int> indices) const {
  for (int i : indices)
    if (Ctl<QRadioButton>(arreglo, i)->isChecked()) return i;
  return -1;
}

QString frmDDJJ::Codigo() const {
  if (PreIncorporado()) {
    switch (SubElegida("OpPreInc", kPreInc)) {
      case 0: return "I";
      case 1: return "R";
      case 2: return "C";
      default: return "D";
    }
  }
  if (Nuevo()) return SubElegida("OpNuevo", kNuevo) == 0 ? "N" : "P";
  return QString();
}

// "Alt" starts a new row's antecedent as "Nuevo", with nothing of the
// pre-incorporated options chosen.
void frmDDJJ::TrasAlta() {
  Utiles().LimpiarControles(this, "fraAntece", false);
  Elegir(Ctl<QRadioButton>("OpAntece(0)"), false);
  Ctl<QRadioButton>("OpAntece(1)")->setChecked(true);
  Antecedente(1);
  for (int i : {0, 1, 2}) Elegir(Ctl<QRadioButton>("OpPreInc", i), false);
  EstablecerModo();
}

std::vector<VentanaSeccion::Chequeo> frmDDJJ::Chequeos() {
  return {[this] { return ValidarDatos(); }};
}

bool frmDDJJ::ValidarDatos() {
  if (!Utiles().ValidarRequeridos(this, RegistroControles, "fraDatas", true)) return false;
  if (PreIncorporado() && !Utiles().ValidarRequeridos(this, RegistroControles, "fraAntece", true)) {
    AbrirParaCorregir();
    Buscar("txtFormuAnt")->setFocus();
    return false;
  }
  QWidget* cub = Buscar("txtSuperficieCubierta");
  QWidget* semi = Buscar("txtSuperficieSemicubierta");
  const bool haySup = TieneSuperficie(cub) || TieneSuperficie(semi);
  if (Editando()) {
    vgo_Fila.soloComplem = false;
    if (!haySup) {
      const QString q = QString::fromUtf8(
          "Debe Cargar Obligatoriamente una de las 2 Superficies\r"
          "ó Puede que Desee Cargar Instalaciones Complementarias Nuevas \r"
          "sin que estén Asociadas a la Superficie Cubierta y Semicubierta.\r\r"
          "Desea Cargar Sólo las Instalaciones Complementarias ?");
      if (Caja(q, vbYesNo | vbQuestion) != vbYes) return false;
      vgo_Fila.soloComplem = true;
      forms::SetCaption(cub, "0,00");
      forms::SetCaption(semi, "0,00");
    }
  } else {
    vgo_Fila.soloComplem = !haySup;
  }
  const bool subPre = PreIncorporado() && Ctl<QRadioButton>("OpPreInc(0)")->isChecked();
  QWidget* cubA = Buscar("txtSuperficieCubiertaAnt");
  QWidget* semiA = Buscar("txtSuperficieSemicubiertaAnt");
  if (subPre && !vgo_Fila.soloComplem && !TieneSuperficie(cubA) && !TieneSuperficie(semiA)) {
    Caja(QString::fromUtf8("Debe Cargar Obligatoriamente alguna de las Superficies del Formulario Antecedente"), vbOKOnly,
         QStringLiteral("KVX"));
    forms::SetCaption(cubA, "0,00");
    forms::SetCaption(semiA, "0,00");
    return false;
  }
  const QString falta = "Seleccione un Antecedente para el Formulario";
  if (!PreIncorporado() && !Nuevo()) {
    Mensaje().MostrarError(falta, nullptr, 0);
    return false;
  }
  if (Nuevo()) return true;
  if (SubElegida("OpPreInc", kPreInc) < 0) {
    Mensaje().MostrarError(falta, nullptr, 0);
    return false;
  }
  const bool conRec = !Ctl<Dasmor>("txtDataRec")->Text().trimmed().isEmpty();
  const bool reciclado = Ctl<QRadioButton>("OpPreInc(1)")->isChecked();
  if (reciclado && !conRec) {
    Mensaje().MostrarError("Si el Formulario es Reciclado debe Ingresar una Data de Reciclado", nullptr, 0);
    return false;
  }
  if (conRec && !reciclado) {
    Mensaje().MostrarError("Si el Formulario No es Reciclado, No debe Ingresar una Data de Reciclado", nullptr, 0);
    return false;
  }
  return true;
}

// One transaction for the whole save: the row, the installations' date and
// the characteristics a row of installations only gives up. The row is its
// declared entries with the antecedent's code; a surface left blank is
// stored as Null, not 0; the antecedent form's number as the text typed;
// without an antecedent (none chosen, or "Disp. 69/07") its entries are
// stored empty.
void frmDDJJ::Guardar() {
  const bool alta = vml_Modo == Alta;
  const QDate fecha = Ctl<Dasmor>("txtData")->Fecha();
  const QString codigo = Codigo();
  const bool conAnte = PreIncorporado() && codigo != "D";
  Columnas ajustes{{"frm_Antece", codigo},
                   {"frm_FormAnte", conAnte ? forms::Caption(Buscar("txtFormuAnt")).trimmed() : QString()}};
  for (const char* n : {"txtSuperficieCubierta", "txtSuperficieSemicubierta", "txtSuperficieCubiertaAnt",
                        "txtSuperficieSemicubiertaAnt", "txtDataAnt"}) {
    QWidget* w = Buscar(n);
    const bool delAntecedente = DentroDe(w, "fraAntece");
    if (delAntecedente && !conAnte) ajustes.emplace_back(DataField(w), QVariant());
    else if (qobject_cast<TelvarBox*>(w)) ajustes.emplace_back(DataField(w), NumeroONulo(w));
  }
  const long ordinal = EscribirDatasDeclaradas(ajustes);
  // The saved row's key, as the tables that hang from it hold it (ColumnasFila()).
  const QVariantList fila = ClaveDatas() + QVariantList{qlonglong(ordinal)};
  if (!alta && fechaAnterior_ != fecha)
    EscribirFila(InstalacionesDeLaFila().tabla, DondeClave(ColumnasFila()), {}, fila, {{"frm_Data", fecha}}, {},
                 Escritura::Actualizar);
  // A row that declares complementary installations only keeps no characteristic.
  if (vgo_Fila.soloComplem) BorrarFilas(CaracteristicasDeLaFila([fila] { return fila; }));
}

// The row's sketch polygons and the procedure's sketch document go with it.
void frmDDJJ::BorrarDeLaFila(qlonglong ordinal) {
  BorrarFilas(CroquisDeLaAccesion(), vgs_Formu + "-" + QString::number(ordinal));
  BorrarFilas(DocumentoDelCroquis());
}

// Siguiente checks the row as a modification would, and leaves it open for
// correction when refused.
bool frmDDJJ::ValidarSiguiente() {
  AbrirParaCorregir();
  bool ok = Utiles().ValidarRequeridos(this, RegistroControles, "fraDatas", true);
  if (ok && Ctl<QRadioButton>("OpPreInc(0)")->isChecked())
    ok = Utiles().ValidarRequeridos(this, RegistroControles, "fraAntece", true);
  if (ok) {
    const QString ant = forms::Caption(Buscar("txtFormuAnt")).trimmed();
    for (QChar c : ant)
      if (!c.isDigit()) {
        Caja(QString::fromUtf8("El Campo Formulario Antecedente Debe Contener Sólo Números."), vbOKOnly | vbExclamation);
        Buscar("txtFormuAnt")->setFocus();
        ok = false;
        break;
      }
  }
  if (!ok) return false;
  // Browsing again with the entries left open: a later check of Siguiente
  // that refuses the row leaves it as typed.
  vml_Modo = Consulta;
  return true;
}

void frmDDJJ::SeguirFila() {
  auto* d = Ctl<ControlDatos>("dtaDatas");
  if (!ValidarSiguiente()) return;
  vgo_Fila.subtitulo = " - Data:" + format::FechaPantalla(Ctl<Dasmor>("txtData")->Fecha());
  vgo_Fila.ordinal = long(d->Recordset()->Value("Id_Ordinal").toLongLong());
  vgo_Fila.reciclado = !Ctl<Dasmor>("txtDataRec")->Text().trimmed().isEmpty();
  if (!ValidarDatos()) return;
  if (vgs_Formu == "904") {
    auto rs = vgo_Base->AbrirRecordset("Select Sum(frm_SupCub) From " + FilasDeclaradas().tabla + " Where " + FilasDeclaradas().Donde(),
                                       db::dbOpenSnapshot, FilasDeclaradas().Clave());
    const double suma = rs->EOF_() || rs->Value(0).isNull() ? 0.0 : rs->Value(0).toDouble();
    rs->Close();
    if (suma < 100.0 - 1e-9) {
      Mensaje().MostrarError("La suma de las superficies cubiertas debe ser mayor o igual a 100 metros cuadrados.",
                             Buscar("txtSuperficieCubierta"), 0);
      ModoConsulta();
      return;
    }
  }
  const QString cub = forms::Caption(Buscar("txtSuperficieCubierta")).trimmed();
  const QString semi = forms::Caption(Buscar("txtSuperficieSemicubierta")).trimmed();
  const bool sinSup = (cub == "0,00" || cub.isEmpty()) && (semi == "0,00" || semi.isEmpty());
  // The installations step shows its conservation-state frame only on the
  // road of a row with installations only (it reads vgo_Fila.soloComplem).
  if (sinSup) {
    vgo_Fila.soloComplem = true;
    vgo_Fila.carac10.clear();
    Cadena::Seguir<frmInstComplem>(*this);
  } else {
    vgo_Fila.soloComplem = false;
    Cadena::Seguir<frmCaracteristicas>(*this);
  }
}

void frmDDJJ::Anterior() {
  Descargar<frmCaracteristicas>();
  Descargar<frmInstComplem>();
  VentanaFilasFechadas::Anterior();
}

void Registrar_frmDDJJ() { RegistrarPasoCadena<frmDDJJ>("frmDDJJ"); }
}  // namespace kvx::sections::accessions
