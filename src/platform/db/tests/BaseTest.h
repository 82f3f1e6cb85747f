#pragma once
// A database file in a temporary folder, for the tests of the database layer.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db/CBaseDatos.h"

namespace kvx::db::pruebas {

class BaseTemporal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    archivo_ = dir_.filePath("KVX.mdb");
    base_.Abrir(archivo_, QStringLiteral("x"), false, true);
  }
  QString ruta(const QString& n) const { return dir_.filePath(n); }

  // Runs statements, failing the test with the engine's text when one fails.
  void correr(std::initializer_list<const char*> sentencias) {
    for (auto s : sentencias) {
      try {
        base_.Ejecutar(QString::fromUtf8(s));
      } catch (const ErrorJet& e) {
        FAIL() << s << " -> " << e.Number() << " " << e.Description().toStdString();
      }
    }
  }
  int numeroError(const QString& sql, const QVariantList& p = {}) {
    try {
      if (sql.trimmed().startsWith("select", Qt::CaseInsensitive)) base_.AbrirRecordset(sql, dbOpenDefault, p);
      else base_.Ejecutar(sql, p);
    } catch (const ErrorJet& e) {
      return e.Number();
    }
    return 0;
  }

  QTemporaryDir dir_;
  QString archivo_;
  CBaseDatos base_;
};

}  // namespace kvx::db::pruebas
