// The partidas of origin of the navigator's current parcel: partido and
// partida of each parcel it comes from, numbered per parcel, never twice the
// same pair.

#include <QLabel>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/registry/CamposRegistro.h"
#include "common/Textos.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

class frmListaAntecedentes : public VentanaSeccion {
 public:
  // Where the window's rows live: what it reads, numbers and writes, what
  // "Elim" deletes and what its node's mark reads.
  static DondeFilas LasFilas() {
    return Lista({.tabla = "Origenes",
                  .pregunta = kvx::textos::ConfirmaEliminarElItemSeleccionado,
                  .orden = "Order by ori_Pda",
                  .tipo = db::dbOpenDynaset});
  }

  frmListaAntecedentes() {
    setObjectName("frmListaAntecedentes");
    Ayuda(517);
    DeclararFilas(LasFilas());
    DeclararGrillaEnlazada("dbgAnte", {{"Partido", "ori_Pdo", 800, dbgLeft}, {"Partida", "ori_Pda", 1000, dbgLeft}});
    using T = TipoControl;
    const QString campo = TagDato("dtaAnte");
    Declarar(std::vector<DeclControl>{
        {"dtaAnte", T::Data, "Data1", 4440, 0, 1215, 345, ""},
        {"dbgAnte", T::DBGrid, "", 120, 120, 4215, 1695, TagGrilla(), "", "", "", "Partidas Origenes"},
        {"fraDatos", T::Frame, "", 120, 1800, 4215, 1215, ""},
        {"Label2", T::Label, "Partidas Origenes:", 240, 480, 975, 495, "", "fraDatos"},
        {"Label1(2)", T::Label, "Partido", 1320, 360, 915, 255, "", "fraDatos"},
        {"txtPartido", T::TelvarBox, "", 1320, 600, 915, 315, campo, "fraDatos", "ori_Pdo", "Label1(2)"},
        {"Label1(0)", T::Label, "Partida", 2280, 360, 1395, 255, "", "fraDatos"},
        {"txtPartida", T::TelvarBox, "", 2280, 600, 1395, 315, campo, "fraDatos", "ori_Pda", "Label1(0)"},
        {"picMant", T::Image, "", 4320, 120, 1335, 2880, ""},
    } + Botones({4740},
             {{Boton::Alta, "Alt", 360}, {Boton::Aceptar, "Acep", 720}, {Boton::Modificar, "Mod", 960},
             {Boton::Cancelar, "Canc", 1320}, {Boton::Baja, "Baja", 1560}, {Boton::Salir, "Salir", 2280}}));
    SetTamanioTwips(5610, 3075);
    SetCaption(QString(kvx::textos::AntecedentesDeEmpadronamiento));
    SetNombres("dtaAnte", "fraDatos");
    Buscar("dtaAnte")->hide();
    Buscar("Label2")->setStyleSheet("font-weight: bold;");
    qobject_cast<QLabel*>(Buscar("Label2"))->setWordWrap(true);
    for (const char* n : {"Label1(2)", "Label1(0)"}) {
      Buscar(n)->setStyleSheet("background: #E0E0E0; border: 1px solid gray;");
      qobject_cast<QLabel*>(Buscar(n))->setAlignment(Qt::AlignCenter);
    }
    PrepararNumeros(*this, {{"txtPartido", 2, 3, 0, 999, "###"}, {"txtPartida", 2, 6, 0, 999999, "######"}});
  }

 protected:

  void Form_Activate() override {
    VentanaSeccion::Form_Activate();
    if (QWidget* s = Buscar("cmdMant(3)"); s && s->isVisible()) s->setFocus();
  }

  void RefrescarDatos() override {
    LeerDeclaradas();
  }

  void MostrarFila() override {
    VentanaSeccion::MostrarFila();
    if (!cargandoPatron_) EstablecerModo();
  }

  // "Mod" keeps the ordinal of the row being changed.
  void Accion(const QString& acc) override {
    if (acc == "M") {
      auto rs = FilaActual();
      ordinalModificado_ = rs ? rs->Value(FilasDeclaradas().ordinal).toLongLong() : -1;
    }
    VentanaSeccion::Accion(acc);
  }

  // The accept checks the required pair only.
  std::vector<Chequeo> Chequeos() override { return {Requeridos("fraDatos")}; }

  void TrasGuardar() override {
    VentanaSeccion::TrasGuardar();
    if (Datos()) VolverAFila(*Datos(), FilasDeclaradas().ordinal, ordinal_, true);
  }

  // The pair typed must not be among the parcel's stored rows, the modified
  // row itself apart; read now, so a row deleted meanwhile does not count.
  bool Validar() override {
    const DondeFilas& f = FilasDeclaradas();
    QVariantList p = f.Clave();
    p << Entero(Buscar("txtPartido")) << Entero(Buscar("txtPartida"))
      << (vml_Modo == Alta ? qlonglong(-1) : ordinalModificado_);
    if (vgo_Utiles().ContarRegistros(*vgo_Base, f.tabla, f.Donde() + " And ori_Pdo=? And ori_Pda=? And " + f.ordinal + "<>?",
                                     p) > 0) {
      Mensaje().MostrarError("Partida Existente", Buscar("txtPartida"), 0);
      return false;
    }
    return true;
  }

  // The declared pair, under the next ordinal when adding; a modified row
  // deleted since it was shown is not written again.
  void Guardar() override {
    if (vml_Modo == Alta) {
      ordinal_ = FilasDeclaradas().Proximo();
    } else {
      ordinal_ = ordinalModificado_;
      if (!FilasDeclaradas().Existe(ordinal_)) throw db::ErrorJet(3021, QStringLiteral("La partida modificada ya no existe."));
    }
    EscribirFilaDeclarada(ordinal_);
  }

 private:
  qlonglong ordinal_ = 0;
  qlonglong ordinalModificado_ = -1;
};

void Registrar_frmListaAntecedentes() { RegistrarSeccion<frmListaAntecedentes>("frmListaAntecedentes"); }

}  // namespace kvx::sections::registry
