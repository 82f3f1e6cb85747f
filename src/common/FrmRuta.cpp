/*
 * Runs the folder chooser and keeps its answer in two file-level variables. The answer is that of
 * the latest Mostrar, whoever called it, and a cancelled one clears the earlier path too.
 */
#include "common/FrmRuta.h"

#include <QDir>

#include "common/Comunes.h"
#include "platform/forms/ServicioDialogos.h"

namespace kvx {

namespace {
bool g_aceptado = false;
QString g_ruta;
}  // namespace

QString FrmRuta::CarpetaPropuesta() { return fgs_CarpetaAplicativosTemp(); }

void FrmRuta::Mostrar(QWidget* duenio) {
  const QString elegida =
      forms::ServicioDialogos::ElegirCarpeta(duenio, QLatin1String(kTitulo), CarpetaPropuesta());
  g_aceptado = !elegida.isEmpty();
  g_ruta = g_aceptado ? QDir::cleanPath(elegida) : QString();
}

bool FrmRuta::CerroAceptando() { return g_aceptado; }

QString FrmRuta::DevolverRuta() { return g_ruta; }

}  // namespace kvx
