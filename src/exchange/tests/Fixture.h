/*
 * Gives the exchange tests a fresh database in a temporary folder and the helpers to fill it,
 * write scripts, read them back and count what an import left. SetUp puts the open databases and
 * the taxpayer into the global context, where the code under test finds them, and TearDown takes
 * the databases out again. Dialogs are answered by a script instead of a user, and Mensajes reads
 * and clears what they showed. Rows and script lines are built from the table's own definition, so
 * a test names only the values it cares about.
 */
#pragma once
// A complete user database (the creation chain) with xTablas filled, a small
// catalog database, the taxpayer in the context, and the dialog script.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/Contexto.h"
#include "exchange/Exchange.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "schema/Esquema.h"

namespace kvx::exchange::prueba {

using db::CBaseDatos;
using db::CField;
using db::CTableDef;

// A column for CrearTabla: its name in Latin-1 and one of the db type constants.
struct Columna {
  const char* nombre;
  int tipo;
};

class BaseExchange : public ::testing::Test {
 protected:
  // Eleven digits do not fit in 32 bits; a double holds whole numbers of this size exactly.
  static constexpr double kCuit = 20123456786.0;

  // The context is reset before anything is stored in it. The database file must exist before it
  // is opened, and it must be open before xTablas can be rebuilt in it. A failed assertion returns
  // at once, and the test body is then not run.
  void SetUp() override {
    ReiniciarContexto();
    ASSERT_TRUE(dir_.isValid());
    const QString archivo = dir_.filePath(QStringLiteral("KVX.mdb"));
    ASSERT_TRUE(schema::fgb_CrearMdb(archivo));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(archivo);
    schema::ReconstruirXTablas(*vgo_Base);
    vgo_BaseSistema = std::make_unique<CBaseDatos>();
    vgo_BaseSistema->Abrir(dir_.filePath(QStringLiteral("Sistema.mdb")), {}, false, true);
    vgd_Cuit = kCuit;
    forms::ServicioDialogos::ActivarGuion();
  }

  // Closes both databases while the folder still exists: dir_ deletes its files only when the
  // fixture is destroyed, after this method. The globals would otherwise carry an open database
  // into the next test.
  void TearDown() override {
    forms::ServicioDialogos::DesactivarGuion();
    vgo_Base.reset();
    vgo_BaseSistema.reset();
  }

  // Valid only between SetUp and TearDown, as it dereferences the global pointer.
  CBaseDatos& Base() { return *vgo_Base; }

