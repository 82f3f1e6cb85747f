// The sides and surfaces windows driven as a user drives them: the survey
// sides with their surface, the sides by title, the discrepancy and the land
// surface, each opened from its node of the navigator.

#include <QApplication>
#include <QCheckBox>
#include <QDomDocument>
#include <QPlainTextEdit>

#include <functional>

#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/prueba/Teclas.h"
#include "sections/measurements/tests/FixturaMedicion.h"
#include "sections/prueba/Documento.h"

namespace kvx::sections::measurements::prueba {
namespace {

class LadosSuperficies : public FixturaMedicion {
 protected:
  // Alt, a side, the surface, Acep.
  void Lado(Ventana& v, const char* rumbo, const char* longitud, const char* cara, const char* lindero,
            const char* superficie = "375,25") {
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboRumboC"), rumbo);
    Escribir(v.Buscar("txtLongLadoC"), longitud);
    Elegir(v.Buscar("cboTipoCaraC"), QString::fromUtf8(cara));
    Escribir(v.Buscar("txtDescripcion"), QString::fromUtf8(lindero));
    Escribir(v.Buscar("txtSuperficieC"), superficie);
    Boton(v, "cmdMant(3)");
  }
  QList<long> Lados() {
    QList<long> r;
    auto rs = vgo_Base->AbrirRecordset("Select lad_Ordinal From LadosParcela Where Id_Ordinal=1 Order by lad_Ordinal");
    for (; !rs->EOF_(); rs->MoveNext()) r << long(rs->Value(0).toLongLong());
    return r;
  }
};

TEST_F(LadosSuperficies, LadosDeMensuraOrdinalesOchavaYUltimoLado) {
  Navegador();
  EXPECT_EQ(Marca("dcat"), "vacio");
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(v.Caption(), QString::fromUtf8("Trámites - Clase 3"));
    // Boundary required but for a corner cut.
    struct Caso {
      const char *cara, *lindero;
      bool guarda;
    };
    const Caso casos[] = {{"Frente", "Calle Mitre", true},
                          {"Ochava", "", true},
                          {"Costado", "", false},
                          {"Contrafrente", "Lote 4", true}};
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.cara);
      if (!c.guarda) Guion().Responder(vbOK);
      Lado(v, "N", "12,5", c.cara, c.lindero);
      EXPECT_EQ(Cuadros().size(), c.guarda ? 0 : 1);
      EXPECT_EQ(Modo(v), c.guarda ? Consulta : Alta);
      if (!c.guarda) Boton(v, "cmdMant(4)");
    }
    EXPECT_EQ(Lados(), (QList<long>{1, 2, 3}));
    EXPECT_EQ(Valor("Select lad_Long From LadosParcela Where lad_Ordinal=2").toDouble(), 12.5);
    EXPECT_EQ(Valor("Select Id_CaraParc From LadosParcela Where lad_Ordinal=2").toLongLong(), 4);
    EXPECT_EQ(Valor("Select sup_Metros From Superficie Where sup_DomCat='C'").toDouble(), 375.25);
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgLadosC")->FilasVisibles(), 3);
    // Side 2 of 3 deleted: the next side is 4.
    ClicFila(v, "dbgLadosC", 1);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Lado Seleccionado ?"});
    EXPECT_EQ(vgl_Partido, 0);
    Lado(v, "E", "30", "Costado", "Lote 5", "400");
    EXPECT_EQ(Lados(), (QList<long>{1, 3, 4}));
    EXPECT_EQ(Valor("Select sup_Metros From Superficie Where sup_DomCat='C'").toDouble(), 400.0);
    // "Mod" rewrites the current side only.
    ClicFila(v, "dbgLadosC", 2);
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtLongLadoC"), "31,75");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Valor("Select lad_Long From LadosParcela Where lad_Ordinal=4").toDouble(), 31.75);
    EXPECT_EQ(Lados().size(), 3);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Marca("dcat"), "lleno");

  // The last side takes the "C" row (discrepancy included) and the services.
  Ejecutar("Update Superficie Set sup_Discrepa=True, sup_TextoDis='x' Where sup_DomCat='C'");
  Fila("Infraestructura", 1, {"inf_Agua", true});
  Fila("Superficie", 1, {"sup_DomCat", "D", "sup_Metros", 380});
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    for (int i = 0; i < 3; ++i) {
      Guion().Responder(vbYes);
      Boton(v, "cmdMant(2)");
      EXPECT_EQ(Contar("Superficie", "sup_DomCat='C'"), i < 2 ? 1 : 0) << i;
    }
    EXPECT_EQ(Contar("LadosParcela"), 0);
    EXPECT_EQ(Contar("Infraestructura"), 0);
    EXPECT_EQ(Contar("Superficie", "sup_DomCat='D'"), 1);
    EXPECT_EQ(Texto(v, "txtSuperficieC"), "");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Marca("dcat"), "vacio");
}

