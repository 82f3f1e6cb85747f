/*
 * Builds the databases, globals and exchange table that the parcel window tests start from.
 * Preparar fills both databases with the same catalog, and DescargarVentanas unloads the two
 * windows and empties their links. A test calls Tramite first, because it sets the globals that
 * identify the open procedure, and then Parcela, which reads vgl_IdTramite to attach its row.
 * Nomenclatura builds field and value pairs for the last argument of Parcela, while Nomencla
 * writes a dBase file and links it into the user database.
 */
#include "Entorno.h"

#include <QDir>
#include <QFile>

#include <shapefil.h>

#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/db/CBaseDatos.h"

namespace kvx::prueba {

namespace {

// The catalog rows the parcel windows read, in the catalog database and
// (as the start-up links them) in the user database.
void CrearCatalogo(CBaseDatos& b) {
  b.Ejecutar("CREATE TABLE TipoParcela (Id_TipoParc Long, par_Descr text(50), par_Posesion bit, par_Ley10472 bit)");
  const QList<std::tuple<int, QString, bool, bool>> tipos{{1, "Parcela de origen", false, false},
                                                          {2, "Parcela resultante (2)", false, false},
                                                          {3, "Parcela resultante (3)", false, false},
                                                          {4, "Parcela de origen - posesión", true, false},
                                                          {5, "Parcela Receptora", false, true},
                                                          {6, "Parcela Integrada", false, true}};
  for (const auto& [id, d, pos, ley] : tipos)
    b.Ejecutar("INSERT INTO TipoParcela VALUES (?, ?, ?, ?)", {id, d, pos, ley});
  b.Ejecutar("CREATE TABLE Estados (Id_Estado Long, est_Descr text(50))");
  // Numbering starts at 0, so "Construida" gets 1, the Id_EstadoC that the stored-row tests expect
  // after picking that text.
  int i = 0;
  for (const char* e : {"Sin estado", "Construida", "En construcción", "Sin construir"})
    b.Ejecutar("INSERT INTO Estados VALUES (?, ?)", {i++, QString::fromUtf8(e)});
  b.Ejecutar("CREATE TABLE EstadoParcela (id_EstadoParc Long, est_Descr text(50))");
  for (int k = 1; k <= 3; ++k) b.Ejecutar("INSERT INTO EstadoParcela VALUES (?, ?)", {k, QString("Estado parcelario %1").arg(k)});
  b.Ejecutar("CREATE TABLE Disposiciones (Id_Disposicion Long, dis_Descr text(50))");
  b.Ejecutar("INSERT INTO Disposiciones VALUES (1, 'Disposición 1')");
  b.Ejecutar("CREATE TABLE FormulariosRel (Id_Tipo Long, rel_Form text(5))");
  // Four classes by five forms give 20 rows; "912 " keeps its trailing blank, unlike the other
  // four.
  for (int clase : {3, 7, 13, 20})
    for (const char* f : {"903", "911", "912 ", "915", "916"}) b.Ejecutar("INSERT INTO FormulariosRel VALUES (?, ?)", {clase, f});
}

}  // namespace

void Entorno::Preparar(CBaseDatos& sistema, CBaseDatos& usuario) {
  CrearCatalogo(sistema);
  CrearCatalogo(usuario);
  parcels::InstalarEnCadena();
}

void Entorno::DescargarVentanas() {
  forms::Descargar<parcels::frmControl>();
  forms::Descargar<parcels::frmControlPH>();
  parcels::Enlaces() = {};
}

void Entorno::Tramite(long id, long clase, long tipo) {
  Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, tra_Final) "
           "Values (?, ?, ?, ?, 1, 101, 'Prueba', 'No')",
           {kCuit, qlonglong(id), qlonglong(clase), qlonglong(tipo)});
  vgl_IdTramite = id;
  vgl_IdTipo = clase;
  // The row above keeps the full type, but for classes 3, 8, 9 and 13 the global holds only its
  // last digit: 1303 becomes 3 and 301 becomes 1, while 702 in class 7 stays 702.
  vgl_IdSubtra = (clase == 3 || clase == 8 || clase == 9 || clase == 13) ? tipo % 10 : tipo;
  vgs_Titulo = QString("Clase %1").arg(clase);
}

