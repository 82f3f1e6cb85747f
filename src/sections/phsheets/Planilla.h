#pragma once
// The surface sheets of a horizontal-property procedure: one window design,
// declared as data, made three times (functional units, complementary units,
// common surfaces) from a description that holds everything that differs
// between them: table, unit column, sub-row mark, totals, captions, sizes,
// masks, messages, accept order and the fields that recompute. Only the rules
// are code.
//
// A sheet belongs to the procedure: every query is bound to the taxpayer and
// the open procedure. A row owns three sub-lists of external superposed
// surfaces (PlanillaSpEn, PlanillaSpEs, PlanillaSpRa) marked with the sheet.
//
// Totals are exact: every term is taken in hundredths from the stored or
// typed numbers (never read back from a shown text) and the two-decimal value
// is stored. Each action (row save, row delete, sub-row accept, cancel and
// delete, the cancel of an addition) runs in one transaction: a failing
// statement rolls back all of it, is shown once, and the window keeps its mode.

#include <QString>
#include <QVariantList>

#include <vector>

#include "sections/Seccion.h"

namespace kvx::forms {
class GrillaFlexible;
class TelvarBox;
class ControlDatos;
}  // namespace kvx::forms

namespace kvx::sections::phsheets {

// How an editing field of the row line behaves.
enum class ClaseCampo {
  Tecleado,  // typed while adding or modifying
  Fijo,      // shown only, filled by the program
  Planta,    // typed; reset to "0"
};

struct CampoPlanilla {
  const char* control = "";  // "txtSupCub"
  const char* rotulo = "";   // its column header, the name it is announced by
  const char* campo = "";    // its column
  ClaseCampo clase = ClaseCampo::Tecleado;
  bool decimal = false;      // decimal box (2 decimals, 9 characters, up to 999999)
  int maxLength = 0;         // text boxes
  int ancho = 0;             // twips
};

// When a surface's box works the totals out again on leaving it.
enum class Recalcula {
  Nunca,
  Siempre,
  SiSuperpuestas,  // on the sheets whose internal superposed surfaces recompute
};

// The surfaces of every sheet's row, listed once (kSuperficies): each one's
// box, header in the row line, column and width, its headers in the grid's
// second and first rows, whether it is an internal superposed surface (a
// term of the superposed total as well as of the row's), whether its box
// selects its text on entering, and when it recomputes. The row line, the
// totals, the stored totals and the grid of every sheet are made from it.
struct Superficie {
  const char* control = "";
  const char* rotulo = "";
  const char* columna = "";
  int ancho = 900;
  const char* encabezado = "";
  bool superpuesta = false;
  bool selecciona = false;
  Recalcula recalcula = Recalcula::Nunca;
};
extern const std::vector<Superficie> kSuperficies;

// The grid's header rows 1 and 2 and the field of each data column.
struct Encabezados {
  std::vector<const char*> fila1, fila2, columnas;
};

// The differences between the three sheets.
struct DescPlanilla {
  const char* nombre;          // "frmPlanillaUF"
  const char* caption;
  int ancho, alto;             // client area as designed, twips
  const char* tabla;           // "PlanillaUF"
  const char* marca;           // Id_Planilla of its sub-rows: "UF"
  // The unit: its column and control (empty for the common surfaces, whose
  // floor takes its place), whether the user types it.
  const char* colUnidad;
  const char* txtUnidad;
  bool unidadTecleada;
  const char* colTotal;        // row total: "pla_TotPol" / "pla_Total"
  const char* txtTotal;
  const char* colTotUnidad;    // unit total ("" none)
  const char* colDestino;      // destination ("" none: no combos)
  const char* mascara;         // of the two totals in the edit line
  const char* orden;           // row order
  const char* ordenSub;        // sub-row order
  const char* duplicado;       // duplicate message
  const char* preguntaBaja;    // delete question
  bool duplicadoPrimero;       // accept: duplicate check before the required one
  bool filtroPoligono;         // digits only and padding in the polygon fields
  std::vector<CampoPlanilla> campos;        // the row line, left to right
  // Beside the surfaces: the fields that are terms of the row total too,
  // whether the internal superposed surfaces recompute, the fields that
  // recompute on leaving and those that select all on focus.
  std::vector<const char*> masTerminos;
  bool recalculanSuperpuestas;
  std::vector<const char*> masRecalculan;
  std::vector<const char*> masSeleccionan;
  // The grid: format string (row 0), rows 1 and 2 and the field of each data
  // column, the columns shown as plain numbers, widths, merged columns.
  const char* formato;
  Encabezados grilla;
  int columnasPlanas;          // columns 1..n shown unmasked (SC: 4)
  int columnasClave;           // leading key columns (text, merged downwards)
  bool minimizar;              // a minimise button beside the maximise box

