#pragma once
// An installation of its own for each test: the build's Sistema.mdb and Cad
// folder in a program folder, the host's afip.mdb one folder above with one
// taxpayer, and a home folder of its own (the export folder and the settings
// live there), so tests run side by side. The program is started through the
// main window as the host starts it, with the entries the program installs.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "common/Contexto.h"
#include "common/Ganchos.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/ImprimirQt.h"
#include "shell/Arranque.h"
#include "shell/EnlacesOpcionales.h"
#include "shell/frm_acercade.h"
#include "shell/frm_mdi.h"

class QWidget;
namespace kvx::forms {
class ComboBox;
class GrillaDatos;
class Ventana;
}  // namespace kvx::forms

namespace kvx::integracion {

inline constexpr const char* kCuit = "20123456786";
inline constexpr const char* kNombre = "PEREZ JUAN CARLOS";

class Instalacion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raiz.isValid());
    qputenv("HOME", QFile::encodeName(raiz.filePath("casa")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz.filePath("casa/.config")));
    QDir().mkpath(raiz.filePath("casa/.config"));
    ReiniciarContexto();
    Ganchos() = GanchosShell{};
    shell::frm_acercade::vgl_DemoraMs = 0;
    programa = raiz.filePath("programa");
    const QDir origen(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO));
    ASSERT_TRUE(QFile::exists(origen.filePath("Sistema.mdb")));
    QDir().mkpath(programa + "/Cad");
    ASSERT_TRUE(QFile::copy(origen.filePath("Sistema.mdb"), programa + "/Sistema.mdb"));
    for (const QString& dbf : QDir(origen.filePath("Cad")).entryList({"*.dbf"}, QDir::Files))
      ASSERT_TRUE(QFile::copy(origen.filePath("Cad/" + dbf), programa + "/Cad/" + dbf));
    EstablecerCarpetaPrograma(programa);
    db::CBaseDatos afip;
    afip.Abrir(raiz.filePath("afip.mdb"), QString(), false, true);
    afip.Ejecutar("CREATE TABLE contribs (cuit TEXT(11), ncontrib LONG, descrip TEXT(60), tipopers TEXT(1))");
    afip.Ejecutar("INSERT INTO contribs VALUES (?, 7, ?, 'F')", {QString(kCuit), QString(kNombre)});
    afip.Cerrar();
    guion = std::make_unique<forms::GuionDialogos>(
        [](const QString& f) { ADD_FAILURE() << "dialog script: " << f.toStdString(); });
  }
  void TearDown() override {
    Cerrar();
    guion.reset();
    shell::CerrarConexiones();
    shell::LiberarInstancia();
    ReiniciarContexto();
    EstablecerCarpetaPrograma(QString());
  }
  // The program as the host starts it, wired as main() wires it.
  bool Arrancar() {
    shell::InstalarEnlacesOpcionales();
    mdi = std::make_unique<shell::frm_mdi>();
    return mdi->Iniciar({QString(kCuit)});
  }
  bool Cerrar() {
    if (!mdi) return false;
    mdi->close();
    const bool compacto = mdi->CompactoAlCerrar();
    mdi.reset();
    shell::LiberarInstancia();  // as main() does once the event loop has ended
    return compacto;
  }
  // Texts of the boxes shown since the last call, then forgets them.
  QStringList Cuadros() {
    QStringList t = guion->Textos();
    forms::ServicioDialogos::Limpiar();
    return t;
  }
  QVariant Valor(const QString& sql, const QVariantList& p = {}) {
    auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
    QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
    rs->Close();
    return v;
  }

  QTemporaryDir raiz;
  QString programa;
  std::unique_ptr<shell::frm_mdi> mdi;
  std::unique_ptr<forms::GuionDialogos> guion;
};

// ---- a user's gestures -----------------------------------------------------------
void Pulsar(QWidget* w);                                   // on screen and enabled, as a user sees it
bool Elegir(forms::ComboBox* c, const QString& texto);     // arrows through the list to the item
bool ElegirPrimero(forms::ComboBox* c);                    // the first item of the list
void Salir(QWidget* w);                                    // leaves the field with Tab
void Escribir(QWidget* w, const QString& texto);           // replaces what the field holds
void ClicFila(forms::GrillaDatos* g, int fila);
void Mostrar(forms::Ventana& v);                           // activates a window that is shown
// The names of the visible controls of a window that lie outside what it shows.
QStringList ControlesFuera(const QWidget& v);

}  // namespace kvx::integracion
