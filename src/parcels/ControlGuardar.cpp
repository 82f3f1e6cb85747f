// The ordinary identification window: the checks of its accept and its save,
// the cascades the user confirms and the parcel row, in one transaction.

#include "parcels/frmControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "parcels/Control.h"
#include "parcels/Declaracion.h"
#include "parcels/Identificacion.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Accesiones.h"
#include "common/TiposDeParcela.h"
#include "common/Textos.h"

namespace kvx::parcels {

using namespace kvx::forms;
using namespace control;

// The checks of the accept, in their order: the required entries of the
// parcel and of its registration, then the parcel's rules. A nomenclature
// taken in from the CAD program locks its boxes: the parcel takes it as it
// came, its empty letters included, and none of its boxes is asked of the
// user, who cannot type there.
std::vector<FrmMantenimiento::Chequeo> frmControl::Chequeos() {
  auto parcela = [this] {
    QWidget* nomenclatura = Buscar("fraNomenclatura");
    const bool delCad = nomenclatura && !nomenclatura->isEnabled() && (vmb_NomenclaturaCad || Verdad(Fila("det_ImpCad")));
    return Utiles().ValidarRequeridos(this, RegistroControles, "fraDatos", true, delCad ? nomenclatura : nullptr);
  };
  return {parcela, Requeridos("fraOblea"), [this] { return ReglasDeLaParcela(); }};
}

bool frmControl::ReglasDeLaParcela() {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  const bool f = Visto("chkRatifica") || (c == 3 && Visto("chkAmpliacion"));
  const bool g = Tildado("chkNoRatifica") || ((c == 3 || c == 8) && Visto("chkAmpliacion"));
  if (f && g) {
    if (Visto("chkRatifica") && c != 8 && c != 9 && !Tildado("chkAmpliacion") && !Tildado("chkDemolicion")) {
      Aviso(this, "Debe Seleccionar al Menos un Motivo por el Cual No se Ratifica.", vbExclamation);
      return false;
    }
    if (t == 2 && Tildado("chkAmpliacion")) {
      bool alguna = false;
      for (int i = 0; i < 5; ++i) alguna = alguna || chk(NombreElemento("chkAmplia", i))->isChecked();
      if (!alguna) {
        Aviso(this, kvx::textos::DebeSeleccionarUnaOpcion, vbExclamation);
        return false;
      }
    }
  }
  if (!f && c != 4) {
    const long nuevo = EstadoElegido();
    const QVariant viejo = Fila("Id_EstadoC");
    // A parcel turned to state 3 (it was not) is let through whatever the class.
    const bool aEstado3 = nuevo == 3 && (viejo.isNull() || viejo.toLongLong() != 3);
    if (!aEstado3 && c == 7 && t == 702 && nuevo != 1) {
      Aviso(this, "Para el Trámite Ampliación el Estado de Construcción No puede ser Otro que Construído.", vbCritical);
      return false;
    }
  }
  if (c == 3 && t == 2 && !UnidadDeLaSubparcela(txt("txtSub")->Text())) return false;
  if (!txt("txtUnidadC")->Text().isEmpty() && !txt("txtUnidadF")->Text().isEmpty()) {
    Aviso(this, "Debe cargar Unidad Funcional o Unidad Complementaria.", vbCritical);
    return false;
  }
  return true;
}

// The save: every change it makes (the confirmed cascades and the row) is one
// transaction, undone when a later step refuses, is declined or fails.
bool frmControl::UnidadDeLaSubparcela(const QString& sub) {
  vgb_EsUF = vgb_EsUC = vgb_UCReunida = false;
  const ClaseSubparcela k = ClasificarSubparcela(sub, Tildado("chkUCReunida"));
  if (!k.unidad) {
    Aviso(this, k.mensaje, vbInformation);
    return false;
  }
  vgb_EsUF = *k.unidad == UnidadSubparcela::UF;
  vgb_EsUC = *k.unidad == UnidadSubparcela::UC;
  vgb_UCReunida = *k.unidad == UnidadSubparcela::UCReunida;
  return true;
}

bool frmControl::GuardarDatos() {
  CBaseDatos& base = *vgo_Base;
  // One transaction for the save and the CAD row's mark: the mark is cleared
  // exactly when the parcel holds the nomenclature taken from it. A step that
  // refuses has told the user already.
  return EnTransaccion([&] {
    if (!PasosGuardar()) throw Rechazo();
    if (vml_Modo == Modificacion && vmb_NomenclaturaCad)
      // By hand: the CAD exchange's table is keyed by partido, partida and
      // ordinal, not by the procedure; its mark is cleared as the exchange reads it.
      base.Ejecutar("Update Nomencla Set Capturar=False Where Pdo=? And Pda=? And Ordinal=?",
                    {qlonglong(vgl_Partido), qlonglong(vgl_Partida), qlonglong(vml_Ordinal)});
  });
}

bool frmControl::PasosGuardar() {
  CBaseDatos& base = *vgo_Base;
  const bool nomenclatura = Visto("fraNomenclatura");
  const PartesNomenclatura partes = Partes();
  const bool alta = vml_Modo == Alta;
  const QVariantList tramite = ClaveDelTramite();
  // Step 1: the nomenclature of another parcel of the procedure.
  if (nomenclatura && NomenclaturaRepetida(*this, parcelas_, tramite, alta, partes,
                                           [this](const char* campo) { return Fila(campo); }, true))
    return false;
  // Step 2: the ordinal.
  if (alta) {
    vml_Ordinal = ProximoOrdinal(base, "TramitesDetalle", "Id_Ordinal", DondeTramite(), tramite);
  } else {
    vml_Ordinal = static_cast<long>(Id(Fila("Id_Ordinal")));
  }
  // Step 3: construction state and enlargement, with their cascades.
  const long estado = EstadoElegido();
  if (!alta && nomenclatura) {
    const QVariant guardado = Fila("Id_EstadoC");
    const QVariant ampliacion = Fila("det_Ampliacion");
    if (estado >= 0 && !guardado.isNull() &&
        !CascadaDeEstado(this, base, tramite, static_cast<long>(guardado.toLongLong()), estado,
                         [&] { procedure::BorrarAccesiones(base, tramite); }))
      return false;
    const bool quitaAmpliacion = !ampliacion.isNull() && ampliacion.toBool() && !Tildado("chkAmpliacion");
    if (estado < 0 && vgl_IdTipo == 3 && vgl_IdSubtra == 2 && quitaAmpliacion && HayFilas(base, tramite, "FormuDatas")) {
      if (!Pregunta(this, Lineas({"Existen Accesiones relacionadas al anterior Estado de Ampliación.",
                                  kvx::textos::SeEliminaranDichosDatos},
                                 "Confirma el Cambio ?")))
        return false;
      procedure::BorrarAccesiones(base, tramite);
    }
    if (quitaAmpliacion && HayFilas(base, tramite, "TramitesDocumentacion", " And det_Tipo='Esquema'")) {
      if (!Pregunta(this, Lineas({"Existe un Esquema Gráfico relacionado.", kvx::textos::SeEliminaraDichoDato},
                                 "Confirma el Cambio de Existencia de Ampliación ?")))
        return false;
      BorrarEsquemas(base, tramite);
    }
  }
  // Step 4: the notes.
  if (!CascadaDeNotas(this, base, tramite, Fila("det_Notas"), cbo("cboNotas")->Text())) return false;
  // An inspection of types 2005 and 2011 saved without construction declares no form 918.
  if (vgl_IdTipo == 20 && En(vgl_IdSubtra, {2005, 2011}) && estado == 3)
    BorrarFilasDe({"Formulario918"}, DondeTramite(), tramite);
  // Step 5: the provisional letter of a new parcel.
  if (alta) {
    const QString letra = Ctl<QLineEdit>("txtProvisoria")->text();
    auto rs = base.AbrirRecordset("SELECT * FROM TramitesDetalle WHERE " + DondeTramite(), db::dbOpenSnapshot, tramite);
    for (; !rs->EOF_(); rs->MoveNext()) {
      const QVariant v = rs->Value("det_LetraPr");
      if (!v.isNull() && v.toString().compare(letra, Qt::CaseInsensitive) == 0) {
        rs->Close();
        Mensaje().MostrarError("Letra Provisoria/Reservada Duplicada", nullptr, 0);
        return false;
      }
    }
    rs->Close();
  }
  // Step 6: the row.
  GuardarFila(ClaveDeLaParcela(vml_Ordinal));
  return true;
}

namespace {

// A parcel the identification adds ("Alt") is one the procedure creates. The
// type "Alt" gives it is the catalog's "Provisoria" (beside it "Reservada"):
// the window's rules read those texts, and their own codes are none the
// package carries. Such a parcel is stored with the kind the parcels of origin
// give the parcel the procedure creates for the types that offer "Alt"
// (kTipoParcelaCreada, a child parcel of the package); a parcel
// stored before with the catalog's code takes it at its next save.
QVariant TipoAGuardar(const QVariant& elegido) {
  if (elegido.isNull() || !elegido.isValid()) return elegido;
  if (!TipoQueLaIdentificacionCorrige(static_cast<long>(elegido.toLongLong()))) return elegido;
  return QVariant(qlonglong(kTipoParcelaCreada));
}

}  // namespace

void frmControl::GuardarFila(const QVariantList& parcela) {
  const bool alta = vml_Modo == Alta;
  Columnas alInsertar;
  if (alta) {
    // The field takes no empty text: without an interested party the row gets the blank of the other types.
    const bool interesado = En(vgl_IdSubtra, {107, 112, 115, 116, 117, 118, 215}) && !vgs_Interesado.isEmpty();
    alInsertar = {{"det_Pdo", qlonglong(vgl_Partido)},
                  {"Id_EstadoP", 2},
                  {"det_Intere", interesado ? vgs_Interesado : QStringLiteral(" ")}};
  }
  const PartesNomenclatura p = Partes();
  Columnas c;
  if (Visto("fraNomenclatura")) {
    c = ColumnasNomenclatura(p, 14);
    c.emplace_back("det_Nomen", TextoNomenclatura(p));
  } else {
    const QString letra = Ctl<QLineEdit>("txtProvisoria")->text();
    c = {{"det_Nomen", letra}, {"det_LetraPr", letra}};
  }
  for (const auto& [caja, campo] : kCajas) c.emplace_back(campo, Visto(caja) && Tildado(caja));
  ComboBox* tipo = cbo("cmbTipo");
  c.emplace_back("Id_TipoParc", TipoAGuardar(tipo->ListIndex() >= 0 ? tipo->ItemData(tipo->ListIndex()) : QVariant()));
  ComboBox* estado = cbo("cmbEstado");
  c.emplace_back("Id_EstadoC", vgl_IdTipo == 3 && vgl_IdSubtra == 2 ? QVariant(0)
                               : estado->ListIndex() >= 0       ? estado->ItemData(estado->ListIndex())
                                                                : QVariant());
  c.emplace_back("det_Notas", cbo("cboNotas")->Text() == "Si");
  c.emplace_back("det_ImpCAD", alta ? false : vmb_NomenclaturaCad);
  ComboBox* dispos = cbo("cboDispos");
  if (Visto("fraOblea") && op(0)->isChecked()) {
    const QString oblea = txt("txtOblea")->Text().trimmed();
    c.emplace_back("det_ObleaReg", oblea.isEmpty() ? QVariant() : QVariant(static_cast<qlonglong>(fgd_Val(oblea))));
    c.emplace_back("Id_Disposicion", QVariant());
  } else {
    c.emplace_back("det_ObleaReg", QVariant());
    c.emplace_back("Id_Disposicion", dispos->ListIndex() >= 0 ? dispos->ItemData(dispos->ListIndex()) : QVariant());
  }
  if (Visto("txtUnidadF") || Visto("txtUnidadC")) {
    for (const auto& [caja, campo] : {std::pair{"txtUnidadF", "det_UnidadF"}, std::pair{"txtUnidadC", "det_UnidadC"}}) {
      const QString v = txt(caja)->Text().trimmed();
      c.emplace_back(campo, v.isEmpty() ? QVariant() : QVariant(v));
    }
  }
  EscribirParcela(alta, parcela, c, alInsertar);
}

}  // namespace kvx::parcels
