/*
 * Reads and pads typed texts, checks partido, CPA and CUIT codes, checks drawings against their
 * digests, and deletes and numbers procedures. The procedure parts work on the open vgo_Base for
 * the taxpayer in vgd_Cuit. The drawing check goes from fgs_HashArchivo through fgs_CompanionSys
 * to a comparison, and a failure there changes the open procedure's rows. Both deletes take their
 * table list from TablasDelTramite and differ in what a failing table does to the rest.
 */
#include "common/Comunes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextStream>
#include <QWidget>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/forms/Controles.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/xml/Digest.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace kvx {

using forms::ServicioDialogos;

namespace {

constexpr const char* kAtencion = kvx::forms::textos::TituloAtencion;

int Aviso(const QString& texto, int estilo, const QString& titulo) {
  return ServicioDialogos::Mensaje(nullptr, texto, estilo, titulo);
}

// Only the first comma changes: "1,234,5" becomes "1.234,5".
QString PrimeraComaAPunto(QString texto) {
  const int i = texto.indexOf(u',');
  if (i >= 0) texto[i] = u'.';
  return texto;
}

QString ComaAPunto(QVariant& texto, const char* funcion) {
  if (texto.isNull() || !texto.isValid()) {
    forms::MsgBox(QStringLiteral("Se mando un parámetro nulo a la función %1").arg(QLatin1String(funcion)),
                  forms::vbCritical);
    return QString();
  }
  const QString r = PrimeraComaAPunto(texto.toString());
  texto = r;
  return r;
}

}  // namespace

// ---- windows --------------------------------------------------------------------

void CentrarFormulario(QWidget* ventana, short x, short y) {
  // A 0 would divide by zero below, so it leaves the window where it is. With x = 2, a window 800
  // wide on a screen of 1920 gets a left margin of 560; with x = 3 it gets 373.
  if (!ventana || x == 0 || y == 0) return;
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect g = pantalla->geometry();
  const QRect marco = ventana->frameGeometry();
  ventana->move(g.x() + (g.width() - marco.width()) / x, g.y() + (g.height() - marco.height()) / y);
}

// ---- texts and numbers ----------------------------------------------------------

QString fgs_CompletarCeros(const QString& texto, long ancho) {
  if (texto.length() >= ancho) return texto;
  // With ancho 5, " 7 " becomes "00000" + "7", whose last five characters are "00007". The test
  // above measures the untrimmed text, so with ancho 3 the same text comes back with its blanks.
  return (QString(static_cast<int>(ancho), u'0') + texto.trimmed()).right(static_cast<int>(ancho));
}

QString Coma_por_Punto(QVariant& texto) { return ComaAPunto(texto, "Coma_por_Punto"); }
QString Coma_por_Punto(QString& texto) {
  texto = PrimeraComaAPunto(texto);
  return texto;
}
QString Cambiar_Coma_por_Punto(QVariant& texto) { return ComaAPunto(texto, "Cambiar_Coma_por_Punto"); }
QString Cambiar_Coma_por_Punto(QString& texto) {
  texto = PrimeraComaAPunto(texto);
  return texto;
}

double fgd_Val(const QString& texto) {
  QString t;
  // Blanks go wherever they stand, so "1 234" reads as 1234.
  for (QChar c : texto)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') t += c;
  // The match stops at the first character that does not fit: "12,5" gives 12 and "45 bis" gives
  // 45.
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
  const auto m = re.match(t);
  if (!m.hasMatch()) return 0;
  QString n = m.captured(0);
  n.replace(u'd', u'e').replace(u'D', u'e');
  bool ok = false;
  const double v = n.toDouble(&ok);
  // A number too large for a double, such as "1e400", also reads as 0.
  return ok ? v : 0;
}

// ---- checks -----------------------------------------------------------------------

