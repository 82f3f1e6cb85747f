#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/xml/Digest.h"
#include "platform/xml/Escritura.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/Zip.h"

using namespace kvx::xml;

namespace {
QString Escribir(const QTemporaryDir& dir, const QString& nombre, const QByteArray& bytes) {
  const QString ruta = dir.filePath(nombre);
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return ruta;
}
}  // namespace

TEST(Digesto, VectoresConocidosEnMayusculas) {
  struct Caso { QByteArray entrada; const char* md5; } casos[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {QByteArray("\xF1\x00\xFF", 3), nullptr},  // bytes, not text: compared with the file below
  };
  QTemporaryDir dir;
  for (const auto& c : casos) {
    const QString ruta = Escribir(dir, "f.bin", c.entrada);
    const QString d = DigestoMd5Archivo(ruta);
    EXPECT_EQ(d, DigestoMd5(c.entrada));
    EXPECT_EQ(d.size(), 32);
    EXPECT_EQ(d, d.toUpper());
    if (c.md5) { EXPECT_EQ(d, QString::fromLatin1(c.md5)); }
  }
  EXPECT_TRUE(MismoDigesto("d41d8cd98f00b204e9800998ecf8427e ", "D41D8CD98F00B204E9800998ECF8427E"));
  EXPECT_FALSE(MismoDigesto("", ""));
}

TEST(Digesto, ArchivoFaltanteFallaSinCrearlo) {
  QTemporaryDir dir;
  QString error;
  EXPECT_TRUE(DigestoMd5Archivo(dir.filePath("no.dwg"), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("no.dwg")));
}

TEST(Dom, MarcadoEnUnaLineaYLatin1) {
  QDomDocument doc;
  QDomElement r = doc.createElement("tramite");
  doc.appendChild(r);
  QDomElement a = doc.createElement("a");
  a.appendChild(doc.createTextNode(QString::fromUtf8("Ñandú & <x> €")));
  r.appendChild(a);
  r.appendChild(doc.createElement("b"));
  EXPECT_EQ(Marcado(doc), QString::fromUtf8("<tramite><a>Ñandú &amp; &lt;x> €</a><b/></tramite>"));
  EXPECT_EQ(ALatin1(QString::fromUtf8("Ñú€")), QByteArray("\xD1\xFA&#x20AC;"));
  // runs of Latin-1 around characters beyond it, a pair of surrogates as one
  // reference, a lone one as its own, and each on the megabyte's edge
  const qsizetype borde = 0xFFFFF;
  const QString clave = QString::fromUtf8("𝄞");
  const struct {
    QString texto;
    QByteArray bytes;
  } casos[] = {
      {QString(), QByteArray()},
      {QString::fromUtf8("ab€cd") + clave + QStringLiteral("\u00FF"), "ab&#x20AC;cd&#x1D11E;\xFF"},
      {QString(QChar(0xD834)) + QStringLiteral("x"), "&#xD834;x"},
      {QString(borde, u'a') + QString::fromUtf8("€b"), QByteArray(borde, 'a') + "&#x20AC;b"},
      {QString(borde - 1, u'a') + clave + QStringLiteral("b"), QByteArray(borde - 1, 'a') + "&#x1D11E;b"},
      {QString(borde, u'a') + clave + QStringLiteral("\u00D1"), QByteArray(borde, 'a') + "&#x1D11E;\xD1"},
      {QString(3 * borde, u'\u00E9'), QByteArray(3 * borde, '\xE9')},
  };
  for (const auto& c : casos) EXPECT_EQ(ALatin1(c.texto), c.bytes) << c.texto.size();

  QTemporaryDir dir;
  const QString ruta = dir.filePath("d.xml");
  ASSERT_TRUE(GuardarXml(doc, ruta));
  QDomDocument leido;
  ASSERT_TRUE(CargarArchivoXml(ruta, leido));
  EXPECT_EQ(Marcado(leido), Marcado(doc));

  QString razon;
  Escribir(dir, "roto.xml", "<tramite><a>");
  EXPECT_FALSE(CargarArchivoXml(dir.filePath("roto.xml"), leido, &razon));
  EXPECT_FALSE(razon.isEmpty());
  EXPECT_FALSE(CargarArchivoXml(dir.filePath("falta.xml"), leido, &razon));
  EXPECT_FALSE(razon.isEmpty());
}

