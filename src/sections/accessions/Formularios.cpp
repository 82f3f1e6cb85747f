#include "sections/accessions/Formularios.h"

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

std::vector<DeclControl> BotonesFormulario() {
  return Botones({7620}, {{Boton::Alta, "Alt", 240, "Agregar"},
                          {Boton::Modificar, "Mod", 840, "Modificar"},
                          {Boton::Baja, "Eli", 1440, "Eliminar"},
                          {Boton::Aceptar, "Acep", 2160, "Aceptar", 3},
                          {Boton::Cancelar, "Canc", 2760, "Cancelar", 4},
                          {Boton::Salir, "Salir", 3480, "Salir", 5}});
}

VentanaFormulario::VentanaFormulario(const DeclFormulario& d, std::vector<Columna> columnas) : d_(d) {
  setObjectName(d.nombre);
  Ayuda(d.ayuda);
  DeclararGrilla(d.grilla, std::move(columnas));
  DeclararFilas(FilasDe(d));
}

DondeFilas VentanaFormulario::FilasDe(const DeclFormulario& d) {
  return {.tabla = d.tabla,
          .ambito = d.porParcela ? Ambito::Parcela : Ambito::Tramite,
          .ordinal = "for_Ordinal",
          .pregunta = QString::fromUtf8(d.pregunta),
          .ambitoMarca = Ambito::Tramite};
}

void VentanaFormulario::cmdMant_Click(int indice) {
  Proteger([&] { VentanaSeccion::cmdMant_Click(indice); });
}

void VentanaFormulario::LeerFilas(const QString& orden) {
  LeerDeclaradas("Order By " + orden);
  DefinoGrilla();
}

void VentanaFormulario::RefrescarDatos() {
  Proteger([this] { LeerFilas(FilasDeclaradas().ordinal); });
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
  auto rs = FilaParaMostrar();
  if (!rs) {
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
  ModoConsulta();
}

long VentanaFormulario::OrdinalActual() const {
  return HayFilaActual() ? long(Datos()->Recordset()->Value(FilasDeclaradas().ordinal).toLongLong()) : 0;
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
  const DondeFilas& f = FilasDeclaradas();
  const long ordinal = alta ? f.Proximo() : OrdinalActual();
  const Columnas valores = ColumnasDeclaradas(Ajustes());
  // A duplicate accession fails with a message of its own instead of the
  // engine's.
  try {
    // A new row belongs to the navigator's parcel: the package reads the
    // forms by parcel, also form 908, which is numbered per procedure.
    const Columnas parcela = d_.porParcela ? Columnas{} : Columnas{{"Id_Ordinal", qlonglong(ParcelaActual())}};
    f.Escribir(alta ? Escritura::Insertar : Escritura::Actualizar, qlonglong(ordinal), valores, parcela);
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
  VolverAFila(*Datos(), FilasDeclaradas().ordinal, qlonglong(ordinalEscrito_));
}

}  // namespace kvx::sections::accessions
