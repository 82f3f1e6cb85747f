/*
 * Parses the two expectation texts into table and field structures and checks open databases
 * against them or against each other. The text is parsed once, on the first call to
 * TablasEsperadas, and TablaEsperadaDe hands out references into that one shared list, which
 * CompararConEsperado takes one table at a time. Two probe functions build a scratch database to
 * find out what the database layer can hold and remember the answer for the rest of the run.
 * CompararConEsperado asks one of them before it is strict about Memo fields. Mismatches are
 * reported as gtest failures, so the comparing functions are meant to be called from inside a
 * running test.
 */
#include "Esperado.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>

#include <iostream>

using namespace kvx::db;

namespace {

// Looks the type word up exactly as written, case included. A word outside the table gives -1
// instead of an error, and that value travels in CampoEsperado::tipo until CompararConEsperado
// compares it with the real field type.
int TipoDe(const QString& t) {
  static const QHash<QString, int> tipos = {{"Boolean", dbBoolean}, {"Integer", dbInteger}, {"Long", dbLong},
                                           {"Double", dbDouble},   {"Date", dbDate},       {"Text", dbText},
                                           {"Memo", dbMemo}};
  return tipos.value(t, -1);
}

// Reads one field line by cell position, so empty cells must keep their bars: the split keeps
// empty parts and the later cells stay in place. For example "ide_Cuartel | Text | 10 | No | Yes |
// | variable" gives type dbText, size 10, not required, zero-length text allowed, an empty default
// and dbVariableField.
CampoEsperado LeerCampo(const QString& linea) {
  const QStringList c = linea.split(QLatin1Char('|'));
  // A cell past the end of a short line reads as empty text, so trailing cells may be left out
  // without indexing outside the list.
  auto celda = [&](int i) { return i < c.size() ? c[i].trimmed() : QString(); };
  CampoEsperado f;
  f.nombre = celda(0);
  f.tipo = TipoDe(celda(1));
  // An empty size cell converts to 0, which is the value CompararConEsperado puts in place of the
  // size of every field that is not Text.
  f.tamano = celda(2).toInt();
  // Exactly "Yes" means true; an empty cell or any other word means false.
  f.requerido = celda(3) == QLatin1String("Yes");
  // Left at the engine's default, a new field refuses the zero-length text.
  f.ceroLongitud = celda(4) == QLatin1String("Yes");
  // The default is kept as text and later compared as text, quotes included: the cell "No_Cargada"
  // stays quoted, 0 is the one-character string, and an empty cell expects an empty default.
  f.defecto = celda(5);
  // "No" in quotes is the engine's constant No; any other quoted text is a text literal.
  if (f.defecto == QLatin1String("\"No\"")) f.defecto = QStringLiteral("No");
  // The attribute cell decides by itself, whatever the type: tit_CCorreo in Titulares is a Text
  // field marked fixed and so expects dbFixedField.
  const QString atr = celda(6);
  if (atr == QLatin1String("fixed")) {
    f.atributos = dbFixedField;
  } else {
    // "variable", and what the engine gives a text field created with no attribute.
    f.atributos = dbVariableField;
  }
  return f;
}

// Builds the list of expected tables in the order of the text, which is also the order of fields
// inside each table. A header line opens a table, and each later line adds to the table opened
// last. The column group is read first because the "<grupos" lines copy it while the tables are
// being read.
std::vector<TablaEsperada> Leer() {
  std::vector<CampoEsperado> grupo;
  for (const QString& l : QString::fromUtf8(TextoGrupoEsperado()).split(QLatin1Char('\n'))) {
    if (!l.trimmed().isEmpty()) grupo.push_back(LeerCampo(l));
  }
  std::vector<TablaEsperada> tablas;
  for (const QString& linea : QString::fromUtf8(TextoTablasEsperadas()).split(QLatin1Char('\n'))) {
    // Trimming matters for the tests below: the prefixes are looked for at the very start of the
    // line, and the "<grupos" branch drops the last character on the assumption that it is the
    // closing angle bracket.
    const QString l = linea.trimmed();
    if (l.isEmpty()) continue;
    if (l.startsWith(QLatin1String("= "))) {
      TablaEsperada t;
      // mid(2) steps over the "= " prefix. value() returns an empty string for a part that is not
      // there, so a header without a key list is read without indexing out of range.
      const QStringList partes = l.mid(2).split(QLatin1Char('|'));
      t.nombre = partes.value(0).trimmed();
      // Skipping empty parts turns an empty key cell into an empty list, which CompararConEsperado
      // takes as a table with no index. The names stay in the order written, since the order of
      // index fields is compared too.
      for (const QString& k : partes.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        t.clave.append(k.trimmed());
      }
      // The table is stored while it still has no fields; the lines that follow fill it through
      // back(). A header therefore has to come before the first field or group line, as back()
      // needs an element.
      tablas.push_back(t);
    } else if (l.startsWith(QLatin1String("<grupos"))) {
      // "<grupos " is 8 characters long, so for "<grupos 1 2 3 4>" mid(8) leaves "1 2 3 4>",
      // chopped(1) removes the bracket, and the split yields the four numbers.
      const QStringList numeros = l.mid(8).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      for (const QString& n : numeros) {
        // Each field is taken by value because the next line rewrites its name; a reference would
        // use up the "<n>" marker in the shared group and give every later number the names of the
        // first. With n = 2, "C<n>P_17" becomes C2P_17. The whole group is added for one number
        // before the next number starts.
        for (CampoEsperado f : grupo) {
          f.nombre.replace(QLatin1String("<n>"), n);
          tablas.back().campos.push_back(f);
        }
      }
    } else {
      // A line that is neither a header nor a group line is taken as a field of the current table.
      tablas.back().campos.push_back(LeerCampo(l));
    }
  }
  return tablas;
}

// Puts the compared properties of a field into one line. CompararConEsperado uses it as a failure
// trace, and CompararTablas compares two such lines as its strict test, so a property left out
// here is not compared there. Attributes are masked to the two width bits, which keeps other
// attribute bits from causing differences. Each arg() call fills the lowest marker still open, so
// the calls must follow the numbering.
QString Texto(const CField& f) {
  return QStringLiteral("%1 tipo %2 tam %3 req %4 cero %5 def [%6] atr %7")
      .arg(f.Name)
      .arg(f.Type)
      .arg(f.Size)
      .arg(f.Required)
      .arg(f.AllowZeroLength)
      .arg(f.DefaultValue)
      .arg(f.Attributes & (dbFixedField | dbVariableField));
}

// Works on its own copy and changes case only. The order of the names is kept, so two keys with
// the same fields in a different order still compare as different.
QStringList Minusculas(QStringList l) {
  for (QString& s : l) s = s.toLower();
  return l;
}

}  // namespace

