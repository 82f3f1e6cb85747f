// dBase III tables as SQLite virtual tables ("kvxdbf"), read and written
// through shapelib. Each record is a row whose rowid is its record number;
// a deleted row is marked deleted in the file as dBase does, and a marked
// record is never shown. Logical fields read as the engine's yes/no (-1/0).
// Text is held in the files in the Windows Latin-1 code page.
// Another program (the CAD side) may write the files while they are linked:
// every scan opens the file afresh, so it sees that program's records and
// not the record and count this connection last held in memory.

#include <dirent.h>
#include <fcntl.h>
#include <shapefil.h>
#include <signal.h>
#include <strings.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <chrono>
#include <clocale>
#include <functional>
#include <optional>
#include <thread>

#include <cstdio>
#include <cstring>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

#include "platform/db/Funciones.h"
#include "platform/db/LecturaSostenida.h"
#include "platform/db/Sql.h"
#include "platform/db/Tipos.h"
#include "platform/db/Textos.h"

namespace kvx::db {

namespace {

struct CampoDbf {
  QString nombre;
  char nativo = 'C';
  int ancho = 0, decimales = 0;
  int tipo = dbText;
};

// What a file on disk is, as far as a look at it can tell: another program
// that replaced it, appended to it or wrote a record in place changes one of
// these.
struct Huella {
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  off_t tamanio = -1;
  qint64 modificado = 0, cambiado = 0;  // ns
  bool operator==(const Huella&) const = default;
  bool MismoArchivo(const Huella& o) const { return dispositivo == o.dispositivo && nodo == o.nodo; }
};

Huella HuellaDe(const struct stat& s) {
  return {s.st_dev, s.st_ino, s.st_size, qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec,
          qint64(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec};
}
bool HuellaDeRuta(const QByteArray& ruta, Huella& h) {
  struct stat s{};
  if (::stat(ruta.constData(), &s) != 0) return false;
  h = HuellaDe(s);
  return true;
}

struct TablaDbf {
  sqlite3_vtab base{};
  sqlite3* db = nullptr;
  DBFHandle h = nullptr;
  bool escritura = false;
  QByteArray ruta;
  QByteArray copia;  // this transaction's copy beside the file (see RutaCopia)
  std::vector<CampoDbf> campos;
  // A transaction that writes: it holds the file's lock from its first write
  // statement to its end, the records the file held when it began, and, once
  // a record already in the file changed, the original's handle while `h` is
  // the copy beside it that the commit renames over it.
  bool enCurso = false;
  bool escrito = false;
  int cerrojo = -1;
  int registrosAlEmpezar = 0;
  DBFHandle original = nullptr;
  Huella deLaCopia;  // the file when the copy was made from it
  QByteArray sumaDeLaCopia;  // and its bytes' digest (a write within one clock tick keeps the times)
  // The copy was made whole and flushed before the database's own commit,
  // and recorded there as a swap to finish (PrepararDbfPendientes).
  bool preparado = false;
  // The file as the handle last read or wrote it; a transaction's first
  // write reads the file afresh when it is no longer so.
  Huella visto;
  // The lock is kept past the commit, for the user's action that holds the
  // files (CerrojosDbfSostenidos); `cerrojo` is then that lock.
  bool sostenido = false;
  // Within such an action, from the write that locked the file: the action
  // (a number of SostenerCerrojosDbf's), the file the lock is on, the records
  // it held then, the digest of the bytes before them (the header but for
  // its date and count) and every record this connection wrote after them,
  // as written. A program that writes without the lock changes one of these.
  bool vigilado = false;
  unsigned accion = 0;
  Huella delCerrojo;
  int inicio = 0;
  std::optional<size_t> sumaInicio;
  QByteArray nuestros;
  QByteArray leido;  // the last record read back at a commit (its buffer kept)
};

// shapelib's own opening, except that it does not look for a code-page file
// beside the table (two failed opens a table): the program reads and writes
// every text in the files' Latin-1 code page whatever such a file says.
SAHooks GanchosDeShapelib() {
  SAHooks h;
  SASetupDefaultHooks(&h);
  return h;
}
SAFile AbrirSinPaginaDeCodigos(const char* archivo, const char* modo) {
  const size_t n = std::strlen(archivo);
  if (n >= 4 && ::strcasecmp(archivo + n - 4, ".cpg") == 0) return nullptr;
  static const auto abrir = GanchosDeShapelib().FOpen;
  return abrir(archivo, modo);
}
DBFHandle AbrirDbf(const char* ruta, const char* modo) {
  static SAHooks ganchos = [] {
    SAHooks h = GanchosDeShapelib();
    h.FOpen = AbrirSinPaginaDeCodigos;
    return h;
  }();
  return DBFOpenLL(ruta, modo, &ganchos);
}

// Numbers cross the file as dBase writes them, with a point and right-aligned
// in the field, whatever the process's locale. shapelib reads an N field with
// atof and writes it with "%*.*f", which follow the C library's LC_NUMERIC;
// the toolkit sets that from the desktop, and under an Argentine one 120.5
// would be written "120,50" (a dBase reader takes 120) and a CAD program's
// 20.50 read as 20. The layer converts them itself, so it is right even in a
// process that never set the numeric locale back to "C".
locale_t LocaleNumericoC() {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
  return c;
}

// The value of an N field's text as a C-locale atof reads it (blanks, sign,
// digits, point, exponent; what follows is ignored). A comma stands for the
// point where the text has none: dBase never writes one, so it can only be
// the decimal mark of a program that followed a comma locale (an earlier
// build of this one among them).
double LeerNumeroDbf(const char* texto) {
  if (!texto) return 0;
  char b[XBASE_FLD_MAX_WIDTH + 1];
  const size_t n = std::min(std::strlen(texto), sizeof b - 1);
  std::memcpy(b, texto, n);
  b[n] = '\0';
  if (!std::memchr(b, '.', n))
    if (char* coma = static_cast<char*>(std::memchr(b, ',', n))) *coma = '.';
  return strtod_l(b, nullptr, LocaleNumericoC());
}

// Writes d into field i of record rec as shapelib's "%*.*f" writes it in the
// C locale: the field's decimals, a point, blanks on the left to its width; a
// whole-number field takes the rounded value. A number wider than its field
// is refused, never written cut.
bool EscribirNumeroDbf(TablaDbf* t, int rec, int i, double d) {
  const CampoDbf& f = t->campos[i];
  char texto[512];
  // a whole number is rounded as it is, never through a narrower type that
  // would wrap a large one into one that fits the field
  if (f.tipo == dbLong && !(std::fabs(d) < 1e18)) return false;
  const std::to_chars_result r =
      f.tipo == dbLong ? std::to_chars(texto, texto + sizeof texto, std::llround(d))
                       : std::to_chars(texto, texto + sizeof texto, d, std::chars_format::fixed, f.decimales);
  if (r.ec != std::errc()) return false;
  const int largo = int(r.ptr - texto);
  if (largo > f.ancho || f.ancho > XBASE_FLD_MAX_WIDTH) return false;
  char campo[XBASE_FLD_MAX_WIDTH + 1];
  std::memset(campo, ' ', size_t(f.ancho - largo));
  std::memcpy(campo + (f.ancho - largo), texto, size_t(largo));
  campo[f.ancho] = '\0';
  return DBFWriteAttributeDirectly(t->h, rec, i, campo);
}

void Identificar(TablaDbf* t) {
  struct stat s{};
  if (t->h && ::fstat(fileno(reinterpret_cast<FILE*>(t->h->fp)), &s) == 0) t->visto = HuellaDe(s);
  else t->visto = {};
}

// The tables of every connection that are inside a transaction that writes,
// for the connection's commit (PrepararDbfPendientes). One thread per
// connection; the list is shared by the process's connections.
std::vector<TablaDbf*>& EnTransaccion() {
  static std::vector<TablaDbf*> t;
  return t;
}
void Anotar(TablaDbf* t) { EnTransaccion().push_back(t); }
void Desanotar(TablaDbf* t) {
  auto& v = EnTransaccion();
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

std::function<void(PasoDbf)>& Paso() {
  static std::function<void(PasoDbf)> f;
  return f;
}
void Marcar(PasoDbf p) {
  if (Paso()) Paso()(p);
}

// While a CerrojosDbfSostenidos lives (the count), a file written keeps its
// lock from its first transaction's first write to the guard's end; these are
// the tables that hold one between transactions.
int& Sosteniendo() {
  static int n = 0;
  return n;
}
// The number of the action under way (or of the last one): a file locked
// again within the action is known as one it already held.
unsigned& Accion() {
  static unsigned n = 0;
  return n;
}
std::vector<TablaDbf*>& Sostenidas() {
  static std::vector<TablaDbf*> t;
  return t;
}
void DejarDeSostener(TablaDbf* t) {
  t->vigilado = false;
  t->nuestros.clear();
  if (!t->sostenido) return;
  auto& v = Sostenidas();
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
  t->sostenido = false;
}

int& EsperaCerrojoMs() {
  static int ms = 10000;
  return ms;
}

// The file's lock as the dBase programs of Unix take it, and as a file
// server takes it for a Windows dBase program: an fcntl lock, here over the
// whole file, so that it meets whatever byte range another program locks.
// It belongs to the open file (not the process), so two connections of one
// process exclude each other as two programs do, and closing another
// descriptor of the file does not drop it. Waits up to EsperaCerrojoMs();
// answers the descriptor that holds it (closing it lets it go), or -1. A file
// renamed over the path while waiting is locked anew, by its path. `abierto`,
// when given, takes the locked file's status as the lock found it.
int Bloquear(const QByteArray& ruta, bool escribir, struct stat* abierto = nullptr) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(EsperaCerrojoMs());
  int pausa = 1;
  for (;;) {
    const int fd = ::open(ruta.constData(), (escribir ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return -1;
    struct flock fl{};
    fl.l_type = escribir ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
      // a file system that keeps no locks: the commit's own checks still
      // refuse a commit over another program's change
      if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) {
        if (abierto && ::fstat(fd, abierto) != 0) *abierto = {};  // unknown: the file is read afresh
        return fd;
      }
      if ((errno != EAGAIN && errno != EACCES && errno != EINTR) || std::chrono::steady_clock::now() >= limite) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
      pausa = std::min(pausa * 2, 20);
    }
    struct stat a{}, b{};
    if (::fstat(fd, &a) == 0 && ::stat(ruta.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
      if (abierto) *abierto = a;
      return fd;
    }
    ::close(fd);
  }
}
void Liberar(int& cerrojo) {
  if (cerrojo >= 0) ::close(cerrojo);
  cerrojo = -1;
}

QString TextoOtroPrograma(const QByteArray& ruta) {
  return TextoConNumero(kErrorOtroProgramaCambio,
                        QString::fromUtf8(kvx::db::textos::OtroProgramaCambioElArchivo).arg(QFile::decodeName(ruta)));
}
QString TextoBloqueado(const QByteArray& ruta) {
  return TextoConNumero(kErrorArchivoBloqueado, QString::fromUtf8(kvx::db::textos::OtroProgramaEstaCambiandoElArchivo)
                                                    .arg(QFile::decodeName(ruta), QString::number((EsperaCerrojoMs() + 999) / 1000)));
}
QString TextoEscritoSinCerrojo(const QByteArray& ruta) {
  return TextoConNumero(kErrorOtroProgramaCambio,
                        QString::fromUtf8(kvx::db::textos::OtroProgramaEscribioSinCerrojo).arg(QFile::decodeName(ruta)));
}

// Hidden, so that a folder's listing never shows it, and ending in .dbf, the
// only name shapelib opens. Each link has its own, named by the process and
// a number of the process's links: two programs (or two connections) that
// write one Cad folder never write, rename or remove each other's copy.
QByteArray RutaCopia(const QByteArray& ruta) {
  static std::atomic<unsigned> siguiente{0};
  const int barra = ruta.lastIndexOf('/') + 1;
  return ruta.left(barra) + '.' + ruta.mid(barra) + "-nuevo-" + QByteArray::number(qlonglong(::getpid())) + '-' +
         QByteArray::number(++siguiente) + ".dbf";
}

// The hidden names of a folder (every copy's name begins with a dot), read
// with the system's own listing; false when the folder cannot be read.
bool NombresOcultos(const QByteArray& carpeta, std::vector<QByteArray>& nombres) {
  DIR* d = ::opendir(carpeta.constData());
  if (!d) return false;
  while (const dirent* e = ::readdir(d))
    if (e->d_name[0] == '.') nombres.emplace_back(e->d_name);
  ::closedir(d);
  return true;
}

// The folders an opening has read (see UnaLecturaPorCarpeta), on this thread.
using CarpetasLeidas = std::vector<std::pair<QByteArray, std::vector<QByteArray>>>;
thread_local CarpetasLeidas* tl_carpetasLeidas = nullptr;

// Copies left beside the file by a commit that never renamed its copy hold
// nothing committed: the ones of processes that are gone (and the single
// name older versions used) are removed. A live process's copy is its own.
void QuitarCopiasHuerfanas(const QByteArray& ruta) {
  // The names are compared as bytes, without regard to case: a listing with
  // a name pattern cost more than opening the file itself.
  const int barra = ruta.lastIndexOf('/');
  const QByteArray carpeta = barra < 0 ? QByteArray(".") : barra == 0 ? QByteArray("/") : ruta.left(barra);
  const QByteArray prefijo = '.' + ruta.mid(barra + 1) + "-nuevo";
  std::vector<QByteArray> propios;
  const std::vector<QByteArray>* nombres = &propios;
  if (tl_carpetasLeidas) {
    auto leida = std::find_if(tl_carpetasLeidas->begin(), tl_carpetasLeidas->end(),
                              [&](const auto& c) { return c.first == carpeta; });
    if (leida == tl_carpetasLeidas->end()) {
      std::vector<QByteArray> hay;
      if (!NombresOcultos(carpeta, hay)) return;
      tl_carpetasLeidas->emplace_back(carpeta, std::move(hay));
      leida = tl_carpetasLeidas->end() - 1;
    }
    nombres = &leida->second;
  } else if (!NombresOcultos(carpeta, propios)) {
    return;
  }
  std::vector<QByteArray> quitar;
  for (const QByteArray& nombre : *nombres) {
    if (nombre.size() < prefijo.size() || ::strncasecmp(nombre.constData(), prefijo.constData(), size_t(prefijo.size())) != 0)
      continue;
    const QByteArray completo = carpeta + '/' + nombre;
    struct stat st {};
    if (::stat(completo.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const QByteArray resto = nombre.mid(prefijo.size());
    bool huerfana = resto.compare(".dbf", Qt::CaseInsensitive) == 0;
    if (!huerfana && resto.startsWith('-')) {
      bool ok = false;
      const qlonglong pid = resto.mid(1).split('-').value(0).toLongLong(&ok);
      huerfana = ok && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }
    if (huerfana) quitar.push_back(completo);
  }
  for (const QByteArray& f : quitar) ::unlink(f.constData());
}

// The record count the file's header holds on disk (bytes 4 to 7, all 32
// bits), read past any stream buffer.
bool CuentaEnDisco(int fd, quint32& cuenta) {
  unsigned char b[4] = {0};
  if (::pread(fd, b, 4, 4) != 4) return false;
  cuenta = quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
  return true;
}

// `n` bytes of the file behind `fd` from `desde`, read past any stream buffer.
bool LeerDe(int fd, qint64 desde, qint64 n, QByteArray& b) {
  b.resize(n);
  for (qint64 hecho = 0; hecho < n;) {
    const ssize_t r = ::pread(fd, b.data() + hecho, size_t(n - hecho), off_t(desde + hecho));
    if (r <= 0) return false;
    hecho += r;
  }
  return true;
}

// A digest of the bytes before record `registros` of the file behind `fd`,
// the header's date and count (bytes 1 to 7) left out: the commits write
// them. A fast one (the bytes are the file's deleted records of every earlier
// filling, read twice a filling), against changes, not against a forger.
// Empty when they cannot be read.
std::optional<size_t> SumaHasta(int fd, const DBFHandle h, int registros) {
  QByteArray b;
  if (!LeerDe(fd, 0, qint64(h->nHeaderLength) + qint64(h->nRecordLength) * registros, b) || b.size() < 8) return {};
  std::memset(b.data() + 1, 0, 7);
  return qHashBits(b.constData(), size_t(b.size()), 0x4b5658);
}

// Within an action that holds the files: the file as its lock found it, so
// that what a program writing without the lock changes meanwhile is seen.
void Vigilar(TablaDbf* t) {
  struct stat s{};
  t->vigilado = ::fstat(t->cerrojo, &s) == 0;
  t->accion = Accion();
  t->delCerrojo = HuellaDe(s);
  t->inicio = DBFGetRecordCount(t->h);
  t->nuestros.clear();
  t->sumaInicio = SumaHasta(t->cerrojo, t->h, t->inicio);
  if (!t->sumaInicio) t->vigilado = false;
}
// The record `rec` as this connection just wrote it in place.
void Recordar(TablaDbf* t, int rec) {
  if (!t->vigilado || t->original || rec < t->inicio || t->h->nCurrentRecord != rec) return;
  const qsizetype largo = t->h->nRecordLength, pos = qsizetype(rec - t->inicio) * largo;
  if (t->nuestros.size() < pos + largo) t->nuestros.resize(pos + largo, ' ');
  std::memcpy(t->nuestros.data() + pos, t->h->pszCurrentRecord, size_t(largo));
}
// Whether the file at the path is still the one locked, its header counting
// `cuenta` records, the action's records up to `cuenta` as this connection
// wrote them and the bytes before the action's first record as the lock
// found them.
bool Intacto(const TablaDbf* t, int cuenta) {
  Huella ahora;
  quint32 enDisco = 0;
  if (!HuellaDeRuta(t->ruta, ahora) || !ahora.MismoArchivo(t->delCerrojo) || !CuentaEnDisco(t->cerrojo, enDisco) ||
      enDisco != quint32(cuenta))
    return false;
  const qint64 largo = t->h->nRecordLength, nuestros = largo * (cuenta - t->inicio);
  if (cuenta > t->inicio) {
    if (nuestros > t->nuestros.size()) return false;  // records this connection never wrote
    QByteArray b;
    if (!LeerDe(t->cerrojo, t->h->nHeaderLength + largo * t->inicio, nuestros, b) ||
        b != QByteArrayView(t->nuestros).first(nuestros))
      return false;
  }
  return SumaHasta(t->cerrojo, t->h, t->inicio) == t->sumaInicio;
}
// The look of each commit under the lock held since the last one, cheaper
// than Intacto's: the locked file still has a name (one put in its place by
// a rename leaves it none), its header counts the records the transaction
// began with, and the last record committed before it is as written.
bool SigueIntacto(TablaDbf* t) {
  struct stat s{};
  quint32 enDisco = 0;
  if (::fstat(t->cerrojo, &s) != 0 || s.st_nlink == 0 || !CuentaEnDisco(t->cerrojo, enDisco) ||
      enDisco != quint32(t->registrosAlEmpezar))
    return false;
  const int ultimo = t->registrosAlEmpezar - 1;
  if (ultimo < t->inicio) return true;
  const qsizetype largo = t->h->nRecordLength, pos = qsizetype(ultimo - t->inicio) * largo;
  if (pos + largo > t->nuestros.size()) return false;  // a record this connection never wrote
  return LeerDe(t->cerrojo, t->h->nHeaderLength + qint64(largo) * ultimo, largo, t->leido) &&
         std::memcmp(t->leido.constData(), t->nuestros.constData() + pos, size_t(largo)) == 0;
}

qint64 Tamanio(const QByteArray& ruta) {
  struct stat s{};
  return ::stat(ruta.constData(), &s) == 0 ? qint64(s.st_size) : -1;
}

// Test hook: the write of a record after this many fails as a full disk would.
int& FallarTras() {
  static int n = -1;
  return n;
}

// Why the file cannot be used as it stands, empty when it can: the header's
// lengths must be the ones its fields give, and the file must hold every
// record the header claims (it may hold more: an end mark, or records a
// writer stopped before counting).
QString CausaDano(DBFHandle h, qint64 tamanio) {
  if (tamanio == 0) return QStringLiteral("está vacío (0 bytes)");
  if (!h) return QStringLiteral("no tiene el encabezado de un archivo dBase");
  // shapelib drops the count's top bit: the header's own 32 bits are compared
  quint32 declarados = 0;
  {
    unsigned char b[4] = {0};
    // read past the stream (shapelib seeks before each of its own reads and writes)
    if (::pread(fileno(reinterpret_cast<FILE*>(h->fp)), b, 4, 4) != 4)
      return QStringLiteral("no tiene el encabezado de un archivo dBase");
    declarados = quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
  }
  if (h->nFields < 1) return QStringLiteral("no declara ningún campo");
  if (qint64(h->nHeaderLength) < 32 + 32 * qint64(h->nFields) + 1 || h->nHeaderLength > tamanio)
    return QStringLiteral("el largo de su encabezado (%1 bytes) no corresponde a sus %2 campos").arg(h->nHeaderLength).arg(h->nFields);
  qint64 suma = 1;  // the deletion mark
  QSet<QString> nombres;  // folded as a comparison without letter case folds them
  for (int i = 0; i < h->nFields; ++i) {
    if (h->panFieldSize[i] < 1) return QStringLiteral("el campo %1 tiene largo %2").arg(i + 1).arg(h->panFieldSize[i]);
    suma += h->panFieldSize[i];
    char nombre[XBASE_FLDNAME_LEN_READ + 1] = {0};
    DBFGetFieldInfo(h, i, nombre, nullptr, nullptr);
    const QString n = QString::fromLatin1(nombre).trimmed();
    const qsizetype antes = nombres.size();
    nombres.insert(n.toCaseFolded());
    if (nombres.size() == antes) return QStringLiteral("tiene dos campos llamados %1").arg(n);
  }
  if (suma != h->nRecordLength)
    return QStringLiteral("el largo de registro del encabezado (%1 bytes) no es la suma de sus campos (%2 bytes)")
        .arg(h->nRecordLength)
        .arg(suma);
  if (h->nRecords < 0 || declarados != quint32(h->nRecords))
    return QStringLiteral("el encabezado declara una cantidad de registros imposible");
  const qint64 caben = (tamanio - h->nHeaderLength) / h->nRecordLength;
  if (h->nRecords > caben)
    return QStringLiteral("el encabezado declara %1 registros y el archivo guarda %2").arg(h->nRecords).arg(caben);
  return {};
}

QString TextoDano(const QByteArray& ruta, const QString& causa) {
  return QStringLiteral("El archivo dBase %1 está dañado: %2. Vuelva a instalar la aplicación o repita el paso de la "
                        "Aplicación CAD que lo escribe.")
      .arg(QFile::decodeName(ruta), causa);
}

struct CursorDbf {
  sqlite3_vtab_cursor base{};
  int rec = 0;
  int fin = 0;
};

void Error(sqlite3_vtab* v, const QString& m) {
  sqlite3_free(v->zErrMsg);
  v->zErrMsg = sqlite3_mprintf("%s", m.toUtf8().constData());
}

// Closes a handle without writing anything it holds back to its file.
void Soltar(DBFHandle h) {
  if (!h) return;
  h->bUpdated = 0;
  h->bCurrentRecordModified = 0;
  DBFClose(h);
}

int Conectar(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** out, char** err) {
  if (argc < 4) {
    *err = sqlite3_mprintf("kvxdbf: falta el archivo");
    return SQLITE_ERROR;
  }
  QString arg = QString::fromUtf8(argv[3]).trimmed();
  if ((arg.startsWith('\'') && arg.endsWith('\'')) || (arg.startsWith('"') && arg.endsWith('"'))) arg = arg.mid(1, arg.size() - 2).replace("''", "'");
  QByteArray ruta = QFile::encodeName(arg);
  // A file that is a link stays a link: the changes go to the file it names,
  // its copy is made beside that file and renamed over it there.
  if (struct stat l {}; ::lstat(ruta.constData(), &l) == 0 && S_ISLNK(l.st_mode)) {
    const QString destino = QFileInfo(arg).canonicalFilePath();
    if (!destino.isEmpty()) ruta = QFile::encodeName(destino);
  }
  QuitarCopiasHuerfanas(ruta);
  // The file is read under the shared lock, as every later read is: another
  // program's commit may be half-way (its records appended, its header not yet
  // counted), and a handle that read that much would append over its records.
  int cerrojo = Bloquear(ruta, false);
  if (cerrojo < 0 && errno == EAGAIN) {
    *err = sqlite3_mprintf("%s", TextoBloqueado(ruta).toUtf8().constData());
    return SQLITE_ERROR;
  }
  auto t = new TablaDbf;
  t->db = db;
  t->ruta = ruta;
  t->h = AbrirDbf(ruta.constData(), "rb+");
  t->escritura = t->h != nullptr;
  if (!t->h) t->h = AbrirDbf(ruta.constData(), "rb");
  // the size of the file the handle holds, which the lock keeps at its name
  struct stat abierto {};
  const bool visto = t->h && ::fstat(fileno(reinterpret_cast<FILE*>(t->h->fp)), &abierto) == 0;
  const qint64 tamanio = visto ? qint64(abierto.st_size) : Tamanio(ruta);
  if (!t->h && tamanio < 0) {
    Liberar(cerrojo);
    delete t;
    *err = sqlite3_mprintf("No se puede abrir '%s'", ruta.constData());
    return SQLITE_CANTOPEN;
  }
  const QString causa = CausaDano(t->h, tamanio);
  if (!causa.isEmpty()) {
    Liberar(cerrojo);
    Soltar(t->h);
    delete t;
    *err = sqlite3_mprintf("%s", TextoDano(ruta, causa).toUtf8().constData());
    return SQLITE_ERROR;
  }
  t->visto = visto ? HuellaDe(abierto) : Huella{};
  Liberar(cerrojo);
  QStringList cols;
  for (int i = 0; i < DBFGetFieldCount(t->h); ++i) {
    char nombre[XBASE_FLDNAME_LEN_READ + 1] = {0};
    CampoDbf c;
    DBFGetFieldInfo(t->h, i, nombre, &c.ancho, &c.decimales);
    c.nombre = QString::fromLatin1(nombre).trimmed();
    c.nativo = DBFGetNativeFieldType(t->h, i);
    QString decl;
    switch (c.nativo) {
      case 'N':
      case 'F':
        if (c.decimales == 0 && c.ancho < 10) {
          c.tipo = dbLong;
          decl = "LONG";
        } else {
          c.tipo = dbDouble;
          decl = "DOUBLE";
        }
        break;
      case 'L': c.tipo = dbBoolean; decl = "YESNO"; break;
      case 'D': c.tipo = dbDate; decl = "DATETIME"; break;
      case 'M': c.tipo = dbMemo; decl = "LONGTEXT COLLATE JETTEXT"; break;
      default: c.tipo = dbText; decl = QStringLiteral("TEXT(%1) COLLATE JETTEXT").arg(c.ancho); break;
    }
    cols << sql::Citar(c.nombre) + " " + decl;
    t->campos.push_back(c);
  }
  QByteArray ddl = ("CREATE TABLE x (" + cols.join(", ") + ")").toUtf8();
  int rc = sqlite3_declare_vtab(db, ddl.constData());
  if (rc != SQLITE_OK) {
    DBFClose(t->h);
    delete t;
    *err = sqlite3_mprintf("%s", TextoDano(ruta, QStringLiteral("sus campos no forman una tabla")).toUtf8().constData());
    return rc;
  }
  *out = &t->base;
  return SQLITE_OK;
}

// Drops what a transaction wrote: the copy goes, and the original's handle
// is opened again, so records appended past its counted ones are not seen
// (the next append writes over them); the lock goes last.
void Descartar(TablaDbf* t) {
  if (t->original) {
    Soltar(t->h);
    if (!t->copia.isEmpty()) ::unlink(t->copia.constData());
    t->h = t->original;
    t->original = nullptr;
  }
  if (t->escrito) {
    Soltar(t->h);
    t->h = AbrirDbf(t->ruta.constData(), "rb+");
    Identificar(t);
  }
  t->enCurso = t->escrito = t->preparado = false;
  Desanotar(t);
  DejarDeSostener(t);
  Liberar(t->cerrojo);
}

int Desconectar(sqlite3_vtab* v) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (t->enCurso) Descartar(t);
  DejarDeSostener(t);
  Liberar(t->cerrojo);
  if (t->h) DBFClose(t->h);
  delete t;
  return SQLITE_OK;
}

int MejorIndice(sqlite3_vtab* v, sqlite3_index_info* info) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (c.usable && c.iColumn == -1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
      info->aConstraintUsage[i].argvIndex = 1;
      info->aConstraintUsage[i].omit = 1;
      info->idxNum = 1;
      info->estimatedCost = 1;
      info->estimatedRows = 1;
      info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
      return SQLITE_OK;
    }
  }
  info->idxNum = 0;
  info->estimatedRows = std::max(1, t->h ? DBFGetRecordCount(t->h) : 1);
  info->estimatedCost = double(info->estimatedRows) * 10;
  return SQLITE_OK;
}

int AbrirCursor(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto c = new CursorDbf;
  *out = &c->base;
  return SQLITE_OK;
}
int CerrarCursor(sqlite3_vtab_cursor* c) {
  delete reinterpret_cast<CursorDbf*>(c);
  return SQLITE_OK;
}

TablaDbf* Tabla(sqlite3_vtab_cursor* c) { return reinterpret_cast<TablaDbf*>(c->pVtab); }

void SaltarBorrados(CursorDbf* c) {
  auto t = Tabla(&c->base);
  while (c->rec < c->fin && DBFIsRecordDeleted(t->h, c->rec)) ++c->rec;
}

// Opens the file again, checks it and drops the old handle, which holds
// nothing of this connection outside a transaction that wrote (the commit
// wrote it all); it is closed without writing its header back: its record
// count may be older than the file's. On a failure the table's handle is
// unchanged and `v` carries the reason.
bool Reabrir(sqlite3_vtab* v, TablaDbf* t) {
  DBFHandle nuevo = AbrirDbf(t->ruta.constData(), t->escritura ? "rb+" : "rb");
  const qint64 tamanio = Tamanio(t->ruta);
  if (!nuevo && tamanio < 0) {
    Error(v, QString(kvx::db::textos::NoSePuedeAbrir).arg(QFile::decodeName(t->ruta)));
    return false;
  }
  const QString causa = CausaDano(nuevo, tamanio);
  if (causa.isEmpty() && int(t->campos.size()) != nuevo->nFields) {
    Soltar(nuevo);
    Error(v, TextoDano(t->ruta, QStringLiteral("sus campos cambiaron mientras estaba vinculado")));
    return false;
  }
  if (!causa.isEmpty()) {
    Soltar(nuevo);
    Error(v, TextoDano(t->ruta, causa));
    return false;
  }
  Soltar(t->h);
  t->h = nuevo;
  Identificar(t);
  return true;
}

int Filtrar(sqlite3_vtab_cursor* cur, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  auto t = Tabla(cur);
  // Within a transaction that writes, the handle holds what it wrote (the
  // count, the copy): the file on disk is not yet this connection's state.
  // Outside one the file is read afresh under the shared lock, so that a
  // writer's header is never read half-way through its commit.
  if (!t->enCurso && t->sostenido) {
    // the file's lock is this connection's own: read afresh without waiting on it
    if (!Reabrir(cur->pVtab, t)) return SQLITE_ERROR;
  } else if (!t->enCurso) {
    int cerrojo = Bloquear(t->ruta, false);
    if (cerrojo < 0 && errno == EAGAIN) {
      Error(cur->pVtab, TextoBloqueado(t->ruta));
      return SQLITE_ERROR;
    }
    const bool ok = Reabrir(cur->pVtab, t);
    Liberar(cerrojo);
    if (!ok) return SQLITE_ERROR;
  }
  int n = DBFGetRecordCount(t->h);
  if (idxNum == 1 && argc == 1) {
    sqlite3_int64 r = sqlite3_value_int64(argv[0]);
    if (r < 0 || r >= n) {
      c->rec = c->fin = 0;
    } else {
      c->rec = int(r);
      c->fin = int(r) + 1;
    }
  } else {
    c->rec = 0;
    c->fin = n;
  }
  SaltarBorrados(c);
  return SQLITE_OK;
}
int Siguiente(sqlite3_vtab_cursor* cur) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  ++c->rec;
  SaltarBorrados(c);
  return SQLITE_OK;
}
int Fin(sqlite3_vtab_cursor* cur) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  return c->rec >= c->fin;
}

int Columna(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
  auto c = reinterpret_cast<CursorDbf*>(cur);
  auto t = Tabla(cur);
  const CampoDbf& f = t->campos[i];
  if (f.nativo != 'L' && DBFIsAttributeNULL(t->h, c->rec, i)) {
    sqlite3_result_null(ctx);
    return SQLITE_OK;
  }
  switch (f.tipo) {
    case dbLong: sqlite3_result_int64(ctx, DBFReadIntegerAttribute(t->h, c->rec, i)); break;
    case dbDouble: sqlite3_result_double(ctx, LeerNumeroDbf(DBFReadStringAttribute(t->h, c->rec, i))); break;
    case dbBoolean: {
      const char* s = DBFReadLogicalAttribute(t->h, c->rec, i);
      char v = s ? s[0] : 'F';
      sqlite3_result_int(ctx, (v == 'T' || v == 't' || v == 'Y' || v == 'y') ? -1 : 0);
      break;
    }
    case dbDate: {
      QString s = QString::fromLatin1(DBFReadStringAttribute(t->h, c->rec, i)).trimmed();
      QDate d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
      if (!d.isValid()) {
        sqlite3_result_null(ctx);
      } else {
        QByteArray b = d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
      }
      break;
    }
    case dbMemo: sqlite3_result_null(ctx); break;
    default: {
      QString s = QString::fromLatin1(DBFReadStringAttribute(t->h, c->rec, i));
      while (s.endsWith(u' ')) s.chop(1);
      QByteArray b = s.toUtf8();
      sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
  }
  return SQLITE_OK;
}

int IdFila(sqlite3_vtab_cursor* cur, sqlite3_int64* id) {
  *id = reinterpret_cast<CursorDbf*>(cur)->rec;
  return SQLITE_OK;
}

bool Escribir(TablaDbf* t, int rec, int i, sqlite3_value* v) {
  const CampoDbf& f = t->campos[i];
  if (sqlite3_value_type(v) == SQLITE_NULL) {
    if (f.nativo == 'L') return DBFWriteLogicalAttribute(t->h, rec, i, 'F');
    // An empty number is blank, as dBase writes it (and as it reads back
    // Null); shapelib's own Null mark, a field of '*', is what a dBase
    // reader takes for a number too wide for its field.
    if (f.nativo == 'N' || f.nativo == 'F') {
      static char vacio[] = "";
      return DBFWriteAttributeDirectly(t->h, rec, i, vacio);
    }
    return DBFWriteNULLAttribute(t->h, rec, i);
  }
  switch (f.tipo) {
    case dbLong:
    case dbDouble: {
      double d;
      if (sqlite3_value_type(v) == SQLITE_TEXT) d = ValTexto(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v))));
      else d = sqlite3_value_double(v);
      return EscribirNumeroDbf(t, rec, i, d);
    }
    case dbBoolean: {
      bool b;
      if (sqlite3_value_type(v) == SQLITE_TEXT) {
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v))).trimmed().toUpper();
        b = s == "T" || s == "Y" || s == "TRUE" || s == "SI" || s == "-1" || s == "1";
      } else {
        b = sqlite3_value_double(v) != 0;
      }
      return DBFWriteLogicalAttribute(t->h, rec, i, b ? 'T' : 'F');
    }
    case dbDate: {
      QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
      QDateTime d = sqlite3_value_type(v) == SQLITE_TEXT ? LeerFecha(s) : FechaDeSerie(sqlite3_value_double(v));
      if (!d.isValid()) return DBFWriteNULLAttribute(t->h, rec, i);
      return DBFWriteStringAttribute(t->h, rec, i, d.date().toString(QStringLiteral("yyyyMMdd")).toLatin1().constData());
    }
    case dbMemo: return true;
    default: {
      if (sqlite3_value_type(v) != SQLITE_FLOAT) {
        // A text of ASCII characters is its own Latin-1 bytes: written as it
        // came, cut to the field, without a QString made and converted back.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        char corto[256];
        if (p && f.ancho < int(sizeof corto) && std::all_of(p, p + n, [](char c) { return !(c & 0x80); })) {
          const int largo = std::min(n, f.ancho);
          std::memcpy(corto, p, size_t(largo));
          corto[largo] = '\0';
          DBFWriteStringAttribute(t->h, rec, i, corto);
          return true;  // shapelib answers false when it had to cut the text
        }
      }
      QString s = sqlite3_value_type(v) == SQLITE_FLOAT ? TextoNumero(sqlite3_value_double(v))
                                                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
      QByteArray b = s.toLatin1().left(f.ancho);
      DBFWriteStringAttribute(t->h, rec, i, b.constData());
      return true;  // shapelib answers false when it had to cut the text
    }
  }
}

