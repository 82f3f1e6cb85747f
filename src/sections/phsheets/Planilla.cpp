#include "sections/phsheets/Planilla.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "common/Textos.h"

namespace kvx::sections::phsheets {

using namespace kvx::forms;
using C = ClaseCampo;

// ---- the three sheets ---------------------------------------------------------

namespace {

const char* const kPendiente = kvx::textos::TieneUnaOperacionPendiente;

// A surface as the row line declares its box.
CampoPlanilla CajaDe(const Superficie& s) {
  return {.control = s.control, .rotulo = s.rotulo, .campo = s.columna, .clase = C::Tecleado, .decimal = true,
          .maxLength = 9, .ancho = s.ancho};
}

// The row line: `antes`, the surfaces, `despues`.
std::vector<CampoPlanilla> Linea(std::vector<CampoPlanilla> antes, const std::vector<CampoPlanilla>& despues) {
  for (const Superficie& s : kSuperficies) antes.push_back(CajaDe(s));
  antes.insert(antes.end(), despues.begin(), despues.end());
  return antes;
}

std::vector<CampoPlanilla> LineaUnidad(const char* txt, const char* rotulo, const char* col, bool tecleada,
                                       const char* txtTot, const char* rotTot, const char* colTot) {
  return Linea({{txt, rotulo, col, tecleada ? C::Tecleado : C::Fijo, false, 2, 560},
                {"txtPlanta", "Planta Orig.", "pla_Planta", C::Planta, false, 2, 640},
                {"txtPoligonos", kvx::textos::PoligonosQueLaIntegran, "pla_Poligono", C::Tecleado, false, 5, 1040}},
               {{"txtTotSuperP", "Total Superp.", "pla_SuperP", C::Fijo, true, 9, 900},
                {"txtTotPol", "Total Polígono", "pla_TotPol", C::Fijo, true, 9, 900},
                {txtTot, rotTot, colTot, C::Fijo, true, 9, 1000}});
}

std::vector<CampoPlanilla> LineaComun() {
  return Linea({{"txtPlanta", "Planta", "pla_Planta", C::Planta, false, 2, 640}},
               {{"txtTotSuperP", "Total Superp.", "pla_SuperP", C::Fijo, true, 9, 900},
                {"txtTotLib", "Total Espacio Libre Ext.", "pla_TotLib", C::Tecleado, true, 9, 900},
                {"txtTotMT", "Muros y Tubos", "pla_TotMT", C::Tecleado, true, 9, 900},
                {"txtTotal", "Total", "pla_Total", C::Fijo, true, 9, 900}});
}

// A grid column beside the surfaces: its header rows 1 and 2 and its field.
struct ColumnaGrilla {
  const char* fila1;
  const char* fila2;
  const char* columna;
};

// The grid's columns: `antes`, the surfaces (row 1 reads "Superp.Int." over
// the superposed ones and `blanco` over the others), `despues`.
Encabezados ConSuperficies(const std::vector<ColumnaGrilla>& antes, const char* blanco,
                           const std::vector<ColumnaGrilla>& despues) {
  Encabezados e;
  auto poner = [&e](const char* f1, const char* f2, const char* col) {
    e.fila1.push_back(f1);
    e.fila2.push_back(f2);
    e.columnas.push_back(col);
  };
  for (const ColumnaGrilla& c : antes) poner(c.fila1, c.fila2, c.columna);
  for (const Superficie& s : kSuperficies) poner(s.superpuesta ? "Superp.Int." : blanco, s.encabezado, s.columna);
  for (const ColumnaGrilla& c : despues) poner(c.fila1, c.fila2, c.columna);
  return e;
}

// The grid of a unit sheet: the unit, floor and polygons, the surfaces, the
// superposed, polygon and unit totals.
Encabezados GrillaUnidad(const char* unidad, const char* colUnidad, const char* totUnidad, const char* colTotUnidad) {
  const char* kBlanco = "          ";
  return ConSuperficies({{unidad, unidad, colUnidad}, {"Planta", "Planta", "pla_Planta"}, {"Polig.", "Polig.", "pla_Poligono"}},
                        "       ",
                        {{kBlanco, "Tot.Super.", "pla_SuperP"}, {kBlanco, "Tot.Pol.", "pla_TotPol"},
                         {kBlanco, totUnidad, colTotUnidad}});
}

}  // namespace

// The widths let each header's longest word stand inside its own column.
const std::vector<Superficie> kSuperficies{
    {.control = "txtSupCub", .rotulo = "Cubierta", .columna = "pla_SupCub", .encabezado = "Cubierta",
     .selecciona = true, .recalcula = Recalcula::Siempre},
    {.control = "txtSupSemi", .rotulo = "Semi Cubierta", .columna = "pla_SupSem", .encabezado = "SemiCub.",
     .selecciona = true, .recalcula = Recalcula::Siempre},
    {.control = "txtSupDescu", .rotulo = "Des Cubierta", .columna = "pla_SupDes", .encabezado = "DesCub.",
     .selecciona = true, .recalcula = Recalcula::Siempre},
    {.control = "txtBalcon", .rotulo = "Balcón", .columna = "pla_Balcon", .encabezado = "Balcón", .selecciona = true,
     .recalcula = Recalcula::Siempre},
    {.control = "txtSupEpInt", .rotulo = "Entrepisos m2", .columna = "pla_ep_Int", .ancho = 1000,
     .encabezado = "Entrepisos", .superpuesta = true},
    {.control = "txtSupEsInt", .rotulo = "Escaleras m2", .columna = "pla_es_Int", .ancho = 1000,
     .encabezado = "Escaleras", .superpuesta = true, .recalcula = Recalcula::SiSuperpuestas},
    {.control = "txtSupRaInt", .rotulo = "Rampas m2", .columna = "pla_ra_Int", .ancho = 1000, .encabezado = "Rampas",
     .superpuesta = true, .recalcula = Recalcula::SiSuperpuestas},
};

std::vector<const char*> DescPlanilla::TerminosTotal() const {
  std::vector<const char*> t;
  for (const Superficie& s : kSuperficies) t.push_back(s.control);
  t.insert(t.end(), masTerminos.begin(), masTerminos.end());
  return t;
}

std::vector<const char*> DescPlanilla::Recalculan() const {
  std::vector<const char*> t;
  for (const Superficie& s : kSuperficies)
    if (s.recalcula == Recalcula::Siempre || (s.recalcula == Recalcula::SiSuperpuestas && recalculanSuperpuestas))
      t.push_back(s.control);
  t.insert(t.end(), masRecalculan.begin(), masRecalculan.end());
  return t;
}

std::vector<const char*> DescPlanilla::Seleccionan() const {
  std::vector<const char*> t;
  for (const Superficie& s : kSuperficies)
    if (s.selecciona) t.push_back(s.control);
  t.insert(t.end(), masSeleccionan.begin(), masSeleccionan.end());
  return t;
}

const DescPlanilla kPlanillaUF{
    .nombre = "frmPlanillaUF",
    .caption = kvx::textos::PlanillaDeUnidadesFuncionales,
    .ancho = 13260,
    .alto = 7425,
    .tabla = "PlanillaUF",
    .marca = "UF",
    .colUnidad = "pla_NroUF",
    .txtUnidad = "txtNroUF",
    .unidadTecleada = false,
    .colTotal = "pla_TotPol",
    .txtTotal = "txtTotPol",
    .colTotUnidad = "pla_TotUF",
    .colDestino = "Id_DestinoUF",
    .mascara = "######.#0",
    .orden = " Order by pla_NroUF,pla_Planta,pla_Poligono",
    .ordenSub = " Order By pla_Planta,pla_Poligono",
    .duplicado = "Ya Existen Datos Cargados de la UF-Planta-Polígono",
    .preguntaBaja = "Confirma Eliminar la Información de la Unidad Funcional ?",
    .duplicadoPrimero = false,
    .filtroPoligono = true,
    .campos = LineaUnidad("txtNroUF", "U.F.", "pla_NroUF", false, "txtTotUF", "Total Unidad Funcional", "pla_TotUF"),
    .masTerminos = {},
    .recalculanSuperpuestas = true,
    .masRecalculan = {},
    .masSeleccionan = {"txtPoligonos"},
    .formato = "^  UF   |^  Planta   |^ Polig.  |^Superficies|^Superficies|^Superficies|^Superficies|^Superficies|"
               "^Superficies|^Superficies|^Superficies|^Superficies|^Superficies",
    .grilla = GrillaUnidad("UF", "pla_NroUF", "Tot.UF", "pla_TotUF"),
    .columnasPlanas = 0,
    .columnasClave = 3,
    .minimizar = false,
};

const DescPlanilla kPlanillaUC{
    .nombre = "frmPlanillaUC",
    .caption = kvx::textos::PlanillaDeUnidadesComplementarias,
    .ancho = 13260,
    .alto = 8100,
    .tabla = "PlanillaUC",
    .marca = "UC",
    .colUnidad = "pla_NroUC",
    .txtUnidad = "txtNroUC",
    .unidadTecleada = true,
    .colTotal = "pla_TotPol",
    .txtTotal = "txtTotPol",
    .colTotUnidad = "pla_TotUC",
    .colDestino = "Id_DestinoUC",
    .mascara = "#####0.00",
    .orden = " Order by pla_NroUC,pla_Planta,pla_Poligono",
    .ordenSub = " Order By pla_Planta,pla_Poligono",
    .duplicado = "Ya Existen Datos Cargados de la UC-Planta-Polígono",
    .preguntaBaja = "Confirma Eliminar la Información de la Unidad Complementaria ?",
    .duplicadoPrimero = true,
    .filtroPoligono = false,
    .campos = LineaUnidad("txtNroUC", "U.C.", "pla_NroUC", true, "txtTotUC", "Total Unidad Complem.", "pla_TotUC"),
    .masTerminos = {},
    .recalculanSuperpuestas = false,
    .masRecalculan = {},
    .masSeleccionan = {"txtPoligonos"},
    .formato = "^  UC  |^ Planta |^ Polig. |^Superficies|^Superficies|^Superficies|^Superficies|^Superficies|"
               "^Superficies|^Superficies|^Superficies|^Superficies|^Superficies",
    .grilla = GrillaUnidad("UC", "pla_NroUC", "Tot.UC", "pla_TotUC"),
    .columnasPlanas = 0,
    .columnasClave = 3,
    .minimizar = true,
};

const DescPlanilla kPlanillaSC{
    .nombre = "frmPlanillaSC",
    .caption = "Planilla de Superficies Comunes",
    .ancho = 12960,
    .alto = 7425,
    .tabla = "PlanillaSC",
    .marca = "SC",
    .colUnidad = "",
    .txtUnidad = "",
    .unidadTecleada = false,
    .colTotal = "pla_Total",
    .txtTotal = "txtTotal",
    .colTotUnidad = "",
    .colDestino = "",
    .mascara = "#####0.00",
    .orden = " Order by pla_Planta",
    .ordenSub = " Order By pla_Planta",
    .duplicado = "Ya Existen Datos Cargados de la Planta",
    .preguntaBaja = "Confirma Eliminar la Información de la Superficie en Común ?",
    .duplicadoPrimero = true,
    .filtroPoligono = false,
    .campos = LineaComun(),
    .masTerminos = {"txtTotLib", "txtTotMT"},
    .recalculanSuperpuestas = true,
    .masRecalculan = {"txtTotLib", "txtTotMT"},
    .masSeleccionan = {},
    .formato = "^ Planta |^Superficies|^Superficies|^Superficies|^Superficies|^Superficies|"
               "^Superficies|^Superficies|^Superficies|^Superficies|^Superficies",
    .grilla = ConSuperficies({{"Planta", "Planta", "pla_Planta"}}, "        ",
                             {{"        ", "Tot.Super.", "pla_SuperP"},
                              {"        ", "Esp.Libre", "pla_TotLib"},
                              {"        ", "Mur.y Tub.", "pla_TotMT"},
                              {"        ", "    Total", "pla_Total"}}),
    .columnasPlanas = 4,
    .columnasClave = 1,
    .minimizar = true,
};

const SubLista kSubListas[3] = {{"PlanillaSpEn", "dtaEntre", "dbgEntre", "Entrepisos"},
                                {"PlanillaSpEs", "dtaEsca", "dbgEsca", "Escaleras"},
                                {"PlanillaSpRa", "dtaRamp", "dbgRamp", "Rampas"}};

long long Centesimos(double v) { return std::llround(v * 100.0); }

DondeFilas FilasDe(const DescPlanilla& d) {
  return Lista({.tabla = QString::fromLatin1(d.tabla), .ambito = Ambito::Tramite, .orden = QString::fromLatin1(d.orden).trimmed()});
}

// ---- the window ---------------------------------------------------------------

namespace {

// A sheet row's sub-rows: the three sheets number their rows apart, so a
// sub-row names the sheet it belongs to (Id_Planilla) beside the row's
// ordinal; one sub-row adds its own number (pla_Ordinal).
const QStringList kSubFilasDeLaFila = kColumnasTramite + QStringList{"Id_Ordinal", "Id_Planilla"};
const QStringList kSubFila = kColumnasTramite + QStringList{"Id_Ordinal", "pla_Ordinal", "Id_Planilla"};

// The sub-rows of the sheet row `claveFila` (its key and ordinal) of the
// sheet `marca`, in the three sub-lists.
void BorrarSubFilas(const QVariantList& claveFila, const char* marca) {
  QStringList tablas;
  for (const SubLista& s : kSubListas) tablas << QString::fromLatin1(s.tabla);
  BorrarFilasDe(tablas, DondeClave(kSubFilasDeLaFila), QVariantList(claveFila) << QString::fromLatin1(marca));
}

// An internal superposed surface: a term of the superposed total too.
bool EsSuperpuesta(const char* control) {
  return std::any_of(kSuperficies.begin(), kSuperficies.end(),
                     [control](const Superficie& s) { return s.superpuesta && std::strcmp(s.control, control) == 0; });
}

const QString kTagTecleado = TagDato("dtaPlan");
const QString kTagFijo = TagFijo("dtaPlan");
// The computed totals: never typed, so never asked for.
const QString kTagTotal = TagFijo("dtaPlan", false);
const QString kTagPlanta = TagCampo({.defecto = "0", .dta = "dtaPlan"});
const QString kTagCombo = TagLista("dtaPlan");

constexpr int kAltoDescr = 1420;   // the row line and the combos
constexpr int kAltoSupExt = 2060;  // the three sub-lists
constexpr int kAltoAbajo = kAltoDescr + kAltoSupExt;

QString Sub(const char* base, int i) { return NombreElemento(QString::fromLatin1(base), i); }

}  // namespace

Planilla::Planilla(const DescPlanilla& d) : d_(d) {
  setObjectName(d.nombre);
  DeclararFilas(FilasDe(d));
  using T = TipoControl;
  const int anchoGrilla = d.ancho - 1470;
  const int arriba = d.alto - kAltoAbajo - 495;
  std::vector<std::pair<QString, QString>> nombresSub;
  std::vector<DeclControl> c{
      {"dtaPlan", T::Data, "", 0, 0, 1215, 345, ""},
      {"MSFlexGrid", T::FlexGrid, "", 60, 60, anchoGrilla, d.alto - kAltoAbajo - 480, TagGrilla(), "", "", "",
       d.caption},
      {"fraDescr", T::Frame, "", 60, arriba, anchoGrilla, kAltoDescr, ""},
  };
  // The row line: each box under its header, announced by it. A header
  // keeps clear of the next one as far as its longest word allows, so that
  // two ("Semi Cubierta", "Des Cubierta") never read as one phrase.
  const QFontMetrics fm(QApplication::font());
  // The surfaces stand under two group headings, "Superficies" over the
  // row's own surfaces and "Superpuestas Internas" over the internal
  // superposed ones; their headers start below the group's.
  const auto grupoDe = [](const CampoPlanilla& f) -> int {
    for (const Superficie& s : kSuperficies)
      if (QString(s.control) == f.control) return s.superpuesta ? 1 : 0;
    return -1;
  };
  const char* const kGrupos[] = {"Superficies", "Superpuestas Internas"};
  int desde[2] = {-1, -1}, hasta[2] = {0, 0};
  for (int x = 60; const CampoPlanilla& f : d.campos) {
    if (const int g = grupoDe(f); g >= 0) {
      if (desde[g] < 0) desde[g] = x;
      hasta[g] = x + f.ancho - 20;
    }
    x += f.ancho;
  }
  int x = 60;
  for (const CampoPlanilla& f : d.campos) {
    const QString lbl = QString("lbl") + QString(f.control).mid(3);
    int palabra = 0;
    for (const QString& p : QString::fromUtf8(f.rotulo).split(u' ')) palabra = std::max(palabra, fm.horizontalAdvance(p));
    const int ancho = std::clamp((palabra + 1) * 15, f.ancho - 120, f.ancho - 20);
    const int g = grupoDe(f);
    if (g >= 0 && x == desde[g])
      c.push_back({g == 0 ? "lblSuperficies" : "lblSuperpuestasInt", T::Label, kGrupos[g], x, 40, hasta[g] - x, 255, "",
                   "fraDescr"});
    if (g >= 0) c.push_back({lbl, T::Label, QString::fromUtf8(f.rotulo), x, 320, ancho, 420, "", "fraDescr"});
    else c.push_back({lbl, T::Label, QString::fromUtf8(f.rotulo), x, 40, ancho, 700, "", "fraDescr"});
    const QString tag = f.clase == C::Tecleado ? kTagTecleado
                      : f.clase == C::Planta ? kTagPlanta
                      : QString(f.campo) == d.colUnidad ? kTagFijo
                                                        : kTagTotal;
    c.push_back({f.control, T::TelvarBox, "", x, 740, f.ancho - 20, 315, tag, "fraDescr", f.campo, lbl, "", f.maxLength});
    x += f.ancho;
  }
  if (*d.colDestino) {
    c.push_back({"lblDestino", T::Label, "Destino", 60, 1080, 700, 255, "", "fraDescr"});
    c.push_back({"cboDestino", T::ComboBox, "", 780, 1040, 2800, 315, kTagCombo, "fraDescr", d.colDestino, "lblDestino"});
    c.push_back({"lblEstado", T::Label, "Estado", 3780, 1080, 700, 255, "", "fraDescr"});
    c.push_back({"cboEstado", T::ComboBox, "", 4500, 1040, 2800, 315, kTagCombo, "fraDescr", "Id_Estado", "lblEstado"});
  }
  // The sub-lists, under their common header.
  c.push_back({"fraSupExt", T::Frame, "Superficies Superpuestas Externas", 60, arriba + kAltoDescr, anchoGrilla,
               kAltoSupExt, ""});
  for (int i = 0; i < 3; ++i) {
    const SubLista& s = kSubListas[i];
    const QString dta = QString::fromLatin1(s.datos);
    const QString marco = Sub("fraSub", i), bot = Sub("fraBot", i), dat = Sub("fraDatos", i), sup = Sub("fraSuper", i);
    // Three blocks of 3780 twips: they fit the narrowest sheet's width.
    const int x0 = 60 + i * 3780;
    c.push_back({dta, T::Data, "", 0, 0, 1215, 345, ""});
    c.push_back({marco, T::Frame, QString::fromUtf8(s.titulo), x0, 240, 3700, 1760, "", "fraSupExt"});
    c.push_back({s.grilla, T::DBGrid, "", 60, 240, 1800, 1440, "", marco, "", "", QString::fromUtf8(s.titulo)});
    c.push_back({bot, T::Frame, "", 1880, 240, 980, 1200, "", marco});
    c.push_back({Sub("cmdAlta", i), T::CommandButton, "Nuevo", 0, 0, 960, 360, "", bot, "", "", "Nueva Superficie"});
    c.push_back({Sub("cmdModi", i), T::CommandButton, "Modificar", 0, 400, 960, 360, "", bot, "", "", "Modificar Superficie"});
    c.push_back({Sub("cmdBaja", i), T::CommandButton, "Eliminar", 0, 800, 960, 360, "", bot, "", "", "Eliminar Superficie"});
    c.push_back({sup, T::Frame, "", 1880, 240, 980, 800, "", marco});
    c.push_back({Sub("cmdOk", i), T::CommandButton, "Aceptar", 0, 0, 960, 360, "", sup, "", "", "Aceptar"});
    c.push_back({Sub("cmdNo", i), T::CommandButton, "Cancelar", 0, 400, 960, 360, "", sup, "", "", "Cancelar"});
    c.push_back({dat, T::Frame, "", 2900, 180, 760, 1540, "", marco});
    // Their buttons too repeat each other's captions: each is named by its
    // sub-list ("Escaleras: Nuevo"), not by its place among the shown ones,
    // which changes as a sub-list hides its buttons for a sub-row.
    for (const auto& [boton, caption] : {std::pair{"cmdAlta", "Nuevo"}, std::pair{"cmdModi", "Modificar"},
                                         std::pair{"cmdBaja", "Eliminar"}, std::pair{"cmdOk", "Aceptar"},
                                         std::pair{"cmdNo", "Cancelar"}})
      nombresSub.push_back({Sub(boton, i), QString::fromUtf8(s.titulo) + ": " + QString::fromUtf8(caption)});
    const char* rotulos[] = {"Pta.", "Pol.", "m2"};
    // The three sub-lists label their boxes alike: each is named by its
    // sub-list and what it holds.
    const char* nombres[] = {"Planta", "Polígono", "m2"};
    for (int k = 0; k < 3; ++k) {
      const QString lbl = Sub(k == 0 ? "lblSupExt1" : k == 1 ? "lblSupExt2" : "lblSupExt3", i);
      const QString txt = Sub(k == 0 ? "txtSupExt1" : k == 1 ? "txtSupExt2" : "txtSupExt3", i);
      const bool req = k == 2 || i == 0;
      // Each box under its label, the last one whole inside the frame.
      c.push_back({lbl, T::Label, rotulos[k], 0, k * 480, 740, 220, "", dat});
      c.push_back({txt, T::TelvarBox, "", 0, k * 480 + 220, 740, 300, TagCampo({.habilitado = "%0%1%2%3%", .requerido = req, .dta = dta}),
                   dat,
                   k == 0 ? "pla_Planta" : k == 1 ? "pla_Poligono" : "pla_Metros", lbl, "", k == 2 ? 9 : 2});
      nombresSub.push_back({txt, QString::fromUtf8(s.titulo) + ": " + QString::fromUtf8(nombres[k])});
    }
  }
  // The maintenance buttons at the right.
  c.push_back({"picMant", T::Image, "", anchoGrilla + 15, 0, 1440, d.alto, ""});
  Declarar(c + Botones({anchoGrilla + 405, 900, 495},
                       {{Boton::Alta, "Alt", 120, "Agregar"}, {Boton::Modificar, "Mod", 680, "Modificar"},
                        {Boton::Baja, "Baja", 1240, "Eliminar"}, {Boton::Salir, "Salir", 1800, "Salir"},
                        {Boton::Aceptar, "Acep", 2360, "Aceptar"}, {Boton::Cancelar, "Canc", 2920, "Cancelar"}}));
  SetTamanioTwips(d.ancho, d.alto);
  // A sizable window with a close box and a maximise box (the unit and
  // common-surface sheets a minimise button too): only the grid stretches.
  ControlBox = true;
  MaxButton = true;
  MinButton = d.minimizar;
  BordeAjustable = true;
  for (const auto& [caja, nombre] : nombresSub) Buscar(caja)->setAccessibleName(nombre);
  SetCaption(QString::fromUtf8(d.caption));
  SetNombres("dtaPlan", "fraDescr");
  Buscar("dtaPlan")->hide();
  for (const char* grupo : {"lblSuperficies", "lblSuperpuestasInt"})
    Ctl<QLabel>(grupo)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The buttons' and the entry fields' frames only group them: no line.
  for (int i = 0; i < 3; ++i)
    for (const char* f : {"fraBot", "fraSuper", "fraDatos"}) Buscar(Sub(f, i))->setStyleSheet("QGroupBox { border: 0; }");

  for (const CampoPlanilla& f : d.campos) {
    auto* t = Caja(f.control);
    if (f.decimal) {
      t->SetTipoDatos(3);
      t->SetDecimales(2);
      t->SetNroMax(999999);
      t->SetMascara("#####0.00");
    } else if (QString(f.control) != "txtPoligonos") {
      t->SetNroMax(99);
    }
    t->SetMaxLength(f.maxLength);
  }
  if (!EsComun() && !d.unidadTecleada) Caja(d.txtUnidad)->SetNroMin(1);
  for (const char* n : d.Seleccionan()) {
    auto* t = Caja(n);
    connect(t, &TelvarBox::GotFocus, t, [t] { t->selectAll(); });
  }
  for (const char* n : d.Recalculan()) connect(Caja(n), &TelvarBox::LostFocus, this, [this] { CalcularTotales(); });
  auto soloDigitos = [](int& k) {
    if (k != 8 && (k < '0' || k > '9')) k = 0;
  };
  if (!EsComun()) {
    auto* pol = Caja("txtPoligonos");
    connect(pol, &TelvarBox::KeyPress, this, soloDigitos);
    connect(pol, &TelvarBox::LostFocus, this, [this, pol] { pol->SetText(PaddingCeros(pol->Text())); });
  }
  if (d.unidadTecleada)
    connect(Caja(d.txtUnidad), &TelvarBox::LostFocus, this, [this] { ValidarUnidadUC(); });

  for (int i = 0; i < 3; ++i) {
    const SubLista& s = kSubListas[i];
    auto* metros = Caja(Sub("txtSupExt3", i));
    metros->SetTipoDatos(3);
    metros->SetDecimales(2);
    metros->SetNroMax(999999);
    metros->SetMascara("#####0.00");
    Caja(Sub("txtSupExt1", i))->SetTipoDatos(2);
    Caja(Sub("txtSupExt1", i))->SetNroMax(99);
    Caja(Sub("txtSupExt2", i))->SetNroMax(99);
    if (d.filtroPoligono) {
      auto* pol = Caja(Sub("txtSupExt2", i));
      connect(pol, &TelvarBox::KeyPress, this, soloDigitos);
      connect(pol, &TelvarBox::LostFocus, this, [this, pol] { pol->SetText(PaddingCeros(pol->Text())); });
      connect(metros, &TelvarBox::LostFocus, this, [this] { CalcularTotales(); });
    }
    auto* g = Ctl<GrillaDatos>(s.grilla);
    auto* dta = Ctl<ControlDatos>(s.datos);
    dta->hide();
    g->SetDataSource(dta);
    g->AllowAddNew = g->AllowDelete = g->AllowUpdate = false;
    connect(dta, &ControlDatos::Reposition, this, [this, i] { MostrarSubFila(i); });
    connect(Ctl<QPushButton>(Sub("cmdAlta", i)), &QPushButton::clicked, this, [this, i] { cmdAlta_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdModi", i)), &QPushButton::clicked, this, [this, i] { cmdModi_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdBaja", i)), &QPushButton::clicked, this, [this, i] { cmdBaja_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdOk", i)), &QPushButton::clicked, this, [this, i] { cmdOk_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdNo", i)), &QPushButton::clicked, this, [this, i] { cmdNo_Click(i); });
  }
  connect(Grilla(), &GrillaFlexible::Click, this, [this] { MSFlexGrid_Click(); });
}

