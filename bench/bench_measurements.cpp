// The survey sides window on a parcel with 1,000 sides: opened from its
// registration as the navigator opens it, one side modified and accepted
// (the side and the surface written, the joined list read again), closed;
// against the same statements bare on SQLite (prepared, bound, stepped and
// read on a plain connection with the catalog attached).
#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "Directo.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "schema/Esquema.h"

namespace kvx::registro {
void kvx_sections_measurements();
}

using namespace kvx;

namespace {

constexpr double kCuit = 20123456786;
constexpr int kLados = 1000;

struct Entorno {
  QTemporaryDir dir;
  QString kvx, sistema;
  int boxes = 0;

  Entorno() {
    ReiniciarContexto();
    kvx = dir.filePath("KVX.mdb");
    sistema = dir.filePath("Sistema.mdb");
    // The two catalogs the window reads, as the shipped catalog holds them.
    {
      db::CBaseDatos s;
      s.Abrir(sistema, {}, false, true);
      s.Ejecutar("CREATE TABLE Rumbo (Id_Rumbo Long, rum_Descr text(10))");
      s.Ejecutar("CREATE TABLE TipoCaraParcela (Id_CaraParc Long, car_Descr text(50))");
      const char* rumbos[] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
      for (int i = 0; i < 8; ++i) s.Ejecutar("INSERT INTO Rumbo VALUES (?, ?)", {i + 1, rumbos[i]});
      const char* caras[] = {"Frente", "Contrafrente", "Costado", "Ochava", "Sin especificar"};
      for (int i = 0; i < 5; ++i) s.Ejecutar("INSERT INTO TipoCaraParcela VALUES (?, ?)", {i + 1, caras[i]});
    }
    schema::fgb_CrearMdb(kvx);
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(kvx);
    for (const char* t : {"Rumbo", "TipoCaraParcela"}) vgo_Base->VincularTabla(t, ";DATABASE=" + sistema, t);
    vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
    vgo_BaseSistema->Abrir(sistema);
    vgd_Cuit = kCuit;
    vgl_IdTramite = 1;
    vgl_IdTipo = 3;
    vgl_IdSubtra = 1;
    vgl_OrdParcela = 1;
    vgs_Titulo = "Mensura";
    vgo_Base->BeginTrans();
    vgo_Base->Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, "
                       "tra_Final, tra_Origen, tra_Version, Generada) "
                       "VALUES (?, 1, 3, 301, 1, 2, 'Lote', 'No', 'KVX', '1.0.24', '0')",
                       {kCuit});
    vgo_Base->Ejecutar("INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, Id_TipoParc, det_pdo, det_pda, "
                       "det_Nomen, det_Intere, Id_EstadoP, Id_EstadoC) VALUES (?, 1, 1, 1, 45, 1001, 'NOM-1', 'PEREZ', 1, 1)",
                       {kCuit});
    for (int l = 1; l <= kLados; ++l)
      vgo_Base->Ejecutar("INSERT INTO LadosParcela (Cuit, Id_Tramite, Id_Ordinal, lad_Ordinal, Id_Rumbo, lad_Long, "
                         "Id_CaraParc, lad_Descr) VALUES (?, 1, 1, ?, ?, ?, ?, ?)",
                         {kCuit, l, 1 + l % 8, 10.5 + l, 1 + l % 4, QString("Lindero del lado %1").arg(l)});
    vgo_Base->Ejecutar("INSERT INTO Superficie (Cuit, Id_Tramite, Id_Ordinal, sup_DomCat, sup_Metros) VALUES (?, 1, 1, 'C', 300)",
                       {kCuit});
    vgo_Base->CommitTrans();
    registro::kvx_sections_measurements();
    // Any box would be a fault of the run: answered from the script, counted.
    forms::ServicioDialogos::ActivarGuion();
  }
};

Entorno& E() {
  static Entorno e;
  return e;
}

void BM_VentanaLadosAbrirYAceptar(benchmark::State& state) {
  Entorno& e = E();
  const auto abrir = declaration::AbridorSeccion("frmListaDescCatastral");
  int vuelta = 0;
  forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
    auto& w = static_cast<forms::FrmMantenimiento&>(v);
    w.cmdMant_Click(1);  // Mod on the first side
    w.Ctl<QWidget>("txtLongLadoC")->setProperty("text", QString("%1,25").arg(10 + (++vuelta % 50)));
    w.cmdMant_Click(3);  // Acep
    v.Unload();
  });
  for (auto _ : state) abrir();
  forms::Ventana::AlMostrarModal({});
  e.boxes = static_cast<int>(forms::ServicioDialogos::Mostrados().size());
  state.counters["lados"] = kLados;
  state.counters["cuadros"] = e.boxes;
  // The accept stored the length typed last (a refused accept would not have).
  auto rs = vgo_Base->AbrirRecordset("Select lad_Long From LadosParcela Where lad_Ordinal=1");
  state.counters["guardado"] = rs->Value(0).toDouble() == 10 + (vuelta % 50) + 0.25 ? 1 : 0;
  rs->Close();
}
BENCHMARK(BM_VentanaLadosAbrirYAceptar)->Unit(benchmark::kMillisecond);