TEST(Dom, MarcadoIgualAlDelDomEnCadaCasoDeEscape) {
  // the one-pass writer gives the DOM's own save byte for byte: every special
  // character, in texts and in attribute values, nested and empty elements
  const QString textos[] = {
      QString(),
      QStringLiteral("&<>\"'"),
      QStringLiteral("a]]>b ]>c ]]]>d >]]"),
      QStringLiteral("línea\r\nsegunda\ttab\rsolo"),
      QString::fromUtf8("Ñandú € 🏠 中文 µÿ"),
      QStringLiteral("&&&&<<<<"),
  };
  QDomDocument doc;
  QDomElement r = doc.createElement("tramite");
  doc.appendChild(r);
  for (const QString& t : textos) {
    QDomElement e = doc.createElement("e");
    e.setAttribute("att", t);
    e.setAttribute("otro", t + "x");
    e.setAttribute("b", QStringLiteral("1"));
    if (!t.isEmpty()) e.appendChild(doc.createTextNode(t));
    QDomElement h = doc.createElement("h");
    h.appendChild(doc.createTextNode(t));
    h.appendChild(doc.createElement("vacio"));
    h.appendChild(doc.createTextNode(t));
    e.appendChild(h);
    r.appendChild(e);
  }
  EXPECT_EQ(Marcado(doc), MarcadoDelDom(doc));
  // and what it writes reads back as the same tree
  QDomDocument leido;
  QString razon;
  ASSERT_TRUE(LeerTextoXml(Marcado(doc), leido, &razon)) << razon.toStdString();
  EXPECT_EQ(Marcado(leido), MarcadoDelDom(leido));
}

TEST(Zip, MiembrosEnOrdenConNombresDesnudos) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("sub"));
  const QString a = Escribir(dir, "Aplicativo.xml", "uno");
  const QString b = Escribir(dir, "sub/PLANO.dwg", QByteArray(70000, 'x'));
  ArchivoZip z;
  ASSERT_TRUE(z.Crear(dir.filePath("p.zip")));
  ASSERT_TRUE(z.AgregarArchivo(a, "Aplicativo.xml"));
  ASSERT_TRUE(z.AgregarArchivo(b, "PLANO.dwg"));
  QString error;
  EXPECT_FALSE(z.AgregarArchivo(dir.filePath("falta.sys"), "falta.sys", &error));
  EXPECT_TRUE(error.contains("falta.sys"));
  ASSERT_TRUE(z.Cerrar());
  EXPECT_EQ(MiembrosZip(dir.filePath("p.zip")), (QStringList{"Aplicativo.xml", "PLANO.dwg"}));
  bool ok = false;
  EXPECT_EQ(LeerMiembroZip(dir.filePath("p.zip"), "PLANO.dwg", &ok), QByteArray(70000, 'x'));
  EXPECT_TRUE(ok);

  ArchivoZip descartado;
  ASSERT_TRUE(descartado.Crear(dir.filePath("q.zip")));
  ASSERT_TRUE(descartado.AgregarArchivo(a, "Aplicativo.xml"));
  descartado.Descartar();
  EXPECT_FALSE(QFile::exists(dir.filePath("q.zip")));
}

namespace {
qint64 g_tras = 0;
int g_numero = 0;
int Fallar(const QString&, qint64 escritos, qint64 pide) {
  if (pide == 0) return g_tras < 0 ? g_numero : 0;  // the flush
  return g_tras >= 0 && escritos + pide > g_tras ? g_numero : 0;
}
}  // namespace

