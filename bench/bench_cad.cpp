// The CAD step's filling of the exchange files for a horizontal-property
// procedure of 50, 500 and 5,000 functional-unit sheet rows, each with one
// stairs, one mezzanine and one ramp row (n polygons and 3n superposed
// surfaces, read from the user database and appended through the dBase
// links), against the same work bare: the filling's reads as plain SQLite
// statements beside shapelib appending what they return to the same files,
// each file locked at its first write and held to the end as the filling
// holds it, one commit (the header counted and flushed) for each of the
// filling's transactions; and against a plain writer that does the same but
// commits each file once, at its close. Each iteration starts from the
// shipped empty files. Goal: within 2x at every size.
//
// The catalog and the Cad folder come from the build's program folder
// (../dist/programa beside this benchmark, or $KVX_PROGRAMA).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <shapefil.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>
#include <iterator>
#include <vector>

#include "Directo.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"
#include "sections/drawing/TablasCad.h"
#include "shell/TablasVinculadas.h"

namespace {

using kvx::db::CBaseDatos;
// The sizes, one procedure each (Id_Tramite 1, 2, 3).
constexpr int kTamanos[] = {50, 500, 5000};
int g_filas = 500;  // the size being measured (kvx::vgl_IdTramite names its procedure)
struct Entorno;
Entorno& E();
void Tamano(int i) {
  E();
  g_filas = kTamanos[i];
  kvx::vgl_IdTramite = i + 1;
}

struct Entorno {
  QTemporaryDir dir;
  QString origen, cad;
  bool listo = false;
};

Entorno& E() {
  static Entorno e;
  if (e.listo) return e;
  e.listo = true;
  e.origen = qEnvironmentVariable("KVX_PROGRAMA");
  if (e.origen.isEmpty()) e.origen = QCoreApplication::applicationDirPath() + "/../dist/programa";
  const QString programa = e.dir.filePath("programa");
  e.cad = programa + "/Cad";
  QDir().mkpath(e.cad);
  QFile::copy(e.origen + "/Sistema.mdb", programa + "/Sistema.mdb");
  kvx::EstablecerCarpetaPrograma(programa);
  kvx::schema::InstalarReportero([](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
  kvx::schema::fgb_CrearMdb(programa + "/KVX.mdb");
  for (const QString& f : QDir(e.origen + "/Cad").entryList({"*.dbf"}, QDir::Files))
    QFile::copy(e.origen + "/Cad/" + f, e.cad + "/" + f);
  kvx::vgo_Base = std::make_unique<CBaseDatos>();
  kvx::vgo_Base->Abrir(programa + "/KVX.mdb");
  kvx::shell::VincularTablas(*kvx::vgo_Base, programa + "/Sistema.mdb", e.cad, {});
  kvx::vgo_BaseSistema = std::make_unique<CBaseDatos>();
  kvx::vgo_BaseSistema->Abrir(programa + "/Sistema.mdb", {}, false, false);

  const double cuit = 20123456786.0;
  kvx::vgd_Cuit = cuit;
  kvx::vgl_IdTramite = 2;
  kvx::vgl_IdTipo = 13;
  kvx::vgl_IdSubtra = 1;
  kvx::vgl_OrdParcela = 1;
  kvx::vgl_Partido = 45;
  CBaseDatos& b = *kvx::vgo_Base;
  b.BeginTrans();
  try {
  for (int tramite = 1; tramite <= 3; ++tramite) {
  const QVariantList k{cuit, tramite};
  b.Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, tra_Final) "
             "VALUES (?, ?, 13, 1301, 1, 1, 'PH', 'No')", k);
  b.Ejecutar("INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_PlPdo, det_PlOrd, "
             "det_Nomen, det_Intere, Id_TipoParc, Id_EstadoP, Id_EstadoC) VALUES (?, ?, 1, 45, 1001, '045', '12', 'N', "
             "'PEREZ', 1, 1, 1)", k);
  b.Ejecutar("INSERT INTO Domicilios (Cuit, Id_Tramite, Id_Ordinal, dom_LocaU, dom_CalleU, dom_NumeroU) "
             "VALUES (?, ?, 1, 'Mercedes', 'Mitre', 10)", k);
  b.Ejecutar("INSERT INTO Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal, tit_Apell, tit_Nomb, tit_EsTitu) "
             "VALUES (?, ?, 1, 1, 'PEREZ', 'Ana', 'Si')", k);
  b.Ejecutar("INSERT INTO FechaMensura (Cuit, Id_Tramite, men_Fecha) VALUES (?, ?, ?)", k + QVariantList{QDate(2024, 3, 15)});
  b.Ejecutar("INSERT INTO DatosProfesional (Cuit, Id_Tramite, pro_Nombre, pro_Matricula, pro_Cuit, pro_Profesion, "
             "pro_Domicilio) VALUES (?, ?, 'Gomez', 'M-1', 20111111112, 'Agrimensor', 'Calle 1')", k);
  b.Ejecutar("INSERT INTO Superficie (Cuit, Id_Tramite, Id_Ordinal, sup_DomCat, sup_Metros) VALUES (?, ?, 1, 'C', 500)", k);
  b.Ejecutar("INSERT INTO LadosDominial (Cuit, Id_Tramite, Id_Ordinal, lad_Ordinal, lad_Descr) VALUES (?, ?, 1, 1, 'Linda')", k);
  for (int i = 1; i <= kTamanos[tramite - 1]; ++i) {
    b.Ejecutar("INSERT INTO PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_NroUF, pla_Planta, pla_Poligono, pla_SupCub, "
               "pla_SupSem, pla_SupDes, pla_Balcon, pla_ep_Int, pla_es_Int, pla_ra_Int, pla_SuperP, pla_TotPol, pla_TotUF, "
               "Id_DestinoUF, Id_Estado) VALUES (?, ?, ?, ?, ?, ?, 45.5, 3.25, 0, 2.5, 0, 0, 0, 0, 51.25, 51.25, 1, 1)",
               k + QVariantList{i, QString::number(i), QString("%1").arg(i % 20, 2, 10, QChar('0')), QString::number(i)});
    for (const char* t : {"PlanillaSpEs", "PlanillaSpEn", "PlanillaSpRa"})
      b.Ejecutar(QString("INSERT INTO ") + t + " (Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla, pla_Planta, "
                 "pla_Poligono, pla_Metros) VALUES (?, ?, ?, 1, 'UF', '01', ?, 4.75)",
                 k + QVariantList{i, QString::number(i + 1000)});
  }
  }
  } catch (const kvx::db::ErrorJet& x) {
    std::fprintf(stderr, "fixture: %s\n", x.what());
    std::exit(1);
  }
  b.CommitTrans();
  return e;
}

// The shipped empty files again (deleted records stay in a dBase file).
void Reponer() {
  Entorno& e = E();
  for (const QString& f : QDir(e.origen + "/Cad").entryList({"*.dbf"}, QDir::Files)) {
    QFile::remove(e.cad + "/" + f);
    QFile::copy(e.origen + "/Cad/" + f, e.cad + "/" + f);
    QFile::setPermissions(e.cad + "/" + f, QFile::ReadOwner | QFile::WriteOwner);
  }
}

std::vector<double> g_llenado, g_shapelib;
bool g_fallo = false;

// Both sides must leave the same records: the control and cover rows, n
// polygons, n rows in each sub-list file and n units, as plain shapelib
// reads them back.
bool Completos(benchmark::State* st) {
  const QByteArray cad = QFile::encodeName(E().cad);
  const struct {
    const char* archivo;
    int registros;
  } esperados[] = {{"/control.dbf", 1},       {"/car_mens.dbf", 1},       {"/Poligono.dbf", g_filas}, {"/sup_esca.dbf", g_filas},
                   {"/sup_entr.dbf", g_filas}, {"/sup_ramp.dbf", g_filas}, {"/UF.dbf", g_filas}};
  for (const auto& e : esperados) {
    DBFHandle h = DBFOpen((cad + e.archivo).constData(), "rb");
    const int n = h ? DBFGetRecordCount(h) : -1;
    if (h) DBFClose(h);
    if (n != e.registros) {
      const QByteArray m = QByteArray(e.archivo) + " holds " + QByteArray::number(n) + " records";
      if (st) st->SkipWithError(m.constData());
      else std::fprintf(stderr, "%s\n", m.constData());
      g_fallo = true;
      return false;
    }
  }
  return true;
}

// The bytes of every exchange file the filling writes, by file.
const char* const kEscritos[] = {"/control.dbf", "/car_mens.dbf", "/ladosCat.dbf", "/Poligono.dbf", "/sup_esca.dbf",
                                 "/sup_entr.dbf", "/sup_ramp.dbf", "/sup_comu.dbf", "/UF.dbf", "/UC.dbf", "/nota_ph.dbf"};
std::vector<QByteArray> Escritos() {
  std::vector<QByteArray> b;
  for (const char* t : kEscritos) {
    QFile f(E().cad + t);
    b.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing"));
  }
  return b;
}
// Where two sets of files differ: the file, and for a record the first field
// whose bytes differ, with both texts.
std::string Diferencia(const std::vector<QByteArray>& a, const std::vector<QByteArray>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    std::string m = std::string(kEscritos[i] + 1) + " differs";
    const QByteArray& x = a[i];
    if (x.size() < 32 || b[i].size() < 32) return m;
    const int cabecera = uchar(x[8]) | uchar(x[9]) << 8, largo = uchar(x[10]) | uchar(x[11]) << 8;
    if (x.left(4) != b[i].left(4) || x.mid(8, cabecera - 8) != b[i].mid(8, cabecera - 8)) return m + " in its header";
    for (int r = 0; cabecera + (r + 1) * largo <= std::min(x.size(), b[i].size()); ++r) {
      int pos = cabecera + r * largo + 1;
      for (int c = 32; c + 32 <= cabecera && uchar(x[c]) != 0x0d; c += 32) {
        const int ancho = uchar(x[c + 16]);
        const QByteArray va = x.mid(pos, ancho), vb = b[i].mid(pos, ancho);
        if (va != vb)
          m += std::string(": record ") + std::to_string(r) + " field " + x.mid(c, 11).constData() + " '" +
               va.trimmed().toStdString() + "' against '" + vb.trimmed().toStdString() + "'";
        pos += ancho;
      }
    }
    if (m.find(": record") != std::string::npos) return m;
    return m + " in its length (" + std::to_string(x.size()) + " against " + std::to_string(b[i].size()) + " bytes)";
  }
  return {};
}

