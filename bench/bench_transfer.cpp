// The procedure document and package of a procedure with 50 parcels (or
// $KVX_BENCH_PARCELAS) and full sections, against two bare baselines on SQLite
// (prepared, bound, stepped and read, no recordset and no document): the
// per-parent statements the document ran before its groups were read once per
// procedure (the same work as before, for a ratio comparable over time), and
// the statements it runs now. Prints both ratios after the table.
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Directo.h"
#include "MarcadoSimple.h"
#include "Proceso.h"
#include "common/Contexto.h"
#include "exchange/Exchange.h"
#include "exchange/Valores.h"
#include "platform/db/CBaseDatos.h"
#include "platform/db/Tipos.h"
#include "platform/format/Formato.h"
#include "platform/xml/Zip.h"
#include "schema/Esquema.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"
#include "transfer/GeneradorXml.h"
#include "transfer/tests/CincuentaParcelas.h"

using namespace kvx;

namespace {

constexpr double kCuit = 20123456786;
int Parcelas() {
  const int n = qEnvironmentVariableIntValue("KVX_BENCH_PARCELAS");
  return n > 0 ? n : 50;
}

struct Entorno {
  QTemporaryDir dir;
  using Consultas = std::vector<std::pair<QString, QVariantList>>;
  Consultas porFila;     // one statement per parent, as the groups were read before
  Consultas ejecutadas;  // what the document runs now

