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
// uninterrupted upgrade does.
// As 1/19 (`la119`), the file also lacks the fifteen later tables, which the
// start creates all at once, and two of the tables the steps make by
// statement; the kills then fall inside that creation too.
void MatarEnCadaPuntoYArrancarOtraVez(bool conDatos, bool la119 = false) {
  static const QRegularExpression primeraDeVarias(QStringLiteral("^\\w+ 1/([2-9]|\\d\\d+): "));
  {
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
      const QStringList hay = Contenido(archivo);
      if (hay != esperado) {
        QStringList faltan, sobran;
        for (const QString& l : esperado)
          if (!hay.contains(l)) faltan << l;
        for (const QString& l : hay)
          if (!esperado.contains(l)) sobran << l;
        ADD_FAILURE() << "not as an uninterrupted upgrade leaves it:\n  missing: "
                      << faltan.mid(0, 6).join("\n    ").toStdString() << "\n  not expected: "
                      << sobran.mid(0, 6).join("\n    ").toStdString();
      }
    }
  }
}

}  // namespace

TEST(Interrumpida, LaBaseVaciaMatadaEnCualquierPuntoTerminaIgualAlArrancarOtraVez) {
  MatarEnCadaPuntoYArrancarOtraVez(false);
}

TEST(Interrumpida, LaBaseConDatosMatadaEnCualquierPuntoTerminaIgualAlArrancarOtraVez) {
  MatarEnCadaPuntoYArrancarOtraVez(true);
}

TEST(Interrumpida, LaBaseDeLaRevision19MatadaAlCrearSusTablasTerminaIgualAlArrancarOtraVez) {
  MatarEnCadaPuntoYArrancarOtraVez(true, true);
}
