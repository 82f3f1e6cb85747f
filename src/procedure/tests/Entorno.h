#pragma once
// A fresh user database and a small catalog for each test, the dialog script,
// and the few gestures a user makes: choosing in a list, leaving a field,
// typing, pressing a button.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/ImprimirQt.h"

#include <ostream>

class QWidget;

namespace kvx::forms {
class ComboBox;
class GrillaDatos;
class Ventana;
}  // namespace kvx::forms

namespace kvx::prueba {

inline constexpr double kCuit = 20123456789.0;

class Entorno : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a statement on the user database (Jet text, bound values).
  void Ejecutar(const QString& sql, const QVariantList& p = {});
  // A value of the first row of a query on the user database (invalid when none).
  QVariant Valor(const QString& sql, const QVariantList& p = {});
  long Contar(const QString& tabla, const QString& condicion = "1=1", const QVariantList& p = {});
  // A procedure row of the taxpayer as an earlier session left it.
  void Tramite(long id, long clase, long tipo, const QString& aclara, const QVariantList& extra = {});
  // Texts of the boxes shown since the last call, then forgets them.
  QStringList Cuadros();

  QTemporaryDir dir_;
  std::unique_ptr<forms::GuionDialogos> guion_;
};

// ---- a user's gestures -----------------------------------------------------------
// The widget must be on screen and enabled, as a user sees it.
void Pulsar(QWidget* w);
// Focus into the list and arrow down until the item shows; false when it is not there.
bool Elegir(forms::ComboBox* c, const QString& texto);
// Leaves the field with Tab.
void Salir(QWidget* w);
// Focus and type (replacing what the field holds when reemplazar).
void Escribir(QWidget* w, const QString& texto, bool reemplazar = true);
// Clicks a row of a data-bound grid.
void ClicFila(forms::GrillaDatos* g, int fila);
// The REQ value of a control's tag.
bool Requerido(const QWidget* w);
bool Visible(const QWidget* w);
void Mostrar(forms::Ventana& v);

}  // namespace kvx::prueba
