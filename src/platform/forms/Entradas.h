#pragma once
// What the windows' entries share beyond their own classes:
//  - SeleccionarAlEntrar: an entry that selects its whole text whenever it
//    gets the focus, by Tab or by a click (a click would otherwise put the
//    cursor where it fell, and typing would add to what is shown);
//  - VigilarCaracteres: an entry refuses, at the keyboard and at a paste
//    (keys, context menu, middle button, drop), a character the transfer
//    package cannot carry, with a notice naming the field, and keeps what it
//    had. Every text entry a window declares is watched.

#include <QString>

#include <initializer_list>

class QWidget;

namespace kvx::forms {

void SeleccionarAlEntrar(std::initializer_list<QWidget*> entradas);

void VigilarCaracteres(QWidget* entrada);
// Whether the text of the entry is upper-cased on its way to the package
// (true unless set): its capitals must be carriable too ("µ", "ÿ").
bool EnMayusculas(const QWidget* entrada);
void SetEnMayusculas(QWidget* entrada, bool enMayusculas);
// The notice for a text the entry refuses, or an empty text when it can
// carry all of it.
QString AvisoCaracter(const QWidget* entrada, const QString& texto);

}  // namespace kvx::forms
