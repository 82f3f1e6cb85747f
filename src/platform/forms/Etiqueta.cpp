#include "platform/forms/Etiqueta.h"

namespace kvx::forms::etiqueta {
namespace {

// Position of "clave=" as a whole key in the tag, -1 when absent.
int Posicion(const QString& tag, const QString& clave) {
  const QString buscado = clave + u'=';
  int desde = 0;
  while (true) {
    const int i = tag.indexOf(buscado, desde, Qt::CaseInsensitive);
    if (i < 0) return -1;
    int j = i - 1;
    while (j >= 0 && tag[j].isSpace()) --j;
    if (j < 0 || tag[j] == u';') return i;
    desde = i + 1;
  }
}

}  // namespace

std::optional<QString> Leer(const QString& tag, const QString& clave, const QString& separador) {
  const int i = Posicion(tag, clave);
  if (i < 0) return std::nullopt;
  const int inicio = i + clave.size() + 1;
  const int fin = separador.isEmpty() ? -1 : tag.indexOf(separador, inicio);
  return fin < 0 ? tag.mid(inicio) : tag.mid(inicio, fin - inicio);
}

bool Tiene(const QString& tag, const QString& clave) { return Posicion(tag, clave) >= 0; }

QString Poner(const QString& tag, const QString& clave, const QString& valor) {
  const int i = Posicion(tag, clave);
  if (i < 0) {
    QString t = tag;
    if (!t.isEmpty() && !t.endsWith(u';')) t += u';';
    return t + clave + u'=' + valor + u';';
  }
  const int inicio = i + clave.size() + 1;
  int fin = tag.indexOf(u';', inicio);
  if (fin < 0) fin = tag.size();
  QString t = tag;
  t.replace(inicio, fin - inicio, valor);
  if (fin == tag.size()) t += u';';
  return t;
}

QString Quitar(const QString& tag, const QString& clave) {
  const int i = Posicion(tag, clave);
  if (i < 0) return tag;
  int fin = tag.indexOf(u';', i);
  fin = fin < 0 ? tag.size() : fin + 1;
  QString t = tag;
  t.remove(i, fin - i);
  return t;
}

bool ModoEnLista(const QString& lista, const QString& modo) {
  if (lista.isEmpty() || modo.isEmpty()) return false;
  return lista.contains(u'%' + modo.trimmed() + u'%');
}

bool ModoEnLista(const QString& lista, long modo) { return ModoEnLista(lista, QString::number(modo)); }

}  // namespace kvx::forms::etiqueta