// A side whose bearing the catalog lacks is never listed: deleting the one
// side the list shows is deleting the last side, and takes the surface and
// the services with it.
TEST_F(LadosSuperficies, UltimoLadoListadoConUnLadoSinRumboEnElCatalogo) {
  Navegador();
  Fila("LadosParcela", 1, {"lad_Ordinal", 1, "Id_Rumbo", 999, "lad_Long", 10, "Id_CaraParc", 1, "lad_Descr", "x"});
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Lado(v, "N", "12,5", "Frente", "Calle Mitre");
    EXPECT_EQ(Lados(), (QList<long>{1, 2}));
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgLadosC")->FilasVisibles(), 1);
    Boton(v, "cmdMant(5)");
  }));
  Fila("Infraestructura", 1, {"inf_Agua", true});
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Lado Seleccionado ?"});
    EXPECT_EQ(Lados(), (QList<long>{1}));
    EXPECT_EQ(Contar("Superficie", "sup_DomCat='C'"), 0);
    EXPECT_EQ(Contar("Infraestructura"), 0);
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Marca("dcat"), "vacio");
}

// "Acep" on a parcel type the section does not store (a parcel of a
// possession plan, which the procedure document names no partida for) tells
// so, stores nothing and goes back to browsing.
TEST_F(LadosSuperficies, TipoDeParcelaQueNoSeGuarda) {
  Tramite(8, 1, 101);
  vgb_Posesion = true;
  Parcela(1, {"Id_TipoParc", 4});
  ParcelaActual(1);
  const QString aviso =
      QString::fromUtf8("No se Guardaron los Datos: el Tipo de Parcela No Corresponde a Esta Sección");
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboRumboC"), "N");
    Escribir(v.Buscar("txtLongLadoC"), "10");
    Elegir(v.Buscar("cboTipoCaraC"), "Frente");
    Escribir(v.Buscar("txtDescripcion"), "Calle");
    Escribir(v.Buscar("txtSuperficieC"), "100");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(5)");
  }));
  ASSERT_TRUE(AbrirNodo("discrepa", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    Marcar(v.Buscar("chkDiscrep1(0)"), true);
    Escribir(v.Buscar("txtDiscrepa"), "Plancheta vieja");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_FALSE(v.Ctl<QCheckBox>("chkDiscrep1(0)")->isChecked());
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("LadosParcela"), 0);
  EXPECT_EQ(Contar("Superficie"), 0);
}

