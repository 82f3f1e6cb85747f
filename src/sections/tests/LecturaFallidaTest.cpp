// A read that fails (the window's table renamed away under it) is shown once,
// through the sections' guard, in windows of several folders: the window opens,
// tells the failure in one box, and closes again; the program goes on.

#include <QApplication>

#include <vector>

#include "declaration/Enlaces.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections {
namespace {

using forms::Ventana;

class LecturaFallida : public prueba::EntornoSeccion {};

TEST_F(LecturaFallida, UnaCajaPorLecturaQueFalla) {
  struct Caso {
    const char* nodo;
    long clase, tipo;
    const char* tabla;
  };
  const std::vector<Caso> casos = {
      {"ante", 3, 301, "Origenes"},                 // a list section
      {"notasProf", 4, 401, "NotasProfes"},         // a one-row section
      {"titu", 3, 301, "Titulares"},                // the owners' list, grid bound after the read
      {"planoantPH", 13, 1301, "PlanoAntecedentePH"},  // horizontal property, per procedure
  };
  long id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1);
    ParcelaActual(1);
    Navegador();
    Cuadros();
    Nativo(QString("ALTER TABLE %1 RENAME TO Renombrada").arg(c.tabla));
    Guion().Responder(forms::vbOK);
    const bool abierta = AbrirNodo(c.nodo, [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      Boton(v, "cmdMant(3)");
    });
    Nativo(QString("ALTER TABLE Renombrada RENAME TO %1").arg(c.tabla));
    EXPECT_TRUE(abierta);
    const QStringList cajas = Cuadros();
    EXPECT_EQ(cajas.size(), 1) << cajas.join(" | ").toStdString();
    if (!cajas.isEmpty()) {
      EXPECT_TRUE(cajas[0].contains(c.tabla)) << cajas[0].toStdString();
    }
    declaration::DescargarLista();
  }
}

}  // namespace
}  // namespace kvx::sections
