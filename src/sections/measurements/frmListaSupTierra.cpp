// The land surface of the current parcel: one number on the parcel's "-" row
// of Superficie, the row the procedure document reads it from. The parcel's
// other surface rows ("C" with its discrepancy, "D") are never read, written
// or deleted here.

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/measurements/Medidas.h"

namespace kvx::sections::measurements {

namespace {

using namespace kvx::forms;

const char* const kMascara = "###,###,##0.#0";

class frmListaSupTierra : public VentanaUnaFila {
 public:
  // The parcel's "-" row of Superficie; the node is filled by any surface row
  // of the procedure.
  static DondeFilas LasFilas() {
    DondeFilas f = SuperficieDe('-');
    f.pregunta = "Confirma Eliminar la Superficie Tierra ?";
    f.tipo = db::dbOpenDynaset;
    f.ambitoMarca = Ambito::Tramite;
    f.condicionMarca = QString();
    return f;
  }

  frmListaSupTierra() : VentanaUnaFila(LasFilas()) {
    setObjectName("frmListaSupTierra");
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaSuperf", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraSuperf", T::Frame, "", 120, 60, 2700, 1100, ""},
        {"lblFormu(76)", T::Label, "Superficie (m2)", 120, 240, 2400, 255, "", "fraSuperf"},
        {"txtSuperficie", T::TelvarBox, "", 120, 520, 2400, 315, TagCampo({}),
         "fraSuperf", "", "lblFormu(76)", "", 14},
        {"picMant", T::Image, "", 3000, 0, 1335, 3270, ""},
    } + SalirEnTodoModo(Botones({3390}, {{Boton::Alta, "Alt", 120, "Agregar"},
                                         {Boton::Modificar, "Mod", 720, "Modificar"},
                                         {Boton::Baja, "Baja", 1320, "Eliminar"},
                                         {Boton::Aceptar, "Acep", 120, "Aceptar", 3},
                                         {Boton::Cancelar, "Canc", 720, "Cancelar", 4},
                                         {Boton::Salir, "Salir", 2640, "Cancelar", 5}})));
    SetTamanioTwips(4335, 3270);
    SetNombres("dtaSuperf", "fraSuperf");
    Numerica(Buscar("txtSuperficie"), {3, 999999999, 2, kMascara, 0.1});
  }

 protected:
  void Leida() override {
    QString texto;
    if (Filas() > 0) {
      auto rs = Datos()->Recordset();
      rs->MoveFirst();
      const QVariant m = rs->Value("sup_Metros");
      if (!m.isNull()) texto = format::AplicarMascara(m.toDouble(), kMascara);
    }
    Ctl<TelvarBox>("txtSuperficie")->SetText(texto);
  }

  // The box is filled by RefrescarDatos alone.
  void MostrarFila() override {}

  void Guardar() override {
    const std::optional<double> m = NumeroTipeado(Buscar("txtSuperficie"), "Superficie (m2)");
    EscribirFila({{"sup_DomCat", "-"}, {"sup_Metros", m ? QVariant(*m) : QVariant()}});
  }

  void Eliminar() override {
    // The question has no icon; the row is read again also after a failed delete.
    if (Caja(Fila().pregunta, vbYesNo) != vbYes) return;
    EnTransaccion([this] { BorrarDeclarado(QVariant()); });
    Consultar();
    // Baja hides itself with the row gone: the focus goes to Alt, not on down
    // the chain to Salir, where Enter would close the window.
    if (QWidget* alta = Buscar("cmdMant(0)"); alta->isVisible()) alta->setFocus();
  }

  // An edit starts from what is stored; the typing goes to the box (the
  // pressed button hides itself).
  void Accion(const QString& acc) override {
    if (acc == "M") Leer();
    VentanaUnaFila::Accion(acc);
    if (acc == "A" || acc == "M") Buscar("txtSuperficie")->setFocus();
  }

  // The box shows what is stored again.
  void Cancelar() override {
    Consultar();
  }
};

}  // namespace

void Registrar_frmListaSupTierra() { RegistrarSeccion<frmListaSupTierra>("frmListaSupTierra"); }

}  // namespace kvx::sections::measurements
