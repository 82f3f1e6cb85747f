// The parcel identification of ordinary procedures driven as a user would:
// completing the parcels of a class-7 and a class-3 procedure with the
// refusals and duplicate messages, a nomenclature taken over from the CAD
// exchange table, the cascade questions of a change of construction state,
// and the closing step creating the declaration forms once.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Entorno.h"
#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"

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
    Mostrar(v);
    return v;
  }
  static QWidget* Boton(frmControl& v, int i) { return v.Buscar(NombreElemento("cmdMant", i)); }
  static ComboBox* Combo(frmControl& v, const char* n) { return v.Ctl<ComboBox>(n); }
  static TelvarBox* Caja(frmControl& v, const char* n) { return v.Ctl<TelvarBox>(n); }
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
                         Tecla{"txtManzanaL", "Z9", "Z9"}, Tecla{"txtSub", "1'-", "1'-"}}) {
    Escribir(v.Buscar(t.caja), QString::fromUtf8(t.tipeado));
    EXPECT_EQ(Caja(v, t.caja)->Text(), QString::fromUtf8(t.queda)) << t.caja;
  }
  Completar(v, kPartes);
  Escribir(v.Buscar("txtSub"), "3");
  ASSERT_TRUE(Elegir(Combo(v, "cmbEstado"), "En construcción"));
  ASSERT_TRUE(Elegir(Combo(v, "cboNotas"), "No"));
  guion_->Responder(vbOK);
  Pulsar(Boton(v, 4));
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
  Mostrar(v);
  EXPECT_TRUE(v.isVisible());
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(mostrado, 2);
  EXPECT_EQ(Contar("Formularios", "Id_Tramite=1"), 4);
}

}  // namespace
}  // namespace kvx::prueba
