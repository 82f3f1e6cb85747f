// The public services that reach the current parcel: paving, lighting,
// electricity, water, sewer and gas, one Infraestructura row per parcel. The
// six boxes carry no tag: the window enables them while a change is open.

#include <QCheckBox>

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/Seccion.h"
#include "sections/measurements/Medidas.h"

namespace kvx::sections::measurements {

namespace {

using namespace kvx::forms;

struct Servicio {
  const char* caja;
  const char* caption;
  const char* campo;
  int top;
};
const Servicio kServicios[] = {{"chkPavimento", "Pavimento", "inf_Pavim", 240},
                               {"chkAlumbrado", "Alumbrado", "inf_Alumb", 630},
                               {"chkEnergia", "Energía eléctrica", "inf_Electr", 960},
                               {"chkAgua", "Agua corriente", "inf_Agua", 1350},
                               {"chkCloacas", "Cloacas", "inf_Cloaca", 1680},
                               {"chkGas", "Gas", "inf_Gas", 2070}};

class frmListaInfraestructura : public VentanaSeccion {
 public:
  // One row per parcel; the node is filled by the services of any parcel of
  // the procedure.
  static DondeFilas LasFilas() {
    return {.tabla = "Infraestructura",
            .pregunta = QString::fromUtf8("Confirma Eliminar la Información de Infraestructura ?"),
            .sinIcono = true,
            .tipo = db::dbOpenDynaset,
            .ambitoMarca = Ambito::Tramite};
  }

  frmListaInfraestructura() {
    setObjectName("frmListaInfraestructura");
    ConTituloTramite();
    DeclararFilas(LasFilas());
    using T = TipoControl;
    std::vector<DeclControl> tabla{
        {"dtaInfra", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraInfra", T::Frame, "Infraestructura", 60, 0, 3240, 2535, ""},
    };
    for (const Servicio& s : kServicios) {
      DeclControl c{s.caja, T::CheckBox, QString::fromUtf8(s.caption), 240, s.top, 2760, 315, "", "fraInfra", s.campo};
      tabla.push_back(c);
    }
    tabla.push_back({"picMant", T::Image, "", 3360, 0, 885, 2595, ""});
    Declarar(tabla + Botones({3420, 555, 555, Botonera::UnaFila}, {{Boton::Alta, "Alt", 120, "Agregar"},
                                                                   {Boton::Aceptar, "Acep", 480, "Aceptar"},
                                                                   {Boton::Modificar, "Mod", 720, "Modificar"},
                                                                   {Boton::Cancelar, "Canc", 1080, "Cancelar"},
                                                                   {Boton::Baja, "Baja", 1320, "Eliminar"},
                                                                   {Boton::Salir, "Salir", 1920, "Cancelar"}}));
    SetTamanioTwips(4245, 2595);
    SetNombres("dtaInfra", "fraInfra");
    // Grey boxes with their caption to the left. While browsing the boxes are
    // disabled, and the disabled text colour would vanish on the grey: the
    // captions stay dark enough to read which services are ticked.
    for (const Servicio& s : kServicios) {
      Buscar(s.caja)->setStyleSheet("QCheckBox { background: #c0c0c0; } QCheckBox:disabled { color: #505050; }");
      Buscar(s.caja)->setLayoutDirection(Qt::RightToLeft);
    }
    Habilitar(false);
  }

 protected:

  QCheckBox* Casilla(const Servicio& s) const { return Ctl<QCheckBox>(s.caja); }
  void Habilitar(bool si) {
    Buscar("fraInfra")->setEnabled(si);
    for (const Servicio& s : kServicios) Casilla(s)->setEnabled(si);
  }

  void RefrescarDatos() override { LeerDeclaradas(); }

  void MostrarFila() override {
    if (cargandoPatron_) return;
    Buscar("fraInfra")->setVisible(true);
    ControlDatos* d = Datos();
    const bool hay = d && d->HayFilaActual();
    for (const Servicio& s : kServicios)
      Casilla(s)->setChecked(hay && d->Recordset()->Value(QString::fromLatin1(s.campo)).toBool());
  }

  // No required fields: one ticked service is what the accept asks.
  std::vector<Chequeo> Chequeos() override {
    return {[this] {
      for (const Servicio& s : kServicios)
        if (Casilla(s)->isChecked()) return true;
      Aviso(QString::fromUtf8("Debe Seleccionar al Menos una Opción de Infraestructura"));
      return false;
    }};
  }

  void Guardar() override {
    Columnas valores;
    for (const Servicio& s : kServicios) valores.push_back({QString::fromLatin1(s.campo), Casilla(s)->isChecked()});
    FilasDeclaradas().Escribir(Escritura::SegunExista, {}, valores);
  }

  // The services can be ticked only while adding or editing.
  void EstablecerModo() override {
    VentanaSeccion::EstablecerModo();
    Habilitar(Editando());
  }

  // Adding keeps what is shown (the boxes carry no tag, so the pattern's
  // clearing leaves them); the ticking starts at the first service (the
  // pressed button is hidden now).
  void Accion(const QString& acc) override {
    VentanaSeccion::Accion(acc);
    if (acc == "A" || acc == "M") Casilla(kServicios[0])->setFocus();
  }

  // Whatever the answer, the row is read again.
  void Eliminar() override {
    if (!EliminarDeclarado()) Consultar();
  }
};

}  // namespace

void Registrar_frmListaInfraestructura() { RegistrarSeccion<frmListaInfraestructura>("frmListaInfraestructura"); }

}  // namespace kvx::sections::measurements
