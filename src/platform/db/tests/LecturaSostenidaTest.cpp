// One read transaction held across many reads: the connection's own
// transactions, writes and reads go on as without it, and the file is held
// for reading until the guard goes.

#include <sqlite3.h>

#include <QFile>

#include "BaseTest.h"
#include "platform/db/LecturaSostenida.h"

namespace kvx::db::pruebas {
namespace {

class LecturaSostenidaTest : public BaseTemporal {
 protected:
  int Filas() { return base_.AbrirRecordset("Select count(*) From T", dbOpenSnapshot)->Value(0).toInt(); }
  // What another program writing the same file gets.
  int EscribeOtro() {
    sqlite3* otra = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(archivo_).constData(), &otra), SQLITE_OK);
    const int rc = sqlite3_exec(otra, "INSERT INTO T (N) VALUES (100)", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    return rc;
  }
};

TEST_F(LecturaSostenidaTest, LasTransaccionesDeLaConexionSiguenComoSinElla) {
  correr({"Create Table T (N Long)", "Insert Into T (N) Values (1)"});
  {
    const LecturaSostenida lectura(base_);
    ASSERT_TRUE(lectura.Sostenida());
    base_.BeginTrans();
    base_.Ejecutar("Insert Into T (N) Values (2)");
    base_.CommitTrans();
    EXPECT_EQ(Filas(), 2);
    base_.BeginTrans();
    base_.Ejecutar("Insert Into T (N) Values (3)");
    EXPECT_EQ(Filas(), 3);
    base_.Rollback();
    EXPECT_EQ(Filas(), 2);
    base_.Ejecutar("Insert Into T (N) Values (4)");
    EXPECT_EQ(Filas(), 3);
    // the file stays held for reading: another program cannot commit a write
    EXPECT_EQ(EscribeOtro(), SQLITE_BUSY);
  }
  EXPECT_EQ(EscribeOtro(), SQLITE_OK);
  EXPECT_EQ(Filas(), 4);
}

}  // namespace
}  // namespace kvx::db::pruebas
