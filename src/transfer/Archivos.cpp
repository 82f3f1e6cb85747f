// Names of the package files, the prologue and DOCTYPE rewrite, the
// application descriptor and the archive.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <memory>
#include <set>
#include <stdexcept>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/xml/Escritura.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/Zip.h"
#include "transfer/Documentos.h"
#include "transfer/Escritor.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kLoadXmlFailed[] = "Load XML failed: ";

}  // namespace

namespace kvx::transfer {

QString vms_PrefijoArch;

namespace {
QStringList& Corrida() {
  static QStringList l;
  return l;
}
QString& Ultimo() {
  static QString u;
  return u;
}

const QString kYaExiste = QStringLiteral("Ya existe un archivo generado hoy en está carpeta.");

struct Trabajo {
  QString destino;
  std::unique_ptr<QTemporaryDir> trabajo;
};
Trabajo& LaCorrida() {
  static Trabajo c;
  return c;
}
ParadaPaquete g_parada = nullptr;

QString CompletarCeros(const QString& texto, int ancho) {
  const QString t = texto.trimmed();
  if (texto.size() >= ancho) return texto;
  return t.rightJustified(ancho, u'0');
}

// Renames the final document onto its fixed name; a name already taken is
// the collision of the day: told, and the writer stops.
bool RenombrarFijo(const QString& origen, const QString& destino) {
  if (QFileInfo::exists(destino)) {
    Avisar(TextoYaExiste(destino), kPlano, QString());
    return false;
  }
  if (!QFile::rename(origen, destino)) {
    Avisar(QString(kvx::textos::NoSePuedeRenombrarElArchivo).arg(QDir::toNativeSeparators(origen)),
           kPlano, QString());
    return false;
  }
  RegistrarArchivoDeLaCorrida(destino);
  return true;
}
}  // namespace

namespace {
// A working folder's name carries the process that owns it, so a later
// package can tell the ones a stopped run left from the ones in use.
const QString kCorrida = QStringLiteral("kvx-paquete-");

// The working folders of stopped runs: this user's folders of the package
// whose process no longer runs (or, of this process, any but the current
// one). A stop cannot remove its own folder, so the next package does.
void LimpiarCorridasDetenidas(const QString& actual) {
  static const QRegularExpression re(u'^' + kCorrida + QStringLiteral("(\\d+)-[A-Za-z0-9]{6}$"));
  const QDir tmp(QDir::tempPath());
  for (const QFileInfo& fi : tmp.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    const auto m = re.match(fi.fileName());
    if (!m.hasMatch()) continue;
    struct stat st;
    if (::lstat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::getuid())
      continue;
    const pid_t pid = static_cast<pid_t>(m.captured(1).toLongLong());
    const bool detenida = pid == ::getpid() ? QDir::cleanPath(fi.absoluteFilePath()) != QDir::cleanPath(actual)
                                            : (::kill(pid, 0) != 0 && errno == ESRCH);
    if (detenida) QDir(fi.absoluteFilePath()).removeRecursively();
  }
}

// A working folder that takes files: it is made and a block written and
// flushed in it, so a full or read-only system folder is told before the
// package starts, naming the folder.
void ProbarCarpetaDeTrabajo(const QString& trabajo) {
  xml::ArchivoEntero prueba(QDir(trabajo).filePath(QStringLiteral(".prueba")));
  if (!prueba.Escribir(QByteArray(4096, '\0')) || !prueba.Terminar())
    throw std::runtime_error(TextoCarpetaTemporal(QDir::tempPath(), xml::CausaDeError(prueba.Numero())).toStdString());
  QFile::remove(QDir(trabajo).filePath(QStringLiteral(".prueba")));
}
}  // namespace

void EmpezarCorrida(const QString& destino) {
  TerminarCorrida();
  LimpiarCorridasDetenidas(QString());
  try {
    ProbarCarpetaDeTrabajo(CarpetaDeTrabajo(destino));
  } catch (...) {
    TerminarCorrida();
    throw;
  }
}

QString CarpetaDeTrabajo(const QString& destino) {
  Trabajo& c = LaCorrida();
  if (!c.trabajo || !c.trabajo->isValid() || !QFileInfo(c.trabajo->path()).isDir() ||
      QDir::cleanPath(c.destino) != QDir::cleanPath(destino)) {
    errno = 0;
    c.trabajo = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(kCorrida + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
    c.destino = destino;
    if (!c.trabajo->isValid()) {
      const int numero = errno;
      c.trabajo.reset();
      throw std::runtime_error(TextoCarpetaTemporal(QDir::tempPath(), xml::CausaDeError(numero)).toStdString());
    }
  }
  return c.trabajo->path();
}

QString TextoCarpetaTemporal(const QString& carpeta, const QString& razon) {
  return QStringLiteral("No se puede generar el paquete en la carpeta temporal del sistema ") +
         QDir::toNativeSeparators(carpeta) + QStringLiteral(": ") + razon +
         QStringLiteral(".\n\nLibere espacio o permita escribir en ella; no se escribió ningún archivo en la carpeta elegida.");
}

void TerminarCorrida() {
  LaCorrida().trabajo.reset();  // removes the working folder with what is left in it
  LaCorrida().destino.clear();
}

bool CarpetaEscribible(const QString& carpeta, QString* razon) {
  const QByteArray ruta = QFile::encodeName(carpeta);
  errno = 0;
  if (!QFileInfo(carpeta).isDir()) {
    if (razon) *razon = xml::CausaDeError(ENOENT);
    return false;
  }
  if (::access(ruta.constData(), W_OK | X_OK) != 0) {
    if (razon) *razon = xml::CausaDeError(errno);
    return false;
  }
  return true;
}

QString TextoCarpetaNoEscribible(const QString& carpeta, const QString& razon) {
  return QStringLiteral("No se puede generar el paquete en la carpeta ") + QDir::toNativeSeparators(carpeta) +
         QStringLiteral(": ") + razon + QStringLiteral(".\n\nElija otra carpeta; no se escribió ningún archivo.");
}

QString TextoNombreLargo(const QString& carpeta, const QString& aclaracion) {
  vms_PrefijoArch = PrefijoDelDia(carpeta);
  // The longest is the package's: the document's name with its digest (32
  // hexadecimal digits) and ".zip" in place of ".xml".
  const QString paquete = QFileInfo(RutaFinal(carpeta, aclaracion)).fileName().chopped(4) + u'_' +
                          QString(32, u'0') + QStringLiteral(".zip");
  const qsizetype largo = QFile::encodeName(paquete).size();
  const long tope = ::pathconf(QFile::encodeName(carpeta).constData(), _PC_NAME_MAX);
  const qsizetype admite = tope > 0 ? tope : NAME_MAX;
  if (largo <= admite) return QString();
  const qsizetype sobran = largo - admite;
  return QStringLiteral("el nombre del paquete, con la aclaración, ocupa %1 y el disco de la "
                        "carpeta %2 admite %3 en un nombre.\n\nAcorte la aclaración (%4 %5; una letra acentuada "
                        "o una Ñ ocupa dos) y genere el paquete nuevamente; no se escribió ningún archivo.")
      .arg(format::Cantidad(largo, QStringLiteral("byte"), QStringLiteral("bytes")), QDir::toNativeSeparators(carpeta),
           format::NumeroPantalla(double(admite), 0, true), sobran == 1 ? QStringLiteral("sobra") : QStringLiteral("sobran"),
           format::Cantidad(sobran, QStringLiteral("byte"), QStringLiteral("bytes")));
}

QString TextoYaExiste(const QString& archivo) {
  return kYaExiste + QStringLiteral("\n\nArchivo encontrado: ") + QDir::toNativeSeparators(archivo);
}

void FijarParadaPaquete(ParadaPaquete parada) { g_parada = parada; }
void PuntoDeParada(const char* paso) {
  if (g_parada) g_parada(paso);
}

QString DescripcionError(const std::exception& e) {
  if (const auto* j = dynamic_cast<const ErrorJet*>(&e)) return j->Description();
  return QString::fromUtf8(e.what());
}

QVariant Escritor::BuscarValor(const QString& tabla, const QString& campo, const QString& condicion,
                               const QVariant& defecto, const QVariantList& p) {
  auto rs = Abrir(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(campo, tabla, condicion), p);
  QVariant v = rs->EOF_() ? defecto : rs->Value(0);
  rs->Close();
  return v;
}

bool Escritor::ExisteRegistro(const QString& tabla, const QString& condicion, const QVariantList& p) {
  auto rs = Abrir(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabla, condicion), p);
  const bool hay = !rs->EOF_();
  rs->Close();
  return hay;
}

// ---- names ------------------------------------------------------------------

QString PrefijoDelDia(const QString& carpeta, const QDate& dia) {
  const QString base = QStringLiteral("KVX-") + dia.toString(QStringLiteral("yyyyMMdd")) + u'#';
  const QRegularExpression re(u'^' + QRegularExpression::escape(base) + QStringLiteral("(\\d+)"),
                              QRegularExpression::CaseInsensitiveOption);
  std::set<long> usados;
  const QDir d(carpeta);
  for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const auto m = re.match(n);
    if (m.hasMatch()) usados.insert(m.captured(1).toLong());
  }
  long numero = 0;
  while (usados.count(numero)) ++numero;
  return base + QString::number(numero).rightJustified(2, u'0');
}

