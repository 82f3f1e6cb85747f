// Files the program must not use are refused by the start-up with one message
// naming the file and its cause, and are left exactly as they were; the files
// the program makes open in the stock sqlite3 shell; a process that ends with
// the user database open ends cleanly.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "shell/Arranque.h"
#include "platform/prueba/ImprimirQt.h"
#include "shell/prueba/Instalacion.h"
#include "schema/Esquema.h"

using namespace kvx;
using namespace kvx::prueba;
using forms::GuionDialogos;

namespace {

// Every file and folder under a folder: its bytes' digest and its mode.
std::map<QString, QString> Huellas(const QString& carpeta) {
  std::map<QString, QString> r;
  QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    QString huella = QString::number(st.st_mode & 07777, 8);
    QFile f(ruta);
    if (QFileInfo(ruta).isFile() && f.open(QIODevice::ReadOnly))
      huella += ' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
    r[QDir(carpeta).relativeFilePath(ruta)] = huella;
  }
  return r;
}

void SqliteCrudo(const QString& archivo, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(archivo).constData(), &db);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Leaves archivo and its journal as a crash in the middle of a save leaves
// them: cambio and a table large enough to spill the cache run in an open
// transaction, both files are copied then, and the copies take their place.
void DejarComoTrasUnaCaida(const QString& archivo, const char* cambio) {
  const QString copia = archivo + ".caida";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(archivo).constData(), &db), SQLITE_OK);
  const QByteArray sql = QByteArray("PRAGMA cache_size = 1; BEGIN; ") + cambio +
                         " CREATE TABLE relleno (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 20000) INSERT INTO relleno SELECT randomblob(100) FROM n;";
  ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(QFile::copy(archivo, copia));
  ASSERT_TRUE(QFile::copy(archivo + "-journal", copia + "-journal"));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  QFile::remove(archivo);
  ASSERT_TRUE(QFile::rename(copia, archivo));
  ASSERT_TRUE(QFile::rename(copia + "-journal", archivo + "-journal"));
}

void Escribir(const QString& archivo, const QByteArray& bytes, qint64 posicion = 0) {
  QFile f(archivo);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(posicion);
  f.write(bytes);
}

// A file with the program's version, procedure and parcel tables and the
// columns that recognise them, at revision `revision` of version 1, with a
// table of another program and none of the program's others.
QByteArray CasiDelPrograma(const char* revision) {
  return QByteArray("CREATE TABLE Version (Ordinal LONG, Version TEXT(2), Release TEXT(2)); "
                    "INSERT INTO Version VALUES (1, '1', '") +
         revision +
         "'); CREATE TABLE Tramites (Cuit DOUBLE, Id_Tramite LONG, Id_Tipo LONG, Id_Subtra LONG, tra_Final TEXT(2)); "
         "INSERT INTO Tramites VALUES (20123456789, 1, 3, 301, 'Si'); "
         "CREATE TABLE TramitesDetalle (Cuit DOUBLE, Id_Tramite LONG, Id_Ordinal LONG, det_pdo LONG, det_pda LONG); "
         "CREATE TABLE Clientes (Id INTEGER, Nombre TEXT);";
}

using Rechazo = Instalacion;

