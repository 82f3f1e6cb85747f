#include "shell/Arranque.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <future>
#include <memory>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/db/Disco.h"
#include "platform/format/Formato.h"
#include "platform/report/CReporte.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/xml/Escritura.h"
#include "schema/Esquema.h"
#include "shell/TablasVinculadas.h"
#include "platform/forms/Textos.h"

namespace {

// The first words of the refusal of a user database, the same whether the refused file was put
// back in its place or not; written once so that the two cannot drift apart.
constexpr char kNoSePuedeUsarLaBase[] = "No se puede usar la base de datos del usuario %1: %2.\n\n";

}  // namespace

namespace kvx::shell {

namespace {

CerrojoInstancia& Bloqueo() {
  static CerrojoInstancia bloqueo;
  return bloqueo;
}

void Reportar(const QString& texto) { vgo_Mensaje().MostrarError(texto); }

// Set once the run has the user database open for writing: only then may the
// exit compaction replace the file.
bool& AbiertaParaEscribir() {
  static bool abierta = false;
  return abierta;
}

void Avisar(const QString& texto) {
  forms::MsgBox(texto, forms::vbOKOnly + forms::vbExclamation, QString(kvx::forms::textos::TituloAtencion));
}

std::function<void(const QString&)>& Parada() {
  static std::function<void(const QString&)> parada;
  return parada;
}
void Paso(const char* paso) {
  if (Parada()) Parada()(QString::fromLatin1(paso));
}

// The user database's own file: the one KVX.mdb names when it is a link. The
// compaction's work file and the kept original lie beside it, so that every
// rename stays in one folder.
QString ArchivoDeLaBase(const QString& usuario) {
  const QFileInfo fi(usuario);
  if (!fi.isSymLink()) return usuario;
  const QString real = fi.canonicalFilePath();
  return real.isEmpty() ? fi.symLinkTarget() : real;
}
QString AlLadoDe(const QString& archivo, const QString& otro) {
  return QFileInfo(archivo).dir().filePath(QFileInfo(otro).fileName());
}

// Work files left by a compaction that did not finish (the copy, its
// journal, the layer's own partial copy) are only copies: a stale journal
// must not meet the next copy, and none is worth its room on the disk.
void QuitarRestosDeCompactacion(const QDir& carpeta, const QString& prefijo) {
  for (const QString& resto : carpeta.entryList({prefijo + "*"}, QDir::Files | QDir::Hidden))
    QFile::remove(carpeta.filePath(resto));
}

}  // namespace

namespace {
int& FallaDeBloqueo() {
  static int numero = 0;
  return numero;
}
}  // namespace

namespace interno {
void FijarParada(std::function<void(const QString& paso)> f) { Parada() = std::move(f); }
void FijarFallaDeBloqueo(int numero) { FallaDeBloqueo() = numero; }
}  // namespace interno

Rutas RutasDelPrograma() {
  Rutas r;
  const QDir carpeta(fgs_CarpetaPrograma());
  r.programa = carpeta.absolutePath();
  r.usuario = carpeta.absoluteFilePath(QStringLiteral("KVX.mdb"));
  r.compactada = carpeta.absoluteFilePath(QStringLiteral("KVXcomp.mdb"));
  r.anterior = carpeta.absoluteFilePath(QStringLiteral("KVXanterior.mdb"));
  r.sistema = carpeta.absoluteFilePath(QStringLiteral("Sistema.mdb"));
  r.cad = carpeta.absoluteFilePath(QStringLiteral("Cad"));
  r.afip = QDir::cleanPath(carpeta.absoluteFilePath(QStringLiteral("../afip.mdb")));
  r.bloqueo = carpeta.absoluteFilePath(QStringLiteral("KVX.lck"));
  return r;
}

QString fms_ObLiCo(const QStringList& argumentos) { return argumentos.join(u' ').trimmed(); }

double fgd_Digitos(const QString& texto) {
  QString digitos;
  for (QChar c : texto)
    if (c >= u'0' && c <= u'9') digitos += c;
  return digitos.isEmpty() ? 0 : digitos.toDouble();
}

int CerrojoInstancia::Tomar(const QString& archivo) {
  Soltar();
  const QByteArray ruta = QFile::encodeName(archivo);
  // A holder that ends removes the file while it still holds it: a lock just
  // taken on the file it removed is not the folder's lock, and is taken again.
  for (int vez = 0; vez < 100; ++vez) {
    // Made here, or found: a file this take made is removed again when its
    // file system refuses the lock, so that a refused start leaves the
    // folder as it was.
    bool hecho = true;
    int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
      hecho = false;
      fd = ::open(ruta.constData(), O_RDWR | O_CLOEXEC);
      // its holder ended and removed it meanwhile, or a link to a file not there
      if (fd < 0 && errno == ENOENT) fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd < 0) return errno;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;  // from the first byte to the end, whatever the file holds
    int rc = -1;
    if (FallaDeBloqueo() != 0) {
      errno = FallaDeBloqueo();
    } else {
#ifdef F_OFD_SETLK
      // The open file's lock: closing another descriptor of the file in this
      // process (a look at it) does not drop it, and a second take here is
      // refused. A system without it has the process's lock.
      rc = ::fcntl(fd, F_OFD_SETLK, &l);
      if (rc != 0 && errno == EINVAL) rc = ::fcntl(fd, F_SETLK, &l);
#else
      rc = ::fcntl(fd, F_SETLK, &l);
#endif
    }
    if (rc != 0) {
      const int e = errno;
      const bool ocupado = e == EACCES || e == EAGAIN;
      // A busy file is another run's: never removed. On a file system
      // without locks nobody holds this one.
      if (hecho && !ocupado) ::unlink(ruta.constData());
      ::close(fd);
      return ocupado ? kOcupado : e;
    }
    struct stat abierto {}, nombrado {};
    if (::fstat(fd, &abierto) != 0 || ::stat(ruta.constData(), &nombrado) != 0 || abierto.st_dev != nombrado.st_dev ||
        abierto.st_ino != nombrado.st_ino) {
      ::close(fd);
      continue;
    }
    // Who holds it, for a person looking at the folder; a folder that cannot
    // take these few bytes (a full disk) cannot take the run's saves either.
    const QByteArray quien =
        QByteArray::number(qint64(::getpid())) + "\nKVX\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    errno = 0;
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, quien.constData(), size_t(quien.size()), 0) != quien.size()) {
      const int e = errno ? errno : ENOSPC;  // a short write: the disk took part of it
      ::unlink(ruta.constData());
      ::close(fd);
      return e;
    }
    fd_ = fd;
    ruta_ = ruta;
    return 0;
  }
  return kOcupado;  // taken and let go by others all the while
}

