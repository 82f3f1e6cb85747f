// The professional's technical report on the current parcel: one
// InformeTecnico row per parcel (Id_OrdPpal), with the question whether the
// parcel is well placed for class 3 type 2. Deleting the report also deletes
// the parcel's InformeTecnicoDet rows.

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

namespace {

const QString kOpcion = TagCampo({.requerido = false, .defecto = std::nullopt});

class frmListaInformeTecnico : public VentanaUnaFila {
 public:
  // The report of a parcel is keyed by Id_OrdPpal.
  static DondeFilas LasFilas() {
    return {.tabla = "InformeTecnico",
            .ambito = Ambito::Principal,
            .dependientes = {"InformeTecnicoDet"},
            .pregunta = QString::fromUtf8("Confirma Eliminar el Informe Técnico del Profesional ?")};
  }

  frmListaInformeTecnico() : VentanaUnaFila(LasFilas()) {
    setObjectName("frmListaInformeTecnico");
    Ayuda(519);
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaParc", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraInforme", T::Frame, QString::fromUtf8("Informe Técnico del Profesional"), 120, 60, 8355, 2955, ""},
        {"fraBien", T::Frame, "", 120, 240, 8115, 420, "", "fraInforme"},
        {"Label1", T::Label, "La Parcela se encuentra bien emplazada ?:", 0, 90, 3615, 255, "", "fraBien"},
        {"OpBien(0)", T::OptionButton, "Si", 3720, 60, 735, 315, kOpcion, "fraBien"},
        {"OpBien(1)", T::OptionButton, "No", 4560, 60, 735, 315, kOpcion, "fraBien"},
        {"lblFormu", T::Label, "Texto", 120, 240, 8115, 255, "", "fraInforme"},
        {"txtObser", T::TextBoxMultilinea, "", 120, 480, 8115, 2235,
         TagDato("dtaParc"), "fraInforme", "inf_Obser", "lblFormu"},
        {"picMant", T::Image, "", 8580, 0, 930, 3120, ""},
    } + Botones({8700, 555, 555, Botonera::UnaFila},
             {{Boton::Alta, "Alt", 360}, {Boton::Aceptar, "Acep", 600}, {Boton::Modificar, "Mod", 960},
             {Boton::Cancelar, "Canc", 1200}, {Boton::Baja, "Baja", 1560}, {Boton::Salir, "Salir", 2400}}));
    SetTamanioTwips(9510, 3120);
    SetCaption(QString::fromUtf8("Datos del Informe Técnico"));
    SetNombres("dtaParc", "fraInforme");
    Buscar("picMant")->lower();
    QFont f = Buscar("fraInforme")->font();
    f.setBold(true);
    Buscar("fraInforme")->setFont(f);
    Buscar("Label1")->setFont(f);
    Buscar("fraBien")->setStyleSheet("QGroupBox { border: 0; }");
    Encabezado(Buscar("lblFormu"));
    Si()->setAccessibleName("La Parcela se encuentra bien emplazada: Si");
    No()->setAccessibleName("La Parcela se encuentra bien emplazada: No");
    No()->setChecked(true);
    LimitarLargo(Buscar("txtObser"), 4000);
    FiltroApostrofe::En({Buscar("txtObser")});
    // "Si" chosen by a click, the keys or a screen reader's toggle action
    // (which emits no click) proposes the statement.
    connect(Si(), &QRadioButton::toggled, this, [this](bool on) {
      if (on)
        Ctl<QPlainTextEdit>("txtObser")->setPlainText(
            QString::fromUtf8("Doy fé que la parcela se encuentra bien emplazada."));
    });
  }

 protected:
  void Form_Activate() override {
    VentanaUnaFila::Form_Activate();
    // The question is asked only in class 3 type 2, above a shorter text.
    const bool pregunta = vgl_IdTipo == 3 && vgl_IdSubtra == 2;
    QWidget* l = Buscar("lblFormu");
    QWidget* t = Buscar("txtObser");
    l->move(l->x(), Px(pregunta ? 720 : 240));
    t->setGeometry(t->x(), Px(pregunta ? 960 : 480), t->width(), Px(pregunta ? 1875 : 2235));
    Buscar("fraBien")->setVisible(pregunta);
  }

  void Leida() override {
    if (auto rs = FilaActual()) {
      const QVariant v = rs->Value("inf_BienEmpl");
      // Showing the stored answer keeps the stored text.
      const QSignalBlocker quieto(Si());
      (!v.isNull() && v.toBool() ? Si() : No())->setChecked(true);
    }
  }

  // The answer to the question beside the declared text.
  void Guardar() override { EscribirDeclarada({{"inf_BienEmpl", Si()->isChecked()}}); }

 private:
  QRadioButton* Si() const { return Ctl<QRadioButton>("OpBien", 0); }
  QRadioButton* No() const { return Ctl<QRadioButton>("OpBien", 1); }
};

}  // namespace

void Registrar_frmListaInformeTecnico() {
  RegistrarSeccion<frmListaInformeTecnico>("frmListaInformeTecnico");
}

}  // namespace kvx::sections::registry
