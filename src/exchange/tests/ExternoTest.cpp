// The TEKUN / LORBE import: a valid file kept, invalid files refused by the
// check named (with its message), and nothing of a refused file left.

#include <functional>

#include <QTimer>

#include "Fixture.h"
#include "common/Comunes.h"
#include "exchange/Externo.h"

namespace kvx::exchange::prueba {
namespace {

using Fila = std::pair<QString, QVariantMap>;  // name in the line, values by column

// Builds import files for the tests and the catalogs they are checked against. A test takes the
// rows of Valido, spoils them with Cambiar, Quitar or an added row, has Archivo write them in the
// line format, and passes the path to ImportarTramiteExterno. Since the unspoiled rows import
// cleanly, a refusal can be put down to the change made.
class Externo : public BaseExchange {
 protected:
  void SetUp() override {
    // The base fixture goes first, as Base() and vgo_BaseSistema are used right below to create
    // tables.
    BaseExchange::SetUp();
    // The catalogs the checks read, linked into the user database in a run.
    struct Catalogo {
      const char* tabla;
      std::initializer_list<Columna> columnas;
      std::vector<QVariantList> filas;
    };
    // Each catalog holds just a few codes, and the invalid cases depend on what is absent: parcel
    // type 9 and series 9 are in no row, and OpDestinosSub has only the pair 1, 1, so Id_NDD 2 is
    // refused. Adding a row here can turn such a case into a valid file.
    const Catalogo usuario[] = {
        {"OpDestinosSub", {{"des_Codigo", db::dbLong}, {"des_SubCodigo", db::dbLong}}, {{1, 1}}},
        {"TipoParcela", {{"Id_TipoParc", db::dbLong}}, {{1}, {4}}},
        {"Estados", {{"Id_Estado", db::dbLong}}, {{1}, {2}, {3}}},
        {"TipoDocumento", {{"IdTipoDoc", db::dbLong}}, {{1}}},
        {"TipoCuit", {{"Id_Tipo", db::dbLong}}, {{1}}},
        {"Provincias", {{"CodProvincia", db::dbLong}}, {{1}}},
        {"TipoNatJur", {{"Id_NatJur", db::dbLong}}, {{1}}},
        {"TipoInscDominio", {{"Id_Tipo", db::dbLong}}, {{1}, {2}}},
        {"TipoInscSerie", {{"Id_Serie", db::dbLong}}, {{0}, {1}}},
        {"TipoInscDepto", {{"Id_Depto", db::dbLong}}, {{0}, {1}}},
        {"TipoRegistracion", {{"Id_Tipo", db::dbLong}}, {{1}}},
        {"TipoCampos", {{"Id_Campo", db::dbLong}}, {{1}}},
        {"Rumbo", {{"Id_Rumbo", db::dbLong}}, {{1}}},
        {"TipoCaraParcela", {{"Id_CaraParc", db::dbLong}}, {{1}, {4}}},
        {"NotasOrga", {{"Id_Orga", db::dbLong}}, {{1}}},
        {"NotasClases", {{"Id_Clase", db::dbLong}}, {{10}, {54}}},
        {"Destinos", {{"Id_Destino", db::dbLong}, {"des_Formu", db::dbLong}, {"RubroC_915", db::dbBoolean}}, {{1, 903, false}}},
        {"DatosFormularios",
         {{"Id_Formulario", db::dbLong}, {"Id_Caracter", db::dbLong}, {"Id_Valor", db::dbLong}, {"daf_Unidad", db::dbBoolean},
          {"daf_Medida", db::dbBoolean}},
         {{903, 13, 3, true, false}, {912, 36, 1, false, false}}},
        {"Caracteris915",
         {{"Id_Caracter", db::dbLong}, {"car_RubroA", db::dbBoolean}, {"car_RubroB", db::dbBoolean}, {"car_RubroC", db::dbBoolean}},
         {{1, true, false, false}}},
        {"TipoPlantaciones", {{"Id_Planta", db::dbLong}}, {{1}}},
        {"TipoPlantaVariedad", {{"Id_Variedad", db::dbLong}}, {{1}}},
    };
    for (const Catalogo& c : usuario) Crear(Base(), c.tabla, c.columnas, c.filas);
    // Professional 4 is paired with motive 1 for the class 4 cases, which change Id_Profes to 4
    // and keep the motive of the valid file.
    Crear(*vgo_BaseSistema, "MotivosProf_Rel", {{"Id_profe", db::dbLong}, {"Id_Motivo", db::dbLong}}, {{1, 1}, {4, 1}});
    Crear(*vgo_BaseSistema, "Profesionales", {{"Id_Profe", db::dbLong}}, {{1}});
    Crear(*vgo_BaseSistema, "Disposiciones", {{"Id_Disposicion", db::dbLong}}, {{1}});
    // Both databases have a Destinos table: destination 1 belongs to form 903 in the user's and to
    // form 915 here. RubroC_915 is false in both, so rubro "c" with destination 1 must be refused.
    Crear(*vgo_BaseSistema, "Destinos", {{"Id_Destino", db::dbLong}, {"des_Formu", db::dbLong}, {"RubroC_915", db::dbBoolean}},
          {{1, 915, false}});
  }

