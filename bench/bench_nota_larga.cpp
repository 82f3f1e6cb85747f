// The package of the transfer benchmark's 50-parcel procedure as the user makes
// it (descriptor, script, procedure document, rewrite, digest, zip, placing),
// with a professional's note of 0, 1, 4 and 16 MB full of what the markup
// escapes. For each size: the median and 95th percentile of wall time,
// processor time and the peak of resident memory over the process's with a
// note-less package made, and
// beside each the growth from the size before, to be read against the growth
// of the note (x4). The goal: the package's cost linear in its text (16 MB
// within 3x of four times 4 MB) and its memory within twice the document.
// Turns: 30 a size (KVX_BENCH_TURNOS for more), KVX_BENCH_TURNOS_16 for the
// 16 MB note (10 unless set: a turn takes seconds). Every package is checked
// made and its archive read back; a failure stops the benchmark.
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include "Directo.h"
#include "Proceso.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/xml/Zip.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/tests/CincuentaParcelas.h"

using namespace kvx;

namespace {

constexpr double kCuit = 20123456786;

// Resident memory now and its peak since the last reset, in bytes.
qint64 Linea(const char* campo) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(campo)) return l.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}
bool ReiniciarPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void PonerNota(qsizetype megas) {
  vgo_Base->Ejecutar(QStringLiteral("DELETE FROM NotasProfes"));
  if (megas == 0) return;
  const QString trozo = QString::fromUtf8("LINDERO & <NORTE> ÑANDÚ ]]> ");
  // on the parcel whose professional's notes the document carries (the last one)
  prueba::InsertarFila("NotasProfes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", prueba::kParcelasCincuenta},
                                       {"not_Texto", trozo.repeated(megas * 1024 * 1024 / trozo.size())}});
}

// One package in a folder of its own, as the list's XML button makes it;
// answers the archive's path (empty when it was not made).
QString Paquete(const QString& raiz) {
  static int corrida = 0;
  const QString carpeta = QDir(raiz).filePath(QStringLiteral("p%1").arg(++corrida));
  QDir().mkpath(carpeta);
  QDomDocument doc;
  if (!transfer::GenerarXmlAplicativo(*vgo_Base, doc, carpeta, kCuit, 1, "Lote")) return {};
  QFile s(QDir(transfer::CarpetaDeTrabajo(carpeta)).filePath("KVX-12-1001.txt"));
  if (!s.open(QIODevice::WriteOnly) || s.write("script\r\n") != 8) return {};
  s.close();
  if (!transfer::GenerarXmlTramite(*vgo_Base, doc, carpeta, kCuit, 1, "KVX-12-1001", "Lote")) return {};
  return transfer::UltimoPaquete();
}

// The package read back (its document's size; 0 when it is not whole), then removed.
qint64 Documento(const QString& zip) {
  bool ok = false;
  const qint64 n = zip.isEmpty() ? 0 : xml::LeerMiembroZip(zip, QStringLiteral("KVX.xml"), &ok).size();
  if (!zip.isEmpty()) QDir(QFileInfo(zip).absolutePath()).removeRecursively();
  return ok ? n : 0;
}

struct Medida {
  bench::Reparto pared, cpu, pico;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  prueba::CrearTramiteDeCincuentaParcelas(dir.filePath("KVX.mdb"));
  transfer::InstalarReportero([](const QString& texto, int, const QString&) {
    if (!texto.startsWith(QStringLiteral("Se ha Generado"))) std::fprintf(stderr, "box: %s\n", texto.toUtf8().constData());
  });
  if (!ReiniciarPico()) {
    std::printf("the peak of resident memory cannot be reset here (/proc/self/clear_refs)\n");
    return 1;
  }
  const int megas[] = {0, 1, 4, 16};
  const int grande = qEnvironmentVariableIntValue("KVX_BENCH_TURNOS_16");
  std::vector<Medida> medidas;
  // memory over the process with the procedure open and a note-less package
  // made (the heap a larger note takes stays with the process: the sizes run
  // upwards, and each turn's peak is taken over this)
  qint64 base = -1;
  std::printf("50-parcel package with a professional's note; median (p95); growth from the size before\n");
  for (int m : megas) {
    PonerNota(m);
    const int turnos = m == 16 ? (grande > 0 ? grande : 10) : bench::Turnos(30);
    const qint64 documento = Documento(Paquete(dir.path()));  // a first turn, not measured
    if (documento == 0) {
      std::printf("%d MB: the package was NOT made\n", m);
      return 1;
    }
    if (base < 0) base = Linea("VmRSS:");
    std::vector<double> pared, cpu, pico;
    for (int i = 0; i < turnos; ++i) {
      ReiniciarPico();
      const qint64 antes = base;
      QString zip;
      const bench::Tiempos t = bench::Medir([&] { zip = Paquete(dir.path()); });
      if (Documento(zip) != documento) {
        std::printf("%d MB: a package was NOT made\n", m);
        return 1;
      }
      pared.push_back(t.pared);
      cpu.push_back(t.cpu);
      pico.push_back(double(Linea("VmHWM:") - antes));
    }
    medidas.push_back({bench::Repartir(pared), bench::Repartir(cpu), bench::Repartir(pico)});
    const Medida& a = medidas.back();
    std::printf("%2d MB, %d turns: wall %.0f ms (%.0f), cpu %.0f ms (%.0f), peak memory +%.1f MB (%.1f), "
                "document %.1f MB (peak %.2fx it)",
                m, turnos, a.pared.mediana / 1e6, a.pared.p95 / 1e6, a.cpu.mediana / 1e6, a.cpu.p95 / 1e6,
                a.pico.mediana / 1048576.0, a.pico.p95 / 1048576.0, double(documento) / 1048576.0,
                a.pico.mediana / double(documento));
    if (medidas.size() >= 3) {  // from 1 MB on the note grows x4 a size (x1 to x4, x4 to x16)
      const Medida& b = medidas[medidas.size() - 2];
      std::printf("; growth x%d note: wall %.2fx, cpu %.2fx, memory %.2fx", m / megas[medidas.size() - 2],
                  a.pared.mediana / b.pared.mediana, a.cpu.mediana / b.cpu.mediana, a.pico.mediana / b.pico.mediana);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}