// What the window asks of the database, bare: the two catalog lists, the
// joined list with the surface at load and at activation, the parcel's CAD
// mark and type, the side and the surface written in one transaction, and the
// list with the surface read again.
class Directa {
 public:
  explicit Directa(Entorno& e) {
    if (sqlite3_open_v2(e.kvx.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      error_ = "the user database did not open";
      return;
    }
    d_ = std::make_unique<bench::Directo>(db_);
    d_->Exec(("ATTACH '" + e.sistema.toUtf8() + "' AS sis").constData());
  }
  ~Directa() {
    d_.reset();
    sqlite3_close_v2(db_);  // closes once the kept statements are finalized
  }
  std::string Error() const { return !error_.empty() ? error_ : d_ ? d_->Error() : std::string(); }
  void Correr() {
    if (!d_) return;
    bench::Directo& d = *d_;
    const char* lista =
        "SELECT l.*, r.rum_Descr, c.car_Descr FROM LadosParcela l, sis.Rumbo r, sis.TipoCaraParcela c "
        "WHERE l.Cuit=?1 AND l.Id_Tramite=1 AND l.Id_Ordinal=1 AND l.Id_Rumbo=r.Id_Rumbo AND l.Id_CaraParc=c.Id_CaraParc "
        "ORDER BY l.lad_Ordinal";
    const char* superficie = "SELECT sup_Metros FROM Superficie WHERE Cuit=?1 AND Id_Tramite=1 AND Id_Ordinal=1 AND sup_DomCat='C'";
    const char* detalle = "SELECT det_ImpCad, det_ParN, det_ParL FROM TramitesDetalle WHERE Cuit=?1 AND Id_Tramite=1 AND Id_Ordinal=1";
    const char* tipo = "SELECT Id_TipoParc FROM TramitesDetalle WHERE Cuit=?1 AND Id_Tramite=1 AND Id_Ordinal=1";
    const char* existe = "SELECT 1 FROM Superficie WHERE Cuit=?1 AND Id_Tramite=1 AND Id_Ordinal=1 AND sup_DomCat='C'";
    const char* lado =
        "UPDATE LadosParcela SET Id_Rumbo=2, lad_Long=?2, Id_CaraParc=1, lad_Descr='Lindero' "
        "WHERE Cuit=?1 AND Id_Tramite=1 AND Id_Ordinal=1 AND lad_Ordinal=1";
    const char* sup = "UPDATE Superficie SET sup_Metros=300 WHERE Cuit=?1 AND Id_Tramite=1 AND Id_Ordinal=1 AND sup_DomCat='C'";
    // each statement prepared once, every return code checked
    auto correr = [&](const char* sql, double valor = 0) {
      sqlite3_stmt* st = d(sql);
      if (!st) return 0L;
      if (sqlite3_bind_parameter_count(st) > 0) d.Ligar(st, 1, kCuit);
      if (sqlite3_bind_parameter_count(st) > 1) d.Ligar(st, 2, valor);
      return d.Filas(st);
    };
    correr("SELECT * FROM sis.Rumbo ORDER BY rum_Descr");
    correr("SELECT * FROM sis.TipoCaraParcela WHERE NOT Id_CaraParc=5 ORDER BY car_Descr");
    for (int i = 0; i < 2; ++i) {
      correr(lista);
      correr(superficie);
    }
    correr(detalle);
    correr(tipo);
    d.Exec("BEGIN");
    // Never the length the window typed last (its are x.25): SQLite leaves a
    // row rewritten with the bytes it holds untouched, and a commit with no
    // page changed writes and syncs nothing.
    correr(lado, 10.75 + (++vuelta_ % 50));
    if (sqlite3_changes(db_) != 1) d.Bien(SQLITE_ERROR, "the side was not written");
    correr(existe);
    correr(sup);
    d.Exec("COMMIT");
    if (correr(lista) != kLados) d.Bien(SQLITE_ERROR, "the list did not read every side");
    correr(superficie);
  }

 private:
  sqlite3* db_ = nullptr;
  std::unique_ptr<bench::Directo> d_;
  std::string error_;
  int vuelta_ = 0;
};

void BM_MismasSentenciasSqlite(benchmark::State& state) {
  Directa d(E());
  for (auto _ : state) {
    d.Correr();
    if (!d.Error().empty()) {
      state.SkipWithError(d.Error().c_str());
      break;
    }
  }
}
BENCHMARK(BM_MismasSentenciasSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  {
    // the window's open, accept and close and its statements bare, in turns
    Entorno& e = E();
    const auto abrir = declaration::AbridorSeccion("frmListaDescCatastral");
    int vuelta = 0;
    forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
      auto& w = static_cast<forms::FrmMantenimiento&>(v);
      w.cmdMant_Click(1);
      w.Ctl<QWidget>("txtLongLadoC")->setProperty("text", QString("%1,25").arg(10 + (++vuelta % 50)));
      w.cmdMant_Click(3);
      v.Unload();
    });
    Directa d(e);
    bench::Alternar("sides window, open + accept + close", 30, [&] { abrir(); }, [&] { d.Correr(); }, [&] { return d.Error(); });
    forms::Ventana::AlMostrarModal({});
  }
  benchmark::Shutdown();
  return 0;
}
