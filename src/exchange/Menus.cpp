// The main window's three import entries of the Archivo menu.

#include <QDir>
#include <QFileInfo>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "exchange/Comun.h"
#include "exchange/Exchange.h"
#include "platform/forms/ServicioDialogos.h"
#include "common/Textos.h"

namespace kvx::exchange {

using namespace detail;

namespace {

// Asks for a file until the user picks one whose name passes the check or
// leaves the dialog; answers the full path, or nothing.
QString ElegirArchivo(QWidget* duenio, const QString& filtro, const std::function<bool(const QString&)>& nombreValido,
                      const QString& aviso) {
  forms::OpcionesArchivo op;
  op.filtro = filtro;
  op.carpetaInicial = CarpetaAplicativosTemp();
  op.debeExistir = true;
  for (;;) {
    const QString ruta = forms::ServicioDialogos::AbrirArchivo(duenio, op);
    if (ruta.isEmpty()) return {};
    if (nombreValido(QFileInfo(ruta).fileName())) return QFileInfo(ruta).absoluteFilePath();
    Mostrar(aviso, forms::vbExclamation, kAtencion);
  }
}

// The three import entries ask with a plain Yes/No box: the title and the
// buttons, no icon.
bool Confirmar(const QString& texto) {
  return Mostrar(texto, forms::vbYesNo, kAtencion) == forms::vbYes;
}

void Reconstruccion(QWidget* duenio, const std::function<void()>& recargar, bool avaluo) {
  if (!Confirmar(QStringLiteral("Este Proceso Importa trámites Generados por esta Aplicación.") + kCRCR +
                 QStringLiteral("SOLO PARA PERSONAL AUTORIZADO DEL AREA DE FISCALIZACION DE LA QMR.") + kCRCR +
                 QString(kvx::textos::ContinuaLaOperacion)))
    return;
  const QString ruta = ElegirArchivo(
      duenio, QStringLiteral("Archivos KVX|KVX-*.txt"),
      [](const QString& n) { return n.startsWith(QLatin1String("KVX-")) && n.endsWith(QLatin1String(".txt")); },
      QStringLiteral("Seleccione un Archivo con Nombre 'KVX-pdo-pda.txt' para la Importación "));
  if (ruta.isEmpty()) return;
  // The reconstruction-of-valuation mode lasts exactly as long as the import.
  struct Modo {
    explicit Modo(bool on) { vgb_RecAvaluo = on; }
    ~Modo() { vgb_RecAvaluo = false; }
  } modo(avaluo);
  ImportarTramite(ruta);
  if (recargar) recargar();
}

}  // namespace

QString CarpetaAplicativosTemp() { return fgs_CarpetaAplicativosTemp(); }

void mnu_Recontru_Click(QWidget* duenio, const std::function<void()>& recargarLista) {
  Reconstruccion(duenio, recargarLista, false);
}

void mnu_RecontruAvaluo_Click(QWidget* duenio, const std::function<void()>& recargarLista) {
  Reconstruccion(duenio, recargarLista, true);
}

void mnuImportaTEKUN_LORBE_Click(QWidget* duenio, const std::function<void()>& recargarLista) {
  if (!Confirmar(QStringLiteral("Este Proceso Importa trámites Generados por la Aplicación TEKUN/LORBE.") + kCRCR +
                 QString(kvx::textos::ContinuaLaOperacion)))
    return;
  const QString ruta = ElegirArchivo(
      duenio, QStringLiteral("Archivos TEKUN|cKVX*.txt"),
      [](const QString& n) {
        return n.startsWith(QLatin1String("cKVX")) && n.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
      },
      QStringLiteral("Seleccione un Archivo con Nombre 'cKVXxxxx.txt' para la Importación "));
  if (ruta.isEmpty()) return;
  ImportarTramiteExterno(ruta, fgl_ProximoTramite());
  if (recargarLista) recargarLista();
}

}  // namespace kvx::exchange
