// The tags of the parcel identification windows' controls after each
// class's activation and while adding or modifying, read as they act mode by
// mode: whatever builds a tag, each control must be enabled, shown, required
// and reset as the texts the windows were designed with say, kept here as
// they were spelled. Each state lists every tagged control the first time,
// then the controls it re-tags.

#include <QCoreApplication>
#include <QEvent>

#include "Entorno.h"
#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/forms/Controles.h"
#include "platform/forms/tests/SignificadoEtiquetas.h"

namespace kvx::prueba {
namespace {

using forms::Instancia;
using forms::NombreElemento;
using forms::prueba::Esperado;
using forms::prueba::SeguirEtiquetas;
using parcels::frmControl;
using parcels::frmControlPH;
using Filas = std::vector<std::pair<const char*, const char*>>;

// Adds nothing to the fixture; it gives these tests a suite name of their own, and TEST_F derives
// from it, which is how the test bodies reach the protected helpers of Entorno.
class Etiquetas : public Entorno {};

TEST_F(Etiquetas, IdentificacionPorClaseTipoYLey) {
  // The order of the cases is part of the expectation, because after the first one each lists only
  // what differs from the case before. Take cmbEstado: class 7 shows it, class 3 hides it, class 9
  // shows it again, class 4 does not mention it and so leaves it as class 9 had it, and class 20
  // disables it. Inserting, removing or moving a case means working out the lists of the cases
  // after it again.
  const struct {
    long clase, tipo;
    bool ley;
    long tipoParc;
    // Each pair is a tag and the names of the controls that carry it, separated by blanks; an
    // element of a control array is written with its index, as in cmdMant(0).
    Filas tags;
  } casos[] = {
      {7, 702, false, 1,
       {
           {";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdAnterior"},
           {";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "cmdSiguiente"},
           {";ACC=A;ENABLED=;VISIBLE=;", "cmdMant(0)"},
           {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(5)"},
           {";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(2)"},
           {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(1)"},
           {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(4)"},
           {";ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdCancelar"},
           {";ENABLED=%0%1%;", "dbgParti"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;", "cboNotas"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDatos;", "cmbEstado cmbTipo"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;",
            "chkAmplia(0) chkAmplia(1) chkAmplia(2) chkAmplia(3) chkAmplia(4) opOblea(0) opOblea(1)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;",
            "txtChacraL txtChacraN txtCircunscripcion txtFraccionL txtFraccionN txtManzanaL txtManzanaN txtParcelaL txtParcelaN txtProvisoria txtQuintaL txtQuintaN txtSeccion txtSub"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=-1;DTA=dtaDatos;", "cboDispos"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "chkInconsistente chkTramitar"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtOblea txtUnidadC txtUnidadF"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=0;DTA=dtaDatos;",
            "chkAmpliacion chkDemolicion chkNoRatifica chkRatifica chkSinReglam chkUCReunida"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtPartido"},
       }},
      {3, 2, false, 1,
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;",
            "chkAmpliacion chkDemolicion chkUCReunida"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=-1;DTA=dtaDatos;", "cmbEstado"},
       }},
      {9, 2, false, 1,
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDatos;", "cmbEstado"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;",
            "chkNoRatifica chkRatifica chkSinReglam"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=0;DTA=dtaDatos;", "chkAmpliacion chkDemolicion chkUCReunida"},
       }},
      {4, 401, true, 5,
       {
           {";ACC=A;ENABLED=%0%1%5%;VISIBLE=;", "cmdMant(0)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaDatos;", "chkTramitar"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtUnidadC txtUnidadF"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=-1;", "cboNotas"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=0;DTA=dtaDatos;", "chkNoRatifica chkRatifica chkSinReglam"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtOblea"},
       }},
      {20, 2005, false, 1,
       {
           {";ACC=A;ENABLED=;VISIBLE=;", "cmdMant(0)"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "chkTramitar"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtOblea txtUnidadC txtUnidadF"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDatos;", "cmbEstado"},
       }},
      {1, 115, false, 1,
       {
           {";ACC=A;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(0)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtOblea"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;", "cboNotas"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDatos;", "cmbEstado"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;",
            "chkAmpliacion chkDemolicion chkNoRatifica chkRatifica"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=;DTA=dtaDatos;", "txtSub"},
       }},
      {3, 301, true, 6,
       {
           {";ACC=A;ENABLED=%0%1%5%;VISIBLE=;", "cmdMant(0)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaDatos;", "chkInconsistente chkTramitar"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=0;DTA=dtaDatos;",
            "chkAmpliacion chkDemolicion chkNoRatifica chkRatifica"},
       }},
  };
  // Declared outside the loop so that it remembers the tags from one case to the next. Each case
  // unloads its window, so the comparison has to outlive the window it was read from; a tracker
  // made inside the loop would report every tagged control each time and only the first list would
  // match.
  SeguirEtiquetas seguir;
  // Rows are not deleted between cases, so each one opens a new procedure, 1 to 7, and its parcel
  // with ordinal 1 stays apart from the earlier ones.
  long id = 0;
  for (const auto& c : casos) {
    // Gives names such as "clase 7 tipo 702" or "clase 4 tipo 401 ley", which tell apart the two
    // class 3 cases in a failure message.
    const std::string nombre = QString("clase %1 tipo %2%3").arg(c.clase).arg(c.tipo).arg(c.ley ? " ley" : "").toStdString();
    SCOPED_TRACE(nombre);
    // Tramite reduces the type for classes 3 and 9, so 301 reaches the window as 1 and 2 stays 2,
    // while 401, 702, 2005 and 115 arrive whole.
    Tramite(++id, c.clase, c.tipo);
    // Tramite does not touch this flag, so it is set in each case, before the window is shown;
    // otherwise the true of the class 4 case would carry over into class 20.
    vgb_Ley10472 = c.ley;
    // The two cases with the flag set use types 5 and 6, the catalog rows that have par_Ley10472
    // true; the others use type 1, the parcel of origin.
    Parcela(1, c.tipoParc, 1, 1);
    parcels::MostrarControl();
    frmControl& v = Instancia<frmControl>();
    Activar(v);
    // The match works both ways: a control that changes without being listed fails, and so does a
    // listed control that did not change. EXPECT lets the loop go on to unload the window after a
    // mismatch.
    EXPECT_EQ(seguir.Cambios(v), Esperado(c.tags));
    forms::Descargar<frmControl>();
    // Objects released with deleteLater() wait for an event loop, which this test does not run
    // between cases; delivering those events here finishes the deletion before the next window is
    // shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// "Alt" and "Mod" give the type list a tag of their own (an action word on a
// list, the one tag of the window that follows no shape).
TEST_F(Etiquetas, IdentificacionAlAgregarYModificar) {
  // Class 1 with type 115 is used because its activation leaves cmdMant(0) both enabled and
  // visible, as the first test expects; in classes such as 7 or 20 the add button has neither.
  Tramite(1, 1, 115);
  Parcela(1, 1, 1, 1);
  parcels::MostrarControl();
  frmControl& v = Instancia<frmControl>();
  Activar(v);
  const struct {
    const char* estado;
    // Index of the cmdMant button that enters the state: 0 carries ACC=A and 1 carries ACC=M in
    // the lists below.
    int boton;
    Filas tags;
  } estados[] = {
      {"agregando", 0,
       {
           {";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdAnterior"},
           {";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "cmdSiguiente"},
           {";ACC=A;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(0)"},
           {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(5)"},
           {";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(2)"},
           {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(1)"},
           {";ACC=M;ENABLED=;VISIBLE=%0%1%2%5%;DEF=;", "cmbTipo"},
           {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(4)"},
           {";ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdCancelar"},
           {";ENABLED=%0%1%;", "dbgParti"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtOblea"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;", "cboNotas"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDatos;", "cmbEstado"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;",
            "chkAmplia(0) chkAmplia(1) chkAmplia(2) chkAmplia(3) chkAmplia(4) chkAmpliacion chkDemolicion chkNoRatifica chkRatifica opOblea(0) opOblea(1)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;",
            "txtChacraL txtChacraN txtCircunscripcion txtFraccionL txtFraccionN txtManzanaL txtManzanaN txtParcelaL txtParcelaN txtProvisoria txtQuintaL txtQuintaN txtSeccion"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=-1;DTA=dtaDatos;", "cboDispos"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "chkInconsistente chkTramitar"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtUnidadC txtUnidadF"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=0;DTA=dtaDatos;", "chkSinReglam chkUCReunida"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=;DTA=dtaDatos;", "txtSub"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtPartido"},
       }},
      {"modificando", 1,
       {
           {";ACC=M;ENABLED=;VISIBLE=%0%1%3%5%;DEF=;", "cmbTipo"},
       }},
  };
  // Nothing is read before the first button is pressed, so the "agregando" list holds the tags
  // left by the activation together with the new one of cmbTipo. "modificando" then lists cmbTipo
  // alone: its VISIBLE modes go from 0, 1, 2 and 5 to 0, 1, 3 and 5.
  SeguirEtiquetas seguir;
  for (const auto& e : estados) {
    SCOPED_TRACE(e.estado);
    Pulsar(v.Buscar(NombreElemento("cmdMant", e.boton)));
    EXPECT_EQ(seguir.Cambios(v), Esperado(e.tags));
    // Cancelling returns the window to a mode where the next button works: by their tags
    // cmdMant(5) is enabled in modes 2 and 3, and cmdMant(1) in 0, 1 and 5. The tags are not read
    // here, so a change that cancelling makes and the next press undoes would go unnoticed.
    Pulsar(v.Buscar("cmdMant(5)"));
  }
}

// Type 1 of horizontal property has no subparcel nor approved plan; type 3 has both.
TEST_F(Etiquetas, IdentificacionDePropiedadHorizontal) {
  const struct {
    // Full type number; for class 13 Tramite hands the window its last digit, so 1301 is type 1
    // and 1303 is type 3.
    long tipo;
    Filas tags;
  } casos[] = {
      {1301,
       {
           {";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdAnterior"},
           {";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "cmdSiguiente"},
           {";ACC=A;ENABLED=;VISIBLE=;", "cmdMant(0)"},
           {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(5)"},
           {";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(2)"},
           {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(1)"},
           {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(4)"},
           {";ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdCancelar"},
           {";ENABLED=%0%1%;", "dbgParti"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;", "cboNotas"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDatos;", "cmbEstado"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;",
            "txtChacraL txtChacraN txtCircunscripcion txtFraccionL txtFraccionN txtManzanaL txtManzanaN txtParcelaL txtParcelaN txtQuintaL txtQuintaN txtSeccion"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtSub"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtPlAno txtPlOrden txtPlPdo"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtPartido"},
       }},
      {1303,
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtPlAno txtPlOrden txtPlPdo txtSub"},
       }},
  };
  // Kept across both cases, so the 1303 list holds just the four controls that differ from 1301:
  // the three plan boxes become enabled and required, and txtSub becomes visible and required.
  SeguirEtiquetas seguir;
  for (const auto& [tipo, tags] : casos) {
    SCOPED_TRACE(tipo);
    // The type doubles as the procedure number, which keeps the two procedures and their parcels
    // apart without a counter.
    Tramite(tipo, 13, tipo);
    Parcela(1, 1, 1, 1);
    parcels::MostrarControlPH();
    frmControlPH& v = Instancia<frmControlPH>();
    Activar(v);
    EXPECT_EQ(seguir.Cambios(v), Esperado(tags));
    // The window is unloaded and its pending deletions delivered, so that the second case
    // activates a new window instead of one already set up for type 1.
    forms::Descargar<frmControlPH>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kvx::prueba
