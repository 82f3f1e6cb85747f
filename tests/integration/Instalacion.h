#pragma once
// The shell's test installation (shell/prueba/Instalacion.h) with a home
// folder of its own for each test (the export folder and the settings live
// there), so tests run side by side, and the dialog script. The program is
// started through the main window as the host starts it, with the entries the
// program installs.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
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
#include "shell/prueba/Instalacion.h"

class QWidget;
namespace kvx::forms {
class ComboBox;
class GrillaDatos;
class Ventana;
}  // namespace kvx::forms

namespace kvx::integracion {

using prueba::kCuit;
using prueba::kNombre;

class Instalacion : public prueba::Instalacion {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raiz.isValid());
    qputenv("HOME", QFile::encodeName(raiz.filePath("casa")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz.filePath("casa/.config")));
    QDir().mkpath(raiz.filePath("casa/.config"));
    prueba::Instalacion::SetUp();
    guion = std::make_unique<forms::GuionDialogos>(
        [](const QString& f) { ADD_FAILURE() << "dialog script: " << f.toStdString(); });
  }
  void TearDown() override {
    Cerrar();
    guion.reset();
    prueba::Instalacion::TearDown();
  }
  // The program as the host starts it, wired as main() wires it.
  bool Arrancar() {
    shell::InstalarEnlacesOpcionales();
    return prueba::Instalacion::Arrancar({QString(kCuit)});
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

  std::unique_ptr<forms::GuionDialogos> guion;
};

// The script of the modal windows shown while it lives (Ventana::AlMostrarModal).
// A window runs its script from a call queued on its own modal loop; a window
// that closes before that loop turns once (a refusal, a window that unloads
// itself at its opening) leaves the call queued on the window, which lives on,
// and it runs at the next turn of events, in whatever test runs then. A script
// refers to the frame that set it (its locals, the caller's script); once this
// object is gone such a late call does nothing, and the hook is cleared.
class GuionModal {
 public:
  explicit GuionModal(std::function<void(forms::Ventana&)> guion);
  ~GuionModal();
  GuionModal(const GuionModal&) = delete;
  GuionModal& operator=(const GuionModal&) = delete;

 private:
  std::shared_ptr<bool> vigente_;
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
