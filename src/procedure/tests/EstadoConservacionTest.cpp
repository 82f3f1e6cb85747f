// Conservation state of a declared accession row: points per characteristic
// or installation, rounding, and the point ranges of the form and type.

#include <QCoreApplication>
#include <QEvent>

#include "Entorno.h"
#include "common/Contexto.h"
#include "procedure/EstadoConservacion.h"

namespace kvx::prueba {
namespace {

class EstadoConservacion : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    auto& s = *vgo_BaseSistema;
    s.Ejecutar("CREATE TABLE CalcEstCons (Id_Formu Long, cal_Carac Long, cal_Est1 Double, cal_Est2 Double, cal_Est3 Double)");
    s.Ejecutar("INSERT INTO CalcEstCons VALUES (901, 1, 10, 6, 2)");
    s.Ejecutar("INSERT INTO CalcEstCons VALUES (901, 2, 8.5, 5, 1)");
    s.Ejecutar("INSERT INTO CalcEstCons VALUES (901, 13, 3, 2, 1)");
    s.Ejecutar("CREATE TABLE CalcRangoPje (Id_Formu Long, cal_tipo text(1), cal_Desde Long, cal_Hasta Long, cal_Estado Long)");
    for (const auto& r : {QVariantList{901, "A", 0, 9, 3}, {901, "A", 10, 19, 2}, {901, "A", 20, 100, 1},
                          {901, "B", 5, 20, 1}, {901, "B", 10, 30, 2}, {901, "C", 50, 60, 1}})
      s.Ejecutar("INSERT INTO CalcRangoPje VALUES (?, ?, ?, ?, ?)", r);
  }
  void Carac(long fila, long carac, QVariant estado, std::initializer_list<long> valores = {}) {
    Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, frm_EstCons) "
             "Values (?, 1, 1, '901', ?, ?, ?)",
             {kCuit, qlonglong(fila), qlonglong(carac), estado});
    for (long v : valores)
      Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor) "
               "Values (?, 1, 1, '901', ?, ?, ?)",
               {kCuit, qlonglong(fila), qlonglong(carac), qlonglong(v)});
  }
  void Instalacion(long fila, long valor, long estado) {
    Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor, frm_EstCons) "
             "Values (?, 1, 1, '901', ?, 13, ?, ?)",
             {kCuit, qlonglong(fila), qlonglong(valor), qlonglong(estado)});
  }
};

TEST_F(EstadoConservacion, PuntosYRangos) {
  // Row 1: 10 + 8.5 = 18.5, rounded to the even 18.
  Carac(1, 1, 1);
  Carac(1, 2, 1);
  // Row 2: a characteristic whose only value is 297 scores nothing.
  Carac(2, 1, 1, {297});
  Carac(2, 2, 2);
  // Row 3: 297 with a second value scores.
  Carac(3, 1, 1, {297, 12});
  // Row 4: no state, and a characteristic without a catalog row.
  Carac(4, 1, 0);
  Carac(4, 7, 1);
  Carac(4, 2, QVariant());
  // Row 5: installations only, one point set per installation with a state.
  Instalacion(5, 40, 1);
  Instalacion(5, 41, 2);
  Instalacion(5, 42, 0);
  // Row 6: installations with "none" (13/297) add nothing.
  Instalacion(6, 297, 1);
  Instalacion(6, 41, 1);
  // Row 7: 6 + 8.5 = 14.5, rounded to the even 14.
  Carac(7, 1, 2);
  Carac(7, 2, 1);

  struct Caso {
    long fila;
    const char* tipo;
    long puntos;
    const char* estado;
  } casos[] = {
      {1, "a", 18, "R"}, {2, "A", 5, "M"}, {3, "A", 10, "R"}, {4, "A", 0, "M"}, {5, "a", 5, "M"},
      {6, "A", 0, "M"},  {1, "b", 18, "B"}, {7, "B", 14, "B"}, {1, "C", 18, ""}, {8, "A", 0, "M"},
  };
  for (const Caso& c : casos) {
    long puntos = -1;
    const QString estado = procedure::fms_EstadoConservacion(kCuit, 1, "901", c.fila, c.tipo, puntos);
    EXPECT_EQ(puntos, c.puntos) << "fila " << c.fila << " tipo " << c.tipo;
    EXPECT_EQ(estado, c.estado) << "fila " << c.fila << " tipo " << c.tipo;
  }
}

}  // namespace
}  // namespace kvx::prueba
