// The procedure document: frame, header, the groups before and after the
// parcel loop, and its saving, naming and packing.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include "common/Contexto.h"  // vgb_Cancelo, the step flag a failed package sets
#include "platform/format/Formato.h"
#include "platform/xml/XmlDom.h"
#include "transfer/Documentos.h"
#include "transfer/EscritorTramite.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace kvx::transfer {

namespace {
// Left-pads a code with zeros: "7" with width 3 gives "007" and an empty text gives "000". A text
// that already has the width is returned as it came, without trimming.
QString CompletarCeros(const QString& texto, int ancho) {
  if (texto.size() >= ancho) return texto;
  return texto.trimmed().rightJustified(ancho, u'0');
}
}  // namespace

// Names the place being written, for messages. A parcel set in parcelaDelLugar_ wins over the
// parcel loop's own parcela_, and zero there means none was set.
QString EscritorTramite::Lugar() const {
  QString l = QStringLiteral("Trámite ") + QString::number(tramite_);
  if (parcelaDelLugar_ != 0) l += QStringLiteral(", parcela ") + QString::number(parcelaDelLugar_);
  else if (enParcelas_) l += QStringLiteral(", parcela ") + QString::number(parcela_);
  return l;
}

// Puts the procedure's key values ahead of the reading's own parameters. The ? marks are
// positional, so this is right only if the key comes before every other mark: with one further
// condition after the key, p = {3} becomes the key values followed by 3. A mark in the columns or
// ahead of the key would take a key value, so that reading is refused with logic_error, as is one
// without the key.
Escritor::Lectura EscritorTramite::DelTramite(Lectura l) const {
  const qsizetype clave = l.desde.indexOf(ClaveTramite());
  if (clave < 0 || l.columnas.contains(u'?') || l.desde.left(clave).contains(u'?'))
    throw std::logic_error("Lectura sin la clave del trámite antes de sus parámetros: " + l.desde.toStdString());
  l.p = ValoresTramite() + l.p;
  return l;
}

// Replaces whatever doc_ held with a new root and runs the sections over it. The root has to exist
// first because each section hangs its elements from Raiz(), and several then find their parent as
// the last child of the root, so a section must finish its nested elements before the next one
// starts.
void EscritorTramite::Construir(const QString& nombreScript) {
  AsignarConexionXml(base_);
  doc_ = QDomDocument();
  doc_.appendChild(doc_.createElement(QStringLiteral("tramite")));
  Cabecera(nombreScript);
  Responsable();
  Inspectores();
  Plano();
  Croquis();
  Parcelas();
  InformeYNotas();
  Planillas();
  TituloPH();
  Fiscalizacion();
}

