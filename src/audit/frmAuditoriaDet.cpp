/*
 * Shows the parcels of survey vgl_NroAuditoria and records what was found on site: vacancy,
 * building progress, destination and address. The rules between fields work by rewriting the tags
 * of the controls, which state the modes where a control is open and whether it is required;
 * EstablecerModo then applies them. MostrarFila derives the tags from the flags det_RelDom and
 * det_RelBaldio of the row, and the check box and key handlers adjust them while editing.
 * Accepting runs Chequeos, GuardarDatos and TrasGuardar. Handlers trigger one another through
 * signals, so the order of marking, tagging and refilling lists matters throughout.
 */
#include "audit/frmAuditoriaDet.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "audit/ArchivoRelevamiento.h"
#include "audit/frmAuditoria.h"
#include "audit/frmImpresion.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Portapapeles.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Textos.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDebeSeleccionarBaldio[] = "Debe Seleccionar como destino BALDIO";

}  // namespace

namespace kvx::audit {

using namespace kvx::forms;
using db::ErrorJet;

namespace {

// The window's own table of field states, by the letters its rules hand them
// out with and spelled as those rules spell them (the irregular "%%1%2%3%"
// below is theirs too: shown in modes 1, 2 and 3).
const QString kTagA = "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDeta;";
// ENABLED and VISIBLE list mode numbers between percent signs, and an empty ENABLED keeps the
// control closed. B is A with REQ=SI, the part RequeridosAbiertos looks for.
const QString kTagB = "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDeta;";
const QString kTagC = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDeta;";
// D differs from C only in being required, so switching a control between the two does not change
// when it is open.
const QString kTagD = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDeta;";
// The default of -1 matches the list index of no selection, and it is also what GuardarDatos
// stores when no destination group is chosen.
const QString kTagE = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDeta;";
// E in its closed form. It is still marked as required, which is harmless because
// RequeridosAbiertos passes over disabled controls.
const QString kTagF = "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDeta;";
const QString kTagG = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;DTA=dtaDeta;";
const QString kTagH = "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;DTA=dtaDeta;";
const QString kTagI = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=False;DTA=dtaDeta;";
// J, K and L carry no DTA part: they start on controls without a column, such as txtCodNDD, whose
// contents are set by the code below.
const QString kTagJ = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;";
const QString kTagK = "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;";
const QString kTagL = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;";
// The abandoned box and the percentage's dependants, visible in the edit modes.
const QString kEditableOculto = "ENABLED=%1%2%3%;VISIBLE=%%1%2%3%;REQ=NO;DEF=;DTA=dtaDeta;";
// The closed counterpart of kEditableOculto; the percentage rules switch chkAbandon between the
// two.
const QString kCerradoOculto = "ENABLED=;VISIBLE=%%1%2%3%;REQ=NO;DEF=;DTA=dtaDeta;";
const QString kCerradoEdicion = "ENABLED=;VISIBLE=%1%2%3%;REQ=NO;DEF=;DTA=dtaDeta;";
// The grid's two views, offered in every mode.
const QString kToolGN = TagAccion("GN", {0, 1, 2, 3, 4, 5});
// The tag holds what the next press will do: GN shows the optional columns and GS hides them.
// cmdTool_Click swaps one for the other.
const QString kToolGS = TagAccion("GS", {0, 1, 2, 3, 4, 5});

// Ends just before the partido number, so whoever uses it must append that number first and may
// then add further conditions.
const QString kSqlLocalidades =
    "SELECT b.id_localidad,b.t_localidad FROM CPostal_lnk_pdos AS a, localidad AS b "
    "Where a.id_localidad = b.id_localidad And a.id_partido = ";

// The two nomenclature codes for a vacant lot. The comparison is exact, so callers convert the
// typed code to upper case beforehand.
bool EsBaldio(const QString& codigo) { return codigo == "P100" || codigo == "Q100"; }

}  // namespace

frmAuditoriaDet::frmAuditoriaDet() {
  setObjectName("frmAuditoriaDet");
  Ayuda(6, "HelpFis.hlp");
  using T = TipoControl;
  const QString p = "fraDatas";
  // The tags given here are the starting state; MostrarFila and the handlers replace many of them.
  // Mind the names: txtSuperficieCubierta is bound to det_Nro and shows the survey number.
  Declarar(std::vector<DeclControl>{
      {"dtaDeta", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraParcelas", T::Frame, "", 60, 0, 9780, 6360, ""},
      {"fraDatos", T::Frame, "", 60, 120, 9660, 2040, "", "fraParcelas"},
      {"dbgDatas", T::DBGrid, "", 60, 200, 8820, 1760, TagGrilla(), "fraDatos", "", "", "Parcelas"},
      {"cmdTool(0)", T::CommandButton, "Grill", 8940, 200, 660, 480, kToolGN, "fraDatos", "", "",
       "Ocultar/Mostrar Columnas"},
      {"cmdCopiar", T::CommandButton, "Copiar", 8940, 740, 660, 480, "", "fraDatos", "", "",
       kvx::textos::CopiaElDomicilioPostal},
      {"cmdPegar", T::CommandButton, "Pegar", 8940, 1280, 660, 480, "", "fraDatos", "", "",
       kvx::textos::PegaElDomicilioPostal},
      {"fraDatas", T::Frame, "", 60, 2200, 9660, 4100, "", "fraParcelas"},
      // row 1: the parcel's identification, never editable here
      {"Label1(0)", T::Label, QString::fromUtf8("Nro.Trámite"), 60, 60, 900, 255, "", p},
      {"txtSuperficieCubierta", T::TelvarBox, "", 60, 300, 900, 315, kTagA, p, "det_Nro", "Label1(0)", "", 8},
      {"Label1(1)", T::Label, "Partido", 1000, 60, 540, 255, "", p},
      {"txtPartido", T::TelvarBox, "", 1000, 300, 500, 315, kTagB, p, "det_Pdo", "Label1(1)", "", 3},
      {"Label1(2)", T::Label, "Partida", 1540, 60, 700, 255, "", p},
      {"txtPartida", T::TelvarBox, "", 1540, 300, 700, 315, kTagB, p, "det_Pda", "Label1(2)", "", 6},
      {"Label1(3)", T::Label, "Circ.", 2280, 60, 450, 255, "", p},
      {"txtCircunscripcion", T::TelvarBox, "", 2280, 300, 450, 315, kTagB, p, "det_Circ", "Label1(3)", "", 2},
      {"Label1(4)", T::Label, "Secc.", 2770, 60, 450, 255, "", p},
      {"txtSeccion", T::TelvarBox, "", 2770, 300, 450, 315, kTagB, p, "det_Secc", "Label1(4)", "", 2},
      {"Label1(5)", T::Label, "Chacra", 3260, 60, 850, 255, "", p},
      {"txtChacraN", T::TelvarBox, "", 3260, 300, 450, 315, kTagB, p, "det_ChaN", "Label1(5)", "", 4},
      {"txtChacraL", T::TelvarBox, "", 3710, 300, 400, 315, kTagB, p, "det_ChaL", "Label1(5)", "", 3},
      {"Label1(6)", T::Label, "Quinta", 4150, 60, 850, 255, "", p},
      {"txtQuintaN", T::TelvarBox, "", 4150, 300, 450, 315, kTagB, p, "det_QtaN", "Label1(6)", "", 4},
      {"txtQuintaL", T::TelvarBox, "", 4600, 300, 400, 315, kTagB, p, "det_QtaL", "Label1(6)", "", 3},
      {"Label1(7)", T::Label, QString::fromUtf8("Fracción"), 5040, 60, 850, 255, "", p},
      {"txtFraccionN", T::TelvarBox, "", 5040, 300, 450, 315, kTagB, p, "det_FraN", "Label1(7)", "", 4},
      {"txtFraccionL", T::TelvarBox, "", 5490, 300, 400, 315, kTagB, p, "det_FraL", "Label1(7)", "", 3},
      {"Label1(8)", T::Label, "Manzana", 5930, 60, 850, 255, "", p},
      {"txtManzanaN", T::TelvarBox, "", 5930, 300, 450, 315, kTagB, p, "det_MzaN", "Label1(8)", "", 4},
      {"txtManzanaL", T::TelvarBox, "", 6380, 300, 400, 315, kTagB, p, "det_MzaL", "Label1(8)", "", 3},
      {"Label1(9)", T::Label, "Parcela", 6820, 60, 850, 255, "", p},
      {"txtParcelaN", T::TelvarBox, "", 6820, 300, 450, 315, kTagB, p, "det_ParN", "Label1(9)", "", 4},
      {"txtParcelaL", T::TelvarBox, "", 7270, 300, 400, 315, kTagB, p, "det_ParL", "Label1(9)", "", 3},
      {"Label1(10)", T::Label, "Sup. Terreno", 7750, 60, 1100, 255, "", p},
      {"txtSupTerreno", T::TelvarBox, "", 7750, 300, 1100, 315, kTagA, p, "det_SupTerr", "Label1(10)", "", 8},
      // row 2: what the survey asks for this parcel
      {"fraRel", T::Frame, "", 60, 660, 6000, 420, "", p},
      {"txtReleva(0)", T::TextBox, QString::fromUtf8(" Releva Estado Baldía: "), 60, 80, 2900, 300, "", "fraRel", "",
       "", "", 0},
      {"txtReleva(1)", T::TextBox, " Releva Domicilio: ", 3000, 80, 2900, 300, "", "fraRel"},
      // row 3: survey date and the vacancy area
      {"Label1(11)", T::Label, "Fecha Relev.", 60, 1140, 1100, 255, "", p},
      {"txtFRelev", T::Dasmor, "", 60, 1380, 1100, 315, kTagD, p, "det_FRelev", "Label1(11)"},
      {"chkBaldio", T::CheckBox, QString::fromUtf8(" Estado Baldío"), 1260, 1140, 1500, 255, kTagI, p, "det_EsBaldio"},
      {"chkInconsis", T::CheckBox, " Inconsistente", 1260, 1440, 1500, 255, kTagI, p, "det_Inconsis"},
      {"Label1(12)", T::Label, QString::fromUtf8("% de Construcción"), 2850, 1140, 1350, 255, "", p},
      {"txtEnConstr", T::TelvarBox, "", 2850, 1380, 600, 315, kTagC, p, "det_EnConstr", "Label1(12)", "", 3},
      {"Label1(13)", T::Label, "Sup. Estimada Total", 4250, 1140, 1500, 255, "", p},
      {"txtSuperfRel", T::TelvarBox, "", 4250, 1380, 1500, 315, kTagD, p, "det_SupRel", "Label1(13)", "", 14},
      {"Label1(14)", T::Label, "Data Estimada", 5850, 1140, 1100, 255, "", p},
      {"txtData", T::TelvarBox, "", 5850, 1380, 700, 315, "", p, "det_Data", "Label1(14)", "", 4},
      {"chkAbandon", T::CheckBox, " Inmueble Abandonado", 7050, 1400, 2000, 255, kTagI, p, "det_Abandon"},
      // row 4: destination
      {"Label1(15)", T::Label, "Destino", 60, 1800, 1000, 255, "", p},
      {"cboDestino", T::ComboBox, "", 60, 2040, 3000, 315, kTagE, p, "Id_Destino", "Label1(15)"},
      {"Label1(16)", T::Label, kvx::textos::NombreDeNDD, 3160, 1800, 1500, 255, "", p},
      {"cboDestinoSub", T::ComboBox, "", 3160, 2040, 3500, 315, kTagE, p, "Id_NDD", "Label1(16)"},
      {"Label1(17)", T::Label, QString::fromUtf8("Cód.NDD"), 6760, 1800, 800, 255, "", p},
      {"txtCodNDD", T::TelvarBox, "", 6760, 2040, 800, 315, kTagJ, p, "", "Label1(17)", "", 4},
      // row 5: postal code, CPA, locality
      {"Label1(18)", T::Label, QString::fromUtf8("Cód.Postal"), 60, 2460, 1200, 255, "", p},
      {"Cbo_CPostal", T::ComboBoxEditable, "", 60, 2700, 1200, 315, kTagG, p, "det_CodPos", "Label1(18)"},
      {"Label1(19)", T::Label, QString::fromUtf8("Cód.Postal (CPA)"), 1360, 2460, 1300, 255, "", p},
      {"txtCPA", T::TelvarBox, "", 1360, 2700, 1300, 315, kTagC, p, "det_CPA", "Label1(19)", "", 8},
      {"Label1(20)", T::Label, "Localidad", 2760, 2460, 1000, 255, "", p},
      {"Cbo_Localidad", T::ComboBox, "", 2760, 2700, 4000, 315, kTagG, p, "det_CodLoc", "Label1(20)",
       "Para cargar las Localidades debe indicar la Inicial de la Localidad elegida en el campo anterior"},
      // row 6: street and door
      {"Label1(21)", T::Label, "Calle", 60, 3120, 1000, 255, "", p},
      {"txtCalle", T::TelvarBox, "", 60, 3360, 3500, 315, kTagC, p, "det_Calle", "Label1(21)", "", 45},
      {"Label1(22)", T::Label, QString::fromUtf8("Número"), 3660, 3120, 800, 255, "", p},
      {"txtNumero", T::TelvarBox, "", 3660, 3360, 800, 315, kTagC, p, "det_Numero", "Label1(22)", "", 5},
      {"Label1(23)", T::Label, "Complemento Puerta", 4560, 3120, 2300, 255, "", p},
      {"chkSN", T::CheckBox, "Sin Nro", 4560, 3380, 850, 255, kTagL, p},
      {"chkMed", T::CheckBox, "y 1/2", 5450, 3380, 700, 255, kTagL, p},
      {"chkCto", T::CheckBox, "y 1/4", 6190, 3380, 700, 255, kTagL, p},
      {"Label2", T::Label, "Otros", 7000, 3120, 600, 255, "", p},
      {"txtComplem", T::TelvarBox, "", 7000, 3360, 600, 315, kTagL, p, "", "Label2", "", 3},
      // outside the frame
      {"picMant", T::Image, "", 9900, 0, 1425, 6420, ""},
  } + BotonesMant({10300, 600, 555},
                 {{Boton::Modificar, "Mod", 120, "Modificar", 0},
                  {Boton::Aceptar, "Acep", 120, "Aceptar", 1},
                  {Boton::Cancelar, "Canc", 720, "Cancelar", 2}}) +
      std::vector<DeclControl>{
          {"cmdMant(3)", T::CommandButton, "Impr", 10300, 1500, 600, 555, TagAccion("IV")},
          {"cmdMant(4)", T::CommandButton, "Impr", 10300, 2100, 600, 555, TagAccion("IL")},
          {"cmdMant(5)", T::CommandButton, "Impr", 10300, 2700, 600, 555, TagAccion("F"), "", "", "",
           QString::fromUtf8("Imprime códigos del Nomenclador de Destinos")},
      {"cmdCerrar", T::CommandButton, "Cerrar", 10100, 5700, 1095, 555, TagModos({0, 1, 4, 5})},
  });
  // Width of the window: picMant starts at 9900 and is 1425 wide, which gives 11325.
  SetTamanioTwips(11325, 6420);
  SetCaption(kvx::textos::RelevamientoDeManzana);
  // Without a close button the way out is cmdCerrar, which also brings the survey list back.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Buscar("dtaDeta")->hide();
  SetNombres("dtaDeta", "fraDatas");
  for (int i = 0; i < 2; ++i) {
    auto* t = Ctl<QLineEdit>("txtReleva", i);
    // These boxes only tell the user what the survey asks of the parcel; MostrarFila writes their
    // text.
    t->setReadOnly(true);
    // No label stands by them: they are announced by what they tell.
    t->setAccessibleName(i == 0 ? QString::fromUtf8("Releva Estado Baldía") : QStringLiteral("Releva Domicilio"));
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
  }
  // The letters of a nomenclature part stand under the part's one label
  // with its number: each is announced apart, as in the parcel windows.
  for (const char* n : {"txtChacraL", "txtQuintaL", "txtFraccionL", "txtManzanaL", "txtParcelaL"})
    Buscar(n)->setAccessibleName("Letras de " + Buscar(n)->accessibleName());
  struct Limite {
    const char* nombre;
    int tipo;
    double max;
    const char* mascara;
  };
  // The mask limits the digits and the maximum limits the value: ### would let 999 through in the
  // percentage, 100 stops it. The year's 2010 is provisional, as Form_Load replaces it with the
  // current year.
  for (const Limite& l : {Limite{"txtSuperficieCubierta", 2, 99999999, "########"},
                          Limite{"txtSupTerreno", 2, 99999999, "########"}, Limite{"txtEnConstr", 2, 100, "###"},
                          Limite{"txtSuperfRel", 2, 999999999, "###,###,##0"}, Limite{"txtData", 2, 2010, "####"},
                          Limite{"txtNumero", 2, 99999, "#####"}}) {
    auto* t = Ctl<TelvarBox>(l.nombre);
    t->SetTipoDatos(l.tipo);
    t->SetNroMax(l.max);
    t->SetMascara(l.mascara);
  }
  // The estimated surface takes decimals (decimal comma), as its column does.
  Ctl<TelvarBox>("txtSuperfRel")->SetTipoDatos(3);
  // These calls must follow the loop, which gives this box the same type as the whole-number ones.
  Ctl<TelvarBox>("txtSuperfRel")->SetDecimales(4);
  // Together with the maximum set in Form_Load, the estimated year runs from 1900 to the current
  // one.
  Ctl<TelvarBox>("txtData")->SetNroMin(1900);
  Ctl<TelvarBox>("txtCPA")->SetMascara("########");
  for (const char* n : {"txtPartido", "txtPartida", "txtCircunscripcion", "txtSeccion", "txtChacraN", "txtChacraL",
                        "txtQuintaN", "txtQuintaL", "txtFraccionN", "txtFraccionL", "txtManzanaN", "txtManzanaL",
                        "txtParcelaN", "txtParcelaL"})
    Ctl<TelvarBox>(n)->SetAlineacion(2);
  Ctl<Dasmor>("txtFRelev")->SetSeparador('/');
  Ctl<GrillaDatos>("dbgDatas")->SetDataSource(dtaDeta());

  auto chk = [this](const char* n) { return Ctl<QCheckBox>(n); };
  // toggled also fires when code changes the mark, so Marcar can run these handlers from inside
  // another one. Setting a mark to the value it already has emits nothing, and that is what ends
  // such a chain.
  connect(chk("chkBaldio"), &QCheckBox::toggled, this, [this] { chkBaldio_Click(); });
  connect(chk("chkInconsis"), &QCheckBox::toggled, this, [this] { chkInconsis_Click(); });
  connect(chk("chkSN"), &QCheckBox::toggled, this, [this] { chkSN_Click(); });
  // The two fractions and the free text exclude one another because they share the column
  // det_Complem. Only switching on acts; the other box being switched off returns at once.
  connect(chk("chkMed"), &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return;
    Marcar("chkCto", false);
    PonerTexto("txtComplem", QString());
  });
  connect(chk("chkCto"), &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return;
    Marcar("chkMed", false);
    PonerTexto("txtComplem", QString());
  });
  connect(Combo("cboDestino"), &ComboBox::Click, this, [this] { cboDestino_Click(); });
  connect(Combo("cboDestinoSub"), &ComboBox::Click, this, [this] { cboDestinoSub_Click(); });
  connect(Combo("Cbo_CPostal"), &ComboBox::Click, this, [this] { Cbo_CPostal_Click(); });
  // Reacts to typing as well as to changes made by code, unlike the selection handler above.
  connect(Combo("Cbo_CPostal"), &QComboBox::editTextChanged, this, [this] { Cbo_CPostal_Change(); });
  connect(Combo("Cbo_Localidad"), &ComboBox::Click, this, [this] { Cbo_Localidad_Click(); });
  // The street is put in upper case when the user leaves the box or presses Enter, not while
  // typing.
  connect(Ctl<TelvarBox>("txtCalle"), &QLineEdit::editingFinished, this,
          [this] { PonerTexto("txtCalle", Texto("txtCalle").toUpper()); });
  connect(Ctl<TelvarBox>("txtCPA"), &QLineEdit::editingFinished, this, [this] { txtCPA_LostFocus(); });
  connect(Ctl<QPushButton>("cmdTool", 0), &QPushButton::clicked, this, [this] { cmdTool_Click(0); });
  connect(Ctl<QPushButton>("cmdCopiar"), &QPushButton::clicked, this, &frmAuditoriaDet::cmdCopiar_Click);
  connect(Ctl<QPushButton>("cmdPegar"), &QPushButton::clicked, this, &frmAuditoriaDet::cmdPegar_Click);
  connect(Ctl<QPushButton>("cmdCerrar"), &QPushButton::clicked, this, &frmAuditoriaDet::cmdCerrar_Click);
}

