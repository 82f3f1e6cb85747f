// The discrepancy of the survey with the cadastral antecedent: three reasons
// and a justifying text, kept on the parcel's "C" row of Superficie beside the
// surveyed surface (the row is created without a surface when missing).

#include <QCheckBox>
#include <QPlainTextEdit>

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/Seccion.h"
#include "sections/measurements/Medidas.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

namespace {

using namespace kvx::forms;

const QString kDisenio = TagCampo({});
const QString kConFila = TagCampo({.requerido = false});
class frmListaDiscrepancia : public VentanaSeccion {
 public:
  // The reasons live on the parcel's "C" surface; the node is filled by a
  // surface of the procedure marked as a discrepancy.
  static DondeFilas LasFilas() {
    DondeFilas f = SuperficieDe('C');
    f.tipo = db::dbOpenDynaset;
    f.ambitoMarca = Ambito::Tramite;
    f.condicionMarca = QStringLiteral("sup_Discrepa=True");
    return f;
  }

  frmListaDiscrepancia() {
    setObjectName("frmListaDiscrepancia");
    DeclararFilas(LasFilas());
    Ayuda(514);
    ConTituloTramite();
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaLadosC", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraBorde", T::Frame, "", 60, 0, 8400, 4170, ""},
        {"fraCatastral", T::Frame, "Discrepancia con Antecedente Catastral.", 120, 60, 8160, 3990, "|", "fraBorde"},
        {"chkDiscrep1(0)", T::CheckBox, "Linderos de la Plancheta Desactualizada.", 240, 300, 7700, 315, kDisenio,
         "fraCatastral", "sup_Discrep1"},
        {"chkDiscrep1(1)", T::CheckBox, "La Representación de la Dirección Norte de la Plancheta es Erronea.", 240, 660,
         7700, 315, kDisenio, "fraCatastral", "sup_Discrep2"},
        {"chkDiscrep1(2)", T::CheckBox, "Otros.", 240, 1020, 7700, 315, kDisenio, "fraCatastral", "sup_Discrep3"},
        {"lblDiscrepa", T::Label, "Texto Justificando la Discrepancia", 240, 1400, 7700, 255, "", "fraCatastral"},
        {"txtDiscrepa", T::TextBoxMultilinea, "", 240, 1680, 7700, 2160,
         TagCampo({.habilitado = kModosTodos, .requerido = false}), "fraCatastral", "sup_TextoDis", "lblDiscrepa"},
        {"picMant", T::Image, "", 8520, 0, 1335, 4230, ""},
    } + SalirEnTodoModo(Botones({8910}, {{Boton::Alta, "Alt", 120, "Agregar"},
                                         {Boton::Aceptar, "Acep", 720, "Aceptar", 3},
                                         {Boton::Modificar, "Mod", 1320, "Modificar"},
                                         {Boton::Cancelar, "Canc", 1920, "Cancelar", 4},
                                         {Boton::Baja, "Baja", 2520, "Eliminar"},
                                         {Boton::Salir, "Salir", 3540, "Cancelar", 5}})));
    SetTamanioTwips(9885, 4230);
    SetNombres("dtaLadosC", "fraCatastral");
  }

 protected:

  QCheckBox* Motivo(int i) const { return Ctl<QCheckBox>("chkDiscrep1", i); }
  QPlainTextEdit* Texto() const { return Ctl<QPlainTextEdit>("txtDiscrepa"); }

  // "Alt" while no reason is stored, "Mod" and "Baja" once one is.
  void RefrescarDatos() override {
    LeerDeclaradas();
    auto rs = Datos()->Recordset();
    const bool hayFila = Filas() > 0;
    bool motivos[3] = {false, false, false};
    QString texto;
    if (hayFila) {
      rs->MoveFirst();
      for (int i = 0; i < 3; ++i) motivos[i] = rs->Value("sup_Discrep" + QString::number(i + 1)).toBool();
      texto = rs->Value("sup_TextoDis").toString();
      SetTag(Texto(), kConFila);
      for (int i = 0; i < 3; ++i) SetTag(Motivo(i), kConFila);
    }
    const bool conMotivo = motivos[0] || motivos[1] || motivos[2];
    SetTag(Buscar("cmdMant(0)"), TagEnModos(Boton::Alta, kNavegando, conMotivo ? "" : kNavegando));
    SetTag(Buscar("cmdMant(1)"), TagEnModos(Boton::Modificar, kNavegando, conMotivo ? kNavegando : ""));
    SetTag(Buscar("cmdMant(2)"), TagEnModos(Boton::Baja, kNavegando, conMotivo ? kNavegando : ""));
    for (int i = 0; i < 3; ++i) Motivo(i)->setChecked(conMotivo && motivos[i]);
    Texto()->setPlainText(hayFila ? texto : QString());
  }

  // The values are set by RefrescarDatos; a row without text reads as none.
  void MostrarFila() override {
    if (cargandoPatron_) return;
    auto rs = Datos() ? Datos()->Recordset() : nullptr;
    if ((!rs || !HayFilaActual() || rs->Value("sup_TextoDis").isNull()) && vml_Modo != Alta &&
        vml_Modo != Modificacion)
      vml_Modo = Consulta;
  }

  bool GuardarDatos() override {
    return !MensuraQueSeGuarda() || VentanaSeccion::GuardarDatos();
  }

  // A new row has no surface yet (not the column's 0); a stored one keeps its own.
  void Guardar() override {
    FilasDeclaradas().Escribir(Escritura::SegunExista, {},
                 {{"sup_Discrepa", true},
                  {"sup_Discrep1", Motivo(0)->isChecked()},
                  {"sup_Discrep2", Motivo(1)->isChecked()},
                  {"sup_Discrep3", Motivo(2)->isChecked()},
                  {"sup_TextoDis", Texto()->toPlainText()}},
                 {{"sup_DomCat", QStringLiteral("C")}, {"sup_Metros", QVariant()}});
  }

  // The four flags and the text go; the row and its surface stay.
  void Eliminar() override {
    // The question has no icon.
    if (Caja(kvx::textos::ConfirmaEliminarLosDatosCargados, vbYesNo) != vbYes) return;
    const bool ok = EnTransaccion([this] {
      FilasDeclaradas().Escribir(Escritura::Actualizar, {},
                   {{"sup_Discrepa", false},
                    {"sup_Discrep1", false},
                    {"sup_Discrep2", false},
                    {"sup_Discrep3", false},
                    {"sup_TextoDis", QVariant()}});
    });
    Leer();
    EstablecerModo();
    if (ok) {
      vgl_Partido = 0;
      vgl_Partida = 0;
    }
  }

  // A motive and the text that justifies it, after the catastral frame.
  std::vector<Chequeo> Chequeos() override {
    return {Requeridos("fraCatastral"),
            [this] {
              if (Motivo(0)->isChecked() || Motivo(1)->isChecked() || Motivo(2)->isChecked()) return true;
              Aviso("Debe Marcar un Motivo de Discrepancia");
              Motivo(0)->setFocus();
              return false;
            },
            [this] {
              if (!Texto()->toPlainText().trimmed().isEmpty()) return true;
              Aviso(QString::fromUtf8("Debe Cargar un Texto Justificando la Discrepancia Señalada"));
              Texto()->setFocus();
              return false;
            }};
  }

  // Adding keeps the text shown; the typing starts at the first reason (the
  // pressed button is hidden now).
  void Accion(const QString& acc) override {
    const QString texto = Texto()->toPlainText();
    VentanaSeccion::Accion(acc);
    if (acc == "A") Texto()->setPlainText(texto);
    if (acc == "A" || acc == "M") Motivo(0)->setFocus();
  }

  // The row is read again (its values are set by the read), then the mode.
  void Cancelar() override {
    Consultar();
  }
};

}  // namespace

void Registrar_frmListaDiscrepancia() { RegistrarSeccion<frmListaDiscrepancia>("frmListaDiscrepancia"); }

}  // namespace kvx::sections::measurements
