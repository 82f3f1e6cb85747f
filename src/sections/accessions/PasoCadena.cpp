/*
 * Addresses the accession chain's current row through shared globals and gives its step windows
 * their common behaviour. The free functions build the row's key and condition, count its rows and
 * mark its form's state. The step class runs button clicks through Proteger and maps the three
 * state options to a number.
 */
#include "sections/accessions/PasoCadena.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "common/Contexto.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/format/Formato.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

// The values follow the order of the placeholders in WhereFila; change both together.
QVariantList ClaveFila() {
  return {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela), vgs_Formu, qlonglong(vgl_Ordinal)};
}

QString WhereFila(const QString& a) {
  return a + "Cuit=? And " + a + "Id_Tramite=? And " + a + "Id_OrdPpal=? And " + a + "frm_Formu=? And " + a +
         "Id_Ordinal=?";
}

QString NombreAccesion() { return vgs_Formu + "-" + QString::number(vgl_Ordinal); }

// Here Id_Ordinal takes the parcel's ordinal, which the row key binds to Id_OrdPpal instead.
bool EstadoFormulario(const QString& estado) {
  return EnTransaccion([&] {
    vgo_Base->Ejecutar("Update Formularios Set frm_Estado=? Where Cuit=? And Id_Tramite=? And frm_Formu=? And Id_Ordinal=?",
                       {estado, vgd_Cuit, qlonglong(vgl_IdTramite), vgs_Formu, qlonglong(vgl_OrdParcela)});
  });
}

// The values in mas are bound after the five of the key, so placeholders in extra must come in
// that order.
long ContarFila(const QString& tabla, const QString& extra, const QVariantList& mas) {
  auto rs = vgo_Base->AbrirRecordset("Select Count(*) From " + tabla + " Where " + QString(kWhereFila) + extra,
                                     db::dbOpenSnapshot, ClaveFila() + mas);
  const long n = rs->EOF_() ? 0 : long(rs->Value(0).toLongLong());
  rs->Close();
  return n;
}

int Caja(const QString& texto, int estilo, const QString& titulo) {
  return ServicioDialogos::Mensaje(nullptr, texto, estilo, titulo);
}

// Text that cannot be read as a number counts as 0.
double Numero(const QString& texto) { return format::LeerNumero(texto.trimmed()).value_or(0.0); }

int PasoCadena::EstadoElegido() const {
  for (int i = 0; i < 3; ++i)
    if (auto* o = Ctl<QRadioButton>("opEstado", i); o && o->isChecked()) return i + 1;
  return 0;
}

void PasoCadena::ElegirEstado(int estado) {
  for (int i = 0; i < 3; ++i) {
    auto* o = Ctl<QRadioButton>("opEstado", i);
    if (!o) continue;
    // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted while
    // setting; estado 0 can then clear all three, and 2 checks opEstado(1).
    o->setAutoExclusive(false);
    o->setChecked(i + 1 == estado);
    o->setAutoExclusive(true);
  }
}

void PasoCadena::cmdMant_Click(int indice) {
  Proteger([&] { FrmMantenimiento::cmdMant_Click(indice); });
}

void PasoCadena::ConectarPaso() {
  if (auto* b = Ctl<QAbstractButton>("cmdSiguiente"))
    connect(b, &QAbstractButton::clicked, this, [this] { Proteger([this] { Siguiente(); }); });
  if (auto* b = Ctl<QAbstractButton>("cmdCerrar"))
    connect(b, &QAbstractButton::clicked, this, [this] { Proteger([this] { Finalizar(); }); });
  if (auto* b = Ctl<QAbstractButton>("cmdAnterior"))
    connect(b, &QAbstractButton::clicked, this, [this] { Proteger([this] { Anterior(); }); });
}

void PasoCadena::EstablecerModo() {
  // The empty variants fold into their plain modes before the controls are set, so an empty list
  // gets the same buttons as a filled one.
  if (vml_Modo == Consulta || vml_Modo == ConsultaVacia) vml_Modo = Consulta;
  else if (vml_Modo == ConsultaEditable || vml_Modo == ConsultaEditableVacia) vml_Modo = ConsultaEditable;
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

}  // namespace kvx::sections::accessions
