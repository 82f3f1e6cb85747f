// An action statement prepared once and run for many rows: every run takes
// its own values as Ejecutar would, a refused run raises the engine's error
// and leaves the statement usable.

#include "BaseTest.h"

namespace kvx::db::pruebas {
namespace {

class Sentencia : public BaseTemporal {};

TEST_F(Sentencia, CadaCorridaLigaSusValoresYUnRechazoNoLaGasta) {
  correr({"CREATE TABLE Claves (cla_Nro Long, cla_Nombre text(5), cla_Fecha DateTime)",
          "CREATE UNIQUE INDEX PrimaryKey ON Claves (cla_Nro) WITH PRIMARY"});
  const auto s = base_.PrepararAccion(QStringLiteral("Insert Into Claves (cla_Nro, cla_Nombre, cla_Fecha) Values (?, ?, ?)"));
  struct Corrida {
    QVariantList valores;
    int error;  // the engine's number, 0: the row goes in
  };
  const Corrida corridas[] = {
      {{1, QStringLiteral("uno"), QDate(2020, 1, 2)}, 0},
      {{2, QStringLiteral("dos")}, 0},  // the date left out is Null, not the run before's
      {{1, QStringLiteral("otro"), QDate(2021, 1, 1)}, 3022},
      {{3, QStringLiteral("largo!"), QVariant()}, 3163},  // wider than the column
      {{3, 7, QDateTime(QDate(2022, 3, 4), QTime(10, 30))}, 0},
  };
  for (const Corrida& c : corridas) {
    int numero = 0;
    try {
      EXPECT_EQ(s->Ejecutar(c.valores), 1);
    } catch (const ErrorJet& e) {
      numero = e.Number();
    }
    EXPECT_EQ(numero, c.error) << c.valores.first().toInt();
  }
  auto rs = base_.AbrirRecordset(QStringLiteral("Select cla_Nro, cla_Nombre, cla_Fecha From Claves Order By cla_Nro"),
                                 dbOpenSnapshot);
  QStringList filas;
  for (; !rs->EOF_(); rs->MoveNext()) {
    const QVariant f = rs->Value(2);
    filas << rs->Value(0).toString() + u'|' + rs->Value(1).toString() + u'|' +
                 (f.isNull() ? QString() : f.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm")));
  }
  rs->Close();
  EXPECT_EQ(filas, (QStringList{"1|uno|2020/01/02 00:00", "2|dos|", "3|7|2022/03/04 10:30"}));
  // a selection is not an action
  EXPECT_THROW(base_.PrepararAccion(QStringLiteral("Select * From Claves")), ErrorJet);
}

}  // namespace
}  // namespace kvx::db::pruebas
