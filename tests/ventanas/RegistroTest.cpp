// Every window a table dispatches to by name is registered and opens: the
// sections of the navigator's tree, the graphic steps of the closing, the form
// codes the accession list routes to another folder's chain, and every step
// of the chains. The names come from the dispatching tables themselves (the
// chain steps, which the chains reach by type, from the list below), so a
// registrar left out of a folder's registration table fails here by name
// instead of the navigator answering "Función no implementada aún". The other
// way round, every window the program registers must be reachable: a section
// window from a node of the navigator's tree, a graphic step from the closing,
// a chain step from its chain; a registration the navigator's dispatch refuses
// stops the start naming the window. A window a node opens publishes the rows
// its node's mark reads.

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <functional>
#include <string>
#include <map>
#include <stdexcept>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "schema/Definiciones.h"
#include "sections/Cadena.h"
#include "sections/Seccion.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx {
namespace {

// Every window of the accession and rural-form chains.
const QStringList kPasosDeLasCadenas{
    "frmCaracSiMeLa911", "frmCaracteristicas", "frmCaracteristicas911", "frmCaracteristicas915",
    "frmDDJJ",           "frmDDJJsDatas",      "frmInstComplem",        "frmInstObrAcce912",
    "frmInstPlantac912", "frmListaDefAreas",   "frmReciclado",          "frmValuacion911"};

// Section windows the dispatch opens by a key no node of the tree carries:
// registered, and no user reaches them from the navigator.
const std::map<QString, const char*> kSinNodo{
    {"frmListaRegistracion", "the tree builder adds no node with the key \"registra\""}};

class RegistroDeVentanas : public sections::prueba::EntornoSeccion {
 protected:
  void SetUp() override {
    EntornoSeccion::SetUp();
    // A window may greet its user with a box: answered with its safe answer.
    forms::ServicioDialogos::AlFaltarRespuesta([](const forms::DialogoMostrado&) {});
    Tramite(1, 4, 401);
    Parcela(1);
    ParcelaActual(1);
  }

  // The name of the first modal window `abrir` shows, every window closed as
  // it shows; empty when none showed.
  static QString Abre(const std::function<void()>& abrir) {
    QString vista;
    forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
      if (vista.isEmpty()) vista = v.objectName();
      v.Unload();
    });
    abrir();
    forms::Ventana::AlMostrarModal({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return vista;
  }
};

TEST_F(RegistroDeVentanas, CadaSeccionDelNavegadorEstaRegistradaYAbre) {
  const QStringList secciones = declaration::VentanasSeccion();
  ASSERT_GE(secciones.size(), 30);
  for (const QString& n : secciones) {
    SCOPED_TRACE(n.toStdString());
    const declaration::Abridor abrir = declaration::AbridorSeccion(n);
    ASSERT_TRUE(abrir) << n.toStdString() << ": the navigator opens it, no table registers it";
    EXPECT_EQ(Abre(abrir), n);
  }
}

// Every window the program's start registered, as a user reaches it.
TEST_F(RegistroDeVentanas, CadaVentanaRegistradaSeAlcanzaDesdeElNavegadorOSuCadena) {
  const QStringList arbol = declaration::VentanasDelArbol();
  const QStringList registradas = declaration::VentanasRegistradas();
  ASSERT_GE(registradas.size(), 30);
  for (const QString& n : registradas)
    EXPECT_TRUE(arbol.contains(n) || kSinNodo.count(n))
        << n.toStdString() << ": registered, and no node of the navigator's tree opens it";
  for (const auto& [n, porque] : kSinNodo)
    EXPECT_FALSE(arbol.contains(n)) << n.toStdString() << " has a node now (" << porque << "): take it off kSinNodo";
  for (const QString& n : declaration::PasosGraficos())
    EXPECT_TRUE(declaration::PasosDelCierre().contains(n)) << n.toStdString() << ": the closing never opens it";
  for (const QString& n : sections::PasosCadena())
    EXPECT_TRUE(kPasosDeLasCadenas.contains(n)) << n.toStdString() << ": no chain shows it";
}

// Every window a node of the navigator opens published where its rows live,
// on tables the database has: without it its node would show neither
// "lleno" nor "vacio".
TEST_F(RegistroDeVentanas, CadaVentanaDelNavegadorPublicaSusFilas) {
  const QStringList arbol = declaration::VentanasDelArbol();
  ASSERT_GE(arbol.size(), 30);
  for (const QString& n : arbol) {
    const declaration::Marca* m = declaration::MarcaDeSeccion(n);
    EXPECT_NE(m, nullptr) << n.toStdString() << ": a node opens it, its registration publishes no rows for its mark";
    for (const auto& f : m ? m->filas : std::vector<declaration::FilasMarca>{})
      EXPECT_NE(schema::BuscarTabla(f.tabla), nullptr) << n.toStdString() << ": no table " << f.tabla.toStdString();
  }
}

// A node's mark names rows its window keeps: every row the registration
// publishes is one of the window's declared rows (its own, their dependent
// tables, or the rows it declares beside them), read from the window as it
// opens, on the same table, the same scope and the same condition (or, where
// the declared rows carry none, a narrowing of them: the notes' two nodes). A
// mark on a table the window never writes, on other rows of its table (the
// title's surface "D" for the survey's "C") or on another scope would show a
// section filled or empty by someone else's rows. What a declared scope or
// condition of the mark's own selects is tested by behaviour
// (MarcasTest.CadaNodoSeLlenaConLasFilasQueSuVentanaPublica).
const char* NombreAmbito(declaration::Ambito a) {
  switch (a) {
    case declaration::Ambito::Parcela: return "Parcela";
    case declaration::Ambito::Tramite: return "Tramite";
    case declaration::Ambito::Principal: return "Principal";
    case declaration::Ambito::SegunLey: return "SegunLey";
  }
  return "?";
}
std::string Describir(const declaration::FilasMarca& f) {
  return f.tabla.toStdString() + " (" + NombreAmbito(f.ambito) + (f.condicion.isEmpty() ? "" : ", " + f.condicion.toStdString()) +
         ")";
}
// The declared rows `d` hold the mark's rows `f`: the same table and scope,
// and the same condition or, on rows declared without one, any.
bool Cubre(const declaration::FilasMarca& d, const declaration::FilasMarca& f) {
  return d.tabla == f.tabla && d.ambito == f.ambito && (d.condicion == f.condicion || d.condicion.isEmpty());
}

TEST_F(RegistroDeVentanas, LaMarcaDeCadaVentanaNombraFilasDeLaVentana) {
  const QStringList registradas = declaration::VentanasRegistradas();
  ASSERT_GE(registradas.size(), 30);
  for (const QString& n : registradas) {
    SCOPED_TRACE(n.toStdString());
    const declaration::Marca* m = declaration::MarcaDeSeccion(n);
    ASSERT_NE(m, nullptr) << n.toStdString() << ": registered without the rows of its mark";
    std::vector<declaration::FilasMarca> declaradas;
    bool abierta = false;
    forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
      if (!abierta)
        if (auto* s = qobject_cast<sections::VentanaSeccion*>(&v)) declaradas = s->FilasDeclaradasComoMarca();
      abierta = true;
      v.Unload();
    });
    declaration::AbridorSeccion(n)();
    forms::Ventana::AlMostrarModal({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(abierta) << n.toStdString() << ": its opener showed no window";
    std::string lista;
    for (const auto& d : declaradas) lista += (lista.empty() ? "" : ", ") + Describir(d);
    for (const declaration::FilasMarca& f : m->filas)
      EXPECT_TRUE(std::any_of(declaradas.begin(), declaradas.end(), [&](const auto& d) { return Cubre(d, f); }))
          << n.toStdString() << ": its mark reads " << Describir(f)
          << ", rows the window does not declare among its own (" << lista << ")";
  }
}

// A registrar whose name the navigator's dispatch does not know stops the start with the name.
TEST_F(RegistroDeVentanas, UnaVentanaQueElNavegadorNoAbreDetieneElArranque) {
  const struct {
    const char* nombre;
    std::function<void()> registrar;
    const char* texto;
  } casos[] = {
      {"sección", [] { declaration::RegistrarVentanaSeccion("frmListaNueva", [] {}); },
       "Registro de ventanas: ninguna sección del navegador abre la ventana \"frmListaNueva\""},
      {"paso gráfico", [] { declaration::RegistrarPasoGrafico("frmCroquisNuevo", [] {}); },
       "Registro de ventanas: el cierre del trámite no abre el paso gráfico \"frmCroquisNuevo\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      c.registrar();
      ADD_FAILURE() << "registered without a word";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), QString::fromUtf8(c.texto));
    }
  }
  EXPECT_FALSE(declaration::VentanasRegistradas().contains("frmListaNueva"));
}

