// The node builder on real queries and the procedure document of fixture
// procedures of several classes: element order and names of each group and
// the formatted values.
#include <QDate>

#include "Fixtura.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/GeneradorXml.h"
#include "transfer/InformeYNotas.h"
#include "platform/xml/Zip.h"

using namespace kvx;
using namespace kvx::prueba;
using namespace kvx::transfer;

namespace {

// Fixture for building documents from rows that each test inserts. The writers' messages are
// gathered in avisos, which serves both to explain a failed build and to check the notices
// themselves. The document is a member, so a test can search the whole tree through doc as well as
// walk down from the root that Construir returns.
class Documento : public BaseTransfer {
 protected:
  void SetUp() override {
    BaseTransfer::SetUp();
    avisos.clear();
    // The reporter holds a pointer to this fixture, so it must not outlive it; TearDown replaces
    // it.
    InstalarReportero([this](const QString& t, int, const QString&) { avisos << t; });
  }
  void TearDown() override {
    // Taken out before the base's teardown and before avisos is destroyed. Left in place, a
    // message from a later test would be written into a fixture that is gone.
    InstalarReportero({});
    BaseTransfer::TearDown();
  }
  // A build that answers false is recorded with the notices gathered so far, but the test goes on
  // with whatever root exists. A test that expects a refusal therefore calls the writer itself.
  // Called again in the same test, it builds into the same doc, and the checks then count on the
  // new tree having replaced the former one.
  QDomElement Construir(long id = 1) {
    const bool ok = ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, id, "KVX-12-3457");
    EXPECT_TRUE(ok) << avisos.join(" | ").toStdString();
    return doc.documentElement();
  }
  QDomDocument doc;
  QStringList avisos;
};

// Checks how a column's alias decides what is written: the part before the slash names the
// element, the part after it selects a format, and the prefix att turns the column into an
// attribute of the parent node. Both rows hold the same columns, once with ordinary values and
// once with zero, false and null.
TEST_F(Documento, NodoSqlPorAlias) {
  vgo_Base->Ejecutar("CREATE TABLE Prueba (id Long, texto text(50), memo memo, numero double, si bit, fecha datetime)");
  Insertar("Prueba", {{"id", 1}, {"texto", QString::fromUtf8("  casa ñandú ")}, {"memo", "0"}, {"numero", 123.45},
                      {"si", true}, {"fecha", QDateTime(QDate(2024, 3, 25), QTime(10, 30))}});
  Insertar("Prueba", {{"id", 2}, {"texto", " 0123"}, {"memo", "nota"}, {"numero", 0}, {"si", false}, {"fecha", QVariant()}});
  // The node builder takes no connection as an argument, so it must be set before the first call
  // that runs a statement.
  AsignarConexionXml(*vgo_Base);
  QDomDocument d;
  QDomElement raiz = d.createElement("r");
  d.appendChild(raiz);
  // A statement of blanks only and a statement that finds no row must end alike: the element is
  // there, with no child at all.
  AgregarNodoSql(d, raiz, "vacio", "   ");
  AgregarNodoSql(d, raiz, "ninguna", "SELECT texto AS 'texto' FROM Prueba WHERE id=99");
  // The column numero is asked for four times under different aliases, so the differences in the
  // result come from the alias and not from the value.
  QDomElement e = AgregarNodoSql(d, raiz, "filas",
      "SELECT texto AS 'texto', memo AS 'memo', numero AS 'numero', numero AS 'sup/L13D4', numero AS 'cero/Null', "
      "si AS 'si', fecha AS 'fecha/', numero AS 'attvalor' FROM Prueba Order by id");
  EXPECT_EQ(Hijos(raiz), (QStringList{"vacio", "ninguna", "filas"}));
  EXPECT_TRUE(raiz.firstChildElement("vacio").firstChild().isNull());
  EXPECT_TRUE(raiz.firstChildElement("ninguna").firstChild().isNull());
  // two rows: the seven children of the first row, then those of the second
  const QStringList nombres{"texto", "memo", "numero", "sup", "cero", "si", "fecha"};
  EXPECT_EQ(Hijos(e), nombres + nombres);
  QStringList textos;
  for (QDomElement h = e.firstChildElement(); !h.isNull(); h = h.nextSiblingElement()) textos << h.text();
  // L13D4 gives 13 digits with four decimals and no separator: 123.45 becomes 1234500, padded to
  // 0000001234500. Under /Null a zero is written empty, while the plain alias writes 0. The memo
  // holding "0" is also written empty. The date loses its time of day, and a null date leaves an
  // empty element. The text " 0123" keeps its leading blank, though the blanks around the first
  // row's text are gone.
  EXPECT_EQ(textos, (QStringList{QString::fromUtf8("CASA ÑANDÚ"), "", "123,45", "0000001234500", "123,45", "VERDADERO",
                                 "20240325", " 0123", "NOTA", "0", "0000000000000", "", "FALSO", ""}));
  EXPECT_EQ(e.attribute("valor"), "0");  // the second row's value replaces the first
  EXPECT_THROW(AgregarNodoSql(d, raiz, "mal", "SELECT nada FROM NoExiste"), std::exception);
  EXPECT_EQ(Hijos(raiz).last(), "mal");  // appended before the query failed
}

