// The start-up steps on databases in the shape of older versions.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>

#include "Base.h"
#include "Esperado.h"
#include "schema/Esquema.h"

using namespace kvx::db;
using namespace kvx::schema;

namespace {

// The UPDATE has no WHERE, so it sets the pair in whatever rows Version holds and does nothing on
// an empty table. The numbers are written between quotes: PonerVersion(base, 1, 19) leaves
// Version='1' and Release='19'.
void PonerVersion(CBaseDatos& base, int version, int revision) {
  Ejecutar(base, {QStringLiteral("UPDATE Version SET Version='%1', Release='%2'").arg(version).arg(revision)});
}

// The tests set their procedures to 'Si' before a start; a count above zero afterwards means that
// the start has set them back to not final.
long NoFinales(CBaseDatos& base) {
  RecordsetPtr rs = base.AbrirRecordset(
      QStringLiteral("SELECT Count(*) AS n FROM Tramites WHERE tra_Final='No'"), dbOpenSnapshot);
  return rs->Value(0).toInt();
}

// An older database's own definition that no statement can give: a Text
// column that admits the empty text. The table is rebuilt with it, rows kept.
void AdmitirVacio(CBaseDatos& base, const QString& tabla, const QString& campo) {
  // A working copy: changing its fields alters nothing in the database until the table is made
  // again from it.
  CTableDef def = base.TableDefs().Item(tabla);
  for (CField& f : def.Fields) {
    if (f.Name == campo) f.AllowZeroLength = true;
  }
  // The side table exists just to hold the rows while the original is dropped and remade, so it
  // carries no indexes.
  CTableDef aparte = def;
  aparte.Name = tabla + QStringLiteral("_viejo");
  aparte.Indexes.clear();
  base.TableDefs().Append(aparte);
  // SELECT * pairs the columns by position. That works in both directions because the two tables
  // come from the same definition and so have the same columns in the same order. The rows must be
  // copied before the DROP, and the DROP must come before the append below, which reuses the name.
  Ejecutar(base, {QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(aparte.Name, tabla),
                  QStringLiteral("DROP TABLE %1").arg(tabla)});
  // Made again with its indexes and the changed field, under the name that the DROP has just
  // freed.
  base.TableDefs().Append(def);
  Ejecutar(base, {QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(tabla, aparte.Name),
                  QStringLiteral("DROP TABLE %1").arg(aparte.Name)});
  // The tables were dropped by statement, so the collection is read again before a caller asks it
  // for definitions.
  base.TableDefs().Refresh();
}

// Statements that take a new database back to the shape of revision 23: the
// columns that later revisions added are dropped, the keys go back without them.
QStringList FormaRevision23() {
  // Nothing is run here; the caller executes the list in this order. For a table whose key changes
  // the order is fixed: drop the key, drop the columns, create the old key.
  QStringList s;
  auto quitar = [&](const char* tabla, std::initializer_list<const char*> campos) {
    for (const char* c : campos) s << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabla, c);
  };
  // The old key takes the same name, PrimaryKey, so the one in place must have been dropped by an
  // earlier statement.
  auto clave = [&](const char* tabla, const char* campos) {
    s << QStringLiteral("CREATE UNIQUE INDEX PrimaryKey ON %1 (%2) WITH PRIMARY").arg(tabla, campos);
  };
  // Needed wherever a column to be dropped belongs to the key, since a column that an index still
  // uses cannot be dropped.
  auto sinIndice = [&](const char* tabla) { s << QStringLiteral("DROP INDEX PrimaryKey ON %1").arg(tabla); };

