// Form 918: the buildings of a parcel with their registration criterion.

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/accessions/Ventanas.h"
#include "common/Textos.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

namespace {
// Edits the buildings of a parcel: a grid lists the rows and a frame below it holds the fields of
// one. A single declaration tells the base window which table, grid and frame to work on, and the
// constructor then creates the controls and binds the grid to its data control. The two lists get
// their entries in Preparar, Mostrada carries a record into the lists and option buttons, and
// Ajustes turns these back into column values. The criterion travels as one letter of "NIR", whose
// position is also the index of its option button.
const QString kReqDta = TagDato("dtaAcce");
const QString kReqLista = TagCampo({.defecto = "-1"});
}  // namespace

namespace {
// Shared by the constructor and LasFilas, so the window and its row set rest on the same table and
// scope.
const DeclFormulario k918{.nombre = "frmFormulario918",
                          .ayuda = -1,
                          .tabla = "Formulario918",
                          .porParcela = true,
                          .grilla = "dbgAcce",
                          .marco = "fra918",
                          .pregunta = kvx::textos::ConfirmaEliminarLaLineaSeleccionada,
                          .filaAlCancelar = false,
                          .ordenAlActivar = "for_Formu",
                          .avisoSuperficie = "Ingrese una Superficie Válida"};
}

DondeFilas frmFormulario918::LasFilas() { return FilasDe(k918); }

frmFormulario918::frmFormulario918()
    : VentanaFormulario(k918, {{"Data", "for_Data", 915},
                               {"Superficie Total", "for_Superficie", 1260},
                               {"Tipo Edificio", "for_Tipo", 1095},
                               {"Destino Edificio", "for_Formu", 1700},
                               {"Empadronamiento", "for_Empadro", 1700}}) {
  using T = TipoControl;
  // Positions are in twips. A control that names fra918 as its container is placed relative to
  // that frame: txtData at top 960 would otherwise land on the grid, which runs from 120 to 3375.
  // The option buttons name no column, which is why Mostrada and Ajustes handle for_Empadro by
  // hand.
  Declarar({
      {"dtaAcce", T::Data, "", 7320, 120, 1215, 345, ""},
      {"dbgAcce", T::DBGrid, "", 120, 120, 7095, 3255, ""},
      {"fra918", T::Frame, "", 120, 3360, 7095, 1575, ""},
      {"Label2", T::Label, "Criterio de empadronamiento:", 120, 240, 2800, 255, "", "fra918"},
      {"opCriterio(0)", T::OptionButton, "Nuevo", 3000, 240, 900, 255, TagOpcion(),
       "fra918"},
      {"opCriterio(1)", T::OptionButton, "Incorporado", 3960, 240, 1400, 255, "", "fra918"},
      {"opCriterio(2)", T::OptionButton, "Reciclado", 5400, 240, 1300, 255, "", "fra918"},
      {"lblData", T::Label, "Data", 75, 700, 1335, 255, "", "fra918"},
      {"txtData", T::Dasmor, "", 75, 960, 1335, 375, kReqDta, "fra918", "for_Data", "lblData"},
      {"lblSuperficie", T::Label, "Superficie Total", 1520, 700, 1695, 255, "", "fra918"},
      {"txtSuperficie", T::TelvarBox, "", 1520, 960, 1495, 285, kReqDta, "fra918", "for_Superficie", "lblSuperficie"},
      {"lblTipoSup", T::Label, "Tipo de Edificio", 3120, 700, 1935, 255, "", "fra918"},
      {"cboTipoSup", T::ComboBox, "", 3120, 960, 1935, 315, kReqLista, "fra918", "for_Tipo", "lblTipoSup"},
      {"lblAccesion", T::Label, "Destino del Edificio", 5160, 700, 1815, 255, "", "fra918"},
      {"cboAccesion", T::ComboBox, "", 5160, 960, 1815, 315, kReqLista, "fra918", "for_Formu", "lblAccesion"},
      {"picMant", T::Image, "", 7320, 0, 1230, 4920, ""},
  });
  Declarar(BotonesFormulario());
  SetTamanioTwips(8550, 4995);
  SetCaption("Datos del Formulario 918");
  SetNombres("dtaAcce", "fra918");
  // Lookups by name work only after the Declarar calls above. The data control is hidden but still
  // feeds the grid.
  Buscar("dtaAcce")->hide();
  // Hidden, yet still needed: a row stored with "I" or "R" ticks one of these, and Criterio reads
  // it back, so saving the row keeps its letter.
  Buscar("opCriterio(1)")->hide();
  Buscar("opCriterio(2)")->hide();
  Buscar("Label2")->setStyleSheet("font-weight: bold;");
  Ctl<Dasmor>("txtData")->SetSeparador('/');
  auto* s = Ctl<TelvarBox>("txtSuperficie");
  s->SetTipoDatos(3);
  s->SetDecimales(2);
  s->SetNroMax(999999);
  s->SetMascara("##0.#0");
  // The grid's caption bar, inside its designed size, holds its caption whole.
  Ctl<GrillaDatos>("dbgAcce")->SetCaption("Accesiones");
  Ctl<GrillaDatos>("dbgAcce")->SetDataSource(Ctl<ControlDatos>("dtaAcce"));
  // The box is held by a guarded pointer: focus moves while the window's
  // controls are being destroyed, when the window can no longer look them up.
  QPointer<QLineEdit> superficie = Ctl<QLineEdit>("txtSuperficie");
  // Passing this as context ends the connection with the window. Selecting the whole text on focus
  // lets typing replace the old figure.
  connect(qApp, &QApplication::focusChanged, this, [superficie](QWidget*, QWidget* ahora) {
    if (superficie && ahora == superficie) superficie->selectAll();
  });
}

