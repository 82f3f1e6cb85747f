// A value that is not a number in a number entry, in windows of several
// folders: the accept shows the one notice that names the entry, the window
// stays editing with what was typed, and nothing is saved (neither the text
// nor a 0 in its place). The text reaches the entry without the keyboard (as a
// paste of the owners' clipboard or a stored text does), since a number box
// refuses such keys.

#include <QApplication>
#include <QDate>

#include <functional>
#include <vector>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections {
namespace {

using forms::Ventana;

class NumeroTipeado : public prueba::EntornoSeccion {
 public:
  using EntornoSeccion::Ejecutar;
  using EntornoSeccion::Fila;
};

struct Caso {
  const char* nodo;
  long clase, tipo;
  std::function<void(NumeroTipeado&)> datos;   // rows stored before the window opens
  const char* boton;                          // "cmdMant(0)" (Alt) or "cmdMant(1)" (Mod)
  std::vector<std::pair<const char*, const char*>> tecleado;  // what the user types first
  const char* entrada;                        // the entry that receives the text
  const char* texto;
  const char* nombre;                         // the entry as the notice names it
  const char* guardado;                       // what the table holds after the refused accept
  const char* esperado;
};

TEST_F(NumeroTipeado, UnAvisoQueNombraLaEntradaYNadaGuardado) {
  const std::vector<Caso> casos = {
      // A check before the statements (the duplicate pair) reads the number.
      {"ante", 3, 301, {}, "cmdMant(0)", {{"txtPartido", "45"}}, "txtPartida", "4x0", "Partida",
       "Select Count(*) From Origenes", "0"},
      // Stored as 0 before, silently.
      {"notasProf", 4, 401,
       [](NumeroTipeado& t) {
         t.Ejecutar("Update Tramites Set Id_Profes=2");
         t.Fila("NotasProfes", 1, {"not_Juzgado", 7, "not_Fecha", QDate(2019, 1, 2), "not_Monto", 10.5, "not_Texto", "antes"});
       },
       "cmdMant(1)", {{"txtTexto", "despues"}}, "txtMonto", "15x", "Monto",
       "Select not_Monto & '|' & not_Texto From NotasProfes", "10.5|antes"},
      // "No coinciden los tipos" before, which named no entry.
      {"planoantPH", 13, 1301, {}, "cmdMant(0)", {{"txtOrden", "12"}}, "txtAno", "19x9", "Año",
       "Select Count(*) From PlanoAntecedentePH", "0"},
  };
  long id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1);
    ParcelaActual(1);
    if (c.datos) c.datos(*this);
    Cuadros();
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      Boton(v, c.boton);
      const long modo = Modo(v);
      for (const auto& [n, t] : c.tecleado) Escribir(Control(v, n), t);
      forms::SetCaption(Control(v, c.entrada), c.texto);
      Guion().Responder(forms::vbOK);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(),
                QStringList{QString::fromUtf8("El Valor de <%1> No es un Número: %2").arg(QString::fromUtf8(c.nombre), c.texto)});
      EXPECT_EQ(Modo(v), modo);
      EXPECT_EQ(Texto(v, c.entrada), c.texto);
      // Cleared before the cancel, which a number box holding such a text
      // would otherwise tell again as the focus leaves it.
      forms::SetCaption(Control(v, c.entrada), "");
      Boton(v, "cmdMant(5)");
      Boton(v, "cmdMant(3)");
    }));
    EXPECT_EQ(Valor(c.guardado).toString(), c.esperado);
    Ejecutar("Delete From Origenes");
    Ejecutar("Delete From NotasProfes");
    Ejecutar("Delete From PlanoAntecedentePH");
    declaration::DescargarLista();
  }
}

}  // namespace
}  // namespace kvx::sections
