// Start-up and shut-down of a user database with 2,000 procedures of 5
// parcels each: every step of the start-up (open, upgrade checks, version,
// xTablas, links) and the compaction at exit, each printed as a ratio to
// SQLite's own open (and first read), open plus integrity check, or VACUUM
// INTO of the same file. Every baseline checks SQLite's answers: a statement
// that fails ends the program with its message instead of giving a time.
//
// The catalog and the Cad folder come from the build's program folder
// (../dist/programa beside this benchmark, or $KVX_PROGRAMA).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTableWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QLabel>
#include <QGroupBox>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "Proceso.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/Ventana.h"
#include "procedure/Enlaces.h"
#include "procedure/frmPpal.h"
#include "schema/Esquema.h"
#include "shell/Arranque.h"
#include "shell/TablasVinculadas.h"

namespace {

using kvx::db::CBaseDatos;

// The size of the model: $KVX_BENCH_TRAMITES procedures (2,000 unless set),
// or the size a run over several sizes is at.
int& Tramites() {
  static int n = [] {
    const int dado = qEnvironmentVariableIntValue("KVX_BENCH_TRAMITES");
    return dado > 0 ? dado : 2000;
  }();
  return n;
}
// $KVX_BENCH_TAMANOS: the sizes of a run in turns (500, 5,000 and 50,000
// procedures unless set), each ten times the one before.
std::vector<int> Tamanos() {
  std::vector<int> r;
  for (const QString& t : qEnvironmentVariable("KVX_BENCH_TAMANOS", "500,5000,50000").split(',', Qt::SkipEmptyParts))
    if (t.trimmed().toInt() > 0) r.push_back(t.trimmed().toInt());
  return r;
}

struct Entorno {
  QTemporaryDir dir;
  QString programa, usuario, modelo, sistema, cad;
  int tramites = 0;  // the model's size; 0 before it is made
};

Entorno& E() {
  static Entorno e;
  if (e.tramites == Tramites()) return e;
  if (e.tramites == 0) {
    QString origen = qEnvironmentVariable("KVX_PROGRAMA");
    if (origen.isEmpty()) origen = QCoreApplication::applicationDirPath() + "/../dist/programa";
    e.programa = e.dir.filePath("programa");
    QDir().mkpath(e.programa + "/Cad");
    e.sistema = e.programa + "/Sistema.mdb";
    e.cad = e.programa + "/Cad";
    QFile::copy(origen + "/Sistema.mdb", e.sistema);
    for (const QString& f : QDir(origen + "/Cad").entryList({"*.dbf"}, QDir::Files))
      QFile::copy(origen + "/Cad/" + f, e.cad + "/" + f);
    kvx::EstablecerCarpetaPrograma(e.programa);
    kvx::schema::InstalarReportero([](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
  }
  e.tramites = Tramites();

  // The model database: created by the schema chain, then the procedures x 5 parcels.
  e.modelo = e.dir.filePath(QStringLiteral("modelo%1.mdb").arg(e.tramites));
  e.usuario = e.programa + "/KVX.mdb";
  for (const QString& resto : QDir(e.programa).entryList({"KVX*.mdb*"}, QDir::Files)) QFile::remove(e.programa + "/" + resto);
  // KVX_BENCH_MODELO: a model kept by KVX_BENCH_GUARDAR_MODELO from a run of
  // the same build and size, used as it is (for the compaction: its links name
  // that run's folder, so a start-up on it re-makes every link)
  if (const QString dado = qEnvironmentVariable("KVX_BENCH_MODELO"); !dado.isEmpty() && QFile::copy(dado, e.modelo)) return e;
  kvx::schema::fgb_CrearMdb(e.modelo);
  CBaseDatos base;
  base.Abrir(e.modelo);
  base.BeginTrans();
  const double cuit = 20123456786.0;
  // the procedures, of 5 parcels each
  const int tramites = Tramites();
  for (int id = 1; id <= tramites; ++id) {
    base.Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, "
                  "tra_final) VALUES (?, ?, 3, 301, 1, 1, ?, 'Si')",
                  {cuit, id, QString("Trámite de prueba %1").arg(id)});
    for (int o = 1; o <= 5; ++o)
      base.Ejecutar("INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pdo, det_pda, det_Intere) "
                    "VALUES (?, ?, ?, 55, ?, 'Interesado de prueba')",
                    {cuit, id, o, id * 10 + o});
  }
  base.CommitTrans();
  kvx::schema::PrepararBaseUsuario(base, false);
  kvx::shell::VincularTablas(base, e.sistema, e.cad, {});
  base.Cerrar();
  e.usuario = e.programa + "/KVX.mdb";
  // KVX_BENCH_GUARDAR_MODELO: a copy of the model file kept there, to look at
  // it with other tools
  if (const QString guardar = qEnvironmentVariable("KVX_BENCH_GUARDAR_MODELO"); !guardar.isEmpty()) {
    QFile::remove(guardar);
    QFile::copy(e.modelo, guardar);
  }
  return e;
}

// A line of /proc/self/status in kB (VmRSS, VmHWM); -1 when absent.
long EstadoKb(const char* clave) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(clave)) return l.mid(qsizetype(std::strlen(clave))).trimmed().split(' ').value(0).toLong();
  return -1;
}
long RsidenteKb() { return EstadoKb("VmRSS:"); }
long PicoKb() { return EstadoKb("VmHWM:"); }

