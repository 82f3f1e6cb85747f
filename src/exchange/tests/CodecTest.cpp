// The Base64 line codec and the reading rules of the scripts (no database).

#include <gtest/gtest.h>

#include "exchange/Exchange.h"
#include "exchange/Externo.h"
#include "exchange/Valores.h"
#include "platform/db/CBaseDatos.h"

using namespace kvx::exchange;
using namespace kvx::exchange::detail;

namespace {

TEST(Codec, Rfc4648VectorsBothWays) {
  // The texts of one to six bytes leave each remainder of three twice, so no padding, one "=" and
  // two "=" are all covered. Both directions are compared with fixed values because an error
  // shared by coder and decoder would pass a plain round trip.
  const std::pair<const char*, const char*> vectores[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [claro, codificado] : vectores) {
    EXPECT_EQ(fgs_CodificaBase64(QString::fromLatin1(claro)), QString::fromLatin1(codificado)) << claro;
    EXPECT_EQ(fgs_DecodificaBase64(QString::fromLatin1(codificado)), QString::fromLatin1(claro)) << codificado;
  }
}

TEST(Codec, DecoderEdges) {
  // Each group of four characters is decoded alone, with "=" counted as six zero bits. "QU=B"
  // holds 16, 20, 0 and 1, that is the bytes 0x41, 0x40 and 0x01; the "=" drops the last one and
  // leaves "A@". "==Bz" ends in a plain character, so all three bytes stay, and its expected text
  // needs an explicit length to hold the zeros.
  const std::pair<const char*, QString> casos[] = {
      {"Zm", QString()},                          // an incomplete last group is ignored
      {"Zm9vYg", QStringLiteral("foo")},
      {"Zg==Zm8=", QStringLiteral("ffo")},        // padding honoured group by group
      {"QQ==", QStringLiteral("A")},              // "=" third and fourth: one byte
      {"QUI=", QStringLiteral("AB")},             // "=" fourth only: two bytes
      {"QU=B", QStringLiteral("A@")},             // "=" third only: two bytes (it acts as "A")
      {"==Bz", QString::fromLatin1("\x00\x00s", 3)},  // "=" first and second count as "A"
      {"====", QString(QChar(0))},                // four "=": one character of code 0
  };
  for (const auto& [entrada, esperado] : casos)
    EXPECT_EQ(fgs_DecodificaBase64(QString::fromLatin1(entrada)), esperado) << entrada;
}

TEST(Codec, ForeignCharactersOverflowWherever) {
  // Line ends count as foreign too, so they must be removed before a line is decoded. The last
  // text shows that the characters of an incomplete group are still checked, although their value
  // would be dropped.
  for (const char* malo : {"Zm9v Yg==", "\tZm9v", "Zm9-", "Zm9_", "Zm\r\n", "Zm9vZ-"})
    EXPECT_THROW(fgs_DecodificaBase64(QString::fromLatin1(malo)), ErrorDesborde) << malo;
  EXPECT_THROW(fgs_DecodificaBase64(QStringLiteral("Zm9vé")), ErrorDesborde);
  try {
    fgs_DecodificaBase64(QStringLiteral("*"));
  } catch (const ErrorDesborde& e) {
    EXPECT_EQ(e.Number(), 6);
  }
}

TEST(Codec, PaddingByLengthAndWindows1252Bytes) {
  // Three bytes fill a group exactly; a fourth leaves one byte over and needs "==", a fifth leaves
  // two and needs "=".
  EXPECT_FALSE(fgs_CodificaBase64(QStringLiteral("abc")).contains(u'='));
  EXPECT_TRUE(fgs_CodificaBase64(QStringLiteral("abcd")).endsWith(QLatin1String("==")));
  EXPECT_TRUE(fgs_CodificaBase64(QStringLiteral("abcde")).endsWith(QLatin1String("=")));
  // Accented letters, the acute accent and the euro sign are single code-page bytes.
  const QString texto = QStringLiteral("Señor D´Angelo: 5 € – ÁÉÍÓÚ");
  const QByteArray bytes = ACp1252(texto);
  // One byte for each character holds only in the single-byte code page; in UTF-8 the accented
  // letters and the euro sign would take more.
  EXPECT_EQ(bytes.size(), texto.size());
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xF1);
  // The euro sign stands two places after the "5". 0x80 is its Windows-1252 byte, which Latin-1
  // does not give it, so this tells the two encodings apart.
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(bytes.indexOf('5') + 2)), 0x80);
  EXPECT_EQ(fgs_CodificaBase64(texto), QString::fromLatin1(bytes.toBase64()));
  EXPECT_EQ(fgs_DecodificaBase64(fgs_CodificaBase64(texto)), texto);
  EXPECT_EQ(DeCp1252(bytes), texto);
}

