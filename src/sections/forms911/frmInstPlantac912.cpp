// Form 912: the fruit and forest plantations of a dated row, the last step of
// the form's chain.

#include <QAbstractButton>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Cadena.h"
#include "sections/forms911/Pasos.h"
#include "sections/forms911/Rurales.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Cadena;
using sections::Caja;
using sections::Proteger;

// Lists, adds, modifies and deletes the plantations of one dated row. The hidden dtaPlantas holds
// the rows and feeds the grid, and each move in it refills the fields below through CargarValores.
// A save depends on Validar running first: it leaves the key chosen on screen in nuevo_ and the
// stored one in actual_, which Guardar writes with and TrasGuardar uses to find the row again.
// cargando_ silences the control events that the code itself raises while loading. Finalizar marks
// the form loaded, raises the flag below and closes the window.
bool& PlantacionesFinalizadas() {
  // One flag for the whole process, handed out by reference: once Finalizar sets it, it stays true
  // until some caller writes false.
  static bool f = false;
  return f;
}

namespace {

const QString kCampo = sections::TagDato("dtaPlantas");
const QString kSup = sections::TagDato("dtaPlantas", false);
const QString kOpcion = TagOpcion();
// A plantation's key: the dated row and, within it, its four codes.
const QStringList kCodigos = {"Id_Produccion", "frm_EstCons", "Id_Planta", "Id_Variedad"};
// Order counts: the dated row's columns come first, then the codes as listed in kCodigos, and
// Validar fills nuevo_ and actual_ in that same order. Moving a code in one place alone would
// compare a variety with, say, Id_Planta.
QStringList ColumnasPlantacion() { return ColumnasDatada() + kCodigos; }

}  // namespace

