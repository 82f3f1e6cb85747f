// The audit document of a block survey (Fiscalizacion.xml).
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/xml/XmlDom.h"
#include "transfer/Documentos.h"
#include "transfer/Escritor.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace kvx::transfer {

namespace {
// Builds the survey's tree in memory only; saving and packing are left to GenerarXmlFiscalizacion
// below. Each read runs in a Paso, so a failing one is shown and remembered in Fallo() while the
// remaining groups are still written.
class EscritorFiscalizacion : public Escritor {
 public:
  using Escritor::Escritor;
  void Construir(double cuit, long nro) {
    // Goes before the first Nodo with a query, since Nodo passes no connection along.
    AsignarConexionXml(base_);
    // doc_ refers to the caller's document, so this drops whatever tree it held, and the caller
    // later saves the one built here.
    doc_ = QDomDocument();
    QDomElement raiz = doc_.createElement(QStringLiteral("fiscalizacion"));
    doc_.appendChild(raiz);
    Texto(raiz, QStringLiteral("fechaFiscalizacion"), format::FechaXml(QDate::currentDate()));
    // Carries the survey's number, tramite.nroFiscaliz, and not the procedure's id.
    Texto(raiz, QStringLiteral("numeroTramite"), QString::number(nro));
    // An error while opening or moving through the rows ends the whole loop. Errors inside one
    // group are caught by the inner steps, so the next group and the next row still run.
    Paso([&] {
      const QString sql = QStringLiteral("SELECT * FROM AuditoriaDetalle WHERE Cuit = ? And det_Nro=? "
                                         "Order by det_Nro, det_pdo, det_pda, det_mzaN");
      auto rs = Abrir(sql, {cuit, qlonglong(nro)});
      // A survey without rows is no failure: the document then holds just the date and the number.
      for (; !rs->EOF_(); rs->MoveNext()) {
        const QString pdo = QString::number(L(V(*rs, QStringLiteral("det_Pdo"))));
        const QString pda = QString::number(L(V(*rs, QStringLiteral("det_Pda"))));
        // the row's key: the survey, the partido and the partida, bound
        const QString cond = QStringLiteral("Cuit = ? And det_Nro=? And det_Pdo=? And det_Pda=?");
        // The values must stay in the order of cond's marks, because every query of the row binds
        // this same list. For survey 7, partido 55 and partida 1234 it binds the cuit, 7, 55,
        // 1234.
        const QVariantList clave{cuit, qlonglong(nro), qlonglong(L(V(*rs, QStringLiteral("det_Pdo")))),
                                 qlonglong(L(V(*rs, QStringLiteral("det_Pda"))))};
        QDomElement datos = Nodo(raiz, QStringLiteral("datosAFiscalizar"));
        Texto(datos, QStringLiteral("partido"), pdo);
        Texto(datos, QStringLiteral("partida"), pda);
        Paso([&] {
          Nodo(datos, QStringLiteral("nomenclatura"),
               QStringLiteral("SELECT det_Circ AS 'circunscripcion/Null', det_Secc AS 'seccion', det_ChaN AS 'chacraN/Null', "
                              "det_ChaL AS 'chacraL',det_QtaN AS 'quintaN/Null', det_QtaL AS 'quintaL', "
                              "det_FraN AS 'fraccionN/Null', det_FraL AS 'fraccionL',det_MzaN AS 'manzanaN/Null', "
                              "det_MzaL AS 'manzanaL', det_ParN AS 'parcelaN/Null', det_ParL AS 'parcelaL' "
                              "FROM AuditoriaDetalle WHERE ") +
                   cond,
               clave);
        });
        Paso([&] {
          auto f = Abrir(QStringLiteral("SELECT det_Carac, det_RelBaldio,det_RelDom, det_Cargado FROM AuditoriaDetalle WHERE ") +
                         cond,
                         clave);
          // When no row comes back, these four elements are left out altogether, whereas a null
          // field still gives its element.
          if (!f->EOF_()) {
            Texto(datos, QStringLiteral("caracteristica"), T(*f, QStringLiteral("det_Carac")));
            const QVariant rb = V(*f, QStringLiteral("det_RelBaldio"));
            const QVariant rd = V(*f, QStringLiteral("det_RelDom"));
            // A null becomes an element without text, which keeps it apart from a stored 0,
            // written as "0".
            Texto(datos, QStringLiteral("relevaBaldio"), Nulo(rb) ? QString() : rb.toString());
            Texto(datos, QStringLiteral("relevaDomicilio"), Nulo(rd) ? QString() : rd.toString());
            // B takes a null as false, so a row never marked gives "N"; -1 or a text such as "si"
            // gives "S".
            Texto(datos, QStringLiteral("efectuoRelevo"),
                  B(V(*f, QStringLiteral("det_Cargado"))) ? QStringLiteral("S") : QStringLiteral("N"));
          }
          f->Close();
        });
        QDomElement fiscalizados = Nodo(datos, QStringLiteral("datosFiscalizados"));
        Paso([&] {
          // The join needs a row of OpDestinosSub matching both Id_Destino and Id_NDD; otherwise
          // the query selects nothing. cond's columns carry no alias here, so a column of the same
          // name in OpDestinosSub would make them ambiguous.
          Nodo(fiscalizados, QStringLiteral("baldio"),
               QStringLiteral("SELECT iif(det_EsBaldio,'S','N') AS 'esBaldio', iif(det_Inconsis,'S','N') AS 'inconsistente', "
                              "det_SupRel AS 'superficieRelevada/Null', det_Data AS 'dataAproximada/', "
                              "det_EnConstr AS 'porcEnConstruccion/Null', b.Id_Destino AS 'destinoNDD', "
                              "iif(det_Abandon,'S','N') AS 'abandonado' FROM AuditoriaDetalle a, OpDestinosSub b WHERE ") +
                   cond + QStringLiteral(" And a.Id_Destino=b.des_Codigo And a.Id_NDD=b.des_SubCodigo"),
               clave);
        });
        Paso([&] {
          Nodo(fiscalizados, QStringLiteral("domicilio"),
               QStringLiteral("SELECT det_CodPos AS 'codigoPostal/Null', det_CPA AS 'codigoCPA', det_CodLoc AS 'CodigoLocalidad', "
                              "det_Local AS 'localidad', det_Calle AS 'calle', det_Numero AS 'numero/Null', "
                              "det_Complem AS 'complementoNumero' FROM AuditoriaDetalle WHERE ") +
                   cond,
               clave);
        });
      }
      rs->Close();
    });
  }
};
}  // namespace

