#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/prueba/Instalacion.h"
#include "platform/forms/Ayuda.h"
#include "shell/EnlacesOpcionales.h"

using namespace kvx;
using namespace kvx::prueba;
using forms::GuionDialogos;

namespace {

using Menus = Instalacion;

// Sets PATH for the life of a test.
struct Camino {
  explicit Camino(const QString& p) : antes(qgetenv("PATH")) { qputenv("PATH", p.toLocal8Bit()); }
  ~Camino() { qputenv("PATH", antes); }
  QByteArray antes;
};

TEST_F(Menus, ImportacionesLlamanSuEntradaYRecarganLaLista) {
  QStringList llamadas;
  int recargas = 0, muestras = 0;
  Ganchos().mostrarListaTramites = [&](QMdiArea* area) {
    EXPECT_EQ(area, mdi->AreaMdi());
    ++muestras;
  };
  Ganchos().recargarListaTramites = [&] { ++recargas; };
  auto registrar = [&](const char* nombre, bool importa) {
    return [&llamadas, nombre, importa](QWidget* duenio, const std::function<void()>& recargar) {
      EXPECT_NE(duenio, nullptr);
      llamadas << nombre;
      if (importa) recargar();  // an import that ran reloads the list
    };
  };
  Ganchos().reconstruir = registrar("mnu_Recontru", true);
  Ganchos().reconstruirAvaluo = registrar("mnu_RecontruAvaluo", true);
  Ganchos().importarTekunLorbe = registrar("mnuImportaTEKUN_LORBE", false);

  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_EQ(muestras, 1);  // the list opens with the main window
  struct Caso { const char* menu; const char* texto; };
  const Caso casos[] = {
      {"mnu_Recontru", "Reconstrucción de Trámites KVX"},
      {"mnu_RecontruAvaluo", "Reconstrucción de Trámites KVX para Avalúo de Oficio"},
      {"mnuImportaTEKUN_LORBE", "Importación de Trámites TEKUN / LORBE"},
  };
  for (const Caso& c : casos) {
    QAction* a = mdi->Menu(c.menu);
    ASSERT_NE(a, nullptr) << c.menu;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.texto));
    a->trigger();
  }
  EXPECT_EQ(llamadas, (QStringList{"mnu_Recontru", "mnu_RecontruAvaluo", "mnuImportaTEKUN_LORBE"}));
  EXPECT_EQ(recargas, 2);
}

TEST_F(Menus, CalculadoraYAyuda) {
  GuionDialogos guion(FallaDeGuion());
  ASSERT_TRUE(Arrancar({kCuit}));
  {
    Camino sinNada(raiz.filePath("vacio"));
    guion.Responder(forms::vbOK);
    mdi->Menu("mnuCalculadora")->trigger();
    ASSERT_EQ(guion.Mostrados().size(), 1u);
    EXPECT_TRUE(guion.Mostrados()[0].texto.startsWith("No se encontró una calculadora"));
  }
  {
    QDir().mkpath(raiz.filePath("bin"));
    QFile calc(raiz.filePath("bin/galculator"));
    ASSERT_TRUE(calc.open(QIODevice::WriteOnly));
    calc.write("#!/bin/sh\nexit 0\n");
    calc.close();
    calc.setPermissions(calc.permissions() | QFile::ExeOwner);
    Camino conCalculadora(raiz.filePath("bin"));
    mdi->Menu("mnuCalculadora")->trigger();
    EXPECT_EQ(guion.Mostrados().size(), 1u);  // no new message: the calculator started
  }
  QString archivo;
  int contexto = -1;
  forms::Ayuda::AlAbrir([&](const QString& a, int c) { archivo = a; contexto = c; });
  mdi->Menu("mnuAyudaContenido")->trigger();
  EXPECT_EQ(archivo, "HelpKVX");
  EXPECT_EQ(contexto, 0);
  forms::Ayuda::AlAbrir({});

  // Acerca de: the splash without the start-up, until the user presses Aceptar.
  QString version;
  QTimer::singleShot(0, [&] {
    auto* acerca = forms::InstanciaSiCargada<shell::frm_acercade>();
    ASSERT_NE(acerca, nullptr);
    version = acerca->findChild<QLabel*>("lblVersion")->text();
    QTest::mouseClick(acerca->findChild<QPushButton*>("cmdAceptar"), Qt::LeftButton);
  });
  QTimer::singleShot(5000, [] { forms::Descargar<shell::frm_acercade>(); });  // never hang the run
  mdi->Menu("mnuAcercaDe")->trigger();
  EXPECT_FALSE(forms::EstaCargada<shell::frm_acercade>());
  EXPECT_EQ(version, "Versión " KVX_VERSION_TEXTO);
  EXPECT_TRUE(vgo_Base && vgo_Base->EstaAbierta());  // no second start-up ran
}

// The program as built: the procedure list opens in the main window and the
// reconstruction entry asks its question before anything else.
TEST_F(Menus, ProgramaConSusBibliotecas) {
  shell::InstalarEnlacesOpcionales();
  if (!Ganchos().mostrarListaTramites || !Ganchos().reconstruir)
    GTEST_SKIP() << "the procedure list or the imports are not part of this build";
  // What the procedure list itself says on an empty database is its own
  // affair: here the boxes are recorded, not required.
  GuionDialogos guion;
  ASSERT_TRUE(Arrancar({kCuit}));
  EXPECT_GE(mdi->AreaMdi()->subWindowList().size(), 1);
  const size_t antes = guion.Mostrados().size();
  guion.Responder(forms::vbNo);
  mdi->Menu("mnu_Recontru")->trigger();
  ASSERT_EQ(guion.Mostrados().size(), antes + 1);
  EXPECT_TRUE(guion.Mostrados().back().texto.startsWith("Este Proceso Importa trámites Generados por esta Aplicación."));
  EXPECT_TRUE(Cerrar());
}

}  // namespace