TEST(Codec, ByteShifts) {
  EXPECT_EQ(fgy_DesplazarIzq(255, 1), 254);
  // Counts of 8 or more and negative counts must give 0. The plain C++ operator would not do for
  // them: a negative count is undefined there. In the line above, 255 shifted once is 510, cut to
  // the byte 254.
  EXPECT_EQ(fgy_DesplazarIzq(77, 8), 0);
  EXPECT_EQ(fgy_DesplazarIzq(77, -1), 0);
  EXPECT_EQ(fgy_DesplazarIzq(77, 0), 77);
  EXPECT_EQ(fgy_DesplazarDer(255, 7), 1);
  EXPECT_EQ(fgy_DesplazarDer(77, 0), 77);
  EXPECT_EQ(fgy_DesplazarDer(77, 9), 0);
}

TEST(Lector, OnlyAWholeVersionLineIsTheVersionLine) {
  int mayor = 0, rev = 0;
  // The two numbers come back through the pointers, which may be left out when only the answer
  // matters, as in the loop below.
  EXPECT_TRUE(LectorScript::EsLineaVersion(QStringLiteral("[Version]=V1R22"), &mayor, &rev));
  EXPECT_EQ(mayor, 1);
  EXPECT_EQ(rev, 22);
  for (const char* no : {"INSERT INTO Notas (a) Values ('[Version]=V1R22');", "[Version]=V1R", "x[Version]=V1R22",
                         "[Version]=V12R3", "[Version]=VxR22"})
    EXPECT_FALSE(LectorScript::EsLineaVersion(QString::fromLatin1(no))) << no;

  // A value that holds "[Version]" is a statement like any other.
  LectorScript lector(1, 24, true);
  // No version line has been fed yet, so the reader still reports its own version and revision 0
  // afterwards; the text inside the quotes must not change either.
  const auto s = lector.Alimentar(QStringLiteral("INSERT INTO T (a) Values ('ver [Version]=V1R22');"));
  ASSERT_TRUE(s);
  EXPECT_TRUE(lector.MismaVersion());
  EXPECT_EQ(lector.Revision(), 0);
}

TEST(Lector, OlderFilesAreWidenedOnlyBelowRevision23) {
  struct Caso {
    int revision;
    const char* linea;
    const char* esperada;
  };
  // The column added depends on the table: Id_Ordinal for Formularios and FormuValores912,
  // Id_OrdPpal for FormuDatas and FormuValores, none for Origenes. Column and value 1 both go
  // last, so the two lists stay aligned.
  const Caso casos[] = {
      {22, "INSERT INTO Formularios (Cuit,frm_Formu) Values (1,'903');",
       "INSERT INTO Formularios (Cuit,frm_Formu,Id_Ordinal) Values (1,'903',1);"},
      {22, "INSERT INTO FormuDatas (Cuit,frm_Formu) Values (1,'903');",
       "INSERT INTO FormuDatas (Cuit,frm_Formu,Id_OrdPpal) Values (1,'903',1);"},
      {22, "INSERT INTO FormuValores912 (Cuit) Values (1);", "INSERT INTO FormuValores912 (Cuit,Id_Ordinal) Values (1,1);"},
      {22, "INSERT INTO FormuValores (Cuit) Values (1);", "INSERT INTO FormuValores (Cuit,Id_OrdPpal) Values (1,1);"},
      {22, "INSERT INTO Origenes (Cuit) Values (1);", "INSERT INTO Origenes (Cuit) Values (1);"},
      {23, "INSERT INTO Formularios (Cuit) Values (1);", "INSERT INTO Formularios (Cuit) Values (1);"},
  };
  for (const Caso& c : casos) {
    LectorScript lector(1, 24, true);
    // The reader remembers the version, so this line must come before the statement it governs.
    // Revision 23 also differs from the reader's 24, yet its statement is left as it was.
    lector.Alimentar(QStringLiteral("[Version]=V1R%1").arg(c.revision));
    EXPECT_FALSE(lector.MismaVersion());
    EXPECT_EQ(lector.Alimentar(QString::fromLatin1(c.linea)).value_or(QString()), QString::fromLatin1(c.esperada));
  }
  // Revision 5 is below 23, but the major number is 2 and the statement comes back unchanged: the
  // revision alone does not decide.
  LectorScript otraMayor(1, 24, true);
  otraMayor.Alimentar(QStringLiteral("[Version]=V2R5"));
  EXPECT_EQ(*otraMayor.Alimentar(QStringLiteral("INSERT INTO Formularios (a) Values (1);")),
            QStringLiteral("INSERT INTO Formularios (a) Values (1);"));
}

