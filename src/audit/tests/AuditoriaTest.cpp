// The survey list driven as a user drives it: the list of the taxpayer's
// surveys, add / modify / delete with their refusals, Siguiente, the survey
// scripts and the audit package.

#include <QAccessible>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include "Relevamiento.h"
#include "audit/frmAuditoria.h"
#include "audit/frmAuditoriaDet.h"
#include "audit/frmImporta.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/xml/Zip.h"

namespace kvx::audit::prueba {
namespace {

using forms::vbNo;
using forms::vbOK;
using forms::vbYes;

// Each test fills the tables through Survey and Parcela, opens the list with Abrir and works it by
// clicks and typed text. Answers for message boxes and choosers are queued on guion before the
// click that raises them, in the order they will appear, and Cuadros then hands over the texts
// shown. Results are checked on three sides: the grid through Numeros, the window's mode in
// vml_Modo, and the rows in the database. Surveys belong to kCuit unless another taxpayer's number
// is passed.
class Lista : public Relevamiento {
 protected:
  // The parcel and import windows go first, and the list they are opened from goes last.
  void DescargarTodo() override {
    forms::Descargar<frmAuditoriaDet>();
    forms::Descargar<frmImporta>();
    forms::Descargar<frmAuditoria>();
  }
  frmAuditoria& Abrir() {
    frmAuditoria& w = forms::Instancia<frmAuditoria>();
    w.Show(forms::vbModeless);
    return w;
  }
  // The maintenance buttons are one control array, and the tests use them by index: 0 add, 1
  // modify, 2 delete, 3 accept, 4 cancel, 5 import, 6 XML package, 7 and 8 the script import and
  // export.
  QWidget* B(frmAuditoria& w, int i) { return w.Buscar(forms::NombreElemento("cmdMant", i)); }
  // Expects the window to be in add or modify mode already, through button 0 or 1. Accepting may
  // raise a refusal, so its answer has to be queued before this call.
  void Entrar(frmAuditoria& w, const QString& nro, const QString& descr) {
    Escribir(w.Buscar("txtNro"), nro);
    Escribir(w.Buscar("txtDescrip"), descr);
    Clic(B(w, 3));
  }
  // One text for each visible row, in grid order: number, description and the generated mark, as
  // in "7|Siete|No". Comparing the whole list therefore checks the order of the rows as well as
  // their contents.
  QStringList Numeros(frmAuditoria& w) {
    QStringList n;
    auto* g = w.Ctl<forms::GrillaDatos>("dbgDatas");
    for (int f = 0; f < g->FilasVisibles(); ++f) n << g->Texto(f, 0) + "|" + g->Texto(f, 1) + "|" + g->Texto(f, 2);
    return n;
  }
  QString Actual(frmAuditoria& w) { return w.Ctl<forms::TelvarBox>("txtNro")->Text(); }
};

// The one survey stored belongs to kOtroCuit, so the list must open as empty although the table is
// not.
TEST_F(Lista, VaciaYDeOtroContribuyente) {
  Survey(5, "Ajena", kOtroCuit);
  Parcela(5, 1, {}, kOtroCuit);
  frmAuditoria& w = Abrir();
  EXPECT_EQ(w.Caption(), "Relevamiento de Manzana");
  EXPECT_EQ(w.HelpContextID, 3);
  EXPECT_EQ(w.vml_Modo, forms::ConsultaVacia);
  EXPECT_EQ(Numeros(w), QStringList{});
  for (const char* n : {"cmdMant(1)", "cmdMant(2)", "cmdSiguiente"}) EXPECT_FALSE(w.Buscar(n)->isVisible()) << n;
  EXPECT_TRUE(Abierto(B(w, 0)));
  EXPECT_TRUE(Abierto(w.Buscar("cmdAnterior")));
  Clic(B(w, 5));  // no import window without a survey
  EXPECT_FALSE(forms::EstaCargada<frmImporta>());
  guion->Responder(vbOK);
  Clic(B(w, 6));
  EXPECT_EQ(Cuadros(), QStringList{"No se puede Generar el Archivo XML - No Existen Datos Ingresados"});
  // The folder is asked for before the missing records are noticed, so the script needs a folder
  // first and then the OK for the notice.
  guion->Carpeta(dir.path()).Responder(vbOK);
  Clic(B(w, 8));
  EXPECT_EQ(Cuadros(), QStringList{"No Hay Registros Activos"});
  // The two script buttons say in words what they do ("Imp" and "Exp" do
  // not), each its own action.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(B(w, 7))->text(QAccessible::Description).toStdString(),
            "Importar Tramite del relevamiento");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(B(w, 8))->text(QAccessible::Description).toStdString(),
            "Exportar Tramite del relevamiento");
  Clic(w.Buscar("cmdAnterior"));
  // Going back is counted once, and the window is unloaded rather than hidden.
  EXPECT_EQ(vueltas, 1);
  EXPECT_FALSE(forms::EstaCargada<frmAuditoria>());
}

