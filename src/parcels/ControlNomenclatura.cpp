// The ordinary identification window: which of the nomenclature and the
// provisional letter a parcel shows, the check boxes its state and class
// offer, the catalog lists, and a nomenclature taken from the CAD exchange.

#include "parcels/frmControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "parcels/Control.h"
#include "parcels/Declaracion.h"
#include "parcels/Identificacion.h"
#include "parcels/NomenclaturaCad.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDemolicionTotalDeLaUnidad[] = "Existe Demolición Total de la Unidad Funcional.";

}  // namespace

namespace kvx::parcels {

using namespace kvx::forms;
using namespace control;

// Chooses between the nomenclature and the provisional letter from the row's Id_EstadoP and then
// the class; a pair that no branch names leaves both frames as they were. The choice reaches the
// stored data: GuardarFila writes the nomenclature columns when fraNomenclatura shows, and
// otherwise the letter into both det_Nomen and det_LetraPr.
void frmControl::ReglaR1() {
  // A null state reads as 0 and can only match the last branch. Parcels added in this window are
  // inserted with state 2.
  const long ep = static_cast<long>(Id(Fila("Id_EstadoP")));
  const long c = vgl_IdTipo;
  auto frames = [this](bool nomenclatura) {
    Mostrar("fraNomenclatura", nomenclatura);
    Mostrar("fraProvisoria", !nomenclatura);
  };
  bool ceros = false;
  if (ep == 1 || ep == 3) {
    frames(true);
    ceros = true;
  } else if (ep == 2) {
    if (c == 2) {
      frames(false);
      ceros = true;
    } else if (c == 3 && vgb_Ley10472) {
      // Tested before the list below, which also holds class 3: under law 10.472 a class 3 parcel
      // in state 2 shows its nomenclature, without that law its letter.
      frames(true);
    } else if (En(c, {1, 3, 8, 9})) {
      frames(false);
    }
  } else if (c == 7 && vgb_Ley10472) {
    frames(true);
  }
  // Classes 1, 3, 8 and 9 in state 2 skip this, so their hidden boxes may hold a 0;
  // CircunscripcionCargada allows for it when Siguiente is pressed.
  if (ceros) VaciarCeros(*this, [this](const char* campo) { return Fila(campo); });
}

void frmControl::cmbTipo_Click() {
  // The rule goes by the catalog's text, not its code, so renaming either type in TipoParcela
  // would stop the frames from switching. Any other type leaves them as they are.
  const QString t = cbo("cmbTipo")->Text().toLower();
  if (t == "provisoria") {
    Mostrar("fraNomenclatura", false);
    Mostrar("fraProvisoria", true);
  } else if (t == "reservada") {
    Mostrar("fraNomenclatura", true);
    Mostrar("fraProvisoria", false);
    txt("txtPartido")->setEnabled(true);
  }
}

void frmControl::LlenarCatalogos() {
  // Stays raised while all three lists fill. An ErrorJet skips the lists still to come but is
  // caught here, so the flag is lowered in that case too.
  llenando_ = true;
  try {
    // State 0 is left out of the choices; GuardarFila writes it by itself for class 3, type 2. The
    // Id kept with each entry is what the save stores.
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Estados Where Id_Estado>0 ORDER BY est_Descr",
                         cbo("cmbEstado"), "est_Descr", true, "Id_Estado", true);
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Disposiciones ORDER BY dis_Descr", cbo("cboDispos"),
                         "dis_Descr", true, "Id_Disposicion", true);
    QString tipos = "SELECT * FROM TipoParcela Where par_Posesion=False ORDER BY par_Descr";
    // Possession wins over law 10.472 when both flags are set. ConsultaParcelas filters on the
    // same par_Posesion, so a possession type offered in an ordinary procedure would give a parcel
    // the grid never lists.
    if (vgb_Posesion) tipos = "SELECT * FROM TipoParcela Where par_Posesion=True ORDER BY par_Descr";
    else if (vgb_Ley10472) tipos = "SELECT * FROM TipoParcela Where par_Ley10472=True ORDER BY par_Descr";
    Utiles().LlenarCombo(*vgo_BaseSistema, tipos, cbo("cmbTipo"), "par_Descr", true, "Id_TipoParc", true);
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  llenando_ = false;
}