TEST(Lector, ContinuationAndApostrophes) {
  LectorScript lector(1, 24, true);
  // Nothing is returned until the statement is complete; the pieces are then joined with one
  // space, which is why the result has a space before "Values" and before "2".
  EXPECT_FALSE(lector.Alimentar(QStringLiteral("INSERT INTO T (a,b)")));
  EXPECT_FALSE(lector.Alimentar(QStringLiteral("Values ('O'Brien',")));
  const auto s = lector.Alimentar(QStringLiteral("2);"));
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, QStringLiteral("INSERT INTO T (a,b) Values ('O´Brien', 2);"));
  const Insercion ins = LeerInsercion(*s);
  ASSERT_EQ(ins.valores.size(), 2u);
  EXPECT_EQ(ins.valores[0].texto, QStringLiteral("O´Brien"));
  // An apostrophe beside a comma or a parenthesis can be a delimiter and stays. Here the second
  // value is the text ",x"; only an apostrophe within a word, as in O'Brien, becomes an acute
  // accent.
  EXPECT_EQ(ReglaApostrofes(QStringLiteral("('',',x')")), QStringLiteral("('',',x')"));
}

TEST(Lector, InsertionShapeAndLiterals) {
  const Insercion ins = LeerInsercion(QStringLiteral(
      "insert into [Origenes] ( Cuit , Id_Tramite,a,b,c,d,e ) VALUES(<#>CUIT<#>,<#>ID_TRAMITE<#>,-1.5E+16,'',TRUE,null,'2004/05/17') ;"));
  EXPECT_EQ(ins.tabla, QStringLiteral("Origenes"));
  // The reader refuses lists of different length, so seven columns also mean seven values and the
  // indexes below are in range.
  ASSERT_EQ(ins.columnas.size(), 7);
  EXPECT_EQ(ins.valores[0].tipo, Literal::MarcaCuit);
  EXPECT_EQ(ins.valores[1].tipo, Literal::MarcaTramite);
  EXPECT_EQ(ins.valores[2].tipo, Literal::Numero);
  // A number keeps its text when read and is converted only for its column, so the exponent form
  // is settled here.
  EXPECT_DOUBLE_EQ(ValorParaColumna(ins.valores[2], kvx::db::dbDouble, "a").toDouble(), -1.5e16);
  EXPECT_EQ(ins.valores[3].tipo, Literal::Texto);
  EXPECT_EQ(ins.valores[4].tipo, Literal::Verdadero);
  EXPECT_EQ(ins.valores[5].tipo, Literal::Nulo);
  EXPECT_EQ(ValorParaColumna(ins.valores[6], kvx::db::dbDate, "e").toDate(), QDate(2004, 5, 17));

  // Only one complete insertion of plain literals is accepted. The list covers other statements,
  // unequal counts, a missing semicolon, text after it, a bare name, a subquery, an unclosed text
  // and a column repeated in another case.
  for (const char* mala : {"DELETE * FROM Tramites;", "UPDATE Tramites SET tra_Final='No';",
                           "INSERT INTO T (a,b) Values (1);", "INSERT INTO T (a) Values (1)",
                           "INSERT INTO T (a) Values (1); DELETE FROM T;", "INSERT INTO T (a) Values (x);",
                           "INSERT INTO T (a) Values ((Select 1));", "INSERT INTO T (a,A) Values (1,2);",
                           "INSERT INTO T (a) Select 1;", "INSERT INTO T (a) Values ('abc);"})
    EXPECT_THROW(LeerInsercion(QString::fromLatin1(mala)), ErrorArchivo) << mala;
}

