#include "exchange/Comun.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "exchange/Exchange.h"
#include "exchange/Valores.h"
#include "platform/forms/ServicioDialogos.h"

namespace kvx::exchange::detail {

int Mostrar(const QString& texto, int estilo, const QString& titulo) {
  return forms::MsgBox(texto, estilo, titulo);
}

CursorOcupado::CursorOcupado() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    activo_ = true;
  }
}

CursorOcupado::~CursorOcupado() { Restaurar(); }

void CursorOcupado::Restaurar() {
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

QString CuitTexto() { return QString::number(vgd_Cuit, 'f', 0); }

}  // namespace kvx::exchange::detail

namespace kvx::exchange::detail {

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
