// The accession wizard's two heaviest gestures against the same statements
// run bare on SQLite (prepared, bound, stepped and read):
//  - every characteristic of a form walked in the characteristics step, each
//    showing its catalog values with its stored ticks;
//  - an accept of form 908 on a procedure that already holds 500 rows (the
//    duplicate, sum, declared-surface and ordinal reads, the insert and the
//    rows read again into the grid).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "Directo.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Ventana.h"
#include "schema/Esquema.h"
#include "sections/accessions/Ventanas.h"

using namespace kvx;
using namespace kvx::forms;
using namespace kvx::sections::accessions;

namespace {

// Above the 32-bit range but well under 2^53, so a double holds it exactly. As a QVariant it binds
// through the double case of Directo::Ligar.
constexpr double kCuit = 20123456786;
constexpr int kFilas908 = 500;

// Data shared by all the benchmarks here: one procedure (Id_Tramite 1) in a temporary user
// database, with the catalog opened beside it. It is built once and not restored between
// benchmarks, so each one must remove the rows it adds.
struct Entorno {
  QTemporaryDir dir;
  QString sistema;

  Entorno() {
    ReiniciarContexto();
    // Taken relative to the executable, so the program folder must stand beside the benchmark's
    // own folder.
    sistema = QDir(QCoreApplication::applicationDirPath()).filePath("../dist/programa/Sistema.mdb");
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    // Linked before the inserts because the query on DatosFormularios below runs through the user
    // database, not through vgo_BaseSistema.
    for (const char* t : {"DatosFormularios", "Caracteris", "CaracValor", "Destinos", "Reciclado", "DatosReciclado"})
      vgo_Base->VincularTabla(t, ";DATABASE=" + sistema);
    vgo_BaseSistema = std::make_unique<CBaseDatos>();
    vgo_BaseSistema->Abrir(sistema, {}, true);
    vgd_Cuit = kCuit;
    vgl_IdTramite = 1;
    vgl_IdTipo = 13;
    vgl_IdSubtra = 3;
    vgl_OrdParcela = 1;
    // One transaction around every fixture insert, so that the 500 rows of form 908 don't each pay
    // for a commit.
    vgo_Base->BeginTrans();
    vgo_Base->Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu, frm_Estado) Values (?, 1, 1, "
                       "'904', 'Cargada')",
                       {kCuit});
    // The surface of 100000 leaves ample room: the rows of form 908 add up to 500 x 10 = 5,000,
    // and an accept adds 1.
    for (const char* f : {"903", "904"})
      vgo_Base->Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
                         "frm_Antece, Id_Destino) Values (?, 1, 1, ?, 1, '2020-01-01', 100000, 'N', 9041)",
                         {kCuit, f});
    // Every characteristic of form 903 with two stored ticks.
    auto rs = vgo_Base->AbrirRecordset("Select Id_Caracter, Min(Id_Valor), Max(Id_Valor) From DatosFormularios Where "
                                       "Id_Formulario=903 Group By Id_Caracter",
                                       db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
      const QVariant car = rs->Value(0);
      vgo_Base->Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                         "frm_EstCons) Values (?, 1, 1, '903', 1, ?, 2)",
                         {kCuit, car});
      // Columns 1 and 2 are the lowest and highest Id_Valor of the characteristic; column 0 is the
      // characteristic itself.
      for (int c : {1, 2})
        vgo_Base->Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                           "Id_Valor) Values (?, 1, 1, '903', 1, ?, ?)",
                           {kCuit, car, rs->Value(c)});
    }
    rs->Close();
    // Ordinals and subparcels run from 1 to 500, so '999' is free: deleting by that subparcel
    // removes the accepted row and leaves these.
    for (int i = 1; i <= kFilas908; ++i)
      vgo_Base->Ejecutar("Insert Into Formulario908 (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal, for_Tipo, for_SubParc, "
                         "for_Formu, for_TipoSup, for_SupApl) Values (?, 1, 1, ?, 'UF', ?, '904-1', 'Cubierta', 10)",
                         {kCuit, i, QString::number(i)});
    vgo_Base->CommitTrans();
  }
};

// Built at the first call, which must come after the QApplication exists, since the constructor
// asks for the application's folder. Being static, it outlives main's body, and the temporary
// folder goes only then.
Entorno& E() {
  static Entorno e;
  return e;
}

