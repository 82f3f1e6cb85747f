// The notes of horizontal property (node notasPH): numbering, one note per
// type on add and modify, the mark, the text without apostrophes, and a note
// whose type the catalog lacks listed, changed and deleted.

#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include "AyudaPH.h"
#include "platform/forms/GrillaDatos.h"

namespace kvx::sections::phsections {
namespace {

class NotasPH : public PruebaPH {
 protected:
  void SetUp() override {
    PruebaPH::SetUp();
    Procedimiento(13, 1305);
  }
  static GrillaDatos* Grilla(Ventana& v) { return static_cast<GrillaDatos*>(Control(v, "dbgNotas")); }
  static QStringList Filas(Ventana& v) {
    QStringList f;
    auto* g = Grilla(v);
    for (int i = 0; i < g->FilasVisibles(); ++i) f << g->Texto(i, 0) + ":" + g->Texto(i, 1);
    return f;
  }
  // "Alt", the type, the mark and the text, "Acep".
  void Agregar(Ventana& v, const QString& tipo, bool consta, const QString& texto) {
    Boton(v, "cmdMant(0)");
    Elegir(Control(v, "cboTipo"), tipo);
    Tildar(Control(v, "chkConsta"), consta);
    Escribir(Control(v, "txtNota"), texto);
    Boton(v, "cmdMant(4)");
  }
};

const QString kTipo2 = "Nota de propiedad horizontal 2";
const QString kTipo3 = "Nota de propiedad horizontal 3";
const QString kTipo4 = "Nota de propiedad horizontal 4";

TEST_F(NotasPH, NumeracionDuplicadosYTexto) {
  EXPECT_EQ(Marca("notasPH"), "vacio");
  ASSERT_TRUE(Abrir("notasPH", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
    Agregar(v, kTipo2, true, "Uso 'exclusivo' de cocheras");
    EXPECT_EQ(Modo(v), Consulta);
    Agregar(v, kTipo3, false, "Segunda");
    EXPECT_EQ(Filas(v), (QStringList{"1:" + kTipo2, "2:" + kTipo3}));
    // A type the procedure already has, whichever row is shown.
    Guion().Responder(vbOK);
    Agregar(v, kTipo2, false, "Repetida");
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtNota"), "Repetida");
    Boton(v, "cmdMant(5)");
    // Modify the second note: keeping its type passes, taking the first's does not.
    Grilla(v)->SetRow(1);
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtNota"), "Segunda, corregida");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Grilla(v)->SetRow(1);
    Boton(v, "cmdMant(1)");
    Elegir(Control(v, "cboTipo"), kTipo2);
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Modificacion);
    Boton(v, "cmdMant(5)");
    // The highest number deleted is used again.
    Grilla(v)->SetRow(1);
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("NotasPH"), 2);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    Agregar(v, kTipo4, false, "Tercera");
    EXPECT_EQ(Filas(v), (QStringList{"1:" + kTipo2, "2:" + kTipo4}));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), (QStringList{"Tipo de Nota Duplicado", "Tipo de Nota Duplicado", "Confirma Eliminar la Nota ?",
                                    "Confirma Eliminar la Nota ?"}));
  EXPECT_EQ(Valor("Select not_Texto From NotasPH Where Id_Ordinal=1").toString(), "Uso exclusivo de cocheras");
  EXPECT_EQ(Valor("Select not_Consta & '|' & Id_Nota From NotasPH Where Id_Ordinal=1").toString(), "-1|2");
  EXPECT_EQ(Valor("Select not_Consta & '|' & Id_Nota From NotasPH Where Id_Ordinal=2").toString(), "0|4");
  EXPECT_EQ(Marca("notasPH"), "lleno");
}

// A pasted text loses its apostrophes first and is then cut to the note's
// 2500 characters, so the apostrophes do not take the place of its end.
TEST_F(NotasPH, PegadoSinApostrofesYHastaSuLargo) {
  const QString largo(2499, u'x');
  ASSERT_TRUE(Abrir("notasPH", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Elegir(Control(v, "cboTipo"), kTipo2);
    auto* nota = static_cast<QPlainTextEdit*>(Control(v, "txtNota"));
    nota->setFocus();
    QApplication::clipboard()->setText(largo + "''yz");
    QTest::keyClick(nota, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nota->toPlainText(), largo + "y");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select not_Texto From NotasPH Where Id_Ordinal=1").toString(), largo + "y");
}

// A note whose type code the catalog does not hold still travels in the
// package: it is listed with an empty type and can be changed and deleted.
TEST_F(NotasPH, NotaSinTipoEnElCatalogo) {
  Fila("NotasPH", 1, {"Id_Nota", 99, "not_Texto", "huérfana"});
  Fila("NotasPH", 2, {"Id_Nota", 3, "not_Texto", "con tipo"});
  ASSERT_TRUE(Abrir("notasPH", [&](Ventana& v) {
    EXPECT_EQ(Filas(v), (QStringList{"1:", "2:" + kTipo3}));
    EXPECT_EQ(Texto(v, "txtNota"), "huérfana");
    EXPECT_EQ(Texto(v, "cboTipo"), "");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Filas(v), QStringList{"2:" + kTipo3});
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Nota ?"});
  EXPECT_EQ(Valor("Select Count(*) From NotasPH Where Id_Nota=99").toLongLong(), 0);
}

}  // namespace
}  // namespace kvx::sections::phsections
