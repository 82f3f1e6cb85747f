// The button column declared as data: in which modes each kind of window
// offers each button, the column's names, places and indices, and the
// withdrawal of a button by a window's rules.
#include <gtest/gtest.h>

#include "platform/forms/Botonera.h"
#include "platform/forms/Etiqueta.h"
#include "platform/prueba/ImprimirQt.h"

namespace kvx::forms {
namespace {

// "110011": offered (enabled and shown) in modes 0, 1, 4 and 5.
QString Ofrecido(const QString& tag) {
  QString s;
  for (long m = 0; m <= 5; ++m) {
    const bool habilitado = etiqueta::ModoEnLista(etiqueta::Leer(tag, "ENABLED").value_or(QString()), m);
    const bool visible = etiqueta::ModoEnLista(etiqueta::Leer(tag, "VISIBLE").value_or(QString()), m);
    s += habilitado && visible ? '1' : habilitado || visible ? '?' : '0';
  }
  return s;
}

TEST(Botonera, ModosDeCadaBotonPorTipoDeVentana) {
  struct Caso {
    Boton boton;
    Botonera tipo;
    const char* acc;
    const char* ofrecido;
  };
  for (const Caso& c : {
           Caso{Boton::Alta, Botonera::Lista, "A", "110011"}, Caso{Boton::Alta, Botonera::UnaFila, "A", "000011"},
           Caso{Boton::Alta, Botonera::Tramites, "A", "110011"}, Caso{Boton::Alta, Botonera::Inspectores, "A", "010011"},
           Caso{Boton::Alta, Botonera::Parcelas, "A", "110001"}, Caso{Boton::Modificar, Botonera::Paso, "M", "110011"},
           Caso{Boton::Modificar, Botonera::Tramites, "M", "110001"}, Caso{Boton::Baja, Botonera::Lista, "E", "110001"},
           Caso{Boton::Baja, Botonera::Tramites, "E", "110000"}, Caso{Boton::Baja, Botonera::Parcelas, "E", "110001"},
           Caso{Boton::Salir, Botonera::Lista, "S", "110011"}, Caso{Boton::Aceptar, Botonera::Parcelas, "O", "001100"},
           Caso{Boton::Cancelar, Botonera::Tramites, "C", "001100"}, Caso{Boton::Siguiente, Botonera::Lista, ">", "100000"},
           Caso{Boton::Anterior, Botonera::Lista, "<", "110011"}}) {
    const QString tag = TagBoton(c.boton, c.tipo);
    EXPECT_EQ(etiqueta::Leer(tag, "ACC").value_or(QString()), c.acc) << tag.toStdString();
    EXPECT_EQ(Ofrecido(tag), c.ofrecido) << tag.toStdString();
  }
  // A word of a window's own, with or without modes.
  EXPECT_EQ(Ofrecido(TagAccion("IT", {0, 1})), "110000");
  EXPECT_EQ(TagAccion("IV"), ";ACC=IV;");
}

TEST(Botonera, ColumnaConSusIndicesLugarYContenedor) {
  const std::vector<DeclControl> v =
      BotonesMant({7800, 600, 500, Botonera::Lista, "fraDatos"},
                  {{Boton::Alta, "Alta", 120, "Agregar"}, {Boton::Aceptar, "Acep", 120, "Aceptar", 3}}) +
      std::vector<DeclControl>{{"cmdSiguiente", TipoControl::CommandButton, "Siguiente", 0, 0, 900, 500,
                                TagBoton(Boton::Siguiente)}};
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].nombre, "cmdMant(0)");
  EXPECT_EQ(v[1].nombre, "cmdMant(3)");  // the design's own numbering
  EXPECT_EQ(v[1].tooltip, "Aceptar");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(v[i].left, 7800);
    EXPECT_EQ(v[i].width, 600);
    EXPECT_EQ(v[i].height, 500);
    EXPECT_EQ(v[i].contenedor, "fraDatos");
    EXPECT_EQ(v[i].tipo, TipoControl::CommandButton);
  }
  EXPECT_EQ(v[2].nombre, "cmdSiguiente");
}

TEST(Botonera, BotonRetiradoPorLasReglasDeLaVentana) {
  const QString alta = TagBoton(Boton::Alta, Botonera::Parcelas);
  EXPECT_EQ(Ofrecido(SinModos(alta)), "000000");
  EXPECT_EQ(etiqueta::Leer(SinModos(alta), "ACC").value_or(QString()), "A");
  // Hidden but still enabled where it was: shown in no mode.
  const QString oculto = Oculto(alta);
  EXPECT_EQ(etiqueta::Leer(oculto, "VISIBLE").value_or("x"), "");
  EXPECT_EQ(etiqueta::Leer(oculto, "ENABLED").value_or(QString()), etiqueta::Leer(alta, "ENABLED").value_or(QString()));
}

}  // namespace
}  // namespace kvx::forms
