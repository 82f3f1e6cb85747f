#pragma once
// The windows of the accession wizard and of forms 908 and 918. The steps
// reach each other only through the chain (Cadena.h) and the default
// instances; each window's rules are in its own frmX.cpp.

#include <QDate>

#include <span>

#include "sections/Seccion.h"
#include "sections/PasoCadena.h"
#include "sections/accessions/Formularios.h"

namespace kvx::sections::accessions {

// The parcel's declaration forms; the entrance of every accession chain.
class frmListaAccesiones : public VentanaSeccion {
  Q_OBJECT
 public:
  frmListaAccesiones();
  // The declaration forms of the current parcel (of the procedure, outside
  // law 10.472); the node is filled by a form already loaded.
  static DondeFilas LasFilas();
  // What a double-click on the grid does (also Siguiente with rows).
  void AbrirFormulario();

 protected:
  void Preparar() override;
  void RefrescarDatos() override;
  void EstablecerModo() override {}
};

// The dated rows of a building form.
struct VistaAntecedente;

class frmDDJJ : public VentanaFilasFechadas {
  Q_OBJECT
 public:
  frmDDJJ();

 protected:
  void AlActivar() override;
  void FilasLeidas() override;
  void MostrarFila() override;
  void SinFila() override;
  void FilaMostrada(db::CRecordset& rs) override;
  void DefinoGrilla() override;
  void TrasAlta() override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void BorrarDeLaFila(qlonglong ordinal) override;
  void SeguirFila() override;
  void Anterior() override;

 private:
  bool ValidarSiguiente();
  bool ValidarDatos();
  void Antecedente(int opcion);
  void SubOpcion(int indice);
  void EtiquetasSuperficie();
  QString Codigo() const;
  bool PreIncorporado() const;
  bool Nuevo() const;
  int SubElegida(const QString& arreglo, std::span<const int> indices) const;
  void Mostrar(const VistaAntecedente& vista);
};

// Characteristics and their values of a dated row.
class frmCaracteristicas : public PasoCadena {
  Q_OBJECT
 public:
  frmCaracteristicas();
  void CargarValores();
  int ConfirmarCaracteristica();

 protected:
  QString TituloVentana() const override;
  void Preparar() override;
  void Form_Activate() override;
  void DefinoGrilla() override;
  void EstablecerModo() override;
  void MostrarFila() override {}
  void Accion(const QString& acc) override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void TrasGuardar() override;
  void Cancelar() override;
  void Siguiente() override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void Lista();
  long Caracter() const;
  // The characteristic's row with its conservation state, written or added.
  void EscribirEstado(int estado);
  QString Valores() const;
  void ClickValores();
  bool cargando_ = false;
  int tildados_ = 0;      // the values the last save ticked
  bool noTiene_ = false;  // and whether "No Tiene" was among them
};

// Where a dated row's characteristics live: FormuCarac and, depending on
// it, FormuValores, under the row's key (ColumnasFila()) bound with `clave`
// (the chain's row unless told).
DondeFilas CaracteristicasDeLaFila(std::function<QVariantList()> clave = ClaveFila);
// Where the complementary installations of the chain's row live: its
// FormuValoresIC rows of characteristic 13.
DondeFilas InstalacionesDeLaFila();

// Finalizar on a row with characteristics: refused with its notice when none
// was chosen; else the form marked "Cargada" and the row's installations
// dropped. True when the row was closed.
bool CerrarFilaCaracterizada(forms::FrmMantenimiento& paso);
// After a row closed by the last step `paso`: the characteristics unloaded;
// the last row ends the chain, any other brings the rows window back on the
// next row.
void TrasCerrarFila(forms::Ventana& paso);

// Recycling marks of a dated row.
class frmReciclado : public PasoCadena {
  Q_OBJECT
 public:
  frmReciclado();
  void CargarTildes();
  bool HayInstComplem();
  long Puntaje() const { return vml_Puntaje; }

 protected:
  void Preparar() override;
  void Form_Activate() override;
  void MostrarFila() override {}
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void TrasGuardar() override;
  void Siguiente() override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void CalcularPuntaje();
  long vml_Puntaje = 0;
};

// Complementary installations of a dated row.
class frmInstComplem : public PasoCadena {
  Q_OBJECT
 public:
  frmInstComplem();
  void CargarValores();

 protected:
  void Preparar() override;
  void Form_Activate() override;
  void DefinoGrilla() override;
  void EstablecerModo() override;
  void MostrarFila() override;
  void Accion(const QString& acc) override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void TrasGuardar() override;
  void Finalizar() override;
  void Anterior() override;

 private:
  void Lista();
  void Titulos();
  bool ValidarValores();
  bool ValidarCoincidencia();
  bool ValidarCantidadBanos();
  bool cargando_ = false;
};

// Form 908 rows of the procedure.
class frmFormulario908 : public VentanaFormulario {
  Q_OBJECT
 public:
  frmFormulario908();
  static DondeFilas LasFilas();

 protected:
  void Preparar() override;
  void Activada() override;
  void Mostrada(db::CRecordset& rs) override;
  std::vector<Chequeo> Chequeos() override;
  QString Accesion() const override;
  Columnas Ajustes() const override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void LlenarAccesiones();
  bool CabeEnLaAccesion();
  bool vmb_EsUF = false;
};

// Form 918 rows of the parcel.
class frmFormulario918 : public VentanaFormulario {
  Q_OBJECT
 public:
  frmFormulario918();
  static DondeFilas LasFilas();

 protected:
  void Preparar() override;
  void Mostrada(db::CRecordset& rs) override;
  void TrasAlta() override;
  std::vector<Chequeo> Chequeos() override;
  QString Accesion() const override;
  Columnas Ajustes() const override;

 private:
  int Criterio() const;
};

}  // namespace kvx::sections::accessions
