// The inspectors' data of a class-20 procedure: reached from the list's
// Siguiente (a modal window), its refusals, its sub-lists, the hand-over to
// the parcels of origin and the way back.

#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>

#include <QCoreApplication>
#include <QEvent>

#include "Entorno.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "schema/prueba/Anteriores.h"

namespace kvx::prueba {
namespace {

using forms::Instancia;
using forms::vbOK;
using procedure::frmInspectores;
using procedure::frmPpal;
using procedure::frmVIL;

// Helpers for the inspectors' window: one reads which buttons it offers, the other adds a row to a
// sub-list.
class Inspectores : public Entorno {
 protected:
  // Gives the captions in a fixed order, the cmdMant array first and then Siguiente and Anterior,
  // so a test can compare the complete list. In Qt a widget counts as visible only if its parents
  // are too, so the answer is useful just while the window is shown.
  QStringList BotonesVisibles(frmInspectores& f) {
    QStringList l;
    for (QWidget* b : f.Arreglo("cmdMant"))
      if (b->isVisible()) l << forms::Caption(b);
    for (const char* n : {"cmdSiguiente", "cmdAnterior"})
      if (f.Buscar(n)->isVisible()) l << forms::Caption(f.Buscar(n));
    return l;
  }
  // Sub-list 0 is the people responsible and 1 the photos. If the save is refused the entry stays
  // open, and the caller must press cmdNo with the same index before doing anything else.
  void Renglon(frmInspectores& f, int i, std::initializer_list<std::pair<const char*, const char*>> campos) {
    Pulsar(f.Buscar(forms::NombreElemento("cmdAlta", i)));
    for (const auto& [n, t] : campos) Escribir(f.Buscar(n), t);
    Pulsar(f.Buscar(forms::NombreElemento("cmdOk", i)));
  }
};

TEST_F(Inspectores, TramiteDeClase20PasaPorInspectoresConSusRechazos) {
  Tramite(1, 20, 2005, "Avalúo", {"Id_OrigenTra", 3});
  procedure::MostrarListaTramites(nullptr);
  frmPpal& lista = Instancia<frmPpal>();
  Mostrar(lista);
  // An ASSERT inside the timer's block leaves the block but not the test. This flag is set at its
  // very end, so the check after the click can tell a full run from one cut short.
  bool recorrido = false;
  // The click on cmdSig does not return while the modal window is open, so the steps inside that
  // window are queued beforehand and run from its own event loop.
  QTimer::singleShot(0, [&] {
    frmInspectores& f = Instancia<frmInspectores>();
    // Whatever happens here, the modal showing ends with this block.
    struct Fin {
      // Hides the window when the block ends, also on an early return from an ASSERT. Without it
      // the modal loop would go on waiting and the test would hang instead of failing.
      frmInspectores& f;
      ~Fin() {
        if (f.isVisible()) f.Hide();
      }
    } fin{f};
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Caption(), "Carga para Inspectores");
    // With no record stored there is nothing to modify, delete or move on from, so just the add
    // and the way back are offered, and the buttons of the sub-lists stay hidden until the record
    // is saved.
    EXPECT_EQ(f.vml_Modo, forms::ConsultaVacia);
    EXPECT_EQ(BotonesVisibles(f), (QStringList{"Alt", "Anterior"}));
    EXPECT_FALSE(f.Buscar("fraBot(0)")->isVisible());

    Pulsar(f.Buscar("cmdMant(0)"));
    Escribir(f.Buscar("txtFecha"), "01022024");
    Escribir(f.Buscar("txtCamara"), "C-1");
    // Two answers for the next two refusals. The first save lacks the notice number; the second
    // has 123 but neither mark; the third, with opFirmado(1) pressed, goes through. The answers
    // must be queued before the click, since the box is answered while the click is still running.
    guion_->Responder(vbOK).Responder(vbOK);
    Pulsar(f.Buscar("cmdMant(4)"));
    Escribir(f.Buscar("txtNumAviso"), "123");
    Pulsar(f.Buscar("cmdMant(4)"));
    Pulsar(f.Buscar("opFirmado(1)"));
    Pulsar(f.Buscar("cmdMant(4)"));
    EXPECT_EQ(f.vml_Modo, forms::Consulta);
    EXPECT_TRUE(f.Buscar("fraBot(0)")->isVisible());
    EXPECT_EQ(BotonesVisibles(f), (QStringList{"Mod", "Baja", "Siguiente", "Anterior"}));

    // The record alone is not enough to go on: Siguiente also asks for at least one person
    // responsible.
    guion_->Responder(vbOK);
    Pulsar(f.Buscar("cmdSiguiente"));

    Renglon(f, 0, {{"txtLegajo", "77"}, {"txtApellido", "Gomez"}, {"txtNombre", "Ana"}});
    // Leaves an add open in the first sub-list on purpose, so that the next two clicks run into
    // it.
    Pulsar(f.Buscar("cmdAlta(0)"));
    guion_->Responder(vbOK);
    Pulsar(f.Buscar("cmdAlta(1)"));  // the other sub-list is busy
    guion_->Responder(vbOK);
    Pulsar(f.Buscar("cmdMant(1)"));  // so is every record button
    // The name is another but the file number 77 is already Gomez's, and the number alone decides.
    // After the refusal the sub-list is still in add mode, so the user could correct it;
    // cancelling brings its mode back to 0.
    for (const auto& [n, t] : {std::pair{"txtLegajo", "77"}, {"txtApellido", "Otro"}, {"txtNombre", "Luis"}})
      Escribir(f.Buscar(n), t);
    guion_->Responder(vbOK);
    Pulsar(f.Buscar("cmdOk(0)"));
    EXPECT_EQ(f.vmi_ModoResp, forms::Alta);
    Pulsar(f.Buscar("cmdNo(0)"));
    EXPECT_EQ(f.vmi_ModoResp, 0);

    Renglon(f, 1, {{"txtFoto", "07"}});
    Renglon(f, 1, {{"txtFoto", "7"}});  // compared as text: another photo
    guion_->Responder(vbOK);
    Renglon(f, 1, {{"txtFoto", "07"}});
    Pulsar(f.Buscar("cmdNo(1)"));
    // The repeated '07' was refused and cancelled, so '07' and '7' are what remains.
    EXPECT_EQ(f.dtaFotos()->RecordCount(), 2);

    // With the record and a person responsible in place, this leaves the modal window and opens
    // the parcels of origin.
    Pulsar(f.Buscar("cmdSiguiente"));
    recorrido = true;
  });
  // Returns only after the modal window has closed, so the checks from here on see the final
  // state.
  Pulsar(lista.Buscar("cmdSig"));
  ASSERT_TRUE(recorrido);
  // The seven boxes in the order they came up, one for each answer queued above.
  EXPECT_EQ(Cuadros(), (QStringList{"El Número de Aviso es Obligatorio",
                                    "La Marca <Entregado> o <Con Firma> es Obligatoria",
                                    "Debe Ingresar Obligatoriamente al menos un Responsable",
                                    "Tiene una Operación Pendiente", "Tiene una Operación Pendiente",
                                    "Ya Existe Cargado el Número de Legajo", "Ya Existe Cargado el Número de Foto"}));
  EXPECT_EQ(Contar("Inspectores", "Cuit=? And Id_Tramite=1 And ins_Aviso=123 And ins_Entregado=1 And ins_Camara='C-1'", {kCuit}), 1);
  EXPECT_EQ(Valor("Select ins_Fecha From Inspectores Where Cuit=?", {kCuit}).toDate(), QDate(2024, 2, 1));
  EXPECT_EQ(Contar("Responsables", "Cuit=? And Id_Ordinal=1 And res_Legajo=77 And res_Apellido='Gomez' And res_Nombre='Ana'", {kCuit}), 1);
  EXPECT_EQ(Contar("Responsables", "Cuit=?", {kCuit}), 1);
  EXPECT_EQ(Contar("Fotos", "Cuit=? And ((Id_Ordinal=1 And fot_Numero='07') Or (Id_Ordinal=2 And fot_Numero='7'))", {kCuit}), 2);
  // The record has a notice, so the flag handed on to the rest of the chain must be off.
  EXPECT_FALSE(vgb_SinNovedad);

