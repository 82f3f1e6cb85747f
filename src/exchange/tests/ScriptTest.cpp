// The procedure script: the file as written, the round trip of a procedure
// with a row in every per-procedure table, older files, the reconstruction
// mode, and the refusals that leave nothing behind.

#include <QDateTime>

#include "Fixture.h"
#include "common/Comunes.h"

namespace kvx::exchange::prueba {
namespace {

// The export takes its row filter as plain SQL text, so the Cuit here has to be the number behind
// kCuit, under which the tests insert their rows; with another number the export would select none
// of them.
const QString kCond1 = QStringLiteral("Cuit=20123456786 And Id_Tramite=1");

// The two helpers work on whatever xTablas lists instead of a fixed set of names, so a table added
// to that list enters the round trip without a change here.
class Script : public BaseExchange {
 protected:
  // Reads the list afresh on every call, so a row that a test adds to xTablas shows up in the next
  // one. The names come sorted, the same order in which the export writes its tables.
  QStringList Tablas() {
    QStringList t;
    auto rs = Base().AbrirRecordset(QStringLiteral("Select Nombre From xTablas Order By Nombre"), db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) t << rs->Value(0).toString();
    rs->Close();
    return t;
  }

  // One row of procedure 1 in every table, with values of every kind: an
  // apostrophe, accents, CR LF in memos, dates with a time, Nulls.
  void LlenarTramite() {
    // Builds one insertion per table from the table's own definition: cols and vals grow in step,
    // one entry for each field, so every branch below has to append exactly one value before it
    // continues.
    for (const QString& t : Tablas()) {
      const CTableDef def = Base().TableDefs().Item(t);
      QStringList cols;
      QVariantList vals;
      // The position of the field in its table, counted from 1 and advanced for the fixed columns
      // too. It decides which fields are Null and makes the numbers of one row differ, so that two
      // swapped columns would show.
      int i = 0;
      for (const CField& f : def.Fields) {
        ++i;
        cols << f.Name;
        // The fixed values are settled before the Null rule, which could otherwise blank a key or
        // a parcel type. The key comparison ignores case; the other names are compared exactly.
        if (f.Name.compare("Cuit", Qt::CaseInsensitive) == 0) { vals << kCuit; continue; }
        if (f.Name.compare("Id_Tramite", Qt::CaseInsensitive) == 0) { vals << 1; continue; }
        if (f.Name == "tra_Origen") { vals << QStringLiteral("KVX"); continue; }
        // a parcel and a plan as the windows store them: of origin, the sketch's
        if (f.Name == "Id_TipoParc") { vals << 1; continue; }
        // The import checks a plan's kind together with its file name: a Croquis may name a file,
        // while a Plano that names one is refused. The generic text would fail as well, since it
        // holds spaces and does not end in .dwg.
        if (t == "TramitesDocumentacion" && f.Name == "det_Tipo") { vals << QStringLiteral("Croquis"); continue; }
        if (t == "TramitesDocumentacion" && f.Name == "det_Archivo") { vals << QStringLiteral("D'Ángelo_ñ°.dwg"); continue; }
        // Fields 3, 7, 11 and so on are Null unless they are required, which puts Nulls of several
        // types into the round trip.
        if (!f.Required && i % 4 == 3) { vals << QVariant(); continue; }
        // A number depends on its position: a double in field 2 is 1236.5, a whole number in field
        // 5 is -5 and in field 6 is 6. Text is cut to the width of the field, so a width of 4
        // stores "D'Án", and a width of 0 still gives one character.
        switch (f.Type) {
          // every character one the transfer package carries (a text holding "€" is refused at import)
          case db::dbText: vals << QStringLiteral("D'Ángelo ñ° x").left(std::max(1, f.Size)); break;
          case db::dbMemo: vals << QStringLiteral("Uno 'a' é\r\nDos"); break;
          case db::dbDouble: vals << 1234.5 + i; break;
          case db::dbBoolean: vals << true; break;
          case db::dbDate: vals << QDateTime(QDate(2004, 5, 17), QTime(13, 45)); break;
          default: vals << (i % 5 == 0 ? -i : i); break;
        }
      }
      // The row is inserted straight into the database, past the checks of the import, so its
      // values must already be ones that the import accepts.
      Insertar(Base(), t, cols, vals);
    }
  }
};

// Pins the file at two levels, the raw bytes and the decoded statements, and then exports twice
// more to the same path: once with a table that fails and once after a table has been emptied.
TEST_F(Script, FileIsCodedLinesWithCrLfAndTheRenderingTable) {
  InsertarFila("Tramites", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Tipo", 3}, {"Id_Subtra", 301},
                            {"tra_Aclara", "D'Angelo"}, {"tra_Final", "Si"}});
  InsertarFila("TramitesDetalle", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"det_Pdo", 55}, {"det_Pda", 812}});
  InsertarFila("Origenes", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Ordinal", 1}, {"ori_Ordinal", 1}, {"ori_Pdo", 55},
                            {"ori_Pda", 812}});
  // This row brings together the cases of the value rendering: a date, a decimal, a Null number
  // and a text. The last three are neighbours, so a single fragment of the statement can check
  // them.
  InsertarFila("FormuDatas", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_OrdPpal", 1}, {"frm_Formu", "903"}, {"Id_Ordinal", 1},
                              {"frm_Data", QDate(2004, 5, 17)}, {"frm_SupCub", 1234.5}, {"frm_SupSemi", QVariant()},
                              {"frm_Antece", "N"}});
  // The name is made from the partido and partida of the procedure, here 55 and 812. Procedure 9
  // has no rows, so both parts stay empty and the two dashes remain.
  EXPECT_EQ(NombreScriptTramite(kCuit, 1), QStringLiteral("KVX-55-812"));
  EXPECT_EQ(NombreScriptTramite(kCuit, 9), QStringLiteral("KVX--"));
  ASSERT_TRUE(ExportarTramite(kCond1, dir_.path(), "KVX-55-812"));
  EXPECT_TRUE(Mensajes().isEmpty());

  QByteArray crudo;
  const QStringList lineas = LeerScript(dir_.filePath("KVX-55-812.txt"), &crudo);
  EXPECT_TRUE(crudo.startsWith("W1ZlcnNpb25dPVYxUjI0\r\n"));
  EXPECT_TRUE(crudo.endsWith("\r\n"));
  // The two counts together show that no line feed stands without its carriage return, and that
  // the last line is terminated like the others: five lines, five pairs.
  EXPECT_EQ(crudo.count("\r\n"), lineas.size());
  EXPECT_EQ(crudo.count('\n'), lineas.size());
  // The version line plus one statement for each of the four tables that have a row; listed tables
  // without rows add nothing. It is an ASSERT because the lines are indexed below.
  ASSERT_EQ(lineas.size(), 5);
  EXPECT_EQ(lineas[0], QStringLiteral("[Version]=V1R24"));
  // Tables in the order of their names.
  EXPECT_TRUE(lineas[1].startsWith("INSERT INTO FormuDatas ("));
  // The key goes out as two marks instead of its values, which lets the import put in the number
  // that it assigns. The other columns keep the order of the table.
  EXPECT_EQ(lineas[2], QStringLiteral("INSERT INTO Origenes (Cuit,Id_Tramite,Id_Ordinal,ori_Ordinal,ori_Pdo,ori_Pda) "
                                      "Values (<#>CUIT<#>,<#>ID_TRAMITE<#>,1,1,55,812);"));
  EXPECT_TRUE(lineas[3].startsWith("INSERT INTO Tramites ("));
  EXPECT_TRUE(lineas[4].startsWith("INSERT INTO TramitesDetalle ("));
  EXPECT_TRUE(lineas[1].contains("'2004/05/17'")) << lineas[1].toStdString();
  // A decimal is written with a point whatever the locale, a Null number as the bare word Null,
  // and a text between quotes.
  EXPECT_TRUE(lineas[1].contains(",1234.5,Null,'N',")) << lineas[1].toStdString();
  // The apostrophe becomes an acute accent (U+00B4), so it cannot close the literal early. The
  // change is not undone on import, which is why the round trip expects the accent.
  EXPECT_TRUE(lineas[3].contains("'D\u00B4Angelo'"));
  EXPECT_TRUE(lineas[3].contains(",'',")) << "a Null text is an empty literal";

  // A listed table that the condition cannot select shows its failure; the
  // tables after it are still written, and the caller learns of it.
  CrearTabla(Base(), "AAASinClave", {{"Cuit", db::dbDouble}});
  Insertar(Base(), "xTablas", {"Nombre"}, {"AAASinClave"});
  EXPECT_FALSE(ExportarTramite(kCond1, dir_.path(), "KVX-55-812"));
  EXPECT_EQ(Mensajes().size(), 1);
  EXPECT_EQ(LeerScript(dir_.filePath("KVX-55-812.txt")), lineas);
  // Taken off the list again, or the next export would also return false. The table itself stays
  // in the database, where it does no harm once it is unlisted.
  Base().Ejecutar("Delete * From xTablas Where Nombre='AAASinClave'");

  // A second export replaces the file.
  Base().Ejecutar("Delete * From Origenes");
  // With Origenes empty the file has four lines. Had the export appended to the earlier file there
  // would be nine.
  ASSERT_TRUE(ExportarTramite(kCond1, dir_.path(), "KVX-55-812"));
  EXPECT_EQ(LeerScript(dir_.filePath("KVX-55-812.txt")).size(), 4);
}

