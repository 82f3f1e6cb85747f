// A start-up upgrade killed at any moment leaves the file as it was before a
// step or after it: the next start finishes the upgrade, and the file is then
// exactly the one an upgrade that was never stopped makes, its schema and
// every row.
//
// The upgrade runs in a child process (fork) that kills itself (SIGKILL, no
// clean-up, SQLite's journal left as it is) right after the piece of work
// the test names has run; the parent then starts on the file as the next run
// of the program would.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include "Base.h"
#include "Esperado.h"
#include "schema/Esquema.h"
#include "schema/prueba/Anteriores.h"

using namespace kvx::db;
using namespace kvx::schema;

namespace {

// Everything the file holds, read with SQLite itself: every object of its
// schema with its statement, then every row of every table as SQL literals,
// the rows of each table sorted.
QStringList Contenido(const QString& archivo) {
  QStringList r;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << archivo.toStdString();
    sqlite3_close(db);
    return r;
  }
  auto leer = [&](const QString& sql, int columnas) {
    QStringList filas;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
      return filas;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList valores;
      for (int i = 0; i < (columnas < 0 ? sqlite3_column_count(st) : columnas); ++i)
        valores << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
      filas << valores.join(QStringLiteral(" | "));
    }
    sqlite3_finalize(st);
    return filas;
  };
  r << leer(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"), 4);
  const QStringList tablas =
      leer(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"), 1);
  for (const QString& t : tablas) {
    // each value as a literal, so that 1, 1.0 and '1' stay three values
    QStringList columnas = leer(QStringLiteral("SELECT 'quote(\"' || name || '\")' FROM pragma_table_info('%1')").arg(t), 1);
    QStringList filas = leer(QStringLiteral("SELECT %1 FROM \"%2\"").arg(columnas.join(u','), t), -1);
    std::sort(filas.begin(), filas.end());
    for (const QString& f : filas)
      // the note of a check that found nothing to do (kept by a start that had nothing left to do) is no part of it
      if (!f.contains(QLatin1String("'HuellaActualizacion'"))) r << t + QStringLiteral(": ") + f;
  }
  sqlite3_close(db);
  return r;
}

// A start of the program on the file: the upgrade and the version check.
QStringList Arrancar(const QString& archivo) {
  Mensajes m;
  auto base = Abrir(archivo);
  PrepararBaseUsuario(*base, false, m.reportero());
  return m.textos;
}

// The pieces of work of an upgrade of the file, in order, as the hook names them.
QStringList Piezas(const QString& archivo) {
  QStringList piezas;
  kvx::schema::interno::FijarTrasCadaPaso([&](const QString& p) { piezas << p; });
  const QStringList mensajes = Arrancar(archivo);
  kvx::schema::interno::FijarTrasCadaPaso({});
  EXPECT_EQ(mensajes, QStringList{});
  return piezas;
}

// What the file holds against what an uninterrupted upgrade leaves, the lines that differ.
void CompararContenido(const QStringList& hay, const QStringList& esperado) {
  if (hay == esperado) return;
  QStringList faltan, sobran;
  for (const QString& l : esperado)
    if (!hay.contains(l)) faltan << l;
  for (const QString& l : hay)
    if (!esperado.contains(l)) sobran << l;
  ADD_FAILURE() << "not as an uninterrupted upgrade leaves it:\n  missing: " << faltan.mid(0, 6).join("\n    ").toStdString()
                << "\n  not expected: " << sobran.mid(0, 6).join("\n    ").toStdString();
}

// The upgrade of the file in a child killed dead right after piece n (from 1).
void MatarTrasLaPieza(const QString& archivo, int n) {
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    int vistas = 0;
    kvx::schema::interno::FijarTrasCadaPaso([&](const QString&) {
      if (++vistas == n) ::kill(::getpid(), SIGKILL);
    });
    CBaseDatos base;
    base.Abrir(archivo);
    PrepararBaseUsuario(base, false, [](const QString&) {});
    ::_exit(3);  // the piece was never reached
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "the child was not stopped at piece " << n;
}

// The upgrade of the file in a child that, right after piece n (from 1),
// commits what its step has run so far and is killed: the file as a build
// that committed each statement alone left it when stopped there.
void DejarAMedias(const QString& archivo, int n) {
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    CBaseDatos base;
    base.Abrir(archivo);
    int vistas = 0;
    kvx::schema::interno::FijarTrasCadaPaso([&](const QString&) {
      if (++vistas != n) return;
      base.CommitTrans();
      ::kill(::getpid(), SIGKILL);
    });
    PrepararBaseUsuario(base, false, [](const QString&) {});
    ::_exit(3);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "the child was not stopped at piece " << n;
}

// The files of this test: a kill does not depend on what the disk has
// flushed, so they live in memory where the system has a memory file system
// (the upgrade's many commits each wait for the disk otherwise).
QString Carpeta() {
  static QTemporaryDir enMemoria(QStringLiteral("/dev/shm/kvx-interrumpida-XXXXXX"));
  return enMemoria.isValid() ? enMemoria.path() : CarpetaPrueba();
}

void Copiar(const QString& de, const QString& a) {
  QFile::remove(a);
  QFile::remove(a + QStringLiteral("-journal"));
  ASSERT_TRUE(QFile::copy(de, a));
  QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
}

// The 1.0.23 file, empty and with a row in every table, killed right after
// the first piece of every step that has more than one and at pieces spread
// over the whole start-up (later tables, steps, column rules, version row,
// table list): the next start shows nothing and leaves the file as an
// uninterrupted upgrade does. As 1/19 (`la119`), the file also lacks the
// fifteen later tables, which the start creates all at once, and two of the
// tables the steps make by statement; the kills then fall inside that
// creation too.
void MatarEnCadaPuntoYArrancarOtraVez(bool conDatos, bool la119 = false) {
  static const QRegularExpression primeraDeVarias(QStringLiteral("^\\w+ 1/([2-9]|\\d\\d+): "));
  const QString carpeta = Carpeta() + (la119      ? QStringLiteral("/interrumpida-119")
                                       : conDatos ? QStringLiteral("/interrumpida-datos")
                                                  : QStringLiteral("/interrumpida"));
  const QString origen = carpeta + QStringLiteral("-origen.mdb");
  const QString referencia = carpeta + QStringLiteral("-referencia.mdb");
  const QString archivo = carpeta + QStringLiteral(".mdb");
  QString error;
  ASSERT_TRUE(prueba::CargarAnterior(QStringLiteral("KVX-1.0.23.sql"), origen, &error)) << error.toStdString();
  if (la119) {
    auto base = Abrir(origen);
    for (const QString& t : TablasPosteriores()) Ejecutar(*base, {QStringLiteral("DROP TABLE ") + t});
    Ejecutar(*base, {"DROP TABLE Inspectores", "DROP TABLE FormuReciclado", "UPDATE Version SET Release='19'"});
  }
  if (conDatos) UnaFilaEnCadaTabla(*Abrir(origen));

  // The upgrade left to finish.
  Copiar(origen, referencia);
  const QStringList piezas = Piezas(referencia);
  const QStringList esperado = Contenido(referencia);
  ASSERT_FALSE(esperado.isEmpty());

  std::set<int> puntos;  // piece numbers, from 1
  int posteriores = 0;
  for (int i = 0; i < piezas.size(); ++i) {
    if (primeraDeVarias.match(piezas[i]).hasMatch()) puntos.insert(i + 1);
    if (!la119 && i % 11 == 5) puntos.insert(i + 1);
    // the first later table, and two more inside their creation
    if (piezas[i].endsWith(QLatin1String(": tabla posterior")) && posteriores++ % 7 == 0) puntos.insert(i + 1);
  }
  EXPECT_EQ(posteriores, la119 ? 15 : 0);
  puntos.insert(int(piezas.size()));  // the last piece, before its commit
  int dentroDeUnPaso = 0;
  for (const int n : puntos) dentroDeUnPaso += primeraDeVarias.match(piezas[n - 1]).hasMatch();
  EXPECT_GE(dentroDeUnPaso, 12) << "the steps of several pieces: " << piezas.join(" | ").toStdString();

  for (const int n : puntos) {
    SCOPED_TRACE(QStringLiteral("killed after piece %1 of %2, %3").arg(n).arg(piezas.size()).arg(piezas[n - 1]).toStdString());
    Copiar(origen, archivo);
    MatarTrasLaPieza(archivo, n);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(Arrancar(archivo), QStringList{}) << "the start after the stop shows nothing";
    CompararContenido(Contenido(archivo), esperado);
  }
}

}  // namespace

