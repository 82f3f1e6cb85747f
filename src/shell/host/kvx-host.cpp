// kvx-host: the host of this installation. It keeps the taxpayers in afip.mdb,
// one folder above the program's folder (table contribs, with their addresses
// in domicilio), and starts the program with a taxpayer's CUIT as its command
// line, as the tax agency's host does.
//
//   kvx-host [--programa <KVX>] alta <cuit> <nombre> [F|J] [<calle> <nro>]
//   kvx-host [--programa <KVX>] baja <cuit>
//   kvx-host [--programa <KVX>] lista
//   kvx-host [--programa <KVX>] iniciar <cuit>
//
// --programa names the program (default: KVX beside this command).

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

#include "common/Comunes.h"
#include "common/Transaccion.h"
#include "platform/db/CBaseDatos.h"

namespace {

void Decir(const QString& t) { std::fprintf(stdout, "%s\n", qPrintable(t)); }
void Error(const QString& t) { std::fprintf(stderr, "kvx-host: %s\n", qPrintable(t)); }

int Uso() {
  Error(QStringLiteral(
      "uso: kvx-host [--programa <KVX>] alta <cuit> <nombre> [F|J] [<calle> <nro>]\n"
      "              kvx-host [--programa <KVX>] baja <cuit>\n"
      "              kvx-host [--programa <KVX>] lista\n"
      "              kvx-host [--programa <KVX>] iniciar <cuit>"));
  return 2;
}

bool CuitValido(const QString& cuit) {
  if (cuit.length() != 11) return false;
  for (QChar c : cuit)
    if (c < u'0' || c > u'9') return false;
  return kvx::fmb_ValidarCuit(cuit);
}

// Opens afip.mdb, creating it with its two tables the first time.
void AbrirAfip(CBaseDatos& base, const QString& archivo) {
  const bool nueva = !QFileInfo::exists(archivo);
  base.Abrir(archivo, QString(), false, nueva);
  if (!base.TableDefs().Existe(QStringLiteral("contribs"))) {
    base.Ejecutar(QStringLiteral(
        "CREATE TABLE contribs (cuit TEXT(11), ncontrib LONG, descrip TEXT(60), tipopers TEXT(1))"));
    base.Ejecutar(QStringLiteral("CREATE UNIQUE INDEX PrimaryKey ON contribs (cuit)"));
  }
  if (!base.TableDefs().Existe(QStringLiteral("domicilio"))) {
    base.Ejecutar(QStringLiteral("CREATE TABLE domicilio (ncontrib LONG, calle TEXT(50), nro TEXT(10))"));
    base.Ejecutar(QStringLiteral("CREATE UNIQUE INDEX PrimaryKey ON domicilio (ncontrib)"));
  }
}

int Alta(CBaseDatos& base, const QStringList& a) {
  if (a.size() < 2) return Uso();
  const QString cuit = a[0].trimmed();
  if (!CuitValido(cuit)) {
    Error(QStringLiteral("CUIT no válido: %1 (once dígitos con su dígito verificador)").arg(cuit));
    return 1;
  }
  const QString nombre = a[1].trimmed().left(60);
  const QString tipo = a.size() > 2 ? a[2].trimmed().toUpper().left(1) : QStringLiteral("F");
  if (tipo != QLatin1String("F") && tipo != QLatin1String("J")) return Uso();
  kvx::Transaccion guarda(base);
  RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("Select ncontrib From contribs Where cuit=?"),
                                        kvx::db::dbOpenSnapshot, {cuit});
  qlonglong numero = 0;
  if (!rs->EOF_()) {
    numero = rs->Value(0).toLongLong();
    rs->Close();
    // afip.mdb is the host's own file, which the program's row writer never writes.
    base.Ejecutar(QStringLiteral("Update contribs Set descrip=?, tipopers=? Where cuit=?"), {nombre, tipo, cuit});
  } else {
    rs->Close();
    RecordsetPtr mx = base.AbrirRecordset(QStringLiteral("Select Max(ncontrib) From contribs"),
                                          kvx::db::dbOpenSnapshot);
    numero = mx->EOF_() ? 1 : mx->Value(0).toLongLong() + 1;
    mx->Close();
    // A new taxpayer of the host's own file, numbered by the host.
    base.Ejecutar(QStringLiteral("Insert Into contribs (cuit, ncontrib, descrip, tipopers) Values (?, ?, ?, ?)"),
                  {cuit, numero, nombre, tipo});
  }
  if (a.size() > 4) {
    // The host keeps one address per taxpayer: the old one gives way to the new.
    base.Ejecutar(QStringLiteral("Delete From domicilio Where ncontrib=?"), {numero});
    // The address row of the host's own file.
    base.Ejecutar(QStringLiteral("Insert Into domicilio (ncontrib, calle, nro) Values (?, ?, ?)"),
                  {numero, a[3].trimmed().left(50), a[4].trimmed().left(10)});
  }
  guarda.Confirmar();
  Decir(QStringLiteral("%1\t%2\t%3").arg(cuit).arg(numero).arg(nombre));
  return 0;
}

