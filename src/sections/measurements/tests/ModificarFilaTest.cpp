// "Mod" on a stored row of a list window rewrites that row, under its own
// number, with what the user typed and the columns the window's rules add;
// no row is added and the parcel's other rows stay as they are.

#include "sections/measurements/tests/FixturaMedicion.h"

namespace kvx::sections::measurements::prueba {
namespace {

class ModificarFila : public FixturaMedicion {
 protected:
  void Restriccion(long numero, long clase, bool esNota, long parcelas, const char* nota) {
    const long tipo = clase == 99 ? 99 : 3, orga = clase == 99 ? 99 : 1;
    Fila("Restricciones", 1,
         {"res_Numero", qlonglong(numero), "Id_Tipo", qlonglong(tipo), "Id_Orga", qlonglong(orga), "Id_Clase",
          qlonglong(clase), "res_Nota", nota, "res_Parcelas", qlonglong(parcelas), "res_EsNota", esNota});
  }
};

TEST_F(ModificarFila, ModSobreLaFilaGuardada) {
  struct Restr {
    long numero, clase;
    bool esNota;
    long parcelas;
    const char* nota;
  };
  struct Caso {
    const char* nodo;
    std::vector<Restr> restricciones;  // the rows stored before
    bool unaCalle;                     // and a street of the parcel, its row number 2
    std::vector<Entrada> entradas;     // what the user changes after "Mod"
    const char* tabla;
    long filasDespues;
    const char* guardada;  // the condition the rewritten row meets
  };
  using G = QueHace;
  const Caso casos[] = {
      // The note shown first (number 2 of the parcel's sequence): its class and
      // text; the navigator's parcel and the kind are written again.
      {"nota", {{2, 54, true, 5, "primera"}, {3, 99, false, 0, "antecedente"}}, false,
       {{G::Elige, "cboClase", "Nota clase 55"}, {G::Escribe, "txtNota", "cambiada"}}, "Restricciones", 2,
       "res_Numero=2 And Id_Tipo=3 And Id_Orga=1 And Id_Clase=55 And res_Nota='cambiada' And res_Parcelas=1 And "
       "res_EsNota=True"},
      // The antecedent statement keeps its number and its fixed columns.
      {"restr-til", {{1, 54, true, 1, "nota"}, {4, 99, false, 0, "antes"}}, false,
       {{G::Escribe, "txtNota", "Certificado 3/2021"}}, "Restricciones", 2,
       "res_Numero=4 And Id_Tipo=99 And Id_Orga=99 And Id_Clase=99 And res_Nota='Certificado 3/2021' And "
       "res_Parcelas=0 And res_EsNota=False"},
      // A street's distance; then a corner row, which stores neither distance nor width.
      {"datcompl", {}, true, {{G::Escribe, "txtDistancia", "30,5"}, {G::Escribe, "txtCalle", "Belgrano"}},
       "DatosComplem", 1,
       "dat_Ordinal=2 And dat_CalleRumbo='Belgrano' And dat_DistCalle=30.5 And dat_CalleAncho=12 And "
       "dat_EnEsquina=False"},
      {"datcompl", {}, true, {{G::Tilda, "chkEnEsq"}}, "DatosComplem", 1,
       "dat_Ordinal=2 And dat_EnEsquina=True And dat_DistCalle=0 And dat_CalleAncho=0"},
  };
  // A procedure whose parcel carries notes: the tree offers nota and restr-til.
  Tramite(8, 3, 301);
  Parcela(1, {"det_Notas", true});
  ParcelaActual(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.guardada);
    Ejecutar("Delete From Restricciones");
    Ejecutar("Delete From DatosComplem");
    for (const Restr& r : c.restricciones) Restriccion(r.numero, r.clase, r.esNota, r.parcelas, r.nota);
    if (c.unaCalle)
      Fila("DatosComplem", 1,
           {"dat_Ordinal", 2, "dat_EnEsquina", false, "dat_Rodeada", false, "dat_Interna", false, "dat_CalleRumbo",
            "Mitre", "dat_DistCalle", 25.0, "dat_CalleAncho", 12.0});
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      Boton(v, "cmdMant(1)");
      EXPECT_EQ(Modo(v), Modificacion);
      Entrar(v, c.entradas);
      const bool lista = QString(c.nodo) == "datcompl";
      Boton(v, lista ? "cmdMant(3)" : "cmdMant(4)");
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Modo(v), Consulta);
      Boton(v, lista ? "cmdMant(5)" : "cmdMant(3)");
    }));
    EXPECT_EQ(Contar(c.tabla), c.filasDespues);
    EXPECT_EQ(Contar(c.tabla, c.guardada), 1);
  }
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
