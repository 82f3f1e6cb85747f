// The package of the transfer benchmark's 50-parcel procedure keeps its bytes:
// the writer's speed work must not change one of them.

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
  QDomDocument doc;
  transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuitCincuenta, 1, "KVX-12-1001");
  const QByteArray bytes = doc.toByteArray();
  // taken from the writer that read every row into memory at the open
  EXPECT_EQ(bytes.size(), 384868);
  EXPECT_EQ(Md5(bytes), "3443d4dff43ec109343c6bea0243ffb3");
  vgo_Base.reset();
}

}  // namespace
}  // namespace kvx::prueba
