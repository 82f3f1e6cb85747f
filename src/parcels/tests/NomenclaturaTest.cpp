// The nomenclature text, the character filter of the subparcel and the unit
// kind of a subparcel, as tables of cases.

#include <gtest/gtest.h>

#include "Entorno.h"
#include "parcels/Nomenclatura.h"

namespace kvx::parcels {
namespace {

TEST(Nomenclatura, TextoDeLasCatorcePartes) {
  struct Caso {
    PartesNomenclatura partes;
    const char* esperado;
  };
  const Caso casos[] = {
      // letters upper-cased in the text only; empty parts all zeros
      {{"45", "2", "a", "", "", "", "", "", "", "7", "b", "12", "a", ""},
       "045-02-0A-0000-000-0000-000-0000-000-0007-00B-0012-00A-000000"},
      {{"55", "1", "a", "", "", "", "", "", "", "", "", "", "", ""},
       "055-01-0A-0000-000-0000-000-0000-000-0000-000-0000-000-000000"},
      // every part at its width
      {{"118", "12", "AB", "1234", "abc", "9999", "XYZ", "1", "ñ", "20", "q", "3", "bc", "12ab"},
       "118-12-AB-1234-ABC-9999-XYZ-0001-00Ñ-0020-00Q-0003-0BC-0012AB"},
      // a part longer than its width is kept whole, never cut
      {{"1234", "123", "", "12345", "", "", "", "", "", "", "", "", "abcd", "1234567"},
       "1234-123-00-12345-000-0000-000-0000-000-0000-000-0000-ABCD-1234567"},
      // blanks around a short part are trimmed before the zeros; a part as
      // long as its width stays as it is, blanks included
      {{"7", "", "", "", "", "", "", "", "", "", "", "", "", " 1a"},
       "007-00-00-0000-000-0000-000-0000-000-0000-000-0000-000-00001A"},
      {{" 7 ", "", "", "", "", "", "", "", "", "", "", "", "", ""},
       " 7 -00-00-0000-000-0000-000-0000-000-0000-000-0000-000-000000"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TextoNomenclatura(c.partes), QString::fromUtf8(c.esperado));
}

TEST(Nomenclatura, FiltrarCaracteres) {
  struct Caso {
    const char* texto;
    const char* numeros;
    const char* letras;
  };
  const Caso casos[] = {
      {" 12B ", "12", "B"}, {"7a-1", "71", "a"}, {"", "", ""},       {"-", "", ""},
      {"Ñ3ñ", "3", "Ññ"}, {"1 2 c", "12", "c"}, {"é5", "5", ""}, {"AB", "", "AB"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(FiltrarCaracteres(QString::fromUtf8(c.texto), "N"), QString::fromUtf8(c.numeros)) << c.texto;
    EXPECT_EQ(FiltrarCaracteres(QString::fromUtf8(c.texto), "L"), QString::fromUtf8(c.letras)) << c.texto;
  }
}

TEST(Nomenclatura, UnidadDeLaSubparcela) {
  struct Caso {
    const char* sub;
    bool ucReunida;
    std::optional<UnidadSubparcela> unidad;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"12", true, std::nullopt, "La Subparcela debe contener alguna letra por ser UC reunida"},
      {"AB", true, std::nullopt, "La Subparcela debe contener algún número por ser UC reunida"},
      {"-", true, std::nullopt, "La Subparcela debe contener algún número por ser UC reunida"},
      {"", true, std::nullopt, "La Subparcela debe contener alguna letra y número por ser UC reunida"},
      {"A12", true, UnidadSubparcela::UCReunida, ""},
      {"12ñ", true, UnidadSubparcela::UCReunida, ""},
      {"A12", false, std::nullopt, "La Subparcela contiene números y Letras, debe indicar UC reunida"},
      {"12", false, UnidadSubparcela::UF, ""},
      {"AB", false, UnidadSubparcela::UC, ""},
      {"-", false, UnidadSubparcela::UC, ""},
      {"", false, UnidadSubparcela::UC, ""},
  };
  for (const Caso& c : casos) {
    const ClaseSubparcela k = ClasificarSubparcela(QString::fromUtf8(c.sub), c.ucReunida);
    EXPECT_EQ(k.unidad, c.unidad) << c.sub;
    EXPECT_EQ(k.mensaje, QString::fromUtf8(c.mensaje)) << c.sub;
  }
}

}  // namespace
}  // namespace kvx::parcels
