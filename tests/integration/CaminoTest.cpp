// The main road of a procedure as a user walks it in the program: start-up on
// a new installation, the procedure list, the parcels of origin, the parcel
// identification, the declaration navigator, the closing, the package, and
// the reconstruction of the procedure from the package's script.

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Instalacion.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"
#include "platform/xml/Zip.h"
#include "procedure/frmPpal.h"
#include "transfer/Documentos.h"
#include "procedure/frmVIL.h"
#include "parcels/frmControl.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"

namespace kvx::integracion {
namespace {

using forms::ComboBox;
using forms::Instancia;
using forms::vbOK;
using forms::vbYes;

class Camino : public Instalacion {
 protected:
  procedure::frmPpal& Lista() {
    procedure::frmPpal& f = Instancia<procedure::frmPpal>();
    Mostrar(f);
    return f;
  }
  // The header of a class-4 procedure with its catalog choices, accepted.
  void AgregarClase4(procedure::frmPpal& f, const QString& aclara) {
    Pulsar(f.Buscar("cmdMant(0)"));
    ASSERT_EQ(f.vml_Modo, forms::Alta);
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboClase"), "Clase 4"));
    Salir(f.Buscar("cboClase"));
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboSubTra"), "Tipo 401"));
    Salir(f.Buscar("cboSubTra"));
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboDestino"), "INMUEBLE URBANO"));
    Salir(f.Buscar("cboDestino"));
    ASSERT_TRUE(ElegirPrimero(f.Ctl<ComboBox>("cboDestinoSub")));
    Pulsar(f.Buscar("OpProfesion(1)"));
    ASSERT_TRUE(ElegirPrimero(f.Ctl<ComboBox>("cboMotivos")));
    Escribir(f.Buscar("txtAclara"), aclara);
    Pulsar(f.Buscar("cmdMant(4)"));
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(f.vml_Modo, forms::Consulta);
  }
};

TEST_F(Camino, TramiteDeClase4HastaElPaquete) {
  ASSERT_TRUE(Arrancar());
  EXPECT_TRUE(QFile::exists(programa + "/KVX.mdb"));
  EXPECT_EQ(Cuadros(), QStringList{});
  ASSERT_TRUE(forms::EstaCargada<procedure::frmPpal>());
  procedure::frmPpal& f = Lista();
  EXPECT_EQ(ControlesFuera(f), QStringList{});  // the list's frame in the main window shows all of it
  AgregarClase4(f, "Escritura Centro");
  const QVariantList clave{QString(kCuit).toDouble()};
  EXPECT_EQ(Valor("Select Id_Tipo From Tramites Where Cuit=? And Id_Tramite=1", clave).toInt(), 4);
  EXPECT_EQ(Valor("Select Id_Subtra From Tramites Where Cuit=? And Id_Tramite=1", clave).toInt(), 401);
  EXPECT_NE(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=1", clave).toString(), "Si");

  // Siguiente: the parcels of origin.
  Pulsar(f.Buscar("cmdSig"));
  EXPECT_EQ(Cuadros(), QStringList{});
  ASSERT_TRUE(forms::EstaCargada<procedure::frmVIL>());
  procedure::frmVIL& v = Instancia<procedure::frmVIL>();
  Mostrar(v);
  EXPECT_EQ(ControlesFuera(v), QStringList{});
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(vgl_IdTipo, 4);
  EXPECT_EQ(vgl_IdSubtra, 401);
  Pulsar(v.Buscar("cmdMant(0)"));
  Escribir(v.Buscar("txtPartido"), "12");
  Escribir(v.Buscar("txtPartida"), "345");
  if (v.Buscar("txtInteresado")->isEnabled()) Escribir(v.Buscar("txtInteresado"), "Perez Juan");
  Pulsar(v.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Valor("Select count(*) From TramitesDetalle Where Cuit=? And Id_Tramite=1", clave).toInt(), 1);

  // Siguiente: the parcel identification.
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{});
  ASSERT_TRUE(forms::EstaCargada<parcels::frmControl>());
  parcels::frmControl& c = Instancia<parcels::frmControl>();
  Mostrar(c);
  EXPECT_EQ(ControlesFuera(c), QStringList{});
  EXPECT_FALSE(v.isVisible());
  Pulsar(c.Buscar("cmdMant(1)"));
  ASSERT_EQ(c.vml_Modo, forms::Modificacion);
  const QStringList partes{"txtCircunscripcion", "2", "txtSeccion", "a", "txtChacraN", "0", "txtChacraL", "0",
                           "txtQuintaN", "0", "txtQuintaL", "0", "txtFraccionN", "0", "txtFraccionL", "0",
                           "txtManzanaN", "7", "txtManzanaL", "b", "txtParcelaN", "12", "txtParcelaL", "a", "txtSub", "0"};
  for (int i = 0; i + 1 < partes.size(); i += 2) Escribir(c.Buscar(partes[i]), partes[i + 1]);
  Pulsar(c.Buscar("opOblea(0)"));
  Escribir(c.Buscar("txtOblea"), "123456");
  Escribir(c.Buscar("txtUnidadF"), "1");
  if (c.Buscar("cmbEstado")->isVisible()) { ASSERT_TRUE(ElegirPrimero(c.Ctl<ComboBox>("cmbEstado"))); }
  Pulsar(c.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(c.vml_Modo, forms::Consulta);
  EXPECT_FALSE(Valor("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=1", clave).isNull());

  // Siguiente: the declaration forms are made and the navigator takes over.
  Pulsar(c.Buscar("cmdSiguiente"));
  const int formularios =
      Valor("Select count(*) From Formularios Where Cuit=? And Id_Tramite=1", clave).toInt();
  EXPECT_GT(formularios, 0);
  EXPECT_EQ(Cuadros(), QStringList{});
  ASSERT_TRUE(forms::EstaCargada<declaration::frmLista>());
  declaration::frmLista& l = Instancia<declaration::frmLista>();
  Mostrar(l);
  EXPECT_EQ(ControlesFuera(l), QStringList{});
  EXPECT_TRUE(l.isVisible());
  EXPECT_FALSE(c.isVisible());
  // The section windows' rows are stored as they store them (their folders'
  // tests drive the windows themselves), and the navigator is shown again.
  const QVariantList t{QString(kCuit).toDouble()};
  vgo_Base->Ejecutar("Update Titulares Set tit_Nomb='JUAN', tit_Apell='PEREZ', tit_EsTitu='Si' "
                     "Where Cuit=? And Id_Tramite=1", t);
  vgo_Base->Ejecutar("Insert Into InscripDominio (Cuit, Id_Tramite, Id_Ordinal, ide_Ordinal, Id_TipoDom) "
                     "Values (?, 1, 1, 1, 1)", t);
  vgo_Base->Ejecutar("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser) Values (?, 1, 1, 'Sin novedad')", t);
  vgo_Base->Ejecutar("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Juzgado) Values (?, 1, 1, 1)", t);
  // The description of the property through its node: a stand-in section
  // window, registered as the section library registers its own.
  // The tests share one process: the section library's own window goes back
  // in its place when this scope ends (a failed assertion too), so no later
  // test meets the stand-in, which refers to this test's locals, or no
  // window at all.
  struct Suplente {
    declaration::Abridor real = declaration::AbridorSeccion("frmListaDesBien");
    ~Suplente() { declaration::RegistrarVentanaSeccion("frmListaDesBien", real); }
  } suplente;
  int abierta = 0;
  declaration::RegistrarVentanaSeccion("frmListaDesBien", [&] {
    ++abierta;
    vgo_Base->Ejecutar("Insert Into DesigTitulo (Cuit, Id_Tramite, Id_Ordinal, ide_Cuartel) Values (?, ?, ?, '1')",
                       {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela)});
  });
  forms::Nodo* bien = l.tvwDatos()->Nodes("dbien");
  ASSERT_NE(bien, nullptr);
  EXPECT_EQ(bien->Image(), "vacio");
  l.tvwDatos()->setFocus();
  l.tvwDatos()->setCurrentItem(bien->Item());
  QTest::keyClick(l.tvwDatos(), Qt::Key_Return);
  declaration::RegistrarVentanaSeccion("frmListaDesBien", suplente.real);
  EXPECT_EQ(abierta, 1);
  EXPECT_EQ(bien->Image(), "lleno");
  guion->Responder(vbYes);
  Pulsar(l.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{"Trámite Finalizado - Vuelve a la Pantalla Inicial ?"});
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=1", clave).toString(), "Si");
  EXPECT_FALSE(forms::EstaCargada<declaration::frmLista>() && l.isVisible());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(vgl_IdTramite, 1);

  // The package: the XML button, the folder chosen in the folder chooser.
  // The list shown again reads the procedure as it is stored now, final, so
  // it offers the XML button at once.
  procedure::frmPpal& f2 = f;
  ASSERT_EQ(vgl_IdTramite, 1);
  ASSERT_TRUE(f2.Buscar("cmdMant(3)")->isVisible());
  const QString salida = raiz.filePath("salida");
  ASSERT_TRUE(QDir().mkpath(salida));
  QString guardado;
  const QString dia = QDate::currentDate().toString("yyyyMMdd");
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    guion->Carpeta(salida).Responder(vbOK);
    Pulsar(f2.Buscar("cmdMant(3)"));
    const QStringList cuadros = Cuadros();
    ASSERT_EQ(cuadros.size(), 1);
    EXPECT_TRUE(cuadros[0].startsWith("Se ha Generado el Documento XML en la Carpeta: " + salida)) << cuadros[0].toStdString();
    const QString prefijo = QString("KVX-%1#%2-[Escritura Centro]_").arg(dia).arg(vez - 1, 2, 10, QChar('0'));
    QStringList zips;  // brackets in the name: no glob filter
    for (const QString& n : QDir(salida).entryList({"*.zip"}, QDir::Files))
      if (n.startsWith(prefijo)) zips << n;
    ASSERT_EQ(zips.size(), 1) << QDir(salida).entryList(QDir::Files).join(" ").toStdString();
    EXPECT_EQ(QDir(salida).entryList({"*.zip"}, QDir::Files).size(), vez);
    EXPECT_TRUE(cuadros[0].endsWith(zips[0]));
    const QString zip = QDir(salida).filePath(zips[0]);
    const QStringList miembros = xml::MiembrosZip(zip);
    ASSERT_EQ(miembros.size(), 3) << miembros.join(" ").toStdString();
    EXPECT_TRUE(miembros.contains("Aplicativo.xml"));
    QString script, documento;
    for (const QString& m : miembros) {
      if (m.endsWith(".txt")) script = m;
      else if (m != "Aplicativo.xml") documento = m;
    }
    EXPECT_FALSE(script.isEmpty());
    EXPECT_TRUE(documento.endsWith(".xml"));
    // The descriptor names the running program; as shipped it is "KVX".
    const QByteArray descriptor = xml::LeerMiembroZip(zip, "Aplicativo.xml");
    // (Run as the shipped program, see ProgramaTest, the name is given.)
    const QByteArray esperado = qEnvironmentVariableIsSet("KVX_APLICATIVO_ESPERADO")
                                    ? qgetenv("KVX_APLICATIVO_ESPERADO")
                                    : transfer::NombreAplicativo().toLatin1();
    EXPECT_TRUE(descriptor.contains("<aplicativo>" + esperado + "</aplicativo>")) << descriptor.toStdString();
    // Only the package is left in the folder.
    EXPECT_EQ(QDir(salida).entryList(QDir::Files).size(), vez);
    if (vez == 2) {
      guardado = raiz.filePath("recibido/" + script);
      QDir().mkpath(raiz.filePath("recibido"));
      QFile copia(guardado);
      ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
      copia.write(xml::LeerMiembroZip(zip, script));
    }
  }

