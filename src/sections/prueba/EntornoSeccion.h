#pragma once
// What the section windows' tests share: a program folder of their own with
// the shipped catalog (Sistema.mdb) and Cad files, a new user database linked
// to both as the start-up links it, the taxpayer, one procedure and its
// parcels, a dialog script, and the gestures of a user (typing, clicking,
// opening a node of the navigator).

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/ImprimirQt.h"


class QWidget;
namespace kvx::forms {
class Ventana;
}
namespace kvx::declaration {
class frmLista;
}

namespace kvx::sections::prueba {

inline constexpr double kCuit = 20123456786.0;

class EntornoSeccion : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // ---- data ----
  // A procedure of class `clase` and type `tipo` (the whole id, e.g. 401),
  // made the open one (vgl_IdTramite, vgl_IdTipo, vgl_IdSubtra as the list sets them).
  void Tramite(long id, long clase, long tipo);
  // A parcel of the open procedure; `extra` holds pairs of column name and value.
  void Parcela(long ordinal, const QVariantList& extra = {});
  // A row of a per-parcel table (ordinal >= 0: Id_Ordinal) or a per-procedure
  // one (ordinal < 0); `extra` holds pairs of column name and value.
  void Fila(const QString& tabla, long ordinal, const QVariantList& extra = {});
  void Ejecutar(const QString& sql, const QVariantList& p = {});
  // Plain SQLite on the user database, past the Jet dialect (triggers that
  // make a save fail, as CREATE TRIGGER f BEFORE INSERT ON T BEGIN SELECT
  // RAISE(ABORT, 'x'); END).
  void Nativo(const QString& sql);
  // Each column of the first row of `tabla` that `condicion` selects, as
  // SQLite stores it (NULL, 45, real 45.5, '45'): the value with its
  // stored type, past any conversion of the recordset. Empty without a row.
  std::map<QString, QString> Almacenado(const QString& tabla, const QString& condicion);
  // The first column of the first row, or Null.
  QVariant Valor(const QString& sql, const QVariantList& p = {});
  long Contar(const QString& tabla, const QString& condicion = QString(), const QVariantList& p = {});
  // Makes `ordinal` the navigator's current parcel (vgl_OrdParcela, partido, partida).
  void ParcelaActual(long ordinal);

  // ---- boxes ----
  forms::GuionDialogos& Guion() { return *guion_; }
  // The texts of the boxes shown since the last call.
  QStringList Cuadros();

  // ---- the navigator ----
  // Shows the navigator on the open procedure (its first parcel current).
  declaration::frmLista& Navegador();
  // Opens the node `clave` as a user does (select, Enter). The section window
  // shows modally: `guion` runs inside its modal loop and must close it.
  // Answers whether a window showed.
  bool AbrirNodo(const QString& clave, const std::function<void(forms::Ventana&)>& guion);
  // The image key of the node ("lleno", "vacio"...), "(sin nodo)" when absent.
  QString Marca(const QString& clave);

  // ---- gestures by window ----
  // A chain of modal windows driven step by step: each window that shows
  // runs the next gesture queued under its name.
  using Gesto = std::function<void(forms::Ventana&)>;
  void En(const QString& ventana, Gesto g) { gestos_[ventana].push_back(std::move(g)); }
  // The modal-loop script that runs the queued gestures (a window with none
  // left fails the test and is closed).
  Gesto Despachar();
  // Opens the node `clave` with that script and checks that every queued
  // gesture ran; the queue is empty afterwards.
  void AbrirConGestos(const QString& clave);

  // ---- gestures ----
  static void Escribir(QWidget* w, const QString& texto);  // focus, select all, type
  static void Clic(QWidget* w);                            // must be visible and enabled
  // A button pressed through the accessibility tree, as a screen reader
  // presses it (a box's modality stops the mouse and the keys, not this);
  // back once the animated press has clicked (at once when it is refused).
  static void PresionarAccesible(QWidget* w);
  static void Tildar(QWidget* w, bool marcado);            // check box / option
  static void Elegir(QWidget* combo, const QString& texto);  // combo item by its text
  static void Boton(forms::Ventana& v, const QString& nombre) { Clic(Control(v, nombre)); }
  static QWidget* Control(forms::Ventana& v, const QString& nombre);

  // ---- what a window shows ----
  static long Modo(forms::Ventana& v);                         // the maintenance mode
  static bool Visible(forms::Ventana& v, const QString& nombre);  // present and shown
  static QString Texto(forms::Ventana& v, const QString& nombre);  // caption or text

  // ---- a window opened by code ----
  // Runs `abrir` (a dispatch entry, a step's opener) with `guion` inside the
  // modal loop of the window it shows; the script must close it. Answers
  // whether a window showed.
  static bool AbrirModal(const std::function<void()>& abrir, const std::function<void(forms::Ventana&)>& guion);
  // Runs `guion` on a window that showed modally; a window the script left
  // open fails the test and is closed.
  static void Guiar(forms::Ventana& w, const std::function<void(forms::Ventana&)>& guion);

  QTemporaryDir dir_;
  QString programa_;

 private:
  std::unique_ptr<forms::GuionDialogos> guion_;
  std::map<QString, std::deque<Gesto>> gestos_;
};

}  // namespace kvx::sections::prueba
