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

// The field tags as the windows' entries carry them: each builder writes the
// keys it is given in the language's order, and leaves out those it is not
// (an entry without DEF keeps its value where no row shows).
TEST(Botonera, EtiquetasDeCampo) {
  struct Caso {
    QString tag;
    const char* esperado;
  };
  for (const Caso& c : {
           Caso{TagDato("dtaDatos"), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;"},
           Caso{TagDato("dtaDatos", false), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;"},
           Caso{TagLista("dtaNotas"), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaNotas;"},
           Caso{TagFijo("dtaPlan"), "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaPlan;"},
           Caso{TagFijo("dtaPlan", false), "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaPlan;"},
           Caso{TagOpcion(), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=False;"},
           Caso{Oculto(TagOpcion()), "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=False;"},
           Caso{SinModos(TagDato("dtaDatas", false)), "ENABLED=;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatas;"},
           Caso{Oculto(TagLista("dtaTitu", false)), "ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=-1;DTA=dtaTitu;"},
           Caso{TagCampo({}), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;"},
           Caso{TagCampo({.requerido = false, .defecto = "0", .dta = "dtaBien"}),
                "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaBien;"},
           Caso{TagCampo({.habilitado = kModosNinguno, .defecto = std::nullopt}), "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;"},
           Caso{TagCampo({.requerido = std::nullopt, .defecto = std::nullopt}), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;"},
           Caso{TagCampo({.habilitado = kModosTodos, .requerido = false}),
                "ENABLED=%0%1%2%3%4%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;"},
           Caso{TagCasilla(), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;"},
           Caso{TagCasilla("dtaDatos", true), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;"},
           Caso{SinModos(TagCasilla("dtaDatos")), "ENABLED=;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;"},
           Caso{Bloqueado(TagLista("dtaDatos")), "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDatos;"},
           Caso{Bloqueado(TagCampo({.requerido = false, .dta = ""})), "ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=;"},
           Caso{TagCampo({.habilitado = ListaModos({0, 1, 2, 3}), .dta = "dtaFotos"}),
                "ENABLED=%0%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaFotos;"},
           Caso{TagModos({0, 1, 4, 5}), ";ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;"},
           Caso{TagGrilla(), ";ENABLED=%0%1%;"}}) {
    EXPECT_EQ(c.tag, QString::fromLatin1(c.esperado));
  }
  // Hidden or locked, an entry keeps its other keys: the accept still skips a
  // hidden one and the reset still reaches it.
  const QString oculto = SinModos(TagFijo("dtaDeta"));
  EXPECT_EQ(etiqueta::Leer(oculto, "DTA").value_or(QString()), "dtaDeta");
  EXPECT_EQ(etiqueta::Leer(oculto, "DEF").value_or("x"), "");
}

}  // namespace
}  // namespace kvx::forms