// Reads the procedure's row once and fills the header elements from it. Elements are created
// outside the Paso blocks and filled inside them, so an element is present, though empty, when its
// value can't be read.
void EscritorTramite::Cabecera(const QString& nombreScript) {
  QDomElement raiz = Raiz();
  const QString filtro = QStringLiteral(" WHERE ") + ClaveTramite("t.");
  const QString comunes = QStringLiteral(
      "? AS archivo, t.tra_Ley10472, t.tra_NroWdr, t.tra_Origen, t.tra_Version ");
  RecordsetPtr rs;
  Paso([&] {
    QString sql;
    // The first ? stands in the SELECT list (archivo), so the script's file name goes before the
    // key values; for a script "X" it is "X.txt".
    QVariantList p = QVariantList{nombreScript + QStringLiteral(".txt")} + ValoresTramite();
    if (Clase() == 13) {
      sql = QStringLiteral("SELECT t.Id_Tipo, ") + comunes + QStringLiteral("FROM Tramites t") + filtro;
    } else if (Clase() == 4) {
      // The profession is looked up beforehand because the class 4 query filters the motive
      // relation by it; its ? is the last in the text, so its value is appended after the key
      // values.
      const QVariant profesion = BuscarValor(
          QStringLiteral("Tramites"), QStringLiteral("Id_Profes"),
          ClaveTramite(), 0, ValoresTramite());
      sql = QStringLiteral(
                "SELECT t.Id_Tipo, t.Id_Motivo AS Motivo, t.Id_NDD, o.Id_Destino AS Destino, ") +
            comunes +
            QStringLiteral("FROM Tramites t, MotivosTramite m, MotivosProf_Rel r, OpDestinosSub o") + filtro +
            QStringLiteral(" And m.Id_Motivo=t.Id_Motivo And r.Id_Motivo=t.Id_Motivo And r.Id_Profe=?"
                           " And o.des_Codigo=t.Id_Destino And o.des_Subcodigo=t.Id_NDD");
      p << qlonglong(L(profesion));
    } else {
      // These are inner joins: a procedure whose destination pair has no row in OpDestinosSub
      // gives no record at all, and ends in the error below just like a missing procedure.
      sql = QStringLiteral(
                "SELECT t.Id_Tipo, t.Id_OrigenTra, t.Id_Destino, t.Id_NDD, o.Id_Destino AS Destino, ") +
            comunes + QStringLiteral("FROM Tramites t, OpDestinosSub o") + filtro +
            QStringLiteral(" And o.des_Codigo=t.Id_Destino And o.des_Subcodigo=t.Id_NDD");
    }
    rs = Abrir(sql, p);
    if (rs->EOF_()) {
      // The recordset is closed and dropped before throwing, since a null rs is how the later
      // steps know that there is no row to read.
      rs->Close();
      rs.reset();
      throw ErrorJet(3021, QString(kvx::textos::NoHayRegistrosActivos));
    }
  });
  // Gives an empty text when there is no row, so the steps that use it need no check of their own.
  auto campo = [&](const QString& nombre) { return rs ? T(*rs, nombre) : QString(); };

  QDomElement clase = Texto(raiz, QStringLiteral("clase"), QString());
  Paso([&] {
    // Without a row the element stays empty; padding the missing value would write "000" as if it
    // were a type.
    if (rs) PonerTexto(clase, CompletarCeros(campo(QStringLiteral("Id_Tipo")), 3));
  });
  if (Clase() == 4) {
    QDomElement motivo = Texto(raiz, QStringLiteral("motivo"), QString());
    QDomElement destino = Texto(raiz, QStringLiteral("destinoNDD"), QString());
    Paso([&] {
      PonerTexto(motivo, campo(QStringLiteral("Motivo")));
      PonerTexto(destino, campo(QStringLiteral("Destino")));
    });
  } else if (Clase() == 13) {
    // The class 13 query doesn't read a destination, so the element goes out empty.
    Texto(raiz, QStringLiteral("destinoNDD"), QString());
  } else {
    QDomElement origen = Texto(raiz, QStringLiteral("origenTramite"), QString());
    QDomElement destino = Texto(raiz, QStringLiteral("destinoNDD"), QString());
    Paso([&] {
      PonerTexto(origen, campo(QStringLiteral("Id_OrigenTra")));
      PonerTexto(destino, campo(QStringLiteral("Destino")));
    });
  }
  const QString condicion = ClaveTramite();
  // Adds one element with a single column of TramitesDetalle, looked up by the procedure's key.
  // Each lookup has its own Paso, apart from the others and from the header row.
  auto delDetalle = [&](const QString& elemento, const QString& columna) {
    QDomElement e = Texto(raiz, elemento, QString());
    Paso([&] { PonerTexto(e, TextoValor(BuscarValor(QStringLiteral("TramitesDetalle"), columna, condicion, QString(), ValoresTramite()), db::dbText)); });
  };
  delDetalle(QStringLiteral("visado"), QStringLiteral("det_Visado"));
  QDomElement wdr = Texto(raiz, QStringLiteral("nroTramiteWdr"), QString());
  Paso([&] {
    if (!rs) return;
    const QVariant v = V(*rs, QStringLiteral("tra_NroWdr"));
    // A null number or one equal to zero leaves the element empty: "0" and "0.00" are not written,
    // while "15" is. Text that is not a number is written as it is.
    if (!Nulo(v) && !(format::EsNumero(v.toString()) && format::NumeroDe(v.toString()) == 0) &&
        v.toString() != QLatin1String("0"))
      PonerTexto(wdr, campo(QStringLiteral("tra_NroWdr")));
  });
  QDomElement ley = Texto(raiz, QStringLiteral("ley10472"), QString());
  Paso([&] {
    // The flag is kept in the member as well as written; without a row it is false, and the
    // element still gets the text Si gives for false.
    ley10472_ = rs && B(V(*rs, QStringLiteral("tra_Ley10472")));
    PonerTexto(ley, Si(ley10472_));
  });
  delDetalle(QStringLiteral("nroObleaReg"), QStringLiteral("det_ObleaReg"));
  delDetalle(QStringLiteral("dispoExentoCEP"), QStringLiteral("Id_Disposicion"));

  QDomElement datos = Texto(raiz, QStringLiteral("datos_aplicativo"), QString());
  Texto(datos, QStringLiteral("aplicativo"), NombreAplicativo());
  Texto(datos, QStringLiteral("version"), VersionAplicativo());
  Texto(datos, QStringLiteral("release"), ReleaseAplicativo());
  Texto(datos, QStringLiteral("parche"), QStringLiteral("8"));
  QDomElement archivo = Texto(datos, QStringLiteral("archivoScript"), QString());
  QDomElement carga = Texto(datos, QStringLiteral("origenCarga"), QString());
  Paso([&] {
    PonerTexto(archivo, campo(QStringLiteral("archivo")));
    // Joins origin and version, so "A" and "2" give "A - 2". The check on rs keeps a lone " - "
    // from being written when there is no row.
    if (rs) PonerTexto(carga, campo(QStringLiteral("tra_Origen")) + QStringLiteral(" - ") +
                                  campo(QStringLiteral("tra_Version")));
  });
  // Closed only here because campo reads from the open recordset up to the step just above.
  if (rs) rs->Close();
}

