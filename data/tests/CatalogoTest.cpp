// The shipped catalog database: every table the windows read, with its
// columns and their types, and the rows whose codes and texts the program
// relies on. Opened through the database layer, as the program opens it.

#include "platform/db/CBaseDatos.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace kvx::db;

namespace {

// One open catalog shared by the tests of the suite, since opening it for each test would repeat
// the same work. It is null outside the suite's set-up and tear-down, and the helpers use it
// without a check, so only tests of this fixture may touch it.
std::unique_ptr<CBaseDatos> g_base;

// The fixture has no state per test; its members are static and work on g_base. The tests only
// query the catalog, so they do not depend on the order in which they run.
class Catalogo : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_base = std::make_unique<CBaseDatos>();
    // QStringLiteral accepts only a literal, so the build must define KVX_CATALOGO as a quoted
    // path.
    g_base->Abrir(QStringLiteral(KVX_CATALOGO), {}, true);
  }
  // Releases the database when the suite ends, rather than during the destruction of globals after
  // main has returned.
  static void TearDownTestSuite() { g_base.reset(); }

  // Gives the first column of the first row, or an invalid QVariant when the query finds no row.
  // That value reads as "" through toString and as 0 through toInt, so a caller that expects 0
  // should ask for a count, which does return a row.
  static QVariant Primero(const QString& sql) {
    RecordsetPtr rs = g_base->AbrirRecordset(sql, dbOpenSnapshot);
    // EOF_ is tested first because there is no current row to read in an empty result. The value
    // goes into a local so that the recordset can be closed before returning.
    QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
    rs->Close();
    return v;
  }
};

// Columns as "name:type" with L Long, T text, B yes/no, D Double, M memo.
struct TablaEsperada {
  // Converted with fromLatin1 when it is looked up, so it must stay plain ASCII.
  const char* nombre;
  std::vector<std::string> campos;
};