// The derived rows a procedure creates (kinds 2 and 3, class 2 and class 1)
// are offered "Datos de Mensura" and the discrepancy, and keep what is typed
// there: the child parcel's element of the package carries their surface.
TEST_F(LadosSuperficies, LaParcelaDerivadaGuardaSuMensura) {
  struct Caso {
    long clase, tipo, tipoParcela;
  };
  long id = 20;
  for (const Caso& c : {Caso{2, 206, 2}, Caso{2, 213, 3}, Caso{1, 101, 2}}) {
    SCOPED_TRACE(QString("%1 tipo %2").arg(c.tipo).arg(c.tipoParcela).toStdString());
    Tramite(++id, c.clase, c.tipo);
    Parcela(1, {"Id_TipoParc", 1});
    Parcela(2, {"Id_TipoParc", qlonglong(c.tipoParcela), "det_Pda", 0});
    ClicFila(Navegador(), "dbgParti", 1);
    ASSERT_EQ(vgl_OrdParcela, 2);
    EXPECT_EQ(Marca("dcat"), "vacio");
    ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
      Lado(v, "N", "20", "Frente", "Calle Mitre", "512,5");
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Modo(v), Consulta);
      EXPECT_EQ(v.Ctl<GrillaDatos>("dbgLadosC")->FilasVisibles(), 1);
      Boton(v, "cmdMant(5)");
    }));
    EXPECT_EQ(Marca("dcat"), "lleno");
    const QVariantList clave{qlonglong(id)};
    EXPECT_EQ(Valor("Select lad_Long From LadosParcela Where Id_Tramite=? And Id_Ordinal=2", clave).toDouble(), 20.0);
    EXPECT_EQ(Valor("Select sup_Metros From Superficie Where Id_Tramite=? And Id_Ordinal=2 And sup_DomCat='C'", clave)
                  .toDouble(),
              512.5);
    ASSERT_TRUE(AbrirNodo("discrepa", [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      Marcar(v.Buscar("chkDiscrep1(0)"), true);
      Escribir(v.Buscar("txtDiscrepa"), "Plancheta vieja");
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{});
      Boton(v, "cmdMant(5)");
    }));
    EXPECT_EQ(Valor("Select sup_TextoDis From Superficie Where Id_Tramite=? And Id_Ordinal=2 And sup_DomCat='C'", clave)
                  .toString(),
              "Plancheta vieja");
    EXPECT_EQ(Contar("Superficie", QString("Id_Tramite=%1 And Id_Ordinal=2").arg(id)), 1);
    EXPECT_EQ(Contar("Superficie", QString("Id_Tramite=%1 And Id_Ordinal=1").arg(id)), 0);
    declaration::DescargarLista();
  }
}

