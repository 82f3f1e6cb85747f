#pragma once
// A fresh user database with a small catalog for each test, the dialog
// script, and the gestures of a user at the parcel windows.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/ImprimirQt.h"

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

  void Ejecutar(const QString& sql, const QVariantList& p = {});
  QVariant Valor(const QString& sql, const QVariantList& p = {});
  long Contar(const QString& tabla, const QString& condicion = "1=1");
  // The open procedure (its row and the context the procedure list sets).
  void Tramite(long id, long clase, long tipo);
  // A parcel row as the parcels of origin step leaves it; extra: field, value pairs.
  void Parcela(long ordinal, long tipoParc, long estadoP, long estadoC, const QVariantList& extra = {});
  // The nomenclature parts of a stored parcel, as "det_Circ", 2, ... pairs.
  static QVariantList Nomenclatura(const QStringList& partes13);
  // Texts of the boxes shown since the last call, then forgets them.
  QStringList Cuadros();
  // A Cad folder with a Nomencla.dbf linked into the user database; each row
  // {Pdo, Pda, Ordinal, Circ (Null when empty), Secc, ChaN, ChaL, QtaN, QtaL,
  //  FraN, FraL, MzaN, MzaL, ParcN, ParcL, Capturar}.
  void Nomencla(const std::vector<QStringList>& filas);

  QTemporaryDir dir_;
  std::unique_ptr<forms::GuionDialogos> guion_;
};

// The widget must be on screen and enabled, as a user sees it.
void Pulsar(QWidget* w);
bool Elegir(forms::ComboBox* c, const QString& texto);
void Escribir(QWidget* w, const QString& texto);
void ClicFila(forms::GrillaDatos* g, int fila);
void Mostrar(forms::Ventana& v);
// Types each of the named boxes' texts (name, text pairs).
void Completar(forms::Ventana& v, const QStringList& pares);

}  // namespace kvx::prueba