// Exports procedure 1 and imports it into the same database, where it becomes number 2, so both
// copies can be read side by side and compared field by field. The differences that the format
// brings in are spelled out per type.
TEST_F(Script, RoundTripOfEveryTableUnderTheNextNumber) {
  LlenarTramite();
  ASSERT_TRUE(ExportarTramite(kCond1, dir_.path(), "KVX-1-1"));
  // The import returns the number it assigned, or 0 when it refuses the file. Number 1 is taken,
  // so 2 is expected, and the queries below rely on it.
  ASSERT_EQ(ImportarTramite(dir_.filePath("KVX-1-1.txt")), 2) << Mensajes().join('|').toStdString();
  EXPECT_TRUE(Mensajes().isEmpty());

  for (const QString& t : Tablas()) {
    const CTableDef def = Base().TableDefs().Item(t);
    auto a = Base().AbrirRecordset(QStringLiteral("Select * From %1 Where Cuit=? And Id_Tramite=1").arg(t), db::dbOpenSnapshot, {kCuit});
    auto b = Base().AbrirRecordset(QStringLiteral("Select * From %1 Where Cuit=? And Id_Tramite=2").arg(t), db::dbOpenSnapshot, {kCuit});
    // Both checks stop the test before any value is read from an empty recordset. The first guards
    // the filling of the tables, the second the import.
    ASSERT_FALSE(a->EOF_()) << t.toStdString();
    ASSERT_FALSE(b->EOF_()) << t.toStdString() << " was not loaded";
    for (const CField& f : def.Fields) {
      // The number is the one column that has to differ between the copies.
      if (f.Name.compare("Id_Tramite", Qt::CaseInsensitive) == 0) continue;
      const QVariant va = a->Value(f.Name), vb = b->Value(f.Name);
      if (t == "TramitesDocumentacion" && f.Name == "det_Path") {
        EXPECT_TRUE(vb.isNull()) << "the plan's folder is another machine's: it is located again here";
        continue;
      }
      // An invalid variant and a typed Null count alike as Null here.
      const bool nula = !va.isValid() || va.isNull();
      const std::string donde = (t + "." + f.Name).toStdString();
      // What a Null turns into depends on the type: dates and doubles stay Null, while a text may
      // come back empty, a boolean as false and a whole number as 0, since the conversions used
      // here treat those the same as Null.
      switch (f.Type) {
        case db::dbText:
        case db::dbMemo:
          // The line break inside a memo has to survive as it was; the apostrophe is the one
          // character expected to change.
          EXPECT_EQ(vb.toString(), nula ? QString() : va.toString().replace('\'', QChar(0xB4))) << donde;
          break;
        case db::dbBoolean: EXPECT_EQ(vb.toBool(), nula ? false : va.toBool()) << donde; break;
        case db::dbDate:
          if (nula) EXPECT_TRUE(vb.isNull()) << donde;
          else EXPECT_EQ(vb.toDateTime(), QDateTime(va.toDate(), QTime(0, 0))) << donde;
          break;
        case db::dbDouble:
          if (nula) EXPECT_TRUE(vb.isNull()) << donde;
          else EXPECT_DOUBLE_EQ(vb.toDouble(), va.toDouble()) << donde;
          break;
        default: EXPECT_EQ(vb.toLongLong(), nula ? 0 : va.toLongLong()) << donde; break;
      }
    }
  }
}