  // The reconstruction from the main window: the package's script imported
  // back, and the list loaded again with the new procedure.
  EXPECT_TRUE(QFileInfo(guardado).fileName().startsWith("KVX-12-345"));
  guion->Responder(vbYes).Archivo(guardado);
  mdi->Menu("mnu_Recontru")->trigger();
  EXPECT_EQ(forms::ServicioDialogos::Pendientes(), 0);
  EXPECT_EQ(guion->Mostrados().size(), 2u);  // the question and the file dialog
  Cuadros();
  EXPECT_EQ(Valor("Select count(*) From Tramites Where Cuit=?", clave).toInt(), 2);
  EXPECT_EQ(Valor("Select count(*) From Tramites Where Cuit=? And Id_Tramite=2 And Id_Tipo=4 And Id_Subtra=401 "
                  "And tra_Aclara='Escritura Centro'", clave).toInt(), 1);
  EXPECT_EQ(Valor("Select count(*) From TramitesDetalle Where Cuit=? And Id_Tramite=2 And det_Pdo=12 And det_Pda=345",
                  clave).toInt(), 1);
  EXPECT_EQ(Valor("Select count(*) From Formularios Where Cuit=? And Id_Tramite=2", clave).toInt(), formularios);
  ASSERT_TRUE(forms::EstaCargada<procedure::frmPpal>());
  procedure::frmPpal& nueva = Instancia<procedure::frmPpal>();
  EXPECT_EQ(nueva.dtaDatos()->RecordCount(), 2);
}

}  // namespace
}  // namespace kvx::integracion
