// Form 908: how much of each declared accession applies to each unit.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/accessions/Ventanas.h"
#include "common/Textos.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

namespace {
const QString kReq = TagCampo({.defecto = "-1"});
const QString kReqDta = TagDato("dtaCroquis");
// The procedure's dated rows: the accessions offered and their declared surfaces.
DondeFilas DatasDelTramite() { return {.tabla = "FormuDatas", .ambito = Ambito::Tramite}; }
}  // namespace

namespace {
// The constructor hands this declaration to the base window and LasFilas() builds the row
// selection from it, so the table, the scope and the grid are settled in one place.
const DeclFormulario k908{.nombre = "frmFormulario908",
                          .ayuda = 524,
                          .tabla = "Formulario908",
                          .porParcela = false,
                          .grilla = "dbgCroquis",
                          .marco = "fra908",
                          .pregunta = "Confirma Eliminar la Unidad Seleccionada ?",
                          .filaAlCancelar = true,
                          .ordenAlActivar = "for_Formu, for_SubParc",
                          .avisoSuperficie = "Ingrese una Cantidad Válida"};
}

DondeFilas frmFormulario908::LasFilas() { return FilasDe(k908); }

// Declarar() has to come before the rest of the body, because Buscar() and Ctl() look the controls
// up by the names given there. The field names in the grid's columns are the same ones the
// controls are bound to.
frmFormulario908::frmFormulario908()
    : VentanaFormulario(k908, {{"Tipo", "for_Tipo", 915},
                               {"SubParcela", "for_SubParc", 1260},
                               {"Accesión", "for_Formu", 1095},
                               {kvx::textos::TipoDeSuperficie, "for_TipoSup", 1700},
                               {"Sup. Aplicable", "for_SupApl", 1700}}) {
  using T = TipoControl;
  Declarar({
      {"dtaCroquis", T::Data, "", 0, 0, 1215, 345, ""},
      {"lblGrilla", T::Label, "Formulario 908", 120, 60, 7095, 255, ""},
      {"dbgCroquis", T::DBGrid, "", 120, 320, 7095, 2775, "", "", "", "lblGrilla"},
      {"fra908", T::Frame, "", 120, 3180, 7095, 900, ""},
      {"lblTipo", T::Label, "Tipo", 60, 120, 900, 255, "", "fra908"},
      {"cboTipo", T::ComboBox, "", 60, 380, 900, 315, kReq, "fra908", "for_Tipo", "lblTipo"},
      {"lblSubParc", T::Label, "SubParcela", 1060, 120, 1200, 255, "", "fra908"},
      {"txtSubParc", T::TextBox, "", 1060, 380, 1200, 315, kReqDta, "fra908", "for_SubParc", "lblSubParc", "", 3},
      {"lblAccesion", T::Label, QString::fromUtf8("Accesión"), 2360, 120, 1300, 255, "", "fra908"},
      {"cboAccesion", T::ComboBox, "", 2360, 380, 1300, 315, kReq, "fra908", "for_Formu", "lblAccesion"},
      {"lblTipoSup", T::Label, kvx::textos::TipoDeSuperficie, 3760, 120, 1600, 255, "", "fra908"},
      {"cboTipoSup", T::ComboBox, "", 3760, 380, 1600, 315, TagCampo({.defecto = "-1", .dta = ""}),
       "fra908", "for_TipoSup", "lblTipoSup"},
      {"lblSuperficie", T::Label, "Superficie Aplicable", 5460, 120, 1560, 255, "", "fra908"},
      {"txtSuperficie", T::TelvarBox, "", 5460, 380, 1560, 315, kReqDta, "fra908", "for_SupApl", "lblSuperficie"},
      {"picMant", T::Image, "", 7320, 0, 1230, 4200, ""},
  });
  Declarar(BotonesFormulario());
  SetTamanioTwips(8550, 4200);
  SetCaption("Datos del Formulario 908");
  SetNombres("dtaCroquis", "fra908");
  Buscar("dtaCroquis")->hide();
  auto* s = Ctl<TelvarBox>("txtSuperficie");
  s->SetTipoDatos(3);
  s->SetDecimales(2);
  s->SetNroMax(999999);
  s->SetMascara("##0.#0");
  auto* sup = Ctl<ComboBox>("cboTipoSup");
  // The position in this list matters: Mostrada() selects 0 for "Cubierta" and 1 for
  // "Semicubierta". The texts matter too, since they are what gets stored and what the checks
  // compare.
  sup->AddItem("Cubierta", 0);
  sup->AddItem("Semicubierta", 1);
  Ctl<GrillaDatos>("dbgCroquis")->SetDataSource(Ctl<ControlDatos>("dtaCroquis"));
  // The subparcel's key filter follows the type chosen when the type list
  // last lost the focus with a choice.
  Ctl<QWidget>("cboTipo")->installEventFilter(this);
  // Both boxes need the filter to select their content on focus; the subparcel box also has its
  // keys checked there.
  Ctl<QWidget>("txtSubParc")->installEventFilter(this);
  Ctl<QWidget>("txtSuperficie")->installEventFilter(this);
}

