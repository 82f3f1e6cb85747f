// The columns a sibling-application file fills, table by table: most are
// read from the user database's definitions, so this is the list the files
// have always carried, byte for byte. A column added to a table's definition
// that the sibling file does not carry fails here by name, before an import
// expects a value the file never had.

#include <gtest/gtest.h>

#include <QStringList>

#include "exchange/Externo.h"

namespace kvx::exchange::detail {
namespace {

// Compares TablasExternas() with a list written out by hand, position by position: the order of
// the tables, the order of the columns and the case of each letter all count. The expected list
// must stay independent of the database definitions; derived from them, it would follow any change
// and the test could no longer notice one. None of the lists names Cuit or Id_Tramite.
TEST(TablasExternas, SonLasColumnasQueLosArchivosTraen) {
  const struct {
    // The name that goes with the entry on the sibling file's side. It equals the table name
    // except for Notas, whose rows belong to Restricciones, so the two are kept and checked apart.
    const char* nombre;
    // The table of the user database that receives the rows.
    const char* tabla;
    // A vector because the lengths vary widely, from 2 columns in InformeTecnico to 48 in
    // TramitesDetalle. The order differs between similar tables: FormuCarac has frm_Formu before
    // Id_Ordinal, FormuReciclado after it. Sorting or regrouping a list for neatness would
    // therefore break the comparison. The spelling is as exact as the order, as in tra_final or
    // id_Provincia with their small letters.
    std::vector<const char*> columnas;
  } casos[] = {
      {"Tramites",
       "Tramites",
       {"Id_Tipo", "Id_Subtra", "Id_Destino", "Id_NDD", "Id_Motivo", "tra_Aclara", "tra_final", "lad_Long",
        "tra_EnCarac", "Id_Profes", "Generada", "tra_Plano", "tra_Posesion", "tra_Responsa", "tra_ley10472",
        "tra_Origen", "tra_Version"}},
      {"TramitesDetalle",
       "TramitesDetalle",
       {"Id_Ordinal",    "det_pdo",       "det_pda",      "det_Intere",     "det_Otros",      "det_Clave",
        "tra_control",   "Id_TipoParc",   "Id_EstadoP",   "Id_EstadoC",     "det_Nomen",      "det_Circ",
        "det_Secc",      "det_ChaN",      "det_ChaL",     "det_QtaN",       "det_QtaL",       "det_FraN",
        "det_FraL",      "det_MzaN",      "det_MzaL",     "det_ParN",       "det_ParL",       "det_SubP",
        "det_LetraPr",   "det_Notas",     "det_Ratifica", "det_NoRatifica", "det_Ampliacion", "det_Demolicion",
        "det_DentroPol", "det_Incremen",  "det_InvComun", "det_InvLindero", "det_EntrePiso",  "det_Cambio",
        "det_Error",     "det_UFSReglam", "det_PlPdo",    "det_PlOrd",      "det_PlAno",      "det_Visado",
        "det_Tramitar",  "det_Inconsis",  "det_ObleaReg", "Id_Disposicion", "det_UnidadF",    "det_UnidadC"}},
      {"Titulares",
       "Titulares",
       {"Id_Ordinal", "tit_Ordinal", "tit_TipoId",   "tit_EsTitu", "tit_Descr",   "tit_Iden",    "tit_Tipo",
        "tit_Apell",  "tit_Nomb",    "tit_Naci",     "Id_TipoDoc", "tit_NroDoc",  "Id_TipoCuit", "CuitT",
        "tit_Calle",  "tit_Numero",  "tit_Km",       "tit_1_2",    "tit_S_N",     "tit_Cuerpo",  "tit_Piso",
        "tit_Depto",  "tit_entre",   "tit_Entre1",   "tit_Entre2", "tit_Esquina", "tit_Loca",    "tit_CodP",
        "tit_CPA",    "tit_CCorreo", "id_Provincia", "tit_RazSoc", "Id_NatJur",   "CuitPJ",      "tit_NroInsc"}},
      {"Domicilios",
       "Domicilios",
       {"Id_Ordinal",   "dom_CalleU",  "dom_NumeroU", "dom_KmU",      "dom_1_2U",      "dom_S_NU",
        "dom_CuerpoU",  "dom_PisoU",   "dom_DeptoU",  "dom_EntreU",   "dom_EntreU1",   "dom_EntreU2",
        "dom_EsquinaU", "dom_LocaU",   "dom_CodPU",   "dom_CPAU",     "dom_CCorreoU",  "id_ProvinciaU",
        "dom_CalleP",   "dom_NumeroP", "dom_KmP",     "dom_1_2P",     "dom_S_NP",      "dom_CuerpoP",
        "dom_PisoP",    "dom_DeptoP",  "dom_EntreP",  "dom_EntreP1",  "dom_EntreP2",   "dom_EsquinaP",
        "dom_LocaP",    "dom_CodPP",   "dom_CPAP",    "dom_CCorreoP", "id_ProvinciaP", "dom_DestiP"}},
      {"InformeTecnico", "InformeTecnico", {"Id_OrdPpal", "inf_Obser"}},
      {"Infraestructura",
       "Infraestructura",
       {"Id_Ordinal", "inf_Pavim", "inf_Alumb", "inf_Electr", "inf_Agua", "inf_Cloaca", "inf_Gas"}},
      {"InscripDominio",
       "InscripDominio",
       {"Id_Ordinal", "ide_Ordinal", "Id_TipoDom", "ide_NroDom", "ide_FechaDom", "frm_Paradas", "ide_AnioD",
        "ide_ZonaV", "ide_PdoD", "ide_FolioD", "ide_InscDom", "Id_SerieD", "Id_DeptoD"}},
      {"LadosDominial",
       "LadosDominial",
       {"Id_Ordinal", "lad_Ordinal", "Id_Rumbo", "lad_Long", "Id_CaraParc", "lad_Descr"}},
      {"LadosParcela",
       "LadosParcela",
       {"Id_Ordinal", "lad_Ordinal", "Id_Rumbo", "lad_Long", "Id_CaraParc", "lad_Descr"}},
      {"Superficie",
       "Superficie",
       {"Id_Ordinal", "sup_DomCat", "sup_Metros", "sup_Segun", "sup_NoCita", "sup_Discrepa", "sup_Discrep1",
        "sup_Discrep2", "sup_Discrep3", "sup_TextoDis"}},
      {"Origenes", "Origenes", {"Id_Ordinal", "ori_Ordinal", "ori_Pdo", "ori_Pda"}},
      {"PlanoAntecedente",
       "PlanoAntecedente",
       {"Id_Ordinal", "ide_Ordinal", "Id_TipoReg", "Id_Campos", "ide_PdoA", "ide_NroA", "ide_MetrosA", "ide_FolioA",
        "ide_LegajoA", "ide_FechaA", "ide_AnioA", "ide_InscA", "ide_TextoA", "Id_SerieA", "Id_DeptoA", "atr_Fondo",
        "Id_TipoFondo"}},
      {"Notas",
       "Restricciones",
       {"Id_Ordinal", "res_Numero", "Id_Tipo", "Id_Orga", "Id_Clase", "res_Nota", "res_Parcelas", "res_EsNota"}},
      {"Croquis",
       "Croquis",
       {"cro_Formu", "Id_Ordinal", "cro_NroPoligono", "cro_Planta", "cro_TipoSuperf", "cro_Superficie", "cro_Parcela"}},
      {"CroquisIC", "CroquisIC", {"cro_Formu", "Id_Ordinal", "cro_NroPoligono", "Id_ValorIC"}},
      {"DatosComplem",
       "DatosComplem",
       {"Id_Ordinal", "dat_Ordinal", "dat_EnEsquina", "dat_Rodeada", "dat_CalleRumbo", "dat_DistCalle", "dat_Interna",
        "dat_CalleAncho"}},
      {"DesigTitulo", "DesigTitulo", {"Id_Ordinal", "ide_Texto"}},
      {"DesigPlano",
       "DesigPlano",
       {"Id_Ordinal", "des_Partido", "des_Numero", "des_Anio", "des_Texto", "des_Partido2", "des_Numero2",
        "des_Anio2"}},
      {"Formularios", "Formularios", {"Id_Ordinal", "frm_Formu", "frm_Estado"}},
      {"FormuDatas",
       "FormuDatas",
       {"Id_OrdPpal", "frm_Formu", "frm_Data", "Id_Ordinal", "frm_DatRec", "frm_SupCub", "frm_SupSemi", "frm_Antece",
        "Id_Destino", "frm_Descr", "frm_FormAnte", "frm_DataAnte", "frm_SupCubAnte", "frm_SupSemiAnte", "frm_FormAnt"}},
      {"FormuCarac",
       "FormuCarac",
       {"Id_OrdPpal", "frm_Formu", "Id_Ordinal", "frm_Area", "frm_Rubro", "Id_Caracter", "frm_EstCons",
        "frm_Reciclado"}},
      {"FormuValores",
       "FormuValores",
       {"Id_OrdPpal", "frm_Formu", "Id_Ordinal", "frm_Area", "Id_Caracter", "Id_Valor", "frm_Rubro"}},
      {"FormuValoresIC",
       "FormuValoresIC",
       {"Id_OrdPpal", "frm_Formu", "Id_Ordinal", "Id_Caracter", "Id_Valor", "frm_EstCons", "frm_Cantidad", "frm_Data",
        "frm_Unidad", "frm_Tipo"}},
      {"FormuCarac915",
       "FormuCarac915",
       {"Id_OrdPpal", "frm_Formu", "Id_Ordinal", "Id_Caracter", "frm_Rubro", "frm_Porcen"}},
      {"FormuDest915",
       "FormuDest915",
       {"Id_OrdPpal", "frm_Formu", "Id_Ordinal", "frm_Rubro", "frm_EstCons", "Id_Destino", "frm_SupJusti"}},
      {"FormuPlantaciones912",
       "FormuPlantaciones912",
       {"Id_OrdPpal", "Id_Ordinal", "Id_Produccion", "frm_EstCons", "Id_Planta", "Id_Variedad", "frm_Ha", "frm_A",
        "frm_Ca"}},
      {"FormuValores912",
       "FormuValores912",
       {"Id_OrdPpal", "Id_Ordinal", "Id_Caracter", "Id_Valor", "frm_EstCons", "frm_NoMed", "frm_Med", "frm_Data",
        "frm_Canti", "frm_Capa"}},
      {"NotasProfes", "NotasProfes", {"Id_Ordinal", "not_Juzgado", "not_Fecha", "not_Monto", "not_Texto"}},
      {"FormuReciclado", "FormuReciclado", {"Id_OrdPpal", "Id_Ordinal", "frm_Formu", "Id_Reciclado"}},
  };
  // Bound to a const reference, which stays valid for the whole test whether the function returns
  // a reference or a temporary.
  const std::vector<TablaExterna>& tablas = TablasExternas();
  // An ASSERT because the loop uses one index for both lists: with more tables than cases it would
  // read past the end of casos. A table added to TablasExternas() stops here until it has its
  // entry above, at the same position.
  ASSERT_EQ(tablas.size(), std::size(casos));
  for (size_t i = 0; i < tablas.size(); ++i) {
    // Adds the name of the entry to every failure in this pass, as the index alone would not tell
    // which table is wrong.
    SCOPED_TRACE(casos[i].nombre);
    // Compares the characters of the two strings; a plain EXPECT_EQ on these pointers would
    // compare addresses, and equal names could fail. If an entry is inserted in the middle, the
    // names differ from that position onwards, so the first failure reported is the one to look
    // at.
    EXPECT_STREQ(tablas[i].nombre, casos[i].nombre);
    EXPECT_STREQ(tablas[i].tabla, casos[i].tabla);
    // hoy takes the columns as the program gives them now and esperadas those written above. Both
    // are filled in their own order and nothing is sorted.
    QStringList hoy, esperadas;
    for (const char* c : tablas[i].columnas) hoy << QString::fromLatin1(c);
    for (const char* c : casos[i].columnas) esperadas << QString::fromLatin1(c);
    // Joined with commas, a table is compared as a single line, for example
    // "Id_Ordinal,ori_Ordinal,ori_Pdo,ori_Pda" for Origenes. A failure prints both lines whole, so
    // an added, missing, moved or respelled column can be read from them, which a comparison of
    // lengths would not show. The conversion to std::string makes the test library print readable
    // text. As an EXPECT it lets the loop go on, and one run reports every table that differs.
    EXPECT_EQ(hoy.join(u',').toStdString(), esperadas.join(u',').toStdString());
  }
}

}  // namespace
}  // namespace kvx::exchange::detail
