// The antecedent plans of the navigator's current parcel. The kind of
// registration decides which of nine fields a plan carries; kinds 1 and 2
// add a choice of field set. The fields are switched through their tags and
// the save stores only the kind's fields, every other column reset.

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Entradas.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/registry/CamposRegistro.h"
#include "sections/registry/ListaIdentificacion.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

namespace {

// The tags built in the constructor and the calls to MostrarCampos share this name, so it has to
// stay equal to the T::Data control declared below.
const QString kDta = QStringLiteral("dtaParc");

// What a kind of registration (or one of its field sets) does with each of
// the nine fields.
struct CamposPlano {
  // A member left at its default means the field is hidden and not written for that kind, which is
  // why the tables below name just the fields a kind uses.
  Uso texto = {}, partido = {}, numero = {}, inscripcion = {}, anio = {}, legajo = {}, folio = {}, serie = {},
      depto = {};
};

// Ties each control and its label to a database column and to the CamposPlano member that rules
// it. MostrarCampos and EscribirCampos both read this one table, so what a kind shows and what it
// saves stay in step. The flag marks the drop-down lists, which OcultarCampos empties by index
// instead of by text. Control names must match those declared in the constructor.
const CampoDeTipo<CamposPlano> kCampos[] = {
    {{"txtAntTexto", "lblTexto", false}, "ide_TextoA", &CamposPlano::texto},
    {{"txtAntPdo", "lblPdoA", false}, "ide_PdoA", &CamposPlano::partido},
    {{"txtAntNro", "lblNroA", false}, "ide_NroA", &CamposPlano::numero},
    {{"txtAntInsc", "lblInscA", false}, "ide_InscA", &CamposPlano::inscripcion},
    {{"txtAnioA", "lblAnioA", false}, "ide_AnioA", &CamposPlano::anio},
    {{"txtAntLegajo", "lblLegajoA", false}, "ide_LegajoA", &CamposPlano::legajo},
    {{"txtAntFolio", "lblFolioA", false}, "ide_FolioA", &CamposPlano::folio},
    {{"cboAntSerie", "lblSerieA", true}, "Id_SerieA", &CamposPlano::serie},
    {{"cboAntDepto", "lblDeptoA", true}, "Id_DeptoA", &CamposPlano::depto}};
// Kept out of kCampos because its column stores the idCampos of a Juego and not the control's own
// value; Guardar writes it separately.
const Campo kCampoSet{"cboCampos", "lblCampos", true};

constexpr Estado O = Estado::Opcional, R = Estado::Requerido;
using enum Escribe;
// The year is written as typed into its whole-number column. No kind shows
// the Legajo field: it is stored 0.
const CamposPlano kOcultos{};
// Serves as the first field set of both kind 1 and kind 2, so a change here reaches both.
const CamposPlano kCaracteristica{.partido = {R, Numero}, .numero = {R, Numero}, .anio = {R, Texto}};
// Second field set of kinds 1 and 2: the folio takes the place of the number. The two kinds differ
// in the Id_Campos they store, 2 or 3.
const CamposPlano kConFolio{.partido = {R, Numero}, .anio = {R, Texto}, .folio = {R, Texto}};

// A field set of "Campos a Ingresar": its item, the Id_Campos it stores and its fields.
struct Juego {
  // Null marks an unused slot; ConJuegos tests the first slot to tell whether the kind has field
  // sets.
  const char* nombre = nullptr;
  // Not the position in cboCampos: "Protocolización" is the second item, position 1, but is stored
  // as 3.
  int idCampos = 0;
  CamposPlano campos = {};
};
// A kind uses either campos or juegos. Where it has juegos, campos stays empty, so all nine fields
// are hidden until a set is chosen.
struct TipoPlano {
  CamposPlano campos = {};  // a kind without field sets
  Juego juegos[2] = {};     // kinds 1 and 2: the two field sets offered
  int sinJuego = -1;        // the set written while none is chosen (-1: none)
  bool ConJuegos() const { return juegos[0].nombre != nullptr; }
};
// Indexed by the Id_Tipo of TipoRegistracion, so entry 0 is a filler and the order must not
// change. The designated members have to follow the order in which the struct declares them, or
// the table does not compile.
const TipoPlano kTiposPlano[8] = {
    {},
    {.juegos = {{"Característica", 1, kCaracteristica}, {"Característica y Registración", 2, kConFolio}}},
    {.juegos = {{"Característica", 1, kCaracteristica}, {"Protocolización", 3, kConFolio}}, .sinJuego = 1},
    {.campos = {.inscripcion = {R, Numero}, .anio = {R, Texto}, .folio = {R, Texto}, .serie = {R, Lista},
                .depto = {R, Lista}}},
    {.campos = {.partido = {O, Numero}, .inscripcion = {R, Numero}, .anio = {R, Texto}, .folio = {R, Texto},
                .serie = {R, Lista}, .depto = {O, Lista}}},
    {.campos = {.partido = {R, Numero}, .anio = {R, Texto}, .folio = {R, Texto}}},
    {.campos = {.numero = {R, Numero}}},
    {.campos = {.texto = {R, Texto}}},
};

// Null for a kind outside 1 to 7; a new kind needs a table entry, a larger array and a higher
// bound here. Guardar then stores the kind's id with every other registry column at its reset
// value.
const TipoPlano* TipoDeclarado(int tipo) { return tipo >= 1 && tipo <= 7 ? &kTiposPlano[tipo] : nullptr; }

}  // namespace