// Serves three controls through one filter. It returns true just for a subparcel key it refuses;
// everything else goes on to the base class, so normal focus and key handling still happens.
bool frmFormulario908::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && o == Buscar("cboTipo")) {
    auto* tipo = Ctl<ComboBox>("cboTipo");
    // Index 0 is "UF" because Preparar() adds it first. Leaving the list with nothing chosen keeps
    // the previous value.
    if (tipo->ListIndex() >= 0) vmb_EsUF = tipo->ListIndex() == 0;
  } else if (e->type() == QEvent::FocusIn && (o == Buscar("txtSubParc") || o == Buscar("txtSuperficie"))) {
    // The selection waits for the event loop: when a mouse click gives the focus, the press is
    // handled after this event and would place the cursor and undo an immediate selectAll. With
    // the box as the timer's context, nothing runs if it is destroyed meanwhile.
    if (auto* l = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, l, &QLineEdit::selectAll);
  } else if (e->type() == QEvent::KeyPress && o == Buscar("txtSubParc")) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Keys without text, such as the arrows, and control codes below 32, such as Backspace, are
    // not filtered, so the entry can still be edited.
    if (!t.isEmpty() && t[0].unicode() >= 32) {
      const bool digito = t[0].isDigit();
      // A UF takes digits and a UC takes anything but digits: with UF "7" passes and "A" is
      // dropped, with UC the reverse.
      if (vmb_EsUF != digito) return true;  // a refused key is dropped
    }
  }
  return VentanaSeccion::eventFilter(o, e);
}

// Fills the list with texts such as "904-2", the form and the number of its dated row.
// CabeEnLaAccesion() cuts that text by position and the rows store it whole, so its format must
// not change. Clearing first lets Preparar() and Activada() both call it without repeating
// entries.
void frmFormulario908::LlenarAccesiones() {
  auto* c = Ctl<ComboBox>("cboAccesion");
  c->Clear();
  // Each dated row of a loaded form once, on the parcel whose form is loaded.
  auto rs = vgo_Base->AbrirRecordset(
      "Select Distinct d.frm_Formu, d.Id_Ordinal From " + DatasDelTramite().tabla +
          " d Inner Join Formularios f On d.Cuit=f.Cuit And "
      "d.Id_Tramite=f.Id_Tramite And d.frm_Formu=f.frm_Formu And (d.Id_OrdPpal=f.Id_Ordinal Or f.Id_Ordinal=0) Where f.Cuit=? And "
      "f.Id_Tramite=? And f.frm_Estado='Cargada' And d.frm_Formu<>'915' Order By d.frm_Formu, d.Id_Ordinal",
      db::dbOpenSnapshot, ClaveDelTramite());
  for (; !rs->EOF_(); rs->MoveNext())
    c->AddItem(rs->Value(0).toString() + "-" + QString::number(rs->Value(1).toLongLong()));
  rs->Close();
}

