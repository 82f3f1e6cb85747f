// The navigator's marks follow the rows a section window leaves: a window
// that deletes rows other nodes stand on, closed, leaves every node marked as
// its rows now are, without opening those nodes.

#include <QTest>

#include <vector>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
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

// Each node is marked from the rows its window's registration publishes: empty
// until a row of its table stands on the parcel (or, for a procedure's table,
// on any parcel of the procedure), filled once it does. Where the mark reads
// only some rows of its table (a kind, a state, a scope of its own), rows the
// window keeps that are not those stand first and leave it empty.
TEST_F(Marcas, CadaNodoSeLlenaConLasFilasQueSuVentanaPublica) {
  struct Previa {
    const char* tabla;
    long ordinal;
    QVariantList extra;
  };
  const struct {
    long clase, tipo;
    const char* nodo;
    const char* tabla;
    long ordinal;  // the parcel the row stands on; -1: the procedure's row
    QVariantList extra;
    std::vector<Previa> antes = {};  // rows that leave the node empty
    QVariantList parcela = {};       // what the parcels carry for the node to be offered
  } casos[] = {
      // the survey's sides and its "C" surface; the title's "D" surface is not it
      {1, 101, "dcat", "Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300},
       {{"LadosParcela", 1, {"lad_Ordinal", 1}}, {"Superficie", 1, {"sup_DomCat", "D", "sup_Metros", 300}}}},
      // a "C" surface of any parcel marked as a discrepancy; one not marked is not it
      {1, 101, "discrepa", "Superficie", 2, {"sup_DomCat", "C", "sup_Discrepa", true},
       {{"Superficie", 1, {"sup_DomCat", "C", "sup_Discrepa", false}}}},
      // the notes' node takes the notes, the restriction options the rest
      {3, 301, "nota", "Restricciones", 1, {"res_Numero", 2, "res_EsNota", true},
       {{"Restricciones", 1, {"res_Numero", 1, "res_EsNota", false}}}, {"det_Notas", true}},
      {9, 902, "restr-op", "Restricciones", 1, {"res_Numero", 2, "res_EsNota", false},
       {{"Restricciones", 1, {"res_Numero", 1, "res_EsNota", true}}}},
      {4, 401, "titu", "Titulares", 1, {"tit_Ordinal", 1, "tit_Calle", "Mitre"}},
      {4, 401, "dbien", "DesigPlano", 1, {}},
      {4, 401, "parDom", "LadosDominial", 1, {"lad_Ordinal", 1}},
      {4, 401, "ires", "InscripDominio", 1, {"ide_Ordinal", 1}},
      {4, 401, "plaant", "PlanoAntecedente", 1, {"ide_Ordinal", 1}},
      {4, 401, "notasProf", "NotasProfes", 2, {}},
      {9, 902, "ubic", "Domicilios", 1, {}},
      {9, 902, "restr-til", "Restricciones", 1, {"res_Numero", 1, "res_EsNota", false, "Id_Clase", 99}},
      {9, 902, "acce", "Formularios", 1, {"frm_Formu", "903", "frm_Estado", "Cargada"}},
      {9, 902, "inftec", "InformeTecnico", -1, {"Id_OrdPpal", 1}},
      {20, 2005, "infra", "Infraestructura", 2, {}},
      {20, 2005, "observa", "NotasProfes", 2, {}},
      {20, 2005, "acc918", "Formulario918", 1, {"for_Ordinal", 1, "for_Formu", "918"}},
      {20, 2005, "supTierra", "Superficie", 2, {"sup_DomCat", "-"}},
  };
  long id = 10;
  vgb_Ratifica = true;  // the tree of class 9 as the navigator's tests build it
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nodo);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1, c.parcela);
    Parcela(2, c.parcela);
    ParcelaActual(1);
    for (const Previa& p : c.antes) Fila(p.tabla, p.ordinal, p.extra);
    Navegador();
    EXPECT_EQ(Marca(c.nodo), "vacio");
    Fila(c.tabla, c.ordinal, c.extra);
    declaration::DescargarLista();
    Navegador();
    EXPECT_EQ(Marca(c.nodo), "lleno");
    declaration::DescargarLista();
  }
}

}  // namespace
}  // namespace kvx