TEST(Escritura, UnArchivoFallidoNoQuedaNiReemplazaAlAnterior) {
  // a disk that fills up at the first write, after a megabyte, or at the
  // flush; and one that is read-only: the old file stays as it was, no
  // partial file is left beside it, and the cause is told in Spanish
  struct { const char* caso; qint64 tras; int numero; const char* causa; } casos[] = {
      {"lleno al empezar", 0, ENOSPC, "no hay espacio suficiente en el disco"},
      {"lleno a mitad", 1 << 20, ENOSPC, "no hay espacio suficiente en el disco"},
      {"lleno al vaciar", -1, ENOSPC, "no hay espacio suficiente en el disco"},
      {"sólo lectura", 0, EROFS, "el disco es de sólo lectura"},
  };
  QTemporaryDir dir;
  const QString ruta = Escribir(dir, "KVX.xml", "viejo");
  const QByteArray nuevo(3 << 20, 'n');
  FijarFallaDeEscritura(&Fallar);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    g_tras = c.tras;
    g_numero = c.numero;
    QString error;
    EXPECT_FALSE(EscribirArchivo(ruta, nuevo, &error));
    EXPECT_EQ(error, QString::fromUtf8("No se puede escribir el archivo KVX.xml en la carpeta ") + dir.path() + ": " +
                         QString::fromUtf8(c.causa) + ".");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("viejo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"KVX.xml"});
  }
  FijarFallaDeEscritura(nullptr);
  ASSERT_TRUE(EscribirArchivo(ruta, nuevo));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), nuevo);
  // a name that is taken is never replaced when asked so
  ArchivoEntero otro(ruta);
  ASSERT_TRUE(otro.Escribir("otro"));
  EXPECT_FALSE(otro.Terminar(false));
  EXPECT_EQ(otro.Numero(), EEXIST);
  EXPECT_EQ(QFileInfo(ruta).size(), nuevo.size());
}

namespace {
// What the rewrite wrote before it was read as a stream: the file loaded into
// the DOM and its tree's markup written between the two lines, on one line.
QByteArray PorElArbol(const QString& origen, const QByteArray& cabeza, const QByteArray& cola, Codificacion cod,
                      const QString& destino) {
  QDomDocument doc;
  if (!CargarArchivoXml(origen, doc)) return "(no carga)";
  {
    ArchivoEntero f(destino);
    if (!f.Escribir(cabeza) || !EscribirMarcado(doc, f, cod, nullptr, Saltos::EnReferencias) || !f.Escribir(cola) ||
        !f.Terminar())
      return "(falla)";
  }
  QFile f(destino);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no leído)");
}
QByteArray Leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no está)");
}
}  // namespace

