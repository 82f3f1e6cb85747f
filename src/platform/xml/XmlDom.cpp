#include "platform/xml/XmlDom.h"

#include "platform/xml/Escritura.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kNoSeEncuentraElArchivo[] = "No se encuentra el archivo %1";

}  // namespace

namespace kvx::xml {

namespace {
QString Razon(const QString& msg, int linea, int columna) {
  return QStringLiteral("%1 (línea %2, columna %3)").arg(msg).arg(linea).arg(columna);
}

void ServirEventos() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// What the parser reads, handed on in pieces; between them the window's
// events are served, so a document of many megabytes is read without
// freezing it.
class LecturaServida : public QIODevice {
 public:
  explicit LecturaServida(QIODevice& origen) : origen_(origen) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return origen_.bytesAvailable() + QIODevice::bytesAvailable(); }
  bool atEnd() const override { return origen_.atEnd() && QIODevice::bytesAvailable() == 0; }

 protected:
  qint64 readData(char* datos, qint64 maximo) override {
    const qint64 leidos = origen_.read(datos, std::min<qint64>(maximo, kPieza));
    if (leidos > 0 && (desde_ += leidos) >= kPieza) {
      desde_ = 0;
      ServirEventos();
    }
    return leidos;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr qint64 kPieza = 256 * 1024;
  QIODevice& origen_;
  qint64 desde_ = 0;
};

// What the parser reads, with an empty comment "<!---->" slipped into
// character data after every run of about a megabyte: the parser hands a text
// over only whole, and a note of many megabytes would be held whole, and
// twice while its buffer grows. A comment goes only where it changes nothing
// but the pieces a text comes in: inside character data, never inside a
// reference, after "]" (it would break a "]]>") or after a carriage return
// (it would part a CR LF), never before a byte that continues a character.
// Only a file that opens with the declaration the program writes (UTF-8 or
// ISO-8859-1) is read so; inside a start tag, an attribute value, a comment,
// a CDATA section, an instruction or a DOCTYPE nothing is slipped in, and
// after a DOCTYPE with an internal subset (which may declare entities) or any
// other "<!" markup, nothing more. Where each comment went is kept as the
// parser counts characters, so that one read can be told from the file's own.
class LecturaPartida : public QIODevice {
 public:
  explicit LecturaPartida(QIODevice& origen) : origen_(origen) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    return (salida_.size() - dada_) + origen_.bytesAvailable() + QIODevice::bytesAvailable();
  }
  bool atEnd() const override {
    return dada_ >= salida_.size() && origen_.atEnd() && QIODevice::bytesAvailable() == 0;
  }
  // Whether the comment whose end is at character offset fin of what the
  // parser read is one slipped in here.
  bool Puesto(qint64 fin) {
    while (!puestos_.empty() && puestos_.front() + kLargo < fin) puestos_.pop_front();
    if (puestos_.empty() || puestos_.front() + kLargo != fin) return false;
    puestos_.pop_front();
    return true;
  }
  qint64 Cuantos() const { return cuantos_; }