bool GenerarXmlFiscalizacion(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                             const TramitePaquete& tramite, bool paqueteSeparado, const QString& aclaracion) {
  EscritorFiscalizacion e(conexion, doc);
  e.Construir(tramite.cuit, tramite.nroFiscaliz);
  // A failed build step does not stop the file from being written; it is carried in completo,
  // which bars the package at the end.
  bool completo = !e.Fallo();
  // Unlike Escritor's Paso, this one answers whether the step succeeded, so each caller chooses
  // between stopping at once and going on.
  auto paso = [&](auto&& f) {
    try {
      f();
      return true;
    } catch (const std::exception& ex) {
      Avisar(DescripcionError(ex), kPlano, QString());
      completo = false;
      return false;
    }
  };
  QString trabajo;
  if (!paso([&] { trabajo = CarpetaDeTrabajo(carpeta); })) return false;
  const QString temporal = RutaTemporal(trabajo, aclaracion);
  const QString final = RutaFinal(trabajo, aclaracion);
  // a failed save has told its cause: no rewrite of the file it did not write
  if (!paso([&] {
        QString error;
        // Registered before the save, so that a partly written file is also removed when the run's
        // files are deleted.
        RegistrarArchivoDeLaCorrida(temporal);
        if (!xml::GuardarXml(doc, temporal, &error)) throw std::runtime_error(error.toStdString());
      }))
    return false;
  if (!paso([&] { ReescribirXmlFiscalizacion(temporal, final); })) return false;
  QString nombreHash;
  // The digest name is taken while the file still has its final name, before the rename below. The
  // answer is ignored on purpose: a failure leaves nombreHash empty, which refuses the package
  // further down.
  if (paqueteSeparado) paso([&] { nombreHash = fgs_NombreConHash(u'\\' + QFileInfo(final).fileName(), final); });
  const QString fijo = QDir(trabajo).filePath(QStringLiteral("Fiscalizacion.xml"));
  const QString quedo = QDir(carpeta).filePath(QStringLiteral("Fiscalizacion.xml"));
  // Either copy blocks the run, and the destination's is named first. QFile::rename does not
  // overwrite, so without this check a copy in the working folder would only give the general
  // rename message.
  if (QFileInfo::exists(quedo) || QFileInfo::exists(fijo)) {
    Avisar(TextoYaExiste(QFileInfo::exists(quedo) ? quedo : fijo), kPlano, QString());
    return false;
  }
  if (!QFile::rename(final, fijo)) {
    Avisar(QString(kvx::textos::NoSePuedeRenombrarElArchivo).arg(QDir::toNativeSeparators(final)), kPlano, QString());
    return false;
  }
  // The rename gave the file a path not yet on the run's list; without this a failed run would not
  // delete it.
  RegistrarArchivoDeLaCorrida(fijo);
  PuntoDeParada("Fiscalizacion.xml");
  // For the procedure's package the file stays in the working folder, and the answer tells whether
  // every step succeeded. vgb_Cancelo is not touched on this path.
  if (!paqueteSeparado) return completo;

  vgb_Cancelo = false;
  // The order matters: ArmarZip is not called for an incomplete document or an empty digest name.
  const bool hecho = completo && !nombreHash.isEmpty() &&
                     ArmarZip(tramite, carpeta, nombreHash, QStringLiteral("Fiscalizacion.xml"), QStringLiteral("Script.txt"));
  if (!hecho) {
    // Set here as well because ArmarZip, which sets it on its own failures, may not have been
    // reached.
    vgb_Cancelo = true;
    BorrarArchivosDeLaCorrida();
    Avisar(QString(kvx::textos::NoSeHaGeneradoElDocumentoXml), kExclamacion, QString(kvx::forms::textos::TituloAtencion));
    return false;
  }
  // Forgets the paths without deleting anything, so a later cleanup does not act on the files of a
  // finished package.
  OlvidarArchivosDeLaCorrida();
  Avisar(QString(kvx::textos::SeHaGeneradoElDocumentoXmlEnLaCarpeta)
             .arg(QDir::toNativeSeparators(carpeta), QFileInfo(UltimoPaquete()).fileName()),
         kInformacion, QString(kvx::textos::ArchivoGenerado));
  return true;
}

}  // namespace kvx::transfer