QString RutaFinal(const QString& carpeta, const QString& aclaracion) {
  return QDir(carpeta).filePath(vms_PrefijoArch + QStringLiteral("-[") + aclaracion + QStringLiteral("].xml"));
}
QString RutaTemporal(const QString& carpeta, const QString& aclaracion) {
  return QDir(carpeta).filePath(vms_PrefijoArch + QStringLiteral("-[") + aclaracion + QStringLiteral("]x.xml"));
}

void RegistrarArchivoDeLaCorrida(const QString& ruta) {
  if (!Corrida().contains(ruta)) Corrida() << ruta;
}
QStringList ArchivosDeLaCorrida() { return Corrida(); }
void BorrarArchivosDeLaCorrida() {
  for (const QString& r : Corrida()) QFile::remove(r);
  Corrida().clear();
  TerminarCorrida();
}
void OlvidarArchivosDeLaCorrida() { Corrida().clear(); }

// ---- prologue and DOCTYPE ------------------------------------------------------

void ReescribirXml(const QString& origen, const QString& destino, const QString& lineaDoctype) {
  // The saved file is read as a stream and its markup written as it is read:
  // no tree of the document and no copy of its whole text is held. The
  // written bytes are then read back as a stream, which checks them.
  QString razon;
  bool malFormado = false;
  const QByteArray cabeza = QByteArray(kPrologo) + "\r\n" + xml::ALatin1(lineaDoctype) + "\r\n";
  if (!xml::ReescribirArchivoXml(origen, destino, cabeza, "\r\n", xml::Codificacion::Latin1, &razon, &malFormado))
    throw std::runtime_error(((malFormado ? QString::fromUtf8(kLoadXmlFailed) : QString()) + razon).toStdString());
  if (!xml::ComprobarArchivoXml(destino, &razon)) {
    QFile::remove(destino);
    throw std::runtime_error((kLoadXmlFailed + razon).toStdString());
  }
  RegistrarArchivoDeLaCorrida(destino);
  if (!QFile::remove(origen)) throw std::runtime_error(QString::fromUtf8(kLoadXmlFailed).toStdString());
}

