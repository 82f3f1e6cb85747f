// The sketch's Finalizar (the closing cross-check that passes every check) on
// a procedure with 300 declaration rows, 1,000 polygons and 2,000 declared
// and placed installations, against the same statements run bare on SQLite
// (prepared, bound, stepped, read and finalized one by one, no recordset).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

#include "Directo.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"
#include "sections/drawing/ControlCroquis.h"

using namespace kvx;

namespace {

// The value is beyond a 32-bit integer, but a double holds it exactly, as it does whole numbers up
// to 2^53.
constexpr double kCuit = 20123456786;
constexpr int kDatas = 300;
constexpr int kPoligonos = 1000;
// With 300 rows this gives 6 or 7 installations to a row, and kValores has just 7 entries: a total
// above 2,100 would make the filling loop index past its end.
constexpr int kInstalaciones = 2000;
// Installations that are placed in polygons (not drawn as polygons themselves).
constexpr int kValores[7] = {3, 4, 16, 17, 40, 41, 43};

// Fills a temporary database through vgo_Base and sets the shared variables to the key of the one
// procedure stored in it. The constructor has to finish before anything is timed, because the
// connection and the rows come from it. QTemporaryDir removes its folder when destroyed, so dir is
// a member and lasts as long as the object.
struct Entorno {
  QTemporaryDir dir;
  sections::drawing::PlanoActual plano;

  Entorno() {
    ReiniciarContexto();
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    vgd_Cuit = kCuit;
    vgl_IdTramite = 1;
    // 7 and 702 are repeated as literals in the Tramites row below, so both places have to change
    // together.
    vgl_IdTipo = 7;
    vgl_IdSubtra = 702;
    const QVariantList t{kCuit, 1};
    // One transaction covers the 5,302 inserts (2 single rows, 300 declaration rows, 1,000
    // polygons, 2,000 declared and 2,000 placed installations). In autocommit mode SQLite would
    // commit once per insert, which is far slower.
    vgo_Base->BeginTrans();
    vgo_Base->Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, tra_Final, tra_Origen) Values (?, ?, 7, 702, 1, 2, 'Lote', 'No', 'KVX')", t);
    // 300 rows of form 903, each with its polygons adding up to its covered
    // surface, and its installations placed in its first polygon.
    int poligono = 0, instalaciones = 0;
    for (int d = 1; d <= kDatas; ++d) {
      // The remainder goes to the first rows: 1000 / 300 is 3 with 100 left over, so rows 1 to 100
      // get 4 polygons and rows 101 to 300 get 3, which makes 400 + 600.
      const int propios = kPoligonos / kDatas + (d <= kPoligonos % kDatas ? 1 : 0);
      // The declared surface is derived from the polygon count, 4 * 10.1 = 40.4 or 3 * 10.1 =
      // 30.3. The 10.1 here and the one in the Croquis insert have to stay equal, or the declared
      // and drawn surfaces no longer agree.
      vgo_Base->Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_SupCub, frm_SupSemi, "
                         "frm_Antece) Values (?, ?, 1, '903', ?, ?, 0, 'N')",
                         t + QVariantList{d, 10.1 * propios});
      // Croquis and CroquisIC refer to a declaration row through this text, 903-2 for row 2.
      // Directas builds it the same way to look up the surfaces.
      const QString acc = QStringLiteral("903-%1").arg(d);
      // poligono runs on from row to row, so a number is never reused in the procedure: row 1
      // takes 1 to 4 and row 2 starts at 5.
      const int primero = poligono + 1;
      for (int p = 0; p < propios; ++p) {
        ++poligono;
        vgo_Base->Ejecutar("Insert Into Croquis (Cuit, Id_Tramite, Id_Ordinal, cro_NroPoligono, cro_Planta, cro_Formu, cro_TipoSuperf, "
                           "cro_Superficie) Values (?, ?, ?, ?, 0, ?, 'Cubierta', 10.1)",
                           t + QVariantList{poligono, poligono, acc});
      }
      // 2000 / 300 is 6 with 200 left over: 200 rows of 7 and 100 rows of 6. A row takes its
      // values from the start of kValores, so none repeats within it.
      const int propias = kInstalaciones / kDatas + (d <= kInstalaciones % kDatas ? 1 : 0);
      for (int i = 0; i < propias; ++i, ++instalaciones) {
        vgo_Base->Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
                           "Values (?, ?, 1, '903', ?, 13, ?)",
                           t + QVariantList{d, kValores[i]});
        vgo_Base->Ejecutar("Insert Into CroquisIC (Cuit, Id_Tramite, cro_Formu, Id_Ordinal, cro_NroPoligono, Id_ValorIC) "
                           "Values (?, ?, ?, ?, ?, ?)",
                           t + QVariantList{acc, d, primero, kValores[i]});
      }
    }
    const QString carpeta = dir.filePath("planos");
    QDir().mkpath(carpeta);
    QFile f(carpeta + "/LOTE12.dwg");
    f.open(QIODevice::WriteOnly);
    f.write("dibujo");
    f.close();
    vgo_Base->Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Tipo, det_Ordinal, det_Path, det_Archivo, det_MarcaCAD) "
                       "Values (?, ?, 'Croquis', 0, ?, 'LOTE12.dwg', 'Si')",
                       t + QVariantList{carpeta + "/"});
    vgo_Base->CommitTrans();
    // Repeats the folder, closing slash included, and the file name stored in
    // TramitesDocumentacion above.
    plano = {true, carpeta + "/", "LOTE12.dwg"};
  }
};