// The parcels are inserted with kinds 3, 1 and 2 for ordinals 1, 2 and 3, so neither insertion
// order nor ordinal gives the expected result; only the kind does. Parcel 2, the origin, carries
// the full sections, and parcel 3 carries what is written for a created parcel.
TEST_F(Documento, Clase7CabeceraYGruposDeLaParcela) {
  // The zero in tra_NroWdr is there for the check that nroTramiteWdr is written empty, not as 0;
  // the class-4 test stores 55 and expects it written.
  Tramite(1, 7, 701, {{"tra_NroWdr", 0}, {"tra_ley10472", false}});
  Parcela(1, 1, 3, {{"det_LetraPr", "x"}});
  Parcela(1, 2, 1, {{"det_ObleaReg", 77}});
  Parcela(1, 3, 2, {{"det_LetraPr", "y"}});
  Insertar("Superficie", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 3}, {"sup_DomCat", "C"}, {"sup_Metros", 250.5}});
  // Three decimals on purpose: longitudFondo has two, so 12.999 is rounded to 13.00 and written as
  // 1300 in 11 digits, 00000001300. Cutting the value off would give 1299.
  Insertar("Atributos", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 3}, {"Id_Atributo", 2}, {"Id_TipoFondo", 1}, {"atr_Fondo", 12.999}});
  Insertar("Atributos", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"Id_Atributo", 1}});  // origin: never written
  // parcel 2: owners, identification, sides, location, forms, origins
  Insertar("Titulares", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"tit_Ordinal", 1}, {"tit_EsTitu", "No"},
                         {"tit_TipoId", 1}, {"tit_Apell", QString::fromUtf8("Pérez")}, {"tit_Calle", ""}});
  // tit_EsTitu decides the element: "Si" gives contribuyenteRegistrado and "No" gives titular. The
  // registered owners are written first although their ordinals are 2 and 3 and the other owner
  // has 1. This one sets both the between-streets mark and a corner, so that the choice between
  // the two can be checked.
  Insertar("Titulares", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"tit_Ordinal", 2}, {"tit_EsTitu", "Si"},
                         {"tit_TipoId", 1}, {"tit_Apell", "Gomez"}, {"tit_entre", true}, {"tit_Esquina", "Mitre"}});
  // tit_TipoId 2 goes out as datosJuridico with the company name, where the other two owners, with
  // 1, go out as datosFisico.
  Insertar("Titulares", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"tit_Ordinal", 3}, {"tit_EsTitu", "Si"},
                         {"tit_TipoId", 2}, {"tit_RazSoc", "acme sa"}});
  // Each mark that is set gives one servicio element holding a code, so the two marks here give
  // two elements, 4 and 6, and the unset ones give none.
  Insertar("Infraestructura", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"inf_Agua", true}, {"inf_Gas", true}});
  Insertar("DesigPlano", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"des_Partido", 12}, {"des_Partido2", 0},
                          {"des_Texto", "según plano 12-3"}});
  // Lengths carry two decimals in 11 digits and surfaces four in 13. The 10.5 here becomes
  // 00000001050, while a surface of 300 becomes 0000003000000.
  Insertar("LadosParcela", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"lad_Ordinal", 1}, {"Id_Rumbo", 3},
                            {"lad_Long", 10.5}, {"Id_CaraParc", 1}, {"lad_Descr", "con calle Mitre"}});
  Insertar("Superficie", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"sup_DomCat", "C"}, {"sup_Metros", 300},
                          {"sup_Discrepa", true}, {"sup_Discrep2", true}, {"sup_TextoDis", "Norte mal"}});
  // The postal address has the same conflict as the second owner's: the between-streets mark is
  // set and a corner is given. The expected list has entre1 and entre2 and no corner element.
  Insertar("Domicilios", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"dom_CalleU", "mitre"}, {"dom_EntreP", true},
                          {"dom_EsquinaP", "x"}});
  Insertar("FormuDatas", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", 2}, {"frm_Formu", "901"}, {"Id_Ordinal", 1},
                          {"frm_Antece", "N"}, {"frm_Data", QDate(1990, 5, 2)}, {"frm_SupCub", 80.25}});
  // A second form on the same parcel, with no characteristics. The partida's expected children
  // hold a single formulario, the one with the data of form 901, so this row must not add another.
  Insertar("FormuDatas", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", 2}, {"frm_Formu", "911"}, {"Id_Ordinal", 1},
                          {"frm_Antece", "N"}});
  // The characteristic and the value row below meet through the form, its ordinal, the area and
  // Id_Caracter 5. Together they give one caracteristicaSimple, with the value inside it.
  Insertar("FormuCarac", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", 2}, {"frm_Formu", "901"}, {"Id_Ordinal", 1},
                          {"frm_Area", 1}, {"Id_Caracter", 5}, {"frm_EstCons", 2}});
  Insertar("FormuValores", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", 2}, {"frm_Formu", "901"}, {"Id_Ordinal", 1},
                            {"frm_Area", 1}, {"Id_Caracter", 5}, {"Id_Valor", 9}, {"frm_Rubro", 1}});
  Insertar("Origenes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"ori_Ordinal", 1}, {"ori_Pdo", 12}, {"ori_Pda", 100}});

  const QDomElement raiz = Construir();
  // The whole list is compared, so an element added, dropped or moved fails here. Elements without
  // data, such as fiscalizacion, still have their place. Class 7 has origenTramite where the
  // class-4 document has motivo.
  EXPECT_EQ(Hijos(raiz), (QStringList{"clase", "origenTramite", "destinoNDD", "visado", "nroTramiteWdr", "ley10472",
                                      "nroObleaReg", "dispoExentoCEP", "datos_aplicativo", "responsable", "subtramites",
                                      "fiscalizacion"}));
  // The class is padded to three digits: 7 gives 007 here, and 13 gives 013 in the class-13 test.
  EXPECT_EQ(En(raiz, "clase").text(), "007");
  EXPECT_EQ(En(raiz, "origenTramite").text(), "2");
  EXPECT_EQ(En(raiz, "destinoNDD").text(), "P200");
  EXPECT_EQ(En(raiz, "nroTramiteWdr").text(), "");
  EXPECT_EQ(En(raiz, "ley10472").text(), "FALSO");
  EXPECT_EQ(Hijos(En(raiz, "datos_aplicativo")),
            (QStringList{"aplicativo", "version", "release", "parche", "archivoScript", "origenCarga"}));
  // The script's name is the package name handed to the writer plus .txt; it does not come from a
  // stored row.
  EXPECT_EQ(En(raiz, "datos_aplicativo/archivoScript").text(), "KVX-12-3457.txt");
  EXPECT_EQ(En(raiz, "datos_aplicativo/origenCarga").text(), "KVX - 1.0.24");
  EXPECT_EQ(Hijos(En(raiz, "responsable")), (QStringList{"cuitResponsable", "tipoProfesional", "legajo", "enCaracter", "profesion"}));
  EXPECT_EQ(En(raiz, "responsable/cuitResponsable").text(), "20123456786");

  const QDomElement sub = En(raiz, "subtramites/subtramite");
  // parcels by type: the origin first, then the children by ordinal
  EXPECT_EQ(Hijos(sub), (QStringList{"tipo", "parcelaOrigen", "parcelaHija", "parcelaHija"}));
  EXPECT_EQ(En(sub, "tipo").text(), "701");
  const QDomElement hija = sub.firstChildElement("parcelaHija");  // type 2 (ordinal 3) before type 3 (ordinal 1)
  // Only the first five children are pinned, so elements after partidaHija may change without
  // failing here.
  EXPECT_EQ(Hijos(hija).mid(0, 5), (QStringList{"tipo", "superficie", "nomenclatura", "atributoTierra", "partidaHija"}));
  EXPECT_EQ(En(hija, "tipo").text(), "2");
  // The last parcelaHija is ordinal 1, of kind 3. Its letter was stored as a small x and is
  // written in capitals.
  EXPECT_EQ(En(sub.lastChildElement("parcelaHija"), "nomenclatura/letraProvisoria").text(), "X");
  EXPECT_EQ(En(hija, "superficie").text(), "0000002505000");
  EXPECT_EQ(Hijos(En(hija, "nomenclatura")), QStringList{"letraProvisoria"});
  EXPECT_EQ(En(hija, "nomenclatura/letraProvisoria").text(), "Y");
  EXPECT_EQ(Hijos(En(hija, "atributoTierra")), (QStringList{"tipoFondo", "longitudFondo", "valorAtributo"}));
  EXPECT_EQ(En(hija, "atributoTierra/longitudFondo").text(), "00000001300");

  const QDomElement origen = sub.firstChildElement("parcelaOrigen");
  // Unlike a created parcel, the origin has no tipo or superficie of its own at this level. The
  // surface stored for it appears further down, under descripcionCatastral.
  EXPECT_EQ(Hijos(origen), (QStringList{"nomenclatura", "partidaOrigen"}));
  EXPECT_EQ(Hijos(En(origen, "nomenclatura")),
            (QStringList{"partido", "circunscripcion", "seccion", "chacraN", "chacraL", "quintaN", "quintaL", "fraccionN",
                         "fraccionL", "manzanaN", "manzanaL", "parcelaN", "parcelaL"}));
  EXPECT_EQ(En(origen, "nomenclatura/circunscripcion").text(), "");
  EXPECT_EQ(En(origen, "nomenclatura/seccion").text(), "B");
  EXPECT_EQ(En(origen, "nomenclatura/manzanaL").text(), "A");
  const QDomElement partida = En(origen, "partidaOrigen");
  EXPECT_EQ(En(partida, "aTramitar").text(), "VERDADERO");
  // Both registered owners come before the titular, and each section follows in a fixed place. The
  // order is part of what is checked, so sections must not be swapped even when their content
  // stays the same.
  EXPECT_EQ(Hijos(partida),
            (QStringList{"partida", "subParcela", "estado", "aTramitar", "unidadFunc", "unidadComp",
                         "contribuyenteRegistrado", "contribuyenteRegistrado", "titular", "identificacion",
                         "descripcionCatastral", "formulario", "antecedentesEmpadronamiento"}));
  const QDomElement reg = partida.firstChildElement("contribuyenteRegistrado");
  EXPECT_EQ(Hijos(reg), (QStringList{"tipo", "tipoNotificado", "usuario", "datosFisico", "domicilio"}));
  EXPECT_EQ(Hijos(En(reg, "domicilio")),  // cross streets win over the corner; a registered owner keeps medio
            (QStringList{"calle", "numero", "km", "medio", "sinNumero", "cuerpo", "piso", "departamento", "entre1", "entre2",
                         "localidad", "provincia", "codigoPostal", "codigoCPA", "casillaCorreo"}));
  const QDomElement jur = reg.nextSiblingElement("contribuyenteRegistrado");
  EXPECT_EQ(Hijos(jur), (QStringList{"tipo", "tipoNotificado", "usuario", "datosJuridico", "domicilio"}));
  EXPECT_EQ(En(jur, "datosJuridico/razonSocial").text(), "ACME SA");
  const QDomElement otro = partida.firstChildElement("titular");
  // The owner who is not registered has an empty street and gets no domicilio. The two registered
  // owners were inserted without a street and still get one.
  EXPECT_EQ(Hijos(otro), (QStringList{"tipo", "tipoNotificado", "datosFisico"}));  // no street: no address
  EXPECT_EQ(En(otro, "datosFisico/apellido").text(), QString::fromUtf8("PÉREZ"));

  const QDomElement ident = En(partida, "identificacion");
  EXPECT_EQ(Hijos(ident), (QStringList{"designacionPlano", "servicio", "servicio"}));
  EXPECT_EQ(Hijos(En(ident, "designacionPlano")), (QStringList{"datosDesigPlano", "textoPlano"}));
  // The plan's text keeps its small letters, as do the side's linderos and the discrepancy text
  // below, while surnames and company names go out in capitals.
  EXPECT_EQ(En(ident, "designacionPlano/textoPlano").text(), QString::fromUtf8("según plano 12-3"));
  EXPECT_EQ(ident.firstChildElement("servicio").text(), "4");
  EXPECT_EQ(ident.lastChildElement("servicio").text(), "6");

  const QDomElement cat = En(partida, "descripcionCatastral");
  EXPECT_EQ(Hijos(cat), (QStringList{"lado", "superficie", "discrepancia", "linderosPlanchetaDesactualizada",
                                     "representacionDireccionNorteErronea", "otros", "textoDiscrepancia", "ubicacion",
                                     "domicilioPostal"}));
  EXPECT_EQ(Hijos(En(cat, "lado")), (QStringList{"rumbo", "longitud", "tipoCara", "linderos"}));
  EXPECT_EQ(En(cat, "lado/longitud").text(), "00000001050");
  EXPECT_EQ(En(cat, "lado/linderos").text(), "con calle Mitre");
  EXPECT_EQ(En(cat, "superficie").text(), "0000003000000");
  EXPECT_EQ(En(cat, "representacionDireccionNorteErronea").text(), "VERDADERO");
  EXPECT_EQ(En(cat, "textoDiscrepancia").text(), "Norte mal");
  EXPECT_EQ(Hijos(En(cat, "domicilioPostal")),  // postal between streets: no medio, no sinNumero
            (QStringList{"calle", "numero", "km", "cuerpo", "piso", "departamento", "entre1", "entre2", "localidad",
                         "provincia", "codigoPostal", "codigoCPA", "casillaCorreo", "destinatario"}));

  const QDomElement form = En(partida, "formulario");
  EXPECT_EQ(Hijos(form), (QStringList{"tipo", "numeroSecuencia", "destino", "fechaConstruccion", "fechaReciclado",
                                      "superficieSemicubierta", "superficieCubierta", "antecedenteFormulario",
                                      "formularioAnterior", "fechaConstruccionAnterior", "superficieCubiertaAnterior",
                                      "superficieSemicubiertaAnterior", "caracteristicaSimple"}));
  EXPECT_EQ(En(form, "fechaConstruccion").text(), "19900502");
  EXPECT_EQ(En(form, "superficieCubierta").text(), "0000000802500");
  // The form row sets no recycling date. The element stays, written empty, so the form's children
  // are the same with or without the date.
  EXPECT_EQ(En(form, "fechaReciclado").text(), "");
  EXPECT_EQ(Hijos(En(form, "caracteristicaSimple")), (QStringList{"codigoCaracteristica", "estado", "reciclado", "valorCaracteristica"}));
  // The mark was not given in the inserted row and is written as FALSO rather than left empty.
  EXPECT_EQ(En(form, "caracteristicaSimple/reciclado").text(), "FALSO");
  EXPECT_EQ(En(partida, "antecedentesEmpadronamiento/partida").text(), "100");
  EXPECT_EQ(En(raiz, "fiscalizacion/nombreArchivo").text(), "");
}