// A transaction's first write statement takes the file's lock and reads the
// file afresh when it is no longer as the handle last saw it (another
// program appended, emptied it, wrote a record or put a new file in its
// place); later appends count in memory and the header is written once, at
// the commit, under the same lock.
bool Empezar(sqlite3_vtab* v, TablaDbf* t) {
  if (t->enCurso) return true;
  if (t->sostenido) {
    // The lock has been this connection's since its last commit, which left
    // the handle as the file: no program that takes the lock changed it. One
    // that does not is still caught at the commit (Preparar).
    t->enCurso = true;
    t->escrito = t->preparado = false;
    t->registrosAlEmpezar = DBFGetRecordCount(t->h);
    Anotar(t);
    return true;
  }
  // the file's status as the lock found it, read once just after taking it
  struct stat ahora{};
  t->cerrojo = Bloquear(t->ruta, true, &ahora);
  if (t->cerrojo < 0) {
    Error(v, errno == EAGAIN ? TextoBloqueado(t->ruta) : QString(kvx::db::textos::NoSePuedeAbrir).arg(QFile::decodeName(t->ruta)));
    return false;
  }
  // The look at the file's times cannot tell two writes within one clock
  // tick apart: the header's count on disk must also be the handle's.
  quint32 cuenta = 0;
  const bool mismo = t->h && HuellaDe(ahora) == t->visto &&
                     CuentaEnDisco(t->cerrojo, cuenta) && cuenta == quint32(DBFGetRecordCount(t->h));
  // Locked again within the action that held it (its copy was renamed over
  // it): a change found now was made by another program during the action,
  // which does not take it as its starting point.
  if (!mismo && Sosteniendo() > 0 && t->accion == Accion()) {
    Error(v, TextoOtroPrograma(t->ruta));
    Liberar(t->cerrojo);
    return false;
  }
  if (!mismo && !Reabrir(v, t)) {
    Liberar(t->cerrojo);
    return false;
  }
  if (Sosteniendo() > 0) Vigilar(t);
  t->enCurso = true;
  t->escrito = t->preparado = false;
  t->registrosAlEmpezar = DBFGetRecordCount(t->h);
  Anotar(t);
  return true;
}

