// The package of the transfer benchmark's 50-parcel procedure as the user makes
// it (descriptor, script, procedure document, rewrite, digest, zip, placing),
// with a professional's note of 0, 1, 4 and 16 MB full of what the markup
// escapes, in turns with a bare side doing the note's required work the
// simplest safe way with SQLite, Qt Core and libzip: the note read, its
// characters checked, upper-cased, written escaped in ISO-8859-1 between the
// document's lines and flushed, the file read back as a stream (its check),
// its digest, the archive made and flushed; every return code checked.
// For each size: the median and 95th percentile of wall time and processor
// time, the peak of resident memory (3 turns of each side of their own, the
// heap's free pages given back before each, over the memory resident at its
// start), and beside each the growth from the size before, to be read
// against the growth of the note (x4); the package's excess over the
// note-less one beside the bare side. The goal: the package's cost linear in
// its text (16 MB within 3x of four times 4 MB) and its memory within twice
// the document. Turns: 30 a size (KVX_BENCH_TURNOS for more),
// KVX_BENCH_TURNOS_16 for the 16 MB note (10 unless set: a turn takes
// seconds). Every package is checked made and its archive read back (after
// the turn's peak is read); a failure of either side stops the benchmark.
// The turns of the 16 MB note are 10: at about three seconds a turn of both
// sides, 30 would keep the benchmark a few minutes on the 16 MB note alone.
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sqlite3.h>
#include <zip.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Directo.h"
#include "MarcadoSimple.h"
#include "Proceso.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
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
  if (!transfer::GenerarXmlTramite(*vgo_Base, doc, carpeta, transfer::LeerTramitePaquete(*vgo_Base, kCuit, 1), "KVX-12-1001", "Lote")) return {};
  return transfer::UltimoPaquete();
}

// The package read back (its document's size; 0 when it is not whole), then removed.
qint64 Documento(const QString& zip) {
  bool ok = false;
  const qint64 n = zip.isEmpty() ? 0 : xml::LeerMiembroZip(zip, QStringLiteral("KVX.xml"), &ok).size();
  if (!zip.isEmpty()) QDir(QFileInfo(zip).absolutePath()).removeRecursively();
  return ok ? n : 0;
}

// The note's required work done bare; answers the document's size (0 on a
// failure, with error_ saying which call failed).
class Bare {
 public:
  Bare(QString base, QString raiz) : base_(std::move(base)), raiz_(std::move(raiz)) {}
  const std::string& Error() const { return error_; }