  quitar("Tramites", {"Id_OrigenTra", "Id_Motivo", "tra_NroWdr", "tra_Origen", "tra_Version", "tra_ley10472",
                      "tra_Responsa", "tra_EnCarac", "Id_Profes"});
  // det_Visado is dropped here although revision 23 had it: the next statements add it again in
  // its narrower form.
  quitar("TramitesDetalle", {"det_ObleaReg", "Id_Disposicion", "det_UnidadF", "det_UnidadC", "det_UCReunida",
                             "det_ImpCad", "det_Inconsis", "det_Tramitar", "det_Visado"});
  // The old shape has det_Visado at 10 characters, which the upgrade must widen to 15, and
  // det_Unidad, which a new database lacks and the upgrade must remove.
  s << "ALTER TABLE TramitesDetalle ADD COLUMN det_Visado TEXT(10)"
    << "ALTER TABLE TramitesDetalle ADD COLUMN det_Unidad TEXT(6)";
  quitar("Titulares", {"tit_Persona"});
  // Id_Ordinal is part of today's key, so the key goes first; the older one told rows apart by
  // res_Numero.
  sinIndice("Restricciones");
  quitar("Restricciones", {"Id_Ordinal"});
  clave("Restricciones", "Cuit, Id_Tramite, res_Numero");
  quitar("TramitesDocumentacion", {"det_Hash", "det_MarcaCAD"});
  sinIndice("FormuCarac915");
  quitar("FormuCarac915", {"Id_OrdPpal"});
  clave("FormuCarac915", "Cuit, Id_Tramite, frm_Formu, Id_Ordinal, Id_Caracter, frm_Rubro");
  sinIndice("FormuDest915");
  quitar("FormuDest915", {"Id_OrdPpal"});
  clave("FormuDest915", "Cuit, Id_Tramite, frm_Formu, Id_Ordinal, frm_Rubro");
  quitar("DesigPlano", {"des_Partido2", "des_Numero2", "des_Anio2"});
  sinIndice("Areas");
  quitar("Areas", {"Id_OrdPpal"});
  clave("Areas", "Cuit, Id_Tramite, Id_Ordinal");
  sinIndice("FormuValores911");
  quitar("FormuValores911", {"Id_OrdPpal"});
  clave("FormuValores911", "Cuit, Id_Tramite, frm_Area, Id_Ordinal");
  // Two columns leave this table and its key. The older key identifies a row by its own data, so
  // the upgrade has to fill both numbers in the existing rows before they can take part in the new
  // key.
  sinIndice("FormuValores912");
  quitar("FormuValores912", {"Id_OrdPpal", "Id_Ordinal"});
  clave("FormuValores912", "Cuit, Id_Tramite, Id_Caracter, Id_Valor, frm_EstCons");
  sinIndice("FormuPlantaciones912");
  quitar("FormuPlantaciones912", {"Id_OrdPpal", "Id_Ordinal"});
  clave("FormuPlantaciones912", "Cuit, Id_Tramite, Id_Produccion, frm_EstCons, Id_Planta, Id_Variedad");
  // With this key a procedure can have a single report, as the unique index covers just Cuit and
  // Id_Tramite.
  sinIndice("InformeTecnico");
  quitar("InformeTecnico", {"Id_OrdPpal", "inf_BienEmpl"});
  clave("InformeTecnico", "Cuit, Id_Tramite");
  sinIndice("InformeTecnicoDet");
  quitar("InformeTecnicoDet", {"Id_OrdPpal"});
  clave("InformeTecnicoDet", "Cuit, Id_Tramite, Id_Ordinal");
  quitar("DatosComplem", {"dat_Interna", "dat_Rodeada"});
  sinIndice("Formulario908");
  quitar("Formulario908", {"Id_Ordinal"});
  clave("Formulario908", "Cuit, Id_Tramite, for_Ordinal");
  // ins_Camara is dropped so that the next statement can add it again by ALTER TABLE. A Text
  // column made that way refuses the empty text, which is the state the upgrade has to correct.
  quitar("Inspectores", {"ins_Aviso", "ins_Entregado", "ins_SinNovedad", "ins_Camara"});
  s << "ALTER TABLE Inspectores ADD COLUMN ins_Camara TEXT(20)";
  quitar("Responsables", {"res_Nombre"});
  quitar("Formulario918", {"for_Empadro"});
  return s;
}

