// What the procedure chain's windows store, column by column as the file
// holds it (storage class, Null, '', a number never a text): the header of
// the procedure list, the parcels of origin and the inspectors' record with
// its sub-lists, each added and modified as a user does. A change to how a
// window writes its row must leave every stored row as it was.

#include <QCoreApplication>
#include <QEvent>

#include <functional>

#include "Entorno.h"
#include "common/Contexto.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"

namespace kvx::prueba {
namespace {

using forms::Instancia;
using procedure::frmInspectores;
using procedure::frmPpal;
using procedure::frmVIL;

// One step a user takes and the rows it leaves: the table, the condition
// that selects them, and every column of them as stored.
struct Paso {
  // Shown in the trace when a check of this step fails.
  const char* nombre;
  // May do nothing: a step with an empty action checks another table that the save before it also
  // wrote. The owner's row in Titulares is read that way, after the parcel's add.
  std::function<void()> hacer;
  const char* tabla;
  // Names a procedure or an ordinal but no taxpayer, which is enough because the tests store rows
  // for a single one. A test that adds rows of another taxpayer or procedure must narrow it.
  const char* condicion;
  // One entry per column, as name=CLASS:value, with text in quotes and a bare NULL for Null. Lists
  // are compared in order and in length, so a column added to the table, or moved within it, must
  // be added or moved here as well.
  QStringList fila;
};

// Drives a window through a list of steps and compares the stored row after each. The steps share
// the window and the database, so a later one works on the rows the earlier ones left.
class FilasGuardadas : public Entorno {
 protected:
  // The inspectors' window goes first and then those the base fixture unloads. Without the call to
  // the base version, those windows would stay loaded into the next test, with its database
  // already another.
  void DescargarVentanas() override {
    forms::Descargar<frmInspectores>();
    Entorno::DescargarVentanas();
  }
  // The checks do not stop the walk, and an ASSERT inside a step's action leaves just that action.
  // A step that fails can therefore make the following ones fail too, so the first failure
  // reported is the one to read.
  void Recorrer(const std::vector<Paso>& pasos) {
    for (const Paso& p : pasos) {
      SCOPED_TRACE(p.nombre);
      p.hacer();
      // Looked at before the row because a refused save leaves the old row behind: the text of an
      // unexpected message box explains the failure better than a column that did not change.
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(FilaGuardada(p.tabla, p.condicion), p.fila);
    }
  }
};

// Two adds and a modification of the header. Untouched numbers are expected as 0 and not as Null,
// while tra_Responsa is expected as Null; the two are different stored values, and the test keeps
// them apart.
TEST_F(FilasGuardadas, LaCabeceraDelTramite) {
  procedure::MostrarListaTramites(nullptr);
  frmPpal& f = Instancia<frmPpal>();
  Mostrar(f);
  auto cbo = [&](const char* n) { return f.Ctl<forms::ComboBox>(n); };
  // Picks an entry by its text and then leaves the combo, as a user does when moving to the next
  // control, so that whatever the window does on leaving has happened before the next choice. The
  // text goes through fromUtf8 because entries such as 'Baldío urbano' have accented letters. A
  // failed choice ends this helper but not the step that called it.
  auto elegir = [&](const char* n, const char* texto) {
    ASSERT_TRUE(Elegir(cbo(n), QString::fromUtf8(texto))) << n;
    Salir(f.Buscar(n));
  };
  Recorrer({
      {"alta de clase 7 por el profesional",
       [&] {
         // The choices go from class to type, destination and sub-destination, and end as 7, 701,
         // 1 and 101 in the row. OpEnCarac(0) stores 'P' and has to be pressed before the
         // profession is chosen: with the owner's option, class 7 has cboProfes enabled in no
         // mode.
         Pulsar(f.Buscar("cmdMant(0)"));
         elegir("cboClase", "Clase 7");
         elegir("cboSubTra", "Tipo 701");
         elegir("cboDestino", "INMUEBLE URBANO");
         elegir("cboDestinoSub", "Baldío urbano");
         Escribir(f.Buscar("txtAclara"), "Casa Centro");
         Pulsar(f.Buscar("OpEnCarac(0)"));
         ASSERT_TRUE(Elegir(cbo("cboProfes"), "Ingeniero"));
         Pulsar(f.Buscar("cmdMant(4)"));
       },
       "Tramites", "Id_Tramite=1",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Tipo=INTEGER:7", "Id_Subtra=INTEGER:701",
        "Id_Destino=INTEGER:1", "Id_NDD=INTEGER:101", "Id_Motivo=INTEGER:0", "tra_Aclara=TEXT:'Casa Centro'",
        "tra_final=TEXT:'0'", "lad_Long=REAL:0.0", "tra_EnCarac=TEXT:'P'", "Id_Profes=INTEGER:5",
        "Generada=TEXT:'0'", "tra_Plano=INTEGER:0", "tra_Posesion=INTEGER:0", "tra_Responsa=NULL",
        "tra_ley10472=INTEGER:0", "tra_Origen=TEXT:'KVX'", "tra_Version=TEXT:'1.0.24'", "tra_NroWdr=REAL:0.0",
        "Id_OrigenTra=INTEGER:0"}},
      {"alta de clase 4 del escribano, sin destino",
       [&] {
         // Class 4 takes its profession from OpProfesion(0), stored as 1, and needs a motive. The
         // destination is optional here and is left alone, which stores 0 in both of its columns.
         // The option OpEnCarac is hidden for this class and its column stays Null, where the
         // class 7 row holds 'P'.
         Pulsar(f.Buscar("cmdMant(0)"));
         elegir("cboClase", "Clase 4");
         elegir("cboSubTra", "Tipo 401");
         Pulsar(f.Buscar("OpProfesion(0)"));
         ASSERT_TRUE(Elegir(cbo("cboMotivos"), "Motivo 2"));
         Escribir(f.Buscar("txtAclara"), "Escribania");
         Pulsar(f.Buscar("cmdMant(4)"));
       },
       "Tramites", "Id_Tramite=2",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:2", "Id_Tipo=INTEGER:4", "Id_Subtra=INTEGER:401",
        "Id_Destino=INTEGER:0", "Id_NDD=INTEGER:0", "Id_Motivo=INTEGER:2", "tra_Aclara=TEXT:'Escribania'",
        "tra_final=TEXT:'0'", "lad_Long=REAL:0.0", "tra_EnCarac=NULL", "Id_Profes=INTEGER:1",
        "Generada=TEXT:'0'", "tra_Plano=INTEGER:0", "tra_Posesion=INTEGER:0", "tra_Responsa=NULL",
        "tra_ley10472=INTEGER:0", "tra_Origen=TEXT:'KVX'", "tra_Version=TEXT:'1.0.24'", "tra_NroWdr=REAL:0.0",
        "Id_OrigenTra=INTEGER:0"}},
      {"modificación de la descripción de la clase 4",
       [&] {
         // The row just added is still the current one, so no click in the grid is needed. Of the
         // whole row just tra_Aclara may change, from 'Escribania' to 'Escritura': the zeros and
         // the Nulls must come through a modification as the add left them.
         Pulsar(f.Buscar("cmdMant(1)"));
         Escribir(f.Buscar("txtAclara"), "Escritura");
         Pulsar(f.Buscar("cmdMant(4)"));
       },
       "Tramites", "Id_Tramite=2",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:2", "Id_Tipo=INTEGER:4", "Id_Subtra=INTEGER:401",
        "Id_Destino=INTEGER:0", "Id_NDD=INTEGER:0", "Id_Motivo=INTEGER:2", "tra_Aclara=TEXT:'Escritura'",
        "tra_final=TEXT:'0'", "lad_Long=REAL:0.0", "tra_EnCarac=NULL", "Id_Profes=INTEGER:1",
        "Generada=TEXT:'0'", "tra_Plano=INTEGER:0", "tra_Posesion=INTEGER:0", "tra_Responsa=NULL",
        "tra_ley10472=INTEGER:0", "tra_Origen=TEXT:'KVX'", "tra_Version=TEXT:'1.0.24'", "tra_NroWdr=REAL:0.0",
        "Id_OrigenTra=INTEGER:0"}},
  });
}

