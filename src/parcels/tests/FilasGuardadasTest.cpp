// What the parcel identification stores, column by column as the file holds
// it (storage class, Null, '', a number never a text): the ordinary window's
// parcel added with a provisional letter, completed with its nomenclature,
// with a registry stamp and with units, and the horizontal-property window's
// parcel completed with its plan. A change to how the windows write their row
// must leave every stored row as it was.

#include <functional>

#include "Entorno.h"
#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Controles.h"

namespace kvx::prueba {

using namespace kvx::forms;

namespace {

// Control name and value pairs for Completar. Unused parts are typed as "0" and the letters in
// lower case, so the rows show both forms: det_Secc keeps 'a' while det_Nomen holds 0A. The
// subparcel is left out because the cases differ in it.
const QStringList kPartes{"txtCircunscripcion", "2", "txtSeccion", "a", "txtChacraN", "0", "txtChacraL", "0",
                          "txtQuintaN", "0", "txtQuintaL", "0", "txtFraccionN", "0", "txtFraccionL", "0",
                          "txtManzanaN", "7", "txtManzanaL", "b", "txtParcelaN", "12", "txtParcelaL", "a"};

// A procedure, its parcels as the earlier steps leave them, what a user does
// in the window, and every column of the parcel row it leaves.
struct Caso {
  const char* nombre;
  // Run by Recorrer after it has emptied the tables, not when the list of cases is built; rows
  // inserted any earlier would be deleted before the window opened.
  std::function<void()> preparar;
  std::function<void(Ventana&)> hacer;
  // Ordinal of the parcel to read back, which is 2 where the case adds a parcel beside the one of
  // origin.
  long ordinal;
  // Every column as name=class:value, or name=NULL, in the order FilaGuardada gives them. The
  // lists are compared whole, so a column that is added, moved or stored with another class fails
  // even if its value looks the same.
  QStringList fila;
};

// Recorrer takes each case through the same steps: empty tables, prepare, show, act, read the row
// back, unload. The small helpers are static so that the "hacer" lambdas can call them without
// capturing the fixture; the "preparar" lambdas do capture it, because Tramite and Parcela are
// members of the object.
class FilasGuardadas : public Entorno {
 protected:
  // W cannot be deduced from the arguments, so the caller names the window class and passes the
  // function that shows that same window; a mismatched pair would compile but look for the wrong
  // window.
  template <class W>
  void Recorrer(const std::vector<Caso>& casos, void (*mostrar)()) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      // Both tables are emptied for each case, which lets two cases reuse procedure 14 and lets
      // the row be found later by its ordinal alone.
      Ejecutar("Delete From TramitesDetalle");
      Ejecutar("Delete From Tramites");
      c.preparar();
      mostrar();
      W& v = Instancia<W>();
      Activar(v);
      c.hacer(v);
      EXPECT_EQ(Cuadros(), QStringList{});
      // A window back in Consulta has left the adding or modifying mode, so the row compared next
      // is the result of an accepted edit and not the one that "preparar" inserted.
      EXPECT_EQ(v.vml_Modo, Consulta);
      // The filter names no procedure; it is enough because only the parcels of the current case
      // are in the table.
      EXPECT_EQ(FilaGuardada("TramitesDetalle", QString("Id_Ordinal=%1").arg(c.ordinal)), c.fila);
      Descargar<W>();
    }
  }
  // These indexes match the tags that EtiquetasTest expects: cmdMant(4) carries ACC=O and is
  // enabled in modes 2 and 3, so it needs an edit in progress, while cmdMant(1) carries ACC=M and
  // is enabled in 0, 1 and 5.
  static void Acep(Ventana& v) { Pulsar(v.Buscar("cmdMant(4)")); }
  static void Mod(Ventana& v) { Pulsar(v.Buscar("cmdMant(1)")); }
  static void Lista(Ventana& v, const char* n, const char* texto) {
    // A failed ASSERT returns from this helper only and the case goes on, so the control's name is
    // added to the message to tell this failure from the mismatches that may follow it.
    ASSERT_TRUE(Elegir(v.Ctl<ComboBox>(n), QString::fromUtf8(texto))) << n;
  }
};

