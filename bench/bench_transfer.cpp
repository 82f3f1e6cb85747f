// The procedure document and package of a procedure with 50 parcels and full
// sections, against the same queries run bare on SQLite (prepared, bound,
// stepped and read, no recordset and no document).
#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/GeneradorXml.h"

using namespace kvx;

namespace {

constexpr double kCuit = 20123456786;
constexpr int kParcelas = 50;

struct Entorno {
  QTemporaryDir dir;
  std::vector<std::pair<QString, QVariantList>> consultas;

  void Insertar(const char* tabla, const std::vector<std::pair<const char*, QVariant>>& fila) {
    QStringList c, m;
    QVariantList v;
    for (const auto& [n, x] : fila) {
      c << n;
      m << "?";
      v << x;
    }
    vgo_Base->Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, c.join(','), m.join(',')), v);
  }

  Entorno() {
    ReiniciarContexto();
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    vgo_Base->Ejecutar("CREATE TABLE TramitesSub (Id_SubTra Long, str_codigo text(10))");
    vgo_Base->Ejecutar("CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, Id_Destino text(10))");
    Insertar("TramitesSub", {{"Id_SubTra", 701}, {"str_codigo", "701"}});
    Insertar("OpDestinosSub", {{"des_Codigo", 1}, {"des_SubCodigo", 2}, {"Id_Destino", "P200"}});
    vgd_Cuit = kCuit;
    vgl_IdTramite = 1;
    vgl_IdTipo = 7;
    vgl_IdSubtra = 701;
    vgo_Base->BeginTrans();
    Insertar("Tramites", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Tipo", 7}, {"Id_Subtra", 701}, {"Id_Destino", 1},
                          {"Id_NDD", 2}, {"tra_Aclara", "Lote"}, {"tra_final", "Si"}, {"tra_Origen", "KVX"}});
    for (int p = 1; p <= kParcelas; ++p) {
      const auto k = [&](std::vector<std::pair<const char*, QVariant>> f) {
        f.insert(f.begin(), {{"Cuit", kCuit}, {"Id_Tramite", 1}});
        return f;
      };
      Insertar("TramitesDetalle", k({{"Id_Ordinal", p}, {"Id_TipoParc", 1}, {"det_pdo", 12}, {"det_pda", 1000 + p},
                                     {"det_MzaN", p}, {"det_Intere", "*"}, {"det_Tramitar", true}}));
      for (int t = 1; t <= 2; ++t)
        Insertar("Titulares", k({{"Id_Ordinal", p}, {"tit_Ordinal", t}, {"tit_EsTitu", t == 1 ? "Si" : "No"},
                                 {"tit_TipoId", 1}, {"tit_Apell", "Apellido"}, {"tit_Calle", "Calle"}}));
      Insertar("Infraestructura", k({{"Id_Ordinal", p}, {"inf_Agua", true}, {"inf_Gas", true}}));
      Insertar("DesigPlano", k({{"Id_Ordinal", p}, {"des_Partido", 12}, {"des_Texto", "texto"}}));
      Insertar("InscripDominio", k({{"Id_Ordinal", p}, {"ide_Ordinal", 1}, {"Id_TipoDom", 2}, {"ide_NroDom", "5"}}));
      Insertar("PlanoAntecedente", k({{"Id_Ordinal", p}, {"ide_Ordinal", 1}, {"Id_TipoReg", 1}, {"Id_Campos", 1}}));
      for (int l = 1; l <= 4; ++l) {
        Insertar("LadosParcela", k({{"Id_Ordinal", p}, {"lad_Ordinal", l}, {"Id_Rumbo", l}, {"lad_Long", 10.5 * l},
                                    {"Id_CaraParc", 1}, {"lad_Descr", "lindero"}}));
        Insertar("LadosDominial", k({{"Id_Ordinal", p}, {"lad_Ordinal", l}, {"lad_Descr", "lindero"}}));
      }
      Insertar("Superficie", k({{"Id_Ordinal", p}, {"sup_DomCat", "C"}, {"sup_Metros", 300.25}}));
      Insertar("Superficie", k({{"Id_Ordinal", p}, {"sup_DomCat", "D"}, {"sup_Metros", 300}}));
      Insertar("Domicilios", k({{"Id_Ordinal", p}, {"dom_CalleU", "Mitre"}, {"dom_CalleP", "Mitre"}}));
      Insertar("Restricciones", k({{"Id_Ordinal", p}, {"res_Numero", 1}, {"res_Nota", "nota"}}));
      Insertar("DatosComplem", k({{"Id_Ordinal", p}, {"dat_Ordinal", 1}, {"dat_DistCalle", 15.5}}));
      for (int f = 1; f <= 2; ++f) {
        Insertar("FormuDatas", k({{"Id_OrdPpal", p}, {"frm_Formu", "901"}, {"Id_Ordinal", f}, {"frm_Antece", "N"},
                                  {"frm_SupCub", 80.5}}));
        for (int c = 1; c <= 3; ++c) {
          Insertar("FormuCarac", k({{"Id_OrdPpal", p}, {"frm_Formu", "901"}, {"Id_Ordinal", f}, {"frm_Area", 1},
                                    {"Id_Caracter", c}}));
          Insertar("FormuValores", k({{"Id_OrdPpal", p}, {"frm_Formu", "901"}, {"Id_Ordinal", f}, {"frm_Area", 1},
                                      {"Id_Caracter", c}, {"Id_Valor", c * 10}, {"frm_Rubro", 1}}));
        }
      }
      Insertar("Origenes", k({{"Id_Ordinal", p}, {"ori_Ordinal", 1}, {"ori_Pdo", 12}, {"ori_Pda", p}}));
    }
    vgo_Base->CommitTrans();
    transfer::InstalarReportero([](const QString&, int, const QString&) {});
    // the queries one document asks, in order
    transfer::ObservarConsultas([this](const QString& s, const QVariantList& p) { consultas.emplace_back(s, p); });
    QDomDocument doc;
    transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-1001");
    transfer::ObservarConsultas({});
  }
};