double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The same work bare: the filling's reads as plain statements, each prepared
// once for the run (bench/Directo.h) and stepped to its end, and plain shapelib
// appending what they return to the same files in the same order: the control
// and cover rows, the cover's details, and for every sheet row its polygon and
// its three sub-lists, then the unit lists. Every SQLite and shapelib return
// code is checked; the first failure is kept and no ratio is printed.
class Directo {
 public:
  explicit Directo(bool porSentencia = true)
      : d_((E(), kvx::vgo_Base->Handle())), s_(kvx::vgo_BaseSistema->Handle()), porSentencia_(porSentencia) {}
  std::string Error() const {
    if (!d_.Error().empty()) return d_.Error();
    if (!s_.Error().empty()) return s_.Error();
    return error_;
  }
  bool Correr() {
    Escribir();  // every file closed, flushed and let go before the result
    return Error().empty();
  }

 private:
  void Escribir() {
    const QByteArray cad = QFile::encodeName(E().cad);
    const QVariant cuit = kvx::vgd_Cuit, tramite = double(kvx::vgl_IdTramite), parcela = double(kvx::vgl_OrdParcela);
    const QVariant partidoParcela = double(kvx::vgl_Partido);
    const std::vector<QVariant> t{cuit, tramite}, p{cuit, tramite, parcela};
    Archivo control(this, cad + "/control.dbf"), car(this, cad + "/car_mens.dbf"), lados(this, cad + "/ladosCat.dbf");
    // control and the cover row
    const QString esquema = " FROM TramitesDocumentacion WHERE Cuit=? AND Id_Tramite=? AND det_Tipo='Esquema'";
    const QVariant ruta = Uno(d_, "SELECT det_Path" + esquema, t), archivo = Uno(d_, "SELECT det_Archivo" + esquema, t);
    const QVariant partido = Uno(s_, "SELECT Partido FROM Partidos WHERE CodPartido=?", {partidoParcela});
    const QVariant otros = Uno(d_, "SELECT det_Otros FROM TramitesDetalle WHERE Cuit=? AND Id_Tramite=? ORDER BY Id_Ordinal", t);
    control.Agregar({{"path", ruta}, {"archivo", archivo}, {"marcaok", "_"}, {"estado", "_"}});
    // the cover: one row per titular owner of the current parcel, with its
    // address and the survey date, every column the append names
    sqlite3_stmt* st = d_(
        "SELECT t.det_Pda AS NROPART, 'Plano' AS TIPO, t.det_PlPdo AS PARTIDO, ? AS pdolet, t.det_PlOrd AS NUMERO, "
        "t.det_PlAno AS ANIO, '' AS TEXTO, t.Id_EstadoC AS ESTCONS, '' AS PL_OBRA, t.det_Circ AS CIRCUNS, "
        "t.det_Secc AS SECCION, t.det_ChaN AS CHACRAN, t.det_ChaL AS CHACRAL, t.det_QtaN AS QUINTAN, t.det_QtaL AS QUINTAL, "
        "t.det_FraN AS FRACCION, t.det_FraL AS FRACCIOL, t.det_MzaN AS MANZAN, t.det_MzaL AS MANZAL, t.det_ParN AS PARCELAN, "
        "t.det_ParL AS PARCELAL, t.det_Pdo AS PDO_PA, CAST(strftime('%d', m.men_Fecha) AS INTEGER) AS DIAMENS, "
        "CAST(strftime('%m', m.men_Fecha) AS INTEGER) AS MESMENS, CAST(strftime('%Y', m.men_Fecha) AS INTEGER) AS ANIOMENS, "
        "t.det_PlPdo AS PDONUM, t.det_PlOrd AS NROORDE, t.det_PlAno AS ANIO_PL, '' AS LINDEROS, '' AS TIPO_DO, 0 AS PDO_DO, "
        "0 AS NRO_DO, 0 AS ANIO_DO, 0 AS INSCRIPC, 0 AS FOLIO, 0 AS SERIE, 0 AS DEPART, 0 AS SUPERFI, 0 AS SUPERFI2, "
        "dom.dom_LocaU AS LOCALIDA, dom.dom_CalleU AS CALLE, dom.dom_NumeroU AS NRO_PA, tit.tit_Apell AS APELLIDO, "
        "tit.tit_Nomb || ? AS NOMBRE, 'x' AS SERVICIO, 0 AS TRAM_ID, 'x' AS A_CALLE, 0 AS DISTANCI, 0 AS ANCHO_CA, "
        "0 AS PARC_RO, 0 AS PARC_EN "
        "FROM TramitesDetalle t, FechaMensura m, Domicilios dom, Titulares tit WHERE t.Cuit=? AND t.Id_Tramite=? "
        "AND t.Id_Ordinal=? AND m.Cuit=t.Cuit AND m.Id_Tramite=t.Id_Tramite AND dom.Cuit=t.Cuit AND "
        "dom.Id_Tramite=t.Id_Tramite AND dom.Id_Ordinal=t.Id_Ordinal AND tit.Cuit=t.Cuit AND tit.Id_Tramite=t.Id_Tramite "
        "AND tit.Id_Ordinal=t.Id_Ordinal AND tit.tit_EsTitu='Si'");
    d_.LigarTodos(st, {partido, QString(otros.toBool() ? " y Otros" : ""), cuit, tramite, parcela});
    AgregarTodas(car, Filas(d_, st));
    // the cover's details, each read and written into every cover row
    if (kvx::vgl_IdSubtra == 1) car.Cambiar({{"PDONUM", partidoParcela}, {"ANIO_PL", double(QDate::currentDate().year())}});
    const QVariant obra = Uno(d_, "SELECT pla_Texto FROM PlanoObra WHERE Cuit=? AND Id_Tramite=?", t);
    const char* antecedentes = "SELECT ant_Pdo, ant_Orden, ant_Ano FROM PlanoAntecedentePH WHERE Cuit=? AND Id_Tramite=?";
    const auto antecedente = Filas(d_, antecedentes, t);
    if (!antecedente.empty())
      car.Cambiar({{"PL_OBRA", obra.isNull() ? QVariant(QString()) : obra}, {"TIPO", "Plano"}, {"PARTIDO", Numero(antecedente[0][0])},
                   {"NUMERO", Numero(antecedente[0][1])}, {"ANIO", antecedente[0][2]}});
    const auto inscripcion = Filas(d_, "SELECT ide_Descr, ide_NroDom, ide_AnioDom FROM InscripDominioPH WHERE Cuit=? AND Id_Tramite=?", t);
    if (!inscripcion.empty())
      car.Cambiar({{"TIPO_DO", inscripcion[0][0]}, {"PDO_DO", partidoParcela}, {"NRO_DO", Numero(inscripcion[0][1])},
                   {"ANIO_DO", inscripcion[0][2]}});
    const auto profesional = Filas(d_, "SELECT pro_Domicilio, pro_Nombre, pro_Profesion, pro_Matricula, pro_Cuit FROM "
                                       "DatosProfesional WHERE Cuit=? AND Id_Tramite=?", t);
    if (profesional.empty()) return Fallar("no professional");
    car.Cambiar({{"profesio", profesional[0][0]}, {"profesi2", profesional[0][1]}, {"profes", profesional[0][2]},
                 {"profes3", profesional[0][3]}, {"profes4", profesional[0][4]}});
    const auto antecedente2 = Filas(d_, antecedentes, t);
    if (!antecedente2.empty())
      car.Cambiar({{"pdo_an", Numero(antecedente2[0][0])}, {"nro_an", Numero(antecedente2[0][1])}, {"anio_an", antecedente2[0][2]}});
    const char* superficie = "SELECT sup_Metros FROM Superficie WHERE Cuit=? AND Id_Tramite=? AND Id_Ordinal=? AND sup_DomCat=?";
    std::vector<QVariant> c = p, dd = p;
    c.push_back(QString("C"));
    dd.push_back(QString("D"));
    car.Cambiar({{"superfi", Uno(d_, superficie, c).toDouble()}, {"superfi2", Uno(d_, superficie, dd).toDouble()}});
    const auto dominial = Filas(d_, "SELECT lad_Descr FROM LadosDominial WHERE Cuit=? AND Id_Tramite=? AND Id_Ordinal=? ORDER BY lad_Ordinal", p);
    if (dominial.empty()) return Fallar("no dominial sides");
    car.Cambiar({{"linderos", dominial[0][0]}});
    AgregarTodas(lados, Filas(d_, "SELECT r.rum_Descr AS rumbo, l.lad_Long AS longi, c.car_Descr AS lado, l.lad_Descr AS lindero, "
                                   "s.sup_TextoDis AS discrep FROM LadosParcela l, Rumbo r, TipoCaraParcela c, Superficie s "
                                   "WHERE l.Cuit=? AND l.Id_Tramite=? AND l.Id_Ordinal=? AND r.Id_Rumbo=l.Id_Rumbo "
                                   "AND c.Id_CaraParc=l.Id_CaraParc AND s.Cuit=l.Cuit AND s.Id_Tramite=l.Id_Tramite "
                                   "AND s.Id_Ordinal=l.Id_Ordinal AND s.sup_DomCat='C' ORDER BY l.lad_Ordinal", p));

    // The sheets, as the filling reads them: one read transaction of the user
    // database across the three sheets; each sheet stepped row by row and,
    // while it runs, each row's three sub-lists read and written.
    Archivo poligono(this, cad + "/Poligono.dbf"), uf(this, cad + "/UF.dbf"), uc(this, cad + "/UC.dbf"),
        nota(this, cad + "/nota_ph.dbf"), comu(this, cad + "/sup_comu.dbf");
    std::vector<std::unique_ptr<Archivo>> sub;
    for (const char* n : {"/sup_esca.dbf", "/sup_entr.dbf", "/sup_ramp.dbf"}) sub.push_back(std::make_unique<Archivo>(this, cad + n));
    d_.Exec("BEGIN");
    Hoja("UF", "SELECT pla_Planta, pla_Poligono, Id_Ordinal, pla_SupCub, pla_SupSem, pla_SupDes, pla_Balcon, pla_ep_Int, "
               "pla_es_Int, pla_ra_Int, pla_NroUF, pla_SuperP, pla_TotPol, pla_TotUF FROM PlanillaUF WHERE Cuit=? AND "
               "Id_Tramite=? ORDER BY pla_NroUF, pla_Planta, pla_Poligono", t, poligono, sub);
    Hoja("UC", "SELECT pla_Planta, pla_Poligono, Id_Ordinal, pla_SupCub, pla_SupSem, pla_SupDes, pla_Balcon, pla_ep_Int, "
               "pla_es_Int, pla_ra_Int, pla_NroUC, pla_SuperP, pla_TotPol, pla_TotUC FROM PlanillaUC WHERE Cuit=? AND "
               "Id_Tramite=? ORDER BY pla_NroUC, pla_Planta, pla_Poligono", t, poligono, sub);
    Hoja("SC", "SELECT pla_Planta, Id_Ordinal, pla_SupCub, pla_SupSem, pla_SupDes, pla_Balcon, pla_ep_Int, pla_es_Int, "
               "pla_ra_Int, pla_TotLib, pla_TotMT FROM PlanillaSC WHERE Cuit=? AND Id_Tramite=? ORDER BY pla_Planta", t, comu, sub);
    d_.Exec("COMMIT");
    AgregarTodas(uf, Filas(d_, "SELECT DISTINCT p.pla_NroUF AS Numero, d.des_Descr AS Destino, p.Id_Estado AS est_Constr "
                                   "FROM PlanillaUF p, DestinosUF d WHERE p.Cuit=? AND p.Id_Tramite=? AND "
                                   "d.Id_Destino=p.Id_DestinoUF ORDER BY p.pla_NroUF", t));
    AgregarTodas(uc, Filas(d_, "SELECT DISTINCT p.pla_NroUC AS Numero, d.des_Descr AS Destino, p.Id_Estado AS est_Constr "
                                   "FROM PlanillaUC p, DestinosUF d WHERE p.Cuit=? AND p.Id_Tramite=? AND "
                                   "d.Id_Destino=p.Id_DestinoUC ORDER BY p.pla_NroUC", t));
    AgregarTodas(nota, Filas(d_, "SELECT t.tip_Descr AS tipo, n.Id_Ordinal AS numero, n.not_Texto AS Descrip, "
                                   "CASE WHEN n.not_Consta<>0 THEN 'S' ELSE 'N' END AS reglamen FROM NotasPH n, TipoNotasPH t "
                                   "WHERE n.Cuit=? AND n.Id_Tramite=? AND t.Id_Tipo=n.Id_Nota", t));
  }

