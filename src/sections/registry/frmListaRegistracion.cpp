// The registration data of the open procedure (file number, folio, date): one
// Registracion row per procedure, always Id_Ordinal 1. The window is not left
// while the procedure has no row.

#include <QGroupBox>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

namespace {

// Ties the three entry boxes to the data control dtaReg. Each box also names its own reg_ column
// in the table of controls below.
const QString kDato = TagDato("dtaReg");

class frmListaRegistracion : public VentanaUnaFila {
 public:
  // The procedure's row is read whatever its ordinal, written and deleted as
  // ordinal 1; no node carries its key, its mark follows the parcel's row.
  static DondeFilas LasFilas() {
    return {.tabla = "Registracion",
            .ambito = Ambito::Tramite,
            .condicion = "Id_Ordinal=1",
            .pregunta = QString::fromUtf8("Confirma Eliminar la Información de Registración ?"),
            .ambitoMarca = Ambito::Parcela,
            .condicionMarca = QString()};
  }

  frmListaRegistracion() : VentanaUnaFila(FilaDelTramite(LasFilas().tabla, QString())) {
    setObjectName("frmListaRegistracion");
    DeclararFilas(LasFilas());
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaReg", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraRegis", T::Frame, QString::fromUtf8("Registración"), 120, 120, 4155, 1215, ""},
        {"lblLegajo", T::Label, "Legajo", 180, 360, 1215, 255, "", "fraRegis"},
        {"txtLegajo", T::TelvarBox, "", 180, 615, 1215, 315, kDato, "fraRegis", "reg_Legajo", "lblLegajo", "", 6},
        {"lblFolio", T::Label, "Folio", 1470, 360, 1215, 255, "", "fraRegis"},
        {"txtFolio", T::TelvarBox, "", 1470, 615, 1215, 315, kDato, "fraRegis", "reg_Folio", "lblFolio", "", 6},
        {"lblFecha", T::Label, "Fecha", 2760, 360, 1215, 255, "", "fraRegis"},
        {"txtFecha", T::Dasmor, "", 2760, 615, 1215, 315, kDato, "fraRegis", "reg_Fecha", "lblFecha"},
        {"picMant", T::Image, "", 4380, 0, 945, 2850, ""},
    } + Botones({4500, 555, 555, Botonera::UnaFila},
             {{Boton::Alta, "Alt", 120}, {Boton::Aceptar, "Acep", 480}, {Boton::Modificar, "Mod", 720},
             {Boton::Cancelar, "Canc", 1080}, {Boton::Baja, "Baja", 1320}, {Boton::Salir, "Salir", 2040}}));
    // The window ends where the picture does: 4380 + 945 = 5325 twips wide and 2850 high. If
    // picMant moves or grows, this size has to follow.
    SetTamanioTwips(5325, 2850);
    SetCaption(QString::fromUtf8("Datos de Registración"));
    SetNombres("dtaReg", "fraRegis");
    // The buttons start at 4500 twips, inside the picture's span of 4380 to 5325, so the picture
    // goes to the bottom of the stacking order and cannot cover them.
    Buscar("picMant")->lower();
    QFont f = Buscar("fraRegis")->font();
    f.setBold(true);
    Buscar("fraRegis")->setFont(f);
    for (const char* l : {"lblLegajo", "lblFolio", "lblFecha"}) Encabezado(Buscar(l));
    auto* legajo = Ctl<TelvarBox>("txtLegajo");
    legajo->SetTipoDatos(2);
    legajo->SetAlineacion(2);
    legajo->SetNroMax(999999);
    legajo->SetMascara("######");
    Ctl<TelvarBox>("txtFolio")->SetAlineacion(2);
    Ctl<Dasmor>("txtFecha")->SetSeparador('/');
  }

 protected:
  void Form_Load() override {
    VentanaUnaFila::Form_Load();
    TituloMarco();
  }
  void Form_Activate() override {
    // The title depends on the global vgl_IdTipo, so it is worked out again at each activation and
    // not only at load.
    TituloMarco();
    VentanaUnaFila::Form_Activate();
  }

  // Runs before anything is stored: a date such as 31/02/2020 brings a notice, the window stays in
  // its entry mode and no row is written.
  bool Validar() override { return ValidarFecha("txtFecha"); }

  void Guardar() override {
    // The number the file entry begins with, 0 when it holds none.
    const QString texto = Ctl<TelvarBox>("txtLegajo")->text().trimmed();
    // Counts leading digits only: "123-A" gives 123, while "A12" or an empty box gives n = 0, and
    // the empty text then converts to 0.
    int n = 0;
    while (n < texto.size() && texto[n].isDigit()) ++n;
    const qlonglong legajo = texto.left(n).toLongLong();
    // The number worked out above stands in for the box's text in reg_Legajo, and the other
    // columns go as declared. The fixed key Id_Ordinal 1 keeps the procedure to one row.
    FilasDeclaradas().Escribir(Escritura::SegunExista, {}, ColumnasDeclaradas({{"reg_Legajo", legajo}}), {{"Id_Ordinal", 1}});
  }

  void Accion(const QString& acc) override {
    // Returning without calling the base is what holds the window open. Only "S" with no row is
    // stopped; other actions, and "S" once a row exists, go on to the base.
    if (acc == "S" && Filas() < 1) {
      Caja(QString::fromUtf8("Debe Ingresar los Datos de Registración para Continuar"), int(vbOKOnly) | vbExclamation,
           QString::fromUtf8(CMensaje::kTituloAviso), this);
      return;
    }
    VentanaUnaFila::Accion(acc);
  }

 private:
  void TituloMarco() {
    const char* t = vgl_IdTipo == 8 ? "Registración Vigente" : vgl_IdTipo == 9 ? "Registración Antecedente" : "Registración";
    // The forms:: prefix is needed: inside the class a plain SetCaption finds the window's own
    // member, which hides the free function that takes a widget.
    forms::SetCaption(Buscar("fraRegis"), QString::fromUtf8(t));
  }
};

}  // namespace

// Stands outside the unnamed namespace so other sources can call it. The text given here is the
// name by which the window is looked up and opened.
void Registrar_frmListaRegistracion() { RegistrarSeccion<frmListaRegistracion>("frmListaRegistracion"); }

}  // namespace kvx::sections::registry