  Entorno() {
    prueba::CrearTramiteDeCincuentaParcelas(dir.filePath("KVX.mdb"), Parcelas());
    transfer::InstalarReportero([](const QString&, int, const QString&) {});
    // the queries one document asks, in order
    transfer::ObservarConsultas([this](const QString& s, const QVariantList& p, transfer::ClaseConsulta c) {
      if (c != transfer::ClaseConsulta::Lote) porFila.emplace_back(s, p);
      if (c != transfer::ClaseConsulta::PorFila) ejecutadas.emplace_back(s, p);
    });
    QDomDocument doc;
    transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-1001");
    transfer::ObservarConsultas({});
  }
};

Entorno& E() {
  static Entorno e;
  return e;
}

void Documento() {
  QDomDocument doc;
  transfer::ConstruirDocumentoTramite(*vgo_Base, doc, kCuit, 1, "KVX-12-1001");
  benchmark::DoNotOptimize(doc.documentElement().childNodes().count());
}

void BM_DocumentoTramite(benchmark::State& state) {
  Entorno& e = E();
  for (auto _ : state) Documento();
  state.counters["consultas"] = static_cast<double>(e.ejecutadas.size());
  state.counters["parcelas"] = Parcelas();
}
BENCHMARK(BM_DocumentoTramite)->Unit(benchmark::kMillisecond);

const QString kCondicion = QStringLiteral("Cuit=20123456786 And Id_Tramite=1");
const QString kScript = QStringLiteral("KVX-12-1001");

// The whole package in a folder of its own, as the list's XML button makes
// it (descriptor, script, procedure document, archive); answers whether it
// was made (the digest-named archive written).
bool Paquete() {
  static int corrida = 0;
  const QString carpeta = E().dir.filePath(QStringLiteral("p%1").arg(++corrida));
  QDir().mkpath(carpeta);
  QDomDocument doc;
  if (!transfer::GenerarXmlAplicativo(*vgo_Base, doc, carpeta, kCuit, 1, "Lote")) return false;
  // the exchange script where the package's export leaves it, in the work folder
  if (!exchange::ExportarTramite(kCondicion, transfer::CarpetaDeTrabajo(carpeta), kScript)) return false;
  return transfer::GenerarXmlTramite(*vgo_Base, doc, carpeta, kCuit, 1, kScript, "Lote");
}

// ---- the package the simplest way ------------------------------------------
// What the program's package does, written the plainest way a program could:
// plain SQLite, Qt Core and libzip. The same statements (the ones the writers
// ran, each prepared, bound and stepped again every turn), each value
// formatted by the package's rules (its column alias, its type, the number
// and date formats, the upper-casing) and checked by its character rule,
// written escaped in ISO-8859-1 after the prologue and DOCTYPE line, the file
// flushed, read back as a stream (the well-formedness check) and digested;
// the script's lines made from every table of xTablas, in Windows-1252
// Base64 with CR LF; the archive's queries, the archive made, flushed, read
// back (its members and their order) and named by the digest.
//
// Where each value goes among the document's lines is what a plain program
// has in its code; here it is taken once, before any turn, from the
// program's own package: each element text that one of the statements'
// values gives (by the element's name and the formatted text) is made from
// that value every turn, the rest (the markup, the texts the writers set
// themselves) is written as it stands. Every turn's members are compared
// with the program's, byte for byte, after the turn.
namespace simple {

struct Consulta {
  QString sql;
  QVariantList parametros;
};

// The document's cut into the markup written as it stands and the values
// made each turn (consulta, celda: the statement and its row-major cell).
struct Pieza {
  QByteArray literal;
  int consulta = -1;
  size_t celda = 0;
};

bool EsTipoNumerico(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

// A text escaped as the markup's text nodes are, in ISO-8859-1.
void Escapar(const QString& t, QByteArray& salida) {
  for (qsizetype i = 0; i < t.size();) i = bench::EscaparCaracter(t, i, salida);
}

// Windows-1252 bytes of a text the script carries (its 27 letters above
// 0x7F that are not Latin-1's), then standard Base64.
QByteArray Base64Cp1252(const QString& t) {
  static const char16_t kAlto[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                     0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                     0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  QByteArray b;
  b.reserve(t.size());
  for (const QChar q : t) {
    const char16_t c = q.unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      b += char(c);
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 32; ++k)
      if (kAlto[k] == c) byte = char(0x80 + k);
    b += byte;
  }
  return b.toBase64();
}

class Paquete {
 public:
  Paquete(sqlite3* db, std::vector<Consulta> consultas, QString condicion, QString script)
      : db_(db), consultas_(std::move(consultas)), condicion_(std::move(condicion)), script_(std::move(script)) {}
  const std::string& Error() const { return error_; }

  // The program's members: the documents cut where the statements' values go.
  bool Aprender(const QByteArray& aplicativo, const QByteArray& tramite) {
    if (!Leer()) return false;
    QHash<QPair<QString, QString>, std::vector<std::pair<int, size_t>>> donde;
    for (int q = 0; q < int(celdas_.size()); ++q)
      for (size_t k = 0; k < celdas_[q].size(); ++k)
        if (!celdas_[q][k].isEmpty()) donde[{nombres_[q][k % nombres_[q].size()], celdas_[q][k]}].push_back({q, k});
    QHash<QPair<QString, QString>, size_t> usadas;
    auto cortar = [&](const QByteArray& bytes, std::vector<Pieza>& piezas) {
      QXmlStreamReader r(bytes);
      QStringList pila;
      qint64 desde = 0, fin = 0;
      while (!r.atEnd()) {
        const qint64 antes = r.characterOffset();
        const auto tipo = r.readNext();
        if (tipo == QXmlStreamReader::StartElement) pila << r.name().toString();
        else if (tipo == QXmlStreamReader::EndElement) pila.removeLast();
        else if (tipo == QXmlStreamReader::Characters && !pila.isEmpty() && !r.isWhitespace()) {
          const QPair<QString, QString> clave{pila.last(), r.text().toString()};
          auto it = donde.constFind(clave);
          if (it != donde.constEnd()) {
            size_t& n = usadas[clave];
            const auto [q, k] = (*it)[std::min(n, it->size() - 1)];
            ++n;
            // the text runs to the markup that follows it (the reader has read past it)
            const qint64 hasta = bytes.indexOf('<', antes);
            piezas.push_back({bytes.mid(desde, antes - desde), -1, 0});
            piezas.push_back({{}, q, k});
            desde = hasta;
            hechos_ += hasta - antes;
          }
          textos_ += bytes.indexOf('<', antes) - antes;
        }
        fin = r.characterOffset();
      }
      if (r.hasError()) return Falla("the program's document does not read");
      (void)fin;
      piezas.push_back({bytes.mid(desde), -1, 0});
      total_ += bytes.size();
      // the cut made again from this turn's values gives the document
      QByteArray otra;
      return (Juntar(piezas, otra) && otra == bytes) || Falla("the cut document does not give the program's bytes");
    };
    return cortar(aplicativo, aplicativo_) && cortar(tramite, tramite_);
  }
  // The share of the documents' texts made from the statements' values.
  double Hechos() const { return textos_ ? double(hechos_) / double(textos_) : 0; }

  // One package in carpeta; answers the archive's path (empty on a failure).
  QString Hacer(const QString& carpeta) {
    if (!Leer()) return {};
    const QDir dir(carpeta);
    const QString aplicativo = dir.filePath(QStringLiteral("Aplicativo.xml"));
    const QString tramite = dir.filePath(QStringLiteral("KVX.xml"));
    const QString script = dir.filePath(script_ + QStringLiteral(".txt"));
    if (!Documento(aplicativo, aplicativo_) || !Documento(tramite, tramite_)) return {};
    QString digesto;
    if (!Digesto(tramite, digesto) || !Script(script) || !ArchivoQueries()) return {};
    const QString zip = dir.filePath(Prefijo(dir) + QStringLiteral("-[Lote]_") + digesto + QStringLiteral(".zip"));
    if (!Zip(zip, {{aplicativo, "Aplicativo.xml"}, {tramite, "KVX.xml"}, {script, (script_ + ".txt").toUtf8()}})) return {};
    return zip;
  }

 private:
  QString Fallar(const char* que) {
    if (error_.empty()) error_ = que;
    return {};
  }
  bool Falla(const std::string& que) {
    if (error_.empty()) error_ = que;
    return false;
  }
  bool Bien(int rc, const char* donde, int esperado = SQLITE_OK) {
    return rc == esperado || Falla(std::string(donde) + ": " + sqlite3_errmsg(db_));
  }

  // A value as the document writes it: its element's name and its text
  // (empty for Null), formatted by its column's alias and type; false when
  // the character rule refuses it.
  bool Formatear(const QString& alias, int tipo, const QVariant& v, QString& nombre, QString& texto) {
    const bool nulo = !v.isValid() || v.isNull();
    QString formato = tipo == db::dbMemo ? QStringLiteral("Null") : QString();
    nombre = alias;
    int ancho = 0, decimales = 0;
    const qsizetype barra = alias.lastIndexOf(u'/');
    if (barra >= 0) {
      nombre = alias.left(barra);
      const QString sufijo = alias.mid(barra + 1);
      if (sufijo.isEmpty()) formato = QStringLiteral("YYYYMMDD");
      else if (sufijo == QLatin1String("Null")) formato = sufijo;
      else if (sufijo.size() == 5 && sufijo[0] == u'L' && sufijo[3] == u'D') {
        ancho = sufijo.mid(1, 2).toInt();
        decimales = sufijo.mid(4, 1).toInt();
        const bool numero = EsTipoNumerico(v) || (v.typeId() == QMetaType::QString && format::EsNumero(v.toString()));
        if (numero) formato = QString(std::max(0, ancho - decimales), u'#') + u'.' + QString(decimales, u'0');
        else ancho = 0;
      } else {
        return Falla("a column's alias has no format: " + alias.toStdString());
      }
    }
    if (ancho > 0 && !nulo && EsTipoNumerico(v) && tipo != db::dbBoolean && std::isfinite(v.toDouble()))
      texto = format::DigitosFijos(v.toDouble(), std::max(0, ancho - decimales) + decimales, decimales);
    else
      texto = transfer::fms_AplicarFormato(transfer::TextoValor(v, tipo), formato.isEmpty() ? QStringLiteral("!!!!!") : formato);
    if (nulo) {
      texto.clear();
      return true;
    }
    const bool mayusculas = !transfer::EsNumeroOFecha(texto);
    if (format::PrimerCaracterNoTransportable(texto, mayusculas) >= 0) return Falla("the character rule refused a value");
    if (mayusculas) texto = transfer::fms_Mayusculas(std::move(texto));
    return true;
  }

  sqlite3_stmt* Preparar(const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (!Bien(sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, nullptr), "prepare")) {
      sqlite3_finalize(st);
      return nullptr;
    }
    return st;
  }

  // Every statement run again, every value formatted and checked.
  bool Leer() {
    celdas_.assign(consultas_.size(), {});
    nombres_.assign(consultas_.size(), {});
    for (size_t q = 0; q < consultas_.size(); ++q) {
      sqlite3_stmt* st = Preparar(consultas_[q].sql);
      if (!st) return false;
      bool bien = true;
      for (int i = 0; bien && i < consultas_[q].parametros.size(); ++i)
        bien = Bien(db::Ligar(st, i + 1, consultas_[q].parametros[i]), "bind");
      const int n = sqlite3_column_count(st);
      std::vector<int> tipos(size_t(n), 0);
      QStringList alias;
      for (int c = 0; c < n; ++c) {
        alias << QString::fromUtf8(sqlite3_column_name(st, c));
        if (const char* d = sqlite3_column_decltype(st, c)) {
          int size = 0;
          long atributos = 0;
          db::LeerTipoDeclarado(QString::fromUtf8(d), &tipos[size_t(c)], &size, &atributos);
        }
      }
      int rc = SQLITE_ROW;
      while (bien && (rc = sqlite3_step(st)) == SQLITE_ROW)
        for (int c = 0; bien && c < n; ++c) {
          QString nombre, texto;
          bien = Formatear(alias[c], tipos[size_t(c)], db::LeerValor(st, c, tipos[size_t(c)]), nombre, texto);
          if (nombres_[q].size() < n) nombres_[q] << nombre;
          celdas_[q].push_back(std::move(texto));
        }
      sqlite3_finalize(st);
      if (!bien) return false;
      if (rc != SQLITE_DONE) return Falla("step: " + std::string(sqlite3_errmsg(db_)));
    }
    return true;
  }

  bool Escribir(const QString& ruta, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Falla("open " + ruta.toStdString());
    bool bien = true;
    for (qsizetype hecho = 0; bien && hecho < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
      if (n <= 0) bien = false;
      else hecho += n;
    }
    if (::fsync(fd) != 0) bien = false;
    if (::close(fd) != 0) bien = false;
    return bien || Falla("write " + ruta.toStdString());
  }

  // The document's bytes: its pieces, each value escaped.
  bool Juntar(const std::vector<Pieza>& piezas, QByteArray& b) {
    b.reserve(1 << 20);
    for (const Pieza& p : piezas) {
      if (p.consulta < 0) {
        b += p.literal;
        continue;
      }
      const auto& c = celdas_[size_t(p.consulta)];
      if (p.celda >= c.size()) return Falla("a statement gave fewer rows than the program's");
      Escapar(c[p.celda], b);
    }
    return true;
  }
  // The document written, flushed and read back.
  bool Documento(const QString& ruta, const std::vector<Pieza>& piezas) {
    QByteArray b;
    if (!Juntar(piezas, b) || !Escribir(ruta, b)) return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return Falla("open to check");
    QXmlStreamReader r(&f);
    while (!r.atEnd()) r.readNext();
    return !r.hasError() || Falla("the written document does not read");
  }

  bool Digesto(const QString& ruta, QString& digesto) {
    QFile f(ruta);
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!f.open(QIODevice::ReadOnly) || !md5.addData(&f)) return Falla("digest");
    digesto = QString::fromLatin1(md5.result().toHex().toUpper());
    return true;
  }

