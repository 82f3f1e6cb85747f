// Form 915's rubro choice (the destinations refilled, the scratch table
// emptied and refilled from the rubro's characteristics, the stored
// percentages copied in, the destination row read and the grid reopened)
// against the same statements run bare on SQLite (prepared, bound, stepped).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Ventana.h"
#include "schema/Esquema.h"
#include "sections/forms911/Rurales.h"

using namespace kvx;
using namespace kvx::forms;
using namespace kvx::sections::forms911;

namespace {

constexpr double kCuit = 20123456786;

struct Entorno {
  QTemporaryDir dir;
  QString sistema;

  Entorno() {
    ReiniciarContexto();
    sistema = QDir(QCoreApplication::applicationDirPath()).filePath("../dist/programa/Sistema.mdb");
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    for (const char* t : {"Caracteris915", "Destinos"}) vgo_Base->VincularTabla(t, ";DATABASE=" + sistema);
    vgo_BaseSistema = std::make_unique<CBaseDatos>();
    vgo_BaseSistema->Abrir(sistema, {}, true);
    vgd_Cuit = kCuit;
    vgl_IdTramite = 1;
    vgl_OrdParcela = 1;
    vgl_Ordinal = 1;
    vgs_Formu = "915";
    vgo_Base->BeginTrans();
    vgo_Base->Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
                       "frm_SupSemi, frm_Antece) Values (?, 1, 1, '915', 1, '2020-01-01', 0, 0, ' ')",
                       {kCuit});
    for (int c : {1, 3, 5})
      vgo_Base->Ejecutar("Insert Into FormuCarac915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                         "frm_Rubro, frm_Porcen) Values (?, 1, 1, '915', 1, ?, 'a', ?)",
                         {kCuit, c, c * 10});
    vgo_Base->Ejecutar("Insert Into FormuDest915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Rubro, "
                       "frm_EstCons, Id_Destino, frm_SupJusti) Values (?, 1, 1, '915', 1, 'a', 2, 9151, 120)",
                       {kCuit});
    vgo_Base->CommitTrans();
  }
};

Entorno& E() {
  static Entorno e;
  return e;
}

void Paso(sqlite3* db, const char* sql, std::initializer_list<QVariant> p) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  int i = 1;
  for (const QVariant& v : p) {
    if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, i++, v.toDouble());
    else if (v.typeId() == QMetaType::QString) {
      const QByteArray t = v.toString().toUtf8();
      sqlite3_bind_text(st, i++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    } else sqlite3_bind_int64(st, i++, v.toLongLong());
  }
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
  sqlite3_finalize(st);
}

void BM_EleccionDeRubro(benchmark::State& state) {
  E();
  auto& v = Instancia<frmCaracteristicas915>();
  v.Show(vbModeless);
  for (auto _ : state) v.ElegirRubro(0);
  v.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_EleccionDeRubro)->Unit(benchmark::kMillisecond);

void BM_EleccionDeRubroSqliteDirecto(benchmark::State& state) {
  E();
  sqlite3* s = vgo_BaseSistema->Handle();
  sqlite3* u = vgo_Base->Handle();
  for (auto _ : state) {
    Paso(s, "SELECT Id_Destino, des_Descr FROM Destinos WHERE des_Formu=? AND RubroC_915=0 ORDER BY des_Descr", {915});
    Paso(u, "BEGIN", {});
    Paso(u, "DELETE FROM Temp915", {});
    std::vector<std::pair<qlonglong, QString>> c;
    {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(s, "SELECT Id_Caracter, car_Descr FROM Caracteris915 WHERE car_RubroA<>0 ORDER BY car_Descr", -1,
                         &st, nullptr);
      while (sqlite3_step(st) == SQLITE_ROW)
        c.emplace_back(sqlite3_column_int64(st, 0), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
      sqlite3_finalize(st);
    }
    for (const auto& [id, descr] : c)
      Paso(u, "INSERT INTO Temp915 (Id_Caracter, tmp_Descr, tmp_Rubro, tmp_Porcen) VALUES (?, ?, 'a', 0)", {id, descr});
    std::vector<std::pair<qlonglong, qlonglong>> p;
    {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(u, "SELECT Id_Caracter, frm_Porcen FROM FormuCarac915 WHERE Cuit=? AND Id_Tramite=1 AND "
                            "Id_OrdPpal=1 AND frm_Formu='915' AND Id_Ordinal=1 AND frm_Rubro='a'",
                         -1, &st, nullptr);
      sqlite3_bind_double(st, 1, kCuit);
      while (sqlite3_step(st) == SQLITE_ROW) p.emplace_back(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
      sqlite3_finalize(st);
    }
    for (const auto& [id, porc] : p) Paso(u, "UPDATE Temp915 SET tmp_Porcen=? WHERE Id_Caracter=?", {porc, id});
    Paso(u, "COMMIT", {});
    Paso(u, "SELECT frm_EstCons, Id_Destino, frm_SupJusti FROM FormuDest915 WHERE Cuit=? AND Id_Tramite=1 AND "
            "Id_OrdPpal=1 AND frm_Formu='915' AND Id_Ordinal=1 AND frm_Rubro='a'",
         {kCuit});
    Paso(u, "SELECT * FROM Temp915 ORDER BY tmp_Descr", {});
  }
}
BENCHMARK(BM_EleccionDeRubroSqliteDirecto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  return 0;
}
