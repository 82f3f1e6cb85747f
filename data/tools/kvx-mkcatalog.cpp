// Builds the catalog database from its SQL seed files.
//
//   kvx-mkcatalog <output database> <seed file>...
//
// The seed files hold Jet-dialect statements (CREATE TABLE, CREATE INDEX,
// INSERT INTO) separated by ";" at the end of a statement; "--" starts a
// comment line. Every statement goes through CBaseDatos::Ejecutar, so the
// database layer records the column types the way it records them for any
// other Jet database. The files run in the order given, each one in a
// transaction. The database is built beside its final name and moved into
// place only when every statement succeeded.

#include "platform/db/CBaseDatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

struct Sentencia {
  QString texto;
  int linea = 0;  // line of the file where the statement starts
};

// Splits a seed file into statements: a ";" outside a quoted text ends one;
// lines whose first non-blank characters are "--" are comments.
QList<Sentencia> Separar(const QString& contenido) {
  QList<Sentencia> lista;
  QString actual;
  int inicio = 0;
  bool enTexto = false;
  const QStringList lineas = contenido.split(QLatin1Char('\n'));
  for (int n = 0; n < lineas.size(); ++n) {
    QString linea = lineas[n];
    if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
    if (!enTexto && linea.trimmed().startsWith(QLatin1String("--"))) continue;
    for (const QChar c : linea) {
      if (actual.trimmed().isEmpty() && !c.isSpace()) inicio = n + 1;
      if (c == QLatin1Char('\'')) enTexto = !enTexto;  // '' inside a text toggles twice
      if (c == QLatin1Char(';') && !enTexto) {
        if (!actual.trimmed().isEmpty()) lista.append({actual.trimmed(), inicio});
        actual.clear();
        continue;
      }
      actual += c;
    }
    actual += QLatin1Char('\n');
  }
  if (!actual.trimmed().isEmpty()) lista.append({actual.trimmed(), inicio});
  return lista;
}

void Error(const QString& texto) { std::fprintf(stderr, "%s\n", qPrintable(texto)); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    Error(QStringLiteral("usage: kvx-mkcatalog <output database> <seed file>..."));
    return 2;
  }
  const QString destino = QFileInfo(args[1]).absoluteFilePath();
  const QString temporal = destino + QStringLiteral(".tmp");
  QDir().mkpath(QFileInfo(destino).absolutePath());
  QFile::remove(temporal);

  {
    CBaseDatos base;
    try {
      base.Abrir(temporal, {}, false, true);
    } catch (const ErrorJet& e) {
      Error(QStringLiteral("kvx-mkcatalog: cannot create %1: %2").arg(temporal, e.Description()));
      return 1;
    }
    for (int i = 2; i < args.size(); ++i) {
      QFile archivo(args[i]);
      if (!archivo.open(QIODevice::ReadOnly)) {
        Error(QStringLiteral("kvx-mkcatalog: cannot read %1").arg(args[i]));
        base.Cerrar();
        QFile::remove(temporal);
        return 1;
      }
      const QString contenido = QString::fromUtf8(archivo.readAll());
      const QList<Sentencia> sentencias = Separar(contenido);
      try {
        base.BeginTrans();
        for (const Sentencia& s : sentencias) {
          try {
            base.Ejecutar(s.texto);
          } catch (const ErrorJet& e) {
            Error(QStringLiteral("%1:%2: %3\n  %4")
                      .arg(args[i])
                      .arg(s.linea)
                      .arg(e.Description(), s.texto.left(200)));
            throw;
          }
        }
        base.CommitTrans();
      } catch (const ErrorJet&) {
        if (base.NivelTransaccion() > 0) base.Rollback();
        base.Cerrar();
        QFile::remove(temporal);
        return 1;
      }
    }
    base.Cerrar();
  }

  QFile::remove(destino);
  if (!QFile::rename(temporal, destino)) {
    Error(QStringLiteral("kvx-mkcatalog: cannot move %1 into place").arg(temporal));
    return 1;
  }
  return 0;
}