  // A statement's rows, each value read once, and its columns' names.
  struct Filas_ {
    std::vector<QByteArray> nombres;
    std::vector<std::vector<QVariant>> filas;
    bool empty() const { return filas.empty(); }
    const std::vector<QVariant>& operator[](size_t i) const { return filas[i]; }
  };
  using Fila = std::vector<std::pair<QByteArray, QVariant>>;

  // One dBase file opened for the run, written as a safe program commits
  // what the filling commits, one commit for each of the filling's
  // transactions (Empezar .. Terminar): under the file's lock (the fcntl lock
  // over the whole file that the link takes), taken at the file's first write
  // and held to the end of the run as the filling holds it, the header
  // counted and flushed at each commit (`porSentencia`; a plain writer that
  // commits each file once, at its close, leaves it out); a change to records
  // already in the file made on a copy, synced to disk and renamed over it,
  // and the new file locked.
  class Archivo {
   public:
    Archivo(Directo* d, const QByteArray& ruta) : d_(d), ruta_(ruta), h_(DBFOpen(ruta.constData(), "rb+")) {
      if (!h_) d_->Fallar("DBFOpen " + ruta_);
    }
    ~Archivo() {
      if (h_) DBFClose(h_);
      Soltar();
    }
    void Empezar() {
      if (cerrojo_ >= 0) return;
      cerrojo_ = ::open(ruta_.constData(), O_RDWR | O_CLOEXEC);
      struct flock fl{};
      fl.l_type = F_WRLCK;
      fl.l_whence = SEEK_SET;
      if (cerrojo_ < 0 || ::fcntl(cerrojo_, F_OFD_SETLKW, &fl) != 0) d_->Fallar("lock " + ruta_);
    }
    void Terminar() {
      if (h_ && d_->porSentencia_) DBFUpdateHeader(h_);  // writes the record in memory and the header, and flushes
    }
    void Soltar() {
      if (cerrojo_ >= 0 && ::close(cerrojo_) != 0) d_->Fallar("close " + ruta_);
      cerrojo_ = -1;
    }
    int Siguiente() { return h_ ? DBFGetRecordCount(h_) : 0; }
    void Texto(int r, int c, const QString& v) {
      if (h_ && !DBFWriteStringAttribute(h_, r, c, v.toLatin1().constData())) d_->Fallar("DBFWriteStringAttribute " + ruta_);
    }
    void Numero(int r, int c, double v) {
      if (h_ && !DBFWriteDoubleAttribute(h_, r, c, v)) d_->Fallar("DBFWriteDoubleAttribute " + ruta_);
    }
    void Entero(int r, int c, int v) {
      if (h_ && !DBFWriteIntegerAttribute(h_, r, c, v)) d_->Fallar("DBFWriteIntegerAttribute " + ruta_);
    }
    // A row's named values into its fields (by the field's kind), appended
    // (one commit) or written over every record (one commit through a copy).
    void Agregar(const Fila& f) {
      Empezar();
      Escribir(Siguiente(), f);
      Terminar();
    }
    void Cambiar(const Fila& f) {
      Empezar();
      if (!h_) return Terminar();
      DBFClose(h_);
      const QByteArray copia = ruta_ + ".copia.dbf";
      QFile::remove(QFile::decodeName(copia));
      if (!QFile::copy(QFile::decodeName(ruta_), QFile::decodeName(copia))) d_->Fallar("copy " + ruta_);
      h_ = DBFOpen(copia.constData(), "rb+");
      if (!h_) d_->Fallar("DBFOpen " + copia);
      for (int r = 0, n = Siguiente(); r < n; ++r) Escribir(r, f);
      if (h_) DBFClose(h_);
      const int fd = ::open(copia.constData(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) d_->Fallar("fsync " + copia);
      if (std::rename(copia.constData(), ruta_.constData()) != 0) d_->Fallar("rename " + copia);
      Soltar();  // the lock was the replaced file's
      Empezar();
      h_ = DBFOpen(ruta_.constData(), "rb+");
      if (!h_) d_->Fallar("DBFOpen " + ruta_);
      Terminar();
    }

    void Escribir(int r, const Fila& f) {
      for (const auto& [nombre, valor] : f) {
        const int c = h_ ? DBFGetFieldIndex(h_, nombre.constData()) : -1;
        if (c < 0) {
          d_->Fallar("no field " + nombre + " in " + ruta_);
          continue;
        }
        if (valor.isNull()) {
          if (!DBFWriteNULLAttribute(h_, r, c)) d_->Fallar("DBFWriteNULLAttribute " + ruta_);
        } else if (DBFGetFieldInfo(h_, c, nullptr, nullptr, nullptr) == FTString) {
          const QString s = valor.typeId() == QMetaType::Double ? QString::number(valor.toDouble()) : valor.toString();
          DBFWriteStringAttribute(h_, r, c, s.toLatin1().constData());  // false only when it had to cut the text
        } else {
          Numero(r, c, valor.toDouble());
        }
      }
    }
    Directo* d_;
    QByteArray ruta_;
    DBFHandle h_;
    int cerrojo_ = -1;
  };

