// The notes, restrictions and one-value sections driven as a user drives
// them from the navigator: one numbering per parcel, the duplicate class, the
// antecedent statement, the professional's note, the observation, the survey
// date and the building plan, down to the rows and the procedure document.

#include <QCheckBox>
#include <QDomDocument>
#include <QPlainTextEdit>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/prueba/EntornoSeccion.h"
#include "sections/prueba/Documento.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;
using prueba::kCuit;


class Notas : public EntornoSeccion {
 protected:
  void Restriccion(long numero, long tipo, long orga, long clase, bool esNota = false) {
    Fila("Restricciones", 1,
         {"res_Numero", qlonglong(numero), "Id_Tipo", qlonglong(tipo), "Id_Orga", qlonglong(orga), "Id_Clase",
          qlonglong(clase), "res_Nota", QString("fila %1").arg(numero), "res_Parcelas", 1, "res_EsNota", esNota});
  }
  // A class 3 type 1 procedure whose parcel carries notes: nota, restr-op and restr-til.
  void ConNotas() {
    Tramite(1, 3, 301);
    Parcela(1, {"det_Notas", true});
    ParcelaActual(1);
  }
  // A note or restriction as the user enters it: Alt, the three choices, the text, Acep.
  static void Cargar(Ventana& v, const QString& tipo, const QString& orga, const QString& clase, const QString& nota) {
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboTipo"), tipo);
    Elegir(v.Buscar("cboOrga"), orga);
    Elegir(v.Buscar("cboClase"), clase);
    Escribir(v.Buscar("txtNota"), nota);
    Boton(v, "cmdMant(4)");
  }
  QDomNodeList Documento(const QString& elemento) {
    Ejecutar("Update Tramites Set Id_Destino=1, Id_NDD=2, Id_Motivo=2");
    const prueba::DocumentoTramite d = prueba::ConstruirDocumento(kCuit, vgl_IdTramite);
    EXPECT_TRUE(d.construido) << d.Avisos();
    doc_ = d.doc;
    return doc_.elementsByTagName(elemento);
  }
  QDomDocument doc_;
};

// The rows are first read at activation, not at load: a list that cannot be
// read is told once when the window opens, not twice.
TEST_F(Notas, LecturaFallidaSeAvisaUnaVez) {
  ConNotas();
  Nativo("ALTER TABLE Restricciones RENAME TO RestriccionesAparte");
  Guion().Responder(vbOK);
  Guion().Responder(vbOK);
  ASSERT_TRUE(AbrirNodo("nota", [&](Ventana& v) { Boton(v, "cmdMant(3)"); }));
  EXPECT_EQ(Cuadros().size(), 1) << Cuadros().join(" | ").toStdString();
}

