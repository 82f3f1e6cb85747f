// The parcel's declaration forms: the user picks one and its chain starts.

#include <QAbstractButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/accessions/Ventanas.h"
#include "common/Textos.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

// The current parcel's forms (kFormulariosDeLaParcela). A loaded form fills
// the node: of the parcel under law 10.472, of any parcel otherwise.
DondeFilas frmListaAccesiones::LasFilas() {
  return {.tabla = "Formularios",
          .ambito = Ambito::Tramite,
          .condicion = kFormulariosDeLaParcela,
          .orden = "Order By frm_Formu",
          .clave = ClaveParcela,
          .ambitoMarca = Ambito::SegunLey,
          .condicionMarca = "frm_Estado='Cargada'"};
}

frmListaAccesiones::frmListaAccesiones() {
  setObjectName("frmListaAccesiones");
  Ayuda(509);
  // The window reads the forms and opens their chains; it deletes none.
  DeclararTambien(LasFilas());
  using T = TipoControl;
  Declarar({
      {"dtaForm", T::Data, "", 0, 0, 1215, 345, ""},
      {"lblFormularios", T::Label, "Formularios de la parcela", 120, 60, 4500, 255, ""},
      {"fgDDJJ", T::DBGrid, "", 120, 330, 4500, 3300, "", "", "", "lblFormularios"},
      {"picMant", T::Image, "", 4800, 0, 1230, 3800, ""},
      {"cmdSiguiente", T::CommandButton, "Siguiente", 4920, 2160, 975, 675, TagPaso(">")},
      {"cmdAnterior", T::CommandButton, "Anterior", 4920, 2940, 975, 675, TagPaso("<")},
  });
  SetTamanioTwips(6030, 3800);
  SetCaption(QStringLiteral("Datos de Accesiones"));
  SetNombres("dtaForm", "");
  ConTituloTramite();
  DeclararGrilla("fgDDJJ", {{"Formulario", "frm_Formu", 2000}, {"Estado", "frm_Estado", 2000}});
  Buscar("dtaForm")->hide();
  auto* g = Ctl<GrillaDatos>("fgDDJJ");
  g->SetDataSource(Ctl<ControlDatos>("dtaForm"));
  connect(g, &GrillaDatos::DblClick, this, [this] { AbrirFormulario(); });
  connect(Ctl<QAbstractButton>("cmdSiguiente"), &QAbstractButton::clicked, this, [this] {
    if (Ctl<ControlDatos>("dtaForm")->RecordCount() > 0) AbrirFormulario();
  });
  connect(Ctl<QAbstractButton>("cmdAnterior"), &QAbstractButton::clicked, this, [this] { Unload(); });
}

void frmListaAccesiones::Preparar() { vgs_Formu.clear(); }

// The parcel's forms, back on the one the last chain ran on.
void frmListaAccesiones::RefrescarDatos() {
  Proteger([this] {
    const DondeFilas f = LasFilas();
    auto* d = Datos();
    d->Abrir(*vgo_Base, "Select frm_Formu, frm_Estado From " + f.tabla + " Where " + f.Donde() + " " + f.orden, f.tipo,
             f.Clave());
    if (!vgs_Formu.isEmpty() && !VolverAFila(*d, "frm_Formu", vgs_Formu)) d->MoveFirst();
  });
}

void frmListaAccesiones::AbrirFormulario() {
  // An empty grid has no current cell: nothing to route.
  if (!HayFilaActual()) return;
  auto rs = Datos()->Recordset();
  const QString codigo = rs->Value("frm_Formu").toString().trimmed();
  if (codigo.isEmpty()) return;
  vgs_Formu = codigo;
  Proteger([&] {
    if (CodigosPropios().contains(codigo)) {
      if (codigo == "911") {
        vgo_Fila.ordinal = 1;
        vgb_Cancelo = false;
      }
      if (AbridorFormulario abrir = AbridorDe(codigo)) abrir();
      else vgo_Mensaje().MostrarMensaje(QString(kvx::textos::FuncionNoImplementadaAun), nullptr, 0);
    } else {
      Cadena::Recorrer<frmDDJJ>();
    }
  });
  // Back from the chain: the list shows the form's new state, on its row.
  if (isVisible()) Form_Activate();
}

void Registrar_frmListaAccesiones() { RegistrarSeccion<frmListaAccesiones>("frmListaAccesiones"); }

}  // namespace kvx::sections::accessions