// Tables whose columns the upgrade adds by statement: same fields, rules and
// key as a new database, but the added fields stand last.
const QStringList& TablasConColumnasAgregadas() {
  // These are the tables that FormaRevision23 alters. A table altered there but not listed here
  // would be compared strictly and fail on the order of its columns. The list is static, so the
  // returned reference stays valid.
  static const QStringList t = {"Tramites", "TramitesDetalle", "Titulares", "Restricciones",
                                "TramitesDocumentacion", "FormuCarac915", "FormuDest915", "DesigPlano",
                                "Areas", "FormuValores911", "FormuValores912", "FormuPlantaciones912",
                                "InformeTecnico", "InformeTecnicoDet", "DatosComplem", "Formulario908",
                                "Inspectores", "Responsables", "Formulario918"};
  return t;
}

}  // namespace

TEST(Version, ResetsTheProceduresOncePerRealChange) {
  // The version is compared before the revision: 0/30 is older than 1/24 although 30 is greater
  // than 24, so it resets. An empty table also counts as older and ends with the row 1/24. A later
  // or unreadable pair resets nothing and stays as it was.
  struct Caso {
    const char* descripcion;
    QStringList preparar;
    bool reinicia;  // the first start sets the procedures back to not final
    const char* queda = "1/24";  // the pair afterwards
  } casos[] = {
      {"same version", {}, false},
      {"revision 23", {"UPDATE Version SET Version='1', Release='23'"}, true},
      {"major 0", {"UPDATE Version SET Version='0', Release='30'"}, true},
      // a later release's file is never taken back to this one's
      {"major 2", {"UPDATE Version SET Version='2', Release='0'"}, false, "2/0"},
      {"revision 25", {"UPDATE Version SET Version='1', Release='25'"}, false, "1/25"},
      {"empty table", {"DELETE FROM Version"}, true},
      // nor is a row that does not read as two numbers
      {"not a number", {"UPDATE Version SET Version='1', Release='x'"}, false, "1/x"},
      {"no Version table", {"DROP TABLE Version"}, false},
  };
  // Gives each case its own copy, version0, version1 and so on, so that no case sees the changes
  // of another.
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    auto base = CopiaAbierta(QStringLiteral("version%1").arg(n++));
    // Both procedures start as final and belong to different Cuit values, so a full reset shows as
    // a count of 2 and a partial one as 1.
    Ejecutar(*base, {"INSERT INTO Tramites (Cuit, Id_Tramite, tra_Aclara, tra_final) VALUES (1, 1, 'uno', 'Si')",
                     "INSERT INTO Tramites (Cuit, Id_Tramite, tra_Aclara, tra_final) VALUES (2, 1, 'otro', 'Si')"});
    Ejecutar(*base, c.preparar);
    Mensajes m;
    EXPECT_EQ(VerificarVersion(*base, m.reportero()), c.reinicia);
    EXPECT_EQ(NoFinales(*base), c.reinicia ? 2 : 0);
    // Every later start with the same program: nothing is reset again.
    Ejecutar(*base, {"UPDATE Tramites SET tra_final='Si'"});
    // The procedures were just put back to final, so a repeated reset would show in the count. Two
    // rounds show that the result is stable and not just true of the second start.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      EXPECT_FALSE(VerificarVersion(*base, m.reportero()));
      EXPECT_EQ(NoFinales(*base), 0);
    }
    // When the table was dropped there is no pair to look at, and what remains to check is that
    // the failure was reported.
    if (base->TableDefs().Existe(QStringLiteral("Version"))) {
      // Exactly one row, with Ordinal 1, also in the case that began with an empty table, where
      // the start has to insert it.
      EXPECT_EQ(Filas(*base, QStringLiteral("Version")), 1);
      EXPECT_EQ(Valor(*base, "Version", "Ordinal").toInt(), 1);
      EXPECT_EQ(Valor(*base, "Version", "Version").toString() + u'/' + Valor(*base, "Version", "Release").toString(),
                QLatin1String(c.queda));
      // A later or unreadable pair is left alone without a message from this step too.
      EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(" | ").toStdString();
    } else {
      EXPECT_FALSE(m.textos.isEmpty()) << "the failing read and write are reported";
    }
  }
}

