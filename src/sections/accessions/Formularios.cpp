#include "sections/accessions/Formularios.h"

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "common/Textos.h"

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
  // The grid's columns are the declared ones at every read: laid out at the
  // first, after which the rows read fill them as they arrive (laying them
  // out again filled the grid a second time at every accept).
  if (grillaDefinida_) return;
  DefinoGrilla();
  grillaDefinida_ = true;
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
  if (cargandoPatron_ || releyendo_) return;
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
      throw db::ErrorJet(3022, QString(kvx::textos::YaFueIncluidoElFormulario).arg(Accesion()));
    throw;
  }
  ordinalEscrito_ = ordinal;
}

// The rows read again show the saved row once: not first the first row,
// then the saved one.
void VentanaFormulario::TrasGuardar() {
  // The rows come in for_Ordinal's order and a new row takes the next
  // ordinal: the saved row is looked for at the end first, already as the
  // rows come in (the grid then scrolls to it once).
  forms::ControlDatos& d = *Datos();
  const QString ordinal = FilasDeclaradas().ordinal;
  d.AlAbrirColocar([ordinal, escrito = qlonglong(ordinalEscrito_)](db::CRecordset& rs) {
    const long n = rs.RecordCount();
    if (n <= 0) return;
    rs.SetAbsolutePosition(n - 1);
    if (rs.Value(ordinal).toLongLong() != escrito) rs.SetAbsolutePosition(0);
  });
  releyendo_ = true;
  try {
    VentanaSeccion::TrasGuardar();
  } catch (...) {
    releyendo_ = false;
    d.AlAbrirColocar(nullptr);
    throw;
  }
  releyendo_ = false;
  d.AlAbrirColocar(nullptr);
  if (const long n = d.RecordCount(); n > 0) {
    const auto rs = d.Recordset();
    rs->SetAbsolutePosition(n - 1);
    if (rs->Value(FilasDeclaradas().ordinal).toLongLong() == ordinalEscrito_) {
      d.SetAbsolutePosition(n - 1);
      return;
    }
  }
  if (!VolverAFila(d, FilasDeclaradas().ordinal, qlonglong(ordinalEscrito_))) MostrarFila();
}

}  // namespace kvx::sections::accessions