bool fgb_ValidarPartida(const QString& partido, const QString& partida, const QString& digito,
                        int& indicador, QString& mensaje) {
  indicador = 0;
  mensaje.clear();
  const double pdo = fgd_Val(partido);
  // Without an open system database the partido counts as nonexistent.
  if (!vgo_BaseSistema ||
      !vgo_Utiles().ExisteRegistro(*vgo_BaseSistema, QStringLiteral("partidos"),
                                   QStringLiteral("codPartido=?"), {pdo})) {
    indicador = 0;
    mensaje = QStringLiteral("El N° de partido ingresado es inexistente");
    return false;
  }
  const double pda = fgd_Val(partida);
  if (pda == 0) {
    indicador = 1;
    mensaje = QStringLiteral(" La partida debe ser superior a 0");
    return false;
  }
  // fgd_Val stops at the first character it cannot read, so the text must also end with the number
  // read: "00123" does, while "123A" reads as 123 and does not.
  if (!partida.endsWith(format::NumeroSql(pda))) {
    indicador = 1;
    mensaje = QStringLiteral("La partida Contiene Valores No Numéricos");
    return false;
  }
  if (digito.trimmed().length() > 1) {
    indicador = 2;
    mensaje = QStringLiteral("El digito verificador del Partido/Partida está incompleto");
    return false;
  }
  return true;
}

QString fgs_MotivoCPA(const QString& cpa, bool exigirB) {
  // The length is tested first because positions 0 to 7 are read below. "B1900ABC" passes: a "B",
  // then the number 1900, then three letters.
  if (cpa.length() != 8) return QString(kvx::textos::CpaDebeTenerOchoCaracteres);
  if (exigirB && cpa.at(0) != u'B')
    return QString(kvx::textos::CpaPrimerCaracterB);
  // Characters 2 to 5 must read as a number, as the original's numeric test.
  static const QRegularExpression numero(
      QStringLiteral("^[+-]?(\\d+[.,]?\\d*|[.,]\\d+)([eE][+-]?\\d+)?$"));
  if (!numero.match(cpa.mid(1, 4).trimmed()).hasMatch())
    return QString(kvx::textos::CpaPosicionesDosACincoNumericas);
  for (int i = 5; i < 8; ++i) {
    const QChar c = cpa.at(i);
    if (c < u'A' || c > u'Z')
      return QString(kvx::textos::CpaUltimasTresAlfabeticas);
  }
  return QString();
}

bool fgb_ValidarCPA(QWidget* control, bool exigirB) {
  if (!control) return false;
  const QString texto = forms::Caption(control).trimmed();
  forms::SetCaption(control, texto);
  const QString motivo = fgs_MotivoCPA(texto, exigirB);
  if (motivo.isEmpty()) return true;
  Aviso(motivo, forms::vbOKOnly, QStringLiteral("ERROR"));
  control->setFocus();
  return false;
}

bool fmb_ValidarCuit(const QString& cuit) {
  const QString t = cuit.trimmed();
  static const QStringList prefijos = {"20", "23", "24", "27", "30", "33", "34"};
  if (!prefijos.contains(t.left(2))) return false;
  if (t.mid(2, 8) == QLatin1String("0")) return false;
  // For 20123456786 the products are 10+0+3+4+21+24+25+24+21+16+6 = 154, which is 14 times 11, so
  // it passes. The last digit has weight 1 and brings the sum to a multiple of 11.
  static const int pesos[11] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
  int suma = 0;
  for (int i = 0; i < 11; ++i) {
    // A missing position or a character that is no digit adds nothing. The limit of 128 leaves out
    // the digits of other scripts, which isDigit accepts but which do not count from '0'.
    if (i < t.length() && t.at(i).isDigit() && t.at(i).unicode() < 128)
      suma += (t.at(i).unicode() - '0') * pesos[i];
  }
  return suma % 11 == 0;
}

bool fgb_VerificarNumeros() {
  const auto leido = format::LeerNumero(QStringLiteral("1.234,5"));
  const bool bien = vgs_SepDecimal == QLatin1String(",") && vgs_SepMiles == QLatin1String(".") &&
                    format::NumeroPantalla(1234.5, 2, true) == QLatin1String("1.234,50") &&
                    leido && *leido == 1234.5;
  if (!bien)
    Aviso(QStringLiteral("La configuración regional de números no es la esperada.\n"
                         "El sistema utiliza la coma como separador decimal y el punto como "
                         "separador de miles."),
          forms::vbOKOnly + forms::vbExclamation, QString::fromUtf8(kAtencion));
  return bien;
}

