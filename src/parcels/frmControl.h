#pragma once
// The parcel identification of every procedure class but 13: the procedure's
// parcels in a grid and, for the parcel chosen, its type, construction state,
// nomenclature or provisional letter, registry stamp, units, notes and the
// declaration check boxes; add, modify, delete, and the closing step that
// creates the procedure's declaration-form rows.

#include <QString>
#include <QVariantList>

#include "parcels/Nomenclatura.h"
#include "platform/forms/FrmMantenimiento.h"

class QCheckBox;
class QRadioButton;

namespace kvx::forms {
class ComboBox;
class ControlDatos;
class TelvarBox;
}  // namespace kvx::forms

namespace kvx::parcels {

class frmControl : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmControl();

  long vml_Ordinal = 0;
  bool vmb_NomenclaturaCad = false;

  forms::ControlDatos* dtaDatos() const;

  void cmdSiguiente_Click();
  void cmdAnterior_Click();
  void cmdCancelar_Click();

  // Copies a nomenclature waiting in the CAD exchange table into the fields.
  void ImportarNomenclaturaCad(const QString& tabla, long partido, long partida, long ordinal, bool& importado);
  void ConfigurarTildes(long estado);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

  void RefrescarDatos() override;
  void DefinoGrilla() override;
  void MostrarFila() override;
  bool GuardarDatos() override;
  void Eliminar() override;
  void Accion(const QString& acc) override;

 private:
  void DeclararControles();
  QString ConsultaParcelas(bool activacion) const;
  void ActualizarGrilla();
  void ReglasActivacion();
  void LlenarCatalogos();
  void ReglaR1();
  void ReglaR2();
  void cmbTipo_Click();
  void cmbEstado_Click();
  void opOblea_Click(int indice);
  void chkPlano_Click();
  void chkRatificacion_Click(bool ratifica);
  void chkLey_Click(bool tramitar);
  void chkAmpliacion_Click();
  // The accept is the pattern's: these checks, GuardarDatos, TrasGuardar.
  std::vector<Chequeo> Chequeos() override;
  bool ReglasDeLaParcela();
  // The unit kind of the subparcel `sub` into the context's marks; false
  // (the user told) when it has none.
  bool UnidadDeLaSubparcela(const QString& sub);
  void TrasGuardar() override;
  // Save steps (false: refused, declined or failed; the caller rolls back).
  bool PasosGuardar();
  // The parcel row `parcela` (its key) as the window shows it.
  void GuardarFila(const QVariantList& parcela);
  // The steps of Siguiente over the procedure's parcels `parcelas` (false:
  // refused, the user told).
  bool ParcelasEnRegla(const db::RecordsetPtr& parcelas, bool& construida);
  bool CircunscripcionCargada(const db::RecordsetPtr& parcelas);
  bool PasosDeLaClase(db::CBaseDatos& base, const QVariantList& tramite, bool construida);
  bool MarcasDeLaLey(db::CBaseDatos& base, const QVariantList& tramite);
  void CrearFormulariosDelTramite(db::CBaseDatos& base, const QVariantList& tramite, const db::RecordsetPtr& parcelas);
  bool SinCambiosDelCad(db::CBaseDatos& base, const QVariantList& tramite);
  PartesNomenclatura Partes() const;

  // Controls.
  forms::TelvarBox* txt(const QString& n) const;
  QCheckBox* chk(const QString& n) const;
  forms::ComboBox* cbo(const QString& n) const;
  QRadioButton* op(int i) const;
  bool Tildado(const QString& n) const;
  bool Visto(const QString& n) const;  // shown as the window lays it out
  void Mostrar(const QString& n, bool visible);
  void Etiquetar(const QString& n, const QString& tag);
  void Mover(const QString& n, int leftTwips, int topTwips);
  QVariant Fila(const char* campo) const;  // current row of dtaDatos, Null without one
  long EstadoElegido() const;              // -1 when no entry is chosen

  // The procedure's parcels as the window last read them: the duplicate
  // searches of the save look in it.
  db::RecordsetPtr parcelas_;
  bool mostrando_ = false;  // the rules of the boxes wait while a row is shown or cleared
  bool llenando_ = false;   // the combos' rules wait while their lists are filled
};

}  // namespace kvx::parcels
