#include "sections/drawing/UbicarPlano.h"

#include <QDir>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/Seccion.h"
#include "sections/drawing/Croquis.h"

namespace kvx::sections::drawing {

using namespace kvx::forms;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The last line of the boxes that refuse a chosen file's name.
constexpr char kRenombre[] = "Renombre el Archivo y Reintente";
void Error(const QString& texto) { vgo_Mensaje().MostrarError(texto, nullptr, 0); }

// The document row of the drawing, in one transaction: a failure leaves the
// rows as they were and is shown.
bool Registrar(TipoPlano tipo, const QString& carpeta, const QString& archivo, const QString& digesto) {
  const bool croquis = tipo == TipoPlano::Croquis;
  const Columnas columnas{
      {"det_Path", carpeta}, {"det_Archivo", archivo}, {"det_MarcaCAD", croquis ? "Si" : "No"}, {"det_Hash", digesto}};
  return EnTransaccion([&] {
    // The package takes one drawing: the sketch's replaces a scheme drawing
    // too, while other documents of the procedure stay.
    if (croquis)
      for (TipoPlano t : {TipoPlano::Croquis, TipoPlano::Esquema}) BorrarFilas(Documento(t));
    // The scheme's row keeps its ordinal; a new row is the procedure's first.
    Documento(tipo).Escribir(croquis ? Escritura::Insertar : Escritura::SegunExista, QVariant(), columnas,
                             {{"det_Ordinal", 0}});
  });
}

}  // namespace

QString DondeDocumento() { return DondeClave(kColumnasDocumento); }

QVariantList ClaveDocumento(TipoPlano tipo) {
  return ClaveDelTramite() << (tipo == TipoPlano::Croquis ? QStringLiteral("Croquis") : QStringLiteral("Esquema"));
}

DondeFilas Documento(TipoPlano tipo) {
  return {.tabla = "TramitesDocumentacion", .columnas = kColumnasDocumento, .clave = [tipo] { return ClaveDocumento(tipo); }};
}

bool UbicarPlano(const PedidoPlano& pedido, DialogoComun& dialogo, QWidget* duenio) {
  if (pedido.tipo == TipoPlano::Croquis) {
    if (pedido.modo == ConsultaVacia && (pedido.rural || pedido.hayAccesiones)) {
      Error(U("Primero Cargue los Datos de los Poligonos"));
      return false;
    }
    if (pedido.modo == Alta || pedido.modo == Modificacion) {
      Error(U("Primero Confirme los Datos que se están Modificando o Agregando"));
      return false;
    }
  }
  QString titulo, ruta;
  for (;;) {
    dialogo.Flags = DialogoComun::cdlOFNFileMustExist | DialogoComun::cdlOFNHideReadOnly;
    dialogo.Filter = QStringLiteral("Archivos CAD|*.DWG");
    dialogo.FilterIndex = 1;
    if (!dialogo.ShowOpen(duenio)) return false;  // cancelled: nothing changes
    titulo = dialogo.FileTitle;
    ruta = dialogo.FileName;
    // The one rule of a plan's file name, which the package and the import
    // of its script keep too: what it refuses here would never come back in.
    const RevisionNombrePlano revision = fgs_RevisarNombrePlano(titulo);
    if (revision.falta == FaltaNombrePlano::Blanco) {
      Error(U("Los Nombres de los Archivos No Pueden Contener Caracteres en Blanco") + kCR + kCR + U(kRenombre));
      return false;
    }
    if (revision.falta == FaltaNombrePlano::Extension) {
      Caja(U("Seleccione un Archivo con extensión 'DWG'"), vbExclamation);
      continue;
    }
    if (revision.Bien()) break;
    // "\" and ":" are folders and drives to the office's Windows machines
    // and to the other installations, which read the name from the package.
    Error(U("Los Nombres de los Archivos No Pueden Contener Barras, Dos Puntos ni Caracteres de Control") + kCR + kCR +
          U("El nombre ") + titulo + u' ' + revision.que + u'.' + kCR + kCR + U(kRenombre));
    return false;
  }
  // Folder and name split at the platform's separator only: a backslash is a
  // character of a name here.
  const QString interna = QDir::fromNativeSeparators(ruta);
  const qsizetype barra = interna.lastIndexOf(u'/');
  const QString carpeta = interna.left(barra + 1);
  const QString archivo = interna.mid(barra + 1).trimmed();
  // What the document row cannot hold is refused before anything is written.
  if (archivo.size() > kLargoArchivo) {
    Error(U("El Nombre del Archivo No Puede Superar los 50 Caracteres"));
    return false;
  }
  if (carpeta.size() > kLargoCarpeta) {
    Error(U("La Ubicación del Archivo No Puede Superar los 255 Caracteres"));
    return false;
  }
  // A drawing that cannot be read ends the operation as it was, and says why.
  Proteger([&] {
    if (!fgb_VerificarPlano(ruta)) return;
    const QString digesto = fgs_HashArchivo(archivo, carpeta.left(carpeta.size() - 1));
    Registrar(pedido.tipo, carpeta, archivo, digesto);
  });
  return true;
}

}  // namespace kvx::sections::drawing
