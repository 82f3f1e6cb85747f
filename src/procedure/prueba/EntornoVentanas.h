#pragma once
// The test environment of the procedure chain's windows, shared by the
// procedure, work-paper and parcel tests: a fresh user database and catalog
// database for each test (the folder's fixture writes its catalog rows), the
// dialog script, and the gestures a user makes: choosing in a list, leaving a
// field, typing, pressing a button, clicking a grid row.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/ImprimirQt.h"

class QWidget;

namespace kvx::db {
class CBaseDatos;
}
namespace kvx::forms {
class ComboBox;
class GrillaDatos;
class Ventana;
}  // namespace kvx::forms

namespace kvx::prueba {

inline constexpr double kCuit = 20123456789.0;

class EntornoVentanas : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The folder's catalog rows, in the catalog database and (as the start-up
  // links them) in the user database, and whatever else its windows need.
  virtual void Preparar(db::CBaseDatos& sistema, db::CBaseDatos& usuario) = 0;
  // Unloads the folder's own windows and forgets its entries; the procedure
  // list and the parcels of origin are unloaded after it.
  virtual void DescargarVentanas() {}

  // Runs a statement on the user database (Jet text, bound values).
  void Ejecutar(const QString& sql, const QVariantList& p = {});
  // Runs SQLite's own text on the user database (a trigger that makes a
  // write fail, to show that a step is stored whole or not at all).
  void Nativo(const QString& sql);
  // A value of the first row of a query on the user database (invalid when none).
  QVariant Valor(const QString& sql, const QVariantList& p = {});
  long Contar(const QString& tabla, const QString& condicion = "1=1", const QVariantList& p = {});
  // Every column of the rows of `tabla` that `condicion` (SQLite text, no
  // values bound) selects, as the file stores them: "column=TYPE:value", TYPE
  // the storage class (INTEGER, REAL, TEXT, BLOB, NULL), a text quoted, so a
  // test sees a 0 stored for a Null, '' for a blank, a text for a number.
  QStringList FilaGuardada(const QString& tabla, const QString& condicion);
  // Texts of the boxes shown since the last call, then forgets them.
  QStringList Cuadros();

  QTemporaryDir dir_;
  std::unique_ptr<forms::GuionDialogos> guion_;
};

// ---- a user's gestures -----------------------------------------------------------
// The widget must be on screen and enabled, as a user sees it.
void Pulsar(QWidget* w);
// Focus into the list and arrow to the item; false when it is not there.
bool Elegir(forms::ComboBox* c, const QString& texto);
// Leaves the field with Tab.
void Salir(QWidget* w);
// Focus and type (replacing what the field holds when reemplazar); the field
// must be on screen and enabled.
void Escribir(QWidget* w, const QString& texto, bool reemplazar = true);
// Types each of the named boxes' texts (name, text pairs).
void Completar(forms::Ventana& v, const QStringList& pares);
// Clicks a row of a data-bound grid.
void ClicFila(forms::GrillaDatos* g, int fila);
// The REQ value of a control's tag.
bool Requerido(const QWidget* w);
bool Visible(const QWidget* w);
// Shows the window modeless and makes it the active one.
void Mostrar(forms::Ventana& v);
// Makes a window already on screen the active one.
void Activar(forms::Ventana& v);

}  // namespace kvx::prueba
