// The antecedent plan of a horizontal-property procedure: partido, order
// number and year, one PlanoAntecedentePH row per procedure shared by all its
// parcels (node planoantPH).

#include "common/Contexto.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/phsections/ComunPH.h"

namespace kvx::sections::phsections {

namespace {

class frmListaPlanoAntePH : public VentanaUnaFila {
 public:
  frmListaPlanoAntePH();
  static DondeFilas LasFilas() {
    return Dinamica(FilaDelTramite("PlanoAntecedentePH", "Confirma Eliminar la Información del Plano Antecedente ?"));
  }

 protected:
  void Accion(const QString& acc) override;
  void Guardar() override;
};

}  // namespace

using namespace kvx::forms;

void Registrar_frmListaPlanoAntePH() {
  RegistrarSeccion<frmListaPlanoAntePH>("frmListaPlanoAntePH");
}

frmListaPlanoAntePH::frmListaPlanoAntePH() : VentanaUnaFila(LasFilas()) {
  setObjectName("frmListaPlanoAntePH");
  using T = TipoControl;
  const QString kDato = TagDato("dtaPlano");
  Declarar(std::vector<DeclControl>{
      {"dtaPlano", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraPlano", T::Frame, "Plano Antecedente", 120, 60, 4800, 1200, ""},
      {"lblPdo", T::Label, "Partido", 180, 300, 900, 255, "", "fraPlano"},
      {"txtPdo", T::TelvarBox, "", 180, 560, 900, 315, TagFijo("dtaPlano"),
       "fraPlano", "ant_Pdo", "lblPdo", "", 3},
      {"lblOrden", T::Label, "Nro. Orden", 1260, 300, 1800, 255, "", "fraPlano"},
      {"txtOrden", T::TelvarBox, "", 1260, 560, 1800, 315, kDato, "fraPlano", "ant_Orden", "lblOrden", "", 10},
      {"lblAno", T::Label, QString::fromUtf8("Año"), 3240, 300, 900, 255, "", "fraPlano"},
      {"txtAno", T::TelvarBox, "", 3240, 560, 900, 315, kDato, "fraPlano", "ant_Ano", "lblAno", "", 4},
      {"picMant", T::Image, "", 5040, 0, 1440, 3900, ""},
  } + BotonesUnaFila(5160, 3240));
  SetTamanioTwips(6540, 3900);
  SetNombres("dtaPlano", "fraPlano");
  Buscar("dtaPlano")->hide();
  CajaEntera(*this, "txtAno", 1800, 2050, "####");
}

void frmListaPlanoAntePH::Accion(const QString& acc) {
  VentanaUnaFila::Accion(acc);
  // A new antecedent plan takes the current parcel's partido; a modified one
  // keeps the partido stored with it.
  if (acc == "A") Ctl<TelvarBox>("txtPdo")->SetText(QString::number(vgl_Partido));
}

// The partido, the order number and the year (no year is 0), as declared.
void frmListaPlanoAntePH::Guardar() { EscribirDeclarada(); }

}  // namespace kvx::sections::phsections
