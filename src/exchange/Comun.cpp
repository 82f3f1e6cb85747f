/*
 * Supports the script readers and writers with user messages, error translation, the wait cursor,
 * a size check and a column width lookup. A caught exception goes through NumeroError and
 * Descripcion, which recognise the database and decoder errors by dynamic type, and the resulting
 * text reaches the user through Mostrar. CursorOcupado changes application-wide cursor state, so
 * callers restore it before showing a message that ends their work.
 */
#include "exchange/Comun.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "exchange/Exchange.h"
#include "exchange/Valores.h"
#include "platform/format/Formato.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/xml/Escritura.h"

namespace kvx::exchange::detail {

QString LineaLegible(const QString& linea) {
  constexpr qsizetype kLargo = 200;
  QString r;
  // The limit counts source characters, so the result can be longer than 200: a tab counts as one
  // but is written as \x09.
  const qsizetype n = std::min(linea.size(), kLargo);
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = linea[i].unicode();
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
      r += QStringLiteral("\\x") + QString::number(int(c), 16).toUpper().rightJustified(2, u'0');
    else
      r += linea[i];
  }
  if (linea.size() > kLargo)
    r += QStringLiteral("… (%1 más)").arg(format::Cantidad(linea.size() - kLargo, QStringLiteral("carácter"),
                                                           QStringLiteral("caracteres")));
  return r;
}

QString TextoFallaArchivo(int numero, const QString& archivo) {
  // The folder is named: a full disk is mended by freeing the folder's disk.
  // The cause in the words every write of the program uses.
  const QFileInfo fi(archivo);
  return QStringLiteral("No se pudo escribir el archivo ") + fi.fileName() + QStringLiteral(" en la carpeta ") +
         QDir::toNativeSeparators(fi.absolutePath()) + QStringLiteral(": ") + xml::CausaDeError(numero) + u'.';
}

bool DemasiadoGrande(const QString& archivo) {
  const QFileInfo fi(archivo);
  // A file of exactly the limit passes. A missing file has size 0 and passes too, leaving the
  // failure to whoever opens it.
  if (fi.size() <= kTamanoMaximoImportacion) return false;
  constexpr double kMB = 1024.0 * 1024.0;
  Mostrar(QStringLiteral("El archivo %1 ocupa %2 MB; ningún trámite ni relevamiento ocupa más de %3 MB.")
                  .arg(fi.fileName(), format::NumeroPantalla(double(fi.size()) / kMB, 1, true),
                       format::NumeroPantalla(double(kTamanoMaximoImportacion) / kMB, 0, true)) +
              kCRCR +
              QStringLiteral("No es un archivo de importación: no se importó ningún dato."),
          forms::vbExclamation, kAtencion);
  return true;
}

int Mostrar(const QString& texto, int estilo, const QString& titulo) {
  return forms::MsgBox(texto, estilo, titulo);
}

CursorOcupado::CursorOcupado() {
  // The cast also fails when there is no application object, so activo_ stays false and Restaurar
  // has nothing to undo.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    activo_ = true;
  }
}

CursorOcupado::~CursorOcupado() { Restaurar(); }

void CursorOcupado::Restaurar() {
  // Qt keeps override cursors on a stack. The flag makes an early call followed by the destructor
  // pop once, not remove a cursor set by someone else.
  if (activo_) {
    QGuiApplication::restoreOverrideCursor();
    activo_ = false;
  }
}

void ProcesarEventos() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

int NumeroError(const std::exception& e) {
  if (auto* j = dynamic_cast<const db::ErrorJet*>(&e)) return j->Number();
  if (auto* d = dynamic_cast<const ErrorDesborde*>(&e)) return d->Number();
  return 0;
}

QString Descripcion(const std::exception& e) {
  if (auto* j = dynamic_cast<const db::ErrorJet*>(&e)) return j->Description();
  return QString::fromUtf8(e.what());
}

// Fixed notation with no decimals keeps a long number from being written with an exponent.
QString CuitTexto() { return QString::number(vgd_Cuit, 'f', 0); }

}  // namespace kvx::exchange::detail

namespace kvx::exchange::detail {

// Answers 0 for a column that is missing, is not text or cannot be looked up; callers must read 0
// as "width unknown", not as "no room".
int AnchoColumna(db::CBaseDatos& base, const QString& tabla, const QString& columna) {
  try {
    const db::CTableDef def = base.TableDefs().Item(tabla);
    const db::CField* c = def.Campo(columna);
    return c && (c->Type == db::dbText) ? c->Size : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace kvx::exchange::detail
