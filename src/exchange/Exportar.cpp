// The writers of the procedure script and of the audit script.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "exchange/Comun.h"
#include "exchange/Exchange.h"
#include "exchange/Valores.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"

namespace kvx::exchange {

using namespace detail;

namespace {

const QString kPhCuit = QStringLiteral("<#>CUIT<#>");
const QString kPhTramite = QStringLiteral("<#>ID_TRAMITE<#>");
// Stands in for the apostrophe inside quoted values, which would otherwise end the literal early.
const QChar kAcento(0x00B4);

// The file itself failed (a full disk, ...): one message, and the export stops.
struct ErrorEscritura : std::runtime_error {
  // The base class holds the message as UTF-8 for what(); texto keeps the QString that the export
  // functions show.
  explicit ErrorEscritura(const QString& texto) : std::runtime_error(texto.toStdString()), texto(texto) {}
  QString texto;
};

// One coded physical line with its CR LF.
void EscribirLinea(QFile& f, const QString& logica) {
  // Base64 output has no line breaks, so a value containing CR LF still fills one physical line. A
  // character outside Windows-1252 is already lost as "?" at this point.
  QByteArray b = fgs_CodificaBase64(logica).toLatin1();
  b.append("\r\n");
  // A short write counts as a failure, and errno is read at once, before another call can change
  // it.
  if (f.write(b) != b.size()) throw ErrorEscritura(TextoFallaArchivo(errno, f.fileName()));
}

// A file that could not be written ends the export: what it holds is cut short
// and goes, so that no partial script can be imported later.
void Desechar(QFile& f) {
  f.close();
  f.remove();
}

// Selects the rendering rules. Tramite replaces Id_Tramite with a placeholder; Fiscalizacion
// writes that column as an ordinary value, trims texts and turns a null double into 0.
enum class Guion { Tramite, Fiscalizacion };

// A text without its leading and trailing blanks: only the space is a blank,
// a tab or a line end at either end is part of the value and travels.
QString SinBlancos(const QString& t) {
  // The second loop stops at i, so a text of spaces alone gives an empty result and never a
  // negative length.
  qsizetype i = 0, j = t.size();
  while (i < j && t.at(i) == QLatin1Char(' ')) ++i;
  while (j > i && t.at(j - 1) == QLatin1Char(' ')) --j;
  return t.mid(i, j - i);
}

// A value as the script renders it, by the column's kind.
QString Renderizar(const db::CField& campo, const QVariant& v, Guion guion) {
  // The key columns are matched by name before the type is looked at, so their stored values, null
  // or not, stay out of the script.
  if (campo.Name.compare(QLatin1String("Cuit"), Qt::CaseInsensitive) == 0) return kPhCuit;
  if (guion == Guion::Tramite &&
      campo.Name.compare(QLatin1String("Id_Tramite"), Qt::CaseInsensitive) == 0)
    return kPhTramite;
  const bool nulo = EsNulo(v);
  switch (campo.Type) {
    case db::dbBoolean:
      return !nulo && v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case db::dbDate: {
      if (nulo) return QStringLiteral("Null");
      // The value is reduced to a date, so a time of day does not travel: 5 March 2024 at 15:30
      // becomes '2024/03/05'.
      const QDate d = FechaDeValor(v);
      return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('\'');
    }
    case db::dbDouble:
      if (nulo) return guion == Guion::Fiscalizacion ? QStringLiteral("0") : QStringLiteral("Null");
      return TextoDouble(v.toDouble());
    case db::dbLong:
    case db::dbInteger:
      return nulo ? QStringLiteral("0") : QString::number(v.toLongLong());
    default: {
      if (nulo) return QStringLiteral("''");
      // Any type not handled above is written as quoted text. D'Angelo becomes 'D´Angelo', one
      // character for one, so the length stays the same.
      QString t = v.toString();
      if (guion == Guion::Fiscalizacion) t = SinBlancos(t);
      t.replace(QLatin1Char('\''), kAcento);
      return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
  }
}

QString LineaInsercion(const QString& tabla, const CRecordset& rs, Guion guion) {
  QStringList columnas, valores;
  // Names and values are collected in the same pass, which keeps them in matching order in the
  // statement.
  for (int i = 0; i < rs.FieldCount(); ++i) {
    const db::CField& c = rs.Field(i);
    columnas << c.Name;
    valores << Renderizar(c, rs.Value(i), guion);
    if (guion == Guion::Fiscalizacion) ProcesarEventos();
  }
  return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(u',') +
         QStringLiteral(") Values (") + valores.join(u',') + QStringLiteral(");");
}

}  // namespace

QString LineaVersion() {
  return QStringLiteral("[Version]=V%1R%2").arg(kVersionMayor).arg(kVersionRevision);
}

QString NombreScriptTramite(double cuit, long idTramite) {
  QString pdo, pda;
  auto rs = vgo_Base->AbrirRecordset(
      QStringLiteral("Select det_Pdo, det_Pda From TramitesDetalle Where ") + DondeTramite(),
      db::dbOpenSnapshot, {cuit, static_cast<qlonglong>(idTramite)});
  if (!rs->EOF_()) {
    const QVariant a = rs->Value(0), b = rs->Value(1);
    // A null number leaves its part empty, so partido 12 with a null partida gives "KVX-12-".
    if (!EsNulo(a)) pdo = QString::number(a.toLongLong());
    if (!EsNulo(b)) pda = QString::number(b.toLongLong());
  }
  rs->Close();
  return QStringLiteral("KVX-") + pdo + QLatin1Char('-') + pda;
}

bool ExportarTramite(const QString& condicion, const QString& carpeta,
                     const QString& nombreArchivo, const QVariantList& valores) {
  CursorOcupado cursor;
  QFile f(QDir(carpeta).filePath(nombreArchivo + QStringLiteral(".txt")));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    // errno is saved first because restoring the cursor may run system calls that overwrite it.
    const int numero = errno;
    cursor.Restaurar();
    Mostrar(TextoFallaArchivo(numero, f.fileName()), forms::vbOKOnly);
    return false;
  }
  bool completo = true;
  QStringList tablas;
  // The whole list of tables is read and its recordset closed before any row is exported. A
  // database error here is shown and makes the answer false, but does not leave the function; a
  // write error does.
  try {
    auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select * From xTablas Order by Nombre"),
                                       db::dbOpenSnapshot);
    while (!rs->EOF_()) {
      tablas << rs->Value(QStringLiteral("Nombre")).toString();
      rs->MoveNext();
    }
    rs->Close();
    EscribirLinea(f, LineaVersion());
  } catch (const ErrorEscritura& e) {
    cursor.Restaurar();
    Desechar(f);
    Mostrar(e.texto, forms::vbOKOnly);
    return false;
  } catch (const std::exception& e) {
    Mostrar(Descripcion(e), forms::vbOKOnly);
    completo = false;
  }
  for (const QString& t : tablas) {
    // The try sits inside the loop so that a database error costs only the rest of this table.
    // Rows already written stay in the file, and completo remembers the failure.
    try {
      // The table names come from xTablas and the condition from the program.
      auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select * From [%1] Where %2").arg(t, condicion),
                                         db::dbOpenSnapshot, valores);
      while (!rs->EOF_()) {
        EscribirLinea(f, LineaInsercion(t, *rs, Guion::Tramite));
        ProcesarEventos();
        rs->MoveNext();
      }
      rs->Close();
      ProcesarEventos();
    } catch (const ErrorEscritura& e) {
      // The cursor is restored and the file removed before the message, since the box waits for
      // the user.
      cursor.Restaurar();
      Desechar(f);
      Mostrar(e.texto, forms::vbOKOnly);
      return false;
    } catch (const std::exception& e) {
      Mostrar(Descripcion(e), forms::vbOKOnly);
      completo = false;
    }
  }
  // QFile buffers its writes, so a full disk may show up only here, after each EscribirLinea has
  // succeeded. Skipping this check could report a truncated script as complete.
  if (!f.flush()) {
    const int numero = errno;
    cursor.Restaurar();
    Desechar(f);
    Mostrar(TextoFallaArchivo(numero, f.fileName()), forms::vbOKOnly);
    return false;
  }
  f.close();
  return completo;
}

