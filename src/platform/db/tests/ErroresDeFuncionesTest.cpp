// The engine's errors that the layer's own SQL functions raise are known by
// their number, carried with the failure, never by their words: each one
// reaches the caller with its number and its catalog text, a function's text
// reworded keeps its number, and another error whose text quotes those words
// keeps its own.

#include <sqlite3.h>

#include "BaseTest.h"
#include "platform/db/Funciones.h"
#include "platform/db/Textos.h"

namespace kvx::db::pruebas {
namespace {

class ErroresDeFunciones : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    correr({"CREATE TABLE T (Id Long, Nombre text(20), Valor Double)", "INSERT INTO T VALUES (1, 'uno', 2.5)"});
  }
  // The number and the text a statement fails with; 0 when it runs.
  std::pair<int, QString> Falla(const QString& sql) {
    try {
      if (sql.startsWith("Select", Qt::CaseInsensitive)) {
        auto rs = base_.AbrirRecordset(sql, dbOpenForwardOnly);
        for (; !rs->EOF_(); rs->MoveNext()) (void)rs->Value(0);
      } else {
        base_.Ejecutar(sql);
      }
    } catch (const ErrorJet& e) {
      return {e.Number(), e.Description()};
    }
    return {0, {}};
  }
};

TEST_F(ErroresDeFunciones, CadaErrorDeUnaFuncionLlegaConSuNumero) {
  struct Caso {
    const char* sql;
    int numero;
    const char* texto;
  };
  const Caso casos[] = {
      {"Select Valor / 0 From T", 11, textos::DivisionPorCero},
      {"Select Id \\ 0 From T", 11, textos::DivisionPorCero},
      {"Select Id Mod 0 From T", 11, textos::DivisionPorCero},
      {"Update T Set Valor = Valor / 0", 11, textos::DivisionPorCero},
      {"Select CLng(Nombre) From T", 3421, textos::ErrorDeConversion},
      {"Select CDate(Nombre) From T", 3421, textos::ErrorDeConversion},
      {"Update T Set Valor = CDbl(Nombre)", 3421, textos::ErrorDeConversion},
      {"Select CLng(Null) From T", 94, textos::UsoNoValidoDeNull},
      {"Select CStr(Null) From T", 94, textos::UsoNoValidoDeNull},
      {"Select Val(Null) From T", 94, textos::UsoNoValidoDeNull},
      {"Select CInt(Id * 40000) From T", 6, textos::Desbordamiento},
      {"Select Mid(Nombre, 0) From T", 5, textos::LlamadaNoValida},
      {"Select Asc('') From T", 5, textos::LlamadaNoValida},
  };
  for (const Caso& c : casos) {
    const auto [numero, texto] = Falla(QString::fromUtf8(c.sql));
    EXPECT_EQ(numero, c.numero) << c.sql << ": " << texto.toStdString();
    EXPECT_EQ(texto, QString::fromUtf8(c.texto)) << c.sql;
  }
  // the row was left as it was by the refused updates
  EXPECT_EQ(base_.AbrirRecordset("Select Valor From T", dbOpenSnapshot)->Value("Valor").toDouble(), 2.5);
}

// The number goes with the failure whatever its words: a function of the
// layer's failing with other words keeps its number, and a rule of the
// database whose refusal quotes the words of those errors is a refusal of a
// rule, not one of them.
TEST_F(ErroresDeFunciones, ElNumeroNoDependeDeLasPalabras) {
  sqlite3* db = base_.Handle();
  const auto falla = [](sqlite3_context* c, int, sqlite3_value** a) {
    FallarConNumero(c, sqlite3_value_int(a[0]), "Otras palabras para el mismo error.");
  };
  ASSERT_EQ(sqlite3_create_function_v2(db, "prueba_falla", 1, SQLITE_UTF8, nullptr, falla, nullptr, nullptr, nullptr),
            SQLITE_OK);
  for (int numero : {11, 3421, 94, 5, 6}) {
    const auto [n, texto] = Falla(QStringLiteral("Select prueba_falla(%1) From T").arg(numero));
    EXPECT_EQ(n, numero);
    EXPECT_EQ(texto, "Otras palabras para el mismo error.");
  }
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER t_division BEFORE UPDATE OF Valor ON T WHEN NEW.Valor < 0 BEGIN "
                         "SELECT RAISE(ABORT, 'División por cero en el total. Error en la conversión de tipo de datos.'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto [n, texto] = Falla("Update T Set Valor = -1");
  EXPECT_EQ(n, 3317) << texto.toStdString();
  EXPECT_TRUE(texto.contains("División por cero en el total.")) << texto.toStdString();
}

// The dBase module's refusals carry their number with the very text they
// raise: a rule of the user's whose words begin as a held or changed file's
// stays a rule's, and a text raised with 3197 in any words keeps 3197.
TEST_F(ErroresDeFunciones, LosRechazosDeUnArchivoLlevanSuNumeroConSuTexto) {
  sqlite3* db = base_.Handle();
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER t_ajeno BEFORE UPDATE OF Valor ON T WHEN NEW.Valor = -2 BEGIN "
                         "SELECT RAISE(ABORT, 'Otro programa cambió el archivo Lados.dbf mientras se guardaba.'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto ajeno = Falla("Update T Set Valor = -2");
  EXPECT_EQ(ajeno.first, 3317) << ajeno.second.toStdString();
  const QString propio = TextoConNumero(3197, QStringLiteral("Un archivo cambiado, dicho con otras palabras."));
  ASSERT_EQ(sqlite3_exec(db,
                         ("CREATE TRIGGER t_propio BEFORE UPDATE OF Valor ON T WHEN NEW.Valor = -3 BEGIN "
                          "SELECT RAISE(ABORT, '" + propio.toStdString() + "'); END").c_str(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto dicho = Falla("Update T Set Valor = -3");
  EXPECT_EQ(dicho.first, 3197) << dicho.second.toStdString();
  EXPECT_EQ(NumeroDelTexto(QStringLiteral("Un archivo que nadie numeró.")), 0);
}

}  // namespace
}  // namespace kvx::db::pruebas