TEST(Reescritura, ElFlujoDaLosBytesDelArbol) {
  // The streamed rewrite against the tree it replaced, in both codes: every
  // escape, texts of blanks alone (dropped by the tree, whatever blanks),
  // elements left empty by them, the DOM's order of several attributes, a
  // long text across the reader's and the writer's pieces with a surrogate
  // pair on a megabyte's edge, and the kinds of node the tree's own save
  // writes (comments, instructions, CDATA, a DTD).
  const QString largo = QString::fromUtf8("LINDERO & <NORTE> ÑANDÚ ]]> \r\t€").repeated(40000) + QString(1 << 20, u'a') +
                        QString::fromUtf8("🏠]]>") + QStringLiteral("z").repeated(300000);
  QDomDocument grande;
  QDomElement r = grande.createElement("tramite");
  grande.appendChild(r);
  QDomElement nota = grande.createElement("textoProfesional");
  nota.appendChild(grande.createTextNode(largo));
  r.appendChild(nota);
  QDomElement varios = grande.createElement("e");
  for (const char* n : {"zeta", "alfa", "medio", "b", "att"}) varios.setAttribute(n, QString::fromUtf8("v\"<&\t\n\r€ ") + n);
  varios.appendChild(grande.createTextNode("x"));
  r.appendChild(varios);
  QTemporaryDir dir;
  const QString guardado = dir.filePath("guardado.xml");
  ASSERT_TRUE(GuardarXml(grande, guardado));

  struct { const char* caso; QByteArray bytes; } casos[] = {
      {"guardado por el programa", Leer(guardado)},
      {"escapes y blancos",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tramite>\n  <a>\xC3\x91" "and\xC3\xBA &amp; &lt;x&gt; ]]&gt; &#xd;&#x9;\"'</a>\n"
       "  <b> </b><c>&#xd;</c><d>\xC2\xA0</d><e>&#x2003;&#x85;</e><f>\t&#xa;</f><g> x </g>\n"
       "  <h uno=\"1\" dos=\"a&#x9;b&#xa;c&#xd;&quot;&lt;&amp;>\" tres=\"\" xmlns=\"u\" p:q=\"r\"><i/></h>\n"
       "  <j k=\"solo\">\xF0\x9F\x8F\xA0</j><l></l>\n</tramite>\n"},
      {"saltos de línea en los textos",
       "<tramite><a>uno\ndos&#xd;\ntres\tcuatro\n</a><b>\n x \n</b><c>\n<d/>\n</c></tramite>"},
      {"comentario y blancos", "<tramite><a> <!--c--> x</a><!--d--></tramite>"},
      {"instrucción", "<tramite><a>x<?p d?><b/></a></tramite>"},
      {"CDATA", "<tramite><a>a<![CDATA[ <x> ]]>b</a></tramite>"},
      {"DTD", "<?xml version=\"1.0\"?>\n<!DOCTYPE tramite [<!ENTITY e \"ent\">]>\n<tramite><a>&e;</a></tramite>\n"},
      {"fuera de la raíz", "<?xml version=\"1.0\"?>\n<!--antes--><?p d?>\n<tramite/>\n<!--después-->\n"},
  };
  const QByteArray cabeza = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!DOCTYPE tramite>\r\n", cola = "\r\n";
  for (const auto& c : casos) {
    for (const Codificacion cod : {Codificacion::Latin1, Codificacion::Utf8}) {
      SCOPED_TRACE(std::string(c.caso) + (cod == Codificacion::Latin1 ? " latin1" : " utf8"));
      const QString origen = Escribir(dir, "origen.xml", c.bytes);
      const QByteArray esperado = PorElArbol(origen, cabeza, cola, cod, dir.filePath("arbol.xml"));
      ASSERT_FALSE(esperado.startsWith('('));
      QString razon;
      bool malFormado = true;
      ASSERT_TRUE(ReescribirArchivoXml(origen, dir.filePath("flujo.xml"), cabeza, cola, cod, &razon, &malFormado))
          << razon.toStdString();
      EXPECT_FALSE(malFormado);
      const QByteArray escrito = Leer(dir.filePath("flujo.xml"));
      EXPECT_EQ(escrito.size(), esperado.size());
      EXPECT_TRUE(escrito == esperado) << escrito.left(400).toStdString() << "\n--\n" << esperado.left(400).toStdString();
      // the markup is one line, the only line ends those of the head and the
      // tail (a comment or an instruction, which no package document holds,
      // is the DOM's own save, with its line end)
      if (!esperado.contains("<!--") && !esperado.contains("<?p")) {
        EXPECT_EQ(escrito.count('\n'), 3);
      }
    }
  }
}

TEST(Dom, SaltosDeLineaEnReferenciasDejanElMarcadoEnUnaLinea) {
  // a text with every kind of line break, in an element and in an attribute:
  // written with its breaks as references it is one line, and a reader gets
  // every text back as it was; as the DOM writes it, the line feeds stand
  const QString textos[] = {QStringLiteral("uno\ndos"), QStringLiteral("a\r\nb\rc\n\nd"), QStringLiteral("\tx\n"),
                            QString::fromUtf8("línea ]]>\n& <fin>")};
  QDomDocument doc;
  QDomElement r = doc.createElement("tramite");
  doc.appendChild(r);
  for (const QString& t : textos) {
    QDomElement e = doc.createElement("linderos");
    e.setAttribute("att", t);
    e.appendChild(doc.createTextNode(t));
    r.appendChild(e);
  }
  const QString una = Marcado(doc, Saltos::EnReferencias);
  EXPECT_FALSE(una.contains(u'\n') || una.contains(u'\r')) << una.toStdString();
  EXPECT_TRUE(una.contains(QStringLiteral("<linderos att=\"uno&#xa;dos\">uno&#xa;dos</linderos>"))) << una.toStdString();
  EXPECT_EQ(QString(una).replace(QStringLiteral("&#xa;"), QStringLiteral("\n")),
            QString(MarcadoDelDom(doc)).replace(QStringLiteral("&#xa;"), QStringLiteral("\n")));
  EXPECT_EQ(Marcado(doc), MarcadoDelDom(doc));
  QDomDocument leido;
  QString razon;
  ASSERT_TRUE(LeerTextoXml(una, leido, &razon)) << razon.toStdString();
  int i = 0;
  for (QDomElement e = leido.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
    EXPECT_EQ(e.text(), textos[i]) << i;
    EXPECT_EQ(e.attribute("att"), textos[i]) << i;
  }
  EXPECT_EQ(i, 4);
}