// One bare statement: prepared once for the run (bench::Directo), bound,
// stepped to its end with every column read; every return code checked.
void Paso(bench::Directo& d, const char* sql, std::initializer_list<QVariant> p) { d.Correr(sql, std::vector<QVariant>(p)); }

void BM_CaracteristicasConTildes(benchmark::State& state) {
  E();
  // The form and ordinal under which Entorno stored the characteristics and ticks; set before the
  // window is created and shown.
  vgs_Formu = "903";
  vgl_Ordinal = 1;
  auto& v = Instancia<frmCaracteristicas>();
  v.Show(vbModeless);
  auto* d = v.Ctl<ControlDatos>("dtaCarac");
  // Counted outside the timed loop; positions run from 0 to n - 1.
  const long n = d->RecordCount();
  for (auto _ : state)
    for (long i = 0; i < n; ++i) d->SetAbsolutePosition(i);  // each shows its values and ticks
  state.counters["caracteristicas"] = double(n);
  v.Unload();
  // No event loop runs here, so deferred deletions are delivered by hand; otherwise what the
  // window left to deleteLater would linger into the next benchmark.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_CaracteristicasConTildes)->Unit(benchmark::kMillisecond);

// Per characteristic what the step reads: its stored state, the catalog's
// values and the stored ticks; the same list of characteristics first.
void BM_CaracteristicasSqliteDirecto(benchmark::State& state) {
  // Must come first: the two handles below exist only once the fixture has opened its databases.
  E();
  bench::Directo db(vgo_BaseSistema->Handle());
  bench::Directo u(vgo_Base->Handle());
  std::vector<qlonglong> caracs;
  {
    sqlite3_stmt* st = db("SELECT DISTINCT Id_Caracter FROM DatosFormularios WHERE Id_Formulario=903");
    int rc;
    while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) caracs.push_back(sqlite3_column_int64(st, 0));
    // Guarded by st because rc is never assigned when the statement could not be prepared.
    if (st) db.Bien(rc, "characteristics", SQLITE_DONE);
  }
  // Also reached when the query itself failed. Once the error is set, the timed loop runs no
  // iteration.
  if (caracs.empty()) state.SkipWithError("form 903 has no characteristics");
  for (auto _ : state) {
    Paso(db, "SELECT DISTINCT c.car_Descr, d.Id_Caracter FROM DatosFormularios d JOIN Caracteris c ON "
             "d.Id_Caracter=c.Id_Caracter WHERE d.Id_Formulario=? ORDER BY c.car_Descr",
         {903});
    // Three reads for each characteristic, two on the user database and one on the catalog. With
    // the list read above, 10 characteristics make 31 statement runs per iteration, all from four
    // prepared texts.
    for (qlonglong c : caracs) {
      Paso(u, "SELECT frm_EstCons FROM FormuCarac WHERE Cuit=? AND Id_Tramite=1 AND Id_OrdPpal=1 AND frm_Formu='903' AND "
              "Id_Ordinal=1 AND Id_Caracter=?",
           {kCuit, c});
      Paso(db, "SELECT d.Id_Valor, v.cav_Descr FROM DatosFormularios d JOIN CaracValor v ON d.Id_Valor=v.Id_Valores "
               "WHERE d.Id_Caracter=? AND d.Id_Formulario=? ORDER BY v.cav_Descr",
           {c, 903});
      Paso(u, "SELECT Id_Valor FROM FormuValores WHERE Cuit=? AND Id_Tramite=1 AND Id_OrdPpal=1 AND frm_Formu='903' AND "
              "Id_Ordinal=1 AND Id_Caracter=?",
           {kCuit, c});
    }
    // Checked once per iteration: Directo keeps its first error, so a failure in any of the reads
    // above is still seen here.
    if (db.Fallo(state) || u.Fallo(state)) return;
  }
  state.counters["caracteristicas"] = double(caracs.size());
}
BENCHMARK(BM_CaracteristicasSqliteDirecto)->Unit(benchmark::kMillisecond);

// Add, the row typed, Accept.
void Aceptar908(frmFormulario908& v) {
  v.cmdMant_Click(0);
  v.Ctl<QComboBox>("cboTipo")->setCurrentIndex(0);
  // The deletes that undo an accept look for this subparcel, and the bare insert writes the same
  // one; change them together.
  v.Ctl<QLineEdit>("txtSubParc")->setText("999");
  v.Ctl<QComboBox>("cboAccesion")->setCurrentIndex(0);
  v.Ctl<QComboBox>("cboTipoSup")->setCurrentIndex(0);
  v.Ctl<QLineEdit>("txtSuperficie")->setText("1");
  v.cmdMant_Click(3);
}

