#pragma once
// A user database for the transfer tests: the whole schema, the procedure
// catalog seed, and small helpers to insert fixture rows and read documents.

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/prueba/ImprimirQt.h"
#include "schema/Esquema.h"
#include "transfer/TramitePaquete.h"

namespace kvx::prueba {

using Fila = std::vector<std::pair<const char*, QVariant>>;

inline constexpr double kCuit = 20123456786;

class BaseTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    ReiniciarContexto();
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath("KVX.mdb");
    ASSERT_TRUE(schema::fgb_CrearMdb(ruta));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(ruta);
    schema::ReconstruirXTablas(*vgo_Base);
    Sembrar(QStringLiteral(KVX_DATA_DIR "/sistema/01_tramites.sql"));
    vgd_Cuit = kCuit;
    salida = dir.filePath("salida");
    QDir().mkpath(salida);
  }
  void TearDown() override {
    if (vgo_Base) vgo_Base->Cerrar();
    vgo_Base.reset();
  }
  // Runs a seed file of Jet statements, one per ';' at a line end.
  static void Sembrar(const QString& archivo) {
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << archivo.toStdString();
    QString sentencia;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
      if (linea.trimmed().startsWith(QLatin1String("--"))) continue;
      sentencia += linea + u'\n';
      if (linea.trimmed().endsWith(u';')) {
        QString s = sentencia.trimmed();
        s.chop(1);
        vgo_Base->Ejecutar(s);
        sentencia.clear();
      }
    }
  }
  static void Insertar(const char* tabla, const Fila& fila) {
    QStringList cols, marcas;
    QVariantList valores;
    for (const auto& [c, v] : fila) {
      cols << QString::fromLatin1(c);
      marcas << QStringLiteral("?");
      valores << v;
    }
    vgo_Base->Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QString::fromLatin1(tabla), cols.join(u','), marcas.join(u',')),
                       valores);
  }
  // The procedure row; the class and type go into the context as the list sets them.
  static void Tramite(long id, long clase, long subtra, const Fila& mas = {}) {
    Fila f{{"Cuit", kCuit}, {"Id_Tramite", int(id)}, {"Id_Tipo", int(clase)}, {"Id_Subtra", int(subtra)},
           {"Id_Destino", 1}, {"Id_NDD", 2}, {"tra_Aclara", QStringLiteral("Casa Ñandú")},
           {"tra_final", QStringLiteral("Si")}, {"tra_EnCarac", QStringLiteral("P")}, {"Id_Profes", 1},
           {"tra_Origen", QStringLiteral("KVX")}, {"tra_Version", QStringLiteral("1.0.24")},
           {"Id_OrigenTra", 2}};
    for (const auto& m : mas) {
      bool puesto = false;
      for (auto& x : f)
        if (qstrcmp(x.first, m.first) == 0) { x.second = m.second; puesto = true; }
      if (!puesto) f.push_back(m);
    }
    Insertar("Tramites", f);
    vgl_IdTramite = id;
    vgl_IdTipo = clase;
    vgl_IdSubtra = (clase == 3 || clase == 8 || clase == 9 || clase == 13) ? subtra % 10 : subtra;
  }
  // The procedure the list has open, as its package action hands it over:
  // its row read once.
  static transfer::TramitePaquete Abierto() { return transfer::LeerTramitePaquete(*vgo_Base, kCuit, vgl_IdTramite); }
  static void Parcela(long id, long ordinal, long tipo, const Fila& mas = {}) {
    Fila f{{"Cuit", kCuit}, {"Id_Tramite", int(id)}, {"Id_Ordinal", int(ordinal)}, {"Id_TipoParc", int(tipo)},
           {"det_pdo", 12}, {"det_pda", 3456 + int(ordinal)}, {"det_Circ", 0}, {"det_Secc", QStringLiteral("b ")},
           {"det_ChaN", 0}, {"det_MzaN", 45}, {"det_MzaL", QStringLiteral("a")}, {"det_ParN", 7},
           {"Id_EstadoC", 1}, {"Id_EstadoP", 1}, {"det_Tramitar", true}, {"det_Visado", QStringLiteral("V1")},
           {"det_Intere", QStringLiteral("*")}};
    for (const auto& m : mas) {
      bool puesto = false;
      for (auto& x : f)
        if (qstrcmp(x.first, m.first) == 0) { x.second = m.second; puesto = true; }
      if (!puesto) f.push_back(m);
    }
    Insertar("TramitesDetalle", f);
  }

  QTemporaryDir dir;
  QString salida;
};

// Names of an element's child elements, in order.
inline QStringList Hijos(const QDomElement& e) {
  QStringList n;
  for (QDomElement h = e.firstChildElement(); !h.isNull(); h = h.nextSiblingElement()) n << h.tagName();
  return n;
}
// The element at a path of names ("subtramites/subtramite/parcelaOrigen"), each
// step the first child of that name.
inline QDomElement En(const QDomElement& desde, const QString& camino) {
  QDomElement e = desde;
  for (const QString& paso : camino.split(u'/')) e = e.firstChildElement(paso);
  return e;
}

}  // namespace kvx::prueba
