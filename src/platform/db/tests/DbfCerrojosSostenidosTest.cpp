// The locks of the linked dBase files held for one action of many
// transactions: each file is locked from its first write to the action's end,
// every transaction still commits to the file as it ends, a stop leaves the
// file as its last commit, and a program that writes without the lock is
// still caught.

#include <fcntl.h>
#include <shapefil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include <functional>

#include "BaseTest.h"
#include "platform/db/Funciones.h"
#include "platform/db/LecturaSostenida.h"

namespace kvx::db::pruebas {
namespace {

class DbfCerrojosSostenidos : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    QDir(dir_.path()).mkdir("Cad");
    carpeta_ = dir_.filePath("Cad");
    archivo_dbf_ = QFile::encodeName(carpeta_ + "/Lados.dbf");
    DBFHandle h = DBFCreate(archivo_dbf_.constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "ORDINAL", FTInteger, 9, 0);
    DBFAddField(h, "QUIEN", FTString, 4, 0);
    DBFClose(h);
    Vincular(base_);
  }
  void TearDown() override { EsperarCerrojoDbf(10000); }
  void Vincular(CBaseDatos& b) { b.VincularTabla("Lados", "dBase III;DATABASE=" + carpeta_, "Lados"); }
  static void Agregar(CBaseDatos& b, int ordinal) {
    b.BeginTrans();
    b.Ejecutar("Insert Into Lados (Ordinal, Quien) Values (?, 'K')", {ordinal});
    b.CommitTrans();
  }
  // Whether another program finds the file's lock taken (a lock of its own
  // open file, as a second program's is).
  bool Bloqueado() {
    const int fd = ::open(archivo_dbf_.constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    struct flock fl{};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &fl), 0);
    ::close(fd);
    return fl.l_type != F_UNLCK;
  }
  // The ordinals of the records the header counts, as plain shapelib reads them.
  QList<int> Ordinales() {
    QList<int> r;
    DBFHandle h = DBFOpen(archivo_dbf_.constData(), "rb");
    EXPECT_NE(h, nullptr);
    if (!h) return r;
    for (int i = 0; i < DBFGetRecordCount(h); ++i)
      if (!DBFIsRecordDeleted(h, i)) r << DBFReadIntegerAttribute(h, i, 0);
    DBFClose(h);
    return r;
  }
  // Another program's append that does not take the lock: the record and the
  // header's count written in place.
  void AgregarSinCerrojo(int ordinal) {
    DBFHandle h = DBFOpen(archivo_dbf_.constData(), "rb+");
    ASSERT_NE(h, nullptr);
    const int r = DBFGetRecordCount(h);
    DBFWriteIntegerAttribute(h, r, 0, ordinal);
    DBFWriteStringAttribute(h, r, 1, "O");
    DBFClose(h);
  }
  // Another program's new file put in the place of this one.
  void Reemplazar() {
    const QByteArray otro = archivo_dbf_ + ".otro";
    QFile::remove(QFile::decodeName(otro));
    ASSERT_TRUE(QFile::copy(QFile::decodeName(archivo_dbf_), QFile::decodeName(otro)));
    ASSERT_EQ(std::rename(otro.constData(), archivo_dbf_.constData()), 0);
  }
  // The number of the refusal `paso` meets (0: none), the transaction it
  // left undone rolled back.
  int Rechazo(const std::function<void()>& paso) {
    try {
      paso();
    } catch (const ErrorJet& e) {
      while (base_.NivelTransaccion() > 0) base_.Rollback();
      EXPECT_TRUE(e.Description().contains("Lados.dbf")) << e.Description().toStdString();
      return e.Number();
    }
    return 0;
  }
  int Contar() { return base_.AbrirRecordset("Select count(*) From Lados", dbOpenSnapshot)->Value(0).toInt(); }

  QString carpeta_;
  QByteArray archivo_dbf_;
};