// Both lists are cleared before filling, so a repeated call doesn't duplicate entries. Their texts
// are the very values Ajustes stores.
void frmFormulario918::Preparar() {
  vgb_Cancelo = false;
  auto* a = Ctl<ComboBox>("cboAccesion");
  a->Clear();
  for (const char* f : {"903", "904", "905", "906"}) a->AddItem(f);
  auto* t = Ctl<ComboBox>("cboTipoSup");
  t->Clear();
  for (const char* f : {"A", "B", "C", "D", "E"}) t->AddItem(f);
}

// A stored value that is not among the entries gives index -1 from findText, so no entry is chosen
// for it.
void frmFormulario918::Mostrada(db::CRecordset& rs) {
  auto* a = Ctl<ComboBox>("cboAccesion");
  if (a->ListCount() > 0) a->SetListIndex(a->findText(rs.Value("for_Formu").toString()));
  auto* t = Ctl<ComboBox>("cboTipoSup");
  if (t->ListCount() > 0) t->SetListIndex(t->findText(rs.Value("for_Tipo").toString()));
  // "I" gives 1 and so button 1. The empty test below matters because indexOf finds an empty
  // string at 0, which would tick "Nuevo" for a row without a criterion.
  const int i = QString("NIR").indexOf(rs.Value("for_Empadro").toString());
  if (!rs.Value("for_Empadro").toString().isEmpty() && i >= 0) Ctl<QRadioButton>("opCriterio", i)->setChecked(true);
}

// A new row starts as "Nuevo", index 0, stored as "N".
void frmFormulario918::TrasAlta() { Ctl<QRadioButton>("opCriterio(0)")->setChecked(true); }

// Gives the index of the ticked button, hidden ones included, or -1 when none is ticked.
int frmFormulario918::Criterio() const {
  int criterio = -1;
  for (int i = 0; i < 3; ++i)
    if (Ctl<QRadioButton>("opCriterio", i)->isChecked()) criterio = i;
  return criterio;
}

// The last check keeps a criterion of -1, which has no letter in "NIR", from reaching Ajustes.
std::vector<VentanaSeccion::Chequeo> frmFormulario918::Chequeos() {
  return {Requeridos("fra918"), SuperficiePositiva(), [this] {
            if (Criterio() >= 0) return true;
            Mensaje().MostrarError("Seleccione un Criterio de empadronamiento", nullptr, 0);
            return false;
          }};
}

QString frmFormulario918::Accesion() const { return Ctl<ComboBox>("cboAccesion")->Text(); }

// Button 2 gives mid(2, 1), that is "R". The letters must keep the same order here, in Mostrada
// and in the button indexes, or stored rows would change criterion.
Columnas frmFormulario918::Ajustes() const {
  return {{"for_Tipo", Ctl<ComboBox>("cboTipoSup")->Text()},
          {"for_Formu", Accesion()},
          {"for_Empadro", QString("NIR").mid(Criterio(), 1)}};
}

void Registrar_frmFormulario918() {
  RegistrarSeccion<frmFormulario918>("frmFormulario918");
}

}  // namespace kvx::sections::accessions
