// The professional's technical report on the current parcel: one
// InformeTecnico row per parcel (Id_OrdPpal), with the question whether the
// parcel is well placed for class 3 type 2. Deleting the report also deletes
// the parcel's InformeTecnicoDet rows.

#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

namespace {

const char* const kDonde = "Cuit=? And Id_Tramite=? And Id_OrdPpal=?";
const QString kOpcion = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO";

class frmListaInformeTecnico : public VentanaSeccion {
 public:
  frmListaInformeTecnico() {
    setObjectName("frmListaInformeTecnico");
    using T = TipoControl;
    Declarar({
        {"dtaParc", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraInforme", T::Frame, QString::fromUtf8("Informe Técnico del Profesional"), 120, 60, 8355, 2955, ""},
        {"fraBien", T::Frame, "", 120, 240, 8115, 420, "", "fraInforme"},
        {"Label1", T::Label, "La Parcela se encuentra bien emplazada ?:", 0, 90, 3615, 255, "", "fraBien"},
        {"OpBien(0)", T::OptionButton, "Si", 3720, 60, 735, 315, kOpcion, "fraBien"},
        {"OpBien(1)", T::OptionButton, "No", 4560, 60, 735, 315, kOpcion, "fraBien"},
        {"lblFormu", T::Label, "Texto", 120, 240, 8115, 255, "", "fraInforme"},
        {"txtObser", T::TextBoxMultilinea, "", 120, 480, 8115, 2235,
         "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaParc;", "fraInforme", "inf_Obser", "lblFormu"},
        {"picMant", T::Image, "", 8580, 0, 930, 3120, ""},
        {"cmdMant(0)", T::CommandButton, "Alt", 8700, 360, 555, 555, ";ACC=A;ENABLED=%4%5%;VISIBLE=%4%5%;DEF=;"},
        {"cmdMant(4)", T::CommandButton, "Acep", 8700, 600, 555, 555, ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;"},
        {"cmdMant(1)", T::CommandButton, "Mod", 8700, 960, 555, 555, ";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;"},
        {"cmdMant(5)", T::CommandButton, "Canc", 8700, 1200, 555, 555, ";ACC=C;ENABLED=%2%3%1;VISIBLE=%2%3%;"},
        {"cmdMant(2)", T::CommandButton, "Baja", 8700, 1560, 555, 555, ";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;"},
        {"cmdMant(3)", T::CommandButton, "Salir", 8700, 2400, 555, 555, ";ACC=S;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;"},
    });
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
    connect(Si(), &QRadioButton::clicked, this, [this] {
      if (Si()->isChecked())
        Ctl<QPlainTextEdit>("txtObser")->setPlainText(
            QString::fromUtf8("Doy fé que la parcela se encuentra bien emplazada."));
    });
  }

 protected:
  void Form_Load() override {
    VentanaSeccion::Form_Load();
    SetCaption(QString::fromUtf8("Trámites - ") + vgs_Titulo);
  }

  void Form_Activate() override {
    HelpContextID = 519;
    SetCaption(QString::fromUtf8("Trámites - ") + vgs_Titulo);
    VentanaSeccion::Form_Activate();
    // The question is asked only in class 3 type 2, above a shorter text.
    const bool pregunta = vgl_IdTipo == 3 && vgl_IdSubtra == 2;
    QWidget* l = Buscar("lblFormu");
    QWidget* t = Buscar("txtObser");
    l->move(l->x(), Px(pregunta ? 720 : 240));
    t->setGeometry(t->x(), Px(pregunta ? 960 : 480), t->width(), Px(pregunta ? 1875 : 2235));
    Buscar("fraBien")->setVisible(pregunta);
  }

  void RefrescarDatos() override {
    try {
      AbrirDatos(*vgo_Base, QString("Select * From InformeTecnico Where ") + kDonde, db::dbOpenDefault, Clave());
    } catch (const db::ErrorJet& e) {
      Mensaje().MostrarError(TextoError(e), nullptr, 0);
      return;
    }
    auto rs = Datos()->Recordset();
    if (Filas() > 0 && rs && !rs->EOF_()) {
      const QVariant v = rs->Value("inf_BienEmpl");
      (!v.isNull() && v.toBool() ? Si() : No())->setChecked(true);
    }
    OfrecerAlta("cmdMant(0)", Filas() > 0);
  }

  void Guardar() override {
    const QString texto = Ctl<QPlainTextEdit>("txtObser")->toPlainText();
    const bool bien = Si()->isChecked();
    if (vgo_Utiles().ExisteRegistro(*vgo_Base, "InformeTecnico", kDonde, Clave()))
      vgo_Base->Ejecutar(QString("Update InformeTecnico Set inf_Obser=?, inf_BienEmpl=? Where ") + kDonde,
                         QVariantList{texto, bien} + Clave());
    else
      vgo_Base->Ejecutar("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser, inf_BienEmpl) "
                         "Values (?, ?, ?, ?, ?)",
                         Clave() + QVariantList{texto, bien});
  }

  void Eliminar() override {
    EliminarConPregunta(QString::fromUtf8("Confirma Eliminar el Informe Técnico del Profesional ?"), [] {
      vgo_Base->Ejecutar("Delete * From InformeTecnico Where Cuit = ? And Id_Tramite = ? And Id_OrdPpal=?", Clave());
      vgo_Base->Ejecutar("Delete * From InformeTecnicoDet Where Cuit = ? And Id_Tramite = ? And Id_OrdPpal=?", Clave());
    });
  }

 private:
  static QVariantList Clave() { return ClaveParcela(); }
  QRadioButton* Si() const { return Ctl<QRadioButton>("OpBien", 0); }
  QRadioButton* No() const { return Ctl<QRadioButton>("OpBien", 1); }
};

}  // namespace

void Registrar_frmListaInformeTecnico() { RegistrarSeccion<frmListaInformeTecnico>("frmListaInformeTecnico"); }

}  // namespace kvx::sections::registry
