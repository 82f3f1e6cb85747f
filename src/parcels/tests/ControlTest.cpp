// The parcel identification of ordinary procedures driven as a user would:
// completing the parcels of a class-7 and a class-3 procedure with the
// refusals and duplicate messages, a nomenclature taken over from the CAD
// exchange table, the cascade questions of a change of construction state,
// and the closing step creating the declaration forms once.

#include <QCheckBox>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sqlite3.h>

#include "Entorno.h"
#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "platform/db/Funciones.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"

namespace kvx::prueba {

using namespace kvx::forms;
using parcels::frmControl;

namespace {

const QStringList kPartes{"txtCircunscripcion", "2", "txtSeccion", "a", "txtChacraN", "0", "txtChacraL", "0",
                          "txtQuintaN", "0", "txtQuintaL", "0", "txtFraccionN", "0", "txtFraccionL", "0",
                          "txtManzanaN", "7", "txtManzanaL", "b", "txtParcelaN", "12", "txtParcelaL", "a"};

class Control : public Entorno {
 protected:
  frmControl& Abrir() {
    parcels::MostrarControl();
    frmControl& v = Instancia<frmControl>();
    Activar(v);
    return v;
  }
  static QWidget* Boton(frmControl& v, int i) { return v.Buscar(NombreElemento("cmdMant", i)); }
  static ComboBox* Combo(frmControl& v, const char* n) { return v.Ctl<ComboBox>(n); }
  static TelvarBox* Caja(frmControl& v, const char* n) { return v.Ctl<TelvarBox>(n); }
  // The nomenclature of kPartes, subparcel 3, that state and no notes typed,
  // and Acep pressed with one box answered.
  void Aceptar(frmControl& v, const char* estado) {
    Completar(v, kPartes);
    Escribir(v.Buscar("txtSub"), "3");
    ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), QString::fromUtf8(estado)));
    ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
    guion_->Responder(vbOK);
    Pulsar(Boton(v, 4));
  }
  QVariant Campo(long ordinal, const QString& campo) {
    return Valor("Select " + campo + " From TramitesDetalle Where Id_Tramite=? And Id_Ordinal=?",
                 {qlonglong(vgl_IdTramite), qlonglong(ordinal)});
  }
};

// Class 7, type 702: the parcel completed, the construction-state refusal,
// key filters, and Siguiente making the forms once however often it is pressed.
TEST_F(Control, ClaseSieteCompletaYCreaFormulariosUnaVez) {
  Tramite(1, 7, 702);
  Parcela(1, 1, 1, 1);
  frmControl& v = Abrir();
  EXPECT_EQ(v.Caption(), "Identificación del Inmueble - Clase 7");
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 1);
  EXPECT_FALSE(Boton(v, 0)->isVisible());  // no parcel is added in type 702
  Pulsar(Boton(v, 1));
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_EQ(Caja(v, "txtPartido")->Text(), "45");
  EXPECT_FALSE(Caja(v, "txtPartido")->isEnabled());

  // What each box keeps of what is typed.
  struct Tecla {
    const char* caja;
    const char* tipeado;
    const char* queda;
  };
  for (const Tecla& t : {Tecla{"txtCircunscripcion", "5x", "5"}, Tecla{"txtSeccion", "ñ-é", "ñ"},
                         Tecla{"txtSeccion", "b ", "b"}, Tecla{"txtParcelaL", "5c", "c"}, Tecla{"txtChacraN", "1a", "1"},
                         Tecla{"txtManzanaL", "Z9", "Z9"}, Tecla{"txtSub", "1'-", "1'-"},
                         Tecla{"txtChacraL", "0", "0"}, Tecla{"txtQuintaL", "0'", "0"}, Tecla{"txtFraccionL", "0", "0"}}) {
    Escribir(v.Buscar(t.caja), QString::fromUtf8(t.tipeado));
    EXPECT_EQ(Caja(v, t.caja)->Text(), QString::fromUtf8(t.queda)) << t.caja;
  }
  Aceptar(v, "En construcción");
  EXPECT_EQ(Cuadros(), QStringList{"Para el Trámite Ampliación el Estado de Construcción No puede ser Otro que Construído."});
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_TRUE(Campo(1, "det_Nomen").isNull());

  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Construida"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_EQ(Campo(1, "det_Nomen").toString(), "045-02-0A-0000-000-0000-000-0000-000-0007-00B-0012-00A-000003");
  EXPECT_EQ(Campo(1, "det_MzaL").toString(), "b");
  EXPECT_EQ(Campo(1, "det_ParN").toLongLong(), 12);
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 1);
  EXPECT_EQ(Campo(1, "det_Pda").toLongLong(), 1234);
  EXPECT_EQ(v.Ctl<GrillaDatos>("dbgParti")->Texto(0, 2), "045-02-0A-0000-000-0000-000-0000-000-0007-00B-0012-00A-000003");

  // Without the navigator the step ends after the forms and says so.
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  ASSERT_EQ(Cuadros().size(), 1u);
  // 903, 912, 915, 916: 911 only under the law or in class 21
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=1 And Id_Ordinal=1"), 4);
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=1 And frm_Formu='911'"), 0);
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=1 And frm_Formu='912 '"), 1);  // the catalog's code, blank included
  EXPECT_TRUE(vgb_Plano == false);

  int mostrado = 0;
  parcels::Enlaces().mostrarLista = [&] { ++mostrado; };
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(mostrado, 1);
  EXPECT_FALSE(v.isVisible());
  parcels::MostrarControl();  // the navigator's Anterior
  Activar(v);
  EXPECT_TRUE(v.isVisible());
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(mostrado, 2);
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=1"), 4);
}