TEST_F(RegistroDeVentanas, CadaPasoGraficoDelCierreEstaRegistradoYAbre) {
  const QStringList pasos = declaration::PasosDelCierre();
  ASSERT_EQ(pasos.size(), 4);
  EXPECT_EQ(declaration::PasosGraficos(), pasos);
  for (const QString& n : pasos) {
    SCOPED_TRACE(n.toStdString());
    const declaration::Abridor abrir = declaration::AbridorPaso(n);
    ASSERT_TRUE(abrir) << n.toStdString() << ": the closing opens it, no table registers it";
    EXPECT_EQ(Abre(abrir), n);
  }
}

TEST_F(RegistroDeVentanas, CadaFormularioDeLaCadenaEstaRegistradoYAbre) {
  // Each code the accession list routes past its own chain, and the window its chain starts on.
  const std::map<QString, QString> primeros{{"911", "frmListaDefAreas"}, {"912", "frmDDJJsDatas"}, {"915", "frmDDJJsDatas"}};
  ASSERT_EQ(sections::CodigosPropios().size(), int(primeros.size()));
  for (const QString& codigo : sections::CodigosPropios()) {
    SCOPED_TRACE(codigo.toStdString());
    const sections::AbridorFormulario abrir = sections::AbridorDe(codigo);
    ASSERT_TRUE(abrir) << "form " << codigo.toStdString() << ": the accession list routes it, no table registers it";
    vgs_Formu = codigo;
    vgo_Fila.ordinal = 1;
    EXPECT_EQ(Abre(abrir), primeros.at(codigo));
  }
}

TEST_F(RegistroDeVentanas, CadaPasoDeLasCadenasEstaRegistradoYAbre) {
  for (const QString& n : kPasosDeLasCadenas) {
    SCOPED_TRACE(n.toStdString());
    const sections::Cadena::Fabrica fabrica = sections::FabricaPaso(n);
    ASSERT_TRUE(fabrica) << n.toStdString() << ": a chain shows it, no table registers it";
    EXPECT_EQ(Abre([&] { sections::Cadena::Recorrer(fabrica); }), n);
  }
  QStringList registrados = sections::PasosCadena();
  registrados.sort();
  QStringList esperados = kPasosDeLasCadenas;
  esperados.sort();
  EXPECT_EQ(registrados, esperados) << "a step registered that this list does not name";
}

}  // namespace
}  // namespace kvx