// The record shapelib holds in memory, if changed, with one positioned write
// (with the end mark after it when it is the last), after the stream's own
// pending writes.
bool VolcarRegistro(DBFHandle h) {
  FILE* f = reinterpret_cast<FILE*>(h->fp);
  if (std::fflush(f) != 0) return false;
  if (!h->bCurrentRecordModified || h->nCurrentRecord < 0) return true;
  const bool ultimo = h->nCurrentRecord == h->nRecords - 1 && h->bWriteEndOfFileChar;
  QByteArray r(h->pszCurrentRecord, h->nRecordLength);
  if (ultimo) r.append(char(0x1a));
  const off_t pos = off_t(h->nHeaderLength) + off_t(h->nRecordLength) * h->nCurrentRecord;
  h->bCurrentRecordModified = 0;
  return ::pwrite(fileno(f), r.constData(), size_t(r.size()), pos) == ssize_t(r.size());
}

// What shapelib's header update writes, without its read of the header
// first: the record in memory (VolcarRegistro), then the date and the record
// count (bytes 1 to 7). The stream's read buffer is dropped after, so that
// it reads the file as written.
bool Guardar(DBFHandle h) {
  FILE* f = reinterpret_cast<FILE*>(h->fp);
  bool ok = VolcarRegistro(h);
  const quint32 n = quint32(h->nRecords);
  const unsigned char cabecera[7] = {static_cast<unsigned char>(h->nUpdateYearSince1900),
                                     static_cast<unsigned char>(h->nUpdateMonth),
                                     static_cast<unsigned char>(h->nUpdateDay),
                                     static_cast<unsigned char>(n & 0xff),
                                     static_cast<unsigned char>((n >> 8) & 0xff),
                                     static_cast<unsigned char>((n >> 16) & 0xff),
                                     static_cast<unsigned char>((n >> 24) & 0xff)};
  ok = ::pwrite(fileno(f), cabecera, sizeof cabecera, 1) == ssize_t(sizeof cabecera) && ok;
  if (ok) h->bUpdated = 0;
  std::fflush(f);
  return ok;
}