bool fgb_VerificarFechas() {
  // 31 cannot be a month, so this date shows whether day and month are exchanged; the month-first
  // text must not give the same date.
  const QDate fecha(2000, 12, 31);
  const bool bien = format::FechaPantalla(fecha) == QLatin1String("31/12/2000") &&
                    format::LeerFecha(QStringLiteral("31/12/2000")) == fecha &&
                    format::LeerFecha(QStringLiteral("12/31/2000")) != fecha;
  if (!bien)
    Aviso(QStringLiteral("La configuración regional de fechas no es la esperada.\n"
                         "El sistema utiliza fechas con el formato dd/mm/aaaa."),
          forms::vbOKOnly + forms::vbExclamation, QString::fromUtf8(kAtencion));
  return bien;
}

void ControlarSuprimir(short keyCode) { vgb_Borrando = keyCode == 46; }
void ControlarRetroceso(short keyAscii) { vgb_Borrando = keyAscii == 8; }

// ---- drawings ---------------------------------------------------------------------

QString fgs_HashArchivo(const QString& archivo, const QString& carpeta) {
  QString ruta = archivo;
  if (!carpeta.isEmpty()) {
    // Trailing separators are cut, but not the last character left, so a folder "/" does not
    // become empty.
    QString c = carpeta;
    while (c.size() > 1 && (c.endsWith(u'/') || c.endsWith(u'\\'))) c.chop(1);
    ruta = c + u'/' + archivo;
  }
  QString error;
  const QString digesto = xml::DigestoMd5Archivo(ruta, &error);
  // An empty digest is the sign of a file that could not be read; raising here means callers get a
  // digest or an exception.
  if (digesto.isEmpty()) throw db::ErrorJet(53, error);
  return digesto;
}

// The first fault found is the one reported, in the order of the tests: "a b.txt" is refused for
// its blank, not for its extension.
RevisionNombrePlano fgs_RevisarNombrePlano(const QString& nombre) {
  if (nombre.isEmpty()) return {FaltaNombrePlano::Vacio, QStringLiteral("está vacío")};
  if (nombre == QLatin1String(".") || nombre == QLatin1String(".."))
    return {FaltaNombrePlano::Punto, QStringLiteral("es \"%1\"").arg(nombre)};
  for (qsizetype i = 0; i < nombre.size(); ++i) {
    const char16_t c = nombre.at(i).unicode();
    const bool blanco = c == u' ';
    if (blanco || c == u'/' || c == u'\\' || c == u':' || c < 0x20 || (c >= 0x7F && c <= 0x9F))
      return {blanco ? FaltaNombrePlano::Blanco : FaltaNombrePlano::Caracter,
              QStringLiteral("lleva el carácter ") + format::NombreCaracter(nombre, i)};
  }
  if (!nombre.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive))
    return {FaltaNombrePlano::Extension, QStringLiteral("no termina en \".dwg\"")};
  return {};
}