TEST_F(LadosSuperficies, ParcelaDominialYNoCitaSuperficie) {
  Navegador();
  EXPECT_EQ(Marca("parDom"), "vacio");
  EXPECT_EQ(Marca("ddom"), "vacio");
  ASSERT_TRUE(AbrirNodo("parDom", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(0)");
    // The apostrophe never reaches the text.
    Escribir(v.Buscar("txtDescripcion"), "Al N linda con D'Angelo");
    Escribir(v.Buscar("txtSuperficieD"), "1250,5");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_FALSE(Visible(v, "cmdMant(0)"));
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Valor("Select lad_Descr From LadosDominial Where lad_Ordinal=1").toString(), "Al N linda con DAngelo");
  EXPECT_EQ(Valor("Select sup_Metros From Superficie Where sup_DomCat='D'").toDouble(), 1250.5);
  EXPECT_EQ(Marca("parDom"), "lleno");
  EXPECT_EQ(Marca("ddom"), "lleno");

  // "No Cita Superficie" discards the number: Null and the mark.
  ASSERT_TRUE(AbrirNodo("parDom", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Marcar(v.Buscar("chkNoCita"), true);
    Boton(v, "cmdMant(3)");
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_TRUE(Valor("Select sup_Metros From Superficie Where sup_DomCat='D'").isNull());
  EXPECT_TRUE(Valor("Select sup_NoCita From Superficie Where sup_DomCat='D'").toBool());
  ASSERT_TRUE(AbrirNodo("parDom", [&](Ventana& v) {
    EXPECT_TRUE(v.Ctl<QCheckBox>("chkNoCita")->isChecked());
    EXPECT_EQ(Texto(v, "txtSuperficieD"), "");
    // Without the mark the surface is required again.
    Boton(v, "cmdMant(1)");
    Marcar(v.Buscar("chkNoCita"), false);
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros().size(), 1);
    EXPECT_EQ(Modo(v), Modificacion);
    Boton(v, "cmdMant(4)");
    // Deleting the only row takes the surface by title with it.
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar los Datos Cargados ?"});
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_FALSE(v.Ctl<QCheckBox>("chkNoCita")->isChecked());
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("LadosDominial"), 0);
  EXPECT_EQ(Contar("Superficie"), 0);
  EXPECT_EQ(Marca("parDom"), "vacio");
  EXPECT_EQ(Marca("ddom"), "vacio");
}

TEST_F(LadosSuperficies, DiscrepanciaChequeosYBaja) {
  Navegador();
  ASSERT_TRUE(AbrirNodo("discrepa", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    struct Caso {
      bool m1, m2, m3;
      const char* texto;
      const char* aviso;  // nullptr: stored
    };
    const Caso casos[] = {
        {false, false, false, "Plancheta vieja", "Debe Marcar un Motivo de Discrepancia"},
        {true, false, false, "   ", "Debe Cargar un Texto Justificando la Discrepancia Señalada"},
        {true, false, true, "  Plancheta de 1950  ", nullptr},
    };
    Boton(v, "cmdMant(0)");
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.texto);
      Marcar(v.Buscar("chkDiscrep1(0)"), c.m1);
      Marcar(v.Buscar("chkDiscrep1(1)"), c.m2);
      Marcar(v.Buscar("chkDiscrep1(2)"), c.m3);
      Escribir(v.Buscar("txtDiscrepa"), c.texto);
      if (c.aviso) Guion().Responder(vbOK);
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
      if (c.aviso) {
        EXPECT_EQ(Modo(v), Alta);
        EXPECT_EQ(Contar("Superficie"), 0);
      }
    }
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_TRUE(Visible(v, "cmdMant(1)"));
    EXPECT_FALSE(Visible(v, "cmdMant(0)"));
    Boton(v, "cmdMant(5)");
  }));
  // The row is created without a surface, the text kept as typed.
  EXPECT_TRUE(Valor("Select sup_Metros From Superficie Where sup_DomCat='C'").isNull());
  EXPECT_EQ(Valor("Select sup_TextoDis From Superficie").toString(), "  Plancheta de 1950  ");
  EXPECT_EQ(Contar("Superficie", "sup_Discrepa=True And sup_Discrep1=True And sup_Discrep2=False And sup_Discrep3=True"), 1);
  EXPECT_EQ(Marca("discrepa"), "lleno");

  // "Baja" clears the four flags and the text; the row and its surface stay.
  Ejecutar("Update Superficie Set sup_Metros=300");
  ASSERT_TRUE(AbrirNodo("discrepa", [&](Ventana& v) {
    EXPECT_TRUE(v.Ctl<QCheckBox>("chkDiscrep1(2)")->isChecked());
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar los Datos Cargados ?"});
    EXPECT_TRUE(Visible(v, "cmdMant(0)"));
    EXPECT_EQ(v.Ctl<QPlainTextEdit>("txtDiscrepa")->toPlainText(), "");
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("Superficie", "sup_Discrepa=False And sup_Discrep1=False And sup_Discrep3=False And sup_TextoDis Is Null"),
            1);
  EXPECT_EQ(Valor("Select sup_Metros From Superficie").toDouble(), 300.0);
  EXPECT_EQ(Marca("discrepa"), "vacio");

  // A discrepancy typed again lands on the same row, which keeps its surface.
  ASSERT_TRUE(AbrirNodo("discrepa", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Marcar(v.Buscar("chkDiscrep1(1)"), true);
    Escribir(v.Buscar("txtDiscrepa"), "Otra plancheta");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("Superficie"), 1);
  EXPECT_EQ(Contar("Superficie", "sup_DomCat='C' And sup_Discrepa=True And sup_Discrep1=False And sup_Discrep2=True "
                                 "And sup_TextoDis='Otra plancheta'"),
            1);
  EXPECT_EQ(Valor("Select sup_Metros From Superficie").toDouble(), 300.0);
  EXPECT_EQ(Marca("discrepa"), "lleno");
}

// The land surface is the "-" row alone: the cadastral and dominial rows of
// the parcel are neither shown, nor edited, nor deleted.
TEST_F(LadosSuperficies, SuperficieTierraSoloLaFilaDeTierra) {
  Tramite(9, 20, 2005);
  Parcela(1);
  ParcelaActual(1);
  Fila("Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300, "sup_Discrepa", true});
  Fila("Superficie", 1, {"sup_DomCat", "D", "sup_Metros", 310});
  ASSERT_TRUE(AbrirNodo("supTierra", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Texto(v, "txtSuperficie"), "");
    Boton(v, "cmdMant(0)");
    // The pressed button hides itself; the typing must reach the box.
    EXPECT_EQ(v.focusWidget(), v.Buscar("txtSuperficie"));
    Escribir(v.Buscar("txtSuperficie"), "1500,25");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_FALSE(Visible(v, "cmdMant(0)"));
    EXPECT_EQ(Valor("Select sup_Metros From Superficie Where sup_DomCat='-'").toDouble(), 1500.25);
    // "Canc" after "Mod" shows the stored value again.
    Boton(v, "cmdMant(1)");
    EXPECT_EQ(v.focusWidget(), v.Buscar("txtSuperficie"));
    Escribir(v.Buscar("txtSuperficie"), "9");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Texto(v, "txtSuperficie"), "1.500,25");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Superficie Tierra ?"});
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_TRUE(Visible(v, "cmdMant(0)"));
    EXPECT_EQ(v.focusWidget(), v.Buscar("cmdMant(0)"));
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("Superficie", "sup_DomCat='-'"), 0);
  EXPECT_EQ(Valor("Select sup_Metros From Superficie Where sup_DomCat='C'").toDouble(), 300.0);
  EXPECT_EQ(Valor("Select sup_Metros From Superficie Where sup_DomCat='D'").toDouble(), 310.0);
}

// A point typed where it cannot be a thousands point keeps no meaning of its
// own: "600.57" in "Superficie (m2)" is refused as the box is left and again
// at "Acep", naming the box and its decimal comma, and nothing is stored;
// typed with the comma it is stored and carried as 600,57, not 60.057.
TEST_F(LadosSuperficies, UnPuntoNoMultiplicaLaSuperficie) {
  Tramite(9, 20, 2005);
  Parcela(1);
  ParcelaActual(1);
  const QString aviso = QString::fromUtf8(
      "El dato \"Superficie (m2)\" separa los decimales con la coma decimal; el punto sólo separa los miles, de a tres "
      "cifras (1.234,5).");
  ASSERT_TRUE(AbrirNodo("supTierra", [&](Ventana& v) {
    QApplication::setActiveWindow(&v);
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtSuperficie"), "600.57");
    Guion().Responder(vbOK).Responder(vbOK);
    ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Tab)) << kvx::prueba::DondeEstanLasTeclas();
    EXPECT_EQ(Texto(v, "txtSuperficie"), "600.57");  // as typed, not 60.057
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), (QStringList{aviso, aviso}));
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(v.focusWidget(), v.Buscar("txtSuperficie"));
    EXPECT_EQ(Contar("Superficie"), 0);
    Escribir(v.Buscar("txtSuperficie"), "600,57");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_DOUBLE_EQ(Valor("Select sup_Metros From Superficie Where sup_DomCat='-'").toDouble(), 600.57);
  const kvx::sections::prueba::DocumentoTramite d = kvx::sections::prueba::ConstruirDocumento(kvx::sections::prueba::kCuit, 9);
  const QDomElement sup = d.doc.elementsByTagName("superficieTierra").item(0).firstChildElement("superficie");
  EXPECT_EQ(sup.text(), "0000006005700") << d.Avisos();
}

// "Salir" stays enabled while adding in these windows, as designed; Tab from
// "Canc" lands on it, and Enter there is refused as the close box is: the
// notice says to accept or cancel first, and the window stays adding with
// what was typed, which "Acep" then stores.
TEST_F(LadosSuperficies, SalirMientrasSeAgregaNoDejaLoTecleado) {
  const QString aviso =
      QString::fromUtf8("Hay datos ingresados sin guardar. Para cerrar la ventana, primero acéptelos o cancele su ingreso.");
  struct Caso {
    const char* nodo;
    std::function<void(Ventana&)> teclear;
    const char* tabla;
    const char* guardado;  // the row "Acep" stores
  };
  const Caso casos[] = {
      {"discrepa",
       [](Ventana& v) {
         Marcar(v.Buscar("chkDiscrep1(0)"), true);
         Escribir(v.Buscar("txtDiscrepa"), "Plancheta vieja");
       },
       "Superficie", "sup_DomCat='C' And sup_Discrep1=True And sup_TextoDis='Plancheta vieja'"},
      {"dcat",
       [](Ventana& v) {
         Elegir(v.Buscar("cboRumboC"), "N");
         Escribir(v.Buscar("txtLongLadoC"), "10");
         Elegir(v.Buscar("cboTipoCaraC"), "Frente");
         Escribir(v.Buscar("txtDescripcion"), "Calle Mitre");
         Escribir(v.Buscar("txtSuperficieC"), "250");
       },
       "LadosParcela", "lad_Descr='Calle Mitre'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    bool cerrada = false;
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      Boton(v, "cmdMant(0)");
      c.teclear(v);
      // Tab on to "Canc", then once more.
      for (int i = 0; i < 20 && QApplication::focusWidget() != v.Buscar("cmdMant(4)"); ++i)
        ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Tab)) << kvx::prueba::DondeEstanLasTeclas();
      ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Tab));
      ASSERT_EQ(QApplication::focusWidget(), v.Buscar("cmdMant(5)")) << kvx::prueba::DondeEstanLasTeclas();
      Guion().Responder(vbOK);
      ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Return));
      EXPECT_EQ(Cuadros(), QStringList{aviso});
      EXPECT_TRUE(v.isVisible());
      EXPECT_EQ(Modo(v), Alta);
      EXPECT_EQ(Contar(c.tabla), 0);
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Modo(v), Consulta);
      // Browsing, "Salir" closes the window.
      v.Buscar("cmdMant(5)")->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Return));
      cerrada = !v.isVisible();
    }));
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(Contar(c.tabla, c.guardado), 1);
  }
}

