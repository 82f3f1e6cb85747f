/*
 * Builds the key by which the steps find the dated row, and the mode, boxes and button they share.
 * Columns and values are two parallel lists, so a change to one needs the same change at the same
 * position in the other. The condition text is built once, while the values are read from the
 * globals at each call.
 */
#include "sections/forms911/Pasos.h"

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;

QVariantList ClaveDatada() {
  return {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela), qlonglong(vgo_Fila.ordinal)};
}

QStringList ColumnasDatada() { return kColumnasTramite + QStringList{"Id_OrdPpal", "Id_Ordinal"}; }

DondeFilas Instalaciones912() { return {.tabla = "FormuValores912", .columnas = ColumnasDatada(), .clave = ClaveDatada}; }

const QString& DondeDatada() {
  static const QString donde = DondeClave(ColumnasDatada());
  return donde;
}

void PasoSegunFilas::EstablecerModo() {
  // The row test picks within a pair: a step in ConsultaEditable left without rows goes to
  // ConsultaEditableVacia, and back once it has some.
  const bool filas = HayFilas();
  if (vml_Modo == Consulta || vml_Modo == ConsultaVacia) vml_Modo = filas ? Consulta : ConsultaVacia;
  else if (vml_Modo == ConsultaEditable || vml_Modo == ConsultaEditableVacia)
    vml_Modo = filas ? ConsultaEditable : ConsultaEditableVacia;
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

void CajasSuperficie(Ventana& v) {
  for (const char* n : {"txtHa", "txtA", "txtCa"}) {
    auto* t = v.Ctl<TelvarBox>(n);
    t->SetTipoDatos(2);
    t->SetMaxLength(5);
    t->SetNroMax(99999);
    t->SetMascara("#####");
  }
}

DeclControl BotonAnterior(int left, int top) {
  return {"cmdAnterior", TipoControl::CommandButton, "Anterior", left, top, 975, 675,
          TagBoton(Boton::Anterior)};
}

}  // namespace kvx::sections::forms911