// The cases run in order on one window and one database, so each starts from what the one before
// it left: 7 is added beside 8, then the refusals try to reuse 7, and at the end 8 becomes 10.
TEST_F(Lista, AltaModificacionYSusRechazos) {
  Survey(8, "Ocho");
  frmAuditoria& w = Abrir();
  struct Caso {
    const char* paso;
    int boton;  // 0 Alta, 1 Mod
    QString nro, descr;
    QStringList cuadros;
    int modo;
    QStringList lista;
  };
  // The first description comes back without its outer blanks. In the last case 10 stands after 7,
  // so the list is ordered by number and not as text, where "10" would come first. The two
  // refusals for a number in use have different words in add and in modify.
  const Caso casos[] = {
      {"new survey", 0, "7", "  Manzana siete ", {}, forms::Consulta, {"7|Manzana siete|No", "8|Ocho|No"}},
      {"duplicate", 0, "7", "Otra", {QString::fromUtf8("Número de Relevamiento Duplicado")}, forms::Alta, {}},
      {"empty number", 0, "", "Sin numero", {QString::fromUtf8("Debe Ingresar el Número de Relevamiento")}, forms::Alta,
       {}},
      {"another's number", 1, "7", "Ocho", {QString::fromUtf8("Número de Relevamiento Ya Ingresado")},
       forms::Modificacion, {}},
      {"renumbered without parcels", 1, "10", "Diez", {}, forms::Consulta, {"7|Manzana siete|No", "10|Diez|No"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.paso);
    // The last row is survey 8 in both modify cases: taking number 7 collides with the other row,
    // while taking 10 is free.
    if (c.boton == 1) {
      w.dtaAudi()->MoveLast();
    }
    Clic(B(w, c.boton));
    // While a survey is being edited, the import, XML and script buttons are hidden. They come
    // back once it is saved.
    for (int i = 5; i <= 8; ++i) EXPECT_FALSE(B(w, i)->isVisible());
    for (int i = 0; i < c.cuadros.size(); ++i) guion->Responder(vbOK);
    Entrar(w, c.nro, c.descr);
    EXPECT_EQ(Cuadros(), c.cuadros);
    EXPECT_EQ(w.vml_Modo, c.modo);
    if (c.modo == forms::Consulta) {
      EXPECT_EQ(Numeros(w), c.lista);
      EXPECT_EQ(Actual(w), c.nro);  // positioned on the saved survey
      EXPECT_EQ(vgl_NroAuditoria, c.nro.toLong());
      for (int i = 5; i <= 8; ++i) EXPECT_TRUE(B(w, i)->isVisible());
    } else {
      EXPECT_EQ(w.Ctl<forms::TelvarBox>("txtDescrip")->Text(), c.descr);  // the entries stay
      // Cancelling leaves the edit mode that a refusal keeps, so the next case can press add or
      // modify again.
      Clic(B(w, 4));
      EXPECT_EQ(w.vml_Modo, forms::Consulta);
    }
  }
  EXPECT_EQ(Valor("SELECT aud_Descrip FROM Auditoria WHERE Cuit=? AND aud_Nro=7", {kCuit}).toString(),
            "Manzana siete");
  // Renumbering moved the row of survey 8 to 10 and left no copy under the old number.
  EXPECT_EQ(Valor("SELECT count(*) FROM Auditoria WHERE aud_Nro=8").toInt(), 0);

  // With parcel rows the number stays and only the description may change.
  Parcela(7, 1);
  w.dtaAudi()->MoveFirst();
  Clic(B(w, 1));
  guion->Responder(vbOK);
  // Unlike the refusals above, this one drops the edit and returns to the list with both rows
  // unchanged.
  Entrar(w, "9", "Nueve");
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Existe información cargada del Trámite seleccionado.\r\r"
                                                     "No Puede modificar el Número de Trámite")});
  EXPECT_EQ(w.vml_Modo, forms::Consulta);
  EXPECT_EQ(Numeros(w), (QStringList{"7|Manzana siete|No", "10|Diez|No"}));
  Clic(B(w, 1));
  // Same number, new description: the parcel row does not stand in the way and no box is shown.
  Entrar(w, "7", "Siete cambiada");
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Numeros(w).first(), "7|Siete cambiada|No");

  // A refused write stores nothing and keeps the edit mode with what was typed.
  Nativo("CREATE TRIGGER falla BEFORE UPDATE ON Auditoria BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
  Clic(B(w, 1));
  guion->Responder(vbOK);
  Entrar(w, "7", "No se guarda");
  // Just the number of boxes is checked here, not the wording of the failure.
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(w.vml_Modo, forms::Modificacion);
  EXPECT_EQ(w.Ctl<forms::TelvarBox>("txtDescrip")->Text(), "No se guarda");
  EXPECT_EQ(Valor("SELECT aud_Descrip FROM Auditoria WHERE aud_Nro=7").toString(), "Siete cambiada");
}

