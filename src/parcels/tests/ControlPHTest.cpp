// The horizontal-property parcel identification driven as a user would: the
// save with its duplicate refusal, the procedure-level declaration forms of a
// type-3 procedure as its parcels change state, the finish of a type-3
// procedure with a parcel without building, and the subparcel of type 1.

#include <QTest>

#include "Entorno.h"
#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControlPH.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::prueba {

using namespace kvx::forms;
using parcels::frmControlPH;

namespace {

const QStringList kPartes{"txtCircunscripcion", "3", "txtSeccion", "c", "txtChacraN", "1", "txtChacraL", "a",
                          "txtQuintaN", "2", "txtQuintaL", "b", "txtFraccionN", "3", "txtFraccionL", "c",
                          "txtManzanaN", "4", "txtManzanaL", "d", "txtParcelaN", "5", "txtParcelaL", "e"};

class ControlPH : public Entorno {
 protected:
  frmControlPH& Abrir() {
    parcels::MostrarControlPH();
    frmControlPH& v = Instancia<frmControlPH>();
    Activar(v);
    return v;
  }
  static QWidget* Boton(frmControlPH& v, int i) { return v.Buscar(NombreElemento("cmdMant", i)); }
  static ComboBox* Combo(frmControlPH& v, const char* n) { return v.Ctl<ComboBox>(n); }
  QVariant Campo(long ordinal, const QString& campo) {
    return Valor("Select " + campo + " From TramitesDetalle Where Id_Tramite=? And Id_Ordinal=?",
                 {qlonglong(vgl_IdTramite), qlonglong(ordinal)});
  }
  QString Formularios() {
    QStringList l;
    auto rs = vgo_Base->AbrirRecordset("Select Id_Ordinal, frm_Formu From Formularios Where Id_Tramite=? Order by frm_Formu",
                                       db::dbOpenSnapshot, {qlonglong(vgl_IdTramite)});
    for (; !rs->EOF_(); rs->MoveNext()) l << rs->Value(0).toString() + ":" + rs->Value(1).toString().trimmed();
    return l.join(',');
  }
};

// The letter parts take a typed 0 as the ordinary identification does (a
// part without letters is given "0"): one key-filter table for both windows.
TEST_F(ControlPH, CadaCajaDeLaNomenclaturaGuardaLoQueSuTablaAdmite) {
  Tramite(6, 13, 1303);
  Parcela(1, 1, 1, 1);
  frmControlPH& v = Abrir();
  Pulsar(Boton(v, 1));
  ASSERT_EQ(v.vml_Modo, Modificacion);
  struct Tecla {
    const char* caja;
    const char* tipeado;
    const char* queda;
  };
  const Tecla casos[] = {
      {"txtCircunscripcion", "0a", "0"}, {"txtSeccion", "0'", "0"},    {"txtSeccion", "ñ-", "ñ"},
      {"txtChacraN", "0a", "0"},         {"txtChacraL", "0", "0"},     {"txtChacraL", "b'é", "b"},
      {"txtQuintaN", "7-", "7"},         {"txtQuintaL", "0", "0"},     {"txtQuintaL", "1 z", "1z"},
      {"txtFraccionN", "12", "12"},      {"txtFraccionL", "0", "0"},   {"txtFraccionL", "'0", "0"},
      {"txtManzanaN", "x4", "4"},        {"txtManzanaL", "0", "0"},    {"txtManzanaL", "Z9", "Z9"},
      {"txtParcelaN", "0", "0"},         {"txtParcelaL", "0e", "e"},   {"txtParcelaL", "Ñ'", "Ñ"},
      {"txtSub", "1'-", "1'-"},
  };
  for (const Tecla& t : casos) {
    Escribir(v.Buscar(t.caja), QString::fromUtf8(t.tipeado));
    EXPECT_EQ(v.Ctl<TelvarBox>(t.caja)->Text(), QString::fromUtf8(t.queda)) << t.caja << " " << t.tipeado;
  }
  // Backspace erases in every box, the manzana's letters included.
  for (const char* caja : {"txtManzanaL", "txtChacraL", "txtCircunscripcion"}) {
    Escribir(v.Buscar(caja), "01");
    QTest::keyClick(v.Buscar(caja), Qt::Key_Backspace);
    EXPECT_EQ(v.Ctl<TelvarBox>(caja)->Text(), "0") << caja;
  }
}

TEST_F(ControlPH, TipoTresGuardaCreaFormulariosYFinaliza) {
  Tramite(6, 13, 1303);
  Parcela(1, 1, 1, 1);
  Parcela(2, 1, 1, 2);
  frmControlPH& v = Abrir();
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 2);
  EXPECT_FALSE(Boton(v, 0)->isVisible());  // no "y Otros Titulares." in the parcels of origin
  EXPECT_TRUE(v.Buscar("txtSub")->isVisible());
  EXPECT_TRUE(v.Buscar("fraPlano")->isVisible());

  // Key filters of this window.
  Pulsar(Boton(v, 1));
  struct Tecla {
    const char* caja;
    const char* tipeado;
    const char* queda;
  };
  for (const Tecla& t : {Tecla{"txtChacraN", "1a", "1"}, Tecla{"txtChacraL", "1a", "1a"}, Tecla{"txtManzanaL", "1a", "1a"},
                         Tecla{"txtSeccion", "'x", "x"}, Tecla{"txtParcelaL", "9'e", "e"}}) {
    Escribir(v.Buscar(t.caja), t.tipeado);
    EXPECT_EQ(v.Ctl<TelvarBox>(t.caja)->Text(), t.queda) << t.caja;
  }
  Completar(v, kPartes);
  Completar(v, {"txtSub", "7", "txtPlPdo", "45", "txtPlOrden", "12", "txtPlAno", "1999"});
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_EQ(Campo(1, "det_Nomen").toString(), "045-03-0C-0001-00A-0002-00B-0003-00C-0004-00D-0005-00E-000007");
  EXPECT_EQ(Campo(1, "det_PlAno").toLongLong(), 1999);
  EXPECT_EQ(Campo(1, "det_PlPdo").toString(), "45");
  EXPECT_EQ(Campo(1, "Id_TipoParc").toLongLong(), 1);

