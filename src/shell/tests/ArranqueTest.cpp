/*
 * Runs the main window's whole start-up and shut-down inside a throwaway installation and checks
 * what they leave on disk, in the global connections and in the boxes shown. A test queues its
 * answers in a GuionDialogos, calls Arrancar, looks at vgo_Base and its sister connections, and
 * ends the run with Cerrar, whose result tells whether the compaction succeeded. The connections,
 * the context values and the instance lock belong to the process, not to the window. A test that
 * starts twice therefore has to close the first run and call ReiniciarContexto before the second,
 * and a lock taken by the test itself has to be released before a start that should succeed.
 */
#include <QAccessible>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "shell/prueba/Instalacion.h"
#include "platform/prueba/Teclas.h"
#include "common/Comunes.h"
#include "schema/Esquema.h"
#include "shell/TablasVinculadas.h"

using namespace kvx;
using namespace kvx::prueba;
using forms::GuionDialogos;

namespace {

using Arranque = Instalacion;

// The fixture is set up once for the whole loop, so each case must leave the folder, the lock and
// the window as it found them.
TEST_F(Arranque, LosArranquesQueTerminanMuestranSuMotivo) {
  struct Caso {
    QStringList argumentos;
    bool sinAfip;
    QString mensaje;  // the start of the one box shown
  };
  // An argument of blanks gets the same answer as no argument at all. The quoted case must be
  // looked up as one plain value: pasted into the SQL text, its '1'='1' would hold for the
  // registered taxpayer's row and the start would go on instead of stopping.
  const Caso casos[] = {
      {{}, false, "El ingreso al sistema se debe realizar por medio del módulo S.I.Ap."},
      {{"  "}, false, "El ingreso al sistema se debe realizar por medio del módulo S.I.Ap."},
      {{"20999999990"}, false, "El contribuyente 20999999990 no se encuentra registrado"},
      {{"20123456786' Or '1'='1"}, false, "El contribuyente 20123456786' Or '1'='1 no se encuentra"},
      {{kCuit}, true, "No se encuentra la base de datos del módulo S.I.Ap."},
  };
  for (const Caso& c : casos) {
    if (c.sinAfip) QFile::rename(raiz.filePath("afip.mdb"), raiz.filePath("afip.bak"));
    GuionDialogos guion(FallaDeGuion());
    // The answer is queued before the start because the box comes up inside Arrancar, which
    // returns after it has been dealt with.
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(Arrancar(c.argumentos));
    // This one is an ASSERT because the next line reads element 0.
    ASSERT_EQ(guion.Mostrados().size(), 1u);
    EXPECT_TRUE(guion.Mostrados()[0].texto.startsWith(c.mensaje)) << guion.Mostrados()[0].texto.toStdString();
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_FALSE(QFile::exists(Archivo("KVX.mdb")));  // nothing created for a run that ends
    EXPECT_FALSE(vgo_Base || vgo_BaseSistema || vgo_BaseAfip);
    EXPECT_TRUE(shell::TomarInstancia());  // the lock went with the run
    // Left taken, the lock would make the next case stop at the "already open" message instead of
    // its own.
    shell::LiberarInstancia();
    // Arrancar builds the new window before the assignment destroys the old one, so without this
    // reset two main windows would exist for a moment.
    mdi.reset();
    if (c.sinAfip) QFile::rename(raiz.filePath("afip.bak"), raiz.filePath("afip.mdb"));
  }
}

TEST_F(Arranque, SegundaInstanciaRechazada) {
  shell::CerrojoInstancia otra;  // another running instance of this installation
  // Tomar answers 0 when the lock was obtained. It is the same KVX.lck that the start-up takes, so
  // holding it here stands for a second process.
  ASSERT_EQ(otra.Tomar(Archivo("KVX.lck")), 0);
  {
    // Textos is compared as a whole list, so each block has a script of its own and sees just its
    // own boxes.
    GuionDialogos guion(FallaDeGuion());
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(Arrancar({kCuit}));
    EXPECT_EQ(guion.Textos(), QStringList{"La aplicación ya está abierta."});
    EXPECT_FALSE(QFile::exists(Archivo("KVX.mdb")));
  }
  // The start in the next block needs the lock free.
  otra.Soltar();
  {
    GuionDialogos guion(FallaDeGuion());
    ASSERT_TRUE(Arrancar({kCuit}));
    shell::frm_mdi segunda;
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(segunda.Iniciar({kCuit}));  // the same process, a second time
    EXPECT_EQ(guion.Textos(), QStringList{"La aplicación ya está abierta."});
    ASSERT_TRUE(vgo_Base);  // the first one keeps working
    EXPECT_TRUE(vgo_Base->EstaAbierta());
  }
  // The refused window has been destroyed by now, so this also shows that its end did not spoil
  // the first run's closing and compaction.
  EXPECT_TRUE(Cerrar());
}

TEST_F(Arranque, PrimeraCorridaCreaLaBaseYVinculaCatalogoYCad) {
  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_TRUE(guion.Mostrados().empty());
  EXPECT_TRUE(vgb_BaseNueva);
  EXPECT_EQ(vgs_Cuit, QString(kCuit));
  // A CUIT of eleven digits is far below 2^53, so a double holds it exactly.
  EXPECT_DOUBLE_EQ(vgd_Cuit, 20123456786.0);
  EXPECT_EQ(vgs_Contribuyente, QString(kNombre));
  EXPECT_EQ(mdi->windowTitle(), QString(kNombre) + " - K.V.X. - Kvantor");
  EXPECT_TRUE(mdi->isVisible());
  ASSERT_TRUE(vgo_Base && vgo_BaseSistema && vgo_BaseAfip);

  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Version Where Version=1 And Release=24"), 1);
  EXPECT_GT(Contar(*vgo_Base, "Select Count(*) From xTablas Where Nombre='Tramites'"), 0);
  // xTablas lists the database's own tables, such as Tramites, and must leave out the linked ones.
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From xTablas Where Nombre='TipoTramite' Or Nombre='Lados'"), 0);
  auto defs = vgo_Base->TableDefs();
  for (const QStringList* lista : {&shell::TablasCatalogo(), &shell::TablasCad()})
    for (const QString& t : *lista) {
      ASSERT_TRUE(defs.Existe(t)) << t.toStdString();
      // Attributes is a set of bits, so the link flag is masked out rather than compared for
      // equality.
      EXPECT_TRUE(defs.Item(t).Attributes & db::dbAttachedTable) << t.toStdString();
    }
  // A catalog table through the user connection, as the catalog holds it.
  EXPECT_GT(Contar(*vgo_Base, "Select Count(*) From TipoTramite"), 0);
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From TipoTramite"),
            Contar(*vgo_BaseSistema, "Select Count(*) From TipoTramite"));
  // A new database has no rows in Tramites, so the join must give zero; the point is that a query
  // across both tables runs.
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From TramitesSub t, Tramites r Where t.Id_Subtra=r.Id_Subtra"), 0);
  // A dBase table through the user connection: what is written lands in the file.
  vgo_Base->Ejecutar("Insert Into Lados (ParcN, ParcL, Ordinal, Capturar) Values (12, 'A', 1, True)");
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Lados Where ParcN=12 And ParcL='A' And Capturar=True"), 1);