// Under law 10.472 the kinds run the other way round: the two parcels of kind 6 are written first,
// as parcelaOrigen, and the one of kind 5 last, as parcelaReceptora. Within kind 6 the ordinals
// still rise, 1 before 3. The same procedure also carries a plan, a sketch and a scheme to check
// the blocks between responsable and subtramites.
TEST_F(Documento, Clase4MotivoYOrdenInversoBajoLey10472) {
  Tramite(1, 4, 401, {{"Id_Motivo", 2}, {"tra_ley10472", true}, {"tra_NroWdr", 55}});
  Parcela(1, 1, 6);
  Parcela(1, 2, 5);
  Parcela(1, 3, 6);
  // plan data with its plan document; a sketch and a scheme document with one polygon
  Insertar("PlanoDatos", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"pla_FecMen", QDate(2023, 12, 1)}, {"pla_Parcelas", 3},
                          {"pla_Pdo", 12}, {"pla_NroOrd", 0}, {"pla_Anio", 2023}});
  // The file name in datosPlano is expected from this document row, since the PlanoDatos row gives
  // none. It is written in capitals, PLANO.DWG.
  Insertar("TramitesDocumentacion", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"det_Tipo", "Plano"}, {"det_Ordinal", 1},
                                     {"det_Archivo", "plano.dwg"}});
  Insertar("TramitesDocumentacion", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"det_Tipo", "Croquis"}, {"det_Ordinal", 2},
                                     {"det_Archivo", "croquis.dwg"}, {"det_Hash", "ab12"}});
  Insertar("TramitesDocumentacion", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"det_Tipo", "Esquema"}, {"det_Ordinal", 3},
                                     {"det_Archivo", "esquema.dwg"}, {"det_Hash", "ff00"}});
  // cro_Formu joins the form and its sequence with a hyphen. The writer must split it, so 901-2
  // gives numeroFormulario 901 and secuencia 2.
  Insertar("Croquis", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"cro_Formu", "901-2"}, {"Id_Ordinal", 1}, {"cro_NroPoligono", 4},
                       {"cro_Parcela", "a"}, {"cro_Planta", 0}, {"cro_TipoSuperf", "C"}, {"cro_Superficie", 40.5}});
  // The installation row repeats the polygon's form, ordinal and number 4, which tie it to its
  // polygon. It is written inside that poligono, not beside it.
  Insertar("CroquisIC", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"cro_Formu", "901-2"}, {"Id_Ordinal", 1},
                         {"cro_NroPoligono", 4}, {"Id_ValorIC", 33}});
  const QDomElement raiz = Construir();
  // The nine elements skipped are those of the header up to datos_aplicativo, so index 9 is
  // responsable, as in the class-7 document. An element added to the header would shift this
  // slice.
  EXPECT_EQ(Hijos(raiz).mid(9, 4), (QStringList{"responsable", "datosPlano", "croquis", "subtramites"}));
  EXPECT_EQ(Hijos(En(raiz, "datosPlano")), (QStringList{"fechaMensura", "nombreArchivo", "cantidadParcelas", "plano"}));
  EXPECT_EQ(En(raiz, "datosPlano/fechaMensura").text(), "20231201");
  EXPECT_EQ(En(raiz, "datosPlano/nombreArchivo").text(), "PLANO.DWG");
  // The plan was stored with pla_NroOrd 0, and the number is expected empty instead of 0.
  EXPECT_EQ(En(raiz, "datosPlano/plano/numero").text(), "");
  const QDomElement croquis = En(raiz, "croquis");
  // The names and hashes of both documents come first and the polygons after them. The single
  // polygon row is expected twice when the sketch and the scheme are both attached.
  EXPECT_EQ(Hijos(croquis), (QStringList{"nombreArchivo", "hashArchivo", "nombreArchivo", "hashArchivo", "poligono", "poligono"}));
  EXPECT_EQ(croquis.lastChildElement("hashArchivo").text(), croquis.firstChildElement("hashArchivo").text());
  const QDomElement pol = En(croquis, "poligono");
  EXPECT_EQ(Hijos(pol), (QStringList{"numeroPoligono", "parcela", "numeroFormulario", "secuencia", "planta", "tipo",
                                     "superficie", "instComplPoligono"}));
  EXPECT_EQ(En(pol, "numeroFormulario").text(), "901");
  EXPECT_EQ(En(pol, "secuencia").text(), "2");
  EXPECT_EQ(En(pol, "superficie").text(), "0000000405000");
  EXPECT_EQ(Hijos(En(pol, "instComplPoligono")), (QStringList{"codigoInstComp", "cantidad"}));
  EXPECT_EQ(En(pol, "instComplPoligono/codigoInstComp").text(), "33");
  EXPECT_EQ(Hijos(raiz).mid(0, 6), (QStringList{"clase", "motivo", "destinoNDD", "visado", "nroTramiteWdr", "ley10472"}));
  EXPECT_EQ(En(raiz, "clase").text(), "004");
  EXPECT_EQ(En(raiz, "motivo").text(), "2");
  EXPECT_EQ(En(raiz, "destinoNDD").text(), "P200");
  EXPECT_EQ(En(raiz, "nroTramiteWdr").text(), "55");
  EXPECT_EQ(En(raiz, "ley10472").text(), "VERDADERO");
  EXPECT_EQ(Hijos(En(raiz, "subtramites/subtramite")),
            (QStringList{"tipo", "parcelaOrigen", "parcelaOrigen", "parcelaReceptora"}));
  const QDomElement primera = En(raiz, "subtramites/subtramite/parcelaOrigen");
  EXPECT_EQ(En(primera, "partidaOrigen/partida").text(), "3457");  // type 6, ordinal 1 before ordinal 3
}

