// Form 911, first step: how many areas the parcel's land is divided into for
// the rubros 2, 4, 5 and 6. Lowering the number deletes what the later steps
// stored for the areas above it; Elim deletes the whole form.

#include <QPlainTextEdit>
#include <QTextOption>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Cadena.h"
#include "sections/SeccionExtras.h"
#include "sections/forms911/Rurales.h"
#include "sections/forms911/Tierra911.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Cadena;
using sections::Caja;
using sections::Salida;

frmListaDefAreas::frmListaDefAreas() {
  setObjectName("frmListaDefAreas");
  using T = TipoControl;
  Declarar({
      {"fraArea", T::Frame, QString::fromUtf8("Definición de Areas"), 60, 60, 4275, 2760, ""},
      {"Text1", T::TextBoxMultilinea,
       QString::fromUtf8("Indique el número Total de áreas para los Rubros 2,4,5 y 6:\n"), 120, 300, 4035, 840, "",
       "fraArea"},
      {"Label5", T::Label, QString::fromUtf8("Número total de Areas:"), 120, 1500, 2400, 255, "", "fraArea"},
      {"txtAreas", T::TelvarBox, "", 2640, 1440, 600, 315, TagCampo({}), "fraArea",
       "", "Label5"},
      {"picMant", T::Image, "", 4400, 0, 1180, 2940, ""},
  });
  // The chain's column with Elim beside Mod (no Alt: the first accept adds the row).
  auto botones = sections::BotonesPaso({4710, 120, 120, 720, 4500, 1380, -1, 2130});
  botones.insert(botones.begin() + 1,
                 Botones({4710, 555, 555, Botonera::Paso}, {{Boton::Baja, "Elim", 720, "Eliminar", 0}}).front());
  Declarar(botones);
  SetTamanioTwips(5580, 2940);
  SetCaption("Datos de Areas");
  auto* texto = Ctl<QPlainTextEdit>("Text1");
  texto->setReadOnly(true);
  texto->setEnabled(false);
  texto->setStyleSheet("background-color: #ffffe1;");
  texto->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  TituloEnNegrita(Buscar("fraArea"));
  auto* t = Ctl<TelvarBox>("txtAreas");
  t->SetTipoDatos(2);
  t->SetMaxLength(2);
  t->SetNroMin(1);
  t->SetNroMax(99);
  t->SetMascara("##");
  Buscar("cmdSiguiente")->setToolTip("Siguiente");
  Buscar("cmdAnterior")->setToolTip("Anterior");
  ConTituloTramite();
  ConectarPaso();
  // The dated row's number of areas, and the land rows built from it.
  DeclararFilas({.tabla = "Areas",
                 .dependientes = {Tierras911().tabla},
                 .pregunta = QString::fromUtf8(
                     "Confirma Eliminar la Información de Areas y Todos los Datos Cargados Relacionados?"),
                 .sinIcono = true,
                 .columnas = ColumnasDatada(),
                 .clave = ClaveDatada});
}

bool frmListaDefAreas::HayArea() const {
  const DondeFilas& f = FilasDeclaradas();
  return Utiles().ExisteRegistro(*vgo_Base, f.tabla, f.Donde(), f.Clave());
}

void frmListaDefAreas::Preparar() {
  // Form 911 has no dated rows window: a subtitle left by another form's
  // chain would put that form's date in the captions of these steps.
  vgo_Fila.subtitulo.clear();
}

void frmListaDefAreas::RefrescarDatos() {
  // The dated row's number of areas, "0" for a parcel without one.
  Proteger([this] {
    hayFila_ = HayArea();
    vml_TotalAreas = TotalAreas911();
  });
  forms::SetCaption(Buscar("txtAreas"), QString::number(vml_TotalAreas));
}

void frmListaDefAreas::Releer() {
  hayFila_ = HayArea();
  if (hayFila_) MostrarFila();
  else Utiles().LimpiarControles(this, "fraArea", false);
}

void frmListaDefAreas::MostrarFila() {
  forms::SetCaption(Buscar("txtAreas"), hayFila_ ? QString::number(TotalAreas911()) : QString());
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

// A text that is not a number is refused with the notice that names the
// entry; blank is 0.
long frmListaDefAreas::Tecleadas() const { return long(Entero(Buscar("txtAreas"))); }

std::vector<VentanaSeccion::Chequeo> frmListaDefAreas::Chequeos() {
  return {[this] { return Tecleadas() != 0; }};  // blank or 0: it stays editing, with no message
}

void frmListaDefAreas::Guardar() {
  const long n = Tecleadas();
  // The number and the deletes it implies go together: a failing delete
  // leaves the stored number and the areas above it as they were.
  const DondeFilas& f = FilasDeclaradas();
  EscribirFila(hayFila_ ? Escritura::Actualizar : Escritura::Insertar, f.tabla, f.Columnas(), f.Clave(),
               {{"are_Total", qlonglong(n)}});
  if (!hayFila_) return;
  // A smaller number of areas takes the data of the areas above it.
  const DondeFilas valores = Valores911();
  for (const QString& t : QStringList{valores.tabla} + valores.dependientes) {
    // A range of areas, which no key selects: by hand.
    vgo_Base->Ejecutar("Delete From " + t + " Where " + valores.Donde() + " And frm_Area > ?",
                       valores.Clave() << qlonglong(n));
  }
  BorrarTierrasSobre(n);
}

void frmListaDefAreas::TrasGuardar() {
  hayFila_ = true;
  vml_TotalAreas = Tecleadas();
  vgb_Cancelo = false;
  // Browsing without reading again: the number stays shown as typed.
  vml_Modo = Consulta;
  EstablecerModo();
}

void frmListaDefAreas::Eliminar() {
  if (Caja(FilasDeclaradas().pregunta, vbYesNo) == vbYes) {
    EnTransaccion([this] {
      // The areas go with every datum loaded for them, of this form only, and the form is left not loaded.
      BorrarDeclarado(QVariant());
      BorrarFilas(Valores911());
      // Formularios names the parcel Id_Ordinal.
      EscribirFila(Escritura::Actualizar, "Formularios", {"Cuit", "Id_Tramite", "frm_Formu", "Id_Ordinal"},
                   {vgd_Cuit, qlonglong(vgl_IdTramite), vgs_Formu, qlonglong(vgl_OrdParcela)},
                   {{"frm_Estado", QString("No_Cargada")}});
    });
  }
  Releer();
  vml_TotalAreas = hayFila_ ? TotalAreas911() : 0;
  EstablecerModo();
}

void frmListaDefAreas::Siguiente() {
  if (Tecleadas() == 0) {
    Caja("Ingrese un Número Total de Areas", vbExclamation);
    return;
  }
  Cadena::Seguir<frmCaracteristicas911>(*this, Salida::Descargar);
}

void frmListaDefAreas::Anterior() { Cadena::Terminar(*this); }

void Registrar_frmListaDefAreas() {
  RegistrarPasoCadena<frmListaDefAreas>("frmListaDefAreas");
  sections::RegistrarFormulario("911", sections::AbridorDeCadena<frmListaDefAreas>());
}

}  // namespace kvx::sections::forms911