// Unlike ExportarTramite, a failure does not return early: fallar shows it and clears completo,
// and the later steps still run where they can. The closing message appears in either case, so
// success is told by the return value.
bool ExportarFiscalizacion(const QString& condicion, const QString& carpeta,
                           const QString& nroFiscalizacion, const QString& descripcion) {
  CursorOcupado cursor;
  bool completo = true;
  auto fallar = [&](const QString& texto) {
    Mostrar(texto, forms::vbOKOnly);
    completo = false;
  };
  QFile f(QDir(carpeta).filePath(QStringLiteral("KVX-T") + nroFiscalizacion + QStringLiteral(".txt")));
  const bool abierto = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  if (!abierto) fallar(TextoFallaArchivo(errno, f.fileName()));
  bool escrito = abierto;  // false once the file itself failed: it goes
  // Stays null when the query fails, which is what the later test of rs relies on; the heading
  // lines are still written in that case.
  RecordsetPtr rs;
  try {
    rs = vgo_Base->AbrirRecordset(
        QStringLiteral("Select * From AuditoriaDetalle Where %1 Order By det_Pdo, det_Pda").arg(condicion),
        db::dbOpenSnapshot);
  } catch (const std::exception& e) {
    fallar(Descripcion(e));
  }
  if (abierto) {
    try {
      EscribirLinea(f, LineaVersion());
      EscribirLinea(f, QStringLiteral("[Tramite]=") + nroFiscalizacion);
      // The survey's description keeps one "IMPORTADO-" prefix however many
      // times it travels, and is cut to what the description column holds.
      QString desc = descripcion;
      // Removing each leading copy before adding one turns "IMPORTADO-IMPORTADO-Norte" into
      // "IMPORTADO-Norte".
      const QString prefijo = QStringLiteral("IMPORTADO-");
      while (desc.startsWith(prefijo)) desc.remove(0, prefijo.size());
      desc = prefijo + desc;
      const int ancho = AnchoColumna(*vgo_Base, QStringLiteral("Auditoria"), QStringLiteral("aud_Descrip"));
      // The cut comes after the prefix is added, so the prefix counts towards the width. The
      // apostrophe replacement below keeps the length, so it cannot exceed the column again. A
      // width of 0 means unknown and skips the cut.
      if (ancho > 0 && desc.size() > ancho) desc.truncate(ancho);
      desc.replace(QLatin1Char('\''), kAcento);
      EscribirLinea(f, QStringLiteral("INSERT INTO AUDITORIA (CUIT,AUD_NRO,AUD_DESCRIP,AUD_GENERADO) "
                                      "VALUES(<#>CUIT<#>,") +
                           nroFiscalizacion + QStringLiteral(",'") + desc + QStringLiteral("',FALSE);"));
    } catch (const ErrorEscritura& e) {
      fallar(e.texto);
      escrito = false;
    } catch (const std::exception& e) {
      fallar(Descripcion(e));
    }
  }
  if (rs) {
    try {
      while (!rs->EOF_()) {
        // The line is built even when there is no file to write to, so the walk still meets and
        // reports a row that cannot be read.
        const QString linea = LineaInsercion(QStringLiteral("AuditoriaDetalle"), *rs, Guion::Fiscalizacion);
        if (escrito) EscribirLinea(f, linea);
        rs->MoveNext();
      }
    } catch (const ErrorEscritura& e) {
      fallar(e.texto);
      // Clearing escrito skips the flush and sends the file to Desechar; the recordset is still
      // closed below.
      escrito = false;
    } catch (const std::exception& e) {
      fallar(Descripcion(e));
    }
    rs->Close();
  }
  if (escrito && !f.flush()) {
    fallar(TextoFallaArchivo(errno, f.fileName()));
    escrito = false;
  }
  if (abierto && !escrito) Desechar(f);
  // After Desechar the file is already closed and this call does nothing; on the successful path
  // it is the real close.
  if (abierto) f.close();
  cursor.Restaurar();
  Mostrar(QStringLiteral("Exportación Finalizada"), forms::vbOKOnly);
  return completo;
}

}  // namespace kvx::exchange