// The expected schema, used by the column test and by the key test. It sets a minimum: a further
// table or column in the catalog does not fail, but a table listed here must exist with these
// columns, have a primary key and hold at least one row.
const std::vector<TablaEsperada>& Tablas() {
  static const std::vector<TablaEsperada> t = {
      {"TipoTramite", {"Id_Tipo:L", "tra_Descr:T", "tra_Habilitado:B"}},
      {"TramitesSub", {"Id_SubTra:L", "str_Descr:T", "str_Habilitado:B", "str_codigo:T"}},
      {"TipoOrigen", {"Id_Origen:L", "ori_Descr:T"}},
      {"OpDestinos", {"des_Codigo:L", "des_Descr:T"}},
      {"OpDestinosSub", {"des_Codigo:L", "des_SubCodigo:L", "des_Descr:T", "Id_Destino:T"}},
      {"MotivosTramite", {"Id_Motivo:L", "Motivo:T"}},
      {"MotivosProf_Rel", {"Id_Profe:L", "Id_Motivo:L"}},
      {"Profesionales", {"Id_Profe:L", "Profesional:T"}},
      {"Disposiciones", {"Id_Disposicion:L", "dis_Descr:T"}},
      {"TipoParcela", {"Id_TipoParc:L", "par_Descr:T", "par_Posesion:B", "par_Ley10472:B"}},
      {"Estados", {"Id_Estado:L", "est_Descr:T"}},
      {"EstadoParcela", {"id_EstadoParc:L", "est_Descr:T"}},
      {"FormulariosRel", {"Id_Tipo:L", "rel_Form:T"}},
      {"Partidos", {"CodPartido:L", "Partido:T"}},
      {"Provincias", {"CodProvincia:L", "provincia:T"}},
      {"localidad", {"id_localidad:L", "t_localidad:T"}},
      {"CPostal_lnk_pdos", {"id_cpostal:L", "id_localidad:L", "id_partido:L"}},
      {"TipoDocumento", {"IdTipoDoc:L", "SimTipoDoc:T"}},
      {"TipoCuit", {"Id_Tipo:L", "Descrip:T"}},
      {"TipoNatJur", {"Id_NatJur:L", "tnj_Descr:T"}},
      {"TipoPersona", {"Id_Persona:L", "per_Descr:T"}},
      {"TipoRegistracion", {"Id_Tipo:L", "reg_Descr:T"}},
      {"TipoInscDominio", {"Id_Tipo:L", "tip_Descr:T"}},
      {"TipoInscSerie", {"Id_Serie:L", "ser_Descr:T"}},
      {"TipoInscDepto", {"Id_Depto:L", "dep_Descr:T"}},
      {"TipoCampos", {"Id_Campo:L", "cam_Descr:T"}},
      {"Rumbo", {"Id_Rumbo:L", "rum_Descr:T"}},
      {"TipoCaraParcela", {"Id_CaraParc:L", "car_Descr:T"}},
      {"TipoAtributoTierra", {"Id_Atributo:L", "atr_Descr:T"}},
      {"NotasTipos", {"Id_Tipo:L", "tip_Descr:T"}},
      {"NotasOrga", {"Id_Orga:L", "org_Descr:T"}},
      {"NotasClases", {"Id_Clase:L", "cla_Descr:T"}},
      {"TipoInforme", {"Id_Tipo:L", "inf_Descr:T"}},
      {"TipoNotasPH", {"Id_Tipo:L", "tip_Descr:T"}},
      {"DestinosUF", {"Id_Destino:L", "des_Descr:T"}},
      {"EstadosPH", {"Id_Estado:L", "est_Descr:T", "est_Habilita:B"}},
      {"Caracteris", {"Id_Caracter:L", "car_Descr:T"}},
      {"CaracValor", {"Id_Valores:L", "cav_Descr:T"}},
      {"DatosFormularios",
       {"Id_Formulario:L", "Id_Caracter:L", "Id_Valor:L", "Id_Tipo:T", "daf_Carac:B", "daf_Valua:B",
        "daf_Unidad:B", "daf_TopeU:L", "daf_Medida:B", "daf_topem:L", "daf_Metros:T", "daf_texto:T"}},
      {"Destinos", {"Id_Destino:L", "des_Descr:T", "des_Formu:L", "RubroC_915:B"}},
      {"Reciclado", {"Id_Reciclado:L", "rec_Descr:T"}},
      {"DatosReciclado", {"Id_Formulario:T", "Id_Reciclado:L", "dar_Puntaje:L"}},
      {"CalcEstCons", {"Id_Formu:L", "cal_Carac:L", "cal_Est1:L", "cal_Est2:L", "cal_Est3:L"}},
      {"CalcRangoPje", {"Id_Formu:L", "cal_tipo:T", "cal_Desde:L", "cal_Hasta:L", "cal_Estado:L"}},
      {"Caracteris915", {"Id_Caracter:L", "car_Descr:T", "car_RubroA:B", "car_RubroB:B", "car_RubroC:B"}},
      {"TipoTierra", {"Id_Tierra:L", "tip_Descr:T", "Id_Rubro:L"}},
      {"EstadosProduccion", {"Id_Produccion:L", "est_Descr:T"}},
      {"TipoPlantaciones", {"Id_Planta:L", "tip_Descr:T"}},
      {"TipoPlantaVariedad", {"Id_Variedad:L", "Id_Planta:L", "tip_Descr:T"}},
      {"MsgConfig", {"Id_Mensaje:L", "msg_Activo:B", "msg_Titulo:T", "msg_Texto:M"}},
      {"importacion",
       {"orden:L", "rubro:T", "subrubro:T", "conCepto:T", "tipo:T", "longitud:L", "desde:L", "hasta:L",
        "esindice:L", "noSeImporta:B", "valorMi:D", "valorMa:D"}},
      {"Tindices", {"IDTabPar:L", "valorposible:T", "descripcion:T"}},
  };
  return t;
}