 protected:
  qint64 readData(char* datos, qint64 maximo) override {
    if (dada_ >= salida_.size()) {
      salida_.clear();
      dada_ = 0;
      entrada_.resize(kPieza);
      const qint64 leidos = origen_.read(entrada_.data(), kPieza);
      if (leidos <= 0) return leidos;
      Recorrer(reinterpret_cast<const unsigned char*>(entrada_.constData()), leidos);
      ServirEventos();
    }
    const qint64 n = std::min<qint64>(maximo, salida_.size() - dada_);
    std::memcpy(datos, salida_.constData() + dada_, size_t(n));
    dada_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  enum class Estado : quint8 {
    Inicio, Texto, Referencia, Apertura, Etiqueta, Comillas, Comentario, CData, Instruccion, Doctype,
    DoctypeComillas, Apagado
  };
  static constexpr qint64 kPieza = 256 * 1024;
  static constexpr qint64 kTrecho = 1 << 20;
  static constexpr qint64 kLargo = 7;  // "<!---->"

  // The declaration the file opens with decides how characters are counted;
  // any other opening is read as it stands.
  void Empezar(const unsigned char* p, qint64 n) {
    estado_ = Estado::Apagado;
    const QByteArray cabeza = QByteArray(reinterpret_cast<const char*>(p), int(std::min<qint64>(n, 64)));
    const qsizetype fin = cabeza.indexOf("?>");
    if (fin < 0) return;
    const QByteArray declaracion = cabeza.left(fin + 2).toLower();
    if (declaracion == "<?xml version=\"1.0\" encoding=\"utf-8\"?>") utf8_ = true;
    else if (declaracion == "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>") utf8_ = false;
    else return;
    estado_ = Estado::Texto;
  }

  void Recorrer(const unsigned char* p, qint64 n) {
    if (estado_ == Estado::Inicio) Empezar(p, n);
    if (estado_ == Estado::Apagado) {
      salida_.append(reinterpret_cast<const char*>(p), n);
      return;
    }
    const qsizetype antes = salida_.size();
    salida_.resize(antes + n + (n / kTrecho + 1) * kLargo);
    char* o = salida_.data() + antes;
    for (qint64 i = 0; i < n; ++i) {
      if (estado_ == Estado::Texto && corrido_ < kTrecho) {
        // character data short of the next place a comment may go, up to
        // its next markup or reference: copied and counted as one run
        const qint64 hasta = std::min<qint64>(n, i + (kTrecho - corrido_));
        qint64 j = i;
        while (j < hasta && p[j] != '<' && p[j] != '&') ++j;
        if (j > i) {
          std::memcpy(o, p + i, size_t(j - i));
          o += j - i;
          if (!utf8_) caracteres_ += j - i;
          else
            for (qint64 k = i; k < j; ++k)
              if ((p[k] & 0xC0) != 0x80) caracteres_ += p[k] >= 0xF0 ? 2 : 1;
          corrido_ += j - i;
          previo_ = p[j - 1];
          i = j - 1;
          continue;
        }
      }
      const unsigned char b = p[i];
      if (estado_ == Estado::Texto && corrido_ >= kTrecho && b != '<' && b != '&' && (b & 0xC0) != 0x80 &&
          previo_ != ']' && previo_ != '\r') {
        puestos_.push_back(caracteres_);
        std::memcpy(o, "<!---->", kLargo);
        o += kLargo;
        caracteres_ += kLargo;
        corrido_ = 0;
        ++cuantos_;
      }
      *o++ = char(b);
      if (!utf8_) ++caracteres_;
      else if ((b & 0xC0) != 0x80) caracteres_ += b >= 0xF0 ? 2 : 1;
      Paso(b);
      previo_ = b;
      if (estado_ == Estado::Apagado) {
        std::memcpy(o, p + i + 1, size_t(n - i - 1));
        o += n - i - 1;
        break;
      }
    }
    salida_.resize(o - salida_.constData());
  }

  void Paso(unsigned char b) {
    switch (estado_) {
      case Estado::Texto:
        if (b == '<') {
          estado_ = Estado::Apertura;
          apertura_.clear();
          corrido_ = 0;
        } else {
          if (b == '&') estado_ = Estado::Referencia;
          ++corrido_;
        }
        return;
      case Estado::Referencia:
        if (b == ';') estado_ = Estado::Texto;
        else if (b == '<') {
          estado_ = Estado::Apertura;
          apertura_.clear();
          corrido_ = 0;
          return;
        }
        ++corrido_;
        return;
      case Estado::Apertura:
        Abrir(b);
        return;
      case Estado::Etiqueta:
        if (b == '"' || b == '\'') {
          comilla_ = b;
          estado_ = Estado::Comillas;
        } else if (b == '>') {
          estado_ = Estado::Texto;
        }
        return;
      case Estado::Comillas:
        if (b == comilla_) estado_ = Estado::Etiqueta;
        return;
      case Estado::Comentario:
        Cerrar(b, "-->");
        return;
      case Estado::CData:
        Cerrar(b, "]]>");
        return;
      case Estado::Instruccion:
        Cerrar(b, "?>");
        return;
      case Estado::Doctype:
        if (b == '"' || b == '\'') {
          comilla_ = b;
          estado_ = Estado::DoctypeComillas;
        } else if (b == '[') {
          estado_ = Estado::Apagado;  // an internal subset: entities may be declared
        } else if (b == '>') {
          estado_ = Estado::Texto;
        }
        return;
      case Estado::DoctypeComillas:
        if (b == comilla_) estado_ = Estado::Doctype;
        return;
      default:
        return;
    }
  }

  // The bytes after "<": an instruction, a comment, a CDATA section, a
  // DOCTYPE, or a tag; any other "<!" ends the slipping in.
  void Abrir(unsigned char b) {
    apertura_.append(char(b));
    if (apertura_.size() == 1 && b != '!') {
      if (b == '?') {
        estado_ = Estado::Instruccion;
        cola_ = 0;
      } else {
        estado_ = Estado::Etiqueta;
        Paso(b);
      }
      return;
    }
    struct Forma {
      const char* texto;
      Estado estado;
    };
    static const Forma kFormas[] = {
        {"!--", Estado::Comentario}, {"![CDATA[", Estado::CData}, {"!DOCTYPE", Estado::Doctype}};
    for (const Forma& f : kFormas) {
      const QByteArrayView forma(f.texto);
      if (!forma.startsWith(apertura_)) continue;
      if (apertura_.size() == forma.size()) {
        estado_ = f.estado;
        cola_ = 0;
      }
      return;
    }
    estado_ = Estado::Apagado;
  }

  // The end of a comment, a CDATA section or an instruction; cola_ holds the
  // bytes before b inside it (its opening not counted).
  void Cerrar(unsigned char b, QByteArrayView fin) {
    const qsizetype k = fin.size() - 1;
    if (b == uchar(fin.back()) && cola_ >= k) {
      bool igual = true;
      for (qsizetype j = 0; j < k; ++j)
        if (ultimos_[size_t(j)] != uchar(fin[k - 1 - j])) igual = false;
      if (igual) {
        estado_ = Estado::Texto;
        return;
      }
    }
    ultimos_[1] = ultimos_[0];
    ultimos_[0] = b;
    ++cola_;
  }

  QIODevice& origen_;
  QByteArray entrada_, salida_, apertura_;
  qint64 dada_ = 0;
  Estado estado_ = Estado::Inicio;
  bool utf8_ = true;
  unsigned char previo_ = 0, comilla_ = 0;
  unsigned char ultimos_[2] = {0, 0};  // the last bytes inside a comment, CDATA section or instruction, last first
  qint64 cola_ = 0;
  qint64 corrido_ = 0;     // bytes of character data since the last "<" or comment slipped in
  qint64 caracteres_ = 0;  // characters handed to the parser, as it counts them
  qint64 cuantos_ = 0;
  std::deque<qint64> puestos_;  // where each comment slipped in starts
};

// The reason a parser reading the file's own bytes gives, "" when it reads
// them whole.
QString RazonDelArchivo(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return QString::fromUtf8(kNoSeEncuentraElArchivo).arg(ruta);
  LecturaServida lectura(f);
  QXmlStreamReader lector(&lectura);
  while (!lector.atEnd()) lector.readNext();
  return lector.hasError() ? Razon(lector.errorString(), int(lector.lineNumber()), int(lector.columnNumber()))
                           : QString();
}

// Why the parser refused the file at ruta, read through lectura (its file f
// is closed): its own reason where nothing was slipped in, else the reason of
// the file's own bytes read again, "" when those read whole (the refusal came
// from what was slipped in, and the file's answer is the one that counts).
QString RazonDelRechazo(const QXmlStreamReader& lector, const LecturaPartida& lectura, QFile& f, const QString& ruta) {
  if (lectura.Cuantos() == 0) return Razon(lector.errorString(), int(lector.lineNumber()), int(lector.columnNumber()));
  f.close();
  return RazonDelArchivo(ruta);
}

// A long text in pieces of about a megabyte (never between the halves of a
// surrogate pair), the window's events served after each.
template <class F>
void EnPiezas(const QString& texto, F&& hacer) {
  constexpr qsizetype kPieza = 1 << 20;
  for (qsizetype i = 0; i < texto.size();) {
    qsizetype n = std::min(kPieza, texto.size() - i);
    if (i + n < texto.size() && texto.at(i + n - 1).isHighSurrogate()) ++n;
    hacer(QStringView(texto).mid(i, n));
    i += n;
    if (i < texto.size()) ServirEventos();
  }
}

QByteArray Utf8(const QString& texto) {
  QByteArray out;
  out.reserve(texto.size());
  EnPiezas(texto, [&](QStringView pieza) { out += pieza.toUtf8(); });
  return out;
}

bool Leer(QIODevice& origen, QDomDocument& doc, QString* razon) {
  LecturaServida lectura(origen);
  QString msg;
  int linea = 0, columna = 0;
  QDomDocument nuevo;
  if (!nuevo.setContent(&lectura, &msg, &linea, &columna)) {
    if (razon) *razon = Razon(msg, linea, columna);
    return false;
  }
  doc = nuevo;
  return true;
}
}  // namespace

bool CargarArchivoXml(const QString& ruta, QDomDocument& doc, QString* razon) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) {
    if (razon) *razon = QString::fromUtf8(kNoSeEncuentraElArchivo).arg(ruta);
    return false;
  }
  return Leer(f, doc, razon);
}

