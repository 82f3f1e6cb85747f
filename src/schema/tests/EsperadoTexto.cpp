// What a new user database must hold, table by table, as the definitions give
// it: one line per table ("= name | key fields in order", no key: nothing after
// the bar) and one line per field in creation order: name | type | size |
// required | zero-length (blank: left at the engine's default) | default |
// attribute (blank: left at the engine's default).
// "<grupos n ...>" stands for the 43 fields of each work-paper column group.

#include "Esperado.h"

namespace {

// Leer skips blank lines, including the first one after the opening delimiter, and adds each field
// to the nearest header above it. Moving a line changes the expectation, because tables and fields
// are expected in this order. Field names must match the database in case, but key names need not:
// AuditoriaDetalle lists det_Pdo in its key while the field is det_pdo, and both are lowered
// before comparison. Quotes in a default are part of the value, except for "No". A line such as
// "<grupos 1 2 3 4>" is expanded in place, so A901 has 3 + 4 x 43 + 1 = 176 fields.
const char* const kTablas = R"TXT(
= DesigTitulo | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
ide_Tabulado | Boolean |  | No |  | "No" | fixed
ide_Cuartel | Text | 10 | No | Yes |  | variable
ide_Seccion | Text | 10 | No | Yes |  | variable
ide_ManzanaN | Long |  | No |  | 0 | fixed
ide_ManzanaL | Text | 3 | No | Yes |  | variable
ide_FraccionN | Long |  | No |  | 0 | fixed
ide_FraccionL | Text | 3 | No | Yes |  | variable
ide_QuintaN | Long |  | No |  | 0 | fixed
ide_QuintaL | Text | 3 | No | Yes |  | variable
ide_ChacraN | Long |  | No |  | 0 | fixed
ide_ChacraL | Text | 3 | No | Yes |  | variable
ide_LoteOf | Text | 10 | No | Yes |  | variable
ide_LoteEsp | Text | 10 | No | Yes |  | variable
ide_ParcelaN | Long |  | No |  | 0 | fixed
ide_ParcelaL | Text | 3 | No | Yes |  | variable
ide_SubParc | Text | 10 | No | Yes |  | variable
ide_Macizo | Text | 10 | No | Yes |  | variable
ide_Solar | Text | 10 | No | Yes |  | variable
ide_Villa | Text | 10 | No | Yes |  | variable
ide_Depart | Text | 10 | No | Yes |  | variable
ide_Barrio | Text | 10 | No | Yes |  | variable
ide_Lote | Text | 10 | No | Yes |  | variable
ide_Finca | Text | 10 | No | Yes |  | variable
ide_Terreno | Text | 10 | No | Yes |  | variable
ide_Paraje | Text | 10 | No | Yes |  | variable
ide_PteCuar | Boolean |  | No |  | "No" | fixed
ide_PteSecc | Boolean |  | No |  | "No" | fixed
ide_PteVilla | Boolean |  | No |  | "No" | fixed
ide_PteDep | Boolean |  | No |  | "No" | fixed
ide_PteBarr | Boolean |  | No |  | "No" | fixed
ide_PteFin | Boolean |  | No |  | "No" | fixed
ide_PtePara | Boolean |  | No |  | "No" | fixed
ide_PteManz | Boolean |  | No |  | "No" | fixed
ide_PteFracc | Boolean |  | No |  | "No" | fixed
ide_PteQuin | Boolean |  | No |  | "No" | fixed
ide_PteCha | Boolean |  | No |  | "No" | fixed
ide_PteParc | Boolean |  | No |  | "No" | fixed
ide_PteSubP | Boolean |  | No |  | "No" | fixed
ide_PteLote | Boolean |  | No |  | "No" | fixed
ide_PteLoteOf | Boolean |  | No |  | "No" | fixed
ide_PteLoteEsp | Boolean |  | No |  | "No" | fixed
ide_PteMzo | Boolean |  | No |  | "No" | fixed
ide_PteSolar | Boolean |  | No |  | "No" | fixed
ide_PteTerr | Boolean |  | No |  | "No" | fixed
ide_Texto | Memo |  | No | Yes |  | fixed
= LadosParcela | Cuit, Id_Tramite, Id_Ordinal, lad_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
lad_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Rumbo | Long |  | No |  | 0 | fixed
lad_Long | Double |  | No |  | 0 | fixed
Id_CaraParc | Long |  | No |  | 0 | fixed
lad_Descr | Memo |  | No | Yes |  | fixed
= LadosDominial | Cuit, Id_Tramite, Id_Ordinal, lad_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
lad_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Rumbo | Long |  | No |  | 0 | fixed
lad_Long | Double |  | No |  | 0 | fixed
Id_CaraParc | Long |  | No |  | 0 | fixed
lad_Descr | Memo |  | No | Yes |  | fixed
= FormuDatas | Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 4 | Yes | No |  | variable
Id_Ordinal | Long |  | Yes |  | 0 | fixed
frm_Data | Date |  | No |  |  | fixed
frm_DatRec | Date |  | No |  |  | fixed
frm_SupCub | Double |  | No |  | 0 | fixed
frm_SupSemi | Double |  | No |  | 0 | fixed
frm_Antece | Text | 1 | Yes | Yes |  | variable
Id_Destino | Long |  | No |  | 0 | fixed
frm_Descr | Text | 60 | No | Yes |  | variable
frm_FormAnte | Text | 8 | No | Yes |  | variable
frm_DataAnte | Date |  | No |  |  | fixed
frm_SupCubAnte | Double |  | No |  | 0 | fixed
frm_SupSemiAnte | Double |  | No |  | 0 | fixed
frm_FormAnt | Text | 8 | No | Yes |  | variable
= Identificacion | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_TipoDom | Long |  | No |  | 0 | fixed
ide_NroDom | Text | 6 | No | Yes |  | variable
ide_FechaDom | Date |  | No |  |  | fixed
frm_Paradas | Long |  | No |  | 0 | fixed
ide_AnioD | Long |  | No |  | 0 | fixed
ide_ZonaV | Text | 10 | No | Yes |  | variable
ide_PdoD | Long |  | Yes |  | 0 | fixed
ide_FolioD | Text | 10 | No | Yes |  | variable
ide_InscDom | Text | 10 | No | Yes |  | variable
Id_SerieD | Long |  | No |  | 0 | fixed
Id_DeptoD | Long |  | No |  | 0 | fixed
= Formularios | Cuit, Id_Tramite, Id_Ordinal, frm_Formu
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 5 | Yes | No |  | variable
frm_Estado | Text | 10 | No | Yes | "No_Cargada" | variable
= FormuCarac | Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Area, Id_Caracter
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 5 | Yes | No |  | variable
Id_Ordinal | Long |  | Yes |  | 0 | fixed
frm_Area | Long |  | Yes |  | 0 | fixed
frm_Rubro | Long |  | Yes |  | 0 | fixed
Id_Caracter | Long |  | Yes |  | 0 | fixed
frm_EstCons | Long |  | No |  | 0 | fixed
frm_Reciclado | Boolean |  | No |  | "No" | fixed
frm_Sanitaria | Boolean |  | No |  | "No" | fixed
frm_Gas | Boolean |  | No |  | "No" | fixed
frm_Electrica | Boolean |  | No |  | "No" | fixed
= FormuValores | Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Area, Id_Caracter, Id_Valor
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 5 | Yes | No |  | variable
Id_Ordinal | Long |  | Yes |  | 0 | fixed
frm_Area | Long |  | Yes |  | 0 | fixed
Id_Caracter | Long |  | Yes |  | 0 | fixed
Id_Valor | Long |  | Yes |  | 0 | fixed
frm_Rubro | Long |  | No |  | 0 | fixed
= FormuValoresIC | Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 5 | Yes | No |  | variable
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Caracter | Long |  | Yes |  | 0 | fixed
Id_Valor | Long |  | Yes |  | 0 | fixed
frm_EstCons | Long |  | No |  | 0 | fixed
frm_Cantidad | Long |  | No |  | 0 | fixed
frm_Data | Date |  | No |  |  | fixed
frm_Unidad | Long |  | No |  | 0 | fixed
frm_Tipo | Text | 1 | No | Yes |  | variable
= Domicilios | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
dom_CalleU | Text | 45 | No | Yes |  | variable
dom_NumeroU | Long |  | No |  | 0 | fixed
dom_KmU | Long |  | No |  | 0 | fixed
dom_1_2U | Boolean |  | No |  | "No" | fixed
dom_S_NU | Boolean |  | No |  | "No" | fixed
dom_CuerpoU | Text | 10 | No | Yes |  | variable
dom_PisoU | Long |  | No |  | 0 | fixed
dom_DeptoU | Text | 5 | No | Yes |  | variable
dom_EntreU | Boolean |  | No |  | "No" | fixed
dom_EntreU1 | Text | 45 | No | Yes |  | variable
dom_EntreU2 | Text | 45 | No | Yes |  | variable
dom_EsquinaU | Text | 45 | No | Yes |  | variable
dom_LocaU | Text | 45 | No | Yes |  | variable
dom_CodPU | Long |  | No |  | 0 | fixed
dom_CPAU | Text | 8 | No | Yes |  | variable
dom_CCorreoU | Text | 10 | No | Yes |  | variable
Id_ProvinciaU | Long |  | No |  | 0 | fixed
dom_CalleP | Text | 45 | No | Yes |  | variable
dom_NumeroP | Long |  | No |  | 0 | fixed
dom_KmP | Long |  | No |  | 0 | fixed
dom_1_2P | Boolean |  | No |  | "No" | fixed
dom_S_NP | Boolean |  | No |  | "No" | fixed
dom_CuerpoP | Text | 10 | No | Yes |  | variable
dom_PisoP | Long |  | No |  | 0 | fixed
dom_DeptoP | Text | 5 | No | Yes |  | variable
dom_EntreP | Boolean |  | No |  | "No" | fixed
dom_EntreP1 | Text | 45 | No | Yes |  | variable
dom_EntreP2 | Text | 45 | No | Yes |  | variable
dom_EsquinaP | Text | 45 | No | Yes |  | variable
dom_LocaP | Text | 45 | No | Yes |  | variable
dom_CodPP | Long |  | No |  | 0 | fixed
dom_CPAP | Text | 8 | No | Yes |  | variable
dom_CCorreoP | Text | 10 | No | Yes |  | variable
Id_ProvinciaP | Long |  | No |  | 0 | fixed
dom_DestiP | Text | 50 | No | Yes |  | variable
= Atributos | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Atributo | Long |  | No |  | 0 | fixed
atr_Fondo | Double |  | No |  | 0 | fixed
Id_TipoFondo | Long |  | No |  | 0 | fixed
tit_Persona | Long |  | No |  | 0 | fixed
= Croquis | Cuit, Id_Tramite, cro_Formu, cro_NroPoligono
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
cro_Formu | Text | 8 | Yes | No |  | variable
Id_Ordinal | Long |  | No |  | 0 | fixed
cro_NroPoligono | Long |  | Yes |  | 0 | fixed
cro_Planta | Long |  | No |  | 0 | fixed
cro_TipoSuperf | Text | 15 | No | Yes |  | variable
cro_Superficie | Double |  | No |  | 0 | fixed
cro_SupPileta | Double |  | No |  |  | fixed
cro_Parcela | Text | 10 | No | Yes |  | variable
= PlanoDatos | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
pla_FecMen | Date |  | No |  |  | fixed
pla_Parcelas | Long |  | No |  | 0 | fixed
pla_Pdo | Long |  | No |  | 0 | fixed
pla_NroOrd | Long |  | No |  | 0 | fixed
pla_Anio | Long |  | No |  | 0 | fixed
= Restricciones | Cuit, Id_Tramite, Id_Ordinal, res_Numero
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
res_Numero | Long |  | Yes |  | 0 | fixed
Id_Tipo | Long |  | No |  | 0 | fixed
Id_Orga | Long |  | No |  | 0 | fixed
Id_Clase | Long |  | No |  | 0 | fixed
res_Nota | Memo |  | No |  |  | fixed
res_Parcelas | Long |  | Yes |  | 0 | fixed
res_EsNota | Boolean |  | No |  | "No" | fixed
= Superficie | Cuit, Id_Tramite, Id_Ordinal, sup_DomCat
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
sup_DomCat | Text | 1 | Yes | No |  | variable
sup_Metros | Double |  | No |  | 0 | fixed
sup_Segun | Long |  | No |  | 0 | fixed
sup_NoCita | Boolean |  | No |  | "No" | fixed
sup_Discrepa | Boolean |  | No |  | "No" | fixed
sup_Discrep1 | Boolean |  | No |  | "No" | fixed
sup_Discrep2 | Boolean |  | No |  | "No" | fixed
sup_Discrep3 | Boolean |  | No |  | "No" | fixed
sup_TextoDis | Memo |  | No | Yes |  | fixed
= Infraestructura | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
inf_Pavim | Boolean |  | No |  | "No" | fixed
inf_Alumb | Boolean |  | No |  | "No" | fixed
inf_Electr | Boolean |  | No |  | "No" | fixed
inf_Agua | Boolean |  | No |  | "No" | fixed
inf_Cloaca | Boolean |  | No |  | "No" | fixed
inf_Gas | Boolean |  | No |  | "No" | fixed
= Titulares | Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
tit_Ordinal | Long |  | Yes |  | 0 | fixed
tit_TipoId | Long |  | Yes |  | 0 | fixed
tit_EsTitu | Text | 2 | No | No |  | variable
tit_Descr | Text | 45 | No | Yes | 0 | variable
tit_Iden | Text | 45 | No | Yes | 0 | variable
tit_Tipo | Long |  | No |  | 0 | fixed
tit_Apell | Text | 50 | No | No |  | variable
tit_Nomb | Text | 50 | No | No |  | variable
tit_Naci | Text | 45 | No | No |  | variable
Id_TipoDoc | Long |  | No |  |  | fixed
tit_NroDoc | Double |  | No |  |  | fixed
Id_TipoCuit | Long |  | No |  | 0 | fixed
CuitT | Double |  | No |  |  | fixed
tit_Calle | Text | 45 | No | Yes |  | variable
tit_Numero | Long |  | No |  | 0 | fixed
tit_Km | Long |  | No |  | 0 | fixed
tit_1_2 | Boolean |  | No |  |  | fixed
tit_S_N | Boolean |  | No |  |  | fixed
tit_Cuerpo | Text | 10 | No | Yes |  | variable
tit_Piso | Long |  | No |  | 0 | fixed
tit_Depto | Text | 5 | No | Yes |  | variable
tit_entre | Boolean |  | No |  |  | fixed
tit_Entre1 | Text | 45 | No | Yes |  | variable
tit_Entre2 | Text | 45 | No | Yes |  | variable
tit_Esquina | Text | 45 | No | Yes |  | variable
tit_Loca | Text | 45 | No | Yes |  | variable
tit_CodP | Integer |  | No |  | 0 | fixed
tit_CPA | Text | 8 | No | Yes |  | variable
tit_CCorreo | Text | 10 | No |  | 0 | fixed
id_Provincia | Integer |  | No |  | 0 | fixed
tit_RazSoc | Text | 100 | No | Yes |  | variable
Id_NatJur | Long |  | No |  | 0 | fixed
CuitPJ | Double |  | No |  | 0 | fixed
tit_NroInsc | Long |  | No |  | 0 | fixed
tit_Persona | Long |  | No |  | 0 | fixed
= Tramites | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Tipo | Long |  | Yes |  | 0 | fixed
Id_Subtra | Long |  | Yes |  | 0 | fixed
Id_Destino | Long |  | Yes |  | 0 | fixed
Id_NDD | Long |  | Yes |  | 0 | fixed
Id_Motivo | Long |  | No |  | 0 | fixed
tra_Aclara | Text | 100 | Yes | No |  | variable
tra_final | Text | 2 | No |  | 0 | variable
lad_Long | Double |  | No |  | 0 | fixed
tra_EnCarac | Text | 1 | No | Yes |  | variable
Id_Profes | Long |  | No |  | 0 | fixed
Generada | Text | 2 | No | No | "No" | variable
tra_Plano | Boolean |  | No |  | 0 | fixed
tra_Posesion | Boolean |  | No |  | 0 | fixed
tra_Responsa | Text | 50 | No | Yes |  | variable
tra_ley10472 | Boolean |  | No |  | 0 | fixed
tra_Origen | Text | 5 | No | Yes |  | variable
tra_Version | Text | 15 | No | Yes |  | variable
tra_NroWdr | Double |  | No |  | 0 | fixed
Id_OrigenTra | Long |  | No |  | 0 | fixed
= TramitesDetalle | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
det_pdo | Long |  | No |  | 0 | fixed
det_pda | Long |  | Yes |  | 0 | fixed
det_Intere | Text | 45 | Yes | No |  | variable
det_Otros | Boolean |  | No |  | "No" | fixed
det_Clave | Text | 8 | No | Yes |  | variable
tra_control | Long |  | No |  | 0 | fixed
Id_TipoParc | Long |  | No |  | 0 | fixed
Id_EstadoP | Long |  | No |  | 0 | fixed
Id_EstadoC | Long |  | No |  | 0 | fixed
det_Nomen | Text | 67 | No | No |  | variable
det_Circ | Long |  | No |  | 0 | fixed
det_Secc | Text | 2 | No | Yes |  | variable
det_ChaN | Long |  | No |  | 0 | fixed
det_ChaL | Text | 3 | No | Yes |  | variable
det_QtaN | Long |  | No |  | 0 | fixed
det_QtaL | Text | 4 | No | Yes |  | variable
det_FraN | Long |  | No |  | 0 | fixed
det_FraL | Text | 4 | No | Yes |  | variable
det_MzaN | Long |  | No |  | 0 | fixed
det_MzaL | Text | 3 | No | Yes |  | variable
det_ParN | Long |  | No |  | 0 | fixed
det_ParL | Text | 4 | No | Yes |  | variable
det_SubP | Text | 6 | No | Yes |  | variable
det_LetraPr | Text | 3 | No | Yes |  | variable
det_Notas | Boolean |  | No |  | "No" | fixed
det_Ratifica | Boolean |  | No |  | "No" | fixed
det_NoRatifica | Boolean |  | No |  | "No" | fixed
det_Ampliacion | Boolean |  | No |  | "No" | fixed
det_Demolicion | Boolean |  | No |  | "No" | fixed
det_DentroPol | Boolean |  | No |  | "No" | fixed
det_Incremen | Boolean |  | No |  | "No" | fixed
det_InvComun | Boolean |  | No |  | "No" | fixed
det_InvLindero | Boolean |  | No |  | "No" | fixed
det_EntrePiso | Boolean |  | No |  | "No" | fixed
det_Cambio | Boolean |  | No |  | "No" | fixed
det_Error | Boolean |  | No |  | "No" | fixed
det_UFSReglam | Boolean |  | No |  | "No" | fixed
det_UCReunida | Boolean |  | No |  | "No" | fixed
det_PlPdo | Text | 3 | No | Yes |  | variable
det_PlOrd | Text | 10 | No | Yes |  | variable
det_PlAno | Long |  | No |  | 0 | fixed
det_Visado | Text | 15 | No | Yes |  | variable
det_Tramitar | Boolean |  | No |  | 0 | fixed
det_Inconsis | Boolean |  | No |  | 0 | fixed
det_ImpCad | Boolean |  | No |  | 0 | fixed
det_ObleaReg | Long |  | No |  | 0 | fixed
det_UnidadF | Text | 6 | No | Yes |  | variable
det_UnidadC | Text | 6 | No | Yes |  | variable
Id_Disposicion | Long |  | No |  | 0 | fixed
= TramitesDocumentacion | Cuit, Id_Tramite, det_Tipo, det_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
det_Tipo | Text | 10 | Yes | No |  | variable
det_Ordinal | Long |  | Yes |  | 0 | fixed
det_Path | Text | 255 | No | Yes |  | variable
det_Archivo | Text | 50 | No | Yes |  | variable
det_MarcaCAD | Text | 2 | No | Yes |  | variable
det_Hash | Text | 32 | No | Yes |  | variable
= Vecinos | Cuit, Id_Tramite, lad_Ordinal, vec_Numero, id_Ordinal, vec_DomCat
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
lad_Ordinal | Long |  | Yes |  | 0 | fixed
vec_Numero | Long |  | Yes |  | 0 | fixed
id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Tipo | Long |  | No |  | 0 | fixed
vec_Descrip | Text | 100 | Yes | No |  | variable
vec_DomCat | Text | 1 | Yes | No |  | variable
= FormuCarac915 | Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_Rubro
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 5 | Yes | No |  | variable
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Caracter | Long |  | Yes |  | 0 | fixed
frm_Rubro | Text | 1 | Yes | No |  | variable
frm_Porcen | Long |  | Yes |  | 0 | fixed
= FormuDest915 | Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Rubro
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 5 | Yes | No |  | variable
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
frm_Rubro | Text | 1 | Yes | No |  | variable
frm_EstCons | Long |  | Yes |  | 0 | fixed
Id_Destino | Long |  | Yes |  | 0 | fixed
frm_SupJusti | Double |  | Yes |  | 0 | fixed
= Auditoria | Cuit, aud_Nro
Cuit | Double |  | Yes |  | 0 | fixed
aud_Nro | Double |  | Yes |  | 0 | fixed
aud_Descrip | Text | 50 | Yes | No |  | variable
aud_generado | Boolean |  | No |  | "No" | fixed
= AuditoriaDetalle | Cuit, det_Nro, det_Pdo, det_Pda
Cuit | Double |  | Yes |  | 0 | fixed
det_Nro | Double |  | Yes |  | 0 | fixed
det_pdo | Long |  | No |  | 0 | fixed
det_pda | Long |  | Yes |  | 0 | fixed
det_Circ | Long |  | No |  | 0 | fixed
det_Secc | Text | 2 | No | Yes |  | variable
det_ChaN | Long |  | No |  | 0 | fixed
det_ChaL | Text | 3 | No | Yes |  | variable
det_QtaN | Long |  | No |  | 0 | fixed
det_QtaL | Text | 4 | No | Yes |  | variable
det_FraN | Long |  | No |  | 0 | fixed
det_FraL | Text | 4 | No | Yes |  | variable
det_MzaN | Long |  | No |  | 0 | fixed
det_MzaL | Text | 4 | No | Yes |  | variable
det_ParN | Long |  | No |  | 0 | fixed
det_ParL | Text | 4 | No | Yes |  | variable
det_SupTerr | Double |  | Yes |  | 0 | fixed
det_Carac | Long |  | No |  | 0 | fixed
det_RelBaldio | Text | 1 | No | Yes |  | variable
det_RelDom | Text | 1 | No | Yes |  | variable
det_EsBaldio | Boolean |  | No |  | "No" | fixed
det_Inconsis | Boolean |  | No |  | "No" | fixed
det_SupRel | Double |  | Yes |  | 0 | fixed
det_Data | Long |  | No |  | 0 | fixed
det_EnConstr | Long |  | No |  | 0 | fixed
Id_Destino | Long |  | No |  | 0 | fixed
Id_NDD | Long |  | No |  | 0 | fixed
det_EstCons | Long |  | No |  | 0 | fixed
det_Abandon | Boolean |  | No |  | "No" | fixed
det_CodPos | Long |  | No |  | 0 | fixed
det_CPA | Text | 8 | No | Yes |  | variable
det_CodLoc | Long |  | No |  | 0 | fixed
det_Local | Text | 45 | No | Yes |  | variable
det_Calle | Text | 45 | No | Yes |  | variable
det_Numero | Long |  | No |  | 0 | fixed
det_Complem | Text | 3 | No | Yes |  | variable
det_FRelev | Date |  | No |  |  | fixed
FechaImportacion | Date |  | No |  |  | fixed
det_Cargado | Boolean |  | No |  | "No" | fixed
= Temp915 | Id_Caracter
Id_Caracter | Long |  | No |  | 0 | fixed
tmp_Descr | Text | 35 | Yes | No |  | variable
tmp_Rubro | Text | 1 | Yes | No |  | variable
tmp_Porcen | Long |  | No |  | 0 | fixed
= Importacion | 
Cuit | Double |  | Yes |  | 0 | fixed
det_Nro | Long |  | No |  | 0 | fixed
det_pdo | Long |  | No |  | 0 | fixed
det_pda | Long |  | Yes |  | 0 | fixed
det_Circ | Long |  | No |  | 0 | fixed
det_Secc | Text | 2 | No | Yes |  | variable
det_ChaN | Long |  | No |  | 0 | fixed
det_ChaL | Text | 3 | No | Yes |  | variable
det_QtaN | Long |  | No |  | 0 | fixed
det_QtaL | Text | 4 | No | Yes |  | variable
det_FraN | Long |  | No |  | 0 | fixed
det_FraL | Text | 4 | No | Yes |  | variable
det_MzaN | Long |  | No |  | 0 | fixed
det_MzaL | Text | 4 | No | Yes |  | variable
det_ParN | Long |  | No |  | 0 | fixed
det_ParL | Text | 4 | No | Yes |  | variable
det_Sup | Double |  | No |  | 0 | fixed
det_Carac | Long |  | No |  | 0 | fixed
det_Baldio | Text | 1 | No | No |  | variable
det_SinDom | Text | 1 | No | No |  | variable
= DescripcionPH | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
des_Pdo | Long |  | Yes |  | 0 | fixed
des_Numero | Long |  | Yes |  | 0 | fixed
des_Anio | Long |  | Yes |  | 0 | fixed
des_Aprob | Date |  | No |  |  | fixed
des_UnFun | Boolean |  | No |  | "No" | fixed
des_NroUnidad | Text | 5 | No | Yes |  | variable
Id_Estado | Long |  | No |  | 0 | fixed
des_Poligonos | Text | 100 | No | Yes |  | variable
des_SupCub | Double |  | No |  | 0 | fixed
des_SupSem | Double |  | No |  | 0 | fixed
des_SupDes | Double |  | No |  | 0 | fixed
des_Balcon | Double |  | No |  | 0 | fixed
des_SuperP | Double |  | No |  | 0 | fixed
des_SupTot | Double |  | No |  | 0 | fixed
= Origenes | Cuit, Id_Tramite, Id_Ordinal, ori_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
ori_Ordinal | Long |  | No |  | 0 | fixed
ori_Pdo | Long |  | No |  | 0 | fixed
ori_Pda | Long |  | No |  | 0 | fixed
= Areas | Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
are_Total | Long |  | No |  | 0 | fixed
= FormuValores911 | Cuit, Id_Tramite, Id_OrdPpal, frm_Area, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
frm_Area | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
frm_Ha | Long |  | No |  | 0 | fixed
frm_A | Long |  | No |  | 0 | fixed
frm_Ca | Long |  | No |  | 0 | fixed
Id_TipoTierra | Long |  | No |  | 0 | fixed
frm_Rubro | Long |  | No |  | 0 | fixed
= FormuPlantaciones912 | Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Produccion, frm_EstCons, Id_Planta, Id_Variedad
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Produccion | Long |  | Yes |  | 0 | fixed
frm_EstCons | Long |  | Yes |  | 0 | fixed
Id_Planta | Long |  | Yes |  | 0 | fixed
Id_Variedad | Long |  | Yes |  | 0 | fixed
frm_Ha | Long |  | No |  | 0 | fixed
frm_A | Long |  | No |  | 0 | fixed
frm_Ca | Long |  | No |  | 0 | fixed
= FormuValores912 | Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Caracter, Id_Valor, frm_EstCons
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Caracter | Long |  | Yes |  | 0 | fixed
Id_Valor | Long |  | Yes |  | 0 | fixed
frm_EstCons | Long |  | Yes |  | 0 | fixed
frm_NoMed | Long |  | Yes |  | 0 | fixed
frm_Med | Long |  | No |  | 0 | fixed
frm_Data | Date |  | No |  |  | fixed
frm_Canti | Long |  | No |  | 0 | fixed
frm_Capa | Long |  | No |  | 0 | fixed
= DesigPlano | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
des_Tabulado | Boolean |  | No |  | "No" | fixed
des_Partido | Long |  | No |  | 0 | fixed
des_Numero | Long |  | No |  | 0 | fixed
des_Anio | Long |  | No |  | 0 | fixed
des_Partido2 | Long |  | No |  | 0 | fixed
des_Numero2 | Long |  | No |  | 0 | fixed
des_Anio2 | Long |  | No |  | 0 | fixed
des_ChacraN | Long |  | No |  | 0 | fixed
des_ChacraL | Text | 3 | No | Yes |  | variable
des_QuintaN | Long |  | No |  | 0 | fixed
des_QuintaL | Text | 4 | No | Yes |  | variable
des_FraccionN | Long |  | No |  | 0 | fixed
des_FraccionL | Text | 4 | No | Yes |  | variable
des_ManzanaN | Long |  | No |  | 0 | fixed
des_ManzanaL | Text | 4 | No | Yes |  | variable
des_ParcelaN | Long |  | No |  | 0 | fixed
des_ParcelaL | Text | 4 | No | Yes |  | variable
des_Texto | Memo |  | No | Yes |  | fixed
= Version | Ordinal
Ordinal | Long |  | Yes |  | 0 | fixed
Version | Text | 2 | No | Yes |  | variable
Release | Text | 2 | No | Yes |  | variable
= SuperficieSegun | Cuit, Id_Tramite, Id_Ordinal, sup_PlanoTitu
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
sup_PlanoTitu | Text | 1 | No | No |  | variable
sup_Metros | Double |  | No |  | 0 | fixed
= LadosSegun | Cuit, Id_Tramite, Id_Ordinal, lad_Ordinal, lad_PlanoTitu, lad_Numero
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
lad_Ordinal | Long |  | No |  | 0 | fixed
lad_PlanoTitu | Text | 1 | No | No |  | variable
lad_Numero | Long |  | No |  | 0 | fixed
Id_Rumbo | Long |  | No |  | 0 | fixed
lad_Long | Double |  | No |  | 0 | fixed
Id_CaraParc | Long |  | No |  | 0 | fixed
= VecinosSegun | Cuit, Id_Tramite, lad_Ordinal, vec_Numero, id_Ordinal, vec_PlanoTitu
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
lad_Ordinal | Long |  | Yes |  | 0 | fixed
vec_Numero | Long |  | Yes |  | 0 | fixed
id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Tipo | Long |  | No |  | 0 | fixed
vec_Descrip | Text | 100 | Yes | No |  | variable
vec_PlanoTitu | Text | 1 | Yes | No |  | variable
= InformeTecnico | Cuit, Id_Tramite, Id_OrdPpal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
inf_Obser | Memo |  | No | Yes |  | fixed
inf_BienEmpl | Boolean |  | No |  | "No" | fixed
= InformeTecnicoDet | Cuit, Id_Tramite, Id_Ordinal, Id_OrdPpal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Tipo | Long |  | Yes |  | 0 | fixed
= InscripDominio | Cuit, Id_Tramite, Id_Ordinal, ide_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
ide_Ordinal | Long |  | Yes |  | 0 | fixed
Id_TipoDom | Long |  | No |  | 0 | fixed
ide_NroDom | Text | 6 | No | Yes |  | variable
ide_FechaDom | Date |  | No |  |  | fixed
frm_Paradas | Long |  | No |  | 0 | fixed
ide_AnioD | Long |  | No |  | 0 | fixed
ide_ZonaV | Text | 10 | No | Yes |  | variable
ide_PdoD | Long |  | Yes |  | 0 | fixed
ide_FolioD | Text | 10 | No | Yes |  | variable
ide_InscDom | Text | 10 | No | Yes |  | variable
Id_SerieD | Long |  | No |  | 0 | fixed
Id_DeptoD | Long |  | No |  | 0 | fixed
= PlanoAntecedente | Cuit, Id_Tramite, Id_Ordinal, ide_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
ide_Ordinal | Long |  | Yes |  | 0 | fixed
Id_TipoReg | Long |  | No |  | 0 | fixed
Id_Campos | Long |  | No |  | 0 | fixed
ide_PdoA | Long |  | No |  | 0 | fixed
ide_NroA | Long |  | No |  | 0 | fixed
ide_MetrosA | Long |  | No |  | 0 | fixed
ide_FolioA | Text | 6 | No | Yes |  | variable
ide_LegajoA | Long |  | No |  | 0 | fixed
ide_FechaA | Date |  | No |  |  | fixed
ide_AnioA | Long |  | No |  | 0 | fixed
ide_InscA | Long |  | No |  | 0 | fixed
ide_TextoA | Text | 50 | No | Yes |  | variable
Id_SerieA | Long |  | No |  | 0 | fixed
Id_DeptoA | Long |  | No |  | 0 | fixed
atr_Fondo | Double |  | No |  | 0 | fixed
Id_TipoFondo | Long |  | No |  | 0 | fixed
= CambioDestino | Cuit, Id_Tramite, des_Ordinal, des_Total
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
des_Ordinal | Long |  | Yes |  | 0 | fixed
des_FormNew | Text | 5 | Yes | No |  | variable
des_SupCub | Double |  | Yes |  | 0 | fixed
des_SupSemi | Double |  | Yes |  | 0 | fixed
des_FormRef | Text | 5 | Yes | No |  | variable
des_Total | Boolean |  | No |  | "No" | fixed
= Demoliciones | Cuit, Id_Tramite, Id_Ordinal, dem_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
dem_Ordinal | Long |  | Yes |  | 0 | fixed
dem_Data | Date |  | No |  |  | fixed
dem_Form | Text | 5 | Yes | Yes |  | variable
dem_MtsTot | Double |  | No |  | 0 | fixed
dem_Total | Boolean |  | No |  | "No" | fixed
= DatosComplem | Cuit, Id_Tramite, Id_Ordinal, dat_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
dat_Ordinal | Long |  | Yes |  | 0 | fixed
dat_EnEsquina | Boolean |  | No |  | "No" | fixed
dat_Rodeada | Boolean |  | No |  | "No" | fixed
dat_Interna | Boolean |  | No |  | "No" | fixed
dat_CalleRumbo | Text | 50 | No | Yes |  | variable
dat_DistCalle | Double |  | No |  | 0 | fixed
dat_CalleAncho | Double |  | No |  | 0 | fixed
= FrenteFondo | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
fre_Frente | Double |  | No |  | 0 | fixed
fre_Fondo | Double |  | No |  | 0 | fixed
fre_Superf | Double |  | No |  | 0 | fixed
fre_NoCita | Boolean |  | No |  | "No" | fixed
= VecinosFteFdo | Cuit, Id_Tramite, Id_Ordinal, vec_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
vec_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Rumbo | Long |  | Yes |  | 0 | fixed
Id_Tipo | Long |  | Yes |  | 0 | fixed
vec_Descrip | Memo |  | No |  |  | fixed
= Registracion | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
reg_Legajo | Long |  | No |  | 0 | fixed
reg_Folio | Text | 6 | No | Yes |  | variable
reg_Fecha | Date |  | No |  |  | fixed
= PlanillaUF | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
pla_NroUF | Text | 6 | No | Yes |  | variable
pla_Planta | Text | 2 | No | Yes |  | variable
pla_Poligono | Text | 5 | Yes | No |  | variable
pla_SupCub | Double |  | No |  | 0 | fixed
pla_SupSem | Double |  | No |  | 0 | fixed
pla_SupDes | Double |  | No |  | 0 | fixed
pla_Balcon | Double |  | No |  | 0 | fixed
pla_ep_Int | Double |  | No |  | 0 | fixed
pla_ep_Ext1 | Text | 5 | No | Yes |  | variable
pla_ep_Ext2 | Text | 5 | No | Yes |  | variable
pla_ep_Ext3 | Double |  | No |  | 0 | fixed
pla_es_Int | Double |  | No |  | 0 | fixed
pla_es_Ext1 | Text | 5 | No | Yes |  | variable
pla_es_Ext2 | Text | 5 | No | Yes |  | variable
pla_es_Ext3 | Double |  | No |  | 0 | fixed
pla_ra_Int | Double |  | No |  | 0 | fixed
pla_ra_Ext1 | Text | 5 | No | Yes |  | variable
pla_ra_Ext2 | Text | 5 | No | Yes |  | variable
pla_ra_Ext3 | Double |  | No |  | 0 | fixed
pla_SuperP | Double |  | No |  | 0 | fixed
pla_TotPol | Double |  | No |  | 0 | fixed
pla_TotUF | Double |  | No |  | 0 | fixed
Id_DestinoUF | Long |  | Yes |  | 0 | fixed
Id_Estado | Long |  | Yes |  | 0 | fixed
= PlanillaUC | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
pla_NroUC | Text | 2 | No | Yes |  | variable
pla_Planta | Text | 2 | No | Yes |  | variable
pla_Poligono | Text | 5 | Yes | No |  | variable
pla_SupCub | Double |  | No |  | 0 | fixed
pla_SupSem | Double |  | No |  | 0 | fixed
pla_SupDes | Double |  | No |  | 0 | fixed
pla_Balcon | Double |  | No |  | 0 | fixed
pla_ep_Int | Double |  | No |  | 0 | fixed
pla_ep_Ext1 | Text | 5 | No | Yes |  | variable
pla_ep_Ext2 | Text | 5 | No | Yes |  | variable
pla_ep_Ext3 | Double |  | No |  | 0 | fixed
pla_es_Int | Double |  | No |  | 0 | fixed
pla_es_Ext1 | Text | 5 | No | Yes |  | variable
pla_es_Ext2 | Text | 5 | No | Yes |  | variable
pla_es_Ext3 | Double |  | No |  | 0 | fixed
pla_ra_Int | Double |  | No |  | 0 | fixed
pla_ra_Ext1 | Text | 5 | No | Yes |  | variable
pla_ra_Ext2 | Text | 5 | No | Yes |  | variable
pla_ra_Ext3 | Double |  | No |  | 0 | fixed
pla_SuperP | Double |  | No |  | 0 | fixed
pla_TotPol | Double |  | No |  | 0 | fixed
pla_TotUC | Double |  | No |  | 0 | fixed
Id_DestinoUC | Long |  | Yes |  | 0 | fixed
Id_Estado | Long |  | Yes |  | 0 | fixed
= PlanillaSC | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
pla_Planta | Text | 2 | No | Yes |  | variable
pla_SupCub | Double |  | No |  | 0 | fixed
pla_SupSem | Double |  | No |  | 0 | fixed
pla_SupDes | Double |  | No |  | 0 | fixed
pla_Balcon | Double |  | No |  | 0 | fixed
pla_ep_Int | Double |  | No |  | 0 | fixed
pla_ep_Ext1 | Text | 5 | No | Yes |  | variable
pla_ep_Ext2 | Text | 5 | No | Yes |  | variable
pla_ep_Ext3 | Double |  | No |  | 0 | fixed
pla_es_Int | Double |  | No |  | 0 | fixed
pla_es_Ext1 | Text | 5 | No | Yes |  | variable
pla_es_Ext2 | Text | 5 | No | Yes |  | variable
pla_es_Ext3 | Double |  | No |  | 0 | fixed
pla_ra_Int | Double |  | No |  | 0 | fixed
pla_ra_Ext1 | Text | 5 | No | Yes |  | variable
pla_ra_Ext2 | Text | 5 | No | Yes |  | variable
pla_ra_Ext3 | Double |  | No |  | 0 | fixed
pla_SuperP | Double |  | No |  | 0 | fixed
pla_TotLib | Double |  | No |  | 0 | fixed
pla_TotMT | Double |  | No |  | 0 | fixed
pla_Total | Double |  | No |  | 0 | fixed
= xTablas | 
Nombre | Text | 50 | No | Yes |  | variable
= Formulario908 | Cuit, Id_Tramite, Id_Ordinal, for_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
for_Ordinal | Long |  | Yes |  | 0 | fixed
for_Tipo | Text | 2 | No | No |  | variable
for_SubParc | Text | 4 | No | No |  | variable
for_Formu | Text | 8 | Yes | No |  | variable
for_TipoSup | Text | 15 | No | No |  | variable
for_SupApl | Double |  | No |  |  | fixed
= CroquisIC | 
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
cro_Formu | Text | 8 | Yes | No |  | variable
Id_Ordinal | Long |  | Yes |  | 0 | fixed
cro_NroPoligono | Long |  | No |  | 0 | fixed
Id_ValorIC | Long |  | No |  | 0 | fixed
= PlanoObra | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
pla_Texto | Text | 50 | Yes | No |  | variable
= FechaMensura | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
men_Fecha | Date |  | No |  |  | fixed
= DatosProfesional | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
pro_Nombre | Text | 50 | Yes | No |  | variable
pro_Matricula | Text | 30 | Yes | No |  | variable
pro_Cuit | Double |  | Yes |  | 0 | fixed
pro_Profesion | Text | 30 | Yes | No |  | variable
pro_Domicilio | Text | 45 | Yes | No |  | variable
= DesigBienPH | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
ide_Cuartel | Text | 10 | No | Yes | 0 | variable
ide_Seccion | Text | 10 | No | Yes | 0 | variable
ide_ManzanaN | Long |  | No |  | 0 | fixed
ide_ManzanaL | Text | 3 | No | Yes | 0 | variable
ide_FraccionN | Long |  | No |  | 0 | fixed
ide_FraccionL | Text | 3 | No | Yes | 0 | variable
ide_QuintaN | Long |  | No |  | 0 | fixed
ide_QuintaL | Text | 3 | No | Yes | 0 | variable
ide_ChacraN | Long |  | No |  | 0 | fixed
ide_ChacraL | Text | 3 | No | Yes | 0 | variable
ide_LoteOf | Text | 10 | No | Yes | 0 | variable
ide_LoteEsp | Text | 10 | No | Yes | 0 | variable
ide_ParcelaN | Long |  | No |  | 0 | fixed
ide_ParcelaL | Text | 3 | No | Yes | 0 | variable
ide_SubParc | Text | 10 | No | Yes | 0 | variable
ide_Macizo | Text | 10 | No | Yes | 0 | variable
ide_Solar | Text | 10 | No | Yes | 0 | variable
ide_Villa | Text | 10 | No | Yes | 0 | variable
ide_Depart | Text | 10 | No | Yes | 0 | variable
ide_Barrio | Text | 10 | No | Yes | 0 | variable
ide_Lote | Text | 10 | No | Yes | 0 | variable
ide_Finca | Text | 10 | No | Yes | 0 | variable
ide_Terreno | Text | 10 | No | Yes | 0 | variable
ide_Paraje | Text | 10 | No | Yes | 0 | variable
ide_PteCuar | Boolean |  | No |  | "No" | fixed
ide_PteSecc | Boolean |  | No |  | "No" | fixed
ide_PteVilla | Boolean |  | No |  | "No" | fixed
ide_PteDep | Boolean |  | No |  | "No" | fixed
ide_PteBarr | Boolean |  | No |  | "No" | fixed
ide_PteFin | Boolean |  | No |  | "No" | fixed
ide_PtePara | Boolean |  | No |  | "No" | fixed
ide_PteManz | Boolean |  | No |  | "No" | fixed
ide_PteFracc | Boolean |  | No |  | "No" | fixed
ide_PteQuin | Boolean |  | No |  | "No" | fixed
ide_PteCha | Boolean |  | No |  | "No" | fixed
ide_PteParc | Boolean |  | No |  | "No" | fixed
ide_PteSubP | Boolean |  | No |  | "No" | fixed
ide_PteLote | Boolean |  | No |  | "No" | fixed
ide_PteLoteOf | Boolean |  | No |  | "No" | fixed
ide_PteLoteEsp | Boolean |  | No |  | "No" | fixed
ide_PteMzo | Boolean |  | No |  | "No" | fixed
ide_PteSolar | Boolean |  | No |  | "No" | fixed
ide_PteTerr | Boolean |  | No |  | "No" | fixed
= InscripDominioPH | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
ide_TipoDom | Long |  | Yes |  | 0 | fixed
ide_Descr | Text | 10 | Yes | Yes | 0 | variable
ide_NroDom | Text | 10 | Yes | Yes | 0 | variable
ide_AnioDom | Long |  | Yes |  | 0 | fixed
= PlanoAntecedentePH | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
ant_Pdo | Text | 3 | Yes | Yes | 0 | variable
ant_Orden | Text | 10 | Yes | Yes | 0 | variable
ant_Ano | Long |  | Yes |  | 0 | fixed
= NotasPH | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Nota | Long |  | No |  | 0 | fixed
not_Consta | Boolean |  | No |  | "No" | fixed
not_Texto | Memo |  | No |  |  | fixed
= PlanillaSpEn | Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
pla_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Planilla | Text | 2 | Yes | No | 0 | variable
pla_Planta | Text | 2 | No | Yes | 0 | variable
pla_Poligono | Text | 5 | No | Yes | 0 | variable
pla_Metros | Double |  | Yes |  | 0 | fixed
= PlanillaSpEs | Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
pla_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Planilla | Text | 2 | Yes | No | 0 | variable
pla_Planta | Text | 2 | No | Yes | 0 | variable
pla_Poligono | Text | 5 | No | Yes | 0 | variable
pla_Metros | Double |  | Yes |  | 0 | fixed
= PlanillaSpRa | Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
pla_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Planilla | Text | 2 | Yes | No | 0 | variable
pla_Planta | Text | 2 | No | Yes | 0 | variable
pla_Poligono | Text | 5 | No | Yes | 0 | variable
pla_Metros | Double |  | Yes |  | 0 | fixed
= FormuReciclado | Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_OrdPpal | Long |  | Yes |  | 0 | fixed
frm_Formu | Text | 5 | Yes | No |  | variable
Id_Ordinal | Long |  | Yes |  | 0 | fixed
Id_Reciclado | Long |  | No |  | "No" | fixed
= A901 | Cuit, Id_Tramite, Hoja
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Hoja | Long |  | No |  | 0 | fixed
<grupos 1 2 3 4>
C_F915 | Memo |  | No | Yes |  | fixed
= A901b | Cuit, Id_Tramite, Hoja
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Hoja | Long |  | No |  | 0 | fixed
<grupos 5 6 7>
C_F915 | Memo |  | No | Yes |  | fixed
= NotasProfes | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
not_Juzgado | Long |  | No |  | 0 | fixed
not_Fecha | Date |  | No |  |  | fixed
not_Monto | Double |  | No |  |  | fixed
not_Texto | Memo |  | No | Yes |  | variable
= Inspectores | Cuit, Id_Tramite
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
ins_Fecha | Date |  | No |  |  | fixed
ins_Camara | Text | 20 | No | Yes |  | variable
ins_Aviso | Long |  | No |  | 0 | fixed
ins_Entregado | Integer |  | No |  | 0 | fixed
ins_SinNovedad | Boolean |  | No |  | "No" | fixed
= Responsables | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
res_Legajo | Long |  | Yes |  | 0 | fixed
res_Apellido | Text | 50 | No | No |  | variable
res_Nombre | Text | 50 | No | Yes |  | variable
= Fotos | Cuit, Id_Tramite, Id_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
fot_Numero | Text | 15 | No | No |  | variable
= Formulario918 | Cuit, Id_Tramite, Id_Ordinal, for_Ordinal
Cuit | Double |  | Yes |  | 0 | fixed
Id_Tramite | Long |  | Yes |  | 0 | fixed
Id_Ordinal | Long |  | Yes |  | 0 | fixed
for_Ordinal | Long |  | Yes |  | 0 | fixed
for_Data | Date |  | No |  |  | fixed
for_Superficie | Double |  | No |  |  | fixed
for_Tipo | Text | 1 | No | No |  | variable
for_Formu | Text | 4 | Yes | No |  | variable
for_Empadro | Text | 1 | No |  |  | 
)TXT";

