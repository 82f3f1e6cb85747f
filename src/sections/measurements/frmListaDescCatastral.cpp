// The survey data of the current parcel ("Datos de Mensura"): its sides with
// bearing, length, face type and boundary, and its measured surface (the
// parcel's "C" row of Superficie). A CAD parcel takes its pending sides and
// its surface from the CAD exchange tables Lados and Nomencla; its fields then
// stay locked and its sides are deleted only in the CAD plan.

#include <QApplication>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/measurements/Medidas.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

namespace {

using namespace kvx::forms;

const QString kLinderoRequerido = TagDato("dtaLadosC");
const QString kLinderoOpcional = TagDato("dtaLadosC", false);
const QString kListaRequerida = TagLista("dtaLadosC");
const char* const kMascaraSuperficie = "###,###,##0.#0";
class frmListaDescCatastral : public ListaLados {
 public:
  // The parcel's sides, and its "C" surface beside them: the two together
  // fill the node.
  static DondeFilas LasFilas() {
    return Lista({.tabla = "LadosParcela", .pregunta = "Confirma Eliminar el Lado Seleccionado ?", .sinIcono = true});
  }
  static Marca LaMarca() { return {{LasFilas().Marcada(), SuperficieDe('C').Marcada()}}; }

  // The sides listed: a side whose bearing or face type the catalog lacks is not.
  static QString Listados() {
    return "Select l.*,r.rum_Descr,c.car_Descr From " + LasFilas().tabla +
           " l, Rumbo r, TipoCaraParcela c "
           "Where l.Cuit=? And l.Id_Tramite=? And l.Id_Ordinal=? And l.Id_Rumbo=r.Id_Rumbo And l.Id_CaraParc=c.Id_CaraParc "
           "Order by l.lad_Ordinal";
  }

  frmListaDescCatastral() {
    setObjectName("frmListaDescCatastral");
    Ayuda(514);
    DeclararFilas(LasFilas());
    DeclararTambien(SuperficieDe('C'));
    ListaSinEleccion(0);
    ConTituloTramite();
    using T = TipoControl;
    const QString campo = kLinderoRequerido;
    Declarar(std::vector<DeclControl>{
        {"dtaLadosC", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraBorde", T::Frame, "", 60, 0, 9960, 5310, ""},
        {"fraCatastral", T::Frame, kvx::textos::DatosDeMensura, 120, 120, 9720, 5070, "|", "fraBorde"},
        {"dbgLadosC", T::DBGrid, "Rumbo, Longitud, Tipo y Descripción de Linderos", 120, 240, 9480, 3000, "",
         "fraCatastral"},
        {"lblRumbo", T::Label, "Rumbo", 120, 3300, 1600, 255, "", "fraCatastral"},
        {"cboRumboC", T::ComboBox, "", 120, 3570, 1600, 315, kListaRequerida, "fraCatastral", "Id_Rumbo",
         "lblRumbo"},
        {"lblLongitud", T::Label, "Longitud", 1740, 3300, 1000, 255, "", "fraCatastral"},
        {"txtLongLadoC", T::TelvarBox, "", 1740, 3570, 1000, 315, campo, "fraCatastral", "lad_Long", "lblLongitud", "",
         8},
        {"lblTipo", T::Label, "Tipo", 2760, 3300, 1600, 255, "", "fraCatastral"},
        {"cboTipoCaraC", T::ComboBox, "", 2760, 3570, 1600, 315, kListaRequerida, "fraCatastral", "Id_CaraParc",
         "lblTipo"},
        {"lblLindero", T::Label, "Lindero", 4380, 3300, 5220, 255, "", "fraCatastral"},
        {"txtDescripcion", T::TelvarBox, "", 4380, 3570, 5220, 315, campo, "fraCatastral", "lad_Descr", "lblLindero",
         "", 100},
        {"fraSuperfC", T::Frame, "Superficie", 120, 4000, 2600, 950, "", "fraCatastral"},
        {"lblSuperficie", T::Label, "Superficie (m2)", 120, 260, 2300, 255, "", "fraSuperfC"},
        {"txtSuperficieC", T::TelvarBox, "", 120, 540, 2300, 315, TagCampo({}),
         "fraSuperfC", "", "lblSuperficie", "", 14},
        {"picMant", T::Image, "", 10080, 0, 1335, 5370, ""},
    } + SalirEnTodoModo(Botones({10470}, {{Boton::Alta, "Alt", 120, "Agregar"},
                                          {Boton::Modificar, "Mod", 720, "Modificar"},
                                          {Boton::Baja, "Baja", 1320, "Eliminar"},
                                          {Boton::Aceptar, "Acep", 1920, "Aceptar", 3},
                                          {Boton::Cancelar, "Canc", 2520, "Cancelar", 4},
                                          {Boton::Salir, "Salir", 4680, "Cancelar", 5}})));
    SetTamanioTwips(11445, 5370);
    SetNombres("dtaLadosC", "fraCatastral");
    Numerica(Buscar("txtLongLadoC"), {3, 99999999, 2, "####0.#0"});
    Numerica(Buscar("txtSuperficieC"), {3, 999999999, 2, kMascaraSuperficie, 0.1});
    Ctl<GrillaDatos>("dbgLadosC")->SetDataSource(Datos());
    DeclararGrilla("dbgLadosC", {{"Rumbo", "rum_Descr", 1600},
                                 {"Longitud", "lad_Long", 900, dbgGeneral, "0.00"},
                                 {"Tipo", "car_Descr", 1600},
                                 {"Descripción", "lad_Descr", 3600}});
    // The boundary is required for every side but a corner cut.
    connect(Ctl<ComboBox>("cboTipoCaraC"), &ComboBox::Click, this, [this] {
      SetTag(Buscar("txtDescripcion"),
             Ctl<ComboBox>("cboTipoCaraC")->Text() == "Ochava" ? kLinderoOpcional : kLinderoRequerido);
    });
  }

 protected:
  void Preparar() override {
    vgo_Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Rumbo ORDER BY rum_Descr", Buscar("cboRumboC"),
                             "rum_Descr", true, "Id_Rumbo", true);
    vgo_Utiles().LlenarCombo(*vgo_BaseSistema,
                             "SELECT * FROM TipoCaraParcela Where Not Id_CaraParc=5 ORDER BY car_Descr",
                             Buscar("cboTipoCaraC"), "car_Descr", true, "Id_CaraParc", true);
  }