// A parcel the procedure added by itself (no partida typed) that lacks its
// nomenclature: the refusal names that parcel, which the user never typed.
TEST_F(Control, LaNomenclaturaQueFaltaNombraSuParcela) {
  Tramite(1, 8, 804);
  Parcela(1, 1, 1, 1,
          Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"})
              << "det_Nomen" << "045-02-0A-0001-00A-0001-00A-0001-00A-0007-00B-0012-00A-000001");
  Parcela(2, 2, 1, 1);
  frmControl& v = Abrir();
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe Cargar Obligatoriamente la Nomenclatura Catastral\rLa Parcela "
                                                     "45-0 no la Tiene: selecciónela en la lista de parcelas y cargue su "
                                                     "nomenclatura")});
}

// A save the engine refuses (a trigger stands in for a full disk or a locked
// file): one box with the engine's text, nothing stored, no transaction left
// open, and the window still editing what was typed.
TEST_F(Control, GuardadoRechazadoPorElMotorNoDejaNadaYSigueEditando) {
  Tramite(1, 7, 702);
  Parcela(1, 1, 1, 1);
  ASSERT_EQ(sqlite3_exec(vgo_Base->Handle(),
                         "CREATE TRIGGER lleno BEFORE UPDATE ON TramitesDetalle BEGIN SELECT RAISE(ABORT, 'Disco lleno.'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  frmControl& v = Abrir();
  Pulsar(Boton(v, 1));
  Aceptar(v, "Construida");
  EXPECT_EQ(Cuadros(), QStringList{"Los valores de una regla de validación impiden la operación: Disco lleno."});
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_EQ(Caja(v, "txtManzanaN")->Text(), "7");
  EXPECT_TRUE(Campo(1, "det_Nomen").isNull());
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 1);
}

// Class 3, type 2: the subparcel refusals of the accept button, the duplicate
// nomenclature (an apostrophe in the subparcel compares as a plain value), and
// the closing step with its unit kind, sheet renumbering and forms of type 2.
TEST_F(Control, ClaseTresTipoDosConSubparcelaYDuplicado) {
  Tramite(2, 3, 302);
  Parcela(1, 1, 1, 0,
          Nomenclatura({"2", "A", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1'a"}) << "det_Nomen" << "x");
  Parcela(2, 1, 1, 0);
  Ejecutar("Insert Into PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_NroUF, pla_Poligono) Values (?, 2, 1, '5', '1')",
           {kCuit});
  frmControl& v = Abrir();
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 2);
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 1);
  EXPECT_EQ(vgl_OrdParcela, 2);
  Pulsar(Boton(v, 1));
  EXPECT_FALSE(v.Buscar("cmbEstado")->isVisible());
  EXPECT_FALSE(v.Buscar("chkRatifica")->isVisible());
  EXPECT_TRUE(v.Buscar("chkAmpliacion")->isVisible());
  EXPECT_TRUE(v.Buscar("txtSub")->isVisible());
  Completar(v, {"txtCircunscripcion", "2", "txtSeccion", "A", "txtChacraN", "1", "txtChacraL", "a", "txtQuintaN", "1",
                "txtQuintaL", "a", "txtFraccionN", "1", "txtFraccionL", "a", "txtManzanaN", "7", "txtManzanaL", "B",
                "txtParcelaN", "12", "txtParcelaL", "A"});
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  Pulsar(v.Buscar("chkUCReunida"));
  struct Intento {
    const char* sub;
    const char* mensaje;
  };
  for (const Intento& i : {Intento{"12", "La Subparcela debe contener alguna letra por ser UC reunida"},
                           Intento{"AB", "La Subparcela debe contener algún número por ser UC reunida"},
                           Intento{"1'A", "Nomenclatura Ya Cargada"}}) {
    Escribir(v.Buscar("txtSub"), i.sub);
    guion_->Responder(vbOK);
    Pulsar(Boton(v, 4));
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8(i.mensaje)}) << i.sub;
    EXPECT_EQ(v.vml_Modo, Modificacion);
  }
  EXPECT_TRUE(Campo(2, "det_Nomen").isNull());
  Escribir(v.Buscar("txtSub"), "2'A");
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(2, "det_Nomen").toString(), "045-02-0A-0001-00A-0001-00A-0001-00A-0007-00B-0012-00A-0002'A");
  EXPECT_EQ(Campo(2, "det_SubP").toString(), "2'A");
  EXPECT_EQ(Campo(2, "Id_EstadoC").toLongLong(), 0);
  EXPECT_TRUE(Campo(2, "det_UCReunida").toBool());
  EXPECT_TRUE(vgb_UCReunida);

  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros().size(), 1u);
  EXPECT_EQ(vgs_SubparcNum, "2");
  EXPECT_EQ(vgv_SubparcLetra.toString(), "A");
  EXPECT_EQ(Valor("Select pla_NroUF From PlanillaUF Where Id_Tramite=2").toString(), "2");
  // Type 2 receives neither 912 nor 916; the rows are the shown parcel's.
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=2 And Id_Ordinal=2"), 2);
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=2 And Id_Ordinal<>2"), 0);
}

// Siguiente of a class-3 type-2 procedure renumbers the unit sheets and
// creates the forms: a form row refused (a trigger standing for a full disk)
// leaves the sheets as they were and no form, with the refusal in one box and
// the window where it was; once the table takes rows the step stores both.
TEST_F(Control, SiguienteGuardaTodoONada) {
  Tramite(2, 3, 302);
  Parcela(1, 1, 1, 0,
          Nomenclatura({"2", "A", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "2A"}) << "det_Nomen" << "x"
                                                                                           << "det_UCReunida" << true);
  Ejecutar("Insert Into PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_NroUF, pla_Poligono) Values (?, 2, 1, '5', '1')",
           {kCuit});
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON Formularios BEGIN SELECT RAISE(ABORT, 'Disco lleno.'); END");
  frmControl& v = Abrir();
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 1);
  ASSERT_EQ(Caja(v, "txtSub")->Text(), "2A");
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Los valores de una regla de validación impiden la operación: Disco lleno."});
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
  EXPECT_EQ(Valor("Select pla_NroUF From PlanillaUF Where Id_Tramite=2").toString(), "5");
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=2"), 0);

  Nativo("DROP TRIGGER falla");
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros().size(), 1u);  // the navigator is not part of this test
  EXPECT_EQ(Valor("Select pla_NroUF From PlanillaUF Where Id_Tramite=2").toString(), "2");
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=2 And Id_Ordinal=1"), 2);
}