TEST(Reescritura, UnOrigenRotoOUnaEscrituraFallidaNoDejanArchivo) {
  QTemporaryDir dir;
  const QByteArray largo = "<tramite><a>" + QByteArray("texto ").repeated(1 << 19) + "</a><b>";
  struct { const char* caso; QByteArray bytes; bool existe; } rotos[] = {
      {"cortado", "<tramite><a>", true},
      {"cortado tras megas escritos", largo, true},
      {"mal cerrado", "<tramite><a></b></tramite>", true},
      {"atributo repetido", "<tramite><a x=\"1\" x=\"2\"/></tramite>", true},
      {"falta", "", false},
  };
  for (const auto& c : rotos) {
    SCOPED_TRACE(c.caso);
    const QString origen = dir.filePath("o.xml");
    QFile::remove(origen);
    if (c.existe) Escribir(dir, "o.xml", c.bytes);
    QString razon;
    bool malFormado = false;
    EXPECT_FALSE(ReescribirArchivoXml(origen, dir.filePath("d.xml"), "c\r\n", "\r\n", Codificacion::Latin1, &razon,
                                      &malFormado));
    EXPECT_TRUE(malFormado);
    EXPECT_FALSE(razon.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              c.existe ? QStringList{"o.xml"} : QStringList{});
  }
  // a disk full at the start, half-way through a long text and at the flush
  const QString origen = Escribir(dir, "o.xml", "<tramite><a>" + QByteArray("texto ").repeated(1 << 19) + "</a></tramite>");
  FijarFallaDeEscritura(&Fallar);
  for (const qint64 tras : {qint64(0), qint64(1 << 20), qint64(-1)}) {
    SCOPED_TRACE(tras);
    g_tras = tras;
    g_numero = ENOSPC;
    QString razon;
    bool malFormado = true;
    EXPECT_FALSE(ReescribirArchivoXml(origen, dir.filePath("d.xml"), "c\r\n", "\r\n", Codificacion::Latin1, &razon,
                                      &malFormado));
    EXPECT_FALSE(malFormado);
    EXPECT_TRUE(razon.contains("no hay espacio suficiente en el disco")) << razon.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"o.xml"});
  }
  FijarFallaDeEscritura(nullptr);
}

namespace {
constexpr int kMega = 1 << 20;
const QByteArray kDeclaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
QByteArray A(int n, char c = 'a') { return QByteArray(n, c); }

// The reason the parser gives a file's own bytes, as the refusal words it.
QString RazonDelParser(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return "(no se abre)";
  QXmlStreamReader lector(&f);
  while (!lector.atEnd()) lector.readNext();
  if (!lector.hasError()) return "(sin error)";
  return QStringLiteral("%1 (línea %2, columna %3)")
      .arg(lector.errorString())
      .arg(lector.lineNumber())
      .arg(lector.columnNumber());
}
}  // namespace