ControlDatos* frmAuditoriaDet::dtaDeta() const { return Ctl<ControlDatos>("dtaDeta"); }
ComboBox* frmAuditoriaDet::Combo(const char* n) const { return Ctl<ComboBox>(n); }
QString frmAuditoriaDet::Texto(const char* n) const { return forms::Caption(Buscar(n)); }
void frmAuditoriaDet::PonerTexto(const char* n, const QString& t) {
  // The platform's own controls are written through their SetText; anything else, such as the
  // plain txtReleva boxes, goes through the general caption routine.
  QWidget* w = Buscar(n);
  if (auto* c = qobject_cast<ComboBox*>(w)) c->SetText(t);
  else if (auto* d = qobject_cast<Dasmor*>(w)) d->SetText(t);
  else if (auto* b = qobject_cast<TelvarBox*>(w)) b->SetText(t);
  else forms::SetCaption(w, t);
}
void frmAuditoriaDet::Marcar(const char* n, bool m) { Ctl<QCheckBox>(n)->setChecked(m); }
bool frmAuditoriaDet::Marcado(const char* n) const { return Ctl<QCheckBox>(n)->checkState() == Qt::Checked; }
// Changes the tag alone. MostrarFila, chkBaldio_Click and chkInconsis_Click call EstablecerModo
// after their last tag so that the controls follow.
void frmAuditoriaDet::Etiquetar(const char* n, const QString& tag) { SetTag(Buscar(n), tag); }

