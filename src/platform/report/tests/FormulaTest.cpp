/*
 * Runs tables of selection formulas and of "name = value" lines through the report's formula
 * parser and compares what comes back, or the error code thrown, with what each row expects. A
 * selection is parsed, then bound to the column types, then evaluated on one fixed row of values.
 * A quoting round trip and the texts of the error codes are checked as well.
 */
#include <QHash>

#include <gtest/gtest.h>

#include "platform/db/CBaseDatos.h"
#include "platform/report/Errores.h"
#include "platform/report/Formula.h"

using namespace kvx::report;

namespace {

// Keys are lower case and QHash tells cases apart, so {T.Cuit} finds its value only if the
// callbacks are handed "t.cuit".
const QHash<QString, QVariant> kFila = {
    {"t.cuit", 20123456789.0}, {"t.id_tramite", 3},       {"t.nombre", "O'Brien"},
    {"t.nulo", QVariant()},     {"u.det_nro", 7.0},        {"t.activo", true},
};
// Holds the same keys as kFila. A Null column still needs its type here: kFila.value() gives an
// empty QVariant both for Null and for an absent key, so only this table tells the two apart.
const QHash<QString, int> kTipos = {
    {"t.cuit", kvx::db::dbDouble}, {"t.id_tramite", kvx::db::dbLong}, {"t.nombre", kvx::db::dbText},
    {"t.nulo", kvx::db::dbLong},   {"u.det_nro", kvx::db::dbDouble},  {"t.activo", kvx::db::dbBoolean},
};

struct Caso {
  const char* formula;
  int codigo;     // 0 parsed and bound
  bool pasa;      // when parsed: does kFila pass
};

// With id_tramite 3, "Not (3 = 4 Or 3 = 5)" is Not false, so the row passes. A blank formula
// passes too, and a true Boolean equals -1.
const Caso kCasos[] = {
    {"", 0, true},
    {"   ", 0, true},
    {"{T.Cuit}= 20123456789 And {T.Id_Tramite}= 3", 0, true},
    {"{t.cuit}=20123456789 and {u.det_Nro}=8", 0, false},
    {"{t.cuit}=1 or {u.det_Nro}=7", 0, true},
    {"{T.Id_Tramite} <> 3", 0, false},
    {"{T.Id_Tramite} >= 3 And {T.Id_Tramite} <= 3 And {T.Id_Tramite} > 2 And {T.Id_Tramite} < 4", 0, true},
    {"Not ({T.Id_Tramite} = 4 Or {T.Id_Tramite} = 5)", 0, true},
    {"{T.Nombre} = 'O''Brien'", 0, true},
    {"{T.Nombre} = \"O'Brien\"", 0, true},
    {"{T.Nombre} = 'o''brien'", 0, false},           // texts compare exactly
    {"{T.Nombre} = 'O' Or 1=1", kErrorEnFormula, false},  // a comparison without a field
    {"{T.Nulo} = 0 Or {T.Nulo} <> 0", 0, false},      // a Null value fails both
    {"{T.Activo} = -1", 0, true},
    {"{T.Cuit} = ", kErrorEnFormula, false},
    {"{T.Cuit} 5", kErrorEnFormula, false},
    {"{T.Cuit = 5", kErrorEnFormula, false},
    {"{T.Nombre} = 'abierto", kErrorEnFormula, false},
    {"({T.Cuit} = 5", kErrorEnFormula, false},
    {"{T.Cuit} = 5 And", kErrorEnFormula, false},
    {"{T.Cuit} = 5; Delete From T", kErrorEnFormula, false},
    {"{T.Cuit} = 5 Xor {T.Cuit} = 6", kErrorEnFormula, false},
    {"{Cuit} = 5", kErrorEnFormula, false},
    {"{T.Falta} = 5", kErrorEnFormula, false},       // no such column in the report
    {"{T.Nombre} = 5", kErrorEnFormula, false},      // a text compared with a number
    {"{T.Cuit} = '5'", kErrorEnFormula, false},
};

}  // namespace

