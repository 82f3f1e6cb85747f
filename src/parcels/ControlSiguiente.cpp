// The ordinary identification window: Siguiente, its checks over the
// procedure's parcels (read afresh for the step and handed from check to
// check) and the declaration-form rows it makes.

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
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kLaParcelaMostrada[] = "La Parcela Mostrada, ";

}  // namespace

namespace kvx::parcels {

using namespace kvx::forms;
using namespace control;

namespace {

void Error(const FrmMantenimiento& v, const QString& m) { v.Mensaje().MostrarError(m, nullptr, 0); }

// The refusals say which parcel they are about and what it needs: the window
// shows one parcel at a time, and the check may be about another.
QString Nombre(const db::RecordsetPtr& r) {
  const QString n = r->Value("det_Nomen").toString().trimmed();
  return n.isEmpty() ? QString::number(Id(r->Value("det_Pdo"))) + "-" + QString::number(Id(r->Value("det_Pda"))) : n;
}

QString Construida(const FrmMantenimiento& v, db::CBaseDatos& base) {
  return QChar('<') + v.Utiles().BuscarValor(base, "Estados", "est_Descr", "Id_Estado=1", "Construida").toString().trimmed() +
         QChar('>');
}

// Each row of `parcelas`, from the first (a list without rows has none).
template <class F>
void CadaParcela(const db::RecordsetPtr& parcelas, F&& f) {
  for (parcelas->MoveFirst(); parcelas->RecordCount() > 0 && !parcelas->EOF_(); parcelas->MoveNext())
    if (!f()) return;
}

}  // namespace

void frmControl::cmdSiguiente_Click() {
  CBaseDatos& base = *vgo_Base;
  const QVariantList tramite = ClaveDelTramite();
  try {
    // The step is one change: the sheets' unit number and the declaration-form
    // rows are stored together when every check passes, and a refusal or a
    // failing statement on the way leaves none of them.
    Transaccion paso(base);
    // The parcels as the window lists them now.
    const db::RecordsetPtr parcelas = base.AbrirRecordset(ConsultaParcelas(false), db::dbOpenDynaset, tramite);
    bool construida = false;
    vgb_Ampliacion = false;
    if (!ParcelasEnRegla(parcelas, construida)) return;
    // Step 3.
    if (vgl_IdSubtra == 115 && parcelas->RecordCount() == 1)
      return Error(*this, "Debe Cargar Obligatoriamente al menos 1 Parcela Resultante");
    if (!CircunscripcionCargada(parcelas) || !PasosDeLaClase(base, tramite, construida) || !MarcasDeLaLey(base, tramite))
      return;
    // Step 12: the declaration-form rows.
    CrearFormulariosDelTramite(base, tramite, parcelas);
    if (!SinCambiosDelCad(base, tramite)) return;
    paso.Confirmar();
  } catch (const std::exception& e) {
    return Error(*this, TextoError(e));
  }
  // Step 14: the declaration navigator.
  SeguirAlNavegador(*this);
}

// Step 2: the parcel walk (the construction state each kind of parcel allows,
// and the nomenclature every parcel needs); `construida` tells whether a
// parcel of origin is built.
bool frmControl::ParcelasEnRegla(const db::RecordsetPtr& rs, bool& estado1) {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  bool hayOrigen = false;
  CadaParcela(rs, [&] {
    hayOrigen = hayOrigen || En(long(Id(rs->Value("Id_TipoParc"))), {1, 4, 5, 6});
    return true;
  });
  bool enRegla = true;
  CadaParcela(rs, [&] {
    vgb_Plano = c == 8 || (c == 7 && t != 702) || c == 20;
    const qlonglong tipo = Id(rs->Value("Id_TipoParc")), est = Id(rs->Value("Id_EstadoC"));
    if (tipo == 1 && est == 1) estado1 = true;
    else if (tipo == 1 && est == 3) vgb_Plano = c != 8;
    else if (En(long(tipo), {4, 5, 6}) && est == 1) estado1 = true;
    else if (En(long(tipo), {4, 5, 6}) && est == 3) vgb_Plano = true;
    else if (est == 1 && !estado1) {
      const QString construida = Construida(*this, *vgo_Base);
      Error(*this, "Error en el Estado de la Parcela " + rs->Value("det_Nomen").toString() + QChar(13) +
            "La Parcela Debe Tener un Estado Distinto de " + construida +
            (hayOrigen ? ", o una Parcela Origen Debe Estar " + construida : QString()));
      return enRegla = false;
    }
    // The row may be one the procedure added by itself, never typed by the user.
    if (rs->Value("det_Nomen").isNull()) {
      Error(*this, kvx::textos::DebeCargarLaNomenclaturaCatastral + QString(QChar(13)) + "La Parcela " + Nombre(rs) +
            " no la Tiene: selecciónela en la lista de parcelas y cargue su nomenclatura");
      return enRegla = false;
    }
    return true;
  });
  return enRegla;
}

// Step 4: the circunscripción of the parcel shown, and the parcel the
// declaration forms go to.
bool frmControl::CircunscripcionCargada(const db::RecordsetPtr& rs) {
  auto mostrada = dtaDatos()->Recordset();
  const bool hayMostrada = mostrada && !mostrada->EOF_() && mostrada->AbsolutePosition() >= 0;
  QString conCircunscripcion;  // the first parcel that has one, to be shown instead
  for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
    if (Id(rs->Value("det_Circ")) != 0) {
      conCircunscripcion = Nombre(rs);
      break;
    }
  const QString partido = txt("txtPartido")->Text();
  const QString circunscripcion = txt("txtCircunscripcion")->Text().trimmed();
  // A 0 is no circunscripción: it is what the hidden box of a parcel shown
  // by its provisional letter holds in the classes whose window leaves the
  // zeros shown (class 2 empties them). It is refused, as an empty box is,
  // when another parcel has one to show; a procedure whose only parcels are
  // provisional (type 110) has none to give.
  const bool sinCircunscripcion =
      circunscripcion.isEmpty() || (fgd_Val(circunscripcion) == 0 && !conCircunscripcion.isEmpty());
  if (sinCircunscripcion && !(fgd_Val(partido) > 300) && partido != "118") {
    QString falta = kvx::textos::DebeCargarLaCircunscripcion;
    if (hayMostrada) {
      falta += QChar(13) + (kLaParcelaMostrada + Nombre(mostrada) + ", no la Tiene");
      // A parcel shown by its provisional letter has no nomenclature to
      // complete: the check is passed with a parcel that has one shown.
      if (!Visto("fraNomenclatura") && !conCircunscripcion.isEmpty())
        falta += ": Lleva Letra Provisoria; Muestre la Parcela " + conCircunscripcion + " y Pulse Siguiente";
    }
    Error(*this, falta);
    return false;
  }
  // The declaration forms go to the parcel shown (step 12): outside law
  // 10.472 it must be one the navigator lists, or the building declared
  // there could be neither filled nor sent.
  if (!vgb_Ley10472 && hayMostrada) {
    const std::vector<long> tipos = TiposDelNavegador();
    auto listada = [&tipos](const db::RecordsetPtr& r) {
      return tipos.empty() || std::find(tipos.begin(), tipos.end(), long(Id(r->Value("Id_TipoParc")))) != tipos.end();
    };
    if (!listada(mostrada))
      for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
        if (listada(rs)) {
          Error(*this, kLaParcelaMostrada + Nombre(mostrada) +
                ", no se Declara en este Trámite, y los Formularios de la Declaración van a la Parcela Mostrada" +
                QChar(13) + "Muestre la Parcela " + Nombre(rs) + " y Pulse Siguiente");
          return false;
        }
  }
  return true;
}

// Steps 5 to 10: the construction state chosen, then by class the registry
// disposition, the subparcel and its unit kind, and the ratification.
bool frmControl::PasosDeLaClase(db::CBaseDatos& base, const QVariantList& tramite, bool estado1) {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  // Step 5.
  if (Visto("cmbEstado") && cbo("cmbEstado")->ListIndex() == -1) {
    Aviso(this, "Seleccione un Estado de Construcción.", vbCritical);
    return false;
  }
  // Steps 6 to 10, by class.
  if (c == 4) {
    if (op(1)->isChecked() && cbo("cboDispos")->ListIndex() < 0) {
      Aviso(this, "Debe seleccionar una disposición obligatoriamente.", vbExclamation);
      return false;
    }
  } else if (En(c, {3, 8, 9})) {
    bool paso9 = true;
    if (t != 2) {
      if (c == 8) vgv_Subparcela = QString();
      else paso9 = false;
    } else {
      const QString sub = txt("txtSub")->Text().trimmed();
      vgv_Subparcela = sub;
      if (sub.isEmpty()) {
        Error(*this, "Debe Cargar Obligatoriamente SubParcela");
        return false;
      }
      vgs_SubparcNum = FiltrarCaracteres(sub, "N");
      vgv_SubparcLetra = FiltrarCaracteres(sub, "L");
      auto pl = base.AbrirRecordset("Select distinct(pla_NroUF) From PlanillaUF Where " + DondeTramite(),
                                    db::dbOpenSnapshot, tramite);
      if (!pl->EOF_() && !pl->Value(0).isNull()) {
        const QString primero = pl->Value(0).toString();
        pl->MoveLast();
        if (primero != vgs_SubparcNum || pl->RecordCount() > 1)
          EscribirFila(Escritura::Actualizar, "PlanillaUf", kColumnasTramite, tramite, {{"pla_NroUF", vgs_SubparcNum}});
      }
      pl->Close();
      // Step 8: the unit kind of the subparcel.
      if (c == 3 && !UnidadDeLaSubparcela(sub)) return false;
    }
    // Step 9: the ratification flags.
    if (paso9 && (t == 2 || c == 8)) {
      if (Tildado("chkRatifica")) {
        vgb_Ratifica = true;
        vgb_Ampliacion = false;
      } else {
        vgb_Ratifica = false;
        vgb_Ampliacion = Tildado("chkAmpliacion");
      }
    }
    // Step 10: the ratification checks.
    if (Visto("chkRatifica") || (c == 3 && Visto("chkAmpliacion"))) {
      if (Tildado("chkNoRatifica") || (c == 3 && Visto("chkAmpliacion"))) {
        bool opcion = false;
        for (int i = 0; i < 5; ++i) opcion = opcion || chk(NombreElemento("chkAmplia", i))->isChecked();
        if ((c == 8 && estado1 && !Tildado("chkAmpliacion") && !Tildado("chkDemolicion")) ||
            ((c == 3 || c == 9) && t == 2 && Tildado("chkAmpliacion") && !opcion)) {
          Aviso(this, kvx::textos::DebeSeleccionarUnaOpcion, vbExclamation);
          return false;
        }
      } else if (!Tildado("chkRatifica") && !Tildado("chkNoRatifica")) {
        Aviso(this, c == 9 ? "Debe Certificar o No la Subsistencia" : "Debe Ratificar o No lo Preincorporado",
              vbExclamation);
        return false;
      }
    }
  }
  return true;
}

// Step 11: under law 10.472, once a parcel is marked inconsistent every
// other is marked one way or the other.
bool frmControl::MarcasDeLaLey(db::CBaseDatos& base, const QVariantList& tramite) {
  if (vgb_Ley10472) {
    const QString cond = DondeTramite() + " And Id_TipoParc=6";
    const long total = Utiles().ContarRegistros(base, "TramitesDetalle", cond, tramite);
    const long tramitar = Utiles().ContarRegistros(base, "TramitesDetalle", cond + " And det_Tramitar=true", tramite);
    const long inconsis = Utiles().ContarRegistros(base, "TramitesDetalle", cond + " And det_Inconsis=true", tramite);
    if (inconsis > 0 && tramitar + inconsis != total) {
      Aviso(this,
            "Si Existe Marcada una Parcela como Inconsistente, \r\rlas Parcelas que no están Marcadas A TRAMITAR "
            "deben Marcarse como INCONSISTENTES.",
            vbExclamation);
      return false;
    }
  }
  return true;
}

// Step 12: the declaration-form rows: under law 10.472 those of every parcel
// marked, else those of the parcel shown.
void frmControl::CrearFormulariosDelTramite(db::CBaseDatos& base, const QVariantList& tramite,
                                            const db::RecordsetPtr& rs) {
  if (vgb_Ley10472) {
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
      if (Id(rs->Value("Id_TipoParc")) == 6 && (Verdad(rs->Value("det_Tramitar")) || Verdad(rs->Value("det_Inconsis"))))
        CrearFormularios(base, QVariantList(tramite) << Id(rs->Value("Id_Ordinal")));
  } else {
    CrearFormularios(base, QVariantList(tramite) << qlonglong(vgl_OrdParcela));
  }
}

// Step 13: a nomenclature change waiting in the CAD exchange for a parcel
// taken from it.
bool frmControl::SinCambiosDelCad(db::CBaseDatos& base, const QVariantList& tramite) {
  if (base.TableDefs().Existe("Nomencla")) {
    auto cad = base.AbrirRecordset("Select * From TramitesDetalle Where " + DondeTramite() + " And det_ImpCAD=True",
                                   db::dbOpenSnapshot, tramite);
    for (; !cad->EOF_(); cad->MoveNext()) {
      auto n = base.AbrirRecordset(
          "Select * From Nomencla Where Pdo=? And Pda=? And Ordinal=? And Capturar=True Order by ParcN,ParcL",
          db::dbOpenSnapshot, {Id(cad->Value("det_Pdo")), Id(cad->Value("det_Pda")), Id(cad->Value("Id_Ordinal"))});
      const bool espera = !n->EOF_();
      n->Close();
      if (espera) {
        cad->Close();
        Aviso(this, "Existe una Modificación en la Nomenclatura Informada por la Interfaz con la Aplicación CAD",
              vbExclamation);
        return false;
      }
    }
    cad->Close();
  }
  return true;
}

}  // namespace kvx::parcels