// Without a current row the result is an invalid value, which reads as empty text, 0 or false, so
// callers can convert it without testing first.
QVariant frmAuditoriaDet::Columna(const char* n) const {
  if (!dtaDeta()->HayFilaActual()) return {};
  return dtaDeta()->Recordset()->Value(QString::fromLatin1(n));
}

// ---- load, refresh, activation -------------------------------------------------

QString frmAuditoriaDet::SqlGrilla() const {
  // The Sí/No aliases exist for the grid. They drop the det_ prefix, which keeps them apart from
  // the stored booleans that the asterisk also brings and that the check boxes use.
  return QString::fromUtf8(
             "Select *,iif(det_Inconsis,'Sí','No') as Inconsis,iif(det_EsBaldio,'Sí','No') as EsBaldio, det_data, "
             "iif(det_Cargado,'Sí','No') as Cargado, iif(det_Abandon,'Sí','No') as Abandon "
             "From AuditoriaDetalle Where cuit= ") +
         format::NumeroSql(vgd_Cuit) + " And det_Nro=" + QString::number(vgl_NroAuditoria) +
         " Order by det_Nro, det_pdo, det_pda, det_mzaN";
}

void frmAuditoriaDet::Form_Load() {
  // The flag and the button's tag have to agree: columns hidden, next press shows them.
  vmb_VerColumnas = false;
  Etiquetar("cmdTool(0)", kToolGN);
  CargarPatron();
  // The column button shows the picture of its word, as the maintenance buttons do.
  Utiles().AsignarImagenes(Arreglo("cmdTool"), &Instancia<frm_botones>(), nullptr);
  for (QWidget* b : Arreglo("cmdMant")) b->setAccessibleName(forms::Caption(b));
  SetCaption(QString::fromUtf8("Relevamiento de Manzana - Trámite Nro. ") + QString::number(vgl_NroAuditoria));
  // The catalogs of destinations, postal codes and localities come from the system database; the
  // parcels themselves are in vgo_Base.
  CBaseDatos& sis = *vgo_BaseSistema;
  Utiles().LlenarCombo(sis, "Select * From OpDestinos Order by des_Descr", Combo("cboDestino"), "des_Descr", true,
                       "des_Codigo", true);
  // Starts with the destinations of every group; cboDestino_Click narrows the list once a group is
  // chosen.
  Utiles().LlenarCombo(sis, "Select * From OpDestinosSub ORDER BY des_Descr", Combo("cboDestinoSub"), "des_Descr",
                       true, "des_SubCodigo", true);
  // The partido is read from a parcel of the survey and must be known before the postal codes and
  // localities are loaded, as both queries filter by it. Modificar later sets it from the parcel
  // being edited.
  vgl_Partido = long(Utiles()
                         .BuscarValor(*vgo_Base, "auditoriadetalle", "det_pdo", "cuit=? And det_Nro=?", QString(),
                                      {vgd_Cuit, qlonglong(vgl_NroAuditoria)})
                         .toLongLong());
  // A postal code can cover several localities, so the link table repeats it; distinct leaves one
  // entry per code.
  const QString sql = "SELECT  distinct a.id_cpostal FROM CPostal_lnk_pdos AS a, localidad AS b "
            "Where a.id_localidad = b.id_localidad And a.id_partido = " +
            QString::number(vgl_Partido) + " ORDER BY a.id_cpostal;";
  Utiles().LlenarCombo(sis, sql, Combo("Cbo_CPostal"), "id_CPostal", true, "id_CPostal", true);
  Combo("Cbo_CPostal")->setEditText(QString());
  // 0 loads the localities of the whole partido, without a postal code filter.
  CargarLocalidades(0);
  Ctl<Dasmor>("txtFRelev")->SetFechaReferencia(QDate::currentDate().toString("dd/MM/yyyy"));
  // Replaces the provisional maximum from the constructor, so the estimated year cannot lie in the
  // future.
  Ctl<TelvarBox>("txtData")->SetNroMax(QDate::currentDate().year());
  CentrarFormulario(this, 2, 2);
  RefrescarDatos();
  DefinoGrilla();
  vmb_LocalidadFiltrada = false;
}

