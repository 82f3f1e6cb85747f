// Accept of one parcel in the per-parcel survey window (a 2,000-parcel survey
// among 20,000 rows of AuditoriaDetalle): Mod, then Acep, with the grid read
// again and positioned on the parcel; against the bare SQLite update of that
// row plus a read of the survey's rows. Prints the ratio at the end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "Directo.h"
#include "audit/frmAuditoriaDet.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "schema/Esquema.h"

namespace {

using namespace kvx;
constexpr double kCuit = 20123456786.0;
constexpr int kEncuestas = 10, kParcelas = 2000;

void Sql(sqlite3* h, const char* sql) { sqlite3_exec(h, sql, nullptr, nullptr, nullptr); }

struct Entorno {
  QTemporaryDir dir;
  Entorno() {
    ReiniciarContexto();
    EstablecerCarpetaPrograma(dir.path());
    vgd_Cuit = kCuit;
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    sqlite3* h = vgo_Base->Handle();
    Sql(h, "CREATE TABLE OpDestinos (des_Codigo INTEGER, des_Descr TEXT)");
    Sql(h, "CREATE TABLE OpDestinosSub (des_Codigo INTEGER, des_SubCodigo INTEGER, des_Descr TEXT, Id_Destino TEXT)");
    Sql(h, "CREATE TABLE CPostal_lnk_pdos (id_cpostal INTEGER, id_localidad INTEGER, id_partido INTEGER)");
    Sql(h, "CREATE TABLE localidad (id_localidad INTEGER, t_localidad TEXT)");
    Sql(h, "INSERT INTO OpDestinos VALUES (1, 'INMUEBLE URBANO'), (2, 'VIVIENDA')");
    Sql(h, "INSERT INTO OpDestinosSub VALUES (1, 1, 'Baldío', 'P100'), (2, 3, 'Vivienda', 'V100')");
    Sql(h, "INSERT INTO CPostal_lnk_pdos VALUES (1011, 11, 1)");
    Sql(h, "INSERT INTO localidad VALUES (11, 'LOCALIDAD')");
    Sql(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_Pdo, det_Pda, det_SupRel, det_SupTerr, "
                       "det_RelBaldio, det_RelDom, det_FRelev, det_Cargado) VALUES (?, ?, 1, ?, 0, 250, 'N', 'N', "
                       "'2024-01-02', 0)",
                       -1, &st, nullptr);
    for (int n = 1; n <= kEncuestas; ++n)
      for (int p = 1; p <= kParcelas; ++p) {
        sqlite3_bind_double(st, 1, kCuit);
        sqlite3_bind_int(st, 2, n);
        sqlite3_bind_int(st, 3, p);
        sqlite3_step(st);
        sqlite3_reset(st);
      }
    sqlite3_finalize(st);
    Sql(h, "COMMIT");
    vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
    vgo_BaseSistema->Abrir(dir.filePath("KVX.mdb"));
    vgl_NroAuditoria = 5;
  }
  ~Entorno() {
    forms::Descargar<audit::frmAuditoriaDet>();
    vgo_Base.reset();
    vgo_BaseSistema.reset();
  }
};

Entorno* g_entorno = nullptr;
double g_ventana = 0, g_bare = 0;

// Mod, a surveyed surface typed, Acep. Each accept changes the row (the
// window types whole square metres, the bare side writes halves): SQLite leaves a row
// rewritten with the bytes it holds untouched, and a commit with no page
// changed writes and syncs nothing.
int g_vueltaVentana = 0, g_vueltaBare = 0;
void Aceptar(audit::frmAuditoriaDet& w) {
  w.cmdMant_Click(0);
  w.Ctl<QWidget>("txtSuperfRel")->setProperty("text", QString::number(1 + ++g_vueltaVentana % 100));
  w.cmdMant_Click(1);
}

void BM_AceptarParcela(benchmark::State& state) {
  audit::frmAuditoriaDet& w = forms::Instancia<audit::frmAuditoriaDet>();
  w.Show(forms::vbModeless);
  w.dtaDeta()->SetAbsolutePosition(kParcelas / 2);
  QElapsedTimer t;
  qint64 total = 0, veces = 0;
  for (auto _ : state) {
    t.start();
    Aceptar(w);
    total += t.nsecsElapsed();
    ++veces;
  }
  g_ventana = double(total) / double(veces);
  // the last accept stored the surface typed (a refused accept would not have)
  auto rs = vgo_Base->AbrirRecordset("SELECT count(*) FROM AuditoriaDetalle WHERE Cuit=? AND det_Nro=5 AND det_SupRel=?",
                                     db::dbOpenSnapshot, {kCuit, double(1 + g_vueltaVentana % 100)});
  state.counters["guardado"] = rs->Value(0).toLongLong() == 1 ? 1 : 0;
  rs->Close();
}

// The bare update of the parcel's row and a read of the survey's rows, each
// statement prepared once, every return code checked.
long Bare(bench::Directo& d) {
  d.Correr("UPDATE AuditoriaDetalle SET det_FRelev=?, det_EsBaldio=0, det_Inconsis=0, det_SupRel=?, "
           "det_Data=NULL, det_EnConstr=0, det_Abandon=0, Id_Destino=-1, Id_NDD=-1, det_CodPos=0, "
           "det_CPA='', det_Local='', det_CodLoc=0, det_Calle='', det_Numero=0, det_Complem='', "
           "det_Cargado=1 WHERE Cuit=? AND det_Nro=5 AND det_Pdo=1 AND det_Pda=?",
           {QString("2024-01-02"), 0.5 + ++g_vueltaBare % 100, kCuit, double(kParcelas / 2)});
  if (sqlite3_changes(d.db()) != 1) d.Bien(SQLITE_ERROR, "the parcel's row was not updated");
  return d.Correr("SELECT * FROM AuditoriaDetalle WHERE Cuit=? AND det_Nro=5 ORDER BY det_Pdo, det_Pda", {kCuit});
}

void BM_SqliteSolo(benchmark::State& state) {
  bench::Directo d(vgo_Base->Handle());
  QElapsedTimer t;
  qint64 total = 0, veces = 0;
  for (auto _ : state) {
    t.start();
    if (Bare(d) != kParcelas) state.SkipWithError("the survey's rows were not all read");
    total += t.nsecsElapsed();
    ++veces;
    if (d.Fallo(state)) return;
  }
  g_bare = double(total) / double(veces);
}

BENCHMARK(BM_AceptarParcela)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SqliteSolo)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  forms::ServicioDialogos::ActivarGuion();
  Entorno entorno;
  g_entorno = &entorno;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_bare > 0) std::printf("accept / bare update and read: %.2fx\n", g_ventana / g_bare);
  {
    audit::frmAuditoriaDet& w = forms::Instancia<audit::frmAuditoriaDet>();
    bench::Directo d(vgo_Base->Handle());
    std::string falla;
    bench::Alternar("accept", 15,
                    [&] { Aceptar(w); },
                    [&] {
                      if (Bare(d) != kParcelas) falla = "the survey's rows were not all read";
                    },
                    [&] { return d.Error().empty() ? falla : d.Error(); });
  }
  std::printf("unanswered boxes: %d\n", forms::ServicioDialogos::SinResponder());
  return 0;
}
