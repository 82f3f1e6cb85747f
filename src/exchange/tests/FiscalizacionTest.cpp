// The audit script: export, import under another taxpayer, and the refusals.

#include "Fixture.h"

namespace kvx::exchange::prueba {
namespace {

// Takes a survey through an export to a script file, an import of that file for a second taxpayer,
// and imports that must be refused. Encuesta seeds the header and parcel rows, Exportar writes the
// script and returns its path, and the tests check, alter and rewrite the decoded lines with the
// base fixture's helpers. The current taxpayer is the global vgd_Cuit, so a test has to export the
// rows of kCuit before it switches that value and imports. Messages pile up in the dialog script
// until Mensajes drains them, which is why they are read after each operation.
class Fiscalizacion : public BaseExchange {
 protected:
  void Encuesta(double cuit, long nro, const QString& desc, int parcelas) {
    InsertarFila("Auditoria", {{"Cuit", cuit}, {"aud_Nro", static_cast<qlonglong>(nro)}, {"aud_Descrip", desc},
                               {"aud_Generado", true}});
    // Inserts the parcels from the highest number down, so table order and script order differ:
    // with two parcels 802 goes in before 801, yet the export must list 801 first. With parcelas
    // at 0 the loop does not run and the survey has only its header.
    for (int i = parcelas; i >= 1; --i)
      InsertarFila("AuditoriaDetalle", {{"Cuit", cuit}, {"det_Nro", static_cast<qlonglong>(nro)}, {"det_Pdo", 55},
                                        {"det_Pda", 800 + i}, {"det_Calle", QStringLiteral("  O'Hara\t\r\n ")}});
  }
  // Exports one survey of the current taxpayer, whoever vgd_Cuit names at that moment. The success
  // message is checked and drained here, so a caller's next Mensajes call holds only what came
  // later.
  QString Exportar(long nro, const QString& desc) {
    EXPECT_TRUE(ExportarFiscalizacion(QStringLiteral("Cuit=%1 And det_Nro=%2").arg(CuitTexto()).arg(nro), dir_.path(),
                                      QString::number(nro), desc));
    EXPECT_EQ(Mensajes(), QStringList{"Exportación Finalizada"});
    return dir_.filePath(QStringLiteral("KVX-T%1.txt").arg(nro));
  }
  // The 'f' format with no decimals writes all eleven digits; the default format would give
  // 2.01235e+10, which is no use as a key in the condition.
  static QString CuitTexto() { return QString::number(vgd_Cuit, 'f', 0); }
};

TEST_F(Fiscalizacion, ExportAndImportUnderAnotherTaxpayer) {
  Encuesta(kCuit, 7, "Barrio Norte", 2);
  const QStringList lineas = LeerScript(Exportar(7, "Barrio Norte"));
  // Version, survey number, header and two parcels make five lines. The assertion stops the test
  // here if there are fewer, because the indexes below would run past the list.
  ASSERT_EQ(lineas.size(), 5);
  EXPECT_EQ(lineas[0], "[Version]=V1R24");
  EXPECT_EQ(lineas[1], "[Tramite]=7");
  // The key travels as a placeholder, not as the exporter's number, and the flag is written as
  // FALSE although Encuesta stored it as true.
  EXPECT_EQ(lineas[2], "INSERT INTO AUDITORIA (CUIT,AUD_NRO,AUD_DESCRIP,AUD_GENERADO) "
                       "VALUES(<#>CUIT<#>,7,'IMPORTADO-Barrio Norte',FALSE);");
  EXPECT_TRUE(lineas[3].startsWith("INSERT INTO AuditoriaDetalle (Cuit,det_Nro,det_pdo,det_pda,"));
  EXPECT_TRUE(lineas[3].contains("Values (<#>CUIT<#>,7,55,801,")) << "ordered by partido and partida";
  // Only the blanks at either end go; a tab or a line end is part of the text.
  EXPECT_TRUE(lineas[3].contains(QStringLiteral(",'O\u00B4Hara\t\r\n',"))) << "texts trimmed, apostrophe as accent";

  // Changing the taxpayer in the context is all that makes this another taxpayer's import; the
  // file is the one just exported.
  vgd_Cuit = 20999999998.0;
  EXPECT_TRUE(ImportarFiscalizacion(dir_.filePath("KVX-T7.txt"), "7"));
  EXPECT_EQ(Mensajes(), QStringList{"Importación Finalizada"});
  EXPECT_EQ(Valor("Select aud_Descrip From Auditoria Where Cuit=20999999998").toString(), "IMPORTADO-Barrio Norte");
  // A missing row would also read as false here, so this check relies on the description check
  // before it to prove that the row exists.
  EXPECT_FALSE(Valor("Select aud_Generado From Auditoria Where Cuit=20999999998").toBool());
  EXPECT_EQ(Contar("AuditoriaDetalle", "Cuit=20999999998 And det_Nro=7"), 2);
  // The street is bound as a parameter because it holds a tab and a line end. The accent stays in
  // place of the apostrophe; the import does not turn it back.
  EXPECT_EQ(Contar("AuditoriaDetalle", "Cuit=20999999998 And det_Calle=?", {QStringLiteral("O\u00B4Hara\t\r\n")}), 2);
  EXPECT_EQ(Contar("AuditoriaDetalle", "Cuit=20123456786"), 2) << "the exporting taxpayer keeps its rows";

  // Travelling again keeps one prefix; a long description is cut to the column.
  EXPECT_EQ(LeerScript(Exportar(7, "IMPORTADO-Barrio Norte"))[2],
            "INSERT INTO AUDITORIA (CUIT,AUD_NRO,AUD_DESCRIP,AUD_GENERADO) VALUES(<#>CUIT<#>,7,'IMPORTADO-Barrio Norte',FALSE);");
  // The prefix takes 10 characters and 40 of the 60 letters follow, 50 in all. The taxpayer is
  // still the importing one, so this export reads the imported rows.
  const QString larga = LeerScript(Exportar(7, QString(60, 'z')))[2];
  EXPECT_TRUE(larga.contains("'IMPORTADO-" + QString(40, 'z') + "'")) << larga.toStdString();
}

TEST_F(Fiscalizacion, SurveyWithoutParcelsLoadsItsHeaderOnly) {
  Encuesta(kCuit, 3, "Sin parcelas", 0);
  // The three lines are the version, the survey number and the header; no parcel line follows
  // them.
  EXPECT_EQ(LeerScript(Exportar(3, "Sin parcelas")).size(), 3);
  vgd_Cuit = 20999999998.0;
  EXPECT_TRUE(ImportarFiscalizacion(dir_.filePath("KVX-T3.txt"), "3"));
  EXPECT_EQ(Contar("Auditoria", "Cuit=20999999998"), 1);
}

TEST_F(Fiscalizacion, RefusalsLeaveNoSurvey) {
  Encuesta(kCuit, 7, "Barrio Norte", 2);
  const QStringList buenas = LeerScript(Exportar(7, "Barrio Norte"));
  vgd_Cuit = 20999999998.0;
  // Gives the importing taxpayer a survey 5 with one parcel. It serves the case of a number
  // already loaded, and it is the survey that a stray parcel line would wrongly join.
  Encuesta(vgd_Cuit, 5, "Otra", 1);
  // One refused import: the lines to write, the number passed to the import, and the only message
  // expected.
  struct Caso {
    const char* nombre;
    QStringList lineas;
    QString nro;
    QString mensaje;
  };
  QStringList otraVersion = buenas;
  otraVersion[0] = "[Version]=V1R23";
  QStringList danada = buenas;
  // Goes between the two parcel lines, so a valid header and a valid parcel come before the bad
  // statement. The zero counts below then show that nothing of the good part stays behind.
  danada.insert(4, "DELETE * FROM AuditoriaDetalle;");
  QStringList ajena = buenas;
  // Moves the second parcel to survey 5, which this taxpayer really has. The statement is well
  // formed, and only its survey number disagrees with the file's 7.
  ajena[4].replace("<#>CUIT<#>,7,", "<#>CUIT<#>,5,");
  // The first case passes 5 while the file says 7 and still expects the message about an existing
  // survey, so that check has to come before the comparison with the file's own number.
  const Caso casos[] = {
      {"existente", buenas, "5", "Ya Existe el Trámite que Intenta Importar (5).\r\rElimine el Trámite Cargado en el Sistema y Reintente."},
      {"otro número", buenas, "8", "El Número de Trámite del Archivo (8) No Coincide con los Datos dentro del Mismo.\r\r"
                                   "Archivo Corrupto - Operación Cancelada."},
      {"no es número", buenas, "7x", "El Número de Trámite del Archivo (7x) No Coincide con los Datos dentro del Mismo.\r\r"
                                     "Archivo Corrupto - Operación Cancelada."},
      {"otra versión", otraVersion, "7", "El archivo KVX-T7.txt fué generado con otra versión de la aplicación.\r\r"
                                         "No se Importó ningún Dato."},
      {"dañada", danada, "7", "Existe un Error en el Archivo de Importación\r\rArchivo Corrupto"},
      {"otra encuesta", ajena, "7", "Existe un Error en el Archivo de Importación\r\rArchivo Corrupto"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The same file is written anew for each case, since opening it for writing truncates it; the
    // version message also quotes this name.
    const QString ruta = EscribirScript("KVX-T7.txt", c.lineas);
    EXPECT_FALSE(ImportarFiscalizacion(ruta, c.nro));
    EXPECT_EQ(Mensajes(), QStringList{c.mensaje});
    EXPECT_EQ(Contar("Auditoria", "Cuit=20999999998 And aud_Nro=7"), 0);
    EXPECT_EQ(Contar("AuditoriaDetalle", "Cuit=20999999998 And det_Nro=7"), 0);
    // The parcel seeded for survey 5 must stay alone: a count of 2 would mean the stray parcel
    // line was loaded, and 0 that a refusal removed rows it did not own.
    EXPECT_EQ(Contar("AuditoriaDetalle", "Cuit=20999999998 And det_Nro=5"), 1);
  }
  // A damaged line after the good ones: the decoding fails, and the line is named.
  QFile f(EscribirScript("KVX-T7.txt", buenas));
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("no es base64\r\n");
  // Closing flushes the added line to disk before the import opens the file by its path.
  f.close();
  EXPECT_FALSE(ImportarFiscalizacion(dir_.filePath("KVX-T7.txt"), "7"));
  EXPECT_EQ(Mensajes(), QStringList{QString::fromUtf8("La línea 6 del archivo no está codificada en Base64: el carácter \" \" "
                                                      "(U+0020) de la posición 3 no pertenece al alfabeto de Base64 "
                                                      "(A-Z, a-z, 0-9, + / =).\rno es base64")});
  EXPECT_EQ(Contar("Auditoria", "Cuit=20999999998 And aud_Nro=7"), 0);
  EXPECT_EQ(Contar("AuditoriaDetalle", "Cuit=20999999998 And det_Nro=7"), 0);
}

TEST_F(Fiscalizacion, WhatALineHoldsIsNamedAsInTheProcedureScript) {
  // a character the package cannot carry names table, column and character,
  // then the statement; a line that is not Base64 names itself
  Encuesta(kCuit, 7, "Barrio Norte", 2);
  const QStringList buenas = LeerScript(Exportar(7, "Barrio Norte"));
  vgd_Cuit = 20999999998.0;
  struct Caso {
    const char* nombre;
    QString caracter;  // into the first parcel's street, or the survey's description
    bool enDescripcion;
    QString comienzo;
  };
  const QString campo = QString::fromUtf8("El campo AuditoriaDetalle.det_Calle lleva el carácter ");
  const QString porque = QString::fromUtf8(", que el paquete de transferencia no puede llevar.\r");
  const QString detalle = "INSERT INTO AuditoriaDetalle (Cuit,det_Nro,det_pdo,det_pda,";
  // Tab, CR and LF pass in the first test, while the other control characters here are refused.
  // The ellipsis exists in Windows-1252 but not in Latin-1. The micro sign is in Latin-1, but its
  // uppercase form, U+039C, is not. The description case expects the taxpayer's number already in
  // place of the placeholder and the control character shown as \x1F.
  const Caso casos[] = {
      {"control", "\x01", false, campo + "U+0001" + porque + detalle},
      {"tabulador vertical", "\x0B", false, campo + "U+000B" + porque + detalle},
      {"fuera de Latin-1", QString::fromUtf8("€"), false, campo + QString::fromUtf8("\"€\" (U+20AC)") + porque + detalle},
      {"borrado", "\x7F", false, campo + "U+007F" + porque + detalle},
      {"fuera de Latin-1, en Windows-1252", QString::fromUtf8("…"), false,
       campo + QString::fromUtf8("\"…\" (U+2026)") + porque + detalle},
      {"mayúscula fuera", QString::fromUtf8("µ"), false, campo + QString::fromUtf8("\"µ\" (U+00B5)") + porque + detalle},
      {"descripción", "\x1F", true,
       QString::fromUtf8("El campo Auditoria.aud_Descrip lleva el carácter U+001F") + porque +
           "INSERT INTO AUDITORIA (CUIT,AUD_NRO,AUD_DESCRIP,AUD_GENERADO) VALUES(20999999998,7,'IMPORTADO-Barrio\\x1F"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QStringList lineas = buenas;
    // The character goes right after a known word, in the header line or in the first parcel line.
    // For a parcel the header statement before it is valid, so the counts below also cover a
    // refusal that comes after a good statement.
    if (c.enDescripcion)
      lineas[2].replace("Barrio", "Barrio" + c.caracter);
    else
      lineas[3].replace(QStringLiteral("O\u00B4Hara"), QStringLiteral("O\u00B4Hara") + c.caracter);
    EXPECT_FALSE(ImportarFiscalizacion(EscribirScript("KVX-T7.txt", lineas), "7"));
    const QStringList m = Mensajes();
    ASSERT_EQ(m.size(), 1);
    // Only the start is compared, because the rest of the refused statement follows it in the
    // message.
    EXPECT_TRUE(m[0].startsWith(c.comienzo)) << m[0].toStdString();
    // No survey number is needed in the condition: this taxpayer starts the test with no rows, so
    // any row would come from the refused import.
    EXPECT_EQ(Contar("Auditoria", "Cuit=20999999998"), 0);
    EXPECT_EQ(Contar("AuditoriaDetalle", "Cuit=20999999998"), 0);
  }
}

}  // namespace
}  // namespace kvx::exchange::prueba