// The copied address lives outside this window, so one made before the window was opened can still
// be pasted.
void frmAuditoriaDet::Form_Activate() { Buscar("cmdPegar")->setEnabled(vgo_Copia.hay); }

// Errors from opening the list are caught here and shown, so a failed query does not escape from
// loading the window.
void frmAuditoriaDet::RefrescarDatos() {
  try {
    DefinoGrilla();
    RefrescarGrilla();
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
}

void frmAuditoriaDet::RefrescarGrilla() {
  const QString sql = SqlGrilla();
  dtaDeta()->Abrir(*vgo_Base, sql);
  EstablecerModo();
}

void frmAuditoriaDet::DefinoGrilla() {
  // The optional columns show only when the user asks for them.
  const bool optativa = vmb_VerColumnas;
  auto col = [](const char* caption, const char* campo, int ancho, bool visible) {
    return kvx::Columna{QString::fromUtf8(caption), campo, ancho, dbgCenter, QString(), visible};
  };
  // Parcel identification and Cargado are shown in both views, and the terrain surface in neither;
  // the rest follow the flag. Hidden columns stay defined.
  DefinirColumnas(Ctl<GrillaDatos>("dbgDatas"),
                  {col("Pdo", "det_Pdo", 600, true),          col("Pda", "det_Pda", 700, true),
                   col("Parc N", "det_parn", 600, true),      col("Parc L", "det_parl", 600, true),
                   col("Baldío", "EsBaldio", 600, optativa),  col("Inconsist.", "Inconsis", 800, optativa),
                   col("% Constr.", "det_EnConstr", 900, optativa), col("Sup.Terreno", "det_SupTerr", 1000, false),
                   col("Sup.Estim.", "det_SupRel", 900, optativa), col("Data Estim.", "det_data", 1000, optativa),
                   col("Abandon.", "Abandon", 800, optativa), col("Cargado", "Cargado", 700, true)});
}

void frmAuditoriaDet::CargarLocalidades(long cpostal) {
  const QString sql = kSqlLocalidades + QString::number(vgl_Partido) +
            (cpostal ? " And a.Id_CPostal = " + QString::number(cpostal) : QString()) + " ORDER BY b.t_localidad;";
  Utiles().LlenarCombo(*vgo_BaseSistema, sql, Combo("Cbo_Localidad"), "T_Localidad", true, "Id_Localidad", true);
}

// ---- the row display ---------------------------------------------------------------

void frmAuditoriaDet::MostrarFila() {
  // With no row to show, the controls of the whole window are cleared and the rules below are
  // skipped.
  auto rs = dtaDeta()->FilaParaMostrar();
  if (!rs) {
    Utiles().LimpiarControles(this, QString(), false);
  } else {
    // The general fill goes first; what follows corrects it with rules that one bound column
    // cannot express.
    Utiles().MostrarRegistro(this, "dtaDeta", rs, QString(), false);
    // A stored 0 in the numeric half of a nomenclature part means there is no number, so it is
    // shown blank.
    for (const char* n : {"txtChacraN", "txtQuintaN", "txtFraccionN", "txtManzanaN", "txtParcelaN"})
      if (Texto(n) == "0") PonerTexto(n, QString());
    // The two flags govern separate blocks: det_RelDom the postal code and address, det_RelBaldio
    // the vacancy, building and destination data. A letter S opens the block.
    const bool dom = Columna("det_RelDom").toString() == "S";
    const bool bal = Columna("det_RelBaldio").toString() == "S";
    if (dom) {
      Etiquetar("Cbo_CPostal", kTagG);
      Etiquetar("txtCPA", kTagC);
      // Locality, street and number become required, but the postal code does not: it may be
      // replaced by the CPA, and CodigoPostalYSuperficie checks that one of them is present.
      for (const char* n : {"Cbo_Localidad", "txtCalle", "txtNumero"}) Etiquetar(n, kTagD);
      for (const char* n : {"chkSN", "chkMed", "chkCto", "txtComplem"}) Etiquetar(n, kTagC);
    } else {
      Etiquetar("Cbo_CPostal", kTagH);
      for (const char* n : {"txtCPA", "Cbo_Localidad", "txtCalle", "txtNumero", "chkSN", "chkMed", "chkCto",
                            "txtComplem"})
        Etiquetar(n, kTagA);
    }
    // Vacancy is not surveyed for this parcel, so its fields are emptied and closed. The closing
    // tags of surface, year, percentage and destination come after the two marks are cleared,
    // because clearing a mark can run its handler, which opens those fields again.
    if (!bal) {
      Marcar("chkBaldio", false);
      Etiquetar("chkBaldio", kTagA);
      Marcar("chkInconsis", false);
      Etiquetar("chkInconsis", kTagA);
      Etiquetar("txtSuperfRel", kTagA);
      PonerTexto("txtData", QString());
      Etiquetar("txtData", kTagA);
      PonerTexto("txtEnConstr", "0");
      Etiquetar("txtEnConstr", kTagA);
      Marcar("chkAbandon", false);
      Etiquetar("chkAbandon", kTagA);
      Etiquetar("txtCodNDD", kTagK);
      Etiquetar("cboDestino", kTagF);
      Etiquetar("cboDestinoSub", kTagF);
    } else {
      Etiquetar("chkBaldio", kTagC);
      // A lot already marked vacant cannot be inconsistent as well, so that box opens only when
      // chkBaldio is clear.
      Etiquetar("chkInconsis", Marcado("chkBaldio") ? kTagA : kTagC);
      for (const char* n : {"txtSuperfRel", "txtData", "txtEnConstr", "chkAbandon"}) Etiquetar(n, kTagC);
      Etiquetar("txtCodNDD", kTagJ);
      Etiquetar("cboDestino", kTagE);
      Etiquetar("cboDestinoSub", kTagE);
    }
    // One column holds either a code (S/N, 1/2, 1/4) or free text of up to three characters, as
    // GuardarDatos writes it. Number 12 with the first fraction box marked is stored as det_Numero
    // 12 and det_Complem 1/2.
    const QString comp = Columna("det_Complem").toString();
    if (comp == "S/N") {
      PonerTexto("txtNumero", QString());
      Marcar("chkSN", true);
      Marcar("chkMed", false);
      Marcar("chkCto", false);
    } else if (comp == "1/2") {
      Marcar("chkSN", false);
      // Switching a fraction on also empties txtComplem, which has no column of its own and could
      // still hold the text of the previous parcel.
      Marcar("chkMed", true);
      Marcar("chkCto", false);
    } else if (comp == "1/4") {
      Marcar("chkSN", false);
      Marcar("chkMed", false);
      Marcar("chkCto", true);
    } else {
      Marcar("chkSN", false);
      Marcar("chkMed", false);
      Marcar("chkCto", false);
      // Written after both fractions are cleared, so that the free text is the one complement
      // left.
      PonerTexto("txtComplem", comp);
    }
    PonerTexto("txtReleva(0)", QString::fromUtf8(" Releva Estado Baldía: ") + (bal ? "SI" : "NO"));
    PonerTexto("txtReleva(1)", QString(" Releva Domicilio: ") + (dom ? "SI" : "NO"));
    const bool esBaldio = Columna("det_EsBaldio").toBool();
    Marcar("chkBaldio", esBaldio);
    // Assigned directly because chkBaldio_Click runs only when the mark really changes; moving
    // between two parcels in the same state would not call it.
    vmb_Baldio = esBaldio;
    // Selected again from the stored id, because the group and vacancy handlers may have refilled
    // this list or chosen another entry meanwhile.
    Combo("cboDestinoSub")->SetListIndex(Utiles().BuscarIndiceCombo(Columna("Id_NDD").toString(), Combo("cboDestinoSub")));
    // Runs the rules once over the values just loaded. For a parcel that is not inconsistent this
    // goes on to chkBaldio_Click, which settles vacancy and percentage.
    if (bal) chkInconsis_Click();
  }
  // Code 0 stands for no postal code and is shown as a blank.
  if (Combo("Cbo_CPostal")->currentText() == "0") Combo("Cbo_CPostal")->setEditText(" ");
  EstablecerModo();
  Ctl<GrillaDatos>("dbgDatas")->Refresh();
}

// ---- reactions ---------------------------------------------------------------------

void frmAuditoriaDet::chkBaldio_Click() {
  // A vacant lot has no building: surface, percentage and year are emptied and closed,
  // inconsistency is ruled out and the destination is set to P100.
  if (Marcado("chkBaldio")) {
    Marcar("chkInconsis", false);
    Etiquetar("chkInconsis", kTagA);
    PonerTexto("txtSuperfRel", "0");
    Etiquetar("txtSuperfRel", kTagA);
    PonerTexto("txtEnConstr", QString());
    Etiquetar("txtEnConstr", kTagA);
    PonerTexto("txtData", QString());
    Etiquetar("txtData", kTagA);
    Etiquetar("cboDestino", kTagE);
    Etiquetar("cboDestinoSub", kTagE);
    // The group goes before the destination, because choosing a group refills the destination list
    // in cboDestino_Click.
    Combo("cboDestino")->SetText("INMUEBLE URBANO");
    Combo("cboDestinoSub")->SetText(QString::fromUtf8("Baldío"));
    PonerTexto("txtCodNDD", "P100");
    vmb_Baldio = true;
  } else {
    Etiquetar("txtEnConstr", kTagC);
    const QString v = Texto("txtEnConstr");
    // A building under way has neither surface nor year yet. With 50, the surface becomes 0, the
    // year is emptied, both are closed and the parcel cannot be marked inconsistent.
    if (v == "25" || v == "50" || v == "75") {
      Marcar("chkInconsis", false);
      Etiquetar("chkInconsis", kTagA);
      PonerTexto("txtSuperfRel", "0");
      Etiquetar("txtSuperfRel", kTagA);
      PonerTexto("txtData", QString());
      Etiquetar("txtData", kTagA);
    } else if (v == "100") {
      // A finished building must state its surface and year, hence the required tag.
      Etiquetar("txtSuperfRel", kTagD);
      Etiquetar("txtData", kTagD);
      Ctl<TelvarBox>("txtData")->SetNroMax(QDate::currentDate().year());
      Etiquetar("chkInconsis", kTagC);
    } else {
      Etiquetar("chkInconsis", kTagC);
    }
    Etiquetar("cboDestino", kTagE);
    Etiquetar("cboDestinoSub", kTagE);
    // The destination checks and GuardarDatos read this flag instead of the check box, so both
    // branches have to keep it up to date.
    vmb_Baldio = false;
  }
  EstablecerModo();
}

void frmAuditoriaDet::chkInconsis_Click() {
  if (Marcado("chkInconsis")) {
    // If the lot was marked vacant, this runs chkBaldio_Click first. The lines that follow must
    // come after it, since they close the fields that handler opens.
    Marcar("chkBaldio", false);
    Etiquetar("chkBaldio", kTagA);
    for (const char* n : {"txtSuperfRel", "txtData", "txtEnConstr"}) {
      PonerTexto(n, QString());
      Etiquetar(n, kTagA);
    }
    Marcar("chkAbandon", false);
    Etiquetar("chkAbandon", kTagA);
    PonerTexto("txtCodNDD", QString());
    Etiquetar("txtCodNDD", kTagK);
    // With no group selected, GuardarDatos stores -1 as both group and destination of an
    // inconsistent parcel.
    Combo("cboDestino")->SetListIndex(-1);
    Etiquetar("cboDestino", kTagF);
    Combo("cboDestinoSub")->SetListIndex(-1);
    Etiquetar("cboDestinoSub", kTagF);
  } else {
    // Everything is opened first and chkBaldio_Click then closes what vacancy or the percentage
    // rules out; the reverse order would undo those restrictions.
    for (const char* n : {"chkBaldio", "txtSuperfRel", "txtData", "txtEnConstr", "chkAbandon"}) Etiquetar(n, kTagC);
    Etiquetar("txtCodNDD", kTagJ);
    Etiquetar("cboDestino", kTagE);
    Etiquetar("cboDestinoSub", kTagE);
    chkBaldio_Click();
  }
  EstablecerModo();
}

void frmAuditoriaDet::chkSN_Click() {
  if (Marcado("chkSN")) {
    // A door without a number is stored as 0 with S/N, so the number stops being required. The two
    // tags used here open in the same modes and differ in REQ, which is read at the accept.
    PonerTexto("txtNumero", "0");
    Etiquetar("txtNumero", kTagC);
    Marcar("chkMed", false);
  } else {
    Etiquetar("txtNumero", kTagD);
  }
}

void frmAuditoriaDet::cboDestino_Click() {
  ComboBox* g = Combo("cboDestino");
  // No group selected: the destination list stays as it is instead of being emptied.
  if (g->ListIndex() < 0) return;
  Utiles().LlenarCombo(*vgo_BaseSistema, "Select * From OpDestinosSub Where des_Codigo=? Order by des_Descr",
                       Combo("cboDestinoSub"), "des_Descr", true, "des_SubCodigo", true,
                       {g->ItemData(g->ListIndex())});
}

// Keeps the code box in step with the destination picked from the list, the reverse of
// SeleccionarDestino. With nothing selected the code is blank.
void frmAuditoriaDet::cboDestinoSub_Click() {
  ComboBox* d = Combo("cboDestinoSub");
  QString codigo;
  if (d->ListIndex() >= 0)
    codigo = Utiles()
                 .BuscarValor(*vgo_BaseSistema, "OpDestinosSub", "Id_Destino", "des_SubCodigo=?", QString(),
                              {d->ItemData(d->ListIndex())})
                 .toString();
  PonerTexto("txtCodNDD", codigo);
}

void frmAuditoriaDet::cmdTool_Click(int indice) {
  QWidget* b = Buscar(NombreElemento("cmdTool", indice));
  QString acc;
  // The action is read from the tag because the same button alternates between showing and hiding.
  Utiles().LeerClave(Tag(b), "ACC", acc, ";");
  auto* boton = qobject_cast<QAbstractButton*>(b);
  if (acc == "GN") {
    vmb_VerColumnas = true;
    SetTag(b, kToolGS);
    Instancia<frm_botones>().PonerImagen(boton, "GS");
    b->setToolTip("Ocultar Columnas");
  } else if (acc == "GS") {
    vmb_VerColumnas = false;
    SetTag(b, kToolGN);
    Instancia<frm_botones>().PonerImagen(boton, "GN");
    b->setToolTip("Mostrar Columnas");
  } else {
    // An unknown action leaves the grid as it is; the two known ones go on to redefine the columns
    // with the new flag.
    return;
  }
  DefinoGrilla();
}

void frmAuditoriaDet::cmdCopiar_Click() {
  // Without a street nothing is copied, and an address copied earlier is kept.
  if (Texto("txtCalle").trimmed().isEmpty()) {
    Buscar("cmdCopiar")->setEnabled(false);
    return;
  }
  ComboBox* loc = Combo("Cbo_Localidad");
  // Street, locality, postal code, CPA and survey date are copied. The door number and its
  // complement are not, so they have to be entered for the parcel that receives the copy.
  vgo_Copia.direccion.calle = Texto("txtCalle");
  // No locality chosen: the copy carries none (id 0).
  vgo_Copia.idLocalidad = loc->ListIndex() >= 0 ? long(loc->ItemData(loc->ListIndex()).toLongLong()) : 0;
  vgo_Copia.direccion.codPostal = Combo("Cbo_CPostal")->currentText();
  vgo_Copia.direccion.cpa = Texto("txtCPA");
  vgo_Copia.fechaRelev = Ctl<Dasmor>("txtFRelev")->Fecha();
  vgo_Copia.hay = true;
  Buscar("cmdPegar")->setEnabled(true);
}

void frmAuditoriaDet::cmdPegar_Click() {
  // Pasting fills the edit boxes and saves nothing by itself, so it is accepted only while a row
  // is being edited.
  if (vml_Modo != Alta && vml_Modo != Modificacion) {
    Mensaje().MostrarError("Debe Modificar los Datos para poder Pegar los Datos Copiados", nullptr, 0);
    return;
  }
  if (Mensaje().Confirmar(kvx::textos::ConfirmaPegarElDomicilio, kvx::forms::textos::TituloAtencionMayusculas, 0) != -1) return;
  Ctl<Dasmor>("txtFRelev")->SetFecha(vgo_Copia.fechaRelev);
  PonerTexto("txtCalle", vgo_Copia.direccion.calle);
  // Makes the next Cbo_CPostal_Change load the localities of the whole partido; that method lowers
  // the flag again.
  vgb_Borrando = true;
  // A copied postal code that is not a number (the blank of code 0) selects none.
  bool numero = false;
  const long cp = vgo_Copia.direccion.codPostal.trimmed().toLong(&numero);
  Combo("Cbo_CPostal")->SetListIndex(numero ? Utiles().BuscarIndiceCombo(QString::number(cp), Combo("Cbo_CPostal")) : -1);
  Cbo_CPostal_Change();
  // Done after the postal code, whose handlers refill the locality list and would lose a selection
  // made earlier.
  Combo("Cbo_Localidad")
      ->SetListIndex(Utiles().BuscarIndiceCombo(QString::number(vgo_Copia.idLocalidad), Combo("Cbo_Localidad")));
  PonerTexto("txtCPA", vgo_Copia.direccion.cpa);
}

void frmAuditoriaDet::cmdCerrar_Click() {
  Unload();
  // The list was hidden, not unloaded, when this window opened, so the same instance returns. If
  // it is no longer loaded there is nothing to show.
  if (auto* lista = InstanciaSiCargada<frmAuditoria>()) lista->Show(vbModeless);
}

// ---- keys and field checks ---------------------------------------------------------

bool frmAuditoriaDet::eventFilter(QObject* o, QEvent* e) {
  // The key handlers below receive a key code but not the control it was typed in. tecla_ holds
  // that control while the base class dispatches the event.
  const bool tecla = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
  if (!tecla) return FrmMantenimiento::eventFilter(o, e);
  // The postal combo's text box counts as the combo.
  QObject* antes = tecla_;
  tecla_ = (o == Combo("Cbo_CPostal")->lineEdit()) ? Combo("Cbo_CPostal") : o;
  const bool r = FrmMantenimiento::eventFilter(o, e);
  // The previous value is put back, not cleared, because handling a key may open a message whose
  // own key events pass through here before this call ends.
  tecla_ = antes;
  return r;
}

void frmAuditoriaDet::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (tecla_ == Combo("Cbo_CPostal")) ControlarSuprimir(short(keyCode));
}

