// Groups read once for the whole procedure: each parcel's rows must come out
// under its own parcel in the order its own statement gave them, however the
// rows lie in the table, and a parcel without rows gets none of its
// neighbours'.
#include "Fixtura.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/GeneradorXml.h"

using namespace kvx;
using namespace kvx::prueba;
using namespace kvx::transfer;

namespace {

class Grupos : public BaseTransfer {};

// For every child `elemento` of padre, the text at `camino` below it.
QStringList Textos(const QDomElement& padre, const QString& elemento, const QString& camino) {
  QStringList t;
  for (QDomElement e = padre.firstChildElement(elemento); !e.isNull(); e = e.nextSiblingElement(elemento))
    t << En(e, camino).text();
  return t;
}

TEST_F(Grupos, CadaParcelaTomaSusFilasEnSuOrden) {
  Tramite(1, 7, 701);
  for (int p = 1; p <= 3; ++p) Parcela(1, p, 1);
  auto k = [](int parcela, Fila f) {
    f.insert(f.begin(), {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", parcela}});
    return f;
  };
  // rows of parcels 1 and 2 interleaved and out of their order; parcel 3 has none
  for (auto [p, l] : {std::pair{2, 3}, {1, 2}, {2, 1}, {1, 1}, {2, 2}})
    Insertar("LadosParcela", k(p, {{"lad_Ordinal", l}, {"Id_Rumbo", 10 * p + l}, {"lad_Long", 1.0}, {"Id_CaraParc", 1}}));
  for (auto [p, t] : {std::pair{2, 2}, {1, 1}, {2, 1}})
    Insertar("Titulares", k(p, {{"tit_Ordinal", t}, {"tit_EsTitu", "No"}, {"tit_TipoId", 1},
                                {"tit_Apell", QStringLiteral("a%1%2").arg(p).arg(t)}, {"tit_Calle", ""}}));
  for (auto [p, n] : {std::pair{1, 2}, {2, 1}, {1, 1}})
    Insertar("Restricciones", k(p, {{"res_Numero", n}, {"res_Nota", QStringLiteral("n%1%2").arg(p).arg(n)}}));
  auto forma = [&](int p, Fila f) {
    f.insert(f.begin(), {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", p}, {"frm_Formu", "901"}, {"Id_Ordinal", 1}});
    return f;
  };
  for (int p : {2, 1}) Insertar("FormuDatas", forma(p, {{"frm_Antece", "N"}}));
  for (auto [p, c] : {std::pair{2, 7}, {1, 5}, {2, 3}})
    Insertar("FormuCarac", forma(p, {{"frm_Area", 1}, {"Id_Caracter", c}}));
  for (auto [p, c, v] : {std::tuple{2, 7, 2}, {1, 5, 9}, {2, 7, 1}, {2, 3, 4}})
    Insertar("FormuValores", forma(p, {{"frm_Area", 1}, {"Id_Caracter", c}, {"Id_Valor", v}, {"frm_Rubro", 1}}));
  // complementary installations on parcel 2 only, two of them of one characteristic
  for (auto [c, v] : {std::pair{4, 8}, {2, 5}, {4, 6}})
    Insertar("FormuValoresIC", forma(2, {{"Id_Caracter", c}, {"Id_Valor", v}, {"frm_Cantidad", 10 * v}}));

  // the installations' own statement runs only for a dated row that has some
  int instalaciones = 0;
  ObservarConsultas([&](const QString& sql, const QVariantList&, ClaseConsulta clase) {
    if (clase != ClaseConsulta::PorFila && sql.startsWith("SELECT * FROM FormuValoresIC")) ++instalaciones;
  });
  QDomDocument doc;
  const bool construido = ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-3457");
  ObservarConsultas({});
  ASSERT_TRUE(construido);
  EXPECT_EQ(instalaciones, 1);
  const QDomElement sub = En(doc.documentElement(), "subtramites/subtramite");
  struct Esperado {
    QStringList rumbos, titulares, notas, caracteristicas, instalaciones;
  };
  const Esperado esperados[] = {
      {{"11", "12"}, {"A11"}, {"N11", "N12"}, {"5:9"}, {}},
      {{"21", "22", "23"}, {"A21", "A22"}, {"N21"}, {"3:4", "7:1,2"}, {"5:50", "6:60", "8:80"}},
      {{}, {}, {}, {}, {}},
  };
  QDomElement parcela = sub.firstChildElement("parcelaOrigen");
  for (int p = 0; p < 3; ++p, parcela = parcela.nextSiblingElement("parcelaOrigen")) {
    SCOPED_TRACE(p + 1);
    ASSERT_FALSE(parcela.isNull());
    const QDomElement partida = En(parcela, "partidaOrigen");
    EXPECT_EQ(En(parcela, "partidaOrigen/partida").text(), QString::number(3457 + p));
    EXPECT_EQ(Textos(En(partida, "descripcionCatastral"), "lado", "rumbo"), esperados[p].rumbos);
    EXPECT_EQ(Textos(partida, "titular", "datosFisico/apellido"), esperados[p].titulares);
    EXPECT_EQ(Textos(partida, "nota", "descripcionNota"), esperados[p].notas);
    QStringList caracteristicas;
    const QDomElement form = partida.firstChildElement("formulario");
    for (QDomElement c = form.firstChildElement("caracteristicaSimple"); !c.isNull();
         c = c.nextSiblingElement("caracteristicaSimple"))
      caracteristicas << En(c, "codigoCaracteristica").text() + u':' +
                             Textos(c, "valorCaracteristica", "codigo").join(u',');
    EXPECT_EQ(caracteristicas, esperados[p].caracteristicas);
    QStringList instalados;
    for (QDomElement i = form.firstChildElement("instalacionComplementaria"); !i.isNull();
         i = i.nextSiblingElement("instalacionComplementaria"))
      instalados << En(i, "codigoInstComp").text() + u':' + En(i, "cantidad").text();
    EXPECT_EQ(instalados, esperados[p].instalaciones);
    EXPECT_EQ(form.isNull(), p == 2);
  }
}

}  // namespace