// The save of a parcel whose nomenclature came from the CAD exchange clears
// the exchange row's mark in the same transaction: the mark's write failing
// (the dBase file full) keeps the parcel as it was and the mark set, and the
// window stays in its edit mode; the next accept stores both.
TEST_F(Control, NomenclaturaDelCadYSuMarcaJuntas) {
  Tramite(3, 7, 701);
  Parcela(1, 1, 1, 1, Nomenclatura({"9", "Z", "9", "z", "9", "z", "9", "z", "9", "z", "9", "z", "1"}));
  vgl_Partido = 45;
  vgl_Partida = 1234;
  //            Pdo   Pda     Ord  Circ Secc ChaN ChaL QtaN QtaL FraN FraL MzaN MzaL ParcN ParcL Capturar
  Nomencla({{"45", "1234", "1", "3", "b", "3", "c", "4", "d", "5", "e", "6", "f", "10", "h", "T"}});
  const QString antes = Campo(1, "det_Nomen").toString();
  frmControl& v = Abrir();
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 1));
  ASSERT_EQ(Cuadros().size(), 1u);  // the nomenclature taken from the CAD program
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  db::FallarEscrituraDbfTras(0);
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 4));
  db::FallarEscrituraDbfTras(-1);
  EXPECT_EQ(Cuadros().size(), 1u);
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_EQ(Campo(1, "det_Nomen").toString(), antes);
  EXPECT_FALSE(Campo(1, "det_ImpCad").toBool());
  EXPECT_EQ(Valor("Select count(*) From Nomencla Where Capturar=True").toLongLong(), 1);

  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(1, "det_Nomen").toString(), "045-03-0B-0003-00C-0004-00D-0005-00E-0006-00F-0010-00H-000001");
  EXPECT_EQ(Valor("Select count(*) From Nomencla Where Capturar=True").toLongLong(), 0);
}

// The derived parcel shown last (provisional letter "B", no circunscripción)
// at Siguiente, in every class whose parcels of origin step writes one: the
// step names the parcel of origin to show, and the declaration forms go to
// it, a parcel the navigator lists (class 3 lists only the parcels of origin).
// With a partido that needs no circunscripción the class-3 derived row is
// refused for the forms themselves.
TEST_F(Control, LosFormulariosVanAUnaParcelaQueListaElNavegador) {
  struct Caso {
    long clase, tipo;
    long partido;
    bool sinPedirCircunscripcion;  // a partido above 300: the forms' own refusal
  };
  const QString circunscripcion = QString::fromUtf8(
      "Debe Cargar Obligatoriamente la Circunscripción\rLa Parcela Mostrada, B, no la Tiene: Lleva Letra Provisoria; "
      "Muestre la Parcela ORIGEN y Pulse Siguiente");
  const QString noDeclarada = QString::fromUtf8(
      "La Parcela Mostrada, B, no se Declara en este Trámite, y los Formularios de la Declaración van a la Parcela "
      "Mostrada\rMuestre la Parcela ORIGEN y Pulse Siguiente");
  const Caso casos[] = {{1, 102, 45, false}, {1, 115, 45, false}, {2, 201, 45, false}, {3, 304, 45, false},
                        {3, 309, 45, false}, {8, 804, 45, false},  {3, 304, 301, true}};
  long id = 30;
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1 partido %2").arg(c.tipo).arg(c.partido).toStdString());
    Tramite(++id, c.clase, c.tipo);
    if (Contar("FormulariosRel", "Id_Tipo=?", {qlonglong(c.clase)}) == 0)
      Ejecutar("Insert Into FormulariosRel Values (?, '903')", {qlonglong(c.clase)});
    Parcela(1, 1, 1, 1,
            Nomenclatura({"2", "A", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "ORIGEN"
                                                                                            << "det_Ratifica" << true);
    Parcela(2, 3, 2, 1, {"det_Nomen", "B", "det_LetraPr", "B"});
    Ejecutar("Update TramitesDetalle Set det_Pdo=? Where Id_Tramite=?", {qlonglong(c.partido), qlonglong(id)});
    frmControl& v = Abrir();
    auto* g = v.Ctl<GrillaDatos>("dbgParti");
    ASSERT_EQ(v.dtaDatos()->RecordCount(), 2);
    ClicFila(g, 1);
    ASSERT_EQ(vgl_OrdParcela, 2);
    guion_->Responder(vbOK);
    Pulsar(v.Buscar("cmdSiguiente"));
    EXPECT_EQ(Cuadros(), QStringList{c.sinPedirCircunscripcion ? noDeclarada : circunscripcion});
    EXPECT_EQ(Contar("Formularios", "Id_Tramite=?", {qlonglong(id)}), 0);
    // The parcel named shown, Siguiente passes and the forms are its own.
    ClicFila(g, 0);
    guion_->Responder(vbOK);
    Pulsar(v.Buscar("cmdSiguiente"));
    EXPECT_EQ(Cuadros().size(), 1u);  // no navigator in this build: the step says so
    EXPECT_GT(Contar("Formularios", "Id_Tramite=? And Id_Ordinal=1", {qlonglong(id)}), 0);
    EXPECT_EQ(Contar("Formularios", "Id_Tramite=? And Id_Ordinal=2", {qlonglong(id)}), 0);
    DescargarVentanas();
  }
}

// A nomenclature waiting in the CAD exchange table is copied into the parcel
// being modified; its save marks the parcel and sets Capturar back to false.
TEST_F(Control, NomenclaturaTomadaDeLaTablaCad) {
  Tramite(3, 7, 701);
  Parcela(1, 1, 1, 1, Nomenclatura({"9", "Z", "9", "z", "9", "z", "9", "z", "9", "z", "9", "z", "1"}));
  vgl_Partido = 45;
  vgl_Partida = 1234;
  //            Pdo   Pda     Ord  Circ Secc ChaN ChaL QtaN QtaL FraN FraL MzaN MzaL ParcN ParcL Capturar
  Nomencla({{"45", "1234", "1", "", "b", "3", "c", "4", "d", "5", "e", "6", "f", "20", "g", "T"},
            {"45", "1234", "1", "", "b", "3", "c", "4", "d", "5", "e", "6", "f", "10", "h", "T"},
            {"45", "1234", "2", "7", "x", "1", "x", "1", "x", "1", "x", "1", "x", "1", "x", "T"}});
  frmControl& v = Abrir();
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 1));
  EXPECT_EQ(Cuadros(), QStringList{"Se Actualizaron los Datos de la Nomenclatura a Partir de la Aplicación CAD.\r"
                                   "Debe Guardar los Datos para Completar la Actualización."});
  EXPECT_FALSE(v.Buscar("fraNomenclatura")->isEnabled());
  EXPECT_EQ(Caja(v, "txtCircunscripcion")->Text(), "0");  // a Null circunscripción
  EXPECT_EQ(Caja(v, "txtParcelaN")->Text(), "10");         // the lowest ParcN of the rows waiting
  EXPECT_EQ(Caja(v, "txtParcelaL")->Text(), "h");
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(1, "det_Nomen").toString(), "045-00-0B-0003-00C-0004-00D-0005-00E-0006-00F-0010-00H-000001");
  EXPECT_TRUE(Campo(1, "det_ImpCad").toBool());
  EXPECT_EQ(Valor("Select count(*) From Nomencla Where Ordinal=1 And Capturar=True").toLongLong(), 0);
  EXPECT_EQ(Valor("Select count(*) From Nomencla Where Ordinal=2 And Capturar=True").toLongLong(), 1);

  // The next modification finds nothing waiting and keeps the frame closed
  // for a parcel that came from the CAD program.
  Pulsar(Boton(v, 1));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_FALSE(v.Buscar("fraNomenclatura")->isEnabled());
  Pulsar(Boton(v, 5));

  // A change waiting for an imported parcel stops the closing step.
  Ejecutar("Update Nomencla Set Capturar=True Where Ordinal=1 And ParcN=20");
  Ejecutar("Update TramitesDetalle Set det_Circ=3 Where Id_Tramite=3");
  v.Hide();
  parcels::MostrarControl();  // shown again, as the navigator's Anterior does
  Activar(v);
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Existe una Modificación en la Nomenclatura Informada por la Interfaz con la "
                                   "Aplicación CAD"});
}