// The user database as the model, without the original a compaction kept
// beside it (the start after that compaction removes it).
void Reponer() {
  QFile::remove(E().usuario);
  QFile::remove(E().programa + "/KVXanterior.mdb");
  QFile::copy(E().modelo, E().usuario);
}

// Times of a step over n runs (each after its preparation), in seconds.
struct Tiempos {
  double mediana = 0, min = 0, max = 0;
};
Tiempos Medir(int n, const std::function<void()>& preparar, const std::function<void()>& paso) {
  std::vector<double> t;
  for (int i = 0; i < n; ++i) {
    if (preparar) preparar();
    QElapsedTimer r;
    r.start();
    paso();
    t.push_back(r.nsecsElapsed() / 1e9);
  }
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t.front(), t.back()};
}
// Two steps measured in turns, each after its preparation, so that a change
// in the machine's load falls on both alike.
std::pair<Tiempos, Tiempos> MedirAlternados(int n, const std::function<void()>& preparar, const std::function<void()>& a,
                                            const std::function<void()>& b) {
  std::vector<double> ta, tb;
  for (int i = 0; i < n; ++i) {
    for (int cual = 0; cual < 2; ++cual) {
      if (preparar) preparar();
      QElapsedTimer r;
      r.start();
      (cual == 0 ? a : b)();
      (cual == 0 ? ta : tb).push_back(r.nsecsElapsed() / 1e9);
    }
  }
  auto resumen = [](std::vector<double>& t) {
    std::sort(t.begin(), t.end());
    return Tiempos{t[t.size() / 2], t.front(), t.back()};
  };
  return {resumen(ta), resumen(tb)};
}

[[noreturn]] void Fallo(sqlite3* h, const char* que) {
  std::fprintf(stderr, "baseline FAILED (%s): %s\n", que, h ? sqlite3_errmsg(h) : "no connection");
  std::exit(1);
}
void Exigir(sqlite3* h, int rc, int esperado, const char* que) {
  if (rc != esperado) Fallo(h, que);
}

sqlite3* AbrirBare(int modo = SQLITE_OPEN_READWRITE) {
  sqlite3* h = nullptr;
  Exigir(h, sqlite3_open_v2(QFile::encodeName(E().usuario).constData(), &h, modo, nullptr), SQLITE_OK, "open");
  Exigir(h, sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK, "first read");
  return h;
}

// SQLite's own open of the file with a first read of its schema.
void SqliteAbrir() { sqlite3_close(AbrirBare()); }

// The same open with the check the program runs on the file before it
// writes (quick_check of every page and row), whose answer must be "ok". It
// runs read-only, as the program's look at the file does: on a connection
// that can write, SQLite's check also evaluates every row's CHECK
// constraints, about 70 % more work on the large files.
void QuickCheck(sqlite3* h) {
  sqlite3_stmt* st = nullptr;
  Exigir(h, sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr), SQLITE_OK, "quick_check");
  Exigir(h, sqlite3_step(st), SQLITE_ROW, "quick_check");
  if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") != 0) {
    std::fprintf(stderr, "quick_check: %s\n", sqlite3_column_text(st, 0));
    Fallo(h, "quick_check not ok");
  }
  Exigir(h, sqlite3_finalize(st), SQLITE_OK, "quick_check");
}
// The catalog's check, which the program's look at the files also makes.
void QuickCheckCatalogo() {
  sqlite3* h = nullptr;
  Exigir(h, sqlite3_open_v2(QFile::encodeName(E().sistema).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK, "open the catalog");
  QuickCheck(h);
  sqlite3_close(h);
}
void SqliteIntegridad() {
  sqlite3* h = AbrirBare(SQLITE_OPEN_READONLY);
  QuickCheck(h);
  sqlite3_close(h);
  QuickCheckCatalogo();
}

// Every row of a statement stepped and every column read; the rows counted.
// Every row stepped and every column read; `textos`, when given, gets the
// texts of the column named `columna` (what a combo box shows of the list).
long LeerFilas(sqlite3* h, sqlite3_stmt* st, const char* que, QStringList* textos = nullptr, const char* columna = nullptr) {
  long n = 0;
  int rc, mostrada = -1;
  if (textos)
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      if (std::strcmp(sqlite3_column_name(st, c), columna) == 0) mostrada = c;
  if (textos && mostrada < 0) Fallo(h, que);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    if (textos) *textos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, mostrada)));
    ++n;
  }
  Exigir(h, rc, SQLITE_DONE, que);
  Exigir(h, sqlite3_finalize(st), SQLITE_OK, que);
  return n;
}

// The catalog's lists the list window shows, read bare over the catalog
// attached: the seven its load fills, then the two the first row's display
// narrows (the types of its class, the destinations of its group). Each must
// answer rows.
// What the list window shows at its opening, read bare: every row's three
// columns, and the texts of the class, type and destination lists.
struct ListaLeida {
  std::vector<std::array<QString, 3>> filas;
  QStringList clases, tipos, destinos;
};

