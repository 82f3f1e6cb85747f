// The import of procedure files of the sibling applications TEKUN and LORBE.

#include <QFile>
#include <QFileInfo>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Transaccion.h"
#include "exchange/Comun.h"
#include "exchange/Exchange.h"
#include "exchange/Externo.h"
#include "exchange/Insercion.h"
#include "exchange/Valores.h"
#include "platform/forms/ServicioDialogos.h"
#include "common/Textos.h"

namespace kvx::exchange {

using namespace detail;


namespace {

// Far above the longest row of a sibling table (its texts are a few hundred
// characters), far below what would strain the memory.
constexpr qint64 kLargoMaximoLineaExterna = 1024 * 1024;

void InformarFallaExterna(const std::exception& e, const QString& fila) {
  const int numero = NumeroError(e);
  auto* archivo = dynamic_cast<const ErrorArchivo*>(&e);
  if (numero == 3021) {
    Mostrar(QString(kvx::textos::NoHayRegistrosActivos), forms::vbExclamation, kError);
  } else if ((archivo && archivo->Clase() == ErrorArchivo::Tabla) || numero == 3078) {
    Mostrar(QString(kvx::textos::ErrorEnElArchivoDeImportacion) + kCRCR + Descripcion(e),
            forms::vbExclamation, kError);
  } else if (archivo && archivo->Clase() == ErrorArchivo::Columna) {
    Mostrar(QStringLiteral("El archivo de Importación no coincide con la actual base de datos"),
            forms::vbExclamation, kError);
  } else {
    const QString desc = archivo ? archivo->Descripcion() : Descripcion(e);
    Mostrar(fila.isEmpty() ? desc : desc + kCRCR + LineaLegible(fila), forms::vbOKOnly);
  }
}

}  // namespace

bool ImportarTramiteExterno(const QString& archivo, long idTramite) {
  if (DemasiadoGrande(archivo)) return false;
  CursorOcupado cursor;
  CBaseDatos& base = *vgo_Base;
  const QString nombre = QFileInfo(archivo).fileName();
  // the row being inserted, written out as text only for a failure's message
  LineaExterna partes;
  const TablaExterna* tabla = nullptr;
  try {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
      throw ErrorArchivo(ErrorArchivo::Otro,
                         QString(kvx::textos::NoSePuedeAbrirElArchivo).arg(archivo, f.errorString()));
    // events served after each block read, whatever the lines hold; an
    // over-long line refused by its length before it is held whole
    LectorLineas lineas(f, kLargoMaximoLineaExterna, ProcesarEventos);
    QByteArray bytes;
    QStringList destinos;
    for (const TablaExterna& t : TablasExternas()) destinos << QString::fromLatin1(t.tabla);
    Insertador insertador(base, destinos);
    Transaccion guarda(base);
    while (lineas.Siguiente(bytes)) {
      tabla = nullptr;
      // one byte a character: a line decodes as the whole file would; the
      // bytes go at once, so the line is held once
      partes = PartirLineaExterna(DeCp1252(bytes));
      bytes.clear();
      if (partes.tipo == LineaExterna::Vacia) continue;
      if (partes.tipo == LineaExterna::SinTabla) {
        guarda.Deshacer();
        cursor.Restaurar();
        Mostrar(QStringLiteral("Error - La línea a importar debe comenzar con el Nombre de la Tabla de referencia"),
                forms::vbExclamation, kAtencion);
        return false;
      }
      const TablaExterna* t = BuscarTablaExterna(partes.tabla);
      if (!t)
        throw ErrorArchivo(ErrorArchivo::Tabla,
                           QStringLiteral("La tabla '%1' no se admite en la importación.").arg(partes.tabla));
      tabla = t;
      const std::vector<Literal> literales = LeerValoresExternos(partes.valores);
      if (literales.size() != t->columnas.size())
        throw ErrorArchivo(ErrorArchivo::Otro,
                           QStringLiteral("La línea de la tabla %1 tiene %2 valores y se esperaban %3.")
                               .arg(partes.tabla)
                               .arg(literales.size())
                               .arg(t->columnas.size()));
      const db::CTableDef& def = insertador.Definicion(QString::fromLatin1(t->tabla));
      QStringList nombres = {QStringLiteral("Cuit"), QStringLiteral("Id_Tramite")};
      QVariantList valores = {vgd_Cuit, static_cast<qlonglong>(idTramite)};
      for (size_t i = 0; i < literales.size(); ++i) {
        const QString col = QString::fromLatin1(t->columnas[i]);
        const db::CField* campo = def.Campo(col);
        if (!campo)
          throw ErrorArchivo(ErrorArchivo::Columna,
                             QString(kvx::textos::LaColumnaNoExisteEnLaTabla).arg(col, def.Name));
        nombres << campo->Name;
        valores << ValorParaColumna(literales[i], campo->Type, campo->Name);
      }
      insertador.InsertarValores(def.Name, nombres, valores);
      ProcesarEventos();
    }
    if (lineas.Excedida())
      throw ErrorArchivo(ErrorArchivo::Otro,
                         QStringLiteral("La línea %1 del archivo %2 mide más de %3 MB: ninguna fila de un trámite "
                                        "ocupa tanto. No se importó ningún dato.")
                             .arg(lineas.Numero())
                             .arg(nombre)
                             .arg(kLargoMaximoLineaExterna / (1024 * 1024)));
    guarda.Confirmar();
  } catch (const std::exception& e) {
    cursor.Restaurar();
    QString fila;
    if (tabla) {
      QStringList columnas = {QStringLiteral("Cuit"), QStringLiteral("Id_Tramite")};
      for (const char* c : tabla->columnas) columnas << QString::fromLatin1(c);
      // Not a statement: the failing row, shown in the failure's message as the
      // line it stands for.
      fila = QStringLiteral("INSERT INTO ") + QString::fromLatin1(tabla->tabla) + QStringLiteral(" (") +
             columnas.join(u',') + QStringLiteral(") Values (") + CuitTexto() + u',' + QString::number(idTramite) +
             partes.valores + QStringLiteral(");");
    }
    InformarFallaExterna(e, fila);
    return false;
  }
  const bool valido = fmb_ValidarImportacion(QString::number(idTramite));
  cursor.Restaurar();
  if (valido) {
    Mostrar(QStringLiteral("Importación Realizada con Exito."), forms::vbExclamation, kAtencion);
    return true;
  }
  Mostrar(QStringLiteral("Archivo de Importación ") + nombre + QStringLiteral(" con Errores."),
          forms::vbCritical, kAtencion);
  BorrarTramite(idTramite);
  return false;
}

}  // namespace kvx::exchange