  // Asks for the window without creating it. Instancia returns a reference and so could not tell
  // that the window was never opened.
  frmVIL* vil = forms::InstanciaSiCargada<frmVIL>();
  ASSERT_NE(vil, nullptr);
  EXPECT_TRUE(vil->isVisible());
  EXPECT_FALSE(Instancia<frmInspectores>().isVisible());
  EXPECT_EQ(forms::Caption(vil->Buscar("lblTitulo")), "Avalúo de Oficio");
  EXPECT_TRUE(Requerido(vil->Buscar("txtPartido")));
  EXPECT_FALSE(Requerido(vil->Buscar("txtInteresado")));  // class 20: optional owner

  // Back from the parcels of origin to the inspection, then to the list.
  Pulsar(vil->Buscar("cmdAnterior"));
  // Qt keeps deferred deletions until an event loop takes them, so they are sent by hand to finish
  // with the window just left before looking at the next.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frmInspectores& f = Instancia<frmInspectores>();
  EXPECT_TRUE(f.isVisible());
  // The window comes back showing the saved record, with its notice and its mark read again, and
  // not as an empty add.
  EXPECT_EQ(f.vml_Modo, forms::Consulta);
  EXPECT_EQ(f.Ctl<forms::TelvarBox>("txtNumAviso")->Text(), "123");
  EXPECT_TRUE(f.Ctl<QRadioButton>("opFirmado", 1)->isChecked());
  Pulsar(f.Buscar("cmdAnterior"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(forms::InstanciaSiCargada<frmInspectores>(), nullptr);
  EXPECT_TRUE(lista.isVisible());
  EXPECT_EQ(vgl_IdTramite, 1);
}

TEST_F(Inspectores, SinNovedadBorraLasAccesionesYUnResponsableSinNombreLoFrena) {
  // The procedure starts as final so that its change to 'No' further down can be seen.
  Tramite(1, 20, 2005, "Avalúo", {"tra_Final", "Si"});
  // Procedure 1 gets an accession with its characteristic, its recycling mark and a loaded form.
  // Procedure 2 repeats the form and ordinals under its own number, so a deletion that forgot the
  // procedure in its condition would show.
  Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) Values (?, 1, 1, '901', 1, 'N')", {kCuit});
  Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter) Values (?, 1, 1, '901', 1, 4)", {kCuit});
  Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu, frm_Estado) Values (?, 1, 1, '901', 'Cargada')", {kCuit});
  Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) Values (?, 2, 1, '901', 1, 'N')", {kCuit});
  for (long id : {1, 2})
    Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) Values (?, ?, 1, '901', 1, 2)",
             {kCuit, qlonglong(id)});
  // Stored without res_Nombre, which is what stops Siguiente later.
  Ejecutar("Insert Into Responsables (Cuit, Id_Tramite, Id_Ordinal, res_Legajo, res_Apellido) Values (?, 1, 1, 5, 'Sosa')", {kCuit});
  vgl_IdTramite = 1;
  vgl_IdTipo = 20;
  frmInspectores& f = Instancia<frmInspectores>();
  Mostrar(f);
  Pulsar(f.Buscar("cmdMant(0)"));
  Escribir(f.Buscar("txtFecha"), "15032024");
  Pulsar(f.Buscar("chkSinNovedad"));
  EXPECT_FALSE(f.Buscar("txtNumAviso")->isEnabled());
  EXPECT_FALSE(f.Buscar("opFirmado(0)")->isEnabled());
  // Saving is what clears the accessions and sets the form back to 'No_Cargada'. It does so
  // without asking, as the empty list of boxes shows.
  Pulsar(f.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Contar("Inspectores", "Cuit=? And ins_SinNovedad=True And ins_Aviso Is Null And ins_Entregado Is Null", {kCuit}), 1);
  EXPECT_EQ(Contar("FormuDatas", "Cuit=? And Id_Tramite=1", {kCuit}), 0);
  EXPECT_EQ(Contar("FormuCarac", "Cuit=? And Id_Tramite=1", {kCuit}), 0);
  EXPECT_EQ(Contar("FormuDatas", "Cuit=? And Id_Tramite=2", {kCuit}), 1);
  // The recycling marks go with their dated rows: an accession 901-1 typed
  // later finds none. Another procedure's stay.
  EXPECT_EQ(Contar("FormuReciclado", "Cuit=? And Id_Tramite=1", {kCuit}), 0);
  EXPECT_EQ(Contar("FormuReciclado", "Cuit=? And Id_Tramite=2", {kCuit}), 1);
  EXPECT_EQ(Valor("Select frm_Estado From Formularios Where Cuit=? And Id_Tramite=1", {kCuit}).toString(), "No_Cargada");

  // A person responsible without names stops Siguiente and the procedure is no longer final.
  guion_->Responder(vbOK);
  Pulsar(f.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Debe completar el Nombre del Responsable."});
  // The refusal is not free of effects: the stored procedure has already gone from 'Si' to 'No'
  // although the window did not move on.
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=1", {kCuit}).toString(), "No");
  EXPECT_TRUE(f.isVisible());
  // The name is completed in the table, behind the window's back. Siguiente then accepts it, so
  // its check goes by the stored rows.
  Ejecutar("Update Responsables Set res_Nombre='Eva' Where Cuit=?", {kCuit});
  Pulsar(f.Buscar("cmdSiguiente"));
  // The box of the refusal is not here again because Cuadros hands over those raised since it was
  // last called.
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_TRUE(vgb_SinNovedad);
  EXPECT_FALSE(f.isVisible());

  // Deleting the record takes its sub-lists with it, and only this procedure's.
  Ejecutar("Insert Into Fotos (Cuit, Id_Tramite, Id_Ordinal, fot_Numero) Values (?, 1, 1, '7')", {kCuit});
  Ejecutar("Insert Into Inspectores (Cuit, Id_Tramite, ins_SinNovedad) Values (?, 2, True)", {kCuit});
  Ejecutar("Insert Into Responsables (Cuit, Id_Tramite, Id_Ordinal, res_Legajo) Values (?, 2, 1, 8)", {kCuit});
  Ejecutar("Insert Into Fotos (Cuit, Id_Tramite, Id_Ordinal, fot_Numero) Values (?, 2, 1, '8')", {kCuit});
  // Shown again after the rows were inserted, so that the window loads them before the delete.
  Mostrar(f);
  guion_->Responder(forms::vbYes);
  Pulsar(f.Buscar("cmdMant(2)"));
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Información de Inspectores ?"});
  for (const char* t : {"Inspectores", "Responsables", "Fotos"}) {
    EXPECT_EQ(Contar(t, "Cuit=? And Id_Tramite=1", {kCuit}), 0) << t;
    EXPECT_EQ(Contar(t, "Cuit=? And Id_Tramite=2", {kCuit}), 1) << t;
  }
  EXPECT_EQ(f.vml_Modo, forms::ConsultaVacia);
}