  // The list of sides (a side whose bearing or face type the catalog lacks is
  // not listed), then the surface; with sides listed, browsing goes on them.
  void RefrescarDatos() override {
    AbrirDatos(*vgo_Base, Listados(), db::dbOpenDynaset, FilasDeclaradas().Clave());
    if (Filas() < 1) Utiles().LimpiarControles(this, "fraCatastral", false);
    else if (!Editando()) vml_Modo = Consulta;
    CargarSuperficie();
  }

  void CargarSuperficie() {
    const DondeFilas c = SuperficieDe('C');
    const QVariant m = vgo_Utiles().BuscarValor(*vgo_Base, c.tabla, "sup_Metros", c.Donde(), QVariant(), c.Clave());
    Ctl<TelvarBox>("txtSuperficieC")->SetText(m.isNull() ? QString() : format::AplicarMascara(m.toDouble(), kMascaraSuperficie));
  }

  // The list is locked while a side is edited.
  void EstablecerModo() override {
    ListaLados::EstablecerModo();
    Buscar("dbgLadosC")->setEnabled(!Editando());
  }

  // The pattern's "A" (a new side's frame cleared) or "M", then the CAD take-in.
  void Editar(bool enAlta) {
    vml_Ordinal = enAlta ? 0 : OrdinalActual();
    ListaLados::Accion(enAlta ? "A" : "M");
    cad_ = LeerParcelaCad();
    if (cad_.impCad && !ImportarLados()) {
      // The take-in was refused and rolled back: back to browsing what is stored.
      Cancelar();
      return;
    }
    for (const char* n : {"cboRumboC", "txtLongLadoC", "cboTipoCaraC", "txtDescripcion", "fraSuperfC"})
      Buscar(n)->setEnabled(!cad_.impCad);
    if (!cad_.impCad) Buscar("cboRumboC")->setFocus();
  }