TEST(Actualizacion, ACurrentDatabaseIsNotChanged) {
  auto base = CopiaAbierta(QStringLiteral("actual"));
  Mensajes m;
  // A result of 0 means that no step had anything to do; the comparison below confirms that the
  // schema was left as a new database has it.
  EXPECT_EQ(ActualizarEsquema(*base, m.reportero()), 0);
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QStringLiteral(" | ")).toStdString();
  for (const TablaEsperada& t : TablasEsperadas()) CompararConEsperado(*base, t);
}

TEST(Actualizacion, ADatabaseAt119ReceivesTheLaterTablesAllAtOnce) {
  auto base = CopiaAbierta(QStringLiteral("v119"));
  // Revision 19 lacked the fifteen later tables; this one already has PlanoObra.
  for (const QString& t : TablasPosteriores()) {
    // PlanoObra stays so that one of the creations meets a table that already exists. That refusal
    // must not stop the others.
    if (t != QLatin1String("PlanoObra")) Ejecutar(*base, {QStringLiteral("DROP TABLE ") + t});
  }
  // The tables went by statement; the collection has to know it before the code that follows goes
  // through the tables and fills them.
  base->TableDefs().Refresh();
  UnaFilaEnCadaTabla(*base);
  // A pair older than 1/24 also makes the start reset the procedures, which the count of 2 further
  // down checks.
  PonerVersion(*base, 1, 19);
  // Counted before the upgrade, so the map holds the tables that existed then; those the upgrade
  // creates are not in it and are not compared by rows.
  QHash<QString, long> filas;
  for (const QString& t : TablasLocales(*base)) filas.insert(t, Filas(*base, t));

  Mensajes m;
  PrepararBaseUsuario(*base, false, m.reportero());
  // "Todas" tries every later table: the one present is refused, once.
  EXPECT_EQ(m.textos.size(), 1) << m.textos.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(TablasLocales(*base).size(), 72);
  for (const TablaEsperada& t : TablasEsperadas()) CompararConEsperado(*base, t);
  for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
    // xTablas is left out because its rows are the list of tables, which the start brings up to
    // date. Its whole content is checked at the end instead.
    if (it.key() != QLatin1String("xTablas")) {
      EXPECT_EQ(Filas(*base, it.key()), it.value()) << it.key().toStdString();
    }
  }
  EXPECT_EQ(NoFinales(*base), 2);
  RecordsetPtr rs = base->AbrirRecordset(QStringLiteral("Select * From xTablas Order by Nombre"));
  QStringList lista;
  // The query orders by Nombre and the lists are compared item by item, so NombresXTablas must
  // give its names in that same order.
  for (; !rs->EOF_(); rs->MoveNext()) lista.append(rs->Value(0).toString());
  EXPECT_EQ(lista, NombresXTablas());
}

