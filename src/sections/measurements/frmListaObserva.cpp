// The observation of the current parcel: the text of its NotasProfes row,
// one row per parcel; the court, date and amount of a row stay as they are.

#include "sections/measurements/NotasUnaFila.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

namespace {

// The node is filled by a professional's note of any parcel of the procedure.
const DeclUnaFila kObserva{
    .nombre = "frmListaObserva", .tabla = "NotasProfes", .control = "txtNota", .porParcela = true, .marcaDelTramite = true};

class frmListaObserva : public VentanaValor {
 public:
  static DondeFilas LasFilas() { return FilasDe(kObserva); }

  frmListaObserva() : VentanaValor(kObserva) {
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaNotas", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraNota", T::Frame, "", 120, 120, 7335, 3135, ""},
        {"txtNota", T::TextBoxMultilinea, "", 120, 240, 7095, 2715, TagDato("dtaNotas"), "fraNota", "not_Texto", "",
         "Observaciones"},
        {"picMant", T::Image, "", 7560, 0, 1215, 3360, ""},
    } + Botones({7860},
             {{Boton::Alta, "Alt", 240}, {Boton::Modificar, "Mod", 840}, {Boton::Aceptar, "Acep", 1320},
             {Boton::Baja, "Baja", 1440}, {Boton::Cancelar, "Canc", 1920}, {Boton::Salir, "Salir", 2640}}));
    SetTamanioTwips(8805, 3495);
    SetCaption("Observaciones");
    SetNombres("dtaNotas", "fraNota");
    Buscar("picMant")->lower();
    LimitarLargo(Buscar("txtNota"), 4000);
    FiltroApostrofe::En({Buscar("txtNota")});
  }
};

}  // namespace

void Registrar_frmListaObserva() { RegistrarSeccion<frmListaObserva>("frmListaObserva"); }

}  // namespace kvx::sections::measurements