// Class 13 adds sheets, title data and notes after the parcel of origin, in the same subtramite.
// The test stores one row for most of them and leaves designacionBienPH without any, to show which
// elements are written even when empty.
TEST_F(Documento, Clase13SinDoctypeNiMotivoConPlanillasYTitulo) {
  Tramite(1, 13, 1302);
  Parcela(1, 1, 1, {{"det_PlPdo", "12"}, {"det_PlOrd", "45"}, {"det_PlAno", 2001}});
  // This title row has no parcel ordinal, yet it is expected inside the parcel's identificacion.
  // The number a5 is written as A5, and the year 0 is written empty.
  Insertar("InscripDominioPH", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"ide_TipoDom", 1}, {"ide_NroDom", "a5"}, {"ide_AnioDom", 0}});
  Insertar("PlanillaUF", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"pla_NroUF", "uf 1"}, {"pla_Planta", "PB"},
                          {"pla_Poligono", "00-01"}, {"pla_SupCub", 45.5}});
  // Id_Planilla ties the row to the units sheet. Its 3 metres must come out under the unit's
  // polygon, in entrepisos, as 0000000030000, while the UC row's 9 must not appear there.
  Insertar("PlanillaSpEn", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"pla_Ordinal", 1}, {"Id_Planilla", "UF"},
                            {"pla_Planta", "1"}, {"pla_Poligono", "01-01"}, {"pla_Metros", 3}});
  Insertar("PlanillaSpEn", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"pla_Ordinal", 2}, {"Id_Planilla", "UC"},
                            {"pla_Metros", 9}});  // another sheet's row: never under the unit
  Insertar("PlanillaSC", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"pla_Planta", "PB"}, {"pla_Total", 100}});
  // Inserted with ordinal 2 before ordinal 1, so that the insertion order would give the wrong
  // first note.
  Insertar("NotasPH", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"Id_Nota", 4}, {"not_Consta", true}, {"not_Texto", "b"}});
  Insertar("NotasPH", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"Id_Nota", 3}, {"not_Texto", "a"}});
  const QDomElement raiz = Construir();
  // After clase comes destinoNDD directly: this class has neither the motivo of class 4 nor the
  // origenTramite of class 7.
  EXPECT_EQ(Hijos(raiz).mid(0, 3), (QStringList{"clase", "destinoNDD", "visado"}));
  EXPECT_EQ(En(raiz, "clase").text(), "013");
  // The destination stays empty here, where the class-7 and class-4 documents give P200.
  EXPECT_EQ(En(raiz, "destinoNDD").text(), "");
  const QDomElement sub = En(raiz, "subtramites/subtramite");
  EXPECT_EQ(Hijos(sub), (QStringList{"tipo", "parcelaOrigen", "planillaUF", "planillaSC", "designacionBienPH",
                                     "datosProfesional", "planoAntecedente", "notasPH", "notasPH"}));
  // planoAprobado stands between nomenclatura and partidaOrigen and carries the three det_Pl
  // columns set on the parcel. The class-7 origin, whose parcel row sets none of them, has no such
  // element.
  EXPECT_EQ(Hijos(En(sub, "parcelaOrigen")), (QStringList{"nomenclatura", "planoAprobado", "partidaOrigen"}));
  EXPECT_EQ(En(sub, "parcelaOrigen/planoAprobado/planoAño").text(), "2001");
  const QDomElement ident = En(sub, "parcelaOrigen/partidaOrigen/identificacion");
  EXPECT_EQ(Hijos(ident), QStringList{"inscripcionDominio"});
  EXPECT_EQ(En(ident, "inscripcionDominio/numero").text(), "A5");
  EXPECT_EQ(En(ident, "inscripcionDominio/anio").text(), "");
  const QDomElement uf = En(sub, "planillaUF/unidadFuncional");
  EXPECT_EQ(Hijos(uf), (QStringList{"nroUnidFunc", "poligono"}));
  EXPECT_EQ(En(uf, "nroUnidFunc").text(), "uf 1");  // as stored
  EXPECT_EQ(En(uf, "poligono/supCub").text(), "0000000455000");
  EXPECT_EQ(Hijos(En(uf, "poligono/superfSuperpuestas")),
            (QStringList{"interiorEntrepisos", "interiorEscaleras", "interiorRampas", "entrepisos"}));
  EXPECT_EQ(En(uf, "poligono/superfSuperpuestas/entrepisos/extM2").text(), "0000000030000");
  EXPECT_EQ(En(sub, "planillaSC/superficiesComunes/plantas/totalPlanta").text(), "0000001000000");
  EXPECT_EQ(Hijos(En(sub, "designacionBienPH")).size(), 0);  // no row: written empty
  EXPECT_EQ(En(sub, "notasPH/textoNota").text(), "A");  // by ordinal
  EXPECT_EQ(sub.lastChildElement("notasPH").firstChildElement("constaReglamento").text(), "VERDADERO");
}