// A CAD row without letters locks boxes the user cannot type in: the
// nomenclature is accepted as taken in, never asked of the user ("Debe
// completar el dato" for a locked box), on the take-in and on the next
// modification of the imported parcel alike.
TEST_F(Control, NomenclaturaDelCadSinLetrasSeAceptaComoVino) {
  Tramite(3, 7, 701);
  Parcela(1, 1, 1, 1, Nomenclatura({"9", "Z", "9", "z", "9", "z", "9", "z", "9", "z", "9", "z", "1"}));
  vgl_Partido = 45;
  vgl_Partida = 1234;
  //            Pdo   Pda     Ord  Circ Secc ChaN ChaL QtaN QtaL FraN FraL MzaN MzaL ParcN ParcL Capturar
  Nomencla({{"45", "1234", "1", "2", "b", "", "", "", "", "", "", "6", "", "20", "", "T"}});
  frmControl& v = Abrir();
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 1));
  ASSERT_FALSE(v.Buscar("fraNomenclatura")->isEnabled());
  EXPECT_EQ(Caja(v, "txtChacraL")->Text(), "");
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros().size(), 1u);  // the take-in's notice, and nothing asked
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_TRUE(Campo(1, "det_ImpCad").toBool());
  EXPECT_EQ(Campo(1, "det_mzan").toLongLong(), 6);
  EXPECT_EQ(Campo(1, "det_chal").toString(), "");
  // Modified again, the imported parcel keeps its frame closed and accepts.
  Pulsar(Boton(v, 1));
  EXPECT_FALSE(v.Buscar("fraNomenclatura")->isEnabled());
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(v.vml_Modo, Consulta);
}

