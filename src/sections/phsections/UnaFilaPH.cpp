/*
 * Writes, opens and deletes the single row behind a window, and shows failures as messages.
 * EscribirFila chooses between update and insert by counting the rows under the key. AbrirFila
 * goes through Intentar, which turns an exception into a message and a false result, while
 * BorrarFila hands its delete to EliminarConPregunta. Values travel as ? parameters, so their
 * order must follow the marks in the SQL text.
 */
#include "sections/phsections/UnaFilaPH.h"

#include <stdexcept>

#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"

namespace kvx::sections::phsections {

using namespace kvx::forms;

void EscribirFila(const QString& tabla, const QString& donde, const QStringList& claveCols, const QVariantList& clave,
                  const Columnas& columnas) {
  auto rs = vgo_Base->AbrirRecordset("Select Count(*) From " + tabla + " Where " + donde, db::dbOpenSnapshot, clave);
  const bool existe = !rs->EOF_() && rs->Value(0).toLongLong() > 0;
  rs->Close();
  QVariantList valores;
  if (existe) {
    QStringList asignaciones;
    for (const auto& [col, val] : columnas) {
      asignaciones << col + "=?";
      valores << val;
    }
    // The marks of Set come before those of donde, so the key values go last: two columns and a
    // one-value key bind as column, column, key.
    vgo_Base->Ejecutar("Update " + tabla + " Set " + asignaciones.join(", ") + " Where " + donde, valores + clave);
    return;
  }
  QStringList cols = claveCols, marcas;
  valores = clave;
  for (const auto& [col, val] : columnas) {
    cols << col;
    valores << val;
  }
  for (int i = 0; i < cols.size(); ++i) marcas << "?";
  vgo_Base->Ejecutar("Insert Into " + tabla + " (" + cols.join(", ") + ") Values (" + marcas.join(", ") + ")", valores);
}

void FalloConversion() { throw std::runtime_error("No coinciden los tipos"); }

QString VentanaPH::TituloVentana() const { return QString::fromUtf8("Trámites - ") + vgs_Titulo; }

void VentanaPH::Form_Load() {
  SetCaption(TituloVentana());
  VentanaSeccion::Form_Load();
}

void VentanaPH::Form_Activate() {
  SetCaption(TituloVentana());
  VentanaSeccion::Form_Activate();
}

bool VentanaPH::Intentar(const std::function<void()>& paso) {
  try {
    paso();
    return true;
  } catch (const db::ErrorJet& e) {
    Mensaje().MostrarError(TextoError(e), nullptr, 0);
  } catch (const std::exception& e) {
    Mensaje().MostrarError(QString::fromUtf8(e.what()), nullptr, 0);
  }
  return false;
}

void VentanaUnaFila::AbrirFila(const QString& sql, const QVariantList& clave) {
  Intentar([&] { AbrirDatos(*vgo_Base, sql, db::dbOpenDynaset, clave); });
  // This runs even when the opening failed, because Intentar does not rethrow; the Alta button
  // then follows what HayFila() reports.
  OfrecerAlta("cmdMant(0)", HayFila());
}

bool VentanaUnaFila::BorrarFila(const QString& pregunta, const QString& tabla, const QString& donde,
                                const QVariantList& clave) {
  return EliminarConPregunta(pregunta, [&] { vgo_Base->Ejecutar("Delete From " + tabla + " Where " + donde, clave); });
}

}  // namespace kvx::sections::phsections