Entorno& E() {
  // Built on the first call and then shared, so the filling happens once per process, whichever
  // benchmarks are selected.
  static Entorno e;
  return e;
}

void BM_FinalizarCroquis(benchmark::State& state) {
  Entorno& e = E();
  int cerradas = 0;
  for (auto _ : state) {
    // The callback is what shows that the check passed. It has to run once per iteration, or the
    // comparison after the loop marks the result as an error.
    const auto r = sections::drawing::ControlarCroquis(false, e.plano, [&] { ++cerradas; });
    benchmark::DoNotOptimize(r);
  }
  if (cerradas != state.iterations()) state.SkipWithError("the cross-check did not pass");
}
BENCHMARK(BM_FinalizarCroquis)->Unit(benchmark::kMillisecond);

// The same statements bare: each prepared once, bound, stepped to its end
// with every column read; every return code checked.
long Directas(bench::Directo& d) {
  const QVariant c = kCuit, t = 1.0;
  const char* poli = "SELECT sum(cro_Superficie) AS Suma, cro_Formu FROM Croquis WHERE Cuit=? AND Id_Tramite=? AND cro_TipoSuperf=? "
                     "AND cro_Superficie > 0 GROUP BY cro_Formu ORDER BY cro_Formu";
  const char* grupo = "SELECT sum(frm_Unidad) AS Unidad, frm_Formu, Id_Ordinal FROM FormuValoresIC WHERE Cuit=? AND Id_Tramite=? "
                      "AND Id_Caracter=13 AND Id_Valor=? GROUP BY frm_Formu, Id_Ordinal ORDER BY frm_Formu, Id_Ordinal";
  // Adds up the rows read. A sum without GROUP BY yields one row even when nothing matches, so
  // 'Semicubierta', which has no polygons here, still counts 1 per declaration row. The loop below
  // gives 300 + 2 * 300 = 900, the kDatas * 3 that the callers compare with.
  long filas = 0;
  {
    filas += d.Correr("SELECT count(*) AS Conta FROM TramitesDocumentacion WHERE Cuit=? AND Id_Tramite=? AND det_Tipo='Croquis'", {c, t});
    sqlite3_stmt* st = d("SELECT * FROM FormuDatas WHERE Cuit=? AND Id_Tramite=? ORDER BY frm_Formu, Id_Ordinal");
    d.LigarTodos(st, {c, t});
    int rc;
    while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      ++filas;
      for (int k = 0; k < sqlite3_column_count(st); ++k) benchmark::DoNotOptimize(sqlite3_column_text(st, k));
      // Index 4, counted from 0, has to be Id_Ordinal: with SELECT * this depends on the column
      // order of the table.
      const QString acc = QStringLiteral("903-%1").arg(sqlite3_column_int(st, 4));
      for (const char* tipo : {"Cubierta", "Semicubierta"})
        filas += d.Correr("SELECT sum(cro_Superficie) AS Cub FROM Croquis WHERE Cuit=? AND Id_Tramite=? AND cro_Formu=? AND cro_TipoSuperf=?",
                          {c, t, acc, QString(tipo)});
    }
    // The loop stops on any code other than a row, so the last one tells a normal end from an
    // error. With a null st, rc was never set.
    if (st) d.Bien(rc, "FormuDatas", SQLITE_DONE);
    for (const char* tipo : {"Pileta", "Pavimento"}) {
      filas += d.Correr(poli, {c, t, QString(tipo)});
      filas += d.Correr("SELECT sum(frm_Unidad) AS Unidad, frm_Formu, Id_Ordinal FROM FormuValoresIC WHERE Cuit=? AND Id_Tramite=? "
                        "AND Id_Caracter=13 AND Id_Valor IN (218,304,305) GROUP BY frm_Formu, Id_Ordinal ORDER BY frm_Formu, Id_Ordinal",
                        {c, t});
    }
    filas += d.Correr("SELECT sum(frm_Unidad*frm_Cantidad) AS Decl FROM FormuValoresIC WHERE Cuit=? AND Id_Tramite=? AND Id_Caracter=13 "
                      "AND Id_Valor IN (218,304,305)",
                      {c, t});
    filas += d.Correr("SELECT sum(cro_Superficie) AS Suma FROM Croquis WHERE Cuit=? AND Id_Tramite=? AND cro_TipoSuperf='Pileta' "
                      "AND cro_Superficie > 0",
                      {c, t});
    const struct {
      const char* tipo;
      double valor;
    } miembros[4] = {{"Silos A", 308}, {"Silos B", 309}, {"Silos C", 310}, {"Tanques", 273}};
    for (const auto& m : miembros) {
      filas += d.Correr(poli, {c, t, QString(m.tipo)});
      filas += d.Correr(grupo, {c, t, m.valor});
    }
    // None of the kValores entries is in this excluded list, so this statement and the next both
    // go through the 2,000 installations.
    filas += d.Correr("SELECT DISTINCT Id_ValorIC, cro_Formu FROM CroquisIC WHERE Cuit=? AND Id_Tramite=? AND NOT Id_ValorIC IN "
                      "(273,308,309,310,212,306,307,218,304,305,292,293)",
                      {c, t});
    filas += d.Correr("SELECT i.frm_Formu, i.Id_Ordinal, i.Id_Valor, f.frm_SupCub, f.frm_SupSemi FROM FormuValoresIC i, FormuDatas f "
                      "WHERE i.Cuit=? AND i.Id_Tramite=? AND NOT i.Id_Valor IN (273,308,309,310,212,306,307,218,304,305,292,293) "
                      "AND i.Cuit=f.Cuit AND i.Id_Tramite=f.Id_Tramite AND i.frm_Formu=f.frm_Formu AND i.Id_OrdPpal=f.Id_OrdPpal "
                      "AND i.Id_Ordinal=f.Id_Ordinal AND (f.frm_SupCub > 0 OR f.frm_SupSemi > 0) "
                      "ORDER BY i.Id_OrdPpal, i.frm_Formu, i.Id_Ordinal, i.Id_Valor",
                      {c, t});
  }
  return filas;
}