int Baja(CBaseDatos& base, const QStringList& a) {
  if (a.size() != 1) return Uso();
  // The taxpayer leaves the host's own file; the answer says whether one was there.
  const long n = base.Ejecutar(QStringLiteral("Delete From contribs Where cuit=?"), {a[0].trimmed()});
  return n > 0 ? 0 : 1;
}

int Lista(CBaseDatos& base) {
  RecordsetPtr rs = base.AbrirRecordset(
      QStringLiteral("Select cuit, ncontrib, descrip, tipopers From contribs Order By cuit"), kvx::db::dbOpenSnapshot);
  while (!rs->EOF_()) {
    Decir(QStringLiteral("%1\t%2\t%3\t%4")
              .arg(rs->Value(0).toString(), rs->Value(1).toString(), rs->Value(2).toString(), rs->Value(3).toString()));
    rs->MoveNext();
  }
  rs->Close();
  return 0;
}

int Iniciar(const QString& programa, const QStringList& a) {
  if (a.size() != 1) return Uso();
  QProcess kvx;
  kvx.setProgram(programa);
  kvx.setArguments({a[0].trimmed()});
  kvx.setWorkingDirectory(QFileInfo(programa).absolutePath());
  kvx.setProcessChannelMode(QProcess::ForwardedChannels);
  kvx.start();
  if (!kvx.waitForStarted(-1)) {
    Error(QStringLiteral("no se pudo iniciar %1: %2").arg(programa, kvx.errorString()));
    return 1;
  }
  kvx.waitForFinished(-1);
  return kvx.exitStatus() == QProcess::NormalExit ? kvx.exitCode() : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList a = app.arguments().mid(1);
  QString programa = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("KVX"));
  if (a.size() >= 2 && a[0] == QLatin1String("--programa")) {
    programa = QFileInfo(a[1]).absoluteFilePath();
    a = a.mid(2);
  }
  if (a.isEmpty()) return Uso();
  const QString orden = a.takeFirst();
  if (orden == QLatin1String("iniciar")) return Iniciar(programa, a);

  const QString afip = QDir::cleanPath(QFileInfo(programa).absolutePath() + QStringLiteral("/../afip.mdb"));
  try {
    CBaseDatos base;
    AbrirAfip(base, afip);
    int r = 2;
    if (orden == QLatin1String("alta")) r = Alta(base, a);
    else if (orden == QLatin1String("baja")) r = Baja(base, a);
    else if (orden == QLatin1String("lista")) r = Lista(base);
    else r = Uso();
    base.Cerrar();
    return r;
  } catch (const ErrorJet& e) {
    Error(e.Description());
    return 1;
  }
}