TelvarBox* Planilla::Caja(const QString& nombre) const { return Ctl<TelvarBox>(nombre); }
GrillaFlexible* Planilla::Grilla() const { return Ctl<GrillaFlexible>("MSFlexGrid"); }

QVariantList Planilla::ClaveFila(long ordinal) const { return FilasDeclaradas().Clave() << qlonglong(ordinal); }

long Planilla::OrdinalActual() const {
  const QVariant v = CampoActual(FilasDeclaradas().ordinal);
  return v.isNull() ? 0 : long(v.toLongLong());
}

QVariant Planilla::CampoActual(const QString& campo) const {
  return HayFilaActual() ? Datos()->Recordset()->Value(campo) : QVariant();
}

long Planilla::ProximoOrdinalPlanilla() const {
  return FilasDeclaradas().Proximo();
}

QString Planilla::PaddingCeros(const QString& t) const {
  const QString s = t.trimmed();
  if (s.isEmpty() || s.size() >= 2) return s;
  return QString(2 - s.size(), u'0') + s;
}

// ---- load, refresh, display -------------------------------------------------

void Planilla::Preparar() {
  for (int i = 0; i < 3; ++i) {
    Buscar(Sub("fraDatos", i))->setEnabled(false);
    Buscar(Sub("fraSuper", i))->hide();
  }
  vmi_OperPendiente = 0;
  vml_FilaMarcada = 0;
  ordinalMarcado_ = 0;
  if (*d_.colDestino) {
    Utiles().LlenarCombo(*vgo_BaseSistema, "Select * From DestinosUF Order by des_Descr", Buscar("cboDestino"),
                         "des_Descr", true, "Id_Destino", true);
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM EstadosPH Where est_Habilita=True ORDER BY est_Descr",
                         Buscar("cboEstado"), "est_Descr", true, "Id_Estado", true);
  }
  if (!EsComun() && !d_.unidadTecleada) {
    // Where the subparcel gives no unit number (class 13 types 1 and 2 store
    // "0") the user types it, from 1 to 99, as in the complementary sheet.
    QString numero, letras;
    UnidadClase13(numero, letras);
    const bool tecleada = numero.toLongLong() == 0;
    SetTag(Caja(d_.txtUnidad), tecleada ? kTagTecleado : kTagFijo);
    Caja(d_.txtUnidad)->SetTipoDatos(tecleada ? 2 : 0);
  }
}