  // The script: the version line, then each table of xTablas (by name) read
  // for the procedure, a line a row.
  bool Script(const QString& ruta) {
    QByteArray b = Base64Cp1252(exchange::LineaVersion()) + "\r\n";
    std::vector<QString> tablas;
    sqlite3_stmt* st = Preparar(QStringLiteral("Select Nombre From xTablas Order by Nombre"));
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      tablas.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Falla("xTablas");
    for (const QString& t : tablas) {
      st = Preparar(QStringLiteral("Select * From [%1] Where %2").arg(t, condicion_));
      if (!st) return false;
      const int n = sqlite3_column_count(st);
      std::vector<int> tipos(size_t(n), 0);
      QString cabeza = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (");
      for (int c = 0; c < n; ++c) {
        if (c) cabeza += u',';
        cabeza += QString::fromUtf8(sqlite3_column_name(st, c));
        if (const char* d = sqlite3_column_decltype(st, c)) {
          int size = 0;
          long atributos = 0;
          db::LeerTipoDeclarado(QString::fromUtf8(d), &tipos[size_t(c)], &size, &atributos);
        }
      }
      cabeza += QStringLiteral(") Values (");
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QString linea = cabeza;
        for (int c = 0; c < n; ++c) {
          if (c) linea += u',';
          const QString columna = QString::fromUtf8(sqlite3_column_name(st, c));
          const QVariant v = db::LeerValor(st, c, tipos[size_t(c)]);
          const bool nulo = !v.isValid() || v.isNull();
          if (columna.compare(QLatin1String("Cuit"), Qt::CaseInsensitive) == 0) linea += QStringLiteral("<#>CUIT<#>");
          else if (columna.compare(QLatin1String("Id_Tramite"), Qt::CaseInsensitive) == 0) linea += QStringLiteral("<#>ID_TRAMITE<#>");
          else if (tipos[size_t(c)] == db::dbBoolean) linea += !nulo && v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
          else if (tipos[size_t(c)] == db::dbDate)
            linea += nulo ? QStringLiteral("Null")
                          : u'\'' + exchange::detail::FechaDeValor(v).toString(QStringLiteral("yyyy/MM/dd")) + u'\'';
          else if (tipos[size_t(c)] == db::dbDouble)
            linea += nulo ? QStringLiteral("Null") : exchange::detail::TextoDouble(v.toDouble());
          else if (tipos[size_t(c)] == db::dbLong || tipos[size_t(c)] == db::dbInteger)
            linea += nulo ? QStringLiteral("0") : QString::number(v.toLongLong());
          else if (nulo) linea += QStringLiteral("''");
          else linea += u'\'' + QString(v.toString()).replace(u'\'', QChar(0x00B4)) + u'\'';
        }
        linea += QStringLiteral(");");
        b += Base64Cp1252(linea);
        b += "\r\n";
      }
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) return Falla("a table of the script");
    }
    return Escribir(ruta, b);
  }