void CerrojoInstancia::Soltar() {
  if (fd_ < 0) return;
  // Removed while still held (see Tomar), so a run leaves nothing behind.
  ::unlink(ruta_.constData());
  ::close(fd_);
  fd_ = -1;
}

bool TomarInstancia(int* causa) {
  auto& bloqueo = Bloqueo();
  int r = CerrojoInstancia::kOcupado;  // this process runs one already
  if (!bloqueo.Tomado()) r = bloqueo.Tomar(RutasDelPrograma().bloqueo);
  if (causa) *causa = r;
  return r == 0;
}

bool Escribible(const QString& ruta) {
  const QByteArray r = QFile::encodeName(ruta);
  struct stat st {};
  if (::stat(r.constData(), &st) != 0) return false;
  // The mode is the owner's word even for a process the system would let
  // write anyway (root): a file or folder made read-only is left alone.
  const uid_t yo = ::geteuid();
  mode_t bit = S_IWOTH;
  if (yo == 0) {
    bit = S_IWUSR | S_IWGRP | S_IWOTH;
  } else if (st.st_uid == yo) {
    bit = S_IWUSR;
  } else {
    bool enGrupo = st.st_gid == ::getegid();
    gid_t grupos[256];
    const int n = ::getgroups(256, grupos);
    for (int i = 0; i < n && !enGrupo; ++i) enGrupo = grupos[i] == st.st_gid;
    if (enGrupo) bit = S_IWGRP;
  }
  return (st.st_mode & bit) != 0 && ::access(r.constData(), W_OK) == 0;
}

bool BaseUsuarioAbiertaParaEscribir() { return AbiertaParaEscribir(); }

void LiberarInstancia() { Bloqueo().Soltar(); }

