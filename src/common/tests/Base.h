#pragma once
// Small databases for the tests, made with the database layer's own SQL.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "platform/db/CBaseDatos.h"

namespace kvx::prueba {

inline std::unique_ptr<db::CBaseDatos> CrearBase(const QString& archivo, const QStringList& sentencias) {
  auto base = std::make_unique<db::CBaseDatos>();
  base->Abrir(archivo, QString(), false, true);
  for (const QString& s : sentencias) base->Ejecutar(s);
  return base;
}

inline long Contar(db::CBaseDatos& base, const QString& sql, const QVariantList& p = {}) {
  RecordsetPtr rs = base.AbrirRecordset(sql, db::dbOpenSnapshot, p);
  const long n = rs->EOF_() ? 0 : rs->Value(0).toLongLong();
  rs->Close();
  return n;
}

}  // namespace kvx::prueba
