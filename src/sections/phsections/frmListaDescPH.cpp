// The description of a horizontal-property unit by its approved plan: plan
// partido, number, year and date, unit kind and number, construction state,
// polygons and surfaces with their total; one DescripcionPH row per parcel
// (node dinm). It also opens the procedure's unit sheets.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/phsections/Superficies.h"
#include "sections/phsections/ComunPH.h"
#include "common/Textos.h"

namespace kvx::sections::phsections {

namespace {

// The constructor declares the controls and ties most of them to fields. What the declaration does
// not bind (the partido, the unit kind and the construction state) is carried by hand: MostrarFila
// reads the kind and the state from the row, Form_Activate fills the partido, and Guardar adds all
// three to the declared columns. Whether the polygon panel is hidden is shared state too:
// AplicarMarcasUnidad sets it, and Chequeos and Guardar read it.
class frmListaDescPH : public VentanaUnaFila {
 public:
  frmListaDescPH();
  // The parcel's description.
  static DondeFilas LasFilas() {
    return Dinamica(FilaDeLaParcela("DescripcionPH", "Confirma Eliminar la Información de la Descripción ?"));
  }
  // The procedure's unit sheets, which its buttons open and tell as loaded or
  // empty; the description is filled when both hold rows.
  static DondeFilas Planilla(bool funcionales) {
    return {.tabla = funcionales ? "PlanillaUF" : "PlanillaUC", .ambito = Ambito::Tramite};
  }
  static Marca LaMarca() { return {{Planilla(true).Marcada(), Planilla(false).Marcada()}}; }

  // The polygon text rule: "00-01;00-02" and "A" pass, "00-01;00-02;" and
  // "00-01;0-2" fail, an empty text fails. No message.
  static bool PoligonosValidos(const QString& texto);

 protected:
  void Form_Activate() override;
  void Form_KeyPress(int& keyAscii) override;
  void MostrarFila() override;
  void EstablecerModo() override;
  std::vector<Chequeo> Chequeos() override;
  void TrasGuardar() override;
  void Guardar() override;
  void Eliminar() override;

