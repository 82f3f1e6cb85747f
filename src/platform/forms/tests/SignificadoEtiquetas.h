#pragma once
// What the tags of a window's controls make of them, for the window tests that
// hold a window's tags to the texts it was designed with: a tag read mode by
// mode (enabled, shown) with the keys the accept, the reset and the row
// display read. Two tags that read alike here act alike in every mode, however
// they are spelled (a final separator, the order of the keys).

#include <QString>
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"

namespace kvx::forms::prueba {

// "ENABLED=011100 VISIBLE=111110 REQ=SI DEF='-1' DTA=dtaDatos": a list of
// modes as one digit per mode 0 to 5, a key the tag lacks as "KEY-".
inline std::string Significado(const QString& tag) {
  std::string s;
  for (const char* clave : {"ACC", "ENABLED", "VISIBLE", "REQ", "DEF", "DTA"}) {
    const auto v = etiqueta::Leer(tag, clave);
    if (!s.empty()) s += ' ';
    s += clave;
    if (!v) {
      s += '-';
    } else if (QString(clave) == "ENABLED" || QString(clave) == "VISIBLE") {
      s += '=';
      for (long m = 0; m <= 5; ++m) s += etiqueta::ModoEnLista(*v, m) ? '1' : '0';
    } else {
      s += "='" + v->toStdString() + "'";
    }
  }
  return s;
}

using Etiquetado = std::map<std::string, std::set<std::string>>;

// The expected grouping: each tag text as the window spelled it, with the
// names of the controls that carry it, separated by blanks.
inline Etiquetado Esperado(const std::vector<std::pair<const char*, const char*>>& filas) {
  Etiquetado r;
  for (const auto& [tag, nombres] : filas)
    for (const QString& n : QString::fromUtf8(nombres).split(' ', Qt::SkipEmptyParts))
      r[Significado(QString::fromUtf8(tag))].insert(n.toStdString());
  return r;
}

// Follows a window's tags from state to state: the first call answers every
// tagged control, each later one the controls whose tag means something else
// than at the call before (what the step between them did), grouped by meaning.
class SeguirEtiquetas {
 public:
  Etiquetado Cambios(const QWidget& ventana) {
    std::map<std::string, std::string> ahora;
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
      const QString tag = Tag(w);
      if (!tag.isEmpty()) ahora[w->objectName().toStdString()] = Significado(tag);
    }
    Etiquetado r;
    for (const auto& [nombre, significado] : ahora)
      if (antes_[nombre] != significado) r[significado].insert(nombre);
    antes_ = std::move(ahora);
    return r;
  }

 private:
  std::map<std::string, std::string> antes_;
};

}  // namespace kvx::forms::prueba