  static void CrearTabla(CBaseDatos& b, const QString& nombre, std::initializer_list<Columna> columnas) {
    CTableDef def = b.CreateTableDef(nombre);
    // Text columns are 50 characters wide; the other types pass a size of 0.
    for (const Columna& c : columnas)
      def.Fields.push_back(def.CreateField(QString::fromLatin1(c.nombre), c.tipo, c.tipo == db::dbText ? 50 : 0));
    b.TableDefs().Append(def);
  }
  static void Insertar(CBaseDatos& b, const QString& tabla, const QStringList& columnas, const QVariantList& valores) {
    QStringList marcas;
    // One mark per column, so values must come in the order of columns and in the same number. Two
    // columns a and b in T give INSERT INTO T (a,b) VALUES (?,?).
    for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    b.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(u','), marcas.join(u',')),
               valores);
  }
  // A value for a required column the caller did not give.
  static QVariant PorDefecto(const CField& f) {
    // A text column that refuses zero-length strings gets "x", as an empty default would make the
    // insert fail.
    switch (f.Type) {
      case db::dbText:
      case db::dbMemo: return f.AllowZeroLength ? QString() : QStringLiteral("x");
      case db::dbBoolean: return false;
      case db::dbDate: return QDate(2000, 1, 1);
      default: return 0;
    }
  }
  // Inserts a row with the given values, every other required column taking
  // its default.
  void InsertarFila(const QString& tabla, const QVariantMap& valores) {
    const CTableDef def = Base().TableDefs().Item(tabla);
    QStringList cols;
    QVariantList vals;
    // Walks the table's columns, not the given values, so a key that matches no column is dropped
    // without an error.
    for (const CField& f : def.Fields) {
      auto it = valores.constBegin();
      // Searches by hand because a map lookup is case-sensitive, while a test may spell a column
      // in another case than the table does.
      for (; it != valores.constEnd(); ++it)
        if (it.key().compare(f.Name, Qt::CaseInsensitive) == 0) break;
      if (it != valores.constEnd()) {
        cols << f.Name;
        vals << it.value();
      } else if (f.Required) {
        cols << f.Name;
        vals << PorDefecto(f);
      }
    }
    Insertar(Base(), tabla, cols, vals);
  }
  // A script line for the table: the key placeholders, the given values as
  // literals and a default for every other required column.
  QString Linea(const QString& tabla, const QVariantMap& valores, const QStringList& omitir = {}) {
    const CTableDef def = Base().TableDefs().Item(tabla);
    QStringList cols, lits;
    for (const CField& f : def.Fields) {
      // Wins over a given value and over Required, which lets a test leave out a column that is
      // needed. Unlike the value keys, these names must match in case.
      if (omitir.contains(f.Name)) continue;
      QVariant v;
      bool dado = false;
      for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        if (it.key().compare(f.Name, Qt::CaseInsensitive) == 0) {
          v = it.value();
          dado = true;
        }
      // Without an explicit value the key becomes the placeholder, so the line can be loaded under
      // whichever taxpayer is current. A given Cuit is written as a literal instead.
      if (f.Name.compare("Cuit", Qt::CaseInsensitive) == 0 && !dado) {
        cols << f.Name;
        lits << QStringLiteral("<#>CUIT<#>");
        continue;
      }
      if (f.Name.compare("Id_Tramite", Qt::CaseInsensitive) == 0 && !dado) {
        cols << f.Name;
        lits << QStringLiteral("<#>ID_TRAMITE<#>");
        continue;
      }
      if (!dado && !f.Required) continue;
      if (!dado) v = PorDefecto(f);
      cols << f.Name;
      // A column given with an invalid QVariant is written as Null; this differs from a column not
      // given, which is skipped or takes its default.
      if (!v.isValid()) lits << QStringLiteral("Null");
      else if (v.typeId() == QMetaType::Bool) lits << (v.toBool() ? "True" : "False");
      else if (v.typeId() == QMetaType::QDate) lits << "'" + v.toDate().toString("yyyy/MM/dd") + "'";
      else if (v.typeId() == QMetaType::QString) lits << "'" + v.toString() + "'";
      else lits << v.toString();
    }
    return QStringLiteral("INSERT INTO ") + tabla + " (" + cols.join(',') + ") Values (" + lits.join(',') + ");";
  }

  // The condition goes into the SQL as text and p fills its ? marks in order; the default
  // condition counts the whole table.
  long Contar(const QString& tabla, const QString& cond = QStringLiteral("1=1"), const QVariantList& p = {}) {
    auto rs = Base().AbrirRecordset(QStringLiteral("Select Count(*) From %1 Where %2").arg(tabla, cond),
                                    db::dbOpenSnapshot, p);
    const long n = rs->EOF_() ? 0 : static_cast<long>(rs->Value(0).toLongLong());
    rs->Close();
    return n;
  }
  // Returns the first column of the first row, or an invalid QVariant when there is no row, which
  // reads as an empty text, zero or false.
  QVariant Valor(const QString& sql, const QVariantList& p = {}) {
    auto rs = Base().AbrirRecordset(sql, db::dbOpenSnapshot, p);
    QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
    rs->Close();
    return v;
  }
  // Rows of the procedure in every table xTablas lists.
  long FilasDelTramite(double cuit, long id) {
    long n = 0;
    auto rs = Base().AbrirRecordset(QStringLiteral("Select Nombre From xTablas"), db::dbOpenSnapshot);
    // Each listed name is counted in its own recordset while this one stays open, so all the
    // listed tables must have both key columns.
    for (; !rs->EOF_(); rs->MoveNext())
      n += Contar(rs->Value(0).toString(), QStringLiteral("Cuit=? And Id_Tramite=?"),
                  {cuit, static_cast<qlonglong>(id)});
    rs->Close();
    return n;
  }

  // A script of the given logical lines, each coded, CR LF after each.
  QString EscribirScript(const QString& nombre, const QStringList& lineas) {
    const QString ruta = dir_.filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Base64 text is plain ASCII, so toLatin1 loses nothing. The file closes when f goes out of
    // scope, before the caller can use the path.
    for (const QString& l : lineas) f.write(fgs_CodificaBase64(l).toLatin1() + "\r\n");
    return ruta;
  }
  // Writes the text uncoded in Windows-1252, with just the line ends the caller put in it.
  QString EscribirTexto(const QString& nombre, const QString& texto) {
    const QString ruta = dir_.filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ACp1252(texto));
    return ruta;
  }
  QStringList LeerScript(const QString& ruta, QByteArray* crudo = nullptr) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    if (crudo) *crudo = b;
    QStringList lineas;
    // Splitting after the last CR LF leaves an empty piece, which is skipped, so a file of five
    // coded lines gives five entries. One CR is cut before decoding, and crudo receives the bytes
    // as they were.
    for (const QByteArray& l : b.split('\n'))
      if (!l.isEmpty()) lineas << fgs_DecodificaBase64(QString::fromLatin1(l.chopped(l.endsWith('\r') ? 1 : 0)));
    return lineas;
  }

  // Texts of the boxes shown since the last call.
  QStringList Mensajes() {
    QStringList t;
    // The texts are copied before the list is cleared. File dialogs are in it too, with their
    // filter as the text, so they count in the positions.
    for (const auto& d : forms::ServicioDialogos::Mostrados()) t << d.texto;
    forms::ServicioDialogos::Limpiar();
    return t;
  }

  QTemporaryDir dir_;
};

}  // namespace kvx::exchange::prueba
