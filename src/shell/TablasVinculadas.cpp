#include "shell/TablasVinculadas.h"

#include <QDir>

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
  int vinculadas = 0;
  const QString catalogo = QStringLiteral(";DATABASE=") + QDir::toNativeSeparators(archivoSistema);
  for (const QString& t : TablasCatalogo()) Vincular(base, t, catalogo, reportar, vinculadas);
  const QString cad = QStringLiteral("dBase III;DATABASE=") + QDir::toNativeSeparators(carpetaCad);
  for (const QString& t : TablasCad()) Vincular(base, t, cad, reportar, vinculadas);
  base.TableDefs().Refresh();
  return vinculadas;
}

}  // namespace kvx::shell
