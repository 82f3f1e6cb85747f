#pragma once
// The skeleton every section window of the declaration stands on.
//
// A section window is a FrmMantenimiento declared as data; what this file
// adds is what all of them share, so that a window's own code is its rules:
//
//  - registration with the navigator: RegistrarSeccion<frmX>("frmX") from the
//    folder's registration function (kvx::registro::kvx_sections_<folder>());
//  - the parcel context: the open procedure and the navigator's current
//    parcel, read afresh at every query (ClaveTramite, ClaveParcela);
//  - ordinals: the largest stored + 1, else 1 (ProximoOrdinal);
//  - one save helper, EnTransaccion: the whole save runs in one transaction;
//    the first failing statement is rolled back, shown once through
//    CMensaje.MostrarError and answered false, so the window keeps its
//    editing mode and what the user typed;
//  - VentanaSeccion: load and activation as every section does them, the
//    accept going through that helper, the delete question;
//  - one-row sections: "Alt" offered only while the row is missing (OfrecerAlta).
//
//   class frmListaObserva : public sections::VentanaSeccion {
//     void RefrescarDatos() override { AbrirDatos(*vgo_Base, sql, db::dbOpenDynaset, ClaveParcela()); }
//     void Guardar() override { ... statements that throw ErrorJet on failure ... }
//   };

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

#include "declaration/Enlaces.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/Ventana.h"

namespace kvx::sections {

// ---- registration ------------------------------------------------------------

// Registers a section window under its name: the navigator shows it modally
// and returns when it has closed. Answers false for a name the navigator's
// dispatch does not know.
template <class W>
bool RegistrarSeccion(const QString& nombre) {
  return declaration::RegistrarVentanaSeccion(nombre, [] { forms::Instancia<W>().Show(forms::vbModal); });
}
// The same for a graphic step of the closing ("frmCroquis", "frmCad", ...).
template <class W>
bool RegistrarPaso(const QString& nombre) {
  return declaration::RegistrarPasoGrafico(nombre, [] { forms::Instancia<W>().Show(forms::vbModal); });
}

// ---- parcel context ----------------------------------------------------------

// {Cuit, Id_Tramite} of the open procedure, for "Cuit=? And Id_Tramite=?".
QVariantList ClaveTramite();
// {Cuit, Id_Tramite, Id_Ordinal} with the navigator's current parcel
// (vgl_OrdParcela), for "Cuit=? And Id_Tramite=? And Id_Ordinal=?".
QVariantList ClaveParcela();
// The two conditions above, as the windows write them.
inline const char* kWhereTramite = "Cuit=? And Id_Tramite=?";
inline const char* kWhereParcela = "Cuit=? And Id_Tramite=? And Id_Ordinal=?";
// The declaration forms of the current parcel, bound with ClaveParcela(): a
// class-13 procedure holds its forms for the procedure as a whole, under the
// ordinal 0 that no parcel has; the other classes hold them per parcel.
inline const char* kWhereFormularios = "Cuit=? And Id_Tramite=? And (Id_Ordinal=? Or Id_Ordinal=0)";
// The navigator's current parcel.
long ParcelaActual();

// ---- ordinals ----------------------------------------------------------------

// The largest `campo` among the rows of `tabla` meeting `condicion` (bound
// with `parametros`) plus 1; 1 when no row does. Gaps are kept: after 1 and 3
// the next is 4.
long ProximoOrdinal(db::CBaseDatos& base, const QString& tabla, const QString& campo, const QString& condicion,
                    const QVariantList& parametros);

// ---- the save helper ---------------------------------------------------------

// Runs `cuerpo` inside one transaction of `base` (vgo_Base when null). When a
// statement fails (ErrorJet, or any other exception the body throws) the
// transaction is rolled back, the error shown once through
// CMensaje.MostrarError and false answered; nothing of the body stays stored.
// Nests inside a transaction the caller already opened (as a savepoint).
bool EnTransaccion(const std::function<void()>& cuerpo, db::CBaseDatos* base = nullptr);

// The error text a failed statement shows: its description, or "<number> - <description>"
// when the description is empty.
QString TextoError(const db::ErrorJet& e);

// Raised by a save body to stop with a notice of its own (a rule the user
// broke that is only known inside the save): the transaction is rolled back
// and the notice shown with MostrarAviso instead of an error.
class Rechazo : public std::runtime_error {
 public:
  explicit Rechazo(const QString& aviso) : std::runtime_error("rechazo"), aviso_(aviso) {}
  const QString& Aviso() const { return aviso_; }

 private:
  QString aviso_;
};

// ---- the section window ------------------------------------------------------

class VentanaSeccion : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  explicit VentanaSeccion(QWidget* parent = nullptr) : FrmMantenimiento(parent) {}

  // The boxes of every section are titled "Atención !!!".
  void Aviso(const QString& texto, QObject* foco = nullptr);
  // Yes/No question titled "Atención !!!"; true for Yes.
  bool Pregunta(const QString& texto);

 protected:
  // Form_Load: the pattern (CargarPatron), centred on the screen, the data
  // read and the mode set. Windows that need more call it first.
  void Form_Load() override;
  // Form_Activate: the data read again and the mode set.
  void Form_Activate() override;

  // What "Acep" stores, as statements that throw on failure. GuardarDatos runs
  // it through EnTransaccion, so a window normally overrides Guardar only.
  virtual void Guardar() {}
  // Checks before the save that may refuse with a notice; true lets it go on.
  virtual bool Validar() { return true; }
  bool GuardarDatos() override;

  // The delete behind "Elim": asks `pregunta` (titled "Atención !!!"); on Yes
  // runs `cuerpo` in one transaction, then reads the data again and sets the
  // mode. Answers true when the rows were deleted.
  bool EliminarConPregunta(const QString& pregunta, const std::function<void()>& cuerpo);

  // One-row sections: the button (by name) that adds is offered only while
  // `hayFila` is false. Its design tag is kept on first use; with a row its
  // ENABLED and VISIBLE lists are emptied.
  void OfrecerAlta(const QString& boton, bool hayFila);

  // The number of rows of the data control (0 without one).
  long Filas() const;
};

// The same for a window that is not a maintenance window (a step window).
bool PreguntaAtencion(const QString& texto);
void AvisoAtencion(const QString& texto, QObject* foco = nullptr);

}  // namespace kvx::sections
