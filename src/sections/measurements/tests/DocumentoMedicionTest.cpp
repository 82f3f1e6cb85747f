// What the survey windows store reaches the procedure document: one row
// entered through each window (its node's mark turning filled), then the
// document built from the tables.

#include <QDomDocument>

#include <functional>

#include "declaration/Enlaces.h"
#include "platform/forms/OtrosControles.h"

#include "sections/measurements/tests/FixturaMedicion.h"
#include "sections/prueba/Documento.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections::measurements::prueba {
namespace {

// Each case compares the set of tag names in the document before and after one row is entered, so
// a tag that appears can be put down to that window's row.
class DocumentoMedicion : public FixturaMedicion {
 protected:
  // Flattens the document to its tag names, parents before children and repeats kept. Every call
  // builds the document again from the tables, so rows stored since the last call show up.
  QStringList Elementos(long id) {
    const kvx::sections::prueba::DocumentoTramite d =
        kvx::sections::prueba::ConstruirDocumento(kvx::sections::prueba::kCuit, id);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(d.construido) << d.Avisos();
    const QDomDocument& doc = d.doc;
    QStringList r;
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(const QDomElement&)> recorrer = [&](const QDomElement& e) {
      r << e.tagName();
      for (QDomElement h = e.firstChildElement(); !h.isNull(); h = h.nextSiblingElement()) recorrer(h);
    };
    recorrer(doc.documentElement());
    return r;
  }
};

TEST_F(DocumentoMedicion, LasFilasLleganAlDocumento) {
  struct Caso {
    long clase, tipo;
    const char* nodo;
    const char* abrir;  // "Alt", or "Mod" for the attribute
    std::vector<Entrada> entradas;
    // The accepting button differs by window: "infra" and "atri" use cmdMant(4), the others
    // cmdMant(3).
    const char* aceptar;
    // Tags that must be absent before the entry and present after it.
    QStringList elementos;
  };
  using G = QueHace;
  const Caso casos[] = {
      {3, 301, "dcat", "cmdMant(0)",
       {{G::Elige, "cboRumboC", "N"}, {G::Escribe, "txtLongLadoC", "10"}, {G::Elige, "cboTipoCaraC", "Frente"},
        {G::Escribe, "txtDescripcion", "Calle Mitre"}, {G::Escribe, "txtSuperficieC", "250"}},
       "cmdMant(3)", {"descripcionCatastral", "lado", "rumbo", "linderos", "superficie"}},
      {3, 301, "parDom", "cmdMant(0)",
       {{G::Escribe, "txtDescripcion", "Al N linda con calle Mitre"}, {G::Escribe, "txtSuperficieD", "250"}},
       "cmdMant(3)", {"descripcionDominial", "noCita"}},
      {3, 301, "discrepa", "cmdMant(0)",
       {{G::Tilda, "chkDiscrep1(0)"}, {G::Escribe, "txtDiscrepa", "Plancheta vieja"}},
       "cmdMant(3)", {"discrepancia", "linderosPlanchetaDesactualizada", "textoDiscrepancia"}},
      {3, 301, "datcompl", "cmdMant(0)",
       {{G::Escribe, "txtCalle", "Mitre"}, {G::Escribe, "txtDistancia", "25"}, {G::Escribe, "txtAncho", "12"}},
       "cmdMant(3)", {"datosComplementarios", "parcelaEnEsquina", "aCalle"}},
      {3, 301, "infra", "cmdMant(0)", {{G::Tilda, "chkGas"}}, "cmdMant(4)", {"servicio"}},
      {1, 101, "atri", "cmdMant(1)",
       {{G::PrimerItem, "lstAtributos"}, {G::Escribe, "txtFondo", "30"}, {G::Elige, "cboTipoFondo", "Medido"}},
       "cmdMant(4)", {"atributoTierra"}},
      {20, 2005, "supTierra", "cmdMant(0)", {{G::Escribe, "txtSuperficie", "900"}}, "cmdMant(3)", {"superficieTierra"}},
  };
  // Incremented before use, so the cases get procedures 21, 22 and so on, apart from the fixture's
  // 7 and from each other's rows.
  long id = 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    Tramite(++id, c.clase, c.tipo);
    // A destination of the catalog, as the procedure list stores it.
    Ejecutar("Update Tramites Set Id_NDD=2, Id_OrigenTra=2, Id_Profes=1 Where Id_Tramite=?", {qlonglong(id)});
    // Land attributes go on the parcels the procedure creates.
    Parcela(1, QString(c.nodo) == "atri" ? QVariantList{"Id_TipoParc", 3} : QVariantList{});
    ParcelaActual(1);
    // Without this check, a tag the document carries anyway would let the later check pass with
    // nothing stored.
    for (const QString& e : c.elementos) EXPECT_FALSE(Elementos(id).contains(e)) << e.toStdString();
    Navegador();
    EXPECT_EQ(Marca(c.nodo), "vacio");
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      Boton(v, c.abrir);
      Entrar(v, c.entradas);
      Boton(v, c.aceptar);
      // A refused entry would show a box or leave the window editing, so it fails here rather than
      // as a missing tag below.
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Modo(v), Consulta);
      // Unloaded directly because the closing button's index is not the same in every window.
      v.Unload();
    }));
    EXPECT_EQ(Marca(c.nodo), "lleno");
    const QStringList hay = Elementos(id);
    for (const QString& e : c.elementos) EXPECT_TRUE(hay.contains(e)) << e.toStdString();
    kvx::declaration::DescargarLista();
    // Objects given to deleteLater wait for an event loop, which this test body does not return to
    // between cases, so their deletion is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
