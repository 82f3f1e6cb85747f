#pragma once
// Help: F1 in a window opens the topic of its help context number from the
// program's own help pages (Qt resources under :/ayuda/<file>/). The
// application's help file is "HelpKVX" unless changed; a window can name
// another (e.g. "HelpFis"). Only the base name counts: "\HelpFis.hlp" and
// "HelpFis" are the same file.

#include <QString>

#include <functional>

class QWidget;

namespace kvx::forms {

class Ayuda {
 public:
  static void EstablecerArchivo(const QString& archivo);  // the application's help file
  static QString Archivo();
  // Opens the topic (contexto 0: the contents page). Answers false when the
  // file has no pages at all.
  static bool Abrir(const QString& archivo, int contexto);
  // The text of a topic's page as shipped ("" when absent; the contents page
  // stands for an unknown topic).
  static QString Pagina(const QString& archivo, int contexto);
  // The help window: a document a screen reader reads line by line (the
  // arrows move a caret through it), under the window "Ayuda - KVX".
  static bool EsVentanaDeAyuda(const QWidget* w);
  // Last topic opened (tests).
  static QString UltimoArchivo();
  static int UltimoContexto();
  // Tests replace the viewer (no window is shown then).
  static void AlAbrir(std::function<void(const QString& archivo, int contexto)> visor);
};

}  // namespace kvx::forms