 private:
  QRadioButton* Unidad(int i) const;
  QRadioButton* Estado(int i) const;
  bool PanelPoligonos() const;
  void SeleccionarUnidad(int i);
  void OpUnidad_Click(int i);
  void AplicarMarcasUnidad();
  void HabilitarPlanillas();
  void AbrirPlanilla(const QString& ventana);
  bool ValidarPoligonos();
};

}  // namespace

using namespace kvx::forms;

void Registrar_frmListaDescPH() { RegistrarSeccion<frmListaDescPH>("frmListaDescPH"); }

namespace {

// The option buttons name no field, so a new option needs its own code in both MostrarFila and
// Guardar.
const QString kOpcion = TagCampo({.requerido = std::nullopt, .defecto = std::nullopt});
const char* const kNumeroUnidad = "Número de Unidad:";
const char* const kLetraUnidad = "Letra de Unidad:";
// Runs parallel to kSuperficies: the constructor pairs both by index, so index 2 ties txtSupDescu
// to des_SupDes. Reordering one list alone would store surfaces in the wrong columns.
const char* const kCamposSup[] = {"des_SupCub", "des_SupSem", "des_SupDes", "des_Balcon", "des_SuperP"};

// Qt does not let the checked button of an auto-exclusive group be unchecked directly, so the
// exclusivity is lifted for the change and put back afterwards.
void Desmarcar(QRadioButton* o) {
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
}

}  // namespace

frmListaDescPH::frmListaDescPH() : VentanaUnaFila(LasFilas()) {
  setObjectName("frmListaDescPH");
  DeclararTambien(Planilla(true));
  DeclararTambien(Planilla(false));
  using T = TipoControl;
  const QString kDato = TagDato("dtaDesc");
  std::vector<DeclControl> d{
      {"dtaDesc", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraDescr", T::Frame, "Designación Según Plano", 120, 60, 8520, 7080, ""},
      {"fraPH", T::Frame, "", 120, 240, 900, 315, "", "fraDescr"},
      {"optPH", T::OptionButton, "PH", 0, 0, 800, 315, "", "fraPH"},
      {"lblPdo", T::Label, "Partido", 120, 600, 800, 255, "", "fraDescr"},
      {"txtPdo", T::TelvarBox, "", 120, 860, 800, 315, TagCampo({.habilitado = kModosNinguno, .defecto = std::nullopt}), "fraDescr", "", "lblPdo",
       "", 3},
      {"lblNro", T::Label, "Número", 1080, 600, 1100, 255, "", "fraDescr"},
      {"txtNro", T::TelvarBox, "", 1080, 860, 1100, 315, kDato, "fraDescr", "des_Numero", "lblNro", "", 6},
      {"lblAnio", T::Label, "Año", 2340, 600, 800, 255, "", "fraDescr"},
      {"txtAnio", T::TelvarBox, "", 2340, 860, 800, 315, kDato, "fraDescr", "des_Anio", "lblAnio", "", 4},
      {"lblFecha", T::Label, "Aprobado el", 3300, 600, 1400, 255, "", "fraDescr"},
      {"txtFecha", T::Dasmor, "", 3300, 860, 1300, 315, kDato, "fraDescr", "des_Aprob", "lblFecha"},
      {"OpUnidad(0)", T::OptionButton, "Unidad Funcional", 120, 1340, 2200, 315, kOpcion, "fraDescr"},
      {"OpUnidad(1)", T::OptionButton, "Unidad Complementaria", 2400, 1340, 2800, 315, kOpcion, "fraDescr"},
      {"lblUnidad", T::Label, kNumeroUnidad, 120, 1760, 1800, 255, "", "fraDescr"},
      {"txtNroUnidad", T::TextBox, "", 1980, 1720, 1000, 315, kDato, "fraDescr", "des_NroUnidad", "lblUnidad", "", 5},
      {"fraEstado", T::Frame, "Estado de Construcción de la Unidad", 120, 2160, 8280, 700, "", "fraDescr"},
      {"OpEstado(0)", T::OptionButton, "A Construir", 120, 300, 2000, 315, kOpcion, "fraEstado"},
      {"OpEstado(1)", T::OptionButton, "En Construcción", 2300, 300, 2200, 315, kOpcion, "fraEstado"},
      {"OpEstado(2)", T::OptionButton, "Construído", 4700, 300, 2000, 315, kOpcion, "fraEstado"},
      {"fraPoli", T::Frame, "", 120, 2960, 8280, 2900, "", "fraDescr"},
      {"lblPoligono", T::Label, kvx::textos::PoligonosQueLaIntegran, 0, 0, 3000, 255, "", "fraPoli"},
      {"txtPoligono", T::TelvarBox, "", 0, 260, 8220, 315, kDato, "fraPoli", "des_Poligonos", "lblPoligono", "", 100},
      {"lblAyuda", T::Label, "(Separar los distintos polígonos con punto y coma (;). Por ej.: 00-01;00-02;....)", 0, 620,
       8220, 420, "", "fraPoli"},
      {"fraSuperficies", T::Frame, "Superficies", 0, 1120, 8280, 1100, "", "fraPoli"},
  };
  const char* const rotulos[] = {"Cubierta", "Semicubierta", "Descubierta", "Balcón", "Superpuestas"};
  // Columns stand 1300 twips apart: the box of index 2 starts at 120 + 2 * 1300 = 2720, and a
  // sixth column would start at 6620, where the total is placed below.
  for (int i = 0; i < 5; ++i) {
    const QString lbl = QString("lblSup%1").arg(i);
    d.push_back({lbl, T::Label, rotulos[i], 120 + i * 1300, 300, 1250, 255, "", "fraSuperficies"});
    d.push_back({kSuperficies[i], T::TelvarBox, "", 120 + i * 1300, 560, 1200, 315, kDato, "fraSuperficies",
                 kCamposSup[i], lbl, "", i == 0 ? 0 : 9});
  }
  d.push_back({"lblSupTotal", T::Label, "Superficie Total", 6620, 300, 1600, 255, "", "fraSuperficies"});
  d.push_back({"txtSupTotal", T::TelvarBox, "", 6620, 560, 1300, 315,
               TagFijo("dtaDesc"), "fraSuperficies", "des_SupTot", "lblSupTotal",
               "", 9});
  // The sheet buttons stay below the polygon panel, so they are reachable
  // whether the panel shows or not.
  d.push_back({"cmdUF", T::CommandButton, kvx::textos::PlanillaDeUnidadesFuncionales, 120, 5960, 5200, 420, "", "fraDescr"});
  d.push_back({"cmdUC", T::CommandButton, kvx::textos::PlanillaDeUnidadesComplementarias, 120, 6460, 5200, 420, "", "fraDescr"});
  d.push_back({"picMant", T::Image, "", 8700, 0, 1440, 7200, ""});
  Declarar(d + BotonesUnaFila(8820, 6480));
  SetTamanioTwips(10260, 7260);
  SetNombres("dtaDesc", "fraDescr");
  Buscar("dtaDesc")->hide();
  // The selector names the frame itself, so only these two lose their border; without the #name
  // the rule would also reach fraSuperficies, a group box inside fraPoli.
  for (const char* borde : {"fraPH", "fraPoli"})
    Buscar(borde)->setStyleSheet(QString("QGroupBox#%1 { border: 0; }").arg(borde));
  auto* ph = Ctl<QRadioButton>("optPH");
  ph->setChecked(true);
  ph->setEnabled(false);
  Ctl<QLabel>("lblAyuda")->setWordWrap(true);

  // Returns the box so that a call can go on with a setting of its own, as the year does with its
  // lower limit: it takes 1800 to 2050, the other two set only an upper limit.
  auto numero = [this](const char* n, int largo, double maximo, const char* mascara) {
    auto* t = Ctl<TelvarBox>(n);
    t->SetTipoDatos(2);
    t->SetMaxLength(largo);
    t->SetNroMax(maximo);
    t->SetMascara(mascara);
    return t;
  };
  numero("txtPdo", 3, 999, "###");
  numero("txtNro", 6, 999999, "######");
  numero("txtAnio", 4, 2050, "####")->SetNroMin(1800);
  Ctl<Dasmor>("txtFecha")->SetSeparador('/');
  FiltroApostrofe::En({Ctl<TelvarBox>("txtPoligono")}, FiltroApostrofe::SoloTeclado);
  // Must come after Declarar, since it looks the six surface boxes up by name.
  PrepararSuperficies(*this);
  // Qt emits clicked for the user's action but not for setChecked, so SeleccionarUnidad can mark a
  // kind from the row or from the procedure without running OpUnidad_Click, which would clear the
  // unit number.
  for (int i = 0; i < 2; ++i) connect(Unidad(i), &QRadioButton::clicked, this, [this, i] { OpUnidad_Click(i); });
  connect(Ctl<QPushButton>("cmdUF"), &QPushButton::clicked, this, [this] { AbrirPlanilla("frmPlanillaUF"); });
  connect(Ctl<QPushButton>("cmdUC"), &QPushButton::clicked, this, [this] { AbrirPlanilla("frmPlanillaUC"); });
}

QRadioButton* frmListaDescPH::Unidad(int i) const { return Ctl<QRadioButton>("OpUnidad", i); }
QRadioButton* frmListaDescPH::Estado(int i) const { return Ctl<QRadioButton>("OpEstado", i); }
// Asks for the panel's own hidden flag instead of isVisible(), which would also be false while the
// window around it is not on screen; the checks and the saving would then leave the polygons out.
bool frmListaDescPH::PanelPoligonos() const { return !Buscar("fraPoli")->isHidden(); }

// ---- activation and the unit kind -----------------------------------------------

void frmListaDescPH::Form_Activate() {
  // The partido box is bound to no column, so it is filled from the global at each activation;
  // Guardar reads it back from the box.
  Ctl<TelvarBox>("txtPdo")->SetText(QString::number(vgl_Partido));
  AplicarMarcasUnidad();
  VentanaUnaFila::Form_Activate();
  // Outside editing, the sheet buttons are enabled or disabled by the mode; during editing,
  // EstablecerModo runs again and so looks up afresh whether each sheet holds rows.
  if (!Editando()) HabilitarPlanillas();
  else EstablecerModo();
}

void frmListaDescPH::AplicarMarcasUnidad() {
  // The parcel identification sets the unit-kind marks only for a class 3,
  // type 2 procedure and clears them nowhere else: any other procedure would
  // see the marks of the last such one, so there they count as clear.
  if (vgl_IdTipo != 3 || vgl_IdSubtra != 2) return;
  // The first mark that is set wins. A functional or complementary unit fixes its kind, disables
  // the other option and shows the panel; a joined one only hides the panel, which also takes
  // polygons and surfaces out of the checks and the saving. With no mark set, everything stays as
  // it was.
  if (vgb_EsUF) {
    Unidad(0)->setEnabled(true);
    Unidad(1)->setEnabled(false);
    SeleccionarUnidad(0);
    Buscar("fraPoli")->setVisible(true);
  } else if (vgb_EsUC) {
    Unidad(0)->setEnabled(false);
    Unidad(1)->setEnabled(true);
    SeleccionarUnidad(1);
    Buscar("fraPoli")->setVisible(true);
  } else if (vgb_UCReunida) {
    Buscar("fraPoli")->setVisible(false);
  }
}

// Takes 0 for functional and 1 for complementary, so 1 - i is the other option. The caption and
// the accessible name change together, to keep the screen reader in step with the label.
void frmListaDescPH::SeleccionarUnidad(int i) {
  Desmarcar(Unidad(1 - i));
  Unidad(i)->setChecked(true);
  auto* lbl = Ctl<QLabel>("lblUnidad");
  lbl->setText(i == 0 ? kNumeroUnidad : kLetraUnidad);
  Buscar("txtNroUnidad")->setAccessibleName(lbl->text());
}

void frmListaDescPH::OpUnidad_Click(int i) {
  SeleccionarUnidad(i);
  auto* nro = Buscar("txtNroUnidad");
  // A functional unit takes digits and a complementary one takes letters, so the old text does not
  // carry over to the other kind. In Consulta the text stays, as it belongs to the row shown.
  // Clicking the kind already chosen clears the box too.
  if (vml_Modo != Consulta) Ctl<QLineEdit>("txtNroUnidad")->clear();
  if (nro->isVisible() && nro->isEnabled()) nro->setFocus();
}

void frmListaDescPH::Form_KeyPress(int& k) {
  QWidget* foco = QApplication::focusWidget();
  // Control keys (backspace, delete) always pass.
  if (foco == Buscar("txtNroUnidad") && k >= 32 && k != 127) {
    const bool digito = k >= '0' && k <= '9';
    // A key set to 0 is dropped. With the functional option checked, '7' passes and 'B' is
    // dropped; otherwise 'B' passes and '7' is dropped. Only digits are told apart, so signs and
    // spaces count as letters here.
    if (Unidad(0)->isChecked() ? !digito : digito) k = 0;
  }
}

// ---- rows and modes -----------------------------------------------------------------

void frmListaDescPH::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = FilaParaMostrar();
  if (!rs) {
    Utiles().LimpiarControles(this, "fraDescr", false);
    Utiles().LimpiarControles(this, "fraEstado", false);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDesc", rs, QString(), false);
  const QVariant uf = rs->Value("des_UnFun");
  // A null des_UnFun is shown as a complementary unit, the same as false.
  SeleccionarUnidad(!uf.isNull() && uf.toBool() ? 0 : 1);
  EstablecerModo();
  const QVariant e = rs->Value("Id_Estado");
  const long estado = e.isNull() ? 0 : long(e.toLongLong());
  // The stored state runs against the order of the options: 3 checks "A Construir" (index 0), 2
  // checks index 1 and 1 checks "Construído" (index 2). A null becomes 0, which, like a value
  // outside 1 to 3, checks nothing. Guardar holds the inverse mapping, so change both together.
  if (estado >= 1 && estado <= 3) Estado(3 - estado)->setChecked(true);
}

void frmListaDescPH::EstablecerModo() {
  VentanaUnaFila::EstablecerModo();
  auto planilla = [this](const char* boton, const char* texto, const DondeFilas& filas) {
    // Starts as false, so a lookup that does not get to set it leaves the caption at "(Vacío)".
    bool hay = false;
    Proteger([&] { hay = Utiles().ExisteRegistro(*vgo_Base, filas.tabla, filas.Donde(), filas.Clave()); });
    // The declaration named the button by its first caption: the name a
    // screen reader announces follows the caption.
    auto* b = Ctl<QPushButton>(boton);
    b->setText(QString(texto) + " " + (hay ? "(Cargado)" : "(Vacío)"));
    b->setAccessibleName(b->text());
  };
  planilla("cmdUF", kvx::textos::PlanillaDeUnidadesFuncionales, Planilla(true));
  planilla("cmdUC", kvx::textos::PlanillaDeUnidadesComplementarias, Planilla(false));
}

// Reads vml_Modo as it stands, so callers run it after the step that may change the mode:
// activation, saving or deleting.
void frmListaDescPH::HabilitarPlanillas() {
  const bool si = vml_Modo != ConsultaVacia;
  Buscar("cmdUF")->setEnabled(si);
  Buscar("cmdUC")->setEnabled(si);
}

void frmListaDescPH::AbrirPlanilla(const QString& ventana) {
  // The sheet is found by its window name at the moment of the click; if no opener comes back for
  // that name, the user gets a notice instead.
  if (declaration::Abridor abrir = declaration::AbridorSeccion(ventana)) abrir();
  else Mensaje().MostrarMensaje(kvx::textos::FuncionNoImplementadaAun, nullptr, 0);
}

// ---- surfaces and polygons --------------------------------------------------------

bool frmListaDescPH::PoligonosValidos(const QString& texto) {
  // Outer spaces are trimmed before the lengths are measured, so they do not count towards the
  // five characters of a polygon.
  const QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  qsizetype inicio = 0;
  for (qsizetype p = t.indexOf(u';', inicio); p >= 0; p = t.indexOf(u';', inicio)) {
    // Five characters must exist from each polygon's start.
    if (t.size() < inicio + 5) return false;
    inicio = p + 1;
  }
  // After the loop, inicio is where the last polygon begins. It stays 0 without a semicolon, and
  // then any length passes. "00-01;0-2" ends with 9 - 6 = 3 and "00-01;00-02;" with 12 - 12 = 0,
  // so both fail; "00-01;00-02" leaves 11 - 6 = 5 and passes.
  return inicio == 0 || t.size() - inicio == 5;
}

bool frmListaDescPH::ValidarPoligonos() {
  auto* t = Ctl<TelvarBox>("txtPoligono");
  // An empty text is refused here without a message; the error below is for a text that is present
  // but badly formed.
  if (t->Text().trimmed().isEmpty()) return false;
  if (PoligonosValidos(t->Text())) return true;
  Mensaje().MostrarError("Error en los Polígonos que integran el inmueble", t, 0);
  return false;
}

// ---- buttons --------------------------------------------------------------------

std::vector<VentanaSeccion::Chequeo> frmListaDescPH::Chequeos() {
  // A state must be chosen (no notice: the marks show it); the polygons and
  // surfaces only while their panel is shown.
  const Chequeo superficies = Requeridos("fraSuperficies");
  return {Requeridos("fraDescr"),
          [this] { return Estado(0)->isChecked() || Estado(1)->isChecked() || Estado(2)->isChecked(); },
          [this, superficies] { return !PanelPoligonos() || (ValidarPoligonos() && superficies()); }};
}

void frmListaDescPH::TrasGuardar() {
  VentanaUnaFila::TrasGuardar();
  HabilitarPlanillas();
}

void frmListaDescPH::Guardar() {
  // Inverse of the mapping in MostrarFila: option 0 is stored as 3, option 1 as 2 and option 2 as
  // 1. The last value also covers no option being checked, which is why Chequeos demands one.
  const long estado = Estado(0)->isChecked() ? 3 : Estado(1)->isChecked() ? 2 : 1;
  const QDate fecha = Ctl<Dasmor>("txtFecha")->Fecha();
  // Thrown before any column is gathered, so an invalid date leaves the row untouched.
  if (!fecha.isValid()) throw Rechazo(QString(kvx::textos::LaFechaIngresadaNoEsValida));
  // The declared columns, with the partido (shown, not bound), the date as
  // checked, the unit kind and the state the options hold.
  Columnas c = ColumnasDeclaradas({{"des_Pdo", Entero(Buscar("txtPdo"))},
                                   {"des_Aprob", fecha},
                                   {"des_UnFun", Unidad(0)->isChecked()},
                                   {"Id_Estado", qlonglong(estado)}});
  // A joined complementary unit has no polygon panel: its polygon and surface
  // columns are left as they are.
  if (!PanelPoligonos())
    for (QWidget* w : Buscar("fraPoli")->findChildren<QWidget*>()) Quitar(c, DataField(w));
  EscribirFila(c);
}

void frmListaDescPH::Eliminar() {
  // The unit sheets are not touched.
  BorrarFila();
  HabilitarPlanillas();
}

}  // namespace kvx::sections::phsections
