// The domain inscriptions of the navigator's current parcel. The kind of
// inscription decides which registry data a row carries (partido, number
// with its index, inscription, year, folio, series, department); the save
// resets every registry column and then writes the kind's.

#include <QLabel>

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

const QString kDta = QStringLiteral("dtaParc");

// What one kind of inscription does with each of its fields.
struct TipoDom {
  Uso pdo = {}, nro = {}, indice = {}, insc = {}, anio = {}, folio = {}, serie = {}, depto = {};
};

const CampoDeTipo<TipoDom> kCamposDom[] = {
    {{"txtDominioPdo", "lblPdo", false}, "ide_PdoD", &TipoDom::pdo},
    {{"txtDominioNro", "lblNro", false}, "ide_NroDom", &TipoDom::nro},
    {{"txtIndice", "label1(1)", false}, "ide_InscDom", &TipoDom::indice},
    {{"txtDominioInsc", "lblInsc", false}, "ide_InscDom", &TipoDom::insc},
    {{"txtAnioD", "lblAnioD", false}, "ide_AnioD", &TipoDom::anio},
    {{"txtDominioFolio", "lblFolio", false}, "ide_FolioD", &TipoDom::folio},
    {{"cboDomSerie", "lblSerie", true}, "Id_SerieD", &TipoDom::serie},
    {{"cboDomDepto", "lblDepto", true}, "Id_DeptoD", &TipoDom::depto}};

constexpr Estado S = Estado::Opcional, R = Estado::Requerido;
using enum Escribe;
// The kinds 1 to 5 (their names are the catalog's); a field not named is
// hidden and not written. Only the number of kinds 2 is written when filled
// (kept at its reset "0" when empty); the index of kind 5 is the number's,
// in procedures of type value 2 only.
const TipoDom kTiposDom[6] = {
    {},
    {.insc = {S, Texto}, .anio = {S, Numero}, .folio = {S, NumeroTexto}, .serie = {S, Lista}, .depto = {S, Lista}},
    {.pdo = {S, Numero}, .nro = {R, TextoSiLleno}, .anio = {S, Numero}},
    {.pdo = {S, Numero}, .insc = {R, Texto}, .anio = {S, Numero}, .folio = {S, NumeroTexto}, .serie = {S, Lista},
     .depto = {S, Lista}},
    {.nro = {R, Texto}},
    {.pdo = {S, Numero}, .nro = {R, Texto}, .indice = {S, SoloSubtipo2}, .anio = {S, Numero}},
};

const TipoDom* TipoDeclarado(int tipo) { return tipo >= 1 && tipo <= 5 ? &kTiposDom[tipo] : nullptr; }

}  // namespace

class frmListaInscDominio : public ListaIdentificacion {
 public:
  static DondeFilas LasFilas() { return FilasDe("InscripDominio"); }