TEST(Actualizacion, ADatabaseAt123ReceivesItsColumnsAndKeepsEveryRow) {
  // A new database to compare with, for the tables whose column order may differ after the
  // upgrade.
  auto nueva = Abrir(BaseNuevaModelo());
  auto base = CopiaAbierta(QStringLiteral("v123"));
  Ejecutar(*base, FormaRevision23());
  base->TableDefs().Refresh();
  // This reads the definition of det_Visado as the statements have just left it, so it comes after
  // the refresh. It also comes before the rows, one of which holds an empty endorsement.
  AdmitirVacio(*base, QStringLiteral("TramitesDetalle"), QStringLiteral("det_Visado"));
  UnaFilaEnCadaTabla(*base);
  // A parcel whose endorsement was left empty: the widening must keep it too.
  Ejecutar(*base, {"INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pda, det_Intere, det_Visado) "
                   "VALUES (1, 1, 2, 5, ' ', '')"});
  PonerVersion(*base, 1, 23);
  QHash<QString, long> filas;
  // Counted after the extra parcel, so that row must survive the upgrade as well.
  for (const QString& t : TablasLocales(*base)) filas.insert(t, Filas(*base, t));

  Mensajes m;
  PrepararBaseUsuario(*base, false, m.reportero());
  // Unlike the upgrade from 1/19, this one meets no table that is already there, so not a single
  // message is accepted.
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QStringLiteral(" | ")).toStdString();

  // Schema: the new database's, but for the columns added by statement.
  for (const TablaEsperada& t : TablasEsperadas()) {
    if (!TablasConColumnasAgregadas().contains(t.nombre)) {
      CompararConEsperado(*base, t);
    } else if (t.nombre == QLatin1String("InformeTecnicoDet")) {
      // The rebuilt key of an upgraded database lists the parcel before the detail ordinal.
      const CTableDef def = base->TableDefs().Item(t.nombre);
      // Stops the test here if the key is missing, because the next lines read Indexes[0].
      ASSERT_EQ(def.Indexes.size(), 1u);
      EXPECT_EQ(def.Indexes[0].Fields.join(','), QStringLiteral("Cuit,Id_Tramite,Id_OrdPpal,Id_Ordinal"));
      EXPECT_TRUE(def.Indexes[0].Primary);
    } else {
      // A column re-added by "integer" is a Long, as the engine's data definition makes it.
      CompararTablas(*nueva, *base, t.nombre, true, {{QStringLiteral("ins_Entregado"), int(dbLong)}});
    }
  }
  // Neither the old det_Unidad nor a tmp_ column may remain once the re-typed columns are in
  // place.
  EXPECT_EQ(base->TableDefs().Item("TramitesDetalle").Campo("det_Unidad"), nullptr);
  EXPECT_EQ(base->TableDefs().Item("TramitesDetalle").Campo("tmp_Visado"), nullptr);
  EXPECT_EQ(base->TableDefs().Item("Inspectores").Campo("tmp_Camara"), nullptr);
  // The old shape added this column by statement, refusing the empty text; after the upgrade it
  // must admit it.
  EXPECT_TRUE(base->TableDefs().Item("Inspectores").Campo("ins_Camara")->AllowZeroLength);
  {
    // Widened to 15, still admitting the empty text, and last in the table.
    const CTableDef detalle = base->TableDefs().Item("TramitesDetalle");
    // A re-typed column is made anew, so it moves behind the columns that the upgrade added before
    // it.
    EXPECT_EQ(detalle.Fields.back().Name, QStringLiteral("det_Visado"));
    EXPECT_EQ(detalle.Fields.back().Size, 15);
    EXPECT_TRUE(detalle.Fields.back().AllowZeroLength);
    // The value has 10 characters, the full old width, so a copy that cut anything off would show.
    EXPECT_EQ(Valor(*base, "TramitesDetalle", "det_Visado", "Id_Ordinal=1").toString(), QStringLiteral("V123456789"));
    EXPECT_EQ(Valor(*base, "TramitesDetalle", "det_Visado", "Id_Ordinal=2").toString(), QString(""));
    // Needed besides the comparison above: a Null also turns into an empty string, so that line
    // alone would pass if the upgrade had lost the empty text and left Null.
    EXPECT_FALSE(Valor(*base, "TramitesDetalle", "det_Visado", "Id_Ordinal=2").isNull());
    const CTableDef inspectores = base->TableDefs().Item("Inspectores");
    EXPECT_EQ(inspectores.Fields.back().Name, QStringLiteral("ins_Camara"));
  }

  // Every row is still there, with its values and the back-filled ones.
  for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
    if (it.key() != QLatin1String("xTablas")) {
      EXPECT_EQ(Filas(*base, it.key()), it.value()) << it.key().toStdString();
    }
  }
  // What the rows written before the upgrade must hold in the added columns. Those that joined a
  // key get 1, since each old row needs a value there; Id_OrigenTra and tit_Persona get 0; the
  // other added columns listed stay Null. ins_Camara is here to show that its old value came
  // through the rebuild.
  struct Relleno {
    const char* tabla;
    const char* campo;
    QVariant valor;  // invalid: Null
  } rellenos[] = {
      {"Tramites", "Id_OrigenTra", 0},           {"Tramites", "Id_Motivo", QVariant()},
      {"Tramites", "tra_Origen", QVariant()},    {"Titulares", "tit_Persona", 0},
      {"Restricciones", "Id_Ordinal", 1},         {"FormuCarac915", "Id_OrdPpal", 1},
      {"FormuDest915", "Id_OrdPpal", 1},          {"Areas", "Id_OrdPpal", 1},
      {"FormuValores911", "Id_OrdPpal", 1},       {"FormuValores912", "Id_OrdPpal", 1},
      {"FormuValores912", "Id_Ordinal", 1},       {"FormuPlantaciones912", "Id_OrdPpal", 1},
      {"FormuPlantaciones912", "Id_Ordinal", 1},  {"InformeTecnico", "Id_OrdPpal", 1},
      {"InformeTecnicoDet", "Id_OrdPpal", 1},     {"Formulario908", "Id_Ordinal", 1},
      {"TramitesDocumentacion", "det_Hash", QVariant()}, {"DesigPlano", "des_Partido2", QVariant()},
      {"Inspectores", "ins_Camara", QStringLiteral("CAM-1")},
      {"Formulario918", "for_Empadro", QVariant()},
  };
  for (const Relleno& r : rellenos) {
    SCOPED_TRACE(std::string(r.tabla) + "." + r.campo);
    const QVariant v = Valor(*base, QString::fromLatin1(r.tabla), QString::fromLatin1(r.campo));
    // An invalid QVariant stands for Null, and a 0 or an empty text in its place fails the case.
    if (!r.valor.isValid()) {
      EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    } else {
      // Compared as text, so the integer type in which the database returns the number does not
      // matter.
      EXPECT_EQ(v.toString(), r.valor.toString());
    }
  }
  EXPECT_EQ(NoFinales(*base), 2);

  // The next start finds nothing to do and resets nothing.
  Ejecutar(*base, {"UPDATE Tramites SET tra_final='Si'"});
  // m is still the object of the first run, so the last check covers the messages of both starts.
  EXPECT_EQ(ActualizarEsquema(*base, m.reportero()), 0);
  EXPECT_FALSE(VerificarVersion(*base, m.reportero()));
  EXPECT_EQ(NoFinales(*base), 0);
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QStringLiteral(" | ")).toStdString();
}

