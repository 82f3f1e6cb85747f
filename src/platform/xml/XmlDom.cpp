#include "platform/xml/XmlDom.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace kvx::xml {

namespace {
QString Razon(const QString& msg, int linea, int columna) {
  return QStringLiteral("%1 (línea %2, columna %3)").arg(msg).arg(linea).arg(columna);
}
}  // namespace

bool CargarArchivoXml(const QString& ruta, QDomDocument& doc, QString* razon) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) {
    if (razon) *razon = QStringLiteral("No se encuentra el archivo %1").arg(ruta);
    return false;
  }
  QString msg;
  int linea = 0, columna = 0;
  QDomDocument nuevo;
  if (!nuevo.setContent(&f, &msg, &linea, &columna)) {
    if (razon) *razon = Razon(msg, linea, columna);
    return false;
  }
  doc = nuevo;
  return true;
}

bool LeerTextoXml(const QString& texto, QDomDocument& doc, QString* razon) {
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

QString Marcado(const QDomDocument& doc) {
  const QDomElement raiz = doc.documentElement();
  if (raiz.isNull()) return {};
  QString texto;
  QTextStream s(&texto);
  raiz.save(s, -1);
  return texto;
}

bool GuardarXml(const QDomDocument& doc, const QString& ruta, QString* error) {
  QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  bytes += Marcado(doc).toUtf8();
  bytes += '\n';
  return EscribirArchivo(ruta, bytes, error);
}

QByteArray ALatin1(const QString& texto) {
  QByteArray out;
  out.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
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
  QSaveFile f(ruta);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, f.errorString());
    return false;
  }
  return true;
}

}  // namespace kvx::xml