void frmAuditoriaDet::Form_KeyPress(int& keyAscii) {
  QObject* f = tecla_;
  ComboBox* cp = Combo("Cbo_CPostal");
  if (f && f == cp) {
    // A postal code does not start with 0. Setting the key code to 0 discards the key.
    if (keyAscii == '0' && cp->currentText().isEmpty()) {
      keyAscii = 0;
      return;
    }
    ControlarRetroceso(short(keyAscii));
  } else if (f == Buscar("Cbo_Localidad")) {
    keyAscii = QChar(keyAscii).toUpper().unicode();
  } else if (f == Buscar("txtComplem") && keyAscii >= 32) {
    // Free text replaces the fractions in det_Complem. Codes below 32, such as Backspace, are not
    // text and leave the marks alone.
    Marcar("chkMed", false);
    Marcar("chkCto", false);
  }
}

void frmAuditoriaDet::Form_KeyUp(int& keyCode, int /*shift*/) {
  QObject* f = tecla_;
  // 13 is Enter. Leaving the box in another way does not look the code up; fmb_ValidarDestino does
  // so at the accept.
  if (f == Buscar("txtCodNDD") && keyCode == 13) txtCodNDD_Enter();
  else if (f == Buscar("txtEnConstr")) txtEnConstr_KeyUp();
}

