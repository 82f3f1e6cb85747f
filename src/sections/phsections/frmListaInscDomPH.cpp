// The domain inscription of a horizontal-property procedure: "Folio" or
// "Matrícula", its number and its year, one InscripDominioPH row per procedure
// shared by all its parcels (node inscdomPH).

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/phsections/ComunPH.h"
#include "common/Textos.h"

namespace kvx::sections::phsections {

namespace {

class frmListaInscDomPH : public VentanaUnaFila {
 public:
  frmListaInscDomPH();
  static DondeFilas LasFilas() {
    return Dinamica(FilaDelTramite("InscripDominioPH", "Confirma Eliminar la Información de Inscripción Dominial ?"));
  }

 protected:
  void Preparar() override;
  void MostrarFila() override;
  void Guardar() override;
};

}  // namespace

using namespace kvx::forms;

void Registrar_frmListaInscDomPH() {
  RegistrarSeccion<frmListaInscDomPH>("frmListaInscDomPH");
}

namespace {
// The two kinds the list offers, by index, with the codes stored for them.
const char* const kFolio = "Folio";
const char* const kMatricula = "Matrícula";
constexpr long kCodigoFolio = 2;
constexpr long kCodigoMatricula = 5;
}  // namespace

frmListaInscDomPH::frmListaInscDomPH() : VentanaUnaFila(LasFilas()) {
  setObjectName("frmListaInscDomPH");
  using T = TipoControl;
  Declarar(std::vector<DeclControl>{
      {"dtaInsc", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraInsc", T::Frame, kvx::textos::InscripcionDeDominio, 120, 60, 4800, 1200, ""},
      {"lblTipo", T::Label, "Tipo", 180, 300, 1500, 255, "", "fraInsc"},
      {"cboDominio", T::ComboBox, "", 180, 560, 1500, 315, TagCampo({.defecto = "-1"}),
       "fraInsc", "", "lblTipo"},
      {"lblNroDom", T::Label, "Número", 1860, 300, 1700, 255, "", "fraInsc"},
      {"txtNroDom", T::TelvarBox, "", 1860, 560, 1700, 315,
       TagDato("dtaInsc"), "fraInsc", "ide_NroDom", "lblNroDom", "", 10},
      {"lblAnioDom", T::Label, "Año", 3740, 300, 900, 255, "", "fraInsc"},
      {"txtAnioDom", T::TelvarBox, "", 3740, 560, 900, 315,
       TagDato("dtaInsc", false), "fraInsc", "ide_AnioDom", "lblAnioDom", "", 4},
      {"picMant", T::Image, "", 5040, 0, 1440, 3900, ""},
  } + BotonesUnaFila(5160, 3240));
  SetTamanioTwips(6540, 3900);
  SetNombres("dtaInsc", "fraInsc");
  Buscar("dtaInsc")->hide();
  CajaEntera(*this, "txtAnioDom", 1800, 2500, "####");
  auto* nro = Ctl<TelvarBox>("txtNroDom");
  FiltroApostrofe::En({nro}, FiltroApostrofe::SoloTeclado);
}

void frmListaInscDomPH::Preparar() {
  auto* cbo = Ctl<ComboBox>("cboDominio");
  cbo->Clear();
  cbo->AddItem(kFolio);
  cbo->AddItem(kMatricula);
  cbo->SetListIndex(-1);
}

void frmListaInscDomPH::MostrarFila() {
  VentanaUnaFila::MostrarFila();
  auto rs = FilaParaMostrar();
  if (!rs) return;
  Ctl<ComboBox>("cboDominio")->SetListIndex(rs->Value("ide_Descr").toString() == QString(kMatricula) ? 1 : 0);
  // No year is stored as 0 and shown as an empty box.
  const QVariant anio = rs->Value("ide_AnioDom");
  if (anio.isNull() || anio.toLongLong() == 0) Ctl<TelvarBox>("txtAnioDom")->SetText(QString());
}

void frmListaInscDomPH::Guardar() {
  // The number and the year as declared (no year is 0); the kind by its code and its name.
  const bool folio = Ctl<ComboBox>("cboDominio")->ListIndex() == 0;
  EscribirDeclarada({{"ide_TipoDom", qlonglong(folio ? kCodigoFolio : kCodigoMatricula)},
                     {"ide_Descr", QString(folio ? kFolio : kMatricula)}});
}

}  // namespace kvx::sections::phsections
