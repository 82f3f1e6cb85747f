// The Cad folder ships sixteen empty dBase III files, one per exchange table,
// holding the columns that the system's statements name.

#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One table of the folder. The same text serves twice, as the file name before ".dbf" and as the
// suffix of the parameterised test's name, so it may hold only letters, digits and underscores and
// must not repeat.
struct Esperada {
  const char* tabla;
  // Columns as "name:type" with type C (text), N (number) or L (logical).
  std::vector<std::string> columnas;
};

// The list is built on the first call and then shared, so it is ready however early the test
// registration asks for it. Both the per-table test and the folder listing read it, so a new table
// needs a file and an entry here together.
const std::vector<Esperada>& Tablas() {
  static const std::vector<Esperada> t = {
      {"control", {"path:C", "archivo:C", "marcaok:C", "estado:C"}},
      {"car_mens",
       {"NROPART:N", "TIPO:C",     "PARTIDO:C",  "pdolet:C",   "NUMERO:C",   "ANIO:N",
        "TEXTO:C",   "ESTCONS:N",  "PL_OBRA:C",  "CIRCUNS:N",  "SECCION:C",  "CHACRAN:N",
        "CHACRAL:C", "QUINTAN:N",  "QUINTAL:C",  "FRACCION:N", "FRACCIOL:C", "MANZAN:N",
        "MANZAL:C",  "PARCELAN:N", "PARCELAL:C", "PDO_PA:N",   "DIAMENS:N",  "MESMENS:N",
        "ANIOMENS:N", "PDONUM:C",  "NROORDE:C",  "ANIO_PL:N",  "LINDEROS:C", "TIPO_DO:C",
        "PDO_DO:N",  "NRO_DO:N",   "ANIO_DO:N",  "INSCRIPC:N", "FOLIO:N",    "SERIE:N",
        "DEPART:N",  "SUPERFI:N",  "SUPERFI2:N", "LOCALIDA:C", "CALLE:C",    "NRO_PA:N",
        "APELLIDO:C", "NOMBRE:C",  "SERVICIO:C", "TRAM_ID:N",  "A_CALLE:C",  "DISTANCI:N",
        "ANCHO_CA:N", "PARC_RO:N", "PARC_EN:N",  "profesio:C", "profesi2:C", "profes:C",
        "profes3:C", "profes4:N",  "pdo_an:N",   "nro_an:N",   "anio_an:N"}},
      {"ladosCat", {"rumbo:C", "longi:N", "lado:C", "lindero:C", "discrep:C"}},
      {"Poligono",
       {"planta:C", "poligono:C", "cubierta:N", "semicubier:N", "descubiert:N", "balcones:N",
        "entrepiso_:N", "escaleras_:N", "rampas_int:N", "tipo:C", "uf_uc_nro:C", "tot_super:N",
        "tot_polig:N", "tot_UF:N"}},
      {"sup_entr", {"planta_ori:C", "polig_orig:N", "planta_ext:C", "pol_exteri:N", "superficie:N", "tipo:C"}},
      {"sup_esca", {"planta_ori:C", "polig_orig:N", "planta_ext:C", "pol_exteri:N", "superficie:N", "tipo:C"}},
      {"sup_ramp", {"planta_ori:C", "polig_orig:N", "planta_ext:C", "pol_exteri:N", "superficie:N", "tipo:C"}},
      {"sup_comu",
       {"planta:C", "cubierta:N", "semicubier:N", "descubiert:N", "balcones:N", "entrepisos:N",
        "escaleras_:N", "rampas_int:N", "libre:N", "muros_y_tu:N"}},
      {"UF", {"Numero:C", "Destino:C", "est_Constr:N"}},
      {"UC", {"Numero:C", "Destino:C", "est_Constr:N"}},
      {"nota_ph", {"tipo:C", "numero:N", "Descrip:C", "reglamen:C"}},
      {"PoligIC", {"Capturar:L"}},
      {"Planos", {"Capturar:L"}},
      {"Lados",
       {"ParcN:N", "ParcL:C", "Ordinal:N", "Rumbo:N", "Longi:N", "Cara:N", "Descrip:C", "Capturar:L"}},
      {"DatCompl",
       {"ParcN:N", "ParcL:C", "Ordinal:N", "EnEsq:L", "Rodeada:L", "RumbCalle:C", "DistCalle:N",
        "AnchCalle:N", "Capturar:L"}},
      {"Nomencla",
       {"Pdo:N", "Pda:N", "Ordinal:N", "Circ:N", "Secc:C", "ChaN:N", "ChaL:C", "QtaN:N", "QtaL:C",
        "FraN:N", "FraL:C", "MzaN:N", "MzaL:C", "ParcN:N", "ParcL:C", "Superf:N", "Capturar:L"}},
  };
  return t;
}

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char above 127 can become.
std::string Mayusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