TEST(Reescritura, UnTextoLargoEnPiezasDaLosBytesDelArbol) {
  // Files whose texts the parser is handed in pieces (a comment slipped in
  // every megabyte of character data): each rewritten as its tree writes it,
  // where a piece's edge falls on what a cut could spoil, and where nothing
  // may be slipped in (markup, a DTD's internal subset, an encoding of its own).
  const QByteArray latin1 = QByteArray("\xD1" "and\xFA ]]&gt; &amp; &lt;b&gt; \xE9 ").repeated(3 * kMega / 28);
  struct { const char* caso; QByteArray bytes; } casos[] = {
      {"]]> partido entre dos piezas",
       kDeclaracion + "<t><n>" + A(kMega - 10) + "&#93;&#93;>bbb</n></t>"},
      {"un solo ] antes del borde y > tras él",
       kDeclaracion + "<t><n>" + A(kMega - 5) + "&#93;>" + A(kMega - 6) + "]&#93;>x</n></t>"},
      {"& sobre el borde del mega", kDeclaracion + "<t><n>" + A(kMega - 2) + "&amp;&lt;" + A(kMega) + "&#38;z</n></t>"},
      {"CR LF sobre el borde", kDeclaracion + "<t><n>" + A(kMega - 1) + "\r\n" + A(10) + "\r\r\n" + "</n></t>"},
      {"un carácter de cuatro bytes sobre el borde",
       kDeclaracion + "<t><n>" + A(kMega - 1) + "\xF0\x9F\x8F\xA0" + A(kMega) + "\xC3\x91" "x</n></t>"},
      {"blancos solos en piezas y blancos antes de un texto",
       kDeclaracion + "<t><n>" + QByteArray(" \t\n ").repeated(kMega) + "</n><m>" + A(3 * kMega, ' ') + "x" + A(5, ' ') +
           "</m><o>" + A(2 * kMega, '\n') + "&#xd;</o></t>"},
      {"texto mixto largo", kDeclaracion + "<t><n>" + A(kMega + 5) + "<e a=\"1\"/>" + A(kMega + 5, 'b') + "</n></t>"},
      {"un comentario vacío del archivo en el texto",
       kDeclaracion + "<t><n>" + A(kMega + kMega / 2) + "<!---->" + A(kMega) + "</n><m>" + A(kMega + 3) + "</m></t>"},
      {"atributo largo", kDeclaracion + "<t><n v=\"" + A(2 * kMega) + ">&amp;\">x</n><m>" + A(kMega + 1) + "</m></t>"},
      {"comentario largo", kDeclaracion + "<t><!--" + A(2 * kMega) + "--><n>" + A(2 * kMega) + "</n></t>"},
      {"CDATA largo", kDeclaracion + "<t><n><![CDATA[" + A(2 * kMega) + "]]>" + A(kMega + 1) + "</n></t>"},
      {"instrucción larga", kDeclaracion + "<t><?p " + A(2 * kMega) + "?><n>" + A(2 * kMega) + "</n></t>"},
      {"DTD con subconjunto interno",
       kDeclaracion + "<!DOCTYPE t [<!ENTITY e \"ent\">]>\n<t><n>" + A(2 * kMega) + "&e;" + A(kMega) + "</n></t>"},
      {"DTD externo", kDeclaracion + "<!DOCTYPE t PUBLIC \"ab\" \"c>d[e\">\n<t><n>" + A(3 * kMega) + "</n></t>"},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<t><n>" + latin1 + "</n></t>\r\n"},
      {"otra declaración", "<?xml version=\"1.0\"?><t><n>" + A(2 * kMega) + "]]&gt;</n></t>"},
  };
  QTemporaryDir dir;
  const QByteArray cabeza = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!DOCTYPE tramite>\r\n", cola = "\r\n";
  for (const auto& c : casos) {
    const QString origen = Escribir(dir, "origen.xml", c.bytes);
    EXPECT_TRUE(ComprobarArchivoXml(origen)) << c.caso;
    for (const Codificacion cod : {Codificacion::Latin1, Codificacion::Utf8}) {
      SCOPED_TRACE(std::string(c.caso) + (cod == Codificacion::Latin1 ? " latin1" : " utf8"));
      const QByteArray esperado = PorElArbol(origen, cabeza, cola, cod, dir.filePath("arbol.xml"));
      ASSERT_FALSE(esperado.startsWith('('));
      QString razon;
      ASSERT_TRUE(ReescribirArchivoXml(origen, dir.filePath("flujo.xml"), cabeza, cola, cod, &razon))
          << razon.toStdString();
      const QByteArray escrito = Leer(dir.filePath("flujo.xml"));
      EXPECT_EQ(escrito.size(), esperado.size());
      if (escrito != esperado) {
        qsizetype i = 0;
        while (i < escrito.size() && i < esperado.size() && escrito[i] == esperado[i]) ++i;
        ADD_FAILURE() << "differ at " << i << ": " << escrito.mid(i - 20, 60).toStdString() << "\n--\n"
                      << esperado.mid(i - 20, 60).toStdString();
      }
      EXPECT_TRUE(ComprobarArchivoXml(dir.filePath("flujo.xml")));
    }
  }
}