void BM_Aceptar908(benchmark::State& state) {
  E();
  auto& v = Instancia<frmFormulario908>();
  v.Show(vbModeless);
  for (auto _ : state) {
    Aceptar908(v);
    state.PauseTiming();
    // Undone outside the timing, so that every accept meets the same 500 rows and no earlier '999'
    // for the duplicate read to find.
    vgo_Base->Ejecutar("Delete From Formulario908 Where for_SubParc='999'");
    state.ResumeTiming();
  }
  state.counters["filas"] = kFilas908;
  v.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_Aceptar908)->Unit(benchmark::kMillisecond);

// Four reads, the insert in its own transaction, then the rows again. Values read are discarded,
// since only the cost of reading them matters. The caller must delete the '999' row afterwards.
void Aceptar908Directo(bench::Directo& u) {
    Paso(u, "SELECT for_Ordinal FROM Formulario908 WHERE Cuit=? AND Id_Tramite=1 AND for_Formu='904-1' AND "
            "for_SubParc='999' AND for_Tipo='UF' AND for_TipoSup='Cubierta'",
         {kCuit});
    Paso(u, "SELECT Sum(for_SupApl) FROM Formulario908 WHERE Cuit=? AND Id_Tramite=1 AND for_Formu='904-1' AND "
            "for_TipoSup='Cubierta'",
         {kCuit});
    Paso(u, "SELECT frm_SupCub, frm_SupSemi FROM FormuDatas WHERE Cuit=? AND Id_Tramite=1 AND frm_Formu='904' AND "
            "Id_Ordinal=1 AND Id_OrdPpal=1",
         {kCuit});
    Paso(u, "SELECT Max(for_Ordinal) FROM Formulario908 WHERE Cuit=? AND Id_Tramite=1", {kCuit});
    Paso(u, "BEGIN", {});
    // The ordinal is fixed at 9999, clear of the fixture's 1 to 500, instead of following from the
    // maximum just read.
    Paso(u, "INSERT INTO Formulario908 (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal, for_Tipo, for_SubParc, for_Formu, "
            "for_TipoSup, for_SupApl) VALUES (?, 1, 1, 9999, 'UF', '999', '904-1', 'Cubierta', 1)",
         {kCuit});
    Paso(u, "COMMIT", {});
    // Run after the commit, so it reads 501 rows: the 500 stored and the new one.
    Paso(u, "SELECT * FROM Formulario908 WHERE Cuit=? AND Id_Tramite=1 ORDER BY for_Ordinal", {kCuit});
}

void BM_Aceptar908SqliteDirecto(benchmark::State& state) {
  E();
  bench::Directo u(vgo_Base->Handle());
  for (auto _ : state) {
    Aceptar908Directo(u);
    state.PauseTiming();
    // Goes through the same Directo, so a failed delete also stops the benchmark at the check
    // below.
    Paso(u, "DELETE FROM Formulario908 WHERE for_SubParc='999'", {});
    state.ResumeTiming();
    if (u.Fallo(state)) return;
  }
  state.counters["filas"] = kFilas908;
}
BENCHMARK(BM_Aceptar908SqliteDirecto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the QApplication is constructed, which is when Qt chooses its platform; a value
  // already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  {
    // The inner block makes u finalize its statements before the databases are closed below.
    E();
    auto& v = Instancia<frmFormulario908>();
    v.Show(vbModeless);
    bench::Directo u(vgo_Base->Handle());
    // Turnos raises the 15 to at least 30. Unlike the benchmarks above, both sides time their
    // delete too, so these figures cover an accept and its undoing.
    bench::Alternar("form 908 accept", 15,
                    [&] {
                      Aceptar908(v);
                      vgo_Base->Ejecutar("Delete From Formulario908 Where for_SubParc='999'");
                    },
                    [&] {
                      Aceptar908Directo(u);
                      Paso(u, "DELETE FROM Formulario908 WHERE for_SubParc='999'", {});
                    },
                    [&] { return u.Error(); });
    v.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  benchmark::Shutdown();
  // Closed here rather than at static destruction, so the files are released before the fixture's
  // temporary folder is removed.
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  return 0;
}