void ListasDelCatalogo(sqlite3* h, long clase, long grupo, ListaLeida* lista = nullptr) {
  static const char* const cargadas[] = {
      "SELECT * FROM sis.TipoTramite WHERE tra_Habilitado = -1 ORDER BY tra_Descr",
      "SELECT * FROM sis.TramitesSub WHERE str_Habilitado = -1 ORDER BY str_Descr",
      "SELECT * FROM sis.TipoOrigen ORDER BY Id_Origen",
      "SELECT * FROM sis.OpDestinos ORDER BY des_Descr",
      "SELECT * FROM sis.OpDestinosSub ORDER BY des_Descr",
      "SELECT a.Id_Motivo, a.Motivo FROM sis.MotivosTramite a, sis.MotivosProf_Rel b WHERE a.Id_Motivo = b.Id_Motivo "
      "AND b.Id_Profe = 1 ORDER BY Motivo",
      "SELECT * FROM sis.Profesionales ORDER BY Profesional",
  };
  for (const char* sql : cargadas) {
    sqlite3_stmt* st = nullptr;
    Exigir(h, sqlite3_prepare_v2(h, sql, -1, &st, nullptr), SQLITE_OK, sql);
    const bool clases = lista && sql == cargadas[0], destinos = lista && sql == cargadas[3];
    if (LeerFilas(h, st, sql, clases ? &lista->clases : destinos ? &lista->destinos : nullptr,
                  clases ? "tra_Descr" : "des_Descr") == 0)
      Fallo(h, sql);
  }
  sqlite3_stmt* st = nullptr;
  const char* tipos = "SELECT * FROM sis.TramitesSub WHERE Id_Subtra >= ? AND Id_Subtra <= ? AND str_Habilitado = -1 ORDER BY str_Descr";
  Exigir(h, sqlite3_prepare_v2(h, tipos, -1, &st, nullptr), SQLITE_OK, tipos);
  Exigir(h, sqlite3_bind_int64(st, 1, clase * 100 + 1), SQLITE_OK, tipos);
  Exigir(h, sqlite3_bind_int64(st, 2, clase * 100 + 99), SQLITE_OK, tipos);
  if (LeerFilas(h, st, tipos, lista ? &lista->tipos : nullptr, "str_Descr") == 0) Fallo(h, tipos);
  const char* destinos = "SELECT * FROM sis.OpDestinosSub WHERE des_Codigo = ? ORDER BY des_Descr";
  Exigir(h, sqlite3_prepare_v2(h, destinos, -1, &st, nullptr), SQLITE_OK, destinos);
  Exigir(h, sqlite3_bind_int64(st, 1, grupo), SQLITE_OK, destinos);
  if (LeerFilas(h, st, destinos) == 0) Fallo(h, destinos);
}

// That open and the two checks, then the procedure list's rows read bare: the list's
// statement over the catalog attached, every row stepped and every column read,
// and the catalog's lists the window shows with them.
long SqliteConLista(ListaLeida* lista = nullptr) {
  QuickCheckCatalogo();
  sqlite3* h = AbrirBare(SQLITE_OPEN_READONLY);
  QuickCheck(h);
  const QByteArray adjunto = "ATTACH '" + QFile::encodeName(E().sistema) + "' AS sis";
  Exigir(h, sqlite3_exec(h, adjunto.constData(), nullptr, nullptr, nullptr), SQLITE_OK, "attach the catalog");
  sqlite3_stmt* st = nullptr;
  Exigir(h,
         sqlite3_prepare_v2(h, "SELECT tr.*, tt.tra_Descr, st.str_Descr FROM Tramites tr, sis.TipoTramite tt, sis.TramitesSub st "
                               "WHERE tr.Id_Tipo=tt.Id_Tipo AND tr.Id_Subtra=st.Id_Subtra AND tr.Cuit=? ORDER BY tr.Id_Tramite DESC",
                            -1, &st, nullptr),
         SQLITE_OK, "the list's statement");
  Exigir(h, sqlite3_bind_double(st, 1, 20123456786.0), SQLITE_OK, "bind");
  long n = 0, clase = 0, grupo = 0;
  int rc;
  // the grid's three columns: the class's and the type's names, the description
  int columnas[3] = {-1, -1, -1};
  for (int c = 0; c < sqlite3_column_count(st); ++c) {
    const char* nombre = sqlite3_column_name(st, c);
    for (int k = 0; k < 3; ++k)
      if (std::strcmp(nombre, std::array{"tra_Descr", "str_Descr", "tra_Aclara"}[size_t(k)]) == 0) columnas[k] = c;
  }
  if (lista && std::count(std::begin(columnas), std::end(columnas), -1)) Fallo(h, "the list's columns");
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      // the first row is the one the window shows
      if (n == 0 && std::strcmp(sqlite3_column_name(st, c), "Id_Tipo") == 0) clase = sqlite3_column_int64(st, c);
      if (n == 0 && std::strcmp(sqlite3_column_name(st, c), "Id_Destino") == 0) grupo = sqlite3_column_int64(st, c);
    }
    if (lista) {
      std::array<QString, 3> fila;
      for (int k = 0; k < 3; ++k) fila[size_t(k)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, columnas[k])));
      lista->filas.push_back(std::move(fila));
    }
    ++n;
  }
  Exigir(h, rc, SQLITE_DONE, "the list's rows");
  Exigir(h, sqlite3_finalize(st), SQLITE_OK, "the list's rows");
  if (n > 0) ListasDelCatalogo(h, clase, grupo, lista);
  Exigir(h, sqlite3_close(h), SQLITE_OK, "close");
  return n;
}