  // The archive's own reads: the inspection's state and the drawings to pack.
  bool ArchivoQueries() {
    for (const char* sql : {"SELECT Id_EstadoC FROM TramitesDetalle WHERE ",
                            "Select * From TramitesDocumentacion Where "}) {
      sqlite3_stmt* st = Preparar(QString::fromLatin1(sql) + condicion_);
      if (!st) return false;
      int rc;
      long filas = 0;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) ++filas;
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) return Falla("the archive's reads");
      if (sql[0] == 'S' && sql[1] == 'e' && filas != 0) return Falla("the procedure has drawings the simple side does not pack");
    }
    return true;
  }

  // The day's number: the first the folder's packages do not carry.
  static QString Prefijo(const QDir& dir) {
    const QString dia = QStringLiteral("KVX-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + u'#';
    for (int n = 1;; ++n) {
      const QString p = dia + QString::number(n).rightJustified(2, u'0');
      if (dir.entryList({p + u'*'}, QDir::Files).isEmpty()) return p;
    }
  }

  bool Zip(const QString& ruta, const std::vector<std::pair<QString, QByteArray>>& miembros) {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_EXCL, &codigo);
    if (!z) return Falla("zip_open");
    for (const auto& [archivo, nombre] : miembros) {
      zip_source_t* fuente = zip_source_file(z, QFile::encodeName(archivo).constData(), 0, -1);
      if (!fuente || zip_file_add(z, nombre.constData(), fuente, ZIP_FL_ENC_UTF_8) < 0) {
        if (fuente) zip_source_free(fuente);
        zip_discard(z);
        return Falla("zip_file_add");
      }
    }
    if (zip_close(z) != 0) {
      zip_discard(z);
      return Falla("zip_close");
    }
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
      if (fd >= 0) ::close(fd);
      return Falla("fsync zip");
    }
    ::close(fd);
    const int carpeta = ::open(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta < 0 || ::fsync(carpeta) != 0) {
      if (carpeta >= 0) ::close(carpeta);
      return Falla("fsync folder");
    }
    ::close(carpeta);
    // read back: the members, in order
    z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z) return Falla("zip read back");
    bool bien = zip_get_num_entries(z, 0) == zip_int64_t(miembros.size());
    for (size_t i = 0; bien && i < miembros.size(); ++i) {
      const char* n = zip_get_name(z, zip_uint64_t(i), 0);
      bien = n && miembros[i].second == n;
    }
    zip_discard(z);
    return bien || Falla("the archive read back is not whole");
  }

  sqlite3* db_;
  std::vector<Consulta> consultas_;
  QString condicion_, script_;
  std::vector<Pieza> aplicativo_, tramite_;
  std::vector<std::vector<QString>> celdas_;
  std::vector<QStringList> nombres_;
  qint64 hechos_ = 0, textos_ = 0, total_ = 0;
  std::string error_;
};

}  // namespace simple