// Copies the file (to `a` unless it is empty) and answers the digest of its
// bytes, empty when it cannot be read or the copy written.
QByteArray Copiar(const QByteArray& de, const QByteArray& a) {
  QFile origen(QFile::decodeName(de)), destino(QFile::decodeName(a));
  if (!origen.open(QIODevice::ReadOnly) || (!a.isEmpty() && !destino.open(QIODevice::WriteOnly | QIODevice::Truncate))) return {};
  QCryptographicHash suma(QCryptographicHash::Md5);
  char bloque[64 * 1024];
  for (;;) {
    const qint64 n = origen.read(bloque, sizeof bloque);
    if (n < 0) return {};
    if (n == 0) return a.isEmpty() || destino.flush() ? suma.result() : QByteArray();
    suma.addData(QByteArrayView(bloque, n));
    if (!a.isEmpty() && destino.write(bloque, n) != n) return {};
  }
}

// A change to a record the file already held goes to a copy beside it, so
// that the file is either as it was or as the commit leaves it, whatever
// stops the program in between. Appends made before in this transaction go
// along uncounted in the original (which a rollback or a stop leaves as it
// was) and counted in the copy.
bool ACopia(sqlite3_vtab* v, TablaDbf* t) {
  if (t->original) return true;
  if (!VolcarRegistro(t->h) || !HuellaDeRuta(t->ruta, t->deLaCopia)) {
    Error(v, QString(kvx::db::textos::NoSePuedeEscribirEn).arg(QFile::decodeName(t->ruta)));
    return false;
  }
  // a name of its own for each transaction's copy: a copy recorded for the
  // next link to finish is never taken for a later one
  t->copia = RutaCopia(t->ruta);
  const QByteArray copia = t->copia;
  ::unlink(copia.constData());
  DBFHandle nuevo = nullptr;
  t->sumaDeLaCopia = Copiar(t->ruta, copia);
  if (!t->sumaDeLaCopia.isEmpty()) nuevo = AbrirDbf(copia.constData(), "rb+");
  if (!nuevo) {
    ::unlink(copia.constData());
    Error(v, QString(kvx::db::textos::NoSePuedeEscribirLaCopia).arg(QFile::decodeName(t->ruta)));
    return false;
  }
  nuevo->nRecords = t->h->nRecords;
  nuevo->bUpdated = 1;
  t->original = t->h;
  t->h = nuevo;
  return true;
}