// The simplest window showing what the list window shows when it opens: the
// procedures in a table of their three columns (every row), the first row's
// class, type, destination and description with their labels in a frame, the
// eight buttons, at the list window's size; shown, painted once and closed.
// Made the plainest way (Qt's own widgets, placed by hand, items filled one
// by one), with no data binding, no modes, no pictures.
void VentanaSimple(const ListaLeida& lista) {
  QDialog w;
  w.setWindowTitle(QStringLiteral("Trámites"));
  w.resize(633, 482);
  auto* tabla = new QTableWidget(int(lista.filas.size()), 3, &w);
  tabla->setGeometry(8, 0, 545, 161);
  tabla->setHorizontalHeaderLabels({QStringLiteral("Clase Trámite"), QStringLiteral("Tipo Trámite"),
                                    QStringLiteral("Descripción del Trámite")});
  for (int r = 0; r < int(lista.filas.size()); ++r)
    for (int c = 0; c < 3; ++c) tabla->setItem(r, c, new QTableWidgetItem(lista.filas[size_t(r)][size_t(c)]));
  if (!lista.filas.empty()) tabla->selectRow(0);
  auto* marco = new QGroupBox(QStringLiteral("Datos del Trámite"), &w);
  marco->setGeometry(8, 168, 545, 310);
  auto desplegable = [&](const QString& rotulo, const QStringList& textos, int y) {
    (new QLabel(rotulo, marco))->setGeometry(8, y, 529, 25);
    auto* combo = new QComboBox(marco);
    combo->addItems(textos);
    combo->setGeometry(8, y + 24, 529, 21);
  };
  desplegable(QStringLiteral("Clase"), lista.clases, 16);
  desplegable(QStringLiteral("Tipo"), lista.tipos, 64);
  desplegable(QStringLiteral("Destino"), lista.destinos, 112);
  (new QLabel(QStringLiteral("Descripción del Trámite"), marco))->setGeometry(8, 160, 529, 25);
  auto* descripcion = new QLineEdit(marco);
  descripcion->setGeometry(8, 184, 529, 25);
  if (!lista.filas.empty()) descripcion->setText(lista.filas.front()[2]);
  int y = 12;
  for (const char* boton : {"Agre", "Mod", "Elim", "Acep", "Canc", "Impr", "XML", "Siguiente"}) {
    (new QPushButton(QString::fromUtf8(boton), &w))->setGeometry(572, y, 50, 37);
    y += 44;
  }
  w.show();
  QCoreApplication::processEvents();
  w.close();
}

// SQLite's own VACUUM INTO a file beside it (the stored schema names only
// built-in collations, so the bare connection can copy it).
void SqliteVacuum() {
  const QByteArray destino = QFile::encodeName(E().usuario + ".vac");
  QFile::remove(E().usuario + ".vac");
  sqlite3* h = AbrirBare();
  sqlite3_stmt* st = nullptr;
  Exigir(h, sqlite3_prepare_v2(h, "VACUUM INTO ?", -1, &st, nullptr), SQLITE_OK, "VACUUM INTO");
  sqlite3_bind_text(st, 1, destino.constData(), -1, SQLITE_TRANSIENT);
  Exigir(h, sqlite3_step(st), SQLITE_DONE, "VACUUM INTO");
  sqlite3_finalize(st);
  sqlite3_close(h);
  if (!QFileInfo::exists(E().usuario + ".vac")) Fallo(nullptr, "VACUUM INTO wrote no file");
}

// The simplest safe program that does the exit compaction's work: VACUUM
// INTO a file beside the database, SQLite's quick_check of that copy (which
// must answer "ok"), the copy flushed to the disk (fsync) and renamed over
// the database; every return code checked.
void SqliteCompactar() {
  const QByteArray destino = QFile::encodeName(E().usuario + ".vac"), usuario = QFile::encodeName(E().usuario);
  QFile::remove(E().usuario + ".vac");
  sqlite3* h = AbrirBare();
  sqlite3_stmt* st = nullptr;
  Exigir(h, sqlite3_prepare_v2(h, "VACUUM INTO ?", -1, &st, nullptr), SQLITE_OK, "VACUUM INTO");
  Exigir(h, sqlite3_bind_text(st, 1, destino.constData(), -1, SQLITE_TRANSIENT), SQLITE_OK, "VACUUM INTO");
  Exigir(h, sqlite3_step(st), SQLITE_DONE, "VACUUM INTO");
  Exigir(h, sqlite3_finalize(st), SQLITE_OK, "VACUUM INTO");
  Exigir(h, sqlite3_close(h), SQLITE_OK, "close");
  h = nullptr;
  Exigir(h, sqlite3_open_v2(destino.constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK, "open the copy");
  QuickCheck(h);
  Exigir(h, sqlite3_close(h), SQLITE_OK, "close the copy");
  const int fd = ::open(destino.constData(), O_RDONLY);
  if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) Fallo(nullptr, "fsync of the copy");
  if (::rename(destino.constData(), usuario.constData()) != 0) Fallo(nullptr, "rename of the copy");
}

