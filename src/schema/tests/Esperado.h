#pragma once
// Expectations of the tests, read from the definitions as written for people,
// and the helpers that compare a database with them or with another database.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/db/CBaseDatos.h"
#include "platform/prueba/ImprimirQt.h"
#include "schema/Esquema.h"

#include <ostream>

const char* TextoTablasEsperadas();
const char* TextoGrupoEsperado();

struct CampoEsperado {
  QString nombre;
  int tipo = 0;
  int tamano = 0;
  bool requerido = false;
  bool ceroLongitud = false;
  QString defecto;
  long atributos = 0;
};

struct TablaEsperada {
  QString nombre;
  QStringList clave;  // empty: no index at all
  std::vector<CampoEsperado> campos;
};

// The 72 tables of a new user database, in creation order.
const std::vector<TablaEsperada>& TablasEsperadas();
const TablaEsperada& TablaEsperadaDe(const QString& nombre);

// The 64 names of the per-procedure list of a new database, in the readers' order.
const QStringList& NombresXTablas();

// Collects what a step reports.
struct Mensajes {
  QStringList textos;
  kvx::schema::Reportero reportero() {
    return [this](const QString& t) { textos.append(t); };
  }
};

// Local tables of a database, in its order of table definitions.
QStringList TablasLocales(kvx::db::CBaseDatos& base);

// What the database layer keeps today. A definition property that the layer
// cannot hold yet is reported once on the test output instead of failing every
// table; the checks become strict by themselves once the layer holds it.
bool CapaGuardaAtributosDeMemo();
bool CapaRechazaNuloEnIndiceRequerido();

// Checks one table of base against its expectation (gtest assertions).
void CompararConEsperado(kvx::db::CBaseDatos& base, const TablaEsperada& t);

// Checks that a table has the same definition in two databases. With
// soloForma, field order and widths are not compared (an upgraded table that
// received columns by statement, which stand last); type, size, Required, the
// empty-text rule and the default still are.
// otrosTipos: fields whose type in b differs, with that type.
void CompararTablas(kvx::db::CBaseDatos& a, kvx::db::CBaseDatos& b, const QString& tabla, bool soloForma,
                    const QHash<QString, int>& otrosTipos = {});

// Reads one value of the first row that meets a condition.
QVariant Valor(kvx::db::CBaseDatos& base, const QString& tabla, const QString& campo,
               const QString& condicion = QStringLiteral("True"));
long Filas(kvx::db::CBaseDatos& base, const QString& tabla);