// A change to a record a file held within an action goes to a copy of the
// file as it stands: first, the file must still hold what the action wrote
// to it, or the copy would keep another program's write over it unseen.
bool AntesDeLaCopia(sqlite3_vtab* v, TablaDbf* t) {
  if (t->original || !t->vigilado) return true;
  if (!Intacto(t, t->registrosAlEmpezar)) {
    Error(v, TextoOtroPrograma(t->ruta));
    return false;
  }
  // the copy is renamed over the file at the commit: the next write locks it anew
  t->vigilado = false;
  t->nuestros.clear();
  return true;
}

int Comenzar(sqlite3_vtab* v) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (!t->escritura) return SQLITE_OK;  // the write itself is refused, saying why
  return Empezar(v, t) ? SQLITE_OK : SQLITE_ERROR;
}

// The first phase of the commit, which can still refuse it (the whole
// transaction is then rolled back): a program that does not take the lock
// changed the file meanwhile. A copy made before that change would undo it;
// appends into a file that was replaced would be in neither file, and appends
// over records another program counted would write over them.
int Preparar(sqlite3_vtab* v) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (!t->enCurso || !t->escrito) return SQLITE_OK;
  if (t->sostenido && !t->original) {
    // Under a lock held since the last commit, against a program that ignores
    // it: a file put in its place, an append it counted, or a write over the
    // last record this connection committed (its append over ours, from a
    // count it read before our commit) refuse this commit. A write over an
    // earlier record is found by RevisarCerrojosDbf, once for the action.
    bool igual;
    if (t->vigilado) {
      igual = SigueIntacto(t);
    } else {
      quint32 cuenta = 0;
      igual = CuentaEnDisco(fileno(reinterpret_cast<FILE*>(t->h->fp)), cuenta) && cuenta == quint32(t->registrosAlEmpezar);
    }
    if (igual) return SQLITE_OK;
    Error(v, TextoOtroPrograma(t->ruta));
    return SQLITE_ERROR;
  }
  Huella ahora;
  bool otro = !HuellaDeRuta(t->ruta, ahora);
  if (!otro && t->original) {
    otro = !(ahora == t->deLaCopia) || Copiar(t->ruta, {}) != t->sumaDeLaCopia;
  } else if (!otro) {
    quint32 cuenta = 0;
    otro = !ahora.MismoArchivo(t->visto) || !CuentaEnDisco(fileno(reinterpret_cast<FILE*>(t->h->fp)), cuenta) ||
           cuenta != quint32(t->registrosAlEmpezar);
  }
  if (!otro) return SQLITE_OK;
  Error(v, TextoOtroPrograma(t->ruta));
  return SQLITE_ERROR;
}