  void Fallar(const QByteArray& m) {
    if (error_.empty()) error_ = "shapelib: " + m.toStdString();
  }
  // A stored text written as a number (its digits).
  static QVariant Numero(const QVariant& v) { return v.isNull() ? v : QVariant(v.toString().trimmed().toDouble()); }
  // One sheet stepped row by row: the row's polygon (units) or common-surface
  // row, then while the sheet's statement is still open its three sub-lists,
  // each read with its own statement and appended in its order.
  void Hoja(const char* tipo, const char* sql, const std::vector<QVariant>& t, Archivo& destino,
            std::vector<std::unique_ptr<Archivo>>& sub) {
    const bool comun = std::strcmp(tipo, "SC") == 0, funcional = std::strcmp(tipo, "UF") == 0;
    const QString orden = comun ? "pla_Planta" : "pla_Planta, pla_Poligono";
    static const char* const origen[] = {"PlanillaSpEs", "PlanillaSpEn", "PlanillaSpRa"};
    std::string lecturas[3];
    for (int k = 0; k < 3; ++k)
      lecturas[k] = QString("SELECT pla_Planta, pla_Poligono, pla_Metros FROM %1 WHERE Cuit=? AND Id_Tramite=? AND "
                            "Id_Planilla=? AND Id_Ordinal=? ORDER BY %2").arg(origen[k], orden).toStdString();
    sqlite3_stmt* h = d_(sql);
    if (!h) return;
    d_.LigarTodos(h, t);
    int rc;
    while ((rc = sqlite3_step(h)) == SQLITE_ROW) {
      const QString planta = Texto(h, 0);
      destino.Empezar();  // the row's own commit
      const int r = destino.Siguiente();
      int polig = 0;
      if (comun) {
        destino.Texto(r, 0, planta);
        for (int c = 0; c < 9; ++c) destino.Numero(r, 1 + c, sqlite3_column_double(h, 2 + c));
      } else {
        destino.Texto(r, 0, planta);
        destino.Texto(r, 1, Texto(h, 1));
        for (int c = 0; c < 7; ++c) destino.Numero(r, 2 + c, sqlite3_column_double(h, 3 + c));
        destino.Texto(r, 9, tipo);
        destino.Texto(r, 10, funcional ? QString::number(Texto(h, 10).trimmed().toLongLong()) : Texto(h, 10));
        for (int c = 0; c < 3; ++c) destino.Numero(r, 11 + c, sqlite3_column_double(h, 11 + c));
        polig = int(Texto(h, 1).trimmed().toLongLong());
      }
      destino.Terminar();
      const long long ordinal = sqlite3_column_int64(h, comun ? 1 : 2);
      for (int k = 0; k < 3; ++k) {
        sqlite3_stmt* l = d_(lecturas[k]);
        d_.LigarTodos(l, {t[0], t[1], QString(tipo)});
        d_.Ligar(l, 4, ordinal);
        Archivo& a = *sub[size_t(k)];
        int rl = SQLITE_DONE;
        bool escrita = false;  // a sub-list's rows share one commit; an empty one writes nothing
        while (l && (rl = sqlite3_step(l)) == SQLITE_ROW) {
          if (!escrita) a.Empezar();
          escrita = true;
          const int s = a.Siguiente();
          a.Texto(s, 0, planta);
          a.Entero(s, 1, polig);
          a.Texto(s, 2, Texto(l, 0));
          a.Entero(s, 3, int(Texto(l, 1).trimmed().toLongLong()));
          a.Numero(s, 4, sqlite3_column_double(l, 2));
          a.Texto(s, 5, tipo);
        }
        if (escrita) a.Terminar();
        if (l) d_.Bien(rl, lecturas[k].c_str(), SQLITE_DONE);
      }
    }
    d_.Bien(rc, sql, SQLITE_DONE);
  }
  // Every row of a bound statement.
  static Filas_ Filas(kvx::bench::Directo& d, sqlite3_stmt* st) {
    Filas_ t;
    if (!st) return t;
    for (int c = 0; c < sqlite3_column_count(st); ++c) t.nombres.emplace_back(sqlite3_column_name(st, c));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::vector<QVariant> f(t.nombres.size());
      for (size_t c = 0; c < f.size(); ++c) f[c] = Valor(st, int(c));
      t.filas.push_back(std::move(f));
    }
    d.Bien(rc, sqlite3_sql(st), SQLITE_DONE);
    return t;
  }
  static Filas_ Filas(kvx::bench::Directo& d, const QString& sql, const std::vector<QVariant>& p) {
    sqlite3_stmt* st = d(sql.toStdString());
    d.LigarTodos(st, p);
    return Filas(d, st);
  }
  static QVariant Valor(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
      case SQLITE_NULL: return {};
      case SQLITE_INTEGER:
      case SQLITE_FLOAT: return sqlite3_column_double(st, c);
      default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    }
  }
  static QString Texto(sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
  }
  static QVariant Uno(kvx::bench::Directo& d, const QString& sql, const std::vector<QVariant>& p) {
    const auto f = Filas(d, sql, p);
    return f.empty() || f[0].empty() ? QVariant() : f[0][0];
  }
  // Each row of a statement appended, by its columns' names.
  static void AgregarTodas(Archivo& a, const Filas_& t) {
    a.Empezar();
    for (const auto& f : t.filas) {
      Fila n;
      for (size_t c = 0; c < f.size(); ++c) n.emplace_back(t.nombres[c], f[c]);
      a.Escribir(a.Siguiente(), n);
    }
    a.Terminar();
  }

  kvx::bench::Directo d_, s_;
  bool porSentencia_;
  std::string error_;
};

