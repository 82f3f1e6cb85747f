// The exit's compaction never costs the user the file: a copy made from an
// original damaged during the session does not replace it, and the original
// a compaction replaced stays beside the compacted file until the next start
// has looked at that file; that start puts it back, saying so, when the
// compacted file cannot be used, and removes it when it can.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

#include <unistd.h>

#include "platform/prueba/PaginasSqlite.h"
#include "shell/frm_acercade.h"
#include "shell/prueba/Instalacion.h"

using namespace kvx;
using namespace kvx::prueba;
using forms::GuionDialogos;

namespace {

constexpr int kTramites = 40, kParcelas = 3, kNota = 20000;

class OriginalConservado : public Instalacion {
 protected:
  // A run that saves procedures, their parcels and a note long enough to
  // take overflow pages; the user then closes the program.
  void Guardar() {
    GuionDialogos guion(FallaDeGuion());
    ASSERT_TRUE(Arrancar({kCuit}));
    vgo_Base->BeginTrans();
    for (int id = 1; id <= kTramites; ++id) {
      vgo_Base->Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara) "
                         "VALUES (?, ?, 3, 301, 1, 1, ?)",
                         {vgd_Cuit, id, QString("Trámite %1").arg(id)});
      for (int o = 1; o <= kParcelas; ++o)
        vgo_Base->Ejecutar("INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pda, det_Intere) "
                           "VALUES (?, ?, ?, ?, 'Interesado')",
                           {vgd_Cuit, id, o, id * 10 + o});
    }
    vgo_Base->Ejecutar("INSERT INTO NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Texto) VALUES (?, 1, 1, ?)",
                       {vgd_Cuit, QString(kNota, QChar(u'ñ'))});
    vgo_Base->CommitTrans();
  }
  // Everything the run above saved, read through the program's connection.
  void EsperarLoGuardado() {
    ASSERT_TRUE(vgo_Base);
    EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From Tramites"), kTramites);
    EXPECT_EQ(Contar(*vgo_Base, "Select Count(*) From TramitesDetalle"), kTramites * kParcelas);
    EXPECT_EQ(Contar(*vgo_Base, "Select Len(not_Texto) From NotasProfes"), kNota);
  }
};

// A Null where the key's first column was (the procedure number of the
// first parcel row, one byte in its record's header) or a record's header
// longer than the record: both pass through VACUUM INTO, record by record,
// into the copy.
void NullEnLaClave(const QString& archivo) {
  int pagina = 0;
  const int cabecera = CabeceraDelPrimerRegistro(archivo, "TramitesDetalle", pagina);
  ASSERT_GT(pagina, 1);
  Pisar(archivo, pagina, cabecera + 2, QByteArray("\0", 1));
}
void CabeceraLarga(const QString& archivo) {
  int pagina = 0;
  const int cabecera = CabeceraDelPrimerRegistro(archivo, "TramitesDetalle", pagina);
  ASSERT_GT(pagina, 1);
  Pisar(archivo, pagina, cabecera, QByteArray("\x7f", 1));
}

// Damage that reaches the user's file during the session is carried by the
// copy: the copy's check refuses it, the file stays byte for byte as it was
// and the box names the user's file as the damaged one (not the copy), left
// as it was, and says what to do.
TEST_F(OriginalConservado, UnDanoDeLaSesionNoPasaALaCopiaNiReemplazaLaBase) {
  const struct {
    const char* nombre;
    std::function<void(const QString&)> danar;
  } casos[] = {
      {"a Null in the key", NullEnLaClave},
      {"a record's header longer than the record", CabeceraLarga},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Instalar(raiz.filePath(QStringLiteral("caso%1").arg(++n)));
    Guardar();
    c.danar(Archivo("KVX.mdb"));
    const QByteArray antes = LeerArchivo(Archivo("KVX.mdb"));
    GuionDialogos guion(FallaDeGuion());
    guion.Responder(forms::vbOK);
    EXPECT_FALSE(Cerrar());
    ASSERT_EQ(guion.Textos().size(), 1);
    const QString texto = guion.Textos()[0];
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("No se puede compactar '") + Archivo("KVX.mdb") +
                                 QString::fromUtf8("': esa base de datos está dañada")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8("la copia compactada está dañada"))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QString::fromUtf8("La base de datos no se ha modificado; restáurela desde una copia de "
                                                 "seguridad.")))
        << texto.toStdString();
    EXPECT_EQ(LeerArchivo(Archivo("KVX.mdb")), antes);
    EXPECT_FALSE(QFile::exists(Archivo("KVXcomp.mdb")));
  }
}

