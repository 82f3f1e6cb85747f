// The memory a procedure-script import takes: a script of long lines (a memo
// of 256 KB in each) imported whole; the figure is the rise of the process's
// peak resident memory during the import, next to the file's size and its
// longest line. The file is read one line at a time, so the rise follows the
// line (and SQLite's own cache), not the file.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "Proceso.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "exchange/Exchange.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "schema/Esquema.h"

using namespace kvx;
using namespace kvx::exchange;

namespace {

constexpr double kCuit = 20123456786;

// VmHWM / VmRSS of this process, in bytes.
long long Memoria(const char* campo) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(campo)) return l.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}
void ReiniciarPico() {
  QFile f("/proc/self/clear_refs");
  if (f.open(QIODevice::WriteOnly)) f.write("5");  // resets VmHWM to the current size
}

// A script line for a table: the key placeholders, the given values and a
// default for every other required field.
QString Linea(const QString& tabla, const QVariantMap& dados) {
  const db::CTableDef def = vgo_Base->TableDefs().Item(tabla);
  QStringList cols, lits;
  for (const db::CField& f : def.Fields) {
    cols << f.Name;
    if (f.Name == "Cuit") lits << "<#>CUIT<#>";
    else if (f.Name == "Id_Tramite") lits << "<#>ID_TRAMITE<#>";
    else if (dados.contains(f.Name)) lits << dados.value(f.Name).toString();
    else if (!f.Required) { cols.removeLast(); continue; }
    else if (f.Type == db::dbText || f.Type == db::dbMemo) lits << "'x'";
    else if (f.Type == db::dbBoolean) lits << "False";
    else if (f.Type == db::dbDate) lits << "'2000/01/01'";
    else lits << "0";
  }
  return "INSERT INTO " + tabla + " (" + cols.join(',') + ") Values (" + lits.join(',') + ");";
}

void BM_ImportarScriptDeLineasLargas(benchmark::State& estado) {
  QTemporaryDir dir;
  ReiniciarContexto();
  schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
  vgo_Base = std::make_unique<db::CBaseDatos>();
  vgo_Base->Abrir(dir.filePath("KVX.mdb"));
  schema::ReconstruirXTablas(*vgo_Base);
  vgd_Cuit = kCuit;
  forms::ServicioDialogos::ActivarGuion();

  const int filas = static_cast<int>(estado.range(0));
  const QString memo = "'" + QString(256 * 1024, u'm') + "'";
  const QString ruta = dir.filePath("KVX-55-1.txt");
  qint64 masLarga = 0;
  {
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    auto escribir = [&](const QString& l) {
      const QByteArray b = fgs_CodificaBase64(l).toLatin1();
      masLarga = std::max<qint64>(masLarga, b.size());
      f.write(b + "\r\n");
    };
    escribir("[Version]=V1R24");
    escribir(Linea("Tramites", {{"Id_Tipo", 3}, {"Id_Subtra", 301}, {"tra_Origen", "'KVX'"}}));
    for (int i = 1; i <= filas; ++i) escribir(Linea("DesigTitulo", {{"Id_Ordinal", i}, {"ide_Texto", memo}}));
  }
  const double archivoMB = double(QFile(ruta).size()) / (1024 * 1024);
  double subida = 0;
  for (auto _ : estado) {
    const long long antes = Memoria("VmRSS:");
    ReiniciarPico();
    const long n = ImportarTramite(ruta);
    subida = double(Memoria("VmHWM:") - antes);
    if (n == 0) estado.SkipWithError("the script was not imported");
    estado.PauseTiming();
    BorrarTramite(n);
    estado.ResumeTiming();
  }
  estado.counters["archivo_MB"] = archivoMB;
  estado.counters["linea_KB"] = double(masLarga) / 1024;
  estado.counters["pico_MB"] = subida / (1024 * 1024);
  estado.counters["pico_por_linea"] = subida / double(masLarga);
  std::printf("script %.1f MB, longest line %.0f KB: peak memory rose %.1f MB (%.1f lines' worth)\n", archivoMB,
              double(masLarga) / 1024, subida / (1024 * 1024), subida / double(masLarga));
  forms::ServicioDialogos::DesactivarGuion();
  vgo_Base.reset();
}
BENCHMARK(BM_ImportarScriptDeLineasLargas)->Arg(40)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