bool Sincronizar(DBFHandle h) {
  FILE* f = reinterpret_cast<FILE*>(h->fp);
  return std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
}

// After the database's own commit: the header counted, the copy renamed
// over the file, the lock let go.
int Confirmar(sqlite3_vtab* v) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (!t->enCurso) return SQLITE_OK;
  int rc = SQLITE_OK;
  if (t->escrito && !t->preparado && !Guardar(t->h)) {
    Error(v, QString(kvx::db::textos::NoSePuedeEscribirEn).arg(QFile::decodeName(t->ruta)));
    rc = SQLITE_IOERR;
  }
  bool renombrado = false;
  if (t->original && rc == SQLITE_OK) {
    Marcar(PasoDbf::BaseConfirmada);
    const bool guardada = t->preparado || Sincronizar(t->h);
    if (guardada && std::rename(t->copia.constData(), t->ruta.constData()) == 0) {
      // the copy's handle now names the file; the old one, its replaced inode
      Soltar(t->original);
      t->original = nullptr;
      renombrado = true;
      Marcar(PasoDbf::CopiaEnSuLugar);
    } else {
      Error(v, QStringLiteral("No se puede reemplazar '%1' por su copia.").arg(QFile::decodeName(t->ruta)));
      rc = SQLITE_IOERR;
    }
  }
  if (t->original) {
    // a copy recorded in the database stays for the next link to finish
    if (t->preparado) t->copia.clear();
    Descartar(t);
  }
  // The lock is kept for the action that holds the files, unless a copy was
  // renamed over the file: the lock is on the replaced one, and the next
  // write locks the file now at the path.
  const bool sostener = Sosteniendo() > 0 && rc == SQLITE_OK && t->cerrojo >= 0 && !renombrado;
  if (!sostener || !t->sostenido) Identificar(t);
  t->enCurso = t->escrito = t->preparado = false;
  Desanotar(t);
  if (sostener) {
    if (!t->sostenido) Sostenidas().push_back(t);
    t->sostenido = true;
  } else {
    DejarDeSostener(t);
    Liberar(t->cerrojo);
  }
  return rc;
}

