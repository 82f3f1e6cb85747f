/*
 * Creates the user database, adds later tables to an open one and runs the start-up preparation in
 * its fixed order. A creation builds everything in a provisional file, gathers the failures of all
 * its steps in one Espacio, and renames the file to its final name only if that count is still
 * zero. Failing steps do not stop the ones after them, so one attempt can report several errors.
 * The reporting helpers here also serve the table creator, and the lists and name tests tell the
 * upgrade and the start-up checks which tables concern them.
 */
#include "schema/Esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "schema/Interno.h"

namespace kvx::schema {

using namespace kvx::db;

namespace {

// As a function-local static it exists from its first use, whatever the order of static
// initialisation, and it starts empty, which Reportar tests before calling it.
Reportero& ReporteroInstalado() {
  static Reportero reportero;
  return reportero;
}

// SQLite keeps its rollback journal beside the file while a write is open.
void BorrarArchivo(const QString& archivo) {
  QFile::remove(archivo);
  // A journal left behind must go with its database: SQLite could take it for the unfinished write
  // of a new file with the same name and roll it back into that file.
  QFile::remove(archivo + QStringLiteral("-journal"));
  QFile::remove(archivo + QStringLiteral("-wal"));
  QFile::remove(archivo + QStringLiteral("-shm"));
}

// The whole file on disk, and then its folder's entry after a rename.
bool Sincronizar(const QString& ruta, bool carpeta) {
  // A folder can be opened for reading only; asking for write access to it would fail.
  const int fd = ::open(QFile::encodeName(ruta).constData(), carpeta ? O_RDONLY : O_RDWR);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

void InstalarReportero(Reportero reportar) { ReporteroInstalado() = std::move(reportar); }

namespace interno {

void Reportar(const Reportero& reportar, const QString& texto) {
  if (reportar) {
    reportar(texto);
  } else if (ReporteroInstalado()) {
    ReporteroInstalado()(texto);
  } else {
    // The text goes in as an argument, not as the format, because an error message may contain
    // percent signs.
    qWarning("%s", qUtf8Printable(texto));
  }
}

QString TextoDeError(const std::exception& e) {
  if (const auto* jet = dynamic_cast<const ErrorJet*>(&e)) return jet->Description();
  return QString::fromUtf8(e.what());
}

}  // namespace interno

// Espacio is taken by value, so the caller does not see the final fallas; it learns the outcome
// from the answer and the reports.
bool fgb_CrearMdb(const QString& archivo, Espacio espacio) {
  const QString destino = QFileInfo(archivo).absoluteFilePath();
  if (QFileInfo::exists(destino)) {
    interno::Reportar(espacio.reportar,
                      QStringLiteral("La base de datos %1 ya existe.").arg(QDir::toNativeSeparators(destino)));
    return false;
  }
  // Built aside and put in place whole, so a failed creation leaves no user database.
  const QString provisorio = destino + QStringLiteral(".nueva");
  BorrarArchivo(provisorio);

  espacio.fallas = 0;
  {
    // The enclosing block ends the connection's life before the file is synced, renamed or
    // removed.
    CBaseDatos base;
    try {
      base.Abrir(provisorio, CBaseDatos::ClaveBaseUsuario(), false, true);
    } catch (const std::exception& e) {
      interno::Reportar(espacio.reportar, interno::TextoDeError(e));
      BorrarArchivo(provisorio);
      return false;
    }
    // The provisional file is nobody's database until its rename: its table
    // steps are written without syncs (and with the journal in memory), and
    // the whole file is synced once before it is put in place. A creation cut
    // short leaves only the provisional file, removed at the next attempt.
    sqlite3_exec(base.Handle(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);

    for (const DefTabla& def : Tablas()) {
      if (def.eslabon == Eslabon::Primeros) interno::CrearTabla(base, def, espacio);
    }
    try {
      // The answer is not read because it is true whenever the call returns; failed steps show in
      // espacio.fallas.
      fmb_CrearTablasTramites(espacio, base);
    } catch (const std::exception& e) {
      ++espacio.fallas;
      interno::Reportar(espacio.reportar, interno::TextoDeError(e));
    }

    // The version row goes in with the schema: a database is never in place without it.
    try {
      base.BeginTrans();
      // Only two of the three version numbers are stored: program 1.0.24 is written as '1' and
      // '24', without kMenorPrograma.
      base.Ejecutar(QStringLiteral("INSERT INTO VERSION (ORDINAL,VERSION,RELEASE) VALUES(1,'%1','%2');")
                        .arg(kVersionPrograma)
                        .arg(kRevisionPrograma));
      base.CommitTrans();
    } catch (const std::exception& e) {
      // If BeginTrans itself failed there is no open transaction, and a rollback would have
      // nothing to undo.
      if (base.NivelTransaccion() > 0) base.Rollback();
      ++espacio.fallas;
      interno::Reportar(espacio.reportar, interno::TextoDeError(e));
    }

    try {
      CTableDefs tablas = base.TableDefs();
      tablas.Refresh();
      for (const DefTabla& def : Tablas()) {
        // A missing table is counted without a report of its own. One whose append already failed
        // counts twice, which does no harm since only zero matters afterwards.
        if (!tablas.Existe(def.nombre)) ++espacio.fallas;
      }
    } catch (const std::exception& e) {
      ++espacio.fallas;
      interno::Reportar(espacio.reportar, interno::TextoDeError(e));
    }
    base.Cerrar();
  }

  if (espacio.fallas == 0) {
    // The contents must reach the disk before the rename, or a power cut could leave the final
    // name on an incomplete file. QFile::rename does not overwrite, so a file that appeared at
    // destino meanwhile is kept and the creation fails.
    if (Sincronizar(provisorio, false) && QFile::rename(provisorio, destino)) {
      // The result is ignored because the database is already in place by then.
      Sincronizar(QFileInfo(destino).absolutePath(), true);
      return true;
    }
    interno::Reportar(espacio.reportar, QStringLiteral("No se pudo ubicar la base de datos en %1.")
                                            .arg(QDir::toNativeSeparators(destino)));
  } else {
    interno::Reportar(espacio.reportar,
                      QStringLiteral("No se pudo crear la base de datos %1: falló la creación de sus tablas.")
                          .arg(QDir::toNativeSeparators(destino)));
  }
  // Both failures arrive here, a failed step and a failed sync or rename, so neither leaves the
  // provisional file behind.
  BorrarArchivo(provisorio);
  return false;
}

const QStringList& TablasPosteriores() {
  static const QStringList nombres = {
      QStringLiteral("A901"),        QStringLiteral("A901b"),        QStringLiteral("CroquisIC"),
      QStringLiteral("DatosProfesional"), QStringLiteral("DesigBienPH"), QStringLiteral("FechaMensura"),
      QStringLiteral("InscripDominioPH"), QStringLiteral("NotasPH"),   QStringLiteral("PlanillaSC"),
      QStringLiteral("PlanillaSpEn"), QStringLiteral("PlanillaSpEs"), QStringLiteral("PlanillaSpRa"),
      QStringLiteral("PlanillaUC"),  QStringLiteral("PlanoAntecedentePH"), QStringLiteral("PlanoObra"),
  };
  return nombres;
}

const std::vector<CBaseDatos::TablaExigida>& TablasQueLaReconocen() {
  static const std::vector<CBaseDatos::TablaExigida> tablas = {
      {QStringLiteral("Version"), {QStringLiteral("Ordinal"), QStringLiteral("Version"), QStringLiteral("Release")}},
      {QStringLiteral("Tramites"),
       {QStringLiteral("Cuit"), QStringLiteral("Id_Tramite"), QStringLiteral("Id_Tipo"), QStringLiteral("Id_Subtra"),
        QStringLiteral("tra_Final")}},
      {QStringLiteral("TramitesDetalle"),
       {QStringLiteral("Cuit"), QStringLiteral("Id_Tramite"), QStringLiteral("Id_Ordinal"), QStringLiteral("det_pdo"),
        QStringLiteral("det_pda")}},
  };
  return tablas;
}

// The failure count stays in the local Espacio and is not returned; the caller learns of a failed
// step only through the reporter.
void CrearTablaFaltante(CBaseDatos& base, const QString& nombre, const Reportero& reportar) {
  Espacio espacio;
  espacio.reportar = reportar;
  const bool todas = nombre == QLatin1String("Todas");
  for (const QString& tabla : TablasPosteriores()) {
    // Exact comparison: another letter case or a blank matches nothing.
    if (!todas && nombre != tabla) continue;
    // A listed name without a definition is passed over without a report, so a new entry in
    // TablasPosteriores also needs one in Tablas().
    if (const DefTabla* def = BuscarTabla(tabla)) interno::CrearTabla(base, *def, espacio);
  }
}

bool EsTablaDeTramite(const QString& nombre, long atributos) {
  // Any attribute at all rules the table out before its name is looked at.
  if (atributos != 0) return false;
  static const QStringList excluidas = {QStringLiteral("xTablas"), QStringLiteral("Version"),
                                        QStringLiteral("Importacion"), QStringLiteral("Temp915")};
  if (excluidas.contains(nombre)) return false;
  // These are prefixes, so "A901" also shuts out A901b. The comparisons here and in the list above
  // respect letter case: "Version" is excluded, but "VERSION" would pass.
  return !nombre.startsWith(QLatin1String("MSys")) && !nombre.startsWith(QLatin1String("Auditoria")) &&
         !nombre.startsWith(QLatin1String("A901"));
}

// The order matters: the list is rebuilt last so that it includes tables the upgrade has just
// added. A new database skips the upgrade because its tables were made from the current
// definitions.
void PrepararBaseUsuario(CBaseDatos& base, bool baseNueva, const Reportero& reportar) {
  if (!baseNueva) ActualizarEsquema(base, reportar);
  VerificarVersion(base, reportar);
  ReconstruirXTablas(base, reportar);
}

}  // namespace kvx::schema
