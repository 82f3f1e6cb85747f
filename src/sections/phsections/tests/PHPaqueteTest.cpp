// The rows these windows write reach the procedure document of the transfer
// package: a class 13 procedure with its designation, domain inscription,
// antecedent plan and notes, and a class 3 type 2 one with the unit's
// designation by plan.

#include <QDomDocument>

#include "AyudaPH.h"
#include "transfer/Documentos.h"

namespace kvx::sections::phsections {
namespace {

// Follows a slash-separated path down from `desde`, taking the first child of each name, so later
// siblings of the same name are not seen. A missing step gives a null element, which the remaining
// steps pass along and whose text() is "": an expected "" therefore also matches an absent
// element.
QDomElement Elemento(const QDomElement& desde, const QString& camino) {
  QDomElement e = desde;
  for (const QString& paso : camino.split(u'/')) e = e.firstChildElement(paso);
  return e;
}

class PaquetePH : public PruebaPH {
 protected:
  // Builds the document anew from the database at each call, for the procedure in vgl_IdTramite,
  // so the windows must have saved their rows before it runs.
  QDomElement Documento() {
    QDomDocument doc;
    EXPECT_TRUE(transfer::ConstruirDocumentoTramite(*vgo_Base, doc, prueba::kCuit, vgl_IdTramite, "KVX-45-1001"));
    return doc.documentElement();
  }
};

TEST_F(PaquetePH, Clase13ConLosDatosDeSusVentanas) {
  Procedimiento(13, 1301);
  // The designation window accepts with cmdMant(3) and leaves with cmdMant(5), where the notes and
  // description windows use 4 and 3; hence the two extra arguments.
  ASSERT_TRUE(Agregar(
      "desbienPH",
      [&](Ventana& v) {
        Escribir(Control(v, "txtSTitu_Cuartel"), "IV");
        Escribir(Control(v, "txtSTitu_ManzanaN"), "12");
        Tildar(Control(v, "chkPteManz"), true);
      },
      "cmdMant(3)", "cmdMant(5)"));
  ASSERT_TRUE(Agregar("inscdomPH", [&](Ventana& v) {
    Elegir(Control(v, "cboDominio"), "Matrícula");
    Escribir(Control(v, "txtNroDom"), "4567");
  }));
  ASSERT_TRUE(Agregar("planoantPH", [&](Ventana& v) {
    Escribir(Control(v, "txtOrden"), "88");
    Escribir(Control(v, "txtAno"), "1990");
  }));
  ASSERT_TRUE(Agregar("notasPH", [&](Ventana& v) {
    Elegir(Control(v, "cboTipo"), "Nota de propiedad horizontal 1");
    Tildar(Control(v, "chkConsta"), true);
    Escribir(Control(v, "txtNota"), "Reglamento");
  }));
  const QDomElement sub = Elemento(Documento(), "subtramites/subtramite");
  EXPECT_EQ(Elemento(sub, "designacionBienPH/cuartel").text(), "IV");
  EXPECT_EQ(Elemento(sub, "designacionBienPH/manzanaNumero").text(), "12");
  EXPECT_EQ(Elemento(sub, "designacionBienPH/pteManzana").text(), "VERDADERO");
  // Not typed above: the window supplies the 45 itself.
  EXPECT_EQ(Elemento(sub, "planoAntecedente/partidoPA").text(), "45");
  EXPECT_EQ(Elemento(sub, "planoAntecedente/nroOrdenPA").text(), "88");
  EXPECT_EQ(Elemento(sub, "planoAntecedente/anioPA").text(), "1990");
  EXPECT_EQ(Elemento(sub, "notasPH/tipoNota").text(), "1");
  // The notes table keeps the case as typed; the capitals appear only in the document.
  EXPECT_EQ(Elemento(sub, "notasPH/textoNota").text(), "REGLAMENTO");
  const QDomElement insc = Elemento(sub, "parcelaOrigen/partidaOrigen/identificacion/inscripcionDominio");
  EXPECT_EQ(Elemento(insc, "tipo").text(), "5");
  EXPECT_EQ(Elemento(insc, "numero").text(), "4567");
  EXPECT_EQ(Elemento(insc, "anio").text(), "");  // no year: stored 0
}

TEST_F(PaquetePH, Clase3Tipo2ConLaDescripcion) {
  Procedimiento(3, 302);
  Ejecutar("Update Tramites Set Id_NDD=2");  // a destination of the catalog
  ASSERT_TRUE(Agregar("dinm", [&](Ventana& v) {
    // The date is typed day first, 02052010, and leaves in the document year first, 20100502.
    PlanoDescripcion(v, "321", "2010", "02052010", "4", 2);
    Escribir(Control(v, "txtPoligono"), "00-01;01-01");
    for (const char* c : {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon", "txtSuperP"})
      Escribir(Control(v, c), QString(c) == "txtSupCub" ? "55,5" : "0");
    // The total is worked out on leaving a surface box, so the focus must move off the last one
    // before the accept.
    Control(v, "txtPoligono")->setFocus();
  }));
  const QDomElement d = Elemento(Documento(), "subtramites/subtramite/parcelaOrigen/partidaOrigen/identificacion/designacionPlanoPH");
  ASSERT_FALSE(d.isNull());
  EXPECT_EQ(Elemento(d, "numero").text(), "321");
  EXPECT_EQ(Elemento(d, "aprobado").text(), "20100502");
  // The stored code is not the option's index: OpEstado(2) stores 1, while OpEstado(1) stores 2.
  EXPECT_EQ(Elemento(d, "estadoPH").text(), "1");
  EXPECT_EQ(Elemento(d, "poligonos").text(), "00-01;01-01");
  // 55,5 plus four zeros is 55.5, written with four implied decimals (555000) and zero-filled to
  // 13 digits.
  EXPECT_EQ(Elemento(d, "supTotal").text(), "0000000555000");
}

}  // namespace
}  // namespace kvx::sections::phsections
