// The navigator's marks follow the rows a section window leaves: a window
// that deletes rows other nodes stand on, closed, leaves every node marked as
// its rows now are, without opening those nodes.

#include <QTest>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx {
namespace {

using forms::Ventana;

class Marcas : public sections::prueba::EntornoSeccion {
 protected:
  QVariant Catalogo(const QString& sql) {
    auto rs = vgo_BaseSistema->AbrirRecordset(sql, db::dbOpenSnapshot);
    return rs->EOF_() ? QVariant() : rs->Value(0);
  }
};

// "Datos de Mensura": deleting the only side listed takes its "C" surface and
// the parcel's services with it; "Infraestructura" is marked empty as soon as
// the window closes.
TEST_F(Marcas, ElUltimoLadoSeLlevaLaInfraestructura) {
  Tramite(7, 13, 1301);
  Parcela(1);
  ParcelaActual(1);
  Fila("LadosParcela", 1,
       {"lad_Ordinal", 1, "Id_Rumbo", Catalogo("Select Id_Rumbo From Rumbo Where rum_Descr='N'"), "lad_Long", 10,
        "Id_CaraParc", Catalogo("Select Id_CaraParc From TipoCaraParcela Where car_Descr='Frente'"), "lad_Descr",
        "Calle 7"});
  Fila("Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300});
  Fila("Infraestructura", 1, {"inf_Agua", true});
  Navegador();
  ASSERT_EQ(Marca("dcat"), "lleno");
  ASSERT_EQ(Marca("infra"), "lleno");
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(forms::vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Lado Seleccionado ?"});
    EXPECT_EQ(Contar("Infraestructura"), 0);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Marca("dcat"), "vacio");
  EXPECT_EQ(Marca("infra"), "vacio");
}

}  // namespace
}  // namespace kvx