// The controls are declared before anything looks them up by name. No rows are read here: Preparar
// fills the lists and RefrescarDatos opens the plantations.
frmInstPlantac912::frmInstPlantac912() {
  setObjectName("frmInstPlantac912");
  Ayuda(511);
  using T = TipoControl;
  // An option's index is its stored code minus one: OpProducc(1), Producción, stands for
  // Id_Produccion 2. The options name no column, unlike the combos and surface boxes, so
  // CargarValores and Guardar handle their two codes by hand.
  Declarar({
      {"dtaPlantas", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraCaracteristica", T::Frame, "", 60, 0, 7335, 2300, ""},
      {"lblPlantas", T::Label, "Plantaciones", 120, 120, 3000, 255, "", "fraCaracteristica"},
      {"dbgPlantas", T::DBGrid, "", 120, 380, 7095, 1860, "", "fraCaracteristica", "", "lblPlantas"},
      {"fraPlantas", T::Frame, "", 60, 2340, 7335, 2955, ""},
      {"lblTipo", T::Label, QString::fromUtf8("Tipo de Plantación"), 120, 200, 3400, 255, "", "fraPlantas"},
      {"cboTipo", T::ComboBox, "", 120, 460, 3400, 315, kCampo, "fraPlantas", "Id_Planta", "lblTipo"},
      {"lblVariedad", T::Label, "Variedad", 3700, 200, 3400, 255, "", "fraPlantas"},
      {"cboVariedad", T::ComboBox, "", 3700, 460, 3400, 315, kCampo, "fraPlantas", "Id_Variedad", "lblVariedad"},
      {"lblProd", T::Label, QString::fromUtf8("En Período de"), 120, 880, 3400, 255, "", "fraPlantas"},
      {"fraProd", T::Frame, "", 120, 1120, 3400, 840, "", "fraPlantas"},
      {"OpProducc(0)", T::OptionButton, QString::fromUtf8("Preproducción"), 60, 40, 1600, 255, kOpcion, "fraProd"},
      {"OpProducc(1)", T::OptionButton, QString::fromUtf8("Producción"), 60, 300, 1600, 255, kOpcion, "fraProd"},
      {"OpProducc(2)", T::OptionButton, QString::fromUtf8("Posproducción"), 60, 560, 1600, 255, kOpcion, "fraProd"},
      {"lblEstado", T::Label, "Estado Sanitario", 3700, 880, 3400, 255, "", "fraPlantas"},
      {"fraEstado", T::Frame, "", 3700, 1120, 3400, 840, "", "fraPlantas"},
      {"OpEstado(0)", T::OptionButton, "Bueno", 60, 40, 1000, 255, kOpcion, "fraEstado"},
      {"OpEstado(1)", T::OptionButton, "Regular", 60, 300, 1000, 255, kOpcion, "fraEstado"},
      {"OpEstado(2)", T::OptionButton, "Malo", 60, 560, 1000, 255, kOpcion, "fraEstado"},
      {"lblSuperficie", T::Label, "Superficie", 120, 2000, 3000, 255, "", "fraPlantas"},
      {"lblHa", T::Label, "Ha.", 120, 2260, 900, 255, "", "fraPlantas"},
      {"txtHa", T::TelvarBox, "", 120, 2500, 900, 315, kSup, "fraPlantas", "frm_Ha", "lblHa"},
      {"lblA", T::Label, "A", 1120, 2260, 900, 255, "", "fraPlantas"},
      {"txtA", T::TelvarBox, "", 1120, 2500, 900, 315, kSup, "fraPlantas", "frm_A", "lblA"},
      {"lblCa", T::Label, "Ca.", 2120, 2260, 900, 255, "", "fraPlantas"},
      {"txtCa", T::TelvarBox, "", 2120, 2500, 900, 315, kSup, "fraPlantas", "frm_Ca", "lblCa"},
      {"picMant", T::Image, "", 7500, 0, 1410, 5355, ""},
      {"cmdCerrar", T::CommandButton, "Finalizar", 7620, 3720, 975, 675, sections::kTagOfrecido},
      BotonAnterior(7620, 4500),
  });
  // The list's buttons before the chain's, Acep and Canc numbered 3 and 4.
  Declarar(Botones({7830, 555, 555, Botonera::Paso}, {{Boton::Alta, "Alt", 120, "Agregar"},
                                                      {Boton::Modificar, "Mod", 720, "Modificar"},
                                                      {Boton::Baja, "Baja", 1320, "Eliminar"},
                                                      {Boton::Aceptar, "Acep", 1920, "Aceptar", 3},
                                                      {Boton::Cancelar, "Canc", 2520, "Cancelar", 4}}));
  SetTamanioTwips(8910, 5355);
  SetCaption("Plantaciones Frutales y Forestales");
  SetNombres("dtaPlantas", "fraPlantas");
  // The plantation shown, found by the dated row and the four codes its row
  // of the list holds.
  DeclararFilas({.tabla = "FormuPlantaciones912",
                 .pregunta = QString::fromUtf8("Confirma Eliminar el ítem Seleccionado ?"),
                 .columnas = ColumnasPlantacion(),
                 .clave = [this] {
                   // Evaluated at each use, so it follows the row current at that moment. It takes
                   // the codes from the stored row and not from the fields, and it reads
                   // FilaActual() unchecked: there must be a current row.
                   QVariantList clave = ClaveDatada();
                   for (const QString& c : kCodigos) clave << FilaActual()->Value(c);
                   return clave;
                 }});
  Buscar("dtaPlantas")->hide();
  CajasSuperficie(*this);
  auto* d = Ctl<ControlDatos>("dtaPlantas");
  Ctl<GrillaDatos>("dbgPlantas")->SetDataSource(d);
  connect(d, &ControlDatos::Reposition, this, [this] {
    if (!cargando_) Proteger([this] { CargarValores(); });
  });
  // A type picked by the user narrows the varieties. When CargarValores sets the type, cargando_
  // stops this handler, because that method calls Variedades itself.
  connect(Ctl<ComboBox>("cboTipo"), &ComboBox::Click, this, [this] {
    if (!cargando_) Proteger([this] { Variedades(); });
  });
  DeclararGrilla("dbgPlantas", {{QString::fromUtf8("Plantación"), "Planta", 1150},
                                {"Variedad", "Variedad", 1150},
                                {"Est. Cons.", "Estado", 1000},
                                {QString::fromUtf8("en Período de"), "est_Descr", 1300},
                                {"Ha", "frm_Ha", 700},
                                {"A", "frm_A", 700},
                                {"Ca", "frm_Ca", 700}});
  ConTituloTramite();
  ConectarPaso();
}

QString frmInstPlantac912::TituloVentana() const { return "Plantaciones Frutales y Forestales - Formulario 912"; }

// The variety list starts with the varieties of all types; Variedades cuts it down once a type is
// picked or a row is shown.
void frmInstPlantac912::Preparar() {
  Utiles().LlenarCombo(*vgo_Base, "Select Id_Planta, tip_Descr From TipoPlantaciones Order By tip_Descr",
                       Buscar("cboTipo"), "tip_Descr", true, "Id_Planta", true);
  Utiles().LlenarCombo(*vgo_Base, "Select Id_Variedad, tip_Descr From TipoPlantaVariedad Order By tip_Descr",
                       Buscar("cboVariedad"), "tip_Descr", true, "Id_Variedad", true);
}

void frmInstPlantac912::Form_Load() {
  // Held through the whole base load, so that filling the combos and opening the rows does not set
  // off CargarValores or Variedades halfway.
  cargando_ = true;
  // The lists and the rows are read as one: a failure shows once and leaves
  // the buttons as designed.
  if (Proteger([this] { PasoCadena::Form_Load(); })) {
    // Mod and Baja are offered from the load on only when the row had
    // plantations (their tags' lists emptied otherwise).
    const bool ninguna = Ctl<ControlDatos>("dtaPlantas")->RecordCount() == 0;
    for (const char* b : {"cmdMant(1)", "cmdMant(2)"}) OfrecerAlta(b, ninguna);
  }
  // Reached after a failed load too, since Proteger then returns false; left true, the list and
  // the type combo would stop responding.
  cargando_ = false;
}

// The section's activation, and the plantation shown again.
void frmInstPlantac912::Form_Activate() {
  PasoCadena::Form_Activate();
  // During an add or a modification the fields hold unsaved input, which a reload would overwrite.
  if (!Editando()) Proteger([this] { CargarValores(); });
}

// The state's name is worked out in the query: 1 is Bueno, 2 is Regular and any other value is
// listed as Malo, the same fallback CargarValores applies to the options. The four parameters are
// bound in the order ClaveDatada() gives them.
void frmInstPlantac912::RefrescarDatos() {
  // Outer joins: a plantation whose codes the catalog lacks is listed too.
  Ctl<ControlDatos>("dtaPlantas")->Abrir(
      *vgo_Base,
      "Select e.est_Descr, IIf(p.frm_EstCons=1,'Bueno',IIf(p.frm_EstCons=2,'Regular','Malo')) As Estado, "
      "t.tip_Descr As Planta, v.tip_Descr As Variedad, p.* From ((" + FilasDeclaradas().tabla +
          " As p Left Join EstadosProduccion "
      "As e On p.Id_Produccion=e.Id_Produccion) Left Join TipoPlantaciones As t On p.Id_Planta=t.Id_Planta) Left Join "
      "TipoPlantaVariedad As v On p.Id_Variedad=v.Id_Variedad Where p.Cuit=? And p.Id_Tramite=? And p.Id_OrdPpal=? And "
      "p.Id_Ordinal=? Order By p.Id_Planta, p.Id_Variedad",
      db::dbOpenSnapshot, ClaveDatada());
}

void frmInstPlantac912::Variedades() {
  auto* t = Ctl<ComboBox>("cboTipo");
  // With no type chosen, -1 is bound instead of reading an item that is not there, and the
  // varieties of the type chosen before do not linger.
  const QVariant planta = t->ListIndex() >= 0 ? t->ItemData(t->ListIndex()) : QVariant(-1);
  Utiles().LlenarCombo(*vgo_Base,
                       "Select Id_Variedad, tip_Descr From TipoPlantaVariedad Where Id_Planta=? Order By tip_Descr",
                       Buscar("cboVariedad"), "tip_Descr", true, "Id_Variedad", true, {planta});
}

// The order is fixed: type, then that type's varieties, then the variety, which is searched by its
// position in the list just filled.
void frmInstPlantac912::CargarValores() {
  auto* d = Ctl<ControlDatos>("dtaPlantas");
  if (!HayFilaActual()) {
    // Past the last row only the fields of the rows are cleared: the period
    // and state options keep the choice they show.
    Utiles().LimpiarControles(this, "dtaPlantas", false);
    return;
  }
  auto rs = d->Recordset();
  auto* t = Ctl<ComboBox>("cboTipo");
  cargando_ = true;
  t->SetListIndex(Utiles().BuscarIndiceCombo(rs->Value("Id_Planta").toString(), t, true, false));
  cargando_ = false;
  Variedades();
  auto* v = Ctl<ComboBox>("cboVariedad");
  v->SetListIndex(Utiles().BuscarIndiceCombo(rs->Value("Id_Variedad").toString(), v, true, false));
  const long p = long(rs->Value("Id_Produccion").toLongLong()), e = long(rs->Value("frm_EstCons").toLongLong());
  // Codes 1 and 2 select options 0 and 1; anything else, a null read as 0 included, selects the
  // third.
  Ctl<QRadioButton>("OpProducc", p == 1 ? 0 : p == 2 ? 1 : 2)->setChecked(true);
  Ctl<QRadioButton>("OpEstado", e == 1 ? 0 : e == 2 ? 1 : 2)->setChecked(true);
  for (const char* c : {"Ha", "A", "Ca"})
    forms::SetCaption(Buscar(QString("txt") + c), rs->Value(QString("frm_") + c).toString());
}

void frmInstPlantac912::MostrarFila() {
  if (cargandoPatron_) return;
  CargarValores();
}

// Gives 0 to 2, or -1 when no option is checked, as after Accion("A"). The stored code is this
// plus one, so a -1 let through would be saved as 0.
int frmInstPlantac912::Elegida(const QString& arreglo) const {
  for (int i = 0; i < 3; ++i)
    if (Ctl<QRadioButton>(arreglo, i)->isChecked()) return i;
  return -1;
}

// While modifying, the list must stay put: Validar takes the old key from the current row, and a
// move would make Guardar update another plantation. While adding it stays enabled, and choosing a
// row copies its values into the fields.
void frmInstPlantac912::EstablecerModo() {
  PasoCadena::EstablecerModo();
  // Another plantation is chosen except while one is modified.
  Buscar("dbgPlantas")->setEnabled(vml_Modo != Modificacion);
}

void frmInstPlantac912::Accion(const QString& acc) {
  if (acc == "M" && !HayFilaActual()) return;
  PasoCadena::Accion(acc);
  // A new plantation starts with no period and no state chosen.
  if (acc == "A")
    for (const char* a : {"OpProducc", "OpEstado"})
      for (int i = 0; i < 3; ++i) {
        auto* o = Ctl<QRadioButton>(a, i);
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the change and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
      }
}

std::vector<VentanaSeccion::Chequeo> frmInstPlantac912::Chequeos() {
  // Shows the notice and returns false, so that a check can read "condition || falta(text)" and
  // speak only when the condition fails.
  auto falta = [this](const QString& texto) {
    Mensaje().MostrarError(texto, nullptr, 0);
    return false;
  };
  return {Requeridos("fraPlantas"),
          [this, falta] {
            return Elegida("OpProducc") >= 0 ||
                   falta(QString::fromUtf8("Indique si es Preproducción, Producción ó Posproducción"));
          },
          [this, falta] {
            return Elegida("OpEstado") >= 0 || falta(QString::fromUtf8("Indique si el Estado es Bueno, Regular ó Malo"));
          },
          [this, falta] {
            // One part with text is enough, and the text is tested, not its value: "0" in Ha with
            // the other two blank passes.
            return !forms::Caption(Buscar("txtHa")).trimmed().isEmpty() ||
                   !forms::Caption(Buscar("txtA")).trimmed().isEmpty() ||
                   !forms::Caption(Buscar("txtCa")).trimmed().isEmpty() || falta("Ingrese una superficie");
          }};
}

// The plantation's key is unique in the dated row: a new one, or one whose
// key is changed, may not take another's.
bool frmInstPlantac912::Validar() {
  const int e = Elegida("OpEstado"), p = Elegida("OpProducc");
  auto* t = Ctl<ComboBox>("cboTipo");
  auto* v = Ctl<ComboBox>("cboVariedad");
  // Producción (index 1) and Bueno (index 0) with type 4 and variety 9 give {2, 1, 4, 9}. Both
  // combos must have a choice by now, as their current item is read without a test.
  nuevo_ = {qlonglong(p + 1), qlonglong(e + 1), t->ItemData(t->ListIndex()).toLongLong(),
            v->ItemData(v->ListIndex()).toLongLong()};
  // Emptied first so that an add never carries the key of an earlier modification.
  actual_.clear();
  auto* d = Ctl<ControlDatos>("dtaPlantas");
  if (vml_Modo == Modificacion && HayFilaActual()) {
    auto rs = d->Recordset();
    actual_ = {rs->Value("Id_Produccion").toLongLong(), rs->Value("frm_EstCons").toLongLong(),
               rs->Value("Id_Planta").toLongLong(), rs->Value("Id_Variedad").toLongLong()};
  }
  const DondeFilas& f = FilasDeclaradas();
  auto rs = vgo_Base->AbrirRecordset("Select Count(*) From " + f.tabla + " Where " + DondeClave(f.Columnas()),
                                     db::dbOpenSnapshot, ClaveDatada() + nuevo_);
  const bool existe = rs->Value(0).toLongLong() > 0;
  rs->Close();
  // A modification that keeps its key finds itself in the count: with {2, 1, 4, 9} stored and only
  // the hectares changed, existe is true but actual_ equals nuevo_, and it passes. Changing the
  // state to reach an existing {2, 2, 4, 9} is refused.
  if (existe && (vml_Modo == Alta || actual_ != nuevo_)) {
    Mensaje().MostrarError("Datos Duplicados", nullptr, 0);
    return false;
  }
  return true;
}

// The declared columns (type, variety, the surface's parts) with the period
// and state chosen; a modified plantation is found by its key as stored.
void frmInstPlantac912::Guardar() {
  const Columnas c = ColumnasDeclaradas({{"Id_Produccion", nuevo_[0]}, {"frm_EstCons", nuevo_[1]}});
  const DondeFilas& f = FilasDeclaradas();
  // An insert is keyed by the dated row alone, its four codes travelling in c. An update is
  // located by actual_ while c carries the new codes, which is how a key can change.
  if (vml_Modo == Alta) EscribirFila(Escritura::Insertar, f.tabla, ColumnasDatada(), ClaveDatada(), c);
  else EscribirFila(Escritura::Actualizar, f.tabla, f.Columnas(), ClaveDatada() + actual_, c);
}

// Back on the plantation saved.
void frmInstPlantac912::TrasGuardar() {
  // The rows are ordered by type and variety, so a saved plantation may have changed place; it is
  // looked for by its four codes, not by its former position.
  Consultar();
  auto* d = Ctl<ControlDatos>("dtaPlantas");
  auto rs = d->Recordset();
  for (long i = 0; rs && i < d->RecordCount(); ++i) {
    rs->SetAbsolutePosition(i);
    if (rs->Value("Id_Produccion") == nuevo_[0] && rs->Value("frm_EstCons") == nuevo_[1] &&
        rs->Value("Id_Planta") == nuevo_[2] && rs->Value("Id_Variedad") == nuevo_[3]) {
      d->SetAbsolutePosition(i);
      break;
    }
  }
  CargarValores();
}

// "Elim" deletes the plantation shown (nothing without one).
void frmInstPlantac912::Eliminar() {
  if (HayFilaActual()) EliminarDeclarado();
}

void frmInstPlantac912::Finalizar() {
  // If the state is not recorded, the window stays open and the flag is untouched. The flag goes
  // up before Unload, so whatever runs on closing already sees it.
  if (!sections::EstadoFormulario("Cargada")) return;
  PlantacionesFinalizadas() = true;
  Unload();
}

// Leaves PlantacionesFinalizadas() as it was; a caller can tell going back from finishing only if
// it cleared the flag beforehand.
void frmInstPlantac912::Anterior() { Unload(); }

void Registrar_frmInstPlantac912() { RegistrarPasoCadena<frmInstPlantac912>("frmInstPlantac912"); }
}  // namespace kvx::sections::forms911
