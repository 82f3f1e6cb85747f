/*
 * Gives the measurement sections what they share: the current parcel's type and CAD import, the
 * check made before saving, the copy of CAD rows into a section's own table, and the handling of
 * restrictions and sides. LeerParcelaCad yields the ParcelaCad from which TomarDelCad and
 * LimpiarMarcasCad build their conditions on the CAD tables. The TomaCad returned by a copy
 * carries the counts that its Aviso turns into a message. The database and utilities are global
 * and the parcel is the current one, so results depend on which parcel is current at the call.
 */
#include "sections/measurements/Medidas.h"

#include <QWidget>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

const char* const kNoGuardadoPorTipo = "No se Guardaron los Datos: el Tipo de Parcela No Corresponde a Esta Sección";

namespace {
// The current parcel's row of the procedure: its type and its CAD import.
DondeFilas DetalleDeLaParcela() { return {.tabla = "TramitesDetalle", .ambito = Ambito::Parcela}; }
}  // namespace

// A null or non-numeric value converts to 0, which is not among the types MensuraQueSeGuarda
// accepts, so a save is then refused.
long TipoParcela() {
  const DondeFilas detalle = DetalleDeLaParcela();
  return vgo_Utiles().BuscarValor(*vgo_Base, detalle.tabla, "Id_TipoParc", detalle.Donde(), 0, detalle.Clave()).toLongLong();
}

ParcelaCad LeerParcelaCad() {
  ParcelaCad p;
  const DondeFilas detalle = DetalleDeLaParcela();
  auto rs = vgo_Base->AbrirRecordset("Select det_ImpCad, det_ParN, det_ParL From " + detalle.tabla + " Where " + detalle.Donde(),
                                     db::dbOpenSnapshot, detalle.Clave());
  // Without a row, or with the import flag off, the defaults of ParcelaCad are returned and its
  // number and letter are not read. Callers should look at impCad before using them.
  if (!rs->EOF_() && rs->Value("det_ImpCad").toBool()) {
    p.impCad = true;
    p.parN = static_cast<long>(rs->Value("det_ParN").toLongLong());
    p.parL = rs->Value("det_ParL").toString();
  }
  rs->Close();
  return p;
}

void Numerica(QWidget* caja, const CajaNumero& n) {
  auto* t = qobject_cast<TelvarBox*>(caja);
  // A widget that is null or of another class is left alone, without notice.
  if (!t) return;
  t->SetTipoDatos(n.tipo);
  t->SetNroMax(n.maximo);
  if (n.minimo) t->SetNroMin(*n.minimo);
  t->SetDecimales(n.decimales);
  t->SetMascara(n.mascara);
  // A negative alignment means keeping the one the box already has; 0 is a real value and is
  // applied.
  if (n.alineacion >= 0) t->SetAlineacion(n.alineacion);
}

// The type is read from the database on each call, and the notice is shown here, so a caller only
// has to stop on false. With {1, 2, 3, 6}, type 4 is refused.
bool TipoQueSeGuarda(std::initializer_list<long> tipos) {
  const long tipo = TipoParcela();
  for (long t : tipos)
    if (t == tipo) return true;
  AvisoAtencion(QString::fromUtf8(kNoGuardadoPorTipo));
  return false;
}

bool MensuraQueSeGuarda() { return TipoQueSeGuarda({1, 2, 3, 6}); }

QString TomaCad::Aviso(const QString& que, bool porGuardar) const {
  QStringList t;
  if (porGuardar) t << QString::fromUtf8("Debe Guardar los Datos para Completar la Actualización.");
  // With 2 marked out of 5, the text says that only 2 of the 5 were marked and that the 5 were
  // taken. The %2 appears twice, and a single arg call fills both.
  if (todos > pendientes)
    t << QString::fromUtf8("Sólo %1 de los %2 %3 de la parcela en la Aplicación CAD estaban marcados "
                                       "como modificados: se tomaron los %2.")
                         .arg(pendientes)
                         .arg(todos)
                         .arg(que);
  return t.join(QChar(13));
}