void Planilla::Form_Load() {
  VentanaSeccion::Form_Load();
  LlenarGrilla();
}

void Planilla::RefrescarDatos() {
  Proteger([&] {
    AbrirDatos(*vgo_Base, FilasDeclaradas().Select(), db::dbOpenDynaset, FilasDeclaradas().Clave());
  });
}

void Planilla::AbrirSubLista(int i, long ordinal) {
  const SubLista& s = kSubListas[i];
  // An empty sheet points its sub-lists at every sub-row of the sheet, as the
  // row's key then has no ordinal; its buttons are hidden meanwhile.
  QString donde = DondeTramite();
  QVariantList p = ClaveDelTramite();
  if (ordinal > 0) {
    donde += " And Id_Ordinal=?";
    p << qlonglong(ordinal);
  }
  donde += " And Id_Planilla=?";
  p << QString::fromLatin1(d_.marca);
  Ctl<ControlDatos>(s.datos)->Abrir(*vgo_Base, QString("Select * From ") + s.tabla + " Where " + donde + d_.ordenSub,
                                    db::dbOpenDynaset, p);
}

void Planilla::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = Datos() ? Datos()->Recordset() : nullptr;
  conFilas_ = rs && rs->RecordCount() > 0;
  if (vml_Modo != Alta) {
    for (int i = 0; i < 3; ++i) Buscar(Sub("fraBot", i))->setVisible(conFilas_);
    Proteger([&] {
      for (int i = 0; i < 3; ++i) AbrirSubLista(i, OrdinalActual());
    });
  }
  if (!FilaParaMostrar()) {
    Utiles().LimpiarControles(this, "fraDescr", false);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaPlan", rs, QString(), false);
  EstablecerModo();
}

