// The antecedent plans of the navigator's current parcel. The kind of
// registration decides which of nine fields a plan carries; kinds 1 and 2
// add a choice of field set. The fields are switched through their tags and
// the save stores only the kind's fields, every other column reset.

#include <array>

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

enum : int { cTexto, cPartido, cNumero, cInscripcion, cAnio, cLegajo, cFolio, cSerie, cDepto, kCampos };
const Campo kCampo[kCampos] = {
    {"txtAntTexto", "lblTexto", false}, {"txtAntPdo", "lblPdoA", false},   {"txtAntNro", "lblNroA", false},
    {"txtAntInsc", "lblInscA", false},  {"txtAnioA", "lblAnioA", false},   {"txtAntLegajo", "lblLegajoA", false},
    {"txtAntFolio", "lblFolioA", false}, {"cboAntSerie", "lblSerieA", true}, {"cboAntDepto", "lblDeptoA", true}};
const Campo kCampoSet{"cboCampos", "lblCampos", true};

using E = Estado;
constexpr E H = E::Oculto, O = E::Opcional, R = E::Requerido;
using Juego = std::array<Estado, kCampos>;
//                                 Texto Pdo Nro Insc Año Leg Folio Serie Depto
const Juego kOcultos{{H, H, H, H, H, H, H, H, H}};
const Juego kPorTipo[8] = {kOcultos,
                           kOcultos,                              // 1: by field set
                           kOcultos,                              // 2: by field set
                           {{H, H, H, R, R, H, R, R, R}},         // 3
                           {{H, O, H, R, R, H, R, R, O}},         // 4
                           {{H, R, H, H, R, H, R, H, H}},         // 5
                           {{H, H, R, H, H, H, H, H, H}},         // 6
                           {{R, H, H, H, H, H, H, H, H}}};        // 7
// Field sets of kinds 1 and 2: item 0 "Característica", item 1 the other.
const Juego kPorJuego[2] = {{{H, R, R, H, R, H, H, H, H}}, {{H, R, H, H, R, H, R, H, H}}};
const char* const kJuegos[3][2] = {{}, {"Característica", "Característica y Registración"},
                                   {"Característica", "Protocolización"}};

QVariant DatoDeLista(const QWidget* lista) {
  const int i = IndiceElegido(lista);
  return i < 0 ? QVariant(0) : ItemDataDe(lista, i);
}

}  // namespace

class frmListaPlanoAnteced : public ListaIdentificacion {
 public:
  frmListaPlanoAnteced()
      : ListaIdentificacion({"PlanoAntecedente", "No hay un plano seleccionado.", "El plano ya no existe.", "cboTipoReg",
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
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoRegistracion Where Id_Tipo > 0 ORDER BY reg_Descr",
                         Buscar("cboTipoReg"), "reg_Descr", true, "Id_Tipo", true);
    LlenarSerieYDepto("cboAntSerie", "cboAntDepto");
  }

  void RefrescarDatos() override {
    AbrirDatos(*vgo_Base,
               "Select p.*, r.reg_Descr As TipoReg, s.ser_Descr As Serie, d.dep_Descr As Depto, c.cam_Descr As Campos "
               "From PlanoAntecedente p, TipoRegistracion r, TipoInscSerie s, TipoInscDepto d, TipoCampos c "
               "Where p.Id_TipoReg=r.Id_Tipo And p.Id_SerieA=s.Id_Serie And p.Id_DeptoA=d.Id_Depto And "
               "p.Id_Campos=c.Id_Campo And p.Cuit=? And p.Id_Tramite=? And p.Id_Ordinal=? Order by p.ide_Ordinal",
               db::dbOpenDynaset, ClaveParcela());
  }

  void AplicarModo() { Utiles().AplicarModo(this, QString::number(vml_Modo), true, true); }

  void PonerJuego(const Juego& j) {
    for (int i = 0; i < kCampos; ++i) PonerEstado(*this, kCampo[i], i == cLegajo ? H : j[i], kDta);
  }

  int Tipo() const {
    const int i = IndiceElegido(Buscar("cboTipoReg"));
    return i < 0 ? -1 : ItemDataDe(Buscar("cboTipoReg"), i).toInt();
  }