// The members of a package (empty when one is missing).
std::vector<QByteArray> Miembros(const QString& zip) {
  std::vector<QByteArray> m;
  for (const QString& n : {QStringLiteral("Aplicativo.xml"), QStringLiteral("KVX.xml"), kScript + QStringLiteral(".txt")}) {
    bool ok = false;
    m.push_back(xml::LeerMiembroZip(zip, n, &ok));
    if (!ok) return {};
  }
  return m;
}

// The simplest program's package, taught from one package of the program's
// (the statements its writers ran, its documents); the program's members.
struct Simple {
  std::unique_ptr<simple::Paquete> paquete;
  std::vector<QByteArray> miembros;
  QStringList zips;  // the simple side's packages, compared after the turns
  int corrida = 0;
  std::string error;

  Simple() {
    std::vector<simple::Consulta> consultas;
    transfer::ObservarConsultas([&](const QString& sql, const QVariantList& p, transfer::ClaseConsulta c) {
      if (c != transfer::ClaseConsulta::PorFila) consultas.push_back({sql, p});
    });
    const bool hecho = Paquete();
    transfer::ObservarConsultas({});
    miembros = hecho ? Miembros(transfer::UltimoPaquete()) : std::vector<QByteArray>{};
    if (miembros.empty()) {
      error = "the program's package was not made";
      return;
    }
    paquete = std::make_unique<simple::Paquete>(vgo_Base->Handle(), std::move(consultas), kCondicion, kScript);
    if (!paquete->Aprender(miembros[0], miembros[1])) error = paquete->Error();
  }
  // One package of the simple side; false on a failure.
  bool Hacer() {
    if (!error.empty()) return false;
    const QString carpeta = E().dir.filePath(QStringLiteral("s%1").arg(++corrida));
    if (!QDir().mkpath(carpeta)) return (error = "mkpath").empty();
    const QString zip = paquete->Hacer(carpeta);
    if (zip.isEmpty()) {
      error = paquete->Error();
      return false;
    }
    zips << zip;
    return true;
  }
  // Every package made since the last look holds the program's bytes.
  bool MismosBytes() {
    for (const QString& z : zips)
      if (Miembros(z) != miembros) {
        if (error.empty()) error = "a simple package does not hold the program's bytes: " + z.toStdString();
        return false;
      }
    zips.clear();
    return error.empty();
  }
};