TEST_F(Inspectores, EliminarDeLasSublistas) {
  Tramite(1, 20, 2005, "Avalúo");
  Ejecutar("Insert Into Inspectores (Cuit, Id_Tramite, ins_SinNovedad) Values (?, 1, True)", {kCuit});
  // Ordinal 3 is chosen so that the numbering can be told apart afterwards: with the list emptied
  // the next row takes 1, where a counter that went on from the last number would give 4.
  Ejecutar("Insert Into Responsables (Cuit, Id_Tramite, Id_Ordinal, res_Legajo, res_Apellido, res_Nombre) Values (?, 1, 3, 9, 'Paz', 'Eva')", {kCuit});
  vgl_IdTramite = 1;
  frmInspectores& f = Instancia<frmInspectores>();
  Mostrar(f);
  EXPECT_EQ(f.vml_Modo, forms::Consulta);
  EXPECT_FALSE(Visible(f.Buscar("cmdBaja(1)")));  // an empty list offers only Nuevo
  EXPECT_TRUE(Visible(f.Buscar("cmdAlta(1)")));
  EXPECT_EQ(f.Ctl<forms::TelvarBox>("txtApellido")->Text(), "Paz");
  // First No and then Yes to the same question: the row must survive the first click and go with
  // the second.
  guion_->Responder(forms::vbNo);
  Pulsar(f.Buscar("cmdBaja(0)"));
  EXPECT_EQ(Contar("Responsables", "Cuit=?", {kCuit}), 1);
  guion_->Responder(forms::vbYes);
  Pulsar(f.Buscar("cmdBaja(0)"));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar el Responsable ?", "Confirma Eliminar el Responsable ?"}));
  EXPECT_EQ(Contar("Responsables", "Cuit=?", {kCuit}), 0);
  EXPECT_EQ(f.vmi_ModoResp, 0);
  // The next row of a list numbers after the highest left: here 1 again.
  Renglon(f, 0, {{"txtLegajo", "10"}, {"txtApellido", "Luna"}, {"txtNombre", "Sol"}});
  EXPECT_EQ(Contar("Responsables", "Cuit=? And Id_Ordinal=1", {kCuit}), 1);
}