// The earlier baseline, kept to compare with the earlier figures: plain
// shapelib appending the polygons and sub-list rows alone, without the reads,
// the cover and the unit lists; false when any call failed.
bool SoloShapelib() {
  const QByteArray cad = QFile::encodeName(E().cad);
  bool ok = true;
  DBFHandle p = DBFOpen((cad + "/Poligono.dbf").constData(), "rb+");
  ok = p != nullptr;
  for (int i = 0; ok && i < g_filas; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    ok = ok && DBFWriteStringAttribute(p, i, 0, QString("%1").arg((i + 1) % 20, 2, 10, QChar('0')).toLatin1().constData());
    ok = ok && DBFWriteStringAttribute(p, i, 1, n.constData());
    const double v[] = {45.5, 3.25, 0, 2.5, 0, 0, 0};
    for (int c = 0; c < 7; ++c) ok = ok && DBFWriteDoubleAttribute(p, i, 2 + c, v[c]);
    ok = ok && DBFWriteStringAttribute(p, i, 9, "UF");
    ok = ok && DBFWriteStringAttribute(p, i, 10, n.constData());
    ok = ok && DBFWriteDoubleAttribute(p, i, 11, 0);
    ok = ok && DBFWriteDoubleAttribute(p, i, 12, 51.25);
    ok = ok && DBFWriteDoubleAttribute(p, i, 13, 51.25);
  }
  if (p) DBFClose(p);
  for (const char* t : {"/sup_esca.dbf", "/sup_entr.dbf", "/sup_ramp.dbf"}) {
    DBFHandle h = ok ? DBFOpen((cad + t).constData(), "rb+") : nullptr;
    ok = h != nullptr;
    for (int i = 0; ok && i < g_filas; ++i) {
      ok = ok && DBFWriteStringAttribute(h, i, 0, "01");
      ok = ok && DBFWriteIntegerAttribute(h, i, 1, i + 1);
      ok = ok && DBFWriteStringAttribute(h, i, 2, "01");
      ok = ok && DBFWriteIntegerAttribute(h, i, 3, i + 1001);
      ok = ok && DBFWriteDoubleAttribute(h, i, 4, 4.75);
      ok = ok && DBFWriteStringAttribute(h, i, 5, "UF");
    }
    if (h) DBFClose(h);
  }
  return ok;
}

