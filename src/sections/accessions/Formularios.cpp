#include "sections/accessions/Formularios.h"

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

std::vector<DeclControl> BotonesFormulario() {
  using T = TipoControl;
  return {
      {"cmdMant(0)", T::CommandButton, "Alt", 7620, 240, 555, 555, ";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;", "", "", "", "Agregar"},
      {"cmdMant(1)", T::CommandButton, "Mod", 7620, 840, 555, 555, ";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;", "", "", "", "Modificar"},
      {"cmdMant(2)", T::CommandButton, "Eli", 7620, 1440, 555, 555, ";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;DEF=;", "", "", "", "Eliminar"},
      {"cmdMant(3)", T::CommandButton, "Acep", 7620, 2160, 555, 555, ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "", "", "", "Aceptar"},
      {"cmdMant(4)", T::CommandButton, "Canc", 7620, 2760, 555, 555, ";ACC=C;ENABLED=%2%3%1;VISIBLE=%2%3%;", "", "", "", "Cancelar"},
      {"cmdMant(5)", T::CommandButton, "Salir", 7620, 3480, 555, 555, ";ACC=S;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;", "", "", "", "Salir"},
  };
}

VentanaFormulario::VentanaFormulario(const DeclFormulario& d, std::vector<Columna> columnas) : d_(d) {
  DeclararGrilla(d.grilla, std::move(columnas));
}

void VentanaFormulario::cmdMant_Click(int indice) {
  Proteger([&] { VentanaSeccion::cmdMant_Click(indice); });
}

void VentanaFormulario::LeerFilas(const QString& orden) {
  AbrirDatos(*vgo_Base, QString("Select * From ") + d_.tabla + " Where " + Donde() + " Order By " + orden,
             db::dbOpenDefault, Clave());
  DefinoGrilla();
}

void VentanaFormulario::RefrescarDatos() {
  Proteger([this] { LeerFilas("for_Ordinal"); });
}

void VentanaFormulario::Form_Activate() {
  if (Editando()) return;
  Proteger([this] {
    LeerFilas(d_.ordenAlActivar);
    EstablecerModo();
    Activada();
  });
}

void VentanaFormulario::MostrarFila() {
  if (cargandoPatron_) return;
  ControlDatos* d = Datos();
  auto rs = d ? d->Recordset() : nullptr;
  if (!rs || !d->HayFilaActual() || rs->EditMode() != db::dbEditNone) {
    Utiles().LimpiarControles(this, d_.marco, false);
    return;
  }
  Utiles().MostrarRegistro(this, NombreDatos(), rs, QString(), false);
  Mostrada(*rs);
}

void VentanaFormulario::EstablecerModo() {
  VentanaSeccion::EstablecerModo();
  Buscar(d_.grilla)->setEnabled(!Editando());
}

void VentanaFormulario::Accion(const QString& acc) {
  VentanaSeccion::Accion(acc);
  if (acc == QLatin1String("A")) TrasAlta();
}

void VentanaFormulario::Cancelar() {
  if (d_.filaAlCancelar) {
    VentanaSeccion::Cancelar();
    return;
  }
  // This form leaves the frame as it was on "Canc".
  vml_Modo = Consulta;
  EstablecerModo();
}

long VentanaFormulario::OrdinalActual() const {
  return HayFilaActual() ? long(Datos()->Recordset()->Value("for_Ordinal").toLongLong()) : 0;
}

void VentanaFormulario::Eliminar() {
  if (!HayFilaActual()) return;
  const qlonglong ord = OrdinalActual();
  EliminarConPregunta(QString::fromUtf8(d_.pregunta), [&] {
    vgo_Base->Ejecutar(QString("Delete From ") + d_.tabla + " Where " + Donde() + " And for_Ordinal=?",
                       Clave() + QVariantList{ord});
  });
}

VentanaSeccion::Chequeo VentanaFormulario::SuperficiePositiva() {
  return [this] {
    if (Ctl<TelvarBox>("txtSuperficie")->Numero() > 0) return true;
    Caja(QString::fromUtf8(d_.avisoSuperficie), vbOKOnly | vbExclamation);
    Buscar("txtSuperficie")->setFocus();
    return false;
  };
}

void VentanaFormulario::Guardar() {
  const bool alta = vml_Modo == Alta;
  const long ordinal = alta ? ProximoOrdinal(*vgo_Base, d_.tabla, "for_Ordinal", Donde(), Clave()) : OrdinalActual();
  QStringList nombres, asignaciones, marcas;
  QVariantList valores;
  for (const auto& [col, val] : Valores()) {
    nombres << col;
    asignaciones << col + "=?";
    marcas << "?";
    valores << val;
  }
  // A duplicate accession fails with a message of its own instead of the
  // engine's.
  try {
    // A new row belongs to the navigator's parcel: the package reads the
    // forms by parcel, also form 908, which is numbered per procedure.
    if (alta)
      vgo_Base->Ejecutar(QString("Insert Into ") + d_.tabla + " (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal, " +
                             nombres.join(", ") + ") Values (?, ?, ?, ?, " + marcas.join(", ") + ")",
                         ClaveParcela() + QVariantList{qlonglong(ordinal)} + valores);
    else
      vgo_Base->Ejecutar(QString("Update ") + d_.tabla + " Set " + asignaciones.join(", ") + " Where " + Donde() +
                             " And for_Ordinal=?",
                         valores + Clave() + QVariantList{qlonglong(ordinal)});
  } catch (const db::ErrorJet& e) {
    if (e.Number() == 3022)
      throw db::ErrorJet(3022, QString::fromUtf8("Ya Fué Incuído el Formulario ") + Accesion() +
                                   " - Seleccione uno Distinto a los Agregados");
    throw;
  }
  ordinalEscrito_ = ordinal;
}

void VentanaFormulario::TrasGuardar() {
  VentanaSeccion::TrasGuardar();
  VolverAFila(*Datos(), "for_Ordinal", qlonglong(ordinalEscrito_));
}

}  // namespace kvx::sections::accessions
