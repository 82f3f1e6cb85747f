#include "shell/TablasVinculadas.h"

#include "DisenoCad.h"

#include <QDir>

#include <utility>
#include <vector>

#include "common/Transaccion.h"

namespace kvx::shell {

const QStringList& TablasCatalogo() {
  static const QStringList tablas = {
      // procedure classes, types, destinations and motives
      "TipoTramite", "TramitesSub", "OpDestinos", "OpDestinosSub", "MotivosTramite", "MotivosProf_Rel",
      // parcels and their states
      "TipoParcela", "Estados", "EstadoParcela", "FormulariosRel",
      // owners and addresses
      "TipoDocumento", "TipoCuit", "TipoNatJur", "Provincias",
      // registry inscriptions
      "TipoInscDominio", "TipoInscSerie", "TipoInscDepto", "TipoRegistracion", "TipoCampos",
      // sides, attributes, notes and restrictions
      "Rumbo", "TipoCaraParcela", "TipoAtributoTierra", "NotasTipos", "NotasOrga", "NotasClases",
      "TipoInforme",
      // declaration forms and their characteristics
      "DatosFormularios", "Caracteris", "CaracValor", "Caracteris915", "Destinos", "Reciclado",
      "DatosReciclado", "TipoTierra", "EstadosProduccion", "TipoPlantaciones", "TipoPlantaVariedad",
      // horizontal property
      "TipoNotasPH", "DestinosUF"};
  return tablas;
}

const QStringList& TablasCad() {
  static const QStringList tablas = {"control", "car_mens", "ladosCat", "Poligono", "sup_entr", "sup_esca",
                                     "sup_ramp", "sup_comu", "UF",      "UC",       "nota_ph",  "PoligIC",
                                     "Planos",  "Lados",    "DatCompl", "Nomencla"};
  return tablas;
}

std::vector<db::CBaseDatos::CampoDbfDiseno> DisenoCad(const QString& tabla) {
  std::vector<db::CBaseDatos::CampoDbfDiseno> campos;
  for (const QString& linea : QString::fromLatin1(kDisenoCad).split(u'\n')) {
    const QString l = linea.trimmed();
    if (l.isEmpty() || l.startsWith(u'#')) continue;
    const QStringList p = l.split(u' ', Qt::SkipEmptyParts);
    if (p.size() < 5 || p[0].compare(tabla, Qt::CaseInsensitive) != 0) continue;
    db::CBaseDatos::CampoDbfDiseno c;
    c.nombre = p[1];
    c.tipo = p[2].isEmpty() ? 'C' : p[2].at(0).toLatin1();
    c.ancho = p[3].toInt();
    c.decimales = p[4].toInt();
    // the files are written by shapelib: a number with decimals is its 'N' too,
    // a logical field is 'L' of width 1
    campos.push_back(c);
  }
  return campos;
}

namespace {

void Vincular(db::CBaseDatos& base, const QString& nombre, const QString& conexion,
              const std::function<void(const QString&)>& reportar, int& vinculadas) {
  try {
    auto defs = base.TableDefs();
    if (defs.Existe(nombre)) {
      const db::CTableDef def = defs.Item(nombre);
      // A local table of that name is the user's data: never replaced by a link.
      if (!(def.Attributes & db::dbAttachedTable)) {
        if (reportar) reportar(QStringLiteral("La tabla %1 existe en la base del usuario y no se vincula.").arg(nombre));
        return;
      }
      defs.Delete(nombre);
    }
    base.VincularTabla(nombre, conexion, nombre);
    ++vinculadas;
  } catch (const db::ErrorJet& e) {
    if (reportar) reportar(e.Description());
  }
}

}  // namespace

int VincularTablas(db::CBaseDatos& base, const QString& archivoSistema, const QString& carpetaCad,
                   const std::function<void(const QString&)>& reportar) {
  const QString catalogo = QStringLiteral(";DATABASE=") + QDir::toNativeSeparators(archivoSistema);
  const QString cad = QStringLiteral("dBase III;DATABASE=") + QDir::toNativeSeparators(carpetaCad);
  // The links the file keeps were made again when it was opened: one that
  // names the same connection and answers is kept; only the others (a moved
  // catalog or Cad folder, a file or table gone) are made again.
  std::vector<std::pair<QString, const QString*>> rehacer;
  int vinculadas = 0;
  for (const QString& t : TablasCatalogo()) {
    if (base.VinculoVigente(t, catalogo)) ++vinculadas;
    else rehacer.push_back({t, &catalogo});
  }
  for (const QString& t : TablasCad()) {
    if (base.VinculoVigente(t, cad)) ++vinculadas;
    else rehacer.push_back({t, &cad});
  }
  if (rehacer.empty()) return vinculadas;
  // SQLite attaches a database file only outside a transaction: the first
  // link made again (which may attach the catalog) goes before the rest,
  // which are written in one transaction.
  Vincular(base, rehacer.front().first, *rehacer.front().second, reportar, vinculadas);
  if (rehacer.size() > 1) {
    TodoONada(base, [&] {
      for (size_t i = 1; i < rehacer.size(); ++i) Vincular(base, rehacer[i].first, *rehacer[i].second, reportar, vinculadas);
    });
  }
  base.TableDefs().Refresh();
  return vinculadas;
}

}  // namespace kvx::shell
