// The antecedent plan of a horizontal-property procedure: partido, order
// number and year, one PlanoAntecedentePH row per procedure shared by all its
// parcels (node planoantPH).

#include "common/Contexto.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"

namespace kvx::sections::phsections {

namespace {

class frmListaPlanoAntePH : public VentanaUnaFila {
 public:
  frmListaPlanoAntePH();

 protected:
  void Accion(const QString& acc) override;
  void Guardar() override;
};

}  // namespace

using namespace kvx::forms;

void Registrar_frmListaPlanoAntePH() { RegistrarSeccion<frmListaPlanoAntePH>("frmListaPlanoAntePH"); }

namespace {
const char* const kDato = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaPlano;";
}

namespace {
FilaUnica FilaPH() {
  FilaUnica f = FilaDelTramite("PlanoAntecedentePH", QString::fromUtf8("Confirma Eliminar la Información del Plano Antecedente ?"));
  f.tipo = db::dbOpenDynaset;
  return f;
}
}  // namespace

frmListaPlanoAntePH::frmListaPlanoAntePH() : VentanaUnaFila(FilaPH()) {
  setObjectName("frmListaPlanoAntePH");
  using T = TipoControl;
  Declarar({
      {"dtaPlano", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraPlano", T::Frame, "Plano Antecedente", 120, 60, 4800, 1200, ""},
      {"lblPdo", T::Label, "Partido", 180, 300, 900, 255, "", "fraPlano"},
      {"txtPdo", T::TelvarBox, "", 180, 560, 900, 315, "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaPlano;",
       "fraPlano", "ant_Pdo", "lblPdo", "", 3},
      {"lblOrden", T::Label, "Nro. Orden", 1260, 300, 1800, 255, "", "fraPlano"},
      {"txtOrden", T::TelvarBox, "", 1260, 560, 1800, 315, kDato, "fraPlano", "ant_Orden", "lblOrden", "", 10},
      {"lblAno", T::Label, QString::fromUtf8("Año"), 3240, 300, 900, 255, "", "fraPlano"},
      {"txtAno", T::TelvarBox, "", 3240, 560, 900, 315, kDato, "fraPlano", "ant_Ano", "lblAno", "", 4},
      {"picMant", T::Image, "", 5040, 0, 1440, 3900, ""},
      {"cmdMant(0)", T::CommandButton, "Alt", 5160, 120, 1200, 495, ";ACC=A;ENABLED=%4%5%;VISIBLE=%4%5%;DEF=;", "", "",
       "", "Agregar"},
      {"cmdMant(1)", T::CommandButton, "Mod", 5160, 660, 1200, 495, ";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;", "",
       "", "", "Modificar"},
      {"cmdMant(2)", T::CommandButton, "Baja", 5160, 1200, 1200, 495, ";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;", "",
       "", "", "Eliminar"},
      {"cmdMant(4)", T::CommandButton, "Acep", 5160, 1740, 1200, 495, ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "", "", "",
       "Aceptar"},
      {"cmdMant(5)", T::CommandButton, "Canc", 5160, 2280, 1200, 495, ";ACC=C;ENABLED=%2%3%1;VISIBLE=%2%3%;", "", "", "",
       "Cancelar"},
      {"cmdMant(3)", T::CommandButton, "Salir", 5160, 3240, 1200, 495, ";ACC=S;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;",
       "", "", "", "Salir"},
  });
  SetTamanioTwips(6540, 3900);
  SetNombres("dtaPlano", "fraPlano");
  Buscar("dtaPlano")->hide();
  auto* ano = Ctl<TelvarBox>("txtAno");
  ano->SetTipoDatos(2);
  ano->SetNroMin(1800);
  ano->SetNroMax(2050);
  ano->SetMascara("####");
}

void frmListaPlanoAntePH::Accion(const QString& acc) {
  VentanaUnaFila::Accion(acc);
  // A new antecedent plan takes the current parcel's partido; a modified one
  // keeps the partido stored with it.
  if (acc == "A") Ctl<TelvarBox>("txtPdo")->SetText(QString::number(vgl_Partido));
}

void frmListaPlanoAntePH::Guardar() {
  const qlonglong nAno = Entero(Buscar("txtAno"));
  EscribirFila({{"ant_Pdo", Ctl<TelvarBox>("txtPdo")->Text()},
                {"ant_Orden", Ctl<TelvarBox>("txtOrden")->Text()},
                {"ant_Ano", nAno}});
}

}  // namespace kvx::sections::phsections
