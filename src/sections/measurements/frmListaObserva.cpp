// The observation of the current parcel: the text of its NotasProfes row,
// one row per parcel; the court, date and amount of a row stay as they are.

#include "sections/measurements/NotasUnaFila.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

namespace {

class frmListaObserva : public VentanaValor {
 public:
  frmListaObserva()
      : VentanaValor({"frmListaObserva", "NotasProfes", "not_Texto", "txtNota", true, false}) {
    using T = TipoControl;
    Declarar({
        {"dtaNotas", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraNota", T::Frame, "", 120, 120, 7335, 3135, ""},
        {"txtNota", T::TextBoxMultilinea, "", 120, 240, 7095, 2715,
         "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaNotas;", "fraNota", "not_Texto", "", "Observaciones"},
        {"picMant", T::Image, "", 7560, 0, 1215, 3360, ""},
        {"cmdMant(0)", T::CommandButton, "Alt", 7860, 240, 555, 555, ";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;"},
        {"cmdMant(1)", T::CommandButton, "Mod", 7860, 840, 555, 555, ";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;"},
        {"cmdMant(4)", T::CommandButton, "Acep", 7860, 1320, 555, 555, ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;"},
        {"cmdMant(2)", T::CommandButton, "Baja", 7860, 1440, 555, 555, ";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;"},
        {"cmdMant(5)", T::CommandButton, "Canc", 7860, 1920, 555, 555, ";ACC=C;ENABLED=%2%3%1;VISIBLE=%2%3%;"},
        {"cmdMant(3)", T::CommandButton, "Salir", 7860, 2640, 555, 555, ";ACC=S;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;"},
    });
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
