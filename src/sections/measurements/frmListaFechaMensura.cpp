// The survey date (FechaMensura) and the approved municipal building plan
// (PlanoObra) of the open procedure: one window class declared twice, one row
// per procedure each, the same from every parcel.

#include <QFont>

#include "platform/forms/Dasmor.h"
#include "sections/measurements/NotasUnaFila.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

namespace {

const QString kValor = TagDato("dtaNotas");

// Each declaration names the window, its table and the control that holds the value. The
// constructor below must create a control under that same name: txtFecha when FECHA is true,
// txtTexto when it is false.
const DeclUnaFila kFecha{.nombre = "frmListaFechaMensura", .tabla = "FechaMensura", .control = "txtFecha", .fecha = true};
const DeclUnaFila kPlano{.nombre = "frmListaPlanoObra", .tabla = "PlanoObra", .control = "txtTexto"};

// FECHA true: "Fecha de Mensura"; false: "Plano Municipal de Obra Aprobado".
template <bool FECHA>
class frmListaValorTramite : public VentanaValor {
 public:
  static DondeFilas LasFilas() { return FilasDe(FECHA ? kFecha : kPlano); }

  frmListaValorTramite() : VentanaValor(FECHA ? kFecha : kPlano) {
    using T = TipoControl;
    const QString titulo = QString::fromUtf8(FECHA ? kvx::textos::FechaDeMensura : kvx::textos::PlanoMunicipalDeObraAprobado);
    Declarar({
        {"dtaNotas", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraNota", T::Frame, titulo, 120, 120, 4935, 2775, ""},
    });
    // A plain if on a template constant: one branch runs in each window, but both are compiled for
    // both, so each must stay valid whatever FECHA is.
    if (FECHA) {
      Declarar(DeclControl{"lblFormu(17)", T::Label, "Fecha", 165, 360, 1050, 255, "", "fraNota"});
      Declarar(DeclControl{"txtFecha", T::Dasmor, "", 120, 600, 1095, 315, kValor, "fraNota", "men_Fecha", "lblFormu(17)"});
      Ctl<Dasmor>("txtFecha")->SetSeparador('/');
      Encabezado(Buscar("lblFormu(17)"));
    } else {
      Declarar(DeclControl{"txtTexto", T::TextBox, "", 120, 600, 4695, 375, kValor, "fraNota", "pla_Texto", "", titulo, 50});
      FiltroApostrofe::En({Buscar("txtTexto")});
    }
    // Aceptar and Modificar share offset 840, Cancelar and Baja share 1440: each pair would
    // overlap if both its buttons were shown at once.
    Declarar(std::vector<DeclControl>{
        {"picMant", T::Image, "", 5160, 120, 1215, 2880, ""},
    } + Botones({5460},
             {{Boton::Alta, "Alt", 240}, {Boton::Aceptar, "Acep", 840}, {Boton::Modificar, "Mod", 840},
             {Boton::Cancelar, "Canc", 1440}, {Boton::Baja, "Baja", 1440}, {Boton::Salir, "Salir", 2280}}));
    SetTamanioTwips(6435, 3000);
    SetCaption(titulo);
    SetNombres("dtaNotas", "fraNota");
    // The image spans 5160 to 6375 and the buttons start at 5460, inside it, so it goes to the
    // bottom of the stacking order to keep from covering them.
    Buscar("picMant")->lower();
    QFont f = Buscar("fraNota")->font();
    f.setBold(true);
    Buscar("fraNota")->setFont(f);
  }
};

}  // namespace

// The two instantiations are separate classes. The names given here repeat the nombre of kFecha
// and kPlano, so a rename has to change both places.
void Registrar_frmListaFechaMensura() {
  RegistrarSeccion<frmListaValorTramite<true>>("frmListaFechaMensura");
  RegistrarSeccion<frmListaValorTramite<false>>("frmListaPlanoObra");
}

}  // namespace kvx::sections::measurements