void BM_LlenarTablasCad(benchmark::State& st) {
  E();
  for (auto _ : st) {
    st.PauseTiming();
    Reponer();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (!kvx::sections::drawing::LlenarTablasCad()) {
      st.SkipWithError("the filling reported a failure");
      g_fallo = true;
      return;
    }
    g_llenado.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    st.PauseTiming();
    if (!Completos(&st)) return;
    st.ResumeTiming();
  }
}

void BM_ShapelibDirecto(benchmark::State& st) {
  E();
  Directo d;
  for (auto _ : st) {
    st.PauseTiming();
    Reponer();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (!d.Correr()) {
      st.SkipWithError(d.Error().c_str());
      g_fallo = true;
      return;
    }
    g_shapelib.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    st.PauseTiming();
    if (!Completos(&st)) return;
    st.ResumeTiming();
  }
}

BENCHMARK(BM_ShapelibDirecto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LlenarTablasCad)->Unit(benchmark::kMillisecond);

// Both sides in turns, from the same empty files, so that a change of the
// machine's load falls on both: each side's median and 95th percentile of wall
// and processor time. After every turn both sides' files must hold the same
// records and every exchange file the same bytes. False when a side failed.
struct Medida {
  kvx::bench::Reparto pared, cpu, paredDirecto, cpuDirecto, paredAntes, paredLlano, cpuLlano;
};
bool EnTurnos(int veces, Medida& m) {
  if (veces > 1) veces = kvx::bench::Turnos(veces);
  std::vector<double> pa, ca, pb, cb, pc, pd, cd;
  Directo d, llano(false);
  std::string error;
  std::vector<QByteArray> llenado;
  // the earlier baseline (no cpu series) writes the polygons and sub-lists alone
  const auto medir = [&](const std::function<bool()>& f, std::vector<double>& pared, std::vector<double>* cpu) {
    Reponer();
    bool ok = false;
    const kvx::bench::Tiempos t = kvx::bench::Medir([&] { ok = f(); });
    pared.push_back(t.pared);
    if (cpu) cpu->push_back(t.cpu);
    return ok && (!cpu || Completos(nullptr));
  };
  for (int i = 0; i < veces && error.empty(); ++i) {
    if (!medir(kvx::sections::drawing::LlenarTablasCad, pa, &ca)) error = "the filling failed";
    llenado = Escritos();
    if (error.empty() && !medir([&] { return d.Correr(); }, pb, &cb)) error = d.Error().empty() ? "the bare side's files" : d.Error();
    if (error.empty()) {
      const std::string diferencia = Diferencia(llenado, Escritos());
      if (!diferencia.empty()) error = "the bare side wrote other bytes than the filling: " + diferencia;
    }
    if (error.empty() && !medir([&] { return llano.Correr(); }, pd, &cd))
      error = llano.Error().empty() ? "the plain writer's files" : llano.Error();
    if (error.empty()) {
      const std::string diferencia = Diferencia(llenado, Escritos());
      if (!diferencia.empty()) error = "the plain writer wrote other bytes than the filling: " + diferencia;
    }
    if (error.empty() && !medir(SoloShapelib, pc, nullptr)) error = "a shapelib call of the earlier baseline failed";
  }
  if (!error.empty()) {
    g_fallo = true;
    std::printf("in turns, %d rows: baseline FAILED: %s\n", g_filas, error.c_str());
    return false;
  }
  using kvx::bench::Repartir;
  m = {Repartir(pa), Repartir(ca), Repartir(pb), Repartir(cb), Repartir(pc), Repartir(pd), Repartir(cd)};
  std::printf("in turns, %d rows: wall %.2f ms (p95 %.2f) / bare %.2f ms (p95 %.2f) = %.2fx (p95 %.2fx); cpu %.2f ms "
              "(p95 %.2f) / bare %.2f ms (p95 %.2f) = %.2fx (p95 %.2fx); %d turns, every exchange file byte-identical, "
              "baseline ok\n",
              g_filas, m.pared.mediana / 1e6, m.pared.p95 / 1e6, m.paredDirecto.mediana / 1e6, m.paredDirecto.p95 / 1e6,
              m.pared.mediana / m.paredDirecto.mediana, m.pared.p95 / m.paredDirecto.p95, m.cpu.mediana / 1e6, m.cpu.p95 / 1e6,
              m.cpuDirecto.mediana / 1e6, m.cpuDirecto.p95 / 1e6, m.cpu.mediana / m.cpuDirecto.mediana,
              m.cpu.p95 / m.cpuDirecto.p95, veces);
  std::printf("  against a plain writer that commits each file once, at its close (the same reads, lock and bytes; "
              "not the filling's commit per statement): wall %.2f ms = %.2fx, cpu %.2f ms = %.2fx\n",
              m.paredLlano.mediana / 1e6, m.pared.mediana / m.paredLlano.mediana, m.cpuLlano.mediana / 1e6,
              m.cpu.mediana / m.cpuLlano.mediana);
  std::printf("  against the earlier baseline (shapelib appends alone, no lock or flush): wall %.2f ms / %.2f ms = %.2fx\n",
              m.pared.mediana / 1e6, m.paredAntes.mediana / 1e6, m.pared.mediana / m.paredAntes.mediana);
  return true;
}

