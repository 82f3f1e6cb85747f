// The procedure list walked as a user: an empty taxpayer, add, accept,
// modify, the refused class change, delete; the save's transaction.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sqlite3.h>

#include <functional>

#include <QCoreApplication>
#include <QEvent>

#include "Entorno.h"
#include "common/Contexto.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Enlaces.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"

namespace kvx::prueba {
namespace {

using forms::ComboBox;
using forms::GrillaDatos;
using forms::Instancia;
using forms::TelvarBox;
using forms::vbOK;
using forms::vbYes;
using procedure::frmPpal;

class ListaTramites : public Entorno {
 protected:
  frmPpal& Lista() {
    procedure::MostrarListaTramites(nullptr);
    frmPpal& f = Instancia<frmPpal>();
    Mostrar(f);
    return f;
  }
  ComboBox* cbo(frmPpal& f, const char* n) { return f.Ctl<ComboBox>(n); }
  QWidget* w(frmPpal& f, const char* n) { return f.Buscar(n); }
  QStringList BotonesVisibles(frmPpal& f) {
    QStringList l;
    for (QWidget* b : f.Arreglo("cmdMant"))
      if (b->isVisible()) l << forms::Caption(b);
    return l;
  }
  // Class, type, profession and motive of a class-4 header, chosen after "Agre"
  // (no destination: shown, not required in that class).
  void CabeceraClase4(frmPpal& f, const char* profesion, const QString& motivo) {
    ASSERT_TRUE(Elegir(cbo(f, "cboClase"), "Clase 4"));
    Salir(w(f, "cboClase"));
    ASSERT_TRUE(Elegir(cbo(f, "cboSubTra"), "Tipo 401"));
    Salir(w(f, "cboSubTra"));
    Pulsar(w(f, profesion));
    ASSERT_TRUE(Elegir(cbo(f, "cboMotivos"), motivo));
  }
  // Header of a class-7 procedure, chosen as a user does after "Agre".
  void CabeceraClase7(frmPpal& f, const QString& aclara) {
    ASSERT_TRUE(Elegir(cbo(f, "cboClase"), "Clase 7"));
    Salir(w(f, "cboClase"));
    ASSERT_TRUE(Elegir(cbo(f, "cboSubTra"), "Tipo 701"));
    Salir(w(f, "cboSubTra"));
    ASSERT_TRUE(Elegir(cbo(f, "cboDestino"), "INMUEBLE URBANO"));
    Salir(w(f, "cboDestino"));
    ASSERT_TRUE(Elegir(cbo(f, "cboDestinoSub"), "Baldío urbano"));
    Escribir(w(f, "txtAclara"), aclara);
    Pulsar(w(f, "OpEnCarac(0)"));
    ASSERT_TRUE(Elegir(cbo(f, "cboProfes"), "Ingeniero"));
  }
};

TEST_F(ListaTramites, CaminoPrincipalDeUnTramiteDeClase7) {
  // Another taxpayer's numbers do not count for this one.
  Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, tra_Aclara) Values (20999999999, 9, 1, 101, 'Otro')");
  frmPpal& f = Lista();
  EXPECT_EQ(f.vml_Modo, forms::ConsultaVacia);
  EXPECT_EQ(BotonesVisibles(f), QStringList{"Agre"});
  EXPECT_FALSE(Visible(w(f, "cmdSig")));
  EXPECT_FALSE(w(f, "grdDatos")->isEnabled());
  EXPECT_EQ(f.Caption(), "Trámites");
  // The motive label shares the description label's place: an empty list shows only the latter.
  EXPECT_FALSE(Visible(w(f, "lblMotivo")));
  EXPECT_TRUE(Visible(w(f, "lblDescr")));