// Translates the list's type letter into the DAO constant that a field reports. An unknown letter
// gives -1 instead of passing for one of the five types, so a slip in the list shows up as a
// failed type comparison.
int TipoDao(char c) {
  switch (c) {
    case 'L': return dbLong;
    case 'T': return dbText;
    case 'B': return dbBoolean;
    case 'D': return dbDouble;
    case 'M': return dbMemo;
  }
  return -1;
}

TEST_F(Catalogo, HoldsEveryTableWithItsColumnsAndTypes) {
  CTableDefs defs = g_base->TableDefs();
  for (const TablaEsperada& e : Tablas()) {
    const QString tabla = QString::fromLatin1(e.nombre);
    // Fatal, because the definition is fetched right after it. The first absent table therefore
    // ends the test and later ones are not reported.
    ASSERT_TRUE(defs.Existe(tabla)) << e.nombre;
    // Kept in a named local because the field and index lookups below return raw pointers, which
    // may refer into this object and must not outlast it.
    const CTableDef def = defs.Item(tabla);
    for (const std::string& c : e.campos) {
      const QString campo = QString::fromStdString(c.substr(0, c.find(':')));
      // Looked up by the name before the colon, so the position of a column in the table does not
      // matter. A null result means there is no such column, and the type can then not be read.
      const CField* f = def.Campo(campo);
      ASSERT_NE(f, nullptr) << e.nombre << "." << c;
      // Not fatal, so one run reports all the wrong types it meets. For "valorMi:D" the last
      // letter is 'D' and the field must report dbDouble.
      EXPECT_EQ(f->Type, TipoDao(c.back())) << e.nombre << "." << c;
    }
    // "PrimaryKey" is the name Access gives by default to a primary key's index. The lookup goes
    // by name and the flag is checked apart, so an ordinary index that bears the name fails, and
    // so does a key under another name.
    const CIndex* pk = def.Indice(QStringLiteral("PrimaryKey"));
    ASSERT_NE(pk, nullptr) << e.nombre;
    EXPECT_TRUE(pk->Primary) << e.nombre;
  }
}

// The tables that the start-up links into the user database.
TEST_F(Catalogo, HoldsTheThirtyNineLinkedTables) {
  const char* enlazadas[] = {
      "TipoTramite", "TramitesSub", "OpDestinos", "OpDestinosSub", "MotivosTramite", "MotivosProf_Rel",
      "TipoParcela", "Estados", "EstadoParcela", "FormulariosRel", "Provincias", "TipoDocumento",
      "TipoCuit", "TipoNatJur", "TipoRegistracion", "TipoInscDominio", "TipoInscSerie", "TipoInscDepto",
      "TipoCampos", "Rumbo", "TipoCaraParcela", "TipoAtributoTierra", "NotasTipos", "NotasOrga",
      "NotasClases", "TipoInforme", "TipoNotasPH", "DestinosUF", "Caracteris", "CaracValor",
      "DatosFormularios", "Destinos", "Reciclado", "DatosReciclado", "Caracteris915", "TipoTierra",
      "EstadosProduccion", "TipoPlantaciones", "TipoPlantaVariedad"};
  // Guards the list itself: a name added or dropped by accident changes the count, which the
  // existence checks below could not notice. The "u" matches the unsigned type that std::size
  // returns.
  EXPECT_EQ(std::size(enlazadas), 39u);
  for (const char* t : enlazadas) EXPECT_TRUE(g_base->TableDefs().Existe(QString::fromLatin1(t))) << t;
}

// One query with its answer. The table below uses a few patterns: a count over an IN list equals
// the number of codes in the list, so one absent code lowers it (nine procedure types give "9"); a
// LEFT JOIN filtered on IS NULL counts codes that point to no row and must give "0"; and a plain
// SELECT pins the text itself.
struct Caso {
  const char* sql;  // a query whose first column of the first row is checked
  // The answer as text, so that counts, codes and descriptions share one comparison. Numbers are
  // written without decimals, as in "84". No entry expects an empty text, so a query that finds no
  // row fails.
  const char* esperado;
};

