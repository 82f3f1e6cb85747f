// A block-survey file of 1,000, 10,000 and 100,000 lines through the whole
// import (three verification passes, the staging in Importacion and the copy
// into AuditoriaDetalle), in turns with a plain program doing the same work
// the simplest safe way: the file read line by line, each line's length and
// fields checked (the numbers read, the value lists looked at), the staging
// emptied, the lines staged through one prepared statement in one
// transaction, the duplicate check and the staged count, the copy in its own
// transaction and the staging emptied again. After every turn both sides'
// rows are counted (and, at the first, compared column by column) and
// deleted, outside the timing. An import is timed from the click on its
// button, with the choice view already painted, to its result painted; the
// return to the choice view (Salir) and its paint come between the turns.
// Prints each size's medians and 95th
// percentiles and the growth of both sides from one size to the next.
// KVX_BENCH_FASES=1 first prints the moment each status text of one
// 10,000-line import shows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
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
// $KVX_BENCH_TAMANOS: the sizes of a run (1,000, 10,000 and 100,000 lines
// unless set), each ten times the one before for the growth to be printed.
std::vector<int> Tamanos() {
  std::vector<int> r;
  for (const QString& t : qEnvironmentVariable("KVX_BENCH_TAMANOS", "1000,10000,100000").split(',', Qt::SkipEmptyParts))
    if (t.trimmed().toInt() > 0) r.push_back(t.trimmed().toInt());
  return r;
}
constexpr int kTurnos = 30;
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
  std::map<int, QString> archivos;  // by lines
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
    for (int n : Tamanos()) {
      archivos[n] = dir.filePath(QStringLiteral("M37_bench%1.txt").arg(n));
      QFile f(archivos[n]);
      if (!f.open(QIODevice::WriteOnly)) std::abort();
      for (int i = 1; i <= n; ++i) {
        if (Linea(i).size() != 60) std::abort();
        if (f.write((Linea(i) + "\r\n").toLatin1()) != 62) std::abort();
      }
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

// The layout as the plain program knows it: each field's first position (from
// 0) and width, in the order of the staging statement's marks.
struct Corte {
  int desde, ancho;
};
std::vector<Corte> Cortes() {
  std::vector<Corte> c;
  int desde = 0;
  for (const Campo& f : kFormato) {
    c.push_back({desde, f.largo});
    desde += f.largo;
  }
  return c;
}

std::string Recortado(const std::string& s, const Corte& c) {
  size_t a = size_t(c.desde), b = size_t(c.desde + c.ancho);
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// A whole number of the field, or false.
bool Entero(const std::string& t, long long& v) {
  if (t.empty()) {
    v = 0;
    return true;
  }
  char* fin = nullptr;
  errno = 0;
  v = std::strtoll(t.c_str(), &fin, 10);
  return errno == 0 && fin && *fin == 0;
}

constexpr const char* kStaging =
    "INSERT INTO Importacion (Cuit, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_ChaN, det_ChaL, det_QtaN, "
    "det_QtaL, det_FraN, det_FraL, det_MzaN, det_MzaL, det_ParN, det_ParL, det_Sup, det_Carac, det_Baldio, "
    "det_SinDom) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The import's work done plainly: the file read and checked, then the
// import's statements.
void Bare(bench::Directo& d, const QString& archivo, int lineas) {
  g_cuit += 1;
  static const std::vector<Corte> cortes = Cortes();
  std::ifstream f(archivo.toStdString(), std::ios::binary);
  if (!f) {
    d.Bien(SQLITE_CANTOPEN, "the plain program could not open the file");
    return;
  }
  d.Exec("DELETE FROM Importacion");
  d.Exec("BEGIN");
  sqlite3_stmt* s = d(kStaging);
  std::string linea;
  int n = 0;
  while (s && std::getline(f, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    ++n;
    if (linea.size() != 60) {
      d.Bien(SQLITE_ERROR, "a line of the wrong length");
      break;
    }
    d.Ligar(s, 1, g_cuit);
    d.Ligar(s, 2, int(kEncuesta));
    bool bien = true;
    for (int k = 0; k < 18 && bien; ++k) {
      const std::string t = Recortado(linea, cortes[size_t(k)]);
      const Campo& c = kFormato[k];
      const bool texto = std::strcmp(c.tipo, "Texto") == 0;
      if (k == 14) {  // the surface: decimal comma
        std::string p = t;
        std::replace(p.begin(), p.end(), ',', '.');
        char* fin = nullptr;
        const double v = std::strtod(p.c_str(), &fin);
        bien = fin && *fin == 0;
        d.Ligar(s, 3 + k, v);
      } else if (k == 15) {  // the characteristic: its value list, 0 to 9
        long long v = 0;
        bien = t.size() == 1 && t[0] >= '0' && t[0] <= '9' && Entero(t, v);
        d.Ligar(s, 3 + k, v);
      } else if (k == 16 || k == 17) {  // the two marks: their value lists
        bien = t == (k == 16 ? "B" : "I");
        d.Ligar(s, 3 + k, "S");
      } else if (texto) {
        std::string u = t;
        if (k == 5 || k == 7 || k == 9 || k == 11)  // the letters of chacra, quinta, fracción and manzana
          std::transform(u.begin(), u.end(), u.begin(), [](unsigned char ch) { return char(std::toupper(ch)); });
        d.Ligar(s, 3 + k, u.c_str());
      } else {
        long long v = 0;
        bien = Entero(t, v);
        d.Ligar(s, 3 + k, v);
      }
    }
    if (!bien) {
      d.Bien(SQLITE_ERROR, "a field the plain program could not read");
      break;
    }
    if (!d.Bien(sqlite3_step(s), kStaging, SQLITE_DONE) || !d.Bien(sqlite3_reset(s), kStaging)) break;
  }
  d.Exec("COMMIT");
  if (n != lineas || Uno(d, "SELECT count(*) FROM (SELECT DISTINCT det_nro, det_pdo, det_pda FROM Importacion)") != lineas ||
      Uno(d, "SELECT count(*) FROM Importacion") != lineas)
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
  if (c && d.Bien(sqlite3_step(c), copia, SQLITE_DONE) && sqlite3_changes(d.db()) != lineas)
    d.Bien(SQLITE_ERROR, "the bare copy did not add every line");
  d.Exec("COMMIT");
  d.Exec("DELETE FROM Importacion");
}

// The rows of one taxpayer, every column but the stamp.
const char* kFilas =
    "SELECT det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_ChaN, det_ChaL, det_QtaN, det_QtaL, det_FraN, "
    "det_FraL, det_MzaN, det_MzaL, det_ParN, det_ParL, det_SupTerr, det_Carac, det_RelBaldio, det_RelDom, "
    "det_EsBaldio, det_Inconsis, det_SupRel, det_Data, det_EnConstr, Id_Destino, Id_NDD, det_EstCons, det_Abandon, "
    "det_CodPos, det_CPA, det_CodLoc, det_Local, det_Calle, det_Numero, det_Complem, det_FRelev, det_Cargado "
    "FROM AuditoriaDetalle WHERE Cuit = ";

// The import of this taxpayer added each line once.
bool Completo(bench::Directo& d, double cuit, int lineas) {
  return Uno(d, ("SELECT count(*) FROM AuditoriaDetalle WHERE Cuit = " + std::to_string(qlonglong(cuit))).c_str()) == lineas;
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
  // Timed: from the click on the import button, the choice view on the
  // screen as the user sees it, to the result painted.
  auto importar = [&](const QString& archivo) {
    g_cuit += 1;
    vgd_Cuit = g_cuit;
    guion.Archivo(archivo).Responder(forms::vbOK);
    w.cmdImportar_Click();
    QCoreApplication::processEvents();
  };
  // Not timed: back to the choice of a file, painted, before the next click.
  auto volver = [&] {
    w.cmdSalir_Click();
    QCoreApplication::processEvents();
    forms::ServicioDialogos::Limpiar();
  };
  QCoreApplication::processEvents();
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
    importar(entorno.archivos.count(10000) ? entorno.archivos[10000] : entorno.archivos.begin()->second);
    volver();
    std::printf("%8lld ms  (the import's end)\n", reloj.elapsed());
    audit::frmImporta::AlCeder({});
  }
  bench::Directo d(vgo_Base->Handle());
  d.Exec("DELETE FROM AuditoriaDetalle");
  struct Cifras {
    bench::Reparto pared, cpu, paredBare, cpuBare;
  };
  std::map<int, Cifras> cifras;
  bool bien = true;
  const int turnos = bench::Turnos(kTurnos);
  for (int n : Tamanos()) {
    const QString& archivo = entorno.archivos[n];
    std::vector<double> pa, ca, pb, cb;
    std::string error;
    for (int t = 0; t <= turnos && error.empty(); ++t) {  // turn 0 warms both sides
      const bench::Tiempos a = bench::Medir([&] { importar(archivo); });
      volver();
      const double cuitVentana = g_cuit;
      const bench::Tiempos b = bench::Medir([&] { Bare(d, archivo, n); });
      const double cuitBare = g_cuit;
      // checked and emptied between turns, outside the timing
      if (!Completo(d, cuitVentana, n)) error = "an import did not add every line";
      else if (!Completo(d, cuitBare, n)) error = "the bare side did not add every line";
      else if (t == 0) error = Iguales(d, cuitVentana, cuitBare);
      if (error.empty()) error = d.Error();
      d.Exec("DELETE FROM AuditoriaDetalle");
      if (t == 0) continue;
      pa.push_back(a.pared), ca.push_back(a.cpu), pb.push_back(b.pared), cb.push_back(b.cpu);
    }
    if (!error.empty()) {
      std::printf("import of %d lines: baseline FAILED: %s\n", n, error.c_str());
      bien = false;
      break;
    }
    Cifras& c = cifras[n];
    c.pared = bench::Repartir(pa), c.cpu = bench::Repartir(ca), c.paredBare = bench::Repartir(pb),
    c.cpuBare = bench::Repartir(cb);
    std::printf("import of %d lines / the same work plain: wall %.1f ms (p95 %.1f) / %.1f ms (p95 %.1f) = %.2fx "
                "(p95 %.2fx); cpu %.1f ms (p95 %.1f) / %.1f ms (p95 %.1f) = %.2fx (p95 %.2fx); %d turns, baseline ok\n",
                n, c.pared.mediana / 1e6, c.pared.p95 / 1e6, c.paredBare.mediana / 1e6, c.paredBare.p95 / 1e6,
                c.pared.mediana / c.paredBare.mediana, c.pared.p95 / c.paredBare.p95, c.cpu.mediana / 1e6,
                c.cpu.p95 / 1e6, c.cpuBare.mediana / 1e6, c.cpuBare.p95 / 1e6, c.cpu.mediana / c.cpuBare.mediana,
                c.cpu.p95 / c.cpuBare.p95, turnos);
    if (cifras.count(n / 10)) {
      const Cifras& p = cifras[n / 10];
      std::printf("  growth from %d to %d lines: wall %.2fx / plain %.2fx; cpu %.2fx / plain %.2fx\n", n / 10, n,
                  c.pared.mediana / p.pared.mediana, c.paredBare.mediana / p.paredBare.mediana,
                  c.cpu.mediana / p.cpu.mediana, c.cpuBare.mediana / p.cpuBare.mediana);
    }
    std::fflush(stdout);
  }
  std::printf("unanswered boxes: %d\n", forms::ServicioDialogos::SinResponder());
  w.Unload();
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  return bien ? 0 : 1;
}
