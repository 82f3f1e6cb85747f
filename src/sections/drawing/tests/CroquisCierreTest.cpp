// The closing cross-check of the sketch as a table: the rows a procedure
// holds, the box Finalizar shows (or none), the step flag and the final mark.

#include "sections/drawing/ControlCroquis.h"
#include "sections/drawing/tests/CroquisEntorno.h"

namespace kvx::sections::drawing {
namespace {

using namespace prueba;

// Runs the closing check of a sketch against rows that each test writes itself, then compares the
// boxes shown, the returned result, the step flag, the unload callback and the final mark.
// Finalizar reads the drawing row of the current procedure and hands it to ControlarCroquis, so
// the tests must fill the tables before calling it. One test walks a table of procedures; the
// other covers class 20, where a missing sketch can still finish the procedure.
class CierreCroquis : public EntornoCroquis {
 protected:
  // Finalizar as the window runs it, with its current drawing row.
  ResultadoCierre Finalizar(bool rural, bool& descargada) {
    PlanoActual plano;
    // The key comes from the globals of the current procedure, so Tramite has to run before
    // Finalizar. Just the first row is used; with none, plano keeps its defaults.
    auto rs = vgo_Base->AbrirRecordset("Select * From TramitesDocumentacion Where Cuit=? And Id_Tramite=? And det_Tipo='Croquis'",
                                       db::dbOpenSnapshot, {vgd_Cuit, qlonglong(vgl_IdTramite)});
    if (!rs->EOF_()) {
      plano.hay = true;
      plano.carpeta = rs->Value("det_Path").toString();
      plano.archivo = rs->Value("det_Archivo").toString();
    }
    rs->Close();
    // Cleared here so that a true value afterwards can come just from the callback in this very
    // call.
    descargada = false;
    return ControlarCroquis(rural, plano, [&] { descargada = true; });
  }
};

TEST_F(CierreCroquis, CasosDelControl) {
  // Tail of the boxes that name the form with its ordinal. Cases whose box omits the ordinal spell
  // out their own line.
  const QString linea = CR + U("Formulario 903-1 con Data 15/03/1998");
  const QString pileta = U("Faltan Cargar Datos relacionados a las Piletas Declaradas en los Formularios.") + CR + "Verifique.";
  const QString ubicar = U("Debe Ubicar en un Polígono las Siguientes Instalaciones Complementarias:") + CR;
  // Urban procedure: 903-1 declares 30.3 covered, the drawing is attached.
  const auto base = [this] {
    Data("903", 1, 30.3, 0.0);
    Documento("Croquis", Dibujo("LOTE12.dwg"));
  };
  const auto cubierta = [this](double a, double b = 0) {
    // Takes polygon numbers 1 and, when b is not zero, 2; cases that add more polygons start at 3
    // or higher to stay clear of them.
    Poligono(1, "903-1", "Cubierta", a);
    if (b) Poligono(2, "903-1", "Cubierta", b);
  };
  // The lot whose 30.3 covered are drawn, and what a case adds to it.
  const auto lote = [&](std::function<void()> mas) {
    // mas is copied because the parameter is gone by the time the loop runs the case; base and
    // cubierta live until the end of the test, so references are enough.
    return [&base, &cubierta, mas] {
      base();
      cubierta(30.3);
      mas();
    };
  };
  // Silos of 10 x 2 and 20 x 1 (two parcels) drawn as one polygon.
  const auto silos = [&](double dibujado) {
    // dibujado is captured by value, since silos has already returned when the case runs.
    return lote([this, dibujado] {
      Parcela(2);
      Instalacion("903", 1, 308, 10, 2, 1);
      Instalacion("903", 1, 308, 20, 1, 2);
      Poligono(5, "903-1", "Silos A", dibujado);
    });
  };
  struct Caso {
    const char* nombre;
    bool rural;
    std::function<void()> datos;
    QString mensaje;  // empty: every check passes
    // A box does not imply a cancelled step: the missing folder, the undrawn pool of 903-2 and the
    // unplaced installation expect Rechazado with this flag false and the mark still 'Si'.
    bool cancelo;
    const char* final;
  };
  const Caso casos[] = {
      {"10.1 + 20.2 contra 30.3", false, [&] { base(); cubierta(10.1, 20.2); }, {}, false, "Si"},
      {"30.30001 contra 30.3", false, [&] { base(); cubierta(30.30001); }, U("Error en la Superficie Cubierta Ingresada.") + linea,
       true, "No"},
      {"archivo borrado", false,
       [&] {
         Data("903", 1, 30.3, 0.0);
         // The folder is there but the file is not, which cancels the step; the next case, with no
         // folder at all, expects a notice that leaves flag and mark alone.
         Documento("Croquis", planos_ + "/BORRADO.dwg");
         cubierta(30.3);
       },
       U("Error: El Archivo BORRADO.dwg No se Encuentra") + CR + CR + U("Seleccione la Ubicación del Archivo Nuevamente."), true, "No"},
      {"carpeta inexistente", false,
       [&] {
         Data("903", 1, 30.3, 0.0);
         Documento("Croquis", "/no/existe/LOTE12.dwg");
         cubierta(30.3);
       },
       U("La Ubicación No Existe en el Equipo. Reubique el Archivo de Plano."), false, "Si"},
      {"sin plano", false,
       [&] {
         Data("903", 1, 30.3, 0.0);
         cubierta(30.3);
       },
       U("Debe Ingresar la Ubicación del Plano Relacionado a los Formulario Ingresados."), true, "No"},
      {"semicubierta sin ordinal en la línea", false,
       lote([&] {
         Poligono(3, "903-1", "Semicubierta", 4);
       }),
       U("Error en la Superficie Semicubierta Ingresada.") + CR + U("Formulario 903 con Data 15/03/1998"), true, "No"},
      {"cubierta nula con polígono", false,
       [&] {
         // Both areas are null, and a null must not match the drawn 5.
         Data("903", 1, QVariant(), QVariant());
         Documento("Croquis", Dibujo("LOTE12.dwg"));
         Poligono(1, "903-1", "Cubierta", 5);
       },
       U("Error en la Superficie Cubierta Ingresada.") + linea, true, "No"},
      {"904 edificada 60 + 40", false,
       [&] {
         Data("904", 1, 100.0, 7.0);
         Documento("Croquis", Dibujo("LOTE12.dwg"));
         // For 904 covered and semicovered polygons add up against the first area, 60 + 40 = 100;
         // the declared 7 takes no part.
         Poligono(1, "904-1", "Cubierta", 60);
         Poligono(2, "904-1", "Semicubierta", 40);
       },
       {}, false, "Si"},
      {"915 a justipreciar", false,
       [&] {
         Data("915", 1, 0.0, 0.0);
         Fila("FormuDest915", -1, {"frm_Formu", "915", "Id_OrdPpal", 1, "Id_Ordinal", 1, "frm_Rubro", "A", "frm_SupJusti", 42.5});
         Documento("Croquis", Dibujo("LOTE12.dwg"));
         Poligono(1, "915-1", "A Justipreciar", 42.5);
       },
       {}, false, "Si"},
      {"piletas 12,5 + 12,5 contra 25 x 1", false,
       lote([&] {
         Instalacion("903", 1, 218, 25, 1);
         Poligono(5, "903-1", "Pileta", 12.5);
         Poligono(6, "903-1", "Pileta", 12.5);
       }),
       {}, false, "Si"},
      {"piletas contra 25 x 2", false,
       lote([&] {
         // Measure times quantity gives 25 x 2 = 50, so a single polygon of 25 falls short.
         Instalacion("903", 1, 218, 25, 2);
         Poligono(5, "903-1", "Pileta", 25);
       }),
       U("Error en la Superficie de Pileta Ingresada.") + CR + "Formulario 903-1", true, "No"},
      {"pileta declarada sin polígono", false,
       lote([&] {
         Instalacion("903", 1, 304, 40, 1);
       }),
       U("Debe Cargar la Superficie de Pileta Ingresada.") + CR + "Formulario 903", true, "No"},
      {"pileta de 903-2 sin polígono", false,
       [&] {
         base();
         Data("903", 2, 0.0, 0.0);
         cubierta(30.3);
         Instalacion("903", 1, 218, 25, 1);
         // The polygon of 903-1 covers its own 25 x 1, leaving the 10 x 1 of 903-2 undrawn. That
         // gives the general pool notice, not the error of a form without any pool polygon.
         Instalacion("903", 2, 218, 10, 1);
         Poligono(5, "903-1", "Pileta", 25);
       },
       pileta, false, "Si"},
      {"pavimento 120,5 contra 120", false,
       lote([&] {
         Instalacion("903", 1, 212, 120, 1);
         // Half a unit must count: rounding 120.5 to the nearest even integer would give 120 and
         // hide the difference.
         Poligono(5, "903-1", "Pavimento", 120.5);
       }),
       U("Error en la Superficie de Pavimento Ingresada.") + CR + "Formulario 903-1", true, "No"},
      {"silos 10 x 2 + 20 x 1 = 40", false, silos(40), {}, false, "Si"},
      {"silos 90 ya no pasa", false, silos(90), U("Error en la Superficie de Silo A Ingresada.") + CR + "Formulario 903-1", true, "No"},
      {"silo urbano sin cantidad es uno", false,
       lote([&] {
         // A null quantity counts as one here, 50 x 1 = 50. The tank case below and the rural silo
         // at the end of the table expect the opposite.
         Instalacion("903", 1, 310, 50, QVariant());
         Poligono(5, "903-1", "Silos C", 50);
       }),
       {}, false, "Si"},
      {"silo A sin polígono", false,
       lote([&] {
         Instalacion("903", 1, 308, 50, 3);
       }),
       U("Debe Cargar la Superficie del Silo A Ingresado.") + CR + "Formulario 903", true, "No"},
      {"tanque sin cantidad", false,
       lote([&] {
         Instalacion("903", 1, 273, 30, QVariant());
         Poligono(5, "903-1", "Tanques", 30);
       }),
       U("Error en la Superficie de Tanque Ingresada.") + CR + "Formulario 903-1", true, "No"},
      {"instalación sin ubicar aunque las cuentas coincidan", false,
       lote([&] {
         // One installation declared and one placed, so the counts agree at 1; the codes 16 and 17
         // differ, and the check has to compare those.
         Instalacion("903", 1, 16);
         Ubicada("903-1", 1, 17);  // a placement with no declared row
       }),
       ubicar + CR + U("Instalación complementaria 16 (903-1)"), false, "Si"},
      {"instalación ubicada", false,
       lote([&] {
         Instalacion("903", 1, 16);
         Instalacion("903", 1, 292);  // a bathroom is never placed
         Ubicada("903-1", 1, 16);
       }),
       {}, false, "Si"},
      {"rural: 915 de cada parcela con lo suyo", true,
       [&] {
         Parcela(2, {"det_ParN", 126, "det_ParL", ""});
         // Both parcels hold a 915-1, so the parcel label alone tells their polygons apart. Each
         // 50 is held against its own parcel, not against the sum of 100.
         for (long p : {1, 2}) {
           Data("915", 1, 0.0, 0.0, p);
           Fila("FormuDest915", -1, {"frm_Formu", "915", "Id_OrdPpal", qlonglong(p), "Id_Ordinal", 1, "frm_Rubro", "A", "frm_SupJusti", 50.0});
         }
         Documento("Croquis", Dibujo("LOTE12.dwg"));
         Poligono(1, "915-1", "A Justipreciar", 50, "125a");
         Poligono(2, "915-1", "A Justipreciar", 50, "126");
       },
       {}, false, "Si"},
      {"rural: polígono en otra parcela", true,
       [&] {
         Parcela(2, {"det_ParN", 126, "det_ParL", ""});
         Data("903", 1, 30.3, 0.0, 1);
         Documento("Croquis", Dibujo("LOTE12.dwg"));
         // The total drawn equals the total declared, 30.3, yet it lies in 126 while the form
         // belongs to 125a, so it must fail.
         Poligono(1, "903-1", "Cubierta", 30.3, "126");
       },
       U("Error en la Superficie Cubierta Ingresada.") + linea, true, "No"},
      {"rural: silos de 912", true,
       [&] {
         Data("912", 1, 0.0, 0.0, 1);
         Documento("Croquis", Dibujo("LOTE12.dwg"));
         // A 912 declares its silos in this table: frm_Capa 100 times frm_Canti 2 gives the 200
         // drawn.
         Fila("FormuValores912", -1, {"Id_OrdPpal", 1, "Id_Ordinal", 1, "Id_Caracter", 36, "Id_Valor", 389, "frm_EstCons", 1,
                                      "frm_NoMed", 0, "frm_Capa", 100, "frm_Canti", 2});
         Poligono(1, "912-1", "Silos A", 200, "125a");
       },
       {}, false, "Si"},
      {"rural: silo sin cantidad no cuenta", true,
       [&] {
         Data("903", 1, 0.0, 0.0, 1);
         Documento("Croquis", Dibujo("LOTE12.dwg"));
         Instalacion("903", 1, 308, 50, QVariant());
         Poligono(1, "903-1", "Silos A", 50, "125a");
       },
       U("Error en la Superficie de Silo A Ingresada.") + CR + "Formulario 903-1", true, "No"},
  };
  long id = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new id per case keeps the rows of earlier cases out of the queries, as the loop shares one
    // fixture.
    Tramite(++id, 1, 101);
    // Number and letter join into the label "125a" that the rural polygons carry.
    Parcela(1, {"det_ParN", 125, "det_ParL", "a", "det_Tramitar", true});
    // Starts from 'Si' so that a 'No' afterwards must have been written by the check.
    PonerFinal("Si");
    c.datos();
    vgb_Cancelo = false;
    // Discards boxes left from the setup, so the later call returns just those of Finalizar.
    Cuadros();
    if (!c.mensaje.isEmpty()) Guion().Responder(vbOK);
    bool descargada = false;
    const ResultadoCierre r = Finalizar(c.rural, descargada);
    const QStringList cuadros = Cuadros();
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(cuadros.isEmpty()) << cuadros.join(" | ").toStdString();
      EXPECT_EQ(r, ResultadoCierre::Aprobado);
    } else {
      // Comparing the whole list also proves that the check stops at its first box.
      EXPECT_EQ(cuadros, QStringList{c.mensaje});
      EXPECT_EQ(r, ResultadoCierre::Rechazado);
    }
    EXPECT_EQ(descargada, c.mensaje.isEmpty());
    EXPECT_EQ(vgb_Cancelo, c.cancelo);
    EXPECT_EQ(Final(), c.final);
  }
}

