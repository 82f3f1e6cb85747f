// The owners of the navigator's current parcel: natural and legal persons
// with their postal address, copied and pasted through the shared clipboard,
// carried over the other parcels' owners under law 10.472, and naming the
// parcel's interested party in class 13.

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Portapapeles.h"
#include "platform/forms/Brenlo.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Entradas.h"
#include "platform/forms/TelvarBox.h"
#include "schema/Definiciones.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/owners/Domicilio.h"
#include "platform/forms/Textos.h"
#include "common/Textos.h"

namespace kvx::sections::owners {

using namespace kvx::forms;

namespace {

// Built on the name of the data control, the same "dtaTitu" the constructor declares, hides and
// passes to SetNombres, and MostrarFila hands to MostrarRegistro. Rename all of them together.
const Etiquetas kTag(QStringLiteral("dtaTitu"));
// The address controls by name, filled by position, so the order must follow the fields of
// BloqueDomicilio. "OpCalles" is the stem of three radio buttons, OpCalles(0) to OpCalles(2).
// Every address helper below receives this block, so loading, checking, saving, copying and
// pasting all work on the same boxes.
const BloqueDomicilio kDom{"txtCalleT",    "txtNumeroT",    "txtKmT",        "chkSN",         "chkMed",
                           "txtCuerpoT",   "txtPisoT",      "txtDeptoT",     "OpCalles",      "txtEntre1T",
                           "txtEntre2T",   "txtEsquinaT",   "lblFormu(9)",   "lblFormu(10)",  "lblFormu(73)",
                           "txtLocalidadT", "cboProvincia", "txtCPT",        "txtCPA",        "txtCCT"};
// Tags for controls that name no column of the row: the street options here, the person-kind
// buttons and the legal person's CUIT with kPersona. Their values reach the row through code, in
// Persona() and Domicilio().
const QString kOpcion = TagCampo({.requerido = false});
const QString kPersona = TagCampo({});
// det_Intere's width: a longer surname or company name is cut to it.
constexpr int kAnchoInteresado = 45;

}  // namespace

// The constructor declares the rows, the grid and the controls, and Preparar fills the lists.
// MostrarFila puts a row into the entries and picks its person kind, and Personeria then sets
// frames and tags to match. On accept, Chequeos retags by procedure class and validates, and
// Guardar joins the declared columns with those of Persona() and Domicilio(), then carries the
// result to other parcels or to the procedure's detail where that applies. Copy and paste go
// through vgo_Copia, which outlives the window.
class frmListaTitulares : public VentanaSeccion {
 public:
  // The parcel's owners, the registered one first; the node is filled by an
  // owner with a street.
  static DondeFilas LasFilas() {
    // The descending order works on the stored text: "Si" sorts after "No", so DESC brings the
    // registered owner to the top, and surname and first name order the rest.
    return Lista({.tabla = "Titulares",
                  .pregunta = "Confirma Eliminar el Titular Seleccionado ?",
                  .orden = "Order by tit_EsTitu DESC,tit_Apell,tit_Nomb",
                  .tipo = db::dbOpenDynaset,
                  .condicionMarca = "(tit_Calle is not null or not tit_Calle='')"});
  }

