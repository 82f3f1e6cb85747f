// The sketch windows reached from the navigator's Siguiente and driven as a
// user drives them: the entry rules, the polygon save with its installations,
// the rural parcel selector, and the road to a final procedure whose
// document carries the sketch.

#include <QAccessible>
#include <QLabel>
#include <QTableView>

#include <functional>

#include <QDomDocument>

#include "platform/forms/GrillaDatos.h"
#include "sections/drawing/tests/CroquisEntorno.h"
#include "sections/prueba/Documento.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections::drawing {
namespace {

using namespace prueba;

class EntradaCroquis : public EntornoCroquis {
 protected:
  // A click on the grid's row, as a user picks a polygon.
  static void ElegirFila(Ventana& w, int fila) {
    auto* g = w.Ctl<GrillaDatos>("dbgCroquis");
    QTableView* t = g->Vista();
    const QRect r = t->visualRect(t->model()->index(fila, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
  }
  QVariant Croquis(const char* campo, long nro) {
    return Valor(QString("Select %1 From Croquis Where cro_NroPoligono=?").arg(campo), {qlonglong(nro)});
  }
};

TEST_F(EntradaCroquis, UrbanoComoUnUsuario) {
  Procedimiento(1, 7, 702);
  Data("903", 1, 100.0, 0.0);
  Data("903", 2, 0.0, 0.0);  // no built surface: offered only through its installations
  Data("904", 1, 50.0, 0.0);
  Data("915", 1, 0.0, 0.0);
  Fila("FormuDest915", -1, {"frm_Formu", "915", "Id_OrdPpal", 1, "Id_Ordinal", 1, "frm_Rubro", "A", "frm_SupJusti", 42.5});
  Instalacion("903", 1, 16);
  Instalacion("903", 1, 218, 25, 1);  // a pool: drawn, never ticked
  Instalacion("903", 2, 17);
  PonerFinal("Si");
  const QString duplicado = U("Ya Fueron Cargados los Datos para ese Polígono");
  const bool abierta = Siguiente([&](Ventana& w) {
    EXPECT_EQ(w.objectName(), "frmCroquis");
    EXPECT_EQ(w.Caption(), "Datos del Plano");
    EXPECT_EQ(w.HelpContextID, 524);
    EXPECT_EQ(Items(w, "cboAccesion"), (QStringList{"903-1", "904-1", "915-1"}));
    EXPECT_EQ(Modo(w), ConsultaVacia);

    // Keys that do not fit are dropped; "1234,5" is stored as 1234.5.
    Agregar(w, "3x", "-1a", "903-1", "Cubierta", "1234,5");
    EXPECT_EQ(Texto(w, "txtNroPoligono"), "3");
    EXPECT_EQ(Texto(w, "txtPlanta"), "-1");
    EXPECT_EQ(Items(w, "lstInstComp"), (QStringList{U("Instalación complementaria 16"), U("Instalación complementaria 17 (903-2)")}));
    Tildar(w, U("Instalación complementaria 16"));
    Boton(w, "cmdMant(3)");
    EXPECT_EQ(Modo(w), Consulta);
    EXPECT_EQ(Croquis("cro_Superficie", 3).toDouble(), 1234.5);
    EXPECT_EQ(Croquis("cro_Planta", 3).toLongLong(), -1);
    EXPECT_EQ(Croquis("Id_Ordinal", 3).toLongLong(), 1);
    EXPECT_EQ(Contar("CroquisIC", "cro_Formu='903-1' And Id_Ordinal=1 And cro_NroPoligono=3 And Id_ValorIC=16"), 1);

    // Refusals: the message, the mode kept, nothing written.
    struct Rechazo {
      const char* nro;
      const char* accesion;
      QString mensaje;
    } rechazos[] = {
        {"3", "904-1", duplicado},
        {"3", "903-1", U("Ya Fueron Cargados los Datos del Polígono para el Formulario Seleccionado")},
    };
    for (const Rechazo& r : rechazos) {
      SCOPED_TRACE(r.accesion);
      Agregar(w, r.nro, "0", r.accesion, "Cubierta", "1");
      Guion().Responder(vbOK);
      Boton(w, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{r.mensaje});
      EXPECT_EQ(Modo(w), Alta);
      Boton(w, "cmdMant(4)");
    }
    EXPECT_EQ(Contar("Croquis"), 1);

    // The type rule when the type list is left, by the accession's form.
    struct Tipo {
      const char* nro;
      const char* accesion;
      const char* elegido;
      QString aviso;
      const char* guardado;
    } tipos[] = {
        {"7", "903-1", "A Justipreciar", U("El Tipo debe ser <Cubierta> o <Semicubierta>."), "Semicubierta"},
        {"8", "915-1", "Cubierta", U("El Tipo debe ser <A Justipreciar>."), "A Justipreciar"},
        {"9", "903-1", "Pileta", {}, "Pileta"},
    };
    for (const Tipo& t : tipos) {
      SCOPED_TRACE(t.elegido);
      if (!t.aviso.isEmpty()) Guion().Responder(vbOK);
      Agregar(w, t.nro, "1", t.accesion, t.elegido, "10");
      Boton(w, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), t.aviso.isEmpty() ? QStringList{} : QStringList{t.aviso});
      EXPECT_EQ(Croquis("cro_TipoSuperf", QString(t.nro).toLong()).toString(), t.guardado);
    }

    // Silos and tanks are volumes.
    Agregar(w, "10", "1", "903-1", "Silos C", "5");
    EXPECT_EQ(w.Ctl<QLabel>("Label1(4)")->text(), U("Volúmen"));
    Elegir(Control(w, "cboTipoCroquis"), "Cubierta");
    EXPECT_EQ(w.Ctl<QLabel>("Label1(4)")->text(), "Superficie");
    Boton(w, "cmdMant(4)");

    // Rows in number order: 3, 7, 8, 9. Retyping 7 as 07 counts as a change.
    ElegirFila(w, 1);
    EXPECT_EQ(Texto(w, "txtNroPoligono"), "7");
    Boton(w, "cmdMant(1)");
    Escribir(Control(w, "txtNroPoligono"), "07");
    Guion().Responder(vbOK);
    Boton(w, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{duplicado});
    EXPECT_EQ(Modo(w), Modificacion);
    Boton(w, "cmdMant(4)");

    // Polygon 3 renumbered 30: its installation goes along.
    ElegirFila(w, 0);
    EXPECT_TRUE(w.Ctl<QListWidget>("lstInstComp")->item(0)->checkState() == Qt::Checked);
    Boton(w, "cmdMant(1)");
    Escribir(Control(w, "txtNroPoligono"), "30");
    Boton(w, "cmdMant(3)");
    EXPECT_EQ(Contar("CroquisIC", "cro_NroPoligono=3"), 0);
    EXPECT_EQ(Contar("CroquisIC", "cro_Formu='903-1' And cro_NroPoligono=30 And Id_ValorIC=16"), 1);
    EXPECT_EQ(Croquis("Id_Ordinal", 30).toLongLong(), 1);

    // Deleting it takes its installations too.
    ElegirFila(w, 3);
    EXPECT_EQ(Texto(w, "txtNroPoligono"), "30");
    Guion().Responder(vbYes);
    Boton(w, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{U("Confirma Eliminar el Polígono Seleccionado ?")});
    EXPECT_EQ(Contar("Croquis", "cro_NroPoligono=30"), 0);
    EXPECT_EQ(Contar("CroquisIC"), 0);

    // A save the database refuses half-way leaves neither the polygon nor
    // its installations, and keeps what was typed.
    Nativo("CREATE TRIGGER falla BEFORE INSERT ON CroquisIC BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
    Agregar(w, "4", "0", "903-1", "Cubierta", "2");
    Tildar(w, U("Instalación complementaria 16"));
    Guion().Responder(vbOK);
    Boton(w, "cmdMant(3)");
    EXPECT_EQ(Cuadros().size(), 1);
    EXPECT_EQ(Modo(w), Alta);
    EXPECT_EQ(Texto(w, "txtNroPoligono"), "4");
    EXPECT_EQ(Contar("Croquis", "cro_NroPoligono=4"), 0);
    Boton(w, "cmdMant(4)");
    Nativo("DROP TRIGGER falla");
    // With rows 7, 8, 9 (1 was the deleted one's) the next ordinal is 5.
    Agregar(w, "4", "0", "903-1", "Cubierta", "2");
    Boton(w, "cmdMant(3)");
    EXPECT_EQ(Croquis("Id_Ordinal", 4).toLongLong(), 5);

    Boton(w, "cmdCancelar");
  });
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(vgb_Cancelo);
  EXPECT_EQ(Final(), "No");
}

// After an accept the polygon just saved stays current; a refused accept
// keeps the mode and writes nothing; the cancel gives both grids back.
TEST_F(EntradaCroquis, VueltaALaFilaYRechazosDelAceptar) {
  Procedimiento(1, 7, 702);
  Data("903", 1, 100.0, 0.0);
  Data("904", 1, 50.0, 0.0);
  // Rows brought in from elsewhere: one number under two accessions.
  Poligono(5, "903-1", "Cubierta", 10);
  Poligono(5, "904-1", "Cubierta", 20);
  Poligono(8, "903-1", "Cubierta", 30);
  const QString grilla = "dbgCroquis", plano = "grdDatos";
  EXPECT_TRUE(Siguiente([&](Ventana& w) {
    ElegirFila(w, 2);
    ASSERT_EQ(Texto(w, "txtNroPoligono"), "8");
    Boton(w, "cmdMant(1)");
    EXPECT_FALSE(w.Buscar(grilla)->isEnabled());
    Escribir(Control(w, "txtPlanta"), "2");
    Boton(w, "cmdMant(3)");
    EXPECT_EQ(Modo(w), Consulta);
    EXPECT_EQ(Texto(w, "txtNroPoligono"), "8");
    EXPECT_EQ(Texto(w, "txtPlanta"), "2");
    EXPECT_TRUE(w.Buscar(grilla)->isEnabled());

    // Each refusal: its notice, the mode kept, the rows as they were.
    struct Caso {
      const char* nombre;
      std::function<void()> entrar;
      long modo;
      QString aviso;
    } casos[] = {
        {"planta sin numero", [&] { Agregar(w, "11", "-", "903-1", "Cubierta", "1"); }, Alta,
         U("La Planta Debe Ser un Número Entero")},
        {"clave repetida",
         [&] {
           // Number 5 under 903-1, in whichever of the two first rows it stands.
           ElegirFila(w, 0);
           if (Texto(w, "cboAccesion") != "903-1") ElegirFila(w, 1);
           ASSERT_EQ(Texto(w, "cboAccesion"), "903-1");
           Boton(w, "cmdMant(1)");
           Elegir(Control(w, "cboAccesion"), "904-1");
         },
         Modificacion, U("Ya Fué Incuído el Formulario 904-1 - Seleccione uno Distinto a los Agregados")},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      c.entrar();
      Guion().Responder(vbOK);
      Boton(w, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{c.aviso});
      EXPECT_EQ(Modo(w), c.modo);
      EXPECT_EQ(Contar("Croquis"), 3);
      EXPECT_EQ(Contar("Croquis", "cro_Formu='903-1' And cro_NroPoligono=5"), 1);
      Boton(w, "cmdMant(4)");
      EXPECT_EQ(Modo(w), Consulta);
      EXPECT_TRUE(w.Buscar(grilla)->isEnabled());
      EXPECT_TRUE(w.Buscar(plano)->isVisible());
    }
    Boton(w, "cmdCancelar");
  }));
}

// Loaded forms without any dated row: the sketch says so, the procedure is
// not final, and the window opens with no accession.
TEST_F(EntradaCroquis, SinAccesiones) {
  Procedimiento(1, 7, 702);
  Fila("Formularios", 1, {"frm_Formu", "903", "frm_Estado", "Cargada"});
  PonerFinal("Si");
  Guion().Responder(vbOK);
  EXPECT_TRUE(Siguiente([&](Ventana& w) {
    EXPECT_EQ(Cuadros(), QStringList{U("Debe Cargar las Accesiones Antes de Relacionar el Plano Correspondiente")});
    EXPECT_EQ(Final(), "No");
    EXPECT_TRUE(Items(w, "cboAccesion").isEmpty());
    Boton(w, "cmdCancelar");
  }));
  EXPECT_EQ(Final(), "No");
}

// A polygon whose accession is no longer offered: the row says so, and the
// step counts as failed unless Finalizar passes later.
TEST_F(EntradaCroquis, AccesionQueYaNoSeOfrece) {
  Procedimiento(1, 7, 702);
  Data("904", 1, 10.0, 0.0);
  Poligono(1, "903-1", "Cubierta", 10);
  Guion().Responder(vbOK);
  EXPECT_TRUE(Siguiente([&](Ventana& w) {
    EXPECT_EQ(Cuadros(), QStringList{U("Complete las Accesiones Definidas (Formulario 903-1)")});
    EXPECT_TRUE(vgb_Cancelo);
    EXPECT_EQ(Texto(w, "cboAccesion"), "");
    Boton(w, "cmdCancelar");
  }));
  EXPECT_EQ(Final(), "No");
}

// The amount's label follows the type of the polygon shown, however the row
// is reached: clicked, walked with the arrows, or shown again by a cancelled
// modify, also when the type list already showed that type.
TEST_F(EntradaCroquis, RotuloDelImporteSegunElTipoDeLaFila) {
  Procedimiento(1, 7, 702);
  Data("903", 1, 100.0, 0.0);
  Poligono(1, "903-1", "Silos A", 30);
  Poligono(2, "903-1", "Silos A", 40);
  Poligono(3, "903-1", "Cubierta", 50);
  Poligono(4, "903-1", "Tanques", 60);
  Poligono(5, "903-1", "Tanques", 70);
  EXPECT_TRUE(Siguiente([&](Ventana& w) {
    const auto rotulo = [&] { return w.Ctl<QLabel>("Label1(4)")->text(); };
    QTableView* t = w.Ctl<GrillaDatos>("dbgCroquis")->Vista();
    const auto tecla = [&](Qt::Key k) {
      t->setFocus();
      QTest::keyClick(t, k);
    };
    EXPECT_EQ(rotulo(), U("Volúmen"));  // the first row, Silos A
    struct Paso {
      const char* como;
      std::function<void()> hacer;
      const char* nro;
      QString esperado;
    } pasos[] = {
        {"click on the second Silos A", [&] { ElegirFila(w, 1); }, "2", U("Volúmen")},
        {"Down to the covered polygon", [&] { tecla(Qt::Key_Down); }, "3", "Superficie"},
        {"Up to the Silos A again", [&] { tecla(Qt::Key_Up); }, "2", U("Volúmen")},
        {"Mod, then Canc", [&] { Boton(w, "cmdMant(1)"); Boton(w, "cmdMant(4)"); }, "2", U("Volúmen")},
        {"click on the first tank", [&] { ElegirFila(w, 3); }, "4", U("Volúmen")},
        {"Down to the second tank", [&] { tecla(Qt::Key_Down); }, "5", U("Volúmen")},
        {"Mod, then Canc on the tank", [&] { Boton(w, "cmdMant(1)"); Boton(w, "cmdMant(4)"); }, "5", U("Volúmen")},
    };
    for (const Paso& p : pasos) {
      SCOPED_TRACE(p.como);
      p.hacer();
      EXPECT_EQ(Texto(w, "txtNroPoligono"), p.nro);
      EXPECT_EQ(rotulo(), p.esperado);
      // A screen reader reads the label, and the box it names, as shown.
      for (const char* c : {"Label1(4)", "txtSuperficieCroquis"})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Control(w, c))->text(QAccessible::Name), p.esperado) << c;
    }
    Boton(w, "cmdCancelar");
  }));
}

// Class 20 with neither drawing nor polygon: Finalizar finishes the
// procedure itself and Yes goes back to the procedure list.
TEST_F(EntradaCroquis, Clase20SinCroquisVuelveALaLista) {
  Procedimiento(1, 20, 2001);
  Data("903", 1, 10.0, 0.0);
  EXPECT_TRUE(Siguiente([&](Ventana& w) {
    Guion().Responder(vbYes);
    Boton(w, "cmdCerrar");
  }));
  EXPECT_EQ(Cuadros(), QStringList{U("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")});
  EXPECT_EQ(Final(), "Si");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InstanciaSiCargada<declaration::frmLista>(), nullptr);
}