// A change to construction state 3 when the procedure has accessions: No
// keeps everything; Yes followed by No to the notes question undoes the
// cascade too; Yes and Yes delete and save.
TEST_F(Control, CambioDeEstadoConCascadas) {
  Tramite(4, 7, 701);
  Parcela(1, 1, 1, 1,
          Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"}) << "det_Notas" << true);
  Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) "
           "Values (?, 4, 1, '903', 1, 'N')", {kCuit});
  Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Tipo, det_Ordinal) Values (?, 4, 'Croquis', 1)",
           {kCuit});
  Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu, frm_Estado) Values (?, 4, 1, '903', "
           "'Cargada')", {kCuit});
  Ejecutar("Insert Into Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, res_EsNota, res_Parcelas) "
           "Values (?, 4, 1, 1, True, 0)", {kCuit});
  Ejecutar("Insert Into Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, res_EsNota, res_Parcelas) "
           "Values (?, 4, 1, 2, False, 0)", {kCuit});
  const QString m2 = "Existen Accesiones relacionadas al anterior Estado de Construcción.\rSi confirma el cambio se "
                     "eliminarán dichos datos.\r\rConfirma el Cambio de Estado de Construcción ?";
  const QString m5 = "Existe al menos una Nota Cargada para este Trámite.\rSi confirma el cambio se eliminará dicho "
                     "dato.\r\rConfirma el Cambio de Carga de Notas ?";
  frmControl& v = Abrir();
  Pulsar(Boton(v, 1));
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Sin construir"));
  guion_->Responder(vbNo);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{m2});
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_EQ(Contar("FormuDatas", "Id_Tramite=4"), 1);
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 1);

  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbYes).Responder(vbNo);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), (QStringList{m2, m5}));
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_EQ(Contar("FormuDatas", "Id_Tramite=4"), 1);             // the confirmed cascade was undone
  EXPECT_EQ(Contar("TramitesDocumentacion", "Id_Tramite=4"), 1);
  EXPECT_EQ(Contar("Formularios", "frm_Estado='Cargada'"), 1);
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 1);

  guion_->Responder(vbYes).Responder(vbYes);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), (QStringList{m2, m5}));
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_EQ(Contar("FormuDatas", "Id_Tramite=4"), 0);
  EXPECT_EQ(Contar("TramitesDocumentacion", "Id_Tramite=4"), 0);
  EXPECT_EQ(Contar("Formularios", "frm_Estado='No_Cargada'"), 1);
  EXPECT_EQ(Contar("Restricciones", "Id_Tramite=4"), 1);  // the restriction stays, the note is gone
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 3);
  EXPECT_FALSE(Campo(1, "det_Notas").toBool());

  // Back from state 3 with no scheme asks nothing.
  Pulsar(Boton(v, 1));
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Construida"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 1);
}

// Adding a parcel with "Notas" No while a parcel with notes is shown asks
// the notes question; Yes deletes every note of the procedure, and then no
// parcel says it carries notes: the one shown and the others set back to No.
TEST_F(Control, SinNotasNingunaParcelaQuedaMarcadaConNotas) {
  for (CBaseDatos* b : {vgo_Base.get(), vgo_BaseSistema.get()})
    b->Ejecutar("INSERT INTO TipoParcela VALUES (7, 'Provisoria', False, False)");
  Tramite(9, 1, 115);
  vgl_Partido = 45;
  Parcela(1, 1, 1, 1,
          Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x"
                                                                                          << "det_Notas" << true);
  Parcela(2, 2, 2, 1, {"det_LetraPr", "A", "det_Nomen", "A", "det_Notas", true});
  Ejecutar("Insert Into Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, res_EsNota, res_Parcelas) "
           "Values (?, 9, 2, 1, True, 0)", {kCuit});
  Ejecutar("Insert Into Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, res_EsNota, res_Parcelas) "
           "Values (?, 9, 1, 2, False, 0)", {kCuit});
  const QString m5 = "Existe al menos una Nota Cargada para este Trámite.\rSi confirma el cambio se eliminará dicho "
                     "dato.\r\rConfirma el Cambio de Carga de Notas ?";
  frmControl& v = Abrir();
  ASSERT_EQ(vgl_OrdParcela, 1);
  ASSERT_EQ(Combo(v, "cboNotas")->Text(), "Si");
  Pulsar(Boton(v, 0));
  Escribir(v.Buscar("txtProvisoria"), "B");
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Construida"));
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbYes);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{m5});
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_EQ(Contar("Restricciones", "Id_Tramite=9 And res_EsNota=True"), 0);
  EXPECT_EQ(Contar("Restricciones", "Id_Tramite=9 And res_EsNota=False"), 1);  // the restriction stays
  for (long o : {1, 2, 3}) EXPECT_FALSE(Campo(o, "det_Notas").toBool()) << o;
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 0);
  EXPECT_EQ(Combo(v, "cboNotas")->Text(), "No");
}

// An inspection of type 2005 in construction state 3: showing the parcel
// keeps the form-918 rows, saving it removes them.
TEST_F(Control, Formulario918SeBorraAlGuardarNoAlMostrar) {
  Tramite(5, 20, 2005);
  Parcela(1, 1, 1, 3, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"}));
  Ejecutar("Insert Into Formulario918 (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal, for_Formu) Values (?, 5, 1, 1, '918')",
           {kCuit});
  frmControl& v = Abrir();
  EXPECT_TRUE(v.Buscar("cmbEstado")->isVisible());
  Pulsar(Boton(v, 1));
  EXPECT_FALSE(v.Buscar("cmbEstado")->isEnabled());
  Pulsar(Boton(v, 5));
  EXPECT_EQ(Contar("Formulario918", "Id_Tramite=5"), 1);
  Pulsar(Boton(v, 1));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Contar("Formulario918", "Id_Tramite=5"), 0);
}


