/*
 * Checks that a drawing still matches the MD5 stored in a companion .sys file beside it, and what
 * a mismatch does to the procedure. The tests work in a temporary folder with a small drawing and
 * a fresh database holding procedures 3 and 4. Those that call fgb_VerificarPlano set the class
 * through the globals, script the message boxes and then read the tables back: the final mark, the
 * sketch rows and the rows that must stay untouched. The fixture releases the database before
 * deleting its file, so one test can rebuild it several times.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Base.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/ServicioDialogos.h"

using namespace kvx;
using forms::GuionDialogos;

namespace {

// ASSERT_TRUE returns from this helper alone, so the calling test goes on after a failed open. The
// bytes reach the disk when the QFile is destroyed at the end.
void Escribir(const QString& ruta, const QByteArray& contenido) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenido);
}

// toHex gives lower-case digits, so the default raises them to the form the hash function answers;
// passing false keeps the other spelling.
QByteArray Md5(const QByteArray& b, bool mayusculas = true) {
  const QByteArray h = QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
  return mayusculas ? h.toUpper() : h;
}

class VerificarPlano : public ::testing::Test {
 protected:
  void SetUp() override {
    ReiniciarContexto();
    vgd_Cuit = 20123456786;
    vgl_IdTramite = 3;
    vgo_Base = prueba::CrearBase(
        dir.filePath("KVX.mdb"),
        {"CREATE TABLE Tramites (Cuit DOUBLE, Id_Tramite LONG, tra_Final TEXT(2))",
         "CREATE TABLE TramitesDocumentacion (Cuit DOUBLE, Id_Tramite LONG, det_Tipo TEXT(10), det_Archivo TEXT(100))",
         "INSERT INTO Tramites VALUES (20123456786, 3, 'Si')",
         "INSERT INTO Tramites VALUES (20123456786, 4, 'Si')",
         "INSERT INTO TramitesDocumentacion VALUES (20123456786, 3, 'Croquis', 'a.dwg')",
         "INSERT INTO TramitesDocumentacion VALUES (20123456786, 3, 'Plano', 'b.dwg')",
         "INSERT INTO TramitesDocumentacion VALUES (20123456786, 4, 'Croquis', 'c.dwg')"});
    dibujo = dir.filePath("plano.dwg");
    Escribir(dibujo, contenido);
  }
  void TearDown() override {
    // The connection has to be gone before the file is removed, and the file has to be gone before
    // SetUp creates it again in the same folder.
    vgo_Base.reset();
    QFile::remove(dir.filePath("KVX.mdb"));
    ReiniciarContexto();
  }
  // The procedure's state after the check: its final mark and its sketch rows.
  QString Final() {
    RecordsetPtr rs = vgo_Base->AbrirRecordset("Select tra_Final From Tramites Where Id_Tramite=3");
    return rs->Value(0).toString();
  }
  long Croquis(int id = 3) {
    return prueba::Contar(*vgo_Base, "Select Count(*) From TramitesDocumentacion Where Id_Tramite=? And det_Tipo='Croquis'", {id});
  }

  QTemporaryDir dir;
  QString dibujo;
  // The length is given because the text holds a zero byte: 23 visible characters plus three raw
  // bytes make 26, and without it the array would end at the zero.
  const QByteArray contenido{"AC1015 dibujo de prueba\0\x01\x02", 26};
};

TEST_F(VerificarPlano, HashArchivoEsElMd5DeLosBytes) {
  EXPECT_EQ(fgs_HashArchivo("plano.dwg", dir.path()), QString::fromLatin1(Md5(contenido)));
  EXPECT_EQ(fgs_HashArchivo("plano.dwg", dir.path() + "/"), QString::fromLatin1(Md5(contenido)));
  EXPECT_EQ(fgs_HashArchivo("plano.dwg", dir.path()).length(), 32);
  // Returning normally is a failure too: the missing file has to surface as an ErrorJet carrying
  // number 53.
  try {
    fgs_HashArchivo("falta.dwg", dir.path());
    ADD_FAILURE() << "a missing file must raise";
  } catch (const db::ErrorJet& e) {
    EXPECT_EQ(e.Number(), 53);
  }
}

TEST_F(VerificarPlano, CompanionesYResultados) {
  struct Caso {
    const char* nombreSys;   // companion written beside the drawing ("" none)
    QByteArray texto;        // its content
    long clase;
    bool pasa;
    QStringList mensajes;    // the boxes shown, by their start
  };
  const QByteArray bien = Md5(contenido);
  const QString alterado = "El archivo seleccionado fué alterado luego del uso de la Plantilla provista por Vazudara\no NO fué generado con la Plantilla.";
  const QString noEsta = "No se encuentra archivo plano.sys.\n\nEl archivo de plano seleccionado fué movido de lugar o NO fué generado con la Plantilla provista por Vazudara.";
  const Caso casos[] = {
      {"plano.sys", bien + "\r\n", 3, true, {}},
      {"plano.SYS", "cabecera\r\n" + bien + "\r\n", 3, true, {}},
      {"plano.Sys", Md5(contenido, false) + "\n", 3, true, {}},
      {"plano.sys", "00112233445566778899AABBCCDDEEFF\r\n", 3, false, {alterado}},
      {"plano.sys", bien + "\r\n\r\n", 3, false,
       {"Error en el archivo plano.sys.\n\nVuelva a generarlo con la Plantilla provista por Vazudara."}},
      {"", "", 3, false, {noEsta}},
  };
  for (const Caso& c : casos) {
    // A refused case leaves the mark at "No" and the sketch row deleted, so the database is
    // rebuilt before each case.
    TearDown();
    SetUp();
    if (*c.nombreSys) Escribir(dir.filePath(c.nombreSys), c.texto);
    vgl_IdTipo = c.clase;
    GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
    // One OK is queued per expected box; the texts actually shown are compared with the list
    // afterwards.
    for (int i = 0; i < c.mensajes.size(); ++i) guion.Responder(forms::vbOK);
    EXPECT_EQ(fgb_VerificarPlano(dibujo), c.pasa) << c.nombreSys << " " << c.texto.constData();
    ASSERT_EQ(guion.Textos(), c.mensajes) << c.nombreSys;
    for (const auto& m : guion.Mostrados()) {
      EXPECT_EQ(m.titulo, QStringLiteral("Atención !!!"));
      EXPECT_EQ(m.icono, forms::vbExclamation);
    }
    EXPECT_EQ(Final(), c.pasa ? "Si" : "No");
    EXPECT_EQ(Croquis(), c.pasa ? 1 : 0);
    EXPECT_EQ(Croquis(4), 1);  // another procedure is never touched
    EXPECT_EQ(prueba::Contar(*vgo_Base, "Select Count(*) From TramitesDocumentacion Where det_Tipo='Plano'"), 1);
    // The folder outlives the rebuild, so a companion left here would be found by the next case,
    // including the one that expects none.
    if (*c.nombreSys) QFile::remove(dir.filePath(c.nombreSys));
  }
}

TEST_F(VerificarPlano, Clase20EscribeElCompanionQueFalta) {
  // In class 20 a missing companion is not a refusal: the check writes it with the drawing's hash
  // and passes, where class 3 shows a box.
  vgl_IdTipo = 20;
  GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  EXPECT_TRUE(fgb_VerificarPlano(dibujo));
  QFile sys(dir.filePath("plano.sys"));
  ASSERT_TRUE(sys.open(QIODevice::ReadOnly));
  EXPECT_EQ(sys.readAll().trimmed(), Md5(contenido));
  EXPECT_TRUE(fgb_VerificarPlano(dibujo));  // and the next check reads it
  EXPECT_EQ(Final(), "Si");
}

TEST_F(VerificarPlano, OtrosArchivosYRutasSinCarpetaPasan) {
  Escribir(dir.filePath("foto.jpg"), "x");
  GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  // Neither a file of another kind nor a bare name without a folder is checked: both pass with no
  // box and leave the mark at "Si".
  EXPECT_TRUE(fgb_VerificarPlano(dir.filePath("foto.jpg")));
  EXPECT_TRUE(fgb_VerificarPlano("plano.dwg"));
  EXPECT_TRUE(guion.Mostrados().empty());
  EXPECT_EQ(Final(), "Si");
}

}  // namespace
