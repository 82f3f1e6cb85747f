#pragma once
// What forms 908 and 918 share: a list of the form's rows (numbered by
// for_Ordinal) of the procedure or of the current parcel, its grid declared as
// data and locked while a row is edited, the row shown, the accept as the
// window's checks followed by one save that returns to the saved row, and the
// delete of the current row.

#include <QString>

#include <vector>

#include "sections/Seccion.h"

namespace kvx::sections::accessions {

struct DeclFormulario {
  const char* nombre;         // the window's name, "frmFormulario908"
  int ayuda;                  // its help topic (-1 none)
  const char* tabla;          // "Formulario908"
  bool porParcela;            // the rows of the parcel (else of the procedure)
  const char* grilla;         // the grid's name
  const char* marco;          // the data frame, cleared by "Alt"
  const char* pregunta;       // the question of "Baja"
  bool filaAlCancelar;        // "Canc" shows the current row again
  const char* ordenAlActivar; // the order of the rows at every activation
  const char* avisoSuperficie;  // the notice of a surface that is not above 0
};

// The button column both forms declare last: Alt, Mod, Eli, Acep, Canc and
// Salir (cmdMant(0) to (5)).
std::vector<forms::DeclControl> BotonesFormulario();

class VentanaFormulario : public VentanaSeccion {
  Q_OBJECT
 public:
  VentanaFormulario(const DeclFormulario& d, std::vector<Columna> columnas);
  // The form's rows, numbered by for_Ordinal; its node shows the same mark
  // on every parcel of the procedure.
  static DondeFilas FilasDe(const DeclFormulario& d);

  // Every button through the guard: a failing statement of a check is shown
  // and the row stays open as typed.
  void cmdMant_Click(int indice) override;

 protected:
  // The rows in `orden` into the data control and the grid laid out.
  void LeerFilas(const QString& orden);
  // The rows in the order they were entered; an error is shown.
  void RefrescarDatos() override;
  // Out of editing: the rows in the activation's order, the mode, Activada().
  void Form_Activate() override;
  virtual void Activada() {}
  // The current row into the frame, then Mostrada(); without one the frame
  // cleared.
  void MostrarFila() override;
  virtual void Mostrada(db::CRecordset& /*fila*/) {}
  // The pattern's mode, with the grid locked while a row is edited.
  void EstablecerModo() override;
  // "Alt" as the pattern does it, then TrasAlta().
  void Accion(const QString& acc) override;
  virtual void TrasAlta() {}
  void Cancelar() override;

  // The check every form makes: the surface typed above 0, else its notice
  // on txtSuperficie.
  Chequeo SuperficiePositiva();
  // Writes the row being edited from its declared columns (the entries bound
  // to the data control) with Ajustes() over them: in Alta a new row of the
  // navigator's parcel numbered with the next for_Ordinal, else the current
  // row. A duplicate accession is told as "Ya Fué Incuído el Formulario
  // <Accesion()> - ...".
  void Guardar() final;
  // What the form's row takes beside its declared columns: the lists store
  // the text chosen.
  virtual Columnas Ajustes() const = 0;
  virtual QString Accesion() const = 0;
  // After the save: the rows read again, back on the saved row.
  void TrasGuardar() override;

  // The key of the form's rows, as declared (the parcel's or the procedure's).
  QString Donde() const { return FilasDeclaradas().Donde(); }
  QVariantList Clave() const { return FilasDeclaradas().Clave(); }
  // for_Ordinal of the current row, 0 without one.
  long OrdinalActual() const;

 private:
  bool grillaDefinida_ = false;
  bool releyendo_ = false;
  DeclFormulario d_;
  long ordinalEscrito_ = 0;
};

}  // namespace kvx::sections::accessions