// Sets captions, visibility, tags and positions of the ratification, enlargement and demolition
// boxes from the construction state, the class and the type; classes other than 3, 8 and 9 are
// left untouched. Hiding a box matters to the data, since GuardarFila stores True only for one
// both shown and ticked.
void frmControl::ConfigurarTildes(long estado) {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  // The earlier value is put back at the end instead of false, so a caller that had already raised
  // the flag finds it still raised.
  const bool guardado = mostrando_;
  mostrando_ = true;  // the rules of the boxes do not run while this one sets them
  auto mostrar = [this](const char* n) {
    Mostrar(n, true);
    // The tag changes together with the visibility, so that a hidden box does not keep the tag of
    // a required one.
    Etiquetar(n, kCajaVista);
  };
  auto ocultar = [this](const char* n, const QString& tag = kCajaOculta) {
    Mostrar(n, false);
    Etiquetar(n, tag);
  };
  auto demolicion = [this](int top, bool check) {
    // The two arguments go in pairs: 3000 with fraCheck shown, 1800 with it hidden.
    Mover("chkDemolicion", -1, top);
    Mostrar("fraCheck", check);
  };
  auto cap = [this](const char* n, const char* texto) { forms::SetCaption(chk(n), QString::fromUtf8(texto)); };
  // The ratification pair shown with these captions, the enlargement and
  // demolition boxes hidden.
  auto pareja = [&](const char* si, const char* no) {
    cap("chkRatifica", si);
    cap("chkNoRatifica", no);
    mostrar("chkRatifica");
    mostrar("chkNoRatifica");
    ocultar("chkAmpliacion");
    ocultar("chkDemolicion");
    demolicion(1800, false);
  };
  const char* const kCertifica = "Se Certifica la Subsistencia del Estado Parcelario.";
  const char* const kNoCertifica = "No Se Certifica la Subsistencia del Estado Parcelario.";
  const bool noRatifica = Tildado("chkNoRatifica");
  if (estado != 3) {
    if (c == 8) {
      pareja(kvx::textos::SeRatificaLoPreincorporado, kvx::textos::NoSeRatificaLoPreincorporado);
      cap("chkDemolicion", kvx::textos::ExisteDemolicionSegunPlanoPh);
      // pareja has just hidden the enlargement and demolition boxes, so they come back only when
      // the user does not ratify.
      if (noRatifica) {
        if (t != 2) cap("chkDemolicion", "Existe Demolición.");
        mostrar("chkAmpliacion");
        mostrar("chkDemolicion");
        if (Tildado("chkAmpliacion")) {
          // In type 2 a ticked enlargement also makes ReglasDeLaParcela demand one of the five
          // chkAmplia boxes.
          if (t == 2) demolicion(3000, true);
          else if (t == 1 || t == 3) demolicion(1800, false);
        }
      }
    } else if (c == 3) {
      cap("chkRatifica", kvx::textos::SeRatificaLoPreincorporado);
      cap("chkNoRatifica", kvx::textos::NoSeRatificaLoPreincorporado);
      cap("chkDemolicion", kvx::textos::ExisteDemolicionSegunPlanoPh);
      if (t == 2) {
        // Here the enlargement box stands without the ratification pair, which is why the checks
        // of the accept and of Siguiente test class 3 through chkAmpliacion being shown.
        ocultar("chkRatifica");
        ocultar("chkNoRatifica");
        mostrar("chkAmpliacion");
        mostrar("chkDemolicion");
        demolicion(1800, false);
        if (Tildado("chkAmpliacion")) demolicion(3000, true);
      } else {
        for (const char* n : {"chkRatifica", "chkNoRatifica", "chkAmpliacion", "chkDemolicion"}) ocultar(n);
        Mostrar("fraCheck", false);
      }
    } else if (c == 9) {
      pareja(kCertifica, kNoCertifica);
      cap("chkDemolicion", "Existe Demolición de Superficies.");
      if (t == 2) {
        if (noRatifica) {
          mostrar("chkAmpliacion");
          mostrar("chkDemolicion");
        }
        if (Tildado("chkAmpliacion")) demolicion(3000, true);
        else demolicion(1800, false);
      } else if (t == 1 || t == 3) {
        demolicion(1800, false);
      }
    }
  } else {
    if (c == 8) {
      // In state 3 class 8 has nothing to ratify, so the hidden boxes take the optional tag
      // instead of the required one.
      for (const char* n : {"chkRatifica", "chkNoRatifica", "chkAmpliacion", "chkDemolicion"})
        ocultar(n, kOpcionalOculta);
      // Both ticks are cleared while mostrando_ is raised, so the boxes' own rules do not run in
      // answer.
      chk("chkAmpliacion")->setChecked(false);
      chk("chkDemolicion")->setChecked(false);
      demolicion(1800, false);
    } else if (c == 3) {
      if (t == 1 || t == 3 || t == 2) {
        if (t == 2) cap("chkDemolicion", kDemolicionTotalDeLaUnidad);
        for (const char* n : {"chkRatifica", "chkNoRatifica", "chkAmpliacion", "chkDemolicion"}) ocultar(n);
        demolicion(1800, false);
        if (t == 2 && noRatifica) mostrar("chkDemolicion");
      }
    } else if (c == 9) {
      if (t == 1 || t == 2 || t == 3) {
        // The pair stays in state 3 for class 9. Of the two boxes pareja hides, only demolition
        // can return, in type 2 without ratification; the enlargement stays hidden.
        pareja(kCertifica, kNoCertifica);
        if (t == 2) {
          cap("chkDemolicion", kDemolicionTotalDeLaUnidad);
          if (noRatifica) mostrar("chkDemolicion");
        }
      }
    }
    // Class 20, types 2005 and 2011: the procedure's form 918 rows go when the
    // parcel is saved in this state (the save does it), never when it is shown.
  }
  mostrando_ = guardado;
}

