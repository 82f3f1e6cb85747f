// The forty section flags for one parcel, case by case.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "declaration/Secciones.h"

namespace kvx::declaration {
namespace {

// One row of the table the test walks: the input goes through CalcularSecciones, and both the
// returned flags and the input's accesiones afterwards are compared with the row.
struct Caso {
  const char* nombre;
  EntradaSecciones e;
  // Indices run from 0 to 39; the checking loop stops there, so a larger number listed here would
  // go unnoticed.
  std::set<int> verdaderos;  // every other flag must be False
  // Expected e.accesiones after the call, since the calculation can change its input as well as
  // return flags.
  bool accesionesDespues;
};

// Four adjacent longs, so swapped arguments still compile: E(13, 3, 2, 1) means clase 13, tipo 3,
// tipoParcela 2, estado 1. Fields not assigned here keep the struct's own defaults.
EntradaSecciones E(long clase, long tipo, long tipoParc, long estado, bool notas = false) {
  EntradaSecciones e;
  e.clase = clase;
  e.tipo = tipo;
  e.tipoParcela = tipoParc;
  e.estado = estado;
  e.notas = notas;
  return e;
}
// Lets a row set further fields inside the initializer list. The lambda must take its parameter by
// reference, or its changes are lost when it returns.
template <class F>
EntradaSecciones Con(EntradaSecciones e, F f) {
  f(e);
  return e;
}

// Some rows work as pairs that differ in one input: for clase 9 tipo 1, accesiones on entry adds
// flags 9 and 19 and nothing else.
TEST(Secciones, TablaDeCasos) {
  const Caso casos[] = {
      {"clase 1, parcela 4, estado 1, sin posesion", E(1, 101, 4, 1), {0, 2, 3, 4, 5, 6, 12, 21, 25, 36}, true},
      {"clase 1, parcela 4, estado 3, posesion, notas", Con(E(1, 101, 4, 3, true), [](auto& e) { e.posesion = true; }),
       {0, 2, 4, 5, 7, 12, 21, 25, 36}, false},
      {"clase 1, parcela 1", E(1, 101, 1, 2), {0, 1, 2, 3, 5, 6, 12, 21, 25, 36}, true},
      // Land attributes on the parcels the procedure creates; type 110 takes
      // its owners there, having no parcel of origin.
      {"clase 1, parcela 3", E(1, 103, 3, 3), {2, 4, 12, 25, 36}, false},
      {"clase 1 tipo 110, parcela 3", E(1, 110, 3, 3), {0, 2, 4, 12, 25, 36}, false},
      {"clase 13 tipo 3, parcela 1, primera en estado 2",
       Con(E(13, 3, 1, 1), [](auto& e) { e.estadoPrimera = 2; }), {6}, true},
      {"clase 13 tipo 3, parcela 2", E(13, 3, 2, 1), {0, 2, 5, 6, 23, 25, 36}, true},
      // Type 4 offers the windows of what its closing and its CAD exchange
      // ask for: the sheets, the plan data, the dominial sides.
      {"clase 13 tipo 4, parcela 1", E(13, 4, 1, 1), {0, 2, 3, 5, 9, 22, 25, 28, 29, 30, 31, 32, 33, 34, 36}, false},
      {"clase 13 tipo 5, parcela 1", E(13, 5, 1, 1), {0, 2, 3, 5, 21, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36}, false},
      {"clase 20 tipo 2005, parcela 1, estado 1", E(20, 2005, 1, 1), {5, 25, 37, 38, 39}, false},
      {"clase 20 tipo 2011 sin novedad", Con(E(20, 2011, 1, 1), [](auto& e) {
         // Starts with accesiones true and expects false afterwards, which shows that the call
         // clears it.
         e.sinNovedad = true;
         e.accesiones = true;
       }), {5, 25, 37, 38}, false},
      {"clase 20 tipo 2001 estado 3 sin novedad", Con(E(20, 2001, 1, 3), [](auto& e) { e.sinNovedad = true; }),
       {0, 5, 12, 25, 36}, false},
      {"clase 20 tipo 2001 estado 3", E(20, 2001, 1, 3), {0, 5, 6, 12, 25, 36}, true},
      {"clase 9 tipo 1, accesiones al entrar", Con(E(9, 1, 1, 3), [](auto& e) { e.accesiones = true; }),
       {0, 2, 3, 5, 9, 12, 14, 19, 20, 21, 25, 36}, true},
      {"clase 9 tipo 1, sin accesiones al entrar", E(9, 1, 1, 3), {0, 2, 3, 5, 12, 14, 20, 21, 25, 36}, false},
      {"clase 9 tipo 2 ratifica", Con(E(9, 2, 1, 1), [](auto& e) { e.ratifica = true; }),
       {0, 1, 5, 6, 8, 12, 20, 21}, false},
      {"clase 3 ley, parcela 5, tipo 1", Con(E(3, 1, 5, 1), [](auto& e) { e.ley10472 = true; }),
       {0, 2, 3, 5, 6, 9, 12, 14, 19, 20, 21, 25, 36}, true},
      {"clase 3 ley, parcela 6, tipo 2 con ampliacion", Con(E(3, 2, 6, 1), [](auto& e) {
         e.ley10472 = true;
         e.ampliacion = true;
       }), {0, 1, 2, 3, 5, 6, 12, 20, 21, 25, 36}, true},
      {"clase 4, parcela 1", E(4, 401, 1, 1), {0, 3, 19, 20, 35}, false},
      {"clase 4, parcela 2", E(4, 401, 2, 1, true), {0, 2, 5, 7, 19, 20, 25, 35, 36}, false},
      {"clase 2, parcela 1 con notas", E(2, 201, 1, 1, true), {0, 1, 2, 3, 5, 12, 21, 25, 36}, false},
      {"clase 21, parcela 2 con notas", E(21, 2101, 2, 1, true), {0, 1, 2, 5, 7, 12, 25, 36}, false},
      {"clase 7 estado 3 conserva accesiones", Con(E(7, 701, 1, 3), [](auto& e) { e.accesiones = true; }),
       {0, 5, 25, 36}, true},
      {"clase 8 tipo 2 estado 3 sin ampliacion", E(8, 2, 1, 3), {0, 5, 20, 25, 36}, true},
  };
  for (const Caso& c : casos) {
    // The table is const and the call writes to its argument, so each row works on its own copy.
    EntradaSecciones e = c.e;
    const Aplicables a = CalcularSecciones(e);
    std::string fallas;
    // Gathers every mismatch before asserting: if only 6 is expected and only 5 is set, fallas
    // becomes " 5+ 6-", plus for unexpected and minus for absent.
    for (int i = 0; i < 40; ++i)
      if (a[i] != (c.verdaderos.count(i) > 0)) fallas += " " + std::to_string(i) + (a[i] ? "+" : "-");
    // EXPECT rather than ASSERT lets later rows run after a failure; nombre identifies the row.
    EXPECT_EQ(fallas, "") << c.nombre;
    EXPECT_EQ(e.accesiones, c.accesionesDespues) << c.nombre;
  }
}

}  // namespace
}  // namespace kvx::declaration
