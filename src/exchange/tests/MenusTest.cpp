// The main window's import entries, answered through the dialog script.

#include "Fixture.h"

namespace kvx::exchange::prueba {
namespace {

using forms::ServicioDialogos;

// Drives the import entries of the main window from the first question to the reload, with each
// answer queued before the click because the dialogs come up inside the call. Script writes a
// small importable file, the scripted file dialog hands over its path, and the tests then check
// the recorded dialogs, the rows and the number of reloads. HOME points to the temporary folder
// during a test, so that the folder the dialog opens in is created there. TearDown puts the old
// value back.
class Menus : public BaseExchange {
 protected:
  void SetUp() override {
    BaseExchange::SetUp();
    home_ = qgetenv("HOME");
    qputenv("HOME", dir_.path().toUtf8());
  }
  void TearDown() override {
    qputenv("HOME", home_);
    BaseExchange::TearDown();
  }
  QString Script(const QString& nombre, int tipo, int subtra) {
    return EscribirScript(nombre, {LineaVersion(), Linea("Tramites", {{"Id_Tipo", tipo}, {"Id_Subtra", subtra}})});
  }
  QByteArray home_;
  int recargas_ = 0;
  // Stands in for the window's reload and counts its calls; it captures this, so it must not
  // outlive the fixture.
  std::function<void()> recargar_ = [this] { ++recargas_; };
};

TEST_F(Menus, ReconstructionAsksChecksTheNameRetriesAndReloads) {
  // The scripted dialog returns this path although it does not fit the filter, so the refusal has
  // to come from the entry's own check of the name.
  const QString malo = Script("Otro.txt", 3, 301);
  const QString bueno = Script("KVX-55-812.txt", 3, 301);
  ServicioDialogos::EncolarRespuesta(forms::vbYes);
  ServicioDialogos::EncolarArchivo(malo);
  // Closes the box about the wrong name, after which the file dialog must come up a second time.
  ServicioDialogos::EncolarRespuesta(forms::vbOK);
  ServicioDialogos::EncolarArchivo(bueno);
  mnu_Recontru_Click(nullptr, recargar_);

  const auto& d = ServicioDialogos::Mostrados();
  // Question, file, wrong name, file: a fifth dialog would mean that a successful import shows a
  // box of its own.
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].texto, "Este Proceso Importa trámites Generados por esta Aplicación.\r\r"
                        "SOLO PARA PERSONAL AUTORIZADO DEL AREA DE FISCALIZACION DE LA QMR.\r\rContinúa la Operación ?");
  EXPECT_EQ(d[0].titulo, "Atención !!!");
  EXPECT_EQ(d[0].icono, forms::vbSinIcono);  // a plain Yes/No box
  EXPECT_EQ(d[0].botones, forms::vbYesNo);
  EXPECT_EQ(d[1].tipo, forms::TipoDialogo::AbrirArchivo);
  EXPECT_EQ(d[1].texto, "Archivos KVX|KVX-*.txt");
  EXPECT_EQ(QDir(d[1].carpetaInicial).absolutePath(), QDir(dir_.filePath("Aplicativos_Temp")).absolutePath());
  EXPECT_TRUE(QDir(dir_.filePath("Aplicativos_Temp")).exists());
  EXPECT_EQ(d[2].texto, "Seleccione un Archivo con Nombre 'KVX-pdo-pda.txt' para la Importación ");
  EXPECT_EQ(d[3].tipo, forms::TipoDialogo::AbrirArchivo);
  EXPECT_EQ(ServicioDialogos::SinResponder(), 0);
  EXPECT_EQ(recargas_, 1);
  EXPECT_EQ(Contar("Tramites"), 1);
  EXPECT_FALSE(vgb_RecAvaluo);
}

TEST_F(Menus, ValuationModeLastsOnlyForTheImport) {
  ServicioDialogos::EncolarRespuesta(forms::vbYes);
  ServicioDialogos::EncolarArchivo(Script("KVX-1-1.txt", 4, 401));
  ServicioDialogos::EncolarRespuesta(forms::vbOK);
  mnu_RecontruAvaluo_Click(nullptr, recargar_);
  // Position 2 follows the question and the file dialog. With value() a shorter list gives an
  // empty text and a failed check instead of an invalid access.
  EXPECT_EQ(Mensajes().value(2), "Tipo de Trámite Incorrecto para esta Operación");
  EXPECT_FALSE(vgb_RecAvaluo);
  EXPECT_EQ(Contar("Tramites"), 0);
  // The reload runs even though the import was refused; only declining or cancelling skips it.
  EXPECT_EQ(recargas_, 1);
}

TEST_F(Menus, DecliningOrCancellingImportsNothing) {
  ServicioDialogos::EncolarRespuesta(forms::vbNo);
  mnu_Recontru_Click(nullptr, recargar_);
  // After a No the file dialog is not reached, so the question is the only one recorded.
  EXPECT_EQ(ServicioDialogos::Mostrados().size(), 1u);
  ServicioDialogos::EncolarRespuesta(forms::vbYes);
  ServicioDialogos::EncolarCancelar();
  mnuImportaTEKUN_LORBE_Click(nullptr, recargar_);
  EXPECT_EQ(recargas_, 0);
  EXPECT_EQ(ServicioDialogos::SinResponder(), 0);
}

TEST_F(Menus, SiblingEntryTakesTheNextNumber) {
  InsertarFila("Tramites", {{"Cuit", kCuit}, {"Id_Tramite", 6}});
  // This name is refused for its form before its content matters. The second one is accepted with
  // its extension in capitals.
  const QString minuscula = EscribirTexto("ckvx1.txt", "'Origenes',1,1,55,812\r\n");
  const QString archivo = EscribirTexto("cKVX0001.TXT", "Origenes 1\r\n");
  ServicioDialogos::EncolarRespuesta(forms::vbYes);
  ServicioDialogos::EncolarArchivo(minuscula);
  ServicioDialogos::EncolarRespuesta(forms::vbOK);
  ServicioDialogos::EncolarArchivo(archivo);
  ServicioDialogos::EncolarRespuesta(forms::vbOK);
  mnuImportaTEKUN_LORBE_Click(nullptr, recargar_);
  const auto& d = ServicioDialogos::Mostrados();
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].texto, "Este Proceso Importa trámites Generados por la Aplicación TEKUN/LORBE.\r\rContinúa la Operación ?");
  EXPECT_EQ(d[0].titulo, "Atención !!!");
  EXPECT_EQ(d[0].icono, forms::vbSinIcono);  // a plain Yes/No box
  EXPECT_EQ(d[0].botones, forms::vbYesNo);
  EXPECT_EQ(d[1].texto, "Archivos TEKUN|cKVX*.txt");
  EXPECT_EQ(d[2].texto, "Seleccione un Archivo con Nombre 'cKVXxxxx.txt' para la Importación ");
  EXPECT_EQ(d[4].texto, "Error - La línea a importar debe comenzar con el Nombre de la Tabla de referencia");
  EXPECT_EQ(recargas_, 1);
  // The accepted file fails on its first line, so the only row is the one inserted at the start of
  // the test.
  EXPECT_EQ(Contar("Tramites"), 1);
}

}  // namespace
}  // namespace kvx::exchange::prueba
