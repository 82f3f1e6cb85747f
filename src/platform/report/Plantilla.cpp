#include "platform/report/Plantilla.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/report/Errores.h"

namespace kvx::report {

namespace {

[[noreturn]] void Incorrecto(const QString& ruta, const QString& detalle) {
  throw ErrorReporte(kArchivoIncorrecto, ruta + ": " + detalle);
}

bool EsNombre(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(s).hasMatch();
}

bool EsCampo(const QString& s) {
  const QStringList p = s.split(u'.');
  return p.size() == 2 && EsNombre(p[0]) && EsNombre(p[1]);
}

QStringList Lineas(const QJsonValue& v) {
  QStringList l;
  for (const QJsonValue& x : v.toArray()) l << x.toString();
  return l;
}

}  // namespace

int Plantilla::IndiceFormula(const QString& nombre) const {
  for (int i = 0; i < formulas.size(); ++i)
    if (formulas[i].first.compare(nombre, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {

Plantilla Analizar(const QString& ruta, const QByteArray& texto);

// The templates read before, by path, each with the bytes it was made from.
// A run reads the file every time and takes the kept template only when the
// bytes are the same, so an edited template is always the one printed, however
// soon after the last run it was written and whatever its size and times.
struct Leida {
  std::string texto;
  std::shared_ptr<const Plantilla> plantilla;
};

// The whole of an open file of `tamanio` bytes into `texto` (more if it grew
// meanwhile); false on a read error. One read takes a file that kept its size.
bool LeerArchivo(int fd, qint64 tamanio, std::string& texto) {
  texto.resize(size_t(std::max<qint64>(tamanio, 0)) + 1);
  size_t leidos = 0;
  for (;;) {
    if (leidos == texto.size()) texto.resize(texto.size() * 2);
    const ssize_t n = ::read(fd, texto.data() + leidos, texto.size() - leidos);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    leidos += size_t(n);
    if (leidos < texto.size() && qint64(leidos) == tamanio) break;  // a regular file's read stops short only at its end
  }
  texto.resize(leidos);
  return true;
}

}  // namespace

// The file is read with the system's own calls: a run reads it every time to
// see that it is the template kept, and the file classes' checks and buffers
// cost more than the read itself. What is refused is refused as before: a path
// that is no file as missing, a file that cannot be opened or read as such.
std::shared_ptr<const Plantilla> CargarPlantilla(const QString& ruta) {
  if (ruta.isEmpty()) throw ErrorReporte(kInformeInexistente, ruta);
  const QByteArray nombre = QFile::encodeName(ruta);
  // Not blocking: a path that names a pipe is refused below, not waited on.
  const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat datos {};
  if (fd < 0) {
    const bool archivo = ::stat(nombre.constData(), &datos) == 0 && S_ISREG(datos.st_mode);
    throw ErrorReporte(archivo ? kErrorAlAbrir : kInformeInexistente, ruta);
  }
  if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
    ::close(fd);
    throw ErrorReporte(kInformeInexistente, ruta);
  }
  thread_local std::string texto;
  const bool leido = LeerArchivo(fd, qint64(datos.st_size), texto);
  ::close(fd);
  if (!leido) throw ErrorReporte(kErrorAlAbrir, ruta);
  thread_local std::map<QString, Leida> leidas;
  const auto hecha = leidas.find(ruta);
  if (hecha != leidas.end() && hecha->second.texto == texto) return hecha->second.plantilla;
  auto p = std::make_shared<const Plantilla>(Analizar(ruta, QByteArray(texto.data(), qsizetype(texto.size()))));
  if (leidas.size() >= 16 && hecha == leidas.end()) leidas.clear();  // many templates: start again
  leidas[ruta] = Leida{texto, p};
  return p;
}

namespace {

Plantilla Analizar(const QString& ruta, const QByteArray& texto) {
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(texto, &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject()) Incorrecto(ruta, err.errorString());
  const QJsonObject o = doc.object();
  if (o.value("formato").toString() != u"kvx-plantilla 1") Incorrecto(ruta, "formato desconocido");

  Plantilla p;
  static std::atomic<long> lecturas{0};
  p.serie = ++lecturas;
  p.ruta = ruta;
  p.titulo = o.value("titulo").toString();
  for (const QJsonValue& tv : o.value("tablas").toArray()) {
    const QJsonObject t = tv.toObject();
    TablaPlantilla tp;
    tp.nombre = t.value("nombre").toString();
    tp.base = t.value("base").toString();
    tp.unionTipo = t.value("union").toString();
    if (!EsNombre(tp.nombre)) Incorrecto(ruta, "tabla mal nombrada");
    if (!tp.base.isEmpty() && (QFileInfo(tp.base).isAbsolute() || tp.base.contains(u"..") || tp.base.contains(u'/') ||
                               tp.base.contains(u'\\')))
      Incorrecto(ruta, "la base de una tabla debe estar junto a la plantilla");
    if (p.tablas.isEmpty() != tp.unionTipo.isEmpty() ||
        (!tp.unionTipo.isEmpty() && tp.unionTipo != u"interna" && tp.unionTipo != u"izquierda"))
      Incorrecto(ruta, "unión mal declarada en " + tp.nombre);
    const QJsonObject con = t.value("con").toObject();
    for (auto it = con.begin(); it != con.end(); ++it) {
      if (!EsNombre(it.key()) || !EsCampo(it.value().toString())) Incorrecto(ruta, "unión mal escrita en " + tp.nombre);
      tp.con.append({it.key(), it.value().toString()});
    }
    if (!tp.unionTipo.isEmpty() && tp.con.isEmpty()) Incorrecto(ruta, "unión sin campos en " + tp.nombre);
    p.tablas.append(tp);
  }
  if (p.tablas.isEmpty()) Incorrecto(ruta, "sin tablas");
  p.orden = Lineas(o.value("orden"));
  for (const QString& c : p.orden)
    if (!EsCampo(c)) Incorrecto(ruta, "orden mal escrito");
  const QJsonObject fo = o.value("formulas").toObject();
  for (auto it = fo.begin(); it != fo.end(); ++it) {
    if (!EsNombre(it.key())) Incorrecto(ruta, "fórmula mal nombrada");
    p.formulas.append({it.key(), it.value().toString()});
  }
  p.apaisada = o.value("pagina").toObject().value("orientacion").toString() == u"apaisada";
  p.cuerpo = o.value("cuerpo").toString();
  if (p.cuerpo != u"ficha" && p.cuerpo != u"lista") Incorrecto(ruta, "cuerpo desconocido");
  p.encabezado = Lineas(o.value("encabezado"));
  p.pie = Lineas(o.value("pie"));
  p.sinDatos = o.value("sinDatos").toString(QStringLiteral("No hay datos para este informe."));
  for (const QJsonValue& cv : o.value("campos").toArray()) {
    const QJsonArray par = cv.toArray();
    p.campos.append({par.at(0).toString(), par.at(1).toString()});
  }
  const QJsonObject g = o.value("grilla").toObject();
  p.rotuloGrilla = g.value("rotulo").toString();
  p.grillaActiva = g.value("activa").toString();
  p.grillaPresente = g.value("presente").toString();
  if (!p.grillaPresente.isEmpty() && !EsCampo(p.grillaPresente)) Incorrecto(ruta, "grilla: presente mal escrito");
  for (const QJsonValue& cv : g.value("columnas").toArray()) {
    const QJsonObject c = cv.toObject();
    ColumnaGrilla cg{c.value("titulo").toString(), c.value("tabla").toString(), c.value("sufijo").toString()};
    if (!EsNombre(cg.tabla)) Incorrecto(ruta, "columna de grilla sin tabla");
    p.columnasGrilla.append(cg);
  }
  for (const QJsonValue& fv : g.value("filas").toArray()) {
    const QJsonObject f2 = fv.toObject();
    // A row's "fecha" (a row of dates) needs nothing of its own: every cell
    // prints a date, or a text stored as one, the same way.
    p.filasGrilla.append({f2.value("rotulo").toString(), f2.value("campo").toString(), f2.value("total").toBool()});
  }
  auto campo = [](const ColumnaGrilla& c, const QString& patron) {
    QString nombre = patron;
    nombre.replace(u'#', c.sufijo);
    return (c.tabla + u'.' + nombre).toLower();
  };
  for (const FilaGrilla& f : p.filasGrilla) {
    std::vector<QString> fila;
    for (const ColumnaGrilla& c : p.columnasGrilla) fila.push_back(campo(c, f.campo));
    p.camposGrilla.push_back(std::move(fila));
  }
  for (const ColumnaGrilla& c : p.columnasGrilla) p.camposActiva.push_back(campo(c, p.grillaActiva));
  for (const QJsonValue& cv : o.value("columnas").toArray()) {
    const QJsonObject c = cv.toObject();
    p.columnas.append({c.value("titulo").toString(), c.value("valor").toString(), c.value("ancho").toDouble(20),
                       c.value("alinear").toString() == u"derecha"});
  }
  return p;
}

}  // namespace

}  // namespace kvx::report