void Planilla::MostrarSubFila(int i) {
  auto* dta = Ctl<ControlDatos>(kSubListas[i].datos);
  const bool hay = dta->AbsolutePosition() >= 0;
  if (!hay) {
    for (const char* n : {"txtSupExt1", "txtSupExt2", "txtSupExt3"}) Caja(Sub(n, i))->SetText(QString());
  } else {
    Utiles().MostrarRegistro(this, kSubListas[i].datos, dta->Recordset(), QString(), false);
  }
  Buscar(Sub("cmdModi", i))->setVisible(hay);
  Buscar(Sub("cmdBaja", i))->setVisible(hay);
}

void Planilla::resizeEvent(QResizeEvent* e) {
  VentanaSeccion::resizeEvent(e);
  // The client area's size: below its own caption bar, where it draws one.
  const QSize cliente = TamanioCliente();
  const int H = Twips(cliente.height()), W = Twips(cliente.width());
  const int anchoGrilla = std::max(W - 1470, 600);
  auto* g = Grilla();
  auto* descr = Buscar("fraDescr");
  auto* ext = Buscar("fraSupExt");
  if (!g || !descr || !ext) return;
  g->setGeometry(g->x(), g->y(), Px(anchoGrilla), std::max(Px(H - kAltoAbajo - 480), 20));
  const int arriba = std::max(Px(H - kAltoAbajo - 495), g->y() + 20);
  descr->move(descr->x(), arriba);
  ext->move(ext->x(), arriba + Px(kAltoDescr));
  for (QWidget* b : Arreglo("cmdMant")) b->move(Px(anchoGrilla + 405), b->y());
  if (QWidget* p = Buscar("picMant")) p->setGeometry(Px(anchoGrilla + 15), p->y(), p->width(), cliente.height());
}

