// Writes a user database as the creation chain of one earlier build made it,
// then runs the Jet statements of a file on it, one a line, through that
// build's own database layer. Compiled by generar.sh against the sources of
// that build; not part of the program or of its tests.
//
//   generador ARCHIVO.mdb [SENTENCIAS.jet]
//
// A line "ADMITIR_VACIO Tabla campo" makes a Text column admit the empty text,
// a definition no statement can give: the table is rebuilt with it, rows kept.

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"

using namespace kvx::db;

namespace {

void AdmitirVacio(CBaseDatos& base, const QString& tabla, const QString& campo) {
  CTableDef def = base.TableDefs().Item(tabla);
  for (CField& f : def.Fields)
    if (f.Name == campo) f.AllowZeroLength = true;
  CTableDef aparte = def;
  aparte.Name = tabla + QStringLiteral("_viejo");
  aparte.Indexes.clear();
  base.TableDefs().Append(aparte);
  base.Ejecutar(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(aparte.Name, tabla));
  base.Ejecutar(QStringLiteral("DROP TABLE %1").arg(tabla));
  base.TableDefs().Append(def);
  base.Ejecutar(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(tabla, aparte.Name));
  base.Ejecutar(QStringLiteral("DROP TABLE %1").arg(aparte.Name));
  base.TableDefs().Refresh();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "generador ARCHIVO.mdb [SENTENCIAS.jet]\n");
    return 2;
  }
  const QString archivo = QString::fromLocal8Bit(argv[1]);
  QFile::remove(archivo);
  kvx::schema::Espacio espacio;
  int fallas = 0;
  espacio.reportar = [&](const QString& t) {
    ++fallas;
    std::fprintf(stderr, "%s\n", t.toUtf8().constData());
  };
  if (!kvx::schema::fgb_CrearMdb(archivo, espacio) || fallas) return 1;
  if (argc < 3) return 0;
  QFile f(QString::fromLocal8Bit(argv[2]));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
  CBaseDatos base;
  base.Abrir(archivo);
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString linea = in.readLine().trimmed();
    if (linea.isEmpty() || linea.startsWith(u'#')) continue;
    try {
      if (linea.startsWith(QStringLiteral("ADMITIR_VACIO "))) {
        const QStringList p = linea.split(u' ', Qt::SkipEmptyParts);
        AdmitirVacio(base, p.value(1), p.value(2));
      } else {
        base.Ejecutar(linea);
      }
    } catch (const ErrorJet& e) {
      std::fprintf(stderr, "%s: %s\n", linea.toUtf8().constData(), e.Description().toUtf8().constData());
      return 1;
    }
  }
  base.Cerrar();
  return 0;
}