namespace {

// A scratch database for asking the layer what it keeps.
struct Sonda {
  // The directory is declared before the database because members are destroyed in reverse order:
  // the database object goes first, and then QTemporaryDir removes the folder with the file in it.
  QTemporaryDir dir;
  CBaseDatos base;
  // The path lies in a directory created for this object alone, so each probe starts with no file
  // left by another one.
  Sonda() { base.Abrir(dir.path() + QStringLiteral("/sonda.mdb"), {}, false, true); }
};

}  // namespace

// Writes a Memo field with the variable-width attribute, reads the definition back and looks for
// the bit. CompararConEsperado skips the attribute check of Memo fields when the answer is false.
bool CapaGuardaAtributosDeMemo() {
  // The lambda runs once, on the first call, so the scratch database is built and the note printed
  // at most once for a finished probe. If it throws, the static stays uninitialised and the next
  // call tries again.
  static const bool guarda = [] {
    Sonda s;
    CTableDef t = s.base.CreateTableDef(QStringLiteral("T"));
    CField f = t.CreateField(QStringLiteral("m"), dbMemo);
    // The attribute has to be set before push_back, which stores a copy of the field; a later
    // change to f would not reach the table definition.
    f.Attributes = dbVariableField;
    t.Fields.push_back(f);
    s.base.TableDefs().Append(t);
    // The answer is taken from the definition the database returns under the table's name, not
    // from the local t, which holds the bit whatever the layer does with it.
    const bool ok = s.base.TableDefs().Item(QStringLiteral("T")).Fields[0].Attributes & dbVariableField;
    if (!ok) std::cout << "NOTE: the database layer keeps no variable-width attribute on Memo fields\n";
    return ok;
  }();
  return guarda;
}