// ---- the grid -----------------------------------------------------------------

void Planilla::DefinoGrilla() {
  auto* g = Grilla();
  const int n = int(d_.grilla.columnas.size());
  g->SetFixedCols(0);
  g->SetCols(n);
  g->SetRows(4);
  g->SetFixedRows(3);
  g->SetFormatString(QString::fromUtf8(d_.formato));
  for (int col = 0; col < n; ++col) {
    g->SetTextMatrix(1, col, QString::fromUtf8(d_.grilla.fila1[col]));
    g->SetTextMatrix(2, col, QString::fromUtf8(d_.grilla.fila2[col]));
  }
  g->SetFixedCols(1);
  g->SetMergeCells(flexMergeRestrictColumns);
  g->SetMergeRow(0, true);
  for (int col = 0; col < d_.columnasClave; ++col) g->SetMergeCol(col, true);
  for (int col = 0; col < n; ++col) g->SetColWidth(col, col < d_.columnasClave ? 600 : 970);
  // The three columns fit the narrow grid beside its row selector, so no
  // header is cut and no sideways scrolling is needed.
  static const std::vector<Columna> kColumnasSub{{"Pta.", "pla_Planta", 420, dbgLeft},
                                                 {"Pol.", "pla_Poligono", 420, dbgLeft},
                                                 {"m2", "pla_Metros", 660, dbgLeft, "#####0.00"}};
  for (const SubLista& s : kSubListas) DefinirColumnas(Ctl<GrillaDatos>(s.grilla), kColumnasSub);
}

void Planilla::LlenarGrilla() {
  auto* g = Grilla();
  const int n = int(d_.grilla.columnas.size());
  ordinales_.clear();
  db::RecordsetPtr rs;
  if (!Proteger([&] {
        rs = vgo_Base->AbrirRecordset(FilasDeclaradas().Select(), db::dbOpenSnapshot, FilasDeclaradas().Clave());
      }))
    return;
  // Merging is worked out once, after the cells are written.
  g->SetMergeCells(flexMergeNever);
  g->SetRows(3);  // no text or look of an earlier filling stays
  g->SetRows(4);
  struct Remezcla {
    GrillaFlexible* g;
    ~Remezcla() { g->SetMergeCells(flexMergeRestrictColumns); }
  } remezcla{g};
  if (rs->EOF_()) return;
  // Sums in hundredths of the stored values; the unit-total column repeats
  // each unit's total on its rows, so its sum is the polygon totals' sum.
  std::vector<long long> sumas(n, 0);
  const int plano = d_.columnasPlanas;
  // The cells' texts first, so that the grid's rows are set once.
  std::vector<QString> celdas;
  // Each column's field found once, not by its name at every cell; a name
  // the table lacks still raises the recordset's error at its first read.
  std::vector<int> campos;
  for (int col = 0; col < n; ++col) {
    const QString nombre = QString::fromLatin1(d_.grilla.columnas[col]);
    const int i = rs->FieldIndex(nombre);
    if (i < 0) (void)rs->Value(nombre);
    campos.push_back(i);
  }
  const int campoOrdinal = rs->FieldIndexLiteral("Id_Ordinal");
  // A sheet repeats its values (zeros most of all): each is formatted once.
  // Keyed by the value's bits, so that -0 and 0 stay apart.
  QHash<quint64, QString> pantalla, mascara;
  auto texto = [&](QHash<quint64, QString>& hechos, double x, bool plana) -> const QString& {
    quint64 bits;
    std::memcpy(&bits, &x, sizeof bits);
    auto it = hechos.constFind(bits);
    if (it == hechos.constEnd())
      it = hechos.insert(bits, plana ? format::NumeroPantalla(x) : format::AplicarMascara(x, "#####0.00"));
    return *it;
  };
  for (; !rs->EOF_(); rs->MoveNext()) {
    ordinales_.push_back(long(rs->Value(campoOrdinal).toLongLong()));
    for (int col = 0; col < n; ++col) {
      const QVariant v = rs->Value(campos[col]);
      if (col < d_.columnasClave) {
        celdas.push_back(v.toString());
        continue;
      }
      const double x = v.isNull() ? 0.0 : v.toDouble();
      sumas[col] += Centesimos(x);
      celdas.push_back(col <= plano ? texto(pantalla, x, true) : texto(mascara, x, false));
    }
  }
  const int fila = 3 + int(ordinales_.size());
  g->SetRows(fila + 1);
  for (int r = 3; r < fila; ++r)
    for (int col = 0; col < n; ++col) g->SetTextMatrix(r, col, celdas[size_t(r - 3) * size_t(n) + size_t(col)]);
  if (*d_.colTotUnidad) sumas[n - 1] = sumas[n - 2];
  const QColor cara = QApplication::palette().color(QPalette::Button);
  g->SetRow(fila);
  for (int col = 0; col < n; ++col) {
    g->SetTextMatrix(fila, col, col == 0 ? QString("TOT.") : col < d_.columnasClave ? QString()
                                                                                 : format::AplicarMascara(DeCentesimos(sumas[col]), "#####0.00"));
    g->SetCol(col);
    g->SetCellBackColor(cara);
  }
}