TEST_F(DbfCerrojosSostenidos, CadaArchivoQuedaBloqueadoHastaElFinYCadaCommitEstaEnEl) {
  EsperarCerrojoDbf(200);  // a read that waited on the action's own lock would fail, not hang
  EXPECT_FALSE(Bloqueado());
  {
    const CerrojosDbfSostenidos cerrojos;
    EXPECT_FALSE(Bloqueado());  // nothing written yet
    for (int i = 1; i <= 3; ++i) {
      Agregar(base_, i);
      EXPECT_TRUE(Bloqueado()) << "after commit " << i;
      // the commit is in the file, its count written
      QList<int> esperados;
      for (int k = 1; k <= i; ++k) esperados << k;
      EXPECT_EQ(Ordinales(), esperados);
      // the connection's own reads go on under its lock
      EXPECT_EQ(Contar(), i);
    }
    // a change through a copy renamed over the file, then an append: the
    // append goes to the new file, locked anew
    base_.BeginTrans();
    base_.Ejecutar("Update Lados Set Quien = 'C' Where Ordinal = 2");
    base_.CommitTrans();
    Agregar(base_, 4);
    EXPECT_TRUE(Bloqueado());
    EXPECT_EQ(Ordinales(), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(cerrojos.Revisar(), QString());
  }
  EXPECT_FALSE(Bloqueado());
  // without the guard each commit lets the lock go
  Agregar(base_, 5);
  EXPECT_FALSE(Bloqueado());
  EXPECT_EQ(Ordinales(), QList<int>({1, 2, 3, 4, 5}));
  EXPECT_EQ(base_.AbrirRecordset("Select Quien From Lados Where Ordinal = 2", dbOpenSnapshot)->Value(0).toString(), "C");
}

// Programs that write without the lock while the action holds it: an append
// between two transactions has the next commit refused and keeps its record;
// a file put in the place of one held is named by the action's check.
TEST_F(DbfCerrojosSostenidos, UnProgramaSinCerrojoNoPierdeLoSuyoNiPasaInadvertido) {
  {
    const CerrojosDbfSostenidos cerrojos;
    Agregar(base_, 1);
    AgregarSinCerrojo(50);
    QString texto;
    try {
      Agregar(base_, 2);
    } catch (const ErrorJet& e) {
      texto = e.Description();
      base_.Rollback();
    }
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Otro programa cambió el archivo "))) << texto.toStdString();
    EXPECT_EQ(Ordinales(), QList<int>({1, 50}));
    // the refused commit let the lock go: the next write reads the file afresh
    Agregar(base_, 3);
    EXPECT_EQ(Ordinales(), QList<int>({1, 50, 3}));
    EXPECT_EQ(cerrojos.Revisar(), QString());
  }
  {
    // a file put in the place of one held: the next commit into it is refused
    const CerrojosDbfSostenidos cerrojos;
    Agregar(base_, 4);
    Reemplazar();
    EXPECT_EQ(Rechazo([&] { Agregar(base_, 5); }), kErrorOtroProgramaCambio);
    EXPECT_EQ(Ordinales(), QList<int>({1, 50, 3, 4}));
  }
  {
    // and after the last commit, the action's check names it
    const CerrojosDbfSostenidos cerrojos;
    Agregar(base_, 6);
    Reemplazar();
    const QString texto = cerrojos.Revisar();
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Otro programa cambió el archivo ")) && texto.contains("Lados.dbf"))
        << texto.toStdString();
  }
  EXPECT_EQ(Ordinales(), QList<int>({1, 50, 3, 4, 6}));
}

// A program that ignores the lock and appends from a count it read before
// one of our commits writes its record over ours, and leaves the count as
// ours: the next commit is refused. A write over an earlier record of the
// action is named by the action's check at its end. Either way nothing of
// ours is missing unseen.
TEST_F(DbfCerrojosSostenidos, UnRegistroNuestroPisadoNoPasaInadvertido) {
  {
    const CerrojosDbfSostenidos cerrojos;
    Agregar(base_, 1);
    DBFHandle otro = DBFOpen(archivo_dbf_.constData(), "rb+");  // it reads the count: 1
    ASSERT_NE(otro, nullptr);
    Agregar(base_, 2);
    DBFWriteIntegerAttribute(otro, DBFGetRecordCount(otro), 0, 50);
    DBFWriteStringAttribute(otro, 1, 1, "O");
    DBFClose(otro);  // its record over our second, the count 2 as ours
    EXPECT_EQ(Ordinales(), QList<int>({1, 50}));
    EXPECT_EQ(Rechazo([&] { Agregar(base_, 3); }), kErrorOtroProgramaCambio);
    EXPECT_EQ(Ordinales(), QList<int>({1, 50}));
  }
  {
    const CerrojosDbfSostenidos cerrojos;
    Agregar(base_, 4);
    Agregar(base_, 5);
    DBFHandle otro = DBFOpen(archivo_dbf_.constData(), "rb+");
    ASSERT_NE(otro, nullptr);
    DBFWriteIntegerAttribute(otro, 2, 0, 60);  // over our 4, the count unchanged
    DBFClose(otro);
    Agregar(base_, 7);  // the last record is still ours
    const QString texto = cerrojos.Revisar();
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Otro programa cambió el archivo ")) && texto.contains("Lados.dbf"))
        << texto.toStdString();
  }
  {
    // and a change to a record goes to a copy only of the file as the action left it
    const CerrojosDbfSostenidos cerrojos;
    Agregar(base_, 8);
    DBFHandle otro = DBFOpen(archivo_dbf_.constData(), "rb+");
    ASSERT_NE(otro, nullptr);
    DBFWriteStringAttribute(otro, DBFGetRecordCount(otro) - 1, 1, "O");  // over our 8
    DBFClose(otro);
    EXPECT_EQ(Rechazo([&] {
                base_.BeginTrans();
                base_.Ejecutar("Update Lados Set Quien = 'C' Where Ordinal = 1");
                base_.CommitTrans();
              }),
              kErrorOtroProgramaCambio);
    EXPECT_EQ(cerrojos.Revisar(), QString());  // the refusal let the file go
  }
}

// One number for each of a file's refusals, whichever statement meets it:
// a lock another program holds past the wait, and a change beside the lock
// to an append, to a file replaced, to an emptying.
TEST_F(DbfCerrojosSostenidos, CadaRechazoLlevaSuNumero) {
  EsperarCerrojoDbf(100);
  {
    const int fd = ::open(archivo_dbf_.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
    EXPECT_EQ(Rechazo([&] { Agregar(base_, 1); }), kErrorArchivoBloqueado);
    ::close(fd);
  }
  Agregar(base_, 1);
  Agregar(base_, 2);
  const std::function<void()> cambios[] = {
      [&] { AgregarSinCerrojo(50); },
      [&] { Reemplazar(); },
  };
  for (const auto& cambio : cambios) {
    // an append
    base_.BeginTrans();
    base_.Ejecutar("Insert Into Lados (Ordinal, Quien) Values (9, 'K')");
    cambio();
    EXPECT_EQ(Rechazo([&] { base_.CommitTrans(); }), kErrorOtroProgramaCambio);
    // an emptying
    base_.BeginTrans();
    base_.Ejecutar("Delete * From Lados");
    cambio();
    EXPECT_EQ(Rechazo([&] { base_.CommitTrans(); }), kErrorOtroProgramaCambio);
  }
  EXPECT_EQ(Ordinales(), QList<int>({1, 2, 50, 50}));
}

// A program killed at any moment of an action that holds the lock: the file
// holds every append whose commit returned and at most the one under way,
// whole, and another program then takes the lock at once.
TEST_F(DbfCerrojosSostenidos, UnaParadaEnCualquierMomentoDejaElArchivoComoSuUltimoCommit) {
  base_.Cerrar();
  for (int parada : {1, 7, 40, 120}) {
    SCOPED_TRACE(parada);
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      ::close(tubo[0]);
      CBaseDatos b;
      b.Abrir(archivo_, QStringLiteral("x"), false, false);
      Vincular(b);
      const CerrojosDbfSostenidos cerrojos;
      for (int i = 1;; ++i) {
        Agregar(b, i);
        if (::write(tubo[1], "c", 1) != 1) ::_exit(3);
      }
    }
    ::close(tubo[1]);
    int confirmados = 0;
    char c;
    while (confirmados < parada && ::read(tubo[0], &c, 1) == 1) ++confirmados;
    ::kill(hijo, SIGKILL);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    while (::read(tubo[0], &c, 1) == 1) ++confirmados;  // commits reported before the kill landed
    ::close(tubo[0]);
    ASSERT_EQ(confirmados >= parada, true);
    EXPECT_FALSE(Bloqueado());
    EXPECT_EQ(CBaseDatos::RevisarArchivoDbf(QFile::decodeName(archivo_dbf_)), QString());
    const QList<int> ordinales = Ordinales();
    ASSERT_GE(ordinales.size(), confirmados);
    ASSERT_LE(ordinales.size(), confirmados + 1);
    for (int i = 0; i < ordinales.size(); ++i) EXPECT_EQ(ordinales[i], i + 1);
    // the file empty again for the next stop
    DBFHandle h = DBFCreate(archivo_dbf_.constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "ORDINAL", FTInteger, 9, 0);
    DBFAddField(h, "QUIEN", FTString, 4, 0);
    DBFClose(h);
  }
}

}  // namespace
}  // namespace kvx::db::pruebas