// Writes the responsible professional from the procedure's row. The CUIT is a parameter in the
// SELECT list, so it goes ahead of the key values that serve the WHERE; the file number and the
// profession are sent as empty constants.
void EscritorTramite::Responsable() {
  Paso([&] {
    Nodo(Raiz(), QStringLiteral("responsable"),
         QStringLiteral("SELECT ? AS 'cuitResponsable',Id_Profes AS 'tipoProfesional/Null','' AS 'legajo', "
                        "tra_EnCarac AS 'enCaracter','' AS 'profesion/Null' "
                        "FROM Tramites WHERE ") + ClaveTramite(),
         // the professional's CUIT is sent as the text of the number
         QVariantList{format::NumeroSql(cuit_)} + ValoresTramite());
  });
}

// Writes the inspection with its inspectors and photos nested inside. A first opening of the query
// only tells whether there is a row; without one the whole section is left out, so no empty
// element appears.
void EscritorTramite::Inspectores() {
  const QString filtro = FiltroTramite();
  Paso([&] {
    const QString sql = QStringLiteral(
                            "SELECT ins_Fecha AS 'fechaRelevamiento/', ins_Camara AS 'numeroCamara' "
                            ",ins_Aviso AS 'numeroAviso',ins_Entregado AS 'entregado', ins_SinNovedad AS 'sinNovedad' "
                            "From Inspectores ") +
                        filtro;
    auto rs = Abrir(sql, ValoresTramite());
    const bool hay = !rs->EOF_();
    rs->Close();
    if (!hay) return;
    Nodo(Raiz(), QStringLiteral("inspectores"), sql, ValoresTramite());
    Paso([&] {
      // This recordset gives the order and the ordinals; each row is then read again by its
      // Id_Ordinal so that every node holds just one person.
      auto r = Abrir(QStringLiteral("SELECT * From Responsables ") + filtro + QStringLiteral(" Order by res_Legajo"),
                     ValoresTramite());
      for (; !r->EOF_(); r->MoveNext()) {
        const long ordinal = L(V(*r, QStringLiteral("Id_Ordinal")));
        Paso([&] {
          // The last child of the root is the inspectores element added above. Adding anything
          // else to the root before these loops end would hang the inspectors and photos from the
          // wrong parent.
          Nodo(Ultimo(Raiz()), QStringLiteral("inspector"),
               QStringLiteral("SELECT res_Legajo AS 'legajoInspector', res_Apellido AS 'apellidoInspector', "
                              "res_Nombre AS 'nombreInspector' From Responsables ") +
                   filtro + QStringLiteral(" And Id_Ordinal=?"),
               ValoresTramite() << qlonglong(ordinal));
        });
      }
      r->Close();
    });
    Paso([&] {
      // Same scheme as the inspectors, ordered by photo number, in a Paso of its own.
      auto r = Abrir(QStringLiteral("SELECT * From Fotos ") + filtro + QStringLiteral(" Order by fot_Numero"),
                     ValoresTramite());
      for (; !r->EOF_(); r->MoveNext()) {
        const long ordinal = L(V(*r, QStringLiteral("Id_Ordinal")));
        Paso([&] {
          Nodo(Ultimo(Raiz()), QStringLiteral("fotos"),
               QStringLiteral("SELECT fot_Numero AS 'numeroFoto' From Fotos ") + filtro +
                   QStringLiteral(" And Id_Ordinal=?"),
               ValoresTramite() << qlonglong(ordinal));
        });
      }
      r->Close();
    });
  });
}