TEST(Actualizacion, MissingTablesAreMadeByStatement) {
  auto nueva = Abrir(BaseNuevaModelo());
  auto base = CopiaAbierta(QStringLiteral("sinTablas"));
  // The pair stays at 1/24 in this copy, and ActualizarEsquema is called directly: the tables must
  // come back because they are missing, whatever the version says.
  const QStringList porSentencia = {"Inspectores", "Responsables", "Fotos", "NotasProfes",
                                    "Formulario918", "PlanoDatos",  "FormuReciclado"};
  for (const QString& t : porSentencia) Ejecutar(*base, {QStringLiteral("DROP TABLE ") + t});
  base->TableDefs().Refresh();

  Mensajes m;
  EXPECT_GT(ActualizarEsquema(*base, m.reportero()), 0);
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QStringLiteral(" | ")).toStdString();
  for (const QString& t : porSentencia) {
    SCOPED_TRACE(t.toStdString());
    const CTableDef n = nueva->TableDefs().Item(t);
    const CTableDef a = base->TableDefs().Item(t);
    // The same fields in the same order; a camera number that refused the empty
    // text has been rebuilt and then stands last.
    QStringList orden, ordenNueva;
    // ins_Camara is taken out of both lists because its place may differ; the rest must match in
    // order. The loop below still checks its type, size and rules.
    for (const CField& f : a.Fields) {
      if (f.Name != QLatin1String("ins_Camara")) orden.append(f.Name);
    }
    for (const CField& f : n.Fields) {
      if (f.Name != QLatin1String("ins_Camara")) ordenNueva.append(f.Name);
    }
    EXPECT_EQ(orden, ordenNueva);
    // With equal counts and each field then found by name in the new table, neither side can have
    // a column the other lacks.
    ASSERT_EQ(a.Fields.size(), n.Fields.size());
    for (const CField& f : a.Fields) {
      const CField* fn = n.Campo(f.Name);
      ASSERT_NE(fn, nullptr) << f.Name.toStdString();
      // The creation statement says "integer", which gives a Long, so this field is expected to
      // differ in type from the new database.
      const bool entregado = f.Name == QLatin1String("ins_Entregado");
      EXPECT_EQ(f.Type, entregado ? int(dbLong) : fn->Type) << f.Name.toStdString();
      EXPECT_EQ(f.Size, fn->Size) << f.Name.toStdString();
      // the rules no statement states, as a new database has them
      EXPECT_EQ(f.Required, fn->Required) << f.Name.toStdString();
      EXPECT_EQ(f.DefaultValue, fn->DefaultValue) << f.Name.toStdString();
      // The empty-text rule has a meaning just for Text and Memo, so it is not compared for other
      // types.
      if (f.Type == dbText || f.Type == dbMemo) {
        EXPECT_EQ(f.AllowZeroLength, fn->AllowZeroLength) << f.Name.toStdString();
      }
    }
    ASSERT_EQ(a.Indexes.size(), 1u);
    EXPECT_EQ(a.Indexes[0].Name, QStringLiteral("PrimaryKey"));
    EXPECT_EQ(a.Indexes[0].Fields, n.Indexes[0].Fields);
    // For these two tables the statement makes an index that is called PrimaryKey but is neither
    // unique nor primary. The fields it covers are still those of the new database.
    const bool plano = t == QLatin1String("NotasProfes") || t == QLatin1String("PlanoDatos");
    EXPECT_EQ(a.Indexes[0].Unique, !plano);
    EXPECT_EQ(a.Indexes[0].Primary, !plano);
  }
  // A plain index admits what the creation's refuses.
  Ejecutar(*base, {"INSERT INTO PlanoDatos (Cuit, Id_Tramite) VALUES (1, 1)",
                   "INSERT INTO PlanoDatos (Cuit, Id_Tramite) VALUES (1, 1)"});
  // The table was made empty by the upgrade, so 2 means that both rows with the same Cuit and
  // Id_Tramite were accepted.
  EXPECT_EQ(Filas(*base, QStringLiteral("PlanoDatos")), 2);

  // The second start must also leave the plain index as it is: the two equal rows now in
  // PlanoDatos could not stand under a unique one.
  EXPECT_EQ(ActualizarEsquema(*base, m.reportero()), 0) << "a second start changes nothing";
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// The block-survey staging table of older versions staged the surface as a
// whole number and the characteristic as one character; it keeps no rows
// between imports, so it is made again as the creation defines it.
TEST(Actualizacion, AnOlderStagingTableIsMadeAgainAsTheCreationDefinesIt) {
  auto base = CopiaAbierta(QStringLiteral("importacion"));
  // The old table gets a row, so the upgrade has to replace a table in use and not just an empty
  // one.
  Ejecutar(*base, {QStringLiteral("DROP TABLE Importacion"),
                   QStringLiteral("CREATE TABLE Importacion (Cuit DOUBLE, det_Nro LONG, det_pdo LONG, det_pda LONG, "
                                  "det_Sup LONG, det_Carac TEXT(1))"),
                   QStringLiteral("INSERT INTO Importacion (Cuit, det_Nro, det_pdo, det_pda, det_Sup, det_Carac) "
                                  "VALUES (1, 2, 3, 4, 5, '6')")});
  base->TableDefs().Refresh();
  Mensajes m;
  // The table is present and the pair is current, so the types of its columns are what must tell
  // the upgrade that it is old.
  EXPECT_GT(ActualizarEsquema(*base, m.reportero()), 0);
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(QStringLiteral(" | ")).toStdString();
  const CTableDef def = base->TableDefs().Item(QStringLiteral("Importacion"));
  // Stops the test before the next line uses the pointer, which is null when the column does not
  // exist.
  ASSERT_NE(def.Campo(QStringLiteral("det_Sup")), nullptr);
  EXPECT_EQ(def.Campo(QStringLiteral("det_Sup"))->Type, int(dbDouble));
  EXPECT_EQ(def.Campo(QStringLiteral("det_Carac"))->Type, int(dbLong));
  for (const TablaEsperada& t : TablasEsperadas())
    if (t.nombre == QLatin1String("Importacion")) CompararConEsperado(*base, t);
  // A second start changes nothing.
  EXPECT_EQ(ActualizarEsquema(*base, m.reportero()), 0);
}

}  // namespace