// The survey row as the file stores it, column by column (storage class,
// Null, ''), after an add and after a renumbering change.
TEST_F(Lista, LaFilaGuardadaColumnaPorColumna) {
  // Reads through the SQLite handle itself, so that the stored class of each column can be seen.
  // Each entry is "name=CLASS:text". A number without a row gives an empty list, which is how the
  // test sees that the old key is gone.
  auto fila = [](long nro) {
    QStringList l;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "SELECT * FROM Auditoria WHERE aud_Nro=" + QByteArray::number(qlonglong(nro));
    if (sqlite3_prepare_v2(vgo_Base->Handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) return l;
    // Indexed by SQLite's type codes, which run from 1 for INTEGER to 5 for NULL, so place 0 is a
    // filler.
    static const char* const kClase[] = {"", "INTEGER", "REAL", "TEXT", "BLOB", "NULL"};
    while (sqlite3_step(st) == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        // A Null column has no text and prints as empty, so its class is what tells it apart from
        // ''.
        l << QString("%1=%2:%3").arg(sqlite3_column_name(st, i), kClase[sqlite3_column_type(st, i)], t ? t : "");
      }
    sqlite3_finalize(st);
    return l;
  };
  frmAuditoria& w = Abrir();
  Clic(B(w, 0));
  Entrar(w, "7", "Siete");
  EXPECT_EQ(Cuadros(), QStringList{});
  // Both key columns are stored as REAL, so the typed "7" reads back as 7.0.
  EXPECT_EQ(fila(7), (QStringList{"Cuit=REAL:20123456786.0", "aud_Nro=REAL:7.0", "aud_Descrip=TEXT:Siete",
                                  "aud_generado=INTEGER:0"}));
  // No move is needed before modifying, because the list stands on the survey just saved.
  Clic(B(w, 1));
  Entrar(w, "10", "Diez");
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(fila(7), QStringList{});
  EXPECT_EQ(fila(10), (QStringList{"Cuit=REAL:20123456786.0", "aud_Nro=REAL:10.0", "aud_Descrip=TEXT:Diez",
                                   "aud_generado=INTEGER:0"}));
}

// The first question is put for any survey, the second when the survey has parcels and the first
// was answered yes. With parcels, vbYes then vbNo gives two boxes and deletes nothing, while two
// vbYes delete the survey and both parcels.
TEST_F(Lista, EliminarPreguntaUnaODosVeces) {
  struct Caso {
    bool parcelas;
    std::vector<int> respuestas;
    int cuadros;
    bool borrado;
  };
  const Caso casos[] = {{false, {vbNo}, 1, false}, {false, {vbYes}, 1, true}, {true, {vbYes, vbNo}, 2, false},
                        {true, {vbNo}, 1, false},  {true, {vbYes, vbYes}, 2, true}};
  int i = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(i++);
    // All cases share one database, so both tables are emptied here and the window is unloaded at
    // the end of each round.
    vgo_Base->Ejecutar("DELETE FROM Auditoria");
    vgo_Base->Ejecutar("DELETE FROM AuditoriaDetalle");
    Survey(4, "Cuatro");
    if (c.parcelas) {
      Parcela(4, 1);
      Parcela(4, 2);
    }
    // Another taxpayer's survey of the same number, which no delete here reaches.
    constexpr double kOtro = 20999999999.0;
    Survey(4, "Otro", kOtro);
    Parcela(4, 1, {}, kOtro);
    frmAuditoria& w = Abrir();
    w.dtaAudi()->MoveFirst();
    for (int r : c.respuestas) guion->Responder(r);
    Clic(B(w, 2));
    const QStringList t = Cuadros();
    // Stops the test on a wrong count, since the texts are read by position below.
    ASSERT_EQ(t.size(), c.cuadros);
    EXPECT_EQ(t[0], QString::fromUtf8("Confirma Eliminar el Número de Relevamiento Seleccionado ?"));
    if (c.cuadros == 2) {
      EXPECT_EQ(t[1], QString::fromUtf8("Existe información cargada del Trámite seleccionado - Confirma la Eliminación"));
    }
    EXPECT_EQ(Valor("SELECT count(*) FROM Auditoria WHERE Cuit<>20999999999").toInt(), c.borrado ? 0 : 1);
    // The two parcels remain after a refusal. Zero is expected after a deletion, and also when the
    // case stored none.
    EXPECT_EQ(Valor("SELECT count(*) FROM AuditoriaDetalle WHERE Cuit<>20999999999").toInt(),
              c.borrado || !c.parcelas ? 0 : 2);
    EXPECT_EQ(Valor("SELECT count(*) FROM Auditoria WHERE Cuit=20999999999").toInt(), 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM AuditoriaDetalle WHERE Cuit=20999999999").toInt(), 1);
    // The other taxpayer's survey 4 is still in the table, yet the list counts as empty after the
    // deletion.
    EXPECT_EQ(w.vml_Modo, c.borrado ? forms::ConsultaVacia : forms::Consulta);
    forms::Descargar<frmAuditoria>();
  }
}

// Survey 3 has no parcels and is refused with a notice. Survey 6 gets partida 20 before 10, so
// that seeing 10 first proves the sorting and not the order of insertion.
TEST_F(Lista, SiguienteAbreLasParcelasYVuelveSobreElRelevamiento) {
  Survey(3, "Sin parcelas");
  Survey(6, "Con parcelas");
  Parcela(6, 20);
  Parcela(6, 10);
  frmAuditoria& w = Abrir();
  w.dtaAudi()->MoveFirst();
  guion->Responder(vbOK);
  Clic(w.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"No se han Importado los Datos de la Manzana a Relevar"});
  EXPECT_FALSE(forms::EstaCargada<frmAuditoriaDet>());
  w.dtaAudi()->MoveLast();
  QString caption, primera;
  // The parcel window is modal, so the click on cmdSiguiente does not return until it closes. This
  // callback runs while it is shown, copies what is checked later and closes it; without that last
  // click the test would hang.
  forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
    auto* det = qobject_cast<frmAuditoriaDet*>(&v);
    ASSERT_NE(det, nullptr);
    caption = det->Caption();
    primera = det->Ctl<forms::TelvarBox>("txtPartida")->Text();
    EXPECT_FALSE(w.isVisible());
    Clic(det->Buscar("cmdCerrar"));
  });
  Clic(w.Buscar("cmdSiguiente"));
  EXPECT_EQ(caption, QString::fromUtf8("Relevamiento de Manzana - Trámite Nro. 6"));
  EXPECT_EQ(primera, "10");  // by partida
  EXPECT_FALSE(forms::EstaCargada<frmAuditoriaDet>());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Actual(w), "6");
}