int Deshacer(sqlite3_vtab* v) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (t->enCurso) Descartar(t);
  return SQLITE_OK;
}

int Actualizar(sqlite3_vtab* v, int argc, sqlite3_value** argv, sqlite3_int64* rowid) {
  auto t = reinterpret_cast<TablaDbf*>(v);
  if (!t->escritura) {
    Error(v, QStringLiteral("El archivo dBase es de sólo lectura."));
    return SQLITE_READONLY;
  }
  if (!Empezar(v, t)) return SQLITE_ERROR;
  if (FallarTras() >= 0 && FallarTras()-- == 0) {
    Error(v, QStringLiteral("No se puede escribir en '%1': el disco está lleno.").arg(QFile::decodeName(t->ruta)));
    return SQLITE_FULL;
  }
  int rec;
  if (argc == 1) {
    rec = int(sqlite3_value_int64(argv[0]));
    if (rec < t->registrosAlEmpezar && !AntesDeLaCopia(v, t)) return SQLITE_ERROR;
    if (rec < t->registrosAlEmpezar && !ACopia(v, t)) return SQLITE_IOERR;
    if (!DBFMarkRecordDeleted(t->h, rec, 1)) return SQLITE_IOERR;
    t->escrito = true;
    Recordar(t, rec);
    return SQLITE_OK;
  }
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    // appended after the last record counted, whoever wrote it
    rec = DBFGetRecordCount(t->h);
    *rowid = rec;
  } else {
    rec = int(sqlite3_value_int64(argv[0]));
    if (sqlite3_value_int64(argv[1]) != rec) {
      Error(v, QStringLiteral("No se puede cambiar el número de registro de una tabla dBase."));
      return SQLITE_CONSTRAINT;
    }
    if (rec < t->registrosAlEmpezar && !AntesDeLaCopia(v, t)) return SQLITE_ERROR;
    if (rec < t->registrosAlEmpezar && !ACopia(v, t)) return SQLITE_IOERR;
  }
  t->escrito = true;
  for (int i = 0; i < int(t->campos.size()) && i + 2 < argc; ++i) {
    if (!Escribir(t, rec, i, argv[i + 2])) {
      Error(v, QStringLiteral("No se puede escribir el campo '%1' del archivo dBase.").arg(t->campos[i].nombre));
      return SQLITE_IOERR;
    }
  }
  Recordar(t, rec);
  return SQLITE_OK;
}

sqlite3_module& Modulo() {
  static sqlite3_module m = [] {
    sqlite3_module x{};
    x.iVersion = 1;
    x.xCreate = Conectar;
    x.xConnect = Conectar;
    x.xBestIndex = MejorIndice;
    x.xDisconnect = Desconectar;
    x.xDestroy = Desconectar;
    x.xOpen = AbrirCursor;
    x.xClose = CerrarCursor;
    x.xFilter = Filtrar;
    x.xNext = Siguiente;
    x.xEof = Fin;
    x.xColumn = Columna;
    x.xRowid = IdFila;
    x.xUpdate = Actualizar;
    x.xBegin = Comenzar;
    x.xSync = Preparar;
    x.xCommit = Confirmar;
    x.xRollback = Deshacer;
    return x;
  }();
  return m;
}

}  // namespace

