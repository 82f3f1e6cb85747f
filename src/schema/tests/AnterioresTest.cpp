// The start-up upgrade of user databases as earlier releases created them.
//
// Each file of anteriores/ is the SQL text of a user database that an earlier
// build wrote (generar.sh compiles that build's own database layer and
// creation chain and dumps what it made). The test loads it into a file, puts
// a row in every table, runs the start-up's steps on it and compares it, table
// by table and column by column, with a database the creation chain makes
// today. A column added to the definitions without its upgrade step, or with a
// step that fails or gives another type, shows as that table and column.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include "Base.h"
#include "Esperado.h"
#include "schema/Esquema.h"
#include "schema/prueba/Anteriores.h"

using namespace kvx::db;
using namespace kvx::schema;

namespace {

QString NombreTipo(int tipo) {
  switch (tipo) {
    case dbBoolean: return QStringLiteral("Boolean");
    case dbInteger: return QStringLiteral("Integer");
    case dbLong: return QStringLiteral("Long");
    case dbDouble: return QStringLiteral("Double");
    case dbDate: return QStringLiteral("Date");
    case dbText: return QStringLiteral("Text");
    case dbMemo: return QStringLiteral("Memo");
    default: return QString::number(tipo);
  }
}
QString Forma(const CField& f) {
  return f.Type == dbText ? QStringLiteral("Text %1").arg(f.Size) : NombreTipo(f.Type);
}
QString Clave(const CIndex& i) {
  return QStringLiteral("%1 (%2)%3%4")
      .arg(i.Name, i.Fields.join(QStringLiteral(", ")).toLower(), i.Primary ? QStringLiteral(" primary") : QString(),
           i.Unique ? QStringLiteral(" unique") : QString());
}

// The local tables of a database with their definitions, by name.
QHash<QString, CTableDef> Definiciones(CBaseDatos& base) {
  QHash<QString, CTableDef> d;
  for (const QString& t : TablasLocales(base)) d.insert(t, base.TableDefs().Item(t));
  return d;
}

// What the upgraded file differs in from a new one, each line naming the
// table and the column. `antes` is the file's definitions before the upgrade:
// a column it lacked was added by the upgrade, which puts it last and gives it
// a new database's type, size, Required, empty-text rule and default. Beyond
// that, only what the upgrade steps themselves define passes:
// - "integer" in a statement is a Long (Inspectores.ins_Entregado);
// - a table the steps made by statement has plain keys where they say so
//   (NotasProfes, PlanoDatos);
// - the rebuilt key of InformeTecnicoDet lists the parcel before the ordinal;
// - a re-typed column (det_Visado widened, ins_Camara made to admit the empty
//   text) is rebuilt last;
// - a Memo field of a file of the first builds reads variable-width.
QStringList Diferencias(const QHash<QString, CTableDef>& antes, CBaseDatos& actualizada, CBaseDatos& nueva) {
  QStringList d;
  const QHash<QString, CTableDef> despues = Definiciones(actualizada);
  const QStringList tablasNuevas = TablasLocales(nueva);
  for (const QString& tabla : tablasNuevas) {
    if (!despues.contains(tabla)) {
      d << tabla + QStringLiteral(": missing in the upgraded database");
      continue;
    }
    const CTableDef n = nueva.TableDefs().Item(tabla);
    const CTableDef& a = *despues.constFind(tabla);
    const auto enAntes = antes.constFind(tabla);
    const bool tablaAgregada = enAntes == antes.cend();
    const CTableDef* previa = tablaAgregada ? nullptr : &enAntes.value();
    QStringList ordenNueva, ordenActualizada;
    for (const CField& fn : n.Fields) {
      const QString nombre = tabla + u'.' + fn.Name;
      const CField* fa = a.Campo(fn.Name);
      if (!fa) {
        d << nombre + QStringLiteral(": missing in the upgraded database");
        continue;
      }
      const CField* fp = previa ? previa->Campo(fn.Name) : nullptr;
      const bool agregado = fp == nullptr;
      const bool retipado = fp && (fp->Type != fa->Type || fp->Size != fa->Size ||
                                   fp->AllowZeroLength != fa->AllowZeroLength);
      int tipo = fn.Type;
      if (agregado && fn.Name == QLatin1String("ins_Entregado")) tipo = dbLong;
      CField esperado = fn;
      esperado.Type = tipo;
      if (Forma(*fa) != Forma(esperado))
        d << nombre + QStringLiteral(": %1, a new database has %2").arg(Forma(*fa), Forma(esperado));
      if (fa->Type != dbMemo || CapaGuardaAtributosDeMemo()) {
        const long fijo = dbFixedField | dbVariableField;
        // The first builds' layer kept no width on a Memo field (every one
        // reads variable-width), and nothing but the definitions reads it.
        const bool memoDeLasPrimeras = fa->Type == dbMemo && (fa->Attributes & fijo) == dbVariableField;
        if ((fa->Attributes & fijo) != (fn.Attributes & fijo) && !memoDeLasPrimeras)
          d << nombre + QStringLiteral(": attributes %1, a new database has %2").arg(fa->Attributes & fijo).arg(fn.Attributes & fijo);
      }
      const bool texto = fn.Type == dbText || fn.Type == dbMemo;
      if (fa->Required != fn.Required)
        d << nombre + QStringLiteral(": Required %1, a new database has %2").arg(fa->Required).arg(fn.Required);
      if (fa->DefaultValue != fn.DefaultValue)
        d << nombre + QStringLiteral(": default \"%1\", a new database has \"%2\"").arg(fa->DefaultValue, fn.DefaultValue);
      if (texto && fa->AllowZeroLength != fn.AllowZeroLength)
        d << nombre + QStringLiteral(": AllowZeroLength %1, a new database has %2")
                          .arg(fa->AllowZeroLength)
                          .arg(fn.AllowZeroLength);
      if (!agregado && !retipado) ordenNueva << fn.Name.toLower();
    }
    for (const CField& fa : a.Fields) {
      if (!n.Campo(fa.Name)) {
        d << tabla + u'.' + fa.Name + QStringLiteral(": not in a new database");
        continue;
      }
      const CField* fp = previa ? previa->Campo(fa.Name) : nullptr;
      if (fp && fp->Type == fa.Type && fp->Size == fa.Size && fp->AllowZeroLength == fa.AllowZeroLength)
        ordenActualizada << fa.Name.toLower();
    }
    if (ordenActualizada != ordenNueva)
      d << tabla + QStringLiteral(": columns in the order %1, a new database has %2")
                       .arg(ordenActualizada.join(u','), ordenNueva.join(u','));

    const bool llaveSimple =
        tablaAgregada && (tabla == QLatin1String("NotasProfes") || tabla == QLatin1String("PlanoDatos"));
    for (const CIndex& in : n.Indexes) {
      const CIndex* ia = a.Indice(in.Name);
      if (!ia) {
        d << tabla + u'.' + in.Name + QStringLiteral(": index missing in the upgraded database");
        continue;
      }
      CIndex esperado = in;
      if (llaveSimple) esperado.Primary = esperado.Unique = false;
      if (tabla == QLatin1String("InformeTecnicoDet") && previa && !previa->Campo(QStringLiteral("Id_OrdPpal")))
        esperado.Fields = QStringList{"Cuit", "Id_Tramite", "Id_OrdPpal", "Id_Ordinal"};
      if (Clave(*ia) != Clave(esperado))
        d << tabla + u'.' + in.Name + QStringLiteral(": index %1, a new database has %2").arg(Clave(*ia), Clave(esperado));
    }
    for (const CIndex& ia : a.Indexes)
      if (!n.Indice(ia.Name)) d << tabla + u'.' + ia.Name + QStringLiteral(": index not in a new database");
  }
  for (auto it = despues.cbegin(); it != despues.cend(); ++it)
    if (!tablasNuevas.contains(it.key())) d << it.key() + QStringLiteral(": not in a new database");
  return d;
}

// Every Text and Memo column that takes the empty text in a new database,
// given it in the upgraded one, one statement each, as a window saves an
// optional text left empty: the columns that refuse it, with the refusal.
QStringList VaciosRechazados(CBaseDatos& actualizada, CBaseDatos& nueva) {
  QStringList d;
  for (const QString& tabla : TablasLocales(nueva)) {
    if (tabla == QLatin1String("xTablas") || tabla == QLatin1String("Version")) continue;
    for (const CField& f : nueva.TableDefs().Item(tabla).Fields) {
      if ((f.Type != dbText && f.Type != dbMemo) || !f.AllowZeroLength) continue;
      try {
        actualizada.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabla, f.Name), {QString("")});
      } catch (const ErrorJet& e) {
        d << tabla + u'.' + f.Name + QStringLiteral(": ") + e.Description();
      }
    }
  }
  return d;
}