// Finds out by trying: it creates a table with a required primary index, inserts a Null into the
// key field and sees whether the layer raises an ErrorJet. The answer is true when the insertion
// is refused.
bool CapaRechazaNuloEnIndiceRequerido() {
  // Kept after the first completed call, like the Memo probe, so the failing insertion is not
  // repeated for each test that asks.
  static const bool rechaza = [] {
    Sonda s;
    CTableDef t = s.base.CreateTableDef(QStringLiteral("T"));
    // The field's own Required property is left untouched here; the requirement is stated on the
    // index alone, since that is the rule being probed.
    t.Fields.push_back(t.CreateField(QStringLiteral("k"), dbLong));
    CIndex i = t.CreateIndex(QStringLiteral("PrimaryKey"));
    i.Primary = i.Unique = i.Required = true;
    i.Fields << QStringLiteral("k");
    t.Indexes.push_back(i);
    s.base.TableDefs().Append(t);
    bool ok = false;
    try {
      s.base.Ejecutar(QStringLiteral("INSERT INTO T (k) VALUES (Null)"));
    } catch (const ErrorJet&) {
      // An ErrorJet from the insertion alone counts as a refusal. The table is created outside the
      // try block, so a failure there leaves the function as an exception and is not mistaken for
      // the answer.
      ok = true;
    }
    if (!ok) std::cout << "NOTE: the database layer admits Null in the fields of a required primary index\n";
    return ok;
  }();
  return rechaza;
}

// Parses on the first call and returns the same list from then on. The list is constant and lives
// until the program ends, so references to its elements can be kept by callers.
const std::vector<TablaEsperada>& TablasEsperadas() {
  static const std::vector<TablaEsperada> tablas = Leer();
  return tablas;
}

// Searches in order for an exact match of the name, case included. An unknown name is recorded as
// a test failure that does not stop the caller, which then receives an empty table.
const TablaEsperada& TablaEsperadaDe(const QString& nombre) {
  for (const TablaEsperada& t : TablasEsperadas()) {
    if (t.nombre == nombre) return t;
  }
  // Static because it is returned by reference; a local object would be gone by the time the
  // caller read it.
  static const TablaEsperada ninguna;
  ADD_FAILURE() << "no expectation for " << nombre.toStdString();
  return ninguna;
}

// The names are held in one string and split at comma plus space, so each piece of the literal but
// the last must end with that separator, or the names on both sides of the break would join. The
// names run in alphabetical order without regard to case. Of the 72 expected tables, eight are not
// listed: Auditoria, AuditoriaDetalle, Temp915, Importacion, Version, xTablas, A901 and A901b.
// That gives 72 - 8 = 64.
const QStringList& NombresXTablas() {
  static const QStringList nombres = QStringLiteral(
      "Areas, Atributos, CambioDestino, Croquis, CroquisIC, DatosComplem, DatosProfesional, Demoliciones, "
      "DescripcionPH, DesigBienPH, DesigPlano, DesigTitulo, Domicilios, FechaMensura, FormuCarac, "
      "FormuCarac915, FormuDatas, FormuDest915, Formulario908, Formulario918, Formularios, "
      "FormuPlantaciones912, FormuReciclado, FormuValores, FormuValores911, FormuValores912, FormuValoresIC, "
      "Fotos, FrenteFondo, Identificacion, InformeTecnico, InformeTecnicoDet, Infraestructura, InscripDominio, "
      "InscripDominioPH, Inspectores, LadosDominial, LadosParcela, LadosSegun, NotasPH, NotasProfes, Origenes, "
      "PlanillaSC, PlanillaSpEn, PlanillaSpEs, PlanillaSpRa, PlanillaUC, PlanillaUF, PlanoAntecedente, "
      "PlanoAntecedentePH, PlanoDatos, PlanoObra, Registracion, Responsables, Restricciones, Superficie, "
      "SuperficieSegun, Titulares, Tramites, TramitesDetalle, TramitesDocumentacion, Vecinos, VecinosFteFdo, "
      "VecinosSegun")
                                        .split(QStringLiteral(", "));
  return nombres;
}