  // The rows are declared before the grid and the controls that show them. Guardar and Propagar
  // later get the same declaration back from FilasDeclaradas(), so a change of table or key in
  // LasFilas() reaches the saving too.
  frmListaTitulares() {
    setObjectName("frmListaTitulares");
    ConTituloTramite();
    Ayuda(508);
    DeclararFilas(LasFilas());
    ListaSinEleccion(0);
    // The cancel shows the stored row, then sets the mode whatever the
    // parcel's type, so that "Acep" never stays usable while browsing.
    FilaAntesDelModo();
    // The four columns within the grid's width, beside its row selector and
    // scroll bar, so the list never scrolls sideways.
    DeclararGrillaEnlazada("dbgTitu", {{"Apellido", "tit_Apell", 1900, dbgLeft},
                                       {"Nombres", "tit_Nomb", 1900, dbgLeft},
                                       {QString::fromUtf8("Razón Social"), "tit_RazSoc", 2600, dbgLeft},
                                       {"Contrib. Registrado", "tit_EsTitu", 1800, dbgCenter}});
    using T = TipoControl;
    // Short names that keep the table below readable: r for required, o for optional, t for a text
    // box, l for a list. They are only the starting tags, since Personeria and MarcosCompletos
    // replace several of them.
    const QString& rt = kTag.textoRequerido;
    const QString& ot = kTag.textoOpcional;
    const QString& rl = kTag.listaRequerida;
    const QString& ol = kTag.listaOpcional;
    // Some controls share a place on purpose. fraPF and fraPJ have the same rectangle, and so do
    // txtEntre1T and txtEsquinaT, so only one of each pair may be visible. "Alt" lies under "Acep"
    // and "Mod" under "Canc" in the same way. txtCuitPJ names no column, so MostrarFila and
    // Persona() move its value by hand.
    Declarar(std::vector<DeclControl>{
        {"dtaTitu", T::Data, "", 8400, 0, 1215, 345, ""},
        {"dbgTitu", T::DBGrid, "", 120, 120, 9120, 1860, TagGrilla(), "", "", "", "Titulares"},
        {"fraTitIdentif", T::Frame, "Identificación", 120, 2040, 9120, 2760, ""},
        {"optPF", T::OptionButton, "Persona física", 240, 260, 1800, 285, kPersona, "fraTitIdentif"},
        {"optPJ", T::OptionButton, "Persona jurídica", 2160, 260, 1800, 285, kPersona, "fraTitIdentif"},
        {"fraPF", T::Frame, "", 60, 560, 9000, 1440, "", "fraTitIdentif"},
        {"lblApellidoT", T::Label, "Apellido", 120, 60, 2900, 255, "", "fraPF"},
        {"txtApellidoT", T::TextBox, "", 120, 320, 2900, 315, rt, "fraPF", "tit_Apell", "lblApellidoT", "", 50},
        {"lblNombreT", T::Label, "Nombre/s", 3120, 60, 2900, 255, "", "fraPF"},
        {"txtNombreT", T::TextBox, "", 3120, 320, 2900, 315, rt, "fraPF", "tit_Nomb", "lblNombreT", "", 50},
        {"lblNacionalidadT", T::Label, "Nacionalidad", 6120, 60, 2760, 255, "", "fraPF"},
        {"txtNacionalidadT", T::TextBox, "", 6120, 320, 2760, 315, rt, "fraPF", "tit_Naci", "lblNacionalidadT", "", 45},
        {"lblTipoDocumentoT", T::Label, "Documento", 120, 740, 1300, 255, "", "fraPF"},
        {"cboTipoDocumentoT", T::ComboBox, "", 120, 1000, 1300, 315, rl, "fraPF", "Id_TipoDoc", "lblTipoDocumentoT"},
        {"lblDocumentoT", T::Label, "Nº Documento", 1500, 740, 1500, 255, "", "fraPF"},
        {"txtDocumentoT", T::TelvarBox, "", 1500, 1000, 1500, 315, rt, "fraPF", "tit_NroDoc", "lblDocumentoT"},
        {"lblTipoCuitT", T::Label, "CUIT", 3120, 740, 1500, 255, "", "fraPF"},
        {"cboTipoCuitT", T::ComboBox, "", 3120, 1000, 1500, 315, ol, "fraPF", "Id_TipoCuit", "lblTipoCuitT"},
        {"lblCuitT", T::Label, "Nº CUIT", 4700, 740, 1900, 255, "", "fraPF"},
        {"txtCuitT", T::Brenlo, "", 4700, 1000, 1900, 315, ot, "fraPF", "CuitT", "lblCuitT"},
        {"fraPJ", T::Frame, "", 60, 560, 9000, 1440, "", "fraTitIdentif"},
        {"lblRazSoc", T::Label, "Razón social", 120, 60, 5800, 255, "", "fraPJ"},
        {"txtRazSoc", T::TextBox, "", 120, 320, 5800, 315, ot, "fraPJ", "tit_RazSoc", "lblRazSoc", "", 100},
        {"lblTipoSoc", T::Label, "Tipo de sociedad", 6020, 60, 2860, 255, "", "fraPJ"},
        {"cboTipoSoc", T::ComboBox, "", 6020, 320, 2860, 315, ot, "fraPJ", "Id_NatJur", "lblTipoSoc"},
        {"lblCuitPJ", T::Label, "Cuit", 120, 740, 1900, 255, "", "fraPJ"},
        {"txtCuitPJ", T::Brenlo, "", 120, 1000, 1900, 315, kPersona, "fraPJ", "", "lblCuitPJ"},
        {"lblNroInsc", T::Label, "Nº Inscripción", 2120, 740, 1700, 255, "", "fraPJ"},
        {"txtNroInsc", T::TelvarBox, "", 2120, 1000, 1700, 315, ot, "fraPJ", "tit_NroInsc", "lblNroInsc"},
        {"fraPersona", T::Frame, "", 60, 2040, 9000, 660, "", "fraTitIdentif"},
        {"lblPersona", T::Label, "Persona Notificada", 120, 60, 2900, 255, "", "fraPersona"},
        {"cboPersona", T::ComboBox, "", 120, 320, 2900, 315, rl, "fraPersona", "tit_Persona", "lblPersona"},
        {"fraTitDomicilio", T::Frame, "Domicilio", 120, 4860, 9120, 2580, ""},
        {"lblCalleT", T::Label, "Calle", 120, 240, 3000, 255, "", "fraTitDomicilio"},
        {"txtCalleT", T::TextBox, "", 120, 500, 3000, 315, rt, "fraTitDomicilio", "tit_Calle", "lblCalleT", "", 45},
        {"lblNumeroT", T::Label, "Número", 3200, 240, 800, 255, "", "fraTitDomicilio"},
        {"txtNumeroT", T::TelvarBox, "", 3200, 500, 800, 315, rt, "fraTitDomicilio", "tit_Numero", "lblNumeroT"},
        {"chkSN", T::CheckBox, "Sin Número", 4080, 240, 1560, 255, rt, "fraTitDomicilio", "tit_S_N"},
        {"chkMed", T::CheckBox, "y 1/2", 4080, 520, 1560, 255, rt, "fraTitDomicilio", "tit_1_2"},
        {"lblKmT", T::Label, "Km", 5680, 240, 500, 255, "", "fraTitDomicilio"},
        {"txtKmT", T::TelvarBox, "", 5680, 500, 500, 315, ot, "fraTitDomicilio", "tit_Km", "lblKmT"},
        {"lblCuerpoT", T::Label, "Cuerpo", 6240, 240, 900, 255, "", "fraTitDomicilio"},
        {"txtCuerpoT", T::TextBox, "", 6240, 500, 900, 315, ot, "fraTitDomicilio", "tit_Cuerpo", "lblCuerpoT", "", 10},
        {"lblPisoT", T::Label, "Piso", 7220, 240, 700, 255, "", "fraTitDomicilio"},
        {"txtPisoT", T::TelvarBox, "", 7220, 500, 700, 315, ot, "fraTitDomicilio", "tit_Piso", "lblPisoT"},
        {"lblDeptoT", T::Label, "Depto.", 8000, 240, 900, 255, "", "fraTitDomicilio"},
        {"txtDeptoT", T::TextBox, "", 8000, 500, 900, 315, ot, "fraTitDomicilio", "tit_Depto", "lblDeptoT", "", 5},
        {"OpCalles(0)", T::OptionButton, "Entre Calles", 120, 900, 1700, 255, kOpcion, "fraTitDomicilio"},
        {"OpCalles(1)", T::OptionButton, "Esquina Calle", 120, 1160, 1700, 255, kOpcion, "fraTitDomicilio"},
        {"OpCalles(2)", T::OptionButton, "Ninguna", 120, 1420, 1700, 255, kOpcion, "fraTitDomicilio"},
        {"lblFormu(9)", T::Label, "Entre", 1920, 900, 3000, 255, "", "fraTitDomicilio"},
        {"txtEntre1T", T::TextBox, "", 1920, 1160, 3000, 315, ot, "fraTitDomicilio", "tit_Entre1", "lblFormu(9)", "", 45},
        {"lblFormu(10)", T::Label, " (y)", 5020, 900, 3000, 255, "", "fraTitDomicilio"},
        {"txtEntre2T", T::TextBox, "", 5020, 1160, 3000, 315, ot, "fraTitDomicilio", "tit_Entre2", "lblFormu(10)", "", 45},
        {"lblFormu(73)", T::Label, "Esquina", 1920, 900, 3000, 255, "", "fraTitDomicilio"},
        {"txtEsquinaT", T::TextBox, "", 1920, 1160, 3000, 315, ot, "fraTitDomicilio", "tit_Esquina", "lblFormu(73)", "", 45},
        {"lblLocalidadT", T::Label, "Localidad", 120, 1760, 2800, 255, "", "fraTitDomicilio"},
        {"txtLocalidadT", T::TextBox, "", 120, 2020, 2800, 315, rt, "fraTitDomicilio", "tit_Loca", "lblLocalidadT", "", 45},
        {"lblProvincia", T::Label, "Provincia", 3000, 1760, 2200, 255, "", "fraTitDomicilio"},
        {"cboProvincia", T::ComboBox, "", 3000, 2020, 2200, 315, rl, "fraTitDomicilio", "id_Provincia", "lblProvincia"},
        {"lblCPT", T::Label, "Cod. Postal", 5280, 1760, 1220, 255, "", "fraTitDomicilio"},
        {"txtCPT", T::TelvarBox, "", 5280, 2020, 1220, 315, rt, "fraTitDomicilio", "tit_CodP", "lblCPT"},
        {"lblCPA", T::Label, "CPA", 6560, 1760, 1200, 255, "", "fraTitDomicilio"},
        {"txtCPA", T::TelvarBox, "", 6560, 2020, 1200, 315, ot, "fraTitDomicilio", "tit_CPA", "lblCPA"},
        {"lblCCT", T::Label, "Cas. Correo", 7840, 1760, 1100, 255, "", "fraTitDomicilio"},
        {"txtCCT", T::TextBox, "", 7840, 2020, 1100, 315, ot, "fraTitDomicilio", "tit_CCorreo", "lblCCT", "", 5},
        {"picMant", T::Image, "", 9360, 0, 1335, 7440, ""},
    } + Botones({9750}, {{Boton::Alta, "Alt", 360}, {Boton::Modificar, "Mod", 960}, {Boton::Baja, "Baja", 1560},
                         {Boton::Aceptar, "Acep", 360}, {Boton::Cancelar, "Canc", 960}})
            + std::vector<DeclControl>{
                  {"cmdCopiarT", T::CommandButton, "Copiar", 9600, 4900, 855, 400, "", "", "", "",
                   "Copia los datos de Identificación y Domicilio del Titular Seleccionado"},
                  {"cmdPegarT", T::CommandButton, "Pegar", 9600, 5400, 855, 400, "", "", "", "",
                   "Pega los datos copiados de Identificación y Domicilio"}}
            + Botones({9750}, {{Boton::Salir, "Salir", 6600}}));
    // In twips, 1440 to the inch: 10800 by 7560 is 7.5 by 5.25 inches. The rightmost control,
    // picMant, ends at 9360 + 1335 = 10695, just inside.
    SetTamanioTwips(10800, 7560);
    SetCaption(QStringLiteral("Datos de Titulares"));
    SetNombres("dtaTitu", "fraTitIdentif");
    // The data control serves only the binding. Shown, it would cover the grid's upper right
    // corner, from 8400 to 9240 across and from 120 to 345 down.
    Buscar("dtaTitu")->hide();
    Buscar("cmdCopiarT")->setAccessibleName(QStringLiteral("Copiar"));
    Buscar("cmdPegarT")->setAccessibleName(QStringLiteral("Pegar"));
    // These frames only group entries inside fraTitIdentif so that they can be shown, hidden and
    // validated together; a border would draw a box within the box.
    for (const char* f : {"fraPF", "fraPJ", "fraPersona"}) Buscar(f)->setStyleSheet("QGroupBox { border: 0; }");

    // Each entry gives the box, its digits and its largest value. The registration number goes up
    // to 9999999999, beyond a 32-bit integer, which is why cmdCopiarT_Click has to bound it before
    // putting it in a long.
    CajasNumero(*this, {{"txtDocumentoT", 8, 99999999}, {"txtNroInsc", 10, 9999999999.0}, {"txtNumeroT", 5, 99999},
                        {"txtKmT", 5, 99999}, {"txtPisoT", 4, 9999}, {"txtCPT", 4, 99999}});
    Ctl<TelvarBox>("txtCPA")->SetMaxLength(8);
    Ctl<TelvarBox>("txtKmT")->SetSeleccionarAlEntrar(false);
    // Each CUIT box starts out refusing the other person kind's numbers: txtCuitT the legal
    // persons', txtCuitPJ the natural persons'. Personeria switches the flags of txtCuitT
    // afterwards; those of txtCuitPJ stay as set here.
    auto* cuit = Ctl<Brenlo>("txtCuitT");
    cuit->SetMensajeErr(QString(kvx::textos::CuitErroneo));
    cuit->SetNacPJ(false);
    cuit->SetExtPJ(false);
    auto* cuitPJ = Ctl<Brenlo>("txtCuitPJ");
    cuitPJ->SetMensajeErr(QStringLiteral("Cuit Incorrecto"));
    cuitPJ->SetNacPF(false);
    cuitPJ->SetExtPF(false);

    ConectarBloque(*this, kDom, kTag);
    ConectarCpa(*this, "txtCPA", false);
    FiltroApostrofe::En({Buscar("txtApellidoT"), Buscar("txtNacionalidadT"), Buscar("txtRazSoc"), Buscar("txtCCT"),
                         Buscar("txtCPA")},
                        FiltroApostrofe::RechazoDelPegado);
    // Entering one of these, by Tab or by a click, selects what it shows;
    // the Km and the two CUIT boxes keep the cursor where it falls.
    forms::SeleccionarAlEntrar({Buscar("txtApellidoT"), Buscar("txtNombreT"), Buscar("txtNacionalidadT"),
                                Buscar("txtDocumentoT"), Buscar("txtNroInsc"), Buscar("txtRazSoc"), Buscar("txtCalleT"),
                                Buscar("txtNumeroT"), Buscar("txtCuerpoT"), Buscar("txtPisoT"), Buscar("txtDeptoT"),
                                Buscar("txtEntre1T"), Buscar("txtEntre2T"), Buscar("txtEsquinaT"),
                                Buscar("txtLocalidadT"), Buscar("txtCPT"), Buscar("txtCPA"), Buscar("txtCCT")});
    // Switching kinds toggles both buttons, one off and one on. Reacting only to the one that goes
    // on runs Personeria once per change, with the right kind.
    connect(Ctl<QRadioButton>("optPF"), &QRadioButton::toggled, this, [this](bool on) {
      if (on) Personeria(true);
    });
    connect(Ctl<QRadioButton>("optPJ"), &QRadioButton::toggled, this, [this](bool on) {
      if (on) Personeria(false);
    });
    auto* tipoCuit = Ctl<ComboBox>("cboTipoCuitT");
    // Choosing the blank first entry means "no kind", so the number goes too; otherwise
    // CuitCompleto would stop the accept for a number without a kind. The index test leaves out a
    // list with nothing chosen.
    connect(tipoCuit, &ComboBox::Click, this, [this, tipoCuit] {
      if (tipoCuit->ListIndex() >= 0 && tipoCuit->Text() == " ") Ctl<Brenlo>("txtCuitT")->SetText(QString());
    });
    // Losing the focus is an event and not a signal of the list, so it has to be caught in
    // eventFilter.
    tipoCuit->installEventFilter(this);
    connect(Ctl<QPushButton>("cmdCopiarT"), &QPushButton::clicked, this, [this] { Proteger([this] { cmdCopiarT_Click(); }); });
    connect(Ctl<QPushButton>("cmdPegarT"), &QPushButton::clicked, this, [this] { cmdPegarT_Click(); });
  }