struct Version {
  QString version, revision;
};
Version VersionGuardada(CBaseDatos& base) {
  return {Valor(base, "Version", "Version").toString(), Valor(base, "Version", "Release").toString()};
}

long NoFinales(CBaseDatos& base) {
  RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("SELECT Count(*) AS n FROM Tramites WHERE tra_Final='No'"),
                                        dbOpenSnapshot);
  return rs->Value(0).toInt();
}

}  // namespace

// Every earlier release, upgraded at start: the result is a new database's
// schema but for what the steps themselves define, every row kept, and the
// next start finds nothing to do.
TEST(Anteriores, EachEarlierReleaseIsUpgradedToTheSchemaOfANewDatabase) {
  struct Caso {
    const char* archivo;
    const char* revision;  // as its Version row holds it
  } casos[] = {
      {"KVX-1.0.23.sql", "23"},              // before the columns of revision 24
      {"KVX-1.0.24-primera.sql", "24"},      // the first build: its text columns name its own collation
      {"KVX-1.0.24-disparadores.sql", "24"}, // keys refusing Null through triggers
  };
  QStringList todos;
  for (const Caso& c : casos) todos << QLatin1String(c.archivo);
  EXPECT_EQ(todos, prueba::ArchivosAnteriores()) << "every earlier release has its case here";
  auto nueva = Abrir(BaseNuevaModelo());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    const QString archivo = CarpetaPrueba() + QStringLiteral("/anterior-") + QLatin1String(c.archivo) + ".mdb";
    QString error;
    ASSERT_TRUE(prueba::CargarAnterior(QLatin1String(c.archivo), archivo, &error)) << error.toStdString();
    {
      // the start-up takes it for one of the program's databases
      std::unique_ptr<CBaseDatos::Revisada> revisada;
      EXPECT_EQ(CBaseDatos::RevisarArchivoConColumnas(archivo, TablasQueLaReconocen(), revisada), QString());
      const BaseRevisada vista = RevisarBaseUsuario(archivo);
      EXPECT_EQ(vista.estado, BaseRevisada::Estado::Usable) << vista.causa.toStdString() << vista.fila.toStdString();
    }
    auto base = Abrir(archivo);
    EXPECT_EQ(VersionGuardada(*base).revision, QLatin1String(c.revision));
    const QHash<QString, CTableDef> antes = Definiciones(*base);
    UnaFilaEnCadaTabla(*base);
    QHash<QString, long> filas;
    for (const QString& t : TablasLocales(*base)) filas.insert(t, Filas(*base, t));
    Ejecutar(*base, {"UPDATE Tramites SET tra_final='Si'"});

    Mensajes m;
    PrepararBaseUsuario(*base, false, m.reportero());
    EXPECT_EQ(m.textos, QStringList{});

    EXPECT_EQ(Diferencias(antes, *base, *nueva), QStringList{});
    EXPECT_EQ(VaciosRechazados(*base, *nueva), QStringList{});
    for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
      if (it.key() == QLatin1String("xTablas") || it.key() == QLatin1String("Importacion")) continue;
      EXPECT_EQ(Filas(*base, it.key()), it.value()) << it.key().toStdString();
    }
    RecordsetPtr rs = base->AbrirRecordset(QStringLiteral("Select * From xTablas Order by Nombre"));
    QStringList lista;
    for (; !rs->EOF_(); rs->MoveNext()) lista.append(rs->Value(0).toString());
    EXPECT_EQ(lista, NombresXTablas());
    EXPECT_EQ(VersionGuardada(*base).version, QStringLiteral("1"));
    EXPECT_EQ(VersionGuardada(*base).revision, QStringLiteral("24"));
    // A change of revision sets the procedures back to not final, once.
    EXPECT_EQ(NoFinales(*base), QLatin1String(c.revision) == QLatin1String("24") ? 0 : 2);

    // The next start finds nothing to do.
    base.reset();
    base = Abrir(archivo);
    EXPECT_EQ(ActualizarEsquema(*base, m.reportero()), 0);
    EXPECT_FALSE(VerificarVersion(*base, m.reportero()));
    EXPECT_EQ(m.textos, QStringList{});
  }
}
