/*
 * Supplies the databases the tests work on. The creation chain builds one model file when it is
 * first asked for; tests that write take a copy of it, opened on a connection they own. The run's
 * folder and the model's path are function statics, made at first use and shared by the tests of
 * the process, so a test must not write to the model itself. Errors from the statements run here
 * become test failures that show the text of the statement.
 */
#include "Base.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "Esperado.h"
#include "schema/Esquema.h"

using namespace kvx::db;

QString CarpetaPrueba() {
  static QTemporaryDir dir;
  return dir.path();
}

const QString& BaseNuevaModelo() {
  // The lambda runs once per process. If the chain fails, the failure goes to the test that asked
  // first, and later calls get the same path without another try.
  static const QString archivo = [] {
    const QString a = CarpetaPrueba() + QStringLiteral("/modelo/KVX.mdb");
    QDir().mkpath(CarpetaPrueba() + QStringLiteral("/modelo"));
    Mensajes m;
    kvx::schema::Espacio espacio;
    espacio.reportar = m.reportero();
    const bool ok = kvx::schema::fgb_CrearMdb(a, espacio);
    if (!ok || !m.textos.isEmpty()) {
      ADD_FAILURE() << "the creation chain failed: " << m.textos.join(QStringLiteral(" | ")).toStdString();
    }
    return a;
  }();
  return archivo;
}

std::unique_ptr<CBaseDatos> Abrir(const QString& archivo) {
  auto base = std::make_unique<CBaseDatos>();
  base->Abrir(archivo);
  return base;
}

std::unique_ptr<CBaseDatos> CopiaAbierta(const QString& nombre, QString* archivo) {
  const QString destino = CarpetaPrueba() + QLatin1Char('/') + nombre + QStringLiteral(".mdb");
  // QFile::copy does not overwrite, so a file left under the same name has to go first.
  QFile::remove(destino);
  if (!QFile::copy(BaseNuevaModelo(), destino)) ADD_FAILURE() << "cannot copy the new database";
  QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
  if (archivo) *archivo = destino;
  return Abrir(destino);
}

void Ejecutar(CBaseDatos& base, const QStringList& sentencias) {
  for (const QString& s : sentencias) {
    try {
      base.Ejecutar(s);
    } catch (const ErrorJet& e) {
      // FAIL returns from this function only: the statements after the refused one are not run,
      // but the calling test goes on.
      FAIL() << s.toStdString() << ": " << e.Description().toStdString();
    }
  }
}

namespace {

// Eleven digits do not fit a 32-bit integer; a double holds whole numbers exactly up to 2^53, so
// the value comes back unchanged.
const double kCuit = 20123456789.0;

// Values a test row carries where the upgrade must keep them.
QVariant ValorDePrueba(const QString& tabla, const CField& f) {
  if (tabla == QLatin1String("TramitesDetalle") && f.Name == QLatin1String("det_Visado")) {
    return QStringLiteral("V123456789");
  }
  if (tabla == QLatin1String("Inspectores") && f.Name == QLatin1String("ins_Camara")) return QStringLiteral("CAM-1");
  if (tabla == QLatin1String("Tramites") && f.Name.compare(QLatin1String("tra_final"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Si");
  }
  if (f.Name == QLatin1String("Cuit")) return kCuit;
  switch (f.Type) {
    case dbBoolean: return true;
    case dbInteger:
    case dbLong: return 1;
    case dbDouble: return 1.5;
    case dbDate: return QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    case dbMemo: return QStringLiteral("texto");
    default: return QStringLiteral("A");
  }
}

}  // namespace

// One row in every local table (two procedures), every field given.
void UnaFilaEnCadaTabla(CBaseDatos& base) {
  for (const QString& tabla : TablasLocales(base)) {
    if (tabla == QLatin1String("xTablas") || tabla == QLatin1String("Version")) continue;
    const CTableDef def = base.TableDefs().Item(tabla);
    // Id_Tramite takes the row number: Tramites gets procedures 1 and 2, while the single row of
    // the other tables belongs to procedure 1.
    const int filas = tabla == QLatin1String("Tramites") ? 2 : 1;
    for (int fila = 1; fila <= filas; ++fila) {
      QStringList campos, marcas;
      QVariantList valores;
      for (const CField& f : def.Fields) {
        campos.append(f.Name);
        marcas.append(QStringLiteral("?"));
        valores.append(f.Name == QLatin1String("Id_Tramite") ? QVariant(fila) : ValorDePrueba(tabla, f));
      }
      const QString sql =
          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, campos.join(','), marcas.join(','));
      try {
        base.Ejecutar(sql, valores);
      } catch (const ErrorJet& e) {
        ADD_FAILURE() << sql.toStdString() << ": " << e.Description().toStdString();
      }
    }
  }
}