// An inspection procedure: the inspectors' block goes between responsable and subtramites, and the
// partida gets land and 918 data in place of the building forms.
TEST_F(Documento, Clase20InspeccionTierraY918) {
  Tramite(1, 20, 2005);
  Parcela(1, 1, 1);
  Insertar("Inspectores", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"ins_Fecha", QDate(2024, 1, 9)}, {"ins_SinNovedad", true}});
  // The inspector with legajo 20 has ordinal 1 and is inserted first, but legajo 10 must be
  // written first. Neither the ordinal nor the insertion order decides; legajo and surname both
  // put the second row ahead.
  Insertar("Responsables", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"res_Legajo", 20}, {"res_Apellido", "b"}});
  Insertar("Responsables", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 2}, {"res_Legajo", 10}, {"res_Apellido", "a"}});
  Insertar("Fotos", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"fot_Numero", 1}});
  // The surface marked "-" is the one expected in superficieTierra; 600 becomes 0000006000000. The
  // class-7 test stores its surfaces with C instead and finds them under superficie.
  Insertar("Superficie", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"sup_DomCat", "-"}, {"sup_Metros", 600}});
  Insertar("Formulario918", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"for_Ordinal", 1}, {"for_Formu", "902"},
                             {"for_Superficie", 12.5}, {"for_Empadro", "A"}});
  // In this class a professional's note is written as observaciones with textoObservacion. The
  // same table gives notasProfesional in the test of reports and notes further down.
  Insertar("NotasProfes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"not_Texto", "obs"}});
  const QDomElement raiz = Construir();
  EXPECT_EQ(Hijos(raiz).mid(9, 3), (QStringList{"responsable", "inspectores", "subtramites"}));
  EXPECT_EQ(Hijos(En(raiz, "inspectores")),
            (QStringList{"fechaRelevamiento", "numeroCamara", "numeroAviso", "entregado", "sinNovedad", "inspector",
                         "inspector", "fotos"}));
  EXPECT_EQ(En(raiz, "inspectores/fechaRelevamiento").text(), "20240109");
  EXPECT_EQ(En(raiz, "inspectores/inspector/legajoInspector").text(), "10");
  const QDomElement sub = En(raiz, "subtramites/subtramite");
  const QDomElement partida = En(sub, "parcelaOrigen/partidaOrigen");
  // The six children skipped run from partida to unidadComp, as in the class-7 list. No owners
  // were inserted, so identificacion follows them directly.
  EXPECT_EQ(Hijos(partida).mid(6), (QStringList{"identificacion", "descripcionCatastral", "superficieTierra", "Formulario918"}));
  EXPECT_EQ(En(partida, "superficieTierra/superficie").text(), "0000006000000");
  EXPECT_EQ(En(partida, "Formulario918/accesiones/superficieTotal").text(), "0000000125000");
  EXPECT_EQ(Hijos(sub).last(), "observaciones");
  EXPECT_EQ(Hijos(En(sub, "observaciones")), QStringList{"textoObservacion"});
}

