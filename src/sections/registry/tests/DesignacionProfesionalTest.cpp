// The registry and professional sections driven as a user drives them: the
// designation by title or plan, the professional's data, the technical report
// and the registration, from the navigator's keys to the stored rows and the
// procedure document.

#include <QApplication>
#include <QCloseEvent>
#include <QDomDocument>
#include <QWindow>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "sections/prueba/EntornoSeccion.h"
#include "sections/prueba/Documento.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;
using prueba::kCuit;


class Registro : public EntornoSeccion {
 protected:
  // Opens a section window by its name, as the navigator's dispatch does.
  bool Abrir(const QString& ventana, const std::function<void(Ventana&)>& guion) {
    auto abrir = declaration::AbridorSeccion(ventana);
    return abrir && AbrirModal(abrir, guion);
  }
  // The procedure document's elements of a name.
  QDomNodeList Documento(const QString& elemento) {
    // A destination the catalog holds (the document joins it).
    Ejecutar("Update Tramites Set Id_Destino=1, Id_NDD=2");
    const prueba::DocumentoTramite d = prueba::ConstruirDocumento(kCuit, vgl_IdTramite);
    EXPECT_TRUE(d.construido) << d.Avisos();
    doc_ = d.doc;
    return doc_.elementsByTagName(elemento);
  }
  QDomDocument doc_;
};

// ---- designation ---------------------------------------------------------------

TEST_F(Registro, DesignacionOpcionesYFormaSegunFilas) {
  Tramite(1, 2, 201);
  Parcela(1);
  ParcelaActual(1);
  struct Caso {
    const char* segun;
    bool titulo, plano;  // rows present
    bool planoHabilitado;
    bool abrePlano;
    long modo;
  };
  const Caso casos[] = {
      {"T", false, false, false, false, ConsultaVacia}, {"T", false, true, false, true, Consulta},
      {"A", true, false, true, false, Consulta},        {"A", true, true, true, false, Consulta},
      {"", false, true, true, true, Consulta},          {"A", false, false, true, false, ConsultaVacia},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.segun) + (c.titulo ? " titulo" : "") + (c.plano ? " plano" : ""));
    Ejecutar("Delete From DesigTitulo");
    Ejecutar("Delete From DesigPlano");
    if (c.titulo) Fila("DesigTitulo", 1, {"ide_Texto", "Lote 4"});
    if (c.plano) Fila("DesigPlano", 1, {"des_Partido", 45, "des_Numero", 12, "des_Anio", 1990, "des_Texto", "Plano 45-12"});
    vgs_Segun = c.segun;
    EXPECT_TRUE(Abrir("frmListaDesBien", [&](Ventana& v) {
      auto* titulo = v.Ctl<QRadioButton>("opSegun(0)");
      auto* plano = v.Ctl<QRadioButton>("opSegun(1)");
      EXPECT_TRUE(titulo->isEnabled());
      EXPECT_EQ(plano->isEnabled(), c.planoHabilitado);
      EXPECT_EQ(plano->isChecked(), c.abrePlano);
      EXPECT_EQ(titulo->isChecked(), !c.abrePlano);
      EXPECT_EQ(Modo(v), c.modo);
      EXPECT_EQ(Visible(v, "cmdMant(0)"), c.modo == ConsultaVacia);
      EXPECT_EQ(Visible(v, "cmdMant(1)"), c.modo == Consulta);
      EXPECT_EQ(Visible(v, "txtDesigPdo"), c.abrePlano);
      if (c.abrePlano) {
        EXPECT_EQ(Texto(v, "txtTexto"), "Plano 45-12");
        EXPECT_EQ(Texto(v, "txtDesigNro"), "12");
      } else if (c.titulo) {
        EXPECT_EQ(Texto(v, "txtTexto"), "Lote 4");
      }
      Boton(v, "cmdMant(5)");
    }));
  }
}

