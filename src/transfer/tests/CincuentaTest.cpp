// The package of the transfer benchmark's 50-parcel procedure keeps its bytes:
// the writer's speed work must not change one of them.

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Contexto.h"
#include "platform/xml/XmlDom.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/GeneradorXml.h"
#include "transfer/tests/CincuentaParcelas.h"

namespace kvx::prueba {
namespace {

QByteArray Md5(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex(); }

TEST(PaqueteCincuentaParcelas, ConservaSusBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CrearTramiteDeCincuentaParcelas(dir.filePath("KVX.mdb"));
  transfer::InstalarReportero([](const QString&, int, const QString&) {});
  // An open window's place in the navigator: the writer takes its parcels from
  // the procedure and leaves that place as it found it.
  vgl_OrdParcela = 37;
  vgl_Ordinal = 4;
  vgs_Formu = "912";
  QDomDocument doc;
  transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuitCincuenta, 1, "KVX-12-1001");
  const QByteArray bytes = doc.toByteArray();
  // taken from the writer that read every row into memory at the open
  EXPECT_EQ(bytes.size(), 384868);
  EXPECT_EQ(Md5(bytes), "3443d4dff43ec109343c6bea0243ffb3");
  EXPECT_EQ(vgl_OrdParcela, 37);
  EXPECT_EQ(vgl_Ordinal, 4);
  EXPECT_EQ(vgs_Formu, "912");
  vgo_Base.reset();
}

// The rewrite as it was: the saved file loaded into a tree, its markup in
// ISO-8859-1 after the prologue and the DOCTYPE line.
QByteArray ReescritoComoAntes(const QString& temporal) {
  QDomDocument leido;
  EXPECT_TRUE(xml::CargarArchivoXml(temporal, leido));
  return QByteArray(transfer::kPrologo) + "\r\n" + transfer::kDoctypeTramite + "\r\n" + xml::ALatin1(xml::Marcado(leido)) +
         "\r\n";
}

TEST(PaqueteCincuentaParcelas, ReescrituraEnFlujoIgualALaDelArbol) {
  // the rewrite that writes as it goes gives the file the tree's rewrite gave,
  // for the benchmark's procedure and for texts the load treats apart
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CrearTramiteDeCincuentaParcelas(dir.filePath("KVX.mdb"));
  transfer::InstalarReportero([](const QString&, int, const QString&) {});
  QDomDocument cincuenta;
  transfer::ConstruirDocumentoTramite(*vgo_Base, cincuenta, kCuitCincuenta, 1, "KVX-12-1001");
  vgo_Base.reset();
  auto conTexto = [](const QString& texto) {
    QDomDocument d;
    QDomElement r = d.createElement("tramite");
    d.appendChild(r);
    for (int i = 0; i < 2; ++i) {
      QDomElement e = d.createElement("nota");
      e.appendChild(d.createTextNode(texto));
      r.appendChild(e);
      r.appendChild(d.createElement("vacio"));
    }
    return d;
  };
  struct { const char* caso; QDomDocument doc; } casos[] = {
      {"cincuenta parcelas", cincuenta},
      {"blancos solos", conTexto("  \t ")},
      {"fines de línea", conTexto("\r\n")},
      {"texto vacío", conTexto("")},
      {"escapes", conTexto("a]]>b & <c> \"d\" \r fin")},
      {"fuera de Latin-1", conTexto(QString::fromUtf8("Ñandú € 🏠 中"))},
      {"nota larga", conTexto(QString::fromUtf8("LINDERO & <NORTE> ÑANDÚ 🏠 ]]> ").repeated(120000))},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString temporal = dir.filePath("tx.xml"), final = dir.filePath("t.xml");
    ASSERT_TRUE(xml::GuardarXml(c.doc, temporal));
    const QByteArray antes = ReescritoComoAntes(temporal);
    transfer::ReescribirXmlTramite(temporal, final, 7);
    QFile f(final);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ahora = f.readAll();
    EXPECT_EQ(ahora.size(), antes.size());
    EXPECT_TRUE(ahora == antes);
  }
  transfer::OlvidarArchivosDeLaCorrida();
}

}  // namespace
}  // namespace kvx::prueba