// Every size in turns, and how each side grows from one size to the next.
void PorTamano(int veces) {
  Medida m[std::size(kTamanos)];
  bool ok = true;
  for (size_t i = 0; ok && i < std::size(kTamanos); ++i) {
    Tamano(int(i));
    ok = EnTurnos(veces, m[i]);
  }
  Tamano(1);
  if (!ok) return;
  for (size_t i = 1; i < std::size(kTamanos); ++i)
    std::printf("growth %d -> %d rows (x%d): filling wall x%.2f, cpu x%.2f; bare wall x%.2f, cpu x%.2f\n",
                kTamanos[i - 1], kTamanos[i], kTamanos[i] / kTamanos[i - 1], m[i].pared.mediana / m[i - 1].pared.mediana,
                m[i].cpu.mediana / m[i - 1].cpu.mediana, m[i].paredDirecto.mediana / m[i - 1].paredDirecto.mediana,
                m[i].cpuDirecto.mediana / m[i - 1].cpuDirecto.mediana);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // As the program's start-up does: the toolkit set the C library's locale
  // from the environment, and the bare side is shapelib's own writing, whose
  // "%f" follows it (a comma under es_AR); the layer writes the point anyway.
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double a = Mediana(g_llenado), b = Mediana(g_shapelib);
  std::printf("\n%-52s %10s %10s %7s\n", "work", "median ms", "bare", "ratio");
  std::printf("%-52s %10.2f %10.2f %7.2f\n", "500 sheet rows + 1,500 sub-list rows exported", a * 1e3, b * 1e3,
              b > 0 ? a / b : 0);
  std::printf("%s\n", g_fallo ? "a run failed: the figures above are no measure" : "every run of both sides succeeded");
  // KVX_BENCH_COMPROBAR: one turn of each side, only to compare their files
  // (the test of the exchange files); no benchmark table is needed with it.
  if (!g_fallo) PorTamano(qEnvironmentVariableIsSet("KVX_BENCH_COMPROBAR") ? 1 : 30);
  std::fflush(stdout);
  benchmark::Shutdown();
  kvx::vgo_Base.reset();
  kvx::vgo_BaseSistema.reset();
  return g_fallo ? 1 : 0;
}
