#pragma once
// The one-value sections: the parcel's observation (NotasProfes.not_Texto),
// the procedure's survey date (FechaMensura.men_Fecha) and approved building
// plan (PlanoObra.pla_Texto). Each is a one-row section whose row holds one
// value, shown in one control.

#include <QPlainTextEdit>

#include "platform/forms/Dasmor.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"

namespace kvx::sections::measurements {

struct DeclUnaFila {
  const char* nombre;   // the window's name
  const char* tabla;
  const char* campo;    // the one value field
  const char* control;  // the control that shows it
  bool porParcela;      // one row per parcel (else per procedure)
  bool fecha;           // the value is a date typed in a date field
};

class VentanaValor : public VentanaUnaFila {
 public:
  explicit VentanaValor(const DeclUnaFila& d) : VentanaUnaFila(Fila(d)), d_(d) { setObjectName(d.nombre); }

 protected:
  bool Validar() override { return !d_.fecha || ValidarFecha(d_.control); }

  void Guardar() override {
    QVariant valor;
    if (d_.fecha) valor = LeerFechaEntrada(Ctl<forms::Dasmor>(d_.control)->text());
    else if (auto* p = Ctl<QPlainTextEdit>(d_.control)) valor = p->toPlainText();
    else valor = forms::Valor(Buscar(d_.control));
    EscribirFila({{d_.campo, valor}});
  }

 private:
  static FilaUnica Fila(const DeclUnaFila& d) {
    const char* pregunta = "Confirma Eliminar el Item Seleccionado ?";
    return d.porParcela ? FilaDeLaParcela(d.tabla, pregunta) : FilaDelTramite(d.tabla, pregunta);
  }

  DeclUnaFila d_;
};

}  // namespace kvx::sections::measurements