 protected:
  // Leaving the CUIT-kind list at positions 4 or 5 (kinds without a number
  // of their own) empties the CUIT.
  bool eventFilter(QObject* o, QEvent* e) override {
    // The positions count the blank entry that Preparar puts at 0, so 4 and 5 are the fourth and
    // fifth kinds in the order of Descrip. A new row in TipoCuit or another sort order moves them,
    // and MarcosCompletos tests the same two numbers.
    if (e->type() == QEvent::FocusOut && o == Buscar("cboTipoCuitT")) {
      const int i = IndiceElegido(Buscar("cboTipoCuitT"));
      if (i == 4 || i == 5) Ctl<Brenlo>("txtCuitT")->SetText(QString());
    }
    // The event is only observed. Passing it on lets the list finish its own focus handling and
    // keeps whatever the base class filters.
    return VentanaSeccion::eventFilter(o, e);
  }

  // Fills the lists from the system database and applies what depends only on the procedure's
  // class. It has to run before a row is shown, because MostrarFila finds the role and the
  // province by searching these lists.
  void Preparar() override {
    if (vgl_IdTipo == 20) Ctl<GrillaDatos>("dbgTitu")->SetCaption(QString());
    auto& u = Utiles();
    u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Provincias ORDER BY provincia", Buscar("cboProvincia"), "provincia",
                  true, "CodProvincia", true);
    u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoDocumento ORDER BY SimTipoDoc", Buscar("cboTipoDocumentoT"),
                  "SimTipoDoc", true, "IdTipoDoc", true);
    // The blank must go in first, at position 0, after the clear and before the table's kinds. The
    // Click handler and Persona() both read " " as "no kind", and the positions tested in
    // eventFilter count it.
    auto* tipoCuit = Ctl<ComboBox>("cboTipoCuitT");
    tipoCuit->Clear();
    tipoCuit->AddItem(" ", 0);
    u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoCuit ORDER BY Descrip", tipoCuit, "Descrip", true, "Id_Tipo",
                  false);
    u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoNatJur ORDER BY tnj_Descr", Buscar("cboTipoSoc"), "tnj_Descr",
                  true, "Id_NatJur", true);
    // Class 20 accepts an owner whose personal data is incomplete, and asks for a role instead.
    // The role list is filled only here, so in the other classes it has nothing to offer and
    // Persona() stores 0.
    if (vgl_IdTipo == 20) {
      for (const char* n : {"txtApellidoT", "txtNombreT", "txtNacionalidadT", "txtCuitT", "txtDocumentoT"})
        SetTag(Buscar(n), kTag.textoOpcional);
      u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoPersona ORDER BY per_Descr", Buscar("cboPersona"),
                    "per_Descr", true, "Id_Persona", true);
    }
    // Option 2 is "Ninguna": the window opens with neither the "Entre" pair nor the corner street
    // asked for.
    ReglaOpcionCalle(*this, kDom, kTag, 2);
  }

  // The clipboard is shared, so it may have been filled while this window was in the background.
  // The button is therefore decided again at each activation, and not just once at opening.
  void Form_Activate() override {
    VentanaSeccion::Form_Activate();
    Buscar("cmdPegarT")->setEnabled(vgo_Copia.hay);
  }

  // Class 20 shows the list without its heading.
  void DefinoGrilla() override {
    VentanaSeccion::DefinoGrilla();
    Ctl<GrillaDatos>("dbgTitu")->SetCaption(vgl_IdTipo == 20 ? QString() : QStringLiteral("Titulares"));
  }

  // After reading the rows "Copiar" is offered whenever an owner is shown,
  // also a natural person without first names: pressing it is what refuses
  // such a copy (and disables the button). Moving to another owner decides by
  // that owner (MostrarFila).
  void RefrescarDatos() override {
    // The order matters: the line after the read has the last word over whatever MostrarFila
    // decided for the button, and it asks for the current row only once the rows are fresh.
    LeerDeclaradas();
    Buscar("cmdCopiarT")->setEnabled(FilaActual() != nullptr);
  }

  // False only for a natural person whose first names are empty or just spaces. A legal person can
  // be copied whatever the hidden name box holds.
  bool CopiaPosible() const {
    return !(Ctl<QRadioButton>("optPF")->isChecked() && forms::Caption(Buscar("txtNombreT")).trimmed().isEmpty());
  }

  // Puts the current row into the entries, or blanks them when there is none. The bound columns
  // come first, then what binding can't do: the legal person's CUIT, the person kind, the role,
  // the province and the street option. The mode is applied after those, when the tags it may
  // depend on are settled.
  void MostrarFila() override {
    if (cargandoPatron_) return;
    auto& u = Utiles();
    auto rs = FilaParaMostrar();
    // With no owner to show, the window still needs a person kind, so it falls back to the natural
    // person's layout with empty entries and nothing to copy.
    if (!rs) {
      u.LimpiarControles(this, "fraTitIdentif", false);
      ElegirPersoneria(true);
      u.LimpiarControles(this, "fraPF", false);
      u.LimpiarControles(this, "fraTitDomicilio", false);
      Buscar("cmdCopiarT")->setEnabled(false);
      return;
    }
    u.MostrarRegistro(this, "dtaTitu", rs, QString(), false);
    // Null and 0 both show as an empty box. The cast to an integer matters because QString::number
    // on a double keeps six significant digits: 30123456789 would appear as "3.01235e+10".
    const QVariant pj = rs->Value("CuitPJ");
    Ctl<Brenlo>("txtCuitPJ")->SetText(pj.isNull() || pj.toDouble() == 0 ? QString()
                                                                       : QString::number(qlonglong(pj.toDouble())));
    // Persona() writes 1 for a natural person and 2 for a legal one. Only 1 is tested, so a row
    // whose kind is Null, read as 0, opens in the legal person's layout.
    ElegirPersoneria(rs->Value("tit_TipoId").toLongLong() == 1);
    // 0 is what Persona() stores when there is no role, so it is treated like Null and not
    // searched for in the list.
    const QVariant persona = rs->Value("tit_Persona");
    if (!persona.isNull() && persona.toLongLong() != 0)
      ElegirIndice(Buscar("cboPersona"), u.BuscarIndiceCombo(persona.toString(), Buscar("cboPersona"), true, false));
    // A row without a province must clear the choice with -1, or the list would go on showing the
    // province of the owner seen before.
    const QVariant prov = rs->Value("id_Provincia");
    ElegirIndice(Buscar("cboProvincia"),
                 prov.isNull() ? -1 : u.BuscarIndiceCombo(prov.toString(), Buscar("cboProvincia"), true, false));
    MostrarOpcionGuardada(*this, kDom, kTag, rs->Value("tit_entre").toBool(), rs->Value("tit_Esquina").toString());
    u.AplicarModo(this, QString::number(vml_Modo), true, true);
    Buscar("cmdCopiarT")->setEnabled(CopiaPosible());
  }

  // The person-kind layouts: tags and frames only; no entry is cleared.
  void Personeria(bool fisica) {
    // The role has three cases: required for a natural person in class 20, hidden for one in any
    // other class, optional for a legal person. The tags set here also overwrite the relaxed ones
    // Preparar gave class 20, which is why MarcosCompletos sets those again before it validates.
    const bool c20 = vgl_IdTipo == 20;
    Buscar("fraPF")->setVisible(fisica);
    Buscar("fraPJ")->setVisible(!fisica);
    Buscar("fraPersona")->setVisible(fisica && c20);
    SetTag(Buscar("cboPersona"), fisica ? (c20 ? kTag.listaRequerida : kTag.listaOculta) : kTag.listaOpcional);
    for (const char* n : {"txtApellidoT", "txtNombreT", "txtNacionalidadT", "txtDocumentoT"})
      SetTag(Buscar(n), fisica ? kTag.textoRequerido : kTag.textoOpcional);
    for (const char* n : {"cboTipoDocumentoT", "cboTipoCuitT"})
      SetTag(Buscar(n), fisica ? kTag.listaRequerida : kTag.listaOpcional);
    SetTag(Buscar("txtCuitT"), kTag.textoOpcional);
    for (const char* n : {"txtRazSoc", "cboTipoSoc", "txtCuitPJ", "txtNroInsc"})
      SetTag(Buscar(n), fisica ? kTag.textoOpcional : kTag.textoRequerido);
    auto* cuit = Ctl<Brenlo>("txtCuitT");
    // The CUIT box has to accept the numbers of the kind now shown, so its four flags move
    // together. cmdPegarT_Click relies on this being done before it writes the pasted number.
    cuit->SetNacPF(fisica);
    cuit->SetExtPF(fisica);
    cuit->SetNacPJ(!fisica);
    cuit->SetExtPJ(!fisica);
  }

  // Chooses the kind from code. Qt will not uncheck the checked button of an exclusive group, so
  // exclusivity is lifted while each button is set. The signals are blocked so that the toggled
  // handlers stay out of it, and Personeria is then called once, even when the choice did not
  // change: the tags may still need setting again.
  void ElegirPersoneria(bool fisica) {
    auto* pf = Ctl<QRadioButton>("optPF");
    auto* pj = Ctl<QRadioButton>("optPJ");
    for (auto* o : {pf, pj}) {
      const bool antes = o->blockSignals(true);
      o->setAutoExclusive(false);
      o->setChecked(o == (fisica ? pf : pj));
      o->setAutoExclusive(true);
      o->blockSignals(antes);
    }
    Personeria(fisica);
  }

  // "Alt" blanks the address and every frame of the person too.
  void Accion(const QString& acc) override {
    // The base class starts the action first; the extra blanking is for "A" (add) alone, since
    // modifying must keep the entries of the row shown.
    VentanaSeccion::Accion(acc);
    if (acc != "A") return;
    for (const char* f : {"fraPF", "fraPJ", "fraTitDomicilio"}) Utiles().LimpiarControles(this, f, false);
    // No street option is chosen yet: the reference streets stay hidden
    // until the user picks one (the corner box lies where "Entre" does).
    ReglaOpcionCalle(*this, kDom, kTag, 2);
    // The mode is set once more because the blanking and the street rule above came after the base
    // class had set it.
    EstablecerModo();
  }

  // A registered owner can't be removed, whatever the case of the stored "Si". Without a selected
  // row nothing happens and nothing is said; the remaining rows go through the declared deletion.
  void Eliminar() override {
    auto rs = FilaActual();
    if (!rs) return;
    if (rs->Value("tit_EsTitu").toString().toUpper() == "SI") {
      Mensaje().MostrarError("No Puede dar de Baja a un Titular Registrado", nullptr, 0);
      return;
    }
    EliminarDeclarado();
  }

  // The mode is tested first because, while adding, the current row can still be the owner that
  // was being browsed, and its "Si" says nothing about the new one.
  bool Registrado() const {
    auto rs = FilaActual();
    return vml_Modo != Alta && rs && rs->Value("tit_EsTitu").toString() == "Si";
  }

  // The required fields of every frame the person shows are checked and
  // noticed first, but stop the accept only after the CUIT checks had their say.
  std::vector<Chequeo> Chequeos() override {
    // The flag lives in a shared pointer because the checks run after this method has returned.
    // The first check stores its result and lets the sequence go on; the last one gives the stored
    // result back. With the surname missing and a CUIT without a kind, the user is told of both,
    // and the CUIT check is the one that stops the accept.
    auto marcos = std::make_shared<bool>(true);
    return {[this, marcos] {
              *marcos = MarcosCompletos();
              return true;
            },
            [this] { return CuitCompleto(); }, [this] { return CuitsValidos(); }, [marcos] { return *marcos; }};
  }

  // Which fields are required for this procedure's class, then their check.
  bool MarcosCompletos() {
    // Works in three steps: it retags the entries for the class, sets the mode again so the window
    // follows the new tags, and then validates the visible frames. The tags must be final before
    // the first validation.
    auto& u = Utiles();
    const bool fisica = Ctl<QRadioButton>("optPF")->isChecked();
    if (vgl_IdTipo == 20) {
      for (const char* n : {"txtApellidoT", "txtNombreT", "txtNacionalidadT", "txtCuitT", "txtDocumentoT"})
        SetTag(Buscar(n), kTag.textoOpcional);
      SetTag(Buscar("cboTipoDocumentoT"), kTag.listaOpcional);
      SetTag(Buscar("cboPersona"), kTag.listaRequerida);
      // In class 20 a registered owner with the kind at position 4 or 5 must have a kind, and an
      // unregistered one need not. A registered owner at any other position keeps the tag
      // Personeria gave.
      const int pos = IndiceElegido(Buscar("cboTipoCuitT"));
      if (Registrado() && (pos == 4 || pos == 5)) SetTag(Buscar("cboTipoCuitT"), kTag.listaRequerida);
      else if (!Registrado()) SetTag(Buscar("cboTipoCuitT"), kTag.listaOpcional);
    } else {
      // Outside class 20 the role is never asked for; its frame stays hidden.
      SetTag(Buscar("cboPersona"), kTag.listaOpcional);
      // These two tags matter only for a natural person, because fraPF is not validated for a
      // legal one.
      SetTag(Buscar("txtCuitT"), kTag.textoRequerido);
      SetTag(Buscar("cboTipoCuitT"), kTag.listaRequerida);
    }
    EstablecerModo();

    // Each validation is written to the left of "&& bien" so that it runs even after an earlier
    // frame failed. The other way round, the short circuit would skip it and the user would learn
    // of the missing fields one frame at a time.
    bool bien = true;
    if (fisica) {
      bien = u.ValidarRequeridos(this, RegistroControles, "fraPF", true) && bien;
      if (vgl_IdTipo == 20) bien = u.ValidarRequeridos(this, RegistroControles, "fraPersona", true) && bien;
    } else {
      bien = u.ValidarRequeridos(this, RegistroControles, "fraPJ", true) && bien;
    }
    // The address is checked only when an existing row is changed: always for the registered
    // owner, and for another owner once a street has been typed. An owner being added passes this
    // check without an address.
    if (vml_Modo != Alta && (Registrado() || !forms::Caption(Buscar("txtCalleT")).isEmpty()))
      bien = u.ValidarRequeridos(this, RegistroControles, "fraTitDomicilio", true) && bien;
    return bien;
  }

  // The CUIT kind and number go together. A legal person's row stores
  // neither, so the hidden natural-person pair (a pasted copy fills its
  // CUIT) does not stop it.
  bool CuitCompleto() {
    // Both empty passes, and so does the pair filled in. The kind is trimmed because the list's
    // blank entry is " " and not an empty text.
    const bool fisica = Ctl<QRadioButton>("optPF")->isChecked();
    const QString tipo = fisica ? Ctl<ComboBox>("cboTipoCuitT")->Text() : QString();
    const QString cuit = fisica ? Ctl<Brenlo>("txtCuitT")->Text() : QString();
    if (!tipo.trimmed().isEmpty() && cuit.isEmpty()) {
      Aviso("Ingrese un Número de " + tipo + ".", Buscar("txtCuitT"));
      return false;
    }
    if (tipo.trimmed().isEmpty() && !cuit.isEmpty()) {
      Aviso("Ingrese un Tipo de Cuit", Buscar("cboTipoCuitT"));
      return false;
    }
    return true;
  }

  // A CUIT the box refuses is kept as typed; it is not saved.
  bool CuitsValidos() {
    for (const char* n : {"txtCuitT", "txtCuitPJ"}) {
      auto* b = Ctl<Brenlo>(n);
      // The test against this window passes over the box in the hidden frame, which may hold a
      // pasted number of the other kind. isVisibleTo asks about the frames in between, and not
      // whether the window itself is on screen.
      if (b->isVisibleTo(this) && !b->EsValido()) {
        b->AvisarRechazo();
        return false;
      }
    }
    return true;
  }

  // The owner's row: its declared columns as the entries yield them, with
  // what the person kind and the street option make of them.
  void Guardar() override {
    // Settles the row's number and registered mark, builds the columns, writes the row, and only
    // then touches other rows. An error thrown on the way to the write leaves the propagation and
    // the detail update undone.
    const bool alta = vml_Modo == Alta;
    const DondeFilas& f = FilasDeclaradas();
    const QVariantList parcela = f.Clave();
    long ordinal = 0;
    bool registrado = false;
    if (alta) {
      ordinal = f.Proximo();
      // Only the first owner added to a parcel in class 13, subtype 5, is born registered: with no
      // rows the count is 0 and the mark is "Si"; for the second the count is 1 and the mark is
      // "No".
      registrado = vgl_IdTipo == 13 && vgl_IdSubtra == 5 && vgo_Utiles().ContarRegistros(*vgo_Base, f.tabla, f.Donde(), parcela) == 0;
    } else {
      auto actual = FilaActual();
      if (!actual) throw db::ErrorJet(3021, QStringLiteral("No hay un titular seleccionado."));
      ordinal = static_cast<long>(actual->Value(f.ordinal).toLongLong());
      // The mark is read again from the table and not from the loaded list. It keeps its stored
      // value through a change, and a row deleted in the meantime is noticed before anything is
      // written.
      auto rs = vgo_Base->AbrirRecordset("Select tit_EsTitu From " + f.tabla + " Where " + f.Donde() + " And " + f.ordinal + "=?",
                                         db::dbOpenSnapshot, parcela + QVariantList{qlonglong(ordinal)});
      if (rs->EOF_()) throw db::ErrorJet(3021, QStringLiteral("El titular ya no existe."));
      registrado = rs->Value(0).toString() == "Si";
    }
    const QVariantList clave = parcela + QVariantList{qlonglong(ordinal)};
    // The adjustments go to ColumnasDeclaradas so that they stand in for the values of the
    // entries; columns without an adjustment keep what their entry yields.
    Columnas ajustes = Persona();
    for (auto& c : Domicilio()) ajustes.push_back(c);
    Columnas columnas = ColumnasDeclaradas(ajustes);
    // A legal person's row keeps the surname it had.
    if (!Ctl<QRadioButton>("optPF")->isChecked()) Quitar(columnas, "tit_Apell");
    // The values as the row's fields take them: a number its column cannot
    // hold is refused and nothing stored.
    f.Escribir(alta ? Escritura::Insertar : Escritura::Actualizar, qlonglong(ordinal), ComoLosCampos(f.tabla, columnas),
               {{"tit_EsTitu", registrado ? "Si" : "No"}});

    // Must follow the write, because Propagar reads the saved row back from the table.
    if (vgb_Ley10472) Propagar(clave);
    if (vgl_IdTipo == 13 && registrado) {
      // The interested party is the surname or the company name, according to the kind. The boxes
      // take 50 and 100 characters, so a surname of 50 loses its last 5 here.
      const QString nombre = forms::Caption(Buscar(Ctl<QRadioButton>("optPF")->isChecked() ? "txtApellidoT" : "txtRazSoc"));
      EscribirFila(Escritura::Actualizar, "TramitesDetalle", kColumnasParcela, parcela,
                   {{"det_Intere", nombre.left(kAnchoInteresado)}, {"det_Clave", QStringLiteral("*")}});
    }
  }

  // The person's columns as the person kind writes them where they are not
  // their entries' values: a natural person's names (Null when empty, a blank
  // in class 20), the lists without a choice, the legal person's columns
  // blank; a legal person's the other way round.
  Columnas Persona() const {
    auto texto = [this](const char* n) { return forms::Caption(Buscar(n)); };
    // The surname, company name and company type are not listed: Guardar drops the first from the
    // columns, and the other two come from their entries. The CUIT goes as a double, which holds
    // its 11 digits exactly, and an empty one goes as Null.
    if (!Ctl<QRadioButton>("optPF")->isChecked()) {
      const QString cuit = Ctl<Brenlo>("txtCuitPJ")->Digitos();
      return {{"tit_TipoId", 2},    {"tit_Nomb", " "},     {"tit_Naci", " "}, {"Id_TipoDoc", 0},
              {"tit_NroDoc", 0},    {"Id_TipoCuit", 0},    {"CuitT", QVariant()}, {"tit_Persona", 0},
              {"CuitPJ", EnBlanco(cuit) ? QVariant() : QVariant(cuit.toDouble())},
              {"tit_NroInsc", Entero(Buscar("txtNroInsc"))}};
    }
    const bool c20 = vgl_IdTipo == 20;
    // An empty surname gives " " in class 20 and Null in the others. Outside class 20 a text of
    // spaces is stored as typed.
    auto nombre = [&](const char* n) {
      if (c20) return QVariant(EnBlanco(texto(n)) ? QString(" ") : texto(n));
      return texto(n).isEmpty() ? QVariant() : QVariant(texto(n));
    };
    const QString nro = texto("txtDocumentoT");
    auto* doc = Ctl<ComboBox>("cboTipoDocumentoT");
    auto* tipo = Ctl<ComboBox>("cboTipoCuitT");
    // No choice and the blank entry both count as "no kind", and Id_TipoCuit is then stored as 0
    // further down.
    const bool sinTipo = tipo->ListIndex() < 0 || (c20 ? EnBlanco(tipo->Text()) : tipo->Text() == " ");
    Columnas c{{"tit_TipoId", 1},
               {"tit_Apell", nombre("txtApellidoT")},
               {"tit_Nomb", nombre("txtNombreT")},
               {"tit_Naci", nombre("txtNacionalidadT")},
               {"tit_NroDoc", EnBlanco(nro) ? QVariant() : QVariant(double(Entero(Buscar("txtDocumentoT"))))},
               {"tit_RazSoc", " "},
               {"Id_NatJur", 0},
               {"CuitPJ", QVariant()},
               {"tit_NroInsc", 0}};
    // These columns are added only when the entry's own value must not be stored. In the remaining
    // cases leaving them out lets the chosen item of the list through.
    if (c20 && EnBlanco(doc->Text())) c.emplace_back("Id_TipoDoc", 0);
    if (sinTipo) c.emplace_back("Id_TipoCuit", 0);
    if (!c20) c.emplace_back("tit_Persona", 0);
    return c;
  }

  // The address columns the rules of the block decide, and an empty
  // post-office box stored as Null.
  Columnas Domicilio() const {
    Columnas c = ColumnasDelBloque(*this, kDom, "tit_Entre");
    const QString casilla = forms::Caption(Buscar(kDom.casilla));
    c.emplace_back("tit_CCorreo", casilla.isEmpty() ? QVariant() : QVariant(casilla));
    return c;
  }

  // Law 10.472: the saved owner's identity and address over every owner row
  // of the procedure's other parcels, in one statement with bound values.
  // The columns carried are the table's from the surname through the
  // registration number (kPropagadas): the owner's identity and address.
  void Propagar(const QVariantList& clave) {
    // The column list is worked out at the first call and kept, since the table it comes from is
    // the same for every window of this class.
    const DondeFilas& f = FilasDeclaradas();
    static const std::vector<const char*> kPropagadas = schema::ColumnasEntre(f.tabla, "tit_Apell", "tit_NroInsc");
    QStringList columnas;
    for (const char* c : kPropagadas) columnas << c;
    // The values are taken from the stored row and not from the entries, so the other parcels
    // receive what was really saved, including the surname a legal person's row kept.
    auto rs = vgo_Base->AbrirRecordset(
        "Select " + columnas.join(", ") + " From " + f.tabla + " Where " + f.Donde() + " And " + f.ordinal + "=?",
        db::dbOpenSnapshot, clave);
    if (rs->EOF_()) throw db::ErrorJet(3021, QStringLiteral("El titular guardado no se encuentra."));
    Columnas valores;
    // Names and values are paired by position; the select was built from the same list, so index i
    // means the same column in both.
    for (int i = 0; i < columnas.size(); ++i) valores.emplace_back(columnas[i], rs->Value(i));
    rs->Close();
    // Not one row's key: the rows of every parcel but this one.
    EscribirFila(f.tabla, DondeTramite() + " And Id_Ordinal<>?", {}, ClaveDeLaParcela(ParcelaActual()), valores, {},
                 Escritura::Actualizar);
  }

  // ---- copy and paste ----------------------------------------------------------

  void cmdCopiarT_Click() {
    // The copy is taken from the entries and not from the row, so it is refused while they may
    // hold unconfirmed changes. Each refusal returns before vgo_Copia is touched, and an earlier
    // copy stays available.
    if (Editando()) {
      Caja("Los Datos pueden Copiarse Sólo si antes fueron Confirmados", vbOKOnly,
           QString::fromUtf8(CMensaje::kTituloMensaje), this);
      return;
    }
    const bool pf = Ctl<QRadioButton>("optPF")->isChecked();
    const bool pj = Ctl<QRadioButton>("optPJ")->isChecked();
    if (!pf && !pj) {
      Mensaje().MostrarError("Seleccione Personería Física o Jurídica", nullptr, 0);
      return;
    }
    auto texto = [this](const char* n) { return forms::Caption(Buscar(n)); };
    if (pf && texto("txtNombreT").trimmed().isEmpty()) {
      Buscar("cmdCopiarT")->setEnabled(false);
      return;
    }
    // Only the number of the shown kind is read. An empty box gives 0, which cmdPegarT_Click turns
    // back into an empty text.
    const double cuit = Ctl<Brenlo>(pf ? "txtCuitT" : "txtCuitPJ")->Digitos().toDouble();
    CopiaTitular& c = vgo_Copia;
    c.persFisica = pf;
    // An empty document or registration number travels as 0.
    c.persona = pf ? CopiaTitular::Persona{.apellido = texto("txtApellidoT"),
                                           .nombre = texto("txtNombreT"),
                                           .nacionalidad = texto("txtNacionalidadT"),
                                           .tipoDoc = IndiceElegido(Buscar("cboTipoDocumentoT")),
                                           .tipoCuit = IndiceElegido(Buscar("cboTipoCuitT")),
                                           .tipoSoc = -1,
                                           .documento = double(Entero(Buscar("txtDocumentoT"))),
                                           .cuit = cuit}
                   : CopiaTitular::Persona{.razonSocial = texto("txtRazSoc"),
                                           .tipoDoc = -1,
                                           .tipoCuit = -1,
                                           .tipoSoc = IndiceElegido(Buscar("cboTipoSoc")),
                                           .cuit = cuit,
                                           .nroInsc = static_cast<long>(qBound(qlonglong(0), Entero(Buscar("txtNroInsc")),
                                                                               qlonglong(2147483647)))};
    c.direccion = CopiarDireccion(*this, kDom);
    c.ninguna = OpcionCalle(*this, kDom) == 2;
    // Set once the data is complete: this flag is what Form_Activate looks at to offer "Pegar".
    c.hay = true;
    Buscar("cmdPegarT")->setEnabled(true);
  }

  // Fills the entries only; the row changes when the user accepts, after the usual checks. The
  // role in cboPersona keeps its choice, because the copy carries none.
  void cmdPegarT_Click() {
    if (!Editando()) {
      Mensaje().MostrarError("Debe Agregar o Modificar un Titular para poder Pegar los Datos Copiados", nullptr, 0);
      return;
    }
    if (Mensaje().Confirmar("Confirma Pegar los Datos Copiados del Titular", kvx::forms::textos::TituloAtencionMayusculas, 0) == 0) return;
    const CopiaTitular& c = vgo_Copia;
    const CopiaTitular::Persona& p = c.persona;
    // The kind comes first so that the CUIT boxes already accept its numbers when the text
    // arrives. The entries of both kinds are then filled, and those of the kind not copied receive
    // the empty defaults.
    ElegirPersoneria(c.persFisica);
    auto poner = [this](const char* n, const QString& t) { forms::SetCaption(Buscar(n), t); };
    poner("txtApellidoT", p.apellido);
    poner("txtNombreT", p.nombre);
    poner("txtNacionalidadT", p.nacionalidad);
    ElegirIndice(Buscar("cboTipoDocumentoT"), p.tipoDoc);
    poner("txtDocumentoT", QString::number(qlonglong(p.documento)));
    ElegirIndice(Buscar("cboTipoCuitT"), p.tipoCuit);
    // One number goes to both CUIT boxes. The one in the hidden frame does no harm: the CUIT
    // checks pass over it and Persona() stores only the number of the chosen kind.
    const QString cuit = p.cuit == 0 ? QString() : QString::number(qlonglong(p.cuit));
    Ctl<Brenlo>("txtCuitT")->SetText(cuit);
    PegarDireccion(*this, kDom, kTag, c.direccion);
    poner("txtRazSoc", p.razonSocial);
    ElegirIndice(Buscar("cboTipoSoc"), p.tipoSoc);
    poner("txtNroInsc", QString::number(p.nroInsc));
    Ctl<Brenlo>("txtCuitPJ")->SetText(cuit);
  }
};

// The name given here is the same one the constructor sets as object name; keep the two equal.
void Registrar_frmListaTitulares() { RegistrarSeccion<frmListaTitulares>("frmListaTitulares"); }

}  // namespace kvx::sections::owners