// Lists the tables by name in the order the definitions are held, without sorting, so that a
// caller can compare creation order.
QStringList TablasLocales(CBaseDatos& base) {
  QStringList nombres;
  CTableDefs defs = base.TableDefs();
  // Refreshes the same collection object that is then counted and read, so that the count and the
  // items come from one state of the definitions.
  defs.Refresh();
  for (int i = 0; i < defs.Count(); ++i) {
    const CTableDef t = defs.Item(i);
    // In the DAO model system tables and linked tables carry attribute bits, so a value of 0 picks
    // out the ordinary local ones.
    if (t.Attributes == 0) nombres.append(t.Name);
  }
  return nombres;
}

// Checks the table's existence, then its fields one by one by position, then its index. A failed
// ASSERT leaves only this function, so a caller looping over tables goes on to the next one; a
// failed EXPECT lets the remaining properties be checked as well.
void CompararConEsperado(CBaseDatos& base, const TablaEsperada& t) {
  SCOPED_TRACE(t.nombre.toStdString());
  // Existence is settled first, so that the definition is not asked for under a name the database
  // does not have.
  ASSERT_TRUE(base.TableDefs().Existe(t.nombre));
  const CTableDef def = base.TableDefs().Item(t.nombre);
  // The counts must agree before the loop, which uses one index for both lists. The loop pairs
  // fields by position, so a field in the wrong place shows up as a wrong name.
  ASSERT_EQ(def.Fields.size(), t.campos.size());
  for (size_t i = 0; i < t.campos.size(); ++i) {
    const CampoEsperado& e = t.campos[i];
    const CField& f = def.Fields[i];
    // Lasts for one turn of the loop, so every failure below is reported with the full actual
    // definition of the field it belongs to.
    SCOPED_TRACE(Texto(f).toStdString());
    EXPECT_EQ(f.Name, e.nombre);
    EXPECT_EQ(f.Type, e.tipo);
    // The expectations give a size for Text fields only. Whatever size the layer reports for
    // another type is replaced by 0, which is what an empty size cell was read as.
    EXPECT_EQ(f.Type == dbText ? f.Size : 0, e.tamano);
    EXPECT_EQ(f.Required, e.requerido);
    // The zero-length rule applies to the two text types. For the rest the cell is blank and is
    // read as false, which says nothing about the field, so it is not compared.
    if (f.Type == dbText || f.Type == dbMemo) {
      EXPECT_EQ(f.AllowZeroLength, e.ceroLongitud);
    }
    EXPECT_EQ(f.DefaultValue, e.defecto);
    // The probe is called only when a Memo field is reached, because the first condition already
    // settles the other types. If the layer does not keep the attribute, neither fixed nor
    // variable can be demanded of a Memo field.
    if (f.Type != dbMemo || CapaGuardaAtributosDeMemo()) {
      EXPECT_EQ(f.Attributes & (dbFixedField | dbVariableField), e.atributos);
    }
  }
  // An empty key demands that there be no index at all, not just no primary one. Importacion,
  // xTablas and CroquisIC are written that way.
  if (t.clave.isEmpty()) {
    EXPECT_TRUE(def.Indexes.empty());
  } else {
    // Exactly one index is expected for a table with a key; the assertion also guarantees that
    // front() has an element to return.
    ASSERT_EQ(def.Indexes.size(), 1u);
    const CIndex& i = def.Indexes.front();
    EXPECT_EQ(i.Name, QStringLiteral("PrimaryKey"));
    EXPECT_TRUE(i.Primary);
    EXPECT_TRUE(i.Unique);
    EXPECT_TRUE(i.Required);
    EXPECT_FALSE(i.Clustered);
    EXPECT_FALSE(i.IgnoreNulls);
    // The engine matches field names without regard to case ("det_Pdo" names det_pdo).
    EXPECT_EQ(Minusculas(i.Fields), Minusculas(t.clave));
  }
}