// ---- CAD nomenclature ------------------------------------------------------------------

void frmControl::ImportarNomenclaturaCad(const QString& tabla, long partido, long partida, long ordinal,
                                         bool& importado) {
  // Both flags drop first, so each early return below reports nothing taken. vmb_NomenclaturaCad
  // outlives the call: it lets Chequeos pass over the locked nomenclature boxes, goes into
  // det_ImpCAD when a parcel is modified, and makes GuardarDatos clear the exchange's Capturar
  // mark.
  vmb_NomenclaturaCad = false;
  importado = false;
  if (tabla != "Nomencla") return;
  std::optional<NomenclaturaDelCad> leida;
  try {
    if (!vgo_Base->TableDefs().Existe("Nomencla")) return;  // no CAD exchange in this installation
    leida = LeerNomenclaturaCad(*vgo_Base, partido, partida, ordinal);
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
    return;
  }
  if (!leida) return;
  // The order must match the parts LeerNomenclaturaCad returns, because the loop pairs them by
  // position: part 2 goes to txtChacraN, part 3 to txtChacraL. A part beyond the twelfth would
  // need its box added here, or the loop would read past the array.
  const char* cajas[] = {"txtCircunscripcion", "txtSeccion", "txtChacraN",  "txtChacraL",  "txtQuintaN",  "txtQuintaL",
                         "txtFraccionN",       "txtFraccionL", "txtManzanaN", "txtManzanaL", "txtParcelaN", "txtParcelaL"};
  for (size_t k = 0; k < leida->size(); ++k) txt(cajas[k])->SetText((*leida)[k]);
  // Only the boxes have changed so far; the row and the exchange's mark wait for the save, as the
  // notice tells the user.
  vmb_NomenclaturaCad = true;
  Aviso(this,
        "Se Actualizaron los Datos de la Nomenclatura a Partir de la Aplicación CAD.\rDebe Guardar los Datos para "
        "Completar la Actualización.",
        vbInformation);
  importado = true;
}

}  // namespace kvx::parcels
