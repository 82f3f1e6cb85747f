#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/xml/Digest.h"
#include "platform/xml/Escritura.h"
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

TEST(Dom, MarcadoIgualAlDelDomEnCadaCasoDeEscape) {
  // the one-pass writer gives the DOM's own save byte for byte: every special
  // character, in texts and in attribute values, nested and empty elements
  const QString textos[] = {
      QString(),
      QStringLiteral("&<>\"'"),
      QStringLiteral("a]]>b ]>c ]]]>d >]]"),
      QStringLiteral("línea\r\nsegunda\ttab\rsolo"),
      QString::fromUtf8("Ñandú € 🏠 中文 µÿ"),
      QStringLiteral("&&&&<<<<"),
  };
  QDomDocument doc;
  QDomElement r = doc.createElement("tramite");
  doc.appendChild(r);
  for (const QString& t : textos) {
    QDomElement e = doc.createElement("e");
    e.setAttribute("att", t);
    e.setAttribute("otro", t + "x");
    e.setAttribute("b", QStringLiteral("1"));
    if (!t.isEmpty()) e.appendChild(doc.createTextNode(t));
    QDomElement h = doc.createElement("h");
    h.appendChild(doc.createTextNode(t));
    h.appendChild(doc.createElement("vacio"));
    h.appendChild(doc.createTextNode(t));
    e.appendChild(h);
    r.appendChild(e);
  }
  EXPECT_EQ(Marcado(doc), MarcadoDelDom(doc));
  // and what it writes reads back as the same tree
  QDomDocument leido;
  QString razon;
  ASSERT_TRUE(LeerTextoXml(Marcado(doc), leido, &razon)) << razon.toStdString();
  EXPECT_EQ(Marcado(leido), MarcadoDelDom(leido));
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

namespace {
qint64 g_tras = 0;
int g_numero = 0;
int Fallar(const QString&, qint64 escritos, qint64 pide) {
  if (pide == 0) return g_tras < 0 ? g_numero : 0;  // the flush
  return g_tras >= 0 && escritos + pide > g_tras ? g_numero : 0;
}
}  // namespace

TEST(Escritura, UnArchivoFallidoNoQuedaNiReemplazaAlAnterior) {
  // a disk that fills up at the first write, after a megabyte, or at the
  // flush; and one that is read-only: the old file stays as it was, no
  // partial file is left beside it, and the cause is told in Spanish
  struct { const char* caso; qint64 tras; int numero; const char* causa; } casos[] = {
      {"lleno al empezar", 0, ENOSPC, "no hay espacio suficiente en el disco"},
      {"lleno a mitad", 1 << 20, ENOSPC, "no hay espacio suficiente en el disco"},
      {"lleno al vaciar", -1, ENOSPC, "no hay espacio suficiente en el disco"},
      {"sólo lectura", 0, EROFS, "el disco es de sólo lectura"},
  };
  QTemporaryDir dir;
  const QString ruta = Escribir(dir, "KVX.xml", "viejo");
  const QByteArray nuevo(3 << 20, 'n');
  FijarFallaDeEscritura(&Fallar);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    g_tras = c.tras;
    g_numero = c.numero;
    QString error;
    EXPECT_FALSE(EscribirArchivo(ruta, nuevo, &error));
    EXPECT_EQ(error, QString::fromUtf8("No se puede escribir el archivo KVX.xml en la carpeta ") + dir.path() + ": " +
                         QString::fromUtf8(c.causa) + ".");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("viejo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"KVX.xml"});
  }
  FijarFallaDeEscritura(nullptr);
  ASSERT_TRUE(EscribirArchivo(ruta, nuevo));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), nuevo);
  // a name that is taken is never replaced when asked so
  ArchivoEntero otro(ruta);
  ASSERT_TRUE(otro.Escribir("otro"));
  EXPECT_FALSE(otro.Terminar(false));
  EXPECT_EQ(otro.Numero(), EEXIST);
  EXPECT_EQ(QFileInfo(ruta).size(), nuevo.size());
}
