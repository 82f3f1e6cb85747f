// A professional's note of 1, 4 and 16 MB full of what the markup escapes
// ("&", "<", ">"), written the way the package writes every document: the
// markup on one line, saved, loaded and checked, rewritten in ISO-8859-1
// (GuardarXml, then ReescribirXml). Its baseline is the same markup written by
// the DOM's own save (MarcadoDelDom), which escapes each text in place and
// grows with the square of the note's length: it runs at 1 MB only, as one
// mark of what the package cost before. The counter `servicios` is how often
// the window's events were served while one document was written, `hueco_ms`
// the longest time between two of them.
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/xml/XmlDom.h"
#include "transfer/Documentos.h"

using namespace kvx;

namespace {

QDomDocument Documento(qsizetype megas) {
  QDomDocument doc;
  QDomElement raiz = doc.createElement(QStringLiteral("tramite"));
  doc.appendChild(raiz);
  QDomElement nota = doc.createElement(QStringLiteral("textoProfesional"));
  const QString trozo = QString::fromUtf8("LINDERO & <NORTE> ÑANDÚ ]]> ");
  nota.appendChild(doc.createTextNode(trozo.repeated(megas * 1024 * 1024 / trozo.size())));
  raiz.appendChild(nota);
  return doc;
}

// Counts how often the event loop is served and the longest gap between two.
struct Vigia {
  QTimer reloj;
  QElapsedTimer desde;
  qint64 servicios = 0, hueco = 0;
  Vigia() {
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [this] {
      ++servicios;
      hueco = std::max(hueco, desde.restart());
    });
  }
  void Empezar() {
    servicios = 0;
    hueco = 0;
    desde.start();
    reloj.start();
  }
  void Terminar() {
    hueco = std::max(hueco, desde.elapsed());
    reloj.stop();
  }
};

void BM_PaqueteNotaLarga(benchmark::State& state) {
  const QDomDocument doc = Documento(state.range(0));
  QTemporaryDir dir;
  const QString temporal = dir.filePath(QStringLiteral("tx.xml")), final = dir.filePath(QStringLiteral("t.xml"));
  Vigia vigia;
  for (auto _ : state) {
    vigia.Empezar();
    QString error;
    if (!xml::GuardarXml(doc, temporal, &error)) state.SkipWithError(error.toStdString().c_str());
    transfer::ReescribirXml(temporal, final, QString::fromLatin1(transfer::kDoctypeTramite));
    vigia.Terminar();
  }
  state.counters["servicios"] = double(vigia.servicios);
  state.counters["hueco_ms"] = double(vigia.hueco);
  state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
}
BENCHMARK(BM_PaqueteNotaLarga)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MarcadoDelDom(benchmark::State& state) {
  const QDomDocument doc = Documento(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(xml::MarcadoDelDom(doc).size());
}
BENCHMARK(BM_MarcadoDelDom)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Marcado(benchmark::State& state) {
  const QDomDocument doc = Documento(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(xml::Marcado(doc).size());
}
BENCHMARK(BM_Marcado)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