// A file of revision 22 is accepted, but its data has to be gone through again: the procedure is
// no longer final and its form no longer loaded, and one notice tells the user so.
TEST_F(Script, OlderRevisionIsWidenedAndFlagged) {
  const QString tramite = Linea("Tramites", {{"Id_Tipo", 3}, {"Id_Subtra", 301}, {"tra_Final", "Si"}});
  // Locates the space between the column list and Values. The first piece keeps the closing
  // parenthesis and the second starts after the space, so the statement is valid only if the
  // reader puts a separator back when it joins the two lines.
  const qsizetype corte = tramite.indexOf(") Values ");
  const QString ruta = EscribirScript("KVX-1-2.txt", {
      "[Version]=V1R22",
      tramite.left(corte + 1), tramite.mid(corte + 2),  // one statement over two lines
      Linea("Formularios", {{"frm_Formu", "903"}, {"frm_Estado", "Cargada"}}, {"Id_Ordinal"}),
      Linea("FormuDatas", {{"frm_Formu", "903"}, {"Id_Ordinal", 1}, {"frm_Data", QDate(2001, 2, 3)},
                           {"frm_DataAnte", QDate(1990, 1, 1)}, {"frm_Antece", "R"}, {"frm_Descr", "O'Brien"}},
            {"Id_OrdPpal"}),
  });
  // The version notice is not a refusal: the procedure is loaded and gets number 1, the first in
  // an empty database.
  EXPECT_EQ(ImportarTramite(ruta), 1);
  const QStringList m = Mensajes();
  ASSERT_EQ(m.size(), 1) << m.join('|').toStdString();
  EXPECT_EQ(m[0], QStringLiteral("El archivo KVX-1-2.txt fué generado con otra versión de la aplicación.\r\r"
                                 "Deberá Recorrer el Trámite Nuevamente."));
  EXPECT_EQ(Valor("Select tra_Final From Tramites").toString(), "No");
  // The origin and the version come from the file and not from the running application: V1R22 is
  // stored as 1.0.22. Joining the two columns with a bar checks both with one query.
  EXPECT_EQ(Valor("Select tra_Origen & '|' & tra_Version From Tramites").toString(), "Scrpt|1.0.22");
  EXPECT_EQ(Valor("Select frm_Estado From Formularios Where Id_Ordinal=1").toString(), "No_Cargada");
  EXPECT_EQ(Valor("Select Id_OrdPpal From FormuDatas").toLongLong(), 1);
  // The dates change places in this row, whose frm_Antece is R: the file's frm_Data, 3 February
  // 2001, ends in frm_DatRec, and its frm_DataAnte, 1 January 1990, becomes frm_Data.
  EXPECT_EQ(Valor("Select frm_DatRec From FormuDatas").toDate(), QDate(2001, 2, 3));
  EXPECT_EQ(Valor("Select frm_Data From FormuDatas").toDate(), QDate(1990, 1, 1));
  EXPECT_EQ(Valor("Select frm_Descr From FormuDatas").toString(), QStringLiteral("O\u00B4Brien"));
}

