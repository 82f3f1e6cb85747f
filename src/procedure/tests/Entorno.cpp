/*
 * Supplies the procedure tests with catalog rows, optional user databases of an earlier layout,
 * and a helper that stores a procedure. Preparar, called by the shared environment's SetUp, writes
 * the catalog to the system database and a shorter copy to the user database. DescargarVentanas is
 * the matching step at the start of teardown.
 */
#include "Entorno.h"

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "schema/Esquema.h"
#include "schema/prueba/Anteriores.h"

namespace kvx::prueba {

namespace {

// Catalog rows the windows read: classes, types, origins, destinations,
// motives, professions and partidos.
void CrearCatalogo(CBaseDatos& b, bool completo) {
  b.Ejecutar("CREATE TABLE TipoTramite (Id_Tipo Long, tra_Descr text(80), tra_Habilitado bit)");
  b.Ejecutar("CREATE TABLE TramitesSub (Id_SubTra Long, str_Descr text(80), str_Habilitado bit)");
  const QList<std::pair<int, QString>> clases{
      {1, "Clase 1"}, {2, "Clase 2"}, {3, "Mensura"}, {4, "Clase 4"}, {7, "Clase 7"}, {8, "Clase 8"},
      {9, "Clase 9"}, {11, "Relevamiento de Manzana"}, {13, "Propiedad Horizontal"}, {20, "Avalúo de Oficio"}};
  for (const auto& [id, d] : clases)
    b.Ejecutar("INSERT INTO TipoTramite VALUES (?, ?, True)", {id, d});
  for (int t : {101, 102, 105, 107, 108, 109, 110, 113, 115, 119, 120, 201, 215, 219, 301, 302, 303, 305, 401,
                701, 702, 801, 804, 901, 905, 1101, 1301, 1303, 2001, 2005, 2006, 2007, 2008, 2011})
    b.Ejecutar("INSERT INTO TramitesSub VALUES (?, ?, True)", {t, QString("Tipo %1").arg(t)});
  // The only type stored as not enabled, so a list that filters on the flag can be told from one
  // that does not.
  b.Ejecutar("INSERT INTO TramitesSub VALUES (703, 'Tipo 703 retirado', False)");
  // Destinations and motives: read by the lists and, linked into the user
  // database, by the package's header.
  b.Ejecutar("CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, des_Descr text(50), Id_Destino Long)");
  // Destination 1 with subcode 101 is the pair that Tramite gives a procedure by default.
  b.Ejecutar("INSERT INTO OpDestinosSub VALUES (1, 101, 'Baldío urbano', 1)");
  b.Ejecutar("INSERT INTO OpDestinosSub VALUES (1, 102, 'Edificado urbano', 1)");
  b.Ejecutar("INSERT INTO OpDestinosSub VALUES (16, 1601, 'Campo', 16)");
  b.Ejecutar("CREATE TABLE MotivosTramite (Id_Motivo Long, Motivo text(50))");
  b.Ejecutar("CREATE TABLE MotivosProf_Rel (Id_Profe Long, Id_Motivo Long)");
  for (int m : {1, 2, 5}) b.Ejecutar("INSERT INTO MotivosTramite VALUES (?, ?)", {m, QString("Motivo %1").arg(m)});
  // Profession 1 gets motives 1 and 2, and profession 4 only motive 5, so a filter by profession
  // gives different lists.
  for (auto [p, m] : {std::pair{1, 1}, {1, 2}, {4, 5}}) b.Ejecutar("INSERT INTO MotivosProf_Rel VALUES (?, ?)", {p, m});
  // The user database's copy ends here; the tables below exist only in the catalog database.
  if (!completo) return;
  b.Ejecutar("CREATE TABLE TipoOrigen (Id_Origen Long, ori_Descr text(10))");
  int i = 1;
  // Numbered 1 to 5 in this order, so "WDR" and "wdr" are origins 1 and 5 and differ only in case.
  for (const char* o : {"WDR", "QZN", "EX", "EP", "wdr"}) b.Ejecutar("INSERT INTO TipoOrigen VALUES (?, ?)", {i++, o});
  b.Ejecutar("CREATE TABLE OpDestinos (des_Codigo Long, des_Descr text(50))");
  b.Ejecutar("INSERT INTO OpDestinos VALUES (1, 'INMUEBLE URBANO')");
  b.Ejecutar("INSERT INTO OpDestinos VALUES (16, 'RURAL')");
  b.Ejecutar("CREATE TABLE Profesionales (Id_Profe Long, Profesional text(50))");
  b.Ejecutar("INSERT INTO Profesionales VALUES (1, 'Agrimensor')");
  b.Ejecutar("INSERT INTO Profesionales VALUES (5, 'Ingeniero')");
  b.Ejecutar("CREATE TABLE partidos (codPartido Long, Partido text(50))");
  // The names carry the code: partido 12 reads "Partido 12", which tests look for in printed text.
  for (int p : {12, 45, 99}) b.Ejecutar("INSERT INTO partidos VALUES (?, ?)", {p, QString("Partido %1").arg(p)});
}

}  // namespace

void Entorno::Preparar(CBaseDatos& sistema, CBaseDatos& usuario) {
  schema::ReconstruirXTablas(usuario);
  CrearCatalogo(sistema, true);
  // The start-up links these into the user database; a copy does the same here.
  CrearCatalogo(usuario, false);
}

// Replaces the open user database, so rows stored before the call are no longer seen; call it
// before adding any. The file is loaded in its earlier layout and then upgraded, and a message
// from the upgrade fails the test.
void Entorno::UsarBaseAnterior(const QString& archivo) {
  const QString ruta = dir_.filePath(archivo + QStringLiteral(".mdb"));
  QString error;
  ASSERT_TRUE(schema::prueba::CargarAnterior(archivo, ruta, &error)) << error.toStdString();
  vgo_Base = std::make_unique<CBaseDatos>();
  vgo_Base->Abrir(ruta);
  schema::PrepararBaseUsuario(*vgo_Base, false,
                              [](const QString& t) { ADD_FAILURE() << "upgrade: " << t.toStdString(); });
  // The new file has not been through Preparar, so it needs its own copy of the catalog tables.
  CrearCatalogo(*vgo_Base, false);
}

void Entorno::DescargarVentanas() {
  forms::Descargar<procedure::frmInspectores>();
  // Dropping the links keeps one test's hooks from reaching the next.
  procedure::Enlaces() = {};
}

// Takes extra as name and value pairs. {"tra_Final", "Si"} adds an eighth column, while
// {"Id_Destino", 16} overwrites the fifth value, because a column named twice would break the
// insert. The match is case-sensitive, so names must be spelled as in the list below.
void Entorno::Tramite(long id, long clase, long tipo, const QString& aclara, const QVariantList& extra) {
  QStringList campos{"Cuit", "Id_Tramite", "Id_Tipo", "Id_Subtra", "Id_Destino", "Id_NDD", "tra_Aclara"};
  // Kept in step with campos: position n here is the value of column n there.
  QVariantList v{kCuit, qlonglong(id), qlonglong(clase), qlonglong(tipo), 1, 101, aclara};
  for (int i = 0; i + 1 < extra.size(); i += 2) {
    const qsizetype ya = campos.indexOf(extra[i].toString());  // a field given replaces its default
    if (ya >= 0) {
      v[ya] = extra[i + 1];
      continue;
    }
    campos << extra[i].toString();
    v << extra[i + 1];
  }
  QStringList marcas;
  // One placeholder per column, counted after the extras are merged, so the markers always match
  // the bound values.
  for (qsizetype i = 0; i < campos.size(); ++i) marcas << "?";
  Ejecutar("Insert Into Tramites (" + campos.join(", ") + ") Values (" + marcas.join(", ") + ")", v);
}

}  // namespace kvx::prueba