// A file that an earlier build, committing each statement alone, left part
// way through a step (its test column there, another of its columns missing
// or its key still the old one) is not stuck: the next start finishes the
// step without undoing what was saved since, and the file is then the one an
// uninterrupted upgrade makes. One stop after the first statement and one
// before the last of every step of several, on the 1.0.23 file with a row in
// every table.
TEST(Interrumpida, UnPasoQueUnaVersionAnteriorDejoAMediasSeTerminaAlArrancar) {
  static const QRegularExpression pieza(QStringLiteral("^\\w+ (\\d+)/(\\d+): "));
  const QString origen = Carpeta() + QStringLiteral("/a-medias-origen.mdb");
  const QString referencia = Carpeta() + QStringLiteral("/a-medias-referencia.mdb");
  const QString archivo = Carpeta() + QStringLiteral("/a-medias.mdb");
  QString error;
  ASSERT_TRUE(prueba::CargarAnterior(QStringLiteral("KVX-1.0.23.sql"), origen, &error)) << error.toStdString();
  UnaFilaEnCadaTabla(*Abrir(origen));
  Copiar(origen, referencia);
  const QStringList piezas = Piezas(referencia);
  const QStringList esperado = Contenido(referencia);

  int casos = 0;
  for (int i = 0; i < piezas.size(); ++i) {
    const QRegularExpressionMatch m = pieza.match(piezas[i]);
    if (!m.hasMatch()) continue;
    const int k = m.captured(1).toInt(), n = m.captured(2).toInt();
    if (k == n || (k != 1 && k != n - 1)) continue;
    // a column whose back-fill alone is left (Id_OrigenTra, tit_Persona) keeps its Nulls: nothing
    // tells them from the Nulls a save may write there, so that stop is not mended
    if (k + 1 == n && piezas[i + 1].contains(QLatin1String(": UPDATE "))) continue;
    SCOPED_TRACE(QStringLiteral("stopped after %1").arg(piezas[i]).toStdString());
    ++casos;
    Copiar(origen, archivo);
    DejarAMedias(archivo, i + 1);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(Arrancar(archivo), QStringList{});
    CompararContenido(Contenido(archivo), esperado);
  }
  EXPECT_GE(casos, 20);

  // A restriction saved on another parcel after such a stop keeps its parcel.
  const int tras = int(piezas.indexOf(QRegularExpression(QStringLiteral("Restricciones 1/4: .*")))) + 1;
  ASSERT_GT(tras, 0);
  Copiar(origen, archivo);
  DejarAMedias(archivo, tras);
  {
    auto base = Abrir(archivo);
    Ejecutar(*base, {"INSERT INTO Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, Id_Tipo, res_Parcelas) "
                     "VALUES (20123456789, 2, 2, 7, 1, 1)"});
  }
  EXPECT_EQ(Arrancar(archivo), QStringList{});
  auto base = Abrir(archivo);
  EXPECT_EQ(Filas(*base, QStringLiteral("Restricciones")), 2);
  RecordsetPtr rs = base->AbrirRecordset(QStringLiteral("SELECT Id_Ordinal FROM Restricciones WHERE res_Numero = 7"));
  EXPECT_EQ(rs->Value(0).toInt(), 2);
  rs->Close();
  // and a second restriction no. 7 on parcel 1 of that procedure is a key of its own
  Ejecutar(*base, {"INSERT INTO Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, Id_Tipo, res_Parcelas) "
                   "VALUES (20123456789, 2, 1, 7, 1, 1)"});
}

TEST(Interrumpida, LaBaseVaciaMatadaEnCualquierPuntoTerminaIgualAlArrancarOtraVez) {
  MatarEnCadaPuntoYArrancarOtraVez(false);
}

TEST(Interrumpida, LaBaseConDatosMatadaEnCualquierPuntoTerminaIgualAlArrancarOtraVez) {
  MatarEnCadaPuntoYArrancarOtraVez(true);
}

TEST(Interrumpida, LaBaseDeLaRevision19MatadaAlCrearSusTablasTerminaIgualAlArrancarOtraVez) {
  MatarEnCadaPuntoYArrancarOtraVez(true, true);
}