// The missing column has to be added to the whole statement after its lines are joined. The first
// half checks that the rows keep their parcel, the second that a statement which already has the
// column is refused.
TEST_F(Script, OlderStatementOverSeveralLinesIsWidenedAndKeepsItsRow) {
  // a note and a technical report of a 1.22 file, each with a line break
  // that the old writer left as two lines: the rows belong to parcel 1
  const QString tramite = Linea("Tramites", {{"Id_Tipo", 3}, {"Id_Subtra", 301}});
  const QString nota = Linea("Restricciones", {{"res_Numero", 1}, {"res_Nota", "primera|segunda"}}, {"Id_Ordinal"});
  const QString informe = Linea("InformeTecnico", {{"inf_Obser", "Lindero|norte"}}, {"Id_OrdPpal"});
  // The bar marks where a line is to be cut and is dropped by the cut: "primera|segunda" gives one
  // line ending in primera and another beginning with segunda. The expected text shows that the
  // reader joins them with a space.
  auto partir = [](const QString& l) { return QStringList{l.section(u'|', 0, 0), l.section(u'|', 1)}; };
  const QString ruta = EscribirScript("KVX-1-5.txt", QStringList{"[Version]=V1R22", tramite} + partir(nota) + partir(informe));
  EXPECT_EQ(ImportarTramite(ruta), 1);
  EXPECT_EQ(Mensajes().size(), 1) << "the other version's notice only";
  EXPECT_EQ(Valor("Select Id_Ordinal & '|' & res_Nota From Restricciones").toString(), "1|primera segunda");
  EXPECT_EQ(Valor("Select Id_OrdPpal & '|' & inf_Obser From InformeTecnico").toString(), "1|Lindero norte");
  // A row widened with 0 instead of 1 would be loaded without an error and yet belong to no
  // parcel, so its absence is checked by itself.
  EXPECT_EQ(Contar("Restricciones", "Id_Ordinal=0"), 0);
  EXPECT_EQ(Contar("InformeTecnico", "Id_OrdPpal=0"), 0);

  // a statement that cannot take the column refuses the file naming its lines
  struct Caso {
    const char* nombre;
    QStringList lineas;
    QString mensaje;
  };
  // This row already has Id_Ordinal, the column the import would add. The bar sits just before the
  // closing quote, so the cut leaves the literal open at the end of the first line.
  const QString formulario = Linea("Formularios", {{"Id_Ordinal", 2}, {"frm_Formu", "903|"}});
  const Caso casos[] = {
      {"ya la lleva", partir(formulario),
       QString::fromUtf8("La sentencia de las líneas 3 a 4 del archivo no se puede completar con la columna Id_Ordinal de "
                         "la tabla Formularios, que los archivos de la versión 1.22 no llevan: ya la lleva.\r")},
      {"una línea", {QString(formulario).remove(u'|')},
       QString::fromUtf8("La sentencia de la línea 3 del archivo no se puede completar con la columna Id_Ordinal de la "
                         "tabla Formularios, que los archivos de la versión 1.22 no llevan: ya la lleva.\r")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Removes the procedure loaded in the first half, so that the counts of 0 below speak of the
    // refused file. On the second pass nothing is left to delete, as the first case was refused.
    kvx::BorrarTramite(1);
    const long n = ImportarTramite(EscribirScript("KVX-1-6.txt", QStringList{"[Version]=V1R22", tramite} + c.lineas));
    EXPECT_EQ(n, 0);
    const QStringList m = Mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(c.mensaje)) << m[0].toStdString();
    EXPECT_EQ(Contar("Tramites"), 0);
    EXPECT_EQ(Contar("Formularios"), 0);
  }
}

// The version is taken from a line of its own: the same text inside a value of the procedure must
// not turn the file into an older one, which would reset tra_Final and raise the notice.
TEST_F(Script, FileWithoutVersionLineIsTheRunningVersion) {
  InsertarFila("Tramites", {{"Cuit", kCuit}, {"Id_Tramite", 4}});
  const QString ruta = EscribirScript("KVX-1-3.txt", {Linea("Tramites", {{"tra_Final", "Si"}, {"tra_Aclara", "[Version]=V1R22"}})});
  // The new number follows the highest in use: with just procedure 4 present it is 5, and the free
  // numbers below are not filled.
  EXPECT_EQ(ImportarTramite(ruta), 5);
  EXPECT_TRUE(Mensajes().isEmpty());
  EXPECT_EQ(Valor("Select tra_Final & '|' & tra_Version & '|' & tra_Aclara From Tramites Where Id_Tramite=5").toString(),
            "Si|0.0.0|[Version]=V1R22");
}