// Kind 9 is not one the package carries. The writer must answer false and report it, so the test
// calls it directly; Construir would count that answer as a failure.
TEST_F(Documento, ParcelaDeTipoDesconocidoSeAvisaYNoCompleta) {
  Tramite(1, 7, 701);
  Parcela(1, 1, 9);
  EXPECT_FALSE(ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-3457"));
  // The box names the parcel and where its type is mended.
  EXPECT_TRUE(avisos.contains(QString::fromUtf8(
      "Error en el Tipo de Parcela\nTrámite 1, parcela 1 (12-3457): su tipo no es uno de los que el paquete lleva; "
      "verifíquelo en la Identificación del Inmueble y genere el paquete nuevamente.")))
      << avisos.join(" | ").toStdString();
  // The tree is still filled in up to the unknown parcel, so only the answer false tells a caller
  // that the document must not be used.
  EXPECT_EQ(Hijos(En(doc.documentElement(), "subtramites/subtramite")), (QStringList{"tipo", "parcelaDesconocida"}));
}

// One technical report and one notes element go, in the last subtramite:
// the last parcel's, or the nearest earlier parcel's that has one, in the
// document's parcel order; the closing's notice names what is left out.
TEST_F(Documento, ElInformeYLasNotasEnviadosSonLosDeLaUltimaParcelaQueLosTiene) {
  // One procedure with its parcels, the ordinals that have a report or notes, and what must come
  // out. The parcels are listed in insertion order, which need not be the document's order. An
  // empty aviso means that nothing is left out and no notice is given.
  struct Caso {
    const char* nombre;
    long clase, tipo;
    bool ley;
    std::vector<std::pair<long, long>> parcelas;  // ordinal, kind
    std::vector<long> informes, notas;            // ordinals whose rows are typed
    const char* informe;                          // the text sent, nullptr: none
    const char* notasEnviadas;                    // the notes' text sent, nullptr: none
    const char* aviso;                            // the closing's notice
  };
  // A notice is due only when the same kind of data is typed on more than one parcel of the
  // procedure. In the second class-1 case the report is on parcels 1 and 2 and is announced, while
  // the notes are only on parcel 2 and are not. When both are announced, the report's text comes
  // first and a line break joins them.
  const Caso casos[] = {
      // class 2: the report typed on the parcel of origin, the created parcel written last
      {"clase 2, informe en el origen", 2, 204, false, {{1, 1}, {2, 3}}, {1}, {1}, "informe 1", "notas 1", ""},
      // class 3: the created parcel is not listed, the report is typed on the origin
      {"clase 3, tipo 306", 3, 306, false, {{1, 1}, {2, 3}}, {1}, {}, "informe 1", nullptr, ""},
      // class 1 with reports on two rows: the last one's, and the other named
      {"clase 1, dos informes", 1, 101, false, {{1, 1}, {2, 2}}, {1, 2}, {2}, "informe 2", "notas 2",
       "El paquete lleva un solo dato de <Informe Técnico Profesional> por trámite: se enviará el de la Parcela 12-3458 "
       "y no se enviará el de la Parcela 12-3457. Si debe enviarse otro, cárguelo en <Informe Técnico Profesional> de "
       "la Parcela 12-3458."},
      // three rows, the last without: the nearest earlier one's
      {"clase 1, tres filas", 1, 105, false, {{1, 1}, {2, 1}, {3, 3}}, {1, 2}, {1, 2}, "informe 2", "notas 2",
       "El paquete lleva un solo dato de <Informe Técnico Profesional> por trámite: se enviará el de la Parcela 12-3458 "
       "y no se enviará el de la Parcela 12-3457. Si debe enviarse otro, cárguelo en <Informe Técnico Profesional> de "
       "la Parcela 12-3458.\n"
       "El paquete lleva un solo dato de <Notas del Profesional> por trámite: se enviará el de la Parcela 12-3458 y no "
       "se enviará el de la Parcela 12-3457. Si debe enviarse otro, cárguelo en <Notas del Profesional> de la Parcela "
       "12-3458."},
      // the document's order, not the ordinals': origin (3) first, created parcels (1, 2) after it
      {"el orden del documento", 1, 105, false, {{3, 1}, {1, 3}, {2, 3}}, {3, 1}, {}, "informe 1", nullptr,
       "El paquete lleva un solo dato de <Informe Técnico Profesional> por trámite: se enviará el de la Parcela 12-3457 "
       "y no se enviará el de la Parcela 12-3459. Si debe enviarse otro, cárguelo en <Informe Técnico Profesional> de "
       "la Parcela 12-3457."},
      // class 4 under law 10.472 writes the receiving parcel last
      {"clase 4 con la ley", 4, 401, true, {{1, 5}, {2, 6}}, {2}, {}, "informe 2", nullptr, ""},
      // a row left by a parcel the procedure no longer has is not sent
      {"fila sin parcela", 1, 101, false, {{1, 1}}, {7}, {7}, nullptr, nullptr, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // All cases share one database and reuse procedure 1. Without emptying these four tables, a
    // parcel or report of an earlier case would change the next one's result, and its notice too.
    vgo_Base->Ejecutar("DELETE FROM Tramites");
    vgo_Base->Ejecutar("DELETE FROM TramitesDetalle");
    vgo_Base->Ejecutar("DELETE FROM InformeTecnico");
    vgo_Base->Ejecutar("DELETE FROM NotasProfes");
    Tramite(1, c.clase, c.tipo, {{"tra_Ley10472", c.ley}, {"Id_Motivo", 2}});
    // The partida follows the ordinal, 3456 plus it, so the notices can be read back to their
    // parcels: 12-3457 is ordinal 1, 12-3458 is 2 and 12-3459 is 3.
    for (const auto& [ordinal, tipo] : c.parcelas) Parcela(1, ordinal, tipo, {{"det_pda", 3456 + int(ordinal)}});
    // The report holds its parcel in Id_OrdPpal and the notes hold theirs in Id_Ordinal. Mixing
    // them up would tie the row to the wrong parcel.
    for (long o : c.informes)
      Insertar("InformeTecnico", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", int(o)},
                                  {"inf_Obser", QString("informe %1").arg(o)}});
    for (long o : c.notas)
      Insertar("NotasProfes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", int(o)}, {"not_Juzgado", 1},
                               {"not_Texto", QString("notas %1").arg(o)}});
    const QDomElement sub = En(Construir(), "subtramites/subtramite");
    // Searched over the whole document and not only under sub, so a second copy written in any
    // other place makes the count fail.
    const QDomNodeList informes = doc.elementsByTagName("informeTecnico");
    const QDomNodeList notas = doc.elementsByTagName("notasProfesional");
    if (c.informe) {
      // An assertion, since the lines below read item 0; going on with an empty list would only
      // add misleading failures.
      ASSERT_EQ(informes.size(), 1);
      // Compares the nodes themselves, not their names or content: the report must hang from this
      // very subtramite.
      EXPECT_EQ(informes.at(0).parentNode(), sub);
      EXPECT_EQ(informes.at(0).firstChildElement("observacion").text(), QString::fromUtf8(c.informe));
    } else {
      EXPECT_EQ(informes.size(), 0);
    }
    if (c.notasEnviadas) {
      ASSERT_EQ(notas.size(), 1);
      EXPECT_EQ(notas.at(0).parentNode(), sub);
      // The notes are written in capitals, while the report's text above is compared as it was
      // typed.
      EXPECT_EQ(notas.at(0).firstChildElement("textoProfesional").text(), QString::fromUtf8(c.notasEnviadas).toUpper());
    } else {
      EXPECT_EQ(notas.size(), 0);
    }
    // The notice comes from its own reading of the database and not from the document just built.
    // Checking both in each case keeps the rule that picks the parcel the same on the two sides.
    EXPECT_EQ(AvisoInformeYNotas(*vgo_Base, kCuit, 1).toStdString(), std::string(c.aviso));
  }
}