// The cancel of a first note clears its choices and leaves the focus on
// "Alt": a user who then presses Enter does not leave the window.
TEST_F(Notas, CancelarLaPrimeraNotaDejaElFocoEnAlta) {
  ConNotas();
  ASSERT_TRUE(AbrirNodo("nota", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboTipo"), "Nota");
    Elegir(v.Buscar("cboOrga"), "Organismo 1");
    Elegir(v.Buscar("cboClase"), "Nota clase 54");
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    for (const char* c : {"cboTipo", "cboOrga", "cboClase"}) EXPECT_EQ(v.Ctl<ComboBox>(c)->ListIndex(), -1) << c;
    EXPECT_EQ(v.focusWidget() ? v.focusWidget()->objectName() : QString(), "cmdMant(0)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), QStringList{});
}

// Restrictions 1 and 2 and the antecedent statement 3: a new note is 4, and
// after its delete the next new row is 4 again; a delete in one mode never
// removes a row of the other.
TEST_F(Notas, UnaNumeracionPorParcela) {
  ConNotas();
  Restriccion(1, 1, 1, 1);
  Restriccion(2, 2, 2, 54);
  Restriccion(3, 99, 99, 99);
  EXPECT_EQ(Marca("nota"), "vacio");
  EXPECT_EQ(Marca("restr"), "lleno");
  ASSERT_TRUE(AbrirNodo("nota", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(v.HelpContextID, 523);
    // The first note is not checked against the restriction of class 54.
    Cargar(v, "Nota", "Organismo 1", "Nota clase 54", "Nota 'primera'");
    EXPECT_EQ(Modo(v), Consulta);
    Guion().Responder(vbOK);
    Cargar(v, "Nota", "Organismo 1", "Nota clase 54", "Otra");
    EXPECT_EQ(Cuadros(), QStringList{"Tipo de Nota Duplicado"});
    EXPECT_EQ(Modo(v), Alta);
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select res_Numero & '|' & res_Nota & '|' & res_Parcelas & '|' & Id_Tipo From Restricciones "
                  "Where res_EsNota=True")
                .toString(),
            "4|Nota primera|1|3");
  EXPECT_EQ(Marca("nota"), "lleno");
  ASSERT_TRUE(AbrirNodo("nota", [&](Ventana& v) {
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Item Seleccionado ?"});
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Cargar(v, "Nota", "Organismo 1", "Nota clase 55", "De nuevo");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select res_Numero From Restricciones Where res_EsNota=True").toLongLong(), 4);

  // Restrictions mode: the three rows are listed with the catalogs' texts.
  ASSERT_TRUE(AbrirNodo("restr-op", [&](Ventana& v) {
    auto* g = v.Ctl<GrillaDatos>("dbgNotas");
    ASSERT_EQ(g->DataSource()->RecordCount(), 3);
    EXPECT_EQ(g->Columns(0).CellText(2), "3");
    EXPECT_EQ(g->Columns(3).CellText(2), QString::fromUtf8("No Figura Restricción / Afectación en el Antecedente"));
    EXPECT_EQ(Texto(v, "txtNota"), "fila 1");
    EXPECT_EQ(v.Ctl<ComboBox>("cboClase")->currentText(), QString::fromUtf8("Restricción / afectación clase 1"));
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    Cuadros();
    // The class of another row of the parcel is refused, another one is taken.
    Guion().Responder(vbOK);
    Cargar(v, QString::fromUtf8("Restricción"), "Organismo 2", "Nota clase 55", "x");
    EXPECT_EQ(Cuadros(), QStringList{"Tipo de Nota Duplicado"});
    Elegir(v.Buscar("cboClase"), QString::fromUtf8("Restricción / afectación clase 3"));
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("Restricciones", "res_EsNota=True"), 1);
  EXPECT_EQ(Valor("Select Id_Clase From Restricciones Where res_Numero=5").toLongLong(), 3);
  EXPECT_EQ(Contar("Restricciones", "res_Numero=1"), 0);
  EXPECT_EQ(Marca("restr-op"), "lleno");
  EXPECT_EQ(Documento("nota").size(), 4);
}

// The antecedent statement: its row takes the parcel's next number, "Alt"
// goes once it exists and comes back after the delete; the group mark of
// restrictions follows it.
TEST_F(Notas, EnElAntecedenteNoFigura) {
  ConNotas();
  Restriccion(1, 1, 1, 1);
  Restriccion(2, 3, 1, 54, true);
  EXPECT_EQ(Marca("restr"), "vacio");
  EXPECT_EQ(Marca("restr-til"), "vacio");
  ASSERT_TRUE(AbrirNodo("restr-til", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_FALSE(v.Ctl<QCheckBox>("chkNoFigura")->isChecked());
    Boton(v, "cmdMant(0)");
    EXPECT_TRUE(v.Ctl<QCheckBox>("chkNoFigura")->isChecked());
    Escribir(v.Buscar("txtNota"), "Certificado 12/2020");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_FALSE(Visible(v, "cmdMant(0)"));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select res_Numero & '|' & Id_Tipo & Id_Orga & Id_Clase & '|' & res_Parcelas & '|' & res_EsNota "
                  "From Restricciones Where Id_Clase=99")
                .toString(),
            "3|999999|0|0");
  EXPECT_EQ(Marca("restr-til"), "lleno");
  EXPECT_EQ(Marca("restr"), "lleno");
  ASSERT_TRUE(AbrirNodo("restr-til", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtNota"), "Certificado 12/2020");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    Cuadros();
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_TRUE(Visible(v, "cmdMant(0)"));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("Restricciones"), 2);
  EXPECT_EQ(Marca("restr"), "vacio");
}

// ---- professional's notes --------------------------------------------------------

TEST_F(Notas, NotaDelProfesionalNotarioYOtro) {
  struct Caso {
    long profesion;
    bool notario;
  };
  const Caso casos[] = {{1, true}, {2, false}};
  long id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.profesion);
    Tramite(++id, 4, 401);
    Ejecutar("Update Tramites Set Id_Profes=? Where Id_Tramite=?", {qlonglong(c.profesion), qlonglong(id)});
    Parcela(1);
    ParcelaActual(1);
    // A value of an earlier professional stays only for a non-notary.
    Fila("NotasProfes", 1, {"not_Juzgado", 7, "not_Fecha", QDate(2019, 1, 2), "not_Monto", 10.5, "not_Texto", "antes"});
    ASSERT_TRUE(AbrirNodo("notasProf", [&](Ventana& v) {
      EXPECT_EQ(Modo(v), Consulta);
      EXPECT_FALSE(Visible(v, "cmdMant(0)"));
      EXPECT_EQ(Visible(v, "txtJuzgado"), !c.notario);
      Boton(v, "cmdMant(1)");
      if (!c.notario) {
        Escribir(v.Buscar("txtJuzgado"), "12");
        Escribir(v.Buscar("txtFecha"), "31/04/2021");
        Escribir(v.Buscar("txtMonto"), "1500,25");
        Escribir(v.Buscar("txtTexto"), "Litigio");
        Guion().Responder(vbOK);
        Boton(v, "cmdMant(4)");
        EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("La Fecha Ingresada no es Válida")});
        EXPECT_EQ(Modo(v), Modificacion);
        Escribir(v.Buscar("txtFecha"), "30/04/2021");
      } else {
        Escribir(v.Buscar("txtTexto"), "Escritura 'N 5'");
      }
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Modo(v), Consulta);
      Boton(v, "cmdMant(3)");
    }));
    const QString donde = QString("Id_Tramite=%1").arg(id);
    if (c.notario) {
      EXPECT_EQ(Contar("NotasProfes", donde + " And not_Juzgado Is Null And not_Fecha Is Null And not_Monto Is Null"), 1);
      EXPECT_EQ(Valor("Select not_Texto From NotasProfes Where " + donde).toString(), "Escritura N 5");
      EXPECT_EQ(Documento("textoProfesional").at(0).toElement().text().toUpper(), "ESCRITURA N 5");
    } else {
      EXPECT_EQ(Valor("Select not_Juzgado & '|' & not_Monto From NotasProfes Where " + donde).toString(), "12|1500.25");
      EXPECT_EQ(Valor("Select not_Fecha From NotasProfes Where " + donde).toDate(), QDate(2021, 4, 30));
    }
    declaration::DescargarLista();
  }
}

// The note's delete removes the row it shows, not another parcel's observation.
TEST_F(Notas, EliminarNotaConservaLaObservacionDeOtraParcela) {
  Tramite(1, 4, 401);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  Fila("NotasProfes", 1, {"not_Texto", "nota del profesional"});
  Fila("NotasProfes", 2, {"not_Texto", "observación de la parcela 2"});
  ASSERT_TRUE(AbrirNodo("notasProf", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtTexto"), "nota del profesional");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Confirma Eliminar la Información de Notas del Profesional ?")});
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("NotasProfes", "Id_Ordinal=1"), 0);
  // The procedure still holds a row, so the node stays filled.
  EXPECT_EQ(Marca("notasProf"), "lleno");
  EXPECT_EQ(Valor("Select not_Texto From NotasProfes Where Id_Ordinal=2").toString(),
            QString::fromUtf8("observación de la parcela 2"));
}

// No to the note's delete still reads the note again and sets the mode from
// what is stored: a note changed meanwhile is the one shown.
TEST_F(Notas, NoAlBorrarLaNotaLaLeeDeNuevo) {
  Tramite(1, 4, 401);
  Parcela(1);
  ParcelaActual(1);
  Fila("NotasProfes", 1, {"not_Texto", "antes"});
  ASSERT_TRUE(AbrirNodo("notasProf", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtTexto"), "antes");
    Ejecutar("Update NotasProfes Set not_Texto='despues' Where Id_Tramite=1");
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Confirma Eliminar la Información de Notas del Profesional ?")});
    EXPECT_EQ(Texto(v, "txtTexto"), "despues");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("NotasProfes", "Id_Tramite=1"), 1);
}

// ---- observation, survey date, building plan ----------------------------------------

// Each one-value window: "Alt" hidden after the first save and back after the
// delete; the mark is the same from the procedure's other parcel.
TEST_F(Notas, UnaFilaAltaOcultaYVuelve) {
  struct Caso {
    const char* clave;
    long clase, tipo;
    const char* control;
    const char* escrito;
    const char* consulta;  // the stored value, as text
  };
  const Caso casos[] = {
      {"observa", 20, 2005, "txtNota", "Sin novedad 'x'", "Select not_Texto From NotasProfes"},
      {"fechamens", 13, 1301, "txtFecha", "05/11/2020", "Select Format(men_Fecha, 'yyyy-mm-dd') From FechaMensura"},
      {"planoobra", 13, 1301, "txtTexto", "Expte. 4-12/2019 'B'", "Select pla_Texto From PlanoObra"},
  };
  const char* const guardado[] = {"Sin novedad x", "2020-11-05", "Expte. 4-12/2019 B"};
  long id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1);
    Parcela(2);
    ParcelaActual(1);
    EXPECT_EQ(Marca(c.clave), "vacio");
    ASSERT_TRUE(AbrirNodo(c.clave, [&](Ventana& v) {
      EXPECT_EQ(Modo(v), ConsultaVacia);
      EXPECT_TRUE(Visible(v, "cmdMant(0)"));
      Boton(v, "cmdMant(0)");
      Escribir(v.Buscar(c.control), c.escrito);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Modo(v), Consulta);
      EXPECT_FALSE(Visible(v, "cmdMant(0)"));
      EXPECT_TRUE(Visible(v, "cmdMant(1)"));
      // A modification through the same row set.
      Boton(v, "cmdMant(1)");
      Escribir(v.Buscar(c.control), c.escrito);
      Boton(v, "cmdMant(4)");
      Boton(v, "cmdMant(3)");
    }));
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Valor(QString(c.consulta) + " Where Id_Tramite=?", {qlonglong(id)}).toString(),
              QString::fromUtf8(guardado[&c - casos]));
    EXPECT_EQ(Marca(c.clave), "lleno");
    Navegador().dtaDatos()->SetAbsolutePosition(1);
    EXPECT_EQ(Marca(c.clave), "lleno");
    Navegador().dtaDatos()->SetAbsolutePosition(0);
    ASSERT_TRUE(AbrirNodo(c.clave, [&](Ventana& v) {
      EXPECT_EQ(Texto(v, c.control), QString::fromUtf8(c.escrito).remove('\''));
      Guion().Responder(vbYes);
      Boton(v, "cmdMant(2)");
      EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Item Seleccionado ?"});
      EXPECT_EQ(Modo(v), ConsultaVacia);
      EXPECT_TRUE(Visible(v, "cmdMant(0)"));
      Boton(v, "cmdMant(3)");
    }));
    EXPECT_EQ(Marca(c.clave), "vacio");
    declaration::DescargarLista();
  }
}