// Title then plan on a class 3 type 1 parcel (vgs_Segun "A", node under ddom):
// each save removes the other form, the plan checks come in order, an empty
// second plan is 0, 0, 0, and the rows reach the procedure document.
TEST_F(Registro, DesignacionTituloLuegoPlano) {
  Tramite(1, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("dbien", [&](Ventana& v) {
    EXPECT_EQ(vgs_Segun, "A");
    Boton(v, "cmdMant(0)");
    EXPECT_FALSE(v.Buscar("fraSegun")->isEnabled());
    Escribir(v.Buscar("txtTexto"), "Lote 4 de la manzana 'B'");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_TRUE(v.Buscar("fraSegun")->isEnabled());
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Valor("Select ide_Texto From DesigTitulo").toString(), "Lote 4 de la manzana B");
  EXPECT_EQ(Valor("Select ide_Cuartel & '|' & ide_ManzanaN & '|' & ide_PteTerr & '|' & ide_Tabulado From DesigTitulo")
                .toString(),
            "|0|0|0");
  EXPECT_EQ(Marca("dbien"), "lleno");

  ASSERT_TRUE(AbrirNodo("dbien", [&](Ventana& v) {
    Clic(v.Buscar("opSegun(1)"));
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(0)");
    EXPECT_FALSE(v.Buscar("opSegun(0)")->isEnabled() && v.Buscar("fraSegun")->isEnabled());
    Escribir(v.Buscar("txtDesigPdo"), "45");
    Escribir(v.Buscar("txtDesigNro"), "1234");
    Escribir(v.Buscar("txtDesigAnio"), "1990");
    Escribir(v.Buscar("txtTexto"), "Plano 45-1234-1990");
    // Checks in order: equal plans first, then an incomplete second plan.
    struct Caso {
      const char *pdo, *nro, *anio, *mensaje;
    };
    const Caso casos[] = {{"45", "1234", "1990", "Los Datos Cargados están Duplicados"},
                          {"45", "", "1990", "Los Datos del Segundo Plano deben estar Completos"},
                          {"", "", "2001", "Los Datos del Segundo Plano deben estar Completos"}};
    for (const Caso& c : casos) {
      Escribir(v.Buscar("txtDesigPdo2"), c.pdo);
      Escribir(v.Buscar("txtDesigNro2"), c.nro);
      Escribir(v.Buscar("txtDesigAnio2"), c.anio);
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8(c.mensaje)});
      EXPECT_EQ(Modo(v), Alta);
    }
    for (const char* n : {"txtDesigPdo2", "txtDesigNro2", "txtDesigAnio2"}) Escribir(v.Buscar(n), "");
    // A year outside the entry's limits is not stored; a partido takes three digits.
    Escribir(v.Buscar("txtDesigAnio"), "1700");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{"El valor debe estar entre 1800 y 2500"});
    EXPECT_EQ(Modo(v), Alta);
    Escribir(v.Buscar("txtDesigAnio"), "1990");
    Escribir(v.Buscar("txtDesigPdo"), "4567");
    EXPECT_EQ(Texto(v, "txtDesigPdo"), "456");
    Escribir(v.Buscar("txtDesigPdo"), "45");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("DesigTitulo"), 0);
  EXPECT_EQ(Valor("Select des_Partido & '-' & des_Numero & '-' & des_Anio & '|' & des_Partido2 & '-' & des_Numero2 & '-' & "
                  "des_Anio2 & '|' & des_ManzanaN & des_ParcelaL From DesigPlano")
                .toString(),
            "45-1234-1990|0-0-0|0");
  EXPECT_EQ(Marca("dbien"), "lleno");
  QDomNodeList planos = Documento("designacionPlano");
  ASSERT_EQ(planos.size(), 1);
  EXPECT_EQ(planos.at(0).toElement().elementsByTagName("datosDesigPlano").size(), 1);
  EXPECT_EQ(doc_.elementsByTagName("designacionTitulo").size(), 0);

  // A second plan: two references in the document; then back to the title form.
  Ejecutar("Update DesigPlano Set des_Partido2=46, des_Numero2=7, des_Anio2=2001");
  EXPECT_EQ(Documento("designacionPlano").at(0).toElement().elementsByTagName("datosDesigPlano").size(), 2);
  ASSERT_TRUE(AbrirNodo("dbien", [&](Ventana& v) {
    EXPECT_TRUE(v.Ctl<QRadioButton>("opSegun(1)")->isChecked());
    Clic(v.Buscar("opSegun(0)"));
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtTexto"), "Lote 5");
    Boton(v, "cmdMant(3)");
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("DesigPlano"), 0);
  EXPECT_EQ(Documento("designacionTitulo").size(), 1);
  EXPECT_EQ(doc_.elementsByTagName("textoTitulo").at(0).toElement().text().toUpper(), "LOTE 5");
}

// A title save the database refuses: the plan row stays, the error shows
// once, and the window stays adding with the text as typed.
TEST_F(Registro, DesignacionTituloFallidoConservaElPlano) {
  Tramite(1, 2, 201);
  Parcela(1);
  ParcelaActual(1);
  Fila("DesigPlano", 1, {"des_Partido", 45, "des_Numero", 12, "des_Anio", 1990, "des_Texto", "Plano"});
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON DesigTitulo BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
  vgs_Segun = "A";
  ASSERT_TRUE(Abrir("frmListaDesBien", [&](Ventana& v) {
    Clic(v.Buscar("opSegun(0)"));
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtTexto"), "Lote 9");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    const QStringList c = Cuadros();
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("escritura rechazada")) << c[0].toStdString();
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtTexto"), "Lote 9");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("DesigPlano"), 1);
  EXPECT_EQ(Contar("DesigTitulo"), 0);
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
}

// An empty title text is refused whatever the parcel held before: with a
// plan designation shown first (whose text is optional) the same gesture
// must neither store an empty title nor lose the plan.
TEST_F(Registro, DesignacionTituloVacioRechazadoTrasMostrarElPlano) {
  Tramite(1, 2, 201);
  Parcela(1);
  ParcelaActual(1);
  vgs_Segun = "A";
  for (const bool conPlano : {false, true}) {
    SCOPED_TRACE(conPlano ? "plano mostrado" : "sin designacion");
    Ejecutar("Delete From DesigPlano");
    if (conPlano) Fila("DesigPlano", 1, {"des_Partido", 45, "des_Numero", 12, "des_Anio", 1990, "des_Texto", "Plano"});
    ASSERT_TRUE(Abrir("frmListaDesBien", [&](Ventana& v) {
      EXPECT_EQ(v.Ctl<QRadioButton>("opSegun(1)")->isChecked(), conPlano);
      Clic(v.Buscar("opSegun(0)"));
      Boton(v, "cmdMant(0)");
      Escribir(v.Buscar("txtTexto"), "");
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe completar el dato \"Designación del Bien\".")});
      EXPECT_EQ(Modo(v), Alta);
      Boton(v, "cmdMant(4)");
      Boton(v, "cmdMant(5)");
    }));
    EXPECT_EQ(Contar("DesigTitulo"), 0);
    EXPECT_EQ(Contar("DesigPlano"), conPlano ? 1 : 0);
  }
}

// "Baja" deletes the designation of the form shown, of the parcel the
// navigator stands on, once the question is answered Yes; the other parcel's
// designations of both kinds stay.
TEST_F(Registro, DesignacionEliminarPregunta) {
  const struct {
    const char* tabla;
    QVariantList fila;
    const char* pregunta;
  } casos[] = {
      {"DesigTitulo", {"ide_Texto", "Lote 4"}, "Confirma Eliminar la Designación del Bien Según Título?"},
      {"DesigPlano", {"des_Partido", 45, "des_Numero", 12, "des_Anio", 1990, "des_Texto", "Plano"},
       "Confirma Eliminar la Designación del Bien Según Plano?"},
  };
  Tramite(1, 2, 201);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  vgs_Segun = "A";
  Fila("DesigTitulo", 2, {"ide_Texto", "Lote 9"});
  Fila("DesigPlano", 2, {"des_Partido", 45, "des_Numero", 13, "des_Anio", 1991, "des_Texto", "Otro"});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    Fila(c.tabla, 1, c.fila);
    ASSERT_TRUE(Abrir("frmListaDesBien", [&](Ventana& v) {
      Guion().Responder(vbNo);
      Boton(v, "cmdMant(2)");
      EXPECT_EQ(Contar(c.tabla, "Id_Ordinal=1"), 1);
      Guion().Responder(vbYes);
      Boton(v, "cmdMant(2)");
      const QString pregunta = QString::fromUtf8(c.pregunta);
      EXPECT_EQ(Cuadros(), (QStringList{pregunta, pregunta}));
      EXPECT_EQ(Modo(v), ConsultaVacia);
      EXPECT_TRUE(Visible(v, "cmdMant(0)"));
      Boton(v, "cmdMant(5)");
    }));
    EXPECT_EQ(Contar(c.tabla, "Id_Ordinal=1"), 0);
    EXPECT_EQ(Contar("DesigTitulo", "Id_Ordinal=2"), 1);
    EXPECT_EQ(Contar("DesigPlano", "Id_Ordinal=2"), 1);
  }
}

// ---- professional's data ----------------------------------------------------------

TEST_F(Registro, DatosDelProfesionalCuitOpcional) {
  Tramite(1, 13, 1301);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  EXPECT_EQ(Marca("datprof"), "vacio");
  ASSERT_TRUE(AbrirNodo("datprof", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtNombre"), "Ana O'Neil");
    Escribir(v.Buscar("txtMatricula"), "1234");
    Escribir(v.Buscar("txtCuit"), "20123456780");
    Escribir(v.Buscar("txtProfesion"), "Agrimensora");
    Escribir(v.Buscar("txtDomicilio"), "Calle 7 N 123");
    // A wrong CUIT is refused by the accept with the field's own text.
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{"Cuit Erroneo"});
    EXPECT_EQ(Modo(v), Alta);
    // Left empty it is no error.
    Escribir(v.Buscar("txtCuit"), "");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_FALSE(Visible(v, "cmdMant(0)"));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pro_Nombre & '|' & pro_Cuit From DatosProfesional").toString(), "Ana ONeil|0");
  EXPECT_EQ(Marca("datprof"), "lleno");
  // The same row from the other parcel; a valid CUIT is stored as its number.
  Navegador().dtaDatos()->SetAbsolutePosition(1);
  EXPECT_EQ(vgl_OrdParcela, 2);
  EXPECT_EQ(Marca("datprof"), "lleno");
  ASSERT_TRUE(AbrirNodo("datprof", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtNombre"), "Ana ONeil");
    EXPECT_EQ(Texto(v, "txtCuit"), "");
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtCuit"), "20123456786");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Valor("Select pro_Cuit From DatosProfesional").toLongLong(), 20123456786LL);
  QDomNodeList datos = Documento("datosProfesional");
  ASSERT_EQ(datos.size(), 1);
  EXPECT_EQ(datos.at(0).toElement().firstChildElement("nombreProf").text().toUpper(), "ANA ONEIL");
  EXPECT_EQ(datos.at(0).toElement().firstChildElement("cuitProf").text(), "20123456786");
  // The delete removes the procedure's row; the mark follows.
  ASSERT_TRUE(AbrirNodo("datprof", [&](Ventana& v) {
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Confirma Eliminar la Información del Profesional ?")});
    EXPECT_TRUE(Visible(v, "cmdMant(0)"));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("DatosProfesional"), 0);
  EXPECT_EQ(Marca("datprof"), "vacio");
}

// ---- technical report --------------------------------------------------------------

TEST_F(Registro, InformeTecnicoPreguntaPorClaseYTipo) {
  struct Caso {
    long clase, tipo;
    bool pregunta;
  };
  const Caso casos[] = {{3, 302, true}, {3, 301, false}, {2, 201, false}};
  long id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1);
    ParcelaActual(1);
    ASSERT_TRUE(Abrir("frmListaInformeTecnico", [&](Ventana& v) {
      EXPECT_EQ(Visible(v, "fraBien"), c.pregunta);
      EXPECT_EQ(Twips(v.Buscar("txtObser")->y()), c.pregunta ? 960 : 480);
      EXPECT_EQ(v.HelpContextID, 519);
      if (c.pregunta) {
        Boton(v, "cmdMant(0)");
        Clic(v.Buscar("OpBien(0)"));
        EXPECT_EQ(Texto(v, "txtObser"), QString::fromUtf8("Doy fé que la parcela se encuentra bien emplazada."));
        Clic(v.Buscar("OpBien(1)"));
        Clic(v.Buscar("OpBien(0)"));
        Boton(v, "cmdMant(4)");
      }
      Boton(v, "cmdMant(3)");
    }));
  }
  EXPECT_EQ(Valor("Select inf_BienEmpl From InformeTecnico Where Id_Tramite=1").toBool(), true);
}

// A screen reader chooses an option with its toggle action, which emits no
// click: the designation still changes form and "Si" still proposes the
// statement; showing a stored "Si" keeps the stored text.
TEST_F(Registro, OpcionesPorLaAccionDeAccesibilidad) {
  Tramite(1, 3, 302);
  Parcela(1);
  ParcelaActual(1);
  vgs_Segun = "A";
  ASSERT_TRUE(Abrir("frmListaDesBien", [&](Ventana& v) {
    EXPECT_FALSE(Visible(v, "txtDesigPdo"));
    v.Ctl<QRadioButton>("opSegun(1)")->toggle();
    EXPECT_TRUE(Visible(v, "txtDesigPdo"));
    EXPECT_EQ(Caption(v.Buscar("fraTexto")), "");
    v.Ctl<QRadioButton>("opSegun(0)")->toggle();
    EXPECT_FALSE(Visible(v, "txtDesigPdo"));
    Boton(v, "cmdMant(5)");
  }));
  ASSERT_TRUE(Abrir("frmListaInformeTecnico", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    v.Ctl<QRadioButton>("OpBien(0)")->toggle();
    EXPECT_EQ(Texto(v, "txtObser"), QString::fromUtf8("Doy fé que la parcela se encuentra bien emplazada."));
    Escribir(v.Buscar("txtObser"), "Emplazada sobre la calle 7");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  ASSERT_TRUE(Abrir("frmListaInformeTecnico", [&](Ventana& v) {
    EXPECT_TRUE(v.Ctl<QRadioButton>("OpBien(0)")->isChecked());
    EXPECT_EQ(Texto(v, "txtObser"), "Emplazada sobre la calle 7");
    Boton(v, "cmdMant(3)");
  }));
}

// A close asked from outside the window (a window manager's close box,
// Alt+F4) while a report is being typed keeps the window and what was typed,
// and says how to leave; the window asks for no close, minimise or maximise
// button. While browsing, the close unloads the window as "Salir" does.
TEST_F(Registro, InformeTecnicoNoSeCierraConLoTecleado) {
  Tramite(1, 2, 201);
  Parcela(1);
  ParcelaActual(1);
  const QString aviso = QString::fromUtf8(
      "Hay datos ingresados sin guardar. Para cerrar la ventana, primero acéptelos o cancele su ingreso.");
  ASSERT_TRUE(Abrir("frmListaInformeTecnico", [&](Ventana& v) {
    const Qt::WindowFlags f = v.windowHandle() ? v.windowHandle()->flags() : v.windowFlags();
    EXPECT_FALSE(f & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                      Qt::WindowSystemMenuHint))
        << int(f);
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtObser"), "Parcela relevada el lunes");
    Guion().Responder(vbOK);
    // What the window system sends for a close box or Alt+F4.
    QCloseEvent cierre;
    QApplication::sendEvent(v.windowHandle(), &cierre);
    EXPECT_FALSE(cierre.isAccepted());
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtObser"), "Parcela relevada el lunes");
    Boton(v, "cmdMant(4)");
    ASSERT_EQ(Modo(v), Consulta);
    QCloseEvent otro;
    QApplication::sendEvent(v.windowHandle(), &otro);
    EXPECT_TRUE(otro.isAccepted());
    EXPECT_EQ(Cuadros(), QStringList{});
    if (v.isVisible()) Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select inf_Obser From InformeTecnico Where Id_Tramite=1").toString(), "Parcela relevada el lunes");
}

// The delete removes the parcel's report and its detail rows, nothing of
// another parcel's; the report reaches the procedure document.
TEST_F(Registro, InformeTecnicoEliminarSoloDeLaParcela) {
  Tramite(1, 2, 201);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  for (long p : {1, 2}) {
    Ejecutar("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser) Values (?, 1, ?, 'informe')",
             {kCuit, qlonglong(p)});
    Ejecutar("Insert Into InformeTecnicoDet (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Tipo) Values (?, 1, ?, 1, 1)",
             {kCuit, qlonglong(p)});
  }
  EXPECT_EQ(Documento("informeTecnico").size(), 1);
  EXPECT_EQ(Marca("inftec"), "lleno");
  ASSERT_TRUE(AbrirNodo("inftec", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtObser"), "informe");
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("InformeTecnicoDet"), 2);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros().size(), 2);
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtObser"), "nuevo 'informe'");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("InformeTecnicoDet", "Id_OrdPpal=2"), 1);
  EXPECT_EQ(Contar("InformeTecnicoDet", "Id_OrdPpal=1"), 0);
  EXPECT_EQ(Valor("Select inf_Obser From InformeTecnico Where Id_OrdPpal=1").toString(), "nuevo informe");
  EXPECT_EQ(Valor("Select inf_Obser From InformeTecnico Where Id_OrdPpal=2").toString(), "informe");
}

// ---- registration -------------------------------------------------------------------

TEST_F(Registro, RegistracionTituloPorClase) {
  const std::pair<long, const char*> casos[] = {
      {8, "Registración Vigente"}, {9, "Registración Antecedente"}, {2, "Registración"}};
  long id = 0;
  for (const auto& [clase, titulo] : casos) {
    SCOPED_TRACE(clase);
    Tramite(++id, clase, clase * 100 + 1);
    Parcela(1);
    Fila("Registracion", 1, {"reg_Legajo", 5, "reg_Folio", "12", "reg_Fecha", QDate(2001, 2, 3)});
    bool mostrada = false;
    Ventana::AlMostrarModal([&](Ventana& v) {
      mostrada = true;
      EXPECT_EQ(v.Ctl<QGroupBox>("fraRegis")->title(), QString::fromUtf8(titulo));
      EXPECT_EQ(Texto(v, "txtFecha"), "03/02/2001");
      Boton(v, "cmdMant(3)");
    });
    Navegador().AbrirSeccion("registra");
    Ventana::AlMostrarModal({});
    EXPECT_TRUE(mostrada);
    declaration::DescargarLista();
  }
}

// Exit is refused until a row is stored; a date the reader refuses stops the
// accept with a notice and stores nothing.
TEST_F(Registro, RegistracionSalidaRechazadaSinFila) {
  Tramite(1, 2, 201);
  Parcela(1);
  Parcela(2);
  ParcelaActual(2);
  ASSERT_TRUE(Abrir("frmListaRegistracion", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe Ingresar los Datos de Registración para Continuar")});
    EXPECT_TRUE(v.isVisible());
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtLegajo"), "1234567");
    Escribir(v.Buscar("txtFolio"), "12-A");
    Escribir(v.Buscar("txtFecha"), "31/02/2020");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("La Fecha Ingresada no es Válida")});
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Contar("Registracion"), 0);
    Escribir(v.Buscar("txtFecha"), "05/11/2020");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select reg_Legajo & '|' & reg_Folio & '|' & Id_Ordinal From Registracion").toString(), "123456|12-A|1");
  EXPECT_EQ(Valor("Select reg_Fecha From Registracion").toDate(), QDate(2020, 11, 5));
  // Deleting the only row brings the refusal back.
  ASSERT_TRUE(Abrir("frmListaRegistracion", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtFolio"), "12-A");
    Guion().Responder(vbYes).Responder(vbOK);
    Boton(v, "cmdMant(2)");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros().size(), 2);
    EXPECT_TRUE(v.isVisible());
    v.Unload();
  }));
}

}  // namespace
}  // namespace kvx::sections