// Survey 12 has two rows, inserted with partida 20 before partida 10 and written the other way
// round. The first inserted row mixes zeros, a trailing blank and a line break to check the
// formats; the other names a destination that is not in the catalog.
TEST_F(Documento, DocumentoDeAuditoria) {
  Insertar("AuditoriaDetalle", {{"Cuit", kCuit}, {"det_Nro", 12}, {"det_pdo", 5}, {"det_pda", 20}, {"det_ChaN", 0},
                                {"det_ChaL", "b "}, {"det_Carac", 1}, {"det_RelBaldio", "S"}, {"det_RelDom", "N"},
                                {"det_Cargado", true}, {"det_Data", 1995}, {"det_SupRel", 0}, {"Id_Destino", 1},
                                {"Id_NDD", 2}, {"det_CodPos", 0}, {"det_CodLoc", 0},
                                {"det_Calle", "Mitre\nesq. Belgrano"}});
  Insertar("AuditoriaDetalle", {{"Cuit", kCuit}, {"det_Nro", 12}, {"det_pdo", 5}, {"det_pda", 10}, {"Id_Destino", 9}, {"Id_NDD", 9}});
  QDomDocument d;
  // Filled by hand with just the key and the survey number. Class and type stay 0, and the test
  // inserts no Tramites row: the audit document is built without them.
  TramitePaquete conAuditoria;
  conAuditoria.cuit = kCuit;
  conAuditoria.id = 1;
  conAuditoria.nroFiscaliz = 12;
  // With false the document is only left in the working folder for a package made later. The test
  // of the survey's own package passes true and gets the finished archive in the destination.
  ASSERT_TRUE(GenerarXmlFiscalizacion(*vgo_Base, d, salida, conAuditoria, false, "a")) << avisos.join('|').toStdString();
  const QDomElement raiz = d.documentElement();
  EXPECT_EQ(Hijos(raiz), (QStringList{"fechaFiscalizacion", "numeroTramite", "datosAFiscalizar", "datosAFiscalizar"}));
  const QDomElement primero = En(raiz, "datosAFiscalizar");
  EXPECT_EQ(En(primero, "partida").text(), "10");  // by partida
  EXPECT_EQ(Hijos(En(primero, "datosFiscalizados/baldio")).size(), 0);  // no destination row
  const QDomElement segundo = primero.nextSiblingElement();
  EXPECT_EQ(Hijos(segundo), (QStringList{"partido", "partida", "nomenclatura", "caracteristica", "relevaBaldio",
                                         "relevaDomicilio", "efectuoRelevo", "datosFiscalizados"}));
  // Zeros are not treated alike in this document: chacraN, the surveyed surface and the postal
  // code are written empty, but CodigoLocalidad is written as 0.
  EXPECT_EQ(En(segundo, "nomenclatura/chacraN").text(), "");
  EXPECT_EQ(En(segundo, "nomenclatura/chacraL").text(), "B");
  // The stored true of det_Cargado goes out as S here, not as the VERDADERO that the procedure
  // document uses for its marks.
  EXPECT_EQ(En(segundo, "efectuoRelevo").text(), "S");
  EXPECT_EQ(Hijos(En(segundo, "datosFiscalizados/baldio")),
            (QStringList{"esBaldio", "inconsistente", "superficieRelevada", "dataAproximada", "porcEnConstruccion",
                         "destinoNDD", "abandonado"}));
  EXPECT_EQ(En(segundo, "datosFiscalizados/baldio/dataAproximada").text(), "1995");
  EXPECT_EQ(En(segundo, "datosFiscalizados/baldio/superficieRelevada").text(), "");
  EXPECT_EQ(En(segundo, "datosFiscalizados/baldio/destinoNDD").text(), "P200");
  EXPECT_EQ(En(segundo, "datosFiscalizados/domicilio/codigoPostal").text(), "");
  EXPECT_EQ(En(segundo, "datosFiscalizados/domicilio/CodigoLocalidad").text(), "0");
  // the file: DOCTYPE of the audit document, left as Fiscalizacion.xml in the
  // run's working folder for the package; nothing in the destination yet
  EXPECT_TRUE(QDir(salida).entryList(QDir::Files | QDir::Hidden).isEmpty());
  QFile f(QDir(CarpetaDeTrabajo(salida)).filePath("Fiscalizacion.xml"));
  // Opened without text mode, so the carriage returns reach the comparisons below and the line
  // ends are checked too.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readLine(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n");
  EXPECT_EQ(f.readLine(), "<!DOCTYPE fiscalizacion PUBLIC \"kvxFisDTD.dtd\" \"C:\\DESARROLLO\\KVX\\kvxFisDTD.dtd\">\r\n");
  // a street with a line break (from an imported script) leaves the markup on its one line
  const QByteArray marcado = f.readAll();
  EXPECT_TRUE(marcado.endsWith("</fiscalizacion>\r\n"));
  // The one line feed is the end of the file. The break inside the street is written as the
  // reference &#xa;, so a reader that takes the markup line by line still gets it whole.
  EXPECT_EQ(marcado.count('\n'), 1);
  EXPECT_TRUE(marcado.contains("&#xa;"));
  QDomDocument leido;
  // The first two lines were already read, so this parses the markup without its prologue or
  // DOCTYPE. With no encoding declared the bytes are taken as UTF-8, which works while the rows
  // hold plain ASCII text.
  ASSERT_TRUE(leido.setContent(marcado));
  EXPECT_EQ(En(leido.documentElement().firstChildElement("datosAFiscalizar").nextSiblingElement(),
               "datosFiscalizados/domicilio/calle").text(),
            En(segundo, "datosFiscalizados/domicilio/calle").text());
  EXPECT_TRUE(En(segundo, "datosFiscalizados/domicilio/calle").text().contains(u'\n'));
  // Called last, once the file in the run's working folder has been read.
  OlvidarArchivosDeLaCorrida();
}

}  // namespace