TEST(Reescritura, UnArchivoRotoConUnTextoLargoDaLaRazonDeSusPropiosBytes) {
  // Refused after megabytes of text the parser was handed in pieces: the
  // reason, line and column are those the parser gives the file's own bytes,
  // in the rewrite and in the check alike.
  struct { const char* caso; QByteArray bytes; } rotos[] = {
      {"etiqueta de cierre ajena", kDeclaracion + "<t><n>" + A(3 * kMega) + "</m></t>"},
      {"carácter de control en el tercer mega", kDeclaracion + "<t><n>" + A(2 * kMega + 7) + "\x01" + A(9) + "</n></t>"},
      {"]]> en el texto", kDeclaracion + "<t><n>" + A(2 * kMega) + "]]>" + A(10) + "</n></t>"},
      {"referencia sin cerrar en otra línea",
       kDeclaracion + "<t><n>" + A(2 * kMega) + "\n" + A(kMega + 3) + "&nada " + A(10) + "</n></t>"},
      {"cortado", kDeclaracion + "<t><n>" + A(3 * kMega) + "\xC3\x91"},
      {"texto tras la raíz", kDeclaracion + "<t>" + A(2 * kMega) + "</t>" + A(2 * kMega, ' ') + "x"},
  };
  QTemporaryDir dir;
  for (const auto& c : rotos) {
    SCOPED_TRACE(c.caso);
    const QString origen = Escribir(dir, "o.xml", c.bytes);
    const QString esperada = RazonDelParser(origen);
    ASSERT_FALSE(esperada.startsWith('('));
    QString razon;
    EXPECT_FALSE(ComprobarArchivoXml(origen, &razon));
    EXPECT_EQ(razon, esperada);
    bool malFormado = false;
    razon.clear();
    EXPECT_FALSE(ReescribirArchivoXml(origen, dir.filePath("d.xml"), "c\r\n", "\r\n", Codificacion::Latin1, &razon,
                                      &malFormado));
    EXPECT_TRUE(malFormado);
    EXPECT_EQ(razon, esperada);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("d.xml")));
  }
}

TEST(Dom, UnTextoApartadoSeEscribeComoSuNodo) {
  // A long text kept beside the tree is written where its mark stands as its
  // own text node would be, across the megabyte pieces it is escaped in; a
  // text of the tree that spells a mark is written as itself; given back, the
  // tree is the one with its texts.
  const QByteArray texto = A(kMega - 1) + "]]>" + A(kMega - 4, 'b') + "]]>&<\r\n\xD1\xFF" + A(kMega + 3, 'c') + "]";
  const QString marca = QString(QChar(0xE000)) + "0";
  auto documento = [&](QDomDocument& d, TextosAparte* aparte) {
    QDomElement r = d.createElement("tramite");
    d.appendChild(r);
    QDomElement a = d.createElement("nota");
    a.appendChild(aparte ? aparte->Nodo(d, texto) : d.createTextNode(QString::fromLatin1(texto)));
    r.appendChild(a);
    QDomElement b = d.createElement("otra");
    b.appendChild(d.createTextNode(marca));
    r.appendChild(b);
  };
  QDomDocument conTexto, conMarca;
  TextosAparte aparte;
  documento(conTexto, nullptr);
  documento(conMarca, &aparte);
  QTemporaryDir dir;
  ASSERT_TRUE(GuardarXml(conTexto, dir.filePath("texto.xml")));
  ASSERT_TRUE(GuardarXml(conMarca, dir.filePath("marca.xml"), nullptr, &aparte));
  EXPECT_TRUE(Leer(dir.filePath("texto.xml")) == Leer(dir.filePath("marca.xml")));
  for (const Codificacion cod : {Codificacion::Latin1, Codificacion::Utf8}) {
    ArchivoEntero f(dir.filePath("latin1.xml")), g(dir.filePath("latin1m.xml"));
    ASSERT_TRUE(EscribirMarcado(conTexto, f, cod) && f.Terminar());
    ASSERT_TRUE(EscribirMarcado(conMarca, g, cod, &aparte) && g.Terminar());
    EXPECT_TRUE(Leer(dir.filePath("latin1.xml")) == Leer(dir.filePath("latin1m.xml")));
  }
  // another store does not take this tree's marks
  TextosAparte otro;
  QDomDocument ajeno;
  otro.Nodo(ajeno, "x");
  EXPECT_EQ(otro.Texto(conMarca.documentElement().firstChild().firstChild()), nullptr);
  aparte.Devolver();
  EXPECT_TRUE(aparte.Vacio());
  EXPECT_EQ(MarcadoDelDom(conMarca), MarcadoDelDom(conTexto));
}