void Planilla::MarcarFila(long fila, bool marcar) {
  auto* g = Grilla();
  if (fila < 3 || fila >= g->Rows() - 1) return;
  g->SetRow(int(fila));
  for (int col = 1; col < g->Cols(); ++col) {
    g->SetCol(col);
    g->SetCellFontBold(marcar);
  }
}

void Planilla::MSFlexGrid_Click() {
  auto* g = Grilla();
  const int r = g->Row(), c = g->Col();
  if (c < 1 || r >= g->Rows() - 1 || r < 3 || r - 3 >= int(ordinales_.size())) return;
  if (vml_FilaMarcada > 0) MarcarFila(vml_FilaMarcada, false);
  vml_FilaMarcada = r;
  ordinalMarcado_ = ordinales_[r - 3];
  MarcarFila(r, true);
  // The row is found by its key, which tells apart rows that share texts.
  const long pos = PosicionDeOrdinal(ordinalMarcado_);
  if (pos >= 0) Datos()->SetAbsolutePosition(pos);
}

void Planilla::RestaurarMarca() {
  // The mark follows its row, wherever refills have moved it.
  if (ordinalMarcado_ <= 0) return;
  for (size_t k = 0; k < ordinales_.size(); ++k) {
    if (ordinales_[k] != ordinalMarcado_) continue;
    auto* g = Grilla();
    vml_FilaMarcada = 0;
    g->SetRow(int(k) + 3);
    g->SetCol(1);
    MSFlexGrid_Click();
    return;
  }
  vml_FilaMarcada = 0;
  ordinalMarcado_ = 0;
}

void Planilla::IrA(long ordinal) {
  if (!Datos() || !Datos()->Recordset() || ordinal <= 0) return;
  const long pos = PosicionDeOrdinal(ordinal);
  if (pos >= 0) Datos()->SetAbsolutePosition(pos);
  else Datos()->MoveFirst();
}

void Planilla::Refrescar() {
  const long actual = OrdinalActual();
  RefrescarDatos();
  Rellenar(actual);
}

void Planilla::Rellenar(long actual) {
  LlenarGrilla();
  if (ordinalMarcado_ > 0) RestaurarMarca();
  else IrA(actual);
}

void Planilla::Form_Activate() {
  // Reading the rows again keeps the row the user was on.
  if (Editando()) return;
  const long actual = OrdinalActual();
  RefrescarDatos();
  IrA(actual);
  EstablecerModo();
}

// ---- totals -------------------------------------------------------------------

long long Planilla::CentesimosCaja(const char* control, bool poner0) {
  auto* t = Caja(control);
  if (t->Text().trimmed().isEmpty()) {
    if (poner0) t->SetText("0");
    return 0;
  }
  const auto v = format::LeerNumero(t->Text());
  return v ? Centesimos(*v) : 0;
}

long long Planilla::MetrosExternos(long ordinal) const {
  long long suma = 0;
  for (const SubLista& s : kSubListas) {
    auto rs = vgo_Base->AbrirRecordset(QString("Select pla_Metros From ") + s.tabla + " Where " + DondeClave(kSubFilasDeLaFila),
                                       db::dbOpenSnapshot, ClaveFila(ordinal) << QString::fromLatin1(d_.marca));
    for (; !rs->EOF_(); rs->MoveNext())
      if (!rs->Value(0).isNull()) suma += Centesimos(rs->Value(0).toDouble());
  }
  return suma;
}

void Planilla::CalcularTotales() {
  long long total = 0, superp = 0;
  for (const char* n : d_.TerminosTotal()) {
    const long long v = CentesimosCaja(n, true);
    total += v;
    if (EsSuperpuesta(n)) superp += v;
  }
  const long ordinal = vml_Modo == Alta ? ProximoOrdinalPlanilla() : OrdinalActual();
  if (conFilas_) {
    Proteger([&] {
      const long long ext = MetrosExternos(ordinal);
      total += ext;
      superp += ext;
    });
  }
  Caja("txtTotSuperP")->SetText(format::AplicarMascara(DeCentesimos(superp), d_.mascara));
  Caja(d_.txtTotal)->SetText(format::AplicarMascara(DeCentesimos(total), d_.mascara));
}

void Planilla::ActualizarTotalesFila(long ordinal) {
  // From what is stored, never from the edit line: a modify that is later
  // cancelled must not leave totals of values that were never saved.
  QStringList cols;
  for (const Superficie& f : kSuperficies) cols << f.columna;
  if (EsComun()) cols << "pla_TotLib" << "pla_TotMT";
  const DondeFilas& f = FilasDeclaradas();
  QString sel = "Select " + cols.join(",") + (EsComun() ? "" : QString(",") + d_.colUnidad) + ",pla_Planta From " +
                f.tabla + " Where " + f.Donde() + " And " + f.ordinal + "=?";
  auto rs = vgo_Base->AbrirRecordset(sel, db::dbOpenSnapshot, ClaveFila(ordinal));
  if (rs->EOF_()) return;
  long long total = 0, superp = 0;
  for (int k = 0; k < cols.size(); ++k) {
    const QVariant v = rs->Value(k);
    const long long c = v.isNull() ? 0 : Centesimos(v.toDouble());
    total += c;
    if (k < int(kSuperficies.size()) && kSuperficies[k].superpuesta) superp += c;
  }
  const long long ext = MetrosExternos(ordinal);
  total += ext;
  superp += ext;
  f.Escribir(Escritura::Actualizar, qlonglong(ordinal), {{d_.colTotal, DeCentesimos(total)}, {"pla_SuperP", DeCentesimos(superp)}});
  if (!EsComun()) ActualizarTotalUnidad(rs->Value(d_.colUnidad));
}

