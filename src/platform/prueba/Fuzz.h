#pragma once
// What a fuzz target needs of its surroundings: a working folder of its own in
// the temporary folder the user chose (TMPDIR), gone when the run ends, and a
// quiet log. The toolkit warns about the malformed names and keys that any
// bytes make (a NUL in a file name, an empty key): each warning is what the
// input is meant to provoke, and at thousands of runs a second they would fill
// the run's log and hide the fuzzer's own report.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>

namespace kvx::prueba {

// The process's one working folder, made at the first call. libFuzzer ends a
// timed run with exit(), which destroys it; a crash leaves it with the input
// that caused it.
inline QString CarpetaFuzz(const char* nombre) {
  static QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/kvx_fuzz_") +
                               QString::fromLatin1(nombre) + QStringLiteral("_XXXXXX"));
  if (!carpeta.isValid()) std::abort();
  return carpeta.path();
}

// Drops the toolkit's messages; a fatal one still ends the run.
inline void SilenciarAvisosQt() {
  qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString&) {
    if (tipo == QtFatalMsg) std::abort();
  });
}

}  // namespace kvx::prueba
