#include "platform/xml/XmlDom.h"

#include "platform/xml/Escritura.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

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
    if (razon) *razon = QStringLiteral("No se encuentra el archivo %1").arg(ruta);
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
  explicit Serializador(QString& salida, std::function<void(QString&)> vaciar = {})
      : out_(salida), vaciar_(std::move(vaciar)) {}

  void Nodo(const QDomNode& n) {
    if (n.isText() && !n.isCDATASection()) {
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
  // values, a carriage return as a reference in texts.
  void Escapar(QStringView t, bool comillas, bool normalizar, bool finesDeLinea) {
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
        case u'>':
          if (i >= 2 && t.at(i - 1) == u']' && t.at(i - 2) == u']') poner(i, QLatin1String("&gt;"));
          break;
        case u'\t':
          if (normalizar) poner(i, QLatin1String("&#x9;"));
          break;
        case u'\n':
          if (normalizar) poner(i, QLatin1String("&#xa;"));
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

QString Marcado(const QDomDocument& doc) {
  const QDomElement raiz = doc.documentElement();
  if (raiz.isNull()) return {};
  QString texto;
  Serializador(texto).Nodo(raiz);
  return texto;
}

bool EscribirMarcado(const QDomDocument& doc, ArchivoEntero& archivo, Codificacion codificacion) {
  const QDomElement raiz = doc.documentElement();
  if (raiz.isNull()) return true;
  Volcado volcado(archivo, codificacion);
  QString texto;
  Serializador s(texto, volcado.Vaciar());
  s.Nodo(raiz);
  volcado.Escribir(texto);
  return volcado.Bien();
}

bool ComprobarArchivoXml(const QString& ruta, QString* razon) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) {
    if (razon) *razon = QStringLiteral("No se encuentra el archivo %1").arg(ruta);
    return false;
  }
  LecturaServida lectura(f);
  QXmlStreamReader lector(&lectura);
  while (!lector.atEnd()) lector.readNext();
  if (lector.hasError()) {
    if (razon) *razon = Razon(lector.errorString(), int(lector.lineNumber()), int(lector.columnNumber()));
    return false;
  }
  return true;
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
    if (razon) *razon = QStringLiteral("No se encuentra el archivo %1").arg(origen);
    return Flujo::MalFormado;
  }
  LecturaServida lectura(f);
  QXmlStreamReader lector(&lectura);
  lector.setNamespaceProcessing(false);  // as the DOM loads it
  Volcado volcado(archivo, codificacion);
  QString texto;
  Serializador s(texto, volcado.Vaciar());
  QDomDocument orden;  // the DOM's order of an element's attributes
  int profundidad = 0;
  bool abierta = false;  // a start tag written without its end: "/>" if nothing comes in it
  auto cerrarEtiqueta = [&] {
    if (abierta) s.Poner(QLatin1String(">"));
    abierta = false;
  };
  while (!lector.atEnd() && volcado.Bien()) {
    switch (lector.readNext()) {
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
        if (profundidad == 0 || lector.text().trimmed().isEmpty()) break;
        cerrarEtiqueta();
        s.TextoEnElemento(lector.text());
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
    if (razon) *razon = Razon(lector.errorString(), int(lector.lineNumber()), int(lector.columnNumber()));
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
  if (!f.Escribir(cabeza) || !EscribirMarcado(doc, f, codificacion) || !f.Escribir(cola) || !f.Terminar()) {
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

bool GuardarXml(const QDomDocument& doc, const QString& ruta, QString* error) {
  ArchivoEntero f(ruta);
  if (!f.Escribir("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") || !EscribirMarcado(doc, f, Codificacion::Utf8) ||
      !f.Escribir("\n") || !f.Terminar()) {
    if (error) *error = f.Error();
    return false;
  }
  return true;
}

QByteArray ALatin1(const QString& texto) {
  QByteArray out;
  out.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if ((i & 0xFFFFF) == 0xFFFFF) ServirEventos();
    const QChar c = texto.at(i);
    if (c.unicode() <= 0xFF) {
      out.append(static_cast<char>(c.unicode()));
      continue;
    }
    char32_t cp = c.unicode();
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(c, texto.at(i + 1));
      ++i;
    }
    out += "&#x" + QByteArray::number(static_cast<uint>(cp), 16).toUpper() + ';';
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