Simple& S() {
  E();
  static Simple s;
  return s;
}

void BM_PaqueteCompleto(benchmark::State& state) {
  E();
  for (auto _ : state)
    if (!Paquete()) {
      state.SkipWithError("the package was not made");
      return;
    }
}
BENCHMARK(BM_PaqueteCompleto)->Unit(benchmark::kMillisecond);

void BM_PaqueteSimple(benchmark::State& state) {
  Simple& s = S();
  for (auto _ : state)
    if (!s.Hacer()) {
      state.SkipWithError(s.error.c_str());
      return;
    }
  if (!s.MismosBytes()) state.SkipWithError(s.error.c_str());
}
BENCHMARK(BM_PaqueteSimple)->Unit(benchmark::kMillisecond);

// The statements bare once, each prepared as the writer opens them; answers
// the first failure (empty when every statement ran to its end).
std::string Consultas(const Entorno::Consultas& consultas) {
  sqlite3* db = vgo_Base->Handle();
  for (const auto& [sql, params] : consultas) {
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), static_cast<int>(u.size()), &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      return std::string("prepare failed: ") + sqlite3_errmsg(db) + " in " + u.toStdString();
    }
    for (int i = 0; i < params.size(); ++i) {
      const QByteArray t = params[i].toString().toUtf8();
      if (sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::string("bind failed: ") + sqlite3_errmsg(db) + " in " + u.toStdString();
      }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return std::string("step failed: ") + sqlite3_errmsg(db);
  }
  return {};
}

// Those statements in a Google Benchmark loop; a failure stops it.
void Bare(benchmark::State& state, const Entorno::Consultas& consultas) {
  for (auto _ : state) {
    if (const std::string e = Consultas(consultas); !e.empty()) {
      state.SkipWithError(e.c_str());
      return;
    }
  }
  state.counters["consultas"] = static_cast<double>(consultas.size());
}