  Pulsar(w(f, "cmdMant(0)"));
  EXPECT_EQ(f.vml_Modo, forms::Alta);
  EXPECT_EQ(BotonesVisibles(f), (QStringList{"Acep", "Canc"}));
  CabeceraClase7(f, "Casa: Centro");
  EXPECT_EQ(f.Ctl<TelvarBox>("txtAclara")->Text(), "Casa Centro");  // the colon is dropped
  Pulsar(w(f, "cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(f.vml_Modo, forms::Consulta);

  auto rs = vgo_Base->AbrirRecordset("Select * From Tramites Where Cuit=?", db::dbOpenSnapshot, {kCuit});
  ASSERT_FALSE(rs->EOF_());
  EXPECT_EQ(rs->Value("Id_Tramite").toLongLong(), 1);
  EXPECT_EQ(rs->Value("Id_Tipo").toLongLong(), 7);
  EXPECT_EQ(rs->Value("Id_Subtra").toLongLong(), 701);
  EXPECT_EQ(rs->Value("Id_Destino").toLongLong(), 1);
  EXPECT_EQ(rs->Value("Id_NDD").toLongLong(), 101);
  EXPECT_EQ(rs->Value("tra_Aclara").toString(), "Casa Centro");
  EXPECT_EQ(rs->Value("tra_EnCarac").toString(), "P");
  EXPECT_EQ(rs->Value("Id_Profes").toLongLong(), 5);
  EXPECT_EQ(rs->Value("Generada").toString(), "0");
  EXPECT_EQ(rs->Value("tra_Origen").toString(), "KVX");
  EXPECT_EQ(rs->Value("tra_Version").toString(), "1.0.24");
  EXPECT_EQ(rs->Value("tra_NroWdr").toDouble(), 0);
  EXPECT_EQ(rs->Value("Id_OrigenTra").toLongLong(), 0);
  rs->Close();
  auto* g = f.Ctl<GrillaDatos>("grdDatos");
  EXPECT_EQ(g->Texto(0, 2), "Casa Centro");
  EXPECT_EQ(vgl_IdTramite, 1);
  EXPECT_TRUE(Visible(w(f, "cmdSig")));
  EXPECT_FALSE(Visible(w(f, "cmdMant(3)")));  // not final: no package, no print
  EXPECT_FALSE(Visible(w(f, "cmdMant(6)")));

  // A second procedure is numbered after the highest and listed first.
  Pulsar(w(f, "cmdMant(0)"));
  CabeceraClase7(f, "Segundo");
  Pulsar(w(f, "cmdMant(4)"));
  EXPECT_EQ(g->Texto(0, 2), "Segundo");
  EXPECT_EQ(g->Texto(1, 2), "Casa Centro");
  EXPECT_EQ(vgl_IdTramite, 2);

  // Modify the first one.
  ClicFila(g, 1);
  EXPECT_EQ(vgl_IdTramite, 1);
  Ejecutar("Update Tramites Set Generada='No' Where Cuit=? And Id_Tramite=1", {kCuit});
  Pulsar(w(f, "cmdMant(1)"));
  EXPECT_EQ(f.vml_Modo, forms::Modificacion);
  Escribir(w(f, "txtAclara"), "Casa Norte");
  Pulsar(w(f, "cmdMant(4)"));
  EXPECT_EQ(Valor("Select tra_Aclara From Tramites Where Cuit=? And Id_Tramite=1", {kCuit}).toString(), "Casa Norte");
  EXPECT_EQ(Valor("Select Generada From Tramites Where Cuit=? And Id_Tramite=1", {kCuit}).toString(), "0");
  EXPECT_EQ(Contar("Tramites", "Cuit=?", {kCuit}), 2);
  EXPECT_EQ(vgl_IdTramite, 1);  // the modified one stays current
  EXPECT_EQ(f.Ctl<TelvarBox>("txtAclara")->Text(), "Casa Norte");

  // Once parcel data exists the class cannot change.
  Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pda, det_Intere, det_Nomen) "
           "Values (?, 1, 1, 5, 'Perez', 'C1-S2')",
           {kCuit});
  Pulsar(w(f, "cmdMant(1)"));
  ASSERT_TRUE(Elegir(cbo(f, "cboClase"), "Clase 1"));
  Salir(w(f, "cboClase"));
  ASSERT_TRUE(Elegir(cbo(f, "cboSubTra"), "Tipo 101"));
  Salir(w(f, "cboSubTra"));
  guion_->Responder(vbOK);
  Pulsar(w(f, "cmdMant(4)"));
  ASSERT_EQ(guion_->Mostrados().size(), 1u);
  EXPECT_EQ(guion_->Mostrados()[0].icono, forms::vbCritical);
  EXPECT_EQ(Cuadros(), QStringList{"NO PUEDEN MODIFICAR LA CLASE O EL TIPO DE TRÁMITE YA QUE SE HAN CARGADO DATOS "
                                   "CARACTERÍSTICOS DEL TRÁMITE ANTERIOR.\r\rELIMINE EL TRÁMITE Y CARGUE UNO NUEVO."});
  EXPECT_EQ(f.vml_Modo, forms::Modificacion);
  EXPECT_EQ(Valor("Select Id_Tipo From Tramites Where Cuit=? And Id_Tramite=1", {kCuit}).toLongLong(), 7);
  Pulsar(w(f, "cmdMant(5)"));
  EXPECT_EQ(f.vml_Modo, forms::Consulta);
  EXPECT_EQ(cbo(f, "cboClase")->Text(), "Clase 7");

  // Delete: "No" keeps it, "Yes" removes every row of the procedure.
  guion_->Responder(forms::vbNo);
  Pulsar(w(f, "cmdMant(2)"));
  EXPECT_EQ(Contar("Tramites", "Cuit=? And Id_Tramite=1", {kCuit}), 1);
  guion_->Responder(vbYes);
  Pulsar(w(f, "cmdMant(2)"));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar el Trámite Seleccionado ?",
                                    "Confirma Eliminar el Trámite Seleccionado ?"}));
  EXPECT_EQ(Contar("Tramites", "Cuit=? And Id_Tramite=1", {kCuit}), 0);
  EXPECT_EQ(Contar("TramitesDetalle", "Cuit=?", {kCuit}), 0);
  EXPECT_EQ(f.vml_Modo, forms::Consulta);
  EXPECT_EQ(vgl_IdTramite, 2);
  guion_->Responder(vbYes);
  Pulsar(w(f, "cmdMant(2)"));
  Cuadros();
  EXPECT_EQ(f.vml_Modo, forms::ConsultaVacia);
  EXPECT_TRUE(f.Ctl<TelvarBox>("txtAclara")->Text().isEmpty());
  EXPECT_EQ(Contar("Tramites", "Cuit=?", {kCuit}), 1 - 1);
}

// "Elim" takes the procedure's rows out of every table that holds a
// procedure's rows; another procedure's and another taxpayer's stay.
TEST_F(ListaTramites, EliminarQuitaLasFilasDelTramiteDeCadaTablaYNadaMas) {
  const struct {
    const char* tabla;
    const char* columnas;
    const char* valores;
  } filas[] = {
      {"TramitesDetalle", "Id_Ordinal, det_Pda, det_Intere, det_Nomen", "1, 5, 'Ana', 'C1'"},
      {"Titulares", "Id_Ordinal, tit_Ordinal, tit_TipoId, tit_Apell", "1, 1, 1, 'Ana'"},
      {"FormuDatas", "Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece", "1, '901', 1, 'N'"},
      {"Croquis", "cro_Formu, Id_Ordinal, cro_NroPoligono", "'901', 1, 1"},
      {"Inspectores", "ins_SinNovedad", "True"},
      {"Fotos", "Id_Ordinal, fot_Numero", "1, '7'"},
      {"NotasProfes", "Id_Ordinal", "1"},
  };
  for (long id : {1, 2}) {
    Tramite(id, 1, 101, id == 1 ? "Uno" : "Dos");
    for (const auto& f : filas)
      Ejecutar(QString("Insert Into %1 (Cuit, Id_Tramite, %2) Values (?, ?, %3)").arg(f.tabla, f.columnas, f.valores),
               {kCuit, qlonglong(id)});
  }
  Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Intere) Values (20999999999, 1, 1, 'Otro')");
  frmPpal& f = Lista();
  ClicFila(f.Ctl<GrillaDatos>("grdDatos"), 1);
  ASSERT_EQ(vgl_IdTramite, 1);
  guion_->Responder(vbYes);
  Pulsar(w(f, "cmdMant(2)"));
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Trámite Seleccionado ?"});
  EXPECT_EQ(Contar("Tramites", "Cuit=? And Id_Tramite=1", {kCuit}), 0);
  EXPECT_EQ(Contar("Tramites", "Cuit=? And Id_Tramite=2", {kCuit}), 1);
  for (const auto& fila : filas) {
    EXPECT_EQ(Contar(fila.tabla, "Cuit=? And Id_Tramite=1", {kCuit}), 0) << fila.tabla;
    EXPECT_EQ(Contar(fila.tabla, "Cuit=? And Id_Tramite=2", {kCuit}), 1) << fila.tabla;
  }
  EXPECT_EQ(Contar("TramitesDetalle", "Cuit=20999999999"), 1);
}

