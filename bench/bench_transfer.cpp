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
#include <tuple>
#include <utility>
#include <vector>

#include "Directo.h"
#include "MarcadoSimple.h"
#include "Proceso.h"
#include "common/Comunes.h"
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
  return transfer::GenerarXmlTramite(*vgo_Base, doc, carpeta, transfer::LeerTramitePaquete(*vgo_Base, kCuit, 1), kScript, "Lote");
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
// has in its code; here the markup around the texts is taken once, before any
// turn, from the program's own package. Every element text is made each turn:
// from a statement's value, as its column's alias formats it or by the rule
// a writer sets that text by (the value's text as read, a yes or no, a
// side's length, a surface, a code of three digits, a row's origin and
// version), or as one of the program's own texts (its name, version,
// release, patch, its document's name). A text it cannot make that way, or
// an attribute, fails the learning. Every turn's members are compared with
// the program's, byte for byte, after the turn.
namespace simple {

struct Consulta {
  QString sql;
  QVariantList parametros;
};

// The document's cut into the markup written as it stands and the values
// made each turn (consulta, celda: the statement and its row-major cell).
// How an element's text is made from its value: as the statement's column
// alias formats it, or as a writer sets it itself from the row's value (its
// text as read, a yes or no, a side's length, a surface, a code of three
// digits, where the procedure was loaded from: a row's origin and version),
// or the program's name, version, release and patch and its document's name.
enum class Regla { Alias, Texto, SiNo, Longitud, Superficie, Ceros3, OrigenCarga, Servicio, Aplicativo, Version, Release, Parche, NombreDocumento };
// The infrastructure columns in the order whose place (1 to 6) a <servicio>'s <tipo> is.
constexpr const char16_t* kServicios[] = {u"inf_Pavim", u"inf_Alumb", u"inf_Electr", u"inf_Agua", u"inf_Cloaca", u"inf_Gas"};
constexpr Regla kReglasDeFila[] = {Regla::Texto, Regla::SiNo, Regla::Longitud, Regla::Superficie, Regla::Ceros3};
constexpr Regla kReglasFijas[] = {Regla::Aplicativo, Regla::Version, Regla::Release, Regla::Parche, Regla::NombreDocumento};

struct Pieza {
  QByteArray literal;
  int consulta = -1;
  size_t celda = 0;
  Regla regla = Regla::Alias;
  size_t otra = 0;  // the row's second value a rule joins (OrigenCarga)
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
  // Every element text must be one the simple side makes itself each turn:
  // from a statement's value (as its alias formats it, or by one of the rules
  // the writers set texts by) or one of the program's own fixed texts; a text
  // it cannot make fails the learning, naming it.
  bool Aprender(const QByteArray& aplicativo, const QByteArray& tramite) {
    aprendiendo_ = true;
    const bool leido = Leer();
    aprendiendo_ = false;
    if (!leido) return false;
    using Clave = QPair<QString, QString>;
    QHash<Clave, std::vector<std::pair<int, size_t>>> donde;
    for (int q = 0; q < int(celdas_.size()); ++q)
      for (size_t k = 0; k < celdas_[q].size(); ++k)
        if (!celdas_[q][k].isEmpty()) donde[{nombres_[q][k % nombres_[q].size()], celdas_[q][k]}].push_back({q, k});
    // the texts each writer's rule makes of every value, in the statements' order
    QHash<QPair<int, QString>, std::vector<std::pair<int, size_t>>> porRegla;
    for (const Regla r : kReglasDeFila)
      for (int q = 0; q < int(crudos_.size()); ++q)
        for (size_t k = 0; k < crudos_[q].size(); ++k) {
          QString t;
          if (Aplicar(r, crudos_[q][k], tiposDe_[q][k % tiposDe_[q].size()], t) && !t.isEmpty())
            porRegla[{int(r), t}].push_back({q, k});
        }
    // where the procedure was loaded from: a row's origin and version, joined
    QHash<QString, std::vector<std::pair<int, std::pair<size_t, size_t>>>> origenes;
    for (int q = 0; q < int(crudos_.size()); ++q) {
      const int o = Columna(q, u"tra_Origen"), v = Columna(q, u"tra_Version");
      if (o < 0 || v < 0) continue;
      const size_t n = tiposDe_[q].size();
      for (size_t fila = 0; fila + n <= crudos_[q].size(); fila += n)
        origenes[Origen(q, fila + size_t(o), fila + size_t(v))].push_back({q, {fila + size_t(o), fila + size_t(v)}});
    }
    // the services a parcel has: the place of each ticked infrastructure
    // column, the text of a <servicio>'s <tipo> (a value of any other column
    // that happens to read the same is not its source)
    QHash<QString, std::vector<std::pair<int, size_t>>> servicios;
    for (int q = 0; q < int(crudos_.size()); ++q)
      for (size_t k = 0; k < crudos_[q].size(); ++k) {
        QString t;
        if (Servicio(q, k, t)) servicios[t].push_back({q, k});
      }
    QHash<QString, size_t> usadosServicios;
    QHash<QString, size_t> usadosOrigenes;
    QHash<Clave, size_t> usadas;
    QHash<QPair<int, QString>, size_t> usadasRegla;
    QStringList sinHacer;
    auto cortar = [&](const QByteArray& bytes, std::vector<Pieza>& piezas) {
      QXmlStreamReader r(bytes);
      QStringList pila;
      qint64 desde = 0;
      while (!r.atEnd()) {
        const qint64 antes = r.characterOffset();
        const auto tipo = r.readNext();
        if (tipo == QXmlStreamReader::StartElement) {
          pila << r.name().toString();
          // an attribute's value would be written as it stands
          if (!r.attributes().isEmpty()) sinHacer << pila.last() + QStringLiteral(" (its attributes)");
        }
        else if (tipo == QXmlStreamReader::EndElement) pila.removeLast();
        else if (tipo == QXmlStreamReader::Characters && !pila.isEmpty() && !r.isWhitespace()) {
          const QString texto = r.text().toString();
          // the text runs to the markup that follows it (the reader has read past it)
          const qint64 hasta = bytes.indexOf('<', antes);
          Pieza pieza;
          const bool esServicio = pila.size() >= 2 && pila.last() == u"tipo" && pila[pila.size() - 2] == u"servicio";
          if (esServicio) {
            if (auto it = servicios.constFind(texto); it != servicios.constEnd()) {
              size_t& n = usadosServicios[texto];
              if (n < it->size()) {
                std::tie(pieza.consulta, pieza.celda) = (*it)[n];
                pieza.regla = Regla::Servicio;
                necesarias_[size_t(pieza.consulta)][pieza.celda] = 1;
              }
              ++n;
            }
          } else if (auto it = donde.constFind({pila.last(), texto}); it != donde.constEnd()) {
            size_t& n = usadas[{pila.last(), texto}];
            std::tie(pieza.consulta, pieza.celda) = (*it)[std::min(n, it->size() - 1)];
            ++n;
          } else {
            for (const Regla regla : kReglasDeFila)
              if (auto jt = porRegla.constFind({int(regla), texto}); jt != porRegla.constEnd()) {
                size_t& n = usadasRegla[{int(regla), texto}];
                std::tie(pieza.consulta, pieza.celda) = (*jt)[std::min(n, jt->size() - 1)];
                pieza.regla = regla;
                ++n;
                necesarias_[size_t(pieza.consulta)][pieza.celda] = 1;
                break;
              }
            if (auto jt = origenes.constFind(texto); pieza.consulta < 0 && jt != origenes.constEnd()) {
              size_t& n = usadosOrigenes[texto];
              const auto& [q, celdas] = (*jt)[std::min(n, jt->size() - 1)];
              ++n;
              pieza.consulta = q;
              std::tie(pieza.celda, pieza.otra) = celdas;
              pieza.regla = Regla::OrigenCarga;
              necesarias_[size_t(q)][pieza.celda] = necesarias_[size_t(q)][pieza.otra] = 1;
            }
            for (const Regla regla : kReglasFijas)
              if (pieza.consulta < 0 && Fijo(regla) == texto) {
                pieza.consulta = kFijo;
                pieza.regla = regla;
              }
          }
          if (pieza.consulta == -1) {
            sinHacer << pila.last() + u'=' + texto;
          } else {
            piezas.push_back({bytes.mid(desde, antes - desde), -1, 0, Regla::Alias});
            piezas.push_back(pieza);
            desde = hasta;
            hechos_ += hasta - antes;
          }
          textos_ += hasta - antes;
        }
      }
      if (r.hasError()) return Falla("the program's document does not read");
      piezas.push_back({bytes.mid(desde), -1, 0, Regla::Alias});
      total_ += bytes.size();
      return true;
    };
    if (!cortar(aplicativo, aplicativo_) || !cortar(tramite, tramite_)) return false;
    if (!sinHacer.isEmpty())
      return Falla("texts the simple side does not make: " + sinHacer.mid(0, 12).join(QStringLiteral(", ")).toStdString());
    // the cut made again from a turn's values gives the documents
    if (!Leer()) return false;
    QByteArray otra;
    if (!Juntar(aplicativo_, otra) || otra != aplicativo) return Falla("the cut descriptor does not give the program's bytes");
    otra.clear();
    return (Juntar(tramite_, otra) && otra == tramite) || Falla("the cut document does not give the program's bytes");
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

  // A text a writer sets itself from a value, by its rule; false when the
  // character rule refuses it (the writers check such a text as it stands).
  bool Aplicar(Regla regla, const QVariant& v, int tipo, QString& texto) {
    const bool nulo = !v.isValid() || v.isNull();
    switch (regla) {
      case Regla::Texto: texto = transfer::TextoValor(v, tipo); break;
      case Regla::SiNo: {
        bool si = false;
        if (!nulo && v.typeId() == QMetaType::QString) {
          const QString t = v.toString().trimmed().toLower();
          si = t == u"true" || t == u"-1" || t == u"1" || t == u"si" || t == u"verdadero";
        } else if (!nulo) {
          si = v.toDouble() != 0;
        }
        texto = si ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
        break;
      }
      case Regla::Longitud: texto = nulo ? QString() : transfer::ValorConFormato(v, QStringLiteral("000000000.00")); break;
      case Regla::Superficie: texto = nulo ? QString() : transfer::ValorConFormato(v, QStringLiteral("000000000.0000")); break;
      case Regla::Ceros3: texto = fgs_CompletarCeros(transfer::TextoValor(v, tipo), 3); break;
      default: texto = Fijo(regla); break;
    }
    return format::PrimerCaracterNoTransportable(texto, false) < 0;
  }
  // A ticked infrastructure column's place (1 to 6), the text the package's
  // <servicio> gives it; false for any other cell.
  bool Servicio(int q, size_t k, QString& texto) {
    const std::vector<QString>& n = columnas_[size_t(q)];
    if (n.empty()) return false;
    const QString& columna = n[k % n.size()];
    for (int i = 0; i < 6; ++i)
      if (QStringView(columna).compare(QStringView(kServicios[i]), Qt::CaseInsensitive) == 0) {
        QString si;
        if (!Aplicar(Regla::SiNo, crudos_[size_t(q)][k], tiposDe_[size_t(q)][k % tiposDe_[size_t(q)].size()], si) ||
            si != u"VERDADERO")
          return false;
        texto = QString::number(i + 1);
        return true;
      }
    return false;
  }
  // A statement's column by its name (-1 when it has none).
  int Columna(int q, QStringView columna) const {
    const std::vector<QString>& n = columnas_[size_t(q)];
    for (size_t c = 0; c < n.size(); ++c)
      if (QStringView(n[c]).compare(columna, Qt::CaseInsensitive) == 0) return int(c);
    return -1;
  }
  // Where the procedure was loaded from: the row's origin, a dash, its version.
  QString Origen(int q, size_t origen, size_t version) const {
    const auto& v = crudos_[size_t(q)];
    const auto& t = tiposDe_[size_t(q)];
    return transfer::TextoValor(v[origen], t[origen % t.size()]) + QStringLiteral(" - ") +
           transfer::TextoValor(v[version], t[version % t.size()]);
  }
  // The program's own texts: its name, version, release and patch.
  static QString Fijo(Regla regla) {
    switch (regla) {
      case Regla::Aplicativo: return transfer::NombreAplicativo();
      case Regla::Version: return transfer::VersionAplicativo();
      case Regla::Release: return transfer::ReleaseAplicativo();
      case Regla::Parche: return QStringLiteral("8");
      case Regla::NombreDocumento: return QStringLiteral("KVX.XML");
      default: return {};
    }
  }

  // Every statement run again, every value formatted and checked; the values
  // a writer's rule makes a text of kept for it (every value while learning).
  bool Leer() {
    celdas_.assign(consultas_.size(), {});
    nombres_.assign(consultas_.size(), {});
    tiposDe_.assign(consultas_.size(), {});
    crudos_.resize(consultas_.size());
    columnas_.resize(consultas_.size());
    necesarias_.resize(consultas_.size());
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
      auto& crudos = crudos_[q];
      const auto& necesarias = necesarias_[q];
      const bool guardar = aprendiendo_ || std::find(necesarias.begin(), necesarias.end(), 1) != necesarias.end();
      crudos.clear();
      if (guardar) crudos.resize(necesarias.size());
      int rc = SQLITE_ROW;
      while (bien && (rc = sqlite3_step(st)) == SQLITE_ROW)
        for (int c = 0; bien && c < n; ++c) {
          QString nombre, texto;
          QVariant v = db::LeerValor(st, c, tipos[size_t(c)]);
          bien = Formatear(alias[c], tipos[size_t(c)], v, nombre, texto);
          if (nombres_[q].size() < n) nombres_[q] << nombre;
          const size_t k = celdas_[q].size();
          celdas_[q].push_back(std::move(texto));
          if (aprendiendo_) crudos.push_back(std::move(v));
          else if (guardar && k < necesarias.size() && necesarias[k]) crudos[k] = std::move(v);
        }
      tiposDe_[q] = std::move(tipos);
      if (aprendiendo_) {
        columnas_[q].clear();
        for (int c = 0; c < n; ++c) columnas_[q].push_back(QString::fromUtf8(sqlite3_column_name(st, c)));
      }
      if (aprendiendo_) necesarias_[q].assign(celdas_[q].size(), 0);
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
      if (p.consulta == kFijo) {
        Escapar(Fijo(p.regla), b);
        continue;
      }
      if (p.consulta < 0) {
        b += p.literal;
        continue;
      }
      const auto& c = celdas_[size_t(p.consulta)];
      if (p.celda >= c.size()) return Falla("a statement gave fewer rows than the program's");
      if (p.regla == Regla::Alias) {
        Escapar(c[p.celda], b);
        continue;
      }
      QString texto;
      if (p.regla == Regla::Servicio) {
        if (!Servicio(p.consulta, p.celda, texto)) return Falla("a service the program writes is not ticked in its row");
        Escapar(texto, b);
        continue;
      }
      if (p.regla == Regla::OrigenCarga) {
        texto = Origen(p.consulta, p.celda, p.otra);
        if (format::PrimerCaracterNoTransportable(texto, false) >= 0) return Falla("the character rule refused a text a writer sets");
        Escapar(texto, b);
        continue;
      }
      if (!Aplicar(p.regla, crudos_[size_t(p.consulta)][p.celda], tiposDe_[size_t(p.consulta)][p.celda % tiposDe_[size_t(p.consulta)].size()], texto))
        return Falla("the character rule refused a text a writer sets");
      Escapar(texto, b);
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
  static constexpr int kFijo = -2;  // a piece of the program's own texts
  std::vector<std::vector<QString>> celdas_;
  std::vector<std::vector<QVariant>> crudos_;   // the values a rule makes a text of
  std::vector<std::vector<int>> tiposDe_;       // each statement's column types
  std::vector<std::vector<QString>> columnas_;  // and names
  std::vector<std::vector<char>> necesarias_;   // the cells a rule needs
  bool aprendiendo_ = false;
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
    std::printf("simple package %s (%.1f %% of the documents' texts made each turn)\n",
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
    std::printf("the simplest program's package: %.1f %% of the documents' texts made each turn\n",
                s.paquete ? 100 * s.paquete->Hechos() : 0.0);
    bench::Alternar("whole package over the simplest program's package", 30, [&] { hecho = Paquete() && hecho; },
                    [&] { s.Hacer(); },
                    [&] { return !hecho ? std::string("a package was not made") : s.MismosBytes() ? std::string() : s.error; });
  }
  benchmark::Shutdown();
}