bool LeerTextoXml(const QString& texto, QDomDocument& doc, QString* razon) {
  if (texto.size() > 1024 * 1024) {
    // a long text is read in pieces as a file is (the UTF-8 of the text; it has no declaration)
    QByteArray bytes = Utf8(texto);
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    return Leer(b, doc, razon);
  }
  QString msg;
  int linea = 0, columna = 0;
  QDomDocument nuevo;
  if (!nuevo.setContent(texto, &msg, &linea, &columna)) {
    if (razon) *razon = Razon(msg, linea, columna);
    return false;
  }
  doc = nuevo;
  return true;
}

namespace {
// The markup of a tree exactly as the DOM's own save writes it on one line,
// but each text escaped in one pass: the DOM's save replaces every special
// character in place, which makes a long memo full of "&" or "<" cost the
// square of its length. Every so many characters the window's events are
// served, so a long document never freezes it.
class Serializador {
 public:
  // vaciar, when given, takes what is written every megabyte or so (and
  // empties it), so the whole markup is never held at once.
  explicit Serializador(QString& salida, std::function<void(QString&)> vaciar = {},
                        const TextosAparte* aparte = nullptr, Saltos saltos = Saltos::ComoElDom)
      : out_(salida), vaciar_(std::move(vaciar)), aparte_(aparte), saltos_(saltos) {}