// Each file has three good lines followed by one bad line. The procedure and its origin are
// therefore acceptable when the fault is met, and the counts of 0 show that they do not remain.
TEST_F(Script, RefusedFilesLeaveNothingAndSayWhy) {
  const QString tramite = Linea("Tramites", {{"Id_Tipo", 3}, {"Id_Subtra", 301}});
  const QString origen = Linea("Origenes", {{"Id_Ordinal", 1}, {"ori_Ordinal", 1}, {"ori_Pdo", 55}, {"ori_Pda", 812}});
  struct Caso {
    const char* nombre;
    QString linea;  // coded unless crudo
    bool crudo;
    // How the message has to begin. It is empty for the duplicated row, where any text would
    // match, so that case is checked by its ending instead.
    QString comienzo;
  };
  // The faults are of different kinds: a statement that is not an insertion, a table or column
  // that is not accepted, a key that is absent or not given by its mark, a value of the wrong
  // type, a broken coding and a statement cut short.
  const Caso casos[] = {
      {"delete", "DELETE * FROM Tramites;", false, "La sentencia no es una inserción.\r"},
      {"update", "UPDATE Tramites SET tra_Final='No';", false, "La sentencia no es una inserción.\r"},
      {"version", "INSERT INTO Version (Version) Values ('24');", false, "Existe un Error en el Archivo de Importación\r\r"},
      {"no listada", "INSERT INTO Importacion (Cuit) Values (<#>CUIT<#>);", false,
       "Existe un Error en el Archivo de Importación\r\r"},
      {"inexistente", "INSERT INTO NoExiste (Cuit) Values (<#>CUIT<#>);", false,
       "Existe un Error en el Archivo de Importación\r\r"},
      {"columna", "INSERT INTO Origenes (Cuit,Id_Tramite,ori_Nada) Values (<#>CUIT<#>,<#>ID_TRAMITE<#>,1);", false,
       "El Archivo de Importación No Coincide con la Actual Base de Datos\r\r"},
      {"base64", "Zm9v YmFy", true,
       QString::fromUtf8("La línea 4 del archivo no está codificada en Base64: el carácter \" \" (U+0020) de la "
                         "posición 5 no pertenece al alfabeto de Base64 (A-Z, a-z, 0-9, + / =).\r")},
      {"duplicada", origen, false, ""},
      {"otra clave", "INSERT INTO Origenes (Cuit,Id_Tramite,Id_Ordinal) Values (20999999999,<#>ID_TRAMITE<#>,2);", false,
       "La columna Cuit debe llevar la marca <#>CUIT<#>.\r"},
      {"sin clave", "INSERT INTO Origenes (Cuit,Id_Ordinal) Values (<#>CUIT<#>,2);", false,
       "La inserción en 'Origenes' no indica la columna Id_Tramite.\r"},
      {"cortada", "INSERT INTO Origenes (Cuit,Id_Tramite,Id_Ordinal)", false, "El archivo termina dentro de una sentencia.\r"},
      {"tipo", "INSERT INTO Origenes (Cuit,Id_Tramite,Id_Ordinal,ori_Pdo) Values (<#>CUIT<#>,<#>ID_TRAMITE<#>,3,'x');",
       false, "El valor 'x' no corresponde al tipo de la columna ori_Pdo.\r"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QString ruta = dir_.filePath("KVX-9-9.txt");
    QFile f(ruta);
    // All the cases use one path, so the file is truncated each time; bytes left from a longer
    // case would otherwise follow the new ones.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& l : {QStringLiteral("[Version]=V1R24"), tramite, origen})
      f.write(fgs_CodificaBase64(l).toLatin1() + "\r\n");
    // The line under test is the fourth, the number that the Base64 message gives. The raw case
    // skips the coding, and the space in it is the fifth character, counted from 1.
    f.write((c.crudo ? c.linea.toLatin1() : fgs_CodificaBase64(c.linea).toLatin1()) + "\r\n");
    // Closing flushes the buffered bytes, so the import reads the complete file.
    f.close();
    EXPECT_EQ(ImportarTramite(ruta), 0);
    const QStringList m = Mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(c.comienzo)) << m[0].toStdString();
    if (c.crudo) { EXPECT_TRUE(m[0].endsWith("\rZm9v YmFy")) << m[0].toStdString(); }
    // The message ends with the statement as it was run, with both marks replaced. The number is 1
    // in this case because the earlier refusals left no procedure behind.
    if (QLatin1String(c.nombre) == QLatin1String("duplicada")) { EXPECT_TRUE(m[0].endsWith("\r" + QString(origen).replace("<#>CUIT<#>", "20123456786").replace("<#>ID_TRAMITE<#>", "1")))
          << m[0].toStdString(); }
    EXPECT_EQ(Contar("Tramites"), 0);
    EXPECT_EQ(Contar("Origenes"), 0);
  }
}