Entorno& E() {
  static Entorno e;
  return e;
}

void BM_DocumentoTramite(benchmark::State& state) {
  Entorno& e = E();
  for (auto _ : state) {
    QDomDocument doc;
    transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-1001");
    benchmark::DoNotOptimize(doc.documentElement().childNodes().count());
  }
  state.counters["consultas"] = static_cast<double>(e.consultas.size());
}
BENCHMARK(BM_DocumentoTramite)->Unit(benchmark::kMillisecond);

void BM_PaqueteCompleto(benchmark::State& state) {
  Entorno& e = E();
  int corrida = 0;
  for (auto _ : state) {
    const QString carpeta = e.dir.filePath(QStringLiteral("p%1").arg(++corrida));
    QDir().mkpath(carpeta);
    QDomDocument doc;
    transfer::GenerarXmlAplicativo(*vgo_Base, doc, carpeta, kCuit, 1, "Lote");
    QFile s(QDir(carpeta).filePath("KVX-12-1001.txt"));
    s.open(QIODevice::WriteOnly);
    s.write("script\r\n");
    s.close();
    benchmark::DoNotOptimize(transfer::GenerarXmlTramite(*vgo_Base, doc, carpeta, kCuit, 1, "KVX-12-1001", "Lote"));
  }
}
BENCHMARK(BM_PaqueteCompleto)->Unit(benchmark::kMillisecond);

void BM_ConsultasSqliteDirectas(benchmark::State& state) {
  Entorno& e = E();
  sqlite3* db = vgo_Base->Handle();
  // the same statements prepared once each per pass, as the writer opens them
  int omitidas = 0;
  for (auto _ : state) {
    omitidas = 0;
    for (const auto& [sql, params] : e.consultas) {
      sqlite3_stmt* st = nullptr;
      const QByteArray u = sql.toUtf8();
      if (sqlite3_prepare_v2(db, u.constData(), static_cast<int>(u.size()), &st, nullptr) != SQLITE_OK) {
        ++omitidas;  // Jet-only syntax (Left, Mid): the engine's translation is part of the measured cost
        continue;
      }
      for (int i = 0; i < params.size(); ++i) {
        const QByteArray t = params[i].toString().toUtf8();
        sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      }
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      sqlite3_finalize(st);
    }
  }
  state.counters["consultas"] = static_cast<double>(e.consultas.size());
  state.counters["omitidas"] = omitidas;
}
BENCHMARK(BM_ConsultasSqliteDirectas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