// "Elim" is one step: a table that refuses its delete (a trigger standing
// for a full disk) leaves every row of the procedure where it was, owners and
// header included, with the refusal in one box and the procedure still listed.
TEST_F(ListaTramites, EliminarRechazadoNoDejaElTramiteAMedias) {
  Tramite(1, 1, 101, "Uno");
  Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Intere) Values (?, 1, 1, 'Ana')", {kCuit});
  Ejecutar("Insert Into Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal, tit_TipoId, tit_Apell) "
           "Values (?, 1, 1, 1, 1, 'Ana')",
           {kCuit});
  Nativo("CREATE TRIGGER falla BEFORE DELETE ON TramitesDetalle BEGIN SELECT RAISE(ABORT, 'Disco lleno.'); END");
  frmPpal& f = Lista();
  ClicFila(f.Ctl<GrillaDatos>("grdDatos"), 0);
  ASSERT_EQ(vgl_IdTramite, 1);
  guion_->Responder(vbYes).Responder(vbOK);
  Pulsar(w(f, "cmdMant(2)"));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar el Trámite Seleccionado ?",
                                    "Los valores de una regla de validación impiden la operación: Disco lleno."}));
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
  for (const char* tabla : {"Tramites", "TramitesDetalle", "Titulares"})
    EXPECT_EQ(Contar(tabla, "Cuit=? And Id_Tramite=1", {kCuit}), 1) << tabla;
  EXPECT_EQ(f.Ctl<GrillaDatos>("grdDatos")->FilasVisibles(), 1);

  Nativo("DROP TRIGGER falla");
  guion_->Responder(vbYes);
  Pulsar(w(f, "cmdMant(2)"));
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Trámite Seleccionado ?"});
  for (const char* tabla : {"Tramites", "TramitesDetalle", "Titulares"})
    EXPECT_EQ(Contar(tabla, "Cuit=? And Id_Tramite=1", {kCuit}), 0) << tabla;
}

TEST_F(ListaTramites, ListaPorNumeroDescendenteYBotonesDeUnTramiteFinal) {
  Tramite(1, 1, 101, "Uno");
  Tramite(2, 1, 101, "Dos", {"tra_Final", "Si"});
  Tramite(3, 7, 703, "Tipo retirado");  // a type no longer enabled is still listed
  Tramite(4, 1, 199, "Sin tipo en el catálogo");
  frmPpal& f = Lista();
  auto* g = f.Ctl<GrillaDatos>("grdDatos");
  EXPECT_EQ(g->FilasVisibles(), 3);
  EXPECT_EQ(g->Texto(0, 2), "Tipo retirado");
  EXPECT_EQ(g->Texto(2, 2), "Uno");
  EXPECT_EQ(vgl_IdTramite, 3);
  ClicFila(g, 1);
  EXPECT_EQ(vgl_IdTramite, 2);
  EXPECT_TRUE(Visible(w(f, "cmdMant(3)")));
  EXPECT_TRUE(Visible(w(f, "cmdMant(6)")));
  // A final procedure's Xml button generates its package, offered while browsing its rows only.
  const QString xml = forms::Tag(w(f, "cmdMant(3)"));
  EXPECT_EQ(forms::etiqueta::Leer(xml, "ACC").value_or(QString()), "G");
  for (long modo = 0; modo <= 5; ++modo)
    for (const char* lista : {"ENABLED", "VISIBLE"})
      EXPECT_EQ(forms::etiqueta::ModoEnLista(forms::etiqueta::Leer(xml, lista).value_or(QString()), modo), modo <= 1)
          << lista << " " << modo;
  ClicFila(g, 2);
  EXPECT_FALSE(Visible(w(f, "cmdMant(3)")));
  // The print button hands over to the work papers when they are built in.
  int impresos = 0;
  procedure::Enlaces().imprimirPapeles = [&] { ++impresos; };
  ClicFila(g, 1);
  Pulsar(w(f, "cmdMant(6)"));
  EXPECT_EQ(impresos, 1);
  // Reloading after an import shows the rows the import added, list reread.
  Tramite(5, 1, 101, "Importado");
  procedure::RecargarListaTramites();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frmPpal& otra = Instancia<frmPpal>();
  EXPECT_EQ(otra.Ctl<GrillaDatos>("grdDatos")->Texto(0, 2), "Importado");
}

