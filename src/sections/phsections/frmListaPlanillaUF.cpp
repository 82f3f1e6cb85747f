#include "sections/phsections/frmListaPlanillaUF.h"

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/SeccionExtras.h"
#include "sections/phsections/ComunPH.h"
#include "sections/phsections/Superficies.h"
#include "common/Textos.h"

namespace kvx::sections::phsections {

using namespace kvx::forms;

// No window opens this list (the navigator's node for it opens none), so it
// registers nothing.

namespace {

// The unit number and the polygon total are shown in every mode and never typed.
const QString kFijo = TagFijo("dtaPlan");
const char* const kCampos[] = {"pla_SupCub", "pla_SupSem", "pla_SupDes", "pla_Balcon", "pla_SuperP"};
// Every polygon of the procedure, of every unit, whatever parcel is current,
// numbered by Id_Ordinal.
DondeFilas Poligonos() {
  return Lista({.tabla = "PlanillaUF",
                .ambito = Ambito::Tramite,
                .pregunta = QString::fromUtf8("Confirma Eliminar la Información del Polígono ?"),
                .sinFila = true,
                .orden = "Order by pla_NroUF,pla_Poligono",
                .tipo = db::dbOpenDynaset});
}
// A unit's rows: the procedure's polygons of its number.
DondeFilas DeLaUnidad(const QString& unidad) {
  DondeFilas f = Poligonos();
  f.condicion = "pla_NroUF=?";
  f.clave = [unidad] { return ClaveDelTramite() << unidad; };
  return f;
}

}  // namespace

void ReescribirTotalUnidad(const QString& unidad) {
  const DondeFilas u = DeLaUnidad(unidad);
  auto rs = vgo_Base->AbrirRecordset("Select Sum(pla_TotPol) As Suma From " + u.tabla + " Where " + u.Donde(),
                                     db::dbOpenSnapshot, u.Clave());
  const QVariant suma = rs->EOF_() ? QVariant() : rs->Value("Suma");
  rs->Close();
  const double total = suma.isNull() ? 0 : suma.toDouble();
  rs = vgo_Base->AbrirRecordset(
      "Select " + u.ordinal + " From " + u.tabla + " Where " + u.Donde() + " Order By pla_Poligono Desc",
      db::dbOpenSnapshot, u.Clave());
  const qlonglong ultima = rs->EOF_() ? 0 : rs->Value(0).toLongLong();
  rs->Close();
  u.Escribir(Escritura::Actualizar, ultima, {{"pla_TotUF", total}});
}

frmListaPlanillaUF::frmListaPlanillaUF() {
  setObjectName("frmListaPlanillaUF");
  ConTituloTramite();
  DeclararFilas(Poligonos());
  using T = TipoControl;
  const QString kDato = TagDato("dtaPlan");
  std::vector<DeclControl> d{
      {"dtaPlan", T::Data, "", 0, 0, 1215, 345, ""},
      {"lblPlan", T::Label, kvx::textos::PlanillaDeUnidadesFuncionales, 120, 60, 4000, 255, ""},
      {"dbgPlan", T::DBGrid, "", 120, 320, 11650, 3000, "", "", "", "lblPlan"},
      {"fraDescr", T::Frame, "", 120, 3420, 11650, 1300, ""},
      {"lblNroUF", T::Label, "Unidad Funcional", 120, 240, 1100, 500, "", "fraDescr"},
      {"txtNroUF", T::TelvarBox, "", 120, 760, 1000, 315, kFijo, "fraDescr", "pla_NroUF", "lblNroUF", "", 3},
      {"lblPoligonos", T::Label, kvx::textos::PoligonosQueLaIntegran, 1300, 240, 1700, 500, "", "fraDescr"},
      {"txtPoligonos", T::TelvarBox, "", 1300, 760, 1100, 315, kDato, "fraDescr", "pla_Poligono", "lblPoligonos", "", 5},
      {"lblSuperficies", T::Label, "Superficies", 3100, 0, 7200, 240, "", "fraDescr"},
  };
  const char* const rotulos[] = {"Cubierta", "Semicubierta", "Descubierta", "Balcón", "Superpuestas"};
  for (int i = 0; i < 5; ++i) {
    const QString lbl = QString("lblSup%1").arg(i);
    d.push_back({lbl, T::Label, rotulos[i], 3100 + i * 1450, 500, 1420, 255, "", "fraDescr"});
    d.push_back({kSuperficies[i], T::TelvarBox, "", 3100 + i * 1450, 760, 1300, 315, kDato, "fraDescr", kCampos[i], lbl,
                 "", i == 0 ? 0 : 9});
  }
  d.push_back({"lblSupTotal", T::Label, "Total Polígono", 10350, 240, 1200, 500, "", "fraDescr"});
  d.push_back({"txtSupTotal", T::TelvarBox, "", 10350, 760, 1200, 315, kFijo, "fraDescr", "pla_TotPol", "lblSupTotal", "", 9});
  d.push_back({"picMant", T::Image, "", 11950, 0, 1440, 4800, ""});
  Declarar(d + Botones({12070, 1200, 495},
                       {{Boton::Alta, "Alta", 120, "Agregar"}, {Boton::Modificar, "Modi", 660, "Modificar"},
                        {Boton::Baja, "Elim", 1200, "Eliminar"}, {Boton::Aceptar, "Acep", 1740, "Aceptar"},
                        {Boton::Cancelar, "Canc", 2280, "Cancelar"}, {Boton::Salir, "Salir", 4140, "Salir"}}));
  SetTamanioTwips(13450, 4800);
  SetNombres("dtaPlan", "fraDescr");
  DeclararGrilla("dbgPlan", {
      {"U.F.", "pla_NroUF", 500, dbgCenter, ""},
      {"Polígono", "pla_Poligono", 800, dbgCenter, ""},
      {"Cubierta", "pla_SupCub", 1000, dbgRight, "0.00"},
      {"Semicub.", "pla_SupSem", 1000, dbgRight, "0.00"},
      {"Descub.", "pla_SupDes", 1000, dbgRight, "0.00"},
      {"Balcón", "pla_Balcon", 1000, dbgRight, "0.00"},
      {"Superp.", "pla_SuperP", 1000, dbgRight, "0.00"},
      {"Tot.Poligono", "pla_TotPol", 1200, dbgRight, "0.00"},
      {"Tot.U.F.", "pla_TotUF", 1200, dbgRight, "0.00"},
  });
  Buscar("dtaPlan")->hide();
  QFont f = Buscar("fraDescr")->font();
  f.setBold(true);
  Buscar("fraDescr")->setFont(f);
  auto* g = Ctl<GrillaDatos>("dbgPlan");
  g->SetDataSource(Ctl<ControlDatos>("dtaPlan"));
  g->AllowAddNew = g->AllowDelete = g->AllowUpdate = false;

  CajaEntera(*this, "txtNroUF", 1, 999, "###");
  auto* pol = Ctl<TelvarBox>("txtPoligonos");
  FiltroApostrofe::En({pol}, FiltroApostrofe::SoloTeclado);
  connect(pol, &TelvarBox::GotFocus, pol, [pol] { pol->selectAll(); });
  connect(pol, &TelvarBox::LostFocus, this, [this] { AvisarFormato(); });
  PrepararSuperficies(*this);
}

void frmListaPlanillaUF::Form_Activate() {
  VentanaSeccion::Form_Activate();
  DefinoGrilla();
}

void frmListaPlanillaUF::RefrescarDatos() {
  // Every row of the procedure, of every unit, whatever parcel is current.
  Proteger([&] { LeerDeclaradas(); });
}

void frmListaPlanillaUF::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = FilaParaMostrar();
  if (!rs) {
    Utiles().LimpiarControles(this, "fraDescr", false);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaPlan", rs, QString(), false);
  EstablecerModo();
}

long frmListaPlanillaUF::OrdinalActual() const {
  return HayFilaActual() ? long(Datos()->Recordset()->Value(FilasDeclaradas().ordinal).toLongLong()) : 0;
}

QString frmListaPlanillaUF::UnidadActual() const {
  return HayFilaActual() ? Datos()->Recordset()->Value("pla_NroUF").toString() : QString();
}

void frmListaPlanillaUF::AvisarFormato() {
  const QString t = Ctl<TelvarBox>("txtPoligonos")->Text();
  if (t.mid(2, 1) != "-") Aviso("El Formato del Campo Poligonos debe ser 'XX-XX'");
}

// A row added from a parcel belongs to the unit of that parcel's subparcel.
void frmListaPlanillaUF::Accion(const QString& acc) {
  VentanaSeccion::Accion(acc);
  if (acc == "A") Ctl<TelvarBox>("txtNroUF")->SetText(vgv_Subparcela.isNull() ? QString() : vgv_Subparcela.toString());
}

void frmListaPlanillaUF::Guardar() {
  // The row and its unit's total in one transaction: a failure leaves both as
  // they were.
  const qlonglong numero = vml_Modo == Alta ? FilasDeclaradas().Proximo() : OrdinalActual();
  // The surfaces as declared (a blank box is shown and stored as 0); the unit
  // number as its box shows it, the polygons trimmed, the polygon total
  // worked out from the surfaces and the unit total left to the rewrite below.
  const QString unidad = Ctl<TelvarBox>("txtNroUF")->Text();
  for (const char* n : kSuperficies)
    if (Ctl<TelvarBox>(n)->Text().trimmed().isEmpty()) Ctl<TelvarBox>(n)->SetText("0,00");
  double totalPoligono = 0;
  for (const char* n : kSuperficies) totalPoligono += ValorDeclarado(Buscar(n)).toDouble();
  EscribirFilaDeclarada(numero, {{"pla_NroUF", unidad},
                                 {"pla_Poligono", Ctl<TelvarBox>("txtPoligonos")->Text().trimmed()},
                                 {"pla_TotPol", totalPoligono},
                                 {"pla_TotUF", 0.0}});
  DeLaUnidad(unidad).Escribir(Escritura::Actualizar, QVariant(), {{"pla_TotUF", qlonglong(0)}});
  ReescribirTotalUnidad(unidad);
}

void frmListaPlanillaUF::Eliminar() {
  const QString unidad = UnidadActual();
  // The unit's total is written again without the polygon.
  EliminarDeclarado([&](const QVariant&) { ReescribirTotalUnidad(unidad); });
}

}  // namespace kvx::sections::phsections
