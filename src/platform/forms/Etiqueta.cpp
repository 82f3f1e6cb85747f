#include "platform/forms/Etiqueta.h"

namespace kvx::forms::etiqueta {
namespace {

// Position of "clave=" as a whole key in the tag, -1 when absent. A key
// starts the tag or follows a ';' (spaces between them allowed), so only
// those places are compared: the tags are read at every mode applied and
// every row shown, and searching the whole text for the key found it inside
// values only to throw it away.
int Posicion(const QString& tag, const QString& clave) {
  const QStringView t(tag);
  const qsizetype n = clave.size();
  qsizetype p = 0;
  while (p < t.size()) {
    qsizetype i = p;
    while (i < t.size() && t[i].isSpace()) ++i;
    if (i + n < t.size() && t[i + n] == u'=' && t.mid(i, n).compare(clave, Qt::CaseInsensitive) == 0) return int(i);
    const qsizetype fin = t.indexOf(u';', i);
    if (fin < 0) return -1;
    p = fin + 1;
  }
  return -1;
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
  // "%modo%" searched without building it: every control's list is asked at
  // every mode applied.
  const QStringView m = QStringView(modo).trimmed();
  const QStringView l(lista);
  for (qsizetype i = l.indexOf(m); i >= 0; i = l.indexOf(m, i + 1))
    if (i > 0 && l[i - 1] == u'%' && i + m.size() < l.size() && l[i + m.size()] == u'%') return true;
  return false;
}

bool ModoEnLista(const QString& lista, long modo) { return ModoEnLista(lista, QString::number(modo)); }

}  // namespace kvx::forms::etiqueta
