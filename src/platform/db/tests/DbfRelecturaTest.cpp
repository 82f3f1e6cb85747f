// A linked dBase file that another program writes while the connection keeps
// it linked: every read sees what that program left in the file.

#include <shapefil.h>

#include <QFile>

#include "BaseTest.h"

namespace kvx::db::pruebas {
namespace {

class DbfRelectura : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    QDir(dir_.path()).mkdir("Cad");
    archivoDbf_ = QFile::encodeName(dir_.filePath("Cad/control.dbf"));
    DBFHandle h = DBFCreate(archivoDbf_.constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "archivo", FTString, 100, 0);
    DBFAddField(h, "marcaok", FTString, 1, 0);
    DBFAddField(h, "estado", FTString, 10, 0);
    DBFClose(h);
    base_.VincularTabla("control", "dBase III;DATABASE=" + dir_.filePath("Cad"), "control");
  }
  QString estado(const QString& archivo) {
    auto rs = base_.AbrirRecordset("Select marcaok, estado From Control Where archivo=?", dbOpenSnapshot, {archivo});
    QString r = rs->EOF_() ? QString("(ninguna)") : rs->Value(0).toString() + "|" + rs->Value(1).toString();
    rs->Close();
    return r;
  }
  // What the other program does: its own handle, written and closed.
  void otroPrograma(const std::function<void(DBFHandle)>& f) {
    DBFHandle h = DBFOpen(archivoDbf_.constData(), "rb+");
    ASSERT_NE(h, nullptr);
    f(h);
    DBFClose(h);
  }
  QByteArray archivoDbf_;
};

TEST_F(DbfRelectura, LeeLoQueOtroProgramaEscribio) {
  base_.Ejecutar("Insert Into Control (archivo, marcaok, estado) Values (?, '_', '_')", {"plano.dwg"});
  EXPECT_EQ(estado("plano.dwg"), "_|_");
  otroPrograma([](DBFHandle h) {
    DBFWriteStringAttribute(h, 0, 1, "X");
    DBFWriteStringAttribute(h, 0, 2, "CERRADO");
  });
  EXPECT_EQ(estado("plano.dwg"), "X|CERRADO");

  // a record the other program appended is kept by an append of this
  // connection that follows at once, and seen by the next read
  otroPrograma([](DBFHandle h) {
    DBFWriteStringAttribute(h, 1, 0, "otro.dwg");
    DBFWriteStringAttribute(h, 1, 1, "x");
    DBFWriteStringAttribute(h, 1, 2, "cerrado");
  });
  base_.Ejecutar("Insert Into Control (archivo, marcaok, estado) Values (?, '_', '_')", {"tercero.dwg"});
  EXPECT_EQ(estado("otro.dwg"), "x|cerrado");
  base_.Ejecutar("Delete * From Control Where archivo=?", {"plano.dwg"});
  base_.Cerrar();
  DBFHandle h = DBFOpen(archivoDbf_.constData(), "rb");
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(DBFGetRecordCount(h), 3);
  EXPECT_TRUE(DBFIsRecordDeleted(h, 0));
  EXPECT_STREQ(DBFReadStringAttribute(h, 1, 0), "otro.dwg");
  EXPECT_STREQ(DBFReadStringAttribute(h, 2, 0), "tercero.dwg");
  DBFClose(h);
}

}  // namespace
}  // namespace kvx::db::pruebas
