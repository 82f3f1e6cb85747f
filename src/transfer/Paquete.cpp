// The package action: the only part of the transfer package that talks to the
// user through dialogs; the documents are written by the writers.
#include "transfer/Paquete.h"

#include <QDir>
#include <QDomDocument>

#include <optional>

#include "audit/frmSeleccionAuditoria.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/TiposDeParcela.h"
#include "common/Transaccion.h"
#include "common/FrmRuta.h"
#include "exchange/Exchange.h"
#include "platform/format/Formato.h"
#include "platform/forms/ServicioDialogos.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/Escritor.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDebeIngresarLaUbicacionDelEsquema[] = "Debe Ingresar la Ubicación del Esquema Gráfico a Presentar.";

}  // namespace

namespace kvx::transfer {

namespace {
const QString kAtencion = QString(kvx::forms::textos::TituloAtencion);
const QString kNoGenerado = QString(kvx::textos::NoSeHaGeneradoElDocumentoXml);

QString Numero(const TramitePaquete& t) { return QString::number(t.id); }

// The first value a statement gives; the procedure's key is bound (its marks
// come from DondeTramite(), its values from the procedure's Clave()).
QVariant Primero(const QString& sql, const QVariantList& valores, const QVariant& defecto = {}) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, valores);
  QVariant v = rs->EOF_() ? defecto : rs->Value(0);
  rs->Close();
  if (!v.isValid() || v.isNull()) return defecto;
  return v;
}
long Contar(const QString& sql, const QVariantList& valores) {
  return Primero(sql, valores, 0).toLongLong();
}

// The procedure document's header row joins the procedure with the catalog
// rows of its destination and, in class 4, of its motive and the motive's
// relation to the profession; a procedure without one of them gets no header
// row, and its package could only fail after the folder was chosen. So the
// missing datum is named before anything is asked or written; the procedure
// stays final, since the header is mended in this list. Empty when the
// header is complete.
QString DatoFaltanteCabecera(const TramitePaquete& t) {
  if (t.clase == 13) return {};  // its header joins no catalog row
  const QString filtro = QStringLiteral(" Where t.Cuit=? And t.Id_Tramite=?");
  auto hay = [&](const QString& tablas, const QString& juntas) {
    return Contar(QStringLiteral("Select count(*) As Conta From Tramites t") + tablas + filtro + juntas, t.Clave()) > 0;
  };
  if (t.clase == 4) {
    if (!hay(QStringLiteral(", MotivosTramite m"), QStringLiteral(" And m.Id_Motivo=t.Id_Motivo")))
      return QStringLiteral("Debe Ingresar el Motivo del Trámite.");
    if (!hay(QStringLiteral(", MotivosProf_Rel r"),
             QStringLiteral(" And r.Id_Motivo=t.Id_Motivo And r.Id_Profe=t.Id_Profes")))
      return QStringLiteral("El Motivo del Trámite no Corresponde al Tipo de Profesional.");
  }
  if (!hay(QStringLiteral(", OpDestinosSub o"),
           QStringLiteral(" And o.des_Codigo=t.Id_Destino And o.des_Subcodigo=t.Id_NDD")))
    return QStringLiteral("Debe Ingresar el Destino del Trámite.");
  return {};
}