// Writes the plan's data only if PlanoDatos has the procedure and TramitesDocumentacion has a
// document of type 'Plano' for it; the join needs both.
void EscritorTramite::Plano() {
  Paso([&] {
    const QString sql = QStringLiteral(
                            "SELECT p.pla_FecMen AS 'fechaMensura/', t.det_Archivo AS 'nombreArchivo', "
                            "p.pla_Parcelas AS 'cantidadParcelas' "
                            "From PlanoDatos p, TramitesDocumentacion t WHERE p.Cuit = ? And p.cuit=t.Cuit "
                            "And p.Id_Tramite=? And p.Id_Tramite=t.Id_Tramite And t.det_Tipo='Plano'");
    // The key is spelled out in this query with the CUIT first and the procedure number second, so
    // it depends on ValoresTramite giving them in that order.
    auto rs = Abrir(sql, ValoresTramite());
    const bool hay = !rs->EOF_();
    rs->Close();
    if (!hay) return;
    Nodo(Raiz(), QStringLiteral("datosPlano"), sql, ValoresTramite());
    Paso([&] {
      // Goes inside the datosPlano element just added, which is the root's last child at this
      // point.
      Nodo(Ultimo(Raiz()), QStringLiteral("plano"),
           QStringLiteral("SELECT pla_Pdo AS 'partido', pla_NroOrd AS 'numero/Null', pla_Anio AS 'anio' "
                          "From PlanoDatos WHERE ") + ClaveTramite(),
           ValoresTramite());
    });
  });
}

// Writes the sketch from the documents of type 'Croquis' or 'Esquema', then its polygons and their
// complementary installations. Without such a document nothing is written, even if the Croquis
// table has rows.
void EscritorTramite::Croquis() {
  const QString proc = ClaveTramite();
  const QString docs = QStringLiteral(" And (det_Tipo='Croquis' Or det_Tipo='Esquema')");
  Paso([&] {
    auto d = Abrir(QStringLiteral("Select * From TramitesDocumentacion Where ") + proc + docs, ValoresTramite());
    if (d->EOF_()) {
      d->Close();
      return;
    }
    // Read from the first document row before the loop moves on. A null hash is passed as an empty
    // text, and as its ? is in the SELECT list it precedes the key values.
    const QVariant hash = V(*d, QStringLiteral("det_Hash"));
    Paso([&] {
      Nodo(Raiz(), QStringLiteral("croquis"),
           QStringLiteral("Select det_Archivo AS 'nombreArchivo', ? AS 'hashArchivo/Null' "
                          "From TramitesDocumentacion Where ") +
               proc + docs,
           QVariantList{Nulo(hash) ? QVariant(QString()) : QVariant(hash.toString())} + ValoresTramite());
    });
    for (; !d->EOF_(); d->MoveNext()) {
      Paso([&] {
        auto c = Abrir(QStringLiteral("Select * From Croquis Where ") + proc +
                       QStringLiteral(" Order by cro_NroPoligono"),
                       ValoresTramite());
        for (; !c->EOF_(); c->MoveNext()) {
          // Number and form are taken from the current row now, as both steps below use them as
          // parameters.
          const qlonglong poligono = L(V(*c, QStringLiteral("cro_NroPoligono")));
          const QVariant formu = V(*c, QStringLiteral("cro_Formu"));
          Paso([&] {
            // The form code is split by position: Left takes characters 1 to 3 and Mid starts at
            // the fifth, so the fourth, a separator, is dropped. "123-45" gives form "123" and
            // sequence "45".
            Nodo(Ultimo(Raiz()), QStringLiteral("poligono"),
                 QStringLiteral("SELECT cro_NroPoligono AS 'numeroPoligono', cro_Parcela AS 'parcela', "
                                "Left(cro_Formu,3) AS 'numeroFormulario', Mid(cro_Formu,5) AS 'secuencia', "
                                "cro_Planta AS 'planta', cro_TipoSuperf AS 'tipo', "
                                "cro_Superficie AS 'superficie/L13D4' From Croquis Where ") +
                     proc + QStringLiteral(" And cro_NroPoligono=? Order by cro_Formu, cro_NroPoligono"),
                 ValoresTramite() << poligono);
          });
          Paso([&] {
            auto ic = Abrir(QStringLiteral("Select * From CroquisIC Where ") + proc +
                                QStringLiteral(" And cro_Formu=? And cro_NroPoligono=?"),
                            ValoresTramite() << formu << poligono);
            for (; !ic->EOF_(); ic->MoveNext()) {
              // The root's last child is the sketch and its last child the polygon added in the
              // step before, so the installations must be written before the next polygon.
              QDomElement pol = Ultimo(Ultimo(Raiz()));
              QDomElement inst = Texto(pol, QStringLiteral("instComplPoligono"), QString());
              Texto(inst, QStringLiteral("codigoInstComp"), T(*ic, QStringLiteral("Id_ValorIC")));
              Texto(inst, QStringLiteral("cantidad"), QString());
            }
            ic->Close();
          });
        }
        c->Close();
      });
    }
    d->Close();
  });
}