  // The fields of the row total, in order; those that recompute on leaving;
  // those that select all on focus.
  std::vector<const char*> TerminosTotal() const;
  std::vector<const char*> Recalculan() const;
  std::vector<const char*> Seleccionan() const;
};

extern const DescPlanilla kPlanillaUF;
extern const DescPlanilla kPlanillaUC;
extern const DescPlanilla kPlanillaSC;

// Where a sheet's rows live: the procedure's rows of its table, a row by its
// ordinal. The sheet's delete and its node's mark read it.
DondeFilas FilasDe(const DescPlanilla& d);

// The sub-lists, index 0 to 2.
struct SubLista {
  const char* tabla;
  const char* datos;
  const char* grilla;
  const char* titulo;
};
extern const SubLista kSubListas[3];

// Hundredths of a number, half away from zero; the one rounding of the sheets.
long long Centesimos(double v);
inline double DeCentesimos(long long c) { return double(c) / 100.0; }

class Planilla : public VentanaSeccion {
  Q_OBJECT
 public:
  explicit Planilla(const DescPlanilla& d);

  const DescPlanilla& Desc() const { return d_; }
  long vml_FilaMarcada = 0;     // grid row shown in bold, 0 none
  int vmi_OperPendiente = 0;    // open sub-list entry: 1 new, 2 modify, 0 none
  double vmd_TotalUnidad = 0;   // the unit total last summed

  // The sub-list buttons (what a click on them does).
  void cmdAlta_Click(int i);
  void cmdModi_Click(int i);
  void cmdBaja_Click(int i);
  void cmdOk_Click(int i);
  void cmdNo_Click(int i);
  // Closes the open entry of sub-list i, the keys on its grid or its "Nuevo".
  void CerrarEntradaSubLista(int i);
  void EnfocarSubLista(int i);
  void MSFlexGrid_Click();
  // The Id_Ordinal of each data row of the grid, in grid order.
  const std::vector<long>& OrdinalesGrilla() const { return ordinales_; }
  // A sub-row being typed is editing too, while the sheet itself browses.
  bool EnEdicion() const override { return VentanaSeccion::EnEdicion() || vmi_OperPendiente != 0; }

 protected:
  // The combos from the catalog, the sub-lists closed, the unit typed or
  // given; after the load, the grid filled.
  void Preparar() override;
  void Form_Load() override;
  void Form_Activate() override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  void DefinoGrilla() override;
  void Accion(const QString& acc) override;
  // The sub-rows of an abandoned addition deleted, the stored rows read
  // again and the row the cancel started from shown.
  void Cancelar() override;
  // The duplicate and the description's required fields, in the order the
  // sheet asks for them.
  std::vector<Chequeo> Chequeos() override;
  // The totals are worked out from what was typed before anything is
  // stored; a typed complementary unit must belong to the subparcel.
  bool Validar() override;
  // Back to browsing on the row the accept started from.
  void TrasGuardar() override;
  void Guardar() override;
  void Eliminar() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  forms::TelvarBox* Caja(const QString& nombre) const;
  forms::GrillaFlexible* Grilla() const;
  bool EsComun() const { return !*d_.colUnidad; }
  // The condition and values of one row, of its sub-rows (with the mark).
  QVariantList ClaveFila(long ordinal) const;
  long OrdinalActual() const;   // 0 without a current row
  QVariant CampoActual(const QString& campo) const;
  long ProximoOrdinalPlanilla() const;
  void LlenarGrilla();
  void AbrirSubLista(int i, long ordinal);
  void MostrarSubFila(int i);
  void EstadoSubListas(bool botones);
  // Totals.
  long long CentesimosCaja(const char* control, bool poner0);
  long long MetrosExternos(long ordinal) const;
  void CalcularTotales();
  // Rewrites the stored totals of the row `ordinal` from its stored terms and
  // sub-rows, and the total of its unit; throws on failure.
  void ActualizarTotalesFila(long ordinal);
  void ActualizarTotalUnidad(const QVariant& unidad);
  void ActualizarTotales();     // the current row, in one transaction, then the refresh
  void Refrescar();             // data and grid again, the marked row replayed
  // After the rows are read: the grid filled again, the marked row (or `actual`) current.
  void Rellenar(long actual);
  void IrA(long ordinal);       // makes the row with that ordinal current
  void MarcarFila(long fila, bool marcar);
  void RestaurarMarca();
  bool ValidarDuplicado();
  bool ValidarUnidadUC();
  void UnidadClase13(QString& numero, QString& letras) const;
  bool Pendiente();
  QString PaddingCeros(const QString& t) const;

  const DescPlanilla& d_;
  std::vector<long> ordinales_;
  long ordinalMarcado_ = 0;     // the marked row, by its key
  bool conFilas_ = false;
  long entradaAceptar_ = 0;     // the row current when "Acep" was pressed
};

}  // namespace kvx::sections::phsheets
