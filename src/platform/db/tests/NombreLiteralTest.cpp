// A field read by a name written as text (Value(const char*)): whatever the
// name's address, the field read is the one its text names, and a text that
// names no field raises 3265. Built twice, the second time with every constant
// of the program merged with any other of the same bytes
// (-fmerge-all-constants), where an empty name shares its address with any
// other empty text the layer keeps.

#include <cstring>

#include "BaseTest.h"

namespace kvx::db::pruebas {
namespace {

class NombreLiteral : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    correr({"CREATE TABLE T (Id Long, Nombre text(20), Valor Double, NombreDeMasDeQuince text(20))"});
    for (int i = 1; i <= 4; ++i)
      base_.Ejecutar("Insert Into T (Id, Nombre, Valor, NombreDeMasDeQuince) Values (?, ?, ?, ?)",
                     {i, QStringLiteral("fila %1").arg(i), i * 1.5, QStringLiteral("largo %1").arg(i)});
  }
  // A name as the caller holds it: an array (a literal) or a pointer.
  template <typename Nombre>
  static int Error(const CRecordset& rs, const Nombre& nombre) {
    try {
      (void)rs.Value(nombre);
    } catch (const ErrorJet& e) {
      return e.Number();
    }
    return 0;
  }
  static int ErrorIndice(const CRecordset& rs, const char* nombre) {
    try {
      (void)rs.FieldIndexLiteral(nombre);
    } catch (const ErrorJet& e) {
      return e.Number();
    }
    return 0;
  }
};

// Read on every row of every kind of recordset (stepped, or in memory), after
// the names of the row were read and remembered: an empty name, a name that is
// no field, and those texts at other addresses raise 3265; a field's name at
// another address, and a buffer that held another name, read the field their
// text names.
TEST_F(NombreLiteral, ElTextoDelNombreDecideElCampo) {
  static char guardado[16];  // writable, as a buffer a caller fills
  for (int tipo : {int(dbOpenForwardOnly), int(dbOpenSnapshot), int(dbOpenDynaset)}) {
    SCOPED_TRACE(tipo);
    auto rs = base_.AbrirRecordset("Select Id, Nombre, Valor, NombreDeMasDeQuince From T Order By Id", tipo);
    int fila = 1;
    for (; !rs->EOF_(); rs->MoveNext(), ++fila) {
      SCOPED_TRACE(fila);
      ASSERT_EQ(rs->Value("Id").toInt(), fila);
      ASSERT_EQ(rs->Value("Nombre").toString(), QStringLiteral("fila %1").arg(fila));
      ASSERT_EQ(rs->Value("Valor").toDouble(), fila * 1.5);
      EXPECT_EQ(Error(*rs, ""), 3265);
      EXPECT_EQ(Error(*rs, static_cast<const char*>("")), 3265);
      EXPECT_EQ(ErrorIndice(*rs, ""), 3265);
      EXPECT_EQ(Error(*rs, "NoEsCampo"), 3265);
      EXPECT_EQ(Error(*rs, static_cast<const char*>("NoEsCampo")), 3265);
      char vacio[1] = {};
      EXPECT_EQ(Error(*rs, vacio), 3265);
      // the same texts in a buffer of the caller's, read again and again
      char nombre[16];
      std::strcpy(nombre, "Id");
      EXPECT_EQ(rs->Value(static_cast<const char*>(nombre)).toInt(), fila);
      std::strcpy(nombre, "NoEsCampo");
      EXPECT_EQ(Error(*rs, static_cast<const char*>(nombre)), 3265);
      std::strcpy(nombre, "");
      EXPECT_EQ(Error(*rs, static_cast<const char*>(nombre)), 3265);
      std::strcpy(nombre, "Valor");
      EXPECT_EQ(rs->Value(static_cast<const char*>(nombre)).toDouble(), fila * 1.5);
      // and read as the (writable) array it is, larger than its text
      EXPECT_EQ(rs->Value(nombre).toDouble(), fila * 1.5);
      std::strcpy(nombre, "Id");
      EXPECT_EQ(rs->Value(nombre).toInt(), fila);
      std::strcpy(nombre, "NoEsCampo");
      EXPECT_THROW((void)rs->Value(nombre), ErrorJet);
      // arrays of the size of their text, the one kept beside the slot and others
      const char id[] = "Id", va[] = "Va", idx[] = "Id\0";
      EXPECT_EQ(rs->Value(id).toInt(), fila);
      EXPECT_EQ(Error(*rs, va), 3265);
      EXPECT_EQ(rs->Value(idx).toInt(), fila);
      EXPECT_EQ(rs->Value("NombreDeMasDeQuince").toString(), QStringLiteral("largo %1").arg(fila));
      // a buffer that keeps its address and changes its name between rows
      std::strcpy(guardado, fila % 2 ? "Nombre" : "Id");
      EXPECT_EQ(rs->Value(static_cast<const char*>(guardado)).toString(),
                fila % 2 ? QStringLiteral("fila %1").arg(fila) : QString::number(fila));
      // the names read first still read their own fields
      EXPECT_EQ(rs->Value("Id").toInt(), fila);
      EXPECT_EQ(rs->Value("Valor").toDouble(), fila * 1.5);
    }
    EXPECT_EQ(fila, 5);
  }
}

}  // namespace
}  // namespace kvx::db::pruebas