  void Nodo(const QDomNode& n) {
    const QByteArray* aparte = aparte_ ? aparte_->Texto(n) : nullptr;
    if (aparte) {
      // a text kept beside the tree, escaped as its text node would be, a megabyte at a time
      constexpr qsizetype kPieza = 1 << 20;
      EmpezarTexto();
      for (qsizetype i = 0; i < aparte->size(); i += kPieza) {
        SeguirTexto(QString::fromLatin1(aparte->constData() + i, std::min(kPieza, aparte->size() - i)));
        ServirEventos();
      }
    } else if (n.isText() && !n.isCDATASection()) {
      // a text inside an element: quotes stay, a carriage return is a reference
      Escapar(n.nodeValue(), !n.parentNode().isElement(), false, true);
    } else if (n.isElement() && n.namespaceURI().isNull()) {
      Elemento(n.toElement());
    } else {
      QTextStream s(&out_);
      n.save(s, -1);
    }
    Servir();
  }

  // The pieces of an element for a writer that walks no tree: the start tag
  // up to its attributes, one attribute, and a text inside an element.
  void Etiqueta(QStringView nombre) {
    out_ += u'<';
    out_ += nombre;
  }
  void Atributo(QStringView nombre, QStringView valor) {
    out_ += u' ';
    out_ += nombre;
    out_ += QLatin1String("=\"");
    Escapar(valor, true, true, false);
    out_ += u'"';
  }
  void TextoEnElemento(QStringView texto) {
    Escapar(texto, false, false, true);
    Servir();
  }
  // A text inside an element handed over in pieces: each escaped as the
  // whole text would be (a "]]>" split between two pieces included).
  void EmpezarTexto() { antes_[0] = antes_[1] = 0; }
  void SeguirTexto(QStringView pieza) {
    if (pieza.isEmpty()) return;
    Escapar(pieza, false, false, true, antes_[0], antes_[1]);
    antes_[1] = pieza.size() >= 2 ? pieza.at(pieza.size() - 2).unicode() : antes_[0];
    antes_[0] = pieza.back().unicode();
    Servir();
  }
  void Poner(QLatin1String marca) { out_ += marca; }
  void Cierre(QStringView nombre) {
    out_ += QLatin1String("</");
    out_ += nombre;
    out_ += u'>';
    Servir();
  }