TEST_F(FilasGuardadas, LaParcelaDeLaIdentificacion) {
  const std::vector<Caso> casos{
      {"clase 7: la nomenclatura completada",
       [this] {
         Tramite(1, 7, 702);
         // Stored without any nomenclature, so each det_ part in the expected row comes from what
         // is typed in the window.
         Parcela(1, 1, 1, 1);
       },
       [](Ventana& v) {
         Mod(v);
         Completar(v, kPartes);
         // The last group of det_Nomen has six digits, so "3" ends it as 000003. The other groups
         // are padded too: partido 45 gives 045, block 7 gives 0007, its letter b gives 00B and
         // parcel 12 gives 0012.
         Escribir(v.Buscar("txtSub"), "3");
         // "Construida" is number 1 in the catalog, the Id_EstadoC that is expected.
         Lista(v, "cmbEstado", "Construida");
         Lista(v, "cboNotas", "No");
         Acep(v);
       },
       1,
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:1", "Id_Ordinal=INTEGER:1", "det_pdo=INTEGER:45",
        "det_pda=INTEGER:1234", "det_Intere=TEXT:'PEREZ'", "det_Otros=INTEGER:0", "det_Clave=NULL",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:1", "Id_EstadoP=INTEGER:1", "Id_EstadoC=INTEGER:1",
        "det_Nomen=TEXT:'045-02-0A-0000-000-0000-000-0000-000-0007-00B-0012-00A-000003'", "det_Circ=INTEGER:2",
        "det_Secc=TEXT:'a'", "det_ChaN=INTEGER:0", "det_ChaL=TEXT:'0'", "det_QtaN=INTEGER:0",
        "det_QtaL=TEXT:'0'", "det_FraN=INTEGER:0", "det_FraL=TEXT:'0'", "det_MzaN=INTEGER:7",
        "det_MzaL=TEXT:'b'", "det_ParN=INTEGER:12", "det_ParL=TEXT:'a'", "det_SubP=TEXT:'3'",
        "det_LetraPr=NULL", "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=NULL", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=NULL", "det_UnidadF=NULL", "det_UnidadC=NULL", "Id_Disposicion=NULL"}},
      {"clase 1: una parcela provisoria agregada",
       [this] {
         // This type is added here and not in the shared catalog, so the tag tests run without it.
         // Recorrer empties only the procedure tables, so the row stays for the cases after this
         // one, and a second insertion would duplicate it. The parcel added below is still
         // expected to have type 3.
         for (db::CBaseDatos* b : {vgo_Base.get(), vgo_BaseSistema.get()})
           b->Ejecutar("INSERT INTO TipoParcela VALUES (7, 'Provisoria', False, False)");
         Tramite(8, 1, 115);
         // Tramite sets neither of these globals. The parcel added in the window has no earlier
         // row of its own, yet it is expected to hold det_pdo 45 and det_Intere 'PEREZ', the same
         // values that Parcela writes for the parcel of origin.
         vgl_Partido = 45;
         vgs_Interesado = "PEREZ";
         // The parcel of origin gets a complete nomenclature, with "x" as its det_Nomen; it keeps
         // ordinal 1 and the added parcel takes 2.
         Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x");
       },
       [](Ventana& v) {
         Pulsar(v.Buscar("cmdMant(0)"));
         // With a provisional letter the nomenclature stays unfilled: "B" goes to det_LetraPr and
         // is the whole of det_Nomen, while the numeric parts are stored as 0 and the text parts
         // as Null.
         Escribir(v.Buscar("txtProvisoria"), "B");
         Lista(v, "cmbEstado", "Construida");
         Lista(v, "cboNotas", "No");
         Acep(v);
       },
       2,
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:8", "Id_Ordinal=INTEGER:2", "det_pdo=INTEGER:45",
        "det_pda=INTEGER:0", "det_Intere=TEXT:'PEREZ'", "det_Otros=INTEGER:0", "det_Clave=NULL",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:3", "Id_EstadoP=INTEGER:2", "Id_EstadoC=INTEGER:1",
        "det_Nomen=TEXT:'B'", "det_Circ=INTEGER:0", "det_Secc=NULL", "det_ChaN=INTEGER:0", "det_ChaL=NULL",
        "det_QtaN=INTEGER:0", "det_QtaL=NULL", "det_FraN=INTEGER:0", "det_FraL=NULL", "det_MzaN=INTEGER:0",
        "det_MzaL=NULL", "det_ParN=INTEGER:0", "det_ParL=NULL", "det_SubP=NULL", "det_LetraPr=TEXT:'B'",
        "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=NULL", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=NULL", "det_UnidadF=NULL", "det_UnidadC=NULL", "Id_Disposicion=NULL"}},
      {"clase 4: las unidades y la disposición, sin oblea",
       [this] {
         Tramite(14, 4, 401);
         // The nomenclature is already complete, so the case types only the unit and the
         // provision. The "x" shows that accepting builds det_Nomen again from the parts: chacra 1
         // and a come out as 0001-00A. The null QVariant stores det_ObleaReg as Null, and it has
         // to be Null still afterwards.
         Parcela(1, 1, 1, 1,
                   Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"})
                       << "det_Nomen" << "x" << "det_ObleaReg" << QVariant());
       },
       [](Ventana& v) {
         Mod(v);
         Escribir(v.Buscar("txtUnidadF"), "1");
         // The list is searched by its text, accent included, and the row receives the catalog
         // number, 1.
         Lista(v, "cboDispos", "Disposición 1");
         Acep(v);
       },
       1,
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:14", "Id_Ordinal=INTEGER:1", "det_pdo=INTEGER:45",
        "det_pda=INTEGER:1234", "det_Intere=TEXT:'PEREZ'", "det_Otros=INTEGER:0", "det_Clave=NULL",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:1", "Id_EstadoP=INTEGER:1", "Id_EstadoC=INTEGER:1",
        "det_Nomen=TEXT:'045-02-0A-0001-00A-0001-00A-0001-00A-0007-00B-0012-00A-000001'", "det_Circ=INTEGER:2",
        "det_Secc=TEXT:'a'", "det_ChaN=INTEGER:1", "det_ChaL=TEXT:'a'", "det_QtaN=INTEGER:1",
        "det_QtaL=TEXT:'a'", "det_FraN=INTEGER:1", "det_FraL=TEXT:'a'", "det_MzaN=INTEGER:7",
        "det_MzaL=TEXT:'b'", "det_ParN=INTEGER:12", "det_ParL=TEXT:'a'", "det_SubP=TEXT:'1'",
        "det_LetraPr=NULL", "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=NULL", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=NULL", "det_UnidadF=TEXT:'1'", "det_UnidadC=NULL", "Id_Disposicion=INTEGER:1"}},
      {"clase 4: la oblea en lugar de la disposición",
       [this] {
         Tramite(14, 4, 401);
         // Starts with the unit and provision that the previous case ends with, so this row shows
         // what changing to the stamp does: det_UnidadF keeps '1', Id_Disposicion goes from 1 to
         // Null, and det_ObleaReg goes from Null to the number 123456.
         Parcela(1, 1, 1, 1,
                   Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"})
                       << "det_Nomen" << "x" << "det_UnidadF" << "1" << "det_ObleaReg" << QVariant()
                       << "Id_Disposicion" << 1);
       },
       [](Ventana& v) {
         Mod(v);
         // The option is pressed before the box is written: in the class 4 list of EtiquetasTest
         // the tag of txtOblea has no mode that enables it.
         Pulsar(v.Buscar("opOblea(0)"));
         Escribir(v.Buscar("txtOblea"), "123456");
         Acep(v);
       },
       1,
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:14", "Id_Ordinal=INTEGER:1", "det_pdo=INTEGER:45",
        "det_pda=INTEGER:1234", "det_Intere=TEXT:'PEREZ'", "det_Otros=INTEGER:0", "det_Clave=NULL",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:1", "Id_EstadoP=INTEGER:1", "Id_EstadoC=INTEGER:1",
        "det_Nomen=TEXT:'045-02-0A-0001-00A-0001-00A-0001-00A-0007-00B-0012-00A-000001'", "det_Circ=INTEGER:2",
        "det_Secc=TEXT:'a'", "det_ChaN=INTEGER:1", "det_ChaL=TEXT:'a'", "det_QtaN=INTEGER:1",
        "det_QtaL=TEXT:'a'", "det_FraN=INTEGER:1", "det_FraL=TEXT:'a'", "det_MzaN=INTEGER:7",
        "det_MzaL=TEXT:'b'", "det_ParN=INTEGER:12", "det_ParL=TEXT:'a'", "det_SubP=TEXT:'1'",
        "det_LetraPr=NULL", "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=NULL", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=INTEGER:123456", "det_UnidadF=TEXT:'1'", "det_UnidadC=NULL", "Id_Disposicion=NULL"}},
  };
  Recorrer<parcels::frmControl>(casos, &parcels::MostrarControl);
}

TEST_F(FilasGuardadas, LaParcelaDePropiedadHorizontal) {
  const std::vector<Caso> casos{
      {"tipo 3: la nomenclatura, la subparcela y el plano",
       [this] {
         // For class 13 the window receives the last digit, 3, the type whose subparcel and plan
         // boxes are enabled and required.
         Tramite(6, 13, 1303);
         Parcela(1, 1, 1, 1);
       },
       [](Ventana& v) {
         Mod(v);
         Completar(v, kPartes);
         // The plan's partido and order are stored as text, '45' and '12', but its year as the
         // integer 1999. The subparcel 7 is kept as text too and closes det_Nomen as 000007.
         Completar(v, {"txtSub", "7", "txtPlPdo", "45", "txtPlOrden", "12", "txtPlAno", "1999"});
         // No building state is picked in this window's cases, so Id_EstadoC keeps the 1 given by
         // Parcela.
         Lista(v, "cboNotas", "No");
         Acep(v);
       },
       1,
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:6", "Id_Ordinal=INTEGER:1", "det_pdo=INTEGER:45",
        "det_pda=INTEGER:1234", "det_Intere=TEXT:'PEREZ'", "det_Otros=INTEGER:0", "det_Clave=NULL",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:1", "Id_EstadoP=INTEGER:1", "Id_EstadoC=INTEGER:1",
        "det_Nomen=TEXT:'045-02-0A-0000-000-0000-000-0000-000-0007-00B-0012-00A-000007'", "det_Circ=INTEGER:2",
        "det_Secc=TEXT:'a'", "det_ChaN=INTEGER:0", "det_ChaL=TEXT:'0'", "det_QtaN=INTEGER:0",
        "det_QtaL=TEXT:'0'", "det_FraN=INTEGER:0", "det_FraL=TEXT:'0'", "det_MzaN=INTEGER:7",
        "det_MzaL=TEXT:'b'", "det_ParN=INTEGER:12", "det_ParL=TEXT:'a'", "det_SubP=TEXT:'7'",
        "det_LetraPr=NULL", "det_Notas=INTEGER:0", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=TEXT:'45'", "det_PlOrd=TEXT:'12'", "det_PlAno=INTEGER:1999",
        "det_Visado=NULL", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=INTEGER:0", "det_UnidadF=NULL", "det_UnidadC=NULL", "Id_Disposicion=INTEGER:0"}},
      {"tipo 1: sin subparcela ni plano, con notas",
       [this] {
         // Type 1 takes no subparcel or plan, yet the row does not leave them all Null: det_SubP
         // is '0', det_Nomen ends in 000000 and det_PlAno is 0, while det_PlPdo and det_PlOrd are
         // Null.
         Tramite(7, 13, 1301);
         Parcela(1, 1, 1, 1);
       },
       [](Ventana& v) {
         Mod(v);
         Completar(v, kPartes);
         // "Si" is stored as -1 and "No" as 0, so a check against 1 would miss it.
         Lista(v, "cboNotas", "Si");
         Acep(v);
       },
       1,
       {
        "Cuit=REAL:20123456789.0", "Id_Tramite=INTEGER:7", "Id_Ordinal=INTEGER:1", "det_pdo=INTEGER:45",
        "det_pda=INTEGER:1234", "det_Intere=TEXT:'PEREZ'", "det_Otros=INTEGER:0", "det_Clave=NULL",
        "tra_control=INTEGER:0", "Id_TipoParc=INTEGER:1", "Id_EstadoP=INTEGER:1", "Id_EstadoC=INTEGER:1",
        "det_Nomen=TEXT:'045-02-0A-0000-000-0000-000-0000-000-0007-00B-0012-00A-000000'", "det_Circ=INTEGER:2",
        "det_Secc=TEXT:'a'", "det_ChaN=INTEGER:0", "det_ChaL=TEXT:'0'", "det_QtaN=INTEGER:0",
        "det_QtaL=TEXT:'0'", "det_FraN=INTEGER:0", "det_FraL=TEXT:'0'", "det_MzaN=INTEGER:7",
        "det_MzaL=TEXT:'b'", "det_ParN=INTEGER:12", "det_ParL=TEXT:'a'", "det_SubP=TEXT:'0'",
        "det_LetraPr=NULL", "det_Notas=INTEGER:-1", "det_Ratifica=INTEGER:0", "det_NoRatifica=INTEGER:0",
        "det_Ampliacion=INTEGER:0", "det_Demolicion=INTEGER:0", "det_DentroPol=INTEGER:0",
        "det_Incremen=INTEGER:0", "det_InvComun=INTEGER:0", "det_InvLindero=INTEGER:0",
        "det_EntrePiso=INTEGER:0", "det_Cambio=INTEGER:0", "det_Error=INTEGER:0", "det_UFSReglam=INTEGER:0",
        "det_UCReunida=INTEGER:0", "det_PlPdo=NULL", "det_PlOrd=NULL", "det_PlAno=INTEGER:0",
        "det_Visado=NULL", "det_Tramitar=INTEGER:0", "det_Inconsis=INTEGER:0", "det_ImpCad=INTEGER:0",
        "det_ObleaReg=INTEGER:0", "det_UnidadF=NULL", "det_UnidadC=NULL", "Id_Disposicion=INTEGER:0"}},
  };
  // The rows of this window hold 0 in det_ObleaReg and Id_Disposicion, where the ordinary window
  // leaves Null when there is neither stamp nor provision; the expected lists keep that difference
  // on purpose, so they cannot be shared between the two tests.
  Recorrer<parcels::frmControlPH>(casos, &parcels::MostrarControlPH);
}

}  // namespace
}  // namespace kvx::prueba