// The observation of a parcel keeps the court, date and amount of its row;
// a refused survey date stores nothing; the survey date and the building plan
// reach the document together, the observation as its own group.
TEST_F(Notas, ObservacionFechaYPlanoEnElDocumento) {
  Tramite(1, 20, 2005);
  Parcela(1);
  ParcelaActual(1);
  Fila("NotasProfes", 1, {"not_Juzgado", 7, "not_Texto", "antes"});
  ASSERT_TRUE(AbrirNodo("observa", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtNota"), "Relevado");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select not_Juzgado & '|' & not_Texto From NotasProfes").toString(), "7|Relevado");
  EXPECT_EQ(Documento("textoObservacion").at(0).toElement().text().toUpper(), "RELEVADO");
  declaration::DescargarLista();

  Tramite(2, 13, 1301);
  Parcela(1);
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("fechamens", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtFecha"), "31/04/2021");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("La Fecha Ingresada no es Válida")});
    EXPECT_EQ(Modo(v), Alta);
    Escribir(v.Buscar("txtFecha"), "01/12/2023");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  // A save the database refuses: the error once, nothing stored, still adding
  // with the text as typed; the next accept goes through the same row set.
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON PlanoObra WHEN NEW.pla_Texto = 'Expte 11' BEGIN "
         "SELECT RAISE(ABORT, 'escritura rechazada'); END");
  ASSERT_TRUE(AbrirNodo("planoobra", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtTexto"), "Expte 11");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    const QStringList c = Cuadros();
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("escritura rechazada")) << c[0].toStdString();
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtTexto"), "Expte 11");
    EXPECT_EQ(Contar("PlanoObra"), 0);
    Escribir(v.Buscar("txtTexto"), "Expte 12");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanoObra"), 1);
  QDomNodeList planos = Documento("planoMuniAprobado");
  ASSERT_EQ(planos.size(), 1);
  EXPECT_EQ(planos.at(0).toElement().text().toUpper(), "EXPTE 12");
  EXPECT_EQ(doc_.elementsByTagName("fechaMensura").at(0).toElement().text(), "20231201");
}

}  // namespace
}  // namespace kvx::sections
