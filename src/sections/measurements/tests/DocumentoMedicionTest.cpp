// What the survey windows store reaches the procedure document: one row
// entered through each window (its node's mark turning filled), then the
// document built from the tables.

#include <QDomDocument>

#include <functional>

#include "declaration/Enlaces.h"
#include "platform/forms/OtrosControles.h"

#include "sections/measurements/tests/FixturaMedicion.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections::measurements::prueba {
namespace {

class DocumentoMedicion : public FixturaMedicion {
 protected:
  QStringList Elementos(long id) {
    QStringList avisos;
    transfer::InstalarReportero([&](const QString& t, int, const QString&) { avisos << t; });
    QDomDocument doc;
    EXPECT_TRUE(transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kvx::sections::prueba::kCuit, id, "KVX-12-3457"))
        << avisos.join(" | ").toStdString();
    transfer::InstalarReportero({});
    QStringList r;
    std::function<void(const QDomElement&)> recorrer = [&](const QDomElement& e) {
      r << e.tagName();
      for (QDomElement h = e.firstChildElement(); !h.isNull(); h = h.nextSiblingElement()) recorrer(h);
    };
    recorrer(doc.documentElement());
    return r;
  }
};

TEST_F(DocumentoMedicion, LasFilasLleganAlDocumento) {
  using Guion = std::function<void(Ventana&)>;
  struct Caso {
    long clase, tipo;
    const char* nodo;
    Guion entrar;
    QStringList elementos;
  };
  const Guion lado = [](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboRumboC"), "N");
    Escribir(v.Buscar("txtLongLadoC"), "10");
    Elegir(v.Buscar("cboTipoCaraC"), "Frente");
    Escribir(v.Buscar("txtDescripcion"), "Calle Mitre");
    Escribir(v.Buscar("txtSuperficieC"), "250");
    Boton(v, "cmdMant(3)");
  };
  const Guion dominial = [](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtDescripcion"), "Al N linda con calle Mitre");
    Escribir(v.Buscar("txtSuperficieD"), "250");
    Boton(v, "cmdMant(3)");
  };
  const Guion discrepancia = [](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Marcar(v.Buscar("chkDiscrep1(0)"), true);
    Escribir(v.Buscar("txtDiscrepa"), "Plancheta vieja");
    Boton(v, "cmdMant(3)");
  };
  const Guion complementarios = [](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtCalle"), "Mitre");
    Escribir(v.Buscar("txtDistancia"), "25");
    Escribir(v.Buscar("txtAncho"), "12");
    Boton(v, "cmdMant(3)");
  };
  const Guion servicio = [](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Marcar(v.Buscar("chkGas"), true);
    Boton(v, "cmdMant(4)");
  };
  const Guion atributo = [](Ventana& v) {
    Boton(v, "cmdMant(1)");
    auto* l = v.Ctl<ListaChequeo>("lstAtributos");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    QTest::keyClick(l, Qt::Key_Space);
    Escribir(v.Buscar("txtFondo"), "30");
    Elegir(v.Buscar("cboTipoFondo"), "Medido");
    Boton(v, "cmdMant(4)");
  };
  const Guion tierra = [](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtSuperficie"), "900");
    Boton(v, "cmdMant(3)");
  };
  const Caso casos[] = {
      {3, 301, "dcat", lado, {"descripcionCatastral", "lado", "rumbo", "linderos", "superficie"}},
      {3, 301, "parDom", dominial, {"descripcionDominial", "noCita"}},
      {3, 301, "discrepa", discrepancia, {"discrepancia", "linderosPlanchetaDesactualizada", "textoDiscrepancia"}},
      {3, 301, "datcompl", complementarios, {"datosComplementarios", "parcelaEnEsquina", "aCalle"}},
      {3, 301, "infra", servicio, {"servicio"}},
      {1, 101, "atri", atributo, {"atributoTierra"}},
      {20, 2005, "supTierra", tierra, {"superficieTierra"}},
  };
  long id = 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    Tramite(++id, c.clase, c.tipo);
    // A destination of the catalog, as the procedure list stores it.
    Ejecutar("Update Tramites Set Id_NDD=2, Id_OrigenTra=2, Id_Profes=1 Where Id_Tramite=?", {qlonglong(id)});
    // Land attributes go on the parcels the procedure creates.
    Parcela(1, QString(c.nodo) == "atri" ? QVariantList{"Id_TipoParc", 3} : QVariantList{});
    ParcelaActual(1);
    for (const QString& e : c.elementos) EXPECT_FALSE(Elementos(id).contains(e)) << e.toStdString();
    Navegador();
    EXPECT_EQ(Marca(c.nodo), "vacio");
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      c.entrar(v);
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Modo(v), Consulta);
      v.Unload();
    }));
    EXPECT_EQ(Marca(c.nodo), "lleno");
    const QStringList hay = Elementos(id);
    for (const QString& e : c.elementos) EXPECT_TRUE(hay.contains(e)) << e.toStdString();
    kvx::declaration::DescargarLista();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