TomaCad TomarDelCad(const ParcelaCad& cad, const QString& tablaCad, const QString& columnasCad, const QString& tabla,
                    const QString& ordinal, const std::function<Columnas(const db::RecordsetPtr&)>& fila,
                    bool limpiarMarcas) {
  const QVariantList cadClave = ValoresCad(cad);
  const QString cadDonde = CondicionCad(cad);
  TomaCad t;
  // Counting, deleting, copying and clearing the marks form one transaction, so a failure midway
  // brings the previous rows back.
  t.ok = EnTransaccion([&] {
    t.pendientes = vgo_Utiles().ContarRegistros(*vgo_Base, tablaCad, cadDonde + " And Capturar=True", cadClave);
    // Nothing marked: leaves before the deletion, so the section's rows stay as they were.
    if (t.pendientes < 1) return;
    t.todos = vgo_Utiles().ContarRegistros(*vgo_Base, tablaCad, cadDonde, cadClave);
    // The old rows go first, which is why one marked row is enough to bring them all. With 2
    // marked out of 5, copying only the 2 would lose the other 3.
    BorrarFilas({.tabla = tabla});
    auto rs = vgo_Base->AbrirRecordset("Select " + columnasCad + " From " + tablaCad + " Where " + cadDonde +
                                           (t.todos > t.pendientes ? "" : " And Capturar=True") + " Order by Ordinal",
                                       db::dbOpenSnapshot, cadClave);
    // Column 0 is used as the row's ordinal, so `columnasCad` has to begin with it.
    for (; !rs->EOF_(); rs->MoveNext())
      EscribirFila(Escritura::Insertar, tabla, {"Cuit", "Id_Tramite", "Id_Ordinal", ordinal},
                   ClaveParcela() << rs->Value(0), fila(rs));
    rs->Close();
    if (limpiarMarcas) LimpiarMarcasCad(cad, tablaCad);
  });
  // After a failure nothing was taken, so a caller that looks only at the count gets 0.
  if (!t.ok) t.pendientes = 0;
  return t;
}

void LimpiarMarcasCad(const ParcelaCad& cad, const QString& tablaCad) {
  // Clears the mark on every CAD row that meets the parcel's condition, whether it was set or not.
  EscribirFila(tablaCad, CondicionCad(cad), {}, ValoresCad(cad), {{"Capturar", false}}, {}, Escritura::Actualizar);
}

std::vector<DeclControl> SalirEnTodoModo(std::vector<DeclControl> botones) {
  for (DeclControl& b : botones)
    if (etiqueta::Leer(b.tag, "ACC") == QStringLiteral("S"))
      for (const char* clave : {"ENABLED", "VISIBLE", "DEF"}) b.tag = etiqueta::Quitar(b.tag, clave);
  return botones;
}

QString TagEnModos(Boton boton, const QString& habilitado, const QString& visible) {
  return etiqueta::Poner(etiqueta::Poner(TagBoton(boton), "ENABLED", habilitado), "VISIBLE", visible);
}

DondeFilas Restricciones(const QString& condicion) { return {.tabla = "Restricciones", .condicion = condicion}; }

void EscribirRestriccion(bool alta, const QVariant& numero, const Columnas& columnas) {
  const DondeFilas todas = Lista(Restricciones());
  // For a new restriction `numero` is ignored and the list's next number is used; otherwise it
  // picks the row to update.
  todas.Escribir(alta ? Escritura::Insertar : Escritura::Actualizar, alta ? QVariant(qlonglong(todas.Proximo())) : numero,
                 columnas);
}

void BorrarRestriccion(const QVariant& numero) { BorrarFilas(Lista(Restricciones()), numero); }

void ListaLados::MostrarFila() {
  // While this flag is set the controls are left untouched.
  if (cargandoPatron_) return;
  auto rs = FilaParaMostrar();
  if (!rs) Utiles().LimpiarControles(this, NombreMarco(), false);
  else Utiles().MostrarRegistro(this, NombreDatos(), rs, QString(), false);
}

// Browsing again, the row shown before the mode is set, which tells apart a
// list with or without sides.
void ListaLados::Cancelar() {
  vml_Modo = Consulta;
  // Kept before Leer, since reading the list again can change the current ordinal, and used at the
  // end to return to the same side.
  const long volver = vml_Ordinal;
  Leer();
  MostrarFila();
  EstablecerModo();
  if (Datos()) VolverAFila(*Datos(), "lad_Ordinal", qlonglong(volver), true);
}

long ListaLados::OrdinalActual() const {
  // Returns 0 when there is no current row; the recordset is touched only after that check.
  return HayFilaActual() ? static_cast<long>(Datos()->Recordset()->Value("lad_Ordinal").toLongLong()) : 0;
}

}  // namespace kvx::sections::measurements