// Class 1, type 115: adding parcels. A provisional parcel (the catalog's
// "Provisoria" type) is refused when its letter, apostrophe included, is
// already used; a parcel with nomenclature is refused as a duplicate of
// another parcel's, whatever its partida.
TEST_F(Control, AltaProvisoriaYDuplicadoDePartido) {
  for (CBaseDatos* b : {vgo_Base.get(), vgo_BaseSistema.get()})
    b->Ejecutar("INSERT INTO TipoParcela VALUES (7, 'Provisoria', False, False)");
  Tramite(8, 1, 115);
  vgl_Partido = 45;
  vgs_Interesado = "PEREZ";
  Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x");
  Parcela(2, 2, 2, 1, {"det_LetraPr", "A'", "det_Nomen", "A'"});
  frmControl& v = Abrir();
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 2);
  EXPECT_TRUE(v.Buscar("chkPlano")->isVisible());
  auto* g = v.Ctl<GrillaDatos>("dbgParti");
  EXPECT_TRUE(g->Columns(3).Visible);  // "Tipo Parcela" and "Estado Parcela" for class 1
  EXPECT_TRUE(g->Columns(4).Visible);
  EXPECT_FALSE(g->Columns(6).Visible);
  EXPECT_EQ(g->Texto(0, 3), "Parcela de origen");
  EXPECT_EQ(g->Texto(0, 4), "Estado parcelario 1");  // the parcel state and the construction state apart
  EXPECT_EQ(g->Texto(0, 5), "Construida");

  Pulsar(Boton(v, 0));
  EXPECT_EQ(v.vml_Modo, Alta);
  EXPECT_EQ(Combo(v, "cmbTipo")->Text(), "Provisoria");
  EXPECT_FALSE(v.Buscar("fraNomenclatura")->isVisible());
  ASSERT_TRUE(v.Buscar("txtProvisoria")->isVisible());
  Escribir(v.Buscar("txtProvisoria"), "5A'");
  EXPECT_EQ(v.Ctl<QLineEdit>("txtProvisoria")->text(), "A'");
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Construida"));
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{"Letra Provisoria/Reservada Duplicada"});
  EXPECT_EQ(Contar("TramitesDetalle", "Id_Tramite=8"), 2);
  Escribir(v.Buscar("txtProvisoria"), "B");
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_EQ(Campo(3, "det_Nomen").toString(), "B");
  EXPECT_EQ(Campo(3, "det_LetraPr").toString(), "B");
  // Stored as a parcel the procedure creates, a kind the package carries,
  // not with the catalog's own code of "Provisoria".
  EXPECT_EQ(Campo(3, "Id_TipoParc").toLongLong(), 3);
  EXPECT_EQ(Campo(3, "Id_EstadoP").toLongLong(), 2);
  EXPECT_EQ(Campo(3, "det_Pdo").toLongLong(), 45);
  EXPECT_EQ(Campo(3, "det_Intere").toString(), "PEREZ");
  EXPECT_EQ(vgl_OrdParcela, 3);  // the saved parcel is the one shown

  // The closing step walks the three parcels (one of origin in state 1
  // first); the provisional parcel shown has no circunscripción, the parcel
  // of origin is named instead.
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe Cargar Obligatoriamente la Circunscripción\rLa Parcela "
                                                     "Mostrada, B, no la Tiene: Lleva Letra Provisoria; Muestre la "
                                                     "Parcela x y Pulse Siguiente")});
  ClicFila(g, 0);
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Se crearon los formularios de la declaración del trámite. El navegador de la "
                                   "declaración no está disponible en esta versión."});

  // Deleting: a parcel of origin is never deleted here; the added one goes
  // with its owners after the question.
  Ejecutar("Insert Into Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal) Values (?, 8, 3, 1)", {kCuit});
  ClicFila(g, 0);
  Pulsar(Boton(v, 2));
  EXPECT_EQ(Cuadros(), QStringList{});
  ClicFila(g, 2);
  ASSERT_EQ(vgl_OrdParcela, 3);
  guion_->Responder(vbNo);
  Pulsar(Boton(v, 2));
  EXPECT_EQ(Contar("TramitesDetalle", "Id_Tramite=8"), 3);
  guion_->Responder(vbYes);
  Pulsar(Boton(v, 2));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar la Parcela Seleccionada ?", "Confirma Eliminar la Parcela Seleccionada ?"}));
  EXPECT_EQ(Contar("TramitesDetalle", "Id_Tramite=8"), 2);
  EXPECT_EQ(Contar("Titulares", "Id_Tramite=8"), 0);
  EXPECT_EQ(v.dtaDatos()->RecordCount(), 2);
}

// A parcel an earlier version stored with the catalog's own code of
// "Provisoria" (which the package refuses, naming this window) takes the kind
// of the parcels the procedure creates at Mod and Acep, its letter kept; a
// possession parcel keeps its kind.
TEST_F(Control, UnaParcelaProvisoriaDeAntesTomaAlGuardarseElTipoDeLasCreadas) {
  for (CBaseDatos* b : {vgo_Base.get(), vgo_BaseSistema.get()})
    b->Ejecutar("INSERT INTO TipoParcela VALUES (7, 'Provisoria', False, False)");
  Tramite(8, 1, 115);
  vgl_Partido = 45;
  Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x");
  Parcela(2, 7, 2, 1, {"det_LetraPr", "B", "det_Nomen", "B"});
  frmControl& v = Abrir();
  auto* g = v.Ctl<GrillaDatos>("dbgParti");
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 2);
  ClicFila(g, 1);
  ASSERT_EQ(vgl_OrdParcela, 2);
  EXPECT_EQ(g->Texto(1, 3), "Provisoria");
  Pulsar(Boton(v, 1));
  ASSERT_EQ(v.vml_Modo, Modificacion);
  if (Combo(v, "cboNotas")->currentIndex() < 0) {
    ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  }
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_EQ(Campo(2, "Id_TipoParc").toLongLong(), 3);
  EXPECT_EQ(Campo(2, "det_LetraPr").toString(), "B");
  EXPECT_EQ(Campo(2, "Id_EstadoP").toLongLong(), 2);
}

