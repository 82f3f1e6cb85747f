#pragma once
// The procedure list and header: the taxpayer's procedures newest first, the
// header of the current one, the maintenance actions on it, and Siguiente into
// the chain of entry windows.

#include <QString>

#include "platform/forms/FrmMantenimiento.h"

namespace kvx::forms {
class ComboBox;
class ControlDatos;
class GrillaDatos;
class TelvarBox;
}  // namespace kvx::forms

class QCheckBox;
class QRadioButton;

namespace kvx::procedure {

class frmPpal : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmPpal();

  // Form-level state shared by the header rules, the display and the save.
  int vmi_Clase = 0;
  long vmv_TipoDesde = 1;
  long vml_TipoHasta = 99;
  long vmv_ClaseAnterior = 0;
  long vml_SubtraAnterior = 0;
  bool vmb_LeyCargada = false;
  QString vms_OrigenGuardado;

  forms::ControlDatos* dtaDatos() const;
  // Puts the list on a procedure (find-first "Id_Tramite=" + id) and shows it.
  void PosicionarEn(long idTramite);
  // The list query (the list moves to its newest row) and the mode rule.
  void CargarTramites();
  // The pattern's mode rule (the list's rows), called by the procedure's windows.
  using FrmMantenimiento::EstablecerModo;

  // "Siguiente".
  void cmdSig_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  // The window has no close box: only the program unloads it.
  void Form_QueryUnload(int& cancel, int modoDescarga) override {
    if (modoDescarga == 0) cancel = 1;
  }
  bool eventFilter(QObject* o, QEvent* e) override;

  void RefrescarDatos() override;
  void DefinoGrilla() override;
  void MostrarFila() override;
  bool GuardarDatos() override;
  void Accion(const QString& acc) override;

 private:
  void DeclararControles();
  // Header rules.
  void cboClase_Click();
  void cboClase_LostFocus();
  void cboSubTra_LostFocus();
  void cboDestino_Click();
  void cboDestino_LostFocus();
  void cboOrigen_Click();
  void OpProfesion_Click(int indice);
  void OpEnCarac_Click(int indice);
  // Shared rules.
  void ListaTiposDeClase(int clase);
  void DisposicionColumnas(bool vaciarTipos);
  void ListaDestinosDeGrupo();
  void ListaMotivos(int profesion);
  void ReglaCodigoTipo();
  // Actions.
  void Agregar();
  void Modificar();
  void Eliminar() override;
  // The accept is the pattern's: these checks, GuardarDatos, TrasGuardar.
  std::vector<Chequeo> Chequeos() override;
  bool ReglasDelEncabezado();
  void TrasGuardar() override;
  void Cancelar();
  void Paquete();

  // Codes of the lists' choices (0 without a choice).
  long CodigoDe(forms::ComboBox* c) const;
  void Elegir(forms::ComboBox* c, const QVariant& codigo);
  void Mostrar(const QString& nombre, bool visible);
  void Etiquetar(const QString& nombre, const QString& tag);
  void OcultarOrigenYProfesion();

  forms::ComboBox* cbo(const QString& n) const;
  QRadioButton* op(const QString& base, int i) const;
  QCheckBox* chk(const QString& n) const;

  bool mostrando_ = false;
  bool destinosLeidos_ = false;  // the destinations of the group shown were read for this row
  long modoDeLaFila_ = -1;       // the mode the last row shown applied (-1: none since the list was read)
  bool cascada_ = false;  // the accept of a change to class 20, type 2005
};

}  // namespace kvx::procedure
