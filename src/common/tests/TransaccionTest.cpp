#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "Base.h"
#include "common/Contexto.h"
#include "common/Transaccion.h"
#include "platform/forms/ServicioDialogos.h"

using namespace kvx;
using forms::GuionDialogos;

namespace {

class TransaccionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vgo_Base = prueba::CrearBase(dir_.filePath("KVX.mdb"), {"CREATE TABLE T (Id LONG PRIMARY KEY)"});
  }
  void TearDown() override {
    vgo_Base.reset();
    ReiniciarContexto();
  }
  static void Insertar(int id) { vgo_Base->Ejecutar("INSERT INTO T VALUES (?)", {id}); }
  static long Filas() { return prueba::Contar(*vgo_Base, "Select Count(*) From T"); }

 private:
  QTemporaryDir dir_;
};

// Every way a save body can fail: the row it wrote is gone, the transaction
// level is back where it was, and the user sees one box with the right text
// (none when the body has already said why).
TEST_F(TransaccionTest, UnaFallaDeshaceLoSuyoYSeMuestraUnaVez) {
  struct Caso {
    const char* nombre;
    std::function<void()> fallar;
    QString texto;  // empty: no box
  };
  const std::vector<Caso> casos = {
      {"motor con descripción", [] { throw db::ErrorJet(3022, "Valor duplicado"); }, "Valor duplicado"},
      {"motor sin descripción", [] { throw db::ErrorJet(3022, QString()); }, "3022 - "},
      {"otra excepción", [] { throw std::runtime_error("sin memoria"); }, "sin memoria"},
      {"rechazo con aviso", [] { throw Rechazo("Debe completar el dato."); }, "Debe completar el dato."},
      {"rechazo sin aviso", [] { throw Rechazo(); }, QString()},
      {"transacción propia abierta", [] { vgo_Base->BeginTrans(); Insertar(2); throw db::ErrorJet(1, "x"); }, "x"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
    if (!c.texto.isEmpty()) guion.Responder(forms::vbOK);
    EXPECT_FALSE(EnTransaccion([&] {
      Insertar(1);
      c.fallar();
    }));
    EXPECT_EQ(Filas(), 0);
    EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
    EXPECT_EQ(guion.Textos(), c.texto.isEmpty() ? QStringList() : QStringList{c.texto});
  }
}

// Inside a transaction of the caller the save is a savepoint: its failure
// undoes only its own rows, and its success is still the caller's to undo.
TEST_F(TransaccionTest, DentroDeOtraSoloDeshaceLoSuyo) {
  GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  guion.Responder(forms::vbOK);
  vgo_Base->BeginTrans();
  Insertar(1);
  EXPECT_FALSE(EnTransaccion([] {
    Insertar(2);
    Insertar(1);  // the engine refuses the duplicate key
  }));
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 1);
  EXPECT_EQ(Filas(), 1);
  EXPECT_TRUE(EnTransaccion([] {
    Insertar(3);
    vgo_Base->BeginTrans();  // left open by the body: committed with the save
    Insertar(4);
  }));
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 1);
  EXPECT_EQ(Filas(), 3);
  vgo_Base->Rollback();
  EXPECT_EQ(Filas(), 0);
  EXPECT_EQ(guion.Mostrados().size(), 1u);
}

// The guard and its all-or-nothing form: leaving the scope without confirming
// undoes the rows, a failure goes on to the caller, a confirmed change stays.
TEST_F(TransaccionTest, LaGuardiaDeshaceAlSalirSinConfirmar) {
  {
    Transaccion t(*vgo_Base);
    Insertar(1);
  }
  EXPECT_EQ(Filas(), 0);
  EXPECT_THROW(TodoONada(*vgo_Base,
                         [] {
                           Insertar(1);
                           Insertar(1);
                         }),
               db::ErrorJet);
  EXPECT_EQ(Filas(), 0);
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
  {
    Transaccion t(*vgo_Base);
    Insertar(1);
    t.Deshacer();
    EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
    Insertar(2);  // outside any transaction now
  }
  TodoONada(*vgo_Base, [] { Insertar(3); });
  EXPECT_EQ(Filas(), 2);
}

}  // namespace