// The program's exit compaction, which must succeed.
void Compactar() {
  if (!kvx::shell::CompactarBaseUsuario()) Fallo(nullptr, "the compaction failed");
}

Tiempos BaseAbrir() {
  static const Tiempos s = Medir(31, Reponer, SqliteAbrir);
  return s;
}
Tiempos BaseIntegridad() {
  static const Tiempos s = Medir(11, Reponer, SqliteIntegridad);
  return s;
}
Tiempos BaseVacuum() {
  static const Tiempos s = Medir(7, Reponer, [] {
    SqliteVacuum();
    QFile::remove(E().usuario + ".vac");
  });
  return s;
}

// Runs one step per iteration on a fresh copy of the model (the copy is not timed).
void Paso(benchmark::State& state, const Tiempos& base, const std::function<void(CBaseDatos&)>& paso, bool abrir = true) {
  for (auto _ : state) {
    state.PauseTiming();
    Reponer();
    auto db = std::make_unique<CBaseDatos>();
    if (abrir) db->Abrir(E().usuario);
    state.ResumeTiming();
    paso(*db);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  (void)base;
}

void BM_SqliteAbrir(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos&) { SqliteAbrir(); }, false);
}

void BM_Abrir(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { b.Abrir(E().usuario); }, false);
}

void BM_ActualizarEsquema(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::schema::ActualizarEsquema(b); });
}

void BM_VerificarVersion(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::schema::VerificarVersion(b); });
}

void BM_ReconstruirXTablas(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::schema::ReconstruirXTablas(b); });
}

void BM_VincularTablas(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) { kvx::shell::VincularTablas(b, E().sistema, E().cad, {}); });
}

void BM_ArranqueCompleto(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos& b) {
    b.Abrir(E().usuario);
    kvx::schema::PrepararBaseUsuario(b, false);
    kvx::shell::VincularTablas(b, E().sistema, E().cad, {});
  }, false);
}

// The start-up's look at the files before it writes: the user database's
// quick check and tables, and the catalog's and its 39 tables, the catalog's
// beside the user database's as the start-up runs them. Both must pass. Each
// look is made on the connection the start-up goes on with, as the program's
// are; they are answered for the openings that follow.
struct Revisadas {
  std::unique_ptr<CBaseDatos::Revisada> usuario, sistema;
};
Revisadas RevisarArchivos() {
  Revisadas r;
  std::future<QString> catalogo = std::async(std::launch::async, [&r] {
    return CBaseDatos::RevisarArchivo(E().sistema, kvx::shell::TablasCatalogo(), r.sistema);
  });
  const QString usuario =
      CBaseDatos::RevisarArchivoConColumnas(E().usuario, kvx::schema::TablasQueLaReconocen(), r.usuario);
  const QString sistema = catalogo.get();
  if (!usuario.isEmpty() || !sistema.isEmpty() || !r.usuario || !r.sistema)
    Fallo(nullptr, qPrintable("the look at the files refused them: " + usuario + " / " + sistema));
  return r;
}
// The user database opened for writing after its look, as the start-up opens
// it (the catalog's kept connection closed unused, as a start-up that opens
// only the user database would).
void AbrirRevisada(CBaseDatos& b) { b.Abrir(RevisarArchivos().usuario); }
// Both, as the start-up opens them.
void AbrirRevisadas(CBaseDatos& usuario, CBaseDatos& sistema) {
  Revisadas r = RevisarArchivos();
  usuario.Abrir(std::move(r.usuario));
  sistema.Abrir(std::move(r.sistema));
}

// The program's start-up with its procedure list open (frmPpal over the user
// database and the catalog), and its end.
void AbrirConLista() {
  kvx::vgo_Base = std::make_unique<CBaseDatos>();
  kvx::vgo_BaseSistema = std::make_unique<CBaseDatos>();
  AbrirRevisadas(*kvx::vgo_Base, *kvx::vgo_BaseSistema);
  kvx::schema::PrepararBaseUsuario(*kvx::vgo_Base, false);
  kvx::shell::VincularTablas(*kvx::vgo_Base, E().sistema, E().cad, {});
  kvx::vgd_Cuit = 20123456786.0;
  kvx::procedure::MostrarListaTramites(nullptr);
  QCoreApplication::processEvents();
}
void CerrarLista() {
  kvx::forms::Descargar<kvx::procedure::frmPpal>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  kvx::vgo_Base.reset();
  kvx::vgo_BaseSistema.reset();
}

void BM_RevisarArchivos(benchmark::State& state) {
  Paso(state, BaseAbrir(), [](CBaseDatos&) { RevisarArchivos(); }, false);
}

void BM_SqliteVacuum(benchmark::State& state) {
  Paso(state, BaseVacuum(), [](CBaseDatos&) { SqliteVacuum(); }, false);
}