// The compacted file spoilt (or gone) between the exit and the next start:
// that start puts the original back, says so once, and goes on with every
// row; a sound compacted file is taken without a word and the original goes.
TEST_F(OriginalConservado, LaBaseCompactadaQueNoSirveSeReemplazaPorLaAnteriorAlArrancar) {
  const struct {
    const char* nombre;
    std::function<void(const QString&)> danar;
    const char* causa;  // in the box; none for a file that is taken
  } casos[] = {
      {"sound", [](const QString&) {}, nullptr},
      {"a page overwritten", [](const QString& f) { Pisar(f, 3, 0, QByteArray(kPaginaSqlite, '\xAB')); }, "está dañado"},
      {"a Null in the key", NullEnLaClave, "está dañado"},
      {"cut in half", [](const QString& f) { ASSERT_TRUE(QFile(f).resize(QFileInfo(f).size() / 2)); }, "está dañado"},
      {"emptied", [](const QString& f) { ASSERT_TRUE(QFile(f).resize(0)); }, "está vacío (0 bytes)"},
      // as a stop between the two renames of a file system without links leaves it
      {"gone", [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }, "no existe"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Instalar(raiz.filePath(QStringLiteral("caso%1").arg(++n)));
    Guardar();
    {
      GuionDialogos guion(FallaDeGuion());
      ASSERT_TRUE(Cerrar());
    }
    ASSERT_TRUE(QFile::exists(Archivo("KVXanterior.mdb")));
    c.danar(Archivo("KVX.mdb"));
    GuionDialogos guion(FallaDeGuion());
    if (c.causa) guion.Responder(forms::vbOK);
    ReiniciarContexto();
    ASSERT_TRUE(Arrancar({kCuit}));
    if (c.causa) {
      ASSERT_EQ(guion.Textos().size(), 1);
      const QString texto = guion.Textos()[0];
      EXPECT_TRUE(texto.startsWith(QString::fromUtf8("La base de datos del usuario %1, tal como quedó al compactarla al "
                                                     "cerrar la aplicación, no se puede usar: %2")
                                       .arg(Archivo("KVX.mdb"), QString::fromUtf8(c.causa))))
          << texto.toStdString();
      EXPECT_TRUE(texto.endsWith(QString::fromUtf8(".\n\nSe volvió a poner en su lugar la base de datos tal como estaba "
                                                   "antes de esa compactación, con todo lo guardado hasta el cierre.")))
          << texto.toStdString();
    } else {
      EXPECT_TRUE(guion.Textos().isEmpty()) << guion.Textos().join(" | ").toStdString();
    }
    EXPECT_FALSE(QFile::exists(Archivo("KVXanterior.mdb")));
    EsperarLoGuardado();
    EXPECT_TRUE(Cerrar());
  }
}

// Run only as the child of the test below: the exit's compaction, or a start,
// in the program folder it is given, stopped dead (no clean-up, no box) at
// the step it is given.
TEST(HijoConservado, DISABLED_PararEnUnPaso) {
  const QString carpeta = qEnvironmentVariable("KVX_PRUEBA_CARPETA"), paso = qEnvironmentVariable("KVX_PRUEBA_PASO");
  ASSERT_FALSE(carpeta.isEmpty());
  shell::interno::FijarParada([paso](const QString& p) {
    if (p == paso) ::_exit(0);
  });
  EstablecerCarpetaPrograma(carpeta);
  if (qEnvironmentVariable("KVX_PRUEBA_QUE") == "compactar") {
    shell::CompactarBaseUsuario();
  } else {
    ReiniciarContexto();
    Ganchos() = GanchosShell{};
    shell::frm_acercade::vgl_DemoraMs = 0;
    GuionDialogos guion;
    guion.Responder(forms::vbOK);
    shell::frm_mdi mdi;
    mdi.Iniciar({kCuit});
  }
  ::_exit(3);  // the step was never reached
}

// A stop at each step of placing the compacted file, and of the next start's
// putting the original back: the start after it finds a whole KVX.mdb with
// every row, tells of a restore only where one was made, and leaves no kept
// original; the exit after it leaves no work file.
TEST_F(OriginalConservado, UnaParadaEnCualquierPasoDejaUnaBaseEntera) {
  const struct {
    const char* paso;
    bool alArrancar;  // the stop is in the start after a compaction whose file was spoilt
  } casos[] = {
      {"copia", false},       // the checked copy written, the original not yet kept
      {"conservada", false},  // the original kept under its second name
      {"colocada", false},    // the compacted file in place, the folder not yet flushed
      {"reponiendo", true},   // the refused file's journal gone, the original not yet back
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.paso);
    Instalar(raiz.filePath(QStringLiteral("caso%1").arg(++n)));
    Guardar();
    if (c.alArrancar) {
      GuionDialogos guion(FallaDeGuion());
      ASSERT_TRUE(Cerrar());
      NullEnLaClave(Archivo("KVX.mdb"));
    } else {
      // the program ends without its exit: the child compacts
      mdi.reset();
      shell::CerrarConexiones();
      shell::LiberarInstancia();
    }
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KVX_PRUEBA_CARPETA", programa);
    env.insert("KVX_PRUEBA_PASO", c.paso);
    env.insert("KVX_PRUEBA_QUE", c.alArrancar ? "arrancar" : "compactar");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    hijo.setProcessEnvironment(env);
    hijo.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=HijoConservado.DISABLED_PararEnUnPaso"});
    ASSERT_TRUE(hijo.waitForFinished(120000));
    ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAll().toStdString();  // stopped at its step

    GuionDialogos guion(FallaDeGuion());
    if (c.alArrancar) guion.Responder(forms::vbOK);
    ReiniciarContexto();
    ASSERT_TRUE(Arrancar({kCuit}));
    EXPECT_EQ(guion.Textos().size(), c.alArrancar ? 1 : 0) << guion.Textos().join(" | ").toStdString();
    if (c.alArrancar && !guion.Textos().isEmpty()) {
      EXPECT_TRUE(guion.Textos()[0].contains(QString::fromUtf8("Se volvió a poner en su lugar"))) << guion.Textos()[0].toStdString();
    }
    EXPECT_FALSE(QFile::exists(Archivo("KVXanterior.mdb")));
    EsperarLoGuardado();
    EXPECT_TRUE(Cerrar());
    EXPECT_TRUE(QDir(programa).entryList({"KVXcomp.mdb*"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

}  // namespace