// Turns a nomenclature code into a selection in both lists: the destination row gives its own
// description and the number of its group. A code that is not in the catalog leaves the lists
// untouched.
void frmAuditoriaDet::SeleccionarDestino(const QString& codigo) {
  auto rs = vgo_BaseSistema->AbrirRecordset("Select * From OpDestinosSub Where Id_Destino=?", db::dbOpenSnapshot,
                                            {codigo});
  if (!rs->EOF_()) {
    const qlonglong grupo = rs->Value("des_Codigo").toLongLong();
    const QString descr = rs->Value("des_Descr").toString();
    const QString gdescr =
        Utiles().BuscarValor(*vgo_BaseSistema, "OpDestinos", "des_Descr", "des_Codigo=?", QString(), {grupo}).toString();
    // The group first, so that the destination list already holds that group's entries when its
    // own text is set.
    Combo("cboDestino")->SetText(gdescr);
    Combo("cboDestinoSub")->SetText(descr);
  }
  rs->Close();
}

void frmAuditoriaDet::txtCodNDD_Enter() {
  QWidget* caja = Buscar("txtCodNDD");
  const QString codigo = Texto("txtCodNDD").toUpper();
  PonerTexto("txtCodNDD", codigo);
  // A vacant lot accepts only P100 or Q100. As the code was just put in upper case, p100 passes
  // too.
  if (vmb_Baldio && !EsBaldio(codigo)) {
    Mensaje().MostrarError(kDebeSeleccionarBaldio, caja, 0);
    return;
  }
  // The opposite case: a parcel not marked vacant whose building is 100% complete cannot have a
  // vacant destination. Lower percentages are not restricted here.
  if (!vmb_Baldio && Texto("txtEnConstr") == "100" && EsBaldio(codigo)) {
    Mensaje().MostrarError("Debe Seleccionar como destino distinto de BALDIO", caja, 0);
    return;
  }
  // An emptied code clears both lists. For a vacant lot this point is not reached without one of
  // its two codes.
  if (codigo.isEmpty()) {
    Combo("cboDestino")->SetListIndex(-1);
    Combo("cboDestinoSub")->SetListIndex(-1);
  } else {
    SeleccionarDestino(codigo);
  }
  // The postal code is closed when the address is not surveyed, and the focus then stays where it
  // is.
  if (Buscar("Cbo_CPostal")->isEnabled()) Buscar("Cbo_CPostal")->setFocus();
}

// Applies the Enter rules again at the accept, because the code may have been typed without Enter,
// or vacancy and percentage changed after it.
bool frmAuditoriaDet::fmb_ValidarDestino() {
  QWidget* caja = Buscar("txtCodNDD");
  const QString codigo = Texto("txtCodNDD").toUpper();
  PonerTexto("txtCodNDD", codigo);
  if (vmb_Baldio && !EsBaldio(codigo)) {
    Mensaje().MostrarError(kDebeSeleccionarBaldio, caja, 0);
    return false;
  }
  if (!vmb_Baldio && Texto("txtEnConstr") == "100" && EsBaldio(codigo)) {
    Mensaje().MostrarError("Debe Seleccionar un destino distinto de BALDIO", caja, 0);
    return false;
  }
  // GuardarDatos reads the lists and not the code box, so the typed code has to be carried over to
  // them before saving.
  SeleccionarDestino(codigo);
  if (Buscar("Cbo_CPostal")->isEnabled()) Buscar("Cbo_CPostal")->setFocus();
  return true;
}

void frmAuditoriaDet::txtEnConstr_KeyUp() {
  const QString v = Texto("txtEnConstr");
  // This runs at each key release, so half-typed values must pass quietly. On the way to 75 the
  // text 7 is ignored and 75 takes effect, while a 3 brings the message at once.
  static const QStringList validos{"0", "25", "50", "75", "100"};
  static const QStringList comienzos{"1", "2", "5", "7", "10"};
  if (!validos.contains(v)) {
    if (!comienzos.contains(v)) Mensaje().MostrarError("Valores posibles: 0, 25, 50, 75 ó 100", Buscar("txtEnConstr"), 0);
    return;
  }
  if (!vmb_Baldio) {
    // The same rules as in chkBaldio_Click, with the controls also enabled or disabled directly.
    // The difference is abandonment: it can be marked for a building under way and is closed for a
    // finished one.
    if (v == "25" || v == "50" || v == "75") {
      Marcar("chkInconsis", false);
      Etiquetar("chkInconsis", kCerradoOculto);
      Buscar("chkInconsis")->setEnabled(false);
      PonerTexto("txtSuperfRel", "0");
      Etiquetar("txtSuperfRel", kCerradoEdicion);
      Ctl<TelvarBox>("txtSuperfRel")->SetHabilitado(false);
      PonerTexto("txtData", QString());
      Etiquetar("txtData", kCerradoEdicion);
      Ctl<TelvarBox>("txtData")->SetHabilitado(false);
      Etiquetar("chkAbandon", kEditableOculto);
      Buscar("chkAbandon")->setEnabled(true);
    } else if (v == "100") {
      for (const char* n : {"txtSuperfRel", "txtData"}) {
        // At 100 the surface and the year become required; CodigoPostalYSuperficie later also
        // refuses a surface of zero.
        Etiquetar(n, kTagD);
        Ctl<TelvarBox>(n)->SetHabilitado(true);
      }
      Etiquetar("chkInconsis", kTagC);
      Etiquetar("chkAbandon", kCerradoOculto);
      Buscar("chkAbandon")->setEnabled(false);
    }
  }
  EstablecerModo();
  // Puts the focus back after the controls were switched, so the user can go on typing in the
  // percentage.
  Buscar("txtEnConstr")->setFocus();
}