void BM_SentenciasSqliteDirectas(benchmark::State& state) {
  // Has to come before the handle is taken, since Entorno's constructor creates vgo_Base.
  E();
  bench::Directo d(vgo_Base->Handle());
  for (auto _ : state) {
    // every declaration row and its two surfaces read: the work was done
    if (Directas(d) < kDatas * 3) state.SkipWithError("the bare statements read fewer rows than the procedure holds");
    if (d.Fallo(state)) return;
  }
}
BENCHMARK(BM_SentenciasSqliteDirectas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  {
    Entorno& e = E();
    bench::Directo d(vgo_Base->Handle());
    int cerradas = 0;
    std::string falla;
    // The last function asks for at least 16 closings, one more than the 15 passed here, so the
    // two numbers change together. A database error is reported first, then a missing closing,
    // then a short read.
    bench::Alternar("Finalizar", 15, [&] { sections::drawing::ControlarCroquis(false, e.plano, [&] { ++cerradas; }); },
                    [&] {
                      if (Directas(d) < kDatas * 3 && falla.empty()) falla = "fewer rows than the procedure holds";
                    },
                    [&] { return !d.Error().empty() ? d.Error() : cerradas < 16 ? std::string("the cross-check did not pass") : falla; });
  }
  benchmark::Shutdown();
  return 0;
}
