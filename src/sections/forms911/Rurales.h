#pragma once
// The windows of forms 911, 912 and 915: the dated rows, the form-915
// characteristics by rubro, the form-912 installations and plantations, and
// the form-911 areas, characteristics and land valuation. They run on the
// accession wizard's step chain (sections/Cadena.h) and reach
// each other only through it.

#include <QDate>

#include "sections/Seccion.h"
#include "sections/PasoCadena.h"
#include "sections/forms911/Pasos.h"

namespace kvx::sections::forms911 {

// The dated rows of form 912 or 915 (a date and nothing more).
class frmDDJJsDatas : public sections::VentanaFilasFechadas {
  Q_OBJECT
 public:
  frmDDJJsDatas();

 protected:
  QDate FechaReferencia() const override;
  QString OrdenFilas() const override;
  void FilasLeidas() override;
  void SinFila() override;
  void TrasAlta() override;
  std::vector<Chequeo> Chequeos() override;
  bool Validar() override;
  void Guardar() override;
  bool Borrable() const override;
  void BorrarDeLaFila(qlonglong ordinal) override;
  void SeguirFila() override;
};

// Form 915: the percentages of execution by rubro, destination, state and
// surface to appraise of a dated row.
class frmCaracteristicas915 : public sections::PasoCadena {
  Q_OBJECT
 public:
  frmCaracteristicas915();
  // The rubro on screen: "a", "b" or "c".
  QString Rubro() const;
  // Chooses rubro a, b or c (0, 1, 2) and loads its scratch rows.
  void ElegirRubro(int indice);

 protected:
  void Form_Activate() override;
  QString TituloVentana() const override;
  void EstablecerModo() override;
  void MostrarFila() override {}
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void TrasGuardar() override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void LlenarDestinos(bool rubroC);
  // The conservation state stored: 1, 2, or 3 for any other choice.
  long EstadoGuardado() const;
  void AntesDeEditar(int col, int tecla, int& cancelar);
  void Tecla(int& tecla);
  void DespuesDeEditar(int col);
  long vml_EstCons = 0;
  bool cargando_ = false;
};

// Form 912: fences (35), silos (36), mills (37) and Australian tanks (38) of
// a dated row, three conservation-state lines per value.
class frmInstObrAcce912 : public sections::PasoCadena {
  Q_OBJECT
 public:
  frmInstObrAcce912();
  // The dated row's date: the date of a new silo line.
  QDate Data() const { return data_; }
  void SetData(const QDate& d) { data_ = d; }
  void CargarValores();

 protected:
  void Form_Activate() override;
  QString TituloVentana() const override;
  void DefinoGrilla() override;
  void EstablecerModo() override;
  void MostrarFila() override {}
  void Accion(const QString& acc) override;
  void Cancelar() override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void Siguiente() override;
  void Anterior() override;

 private:
  long Caracter() const;
  long Valor() const;
  bool EsSilo() const;
  void AbrirValores();
  bool ValidarSilos();
  QDate data_;
  bool cargando_ = false;
};

// Set by the plantations' Finalizar: the installations window beneath ends
// the chain once the plantations have closed.
bool& PlantacionesFinalizadas();

// Form 912: the fruit and forest plantations of a dated row; its Finalizar
// marks the form loaded and ends the chain.
class frmInstPlantac912 : public sections::PasoCadena {
  Q_OBJECT
 public:
  frmInstPlantac912();
  void CargarValores();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  QString TituloVentana() const override;
  void Preparar() override;
  void RefrescarDatos() override;
  void EstablecerModo() override;
  void MostrarFila() override;
  void Accion(const QString& acc) override;
  std::vector<Chequeo> Chequeos() override;
  bool Validar() override;
  void Guardar() override;
  void TrasGuardar() override;
  void Eliminar() override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void Variedades();
  int Elegida(const QString& arreglo) const;
  bool cargando_ = false;
  // The key of the plantation being saved, as typed, and as it was stored
  // (empty for a new one): production, state, plantation, variety.
  QVariantList nuevo_, actual_;
};

// ---- form 911 ---------------------------------------------------------------

// The number of areas of the parcel's form 911 (the chain's first step).
class frmListaDefAreas : public PasoSegunFilas {
  Q_OBJECT
 public:
  frmListaDefAreas();