  qint64 Hacer() {
    const QString carpeta = QDir(raiz_).filePath(QStringLiteral("b%1").arg(++corrida_));
    if (!QDir().mkpath(carpeta)) return Fallar("mkpath");
    QString nota;
    if (!LeerNota(nota)) return 0;
    if (format::PrimerCaracterNoTransportable(nota, true) >= 0) return Fallar("character rule");
    nota = std::move(nota).toUpper();
    const QString documento = QDir(carpeta).filePath(QStringLiteral("KVX.xml"));
    if (!Escribir(documento, nota)) return 0;
    nota = QString();
    QFile f(documento);
    if (!f.open(QIODevice::ReadOnly)) return Fallar("open to check");
    QXmlStreamReader lector(&f);
    while (!lector.atEnd()) lector.readNext();
    if (lector.hasError()) return Fallar("check");
    if (!f.seek(0)) return Fallar("seek");
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&f) || md5.result().size() != 16) return Fallar("digest");
    const qint64 tamano = f.size();
    f.close();
    if (!Zip(QDir(carpeta).filePath(QStringLiteral("KVX_") + QString::fromLatin1(md5.result().toHex()) + ".zip"),
             documento))
      return 0;
    return tamano;
  }
  void Limpiar() {
    for (const QString& n : QDir(raiz_).entryList({QStringLiteral("b*")}, QDir::Dirs))
      QDir(QDir(raiz_).filePath(n)).removeRecursively();
  }

 private:
  qint64 Fallar(const char* que) {
    if (error_.empty()) error_ = que;
    return 0;
  }
  bool LeerNota(QString& nota) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(base_).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return Fallar("sqlite3_open_v2");
    }
    sqlite3_stmt* st = nullptr;
    bool bien = sqlite3_prepare_v2(db, "SELECT not_Texto FROM NotasProfes WHERE Cuit = ? AND Id_Tramite = 1 "
                                       "AND Id_Ordinal = ?", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_bind_double(st, 1, kCuit) == SQLITE_OK &&
                sqlite3_bind_int(st, 2, prueba::kParcelasCincuenta) == SQLITE_OK;
    const int rc = bien ? sqlite3_step(st) : SQLITE_ERROR;
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const int n = sqlite3_column_bytes(st, 0);
      if (!t && sqlite3_errcode(db) == SQLITE_NOMEM) bien = false;
      else nota = QString::fromUtf8(t, n);
    } else if (rc != SQLITE_DONE) {
      bien = false;  // SQLITE_DONE: the note-less procedure
    }
    if (sqlite3_finalize(st) != SQLITE_OK) bien = false;
    if (sqlite3_close(db) != SQLITE_OK) bien = false;
    return bien || Fallar("sqlite3 read");
  }
  // The document's lines and the note escaped as the markup escapes a text,
  // in ISO-8859-1 (a character beyond it as its reference), in pieces.
  bool Escribir(const QString& ruta, const QString& nota) {
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fallar("open");
    bool bien = true;
    auto poner = [&](const QByteArray& b) {
      for (qsizetype hecho = 0; bien && hecho < b.size();) {
        const ssize_t n = ::write(fd, b.constData() + hecho, size_t(b.size() - hecho));
        if (n <= 0) bien = false;
        else hecho += n;
      }
    };
    poner("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!DOCTYPE tramite>\r\n<tramite><textoProfesional>");
    QByteArray pieza;
    pieza.reserve((1 << 20) + 16);
    for (qsizetype i = 0; bien && i < nota.size();) {
      i = bench::EscaparCaracter(nota, i, pieza);
      if (pieza.size() >= (1 << 20)) {
        poner(pieza);
        pieza.clear();
      }
    }
    poner(pieza);
    poner("</textoProfesional></tramite>\r\n");
    if (::fsync(fd) != 0) bien = false;
    if (::close(fd) != 0) bien = false;
    return bien || Fallar("write");
  }
  bool Zip(const QString& ruta, const QString& documento) {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_EXCL, &codigo);
    if (!z) return Fallar("zip_open");
    zip_source_t* fuente = zip_source_file(z, QFile::encodeName(documento).constData(), 0, -1);
    if (!fuente || zip_file_add(z, "KVX.xml", fuente, ZIP_FL_ENC_UTF_8) < 0) {
      if (fuente) zip_source_free(fuente);
      zip_discard(z);
      return Fallar("zip_file_add");
    }
    if (zip_close(z) != 0) {
      zip_discard(z);
      return Fallar("zip_close");
    }
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fallar("open zip");
    const bool bien = ::fsync(fd) == 0;
    return (::close(fd) == 0 && bien) || Fallar("fsync zip");
  }

  QString base_, raiz_;
  int corrida_ = 0;
  std::string error_;
};

// The peak of resident memory during f over the memory resident at its
// start, after the heap's free pages were given back to the system.
constexpr int kTurnosMemoria = 3;
template <class F>
double Pico(F&& f) {
  malloc_trim(0);
  const qint64 antes = Linea("VmRSS:");
  ReiniciarPico();
  f();
  return double(Linea("VmHWM:") - antes);
}

// KVX_BENCH_PASOS=1: one package more at each size, printing at each of the
// package's steps the peak since the step before over the memory resident
// at the package's start (where the memory goes, step by step). The heap's
// free pages are given back at each step's end, so a step's peak is what it
// holds and needs, not what a step before it left resident.
qint64 g_inicio = 0;
double g_cpu = 0;
void PicoDelPaso(const char* paso) {
  const double cpu = bench::RelojCpu();
  std::printf("      step %-20s cpu %7.1f ms, peak +%.1f MB, resident +%.1f MB\n", paso, (cpu - g_cpu) / 1e6,
              double(Linea("VmHWM:") - g_inicio) / 1048576.0, double(Linea("VmRSS:") - g_inicio) / 1048576.0);
  malloc_trim(0);
  ReiniciarPico();
  g_cpu = bench::RelojCpu();
}

struct Medida {
  bench::Reparto pared, cpu, pico;
  qint64 documento = 0;
};

Medida Medidas(const std::vector<double>& pared, const std::vector<double>& cpu, const std::vector<double>& pico,
               qint64 documento) {
  return {bench::Repartir(pared), bench::Repartir(cpu), bench::Repartir(pico), documento};
}