// The header frame's bold font is the font of every control inside it (the
// frame's caption and what the user reads and types there); the list and the
// buttons outside it keep the window's.
TEST_F(ListaTramites, LaCabeceraEnteraVaEnLaLetraNegritaDelMarco) {
  Tramite(1, 1, 101, "Uno");
  frmPpal& f = Lista();
  QWidget* marco = w(f, "fmeDatos");
  ASSERT_TRUE(marco);
  EXPECT_TRUE(marco->font().bold());
  const auto dentro = marco->findChildren<QWidget*>();
  ASSERT_GT(dentro.size(), 20);
  for (QWidget* c : dentro)
    EXPECT_EQ(c->font(), marco->font()) << c->objectName().toStdString();
  for (const char* fuera : {"grdDatos", "cmdMant(0)", "cmdSig"}) EXPECT_FALSE(w(f, fuera)->font().bold()) << fuera;
}

// The catalog's lists as the load and the first row's display fill them,
// item by item as the catalog's own query answers, and no transaction left
// open on either connection once the window is up.
TEST_F(ListaTramites, LasListasDelCatalogoSonLasDeSusConsultasYNoQuedaTransaccionAbierta) {
  auto items = [&](ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->ListCount(); ++i) l << c->List(i) + "=" + c->ItemData(i).toString();
    return l;
  };
  auto consulta = [&](const QString& sql, const char* texto, const char* id) {
    QStringList l;
    auto rs = vgo_BaseSistema->AbrirRecordset(sql, db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) l << rs->Value(texto).toString() + "=" + rs->Value(id).toString();
    return l;
  };
  const QStringList clases = consulta("SELECT * FROM TipoTramite Where tra_Habilitado=True ORDER BY tra_Descr", "tra_Descr", "Id_Tipo");
  const QStringList profes = consulta("Select * From Profesionales ORDER BY Profesional", "Profesional", "Id_Profe");
  const QStringList destinos = consulta("Select * From OpDestinosSub ORDER BY des_Descr", "des_Descr", "des_SubCodigo");
  ASSERT_GT(clases.size(), 1);
  for (int conFila = 0; conFila < 2; ++conFila) {
    if (conFila) {
      Tramite(1, 1, 101, "Uno");
      procedure::RecargarListaTramites();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmPpal& f = Lista();
    EXPECT_EQ(items(cbo(f, "cboClase")), clases) << conFila;
    EXPECT_EQ(items(cbo(f, "cboProfes")), profes) << conFila;
    if (!conFila) {
      // the empty header clears the type list (as it did before the load's
      // reads shared a lock); the destinations stay as the load filled them
      EXPECT_EQ(items(cbo(f, "cboDestinoSub")), destinos);
    } else {
      // the shown row's class narrows the types, its group the destinations
      EXPECT_EQ(items(cbo(f, "cboSubTra")),
                consulta("SELECT * FROM TramitesSub Where id_subtra >= 101 And id_subtra <= 199 And str_Habilitado=True "
                         "ORDER BY str_Descr", "str_Descr", "Id_SubTra"));
      EXPECT_EQ(cbo(f, "cboSubTra")->Text(), "Tipo 101");
    }
    for (db::CBaseDatos* b : {vgo_Base.get(), vgo_BaseSistema.get()}) {
      EXPECT_EQ(b->NivelTransaccion(), 0) << conFila;
      EXPECT_TRUE(sqlite3_get_autocommit(b->Handle())) << conFila;
    }
  }
}

// Each row shown lists the destinations of its own group and chooses its
// own, whether the group changes from the row before or stays the same.
TEST_F(ListaTramites, CadaFilaMuestraLosDestinosDeSuGrupo) {
  auto items = [&](ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->ListCount(); ++i) l << c->List(i) + "=" + c->ItemData(i).toString();
    return l;
  };
  auto destinos = [&](qlonglong grupo) {
    QStringList l;
    auto rs = vgo_BaseSistema->AbrirRecordset("Select * From OpDestinosSub Where des_Codigo=? Order by des_Descr",
                                              db::dbOpenSnapshot, {grupo});
    for (; !rs->EOF_(); rs->MoveNext()) l << rs->Value("des_Descr").toString() + "=" + rs->Value("des_SubCodigo").toString();
    return l;
  };
  // two groups of the catalog, each with its first destination
  QList<std::pair<qlonglong, qlonglong>> grupos;
  {
    auto rs = vgo_BaseSistema->AbrirRecordset(
        "Select des_Codigo, min(des_SubCodigo) From OpDestinosSub Group By des_Codigo Order By des_Codigo",
        db::dbOpenSnapshot);
    for (; !rs->EOF_() && grupos.size() < 2; rs->MoveNext())
      grupos.append({rs->Value(0).toLongLong(), rs->Value(1).toLongLong()});
  }
  ASSERT_EQ(grupos.size(), 2);
  ASSERT_NE(destinos(grupos[0].first), destinos(grupos[1].first));
  // listed newest first: group 0, 1, 1, 0
  const int deFila[] = {0, 1, 1, 0};
  for (int id = 1; id <= 4; ++id) {
    const auto& [grupo, destino] = grupos[deFila[4 - id]];
    Tramite(id, 1, 101, QString::number(id), {"Id_Destino", grupo, "Id_NDD", destino});
  }
  frmPpal& f = Lista();
  auto* g = f.Ctl<GrillaDatos>("grdDatos");
  for (int fila : {0, 1, 2, 3, 2, 0}) {
    ClicFila(g, fila);
    const auto& [grupo, destino] = grupos[deFila[fila]];
    EXPECT_EQ(vgl_IdTramite, 4 - fila);
    EXPECT_EQ(cbo(f, "cboDestino")->ItemData(cbo(f, "cboDestino")->ListIndex()).toLongLong(), grupo) << fila;
    EXPECT_EQ(items(cbo(f, "cboDestinoSub")), destinos(grupo)) << fila;
    EXPECT_EQ(cbo(f, "cboDestinoSub")->ItemData(cbo(f, "cboDestinoSub")->ListIndex()).toLongLong(), destino) << fila;
  }
}