// The element is written for every procedure; its file name is filled only when nroFiscaliz is not
// zero.
void EscritorTramite::Fiscalizacion() {
  QDomElement f = Texto(Raiz(), QStringLiteral("fiscalizacion"), QString());
  Texto(f, QStringLiteral("nombreArchivo"),
        tp_.nroFiscaliz != 0 ? QStringLiteral("Fiscalizacion.xml") : QString());
}

// ---- the writer's entry points ---------------------------------------------------

namespace {
// Runs a writer that lives only for this call and returns false if any of its steps failed; doc
// may then hold a partial tree. A null aparte means that no separate store is used for long texts.
bool Construir(CBaseDatos& conexion, QDomDocument& doc, const TramitePaquete& tramite, const QString& nombreScript,
               xml::TextosAparte* aparte) {
  EscritorTramite e(conexion, doc, tramite, aparte);
  e.Construir(nombreScript);
  return !e.Fallo();
}

// Puts a store's texts back into the tree unless it was emptied: a document
// the package did not save is left whole for its caller.
struct Devolucion {
  // A reference, so the store must be declared before this object: locals are destroyed in reverse
  // order, and the texts go back while the store still exists.
  xml::TextosAparte& aparte;
  ~Devolucion() { aparte.Devolver(); }
};
}  // namespace

bool ConstruirDocumentoTramite(CBaseDatos& conexion, QDomDocument& doc, const TramitePaquete& tramite,
                               const QString& nombreScript) {
  return Construir(conexion, doc, tramite, nombreScript, nullptr);
}

// Reads the package's data first, by CUIT and number. If that fails the cause is reported and doc
// is left untouched, since building has not begun.
bool ConstruirDocumentoTramite(CBaseDatos& conexion, QDomDocument& doc, double cuit, long idTramite,
                               const QString& nombreScript) {
  TramitePaquete tramite;
  try {
    tramite = LeerTramitePaquete(conexion, cuit, idTramite);
  } catch (const std::exception& e) {
    Avisar(DescripcionError(e), kPlano, QString());
    return false;
  }
  return Construir(conexion, doc, tramite, nombreScript, nullptr);
}

