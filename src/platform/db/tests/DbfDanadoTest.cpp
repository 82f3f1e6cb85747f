// dBase files at the link's boundaries: a damaged file is refused with a
// Spanish text naming it, never read as rows; what a stop leaves behind is
// what the last commit wrote, as plain shapelib reads it.

#include <shapefil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include <cstdio>
#include <functional>

#include "BaseTest.h"
#include "platform/db/Funciones.h"

namespace kvx::db::pruebas {
namespace {

class DbfDanado : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    QDir(dir_.path()).mkdir("Cad");
    carpeta_ = dir_.filePath("Cad");
    archivo_dbf_ = carpeta_ + "/Lados.dbf";
    DBFHandle h = DBFCreate(QFile::encodeName(archivo_dbf_).constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "ORDINAL", FTInteger, 5, 0);
    DBFAddField(h, "DESCRIP", FTString, 10, 0);
    for (int i = 0; i < 3; ++i) {
      DBFWriteIntegerAttribute(h, i, 0, i + 1);
      DBFWriteStringAttribute(h, i, 1, "lado");
    }
    DBFClose(h);
  }
  QByteArray Bytes() {
    QFile f(archivo_dbf_);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  void Escribir(const QByteArray& b) {
    QFile f(archivo_dbf_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
  }
  void Vincular() { base_.VincularTabla("Lados", "dBase III;DATABASE=" + carpeta_, "Lados"); }
  int Registros() {
    DBFHandle h = DBFOpen(QFile::encodeName(archivo_dbf_).constData(), "rb");
    EXPECT_NE(h, nullptr);
    if (!h) return -1;
    const int n = DBFGetRecordCount(h);
    DBFClose(h);
    return n;
  }
  QString carpeta_, archivo_dbf_;
};

void Entero32(QByteArray& b, int pos, quint32 v) {
  for (int i = 0; i < 4; ++i) b[pos + i] = char((v >> (8 * i)) & 0xff);
}

struct Dano {
  const char* nombre;
  const char* causa;  // a piece of the text that must name what is wrong
  std::function<void(QByteArray&)> aplicar;
};

const std::vector<Dano>& Danos() {
  static const std::vector<Dano> d = {
      {"un millón de registros declarados", "declara 1000000 registros", [](QByteArray& b) { Entero32(b, 4, 1000000); }},
      {"2^31 - 1 registros declarados", "declara 2147483647", [](QByteArray& b) { Entero32(b, 4, 0x7fffffff); }},
      {"registros negativos", "imposible", [](QByteArray& b) { Entero32(b, 4, 0x80000000u); }},
      {"cortado a mitad de un registro", "guarda 1", [](QByteArray& b) { b.truncate(b.size() - 20); }},
      {"largo de registro 65535", "no es la suma", [](QByteArray& b) { b[10] = char(0xff), b[11] = char(0xff); }},
      {"vacío", "vacío", [](QByteArray& b) { b.clear(); }},
      {"encabezado cortado", "encabezado", [](QByteArray& b) { b.truncate(20); }},
      {"dos campos de un nombre", "dos campos llamados ORDINAL", [](QByteArray& b) { b.replace("DESCRIP", 7, "ORDINAL", 7); }},
  };
  return d;
}

void EsperarTextoDano(const ErrorJet& e, const Dano& d) {
  const QString t = e.Description();
  EXPECT_TRUE(t.contains("Lados.dbf")) << t.toStdString();
  EXPECT_TRUE(t.contains(QString::fromUtf8(d.causa))) << t.toStdString();
  EXPECT_TRUE(t.contains(QString::fromUtf8("Vuelva a instalar la aplicación o repita el paso de la Aplicación CAD")))
      << t.toStdString();
  EXPECT_FALSE(t.contains("vtable")) << t.toStdString();
}

// Each damage refused when the link opens the file, when the check at
// start-up looks at it, and when another program damages it after the link:
// no row is read.
TEST_F(DbfDanado, CadaDanoRechazadoSinLeerFilas) {
  const QByteArray sano = Bytes();
  for (const Dano& d : Danos()) {
    SCOPED_TRACE(d.nombre);
    QByteArray b = sano;
    d.aplicar(b);
    Escribir(b);
    EXPECT_TRUE(CBaseDatos::RevisarArchivoDbf(archivo_dbf_).contains(QString::fromUtf8(d.causa)))
        << CBaseDatos::RevisarArchivoDbf(archivo_dbf_).toStdString();
    try {
      Vincular();
      ADD_FAILURE() << "vinculado";
    } catch (const ErrorJet& e) {
      EsperarTextoDano(e, d);
    }

    Escribir(sano);
    Vincular();
    Escribir(b);
    try {
      auto rs = base_.AbrirRecordset("Select Ordinal From Lados", dbOpenSnapshot);
      ADD_FAILURE() << "leído: " << rs->RecordCount() << " filas";
    } catch (const ErrorJet& e) {
      EsperarTextoDano(e, d);
    }
    try {
      base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (9, 'nuevo')");
      ADD_FAILURE() << "agregado";
    } catch (const ErrorJet& e) {
      EsperarTextoDano(e, d);
    }
    base_.TableDefs().Delete("Lados");
  }
  // what a writer may leave past the counted records is no damage
  Escribir(sano + QByteArray(40, 'x'));
  EXPECT_EQ(CBaseDatos::RevisarArchivoDbf(archivo_dbf_), QString());
  Vincular();
  EXPECT_EQ(base_.AbrirRecordset("Select count(*) From Lados", dbOpenSnapshot)->Value(0).toInt(), 3);
}

// The header is written once, at the commit: plain shapelib reads the count
// of the last commit, also after a kill between two appends; the next append
// writes over the uncounted record.
TEST_F(DbfDanado, UnaMuerteEntreDosAgregadosDejaLaCuentaDelUltimoCommit) {
  Vincular();
  base_.BeginTrans();
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (4, 'cuarto')");
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (5, 'quinto')");
  EXPECT_EQ(Registros(), 3);
  EXPECT_EQ(base_.AbrirRecordset("Select count(*) From Lados", dbOpenSnapshot)->Value(0).toInt(), 5);
  base_.CommitTrans();
  EXPECT_EQ(Registros(), 5);
  base_.Cerrar();

  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    CBaseDatos otra;
    otra.Abrir(dir_.filePath("hijo.mdb"), QStringLiteral("x"), false, true);
    otra.VincularTabla("Lados", "dBase III;DATABASE=" + carpeta_, "Lados");
    otra.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (6, 'sexto')");
    otra.BeginTrans();
    otra.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (7, 'septimo')");
    ::kill(::getpid(), SIGKILL);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFSIGNALED(estado));
  EXPECT_EQ(Registros(), 6);
  DBFHandle h = DBFOpen(QFile::encodeName(archivo_dbf_).constData(), "rb");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(DBFReadIntegerAttribute(h, 5, 0), 6);
  DBFClose(h);

  base_.Abrir(archivo_, QStringLiteral("x"), false, true);
  Vincular();
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (8, 'octavo')");
  EXPECT_EQ(Registros(), 7);
  auto rs = base_.AbrirRecordset("Select Ordinal From Lados Where Ordinal > 5 Order by Ordinal", dbOpenSnapshot);
  QStringList vistos;
  for (; !rs->EOF_(); rs->MoveNext()) vistos << rs->Value(0).toString();
  EXPECT_EQ(vistos.join(','), "6,8");
}

// The link writes a file byte for byte as plain shapelib writes the same
// records: one-record and several-record transactions, a change and a deletion
// of records already in the file, and a record read back inside the
// transaction that wrote it.
TEST_F(DbfDanado, ElArchivoEscritoEsElQueEscribeShapelib) {
  const QString aparte = carpeta_ + "/Aparte.dbf";
  ASSERT_TRUE(QFile::copy(archivo_dbf_, aparte));
  Vincular();
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (4, 'cuarto')");
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (5, 'quinto')");
  base_.BeginTrans();
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (6, 'sexto')");
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (7, 'septimo')");
  base_.CommitTrans();
  base_.Ejecutar("Update Lados Set Descrip = 'cambio' Where Ordinal = 2");
  base_.Ejecutar("Delete * From Lados Where Ordinal = 5");
  base_.BeginTrans();
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (8, 'ocho')");
  base_.Ejecutar("Update Lados Set Descrip = Descrip & '!' Where Ordinal = 8");
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (9, 'nueve')");
  base_.CommitTrans();
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (10, 'diez')");
  EXPECT_EQ(base_.AbrirRecordset("Select Descrip From Lados Where Ordinal = 8", dbOpenSnapshot)->Value(0).toString(), "ocho!");

  DBFHandle h = DBFOpen(QFile::encodeName(aparte).constData(), "rb+");
  ASSERT_NE(h, nullptr);
  const struct {
    int ordinal;
    const char* descr;
  } agregados[] = {{4, "cuarto"}, {5, "quinto"}, {6, "sexto"}, {7, "septimo"}, {8, "ocho!"}, {9, "nueve"}, {10, "diez"}};
  for (const auto& a : agregados) {
    const int r = DBFGetRecordCount(h);
    DBFWriteIntegerAttribute(h, r, 0, a.ordinal);
    DBFWriteStringAttribute(h, r, 1, a.descr);
  }
  DBFWriteStringAttribute(h, 1, 1, "cambio");
  DBFMarkRecordDeleted(h, 4, 1);
  DBFClose(h);
  QFile f(aparte);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(Bytes().toHex(), f.readAll().toHex());
  EXPECT_EQ(Registros(), 10);
}

// A change to records already in the file is all or nothing: a failure
// half-way through a statement leaves the file byte for byte as it was, and no
// work copy beside it.
TEST_F(DbfDanado, UnCambioFalladoAMitadDejaElArchivoComoEstaba) {
  Vincular();
  const QByteArray antes = Bytes();
  FallarEscrituraDbfTras(1);
  EXPECT_NE(numeroError("Update Lados Set Descrip = 'cambiado'"), 0);
  FallarEscrituraDbfTras(-1);
  EXPECT_EQ(Bytes(), antes);
  EXPECT_EQ(QDir(carpeta_).entryList(QDir::Files | QDir::Hidden), QStringList{"Lados.dbf"});
  base_.Ejecutar("Update Lados Set Descrip = 'cambiado' Where Ordinal = 2");
  EXPECT_EQ(base_.AbrirRecordset("Select Descrip From Lados Where Ordinal = 2", dbOpenSnapshot)->Value(0).toString(),
            "cambiado");
  EXPECT_EQ(QDir(carpeta_).entryList(QDir::Files | QDir::Hidden), QStringList{"Lados.dbf"});
}

// Another program puts a new file of the same size in the linked file's place
// (written beside, renamed over): the next append goes to that file, not to
// the replaced one the link had open, also right after the link's own append.
TEST_F(DbfDanado, UnArchivoReemplazadoPorOtroDelMismoTamanoRecibeElAgregado) {
  Vincular();
  const QByteArray antes = Bytes();
  const QString nuevo = carpeta_ + "/.Lados.otro";
  {
    QFile f(nuevo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(antes);
  }
  ASSERT_EQ(std::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(archivo_dbf_).constData()), 0);
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (4, 'cuarto')");
  EXPECT_EQ(Registros(), 4);

  // also when this connection wrote the file last
  {
    QFile f(nuevo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes());
  }
  ASSERT_EQ(std::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(archivo_dbf_).constData()), 0);
  base_.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (5, 'quinto')");
  EXPECT_EQ(Registros(), 5);
}

}  // namespace
}  // namespace kvx::db::pruebas
