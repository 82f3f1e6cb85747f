// A transaction that writes the user database and a linked dBase file
// commits both or neither: a program stopped at any step of its commit
// leaves, after the next opening and link, the file of the round the
// database holds.

#include <shapefil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "BaseTest.h"
#include "platform/db/Funciones.h"

namespace kvx::db::pruebas {
namespace {

class DbfConLaBase : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    QDir(dir_.path()).mkdir("Cad");
    carpeta_ = dir_.filePath("Cad");
    archivoDbf_ = QFile::encodeName(carpeta_ + "/Lados.dbf");
    DBFHandle h = DBFCreate(archivoDbf_.constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "ORDINAL", FTInteger, 9, 0);
    DBFAddField(h, "DESCRIP", FTString, 10, 0);
    DBFClose(h);
    correr({"CREATE TABLE Rondas (g LONG)"});
    Vincular(base_);
    base_.Cerrar();
  }
  void Vincular(CBaseDatos& b) { b.VincularTabla("Lados", "dBase III;DATABASE=" + carpeta_, "Lados"); }
  // Round g: the file emptied and filled with three records of the round,
  // and the round's row in the database, in one transaction.
  static void Ronda(CBaseDatos& b, int g) {
    b.BeginTrans();
    b.Ejecutar("Delete * From Lados");
    for (int i = 1; i <= 3; ++i) b.Ejecutar("Insert Into Lados (Ordinal, Descrip) Values (?, 'lado')", {g * 10 + i});
    b.Ejecutar("Insert Into Rondas (g) Values (?)", {g});
    b.CommitTrans();
  }
  // The rounds of the file's shown records, as plain shapelib reads them.
  QList<int> RondasDelArchivo() {
    QList<int> r;
    DBFHandle h = DBFOpen(archivoDbf_.constData(), "rb");
    EXPECT_NE(h, nullptr);
    if (!h) return r;
    for (int i = 0; i < DBFGetRecordCount(h); ++i)
      if (!DBFIsRecordDeleted(h, i)) r << DBFReadIntegerAttribute(h, i, 0) / 10;
    DBFClose(h);
    return r;
  }
  QString carpeta_;
  QByteArray archivoDbf_;
};

TEST_F(DbfConLaBase, UnaParadaEnCadaPasoDelCommitDejaLosDosArchivosDeAcuerdo) {
  const struct {
    PasoDbf paso;
    const char* nombre;
    int ronda;  // the round both must hold after the stop
  } pasos[] = {
      {PasoDbf::Escritos, "registros escritos", 1},
      {PasoDbf::CopiaGuardada, "copia guardada", 1},
      {PasoDbf::PendienteAnotado, "cambio anotado en la base", 1},
      {PasoDbf::BaseConfirmada, "base confirmada", 2},
      {PasoDbf::CopiaEnSuLugar, "copia en su lugar", 2},
      {PasoDbf::Terminado, "commit terminado", 2},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.nombre);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      CBaseDatos b;
      b.Abrir(archivo_, QStringLiteral("x"), false, false);
      b.Ejecutar("Delete From Rondas");
      Ronda(b, 1);
      const PasoDbf parar = p.paso;
      FijarPasoDbf([parar](PasoDbf paso) {
        if (paso == parar) ::kill(::getpid(), SIGKILL);
      });
      Ronda(b, 2);
      ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado)) << "the stop was not reached";

    base_.Abrir(archivo_, QStringLiteral("x"), false, false);
    Vincular(base_);
    auto rs = base_.AbrirRecordset("Select Max(g) From Rondas", dbOpenSnapshot);
    EXPECT_EQ(rs->Value(0).toInt(), p.ronda);
    rs->Close();
    EXPECT_EQ(RondasDelArchivo(), QList<int>({p.ronda, p.ronda, p.ronda}));
    EXPECT_EQ(base_.AbrirRecordset("Select count(*) From Lados Where Ordinal > ?", dbOpenSnapshot, {p.ronda * 10})
                  ->Value(0)
                  .toInt(),
              3);
    EXPECT_TRUE(QDir(carpeta_).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty())
        << QDir(carpeta_).entryList({".*"}, QDir::Files | QDir::Hidden).join(',').toStdString();
    // and the next round commits as any other
    Ronda(base_, 3);
    EXPECT_EQ(RondasDelArchivo(), QList<int>({3, 3, 3}));
    base_.Cerrar();
  }
}

}  // namespace
}  // namespace kvx::db::pruebas