  frmListaInscDominio()
      : ListaIdentificacion(LasFilas(), {"No hay una inscripción seleccionada.", "La inscripción ya no existe.",
                             "cboDominioT", "Id_TipoDom",
                             {"txtDominioPdo", "txtDominioNro", "txtDominioInsc", "txtAnioD", "txtDominioFolio"}},
                            {{"Tipo", "tip_Descr", 1000, dbgLeft},
                             {"Partido", "ide_PdoD", 1000, dbgCenter},
                             {"Número", "ide_NroDom", 1000, dbgCenter},
                             {"Inscripción", "ide_InscDom", 1000, dbgCenter},
                             {"Año", "ide_AnioD", 1000, dbgCenter},
                             {"Folio", "ide_FolioD", 1000, dbgCenter},
                             {"Serie", "ser_Descr", 1000, dbgCenter},
                             {"Depto", "dep_Descr", 1600, dbgLeft}}) {
    setObjectName("frmListaInscDominio");
    Ayuda(515);
    using T = TipoControl;
    const QString ot = TagDato(kDta, false);
    const QString ol = TagLista(kDta, false);
    const QString f = "fraIdentifInscrip";
    Declarar(std::vector<DeclControl>{
        {"dtaParc", T::Data, "Data1", 10560, 0, 1215, 345, ""},
        {"dbgInsc", T::DBGrid, "", 120, 120, 10335, 1695, TagGrilla(), "", "", "", "Inscripciones de dominio"},
        {f, T::Frame, "Inscripción de dominio", 120, 1920, 10335, 1095, ""},
        {"lblFormu(34)", T::Label, "Tipo", 120, 360, 1620, 255, "", f},
        {"cboDominioT", T::ComboBox, "", 120, 600, 1620, 315, TagLista(kDta),
         f, "Id_TipoDom", "lblFormu(34)"},
        {"lblPdo", T::Label, "Partido", 1800, 360, 795, 255, "", f},
        {"txtDominioPdo", T::TelvarBox, "", 1800, 600, 795, 315, ot, f, "ide_PdoD", "lblPdo"},
        {"lblNro", T::Label, "Número", 2640, 360, 1035, 255, "", f},
        {"txtDominioNro", T::TelvarBox, "", 2640, 600, 1035, 315, ot, f, "ide_NroDom", "lblNro"},
        {"label1(1)", T::Label, "/", 3720, 600, 105, 315, "", f},
        {"txtIndice", T::TelvarBox, "", 3825, 600, 315, 315, ot, f, "ide_InscDom", "", "Índice"},
        {"lblInsc", T::Label, "Inscripción", 4215, 360, 1155, 255, "", f},
        {"txtDominioInsc", T::TextBox, "", 4200, 600, 1155, 315, TagDato(kDta),
         f, "ide_InscDom", "lblInsc", "", 10},
        {"lblAnioD", T::Label, "Año", 5400, 360, 1095, 255, "", f},
        {"txtAnioD", T::TelvarBox, "", 5400, 600, 1095, 315, ot, f, "ide_AnioD", "lblAnioD"},
        {"lblFolio", T::Label, "Folio", 6555, 360, 915, 255, "", f},
        {"txtDominioFolio", T::TelvarBox, "", 6555, 600, 915, 315, ot, f, "ide_FolioD", "lblFolio"},
        {"lblSerie", T::Label, "Serie", 7515, 360, 855, 255, "", f},
        {"cboDomSerie", T::ComboBox, "", 7515, 600, 855, 315, ol, f, "Id_SerieD", "lblSerie"},
        {"lblDepto", T::Label, "Departamento", 8400, 360, 1815, 255, "", f},
        {"cboDomDepto", T::ComboBox, "", 8400, 600, 1815, 315, ol, f, "Id_DeptoD", "lblDepto"},
        {"picMant", T::Image, "", 10440, 120, 1335, 3000, ""},
    } + Botones({10860},
             {{Boton::Alta, "Alt", 360}, {Boton::Aceptar, "Acep", 720}, {Boton::Modificar, "Mod", 960},
             {Boton::Cancelar, "Canc", 1320}, {Boton::Baja, "Baja", 1560}, {Boton::Salir, "Salir", 2280}}));
    SetTamanioTwips(11760, 3105);
    SetCaption(QStringLiteral("Datos de Inscripción de Dominio"));
    SetNombres("dtaParc", "fraIdentifInscrip");
    Buscar("dtaParc")->hide();
    qobject_cast<QLabel*>(Buscar("label1(1)"))->setStyleSheet("font-weight: bold;");
    // The frame's caption in bold; each field under its grey, bordered, centred heading.
    TituloEnNegrita(Buscar(f));
    for (const char* l : {"lblFormu(34)", "lblPdo", "lblNro", "lblInsc", "lblAnioD", "lblFolio", "lblSerie", "lblDepto"})
      Encabezado(Buscar(l));
    // The index box has no label of its own (the "/" beside it is a
    // separator): it is announced by its tip, not by the slash.
    Buscar("txtIndice")->setAccessibleName(QString::fromUtf8("Índice"));
    // Entering these fields selects the whole text, by Tab or by a click (not the index).
    SeleccionarAlEntrar({Buscar("txtDominioFolio"), Buscar("txtDominioInsc"), Buscar("txtDominioNro"),
                         Buscar("txtDominioPdo"), Buscar("txtAnioD")});
    PrepararNumeros(*this, {{"txtDominioPdo", 2, 3, 0, 999, "###"},
                            {"txtDominioNro", 2, 6, 0, 999999, "######"},
                            {"txtIndice", 2, 2, 0, 99, "#0"},
                            {"txtAnioD", 2, 4, 1800, 2500, "####"},
                            {"txtDominioFolio", 2, 6, 0, 999999, "######"}});
    auto* insc = Ctl<QLineEdit>("txtDominioInsc");
    insc->setAlignment(Qt::AlignCenter);
    FiltroApostrofe::En({insc}, FiltroApostrofe::RechazoDelPegado);
    connect(Ctl<ComboBox>("cboDominioT"), &ComboBox::Click, this, [this] { cboDominioT_Click(); });
  }