TEST_F(ListaTramites, LaDescripcionPierdeLosCaracteresDeNombreDeArchivoTambienAlPegar) {
  frmPpal& f = Lista();
  Pulsar(w(f, "cmdMant(0)"));
  auto* t = f.Ctl<TelvarBox>("txtAclara");
  Escribir(t, "a:b\\c'd");
  EXPECT_EQ(t->Text(), "abc'd");
  t->clear();
  QGuiApplication::clipboard()->setText("x*y/z\"?|<>w");
  t->setFocus();
  t->paste();
  if (QGuiApplication::clipboard()->text().isEmpty()) t->insert("x*y/z\"?|<>w");  // no clipboard offscreen
  EXPECT_EQ(t->Text(), "xyzw");
}

// A save that fails after the new row was written leaves nothing behind, the
// window in Alta, and a second accept stores the procedure once.
TEST_F(ListaTramites, UnaGrabacionFallidaSeDeshaceEntera) {
  Tramite(1, 1, 101, "Uno");
  Ejecutar("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Juzgado) Values (?, 2, 1, 7)", {kCuit});
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(vgo_Base->Handle(),
                         "CREATE TRIGGER falla BEFORE UPDATE ON NotasProfes BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;",
                         nullptr, nullptr, &error),
            SQLITE_OK)
      << (error ? error : "");
  frmPpal& f = Lista();
  Pulsar(w(f, "cmdMant(0)"));
  CabeceraClase4(f, "OpProfesion(0)", "Motivo 2");  // Escribano: the notes are reset with the save
  Escribir(w(f, "txtAclara"), "Escritura");
  guion_->Responder(vbOK);
  Pulsar(w(f, "cmdMant(4)"));
  const QStringList cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 1);
  EXPECT_TRUE(cuadros[0].contains("disco lleno")) << cuadros[0].toStdString();
  EXPECT_EQ(f.vml_Modo, forms::Alta);
  EXPECT_EQ(Contar("Tramites", "Cuit=?", {kCuit}), 1);
  EXPECT_EQ(vgl_IdTramite, 1);  // still the procedure the list shows

  sqlite3_exec(vgo_Base->Handle(), "DROP TRIGGER falla", nullptr, nullptr, nullptr);
  Pulsar(w(f, "cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Contar("Tramites", "Cuit=?", {kCuit}), 2);
  EXPECT_EQ(Contar("Tramites", "Cuit=? And Id_Tramite=2 And Id_Tipo=4 And Id_Profes=1 And Id_Motivo=2", {kCuit}), 1);
  EXPECT_TRUE(Valor("Select not_Juzgado From NotasProfes Where Cuit=?", {kCuit}).isNull());
}

// The change to class 20, type 2005, drops the sketch, documents and dated
// rows with the save: a failing save keeps them.
TEST_F(ListaTramites, LaCascadaDeCambioDeClaseVaDentroDeLaGrabacion) {
  Tramite(1, 1, 101, "Uno");
  Ejecutar("Insert Into Croquis (Cuit, Id_Tramite, cro_Formu, Id_Ordinal, cro_NroPoligono) Values (?, 1, '901', 1, 1)", {kCuit});
  Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Ordinal, det_Tipo) Values (?, 1, 1, 'Croquis')", {kCuit});
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(vgo_Base->Handle(),
                         "CREATE TRIGGER falla BEFORE UPDATE ON Tramites BEGIN SELECT RAISE(ABORT, 'bloqueada'); END;",
                         nullptr, nullptr, &error),
            SQLITE_OK)
      << (error ? error : "");
  frmPpal& f = Lista();
  Pulsar(w(f, "cmdMant(1)"));
  ASSERT_TRUE(Elegir(cbo(f, "cboClase"), "Avalúo de Oficio"));
  Salir(w(f, "cboClase"));
  ASSERT_TRUE(Elegir(cbo(f, "cboOrigen"), "EX"));
  ASSERT_TRUE(Elegir(cbo(f, "cboSubTra"), "Tipo 2005"));
  Salir(w(f, "cboSubTra"));
  ASSERT_TRUE(Elegir(cbo(f, "cboDestino"), "INMUEBLE URBANO"));
  Salir(w(f, "cboDestino"));
  ASSERT_TRUE(Elegir(cbo(f, "cboDestinoSub"), "Baldío urbano"));
  guion_->Responder(vbOK);
  Pulsar(w(f, "cmdMant(4)"));
  ASSERT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(Contar("Croquis", "Cuit=?", {kCuit}), 1);
  EXPECT_EQ(Contar("TramitesDocumentacion", "Cuit=?", {kCuit}), 1);
  EXPECT_EQ(f.vml_Modo, forms::Modificacion);

  sqlite3_exec(vgo_Base->Handle(), "DROP TRIGGER falla", nullptr, nullptr, nullptr);
  Pulsar(w(f, "cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Contar("Croquis", "Cuit=?", {kCuit}), 0);
  EXPECT_EQ(Contar("TramitesDocumentacion", "Cuit=?", {kCuit}), 0);
  EXPECT_EQ(Contar("Tramites", "Cuit=? And Id_Tipo=20 And Id_Subtra=2005 And Id_OrigenTra=3", {kCuit}), 1);
}


TEST_F(ListaTramites, DatosDeLaLey10472NoSePierdenAlQuitarLaMarca) {
  Tramite(1, 3, 303, "Con ley", {"tra_Ley10472", true});
  Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pda, det_Intere, Id_TipoParc) "
           "Values (?, 1, 1, 5, 'Perez', 5)",
           {kCuit});
  frmPpal& f = Lista();
  auto* ley = f.Ctl<QCheckBox>("chkLey");
  ASSERT_TRUE(Visible(ley));
  EXPECT_TRUE(ley->isChecked());
  Pulsar(w(f, "cmdMant(1)"));
  Pulsar(ley);
  guion_->Responder(vbOK);
  Pulsar(w(f, "cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{"Tiene Datos Cargados en Relación a la Aplicación de la Ley 10.472"});
  EXPECT_EQ(f.vml_Modo, forms::Modificacion);
  Pulsar(ley);
  Pulsar(w(f, "cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Contar("Tramites", "Cuit=? And tra_Ley10472=True", {kCuit}), 1);
}

TEST_F(ListaTramites, AyudaYCierreDeLaVentana) {
  QString archivo;
  int contexto = -1;
  forms::Ayuda::AlAbrir([&](const QString& a, int c) {
    archivo = a;
    contexto = c;
  });
  frmPpal& f = Lista();
  forms::Ayuda::EstablecerArchivo("HelpFis");
  f.Hide();
  Mostrar(f);
  QTest::keyClick(&f, Qt::Key_F1);
  EXPECT_EQ(contexto, 504);
  EXPECT_TRUE(archivo.contains("HelpKVX", Qt::CaseInsensitive)) << archivo.toStdString();
  forms::Ayuda::AlAbrir({});
  // The user cannot close it; the program can.
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_NE(forms::InstanciaSiCargada<frmPpal>(), nullptr);
}


// Back from the chain (its Anterior or Cancelar, or "Trámite Finalizado" answered Sí) the
// list shows again in the main window's area with the keys on its grid, as
// the user left it: Up moves the current procedure. They used to stay on
// the area's frame of the list, where no key did anything and a screen
// reader heard no control, until a Tab.
TEST_F(ListaTramites, DeVueltaDeLaCadenaLasTeclasVuelvenALaGrilla) {
  Tramite(1, 4, 401, "Uno");
  Tramite(2, 4, 401, "Dos");
  QMdiArea area;
  area.resize(1024, 700);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  procedure::MostrarListaTramites(&area);
  frmPpal& f = Instancia<frmPpal>();
  auto* g = f.Ctl<GrillaDatos>("grdDatos");
  QWidget* vista = g->Vista();
  // The keys to the grid as Tab takes them there.
  for (int i = 0; i < 40 && QApplication::focusWidget() != vista; ++i)
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &area, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), vista);
  QTest::keyClick(vista, Qt::Key_Down);  // the second procedure
  const long elegido = vgl_IdTramite;
  // The chain by keys: Tab to Siguiente, Enter; the parcels of origin hold
  // the keys; Tab to their Anterior, Enter: the list again.
  auto TabHasta = [&](QWidget* destino) {
    for (int i = 0; i < 60 && QApplication::focusWidget() != destino; ++i)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &area, Qt::Key_Tab);
    return QApplication::focusWidget() == destino;
  };
  ASSERT_TRUE(TabHasta(f.Buscar("cmdSig")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  auto* origen = forms::InstanciaSiCargada<procedure::frmVIL>();
  ASSERT_NE(origen, nullptr);
  ASSERT_TRUE(origen->isVisible());
  ASSERT_TRUE(TabHasta(origen->Buscar("cmdAnterior")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(vgl_IdTramite, elegido);
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  EXPECT_EQ(foco, vista) << foco->metaObject()->className() << " " << foco->objectName().toStdString();
  QTest::keyClick(foco, Qt::Key_Up);  // the first procedure again
  EXPECT_NE(vgl_IdTramite, elegido);
  // Tab and Shift+Tab go round the list's controls, never stopping on its frame.
  for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
    QStringList vistos;
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(QApplication::focusWidget(), tecla);
      QWidget* w = QApplication::focusWidget();
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(f.isAncestorOf(w)) << (tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab") << " left the list for "
                                     << w->metaObject()->className() << " after " << vistos.join(", ").toStdString();
      vistos << w->objectName();
      if (w == vista) break;
    }
    EXPECT_EQ(QApplication::focusWidget(), vista) << vistos.join(", ").toStdString();
    EXPECT_TRUE(vistos.contains("cmdMant(0)")) << vistos.join(", ").toStdString();
  }
  forms::Ventana::EstablecerAreaMdi(nullptr);
  f.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ListaTramites, PaqueteDeUnTramiteFinalSinEsquemaVuelveANoFinal) {
  Tramite(1, 3, 302, "Mensura final", {"tra_Final", "Si"});
  Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pda, det_Intere, Id_EstadoC, Id_TipoParc) "
           "Values (?, 1, 1, 5, 'Perez', 1, 1)",
           {kCuit});
  frmPpal& f = Lista();
  ASSERT_TRUE(Visible(w(f, "cmdMant(3)")));
  guion_->Responder(vbOK).Responder(vbOK);
  Pulsar(w(f, "cmdMant(3)"));
  const QStringList cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 2);
  EXPECT_EQ(cuadros[0], "Debe Ingresar la Ubicación del Esquema Gráfico a Presentar.");
  EXPECT_EQ(cuadros[1], "No se puede Generar el Archivo XML - Verifique los Datos Ingresados");
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=?", {kCuit}).toString(), "No");
  EXPECT_EQ(vgl_IdTipo, 3);
  EXPECT_EQ(vgl_IdSubtra, 2);
}

