#include "Base.h"

#include <gtest/gtest.h>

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
      FAIL() << s.toStdString() << ": " << e.Description().toStdString();
    }
  }
}