QString fgs_RutaDocumento(const QString& carpeta, const QString& archivo) {
  // An absolute folder of this system begins at its root (C:\Planos\ is
  // none; nor is Qt's ":/" of the resources built into the program).
  if (!carpeta.startsWith(u'/')) return {};
  if (!fgs_RevisarNombrePlano(archivo).Bien()) return {};
  // The folder is stored with its trailing separator; one is added when it lacks it.
  if (carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')) return carpeta + archivo;
  return carpeta + u'/' + archivo;
}

QString fgs_CompanionSys(const QString& ruta) {
  const QFileInfo info(ruta);
  // The last four characters are taken for the extension, so the name must end in one like ".dwg":
  // "Casa.dwg" gives "Casa" and then "Casa.sys".
  const QString base = info.fileName().left(info.fileName().length() - 4);
  const QDir carpeta = info.dir();
  const QString exacto = base + QStringLiteral(".sys");
  // The exact name is tried first, so it wins when "Casa.sys" and "Casa.SYS" stand side by side.
  if (carpeta.exists(exacto)) return carpeta.filePath(exacto);
  // A companion written on another system may carry ".SYS" or ".Sys".
  const QStringList nombres = carpeta.entryList(QDir::Files | QDir::Hidden);
  for (const QString& n : nombres) {
    // Equal length keeps "Casa2.sys" from being taken for "Casa"; the base must match in case, and
    // only the extension may differ.
    if (n.length() == exacto.length() && n.startsWith(base) &&
        n.right(4).compare(QLatin1String(".sys"), Qt::CaseInsensitive) == 0)
      return carpeta.filePath(n);
  }
  return carpeta.filePath(exacto);
}

bool fgb_VerificarPlano(const QString& ruta) {
  // the platform's separator only: a backslash is a character of a name here
  const QString interna = QDir::fromNativeSeparators(ruta);
  const int barra = int(interna.lastIndexOf(u'/'));
  if (barra < 0) return true;
  const QString carpeta = interna.left(barra);
  const QString nombre = interna.mid(barra + 1);
  // Only drawings carry a digest companion; any other attachment passes.
  if (!nombre.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive)) return true;

  const QString rutaDibujo = carpeta + u'/' + nombre;
  // The digest comes first: a drawing that cannot be read raises before a companion is looked for
  // or written.
  const QString calculado = fgs_HashArchivo(nombre, carpeta);
  const QString sys = fgs_CompanionSys(rutaDibujo);
  const QString nombreSys = QFileInfo(sys).fileName();
  const QString titulo = QString::fromUtf8(kAtencion);
  const int estilo = forms::vbOKOnly + forms::vbExclamation;
  QString esperado;
  bool falla = false;

  QFile companion(sys);
  if (companion.exists()) {
    if (!companion.open(QIODevice::ReadOnly | QIODevice::Text))
      throw db::ErrorJet(75, QStringLiteral("No se puede leer el archivo %1").arg(nombreSys));
    QTextStream in(&companion);
    // Each line with text replaces esperado, so the last one counts. A blank line shows its box
    // and marks the failure; putting calculado into esperado then keeps the comparison below from
    // adding a second box, unless a later line disagrees.
    while (!in.atEnd()) {
      const QString linea = in.readLine();
      if (linea.trimmed().isEmpty()) {
        Aviso(QStringLiteral("Error en el archivo %1.\n\nVuelva a generarlo con la Plantilla provista "
                             "por Vazudara.")
                  .arg(nombreSys),
              estilo, titulo);
        falla = true;
        esperado = calculado;
      } else {
        esperado = linea.trimmed();
      }
    }
  } else if (vgl_IdTipo == 20) {
    // Class 20 makes the companion from the digest just computed, so the comparison below agrees
    // and later checks hold the drawing to this value.
    if (!companion.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw db::ErrorJet(75, QStringLiteral("No se puede escribir el archivo %1").arg(nombreSys));
    companion.write(calculado.toLatin1() + "\r\n");
    companion.close();
    esperado = calculado;
  } else {
    Aviso(QStringLiteral("No se encuentra archivo %1.\n\nEl archivo de plano seleccionado fué movido "
                         "de lugar o NO fué generado con la Plantilla provista por Vazudara.")
              .arg(nombreSys),
          estilo, titulo);
    falla = true;
    esperado = calculado;
  }

  if (!xml::MismoDigesto(esperado, calculado)) {
    Aviso(QStringLiteral("El archivo seleccionado fué alterado luego del uso de la Plantilla provista "
                         "por Vazudara\no NO fué generado con la Plantilla."),
          estilo, titulo);
    falla = true;
  }
  if (!falla) return true;

  // With no open database the answer is still False and no row changes. Otherwise both changes go
  // in one transaction, so the documents are not removed while the procedure stays final.
  if (vgo_Base) {
    TodoONada(*vgo_Base, [] {
      BorrarFilasDe({QStringLiteral("TramitesDocumentacion")}, DondeTramite() + QStringLiteral(" And det_Tipo='Croquis'"),
                    ClaveDelTramite());
      EscribirFila(Escritura::Actualizar, QStringLiteral("Tramites"), kColumnasTramite, ClaveDelTramite(),
                   {{QStringLiteral("tra_Final"), QStringLiteral("No")}});
    });
  }
  return false;
}

// ---- procedures -------------------------------------------------------------------

QStringList TablasDelTramite(db::CBaseDatos& base) {
  QStringList tablas;
  // The names are copied out and the recordset closed before a caller deletes anything.
  RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("Select * From xTablas Order by Nombre"), db::dbOpenSnapshot);
  while (!rs->EOF_()) {
    tablas << rs->Value(QStringLiteral("Nombre")).toString();
    rs->MoveNext();
  }
  rs->Close();
  return tablas;
}

