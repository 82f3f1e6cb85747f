// The package action as the user runs it (offscreen, boxes answered through the
// dialog service): a final class-4 procedure, the XML button, a folder chosen,
// and exactly one package with its members; the next run of the day takes the
// next number; failures leave nothing half made.
#include <QDate>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixtura.h"
#include "exchange/Exchange.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/xml/Digest.h"
#include "platform/xml/Escritura.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/Zip.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/Paquete.h"

using namespace kvx;
using namespace kvx::prueba;
using namespace kvx::transfer;
using forms::GuionDialogos;

namespace {

// Every step of the package's writing that leaves a file, in its order.
const char* const kPasos[] = {"aplicativo temporal", "aplicativo final", "Aplicativo.xml", "script",
                              "tramite temporal",    "tramite final",    "KVX.xml",        "archivo comprimido",
                              "paquete"};
const char* g_pararEn = nullptr;
QStringList g_pasos;
void Anotar(const char* paso) { g_pasos << QString::fromLatin1(paso); }
// The process ends there as a kill would end it: no unwinding, no clean-up.
void Parar(const char* paso) {
  if (g_pararEn && std::strcmp(paso, g_pararEn) == 0) std::_Exit(9);
}

// A disk that fills up under the package's writes: every write into a
// folder (and its flush) fails with the errno once the file holds so many bytes.
struct Llenado {
  QString carpeta;
  int numero = ENOSPC;
  qint64 tras = 0;          // the bytes a file takes before its writes fail
  bool soloVaciado = false;  // the writes pass and the flush fails
  QString excepto;           // a file that still fits (its name's end)
} g_llenado;
int Llenar(const QString& ruta, qint64 escritos, qint64 pide) {
  if (g_llenado.carpeta.isEmpty() || !ruta.startsWith(g_llenado.carpeta + u'/')) return 0;
  if (!g_llenado.excepto.isEmpty() && ruta.endsWith(g_llenado.excepto)) return 0;
  if (g_llenado.soloVaciado) return pide == 0 ? g_llenado.numero : 0;
  return escritos + pide > g_llenado.tras ? g_llenado.numero : 0;
}

// The system's temporary folder of a test, set back when it ends.
class TemporalDelSistema {
 public:
  explicit TemporalDelSistema(const QString& carpeta) : antes_(qgetenv("TMPDIR")) {
    QDir().mkpath(carpeta);
    qputenv("TMPDIR", QFile::encodeName(carpeta));
  }
  ~TemporalDelSistema() {
    if (antes_.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", antes_);
  }

 private:
  QByteArray antes_;
};

// The working folders a run leaves in a temporary folder.
QStringList Corridas(const QString& tmp) {
  return QDir(tmp).entryList({"kvx-paquete-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

class Paquete : public BaseTransfer {
 protected:
  void SetUp() override {
    BaseTransfer::SetUp();
    Tramite(1, 4, 401, {{"Id_Motivo", 1}});
    Parcela(1, 1, 1);
    // the drawing of the sketch with its digest file
    QDir().mkpath(dir.filePath("dibujos"));
    QFile dwg(dir.filePath("dibujos/CROQUIS.dwg"));
    dwg.open(QIODevice::WriteOnly);
    dwg.write(QByteArray(5000, 'd'));
    dwg.close();
    QFile sys(dir.filePath("dibujos/CROQUIS.sys"));
    sys.open(QIODevice::WriteOnly);
    sys.write(xml::DigestoMd5Archivo(dwg.fileName()).toLatin1() + "\r\n");
    sys.close();
    Insertar("TramitesDocumentacion", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"det_Tipo", "Croquis"}, {"det_Ordinal", 1},
                                       {"det_Path", dir.filePath("dibujos") + "/"}, {"det_Archivo", "CROQUIS.dwg"},
                                       {"det_Hash", xml::DigestoMd5Archivo(dwg.fileName())}});
  }
  QStringList Paquetes() const { return QDir(salida).entryList({"*.zip"}, QDir::Files, QDir::Name); }
  QStringList Archivos() const { return QDir(salida).entryList(QDir::Files, QDir::Name); }
  // One run of the XML button: the folder, then an OK for every box.
  bool Correr(int cajas, QStringList* textos = nullptr) {
    GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
    guion.Carpeta(salida);
    for (int i = 0; i < cajas; ++i) guion.Responder(forms::vbOK);
    const bool hecho = GenerarPaquete(Abierto(), QString::fromUtf8("Casa Ñandú"), "Clase 4");
    if (textos) *textos = guion.Textos();
    return hecho;
  }
};

TEST_F(Paquete, UnPaqueteConSusMiembrosYElSiguienteNumero) {
  EXPECT_TRUE(fmb_ControlarPaquete(Abierto()));
  QStringList textos;
  ASSERT_TRUE(Correr(1, &textos));
  const QString hoy = QDate::currentDate().toString("yyyyMMdd");
  ASSERT_EQ(Paquetes().size(), 1);
  EXPECT_EQ(Archivos(), Paquetes());  // nothing else is left in the folder
  const QString zip = QDir(salida).filePath(Paquetes().first());
  EXPECT_EQ(xml::MiembrosZip(zip),
            (QStringList{"Aplicativo.xml", "KVX.xml", "KVX-12-3457.txt", "CROQUIS.dwg", "CROQUIS.sys"}));
  const QByteArray kvx = xml::LeerMiembroZip(zip, "KVX.xml");
  // the package is named by the day's stem, the description and the document's digest
  EXPECT_EQ(Paquetes().first(), QStringLiteral("KVX-%1#00-[Casa Ñandú]_%2.zip").arg(hoy, xml::DigestoMd5(kvx)));
  EXPECT_TRUE(kvx.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
                             "<!DOCTYPE tramite PUBLIC \"kvxDTD.dtd\" \"C:\\DESARROLLO\\KVX\\kvxDTD.dtd\">\r\n<tramite><clase>004</clase><motivo>1</motivo>"));
  EXPECT_TRUE(kvx.contains("<croquis><nombreArchivo>CROQUIS.DWG</nombreArchivo>"));
  const QByteArray apl = xml::LeerMiembroZip(zip, "Aplicativo.xml");
  EXPECT_EQ(apl.split('\n').value(1),
            QByteArray("<!DOCTYPE tramite PUBLIC \"kvxDTDAplicativo.dtd\" \"C:\\DESARROLLO\\KVX\\kvxDTDAplicativo.dtd\">\r"));
  EXPECT_TRUE(apl.endsWith("<parche>8</parche></datos_aplicativo><nombreArchivoXML>KVX.XML</nombreArchivoXML></tramite>\r\n"));
  EXPECT_EQ(xml::LeerMiembroZip(zip, "CROQUIS.dwg"), QByteArray(5000, 'd'));
  EXPECT_TRUE(xml::LeerMiembroZip(zip, "KVX-12-3457.txt").startsWith(QByteArray("W1ZlcnNpb25dPVYxUjI0")));  // "[Version]=V1R24"
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos.first().startsWith("Se ha Generado el Documento XML en la Carpeta: "));
  EXPECT_TRUE(textos.first().endsWith("Nombre del Archivo a Transmitir: " + Paquetes().first()));

