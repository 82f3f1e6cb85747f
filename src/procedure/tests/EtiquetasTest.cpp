// The tags of the procedure windows' controls in the states their rules lead
// to, read as they act mode by mode: whatever builds a tag, each control must
// be enabled, shown, required and reset as the texts the windows were
// designed with say, kept here as they were spelled. Each state lists every
// tagged control the first time, then the controls its step re-tags.

#include <QCoreApplication>
#include <QEvent>

#include <functional>

#include "Entorno.h"
#include "common/Contexto.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/tests/SignificadoEtiquetas.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"

namespace kvx::prueba {
namespace {

using forms::GrillaDatos;
using forms::Instancia;
using forms::prueba::Esperado;
using forms::prueba::SeguirEtiquetas;
using procedure::frmInspectores;
using procedure::frmPpal;
using procedure::frmVIL;
using Filas = std::vector<std::pair<const char*, const char*>>;

// One step of a walk over a window that stays open. The steps of a list run in order on the same
// window, so each one starts from the mode, the current row and the tags the step before it left,
// and moving one changes what the next must list.
struct Estado {
  const char* nombre;
  // Takes the window to the state to be checked. It is empty for the first state, where the window
  // as just shown is what gets read.
  std::function<void()> paso;
  // Pairs of a tag's text and the names, split by spaces, of the controls that carry it. After the
  // first state a control belongs here only if the step changed its tag; leaving out a changed
  // control fails the comparison just as listing a wrong text does.
  Filas tags;
};

class Etiquetas : public Entorno {};

// The display of each class, then a modification and an add: the header's
// table of labelled tags, the package buttons, and the pattern's column.
TEST_F(Etiquetas, ListaDeTramites) {
  // The extra list alternates column names and values. The list window shows the highest number
  // first, so the rows come out as 3, 2, 1: class 7 is current without a click, ClicFila with 1
  // reaches class 4 and with 2 reaches class 20. A further row added here would shift those
  // positions.
  Tramite(1, 20, 2005, "Veinte", {"Id_OrigenTra", 1, "tra_Final", "Si"});
  Tramite(2, 4, 401, "Cuatro", {"Id_Profes", 1, "Id_Motivo", 1});
  Tramite(3, 7, 701, "Siete", {"tra_EnCarac", "T"});
  procedure::MostrarListaTramites(nullptr);
  frmPpal& f = Instancia<frmPpal>();
  Mostrar(f);
  auto* grilla = f.Ctl<GrillaDatos>("grdDatos");
  const Estado estados[] = {
      {"clase 7 de titular", [] {},
       {
           {";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "cmdSig"},
           {";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdMant(0)"},
           {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(5)"},
           {";ACC=E;ENABLED=%0%1%;VISIBLE=%0%1%;", "cmdMant(2)"},
           {";ACC=G;ENABLED=;VISIBLE=;", "cmdMant(3)"},
           {";ACC=IT;ENABLED=;VISIBLE=;", "cmdMant(6)"},
           {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(1)"},
           {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(4)"},
           {";ENABLED=%0%1%;", "grdDatos"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;", "OpEnCarac(0) OpEnCarac(1)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;", "OpProfesion(0) OpProfesion(1)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;", "cboClase cboDestino cboDestinoSub cboSubTra"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos", "txtAclara"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;", "chkPosesion"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos", "txtTramiteWdr"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=-1;", "cboMotivos"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;", "cboProfes"},
           {"ENABLED=;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "cboOrigen chkLey"},
       }},
      {"clase 4", [&] { ClicFila(grilla, 1); },
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;", "cboDestino cboDestinoSub"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaDatos;", "chkLey"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;", "cboMotivos"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=-1;", "OpEnCarac(0) OpEnCarac(1) cboProfes"},
       }},
      {"clase 20 final", [&] { ClicFila(grilla, 2); },
       {
           {";ACC=G;ENABLED=%0%1%;VISIBLE=%0%1%;", "cmdMant(3)"},
           {";ACC=IT;ENABLED=%0%1%;VISIBLE=%0%1%;", "cmdMant(6)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;", "cboDestino cboDestinoSub cboOrigen"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos", "txtTramiteWdr"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=-1;", "cboMotivos"},
           {"ENABLED=;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "chkLey"},
       }},
      {"modificando la clase 20", [&] { Pulsar(f.Buscar("cmdMant(1)")); },
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;", "txtTramiteWdr"},
           {"ENABLED=;VISIBLE=;REQ=SI;DEF=-1;", "cboMotivos"},
       }},
      {"agregando",
       [&] {
         // The step before left a modification open, so it has to be cancelled first: by the tags
         // above, cmdMant(5) is enabled in modes 2 and 3, while the add button cmdMant(0) is
         // enabled in 0, 1, 4 and 5 and would not answer during the edit.
         Pulsar(f.Buscar("cmdMant(5)"));
         Pulsar(f.Buscar("cmdMant(0)"));
       },
       {
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO", "OpEnCarac(0) OpEnCarac(1)"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "chkLey txtTramiteWdr"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=SI;DEF=-1;", "cboMotivos"},
       }},
  };
  // Lives outside the loop because it remembers the tags it read last, and Cambios gives back the
  // differences from that reading. Built anew inside the loop, it would report the complete set of
  // tags for each state.
  SeguirEtiquetas seguir;
  for (const Estado& e : estados) {
    // The comparison below is one line shared by the whole table, so the state's name in the trace
    // is what tells which entry failed.
    SCOPED_TRACE(e.nombre);
    e.paso();
    EXPECT_EQ(seguir.Cambios(f), Esperado(e.tags));
  }
}

// The load's rules by class, type, law and possession.
TEST_F(Etiquetas, ParcelasDeOrigenPorClase) {
  // This one stored procedure serves all the cases. Its row stays class 3 while the loop changes
  // the class, type, law and possession through the globals, so the differences in the tags come
  // from the globals and not from the row.
  Tramite(1, 3, 303, "Tres");
  Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_Intere, Id_TipoParc, "
           "Id_EstadoC) Values (?, 1, 1, 12, 1, 'Ana', 5, 1)",
           {kCuit});
  // The cases are a chain, not independent rows: after the first, the tags of a case are those
  // that differ from the case before it. Class 8, for example, lists just chkReceptora, which it
  // hides, because the rest stay as class 3 with the law left them. Inserting or moving a case
  // means working out the list of the one that follows it too.
  const struct {
    long clase, tipo;
    bool ley, posesion;
    Filas tags;
  } casos[] = {
      {3, 303, true, false,
       {
           {";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdAnterior"},
           {";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "cmdSiguiente"},
           {";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdMant(0)"},
           {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(5)"},
           {";ACC=E;ENABLED=%0%1%;VISIBLE=%0%1%;", "cmdMant(2)"},
           {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(1)"},
           {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(4)"},
           {";ENABLED=%0%1%;", "dbgParti"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;", "chkReceptora"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtVisado"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtInteresado txtPartida txtPartido"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtClave"},
           {"ENABLED=;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "chkOtros"},
       }},
      {8, 1, false, false,
       {
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=0;", "chkReceptora"},
       }},
      {4, 401, false, true,
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtPartida txtPartido"},
           {"ENABLED=;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtVisado"},
       }},
      {13, 3, false, false,
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=0;DTA=dtaDatos;", "chkOtros"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtPartida txtPartido"},
           {"ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtVisado"},
       }},
      {20, 2005, false, false,
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtInteresado"},
           {"ENABLED=;VISIBLE=;REQ=NO;DEF=0;DTA=dtaDatos;", "chkOtros"},
           {"ENABLED=;VISIBLE=;REQ=NO;DEF=;DTA=dtaDatos;", "txtVisado"},
       }},
      {1, 110, false, false,
       {
           {";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdSiguiente"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtVisado"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtInteresado"},
       }},
  };
  // Kept across the cases although each has a window of its own, so a new window's tags are
  // compared with those of the window unloaded before it.
  SeguirEtiquetas seguir;
  for (const auto& c : casos) {
    SCOPED_TRACE(QString("clase %1 tipo %2").arg(c.clase).arg(c.tipo).toStdString());
    // The globals stand in for what the procedure list hands over when it opens this window. They
    // must be set before Instancia and Mostrar, since the load applies its rules from them.
    vgl_IdTramite = 1;
    vgl_IdTipo = c.clase;
    vgl_IdSubtra = c.tipo;
    vgb_Ley10472 = c.ley;
    vgb_Posesion = c.posesion;
    vgs_Titulo = "Clase";
    frmVIL& v = Instancia<frmVIL>();
    Mostrar(v);
    EXPECT_EQ(seguir.Cambios(v), Esperado(c.tags));
    // The rules run when the window loads, so it is unloaded after its tags are read; otherwise
    // the next Instancia would hand back this same window with its load already done.
    forms::Descargar<frmVIL>();
    // Qt holds a deferred deletion until an event loop runs, and the test runs none here. Sending
    // these events by hand destroys the old window before the next case builds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The record's notice and marks follow "SIN NOVEDAD"; the sub-lists' entries.
TEST_F(Etiquetas, InspectoresConYSinNovedad) {
  Tramite(1, 20, 2005, "Avalúo");
  vgl_IdTramite = 1;
  vgl_IdTipo = 20;
  frmInspectores& f = Instancia<frmInspectores>();
  Mostrar(f);
  // The last state does not simply return to the first. The options opFirmado get back the tags
  // they began with, but txtNumAviso ends with REQ=SI where it started with REQ=NO, because the
  // notice becomes required once the add is known to have something to report.
  const Estado estados[] = {
      {"sin registro", [] {},
       {
           {";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdAnterior"},
           {";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "cmdSiguiente"},
           {";ACC=A;ENABLED=%1%4%5%;VISIBLE=%1%4%5%;", "cmdMant(0)"},
           {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(5)"},
           {";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(2)"},
           {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(1)"},
           {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(4)"},
           {"ENABLED=%0%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaFotos;", "txtFoto"},
           {"ENABLED=%0%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaResponsa;", "txtApellido txtLegajo txtNombre"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=;", "chkSinNovedad opFirmado(0) opFirmado(1)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtCamara txtNumAviso"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtFecha"},
       }},
      {"agregando sin novedad",
       [&] {
         // The add is opened first because chkSinNovedad is enabled in modes 1, 2 and 3 of its
         // tag. Marking it empties the ENABLED list of the notice and of both options, which stay
         // shown but cannot be used in any mode.
         Pulsar(f.Buscar("cmdMant(0)"));
         Pulsar(f.Buscar("chkSinNovedad"));
       },
       {
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=;", "opFirmado(0) opFirmado(1)"},
           {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDatos;", "txtNumAviso"},
       }},
      {"agregando con novedad", [&] { Pulsar(f.Buscar("chkSinNovedad")); },
       {
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=;", "opFirmado(0) opFirmado(1)"},
           {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;", "txtNumAviso"},
       }},
  };
  // As in the list's test, one follower spans the states. The add button and the text boxes of the
  // sub-lists therefore appear in the first state alone, since the later steps leave their tags as
  // they were.
  SeguirEtiquetas seguir;
  for (const Estado& e : estados) {
    SCOPED_TRACE(e.nombre);
    e.paso();
    EXPECT_EQ(seguir.Cambios(f), Esperado(e.tags));
  }
}

}  // namespace
}  // namespace kvx::prueba