TEST_F(Lista, ScriptsDeRelevamiento) {
  Survey(12, "Doce");
  Parcela(12, 1);
  Parcela(12, 2, {"det_Calle", "MITRE"});
  const QString salida = dir.filePath("salida");
  QDir().mkpath(salida);
  frmAuditoria& w = Abrir();
  guion->Carpeta(salida).Responder(vbOK);
  Clic(B(w, 8));
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Exportación Finalizada")});
  EXPECT_EQ(vgs_Titulo, "Doce");
  ASSERT_TRUE(QFile::exists(salida + "/KVX-T12.txt"));
  // Survey 12 has parcels, so its deletion asks twice.
  guion->Responder(vbYes).Responder(vbYes);
  Clic(B(w, 2));
  Cuadros();
  ASSERT_EQ(Valor("SELECT count(*) FROM Auditoria").toInt(), 0);

  // A lower-case name is refused and the dialog comes again; cancelling it ends the import.
  ASSERT_TRUE(QFile::copy(salida + "/KVX-T12.txt", salida + "/kvx-t12.txt"));
  // The script in order: yes to the opening question, the lower-case file, OK to the refusal, and
  // cancel when the chooser returns.
  guion->Responder(vbYes).Archivo(salida + "/kvx-t12.txt").Responder(vbOK).Cancelar();
  Clic(B(w, 7));
  const QString nombre = QString::fromUtf8("Seleccione un Archivo con Nombre 'KVX-T????.txt' para la Importación ");
  // The first text is the opening question, which is skipped here.
  EXPECT_EQ(Cuadros().mid(1), QStringList{nombre});
  EXPECT_EQ(Valor("SELECT count(*) FROM Auditoria").toInt(), 0);

  guion->Responder(vbYes).Archivo(salida + "/KVX-T12.txt").Responder(vbOK);
  Clic(B(w, 7));
  EXPECT_EQ(Cuadros().last(), QString::fromUtf8("Importación Finalizada"));
  // The survey returns under its own number with "IMPORTADO-" before its description.
  EXPECT_EQ(Numeros(w), QStringList{"12|IMPORTADO-Doce|No"});
  EXPECT_EQ(Valor("SELECT count(*) FROM AuditoriaDetalle WHERE Cuit=? AND det_Nro=12", {kCuit}).toInt(), 2);
  EXPECT_EQ(Valor("SELECT det_Calle FROM AuditoriaDetalle WHERE det_Pda=2").toString(), "MITRE");
}