 protected:
  void Preparar() override;
  void RefrescarDatos() override;
  bool HayFilas() const override { return hayFila_; }
  void MostrarFila() override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void TrasGuardar() override;
  void Siguiente() override;
  void Anterior() override;

 private:
  // The number of areas typed.
  long Tecleadas() const;
  // The dated row has its Areas row.
  bool HayArea() const;
  // The row read again after a delete: the number shown, or the frame cleared.
  void Releer();
  void Eliminar() override;
  bool hayFila_ = false;
  long vml_TotalAreas = 0;
};

// What tells the two characteristics steps of form 911 apart; everything
// else (the areas offered, the value list, the save) they share.
struct Variante911 {
  const char* ventana;       // window name
  const char* datos;         // data control of the characteristics
  bool porRubros;            // rubros 4, 5, 6 chosen by option (else rubro 2)
  const char* titulo;        // caption; with conSubtitulo, %1 stands for the step's subtitle
  bool conSubtitulo;
  int ayuda;                 // help context, 0 none
  bool muestraTotal;         // " de " + the number of areas
  bool guardaCarga;          // no value list loaded while the window loads
  bool confirmar;            // the confirm step on activation
  const char* sinArea;       // "Mod" without an area
  bool secuencial;           // the sequential-area rule on "Acep"
  bool cancGuardado;         // "Canc" shows the stored ticks again (else leaves the list as it is)
};
extern const Variante911 kCaracteristicas911;
extern const Variante911 kCaracSiMeLa911;

// One area's characteristics of form 911: per characteristic one value out
// of the catalog's list, stored under the area and its rubro.
class CaracteristicasArea911 : public sections::PasoCadena {
  Q_OBJECT
 public:
  explicit CaracteristicasArea911(const Variante911& v);
  // The value list of the current characteristic, with the stored tick of the area.
  void CargarValores();
  // 1 when a value is ticked and its characteristic row is ensured, 2 when none is.
  int ConfirmarCaracteristica();
  // The rubro written: 2, or 4, 5, 6 by the option chosen.
  long Rubro() const { return vml_Rubro; }
  long Area() const { return vml_Area; }
  long TotalAreas() const { return vml_TotalAreas; }
  // Chooses rubro 4, 5 or 6 (option 0, 1, 2) as the options do.
  void ElegirRubro(int indice);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Preparar() override;
  void EstablecerModo() override;
  void MostrarFila() override {}
  void Accion(const QString& acc) override;
  void Cancelar() override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;

 private:
  void Lista();
  void CargarAreas(long rubro);
  long Caracter() const;
  void ClickValores(int indice);
  void LimpiarTildes();
  const Variante911& v_;
  long vml_Area = 0, vml_TotalAreas = 0, vml_Rubro = 2;
  bool vmb_Cargando = false;
};

// Rubro 2: free rural or semi-rural land.
class frmCaracteristicas911 : public CaracteristicasArea911 {
  Q_OBJECT
 public:
  frmCaracteristicas911() : CaracteristicasArea911(kCaracteristicas911) {}

 protected:
  void Siguiente() override;
  void Anterior() override;
};

// Rubros 4, 5, 6: sierras, dunes and lagoons; its Siguiente builds the land rows.
class frmCaracSiMeLa911 : public CaracteristicasArea911 {
  Q_OBJECT
 public:
  frmCaracSiMeLa911() : CaracteristicasArea911(kCaracSiMeLa911) {}

 protected:
  void Siguiente() override;
  void Anterior() override;
};

// Builds or brings up to date the land rows (FormuValores911) of the dated
// row from its stored values, in one transaction: false, with the message
// shown, when some of the `totalAreas` areas holds no value or a write failed.
bool FilasTierra911(long totalAreas);

// The surfaces and land types of the land rows; its Finalizar ends the chain.
class frmValuacion911 : public PasoSegunFilas {
  Q_OBJECT
 public:
  frmValuacion911();

 protected:
  void Form_Activate() override;
  void RefrescarDatos() override;
  bool HayFilas() const override;
  void MostrarFila() override;
  void Accion(const QString& acc) override;
  std::vector<Chequeo> Chequeos() override;
  bool Validar() override;
  void Guardar() override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void Tipos(const QVariant& rubro);
};

}  // namespace kvx::sections::forms911