TEST_F(Rechazo, LosArchivosInserviblesSeRechazanConUnMensajeYQuedanIntactos) {
  struct Caso {
    const char* nombre;
    std::function<void(const QString& programa)> preparar;
    QStringList mensaje;  // parts of the one box shown
  };
  auto usuarioValido = [](const QString& p) { ASSERT_TRUE(schema::fgb_CrearMdb(p + "/KVX.mdb")); };
  const Caso casos[] = {
      {"KVX.mdb de 0 bytes", [](const QString& p) { Escribir(p + "/KVX.mdb", {}); },
       {"No se puede usar la base de datos del usuario", "KVX.mdb", "está vacío (0 bytes)"}},
      {"KVX.mdb SQLite sin tablas", [](const QString& p) { SqliteCrudo(p + "/KVX.mdb", "PRAGMA user_version = 1"); },
       {"KVX.mdb", "no es una base de datos de este programa"}},
      {"KVX.mdb de otro programa",
       [](const QString& p) { SqliteCrudo(p + "/KVX.mdb", "CREATE TABLE clientes (id INTEGER, nombre TEXT)"); },
       {"KVX.mdb", "no es una base de datos de este programa"}},
      // the names of the program's tables are not enough: their columns must be there too
      {"KVX.mdb ajeno con tablas Version y Tramites",
       [](const QString& p) {
         SqliteCrudo(p + "/KVX.mdb",
                     "CREATE TABLE Version (numero TEXT); CREATE TABLE Tramites (id INTEGER, nombre TEXT); "
                     "INSERT INTO Version VALUES ('3');");
       },
       {"KVX.mdb", "no es una base de datos de este programa", "Restáurela desde una copia de seguridad"}},
      {"KVX.mdb ajeno con las tres tablas y otras columnas",
       [](const QString& p) {
         SqliteCrudo(p + "/KVX.mdb",
                     "CREATE TABLE Version (Ordinal, Version, Release); CREATE TABLE Tramites (Cuit, Id_Tramite); "
                     "CREATE TABLE TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pdo, det_pda);");
       },
       {"KVX.mdb", "no es una base de datos de este programa (su tabla Tramites no tiene las columnas Id_Tipo, "
                   "Id_Subtra, tra_Final)"}},
      // the three tables with the columns that recognise them, a table of another program and none of the
      // others: the whole set of tables its version holds makes a file the program's
      {"KVX.mdb con sólo las tres tablas que la reconocen, versión 1.0.24",
       [](const QString& p) { SqliteCrudo(p + "/KVX.mdb", CasiDelPrograma("24").constData()); },
       {"KVX.mdb", "no es una base de datos de este programa, o le faltan partes: de las 49 tablas que tiene toda "
                   "base de datos de la aplicación, de esta versión o de una anterior, le faltan 46 (DesigTitulo, "
                   "LadosParcela, LadosDominial, FormuDatas, Identificacion y 41 más).",
        "Restáurela desde una copia de seguridad"}},
      {"KVX.mdb con sólo las tres tablas que la reconocen, versión 1.0.19",
       [](const QString& p) { SqliteCrudo(p + "/KVX.mdb", CasiDelPrograma("19").constData()); },
       {"KVX.mdb", "no es una base de datos de este programa, o le faltan partes: de las 49 tablas"}},
      // a file a later release wrote is not taken back to this one's
      {"KVX.mdb de la revisión 25",
       [&](const QString& p) {
         usuarioValido(p);
         SqliteCrudo(p + "/KVX.mdb", "UPDATE Version SET Release='25'; INSERT INTO Tramites (Cuit, Id_Tramite, "
                                     "tra_Aclara, tra_final) VALUES (20123456789, 1, 'uno', 'Si');");
       },
       {"KVX.mdb", "la escribió una versión más nueva de la aplicación (versión 1, revisión 25), y esta es la 1.0.24 "
                   "(versión 1, revisión 24).",
        "la aplicación se cierra sin modificarla. Abra esta base de datos con la versión más nueva de la aplicación."}},
      {"KVX.mdb de la versión 2.0",
       [&](const QString& p) {
         usuarioValido(p);
         SqliteCrudo(p + "/KVX.mdb", "UPDATE Version SET Version='2', Release='0'");
       },
       {"KVX.mdb", "(versión 2, revisión 0), y esta es la 1.0.24"}},
      {"KVX.mdb con una versión que no es un número",
       [&](const QString& p) {
         usuarioValido(p);
         SqliteCrudo(p + "/KVX.mdb", "UPDATE Version SET Version='xx'");
       },
       {"KVX.mdb", "la fila de su tabla Version no dice qué versión de la aplicación la escribió (Version 'xx', "
                   "Release '24'), y sin saberlo no se la puede actualizar.",
        "Restáurela desde una copia de seguridad"}},
      {"KVX.mdb que no es SQLite", [](const QString& p) { Escribir(p + "/KVX.mdb", QByteArray(8192, 'x')); },
       {"KVX.mdb", "no es una base de datos"}},
      {"KVX.mdb con una página dañada",
       [&](const QString& p) {
         usuarioValido(p);
         Escribir(p + "/KVX.mdb", QByteArray(4096, '\xAB'), 4 * 4096);
       },
       {"KVX.mdb", "está dañado"}},
      {"KVX.mdb de sólo lectura",
       [&](const QString& p) {
         usuarioValido(p);
         QFile::setPermissions(p + "/KVX.mdb", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       {"KVX.mdb", "es de sólo lectura"}},
      {"carpeta del programa de sólo lectura",
       [&](const QString& p) {
         usuarioValido(p);
         ::chmod(QFile::encodeName(p).constData(), 0555);
       },
       {"No se puede usar la carpeta del programa", "es de sólo lectura"}},
      {"KVX.lck que es una carpeta", [](const QString& p) { QDir().mkpath(p + "/KVX.lck"); },
       {"No se puede usar la carpeta del programa", "hay una carpeta llamada KVX.lck",
        "Quite esa carpeta de la carpeta del programa, o cámbiele el nombre, y vuelva a abrir la aplicación."}},
      {"Sistema.mdb de 0 bytes", [](const QString& p) { QFile(p + "/Sistema.mdb").resize(0); },
       {"No se puede usar la base de datos del sistema", "Sistema.mdb", "está vacío (0 bytes)"}},
      {"Sistema.mdb sin tablas",
       [](const QString& p) {
         QFile::remove(p + "/Sistema.mdb");
         SqliteCrudo(p + "/Sistema.mdb", "CREATE TABLE otra (x INTEGER)");
       },
       {"Sistema.mdb", "no es una base de datos de este programa"}},
      {"sin carpeta Cad", [](const QString& p) { QDir(p + "/Cad").removeRecursively(); },
       {"No se encuentra la carpeta Cad"}},
      {"faltan archivos de Cad",
       [](const QString& p) {
         QFile::remove(p + "/Cad/Lados.dbf");
         QFile::remove(p + "/Cad/control.dbf");
       },
       {"Faltan archivos en la carpeta Cad", "control.dbf", "Lados.dbf"}},
      {"sin Sistema.mdb", [](const QString& p) { QFile::remove(p + "/Sistema.mdb"); },
       {"No se encuentra la base de datos del sistema", "Vuelva a instalar la aplicación."}},
      {"Sistema.mdb con una página dañada",
       [](const QString& p) { Escribir(p + "/Sistema.mdb", QByteArray(4096, '\xAB'), 2 * 4096); },
       {"Sistema.mdb", "está dañado", "Vuelva a instalar la aplicación."}},
      {"Lados.dbf de 0 bytes", [](const QString& p) { QFile(p + "/Cad/Lados.dbf").resize(0); },
       {"Lados.dbf", "está vacío (0 bytes)", "Vuelva a instalar la aplicación."}},
      // the fields must be the shipped layout's (the header stays consistent: only names and sizes change)
      {"Lados.dbf con un campo renombrado",
       [](const QString& p) { Escribir(p + "/Cad/Lados.dbf", QByteArray("PARCX\0", 6), 32); },
       {"Lados.dbf", "su campo 1 se llama PARCX y debe llamarse ParcN", "Vuelva a instalar la aplicación."}},
      {"Lados.dbf con un campo sin nombre",
       [](const QString& p) { Escribir(p + "/Cad/Lados.dbf", QByteArray(11, '\0'), 32 + 32); },
       {"Lados.dbf", "su campo 2 no tiene nombre y debe llamarse ParcL"}},
      {"Lados.dbf con un nombre que no es ASCII",
       [](const QString& p) { Escribir(p + "/Cad/Lados.dbf", QByteArray("RUMB\xD1\0", 6), 32 + 3 * 32); },
       {"Lados.dbf", "el nombre de su campo 4 tiene caracteres que no son ASCII y debe llamarse Rumbo"}},
      {"control.dbf con un campo de otro tipo",
       [](const QString& p) { Escribir(p + "/Cad/control.dbf", QByteArray("N", 1), 32 + 2 * 32 + 11); },
       {"control.dbf", "su campo marcaok es de tipo N (1,0) y debe ser de tipo C (1,0)"}},
      {"control.dbf que declara un millón de registros",
       [](const QString& p) { Escribir(p + "/Cad/control.dbf", QByteArray("\x40\x42\x0f\x00", 4), 4); },
       {"control.dbf", "declara 1000000 registros", "Vuelva a instalar la aplicación."}},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QString base = raiz.filePath(QStringLiteral("caso%1").arg(++n));
    QDir().mkpath(base);
    Instalar(base);
    c.preparar(programa);
    const auto antes = Huellas(base);
    {
      GuionDialogos guion(FallaDeGuion());
      guion.Responder(forms::vbOK);
      ReiniciarContexto();
      EXPECT_FALSE(Arrancar({kCuit}));  // the program then ends with status 1
      ASSERT_EQ(guion.Mostrados().size(), 1u) << guion.Textos().join(" | ").toStdString();
      for (const QString& parte : c.mensaje)
        EXPECT_TRUE(guion.Mostrados()[0].texto.contains(parte)) << guion.Mostrados()[0].texto.toStdString();
      // the engine's own English stays out of the box
      static const QRegularExpression motor(QStringLiteral("database|malformed|btree|error code|vtable|disk image"),
                                            QRegularExpression::CaseInsensitiveOption);
      EXPECT_FALSE(guion.Mostrados()[0].texto.contains(motor)) << guion.Mostrados()[0].texto.toStdString();
      EXPECT_FALSE(mdi->isVisible());
      EXPECT_FALSE(vgo_Base || vgo_BaseSistema || vgo_BaseAfip);
      EXPECT_FALSE(Cerrar());  // no compaction
    }
    EXPECT_EQ(Huellas(base), antes);  // same files, same bytes, same modes, nothing added
    ::chmod(QFile::encodeName(programa).constData(), 0755);
  }
}

// A program folder whose file system keeps no file locks (a network share
// mounted without its lock service) is writable, but neither the folder's
// lock nor SQLite's can be taken there: the box says so and what to do, not a
// bare error number, and the start leaves the folder as it was.
TEST_F(Rechazo, UnaCarpetaSinBloqueosDeArchivosSeDiceComoTal) {
  struct SinBloqueos {
    explicit SinBloqueos(int numero) { shell::interno::FijarFallaDeBloqueo(numero); }
    ~SinBloqueos() { shell::interno::FijarFallaDeBloqueo(0); }
  };
  struct Caso {
    const char* nombre;
    int numero;
    bool conArchivo;  // a KVX.lck left by an earlier run is there
  } casos[] = {
      {"ENOLCK", ENOLCK, false},
      {"EOPNOTSUPP", EOPNOTSUPP, false},
      {"ENOLCK beside an earlier KVX.lck", ENOLCK, true},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QString base = raiz.filePath(QStringLiteral("sinBloqueos%1").arg(++n));
    QDir().mkpath(base);
    Instalar(base);
    ASSERT_TRUE(schema::fgb_CrearMdb(programa + "/KVX.mdb"));
    if (c.conArchivo) Escribir(programa + "/KVX.lck", "1234\nKVX\notra\n");
    const auto antes = Huellas(base);
    {
      SinBloqueos sin(c.numero);
      GuionDialogos guion(FallaDeGuion());
      guion.Responder(forms::vbOK);
      ReiniciarContexto();
      EXPECT_FALSE(Arrancar({kCuit}));
      ASSERT_EQ(guion.Mostrados().size(), 1u) << guion.Textos().join(" | ").toStdString();
      const QString texto = guion.Mostrados()[0].texto;
      EXPECT_EQ(texto,
                QString::fromUtf8("No se puede usar la carpeta del programa %1: su sistema de archivos no guarda los "
                                  "bloqueos de archivos (suele ser una carpeta compartida en red sin su servicio de "
                                  "bloqueos), y sin ellos la aplicación no puede proteger sus bases de datos.\n\n"
                                  "Instale la aplicación en una carpeta de un disco de esta computadora, o pida al "
                                  "administrador de la red que habilite los bloqueos de archivos en esa carpeta "
                                  "compartida, y vuelva a abrir la aplicación.")
                    .arg(QDir::toNativeSeparators(programa)));
      EXPECT_FALSE(vgo_Base || vgo_BaseSistema || vgo_BaseAfip);
      EXPECT_FALSE(Cerrar());
    }
    EXPECT_EQ(Huellas(base), antes);  // no KVX.lck made, an earlier one kept
  }
}

// A save cut short by a crash leaves a hot journal beside the database: a look
// without writing cannot undo it, so the start-up lets the opening for
// writing roll it back instead of refusing a sound file.
TEST_F(Rechazo, UnGuardadoCortadoPorUnaCaidaNoSeRechazaYSeDeshace) {
  const QString usuario = Archivo("KVX.mdb");
  ASSERT_TRUE(schema::fgb_CrearMdb(usuario));
  ASSERT_NO_FATAL_FAILURE(DejarComoTrasUnaCaida(usuario, "UPDATE Version SET Release = 99;"));
  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Version Where Release = 99"), 0);
  EXPECT_FALSE(vgo_Base->TableDefs().Existe("relleno"));
  EXPECT_TRUE(Cerrar());
}

// The catalog's look is made on the connection the run goes on with: the
// catalog's rows' rules are in force again on it, a save of the catalog cut by
// a crash is rolled back by that look as by any opening for writing, and a
// catalog the system lets only be read is looked at read-only and still used.
TEST_F(Rechazo, ElCatalogoSigueConLaConexionDeSuMirada) {
  const QString sistema = Archivo("Sistema.mdb");
  long tipos = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(sistema).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM TipoTramite", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    tipos = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  // the files as a crash in the middle of a save of the catalog leaves them
  ASSERT_NO_FATAL_FAILURE(DejarComoTrasUnaCaida(sistema, "DELETE FROM TipoTramite;"));
  ASSERT_GT(tipos, 0);
  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  ASSERT_TRUE(vgo_BaseSistema);
  EXPECT_EQ(Contar(*vgo_BaseSistema, "Select Count(*) From TipoTramite"), tipos);
  EXPECT_FALSE(vgo_BaseSistema->TableDefs().Existe("relleno"));
  EXPECT_FALSE(QFile::exists(sistema + "-journal"));
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(vgo_BaseSistema->Handle(), "PRAGMA ignore_check_constraints", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 0) << "the catalog's rules stay off after its look";
  sqlite3_finalize(st);
  EXPECT_TRUE(Cerrar());

  // a catalog the system lets only be read
  ReiniciarContexto();
  ASSERT_TRUE(QFile::setPermissions(sistema, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const bool root = ::geteuid() == 0;
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_EQ(Contar(*vgo_BaseSistema, "Select Count(*) From TipoTramite"), tipos);
  if (!root) {
    EXPECT_EQ(sqlite3_db_readonly(vgo_BaseSistema->Handle(), "main"), 1);
  }
  EXPECT_TRUE(Cerrar());
  QFile::setPermissions(sistema, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  EXPECT_TRUE(guion.Mostrados().empty());
}

TEST_F(Rechazo, LaBaseQueHaceElProgramaSeUsaConElSqlite3DeSiempre) {
  const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
  ASSERT_FALSE(sqlite3.isEmpty()) << "scripts/setup.sh installs the sqlite3 shell";
  {
    GuionDialogos guion(FallaDeGuion());
    ASSERT_TRUE(Arrancar({kCuit}));
    int id = 0;
    for (const char* aclara : {"Zapata", "Ñandú", "álvarez", "Oliva"})
      vgo_Base->Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, tra_final) "
                         "VALUES (?, ?, 3, 301, 1, 1, ?, 'No')",
                         {vgd_Cuit, ++id, QString::fromUtf8(aclara)});
    // the exit compaction keeps the file's mode
    ::chmod(QFile::encodeName(Archivo("KVX.mdb")).constData(), 0640);
    ASSERT_TRUE(Cerrar());
  }
  struct stat st {};
  ::stat(QFile::encodeName(Archivo("KVX.mdb")).constData(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  auto shell = [&](const QString& sql, const QString& archivo) {
    QProcess p;
    p.start(sqlite3, {"-bail", archivo, sql});
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitCode(), 0) << sql.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  };
  EXPECT_EQ(shell("PRAGMA integrity_check", Archivo("KVX.mdb")), "ok");
  const QString copia = raiz.filePath("copia.mdb");
  shell(QStringLiteral("VACUUM INTO '%1'").arg(copia), Archivo("KVX.mdb"));
  EXPECT_EQ(shell("SELECT tra_Aclara FROM Tramites ORDER BY tra_Aclara", copia).split('\n').size(), 4);
  // the copy takes rows from the shell too (key guards use built-in functions only)
  shell("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, tra_final) "
        "VALUES (20123456786, 9, 3, 301, 1, 1, 'ÑANDÚ', 'No')",
        copia);
  EXPECT_EQ(shell("PRAGMA integrity_check", copia), "ok");
}

// Run only as the child of the test below.
TEST(Salida, DISABLED_TerminaConLaBaseAbierta) {
  const QString archivo = qEnvironmentVariable("KVX_PRUEBA_BASE");
  vgo_Base = std::make_unique<db::CBaseDatos>();
  vgo_Base->Abrir(archivo);
  vgo_Base->BeginTrans();
  vgo_Base->Ejecutar("UPDATE Version SET Release = 99");
  vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
  vgo_BaseSistema->Abrir(archivo);
  std::exit(0);  // the globals are destroyed with their connections open
}

TEST(Salida, UnProcesoQueTerminaConVgoBaseAbiertaSaleConCero) {
  QTemporaryDir dir;
  const QString archivo = dir.filePath("KVX.mdb");
  ASSERT_TRUE(schema::fgb_CrearMdb(archivo));
  QProcess hijo;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KVX_PRUEBA_BASE", archivo);
  hijo.setProcessEnvironment(env);
  hijo.start(QCoreApplication::applicationFilePath(),
             {"--gtest_also_run_disabled_tests", "--gtest_filter=Salida.DISABLED_TerminaConLaBaseAbierta"});
  ASSERT_TRUE(hijo.waitForFinished(-1));
  EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
  // the open transaction went with the connection: the file opens as it was
  db::CBaseDatos base;
  base.Abrir(archivo);
  EXPECT_EQ(Contar(base, "Select Count(*) From Version Where Release = 99"), 0);
  EXPECT_FALSE(QFile::exists(archivo + "-journal"));
}

}  // namespace
