// The dated rows of forms 912 and 915: a date per row, surfaces 0 and a blank
// antecedent; the start of a row's chain; the openers of the rural forms.

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "sections/Cadena.h"
#include "sections/forms911/Pasos.h"
#include "sections/forms911/Rurales.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Cadena;

namespace {

const QString kFecha915 = TagFijo("dtaDatas", true);
const QString kFecha912 = sections::TagDato("dtaDatas");

QDate Ayer() { return QDate::currentDate().addDays(-1); }

// What hangs from a dated row, by form: form 915's rubros under the row's
// key with the form's code; form 912's installations and plantations under
// the dated row alone, their tables carrying no form code.
DondeFilas DeLaFila(const QString& formu) {
  if (formu == "915")
    return {.tabla = "FormuCarac915", .ordinal = "Id_Ordinal", .dependientes = {"FormuDest915"},
            .columnas = {"Cuit", "Id_Tramite", "Id_OrdPpal", "frm_Formu"}, .clave = ClaveDatas};
  return {.tabla = "FormuPlantaciones912", .ambito = Ambito::Principal, .ordinal = "Id_Ordinal",
          .dependientes = {Instalaciones912().tabla}};
}

// The sketch polygons of the procedure, by the accession they draw
// (cro_Formu: the form, "-" and the row, 915-2).
DondeFilas PoligonosDeLaAccesion() { return Lista({.tabla = "Croquis", .ambito = Ambito::Tramite}); }

}  // namespace

frmDDJJsDatas::frmDDJJsDatas() : VentanaFilasFechadas(509) {
  setObjectName("frmDDJJsDatas");
  using T = TipoControl;
  Declarar({
      {"dtaDatas", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraDatos", T::Frame, "", 60, 0, 5400, 2595, ""},
      // No label over the grid: it is announced by the window's caption.
      {"dbgDatas", T::DBGrid, "", 120, 180, 5160, 2295, TagGrilla(), "fraDatos"},
      {"fraDatas", T::Frame, "", 60, 2640, 5400, 975, ""},
      {"lblData", T::Label, "Data", 120, 160, 1335, 255, "", "fraDatas"},
      {"txtData", T::Dasmor, "", 120, 420, 1335, 315, kFecha912, "fraDatas", "frm_Data", "lblData"},
      {"picMant", T::Image, "", 5520, 0, 1890, 3705, ""},
  });
  Declarar(BotonesFilas({5580, 60, 660, 1260, 1860, 2460, 6240, 1860, 2580}));
  SetTamanioTwips(7410, 3705);
  DeclararGrilla("dbgDatas", {{"Nro", "Id_Ordinal", 800}, {"Data", "frm_Data", 1200}});
  ConectarFilas();
}

QDate frmDDJJsDatas::FechaReferencia() const { return Ayer(); }

// At load and after a save or a delete the rows come by date.
QString frmDDJJsDatas::OrdenFilas() const { return "frm_Data, Id_Ordinal"; }

// The date is typed for 912; for 915 it is shown, never typed.
void frmDDJJsDatas::FilasLeidas() {
  Buscar("txtData")->setEnabled(false);
  if (vgs_Formu == "915") SetTag(Buscar("txtData"), kFecha915);
  else if (vgs_Formu == "912") SetTag(Buscar("txtData"), kFecha912);
}

void frmDDJJsDatas::SinFila() { Ctl<Dasmor>("txtData")->SetText(QString()); }

// Form 915 is dated the day before today, never typed.
void frmDDJJsDatas::TrasAlta() {
  auto* f = Ctl<Dasmor>("txtData");
  if (vgs_Formu == "915" && f->Text().remove('/').trimmed().isEmpty()) f->SetFecha(Ayer());
}

std::vector<VentanaSeccion::Chequeo> frmDDJJsDatas::Chequeos() {
  return {Requeridos("fraDatas"), [] {
            vgo_Fila.soloComplem = false;
            return true;
          }};
}

bool frmDDJJsDatas::Validar() {
  if (Ctl<Dasmor>("txtData")->Fecha().isValid()) return true;
  Mensaje().MostrarError(QString::fromUtf8("Ingrese una Fecha Válida"), Buscar("txtData"), 0);
  return false;
}

// The row (its declared date, surfaces 0 and a blank antecedent) and, for
// 912, the silo dates that follow it, in one transaction.
void frmDDJJsDatas::Guardar() {
  const bool alta = vml_Modo == Alta;
  const long ordinal =
      EscribirDatas(ColumnasDeclaradas({{"frm_SupCub", 0.0}, {"frm_SupSemi", 0.0}, {"frm_Antece", QString(" ")}}));
  const QDate fecha = Ctl<Dasmor>("txtData")->Fecha();
  if (!alta && vgs_Formu == "912" && fecha != fechaAnterior_)
    EscribirFila(Escritura::Actualizar, Instalaciones912().tabla, ColumnasDatada() << "Id_Caracter",
                 {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela), qlonglong(ordinal), 36},
                 {{"frm_Data", fecha}});
}

// Only the rows of 915 and 912 are deleted here.
bool frmDDJJsDatas::Borrable() const { return vgs_Formu == "915" || vgs_Formu == "912"; }

// What hangs from a dated row differs by form (and by key), so it is deleted
// here, beside the row and the tables the base declares; a 915 row's sketch
// polygons go with it.
void frmDDJJsDatas::BorrarDeLaFila(qlonglong k) {
  BorrarFilas(DeLaFila(vgs_Formu), k);
  if (vgs_Formu == "915") BorrarFilas(PoligonosDeLaAccesion(), vgs_Formu + "-" + QString::number(k));
}

void frmDDJJsDatas::SeguirFila() {
  auto rs = Datos()->Recordset();
  vgo_Fila.subtitulo = " - Data:" + format::FechaPantalla(rs->Value("frm_Data").toDate());
  vgo_Fila.ordinal = long(rs->Value("Id_Ordinal").toLongLong());
  if (vgs_Formu == "915") {
    Cadena::Seguir<frmCaracteristicas915>(*this);
  } else if (vgs_Formu == "912") {
    Instancia<frmInstObrAcce912>().SetData(rs->Value("frm_Data").toDate());
    Cadena::Seguir<frmInstObrAcce912>(*this);
  }
}

void Registrar_frmDDJJsDatas() {
  RegistrarPasoCadena<frmDDJJsDatas>("frmDDJJsDatas");
  sections::RegistrarFormulario("915", sections::AbridorDeCadena<frmDDJJsDatas>());
}

}  // namespace kvx::sections::forms911