void ReescribirXmlTramite(const QString& origen, const QString& destino, long clase) {
  ReescribirXml(origen, destino, clase == 13 ? QString() : QString::fromLatin1(kDoctypeTramite));
}
void ReescribirXmlFiscalizacion(const QString& origen, const QString& destino) {
  ReescribirXml(origen, destino, QString::fromLatin1(kDoctypeFiscalizacion));
}
void ReescribirXmlAplicativo(const QString& origen, const QString& destino) {
  ReescribirXml(origen, destino, QString::fromLatin1(kDoctypeAplicativo));
}

// ---- application descriptor ----------------------------------------------------

QString NombreAplicativo() {
  if (QCoreApplication::instance()) {
    const QString n = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (!n.isEmpty()) return n;
  }
  return QStringLiteral("KVX");
}
QString VersionAplicativo() {
  return QStringLiteral("%1.%2").arg(KVX_VERSION_MAYOR).arg(KVX_VERSION_MENOR);
}
QString ReleaseAplicativo() { return QString::number(KVX_VERSION_REVISION); }

namespace {
class EscritorAplicativo : public Escritor {
 public:
  using Escritor::Escritor;
  bool Escribir(const QString& carpeta, double cuit, long idTramite, const long* nroFiscalizacion,
                const QString& aclaracion) {
    AsignarConexionXml(base_);
    QString razon;
    if (!CarpetaEscribible(carpeta, &razon)) {
      Avisar(TextoCarpetaNoEscribible(carpeta, razon), kExclamacion, QString(kvx::forms::textos::TituloAtencion));
      return false;
    }
    doc_ = QDomDocument();
    QDomElement raiz = doc_.createElement(QStringLiteral("tramite"));
    doc_.appendChild(raiz);
    if (!nroFiscalizacion) {
      QDomElement clase = Texto(raiz, QStringLiteral("clase"), QString());
      Paso([&] {
        auto rs = Abrir(QStringLiteral("SELECT Id_Tipo FROM Tramites WHERE Cuit = ? And Id_Tramite=?"),
                        {cuit, qlonglong(idTramite)});
        if (rs->EOF_()) throw ErrorJet(3021, QString(kvx::textos::NoHayRegistrosActivos));
        PonerTexto(clase, CompletarCeros(T(*rs, QStringLiteral("Id_Tipo")), 3));
        rs->Close();
      });
    } else {
      Texto(raiz, QStringLiteral("Numero"), QString::number(*nroFiscalizacion));
    }
    QDomElement datos = Texto(raiz, QStringLiteral("datos_aplicativo"), QString());
    Texto(datos, QStringLiteral("aplicativo"), NombreAplicativo());
    Texto(datos, QStringLiteral("version"), VersionAplicativo());
    Texto(datos, QStringLiteral("release"), ReleaseAplicativo());
    if (!nroFiscalizacion) Texto(datos, QStringLiteral("parche"), QStringLiteral("8"));
    Texto(raiz, QStringLiteral("nombreArchivoXML"),
          nroFiscalizacion ? QStringLiteral("fiscalizacion.XML") : QStringLiteral("KVX.XML"));

    // The day's number is the destination's; the files are the working folder's.
    vms_PrefijoArch = PrefijoDelDia(carpeta);
    QString trabajo;
    Paso([&] {
      EmpezarCorrida(carpeta);
      trabajo = CarpetaDeTrabajo(carpeta);
    });
    if (trabajo.isEmpty()) return false;
    const QString temporal = RutaTemporal(trabajo, aclaracion);
    const QString final = RutaFinal(trabajo, aclaracion);
    bool guardado = false, escrito = false;
    Paso([&] {
      QString error;
      RegistrarArchivoDeLaCorrida(temporal);
      if (!xml::GuardarXml(doc_, temporal, &error)) throw std::runtime_error(error.toStdString());
      guardado = true;
      PuntoDeParada("aplicativo temporal");
    });
    // a save that failed has told its cause; the rewrite would only add that
    // the file it did not write is missing
    if (guardado) Paso([&] {
      ReescribirXmlAplicativo(temporal, final);
      escrito = true;
      PuntoDeParada("aplicativo final");
    });
    if (!escrito) return false;
    const QString quedo = QDir(carpeta).filePath(QStringLiteral("Aplicativo.xml"));
    if (QFileInfo::exists(quedo)) {
      Avisar(TextoYaExiste(quedo), kPlano, QString());
      return false;
    }
    if (!RenombrarFijo(final, QDir(trabajo).filePath(QStringLiteral("Aplicativo.xml")))) return false;
    PuntoDeParada("Aplicativo.xml");
    vgb_Cancelo = false;
    return !Fallo();
  }
};
}  // namespace

