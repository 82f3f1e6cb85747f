#include "sections/accessions/Formularios.h"

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

VentanaFormulario::VentanaFormulario(const DeclFormulario& d, std::vector<Columna> columnas) : d_(d) {
  DeclararGrilla(d.grilla, std::move(columnas));
}

void VentanaFormulario::LeerFilas(const QString& orden) {
  AbrirDatos(*vgo_Base, QString("Select * From ") + d_.tabla + " Where " + Donde() + " Order By " + orden,
             db::dbOpenDefault, Clave());
  DefinoGrilla();
}

void VentanaFormulario::RefrescarDatos() {
  Proteger([this] { LeerFilas("for_Ordinal"); });
}

void VentanaFormulario::Accion(const QString& acc) {
  QWidget* g = Buscar(d_.grilla);
  if (acc == "A") {
    vml_Modo = Alta;
    g->setEnabled(false);
    EstablecerModo();
    Utiles().LimpiarControles(this, d_.marco, false);
    TrasAlta();
  } else if (acc == "M") {
    vml_Modo = Modificacion;
    g->setEnabled(false);
    EstablecerModo();
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "O") {
    Proteger([this] { AceptarFila(); });
  } else if (acc == "C") {
    vml_Modo = Consulta;
    EstablecerModo();
    if (d_.filaAlCancelar) MostrarFila();
    g->setEnabled(true);
  } else if (acc == "S") {
    Salir();
  }
}

long VentanaFormulario::OrdinalActual() const {
  ControlDatos* d = Datos();
  return d && d->HayFilaActual() ? long(d->Recordset()->Value("for_Ordinal").toLongLong()) : 0;
}

void VentanaFormulario::Eliminar() {
  if (!HayFilaActual()) return;
  const qlonglong ord = OrdinalActual();
  EliminarConPregunta(QString::fromUtf8(d_.pregunta), [&] {
    vgo_Base->Ejecutar(QString("Delete From ") + d_.tabla + " Where " + Donde() + " And for_Ordinal=?",
                       Clave() + QVariantList{ord});
  });
}

bool VentanaFormulario::EscribirFila(const QString& accesion, long ordinal,
                                     const std::function<void(bool alta, qlonglong ordinal)>& escribir) {
  const bool alta = vml_Modo == Alta;
  const bool ok = EnTransaccion([&] {
    try {
      if (alta) ordinal = ProximoOrdinal(*vgo_Base, d_.tabla, "for_Ordinal", Donde(), Clave());
      escribir(alta, ordinal);
    } catch (const db::ErrorJet& e) {
      if (e.Number() == 3022)
        throw db::ErrorJet(3022, QString::fromUtf8("Ya Fué Incuído el Formulario ") + accesion +
                                     " - Seleccione uno Distinto a los Agregados");
      throw;
    }
  });
  if (!ok) return false;
  ordinalGuardado_ = ordinal;
  RefrescarDatos();
  vml_Modo = Consulta;
  EstablecerModo();
  ControlDatos* d = Datos();
  auto rs = d->Recordset();
  for (long i = 0; rs && i < d->RecordCount(); ++i) {
    rs->SetAbsolutePosition(i);
    if (rs->Value("for_Ordinal").toLongLong() == ordinalGuardado_) {
      d->SetAbsolutePosition(i);
      break;
    }
  }
  return true;
}

}  // namespace kvx::sections::accessions