  // The common procedures on the databases the start-up opened.
  int indicador = -1;
  QString mensaje;
  // The two calls differ in the first value alone, so the refusal of the second comes from 999.
  EXPECT_TRUE(fgb_ValidarPartida("55", "123", "4", indicador, mensaje)) << mensaje.toStdString();
  EXPECT_FALSE(fgb_ValidarPartida("999", "123", "4", indicador, mensaje));
  // With Tramites still empty, numbering begins at 1.
  EXPECT_EQ(fgl_ProximoTramite(), 1);

  EXPECT_TRUE(Cerrar());
  EXPECT_FALSE(QFile::exists(Archivo("KVXcomp.mdb")));
  EXPECT_TRUE(shell::TomarInstancia());
  shell::LiberarInstancia();

  // The next start finds its database and replaces the links it left.
  ReiniciarContexto();
  // The context was reset first, so vgb_BaseNueva below speaks of this run and not of the one that
  // created the database.
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_TRUE(guion.Mostrados().empty());
  EXPECT_FALSE(vgb_BaseNueva);
  // The row written in the first run is found exactly once: replacing the links neither loses nor
  // repeats what the dBase file holds.
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Lados Where ParcN=12"), 1);
}

TEST_F(Arranque, BaseAntiguaSeActualizaYReiniciaLosFinalesUnaVez) {
  // The database is created ahead of the start-up and then aged by hand: one table dropped, the
  // release set back to 20, and two procedures marked final.
  ASSERT_TRUE(schema::fgb_CrearMdb(Archivo("KVX.mdb")));
  {
    db::CBaseDatos vieja;
    vieja.Abrir(Archivo("KVX.mdb"));
    vieja.Ejecutar("DROP TABLE Fotos");
    vieja.Ejecutar("UPDATE Version SET Version=1, Release=20");
    for (int id : {1, 2})
      vieja.Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, "
                     "tra_final) VALUES (?, ?, 3, 301, 1, 1, 'Casa', 'Si')",
                     {20123456786.0, id});
    vieja.Cerrar();
  }
  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_TRUE(guion.Mostrados().empty()) << guion.Textos().join("|").toStdString();
  EXPECT_FALSE(vgb_BaseNueva);
  EXPECT_TRUE(vgo_Base->TableDefs().Existe("Fotos"));
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Version Where Version=1 And Release=24"), 1);
  // The upgrade clears both final marks, while the count of 2 below shows that the procedures
  // themselves stay.
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Tramites Where tra_final='Si'"), 0);
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Tramites"), 2);
  EXPECT_GT(Contar(*vgo_Base, "Select Count(*) From xTablas Where Nombre='Fotos'"), 0);

  vgo_Base->Ejecutar("Update Tramites Set tra_final='Si' Where Id_Tramite=2");
  EXPECT_TRUE(Cerrar());
  ReiniciarContexto();
  ASSERT_TRUE(Arrancar({kCuit}));
  // This start finds release 24 already in place. A count of 0 would mean that the marks are
  // cleared at each start and not just by the upgrade.
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Tramites Where tra_final='Si'"), 1);  // same version: kept
}

