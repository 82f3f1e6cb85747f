// A 10,000-line block-survey file through the whole import (three
// verification passes, the staging in Importacion and the copy into
// AuditoriaDetalle), in turns with the same statements bare: the staging
// emptied, the 10,000 rows staged through one prepared statement in one
// transaction, the duplicate check and the staged count, the copy in its own
// transaction and the staging emptied again. Also in turns with the earlier
// baseline, a bare insert of the final rows only. KVX_BENCH_FASES=1 first
// prints the moment each status text of one import shows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Directo.h"
#include "audit/frmImporta.h"
#include "common/Contexto.h"
#include "platform/forms/ServicioDialogos.h"
#include "schema/Esquema.h"

namespace {

using namespace kvx;
constexpr int kLineas = 10000;
constexpr int kTurnos = 11;
constexpr long kEncuesta = 37;

struct Campo {
  const char* concepto;
  const char* tipo;
  int largo;
  int lista;  // 0: none
};
const Campo kFormato[18] = {
    {"Partido", "Numerico(Entero Largo)", 3, 0}, {"Partida", "Numerico(Entero Largo)", 6, 0},
    {"Circ", "Numerico(Entero Largo)", 2, 0},   {"Sección", "Texto", 2, 0},
    {"ChaN", "Número", 3, 0},                    {"ChaL", "Texto", 3, 0},
    {"QtaN", "Número", 3, 0},                    {"QtaL", "Texto", 4, 0},
    {"FraN", "Número", 3, 0},                    {"FraL", "Texto", 4, 0},
    {"MzaN", "Número", 3, 0},                    {"MzaL", "Texto", 4, 0},
    {"ParN", "Número", 3, 0},                    {"ParL", "Texto", 4, 0},
    {"Sup", "Numerico(Doble)", 10, 0},           {"Carac", "Numerico(Entero)", 1, 1},
    {"Baldio", "Texto", 1, 2},                   {"Dom", "Texto", 1, 3},
};

QString Linea(int i) {
  // Partido, partida, circ., sección, chacra, quinta, fracción, manzana,
  // parcela, surface, characteristic, the two marks: 60 characters.
  return "045" + QString("%1").arg(i, 6, 10, QChar('0')) + "01" + "A " + "000" + "   " + "000" + "    " + "000" +
         "    " + "012" + "B   " + QString("%1").arg(i % 1000, 3, 10, QChar('0')) + "a   " + "0000250,50" + "5" + "B" +
         "I";
}

// KVX_BENCH_CLAVE_CON_DISPARADORES: AuditoriaDetalle as files of earlier
// builds hold it, its key's Null rule in two triggers in place of the table's
// constraint: the table is made again without the constraint, and the layer's
// opening for writing gives it the triggers, as it does to such a file.
void ComoArchivoAnterior(const QString& archivo) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(archivo.toUtf8().constData(), &db) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  QString crear;
  QStringList indices;
  ok = ok && sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE tbl_name = 'AuditoriaDetalle' AND sql IS NOT NULL",
                                -1, &st, nullptr) == SQLITE_OK;
  while (ok && sqlite3_step(st) == SQLITE_ROW) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "table") == 0 ? crear : indices.emplaceBack()) = sql;
  }
  sqlite3_finalize(st);
  const qsizetype k = crear.indexOf(QStringLiteral(", CONSTRAINT \"kvx_nk_"));
  if (!ok || k < 0) {
    std::fprintf(stderr, "baseline FAILED: no key constraint in AuditoriaDetalle to take out\n");
    std::exit(1);
  }
  crear = crear.left(k) + ")";
  QString todo = QStringLiteral("BEGIN; DROP TABLE AuditoriaDetalle; ") + crear + "; ";
  for (const QString& i : indices) todo += i + "; ";
  todo += QStringLiteral("COMMIT;");
  if (sqlite3_exec(db, todo.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "baseline FAILED: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  sqlite3_close(db);
}

struct Entorno {
  QTemporaryDir dir;
  QString archivo;
  Entorno() {
    EstablecerCarpetaPrograma(dir.path());
    vgl_NroAuditoria = kEncuesta;
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    if (qEnvironmentVariableIsSet("KVX_BENCH_CLAVE_CON_DISPARADORES")) ComoArchivoAnterior(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    {
      auto rs = vgo_Base->AbrirRecordset("Select Count(*) From sqlite_master Where type = 'trigger' And tbl_name = 'AuditoriaDetalle'",
                                         db::dbOpenSnapshot);
      std::printf("AuditoriaDetalle's key Null rule: %s\n", rs->Value(0).toInt() == 2 ? "two triggers (an earlier file)"
                                                          : rs->Value(0).toInt() == 0 ? "the table's constraint" : "?");
    }
    vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
    vgo_BaseSistema->Abrir(dir.filePath("Sistema.mdb"), {}, false, true);
    db::CBaseDatos& c = *vgo_BaseSistema;
    c.Ejecutar("CREATE TABLE importacion (orden Long, rubro text(50), subrubro text(50), conCepto text(50), "
               "tipo text(30), longitud Long, desde Long, hasta Long, esindice Long, noSeImporta bit, valorMi Double, "
               "valorMa Double)");
    c.Ejecutar("CREATE TABLE Tindices (IDTabPar Long, valorposible text(20), descripcion text(60))");
    int desde = 1;
    for (int o = 0; o < 18; ++o) {
      const Campo& f = kFormato[o];
      c.Ejecutar("INSERT INTO importacion VALUES (?, 'R', 'S', ?, ?, ?, ?, ?, ?, False, Null, Null)",
                 {o + 1, QString::fromUtf8(f.concepto), QString::fromUtf8(f.tipo), f.largo, desde,
                  desde + f.largo - 1, f.lista ? QVariant(f.lista) : QVariant()});
      desde += f.largo;
    }
    for (int d = 0; d <= 9; ++d) c.Ejecutar("INSERT INTO Tindices VALUES (1, ?, 'c')", {QString::number(d)});
    c.Ejecutar("INSERT INTO Tindices VALUES (2, 'B', 'b')");
    c.Ejecutar("INSERT INTO Tindices VALUES (3, 'I', 'i')");
    archivo = dir.filePath("M37_bench.txt");
    QFile f(archivo);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= kLineas; ++i) {
      if (Linea(i).size() != 60) std::abort();
      f.write((Linea(i) + "\r\n").toLatin1());
    }
  }
};

// Every import, of either side, goes to a taxpayer of its own: nothing is
// deleted between turns, and the rows of each can be compared afterwards.
double g_cuit = 20123456786.0;

// One value from a one-row statement, or an error kept in `d`.
long long Uno(bench::Directo& d, const char* sql) {
  sqlite3_stmt* s = d(sql);
  if (!d.Fila(s)) return -1;
  const long long v = sqlite3_column_int64(s, 0);
  d.Bien(sqlite3_step(s), sql, SQLITE_DONE);
  return v;
}

// The rows a line stages and the import adds, by the line's number, as the
// file above gives them.
void LigarLinea(bench::Directo& d, sqlite3_stmt* s, int i) {
  static const char* const kTextos[] = {"A", "", "", "", "B", "a", "S", "S"};
  d.Ligar(s, 1, g_cuit);
  d.Ligar(s, 2, int(kEncuesta));
  d.Ligar(s, 3, 45);
  d.Ligar(s, 4, i);
  d.Ligar(s, 5, 1);
  d.Ligar(s, 6, kTextos[0]);
  for (int k = 0; k < 4; ++k) {  // chacra, quinta, fracción, manzana: number and letter
    d.Ligar(s, 7 + 2 * k, k == 3 ? 12 : 0);
    d.Ligar(s, 8 + 2 * k, kTextos[1 + k]);
  }
  d.Ligar(s, 15, i % 1000);
  d.Ligar(s, 16, kTextos[5]);
  d.Ligar(s, 17, 250.5);
  d.Ligar(s, 18, 5);
  d.Ligar(s, 19, kTextos[6]);
  d.Ligar(s, 20, kTextos[7]);
}

constexpr const char* kStaging =
    "INSERT INTO Importacion (Cuit, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_ChaN, det_ChaL, det_QtaN, "
    "det_QtaL, det_FraN, det_FraL, det_MzaN, det_MzaL, det_ParN, det_ParL, det_Sup, det_Carac, det_Baldio, "
    "det_SinDom) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The import's statements, bare.
void Bare(bench::Directo& d) {
  g_cuit += 1;
  d.Exec("DELETE FROM Importacion");
  d.Exec("BEGIN");
  sqlite3_stmt* s = d(kStaging);
  for (int i = 1; s && i <= kLineas; ++i) {
    LigarLinea(d, s, i);
    if (!d.Bien(sqlite3_step(s), kStaging, SQLITE_DONE) || !d.Bien(sqlite3_reset(s), kStaging)) break;
  }
  d.Exec("COMMIT");
  if (Uno(d, "SELECT count(*) FROM (SELECT DISTINCT det_nro, det_pdo, det_pda FROM Importacion)") != kLineas ||
      Uno(d, "SELECT count(*) FROM Importacion") != kLineas)
    d.Bien(SQLITE_ERROR, "the bare staging did not hold every line");
  d.Exec("BEGIN");
  const char* copia =
      "INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_ChaN, det_ChaL, "
      "det_QtaN, det_QtaL, det_FraN, det_FraL, det_MzaN, det_MzaL, det_ParN, det_ParL, det_SupTerr, det_Carac, "
      "det_RelBaldio, det_RelDom, det_EsBaldio, det_Inconsis, det_SupRel, det_Data, det_EnConstr, Id_Destino, Id_NDD, "
      "det_EstCons, det_Abandon, det_CodPos, det_CPA, det_Local, det_Calle, det_Numero, det_Complem, det_FRelev, "
      "FechaImportacion) SELECT ?, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_ChaN, det_ChaL, det_QtaN, "
      "det_QtaL, det_FraN, det_FraL, det_MzaN, det_MzaL, det_ParN, det_ParL, det_Sup, det_Carac, det_Baldio, "
      "det_SinDom, 0, 0, 0, NULL, 0, 0, 0, 0, 0, 0, '', '', '', 0, '', NULL, ? FROM Importacion";
  sqlite3_stmt* c = d(copia);
  d.Ligar(c, 1, g_cuit);
  d.Ligar(c, 2, "2026-01-01 10:00:00");
  if (c && d.Bien(sqlite3_step(c), copia, SQLITE_DONE) && sqlite3_changes(d.db()) != kLineas)
    d.Bien(SQLITE_ERROR, "the bare copy did not add every line");
  d.Exec("COMMIT");
  d.Exec("DELETE FROM Importacion");
}

// The earlier baseline: the final rows only, bound into AuditoriaDetalle.
void BareFinal(bench::Directo& d) {
  g_cuit += 1;
  d.Exec("BEGIN");
  const char* sql =
      "INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_MzaN, det_MzaL, "
      "det_ParN, det_ParL, det_SupTerr, det_Carac, det_RelBaldio, det_RelDom, det_SupRel, FechaImportacion) VALUES "
      "(?, 37, 45, ?, 1, 'A', 12, 'B', ?, 'a', 250.5, 5, 'S', 'S', 0, '2026-01-01 10:00:00')";
  sqlite3_stmt* s = d(sql);
  for (int i = 1; s && i <= kLineas; ++i) {
    d.Ligar(s, 1, g_cuit);
    d.Ligar(s, 2, i);
    d.Ligar(s, 3, i % 1000);
    if (!d.Bien(sqlite3_step(s), sql, SQLITE_DONE) || !d.Bien(sqlite3_reset(s), sql)) break;
  }
  d.Exec("COMMIT");
}

// The rows of one taxpayer, every column but the stamp.
const char* kFilas =
    "SELECT det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_ChaN, det_ChaL, det_QtaN, det_QtaL, det_FraN, "
    "det_FraL, det_MzaN, det_MzaL, det_ParN, det_ParL, det_SupTerr, det_Carac, det_RelBaldio, det_RelDom, "
    "det_EsBaldio, det_Inconsis, det_SupRel, det_Data, det_EnConstr, Id_Destino, Id_NDD, det_EstCons, det_Abandon, "
    "det_CodPos, det_CPA, det_CodLoc, det_Local, det_Calle, det_Numero, det_Complem, det_FRelev, det_Cargado "
    "FROM AuditoriaDetalle WHERE Cuit = ";

// Every import of these taxpayers added each line once.
std::string Contar(bench::Directo& d, const std::vector<double>& cuits) {
  if (cuits.empty()) return "no turn ran";
  for (double c : cuits)
    if (Uno(d, ("SELECT count(*) FROM AuditoriaDetalle WHERE Cuit = " + std::to_string(qlonglong(c))).c_str()) != kLineas)
      return "an import did not add every line";
  return d.Error();
}

// The rows of two taxpayers are the same, column by column.
std::string Iguales(bench::Directo& d, double una, double otra) {
  const std::string a = std::to_string(qlonglong(una)), b = std::to_string(qlonglong(otra));
  const std::string x = std::string("SELECT count(*) FROM (") + kFilas + a + " EXCEPT " + kFilas + b + ")";
  const std::string y = std::string("SELECT count(*) FROM (") + kFilas + b + " EXCEPT " + kFilas + a + ")";
  if (Uno(d, x.c_str()) != 0 || Uno(d, y.c_str()) != 0) return "the bare rows differ from the import's";
  return d.Error();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Entorno entorno;
  forms::GuionDialogos guion;
  auto& w = forms::Instancia<audit::frmImporta>();
  w.Show(forms::vbModeless);
  std::vector<double> ventana, bare;
  auto importar = [&] {
    g_cuit += 1;
    vgd_Cuit = g_cuit;
    ventana.push_back(g_cuit);
    guion.Archivo(entorno.archivo).Responder(forms::vbOK);
    w.cmdImportar_Click();
    w.cmdSalir_Click();  // back to the choice of a file
    forms::ServicioDialogos::Limpiar();
  };
  if (qEnvironmentVariableIsSet("KVX_BENCH_FASES")) {
    // Where the time goes: the moment each status text first shows.
    QElapsedTimer reloj;
    QString ultimo;
    audit::frmImporta::AlCeder([&](audit::frmImporta& v) {
      const QString t = v.Ctl<QLabel>("lblEstado")->text();
      if (t != ultimo) {
        if (!reloj.isValid()) reloj.start();
        std::printf("%8lld ms  %s\n", reloj.elapsed(), qPrintable(t));
        ultimo = t;
      }
    });
    importar();
    std::printf("%8lld ms  (the import's end)\n", reloj.elapsed());
    audit::frmImporta::AlCeder({});
  }
  bench::Directo d(vgo_Base->Handle());
  // Beside the wall-clock ratio, the processor time of each side (the waits
  // for the disk at the commits fall on both sides alike).
  auto cpu = [] {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  };
  auto mediana = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  auto turnos = [&](const char* que, const std::function<void()>& lado, bool mismasFilas) {
    d.Exec("DELETE FROM AuditoriaDetalle");
    ventana.clear();
    bare.clear();
    std::vector<double> cpuVentana, cpuBare;
    auto ventanaMedida = [&] {
      const double c = cpu();
      importar();
      cpuVentana.push_back(cpu() - c);
    };
    auto bareMedido = [&] {
      const double c = cpu();
      lado();
      cpuBare.push_back(cpu() - c);
      bare.push_back(g_cuit);
    };
    const double r = bench::Alternar(que, kTurnos, ventanaMedida, bareMedido, [&] {
      std::string e = Contar(d, ventana);
      if (e.empty()) e = Contar(d, bare);
      if (e.empty() && mismasFilas) e = Iguales(d, ventana.front(), bare.front());
      return e;
    });
    if (r > 0)
      std::printf("  processor time: %.1f ms / bare %.1f ms = %.2fx\n", mediana(cpuVentana), mediana(cpuBare),
                  mediana(cpuVentana) / mediana(cpuBare));
  };
  turnos("import of 10,000 lines / its statements bare", [&] { Bare(d); }, true);
  turnos("import of 10,000 lines / the final rows bare (earlier baseline)", [&] { BareFinal(d); }, false);
  std::printf("unanswered boxes: %d\n", forms::ServicioDialogos::SinResponder());
  w.Unload();
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  return 0;
}