void BM_CompactarAlSalir(benchmark::State& state) {
  Paso(state, BaseVacuum(), [](CBaseDatos&) { Compactar(); }, false);
}

}  // namespace

BENCHMARK(BM_SqliteAbrir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Abrir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActualizarEsquema)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificarVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReconstruirXTablas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VincularTablas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArranqueCompleto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevisarArchivos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteVacuum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactarAlSalir)->Unit(benchmark::kMillisecond);

// The ratios: each step's median wall time over its baseline's, with the
// range of the step's own runs.
void Ratios() {
  // A step on an open connection (abierta) is timed alone: the open before it
  // and the close after it are left out of each run.
  struct Fila { const char* paso; Tiempos base; std::function<void()> correr; bool abierta; std::function<void(CBaseDatos&)> enBase = {}; };
  const Tiempos abrir = BaseAbrir(), integridad = BaseIntegridad(), vacuum = BaseVacuum();
  auto medirEnBase = [](int n, const std::function<void(CBaseDatos&)>& paso) {
    std::vector<double> t;
    for (int i = 0; i < n; ++i) {
      Reponer();
      CBaseDatos b;
      b.Abrir(E().usuario);
      QElapsedTimer r;
      r.start();
      paso(b);
      t.push_back(r.nsecsElapsed() / 1e9);
    }
    std::sort(t.begin(), t.end());
    return Tiempos{t[t.size() / 2], t.front(), t.back()};
  };
  auto arranque = [] {
    // the whole start-up as the program runs it: the file checks, then the user database
    CBaseDatos b;
    AbrirRevisada(b);
    kvx::schema::PrepararBaseUsuario(b, false);
    kvx::shell::VincularTablas(b, E().sistema, E().cad, {});
  };
  const Fila filas[] = {
      {"open (CBaseDatos::Abrir)", abrir, [] { CBaseDatos b; b.Abrir(E().usuario); }, false},
      {"upgrade checks (ActualizarEsquema)", abrir, {}, true, [](CBaseDatos& b) { kvx::schema::ActualizarEsquema(b); }},
      {"version check (VerificarVersion)", abrir, {}, true, [](CBaseDatos& b) { kvx::schema::VerificarVersion(b); }},
      {"xTablas rebuild", abrir, {}, true, [](CBaseDatos& b) { kvx::schema::ReconstruirXTablas(b); }},
      {"links (39 catalog + 16 dBase)", abrir, {}, true, [](CBaseDatos& b) { kvx::shell::VincularTablas(b, E().sistema, E().cad, {}); }},
      {"file checks before writing (RevisarArchivo x2)", abrir, [] { RevisarArchivos(); }, false},
      {"whole start-up (checks, open, upgrade, links)", integridad, arranque, false},
  };
  std::printf("\n%-48s %22s %10s %8s\n", "step", "median (min-max) ms", "base ms", "ratio");
  for (const Fila& f : filas) {
    Tiempos t = f.abierta ? medirEnBase(15, f.enBase) : Medir(f.base.mediana == vacuum.mediana ? 7 : 15, Reponer, f.correr);
    std::printf("%-48s %8.2f (%5.2f-%6.2f) %10.2f %7.2fx\n", f.paso, t.mediana * 1e3, t.min * 1e3, t.max * 1e3,
                f.base.mediana * 1e3, t.mediana / f.base.mediana);
  }
  // the compaction against VACUUM INTO of the same file, in turns
  const auto [enTurnos, compactar] = MedirAlternados(9, Reponer, [] {
    SqliteVacuum();
    QFile::remove(E().usuario + ".vac");
  }, Compactar);
  std::printf("%-48s %8.2f (%5.2f-%6.2f) %10.2f %7.2fx\n", "compaction at exit (CompactarBaseUsuario)", compactar.mediana * 1e3,
              compactar.min * 1e3, compactar.max * 1e3, enTurnos.mediana * 1e3, compactar.mediana / enTurnos.mediana);
  {
    // the start of every day: on the file as the last exit's compaction left it
    const Tiempos t = Medir(15, [] {
      Reponer();
      Compactar();
    }, arranque);
    std::printf("%-48s %8.2f (%5.2f-%6.2f) %10.2f %7.2fx\n", "whole start-up after the exit compaction", t.mediana * 1e3,
                t.min * 1e3, t.max * 1e3, integridad.mediana * 1e3, t.mediana / integridad.mediana);
  }
  {
    // the start-up with the procedure list opened as the program opens it
    // (frmPpal over the user database and the catalog), in turns with open +
    // quick_check + a bare read of the list's rows and catalog lists
    const int tramites = Tramites();
    long leidas = 0, listadas = 0;
    const auto [bare, conLista] = MedirAlternados(7, Reponer, [&] { leidas = SqliteConLista(); }, [&] {
      AbrirConLista();
      listadas = kvx::forms::Instancia<kvx::procedure::frmPpal>().dtaDatos()->RecordCount();
      CerrarLista();
    });
    if (leidas != tramites) Fallo(nullptr, "the bare read of the list did not read every procedure");
    std::printf("%-48s %8.2f (%5.2f-%6.2f) %10.2f %7.2fx  (%ld of %d procedures listed; baseline ok, %ld rows)\n",
                "whole start-up with the procedure list", conLista.mediana * 1e3, conLista.min * 1e3, conLista.max * 1e3,
                bare.mediana * 1e3, conLista.mediana / bare.mediana, listadas, tramites, leidas);

  }
  std::printf("baselines ok: open %.2f ms (%.2f-%.2f), open + quick_check %.2f ms (%.2f-%.2f), "
              "VACUUM INTO %.2f ms (%.2f-%.2f)\n",
              abrir.mediana * 1e3, abrir.min * 1e3, abrir.max * 1e3, integridad.mediana * 1e3, integridad.min * 1e3,
              integridad.max * 1e3, enTurnos.mediana * 1e3, enTurnos.min * 1e3, enTurnos.max * 1e3);
}