// Builds the document, saves it to a temporary file, rewrites that into the final one, takes the
// hash name, renames the file to KVX.xml and packs it. A failed build doesn't stop the writing,
// but completo stays false and no package is made. Returns true only with the package made.
bool GenerarXmlTramite(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                       const TramitePaquete& tramite, const QString& nombreScript, const QString& aclaracion) {
  // a long note is held beside the tree as the bytes the package writes of it
  xml::TextosAparte aparte;
  const Devolucion devolucion{aparte};
  bool completo = Construir(conexion, doc, tramite, nombreScript, &aparte);
  // Runs one step, turning an exception into a message and a false result. It also clears
  // completo, so a single failure is enough to prevent the packing.
  auto paso = [&](auto&& f) {
    try {
      f();
      return true;
    } catch (const std::exception& e) {
      Avisar(DescripcionError(e), kPlano, QString());
      completo = false;
      return false;
    }
  };
  QString trabajo;
  paso([&] { trabajo = CarpetaDeTrabajo(carpeta); });
  // Covers both a step that threw and a folder that came back empty; without a working folder no
  // path can be formed.
  if (trabajo.isEmpty()) {
    BorrarArchivosDeLaCorrida();
    Avisar(QString(kvx::textos::NoSeHaGeneradoElDocumentoXml), kExclamacion, QString(kvx::forms::textos::TituloAtencion));
    return false;
  }
  const QString final = RutaFinal(trabajo, aclaracion);
  const QString temporal = RutaTemporal(trabajo, aclaracion);
  const QString nombreFinal = QFileInfo(final).fileName();
  const bool guardado = paso([&] {
    QString error;
    // Registered before saving, so that a file left half written is already on the list when the
    // run's files are deleted.
    RegistrarArchivoDeLaCorrida(temporal);
    if (!xml::GuardarXml(doc, temporal, &error, &aparte)) throw std::runtime_error(error.toStdString());
    // Only after a good save: emptied any earlier, a failed save would leave the caller's tree
    // without its long texts. From here on the caller's doc is empty, even if a later step fails.
    aparte.Vaciar();
    doc = QDomDocument();  // the rewrite reads the saved file: the tree and its long texts go now
    PuntoDeParada("tramite temporal");
  });
  // a failed save has told its cause: no rewrite of the file it did not write
  const bool reescrito = guardado && paso([&] {
    ReescribirXmlTramite(temporal, final, tramite.clase);
    PuntoDeParada("tramite final");
  });
  QString nombreHash;
  // Taken before the rename, while the file is still at the final path. It stays empty if the
  // naming fails, and that alone prevents the packing.
  if (reescrito) paso([&] { nombreHash = fgs_NombreConHash(u'\\' + nombreFinal, final); });

  bool empaquetado = false;
  // This local doesn't hide the namespace of the same name: before :: only namespaces and types
  // are looked up, so kvx::textos below still works.
  const QString kvx = QDir(trabajo).filePath(QStringLiteral("KVX.xml"));
  if (reescrito) {
    const QString quedo = QDir(carpeta).filePath(QStringLiteral("KVX.xml"));
    // An existing KVX.xml in the destination or in the working folder ends the run instead of
    // being replaced; if both exist, the destination's is the one named.
    if (QFileInfo::exists(quedo) || QFileInfo::exists(kvx)) {
      Avisar(TextoYaExiste(QFileInfo::exists(quedo) ? quedo : kvx), kPlano, QString());
      BorrarArchivosDeLaCorrida();
      return false;
    }
    if (!QFile::rename(final, kvx)) {
      Avisar(QString(kvx::textos::NoSePuedeRenombrarElArchivo).arg(QDir::toNativeSeparators(final)), kPlano,
             QString());
      completo = false;
    } else {
      // Registered only once the rename has succeeded, so a KVX.xml that this run did not create
      // is not put on its list.
      RegistrarArchivoDeLaCorrida(kvx);
      PuntoDeParada("KVX.xml");
    }
  }
  // Cleared before packing, so a value left by an earlier run doesn't count; it is set again below
  // if there is no package.
  vgb_Cancelo = false;
  // completo covers a failed build or rename, and the hash name is empty if saving, rewriting or
  // naming failed, so the zip is tried only after every step went well.
  if (completo && !nombreHash.isEmpty()) {
    empaquetado = ArmarZip(tramite, carpeta, nombreHash, QStringLiteral("KVX.xml"), nombreScript);
  }
  if (!empaquetado) {
    vgb_Cancelo = true;
    BorrarArchivosDeLaCorrida();
    Avisar(QString(kvx::textos::NoSeHaGeneradoElDocumentoXml), kExclamacion, QString(kvx::forms::textos::TituloAtencion));
    return false;
  }
  // On success the list is forgotten rather than deleted, the opposite of the failure path above.
  OlvidarArchivosDeLaCorrida();
  Avisar(QString(kvx::textos::SeHaGeneradoElDocumentoXmlEnLaCarpeta)
             .arg(QDir::toNativeSeparators(carpeta), QFileInfo(UltimoPaquete()).fileName()),
         kInformacion, QString(kvx::textos::ArchivoGenerado));
  return true;
}

}  // namespace kvx::transfer