 private:
  void Elemento(const QDomElement& e) {
    Etiqueta(e.tagName());
    const QDomNamedNodeMap atributos = e.attributes();
    for (int i = 0; i < atributos.count(); ++i) {  // the order the DOM's save takes
      const QDomAttr a = atributos.item(i).toAttr();
      Atributo(a.name(), a.value());
    }
    if (!e.hasChildNodes()) {
      out_ += QLatin1String("/>");
      return;
    }
    out_ += u'>';
    for (QDomNode h = e.firstChild(); !h.isNull(); h = h.nextSibling()) Nodo(h);
    out_ += QLatin1String("</");
    out_ += e.tagName();
    out_ += u'>';
  }

  // The DOM's escaping rules: < and & always, " when asked, > only after
  // "]]", tab, line feed and carriage return as references in attribute
  // values, a carriage return as a reference in texts; with
  // Saltos::EnReferencias a line feed in a text too.
  // antes1 and antes2 are the two characters before t in its text, when it
  // is a piece of one (antes1 the last of them).
  void Escapar(QStringView t, bool comillas, bool normalizar, bool finesDeLinea, char16_t antes1 = 0,
               char16_t antes2 = 0) {
    out_.reserve(out_.size() + (vaciar_ ? std::min(t.size(), kCada) : t.size()));
    qsizetype desde = 0;
    const qsizetype n = t.size();
    auto poner = [&](qsizetype i, QLatin1String ref) {
      out_.append(t.mid(desde, i - desde));
      out_ += ref;
      desde = i + 1;
    };
    for (qsizetype i = 0; i < n; ++i) {
      if (i - desde >= kCada) {  // a long text goes on in pieces
        out_.append(t.mid(desde, i - desde));
        desde = i;
        Servir();
      }
      switch (t.at(i).unicode()) {
        case u'<': poner(i, QLatin1String("&lt;")); break;
        case u'&': poner(i, QLatin1String("&amp;")); break;
        case u'"':
          if (comillas) poner(i, QLatin1String("&quot;"));
          break;
        case u'>': {
          const char16_t a1 = i >= 1 ? t.at(i - 1).unicode() : antes1;
          const char16_t a2 = i >= 2 ? t.at(i - 2).unicode() : i == 1 ? antes1 : antes2;
          if (a1 == u']' && a2 == u']') poner(i, QLatin1String("&gt;"));
          break;
        }
        case u'\t':
          if (normalizar) poner(i, QLatin1String("&#x9;"));
          break;
        case u'\n':
          if (normalizar || (finesDeLinea && saltos_ == Saltos::EnReferencias)) poner(i, QLatin1String("&#xa;"));
          break;
        case u'\r':
          if (normalizar || finesDeLinea) poner(i, QLatin1String("&#xd;"));
          break;
        default:
          break;
      }
      if ((i & 0xFFFFF) == 0xFFFFF) Servir();
    }
    out_.append(t.mid(desde));
  }

  void Servir() {
    if (out_.size() - servido_ < kCada) return;
    if (vaciar_) vaciar_(out_);
    servido_ = out_.size();
    ServirEventos();
  }