// Every entry of the window is named for a screen reader, and Tab walks the
// data frame in the order of the form.
TEST_F(Control, NombresAccesiblesYOrdenDeTabulacion) {
  Tramite(10, 9, 902);
  Parcela(1, 1, 1, 1);
  frmControl& v = Abrir();
  for (QWidget* w : v.Controles()) {
    const bool entrada = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
    if (entrada) { EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString(); }
  }
  EXPECT_EQ(v.Buscar("txtChacraL")->accessibleName(), "Letras de Chacra");
  EXPECT_EQ(v.Ctl<QLabel>("lblManzana")->buddy(), v.Buscar("txtManzanaN"));
  Pulsar(Boton(v, 1));
  QWidget* w = v.Buscar("txtCircunscripcion");
  w->setFocus(Qt::TabFocusReason);
  QStringList orden;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    orden << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(orden, (QStringList{"txtSeccion", "txtChacraN", "txtChacraL", "txtQuintaN"}));
}

TEST_F(Control, AltaConNomenclaturaDuplicada) {
  Tramite(9, 1, 115);
  vgl_Partido = 45;
  Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x");
  frmControl& v = Abrir();
  Pulsar(Boton(v, 0));
  ASSERT_TRUE(v.Buscar("fraNomenclatura")->isVisible());
  EXPECT_EQ(Caja(v, "txtPartido")->Text(), "45");  // the partido the new parcel is stored with
  Completar(v, {"txtCircunscripcion", "2", "txtSeccion", "A", "txtChacraN", "1", "txtChacraL", "A", "txtQuintaN", "1",
                "txtQuintaL", "a", "txtFraccionN", "1", "txtFraccionL", "a", "txtManzanaN", "7", "txtManzanaL", "b",
                "txtParcelaN", "12", "txtParcelaL", "a"});
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Construida"));
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{"Partido-Partida Duplicado"});
  Escribir(v.Buscar("txtParcelaN"), "13");
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(2, "det_Nomen").toString(), "045-02-0A-0001-00A-0001-00A-0001-00A-0007-00B-0013-00A-000000");
  EXPECT_EQ(Campo(2, "det_Intere").toString(), " ");  // no interested party handed over
}


// The chain: the parcels of origin hand over through the registered hook;
// Anterior goes back to them, Cancelar to the procedure list.
TEST_F(Control, CadenaDePasos) {
  for (CBaseDatos* b : {vgo_Base.get(), vgo_BaseSistema.get()}) {
    b->Ejecutar("CREATE TABLE TipoTramite (Id_Tipo Long, tra_Descr text(80), tra_Habilitado bit)");
    b->Ejecutar("CREATE TABLE TramitesSub (Id_SubTra Long, str_Descr text(80), str_Habilitado bit)");
    b->Ejecutar("INSERT INTO TipoTramite VALUES (7, 'Clase 7', True)");
    b->Ejecutar("INSERT INTO TramitesSub VALUES (701, 'Tipo 701', True)");
  }
  for (const char* t : {"CREATE TABLE TipoOrigen (Id_Origen Long, ori_Descr text(10))",
                        "CREATE TABLE OpDestinos (des_Codigo Long, des_Descr text(50))",
                        "CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, des_Descr text(50), Id_Destino Long)",
                        "CREATE TABLE MotivosTramite (Id_Motivo Long, Motivo text(50))",
                        "CREATE TABLE MotivosProf_Rel (Id_Profe Long, Id_Motivo Long)",
                        "CREATE TABLE Profesionales (Id_Profe Long, Profesional text(50))",
                        "CREATE TABLE partidos (codPartido Long, Partido text(50))", "INSERT INTO partidos VALUES (45, 'P45')"})
    vgo_BaseSistema->Ejecutar(t);
  Tramite(11, 7, 701);
  Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"}));
  auto& vil = Instancia<procedure::frmVIL>();
  vil.Show(vbModeless);
  Activar(vil);
  vil.cmdSiguiente_Click();
  EXPECT_EQ(Cuadros(), QStringList{});
  frmControl* v = InstanciaSiCargada<frmControl>();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_FALSE(vil.isVisible());
  Activar(*v);
  Pulsar(v->Buscar("cmdAnterior"));
  EXPECT_FALSE(v->isVisible());
  EXPECT_TRUE(vil.isVisible());
  EXPECT_NE(InstanciaSiCargada<frmControl>(), nullptr);  // hidden, still loaded
  vil.cmdSiguiente_Click();
  EXPECT_EQ(Cuadros(), QStringList{});
  Activar(*v);
  Pulsar(v->Buscar("cmdCancelar"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InstanciaSiCargada<frmControl>(), nullptr);
  EXPECT_EQ(InstanciaSiCargada<procedure::frmVIL>(), nullptr);
  auto* lista = InstanciaSiCargada<procedure::frmPpal>();
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisible());
}


// The declaration boxes of class 8 follow the ratification answer; the
// closing step asks for a reason, and class 9 for the certification.
TEST_F(Control, TildesDeRatificacionClaseOchoYNueve) {
  Tramite(12, 8, 801);
  Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"}) << "det_Nomen" << "x");
  frmControl& v = Abrir();
  auto visto = [&v](const char* n) { return v.Buscar(n)->isVisible(); };
  auto tildado = [&v](const char* n) { return v.Ctl<QCheckBox>(n)->isChecked(); };
  EXPECT_TRUE(visto("chkRatifica"));
  EXPECT_TRUE(visto("chkNoRatifica"));
  EXPECT_FALSE(visto("chkAmpliacion"));
  EXPECT_FALSE(visto("chkDemolicion"));
  Pulsar(Boton(v, 1));
  Pulsar(v.Buscar("chkNoRatifica"));
  EXPECT_FALSE(tildado("chkRatifica"));
  EXPECT_TRUE(visto("chkAmpliacion"));
  EXPECT_EQ(Caption(v.Buscar("chkDemolicion")), "Existe Demolición.");
  Pulsar(v.Buscar("chkRatifica"));  // the two boxes never stay both ticked
  EXPECT_FALSE(tildado("chkNoRatifica"));
  EXPECT_FALSE(visto("chkAmpliacion"));
  Pulsar(v.Buscar("chkRatifica"));  // nor both unticked
  EXPECT_TRUE(tildado("chkNoRatifica"));
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});  // classes 8 and 9 need no reason to save
  EXPECT_TRUE(Campo(1, "det_NoRatifica").toBool());
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Debe Seleccionar una Opción."});
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=12"), 0);
  EXPECT_TRUE(vgb_Plano);

  Ejecutar("Update TramitesDetalle Set det_NoRatifica=False Where Id_Tramite=12");
  v.Hide();
  Descargar<frmControl>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Ejecutar("Update Tramites Set Id_Tipo=9, Id_Subtra=901 Where Id_Tramite=12");
  vgl_IdTipo = 9;
  vgl_IdSubtra = 1;
  frmControl& w = Abrir();
  EXPECT_EQ(Caption(w.Buscar("chkRatifica")), "Se Certifica la Subsistencia del Estado Parcelario.");
  guion_->Responder(vbOK);
  Pulsar(w.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Debe Certificar o No la Subsistencia"});
}