// Template for one column group, repeated by Leer for every number on a "<grupos" line. The marker
// "<n>" is replaced in the name cell only; type, size and the other cells are the same for all
// groups. For n = 5 the fields run from Form5, A5 and B5 through C5P_17 to C5_C. A line added here
// adds one field per group: four to A901, and three to A901b, which now has 3 + 3 x 43 + 1 = 133.
// Only field lines belong here, since this text is read without looking for headers.
const char* const kGrupo = R"TXT(
Form<n> | Text | 7 | No | No |  | variable
A<n> | Long |  | No |  | 0 | fixed
B<n> | Long |  | No |  | 0 | fixed
C<n> | Long |  | No |  | 0 | fixed
D<n> | Long |  | No |  | 0 | fixed
E<n> | Long |  | No |  | 0 | fixed
SUMA<n> | Long |  | No |  | 0 | fixed
ESTADO<n> | Text | 1 | No | No |  | variable
DATA<n> | Date |  | No |  |  | fixed
DATAR<n> | Date |  | No |  |  | fixed
SCUB<n> | Double |  | No |  |  | fixed
SSEM<n> | Double |  | No |  |  | fixed
C<n>_120 | Long |  | No |  | 0 | fixed
C<n>_4 | Long |  | No |  | 0 | fixed
C<n>_41 | Long |  | No |  | 0 | fixed
C<n>_157 | Long |  | No |  | 0 | fixed
C<n>_294 | Long |  | No |  | 0 | fixed
C<n>_3 | Long |  | No |  | 0 | fixed
C<n>_292 | Long |  | No |  | 0 | fixed
C<n>_293 | Long |  | No |  | 0 | fixed
C<n>_43 | Long |  | No |  | 0 | fixed
C<n>_268 | Long |  | No |  | 0 | fixed
C<n>P_17 | Long |  | No |  | 0 | fixed
C<n>C_17 | Long |  | No |  | 0 | fixed
C<n>P_16 | Long |  | No |  | 0 | fixed
C<n>C_16 | Long |  | No |  | 0 | fixed
C<n>P_296 | Long |  | No |  | 0 | fixed
C<n>C_296 | Long |  | No |  | 0 | fixed
C<n>P_295 | Long |  | No |  | 0 | fixed
C<n>C_295 | Long |  | No |  | 0 | fixed
C<n>_218 | Long |  | No |  | 0 | fixed
C<n>_304 | Long |  | No |  | 0 | fixed
C<n>_305 | Long |  | No |  | 0 | fixed
C<n>CT_273 | Long |  | No |  | 0 | fixed
C<n>CP_273 | Long |  | No |  | 0 | fixed
C<n>_306 | Long |  | No |  | 0 | fixed
C<n>_307 | Long |  | No |  | 0 | fixed
C<n>_308 | Long |  | No |  | 0 | fixed
C<n>_309 | Long |  | No |  | 0 | fixed
C<n>_310 | Long |  | No |  | 0 | fixed
C<n>_A | Long |  | No |  | 0 | fixed
C<n>_B | Long |  | No |  | 0 | fixed
C<n>_C | Long |  | No |  | 0 | fixed
)TXT";

}  // namespace

// Gives other source files access to a constant that is private to this one. The pointer refers to
// a string literal, so it stays valid for the whole run and must not be freed. Leer decodes the
// text as UTF-8.
const char* TextoTablasEsperadas() { return kTablas; }
// Same ownership as the table text: a literal that outlives every caller. Leer reads it before the
// tables, because the group lines found there are expanded from it.
const char* TextoGrupoEsperado() { return kGrupo; }
