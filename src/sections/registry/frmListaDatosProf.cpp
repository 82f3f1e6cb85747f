// The professional's data of the open procedure: one DatosProfesional row per
// procedure, shown from any parcel. The CUIT is optional.

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/Brenlo.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "common/Textos.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

namespace {

const QString kDato = TagDato("dtaProf");

// One window over the procedure's single row. The declared entries name their columns, so showing
// and saving work from the declaration; only the CUIT needs code of its own, because an empty
// entry is stored as 0.
class frmListaDatosProf : public VentanaUnaFila {
 public:
  // Static because the constructor passes its result to the base before this class's own part
  // exists.
  static DondeFilas LasFilas() {
    return FilaDelTramite("DatosProfesional", QString::fromUtf8("Confirma Eliminar la Información del Profesional ?"));
  }

  frmListaDatosProf() : VentanaUnaFila(LasFilas()) {
    setObjectName("frmListaDatosProf");
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaProf", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraProf", T::Frame, kvx::textos::DatosDelProfesional, 120, 60, 6135, 3375, ""},
        {"lblNombre", T::Label, "Nombre y Apellido", 120, 300, 5895, 255, "", "fraProf"},
        {"txtNombre", T::TelvarBox, "", 120, 555, 5895, 315, kDato, "fraProf", "pro_Nombre", "lblNombre", "", 50},
        {"lblMatricula", T::Label, QString::fromUtf8("Nro. Matrícula"), 120, 960, 2895, 255, "", "fraProf"},
        {"txtMatricula", T::TelvarBox, "", 120, 1215, 2895, 315, kDato, "fraProf", "pro_Matricula", "lblMatricula", "", 30},
        {"lblCuit", T::Label, "CUIT", 3120, 960, 2895, 255, "", "fraProf"},
        {"txtCuit", T::Brenlo, "", 3120, 1215, 2895, 315, TagDato("dtaProf", false), "fraProf", "pro_Cuit", "lblCuit"},
        {"lblProfesion", T::Label, QString::fromUtf8("Profesión"), 120, 1620, 5895, 255, "", "fraProf"},
        {"txtProfesion", T::TelvarBox, "", 120, 1875, 5895, 315, kDato, "fraProf", "pro_Profesion", "lblProfesion", "", 30},
        {"lblDomicilio", T::Label, "Domicilio", 120, 2280, 5895, 255, "", "fraProf"},
        {"txtDomicilio", T::TelvarBox, "", 120, 2535, 5895, 315, kDato, "fraProf", "pro_Domicilio", "lblDomicilio", "", 45},
        {"picMant", T::Image, "", 6300, 0, 975, 3555, ""},
    } + Botones({6420, 555, 555, Botonera::UnaFila},
             {{Boton::Alta, "Alt", 120}, {Boton::Aceptar, "Acep", 1440}, {Boton::Cancelar, "Canc", 2040},
             {Boton::Modificar, "Mod", 720}, {Boton::Baja, "Baja", 1320}, {Boton::Salir, "Salir", 2760}}));
    // Twips, as in the declarations: picMant starts at 6300 and is 975 wide, so it ends at the
    // window's 7275, and its height of 3555 is the window's too.
    SetTamanioTwips(7275, 3555);
    SetCaption(kvx::textos::DatosDelProfesional);
    SetNombres("dtaProf", "fraProf");
    // The buttons stand at 6420, inside picMant's area, so it goes to the bottom of the stack to
    // keep from covering them.
    Buscar("picMant")->lower();
    QFont f = Buscar("fraProf")->font();
    f.setBold(true);
    Buscar("fraProf")->setFont(f);
    for (const char* l : {"lblNombre", "lblMatricula", "lblCuit", "lblProfesion", "lblDomicilio"}) Encabezado(Buscar(l));
    Ctl<TelvarBox>("txtNombre")->SetNroMax(999999);
    Ctl<TelvarBox>("txtDomicilio")->SetNroMax(999999);
    auto* cuit = Ctl<Brenlo>("txtCuit");
    cuit->SetConSeparador(false);
    // Validar shows this text, through MensajeErr(), when the field refuses the number.
    cuit->SetMensajeErr(QString(kvx::textos::CuitErroneo));
    cuit->SetNacPJ(false);
    cuit->SetExtPJ(false);
    FiltroApostrofe::En({Buscar("txtNombre"), Buscar("txtMatricula"), Buscar("txtProfesion"), Buscar("txtDomicilio")});
  }

 protected:
  void MostrarFila() override {
    VentanaSeccion::MostrarFila();
    // A stored 0 is a CUIT left empty.
    auto* cuit = Ctl<Brenlo>("txtCuit");
    // Compared as a number after the base has filled the entry. Left in place, a 0 would count as
    // an entered CUIT, and Validar would put it to EsValido() on the next save.
    if (format::NumeroDe(cuit->Digitos()) == 0) cuit->SetText(QString());
  }

  bool Validar() override {
    // An entered CUIT must be one the field accepts; an empty one is left out.
    auto* cuit = Ctl<Brenlo>("txtCuit");
    // With no digits the first test fails and EsValido() is not asked, so an empty entry passes.
    if (!cuit->Digitos().isEmpty() && !cuit->EsValido()) {
      Aviso(cuit->MensajeErr(), cuit);
      return false;
    }
    return true;
  }

  // pro_Cuit is a required number whose default is 0: an empty CUIT is 0.
  void Guardar() override {
    auto* cuit = Ctl<Brenlo>("txtCuit");
    // Only the CUIT is given by hand. An empty entry goes in as 0.0, and MostrarFila turns that 0
    // back into an empty entry. The number does not fit a 32-bit integer: eleven digits such as
    // 20000000000 are past 2147483647.
    EscribirDeclarada({{"pro_Cuit", cuit->Digitos().isEmpty() ? QVariant(0.0) : QVariant(cuit->Valor())}});
  }
};

}  // namespace

// Outside the unnamed namespace, unlike the class, so that the call in Registro.cpp links to it.
void Registrar_frmListaDatosProf() {
  RegistrarSeccion<frmListaDatosProf>("frmListaDatosProf");
}

}  // namespace kvx::sections::registry