  // The pending CAD sides of the parcel replace its sides, in one
  // transaction; the CAD's surface is shown and stored by the next accept.
  // Answers false when the replacement failed (nothing changed).
  bool ImportarLados() {
    const TomaCad t = TomarDelCad(
        cad_, "Lados", "Ordinal, Rumbo, Longi, Cara, Descrip", FilasDeclaradas().tabla, FilasDeclaradas().ordinal,
        [](const db::RecordsetPtr& rs) {
          return Columnas{{"Id_Rumbo", rs->Value(1)}, {"lad_Long", rs->Value(2)}, {"Id_CaraParc", rs->Value(3)},
                          {"lad_Descr", rs->Value(4)}};
        },
        false);
    if (!t.ok) return false;
    Leer();
    if (t.pendientes > 0) {
      const QVariant s = vgo_Utiles().BuscarValor(*vgo_Base, "Nomencla", "Superf", "Pdo=? And Pda=? And ParcN=? And ParcL=?",
                                                  QVariant(),
                                                  {qlonglong(vgl_Partido), qlonglong(vgl_Partida), qlonglong(cad_.parN),
                                                   cad_.parL.isEmpty() ? QString("-") : cad_.parL});
      if (!s.isNull()) Ctl<TelvarBox>("txtSuperficieC")->SetText(format::AplicarMascara(s.toDouble(), kMascaraSuperficie));
      Caja(QString::fromUtf8("Se Actualizaron los Datos de Linderos a Partir de la Aplicación CAD.") + QChar(13) +
               t.Aviso("lados", true),
           int(vbOKOnly) | vbInformation);
    }
    return true;
  }

  // The surface's frame, then the side's; no limits are checked here.
  std::vector<Chequeo> Chequeos() override { return {Requeridos("fraSuperfC"), Requeridos("fraCatastral")}; }

  // A parcel of a type the section does not store accepts without saving.
  bool GuardarDatos() override {
    if (!MensuraQueSeGuarda()) return true;
    if (!ListaLados::GuardarDatos()) return false;
    if (cad_.impCad) {
      // The pending marks go only once the parcel's rows are committed; the
      // link clears them all in one step (a copy renamed over the file), so
      // a stop half-way leaves them all set and the next take-in whole.
      Proteger([&] { LimpiarMarcasCad(cad_, "Lados"); });
    }
    return true;
  }

  void Guardar() override {
    // A CAD parcel's sides are the ones taken in from the CAD, with its fields
    // locked: only its surface is stored.
    if (!cad_.impCad) GuardarLado();
    GuardarSuperficie();
  }

  // The side's declared columns; the lists write 0 without a choice, the
  // length as typed (Null when blank).
  void GuardarLado() {
    const std::optional<double> lon = NumeroTipeado(Buscar("txtLongLadoC"), "Longitud");
    vml_Ordinal = vml_Modo == Alta ? FilasDeclaradas().Proximo() : OrdinalActual();
    EscribirFilaDeclarada(qlonglong(vml_Ordinal), {{"lad_Long", lon ? QVariant(*lon) : QVariant()}});
  }

  // Only sup_Metros of the "C" row: the discrepancy keeps its flags on the same row.
  void GuardarSuperficie() {
    const std::optional<double> m = NumeroTipeado(Buscar("txtSuperficieC"), "Superficie (m2)");
    SuperficieDe('C').Escribir(Escritura::SegunExista, {}, {{"sup_Metros", m ? QVariant(*m) : QVariant()}},
                               {{"sup_DomCat", "C"}});
  }

  void Eliminar() override {
    if (LeerParcelaCad().impCad) {
      Caja(kvx::textos::LinderosSeModificanEnElPlanoCad,
           int(vbOKOnly) | vbInformation);
      return;
    }
    // The last side listed takes the surface (and its discrepancy) and the
    // services with it: a side the list leaves out (its bearing or face type
    // missing from the catalog) does not keep them.
    const bool ok = EliminarDeclarado([](const QVariant&) {
      if (vgo_Base->AbrirRecordset(Listados(), db::dbOpenSnapshot, ClaveParcela())->EOF_()) {
        BorrarFilas(SuperficieDe('C'));
        BorrarFilas({.tabla = "Infraestructura"});
      }
    });
    if (ok) {
      vgl_Partido = 0;
      vgl_Partida = 0;
    }
  }

  // Adding and editing start with the CAD take-in.
  void Accion(const QString& acc) override {
    if (acc == "A" || acc == "M") {
      if (acc == "M" && !HayFilaActual()) return;
      Editar(acc == "A");
      return;
    }
    ListaLados::Accion(acc);
  }

 private:
  ParcelaCad cad_;
};

}  // namespace

void Registrar_frmListaDescCatastral() { RegistrarSeccion<frmListaDescCatastral>("frmListaDescCatastral"); }

}  // namespace kvx::sections::measurements
