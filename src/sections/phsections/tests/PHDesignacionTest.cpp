// The designation of a horizontal-property parcel (node desbienPH): every
// element typed, stored and shown again, the key filters and lengths, the
// empty-entry refusal, and one row per parcel.

#include <QCheckBox>

#include "AyudaPH.h"

namespace kvx::sections::phsections {
namespace {

struct Elemento {
  const char* caja;
  const char* teclas;
  const char* campo;
  const char* guardado;  // as the table holds it
  const char* mostrado;  // as the box shows it again
};

// Every box: the single elements as typed (not trimmed), the letter parts
// without digits, the number parts digits only, at most four, 0 shown empty.
const Elemento kElementos[] = {
    {"txtSTitu_Cuartel", "IV", "ide_Cuartel", "IV", "IV"},
    {"txtSTitu_Seccion", "B", "ide_Seccion", "B", "B"},
    {"txtSTitu_Villa", "Villa Uno", "ide_Villa", "Villa Uno", "Villa Uno"},
    {"txtSTitu_Departamento", "Dto 3", "ide_Depart", "Dto 3", "Dto 3"},
    {"txtSTitu_Barrio", " Norte ", "ide_Barrio", " Norte ", " Norte "},
    {"txtSTitu_Finca", "F1", "ide_Finca", "F1", "F1"},
    {"txtSTitu_Paraje", "El Paso", "ide_Paraje", "El Paso", "El Paso"},
    {"txtSTitu_Terreno", "T9", "ide_Terreno", "T9", "T9"},
    {"txtSTitu_ManzanaN", "a1", "ide_ManzanaN", "1", "1"},
    {"txtSTitu_ManzanaL", "7b", "ide_ManzanaL", "b", "b"},
    {"txtSTitu_FraccionN", "12345", "ide_FraccionN", "1234", "1234"},
    {"txtSTitu_FraccionL", "xyzw", "ide_FraccionL", "xyz", "xyz"},
    {"txtSTitu_QuintaN", "0000", "ide_QuintaN", "0", ""},
    {"txtSTitu_QuintaL", "q", "ide_QuintaL", "q", "q"},
    {"txtSTitu_ChacraN", "", "ide_ChacraN", "0", ""},
    {"txtSTitu_ChacraL", "", "ide_ChacraL", "", ""},
    {"txtSTitu_ParcelaN", "9999", "ide_ParcelaN", "9999", "9999"},
    {"txtSTitu_ParcelaL", "c", "ide_ParcelaL", "c", "c"},
    {"txtSTitu_SubParcela", "ABCDEFGH", "ide_SubParc", "ABCDEF", "ABCDEF"},
    {"txtSTitu_Lote", "L-1", "ide_Lote", "L-1", "L-1"},
    {"txtSTitu_LoteOf", "LO", "ide_LoteOf", "LO", "LO"},
    {"txtSTitu_LoteEsp", "LE", "ide_LoteEsp", "LE", "LE"},
    {"txtSTitu_Macizo", "M", "ide_Macizo", "M", "M"},
    {"txtSTitu_Solar", "S", "ide_Solar", "S", "S"},
};

class DesignacionPH : public PruebaPH {
 protected:
  void SetUp() override {
    PruebaPH::SetUp();
    Procedimiento(13, 1301);
  }
};

TEST_F(DesignacionPH, CadaElementoEscritoGuardadoYMostrado) {
  EXPECT_EQ(Marca("desbienPH"), "vacio");
  ASSERT_TRUE(Abrir("desbienPH", [&](Ventana& v) {
    EXPECT_EQ(v.Caption(), "Trámites - C.U.I.T. 20-12345678-6 - Clase 13");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
    EXPECT_FALSE(Control(v, "txtSTitu_Cuartel")->isEnabled());
    Boton(v, "cmdMant(0)");
    // Flags and blanks are no data.
    Tildar(Control(v, "chkPteCuar"), true);
    Escribir(Control(v, "txtSTitu_Lote"), "   ");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{"Debe Ingresar Algún Dato"});
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Contar("DesigBienPH"), 0);
    for (const Elemento& e : kElementos) Escribir(Control(v, e.caja), e.teclas);
    Tildar(Control(v, "chkPtePar"), true);  // Paraje's flag, field ide_PtePara
    Tildar(Control(v, "chkPteMzo"), true);  // Macizo's, ide_PteMzo
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Botones(v), (QStringList{"Mod", "Baja", "Salir"}));
    Boton(v, "cmdMant(5)");
  }));
  for (const Elemento& e : kElementos)
    EXPECT_EQ(Valor(QString("Select %1 From DesigBienPH Where Id_Ordinal=1").arg(e.campo)).toString(), e.guardado)
        << e.campo;
  EXPECT_EQ(Valor("Select ide_PteCuar & ide_PtePara & ide_PteMzo & ide_PteSolar From DesigBienPH").toString(),
            "-1-1-10");
  EXPECT_EQ(Marca("desbienPH"), "lleno");
  ASSERT_TRUE(Abrir("desbienPH", [&](Ventana& v) {
    for (const Elemento& e : kElementos) EXPECT_EQ(Texto(v, e.caja), e.mostrado) << e.caja;
    EXPECT_TRUE(static_cast<QCheckBox*>(Control(v, "chkPteMzo"))->isChecked());
    // A modification cancelled shows the stored row again.
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtSTitu_Solar"), "otro");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Texto(v, "txtSTitu_Solar"), "S");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(5)");
  }));
}

// Each parcel its own row; the delete removes only the current parcel's.
TEST_F(DesignacionPH, UnaFilaPorParcela) {
  Fila("DesigBienPH", 1, {"ide_Cuartel", "I"});
  ElegirParcela(1);
  ASSERT_TRUE(Abrir("desbienPH", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(0)");
    Escribir(Control(v, "txtSTitu_Cuartel"), "II");
    Boton(v, "cmdMant(3)");
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("DesigBienPH"), 2);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    // A plain Yes/No box: the title and the buttons, no icon.
    ASSERT_NE(ServicioDialogos::Ultimo(), nullptr);
    EXPECT_EQ(ServicioDialogos::Ultimo()->icono, vbSinIcono);
    EXPECT_EQ(ServicioDialogos::Ultimo()->botones, vbYesNo);
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar la Designación del Bien ?",
                                    "Confirma Eliminar la Designación del Bien ?"}));
  EXPECT_EQ(Valor("Select Id_Ordinal & ide_Cuartel From DesigBienPH").toString(), "1I");
  // The node counts the procedure's rows.
  EXPECT_EQ(Marca("desbienPH"), "lleno");
}

}  // namespace
}  // namespace kvx::sections::phsections
