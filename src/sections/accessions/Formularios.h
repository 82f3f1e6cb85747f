#pragma once
// What forms 908 and 918 share: a list of the form's rows (numbered by
// for_Ordinal) of the procedure or of the current parcel, its grid declared as
// data, the buttons (the grid is locked while a row is edited), the accept
// through the window's own checks and one save that returns to the saved row,
// and the delete of the current row.

#include <QString>

#include <functional>
#include <vector>

#include "sections/Seccion.h"

namespace kvx::sections::accessions {

struct DeclFormulario {
  const char* tabla;     // "Formulario908"
  bool porParcela;       // the rows of the parcel (else of the procedure)
  const char* grilla;    // the grid's name
  const char* marco;     // the data frame, cleared by "Alt"
  const char* pregunta;  // the question of "Baja"
  bool filaAlCancelar;   // "Canc" shows the current row again
};

class VentanaFormulario : public VentanaSeccion {
  Q_OBJECT
 public:
  VentanaFormulario(const DeclFormulario& d, std::vector<Columna> columnas);

 protected:
  // The rows in `orden` into the data control and the grid laid out.
  void LeerFilas(const QString& orden);
  // The rows in the order they were entered; an error is shown.
  void RefrescarDatos() override;
  void Accion(const QString& acc) override;
  void Eliminar() override;
  // What "Acep" checks and writes (through EscribirFila); true when saved.
  virtual bool AceptarFila() = 0;
  // After "Alt" has cleared the frame.
  virtual void TrasAlta() {}
  // Writes the row being edited in one transaction, numbered `ordinal` (in
  // Alta the next for_Ordinal, given to `escribir`); a duplicate accession is
  // told as "Ya Fué Incuído el Formulario <accesion> - ...". On success the
  // rows are read again and the data control returns to the saved row.
  bool EscribirFila(const QString& accesion, long ordinal,
                    const std::function<void(bool alta, qlonglong ordinal)>& escribir);

  QString Donde() const { return d_.porParcela ? kWhereParcela : kWhereTramite; }
  QVariantList Clave() const { return d_.porParcela ? ClaveParcela() : ClaveTramite(); }
  // for_Ordinal of the current row, 0 without one.
  long OrdinalActual() const;

 private:
  DeclFormulario d_;
  long ordinalGuardado_ = 0;
};

}  // namespace kvx::sections::accessions
