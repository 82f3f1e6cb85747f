// The complementary data window driven as a user drives it: ordinals, the
// distance rule, the corner row, and the table of mark conflicts.

#include <QCheckBox>
#include <QGroupBox>

#include "sections/measurements/tests/FixturaMedicion.h"

namespace kvx::sections::measurements::prueba {
namespace {

class DatosCompl : public FixturaMedicion {
 protected:
  QList<long> Ordinales() {
    QList<long> r;
    auto rs = vgo_Base->AbrirRecordset("Select dat_Ordinal From DatosComplem Order by dat_Ordinal");
    for (; !rs->EOF_(); rs->MoveNext()) r << long(rs->Value(0).toLongLong());
    return r;
  }
  // The marks and entries of one row, then Acep.
  static void Entrada(Ventana& v, const char* marca, const char* calle, const char* dist, const char* ancho) {
    if (marca) Marcar(v.Buscar(marca), true);
    if (calle) Escribir(v.Buscar("txtCalle"), calle);
    if (dist) Escribir(v.Buscar("txtDistancia"), dist);
    if (ancho) Escribir(v.Buscar("txtAncho"), ancho);
    Boton(v, "cmdMant(3)");
  }
};

TEST_F(DatosCompl, OrdinalesDistanciaYEsquina) {
  Navegador();
  ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) {
    EXPECT_EQ(v.Caption(), "Datos Complementarios - Distancia a Esquina");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_TRUE(Habilitado(v, "cmdMant(0)"));
    // A row without a mark needs a distance above 0.
    Boton(v, "cmdMant(0)");
    Guion().Responder(vbOK);
    Entrada(v, nullptr, "Mitre", "0", "12");
    EXPECT_EQ(Cuadros(), QStringList{"Error - La Distancia a Esquina No Puede Ser Cero"});
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Contar("DatosComplem"), 0);
    Entrada(v, nullptr, nullptr, "25,5", nullptr);
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(0)");
    Entrada(v, nullptr, "Belgrano", "40", "10");
    // A corner row beside rows without a mark: stored empty, its frame and Alta hidden.
    Boton(v, "cmdMant(0)");
    Entrada(v, "chkEnEsq", nullptr, nullptr, nullptr);
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Contar("DatosComplem", "dat_Ordinal=3 And dat_EnEsquina=True And dat_DistCalle=0 And dat_CalleAncho=0"), 1);
    EXPECT_FALSE(Visible(v, "fraDatas"));
    EXPECT_FALSE(Visible(v, "cmdMant(0)"));
    // Delete row 3: the next is 3; an internal row may have distance 0.
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Confirma Eliminar la Línea Seleccionada ?")});
    Boton(v, "cmdMant(0)");
    Entrada(v, "chkInterna", "Mitre", "0", "12");
    EXPECT_EQ(Texto(v, "Label1(2)"), QString::fromUtf8("Dist. a Línea Municipal"));
    // Delete row 2: the next is 4.
    ClicFila(v, "dbgDatas", 1);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    Cuadros();
    Boton(v, "cmdMant(0)");
    // Surrounded: no distance asked; refused beside the internal row.
    Marcar(v.Buscar("chkRodeada"), true);
    EXPECT_FALSE(Visible(v, "txtDistancia"));
    EXPECT_EQ(v.Ctl<QGroupBox>("fraDatas")->title(), "Parcela Rodeada por Calles");
    Marcar(v.Buscar("chkRodeada"), false);
    EXPECT_TRUE(Visible(v, "txtDistancia"));
    Entrada(v, nullptr, "Sarmiento", "15", "8");
    EXPECT_EQ(Cuadros(), QStringList{});
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Ordinales(), (QList<long>{1, 3, 4}));
  EXPECT_EQ(Valor("Select dat_DistCalle From DatosComplem Where dat_Ordinal=1").toDouble(), 25.5);
  EXPECT_EQ(Contar("DatosComplem", "dat_Ordinal=3 And dat_Interna=True And dat_DistCalle=0"), 1);
  EXPECT_EQ(Contar("DatosComplem", "dat_Ordinal=4 And dat_CalleRumbo='Sarmiento' And dat_DistCalle=15"), 1);
  EXPECT_EQ(Marca("datcompl"), "lleno");
}

// A distance that is no number is refused with the notice that names the
// entry (not as a distance of 0); nothing is stored and the window keeps adding.
TEST_F(DatosCompl, DistanciaQueNoEsNumero) {
  Navegador();
  ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtCalle"), "Mitre");
    Escribir(v.Buscar("txtAncho"), "12");
    forms::SetCaption(v.Buscar("txtDistancia"), "2x5");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("El Valor de <Dist. a Calle> No es un Número: 2x5")});
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Contar("DatosComplem"), 0);
    forms::SetCaption(v.Buscar("txtDistancia"), "");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(5)");
  }));
}

