#pragma once
// A registry list whose rows are numbered per parcel in ide_Ordinal and are
// edited in one frame below the grid (the antecedent plans and the domain
// inscriptions): the add, accept, cancel and delete, and the row a save
// writes. Only what a row carries differs between them.

#include <QString>

#include <vector>

#include "platform/db/CBaseDatos.h"
#include "sections/Seccion.h"

namespace kvx::sections::registry {

class ListaIdentificacion : public VentanaSeccion {
 protected:
  struct Filas {
    const char* sinFila;     // a Modificacion without a current row
    const char* yaNoExiste;  // the row being changed was deleted meanwhile
    const char* tipo;        // the kind's list and the column it shows
    const char* campoTipo;
    std::vector<const char*> enCero;  // the number entries a shown row starts from "0"
  };
  // `filas`: where the rows live (FilasDe), which the window reads, numbers,
  // writes and deletes.
  ListaIdentificacion(DondeFilas filas, Filas filas_, std::vector<Columna> columnas);
  // A parcel's identification rows of `tabla`, numbered by ide_Ordinal.
  static DondeFilas FilasDe(const QString& tabla);

  // After the fields of the window's frame are blanked for an add: the
  // kind's fields as they start.
  virtual void PrepararAlta() = 0;

  // The series and department lists of the catalog, as both kinds offer them.
  void LlenarSerieYDepto(const QString& serie, const QString& depto);

  // A stored row as both kinds show it: its fields, its kind chosen in the
  // list (without the list's Click), the kind's fields (MostrarTipo), the
  // mode, and the row read into the fields again over what the kind reset.
  // Without a row (or while adding) the frame is blanked (SinFila after).
  void MostrarFila() override;
  virtual void MostrarTipo(const db::CRecordset& fila) = 0;
  virtual void SinFila() {}

  // The data read again unless an entry is open, and the focus on Salir.
  void Form_Activate() override;
  // "A" also sets the kind's fields as they start.
  void Accion(const QString& acc) override;
  // A stored row is shown again in the grid.
  void TrasGuardar() override;

  // Writes the row "Acep" stores with `columnas` (converted as the table's
  // fields take them): a new one under the parcel's key and the next
  // ordinal, or the current row. Its ordinal is kept in ordinal_, so the
  // grid returns to it after the save.
  void GuardarFila(const Columnas& columnas);

  qlonglong ordinal_ = 0;

 private:
  Filas filas_;
};

}  // namespace kvx::sections::registry
