// The parcel identification over the catalog the program ships (the types
// linked into the user database as the start-up links them): a new parcel
// starts as the "Provisoria" type and shows its provisional letter, and under
// law 10.472 as "Integrada".

#include <QFile>

#include "Entorno.h"
#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "platform/forms/Controles.h"

namespace kvx::prueba {

using namespace kvx::forms;
using parcels::frmControl;

namespace {

class ControlCatalogo : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    const QString catalogo = dir_.filePath("Enviado.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_CATALOGO_CONSTRUIDO), catalogo)) << "build the kvx_data target first";
    vgo_BaseSistema->Abrir(catalogo);
    for (const char* t : {"TipoParcela", "Estados", "EstadoParcela", "FormulariosRel", "Disposiciones"}) {
      if (vgo_Base->TableDefs().Existe(t)) vgo_Base->TableDefs().Delete(t);
      vgo_Base->VincularTabla(t, ";DATABASE=" + catalogo, t);
    }
  }
  frmControl& Abrir() {
    parcels::MostrarControl();
    frmControl& v = Instancia<frmControl>();
    Activar(v);
    return v;
  }
  static QWidget* Boton(frmControl& v, int i) { return v.Buscar(NombreElemento("cmdMant", i)); }
};

TEST_F(ControlCatalogo, UnaParcelaNuevaEsProvisoriaYMuestraSuLetra) {
  Tramite(8, 1, 115);
  vgl_Partido = 45;
  vgs_Interesado = "PEREZ";
  Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}));
  frmControl& v = Abrir();
  Pulsar(Boton(v, 0));
  EXPECT_EQ(v.Ctl<ComboBox>("cmbTipo")->Text(), "Provisoria");
  EXPECT_TRUE(v.Buscar("txtProvisoria")->isVisible());
  EXPECT_FALSE(v.Buscar("fraNomenclatura")->isVisible());
  EXPECT_EQ(Cuadros(), QStringList{});
}

TEST_F(ControlCatalogo, BajoLaLeyUnaParcelaNuevaEsIntegrada) {
  Tramite(8, 1, 115);
  vgb_Ley10472 = true;
  vgl_Partido = 45;
  vgs_Interesado = "PEREZ";
  Parcela(1, 5, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}));
  frmControl& v = Abrir();
  Pulsar(Boton(v, 0));
  EXPECT_EQ(v.Ctl<ComboBox>("cmbTipo")->Text(), "Integrada");
  Cuadros();
}

}  // namespace
}  // namespace kvx::prueba
