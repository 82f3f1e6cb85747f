// The CAD step's filling of the exchange files for a horizontal-property
// procedure of 500 functional-unit sheet rows, each with one stairs, one
// mezzanine and one ramp row (500 polygons and 1,500 superposed surfaces,
// read from the user database and appended through the dBase links), against
// shapelib appending the same records to the same files directly. Each
// iteration starts from the shipped empty files. Goal: within 3x.
//
// The catalog and the Cad folder come from the build's program folder
// (../dist/programa beside this benchmark, or $KVX_PROGRAMA).

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"
#include "sections/drawing/TablasCad.h"
#include "shell/TablasVinculadas.h"

namespace {

using kvx::db::CBaseDatos;
constexpr int kFilas = 500;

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
  kvx::vgl_IdTramite = 1;
  kvx::vgl_IdTipo = 13;
  kvx::vgl_IdSubtra = 1;
  kvx::vgl_OrdParcela = 1;
  kvx::vgl_Partido = 45;
  CBaseDatos& b = *kvx::vgo_Base;
  const QVariantList k{cuit, 1};
  b.BeginTrans();
  try {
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
  for (int i = 1; i <= kFilas; ++i) {
    b.Ejecutar("INSERT INTO PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_NroUF, pla_Planta, pla_Poligono, pla_SupCub, "
               "pla_SupSem, pla_SupDes, pla_Balcon, pla_ep_Int, pla_es_Int, pla_ra_Int, pla_SuperP, pla_TotPol, pla_TotUF, "
               "Id_DestinoUF, Id_Estado) VALUES (?, ?, ?, ?, ?, ?, 45.5, 3.25, 0, 2.5, 0, 0, 0, 0, 51.25, 51.25, 1, 1)",
               k + QVariantList{i, QString::number(i), QString("%1").arg(i % 20, 2, 10, QChar('0')), QString::number(i)});
    for (const char* t : {"PlanillaSpEs", "PlanillaSpEn", "PlanillaSpRa"})
      b.Ejecutar(QString("INSERT INTO ") + t + " (Cuit, Id_Tramite, Id_Ordinal, pla_Ordinal, Id_Planilla, pla_Planta, "
                 "pla_Poligono, pla_Metros) VALUES (?, ?, ?, 1, 'UF', '01', ?, 4.75)",
                 k + QVariantList{i, QString::number(i + 1000)});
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

// Both sides must leave the same records: 500 polygons and 500 rows in each
// sub-list file, as plain shapelib reads them back.
bool Completos(benchmark::State* st) {
  const QByteArray cad = QFile::encodeName(E().cad);
  for (const char* t : {"/Poligono.dbf", "/sup_esca.dbf", "/sup_entr.dbf", "/sup_ramp.dbf"}) {
    DBFHandle h = DBFOpen((cad + t).constData(), "rb");
    const int n = h ? DBFGetRecordCount(h) : -1;
    if (h) DBFClose(h);
    if (n != kFilas) {
      const QByteArray m = QByteArray(t) + " holds " + QByteArray::number(n) + " records";
      if (st) st->SkipWithError(m.constData());
      else std::fprintf(stderr, "%s\n", m.constData());
      g_fallo = true;
      return false;
    }
  }
  return true;
}

double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Plain shapelib writing the same records; false when any call failed (a
// baseline that failed measures nothing).
bool Directo() {
  const QByteArray cad = QFile::encodeName(E().cad);
  bool ok = true;
  DBFHandle p = DBFOpen((cad + "/Poligono.dbf").constData(), "rb+");
  ok = p != nullptr;
  for (int i = 0; ok && i < kFilas; ++i) {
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
    for (int i = 0; ok && i < kFilas; ++i) {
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
  for (auto _ : st) {
    st.PauseTiming();
    Reponer();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = Directo();
    if (!ok) {
      st.SkipWithError("a shapelib call failed");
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
// machine's load falls on both; the ratio of the medians with the range of
// the per-turn ratios.
void EnTurnos(int veces) {
  std::vector<double> a, b, r;
  const auto medir = [](const std::function<bool()>& f, std::vector<double>& en) {
    Reponer();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = f();
    en.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    return ok && Completos(nullptr);
  };
  for (int i = 0; i < veces && !g_fallo; ++i) {
    if (!medir(kvx::sections::drawing::LlenarTablasCad, a) || !medir(Directo, b)) g_fallo = true;
    else r.push_back(a.back() / b.back());
  }
  if (g_fallo) {
    std::printf("in turns: a run FAILED\n");
    return;
  }
  std::sort(r.begin(), r.end());
  const double ma = Mediana(a), mb = Mediana(b);
  std::printf("in turns: %.2f ms / shapelib %.2f ms = %.2fx (turns %.2f-%.2f, %d alternated), every run succeeded\n",
              ma * 1e3, mb * 1e3, ma / mb, r.front(), r.back(), veces);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double a = Mediana(g_llenado), b = Mediana(g_shapelib);
  std::printf("\n%-52s %10s %10s %7s\n", "work", "median ms", "shapelib", "ratio");
  std::printf("%-52s %10.2f %10.2f %7.2f\n", "500 sheet rows + 1,500 sub-list rows exported", a * 1e3, b * 1e3,
              b > 0 ? a / b : 0);
  std::printf("%s\n", g_fallo ? "a run failed: the figures above are no measure" : "every run of both sides succeeded");
  if (!g_fallo) EnTurnos(15);
  std::fflush(stdout);
  benchmark::Shutdown();
  kvx::vgo_Base.reset();
  kvx::vgo_BaseSistema.reset();
  return g_fallo ? 1 : 0;
}