// Law 10.472 with two parcels: the rural window, accessions per parcel, the
// parcel label stored, 07 equal to 7, and a finished procedure.
TEST_F(EntradaCroquis, RuralDosParcelas) {
  Procedimiento(2, 7, 702, true, 2);
  Data("903", 1, 30.0, 0.0, 1);
  Data("904", 1, 20.0, 0.0, 2);
  const QString dibujo = Dibujo("LOTE12.dwg");
  const QString pregunta = U("Trámite Finalizado - Vuelve a la Pantalla Inicial ?");
  EXPECT_TRUE(Siguiente([&](Ventana& w) {
    EXPECT_EQ(w.objectName(), "frmCroquisRural");
    EXPECT_EQ(Items(w, "cboParcela"), (QStringList{"125a", "126"}));
    // Without polygons the drawing cannot be attached yet.
    Guion().Responder(vbOK);
    Boton(w, "cmdUbica");
    EXPECT_EQ(Cuadros(), QStringList{"Primero Cargue los Datos de los Poligonos"});

    Boton(w, "cmdMant(0)");
    Elegir(Control(w, "cboParcela"), "126");
    EXPECT_EQ(Items(w, "cboAccesion"), QStringList{"904-1"});
    Boton(w, "cmdMant(4)");
    Agregar(w, "7x", "0", "904-1", "Cubierta", "20", "126");
    EXPECT_EQ(Texto(w, "txtNroPoligono"), "7");  // the rural window filters keys too
    Boton(w, "cmdMant(3)");
    Agregar(w, "8", "0", "903-1", "Cubierta", "30", "125a");
    Boton(w, "cmdMant(3)");
    EXPECT_EQ(Valor("Select cro_Parcela From Croquis Where cro_NroPoligono=7").toString(), "126");
    EXPECT_EQ(Valor("Select cro_Parcela From Croquis Where cro_NroPoligono=8").toString(), "125a");
    EXPECT_TRUE(Cuadros().isEmpty());

    // Rural rows by accession: 903-1 (8) first, then 904-1 (7).
    ElegirFila(w, 1);
    EXPECT_EQ(Texto(w, "cboParcela"), "126");
    Boton(w, "cmdMant(1)");
    Escribir(Control(w, "txtNroPoligono"), "07");
    Boton(w, "cmdMant(3)");
    EXPECT_TRUE(Cuadros().isEmpty());
    EXPECT_EQ(Modo(w), Consulta);

    Guion().Archivo(dibujo);
    Boton(w, "cmdUbica");
    EXPECT_EQ(Contar("TramitesDocumentacion", "det_Tipo='Croquis'"), 1);
    // Each integrated parcel carries its technical report and the package
    // one: the closing names the one sent before its question.
    Guion().Responder(vbOK).Responder(vbNo);  // the notice, the navigator's closing question
    Boton(w, "cmdCerrar");
  }));
  EXPECT_EQ(Cuadros(), (QStringList{U("El paquete lleva un solo dato de <Informe Técnico Profesional> por trámite: se "
                                      "enviará el de la Parcela NOM-2 y no se enviará el de la Parcela NOM-1. Si debe "
                                      "enviarse otro, cárguelo en <Informe Técnico Profesional> de la Parcela NOM-2."),
                                    pregunta}));
  EXPECT_FALSE(vgb_Cancelo);
  EXPECT_EQ(Final(), "Si");
}