// Every parcel stored with a kind the document cannot write, named at once,
// so the user mends them all before finishing again. A kind the parcel
// identification mends (a parcel it added before it gave such parcels the
// kind of the parcels the procedure creates) is told with the window and
// the buttons that mend it; a kind no window lists (the possession parcel,
// a code the catalog lacks), with the one way out the program has. Empty
// when every parcel's kind is carried.
QString ParcelasDeTipoNoEnviado(const TramitePaquete& t) {
  auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select Id_TipoParc, det_Nomen, det_Pdo, det_Pda From TramitesDetalle Where ") +
                                         DondeTramite() + QStringLiteral(" Order by Id_TipoParc, Id_Ordinal"),
                                     db::dbOpenSnapshot, t.Clave());
  QStringList corrige, nadie;
  for (; !rs->EOF_(); rs->MoveNext()) {
    const QVariant tipo = rs->Value("Id_TipoParc");
    if (!tipo.isNull() && TipoQueLlevaElPaquete(long(tipo.toLongLong()))) continue;
    QString nombre = rs->Value("det_Nomen").toString().trimmed();
    if (nombre.isEmpty())
      nombre = format::TextoPantalla(rs->Value("det_Pdo")) + u'-' + format::TextoPantalla(rs->Value("det_Pda"));
    if (!tipo.isNull() && TipoQueLaIdentificacionCorrige(long(tipo.toLongLong())))
      corrige << nombre;
    else
      nadie << nombre + QStringLiteral(" (Tipo de Parcela ") + (tipo.isNull() ? QStringLiteral("vacío") : format::TextoPantalla(tipo)) + u')';
  }
  rs->Close();
  QStringList parrafos;
  if (corrige.size() == 1)
    parrafos << QStringLiteral("Trámite ") + Numero(t) + QStringLiteral(": la Parcela ") + corrige.first() +
                    QStringLiteral(" tiene un Tipo de Parcela que el paquete no lleva.\n") +
                    QStringLiteral("Ingrese en la Identificación del Inmueble, elija esa parcela, pulse Mod y Acep (toma el tipo de "
                                   "las parcelas que crea el trámite) y finalice el trámite nuevamente.");
  else if (!corrige.isEmpty())
    parrafos << QStringLiteral("Trámite ") + Numero(t) + QStringLiteral(": las Parcelas ") + format::Enumerar(corrige) +
                    QStringLiteral(" tienen un Tipo de Parcela que el paquete no lleva.\n") +
                    QStringLiteral("Ingrese en la Identificación del Inmueble, elija cada una de esas parcelas, pulse Mod y Acep "
                                   "(toman el tipo de las parcelas que crea el trámite) y finalice el trámite nuevamente.");
  if (!nadie.isEmpty())
    parrafos << QStringLiteral("Trámite ") + Numero(t) +
                    (nadie.size() == 1 ? QStringLiteral(": la Parcela ") + nadie.first() +
                                             QStringLiteral(" es de un tipo que esta aplicación no tramita y el paquete no lleva; "
                                                            "ninguna ventana la muestra para corregirla.\n")
                                       : QStringLiteral(": las Parcelas ") + format::Enumerar(nadie) +
                                             QStringLiteral(" son de tipos que esta aplicación no tramita y el paquete no lleva; "
                                                            "ninguna ventana las muestra para corregirlas.\n")) +
                    QStringLiteral("Elimine el trámite y cárguelo nuevamente con parcelas de origen, de las que crea el trámite o de "
                                   "la Ley 10.472.");
  return parrafos.join(QStringLiteral("\n\n"));
}

// The plans the package would pack that were not located on this machine
// (an imported procedure brings none of its folders): named at once, with the
// window that locates each again. Empty when every one is located here, or
// when the package takes none (an inspection that drops its documents).
QString DocumentosNoUbicados(const TramitePaquete& t, long cargados) {
  if (t.clase == 20 && cargados == 0 &&
      Primero(QStringLiteral("SELECT Id_EstadoP FROM TramitesDetalle WHERE ") + DondeTramite(), t.Clave(), 0).toLongLong() == 3)
    return {};  // its documents are removed before its package is made
  std::vector<DocumentoAdjunto> ajenos;
  for (const DocumentoAdjunto& d : DocumentosDelPaquete(*vgo_Base, t))
    if (d.ruta.isEmpty()) ajenos.push_back(d);
  return ajenos.empty() ? QString() : TextoDocumentosNoUbicados(t.id, ajenos);
}

void FallaDocumento(const TramitePaquete& t, const QString& texto) {
  forms::MsgBox(texto, forms::vbExclamation, kAtencion);
  TodoONada(*vgo_Base, [&t] {
    vgo_Base->Ejecutar(QStringLiteral("Update Tramites Set tra_Final='No' Where ") + DondeTramite(), t.Clave());
  });
}
}  // namespace

void InstalarMensajesDialogos() {
  InstalarReportero([](const QString& texto, int estilo, const QString& titulo) {
    forms::MsgBox(texto, estilo, titulo);
  });
}

DibujoFaltante DibujoQueFalta(const TramitePaquete& t) {
  if (t.clase != 3 || t.ley10472) return DibujoFaltante::Ninguno;
  const QString& cond = DondeTramite();
  const long estado = Primero(QStringLiteral("SELECT Id_EstadoC FROM TramitesDetalle WHERE ") + cond, t.Clave(), 0).toLongLong();
  const long cargados = estado == 3 ? 0
                                    : Contar(QStringLiteral("Select count(*) As Conta From Formularios Where ") + cond +
                                             QStringLiteral(" And frm_Estado='Cargada'"), t.Clave());
  const long documentos = Contar(QStringLiteral("Select count(*) As Conta From TramitesDocumentacion Where ") + cond +
                                 QStringLiteral(" And (det_Tipo='Croquis' or det_Tipo='Esquema')"), t.Clave());
  if (documentos > 0) return DibujoFaltante::Ninguno;
  if (cargados > 0) return DibujoFaltante::Croquis;
  return estado != 3 ? DibujoFaltante::Esquema : DibujoFaltante::Ninguno;
}