void Planilla::ActualizarTotalUnidad(const QVariant& unidad) {
  if (EsComun()) return;
  const QString u = unidad.toString();
  const DondeFilas& f = FilasDeclaradas();
  const QVariantList clave = f.Clave() << u;
  auto rs = vgo_Base->AbrirRecordset("Select pla_TotPol From " + f.tabla + " Where " + f.Donde() + " And " + d_.colUnidad + "=?",
                                     db::dbOpenSnapshot, clave);
  long long suma = 0;
  for (; !rs->EOF_(); rs->MoveNext())
    if (!rs->Value(0).isNull()) suma += Centesimos(rs->Value(0).toDouble());
  vmd_TotalUnidad = DeCentesimos(suma);
  EscribirFila(Escritura::Actualizar, f.tabla, f.Columnas() << d_.colUnidad, clave, {{d_.colTotUnidad, vmd_TotalUnidad}});
}

void Planilla::ActualizarTotales() {
  const long ordinal = OrdinalActual();
  if (ordinal > 0) {
    // The common surfaces rewrite only the row of the floor shown: while a
    // modify holds another floor, no stored total changes.
    bool escribir = true;
    if (EsComun())
      escribir = CampoActual("pla_Planta").toString() == Caja("txtPlanta")->Text() || vml_Modo != Modificacion;
    if (escribir) EnTransaccion([&] { ActualizarTotalesFila(ordinal); });
  }
  const long modo = vml_Modo;
  const bool editando = modo == Modificacion;
  // Keep what is being typed in a modify: the refresh would show the stored row.
  std::vector<std::pair<TelvarBox*, QString>> guardados;
  QVariant destino, estado;
  if (editando) {
    for (const CampoPlanilla& f : d_.campos) guardados.push_back({Caja(f.control), Caja(f.control)->Text()});
    if (*d_.colDestino) {
      destino = Ctl<ComboBox>("cboDestino")->ListIndex();
      estado = Ctl<ComboBox>("cboEstado")->ListIndex();
    }
  }
  Refrescar();
  if (editando) {
    // The modify goes on over the rows read again: its mode and what was typed are put back.
    vml_Modo = modo;
    for (auto& [t, s] : guardados) t->SetText(s);
    if (*d_.colDestino) {
      Ctl<ComboBox>("cboDestino")->SetListIndex(destino.toInt());
      Ctl<ComboBox>("cboEstado")->SetListIndex(estado.toInt());
    }
    EstablecerModo();
    CalcularTotales();
  }
}

// ---- the unit designation -----------------------------------------------------

void Planilla::UnidadClase13(QString& numero, QString& letras) const {
  numero = vgs_SubparcNum;
  letras = vgv_SubparcLetra.toString();
  if (vgl_IdTipo != 13) return;
  // Class 13 sets no subparcel context: the navigator's current parcel holds it.
  const QVariant sub = vgo_Utiles().BuscarValor(*vgo_Base, "TramitesDetalle", "det_SubP", DondeParcela(), QVariant(),
                                                ClaveParcela());
  numero.clear();
  letras.clear();
  for (QChar ch : sub.toString().trimmed()) {
    if (ch.isDigit()) numero += ch;
    else if (ch.isLetter()) letras += ch;
  }
}

bool Planilla::ValidarUnidadUC() {
  auto* t = Caja(d_.txtUnidad);
  if (t->Text().isEmpty()) return true;
  QString numero, letras;
  UnidadClase13(numero, letras);
  // A subparcel without letters (class 13 types 1 and 2 store "0") names no
  // unit: the designation typed stands, within the box's two characters.
  if (!letras.isEmpty() && (numero + letras).size() < 6 && !letras.contains(t->Text(), Qt::CaseInsensitive)) {
    sections::Caja("La Unidad Complementaria debe encontrarse en la cadena <" + letras.toUpper() + ">",
                   int(vbCritical) | vbOKOnly);
    t->SetText(QString());
    t->setFocus();
    return false;
  }
  t->SetText(t->Text().toUpper());
  return true;
}

// ---- row maintenance ------------------------------------------------------------

bool Planilla::Pendiente() {
  if (vmi_OperPendiente == 0) return false;
  sections::Caja(QString::fromUtf8(kPendiente), vbExclamation);
  return true;
}

void Planilla::EstadoSubListas(bool botones) {
  for (int i = 0; i < 3; ++i) {
    Buscar(Sub("fraDatos", i))->setEnabled(false);
    Buscar(Sub("fraSuper", i))->hide();
    Buscar(Sub("fraBot", i))->setVisible(botones);
  }
}

// Every word but "S" waits for an open sub-list entry; a new row starts with
// empty sub-lists of its own, the modify shows their buttons, and the accept
// returns to the row it started from.
void Planilla::Accion(const QString& acc) {
  if (acc != "S" && Pendiente()) return;
  if (acc == "O") entradaAceptar_ = OrdinalActual();
  if (acc == "M") EstadoSubListas(true);
  VentanaSeccion::Accion(acc);
  if (acc == "A") {
    const long nuevo = ProximoOrdinalPlanilla();
    for (int i = 0; i < 3; ++i) {
      Utiles().LimpiarControles(this, Sub("fraDatos", i), false);
      AbrirSubLista(i, nuevo);
    }
    EstadoSubListas(false);
    if (!EsComun() && !d_.unidadTecleada) {
      QString numero, letras;
      UnidadClase13(numero, letras);
      Caja(d_.txtUnidad)->SetText(numero.toLongLong() == 0 ? QString() : numero);
    }
  }
}

void Planilla::Cancelar() {
  const long entrada = OrdinalActual();
  if (vml_Modo == Alta) {
    // The sub-rows entered for the abandoned row, of this sheet only.
    const long nuevo = ProximoOrdinalPlanilla();
    EnTransaccion([&] { BorrarSubFilas(ClaveFila(nuevo), d_.marca); });
  }
  VentanaSeccion::Cancelar();
  // The stored rows again (the grid shows them, totals included), on the row the cancel started from.
  Refrescar();
  IrA(entrada);
  EstablecerModo();
  EstadoSubListas(conFilas_);
}

bool Planilla::ValidarDuplicado() {
  const DondeFilas& f = FilasDeclaradas();
  QString donde = f.Donde() + " And pla_Planta=?";
  QVariantList p = f.Clave() << Caja("txtPlanta")->Text().trimmed();
  if (!EsComun()) {
    donde += QString(" And ") + d_.colUnidad + "=? And pla_Poligono=?";
    p << Caja(d_.txtUnidad)->Text() << Caja("txtPoligonos")->Text().trimmed();
  }
  QVariant otro;
  if (!Proteger([&] { otro = vgo_Utiles().BuscarValor(*vgo_Base, f.tabla, f.ordinal, donde, QVariant(), p); }))
    return false;
  if (otro.isNull() || (vml_Modo == Modificacion && otro.toLongLong() == OrdinalActual())) return true;
  if (!Editando()) return true;
  sections::Caja(QString::fromUtf8(d_.duplicado), vbExclamation);
  return false;
}

std::vector<VentanaSeccion::Chequeo> Planilla::Chequeos() {
  const Chequeo duplicado = [this] { return ValidarDuplicado(); };
  const Chequeo requeridos = Requeridos("fraDescr");
  if (d_.duplicadoPrimero) return {duplicado, requeridos};
  return {requeridos, duplicado};
}

void Planilla::TrasGuardar() {
  const long actual = OrdinalActual();
  Consultar();
  Rellenar(actual);
  EstablecerModo();
  EstadoSubListas(conFilas_);
  IrA(entradaAceptar_);
}

bool Planilla::Validar() {
  CalcularTotales();
  return !d_.unidadTecleada || ValidarUnidadUC();
}