// Survey 7 has a parcel marked det_Cargado and survey 8 does not, so the same button makes a
// package for one and refuses the other. The mark in the third grid column must turn to "Si" for 7
// alone, and not before the package exists.
TEST_F(Lista, XmlMarcaGeneradoSoloCuandoSeHizoElPaquete) {
  Enlaces().textoAclara = [] { return QString("Manzana"); };
  vgl_IdTipo = 11;
  Survey(7, "Siete");
  Survey(8, "Ocho");
  Parcela(7, 1, {"det_Cargado", true, "det_Calle", "SAN MARTIN"});
  Parcela(8, 1);
  const QString salida = dir.filePath("salida");
  QDir().mkpath(salida);
  frmAuditoria& w = Abrir();
  w.dtaAudi()->MoveLast();  // none of survey 8's parcels is loaded
  guion->Responder(vbOK);
  Clic(B(w, 6));
  EXPECT_EQ(Cuadros(), QStringList{"No se puede Generar el Archivo XML - No Existen Datos Ingresados"});
  w.dtaAudi()->MoveFirst();
  guion->Cancelar();  // the folder chooser cancelled: nothing made, nothing marked
  Clic(B(w, 6));
  EXPECT_TRUE(QDir(salida).isEmpty());
  guion->Carpeta(salida).Responder(vbOK);
  Clic(B(w, 6));
  const QStringList t = Cuadros();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.last().startsWith("Se ha Generado el Documento XML en la Carpeta: ")) << t.join('|').toStdString();
  EXPECT_EQ(Numeros(w), (QStringList{"7|Siete|Si", "8|Ocho|No"}));
  const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
  ASSERT_EQ(zips.size(), 1);
  // The street typed for the parcel must have reached the descriptor inside the package.
  const QString fis = QString::fromLatin1(xml::LeerMiembroZip(salida + "/" + zips.first(), "Fiscalizacion.xml"));
  EXPECT_TRUE(fis.contains("SAN MARTIN")) << fis.toStdString();

  // A second package into a folder that already holds today's descriptor is not made.
  vgo_Base->Ejecutar("UPDATE AuditoriaDetalle SET det_Cargado=True WHERE det_Nro=8");
  // Left empty on purpose: a file of this name written today is enough for the refusal, whatever
  // it holds. Survey 8's parcels were marked as loaded just above, so the refusal cannot come from
  // missing data.
  QFile aplicativo(salida + "/Aplicativo.xml");
  ASSERT_TRUE(aplicativo.open(QIODevice::WriteOnly));
  aplicativo.close();
  w.dtaAudi()->MoveLast();
  guion->Carpeta(salida).Responder(vbOK);
  Clic(B(w, 6));
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Ya existe un archivo generado hoy en está carpeta.\n\n"
                                                    "Archivo encontrado: ") + salida + "/Aplicativo.xml"});
  // The refused package leaves survey 8 unmarked.
  EXPECT_EQ(Numeros(w), (QStringList{"7|Siete|Si", "8|Ocho|No"}));
}

}  // namespace
}  // namespace kvx::audit::prueba