// A class 20 procedure without drawing and polygons is finished by the
// sketch itself: 'Si', the flag that keeps the navigator out, the question.
TEST_F(CierreCroquis, Clase20SinCroquis) {
  const QString pregunta = U("Trámite Finalizado - Vuelve a la Pantalla Inicial ?");
  for (int respuesta : {vbNo, vbYes}) {
    SCOPED_TRACE(respuesta);
    // The reply doubles as procedure id; the two values differ, so each round has its own rows.
    Tramite(respuesta, 20, 2001);
    Parcela(1);
    Navegador();
    Guion().Responder(respuesta);
    bool descargada = false;
    EXPECT_EQ(Finalizar(false, descargada), ResultadoCierre::Clase20);
    EXPECT_EQ(Cuadros(), QStringList{pregunta});
    EXPECT_TRUE(descargada);
    EXPECT_TRUE(vgb_Cancelo);
    EXPECT_EQ(Final(), "Si");
    // deleteLater takes effect through the event loop, which is not running here; without this
    // flush the navigator would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Yes goes back to the procedure list: the navigator is gone.
    EXPECT_EQ(InstanciaSiCargada<declaration::frmLista>() != nullptr, respuesta == vbNo);
  }
  // With a polygon the whole sequence runs, and fails at the drawing.
  Tramite(30, 20, 2001);
  // One polygon is enough to leave the class 20 shortcut, even with no drawing row.
  Poligono(1, "903-1", "Cubierta", 10);
  Guion().Responder(vbOK);
  bool descargada = false;
  EXPECT_EQ(Finalizar(false, descargada), ResultadoCierre::Rechazado);
  EXPECT_EQ(Cuadros(), QStringList{U("Debe Ingresar la Ubicación del Plano Relacionado a los Formulario Ingresados.")});
  EXPECT_EQ(Final(), "No");
}

}  // namespace
}  // namespace kvx::sections::drawing