void Entorno::Parcela(long ordinal, long tipoParc, long estadoP, long estadoC, const QVariantList& extra) {
  QString campos = "Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_Intere, Id_TipoParc, Id_EstadoP, Id_EstadoC";
  QString marcas = "?, ?, ?, 45, ?, 'PEREZ', ?, ?, ?";
  // Type 1 gets 1234 as its det_Pda and other types get 0. These seven values follow the question
  // marks in marcas, where 45 and 'PEREZ' are literals and take no value.
  QVariantList v{kCuit, qlonglong(vgl_IdTramite), qlonglong(ordinal), qlonglong(tipoParc == 1 ? 1234 : 0),
                 qlonglong(tipoParc), qlonglong(estadoP), qlonglong(estadoC)};
  // Names are joined into the statement and values are bound, so a null QVariant stores Null. The
  // i + 1 test drops a last name that has no value.
  for (int i = 0; i + 1 < extra.size(); i += 2) {
    campos += ", " + extra[i].toString();
    marcas += ", ?";
    v << extra[i + 1];
  }
  Ejecutar("Insert Into TramitesDetalle (" + campos + ") Values (" + marcas + ")", v);
}

QVariantList Entorno::Nomenclatura(const QStringList& p) {
  static const char* campos[13] = {"det_Circ", "det_Secc", "det_ChaN", "det_ChaL", "det_QtaN", "det_QtaL", "det_FraN",
                                   "det_FraL", "det_MzaN", "det_MzaL", "det_ParN", "det_ParL", "det_SubP"};
  QVariantList v;
  for (int i = 0; i < 13; ++i) {
    v << campos[i];
    // Positions 0, 2, 4, 6, 8 and 10 are numbers; 12, det_SubP, is text although it is even. An
    // empty numeric part becomes 0, not Null.
    const bool numero = i == 0 || (i >= 2 && i <= 10 && i % 2 == 0);
    v << (numero ? QVariant(p[i].toLongLong()) : QVariant(p[i]));
  }
  return v;
}

void Entorno::Nomencla(const std::vector<QStringList>& filas) {
  QDir(dir_.path()).mkdir("Cad");
  const QString cad = dir_.filePath("Cad");
  DBFHandle h = DBFCreate(QFile::encodeName(cad + "/Nomencla.dbf").constData());
  ASSERT_NE(h, nullptr);
  struct Campo {
    const char* nombre;
    char tipo;
    int ancho;
  };
  const Campo campos[16] = {{"Pdo", 'N', 4},  {"Pda", 'N', 8},  {"Ordinal", 'N', 6}, {"Circ", 'N', 4},
                            {"Secc", 'C', 2}, {"ChaN", 'N', 6}, {"ChaL", 'C', 4},    {"QtaN", 'N', 6},
                            {"QtaL", 'C', 4}, {"FraN", 'N', 6}, {"FraL", 'C', 4},    {"MzaN", 'N', 6},
                            {"MzaL", 'C', 4}, {"ParcN", 'N', 6}, {"ParcL", 'C', 4},  {"Capturar", 'L', 1}};
  // Fields are created in the order of campos, so cell i of a row lands in field i and each row
  // needs 16 cells.
  for (const Campo& c : campos) DBFAddNativeFieldType(h, c.nombre, c.tipo, c.ancho, 0);
  for (int r = 0; r < int(filas.size()); ++r)
    for (int i = 0; i < 16; ++i) {
      // An empty numeric cell is written as Null rather than 0, and a logical cell is true only
      // for exactly "T".
      const QString v = filas[r][i];
      if (campos[i].tipo == 'L') DBFWriteLogicalAttribute(h, r, i, v == "T" ? 'T' : 'F');
      else if (v.isEmpty() && campos[i].tipo == 'N') DBFWriteNULLAttribute(h, r, i);
      else if (campos[i].tipo == 'N') DBFWriteIntegerAttribute(h, r, i, v.toInt());
      else DBFWriteStringAttribute(h, r, i, v.toLatin1().constData());
    }
  // Closing writes out what is still buffered, so it comes before the table is linked.
  DBFClose(h);
  vgo_Base->VincularTabla("Nomencla", "dBase III;DATABASE=" + cad, "Nomencla");
}

}  // namespace kvx::prueba