bool GenerarXmlAplicativo(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                          double cuit, long idTramite, const QString& aclaracion) {
  return EscritorAplicativo(conexion, doc).Escribir(carpeta, cuit, idTramite, nullptr, aclaracion);
}

bool GenerarXmlAplicativoFis(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                             double cuit, long idTramite, long nroFiscalizacion,
                             const QString& aclaracion) {
  return EscritorAplicativo(conexion, doc).Escribir(carpeta, cuit, idTramite, &nroFiscalizacion,
                                                    aclaracion);
}

// ---- archive ------------------------------------------------------------------------

QString UltimoPaquete() { return Ultimo(); }

namespace {
QString Recortar(const QString& t) {
  qsizetype i = 0, j = t.size();
  while (i < j && t.at(i) == u' ') ++i;
  while (j > i && t.at(j - 1) == u' ') --j;
  return t.mid(i, j - i);
}

// The ".sys" companion of a drawing in its folder, whatever the letter case of
// its extension; empty when there is none.
QString Companion(const QString& dibujo) {
  const QFileInfo fi(dibujo);
  const QString base = fi.fileName().left(fi.fileName().size() - 4);
  const QDir d = fi.absoluteDir();
  for (const QString& n : d.entryList(QDir::Files)) {
    if (n.compare(base + QStringLiteral(".sys"), Qt::CaseInsensitive) == 0) return d.filePath(n);
  }
  return {};
}

// A drawing travels under its own file name. A name holding a backslash
// (PLA\\NO1.dwg, a valid name where it was stored) would read as a folder to
// the unzip tools of Windows; it takes the character the file-name rule of the
// package allows in its place.
QString NombreMiembro(const QString& ruta) {
  QString n = QFileInfo(ruta).fileName();
  n.replace(u'\\', u'_');
  return n;
}

// Gives a name without ever replacing a file of that name: one step where
// the file system has it, else the name is looked at just before.
int RenombrarSinReemplazar(const QByteArray& origen, const QByteArray& destino) {
  if (::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat st;
  if (::lstat(destino.constData(), &st) == 0) return EEXIST;
  return std::rename(origen.constData(), destino.constData()) == 0 ? 0 : errno;
}

// The placed package read back: its size and its central directory (the
// members, in their order) are those of the archive made.
bool PaqueteEntero(const QString& ruta, qint64 tamano, const QStringList& miembros) {
  return QFileInfo(ruta).size() == tamano && xml::MiembrosZip(ruta) == miembros;
}

// Moves the finished archive into the destination as one step: a rename when
// both are on one disk; otherwise a copy whose every write and flush are
// checked and which takes its name only when complete. The placed file is
// read back; a file that is not the whole package never keeps its name.
bool ColocarEntero(const QString& origen, const QString& destino, const QStringList& miembros, QString* error) {
  const qint64 tamano = QFileInfo(origen).size();
  const QByteArray desde = QFile::encodeName(origen), hacia = QFile::encodeName(destino);
  int numero = RenombrarSinReemplazar(desde, hacia);
  if (numero == EXDEV) {
    numero = 0;
    QFile entrada(origen);
    xml::ArchivoEntero salida(destino);
    if (!entrada.open(QIODevice::ReadOnly)) numero = EIO;
    while (!numero && !entrada.atEnd()) {
      const QByteArray bloque = entrada.read(1 <<20);
      if (bloque.isEmpty()) numero = EIO;
      else if (!salida.Escribir(bloque)) numero = salida.Numero();
    }
    if (!numero && !salida.Terminar(false)) numero = salida.Numero();
    if (!numero) QFile::remove(origen);
  }
  if (!numero && !PaqueteEntero(destino, tamano, miembros)) {
    QFile::remove(destino);
    numero = EIO;
  }
  if (!numero) return true;
  if (error) *error = TextoCarpetaNoEscribible(QFileInfo(destino).absolutePath(), xml::CausaDeError(numero));
  return false;
}

void MensajeFaltante(const QString& nombre) {
  Avisar(QString(kvx::textos::ElArchivoNoSeEncuentra).arg(nombre) + QStringLiteral(".\n\n") +
             QString(kvx::textos::SeleccioneLaUbicacionDelArchivoNuevamente),
         kExclamacion, QString(kvx::forms::textos::TituloAtencion));
}
}  // namespace

std::vector<DocumentoAdjunto> DocumentosDelPaquete(CBaseDatos& base, const TramitePaquete& tramite) {
  const QString condicion = QStringLiteral("Cuit= ? And Id_Tramite = ?");
  const QVariantList clave = tramite.Clave();
  long estado = 0;
  {
    auto rs = base.AbrirRecordset(QStringLiteral("SELECT Id_EstadoC FROM TramitesDetalle WHERE ") + condicion,
                                  db::dbOpenSnapshot, clave);
    if (!rs->EOF_() && rs->Value(0).isValid() && !rs->Value(0).isNull()) estado = rs->Value(0).toLongLong();
    rs->Close();
  }
  std::vector<DocumentoAdjunto> documentos;
  if (tramite.clase == 20 && estado == 3) return documentos;
  auto rs = base.AbrirRecordset(QStringLiteral("Select * From TramitesDocumentacion Where ") + condicion +
                                    QStringLiteral(" Order by det_Tipo"),
                                db::dbOpenSnapshot, clave);
  for (; !rs->EOF_(); rs->MoveNext()) {
    const QVariant a = rs->Value(QStringLiteral("det_Archivo"));
    if (!a.isValid() || a.isNull()) continue;
    const QString archivo = Recortar(a.toString());
    documentos.push_back({Recortar(rs->Value(QStringLiteral("det_Tipo")).toString()), archivo,
                          fgs_RutaDocumento(Recortar(rs->Value(QStringLiteral("det_Path")).toString()), archivo)});
  }
  rs->Close();
  return documentos;
}

QString TextoDocumentosNoUbicados(long idTramite, const std::vector<DocumentoAdjunto>& documentos) {
  QStringList lineas{QStringLiteral("Trámite %1: el paquete sólo lleva los planos ubicados en este equipo.").arg(idTramite)};
  bool ubicables = false;
  for (const DocumentoAdjunto& d : documentos) {
    // The windows whose "Ubicar Plano" locates each kind; no window writes another.
    const QString ventana = d.tipo == QLatin1String("Croquis")   ? QString(kvx::textos::DatosDelPlano)
                            : d.tipo == QLatin1String("Esquema") ? QStringLiteral("Plano")
                                                                 : QString();
    // A row that names no file (an imported one whose plan had no name) and
    // one whose name is no plan's file name are said as what they are.
    const RevisionNombrePlano revision = fgs_RevisarNombrePlano(d.archivo);
    const QString plano =
        revision.falta == FaltaNombrePlano::Vacio
            ? QStringLiteral("El documento ") + d.tipo + QStringLiteral(" no nombra ningún archivo de plano")
        : !revision.Bien()
            ? QStringLiteral("El plano ") + d.archivo + QStringLiteral(" del documento ") + d.tipo +
                  QStringLiteral(" no está ubicado aquí: su nombre no es el de un archivo de plano (") + revision.que +
                  QStringLiteral(") y debe renombrarse")
            : QStringLiteral("El plano ") + d.archivo + QStringLiteral(" del documento ") + d.tipo +
                  QStringLiteral(" no está ubicado aquí (un trámite importado no trae la carpeta de sus planos)");
    if (ventana.isEmpty()) {
      lineas << plano + QStringLiteral(" y ninguna ventana ubica documentos de ese tipo: genere el paquete en la "
                                       "instalación que tiene ese plano.");
    } else {
      ubicables = true;
      lineas << plano + QStringLiteral(": ubíquelo con el botón Ubicar Plano de la ventana ") + ventana + u'.';
    }
  }
  if (ubicables) lineas << QStringLiteral("Luego finalice el trámite nuevamente y genere el paquete.");
  return lineas.join(u'\n');
}

bool ArmarZip(const TramitePaquete& tramite, const QString& carpeta, const QString& nombreHash,
              const QString& nombreXml, const QString& nombreScript) {
  QString trabajo;
  try {
    trabajo = CarpetaDeTrabajo(carpeta);
  } catch (const std::exception& e) {
    Avisar(DescripcionError(e), kPlano, QString());
    vgb_Cancelo = true;
    return false;
  }
  const QDir dir(trabajo);
  const QString temporal = dir.filePath(QStringLiteral("_tmp_KVX.zip"));
  const QString final = QDir(carpeta).filePath(nombreHash.mid(1, nombreHash.size() - 5) + QStringLiteral(".zip"));
  auto fallar = [&](const QString& mensaje) {
    if (!mensaje.isEmpty()) Avisar(mensaje, kPlano, QString());
    QFile::remove(temporal);
    vgb_Cancelo = true;
    return false;
  };

  struct Miembro { QString ruta, nombre; };
  std::vector<Miembro> miembros;
  auto generado = [&](const QString& n) { miembros.push_back({dir.filePath(n), n}); };
  generado(QStringLiteral("Aplicativo.xml"));
  generado(nombreXml);
  // The survey's document goes with a procedure's package that carries one;
  // in the survey's own package it is the package's document already.
  if (tramite.nroFiscaliz != 0 && nombreXml != QLatin1String("Fiscalizacion.xml"))
    generado(QStringLiteral("Fiscalizacion.xml"));
  if (tramite.clase != 11) generado(nombreScript + QStringLiteral(".txt"));
  for (const Miembro& m : miembros) {
    if (!QFileInfo(m.ruta).isFile()) {
      MensajeFaltante(m.nombre);
      return fallar(QString());
    }
  }

  // The procedure's drawings, each followed by its digest file. Only a file
  // the plan step located on this machine travels: a row that names none here
  // (an imported one, whose folder was another machine's) stops the package.
  try {
    CBaseDatos* conexion = ConexionXml() ? ConexionXml() : vgo_Base.get();
    if (!conexion) throw std::runtime_error("No hay conexión con la base de datos");
    const std::vector<DocumentoAdjunto> documentos = DocumentosDelPaquete(*conexion, tramite);
    std::vector<DocumentoAdjunto> ajenos;
    for (const DocumentoAdjunto& d : documentos)
      if (d.ruta.isEmpty()) ajenos.push_back(d);
    if (!ajenos.empty()) {
      Avisar(TextoDocumentosNoUbicados(tramite.id, ajenos), kExclamacion, QString(kvx::forms::textos::TituloAtencion));
      return fallar(QString());
    }
    for (const DocumentoAdjunto& d : documentos) {
      if (!QFileInfo(d.ruta).isFile()) {
        MensajeFaltante(d.archivo);
        return fallar(QString());
      }
      miembros.push_back({d.ruta, NombreMiembro(d.ruta)});
      const QString sys = Companion(d.ruta);
      if (sys.isEmpty()) {
        if (tramite.clase == 20) continue;  // an inspection's package goes without it
        MensajeFaltante(d.archivo.left(d.archivo.size() - 4) + QStringLiteral(".sys"));
        return fallar(QString());
      }
      miembros.push_back({sys, NombreMiembro(sys)});
    }
  } catch (const std::exception& e) {
    return fallar(DescripcionError(e));
  }

  // The archive is made whole in the working folder, then put in the
  // destination in one step: a stop leaves either no package or all of it.
  xml::ArchivoZip zip;
  QString error;
  if (!zip.Crear(temporal, &error)) return fallar(error);
  for (const Miembro& m : miembros) {
    if (!zip.AgregarArchivo(m.ruta, m.nombre, &error)) return fallar(error);
  }
  if (!zip.Cerrar(&error)) return fallar(error);
  PuntoDeParada("archivo comprimido");
  if (QFileInfo::exists(final)) {
    return fallar(QStringLiteral("Ya existe el archivo %1").arg(QDir::toNativeSeparators(final)));
  }
  QStringList nombres;
  for (const Miembro& m : miembros)
    if (!nombres.contains(m.nombre)) nombres << m.nombre;  // a member added twice is replaced in place
  if (!ColocarEntero(temporal, final, nombres, &error)) return fallar(error);
  PuntoDeParada("paquete");
  // The packed generated files go with the working folder; drawings stay where they are.
  TerminarCorrida();
  Ultimo() = final;
  return true;
}

}  // namespace kvx::transfer