  // The kind's fields (Click of the kind list, by the user or by code).
  void CambioTipo() {
    const int tipo = Tipo();
    if (tipo < 0) {
      PonerJuego(kOcultos);
      PonerEstado(*this, kCampoSet, H, QString());
      return;
    }
    if (tipo >= 1 && tipo <= 7) {
      if (tipo <= 2) {
        PonerEstado(*this, kCampoSet, R, QString());
        auto* c = Ctl<ComboBox>("cboCampos");
        const bool antes = c->blockSignals(true);
        c->Clear();
        c->AddItem(QString::fromUtf8(kJuegos[tipo][0]));
        c->AddItem(QString::fromUtf8(kJuegos[tipo][1]));
        c->SetListIndex(-1);  // no field set chosen yet
        c->blockSignals(antes);
      } else {
        PonerEstado(*this, kCampoSet, H, QString());
      }
      PonerJuego(kPorTipo[tipo]);
    }
    AplicarModo();
  }

  void CambioJuego() {
    const int i = IndiceElegido(Buscar("cboCampos"));
    if (i < 0) return;
    PonerJuego(kPorJuego[i == 0 ? 0 : 1]);
    AplicarModo();
  }

  // Everything that depends on the kind, hidden and emptied.
  void OcultarCampos() {
    PonerEstado(*this, kCampoSet, H, QString());
    ElegirIndice(Buscar("cboCampos"), -1);
    for (const Campo& c : kCampo) {
      PonerEstado(*this, c, H, kDta);
      if (c.lista) ElegirIndice(Buscar(c.control), -1);
      else forms::SetCaption(Buscar(c.control), QString());
    }
    AplicarModo();
  }

  void SinFila() override { OcultarCampos(); }

  void MostrarTipo(const db::CRecordset& rs) override {
    const QVariant tipo = rs.Value("Id_TipoReg");
    CambioTipo();
    SetTag(Buscar("lblTipoReg"), "VISIBLE=%0%1%2%3%4%");
    SetTag(Buscar("cboTipoReg"), TagLista(kDta, false));
    const QVariant juego = rs.Value("Id_Campos");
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

  QString Texto(int campo) const { return forms::Caption(Buscar(kCampo[campo].control)); }

  void Guardar() override {
    const int tipo = Tipo();
    Columnas c{{"Id_TipoReg", tipo < 0 ? 0 : tipo}, {"Id_Campos", 0},   {"ide_PdoA", 0},    {"ide_NroA", 0},
               {"ide_AnioA", 0},                    {"ide_FolioA", QString()}, {"ide_LegajoA", 0}, {"Id_SerieA", 0},
               {"Id_DeptoA", 0},                    {"ide_InscA", 0},  {"ide_TextoA", QString()}};
    const int juego = IndiceElegido(Buscar("cboCampos"));
    auto pdo = [&] { Poner(c, "ide_PdoA", Entero(Buscar(kCampo[cPartido].control))); };
    auto anio = [&] { Poner(c, "ide_AnioA", Texto(cAnio)); };
    auto folio = [&] { Poner(c, "ide_FolioA", Texto(cFolio)); };
    switch (tipo) {
      case 1:
      case 2:
        if (juego == 0) {
          Poner(c, "Id_Campos", 1);
          pdo();
          Poner(c, "ide_NroA", Entero(Buscar(kCampo[cNumero].control)));
          anio();
        } else if (juego > 0 || tipo == 2) {
          Poner(c, "Id_Campos", tipo == 1 ? 2 : 3);
          pdo();
          folio();
          anio();
        }
        break;
      case 3:
      case 4:
        Poner(c, "ide_InscA", Entero(Buscar(kCampo[cInscripcion].control)));
        folio();
        anio();
        Poner(c, "Id_SerieA", DatoDeLista(Buscar(kCampo[cSerie].control)));
        Poner(c, "Id_DeptoA", DatoDeLista(Buscar(kCampo[cDepto].control)));
        if (tipo == 4) pdo();
        break;
      case 5:
        pdo();
        folio();
        anio();
        break;
      case 6:
        Poner(c, "ide_NroA", Entero(Buscar(kCampo[cNumero].control)));
        break;
      case 7:
        Poner(c, "ide_TextoA", Texto(cTexto));
        break;
      default:
        break;
    }
    GuardarFila(c);
  }
};

void Registrar_frmListaPlanoAnteced() { RegistrarSeccion<frmListaPlanoAnteced>("frmListaPlanoAnteced"); }

}  // namespace kvx::sections::registry
