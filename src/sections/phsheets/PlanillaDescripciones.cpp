// The three sheets' descriptions: the surfaces every row carries, listed
// once, and what each sheet adds around them (row line, grid, totals,
// messages); and where each sheet's rows live.

#include <vector>

#include "common/Textos.h"
#include "sections/phsheets/Planilla.h"

namespace kvx::sections::phsheets {

using C = ClaseCampo;

namespace {

// A surface as the row line declares its box.
CampoPlanilla CajaDe(const Superficie& s) {
  // The surfaces are typed decimal boxes on each sheet; only control, header, column and width
  // come from the surface, so a limit changed here changes all seven boxes.
  return {.control = s.control, .rotulo = s.rotulo, .campo = s.columna, .clase = C::Tecleado, .decimal = true,
          .maxLength = 9, .ancho = s.ancho};
}

// The row line: `antes`, the surfaces, `despues`.
std::vector<CampoPlanilla> Linea(std::vector<CampoPlanilla> antes, const std::vector<CampoPlanilla>& despues) {
  // This loop runs while the descriptions below are being initialised. Objects at namespace scope
  // in one source file are built in the order they are defined, so kSuperficies must stay above
  // them; below them, it would be read before it was constructed.
  for (const Superficie& s : kSuperficies) antes.push_back(CajaDe(s));
  antes.insert(antes.end(), despues.begin(), despues.end());
  return antes;
}

// Three key fields, the seven surfaces and three totals make 13 fields, in the same order as the
// columns of GrillaUnidad. `tecleada` decides only whether the unit number is typed or shown; the
// three totals are Fijo, as the program fills them.
std::vector<CampoPlanilla> LineaUnidad(const char* txt, const char* rotulo, const char* col, bool tecleada,
                                       const char* txtTot, const char* rotTot, const char* colTot) {
  return Linea({{txt, rotulo, col, tecleada ? C::Tecleado : C::Fijo, false, 2, 560},
                {"txtPlanta", "Planta Orig.", "pla_Planta", C::Planta, false, 2, 640},
                {"txtPoligonos", kvx::textos::PoligonosQueLaIntegran, "pla_Poligono", C::Tecleado, false, 5, 1040}},
               {{"txtTotSuperP", "Total Superp.", "pla_SuperP", C::Fijo, true, 9, 900},
                {"txtTotPol", "Total Polígono", "pla_TotPol", C::Fijo, true, 9, 900},
                {txtTot, rotTot, colTot, C::Fijo, true, 9, 1000}});
}

// The floor is the only key here. Of the four fields after the surfaces, txtTotLib and txtTotMT
// are typed and also enter the row total through masTerminos, while the superposed and row totals
// are only shown.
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
  // One call fills all three lists, which keeps them the same length. DefinoGrilla and
  // LlenarGrilla take the column count from `columnas` and use the same index in the three, so an
  // entry missing from one would shift headers against data or read past its end.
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
  // Key columns carry the same text in both header rows because DefinoGrilla merges them
  // downwards. The polygon total must come next to last and the unit total last: LlenarGrilla
  // copies the sum of the first into the second. A unit with polygons of 50.00 and 30.00 shows
  // 80.00 on both rows; adding that column would give 160.00, whereas the "TOT." row shows 80.00.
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

// Gives seven controls on the unit sheets and nine on the common one. txtTotSuperP is not a term:
// the internal superposed surfaces already enter through their own boxes, and adding their total
// would count them twice.
std::vector<const char*> DescPlanilla::TerminosTotal() const {
  std::vector<const char*> t;
  for (const Superficie& s : kSuperficies) t.push_back(s.control);
  t.insert(t.end(), masTerminos.begin(), masTerminos.end());
  return t;
}

// The list depends on the sheet: the four Siempre surfaces for UC, six for UF, where stairs and
// ramps join them, and eight for SC with its two extra fields. Being a term and recomputing are
// separate settings: txtSupEpInt is in TerminosTotal but not here.
std::vector<const char*> DescPlanilla::Recalculan() const {
  std::vector<const char*> t;
  for (const Superficie& s : kSuperficies)
    if (s.recalcula == Recalcula::Siempre || (s.recalcula == Recalcula::SiSuperpuestas && recalculanSuperpuestas))
      t.push_back(s.control);
  t.insert(t.end(), masRecalculan.begin(), masRecalculan.end());
  return t;
}

// The four plain surfaces come from the shared list; the unit sheets add their polygon box, which
// makes five.
std::vector<const char*> DescPlanilla::Seleccionan() const {
  std::vector<const char*> t;
  for (const Superficie& s : kSuperficies)
    if (s.selecciona) t.push_back(s.control);
  t.insert(t.end(), masSeleccionan.begin(), masSeleccionan.end());
  return t;
}

// Planilla keeps a reference to its description, not a copy, so a description has to outlive its
// windows, as these namespace-scope objects do. The leading blank of ordenSub matters:
// AbrirSubLista appends it directly after "Id_Planilla=?", and without it the two words would run
// together in the statement.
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

// `marca` must differ between the sheets because all three keep their sub-rows in the same three
// tables. AbrirSubLista selects by ordinal and mark; with a shared mark, a UF row and a UC row of
// equal ordinal would show each other's sub-rows. Unlike UF, this sheet has its unit typed and
// looks for a duplicate before the required fields.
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

// EsComun and LlenarGrilla test the first character of colUnidad and colTotUnidad, so a sheet
// without them needs an empty string there, never a null pointer. With one key column and
// columnasPlanas at 4, LlenarGrilla shows column 0 as text, columns 1 to 4 (Cubierta to Balcón) as
// plain numbers and the rest, from Entrepisos on, with two decimals.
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

DondeFilas FilasDe(const DescPlanilla& d) {
  // The Tramite scope ties the rows to the procedure. `orden` is written with a leading blank,
  // which is trimmed here so that the declaration holds just the clause.
  return Lista({.tabla = QString::fromLatin1(d.tabla), .ambito = Ambito::Tramite, .orden = QString::fromLatin1(d.orden).trimmed()});
}

}  // namespace kvx::sections::phsheets