// The package's pre-check names a header datum the procedure document needs
// before the folder is asked for: nothing is written, the folder keeps what it
// held, the procedure stays final (its header is mended in this list).
class PaqueteSinDatoDeCabecera : public ListaTramites {
 protected:
  void SetUp() override {
    ListaTramites::SetUp();
    carpeta_ = dir_.filePath("salida");
    ASSERT_TRUE(QDir().mkpath(carpeta_));
    QFile previo(QDir(carpeta_).filePath("KVX-20260101#00-[Anterior]_0123.zip"));
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("paquete de otro día");
  }
  // Presses XML with a folder at hand; the pre-check's box and the list's
  // own answer are read back, and the folder must be left unasked.
  void PulsarXmlYLeer(frmPpal& f, const QString& falta) {
    ASSERT_TRUE(Visible(w(f, "cmdMant(3)")));
    guion_->Responder(vbOK).Responder(vbOK).Carpeta(carpeta_);
    Pulsar(w(f, "cmdMant(3)"));
    EXPECT_EQ(forms::ServicioDialogos::Pendientes(), 1) << "the folder chooser was offered";
    const auto mostrados = guion_->Mostrados();
    ASSERT_FALSE(mostrados.empty());
    EXPECT_EQ(mostrados[0].texto, falta);
    EXPECT_EQ(mostrados[0].titulo, "Atención !!!");
    EXPECT_EQ(mostrados[0].icono, forms::vbExclamation);
    const QStringList cuadros = Cuadros();
    EXPECT_EQ(cuadros, (QStringList{falta, "No se puede Generar el Archivo XML - Verifique los Datos Ingresados"}));
    EXPECT_EQ(QDir(carpeta_).entryList(QDir::Files), QStringList{"KVX-20260101#00-[Anterior]_0123.zip"});
    EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=?", {kCuit}).toString(), "Si");
  }
  QString carpeta_;
};