class CadTest : public testing::TestWithParam<Esperada> {};

// Runs once per table. The columns are looked up by name, so their order in the file is free and a
// column the list does not name goes unnoticed.
TEST_P(CadTest, OpensEmptyWithTheColumnsTheStatementsName) {
  const Esperada& e = GetParam();
  const std::string archivo = std::string(KVX_CAD_DIR) + "/" + e.tabla + ".dbf";
  DBFHandle dbf = DBFOpen(archivo.c_str(), "rb");
  ASSERT_NE(dbf, nullptr) << archivo;
  EXPECT_EQ(DBFGetRecordCount(dbf), 0);
  for (const std::string& c : e.columnas) {
    // "cubierta:N" has its colon at index 8, which gives the name "cubierta"; the last character,
    // 'N', is the type.
    const std::string nombre = c.substr(0, c.find(':'));
    const char tipo = c.back();
    const int i = DBFGetFieldIndex(dbf, nombre.c_str());  // case-insensitive, as the link
    ASSERT_GE(i, 0) << e.tabla << "." << nombre;
    // A dBase column name has at most ten characters, as "semicubier" does, so twelve bytes hold
    // it with its terminator.
    char leido[12] = {};
    int ancho = 0;
    int decimales = 0;
    DBFGetFieldInfo(dbf, i, leido, &ancho, &decimales);
    EXPECT_EQ(Mayusculas(leido), Mayusculas(nombre)) << e.tabla;
    // The native type is the raw letter of the file's header, so it compares directly with the
    // list's letter. A float column, marked 'F', would not pass for 'N'.
    EXPECT_EQ(DBFGetNativeFieldType(dbf, i), tipo) << e.tabla << "." << nombre;
    // dBase stores a logical value as a single character.
    if (tipo == 'L') { EXPECT_EQ(ancho, 1); }
  }
  DBFClose(dbf);
}

// The generator replaces the default numeric suffix with the table name, so a failure reads as
// "Tablas/CadTest.…/car_mens" rather than an index.
INSTANTIATE_TEST_SUITE_P(Tablas, CadTest, testing::ValuesIn(Tablas()),
                         [](const testing::TestParamInfo<Esperada>& i) { return std::string(i.param.tabla); });

TEST(CadFolder, HoldsExactlyTheSixteenExchangeFiles) {
  std::vector<std::string> archivos;
  // The iterator gives entries in no set order, hence the sort on both sides. Any stray file or
  // subfolder fails the comparison, and so does a name that differs only in letter case.
  for (const auto& f : std::filesystem::directory_iterator(KVX_CAD_DIR)) archivos.push_back(f.path().filename().string());
  std::sort(archivos.begin(), archivos.end());
  std::vector<std::string> esperados;
  for (const Esperada& e : Tablas()) esperados.push_back(std::string(e.tabla) + ".dbf");
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(archivos, esperados);
}

// Statements append numbers with decimals (lengths, surfaces) into these columns.
TEST(CadFolder, SurfaceAndLengthColumnsKeepDecimals) {
  const std::pair<const char*, const char*> casos[] = {
      {"ladosCat", "longi"}, {"car_mens", "SUPERFI"}, {"Poligono", "tot_UF"},
      {"sup_comu", "libre"}, {"Nomencla", "Superf"},  {"sup_esca", "superficie"}};
  for (const auto& [tabla, columna] : casos) {
    DBFHandle dbf = DBFOpen((std::string(KVX_CAD_DIR) + "/" + tabla + ".dbf").c_str(), "rb");
    ASSERT_NE(dbf, nullptr) << tabla;
    int ancho = 0;
    int decimales = 0;
    // The name is not wanted, and shapelib accepts a null buffer for it. For an unknown column the
    // index is -1 and both numbers stay at 0, so the check below fails instead of passing
    // unnoticed.
    DBFGetFieldInfo(dbf, DBFGetFieldIndex(dbf, columna), nullptr, &ancho, &decimales);
    // A numeric column with 0 decimals would keep only the whole part of a length such as 12.50.
    EXPECT_GT(decimales, 0) << tabla << "." << columna;
    DBFClose(dbf);
  }
}

}  // namespace
