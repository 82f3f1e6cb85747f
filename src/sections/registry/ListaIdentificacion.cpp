#include "sections/registry/ListaIdentificacion.h"

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Controles.h"
#include "sections/registry/CamposRegistro.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

// Both lists show their rows in dbgInsc.
ListaIdentificacion::ListaIdentificacion(Filas filas, std::vector<Columna> columnas) : filas_(filas) {
  ConTituloTramite();
  // The stored row is shown before the mode hides the entry.
  FilaAntesDelModo();
  DeclararGrillaEnlazada("dbgInsc", std::move(columnas));
}

void ListaIdentificacion::LlenarSerieYDepto(const QString& serie, const QString& depto) {
  auto& u = Utiles();
  u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoInscSerie Where Id_Serie > 0 ORDER BY ser_Descr", Buscar(serie),
                "ser_Descr", true, "Id_Serie", true);
  u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoInscDepto Where Id_Depto > 0 ORDER BY dep_Descr", Buscar(depto),
                "dep_Descr", true, "Id_Depto", true);
}

void ListaIdentificacion::Form_Activate() {
  VentanaSeccion::Form_Activate();
  if (Editando()) return;
  if (QWidget* s = Buscar("cmdMant(3)"); s && s->isVisible()) s->setFocus();
}

void ListaIdentificacion::Accion(const QString& acc) {
  VentanaSeccion::Accion(acc);
  if (acc == "A") PrepararAlta();
}

void ListaIdentificacion::TrasGuardar() {
  VentanaSeccion::TrasGuardar();
  if (Datos()) VolverAFila(*Datos(), "ide_Ordinal", ordinal_, true);
}

void ListaIdentificacion::Eliminar() {
  auto rs = FilaActual();
  if (!rs) return;
  const qlonglong ordinal = rs->Value("ide_Ordinal").toLongLong();
  const QString tabla = filas_.tabla;
  EliminarConPregunta("Confirma Eliminar la Información de Identificación ?", [tabla, ordinal] {
    vgo_Base->Ejecutar("Delete From " + tabla + " Where " + QString(kWhereParcela) + " And ide_Ordinal=?",
                       ClaveParcela() + QVariantList{ordinal});
  });
}

db::RecordsetPtr ListaIdentificacion::FilaParaGuardar() {
  const QVariantList p = ClaveParcela();
  const QString tabla = filas_.tabla;
  const bool alta = vml_Modo == Alta;
  if (alta) {
    ordinal_ = ProximoOrdinal(*vgo_Base, tabla, "ide_Ordinal", kWhereParcela, p);
  } else {
    auto actual = FilaActual();
    if (!actual) throw db::ErrorJet(3021, QString::fromUtf8(filas_.sinFila));
    ordinal_ = actual->Value("ide_Ordinal").toLongLong();
  }
  auto rs = vgo_Base->AbrirRecordset("Select * From " + tabla + " Where " + QString(kWhereParcela) +
                                         " And ide_Ordinal=?",
                                     db::dbOpenDynaset, p + QVariantList{ordinal_});
  if (alta) {
    rs->AddNew();
    rs->SetValue("Cuit", vgd_Cuit);
    rs->SetValue("Id_Tramite", qlonglong(vgl_IdTramite));
    rs->SetValue("Id_Ordinal", qlonglong(ParcelaActual()));
    rs->SetValue("ide_Ordinal", ordinal_);
  } else {
    if (rs->EOF_()) throw db::ErrorJet(3021, QString::fromUtf8(filas_.yaNoExiste));
    rs->Edit();
  }
  return rs;
}

}  // namespace kvx::sections::registry
