// The imports read their file one line at a time, refuse a file larger than
// any procedure or survey before reading it, and show a refused line readable.

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include "Fixture.h"
#include "exchange/Valores.h"

namespace kvx::exchange::prueba {
namespace {

using Limites = BaseExchange;

TEST_F(Limites, UnArchivoMayorQueCualquierTramiteSeRechazaSinLeerlo) {
  const QString ruta = dir_.filePath("KVX-9-9.txt");
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(detail::kTamanoMaximoImportacion + 1));  // sparse: nothing to read in it would be valid
  f.close();
  struct Caso {
    const char* nombre;
    std::function<bool()> importar;
  } casos[] = {
      {"trámite", [&] { return ImportarTramite(ruta) != 0; }},
      {"relevamiento", [&] { return ImportarFiscalizacion(ruta, "12"); }},
      {"TEKUN / LORBE", [&] { return ImportarTramiteExterno(ruta, 1); }},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_FALSE(c.importar());
    const QStringList m = Mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("El archivo KVX-9-9.txt ocupa 50,0 MB; ningún trámite ni relevamiento ocupa más de 50 MB."))
        << m[0].toStdString();
    EXPECT_EQ(Contar("Tramites"), 0);
  }
}

TEST_F(Limites, LaLineaRechazadaSeMuestraLegibleYCortada) {
  struct Caso {
    int letras;         // after the 10 characters of the line's start
    const char* final;  // how the shown line ends
  } casos[] = {
      {1000, "AAA… (810 caracteres más)"},
      {191, "AAA… (1 carácter más)"},
      {190, "AAAA"},  // 200 characters: shown whole
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.letras);
    const QString ruta = dir_.filePath(QStringLiteral("KVX-9-%1.txt").arg(c.letras));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fgs_CodificaBase64(QStringLiteral("[Version]=V1R24")).toLatin1() + "\r\n");
    f.write(QByteArray("Zm9v\x01\x1b[2J\x7f") + QByteArray(c.letras, 'A') + "\r\n");
    f.close();
    EXPECT_EQ(ImportarTramite(ruta), 0);
    const QStringList m = Mensajes();
    ASSERT_EQ(m.size(), 1);
    const QString linea = m[0].section('\r', -1);
    EXPECT_TRUE(linea.startsWith("Zm9v\\x01\\x1B[2J\\x7FAAA")) << linea.toStdString();
    EXPECT_TRUE(linea.endsWith(QString::fromUtf8(c.final))) << linea.toStdString();
  }
}

// /dev/full answers every write as a full disk does.
TEST_F(Limites, UnDiscoLlenoAlExportarDaUnMensajeYNoDejaElArchivoCortado) {
  InsertarFila("Tramites", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"tra_Aclara", "Casa"}});
  const QString ruta = dir_.filePath("KVX-55-1.txt");
  ASSERT_TRUE(QFile::link("/dev/full", ruta));
  EXPECT_FALSE(ExportarTramite("Cuit=20123456786 And Id_Tramite=1", dir_.path(), "KVX-55-1"));
  EXPECT_EQ(Mensajes(), QStringList{"No se pudo escribir el archivo KVX-55-1.txt en la carpeta " +
                                     QDir::toNativeSeparators(QFileInfo(ruta).absolutePath()) +
                                     ": no hay espacio suficiente en el disco."});
  EXPECT_FALSE(QFileInfo(ruta).exists() || QFileInfo(ruta).isSymLink());
}

TEST(LectorLineas, PartaLasLineasComoElTextoEntero) {
  const QByteArray bloque(64 * 1024 - 1, 'x');  // a CR at the end of a read block, its LF in the next
  const QByteArray casos[] = {"", "a", "a\r\nb\rc\n\r\nd", "a\r\n", "\n\n", "\r", bloque + "\r\nz", bloque + "\r\r\n"};
  for (const QByteArray& c : casos) {
    QBuffer b;
    b.setData(c);
    b.open(QIODevice::ReadOnly);
    detail::LectorLineas lector(b);
    QStringList leidas;
    QByteArray l;
    while (lector.Siguiente(l)) leidas << QString::fromLatin1(l);
    EXPECT_EQ(leidas, detail::PartirLineas(QString::fromLatin1(c))) << c.left(20).toStdString();
  }
}

}  // namespace
}  // namespace kvx::exchange::prueba