  static constexpr qsizetype kCada = 1 << 20;
  QString& out_;
  std::function<void(QString&)> vaciar_;
  const TextosAparte* aparte_ = nullptr;
  Saltos saltos_ = Saltos::ComoElDom;
  char16_t antes_[2] = {0, 0};  // the last two characters of a text in pieces, last first
  qsizetype servido_ = 0;
};

// What a serializer empties into a file: each piece in the file's code, the
// high half of a surrogate pair kept back for its other half. The first
// failed write is kept; nothing is written after it.
class Volcado {
 public:
  Volcado(ArchivoEntero& archivo, Codificacion codificacion) : archivo_(archivo), codificacion_(codificacion) {}
  std::function<void(QString&)> Vaciar() {
    return [this](QString& pieza) {
      QString resto;
      if (!pieza.isEmpty() && pieza.back().isHighSurrogate()) {
        resto = pieza.right(1);
        pieza.chop(1);
      }
      Escribir(pieza);
      pieza = resto;
    };
  }
  void Escribir(const QString& texto) {
    if (bien_ && !texto.isEmpty())
      bien_ = archivo_.Escribir(codificacion_ == Codificacion::Utf8 ? texto.toUtf8() : ALatin1(texto));
  }
  bool Bien() const { return bien_; }

 private:
  ArchivoEntero& archivo_;
  Codificacion codificacion_;
  bool bien_ = true;
};
}  // namespace

QString Marcado(const QDomDocument& doc, Saltos saltos) {
  const QDomElement raiz = doc.documentElement();
  if (raiz.isNull()) return {};
  QString texto;
  Serializador(texto, {}, nullptr, saltos).Nodo(raiz);
  return texto;
}

bool EscribirMarcado(const QDomDocument& doc, ArchivoEntero& archivo, Codificacion codificacion,
                     const TextosAparte* aparte, Saltos saltos) {
  const QDomElement raiz = doc.documentElement();
  if (raiz.isNull()) return true;
  Volcado volcado(archivo, codificacion);
  QString texto;
  Serializador s(texto, volcado.Vaciar(), aparte, saltos);
  s.Nodo(raiz);
  volcado.Escribir(texto);
  return volcado.Bien();
}

bool ComprobarArchivoXml(const QString& ruta, QString* razon) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) {
    if (razon) *razon = QString::fromUtf8(kNoSeEncuentraElArchivo).arg(ruta);
    return false;
  }
  LecturaPartida lectura(f);
  QXmlStreamReader lector(&lectura);
  while (!lector.atEnd()) lector.readNext();
  if (!lector.hasError()) return true;
  const QString propia = RazonDelRechazo(lector, lectura, f, ruta);
  if (propia.isEmpty()) return true;
  if (razon) *razon = propia;
  return false;
}