// What the start-up's look says of a file, before anything is written into it.
TEST(RevisarBaseUsuario, ElDeLaVersionYElDeLasTablas) {
  using Estado = BaseRevisada::Estado;
  // An older pair such as 1/19 is usable, since the upgrade can take it on; a later one is refused
  // with its numbers. A negative revision counts as unreadable, not as older. A missing table
  // matters when it belongs to those that any release has, such as Titulares, and not when the
  // upgrade can make it again.
  struct Caso {
    const char* descripcion;
    QStringList preparar;
    Estado estado;
    const char* detalle = "";  // the cause, the row, or the pair "version/revision"
  } casos[] = {
      {"a new database", {}, Estado::Usable},
      {"an empty Version table", {"DELETE FROM Version"}, Estado::Usable},
      {"the pair stored as numbers", {"UPDATE Version SET Version=1, Release=24"}, Estado::Usable},
      {"revision 19", {"UPDATE Version SET Release='19'"}, Estado::Usable},
      // the upgrade makes these again when they are missing
      {"without the staging table, as an earlier build could leave it", {"DROP TABLE Importacion"}, Estado::Usable},
      {"without a later table", {"DROP TABLE PlanoObra", "DROP TABLE Fotos"}, Estado::Usable},
      {"without the owners", {"DROP TABLE Titulares"}, Estado::NoEsDelPrograma,
       "no es una base de datos de este programa, o le faltan partes: de las 49 tablas que tiene toda base de datos de "
       "la aplicación, de esta versión o de una anterior, le falta 1 (Titulares)"},
      {"revision 25", {"UPDATE Version SET Release='25'"}, Estado::VersionPosterior, "1/25"},
      {"major 2", {"UPDATE Version SET Version='2', Release='0'"}, Estado::VersionPosterior, "2/0"},
      {"not a number", {"UPDATE Version SET Version='xx'"}, Estado::VersionIlegible, "Version 'xx', Release '24'"},
      {"empty", {"UPDATE Version SET Release=Null"}, Estado::VersionIlegible, "Version '1', Release vacío"},
      {"negative", {"UPDATE Version SET Release='-1'"}, Estado::VersionIlegible, "Version '1', Release '-1'"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    // Declared outside the block because the path is needed after the database has been closed.
    QString archivo;
    {
      auto base = CopiaAbierta(QStringLiteral("revisar%1").arg(n++), &archivo);
      Ejecutar(*base, c.preparar);
    }
    // The block above has ended, so the changes are in the file and the look opens it by itself,
    // as at a real start.
    const BaseRevisada r = RevisarBaseUsuario(archivo);
    EXPECT_EQ(r.estado, c.estado);
    // Each state explains itself in a different member: causa for a foreign file, fila for an
    // unreadable pair, version and revision for a later one. A usable file gives the empty text,
    // so its case checks the state alone.
    const QString detalle = c.estado == Estado::NoEsDelPrograma ? r.causa
                            : c.estado == Estado::VersionIlegible
                                ? r.fila
                                : c.estado == Estado::VersionPosterior ? QStringLiteral("%1/%2").arg(r.version).arg(r.revision)
                                                                       : QString();
    // The expected texts contain accented letters, so they are read as UTF-8.
    EXPECT_EQ(detalle, QString::fromUtf8(c.detalle));
  }
}