UnaLecturaPorCarpeta::UnaLecturaPorCarpeta() : anterior_(tl_carpetasLeidas) {
  // an inner one reads again: it is a new go of its own
  tl_carpetasLeidas = new CarpetasLeidas;
}
UnaLecturaPorCarpeta::~UnaLecturaPorCarpeta() {
  delete tl_carpetasLeidas;
  tl_carpetasLeidas = static_cast<CarpetasLeidas*>(anterior_);
}

void SostenerCerrojosDbf() {
  if (Sosteniendo()++ == 0) ++Accion();
}
QString RevisarCerrojosDbf() {
  for (TablaDbf* t : Sostenidas()) {
    if (t->enCurso) continue;
    if (t->vigilado) {
      // the file the lock is on, the bytes it held and every record written since as written
      const int escritos = int(t->nuestros.size() / std::max(1, t->h->nRecordLength));
      if (!Intacto(t, t->inicio + escritos)) return TextoEscritoSinCerrojo(t->ruta);
      continue;
    }
    Huella ahora;
    quint32 cuenta = 0;
    if (!HuellaDeRuta(t->ruta, ahora) || !ahora.MismoArchivo(t->visto) || !CuentaEnDisco(t->cerrojo, cuenta) ||
        cuenta != quint32(DBFGetRecordCount(t->h)))
      return TextoEscritoSinCerrojo(t->ruta);
  }
  return {};
}
void SoltarCerrojosDbf() {
  if (--Sosteniendo() > 0) return;
  for (TablaDbf* t : Sostenidas()) {
    t->sostenido = t->vigilado = false;
    t->nuestros.clear();
    // a transaction still open lets its lock go at its own end
    if (t->enCurso) continue;
    Identificar(t);
    Liberar(t->cerrojo);
  }
  Sostenidas().clear();
}

void RegistrarModuloDbf(sqlite3* db) { sqlite3_create_module_v2(db, "kvxdbf", &Modulo(), nullptr, nullptr); }

void FallarEscrituraDbfTras(int registros) { FallarTras() = registros; }
void FijarPasoDbf(std::function<void(PasoDbf)> f) { Paso() = std::move(f); }
void EsperarCerrojoDbf(int ms) { EsperaCerrojoMs() = ms; }
void MarcarPasoDbf(PasoDbf p) { Marcar(p); }

bool PrepararDbfPendientes(sqlite3* db, std::vector<CambioDbfPendiente>& pendientes, QString& error) {
  for (TablaDbf* t : EnTransaccion()) {
    if (t->db != db || !t->enCurso || !t->escrito) continue;
    if (!ACopia(&t->base, t) || !Guardar(t->h) || !Sincronizar(t->h)) {
      error = t->base.zErrMsg ? QString::fromUtf8(t->base.zErrMsg)
                              : QString(kvx::db::textos::NoSePuedeEscribirLaCopia).arg(QFile::decodeName(t->ruta));
      sqlite3_free(t->base.zErrMsg);
      t->base.zErrMsg = nullptr;
      return false;
    }
    t->preparado = true;
    const Huella& o = t->deLaCopia;
    pendientes.push_back({QFile::decodeName(t->ruta), QFile::decodeName(t->copia), qint64(o.dispositivo), qint64(o.nodo),
                          qint64(o.tamanio), o.modificado, o.cambiado});
  }
  if (!pendientes.empty()) Marcar(PasoDbf::CopiaGuardada);
  return true;
}

bool TerminarCambioDbf(const CambioDbfPendiente& c) {
  const QByteArray ruta = QFile::encodeName(c.archivo), copia = QFile::encodeName(c.copia);
  struct stat s{};
  if (::stat(copia.constData(), &s) != 0) return false;  // renamed by its commit, or gone
  int cerrojo = Bloquear(ruta, true);
  Huella ahora;
  const Huella antes{dev_t(c.dispositivo), ino_t(c.nodo), off_t(c.tamanio), c.modificado, c.cambiado};
  // Only over the file the copy was made from: a file another program changed
  // since keeps that program's change.
  const bool igual = cerrojo >= 0 && HuellaDeRuta(ruta, ahora) && ahora == antes;
  const bool hecho = igual && std::rename(copia.constData(), ruta.constData()) == 0;
  if (!hecho) ::unlink(copia.constData());
  Liberar(cerrojo);
  return hecho;
}

QString CBaseDatos::RevisarArchivoDbf(const QString& archivo) {
  const QByteArray ruta = QFile::encodeName(archivo);
  const qint64 tamanio = Tamanio(ruta);
  if (tamanio < 0) return QStringLiteral("no existe");
  DBFHandle h = AbrirDbf(ruta.constData(), "rb");
  const QString causa = CausaDano(h, tamanio);
  if (h) DBFClose(h);
  return causa;
}

QString CBaseDatos::RevisarArchivoDbf(const QString& archivo, const std::vector<CampoDbfDiseno>& diseno) {
  const QByteArray ruta = QFile::encodeName(archivo);
  const qint64 tamanio = Tamanio(ruta);
  if (tamanio < 0) return QStringLiteral("no existe");
  DBFHandle h = AbrirDbf(ruta.constData(), "rb");
  QString causa = CausaDano(h, tamanio);
  if (causa.isEmpty()) {
    const int n = DBFGetFieldCount(h);
    if (n != int(diseno.size()))
      causa = QStringLiteral("tiene %1 campos y el de la aplicación tiene %2").arg(n).arg(diseno.size());
    for (int i = 0; causa.isEmpty() && i < n; ++i) {
      const CampoDbfDiseno& d = diseno[size_t(i)];
      char nombre[XBASE_FLDNAME_LEN_READ + 1] = {0};
      int ancho = 0, decimales = 0;
      DBFGetFieldInfo(h, i, nombre, &ancho, &decimales);
      const QByteArray bytes = QByteArray(nombre).trimmed();
      const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0x20 && c < 0x7F; });
      const char tipo = DBFGetNativeFieldType(h, i);
      if (bytes.isEmpty())
        causa = QStringLiteral("su campo %1 no tiene nombre y debe llamarse %2").arg(i + 1).arg(d.nombre);
      else if (!ascii)
        causa = QStringLiteral("el nombre de su campo %1 tiene caracteres que no son ASCII y debe llamarse %2")
                    .arg(i + 1)
                    .arg(d.nombre);
      else if (QString::fromLatin1(bytes).compare(d.nombre, Qt::CaseInsensitive) != 0)
        causa = QStringLiteral("su campo %1 se llama %2 y debe llamarse %3").arg(i + 1).arg(QString::fromLatin1(bytes), d.nombre);
      else if (tipo != d.tipo || ancho != d.ancho || decimales != d.decimales)
        causa = QStringLiteral("su campo %1 es de tipo %2 (%3,%4) y debe ser de tipo %5 (%6,%7)")
                    .arg(d.nombre)
                    .arg(QChar::fromLatin1(tipo))
                    .arg(ancho)
                    .arg(decimales)
                    .arg(QChar::fromLatin1(d.tipo))
                    .arg(d.ancho)
                    .arg(d.decimales);
    }
  }
  if (h) DBFClose(h);
  return causa;
}

}  // namespace kvx::db