// The road to a final procedure: a polygon with its installation, the
// drawing attached, Finalizar; the procedure document then carries both.
TEST_F(EntradaCroquis, FinalizaYElDocumentoLlevaElCroquis) {
  Procedimiento(3, 7, 702);
  Data("903", 1, 25.0, 0.0);
  Instalacion("903", 1, 16);
  const QString dibujo = Dibujo("LOTE12.dwg");
  EXPECT_TRUE(Siguiente([&](Ventana& w) {
    Agregar(w, "1", "0", "903-1", "Cubierta", "25");
    Tildar(w, U("Instalación complementaria 16"));
    Boton(w, "cmdMant(3)");
    Guion().Archivo(dibujo);
    Boton(w, "cmdUbica");
    Guion().Responder(vbNo);
    Boton(w, "cmdCerrar");
  }));
  EXPECT_EQ(Cuadros(), QStringList{U("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")});
  EXPECT_EQ(Final(), "Si");
  const QString digesto = fgs_HashArchivo("LOTE12.dwg", planos_);
  EXPECT_EQ(Valor("Select det_Hash From TramitesDocumentacion Where det_Tipo='Croquis'").toString(), digesto);
  EXPECT_EQ(Valor("Select det_Path From TramitesDocumentacion").toString(), planos_ + "/");

  const sections::prueba::DocumentoTramite d = sections::prueba::ConstruirDocumento(vgd_Cuit, vgl_IdTramite);
  const QDomDocument& doc = d.doc;
  const QDomElement croquis = doc.documentElement().firstChildElement("croquis");
  ASSERT_FALSE(croquis.isNull()) << d.Avisos();
  // The document writes its texts in capitals.
  EXPECT_EQ(croquis.firstChildElement("nombreArchivo").text(), "LOTE12.DWG");
  EXPECT_EQ(croquis.firstChildElement("hashArchivo").text(), digesto);
  const QDomNodeList poligonos = doc.elementsByTagName("poligono");
  ASSERT_EQ(poligonos.size(), 1);
  const QDomElement p = poligonos.at(0).toElement();
  EXPECT_EQ(p.firstChildElement("numeroPoligono").text(), "1");
  EXPECT_EQ(p.firstChildElement("instComplPoligono").firstChildElement("codigoInstComp").text(), "16");
}

}  // namespace
}  // namespace kvx::sections::drawing
