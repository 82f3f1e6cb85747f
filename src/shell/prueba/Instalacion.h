#pragma once
// A program folder of its own for each test: the shipped Sistema.mdb and Cad
// folder of the build, and the host's afip.mdb one folder above with one
// taxpayer. Every run of the start-up in a test happens there. The shell's
// tests stand on it, and the integration tests extend it with a home folder,
// the dialog script and the program's wiring. A test target defines
// KVX_PROGRAMA_CONSTRUIDO, the build's program folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "common/Contexto.h"
#include "common/Ganchos.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "shell/Arranque.h"
#include "shell/frm_acercade.h"
#include "shell/frm_mdi.h"

namespace kvx::prueba {

inline constexpr const char* kCuit = "20123456786";
inline constexpr const char* kNombre = "PEREZ JUAN CARLOS";

inline long Contar(db::CBaseDatos& base, const QString& sql, const QVariantList& p = {}) {
  RecordsetPtr rs = base.AbrirRecordset(sql, db::dbOpenSnapshot, p);
  const long n = rs->EOF_() ? 0 : rs->Value(0).toLongLong();
  rs->Close();
  return n;
}

class Instalacion : public ::testing::Test {
 protected:
  void SetUp() override {
    ReiniciarContexto();
    Ganchos() = GanchosShell{};
    shell::frm_acercade::vgl_DemoraMs = 0;
    Instalar(raiz.path());
  }
  // An installation under base: base/programa with the build's catalog and
  // Cad folder, base/afip.mdb with one taxpayer; the program folder is set.
  void Instalar(const QString& base) {
    const QDir dir(base);
    programa = dir.filePath("programa");
    const QDir origen(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO));
    ASSERT_TRUE(QFile::exists(origen.filePath("Sistema.mdb"))) << "build the kvx_data target first";
    QDir().mkpath(programa + "/Cad");
    ASSERT_TRUE(QFile::copy(origen.filePath("Sistema.mdb"), programa + "/Sistema.mdb"));
    for (const QString& dbf : QDir(origen.filePath("Cad")).entryList({"*.dbf"}, QDir::Files))
      ASSERT_TRUE(QFile::copy(origen.filePath("Cad/" + dbf), programa + "/Cad/" + dbf));
    EstablecerCarpetaPrograma(programa);
    db::CBaseDatos afip;
    afip.Abrir(dir.filePath("afip.mdb"), QString(), false, true);
    afip.Ejecutar("CREATE TABLE contribs (cuit TEXT(11), ncontrib LONG, descrip TEXT(60), tipopers TEXT(1))");
    afip.Ejecutar("INSERT INTO contribs VALUES (?, 7, ?, 'F')", {QString(kCuit), QString(kNombre)});
    afip.Cerrar();
  }
  void TearDown() override {
    Cerrar();
    shell::CerrarConexiones();
    shell::LiberarInstancia();
    ReiniciarContexto();
    EstablecerCarpetaPrograma(QString());
  }
  // The program started by the host with this command line.
  bool Arrancar(const QStringList& argumentos) {
    mdi = std::make_unique<shell::frm_mdi>();
    return mdi->Iniciar(argumentos);
  }
  // The user closes the main window.
  bool Cerrar() {
    if (!mdi) return false;
    mdi->close();
    const bool compacto = mdi->CompactoAlCerrar();
    mdi.reset();
    shell::LiberarInstancia();  // as main() does once the event loop has ended
    return compacto;
  }
  QString Archivo(const QString& nombre) const { return QDir(programa).filePath(nombre); }

  QTemporaryDir raiz;
  QString programa;
  std::unique_ptr<shell::frm_mdi> mdi;
};

inline auto FallaDeGuion() {
  return [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
}

}  // namespace kvx::prueba