TEST_F(FilasGuardadas, LasParcelasDeOrigen) {
  // The window is opened without passing through the list, so the law is given twice: in the
  // stored row, and in the global that the list would have set before the window loads.
  Tramite(1, 3, 303, "Mensura con ley", {"tra_Ley10472", true});
  vgl_IdTramite = 1;
  vgl_IdTipo = 3;
  vgl_IdSubtra = 3;
  vgb_Ley10472 = true;
  frmVIL& v = Instancia<frmVIL>();
  Mostrar(v);
  // Fills the entry and saves it; the caller must have opened the add or the edit beforehand. The
  // owner is typed only where the window lets the user do so, and a disabled field keeps what the
  // window put there.
  auto parcela = [&](const char* pdo, const char* pda, const char* titular, bool receptora) {
    Escribir(v.Buscar("txtPartido"), pdo);
    Escribir(v.Buscar("txtPartida"), pda);
    if (v.Buscar("txtInteresado")->isEnabled()) Escribir(v.Buscar("txtInteresado"), titular);
    if (receptora) Pulsar(v.Buscar("chkReceptora"));
    Pulsar(v.Buscar("cmdMant(4)"));
  };
  Recorrer({
      {"alta de la parcela receptora",
       [&] {
         // Marking the parcel as the receiving one stores Id_TipoParc 5. The same save also writes
         // the owner: the next step finds 'Perez' in Titulares with the parcel's ordinal, although
         // nothing was typed in a window of owners.
         Pulsar(v.Buscar("cmdMant(0)"));
         parcela("12", "3456", "Perez", true);
       },
       "TramitesDetalle", "Id_Ordinal=1",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Ordinal=INTEGER:1", "det_pdo=INTEGER:12",
        "det_pda=INTEGER:3456", "det_Intere=TEXT:'Perez'", "det_Otros=INTEGER:0", "det_Clave=TEXT:'****'",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:5", "Id_EstadoP=INTEGER:3", "Id_EstadoC=INTEGER:1",
        "det_Nomen=NULL", "det_Circ=INTEGER:0", "det_Secc=NULL", "det_ChaN=INTEGER:0", "det_ChaL=NULL",
        "det_QtaN=INTEGER:0", "det_QtaL=NULL", "det_FraN=INTEGER:0", "det_FraL=NULL", "det_MzaN=INTEGER:0",
        "det_MzaL=NULL", "det_ParN=INTEGER:0", "det_ParL=NULL", "det_SubP=NULL", "det_LetraPr=NULL",
        "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=TEXT:''", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=NULL", "det_UnidadF=NULL", "det_UnidadC=NULL", "Id_Disposicion=INTEGER:0"}},
      {"su titular", [] {}, "Titulares", "Id_Ordinal=1", {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Ordinal=INTEGER:1", "tit_Ordinal=INTEGER:1",
        "tit_TipoId=INTEGER:1", "tit_EsTitu=TEXT:'Si'", "tit_Descr=TEXT:'0'", "tit_Iden=TEXT:'0'",
        "tit_Tipo=INTEGER:0", "tit_Apell=TEXT:'Perez'", "tit_Nomb=NULL", "tit_Naci=NULL", "Id_TipoDoc=NULL",
        "tit_NroDoc=NULL", "Id_TipoCuit=INTEGER:0", "CuitT=NULL", "tit_Calle=NULL", "tit_Numero=INTEGER:0",
        "tit_Km=INTEGER:0", "tit_1_2=INTEGER:0", "tit_S_N=INTEGER:0", "tit_Cuerpo=NULL", "tit_Piso=INTEGER:0",
        "tit_Depto=NULL", "tit_entre=INTEGER:0", "tit_Entre1=NULL", "tit_Entre2=NULL", "tit_Esquina=NULL",
        "tit_Loca=NULL", "tit_CodP=INTEGER:0", "tit_CPA=NULL", "tit_CCorreo=TEXT:'0'",
        "id_Provincia=INTEGER:0", "tit_RazSoc=NULL", "Id_NatJur=INTEGER:0", "CuitPJ=REAL:0.0",
        "tit_NroInsc=INTEGER:0", "tit_Persona=INTEGER:0"}},
      {"alta de una integrada sin titular",
       [&] {
         // Takes ordinal 2 and, without the receiving mark, Id_TipoParc 6. The owner passed is
         // empty, yet the row is expected with 'Perez', the owner of the receiving parcel.
         Pulsar(v.Buscar("cmdMant(0)"));
         parcela("12", "77", "", false);
       },
       "TramitesDetalle", "Id_Ordinal=2",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Ordinal=INTEGER:2", "det_pdo=INTEGER:12",
        "det_pda=INTEGER:77", "det_Intere=TEXT:'Perez'", "det_Otros=INTEGER:0", "det_Clave=TEXT:'****'",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:6", "Id_EstadoP=INTEGER:3", "Id_EstadoC=INTEGER:1",
        "det_Nomen=NULL", "det_Circ=INTEGER:0", "det_Secc=NULL", "det_ChaN=INTEGER:0", "det_ChaL=NULL",
        "det_QtaN=INTEGER:0", "det_QtaL=NULL", "det_FraN=INTEGER:0", "det_FraL=NULL", "det_MzaN=INTEGER:0",
        "det_MzaL=NULL", "det_ParN=INTEGER:0", "det_ParL=NULL", "det_SubP=NULL", "det_LetraPr=NULL",
        "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=TEXT:''", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=NULL", "det_UnidadF=NULL", "det_UnidadC=NULL", "Id_Disposicion=INTEGER:0"}},
      {"modificación de la partida",
       [&] {
         ClicFila(v.Ctl<forms::GrillaDatos>("dbgParti"), 1);
         Pulsar(v.Buscar("cmdMant(1)"));
         Escribir(v.Buscar("txtPartida"), "78");
         Pulsar(v.Buscar("cmdMant(4)"));
       },
       "TramitesDetalle", "Id_Ordinal=2",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Ordinal=INTEGER:2", "det_pdo=INTEGER:12",
        "det_pda=INTEGER:77", "det_Intere=TEXT:'Perez'", "det_Otros=INTEGER:0", "det_Clave=TEXT:'****'",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:6", "Id_EstadoP=INTEGER:3", "Id_EstadoC=INTEGER:1",
        "det_Nomen=NULL", "det_Circ=INTEGER:0", "det_Secc=NULL", "det_ChaN=INTEGER:0", "det_ChaL=NULL",
        "det_QtaN=INTEGER:0", "det_QtaL=NULL", "det_FraN=INTEGER:0", "det_FraL=NULL", "det_MzaN=INTEGER:0",
        "det_MzaL=NULL", "det_ParN=INTEGER:0", "det_ParL=NULL", "det_SubP=NULL", "det_LetraPr=NULL",
        "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=TEXT:''", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=NULL", "det_UnidadF=NULL", "det_UnidadC=NULL", "Id_Disposicion=INTEGER:0"}},
  });
}

TEST_F(FilasGuardadas, ElRegistroDeInspectoresYSusSublistas) {
  // Class 20 is the one whose procedures pass through the inspectors' data. The window is opened
  // directly, so the number and class of the procedure are put in the globals before it is shown.
  Tramite(1, 20, 2005, "Avalúo");
  vgl_IdTramite = 1;
  vgl_IdTipo = 20;
  frmInspectores& f = Instancia<frmInspectores>();
  Mostrar(f);
  // Adds a row to one of the two sub-lists: 0 is the people responsible and 1 the photos. The same
  // typing ends differently by column: file number '77' is stored as an integer, but photo '07' is
  // stored as text and keeps its leading zero.
  auto renglon = [&](int i, std::initializer_list<std::pair<const char*, const char*>> campos) {
    Pulsar(f.Buscar(forms::NombreElemento("cmdAlta", i)));
    for (const auto& [n, t] : campos) Escribir(f.Buscar(n), t);
    Pulsar(f.Buscar(forms::NombreElemento("cmdOk", i)));
  };
  // The record must be saved before the sub-lists are used, because their buttons are not offered
  // until it exists.
  Recorrer({
      {"alta con aviso entregado",
       [&] {
         Pulsar(f.Buscar("cmdMant(0)"));
         // Typed as day, month and year without separators: 01022024 is the first of February,
         // stored as the text '2024-02-01'. Day and month differ on purpose of the check, since a
         // swapped pair would give another date.
         Escribir(f.Buscar("txtFecha"), "01022024");
         Escribir(f.Buscar("txtCamara"), "C-1");
         Escribir(f.Buscar("txtNumAviso"), "123");
         // The option's index is what ins_Entregado stores, here 1.
         Pulsar(f.Buscar("opFirmado(1)"));
         Pulsar(f.Buscar("cmdMant(4)"));
       },
       "Inspectores", "Id_Tramite=1",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "ins_Fecha=TEXT:'2024-02-01'",
        "ins_Camara=TEXT:'C-1'", "ins_Aviso=INTEGER:123", "ins_Entregado=INTEGER:1",
        "ins_SinNovedad=INTEGER:0"}},
      {"un responsable", [&] { renglon(0, {{"txtLegajo", "77"}, {"txtApellido", "Gomez"}, {"txtNombre", "Ana"}}); },
       "Responsables", "Id_Tramite=1", {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Ordinal=INTEGER:1", "res_Legajo=INTEGER:77",
        "res_Apellido=TEXT:'Gomez'", "res_Nombre=TEXT:'Ana'"}},
      {"una foto", [&] { renglon(1, {{"txtFoto", "07"}}); }, "Fotos", "Id_Tramite=1", {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Ordinal=INTEGER:1", "fot_Numero=TEXT:'07'"}},
      {"modificación sin novedad y sin cámara",
       [&] {
         // Empties the camera and marks the record as having nothing to report. The two kinds of
         // empty must not be mixed: the cleared camera is stored as '', while the notice 123 and
         // the delivered mark both become Null. The mark itself is stored as -1, the True of this
         // column, against the 0 of the add, and the date stays.
         Pulsar(f.Buscar("cmdMant(1)"));
         Escribir(f.Buscar("txtCamara"), "");
         Pulsar(f.Buscar("chkSinNovedad"));
         Pulsar(f.Buscar("cmdMant(4)"));
       },
       "Inspectores", "Id_Tramite=1",
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "ins_Fecha=TEXT:'2024-02-01'", "ins_Camara=TEXT:''",
        "ins_Aviso=NULL", "ins_Entregado=NULL", "ins_SinNovedad=INTEGER:-1"}},
  });
}

}  // namespace
}  // namespace kvx::prueba
