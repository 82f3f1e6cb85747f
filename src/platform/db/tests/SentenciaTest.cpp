// An action statement prepared once and run for many rows: every run takes
// its own values as Ejecutar would, a refused run raises the engine's error
// and leaves the statement usable.

#include <sqlite3.h>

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

// The values set one by one are stored as the same values given as QVariants:
// a whole double as an integer, a number into a text field as its text, a
// mark left unset as Null (never the run before's value).
TEST_F(Sentencia, LosValoresLigadosUnoAUnoGuardanLoMismoQueSusQVariant) {
  correr({"CREATE TABLE V (Via Long, N Long, D Double, T Text(30))"});
  const QString sql = QStringLiteral("Insert Into V (Via, N, D, T) Values (?, ?, ?, ?)");
  const auto variantes = base_.PrepararAccion(sql);
  const auto ligados = base_.PrepararAccion(sql);
  enum Clase { Entero, Real, Texto, Nulo, SinLigar };
  struct Valor {
    Clase clase;
    qint64 e = 0;
    double d = 0;
    const char16_t* t = u"";
  };
  const auto variante = [](const Valor& v) -> QVariant {
    switch (v.clase) {
      case Entero: return qlonglong(v.e);
      case Real: return v.d;
      case Texto: return QString::fromUtf16(v.t);
      default: return {};
    }
  };
  const auto ligar = [&](int marca, const Valor& v) {
    switch (v.clase) {
      case Entero: return ligados->LigarEntero(marca, v.e);
      case Real: return ligados->LigarReal(marca, v.d);
      case Texto: return ligados->LigarTexto(marca, QStringView(v.t));
      case Nulo: return ligados->LigarNulo(marca);
      case SinLigar: return;
    }
  };
  // each row: the values for N, D and T
  const Valor filas[][3] = {
      {{Entero, 7}, {Real, 0, 2.5}, {Entero, 20123456786LL}},
      {{Real, 0, 12.0}, {Real, 0, 3.0}, {Real, 0, 12.0}},
      {{Real, 0, -0.5}, {Entero, 4}, {Real, 0, 1e20}},
      {{Texto, 0, 0, u"15"}, {Texto, 0, 0, u"2,5"}, {Texto, 0, 0, u"Ñandú a"}},
      {{Nulo}, {Nulo}, {Texto, 0, 0, u" b "}},
      {{SinLigar}, {SinLigar}, {SinLigar}},
      {{Entero, -3}, {Real, 0, 1e300}, {Real, 0, 0.1}},
  };
  int fila = 0;
  for (const auto& f : filas) {
    ++fila;
    QVariantList p{fila * 10};
    for (const Valor& v : f) p << variante(v);
    if (f[0].clase == SinLigar) p = {fila * 10};  // marks left out
    variantes->Ejecutar(p);
    ligados->LigarEntero(0, fila * 10 + 1);
    for (int c = 0; c < 3; ++c) ligar(c + 1, f[c]);
    ligados->Ejecutar();
  }
  // what is stored, read with SQLite's own type of each value
  const auto leer = [&](int via) {
    QStringList r;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(base_.Handle(),
                                 "SELECT typeof(N) || ':' || coalesce(N, '-') || ' ' || typeof(D) || ':' || coalesce(D, '-') "
                                 "|| ' ' || typeof(T) || ':' || coalesce(T, '-') FROM V WHERE Via % 10 = ? ORDER BY Via",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_int(st, 1, via);
    while (sqlite3_step(st) == SQLITE_ROW) r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return r;
  };
  const QStringList esperadas = leer(0);
  ASSERT_EQ(esperadas.size(), int(std::size(filas)));
  EXPECT_EQ(leer(1).join(" / ").toStdString(), esperadas.join(" / ").toStdString());
  EXPECT_EQ(esperadas[1].toStdString(), "integer:12 real:3.0 text:12");
  EXPECT_EQ(esperadas[5].toStdString(), "null:- null:- null:-");
}

}  // namespace
}  // namespace kvx::db::pruebas
