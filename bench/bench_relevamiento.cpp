// A 10,000-line block-survey file through the whole import (three
// verification passes and the load into AuditoriaDetalle), against a bare
// SQLite bulk insert of the same rows (one transaction, prepared, bound).
// Prints the ratio at the end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "audit/frmImporta.h"
#include "common/Contexto.h"
#include "platform/forms/ServicioDialogos.h"
#include "schema/Esquema.h"

namespace {

using namespace kvx;
constexpr int kLineas = 10000;
constexpr double kCuit = 20123456786.0;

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

struct Entorno {
  QTemporaryDir dir;
  QString archivo;
  Entorno() {
    EstablecerCarpetaPrograma(dir.path());
    vgd_Cuit = kCuit;
    vgl_NroAuditoria = 37;
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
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
Entorno& E() {
  static Entorno e;
  return e;
}

void Vaciar() { vgo_Base->Ejecutar("DELETE FROM AuditoriaDetalle"); }

void Importacion_KVX(benchmark::State& st) {
  E();
  if (qEnvironmentVariableIsSet("KVX_BENCH_FASES")) {
    // Where the time goes: the moment each status text first shows.
    static QElapsedTimer reloj;
    static QString ultimo;
    audit::frmImporta::AlCeder([](audit::frmImporta& w) {
      const QString t = w.Ctl<QLabel>("lblEstado")->text();
      if (t != ultimo) {
        if (!reloj.isValid()) reloj.start();
        std::printf("%8lld ms  %s\n", reloj.elapsed(), qPrintable(t));
        ultimo = t;
      }
    });
  }
  forms::GuionDialogos guion;
  for (auto _ : st) {
    st.PauseTiming();
    Vaciar();
    st.ResumeTiming();
    auto& w = forms::Instancia<audit::frmImporta>();
    w.Show(forms::vbModeless);
    guion.Archivo(E().archivo).Responder(forms::vbOK);
    w.cmdImportar_Click();
    st.PauseTiming();
    auto rs = vgo_Base->AbrirRecordset("SELECT count(*) FROM AuditoriaDetalle", db::dbOpenSnapshot);
    const int filas = rs->Value(0).toInt();
    rs->Close();
    if (filas != kLineas) {
      st.SkipWithError("the import did not add every line");
      break;
    }
    forms::ServicioDialogos::Limpiar();
    w.cmdSalir_Click();
    w.Unload();
    st.ResumeTiming();
  }
}

void Insercion_Sqlite(benchmark::State& st) {
  E();
  sqlite3* db = vgo_Base->Handle();
  for (auto _ : st) {
    st.PauseTiming();
    Vaciar();
    st.ResumeTiming();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, "
                           "det_MzaN, det_MzaL, det_ParN, det_ParL, det_SupTerr, det_Carac, det_RelBaldio, det_RelDom, "
                           "det_SupRel, FechaImportacion) VALUES (?, 37, 45, ?, 1, 'A', 12, 'B', ?, 'a', 250.5, 5, "
                           "'S', 'S', 0, '2026-01-01 10:00:00')",
                           -1, &s, nullptr) != SQLITE_OK) {
      st.SkipWithError(sqlite3_errmsg(db));
      break;
    }
    bool ok = true;
    for (int i = 1; i <= kLineas && ok; ++i) {
      sqlite3_bind_double(s, 1, kCuit);
      sqlite3_bind_int(s, 2, i);
      sqlite3_bind_int(s, 3, i % 1000);
      ok = sqlite3_step(s) == SQLITE_DONE;
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (!ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      st.SkipWithError(sqlite3_errmsg(db));
      break;
    }
  }
}

BENCHMARK(Importacion_KVX)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Insercion_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

class Recolector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> tiempos;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Recolector r;
  benchmark::RunSpecifiedBenchmarks(&r);
  const double kvx = r.tiempos["Importacion_KVX/iterations:3"], base = r.tiempos["Insercion_Sqlite/iterations:3"];
  if (kvx > 0 && base > 0) std::printf("import of %d lines / bare insert: %.2fx\n", kLineas, kvx / base);
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  return 0;
}