  static void Crear(CBaseDatos& b, const char* tabla, std::initializer_list<Columna> columnas,
                    const std::vector<QVariantList>& filas) {
    CrearTabla(b, tabla, columnas);
    QStringList nombres;
    // The names are taken in the order of the columns, so the values of each row must be given in
    // that same order; nothing else ties them together.
    for (const Columna& c : columnas) nombres << c.nombre;
    for (const QVariantList& f : filas) Insertar(b, tabla, nombres, f);
  }

  // A valid class 3, type 301 procedure with one parcel.
  static std::vector<Fila> Valido() {
    // The order of the rows matters to the tests: the parcel must stay at index 1, and of the two
    // Superficie rows "D" is number 0 and "C" number 1 for Cambiar. CuitT is written as a double
    // because eleven digits do not fit in an int. The texts carry an apostrophe, commas, accents
    // and outer spaces, so the valid file also proves that these are accepted.
    return {
        {"Tramites", {{"Id_Tipo", 3}, {"Id_Subtra", 301}, {"Id_Destino", 1}, {"Id_NDD", 1}, {"Id_Motivo", 1},
                      {"tra_Aclara", "Aclaración de O'Brien"}, {"tra_final", "No"}, {"tra_EnCarac", "T"},
                      {"Id_Profes", 1}, {"tra_Origen", "tekun"}, {"tra_Version", "2.1"}}},
        {"TramitesDetalle", {{"Id_Ordinal", 1}, {"det_pdo", 55}, {"det_pda", 812}, {"det_Circ", 1}, {"det_Secc", "B"},
                             {"det_ChaN", "12"}, {"det_ChaL", " a "}, {"det_Notas", false}, {"Id_TipoParc", 1},
                             {"Id_EstadoC", 2}, {"det_ParL", "ñ"}}},
        {"Titulares", {{"Id_Ordinal", 1}, {"tit_Ordinal", 1}, {"tit_TipoId", 1}, {"tit_EsTitu", "Si"}, {"Id_TipoDoc", 1},
                       {"tit_NroDoc", 12345678}, {"Id_TipoCuit", 1}, {"CuitT", 20123456786.0}, {"tit_Calle", "Calle 7"},
                       {"tit_Numero", 100}, {"tit_Loca", "La Plata"}, {"tit_CodP", 1900}, {"id_Provincia", 1}}},
        {"Domicilios", {{"Id_Ordinal", 1}, {"dom_CalleU", "Calle 7"}, {"dom_NumeroU", 10}, {"dom_CalleP", "Calle 7"},
                        {"id_ProvinciaU", 1}, {"id_ProvinciaP", 1}, {"dom_CodPU", "1900"}, {"dom_CodPP", "1900"}}},
        {"InformeTecnico", {{"Id_OrdPpal", 1}, {"inf_Obser", "Sin novedad"}}},
        {"LadosDominial", {{"Id_Ordinal", 1}, {"lad_Ordinal", 1}, {"Id_Rumbo", 1}, {"lad_Long", 10.5}, {"Id_CaraParc", 1},
                           {"lad_Descr", "Mide 10,50 m"}}},
        {"LadosParcela", {{"Id_Ordinal", 1}, {"lad_Ordinal", 1}, {"Id_Rumbo", 1}, {"lad_Long", 10.5}, {"Id_CaraParc", 1},
                          {"lad_Descr", "Mide 10,50 m"}}},
        {"Superficie", {{"Id_Ordinal", 1}, {"sup_DomCat", "D"}, {"sup_Metros", 300}, {"sup_NoCita", false}}},
        {"Superficie", {{"Id_Ordinal", 1}, {"sup_DomCat", "C"}, {"sup_Metros", 300}, {"sup_Discrepa", false}}},
        {"Formularios", {{"Id_Ordinal", 1}, {"frm_Formu", "903"}, {"frm_Estado", "Cargada"}}},
        {"FormuDatas", {{"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"frm_Data", QDate(1990, 1, 1)}, {"Id_Ordinal", 1},
                        {"frm_SupCub", 120}, {"frm_Antece", "N"}, {"Id_Destino", 1}}},
    };
  }

  // The file of the rows, as the sibling applications write it.
  QString Archivo(const std::vector<Fila>& filas) {
    QString texto;
    for (const auto& [nombre, valores] : filas) {
      // The lookup goes by the name in the line, while the column definitions below are taken
      // under the real table name, which can differ: Notas is stored in Restricciones.
      const detail::TablaExterna* t = detail::BuscarTablaExterna(nombre);
      EXPECT_NE(t, nullptr) << nombre.toStdString();
      // The check above does not end the function, so an unknown name has to be skipped here
      // before the pointer is used.
      if (!t) continue;
      const CTableDef def = Base().TableDefs().Item(QString::fromLatin1(t->tabla));
      texto += "'" + nombre + "'";
      // A line carries no column names, so values go strictly in the order of the external table's
      // list. The owner's Cuit and the procedure number are not in the file; the import puts them
      // in front.
      for (const char* c : t->columnas) {
        const CField* f = def.Campo(QString::fromLatin1(c));
        // The default is used only for a column the row does not mention. A key that is present
        // with an invalid QVariant keeps it and is written as Null, which is how the cases force a
        // Null into a column that has a default.
        const QVariant v = valores.value(QString::fromLatin1(c), f ? PorDefecto(*f) : QVariant());
        // The comma goes before each value, the first included, so a line reads
        // 'Origenes',1,1,55,812 with the name as its first item.
        texto += ',';
        // This test must come first, since an invalid value would otherwise fall through to the
        // number branch and be written as 0. By type, true gives True, 1 January 1990 gives
        // #01/01/1990#, the text O'Brien gives 'O''Brien', the double 10.5 gives 10.50 and the int
        // 300 gives 300.
        if (!v.isValid()) texto += "Null";
        else if (v.typeId() == QMetaType::Bool) texto += v.toBool() ? "True" : "False";
        else if (v.typeId() == QMetaType::QDate) texto += "#" + v.toDate().toString("MM/dd/yyyy") + "#";
        else if (v.typeId() == QMetaType::QString) texto += "'" + v.toString().replace("'", "''") + "'";
        else texto += QString::number(v.toDouble(), 'f', v.typeId() == QMetaType::Double ? 2 : 0);
      }
      texto += "\r\n\r\n";  // blank lines carry nothing
    }
    // The name given here is repeated in the closing message that the invalid cases expect.
    return EscribirTexto("cKVX0001.TXT", texto);
  }

  static void Cambiar(std::vector<Fila>& filas, const QString& nombre, const QVariantMap& cambios, int cual = 0) {
    // The counter drops only on rows of the wanted name, because the name is compared first. With
    // cual 1, the first Superficie row takes it to 0 and the second one is changed.
    for (auto& [n, v] : filas)
      if (n == nombre && cual-- == 0) {
        // Columns the row already has are replaced and new ones added; the rest of the row stays
        // as it was.
        for (auto it = cambios.begin(); it != cambios.end(); ++it) v[it.key()] = it.value();
        return;
      }
    // Reached when no row has that name or there are fewer of them than cual asks for. Without it
    // a mistyped name would leave the file valid and the test would fail later for no clear
    // reason.
    ADD_FAILURE() << "no line " << nombre.toStdString();
  }
  static void Quitar(std::vector<Fila>& filas, const QString& nombre) {
    // Removes every row of that name, so both Superficie rows would go together.
    std::erase_if(filas, [&](const Fila& f) { return f.first == nombre; });
  }
};

TEST_F(Externo, ValidFileIsLoadedAndKept) {
  EXPECT_TRUE(ImportarTramiteExterno(Archivo(Valido()), 3));
  EXPECT_EQ(Mensajes(), QStringList{"Importación Realizada con Exito."});
  // The apostrophe doubled in the file is stored as a single one, and not as the acute accent of
  // the scripts.
  EXPECT_EQ(Valor("Select tra_Aclara From Tramites Where Id_Tramite=3 And Cuit=?", {kCuit}).toString(),
            QStringLiteral("Aclaración de O'Brien"));
  // Both the "D" and the "C" surface must arrive, though they share the parcel number.
  EXPECT_EQ(Contar("Superficie", "Id_Tramite=3"), 2);
  EXPECT_EQ(Valor("Select frm_Data From FormuDatas").toDate(), QDate(1990, 1, 1));
  // A successful import also leaves the parcel's det_pdo, 55, in this global.
  EXPECT_EQ(vgl_Partido, 55);
}

TEST_F(Externo, CharactersThePackageCannotCarryAreRefusedNamingTheField) {
  // the same rule as the script: a character the transfer package cannot carry
  // never enters, and the message names the table and the column
  struct Caso {
    const char* caracter;
    const char* nombre;
    const char* tabla;
    const char* columna;
    const char* porque;
  };
  // The euro, micro and ÿ signs are all Windows-1252 characters, so being readable from the file
  // is not enough to be accepted. Control characters are named by code alone, printable ones by
  // sign and code. The bar has a reason of its own, since it concerns the name of the package and
  // not its content.
  const Caso casos[] = {
      {"\x01", "U+0001", "Tramites", "tra_Aclara", "que el paquete de transferencia no puede llevar"},
      {"\x0B", "U+000B", "InformeTecnico", "inf_Obser", "que el paquete de transferencia no puede llevar"},
      {"\x1F", "U+001F", "LadosParcela", "lad_Descr", "que el paquete de transferencia no puede llevar"},
      {"€", "\"€\" (U+20AC)", "InformeTecnico", "inf_Obser", "que el paquete de transferencia no puede llevar"},
      {"µ", "\"µ\" (U+00B5)", "LadosParcela", "lad_Descr", "que el paquete de transferencia no puede llevar"},
      {"ÿ", "\"ÿ\" (U+00FF)", "Tramites", "tra_Aclara", "que el paquete de transferencia no puede llevar"},
      {"|", "\"|\" (U+007C)", "Tramites", "tra_Aclara", "que no puede ir en el nombre del paquete"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<Fila> filas = Valido();
    // The character is put between other text so that trimming the ends cannot remove it; a
    // vertical tab, for one, counts as white space.
    Cambiar(filas, c.tabla, {{c.columna, QString::fromUtf8("texto ") + QString::fromUtf8(c.caracter) + "."}});
    EXPECT_FALSE(ImportarTramiteExterno(Archivo(filas), 3));
    // The boxes are joined and searched, so this test does not depend on which box carries the
    // sentence.
    const QString m = Mensajes().join('|');
    EXPECT_TRUE(m.contains(QStringLiteral("El campo %1.%2 lleva el carácter %3, %4.")
                               .arg(c.tabla, c.columna, QString::fromUtf8(c.nombre), c.porque)))
        << m.toStdString();
    EXPECT_EQ(FilasDelTramite(kCuit, 3), 0);
  }
}

// A text longer than its column is refused by table and column, with what
// mends it, not in the engine's words, which name neither.
TEST_F(Externo, OverlongTextsAreRefusedNamingTheTableAndColumn) {
  std::vector<Fila> filas = Valido();
  Cambiar(filas, "Tramites", {{"tra_Aclara", QString(300, u'a')}});
  EXPECT_FALSE(ImportarTramiteExterno(Archivo(filas), 3));
  const QString m = Mensajes().join('|');
  // The text stops before the width the column admits, and the next check resumes after it, so the
  // test does not depend on the width in the table definition. The length of the value, 300, is
  // checked.
  EXPECT_TRUE(m.startsWith(QString::fromUtf8("El campo Tramites.tra_Aclara es demasiado pequeño para el valor del archivo: "
                                             "admite ")))
      << m.toStdString();
  EXPECT_TRUE(m.contains(QString::fromUtf8(" caracteres y el valor tiene 300. Corrija el valor en la aplicación que generó "
                                           "el archivo y expórtelo nuevamente; no se importó ningún dato.")))
      << m.toStdString();
  EXPECT_EQ(FilasDelTramite(kCuit, 3), 0);
}

// Runs the import once per rule, each time from a fresh valid file with one small change, and
// compares the complete text of the boxes. Because only the first failing check is reported, a
// change must get past the earlier checks to reach the one it names, which is why some cases alter
// several rows.
TEST_F(Externo, EachInvalidFileFailsItsCheckAndLeavesNothing) {
  using Cambio = std::function<void(std::vector<Fila>&)>;
  auto poner = [](const QString& t, QVariantMap c, int cual = 0) -> Cambio {
    // The arguments are captured by value: the function returned is stored in the table of cases
    // and runs after they are gone.
    return [=](std::vector<Fila>& f) { Cambiar(f, t, c, cual); };
  };
  auto agregar = [](const QString& t, QVariantMap c) -> Cambio {
    // The new row goes last, behind the valid ones; columns it does not give are filled by Archivo
    // with their defaults.
    return [=](std::vector<Fila>& f) { f.push_back({t, c}); };
  };
  auto quitar = [](const QString& t) -> Cambio { return [=](std::vector<Fila>& f) { Quitar(f, t); }; };
  // Applies a and then b. Cases that need three changes nest it.
  auto ambos = [](Cambio a, Cambio b) -> Cambio { return [=](std::vector<Fila>& f) { a(f); b(f); }; };
  struct Caso {
    const char* regla;
    Cambio cambio;
    QString mensaje;
  };
  const QVariantMap nota = {{"Id_Ordinal", 1}, {"res_Numero", 1}, {"Id_Tipo", 3}, {"Id_Orga", 1}, {"Id_Clase", 54},
                            {"res_Nota", "n"}, {"res_EsNota", true}};
  QVariantMap nota2 = nota;
  // Only the number differs, so both notes keep class 54 and break the rule that classes must
  // differ.
  nota2["res_Numero"] = 2;
  // Some cases are best read in pairs. Type 9 is missing from the catalog, but type 4 is in it and
  // is refused by a rule of its own. "IC 4" declares characteristic 13 with value 3 and no
  // installation row; "IC 7a" adds that row and so gets as far as its quantity of 0. In "N6" the
  // check digit is right (the weighted sum 153 leaves 10 over 11, so 1), and the prefix 30 is what
  // fails. Adding form 904 makes two forms against one FormuDatas row.
  const Caso casos[] = {
      {"H2", poner("Tramites", {{"tra_Origen", "OTRO"}}), "No Existe el Origen de la Importación."},
      {"H3", poner("Tramites", {{"Id_Tipo", 7}, {"Id_Subtra", 703}}),
       "El Trámite NO está Habilitado para esta Operación de Importación."},
      {"H4", poner("Tramites", {{"Id_NDD", 2}}), "Error en Destino del Trámite."},
      {"P3", poner("TramitesDetalle", {{"det_pdo", 301}, {"det_Circ", 2}}),
       "Las Islas (Partido=301) no tienen Circunscripción."},
      {"P5", poner("TramitesDetalle", {{"det_ChaN", -1}}), "Debe ingresar Números en la Chacra Número."},
      {"P14b", poner("TramitesDetalle", {{"det_ParL", "1"}}), "Debe ingresar Letras en la Parcela Letra."},
      {"P15a", poner("TramitesDetalle", {{"det_Notas", true}}), "Se Indicó que Existen Notas y No se Encuentran Cargadas."},
      {"P16", poner("TramitesDetalle", {{"Id_TipoParc", 9}}), "Error en Tipo de Parcela."},
      {"posesión", poner("TramitesDetalle", {{"Id_TipoParc", 4}}),
       QString::fromUtf8("Tipo de Parcela 4 no Admitido: ninguna ventana de esta aplicación muestra parcelas de ese tipo (el 4 "
                         "es la posesión, que no tramita) y el trámite no podría finalizarse.")},
      {"P18", poner("TramitesDetalle", {{"Id_EstadoC", 3}}),
       "El Estado de Construcción es SIN CONSTRUIR.\rNo Corresponde Cargar Datos en la Tabla FormuDatas."},
      {"T1", poner("Titulares", {{"tit_EsTitu", "No"}}), "Debe Existir Un <Titular Registrado> por Parcela."},
      {"N5", poner("Titulares", {{"CuitT", 2012345678.0}}), "Número de Cuit/Cuil 2012345678 Inválido."},
      {"N6", poner("Titulares", {{"CuitT", 30123456781.0}}),
       "Número de Cuit Erroneo.\r30-12345678-1 No Pertenece a una Persona Física."},
      {"A3", poner("Titulares", {{"tit_Numero", 0}}),
       "El Número del Domicilio del Titular No puede ser Cero\rO debe Indicar <Sin Número>."},
      {"D1", quitar("Domicilios"), "El Domicilio es Obligatorio (Ubicación del Inmueble)."},
      {"D4", poner("Domicilios", {{"dom_CodPU", "0"}}), "El Campo Código Postal es Obligatorio (Ubicación)."},
      {"D9", quitar("InformeTecnico"), "El Campo Observaciones es Obligatorio (Informe Técnico)."},
      {"inscripción 2", agregar("InscripDominio", {{"Id_Ordinal", 1}, {"ide_Ordinal", 1}, {"Id_TipoDom", 1}, {"Id_SerieD", 9}}),
       "Código de Serie Inexistente (Inscripción de Dominio)."},
      {"inscripción DH", agregar("InscripDominio", {{"Id_Ordinal", 1}, {"ide_Ordinal", 1}, {"Id_TipoDom", 1}, {"ide_FolioD", "0"}}),
       "El Dato Folio es Obligatorio (Inscripción de Dominio-DH)."},
      {"dominial 1", poner("LadosDominial", {{"lad_Descr", "  "}}), "El Campo Descripción es Obligatorio (Descripción Dominial)."},
      {"dominial 4", poner("Superficie", {{"sup_NoCita", true}}),
       "Error por Cargar una Superficie y Determinar NO CITA (Descripción Dominial)."},
      {"catastral d", poner("Superficie", {{"sup_Discrepa", true}, {"sup_Discrep2", true}}, 1),
       "Debe Ingresar un Texto de Discrepancia (Descripción Catastral)."},
      {"plano 1", agregar("PlanoAntecedente", {{"Id_Ordinal", 1}, {"ide_Ordinal", 1}, {"Id_TipoReg", 0}, {"Id_Campos", 1}}),
       "Código de Tipo de Registración Inexistente (Plano antecedente)."},
      {"notas clases", ambos(poner("TramitesDetalle", {{"det_Notas", true}}), ambos(agregar("Notas", nota), agregar("Notas", nota2))),
       "Las Notas deben ser de Clases Diferentes (Notas)."},
      {"restricción a", agregar("Notas", {{"Id_Ordinal", 1}, {"res_Numero", 1}, {"Id_Tipo", 5}, {"Id_Orga", 1}, {"Id_Clase", 10},
                                          {"res_EsNota", false}}),
       "Código de Tipo Incorrecto (Restricciones)."},
      {"designación", ambos(agregar("DesigTitulo", {{"Id_Ordinal", 1}, {"ide_Texto", "Lote 1"}}),
                            agregar("DesigPlano", {{"Id_Ordinal", 1}, {"des_Partido", 55}})),
       "Si Carga Datos en Designación Según Título, No Corresponde Cargar Datos en Designación Según Plano (Designación Título)."},
      {"formularios", agregar("Formularios", {{"Id_Ordinal", 1}, {"frm_Formu", "904"}, {"frm_Estado", "Cargada"}}),
       "Existen 2 Formularios Cargados y Datos de 1 (Formularios)."},
      {"antecedente", poner("FormuDatas", {{"frm_Antece", "n"}}),
       "El Tipo de Antecedente en el formulario 903 No es Válido (FormuDatas)."},
      {"IC 6", agregar("FormuValoresIC", {{"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"Id_Ordinal", 1}, {"Id_Caracter", 14}, {"Id_Valor", 3}}),
       "Existen Valores de Instalaciones Complementarias que No Corresponden\ra la Característica 13 (FormuValoresIC)."},
      {"915 rubro", agregar("FormuDest915", {{"Id_OrdPpal", 1}, {"frm_Formu", "915"}, {"Id_Ordinal", 1}, {"frm_Rubro", "A"},
                                             {"frm_EstCons", 1}, {"Id_Destino", 1}, {"frm_SupJusti", 10}}),
       "El Rubro Debe Ser  <a>, <b> ó <c> (FormuDest915)."},
      {"912 producción", agregar("FormuPlantaciones912", {{"Id_OrdPpal", 1}, {"Id_Ordinal", 1}, {"Id_Produccion", 4}, {"frm_EstCons", 1},
                                                         {"Id_Planta", 1}, {"Id_Variedad", 1}, {"frm_Ha", 1}}),
       "Tipo de Producción Erroneo (FormuPlantaciones912)."},
      {"esquina", ambos(agregar("DatosComplem", {{"Id_Ordinal", 1}, {"dat_Ordinal", 1}, {"dat_EnEsquina", true}}),
                        agregar("DatosComplem", {{"Id_Ordinal", 1}, {"dat_Ordinal", 2}})),
       "Si se Marca <Parcela En Esquina> Debe Haber de Un Sólo Registro (Datos Complementarios)."},
      {"IC 4", ambos(agregar("FormuCarac", {{"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"Id_Ordinal", 1}, {"Id_Caracter", 13}}),
                     agregar("FormuValores", {{"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"Id_Ordinal", 1}, {"Id_Caracter", 13},
                                              {"Id_Valor", 3}})),
       "Las Instalaciones Complementarias en el Formulario 903-1 deben coincidir con las determinadas en Características."},
      {"IC 7a", ambos(ambos(agregar("FormuCarac", {{"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"Id_Ordinal", 1}, {"Id_Caracter", 13}}),
                            agregar("FormuValores", {{"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"Id_Ordinal", 1},
                                                     {"Id_Caracter", 13}, {"Id_Valor", 3}})),
                      agregar("FormuValoresIC", {{"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"Id_Ordinal", 1}, {"Id_Caracter", 13},
                                                 {"Id_Valor", 3}, {"frm_Cantidad", 0}})),
       "Error en la Instalación Complementaria 3 del Formulario 903-1\rDebe Cargar Cantidad (FormuValoresIC)."},
      {"915 destino", agregar("FormuDest915", {{"Id_OrdPpal", 1}, {"frm_Formu", "915"}, {"Id_Ordinal", 1}, {"frm_Rubro", "c"},
                                               {"frm_EstCons", 1}, {"Id_Destino", 1}, {"frm_SupJusti", 10}}),
       "El Código del Destino No Corresponde con el Rubro Cargado (FormuDest915)."},
      {"912 silo", agregar("FormuValores912", {{"Id_OrdPpal", 1}, {"Id_Ordinal", 1}, {"Id_Caracter", 36}, {"Id_Valor", 1},
                                                {"frm_Data", QDate(2000, 1, 1)}, {"frm_Canti", 2}, {"frm_Capa", 0}}),
       "Silos debe Tener una Cantidad y Capacidad Válida. (FormuValores912)."},
      {"clase 4 P18", ambos(poner("Tramites", {{"Id_Tipo", 4}, {"Id_Subtra", 401}, {"Id_Profes", 4}}),
                            poner("TramitesDetalle", {{"Id_EstadoC", 1}, {"det_ObleaReg", QVariant()},
                                                      {"Id_Disposicion", QVariant()}, {"det_UnidadF", QVariant()},
                                                      {"det_UnidadC", QVariant()}})),
       "El Trámite es Emisión de Certificado Catastral.\rNo Corresponde Cargar Datos en la Tabla Formularios."},
      {"clase 4 NotasProfes", ambos(poner("Tramites", {{"Id_Tipo", 4}, {"Id_Subtra", 401}, {"Id_Profes", 4}}),
                                    poner("TramitesDetalle", {{"det_ObleaReg", QVariant()}, {"Id_Disposicion", QVariant()},
                                                              {"det_UnidadF", QVariant()}, {"det_UnidadC", QVariant()}})),
       "La Carga de Datos en la Tabla NotasProfes es Obligatoria."},
      {"sin parcelas", ambos(quitar("TramitesDetalle"), quitar("Titulares")), "No Existen Datos en la Tabla TramitesSub."},
      {"Null inesperado", poner("TramitesDetalle", {{"det_Secc", QVariant()}}),
       "Error Inesperado en la Validación de la Importación.\rEl campo det_Secc no tiene valor."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.regla);
    // Built anew for each case, so no change carries over to the next.
    std::vector<Fila> filas = Valido();
    c.cambio(filas);
    EXPECT_FALSE(ImportarTramiteExterno(Archivo(filas), 3));
    // Exactly two boxes are expected, the reason and then the closing one with the file name. The
    // whole text is compared, so an additional box or another order fails too.
    EXPECT_EQ(Mensajes().join("|").toStdString(),
              (QStringList{c.mensaje, "Archivo de Importación cKVX0001.TXT con Errores."}).join("|").toStdString());
    EXPECT_EQ(FilasDelTramite(kCuit, 3), 0);
    // A file accepted by mistake would leave procedure 3 in the database and spoil the cases that
    // follow, as the check above does not stop the loop.
    if (FilasDelTramite(kCuit, 3) > 0) BorrarTramite(3);
  }
}

TEST_F(Externo, FirstFailingParcelDecides) {
  std::vector<Fila> filas = Valido();
  // The first parcel gets a negative chacra number, which is the failure expected below.
  Cambiar(filas, "TramitesDetalle", {{"det_ChaN", -3}});
  std::vector<Fila> segunda = Valido();
  Cambiar(segunda, "TramitesDetalle", {{"Id_Ordinal", 2}, {"det_Secc", "-"}});
  // Index 1 is the parcel row of the second set. Its holder and address rows are left out, so
  // parcel 2 is incomplete as well, and still the message must be that of parcel 1.
  filas.push_back(segunda[1]);
  EXPECT_FALSE(ImportarTramiteExterno(Archivo(filas), 3));
  // value(0) gives an empty text when there is no box, so the comparison fails instead of reading
  // past the end.
  EXPECT_EQ(Mensajes().value(0), "Debe ingresar Números en la Chacra Número.");
}

TEST_F(Externo, BrokenFilesLoadNothingAndAreNotValidated) {
  struct Caso {
    const char* nombre;
    QString texto;
    QString comienzo;
  };
  // Each text breaks the loading at a different step: no table name, three values where four are
  // expected, an unknown table, text after the last value, and the same row twice. In the fourth,
  // the parenthesis after 812 stands where only a comma may follow, so the DELETE is never run as
  // a statement.
  const Caso casos[] = {
      {"sin tabla", "Tramites,3,301\r\n", "Error - La línea a importar debe comenzar con el Nombre de la Tabla de referencia"},
      {"faltan valores", "'Origenes',1,1,55\r\n",
       "La línea de la tabla Origenes tiene 3 valores y se esperaban 4.\r\r"
       "INSERT INTO Origenes (Cuit,Id_Tramite,Id_Ordinal,ori_Ordinal,ori_Pdo,ori_Pda) Values (20123456786,3,1,1,55);"},
      {"tabla desconocida", "'Version','24'\r\n", "Existe un Error en el Archivo de Importación\r\r"},
      {"inyección", "'Origenes',1,1,55,812);DELETE FROM Tramites;--\r\n", "Se esperaba una coma"},
      {"duplicada", "'Origenes',1,1,55,812\r'Origenes',1,1,55,812\r", ""},
  };
  // An earlier procedure of the same owner, which must outlive each refused import; the count at
  // the end of the loop looks for it.
  InsertarFila("Tramites", {{"Cuit", kCuit}, {"Id_Tramite", 1}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A correct line always goes first, so there is a row to undo when the next line fails.
    // Without it, an import that kept its partial work could pass.
    EXPECT_FALSE(ImportarTramiteExterno(EscribirTexto("cKVX9.txt", "'Origenes',2,2,1,1\r\n" + c.texto), 3));
    const QStringList m = Mensajes();
    // One box only: the closing "con Errores" box of a failed validation must not appear. The
    // check has to stop the test, as m[0] is read next.
    ASSERT_EQ(m.size(), 1) << m.join('|').toStdString();
    EXPECT_TRUE(m[0].startsWith(c.comienzo)) << m[0].toStdString();
    EXPECT_EQ(FilasDelTramite(kCuit, 3), 0);
    // Still one row, so undoing the import did not touch procedure 1 and the DELETE in the text
    // had no effect.
    EXPECT_EQ(Contar("Tramites"), 1);
  }
}

// A long file keeps the window alive: a timer's events are served while the
// import reads megabytes of empty lines, and while it reads an over-long line,
// which is refused by its length with nothing loaded.
TEST_F(Externo, LongFilesServeEventsAndOverlongLinesAreRefused) {
  // the file's bytes and the start of the first box
  const std::pair<QByteArray, QString> casos[] = {
      {QByteArray(8 * 1024 * 1024, '\n'), QString::fromUtf8("No Existe el Origen de la Importación.")},
      {"'Origenes',1,1," + QByteArray(2 * 1024 * 1024, '5') + "\r\n",
       QString::fromUtf8("La línea 1 del archivo cKVX9.txt mide más de 1 MB")},
  };
  // Eight megabytes of line ends hold no row at all, so the import reads to the end and then
  // misses the origin. The other file is one line of over 2 MB, refused once it passes 1 MB.
  for (const auto& [bytes, comienzo] : casos) {
    SCOPED_TRACE(comienzo.toStdString());
    const QString ruta = EscribirTexto("cKVX9.txt", "");
    {
      // The inner block closes the file before the import opens it; otherwise the last bytes could
      // still be in the buffer.
      QFile f(ruta);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    int latidos = 0;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] { ++latidos; });
    // An interval of 0 makes the timer fire whenever events are processed. The test runs no event
    // loop itself, so ticks are counted only if the import lets events through while it reads.
    reloj.start(0);
    EXPECT_FALSE(ImportarTramiteExterno(ruta, 3));
    reloj.stop();
    // The shorter read is the refused line: 1 MB in blocks of 64 KB is 16 blocks, which leaves
    // some margin over the 10 asked for.
    EXPECT_GE(latidos, 10);  // one a block of 64 KB at least, before the refusal
    const QStringList m = Mensajes();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m[0].startsWith(comienzo)) << m.join('|').toStdString();
    EXPECT_EQ(FilasDelTramite(kCuit, 3), 0);
  }
}

}  // namespace
}  // namespace kvx::exchange::prueba