namespace {
// A survey sent by itself takes two calls in this order: the first leaves the descriptor, the
// second writes the audit document and, with true, closes both into one archive. Both must get the
// same destination folder, since that is how the second call finds what the first one left.
TEST_F(Documento, PaquetePropioDeUnaAuditoria) {
  Tramite(1, 11, 1101);  // the survey's procedure
  Insertar("AuditoriaDetalle", {{"Cuit", kCuit}, {"det_Nro", 12}, {"det_pdo", 5}, {"det_pda", 20}});
  QDomDocument d;
  ASSERT_TRUE(GenerarXmlAplicativoFis(*vgo_Base, d, salida, kCuit, 1, 12, "Manzana"));
  EXPECT_EQ(Hijos(d.documentElement()), (QStringList{"Numero", "datos_aplicativo", "nombreArchivoXML"}));
  EXPECT_EQ(Hijos(En(d.documentElement(), "datos_aplicativo")), (QStringList{"aplicativo", "version", "release"}));
  EXPECT_EQ(En(d.documentElement(), "nombreArchivoXML").text(), "fiscalizacion.XML");
  TramitePaquete tramite = Abierto();
  // The survey is set on the value by hand; the writer takes the number from here.
  tramite.nroFiscaliz = 12;
  ASSERT_TRUE(GenerarXmlFiscalizacion(*vgo_Base, d, salida, tramite, true, "Manzana")) << avisos.join('|').toStdString();
  const QStringList archivos = QDir(salida).entryList(QDir::Files);
  // Only the archive may be in the destination: neither of the two XML files it holds is left
  // beside it.
  ASSERT_EQ(archivos.size(), 1) << archivos.join(',').toStdString();
  EXPECT_TRUE(archivos.first().startsWith(vms_PrefijoArch + "-[Manzana]_"));
  // The order is checked as well as the names: the descriptor goes in before the audit document.
  EXPECT_EQ(xml::MiembrosZip(QDir(salida).filePath(archivos.first())), (QStringList{"Aplicativo.xml", "Fiscalizacion.xml"}));
  // The closing message must name the file actually written, so it is compared with the name found
  // in the folder.
  EXPECT_TRUE(avisos.last().endsWith("Nombre del Archivo a Transmitir: " + archivos.first()));
}
}  // namespace
