// Form 911, first step: how many areas the parcel's land is divided into for
// the rubros 2, 4, 5 and 6. Lowering the number deletes what the later steps
// stored for the areas above it; Elim deletes the whole form.

#include <QPlainTextEdit>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Cadena.h"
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
      {"txtAreas", T::TelvarBox, "", 2640, 1440, 600, 315, "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=", "fraArea",
       "", "Label5"},
      {"picMant", T::Image, "", 4400, 0, 1180, 2940, ""},
      {"cmdMant(1)", T::CommandButton, "Mod", 4710, 120, 555, 555, ";ACC=M;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;", "",
       "", "", "Modificar"},
      {"cmdMant(0)", T::CommandButton, "Elim", 4710, 720, 555, 555, ";ACC=E;ENABLED=%2%1%0%;VISIBLE=%0%2%;", "", "", "",
       "Eliminar"},
      {"cmdMant(4)", T::CommandButton, "Acep", 4710, 120, 555, 555, ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "", "", "",
       "Aceptar"},
      {"cmdMant(5)", T::CommandButton, "Canc", 4710, 720, 555, 555, ";ACC=C;ENABLED=%2%3%1%;VISIBLE=%2%3%;", "", "", "",
       "Cancelar"},
      {"cmdSiguiente", T::CommandButton, "Siguiente", 4500, 1380, 975, 675, ";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "", "", "",
       "Siguiente"},
      {"cmdAnterior", T::CommandButton, "Anterior", 4500, 2130, 975, 675, ";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "",
       "", "", "Anterior"},
  });
  SetTamanioTwips(5580, 2940);
  SetCaption("Datos de Areas");
  auto* texto = Ctl<QPlainTextEdit>("Text1");
  texto->setReadOnly(true);
  texto->setEnabled(false);
  texto->setStyleSheet("background-color: #ffffe1;");
  auto* t = Ctl<TelvarBox>("txtAreas");
  t->SetTipoDatos(2);
  t->SetMaxLength(2);
  t->SetNroMin(1);
  t->SetNroMax(99);
  t->SetMascara("##");
  ConTituloTramite();
  ConectarPaso();
}

void frmListaDefAreas::Preparar() {
  // Form 911 has no dated rows window: a subtitle left by another form's
  // chain would put that form's date in the captions of these steps.
  vgs_Subtitulo.clear();
}

void frmListaDefAreas::RefrescarDatos() {
  // The dated row's number of areas, "0" for a parcel without one.
  Proteger([this] {
    hayFila_ = Utiles().ExisteRegistro(*vgo_Base, "Areas", kWhere911, Clave911());
    vml_TotalAreas = TotalAreas911();
  });
  forms::SetCaption(Buscar("txtAreas"), QString::number(vml_TotalAreas));
}

void frmListaDefAreas::EstablecerModo() {
  if (vml_Modo == Consulta || vml_Modo == ConsultaVacia) vml_Modo = hayFila_ ? Consulta : ConsultaVacia;
  else if (vml_Modo == ConsultaEditable || vml_Modo == ConsultaEditableVacia)
    vml_Modo = hayFila_ ? ConsultaEditable : ConsultaEditableVacia;
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

void frmListaDefAreas::Releer() {
  hayFila_ = Utiles().ExisteRegistro(*vgo_Base, "Areas", kWhere911, Clave911());
  if (hayFila_) MostrarFila();
  else Utiles().LimpiarControles(this, "fraArea", false);
}

void frmListaDefAreas::MostrarFila() {
  forms::SetCaption(Buscar("txtAreas"), hayFila_ ? QString::number(TotalAreas911()) : QString());
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

long frmListaDefAreas::Tecleadas() const {
  return long(std::llround(format::LeerNumero(forms::Caption(Buscar("txtAreas")).trimmed()).value_or(0)));
}

std::vector<VentanaSeccion::Chequeo> frmListaDefAreas::Chequeos() {
  return {[this] {
    const QString texto = forms::Caption(Buscar("txtAreas")).trimmed();
    const auto n = format::LeerNumero(texto);
    return !texto.isEmpty() && n && *n != 0;  // else it stays editing, with no message
  }};
}

void frmListaDefAreas::Guardar() {
  const long n = Tecleadas();
  // The number and the deletes it implies go together: a failing delete
  // leaves the stored number and the areas above it as they were.
  if (!hayFila_) {
    vgo_Base->Ejecutar("Insert Into Areas (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, are_Total) Values (?, ?, ?, ?, ?)",
                       Clave911() + QVariantList{qlonglong(n)});
    return;
  }
  vgo_Base->Ejecutar("Update Areas Set are_Total=? Where " + QString(kWhere911), QVariantList{qlonglong(n)} + Clave911());
  const QVariantList arriba = Clave911Formu() + QVariantList{qlonglong(n)};
  vgo_Base->Ejecutar("Delete From FormuValores Where " + QString(kWhere911) + " And frm_Formu=? And frm_Area > ?", arriba);
  vgo_Base->Ejecutar("Delete From FormuCarac Where " + QString(kWhere911) + " And frm_Formu=? And frm_Area > ?", arriba);
  // The row of the surface not computed (area 99) stays.
  vgo_Base->Ejecutar("Delete From FormuValores911 Where " + QString(kWhere911) + " And frm_Area > ? And frm_Area < 99",
                     Clave911() + QVariantList{qlonglong(n)});
}

void frmListaDefAreas::TrasGuardar() {
  // The number typed stays shown as typed: nothing is read again.
  hayFila_ = true;
  vml_TotalAreas = Tecleadas();
  vgb_Cancelo = false;
  vml_Modo = Consulta;
  EstablecerModo();
}

void frmListaDefAreas::Eliminar() {
  if (Caja(QString::fromUtf8("Confirma Eliminar la Información de Areas y Todos los Datos Cargados Relacionados?"),
           vbYesNo) == vbYes) {
    EnTransaccion([] {
      vgo_Base->Ejecutar("Delete From Areas Where " + QString(kWhere911), Clave911());
      vgo_Base->Ejecutar("Delete From FormuCarac Where " + QString(kWhere911) + " And frm_Formu=?", Clave911Formu());
      vgo_Base->Ejecutar("Delete From FormuValores Where " + QString(kWhere911) + " And frm_Formu=?", Clave911Formu());
      vgo_Base->Ejecutar("Delete From FormuValores911 Where " + QString(kWhere911), Clave911());
      vgo_Base->Ejecutar("Update Formularios Set frm_Estado='No_Cargada' Where Cuit=? And Id_Tramite=? And frm_Formu=? "
                         "And Id_Ordinal=?",
                         {vgd_Cuit, qlonglong(vgl_IdTramite), vgs_Formu, qlonglong(vgl_OrdParcela)});
    });
  }
  Releer();
  vml_TotalAreas = hayFila_ ? TotalAreas911() : 0;
  EstablecerModo();
}

void frmListaDefAreas::Siguiente() {
  if (format::LeerNumero(forms::Caption(Buscar("txtAreas")).trimmed()).value_or(0) == 0) {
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