// Runs each character through two places, one at a time, with the other field harmless, so a
// refusal can be put down to a single field.
TEST_F(Script, CharactersThePackageCannotCarryAreRefusedNamingTheField) {
  // each character in a note and in the aclaración (which names the package's files)
  struct Caso {
    const char* caracter;
    const char* nombre;         // as the message names it
    bool enNota, enAclaracion;  // refused there
  };
  const Caso casos[] = {
      {"\x01", "U+0001", true, true},
      {"\x0B", "U+000B", true, true},
      {"\x1F", "U+001F", true, true},
      {"€", "\"€\" (U+20AC)", true, true},     // Windows-1252 carries it, ISO-8859-1 does not
      {"µ", "\"µ\" (U+00B5)", true, true},     // its capital is outside ISO-8859-1
      {"ÿ", "\"ÿ\" (U+00FF)", true, true},
      {"/", "\"/\" (U+002F)", false, true},    // no file name holds it
      {"\t", "U+0009", false, true},
      {"Ñ", "", false, false},
  };
  for (const Caso& c : casos) {
    for (const bool enAclaracion : {false, true}) {
      const QString car = QString::fromUtf8(c.caracter);
      SCOPED_TRACE(std::string(c.nombre) + (enAclaracion ? " aclaración" : " nota"));
      const QString ruta = EscribirScript(QStringLiteral("KVX-7-7.txt"), {
          "[Version]=V1R24",
          Linea("Tramites", {{"Id_Tipo", 3}, {"Id_Subtra", 301}, {"tra_Aclara", enAclaracion ? "Casa " + car : "Casa"}}),
          Linea("Restricciones", {{"Id_Ordinal", 1}, {"res_Numero", 1}, {"res_Nota", enAclaracion ? "nota" : "nota " + car}}),
      });
      const bool refusado = enAclaracion ? c.enAclaracion : c.enNota;
      // The expected outcome comes from the column of the table that matches the place: a tab, for
      // example, loads in the note and is refused in the aclaración.
      const long n = ImportarTramite(ruta);
      const QStringList m = Mensajes();
      if (!refusado) {
        EXPECT_GT(n, 0);
        EXPECT_TRUE(m.isEmpty()) << m.join('|').toStdString();
        // An accepted procedure is removed at once, since later refusals count the rows of the
        // whole table and expect 0.
        if (n > 0) kvx::BorrarTramite(n);
        continue;
      }
      EXPECT_EQ(n, 0);
      ASSERT_EQ(m.size(), 1);
      const QString campo = enAclaracion ? "Tramites.tra_Aclara" : "Restricciones.res_Nota";
      // A character that the package cannot carry at all is reported for that reason even in the
      // aclaración. The reason about the file name is left for those that a note accepts, such as
      // "/" and the tab.
      const QString porque = !enAclaracion || c.enNota ? "que el paquete de transferencia no puede llevar"
                                                       : "que no puede ir en el nombre del paquete";
      EXPECT_TRUE(m[0].startsWith("El campo " + campo + QString::fromUtf8(" lleva el carácter ") +
                                  QString::fromUtf8(c.nombre) + ", " + porque + ".\r"))
          << m[0].toStdString();
      EXPECT_EQ(Contar("Tramites"), 0);
      EXPECT_EQ(Contar("Restricciones"), 0);
    }
  }
}

TEST_F(Script, EachColumnTakesWhatThePackageCarriesInIt) {
  // the rule of the package for the same column: the observation is written
  // as it stands, so a "µ" travels in it; a note is upper-cased, and the
  // capital of "µ" is outside ISO-8859-1
  struct Caso {
    const char* tabla;
    const char* columna;
    const char* texto;
    const char* nombre;  // of the refused character; none: loaded
  };
  // The same "5 µm" is loaded in one column and refused in the other, which shows that the rule
  // goes by column and not by character alone.
  const Caso casos[] = {
      {"InformeTecnico", "inf_Obser", "5 µm", nullptr},
      {"InformeTecnico", "inf_Obser", "ÿ", nullptr},
      {"InformeTecnico", "inf_Obser", "5 \x01", "U+0001"},
      {"InformeTecnico", "inf_Obser", "5 €", "\"€\" (U+20AC)"},
      {"Restricciones", "res_Nota", "5 µm", "\"µ\" (U+00B5)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tabla) + " " + c.texto);
    const QString texto = QString::fromUtf8(c.texto);
    // The two tables identify their rows by different columns, so the row is built per table. A
    // case for a third table needs its own branch here, or its text would end up in
    // InformeTecnico.
    const QString fila = QLatin1String(c.tabla) == QLatin1String("Restricciones")
                             ? Linea("Restricciones", {{"Id_Ordinal", 1}, {"res_Numero", 1}, {"res_Nota", texto}})
                             : Linea("InformeTecnico", {{"Id_OrdPpal", 1}, {"inf_Obser", texto}});
    const long n = ImportarTramite(EscribirScript("KVX-7-8.txt", {"[Version]=V1R24", Linea("Tramites", {{"Id_Tipo", 3}}), fila}));
    const QStringList m = Mensajes();
    if (!c.nombre) {
      EXPECT_GT(n, 0);
      EXPECT_TRUE(m.isEmpty()) << m.join('|').toStdString();
      // Reads InformeTecnico by name because the accepted cases all belong to it; an accepted case
      // of another table would need its own query.
      EXPECT_EQ(Valor("Select inf_Obser From InformeTecnico").toString(), texto);
      if (n > 0) kvx::BorrarTramite(n);
      continue;
    }
    EXPECT_EQ(n, 0);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("El campo %1.%2 lleva el carácter %3, que el paquete de transferencia "
                                                "no puede llevar.\r")
                                    .arg(QLatin1String(c.tabla), QLatin1String(c.columna), QString::fromUtf8(c.nombre))))
        << m[0].toStdString();
    EXPECT_EQ(Contar("Tramites"), 0);
  }
}