void frmAuditoriaDet::txtCPA_LostFocus() {
  // Converted before the check, which accepts capital letters only. A blank box is not checked
  // here, so the user can pass through it freely.
  PonerTexto("txtCPA", Texto("txtCPA").toUpper());
  if (!Texto("txtCPA").trimmed().isEmpty()) fmb_ValidarCPA();
}

bool frmAuditoriaDet::fmb_ValidarCPA() {
  const QString cpa = Texto("txtCPA").trimmed();
  PonerTexto("txtCPA", cpa);
  // The CPA matters only when the address is surveyed; for other parcels whatever is stored
  // passes.
  if (Columna("det_RelDom").toString() != "S") return true;
  QString error;
  // The form is the letter B, four digits and three letters, as in B1900ABC. mid(1, 4) takes the
  // digits, here 1900, and positions 5 to 7 must have codes from 65 to 90, that is A to Z.
  if (cpa.length() == 8) {
    bool numero = false;
    cpa.mid(1, 4).toDouble(&numero);
    if (cpa[0] != u'B') error = kvx::textos::CpaPrimerCaracterB;
    else if (!numero) error = kvx::textos::CpaPosicionesDosACincoNumericas;
    else
      for (int i = 5; i < 8; ++i)
        if (cpa[i].unicode() < 65 || cpa[i].unicode() > 90)
          error = kvx::textos::CpaUltimasTresAlfabeticas;
    if (error.isEmpty()) return true;
  } else if (cpa.isEmpty() && !Combo("Cbo_CPostal")->currentText().isEmpty()) {
    // An empty CPA is accepted when a postal code is given, since one of the two is enough.
    return true;
  } else {
    error = kvx::textos::CpaDebeTenerOchoCaracteres;
  }
  MsgBox(error, vbOKOnly, "ERROR");
  // Returns the user to the box; the false result also stops the accept when the call comes from
  // there.
  Buscar("txtCPA")->setFocus();
  return false;
}

// ---- postal code and locality ------------------------------------------------------

void frmAuditoriaDet::Cbo_CPostal_Change() {
  ComboBox* cp = Combo("Cbo_CPostal");
  // A raised vgb_Borrando restores the full locality list and is consumed by this one change.
  // Otherwise the list is filtered only when the text equals the selected entry; a code still
  // being typed matches none and changes nothing.
  if (vgb_Borrando) {
    CargarLocalidades(0);
    vmb_LocalidadFiltrada = false;
    vgb_Borrando = false;
  } else if (cp->ListIndex() >= 0 && cp->currentText() == cp->List(cp->ListIndex())) {
    CargarLocalidades(long(cp->ItemData(cp->ListIndex()).toLongLong()));
    vmb_LocalidadFiltrada = true;
  }
}

void frmAuditoriaDet::Cbo_CPostal_Click() {
  ComboBox* cp = Combo("Cbo_CPostal");
  ComboBox* loc = Combo("Cbo_Localidad");
  // Choosing a postal code changes the locality and the reverse, so the two handlers call each
  // other. cadena_ counts how deep they are nested and cuts the exchange; each way out after the
  // increment must decrement it.
  if (cp->ListIndex() < 0 || cadena_ > 2) return;
  ++cadena_;
  // Refilling the list drops its selection, so the locality's id is kept and looked up again at
  // the end.
  const qlonglong recordada = loc->ListIndex() >= 0 ? loc->ItemData(loc->ListIndex()).toLongLong() : 0;
  // While browsing, the list has to offer every locality of the partido, so an active filter is
  // lifted. While editing, it is limited to the postal code chosen.
  if (vml_Modo == Consulta) {
    if (!vmb_LocalidadFiltrada) {
      --cadena_;
      return;
    }
    CargarLocalidades(0);
    vmb_LocalidadFiltrada = false;
  } else {
    CargarLocalidades(long(cp->ItemData(cp->ListIndex()).toLongLong()));
    vmb_LocalidadFiltrada = true;
  }
  loc->SetListIndex(Utiles().BuscarIndiceCombo(QString::number(recordada), loc));
  --cadena_;
}

void frmAuditoriaDet::Cbo_Localidad_Click() {
  ComboBox* loc = Combo("Cbo_Localidad");
  if (loc->ListIndex() < 0 || cadena_ > 2) return;
  ++cadena_;
  const qlonglong l = loc->ItemData(loc->ListIndex()).toLongLong();
  // Finds a postal code for the locality within the current partido, since the link table joins
  // all three.
  const qlonglong cpostal = Utiles()
                                .BuscarValor(*vgo_BaseSistema, "CPostal_lnk_pdos", "Id_CPostal",
                                             "Id_Partido=? And Id_Localidad=?", QString(), {qlonglong(vgl_Partido), l})
                                .toLongLong();
  Combo("Cbo_CPostal")->SetListIndex(Utiles().BuscarIndiceCombo(QString::number(cpostal), Combo("Cbo_CPostal")));
  // Selecting the postal code above may have refilled this list, so the locality is selected
  // again.
  loc->SetListIndex(Utiles().BuscarIndiceCombo(QString::number(l), loc));
  --cadena_;
}

// ---- maintenance -------------------------------------------------------------------

void frmAuditoriaDet::Accion(const QString& acc) {
  // There are no codes for adding or deleting: the parcels of a survey come from its import, and
  // this window only completes them.
  if (acc == "M") Modificar();
  else if (acc == "O") Aceptar();
  else if (acc == "C") Cancelar();
  else if (acc == "IV" || acc == "IL" || acc == "F") ImprimirInforme(acc);
}

void frmAuditoriaDet::Modificar() {
  if (!dtaDeta()->HayFilaActual()) return;
  // TrasGuardar finds the parcel again by these two numbers once the list has been reopened. The
  // partido also decides which localities are offered.
  vgl_Partido = long(Columna("det_Pdo").toLongLong());
  vgl_Partida = long(Columna("det_Pda").toLongLong());
  FrmMantenimiento::Accion("M");
  // The first time a parcel with surveyed vacancy is edited, housing is proposed as destination.
  // Once it has been saved, the stored choice stands.
  if (!Columna("det_Cargado").toBool() && Columna("det_RelBaldio").toString() == "S")
    Combo("cboDestino")->SetText("VIVIENDA");
  // A finished building cannot be marked as abandoned, the same rule txtEnConstr_KeyUp applies
  // when the percentage is typed.
  const bool cien = Texto("txtEnConstr") == "100";
  Etiquetar("chkAbandon", cien ? kCerradoOculto : kEditableOculto);
  Buscar("chkAbandon")->setEnabled(!cien);
  vmb_LocalidadFiltrada = false;
  // The mode is no longer Consulta, so this call limits the localities to the parcel's postal
  // code. With no code selected it does nothing.
  Cbo_CPostal_Click();
}

bool frmAuditoriaDet::RequeridosAbiertos() {
  // Only the entries the user can open are asked for: the parcel's identification
  // and the destination of an inconsistent parcel are required but closed, and
  // asking for them would refuse every such parcel.
  for (QWidget* w : Controles()) {
    if (!DentroDe(w, "fraDatas") || !Tag(w).contains("REQ=SI")) continue;
    // Hidden or disabled controls and those with a value are skipped; the first one that remains
    // stops the accept.
    if (!w->isVisibleTo(this) || !w->isEnabled() || TieneValor(w)) continue;
    // The message names the field by its label when one is attached, otherwise by the accessible
    // name, and by the object name as a last resort. The ampersand that marks a label's shortcut
    // key is removed.
    QString nombre = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
    for (QLabel* l : findChildren<QLabel*>())
      if (l->buddy() == w) nombre = l->text().remove(u'&').trimmed();
    Mensaje().MostrarAviso(QString(kvx::forms::textos::DebeCompletarElDato).arg(nombre), w);
    w->setFocus();
    return false;
  }
  return true;
}

// The checks of the accept, in order: the entries the user can open, the
// destination, the postal code of a parcel whose address is surveyed, a
// finished building's surface.
std::vector<FrmMantenimiento::Chequeo> frmAuditoriaDet::Chequeos() {
  // The destination check comes after the required entries and also brings the lists in line with
  // the typed code, which GuardarDatos relies on.
  return {[this] { return RequeridosAbiertos(); }, [this] { return fmb_ValidarDestino(); },
          [this] { return CodigoPostalYSuperficie(); }};
}