// Box checked in the window × mark of the parcel's other rows × mode: the
// message, and the box it sets; nothing is stored and the mode stays.
TEST_F(DatosCompl, ConflictosDeMarcas) {
  auto u = [](const char* t) { return QString::fromUtf8(t); };
  const QString linea = u("\rLa marca se realiza sobre un único registro. Elimine los restantes.");
  struct Caso {
    const char* marcaVentana;  // nullptr: none
    const char* marcaOtra;     // the mark of the stored row 2
    bool modificar;            // mode 3 on row 1, else mode 2
    QString mensaje;
    const char* cajaPuesta;  // in mode 3 a corner refusal shows the stored row again
    bool valorPuesto;
  };
  const Caso casos[] = {
      {"chkEnEsq", "dat_Rodeada", false,
       u("Ya Cargó datos de <Parcela Rodeada de Calles>. No corresponde la marca <Parcela en Esquina>.") + linea,
       "chkRodeada", true},
      {"chkEnEsq", "dat_Interna", false,
       u("Ya Cargó datos de <Parcela Interna>. No corresponde la marca <Parcela en Esquina>.") + linea, "chkInterna",
       true},
      {"chkEnEsq", "dat_Rodeada", true,
       u("Ya Cargó Datos de <Parcela Rodeada de Calles>. No Corresponde la Marca <Parcela en Esquina>") + linea,
       "chkRodeada", false},
      {"chkEnEsq", "dat_Interna", true,
       u("Ya Cargó Datos de <Parcela Interna>. No Corresponde la Marca <Parcela en Esquina>") + linea, "chkInterna",
       false},
      {"chkRodeada", "dat_EnEsquina", false,
       u("Ya Cargó datos de <Parcela en Esquina>. No corresponde la marca <Parcela Rodeada por Calles>."), "chkEnEsq",
       true},
      {"chkRodeada", "dat_Interna", false,
       u("Ya Cargó datos de <Parcela Interna>. No corresponde la marca <Parcela Rodeada por Calles>."), "chkInterna",
       true},
      {"chkRodeada", "dat_Interna", true,
       u("Ya Cargó datos de <Parcela Interna>. No corresponde la Carga de <Parcela Rodeada por Calles>."), "chkInterna",
       true},
      {"chkInterna", "dat_EnEsquina", false,
       u("Ya Cargó datos de <Parcela en Esquina>. No corresponde la Carga de <Parcela Interna>."), "chkInterna", false},
      {nullptr, "dat_EnEsquina", true,
       u("Ya Cargó datos de <Parcela en Esquina>. No corresponde la Carga de <Parcela Interna>."), "chkEnEsq", true},
      {nullptr, "dat_Rodeada", false,
       u("Ya Cargó datos de <Parcela Rodeada por Calles>. No corresponde la Carga de <Parcela Interna>."),
       "chkRodeada", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje.toStdString());
    Ejecutar("Delete From DatosComplem");
    Fila("DatosComplem", 1, {"dat_Ordinal", 1, "dat_CalleRumbo", "Mitre", "dat_DistCalle", 20, "dat_CalleAncho", 10});
    Fila("DatosComplem", 1, {"dat_Ordinal", 2, "dat_CalleRumbo", "Belgrano", "dat_DistCalle", 30, "dat_CalleAncho", 10,
                             c.marcaOtra, true});
    ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) {
      const long modo = c.modificar ? Modificacion : Alta;
      Boton(v, c.modificar ? "cmdMant(1)" : "cmdMant(0)");
      Guion().Responder(vbOK);
      Entrada(v, c.marcaVentana, c.marcaVentana && QString(c.marcaVentana) == "chkEnEsq" ? nullptr : "Moreno",
              c.marcaVentana && QString(c.marcaVentana) != "chkInterna" ? nullptr : "15",
              c.marcaVentana && QString(c.marcaVentana) == "chkEnEsq" ? nullptr : "9");
      EXPECT_EQ(Cuadros(), QStringList{c.mensaje});
      EXPECT_EQ(v.Ctl<QCheckBox>(c.cajaPuesta)->isChecked(), c.valorPuesto);
      EXPECT_EQ(Modo(v), modo);
      Boton(v, "cmdMant(4)");
      Boton(v, "cmdMant(5)");
    }));
    EXPECT_EQ(Contar("DatosComplem"), 2);
    EXPECT_EQ(Contar("DatosComplem", "dat_CalleRumbo='Moreno'"), 0);
  }
  // Modifying the only row runs no mark test.
  Ejecutar("Delete From DatosComplem Where dat_Ordinal=2");
  ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Entrada(v, "chkRodeada", "Moreno", nullptr, nullptr);
    EXPECT_EQ(Cuadros(), QStringList{});
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("DatosComplem", "dat_Rodeada=True And dat_CalleRumbo='Moreno'"), 1);
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