// A plan's row names a file of the machine that wrote the script: its folder
// is never kept (the plan is located again here), and a name that could lead
// to another folder, a drive or a device, or a kind of plan no window locates
// here, refuses the file naming the row and the value.
TEST_F(Script, APlanKeepsNoFolderOfAnotherMachineAndANameThatLeadsElsewhereIsRefused) {
  // The message is built from two templates, each filled before they are joined. Both number their
  // places from %1, so joining them first would put the kind of document into the reason as well.
  const QString fila = QString::fromUtf8("La fila del documento %1 de la tabla TramitesDocumentacion (det_Ordinal 0) "
                                         "nombra el plano \"%2\", que ");
  const QString noEsNombre = QString::fromUtf8("no es un nombre de archivo de plano: %1. Un trámite importado sólo "
                                               "nombra su plano, que se ubica nuevamente en este equipo.");
  const QString barra = QString::fromUtf8("lleva el carácter \"/\" (U+002F)");
  const QString invertida = QString::fromUtf8("lleva el carácter \"\\\" (U+005C)");
  struct Caso {
    const char* tipo;
    QVariant archivo;
    QString falla;  // the start of the box; empty: loaded
  };
  // Beyond the plain refusals, an upper-case extension is accepted, a separator is reported before
  // the ".." next to it, and a control character is shown in the quoted name as a visible \x01
  // while the reason gives its code point.
  const Caso casos[] = {
      {"Croquis", "y.dwg", {}},
      {"Esquema", "PLANO.DWG", {}},
      {"Plano", QVariant(), {}},  // names no file: nothing to locate
      // ".." inside a name is a name, as the plan step attaches it
      {"Croquis", "plano..v2.dwg", {}},
      {"Esquema", "casa...dwg", {}},
      {"Croquis", "../otra/y.dwg", fila.arg("Croquis", "../otra/y.dwg") + noEsNombre.arg(barra)},
      {"Esquema", "otra/y.dwg", fila.arg("Esquema", "otra/y.dwg") + noEsNombre.arg(barra)},
      {"Croquis", "..\\y.dwg", fila.arg("Croquis", "..\\y.dwg") + noEsNombre.arg(invertida)},
      {"Croquis", "x\\y.dwg", fila.arg("Croquis", "x\\y.dwg") + noEsNombre.arg(invertida)},
      {"Croquis", "C:y.dwg", fila.arg("Croquis", "C:y.dwg") + noEsNombre.arg(QString::fromUtf8("lleva el carácter \":\" (U+003A)"))},
      {"Croquis", "y\x01.dwg", fila.arg("Croquis", "y\\x01.dwg") + noEsNombre.arg(QString::fromUtf8("lleva el carácter U+0001"))},
      {"Croquis", "..", fila.arg("Croquis", "..") + noEsNombre.arg("es \"..\"")},
      {"Esquema", "Lote 12.dwg", fila.arg("Esquema", "Lote 12.dwg") + noEsNombre.arg(QString::fromUtf8("lleva el carácter \" \" (U+0020)"))},
      {"Croquis", "y.dxf", fila.arg("Croquis", "y.dxf") + noEsNombre.arg("no termina en \".dwg\"")},
      {"Plano", "p.dwg", fila.arg("Plano", "p.dwg") + QString::fromUtf8("ninguna ventana de esta aplicación ubica en este equipo")},
  };
  for (const Caso& c : casos) {
    // The outcome has to be the same for a Unix folder and a Windows one: neither the slashes nor
    // the drive colon in det_Path cause a refusal, as that value is dropped.
    for (const char* carpeta : {"/home/otro/planos/", "C:\\Planos\\"}) {
      SCOPED_TRACE(std::string(c.tipo) + " " + c.archivo.toString().toStdString() + " " + carpeta);
      const long n = ImportarTramite(EscribirScript("KVX-55-812.txt", {
          "[Version]=V1R24", Linea("Tramites", {{"Id_Tipo", 3}, {"Id_Subtra", 301}, {"tra_Final", "Si"}}),
          Linea("TramitesDetalle", {{"Id_Ordinal", 1}, {"Id_TipoParc", 1}}),
          Linea("TramitesDocumentacion", {{"det_Tipo", c.tipo}, {"det_Ordinal", 0}, {"det_Path", carpeta},
                                          {"det_Archivo", c.archivo}, {"det_Hash", "0123"}}),
      }));
      const QStringList m = Mensajes();
      if (c.falla.isEmpty()) {
        // The number is 1 each time because accepted procedures are deleted at the end of the pass
        // and refused ones use up no number.
        EXPECT_EQ(n, 1);
        EXPECT_TRUE(m.isEmpty()) << m.join('|').toStdString();
        EXPECT_TRUE(Valor("Select det_Path From TramitesDocumentacion").isNull()) << "the folder was another machine's";
        EXPECT_EQ(Valor("Select det_Archivo From TramitesDocumentacion"), c.archivo);
        EXPECT_EQ(Valor("Select det_Hash From TramitesDocumentacion").toString(), "0123");
        kvx::BorrarTramite(n);
        continue;
      }
      EXPECT_EQ(n, 0);
      ASSERT_EQ(m.size(), 1);
      EXPECT_TRUE(m[0].startsWith(c.falla)) << m[0].toStdString();
      // After the reason the box says that nothing was imported and quotes the offending
      // statement, so the user can find it in the file.
      EXPECT_TRUE(m[0].contains("; no se importó ningún dato.\rINSERT INTO TramitesDocumentacion (")) << m[0].toStdString();
      EXPECT_EQ(Contar("Tramites"), 0);
      EXPECT_EQ(Contar("TramitesDocumentacion"), 0);
    }
  }
}

