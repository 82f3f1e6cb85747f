#pragma once
// What the horizontal-property windows of this folder share on top of the
// section skeleton: the caption "Trámites - " + the procedure's title at load
// and at every activation, database errors outside a save shown instead of
// ending the program, and, for the windows that keep at most one row (one per
// parcel or one per procedure), the row read with "Alt" offered only while it
// is missing, the row written as one insert or update with bound values, and
// the delete question with its statement in one transaction.

#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>
#include <vector>

#include "sections/Seccion.h"

namespace kvx::sections::phsections {

// Columns and their values for one row, in writing order.
using Columnas = std::vector<std::pair<QString, QVariant>>;

// Writes the row of `tabla` that `donde` (bound with `clave`) selects: an
// update when it exists, else an insert of the key columns `claveCols`
// (values `clave`, in order) and the columns. Throws on failure.
void EscribirFila(const QString& tabla, const QString& donde, const QStringList& claveCols,
                  const QVariantList& clave, const Columnas& columnas);

// A statement's failure that is not the database's (a text that is not a
// number): raised inside a save, shown as its error and rolled back.
[[noreturn]] void FalloConversion();

class VentanaPH : public VentanaSeccion {
 public:
  explicit VentanaPH(QWidget* parent = nullptr) : VentanaSeccion(parent) {}

 protected:
  // "Trámites - " + vgs_Titulo.
  virtual QString TituloVentana() const;
  void Form_Load() override;
  void Form_Activate() override;
  // Runs `paso`; a database error is shown through CMensaje.MostrarError and
  // false answered, the window staying as it is.
  bool Intentar(const std::function<void()>& paso);
};

class VentanaUnaFila : public VentanaPH {
 public:
  explicit VentanaUnaFila(QWidget* parent = nullptr) : VentanaPH(parent) {}

 protected:
  // Opens the row into the data control and offers "Alt" (cmdMant(0)) only
  // while it is missing.
  void AbrirFila(const QString& sql, const QVariantList& clave);
  // The delete: `pregunta`, then on Yes "Delete From tabla Where donde" in
  // one transaction; the window reads its row again.
  bool BorrarFila(const QString& pregunta, const QString& tabla, const QString& donde, const QVariantList& clave);
  bool HayFila() const { return Filas() > 0; }
};

}  // namespace kvx::sections::phsections