bool fmb_ControlarPaquete(const TramitePaquete& t) {
  const QString& cond = DondeTramite();
  const QString falta = DatoFaltanteCabecera(t);
  if (!falta.isEmpty()) {
    forms::MsgBox(falta, forms::vbExclamation, kAtencion);
    return false;
  }
  if (const QString parcelas = ParcelasDeTipoNoEnviado(t); !parcelas.isEmpty()) {
    FallaDocumento(t, parcelas);
    return false;
  }
  const long cargados =
      Contar(QStringLiteral("SELECT count(*) FROM Formularios WHERE ") + cond + QStringLiteral(" And frm_Estado='Cargada'"),
             t.Clave());
  if (const QString documentos = DocumentosNoUbicados(t, cargados); !documentos.isEmpty()) {
    FallaDocumento(t, documentos);
    return false;
  }
  if (t.clase == 3 && !t.ley10472) {
    switch (DibujoQueFalta(t)) {
      case DibujoFaltante::Croquis:
        FallaDocumento(t, QStringLiteral("Debe Ingresar la Ubicación del Croquis a Presentar."));
        return false;
      case DibujoFaltante::Esquema:
        FallaDocumento(t, QString::fromUtf8(kDebeIngresarLaUbicacionDelEsquema));
        return false;
      case DibujoFaltante::Ninguno:
        return true;
    }
  }
  if (t.clase == 13 && (t.tipo == 1 || t.tipo == 2 || t.tipo == 4 || t.tipo == 5)) {
    const long n = Contar(QStringLiteral("Select count(*) As Conta From TramitesDocumentacion Where ") + cond +
                          QStringLiteral(" And det_Tipo='Esquema' And det_MarcaCAD='Si'"), t.Clave());
    if (n == 0) {
      FallaDocumento(t, QString::fromUtf8(kDebeIngresarLaUbicacionDelEsquema));
      return false;
    }
    return true;
  }
  if (t.clase == 20 && (t.tipo == 2005 || t.tipo == 2011)) {
    auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select * From Formulario918 Where ") + cond +
                                           QStringLiteral(" And for_Empadro is null"),
                                       db::dbOpenDefault, t.Clave());
    const bool incompleto = !rs->EOF_();
    rs->Close();
    if (incompleto) {
      forms::MsgBox(QStringLiteral("Formulario 918 incompleto, falta marcar Criterio de Empadronamiento"),
                    forms::vbCritical, QStringLiteral("Error !!!"));
      return false;
    }
  }
  return true;
}

namespace {
// The aclaración names the package's files: a character no file name can
// hold (the ones its field refuses at entry, a control character) or one the
// package cannot carry stops the package before the folder is asked.
qsizetype CaracterMalEnNombre(const QString& t) {
  static const QString prohibidos = QStringLiteral(":*/\"?|\\><");
  for (qsizetype i = 0; i < t.size(); ++i)
    if (t.at(i).unicode() < 0x20 || prohibidos.contains(t.at(i))) return i;
  return format::PrimerCaracterNoTransportable(t);
}
}  // namespace