TEST_F(PaqueteSinDatoDeCabecera, Clase4AceptadaSinDestinoYLuegoCompletada) {
  frmPpal& f = Lista();
  Pulsar(w(f, "cmdMant(0)"));
  CabeceraClase4(f, "OpProfesion(1)", "Motivo 5");
  Escribir(w(f, "txtAclara"), "Escritura");
  Pulsar(w(f, "cmdMant(4)"));  // the destination is shown, not required
  ASSERT_EQ(Cuadros(), QStringList{});
  ASSERT_EQ(Contar("Tramites", "Cuit=? And Id_Tramite=1 And Id_Destino=0", {kCuit}), 1);
  // The chain finishes it.
  Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_Intere, Id_TipoParc) "
           "Values (?, 1, 1, 12, 345, 'Perez', 1)",
           {kCuit});
  Ejecutar("Update Tramites Set tra_Final='Si' Where Cuit=?", {kCuit});
  forms::Descargar<frmPpal>();
  frmPpal& g = Lista();
  PulsarXmlYLeer(g, "Debe Ingresar el Destino del Trámite.");

  // The datum entered, the package goes on to the folder.
  Pulsar(w(g, "cmdMant(1)"));
  ASSERT_TRUE(Elegir(cbo(g, "cboDestino"), "INMUEBLE URBANO"));
  Salir(w(g, "cboDestino"));
  ASSERT_TRUE(Elegir(cbo(g, "cboDestinoSub"), "Baldío urbano"));
  Pulsar(w(g, "cmdMant(4)"));
  ASSERT_EQ(Cuadros(), QStringList{});
  guion_->Cancelar();
  Pulsar(w(g, "cmdMant(3)"));
  EXPECT_EQ(forms::ServicioDialogos::Pendientes(), 0);
  ASSERT_EQ(guion_->Mostrados().size(), 1u);
  EXPECT_EQ(guion_->Mostrados()[0].tipo, forms::TipoDialogo::Carpeta);
  Cuadros();
}

TEST_F(PaqueteSinDatoDeCabecera, CadaDatoQueLaCabeceraUne) {
  const QString destino = "Debe Ingresar el Destino del Trámite.";
  struct {
    long clase, tipo;
    QVariantList campos;
    QString falta;
  } casos[] = {
      {4, 401, {"Id_Destino", 0, "Id_NDD", 0, "Id_Profes", 4, "Id_Motivo", 5}, destino},
      {4, 401, {"Id_Destino", 1, "Id_NDD", 999, "Id_Profes", 4, "Id_Motivo", 5}, destino},  // not in the catalog
      {4, 401, {"Id_Profes", 4, "Id_Motivo", 0}, "Debe Ingresar el Motivo del Trámite."},
      {4, 401, {"Id_Profes", 4, "Id_Motivo", 7}, "Debe Ingresar el Motivo del Trámite."},
      {4, 401, {"Id_Profes", 1, "Id_Motivo", 5}, "El Motivo del Trámite no Corresponde al Tipo de Profesional."},
      {7, 701, {"Id_Destino", 16, "Id_NDD", 101}, destino},
      {20, 2001, {"Id_Destino", 0, "Id_NDD", 0, "Id_OrigenTra", 3}, destino},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.falta.toStdString() + " " + std::to_string(c.tipo));
    forms::Descargar<frmPpal>();
    Ejecutar("Delete From Tramites Where Cuit=?", {kCuit});
    Ejecutar("Delete From TramitesDetalle Where Cuit=?", {kCuit});
    QVariantList extra = c.campos;
    extra << "tra_Final" << "Si";
    Tramite(1, c.clase, c.tipo, "Caso", extra);
    Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_Intere) "
             "Values (?, 1, 1, 12, 5, 'Perez')",
             {kCuit});
    PulsarXmlYLeer(Lista(), c.falta);
  }
}

}  // namespace

// The labels of the header's visible boxes, each shown and with no other box
// over it: one line per label missing or covered.
QStringList RotulosTapados(frmPpal& f) {
  QStringList out;
  QWidget* marco = f.Buscar("fmeDatos");
  const QList<QWidget*> controles = marco->findChildren<QWidget*>();
  auto caja = [&](QWidget* w) { return QRect(w->mapTo(marco, QPoint(0, 0)), w->size()); };
  for (QLabel* l : marco->findChildren<QLabel*>()) {
    QWidget* e = l->buddy();
    if (!e || !e->isVisibleTo(&f)) continue;
    if (!l->isVisibleTo(&f)) {
      out << l->objectName() + " hidden, its box " + e->objectName() + " shown";
      continue;
    }
    const QRect r = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(l->alignment()), true, l->text());
    const QRect texto(l->mapTo(marco, r.topLeft()), r.size());
    for (QWidget* w : controles)
      if (w != l && w->isVisibleTo(&f) && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
          !w->isAncestorOf(l) && caja(w).intersects(texto))
        out << l->objectName() + " under " + w->objectName();
  }
  return out;
}

