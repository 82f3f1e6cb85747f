/*
 * Runs tables of inputs through the number, date, SQL and character functions and compares what
 * comes back with the exact expected text, value or position. Each test keeps its rows in a local
 * array and sends them through one loop, which in nearly every test streams the input so that a
 * failing row can be told from its neighbours. The checks are EXPECT ones, so one wrong row does
 * not hide the rest. The tests share no data; the one thing they can disturb for each other is the
 * process-wide default QLocale, which one test changes and puts back. Narrow texts in the tables
 * are read as Latin-1, so those rows hold plain ASCII, and accented text comes from
 * QStringLiteral, UTF-8 or UTF-16 literals.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/format/Formato.h"
#include "platform/prueba/ImprimirQt.h"

using namespace kvx::format;

namespace {

struct CasoMascara {
  double valor;
  const char* mascara;
  const char* esperado;
};

TEST(Formato, MascarasDelOriginal) {
  // Zero and fractions show what '0' and '#' do: 0.5 gives ",50" under "######.#0", which forces
  // no whole digit, and 0 under "#" gives no text at all. A '#' followed by a '0' is shown too, so
  // 1.25 under "########0.###0" fills all four decimals. 2.5 is exact in binary, so its "3" under
  // "0" shows a half going away from zero and not to the even digit. In 20123456789 the last 9
  // takes the last placeholder, 12345678 the eight before it and 20 the first two.
  const CasoMascara casos[] = {
      {1234.5, "#####0.00", "1234,50"},
      {0, "#####0.00", "0,00"},
      {0.5, "######.#0", ",50"},
      {12.345, "######.#0", "12,35"},
      {3, "######.#0", "3,00"},
      {0.05, "######.#0", ",05"},
      {1234567.891, "###,###,##0.#0", "1.234.567,89"},
      {0, "###,###,##0.#0", "0,00"},
      {20123456789.0, "##-########-#", "20-12345678-9"},
      {12.5, "000000000.00", "000000012,50"},
      {2.04, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0.00", "-2,50"},
      {0, "#", ""},
      {1234, "####", "1234"},
      {1.25, "########0.###0", "1,2500"},
      {1.23456, "########0.###0", "1,2346"},
      {-1234.5, "###,##0.#0", "-1.234,50"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AplicarMascara(c.valor, QString::fromLatin1(c.mascara)), QString::fromLatin1(c.esperado))
        << c.valor << " " << c.mascara;
  // A stored text of a number takes the mask too; Null shows nothing.
  EXPECT_EQ(AplicarMascara(QVariant(QStringLiteral("0.5")), QStringLiteral("######.#0")), QStringLiteral(",50"));
  // A null QString compares equal to an empty one, so this checks that nothing is shown, not which
  // of the two is returned.
  EXPECT_EQ(AplicarMascara(QVariant(), QStringLiteral("#####0.00")), QString());
  EXPECT_EQ(AplicarMascara(QVariant(QStringLiteral("Baldío")), QStringLiteral("#####0.00")), QStringLiteral("Baldío"));
}

TEST(Formato, NumerosEnPantallaYEnSqlSinImportarElLocale) {
  // The machine's locale must not matter.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // `decimales` and `miles` reach only the screen text; the SQL text keeps the whole value. With
  // one decimal -1500.75 reads "-1.500,8" on screen and stays "-1500.75" in SQL. -0.001 with two
  // decimals rounds to zero and must lose its sign on screen, but not in SQL.
  struct {
    double valor;
    int decimales;
    bool miles;
    const char* pantalla;
    const char* sql;
  } casos[] = {
      {1234567.5, 2, true, "1.234.567,50", "1234567.5"},
      {1234567.5, -1, false, "1234567,5", "1234567.5"},
      {0.25, -1, false, "0,25", "0.25"},
      {-0.001, 2, false, "0,00", "-0.001"},
      {20123456789.0, 0, false, "20123456789", "20123456789"},
      {100, 2, true, "100,00", "100"},
      {-1500.75, 1, true, "-1.500,8", "-1500.75"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(NumeroPantalla(c.valor, c.decimales, c.miles), QString::fromLatin1(c.pantalla)) << c.valor;
    EXPECT_EQ(NumeroSql(c.valor), QString::fromLatin1(c.sql)) << c.valor;
  }
  // Later tests in the same process would otherwise inherit the US locale. A failed EXPECT does
  // not leave the function, so this line is still reached; an ASSERT above it could skip it.
  QLocale::setDefault(QLocale::system());
}

TEST(Formato, CantidadConSuNombreEnSingularOPlural) {
  struct {
    qint64 n;
    const char* texto;
  } casos[] = {{0, "0 bytes"}, {1, "1 byte"}, {2, "2 bytes"}, {1234, "1.234 bytes"}};
  for (const auto& c : casos) EXPECT_EQ(Cantidad(c.n, "byte", "bytes"), QString::fromLatin1(c.texto)) << c.n;
  EXPECT_EQ(Cantidad(1, QString::fromUtf8("carácter"), "caracteres"), QString::fromUtf8("1 carácter"));
}

TEST(Formato, LecturaDeNumerosTipeados) {
  // Where `valido` is false, `valor` is only a filler and is not compared. "1.23,4" is refused
  // because a point before a comma has to close a group of three, and "12,3.4" because its point
  // comes after the comma.
  struct {
    const char* texto;
    bool valido;
    double valor;
  } casos[] = {
      {"1.234,56", true, 1234.56}, {"12,5", true, 12.5},   {",50", true, 0.5},     {"-3", true, -3},
      {" 7 ", true, 7},            {"1.234", true, 1234},  {"0.5", true, 0.5},     {"12.50", true, 12.5},
      {"1.234.567", true, 1234567}, {"", false, 0},        {"abc", false, 0},      {"1,2,3", false, 0},
      {"12,3.4", false, 0},        {"1.23,4", false, 0},   {"-", false, 0},        {"20123456789", true, 20123456789.0},
  };
  for (const auto& c : casos) {
    auto v = LeerNumero(QString::fromLatin1(c.texto));
    EXPECT_EQ(v.has_value(), c.valido) << c.texto;
    // The check above goes on after a failure, so `v` is tested again before it is dereferenced.
    if (c.valido && v) { EXPECT_DOUBLE_EQ(*v, c.valor) << c.texto; }
  }
  EXPECT_EQ(PantallaASql(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));
  EXPECT_EQ(PantallaASql(QStringLiteral("x")), QString());
}

// A number box's text: the comma is its only decimal mark, and a point is a
// thousands point only where one stands as such; any other point makes the
// text no number, never a number with the point dropped (600.57 is not 60057).
TEST(Formato, LecturaDeUnaCajaDeNumero) {
  // The same text can change its answer with `miles`: "1.234,5" is 1234.5 in a grouping box and no
  // number in a plain one. This is stricter than LeerNumero, which takes "12.50" as 12.5.
  struct {
    const char* texto;
    bool miles;
    std::optional<double> valor;
  } casos[] = {
      {"1.234,5", true, 1234.5},     {"12.345.678", true, 12345678}, {"-1.234", true, -1234}, {"600", true, 600},
      {"600.57", true, std::nullopt}, {"1.23", true, std::nullopt},   {"1.2345", true, std::nullopt},
      {"0.500", true, std::nullopt},  {".5", true, std::nullopt},     {"1,5.2", true, std::nullopt},
      {"1.234.56", true, std::nullopt}, {"1.234,5", false, std::nullopt}, {"12.5", false, std::nullopt},
      {"12,5", false, 12.5},
  };
  for (const auto& c : casos) {
    const auto v = LeerNumeroCaja(QString::fromLatin1(c.texto), c.miles);
    EXPECT_EQ(v.has_value(), c.valor.has_value()) << c.texto << (c.miles ? " grouped" : "");
    if (v && c.valor) { EXPECT_DOUBLE_EQ(*v, *c.valor) << c.texto; }
  }
  EXPECT_TRUE(MilesEnSuLugar(QStringLiteral("600.5"), false));  // still being typed
  EXPECT_FALSE(MilesEnSuLugar(QStringLiteral("600.5"), true));
}

TEST(Formato, FechasEnCadaDestino) {
  // Day 7 and month 3 are both valid as either, so a swapped order would still look like a date;
  // only the exact text tells 07/03 on screen from 03/07 in SQL.
  const QDate d(2026, 3, 7);
  EXPECT_EQ(FechaPantalla(d), QStringLiteral("07/03/2026"));
  EXPECT_EQ(FechaPantalla(d, u'-'), QStringLiteral("07-03-2026"));
  EXPECT_EQ(FechaScript(d), QStringLiteral("2026/03/07"));
  EXPECT_EQ(FechaXml(d), QStringLiteral("20260307"));
  EXPECT_EQ(FechaSql(d), QStringLiteral("#03/07/2026#"));
  EXPECT_EQ(FechaPantalla(QDate()), QString());
  // Every year writes as Qt's "dd/MM/yyyy" does, four-digit years or not.
  for (const QDate& f : {QDate(1000, 1, 1), QDate(9999, 12, 31), QDate(1900, 10, 9), QDate(999, 5, 4), QDate(10000, 1, 2),
                         QDate(-44, 3, 15)})
    EXPECT_EQ(FechaPantalla(f), f.toString(QStringLiteral("dd/MM/yyyy"))) << f.year();
  // An expected QDate() means the text is refused, as null dates compare equal. "31/02/2026" has
  // the right shape but names no real day, "2026/03/07" puts the year first, and "07-03-2026"
  // lacks the default separator.
  struct {
    const char* texto;
    QDate fecha;
  } lecturas[] = {
      {"07/03/2026", QDate(2026, 3, 7)}, {"7/3/2026", QDate(2026, 3, 7)}, {"31/12/99", QDate(1999, 12, 31)},
      {"01/01/05", QDate(2005, 1, 1)},   {"31/02/2026", QDate()},         {"2026/03/07", QDate()},
      {"07-03-2026", QDate()},           {"", QDate()},                   {"aa/bb/cccc", QDate()},
  };
  for (const auto& l : lecturas) EXPECT_EQ(LeerFecha(QString::fromLatin1(l.texto)), l.fecha) << l.texto;
  EXPECT_EQ(TextoPantalla(QVariant(QDate(2026, 3, 7))), QStringLiteral("07/03/2026"));
  EXPECT_EQ(TextoPantalla(QVariant(12.5)), QStringLiteral("12,5"));
  EXPECT_EQ(TextoPantalla(QVariant()), QString());
}

TEST(Formato, FormatoDelOriginalConMascarasDeFechaYNumero) {
  // Month, minute and second all differ, so each mask shows which part it took. "mm" depends on
  // its neighbours: it is the month, 03, in "dd/mm/yyyy", but the minutes, 05, after "hh:".
  const QVariant momento(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 30)));
  struct {
    QVariant valor;
    const char* mascara;
    const char* esperado;
  } casos[] = {
      {momento, "dd/mm/yyyy", "07/03/2026"}, {momento, "yyyy/mm/dd", "2026/03/07"}, {momento, "yyyymmdd", "20260307"},
      {momento, "dd/mm/yy", "07/03/26"},     {momento, "hh:nn:ss", "09:05:30"},     {momento, "hh:mm", "09:05"},
      {momento, "Short Date", "07/03/2026"}, {QVariant(QStringLiteral("2026-03-07")), "dd/mm/yyyy", "07/03/2026"},
      {QVariant(1234.567), "Fixed", "1234,57"}, {QVariant(1234.567), "Standard", "1.234,57"},
      {QVariant(0.5), "######.#0", ",50"},   {QVariant(12.5), "", "12,5"},          {QVariant(), "dd/mm/yyyy", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Formato(c.valor, QString::fromLatin1(c.mascara)), QString::fromLatin1(c.esperado)) << c.mascara;
}

TEST(Formato, TextoYValoresParaSql) {
  EXPECT_EQ(TextoSql(QStringLiteral("D'Angelo")), QStringLiteral("'D''Angelo'"));
  // A boolean has to be told apart from a number before it is written, or true would come out as
  // 1.
  EXPECT_EQ(ValorSql(QVariant(true)), QStringLiteral("-1"));
  EXPECT_EQ(ValorSql(QVariant(2.5)), QStringLiteral("2.5"));
  EXPECT_EQ(ValorSql(QVariant()), QStringLiteral("Null"));
  EXPECT_EQ(ValorSql(QVariant(QStringLiteral("x"))), QStringLiteral("'x'"));
}

}  // namespace

namespace {

// Amounts compared by their text of 15 significant digits.
TEST(Formato, MismoImporteConQuinceDigitos) {
  // The tolerance follows the digits, not a fixed distance. 123456789012345.6 rounds at its
  // fifteenth digit to 123456789012346 and agrees with it, while 1e-7 and 0 differ although they
  // are very close, because 1e-7 keeps its one significant digit.
  struct {
    double a, b;
    bool iguales;
  } casos[] = {
      {10.1 + 20.2, 30.3, true},     // 30.299999999999997 reads 30.3
      {30.30001, 30.3, false},
      {0, 0.0, true},
      {-0.0, 0, true},
      {120.5, 120, false},
      {120.00000000000001, 120, true},  // beyond the fifteenth digit
      {123456789012345.6, 123456789012346, true},
      {1234.5, 1234.5, true},
      {1e-7, 0, false},
  };
  for (const auto& c : casos) EXPECT_EQ(MismoImporte(c.a, c.b), c.iguales) << c.a << " vs " << c.b;
}

}  // namespace

namespace {

TEST(Formato, CaracteresQueElPaqueteLleva) {
  // `primero` counts UTF-16 units from zero, -1 meaning that all of the text can be carried. In "5
  // µm" the sign stands at 2, and it is refused only with `mayusculas`, since its capital is a
  // Greek letter outside Latin-1.
  struct Caso {
    const char16_t* texto;
    bool mayusculas;
    qsizetype primero;
  };
  const Caso casos[] = {
      {u"Calle 7 ñandú", false, -1},
      {u"a\tb\r\nc", false, -1},
      {u"ab\u0001c", false, 2},
      {u"\u000B", false, 0},
      {u"x\u001F", false, 1},
      {u"\u007F", false, 0},
      {u"\u0085", false, 0},
      {u"casa 中文", false, 5},
      {u"\U0001F3E0", false, 0},
      {u"5 µm", false, -1},
      {u"5 µm", true, 2},
      {u"ÿ", true, 0},
      {u"ñÁé", true, -1},
  };
  for (const Caso& c : casos) {
    // Without a length, fromUtf16 reads up to the terminating zero, so a row cannot hold U+0000
    // inside its text.
    const QString t = QString::fromUtf16(c.texto);
    EXPECT_EQ(PrimerCaracterNoTransportable(t, c.mayusculas), c.primero) << t.toStdString();
  }
  EXPECT_EQ(NombreCaracter(QStringLiteral("a\u0001"), 1), QStringLiteral("U+0001"));
  // The position is that of the first half of a surrogate pair, yet the name gives the whole code
  // point, 1F3E0, and not the half's own D83C.
  EXPECT_EQ(NombreCaracter(QString::fromUtf16(u"\U0001F3E0"), 0), QString::fromUtf16(u"\"\U0001F3E0\" (U+1F3E0)"));
  EXPECT_EQ(NombreCaracter(QString::fromUtf16(u"中"), 0), QString::fromUtf16(u"\"中\" (U+4E2D)"));
}

}  // namespace