namespace {
// A table name cannot be a bound parameter: only a plain name is accepted.
void ExigirNombrePlano(const QString& tabla) {
  static const QRegularExpression nombreValido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!nombreValido.match(tabla).hasMatch())
    throw db::ErrorJet(3078, QStringLiteral("Nombre de tabla no válido: %1").arg(tabla));
}
}  // namespace

void BorrarTramite(long idTramite) {
  if (!vgo_Base) return;
  const QStringList tablas = TablasDelTramite(*vgo_Base);
  // Id_Tramite is numbered per taxpayer (fgl_ProximoTramite), so the key needs the Cuit too. The
  // cast picks one of QVariant's constructors, as a plain long is ambiguous.
  const QVariantList clave{vgd_Cuit, static_cast<qlonglong>(idTramite)};
  // One transaction; a table that refuses is shown and the others still go.
  Transaccion guarda(*vgo_Base);
  for (const QString& tabla : tablas) {
    // The try stands inside the loop, so a refused name or a failed delete costs only its own
    // table.
    try {
      ExigirNombrePlano(tabla);
      BorrarFilasDe({tabla}, DondeTramite(), clave);
    } catch (const std::exception& e) {
      forms::MsgBox(TextoError(e));
    }
  }
  // Reached even after such failures, so the deletes that worked are kept.
  guarda.Confirmar();
}

void BorrarTramiteEntero(long idTramite) {
  if (!vgo_Base) return;
  const QStringList tablas = TablasDelTramite(*vgo_Base);
  const QVariantList clave{vgd_Cuit, static_cast<qlonglong>(idTramite)};
  TodoONada(*vgo_Base, [&] {
    for (const QString& tabla : tablas) {
      ExigirNombrePlano(tabla);
      // Skipped rather than tried, since a delete on a missing table would raise and undo the
      // others.
      if (!vgo_Base->TableDefs().Existe(tabla)) continue;
      BorrarFilasDe({tabla}, DondeTramite(), clave);
    }
  });
}

long fgl_ProximoTramite() {
  if (!vgo_Base) return 1;
  RecordsetPtr rs = vgo_Base->AbrirRecordset(
      QStringLiteral("Select Max(Id_Tramite) As Maximo From Tramites Where Cuit=?"), db::dbOpenSnapshot,
      {vgd_Cuit});
  long proximo = 1;
  // Max over no rows still gives one row, holding Null, so the Null test is what makes the first
  // procedure 1. With a highest number of 7 the answer is 8.
  if (!rs->EOF_()) {
    const QVariant v = rs->Value(0);
    if (!v.isNull() && v.isValid()) proximo = static_cast<long>(v.toLongLong()) + 1;
  }
  rs->Close();
  return proximo;
}

QString fgs_CarpetaAplicativosTemp() {
  const QString carpeta = QDir::home().filePath(QStringLiteral("Aplicativos_Temp"));
  // mkpath also makes missing parents and succeeds when the folder is already there.
  QDir().mkpath(carpeta);
  return carpeta;
}

}  // namespace kvx