  ASSERT_TRUE(Correr(1));
  ASSERT_EQ(Paquetes().size(), 2);
  EXPECT_TRUE(Paquetes().last().startsWith(QStringLiteral("KVX-%1#01-[Casa Ñandú]_").arg(hoy)));
  EXPECT_EQ(Archivos(), Paquetes());
}

// The package is the procedure's it is given, whatever the windows have
// open: written while the context points at another procedure of another
// class and type (under law 10.472, a survey chosen, another taxpayer), each
// member is byte for byte the one written with the context on the procedure
// itself: the class-4 procedure with its sketch, and a class-3 type-2 one,
// whose type the rules compare by its last digit.
TEST_F(Paquete, ElPaqueteEsDelTramiteDadoNoDelQueMuestranLasVentanas) {
  Tramite(2, 13, 1301);
  Parcela(2, 1, 1);
  Tramite(3, 3, 302);
  Parcela(3, 1, 1);
  struct Caso {
    long id, clase, subtra;
    long otro, otraClase, otroTipo;  // where the context points meanwhile
  };
  const Caso casos[] = {{1, 4, 401, 2, 13, 1}, {3, 3, 302, 1, 4, 401}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    auto miembros = [&](const QString& zip) {
      std::vector<std::pair<QString, QByteArray>> m;
      for (const QString& n : xml::MiembrosZip(zip)) m.emplace_back(n, xml::LeerMiembroZip(zip, n));
      return m;
    };
    vgl_IdTramite = c.id;
    vgl_IdTipo = c.clase;
    vgl_IdSubtra = TipoComparado(c.clase, c.subtra);
    const QStringList antes = Paquetes();
    ASSERT_TRUE(Correr(1));
    QStringList hechos = Paquetes();
    for (const QString& p : antes) hechos.removeOne(p);
    ASSERT_EQ(hechos.size(), 1);
    const auto propio = miembros(QDir(salida).filePath(hechos.first()));

    const TramitePaquete tramite = Abierto();
    vgl_IdTramite = c.otro;
    vgl_IdTipo = c.otraClase;
    vgl_IdSubtra = c.otroTipo;
    vgb_Ley10472 = true;
    vgl_NroFiscaliz = 5;
    vgd_Cuit = 27000000006;
    GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
    guion.Carpeta(salida).Responder(forms::vbOK);
    ASSERT_TRUE(GenerarPaquete(tramite, QString::fromUtf8("Casa Ñandú"), "Clase"));
    vgd_Cuit = kCuit;
    vgb_Ley10472 = false;
    vgl_NroFiscaliz = 0;
    const auto ajeno = miembros(UltimoPaquete());
    ASSERT_EQ(ajeno.size(), propio.size());
    for (size_t i = 0; i < propio.size(); ++i) {
      EXPECT_EQ(ajeno[i].first, propio[i].first);
      EXPECT_TRUE(ajeno[i].second == propio[i].second) << propio[i].first.toStdString();
    }
    EXPECT_TRUE(ajeno.front().first == "Aplicativo.xml");
    EXPECT_TRUE(ajeno[1].second.contains(QStringLiteral("<clase>%1</clase>").arg(c.clase, 3, 10, QChar('0')).toLatin1()));
  }
}

TEST_F(Paquete, RestosDeUnaCorridaAnteriorNuncaSeEmpaquetan) {
  // the collision is told; when the descriptor cannot take its name the action adds that no package was made
  // and the box names the file it found
  const QString yaExiste = QString::fromUtf8("Ya existe un archivo generado hoy en está carpeta.\n\nArchivo encontrado: ");
  struct { const char* archivo; QStringList mensajes; } casos[] = {
      {"Aplicativo.xml", {yaExiste + QDir(salida).filePath("Aplicativo.xml"),
                          QString::fromUtf8("No se ha Generado el Documento XML.")}},
      {"KVX.xml", {yaExiste + QDir(salida).filePath("KVX.xml")}},
  };
  for (const auto& c : casos) {
    QFile viejo(QDir(salida).filePath(QString::fromLatin1(c.archivo)));
    viejo.open(QIODevice::WriteOnly);
    viejo.write("viejo");
    viejo.close();
    QStringList textos;
    EXPECT_FALSE(Correr(static_cast<int>(c.mensajes.size()), &textos));
    EXPECT_EQ(textos, c.mensajes);
    EXPECT_TRUE(Paquetes().isEmpty());
    EXPECT_EQ(Archivos(), QStringList{QString::fromLatin1(c.archivo)});  // only the stale file, untouched
    viejo.remove();
  }
  // a stale temporary archive of an older run is neither added to nor packed
  QFile tmp(QDir(salida).filePath("_tmp_KVX.zip"));
  {
    xml::ArchivoZip z;
    ASSERT_TRUE(z.Crear(tmp.fileName()));
    QFile ajeno(dir.filePath("ajeno.txt"));
    ajeno.open(QIODevice::WriteOnly);
    ajeno.write("x");
    ajeno.close();
    ASSERT_TRUE(z.AgregarArchivo(ajeno.fileName(), "ajeno.txt"));
    ASSERT_TRUE(z.Cerrar());
  }
  ASSERT_TRUE(Correr(1));
  QStringList paquetes = Paquetes();
  paquetes.removeOne("_tmp_KVX.zip");
  ASSERT_EQ(paquetes.size(), 1);
  EXPECT_FALSE(xml::MiembrosZip(QDir(salida).filePath(paquetes.first())).contains("ajeno.txt"));
  EXPECT_EQ(xml::MiembrosZip(tmp.fileName()), QStringList{"ajeno.txt"});
  EXPECT_EQ(Archivos(), Paquetes());
}

TEST_F(Paquete, FallaDelArchivoNoDejaPaqueteNiIntermedios) {
  // an attached plan whose file is gone: the archive fails after every document was written
  Insertar("TramitesDocumentacion", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"det_Tipo", "Plano"}, {"det_Ordinal", 2},
                                     {"det_Path", dir.filePath("dibujos") + "/"}, {"det_Archivo", "FALTA.dwg"}});
  QStringList textos;
  EXPECT_FALSE(Correr(2, &textos));
  EXPECT_EQ(textos, (QStringList{QString::fromUtf8("Error: El Archivo FALTA.dwg No se Encuentra.\n\n"
                                                   "Seleccione la Ubicación del Archivo Nuevamente."),
                                 QString::fromUtf8("No se ha Generado el Documento XML.")}));
  EXPECT_TRUE(Archivos().isEmpty()) << Archivos().join(',').toStdString();
  // a drawing whose digest file is gone fails its check before anything is written
  QFile::remove(dir.filePath("dibujos/CROQUIS.sys"));
  {
    GuionDialogos guion;
    guion.Carpeta(salida);
    for (int i = 0; i < 3; ++i) guion.Responder(forms::vbOK);
    EXPECT_FALSE(GenerarPaquete(Abierto(), "a", "Clase 4"));
    EXPECT_TRUE(guion.Textos().last().startsWith("El archivo CROQUIS.dwg ha sido alterado")) << guion.Textos().join('|').toStdString();
    forms::ServicioDialogos::Limpiar();
  }
  EXPECT_TRUE(Archivos().isEmpty());
}

