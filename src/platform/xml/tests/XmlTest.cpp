#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/xml/Digest.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/Zip.h"

using namespace kvx::xml;

namespace {
QString Escribir(const QTemporaryDir& dir, const QString& nombre, const QByteArray& bytes) {
  const QString ruta = dir.filePath(nombre);
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return ruta;
}
}  // namespace

TEST(Digesto, VectoresConocidosEnMayusculas) {
  struct Caso { QByteArray entrada; const char* md5; } casos[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {QByteArray("\xF1\x00\xFF", 3), nullptr},  // bytes, not text: compared with the file below
  };
  QTemporaryDir dir;
  for (const auto& c : casos) {
    const QString ruta = Escribir(dir, "f.bin", c.entrada);
    const QString d = DigestoMd5Archivo(ruta);
    EXPECT_EQ(d, DigestoMd5(c.entrada));
    EXPECT_EQ(d.size(), 32);
    EXPECT_EQ(d, d.toUpper());
    if (c.md5) { EXPECT_EQ(d, QString::fromLatin1(c.md5)); }
  }
  EXPECT_TRUE(MismoDigesto("d41d8cd98f00b204e9800998ecf8427e ", "D41D8CD98F00B204E9800998ECF8427E"));
  EXPECT_FALSE(MismoDigesto("", ""));
}

TEST(Digesto, ArchivoFaltanteFallaSinCrearlo) {
  QTemporaryDir dir;
  QString error;
  EXPECT_TRUE(DigestoMd5Archivo(dir.filePath("no.dwg"), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("no.dwg")));
}

TEST(Dom, MarcadoEnUnaLineaYLatin1) {
  QDomDocument doc;
  QDomElement r = doc.createElement("tramite");
  doc.appendChild(r);
  QDomElement a = doc.createElement("a");
  a.appendChild(doc.createTextNode(QString::fromUtf8("Ñandú & <x> €")));
  r.appendChild(a);
  r.appendChild(doc.createElement("b"));
  EXPECT_EQ(Marcado(doc), QString::fromUtf8("<tramite><a>Ñandú &amp; &lt;x> €</a><b/></tramite>"));
  EXPECT_EQ(ALatin1(QString::fromUtf8("Ñú€")), QByteArray("\xD1\xFA&#x20AC;"));

  QTemporaryDir dir;
  const QString ruta = dir.filePath("d.xml");
  ASSERT_TRUE(GuardarXml(doc, ruta));
  QDomDocument leido;
  ASSERT_TRUE(CargarArchivoXml(ruta, leido));
  EXPECT_EQ(Marcado(leido), Marcado(doc));

  QString razon;
  Escribir(dir, "roto.xml", "<tramite><a>");
  EXPECT_FALSE(CargarArchivoXml(dir.filePath("roto.xml"), leido, &razon));
  EXPECT_FALSE(razon.isEmpty());
  EXPECT_FALSE(CargarArchivoXml(dir.filePath("falta.xml"), leido, &razon));
  EXPECT_FALSE(razon.isEmpty());
}

TEST(Zip, MiembrosEnOrdenConNombresDesnudos) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("sub"));
  const QString a = Escribir(dir, "Aplicativo.xml", "uno");
  const QString b = Escribir(dir, "sub/PLANO.dwg", QByteArray(70000, 'x'));
  ArchivoZip z;
  ASSERT_TRUE(z.Crear(dir.filePath("p.zip")));
  ASSERT_TRUE(z.AgregarArchivo(a, "Aplicativo.xml"));
  ASSERT_TRUE(z.AgregarArchivo(b, "PLANO.dwg"));
  QString error;
  EXPECT_FALSE(z.AgregarArchivo(dir.filePath("falta.sys"), "falta.sys", &error));
  EXPECT_TRUE(error.contains("falta.sys"));
  ASSERT_TRUE(z.Cerrar());
  EXPECT_EQ(MiembrosZip(dir.filePath("p.zip")), (QStringList{"Aplicativo.xml", "PLANO.dwg"}));
  bool ok = false;
  EXPECT_EQ(LeerMiembroZip(dir.filePath("p.zip"), "PLANO.dwg", &ok), QByteArray(70000, 'x'));
  EXPECT_TRUE(ok);

  ArchivoZip descartado;
  ASSERT_TRUE(descartado.Crear(dir.filePath("q.zip")));
  ASSERT_TRUE(descartado.AgregarArchivo(a, "Aplicativo.xml"));
  descartado.Descartar();
  EXPECT_FALSE(QFile::exists(dir.filePath("q.zip")));
}