TEST(Lector, LiteralsMustFitTheirColumn) {
  auto lit = [](Literal::Tipo t, const char* x = "") { return Literal{t, QString::fromUtf8(x)}; };
  EXPECT_EQ(ValorParaColumna(lit(Literal::Numero, "12"), kvx::db::dbLong, "c").toLongLong(), 12);
  // A dbLong column holds 32 bits, up to 2147483647, so a larger whole number is refused rather
  // than cut.
  EXPECT_THROW(ValorParaColumna(lit(Literal::Numero, "3000000000"), kvx::db::dbLong, "c"), ErrorArchivo);
  EXPECT_THROW(ValorParaColumna(lit(Literal::Texto, "abc"), kvx::db::dbDouble, "c"), ErrorArchivo);
  EXPECT_THROW(ValorParaColumna(lit(Literal::Texto, "2004/13/40"), kvx::db::dbDate, "c"), ErrorArchivo);
  // A date literal is read month first, while the quoted text below is day first; as there is no
  // month 17, each has just one valid reading.
  EXPECT_EQ(ValorParaColumna(lit(Literal::Fecha, "05/17/2004"), kvx::db::dbDate, "c").toDate(), QDate(2004, 5, 17));
  EXPECT_EQ(ValorParaColumna(lit(Literal::Texto, "17/05/2004"), kvx::db::dbDate, "c").toDate(), QDate(2004, 5, 17));
  EXPECT_EQ(ValorParaColumna(lit(Literal::Falso), kvx::db::dbBoolean, "c"), QVariant(false));
  EXPECT_FALSE(ValorParaColumna(lit(Literal::Nulo), kvx::db::dbText, "c").isValid());
}

TEST(LineaExterna, LinesSplitAtTheApostropheAfterTheFirstCharacter) {
  // CR LF, a lone CR and a lone LF each end one line. After "c" an LF is followed by a CR LF,
  // hence the one empty line.
  EXPECT_EQ(PartirLineas(QStringLiteral("a\r\nb\rc\n\r\nd")), (QStringList{"a", "b", "c", "", "d"}));
  // The first character is skipped whatever it is, the name runs to the next apostrophe, and the
  // values keep their leading comma, which LeerValoresExternos takes as input.
  const LineaExterna l = PartirLineaExterna(QStringLiteral("'Origenes',1,1,55,812"));
  EXPECT_EQ(l.tipo, LineaExterna::Fila);
  EXPECT_EQ(l.tabla, QStringLiteral("Origenes"));
  EXPECT_EQ(l.valores, QStringLiteral(",1,1,55,812"));
  EXPECT_EQ(PartirLineaExterna(QStringLiteral("xNotas',1")).tabla, QStringLiteral("Notas"));
  EXPECT_EQ(PartirLineaExterna(QStringLiteral("   ")).tipo, LineaExterna::Vacia);
  EXPECT_EQ(PartirLineaExterna(QStringLiteral("Origenes,1")).tipo, LineaExterna::SinTabla);
  const auto v = LeerValoresExternos(QStringLiteral(",'It''s',Null,#05/17/2004#"));
  ASSERT_EQ(v.size(), 3u);
  // Here a doubled apostrophe stands for one real apostrophe; the script reader's acute accent is
  // not used.
  EXPECT_EQ(v[0].texto, QStringLiteral("It's"));
  ASSERT_NE(BuscarTablaExterna(QStringLiteral("Notas")), nullptr);
  // The name in the line is not always that of the table: Notas lines go to Restricciones. The
  // lookup is case-sensitive.
  EXPECT_STREQ(BuscarTablaExterna(QStringLiteral("Notas"))->tabla, "Restricciones");
  EXPECT_EQ(BuscarTablaExterna(QStringLiteral("notas")), nullptr);
  EXPECT_EQ(TablasExternas().size(), 29u);
}

}  // namespace