namespace {
enum class Flujo { Hecho, MalFormado, ConArbol, FallaDeEscritura };

// The markup of the root of the file at origen as the tree the DOM loads
// from it would give it, written while the file is read: the same reader
// the DOM loads with, the same nodes kept (a text of blanks alone is not
// one), the same escaping and the attributes in the DOM's order. A comment,
// an instruction, a CDATA section or a DTD is the DOM's own save to write:
// the answer is then ConArbol and the caller writes from the tree.
Flujo MarcadoDelFlujo(const QString& origen, ArchivoEntero& archivo, Codificacion codificacion, QString* razon) {
  QFile f(origen);
  if (!f.open(QIODevice::ReadOnly)) {
    if (razon) *razon = QString::fromUtf8(kNoSeEncuentraElArchivo).arg(origen);
    return Flujo::MalFormado;
  }
  LecturaPartida lectura(f);
  QXmlStreamReader lector(&lectura);
  lector.setNamespaceProcessing(false);  // as the DOM loads it
  Volcado volcado(archivo, codificacion);
  QString texto;
  Serializador s(texto, volcado.Vaciar(), nullptr, Saltos::EnReferencias);
  QDomDocument orden;  // the DOM's order of an element's attributes
  int profundidad = 0;
  bool abierta = false;  // a start tag written without its end: "/>" if nothing comes in it
  auto cerrarEtiqueta = [&] {
    if (abierta) s.Poner(QLatin1String(">"));
    abierta = false;
  };
  // A text the parser hands in pieces (the comments slipped in between them
  // are nothing): blanks alone are held until a piece that is not blanks
  // comes, as the whole text of blanks alone is no node of the tree.
  QString blancos;
  bool enTexto = false;  // a piece of the text under way was written
  while (!lector.atEnd() && volcado.Bien()) {
    const QXmlStreamReader::TokenType token = lector.readNext();
    if (token == QXmlStreamReader::Comment && lectura.Puesto(lector.characterOffset())) continue;
    if (token != QXmlStreamReader::Characters || lector.isCDATA()) {
      blancos.clear();
      enTexto = false;
    }
    switch (token) {
      case QXmlStreamReader::StartElement: {
        cerrarEtiqueta();
        s.Etiqueta(lector.qualifiedName());
        const QXmlStreamAttributes atributos = lector.attributes();
        if (atributos.size() == 1) {
          s.Atributo(atributos[0].qualifiedName(), atributos[0].value());
        } else if (atributos.size() > 1) {
          QDomElement e = orden.createElement(QStringLiteral("e"));
          for (const QXmlStreamAttribute& a : atributos)
            e.setAttribute(a.qualifiedName().toString(), a.value().toString());
          const QDomNamedNodeMap mapa = e.attributes();
          for (int i = 0; i < mapa.count(); ++i) {
            const QDomAttr a = mapa.item(i).toAttr();
            s.Atributo(a.name(), a.value());
          }
        }
        abierta = true;
        ++profundidad;
        break;
      }
      case QXmlStreamReader::EndElement:
        if (abierta) s.Poner(QLatin1String("/>"));
        else s.Cierre(lector.qualifiedName());
        abierta = false;
        --profundidad;
        break;
      case QXmlStreamReader::Characters:
        if (lector.isCDATA()) {
          if (profundidad > 0) return Flujo::ConArbol;
          break;
        }
        // blanks alone are no node of the tree; outside the root there is nothing else
        if (profundidad == 0) break;
        if (!enTexto) {
          if (lector.text().trimmed().isEmpty()) {
            blancos += lector.text();
            break;
          }
          cerrarEtiqueta();
          s.EmpezarTexto();
          s.SeguirTexto(blancos);
          blancos.clear();
          enTexto = true;
        }
        s.SeguirTexto(lector.text());
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
        if (profundidad > 0) return Flujo::ConArbol;
        break;  // outside the root: not part of its markup
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference:
        return Flujo::ConArbol;
      default:
        break;
    }
  }
  if (!volcado.Bien()) return Flujo::FallaDeEscritura;
  if (lector.hasError()) {
    const QString propia = RazonDelRechazo(lector, lectura, f, origen);
    if (propia.isEmpty()) return Flujo::ConArbol;  // the file reads whole: written from its tree
    if (razon) *razon = propia;
    return Flujo::MalFormado;
  }
  volcado.Escribir(texto);
  return volcado.Bien() ? Flujo::Hecho : Flujo::FallaDeEscritura;
}
}  // namespace

bool ReescribirArchivoXml(const QString& origen, const QString& destino, QByteArrayView cabeza, QByteArrayView cola,
                          Codificacion codificacion, QString* razon, bool* malFormado) {
  if (malFormado) *malFormado = false;
  {
    ArchivoEntero f(destino);
    const Flujo hecho =
        f.Escribir(cabeza) ? MarcadoDelFlujo(origen, f, codificacion, razon) : Flujo::FallaDeEscritura;
    if (hecho == Flujo::Hecho && f.Escribir(cola) && f.Terminar()) return true;
    if (hecho == Flujo::MalFormado) {
      if (malFormado) *malFormado = true;
      return false;
    }
    if (hecho != Flujo::ConArbol) {
      if (razon) *razon = f.Error();
      return false;
    }
  }  // the partial file goes
  QDomDocument doc;
  if (!CargarArchivoXml(origen, doc, razon)) {
    if (malFormado) *malFormado = true;
    return false;
  }
  ArchivoEntero f(destino);
  if (!f.Escribir(cabeza) || !EscribirMarcado(doc, f, codificacion, nullptr, Saltos::EnReferencias) ||
      !f.Escribir(cola) || !f.Terminar()) {
    if (razon) *razon = f.Error();
    return false;
  }
  return true;
}