void BM_ConsultasSqliteDirectas(benchmark::State& state) { Bare(state, E().porFila); }
BENCHMARK(BM_ConsultasSqliteDirectas)->Unit(benchmark::kMillisecond);

void BM_ConsultasSqliteLotes(benchmark::State& state) { Bare(state, E().ejecutadas); }
BENCHMARK(BM_ConsultasSqliteLotes)->Unit(benchmark::kMillisecond);

// Keeps every repetition's real time to print the ratios of the medians.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string n = r.run_name.function_name;
      if (r.error_occurred) fallos[n] = r.error_message;
      tiempos[n].push_back(r.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Mediana(const std::string& n) const {
    auto it = tiempos.find(n);
    if (it == tiempos.end() || it->second.empty()) return 0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> tiempos;
  std::map<std::string, std::string> fallos;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("KVX_BENCH_COMPROBAR")) {
    // one turn of each side: the package made, every bare statement run
    const bool hecho = Paquete();
    const std::string error = Consultas(E().porFila) + Consultas(E().ejecutadas);
    std::printf("package %s; bare statements %s\n", hecho ? "made" : "NOT MADE", error.empty() ? "ok" : error.c_str());
    // the simplest program's package: made, and holding the program's bytes
    Simple& s = S();
    const bool simple = s.Hacer() && s.MismosBytes();
    std::printf("simple package %s (%.1f %% of the documents' texts made from the statements' values)\n",
                simple ? "made, the program's bytes" : s.error.c_str(), s.paquete ? 100 * s.paquete->Hechos() : 0.0);
    return hecho && error.empty() && simple ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  const std::pair<const char*, const char*> bases[] = {
      {"BM_ConsultasSqliteDirectas", "the per-parent statements (the old shape)"},
      {"BM_ConsultasSqliteLotes", "the statements the document runs now"}};
  std::printf("\n%d parcels; ratio of the medians over:\n", Parcelas());
  for (auto [base, texto] : bases) {
    if (informe.fallos.count(base)) {
      std::printf("  %s: baseline FAILED: %s\n", texto, informe.fallos[base].c_str());
      continue;
    }
    const double b = informe.Mediana(base);
    if (b <= 0) continue;
    std::printf("  %s (%zu, baseline ok): document %.2fx, whole package %.2fx\n", texto,
                base == std::string("BM_ConsultasSqliteLotes") ? E().ejecutadas.size() : E().porFila.size(),
                informe.Mediana("BM_DocumentoTramite") / b, informe.Mediana("BM_PaqueteCompleto") / b);
  }
  if (informe.fallos.count("BM_PaqueteSimple"))
    std::printf("  the simplest program's package: FAILED: %s\n", informe.fallos["BM_PaqueteSimple"].c_str());
  else if (const double b = informe.Mediana("BM_PaqueteSimple"); b > 0)
    std::printf("  the simplest program's package (the same bytes): whole package %.2fx\n",
                informe.Mediana("BM_PaqueteCompleto") / b);
  {
    // in turns, wall and processor time: the package over the per-parent
    // statements bare (its goal's baseline), the document over the statements
    // it runs now bare
    std::string error;
    bool hecho = true;
    bench::Alternar("whole package over the per-parent statements bare", 30, [&] { hecho = Paquete() && hecho; },
                    [&] { if (error.empty()) error = Consultas(E().porFila); },
                    [&] { return !hecho ? std::string("a package was not made") : error; });
    bench::Alternar("document over the statements it runs bare", 30, Documento,
                    [&] { if (error.empty()) error = Consultas(E().ejecutadas); }, [&] { return error; });
    // the package over the simplest program's package, every one of whose
    // members is compared with the program's after the turns
    Simple& s = S();
    std::printf("the simplest program's package: %.1f %% of the documents' texts made from the statements' values\n",
                s.paquete ? 100 * s.paquete->Hechos() : 0.0);
    bench::Alternar("whole package over the simplest program's package", 30, [&] { hecho = Paquete() && hecho; },
                    [&] { s.Hacer(); },
                    [&] { return !hecho ? std::string("a package was not made") : s.MismosBytes() ? std::string() : s.error; });
  }
  benchmark::Shutdown();
}
