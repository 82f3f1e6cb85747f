// The dated rows of forms 912 and 915: a date per row, surfaces 0 and a blank
// antecedent; the start of a row's chain; the openers of the rural forms.

#include <QAbstractButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/Cadena.h"
#include "sections/forms911/Rurales.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Cadena;
using sections::Caja;

namespace {

const QString kWhereForm = "Cuit=? And Id_Tramite=? And Id_OrdPpal=? And frm_Formu=?";
const QString kFecha915 = "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatas;";
const QString kFecha912 = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatas;";

QVariantList ClaveForm() { return {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela), vgs_Formu}; }

QDate Ayer() { return QDate::currentDate().addDays(-1); }

}  // namespace

frmDDJJsDatas::frmDDJJsDatas() {
  setObjectName("frmDDJJsDatas");
  using T = TipoControl;
  Declarar({
      {"dtaDatas", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraDatos", T::Frame, "", 60, 0, 5400, 2595, ""},
      {"lblFilas", T::Label, "Datas del formulario", 120, 160, 3000, 255, "", "fraDatos"},
      {"dbgDatas", T::DBGrid, "", 120, 420, 5160, 2055, ";ENABLED=%0%1%;", "fraDatos", "", "lblFilas"},
      {"fraDatas", T::Frame, "", 60, 2640, 5400, 975, ""},
      {"lblData", T::Label, "Data", 120, 160, 1335, 255, "", "fraDatas"},
      {"txtData", T::Dasmor, "", 120, 420, 1335, 315, kFecha912, "fraDatas", "frm_Data", "lblData"},
      {"picMant", T::Image, "", 5520, 0, 1890, 3705, ""},
      {"cmdMant(0)", T::CommandButton, "Alta", 5580, 60, 555, 555, ";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;", "",
       "", "", "Agregar"},
      {"cmdMant(1)", T::CommandButton, "Mod", 5580, 660, 555, 555, ";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;", "", "",
       "", "Modificar"},
      {"cmdMant(2)", T::CommandButton, "Elim", 5580, 1260, 555, 555, ";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;", "",
       "", "", "Eliminar"},
      {"cmdMant(3)", T::CommandButton, "Acep", 5580, 1860, 555, 555, ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "", "", "",
       "Aceptar"},
      {"cmdMant(4)", T::CommandButton, "Canc", 5580, 2460, 555, 555, ";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "", "", "",
       "Cancelar"},
      {"cmdSiguiente", T::CommandButton, "Siguiente", 6240, 1860, 975, 675, ";ACC=>;ENABLED=%0%;VISIBLE=%0%;"},
      {"cmdAnterior", T::CommandButton, "Anterior", 6240, 2580, 975, 675, ";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;"},
  });
  SetTamanioTwips(7410, 3705);
  SetCaption(QString::fromUtf8("Control de captura"));
  SetNombres("dtaDatas", "fraDatas");
  Buscar("dtaDatas")->hide();
  ConectarFilas();
}

void frmDDJJsDatas::Form_Load() { CargarFilas(Ayer(), [this] { AbrirFilas(true); }); }

void frmDDJJsDatas::AbrirFilas(bool porFecha) {
  Ctl<ControlDatos>("dtaDatas")->Abrir(*vgo_Base,
                                       "Select * From FormuDatas Where " + kWhereForm +
                                           (porFecha ? " Order By frm_Data, Id_Ordinal" : " Order By Id_Ordinal"),
                                       db::dbOpenDefault, ClaveForm());
}

void frmDDJJsDatas::Form_Activate() {
  HelpContextID = 509;
  Proteger([this] {
    if (vml_Modo == Alta || vml_Modo == Modificacion) return;
    AbrirFilas(false);
    auto* d = Ctl<ControlDatos>("dtaDatas");
    // The row the chain comes back on; a count of another form's rows
    // left over is ignored.
    if (vgl_NroData > 0 && vgl_NroData < d->RecordCount()) d->SetAbsolutePosition(vgl_NroData);
    Buscar("txtData")->setEnabled(false);
    if (vgs_Formu == "915") SetTag(Buscar("txtData"), kFecha915);
    else if (vgs_Formu == "912") SetTag(Buscar("txtData"), kFecha912);
    EstablecerModo();
    MostrarFila();
  });
}

void frmDDJJsDatas::RefrescarDatos() {
  AbrirFilas(true);
  DefinoGrilla();
  EstablecerModo();
}

void frmDDJJsDatas::EstablecerModo() {
  auto* d = Ctl<ControlDatos>("dtaDatas");
  if (vml_Modo == Consulta || vml_Modo == ConsultaVacia) vml_Modo = d->RecordCount() < 1 ? ConsultaVacia : Consulta;
  else if (vml_Modo == ConsultaEditable || vml_Modo == ConsultaEditableVacia)
    vml_Modo = d->RecordCount() < 1 ? ConsultaEditableVacia : ConsultaEditable;
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

void frmDDJJsDatas::MostrarFila() {
  if (cargandoPatron_) return;
  auto* d = Ctl<ControlDatos>("dtaDatas");
  auto rs = d->Recordset();
  if (!rs || !d->HayFilaActual() || rs->EditMode() != db::dbEditNone) {
    Utiles().LimpiarControles(this, "fraDatas", false);
    Ctl<Dasmor>("txtData")->SetText(QString());
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDatas", rs, QString(), false);
  EstablecerModo();
}

void frmDDJJsDatas::DefinoGrilla() {
  auto* g = Ctl<GrillaDatos>("dbgDatas");
  DefinirColumnas(g, {{"Nro", "Id_Ordinal", 800}, {"Data", "frm_Data", 1200}});
}

void frmDDJJsDatas::Accion(const QString& acc) {
  auto* d = Ctl<ControlDatos>("dtaDatas");
  if (acc == "A") {
    vml_Modo = Alta;
    EstablecerModo();
    Utiles().LimpiarControles(this, "fraDatas", false);
    auto* f = Ctl<Dasmor>("txtData");
    // Form 915 is dated the day before today, never typed.
    if (vgs_Formu == "915" && f->Text().remove('/').trimmed().isEmpty()) f->SetFecha(Ayer());
  } else if (acc == "M") {
    vml_Modo = Modificacion;
    auto rs = d->Recordset();
    ordinalGuardado_ = rs && d->HayFilaActual() ? long(rs->Value("Id_Ordinal").toLongLong()) : 0;
    fechaAnterior_ = rs && d->HayFilaActual() ? rs->Value("frm_Data").toDate() : QDate();
    EstablecerModo();
  } else if (acc == "O") {
    if (!Utiles().ValidarRequeridos(this, RegistroControles, "fraDatas", true)) return;
    vgb_SoloComplem = false;
    if (!GuardarFila()) return;  // shown once; the row stays open as typed
    vml_Modo = Consulta;
    RefrescarDatos();
    VolverAFila(ordinalGuardado_);
    MostrarFila();
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "C") {
    vml_Modo = Consulta;
    if (d->RecordCount() < 1) MostrarFila();
    else {
      d->SetAbsolutePosition(std::max(0L, d->AbsolutePosition()));
      MostrarFila();
    }
    EstablecerModo();
  }
}

bool frmDDJJsDatas::GuardarFila() {
  auto* d = Ctl<ControlDatos>("dtaDatas");
  const bool alta = vml_Modo == Alta;
  const QDate fecha = Ctl<Dasmor>("txtData")->Fecha();
  if (!fecha.isValid()) {
    Mensaje().MostrarError(QString::fromUtf8("Ingrese una Fecha Válida"), Buscar("txtData"), 0);
    return false;
  }
  long ordinal = ordinalGuardado_;
  if (!alta) {
    auto rs = d->Recordset();
    if (rs && d->HayFilaActual()) ordinal = long(rs->Value("Id_Ordinal").toLongLong());
  }
  // The row and, for 912, the silo dates that follow it, in one transaction.
  const bool ok = EnTransaccion([&] {
    if (alta) {
      ordinal = ProximoOrdinal(*vgo_Base, "FormuDatas", "Id_Ordinal", kWhereForm, ClaveForm());
      vgo_Base->Ejecutar(
          "Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, frm_SupSemi, "
          "frm_Antece) Values (?, ?, ?, ?, ?, ?, 0, 0, ' ')",
          ClaveForm() + QVariantList{qlonglong(ordinal), fecha});
    } else {
      vgo_Base->Ejecutar("Update FormuDatas Set frm_Data=?, frm_SupCub=0, frm_SupSemi=0, frm_Antece=' ' Where " + kWhereForm +
                             " And Id_Ordinal=?",
                         QVariantList{fecha} + ClaveForm() + QVariantList{qlonglong(ordinal)});
      if (vgs_Formu == "912" && fecha != fechaAnterior_)
        vgo_Base->Ejecutar(
            "Update FormuValores912 Set frm_Data=? Where Cuit=? And Id_Tramite=? And Id_OrdPpal=? And Id_Ordinal=? "
            "And Id_Caracter=36",
            {fecha, vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela), qlonglong(ordinal)});
    }
  });
  if (ok) ordinalGuardado_ = ordinal;
  return ok;
}

void frmDDJJsDatas::Eliminar() {
  if (Caja("Confirma Eliminar la Data Seleccionada ?", int(vbYesNo) | vbQuestion) != vbYes) return;
  auto* d = Ctl<ControlDatos>("dtaDatas");
  auto rs = d->Recordset();
  if (!rs || !d->HayFilaActual()) return;
  if (vgs_Formu != "915" && vgs_Formu != "912") return;
  const qlonglong k = rs->Value("Id_Ordinal").toLongLong();
  const QVariantList fila = ClaveForm() + QVariantList{k};
  const QVariantList fila912{vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela), k};
  const bool ok = EnTransaccion([&] {
    if (vgs_Formu == "915") {
      for (const char* t : {"FormuCarac915", "FormuDest915"})
        vgo_Base->Ejecutar(QString("Delete From ") + t + " Where " + kWhereForm + " And Id_Ordinal=?", fila);
      vgo_Base->Ejecutar("Delete From Croquis Where Cuit=? And Id_Tramite=? And cro_Formu=?",
                         {vgd_Cuit, qlonglong(vgl_IdTramite), vgs_Formu + "-" + QString::number(k)});
    } else {
      for (const char* t : {"FormuPlantaciones912", "FormuValores912"})
        vgo_Base->Ejecutar(QString("Delete From ") + t + " Where Cuit=? And Id_Tramite=? And Id_OrdPpal=? And Id_Ordinal=?",
                           fila912);
    }
    vgo_Base->Ejecutar("Delete From FormuDatas Where " + kWhereForm + " And Id_Ordinal=?", fila);
  });
  if (!ok) return;
  vml_Modo = Consulta;
  RefrescarDatos();
  if (d->RecordCount() < 1) MostrarFila();
  EstablecerModo();
  auto quedan =
      vgo_Base->AbrirRecordset("Select Count(*) From FormuDatas Where " + kWhereForm, db::dbOpenSnapshot, ClaveForm());
  const bool vacio = quedan->Value(0).toLongLong() == 0;
  quedan->Close();
  if (vacio) sections::EstadoFormulario("No_Cargada");
}

void frmDDJJsDatas::Siguiente() {
  auto* d = Ctl<ControlDatos>("dtaDatas");
  if (!d->HayFilaActual()) return;
  auto rs = d->Recordset();
  vgs_Subtitulo = " - Data:" + format::FechaPantalla(rs->Value("frm_Data").toDate());
  vgl_CantData = d->RecordCount();
  vgl_NroData = d->AbsolutePosition();
  if (vgl_NroData < 0) return;
  vgl_Ordinal = long(rs->Value("Id_Ordinal").toLongLong());
  if (vgs_Formu == "915") {
    Cadena::Seguir<frmCaracteristicas915>(*this);
  } else if (vgs_Formu == "912") {
    Instancia<frmInstObrAcce912>().SetData(rs->Value("frm_Data").toDate());
    Cadena::Seguir<frmInstObrAcce912>(*this);
  }
}

void frmDDJJsDatas::Anterior() { Cadena::Terminar(*this); }

void Registrar_frmDDJJsDatas() {
  RegistrarPasoCadena<frmDDJJsDatas>("frmDDJJsDatas");
  sections::RegistrarFormulario("915", sections::AbridorDeCadena<frmDDJJsDatas>());
}

}  // namespace kvx::sections::forms911