// Law 10.472: the marks of the integrated parcels must agree before the forms
// are made, and only the marked integrated parcels receive them (911 included).
TEST_F(Control, Ley10472MarcasYFormularios) {
  Tramite(13, 3, 301);
  vgb_Ley10472 = true;
  const QVariantList nom = Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x";
  Parcela(1, 5, 1, 1, nom);
  Parcela(2, 6, 1, 1, QVariantList(nom) << "det_Inconsis" << true);
  Parcela(3, 6, 1, 1, QVariantList(nom) << "det_Tramitar" << true);
  Parcela(4, 6, 1, 1, nom);
  frmControl& v = Abrir();
  auto* g = v.Ctl<GrillaDatos>("dbgParti");
  EXPECT_TRUE(g->Columns(3).Visible);
  EXPECT_FALSE(g->Columns(4).Visible);
  EXPECT_TRUE(g->Columns(6).Visible);
  EXPECT_EQ(g->Texto(1, 7), "Si");
  EXPECT_EQ(g->Texto(1, 6), "No");
  EXPECT_TRUE(v.Buscar("chkTramitar")->isVisible());
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Si Existe Marcada una Parcela como Inconsistente, \r\rlas Parcelas que no están "
                                   "Marcadas A TRAMITAR deben Marcarse como INCONSISTENTES."});
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=13"), 0);
  Ejecutar("Update TramitesDetalle Set det_Tramitar=True Where Id_Tramite=13 And Id_Ordinal=4");
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros().size(), 1u);
  for (int ordinal : {2, 3, 4})
    EXPECT_EQ(Contar("Formularios", QString("Id_Tramite=13 And Id_Ordinal=%1").arg(ordinal)), 5) << ordinal;
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=13 And Id_Ordinal=1"), 0);
}


// Class 4: the registry stamp and the units; both units refused together.
TEST_F(Control, ClaseCuatroObleaYUnidades) {
  Tramite(14, 4, 401);
  Parcela(1, 1, 1, 1,
          Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", "1"}) << "det_Nomen" << "x"
                                                                                            << "det_ObleaReg" << QVariant());
  frmControl& v = Abrir();
  EXPECT_TRUE(v.Buscar("fraOblea")->isVisible());
  EXPECT_TRUE(v.Ctl<QRadioButton>("opOblea(1)")->isChecked());  // no stamp stored: the exemption
  EXPECT_TRUE(v.Buscar("cboDispos")->isVisible());
  EXPECT_FALSE(v.Buscar("cboNotas")->isVisible());
  Pulsar(Boton(v, 1));
  EXPECT_FALSE(v.Buscar("txtOblea")->isEnabled());
  Escribir(v.Buscar("txtUnidadF"), "1a");
  EXPECT_EQ(Caja(v, "txtUnidadF")->Text(), "1");
  Escribir(v.Buscar("txtUnidadC"), "a1");
  EXPECT_EQ(Caja(v, "txtUnidadC")->Text(), "a");
  ASSERT_TRUE(Elegir(Combo(v, "cboDispos"), "Disposición 1"));
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{"Debe cargar Unidad Funcional o Unidad Complementaria."});
  Escribir(v.Buscar("txtUnidadC"), "");
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(1, "det_UnidadF").toString(), "1");
  EXPECT_TRUE(Campo(1, "det_UnidadC").isNull());
  EXPECT_EQ(Campo(1, "Id_Disposicion").toLongLong(), 1);
  EXPECT_TRUE(Campo(1, "det_ObleaReg").isNull());

  // The stamp number instead: typed digits are stored, the disposition goes.
  Pulsar(Boton(v, 1));
  Pulsar(v.Buscar("opOblea(0)"));
  EXPECT_FALSE(v.Buscar("cboDispos")->isVisible());
  Escribir(v.Buscar("txtOblea"), "123456");
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(1, "det_ObleaReg").toLongLong(), 123456);
  EXPECT_TRUE(Campo(1, "Id_Disposicion").isNull());
}

// Outside the classes with rules of their own the ratification boxes stay
// offered: "No Se Ratifica" asks for a reason before the save.
TEST_F(Control, NoRatificaPideMotivo) {
  Tramite(15, 1, 101);
  Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x");
  frmControl& v = Abrir();
  Pulsar(Boton(v, 1));
  Pulsar(v.Buscar("chkNoRatifica"));
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{"Debe Seleccionar al Menos un Motivo por el Cual No se Ratifica."});
  Pulsar(v.Buscar("chkAmpliacion"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_TRUE(Campo(1, "det_NoRatifica").toBool());
  EXPECT_TRUE(Campo(1, "det_Ampliacion").toBool());
  EXPECT_FALSE(Campo(1, "det_Error").toBool());  // never shown, stored False
}

}  // namespace
}  // namespace kvx::prueba