// The optional camera number left empty is saved in a database an earlier
// release created, upgraded at start, as in a new one: no refusal, the row
// with its empty text (revision 23's camera column refused it).
TEST_F(Inspectores, LaCamaraVaciaSeGuardaEnUnaBaseActualizada) {
  for (const QString& archivo : schema::prueba::ArchivosAnteriores()) {
    SCOPED_TRACE(archivo.toStdString());
    // Unloads the window of the turn before while its database is still in place, so that the next
    // one is built on the database about to be set.
    forms::Descargar<frmInspectores>();
    UsarBaseAnterior(archivo);
    // Stored again on every turn because each earlier file becomes a database of its own, without
    // the rows of the turn before.
    Tramite(1, 20, 2005, "Avalúo");
    vgl_IdTramite = 1;
    vgl_IdTipo = 20;
    frmInspectores& f = Instancia<frmInspectores>();
    Mostrar(f);
    // The camera is never touched, and the other fields the save asks for are filled, so an empty
    // camera is the only thing that could be refused.
    Pulsar(f.Buscar("cmdMant(0)"));
    Escribir(f.Buscar("txtFecha"), "15032024");
    Escribir(f.Buscar("txtNumAviso"), "5");
    Pulsar(f.Buscar("opFirmado(1)"));
    Pulsar(f.Buscar("cmdMant(4)"));
    EXPECT_EQ(Cuadros(), QStringList{});
    // Comparing with '' also rules out Null, which equals nothing in SQL: the row counts only if
    // the camera was stored as empty text.
    EXPECT_EQ(Contar("Inspectores", "Cuit=? And Id_Tramite=1 And ins_Camara='' And ins_Aviso=5", {kCuit}), 1);
  }
}

}  // namespace
}  // namespace kvx::prueba
