// The tables a sibling-application file may fill, with their column lists.
//
// A table's columns are read from the user database's definition, the one
// place that lists every column: the sibling file fills the table's columns
// after the procedure's key (Cuit, Id_Tramite, which the import supplies), in
// the order the table is created, up to the last one the file carries and
// without the ones it leaves out (then, for one table, the few it puts last
// in its own order). Where the file orders or spells its columns its own way,
// its list is written here as the file gives it.

#include "exchange/Externo.h"
#include "schema/Definiciones.h"

namespace kvx::exchange {

namespace detail {

namespace {

// How a table's columns are taken from its definition.
struct Columnas {
  const char* hasta = nullptr;            // the last column the file carries; nullptr: every one
  std::vector<const char*> sin = {};      // columns the file leaves out
  std::vector<const char*> luego = {};    // after `hasta`, the columns the file puts last, in its order
  std::vector<const char*> propias = {};  // the file's own list, when it orders or spells them otherwise
};
struct Origen {
  const char* nombre;
  const char* tabla;
  Columnas columnas = {};
};

bool Igual(const char* a, const char* b) {
  return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

std::vector<const char*> DeLaDefinicion(const Origen& o) {
  if (!o.columnas.propias.empty()) return o.columnas.propias;
  std::vector<const char*> l;
  for (const char* c : schema::ColumnasEntre(QString::fromLatin1(o.tabla), nullptr, o.columnas.hasta)) {
    bool fuera = Igual(c, "Cuit") || Igual(c, "Id_Tramite");
    for (const char* s : o.columnas.sin) fuera = fuera || Igual(c, s);
    if (!fuera) l.push_back(c);
  }
  l.insert(l.end(), o.columnas.luego.begin(), o.columnas.luego.end());
  return l;
}

}  // namespace

const std::vector<TablaExterna>& TablasExternas() {
  static const std::vector<TablaExterna> tablas = [] {
    const Origen origenes[] = {
        {"Tramites", "Tramites", {.hasta = "tra_Version"}},
        {"TramitesDetalle",
         "TramitesDetalle",
         {.hasta = "det_ObleaReg",
          .sin = {"det_UCReunida", "det_ImpCad"},
          .luego = {"Id_Disposicion", "det_UnidadF", "det_UnidadC"}}},
        {"Titulares", "Titulares", {.hasta = "tit_NroInsc"}},
        {"Domicilios",
         "Domicilios",
         {.propias = {"Id_Ordinal",   "dom_CalleU",  "dom_NumeroU", "dom_KmU",      "dom_1_2U",      "dom_S_NU",
                      "dom_CuerpoU",  "dom_PisoU",   "dom_DeptoU",  "dom_EntreU",   "dom_EntreU1",   "dom_EntreU2",
                      "dom_EsquinaU", "dom_LocaU",   "dom_CodPU",   "dom_CPAU",     "dom_CCorreoU",  "id_ProvinciaU",
                      "dom_CalleP",   "dom_NumeroP", "dom_KmP",     "dom_1_2P",     "dom_S_NP",      "dom_CuerpoP",
                      "dom_PisoP",    "dom_DeptoP",  "dom_EntreP",  "dom_EntreP1",  "dom_EntreP2",   "dom_EsquinaP",
                      "dom_LocaP",    "dom_CodPP",   "dom_CPAP",    "dom_CCorreoP", "id_ProvinciaP", "dom_DestiP"}}},
        {"InformeTecnico", "InformeTecnico", {.hasta = "inf_Obser"}},
        {"Infraestructura", "Infraestructura"},
        {"InscripDominio", "InscripDominio"},
        {"LadosDominial", "LadosDominial"},
        {"LadosParcela", "LadosParcela"},
        {"Superficie", "Superficie"},
        {"Origenes", "Origenes"},
        {"PlanoAntecedente", "PlanoAntecedente"},
        {"Notas", "Restricciones"},
        {"Croquis", "Croquis", {.sin = {"cro_SupPileta"}}},
        {"CroquisIC", "CroquisIC"},
        {"DatosComplem",
         "DatosComplem",
         {.propias = {"Id_Ordinal", "dat_Ordinal", "dat_EnEsquina", "dat_Rodeada", "dat_CalleRumbo", "dat_DistCalle",
                      "dat_Interna", "dat_CalleAncho"}}},
        {"DesigTitulo", "DesigTitulo", {.propias = {"Id_Ordinal", "ide_Texto"}}},
        {"DesigPlano",
         "DesigPlano",
         {.propias = {"Id_Ordinal", "des_Partido", "des_Numero", "des_Anio", "des_Texto", "des_Partido2", "des_Numero2",
                      "des_Anio2"}}},
        {"Formularios", "Formularios"},
        {"FormuDatas",
         "FormuDatas",
         {.propias = {"Id_OrdPpal", "frm_Formu", "frm_Data", "Id_Ordinal", "frm_DatRec", "frm_SupCub", "frm_SupSemi",
                      "frm_Antece", "Id_Destino", "frm_Descr", "frm_FormAnte", "frm_DataAnte", "frm_SupCubAnte",
                      "frm_SupSemiAnte", "frm_FormAnt"}}},
        {"FormuCarac", "FormuCarac", {.hasta = "frm_Reciclado"}},
        {"FormuValores", "FormuValores"},
        {"FormuValoresIC", "FormuValoresIC"},
        {"FormuCarac915", "FormuCarac915"},
        {"FormuDest915",
         "FormuDest915",
         {.propias = {"Id_OrdPpal", "frm_Formu", "Id_Ordinal", "frm_Rubro", "frm_EstCons", "Id_Destino",
                      "frm_SupJusti"}}},
        {"FormuPlantaciones912", "FormuPlantaciones912"},
        {"FormuValores912", "FormuValores912"},
        {"NotasProfes", "NotasProfes"},
        {"FormuReciclado", "FormuReciclado", {.propias = {"Id_OrdPpal", "Id_Ordinal", "frm_Formu", "Id_Reciclado"}}},
    };
    std::vector<TablaExterna> t;
    for (const Origen& o : origenes) t.push_back({o.nombre, o.tabla, DeLaDefinicion(o)});
    return t;
  }();
  return tablas;
}

const TablaExterna* BuscarTablaExterna(const QString& nombre) {
  for (const TablaExterna& t : TablasExternas())
    if (t.nombre == nombre) return &t;
  return nullptr;
}

}  // namespace detail

}  // namespace kvx::exchange