TEST_F(Paquete, UnaParadaEnCualquierPasoNoBloqueaLaCarpeta) {
  ::testing::FLAGS_gtest_death_test_style = "fast";  // the child writes into this test's folders
  g_pasos.clear();
  FijarParadaPaquete(&Anotar);
  ASSERT_TRUE(Correr(1));
  FijarParadaPaquete(nullptr);
  QStringList tabla;
  for (const char* p : kPasos) tabla << QString::fromLatin1(p);
  ASSERT_EQ(g_pasos, tabla);  // the table below stops at every one of them
  for (const QString& n : Archivos()) QFile::remove(QDir(salida).filePath(n));
  // the working folders a stop strands stay in the system's temporary folder: this test's own
  const QByteArray tmpAnterior = qgetenv("TMPDIR");
  QDir().mkpath(dir.filePath("tmp"));
  qputenv("TMPDIR", QFile::encodeName(dir.filePath("tmp")));

  for (const char* paso : kPasos) {
    SCOPED_TRACE(paso);
    g_pararEn = paso;
    FijarParadaPaquete(&Parar);
    EXPECT_EXIT(
        {
          GuionDialogos guion;
          guion.Carpeta(salida);
          for (int i = 0; i < 4; ++i) guion.Responder(forms::vbOK);
          GenerarPaquete(Abierto(), "a", "Clase 4");
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    FijarParadaPaquete(nullptr);
    g_pararEn = nullptr;
    // the stopped run left nothing in the destination but, once put in place, its whole package
    const bool hecho = std::strcmp(paso, "paquete") == 0;
    EXPECT_EQ(Archivos().size(), hecho ? 1 : 0) << Archivos().join(',').toStdString();
    EXPECT_EQ(QDir(salida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), Archivos());
    if (hecho) {
      EXPECT_EQ(xml::MiembrosZip(QDir(salida).filePath(Archivos().first())).size(), 5);
    }
    // and the next package into the same folder is made
    QStringList textos;
    EXPECT_TRUE(Correr(1, &textos));
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.first().startsWith("Se ha Generado el Documento XML")) << textos.first().toStdString();
    EXPECT_EQ(Paquetes().size(), hecho ? 2 : 1);
    // and what the stopped run left in the temporary folder went with it
    EXPECT_EQ(Corridas(dir.filePath("tmp")), QStringList());
    for (const QString& n : Archivos()) QFile::remove(QDir(salida).filePath(n));
  }
  if (tmpAnterior.isEmpty()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", tmpAnterior);
}

TEST_F(Paquete, SoloLasCorridasDeProcesosTerminadosSeBorran) {
  // the working folders another package's process still uses stay; the
  // ones whose process ended (and this process's own, of earlier runs) go
  TemporalDelSistema tmp(dir.filePath("tmp"));
  const pid_t hijo = ::fork();
  if (hijo == 0) std::_Exit(0);
  ASSERT_GT(hijo, 0);
  ::waitpid(hijo, nullptr, 0);
  struct { QString nombre; bool queda; } casos[] = {
      {QStringLiteral("kvx-paquete-%1-a1B2c3").arg(hijo), false},     // its process ended
      {QStringLiteral("kvx-paquete-%1-d4E5f6").arg(::getpid()), false},  // this process's, of no run now
      {QStringLiteral("kvx-paquete-1-g7H8i9"), true},                   // a process still running
      {QStringLiteral("kvx-paquete-%1-corto").arg(hijo), true},        // not a working folder's name
      {QStringLiteral("kvx-otra-%1-j1K2l3").arg(hijo), true},
  };
  for (const auto& c : casos) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("tmp/" + c.nombre + "/sub")));
    QFile f(dir.filePath("tmp/" + c.nombre + "/sub/KVX.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, 'x'));
  }
  ASSERT_TRUE(Correr(1));
  for (const auto& c : casos) {
    EXPECT_EQ(QFileInfo(dir.filePath("tmp/" + c.nombre)).isDir(), c.queda) << c.nombre.toStdString();
  }
}

TEST_F(Paquete, DestinoLlenoNoAnunciaNiDejaElPaquete) {
  // a stick on another disk than the temporary folder: the package is copied
  // to it, and the disk fills up at the first write, halfway, or at the flush
  QTemporaryDir palillo(QStringLiteral("/dev/shm/kvx-palillo-XXXXXX"));
  struct stat a, b;
  if (!palillo.isValid() || ::stat(QFile::encodeName(palillo.path()).constData(), &a) != 0 ||
      ::stat(QFile::encodeName(QDir::tempPath()).constData(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no other disk than the temporary folder's";
  salida = palillo.path();
  // a drawing that does not compress, so the package takes several writes
  QFile dwg(dir.filePath("dibujos/CROQUIS.dwg"));
  ASSERT_TRUE(dwg.open(QIODevice::WriteOnly));
  std::mt19937 azar(7);
  for (int i = 0; i < 200000; ++i) dwg.putChar(char(azar() >> 24));
  dwg.close();
  QFile sys(dir.filePath("dibujos/CROQUIS.sys"));
  ASSERT_TRUE(sys.open(QIODevice::WriteOnly));
  sys.write(xml::DigestoMd5Archivo(dwg.fileName()).toLatin1() + "\r\n");
  sys.close();
  vgo_Base->Ejecutar("UPDATE TramitesDocumentacion SET det_Hash=?", {xml::DigestoMd5Archivo(dwg.fileName())});

  struct { const char* caso; qint64 tras; bool soloVaciado; } casos[] = {
      {"primera escritura", 0, false}, {"a mitad", 64 * 1024, false}, {"al vaciar", 0, true}};
  xml::FijarFallaDeEscritura(&Llenar);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    g_llenado = {salida, ENOSPC, c.tras, c.soloVaciado, QString()};
    QStringList textos;
    EXPECT_FALSE(Correr(2, &textos));
    EXPECT_EQ(textos, (QStringList{QString::fromUtf8("No se puede generar el paquete en la carpeta ") + salida +
                                       QString::fromUtf8(": no hay espacio suficiente en el disco.\n\n"
                                                         "Elija otra carpeta; no se escribió ningún archivo."),
                                   QString::fromUtf8("No se ha Generado el Documento XML.")}));
    // nothing under the package's name, nor a partial copy beside it
    EXPECT_EQ(QDir(salida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }
  // space freed: the next package is the day's first, whole
  g_llenado = {};
  xml::FijarFallaDeEscritura(nullptr);
  QStringList textos;
  ASSERT_TRUE(Correr(1, &textos));
  ASSERT_EQ(Paquetes().size(), 1);
  EXPECT_TRUE(Paquetes().first().startsWith("KVX-" + QDate::currentDate().toString("yyyyMMdd") + "#00-"));
  EXPECT_TRUE(textos.value(0).endsWith("Nombre del Archivo a Transmitir: " + Paquetes().first()));
  const QString zip = QDir(salida).filePath(Paquetes().first());
  EXPECT_EQ(xml::MiembrosZip(zip),
            (QStringList{"Aplicativo.xml", "KVX.xml", "KVX-12-3457.txt", "CROQUIS.dwg", "CROQUIS.sys"}));
  QFile leido(dwg.fileName());
  ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
  EXPECT_EQ(xml::LeerMiembroZip(zip, "CROQUIS.dwg"), leido.readAll());
}

TEST_F(Paquete, TemporalLlenoOSinEscrituraUnaCajaConSuCausa) {
  // the system's temporary folder, where the members are written, full or
  // read-only: at once, or once a member has been written into it
  TemporalDelSistema tmp(dir.filePath("tmp"));
  const QString carpeta = QDir::tempPath();
  const QString sinEspacio = QString::fromUtf8("no hay espacio suficiente en el disco");
  const QString cabecera = QString::fromUtf8("No se puede generar el paquete en la carpeta temporal del sistema ") + carpeta + ": ";
  const QString cola = QString::fromUtf8(".\n\nLibere espacio o permita escribir en ella; no se escribió ningún archivo en la carpeta elegida.");
  // (the block the run writes first, to try the folder, still fits in the last case)
  struct { const char* caso; int numero; const char* cabe; QString primera; int cajas; } casos[] = {
      {"lleno", ENOSPC, "", cabecera + sinEspacio + cola, 1},
      {"sólo lectura", EROFS, "", cabecera + QString::fromUtf8("el disco es de sólo lectura") + cola, 1},
      {"lleno tras la prueba", ENOSPC, "/.prueba", QString(), 2},
  };
  xml::FijarFallaDeEscritura(&Llenar);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    g_llenado = {carpeta, c.numero, 0, false, QString::fromLatin1(c.cabe)};
    QStringList textos;
    EXPECT_FALSE(Correr(c.cajas, &textos));
    ASSERT_EQ(textos.size(), c.cajas) << textos.join('|').toStdString();
    if (!c.primera.isEmpty()) {
      EXPECT_EQ(textos.first(), c.primera);
    } else {
      // the first member that does not fit names itself, its folder and the cause
      const QRegularExpression re(QStringLiteral("^No se puede escribir el archivo KVX-\\d{8}#00-\\[Casa Ñandú\\]x\\.xml en la carpeta ") +
                                  QRegularExpression::escape(carpeta) + QStringLiteral("/kvx-paquete-\\d+-\\w{6}: ") + sinEspacio +
                                  QStringLiteral("\\.$"));
      EXPECT_TRUE(re.match(textos.first()).hasMatch()) << textos.first().toStdString();
      EXPECT_EQ(textos.last(), QString::fromUtf8("No se ha Generado el Documento XML."));
    }
    for (const QString& t : textos) EXPECT_FALSE(t.contains("Load XML") || t.contains("Final prematuro")) << t.toStdString();
    EXPECT_TRUE(Archivos().isEmpty());
    EXPECT_EQ(Corridas(carpeta), QStringList());
  }
  g_llenado = {};
  xml::FijarFallaDeEscritura(nullptr);
  EXPECT_TRUE(Correr(1));
}

TEST_F(Paquete, CarpetaSinEscrituraUnaCajaEnCastellano) {
  ASSERT_EQ(::chmod(QFile::encodeName(salida).constData(), 0555), 0);
  QString carpeta = salida;
  // a superuser writes anywhere on a writable disk: then a folder the system keeps
  if (::access(QFile::encodeName(salida).constData(), W_OK) == 0) carpeta = QStringLiteral("/proc/sys");
  GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
  guion.Carpeta(carpeta);
  guion.Responder(forms::vbOK);
  EXPECT_FALSE(GenerarPaquete(Abierto(), "a", "Clase 4"));
  ASSERT_EQ(guion.Textos().size(), 1) << guion.Textos().join('|').toStdString();
  const QString texto = guion.Textos().first();
  EXPECT_EQ(texto, QString::fromUtf8("No se puede generar el paquete en la carpeta ") + carpeta +
                       QString::fromUtf8(": no tiene permiso para escribir en ella.\n\n"
                                         "Elija otra carpeta; no se escribió ningún archivo."));
  EXPECT_FALSE(texto.contains("Read-only") || texto.contains("Load XML"));
  ::chmod(QFile::encodeName(salida).constData(), 0755);
  EXPECT_TRUE(Archivos().isEmpty());
}

// The day's package number 100 with a long note of "Ñ": a name the disk
// cannot take is told as such, and mended by a shorter note, not another
// folder; nothing is written.
TEST_F(Paquete, UnNombreDemasiadoLargoPideUnaAclaracionMasCorta) {
  const QString hoy = QDate::currentDate().toString("yyyyMMdd");
  for (int i = 0; i < 100; ++i) {
    QFile f(QDir(salida).filePath(QStringLiteral("KVX-%1#%2-[a]_0.zip").arg(hoy).arg(i, 2, 10, QChar(u'0'))));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QStringList antes = Archivos();
  struct Caso {
    QString aclaracion;
    const char* ocupa;
    const char* sobran;
  } casos[] = {
      {QString(100, QChar(0xD1)), "256 bytes", "sobra 1 byte"},
      {QString(100, QChar(0xD1)) + "A", "257 bytes", "sobran 2 bytes"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sobran);
    GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
    guion.Carpeta(salida);
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(GenerarPaquete(Abierto(), c.aclaracion, "Clase 4"));
    EXPECT_EQ(guion.Textos(),
              QStringList{QString::fromUtf8("Trámite 1: el nombre del paquete, con la aclaración, ocupa %1 y el disco "
                                            "de la carpeta ")
                              .arg(c.ocupa) +
                          salida +
                          QString::fromUtf8(" admite 255 en un nombre.\n\nAcorte la aclaración (%1; una letra "
                                            "acentuada o una Ñ ocupa dos) y genere el paquete nuevamente; no se "
                                            "escribió ningún archivo.")
                              .arg(c.sobran)});
    EXPECT_EQ(Archivos(), antes);
  }
}

TEST_F(Paquete, NotaLargaIgualALaCortaDondeCoinciden) {
  // a long professional's note full of what the markup escapes: its package is
  // the short note's, byte for byte, with the note's text repeated
  const QString corta = QString::fromUtf8("Nota & <b>ü ]]> \"fin\". ");
  const int veces = 40000;  // about a megabyte
  auto documento = [&](const QString& nota) {
    vgo_Base->Ejecutar("DELETE FROM NotasProfes");
    Insertar("NotasProfes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"not_Texto", nota}});
    EXPECT_TRUE(Correr(1));
    const QStringList p = Paquetes();
    const QByteArray kvx = p.isEmpty() ? QByteArray() : xml::LeerMiembroZip(QDir(salida).filePath(p.last()), "KVX.xml");
    for (const QString& n : Archivos()) QFile::remove(QDir(salida).filePath(n));
    return kvx;
  };
  const QByteArray chico = documento(corta);
  const QByteArray grande = documento(corta.repeated(veces));
  const QByteArray nota = "NOTA &amp; &lt;B>\xDC ]]&gt; \"FIN\". ";
  // the note's text is written trimmed: its last blank goes
  const qsizetype i = chico.indexOf("<textoProfesional>" + nota.chopped(1) + "</textoProfesional>");
  ASSERT_GE(i, 0);
  const qsizetype desde = i + qsizetype(sizeof("<textoProfesional>")) - 1;
  const QByteArray antes = chico.left(desde), despues = chico.mid(desde + nota.size() - 1);
  EXPECT_EQ(grande.size(), antes.size() + nota.size() * veces - 1 + despues.size());
  EXPECT_TRUE(grande.startsWith(antes));
  EXPECT_TRUE(grande.endsWith(despues));
  EXPECT_EQ(grande.mid(desde, nota.size() * veces - 1), nota.repeated(veces).chopped(1));
}

TEST_F(Paquete, TextoQueElPaqueteNoPuedeLlevarLoNombra) {
  // a stored text the package cannot carry (from an older import, a database
  // mended by hand): no package, and the box names procedure, parcel and field
  struct Caso {
    const char* caracter;
    const char* nombre;
    bool bytes = false;  // stored as these bytes, which are no UTF-8 text
  };
  const Caso caracteres[] = {{"\x01", "U+0001"}, {"\x0B", "U+000B"}, {"\x1F", "U+001F"},
                             {"中", "\"中\" (U+4E2D)"}, {"🏠", "\"🏠\" (U+1F3E0)"},
                             // a lone lead byte: it reads as "�", which the box does not show
                             {"\xC3(", "U+FFFD (bytes guardados que no forman ningún carácter)", true}};
  for (const Caso& c : caracteres) {
    for (const bool nota : {true, false}) {
      SCOPED_TRACE(std::string(c.nombre) + (nota ? " nota" : " lindero"));
      const QString t = c.bytes ? QStringLiteral("texto ?") : "texto " + QString::fromUtf8(c.caracter);
      vgo_Base->Ejecutar("DELETE FROM NotasProfes");
      vgo_Base->Ejecutar("DELETE FROM LadosParcela");
      if (nota)
        Insertar("NotasProfes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"not_Texto", t}});
      else
        Insertar("LadosParcela", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"lad_Ordinal", 1},
                                  {"Id_Rumbo", 1}, {"lad_Long", 10.5}, {"lad_Descr", t}});
      if (c.bytes) {
        // written past the layer, as another tool could
        const QByteArray sql = QByteArray("UPDATE ") + (nota ? "NotasProfes SET not_Texto" : "LadosParcela SET lad_Descr") +
                               " = CAST(X'" + (QByteArray("texto ") + c.caracter).toHex() + "' AS TEXT)";
        ASSERT_EQ(sqlite3_exec(vgo_Base->Handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
      }
      QStringList textos;
      EXPECT_FALSE(Correr(2, &textos));
      ASSERT_EQ(textos.size(), 2);
      const QString campo = nota ? "textoProfesional (NotasProfes.not_Texto)" : "linderos";
      EXPECT_EQ(textos[0], QString::fromUtf8("Trámite 1, parcela 1: el campo ") + campo +
                               QString::fromUtf8(" lleva en la posición 7 el carácter ") + QString::fromUtf8(c.nombre) +
                               QString::fromUtf8(", que el paquete no puede llevar. Corríjalo y genere el paquete nuevamente."));
      EXPECT_EQ(textos[1], QString::fromUtf8("No se ha Generado el Documento XML."));
      EXPECT_TRUE(Archivos().isEmpty()) << Archivos().join(',').toStdString();
    }
  }
  vgo_Base->Ejecutar("DELETE FROM NotasProfes");
  vgo_Base->Ejecutar("DELETE FROM LadosParcela");
  // the aclaración names the package's files: refused before the folder is asked
  for (const char* aclaracion : {"Casa\x01", "Casa/1", "Casa\t", "Casa 中"}) {
    GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(GenerarPaquete(Abierto(), QString::fromUtf8(aclaracion), "Clase 4"));
    ASSERT_EQ(guion.Textos().size(), 1);
    EXPECT_TRUE(guion.Textos().first().startsWith(QString::fromUtf8("Trámite 1: la aclaración lleva el carácter ")))
        << guion.Textos().first().toStdString();
    EXPECT_TRUE(Archivos().isEmpty());
  }
  EXPECT_TRUE(Correr(1));  // and with the texts mended the package is made
}

namespace {
// The element of a note in a document's markup (ISO-8859-1), or "(falta)".
QByteArray ElementoNota(const QByteArray& marcado) {
  const qsizetype i = marcado.indexOf("<textoProfesional");
  if (i < 0) return "(falta)";
  const qsizetype vacio = marcado.indexOf("<textoProfesional/>");
  if (vacio == i) return "<textoProfesional/>";
  const QByteArray fin = "</textoProfesional>";
  const qsizetype j = marcado.indexOf(fin, i);
  return j < 0 ? QByteArray("(falta)") : marcado.mid(i, j + fin.size() - i);
}
}  // namespace

TEST_F(Paquete, UnaNotaLargaLlevaLoQueSuArbolLlevaria) {
  // A note of more than a megabyte is kept beside the document's tree as it
  // is read: its element in the package is the one the tree with the whole
  // text writes (upper-cased and trimmed unless it begins with a date, read
  // from its first characters or, where they cannot tell, from the whole).
  const QString resto = QString::fromUtf8(" nota ñ & <x> ]]> \r ß ü fin");
  struct { const char* caso; QString nota; } casos[] = {
      {"sin fecha", QString::fromUtf8("LINDERO & <NORTE> ÑANDÚ ]]> ").repeated(40000)},
      {"fecha de pantalla al comienzo", "01/02/2024" + resto.repeated(40000)},
      {"fecha ISO al comienzo", "2024-01-02T" + resto.repeated(40000)},
      {"blancos de línea antes de la fecha", "\n\t 01/02/2024" + resto.repeated(40000) + "\n"},
      {"blancos a los lados", "   " + resto.repeated(40000) + "   "},
      {"primera palabra larga", QString(100, u'x') + resto.repeated(40000)},
      {"una fecha seguida de blancos de línea", "01/02/2024" + QString(70, u'\n') + resto.repeated(40000)},
      {"cifras y separadores solos", QStringLiteral("1234567890 ,.+-").repeated(80000)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    vgo_Base->Ejecutar("DELETE FROM NotasProfes");
    Insertar("NotasProfes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"not_Texto", c.nota}});
    ASSERT_TRUE(Correr(1));
    const QStringList p = Paquetes();
    ASSERT_FALSE(p.isEmpty());
    const QByteArray kvx = xml::LeerMiembroZip(QDir(salida).filePath(p.last()), "KVX.xml");
    for (const QString& n : Archivos()) QFile::remove(QDir(salida).filePath(n));
    QDomDocument doc;
    ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-3457");
    const QByteArray esperado = ElementoNota(xml::ALatin1(xml::Marcado(doc, xml::Saltos::EnReferencias)));
    ASSERT_FALSE(esperado.startsWith('('));
    const QByteArray escrito = ElementoNota(kvx);
    EXPECT_EQ(escrito.size(), esperado.size());
    EXPECT_TRUE(escrito == esperado) << escrito.left(80).toStdString() << "\n--\n" << esperado.left(80).toStdString();
  }
}

TEST_F(Paquete, UnaNotaLargaQueElPaqueteNoPuedeLlevarLaNombra) {
  // a character refused anywhere in a long note, its last piece or a piece's
  // edge included: no package, and the box the short note's refusal gives
  const QString largo = QString(1 << 20, u'a');
  // where each stands, as the box writes it (a pair of surrogates is one character)
  struct { const char* caso; QString nota; const char* nombre; const char* posicion; } casos[] = {
      {"control al final", largo + largo + "fin\x01", "U+0001", "2.097.156"},
      {"fuera de Latin-1 al final", largo + QString::fromUtf8("b 中"), "\"中\" (U+4E2D)", "1.048.579"},
      {"sin mayúscula en Latin-1 al final", largo + QString::fromUtf8("b ÿ"), "\"ÿ\" (U+00FF)", "1.048.579"},
      {"marca de orden en el borde de una pieza", largo + QChar(0xFEFF) + "b", "U+FEFF", "1.048.577"},
      {"par sustituto en el borde de una pieza", QString((1 << 20) - 1, u'a') + QString::fromUtf8("ñ🏠b"),
       "\"🏠\" (U+1F3E0)", "1.048.577"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    vgo_Base->Ejecutar("DELETE FROM NotasProfes");
    Insertar("NotasProfes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"not_Texto", c.nota}});
    QStringList textos;
    EXPECT_FALSE(Correr(2, &textos));
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], QString::fromUtf8("Trámite 1, parcela 1: el campo textoProfesional (NotasProfes.not_Texto) "
                                           "lleva en la posición ") +
                             QLatin1String(c.posicion) + QString::fromUtf8(" el carácter ") + QString::fromUtf8(c.nombre) +
                             QString::fromUtf8(", que el paquete no puede llevar. Corríjalo y genere el paquete nuevamente."));
    EXPECT_EQ(textos[1], QString::fromUtf8("No se ha Generado el Documento XML."));
    EXPECT_TRUE(Archivos().isEmpty()) << Archivos().join(',').toStdString();
  }
}

TEST_F(Paquete, LaObservacionSeNombraPorSuColumnaYLlevaLoQueSuColumnaLleva) {
  // the technical report's observation is written as it stands: what it
  // cannot carry is named by its element, table and column, as the owners'
  // fields are; a "µ", which only an upper-cased text cannot carry, travels
  // as typed (the script import takes it in that column too)
  struct Caso {
    const char* texto;
    const char* nombre;  // of the refused character; none: packaged
  };
  const Caso casos[] = {{"obs \x01", "U+0001"}, {"obs 中", "\"中\" (U+4E2D)"}, {"5 µm", nullptr}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    vgo_Base->Ejecutar("DELETE FROM InformeTecnico");
    Insertar("InformeTecnico", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", 1},
                                {"inf_Obser", QString::fromUtf8(c.texto)}});
    QStringList textos;
    if (c.nombre) {
      EXPECT_FALSE(Correr(2, &textos));
      ASSERT_EQ(textos.size(), 2);
      EXPECT_EQ(textos[0], QString::fromUtf8("Trámite 1, parcela 1: el campo observacion (InformeTecnico.inf_Obser) "
                                             "lleva en la posición 5 el carácter ") +
                               QString::fromUtf8(c.nombre) +
                               QString::fromUtf8(", que el paquete no puede llevar. Corríjalo y genere el paquete nuevamente."));
      EXPECT_TRUE(Archivos().isEmpty()) << Archivos().join(',').toStdString();
      continue;
    }
    ASSERT_TRUE(Correr(1, &textos)) << textos.join('|').toStdString();
    ASSERT_EQ(Paquetes().size(), 1);
    const QByteArray kvx = xml::LeerMiembroZip(QDir(salida).filePath(Paquetes().first()), "KVX.xml");
    EXPECT_TRUE(kvx.contains("<observacion>5 \xB5m</observacion>")) << kvx.toStdString();
    for (const QString& n : Archivos()) QFile::remove(QDir(salida).filePath(n));
  }
}

TEST_F(Paquete, UnSaltoDeLineaTecleadoDejaElPaqueteEnTresLineas) {
  // Enter in a multi-line box stores a line feed (an older import may bring a
  // carriage return with it): inside the package's values they travel as
  // references, so each document keeps its three lines, and a reader gets the
  // value back as stored
  const QString lindero = QString::fromUtf8("Linda con calle Mitre\nal Norte\r\ny lote 5");
  const QString observacion = QString::fromUtf8("Primera línea\nsegunda\n\ntercera\tcon tabulación");
  Insertar("LadosParcela", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"lad_Ordinal", 1},
                            {"Id_Rumbo", 1}, {"lad_Long", 10.5}, {"lad_Descr", lindero}});
  Insertar("InformeTecnico", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", 1}, {"inf_Obser", observacion}});
  QStringList textos;
  ASSERT_TRUE(Correr(1, &textos)) << textos.join('|').toStdString();
  ASSERT_EQ(Paquetes().size(), 1);
  const QString zip = QDir(salida).filePath(Paquetes().first());
  for (const char* miembro : {"KVX.xml", "Aplicativo.xml"}) {
    SCOPED_TRACE(miembro);
    const QByteArray xml = xml::LeerMiembroZip(zip, miembro);
    const QList<QByteArray> lineas = xml.split('\n');
    ASSERT_EQ(lineas.size(), 4);  // three lines, each ended by CR LF
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lineas[i].endsWith('\r') && lineas[i].count('\r') == 1) << i;
    EXPECT_TRUE(lineas[3].isEmpty());
  }
  const QByteArray kvx = xml::LeerMiembroZip(zip, "KVX.xml");
  EXPECT_TRUE(kvx.contains("<observacion>Primera l\xEDnea&#xa;segunda&#xa;&#xa;tercera\tcon tabulaci\xF3n</observacion>"))
      << kvx.toStdString();
  QDomDocument leido;
  ASSERT_TRUE(leido.setContent(kvx));
  const QDomElement raiz = leido.documentElement();
  EXPECT_EQ(raiz.elementsByTagName("observacion").at(0).toElement().text(), observacion);
  EXPECT_EQ(raiz.elementsByTagName("linderos").at(0).toElement().text(), lindero);
  // the values as the procedure's own tree holds them
  QDomDocument doc;
  ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-3457");
  for (const char* e : {"observacion", "linderos"})
    EXPECT_EQ(raiz.elementsByTagName(e).at(0).toElement().text(),
              doc.documentElement().elementsByTagName(e).at(0).toElement().text()) << e;
}

// A plan travels under its own name when that is a plan's file name alone,
// by the rule the plan step attaches by (".." inside it is a name); a name
// that would be a folder or a drive to the office (a backslash, a colon), as
// an older version attached it, stops the package, which says why.
TEST_F(Paquete, SoloUnNombreDePlanoViajaYElQueNoLoEsSeNombra) {
  struct Caso {
    const char* nombre;
    const char* falla;  // empty: it travels
  };
  const Caso casos[] = {
      {"PLANO..V2.dwg", ""},
      {"PLA\\NO1.dwg", "lleva el carácter \"\\\" (U+005C)"},
      {"PLA:NO1.dwg", "lleva el carácter \":\" (U+003A)"},
  };
  for (const Caso& c : casos) {
    const QString nombre = QString::fromUtf8(c.nombre);
    SCOPED_TRACE(nombre.toStdString());
    for (const QString& n : {nombre, nombre.left(nombre.size() - 4) + ".sys"}) {
      QFile f(dir.filePath("dibujos/" + n));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("plano");
    }
    vgo_Base->Ejecutar("DELETE FROM TramitesDocumentacion WHERE det_Tipo='Esquema'");
    Insertar("TramitesDocumentacion", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"det_Tipo", "Esquema"}, {"det_Ordinal", 2},
                                       {"det_Path", dir.filePath("dibujos") + "/"}, {"det_Archivo", nombre}});
    QStringList textos;
    if (QString::fromUtf8(c.falla).isEmpty()) {
      ASSERT_TRUE(Correr(1, &textos)) << textos.join('|').toStdString();
      ASSERT_EQ(Paquetes().size(), 1);
      const QString zip = QDir(salida).filePath(Paquetes().first());
      EXPECT_EQ(xml::MiembrosZip(zip), (QStringList{"Aplicativo.xml", "KVX.xml", "KVX-12-3457.txt", "CROQUIS.dwg",
                                                    "CROQUIS.sys", nombre, "PLANO..V2.sys"}));
      EXPECT_EQ(xml::LeerMiembroZip(zip, nombre), QByteArray("plano"));
      for (const QString& n : Archivos()) QFile::remove(QDir(salida).filePath(n));
      continue;
    }
    EXPECT_FALSE(Correr(2, &textos));
    EXPECT_TRUE(textos.value(0).contains(QString::fromUtf8("El plano ") + nombre +
                                         QString::fromUtf8(" del documento Esquema no está ubicado aquí: su nombre no es "
                                                           "el de un archivo de plano (") +
                                         QString::fromUtf8(c.falla) +
                                         QString::fromUtf8(") y debe renombrarse: ubíquelo con el botón Ubicar Plano de "
                                                           "la ventana Plano.")))
        << textos.join('|').toStdString();
    EXPECT_TRUE(Archivos().isEmpty()) << Archivos().join(',').toStdString();
  }
}

TEST_F(Paquete, CarpetaCanceladaNoEscribeNada) {
  GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
  guion.Cancelar();
  EXPECT_FALSE(GenerarPaquete(Abierto(), "a", "Clase 4"));
  EXPECT_TRUE(Archivos().isEmpty());
}

TEST_F(Paquete, ControlPrevioPorClase) {
  struct { long clase, subtra; Fila extra; bool documento; bool esperado; const char* mensaje; } casos[] = {
      {3, 301, {}, false, false, "Debe Ingresar la Ubicación del Esquema Gráfico a Presentar."},
      {3, 301, {}, true, true, nullptr},
      {13, 1303, {}, false, true, nullptr},
      {13, 1303, {{"Id_Destino", 0}, {"Id_NDD", 0}}, false, true, nullptr},  // its header joins no destination
      {13, 1301, {}, false, false, "Debe Ingresar la Ubicación del Esquema Gráfico a Presentar."},
      {7, 701, {}, false, true, nullptr},
  };
  long id = 10;
  for (const auto& c : casos) {
    ++id;
    Tramite(id, c.clase, c.subtra, c.extra);
    Parcela(id, 1, 1);
    if (!c.documento) vgo_Base->Ejecutar(QStringLiteral("DELETE FROM TramitesDocumentacion WHERE Id_Tramite=%1").arg(id));
    else Insertar("TramitesDocumentacion", {{"Cuit", kCuit}, {"Id_Tramite", int(id)}, {"det_Tipo", "Esquema"}, {"det_Ordinal", 1}});
    GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
    if (c.mensaje) guion.Responder(forms::vbOK);
    EXPECT_EQ(fmb_ControlarPaquete(Abierto()), c.esperado) << c.clase << "/" << c.subtra;
    if (c.mensaje) {
      EXPECT_EQ(guion.Textos(), QStringList{QString::fromUtf8(c.mensaje)});
      auto rs = vgo_Base->AbrirRecordset(QStringLiteral("SELECT tra_final FROM Tramites WHERE Id_Tramite=%1").arg(id));
      EXPECT_EQ(rs->Value(0).toString(), "No");  // back to not final
    }
  }
}

// A plan travels only when the plan step located it on this machine. A
// script from elsewhere brings its plan's folder and name: the import keeps
// no folder, so its procedure cannot pack the file the row points at, and the
// box names the row; once the plan is located here the package is made.
TEST_F(Paquete, UnTramiteImportadoNoLlevaArchivosDeOtraCarpeta) {
  // a file elsewhere on the machine, with a digest file that matches it
  QDir().mkpath(dir.filePath("otra"));
  for (const char* n : {"otra/secreto.dwg", "otra/secreto.sys"}) {
    QFile f(dir.filePath(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("secreto");
  }
  ASSERT_TRUE(exchange::ExportarTramite("Cuit=20123456786 And Id_Tramite=1", dir.path(), "KVX-12-3457"));
  QFile script(dir.filePath("KVX-12-3457.txt"));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  QStringList lineas;
  for (const QByteArray& l : script.readAll().split('\n'))
    if (!l.trimmed().isEmpty()) lineas << exchange::fgs_DecodificaBase64(QString::fromLatin1(l.trimmed()));
  script.close();
  bool cambiada = false;
  for (QString& l : lineas)
    if (l.startsWith("INSERT INTO TramitesDocumentacion ")) {
      l.replace(dir.filePath("dibujos") + "/", dir.filePath("otra") + "/").replace("CROQUIS.dwg", "secreto.dwg");
      cambiada = true;
    }
  ASSERT_TRUE(cambiada);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
  for (const QString& l : lineas) script.write(exchange::fgs_CodificaBase64(l).toLatin1() + "\r\n");
  script.close();
  {
    GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
    ASSERT_EQ(exchange::ImportarTramite(script.fileName()), 2);  // no box: a plan is located in the chain
  }
  vgl_IdTramite = 2;

  const QString caja = QString::fromUtf8(
      "Trámite 2: el paquete sólo lleva los planos ubicados en este equipo.\n"
      "El plano secreto.dwg del documento Croquis no está ubicado aquí (un trámite importado no trae la carpeta de sus "
      "planos): ubíquelo con el botón Ubicar Plano de la ventana Datos del Plano.\n"
      "Luego finalice el trámite nuevamente y genere el paquete.");
  {
    GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(fmb_ControlarPaquete(Abierto()));
    EXPECT_EQ(guion.Textos(), QStringList{caja});
  }
  auto rs = vgo_Base->AbrirRecordset("SELECT tra_final FROM Tramites WHERE Id_Tramite=2");
  EXPECT_EQ(rs->Value(0).toString(), "No");  // mended in the chain
  rs->Close();
  // the archive takes the row's file as little as the check does
  QStringList textos;
  EXPECT_FALSE(Correr(2, &textos));
  EXPECT_EQ(textos, (QStringList{caja, QString::fromUtf8("No se ha Generado el Documento XML.")}));
  EXPECT_TRUE(Archivos().isEmpty()) << Archivos().join(',').toStdString();

  // located here, as the plan step stores it
  vgo_Base->Ejecutar("UPDATE TramitesDocumentacion SET det_Path=?, det_Archivo='CROQUIS.dwg' WHERE Id_Tramite=2",
                     {dir.filePath("dibujos") + "/"});
  EXPECT_TRUE(fmb_ControlarPaquete(Abierto()));
  ASSERT_TRUE(Correr(1));
  ASSERT_EQ(Paquetes().size(), 1);
  EXPECT_EQ(xml::MiembrosZip(QDir(salida).filePath(Paquetes().first())),
            (QStringList{"Aplicativo.xml", "KVX.xml", "KVX-12-3457.txt", "CROQUIS.dwg", "CROQUIS.sys"}));
}

// Rows that name no file of this machine, as an older import left them, are
// refused by the check and by the archive alike, the inspection's (whose
// package asks no digest file) too.
TEST_F(Paquete, UnPlanoQueNoEstaEnEsteEquipoNoViaja) {
  const QString afuera = dir.filePath("otra") + "/";
  QDir().mkpath(afuera);
  QFile f(afuera + "secreto.dwg");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("secreto");
  f.close();
  struct Caso {
    const char* carpeta;  // "*": the outside folder
    const char* archivo;
  };
  const Caso casos[] = {
      {"", "secreto.dwg"},
      {"C:\\Planos\\", "secreto.dwg"},
      {":/", "secreto.dwg"},
      {"*", "../otra/secreto.dwg"},
      {"dibujos/", "secreto.dwg"},
  };
  for (const long clase : {4L, 20L}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(QString("%1 [%2] %3").arg(clase).arg(c.carpeta, c.archivo).toStdString());
      vgo_Base->Ejecutar("DELETE FROM Tramites");
      Tramite(1, clase, clase == 4 ? 401 : 2001, {{"Id_Motivo", 1}});
      const QString carpeta = QString::fromLatin1(c.carpeta) == "*" ? afuera : QString::fromLatin1(c.carpeta);
      vgo_Base->Ejecutar("UPDATE TramitesDocumentacion SET det_Path=?, det_Archivo=?", {carpeta, QString::fromLatin1(c.archivo)});
      const QString caja = QString::fromUtf8("Trámite 1: el paquete sólo lleva los planos ubicados en este equipo.\n"
                                             "El plano %1 del documento Croquis no está ubicado aquí")
                               .arg(QString::fromLatin1(c.archivo));
      {
        GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
        guion.Responder(forms::vbOK);
        EXPECT_FALSE(fmb_ControlarPaquete(Abierto()));
        EXPECT_TRUE(guion.Textos().value(0).startsWith(caja)) << guion.Textos().join('|').toStdString();
      }
      QStringList textos;
      EXPECT_FALSE(Correr(2, &textos));
      EXPECT_TRUE(textos.value(0).startsWith(caja)) << textos.join('|').toStdString();
      EXPECT_TRUE(Archivos().isEmpty()) << Archivos().join(',').toStdString();
    }
  }
}

// Every parcel the package cannot carry is named in one box: those the
// parcel identification mends with its buttons, and those no window lists.
TEST_F(Paquete, ElControlPrevioNombraTodasLasParcelas) {
  Parcela(1, 2, 7, {{"det_Nomen", QStringLiteral("Z")}});
  Parcela(1, 3, 8, {{"det_Nomen", QStringLiteral("W")}});
  Parcela(1, 4, 7, {{"det_Nomen", QStringLiteral("X")}});
  Parcela(1, 5, 4);
  Parcela(1, 6, 9);
  GuionDialogos guion([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
  guion.Responder(forms::vbOK);
  EXPECT_FALSE(fmb_ControlarPaquete(Abierto()));
  EXPECT_EQ(guion.Textos(),
            QStringList{QString::fromUtf8(
                "Trámite 1: las Parcelas Z, X y W tienen un Tipo de Parcela que el paquete no lleva.\n"
                "Ingrese en la Identificación del Inmueble, elija cada una de esas parcelas, pulse Mod y Acep (toman el "
                "tipo de las parcelas que crea el trámite) y finalice el trámite nuevamente.\n\n"
                "Trámite 1: las Parcelas 12-3461 (Tipo de Parcela 4) y 12-3462 (Tipo de Parcela 9) son de tipos que esta "
                "aplicación no tramita y el paquete no lleva; ninguna ventana las muestra para corregirlas.\n"
                "Elimine el trámite y cárguelo nuevamente con parcelas de origen, de las que crea el trámite o de la Ley "
                "10.472.")});
  auto rs = vgo_Base->AbrirRecordset("SELECT tra_final FROM Tramites WHERE Id_Tramite=1");
  EXPECT_EQ(rs->Value(0).toString(), "No");
}

}  // namespace