  // The second parcel with the same nomenclature (letters in the other case).
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 1);
  Pulsar(Boton(v, 1));
  Completar(v, kPartes);
  Completar(v, {"txtSeccion", "C", "txtSub", "7", "txtPlPdo", "45", "txtPlOrden", "12", "txtPlAno", "1999"});
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{"Nomenclatura Ya Cargada"});
  EXPECT_EQ(v.vml_Modo, Modificacion);
  Escribir(v.Buscar("txtParcelaN"), "6");
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(2, "det_ParN").toLongLong(), 6);

  // Built and under construction: only the form of buildings under construction.
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros().size(), 1u);
  EXPECT_EQ(Formularios(), "0:915");
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  Cuadros();
  EXPECT_EQ(Formularios(), "0:915");

  // Every parcel built: 915 goes, the other forms of the class come.
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 1);
  Pulsar(Boton(v, 1));
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Construida"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  int mostrado = 0;
  parcels::Enlaces().mostrarLista = [&] { ++mostrado; };
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(mostrado, 1);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(Formularios(), "0:903,0:911,0:912,0:916");

  // A parcel without building finishes a type-3 procedure at once.
  parcels::MostrarControlPH();
  Activar(v);
  Pulsar(Boton(v, 1));
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Sin construir"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  guion_->Responder(vbNo);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Trámite Finalizado - Vuelve a la Pantalla Inicial ?"});
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=6").toString(), "Si");
  EXPECT_EQ(mostrado, 1);
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(Formularios(), "0:903,0:911,0:912,0:916");
}

// Type 1: no subparcel and no approved plan; the save stores the subparcel "0".
TEST_F(ControlPH, TipoUnoGuardaSubparcelaCero) {
  Tramite(7, 13, 1301);
  Parcela(1, 1, 1, 1);
  frmControlPH& v = Abrir();
  EXPECT_FALSE(v.Buscar("txtSub")->isVisible());
  EXPECT_FALSE(v.Buscar("fraPlano")->isVisible());
  Pulsar(Boton(v, 1));
  Completar(v, kPartes);
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "Si"));
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Campo(1, "det_SubP").toString(), "0");
  EXPECT_EQ(Campo(1, "det_Nomen").toString(), "045-03-0C-0001-00A-0002-00B-0003-00C-0004-00D-0005-00E-000000");
  EXPECT_TRUE(Campo(1, "det_Notas").toBool());
}


// A parcel going to construction state 3 in a procedure with accessions: Yes
// empties the accession tables and the sketch document, keeps the scheme, and
// marks the forms "No_Cargado".
TEST_F(ControlPH, CambioAEstadoTresConAccesiones) {
  Tramite(8, 13, 1302);
  Parcela(1, 1, 1, 1,
          Nomenclatura({"3", "c", "1", "a", "2", "b", "3", "c", "4", "d", "5", "e", "0"}) << "det_Nomen" << "x"
                                                                                          << "det_PlPdo" << "45"
                                                                                          << "det_PlOrd" << "1"
                                                                                          << "det_PlAno" << 2001);
  Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) "
           "Values (?, 8, 1, '903', 1, 'N')", {kCuit});
  Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
           "Values (?, 8, 1, '903', 1, 2)", {kCuit});
  for (const char* t : {"Croquis", "Esquema"})
    Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Tipo, det_Ordinal) Values (?, 8, ?, 1)",
             {kCuit, t});
  Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu, frm_Estado) Values (?, 8, 0, '903', "
           "'Cargada')", {kCuit});
  frmControlPH& v = Abrir();
  Pulsar(Boton(v, 1));
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Sin construir"));
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbNo);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros().size(), 1u);
  EXPECT_EQ(Contar("FormuDatas", "Id_Tramite=8"), 1);
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 1);
  guion_->Responder(vbYes);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros(), QStringList{"Existen Accesiones relacionadas al anterior Estado de Construcción.\rSi confirma "
                                   "el cambio se eliminarán dichos datos.\r\rConfirma el Cambio de Estado de "
                                   "Construcción ?"});
  EXPECT_EQ(Contar("FormuDatas", "Id_Tramite=8"), 0);
  EXPECT_EQ(Contar("FormuReciclado", "Id_Tramite=8"), 0);  // the next accession 903-1 starts unmarked
  EXPECT_EQ(Valor("Select det_Tipo From TramitesDocumentacion Where Id_Tramite=8").toString(), "Esquema");
  EXPECT_EQ(Valor("Select frm_Estado From Formularios Where Id_Tramite=8").toString(), "No_Cargado");
  EXPECT_EQ(Campo(1, "Id_EstadoC").toLongLong(), 3);
  EXPECT_EQ(Campo(1, "det_SubP").toString(), "0");

  // Back to built: the scheme of the former state goes after the question.
  Pulsar(Boton(v, 1));
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "Construida"));
  guion_->Responder(vbYes);
  Pulsar(Boton(v, 4));
  EXPECT_EQ(Cuadros().size(), 1u);
  EXPECT_EQ(Contar("TramitesDocumentacion", "Id_Tramite=8"), 0);
}

}  // namespace
}  // namespace kvx::prueba
