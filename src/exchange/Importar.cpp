// The readers of the procedure script and of the audit script, and the
// conversion of a re-imported procedure to the reconstruction type.

#include <QFile>
#include <QFileInfo>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/TiposDeParcela.h"
#include "common/Transaccion.h"
#include "exchange/Comun.h"
#include "platform/format/Formato.h"
#include "exchange/Exchange.h"
#include "exchange/Insercion.h"
#include "exchange/Valores.h"
#include "platform/forms/ServicioDialogos.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kTerminaDentroDeUnaSentencia[] = "El archivo termina dentro de una sentencia.";
constexpr char kNoSeImportoNingunDato[] = "No se Importó ningún Dato.";
constexpr char kOtraVersion[] = "El archivo %1 fué generado con otra versión de la aplicación.";

}  // namespace

namespace kvx::exchange {

using namespace detail;

namespace {

const QString kPhCuit = QStringLiteral("<#>CUIT<#>");
const QString kPhTramite = QStringLiteral("<#>ID_TRAMITE<#>");

void AbrirArchivo(QFile& f) {
  if (!f.open(QIODevice::ReadOnly))
    throw ErrorArchivo(ErrorArchivo::Otro,
                       QString(kvx::textos::NoSePuedeAbrirElArchivo).arg(f.fileName(), f.errorString()));
}

QVariantList Clave(long id) { return {vgd_Cuit, static_cast<qlonglong>(id)}; }

bool TieneColumna(CBaseDatos& base, const QString& tabla, const QString& columna) {
  try {
    return base.TableDefs().Item(tabla).Campo(columna) != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

// A failure of a script's content as both imports tell it: what is wrong
// (the table, column and character, or the line that is not Base64), then
// the statement or line being read.
void MostrarFallaConLinea(const std::exception& e, const QString& actual) {
  auto* archivo = dynamic_cast<const ErrorArchivo*>(&e);
  const QString desc = archivo ? archivo->Descripcion() : Descripcion(e);
  Mostrar(actual.isEmpty() ? desc : desc + kCR + LineaLegible(actual), forms::vbOKOnly);
}

// The message of a failure of the procedure-script import.
void InformarFallaTramite(const std::exception& e, const QString& actual) {
  const int numero = NumeroError(e);
  auto* archivo = dynamic_cast<const ErrorArchivo*>(&e);
  if (numero == 3021) {
    Mostrar(QString(kvx::textos::NoHayRegistrosActivos), forms::vbExclamation, kError);
  } else if ((archivo && archivo->Clase() == ErrorArchivo::Tabla) || numero == 3078) {
    Mostrar(QString(kvx::textos::ErrorEnElArchivoDeImportacion) + kCRCR + Descripcion(e),
            forms::vbExclamation, kError);
  } else if (archivo && archivo->Clase() == ErrorArchivo::Columna) {
    Mostrar(QStringLiteral("El Archivo de Importación No Coincide con la Actual Base de Datos") + kCRCR +
                Descripcion(e),
            forms::vbExclamation, kError);
  } else {
    MostrarFallaConLinea(e, actual);
  }
}

// The message of a failure of the audit-script import: what a line holds is
// told as the procedure import tells it; a file of the wrong shape is corrupt.
void InformarFallaFiscalizacion(const std::exception& e, const QString& actual) {
  const int numero = NumeroError(e);
  auto* archivo = dynamic_cast<const ErrorArchivo*>(&e);
  if (numero == 3021)
    Mostrar(QString(kvx::textos::NoHayRegistrosActivos), forms::vbExclamation, kError);
  else if (archivo && archivo->Clase() == ErrorArchivo::Contenido)
    MostrarFallaConLinea(e, actual);
  else if (archivo || numero == ErrorDesborde::kNumero || numero == 3078 || numero == 3134)
    Mostrar(QString(kvx::textos::ErrorEnElArchivoDeImportacion) + kCRCR + QStringLiteral("Archivo Corrupto"),
            forms::vbExclamation, kError);
  else
    Mostrar(Descripcion(e), forms::vbOKOnly);
}

// One physical line decoded; a line that is not Base64 is named with why.
QString Decodificar(const QByteArray& bytes, qint64 numeroLinea) {
  // The coded lines are plain ASCII; any other byte fails the line's decoding.
  const QString fisica = QString::fromLatin1(bytes);
  try {
    return fgs_DecodificaBase64(fisica);
  } catch (const ErrorDesborde& d) {
    QString porque;
    if (d.Posicion() < 0)
      porque = QStringLiteral("no es texto Base64");
    else
      porque = QStringLiteral("el carácter %1 de la posición %2 no pertenece al alfabeto de Base64 (A-Z, a-z, 0-9, + / =)")
                   .arg(format::NombreCaracter(fisica, d.Posicion()))
                   .arg(d.Posicion() + 1);
    throw ErrorArchivo(ErrorArchivo::Contenido,
                       QStringLiteral("La línea %1 del archivo no está codificada en Base64: %2.").arg(numeroLinea).arg(porque));
  }
}

// The statement as the user is shown it: the placeholders replaced (the
// procedure number only where there is one).
QString ConMarcas(QString s, std::optional<long> n) {
  const qsizetype a = s.indexOf(kPhCuit);
  if (a >= 0) s.replace(a, kPhCuit.size(), CuitTexto());
  const qsizetype b = n ? s.indexOf(kPhTramite) : -1;
  if (b >= 0) s.replace(b, kPhTramite.size(), QString::number(*n));
  return s;
}

// A document row of a script names a plan of the machine that wrote it. Its
// folder is none of this machine's, so it is left out: the plan is located
// again here, as one never attached, and the package takes only plans
// located here. Its name stays as what the procedure calls the plan, and must
// be a plan's file name alone by the rule the plan step attaches by
// (fgs_RevisarNombrePlano): a name that could lead to another folder, a drive
// or a device, or that the package could not carry, refuses the file; an
// empty one names no file, and the package asks for the plan. A plan of a
// kind that no window locates here refuses the file too: the procedure could
// never be packaged. The row is named by its kind and ordinal, the statement
// shown after the message.
Insercion DocumentoSinCarpeta(Insercion ins) {
  if (ins.tabla.compare(QLatin1String("TramitesDocumentacion"), Qt::CaseInsensitive) != 0) return ins;
  auto indice = [&](const char* columna) {
    for (qsizetype i = 0; i < ins.columnas.size(); ++i)
      if (ins.columnas[i].compare(QLatin1String(columna), Qt::CaseInsensitive) == 0) return i;
    return qsizetype(-1);
  };
  auto texto = [&](qsizetype i) {
    return i < 0 || ins.valores[size_t(i)].tipo == Literal::Nulo ? QString() : ins.valores[size_t(i)].texto;
  };
  const qsizetype archivo = indice("det_Archivo");
  const QString nombre = texto(archivo).trimmed(), tipo = texto(indice("det_Tipo")).trimmed();
  const QString fila = QStringLiteral("La fila del documento %1 de la tabla TramitesDocumentacion (det_Ordinal %2)")
                           .arg(tipo, texto(indice("det_Ordinal")).trimmed());
  if (!nombre.isEmpty()) {
    if (const RevisionNombrePlano r = fgs_RevisarNombrePlano(nombre); !r.Bien())
      throw ErrorArchivo(ErrorArchivo::Contenido,
                         fila + QStringLiteral(" nombra el plano \"") + LineaLegible(nombre) +
                             QStringLiteral("\", que no es un nombre de archivo de plano: ") + r.que +
                             QStringLiteral(". Un trámite importado sólo nombra su plano, que se ubica nuevamente en este "
                                            "equipo. Corrija el nombre del plano en la instalación que generó el archivo y "
                                            "expórtelo nuevamente; no se importó ningún dato."));
    if (tipo != QLatin1String("Croquis") && tipo != QLatin1String("Esquema"))
      throw ErrorArchivo(ErrorArchivo::Contenido,
                         fila + QStringLiteral(" nombra el plano \"") + LineaLegible(nombre) +
                             QStringLiteral("\", que ninguna ventana de esta aplicación ubica en este equipo: el trámite "
                                            "no podría generar su paquete. Genere el paquete en la instalación que tiene "
                                            "ese plano; no se importó ningún dato."));
  }
  const qsizetype carpeta = indice("det_Path");
  if (carpeta >= 0) ins.valores[size_t(carpeta)] = Literal{};
  return ins;
}

// Parcels of a kind that no window can mend and the package cannot carry
// (the possession parcel, a code the catalog lacks): a procedure holding one
// could never be finished here, so the file is refused naming each of them.
// Empty when every parcel can be finished.
QString ParcelasQueNadieTermina(CBaseDatos& base, long n) {
  auto rs = base.AbrirRecordset(QStringLiteral("Select Id_Ordinal, Id_TipoParc, det_Pdo, det_Pda From TramitesDetalle Where ") +
                                    DondeTramite() + QStringLiteral(" Order by Id_Ordinal"),
                                db::dbOpenSnapshot, Clave(n));
  QStringList parcelas;
  bool posesion = false;
  for (; !rs->EOF_(); rs->MoveNext()) {
    const QVariant tipo = rs->Value(1);
    if (!EsNulo(tipo) && !TipoQueNadieTermina(long(tipo.toLongLong()))) continue;
    const bool esPosesion = !EsNulo(tipo) && tipo.toLongLong() == 4;
    posesion = posesion || esPosesion;
    parcelas << QStringLiteral("la parcela %1 (partido %2, partida %3) ")
                        .arg(format::TextoPantalla(rs->Value(0)), format::TextoPantalla(rs->Value(2)),
                             format::TextoPantalla(rs->Value(3))) +
                    (EsNulo(tipo) ? QStringLiteral("no tiene Tipo de Parcela")
                                  : QStringLiteral("es de Tipo de Parcela ") + format::TextoPantalla(tipo) +
                                        (esPosesion ? QStringLiteral(", la posesión") : QString()));
  }
  rs->Close();
  if (parcelas.isEmpty()) return {};
  return QStringLiteral("En la tabla TramitesDetalle ") + format::Enumerar(parcelas) +
         QStringLiteral(": ninguna ventana de esta aplicación muestra parcelas de ") +
         (parcelas.size() == 1 ? QStringLiteral("ese tipo") : QStringLiteral("esos tipos")) +
         QStringLiteral(", que el paquete no lleva, y el trámite no podría finalizarse. ") +
         (posesion ? QStringLiteral("Esta aplicación no tramita la posesión. ") : QString()) +
         QStringLiteral("Corrija el tipo en la instalación que generó el archivo y expórtelo nuevamente; no se importó "
                        "ningún dato.");
}

bool EsConvertible(long tipo, long subtra) {
  return (tipo == 3 && subtra == 301) || (tipo == 7 && subtra == 701) ||
         (tipo == 8 && subtra == 801) || (tipo == 9 && subtra == 901);
}

}  // namespace

void ConvertirRecAv(long idTipo, long idSubtra, long idTramite) {
  struct Fila {
    long tipo, subtra, nuevo;
    QStringList tablas;
  };
  static const Fila filas[] = {
      {3, 301, 2002,
       {"DatosComplem", "DesigTitulo", "InscripDominio", "LadosDominial", "LadosParcela", "Origenes",
        "PlanoAntecedente", "Restricciones", "Superficie"}},
      {7, 701, 2001, {"Restricciones"}},
      {8, 801, 2003, {"InscripDominio", "Restricciones"}},
      {9, 901, 2004, {"InscripDominio", "Restricciones"}},
  };
  const Fila* fila = nullptr;
  for (const Fila& f : filas)
    if (f.tipo == idTipo && f.subtra == idSubtra) fila = &f;
  if (!fila) return;
  CBaseDatos& base = *vgo_Base;
  const QVariantList clave = Clave(idTramite);
  TodoONada(base, [&] {
    BorrarFilasDe(fila->tablas, DondeTramite(), clave);
    // The suffix always fits: a long description gives up its last characters.
    const QString sufijo = QStringLiteral(" - Rec.Av.");
    QString aclara;
    {
      auto rs = base.AbrirRecordset(
          QStringLiteral("Select tra_Aclara From Tramites Where ") + DondeTramite(),
          db::dbOpenSnapshot, clave);
      if (!rs->EOF_()) aclara = rs->Value(0).toString();
      rs->Close();
    }
    int ancho = AnchoColumna(base, QStringLiteral("Tramites"), QStringLiteral("tra_Aclara"));
    if (ancho <= 0) ancho = 100;
    if (aclara.size() + sufijo.size() > ancho) aclara.truncate(std::max<qsizetype>(0, ancho - sufijo.size()));
    EscribirFila(Escritura::Actualizar, QStringLiteral("Tramites"), kColumnasTramite, clave,
                 {{QStringLiteral("Id_Tipo"), 20},
                  {QStringLiteral("Id_Subtra"), static_cast<qlonglong>(fila->nuevo)},
                  {QStringLiteral("tra_Aclara"), aclara + sufijo}});
    EscribirFila(Escritura::Actualizar, QStringLiteral("TramitesDetalle"), kColumnasTramite, clave,
                 {{QStringLiteral("det_Notas"), false}});
  });
  long estado = 0;
  {
    auto rs = base.AbrirRecordset(
        QStringLiteral("Select Id_EstadoC From TramitesDetalle Where ") + DondeTramite(),
        db::dbOpenSnapshot, clave);
    if (!rs->EOF_() && !EsNulo(rs->Value(0))) estado = static_cast<long>(rs->Value(0).toLongLong());
    rs->Close();
  }
  if (estado == 3) {
    TodoONada(base, [&] { BorrarFilasDe({QStringLiteral("TramitesDocumentacion")}, DondeTramite(), clave); });
  }
}

long ImportarTramite(const QString& archivo) {
  if (DemasiadoGrande(archivo)) return 0;
  CursorOcupado cursor;
  const QString nombre = QFileInfo(archivo).fileName();
  CBaseDatos& base = *vgo_Base;
  LectorScript lector(kVersionMayor, kVersionRevision, true);
  long n = 0;
  QString actual;
  try {
    n = fgl_ProximoTramite();
    QFile f(archivo);
    AbrirArchivo(f);
    LectorLineas lineas(f);
    QByteArray bytes;
    Insertador insertador(base, TablasDelTramite(base));
    insertador.Requeridas({QStringLiteral("Cuit"), QStringLiteral("Id_Tramite")});
    // Rows of a script belong to the new procedure only: its key columns must
    // hold the placeholders, which become the taxpayer and the new number.
    auto clave = [n](const QString&, const QString& columna,
                     const Literal& lit) -> std::optional<QVariant> {
      const bool esCuit = columna.compare(QLatin1String("Cuit"), Qt::CaseInsensitive) == 0;
      const bool esTramite = columna.compare(QLatin1String("Id_Tramite"), Qt::CaseInsensitive) == 0;
      if (!esCuit && !esTramite) return std::nullopt;
      if (esCuit && lit.tipo == Literal::MarcaCuit) return QVariant(vgd_Cuit);
      if (esTramite && lit.tipo == Literal::MarcaTramite) return QVariant(static_cast<qlonglong>(n));
      throw ErrorArchivo(ErrorArchivo::Otro,
                         QStringLiteral("La columna %1 debe llevar la marca %2.")
                             .arg(columna, esCuit ? kPhCuit : kPhTramite));
    };
    Transaccion guarda(base);
    bool hayTramite = false;
    while (lineas.Siguiente(bytes)) {
      actual = QString::fromLatin1(bytes);
      const QString logica = Decodificar(bytes, lineas.Numero());
      actual = logica;
      const std::optional<QString> sentencia = lector.Alimentar(logica);
      ProcesarEventos();
      if (!sentencia) continue;
      actual = ConMarcas(*sentencia, n);
      const Insercion ins = DocumentoSinCarpeta(LeerInsercion(*sentencia));
      if (insertador.Insertar(ins, clave).compare(QLatin1String("Tramites"), Qt::CaseInsensitive) == 0)
        hayTramite = true;
    }
    if (!lector.Pendiente().trimmed().isEmpty()) {
      actual = ConMarcas(lector.Pendiente(), n);
      throw ErrorArchivo(ErrorArchivo::Otro, QString::fromUtf8(kTerminaDentroDeUnaSentencia));
    }
    if (!hayTramite) {
      actual.clear();
      throw ErrorArchivo(ErrorArchivo::Otro,
                         QStringLiteral("El archivo no contiene los datos del Trámite (Tramites)."));
    }
    if (const QString parcelas = ParcelasQueNadieTermina(base, n); !parcelas.isEmpty()) {
      actual.clear();
      throw ErrorArchivo(ErrorArchivo::Contenido, parcelas);
    }
    if (!lector.MismaVersion()) {
      actual.clear();
      Mostrar(QString::fromUtf8(kOtraVersion).arg(nombre) + kCRCR +
                  QStringLiteral("Deberá Recorrer el Trámite Nuevamente."),
              forms::vbExclamation, kAtencion);
      EscribirFila(Escritura::Actualizar, QStringLiteral("Tramites"), kColumnasTramite, Clave(n),
                   {{QStringLiteral("tra_Final"), QStringLiteral("No")}});
      EscribirFila(Escritura::Actualizar, QStringLiteral("Formularios"), kColumnasTramite, Clave(n),
                   {{QStringLiteral("frm_Estado"), QStringLiteral("No_Cargada")}});
    }
    guarda.Confirmar();
  } catch (const std::exception& e) {
    cursor.Restaurar();
    InformarFallaTramite(e, actual);
    return 0;
  }

  // The committed procedure is changed step by step; a failing step rolls back
  // only its own transaction and ends the import.
  long resultado = n;
  actual.clear();
  try {
    const QVariantList clave = Clave(n);
    if (vgb_RecAvaluo) {
      vgl_IdTipo = 0;
      vgl_IdSubtra = 0;
      auto rs = base.AbrirRecordset(
          QStringLiteral("Select Id_Tipo, Id_Subtra From Tramites Where ") + DondeTramite(),
          db::dbOpenSnapshot, clave);
      if (!rs->EOF_()) {
        if (!EsNulo(rs->Value(0))) vgl_IdTipo = static_cast<long>(rs->Value(0).toLongLong());
        if (!EsNulo(rs->Value(1))) vgl_IdSubtra = static_cast<long>(rs->Value(1).toLongLong());
      }
      rs->Close();
      if (EsConvertible(vgl_IdTipo, vgl_IdSubtra)) {
        ConvertirRecAv(vgl_IdTipo, vgl_IdSubtra, n);
      } else {
        cursor.Restaurar();
        Mostrar(QStringLiteral("Tipo de Trámite Incorrecto para esta Operación"), forms::vbCritical, kAtencion);
        BorrarTramite(n);
        resultado = 0;
      }
      TodoONada(base, [&] {
        if (TieneColumna(base, QStringLiteral("Tramites"), QStringLiteral("Id_OrigenTra")))
          EscribirFila(Escritura::Actualizar, QStringLiteral("Tramites"), kColumnasTramite, clave,
                       {{QStringLiteral("Id_OrigenTra"), 0}});
        if (TieneColumna(base, QStringLiteral("Titulares"), QStringLiteral("tit_Persona")))
          EscribirFila(Escritura::Actualizar, QStringLiteral("Titulares"), kColumnasTramite, clave,
                       {{QStringLiteral("tit_Persona"), 2}});
      });
      const QString formas = QStringLiteral(" And frm_Formu In ('904','905','906')");
      TodoONada(base, [&] {
        // The semi-covered surface is added into the covered one of each row: a
        // column computed from the row's own columns.
        base.Ejecutar(QStringLiteral("Update FormuDatas Set frm_SupCub=frm_SupCub+frm_SupSemi Where ") +
                          DondeTramite() + formas,
                      clave);
      });
      TodoONada(base, [&] {
        EscribirFila(QStringLiteral("FormuDatas"), DondeTramite() + formas, kColumnasTramite, clave,
                     {{QStringLiteral("frm_SupSemi"), 0}}, {}, Escritura::Actualizar);
      });
    }
    TodoONada(base, [&] {
      EscribirFila(QStringLiteral("Tramites"), DondeTramite() + QStringLiteral(" And tra_Origen Is Null"),
                   kColumnasTramite, clave,
                   {{QStringLiteral("tra_Origen"), QStringLiteral("Scrpt")},
                    {QStringLiteral("tra_Version"), QStringLiteral("%1.0.%2").arg(lector.Mayor()).arg(lector.Revision())}},
                   {}, Escritura::Actualizar);
    });
    if (lector.Mayor() == 1 && (lector.Revision() == 22 || lector.Revision() == 23)) {
      const QString donde = QStringLiteral(" Where ") + DondeTramite() + QStringLiteral(" And frm_Antece='R'");
      TodoONada(base, [&] {
        // Files of those revisions kept the recycled rows' dates one column
        // over: each row's own columns are moved back, one statement per move.
        base.Ejecutar(QStringLiteral("Update FormuDatas Set frm_DatRec=frm_Data") + donde, clave);
      });
      TodoONada(base, [&] {
        // The second move of the same rule, after the first has kept frm_Data.
        base.Ejecutar(QStringLiteral("Update FormuDatas Set frm_Data=frm_DataAnte") + donde, clave);
      });
    }
  } catch (const std::exception& e) {
    cursor.Restaurar();
    InformarFallaTramite(e, actual);
  }
  return resultado;
}

bool ImportarFiscalizacion(const QString& archivo, const QString& nroFiscalizacion) {
  CBaseDatos& base = *vgo_Base;
  const QString nombre = QFileInfo(archivo).fileName();
  bool esNumero = false;
  const qlonglong nro = nroFiscalizacion.toLongLong(&esNumero);
  if (esNumero) {
    auto rs = base.AbrirRecordset(QStringLiteral("Select aud_Nro From Auditoria Where Cuit=? And aud_Nro=?"),
                                  db::dbOpenSnapshot, {vgd_Cuit, nro});
    const bool existe = !rs->EOF_();
    rs->Close();
    if (existe) {
      Mostrar(QStringLiteral("Ya Existe el Trámite que Intenta Importar (") + nroFiscalizacion +
                  QStringLiteral(").") + kCRCR +
                  QStringLiteral("Elimine el Trámite Cargado en el Sistema y Reintente."),
              forms::vbExclamation, kAtencion);
      return false;
    }
  }
  if (DemasiadoGrande(archivo)) return false;
  CursorOcupado cursor;
  LectorScript lector(kVersionMayor, kVersionRevision, false);
  bool hayCabecera = false;
  int filas = 0;
  QString actual;  // the line or statement being read
  try {
    QFile f(archivo);
    AbrirArchivo(f);
    LectorLineas lineas(f);
    QByteArray bytes;
    Insertador insertador(base, {QStringLiteral("Auditoria"), QStringLiteral("AuditoriaDetalle")});
    insertador.Requeridas({QStringLiteral("Cuit")});
    // Every row belongs to the taxpayer and to this survey.
    auto clave = [&](const QString& tabla, const QString& columna,
                     const Literal& lit) -> std::optional<QVariant> {
      if (columna.compare(QLatin1String("Cuit"), Qt::CaseInsensitive) == 0) {
        if (lit.tipo != Literal::MarcaCuit)
          throw ErrorArchivo(ErrorArchivo::Otro, QStringLiteral("La columna Cuit debe llevar la marca <#>CUIT<#>."));
        return QVariant(vgd_Cuit);
      }
      const bool esNro = (tabla.compare(QLatin1String("Auditoria"), Qt::CaseInsensitive) == 0 &&
                          columna.compare(QLatin1String("aud_Nro"), Qt::CaseInsensitive) == 0) ||
                         (tabla.compare(QLatin1String("AuditoriaDetalle"), Qt::CaseInsensitive) == 0 &&
                          columna.compare(QLatin1String("det_Nro"), Qt::CaseInsensitive) == 0);
      if (!esNro) return std::nullopt;
      bool ok = false;
      const double v = lit.texto.toDouble(&ok);
      if (lit.tipo != Literal::Numero || !ok || !esNumero || v != static_cast<double>(nro))
        throw ErrorArchivo(ErrorArchivo::Otro,
                           QStringLiteral("El número de relevamiento de la fila no es ") + nroFiscalizacion + '.');
      return QVariant(nro);
    };
    Transaccion guarda(base);
    while (lineas.Siguiente(bytes)) {
      actual = QString::fromLatin1(bytes);
      const QString logica = Decodificar(bytes, lineas.Numero());
      actual = logica;
      if (!LectorScript::EsLineaVersion(logica) && logica.startsWith(QLatin1String("[Tramite]="))) {
        if (logica.mid(10) == nroFiscalizacion) continue;
        guarda.Deshacer();
        cursor.Restaurar();
        Mostrar(QStringLiteral("El Número de Trámite del Archivo (") + nroFiscalizacion +
                    QStringLiteral(") No Coincide con los Datos dentro del Mismo.") + kCRCR +
                    QStringLiteral("Archivo Corrupto - Operación Cancelada."),
                forms::vbExclamation, kAtencion);
        return false;
      }
      const std::optional<QString> sentencia = lector.Alimentar(logica);
      ProcesarEventos();
      if (!sentencia || !lector.MismaVersion()) continue;
      actual = ConMarcas(*sentencia, std::nullopt);
      const QString tabla = insertador.Insertar(LeerInsercion(*sentencia), clave);
      if (tabla.compare(QLatin1String("Auditoria"), Qt::CaseInsensitive) == 0) hayCabecera = true;
      ++filas;
    }
    if (!lector.Pendiente().trimmed().isEmpty()) {
      actual = ConMarcas(lector.Pendiente(), std::nullopt);
      throw ErrorArchivo(ErrorArchivo::Otro, QString::fromUtf8(kTerminaDentroDeUnaSentencia));
    }
    if (!lector.MismaVersion() || !hayCabecera) {
      // Nothing (or no survey header) was loaded: the import says so and keeps nothing.
      guarda.Deshacer();
      cursor.Restaurar();
      Mostrar(lector.MismaVersion()
                  ? QStringLiteral("El archivo %1 no contiene los datos del Relevamiento.").arg(nombre) + kCRCR +
                        QString::fromUtf8(kNoSeImportoNingunDato)
                  : QString::fromUtf8(kOtraVersion).arg(nombre) + kCRCR + QString::fromUtf8(kNoSeImportoNingunDato),
              forms::vbExclamation, kAtencion);
      return false;
    }
    guarda.Confirmar();
  } catch (const std::exception& e) {
    cursor.Restaurar();
    InformarFallaFiscalizacion(e, actual);
    // Whatever this import may have left of the survey goes (nothing existed before).
    if (esNumero) {
      try {
        TodoONada(base, [&] {
          BorrarFilasDe({QStringLiteral("Auditoria")}, DondeClave({QStringLiteral("Cuit"), QStringLiteral("aud_Nro")}),
                        {vgd_Cuit, nro});
          BorrarFilasDe({QStringLiteral("AuditoriaDetalle")},
                        DondeClave({QStringLiteral("Cuit"), QStringLiteral("det_Nro")}), {vgd_Cuit, nro});
        });
      } catch (const std::exception& e2) {
        Mostrar(Descripcion(e2), forms::vbOKOnly);
      }
    }
    return false;
  }
  cursor.Restaurar();
  Mostrar(QStringLiteral("Importación Finalizada"), forms::vbOKOnly);
  (void)filas;
  return true;
}

}  // namespace kvx::exchange