void Imprimir(const char* lado, const Medida& a, const Medida* antes, int veces) {
  std::printf("   %s: wall %.1f ms (%.1f), cpu %.1f ms (%.1f), peak +%.1f MB (%.1f), document %.2f MB, peak %.2fx it", lado,
              a.pared.mediana / 1e6, a.pared.p95 / 1e6, a.cpu.mediana / 1e6, a.cpu.p95 / 1e6, a.pico.mediana / 1048576.0,
              a.pico.p95 / 1048576.0, double(a.documento) / 1048576.0, a.pico.mediana / double(a.documento));
  if (antes)
    std::printf("; growth x%d note: wall %.2fx, cpu %.2fx, memory %.2fx", veces, a.pared.mediana / antes->pared.mediana,
                a.cpu.mediana / antes->cpu.mediana, a.pico.mediana / antes->pico.mediana);
  std::printf("\n");
}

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
  Bare bare(dir.filePath("KVX.mdb"), dir.path());
  const int megas[] = {0, 1, 4, 16};
  const int grande = qEnvironmentVariableIntValue("KVX_BENCH_TURNOS_16");
  std::vector<Medida> paquetes, bares;
  std::printf("50-parcel package with a professional's note, in turns with the bare side; median (p95); growth from "
              "the size before\n");
  for (int m : megas) {
    PonerNota(m);
    const int turnos = m == 16 ? (grande > 0 ? grande : 10) : bench::Turnos(30);
    const qint64 documento = Documento(Paquete(dir.path()));  // a first turn of each side, not measured
    const qint64 delBare = bare.Hacer();
    bare.Limpiar();
    if (documento == 0 || delBare == 0) {
      std::printf("%d MB: the package was NOT made (%s)\n", m, bare.Error().c_str());
      return 1;
    }
    std::vector<double> pared, cpu, pico, bpared, bcpu, bpico;
    for (int i = 0; i < turnos; ++i) {
      QString zip;
      const bench::Tiempos t = bench::Medir([&] { zip = Paquete(dir.path()); });
      if (Documento(zip) != documento) {
        std::printf("%d MB: a package was NOT made\n", m);
        return 1;
      }
      pared.push_back(t.pared);
      cpu.push_back(t.cpu);
      qint64 hecho = 0;
      const bench::Tiempos b = bench::Medir([&] { hecho = bare.Hacer(); });
      bare.Limpiar();
      if (hecho != delBare) {
        std::printf("%d MB: the bare side FAILED (%s)\n", m, bare.Error().c_str());
        return 1;
      }
      bpared.push_back(b.pared);
      bcpu.push_back(b.cpu);
    }
    // Memory in turns of its own: the heap's free pages are given back first,
    // so each turn's peak over the resident memory at its start is what that
    // turn needs (a heap kept from the turn before would hide it, and the
    // bare side would show the package's).
    for (int i = 0; i < kTurnosMemoria; ++i) {
      QString zip;
      pico.push_back(Pico([&] { zip = Paquete(dir.path()); }));
      if (Documento(zip) != documento) {
        std::printf("%d MB: a package was NOT made\n", m);
        return 1;
      }
      qint64 hecho = 0;
      bpico.push_back(Pico([&] { hecho = bare.Hacer(); }));
      bare.Limpiar();
      if (hecho != delBare) {
        std::printf("%d MB: the bare side FAILED (%s)\n", m, bare.Error().c_str());
        return 1;
      }
    }
    if (qEnvironmentVariableIntValue("KVX_BENCH_PASOS")) {
      malloc_trim(0);
      g_inicio = Linea("VmRSS:");
      ReiniciarPico();
      g_cpu = bench::RelojCpu();
      transfer::FijarParadaPaquete(&PicoDelPaso);
      const QString zip = Paquete(dir.path());
      transfer::FijarParadaPaquete(nullptr);
      PicoDelPaso("(end)");
      if (Documento(zip) != documento) return 1;
    }
    paquetes.push_back(Medidas(pared, cpu, pico, documento));
    bares.push_back(Medidas(bpared, bcpu, bpico, delBare));
    const size_t k = paquetes.size();
    const bool crece = k >= 3;  // from 1 MB on the note grows x4 a size
    const int veces = crece ? m / megas[k - 2] : 0;
    std::printf("%2d MB, %d turns:\n", m, turnos);
    Imprimir("package", paquetes.back(), crece ? &paquetes[k - 2] : nullptr, veces);
    Imprimir("bare   ", bares.back(), crece ? &bares[k - 2] : nullptr, veces);
    if (k >= 2) {
      const Medida& a = paquetes.back();
      const Medida& cero = paquetes.front();
      const Medida& b = bares.back();
      std::printf("   the note's share (package over the note-less one): wall %.1f ms, cpu %.1f ms, memory +%.1f MB; "
                  "over the bare side: wall %.2fx, cpu %.2fx, memory %.2fx\n",
                  (a.pared.mediana - cero.pared.mediana) / 1e6, (a.cpu.mediana - cero.cpu.mediana) / 1e6,
                  (a.pico.mediana - cero.pico.mediana) / 1048576.0,
                  (a.pared.mediana - cero.pared.mediana) / b.pared.mediana,
                  (a.cpu.mediana - cero.cpu.mediana) / b.cpu.mediana, (a.pico.mediana - cero.pico.mediana) / b.pico.mediana);
    }
    std::fflush(stdout);
  }
  return 0;
}