// No window lists a possession parcel (the procedure list never offers
// possession) nor one of a kind the catalog lacks: a procedure holding one
// could never be finished, so the import refuses it naming every such parcel.
TEST_F(Script, ParcelsNoWindowListsAreRefusedByName) {
  // Writes a procedure with one parcel for each type given. Ordinals start at 1 and the partida is
  // 800 plus the ordinal, so parcel 4 is 55-804 and can be told apart in the message.
  auto guion = [&](const QVariantList& tipos) {
    QStringList lineas{"[Version]=V1R24", Linea("Tramites", {{"Id_Tipo", 1}, {"Id_Subtra", 118}})};
    int ordinal = 0;
    for (const QVariant& t : tipos) {
      ++ordinal;
      lineas << Linea("TramitesDetalle", {{"Id_Ordinal", ordinal}, {"det_Pdo", 55}, {"det_Pda", 800 + ordinal}, {"Id_TipoParc", t}});
    }
    return EscribirScript("KVX-55-801.txt", lineas);
  };
  // every kind the package carries or the parcel identification mends
  const long n = ImportarTramite(guion({1, 2, 3, 5, 6, 7, 8}));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(Mensajes().isEmpty());
  // The accepted procedure must go before the refusal is tried, because the final counts cover the
  // whole tables.
  kvx::BorrarTramite(n);

  // Parcels 2, 4 and 5 are at fault, by a 4, a 9 and a Null. The valid ones at 1 and 3 are mixed
  // in to show that they are not named, and a single box gathers all three.
  EXPECT_EQ(ImportarTramite(guion({1, 4, 2, 9, QVariant()})), 0);
  EXPECT_EQ(Mensajes(), QStringList{QString::fromUtf8(
                            "En la tabla TramitesDetalle la parcela 2 (partido 55, partida 802) es de Tipo de Parcela 4, la "
                            "posesión, la parcela 4 (partido 55, partida 804) es de Tipo de Parcela 9 y la parcela 5 (partido "
                            "55, partida 805) no tiene Tipo de Parcela: ninguna ventana de esta aplicación muestra parcelas de "
                            "esos tipos, que el paquete no lleva, y el trámite no podría finalizarse. Esta aplicación no "
                            "tramita la posesión. Corrija el tipo en la instalación que generó el archivo y expórtelo "
                            "nuevamente; no se importó ningún dato.")});
  EXPECT_EQ(Contar("Tramites"), 0);
  EXPECT_EQ(Contar("TramitesDetalle"), 0);
}

TEST_F(Script, ReconstructionOfValuationConvertsOrRefuses) {
  // One script serves both calls, with a row for each thing the conversion changes, drops or
  // keeps. The construction state is a parameter because it decides what happens to the documents.
  auto guion = [&](int tipo, int subtra, int estado) {
    return EscribirScript(QStringLiteral("KVX-%1.txt").arg(tipo), {
        "[Version]=V1R24",
        Linea("Tramites", {{"Id_Tipo", tipo}, {"Id_Subtra", subtra}, {"tra_Aclara", QString(95, 'a')}, {"tra_Origen", "KVX"}}),
        Linea("TramitesDetalle", {{"Id_Ordinal", 1}, {"Id_TipoParc", 1}, {"det_Notas", true}, {"Id_EstadoC", estado}}),
        Linea("Restricciones", {{"Id_Ordinal", 1}, {"res_Numero", 1}}),
        Linea("InscripDominio", {{"Id_Ordinal", 1}, {"ide_Ordinal", 1}}),
        Linea("TramitesDocumentacion", {{"det_Tipo", "Plano"}, {"det_Ordinal", 1}}),
        Linea("FormuDatas", {{"Id_OrdPpal", 1}, {"frm_Formu", "904"}, {"Id_Ordinal", 1}, {"frm_SupCub", 100},
                             {"frm_SupSemi", 20}, {"frm_Antece", "N"}}),
        Linea("Titulares", {{"Id_Ordinal", 1}, {"tit_Ordinal", 1}, {"tit_Persona", 1}}),
    });
  };
  // A global switch that changes what the import does, put back at the end of the test. The checks
  // in between are EXPECT, which carry on after a failure; an ASSERT would leave the test early
  // and skip that reset.
  vgb_RecAvaluo = true;
  EXPECT_EQ(ImportarTramite(guion(7, 701, 3)), 1);
  EXPECT_TRUE(Mensajes().isEmpty());
  // The globals keep the type and subtype found in the file, 7 and 701, while the stored procedure
  // is converted to 20 and 2001.
  EXPECT_EQ(vgl_IdTipo, 7);
  EXPECT_EQ(vgl_IdSubtra, 701);
  EXPECT_EQ(Valor("Select Id_Tipo & '/' & Id_Subtra From Tramites").toString(), "20/2001");
  const QString aclara = Valor("Select tra_Aclara From Tramites").toString();
  // The suffix takes 10 characters, so the 95 letters are cut to 90 and the result is 100 long.
  // Appending without the cut would give 105.
  EXPECT_EQ(aclara, QString(90, 'a') + " - Rec.Av.");
  EXPECT_EQ(Contar("Restricciones"), 0);
  EXPECT_EQ(Contar("InscripDominio"), 1);
  EXPECT_EQ(Contar("TramitesDocumentacion"), 0) << "construction state 3 drops the documents";
  EXPECT_FALSE(Valor("Select det_Notas From TramitesDetalle").toBool());
  // The semi-covered area is added to the covered one and then cleared: 100 and 20 become 120 and
  // 0.
  EXPECT_EQ(Valor("Select frm_SupCub & '/' & frm_SupSemi From FormuDatas").toString(), "120/0");
  EXPECT_EQ(Valor("Select tit_Persona From Titulares").toLongLong(), 2);

  EXPECT_EQ(ImportarTramite(guion(4, 401, 1)), 0);
  EXPECT_EQ(Mensajes(), QStringList{"Tipo de Trámite Incorrecto para esta Operación"});
  // The first procedure is still in the database, so the check looks for rows under number 2, the
  // one this file would have received.
  EXPECT_EQ(FilasDelTramite(kCuit, 2), 0);
  vgb_RecAvaluo = false;
}

}  // namespace
}  // namespace kvx::exchange::prueba
