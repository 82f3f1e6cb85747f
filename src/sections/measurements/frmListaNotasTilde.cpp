// The parcel's statement that the antecedent's certificate shows no
// restriction or affectation, with its motive: one Restricciones row of type,
// organism and class 99 (res_EsNota False, res_Parcelas 0), numbered in the
// parcel's one sequence of notes and restrictions.

#include <QCheckBox>
#include <QPlainTextEdit>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/measurements/Medidas.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

namespace {


class frmListaNotasTilde : public VentanaUnaFila {
 public:
  // The parcel's one row of class 99 that is no note.
  static DondeFilas LasFilas() {
    DondeFilas f = Restricciones("res_EsNota=False And Id_Clase=99");
    f.pregunta = kvx::textos::ConfirmaEliminarElItemSeleccionado;
    return f;
  }

  frmListaNotasTilde() : VentanaUnaFila(LasFilas()) {
    setObjectName("frmListaNotasTilde");
    Ayuda(1);
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaNotas", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraNota", T::Frame, "", 120, 60, 7215, 3135, ""},
        {"chkNoFigura", T::CheckBox,
         QString::fromUtf8("En el Antecedente de Cédula No Figura la Restricción / Afectación Motivada por:"), 120, 240,
         6975, 315, TagCampo({.defecto = "0"}), "fraNota"},
        {"txtNota", T::TextBoxMultilinea, "", 120, 600, 6975, 2355, TagDato("dtaNotas"), "fraNota", "res_Nota", "",
         "Motivo"},
        {"picMant", T::Image, "", 7440, 0, 1215, 3255, ""},
    } + Botones({7740},
             {{Boton::Alta, "Alt", 120}, {Boton::Modificar, "Mod", 720}, {Boton::Baja, "Baja", 1320},
             {Boton::Aceptar, "Acep", 720}, {Boton::Cancelar, "Canc", 1320}, {Boton::Salir, "Salir", 2520}}));
    SetTamanioTwips(8655, 3255);
    SetCaption("Restricciones");
    SetNombres("dtaNotas", "fraNota");
    Buscar("picMant")->lower();
    QFont f = Buscar("chkNoFigura")->font();
    f.setBold(true);
    Buscar("chkNoFigura")->setFont(f);
    LimitarLargo(Buscar("txtNota"), 2500);
    FiltroApostrofe::En({Buscar("txtNota")});
  }

 protected:
  void MostrarFila() override {
    if (cargandoPatron_) return;
    auto rs = FilaParaMostrar();
    if (!rs) {
      Utiles().LimpiarControles(this, "fraNota", false);
      return;
    }
    const QVariant nota = rs->Value("res_Nota");
    Ctl<QPlainTextEdit>("txtNota")->setPlainText(nota.isNull() ? QString() : nota.toString());
    Ctl<QCheckBox>("chkNoFigura")->setChecked(true);
    EstablecerModo();
  }

  // A new row is the one that does not figure in the antecedent.
  void Accion(const QString& acc) override {
    VentanaUnaFila::Accion(acc);
    if (acc == "A") Ctl<QCheckBox>("chkNoFigura")->setChecked(true);
  }

  // The declared motive on the row of class 99, numbered in the parcel's one
  // sequence of notes and restrictions.
  void Guardar() override {
    EscribirRestriccion(vml_Modo == Alta, Numero(),
                        ColumnasDeclaradas({{"Id_Tipo", 99}, {"Id_Orga", 99}, {"Id_Clase", 99}, {"res_Parcelas", 0},
                                            {"res_EsNota", false}}));
  }

  void Eliminar() override {
    const QVariant numero = Numero();
    if (numero.isNull()) return;
    EliminarConPregunta(Fila().pregunta, [numero] { BorrarRestriccion(numero); });
  }

 private:
  QVariant Numero() const {
    if (!HayFilaActual()) return {};
    return Datos()->Recordset()->Value("res_Numero");
  }
};

}  // namespace

void Registrar_frmListaNotasTilde() { RegistrarSeccion<frmListaNotasTilde>("frmListaNotasTilde"); }

}  // namespace kvx::sections::measurements
