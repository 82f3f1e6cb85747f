#pragma once
// The maintenance-window pattern: a form-level mode vml_Modo, the control
// register RegistroControles, a data control with its grid and data frame,
// and the cmdMant buttons dispatched on the ACC word of the clicked button's
// tag. A window derives from it, declares its controls, names its data
// control and data frame, and overrides the routines its rules change.
//
//   class frmInspectores : public FrmMantenimiento {   // procedure/frmInspectores.cpp
//     frmInspectores() { DeclararControles(); SetNombres("dtaDatos", "fraDescr"); }
//     // Declarar(std::vector<DeclControl>{...} + BotonesMant({9100, 555, 555, Botonera::Inspectores}, {...}))
//     void Form_Load() override { CargarPatron(); ...; RefrescarDatos(); DefinoGrilla(); }
//     void RefrescarDatos() override { dtaDatos()->Abrir(*vgo_Base, sql, db::dbOpenDefault, Clave()); }
//     std::vector<Chequeo> Chequeos() override { return {Requeridos("fraRegistro"), [this] { ... }}; }
//     bool GuardarDatos() override { ... }
//     void TrasGuardar() override { FrmMantenimiento::TrasGuardar(); BuscarRegistro(); }
//   };
//
// The other windows on it, each with its checks and its return to browsing
// on the one accept: the procedure's list (procedure/frmPpal.h) and parcels
// (procedure/frmVIL.h), the parcel identification (parcels/frmControl.h,
// frmControlPH.h), the block-survey windows (audit/frmAuditoria.h,
// frmAuditoriaDet.h) and, through the skeleton of sections/Seccion.h, every
// section window of the declaration. Their button columns are declared as
// data (platform/forms/Botonera.h).
//
// Default behaviour (each may be overridden):
//  - CargarPatron(): KeyPreview on, picMant takes frm_botones' strip picture,
//    RegistrarControles, AsignarImagenes on cmdMant, centred; connects the
//    cmdMant clicks and the data control's Reposition to MostrarFila.
//  - EstablecerModo(): 0/4 -> 4 without rows else 0; 1/5 -> 5 or 1; 2, 3 stay;
//    then AplicarModo(this, mode, true, true).
//  - MostrarFila(): data frame visible; editing or no current row ->
//    LimpiarControles(frame), else MostrarRegistro; then AplicarModo.
//  - cmdMant_Click(i): ACC word of cmdMant(i) -> Accion(word):
//    "A" mode 2 + frame reset; "M" mode 3; "E" Eliminar(); "O" Aceptar():
//    Chequeos() in order (the required entries, then the numbers' limits),
//    GuardarDatos, then TrasGuardar() (mode 0, RefrescarDatos, the mode set);
//    "C" mode 0 and the current row shown again; "S" Unload. Other words do
//    nothing. The section windows' skeleton (sections/Seccion.h) runs this
//    same accept, its GuardarDatos one transaction.

#include <functional>
#include <vector>

#include "platform/db/CBaseDatos.h"
#include "platform/forms/Botonera.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {

class ControlDatos;
class CMensaje;

class FrmMantenimiento : public Ventana {
  Q_OBJECT
 public:
  explicit FrmMantenimiento(QWidget* parent = nullptr);

  long vml_Modo = 0;
  CRegistroControles RegistroControles;

  // The data control and data frame the pattern works on.
  void SetNombres(const QString& controlDatos, const QString& marcoDatos);
  QString NombreDatos() const { return nombreDatos_; }
  QString NombreMarco() const { return nombreMarco_; }
  ControlDatos* Datos() const;

  // The helper objects (the shell hands the program's own; defaults are local).
  void SetUtiles(CUtiles* u) { utiles_ = u; }
  void SetMensaje(CMensaje* m) { mensaje_ = m; }
  CUtiles& Utiles() const;
  CMensaje& Mensaje() const;

  // Clicks a maintenance button by index (what a click on cmdMant(i) does).
  virtual void cmdMant_Click(int indice);

  // Whether the window holds what the user is typing and has not accepted:
  // adding or modifying; a window with editing of its own (a sub-list's row)
  // adds it.
  virtual bool EnEdicion() const { return vml_Modo == Alta || vml_Modo == Modificacion; }

 protected:
  void CargarPatron();
  // Opens sql into the data control (which fires Reposition -> MostrarFila),
  // then shows the row or resets the frame as RefrescarDatos does in the pattern.
  void AbrirDatos(kvx::db::CBaseDatos& base, const QString& sql, int tipo = kvx::db::dbOpenDefault,
                  const QVariantList& parametros = {});
  // The same with a recordset already opened.
  void AsignarDatos(kvx::db::RecordsetPtr rs);

  virtual void RefrescarDatos() {}
  virtual void EstablecerModo();
  // The mode EstablecerModo sets for the rows the data control holds.
  long ModoDeLasFilas() const;
  virtual void MostrarFila();

  // ---- the accept ("O"), one flow for every maintenance window ----
  // One check of the accept: true lets the accept go on; a check that
  // refuses has shown its notice.
  using Chequeo = std::function<bool()>;
  // The accept: the window's checks in order, then GuardarDatos, and on
  // success TrasGuardar(). Answers true when the save went through; a refused
  // check or save leaves the window in its mode with what was typed.
  bool Aceptar();
  // The checks of the accept, in order: before, between and after the
  // required entries of the frames a window names. By default the pattern's:
  // the required entries of the data frame, then the limits of its numbers.
  virtual std::vector<Chequeo> Chequeos();
  // The check of the required entries of `marco`.
  Chequeo Requeridos(const QString& marco);
  // The check of the limits of the numbers typed in `marco`.
  Chequeo Limites(const QString& marco);
  // What "Acep" stores; false when it refused (it has said why).
  virtual bool GuardarDatos() { return true; }
  // After a save that went through: back to browsing, the data read again
  // (the saved row shown) and the mode set.
  virtual void TrasGuardar();

  virtual void DefinoGrilla() {}
  virtual void Eliminar() {}
  virtual void Accion(const QString& acc);
  // "Salir" (Accion "S"): a way out the user takes, so it goes through
  // AdmiteCierre() as the close box does; a refused or cancelled unload
  // leaves the window as it is.
  void Salir();
  // A way out while editing is refused with a notice that says how to leave
  // (accept or cancel first): "Salir", the close box of a window manager, or
  // Alt+F4 never drop what was typed.
  bool AdmiteCierre() override;

  bool cargandoPatron_ = false;

 private:
  QString nombreDatos_, nombreMarco_;
  CUtiles* utiles_ = nullptr;
  CMensaje* mensaje_ = nullptr;
};

// The pattern's name as the windows know it.
using frmMantenimiento = FrmMantenimiento;

inline void FrmMantenimiento::AbrirDatos(kvx::db::CBaseDatos& base, const QString& sql, int tipo,
                                         const QVariantList& parametros) {
  AsignarDatos(base.AbrirRecordset(sql, tipo, parametros));
}

}  // namespace kvx::forms