void frmFormulario908::Preparar() {
  // Reset first, so that a value left by an earlier window is not taken for this one's; it becomes
  // true below when there is no accession to apply.
  vgb_Cancelo = false;
  vmb_EsUF = false;
  Proteger([this] { LlenarAccesiones(); });
  if (Ctl<ComboBox>("cboAccesion")->ListCount() > 0) {
    auto* t = Ctl<ComboBox>("cboTipo");
    // "UF" must stay first: eventFilter() and Mostrada() both take index 0 as UF.
    t->AddItem("UF");
    t->AddItem("UC");
    return;
  }
  Mensaje().MostrarError("Debe Cargar las Accesiones Antes de Cargar este Formulario", nullptr, 0);
  // The procedure is no longer final; the rows already entered are kept
  // (opening the window must not delete the user's work).
  EnTransaccion([] {
    EscribirFila(Escritura::Actualizar, "Tramites", {"Cuit", "Id_Tramite"}, ClaveDelTramite(), {{"tra_Final", QString("No")}});
  });
  vgb_Cancelo = true;
}

void frmFormulario908::Activada() {
  // Refilling empties the list and loses its choice, so the row is shown again afterwards, not
  // before.
  LlenarAccesiones();
  MostrarFila();
}

void frmFormulario908::Mostrada(db::CRecordset& rs) {
  // A stored text that is neither of the two leaves the list without a choice.
  Ctl<ComboBox>("cboTipoSup")->SetListIndex(rs.Value("for_TipoSup").toString() == "Cubierta"       ? 0
                                             : rs.Value("for_TipoSup").toString() == "Semicubierta" ? 1
                                                                                                     : -1);
  auto* tipo = Ctl<ComboBox>("cboTipo");
  // The types are added only when there are accessions, so the list may still be empty here. Any
  // stored type other than "UF" is shown as "UC".
  if (tipo->ListCount() > 1) tipo->SetListIndex(rs.Value("for_Tipo").toString() == "UF" ? 0 : 1);
  auto* acc = Ctl<ComboBox>("cboAccesion");
  // findText() gives -1 for an accession no longer offered, and the list then shows no choice.
  if (acc->ListCount() > 0) acc->SetListIndex(acc->findText(rs.Value("for_Formu").toString()));
}

std::vector<VentanaSeccion::Chequeo> frmFormulario908::Chequeos() {
  // CabeEnLaAccesion() reads the fields without testing for blanks, so it is listed after the
  // checks for required fields and for the surface.
  return {Requeridos("fra908"), SuperficiePositiva(), [this] { return CabeEnLaAccesion(); }};
}