bool frmAuditoriaDet::CodigoPostalYSuperficie() {
  // Either the postal code or the CPA identifies the place. A CPA that was entered must also be
  // well formed, even when the postal code is present.
  if (Columna("det_RelDom").toString() == "S") {
    if (Combo("Cbo_CPostal")->currentText().isEmpty() && Texto("txtCPA").trimmed().isEmpty()) {
      Mensaje().MostrarError(QString::fromUtf8("Debe Ingresar código Postal ó código CPA obligatoriamente"),
                             Buscar("Cbo_CPostal"), 0);
      return false;
    }
    if (!fmb_ValidarCPA()) return false;
  }
  // The surface is read as the screen writes it: decimal comma.
  if (Texto("txtEnConstr") == "100") {
    // With a finished building, 0 is refused and 0,5 accepted. Text that is not a number gives no
    // value and is not judged here; an empty box was already caught as a missing required entry.
    const auto sup = NumeroPantalla(Texto("txtSuperfRel"));
    if (sup && *sup <= 0) {
      Mensaje().MostrarError("La Superficie Estimada debe ser Mayor que Cero", nullptr, 0);
      return false;
    }
  }
  return true;
}

// Back to the list, on the parcel saved, its localities unfiltered.
void frmAuditoriaDet::TrasGuardar() {
  // Set before reopening the list, so that the rows are shown under the rules for browsing.
  vml_Modo = Consulta;
  RefrescarGrilla();
  auto rs = dtaDeta()->Recordset();
  if (rs && rs->RecordCount() > 0) {
    // The search needs only partido and partida because the recordset is already limited to one
    // taxpayer and one survey.
    rs->FindFirst("det_Pdo=" + QString::number(vgl_Partido) + " And det_Pda=" + QString::number(vgl_Partida));
    if (!rs->NoMatch()) dtaDeta()->SetAbsolutePosition(rs->AbsolutePosition());
  }
  EstablecerModo();
  // The filter from the edit would hide the localities of other parcels, so the full list returns
  // and the saved locality is selected in it.
  if (vmb_LocalidadFiltrada) {
    CargarLocalidades(0);
    Combo("Cbo_Localidad")
        ->SetListIndex(Utiles().BuscarIndiceCombo(Columna("det_CodLoc").toString(), Combo("Cbo_Localidad")));
    vmb_LocalidadFiltrada = false;
  }
}

bool frmAuditoriaDet::GuardarDatos() {
  if (!dtaDeta()->HayFilaActual()) return false;
  CBaseDatos& base = *vgo_Base;
  // The key is taken from the stored row and not from the boxes, so the update reaches the parcel
  // that was opened for editing.
  const QVariantList clave{vgd_Cuit, qlonglong(vgl_NroAuditoria), Columna("det_Pdo"), Columna("det_Pda")};
  const QStringList claveCols{"Cuit", "det_Nro", "det_Pdo", "det_Pda"};
  const QString donde = DondeClave(claveCols);
  // The row may have disappeared since the list was opened. In that case nothing is written and
  // the accept fails.
  if (!Utiles().ExisteRegistro(base, "AuditoriaDetalle", donde, clave))
    return false;
  // Reads the screen's notation, so 1.234,5 becomes 1234.5. A blank or unreadable text is stored
  // as 0.
  auto numero = [](const QString& t) -> QVariant {
    if (t.trimmed().isEmpty()) return 0.0;
    return NumeroPantalla(t).value_or(0);
  };
  // As above but without decimals. The second argument decides what a blank means: Null for the
  // year, which is then unknown, and 0 for the percentage and the door number.
  auto entero = [](const QString& t, bool nulo) -> QVariant {
    if (t.trimmed().isEmpty()) return nulo ? QVariant() : QVariant(qlonglong(0));
    return qlonglong(NumeroPantalla(t).value_or(0));
  };
  // The value behind the selected entry, or the given substitute when there is none: -1 for the
  // destination group, 0 for postal code and locality.
  auto item = [](ComboBox* c, const QVariant& ninguno) -> QVariant {
    return c->ListIndex() >= 0 ? c->ItemData(c->ListIndex()) : ninguno;
  };
  // An empty or impossible date comes out as invalid and is stored as Null.
  const QDate fecha = Ctl<Dasmor>("txtFRelev")->Fecha();
  ComboBox* grupo = Combo("cboDestino");
  ComboBox* destino = Combo("cboDestinoSub");
  // A group without a destination keeps the stored destination.
  QVariant ndd = grupo->ListIndex() < 0 ? QVariant(-1) : item(destino, Columna("Id_NDD"));
  QVariant numeroPuerta;
  QString complemento;
  // A vacant lot is stored without door number or complement, whatever the boxes still show.
  if (vmb_Baldio) {
    numeroPuerta = 0;
  } else {
    // One column, so one complement wins: the half, then the quarter, then the first three
    // characters of the free text. S/N overrides them all and sets the number to 0.
    complemento = Marcado("chkMed") ? "1/2" : Marcado("chkCto") ? "1/4" : Texto("txtComplem").left(3);
    if (Marcado("chkSN")) {
      numeroPuerta = 0;
      complemento = "S/N";
    } else {
      numeroPuerta = entero(Texto("txtNumero"), false);
    }
  }
  // The locality is stored twice, as shown text and as code. det_Cargado marks the parcel as
  // filled in, which is what the survey list counts before it allows the XML package.
  const Columnas columnas{{"det_FRelev", fecha.isValid() ? QVariant(fecha) : QVariant()},
                          {"det_EsBaldio", Marcado("chkBaldio")},
                          {"det_Inconsis", Marcado("chkInconsis")},
                          {"det_SupRel", numero(Texto("txtSuperfRel"))},
                          {"det_Data", entero(Texto("txtData"), true)},
                          {"det_EnConstr", entero(Texto("txtEnConstr"), false)},
                          {"det_Abandon", Marcado("chkAbandon")},
                          {"Id_Destino", item(grupo, -1)},
                          {"Id_NDD", ndd},
                          {"det_CodPos", item(Combo("Cbo_CPostal"), 0)},
                          {"det_CPA", Texto("txtCPA")},
                          {"det_Local", Combo("Cbo_Localidad")->currentText()},
                          {"det_CodLoc", item(Combo("Cbo_Localidad"), 0)},
                          {"det_Calle", Texto("txtCalle")},
                          {"det_Numero", numeroPuerta},
                          {"det_Complem", complemento},
                          {"det_Cargado", true}};
  // One row, one statement: a refused write stores nothing and the window
  // keeps the edit mode with what was typed.
  return EnTransaccion(
      [&] {
        EscribirFila("AuditoriaDetalle", donde, claveCols, clave, columnas, {}, Escritura::Actualizar);
      },
      &base);
}

void frmAuditoriaDet::Cancelar() {
  ComboBox* loc = Combo("Cbo_Localidad");
  // Kept before the row is shown again, because lifting the filter below refills the list and
  // loses the selection.
  const qlonglong recordada = loc->ListIndex() >= 0 ? loc->ItemData(loc->ListIndex()).toLongLong() : 0;
  // Leaving the edit mode comes first; the typed values are then replaced by those of the stored
  // row.
  vml_Modo = Consulta;
  if (dtaDeta()->RecordCount() < 1) MostrarFila();
  else dtaDeta()->SetAbsolutePosition(dtaDeta()->AbsolutePosition());
  EstablecerModo();
  if (vmb_LocalidadFiltrada) {
    CargarLocalidades(0);
    vmb_LocalidadFiltrada = false;
    loc->SetListIndex(Utiles().BuscarIndiceCombo(QString::number(recordada), loc));
  }
  // Shown once more at the end, so that tags, marks and lists reflect the stored row with the full
  // set of localities loaded.
  MostrarFila();
}

void frmAuditoriaDet::ImprimirInforme(const QString& acc) {
  frmImpresion& f = Instancia<frmImpresion>();
  QString seleccion;
  // IV and IL print the parcels of the current survey, so they get a condition on taxpayer and
  // survey number in the report's own table.column notation. F prints the nomenclature of
  // destinations, which belongs to no survey, and goes without a condition.
  if (acc == "IV" || acc == "IL")
    seleccion = "{AuditoriaDetalle.cuit}=" + format::NumeroSql(vgd_Cuit) + " and " + "{AuditoriaDetalle.det_Nro}=" +
                format::NumeroSql(Columna("det_Nro").toDouble());
  f.reporte = fgs_CarpetaPrograma() +
              (acc == "IV" ? "/Pt_FisVa.rpt" : acc == "IL" ? "/Pt_FisLl.rpt" : "/Pt_NDD.rpt");
  f.seleccion = seleccion;
  // Called last, once the report path and the condition are in place.
  f.inicializar();
}

}  // namespace kvx::audit