 protected:
  void Preparar() override {
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoInscDominio Where Id_Tipo > 0 ORDER BY tip_Descr",
                         Buscar("cboDominioT"), "tip_Descr", true, "Id_Tipo", true);
    LlenarSerieYDepto("cboDomSerie", "cboDomDepto");
  }

  // The first row's kind decides which of its fields show.
  void Form_Load() override {
    ListaIdentificacion::Form_Load();
    AplicarTipoInscripcion();
  }

  void RefrescarDatos() override {
    AbrirDatos(*vgo_Base,
               "Select t1.tip_Descr, t2.ser_Descr, t3.dep_Descr, i.* "
               "From " + FilasDeclaradas().tabla + " i, TipoInscDominio t1, TipoInscSerie t2, TipoInscDepto t3 "
               "Where i.Id_TipoDom=t1.Id_Tipo And i.Id_SerieD=t2.Id_Serie And i.Id_DeptoD=t3.Id_Depto "
               "And i.Cuit=? And i.Id_Tramite=? And i.Id_Ordinal=? Order by i.ide_Ordinal",
               db::dbOpenDynaset, FilasDeclaradas().Clave());
  }

  int Tipo() const {
    const int i = IndiceElegido(Buscar("cboDominioT"));
    return i < 0 ? -1 : ItemDataDe(Buscar("cboDominioT"), i).toInt();
  }

  void AplicarTipoInscripcion() {
    const int tipo = Tipo();
    if (tipo < 0) return;
    if (const TipoDom* t = TipoDeclarado(tipo)) MostrarCampos(*this, kCamposDom, *t, kDta);
    Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
  }

  void cboDominioT_Click() {
    AplicarTipoInscripcion();
    if (const int tipo = Tipo(); tipo >= 0) {
      // The number's label widens over the index when the kind shows it.
      const TipoDom* t = TipoDeclarado(tipo);
      QWidget* nro = Buscar("lblNro");
      nro->resize(Px(t && EstadoDe(t->indice) != Estado::Oculto ? 1515 : 1035), nro->height());
    }
    AplicarTipoInscripcion();
  }

  void MostrarTipo(const db::CRecordset& rs) override {
    auto& u = Utiles();
    ElegirIndice(Buscar("cboDomSerie"), u.BuscarIndiceCombo(rs.Value("Id_SerieD").toString(), Buscar("cboDomSerie")));
    ElegirIndice(Buscar("cboDomDepto"), u.BuscarIndiceCombo(rs.Value("Id_DeptoD").toString(), Buscar("cboDomDepto")));
    cboDominioT_Click();
  }

  void PrepararAlta() override { AplicarTipoInscripcion(); }

  // Every registry column reset, then the kind's columns as it declares them.
  void Guardar() override {
    const int tipo = Tipo();
    Columnas c{{"Id_TipoDom", tipo < 0 ? 0 : tipo}, {"ide_FolioD", QStringLiteral("0")}, {"ide_AnioD", 0},
               {"ide_PdoD", 0}, {"ide_NroDom", QStringLiteral("0")}, {"ide_ZonaV", QString()},
               {"ide_InscDom", QString()}, {"Id_SerieD", 0}, {"Id_DeptoD", 0}};
    if (const TipoDom* t = TipoDeclarado(tipo)) EscribirCampos(*this, kCamposDom, *t, c);
    GuardarFila(c);
  }
};

void Registrar_frmListaInscDominio() {
  RegistrarSeccion<frmListaInscDominio>("frmListaInscDominio");
}

}  // namespace kvx::sections::registry