void CerrarConexiones() {
  AbiertaParaEscribir() = false;
  // The databases the reports keep open beside their templates go with the program's own.
  report::SoltarBasesDeInformes();
  if (vgo_RsDetalle) {
    try {
      vgo_RsDetalle->Close();
    } catch (...) {
      // Passes: the program is closing, the connection goes next either way,
      // and a failure to close one recordset must not keep the others open.
    }
    vgo_RsDetalle.reset();
  }
  for (auto* base : {&vgo_Base, &vgo_BaseSistema, &vgo_BaseAfip}) {
    if (*base) {
      try {
        (*base)->Cerrar();
      } catch (...) {
        // Passes: at the close every database is closed in turn, whatever
        // the one before answered; nothing is written any more.
      }
      base->reset();
    }
  }
}

namespace {

bool LeerContribuyente(const Rutas& rutas) {
  if (!QFileInfo::exists(rutas.afip)) {
    Avisar(QStringLiteral("No se encuentra la base de datos del módulo S.I.Ap. (%1).")
               .arg(QDir::toNativeSeparators(rutas.afip)));
    return false;
  }
  vgo_BaseAfip = std::make_unique<db::CBaseDatos>();
  vgo_BaseAfip->Abrir(rutas.afip, QString(), true);
  RecordsetPtr rs = vgo_BaseAfip->AbrirRecordset(QStringLiteral("Select * From contribs Where cuit=?"),
                                                 db::dbOpenSnapshot, {vgs_Cuit});
  if (rs->EOF_()) {
    rs->Close();
    Avisar(QStringLiteral("El contribuyente %1 no se encuentra registrado en el módulo S.I.Ap.").arg(vgs_Cuit));
    return false;
  }
  vgs_Contribuyente = rs->Value(QStringLiteral("descrip")).toString().trimmed();
  rs->Close();
  return true;
}

// Every file the run will use, looked at before anything is created or opened
// for writing. The first that cannot be used is named, with its cause, in one
// message, and the run ends with every file as it was.
// The compacted file the last exit left is not accepted: the original it
// replaced goes back in its place. A journal beside the refused file is that
// file's (the original was closed whole before the compaction) and must not
// meet the original, so it goes first; one rename then puts the original
// back, so that a stop at any moment leaves either the refused file with the
// original kept beside it (the next start does this again) or the original.
bool ReponerAnterior(const QString& real, const QString& anterior, const QString& causa) {
  for (const char* resto : {"-journal", "-wal", "-shm"}) QFile::remove(real + QLatin1String(resto));
  Paso("reponiendo");
  if (::rename(QFile::encodeName(anterior).constData(), QFile::encodeName(real).constData()) != 0) {
    Avisar((QString::fromUtf8(kNoSePuedeUsarLaBase) +
            QStringLiteral("La base de datos tal como estaba antes de compactarla al cerrar la aplicación está en %3 "
                           "y no se pudo volver a poner en su lugar. La aplicación se cierra sin modificar ninguna de las dos."))
               .arg(QDir::toNativeSeparators(real), causa, QDir::toNativeSeparators(anterior)));
    return false;
  }
  db::GuardarEnDisco(QFileInfo(real).absolutePath());
  Avisar(QStringLiteral("La base de datos del usuario %1, tal como quedó al compactarla al cerrar la aplicación, "
                        "no se puede usar: %2.\n\n"
                        "Se volvió a poner en su lugar la base de datos tal como estaba antes de esa compactación, "
                        "con todo lo guardado hasta el cierre.")
             .arg(QDir::toNativeSeparators(real), causa));
  return true;
}

// Each file's look is made on the connection the run goes on with
// (`conservada` for the user database, `catalogoConservado` for the catalog,
// when the file passes and the system lets it be written): each schema is
// read once.
bool RevisarArchivos(const Rutas& rutas, std::unique_ptr<db::CBaseDatos::Revisada>& conservada,
                     std::unique_ptr<db::CBaseDatos::Revisada>& catalogoConservado) {
  // The catalog's look reads another file on a connection of its own: it runs
  // beside the user database's, and its answer is taken where it was taken
  // before, after the user database's. The connection it keeps is used only
  // after that answer, by this thread.
  std::future<QString> catalogo = std::async(std::launch::async, [sistema = rutas.sistema, &catalogoConservado] {
    return QFileInfo::exists(sistema) ? db::CBaseDatos::RevisarArchivo(sistema, TablasCatalogo(), catalogoConservado)
                                      : QString();
  });
  const QString usuario = QDir::toNativeSeparators(rutas.usuario);
  // a user database of ours: its version, procedure and parcel tables with their columns
  const auto& propias = schema::TablasQueLaReconocen();
  const QString real = ArchivoDeLaBase(rutas.usuario);
  const QString anterior = AlLadoDe(real, rutas.anterior);
  const bool hayAnterior = QFileInfo::exists(anterior);
  if (QFileInfo::exists(rutas.usuario) || hayAnterior) {
    QString causa = QFileInfo::exists(rutas.usuario) ? db::CBaseDatos::RevisarArchivoConColumnas(rutas.usuario, propias, conservada)
                                                     : QStringLiteral("no existe");
    if (hayAnterior) {
      if (causa.isEmpty()) {
        // the compacted file is accepted: the original it replaced is no longer needed
        QFile::remove(anterior);
        db::GuardarEnDisco(QFileInfo(anterior).absolutePath());
      } else {
        if (!ReponerAnterior(real, anterior, causa)) return false;
        causa = db::CBaseDatos::RevisarArchivoConColumnas(rutas.usuario, propias, conservada);
      }
    }
    if (!causa.isEmpty()) {
      Avisar((QString::fromUtf8(kNoSePuedeUsarLaBase) +
              QStringLiteral("La aplicación se cierra sin modificarla. Restáurela desde una copia de seguridad, "
                             "o quítela de la carpeta para que se cree una nueva."))
                 .arg(usuario, causa));
      return false;
    }
    if (!Escribible(rutas.usuario)) {
      Avisar(QStringLiteral("No se puede usar la base de datos del usuario %1: es de sólo lectura.\n\n"
                            "La aplicación necesita guardar en ella; se cierra sin modificarla.")
                 .arg(usuario));
      return false;
    }
  }
  const QString sistema = QDir::toNativeSeparators(rutas.sistema);
  if (!QFileInfo::exists(rutas.sistema)) {
    Avisar(QStringLiteral("No se encuentra la base de datos del sistema (%1).\n\nVuelva a instalar la aplicación.")
               .arg(sistema));
    return false;
  }
  const QString causa = catalogo.get();
  if (!causa.isEmpty()) {
    Avisar(QStringLiteral("No se puede usar la base de datos del sistema (%1): %2.\n\n"
                          "Vuelva a instalar la aplicación.")
               .arg(sistema, causa));
    return false;
  }
  const QDir cad(rutas.cad);
  if (!cad.exists()) {
    Avisar(QStringLiteral("No se encuentra la carpeta Cad (%1).\n\nVuelva a instalar la aplicación.")
               .arg(QDir::toNativeSeparators(rutas.cad)));
    return false;
  }
  const QStringList hay = cad.entryList(QDir::Files);
  QStringList faltan;
  for (const QString& t : TablasCad()) {
    bool esta = false;
    for (const QString& f : hay) esta = esta || f.compare(t + QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0;
    if (!esta) faltan << t + QStringLiteral(".dbf");
  }
  if (!faltan.isEmpty()) {
    Avisar(QStringLiteral("Faltan archivos en la carpeta Cad (%1): %2.\n\nVuelva a instalar la aplicación.")
               .arg(QDir::toNativeSeparators(rutas.cad), faltan.join(QStringLiteral(", "))));
    return false;
  }
  // a shipped exchange file whose header does not match what it holds would
  // be read as rows that are not there; one whose fields are not the shipped
  // layout (renamed, emptied, not ASCII) would be read or written wrongly
  for (const QString& f : hay) {
    if (!f.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive)) continue;
    const auto diseno = DisenoCad(f.chopped(4));
    const QString danio = diseno.empty() ? db::CBaseDatos::RevisarArchivoDbf(cad.filePath(f))
                                         : db::CBaseDatos::RevisarArchivoDbf(cad.filePath(f), diseno);
    if (!danio.isEmpty()) {
      Avisar(QStringLiteral("No se puede usar el archivo %1 de la carpeta Cad: %2.\n\nVuelva a instalar la aplicación.")
                 .arg(QDir::toNativeSeparators(cad.filePath(f)), danio));
      return false;
    }
  }
  return true;
}

// Why the folder's lock could not be taken, and what the user can do.
QString TextoInstanciaRechazada(const Rutas& rutas, int causa) {
  const QString carpeta = QDir::toNativeSeparators(rutas.programa);
  const QString archivo = QFileInfo(rutas.bloqueo).fileName();
  switch (causa) {
    case CerrojoInstancia::kOcupado: return QStringLiteral("La aplicación ya está abierta.");
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
      // A share mounted without its lock service: SQLite could not lock the
      // databases there either, so two runs could write over each other.
      return QStringLiteral("No se puede usar la carpeta del programa %1: su sistema de archivos no guarda los "
                            "bloqueos de archivos (suele ser una carpeta compartida en red sin su servicio de "
                            "bloqueos), y sin ellos la aplicación no puede proteger sus bases de datos.\n\n"
                            "Instale la aplicación en una carpeta de un disco de esta computadora, o pida al "
                            "administrador de la red que habilite los bloqueos de archivos en esa carpeta "
                            "compartida, y vuelva a abrir la aplicación.")
          .arg(carpeta);
    case EISDIR:
      return QStringLiteral("No se puede usar la carpeta del programa %1: en ella hay una carpeta llamada %2, el "
                            "nombre del archivo con el que la aplicación marca que está abierta.\n\n"
                            "Quite esa carpeta de la carpeta del programa, o cámbiele el nombre, y vuelva a abrir "
                            "la aplicación.")
          .arg(carpeta, archivo);
    case ENOSPC:
    case EDQUOT:
      return xml::TextoFallaEscritura(rutas.bloqueo, causa) +
             QStringLiteral("\n\nLibere espacio en el disco y vuelva a abrir la aplicación.");
    default:
      return xml::TextoFallaEscritura(rutas.bloqueo, causa) +
             QStringLiteral("\n\nLa aplicación necesita escribir en la carpeta del programa para guardar los datos.");
  }
}

bool PasosArranque(const QStringList& argumentos, bool& tomada) {
  const Rutas rutas = RutasDelPrograma();

  // Separators of the screen text, as the formatting layer writes them.
  const QString muestra = format::NumeroPantalla(1234.5, 1, true);  // "1.234,5"
  if (muestra.length() == 7) {
    vgs_SepMiles = muestra.mid(1, 1);
    vgs_SepDecimal = muestra.mid(5, 1);
  }

  // the lock, the journals and the exit compaction all write in the folder
  if (!Escribible(rutas.programa)) {
    Avisar(QStringLiteral("No se puede usar la carpeta del programa %1: es de sólo lectura.\n\n"
                          "La aplicación necesita escribir en ella para guardar los datos.")
               .arg(QDir::toNativeSeparators(rutas.programa)));
    return false;
  }
  if (int causa = 0; !TomarInstancia(&causa)) {
    Avisar(TextoInstanciaRechazada(rutas, causa));
    return false;
  }
  tomada = true;
  // A compaction is run only by a run holding this folder's lock, so the
  // work files of one stopped half-way are removed now, not at the next
  // exit. Beside a database that KVX.mdb links to elsewhere, another
  // installation's run may be compacting: those wait for this run's exit.
  if (const QString real = ArchivoDeLaBase(rutas.usuario); QFileInfo(real).absolutePath() == rutas.programa)
    QuitarRestosDeCompactacion(QDir(rutas.programa), QFileInfo(rutas.compactada).fileName());

  fgb_VerificarNumeros();
  fgb_VerificarFechas();

  vgs_Cuit = fms_ObLiCo(argumentos);
  vgd_Cuit = fgd_Digitos(vgs_Cuit);
  if (vgs_Cuit.isEmpty()) {
    Avisar(QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo S.I.Ap."));
    return false;
  }
  if (!LeerContribuyente(rutas)) return false;
  std::unique_ptr<db::CBaseDatos::Revisada> revisada, catalogoRevisado;
  if (!RevisarArchivos(rutas, revisada, catalogoRevisado)) return false;

  vgb_BaseNueva = false;
  if (!QFileInfo::exists(rutas.usuario)) {
    schema::Espacio espacio;
    espacio.reportar = Reportar;
    if (!schema::fgb_CrearMdb(rutas.usuario, espacio)) return false;
    vgb_BaseNueva = true;
  }
  vgo_Base = std::make_unique<db::CBaseDatos>();
  if (revisada) vgo_Base->Abrir(std::move(revisada));
  else vgo_Base->Abrir(rutas.usuario);
  AbiertaParaEscribir() = true;
  vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
  if (catalogoRevisado) vgo_BaseSistema->Abrir(std::move(catalogoRevisado));
  else vgo_BaseSistema->Abrir(rutas.sistema);

  schema::PrepararBaseUsuario(*vgo_Base, vgb_BaseNueva, Reportar);
  VincularTablas(*vgo_Base, rutas.sistema, rutas.cad, Reportar);
  return true;
}

}  // namespace

bool CorrerArranque(const QStringList& argumentos) {
  schema::InstalarReportero(Reportar);
  bool seguir = false;
  bool tomada = false;
  try {
    seguir = PasosArranque(argumentos, tomada);
  } catch (const db::ErrorJet& e) {
    vgo_Mensaje().MostrarError(e.Description());
  } catch (const std::exception& e) {
    vgo_Mensaje().MostrarError(QString::fromUtf8(e.what()));
  }
  if (!seguir && tomada) {
    CerrarConexiones();
    LiberarInstancia();
  }
  return seguir;
}

bool CompactarBaseUsuario() {
  const Rutas rutas = RutasDelPrograma();
  if (!QFileInfo::exists(rutas.usuario)) return false;
  // A KVX.mdb that is a link stays a link: the file it names is compacted in
  // its own folder and replaced there.
  const QString usuario = ArchivoDeLaBase(rutas.usuario);
  const QDir carpeta = QFileInfo(usuario).dir();
  const QString prefijo = QFileInfo(rutas.compactada).fileName();
  const QString compactada = carpeta.filePath(prefijo);
  const QString anterior = AlLadoDe(usuario, rutas.anterior);
  QuitarRestosDeCompactacion(carpeta, prefijo);
  try {
    db::CBaseDatos::CompactarBase(usuario, compactada);
  } catch (const db::ErrorJet& e) {
    QFile::remove(compactada);
    // Everything was saved before the compaction began; only the compacted
    // copy found no room, and the database stays as it was.
    if (e.Number() == 3026)
      vgo_Mensaje().MostrarError(
          QStringLiteral("No hay espacio suficiente en el disco para compactar %1. Todos sus datos están guardados: "
                         "la base de datos queda como estaba, sin compactar. Libere espacio en el disco y se "
                         "compactará al cerrar la aplicación la próxima vez.")
              .arg(QDir::toNativeSeparators(usuario)));
    else
      vgo_Mensaje().MostrarError(e.Description());
    return false;
  }
  // the compacted file takes the original's mode and owner with its place
  const QByteArray u8 = QFile::encodeName(usuario), c8 = QFile::encodeName(compactada), a8 = QFile::encodeName(anterior);
  struct stat original {};
  if (::stat(u8.constData(), &original) == 0) {
    ::chmod(c8.constData(), original.st_mode & 07777);
    if (::chown(c8.constData(), original.st_uid, original.st_gid) != 0) {
      // only root may give a file away; the file is the user's own otherwise
    }
  }
  // The checked copy is on the disk as KVXcomp.mdb. The original stays, as
  // KVXanterior.mdb, until the next start has looked at the compacted file:
  // a second name of the same file (a hard link), so that KVX.mdb is always
  // there, whole; where the file system has no links it is renamed, and a
  // start that finds no KVX.mdb beside a kept original puts it back. Then
  // rename() puts the compacted file in place in one step. A stop at any
  // moment leaves a whole KVX.mdb (the original, or the compacted file with
  // the original beside it) or, between the two renames, the original kept.
  Paso("copia");
  QFile::remove(anterior);  // one a start accepted but could not remove
  if (::link(u8.constData(), a8.constData()) != 0 && ::rename(u8.constData(), a8.constData()) != 0) {
    QFile::remove(compactada);
    vgo_Mensaje().MostrarError(
        QStringLiteral("No se pudo compactar %1: no se pudo conservar la base de datos antes de reemplazarla. "
                       "Todos sus datos están guardados: la base de datos queda como estaba, sin compactar.")
            .arg(QDir::toNativeSeparators(usuario)));
    return false;
  }
  Paso("conservada");
  if (std::rename(c8.constData(), u8.constData()) != 0) {
    // the original back as it was: its second name removed, or its name back
    if (QFileInfo::exists(usuario)) QFile::remove(anterior);
    else ::rename(a8.constData(), u8.constData());
    QFile::remove(compactada);
    vgo_Mensaje().MostrarError(QStringLiteral("No se pudo reemplazar %1 por la base compactada.").arg(usuario));
    return false;
  }
  Paso("colocada");
  db::GuardarEnDisco(carpeta.absolutePath());
  return true;
}

}  // namespace kvx::shell
