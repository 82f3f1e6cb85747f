#pragma once
// What the simplest programs of the package benchmarks share: a text escaped
// as the markup's text nodes are, in ISO-8859-1.

#include <QByteArray>
#include <QChar>
#include <QStringView>

namespace kvx::bench {

// The character of t at i written escaped into salida as a text node writes
// it (< and & always, > only after "]]", a carriage return as a reference, a
// character beyond ISO-8859-1 as its reference); answers the index of the
// next character (a surrogate pair is one character).
inline qsizetype EscaparCaracter(QStringView t, qsizetype i, QByteArray& salida) {
  const char16_t c = t.at(i).unicode();
  if (c == u'<') salida += "&lt;";
  else if (c == u'&') salida += "&amp;";
  else if (c == u'>' && i >= 2 && t.at(i - 1) == u']' && t.at(i - 2) == u']') salida += "&gt;";
  else if (c == u'\r') salida += "&#xd;";
  else if (c <= 0xFF) salida += char(c);
  else {
    char32_t cp = c;
    if (QChar::isHighSurrogate(c) && i + 1 < t.size()) cp = QChar::surrogateToUcs4(c, t.at(++i).unicode());
    salida += "&#x" + QByteArray::number(uint(cp), 16).toUpper() + ';';
  }
  return i + 1;
}

}  // namespace kvx::bench
