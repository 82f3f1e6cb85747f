/*
 * Holds the steps that parcel identification windows share: preparing boxes, buttons and grid,
 * checking a typed nomenclature, and confirming what a change would erase. Stored values arrive
 * through a `campo` callback or a data control, typed ones from the window's boxes. The two
 * cascades ask first and delete afterwards, and a false result means the user refused, so the
 * caller must stop its save. The last two functions hide the window and pass on to the next or
 * previous step.
 */
#include "parcels/Identificacion.h"

#include <QTimer>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "parcels/Declaracion.h"
#include "parcels/Enlaces.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/BorrarParcela.h"
#include "procedure/frmVIL.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kConfirmaElCambioDeEstado[] = "Confirma el Cambio de Estado de Construcción ?";

}  // namespace

namespace kvx::parcels {

using namespace kvx::forms;

namespace {

// Null becomes 0, so an empty number box and a null field compare as equal.
qlonglong Id(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

// Number fields whose stored zero stands for "no value"; the partido is not among them.
const std::pair<const char*, const char*> kCeros[6] = {
    {"det_circ", "txtCircunscripcion"}, {"det_chan", "txtChacraN"},  {"det_qtan", "txtQuintaN"},
    {"det_fran", "txtFraccionN"},       {"det_mzan", "txtManzanaN"}, {"det_parn", "txtParcelaN"}};

}  // namespace

// False covers a refusal at the question as well as a transaction that did not succeed; the
// deletion runs wholly inside that transaction.
bool EliminarParcela(QWidget* duenio, long ordinal) {
  if (ServicioDialogos::Mensaje(duenio, "Confirma Eliminar la Parcela Seleccionada ?", vbYesNo, kAtencion) != vbYes)
    return false;
  return EnTransaccion([ordinal] { procedure::BorrarParcelaConSusFilas(ordinal); });
}

// Without a current row it returns a null value instead of reading the recordset, so callers see
// the same as for a null field.
QVariant CampoActual(const ControlDatos* datos, const char* campo) {
  auto rs = datos->Recordset();
  if (!rs || rs->EOF_() || rs->BOF() || rs->AbsolutePosition() < 0) return {};
  return rs->Value(campo);
}

PartesNomenclatura PartesDe(const FrmMantenimiento& v) {
  PartesNomenclatura p;
  for (int i = 0; i < 14; ++i) p[i] = v.Ctl<TelvarBox>(kCajasNomenclatura[i])->Text();
  return p;
}

// Blanks a box when its field holds 0. A null field is skipped, because toLongLong would turn it
// into 0 as well.
void VaciarCeros(const FrmMantenimiento& v, const std::function<QVariant(const char*)>& campo) {
  for (const auto& [nombre, caja] : kCeros)
    if (!campo(nombre).isNull() && campo(nombre).toLongLong() == 0) v.Ctl<TelvarBox>(caja)->SetText(QString());
}

// Setting the key to 0 discards it. The class is read at each key press, not when connecting, so
// the rule follows the procedure open at that moment.
void ConectarCaja(TelvarBox* t, const QString& nombre, bool seleccionar) {
  QObject::connect(t, &TelvarBox::KeyPress, t, [nombre](int& k) {
    if (!TeclaAdmitida(nombre, QChar(k), vgl_IdTipo)) k = 0;
  });
  if (seleccionar)
    QObject::connect(t, &TelvarBox::GotFocus, t, [t] {
      // Deferred until the event that gave the focus has been handled; a mouse click would
      // otherwise place the cursor afterwards and undo the selection. Passing `t` as context drops
      // the call if the box is destroyed first.
      QTimer::singleShot(0, t, [t] {
        t->SetSelStart(0);
        t->SetSelLength(t->Text().size());
      });
    });
  else
    t->SetSeleccionarAlEntrar(false);  // a click places the cursor in these
}

// Starts with nothing chosen. CascadaDeNotas compares the text "No" literally, so the two must
// change together.
void LlenarNotas(ComboBox* notas) {
  notas->AddItem("Si");
  notas->AddItem("No");
  notas->SetListIndex(-1);
}

// Must run once tooltips and captions are set, as it copies them; the & that marks the shortcut
// key is taken out.
void NombrarBotones(FrmMantenimiento& v) {
  for (QWidget* b : v.Arreglo("cmdMant")) b->setAccessibleName(b->toolTip());
  for (const char* n : {"cmdSiguiente", "cmdAnterior", "cmdCancelar"})
    v.Buscar(n)->setAccessibleName(forms::Caption(v.Buscar(n)).remove('&'));
}

// Column positions matter to the width adjustment at the end: index 2 must be the nomenclature,
// and 3 to 5 the descriptions.
void DefinirGrillaParcelas(GrillaDatos* g, const std::vector<ColumnaParcelas>& columnas) {
  g->ClearColumns();
  for (int i = 0; i < int(columnas.size()); ++i) {
    ColumnaGrilla& col = g->AddColumn(i);
    col.Caption = columnas[i].caption;
    col.DataField = columnas[i].campo;
    col.NumberFormat.clear();
    col.Alignment = dbgLeft;
    col.Width = columnas[i].ancho;
    col.Visible = columnas[i].visible;
  }
  g->ReBind();
  // The parcel types' and states' descriptions are longer than their
  // columns: they take the room the nomenclature leaves; the nomenclature
  // then gives up what the shown columns need beyond the grid's width.
  g->AmpliarColumnas({3, 4, 5}, 2);
  g->AjustarColumna(2);
}

db::RecordsetPtr ParcelasDelTramite(db::CBaseDatos& base, const QVariantList& tramite) {
  return base.AbrirRecordset("Select * From TramitesDetalle Where " + DondeTramite() + " Order by id_Ordinal",
                             db::dbOpenDynaset, tramite);
}

// When adding, any match is refused. When editing, the search runs only if the nomenclature
// differs from the stored one, since an unchanged one would match the parcel's own row.
bool NomenclaturaRepetida(const FrmMantenimiento& v, const db::RecordsetPtr& parcelas, const QVariantList& tramite,
                          bool alta, const PartesNomenclatura& partes,
                          const std::function<QVariant(const char*)>& campo, bool letrasEnMayusculas) {
  const NomenclaturaTipeada n = Tipeada(partes);
  const long idTramite = static_cast<long>(tramite.value(1).toLongLong());
  if (alta) {
    if (!ExisteNomenclatura(parcelas, idTramite, n)) return false;
    v.Mensaje().MostrarError(kvx::textos::PartidoPartidaDuplicado, nullptr, 0);
    return true;
  }
  bool cambio = static_cast<qlonglong>(partes[0].trimmed().toLongLong()) != Id(campo("det_Pdo"));
  const char* nums[6] = {"det_Circ", "det_ChaN", "det_QtaN", "det_FraN", "det_MzaN", "det_ParN"};
  for (int i = 0; i < 6; ++i) cambio = cambio || n.numeros[i] != Id(campo(nums[i]));
  const char* lets[6] = {"det_Secc", "det_ChaL", "det_QtaL", "det_FraL", "det_MzaL", "det_ParL"};
  for (int i = 0; i < 6; ++i) {
    // A difference of case alone is not a change: stored "b" and typed "B" agree. Stored "aB"
    // matches neither "ab" nor "AB", unless `letrasEnMayusculas` raises it to "AB" first.
    const QString guardado = letrasEnMayusculas ? campo(lets[i]).toString().toUpper() : campo(lets[i]).toString();
    cambio = cambio || (n.letras[i].toLower() != guardado && n.letras[i].toUpper() != guardado);
  }
  if (!cambio || !ExisteNomenclatura(parcelas, idTramite, n)) return false;
  v.Mensaje().MostrarError("Nomenclatura Ya Cargada", nullptr, 0);
  return true;
}

// Only crossing state 3 matters: from 3 to 1 the sketch documents go, from 1 to 3 the accessions,
// and from 1 to 2 nothing is asked. The accession wipe comes from the caller because ordinary and
// horizontal-property procedures use different ones.
bool CascadaDeEstado(QWidget* duenio, db::CBaseDatos& base, const QVariantList& tramite, long guardado, long nuevo,
                     const std::function<void()>& borrarAccesiones) {
  if (guardado == 3 && nuevo != 3) {
    if (HayFilas(base, tramite, "TramitesDocumentacion", " And det_Tipo='Esquema'")) {
      if (!Pregunta(duenio, Lineas({"Existe un Esquema Gráfico relacionado al anterior Estado de Construcción.",
                                    kvx::textos::SeEliminaraDichoDato},
                                   kConfirmaElCambioDeEstado)))
        return false;
      BorrarEsquemas(base, tramite);
    }
  } else if (guardado != 3 && nuevo == 3) {
    if (HayFilas(base, tramite, "FormuDatas")) {
      if (!Pregunta(duenio, Lineas({"Existen Accesiones relacionadas al anterior Estado de Construcción.",
                                    kvx::textos::SeEliminaranDichosDatos},
                                   kConfirmaElCambioDeEstado)))
        return false;
      borrarAccesiones();
    }
  }
  return true;
}

bool CascadaDeNotas(QWidget* duenio, db::CBaseDatos& base, const QVariantList& tramite, const QVariant& guardadas,
                    const QString& elegidas) {
  // True here means there is nothing to confirm. The table is queried last, only when a stored yes
  // is being changed to "No".
  if (guardadas.isNull() || !guardadas.toBool() || elegidas != "No" ||
      !HayFilas(base, tramite, "Restricciones", kSoloNotas))
    return true;
  if (!Pregunta(duenio, Lineas({"Existe al menos una Nota Cargada para este Trámite.",
                                kvx::textos::SeEliminaraDichoDato},
                               "Confirma el Cambio de Carga de Notas ?")))
    return false;
  BorrarNotas(base, tramite);
  return true;
}

void SeguirAlNavegador(FrmMantenimiento& v) {
  // An empty std::function throws when called, so it is tested before the window hides; otherwise
  // the user would be left without a window.
  if (!Enlaces().mostrarLista) {
    Aviso(&v,
          "Se crearon los formularios de la declaración del trámite. El navegador de la declaración no está "
          "disponible en esta versión.",
          vbInformation);
    return;
  }
  v.Hide();
  Enlaces().mostrarLista();
}

void VolverAOrigenes(FrmMantenimiento& v) {
  v.Hide();
  Instancia<procedure::frmVIL>().Show(vbModeless);
}

}  // namespace kvx::parcels