void Planilla::Guardar() {
  const bool alta = vml_Modo == Alta;
  const long ordinal = alta ? ProximoOrdinalPlanilla() : OrdinalActual();
  const QVariant unidadAnterior = alta || EsComun() ? QVariant() : CampoActual(d_.colUnidad);
  Columnas columnas;
  for (const CampoPlanilla& f : d_.campos) {
    if (f.clase == C::Fijo && f.campo != QString(d_.colUnidad)) continue;  // totals are computed below
    QVariant v;
    const QString texto = Caja(f.control)->Text();
    if (f.decimal) {
      v = NumeroTipeado(Caja(f.control)).value_or(0.0);
    } else {
      v = QString(f.campo) == "pla_Poligono" ? texto.trimmed() : texto;
    }
    columnas.emplace_back(f.campo, v);
  }
  if (*d_.colDestino) {
    columnas.emplace_back(d_.colDestino, Valor(Buscar("cboDestino")));
    columnas.emplace_back("Id_Estado", Valor(Buscar("cboEstado")));
  }
  const DondeFilas& f = FilasDeclaradas();
  f.Escribir(alta ? Escritura::Insertar : Escritura::Actualizar, qlonglong(ordinal), columnas);
  ActualizarTotalesFila(ordinal);
  if (!EsComun()) {
    // The unit's destination and state are those of the row saved last.
    const QVariant unidad = Caja(d_.txtUnidad)->Text();
    EscribirFila(Escritura::Actualizar, f.tabla, f.Columnas() << d_.colUnidad, f.Clave() << unidad,
                 {{d_.colDestino, Valor(Buscar("cboDestino"))}, {"Id_Estado", Valor(Buscar("cboEstado"))}});
    // A designation changed by the modify leaves its former unit short of a row.
    if (unidadAnterior.isValid() && unidadAnterior.toString() != unidad.toString()) ActualizarTotalUnidad(unidadAnterior);
  }
}

void Planilla::Eliminar() {
  const long ordinal = OrdinalActual();
  if (ordinal <= 0) return;
  const QVariant unidad = EsComun() ? QVariant() : CampoActual(d_.colUnidad);
  // The row goes with its sub-rows of this sheet only (Id_Planilla), and its unit's total is recounted.
  const bool ok = EliminarConPregunta(QString::fromUtf8(d_.preguntaBaja), [&] {
    BorrarSubFilas(ClaveFila(ordinal), d_.marca);
    BorrarDeclarado(qlonglong(ordinal));
    if (!EsComun()) ActualizarTotalUnidad(unidad);
  });
  if (!ok) return;
  // The grid holds the rows left; the deleted row's place goes to the first.
  Rellenar(ordinal);
  EstablecerModo();
}

// ---- the sub-lists ----------------------------------------------------------------

void Planilla::cmdAlta_Click(int i) {
  if (Pendiente()) return;
  vmi_OperPendiente = 1;
  Buscar(Sub("fraSuper", i))->show();
  Buscar(Sub("fraBot", i))->hide();
  Buscar(Sub("fraDatos", i))->setEnabled(true);
  Grilla()->setEnabled(false);
  for (const char* n : {"txtSupExt1", "txtSupExt2", "txtSupExt3"}) Caja(Sub(n, i))->SetText(QString());
  Caja(Sub("txtSupExt1", i))->setFocus();
}

void Planilla::cmdModi_Click(int i) {
  if (Pendiente()) return;
  vmi_OperPendiente = 2;
  Buscar(Sub("fraSuper", i))->show();
  Buscar(Sub("fraBot", i))->hide();
  Buscar(Sub("fraDatos", i))->setEnabled(true);
  Grilla()->setEnabled(false);
  Caja(Sub("txtSupExt1", i))->setFocus();
}

void Planilla::cmdOk_Click(int i) {
  for (const char* n : {"txtSupExt1", "txtSupExt2", "txtSupExt3"}) {
    auto* t = Caja(Sub(n, i));
    if (t->Text().isEmpty()) {
      ServicioDialogos::Mensaje(this, QString::fromUtf8("El campo no puede estar vacío"), vbOKOnly, QString());
      t->setFocus();
      return;
    }
  }
  const SubLista& s = kSubListas[i];
  const long dueno = OrdinalActual();
  auto* dta = Ctl<ControlDatos>(s.datos);
  const QString tabla = QString::fromLatin1(s.tabla);
  const QString donde = DondeTramite() + " And Id_Ordinal=?";
  // Sub-rows are numbered across the three sheets, so the look-up of one also
  // names the sheet that owns it.
  const long numero = vmi_OperPendiente == 1
                          ? ProximoOrdinal(*vgo_Base, tabla, "pla_Ordinal", donde, ClaveFila(dueno))
                          : long(dta->Recordset()->Value("pla_Ordinal").toLongLong());
  const QString planta = Caja(Sub("txtSupExt1", i))->Text(), poligono = Caja(Sub("txtSupExt2", i))->Text();
  const QVariantList clave = ClaveFila(dueno) << qlonglong(numero) << QString::fromLatin1(d_.marca);
  const bool ok = EnTransaccion([&] {
    const double metros = NumeroTipeado(Caja(Sub("txtSupExt3", i))).value_or(0.0);
    EscribirFila(Escritura::SegunExista, tabla, kSubFila, clave, {{"pla_Planta", planta}, {"pla_Poligono", poligono}, {"pla_Metros", metros}});
    if (!(EsComun() && vml_Modo == Modificacion && CampoActual("pla_Planta").toString() != Caja("txtPlanta")->Text()))
      ActualizarTotalesFila(dueno);
  });
  if (!ok) return;  // the entry stays open with what was typed
  vmi_OperPendiente = 0;
  Buscar(Sub("fraSuper", i))->hide();
  Buscar(Sub("fraBot", i))->show();
  Buscar(Sub("fraDatos", i))->setEnabled(false);
  Grilla()->setEnabled(true);
  ActualizarTotales();
}

void Planilla::cmdNo_Click(int i) {
  vmi_OperPendiente = 0;
  Buscar(Sub("fraSuper", i))->hide();
  Buscar(Sub("fraBot", i))->show();
  Buscar(Sub("fraDatos", i))->setEnabled(false);
  MostrarSubFila(i);
  Grilla()->setEnabled(true);
  ActualizarTotales();
}

void Planilla::cmdBaja_Click(int i) {
  if (Pendiente()) return;
  auto* dta = Ctl<ControlDatos>(kSubListas[i].datos);
  if (dta->AbsolutePosition() < 0) {
    sections::Caja(kvx::textos::NoExistenDatosAEliminar, vbExclamation);
    return;
  }
  const long numero = long(dta->Recordset()->Value("pla_Ordinal").toLongLong());
  const long dueno = OrdinalActual();
  // One external surface of the row, and the row's totals recomputed.
  if (sections::Caja("Confirma Eliminar la Superficie Externa ?", vbYesNo) == vbYes) {
    EnTransaccion([&] {
      BorrarFilasDe({QString::fromLatin1(kSubListas[i].tabla)}, DondeClave(kSubFila),
                    ClaveFila(dueno) << qlonglong(numero) << QString::fromLatin1(d_.marca));
      if (!(EsComun() && vml_Modo == Modificacion && CampoActual("pla_Planta").toString() != Caja("txtPlanta")->Text()))
        ActualizarTotalesFila(dueno);
    });
  }
  ActualizarTotales();
}

}  // namespace kvx::sections::phsheets