// Two sides in turns, at least 30 turns (KVX_BENCH_TURNOS for more), each
// side from the model file copied again so that neither finds the other's
// pages in SQLite's cache (the copy is outside the times): each side's median
// and 95th percentile of wall and processor time, and their ratios.
struct EnTurnosResultado {
  double pared = 0, pared95 = 0, base = 0, base95 = 0;  // wall medians and 95th percentiles, seconds
};
EnTurnosResultado EnTurnos(const char* que, const std::function<void()>& programa, const std::function<void()>& base) {
  E();
  const int turnos = std::max(30, qEnvironmentVariableIntValue("KVX_BENCH_TURNOS"));
  std::vector<double> pa, ca, pb, cb;
  auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
  };
  auto medir = [&](const std::function<void()>& f, std::vector<double>& pared, std::vector<double>& proc) {
    Reponer();
    const double c0 = cpu();
    QElapsedTimer r;
    r.start();
    f();
    pared.push_back(r.nsecsElapsed() / 1e9);
    proc.push_back(cpu() - c0);
  };
  for (int i = 0; i < turnos; ++i) {
    medir(base, pb, cb);
    medir(programa, pa, ca);
  }
  auto reparto = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return std::pair<double, double>{v[v.size() / 2], v[(v.size() * 95 + 99) / 100 - 1]};
  };
  const auto [wa, wa95] = reparto(pa);
  const auto [wb, wb95] = reparto(pb);
  const auto [xa, xa95] = reparto(ca);
  const auto [xb, xb95] = reparto(cb);
  std::printf("%s, %d procedures (%.1f MB): wall %.1f ms (p95 %.1f) / baseline %.1f ms (p95 %.1f) = %.2fx "
              "(p95 %.2fx); cpu %.1f ms (p95 %.1f) / %.1f ms (p95 %.1f) = %.2fx (p95 %.2fx); %d turns, baseline ok\n",
              que, Tramites(), QFileInfo(E().modelo).size() / 1048576.0, wa * 1e3, wa95 * 1e3, wb * 1e3, wb95 * 1e3, wa / wb,
              wa95 / wb95, xa * 1e3, xa95 * 1e3, xb * 1e3, xb95 * 1e3, xa / xb, xa95 / xb95, turnos);
  std::fflush(stdout);
  return {wa, wa95, wb, wb95};
}

// The same two sides at each size of Tamanos() (each ten times the one
// before), and then, per size, the ratio beside how much each side grew from
// the size before (a side that grows as its data grows tenfold grows 10x).
void PorTamanos(const char* que, const std::function<EnTurnosResultado()>& medir) {
  std::vector<std::pair<int, EnTurnosResultado>> filas;
  for (int n : Tamanos()) {
    Tramites() = n;
    filas.emplace_back(n, medir());
  }
  std::printf("%s by size:\n%12s %12s %12s %8s %10s %14s %14s\n", que, "procedures", "program ms", "baseline ms",
              "ratio", "p95 ratio", "program grew", "baseline grew");
  for (size_t i = 0; i < filas.size(); ++i) {
    const auto& [n, r] = filas[i];
    std::printf("%12d %12.1f %12.1f %7.2fx %9.2fx", n, r.pared * 1e3, r.base * 1e3, r.pared / r.base, r.pared95 / r.base95);
    if (i > 0)
      std::printf(" %13.2fx %13.2fx", r.pared / filas[i - 1].second.pared, r.base / filas[i - 1].second.base);
    std::printf("\n");
  }
  std::fflush(stdout);
}

