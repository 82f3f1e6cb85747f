#pragma once
// The windows of forms 912 and 915: the dated rows and the form-915
// characteristics by rubro. They run on the accession wizard's step chain
// (sections/accessions/Cadena.h) and reach each other only through it.

#include <QDate>

#include "sections/Seccion.h"
#include "sections/accessions/PasoCadena.h"

namespace kvx::sections::forms911 {

// The dated rows of form 912 or 915 (a date and nothing more).
class frmDDJJsDatas : public forms::FrmMantenimiento {
  Q_OBJECT
 public:
  frmDDJJsDatas();
  void cmdMant_Click(int indice) override;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void RefrescarDatos() override;
  void EstablecerModo() override;
  void MostrarFila() override;
  void DefinoGrilla() override;
  void Accion(const QString& acc) override;
  void Eliminar() override;

 private:
  void AbrirFilas(bool porFecha);
  bool Guardar();
  void Siguiente();
  void Anterior();
  long ordinalGuardado_ = 0;
  QDate fechaAnterior_;
};

// Form 915: the percentages of execution by rubro, destination, state and
// surface to appraise of a dated row.
class frmCaracteristicas915 : public accessions::PasoCadena {
  Q_OBJECT
 public:
  frmCaracteristicas915();
  // The rubro on screen: "a", "b" or "c".
  QString Rubro() const;
  // Chooses rubro a, b or c (0, 1, 2) and loads its scratch rows.
  void ElegirRubro(int indice);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void DefinoGrilla() override;
  void MostrarFila() override {}
  void Accion(const QString& acc) override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void LlenarDestinos(bool rubroC);
  void Guardar();
  void Editable(bool si);
  void AntesDeEditar(int col, int tecla, int& cancelar);
  void Tecla(int& tecla);
  void DespuesDeEditar(int col);
  long vml_EstCons = 0;
  bool cargando_ = false;
};

// Form 912: fences (35), silos (36), mills (37) and Australian tanks (38) of
// a dated row, three conservation-state lines per value.
class frmInstObrAcce912 : public accessions::PasoCadena {
  Q_OBJECT
 public:
  frmInstObrAcce912();
  // The dated row's date: the date of a new silo line.
  QDate Data() const { return data_; }
  void SetData(const QDate& d) { data_ = d; }
  void CargarValores();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void DefinoGrilla() override;
  void MostrarFila() override {}
  void Accion(const QString& acc) override;
  void Siguiente() override;
  void Anterior() override;

 private:
  long Caracter() const;
  long Valor() const;
  bool EsSilo() const;
  void AbrirValores();
  bool ValidarSilos();
  void Guardar();
  QDate data_;
  bool cargando_ = false;
};

// Set by the plantations' Finalizar: the installations window beneath ends
// the chain once the plantations have closed.
bool& PlantacionesFinalizadas();

// Form 912: the fruit and forest plantations of a dated row; its Finalizar
// marks the form loaded and ends the chain.
class frmInstPlantac912 : public accessions::PasoCadena {
  Q_OBJECT
 public:
  frmInstPlantac912();
  void CargarValores();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void RefrescarDatos() override;
  void DefinoGrilla() override;
  void MostrarFila() override;
  void Accion(const QString& acc) override;
  void Eliminar() override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void Variedades();
  int Elegida(const QString& arreglo) const;
  bool Guardar();
  bool cargando_ = false;
  QVariantList criterio_;
};

}  // namespace kvx::sections::forms911
