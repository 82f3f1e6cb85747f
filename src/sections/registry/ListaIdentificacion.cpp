/*
 * Keeps a grid of numbered rows and the frame that edits one of them, and leaves to a subclass
 * what depends on the row's kind. The constructor declares the grid and where the rows live;
 * saving reads that back through FilasDeclaradas(). MostrarFila fills the frame and calls the
 * subclass's MostrarTipo or SinFila. GuardarFila leaves the written ordinal in ordinal_, which
 * TrasGuardar then needs to return the grid to that row.
 */
#include "sections/registry/ListaIdentificacion.h"

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Entradas.h"
#include "sections/registry/CamposRegistro.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

// Both lists show their rows in dbgInsc.
ListaIdentificacion::ListaIdentificacion(DondeFilas filas, Filas textos, std::vector<Columna> columnas) : filas_(textos) {
  ConTituloTramite();
  // The stored row is shown before the mode hides the entry.
  FilaAntesDelModo();
  DeclararGrillaEnlazada("dbgInsc", std::move(columnas));
  DeclararFilas(std::move(filas));
}

DondeFilas ListaIdentificacion::FilasDe(const QString& tabla) {
  return Lista({.tabla = tabla, .pregunta = QString::fromUtf8("Confirma Eliminar la Información de Identificación ?")});
}

void ListaIdentificacion::LlenarSerieYDepto(const QString& serie, const QString& depto) {
  auto& u = Utiles();
  u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoInscSerie Where Id_Serie > 0 ORDER BY ser_Descr", Buscar(serie),
                "ser_Descr", true, "Id_Serie", true);
  u.LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoInscDepto Where Id_Depto > 0 ORDER BY dep_Descr", Buscar(depto),
                "dep_Descr", true, "Id_Depto", true);
}

void ListaIdentificacion::MostrarFila() {
  if (cargandoPatron_) return;
  auto& u = Utiles();
  Buscar(NombreMarco())->setVisible(true);
  auto rs = FilaParaMostrar();
  if (!rs) {
    u.LimpiarControles(this, NombreMarco(), false);
    u.AplicarModo(this, QString::number(vml_Modo), true, true);
    SinFila();
    return;
  }
  u.MostrarRegistro(this, NombreDatos(), rs, QString(), false);
  auto* tipo = Ctl<ComboBox>(filas_.tipo);
  // blockSignals returns the earlier state, so restoring `antes` keeps a block that was already in
  // force.
  const bool antes = tipo->blockSignals(true);
  tipo->SetListIndex(u.BuscarIndiceCombo(rs->Value(filas_.campoTipo).toString(), tipo, true, false));
  tipo->blockSignals(antes);
  MostrarTipo(*rs);
  // The zeros go in before the second MostrarRegistro, which puts the stored numbers over them;
  // set after it, they would hide those numbers.
  for (const char* n : filas_.enCero) forms::SetCaption(Buscar(n), QStringLiteral("0"));
  u.AplicarModo(this, QString::number(vml_Modo), true, true);
  tipo->blockSignals(true);
  u.MostrarRegistro(this, NombreDatos(), rs, QString(), false);
  tipo->blockSignals(antes);
}

void ListaIdentificacion::Form_Activate() {
  VentanaSeccion::Form_Activate();
  if (Editando()) return;
  if (QWidget* s = Buscar("cmdMant(3)"); s && s->isVisible()) s->setFocus();
}

void ListaIdentificacion::Accion(const QString& acc) {
  // The base goes first because it blanks the frame; starting values set before it would be lost.
  VentanaSeccion::Accion(acc);
  if (acc == "A") PrepararAlta();
}

void ListaIdentificacion::TrasGuardar() {
  VentanaSeccion::TrasGuardar();
  if (Datos()) VolverAFila(*Datos(), FilasDeclaradas().ordinal, ordinal_, true);
}

void ListaIdentificacion::GuardarFila(const Columnas& columnas) {
  const DondeFilas& f = FilasDeclaradas();
  const bool alta = vml_Modo == Alta;
  if (alta) {
    ordinal_ = f.Proximo();
  } else {
    auto actual = FilaActual();
    if (!actual) throw db::ErrorJet(3021, QString::fromUtf8(filas_.sinFila));
    ordinal_ = actual->Value(f.ordinal).toLongLong();
    // The row on screen may have been deleted since it was read, so the table is asked again
    // before an update is tried on it.
    if (!f.Existe(ordinal_)) throw db::ErrorJet(3021, QString::fromUtf8(filas_.yaNoExiste));
  }
  f.Escribir(alta ? Escritura::Insertar : Escritura::Actualizar, ordinal_, ComoLosCampos(f.tabla, columnas));
}

}  // namespace kvx::sections::registry
