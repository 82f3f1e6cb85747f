// Every window a table dispatches to by name is registered and opens: the
// sections of the navigator's tree, the graphic steps of the closing, the form
// codes the accession list routes to another folder's chain, and every step
// of the chains. The names come from the dispatching tables themselves (the
// chain steps, which the chains reach by type, from the list below), so a
// registrar left out of a folder's registration table fails here by name
// instead of the navigator answering "Función no implementada aún".

#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <map>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "sections/Cadena.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx {
namespace {

// Every window of the accession and rural-form chains.
const QStringList kPasosDeLasCadenas{
    "frmCaracSiMeLa911", "frmCaracteristicas", "frmCaracteristicas911", "frmCaracteristicas915",
    "frmDDJJ",           "frmDDJJsDatas",      "frmInstComplem",        "frmInstObrAcce912",
    "frmInstPlantac912", "frmListaDefAreas",   "frmReciclado",          "frmValuacion911"};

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