TEST_F(ListaTramites, ElEncabezadoDeClase4MuestraElRotuloDeCadaCaja) {
  frmPpal& f = Lista();
  Pulsar(w(f, "cmdMant(0)"));
  struct Paso {
    const char* que;
    std::function<void()> hacer;
  } pasos[] = {
      {"class chosen", [&] { ASSERT_TRUE(Elegir(cbo(f, "cboClase"), "Clase 4")); Salir(w(f, "cboClase")); }},
      {"type chosen", [&] { ASSERT_TRUE(Elegir(cbo(f, "cboSubTra"), "Tipo 401")); Salir(w(f, "cboSubTra")); }},
      {"profession chosen", [&] { Pulsar(w(f, "OpProfesion(0)")); }},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.que);
    p.hacer();
    EXPECT_TRUE(Visible(w(f, "lblDescr")));
    EXPECT_TRUE(Visible(w(f, "txtAclara")));
    EXPECT_EQ(RotulosTapados(f), QStringList{});
  }
}
}  // namespace kvx::prueba

namespace kvx::prueba {
namespace {

// What the header shows follows the row shown, whatever row was shown before
// it: for every ordered pair of classes, the controls the second row's class
// shows (browsing and after Mod), each box under its label; and a class-13
// header added from any row shows no box it has no caption for.
TEST_F(ListaTramites, ElEncabezadoSigueALaFilaMostradaEntreClases) {
  struct Clase {
    long id, clase, tipo;
    QVariantList extra;
    QStringList vistos;
  };
  const QStringList destinos{"lblDest", "cboDestino", "cboDestinoSub"};
  const Clase clases[] = {
      {1, 1, 101, {}, destinos},
      {2, 4, 401, {"Id_Profes", 1, "Id_Motivo", 1},
       destinos + QStringList{"lblMotivo", "cboMotivos", "fraProfesion", "chkLey"}},
      {3, 7, 701, {"tra_EnCarac", "P", "Id_Profes", 5},
       destinos + QStringList{"lblProfes", "cboProfes", "OpEnCarac(0)", "OpEnCarac(1)"}},
      {4, 13, 1301, {"Id_Destino", 0, "Id_NDD", 0}, {}},
      {5, 20, 2001, {"Id_OrigenTra", 3, "tra_NroWdr", "77"},
       destinos + QStringList{"lblProfes", "txtTramiteWdr", "lbl_Origen", "cboOrigen"}},
  };
  const char* const controles[] = {"lblDest",      "cboDestino",   "cboDestinoSub", "lblMotivo",     "cboMotivos",
                                   "fraProfesion", "lblProfes",    "cboProfes",     "OpEnCarac(0)",  "OpEnCarac(1)",
                                   "txtTramiteWdr", "chkLey",      "lbl_Origen",    "cboOrigen"};
  for (const Clase& c : clases) Tramite(c.id, c.clase, c.tipo, "Caso", c.extra);
  frmPpal& f = Lista();
  auto* g = f.Ctl<GrillaDatos>("grdDatos");
  ASSERT_EQ(g->FilasVisibles(), 5);
  auto fila = [](const Clase& c) { return int(5 - c.id); };  // listed by number, descending
  auto vistos = [&] {
    QStringList v;
    for (const char* n : controles)
      if (Visible(w(f, n))) v << n;
    return v;
  };
  for (const Clase& desde : clases)
    for (const Clase& hacia : clases) {
      if (&desde == &hacia) continue;
      SCOPED_TRACE(QString("class %1 to class %2").arg(desde.clase).arg(hacia.clase).toStdString());
      ClicFila(g, fila(desde));
      ClicFila(g, fila(hacia));
      ASSERT_EQ(vgl_IdTramite, hacia.id);
      QStringList esperados;
      for (const char* n : controles)
        if (hacia.vistos.contains(n)) esperados << n;
      EXPECT_EQ(vistos(), esperados);
      if (hacia.vistos.contains("lblDest")) {
        EXPECT_EQ(forms::Caption(w(f, "lblDest")), "Destino");
      }
      EXPECT_EQ(RotulosTapados(f), QStringList{});
      Pulsar(w(f, "cmdMant(1)"));
      EXPECT_EQ(vistos(), esperados) << "Mod";
      EXPECT_EQ(RotulosTapados(f), QStringList{}) << "Mod";
      Pulsar(w(f, "cmdMant(5)"));
      EXPECT_EQ(Cuadros(), QStringList{});
    }
  // A class-13 procedure added from any row: its header shows the class, the
  // type and the description, no box without a caption, before and after
  // the type is chosen.
  auto entradas = [&] {
    QStringList v;
    for (QWidget* x : w(f, "fmeDatos")->findChildren<QWidget*>())
      if (Visible(x) && (qobject_cast<QLineEdit*>(x) || qobject_cast<QComboBox*>(x)) && !x->objectName().isEmpty())
        v << x->objectName();
    return v;
  };
  for (const Clase& desde : clases) {
    SCOPED_TRACE(QString("a class-13 procedure added from class %1").arg(desde.clase).toStdString());
    ClicFila(g, fila(desde));
    Pulsar(w(f, "cmdMant(0)"));
    ASSERT_TRUE(Elegir(cbo(f, "cboClase"), "Propiedad Horizontal"));
    Salir(w(f, "cboClase"));
    EXPECT_EQ(entradas(), (QStringList{"cboClase", "cboSubTra", "txtAclara"}));
    EXPECT_EQ(RotulosTapados(f), QStringList{});
    ASSERT_TRUE(Elegir(cbo(f, "cboSubTra"), "Tipo 1301"));
    Salir(w(f, "cboSubTra"));
    EXPECT_EQ(entradas(), (QStringList{"cboClase", "cboSubTra", "txtAclara"}));
    Pulsar(w(f, "cmdMant(5)"));
    Cuadros();
  }
}

}  // namespace
}  // namespace kvx::prueba
