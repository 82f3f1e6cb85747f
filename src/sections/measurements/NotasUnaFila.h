#pragma once
// The one-value sections: the parcel's observation (NotasProfes.not_Texto),
// the procedure's survey date (FechaMensura.men_Fecha) and approved building
// plan (PlanoObra.pla_Texto). Each is a one-row section whose row holds one
// value, shown in one control.

#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

struct DeclUnaFila {
  const char* nombre;   // the window's name
  const char* tabla;
  const char* control;  // the control that shows it (its DataField the one value field)
  bool porParcela = false;  // one row per parcel (else per procedure)
  bool fecha = false;       // the value is a date typed in a date field
  bool marcaDelTramite = false;  // its node is filled by the row of any parcel of the procedure
};

class VentanaValor : public VentanaUnaFila {
 public:
  explicit VentanaValor(const DeclUnaFila& d) : VentanaUnaFila(FilasDe(d)), d_(d) { setObjectName(d.nombre); }

  // Where the window's row lives.
  static DondeFilas FilasDe(const DeclUnaFila& d) {
    const char* pregunta = kvx::textos::ConfirmaEliminarElItemSeleccionado;
    DondeFilas f = d.porParcela ? FilaDeLaParcela(d.tabla, pregunta) : FilaDelTramite(d.tabla, pregunta);
    if (d.marcaDelTramite) f.ambitoMarca = Ambito::Tramite;
    return f;
  }

 protected:
  bool Validar() override { return !d_.fecha || ValidarFecha(d_.control); }

  // The one value, as its control declares it.
  void Guardar() override { EscribirDeclarada(); }

 private:
  DeclUnaFila d_;
};

}  // namespace kvx::sections::measurements
