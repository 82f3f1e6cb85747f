// Value formatting, alias reading, digest names, the day's prefix and the
// prologue rewrite: the byte-level rules of the package files.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/xml/Digest.h"
#include "transfer/Documentos.h"
#include "transfer/GeneradorXml.h"

using namespace kvx;
using namespace kvx::transfer;

namespace {
// Most tests run a table of literal inputs and expected outputs through one function, so every row
// stands as a separate rule and a failure prints the row's input. Measures are checked from two
// starting points, decimal-comma text and the stored double, because rounding can differ between
// them. The column tests write through EscribirColumna into a throwaway DOM element and read it
// back. The name and rewrite tests use this helper to put small files into a temporary directory,
// then check the returned name or the exact bytes on disk.
QString Escribir(const QString& ruta, const QByteArray& bytes) {
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return ruta;
}
}  // namespace

// The mask sets a minimum width and the comma is dropped: nine # and four 0 give 13 characters, so
// 123,45 becomes 000000123 followed by 4500. Whole digits beyond the nine are kept, which is why
// the 14-digit value comes out 18 characters long. Null empties a zero and leaves other values
// alone, and !!!!! returns the text as it came.
TEST(Formato, AplicarFormatoPorMarcador) {
  // The number after L counts all the digits and the one after D the decimals, so L13D4 has 13 - 4
  // = 9 places before the point.
  const QString L13D4 = "#########.0000", L11D2 = "#########.00";
  struct { const char* valor; QString formato; const char* esperado; } casos[] = {
      {"123,45", L13D4, "0000001234500"},
      {"0,5", L13D4, "0000000005000"},
      {"0", L13D4, "0000000000000"},
      {"12,5", L11D2, "00000001250"},
      {"12345678901234", L13D4, "123456789012340000"},  // never cut
      {"12,999", L11D2, "00000001300"},                 // the rounding carries into the whole part
      {"0", "Null", ""},
      {"7", "Null", "7"},
      {"12,5", "!!!!!", "12,5"},
      {"25/03/2024 10:30:00", "YYYYMMDD", "20240325"},
      {"25/03/2024", "YYYYMMDD", "20240325"},
      {"1995", "YYYYMMDD", "1995"},  // a number under the date marker stays a number
      {"abc", "YYYYMMDD", "abc"},
      {"", "YYYYMMDD", ""},
      {"casa", "Null", "casa"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(fms_AplicarFormato(QString::fromUtf8(c.valor), c.formato), QString::fromUtf8(c.esperado))
        << c.valor << " / " << c.formato.toStdString();
}

// Here the mask is written in zeros, and the result is as long as the mask without its point. A
// minus sign takes one of those places: -1,5 gives the sign and 12 digits, still 13 characters.
// Rounding comes before the sign is decided, so -0,001 at two decimals is a plain zero. An empty
// mask changes nothing.
TEST(Formato, FormatearValorDeMedidas) {
  struct { const char* valor; const char* formato; const char* esperado; } casos[] = {
      {"123,45", "000000000.0000", "0000001234500"},
      {"7", "000000000.0000", "0000000070000"},
      {"0", "000000000.00", "00000000000"},
      {"12,3456", "000000000.00", "00000001235"},
      {"0,125", "000000000.00", "00000000013"},   // half away from zero
      {"1234567890,5", "000000000.0000", "12345678905000"},
      {"12,999", "000000000.00", "00000001300"},  // carry: 13,00
      {"0,99996", "000000000.0000", "0000000010000"},
      {"-1,5", "000000000.0000", "-000000015000"},  // sign in front, same width
      {"-0,001", "000000000.00", "00000000000"},     // rounds to zero: no sign
      {"0", "Null", ""},
      {"5", "Null", "5"},
      {"abc", "000000000.00", "abc"},
      {"5", "", "5"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(fms_FormatearValor(QString::fromUtf8(c.valor), c.formato), QString::fromUtf8(c.esperado))
        << c.valor << " / " << c.formato;
}

TEST(Formato, MedidaDesdeSuValorEnUnaConversion) {
  // the value as stored, formatted once: the digits the screen shows, rounded half away from zero
  struct { double valor; const char* formato; const char* esperado; } casos[] = {
      {123.45, "000000000.0000", "0000001234500"},
      {7, "000000000.0000", "0000000070000"},
      {0.125, "000000000.00", "00000000013"},
      {12.999, "000000000.00", "00000001300"},
      {-1.5, "000000000.0000", "-000000015000"},
      {-0.001, "000000000.00", "00000000000"},
      {1234567890.5, "000000000.0000", "12345678905000"},
      // shown as 1.000.000,00015: its half goes up, though the double itself lies just below it
      // (read back from its screen text it went down)
      {1000000.00015, "000000000.0000", "0010000000002"},
      {2.675, "000000000.00", "00000000268"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ValorConFormato(QVariant(c.valor), c.formato), QString::fromUtf8(c.esperado)) << c.valor;
    // The same digits are asked for by width and decimals, both derived from the mask:
    // 000000000.0000 has 14 characters with the point at index 9, which gives width 13 and 14 - 9
    // - 1 = 4 decimals.
    EXPECT_EQ(format::DigitosFijos(c.valor, QString(c.formato).size() - 1,
                                   QString(c.formato).size() - QString(c.formato).indexOf(u'.') - 1),
              QString::fromUtf8(c.esperado))
        << c.valor;
  }
  // An integer variant also gets its decimals, 42 becoming 000000042 and 00, while text that is
  // not a number passes through unchanged.
  EXPECT_EQ(ValorConFormato(QVariant(qlonglong(42)), "000000000.00"), "00000004200");
  EXPECT_EQ(ValorConFormato(QVariant(QStringLiteral("abc")), "000000000.00"), "abc");
}

// A null caracter marks text that must be accepted. The check applies to the upper-cased text, but
// the error names the character as it was typed: ÿ exists in ISO-8859-1 and its capital does not.
// Control characters are reported by code alone, without the quoted glyph. Some literals are split
// because a hex escape would otherwise swallow following characters such as 49 or the a of "and".
TEST(Formato, TextoQueElPaqueteNoPuedeLlevarSeRechazaNombrandoElCampo) {
  // through the one place a column's value becomes document text
  struct { const char* texto; const char* caracter; } casos[] = {
      {"\x0B" "49", "U+000B"},  // reads as a number, so it is not upper-cased: still refused
      {"nota \x01", "U+0001"},
      {"\xC2\xB5m", "\"\xC2\xB5\" (U+00B5)"},  // its capital is outside ISO-8859-1
      {"12,50", nullptr},
      {"Calle \xC3\x91" "and\xC3\xBA", nullptr},
      {"\xC3\xBF", "\"\xC3\xBF\" (U+00FF)"},
  };
  for (const auto& c : casos) {
    QDomDocument doc;
    QDomElement e = doc.createElement("parcela");
    doc.appendChild(e);
    db::CField campo;
    // The alias keeps its quotes here, as fms_LeerAlias expects. The error then shows the bare
    // name with the source table and field in brackets.
    campo.Name = "'descripcion'";
    campo.Type = db::dbText;
    campo.SourceTable = "Notas";
    campo.SourceField = "texto";
    const QString texto = QString::fromUtf8(c.texto);
    try {
      EscribirColumna(doc, e, campo, texto);
      // Reaching this line means nothing was thrown, so a row that names a character fails here.
      EXPECT_EQ(c.caracter, nullptr) << c.texto;
    } catch (const ErrorTextoNoTransportable& x) {
      ASSERT_NE(c.caracter, nullptr) << c.texto;
      EXPECT_EQ(x.Campo(), "descripcion (Notas.texto)");
      EXPECT_EQ(x.Caracter(), QString::fromUtf8(c.caracter));
    }
  }
}

TEST(Formato, ColumnaEnMayusculasSinBlancosYElValorDelLlamadorIntacto) {
  // the text a column writes: blanks trimmed at both ends, upper-cased (a
  // capital longer than its letter too), a number or a date as it is; the
  // value the caller keeps is never changed by the upper-casing in place
  struct { const char* valor; const char* escrito; } casos[] = {
      {"casa ñandú", "CASA ÑANDÚ"},
      {"  casa  ", "CASA"},
      {"casa   ", "CASA"},
      {"   casa", "CASA"},
      {"   ", ""},
      {"straße", "STRASSE"},
      {"YA EN MAYÚSCULAS ", "YA EN MAYÚSCULAS"},
      {"12,50", "12,50"},
      {" 25/03/2024 vence", " 25/03/2024 vence"},
  };
  // The last row keeps its leading blank and its lower case: text that begins with a date is left
  // whole, even with words after it.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    QDomDocument doc;
    QDomElement e = doc.createElement("parcela");
    doc.appendChild(e);
    db::CField campo;
    campo.Name = "'descripcion'";
    campo.Type = db::dbMemo;
    const QString guardado = QString::fromUtf8(c.valor);
    // QString shares its buffer on copy, so guardado and the variant point at the same characters.
    // Upper-casing in place without detaching first would alter both, which is what the two checks
    // after the call would catch.
    const QVariant valor = guardado;
    EscribirColumna(doc, e, campo, valor);
    EXPECT_EQ(e.firstChildElement("descripcion").text(), QString::fromUtf8(c.escrito));
    EXPECT_EQ(valor.toString(), QString::fromUtf8(c.valor));
    EXPECT_EQ(guardado, QString::fromUtf8(c.valor));
    // With the att prefix the value goes to an attribute, named without the prefix, instead of a
    // child element.
    campo.Name = "'attdescripcion'";
    EscribirColumna(doc, e, campo, QVariant(QString::fromUtf8(c.valor)));  // taken over: nobody else holds it
    EXPECT_EQ(e.attribute("descripcion"), QString::fromUtf8(c.escrito));
  }
}

// One character is dropped from each end of the alias, and what follows the slash picks the
// format. A slash with nothing after it means a date. A length code becomes a mask only when the
// value is numeric, and the text 12,5 counts as such: L09D2 gives 9 - 2 = 7 places and two
// decimals. The att prefix stays in the returned name.
TEST(Formato, LeerAlias) {
  struct { const char* alias; QVariant valor; const char* nombre; const char* formato; } casos[] = {
      {"'partido'", 1, "partido", "!!!!!"},
      {"'fechaMensura/'", QVariant(), "fechaMensura", "YYYYMMDD"},
      {"'numero/Null'", 0, "numero", "Null"},
      {"'superficie/L13D4'", 12.5, "superficie", "#########.0000"},
      {"'superficie/L13D4'", QVariant(), "superficie", "!!!!!"},  // no number: the marker stays
      {"'monto/L09D2'", 3, "monto", "#######.00"},
      {"'distancia/L11D2'", QStringLiteral("12,5"), "distancia", "#########.00"},
      {"partido", 1, "artid", "!!!!!"},  // an alias without quotes loses its first and last letters
      {"'attcodigo'", 1, "attcodigo", "!!!!!"},
  };
  for (const auto& c : casos) {
    // The format is an in-out argument that is left alone when the alias brings none, so it must
    // be reset for each row or the previous row's mask would show through.
    QString formato = "!!!!!";
    EXPECT_EQ(fms_LeerAlias(QString::fromLatin1(c.alias), c.valor, formato), QString::fromLatin1(c.nombre)) << c.alias;
    EXPECT_EQ(formato, QString::fromLatin1(c.formato)) << c.alias;
  }
  QString f;
  // Letters where the length digits belong raise an error instead of falling back to the default
  // marker.
  EXPECT_THROW(fms_LeerAlias("'x/LabD2'", 1, f), std::exception);
  EXPECT_TRUE(fmb_EsAtributo("attcodigo"));
  EXPECT_EQ(fms_SinPrefijoAtt("attcodigo"), "codigo");
  EXPECT_EQ(fms_Mayusculas(QString::fromUtf8("  casa ñandú ")), QString::fromUtf8("CASA ÑANDÚ"));
  // Unlike fms_Mayusculas, this one does not trim, so three blanks come back as three blanks.
  EXPECT_EQ(fms_QuitarComillas("   "), "   ");
}

// The digest is the MD5 of the file's content, here the three bytes abc, in upper-case hex. It
// goes in after an underscore where the first .xml of the name begins, and the rest is dropped:
// the name containing [a.xml b] loses its " b]" as well.
TEST(Nombres, DigestoEnElNombre) {
  QTemporaryDir dir;
  const QString ruta = Escribir(dir.filePath("KVX.xml"), "abc");
  EXPECT_EQ(fgs_NombreConHash("\\KVX-20240325#01-[CASA 5].xml", ruta),
            "\\KVX-20240325#01-[CASA 5]_900150983CD24FB0D6963F7D28E17F72.xml");
  EXPECT_EQ(fgs_NombreConHash("\\KVX-20240325#01-[a.xml b].xml", ruta),
            "\\KVX-20240325#01-[a_900150983CD24FB0D6963F7D28E17F72.xml");
  // Both arguments can fail: a name with no extension leaves no place for the digest, and a file
  // that is not there has no content to digest.
  EXPECT_THROW(fgs_NombreConHash("\\sin extension", ruta), std::exception);
  EXPECT_THROW(fgs_NombreConHash("\\a.xml", dir.filePath("falta.xml")), std::exception);
}

// Gaps are filled, so with 00 and 02 taken the answer is 01, not 03. Files of another day or with
// another prefix do not occupy a number. The date is passed in, which keeps the result independent
// of the clock.
TEST(Nombres, NumeroDelDiaEsElPrimeroLibre) {
  const QDate hoy(2024, 3, 15);
  struct { QStringList archivos; const char* esperado; } casos[] = {
      {{}, "KVX-20240315#00"},
      {{"KVX-20240315#00-[Mensura lote 3]_ABC.zip"}, "KVX-20240315#01"},
      {{"KVX-20240315#00-[a]_1.zip", "KVX-20240315#01-[a]_2.zip"}, "KVX-20240315#02"},
      {{"KVX-20240315#00-[a]_1.zip", "KVX-20240315#02-[a]_2.zip"}, "KVX-20240315#01"},
      {{"kvx-20240315#00-[a].xml"}, "KVX-20240315#01"},  // letter case ignored
      {{"KVX-20240314#00-[a]_1.zip", "otro-20240315#00.zip"}, "KVX-20240315#00"},
  };
  for (const auto& c : casos) {
    QTemporaryDir dir;
    for (const QString& a : c.archivos) Escribir(dir.filePath(a), "x");
    EXPECT_EQ(PrefijoDelDia(dir.path(), hoy), QString::fromLatin1(c.esperado)) << c.archivos.join(',').toStdString();
  }
  // Two digits are a minimum, not a limit: with 00 to 99 all taken, the number grows to three
  // digits.
  QTemporaryDir cien;
  for (int i = 0; i < 100; ++i)
    Escribir(cien.filePath(QStringLiteral("KVX-20240315#%1-[a]_x.zip").arg(i, 2, 10, QChar('0'))), "x");
  EXPECT_EQ(PrefijoDelDia(cien.path(), hoy), "KVX-20240315#100");
}

TEST(Reescritura, TresLineasEnLatin1) {
  QTemporaryDir dir;
  using Reescritura = void (*)(const QString&, const QString&, long);
  // The rewriters differ in their parameters, so captureless lambdas bring them to one function
  // pointer type; the other two simply ignore the class.
  const Reescritura tramite = [](const QString& o, const QString& d, long clase) { ReescribirXmlTramite(o, d, clase); };
  // Class 13 has no DOCTYPE in the plain rewrite, yet its empty second line is still written, so
  // the root element stays on the third line.
  struct { long clase; Reescritura reescribir; QByteArray linea2; } casos[] = {
      {7, tramite, "<!DOCTYPE tramite PUBLIC \"kvxDTD.dtd\" \"C:\\DESARROLLO\\KVX\\kvxDTD.dtd\">"},
      {13, tramite, ""},
      {13, [](const QString& o, const QString& d, long) { ReescribirXmlAplicativo(o, d); },
       "<!DOCTYPE tramite PUBLIC \"kvxDTDAplicativo.dtd\" \"C:\\DESARROLLO\\KVX\\kvxDTDAplicativo.dtd\">"},
      {4, [](const QString& o, const QString& d, long) { ReescribirXmlFiscalizacion(o, d); },
       "<!DOCTYPE fiscalizacion PUBLIC \"kvxFisDTD.dtd\" \"C:\\DESARROLLO\\KVX\\kvxFisDTD.dtd\">"},
  };
  for (const auto& c : casos) {
    // The input differs from the result in encoding, line ends and indentation. The names are
    // reused, so from the second row on the destination already exists and has to be replaced.
    const QString origen = Escribir(dir.filePath("ax.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tramite>\n  <a>\xC3\x91" "and\xC3\xBA</a>\n  <b/>\n</tramite>\n");
    const QString destino = dir.filePath("a.xml");
    c.reescribir(origen, destino, c.clase);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read without text mode so that the CR LF pairs are compared too. Ñ and ú shrink
    // from two UTF-8 bytes to the single bytes D1 and FA.
    const QByteArray esperado = QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n") + c.linea2 +
                                "\r\n<tramite><a>\xD1" "and\xFA</a><b/></tramite>\r\n";
    EXPECT_EQ(f.readAll(), esperado) << c.clase;
    // A successful rewrite consumes its temporary input.
    EXPECT_FALSE(QFile::exists(origen));
  }
  // A temporary file cut short, or missing: nothing written, the origin stays.
  const QString roto = Escribir(dir.filePath("rx.xml"), "<tramite><a>");
  try {
    ReescribirXmlTramite(roto, dir.filePath("r.xml"), 7);
    ADD_FAILURE() << "a broken file was rewritten";
  } catch (const std::exception& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Load XML failed: "));
    // The prefix alone has 17 characters, so a length above 18 proves that a parser reason follows
    // it.
    EXPECT_GT(QString::fromUtf8(e.what()).size(), 18);
  }
  EXPECT_TRUE(QFile::exists(roto));
  EXPECT_FALSE(QFile::exists(dir.filePath("r.xml")));
  EXPECT_THROW(ReescribirXmlTramite(dir.filePath("nada.xml"), dir.filePath("n.xml"), 7), std::exception);
  OlvidarArchivosDeLaCorrida();
}
