// The tags of the block-survey windows' controls as they open on a survey
// and on its parcel, read as they act mode by mode: whatever builds a tag,
// each control must be enabled, shown, required and reset as the texts the
// windows were designed with say, kept here as they were spelled.

#include "Relevamiento.h"
#include "audit/frmAuditoria.h"
#include "audit/frmAuditoriaDet.h"
#include "platform/forms/Controles.h"
#include "platform/forms/tests/SignificadoEtiquetas.h"

namespace kvx::audit::prueba {
namespace {

using forms::prueba::Esperado;
using forms::prueba::SeguirEtiquetas;

// Opens the survey list and then the parcel window over one stored survey and parcel, and compares
// the tags of their controls with texts written out in full. SeguirEtiquetas reads a window's
// controls and Esperado holds the design texts, each with the controls that share it, their names
// separated by blanks. A control that changes its behaviour in some mode has to be moved here to
// the group of its new text.
class Etiquetas : public Relevamiento {
 protected:
  // The parcel window is unloaded before the list, the reverse of the order in which the test
  // opens them.
  void DescargarTodo() override {
    forms::Descargar<frmAuditoriaDet>();
    forms::Descargar<frmAuditoria>();
  }
};

// Both windows are checked in one test because they read the same data: survey 7 and its single
// parcel. Modes are written between percent signs, so %2%3% means modes 2 and 3. An empty ENABLED=
// therefore names no mode in which the control can be used.
TEST_F(Etiquetas, ListaDeRelevamientosYSusParcelas) {
  Survey(7, "Siete");
  // These two marks matter to the parcel half below: the street and number boxes are expected to
  // be enabled in modes 1, 2 and 3, while chkBaldio is expected to be enabled in none. Storing
  // other marks would call for other expected groups.
  Parcela(7, 1, {"det_RelDom", "S", "det_RelBaldio", "N"});
  frmAuditoria& lista = forms::Instancia<frmAuditoria>();
  lista.Show(forms::vbModeless);
  // For example, cmdSiguiente names just mode 0 and so is hidden in every other mode, while
  // cmdMant(3) and cmdMant(4), accept and cancel, share modes 2 and 3. txtNro says REQ=NO although
  // an empty number is refused on saving: that refusal has its own message and does not come from
  // the tag.
  EXPECT_EQ(SeguirEtiquetas().Cambios(lista), Esperado({
                                                   {";ACC=<;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdAnterior"},
                                                   {";ACC=>;ENABLED=%0%;VISIBLE=%0%;", "cmdSiguiente"},
                                                   {";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdMant(0)"},
                                                   {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(4)"},
                                                   {";ACC=E;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(2)"},
                                                   {";ACC=ExpT;", "cmdMant(8)"},
                                                   {";ACC=IMPORTAR;", "cmdMant(5)"},
                                                   {";ACC=ImpT;", "cmdMant(7)"},
                                                   {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(1)"},
                                                   {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(3)"},
                                                   {";ACC=X;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdMant(6)"},
                                                   {";ENABLED=%0%1%;", "dbgDatas"},
                                                   {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaAudi;",
                                                    "txtNro"},
                                                   {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaAudi;",
                                                    "txtDescrip"},
                                               }));

  // The parcel window is opened directly here and not through cmdSiguiente, so the number of the
  // survey it is to show is set by hand. It must match the survey stored above and be set before
  // the window is created.
  vgl_NroAuditoria = 7;
  frmAuditoriaDet& det = forms::Instancia<frmAuditoriaDet>();
  // Shown modeless so that control returns and the tags can be read. From the list the same window
  // comes up modal and would hold the test until it closed.
  det.Show(forms::vbModeless);
  // A parcel whose address is surveyed and whose vacancy is not.
  EXPECT_EQ(SeguirEtiquetas().Cambios(det), Esperado({
                                                 {";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(2)"},
                                                 {";ACC=F;", "cmdMant(5)"},
                                                 {";ACC=GN;ENABLED=%0%1%2%3%4%5%;VISIBLE=%0%1%2%3%4%5%;",
                                                  "cmdTool(0)"},
                                                 {";ACC=IL;", "cmdMant(4)"},
                                                 {";ACC=IV;", "cmdMant(3)"},
                                                 {";ACC=M;ENABLED=%0%1%5%;VISIBLE=%0%1%5%;", "cmdMant(0)"},
                                                 {";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;", "cmdMant(1)"},
                                                 {";ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;", "cmdCerrar"},
                                                 {";ENABLED=%0%1%;", "dbgDatas"},
                                                 {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;DTA=dtaDeta;",
                                                  "Cbo_CPostal"},
                                                 {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDeta;",
                                                  "chkCto chkMed chkSN txtCPA txtComplem"},
                                                 {"ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDeta;",
                                                  "Cbo_Localidad txtCalle txtFRelev txtNumero"},
                                                 {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;", "txtCodNDD"},
                                                 {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=dtaDeta;",
                                                  "chkAbandon chkBaldio chkInconsis txtData txtEnConstr txtSupTerreno txtSuperfRel txtSuperficieCubierta"},
                                                 {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=dtaDeta;",
                                                  "cboDestino cboDestinoSub"},
                                                 {"ENABLED=;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDeta;",
                                                  "txtChacraL txtChacraN txtCircunscripcion txtFraccionL txtFraccionN txtManzanaL txtManzanaN txtParcelaL txtParcelaN txtPartida txtPartido txtQuintaL txtQuintaN txtSeccion"},
                                             }));
}

}  // namespace
}  // namespace kvx::audit::prueba