// Choosing a kind runs CambioTipo, which sets the state of the nine fields and offers the field
// sets if there are any; choosing a set runs CambioJuego, which sets the fields again. Guardar
// does not rely on that display state: it reads both lists afresh and goes back to the same
// tables.
class frmListaPlanoAnteced : public ListaIdentificacion {
 public:
  // Static because the constructor passes its result to the base class before this object's own
  // part exists.
  static DondeFilas LasFilas() { return FilasDe("PlanoAntecedente"); }

  // The base receives the rows, its messages, the kind list with its column, the number boxes and
  // the grid columns. The eleven widths add up to 9825 against the 10335 given to dbgInsc, so a
  // wider column must take from the 510 left or from another column.
  frmListaPlanoAnteced()
      : ListaIdentificacion(LasFilas(), {"No hay un plano seleccionado.", "El plano ya no existe.", "cboTipoReg",
                             "Id_TipoReg", {"txtAntPdo", "txtAntNro", "txtAntInsc", "txtAnioA", "txtAntLegajo", "txtAntFolio"}},
                            // The eleven columns within the list's width (it never scrolls
                            // sideways): each heading whole, the numbers' columns as wide as
                            // their digits, the texts sharing what is left.
                            {{"Tipo Registración", "TipoReg", 1860, dbgLeft},
                             {"Campos", "Campos", 1050, dbgLeft},
                             {"Partido", "ide_PdoA", 780, dbgCenter},
                             {"Número", "ide_NroA", 870, dbgCenter},
                             {"Inscripción", "ide_InscA", 1125, dbgCenter},
                             {"Año", "ide_AnioA", 510, dbgCenter},
                             {"Legajo", "ide_LegajoA", 750, dbgCenter},
                             {"Folio", "ide_FolioA", 750, dbgCenter},
                             {"Serie", "Serie", 630, dbgLeft},
                             {"Depto", "Depto", 690, dbgLeft},
                             {"Texto", "ide_TextoA", 810, dbgLeft}}) {
    setObjectName("frmListaPlanoAnteced");
    Ayuda(516);
    using T = TipoControl;
    const QString ot = TagDato(kDta, false);
    const QString f = "fraIdentifPlano";
    // The controls are looked up by name from here on, so this has to come before the calls to
    // Buscar, Ctl and PrepararNumeros. cboCampos names no column, unlike the other entry controls,
    // since its position is not what gets stored.
    Declarar(std::vector<DeclControl>{
        {"dtaParc", T::Data, "", 10560, 0, 1215, 345, ""},
        {"dbgInsc", T::DBGrid, "", 120, 120, 10335, 1695, TagGrilla(), "", "", "", "Planos antecedentes"},
        {f, T::Frame, "Plano antecedente", 120, 1860, 10335, 1620, ""},
        {"lblTipoReg", T::Label, "Tipo de Registración", 120, 240, 2400, 255, "", f},
        {"cboTipoReg", T::ComboBox, "", 120, 500, 2400, 315, TagLista(kDta, false), f, "Id_TipoReg", "lblTipoReg"},
        {"lblCampos", T::Label, "Campos a Ingresar", 2640, 240, 2400, 255, "", f},
        {"cboCampos", T::ComboBox, "", 2640, 500, 2400, 315, TagCampo({.requerido = false, .defecto = "-1"}), f, "",
         "lblCampos"},
        {"lblSerieA", T::Label, "Serie", 5160, 240, 2200, 255, "", f},
        {"cboAntSerie", T::ComboBox, "", 5160, 500, 2200, 315, TagDato("dtaParc", false),
         f, "Id_SerieA", "lblSerieA"},
        {"lblDeptoA", T::Label, "Departamento", 7480, 240, 2700, 255, "", f},
        {"cboAntDepto", T::ComboBox, "", 7480, 500, 2700, 315, TagDato("dtaParc", false),
         f, "Id_DeptoA", "lblDeptoA"},
        {"lblTexto", T::Label, "Texto", 120, 900, 3000, 255, "", f},
        {"txtAntTexto", T::TextBox, "", 120, 1160, 3000, 315, ot, f, "ide_TextoA", "lblTexto", "", 50},
        {"lblPdoA", T::Label, "Partido", 3240, 900, 900, 255, "", f},
        {"txtAntPdo", T::TelvarBox, "", 3240, 1160, 900, 315, ot, f, "ide_PdoA", "lblPdoA"},
        {"lblNroA", T::Label, "Número", 4260, 900, 1100, 255, "", f},
        {"txtAntNro", T::TelvarBox, "", 4260, 1160, 1100, 315, ot, f, "ide_NroA", "lblNroA"},
        {"lblInscA", T::Label, "Inscripción", 5480, 900, 1100, 255, "", f},
        {"txtAntInsc", T::TelvarBox, "", 5480, 1160, 1100, 315, ot, f, "ide_InscA", "lblInscA"},
        {"lblAnioA", T::Label, "Año", 6700, 900, 900, 255, "", f},
        {"txtAnioA", T::TelvarBox, "", 6700, 1160, 900, 315, ot, f, "ide_AnioA", "lblAnioA"},
        {"lblLegajoA", T::Label, "Legajo", 7720, 900, 1100, 255, "", f},
        {"txtAntLegajo", T::TelvarBox, "", 7720, 1160, 1100, 315, ot, f, "ide_LegajoA", "lblLegajoA"},
        {"lblFolioA", T::Label, "Folio", 8940, 900, 1100, 255, "", f},
        {"txtAntFolio", T::TelvarBox, "", 8940, 1160, 1100, 315, ot, f, "ide_FolioA", "lblFolioA"},
        {"picMant", T::Image, "", 10440, 120, 1335, 3420, ""},
    } + Botones({10860},
             {{Boton::Alta, "Alt", 360}, {Boton::Aceptar, "Acep", 720}, {Boton::Modificar, "Mod", 960},
             {Boton::Cancelar, "Canc", 1320}, {Boton::Baja, "Baja", 1560}, {Boton::Salir, "Salir", 2760}}));
    SetTamanioTwips(11760, 3585);
    SetCaption(QStringLiteral("Plano antecedente"));
    SetNombres("dtaParc", "fraIdentifPlano");
    Buscar("dtaParc")->hide();
    // Folio is the one box here without a digit mask. Its column holds text: Guardar resets it to
    // an empty string, and the kinds that use it write it as Texto.
    PrepararNumeros(*this, {{"txtAntPdo", 2, 3, 0, 999, "###"},
                            {"txtAntNro", 2, 6, 0, 999999, "######"},
                            {"txtAntInsc", 2, 6, 0, 999999, "######"},
                            {"txtAnioA", 2, 4, 1800, 2500, "####"},
                            {"txtAntLegajo", 2, 6, 0, 999999, "######"},
                            {"txtAntFolio", 0, 6, 0, 0, ""}});
    // Entering a field selects its whole text, by Tab or by a click.
    SeleccionarAlEntrar({Buscar("txtAntTexto"), Buscar("txtAntPdo"), Buscar("txtAntNro"), Buscar("txtAntInsc"),
                         Buscar("txtAnioA"), Buscar("txtAntLegajo"), Buscar("txtAntFolio")});
    Ctl<QLineEdit>("txtAntTexto")->setAlignment(Qt::AlignCenter);
    auto* texto = Ctl<QLineEdit>("txtAntTexto");
    FiltroApostrofe::En({texto}, FiltroApostrofe::RechazoDelPegado);
    connect(Ctl<ComboBox>("cboTipoReg"), &ComboBox::Click, this, [this] { CambioTipo(); });
    connect(Ctl<ComboBox>("cboCampos"), &ComboBox::Click, this, [this] { CambioJuego(); });
  }