// The unit once per form and type of surface, and the surfaces of the units
// within what the accession declared.
bool frmFormulario908::CabeEnLaAccesion() {
  const double sup = Ctl<TelvarBox>("txtSuperficie")->Numero();
  const QString tipo = Ctl<ComboBox>("cboTipo")->Text();
  const QString sub = forms::Caption(Buscar("txtSubParc"));
  const QString accesion = Accesion();
  const QString tipoSup = Ctl<ComboBox>("cboTipoSup")->Text();
  const bool alta = vml_Modo == Alta;
  // In a modification this is the row being edited, which must not count against itself below. It
  // is -1 for a new row.
  const qlonglong actual = (!alta && HayFilaActual()) ? OrdinalActual() : -1;
  // The procedure's rows of the form, as declared.
  const QString tabla = FilasDeclaradas().tabla;
  // The type is part of the match, so a UF and a UC with the same subparcel are different units.
  auto dup = vgo_Base->AbrirRecordset("Select for_Ordinal From " + tabla + " Where " + Donde() +
                                          " And for_Formu=? And for_SubParc=? And for_Tipo=? And for_TipoSup=?",
                                      db::dbOpenSnapshot, Clave() + QVariantList{accesion, sub, tipo, tipoSup});
  const bool duplicado = !dup->EOF_() && (alta || dup->Value(0).toLongLong() != actual);
  dup->Close();
  if (duplicado) {
    Mensaje().MostrarError("Ya Fueron Cargados los Datos de la Unidad para el Formulario Seleccionado\rY el Tipo de "
                           "Superficie.",
                           nullptr, 0);
    return false;
  }
  // Adds up what the other units already take from this accession and type of surface. A
  // modification leaves out its own stored row, or it would count twice: with 90 declared, others
  // at 30 and this row going from 40 to 50, the total is 80 and fits, not 120.
  auto s = vgo_Base->AbrirRecordset("Select Sum(for_SupApl) As Suma From " + tabla + " Where " + Donde() +
                                        " And for_Formu=? And for_TipoSup=?" + (alta ? "" : " And for_Ordinal<>?"),
                                    db::dbOpenSnapshot,
                                    Clave() + QVariantList{accesion, tipoSup} + (alta ? QVariantList{} : QVariantList{actual}));
  // A Sum over no rows still returns one row, holding Null, which counts as 0.
  const double otros = s->EOF_() || s->Value(0).isNull() ? 0.0 : s->Value(0).toDouble();
  s->Close();
  // The declared row: the current parcel's first, else the same form and row of another parcel.
  const QString formu = accesion.left(3);
  // Position 3 is the dash, so "904-12" gives form "904" and row 12. This relies on form numbers
  // of three characters.
  const qlonglong fila = accesion.mid(4).toLongLong();
  const QString sqlDec =
      "Select frm_SupCub As Cubierta, frm_SupSemi As SemiCubierta From " + DatasDelTramite().tabla + " Where " +
      DatasDelTramite().Donde() + " And frm_Formu=? And Id_Ordinal=?";
  auto dec = vgo_Base->AbrirRecordset(sqlDec + " And Id_OrdPpal=?", db::dbOpenSnapshot,
                                      ClaveDelTramite() + QVariantList{formu, fila, qlonglong(vgl_OrdParcela)});
  if (dec->EOF_()) {
    dec->Close();
    dec = vgo_Base->AbrirRecordset(sqlDec, db::dbOpenSnapshot, ClaveDelTramite() + QVariantList{formu, fila});
  }
  // With no declared row on any parcel there is no limit to compare with, and the surface is
  // accepted.
  if (dec->EOF_()) {
    dec->Close();
    return true;
  }
  const bool cubierta = tipoSup == "Cubierta";
  // The index follows the column order of the Select: 0 covered, 1 semi-covered.
  const QVariant declarado = dec->Value(cubierta ? 0 : 1);
  dec->Close();
  // frmDDJJ::Guardar() stores a blank surface as Null, so Null means that this type was not
  // declared at all. A declared 0 goes on to the comparison below.
  if (declarado.isNull()) {
    if (cubierta)
      Caja(QString::fromUtf8("No se Cargó Superficie Cubierta en la Accesión"), vbOKOnly | vbExclamation);
    else
      Caja(QString::fromUtf8("No se Cargó Superficie SemiCubierta en la Accesión"), vbOKOnly | vbExclamation,
           QString::fromUtf8("Aternción !!!"));
    return false;
  }
  // Reaching the declared figure exactly is allowed: with 100 declared and 60 taken by others, 40
  // passes and 41 is refused.
  if (sup + otros > declarado.toDouble()) {
    Caja("Superficie Erronea - El Valor Ingresado Supera al Declarado en la " + QString::fromUtf8("Accesión"),
         vbOKOnly | vbExclamation);
    return false;
  }
  return true;
}

QString frmFormulario908::Accesion() const { return Ctl<ComboBox>("cboAccesion")->Text(); }

// The three lists are stored by their text, not their index, which is why Mostrada() looks the
// texts up again when it shows a row.
Columnas frmFormulario908::Ajustes() const {
  return {{"for_Tipo", Ctl<ComboBox>("cboTipo")->Text()},
          {"for_Formu", Accesion()},
          {"for_TipoSup", Ctl<ComboBox>("cboTipoSup")->Text()}};
}

void Registrar_frmFormulario908() {
  RegistrarSeccion<frmFormulario908>("frmFormulario908");
}

}  // namespace kvx::sections::accessions