TEST_F(Arranque, MensajeDeBienvenidaActivo) {
  {
    db::CBaseDatos sistema;
    sistema.Abrir(Archivo("Sistema.mdb"));
    // The message has to be switched on in the catalog before the start-up reads it; the ordinary
    // starts in these tests show no box.
    sistema.Ejecutar("UPDATE MsgConfig SET msg_Activo=True, msg_Titulo=?, msg_Texto=? WHERE Id_Mensaje=1",
                     {QString("Novedades"), QString("Hay una versión nueva del catálogo.")});
    sistema.Cerrar();
  }
  GuionDialogos guion(FallaDeGuion());
  guion.Responder(forms::vbOK);
  ASSERT_TRUE(Arrancar({kCuit}));
  ASSERT_EQ(guion.Mostrados().size(), 1u);
  EXPECT_EQ(guion.Mostrados()[0].titulo, "Novedades");
  EXPECT_EQ(guion.Mostrados()[0].texto, "Hay una versión nueva del catálogo.");
}

TEST_F(Arranque, CompactacionConservaCadaFilaYSobreviveAUnaInterrumpida) {
  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  // One transaction holds all 360 inserts: 60 procedures with 5 detail rows each.
  vgo_Base->BeginTrans();
  for (int id = 1; id <= 60; ++id) {
    vgo_Base->Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, "
                       "tra_final) VALUES (?, ?, 3, 301, 1, 1, ?, 'No')",
                       {vgd_Cuit, id, QString("Trámite %1 ").arg(id).repeated(4)});
    for (int o = 1; o <= 5; ++o)
      vgo_Base->Ejecutar("INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pda, det_Intere) "
                         "VALUES (?, ?, ?, ?, 'Interesado')",
                         {vgd_Cuit, id, o, id * 10 + o});
  }
  vgo_Base->CommitTrans();
  // Ordinals 4 and 5 go, 120 of the 300 detail rows, so the compaction works on a file with
  // deleted rows and must keep 180.
  vgo_Base->Ejecutar("DELETE FROM TramitesDetalle WHERE Id_Ordinal > 3");
  ASSERT_TRUE(Cerrar());

  // Each count opens the file on a fresh connection, so the figures come from what the closed
  // program left on disk.
  auto contar = [this](const QString& sql) {
    db::CBaseDatos base;
    base.Abrir(Archivo("KVX.mdb"));
    const long n = Contar(base, sql);
    base.Cerrar();
    return n;
  };
  EXPECT_EQ(contar("Select Count(*) From Tramites"), 60);
  EXPECT_EQ(contar("Select Count(*) From TramitesDetalle"), 180);
  // The sum catches changed values that a row count would miss. Each procedure adds 30 * id + 6,
  // so for ids 1 to 60 it is 30 * 1830 + 360 = 55260.
  EXPECT_EQ(contar("Select Sum(det_pda) From TramitesDetalle"), [] {
    long s = 0;
    for (int id = 1; id <= 60; ++id) for (int o = 1; o <= 3; ++o) s += id * 10 + o;
    return s;
  }());

  // A compaction killed half-way leaves only a partial work file beside an
  // untouched database: the next run opens it whole and compacts again.
  QFile original(Archivo("KVX.mdb"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  original.close();
  QFile resto(Archivo("KVXcomp.mdb"));
  ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
  // Half of the bytes of a real database make a file that begins properly and breaks off.
  resto.write(bytes.left(bytes.size() / 2));
  resto.close();
  ReiniciarContexto();
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From TramitesDetalle"), 180);
  EXPECT_TRUE(Cerrar());
  EXPECT_FALSE(QFile::exists(Archivo("KVXcomp.mdb")));
  EXPECT_EQ(contar("Select Count(*) From Tramites"), 60);
  EXPECT_EQ(contar("Select Count(*) From TramitesDetalle"), 180);
  // The script has lived through both runs, so this covers the start beside the partial file as
  // well.
  EXPECT_TRUE(guion.Mostrados().empty()) << guion.Textos().join("|").toStdString();
}


// With "La aplicación ya está abierta." up, the splash's Aceptar is hidden and
// disabled: a press that reaches it through the accessibility interface does
// nothing, and the refused start ends cleanly.
TEST_F(Arranque, ElAceptarOcultoDelInicioNoHaceNada) {
  shell::CerrojoInstancia otra;
  ASSERT_EQ(otra.Tomar(Archivo("KVX.lck")), 0);
  bool presionado = false, seguiaCargada = false, ofrecido = true;
  // No answer is queued, so the box reaches this handler as an unexpected one, which lets the test
  // act while the box is up. Other failures are passed on as usual.
  GuionDialogos guion([&](const QString& falla) {
    if (!falla.contains("La aplicación ya está abierta.")) return ADD_FAILURE() << falla.toStdString();
    auto* splash = forms::InstanciaSiCargada<shell::frm_acercade>();
    ASSERT_NE(splash, nullptr);
    auto* aceptar = splash->findChild<QPushButton*>("cmdAceptar");
    ASSERT_NE(aceptar, nullptr);
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(aceptar);
    ASSERT_NE(ai, nullptr);
    // The flags start with the values that fail the test. An ASSERT in here leaves just the
    // lambda, and the checks after Arrancar would then notice that it stopped early.
    ofrecido = !ai->state().disabled;
    if (QAccessibleActionInterface* acciones = ai->actionInterface()) {
      for (const QString& a : acciones->actionNames()) acciones->doAction(a);
      presionado = true;
    }
    // the press is animated: it has clicked once the button is up again
    EXPECT_TRUE(QTest::qWaitFor([aceptar] { return !aceptar->isDown(); }, 60000));
    // Read after the wait, so a click that arrived late would show up as a splash already gone.
    seguiaCargada = forms::EstaCargada<shell::frm_acercade>();
  });
  EXPECT_FALSE(Arrancar({kCuit}));
  EXPECT_TRUE(presionado);
  EXPECT_FALSE(ofrecido);
  EXPECT_TRUE(seguiaCargada);  // the start-up, not the hidden button, ends the splash
  // Objects given to deleteLater die when their event is delivered, and no event loop runs here,
  // so the events are sent by hand before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(forms::EstaCargada<shell::frm_acercade>());
}


// Every box of a refused start is in sight and takes the keys: it is the
// splash's own, on top as the splash is (a window manager stacks it above the
// splash, never below), clear of it on the screen, and Enter answers it.
TEST_F(Arranque, CadaCuadroDelInicioQuedaEncimaDeLaVentanaDeInicioYTomaLasTeclas) {
  struct Caso {
    const char* que;
    QStringList argumentos;
    // Either step may be empty, and calling an empty std::function throws, hence the tests before
    // both calls.
    std::function<void()> preparar, deshacer;
    const char* texto;
  };
  // Declared before the cases because their lambdas hold a reference to it.
  shell::CerrojoInstancia otra;
  // In the last case a folder occupies the lock file's name, which must be told apart from a
  // running instance and get its own message.
  const Caso casos[] = {
      {"una segunda instancia", {kCuit}, [&] { ASSERT_EQ(otra.Tomar(Archivo("KVX.lck")), 0); }, [&] { otra.Soltar(); },
       "La aplicación ya está abierta."},
      {"un contribuyente no registrado", {"20999999990"}, {}, {}, "no se encuentra registrado"},
      {"sin afip.mdb", {kCuit}, [&] { QFile::rename(raiz.filePath("afip.mdb"), raiz.filePath("afip.bak")); },
       [&] { QFile::rename(raiz.filePath("afip.bak"), raiz.filePath("afip.mdb")); },
       "No se encuentra la base de datos del módulo S.I.Ap."},
      {"una carpeta KVX.lck", {kCuit}, [&] { QDir().mkpath(Archivo("KVX.lck")); },
       [&] { QDir().rmdir(Archivo("KVX.lck")); }, "hay una carpeta llamada KVX.lck"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    if (c.preparar) c.preparar();
    bool visto = false;
    {
      GuionDialogos guion(FallaDeGuion());
      guion.EnPantalla().Responder(forms::vbOK, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        EXPECT_TRUE(caja->text().contains(QString::fromUtf8(c.texto))) << caja->text().toStdString();
        auto* splash = forms::InstanciaSiCargada<shell::frm_acercade>();
        ASSERT_NE(splash, nullptr);
        visto = true;
        EXPECT_EQ(caja->parentWidget() ? caja->parentWidget()->window() : nullptr, splash);
        EXPECT_TRUE(caja->windowFlags() & Qt::WindowStaysOnTopHint);
        // The frame geometry includes the title bar and borders, so an overlap of these counts
        // too.
        EXPECT_FALSE(caja->frameGeometry().intersects(splash->frameGeometry()));
        // The window system activates a window in its own time; a key sent before that could go
        // elsewhere.
        ASSERT_TRUE(QTest::qWaitFor([caja] { return QApplication::activeWindow() == caja; }));
        ASSERT_TRUE(kvx::prueba::Pulsar(Qt::Key_Return));
        EXPECT_TRUE(QTest::qWaitFor([caja] { return !caja->isVisible(); })) << "Enter did not answer the box";
      });
      EXPECT_FALSE(Arrancar(c.argumentos));
    }
    EXPECT_TRUE(visto);
    mdi.reset();
    // Undone after each case, or a held lock or a missing afip.mdb would decide the outcome of the
    // next one.
    if (c.deshacer) c.deshacer();
  }
}

// The box of a refused start comes up clear of the splash's version line:
// placed as the dialog service places it for the splash, on the screens users
// have, a box of its text's size leaves the line in sight.
TEST_F(Arranque, ElCuadroDelInicioNoTapaLaVersion) {
  shell::CerrojoInstancia otra;
  ASSERT_EQ(otra.Tomar(Archivo("KVX.lck")), 0);
  bool visto = false;
  GuionDialogos guion([&](const QString& falla) {
    if (!falla.contains("La aplicación ya está abierta.")) return ADD_FAILURE() << falla.toStdString();
    auto* splash = forms::InstanciaSiCargada<shell::frm_acercade>();
    ASSERT_NE(splash, nullptr);
    auto* l = splash->findChild<QLabel*>("lblVersion");
    ASSERT_NE(l, nullptr);
    // The label's position is turned into screen coordinates, the ones the box's rectangle is
    // compared in.
    const QRect version(l->mapToGlobal(QPoint(0, 0)), l->size());
    // This box is never shown; it serves to measure the size that the message's text needs.
    QMessageBox m(QMessageBox::Warning, "Atención !!!", "La aplicación ya está abierta.", QMessageBox::Ok, splash);
    m.adjustSize();
    const auto lugar = forms::LugarDeCuadro(splash, m.frameGeometry().size());
    ASSERT_TRUE(lugar.has_value());
    const QRect caja(*lugar, m.frameGeometry().size());
    EXPECT_FALSE(caja.intersects(version)) << caja.y() << "+" << caja.height() << " over " << version.y();
    // Being clear of the version line does not count if the box was pushed off the usable screen
    // to get there.
    EXPECT_TRUE(splash->screen()->availableGeometry().contains(caja));
    visto = true;
  });
  EXPECT_FALSE(Arrancar({kCuit}));
  // Without this, a start that never reached the handler would pass with nothing measured.
  EXPECT_TRUE(visto);
}

}  // namespace