// A land surface that cannot be read is told once, and "Salir" still closes
// the window: when the read fails at the opening, and when it fails after it
// ("Mod" reads the stored value again, "Canc" and "Baja" go back to it).
TEST_F(LadosSuperficies, SuperficieTierraSeCierraTrasUnaLecturaFallida) {
  Tramite(9, 20, 2005);
  Parcela(1);
  ParcelaActual(1);
  Fila("Superficie", 1, {"sup_DomCat", "-", "sup_Metros", 900});
  const auto fallar = [this] { Nativo("ALTER TABLE Superficie RENAME TO SuperficieAparte"); };
  const auto volver = [this] { Nativo("ALTER TABLE SuperficieAparte RENAME TO Superficie"); };
  struct Caso {
    const char* cuando;
    bool alAbrir;
    std::vector<const char*> botones;  // pressed once the read fails
    std::vector<int> respuestas;       // to the boxes, in order (more than they need)
    int fallas;                        // the failures told
  };
  const Caso casos[] = {
      {"al abrir", true, {}, {vbOK, vbOK}, 1},
      {"Mod y Canc", false, {"cmdMant(1)", "cmdMant(4)"}, {vbOK, vbOK, vbOK}, 1},
      {"Baja", false, {"cmdMant(2)"}, {vbYes, vbOK, vbOK}, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuando);
    if (c.alAbrir) fallar();
    for (int r : c.respuestas) Guion().Responder(r);
    bool cerrada = false;
    ASSERT_TRUE(AbrirNodo("supTierra", [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      if (!c.alAbrir) fallar();
      for (const char* b : c.botones) Boton(v, b);
      EXPECT_TRUE(Habilitado(v, "cmdMant(5)"));
      Boton(v, "cmdMant(5)");
      cerrada = !v.isVisible();
    }));
    EXPECT_TRUE(cerrada);
    // Each failing statement is told once: the read, and the delete before it.
    EXPECT_EQ(Cuadros().filter("No se encuentra la tabla").size(), c.fallas);
    volver();
    ServicioDialogos::Limpiar();
  }
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