// The compaction at exit alone (KVX_BENCH_COMPACTACION set), in turns with
// the simplest safe program doing its work (SqliteCompactar), at each size of
// Tamanos() (KVX_BENCH_TRAMITES alone: that size only). After the turns the
// file the program placed must pass SQLite's quick_check.
EnTurnosResultado CompactacionUnTamano() {
  const EnTurnosResultado r = EnTurnos("compaction at exit over VACUUM INTO + quick_check + fsync + rename", [] {
    Compactar();
  }, SqliteCompactar);
  Reponer();
  Compactar();
  sqlite3* h = nullptr;
  Exigir(h, sqlite3_open_v2(QFile::encodeName(E().usuario).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK,
         "open the compacted file");
  QuickCheck(h);
  sqlite3_close(h);
  return r;
}
void Compactacion() {
  if (qEnvironmentVariableIsSet("KVX_BENCH_TRAMITES")) CompactacionUnTamano();
  else PorTamanos("compaction at exit", CompactacionUnTamano);
}

// The start-up alone (KVX_BENCH_ARRANQUE set): the whole start-up in turns
// with open + quick_check of the same file, then the start-up with the
// procedure list open in turns with that open and check plus a bare read of
// the list's rows and of the catalog lists the window shows; at each size of
// Tamanos() (KVX_BENCH_TRAMITES alone: that size only).
EnTurnosResultado ArranqueUnTamano() {
  EnTurnos("whole start-up over open + quick_check of both files", [] {
    CBaseDatos b;
    AbrirRevisada(b);
    kvx::schema::PrepararBaseUsuario(b, false);
    kvx::shell::VincularTablas(b, E().sistema, E().cad, {});
  }, SqliteIntegridad);
  const long tramites = Tramites();
  EnTurnos("start-up with the procedure list over open + quick_check of both files + the list's rows and catalog lists bare", [&] {
    AbrirConLista();
    const long listadas = kvx::forms::Instancia<kvx::procedure::frmPpal>().dtaDatos()->RecordCount();
    CerrarLista();
    if (listadas != tramites) Fallo(nullptr, "the list did not list every procedure");
  }, [&] {
    if (SqliteConLista() != tramites) Fallo(nullptr, "the bare read of the list did not read every procedure");
  });
  // The same start-up against a bare side that also shows what it read, in
  // the simplest window (VentanaSimple): the start-up's own window is work
  // it must do, which the read alone leaves out. Known first to show the
  // program's rows: every cell of the bare table is the list's grid's text.
  {
    ListaLeida lista;
    SqliteConLista(&lista);
    AbrirConLista();
    auto& grilla = *kvx::forms::Instancia<kvx::procedure::frmPpal>().Ctl<kvx::forms::GrillaDatos>("grdDatos");
    bool iguales = grilla.ColumnCount() == 3 && long(lista.filas.size()) == tramites;
    for (int r = 0; iguales && r < int(lista.filas.size()); ++r)
      for (int c = 0; iguales && c < 3; ++c) iguales = grilla.Columns(c).CellText(r) == lista.filas[size_t(r)][size_t(c)];
    CerrarLista();
    std::printf("the simplest window's table: %s the list's grid, %ld rows\n", iguales ? "the same as" : "NOT the same as",
                long(lista.filas.size()));
    if (!iguales) Fallo(nullptr, "the simplest window does not show the list's rows");
  }
  return EnTurnos("start-up with the procedure list over open + quick_check of both files + the list's rows and catalog "
                  "lists bare shown in the simplest window", [&] {
    AbrirConLista();
    const long listadas = kvx::forms::Instancia<kvx::procedure::frmPpal>().dtaDatos()->RecordCount();
    CerrarLista();
    if (listadas != tramites) Fallo(nullptr, "the list did not list every procedure");
  }, [&] {
    ListaLeida lista;
    if (SqliteConLista(&lista) != tramites || long(lista.filas.size()) != tramites)
      Fallo(nullptr, "the bare read of the list did not read every procedure");
    VentanaSimple(lista);
  });
}
void Arranque() {
  if (qEnvironmentVariableIsSet("KVX_BENCH_TRAMITES")) ArranqueUnTamano();
  else PorTamanos("start-up with the procedure list", ArranqueUnTamano);
}

// Memory, in a process of its own (KVX_BENCH_MEMORIA set): what the start-up
// with the list open adds to the process once its files are made, beside the
// UTF-16 bytes of the three columns the list binds. Run once with
// KVX_BENCH_TRAMITES=1 for the shipped file's start.
void Memoria() {
  E();
  Reponer();
  const long antes = RsidenteKb();
  AbrirConLista();
  const long abierta = RsidenteKb();
  double columnas = 0;
  {
    auto rs = kvx::vgo_Base->AbrirRecordset(
        "SELECT sum(len(tt.tra_Descr) + len(st.str_Descr) + len(tr.tra_Aclara)) FROM Tramites tr, TipoTramite tt, "
        "TramitesSub st WHERE tr.Id_Tipo=tt.Id_Tipo and tr.Id_Subtra=st.Id_Subtra and tr.Cuit=?",
        kvx::db::dbOpenSnapshot, {kvx::vgd_Cuit});
    columnas = rs->Value(0).toDouble() * 2;
    rs->Close();
  }
  CerrarLista();
  if (antes < 0 || abierta < 0) Fallo(nullptr, "no resident size in /proc/self/status");
  std::printf("memory: the start-up with the list open adds %.1f MB resident (%.1f MB before it, peak %.1f MB); "
              "the list's bound columns %.2f MB\n",
              (abierta - antes) / 1024.0, antes / 1024.0, PicoKb() / 1024.0, columnas / 1048576.0);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (qEnvironmentVariableIsSet("KVX_BENCH_COMPACTACION")) {
    Compactacion();
    return 0;
  }
  if (qEnvironmentVariableIsSet("KVX_BENCH_ARRANQUE")) {
    Arranque();
    return 0;
  }
  if (qEnvironmentVariableIsSet("KVX_BENCH_MEMORIA")) {
    Memoria();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Ratios();
  return 0;
}