TEST(Seleccion, CasosDeFormulas) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.formula);
    int codigo = 0;
    bool pasa = false;
    // One try covers all three steps, so a refusal while parsing and one while binding count
    // alike.
    try {
      const Condicion cond = Condicion::Analizar(QString::fromUtf8(c.formula));
      // The -1 marks a column the report lacks, which is how {T.Falta} comes to be refused.
      cond.Enlazar([](const QString& campo) { return kTipos.value(campo, -1); });
      pasa = cond.Evaluar([](const QString& campo) { return kFila.value(campo); });
    } catch (const ErrorReporte& e) {
      codigo = e.codigo;
    }
    EXPECT_EQ(codigo, c.codigo);
    if (c.codigo == 0) { EXPECT_EQ(pasa, c.pasa); }
  }
}

TEST(LineasFormula, NombreIgualValor) {
  struct L {
    const char* linea;
    int codigo;
    bool vacia;
    const char* nombre;
    const char* valor;
  };
  // A name with nothing after "=" is a line with an empty value, not an empty line. Unquoted
  // 123,45 stays text, comma included.
  const L casos[] = {
      {"", 0, true, "", ""},
      {"   ", 0, true, "", ""},
      {"pagina = 1", 0, false, "pagina", "1"},
      {"partido='La Plata'", 0, false, "partido", "La Plata"},
      {"nomprof='D''Angelo, José'", 0, false, "nomprof", "D'Angelo, José"},
      {"DatSupTotal=", 0, false, "DatSupTotal", ""},
      {"DatSupTotal=123,45", 0, false, "DatSupTotal", "123,45"},
      {"cuitprof = \"20-1\"", 0, false, "cuitprof", "20-1"},
      {"nomprof='D'Angelo'", kErrorEnFormula, false, "", ""},   // an undoubled quote
      {"nomprof='abierto", kErrorEnFormula, false, "", ""},
      {"nomprof=D'Angelo", kErrorEnFormula, false, "", ""},
      {"sin igual", kErrorEnFormula, false, "", ""},
      {"dos palabras = 1", kErrorEnFormula, false, "", ""},
      {"= 1", kErrorEnFormula, false, "", ""},
  };
  for (const L& c : casos) {
    SCOPED_TRACE(c.linea);
    try {
      const LineaFormula f = AnalizarLineaFormula(QString::fromUtf8(c.linea));
      // Reached only when nothing was thrown, so a line that should have been refused fails here.
      EXPECT_EQ(c.codigo, 0);
      EXPECT_EQ(f.vacia, c.vacia);
      EXPECT_EQ(f.nombre, QString::fromUtf8(c.nombre));
      EXPECT_EQ(f.valor, QString::fromUtf8(c.valor));
    } catch (const ErrorReporte& e) {
      EXPECT_EQ(e.codigo, c.codigo);
    }
  }
}

TEST(LineasFormula, UnTextoConComillasVuelveIntacto) {
  // The text "''" needs each of its quotes doubled to survive. The null QString passes if an empty
  // value returns, as Qt compares the two equal.
  for (const QString& t : {QString("O'Brien"), QString("''"), QString("Calle 'A' Nro. 5"), QString("a\"b"), QString()}) {
    const LineaFormula f = AnalizarLineaFormula("domiprof = " + TextoFormula(t));
    EXPECT_EQ(f.nombre, "domiprof");
    EXPECT_EQ(f.valor, t);
  }
}

TEST(Errores, TextosPorCodigo) {
  EXPECT_EQ(TextoError(20501), "Error interno.");
  EXPECT_EQ(TextoError(20999), "Error interno.");
  EXPECT_EQ(TextoError(20504), "Ha especificado un informe que no existe.");
  EXPECT_EQ(TextoError(20531), "La contraseña especificada es incorrecta.");
  // Codes without a text give an empty string, both between known codes and just outside them, as
  // 20499 and 21000.
  for (int sin : {0, 20516, 20518, 20519, 20523, 20528, 20539, 20998, 20499, 21000}) EXPECT_TRUE(TextoError(sin).isEmpty()) << sin;
}