bool GenerarPaquete(const TramitePaquete& tramite, const QString& aclaracion, const QString& textoClase,
                    QWidget* duenio) {
  // The action's own copy: the survey the user chooses below goes into it.
  TramitePaquete t = tramite;
  t.nroFiscaliz = 0;
  InstalarMensajesDialogos();
  if (const qsizetype i = CaracterMalEnNombre(aclaracion); i >= 0) {
    forms::MsgBox(QStringLiteral("Trámite ") + Numero(t) + QStringLiteral(": la aclaración lleva el carácter ") +
                      format::NombreCaracter(aclaracion, i) +
                      QStringLiteral(", que no puede ir en el nombre del paquete. Corríjala y genere el paquete nuevamente."),
                  forms::vbExclamation, kAtencion);
    return false;
  }
  OlvidarArchivosDeLaCorrida();
  QDomDocument doc;
  // A step that fails tells why; the run then stops and removes what it wrote,
  // so no half package is left behind.
  auto abandonar = [&]() {
    BorrarArchivosDeLaCorrida();
    forms::MsgBox(kNoGenerado, forms::vbExclamation, kAtencion);
    return false;
  };
  try {
    FrmRuta::Mostrar(duenio);
    if (!FrmRuta::CerroAceptando()) return false;
    const QString carpeta = FrmRuta::DevolverRuta();
    if (carpeta.isEmpty()) return false;
    // A folder that takes no file is told once, with its reason, before
    // anything is read or written.
    QString razon;
    if (!CarpetaEscribible(carpeta, &razon)) {
      forms::MsgBox(TextoCarpetaNoEscribible(carpeta, razon), forms::vbExclamation, kAtencion);
      return false;
    }
    // The day's number and the note make the files' names: a name longer
    // than the disk takes is mended by a shorter note, not by another folder.
    if (const QString nombre = TextoNombreLargo(carpeta, aclaracion); !nombre.isEmpty()) {
      forms::MsgBox(QStringLiteral("Trámite ") + Numero(t) + QStringLiteral(": ") + nombre, forms::vbExclamation, kAtencion);
      return false;
    }
    // So is a system temporary folder, where the members are written, that
    // is full or read-only; opening the run also removes what stopped runs left.
    try {
      EmpezarCorrida(carpeta);
    } catch (const std::exception& e) {
      forms::MsgBox(DescripcionError(e), forms::vbExclamation, kAtencion);
      return false;
    }
    vgs_Titulo = textoClase;
    const QString& cond = DondeTramite();
    const QString sentencia = cond + QStringLiteral(" And frm_Estado='Cargada'");
    const long cargados = Contar(QStringLiteral("SELECT count(*) FROM Formularios WHERE ") + sentencia, t.Clave());

    if (t.clase != 20 || cargados > 0) {
      const QString docs = cond + QStringLiteral(" And (det_Tipo='Croquis' Or det_Tipo='Esquema')");
      const QString ruta =
          Primero(QStringLiteral("SELECT det_Path FROM TramitesDocumentacion WHERE ") + docs, t.Clave(), QString()).toString();
      const QString archivo =
          Primero(QStringLiteral("SELECT det_Archivo FROM TramitesDocumentacion WHERE ") + docs, t.Clave(), QString()).toString();
      // Only a drawing located on this machine is read; a row that names none
      // here stops at the archive, which tells why.
      const QString completa = fgs_RutaDocumento(ruta.trimmed(), archivo.trimmed());
      if (!completa.isEmpty()) {
        if (!fgb_VerificarPlano(completa)) {
          forms::MsgBox(QStringLiteral("El archivo %1 ha sido alterado o No fué generado con la Plantilla provista por "
                                       "Vazudara.\n\nUbique el archivo DWG correcto.")
                            .arg(archivo),
                        forms::vbCritical, QStringLiteral("Atención !!"));
          return false;
        }
      }
    } else if (Primero(QStringLiteral("SELECT Id_EstadoP FROM TramitesDetalle WHERE ") + cond, t.Clave(), 0).toLongLong() == 3) {
      BorrarFilasDe({QStringLiteral("TramitesDocumentacion")}, DondeTramite(), t.Clave());
    }

    if (!GenerarXmlAplicativo(*vgo_Base, doc, carpeta, t.cuit, t.id, aclaracion)) return abandonar();

    if (Contar(QStringLiteral("SELECT count(*) FROM Tramites WHERE Cuit=? And id_Tipo=11"), {t.cuit}) > 0 &&
        forms::MsgBox(QStringLiteral("Incluye Resultados de Fiscalización ?"), forms::vbYesNo, kAtencion) == forms::vbYes) {
      if (const std::optional<long> elegida = audit::ElegirAuditoria(duenio)) {
        t.nroFiscaliz = *elegida;
        if (!GenerarXmlFiscalizacion(*vgo_Base, doc, carpeta, t, false, aclaracion)) return abandonar();
      }
    }

    const QString partido = format::TextoPantalla(
        Primero(QStringLiteral("SELECT det_Pdo FROM TramitesDetalle WHERE ") + DondeTramite(), t.Clave(), QString()));
    const QString partida = format::TextoPantalla(
        Primero(QStringLiteral("SELECT det_Pda FROM TramitesDetalle WHERE ") + DondeTramite(), t.Clave(), QString()));
    const QString script = QStringLiteral("KVX-") + partido + u'-' + partida;
    const QString trabajo = CarpetaDeTrabajo(carpeta);
    RegistrarArchivoDeLaCorrida(QDir(trabajo).filePath(script + QStringLiteral(".txt")));
    if (!exchange::ExportarTramite(cond, trabajo, script, t.Clave())) return abandonar();
    PuntoDeParada("script");

    return GenerarXmlTramite(*vgo_Base, doc, carpeta, t, script, aclaracion);
  } catch (const ErrorJet& e) {
    if (e.Number() == 3021)
      forms::MsgBox(QString(kvx::textos::NoHayRegistrosActivos), forms::vbExclamation, QString(kvx::forms::textos::TituloError));
    else
      forms::MsgBox(e.Description(), forms::vbOKOnly, QString());
    return abandonar();
  } catch (const std::exception& e) {
    forms::MsgBox(DescripcionError(e), forms::vbOKOnly, QString());
    return abandonar();
  }
}

}  // namespace kvx::transfer