// Works in two modes. The strict one pairs fields by position and compares the whole line made by
// Texto. With soloForma, fields are paired by name and their properties compared singly, leaving
// out position and attributes. Database a is the reference: its names drive the search, and
// otrosTipos says where b should differ. That map is read only in the soloForma mode, so it has no
// effect on a strict comparison.
void CompararTablas(CBaseDatos& a, CBaseDatos& b, const QString& tabla, bool soloForma,
                    const QHash<QString, int>& otrosTipos) {
  SCOPED_TRACE(tabla.toStdString());
  // Both tables must exist before either definition is fetched; a missing one ends the comparison
  // here with the table's name in the trace.
  ASSERT_TRUE(a.TableDefs().Existe(tabla));
  ASSERT_TRUE(b.TableDefs().Existe(tabla));
  const CTableDef da = a.TableDefs().Item(tabla);
  const CTableDef db = b.TableDefs().Item(tabla);
  // Equal counts keep the positional access to b within range. In the search by name they also
  // expose extra fields in b, which the loop over the fields of a would not visit.
  ASSERT_EQ(da.Fields.size(), db.Fields.size());
  for (size_t i = 0; i < da.Fields.size(); ++i) {
    const CField& fa = da.Fields[i];
    // By name, the result may be null when b has no such field; by position, it points into the
    // local definition db, which lives until the function ends.
    const CField* fb = soloForma ? db.Campo(fa.Name) : &db.Fields[i];
    // Has to stop the function, since every check that follows reads through the pointer.
    ASSERT_NE(fb, nullptr) << fa.Name.toStdString();
    if (soloForma) {
      // A field listed in otrosTipos must have the listed type in b; one that is not listed falls
      // back to its own type in a. The keys have to be spelt as the names in a, as the lookup
      // distinguishes case.
      EXPECT_EQ(otrosTipos.value(fa.Name, fa.Type), fb->Type) << fa.Name.toStdString();
      EXPECT_EQ(fa.Size, fb->Size) << fa.Name.toStdString();
      EXPECT_EQ(fa.Required, fb->Required) << fa.Name.toStdString();
      EXPECT_EQ(fa.DefaultValue, fb->DefaultValue) << fa.Name.toStdString();
      if (fa.Type == dbText || fa.Type == dbMemo) {
        EXPECT_EQ(fa.AllowZeroLength, fb->AllowZeroLength) << fa.Name.toStdString();
      }
    } else {
      // Compares the two descriptions as one string, so a failure shows both complete definitions
      // side by side rather than a single property.
      EXPECT_EQ(Texto(fa), Texto(*fb));
    }
  }
  // Indexes are paired by position in both modes, so their order counts even with soloForma.
  ASSERT_EQ(da.Indexes.size(), db.Indexes.size());
  for (size_t i = 0; i < da.Indexes.size(); ++i) {
    EXPECT_EQ(da.Indexes[i].Name, db.Indexes[i].Name);
    // Field order inside the index is compared, letter case is not, as in CompararConEsperado.
    EXPECT_EQ(Minusculas(da.Indexes[i].Fields), Minusculas(db.Indexes[i].Fields));
    EXPECT_EQ(da.Indexes[i].Primary, db.Indexes[i].Primary);
    EXPECT_EQ(da.Indexes[i].Unique, db.Indexes[i].Unique);
  }
}

// Reads the first column of the first row that meets the condition. The query sets no order, so a
// condition met by several rows does not fix which one is read. The three texts go into the
// statement as they are: the caller has to write literals in the condition with their own SQL
// quotes.
QVariant Valor(CBaseDatos& base, const QString& tabla, const QString& campo, const QString& condicion) {
  // The three replacements are made in a single arg() call, so a percent sign followed by a digit
  // inside the condition is not taken for a marker.
  RecordsetPtr rs = base.AbrirRecordset(
      QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(campo, tabla, condicion), dbOpenSnapshot);
  // The end test must come before the value is read, since an empty result has no current row. No
  // matching row gives an invalid QVariant rather than an error.
  return rs->EOF_() ? QVariant() : rs->Value(0);
}

// Counts all rows of the table, which must exist; the name is put into the statement unquoted.
long Filas(CBaseDatos& base, const QString& tabla) {
  RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("SELECT Count(*) AS n FROM %1").arg(tabla), dbOpenSnapshot);
  // A Count(*) without grouping returns one row even for an empty table, so there is no end test
  // here, and an empty table gives 0.
  return rs->Value(0).toInt();
}