 protected:
  void Preparar() override {
    // The Id_Tipo kept with each item is what Tipo returns. Row 0 is left out of the choices, yet
    // 0 is what Guardar stores when no kind is chosen.
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoRegistracion Where Id_Tipo > 0 ORDER BY reg_Descr",
                         Buscar("cboTipoReg"), "reg_Descr", true, "Id_Tipo", true);
    LlenarSerieYDepto("cboAntSerie", "cboAntDepto");
  }

  void RefrescarDatos() override {
    // These are inner joins, so a plan is listed only if each of the four catalogs has a row for
    // its id. Guardar stores 0 for a series, department or field set the kind does not use, so
    // those catalogs need a row 0 or the saved plan would drop out of the list. The aliases are
    // the names the grid columns ask for, and the three markers take the values of Clave in order.
    AbrirDatos(*vgo_Base,
               "Select p.*, r.reg_Descr As TipoReg, s.ser_Descr As Serie, d.dep_Descr As Depto, c.cam_Descr As Campos "
               "From " + FilasDeclaradas().tabla + " p, TipoRegistracion r, TipoInscSerie s, TipoInscDepto d, TipoCampos c "
               "Where p.Id_TipoReg=r.Id_Tipo And p.Id_SerieA=s.Id_Serie And p.Id_DeptoA=d.Id_Depto And "
               "p.Id_Campos=c.Id_Campo And p.Cuit=? And p.Id_Tramite=? And p.Id_Ordinal=? Order by p.ide_Ordinal",
               db::dbOpenDynaset, FilasDeclaradas().Clave());
  }

  // Applies the form's current mode to the controls. It comes after a change of field states, so
  // that the mode acts on the new ones.
  void AplicarModo() { Utiles().AplicarModo(this, QString::number(vml_Modo), true, true); }

  void PonerCampos(const CamposPlano& campos) { MostrarCampos(*this, kCampos, campos, kDta); }

  // Gives the chosen kind's id, or -1 with nothing chosen. The list is sorted by description, so
  // the position says nothing about the kind.
  int Tipo() const {
    const int i = IndiceElegido(Buscar("cboTipoReg"));
    return i < 0 ? -1 : ItemDataDe(Buscar("cboTipoReg"), i).toInt();
  }

  // The kind's fields (Click of the kind list, by the user or by code).
  void CambioTipo() {
    const int tipo = Tipo();
    // With no kind chosen there is no table entry to follow, so the nine fields and the field set
    // list are all hidden.
    if (tipo < 0) {
      PonerCampos(kOcultos);
      PonerEstado(*this, kCampoSet, Estado::Oculto, QString());
      return;
    }
    if (const TipoPlano* t = TipoDeclarado(tipo)) {
      if (t->ConJuegos()) {
        PonerEstado(*this, kCampoSet, R, QString());
        auto* c = Ctl<ComboBox>("cboCampos");
        // Keeps Clear, AddItem and SetListIndex from running CambioJuego while the list is half
        // filled. The earlier blocking state is restored afterwards, in case signals were already
        // blocked. Items go in the order of juegos, since CambioJuego and Guardar take position 0
        // as the first set and 1 as the second.
        const bool antes = c->blockSignals(true);
        c->Clear();
        for (const Juego& j : t->juegos) c->AddItem(QString::fromUtf8(j.nombre));
        c->SetListIndex(-1);  // no field set chosen yet
        c->blockSignals(antes);
      } else {
        PonerEstado(*this, kCampoSet, Estado::Oculto, QString());
      }
      // For kinds 1 and 2 this hides all nine fields, as no set is chosen yet; for kind 6 it
      // leaves just the number showing.
      PonerCampos(t->campos);
    }
    AplicarModo();
  }

  void CambioJuego() {
    const int i = IndiceElegido(Buscar("cboCampos"));
    const TipoPlano* t = TipoDeclarado(Tipo());
    // Checking the kind matters as well as the position: changing to a kind without sets hides
    // cboCampos but does not empty it, so old items may still be there.
    if (i < 0 || !t || !t->ConJuegos()) return;
    PonerCampos(t->juegos[i == 0 ? 0 : 1].campos);
    AplicarModo();
  }

  // Everything that depends on the kind, hidden and emptied.
  void OcultarCampos() {
    PonerEstado(*this, kCampoSet, Estado::Oculto, QString());
    ElegirIndice(Buscar("cboCampos"), -1);
    PonerCampos(kOcultos);
    // Hiding alone would leave the previous plan's values in the controls. The forms:: prefix is
    // needed because the form's own SetCaption, which sets the window title, would otherwise be
    // found first.
    for (const CampoDeTipo<CamposPlano>& k : kCampos) {
      if (k.campo.lista) ElegirIndice(Buscar(k.campo.control), -1);
      else forms::SetCaption(Buscar(k.campo.control), QString());
    }
    AplicarModo();
  }

  void SinFila() override { OcultarCampos(); }

  void MostrarTipo(const db::CRecordset& rs) override {
    const QVariant tipo = rs.Value("Id_TipoReg");
    // Works from the selection in cboTipoReg and not from rs, so the row's kind must already be
    // selected there. It also refills cboCampos with nothing chosen, which is why the stored field
    // set is selected after it and not before.
    CambioTipo();
    SetTag(Buscar("lblTipoReg"), "VISIBLE=%0%1%2%3%4%");
    SetTag(Buscar("cboTipoReg"), TagLista(kDta, false));
    const QVariant juego = rs.Value("Id_Campos");
    // Null, 0 and -1 all count as no field set. Otherwise 1 selects position 0, and any other id
    // selects position 1: 2 under kind 1, 3 under kind 2.
    if (!juego.isNull() && juego.toLongLong() != 0 && juego.toLongLong() != -1) {
      if (CantidadItems(Buscar("cboCampos")) > 0) {
        ElegirIndice(Buscar("cboCampos"), juego.toLongLong() == 1 ? 0 : 1);
        CambioJuego();
      }
    } else if (tipo.toLongLong() <= 0) {
      OcultarCampos();
    }
    forms::SetCaption(Buscar("txtAntTexto"), QString());
  }

  void PrepararAlta() override { OcultarCampos(); }

  // Every registry column reset, then the columns of the kind or of its
  // field set as they declare them.
  void Guardar() override {
    const int tipo = Tipo();
    // Starting from reset values clears what an earlier kind left in the row. A plan changed from
    // kind 5 to kind 6 writes its number, while the old partido, year and folio go back to 0, 0
    // and empty.
    Columnas c{{"Id_TipoReg", tipo < 0 ? 0 : tipo}, {"Id_Campos", 0},   {"ide_PdoA", 0},    {"ide_NroA", 0},
               {"ide_AnioA", 0},                    {"ide_FolioA", QString()}, {"ide_LegajoA", 0}, {"Id_SerieA", 0},
               {"Id_DeptoA", 0},                    {"ide_InscA", 0},  {"ide_TextoA", QString()}};
    if (const TipoPlano* t = TipoDeclarado(tipo)) {
      if (!t->ConJuegos()) {
        EscribirCampos(*this, kCampos, t->campos, c);
      } else {
        const int elegido = IndiceElegido(Buscar("cboCampos"));
        // With nothing chosen, kind 2 falls back to its second set and stores Id_Campos 3 with the
        // partido, year and folio. Kind 1 has -1 here, so the block below is skipped and Id_Campos
        // stays 0.
        const int juego = elegido < 0 ? t->sinJuego : elegido == 0 ? 0 : 1;
        if (juego >= 0) {
          Poner(c, "Id_Campos", t->juegos[juego].idCampos);
          EscribirCampos(*this, kCampos, t->juegos[juego].campos, c);
        }
      }
    }
    GuardarFila(c);
  }
};

void Registrar_frmListaPlanoAnteced() {
  // Registered under the same string that the constructor sets as the object name.
  RegistrarSeccion<frmListaPlanoAnteced>("frmListaPlanoAnteced");
}

}  // namespace kvx::sections::registry