// Codes and texts the windows test or show, and the windows' own queries.
const Caso kCasos[] = {
    {"SELECT tra_Descr FROM TipoTramite WHERE Id_Tipo=13", "Propiedad Horizontal"},
    {"SELECT tra_Descr FROM TipoTramite WHERE Id_Tipo=11", "Fiscalización - Convenio CPA - Relevamiento de Manzana"},
    {"SELECT count(*) FROM TipoTramite WHERE tra_Habilitado=True AND Id_Tipo IN (3,4,7,8,9,11,13,20,21)", "9"},
    {"SELECT str_Descr FROM TramitesSub WHERE Id_SubTra=2006", "Inspección"},
    {"SELECT str_Descr FROM TramitesSub WHERE Id_SubTra=2011", "QZN-Relevamiento Presunto"},
    {"SELECT str_codigo FROM TramitesSub WHERE Id_SubTra=301", "301"},
    {"SELECT count(*) FROM TramitesSub WHERE Id_SubTra IN (101,110,115,120,201,215,219,301,302,303,313,401,"
     "701,702,703,805,901,1301,1303,1304,1305,2001,2002,2005,2007,2008) AND str_Habilitado=True", "26"},
    {"SELECT count(*) FROM TramitesSub WHERE Id_SubTra < 100 OR Id_SubTra MOD 100 = 0", "0"},
    {"SELECT count(*) FROM TipoOrigen WHERE ori_Descr IN ('WDR','QZN','EX','EP')", "4"},
    {"SELECT Profesional FROM Profesionales WHERE Id_Profe=1", "Escribano"},
    {"SELECT Profesional FROM Profesionales WHERE Id_Profe=4", "Abogado"},
    {"select count(*) From MotivosTramite a, MotivosProf_Rel b Where a.Id_Motivo=b.Id_Motivo And b.Id_Profe=1", "4"},
    {"select count(*) From MotivosTramite a, MotivosProf_Rel b Where a.Id_Motivo=b.Id_Motivo And b.Id_Profe=4", "4"},
    {"SELECT count(*) FROM OpDestinos WHERE des_Codigo IN (15,16)", "2"},
    {"SELECT a.des_Descr FROM OpDestinos a, OpDestinosSub b WHERE a.des_Codigo=b.des_Codigo AND b.Id_Destino='P100'",
     "INMUEBLE URBANO"},
    {"SELECT des_Descr FROM OpDestinosSub WHERE Id_Destino='P100'", "Baldío"},
    {"SELECT count(*) FROM OpDestinosSub WHERE Id_Destino='Q100'", "1"},
    {"SELECT count(*) FROM OpDestinos WHERE des_Descr='VIVIENDA'", "1"},
    {"SELECT count(*) FROM TipoParcela WHERE Id_TipoParc BETWEEN 1 AND 8", "8"},
    {"SELECT Id_TipoParc FROM TipoParcela Where par_Posesion=True", "4"},
    {"SELECT count(*) FROM TipoParcela Where par_Ley10472=True AND Id_TipoParc IN (5,6)", "2"},
    // the parcel identification's texts: the type a new parcel starts with, and
    // the two its type list reacts to, each in the list it is looked for in
    // (the window looks for them letter case and all)
    {"SELECT par_Descr FROM TipoParcela WHERE Id_TipoParc=7 AND par_Posesion=False", "Provisoria"},
    {"SELECT par_Descr FROM TipoParcela WHERE Id_TipoParc=8 AND par_Posesion=False", "Reservada"},
    {"SELECT par_Descr FROM TipoParcela WHERE Id_TipoParc=6 AND par_Ley10472=True", "Integrada"},
    {"SELECT count(*) FROM TipoParcela WHERE LCase(par_Descr) IN ('provisoria','reservada')", "2"},
    {"SELECT count(*) FROM Estados WHERE Id_Estado BETWEEN 0 AND 4", "5"},
    {"SELECT count(*) FROM EstadoParcela WHERE id_EstadoParc IN (1,2,3)", "3"},
    {"SELECT count(*) FROM FormulariosRel WHERE Id_Tipo=13 AND rel_Form IN ('903','904','905','906','912','915','916')", "7"},
    {"SELECT count(*) FROM FormulariosRel WHERE Id_Tipo=21 AND rel_Form='911'", "1"},
    {"SELECT count(*) FROM FormulariosRel WHERE Id_Tipo=11", "0"},
    {"SELECT count(*) FROM Partidos WHERE CodPartido IN (12,45,55,118,300,301)", "6"},
    {"SELECT count(*) FROM Provincias WHERE CodProvincia=2", "1"},
    {"SELECT count(*) FROM CPostal_lnk_pdos a, localidad b WHERE a.id_localidad=b.id_localidad AND a.id_partido=55", "2"},
    {"SELECT Descrip FROM TipoCuit ORDER BY Descrip", "CDI"},
    {"SELECT tip_Descr FROM TipoInscDominio WHERE Id_Tipo=4", "Legajo PH"},
    {"SELECT tip_Descr FROM TipoInscDominio WHERE Id_Tipo=5", "Matrícula"},
    {"SELECT count(*) FROM TipoRegistracion WHERE Id_Tipo BETWEEN 0 AND 7", "8"},
    {"SELECT count(*) FROM TipoInscSerie WHERE Id_Serie=0", "1"},
    {"SELECT count(*) FROM TipoInscDepto WHERE Id_Depto=0", "1"},
    {"SELECT cam_Descr FROM TipoCampos WHERE Id_Campo=2", "Característica y Registración"},
    {"SELECT cam_Descr FROM TipoCampos WHERE Id_Campo=3", "Protocolización"},
    {"SELECT count(*) FROM TipoCampos WHERE Id_Campo=0", "1"},
    {"SELECT count(*) FROM Rumbo", "8"},
    {"SELECT car_Descr FROM TipoCaraParcela WHERE Id_CaraParc=4", "Ochava"},
    {"SELECT count(*) FROM TipoCaraParcela Where Not Id_CaraParc=5", "4"},
    {"SELECT tip_Descr FROM NotasTipos WHERE Id_Tipo=3", "Nota"},
    {"SELECT count(*) FROM NotasOrga WHERE Id_Orga=1", "1"},
    {"SELECT count(*) FROM NotasClases WHERE Id_Clase >= 54 AND Id_Clase < 99", "5"},
    // The "not in the antecedent" statement (type, organism and class 99).
    {"SELECT count(*) FROM NotasTipos t, NotasOrga o, NotasClases c WHERE t.Id_Tipo=99 AND o.Id_Orga=99 AND c.Id_Clase=99", "1"},
    {"SELECT count(*) FROM EstadosPH WHERE est_Habilita=True", "3"},
    {"SELECT car_Descr FROM Caracteris WHERE Id_Caracter=36", "Silos"},
    {"SELECT car_Descr FROM Caracteris WHERE Id_Caracter=38", "Tanques Australianos"},
    {"SELECT cav_Descr FROM CaracValor WHERE Id_Valores=297", "No Tiene"},
    {"SELECT count(*) FROM CaracValor WHERE Id_Valores IN (205,212,218,268,273,292,293,297,298,299,300,"
     "304,305,306,307,308,309,310,389,390,391)", "21"},
    // The coincidence lists of the complementary installations: each value in
    // both steps of its form.
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=903 AND Id_Caracter=13 AND daf_Carac=True AND "
     "daf_Valua=True AND Id_Valor IN (3,4,16,17,41,120,157,218,304,305)", "10"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=904 AND Id_Caracter=13 AND daf_Carac=True AND "
     "daf_Valua=True AND Id_Valor IN (4,16,17,40,120,295,296)", "7"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=905 AND Id_Caracter=13 AND daf_Carac=True AND "
     "daf_Valua=True AND Id_Valor IN (16,17,43,268,295,296,273)", "7"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=906 AND Id_Caracter=13 AND daf_Carac=True AND "
     "daf_Valua=True AND Id_Valor IN (4,40,268,157)", "4"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=903 AND Id_Caracter=13 AND Id_Valor IN (292,293) "
     "AND daf_Unidad=True", "2"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=912 AND Id_Caracter=36 AND Id_Valor IN (389,390,391)", "3"},
    {"SELECT count(*) FROM (SELECT DISTINCT Id_Caracter FROM DatosFormularios WHERE Id_Formulario=912)", "4"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=911 AND Id_Caracter < 28", "12"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=911 AND Id_Tipo IN ('4','5','6')", "9"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=903 AND Id_Tipo IN ('a','b','c','d','e')", "60"},
    {"SELECT count(*) FROM DatosFormularios d LEFT JOIN CaracValor v ON d.Id_Valor=v.Id_Valores WHERE v.Id_Valores IS NULL", "0"},
    {"SELECT count(*) FROM DatosFormularios d LEFT JOIN Caracteris c ON d.Id_Caracter=c.Id_Caracter WHERE c.Id_Caracter IS NULL", "0"},
    {"SELECT count(*) FROM Destinos WHERE des_Formu=915 AND RubroC_915=True", "2"},
    {"SELECT count(*) FROM Destinos WHERE des_Formu=915 AND RubroC_915=False", "3"},
    {"SELECT count(*) FROM Destinos WHERE des_Formu=903", "3"},
    {"SELECT sum(dar_Puntaje) FROM DatosReciclado WHERE Id_Formulario='903'", "84"},
    {"SELECT count(*) FROM CalcEstCons WHERE Id_Formu=903", "13"},
    {"SELECT cal_Estado FROM CalcRangoPje WHERE Id_Formu=904 AND cal_tipo='b' AND cal_Desde<=75 AND cal_Hasta>=75", "1"},
    {"SELECT count(*) FROM Caracteris915 WHERE car_RubroC=True", "3"},
    {"SELECT count(*) FROM TipoTierra WHERE Id_Tierra IN (2,4,5,6,99)", "5"},
    {"SELECT Id_Rubro FROM TipoTierra WHERE Id_Tierra=99", "99"},
    {"SELECT est_Descr FROM EstadosProduccion WHERE Id_Produccion=2", "Producción"},
    {"SELECT count(*) FROM TipoPlantaVariedad v LEFT JOIN TipoPlantaciones p ON v.Id_Planta=p.Id_Planta WHERE p.Id_Planta IS NULL", "0"},
    {"SELECT count(*) FROM MsgConfig", "1"},
    // Block-survey layout: 18 fields laid end to end from position 1.
    {"SELECT count(*) FROM importacion WHERE orden BETWEEN 1 AND 18", "18"},
    {"SELECT sum(longitud) - sum(hasta - desde + 1) FROM importacion", "0"},
    {"SELECT min(desde) FROM importacion", "1"},
    {"SELECT max(hasta) FROM importacion", "60"},
    {"SELECT sum(longitud) FROM importacion", "60"},
    {"SELECT count(*) FROM importacion a, importacion b WHERE b.orden=a.orden+1 AND b.desde<>a.hasta+1", "0"},
    {"SELECT count(*) FROM importacion i WHERE i.esindice > 0 AND NOT EXISTS "
     "(SELECT * FROM Tindices t WHERE t.IDTabPar=i.esindice)", "0"},
    {"SELECT count(*) FROM importacion WHERE tipo NOT IN ('Numerico(Entero Largo)','Numerico(Entero)',"
     "'Numerico(Doble)','Texto','Número','Booleano','Fecha','CUIT')", "0"},
    {"SELECT count(*) FROM Tindices WHERE IDTabPar=2 AND valorposible='B'", "1"},
    // Horizontal property: the two inscription kinds the domain inscription
    // stores by code, and the note types the notes offer.
    {"SELECT tip_Descr FROM TipoInscDominio WHERE Id_Tipo=2", "Folio"},
    {"SELECT count(*) FROM TipoNotasPH WHERE Id_Tipo IN (1,2,3,4)", "4"},
    {"SELECT tip_Descr FROM TipoNotasPH WHERE Id_Tipo=2", "Nota de propiedad horizontal 2"},
    // The accession wizard's codes: the installation values its rules name,
    // a measure captioned "R", and marks that make 39 and 40 points.
    {"SELECT count(*) FROM CaracValor WHERE Id_Valores IN (205,212,218,268,273,292,293,294,297,298,299,300,"
     "304,305,306,307,308,309,310)", "19"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=903 AND Id_Caracter=13 AND Id_Valor=294", "1"},
    {"SELECT count(*) FROM DatosFormularios WHERE daf_Metros='R' AND daf_Medida=True", "1"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Caracter=13 AND daf_Valua=True AND Id_Valor=268 "
     "AND Id_Formulario IN (905,906)", "2"},
    {"SELECT count(*) FROM DatosFormularios WHERE Id_Formulario=903 AND Id_Caracter=10", "6"},
    {"SELECT sum(dar_Puntaje) FROM DatosReciclado WHERE Id_Formulario='903' AND Id_Reciclado IN (1,5,6)", "39"},
    {"SELECT sum(dar_Puntaje) FROM DatosReciclado WHERE Id_Formulario='903' AND Id_Reciclado IN (1,2,4)", "40"},
    {"SELECT count(*) FROM Destinos WHERE des_Formu IN (903,904,905,906,916)", "15"},
};

// Some rows are covered by several queries together. For the block-survey layout, a field from 1
// to 3 has length 3 - 1 + 1 = 3 and the next in order must start at 4; the lengths add up to 60,
// the first position is 1 and the last is 60. A change to one field's width must therefore move
// the fields after it and alter the expected totals.
TEST_F(Catalogo, HoldsTheRowsTheProgramReliesOn) {
  for (const Caso& c : kCasos) {
    // Adds the query to any failure raised in this pass, since the values alone would not tell
    // which entry failed. The trace ends with the pass.
    SCOPED_TRACE(c.sql);
    // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its own,
    // where a variable declared inside would be lost.
    QVariant v;
    // A query the database layer rejects becomes a failure that carries its text and ends the
    // test, so the entries after it do not run. The conversion is from UTF-8 because some queries
    // hold accented literals, such as 'Número'.
    ASSERT_NO_THROW(v = Primero(QString::fromUtf8(c.sql)));
    // toStdString gives UTF-8, the encoding the expected texts must have for "Matrícula" to match.
    // The comparison is exact in letter case, accents and spaces.
    EXPECT_EQ(v.toString().toStdString(), std::string(c.esperado));
  }
}

// Every Long key column holds a value in every row (a Null code would not
// join with the tables that name it).
TEST_F(Catalogo, KeysAreNeverNull) {
  // The key columns come from the catalog's own index and not from the expected list, so a key of
  // several columns is checked column by column, and a change of key needs no edit here.
  CTableDefs defs = g_base->TableDefs();
  for (const TablaEsperada& e : Tablas()) {
    const CTableDef def = defs.Item(QString::fromLatin1(e.nombre));
    const CIndex* pk = def.Indice(QStringLiteral("PrimaryKey"));
    // Fatal because the index is read on the next line. The schema test reports the same lack with
    // the table's name.
    ASSERT_NE(pk, nullptr);
    for (const QString& campo : pk->Fields) {
      // The names go into the statement without brackets, so a table or key column with a space or
      // a reserved word for a name would break the query. Both are passed to one arg call, which
      // fills the two places in a single pass.
      const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(def.Name, campo);
      EXPECT_EQ(Primero(sql).toInt(), 0) << e.nombre << "." << campo.toStdString();
    }
    // An empty table would satisfy the null checks above with a count of 0, so it must also hold
    // at least one row.
    EXPECT_GT(Primero(QStringLiteral("SELECT count(*) FROM %1").arg(def.Name)).toInt(), 0) << e.nombre;
  }
}

// Every form lists under a characteristic only values of that characteristic:
// a value belongs to one characteristic over all forms, and a value named by
// its kind ("Cocina - categoría D") names the characteristic it is listed
// under (a word may be the singular of the characteristic's: "Molino - tipo
// 1" under "Molinos"; the complementary installations are named by what each
// is). A value of another kind offered first would be stored
// and sent for this characteristic.
TEST_F(Catalogo, EachCharacteristicListsOnlyValuesOfItsOwnKind) {
  // The five columns are read below by position, 0 to 4, so the SELECT order and the Value calls
  // must change together. The inner joins leave out rows whose characteristic or value does not
  // exist; those are caught by the two LEFT JOIN counts in kCasos. Access SQL needs the
  // parentheses around the first of two joins.
  RecordsetPtr rs = g_base->AbrirRecordset(
      QStringLiteral("SELECT d.Id_Formulario, d.Id_Caracter, d.Id_Valor, c.car_Descr, v.cav_Descr "
                     "FROM (DatosFormularios d INNER JOIN Caracteris c ON d.Id_Caracter=c.Id_Caracter) "
                     "INNER JOIN CaracValor v ON d.Id_Valor=v.Id_Valores ORDER BY d.Id_Formulario, d.Id_Caracter, d.Id_Valor"),
      dbOpenSnapshot);
  // Maps a value's code to the characteristic it was first seen under. It lives through the whole
  // loop, so the comparison reaches across forms and not just within one.
  std::map<long long, long long> caracterDelValor;
  int filas = 0;
  // The row count advances in the loop header, so rows that leave the body early through
  // "continue" are counted too.
  for (; !rs->EOF_(); rs->MoveNext(), ++filas) {
    const long long formulario = rs->Value(0).toLongLong(), caracter = rs->Value(1).toLongLong(),
                    valor = rs->Value(2).toLongLong();
    const QString nombre = rs->Value(3).toString(), descripcion = rs->Value(4).toString();
    // Names the form, characteristic and value in both checks below, whose own messages do not say
    // which row failed.
    SCOPED_TRACE(QStringLiteral("formulario %1, %2, valor %3 %4").arg(formulario).arg(nombre).arg(valor).arg(descripcion).toStdString());
    // emplace stores the pair only when the value is new; otherwise it leaves the map alone and
    // returns the earlier entry. Value 268 is listed under 13 in forms 905 and 906: the first row
    // stores 13 and compares it with itself, the second finds 13 and passes. A row that put 268
    // under 36 would fail here.
    const auto [otro, nuevo] = caracterDelValor.emplace(valor, caracter);
    EXPECT_EQ(otro->second, caracter) << "the value is listed under two characteristics";
    // The separator includes its spaces, so a hyphen inside a word does not split the name. The
    // result is -1 when there is no separator.
    const qsizetype guion = descripcion.indexOf(QStringLiteral(" - "));
    // A value named on its own ("No Tiene", "Silos A"); the complementary
    // installations (13) are each named by what they are ("Pileta - tipo 2").
    if (guion < 0 || caracter == 13) continue;
    // "Cocina - categoría D" has its separator at 6, and the six characters before it give the one
    // word "Cocina". The characteristic's name is split the same way, so that the two can be
    // compared word by word.
    const QStringList clase = descripcion.left(guion).split(u' '), del = nombre.split(u' ');
    // Equal word counts are part of the rule, and they also keep del[i] within range in the loop,
    // which runs over the words of clase.
    bool mismo = clase.size() == del.size();
    // Stops at the first word that does not match. The characteristic's word must begin with the
    // value's, so "Molinos" accepts "Molino" but not the other way round. Going word by word
    // matters for plurals in the middle: "Tanque Australiano" fits "Tanques Australianos" in this
    // way, though it is not a prefix of the whole name.
    for (qsizetype i = 0; mismo && i < clase.size(); ++i)
      mismo = del[i].startsWith(clase[i], Qt::CaseInsensitive);
    EXPECT_TRUE(mismo) << "the value is of another kind";
  }
  rs->Close();
  // A query that returned nothing would skip the loop and pass without checking anything. The
  // figure is a floor and not the exact number of rows, so the catalog can gain listings without a
  // change here.
  EXPECT_GT(filas, 300);
}

}  // namespace