QString MarcadoDelDom(const QDomDocument& doc) {
  const QDomElement raiz = doc.documentElement();
  if (raiz.isNull()) return {};
  QString texto;
  QTextStream s(&texto);
  raiz.save(s, -1);
  return texto;
}

bool GuardarXml(const QDomDocument& doc, const QString& ruta, QString* error, const TextosAparte* aparte) {
  ArchivoEntero f(ruta);
  if (!f.Escribir("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") ||
      !EscribirMarcado(doc, f, Codificacion::Utf8, aparte) ||
      !f.Escribir("\n") || !f.Terminar()) {
    if (error) *error = f.Error();
    return false;
  }
  return true;
}

QDomText TextosAparte::Nodo(QDomDocument& doc, QByteArray latin1) {
  QDomText n = doc.createTextNode(QChar(0xE000) + QString::number(textos_.size()));
  textos_.emplace_back(n, std::move(latin1));
  return n;
}

const QByteArray* TextosAparte::Texto(const QDomNode& n) const {
  if (textos_.empty() || !n.isText() || n.isCDATASection()) return nullptr;
  const QString valor = n.nodeValue();
  if (valor.isEmpty() || valor.at(0) != QChar(0xE000)) return nullptr;
  bool ok = false;
  const qsizetype i = QStringView(valor).mid(1).toLongLong(&ok);
  if (!ok || i < 0 || i >= qsizetype(textos_.size()) || textos_[size_t(i)].first != n) return nullptr;
  return &textos_[size_t(i)].second;
}

void TextosAparte::Devolver() {
  for (auto& [nodo, texto] : textos_) nodo.setData(QString::fromLatin1(texto));
  textos_.clear();
}

QByteArray ALatin1(const QString& texto) {
  QByteArray out;
  out.reserve(texto.size());
  const char16_t* u = reinterpret_cast<const char16_t*>(texto.utf16());
  const qsizetype n = texto.size();
  for (qsizetype i = 0; i < n;) {
    if ((i & 0xFFFFF) == 0xFFFFF) ServirEventos();
    // the characters that are their own byte, up to the next place the
    // window's events are served, copied as one run
    qsizetype tope = i | 0xFFFFF;
    if (tope == i) ++tope;
    tope = std::min(n, tope);
    qsizetype j = i;
    while (j < tope && u[j] <= 0xFF) ++j;
    if (j > i) {
      const qsizetype antes = out.size();
      out.resize(antes + (j - i));
      char* d = out.data() + antes;
      for (qsizetype k = i; k < j; ++k) *d++ = static_cast<char>(u[k]);
      i = j;
      continue;
    }
    const QChar c = texto.at(i);
    char32_t cp = c.unicode();
    if (c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(c, texto.at(i + 1));
      ++i;
    }
    out += "&#x" + QByteArray::number(static_cast<uint>(cp), 16).toUpper() + ';';
    ++i;
  }
  return out;
}

bool EscribirArchivo(const QString& ruta, const QByteArray& bytes, QString* error) {
  ArchivoEntero f(ruta);
  constexpr qsizetype kPieza = 1 << 20;
  bool escrito = true;
  for (qsizetype i = 0; escrito && i < bytes.size(); i += kPieza) {
    const qsizetype n = std::min(kPieza, bytes.size() - i);
    escrito = f.Escribir(QByteArrayView(bytes.constData() + i, n));
    if (i + n < bytes.size()) ServirEventos();
  }
  if (!escrito || !f.Terminar()) {
    if (error) *error = f.Error();
    return false;
  }
  return true;
}

}  // namespace kvx::xml
